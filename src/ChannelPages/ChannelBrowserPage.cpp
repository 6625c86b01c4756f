#include "ChannelPages/ChannelBrowserPage.h"
#include "Records/RkRecord.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/PageAgeClock.h"
#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Browser/NetRepairButton.h"
#include "Reports/SharedReportInstance.h"
#include "Reports/ReportUserAction.h"
#include "ledger/Business.h"
#include "ledger/WebBrowserServices.h"
#include "lumenkit/PageStateService.h"
#include "mivobase/MivoBase.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PwMivo/NetRepairAdvisor.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/UrlParams.h"
#include "vantor/ObserverService.h"
#include "ChannelPages/ChannelListBrowserControlsMaker.h"
#include "ChannelPages/PageLoadStat.h"
#include "ChannelPages/UIBrowserListCtrlFrame.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "win/Time.h"
#include "win/WindowClasses.h"
#include "com/Number.h"

#define BROWSER_PAGE_LOG(func, ...)                                                                               \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ChannelBrowserPage", __LINE__, func, \
                    __VA_ARGS__)

namespace {

constexpr UINT kTimerForcedUpdate = 6;
constexpr UINT kTimerBriefHover = 31;
constexpr UINT kTimerCache = 41;
// A webkit error waits this long for the completion that follows it.
constexpr UINT kTimerErrorCompletion = 42;
constexpr UINT kErrorCompletionWaitMs = 500;
constexpr UINT kMsgSizeChanged = 1101;
constexpr LONG kEventClick = 4099;
constexpr UINT kBriefHoverMs = 500;
constexpr LONG kBriefDefaultWidth = 329;
constexpr LONG kBriefDefaultHeight = 598;

SharedReportInstance* s_pReportInstance = nullptr;

void FmtLog(const wchar_t* pszFunc, const std::wstring& text, int nLevel = 1) {
  const std::wstring line = fmt::format(L"[{}]{}", pszFunc, text);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/ChannelBrowserPage", __LINE__,
                       pszFunc, line.c_str());
}

// The script's result may still hold a value of its own: it is freed first.
void AnswerDone(VARIANT* pResult) {
  if (!pResult) return;
  ::VariantClear(pResult);
  webkit_script::AnswerBool(pResult, true);
}

bool IsHiddenOrInvisible(IPwElement* p) {
  if (!p) return true;
  BOOL bHidden = FALSE, bVisible = FALSE;
  p->GetHidden(&bHidden);
  p->GetVisible(&bVisible);
  return bHidden || !bVisible;
}

}  // namespace

CChannelBrowserPage::CChannelBrowserPage()
    : m_browserWrapper(business::IsChannelBrowserUseWebView2() != FALSE),
      m_bstrUrl(L""),
      m_spParentMessageListener(this),
      m_eventListenerHelper(this),
      m_channelListControls(this, MakeChannelListBrowserParts()),
      m_spTimer(this),
      m_filterDataHelper(nullptr) {
  m_spParentMessageListener->BindOnMessage(&CChannelBrowserPage::OnParentMessage);
  m_spTimer->BindOnTimer(&CChannelBrowserPage::OnTimer);
}

CChannelBrowserPage::~CChannelBrowserPage() {
  Destroy();
  *m_spAlive = false;
}

