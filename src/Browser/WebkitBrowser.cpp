/*
 * Hosts a web page element inside a client frame and stands between the page, the client and the
 * owner's callback. CreateWebkit builds the element, hooks its events and registers the script
 * names; navigation events then keep the last address, the load clock and the whitelist flag
 * m_bInWhiteList current. Script calls arrive at OnJSInvoke, which lets them through only while
 * that flag is set and offers them to the callback before the built-in handlers. Timers carry
 * delayed work: page visibility, the second full-screen pass and the load timeout. Destroy unhooks
 * the sinks and releases the element before letting the frame go.
 */
#include "Browser/WebkitBrowser.h"
#include "Records/RkRecord.h"

#include <algorithm>
#include <cwctype>

#include "Browser/UIWebkitFullscreenDlg.h"
#include "Browser/WebInterface.h"
#include "CommandUrls/AllowedCommands.h"
#include "Browser/SystemStart.h"
#include "Browser/WebkitBrowserBridge.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "ledger/WebBrowserServices.h"
#include "ledger/CommonInfo.h"
#include "ledger/PopupWindows.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "runnel/TimeTicks.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "tallow/AppDataPath.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "tallow/PortingAppBusiness.h"
#include "win/WindowMessages.h"

using lx::plat::LoggedText;

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
// The three timers share one callback, m_spTimerCallback, and OnTimer tells them apart by id, so a
// new timer needs a number of its own. Code that sets one erases the same id first, which restarts
// the wait instead of leaving two pending.
constexpr UINT kTimerFullscreenFix = 263;
constexpr UINT kTimerVisibility = 264;
constexpr UINT kTimerTimeOut = 265;
// Private to the window made by CreateCommonInfoWindow. Its WPARAM is an owned CommonInfoPair
// pointer that the handler deletes, so no other use may post this number to that window.
constexpr UINT kMsgCommonInfo = 2025;

#define WEBKIT_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)
// Takes a std::wstring expression; a temporary built in the argument lives until the log call
// ends, so its c_str() stays valid for the call.
#define WEBKIT_LOG_FMT(fn, text) KiroLogOutToFileFMTW(L"", kModule, 1, __FILE__, __LINE__, fn, (text).c_str())

