/*
 * Joins two kinds of browser frame to one table of script methods, and holds the load reports and
 * the context menu that go with them. A script call builds a short-lived adapter around its frame,
 * and RunMethod reaches services, page address and window through that adapter without knowing
 * which engine is behind it. Load reports are filled in as numbered fields, while the crash report
 * is sent as a text query. The context menu works in two steps: showing it stores the link and
 * source addresses in the frame, and the later pick comes back to OnContextMenuCommand, which may
 * read them.
 */
#include "Browser/WebkitBrowserBridge.h"
#include "Records/RkRecord.h"

#include <algorithm>
#include <cstdint>

#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "Browser/WebkitBrowserMethods.h"
#include "Browser/WebkitContextMenu.h"
#include "PwWrapper/JtPwMenuEx.h"
#include "Browser/BrowserPropertySheet.h"
#include "Browser/ImagePropertyPage.h"
#include "Browser/LinkPropertyPage.h"
#include "Browser/PagePropertyPage.h"
#include "Reports/StatReportParams.h"
#include "com/ModuleNames.h"
#include "ledger/Business.h"
#include "ledger/WebBrowserServices.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LogManager.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

// Building a std::wstring from a null pointer is undefined, so null becomes an empty text here.
std::wstring Text(LPCWSTR s) { return s ? s : L""; }

// The load time is passed by pointer to keep "no time" apart from a time of 0: with null the
// kStatInt2 field is not written, while a load of 0 ms still writes 0.
void SendLoadReport(std::uint32_t cmd, LPCWSTR szUrl, int nEmbedType, const DWORD* pdwLoadTimeMs = nullptr) {
  StatReportParams params;
  params.NumberAt(kStatCmd) = cmd;
  params.SetString(kStatUrl, szUrl);
  params.NumberAt(kStatInt1) = static_cast<std::uint32_t>(nEmbedType);
  if (pdwLoadTimeMs) params.NumberAt(kStatInt2) = *pdwLoadTimeMs;
  SendStatReport(5, params);
}

}  // namespace

void ReportWebkitLoadStart(LPCWSTR szUrl, int nEmbedType) {
  SendLoadReport(295, szUrl, nEmbedType);
}

void ReportWebkitLoadFail(LPCWSTR szUrl, int nEmbedType) {
  SendLoadReport(296, szUrl, nEmbedType);
}

void ReportWebkitLoadFinish(LPCWSTR szUrl, int nEmbedType, DWORD dwLoadTimeMs) {
  SendLoadReport(297, szUrl, nEmbedType, &dwLoadTimeMs);
}

void ReportWebkitLoadCountException(LPCWSTR szUrl, int nEmbedType) {
  SendLoadReport(282, szUrl, nEmbedType);
}

// Goes through the statistics service as text, not through SendStatReport like the load reports.
// If the service cannot be had, the report is dropped silently.
void ReportWebkitCrash(LPCWSTR szUrl, int nEmbedType) {
  CComPtr<IStatistic> statistic;
  if (FAILED(GetStatisticInst(&statistic.p)) || !statistic) return;
  // The address is form-encoded so that its own & and = cannot be read as field separators: an
  // address a&b with type 30000 gives cmd=240&url=a%26b&webkittype=30000. The cast prints a
  // negative type as a large unsigned number, -1 as 4294967295.
  const std::wstring text = L"cmd=240&url=" + std::wstring(base::FormUrlEncode(Text(szUrl).c_str()).GetString()) +
                            L"&webkittype=" + std::to_wstring(static_cast<unsigned>(nEmbedType));
  statistic->SendStatistic(3, CComBSTR(text.c_str()));
}