void CChannelBrowserPage::Create(IPwFrame* pParent, BSTR bstrUrl) {
  static const wchar_t* kFn = L"CChannelBrowserPage::Create";
  FileCoCreateInstance(kDromelModuleName, CLSID_PageAgeClock, nullptr, CLSCTX_ALL, __uuidof(IPageAgeClock),
                       reinterpret_cast<void**>(&m_spPageCacheClock.p));
  if (m_spPageCacheClock) m_spPageCacheClock->Register(&m_nPageCacheClockId);

  CString strStag;
  strStag.Format(L"channel.topic.%s.new", m_strChannelPageID.GetString());
  m_browserWrapper.SetStag(strStag);
  m_browserWrapper.SetBlendNone(false);

  m_spUIBrowserListCtrlFrame = lx_meta::pw::MakeUIElement<ui::UIBrowserListCtrlFrame>();
  if (!m_spUIBrowserListCtrlFrame) {
    FmtLog(kFn, L"m_spUIBrowserListCtrlFrame is nullptr", 3);
    return;
  }
  if (m_spUIBrowserListCtrlFrame->Create(pParent) != 1 || !m_spUIBrowserListCtrlFrame->GetRoot()) {
    FmtLog(kFn, L"m_spUIBrowserListCtrlFrame is nullptr", 3);
    m_spUIBrowserListCtrlFrame.reset();
    return;
  }
  CComQIPtr<IPwFrame> spRoot(static_cast<IUnknown*>(m_spUIBrowserListCtrlFrame->GetRoot()));
  m_browserWrapper.AttachFrame(CComPtr<IPwFrame>(spRoot.p));

  if (IElementReporter* pReporter = GetSharedElementReporter(s_pReportInstance)) {
    if (IPwFrame* pFrame = m_browserWrapper.GetFrame()) {
      IUnknown* pUnk = static_cast<IUnknown*>(static_cast<IPwElement*>(pFrame));
      const CComBSTR bstrId(m_strChannelPageID.GetString());
      pReporter->SetPage(pUnk, CComBSTR(L"page_home_channel"));
      pReporter->SetPageParam(pUnk, CComBSTR(L"ztid"), bstrId);
      pReporter->SetElementIdentity(pUnk, bstrId);
      pReporter->SetPageParam(pUnk, CComBSTR(L"is_h5_page"), CComBSTR(L"1"));
    }
  }

  if (m_browserWrapper.IsWebView2()) m_browserWrapper.SetWebview2EmbedType(30007);
  else m_browserWrapper.SetWebkitEmbedType(11);
  m_browserWrapper.SetWebview2VisualTimer(TRUE);
  m_browserWrapper.CreateWebkit();
  m_browserWrapper.SetCallback(this);
  m_browserWrapper.ShowWindow(SW_SHOW);
  LPCWSTR names[] = {L"OpenBrief", L"IsBriefVisible", L"CloseBrief", L"ShowFilterResultList"};
  m_browserWrapper.RegisterJsMethods(names, 4);
  if (m_browserWrapper.IsWebView2()) m_browserWrapper.SetWebview2PageStyle(3);
  else m_browserWrapper.SetWebkitPageStyle(3);
  m_browserWrapper.SetTimeOutDetection(TRUE);

  m_bstrUrl = BuildUrl(CString(bstrUrl ? bstrUrl : L"")).GetString();
  m_browserWrapper.OpenUrl(m_bstrUrl);

  if (pParent) {
    pParent->QueryInterface(__uuidof(IPwMessageSupporter), reinterpret_cast<void**>(&m_spParentSupporter.p));
    if (m_spParentSupporter) m_spParentSupporter->AddMessageListener(m_spParentMessageListener.Get());
  }
  m_spMovieTemplateManager = CMovieTemplateManager::GetInstance();
  m_filterDataHelper.RequestFilterData(CComBSTR(m_strChannelPageID.GetString()), CComBSTR(L""), 2);
}

void CChannelBrowserPage::Destroy() {
  if (m_nPageCacheClockId != 0 && m_spPageCacheClock) {
    m_spPageCacheClock->Remove(m_nPageCacheClockId);
    m_spPageCacheClock.Release();
  }
  m_pLoadStateMgr.reset();
  m_eventListenerHelper.RemoveAllListeners();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), 0);
  m_spTimer->UnbindAll();
  if (m_browserWrapper.HasFrame()) m_browserWrapper.Destroy();
  m_channelListControls.Destroy();
  m_brief.Destroy();
  // The listener stays with the parent frame but reaches this page no more.
  m_spParentMessageListener->UnbindAll();
}

// --- IChannelPageCtrl -------------------------------------------------------------

