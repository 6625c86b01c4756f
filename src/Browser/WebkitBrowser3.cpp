#include "Browser/WebkitBrowser3.h"
#include "Records/RkRecord.h"

#include "Browser/BrowserSystemHelpers.h"
#include "Browser/NetRepairButton.h"
#include "Browser/SystemStart.h"
#include "Browser/WebInterface.h"
#include "CommandUrls/AllowedCommands.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowserBridge.h"

#include "basalt/PlatformResets.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "mivobase/SystemFacts.h"
#include "ledger/CommonInfo.h"
#include "ledger/WebBrowserServices.h"
#include "pw/Pw.h"
#include "runnel/TimeTicks.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "tallow/AppDataPath.h"
#include "tallow/ClientFacts.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "win/Collation.h"
#include "win/CommandLine.h"
#include "win/Time.h"
#include "win/UserName.h"

namespace {

using lx::plat::LoggedText;

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr UINT kTimerVisibility = 264;
constexpr UINT kTimerFocus = 265;

#define WV2_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

void LogFmt(const wchar_t* fn, const std::wstring& message) {
  const std::wstring line = L"[" + std::wstring(fn) + L"]" + message;
  KiroLogOutToFileFMTW(L"", kModule, 1, __FILE__, __LINE__, fn, line.c_str());
}

std::wstring s_strUserAgentExtra;
std::wstring s_strCachePath;
std::wstring s_strBrowserExecPath;

std::wstring W(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

bool IsWin7Or8() { return !base::IsWin10OrLator() && base::IsWin7OrLator(); }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

void SetHidden(IPwElement* e, BOOL bHidden) {
  if (e) e->SetHidden(bHidden);
}

// A new part of the loading layout, sized from its content: under pParent,
// or loose without one (PlaceLoadingPart puts it in its stack); null when it
// cannot be made.
template <typename T>
CComPtr<T> MakeLoadingPart(IPwElement* pParent) {
  CComPtr<T> sp;
  if (!CreateCoreObject<T>(&sp.p) || !sp || FAILED(sp->Create(pParent, nullptr))) return nullptr;
  sp->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  sp->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  return sp;
}

// Inserts a loose part, once set up, at its position in the stack (AddChild
// counts positions from 1); one that cannot be inserted is taken down and
// left out.
template <typename T>
void PlaceLoadingPart(IPwStackPanel* pStack, CComPtr<T>& spPart, LONG nPos) {
  if (!spPart || SUCCEEDED(pStack->AddChild(spPart, nPos + 1))) return;
  spPart->Destroy();
  spPart.Release();
}

// A new font of that size in the default face.
CComPtr<IPwFont> MakeLoadingFont(double dSize) {
  CComPtr<IPwFont> spFont;
  if (!CreatePwObject<IPwFont>(&spFont.p) || !spFont) return nullptr;
  spFont->SetFontSize(dSize);
  return spFont;
}

}  // namespace

using namespace webkit_script;

CWebkitBrowser3::CWebkitBrowser3(IWebkit3CallBack* pCallBack)
    : m_jsHostSink(this), m_pCallBack(pCallBack), m_msgListener(this), m_eventHelper(this), m_timerCallback(this) {
  CreateCommonInfoWindow(m_commonInfoWindow);
  CreateAutoRunWindow(m_systemStart);
  m_timerCallback->BindOnTimer(&CWebkitBrowser3::OnTimer);
}

CWebkitBrowser3::~CWebkitBrowser3() {
  m_commonInfoWindow.DestroyWindowAndHandlers();
  if (_EnsureObserverService()) m_pObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  m_pObserverService.Release();
  RkTimer::EraseTimerCallback(m_timerCallback, 0);
  m_timerCallback->UnbindAll();
  m_msgListener->UnbindAll();
  if (m_spMsgSupporter) m_spMsgSupporter->RemoveMessageListener(m_msgListener);
  m_jsHostSink->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  // The layout's tree outlives the browser in its frame: nothing of it stays shown.
  if (m_bShowLoadingLayout)
    for (IPwElement* e : {GetLoadingPart(LoadingIcon), GetLoadingPart(LoadingText), GetLoadingPart(ErrorImg),
                          GetLoadingPart(ErrorText), GetLoadingPart(ErrorRetryBtn), GetLoadingPart(NetRepairBtn)})
      SetHidden(e, TRUE);
  m_frmLoadingStack.Release();
  m_frmLoadingIcon.Release();
  m_frmLoadingText.Release();
  m_frmErrorImg.Release();
  m_frmErrorText.Release();
  m_frmErrorRetryBtn.Release();
  m_frmNetRepairBtn.Release();
  m_pMainModule.Release();
  m_pWebView.Release();
  m_systemStart.DestroyWindowAndHandlers();
}

BOOL CWebkitBrowser3::_EnsureObserverService() {
  if (!m_pObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_pObserverService));
  return m_pObserverService != nullptr;
}

void CWebkitBrowser3::_InitWebview2BrowserExecPath(BOOL bReset) {
  static const wchar_t* kFn = L"CWebkitBrowser3::_InitWebview2BrowserExecPath";
  if (bReset) s_strBrowserExecPath.clear();
  if (s_strBrowserExecPath.empty()) {
    const CString configured = GetConfigString(L"WebView2", L"BrowserPath", L"", 0);
    if (!configured.IsEmpty()) {
      s_strBrowserExecPath = configured.GetString();
    } else if (const CString ver = business::GetGreenWebView2InstalledVer(); !ver.IsEmpty()) {
      s_strBrowserExecPath = business::GetGreenWebView2InstalledExecPath(ver).GetString();
    } else {
      s_strBrowserExecPath = base::GetWebview2RuntimeBrowserExecPathFromRegistry().GetString();
    }
  }
  LogFmt(kFn, L"webview2 path[" + s_strBrowserExecPath + L"]");
  if (!s_strBrowserExecPath.empty() && base::IsDirectoryExist(s_strBrowserExecPath.c_str())) {
    Util::Pw::SetWebkit3BrowserExecutableFolder(s_strBrowserExecPath.c_str());
    m_strBrowserExecFolder = s_strBrowserExecPath.c_str();
  }
}

