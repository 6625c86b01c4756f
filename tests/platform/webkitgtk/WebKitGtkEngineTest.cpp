// Both browser element kinds on the real engine: a page of the sample
// catalogue served on 127.0.0.1, a refused port, a client link, page
// functions, the bridge back into the client and a picture of the page.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <dirent.h>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>
#include <sys/stat.h>
#include <json/json.h>
#include <zlib.h>


#include "basalt/UiLoop.h"
#include "basalt/testing/FileText.h"
#include "com/Text.h"
#include "pw/PwUtil.h"
#include "pw/PwWeb.h"
#include "pw/PwWebEngine.h"
#include "scrivo/LogSink.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "webkitgtk/testing/WebEngineTestEnvironment.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "zr/loopback/LoopbackRefusedPort.h"

namespace {

using lx::plat::UiLoop;

constexpr std::int64_t kDeadlineMs = 20000;
// The script guard and the answer limit of every test but those that time
// them: a loaded machine makes a call slower, never a failure.
constexpr std::int64_t kAnswerGuardMs = 300000;

const auto* const g_env =
    ::testing::AddGlobalTestEnvironment(new lx::plat::testing::WebEngineTestEnvironment("web"));

// Records every event of the element and plays the owner's part on
// before-navigate: client links are cancelled.
class EventLog : public lx::com::TComObject<EventLog, IPwEventListener> {
 public:
  HRESULT GetTypeInfoCount(UINT* p) override { if (p) *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT OnPwEvent(LONG id, IPwElement*, IRkData* d) override {
    std::wstring line = std::to_wstring(id);
    if (d) {
      CComBSTR url;
      d->GetString(L"URL", &url);
      line += L" " + url.str();
      if (d->HasKey(L"bMain")) {
        BOOL b = FALSE;
        d->GetBool(L"bMain", &b);
        line += b ? L" main" : L" sub";
      }
      if (d->HasKey(L"ErrCode")) {
        int code = 0;
        d->GetInt(L"ErrCode", &code);
        line += code != 0 ? L" error" : L" error0";
        errCodes.push_back(code);
      }
      if (d->HasKey(L"status")) {
        int s = 0;
        d->GetInt(L"status", &s);
        line += L" status=" + std::to_wstring(s);
      }
      if (d->HasKey(L"typeFlags")) {
        int t = 0, e = 0, m = 0;
        CComBSTR link, source;
        d->GetInt(L"typeFlags", &t);
        d->GetInt(L"editStateFlags", &e);
        d->GetInt(L"mediaStateType", &m);
        d->GetString(L"linkUrl", &link);
        d->GetString(L"sourceUrl", &source);
        line += L"menu " + std::to_wstring(t) + L" " + std::to_wstring(e) + L" " + std::to_wstring(m) + L" [" +
                link.str() + L"] [" + source.str() + L"]";
      }
      if (id == m_beforeNavigate && url.str().rfind(L"mivo:", 0) == 0) {
        d->SetInt(L"bCancel", 1);
        commands.push_back(url.str());
      }
    }
    lines.push_back(line);
    if (onEvent) onEvent(id);
    return S_OK;
  }
  HRESULT OnPwNameEvent(LPCWSTR, IPwElement*, IRkData*) override { return S_OK; }
  LONG m_beforeNavigate = 0;
  std::function<void(LONG)> onEvent;  // after each event is written down
  std::vector<std::wstring> lines;
  std::vector<std::wstring> commands;
  std::vector<int> errCodes;  // "ErrCode" of each event that has one
};

struct Call {
  std::wstring method;
  std::vector<std::wstring> args;  // as "type:value"
};

std::wstring Describe(const VARIANT& v) {
  switch (v.vt) {
    case VT_BSTR: return L"text:" + std::wstring(lx::com::BstrView(v.bstrVal));
    case VT_I4: return L"int:" + std::to_wstring(v.lVal);
    case VT_BOOL: return std::wstring(L"bool:") + (v.boolVal ? L"true" : L"false");
    default: return L"other";
  }
}

// The owner's script sink of both kinds: records each call and answers.
class Sink : public lx::com::TComObject<Sink, IWebJSHost, IWebkit3JSHost> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IWebJSHost)) *ppv = static_cast<IWebJSHost*>(this);
    else if (riid == __uuidof(IWebkit3JSHost)) *ppv = static_cast<IWebkit3JSHost*>(this);
    else return *ppv = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  HRESULT Invoke(LPCWSTR m, DISPPARAMS* p, VARIANT* r) override {
    Call c{m ? m : L"", {}};
    for (UINT i = 0; p && i < p->cArgs; ++i) c.args.push_back(Describe(p->rgvarg[i]));
    return Answer(std::move(c), r);
  }
  HRESULT Invoke(LPCWSTR m, const VARIANT* a, UINT n, VARIANT* r) override {
    Call c{m ? m : L"", {}};
    for (UINT i = 0; i < n; ++i) c.args.push_back(Describe(a[i]));
    return Answer(std::move(c), r);
  }
  HRESULT Answer(Call c, VARIANT* r) {
    calls.push_back(std::move(c));
    r->vt = VT_BSTR;
    r->bstrVal = SysAllocString(L"12.3.4");
    return S_OK;
  }
  std::vector<Call> calls;
};

struct KindCase {
  const char* name;
  CLSID kind;
  LONG beforeNavigate, navigateComplete, documentComplete, navigateError, crash;
};

const KindCase kKinds[] = {
    {"webkit", __uuidof(IPwWebkit), 66537, 66540, 66539, 66541, 66548},
    {"webview2", __uuidof(IPwWebkit3), 66538, 66539, 66542, 66540, 66543},
};

class WebEngineTest : public ::testing::TestWithParam<KindCase> {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(false);
    lx::plat::UseWebKitGtkEngine();
    lx::plat::PwSetWebScriptCallGuard(kAnswerGuardMs);
    lx::plat::SetWebKitGtkPaintAnswerLimit(kAnswerGuardMs);
    m_server.Serve("/web/column.html", {Page()});
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), reinterpret_cast<void**>(&m_root))));
    m_root->Create(nullptr, nullptr);
    m_root->SetSize(800, 600);
    const KindCase& k = GetParam();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(k.kind, __uuidof(IPwElement), reinterpret_cast<void**>(&m_element))));
    ASSERT_EQ(S_OK, m_element->Create(m_root, nullptr)) << "the engine did not start: is there a display?";
    m_log.Attach(EventLog::CreateInstance());
    m_log->m_beforeNavigate = k.beforeNavigate;
    CComQIPtr<IPwEventSupporter> sup(m_element);
    for (LONG id = 66536; id <= 66553; ++id) sup->AddEventListener(id, m_log);
    m_sink.Attach(Sink::CreateInstance());
    m_wk = static_cast<IUnknown*>(m_element.p);
    m_wk3 = static_cast<IUnknown*>(m_element.p);
    if (IPwWebkit* w = m_wk) {
      w->SetJSHost(m_sink);
      LPCWSTR names[] = {L"GetVersion", L"AddObserver"};
      w->RegisterJsMethods(names, 2, 1);
    } else if (IPwWebkit3* w3 = m_wk3) {
      w3->SetJSHost(m_sink);
    }
  }
  void TearDown() override {
    m_wk.Release();
    m_wk3.Release();
    if (m_element) m_element->Destroy();
    if (m_root) m_root->Destroy();
    lx::plat::PwWebWaitIdle(2000);
    lx::plat::PwSetWebEngine(nullptr);
    lx::plat::PwSetWebScriptCallGuard(0);
    lx::plat::SetWebKitGtkPaintAnswerLimit(0);
    UiLoop::Instance().Reset(true);
  }
  static lx::plat::LoopbackHttpServer::Reply Page() {
    lx::plat::LoopbackHttpServer::Reply r;
    r.body = lx::testing::ReadFileText(std::string(LX_SOURCE_DIR) + "/host/catalog/web/column.html");
    r.headers.push_back("Content-Type: text/html; charset=utf-8");
    return r;
  }
  void Navigate(const std::wstring& url) {
    if (IPwWebkit* w = m_wk) w->Navigate(url.c_str());
    else if (IPwWebkit3* w3 = m_wk3) w3->Navigate(url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }
  int CallJs(const wchar_t* name, std::vector<std::wstring> args, VARIANT* result) {
    std::vector<BSTR> b;
    for (auto& a : args) b.push_back(SysAllocString(a.c_str()));
    int r = -1;
    if (IPwWebkit* w = m_wk) r = w->CallJsFunction(name, static_cast<LONG>(b.size()), b.data(), result);
    else if (IPwWebkit3* w3 = m_wk3) r = w3->CallJsFunction(name, static_cast<LONG>(b.size()), b.data(), result);
    for (BSTR s : b) SysFreeString(s);
    return r;
  }
  std::wstring CallText(const wchar_t* name) {
    CComVariant v;
    EXPECT_EQ(0, CallJs(name, {}, &v)) << lx::WideToUtf8(name);
    return v.vt == VT_BSTR ? std::wstring(lx::com::BstrView(v.bstrVal)) : L"(not text)";
  }
  std::wstring PageUrl() { return m_server.WideUrl("/web/column.html"); }
  // Serves an HTML page with that script in its head and that body; its address.
  std::wstring ServeScriptPage(const char* path, const std::string& script, const std::string& body = "") {
    lx::plat::LoopbackHttpServer::Reply page;
    page.body = "<!DOCTYPE html><html><head><meta charset=utf-8><script>" + script + "</script></head><body>" + body +
                "</body></html>";
    page.headers.push_back("Content-Type: text/html; charset=utf-8");
    m_server.Serve(path, {page});
    return m_server.WideUrl(path);
  }

  lx::plat::LoopbackHttpServer m_server;
  CComPtr<IPwFrame> m_root;
  CComPtr<IPwElement> m_element;
  CComQIPtr<IPwWebkit> m_wk;
  CComQIPtr<IPwWebkit3> m_wk3;
  CComPtr<EventLog> m_log;
  CComPtr<Sink> m_sink;
};