namespace webkit_bridge {

// What the method table needs of a webkit frame. It holds the frame's script
// sink, which outlives the frame and tells whether the frame still lives.
class WebkitScriptFrame : public browser_methods::ScriptFrame {
 public:
  explicit WebkitScriptFrame(CWebkitBrowser* b) : m_b(b), m_sink(b->m_spJSHostSink.Get()) {}
  bool IsWebkit() const override { return true; }
  // The service is made on demand, so the answer can be null and callers have to check it.
  IClientInformation* ClientInfo() override { return m_b->_EnsureClientInfo() ? m_b->GetClientInfo() : nullptr; }
  // The pointer is borrowed: no reference is added for the caller.
  IObserver* Observer() override { return static_cast<IObserver*>(m_b); }
  IObserverService* ObserverService() override {
    return m_b->_EnsureObserverService() ? m_b->m_spObserverService.p : nullptr;
  }
  IMivoUserData* UserData() override { return browser_methods::KeptService(m_b->m_spUserData); }
  IMivoWatchRecord* MainModule() override { return browser_methods::KeptService(m_b->m_spMainModule); }
  std::wstring PageUrl() const override { return m_b->GetPageUrl(); }
  bool IsLastUrlInWhiteList() const override { return m_b->_IsLastUrlInWhiteList() != FALSE; }
  bool IsViewVisible() override { return m_b->_IsViewVisible(); }
  void Ready() override { m_b->_OnReady(); }
  void Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) override { m_b->_Play(bsVbarId, bsVideoId, dwDefSrc); }
  void OpenHintBrowse(const std::wstring& url, DWORD width, DWORD height, const std::wstring& title, BOOL modal,
                      BOOL noBorder) override {
    m_b->_OpenHintBrowseDlg(url, width, height, title, modal, noBorder);
  }
  void ShowMenu(bool show) override {
    // The engine's setter takes a "disabled" flag, so the value is inverted: show gives 0.
    if (m_b->GetWebkit()) m_b->GetWebkit()->SetPageMenuDisabled(show ? 0 : 1);
  }
  Helpers::GUI::MessageWindow& CommonInfoWindow() override { return m_b->m_wndCommonInfo; }
  HWND FrameWindow() override { return m_b->GetHostWindow(); }
  // Counts one more load of this frame and reports once when the count passes the limit. After the
  // report the flag ends later calls at the first check, so the count stops growing too.
  static void CheckLoadCount(CWebkitBrowser* b) {
    static const wchar_t* kFn = L"CWebkitBrowser::_CheckLoadCountException";
    if (b->m_bLoadCountExceptionReported) return;
    // The clamp keeps a configured value usable: 5 becomes 100 and 500000 becomes 100000.
    const int limit = std::clamp(GetConfigInt(L"AutoLog", L"WebkitLoadCountException", 100000, 1), 100, 100000);
    const int previous = b->m_nLoadCount;
    b->m_nLoadCount = previous + 1;
    // The test uses the count before this load. With a limit of 100, the call that finds 100
    // already counted still returns, and the one that finds 101 reports.
    if (previous <= limit) return;
    b->m_bLoadCountExceptionReported = 1;
    const std::wstring url = b->GetLastUrl();
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebkitBrowser", __LINE__, kFn,
                      L"[%s] m_emEmbedType=%d, m_bsLastUrl=%s", kFn, b->m_emEmbedType, url.c_str());
    CComPtr<IScrivoLogManager> logs;
    FileCoCreateInstance(kScrivoModuleName, CLSID_ScrivoLogManager, nullptr, CLSCTX_ALL, __uuidof(IScrivoLogManager),
                         reinterpret_cast<void**>(&logs.p));
    // The log manager is optional here; the statistics report below is sent without it as well.
    if (logs) logs->ReportCode(-7001);
    ReportWebkitLoadCountException(url.c_str(), b->m_emEmbedType);
  }

  // Builds the menu from the facts in the event and opens it at the mouse pointer. It does nothing
  // without event data or an engine, or when the menu cannot be created.
  static void ShowContextMenu(CWebkitBrowser* b, IRkData* pData) {
    if (!pData || !b->m_pWebkit) return;
    CJtPwMenuEx menu;
    if (!menu.Create(nullptr)) return;
    ContextMenuFacts facts;
    facts.typeFlags = rk_record::Number(pData, L"typeFlags");
    facts.editStateFlags = rk_record::Number(pData, L"editStateFlags");
    facts.mediaStateType = rk_record::Number(pData, L"mediaStateType");
    // Both addresses are cleared first, so that an event lacking one does not leave the address of
    // an earlier menu. They are kept in the frame because the property pages read them after this
    // method has returned.
    b->m_bsMenuLinkUrl = L"";
    b->m_bsMenuSourceUrl = L"";
    if (CComBSTR link = rk_record::Bstr(pData, L"linkUrl")) b->m_bsMenuLinkUrl = link;
    if (CComBSTR source = rk_record::Bstr(pData, L"sourceUrl")) b->m_bsMenuSourceUrl = source;
    facts.linkUrl = b->m_bsMenuLinkUrl.m_str ? b->m_bsMenuLinkUrl.m_str : L"";
    facts.sourceUrl = b->m_bsMenuSourceUrl.m_str ? b->m_bsMenuSourceUrl.m_str : L"";
    // The developer tools are asked about only when both bits of 0x30 are clear; with typeFlags
    // 0x10, for example, facts.devTools keeps its initial value.
    if (!(facts.typeFlags & 0x30)) facts.devTools = IsDevToolsAvailable();
    for (const ContextMenuItem& item : BuildContextMenuItems(facts)) {
      if (item.IsSeparator()) menu.AppendSeparator();
      else menu.AppendItem(item.name.c_str(), item.caption.c_str(), nullptr, item.enabled ? TRUE : FALSE, 0, nullptr);
    }
    menu.SetMenuMetric(130);
    // The target has to be set before the menu opens, as the pick is delivered to this listener
    // with this event number.
    menu.SetMenuTarget(b->m_spMenuEventListener.Get(), kMenuCommandEvent);
    POINT pt{};
    // The place is the pointer's current screen position, not a position from the event.
    GetCursorPos(&pt);
    // The arrow replaces the cursor in use over the page. It is a shared system cursor, so it must
    // not be destroyed.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    menu.TrackPopup(0, pt.x, pt.y);
    // The shown menu lives until the framework closes it; its pick comes
    // back through the frame's menu listener.
  }

  // OnContextMenuCommand compares against this same constant and ignores other event numbers.
  static constexpr LONG kMenuCommandEvent = 102;

 private:
  CWebkitBrowser* m_b;
  CComPtr<CWebJSHostSink<CWebkitBrowser>> m_sink;
};