BOOL CWebkitBrowser3::CreateWebkit() {
  static const wchar_t* kFn = L"CWebkitBrowser3::CreateWebkit";
  if (m_pWebView) return TRUE;
  if (!m_pFrame) return FALSE;
  if (s_strUserAgentExtra.empty()) {
    CComPtr<IClientInformation> spInfo;
    FileCoCreateInstance(kVantorModuleName, CLSID_ClientInformation, nullptr, CLSCTX_ALL, __uuidof(IClientInformation),
                         reinterpret_cast<void**>(&spInfo));
    LONG nVersion = 0, nProtocol = 0;
    if (spInfo) {
      spInfo->GetClientVersion(&nVersion);
      spInfo->GetProtocolVersion(&nProtocol);
    }
    if (nVersion && nProtocol) s_strUserAgentExtra = L"Mivo/" + std::to_wstring(nVersion) + L"/" + std::to_wstring(nProtocol);
  }
  Util::Pw::SetWebkit3UserAgentExtra(s_strUserAgentExtra.c_str());
  _InitWebview2BrowserExecPath(FALSE);
  if (s_strCachePath.empty()) s_strCachePath = _GetWebkit3CachePath();
  Util::Pw::SetWebkit3CachePath(s_strCachePath.c_str());

  CComPtr<IPwWebkit3> spView;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwWebkit3), __uuidof(IPwWebkit3), &spView)) || !spView ||
      FAILED(spView->Create(m_pFrame.Get(), nullptr))) {
    WV2_LOG(kFn, L"[error]CWebkitBrowser3::CreateWebkit: CreateObject failed");
    return FALSE;
  }
  LogFmt(kFn, L"IsDisableSanboxWebView2 [" + std::to_wstring(business::IsDisableSanboxWebView2()) + L"]");
  m_pWebView = spView;
  m_pWebView->SetSlot(94, PwSlotValue::MakeInt(1));
  m_pWebView->SetSlot(143, PwSlotValue::MakeInt(1));
  m_pWebView->SetSlot(182, PwSlotValue::MakeInt(1));
  m_pWebView->SetName(L"webview2");

  IPwElement* e = m_pWebView;
  m_eventHelper.AddEventListener(e, PwWebView2Event::InitFailed, &CWebkitBrowser3::OnPwEvent_OnInitFailed);
  m_eventHelper.AddEventListener(e, PwWebView2Event::BeforeNavigate, &CWebkitBrowser3::OnPwEvent_OnBeforeNavigate);
  m_eventHelper.AddEventListener(e, PwWebView2Event::NavigateComplete, &CWebkitBrowser3::OnPwEvent_OnNavigateComplete);
  m_eventHelper.AddEventListener(e, PwWebView2Event::NavigateError, &CWebkitBrowser3::OnPwEvent_OnNavigateError);
  m_eventHelper.AddEventListener(e, PwWebView2Event::DocumentComplete, &CWebkitBrowser3::OnPwEvent_OnDocumentComplete);
  m_eventHelper.AddEventListener(e, PwWebView2Event::NewWindow, &CWebkitBrowser3::OnPwEvent_OnNewWindow);
  m_eventHelper.AddEventListener(e, PwWebView2Event::CloseRequest, &CWebkitBrowser3::OnPwEvent_OnCloseRequest);
  m_eventHelper.AddEventListener(e, PwWebView2Event::ProcessCrash, &CWebkitBrowser3::OnPwEvent_OnCrash);
  m_eventHelper.AddEventListener(e, PwWebView2Event::CertificateError, &CWebkitBrowser3::OnPwEvent_OnCertificateError);
  m_eventHelper.AddEventListener(e, PwWebView2Event::Visibility, &CWebkitBrowser3::OnPwEvent_OnVisibleChange);
  m_eventHelper.AddEventListener(e, PwWebView2Event::PointerFirst, &CWebkitBrowser3::OnPwEvent_OnPointerEvent1);
  m_eventHelper.AddEventListener(e, PwWebView2Event::PointerFirst + 1, &CWebkitBrowser3::OnPwEvent_OnPointerEvent2);
  m_eventHelper.AddEventListener(e, PwWebView2Event::PointerFirst + 2, &CWebkitBrowser3::OnPwEvent_OnPointerEvent3);
  m_eventHelper.AddEventListener(e, PwWebView2Event::PointerFirst + 3, &CWebkitBrowser3::OnPwEvent_OnPointerEvent4);
  m_eventHelper.AddEventListener(e, PwWebView2Event::PointerFirst + 4, &CWebkitBrowser3::OnPwEvent_OnPointerEvent5);

  m_msgListener->BindOnMessage(&CWebkitBrowser3::OnMessage);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pFrame.Get()));
  if (spSupporter && !m_spMsgSupporter) {
    spSupporter->AddMessageListener(m_msgListener);
    m_spMsgSupporter = spSupporter;
  }
  if (_EnsureObserverService()) m_pObserverService->AddObserver(L"OnWebkit3CookieUpdate", static_cast<IObserver*>(this));
  SetFrameBackground(m_bShowLoadingLayout, m_argbLoadingBackground);
  // The loading state is switched on even when the layout could not be built:
  // every part it touches is checked, and a layout built later shows it.
  if (m_bShowLoadingLayout) {
    _CreateLoadingLayout();
    _ShowLoadingState(TRUE);
  }
  m_pWebView->SetDefaultBackground(m_argbDefaultBackground);
  m_pWebView->SetOption289(0);
  m_pWebView->SetPageHidden(m_bPageHidden);
  m_pWebView->DisableSandbox(business::IsDisableSanboxWebView2());
  m_pWebView->SetJSHost(m_jsHostSink);
  m_pWebView->Op296();
  m_pWebView->SetContextMenu(TRUE);
  m_pWebView->SetRemoteDebugging(GetConfigInt(L"WebView2", L"EnableRemoteDebuggingPort", 0, 0) != 0);
  m_jsHostSink->BindInvoke(&CWebkitBrowser3::_InvokeFromHost);
  return TRUE;
}

