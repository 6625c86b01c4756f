/*
 * Builds and tears down the video store panel and routes host, network and exposure calls to the
 * channel page shown now. Create works in stages: host connections come first, then the data
 * service, the layout and the observers, and m_bCreated is set near the end. Destroy cuts the host
 * callback, command events, timers and window messages before it drops pages and frames. In
 * between, m_pCurShowPage is the page that filter, back and exposure calls go to, and delayed work
 * runs through one timer callback.
 */
#include "StorePanel/VideoStorePanel.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "LxAsync/AsyncTask.h"
#include "ChannelPages/ChannelBrowserPage.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"
#include "Reports/ReportUserAction.h"
#include "StorePanel/UIChannelListState.h"
#include "StorePanel/UIChannelListState_failed_state.h"
#include "StorePanel/UIVideoStorePanel.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "com/Number.h"
#include "ledger/Business.h"
#include "scrivo/KiroLog.h"
#include "tallow/CheckAdvise.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/ParseValueParam.h"
#include "win/Modules.h"

namespace {

constexpr const wchar_t* kLogTag = L"VideoStore";
constexpr const char* kSourceFile = "VideoStorePanel/VideoStorePanel";
constexpr const wchar_t* kCommandSinkName = L"CVideoStorePanel::CMivoCommandEvent";
constexpr const wchar_t* kSetupShellSinkName = L"CVideoStorePanel::CSetupShellEvent";


// Panel timers.
constexpr UINT kTimerFirstCheck = 1;
constexpr UINT kTimerRoutinePerformance = 3;
constexpr UINT kTimerReloadTabList = 32;
// Click of a button.
constexpr LONG kEventClick = 0x1003;

void LogStage(const wchar_t* szStage) {
  std::wstring text = fmt::format(L"[{}]{}", L"CVideoStorePanel::Create", szStage);
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::Create",
                       text.c_str());
}

// The top-level frame above pElement (the root of its tree).
CComPtr<IPwFrame> TopFrameOf(IPwElement* pElement) {
  CComPtr<IPwElement> spCur(pElement);
  // spCur stops at the element whose GetParent fails or yields null, which is the root. A null
  // pElement skips the loop and gives null, as does a root that is no IPwFrame.
  while (spCur) {
    CComPtr<IPwElement> spParent;
    if (FAILED(spCur->GetParent(&spParent)) || !spParent) break;
    spCur = spParent;
  }
  CComPtr<IPwFrame> spTop;
  if (spCur) spCur->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spTop));
  return spTop;
}

}  // namespace

// The first call makes the panel. The static keeps a reference of its own, so the panel outlives
// the model that used it, and later calls return the same object, shut down or not.
std::shared_ptr<CVideoStorePanel> GetVideoStorePanel() {
  static std::shared_ptr<CVideoStorePanel> s_spPanel = std::make_shared<CVideoStorePanel>();
  return s_spPanel;
}

const std::vector<std::wstring>& CVideoStorePanel::ObservedTopics() {
  static const std::vector<std::wstring> s_topics = {
      L"OpenMytvPage",        L"OnPreLoadChannelPage", L"OnChannelTabListBubbleStart", L"OnMainProcessTopWindowChange",
      L"OnWindowHide",        L"OnWindowShow",         L"OnPointerDown",               L"OnPointerUp",
      L"FromInlandToOversea", L"FromOverseaToInland",  L"OnInitGameWebBrowserMgr"};
  return s_topics;
}

CVideoStorePanel::CVideoStorePanel()
    : m_eventHelper(this),
      m_eventHelperLoadState(this),
      m_msgHelper(this),
      m_topFrameMsgListener(this),
      m_timerCallback(this) {
  // The holders Destroy reaches are made before the panel, so they outlive
  // a panel that goes with the statics at unload.
  lx_videostore::InitHostCallbackRegistry();
  CMovieTemplateManager::IsCreated();
  CMovieTemplateManager::SetTemplateFactory(&MakePoolMovieTemplate);
  m_nLastClickTabIndex = -1;
  m_bCreated = FALSE;
  m_mapChannelPage.clear();
  m_spCurPageElement.Release();
  m_pCurShowPage.reset();
  m_vbNetConnected = VARIANT_TRUE;
  m_pVideoStoreCallback = nullptr;
  m_nChannelPageLoadingCount = 0;
  m_bFirstOffLine = TRUE;
  m_bIsListLoading = FALSE;
  m_pPageFactory = CreateChannelPageFactory();
}

