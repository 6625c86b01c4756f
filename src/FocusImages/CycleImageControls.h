#pragma once
// CCycleImageControls: the carousel of the cycle-image column. Up to twelve
// pictures of one list node, one shown at a time, with their titles listed
// at the right edge. Every 3 s the next picture fades in over the current
// one, 30 ms after the pointer enters a title that title's picture does; a
// click on the picture or a title opens the item. Each list's exposures go
// out once, while its page is the tab on screen. UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "pw/Pw.h"
#include "CustomControls/LxImageStatic.h"
#include "FocusImages/CycleImageDataNode.h"
#include "FocusImages/FocusImageReports.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwButton.h"
#include "UtilMsgEvt.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;

// The carousel's height for n poster columns (4..8); 0 outside.
int GetCycleImageHeight(int nColumnCount);
// The default picture's width for n poster columns (4..8); 0 outside.
int GetCycleImageDefaultWidth(int nColumnCount);
// The carousels' scaling mode after a "useCenterCrop" value: a whole
// decimal number other than 0 asks for the centre crop (FALSE), 0 or any
// other text for per-count scaling (TRUE); an empty value keeps bPrevious.
BOOL CycleImagePerCountScaling(const CString& strUseCenterCrop, BOOL bPrevious);

// One title row and the item it shows.
struct CycleImageItem {
  CString strTitle;
  CString strSubTitle;
  // The item's node id as text; picture answers carry it.
  CString strKey;
  CComPtr<IRkData> spItem;
  CComPtr<IPwFrame> spRowFrame;          // "CycleTitleFrame"
  CComPtr<IPwButton> spTitleButton;      // "CycleTitleButton"
  CComPtr<IPwStackPanel> spRowStack;     // "CycleTitleStackPanel"
  CComPtr<IPwStatic> spTitle;            // "CycleTitle"
  CComPtr<IPwStatic> spSubTitle;         // "CycleSubTitle"
};

class CCycleImageControls : public IUnknownEventImpl<IPicDataCallback>, public CLxImageDecodeListenerKey {
 public:
  enum : UINT {
    TIMER_ID_HOVER_SWITCH = 1001,
    TIMER_ID_CYCLE = 1002,
  };
  static constexpr int kMaxItems = 12;
  static constexpr int kCycleMs = 3000;
  static constexpr int kHoverSwitchMs = 30;
  static constexpr int kTitleWidth = 220;
  static constexpr int kSelectedRowHeight = 73;

  CCycleImageControls();
  ~CCycleImageControls() override;
  CCycleImageControls(const CCycleImageControls&) = delete;
  CCycleImageControls& operator=(const CCycleImageControls&) = delete;

  // pParent: the column's "CycleImagePanelWrapper". Builds the frame and the
  // title list and starts the rotation; FALSE when a part is missing or the
  // picture service cannot be made.
  BOOL Create(IPwElement* pParent, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
              int nColumnCount);
  // Rebuilds the rows from pList's children; FALSE before Create or without
  // a list.
  BOOL ResetChannelList(IRkData* pList, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount);
  virtual void OnSwitchChannelPage(BOOL bShow);
  // The pooled column lets go: rotation and a waiting hover switch stop.
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void SetStag(const CString& strStag) { m_strStag = strStag; }
  // Undoes every registration; the carousel hears nothing afterwards.
  void Destroy();

  // IPicDataCallback
  STDMETHOD(OnGetPicDataFinished)(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);
  // The failure panel's "ButtonRetry": asks the column to load its data again.
  void OnRetryClick(IRkData* pData);