void CWebkitBrowser3::Destroy() {
  OpenUrl(L"");
  if (m_closeBtn.GetElement()) {
    m_closeBtn.SetCallback(nullptr);
    m_closeBtn.Hide();
    m_closeBtn.SetAnchorElement(nullptr);
    m_closeBtn.Destroy();
  }
  if (m_pWebView) {
    m_pWebView->Destroy();
    m_pWebView.Release();
  }
  m_jsHostSink->UnbindAll();
  m_msgListener->UnbindAll();
  if (m_spMsgSupporter) m_spMsgSupporter->RemoveMessageListener(m_msgListener);
  m_spMsgSupporter.Release();
  if (m_pObserverService) m_pObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  // The loading layout stays for the destructor, which hides what it shows.
  if (m_pFrame) Detach();
  OpenUrl(L"");
  m_pUserData.Release();
  m_pHostApi.Release();
}

void CWebkitBrowser3::SetFrameBackground(BOOL bShowLayout, DWORD argbBackdrop) {
  m_bShowLoadingLayout = bShowLayout ? 1 : 0;
  m_argbLoadingBackground = argbBackdrop;
  if (m_pWebView) m_pWebView->SetLoadingLayout(m_bShowLoadingLayout);
  if (m_pFrame) SetBackgroundColor(argbBackdrop);
}

void CWebkitBrowser3::GoBack() {
  if (m_pWebView) m_pWebView->GoBack();
}

void CWebkitBrowser3::InvokeElementOp297() {
  if (m_pWebView) m_pWebView->Op297();
}

void CWebkitBrowser3::ReloadOnCookieUpdate() {
  if (m_pCallBack) m_pCallBack->OnCookieUpdate();
}

int CWebkitBrowser3::CallJsFunction(BSTR bsName, int nCount, BSTR* pArgs, VARIANT* pResult) {
  if (!m_pWebView) return 1;
  return m_pWebView->CallJsFunction(bsName, nCount, pArgs, pResult);
}

CString CWebkitBrowser3::GetCurrentUrl() const {
  if (!m_pWebView) return CString();
  CComBSTR url;
  if (FAILED(m_pWebView->GetCurrentUrl(&url))) return CString();
  return CString(W(url).c_str());
}

void CWebkitBrowser3::SetPageHidden(BOOL bHidden) {
  m_bPageHidden = bHidden;
  if (m_pWebView) m_pWebView->SetPageHidden(bHidden);
}

void CWebkitBrowser3::SetDefaultBackgroundColor(DWORD argb) {
  m_argbDefaultBackground = argb;
  if (m_pWebView) m_pWebView->SetDefaultBackground(argb);
}

void CWebkitBrowser3::SetVisualTimer(BOOL bEnable, BOOL bWhenInactive) {
  m_bVisualTimer = bEnable;
  m_bVisualCheckWhenInactive = bWhenInactive;
}

BOOL CWebkitBrowser3::ShowWindow(int nCmdShow) {
  if (m_pWebView) m_pWebView->Show(nCmdShow);
  Show(nCmdShow);
  return 1;
}

BOOL CWebkitBrowser3::IsLastUrlInWhiteList() const { return webkit_script::LastUrlTrusted(m_bsLastUrl) ? TRUE : FALSE; }

void CWebkitBrowser3::SetPageStyle(int nStyle) {
  if (nStyle < 1 || nStyle > 7) return;
  if (nStyle == 1 || nStyle == 2) SetDefaultBackgroundColor(0xFF2E2E36);
  if (nStyle == 7) SetDefaultBackgroundColor(0xFF26262B);
  if (nStyle != 5 && nStyle != 6) _SetLoadingTextColor(0xFF888888);
  _SetErrorTextColor(0xFF888888);
  _SetErrorImage(CComBSTR(PageStyleFailImage(nStyle)));
}

// --- the loading and error layout ---------------------------------------------------

BOOL CWebkitBrowser3::_CreateLoadingLayout() {
  if (!m_bShowLoadingLayout || !m_pFrame) return FALSE;
  if (m_frmLoadingStack) return TRUE;
  SetFrameBackground(TRUE, m_argbLoadingBackground);
  m_frmLoadingStack = MakeLoadingPart<IPwStackPanel>(m_pFrame.Get());
  if (!m_frmLoadingStack) return FALSE;
  m_frmLoadingStack->SetAnchor(L"CENTER");
  m_frmLoadingStack->SetOrientation(0);
  // Each of the four parts is set up first, then inserted at its position;
  // a part that could not be made is only missing: the others are still built.
  if ((m_frmLoadingIcon = MakeLoadingPart<IPwGifAnimation>(nullptr))) {
    m_frmLoadingIcon->SetAnchor(L"CENTER");
    m_frmLoadingIcon->SetSource(L"platformres:Common\\loading.gif");
    PlaceLoadingPart(m_frmLoadingStack, m_frmLoadingIcon, 0);
  }
  if ((m_frmLoadingText = MakeLoadingPart<IPwStatic>(nullptr))) {
    m_frmLoadingText->SetText(L"正在加载，请稍候");
    m_frmLoadingText->SetMargin(0, 10, 0, 0);
    m_frmLoadingText->SetFont(MakeLoadingFont(10));
    m_frmLoadingText->SetTextColor(0xFF999999);
    PlaceLoadingPart(m_frmLoadingStack, m_frmLoadingText, 1);
  }
  if ((m_frmErrorImg = MakeLoadingPart<IPwImageStatic>(nullptr))) {
    m_frmErrorImg->SetHidden(TRUE);
    m_frmErrorImg->SetImage(L"platformres:Common\\no_result.svg");
    PlaceLoadingPart(m_frmLoadingStack, m_frmErrorImg, 2);
  }
  if ((m_frmErrorText = MakeLoadingPart<IPwStatic>(nullptr))) {
    _SetErrorText(L"很抱歉，加载失败了");
    m_frmErrorText->SetMargin(5, 10, 0, 0);
    m_frmErrorText->SetHidden(TRUE);
    m_frmErrorText->SetFont(MakeLoadingFont(10));
    m_frmErrorText->SetTextColor(0xFF999999);
    PlaceLoadingPart(m_frmLoadingStack, m_frmErrorText, 3);
  }
  // The framework keeps the buttons' stack in the tree; we keep only the buttons.
  CComPtr<IPwStackPanel> spRetryStack = MakeLoadingPart<IPwStackPanel>(m_frmLoadingStack);
  if (!spRetryStack) return TRUE;
  spRetryStack->SetAnchor(L"CENTER");
  spRetryStack->SetOrientation(1);
  if ((m_frmErrorRetryBtn = MakeLoadingPart<IPwButton>(spRetryStack))) {
    m_frmErrorRetryBtn->SetCaption(L"刷新", 1);
    m_frmErrorRetryBtn->SetMargin(0, 7, 0, 0);
    SetPwElementCursor(m_frmErrorRetryBtn, 3);
    m_frmErrorRetryBtn->SetHidden(TRUE);
    m_frmErrorRetryBtn->SetStyle(L"WebkitBrowserButtonRetry");
    m_eventHelper.AddEventListener(m_frmErrorRetryBtn, PwEvent::Click, &CWebkitBrowser3::OnRetryClick);
  }
  if ((m_frmNetRepairBtn = MakeNetRepairButton(spRetryStack)))
    m_eventHelper.AddEventListener(m_frmNetRepairBtn, PwEvent::Click, &CWebkitBrowser3::OnNetRepairClick);
  return TRUE;
}