// Process-wide, built by the first CreateWebkit that finds them empty.
std::wstring g_strUserAgent;
std::wstring g_strCachePath;

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::wstring W(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

// Fills the "{}" marks from left to right: pattern "[{}]{}" with the values "f" and "a=1" gives
// "[f]a=1". A mark without a value becomes nothing and surplus values are ignored. Inserted text
// is not scanned again, so braces inside an address stay as they are.
std::wstring Fmt(const std::wstring& pattern, const std::vector<std::wstring>& values) {
  std::wstring out;
  size_t v = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == L'{' && i + 1 < pattern.size() && pattern[i + 1] == L'}') {
      out += v < values.size() ? values[v++] : L"";
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The key and value that SetInfo hands to message 2025.
using CommonInfoPair = std::pair<std::wstring, std::wstring>;

}  // namespace

// --- script helpers -----------------------------------------------------------

namespace webkit_script {

// One list serves two uses: RegisterPageTopic subscribes to these along with the visibility
// topics, and Observe rechecks visibility when one arrives. Keep the written size equal to the
// list, since a larger one would leave null entries that IsWindowTopic would compare against.
const wchar_t* const kWindowTopics[5] = {L"OnVideoStoreTabSwitch", L"OnWindowHide", L"OnWindowShow",
                                         L"OnWindowMinimized", L"OnWindowRestored"};

bool IsWindowTopic(BSTR topic) {
  const std::wstring t = W(topic);
  for (const wchar_t* k : kWindowTopics)
    if (t == k) return true;
  return false;
}

// Tries the window itself, then its owner, so a dialog owned by the main window still answers
// "main". The search stops after that one step up; a null handle or an unknown window gives the
// empty string, not null.
CComBSTR ClientWindowNameOf(HWND hWnd) {
  for (int pass = 0; pass < 2 && hWnd; ++pass) {
    if (hWnd == business::GetMivoDlgHwnd()) return CComBSTR(L"main");
    if (hWnd == business::GetMivoPlayerDlgHwnd()) return CComBSTR(L"player");
    if (hWnd == business::GetMivoMovieTheaterPlayerDlgHwnd()) return CComBSTR(L"movieTheaterPlayer");
    hWnd = GetWindow(hWnd, GW_OWNER);
  }
  return CComBSTR(L"");
}

// Returns false, with *phr untouched, when there is no service, so callers must set *phr
// beforehand. *phr reports just the topic the page named; results for the window topics added or
// removed with it are dropped.
bool RegisterPageTopic(IObserverService* pService, IObserver* pSelf, bool bAdd, LPCWSTR szTopic, HRESULT* phr) {
  if (!pService) return false;
  *phr = bAdd ? pService->AddObserver(szTopic, pSelf) : pService->RemoveObserver(szTopic, pSelf);
  const std::wstring topic = szTopic;
  if (topic != L"onPageShow" && topic != L"onPageHide") return true;
  // Either visibility topic brings the window and tab topics, and takes them
  // away again, whatever the page still holds.
  for (const wchar_t* t : kWindowTopics) {
    if (bAdd) pService->AddObserver(t, pSelf);
    else pService->RemoveObserver(t, pSelf);
  }
  return true;
}

// The record holds bare pointers into the strings of st, so it is good only while st lives.
// _ReportStatus passes a temporary, which lasts until this call returns.
void ReportOpenUrlStatus(const OpenUrlStatus& st) {
  business::WebOpenUrlInfo info;
  info.kind = st.nKind;
  info.url = st.url.c_str();
  info.detail = st.detail.c_str();
  info.extra = st.extra.c_str();
  info.code = st.nCode;
  info.value = st.llValue;
  info.memDeltaMB = st.fMemDelta;
  info.isCertError = st.bCertError;
  info.isWebView2 = st.bWebView2;
  info.embedType = st.nEmbedType;
  business::ReportH5OpenUrlStatus(info);
}

// A start of 0 means that no load is being timed and gives 0. Both readings are cut to thousands
// before the subtraction: a start of 5000900 and a present value of 7000100 give 7000 - 5000 =
// 2000.
DWORD LoadTimeSince(LONGLONG llStartTicks) {
  if (!llStartTicks) return 0;
  const LONGLONG now = AsyncTask::TimeTicks::Now().ToInternalValue();
  return static_cast<DWORD>(now / 1000 - llStartTicks / 1000);
}

// Multiplies by 1/1024 twice, in double, and narrows to float at the end: 209715200 becomes 200.
float WorkingSetMB(const base::ProcessMetrics& metrics) {
  return static_cast<float>(static_cast<double>(metrics.GetProcessWorkSetUsage()) * 0.0009765625 * 0.0009765625);
}

// These helpers accept a null DISPPARAMS and an index past the end. By the IDispatch convention
// arguments are stored in reverse, so index 0 is the last one the script wrote. Types must match
// exactly: a number passed as a double is not VT_I4, and ArgInt answers 0 for it.
UINT ArgCount(DISPPARAMS* p) { return p ? p->cArgs : 0; }
bool ArgIsText(DISPPARAMS* p, UINT i) { return p && p->rgvarg && i < p->cArgs && p->rgvarg[i].vt == VT_BSTR; }
bool ArgIsInt(DISPPARAMS* p, UINT i) { return p && p->rgvarg && i < p->cArgs && p->rgvarg[i].vt == VT_I4; }
std::wstring ArgText(DISPPARAMS* p, UINT i) { return ArgIsText(p, i) ? W(p->rgvarg[i].bstrVal) : std::wstring(); }
LONG ArgInt(DISPPARAMS* p, UINT i) { return ArgIsInt(p, i) ? p->rgvarg[i].lVal : 0; }

void AnswerBool(VARIANT* pResult, bool b) {
  if (!pResult) return;
  VariantInit(pResult);
  pResult->vt = 12;
  pResult->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

// Seven characters are the length of "mivoex:", the longer of the two prefixes, so the rest of a
// long address need not be lowercased. Case does not matter: "MIVO:" matches too.
bool IsClientScheme(const std::wstring& url) {
  const std::wstring l = Lower(url.substr(0, 7));
  return l.rfind(L"mivo:", 0) == 0 || l.rfind(L"mivoex:", 0) == 0;
}

bool IsAppScheme(const std::wstring& url) { return Lower(url.substr(0, 4)) == L"app:"; }

bool IsOpenableWebAddress(const std::wstring& url) {
  if (!lx::IsHttpAddress(url) || url.find(L"://") + 3 >= url.size()) return false;
  return std::none_of(url.begin(), url.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

// Checks the frame whose script is calling, which may differ from the main page. When no caller
// address is known this check passes, and the decision in OnJSInvoke rests on the page's own flag,
// which it tests first.
bool CallerFrameTrusted() {
  const std::wstring caller = Util::Pw::GetScriptCallerUrl();
  return caller.empty() || business::CheckURLIsInWhiteList(caller.c_str());
}

// Prefers the address of the calling script and falls back to the page's address when there is
// none.
std::wstring CallerAddress(BSTR bsPageUrl) {
  const std::wstring caller = Util::Pw::GetScriptCallerUrl();
  return caller.empty() ? W(bsPageUrl) : caller;
}

// Sets the flag in either direction, unlike TrustStartingPage, which can only clear it. Null and
// empty addresses give 0, and the page address is replaced whatever the outcome.
bool TrustCommittedPage(BSTR bsUrl, int& bInWhiteList, CComBSTR& bsPageUrl) {
  bInWhiteList = (bsUrl && *bsUrl && business::CheckURLIsInWhiteList(bsUrl)) ? 1 : 0;
  bsPageUrl = bsUrl;
  return bInWhiteList != 0;
}

bool LastUrlTrusted(BSTR bsLastUrl) {
  return !bsLastUrl || !*bsLastUrl || business::CheckURLIsInWhiteList(bsLastUrl);
}

// Moving from a listed page to an unlisted address clears the flag at once. Moving from an
// unlisted page to a listed address changes nothing here and still answers false, because the old
// page stays on screen until the new one commits.
bool TrustStartingPage(BSTR bsUrl, int& bInWhiteList, CComBSTR& bsPageUrl) {
  // The page being left keeps its trust only while the new address is listed.
  if (!business::CheckURLIsInWhiteList(bsUrl)) {
    bInWhiteList = 0;
    bsPageUrl = bsUrl;
  }
  return bInWhiteList != 0;
}

// Both the page and the frame that started the navigation must be listed, so an unlisted frame
// embedded in a listed page cannot launch client commands. A missing or empty "frameURL" counts as
// unlisted.
bool NavigatingFrameTrusted(IRkData* pData, bool bPageTrusted) {
  if (!bPageTrusted || !pData) return false;
  const CComBSTR frame = rk_record::Bstr(pData, L"frameURL");
  return frame.m_str && *frame.m_str && business::CheckURLIsInWhiteList(frame) != 0;
}

// Client and app links are cancelled here whatever the verdict, because the web element has no
// page to load for them. The result tells the caller what to do instead; with Page, bCancel is
// left as it was.
StartingNavigation SortStartingNavigation(IRkData* pData, const std::wstring& url, bool bPageTrusted) {
  if (IsClientScheme(url)) {
    pData->SetInt(L"bCancel", 1);
    return NavigatingFrameTrusted(pData, bPageTrusted) ? StartingNavigation::ClientLink
                                                       : StartingNavigation::RefusedClientLink;
  }
  if (IsAppScheme(url)) {
    pData->SetInt(L"bCancel", 1);
    return StartingNavigation::AppLink;
  }
  return StartingNavigation::Page;
}

// Applies only while RestirctRedirectInWhiteList answers true, and does not look at bMain, so
// frames inside the page are held to the list as well.
bool CancelUnlistedRedirect(IRkData* pData, BSTR bsUrl) {
  if (!business::RestirctRedirectInWhiteList() || business::CheckURLIsInWhiteList(bsUrl)) return false;
  pData->SetInt(L"bCancel", 1);
  return true;
}

namespace {
std::wstring Enc(const std::wstring& s) { return std::wstring(base::FormUrlEncode(s.c_str()).GetString()); }
}  // namespace

std::wstring MakePlayCommand(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) {
  const std::wstring vbar = W(bsVbarId), vid = W(bsVideoId);
  if (vid.empty()) return L"";
  if (vbar.empty()) return L"mivo://sso/videoid=" + Enc(vid) + L"&stoplast=1";
  return L"mivo://sso/vbarid=" + Enc(vbar) + L"&videoid=" + Enc(vid) + L"&defsrc=" + std::to_wstring(dwDefSrc) +
         L"&stoplast=1";
}

// Each text value is encoded before it is joined, so a name such as "A&B" travels as "A%26B" and
// cannot start a parameter of its own. The two numbers need no encoding.
std::wstring MakeOutsideSourceCommand(const std::wstring& name, const std::wstring& id, const std::wstring& picurl,
                                      const std::wstring& portalurl, LONG copyrightowner, LONG type) {
  // The player fetches the picture: only a web address, else its default one.
  std::wstring picture = picurl;
  if (!picture.empty() && !IsOpenableWebAddress(picture)) {
    static const wchar_t* const kFn = L"webkit_script::MakeOutsideSourceCommand";
    WEBKIT_LOG_FMT(kFn, L"[" + std::wstring(kFn) + L"] picurl is no web address, the default picture shows: " +
                            LoggedText(Enc(picture)));
    picture.clear();
  }
  return L"mivoex://openportal/name=" + Enc(name) + L"&id=" + Enc(id) + L"&picurl=" + Enc(picture) +
         L"&portalurl=" + Enc(portalurl) + L"&copyrightowner=" + std::to_wstring(copyrightowner) + L"&type=" +
         std::to_wstring(type);
}

// The flags are written as their numeric BOOL values, so TRUE appears as "1". Title and address
// are encoded because both can hold '&' or '='.
std::wstring MakeHintBrowseCommand(DWORD dwWidth, DWORD dwHeight, const std::wstring& title, BOOL bModal,
                                   BOOL bNoBorder, const std::wstring& url) {
  return L"mivoex://openhintbrowsedlg/width=" + std::to_wstring(dwWidth) + L"&height=" + std::to_wstring(dwHeight) +
         L"&title=" + Enc(title) + L"&domodal=" + std::to_wstring(bModal) + L"&noborder=" +
         std::to_wstring(bNoBorder) + L"&hintbrowseurl=" + Enc(url);
}

// Timer 1 means on and timer 2 means off, handled 500 ms later in CreateAutoRunWindow. Setting a
// running id restarts it, so the last request wins: on at 0 ms, off at 100 and on again at 200
// makes timer 2 fire at about 600 and timer 1 at about 700, ending with on.
void RequestAutoRun(Helpers::GUI::MessageWindow& window, BOOL bOn) {
  // The store-packaged edition starts as its store says.
  if (IsPortingAppPack()) return;
  NotifyAutoRunChange(bOn, FALSE);
  if (window.GetHwnd()) SetTimer(window.GetHwnd(), bOn ? 1 : 2, 500, nullptr);
}

}  // namespace webkit_script

using namespace webkit_script;

// --- construction ------------------------------------------------------------

const std::vector<LPCWSTR>& CWebkitBrowser::RegisteredScriptNames() {
  // CreateWebkit registers these names with the element. AddObserver, RemoveObserver, OnReady and
  // SetAutoRun are answered in OnJSInvoke itself and the others go on to DispatchWebkitMethod, so
  // a new name needs both an entry here and a handler there. The static list and its literals stay
  // valid for the life of the process.
  static const std::vector<LPCWSTR> names = {
      L"GetObject", L"GetObjectEx", L"CallHandler", L"RegisterHandler", L"GetVersion", L"GetVersionDescription",
      L"GetProtocalVersion", L"OpenMivo", L"GetKiroFacePath", L"GetMivoWebTemplPath", L"GetMyData",
      L"GetRecentItems", L"LoginMivo", L"LogoutMivo", L"GetDownloadCount", L"OpenURLUsingIE", L"AddObserver",
      L"RemoveObserver", L"NotifyObservers", L"HintBrowseDlg", L"HintBrowseDlgEx", L"HintDlg", L"ShowMenu",
      L"OnClose", L"CallFlashFC", L"LoginMivoWithPay", L"LoginWithYapperPay", L"OpenMiniPay", L"OpenPortal",
      L"AddOutsideSourcePlay", L"GetGUID", L"SetAutoRun", L"IsAutoRun", L"IsBarPri", L"CompleteUnlock",
      L"GetVideoStoreTab", L"openVipPaymask", L"GetServerGuid", L"GetStatisicBasicInfo", L"GetContainer",
      L"EnableKeyMessage", L"GetBucketId", L"GetChannelInfo", L"SetInfo", L"GetInfo", L"OnReady", L"StatReport",
      L"IsAppStoreVersion", L"triggerExposureInCurrentPage", L"triggerClickInCurrentPage",
      L"triggerEventInCurrentPage", L"GetRlUsid", L"GetRlAppStarttime", L"GetCtime", L"GetA3", L"GetRlMainlogin",
      L"GetRlYpOpenid", L"GetRlKiroOpenid", L"GetAppVr", L"GetCallType", L"GetCallFrom", L"GetCallExtra",
      L"GetChannelId", L"GetTabExperimentId", L"GetDevBrand", L"GetDevModel", L"GetWifiMac", L"GetWifiSSid",
      L"openHintBrowser"};
  return names;
}

CWebkitBrowser::CWebkitBrowser(IWebkitCallBack* pCallBack)
    : m_spTimerCallback(this),
      m_pCallBack(pCallBack),
      m_eventHelper(this),
      m_spJSHostSink(this),
      m_spMessageListener(this),
      m_spMenuEventListener(this) {
  // The sinks are objects of their own that call back into this one through bound methods. The
  // script and menu sinks are bound later, in CreateWebkit, since they have nothing to report
  // before the element exists.
  m_spMessageListener->BindOnMessage(&CWebkitBrowser::OnMessage);
  CreateAutoRunWindow(m_wndAutoRun);
  CreateCommonInfoWindow(m_wndCommonInfo);
  m_nLoadFailImageMinHeight = 50;
  m_bTimeOutDetection = 0;
  m_spTimerCallback->BindOnTimer(&CWebkitBrowser::OnTimer);
}

// The sinks may still be held by the frame, the element or the timer service after this object is
// gone, so each is unbound here to keep a late event from calling a dead object. The two message
// windows go as well, because the auto-run handler holds a reference to its window member.
CWebkitBrowser::~CWebkitBrowser() {
  RkTimer::EraseTimerCallback(m_spTimerCallback, 0);
  m_wndCommonInfo.DestroyWindowAndHandlers();
  if (_EnsureObserverService()) m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  m_spObserverService.Release();
  m_wndAutoRun.DestroyWindowAndHandlers();
  m_spMenuEventListener->UnbindAll();
  if (m_wndFullscreen.GetElement()) m_wndFullscreen.Destroy();
  m_spMessageListener->UnbindAll();
  _RemoveMessageListener();
  m_spJSHostSink->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  m_spMainModule.Release();
  m_spClientInfo.Release();
  m_spUserData.Release();
  m_pLoadFailImage.Release();
  m_pWebkit.Release();
  m_spTimerCallback->UnbindAll();
}

HRESULT CWebkitBrowser::OnPaint(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d) {
  if (m_pCallBack) m_pCallBack->OnNotify(a, b, c, d);
  return S_OK;
}

// Made on first need and kept; a failed attempt leaves the pointer null, so the next call tries
// again. Test the result before using m_spObserverService.
BOOL CWebkitBrowser::_EnsureObserverService() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  return m_spObserverService != nullptr;
}

BOOL CWebkitBrowser::_EnsureClientInfo() {
  if (!m_spClientInfo)
    FileCoCreateInstance(kVantorModuleName, CLSID_ClientInformation, nullptr, CLSCTX_ALL, __uuidof(IClientInformation),
                         reinterpret_cast<void**>(&m_spClientInfo));
  return m_spClientInfo != nullptr;
}

void CWebkitBrowser::_RemoveMessageListener() {
  if (!m_pFrame) return;
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pFrame.Get()));
  if (spSupporter) spSupporter->RemoveMessageListener(m_spMessageListener);
}

// Needs m_pFrame to be set and returns 1 on success, 0 otherwise. On failure m_pWebkit stays null,
// which the other methods read as having no page.
BOOL CWebkitBrowser::CreateWebkit() {
  static const wchar_t* kFn = L"CWebkitBrowser::CreateWebkit";
  if (!m_pFrame) return 0;
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pFrame.Get()));
  // Added before the element exists, which does no harm: OnMessage ignores size messages until
  // m_pWebkit is set.
  if (spSupporter) spSupporter->AddMessageListener(m_spMessageListener);
  if (g_strUserAgent.empty()) {
    CComPtr<IClientInformation> spInfo;
    FileCoCreateInstance(kVantorModuleName, CLSID_ClientInformation, nullptr, CLSCTX_ALL, __uuidof(IClientInformation),
                         reinterpret_cast<void**>(&spInfo));
    if (spInfo) {
      LONG nVersion = 0, nProtocol = 0;
      spInfo->GetClientVersion(&nVersion);
      spInfo->GetProtocolVersion(&nProtocol);
      // Both numbers must be known, or the part is left out. Version 5000 with protocol 7 gives "
      // Mivo/5000/7"; a configured extra text follows after a space.
      if (nVersion && nProtocol)
        g_strUserAgent = L" Mivo/" + std::to_wstring(nVersion) + L"/" + std::to_wstring(nProtocol);
    }
    const CString extra = GetConfigString(L"UserAgent", L"CommonUserAgent56", L"", 1);
    if (!extra.IsEmpty()) g_strUserAgent += L" " + std::wstring(extra.GetString());
  }
  if (g_strCachePath.empty()) g_strCachePath = std::wstring(GetAppDataPath().GetString()) + L"webkit_cache\\";

  CComPtr<IPwWebkit> spWebkit;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwWebkit), __uuidof(IPwWebkit), &spWebkit)) || !spWebkit) {
    WEBKIT_LOG(kFn, L"[error]CWebkitBrowser::CreateWebkit: CreateObject faild");
    return 0;
  }
  CComPtr<IRkData> spProps, spCreate;
  Util::Data::CreateRkData(&spProps);
  Util::Data::CreateRkData(&spCreate);
  if (spProps && spCreate) {
    if (!g_strUserAgent.empty()) spProps->SetString(L"UA", g_strUserAgent.c_str());
    if (!g_strCachePath.empty()) spProps->SetString(L"cachePath", g_strCachePath.c_str());
    spProps->SetInt(L"windowless", m_bWindowless);
    spProps->SetInt(L"blendnone", m_bBlendNone);
    spCreate->SetData(L"properties", spProps);
  }
  // An element that could not be made under the frame is not kept: the frame
  // stays without one, as when the object itself could not be made.
  if (FAILED(spWebkit->Create(m_pFrame.Get(), spCreate))) {
    WEBKIT_LOG(kFn, L"[error]CWebkitBrowser::CreateWebkit: CreateObject faild");
    return 0;
  }
  // Kept only now that Create has succeeded, since the rest of the class takes a non-null
  // m_pWebkit as a usable element. SetLoadFailImage further down depends on it as well.
  m_pWebkit = spWebkit;
  m_pWebkit->SetSlot(94, PwSlotValue::MakeInt(1));
  m_pWebkit->SetSlot(143, PwSlotValue::MakeInt(1));
  m_pWebkit->SetSlot(305, PwSlotValue::MakeInt(1));
  m_pWebkit->SetPageMenuDisabled(FALSE);
  m_pWebkit->SetJSHost(m_spJSHostSink);

  IPwElement* e = m_pWebkit;
  m_eventHelper.AddEventListener(e, PwWebkitEvent::BeforeNavigate, &CWebkitBrowser::OnPwEvent_OnBeforeNavigate);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::NavigateComplete, &CWebkitBrowser::OnPwEvent_OnNavigateComplete);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::NavigateError, &CWebkitBrowser::OnPwEvent_OnNavigateError);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::DocumentComplete, &CWebkitBrowser::OnPwEvent_OnDocumentComplete);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::NewWindow, &CWebkitBrowser::OnPwEvent_OnNewWindow);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::Crash, &CWebkitBrowser::OnPwEvent_OnCrash);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::PluginDownloadComplete,
                                 &CWebkitBrowser::OnPwEvent_OnPluginDownloadComplete);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::ContextMenu, &CWebkitBrowser::OnPwEvent_OnContextMenu);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::FullscreenChange,
                                 &CWebkitBrowser::OnPwEvent_OnFullscreenModeChange);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::EscKey, &CWebkitBrowser::OnPwEvent_OnEscKeyDown);
  m_eventHelper.AddEventListener(e, PwWebkitEvent::CertificateError, &CWebkitBrowser::OnPwEvent_OnCertificateError);
  m_spJSHostSink->BindInvoke(&CWebkitBrowser::OnJSInvoke);
  // Destroy unbinds this sink and the script sink and drops the event listeners, so these hooks
  // belong to one element's lifetime and are made anew with each CreateWebkit.
  m_spMenuEventListener->BindOnPwEvent(&CWebkitBrowser::OnContextMenuCommand);

  const auto& names = RegisteredScriptNames();
  m_pWebkit->RegisterJsMethods(const_cast<LPCWSTR*>(names.data()), static_cast<LONG>(names.size()), 1);
  m_pWebkit->SetLoadingImage(L"platformres:Common\\loading.gif");
  m_pWebkit->SetLoadingText(L"正在加载，请稍候...");
  m_pWebkit->SetLoadFailText(L"很抱歉，加载失败了");
  m_pWebkit->SetRetryButtonName(L"WebkitBrowserButtonRetry");
  SetLoadFailImage(L"platformres:Common\\no_result.svg");
  return 1;
}