int CChannelBrowserPage::Canback() {
  static const wchar_t* kFn = L"CChannelBrowserPage::Canback";
  if (IsChannelListPageVisible()) {
    BROWSER_PAGE_LOG(kFn, L"[%s]ChannelListPageVisible", kFn);
    return 1;
  }
  const int nRet = m_browserWrapper.CanGoBack() ? 1 : 0;
  BROWSER_PAGE_LOG(kFn, L"[%s]Enter ret=%d", kFn, nRet);
  return nRet;
}

void CChannelBrowserPage::Back() {
  static const wchar_t* kFn = L"CChannelBrowserPage::Back";
  BROWSER_PAGE_LOG(kFn, L"[%s]Enter", kFn);
  if (IsChannelListPageVisible()) {
    BROWSER_PAGE_LOG(kFn, L"[%s]ChannelListPageVisible OnHideChannelListPage", kFn);
    OnHideChannelListPage();
  } else {
    m_browserWrapper.GoBack();
  }
}

void CChannelBrowserPage::RefreshBrowser() { m_browserWrapper.RefreshPage(); }

void CChannelBrowserPage::UpdatePage(BOOL bReload) {
  static const wchar_t* kFn = L"CChannelBrowserPage::UpdatePage";
  if (!IsBrowserCreated()) return;
  BROWSER_PAGE_LOG(kFn, L"[%s] enter", kFn);
  if (bReload && m_bstrUrl.Length() > 0) m_browserWrapper.OpenUrl(m_bstrUrl);
  else m_browserWrapper.RefreshPage();
}

void CChannelBrowserPage::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  m_nNetConnectionState = bConnected;
  if (bConnected && _IsCurrentTab()) m_browserWrapper.RefreshPage();
}

void CChannelBrowserPage::OnShowChannelPage() {
  _FirstShowMilestone();
  const int nForced = GetConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", 21600000, 1);
  if (m_spTimer.Get() && nForced > 60000) {
    RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerForcedUpdate);
    RkTimer::SetInterval(static_cast<UINT>(nForced), m_spTimer.Get(), kTimerForcedUpdate);
  }
  m_channelListControls.ResetMovieTemplate(1, 0);
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerCache);
  m_browserWrapper.SetPageHidden(FALSE);
}

void CChannelBrowserPage::OnHideChannelPage(BOOL) {
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerForcedUpdate);
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerCache);
  ArmCacheTimer();
  m_channelListControls.RecycleMovieTemplate();
  m_browserWrapper.SetPageHidden(TRUE);
}

void CChannelBrowserPage::OnHideChannelListPage() {
  m_browserWrapper.SetWebElementHidden(FALSE);
  m_channelListControls.Show(SW_HIDE);
  m_channelListControls.RecycleMovieTemplate();
  _NotifyObserver(L"OnVideoStoreTabSwitch", m_strChannelPageID.GetString());
}

BOOL CChannelBrowserPage::IsChannelListPageVisible() {
  return m_channelListControls.IsShown() ? TRUE : FALSE;
}

int CChannelBrowserPage::_SwitchRefreshValue() const {
  const CString strParam = ChannelAttribute(m_strChannelPageID, L"strParam");
  if (strParam.IsEmpty()) return 0;
  CString strValue;
  if (!base::GetKeyValue(strParam.GetString(), L"switchrefresh=", strValue, L';')) return 0;
  return lx::LeadingInt(strValue.str());
}

void CChannelBrowserPage::SwitchTryRefreshList() {
  static const wchar_t* kFn = L"CChannelBrowserPage::SwitchTryRefreshList";
  BROWSER_PAGE_LOG(kFn, L"[%s] enter", kFn);
  if (IsChannelListPageVisible()) {
    BROWSER_PAGE_LOG(kFn, L"[%s] 正在显示搜索页,判断是否需要刷新", kFn);
    m_channelListControls.SwitchTryRefreshList();
    return;
  }
  const int nShow = GetConfigInt(L"TimingUpdateList", L"ShowUpdateIntervalMS", 900000, 1);
  const DWORD dwElapsed = ::GetTickCount() - m_dwNavigateStartTick;
  if ((nShow > 60000 && dwElapsed > static_cast<DWORD>(nShow)) || _SwitchRefreshValue() != 0) UpdatePage(TRUE);
}

