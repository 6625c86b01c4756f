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
#include "dromel/KboModel.h"
#include "lumenkit/ChannelPageListModel.h"
#include "mivobase/ProcessMetrics.h"
#include "tallow/MivoCommand.h"
#include "pavise/SetupShell.h"
#include "vantor/ObserverService.h"
#include "win/Windows.h"
#include "HostEvents/MivoCommandEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwBubbleTip.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "StorePanel/AccountPageProxy.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "ChannelPages/ChannelPageFactory.h"
#include "StorePanel/DetectFrameRateHelper.h"
#include "StoreCore/ExhibitionObject.h"
#include "StorePanel/SetupShellEvent.h"
#include "StorePanel/TabListCtrl.h"
#include "StorePanel/NewFeedsTagPageContainer.h"
#include "StorePanel/TagPageContainer.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "Public/VideoStoreInterface.h"
#include "StorePanel/ZrChannelPageParam.h"
#include "StorePanel/ZrGlobalThroughoutStrategy.h"
#include "zr/ZrStringAdapter.h"
#include "StorePanel/ZrVideoStore.h"

// One entry of the page map.
struct ChannelPageNode {
  CComPtr<IPwFrame> spPageElement;
  std::shared_ptr<IChannelPageCtrl> spPage;
  CComPtr<IRkData> spChannelData;  // while the page waits for offline removal
  std::weak_ptr<IChannelPageCtrl> wpParentPage;
};