// The counterpart for the WebView2 frame. It reads that frame's protected members as its friend,
// and differs mainly in opening hint windows through a client command instead of a dialog method
// of the frame.
class Webkit3ScriptFrame : public browser_methods::ScriptFrame {
 public:
  explicit Webkit3ScriptFrame(CWebkitBrowser3* b) : m_b(b), m_sink(b->m_jsHostSink.Get()) {}
  bool IsWebkit() const override { return false; }
  IClientInformation* ClientInfo() override {
    // Made on first use and kept in the frame. A failed attempt leaves the pointer null, so the
    // next call tries again. The null check also matters for ownership: writing straight into the
    // raw pointer would leak a reference already held.
    if (!m_b->m_pHostApi)
      FileCoCreateInstance(kVantorModuleName, CLSID_ClientInformation, nullptr, CLSCTX_ALL,
                           __uuidof(IClientInformation),
                           reinterpret_cast<void**>(&m_b->m_pHostApi.p));
    return m_b->m_pHostApi;
  }
  IObserver* Observer() override { return static_cast<IObserver*>(m_b); }
  IObserverService* ObserverService() override {
    return m_b->_EnsureObserverService() ? m_b->m_pObserverService.p : nullptr;
  }
  IMivoUserData* UserData() override { return browser_methods::KeptService(m_b->m_pUserData); }
  IMivoWatchRecord* MainModule() override { return browser_methods::KeptService(m_b->m_pMainModule); }
  std::wstring PageUrl() const override { return m_b->m_bsPageUrl.m_str ? m_b->m_bsPageUrl.m_str : L""; }
  bool IsLastUrlInWhiteList() const override { return m_b->IsLastUrlInWhiteList() != FALSE; }
  bool IsViewVisible() override { return m_b->_IsViewVisible(); }
  void Ready() override { m_b->_OnReady(); }
  void Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc) override { m_b->_Play(bsVbarId, bsVideoId, dwDefSrc); }
  void OpenHintBrowse(const std::wstring& url, DWORD width, DWORD height, const std::wstring& title, BOOL modal,
                      BOOL noBorder) override {
    // An empty address, or a width or height of 0xFFFFFFFF (-1 stored in a DWORD), opens nothing.
    if (width == 0xFFFFFFFFu || height == 0xFFFFFFFFu || url.empty()) return;
    LONG result = 0;
    // The temporary command text lives until RunCommand returns. The result is not passed on, so
    // the script method cannot learn from here whether a window opened.
    if (IClientInformation* info = ClientInfo())
      info->RunCommand(webkit_script::MakeHintBrowseCommand(width, height, title, modal, noBorder, url).c_str(),
                       &result);
  }
  void ShowMenu(bool show) override {
    // This setter takes an "enabled" flag, the opposite sense of SetPageMenuDisabled in the other
    // adapter.
    if (m_b->GetWebView()) m_b->GetWebView()->SetContextMenu(show ? 1 : 0);
  }
  Helpers::GUI::MessageWindow& CommonInfoWindow() override { return m_b->m_commonInfoWindow; }
  HWND FrameWindow() override { return m_b->GetHostWindow(); }
 private:
  CWebkitBrowser3* m_b;
  CComPtr<CWebkit3JSHostSink<CWebkitBrowser3>> m_sink;
};