std::wstring Joined(const std::vector<std::wstring>& v) {
  std::wstring s;
  for (auto& l : v) s += l + L"\n";
  return s;
}

TEST_P(WebEngineTest, PageLoadRaisesItsEventsInOrderAndLeavesAPicture) {
  const KindCase& k = GetParam();
  Navigate(PageUrl());
  const std::wstring url = PageUrl();
  const std::wstring mainTag = k.documentComplete == 66542 ? L"" : L" main";
  const std::vector<std::wstring> expected = {
      std::to_wstring(k.beforeNavigate) + L" " + url + L" main",
      std::to_wstring(k.navigateComplete) + L" " + url + L" main",
      std::to_wstring(k.documentComplete) + L" " + url + mainTag,
  };
  EXPECT_EQ(expected, m_log->lines) << lx::WideToUtf8(Joined(m_log->lines));
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element));
  CComBSTR docUrl;
  if (IPwWebkit* w = m_wk) w->GetDocumentUrl(&docUrl);
  else if (IPwWebkit3* w3 = m_wk3) w3->GetCurrentUrl(&docUrl);
  EXPECT_EQ(url, docUrl.str());

  const std::string png = std::string(LX_BINARY_DIR) + "/web-" + k.name + ".png";
  std::remove(png.c_str());
  ASSERT_TRUE(lx::plat::PwWebSnapshot(m_element, png, kDeadlineMs));
  const std::string bytes = lx::testing::ReadFileText(png);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(std::string("\x89PNG", 4), bytes.substr(0, 4));
}

TEST_P(WebEngineTest, RefusedPortIsANavigateErrorAndShowsTheFailureView) {
  const KindCase& k = GetParam();
  // Held for the whole test: no other program can answer on it meanwhile.
  lx::plat::LoopbackRefusedPort refused;
  ASSERT_GT(refused.Port(), 0);
  const std::wstring url = refused.WideUrl("/web/column.html");
  Navigate(url);
  ASSERT_FALSE(m_log->lines.empty());
  EXPECT_EQ(std::to_wstring(k.navigateError) + L" " + url + L" main error", m_log->lines.back())
      << lx::WideToUtf8(Joined(m_log->lines));
  // WebView2 tells it as its web error status.
  ASSERT_FALSE(m_log->errCodes.empty());
  if (k.kind == __uuidof(IPwWebkit3)) {
    EXPECT_EQ(lx::plat::PwWebErrorCannotConnect, m_log->errCodes.back());
  }
  for (const auto& l : m_log->lines)
    EXPECT_NE(0u, l.rfind(std::to_wstring(k.documentComplete), 0)) << "no document complete after a failure";
  EXPECT_EQ(L"failed", lx::plat::PwWebState(m_element));
  CComPtr<IPwElement> buttons;
  if (k.kind == __uuidof(IPwWebkit3)) {
    EXPECT_EQ(S_FALSE, m_element->FindChild(L"ErrorButtonContainer", &buttons)) << "its frame shows the error";
    return;
  }
  ASSERT_EQ(S_OK, m_element->FindChild(L"ErrorButtonContainer", &buttons));
  BOOL visible = FALSE;
  buttons->GetVisible(&visible);
  EXPECT_TRUE(visible);
}

// A name under ".invalid" resolves nowhere: WebView2 tells the failed
// lookup as such.
TEST_P(WebEngineTest, AHostNameThatDoesNotResolveIsANavigateError) {
  const KindCase& k = GetParam();
  const std::wstring url = L"http://lumenfold-test.invalid/web/column.html";
  Navigate(url);
  ASSERT_FALSE(m_log->lines.empty());
  // webkit tells the resolver's own code, which may be 0.
  EXPECT_EQ(0u, m_log->lines.back().rfind(std::to_wstring(k.navigateError) + L" " + url + L" main error", 0))
      << lx::WideToUtf8(Joined(m_log->lines));
  EXPECT_EQ(L"failed", lx::plat::PwWebState(m_element));
  if (k.kind == __uuidof(IPwWebkit3)) {
    ASSERT_FALSE(m_log->errCodes.empty());
    EXPECT_EQ(lx::plat::PwWebErrorHostNameNotResolved, m_log->errCodes.back());
  }
}

// Two views asked to load at once tell their loads in the order they were
// asked, whichever server answers first: the second waits for the first
// load, and meanwhile answers with the address it was asked for.
TEST_P(WebEngineTest, LoadsAskedAtOnceAreToldInTheOrderAsked) {
  const KindCase& k = GetParam();
  lx::plat::LoopbackHttpServer::Reply slow = Page();
  slow.delayMs = 1500;
  m_server.Serve("/web/slow.html", slow);
  m_server.Serve("/web/fast.html", Page());
  const std::wstring first = m_server.WideUrl("/web/slow.html"), second = m_server.WideUrl("/web/fast.html");
  CComPtr<IPwElement> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(k.kind, __uuidof(IPwElement), reinterpret_cast<void**>(&spOther))));
  ASSERT_EQ(S_OK, spOther->Create(m_root, nullptr));
  CComQIPtr<IPwEventSupporter> sup(spOther);
  for (LONG id = 66536; id <= 66553; ++id) sup->AddEventListener(id, m_log);
  CComQIPtr<IPwWebkit> otherWk = static_cast<IUnknown*>(spOther.p);
  CComQIPtr<IPwWebkit3> otherWk3 = static_cast<IUnknown*>(spOther.p);
  m_log->lines.clear();
  if (IPwWebkit* w = m_wk) w->Navigate(first.c_str());
  else if (IPwWebkit3* w3 = m_wk3) w3->Navigate(first.c_str());
  if (otherWk) otherWk->Navigate(second.c_str());
  else if (otherWk3) otherWk3->Navigate(second.c_str());
  CComBSTR asked;
  if (otherWk) otherWk->GetDocumentUrl(&asked);
  else if (otherWk3) otherWk3->GetCurrentUrl(&asked);
  EXPECT_EQ(second, asked.str());
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element));
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(spOther));
  std::vector<std::wstring> order;  // each view's first line, then its last
  for (const std::wstring& line : m_log->lines) {
    const std::wstring who = line.find(first) != std::wstring::npos ? L"first" : L"second";
    if (order.empty() || order.back() != who) order.push_back(who);
  }
  EXPECT_EQ((std::vector<std::wstring>{L"first", L"second"}), order) << lx::WideToUtf8(Joined(m_log->lines));
  const std::wstring committed = std::to_wstring(k.navigateComplete) + L" " + second;
  EXPECT_NE(m_log->lines.end(), std::find_if(m_log->lines.begin(), m_log->lines.end(), [&](const std::wstring& l) {
              return l.rfind(committed, 0) == 0;
            })) << lx::WideToUtf8(Joined(m_log->lines));
  spOther->Destroy();
}

TEST_P(WebEngineTest, ClientLinkIsCancelledAndHandedOver) {
  Navigate(PageUrl());
  m_log->lines.clear();
  CComVariant v;
  ASSERT_EQ(0, CallJs(L"OpenClientLink", {}, &v));
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  ASSERT_EQ(std::vector<std::wstring>{L"mivo://sso/play?vid=1001&from=web"}, m_log->commands)
      << lx::WideToUtf8(Joined(m_log->lines));
  CComBSTR docUrl;
  if (IPwWebkit* w = m_wk) w->GetDocumentUrl(&docUrl);
  else if (IPwWebkit3* w3 = m_wk3) w3->GetCurrentUrl(&docUrl);
  EXPECT_EQ(PageUrl(), docUrl.str()) << "the page stays";
}