// Destroy runs here even if the host never called it, so timers, sinks and observers do not keep
// calling into freed memory. The first log line appears if a video frame is still attached
// afterwards.
CVideoStorePanel::~CVideoStorePanel() {
  Destroy();
  if (m_frmVideoPanel.GetFrame()) {
    KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::~CVideoStorePanel",
                      L"%s-->视频库对象即将销毁，但是UI元素还在。请在销毁视频库对象之前，调用CVideoStorePanel::Destroy",
                      L"CVideoStorePanel::~CVideoStorePanel");
  }
  KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::~CVideoStorePanel",
                    L"%s-->will destroy, observer pointer is %p", L"CVideoStorePanel::~CVideoStorePanel",
                    static_cast<void*>(this));
}

// Returns FALSE if the panel is already created, if the parent frame or callback is missing, if
// the data service or the layout cannot be had, or if the set-up shell sink is already advised. A
// call that fails part way does not set m_bCreated, so the guard below lets it be repeated.
BOOL CVideoStorePanel::Create(IPwElement* pParent, IVideoStoreHostCallBack* pCallback) {
  // Stage 0: parent, callback, top frame, listeners.
  LogStage(L"stage 0");
  if (m_bCreated) return FALSE;

  // The parent is queried again only if it changed. One that is not an IPwFrame leaves
  // m_spParentFrame null, which the test after _PublishCallback rejects.
  if (pParent != static_cast<IPwElement*>(m_spParentFrame.p)) {
    CComPtr<IPwFrame> spFrame;
    if (pParent) pParent->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spFrame));
    m_spParentFrame = spFrame;
  }
  _PublishCallback(pCallback);
  if (!m_spParentFrame || !m_pVideoStoreCallback) return FALSE;

  m_spTopFrame = TopFrameOf(m_spParentFrame);
  if (m_spTopFrame && !m_spTopFrameSupporter) {
    CComPtr<IPwMessageSupporter> spSupporter;
    // The supporter is stored only after the listener was accepted, because Destroy takes a stored
    // supporter as the sign that there is a listener to remove.
    if (SUCCEEDED(m_spTopFrame->QueryInterface(__uuidof(IPwMessageSupporter), reinterpret_cast<void**>(&spSupporter))) &&
        spSupporter && SUCCEEDED(spSupporter->AddMessageListener(m_topFrameMsgListener.Get()))) {
      m_spTopFrameSupporter = spSupporter;
    }
  }
  m_timerCallback->BindOnTimer(&CVideoStorePanel::OnTimer);
  m_topFrameMsgListener->BindPreMessage(&CVideoStorePanel::OnPreMessageTopFrame);
  // Counted separately from the panel, so Destroy can clear its owner while a request still holds
  // it.
  if (!m_spKboCallbackProxy) {
    m_spKboCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  }

  // Stage 1: the host's command events.
  LogStage(L"stage 1");
  if (!m_spCommand) {
    CComPtr<IMivoCommand> spCommand;
    if (SUCCEEDED(GetCommuInst(&spCommand)) && spCommand) {
      m_spCommand = spCommand;
      m_spCommand->PrepareEvents(0);
      // The attempt is reported even when it fails; Destroy reports its counterpart.
      if (FAILED(CMivoCommandEvent::Advise(m_spCommand.p, kCommandSinkName))) CheckAdvise(kCommandSinkName);
      // TRUE beforehand means that a query which fails without writing counts as connected; only a
      // clear offline answer is passed on.
      BOOL bConnected = TRUE;
      m_spCommand->IsNetConnected(&bConnected);
      if (!bConnected) OnNetConnectionChanged(VARIANT_FALSE);
    }
  }

  // Stage 2: the data plug-in's channel components and the data service.
  LogStage(L"stage 2");
  GetZrDataPluginModule()->CheckChannelComponent();
  m_pGlobalThroughoutStrategy = GetZrStrategyModule()->GetGlobalThroughoutStrategy();
  {
    CComPtr<IUnknown> spDataManager;
    if (SUCCEEDED(FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL,
                                       __uuidof(IDromelDataManager), reinterpret_cast<void**>(&spDataManager))) &&
        spDataManager) {
      CComPtr<IDromelChannelData> spData;
      spDataManager->QueryInterface(__uuidof(IDromelChannelData), reinterpret_cast<void**>(&spData));
      m_spDataService = spData;
    }
  }
  if (!m_spDataService) {
    KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::Create",
                      L"%s-->获取数据接口失败", L"CVideoStorePanel::Create");
    return FALSE;
  }

  // Stage 3: the panel layout.
  LogStage(L"stage 3");
  {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoStorePanel>();
    if (spLayout->Create(m_spParentFrame) && spLayout->GetRoot()) {
      CComPtr<IPwFrame> spRoot;
      spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
      if (spRoot) m_pFrame.Exchange(spRoot);
    } else if (spLayout->GetRoot()) {
      // A half-built tree is not left behind.
      spLayout->GetRoot()->Destroy();
    }
  }

  // Stage 3.5: the page area and the tab list's load state.
  LogStage(L"stage 3.5");
  if (!m_pFrame) return FALSE;
  IPwElement* pRoot = GetElement();
  m_spRootPanel.Release();
  m_spListPanel.Release();
  m_spZrPanel.Release();
  FindChild<IPwElement>(pRoot, L"RootPanel", m_spRootPanel);
  FindChild<IPwElement>(pRoot, L"ListPanel", m_spListPanel);
  FindChild<IPwElement>(pRoot, L"ZrPanel", m_spZrPanel);
  if (!m_frmVideoPanel.GetFrame()) m_frmVideoPanel.Attach(pRoot, L"videoPanel");
  if (!m_frmLoadState.GetFrame() && m_frmVideoPanel.GetFrame()) {
    if (m_frmLoadState.CreateByLayout(m_frmVideoPanel.GetElement(), lx_meta::pw::MakeUIElement<ui::UIChannelListState>())) {
      m_frmLoadingState.Attach(m_frmLoadState.GetElement(), L"loading_state");
      if (m_btnReloadChannelList.GetButton()) {
        m_eventHelperLoadState.AddEventListener(m_btnReloadChannelList.GetButton(), kEventClick,
                                                &CVideoStorePanel::OnReloadChannelListClick);
      }
    }
  }
  m_frmLoadingState.Show(SW_SHOW);
  _ArmTimer(kTimerFirstCheck, 2000, false);

  // Stage 4: hot pages, observer topics, set-up shell sink, exposure report.
  LogStage(L"stage 4");
  {
    CString strChannelList = GetConfigString(L"PreLoad", L"HotChannelPageList", L"tv;movie;variety", 1);
    // The default gives the three ids tv, movie and variety. An empty setting skips the block and
    // leaves m_vecHotChannelPage as it was.
    if (!strChannelList.IsEmpty()) {
      KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::Create",
                        L"[%s] PreLoadChannelPage, init hot channel page, strChannelList = %s",
                        L"CVideoStorePanel::Create", strChannelList.GetString());
      std::vector<std::wstring> vecIds;
      Kiro_ParseValueParamToVector(strChannelList.str(), vecIds, L";");
      m_vecHotChannelPage.clear();
      for (const std::wstring& id : vecIds) m_vecHotChannelPage.emplace_back(id);
    }
  }
  if (!m_spObserverMgr) {
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverMgr));
  }
  if (m_spObserverMgr) {
    for (const std::wstring& topic : ObservedTopics())
      m_spObserverMgr->AddObserver(topic.c_str(), static_cast<IObserver*>(this));
  }
  // An already advised set-up shell sink ends Create here, as a failure.
  HRESULT hrSetupShell = S_OK;
  // The returned BOOL is not used: a missing set-up shell or a failed Advise lets Create go on,
  // and only the already advised case sets hrSetupShell to a failure.
  ConnectSetupShellEvent(&hrSetupShell);
  if (FAILED(hrSetupShell)) return FALSE;
  m_bCreated = TRUE;
  GetMargin(&m_rcMargin);
  // Not a background task: reports are sent from the UI thread here, so it
  // goes out there on a later turn of the loop.
  lx_async::PostToMainThread([] {
    // The lambda captures nothing, so it may run after the panel has been destroyed.
    ReportUserAction(L"channel_page", L"", L"", L"all_channel", L"exposure", L"");
  });
  return TRUE;
}

