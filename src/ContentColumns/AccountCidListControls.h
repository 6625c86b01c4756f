#pragma once
// CAccountCidListControls: one album row of a creator's account page (mode
// 50): the album card with its blurred cover and name on the left, a row of
// the album's videos as poster cards beside it, paged by a previous and a
// next button with the page counter. A cover click plays the album's first
// item. UI thread only.
#include <memory>
#include <vector>

#include "CustomControls/LxShadowBlurImageStatic.h"
#include "dromel/PictureService.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"

class CMovieTemplate;
namespace ui {
class UIAccountCidControls;
}

class CAccountCidListControls : public CColumnContentFrame,
                                public AbstractChannelControl,
                                public IUnknownEventImpl<IPicDataCallback> {
 public:
  static constexpr int kCardCount = 8;
  // A page holds count - 1 items: one at least, the eight cards at most.
  static constexpr int kMinColumns = 2;
  static constexpr int kMaxColumns = 9;

  CAccountCidListControls();
  ~CAccountCidListControls() override;
  CAccountCidListControls(const CAccountCidListControls&) = delete;
  CAccountCidListControls& operator=(const CAccountCidListControls&) = delete;

  // The column key is the statistics tag every card of the row carries.
  void SetColumnKey(const CString& strKey) { m_strStag = strKey; }
  // Builds the row under pParent for the album record; FALSE without a root
  // or without an album.
  BOOL Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, LONG lColumnIndex,
              int nColumnCount, int nReserved);
  BOOL ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // A pooled column bound again: the first entry is the album.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  // n columns of 200 pixels (held to 2..9); the page number stays.
  void Layout(int nColumnCount) override;
  // Binds the column and every card to a column panel and a page (nulls
  // when the panel goes back to its pool) and takes the provider.
  void ResetParent(IColumnPanelCallBack* pColumnPanel, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  // The column contents' common rebind: ResetParent.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // Takes the bound elements out of the tree; the root goes with the destructor.
  void Destroy() override;

  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  void OnCidMovieClick(IRkData*);
  void OnPrevBtnClick(IRkData*);
  void OnNextBtnClick(IRkData*);

  // Paging arithmetic: n items, p a page.
  static int TotalPages(int n, int p);
  static int PageOfOffset(int nOffset, int p);
  static int OffsetOfPage(int nPage, int n, int p);

  int GetOffset() const { return m_lOffsetIndex; }
  int GetCurPage() const { return m_iCurPageIndex; }
  int GetTotalPages() const { return m_iTotalPageCnt; }
  int GetLayoutCount() const { return m_lLayoutCnt; }
  int GetPageSize() const { return m_lLayoutCnt - 1; }
  const std::vector<std::shared_ptr<CMovieTemplate>>& GetCards() const { return m_vecMovieTemplates; }
  ILxShadowBlurImageStatic* GetCoverImage() const { return m_spShadowBlurImage; }
  // One of the elements bound in Create, by its name; null when unbound.
  IPwElement* Element(const wchar_t* szName) const;

 private:
  // bNewAlbum: the record changed, so cards past its last item are emptied.
  BOOL _UpdateMovieList(int nOffset, bool bNewAlbum = false);
  void _UpdatePageState(BOOL bKeepOffset);
  void _ResetOffsetIndex();
  void _UpdatePageNumText();
  void _UpdateCidInfo();
  void _LoadMovieImage();
  void _SetCidImage(const CString& strPath);
  void _ClearPendingImage();
  void _BindElements();
  int _ItemCount() const;

  // Bound once by name, each under its own parent.
  CComPtr<IPwElement> m_spCidMovieFrame;
  CComPtr<IPwElement> m_spImgMovieBg;
  CComPtr<IPwElement> m_spImgMovie;
  CComPtr<IPwElement> m_spAccountCidMovieFrame;
  CComPtr<IPwElement> m_spCidInfoPanel;
  CComPtr<IPwElement> m_spCidName;
  CComPtr<IPwElement> m_spVidMoviesPanel;
  CComPtr<IPwElement> m_spMoviesPanel;
  CComPtr<IPwElement> m_spPrevButton;
  CComPtr<IPwElement> m_spNextButton;
  CComPtr<IPwElement> m_spCurNumText;
  CComPtr<IPwElement> m_spTotalNumText;
  CComPtr<IPwElement> m_spPrevNextPanel;
  IColumnPanelCallBack* m_pColumnPanel = nullptr;
  CString m_strPageName;
  int m_lLayoutCnt = 6;
  CComPtr<IRkData> m_spCidData;
  CComPtr<IRkData> m_spCoverItem;
  // The cover item whose "ImageDLing" this row set and whose answer is due.
  CComPtr<IRkData> m_spPendingCover;
  CPwEventListenerHelper<CAccountCidListControls> m_EventHelper;
  CComPtr<IPicDownloadService> m_spPicMgr;
  CString m_strStag;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecMovieTemplates;
  CComPtr<ILxShadowBlurImageStatic> m_spShadowBlurImage;
  int m_iCurPageIndex = 0;
  int m_iTotalPageCnt = 0;
  std::shared_ptr<ui::UIAccountCidControls> m_spLayout;
};