void CChannelBrowserPage::RefreshChannelPage(BOOL bShowLoading) {
  static const wchar_t* kFn = L"CChannelBrowserPage::RefreshChannelPage";
  BROWSER_PAGE_LOG(kFn, L"[%s]Enter", kFn);
  if (IsChannelListPageVisible()) {
    m_channelListControls.Refresh();
    return;
  }
  if (!IsBrowserCreated()) return;
  BROWSER_PAGE_LOG(kFn, L"[%s]刷新页面", kFn);
  m_browserWrapper.RefreshPage();
  if (bShowLoading)
    if (CChannelPageLoadStateMgr* pMgr = _EnsureLoadStateMgr()) pMgr->ShowLoading();
}

void CChannelBrowserPage::ShowFilterResultList(BSTR* pbstrFilterName, BSTR* pbstrFilterId, BSTR*, int) {
  const CString strName(pbstrFilterName && *pbstrFilterName ? *pbstrFilterName : L"");
  const CString strId(pbstrFilterId && *pbstrFilterId ? *pbstrFilterId : L"");
  _ShowFilterResultList(strName, strId);
}

void CChannelBrowserPage::CloseVideoBrief() {
  if (IsChannelListPageVisible()) m_channelListControls.CloseVideoBriefWnd(1, 0);
  else m_browserWrapper.CloseVideoBrief();
}

void CChannelBrowserPage::ArmCacheTimer() {
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerCache);
  if (_IsCurrentTab()) return;
  const int nSeconds = GetConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 5, 1);
  RkTimer::SetTimeout(static_cast<UINT>(std::min<long long>(std::max(nSeconds, 5) * 1000LL, 0x7FFFFFFF)),
                      m_spTimer.Get(), kTimerCache);
}

bool CChannelBrowserPage::_IsCurrentTab() const { return Kiro_GetVideoStoreTab() == m_strChannelPageID; }

// --- timers and messages -------------------------------------------------------------

HRESULT CChannelBrowserPage::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case kTimerForcedUpdate:
      if (m_nNetConnectionState == VARIANT_TRUE) UpdatePage(TRUE);
      break;
    case kTimerBriefHover:
      _BriefHoverCheck();
      break;
    case kTimerErrorCompletion:
      if (m_nLoadState == 3) _OnMainNavigationEnd();
      break;
    case kTimerCache:
      if (m_spPageCacheClock && m_nPageCacheClockId > 0 && !_IsCurrentTab() && m_pVideoStorePanel)
        _PostDestroyRequest();
      break;
    default:
      break;
  }
  return S_OK;
}

void CChannelBrowserPage::_PostDestroyRequest() {
  // The panel destroys this page: not inside the page's own timer handler.
  std::weak_ptr<bool> wpAlive = m_spAlive;
  IVideoStoreCallBack* pPanel = m_pVideoStorePanel;
  const CString strId = m_strChannelPageID;
  lx::plat::UiLoop::Instance().Post([wpAlive, pPanel, strId] {
    auto sp = wpAlive.lock();
    if (sp && *sp && pPanel) pPanel->OnDestroyChannelPage(strId);
  });
}

HRESULT CChannelBrowserPage::OnParentMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pMsg && pMsg->uMsg == kMsgSizeChanged && m_brief.IsCreated() && m_brief.IsVisible()) _CloseBrief();
  return 0;
}

// --- the filter list's questions ------------------------------------------------------

RECT CChannelBrowserPage::GetScrollPanelRect() {
  RECT rc{};
  m_browserWrapper.GetFrameRect(&rc);
  return rc;
}

RECT CChannelBrowserPage::GetScrollViewRect() { return GetScrollPanelRect(); }