// Takes the page down while the object itself lives on. Callbacks into this object are cut in
// stages, then the stored state is reset, and the frame goes last because the element and the fail
// image were created under it.
void CWebkitBrowser::Destroy() {
  static const wchar_t* kFn = L"CWebkitBrowser::Destroy";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  if (m_wndFullscreen.GetElement()) {
    m_wndFullscreen.Show(SW_HIDE);
    m_wndFullscreen.Destroy();
  }
  // The listener calls this object no more; it also leaves the frame, which
  // an owner may give to a new browser each time it shows its page again.
  m_spMessageListener->UnbindAll();
  _RemoveMessageListener();
  RkTimer::EraseTimerCallback(m_spTimerCallback, 0);
  if (_EnsureObserverService()) m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
  OpenUrl(L"");
  if (m_pWebkit) {
    m_pWebkit->Destroy();
    m_pWebkit.Release();
  }
  if (m_pLoadFailImage) {
    m_pLoadFailImage->Destroy();
    m_pLoadFailImage.Release();
  }
  // Cleared after the element's own Destroy, so an event raised during that call could still reach
  // the owner. From here on the owner hears nothing, and its pointer is not kept past its use.
  m_pCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_spJSHostSink->UnbindAll();
  m_spMenuEventListener->UnbindAll();
  // Emptied, not cleared: a destroyed frame answers an empty URL, one that
  // never navigated answers none.
  m_bsLastUrl = L"";
  m_bLoadFailed = 0;
  m_emEmbedType = 0;
  m_bInWhiteList = 0;
  m_bsPageUrl.Empty();
  m_spClientInfo.Release();
  // An attached frame belongs to someone else and is just let go; a frame that is not attached is
  // destroyed with the page.
  if (m_pFrame) {
    if (IsAttached()) Detach();
    else CJtPwFrame::Destroy();
  }
}