IPwElement* CWebkitBrowser3::GetLoadingPart(LoadingPart ePart) const {
  switch (ePart) {
    case LoadingStack: return m_frmLoadingStack;
    case LoadingIcon: return m_frmLoadingIcon;
    case LoadingText: return m_frmLoadingText;
    case ErrorImg: return m_frmErrorImg;
    case ErrorText: return m_frmErrorText;
    case ErrorRetryBtn: return m_frmErrorRetryBtn;
    case NetRepairBtn: return m_frmNetRepairBtn;
  }
  return nullptr;
}

void CWebkitBrowser3::_ShowLoadingState(BOOL bShow) {
  if (!m_bShowLoadingLayout) return;
  m_bLoadingShown = bShow ? 1 : 0;
  SetHidden(m_frmLoadingIcon, !bShow);
  SetHidden(m_frmLoadingText, !bShow);
  if (bShow)
    for (IPwElement* e : {GetLoadingPart(ErrorImg), GetLoadingPart(ErrorText), GetLoadingPart(ErrorRetryBtn),
                          GetLoadingPart(NetRepairBtn)})
      SetHidden(e, TRUE);
  SetHidden(m_frmLoadingStack, !m_bLoadingShown && !m_bErrorShown);
}

void CWebkitBrowser3::_ShowErrorState(BOOL bShow, BOOL bRepair) {
  if (!m_bShowLoadingLayout) return;
  m_bErrorShown = bShow ? 1 : 0;
  SetHidden(m_frmErrorImg, !bShow);
  SetHidden(m_frmErrorText, !bShow);
  SetHidden(m_frmErrorRetryBtn, !bShow);
  SetHidden(m_frmNetRepairBtn, !(bShow && bRepair));
  if (bShow) {
    SetHidden(m_frmLoadingIcon, TRUE);
    SetHidden(m_frmLoadingText, TRUE);
  }
  SetHidden(m_frmLoadingStack, !m_bLoadingShown && !m_bErrorShown);
}

void CWebkitBrowser3::_SetErrorText(LPCWSTR szText) {
  if (m_frmErrorText && szText) m_frmErrorText->SetText(szText);
}

void CWebkitBrowser3::_SetErrorImage(BSTR bsPath) {
  if (m_frmErrorImg) m_frmErrorImg->SetImage(bsPath);
}

void CWebkitBrowser3::_SetErrorTextColor(DWORD argb) {
  if (m_frmErrorText) m_frmErrorText->SetTextColor(argb);
}

void CWebkitBrowser3::_SetLoadingTextColor(DWORD argb) {
  if (m_frmLoadingText) m_frmLoadingText->SetTextColor(argb);
}

// --- navigation -----------------------------------------------------------------------

DWORD CWebkitBrowser3::_LoadTime() const { return LoadTimeSince(m_llNavigateStartTicks); }

float CWebkitBrowser3::_WorkingSetMB() const { return WorkingSetMB(m_processMetrics); }

void CWebkitBrowser3::_ReportStatus(int nKind, const CComBSTR& url, const CComBSTR& detail, const CComBSTR& extra,
                                    int nCode, LONGLONG llValue, float fMemDelta, BYTE bCertError) {
  ReportOpenUrlStatus({nKind, W(url), W(detail), W(extra), nCode, llValue, fMemDelta, bCertError, 1, m_emEmbedType});
}

void CWebkitBrowser3::OpenUrl(LPCWSTR szUrl) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OpenUrl";
  if (!szUrl || !*szUrl) return;
  WV2_LOG(kFn, L"[%s] strUrl=%s", kFn, LoggedText(szUrl).c_str());
  if (!business::IsUrlIsAboutBlank(szUrl) && !business::IsHttpProtocol(szUrl)) {
    LogFmt(kFn, L"strUrl=" + LoggedText(szUrl) + L", 非http地址");
    return;
  }
  // Only the commit of a listed address raises the trust; an unlisted one
  // lowers it at once.
  if (!business::CheckURLIsInWhiteList(szUrl)) {
    LogFmt(kFn, L"url=" + LoggedText(szUrl) + L" not in CheckURLIsInWhiteList");
    TrustStartingPage(CComBSTR(szUrl), m_bInWhiteList, m_bsPageUrl);
  }
  m_bsLastUrl = szUrl;
  SetFrameBackground(m_bShowLoadingLayout, m_argbLoadingBackground);
  if (m_pWebView) m_pWebView->Navigate(szUrl);
}