// Runs one script call of the older frame. The adapter lives on the stack for this call alone, and
// a missing frame or name answers false before one is built.
bool DispatchWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  if (!pBrowser || !szName) return false;
  WebkitScriptFrame frame(pBrowser);
  return browser_methods::RunMethod(frame, szName, pParams, pResult);
}

bool DispatchWebkit3Method(CWebkitBrowser3* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  if (!pBrowser || !szName) return false;
  Webkit3ScriptFrame frame(pBrowser);
  return browser_methods::RunMethod(frame, szName, pParams, pResult);
}

void OnWebkitContextMenu(CWebkitBrowser* pBrowser, IRkData* pData) {
  if (pBrowser) WebkitScriptFrame::ShowContextMenu(pBrowser, pData);
}

}  // namespace webkit_bridge

// Carries out the item picked in the context menu, told apart by its name and not by its position.
// The answer is 0 whether or not something was done.
HRESULT CWebkitBrowser::OnContextMenuCommand(LONG nEventId, IPwElement* /*pElement*/, IRkData* pData) {
  IPwWebkit* webkit = m_pWebkit;
  if (!pData || nEventId != webkit_bridge::WebkitScriptFrame::kMenuCommandEvent || !webkit) return 0;
  const CComBSTR bsName = rk_record::Bstr(pData, L"name");
  const std::wstring name = bsName.m_str ? bsName.m_str : L"";
  if (name == L"Reload") {
    webkit->Reload();
  } else if (name == L"PageInfo") {
    _ShowPageProperties();
  } else if (name == L"ImageUrl") {
    _ShowImageProperties();
  } else if (name == L"LinkUrl") {
    _ShowLinkProperties();
  } else if (name == L"CleanCache") {
    webkit->ClearCache();
  } else if (name == L"ShowDevTools") {
    webkit->ShowDevTools();
  } else {
    // A name without a branch above is wrapped in a record and handed back to the engine to carry
    // out, so a new menu item needs a branch here only if the frame itself must act on it.
    CComPtr<IRkData> command;
    if (SUCCEEDED(Util::Data::CreateRkData(&command.p)) && command) {
      command->SetString(L"name", name.c_str());
      webkit->RunMenuCommand(command);
    }
  }
  return 0;
}

void CWebkitBrowser::_ShowPageProperties() {
  // The page address is read at the time of the pick, whereas the image and link pages use the
  // addresses stored when the menu opened.
  const CComBSTR current = GetElementUrl();
  CPagePropertyPage page(current.m_str ? current.m_str : L"");
  ShowBrowserPropertySheet(page);
}

void CWebkitBrowser::_ShowImageProperties() {
  CImagePropertyPage page(m_bsMenuSourceUrl.m_str ? m_bsMenuSourceUrl.m_str : L"");
  ShowBrowserPropertySheet(page);
}

void CWebkitBrowser::_ShowLinkProperties() {
  CLinkPropertyPage page(m_bsMenuLinkUrl.m_str ? m_bsMenuLinkUrl.m_str : L"");
  ShowBrowserPropertySheet(page);
}

void CWebkitBrowser::_CheckLoadCountException() { webkit_bridge::CheckLoadCountException(this); }

// Script calls reach the methods only from a trusted page.
BOOL CWebkitBrowser::_IsLastUrlInWhiteList() const {
  return webkit_script::LastUrlTrusted(m_bsLastUrl) ? TRUE : FALSE;
}

namespace webkit_bridge {

void CheckLoadCountException(CWebkitBrowser* pBrowser) {
  if (pBrowser) WebkitScriptFrame::CheckLoadCount(pBrowser);
}

// Shown means both not hidden and visible. The starting values assume the opposite, so a query
// that fails without writing its result makes the answer FALSE.
BOOL IsElementShown(IPwElement* pElement) {
  if (!pElement) return FALSE;
  BOOL bHidden = TRUE;
  pElement->GetHidden(&bHidden);
  BOOL bVisible = FALSE;
  pElement->GetVisible(&bVisible);
  return !bHidden && bVisible ? TRUE : FALSE;
}

}  // namespace webkit_bridge