// --- small operations ----------------------------------------------------------

void CWebkitBrowser::SetNewWindowInPlace(BOOL bInPlace) {
  // Ignored until CreateWebkit has succeeded, so set it afterwards. OnPwEvent_OnNewWindow reads
  // the flag.
  if (m_pWebkit) m_bNewWindowInPlace = bInPlace ? 1 : 0;
}

// The address last asked for or started, which may not have loaded yet; GetElementUrl asks the
// element for its document's address instead.
CComBSTR CWebkitBrowser::GetCurrentUrl() const { return m_bsLastUrl; }

CComBSTR CWebkitBrowser::GetElementUrl() const {
  CComBSTR url(L"");
  if (m_pWebkit) {
    CComBSTR doc;
    if (SUCCEEDED(m_pWebkit->GetDocumentUrl(&doc)) && doc) url = doc;
  }
  return url;
}

// Returns 1 when there is no element. The last parameter is not used: the script's return value is
// not handed back.
int CWebkitBrowser::CallJsFunction(BSTR bsName, int nCount, BSTR* pArgs, VARIANT*) {
  if (!m_pWebkit) return 1;
  return m_pWebkit->CallJsFunction(bsName, nCount, pArgs, nullptr);
}

// Styles outside 1 to 7 are ignored. Style 5, for example, keeps the background and colour 325,
// sets colour 326 and takes the white-background fail image; style 1 sets the background and both
// colours.
void CWebkitBrowser::SetPageStyle(int nStyle) {
  if (!m_pWebkit || nStyle < 1 || nStyle > 7) return;
  if (nStyle == 1 || nStyle == 2) SetBackgroundColor(0xFF2E2E36);
  if (nStyle == 7) SetBackgroundColor(0xFF26262B);
  if (nStyle != 5 && nStyle != 6) m_pWebkit->SetPageColor325(0xFF888888);
  m_pWebkit->SetPageColor326(0xFF888888);
  SetLoadFailImage(PageStyleFailImage(nStyle));
}

// Null is ignored, so this cannot detach an owner; Destroy is what clears the pointer.
void CWebkitBrowser::SetCallBack(IWebkitCallBack* pCallBack) {
  if (pCallBack) m_pCallBack = pCallBack;
}

void CWebkitBrowser::SetPageHidden(BOOL bHidden) {
  if (m_pWebkit) m_pWebkit->SetPageHidden(bHidden ? 1 : 0);
}

void CWebkitBrowser::RegisterJsMethods(LPCWSTR* ppNames, int nCount) {
  if (m_pWebkit) m_pWebkit->RegisterJsMethods(ppNames, nCount, 0);
}

void CWebkitBrowser::SetLoadFailImage(LPCWSTR szPath) {
  if (!m_pWebkit) return;
  m_strLoadFailImage = szPath ? szPath : L"";
  // Must come before the height test, because it resets m_nLoadFailImageMinHeight to 50.
  _CreateErrorImage();
  SIZE size{};
  GetSize(size);
  // A frame too low for the picture shows none: at height 40 the path is empty, at 50 the picture
  // is used. The path stays in m_strLoadFailImage, so OnMessage can bring the picture back when
  // the frame grows.
  m_pWebkit->SetLoadFailImage(size.cy < m_nLoadFailImageMinHeight ? L"" : m_strLoadFailImage.c_str());
}

void CWebkitBrowser::_CreateErrorImage() {
  if (!m_pWebkit) return;
  // The image element is made once under the frame and reused for later paths. If it cannot be
  // made the pointer stays null and the next call tries again; the element's own fail image is set
  // regardless.
  if (!m_pLoadFailImage) {
    CComPtr<IPwImageStatic> spImage;
    if (CreateCoreObject<IPwImageStatic>(&spImage.p) && spImage &&
        SUCCEEDED(spImage->Create(m_pFrame.Get(), nullptr))) {
      spImage->SetSlot(168, PwSlotValue::MakeInt(1));
      m_pLoadFailImage = spImage;
    }
  }
  if (m_pLoadFailImage) {
    m_pLoadFailImage->SetImage(m_strLoadFailImage.empty() ? nullptr : m_strLoadFailImage.c_str());
    m_pLoadFailImage->SetHidden(TRUE);
  }
  m_nLoadFailImageMinHeight = 50;
}

// --- navigation ------------------------------------------------------------------