void CWebkitBrowser3::Refresh() {
  static const wchar_t* kFn = L"CWebkitBrowser3::Refresh";
  if (!m_pWebView) return;
  m_pWebView->Reload();
  LogFmt(kFn, L"m_emEmbedType=[" + std::to_wstring(m_emEmbedType) + L"], m_bsLastUrl=[" + W(m_bsLastUrl) + L"]");
}

void CWebkitBrowser3::OnPwEvent_OnBeforeNavigate(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnBeforeNavigate";
  m_bInitFailed = 0;
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const bool bMain = rk_record::Flag(pData, L"bMain");
  m_nLastCertError = 0;
  const std::wstring u = W(url);
  const StartingNavigation kind = SortStartingNavigation(pData, u, m_bInWhiteList != 0);
  if (kind == StartingNavigation::RefusedClientLink) {
    LogFmt(kFn, L"client link from an untrusted page refused m_emEmbedType=[" + std::to_wstring(m_emEmbedType) +
                    L"], bsUrl=[" + LoggedText(u) + L"], m_bsLastUrl=[" + LoggedText(W(m_bsLastUrl)) + L"]");
    return;
  }
  if (kind == StartingNavigation::ClientLink) {
    // A trusted page's link still reaches the host only as an allowed command.
    if (CheckOutsideCommand(u, kFn)) OpenMivo(u.c_str());
    return;
  }
  if (kind == StartingNavigation::Page && bMain) {
    LogFmt(kFn, L"m_emEmbedType=[" + std::to_wstring(m_emEmbedType) + L"], bsUrl=[" + LoggedText(u) +
                    L"], m_bsLastUrl=[" + LoggedText(W(m_bsLastUrl)) + L"]");
    m_bsLastUrl = url;
    m_llNavigateStartTicks = AsyncTask::TimeTicks::Now().ToInternalValue();
    m_fNavigateStartMemMB = _WorkingSetMB();
    if (m_bShowLoadingLayout) {
      _SetErrorText(L"很抱歉，加载失败了");
      _ShowLoadingState(TRUE);
      _ShowErrorState(FALSE, FALSE);
    }
  }
  if (CancelUnlistedRedirect(pData, url)) {
    LogFmt(kFn, L"restrict inner navigate m_emEmbedType=[" + std::to_wstring(m_emEmbedType) + L"], bsUrl=[" +
                    LoggedText(u) + L"], m_bsLastUrl=[" + LoggedText(W(m_bsLastUrl)) + L"]");
    return;
  }
  if (m_pCallBack) m_pCallBack->OnBeforeNavigate(pData);
  // A cancelled navigation leaves the page on screen as it was.
  if (kind == StartingNavigation::Page && bMain && rk_record::Number(pData, L"bCancel") == 0)
    TrustStartingPage(url, m_bInWhiteList, m_bsPageUrl);
}

void CWebkitBrowser3::OnPwEvent_OnNavigateComplete(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnNavigateComplete";
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  if (rk_record::Flag(pData, L"bMain")) {
    LogFmt(kFn, L"m_emEmbedType=[" + std::to_wstring(m_emEmbedType) + L"], bsUrl=[" + LoggedText(W(url)) +
                    L"], m_bsLastUrl=[" + LoggedText(W(m_bsLastUrl)) + L"]");
    const float delta = _WorkingSetMB() - m_fNavigateStartMemMB;
    const DWORD loadTime = _LoadTime();
    m_llNavigateStartTicks = 0;
    m_fNavigateStartMemMB = 0;
    _ReportStatus(3, url, CComBSTR(L""), CComBSTR(L""), 0, loadTime, delta, 0);
    TrustCommittedPage(url, m_bInWhiteList, m_bsPageUrl);
  }
  if (m_pCallBack) m_pCallBack->OnNavigateComplete(pData);
}

void CWebkitBrowser3::OnPwEvent_OnDocumentComplete(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnDocumentComplete";
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  if (m_bShowLoadingLayout) {
    _ShowLoadingState(FALSE);
    _ShowErrorState(FALSE, FALSE);
  }
  WV2_LOG(kFn, L"[%s] m_emEmbedType=%d, url=%s", kFn, m_emEmbedType, W(url).c_str());
  _ReportStatus(4, url, CComBSTR(L""), CComBSTR(L""), 0, _LoadTime(), 0, 0);
  if (m_pCallBack) m_pCallBack->OnDocumentComplete(pData);
}

void CWebkitBrowser3::OnPwEvent_OnNavigateError(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnNavigateError";
  const bool bMain = rk_record::Flag(pData, L"bMain");
  const int nCode = rk_record::Number(pData, L"ErrCode");
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  WV2_LOG(kFn, L"[%s] m_emEmbedType=%d, bMainPage=%d, dwErrCode=%d", kFn, m_emEmbedType, bMain ? 1 : 0, nCode);
  if (nCode == 9) {
    LogFmt(kFn, L"COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED");
    return;
  }
  if (bMain) {
    m_llNavigateStartTicks = 0;
    m_fNavigateStartMemMB = 0;
    _ReportStatus(2, url, CComBSTR(L""), CComBSTR(L""), m_nLastCertError ? m_nLastCertError : nCode, 0, 0,
                  m_nLastCertError ? 1 : 0);
  }
  if (m_bShowLoadingLayout) {
    _ShowErrorState(TRUE, FALSE);
    _ShowLoadingState(FALSE);
  }
  int n = 0;
  if (m_pCallBack) m_pCallBack->OnNavigateError(pData, &n);
}

void CWebkitBrowser3::OnPwEvent_OnCertificateError(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnCertificateError";
  if (!pData) return;
  WV2_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  const int nCode = rk_record::Number(pData, L"ErrCode");
  WV2_LOG(kFn, L"[%s] m_emEmbedType=%d, nCertError=%d", kFn, m_emEmbedType, nCode);
  m_nLastCertError = nCode;
  if (m_pWebView) {
    _SetErrorText(L"很抱歉，加载失败了（证书校验错误）");
    if (m_bShowLoadingLayout) {
      _ShowErrorState(TRUE, FALSE);
      _ShowLoadingState(FALSE);
    }
  }
}

