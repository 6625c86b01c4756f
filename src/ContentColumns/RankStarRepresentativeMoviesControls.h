#pragma once
// CRankStarRepresentativeMoviesControls: one card of the star rank column:
// the star's place, picture, name and popularity with the rank arrow, and a
// pageable row of the star's works as six poster cards. A click on the name
// or the picture opens the star's page on the fan-community site; the
// pointer over the card highlights it. UI thread only.
#include <memory>
#include <vector>

#include "dromel/PictureService.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"

class CMovieTemplate;
namespace ui {
class UIRankStarMovieControls;
}

// The panel gives the card no layout provider: the layout questions get the
// empty answers.
class CRankStarRepresentativeMoviesControls : public CJtPwFrame,
                                              public IUnknownEventImpl<IPicDataCallback>,
                                              public AbstractChannelControl {
 public:
  static constexpr int kPosterCount = 6;
  static constexpr int kCardHeight = 180;

  CRankStarRepresentativeMoviesControls();
  ~CRankStarRepresentativeMoviesControls() override;
  CRankStarRepresentativeMoviesControls(const CRankStarRepresentativeMoviesControls&) = delete;
  CRankStarRepresentativeMoviesControls& operator=(const CRankStarRepresentativeMoviesControls&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pStar, int nColumnCount, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, int nPosition);
  BOOL ResetChannelList(IRkData* pStar, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount);
  int GetOffsetIndex() const { return m_nOffset; }
  void ShowRepresentativeMovies(int nOffset);
  void SetHover(BOOL bHover);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void Destroy() override;

  void OnStarInfoClick(IRkData*);
  void OnPrevClick(IRkData*);
  void OnNextClick(IRkData*);
  // Messages 102 and 103: the highlight follows whether the pointer is
  // inside RankStarMovieFrame.
  HRESULT OnMouseEnter(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*);
  HRESULT OnMouseLeave(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*);
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;

  // The star's page on the fan-community site, encoded for the command;
  // empty without a configured site.
  static CString BuildStarPageCommand(const CString& strStarId);
  // The star picture's size inside its 140 x 162 box.
  static SIZE FitStarImage(SIZE natural);

  IRkData* GetStarItem() const { return m_spStarItem; }
  const std::vector<std::shared_ptr<CMovieTemplate>>& GetPosters() const { return m_vecPosters; }
  int GetCurrentPage() const { return m_nCurPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetPageSize() const { return m_nPageSize; }

 private:
  void _BindElements();
  void _ShowStarInfo();
  BOOL _ShowStarImage();
  void _SetStarImage(const CString& strPath);
  void _FitStarImage();
  void _UpdatePageState(bool bRecompute);
  void _RefreshPosters();
  bool _PointerInCard() const;

  CPwEventListenerHelper<CRankStarRepresentativeMoviesControls> m_eventHelper;
  CPwMessageListenerHelper<CRankStarRepresentativeMoviesControls> m_msgHelper;
  CComPtr<IPwStatic> m_spSerialNum;
  CComPtr<IPwStackPanel> m_spStarInfoStackPanel;
  CComPtr<IPwImageStatic> m_spPopularityIcon;
  CComPtr<IPwStatic> m_spStarName;
  CComPtr<IPwStatic> m_spPopularityNum;
  CComPtr<IPwImageStatic> m_spStarImage;
  CComPtr<IPwImageStatic> m_spStarMaskImage;
  CComPtr<IPwImageStatic> m_spStarImageBg;
  CComPtr<IPwFrame> m_spStarFrame;
  CComPtr<IPwFrame> m_spRepresentativeMovieFrame;
  CComPtr<IPwStackPanel> m_spTitlePanel;
  CComPtr<IPwStackPanel> m_spPrevNextPanel;
  CComPtr<IPwButton> m_spPrevButton;
  CComPtr<IPwStatic> m_spCurNumText;
  CComPtr<IPwStatic> m_spTotalNumText;
  CComPtr<IPwButton> m_spNextButton;
  CComPtr<IPwStackPanel> m_spRepresentativeMovieStackPanel;
  CComPtr<IPwFrame> m_spLineFrm;
  CComPtr<IPwFrame> m_spEmptyFrame;
  CComPtr<IPwFrame> m_spRankStarMovieFrame;
  CComPtr<IPwElement> m_spParent;
  IChannelPageCallBack* m_pPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecPosters;
  int m_nColumnCount = 0;
  int m_nOffset = 0;
  int m_nPageCount = 1;
  int m_nCurPage = 1;
  int m_nWorkCount = 0;
  int m_nPageSize = 0;
  int m_nPosition = -1;
  CComPtr<IRkData> m_spStarItem;
  CComPtr<IRkData> m_spStarInfoList;
  CComPtr<IPicDownloadService> m_spPicManager;
  std::shared_ptr<ui::UIRankStarMovieControls> m_spLayout;
};