void CWebkitBrowser::OpenUrl(LPCWSTR szUrl) {
  static const wchar_t* kFn = L"CWebkitBrowser::OpenUrl";
  if (!szUrl || !*szUrl) return;
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, strUrl=%s", kFn, m_emEmbedType, LoggedText(szUrl).c_str());
  // Only about:blank and http addresses load here. Anything else, client commands included, leaves
  // the last address and the page's flag untouched.
  if (!business::IsUrlIsAboutBlank(szUrl) && !business::IsHttpProtocol(szUrl)) {
    WEBKIT_LOG_FMT(kFn, Fmt(L"[{}]{}", {kFn, Fmt(L"strUrl={}, 非http地址", {LoggedText(szUrl)})}));
    return;
  }
  // Only the commit of a listed address raises the trust; an unlisted one
  // lowers it at once.
  if (!business::CheckURLIsInWhiteList(szUrl)) {
    WEBKIT_LOG_FMT(kFn, Fmt(L"[{}]{}", {kFn, Fmt(L"url={} not in CheckURLIsInWhiteList", {LoggedText(szUrl)})}));
    TrustStartingPage(CComBSTR(szUrl), m_bInWhiteList, m_bsPageUrl);
  }
  // Stored even when there is no element, so GetCurrentUrl answers the requested address before
  // anything has loaded.
  m_bsLastUrl = szUrl;
  if (m_pWebkit) {
    m_pWebkit->Navigate(szUrl);
    WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, strUrl=%s", kFn, m_emEmbedType, LoggedText(szUrl).c_str());
    _CheckLoadCountException();
    ReportWebkitLoadStart(szUrl, m_emEmbedType);
  }
}

void CWebkitBrowser::Refresh() {
  static const wchar_t* kFn = L"CWebkitBrowser::Refresh";
  // Reports a load start by hand with the last address, as OpenUrl does, so reloads count in the
  // load statistics too.
  if (!m_pWebkit) return;
  m_pWebkit->Reload();
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, m_bsLastUrl=%s", kFn, m_emEmbedType, LoggedText(W(m_bsLastUrl)).c_str());
  _CheckLoadCountException();
  ReportWebkitLoadStart(m_bsLastUrl, m_emEmbedType);
}

void CWebkitBrowser::ReloadIgnoreCache() {
  static const wchar_t* kFn = L"CWebkitBrowser::ReloadIgnoreCache";
  if (!m_pWebkit) return;
  m_pWebkit->ReloadIgnoreCache();
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, m_bsLastUrl=%s", kFn, m_emEmbedType, LoggedText(W(m_bsLastUrl)).c_str());
  _CheckLoadCountException();
  ReportWebkitLoadStart(m_bsLastUrl, m_emEmbedType);
}

BOOL CWebkitBrowser::ShowWindow(int nCmdShow) {
  if (m_pWebkit) {
    m_pWebkit->Show(nCmdShow);
    // A windowed element draws in a native child window of its own, which
    // follows the command too.
    if (!m_bWindowless) {
      HWND hWnd = nullptr;
      m_pWebkit->GetHostWindow(&hWnd);
      // Walks the host's direct children to the first window of class CefBrowserWindow and stops
      // there; command 2 of GetWindow is the next sibling. The host may hold other child windows,
      // which must not be shown or hidden with the page.
      for (HWND h = hWnd ? GetWindow(hWnd, GW_CHILD) : nullptr; h && IsWindow(h); h = GetWindow(h, 2)) {
        if (lx::plat::WindowClassName(h) == L"CefBrowserWindow") {
          ::ShowWindow(h, nCmdShow);
          break;
        }
      }
    }
  }
  Show(nCmdShow);
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerVisibility);
  // The page is told 700 ms later, when the new state has settled. Erasing first means that a
  // quick hide and show leads to one check, made on the final state.
  RkTimer::SetTimeout(700, m_spTimerCallback, kTimerVisibility);
  return 1;
}

DWORD CWebkitBrowser::_LoadTime() const { return LoadTimeSince(m_llNavigateStartTicks); }

float CWebkitBrowser::_WorkingSetMB() const { return WorkingSetMB(m_processMetrics); }

void CWebkitBrowser::_ReportStatus(int nKind, const CComBSTR& url, int nCode, LONGLONG llValue, float fMemDelta,
                                   BYTE bCertError) {
  ReportOpenUrlStatus({nKind, W(url), L"", L"", nCode, llValue, fMemDelta, bCertError, 0, m_emEmbedType});
}

// Decides what a starting navigation is before the owner hears of it. Client links end here, run
// or refused; pages and app links go on to the redirect check and then to the callback.
void CWebkitBrowser::OnPwEvent_OnBeforeNavigate(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnBeforeNavigate";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const bool bMain = rk_record::Flag(pData, L"bMain");
  const std::wstring u = W(url);
  const StartingNavigation kind = SortStartingNavigation(pData, u, m_bInWhiteList != 0);
  if (kind == StartingNavigation::RefusedClientLink) {
    WEBKIT_LOG_FMT(kFn, Fmt(L"[{}]{}", {kFn, Fmt(L"client link from an untrusted page refused m_emEmbedType=[{}], "
                                                 L"bsUrl=[{}], m_bsLastUrl=[{}]",
                                                 {std::to_wstring(m_emEmbedType), LoggedText(u),
                                                  LoggedText(W(m_bsLastUrl))})}));
    return;
  }
  if (kind == StartingNavigation::ClientLink) {
    // A trusted page's link still reaches the host only as an allowed command.
    if (!CheckOutsideCommand(u, kFn)) return;
    if (m_emEmbedType == 32) SetLastOpenMainPlayerSource(6);
    else if (m_emEmbedType == 11) SetLastOpenMainPlayerSource(14);
    AsynOpenSSO(u.c_str());
    return;
  }
  // Frames inside the page must not touch this state: the last address, the failure mark and the
  // load's starting clock and memory describe the main page. The timeout is erased again on
  // completion, error or crash.
  if (kind == StartingNavigation::Page && bMain) {
    m_bsLastUrl = url;
    if (m_bTimeOutDetection) {
      RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerTimeOut);
      RkTimer::SetTimeout(15000, m_spTimerCallback, kTimerTimeOut);
    }
    m_bLoadFailed = 0;
    m_llNavigateStartTicks = AsyncTask::TimeTicks::Now().ToInternalValue();
    m_fNavigateStartMemMB = _WorkingSetMB();
  }
  if (CancelUnlistedRedirect(pData, url)) {
    WEBKIT_LOG_FMT(kFn, Fmt(L"[{}]{}", {kFn, Fmt(L"restrict inner navigate m_emEmbedType=[{}], bsUrl=[{}], "
                                                 L"m_bsLastUrl=[{}]",
                                                 {std::to_wstring(m_emEmbedType), LoggedText(u),
                                                  LoggedText(W(m_bsLastUrl))})}));
    return;
  }
  // The owner is not told of client links or of redirects cancelled above. App links do reach it,
  // with bCancel already set, and it may cancel a page itself, which is why bCancel is read again
  // afterwards.
  if (m_pCallBack) m_pCallBack->OnBeforeNavigate(pData);
  // A cancelled navigation leaves the page on screen as it was.
  if (kind == StartingNavigation::Page && bMain && rk_record::Number(pData, L"bCancel") == 0)
    TrustStartingPage(url, m_bInWhiteList, m_bsPageUrl);
}