void CWebkitBrowser3::OnPwEvent_OnCrash(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnCrash";
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const int nStatus = rk_record::Number(pData, L"status");
  WV2_LOG(kFn, L"[%s] m_emEmbedType=%d, bstrUrl=%s, PwTerminationStatus=%d", kFn, m_emEmbedType, W(url).c_str(),
          nStatus);
  m_llNavigateStartTicks = 0;
  m_fNavigateStartMemMB = 0;
  int nReopen = 0;
  const DWORD now = GetTickCount();
  if (m_dwLastCrashTick) {
    const DWORD minimum = static_cast<DWORD>(business::GetRemoteConfigInt32(L"pc_min_time_crash_WebView2", 500));
    if (now - m_dwLastCrashTick < minimum) ++m_nCrashCount;
  }
  // A first crash at tick 0 still counts as a crash that happened.
  m_dwLastCrashTick = now ? now : 1;
  const DWORD maximum = static_cast<DWORD>(business::GetRemoteConfigInt32(L"pc_max_count_crash_WebView2", 1));
  if (m_nCrashCount <= maximum) {
    nReopen = 1;
    pData->SetInt(L"bReopen", 1);
  } else if (!business::IsDisableSanboxWebView2()) {
    WV2_LOG(kFn, L"[%s] DisableSanboxWebView2 m_emEmbedType=%d, bstrUrl=%s, PwTerminationStatus=%d", kFn,
            m_emEmbedType, W(url).c_str(), nStatus);
    business::DisableSanboxWebView2();
    if (m_pWebView) m_pWebView->DisableSandbox(TRUE);
    nReopen = 1;
    pData->SetInt(L"bReopen", 1);
  } else if (m_bShowLoadingLayout) {
    _ShowErrorState(TRUE, TRUE);
    _ShowLoadingState(FALSE);
  }
  _ReportStatus(5, url, CComBSTR(business::GetWebView2Ver().GetString()),
                CComBSTR(m_strBrowserExecFolder.GetString()), nStatus, nReopen, 0, 0);
  if (m_pCallBack) m_pCallBack->OnCrash(url, nStatus, nReopen);
}

void CWebkitBrowser3::OnPwEvent_OnInitFailed(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser3::OnPwEvent_OnInitFailed";
  LogFmt(kFn, L"enter");
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL"), info = rk_record::Bstr(pData, L"info"), code = rk_record::Bstr(pData, L"ErrCode");
  LogFmt(kFn, L"[" + W(url) + L"], [" + W(info) + L"], [" + std::to_wstring(m_emEmbedType) + L"], [" + W(code) + L"]");
  _ReportStatus(1, url, info, code, 0, 0, 0, 0);
  business::StoreLastWebview2InitFailedErrCode(code);
  m_bInitFailed = 1;
  if (m_bShowLoadingLayout) {
    _ShowErrorState(TRUE, TRUE);
    _ShowLoadingState(FALSE);
  }
  if (m_pCallBack) m_pCallBack->OnInitFailed(url, info, code);
}

void CWebkitBrowser3::OnRetryClick(IRkData*) {
  if (m_bInitFailed) _InitWebview2BrowserExecPath(TRUE);
  Refresh();
}

void CWebkitBrowser3::_CheckErrInstallGreenWebview2() {
  static const wchar_t* kFn = L"CWebkitBrowser3::_CheckErrInstallGreenWebview2";
  if (!m_bInitFailed) return;
  const CString code = business::GetLastWebview2InitFailedErrCode();
  if (business::IsNeedUseGreenWebview2ErrCode(code)) {
    LogFmt(kFn, L"IsNeedUseGreenWebview2ErrCode true");
    business::StartInstallGreenWebView2();
  }
}

void CWebkitBrowser3::OnNetRepairClick(IRkData*) {
  _CheckErrInstallGreenWebview2();
  OpenMivo(L"mivo://repaircomplain/repairAndFeedbackDlgTabIndex=1");
}

void CWebkitBrowser3::OnPwEvent_OnNewWindow(IRkData* pData) {
  if (!pData) return;
  BOOL bHandled = FALSE;
  if (m_pCallBack) m_pCallBack->OnNewWindow(pData, &bHandled);
  if (bHandled) pData->SetInt(L"bCancel", 1);
}

void CWebkitBrowser3::OnPwEvent_OnCloseRequest(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnClose();
}

#define LX_WV2_POINTER(n)                                                                                  \
  void CWebkitBrowser3::OnPwEvent_OnPointerEvent##n(IRkData* pData) {                                      \
    if (!pData || !m_pCallBack) return;                                                                    \
    m_pCallBack->OnPointerEvent##n(rk_record::Bstr(pData, L"URL"), rk_record::Number(pData, L"X"), rk_record::Number(pData, L"Y")); \
  }
LX_WV2_POINTER(1)
LX_WV2_POINTER(2)
LX_WV2_POINTER(3)
LX_WV2_POINTER(4)
LX_WV2_POINTER(5)
#undef LX_WV2_POINTER

void CWebkitBrowser3::OnPwEvent_OnVisibleChange(IRkData* pData) {
  if (pData) _OnWebview2VisualChange(rk_record::Flag(pData, L"bVisible"));
}

void CWebkitBrowser3::_OnWebview2VisualChange(BOOL bVisible) {
  static const wchar_t* kFn = L"CWebkitBrowser3::_OnWebview2VisualChange";
  LogFmt(kFn, L"enter");
  if (m_closeBtn.GetElement()) {
    if (bVisible) m_closeBtn.UpdatePosition();
    else m_closeBtn.Hide();
  }
  RkTimer::EraseTimerCallback(m_timerCallback, kTimerFocus);
  if (bVisible && m_bVisualTimer && IsWin7Or8()) RkTimer::SetInterval(200, m_timerCallback, kTimerFocus);
}