BOOL CChannelBrowserPage::IsElementInVisibleArea(IPwElement* pElement) {
  if (IsHiddenOrInvisible(pElement)) return FALSE;
  if (m_browserWrapper.IsHidden() || !m_browserWrapper.IsShown()) return FALSE;
  RECT rcElement{}, rcFrame{};
  // Both relative to the host window: the element's parent is not the frame.
  pElement->GetWindowRect(&rcElement);
  m_browserWrapper.GetFrameRect(&rcFrame);
  return rcElement.bottom > rcFrame.top && rcElement.top < rcFrame.bottom ? TRUE : FALSE;
}

std::weak_ptr<CMovieTemplateManager> CChannelBrowserPage::GetMovieTemplateManager() { return m_spMovieTemplateManager; }

// --- the address ------------------------------------------------------------------

CString CChannelBrowserPage::BuildUrl(const CString& strUrl) const {
  const CString strParams = Kiro_GetUrlParams(m_strChannelPageID.GetString());
  if (strParams.IsEmpty()) return strUrl;
  const CString strDecoded = base::UrlDecode(strParams.GetString());
  if (std::wcsstr(strUrl.GetString(), strDecoded.GetString())) return strUrl;
  CString strOut = strUrl;
  strOut += std::wcschr(strUrl.GetString(), L'?') ? L"&" : L"?";
  strOut += strDecoded;
  return strOut;
}

// --- navigation and load states ---------------------------------------------------------

CChannelPageLoadStateMgr* CChannelBrowserPage::_EnsureLoadStateMgr() {
  if (!m_pLoadStateMgr) {
    m_pLoadStateMgr = std::make_unique<CChannelPageLoadStateMgr>();
    if (m_spUIBrowserListCtrlFrame && m_spUIBrowserListCtrlFrame->GetRoot())
      m_pLoadStateMgr->Init(m_spUIBrowserListCtrlFrame->GetRoot(), m_strChannelPageID, this, 1);
  }
  return m_pLoadStateMgr.get();
}

void CChannelBrowserPage::OnBeforeNavigate(bool, IRkData* pData) {
  if (!pData || !rk_record::Flag(pData, L"bMain")) return;
  m_dwNavigateStartTick = ::GetTickCount();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerErrorCompletion);
  // A page loaded in the background counts as shown from its next
  // navigation on: the show steps run with its first-show milestone.
  OnShowChannelPage();
  m_nLoadState = 1;
  if (CChannelPageLoadStateMgr* pMgr = _EnsureLoadStateMgr()) pMgr->ShowLoading();
}

void CChannelBrowserPage::OnDocumentComplete(bool, IRkData* pData) {
  if (!pData) return;
  if (rk_record::Flag(pData, L"bMain")) {
    CChannelPageLoadStateMgr* pMgr = _EnsureLoadStateMgr();
    if (m_nLoadState == 3) {
      if (pMgr) pMgr->ShowState(2);
    } else {
      m_nLoadState = 2;
      if (pMgr) pMgr->ShowState(3);
    }
  }
  if (m_bFirstDocCompleteHandled) return;
  m_bFirstDocCompleteHandled = 1;
  _DecideLoadedInBackground();
  if (!m_bLoadedInBackground) StatChannelPageFirstShow(::SysAllocString(m_strChannelPageID.GetString()), 1, 0);
}

void CChannelBrowserPage::_DecideLoadedInBackground() {
  // Decided at the first document; a navigation result before it finds the
  // page not loaded in the background.
  const CString strTab = Kiro_GetVideoStoreTab();
  m_bLoadedInBackground =
      !strTab.IsEmpty() && strTab.CompareNoCase(m_strChannelPageID.GetString()) != 0 ? 1 : 0;
}

void CChannelBrowserPage::OnNavigateComplete(bool, IRkData* pData) {
  if (!pData) return;
  if (rk_record::Flag(pData, L"bMain")) {
    _NotifyObserver(L"OnPreLoadChannelPage", L"");
    _OnMainNavigationEnd();
  }
  _OnFirstNavResult(1);
}