// Gives two answers. The BOOL tells whether this call connected the sink; *phrError is E_FAIL only
// when the sink was advised before. A missing shell or a failed Advise returns FALSE with
// *phrError at S_OK. phrError must not be null.
BOOL CVideoStorePanel::ConnectSetupShellEvent(HRESULT* phrError) {
  *phrError = S_OK;
  if (!m_spSetupShell) {
    FileCoCreateInstance(kPaviseModuleName, CLSID_MivoSetupShell, nullptr, CLSCTX_ALL, __uuidof(ISetupShell),
                         reinterpret_cast<void**>(&m_spSetupShell));
  }
  if (!m_spSetupShell) return FALSE;
  // A sink that is still advised is an error, not advised twice.
  if (CSetupShellEvent::IsAdvised()) {
    *phrError = E_FAIL;
    return FALSE;
  }
  const HRESULT hr = CSetupShellEvent::Advise(m_spSetupShell, kSetupShellSinkName);
  if (FAILED(hr)) CheckAdvise(kSetupShellSinkName);
  return SUCCEEDED(hr) ? TRUE : FALSE;
}

// Runs from the model and again from the destructor, so steps added here must cope with members
// already released. The order goes from outside to inside: first the host, command, timer and
// message connections, then controls and pages, then the frames. The observers and the set-up
// shell sink follow near the end.
void CVideoStorePanel::Destroy() {
  _WithdrawCallback();
  _UnadviseCommandSink();
  // Erasing drops pending timeouts and UnbindAll detaches the handler, so a tick already on its
  // way finds no panel method to call.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  if (m_spTopFrameSupporter) {
    m_spTopFrameSupporter->RemoveMessageListener(m_topFrameMsgListener.Get());
    m_spTopFrameSupporter.Release();
  }
  m_topFrameMsgListener->UnbindAll();
  // Late answers of the tab-list request reach nobody.
  if (m_spKboCallbackProxy) {
    m_spKboCallbackProxy->SetOwner(nullptr);
    m_spKboCallbackProxy.Release();
  }
  m_spKboCHPageListModel.Release();
  m_bIsListLoading = FALSE;

  m_eventHelperLoadState.RemoveAllListeners();
  m_msgHelper.RemoveAllListeners();
  m_btnReloadChannelList.Detach();
  m_frmLoadState.Detach();
  m_frmLoadStateError.Detach();
  m_frmLoadingState.Detach();
  m_frmVideoPanel.Detach();

  m_spListPanel.Release();
  // The list tears itself down in its destructor.
  m_spTabListCtrl.reset();
  m_spDataService.Release();
  m_spLiveListFrame.reset();
  _DestroyOverlayPages();

  // The detector repaints every millisecond while it lives: it goes before
  // the pages and the frame it paints.
  m_pDetectFrameRateHelper.reset();
  _ResetAllChannelPages();
  // Second pass: a timer armed or a handler bound since the first one, for instance while the
  // pages were being reset, is dropped as well.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  _DelayRemoveNeedOffLinePage();

  m_spParentFrame.Release();
  m_bubbleTip.Destroy();
  CJtPwFrame::Destroy();
  m_eventHelper.RemoveAllListeners();
  m_spTopFrame.Release();
  m_spRootPanel.Release();
  m_spZrPanel.Release();

  _UnregisterObservers();
  _UnadviseSetupShellSink();
  CMovieTemplateManager::DestroyInstance();
}