// On Windows 7 and 8 the keyboard focus follows the mouse between the page
// and the rest of the host window.
void CWebkitBrowser3::_FixWebview2Focus() {
  if (!IsWin7Or8() || !_IsViewVisible() || !m_pFrame) return;
  HWND hWnd = nullptr;
  m_pFrame->GetHostWindow(&hWnd);
  if (!hWnd || !IsWindow(hWnd) || !IsWindowVisible(hWnd)) return;
  if (GetForegroundWindow() != hWnd && !m_bVisualCheckWhenInactive) return;
  POINT pt{};
  GetCursorPos(&pt);
  RECT rcFrame{}, rcWindow{};
  if (FAILED(m_pFrame->GetScreenRect(&rcFrame))) rcFrame = RECT{};
  GetWindowRect(hWnd, &rcWindow);
  if (PtInRect(&rcFrame, pt)) {
    DWORD dwPid = 0;
    if (m_pWebView) m_pWebView->GetBrowserProcessId(&dwPid);
    if (!dwPid) return;
    const std::vector<HWND> leaves = FindProcessLeafWindows(hWnd, dwPid);
    if (!leaves.empty() && IsWindow(leaves.front()) && GetFocus() != leaves.front()) SetFocus(leaves.front());
  } else if (PtInRect(&rcWindow, pt)) {
    if (GetFocus() != hWnd) SetFocus(hWnd);
  }
}

// With user account control the client may run under another account than
// the session's user: the cache then goes to the session user's profile.
std::wstring CWebkitBrowser3::_GetWebkit3CachePath() {
  const std::wstring path = std::wstring(GetAppDataPath().GetString()) + L"\\Webkit3\\Cache";
  if (!base::IsEnableUAC()) return path;
  const std::wstring session = base::GetCurSessionUserName().GetString();
  if (session.empty()) return path;
  wchar_t szUser[257] = {};
  DWORD cch = 256;
  if (!GetUserNameW(szUser, &cch) || !szUser[0]) return path;
  if (session == szUser) return path;
  const std::wstring moved = ReplaceUserFolderInPath(path, session);
  if (!base::IsDirectoryExist(moved.c_str())) base::CreateAllDirectory(moved.c_str());
  return moved;
}

std::wstring ReplaceUserFolderInPath(const std::wstring& path, const std::wstring& user) {
  // "\Users\<name>\": either separator, as this system writes its paths.
  for (size_t i = 0; i + 7 <= path.size(); ++i) {
    if (!IsSeparator(path[i]) || path.compare(i + 1, 5, L"Users") != 0 || !IsSeparator(path[i + 6])) continue;
    const size_t begin = i + 7;
    size_t end = begin;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end >= path.size()) return path;
    return path.substr(0, begin) + user + path.substr(end);
  }
  return path;
}

std::wstring GetCallExtraText() {
  static std::wstring cached;
  static const lx::plat::ScopedPlatformReset reset("webview2 launch arguments", [] { cached.clear(); });
  if (cached.empty()) cached = LaunchTextOf(GetCommandLineW());
  return cached;
}

std::wstring GetCallFromText() { return LaunchTagOf(GetCallExtraText()); }

std::wstring GetCallTypeText() { return LaunchCallTypeOf(GetCallExtraText()); }

namespace {

// The login type is compared as a text of the user's locale.
CComBSTR OpenIdOfLogin(const wchar_t* szType) {
  if (!LocaleBstrEqual(CComBSTR(GetMainLoginTypeOrNone()), CComBSTR(szType))) return CComBSTR(L"");
  return CComBSTR(GetMainLoginOpenId().c_str());
}

}  // namespace

CComBSTR GetKiroOpenid() { return OpenIdOfLogin(L"kiro"); }

CComBSTR GetYpOpenid() { return OpenIdOfLogin(L"yp"); }

CString GetSonderA3Text() { return CString(lx::Utf8ToWide(SonderClient::GetA3()).c_str()); }

std::vector<HWND> FindProcessLeafWindows(HWND hParent, DWORD dwProcessId) {
  struct Search {
    DWORD dwPid;
    std::vector<HWND> found;
  };
  auto collect = [](HWND h, LPARAM l) -> BOOL {
    auto* s = reinterpret_cast<Search*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == s->dwPid) s->found.push_back(h);
    return TRUE;
  };
  Search all{dwProcessId, {}};
  EnumChildWindows(hParent, collect, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> leaves;
  for (HWND h : all.found) {
    Search below{dwProcessId, {}};
    EnumChildWindows(h, collect, reinterpret_cast<LPARAM>(&below));
    if (below.found.empty()) leaves.push_back(h);
  }
  return leaves;
}

HRESULT CWebkitBrowser3::OnMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pMsg && pMsg->uMsg == PwMsg::RectChanged) _OnMessageUpdateCloseBtn();
  return S_OK;
}

// The close button window is never created in this program.
void CWebkitBrowser3::_OnMessageUpdateCloseBtn() {
  if (m_closeBtn.GetElement()) m_closeBtn.UpdatePosition();
}

void CWebkitBrowser3::OnWebkitBrowser3CloseBtnClick() {
  LogFmt(L"CWebkitBrowser3::OnWebkitBrowser3CloseBtnClick", L"enter");
  if (m_pCallBack) m_pCallBack->OnCloseBtnClick();
}

HRESULT CWebkitBrowser3::OnTimer(UINT nTimerId) {
  if (nTimerId == kTimerVisibility) _NotifyPageVisibility(_IsViewVisible());
  if (nTimerId == kTimerFocus) _FixWebview2Focus();
  return S_OK;
}

HRESULT CWebkitBrowser3::Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) {
  if (!bstrTopic || !*bstrTopic) return S_OK;
  if (m_pWebView) {
    CComBSTR topic(bstrTopic), param(bstrParam ? bstrParam : L""), flag((nFlag & 0xFFFF) == 0xFFFF ? L"1" : L"0");
    BSTR args[3] = {topic, param, flag};
    m_pWebView->CallJsFunction(L"Mivo_OnObserve", 3, args, nullptr);
  }
  if (IsWindowTopic(bstrTopic)) {
    RkTimer::EraseTimerCallback(m_timerCallback, kTimerVisibility);
    RkTimer::SetTimeout(700, m_timerCallback, kTimerVisibility);
  }
  if (W(bstrTopic) == L"OnWebkit3CookieUpdate") ReloadOnCookieUpdate();
  return S_OK;
}