class CVideoStorePanel : public CJtPwFrame,
                         public IUnknownEventImpl<IObserver>,
                         public IUnknownEventImpl<IKboModelCallback>,
                         public ITabListCtrlCallBack,
                         public IExhibitionObject,
                         public IVideoStoreCallBack,
                         public CMivoCommandEvent,
                         public CSetupShellEvent,
                         public std::enable_shared_from_this<CVideoStorePanel>,
                         public IUnknownEventImpl<IZrVideoStorePanelCallBack> {
 public:
  // Panel timers, all single shots.
  enum : UINT {
    TIMER_ID_OPEN_WATCHHISTORY = 1,
    TIMER_ID_DELAY_PRELOADCHANNELPAGE = 2,
    TIMER_ID_CHECK_ROUTINE_PERFORMANCE = 3,
    TIME_ID_DELAY_RefreshVideoStoreTab = 32,
    TIME_ID_DELAY_MINIMIZEMEMORY = 39,
    TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY = 50,
    TIMER_ID_DELAY_TRIM_CARD_POOL = 58,
    TIMER_ID_DELAY_OFFLINE_CHANNELPAGE = 60,
  };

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
  void GetCurChannelID(CString& strID) const override;
  virtual void GetCurTabKey(CString& strKey) const;
  virtual void GetCurTab(CString& strTab) const;
  virtual void RefreshTabBubblePos();
  virtual void SetTabListWidth(int nWndWidth, int nReserved);
  virtual void ShowTabBubble(BOOL bShow);
  virtual void _HideCurrentContent();
  virtual void SetTabListItemSelected(BOOL bSelected);
  virtual IPwFrame* GetPanelElement() const { return GetFrame(); }
  virtual IExhibitionObject* GetExhibitionObject() { return static_cast<IExhibitionObject*>(this); }
  virtual IExhibitionObject* GetAccountPageExhibitionObject();
  // Also the exposure interface's refresh.
  void RefreshPage() override;
  virtual void UpdateTabListSelection(BOOL bHideSelection);
  virtual void HideOverlayPages();
  virtual long GetCurPageReservedValue();
  virtual void OpenTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName);
  virtual void OpenNewFeedsTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName);
  virtual long OpenAccountPage(LPCWSTR pszAccountId, int nMode, int nValue);
  virtual BOOL IsTagPageShown();
  virtual BOOL IsNewFeedsTagPageShown();
  virtual BOOL IsAccountPageShown();
  virtual long ForwardPreLoadChannelPage();
  virtual long _RefreshTabList(int nReason);
  virtual void HideTagPages(BOOL bHideAccountPage);
  virtual BOOL IsCurPageDisableReturn();
  BOOL IsCurChannelNeedUnVip();
  virtual void SetTabListVipMode(BOOL bVip);
  virtual void GoZrStoreHome();

  // Tab switching: shows the page of a channel of this store, or hands a Zr
  // or Tq channel to the Zr store. strSubChannelName comes back filled when
  // none was given and the page shows a sub-channel.
  virtual void SwitchVideoStoreToTab(CString strChannelName, CString& strSubChannelName, CString& strExtParam1,
                                     CString& strExtParam2, BOOL bCreateSubPage, int nChannelKind);
  BOOL HasChannelPage(const CString& strChannelID) override;
  // Sub-channel pages.
  void OnCreateSubChannelPageUI(CString strParentChannel, CString strChannelID, int nPageType,
                                std::shared_ptr<IChannelPageCtrl> spParentPage, IPwFrame* pParentElement);
  void ShowSubChannel(const CString& strChannelID, const CString& strSubChannelID, BOOL bIsShow) override;
  // Takes ownership of the text.
  void SwitchSubChannel(BSTR bstrSubChannel);
  // The same operations as the pages ask for them (VideoStorePanelSubChannels.cpp).
  IChannelPageCallBack* FindChannelPage(const CString& strChannelPageID) override;
  void SwitchVideoStoreToTab(const CString& strChannelID, const CString& strSubChannelID, const CString& strExt1,
                             const CString& strExt2, BOOL bCreateSubPage, BOOL bChannelKind) override;
  void OnCreateSubChannelPageUI(const CString& strName, const CString& strChannelID, int nPageType,
                                std::shared_ptr<IChannelPageCtrl> spFromPage) override;
  void SwitchSubChannel(const CString& strSubChannelName) override;
  void _ReshowCurrentPage();
  // The parent of a sub-channel page; each frees its argument.
  BSTR GetParentChannelPageID(BSTR bstrChannelID);
  // The parent page as a page callback; null without one or when it is none.
  IChannelPageCallBack* GetParentChannelPageCallBack(BSTR bstrChannelID);
  // The items with "," between them, for log lines.
  static std::wstring JoinCStringVector(const std::vector<CString>& vecItems);
  // The Zr and Tq forms of a channel's record for the Zr store.
  ZrChannelPageParam _GetZrChannelPageParam(CString strChannelID);
  ZrChannelPageParam _GetTqChannelPageParam(CString strChannelID);
  void _ShowCurrentContent();
  // The channel list was (re)loaded: channels marked offline leave the map
  // and their pages are destroyed a minute later.
  void _ProcessOffLinePageToDelayList();
  void _UpdateTabListPanelStatus(BOOL bForceLoading);
  BOOL _IsTabListEmpty();
  // How pages are made; the panel keeps the factory.
  void SetChannelPageFactory(std::unique_ptr<IChannelPageFactory> pFactory) { m_pPageFactory = std::move(pFactory); }

  // IKboModelCallback: the answer of the tab-list request.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;
  // IZrVideoStorePanelCallBack
  BOOL IsVideoStoreShown() override;
  BOOL CanZrStoreActNow() override;
  BOOL QueryPlayRefusal() override;
  void GetHostRect(RECT* pRect) override;

  // IObserver
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // ITabListCtrlCallBack
  void OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override;
  void OnTabListLoaded(int nArg) override;
  // IExhibitionObject: the host shows or hides the whole store.
  void SetExhibitionVisible(BOOL bShow) override;
  BOOL IsPageCreated() override { return GetFrame() ? TRUE : FALSE; }
  void GoBack() override;
  BOOL CanGoBack() override;
  void ReportExposure() override;
  BOOL IsExposed() override;
  void SetMargin(RECT rcMargin) override;
  // IVideoStoreCallBack
  BOOL OnDestroyChannelPage(CString strChannelPageID) override;
  void NotifyHostFromPage() override;
  void BeginScrollingProfile() override;
  void EndScrollingProfile() override;
  // The browser page's channel-list notice to the host (its third, then its
  // second operation).
  void NotifyHostChannelListPageOpen() override;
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
  IZrVideoStorePanelCallBack* GetZrCallback() { return static_cast<IZrVideoStorePanelCallBack*>(this); }

 protected:
  // FALSE without the set-up shell object. A sink that is advised already
  // sets *phrError to E_FAIL; S_OK otherwise.
  BOOL ConnectSetupShellEvent(HRESULT* phrError);
  BOOL _EnsureTabListCtrl();
  std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator _CreateChannelPageUI(const CString& strChannelID,
                                                                                     const std::wstring& strComponentParam);
  std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator _CreateChannelPageByType(
      const CString& strChannelID, const std::wstring& strComponentParam, int nType, const CString& strUrl);
  std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator _InsertChannelPageNode(
      const CString& strChannelID, std::shared_ptr<ChannelPageNode> spNode);
  CComPtr<IPwFrame> _CreatePageElement(const CString& strChannelID);
  BOOL _IsZrOrTqChannelPage(const CString& strChannelID, BOOL* pbZr, BOOL* pbTq, CString* pstrComponentText,
                            UtilZr::Data::ZrStringAdapterProxy* pComponentParam);
  BOOL _IsZrChannelPage(const CString& strChannelID);
  // The browser of the shown page when it is browser-hosted; null otherwise.
  IExhibitionObject* _ShownPageBrowser();
  BOOL _IsTqChannelPage(const CString& strChannelID);
  BOOL _HasZrChannelComponent(const CString& strChannelID);
  BOOL _OpenZrChannel(const CString& strChannelID, const CString& strExtParam1, const CString& strExtParam2);
  BOOL _OpenTqChannel(const CString& strChannelID, const CString& strExtParam1, const CString& strExtParam2,
                      const std::wstring& strComponentParam);
  void _SwitchToZrStore(const CString& strChannelName, const CString& strExtParam1, const CString& strExtParam2,
                        BOOL bTq, const std::wstring& strComponentParam);
  BOOL _SwitchToChannelPage(const CString& strChannelName, CString& strSubChannelName, BOOL bCreateSubPage,
                            const std::wstring& strComponentParam);
  void _EnsureObserverMgr();
  // Tears a page down by its kind, on its own request or for good.
  void _EndPage(const std::shared_ptr<IChannelPageCtrl>& spPage, bool bOnRequest);
  void _EndNode(ChannelPageNode& node, bool bOnRequest);
  BOOL _IsDestroyBlocked(const CString& strChannelPageID);
  void _HidePageNode(ChannelPageNode& node);
  void _ResetAllChannelPages();
  void _CheckCurTabAvailable();
  CComPtr<IRkData> _GetChannelRecord(const CString& strChannelID) const;
  BOOL _IsCurChannelAttributeSet(LPCWSTR szAttribute) const;
  void _DelayRemoveNeedOffLinePage();
  CComPtr<IPwElement> _CreateLoadStateLayout(IPwElement* pParent);
  CComPtr<IPwElement> _CreateLoadFailedLayout(IPwElement* pParent);
  void _ArmTimer(UINT nTimerId, UINT nMilliseconds, bool bEraseFirst);
  // Erases timer 3 and arms it again for the routine-performance delay.
  void _RestartRoutinePerformanceTimer();
  // Hot-page preload: one step (topic "OnPreLoadChannelPage" and timer 2).
  void _OnPreLoadChannelPage();
  void _OnPreLoadKboChannelPage(CString strChannelID);
  void _PreLoadZrChannel(CString strChannelID);
  void _PreLoadTqChannel(CString strChannelID);
  void _PreLoadInZrStore(const CString& strChannelID, BOOL bTq);
  BOOL _HasTqChannelId(CString strChannelID);
  BOOL _IsTqChannelPreloadOn(CString strChannelID);
  // Overlay pages: deleted with all pages; a page an overlay returns to is
  // never destroyed on its own request.
  void _DestroyOverlayPages();
  BOOL _IsOverlaySourceTab(const CString& strChannelPageID);
  template <typename Container>
  void _OpenTagPageIn(LPCWSTR szFunction, std::unique_ptr<Container>& spContainer, LPCWSTR pszTagId,
                      LPCWSTR pszTagName);
  std::shared_ptr<CGameWebBrowserDataMgr> _EnsureGameWebBrowserDataMgr();
  // Observer topics.
  void _OnTopWindowChange(const CString& strTopic, const CString& strParam);
  void _OnPointerTopic(const CString& strTopic, const CString& strParam);
  void _OnRegionChange(BOOL bToOversea);
  // Timer 3: the routine-performance report of the shown channel, sent only
  // while the store is shown, its window visible and no player active.
  void _ReportRoutinePerformance(const std::wstring& strChannel);
  void _PublishCallback(IVideoStoreHostCallBack* pCallback);
  void _WithdrawCallback();
  void _UnadviseCommandSink();
  void _UnadviseSetupShellSink();
  void _UnregisterObservers();

  // Makes the pages; declared ahead of every holder of a page so that it
  // outlives them.
  std::unique_ptr<IChannelPageFactory> m_pPageFactory;
  int m_nLastClickTabIndex = -1;
  BOOL m_bCreated = FALSE;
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
  CJtPwBubbleTip m_bubbleTip;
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
  // Bound through the wrapper: Space and Enter behave as on every other button.
  CJtPwButton m_btnReloadChannelList;
  CPwEventListenerHelper<CVideoStorePanel> m_eventHelperLoadState;
  std::shared_ptr<ILiveListFrameCtrl> m_spLiveListFrame;
  CPwMessageListenerHelper<CVideoStorePanel> m_msgHelper;
  CPwMessageListenerPtr<CVideoStorePanel> m_topFrameMsgListener;
  // Where m_topFrameMsgListener was added, so that Destroy can remove it.
  CComPtr<IPwMessageSupporter> m_spTopFrameSupporter;
  std::shared_ptr<CGameWebBrowserDataMgr> m_spGameWebBrowserDataMgr;
  std::unique_ptr<CTagPageContainer> m_pTagPageContainer;
  std::unique_ptr<CAccountPageProxy> m_pAccountPageProxy;
  std::unique_ptr<CNewFeedsTagPageContainer> m_pNewFeedsTagPageContainer;
  BOOL m_bIsListLoading = FALSE;
  CComPtr<IUnknown> m_spSetupShell;
  CComPtr<IDromelChannelData> m_spDataService;
  CRkTimerCallbackPtr<CVideoStorePanel> m_timerCallback;
  CComPtr<IObserverService> m_spObserverMgr;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spKboCallbackProxy;
  CComPtr<IKboCHPageListModel> m_spKboCHPageListModel;
  RECT m_rcMargin{};
  RECT m_rcPageMargin{};
  BOOL m_bFirstOffLine = TRUE;
  std::vector<std::shared_ptr<ChannelPageNode>> m_arrDelayOffLinePage;
  CComPtr<IMivoCommand> m_spCommand;
  CComBSTR m_bstrPendingTab;
  std::unique_ptr<LxZrLogic::DetectFrameRateHelper> m_pDetectFrameRateHelper;
  IZrGlobalThroughoutStrategy* m_pGlobalThroughoutStrategy = nullptr;
  base::ProcessMetrics m_processMetrics;
};

// The entry points of ZrDataPlugin.dll that the panel's creation calls: the
// module is taken (loaded when it is not yet) and each export looked up
// once, on first use, and kept for the process.
struct ZrDataPluginModule {
  HMODULE hModule = nullptr;
  using PFN_CheckChannelComponent = int (*)();
  PFN_CheckChannelComponent pfnCheckChannelComponent = nullptr;
  bool bLookedUp = false;
  // Calls the export when the module has it; 0 otherwise.
  int CheckChannelComponent();
};
// The one record; only its address is handed out.
ZrDataPluginModule* GetZrDataPluginModule();

// The panel's own record of the same module for the strategy export, kept
// the same way.
struct ZrStrategyModule {
  HMODULE hModule = nullptr;
  PFN_GetGlobalThroughoutStrategy pfnGetGlobalThroughoutStrategy = nullptr;
  bool bLookedUp = false;
  // The export's strategy object; null without the module or the export.
  IZrGlobalThroughoutStrategy* GetGlobalThroughoutStrategy();
};
ZrStrategyModule* GetZrStrategyModule();

// The process-wide panel; made on the first call.
std::shared_ptr<CVideoStorePanel> GetVideoStorePanel();