// A callback published earlier is withdrawn first, so the panel has one registration at a time.
// The dialog property carries the registry handle and not the pointer itself, so a reader has to
// go through the registry. A null callback leaves nothing published.
void CVideoStorePanel::_PublishCallback(IVideoStoreHostCallBack* pCallback) {
  _WithdrawCallback();
  m_pVideoStoreCallback = pCallback;
  if (!pCallback) return;
  m_hVideoStoreCallback = lx_videostore::RegisterHostCallback(pCallback);
  SetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp, m_hVideoStoreCallback);
}

// The property is removed before the handle is unregistered; in the other order the dialog would
// name a dead handle for a moment. Without a handle only the pointer is cleared.
void CVideoStorePanel::_WithdrawCallback() {
  if (m_hVideoStoreCallback) {
    HWND hDlg = business::GetMivoDlgHwnd();
    // Only our own value is taken off the dialog.
    if (GetPropW(hDlg, kVideoStoreCallbackProp) == m_hVideoStoreCallback) RemovePropW(hDlg, kVideoStoreCallbackProp);
    lx_videostore::UnregisterHostCallback(m_hVideoStoreCallback);
    m_hVideoStoreCallback = nullptr;
  }
  m_pVideoStoreCallback = nullptr;
}

void CVideoStorePanel::_UnadviseCommandSink() {
  if (!m_spCommand) return;
  // Reported whether or not the advice had succeeded.
  if (CMivoCommandEvent::IsAdvised())
    CMivoCommandEvent::Unadvise(m_spCommand.p, kCommandSinkName);
  else
    CheckUnadvise(kCommandSinkName);
  m_spCommand->CloseEvents();
  m_spCommand.Release();
}

