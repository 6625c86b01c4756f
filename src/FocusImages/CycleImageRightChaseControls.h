#pragma once
// CCycleImageRightChaseControls: the carousel of the right-chase columns.
// One big picture per item of the list, the next one every 5 s, two arrows
// over the picture, a strip of item buttons along the bottom edge paged by
// a small counter, and in mode 2 eight poster cards beside four pictures.
// Only the current item's picture is fetched; answers are keyed by item.
// UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "pw/Pw.h"
#include "AccountPage/UserActionReporter.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "CustomControls/LxImageStatic.h"
#include "FocusImages/CycleImageDataNode.h"
#include "FocusImages/FocusImageReports.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwRichStatic.h"
#include "UtilMsgEvt.h"

class CMovieTemplate;
class IChannelPageCallBack;
class IColumnPanelCallBack;
namespace ui {
class UIGameCycleImagePanelNew;
}

// The carousel's size for n poster columns (4..8); 0 x 0 outside.
SIZE GetRightChaseCarouselSize(int nColumnCount);
// Buttons per strip page and the page counter's left margin for the width
// of column count n and a button width.
struct RightChaseStripPage {
  int nPageSize = 0;
  int nCounterLeft = 0;
};
RightChaseStripPage GetRightChaseStripPage(int nColumnCount, int nButtonWidth);