void CChannelBrowserPage::_OnMainNavigationEnd() {
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerErrorCompletion);
  CChannelPageLoadStateMgr* pMgr = _EnsureLoadStateMgr();
  if (m_nLoadState == 3) {
    if (pMgr) pMgr->ShowState(2);
    UpdateNetRepairButton(false);
  } else {
    m_nLoadState = 2;
    if (pMgr) pMgr->ShowState(3);
    UpdateNetRepairButton(true);
  }
  if (!_IsCurrentTab()) OnHideChannelPage(0);
}

void CChannelBrowserPage::OnNavigateError(bool bWebView2, IRkData* pData, BOOL*) {
  if (!pData) return;
  if (rk_record::Flag(pData, L"bMain")) {
    _NotifyObserver(L"OnPreLoadChannelPage", L"");
    m_nLoadState = 3;
    if (bWebView2) {
      if (CChannelPageLoadStateMgr* pMgr = _EnsureLoadStateMgr()) pMgr->ShowState(2);
    } else {
      // The webkit browser shows the failure with the completion that
      // follows; the engine may send none, so the navigation ends by itself
      // when none has come in time.
      RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerErrorCompletion);
      RkTimer::SetTimeout(kErrorCompletionWaitMs, m_spTimer.Get(), kTimerErrorCompletion);
    }
  }
  _OnFirstNavResult(0);
}

void CChannelBrowserPage::_OnFirstNavResult(int nOk) {
  if (m_bFirstNavResultHandled) return;
  m_bFirstNavResultHandled = 1;
  if (m_bLoadedInBackground) return;
  StatChannelPageOnlineFirstScreen(::SysAllocString(m_strChannelPageID.GetString()), nOk);
  StatChannelPageSecondPage(::SysAllocString(m_strChannelPageID.GetString()), nOk);
}

void CChannelBrowserPage::_FirstShowMilestone() {
  if (!m_bLoadedInBackground || !IsBrowserCreated() || m_bFirstShowSent) return;
  m_bFirstShowSent = true;
  StatChannelPageFirstShow(::SysAllocString(m_strChannelPageID.GetString()), 1, 1);
  StatChannelPageOnlineFirstScreen(::SysAllocString(m_strChannelPageID.GetString()), 1);
  StatChannelPageSecondPage(::SysAllocString(m_strChannelPageID.GetString()), 1);
}

void CChannelBrowserPage::UpdateNetRepairButton(bool bLoaded) {
  CComPtr<IKboPageStateService> spState(lx_mivo::GetNetRepairAdvisor());
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  if (bLoaded) {
    if (m_spNetRepairButton) m_spNetRepairButton->SetHidden(TRUE);
    if (spState) spState->ReportChannelPageLoad(bstrId, 1);
    return;
  }
  BOOL bOffered = FALSE;
  if (spState) {
    spState->ReportChannelPageLoad(bstrId, 0);
    spState->IsNetRepairNeeded(&bOffered);
  }
  if (!bOffered) {
    if (m_spNetRepairButton) m_spNetRepairButton->SetHidden(TRUE);
    return;
  }
  if (!m_spNetRepairButton) {
    IPwFrame* pFrame = m_browserWrapper.GetFrame();
    if (!pFrame) return;
    CComPtr<IPwElement> spContainer;
    pFrame->FindChild(L"ErrorButtonContainer", &spContainer);
    CComQIPtr<IPwStackPanel> spStack(static_cast<IUnknown*>(spContainer.p));
    // No error page (yet): the next failure tries again.
    if (!spStack) return;
    CComPtr<IPwButton> spButton = MakeNetRepairButton(spStack, L"ButtonNetRepair");
    if (!spButton) return;
    m_eventListenerHelper.AddEventListener(spButton, kEventClick, &CChannelBrowserPage::OnNetRepairButtonClick);
    m_spNetRepairButton = spButton;
  }
  m_spNetRepairButton->SetHidden(FALSE);
}