// For the main page this closes the load: the timeout goes, time and memory are reported, and the
// page's flag is settled. The callback is told of frames as well.
void CWebkitBrowser::OnPwEvent_OnNavigateComplete(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnNavigateComplete";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const bool bMain = rk_record::Flag(pData, L"bMain");
  if (bMain) {
    RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerTimeOut);
    WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, m_bsLastUrl=%s", kFn, m_emEmbedType, LoggedText(W(m_bsLastUrl)).c_str());
    _CheckLoadCountException();
    ReportWebkitLoadFinish(url, m_emEmbedType, _LoadTime());
    const float memNow = _WorkingSetMB();
    // The status record reads the clock again.
    const DWORD loadTime = _LoadTime();
    // Taken before the starting values are zeroed below: a start of 120 MB and 150 MB now report
    // 30. Zeroing them marks that no load is being timed, so _LoadTime answers 0 afterwards.
    const float delta = memNow - m_fNavigateStartMemMB;
    m_llNavigateStartTicks = 0;
    m_fNavigateStartMemMB = 0;
    _ReportStatus(3, url, 0, loadTime, delta, 0);
    // The committed address (after redirects) decides the page's trust.
    TrustCommittedPage(url, m_bInWhiteList, m_bsPageUrl);
  }
  if (W(url).find(L"res://") != std::wstring::npos) {
    WEBKIT_LOG(kFn, L"[error]CWebkitBrowser::OnPwEvent_Portal_Complete strUrl[%s]", W(url).c_str());
    m_bLoadFailed = 1;
    int nHandled = 0;
    if (m_pCallBack) m_pCallBack->OnNavigateError(pData, &nHandled);
  } else {
    m_bLoadFailed = 0;
  }
  if (m_pCallBack) m_pCallBack->OnNavigateComplete(pData);
}

void CWebkitBrowser::OnPwEvent_OnDocumentComplete(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnDocumentComplete";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  if (!pData) {
    RkAssert(L"pData", L"Include/WebkitBrowser", __LINE__);
    return;
  }
  if (m_pCallBack) m_pCallBack->OnDocumentComplete(pData);
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const bool bMain = rk_record::Flag(pData, L"bMain");
  _ReportStatus(4, url, 0, _LoadTime(), 0, 0);
  // The loading display is left alone after a failed load and for documents of inner frames. A
  // page can end it sooner by calling OnReady.
  if (bMain && !m_bLoadFailed && m_pWebkit) m_pWebkit->SetLoadingOver(0);
}

void CWebkitBrowser::OnPwEvent_OnNavigateError(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnNavigateError";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  const bool bMain = rk_record::Flag(pData, L"bMain");
  const int nCode = rk_record::Number(pData, L"ErrCode");
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, bMainPage=%d, dwErrCode=%d", kFn, m_emEmbedType, bMain ? 1 : 0, nCode);
  // A failed inner frame is logged but does not mark the page as failed, and the owner is not
  // told.
  if (!bMain) return;
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerTimeOut);
  m_bLoadFailed = 1;
  int nHandled = 0;
  if (m_pCallBack) m_pCallBack->OnNavigateError(pData, &nHandled);
  m_llNavigateStartTicks = 0;
  m_fNavigateStartMemMB = 0;
  ReportWebkitLoadFail(url, m_emEmbedType);
  _ReportStatus(2, url, nCode, 0, 0, 0);
}

void CWebkitBrowser::OnPwEvent_OnCertificateError(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnCertificateError";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  const int nCode = rk_record::Number(pData, L"ErrCode");
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, nCertError=%d", kFn, m_emEmbedType, nCode);
  // For this code the owner of embed type 33 shows its own notice; other types show the text about
  // a wrong system time in the element. The status report below is sent for every certificate
  // error, with its certificate mark set.
  if (nCode == -201 && m_pWebkit) {
    if (m_emEmbedType == 33) {
      if (m_pCallBack) m_pCallBack->OnCertificateError();
    } else {
      m_pWebkit->SetLoadFailText(L"系统时间设置有误，请更新系统时间");
      m_pWebkit->ShowFailure();
    }
  }
  _ReportStatus(2, rk_record::Bstr(pData, L"URL"), nCode, 0, 0, 1);
}

// The crash is reported both as a crash and as a failed load, and the starting clock and memory
// are cleared so that a later report does not measure from the dead load. The full-screen window
// is closed because its page is gone.
void CWebkitBrowser::OnPwEvent_OnCrash(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnCrash";
  if (!pData) return;
  const CComBSTR url = rk_record::Bstr(pData, L"URL");
  const int nStatus = rk_record::Number(pData, L"status");
  ReportWebkitCrash(url, m_emEmbedType);
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, bstrUrl=%s, PwTerminationStatus=%d", kFn, m_emEmbedType, W(url).c_str(),
             nStatus);
  _CheckLoadCountException();
  m_llNavigateStartTicks = 0;
  m_fNavigateStartMemMB = 0;
  ReportWebkitLoadFail(url, m_emEmbedType);
  _ReportStatus(5, url, 0, 0, 0, 0);
  if (m_pCallBack) m_pCallBack->OnCrash(url, nStatus == 1);
  if (m_wndFullscreen.GetElement()) {
    m_wndFullscreen.Show(SW_HIDE);
    m_wndFullscreen.Destroy();
  }
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerTimeOut);
}

// The owner decides first; if it handles the request, the element's own window is cancelled.
// Otherwise the in-place flag turns the request into a load in this same page, and without the
// flag the record is left as it came.
void CWebkitBrowser::OnPwEvent_OnNewWindow(IRkData* pData) {
  if (!pData) return;
  if (m_pCallBack) {
    BOOL bHandled = FALSE;
    m_pCallBack->OnNewWindow(pData, &bHandled);
    if (bHandled) {
      pData->SetInt(L"bCancel", 1);
      return;
    }
  }
  if (m_bNewWindowInPlace) {
    pData->SetInt(L"bCancel", 1);
    // The page on screen asked for it: a listed address is trusted only once
    // its load commits (OpenUrl raises no trust).
    OpenUrl(rk_record::Bstr(pData, L"URL"));
  }
}

void CWebkitBrowser::OnPwEvent_OnContextMenu(IRkData* pData) { webkit_bridge::OnWebkitContextMenu(this, pData); }

void CWebkitBrowser::OnPwEvent_OnPluginDownloadComplete(IRkData* pData) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnPluginDownloadComplete";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, bstrUrl=%s", kFn, m_emEmbedType, W(m_bsLastUrl).c_str());
  // The flag is set before the reload and is not cleared here, so a second finished download on
  // the same object does not reload again and cannot cause a loop.
  if (!m_bPluginReloaded) {
    m_bPluginReloaded = 1;
    WEBKIT_LOG(kFn, L"[%s] ReloadIgnoreCache m_emEmbedType=%d, bstrUrl=%s", kFn, m_emEmbedType,
               W(m_bsLastUrl).c_str());
    ReloadIgnoreCache();
  }
  if (!m_pCallBack) return;
  // The owner is handed a record even when the event brought none, so it need not expect a null
  // one unless the record itself cannot be made.
  if (pData) {
    m_pCallBack->OnPluginDownloadComplete(pData);
  } else {
    CComPtr<IRkData> spEmpty;
    Util::Data::CreateRkData(&spEmpty);
    m_pCallBack->OnPluginDownloadComplete(spEmpty);
  }
}

void CWebkitBrowser::OnPwEvent_OnEscKeyDown(IRkData*) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnPwEvent_OnEscKeyDown";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d", kFn, m_emEmbedType);
  // Leaves full screen through the same path as the page's own request, so the element moves back
  // to its frame either way.
  _OnFullscreenModeChange(FALSE, FALSE);
}

void CWebkitBrowser::OnPwEvent_OnFullscreenModeChange(IRkData* pData) {
  if (!pData) return;
  _OnFullscreenModeChange(rk_record::Flag(pData, L"isFullscreen"), FALSE);
}

HRESULT CWebkitBrowser::OnTimer(UINT nTimerId) {
  static const wchar_t* kFn = L"CWebkitBrowser::OnTimer";
  if (nTimerId == kTimerFullscreenFix) {
    // The second pass of entering full screen. The fix argument keeps it from setting the timer
    // again, so there is just one repeat.
    _OnFullscreenModeChange(TRUE, TRUE);
  } else if (nTimerId == kTimerVisibility) {
    _NotifyPageVisibility(_IsViewVisible());
  } else if (nTimerId == kTimerTimeOut) {
    WEBKIT_LOG(kFn, L"[%s] IDT_DELAY_TimeOutDetection m_emEmbedType=%d", kFn, m_emEmbedType);
  }
  return S_OK;
}

