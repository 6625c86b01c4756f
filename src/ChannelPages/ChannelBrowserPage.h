#pragma once
// CChannelBrowserPage: page type 4, a channel whose whole page is a web page.
// It embeds one browser of the engine the client uses, opens the channel's
// address with the client's URL parameters, shows the main frame's load
// state in its top strip, sends the page-load milestones once per page,
// offers network repair on a failed load, serves the page script's brief
// and filter-list methods, turns new windows of novel and cloud-game
// channels into client commands and asks the panel to drop it after it has
// stayed hidden for a while. UI thread only.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "PwMivo/MivoBaseBrowserWrapper.h"
#include "UtilMsgEvt.h"
#include "ChannelPages/ChannelBrowserPageBrief.h"
#include "Filters/ChannelListBrowserControls.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "Filters/FilterDataHelper.h"
#include "ChannelPages/LoadStateMgr.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"

class CGameWebBrowserDataMgr;
struct IPageAgeClock;
struct IObserverService;
struct IPwButton;
namespace ui {
class UIBrowserListCtrlFrame;
}

class CChannelBrowserPage : public IMivoBaseBrowserWrapperCallback,
                            public IChannelPageCtrl,
                            public ILoadStateMgrCallBack,
                            public IChannelListBrowserControlsCallback {
 public:
  CChannelBrowserPage();
  ~CChannelBrowserPage() override;

  void SetGameDataMgr(std::shared_ptr<CGameWebBrowserDataMgr> sp) { m_spGameWebBrowserDataMgr = std::move(sp); }
  void Create(IPwFrame* pParent, BSTR bstrUrl);
  void Destroy();
  BOOL IsBrowserCreated() const { return m_browserWrapper.IsWebElementCreated(); }

  // IChannelPageCtrl
  int Canback() override;
  void Back() override;
  void RefreshBrowser() override;  // reloads the browser
  void UpdatePage(BOOL bReload) override;
  BOOL HasColumnData() override { return IsBrowserCreated(); }
  void OnNetConnectionChanged(VARIANT_BOOL bConnected) override;
  void OnShowChannelPage() override;
  void OnHideChannelPage(BOOL bFlag) override;
  void OnHideChannelListPage() override;
  BOOL IsChannelListPageVisible() override;
  void SwitchTryRefreshList() override;
  void RefreshChannelPage(BOOL bShowLoading) override;
  void ShowFilterResultList(BSTR* pbstrFilterName, BSTR* pbstrFilterId, BSTR* pbstrKey, int nValue) override;
  void CloseVideoBrief() override;
  void ArmCacheTimer() override;

  // IMivoBaseBrowserWrapperCallback
  long OnJsInvoke(bool bWebView2, BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;
  void OnBeforeNavigate(bool bWebView2, IRkData* pData) override;
  void OnDocumentComplete(bool bWebView2, IRkData* pData) override;
  void OnNavigateComplete(bool bWebView2, IRkData* pData) override;
  void OnNavigateError(bool bWebView2, IRkData* pData, BOOL* pbHandled) override;
  void OnNewWindow(bool bWebView2, IRkData* pData, BOOL* pbHandled) override;

  // ILoadStateMgrCallBack
  bool IsLoadStateOnTop() override { return true; }
  bool IsListAtEnd() override { return true; }
  bool IsEndTipWanted() override { return true; }
  CString GetBottomLinkText() override { return CString(); }
  int GetBottomStateWidth() override { return 0; }

  // IChannelListBrowserControlsCallback
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }

  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnParentMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);
  void OnNetRepairButtonClick(IRkData* pData);
  // The client's URL parameters of the channel after the address (once).
  CString BuildUrl(const CString& strUrl) const;
  void UpdateNetRepairButton(bool bLoaded);

  // Read by tests and the host.
  int GetLoadState() const { return m_nLoadState; }
  CChannelBrowserPageBrief& GetBrief() { return m_brief; }
  MivoBaseBrowserWrapper& GetBrowserWrapper() { return m_browserWrapper; }
  CChannelPageLoadStateMgr* GetLoadStateMgr() const { return m_pLoadStateMgr.get(); }
  IPwButton* GetNetRepairButton() const { return m_spNetRepairButton; }
  CChannelListBrowserControls& GetChannelListControls() { return m_channelListControls; }
  const CComBSTR& GetUrl() const { return m_bstrUrl; }

 private:
  CChannelPageLoadStateMgr* _EnsureLoadStateMgr();
  void _OpenBrief(DISPPARAMS* pParams);
  void _CloseBrief();
  void _BriefHoverCheck();
  void _ShowFilterResultList(const CString& strFilterName, const CString& strFilterId);
  void _NotifyObserver(LPCWSTR szTopic, LPCWSTR szParam);
  void _OnFirstNavResult(int nOk);
  void _FirstShowMilestone();
  void _OnMainNavigationEnd();
  void _DecideLoadedInBackground();
  bool _IsCurrentTab() const;
  void _PostDestroyRequest();
  int _SwitchRefreshValue() const;

  std::shared_ptr<CGameWebBrowserDataMgr> m_spGameWebBrowserDataMgr;
  int m_bFirstDocCompleteHandled = 0;
  int m_bFirstNavResultHandled = 0;
  int m_nLoadState = 0;
  MivoBaseBrowserWrapper m_browserWrapper;
  CComBSTR m_bstrUrl;
  CChannelBrowserPageBrief m_brief;
  CPwMessageListenerPtr<CChannelBrowserPage> m_spParentMessageListener;
  CComPtr<IPwMessageSupporter> m_spParentSupporter;
  CPwEventListenerHelper<CChannelBrowserPage> m_eventListenerHelper;
  std::unique_ptr<CChannelPageLoadStateMgr> m_pLoadStateMgr;
  CComPtr<IPwButton> m_spNetRepairButton;
  CChannelListBrowserControls m_channelListControls;
  CComPtr<IPageAgeClock> m_spPageCacheClock;
  LONG m_nPageCacheClockId = -1;
  CRkTimerCallbackPtr<CChannelBrowserPage> m_spTimer;
  DWORD m_dwNavigateStartTick = 0;
  CFilterDataHelper m_filterDataHelper;
  CComPtr<IObserverService> m_spObserverService;
  int m_bLoadedInBackground = 0;
  std::shared_ptr<ui::UIBrowserListCtrlFrame> m_spUIBrowserListCtrlFrame;
  // The first-show milestone group went out for this page object.
  bool m_bFirstShowSent = false;
  // Set while the page lives: posted work checks it.
  std::shared_ptr<bool> m_spAlive = std::make_shared<bool>(true);
};