void CVideoStorePanel::_UnadviseSetupShellSink() {
  if (!m_spSetupShell) return;
  if (CSetupShellEvent::IsAdvised())
    CSetupShellEvent::Unadvise(m_spSetupShell, kSetupShellSinkName);
  else
    CheckUnadvise(kSetupShellSinkName);
  m_spSetupShell.Release();
}

// If no service pointer is held, one is fetched just to send the removal. Create registered the
// raw this pointer, without a proxy in between, so the removal must happen before the object is
// freed.
void CVideoStorePanel::_UnregisterObservers() {
  if (!m_spObserverMgr) {
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverMgr));
  }
  if (m_spObserverMgr) m_spObserverMgr->RemoveObserver(L"*", static_cast<IObserver*>(this));
  m_spObserverMgr.Release();
}

// With bEraseFirst an earlier timeout of the same id is dropped, so a burst of calls leaves one
// pending, counted from the last call.
void CVideoStorePanel::_ArmTimer(UINT nTimerId, UINT nMilliseconds, bool bEraseFirst) {
  if (bEraseFirst) RkTimer::EraseTimerCallback(m_timerCallback.Get(), nTimerId);
  RkTimer::SetTimeout(nMilliseconds, m_timerCallback.Get(), nTimerId);
}

void CVideoStorePanel::_RestartRoutinePerformanceTimer() {
  _ArmTimer(kTimerRoutinePerformance, business::GetDelayCheckRoutinePerformanceTime(), true);
}

// Hands back the root with a counted reference, or null when there is no parent or the layout
// fails. A partly built root is destroyed before that, so the parent keeps no remains.
CComPtr<IPwElement> CVideoStorePanel::_CreateLoadStateLayout(IPwElement* pParent) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListState>();
  if (!pParent || !spLayout->Create(pParent)) {
    if (spLayout->GetRoot()) spLayout->GetRoot()->Destroy();
    return nullptr;
  }
  return CComPtr<IPwElement>(spLayout->GetRoot());
}

CComPtr<IPwElement> CVideoStorePanel::_CreateLoadFailedLayout(IPwElement* pParent) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListState_failed_state>();
  if (!pParent || !spLayout->Create(pParent)) {
    if (spLayout->GetRoot()) spLayout->GetRoot()->Destroy();
    return nullptr;
  }
  return CComPtr<IPwElement>(spLayout->GetRoot());
}

// --- what the model forwards -------------------------------------------------