// Shows or drops the fail image as the frame's height changes, by the same rule as
// SetLoadFailImage. The identities are compared because messages of other elements can arrive here
// too, and their height says nothing about the frame.
HRESULT CWebkitBrowser::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg || pMsg->uMsg != PwMsg::SizeChanged) return S_OK;
  if (!m_pFrame || !m_pWebkit || !m_nLoadFailImageMinHeight) return S_OK;
  if (lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_pFrame.Get())) return S_OK;
  const LONG cy = static_cast<LONG>(pMsg->nParam2);
  m_pWebkit->SetLoadFailImage(cy < m_nLoadFailImageMinHeight ? L"" : m_strLoadFailImage.c_str());
  return S_OK;
}

// --- page events: observer topics and visibility --------------------------------

HRESULT CWebkitBrowser::Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) {
  if (!bstrTopic || !*bstrTopic) return S_OK;
  // Only the low 16 bits count, and they must all be set, as in VARIANT_TRUE: -1 gives "1", while
  // a plain 1 gives "0".
  CComBSTR flag((nFlag & 0xFFFF) == 0xFFFF ? L"1" : L"0");
  if (m_pWebkit) {
    CComBSTR topic(bstrTopic), param(bstrParam ? bstrParam : L"");
    BSTR args[3] = {topic, param, flag};
    m_pWebkit->CallJsFunction(L"Mivo_OnObserve", 3, args, nullptr);
  }
  // The page gets the topic at once, but visibility is judged 700 ms after the last window topic,
  // so a burst of them ends in a single check.
  if (IsWindowTopic(bstrTopic)) {
    RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerVisibility);
    RkTimer::SetTimeout(700, m_spTimerCallback, kTimerVisibility);
  }
  return S_OK;
}

// Calls the page's Mivo_OnObserve directly, in the same three-argument form as Observe, without
// passing through the observer service. The previous state is not remembered, so the page can hear
// the same topic twice in a row and must tolerate it.
void CWebkitBrowser::_NotifyPageVisibility(BOOL bShow) {
  JsonRecord record;
  record.Clear();
  record.SetText("url", W(m_bsLastUrl));
  CComBSTR topic(bShow ? L"onPageShow" : L"onPageHide");
  CComBSTR param = JsonValueToBSTR(record);
  CComBSTR flag(L"0");
  if (!m_pWebkit) return;
  BSTR args[3] = {topic, param, flag};
  m_pWebkit->CallJsFunction(L"Mivo_OnObserve", 3, args, nullptr);
}

// Frames have no native window of their own here: the one they draw into
// stands for it.
CComBSTR CWebkitBrowser::_GetTopWindowName() { return ClientWindowNameOf(m_pFrame ? GetHostWindow() : nullptr); }

// Works from cheap tests to costly ones: the element and its host window first, then, for pages in
// the main window alone, whether something covers the page. In doubt it answers TRUE.
BOOL CWebkitBrowser::_IsViewVisible() {
  if (!m_pWebkit || !IsShown()) return FALSE;
  // The element draws into the window it sits in.
  HWND hWnd = nullptr;
  m_pWebkit->GetHostWindow(&hWnd);
  if (!hWnd || !IsWindow(hWnd) || !IsWindowVisible(hWnd) || IsIconic(hWnd)) return FALSE;
  if (!(_GetTopWindowName() == L"main")) return TRUE;
  RECT rc{};
  m_pWebkit->GetScreenRect(&rc);
  // A single sample point stands for the whole page: with left 100 and right 500 the x value is
  // 300. A cover that misses the centre therefore leaves the page counted as visible.
  const POINT centre{rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2};
  CComPtr<IPwFrame> spTop;
  if (FAILED(Util::Pw::TopFrameFromPoint(centre, &spTop)) || !spTop) return TRUE;
  IPwElement* top = lx_meta::PwElementIdentity(spTop);
  // The element itself or anything inside it at its centre: the page shows.
  for (CComPtr<IPwElement> e = top; e;) {
    if (e.p == lx_meta::PwElementIdentity(m_pWebkit)) return TRUE;
    CComPtr<IPwElement> parent;
    if (FAILED(e->GetParent(&parent))) break;
    e = parent;
  }
  // The frame on top is not part of the page here. If it is shown it covers the page; if it is
  // hidden it covers nothing, and the page counts as visible.
  return webkit_bridge::IsElementShown(top) ? FALSE : TRUE;
}

void CWebkitBrowser::_OnReady() {
  static const wchar_t* kFn = L"CWebkitBrowser::_OnReady";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, bstrUrl=%s", kFn, m_emEmbedType, W(m_bsLastUrl).c_str());
  if (m_pWebkit) m_pWebkit->SetLoadingOver(0);
  if (m_pCallBack) m_pCallBack->OnReady();
}

void CWebkitBrowser::_Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) {
  static const wchar_t* kFn = L"CWebkitBrowser::_Play";
  // MakePlayCommand gives an empty text when there is no video id, and then nothing is opened.
  const std::wstring cmd = MakePlayCommand(bsVbarId, bsVideoId, dwDefSrc);
  if (cmd.empty()) return;
  WEBKIT_LOG(kFn, L"[%s]SSO=%s", kFn, cmd.c_str());
  OpenMivo(cmd.c_str());
}

void CWebkitBrowser::_OpenHintBrowseDlg(const std::wstring& strUrl, DWORD dwWidth, DWORD dwHeight,
                                        const std::wstring& strTitle, BOOL bModal, BOOL bNoBorder) {
  // 0xFFFFFFFF is -1 as a DWORD and marks a size that was not given. The command runs only if
  // m_spClientInfo already exists; this method does not make it, so callers need _EnsureClientInfo
  // first.
  if (dwWidth == 0xFFFFFFFFu || dwHeight == 0xFFFFFFFFu || strUrl.empty()) return;
  const std::wstring cmd = MakeHintBrowseCommand(dwWidth, dwHeight, strTitle, bModal, bNoBorder, strUrl);
  LONG nResult = 0;
  if (m_spClientInfo) m_spClientInfo->RunCommand(cmd.c_str(), &nResult);
}

// --- script calls -----------------------------------------------------------------

bool CWebkitBrowser::_ObserverRegister(bool bAdd, LPCWSTR szTopic, HRESULT* phr) {
  if (!_EnsureObserverService()) return false;
  return RegisterPageTopic(m_spObserverService, static_cast<IObserver*>(this), bAdd, szTopic, phr);
}

int CWebkitBrowser::_OnJsAddObserver(DISPPARAMS* pParams, VARIANT* pResult) {
  // Starts as a failure, so a wrong argument count, a non-text argument or a missing service all
  // answer false. *phr is overwritten only when the service was really asked.
  HRESULT hr = E_FAIL;
  if (ArgCount(pParams) == 1 && ArgIsText(pParams, 0) && pParams->rgvarg[0].bstrVal)
    _ObserverRegister(true, pParams->rgvarg[0].bstrVal, &hr);
  AnswerBool(pResult, SUCCEEDED(hr));
  return 1;
}

int CWebkitBrowser::_OnJsRemoveObserver(DISPPARAMS* pParams, VARIANT* pResult) {
  HRESULT hr = E_FAIL;
  if (ArgCount(pParams) == 1 && ArgIsText(pParams, 0) && pParams->rgvarg[0].bstrVal)
    _ObserverRegister(false, pParams->rgvarg[0].bstrVal, &hr);
  AnswerBool(pResult, SUCCEEDED(hr));
  return 1;
}

HRESULT CWebkitBrowser::OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  // Both the page's flag and the calling frame are checked before anything else, the owner's
  // callback included. A refused call still returns S_OK and leaves pResult untouched.
  if (!m_bInWhiteList || !szMethod || !CallerFrameTrusted()) return S_OK;
  if (m_pCallBack) {
    BOOL bHandled = FALSE;
    CComBSTR name(szMethod);
    m_pCallBack->OnJSInvoke(name, pParams, pResult, &bHandled);
    if (bHandled) return S_OK;
  }
  const std::wstring name = szMethod;
  if (name == L"AddObserver") {
    _OnJsAddObserver(pParams, pResult);
  } else if (name == L"RemoveObserver") {
    _OnJsRemoveObserver(pParams, pResult);
  } else if (name == L"OnReady") {
    _OnReady();
  } else if (name == L"SetAutoRun") {
    // Accepts a real boolean only; a script passing 1 instead of true is ignored without an
    // answer.
    if (ArgCount(pParams) == 1 && pParams->rgvarg[0].vt == VT_BOOL)
      RequestAutoRun(m_wndAutoRun, pParams->rgvarg[0].boolVal != 0);
  } else {
    webkit_bridge::DispatchWebkitMethod(this, szMethod, pParams, pResult);
  }
  return S_OK;
}