// It is given no layout provider: its cards' layout questions get the empty
// answers; the cards ask the page and the column instead.
class CCycleImageRightChaseControls : public IUnknownEventImpl<IPicDataCallback>,
                                      public AbstractChannelControl,
                                      public CLxImageDecodeListenerKey {
 public:
  enum : UINT { TIMER_ID_CYCLE = 1002 };
  static constexpr int kCycleMs = 5000;
  static constexpr int kCardCount = 8;

  CCycleImageRightChaseControls();
  ~CCycleImageRightChaseControls() override;
  CCycleImageRightChaseControls(const CCycleImageRightChaseControls&) = delete;
  CCycleImageRightChaseControls& operator=(const CCycleImageRightChaseControls&) = delete;

  // nLayoutMode 2: four pictures and the card area; 1: pictures only. The
  // layout name is not read. FALSE when a part is missing or the picture
  // service cannot be made.
  BOOL Create(IPwElement* pParent, const CString& strLayoutName, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, int nColumnCount, int nLayoutMode);
  // pModule: the column's module; its entry 0's first child is the list.
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount);
  virtual void OnSwitchChannelPage(BOOL bShow);
  // The pooled column lets go: pictures and buttons go, rotation stops.
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // The host's network came back (VARIANT_TRUE): failed pictures again.
  void OnNetConnectionChanged(VARIANT_BOOL bConnected);

  // IPicDataCallback
  STDMETHOD(OnGetPicDataFinished)(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  HRESULT OnEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);
  void OnPrevButtonClick(IRkData* pArgs);
  void OnNextButtonClick(IRkData* pArgs);
  void OnPrevImageButtonClick(IRkData* pArgs);
  void OnNextImageButtonClick(IRkData* pArgs);
  void OnRetryLinkClick(IRkData* pArgs);

  int GetCurrentIndex() const { return m_nCurIndex; }
  int GetFirstButtonIndex() const { return m_nFirstButtonIndex; }
  int GetColumnCount() const { return m_nColumnCount; }
  int GetPageSize() const;
  int GetItemCount() const { return static_cast<int>(m_vecCycleImage.size()); }
  int GetButtonCount() const { return static_cast<int>(m_vecBottomButton.size()); }
  BOOL IsUseConfigSize() const { return m_bUseConfigSize; }
  ILxImageStatic* GetPicture(int i) const;
  IPwButton* GetBottomButton(int i) const;
  CMovieTemplate* GetCard(int i) const;
  int GetCardCount() const { return static_cast<int>(m_vecMovieTemplate.size()); }
  IPwElement* GetRoot() const { return m_spRoot; }
  IPwElement* GetErrorFrame() const { return m_spErrorFrame; }
  const CString& GetPlayStatisic() const { return m_strPlayStatisic; }
  const CString& GetRecReport4() const { return m_strRecReport4; }

 private:
  void _CreateCycleImageItem(IRkData* pItem, int nIndex);
  void _SetBottomButtonText(int nIndex, IRkData* pItem);
  void _UpdateBottomButtonStyleNames();
  void _SwitchCycleImage(int nIndex, BOOL bMoveStrip);
  void _LayoutCycleImage(int nIndex);
  void _CenterCropCycleImage(ILxImageStatic* pPicture, int N);
  void _ApplyCycleImageSize(ILxImageStatic* pPicture, int N);
  void _ResetRightMovieTemplates(int nFirst);
  void _ShowErrorFrame(BOOL bShow);
  void _StatisicPosterInfo(IRkData* pItem, int nCmd);
  void _ClearCycleImages();
  void _RemoveItemsFrom(int nFirst);
  void _Uninit();
  void _PutOrDownloadCycleImage(int nIndex, BOOL bForce);
  void _PutCycleImageFile(int nIndex, const CString& strPath, BOOL bForce);
  CString _GetCycleImageKey(int nIndex) const;
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  int _ListCount() const;
  void _PlayItem(int nIndex);
  void _Report(const wchar_t* szText);
  void _MoveStrip();
  void _SetNumber(IPwElement* pText, int n);
  void _BindItemEvents(IPwElement* pElement);
  void _UnbindItemEvents(IPwElement* pElement);
  void _RestartTimer();
  bool _IsCursorOver(IPwElement* pElement) const;
  const wchar_t* _DefaultPicture() const;
  bool _ShowsDefault(ILxImageStatic* pPicture) const;

  CRkTimerCallbackPtr<CCycleImageRightChaseControls> m_timer;
  CComPtr<IPwElement> m_spRoot;              // "GameCycleImagePanelNew"
  CComPtr<IPwElement> m_spPictureRow;        // "CycleImageStackPanel"
  CComPtr<IPwElement> m_spPictureArea;       // "GameCycleImageControl"
  CComPtr<IPwElement> m_spCardArea;          // "MoveiStackPanel"
  std::vector<CComPtr<ILxImageStatic>> m_vecCycleImage;
  std::vector<CComPtr<IPwButton>> m_vecBottomButton;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecMovieTemplate;
  CComPtr<IPwElement> m_spBottomBar;         // "BottomPanel"
  CComPtr<IPwElement> m_spStrip;             // "BottomButtonStackPanel"
  CComPtr<IPwElement> m_spStripWindow;       // "BottomButtonStackWrapper"
  CComPtr<IPwElement> m_spBottomRow;         // "BottomButtonPanel"
  CComPtr<IPwElement> m_spPageCounter;       // "BottomRight"
  CComPtr<IPwElement> m_spPrevButton, m_spNextButton;
  CComPtr<IPwElement> m_spCurNumText, m_spTotalNumText;
  CComPtr<IPwElement> m_spErrorFrame;
  CJtPwRichStatic m_retryLink;
  CComPtr<IPwElement> m_spPrevImageButton, m_spNextImageButton;
  CPwEventListenerPtr<CCycleImageRightChaseControls> m_eventListener;
  CPwEventListenerHelper<CCycleImageRightChaseControls> m_eventHelper;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IRkData> m_spCycleList;

 public:
  // The column's stag: the hosting column writes it after creating the carousel.
  CString m_strStag;

 private:
  BOOL m_bCreated = FALSE;
  BOOL m_bUseConfigSize = TRUE;
  int m_nCurIndex = 0;
  int m_nColumnCount = 0;
  int m_nFirstButtonIndex = 0;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;  // not owned
  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;  // not owned
  CString m_strChannelPageID;
  CString m_strPlayStatisic;  // the last play's command-3 text, its play statistics
  CString m_strRecReport4;    // the last play's command-4 text
  CUserActionReporter m_reporter{SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")};
  int m_nLayoutMode = 0;
  CString m_strNormalStyle = L"CycleImageBottomButton";
  CString m_strCurrentStyle = L"CycleImageBottomButtonHover";
  int m_nBottomButtonWidth = 0;
  std::shared_ptr<ui::UIGameCycleImagePanelNew> m_spLayout;
  bool m_bDestroyed = false;
};