TEST_P(WebEngineTest, PageFunctionsReceiveTheirArgumentsAndFailuresAreTold) {
  Navigate(PageUrl());
  CComVariant n;
  ASSERT_EQ(0, CallJs(L"Mivo_OnObserve", {L"OnWindowShow", L"a\"b\\c\n", L"1"}, &n));
  EXPECT_EQ(VT_I4, n.vt);
  EXPECT_EQ(1, n.lVal);
  EXPECT_EQ(0, CallJs(L"Mivo_OnObserve", {L"onPageHide", L"", L"0"}, nullptr));
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  EXPECT_EQ(L"OnWindowShow|a\"b\\c\n|1;onPageHide||0", CallText(L"ObservedText"));

  CComVariant r;
  EXPECT_NE(0, CallJs(L"Broken", {}, &r)) << "an exception is a failure";
  EXPECT_NE(0, CallJs(L"NoSuchFunction", {}, &r));
  EXPECT_EQ(VT_EMPTY, r.vt);
}

TEST_P(WebEngineTest, ExternalCallReachesTheSinkInPageOrderAndTheAnswerReturns) {
  Navigate(PageUrl());
  CComVariant v;
  ASSERT_EQ(0, CallJs(L"CallClient", {}, &v));
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  // The promise settles on a later turn of the page.
  std::wstring answer;
  for (int i = 0; i < 50 && (answer = CallText(L"AnswerText")) == L"none"; ++i) lx::plat::PwWebWaitIdle(100);
  ASSERT_EQ(1u, m_sink->calls.size());
  EXPECT_EQ(L"GetVersion", m_sink->calls[0].method);
  const std::vector<std::wstring> args = {L"text:column", L"int:7", L"bool:true"};
  EXPECT_EQ(args, m_sink->calls[0].args);
  EXPECT_EQ(L"string:12.3.4", answer);
}

// A call made in the continuation of an answered call (its promise's then)
// keeps the page busy: one wait for idle sees the whole chain, however slow
// the page's process is to run it.
TEST_P(WebEngineTest, CallsMadeWhenAnAnswerArrivesAreAwaitedByTheIdleWait) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body =
      "<!DOCTYPE html><html><head><meta charset=utf-8><script>"
      "function Chain(n){var i=0;function next(){window.external.GetVersion(++i).then(function(){"
      "if(i<Number(n))next();});}next();return 1;}</script></head><body></body></html>";
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/web/chain.html", {page});
  Navigate(m_server.WideUrl("/web/chain.html"));
  for (int n : {1, 2, 5}) {
    SCOPED_TRACE(n);
    m_sink->calls.clear();
    ASSERT_EQ(0, CallJs(L"Chain", {std::to_wstring(n)}, nullptr));
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    ASSERT_EQ(static_cast<size_t>(n), m_sink->calls.size());
    for (int i = 0; i < n; ++i) EXPECT_EQ(std::vector<std::wstring>{L"int:" + std::to_wstring(i + 1)}, m_sink->calls[i].args);
  }
}

// Numbers a page passes: a whole number within 64 bits arrives as an
// integer, a fraction as its text; NaN, an infinity or a whole number beyond
// 64 bits is a wrong argument the page is told of, and the sink sees nothing.
TEST_P(WebEngineTest, NumbersOutOfRangeAreRefusedAsAWrongArgument) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body =
      "<!DOCTYPE html><html><head><meta charset=utf-8><script>"
      "var r='none';function Send(x){r='pending';window.external.GetVersion(eval(x)).then("
      "function(v){r='answer:'+String(v);},function(e){r='error:'+e.message;});return 1;}"
      "function Result(){return r;}</script></head><body></body></html>";
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/web/numbers.html", {page});
  Navigate(m_server.WideUrl("/web/numbers.html"));
  struct Case {
    const wchar_t* script;
    std::wstring arg;     // what the sink got; empty: nothing
    std::wstring result;  // what the page learnt
  };
  const Case cases[] = {
      {L"42", L"int:42", L"answer:12.3.4"},
      {L"1.5", L"text:1.5", L"answer:12.3.4"},
      // Within 64 bits but not 32: the element refuses it, the page gets no answer.
      {L"-9007199254740991", L"", L"answer:undefined"},
      {L"1e300", L"", L"error:wrong argument"},
      {L"-1e300", L"", L"error:wrong argument"},
      {L"NaN", L"", L"error:wrong argument"},
      {L"Infinity", L"", L"error:wrong argument"},
      {L"-Infinity", L"", L"error:wrong argument"},
      {L"Math.pow(2,63)", L"", L"error:wrong argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.script));
    m_sink->calls.clear();
    ASSERT_EQ(0, CallJs(L"Send", {c.script}, nullptr));
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    std::wstring result;
    for (int i = 0; i < 50 && ((result = CallText(L"Result")) == L"pending"); ++i) lx::plat::PwWebWaitIdle(100);
    EXPECT_EQ(c.result, result);
    if (c.arg.empty()) {
      EXPECT_TRUE(m_sink->calls.empty());
    } else {
      ASSERT_EQ(1u, m_sink->calls.size());
      EXPECT_EQ(std::vector<std::wstring>{c.arg}, m_sink->calls[0].args);
    }
  }
}

