#pragma once
// CVideoStorePanel: the root of the video store, one per process. It owns the
// panel layout, the page map, the tab list, the timers and every connection
// to the host; the exported model forwards each host call to it.
#include <map>
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/ChannelData.h"
#include "tallow/MivoCommand.h"
#include "pavise/SetupShell.h"
#include "vantor/ObserverService.h"
#include "win/Windows.h"
#include "Include/MivoCommandEvent.h"
#include "Include/UnknownEventImpl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "VideoStorePanel/ChannelPageCtrl.h"
#include "VideoStorePanel/ExhibitionObject.h"
#include "VideoStorePanel/SetupShellEvent.h"
#include "VideoStorePanel/TabListCtrl.h"
#include "VideoStorePanel/VideoStoreCallBack.h"
#include "VideoStorePanel/VideoStoreInterface.h"

// One entry of the page map.
struct ChannelPageNode {
  CComPtr<IPwFrame> spPageElement;
  std::shared_ptr<IChannelPageCtrl> spPage;
  CComPtr<IRkData> spChannelData;  // while the page waits for offline removal
  std::weak_ptr<IChannelPageCtrl> wpParentPage;
};

class CVideoStorePanel : public CJtPwFrame,
                         public IUnknownEventImpl<IObserver>,
                         public ITabListCtrlCallBack,
                         public IExhibitionObject,
                         public IVideoStoreCallBack,
                         public CMivoCommandEvent,
                         public CSetupShellEvent,
                         public std::enable_shared_from_this<CVideoStorePanel> {
 public:
  CVideoStorePanel();
  ~CVideoStorePanel() override;

  // Builds the video store under pParent (a frame). FALSE when already
  // created, for a null callback, a parent that is not a frame, without the
  // data service or when the layout cannot be built.
  virtual BOOL Create(IPwElement* pParent, IVideoStoreHostCallBack* pCallback);
  // Tears the video store down; may run more than once.
  void Destroy() override;

  // What the exported model forwards; each answers its default while the
  // store has not been created.
  virtual BOOL IsCreated() const { return m_bCreated; }
  virtual BOOL IsPanelShown() const { return IsShown() ? TRUE : FALSE; }
  virtual int SelectTabByName(BSTR bstrChannelID, BSTR bstrExt1, BSTR bstrExt2, int nFlag);
  virtual void OpenChannelList(BSTR* pbstrName, BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstr4,
                               BSTR* pbstr5, BSTR* pbstr6);
  virtual BOOL IsCurChannelListPageVisible();
  virtual void GetCurChannelID(CString& strID) const;
  virtual void GetCurTabKey(CString& strKey) const;
  virtual void GetCurTab(CString& strTab) const;
  virtual void RefreshTabBubblePos();
  virtual void SetTabListWidth(int nWndWidth, int nReserved);
  virtual void ShowTabBubble(BOOL bShow);
  virtual void _HideCurrentContent();
  virtual void SetTabListItemSelected(BOOL bSelected);
  virtual IPwFrame* GetPanelElement() const { return GetFrame(); }
  virtual IExhibitionObject* GetExhibitionObject() { return static_cast<IExhibitionObject*>(this); }
  virtual IExhibitionObject* GetAccountPageExhibitionObject() { return nullptr; }
  // Also the exposure interface's refresh.
  void RefreshPage() override;
  virtual void UpdateTabListSelection(BOOL bHideSelection);
  virtual void HideOverlayPages();
  virtual long GetCurPageReservedValue();
  virtual void OpenTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName);
  virtual void OpenNewFeedsTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName);
  virtual long OpenAccountPage(LPCWSTR pszAccountId, int nMode, int nValue);
  virtual BOOL IsTagPageShown() { return FALSE; }
  virtual BOOL IsNewFeedsTagPageShown() { return FALSE; }
  virtual BOOL IsAccountPageShown() { return FALSE; }
  virtual long ForwardPreLoadChannelPage();
  virtual long _RefreshTabList(int nReason);
  virtual void HideTagPages(BOOL bHideAccountPage);
  virtual BOOL IsCurPageDisableReturn();
  BOOL IsCurChannelNeedUnVip();
  virtual void SetTabListVipMode(BOOL bVip);
  virtual void GoZrStoreHome();

  // IObserver
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // ITabListCtrlCallBack
  void OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override;
  void OnTabListLoaded(int nArg) override;
  // IExhibitionObject: the host shows or hides the whole store.
  void ShowPage(BOOL bShow) override;
  BOOL IsPageCreated() override { return GetFrame() ? TRUE : FALSE; }
  void GoBack() override;
  BOOL CanGoBack() override;
  void SetPageMargin(RECT rcMargin) override;
  // IVideoStoreCallBack
  void OnDestroyChannelPage(CString strChannelPageID) override;
  void NotifyHostFromPage() override;
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  // Command sink
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;
  // Set-up shell sink
  void OnSettingChanged(BSTR bstrKey) override;

  HRESULT OnTimer(UINT nTimerId);
  void OnReloadChannelListClick(IRkData* pData);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lReserved);

  // The eleven observer topics, in the order they are registered.
  static const std::vector<std::wstring>& ObservedTopics();
  const std::vector<CString>& GetHotChannelPages() const { return m_vecHotChannelPage; }
  IRkTimerCallback* GetTimerCallback() const { return m_timerCallback.Get(); }

 protected:
  BOOL ConnectSetupShellEvent();
  void _ResetAllChannelPages();
  void _CheckCurTabAvailable();
  CComPtr<IRkData> _GetChannelRecord(const CString& strChannelID) const;
  BOOL _IsCurChannelAttributeSet(LPCWSTR szAttribute) const;
  void _DelayRemoveNeedOffLinePage();
  CComPtr<IPwElement> _CreateLoadStateLayout(IPwElement* pParent);
  CComPtr<IPwElement> _CreateLoadFailedLayout(IPwElement* pParent);
  void _ArmTimer(UINT nTimerId, UINT nMilliseconds, bool bEraseFirst);
  void _PublishCallback(IVideoStoreHostCallBack* pCallback);
  void _WithdrawCallback();
  void _UnadviseCommandSink();
  void _UnadviseSetupShellSink();
  void _UnregisterObservers();

  int m_nLastClickTabIndex = -1;
  BOOL m_bCreated = FALSE;
  // Set once a Create began; Destroy undoes what it set up and clears it.
  BOOL m_bNeedsTeardown = FALSE;
  CString m_strCurTab;
  CString m_strCurSubTab;
  VARIANT_BOOL m_vbNetConnected = VARIANT_TRUE;
  std::map<CString, std::shared_ptr<ChannelPageNode>> m_mapChannelPage;
  BOOL m_bVipMode = TRUE;
  std::vector<CString> m_vecHotChannelPage;
  IVideoStoreHostCallBack* m_pVideoStoreCallback = nullptr;
  // The in-process handle published for m_pVideoStoreCallback.
  HANDLE m_hVideoStoreCallback = nullptr;
  int m_nChannelPageLoadingCount = 0;
  CPwEventListenerHelper<CVideoStorePanel> m_eventHelper;
  CComPtr<IPwFrame> m_spParentFrame;
  CComPtr<IPwElement> m_spCurPageElement;
  std::shared_ptr<IChannelPageCtrl> m_pCurShowPage;
  CJtPwFrame m_frmVideoPanel;
  CComPtr<IPwFrame> m_spTopFrame;
  CComPtr<IPwElement> m_spRootPanel;
  CComPtr<IPwElement> m_spListPanel;
  CComPtr<IPwElement> m_spZrPanel;
  std::shared_ptr<ITabListCtrl> m_spTabListCtrl;
  CJtPwFrame m_frmLoadState;
  CJtPwFrame m_frmLoadStateError;
  CJtPwFrame m_frmLoadingState;
  CComPtr<IPwButton> m_btnReloadChannelList;
  CPwEventListenerHelper<CVideoStorePanel> m_eventHelperLoadState;
  CPwMessageListenerHelper<CVideoStorePanel> m_msgHelper;
  CPwMessageListenerPtr<CVideoStorePanel> m_topFrameMsgListener;
  CComPtr<IPwMessageSupporter> m_spTopFrameSupporter;
  BOOL m_bIsListLoading = FALSE;
  CComPtr<IUnknown> m_spSetupShell;
  CComPtr<IDromelChannelData> m_spDataService;
  CRkTimerCallbackPtr<CVideoStorePanel> m_timerCallback;
  CComPtr<IObserverService> m_spObserverMgr;
  RECT m_rcMargin{};
  RECT m_rcPageMargin{};
  BOOL m_bFirstOffLine = TRUE;
  std::vector<std::shared_ptr<ChannelPageNode>> m_arrDelayOffLinePage;
  CComPtr<IMivoCommand> m_spCommand;
  CComBSTR m_bstrPendingTab;
  void* m_pGlobalThroughoutStrategy = nullptr;
};

// The process-wide panel; made on the first call.
std::shared_ptr<CVideoStorePanel> GetVideoStorePanel();