// --- full screen -------------------------------------------------------------------

void CWebkitBrowser::_OnFullscreenModeChange(BOOL bIsFullScreen, BOOL bIsFix) {
  // Moves the live element between its frame and a separate topmost window, so the page keeps its
  // state. The window is made on first use and only hidden on leaving, ready for the next time.
  static const wchar_t* kFn = L"CWebkitBrowser::_OnFullscreenModeChange";
  WEBKIT_LOG(kFn, L"[%s] m_emEmbedType=%d, bIsFullScreen=%d, bIsFix=%d", kFn, m_emEmbedType, bIsFullScreen, bIsFix);
  if (!m_wndFullscreen.GetElement())
    m_wndFullscreen.CreateByLayout(nullptr, lx_meta::pw::MakeUIElement<ui::UIWebkitFullscreenDlg>());
  IPwElement* pWnd = m_wndFullscreen.GetElement();
  HWND hFull = m_wndFullscreen.GetHwnd();
  if (!pWnd || !hFull || !m_pFrame || !m_pWebkit) return;
  HWND hFrameHost = GetHostWindow();
  if (!hFrameHost) return;
  HWND hWebkitHost = nullptr;
  m_pWebkit->GetHostWindow(&hWebkitHost);
  // Takes the element out of one parent before adding it to the other, and tries each step a
  // second time if it fails.
  auto move = [](IPwElement* from, IPwElement* to, IPwElement* e) {
    if (FAILED(from->RemoveChild(e))) from->RemoveChild(e);
    if (FAILED(to->AddChild(e, 0))) to->AddChild(e, 0);
  };
  if (bIsFullScreen) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // Without the host window's place or its monitor there is nowhere to go.
    if (!GetWindowPlacement(hFrameHost, &wp) ||
        !GetMonitorInfoW(MonitorFromRect(&wp.rcNormalPosition, MONITOR_DEFAULTTONEAREST), &mi)) {
      WEBKIT_LOG(kFn, L"[%s] no monitor for the host window", kFn);
      return;
    }
    const RECT target = mi.rcMonitor;
    m_wndFullscreen.Show(SW_SHOW);
    // The window stand-ins have no task switch, bring-to-top or update of
    // their own: the foreground and the focus are what those would give.
    SetForegroundWindow(hFull);
    SetFocus(hFull);
    // The first pass is one pixel short in each direction and the second is exact: a 1920 by 1080
    // monitor gets 1919 by 1079, then 1920 by 1080. The second call is thus a real size change
    // even if the window already had the full size.
    for (int pass = 0; pass < 2; ++pass) {
      const LONG shrink = pass == 0 ? 1 : 0;
      SetWindowPos(hFull, HWND_TOPMOST, target.left, target.top, target.right - target.left - shrink,
                   target.bottom - target.top - shrink, SWP_SHOWWINDOW);
      // SetWindowPos takes the monitor's own pixels, while the element's window is given the same
      // rectangle after UnscaleRECT, so the two must not be swapped.
      RECT rc{target.left, target.top, target.right - shrink, target.bottom - shrink};
      Util::Pw::DPI::UnscaleRECT(&rc);
      m_wndFullscreen.SetRect(&rc);
    }
    // Moves the element only while it still sits in the frame's window. On the repeat pass it is
    // normally in the full-screen window already, and the move is skipped.
    if (hWebkitHost == hFrameHost) move(m_pFrame.Get(), pWnd, m_pWebkit);
    m_pWebkit->SetSlot(143, PwSlotValue::MakeInt(1));
    pWnd->Redraw();
    RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerFullscreenFix);
    // Repeats the placing once after 400 ms. Leaving full screen erases this timer, or the late
    // pass would put the page back into full screen.
    if (!bIsFix) RkTimer::SetTimeout(400, m_spTimerCallback, kTimerFullscreenFix);
  } else {
    // Does nothing to the parents if the element is not in the full-screen window, so Esc on a
    // page in its normal place moves nothing.
    if (hWebkitHost == hFull) move(pWnd, m_pFrame.Get(), m_pWebkit);
    m_wndFullscreen.Show(SW_HIDE);
    m_pWebkit->SetSlot(143, PwSlotValue::MakeInt(1));
    m_pFrame->Redraw();
    RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerFullscreenFix);
  }
}

// --- common information posted by the page ---------------------------------------

namespace webkit_script {
// The table is indexed by style, so entry 0 is a null filler and its order must follow the style
// numbers. Styles outside 1 to 7 give null, which SetLoadFailImage takes as no picture.
const wchar_t* PageStyleFailImage(int nStyle) {
  static const wchar_t* const kImages[8] = {nullptr,
                                            L"platformres:LeftPanel\\load_fail.png",
                                            L"platformres:LeftPanel\\load_fail_floating.png",
                                            L"platformres:LeftPanel\\load_fail.png",
                                            L"platformres:LeftPanel\\load_fail_floating.png",
                                            L"platformres:LeftPanel\\load_fail_bgwhite.png",
                                            L"platformres:LeftPanel\\load_fail_bgwhite_floating.png",
                                            L"platformres:LeftPanel\\load_fail.png"};
  return nStyle >= 1 && nStyle <= 7 ? kImages[nStyle] : nullptr;
}

// The handler keeps a reference to the window object, so that object must stay where it is and
// outlive its handlers. If the window cannot be made, RequestAutoRun finds no handle and sets no
// timer.
void CreateAutoRunWindow(Helpers::GUI::MessageWindow& window) {
  if (!window.Create()) return;
  window.Handlers().AddHandler(WM_TIMER, [&window](UINT, WPARAM wParam, LPARAM, BOOL& bHandled) -> LRESULT {
    const UINT_PTR id = wParam;
    if (id < 1 || id > 4) {
      bHandled = FALSE;
      return 0;
    }
    // Window timers repeat, so the id is stopped before it is acted on. Odd ids switch on and even
    // ids off; 3 and 4 also set the second argument, so id 3 gives (true, true) and id 4 gives
    // (false, true).
    KillTimer(window.GetHwnd(), id);
    CMivoSystemStart::_SetSystemStart(id == 1 || id == 3, id >= 3);
    return 0;
  });
}

void CreateCommonInfoWindow(Helpers::GUI::MessageWindow& window) {
  if (!window.Create()) return;
  window.Handlers().AddHandler(kMsgCommonInfo, [](UINT, WPARAM wParam, LPARAM, BOOL&) -> LRESULT {
    // Takes over the pair that PostCommonInfo allocated, so it is freed when the handler ends,
    // whatever SetCommonInfo does.
    std::unique_ptr<CommonInfoPair> pair(reinterpret_cast<CommonInfoPair*>(wParam));
    if (pair) business::SetCommonInfo(pair->first.c_str(), pair->second.c_str(), 1, nullptr);
    return 0;
  });
}

// Hands the key and value over by message, so the caller returns at once and SetCommonInfo runs
// later on the window's thread. TRUE means that the message was queued, not that the value has
// been stored.
BOOL PostCommonInfo(Helpers::GUI::MessageWindow& window, const std::wstring& key, const std::wstring& value) {
  if (!window.GetHwnd()) return FALSE;
  auto* pair = new CommonInfoPair(key, value);
  // Once posted, the pair belongs to the handler and must not be touched here; only a failed post
  // leaves it to be deleted on this side.
  if (!PostMessageW(window.GetHwnd(), kMsgCommonInfo, reinterpret_cast<WPARAM>(pair), 0)) {
    delete pair;
    return FALSE;
  }
  return TRUE;
}
}  // namespace webkit_script