// A call whose script never returns fails at the guard instead of holding
// the caller for ever; the page's process, ended, leaves nothing in flight.
// A page's answer is taken up to the limit: a longer text or JSON fails the
// call and never leaves the page. An answer nobody waits for is never read:
// the page's object is not even turned into its JSON.
TEST_P(WebEngineTest, AnswersAreBoundedAndOneNobodyWaitsForIsNeverRead) {
  Navigate(ServeScriptPage("/answers.html",
                           "var made=0;function Long(n){return 'x'.repeat(Number(n));}"
                           "function Obj(n){return {toJSON:function(){made++;return 'y'.repeat(Number(n));}};}"
                           "function Made(){return String(made);}"));
  const std::wstring limit = std::to_wstring(lx::plat::kPwWebAnswerLength);
  const std::wstring over = std::to_wstring(lx::plat::kPwWebAnswerLength + 1);
  struct Case {
    const wchar_t* fn;
    std::wstring arg;
    bool bOk;
    size_t length;  // of the text answered
  } cases[] = {
      {L"Long", limit, true, lx::plat::kPwWebAnswerLength},
      {L"Long", over, false, 0},
      {L"Obj", L"10", true, 12},
      {L"Obj", limit, false, 0},  // its JSON has two quotes more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.fn + (L" " + c.arg)));
    CComVariant r;
    EXPECT_EQ(c.bOk, CallJs(c.fn, {c.arg}, &r) == 0);
    EXPECT_EQ(c.bOk ? VT_BSTR : VT_EMPTY, r.vt);
    if (r.vt == VT_BSTR) {
      EXPECT_EQ(c.length, lx::com::BstrView(r.bstrVal).size());
    }
  }
  EXPECT_EQ(L"2", CallText(L"Made"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, CallJs(L"Obj", {over}, nullptr));
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  EXPECT_EQ(L"2", CallText(L"Made")) << "an answer nobody waits for was made and read";
}

TEST_P(WebEngineTest, ACallWhoseScriptNeverReturnsFailsAtTheGuard) {
  Navigate(ServeScriptPage("/spin.html", "function Spin(){for(;;){}}function Answer(){return 'here';}"));
  EXPECT_EQ(L"here", CallText(L"Answer"));
  lx::plat::PwSetWebScriptCallGuard(300);
  CComVariant r;
  const int result = CallJs(L"Spin", {}, &r);
  lx::plat::PwSetWebScriptCallGuard(kAnswerGuardMs);
  EXPECT_NE(0, result) << "a call that never answered was told as done";
  EXPECT_EQ(VT_EMPTY, r.vt);
  ASSERT_TRUE(lx::plat::PwWebTerminate(m_element));
  EXPECT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the call is still in flight after its process ended";
}

TEST_P(WebEngineTest, EndedPageProcessIsACrash) {
  const KindCase& k = GetParam();
  Navigate(PageUrl());
  m_log->lines.clear();
  ASSERT_TRUE(lx::plat::PwWebTerminate(m_element));
  for (int i = 0; i < 100 && m_log->lines.empty(); ++i) lx::plat::PwWebWaitIdle(50);
  ASSERT_FALSE(m_log->lines.empty());
  EXPECT_EQ(std::to_wstring(k.crash) + L" " + PageUrl() + L" status=3", m_log->lines.front());
}

// The page's own view of its size follows the element: the root it fills is
// resized, and the page reads the new width and height.
TEST_P(WebEngineTest, ThePageTakesTheSizeOfItsElement) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body =
      "<!DOCTYPE html><html><head><meta charset=utf-8><script>"
      "function viewSize(){return window.innerWidth+'x'+window.innerHeight;}</script></head><body></body></html>";
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/web/size.html", {page});
  Navigate(m_server.WideUrl("/web/size.html"));
  struct Case {
    LONG cx, cy;
  };
  const Case cases[] = {{800, 600}, {500, 300}, {640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
    m_root->SetSize(c.cx, c.cy);
    UiLoop::Instance().PumpUntilIdle();
    const std::wstring want = std::to_wstring(c.cx) + L"x" + std::to_wstring(c.cy);
    std::wstring got;
    // The page learns its size when the engine has laid the view out again.
    for (int i = 0; i < 100 && got != want; ++i) {
      lx::plat::PwWebWaitIdle(50);
      got = CallText(L"viewSize");
    }
    EXPECT_EQ(want, got);
  }
}

// The view's window has a size and a shown state but no place: a hidden
// element moved at its size leaves the window alone (a scrolled page moves
// every hidden view it holds); a shown one, a new size or a new shown state
// is given to the window.
TEST_P(WebEngineTest, AHiddenViewMovedAtItsSizeLeavesTheWindowAlone) {
  Navigate(ServeScriptPage("/web/place.html", "function viewSize(){return window.innerWidth+'x'+window.innerHeight;}"));
  UiLoop::Instance().PumpUntilIdle();
  struct Step {
    const char* what;
    std::function<void()> run;
    std::uint64_t nPlacements;  // given to the window by the step
  };
  const Step steps[] = {
      {"moved while shown", [&] { m_root->SetPos(0, 120); }, 1},
      {"hidden", [&] { m_root->Show(0); }, 1},
      {"moved down while hidden", [&] { m_root->SetPos(0, 240); }, 0},
      {"moved right while hidden", [&] { m_root->SetPos(40, 240); }, 0},
      {"moved back while hidden", [&] { m_root->SetPos(0, 0); }, 0},
      {"resized while hidden", [&] { m_root->SetSize(640, 480); }, 1},
      {"moved at the new size while hidden", [&] { m_root->SetPos(10, 10); }, 0},
      {"shown", [&] { m_root->Show(5); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::uint64_t before = lx::plat::WebKitGtkWindowPlacements();
    step.run();
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(step.nPlacements, lx::plat::WebKitGtkWindowPlacements() - before);
  }
  // The size given last is the one the page lays itself out at.
  std::wstring got;
  for (int i = 0; i < 100 && got != L"640x480"; ++i) {
    lx::plat::PwWebWaitIdle(50);
    got = CallText(L"viewSize");
  }
  EXPECT_EQ(L"640x480", got);
}

// The page is told it is hidden while its element's parent is hidden, and
// visible again once the parent shows.
TEST_P(WebEngineTest, ThePageIsHiddenWhileItsParentIs) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body =
      "<!DOCTYPE html><html><head><meta charset=utf-8><script>"
      "function shownState(){return document.visibilityState;}</script></head><body></body></html>";
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/web/shown.html", {page});
  Navigate(m_server.WideUrl("/web/shown.html"));
  for (bool bShown : {false, true, false, true}) {
    SCOPED_TRACE(bShown ? "shown" : "hidden");
    m_root->Show(bShown ? 5 : 0);
    UiLoop::Instance().PumpUntilIdle();
    const std::wstring want = bShown ? L"visible" : L"hidden";
    std::wstring got;
    for (int i = 0; i < 100 && got != want; ++i) {
      lx::plat::PwWebWaitIdle(50);
      got = CallText(L"shownState");
    }
    EXPECT_EQ(want, got);
  }
}

// A page with a link, a link around a span, a picture, two text fields and
// empty space, each at a place of its own.
constexpr const char* kMenuPage =
    "<!DOCTYPE html><html><head><meta charset=utf-8><style>body{margin:0}"
    "*{position:absolute;display:block}</style></head><body>"
    "<a href='/web/next.html' style='left:0;top:0;width:100px;height:40px'>next</a>"
    "<a href='https://x.invalid/a b'><span style='left:200px;top:0;width:60px;height:30px'>in</span></a>"
    "<img src='/web/pic.png' style='left:0;top:50px;width:60px;height:40px'>"
    "<input value='abc' style='left:0;top:100px;width:100px;height:30px'>"
    "<input value='' style='left:0;top:140px;width:100px;height:30px'>"
    "<input value='ro' readonly style='left:0;top:180px;width:100px;height:30px'>"
    "</body></html>";

TEST_P(WebEngineTest, RightClickTellsWhatIsUnderTheMouse) {
  const KindCase& k = GetParam();
  lx::plat::LoopbackHttpServer::Reply page;
  page.body = kMenuPage;
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/web/menu.html", {page, page});
  Navigate(m_server.WideUrl("/web/menu.html"));
  const std::wstring base = m_server.WideUrl("/web/");
  struct Case {
    int x, y;
    std::wstring menu;  // "" when the element tells none
  } cases[] = {
      {10, 10, L"menu 4 0 0 [" + base + L"next.html] []"},
      {210, 5, L"menu 4 0 0 [https://x.invalid/a%20b] []"},
      {10, 60, L"menu 8 0 0 [] [" + base + L"pic.png]"},
      {10, 110, L"menu 32 80 0 [] []"},
      {10, 150, L"menu 32 16 0 [] []"},
      {10, 190, L"menu 0 0 0 [] []"},
      {400, 300, L"menu 0 0 0 [] []"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    m_log->lines.clear();
    ASSERT_TRUE(lx::plat::PwWebContextMenuAt(m_element, c.x, c.y, kDeadlineMs));
    if (k.beforeNavigate == 66537) {
      EXPECT_EQ(m_log->lines, std::vector<std::wstring>{L"66543 " + c.menu});
    } else {
      EXPECT_TRUE(m_log->lines.empty()) << "the WebView2 element has no menu event";
    }
  }
  // The page's own menu turned off: nothing goes out.
  if (IPwWebkit* w = m_wk) {
    w->SetPageMenuDisabled(TRUE);
    m_log->lines.clear();
    ASSERT_TRUE(lx::plat::PwWebContextMenuAt(m_element, 10, 10, kDeadlineMs));
    EXPECT_TRUE(m_log->lines.empty());
    w->SetPageMenuDisabled(FALSE);
    ASSERT_TRUE(lx::plat::PwWebContextMenuAt(m_element, 10, 10, kDeadlineMs));
    EXPECT_EQ(m_log->lines.size(), 1u);
  }
}

// A page shown at a new size counts as busy until it has been laid out and
// drawn at that size: one wait is enough, the page knows its size after it.
TEST_P(WebEngineTest, AResizedPageIsBusyUntilItIsLaidOutAtItsSize) {
  Navigate(ServeScriptPage("/web/size.html", "function viewSize(){return window.innerWidth+'x'+window.innerHeight;}"));
  EXPECT_EQ(L"800x600", CallText(L"viewSize")) << "drawn at its size once loaded";
  struct Case {
    LONG cx, cy;
  };
  const Case cases[] = {{500, 300}, {640, 480}, {810, 590}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
    m_root->SetSize(c.cx, c.cy);
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    EXPECT_EQ(std::to_wstring(c.cx) + L"x" + std::to_wstring(c.cy), CallText(L"viewSize"));
  }
}

// What a page does with an answer of the client (here: a second call) has
// reached the client when the engine next counts as idle.
TEST_P(WebEngineTest, ACallThePageMakesOnAnAnswerArrivesBeforeThePageIsIdle) {
  Navigate(ServeScriptPage("/web/chain.html",
                           "function Chain(n){var left=Number(n);function next(){if(left-->0)"
                           "window.external.GetVersion('step',left,true).then(next);}next();return 1;}"));
  for (int n : {1, 2, 4}) {
    SCOPED_TRACE(n);
    m_sink->calls.clear();
    CComVariant v;
    ASSERT_EQ(0, CallJs(L"Chain", {std::to_wstring(n)}, &v));
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    ASSERT_EQ(static_cast<std::size_t>(n), m_sink->calls.size());
    for (int i = 0; i < n; ++i) EXPECT_EQ(L"int:" + std::to_wstring(n - 1 - i), m_sink->calls[i].args[1]);
  }
}

// Two pages loading at once: their loads are told finished in the order the
// views were made, whichever finished first.
TEST_P(WebEngineTest, LoadsFinishedTogetherAreToldInTheOrderTheViewsWereMade) {
  const KindCase& k = GetParam();
  auto Serve = [&](const char* path, int nBusyMs) {
    return ServeScriptPage(path, "var t=Date.now();while(Date.now()-t<" + std::to_string(nBusyMs) + "){}", path);
  };
  const std::wstring slow = Serve("/web/slow.html", 600), quick = Serve("/web/quick.html", 0);
  CComPtr<IPwElement> spSecond;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(k.kind, __uuidof(IPwElement), reinterpret_cast<void**>(&spSecond))));
  ASSERT_EQ(S_OK, spSecond->Create(m_root, nullptr));
  CComPtr<EventLog> spLog;
  spLog.Attach(EventLog::CreateInstance());
  CComQIPtr<IPwEventSupporter> sup(spSecond);
  sup->AddEventListener(k.documentComplete, spLog);
  CComQIPtr<IPwEventSupporter> first(m_element);
  first->AddEventListener(k.documentComplete, spLog);
  auto NavigateTo = [](IPwElement* p, const std::wstring& url) {
    if (CComQIPtr<IPwWebkit> w = static_cast<IUnknown*>(p)) w->Navigate(url.c_str());
    else if (CComQIPtr<IPwWebkit3> w3 = static_cast<IUnknown*>(p)) w3->Navigate(url.c_str());
  };
  struct Case {
    const char* name;
    std::wstring first, second;
  };
  const Case cases[] = {{"the first made loads slowly", slow, quick}, {"the second made loads slowly", quick, slow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spLog->lines.clear();
    NavigateTo(m_element, c.first);
    NavigateTo(spSecond, c.second);
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    ASSERT_EQ(2u, spLog->lines.size()) << lx::WideToUtf8(Joined(spLog->lines));
    EXPECT_NE(std::wstring::npos, spLog->lines[0].find(c.first)) << lx::WideToUtf8(Joined(spLog->lines));
    EXPECT_NE(std::wstring::npos, spLog->lines[1].find(c.second)) << lx::WideToUtf8(Joined(spLog->lines));
  }
  spSecond->Destroy();
}

// Hidden views with nothing to do cost the loop's turns no turn of the
// engine's context (each looks at every view's timers), yet what their
// pages do on their own still arrives through those turns alone: a call on
// the bridge from a page timer and a load the page starts itself.
TEST_P(WebEngineTest, IdleHiddenViewsCostNoContextTurnsAndTheirPagesAreStillHeard) {
  const KindCase& k = GetParam();
  const std::wstring next = ServeScriptPage("/web/next.html", "", "next");
  const std::wstring first = ServeScriptPage(
      "/web/later.html",
      "function Later(ms){setTimeout(function(){window.external.GetVersion('later').then(function(){"
      "location.href='/web/next.html';});},Number(ms));return 1;}");
  // More hidden views beside it, each loaded and idle.
  std::vector<CComPtr<IPwElement>> others;
  for (int i = 0; i < 4; ++i) {
    CComPtr<IPwElement> e;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(k.kind, __uuidof(IPwElement), reinterpret_cast<void**>(&e))));
    ASSERT_EQ(S_OK, e->Create(m_root, nullptr));
    if (CComQIPtr<IPwWebkit> w = static_cast<IUnknown*>(e.p)) w->Navigate(next.c_str());
    else if (CComQIPtr<IPwWebkit3> w3 = static_cast<IUnknown*>(e.p)) w3->Navigate(next.c_str());
    others.push_back(e);
  }
  Navigate(first);
  m_root->Show(0);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  // What the pages and processes do after their loads settles first.
  for (const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
       std::chrono::steady_clock::now() < settled;)
    UiLoop::Instance().RunSlice(20);
  constexpr int kTurns = 100;
  const std::uint64_t before = lx::plat::WebKitGtkContextTurns();
  for (int i = 0; i < kTurns; ++i) UiLoop::Instance().PumpUntilIdle();
  // A timer or a process may still wake the context now and then; a turn
  // (or more) on every loop turn is what looking at every view would cost.
  EXPECT_LT(lx::plat::WebKitGtkContextTurns() - before, std::uint64_t(kTurns / 2));
  m_sink->calls.clear();
  m_log->lines.clear();
  ASSERT_EQ(0, CallJs(L"Later", {L"300"}, nullptr));
  // Only the loop's own turns from here on.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  auto loaded = [&] {
    for (const auto& line : m_log->lines)
      if (line.rfind(std::to_wstring(k.documentComplete) + L" " + next, 0) == 0) return true;
    return false;
  };
  while ((m_sink->calls.empty() || !loaded()) && std::chrono::steady_clock::now() < end)
    UiLoop::Instance().RunSlice(20);
  ASSERT_EQ(1u, m_sink->calls.size());
  EXPECT_EQ(L"GetVersion", m_sink->calls[0].method);
  EXPECT_EQ((std::vector<std::wstring>{L"text:later"}), m_sink->calls[0].args);
  EXPECT_TRUE(loaded()) << lx::WideToUtf8(Joined(m_log->lines));
  for (auto& e : others) e->Destroy();
}