void CWebkitBrowser3::_NotifyPageVisibility(BOOL bShow) {
  if (!m_pWebView) return;
  JsonRecord record;
  record.Clear();
  record.SetText("url", W(m_bsLastUrl));
  CComBSTR topic(bShow ? L"onPageShow" : L"onPageHide"), param = JsonValueToBSTR(record), flag(L"0");
  BSTR args[3] = {topic, param, flag};
  m_pWebView->CallJsFunction(L"Mivo_OnObserve", 3, args, nullptr);
}

BOOL CWebkitBrowser3::_IsViewVisible() {
  if (!m_pWebView || !IsShown()) return FALSE;
  HWND hWnd = nullptr;
  m_pWebView->GetHostWindow(&hWnd);
  return hWnd && IsWindow(hWnd) && IsWindowVisible(hWnd) && !IsIconic(hWnd);
}

void CWebkitBrowser3::_OnReady() {
  static const wchar_t* kFn = L"CWebkitBrowser3::_OnReady";
  LogFmt(kFn, L"m_emEmbedType=" + std::to_wstring(m_emEmbedType) + L", bstrUrl=" + W(m_bsLastUrl));
  if (m_bShowLoadingLayout) {
    _ShowLoadingState(FALSE);
    _ShowErrorState(FALSE, FALSE);
  }
  if (m_pWebView) m_pWebView->SetLoadingLayout(FALSE);
  if (m_pCallBack) m_pCallBack->OnReady();
}

void CWebkitBrowser3::_OnClose() {
  LogFmt(L"CWebkitBrowser3::_OnClose", L"m_emEmbedType=" + std::to_wstring(m_emEmbedType) + L", bstrUrl=" + W(m_bsLastUrl));
  if (m_pCallBack) m_pCallBack->OnClose();
}

void CWebkitBrowser3::_Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) {
  const std::wstring cmd = MakePlayCommand(bsVbarId, bsVideoId, dwDefSrc);
  if (cmd.empty()) return;
  WV2_LOG(L"CWebkitBrowser3::_Play", L"[%s]SSO=%s", L"CWebkitBrowser3::_Play", cmd.c_str());
  OpenMivo(cmd.c_str());
}

// --- script calls -----------------------------------------------------------------------

bool CWebkitBrowser3::_ObserverRegister(bool bAdd, LPCWSTR szTopic, HRESULT* phr) {
  if (!_EnsureObserverService()) return false;
  return RegisterPageTopic(m_pObserverService, static_cast<IObserver*>(this), bAdd, szTopic, phr);
}

int CWebkitBrowser3::_OnJsInvokeWebInterface(LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  static const wchar_t* kFn = L"CWebkitBrowser3::_OnJsInvokeWebInterface";
  if (!szName || !pParams || !pResult) return 1;
  CComBSTR param(L"");
  if (ArgCount(pParams) >= 1 && ArgIsText(pParams, 0)) param = ArgText(pParams, 0);
  else LogFmt(kFn, L"[" + std::wstring(szName) + L"]");
  webinterface::CallerPage page{CallerAddress(m_bsPageUrl)};
  CComBSTR answer = webinterface::callHandler(CComBSTR(szName), param, page);
  VariantInit(pResult);
  pResult->vt = VT_BSTR;
  pResult->bstrVal = answer.Detach();
  return 1;
}

HRESULT CWebkitBrowser3::_InvokeFromHost(LPCWSTR szMethod, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult) {
  DISPPARAMS params{};
  params.rgvarg = const_cast<VARIANT*>(pArgs);
  params.cArgs = cArgs;
  return OnJSInvoke(szMethod, &params, pResult);
}

HRESULT CWebkitBrowser3::OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  // Only a page the host trusts reaches the client.
  if (!szMethod || !m_bInWhiteList || !CallerFrameTrusted()) return S_OK;
  if (m_pCallBack) {
    BOOL bHandled = FALSE;
    m_pCallBack->OnJSInvoke(CComBSTR(szMethod), pParams, pResult, &bHandled);
    if (bHandled) return S_OK;
  }
  // "CallHandler" calls the method its first argument names with the rest.
  if (std::wstring(szMethod) == L"CallHandler") {
    if (ArgCount(pParams) < 1 || !ArgIsText(pParams, 0) || !pResult) return S_OK;
    const std::wstring name = ArgText(pParams, 0);
    DISPPARAMS rest{};
    rest.cArgs = pParams->cArgs - 1;
    rest.rgvarg = rest.cArgs ? pParams->rgvarg + 1 : nullptr;
    DispatchJSMethod(name.c_str(), &rest, pResult);
    return S_OK;
  }
  DispatchJSMethod(szMethod, pParams, pResult);
  return S_OK;
}

void CWebkitBrowser3::DispatchJSMethod(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  const std::wstring name = szMethod;
  HRESULT hr = E_FAIL;
  if (name == L"AddObserver" || name == L"RemoveObserver") {
    if (ArgCount(pParams) == 1 && ArgIsText(pParams, 0) && pParams->rgvarg[0].bstrVal)
      _ObserverRegister(name == L"AddObserver", pParams->rgvarg[0].bstrVal, &hr);
    AnswerBool(pResult, SUCCEEDED(hr));
  } else if (name == L"OnReady") {
    _OnReady();
  } else if (name == L"Close") {
    _OnClose();
  } else if (name == L"SetAutoRun") {
    if (ArgCount(pParams) == 1 && pParams->rgvarg[0].vt == VT_BOOL)
      RequestAutoRun(m_systemStart, pParams->rgvarg[0].boolVal != 0);
  } else if (!webkit_bridge::DispatchWebkit3Method(this, szMethod, pParams, pResult)) {
    _OnJsInvokeWebInterface(szMethod, pParams, pResult);
  }
}