void CChannelBrowserPage::OnNetRepairButtonClick(IRkData*) { lx_mivo::OpenNetRepairFeedback(); }

void CChannelBrowserPage::_NotifyObserver(LPCWSTR szTopic, LPCWSTR szParam) {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService.p));
  if (m_spObserverService) m_spObserverService->NotifyObservers(szTopic, szParam, nullptr, nullptr);
}

// --- script methods -----------------------------------------------------------------

long CChannelBrowserPage::OnJsInvoke(bool, BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) {
  if (!bsName) return 0;
  const std::wstring name(bsName);
  const UINT nCount = webkit_script::ArgCount(pParams);
  if (name == L"OpenBrief") {
    if (nCount >= 1 && nCount <= 5) _OpenBrief(pParams);
    AnswerDone(pResult);
  } else if (name == L"IsBriefVisible") {
    if (pResult) {
      ::VariantClear(pResult);
      pResult->vt = VT_I4;
      pResult->lVal = m_brief.IsCreated() && m_brief.IsVisible() ? 1 : 0;
    }
  } else if (name == L"CloseBrief") {
    if (m_brief.IsCreated()) _CloseBrief();
    AnswerDone(pResult);
  } else if (name == L"ShowFilterResultList") {
    if (nCount == 2) {
      m_channelListControls.ExpandFilterPanel(true);
      _ShowFilterResultList(webkit_script::ArgText(pParams, 0).c_str(), webkit_script::ArgText(pParams, 1).c_str());
    }
    AnswerDone(pResult);
  } else {
    return 0;
  }
  if (pbHandled) *pbHandled = TRUE;
  return 0;
}

void CChannelBrowserPage::_OpenBrief(DISPPARAMS* pParams) {
  static const wchar_t* kFn = L"CChannelBrowserPage::_OpenBrief";
  const std::wstring url = webkit_script::ArgText(pParams, 0);
  if (url.empty()) return;
  // The page script names the address: only a web page opens in the brief.
  if (!lx::IsHttpAddress(url)) {
    FmtLog(kFn, L"not a web address, the brief stays closed", 3);
    return;
  }
  LONG v[4] = {0, 0, kBriefDefaultWidth, kBriefDefaultHeight};
  for (UINT i = 0; i < 4; ++i)
    if (webkit_script::ArgIsInt(pParams, i + 1)) v[i] = webkit_script::ArgInt(pParams, i + 1);
  RECT rcBounds{};
  m_browserWrapper.GetFrameBounds(&rcBounds);
  const RECT rc = FitScriptRect(int64_t{rcBounds.right} + v[0] + 1, int64_t{rcBounds.top} + v[1] - 1, v[2], v[3]);
  const CComBSTR bstrUrl(url.c_str());
  if (!m_brief.IsCreated()) m_brief.Create(business::GetMivoDlgHwnd(), bstrUrl);
  else m_brief.Navigate(bstrUrl);
  m_brief.ShowAt(rc);
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerBriefHover);
  RkTimer::SetInterval(kBriefHoverMs, m_spTimer.Get(), kTimerBriefHover);
}

void CChannelBrowserPage::_CloseBrief() {
  m_brief.Hide();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTimerBriefHover);
}

void CChannelBrowserPage::_BriefHoverCheck() {
  if (IsBrowserCreated()) {
    RECT rcBounds{};
    m_browserWrapper.GetFrameBounds(&rcBounds);
    POINT pt{};
    ::GetCursorPos(&pt);
    if (::PtInRect(&rcBounds, pt)) return;
    if (m_brief.IsCursorOver()) return;
    if (::GetCapture()) return;
  }
  _CloseBrief();
}