// A server that never finishes holds no wait past the load's limits: one
// silent longer than the quiet limit, or one that keeps dripping past the
// guard. The page shows its failure view, and the next page loads as ever.
TEST_P(WebEngineTest, AServerThatNeverFinishesEndsInTheFailureViewAtTheDeadline) {
  const KindCase& k = GetParam();
  using Reply = lx::plat::LoopbackHttpServer::Reply;
  const Reply page = Page();
  Reply stall = page, reset, loop, drip = page, half = page, huge, endless;
  stall.delayMs = 600000;
  reset.reset = true;
  loop.status = 302;
  loop.headers.push_back("Location: /web/loop.html");
  drip.partBytes = 1;
  drip.partDelayMs = 1000;
  half.truncate = true;
  half.holdMs = 600000;
  huge.body = "<!DOCTYPE html><html><body>" + std::string(50u << 20, 'x') + "</body></html>";
  huge.headers.push_back("Content-Type: text/html; charset=utf-8");
  // A part every 20 ms, far within the quiet limit, for about an hour.
  endless.body = "<!DOCTYPE html><html><body>" + std::string(8u << 20, 'x') + "</body></html>";
  endless.headers.push_back("Content-Type: text/html; charset=utf-8");
  endless.partBytes = 48;
  endless.partDelayMs = 20;
  struct Case {
    const char* name;
    const char* path;
    Reply reply;
    bool bMayLoad;  // a whole answer the engine may still take in time
    int status;     // the WebView2 element's "ErrCode"
  } cases[] = {
      {"stalls before answering", "/web/stall.html", stall, false, lx::plat::PwWebErrorTimeout},
      {"resets the connection", "/web/reset.html", reset, false, lx::plat::PwWebErrorConnectionReset},
      // The engine tells its redirect limit with no error domain.
      {"redirects to itself", "/web/loop.html", loop, false, lx::plat::PwWebErrorUnknown},
      {"drips a byte a second", "/web/drip.html", drip, false, lx::plat::PwWebErrorTimeout},
      {"sends half the body, then silence", "/web/half.html", half, false, lx::plat::PwWebErrorTimeout},
      {"sends 50 MB", "/web/huge.html", huge, true, lx::plat::PwWebErrorTimeout},
      {"drips quickly for ever", "/web/endless.html", endless, false, lx::plat::PwWebErrorTimeout},
  };
  lx::plat::SetWebKitGtkLoadDeadline(300, 1500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_server.Serve(c.path, c.reply);
    m_log->lines.clear();
    Navigate(m_server.WideUrl(c.path));
    const std::wstring state = lx::plat::PwWebState(m_element);
    if (c.bMayLoad && state == L"loaded") continue;
    EXPECT_EQ(L"failed", state);
    ASSERT_FALSE(m_log->lines.empty());
    EXPECT_EQ(0u, m_log->lines.back().rfind(std::to_wstring(k.navigateError) + L" ", 0))
        << lx::WideToUtf8(Joined(m_log->lines));
    EXPECT_NE(std::wstring::npos, m_log->lines.back().find(L" main error")) << lx::WideToUtf8(Joined(m_log->lines));
    if (k.kind == __uuidof(IPwWebkit3)) {
      ASSERT_FALSE(m_log->errCodes.empty());
      EXPECT_EQ(c.status, m_log->errCodes.back());
    }
  }
  lx::plat::SetWebKitGtkLoadDeadline(0);
  m_log->lines.clear();
  Navigate(PageUrl());
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
}