void CVideoStorePanel::OpenChannelList(BSTR* pbstrName, BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstr4,
                                       BSTR* pbstr5, BSTR* pbstr6) {
  auto text = [](BSTR* p) { return p && *p ? CComBSTR(*p) : CComBSTR(L""); };
  CComBSTR bstrName = text(pbstrName), bstrFilterName = text(pbstrFilterName),
           bstrFilterValue = text(pbstrFilterValue);
  KiroLogOutToFileW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CVideoStorePanel::OpenChannelList",
                    L"[%s]strname=%s,bstrFilterName=%s,bstrFilterValue=%s", L"CVideoStorePanel::OpenChannelList",
                    bstrName.m_str ? bstrName.m_str : L"", bstrFilterName.m_str ? bstrFilterName.m_str : L"",
                    bstrFilterValue.m_str ? bstrFilterValue.m_str : L"");
  // Filters are applied only if SelectTabByName answers 1; with an empty name or another answer,
  // the call goes straight to restarting the timer.
  if (bstrName.Length() > 0 && SelectTabByName(bstrName, CComBSTR(L""), CComBSTR(L""), 0) == 1) {
    // Without a filter name the pair becomes all and -1, and a value passed alone is overwritten.
    if (bstrFilterName.Length() == 0) {
      bstrFilterName = L"all";
      bstrFilterValue = L"-1";
    }
    BSTR bstr4 = pbstr4 ? *pbstr4 : nullptr;
    BSTR bstr6 = pbstr6 ? *pbstr6 : nullptr;
    if (m_pCurShowPage) {
      m_pCurShowPage->UpdateFirstColumnData();
      // The index wins over the text: with 2 as the sixth argument and comedy as the fourth,
      // SetHotFilterIndex is called and SetHotFilterText is not.
      if (SysStringLen(bstr6) > 0)
        m_pCurShowPage->SetHotFilterIndex(SysAllocString(bstr6));
      else if (SysStringLen(bstr4) > 0)
        m_pCurShowPage->SetHotFilterText(SysAllocString(bstr4));
    }
    if (m_pCurShowPage) {
      // With the fourth and sixth arguments both empty this is a plain filter; either one makes it
      // a hot-filter click. A missing fifth argument gives nValue 0. bstrNull stands in for absent
      // pointers, so the page gets a valid BSTR* in each place.
      BSTR bstrNull = nullptr;
      BSTR* pp4 = pbstr4 ? pbstr4 : &bstrNull;
      int nValue = pbstr5 && *pbstr5 ? lx::LeadingInt(*pbstr5) : 0;
      if (SysStringLen(bstr6) == 0 && SysStringLen(bstr4) == 0)
        m_pCurShowPage->ShowFilterResultList(&bstrFilterName.m_str, &bstrFilterValue.m_str, pp4, nValue);
      else
        m_pCurShowPage->OnHotFilterButtonClick(&bstrFilterName.m_str, &bstrFilterValue.m_str, pp4, nValue,
                                               pbstr6 ? pbstr6 : &bstrNull);
    }
  }
  _RestartRoutinePerformanceTimer();
}

BOOL CVideoStorePanel::IsCurChannelListPageVisible() {
  return m_pCurShowPage && m_pCurShowPage->IsChannelListPageVisible() ? TRUE : FALSE;
}

// The sub tab wins if there is one: tab tv with sub tab movie gives movie, and tab tv alone gives
// tv.
void CVideoStorePanel::GetCurChannelID(CString& strID) const {
  strID = m_strCurSubTab.IsEmpty() ? m_strCurTab : m_strCurSubTab;
}

// Joins both levels: tv with sub tab movie gives tv_movie, and without a sub tab the key is just
// tv.
void CVideoStorePanel::GetCurTabKey(CString& strKey) const {
  strKey = m_strCurTab;
  if (!m_strCurSubTab.IsEmpty()) {
    strKey += L"_";
    strKey += m_strCurSubTab;
  }
}

// Differs from GetCurChannelID in that the answer is empty while no page is shown, even if a tab
// is stored.
void CVideoStorePanel::GetCurTab(CString& strTab) const {
  if (!m_pCurShowPage) {
    strTab.Empty();
    return;
  }
  GetCurChannelID(strTab);
}

// Looks the id up under the channel list root. The result is null without a data service, for an
// empty id or when the root query fails, so callers have to test it.
CComPtr<IRkData> CVideoStorePanel::_GetChannelRecord(const CString& strChannelID) const {
  CComPtr<IRkData> spRoot;
  if (!m_spDataService || strChannelID.IsEmpty() || FAILED(m_spDataService->GetChannelListRoot(&spRoot))) return nullptr;
  return rk_record::Child(spRoot, strChannelID);
}

long CVideoStorePanel::GetCurPageReservedValue() { return m_pCurShowPage ? m_pCurShowPage->ReservedQuery() : 0; }

// --- exposure interface ------------------------------------------------------

void CVideoStorePanel::SetExhibitionVisible(BOOL bShow) {
  if (m_spRootPanel) m_spRootPanel->SetHidden(bShow ? FALSE : TRUE);
  if (bShow) {
    _ShowCurrentContent();
    // The performance timer belongs to the visible state: showing starts it from the full delay,
    // hiding erases it.
    _RestartRoutinePerformanceTimer();
  } else {
    if (m_pTagPageContainer) m_pTagPageContainer->Show(SW_HIDE);
    if (m_pNewFeedsTagPageContainer) m_pNewFeedsTagPageContainer->Show(SW_HIDE);
    _HideCurrentContent();
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), kTimerRoutinePerformance);
  }
}