  int GetCurrentIndex() const { return m_nCurrentIndex; }
  int GetHoverIndex() const { return m_nHoverIndex; }
  int GetRowCount() const { return static_cast<int>(m_vecItems.size()); }
  int GetVisibleRowCount() const { return m_nVisibleRows; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetFirstRowExtra() const { return m_nFirstRowExtra; }
  int GetLastRowExtra() const { return m_nLastRowExtra; }
  BOOL IsPerCountScaling() const { return m_bPerCountScaling; }
  BOOL IsExposurePending() const { return m_bExposurePending; }
  const CycleImageItem* GetRow(int i) const {
    return i >= 0 && i < GetRowCount() ? &m_vecItems[static_cast<size_t>(i)] : nullptr;
  }
  ILxImageStatic* GetPicture(int i) const {
    return i >= 0 && i < static_cast<int>(m_vecPictures.size()) ? m_vecPictures[static_cast<size_t>(i)].p : nullptr;
  }
  IPwElement* GetRoot() const { return m_spRoot; }
  const CString& GetPlayStatisic() const { return m_strPlayStatisic; }
  const CString& GetRecReport4() const { return m_strRecReport4; }

 private:
  void SwitchTo(int nIndex);
  void _LoadPicture(int nIndex);
  void _RequestPicture(int nRow, const CComBSTR& bstrUrl, const CString& strKey, CComBSTR& bstrReadyPath);
  void _UnloadPicturesExcept(int nKeepA, int nKeepB);
  void _SetPicturePath(ILxImageStatic* pPicture, const CString& strPath);
  void _LayoutPicture(ILxImageStatic* pPicture);
  void _LayoutPictureCenterCrop(ILxImageStatic* pPicture);
  void _LayoutPictureByCount(ILxImageStatic* pPicture);
  void _SetTitleSelected(int nIndex);
  void _ApplyRowStyle(CycleImageItem& item, bool bSelected);
  void _SetTitleItemHeight(int nIndex, bool bSelected);
  int _RowHeight(int nIndex, bool bSelected) const;
  void _LayoutTitles();
  void _SizeRoot();
  void _DropStaleRootSize(int nColumnCount);
  bool _CreateItem(int nRow, CycleImageItem& item);
  void _ClearItems();
  void _ShowErrorPanel(BOOL bShow);
  int _GetTitleIndex(IPwElement* pElement) const;
  int _GetPictureIndex(IPwElement* pElement) const;
  void _StatisicPosterInfo(IRkData* pItem, int nCmd);
  void _BindEvents(IPwElement* pElement);
  void _UnbindEvents(IPwElement* pElement);
  void _RestartCycleTimer();
  bool _IsCursorOverRoot() const;
  bool _IsOnCurrentTab() const;

  CRkTimerCallbackPtr<CCycleImageControls> m_timer;
  CComPtr<IPwElement> m_spRoot;          // "CycleImagePanel"
  CComPtr<IPwElement> m_spImageArea;     // "CycleImageWrapper"
  std::vector<CComPtr<ILxImageStatic>> m_vecPictures;
  std::vector<CycleImageItem> m_vecItems;
  CComPtr<IPwElement> m_spTitleArea;     // "CycleTitleWrapper"
  CComPtr<IPwStackPanel> m_spTitleList;
  CComPtr<IPwElement> m_spErrorPanel;    // "ErrorPanel", found on first use
  CJtPwButton m_btnRetry;                // "ButtonRetry", bound on first use
  CPwEventListenerPtr<CCycleImageControls> m_eventListener;
  CPwEventListenerHelper<CCycleImageControls> m_eventHelper;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IRkData> m_spList;
  CString m_strStag;
  BOOL m_bPerCountScaling = TRUE;
  BOOL m_bCreated = FALSE;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;  // not owned
  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;  // not owned
  CComPtr<IPwFont> m_spSelectedTitleFont;
  CComPtr<IPwFont> m_spTitleFont;
  CComPtr<IPwFont> m_spSubTitleFont;
  CString m_strPlayStatisic;  // the last play's command-3 text, its play statistics
  CString m_strRecReport4;    // the last play's command-4 text
  int m_nCurrentIndex = 0;
  int m_nHoverIndex = -1;
  int m_nColumnCount = 0;
  int m_nVisibleRows = 0;
  int m_nFirstRowExtra = 0;
  int m_nLastRowExtra = 0;
  int m_nRowHeight = 0;
  BOOL m_bExposurePending = TRUE;
  CString m_strChannelPageID;
  bool m_bDestroyed = false;
};