// The engine's page processes of this test program (its children).
std::vector<pid_t> PageProcesses() {
  std::vector<pid_t> pids;
  DIR* d = opendir("/proc");
  if (!d) return pids;
  while (dirent* e = readdir(d)) {
    const pid_t pid = static_cast<pid_t>(atoi(e->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || line.find("(WebKitWebProces") == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid()) pids.push_back(pid);
  }
  closedir(d);
  return pids;
}

// A load stopped at its deadline tells nothing after its failure, whatever
// the page's process still had on its way then: here it is held still from
// the load's start, or from the page's answer (however late that answer
// comes), until past the stop.
TEST_P(WebEngineTest, ALoadStoppedAtItsDeadlineTellsNothingAfterItsFailure) {
  const KindCase& k = GetParam();
  constexpr std::int64_t kQuietMs = 300;
  struct Case {
    const char* name;
    bool bAtStart;       // held before the load begins, else at its answer
    long answerDelayMs;  // the server's, before it answers
  } cases[] = {
      {"held from the start", true, 0},
      {"held at the answer", false, 0},
      {"held at an answer slower than the quiet limit", false, 2 * kQuietMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::LoopbackHttpServer::Reply page = Page();
    page.delayMs = c.answerDelayMs;
    m_server.Serve("/web/held.html", {page});
    const std::wstring url = m_server.WideUrl("/web/held.html");
    m_log->lines.clear();
    Navigate(PageUrl());  // a page process to hold
    ASSERT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
    // The quiet limit runs only from the hold: before it the load waits as
    // long as its answer takes. A page process begun after a hold is held
    // at its answer.
    std::vector<pid_t> held;
    auto Hold = [&] {
      for (pid_t pid : PageProcesses()) {
        if (std::find(held.begin(), held.end(), pid) != held.end()) continue;
        kill(pid, SIGSTOP);
        held.push_back(pid);
      }
      lx::plat::SetWebKitGtkLoadDeadline(kQuietMs, 60000);
    };
    m_log->onEvent = [&](LONG id) {
      if (id == k.beforeNavigate) Hold();
    };
    lx::plat::SetWebKitGtkLoadDeadline(60000, 60000);
    if (c.bAtStart) Hold();
    m_log->lines.clear();
    if (IPwWebkit* w = m_wk) w->Navigate(url.c_str());
    else if (IPwWebkit3* w3 = m_wk3) w3->Navigate(url.c_str());
    const std::wstring failure = std::to_wstring(k.navigateError) + L" " + url + L" main error";
    auto failed = [&] { return std::find(m_log->lines.begin(), m_log->lines.end(), failure) != m_log->lines.end(); };
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
         !failed() && std::chrono::steady_clock::now() < end;)
      UiLoop::Instance().RunSlice(20);
    for (pid_t pid : held) kill(pid, SIGCONT);
    m_log->onEvent = nullptr;
    ASSERT_FALSE(held.empty()) << lx::WideToUtf8(Joined(m_log->lines));
    // What the page's process sends now comes in here.
    for (const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
         std::chrono::steady_clock::now() < settled;)
      UiLoop::Instance().RunSlice(20);
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    lx::plat::SetWebKitGtkLoadDeadline(0);
    EXPECT_EQ(L"failed", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
    ASSERT_FALSE(m_log->lines.empty());
    EXPECT_EQ(failure, m_log->lines.back()) << lx::WideToUtf8(Joined(m_log->lines));
    EXPECT_EQ(1, std::count(m_log->lines.begin(), m_log->lines.end(), failure))
        << lx::WideToUtf8(Joined(m_log->lines));
  }
  m_log->lines.clear();
  Navigate(PageUrl());
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
}

// A fresh element's first load stopped before its page process has even
// begun it ends there: the engine's late start of that load is not a load
// of its own, and its stop is not told as a page that loaded.
TEST_P(WebEngineTest, AFirstLoadStoppedBeforeItBeganEndsInItsFailure) {
  const KindCase& k = GetParam();
  lx::plat::LoopbackHttpServer::Reply stall = Page();
  stall.delayMs = 600000;
  m_server.Serve("/web/stall.html", stall);
  const std::wstring url = m_server.WideUrl("/web/stall.html");
  // From before the page process is up to about when it begins the load.
  for (const std::int64_t quietMs : {10, 30, 60, 100, 150, 200, 300}) {
    SCOPED_TRACE(quietMs);
    CComPtr<IPwElement> spFresh;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(k.kind, __uuidof(IPwElement), reinterpret_cast<void**>(&spFresh))));
    ASSERT_EQ(S_OK, spFresh->Create(m_root, nullptr));
    CComPtr<EventLog> spLog;
    spLog.Attach(EventLog::CreateInstance());
    CComQIPtr<IPwEventSupporter> sup(spFresh);
    for (LONG id = 66536; id <= 66553; ++id) sup->AddEventListener(id, spLog);
    lx::plat::SetWebKitGtkLoadDeadline(quietMs, 60000);
    if (CComQIPtr<IPwWebkit> w = static_cast<IUnknown*>(spFresh.p)) w->Navigate(url.c_str());
    else if (CComQIPtr<IPwWebkit3> w3 = static_cast<IUnknown*>(spFresh.p)) w3->Navigate(url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
    lx::plat::SetWebKitGtkLoadDeadline(0);
    EXPECT_EQ(L"failed", lx::plat::PwWebState(spFresh)) << lx::WideToUtf8(Joined(spLog->lines));
    const std::wstring failure = std::to_wstring(k.navigateError) + L" " + url + L" main error";
    EXPECT_EQ((std::vector<std::wstring>{failure}), spLog->lines) << lx::WideToUtf8(Joined(spLog->lines));
    spFresh->Destroy();
  }
}

// A load that keeps coming is not cut, however long it takes in all: only
// silence is.
TEST_P(WebEngineTest, ASlowLoadThatKeepsComingIsNotCut) {
  lx::plat::LoopbackHttpServer::Reply slow = Page();
  // About 29 parts 60 ms apart: longer in all than the quiet limit, each
  // gap a twentieth of it.
  slow.partBytes = 96;
  slow.partDelayMs = 60;
  ASSERT_GT(slow.body.size() / slow.partBytes * slow.partDelayMs, 1200u);
  m_server.Serve("/web/slow.html", slow);
  lx::plat::SetWebKitGtkLoadDeadline(1200);
  Navigate(m_server.WideUrl("/web/slow.html"));
  lx::plat::SetWebKitGtkLoadDeadline(0);
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
  ASSERT_FALSE(m_log->lines.empty());
  EXPECT_EQ(0u, m_log->lines.back().rfind(std::to_wstring(GetParam().documentComplete) + L" ", 0))
      << lx::WideToUtf8(Joined(m_log->lines));
}

// The hostile pages kept beside this test.
std::string SeedPage(const char* name) {
  return lx::testing::ReadFileText(std::string(LX_SOURCE_DIR) + "/tests/platform/webkitgtk/pages/" + name);
}

lx::plat::LoopbackHttpServer::Reply SeedReply(const char* name) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body = SeedPage(name);
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  return page;
}

// Every file below the folder with its content, the engine's own data left out.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string rel = std::filesystem::relative(it->path(), folder, ec).string();
    if (rel.rfind("cache", 0) == 0 || rel.rfind("data", 0) == 0) continue;
    files[rel] = it->is_regular_file() ? lx::testing::ReadFileText(it->path().string()) : std::string("(folder)");
  }
  return files;
}

std::vector<std::wstring> RefusedOfViews() {
  std::vector<std::wstring> refused;
  for (const auto& place : lx::plat::PwWebViewPlaces())
    refused.insert(refused.end(), place.refused.begin(), place.refused.end());
  return refused;
}

// Waits (real time, at most the deadline) until the views have refused n things.
std::vector<std::wstring> AwaitRefusals(size_t n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  while (RefusedOfViews().size() < n && std::chrono::steady_clock::now() < end) lx::plat::PwWebWaitIdle(50);
  lx::plat::PwWebWaitIdle(kDeadlineMs);
  return RefusedOfViews();
}

// A page has no say over the file system: a download of any kind is refused
// before anything of it is written (the download folder and the home folder
// stay as they were, a file of the same name is left alone), and the view
// tells the refusal.
TEST_P(WebEngineTest, EveryDownloadIsRefusedAndWritesNothing) {
  using Reply = lx::plat::LoopbackHttpServer::Reply;
  const std::string home = ::getenv("HOME");
  ASSERT_NE(std::string::npos, home.find("lumenfold-web-")) << "not the test's own home folder";
  const char* download = ::getenv("XDG_DOWNLOAD_DIR");
  ASSERT_TRUE(download && std::string(download).rfind(home, 0) == 0);
  // Files of the user where the downloads would go, by their names.
  for (const std::string& path : {home + "/lxdl-blob.txt", std::string(download) + "/lxdl-anchor.txt",
                                  std::string(download) + "/lxdl-blob.txt", home + "/lxdl-anchor.txt"})
    std::ofstream(path) << "the user's own file";
  Reply file, attachment, unshown;
  file.body = "lxdl-file";
  file.headers.push_back("Content-Type: text/plain");
  attachment = file;
  attachment.headers.push_back("Content-Disposition: attachment; filename=\"lxdl-attachment.txt\"");
  unshown.body = std::string("\x7f\x01lxdl", 6);
  unshown.headers.push_back("Content-Type: application/x-lx-unknown");
  m_server.Serve("/dl/file.txt", file);
  m_server.Serve("/dl/attachment.txt", attachment);
  m_server.Serve("/dl/lxdl-unshown.bin", unshown);
  const std::map<std::string, std::string> before = FilesBelow(home);
  lx::plat::LogCapture log(2);
  struct Case {
    const char* page;
    std::wstring refused;  // what the view tells, the server's address as the page's
  } cases[] = {
      {"download-anchor.html", L"download " + m_server.WideUrl("/dl/file.txt")},
      {"download-data.html", L"download data:"},
      {"download-blob.html", L"download blob:"},
      {"download-navigation.html", L"download " + m_server.WideUrl("/dl/attachment.txt")},
      {"download-unshown.html", L"download " + m_server.WideUrl("/dl/lxdl-unshown.bin")},
      {"download-frame.html", L"download " + m_server.WideUrl("/dl/attachment.txt")},
  };
  size_t nRefused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string path = std::string("/pages/") + c.page;
    m_server.Serve(path, SeedReply(c.page));
    Navigate(m_server.WideUrl(path));
    const std::vector<std::wstring> refused = AwaitRefusals(++nRefused);
    EXPECT_EQ(before, FilesBelow(home)) << "the download touched the file system";
    EXPECT_EQ(nRefused, log.Count(L"] download of [")) << "the log does not tell the refusal";
    ASSERT_EQ(nRefused, refused.size()) << lx::WideToUtf8(Joined(lx::plat::PwWebCalls(m_element)));
    EXPECT_EQ(c.refused, refused.back());
  }
}