// Type 4 is the browser page, which handles going back itself; for other types it means leaving
// the channel list page.
void CVideoStorePanel::GoBack() {
  if (!m_pCurShowPage) return;
  if (m_pCurShowPage->m_nChannelPageType == 4)
    m_pCurShowPage->Back();
  else
    m_pCurShowPage->OnHideChannelListPage();
}

// Mirrors the branches of GoBack, so a TRUE answer belongs to the action that GoBack would take;
// the two have to be changed together.
BOOL CVideoStorePanel::CanGoBack() {
  if (!m_pCurShowPage) return FALSE;
  if (m_pCurShowPage->m_nChannelPageType == 4) return m_pCurShowPage->Canback() ? TRUE : FALSE;
  return m_pCurShowPage->IsChannelListPageVisible();
}

// Pages of type 4 report through their browser object, other pages through ReportPendingExposure.
// With no page or on a Zr tab the call does nothing.
void CVideoStorePanel::ReportExposure() {
  if (!m_pCurShowPage || _IsZrChannelPage(m_strCurTab)) return;
  if (IExhibitionObject* pBrowser = _ShownPageBrowser()) return pBrowser->ReportExposure();
  // Behind the account page nothing is reported.
  if (IsAccountPageShown()) return;
  m_pCurShowPage->ReportPendingExposure(TRUE);
}

// The order of the tests decides: a shown account page counts as exposed even if there is no
// current page or the tab is a Zr one, and type 6 is turned down before the page is asked.
BOOL CVideoStorePanel::IsExposed() {
  if (IsAccountPageShown()) return TRUE;
  if (!m_pCurShowPage || _IsZrChannelPage(m_strCurTab)) return FALSE;
  if (IExhibitionObject* pBrowser = _ShownPageBrowser()) return pBrowser->IsExposed();
  if (m_pCurShowPage->m_nChannelPageType == 6) return FALSE;
  return m_pCurShowPage->IsPageExposed() ? TRUE : FALSE;
}

// The result points into the page held by m_pCurShowPage and must not be kept past a page change.
// Null covers no page, another type and a type 4 page of a different class.
IExhibitionObject* CVideoStorePanel::_ShownPageBrowser() {
  if (!m_pCurShowPage || m_pCurShowPage->m_nChannelPageType != 4) return nullptr;
  auto* pPage = dynamic_cast<CChannelBrowserPage*>(m_pCurShowPage.get());
  return pPage ? &pPage->GetBrowserWrapper() : nullptr;
}

// Without a current page element the margin is dropped and m_rcPageMargin keeps its old value.
void CVideoStorePanel::SetMargin(RECT rcMargin) {
  if (!m_spCurPageElement) return;
  m_rcPageMargin = rcMargin;
  m_spCurPageElement->SetMargin(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
}

// --- events ------------------------------------------------------------------

void CVideoStorePanel::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  m_vbNetConnected = vbConnected;
  for (auto& entry : m_mapChannelPage) {
    if (entry.second && entry.second->spPage) entry.second->spPage->OnNetConnectionChanged(vbConnected);
  }
  if (vbConnected == VARIANT_TRUE && !business::UseNewChannelList()) {
    int nCount = 0;
    if (m_spDataService) {
      CComPtr<IRkData> spRoot;
      if (SUCCEEDED(m_spDataService->GetChannelListRoot(&spRoot)) && spRoot) nCount = spRoot->GetChildCount();
    }
    // Fewer than two children count as a list still to be loaded: 0 or 1 arms the reload, 2 does
    // not, and a missing service does. The one-millisecond timer moves the reload out of this
    // event, and erasing first merges quickly repeated events into one.
    if (!m_spDataService || nCount < 2) _ArmTimer(kTimerReloadTabList, 1, true);
  }
  if (m_spTabListCtrl) m_spTabListCtrl->Reload();
}

// Shares the timer id with the reconnect path, so a click during a pending reload restarts that
// timeout and does not add another.
void CVideoStorePanel::OnReloadChannelListClick(IRkData* pData) { _ArmTimer(kTimerReloadTabList, 1, true); }