void CChannelBrowserPage::_ShowFilterResultList(const CString& strFilterName, const CString& strFilterId) {
  // Its result is not looked at: the list shows what it built.
  if (IPwFrame* pFrame = m_browserWrapper.GetFrame(); pFrame && !m_channelListControls.HasFrame())
    m_channelListControls.Create(pFrame, m_strChannelPageID);
  m_browserWrapper.SetWebElementHidden(TRUE);
  m_channelListControls.Show(SW_SHOW);
  m_channelListControls.OnHotFilterButtonClick(CString(), strFilterName, strFilterId, CString(L"0"), 0);
  ReportUserAction(CComBSTR(L"channel_list_page"), CComBSTR(L""), CComBSTR(L""),
                   CComBSTR(m_strChannelPageID.GetString()), CComBSTR(L"exposure"),
                   CComBSTR(m_strChannelPageID.GetString()));
  if (m_pVideoStorePanel) m_pVideoStorePanel->NotifyHostChannelListPageOpen();
  _NotifyObserver(L"OnVideoStoreTabSwitch", m_strChannelPageID.GetString());
}

// --- new windows ----------------------------------------------------------------------

void CChannelBrowserPage::OnNewWindow(bool, IRkData* pData, BOOL* pbHandled) {
  static const wchar_t* kFn = L"CChannelBrowserPage::OnNewWindow";
  if (!pData) return;
  const CString strNovel = ChannelAttribute(m_strChannelPageID, L"isnovel");
  const CString strCloudGame = ChannelAttribute(m_strChannelPageID, L"iscloudgame");
  const bool bNovel = strNovel == L"1";
  const bool bCloudGame = strCloudGame == L"1";
  if (!bNovel && !bCloudGame) return;
  CComBSTR bstrUrl;
  pData->GetString(L"URL", &bstrUrl, L"");
  const std::wstring url = bstrUrl.m_str ? bstrUrl.m_str : L"";
  // Only a trusted frame of a trusted page opens a client window.
  if (!webkit_script::NavigatingFrameTrusted(pData, m_browserWrapper.IsPageTrusted())) {
    FmtLog(kFn, L"[info]asked by an untrusted page, no window opens", 1);
    pData->SetInt(L"bCancel", 1);
    if (pbHandled) *pbHandled = TRUE;
    return;
  }
  // Only a web page goes to the client as a portal address.
  if (!lx::IsHttpAddress(url)) {
    FmtLog(kFn, L"[info]not a web address, no window opens", 1);
    if (bNovel) pData->SetInt(L"bCancel", 1);
    if (pbHandled) *pbHandled = TRUE;
    return;
  }
  const CString strEncoded = base::FormUrlEncode(url.c_str(), 65001);
  if (bNovel) {
    pData->SetInt(L"bCancel", 1);
    CString strCommand;
    strCommand.Format(L"mivo://opennovel/active=1&portalurl=%s", strEncoded.GetString());
    BROWSER_PAGE_LOG(kFn, L"[info][%s]open sso=[%s]", kFn, strCommand.GetString());
    OpenMivo(strCommand.GetString());
    if (pbHandled) *pbHandled = TRUE;
    return;
  }
  std::shared_ptr<GameJumpWndInfo> spInfo;
  if (m_spGameWebBrowserDataMgr) {
    const int nIndex = m_spGameWebBrowserDataMgr->FindGameJumpWndIndex(url);
    if (nIndex != -1) spInfo = m_spGameWebBrowserDataMgr->GetGameJumpWndInfo(nIndex);
  }
  std::wostringstream command;
  command << L"mivo://opengame/active=1&is_corner=" << (spInfo ? spInfo->is_corner : 0);
  if (spInfo && spInfo->enable_min_limit)
    command << L"&min_width=" << spInfo->min_width << L"&min_height=" << spInfo->min_height;
  if (spInfo && spInfo->default_width != 0 && spInfo->default_height != 0)
    command << L"&default_width=" << spInfo->default_width << L"&default_height=" << spInfo->default_height;
  command << L"&portalurl=" << strEncoded.GetString();
  FmtLog(kFn, L"[info]open sso=" + command.str());
  OpenMivo(command.str().c_str());
  if (pbHandled) *pbHandled = TRUE;
}