// No dialog is shown and none holds the page: the host answers each as a
// user who declines, a print is not shown, a page that asks before it is
// left goes on; each is told as refused.
TEST_P(WebEngineTest, ScriptDialogsAndPrintingAreAnsweredByTheHost) {
  m_server.Serve("/pages/dialogs.html", SeedReply("dialogs.html"));
  const std::wstring url = m_server.WideUrl("/pages/dialogs.html");
  Navigate(url);
  struct Case {
    const wchar_t* function;
    const wchar_t* answer;
    std::wstring refused;
  } cases[] = {
      {L"Alert", L"after alert", L"alert " + url},
      {L"Confirm", L"confirm false", L"confirm " + url},
      {L"Prompt", L"prompt null", L"prompt " + url},
      {L"Print", L"after print", L"print " + url},
      {L"Choose", L"after choose", L"file chooser " + url},
  };
  lx::plat::PwSetWebScriptCallGuard(kDeadlineMs);
  size_t n = 0;
  std::vector<std::wstring> refused;
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.function));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.answer, CallText(c.function));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kDeadlineMs));
    refused = RefusedOfViews();
    ASSERT_EQ(++n, refused.size());
    EXPECT_EQ(c.refused, refused.back());
  }
  lx::plat::PwSetWebScriptCallGuard(kAnswerGuardMs);
  // A page that asks before it is left is left.
  const std::wstring next = PageUrl();
  CComVariant leaving;
  m_log->lines.clear();
  EXPECT_EQ(0, CallJs(L"Leave", {next}, &leaving));
  // The page navigates after its call has answered.
  const std::wstring complete = std::to_wstring(GetParam().documentComplete) + L" " + next;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  while (std::none_of(m_log->lines.begin(), m_log->lines.end(),
                      [&](const std::wstring& l) { return l.rfind(complete, 0) == 0; }) &&
         std::chrono::steady_clock::now() < end)
    lx::plat::PwWebWaitIdle(50);
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element));
  CComBSTR docUrl;
  if (IPwWebkit* w = m_wk) w->GetDocumentUrl(&docUrl);
  else if (IPwWebkit3* w3 = m_wk3) w3->GetCurrentUrl(&docUrl);
  EXPECT_EQ(next, docUrl.str());
  refused = RefusedOfViews();
  ASSERT_EQ(++n, refused.size());
  EXPECT_EQ(L"beforeunload " + url, refused.back());
  // A print the page asks later, by itself, holds no wait either.
  m_server.Serve("/pages/print-deferred.html", SeedReply("print-deferred.html"));
  const std::wstring later = m_server.WideUrl("/pages/print-deferred.html");
  Navigate(later);
  refused = AwaitRefusals(++n);
  ASSERT_EQ(n, refused.size());
  EXPECT_EQ(L"print " + later, refused.back());
}

// A client link of a frame that goes, or moves on, before its load begins
// is never told by the page's process: it holds the page busy only up to
// its limit, and the page goes on answering.
TEST_P(WebEngineTest, AFrameLinkNeverToldHoldsNoWait) {
  m_server.Serve("/pages/frame-link-lost.html", SeedReply("frame-link-lost.html"));
  lx::plat::LogCapture log(2);
  lx::plat::SetWebKitGtkFrameLinkLimit(500);
  Navigate(m_server.WideUrl("/pages/frame-link-lost.html"));
  lx::plat::SetWebKitGtkFrameLinkLimit(0);
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element));
  EXPECT_TRUE(log.Contains(L"the page did not tell which frame loads [mivo:] within 500 ms"));
  EXPECT_EQ(L"here", CallText(L"Answer"));
}

// A page whose script never returns answers no call: its process is ended
// at the limit, so no later wait is held by it, and the page loads again.
TEST_P(WebEngineTest, APageThatAnswersNoCallHasItsProcessEndedAtTheLimit) {
  const KindCase& k = GetParam();
  Navigate(ServeScriptPage("/spin-later.html", "function Spin(){for(;;){}}"));
  lx::plat::LogCapture log(2);
  m_log->lines.clear();
  lx::plat::SetWebKitGtkPaintAnswerLimit(500);
  // As the host's page call makes it: its answer is not awaited.
  EXPECT_EQ(0, CallJs(L"Spin", {}, nullptr));
  const bool bIdle = lx::plat::PwWebWaitIdle(kDeadlineMs);
  lx::plat::SetWebKitGtkPaintAnswerLimit(kAnswerGuardMs);
  EXPECT_TRUE(bIdle) << "a call that never answers holds every wait";
  EXPECT_TRUE(log.Contains(L"the page answered none of 1 call(s) within 500 ms"));
  EXPECT_TRUE(std::any_of(m_log->lines.begin(), m_log->lines.end(), [&](const std::wstring& l) {
    return l.rfind(std::to_wstring(k.crash) + L" ", 0) == 0;
  })) << lx::WideToUtf8(Joined(m_log->lines));
  Navigate(PageUrl());
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
}

// A refusal logs the page's address cut, however long the page made it: a
// page of a megabyte's path that asks for a dialog writes a line of a few
// hundred bytes.
TEST_P(WebEngineTest, ARefusalLogsTheAddressCut) {
  const std::wstring url = ServeScriptPage(
      "/pages/long-address.html",
      "history.replaceState(null,'','/pages/'+'p'.repeat(1<<20));setTimeout(function(){alert('long');},0);");
  lx::plat::LogCapture log(2);
  Navigate(url);
  const std::vector<std::wstring> refused = AwaitRefusals(1);
  ASSERT_EQ(1u, refused.size());
  std::vector<lx::plat::LogLine> lines = log.Lines();
  const auto alert = std::find_if(lines.begin(), lines.end(),
                                  [](const lx::plat::LogLine& l) { return l.text.find(L"] alert of [") != std::wstring::npos; });
  ASSERT_NE(lines.end(), alert);
  EXPECT_NE(std::wstring::npos, alert->text.find(L"/pages/ppp")) << lx::WideToUtf8(alert->text.substr(0, 400));
  EXPECT_NE(std::wstring::npos, alert->text.find(L" characters)")) << lx::WideToUtf8(alert->text.substr(0, 400));
  for (const lx::plat::LogLine& l : lines) EXPECT_LT(l.text.size(), 1024u) << lx::WideToUtf8(l.text.substr(0, 400));
}

// Waits (real time, at most the deadline) until the page's function answers
// something other than "busy"; its last answer.
std::wstring AwaitAnswer(const std::function<std::wstring()>& ask) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kDeadlineMs);
  std::wstring answer = ask();
  while (answer == L"busy" && std::chrono::steady_clock::now() < end) {
    lx::plat::PwWebWaitIdle(100);
    answer = ask();
  }
  return answer;
}

// A page's storage stays within a few megabytes: the stores the engine
// would keep in memory without a bound (IndexedDB, the cache of answers)
// are refused, and its local storage stops at the engine's quota.
TEST_P(WebEngineTest, APageStoresNoMoreThanAFewMegabytes) {
  m_server.Serve("/pages/storage-flood.html", SeedReply("storage-flood.html"));
  Navigate(m_server.WideUrl("/pages/storage-flood.html"));
  const std::string stored = lx::WideToUtf8(AwaitAnswer([this] { return CallText(L"Stored"); }));
  Json::Value v;
  ASSERT_TRUE(Json::Reader().parse(stored, v) && v.isObject()) << stored;
  EXPECT_EQ(0, v["indexeddb"].asInt()) << stored;
  EXPECT_EQ(0, v["cache"].asInt()) << stored;
  EXPECT_LE(v["local"].asInt(), 5) << stored;
}

// A process's resident memory now ("VmRSS") or at its peak so far ("VmHWM"), in MB.
std::size_t ProcessMegabytes(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0 && line.size() > std::strlen(field) && line[std::strlen(field)] == ':')
      return static_cast<std::size_t>(std::atol(line.c_str() + std::strlen(field) + 1)) / 1024;
  return 0;
}

std::size_t MostOfPageProcesses(const char* field) {
  std::size_t most = 0;
  for (pid_t pid : PageProcesses()) most = std::max(most, ProcessMegabytes(pid, field));
  return most;
}

// A page that keeps ever more memory is held to the engine's memory bound:
// its process is ended once it holds more than the bound and cannot free
// it, the element tells its process ended for want of memory, and it loads
// again afterwards.
TEST_P(WebEngineTest, APageThatKeepsMemoryHasItsProcessEndedAtTheBound) {
  const KindCase& k = GetParam();
  m_server.Serve("/pages/memory-flood.html", SeedReply("memory-flood.html"));
  const std::wstring url = m_server.WideUrl("/pages/memory-flood.html");
  Navigate(url);
  m_log->lines.clear();
  const std::wstring ended = std::to_wstring(k.crash) + L" " + url + L" status=2";
  std::wstring grown = L"busy";
  std::size_t peak = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kDeadlineMs);
  while (grown == L"busy" && std::chrono::steady_clock::now() < end &&
         std::find(m_log->lines.begin(), m_log->lines.end(), ended) == m_log->lines.end()) {
    peak = std::max(peak, MostOfPageProcesses("VmHWM"));
    CComVariant v;
    if (CallJs(L"Grown", {}, &v) == 0 && v.vt == VT_BSTR) grown = std::wstring(lx::com::BstrView(v.bstrVal));
    lx::plat::PwWebWaitIdle(100);
  }
  RecordProperty("peak_mb", static_cast<int>(peak));
  EXPECT_EQ(L"busy", grown) << "the page kept all it asked for, its process at " << peak << " MB";
  EXPECT_NE(m_log->lines.end(), std::find(m_log->lines.begin(), m_log->lines.end(), ended))
      << lx::WideToUtf8(Joined(m_log->lines));
  EXPECT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  Navigate(PageUrl());
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
}

// A megabyte of gzip that inflates to a gigabyte of text: the page's
// process is held to the engine's memory bound (it frees what it can, and
// is ended should it still hold more), so no page keeps gigabytes, and the
// element loads again afterwards.
TEST_P(WebEngineTest, AnAnswerThatInflatesToAGigabyteLeavesNoProcessPastTheMemoryBound) {
  const KindCase& k = GetParam();
  static const std::string bomb = [] {
    std::string out;
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    const std::string head = "<!DOCTYPE html><html><body>";
    const std::string text(1u << 20, 'a');
    std::vector<unsigned char> buf(1u << 16);
    auto pump = [&](const std::string& in, int flush) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
      z.avail_in = static_cast<uInt>(in.size());
      do {
        z.next_out = buf.data();
        z.avail_out = static_cast<uInt>(buf.size());
        deflate(&z, flush);
        out.append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
      } while (z.avail_out == 0);
    };
    pump(head, Z_NO_FLUSH);
    for (int i = 0; i < 1024; ++i) pump(text, Z_NO_FLUSH);
    pump(std::string(), Z_FINISH);
    deflateEnd(&z);
    return out;
  }();
  ASSERT_LT(bomb.size(), 2u << 20);
  lx::plat::LoopbackHttpServer::Reply r;
  r.body = bomb;
  r.headers = {"Content-Type: text/html; charset=utf-8", "Content-Encoding: gzip"};
  m_server.Serve("/pages/inflating.html", r);
  const std::wstring url = m_server.WideUrl("/pages/inflating.html");
  m_log->lines.clear();
  // However far the page gets, its load ends within 10 s.
  lx::plat::SetWebKitGtkLoadDeadline(0, 10000);
  if (IPwWebkit* w = m_wk) w->Navigate(url.c_str());
  else if (IPwWebkit3* w3 = m_wk3) w3->Navigate(url.c_str());
  const std::wstring ends[] = {std::to_wstring(k.crash) + L" " + url, std::to_wstring(k.navigateError) + L" " + url,
                               std::to_wstring(k.documentComplete) + L" " + url};
  auto ended = [&] {
    return std::any_of(m_log->lines.begin(), m_log->lines.end(), [&](const std::wstring& l) {
      return std::any_of(std::begin(ends), std::end(ends), [&](const std::wstring& e) { return l.rfind(e, 0) == 0; });
    });
  };
  std::size_t peak = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3 * kDeadlineMs);
  while (!ended() && std::chrono::steady_clock::now() < end) {
    lx::plat::PwWebWaitIdle(100);
    peak = std::max(peak, MostOfPageProcesses("VmHWM"));
  }
  lx::plat::SetWebKitGtkLoadDeadline(0);
  EXPECT_TRUE(ended()) << lx::WideToUtf8(Joined(m_log->lines));
  RecordProperty("peak_mb", static_cast<int>(peak));
  // However far it got, the page's process keeps no more than the bound
  // once the engine has looked at it again (a few times a second).
  end = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
  while (MostOfPageProcesses("VmRSS") > lx::plat::kWebKitGtkProcessMemoryLimitMB && std::chrono::steady_clock::now() < end)
    lx::plat::PwWebWaitIdle(100);
  EXPECT_LE(MostOfPageProcesses("VmRSS"), lx::plat::kWebKitGtkProcessMemoryLimitMB)
      << "MB held; at the peak " << peak << " MB\n" << lx::WideToUtf8(Joined(m_log->lines));
  EXPECT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  Navigate(PageUrl());
  EXPECT_EQ(L"loaded", lx::plat::PwWebState(m_element)) << lx::WideToUtf8(Joined(m_log->lines));
}

// A script the server lets the engine keep is fetched once for the pages
// that load it; once the webkit element has cleared the cache, the next
// page fetches it again.
TEST_P(WebEngineTest, AKeptResourceIsFetchedAgainOnlyAfterTheCacheIsCleared) {
  lx::plat::LoopbackHttpServer::Reply script;
  script.body = "window.kept=(window.kept||0)+1;";
  script.headers = {"Content-Type: application/javascript", "Cache-Control: max-age=3600"};
  m_server.Serve("/web/kept.js", script);
  const std::string page =
      "<!DOCTYPE html><html><head><meta charset=utf-8><script src='/web/kept.js'></script>"
      "<script>function Kept(){return String(window.kept);}</script></head><body></body></html>";
  for (const char* path : {"/web/first.html", "/web/second.html", "/web/third.html"}) {
    lx::plat::LoopbackHttpServer::Reply r;
    r.body = page;
    r.headers.push_back("Content-Type: text/html; charset=utf-8");
    m_server.Serve(path, r);
  }
  Navigate(m_server.WideUrl("/web/first.html"));
  EXPECT_EQ(L"1", CallText(L"Kept"));
  EXPECT_EQ(1, m_server.Hits("/web/kept.js"));
  Navigate(m_server.WideUrl("/web/second.html"));
  EXPECT_EQ(L"1", CallText(L"Kept")) << "the page ran the script";
  EXPECT_EQ(1, m_server.Hits("/web/kept.js")) << "the engine keeps no script: clearing would show nothing";
  IPwWebkit* w = m_wk;
  if (!w) return;  // the WebView2 element has no such operation
  ASSERT_EQ(S_OK, w->ClearCache());
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the cache was not cleared in time";
  Navigate(m_server.WideUrl("/web/third.html"));
  EXPECT_EQ(L"1", CallText(L"Kept"));
  EXPECT_EQ(2, m_server.Hits("/web/kept.js"));
}

// The client's text follows the engine's own user agent after one blank,
// whether the owner gives it with a blank (webkit) or without (WebView2).
TEST_P(WebEngineTest, TheClientsTextFollowsTheUserAgentAfterOneBlank) {
  const std::wstring url = ServeScriptPage("/web/ua.html", "function UserAgent(){return navigator.userAgent;}");
  CComPtr<IPwElement> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(GetParam().kind, __uuidof(IPwElement), reinterpret_cast<void**>(&spOther))));
  CComPtr<IRkData> create, props;
  if (GetParam().kind == __uuidof(IPwWebkit)) {
    Util::Data::CreateRkData(&create);
    Util::Data::CreateRkData(&props);
    props->SetString(L"UA", L" Mivo/56");
    create->SetData(L"properties", props);
  } else {
    Util::Pw::SetWebkit3UserAgentExtra(L"Mivo/56");
  }
  const HRESULT hr = spOther->Create(m_root, create);
  Util::Pw::SetWebkit3UserAgentExtra(L"");
  ASSERT_EQ(S_OK, hr);
  m_element->Destroy();
  m_element = spOther;
  m_wk = static_cast<IUnknown*>(spOther.p);
  m_wk3 = static_cast<IUnknown*>(spOther.p);
  Navigate(url);
  const std::wstring ua = CallText(L"UserAgent");
  const std::wstring tail = L" Mivo/56";
  ASSERT_GT(ua.size(), tail.size() + 1) << lx::WideToUtf8(ua);
  EXPECT_EQ(tail, ua.substr(ua.size() - tail.size())) << lx::WideToUtf8(ua);
  EXPECT_NE(L' ', ua[ua.size() - tail.size() - 1]) << lx::WideToUtf8(ua);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebEngineTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

}  // namespace
