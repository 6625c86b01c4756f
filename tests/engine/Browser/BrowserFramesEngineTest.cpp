// Both browser frames on the real engine: a served page of the catalogue
// loads with the owner told in order, a client link on the trusted page is
// cancelled and handed to the client, an observer topic reaches the page's
// "Mivo_OnObserve", the page's hint dialog answers the button the user
// pressed, a watch of "onPageShow" gives one notice after a tab switch, and
// the same page from an unlisted address gets nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <algorithm>
#include <functional>
#include <thread>

#include "Browser/LiveWindowFinder.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/FileText.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/WebBrowserServices.h"
#include "pw/PwUtil.h"
#include "pw/PwWeb.h"
#include "pw/PwWebEngine.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/ClientServices.h"
#include "vantor/ObserverService.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "webkitgtk/testing/WebEngineTestEnvironment.h"
#include "win/Windows.h"
#include "zr/loopback/LoopbackHttpServer.h"

namespace {

using lx::plat::UiLoop;

constexpr std::int64_t kDeadlineMs = 20000;
constexpr const wchar_t* kListedBase = L"https://pages.lumenfold.test/";

// A page of the trust cases: calls on the web interface, a navigation, a
// new window, and what a frame inside it reports (a frame of another host).
std::string TrustPage(int port) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><script>"
         "var last=null,frame=null;"
         "function Call(name,param){window.external.CallHandler(name,param).then("
         "function(r){last=typeof r+':'+String(r);},function(e){last='error:'+e.message;});return 1;}"
         "function LastText(){return last===null?'none':last;}"
         "function Go(url){location.href=url;return 1;}"
         "function OpenWindow(url){window.open(url);return 1;}"
         "function ClickBlank(url){var a=document.createElement('a');a.href=url;a.target='_blank';"
         "document.body.appendChild(a);a.click();return 1;}"
         "function AddFrame(){var f=document.createElement('iframe');f.src='http://localhost:" +
         std::to_string(port) +
         "/web/foreign.html';document.body.appendChild(f);return 1;}"
         "function MakeFrameGo(url){var f=document.createElement('iframe');document.body.appendChild(f);"
         "f.contentWindow.document.title='made';f.src=url;return 1;}"
         "function AddFrameAt(url){var f=document.createElement('iframe');f.src=url;document.body.appendChild(f);return 1;}"
         "window.addEventListener('message',function(e){frame=String(e.data);});"
         "function FrameText(){return frame===null?'none':frame;}"
         "</script></head><body><p>trust</p></body></html>";
}

// A frame of another host inside the trusted page: it looks for the bridge's
// handler and hands calls to its own document as the page's object does.
constexpr const char* kForeignFrame =
    "<!doctype html><html><head><script>"
    "var out=[],direct=!!(window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.lxbridge);"
    "if(direct){try{window.webkit.messageHandlers.lxbridge.postMessage({m:'OpenMivo',a:['mivo://openchannel/tab=x']});}"
    "catch(e){}}"
    "document.addEventListener('lxbridge:answer',function(e){out.push(String(e.detail));"
    "if(out.length===2)parent.postMessage('direct='+direct+' '+out.join(' '),'*');});"
    "function ask(i,m,a){document.dispatchEvent(new CustomEvent('lxbridge:call',"
    "{detail:JSON.stringify({i:i,m:m,a:a})}));}"
    "ask(1,'OpenMivo',['mivo://openchannel/tab=x']);"
    "ask(2,'CallHandler',['play','{\"cid\":\"c1\"}']);"
    "</script></head><body>foreign</body></html>";

// A frame that loads a client link as soon as it runs: itself, or a frame
// it makes.
std::string SelfNavigatingFrame(const std::string& url) {
  return "<!doctype html><html><body><script>location.href='" + url + "';</script></body></html>";
}
std::string FrameMakingFrame(const std::string& url) {
  return "<!doctype html><html><body><script>var f=document.createElement('iframe');document.body.appendChild(f);"
         "f.contentWindow.document.title='made';f.src='" + url + "';</script></body></html>";
}

// A frame that clicks its own link to a new window as soon as it runs (no
// user gesture).
std::string BlankClickingFrame(const std::string& url) {
  return "<!doctype html><html><body><a id=\"o\" href=\"" + url +
         "\" target=\"_blank\">x</a><script>document.getElementById('o').click();</script></body></html>";
}

const auto* const g_env =
    ::testing::AddGlobalTestEnvironment(new lx::plat::testing::WebEngineTestEnvironment("frames"));

// The owner side of both frames: what each frame told it, in order.
class FramesOwner : public IWebkitCallBack, public IWebkit3CallBack {
 public:
  void OnBeforeNavigate(IRkData* d) override { calls.push_back(L"OnBeforeNavigate " + Url(d)); }
  void OnDocumentComplete(IRkData* d) override { calls.push_back(L"OnDocumentComplete " + Url(d)); }
  void OnNavigateComplete(IRkData* d) override { calls.push_back(L"OnNavigateComplete " + Url(d)); }
  // Taken, so that nothing opens.
  void OnNewWindow(IRkData* d, BOOL* pbHandled) override {
    CComBSTR frame;
    if (d) d->GetString(L"frameURL", &frame);
    calls.push_back(L"OnNewWindow " + Url(d) + L" from " + frame.str());
    *pbHandled = TRUE;
  }
  static std::wstring Url(IRkData* d) {
    CComBSTR u;
    if (d) d->GetString(L"URL", &u);
    return u.str();
  }
  std::vector<std::wstring> calls;
};

class BrowserFramesEngineTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    lx::plat::ResetPlatform();
    // The engine runs on real time.
    UiLoop::Instance().Reset(false);
    lx::plat::UseWebKitGtkEngine();
    m_server.Serve("/web/column.html", {Page()});
    m_server.Serve("/web/trust.html", {Html(TrustPage(m_server.Port()))});
    m_server.Serve("/web/foreign.html", {Html(kForeignFrame)});
    // Never an answer: a load of it never commits.
    lx::plat::LoopbackHttpServer::Reply never;
    never.raw = "no page here\r\n\r\n";
    m_server.Serve("/web/never.html", never);
    // The catalogue's own pages are listed; the loopback server serves them
    // under their listed addresses, as the host does.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"pages.lumenfold.test");
    const std::wstring served = L"http://127.0.0.1:" + std::to_wstring(m_server.Port()) + L"/";
    lx::plat::PwWebAddressMap map;
    map.toServed = [served](const std::wstring& u) {
      return u.rfind(kListedBase, 0) == 0 ? served + u.substr(std::wcslen(kListedBase)) : u;
    };
    map.fromServed = [served](const std::wstring& u) {
      return u.rfind(served, 0) == 0 ? kListedBase + u.substr(served.size()) : u;
    };
    lx::plat::PwSetWebAddressMap(std::move(map));
    m_url = std::wstring(kListedBase) + L"web/column.html";
    // The frames sit in a shown window of their own, so the page can be seen.
    m_hWindow = lx::plat::CreateHostWindow({L"frames", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->BindNativeWindow(m_hWindow)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_root.p)));
    m_root->Create(m_spWindow, nullptr);
    m_root->SetSize(800, 600);
    CComPtr<IPwFrame> frame;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)));
    frame->SetName(L"ColumnADBrowser");
    frame->SetSize(800, 600);
    frame->Create(m_root, nullptr);
    if (GetParam()) {
      m_wv2 = std::make_unique<CWebkitBrowser3>(&m_owner);
      ASSERT_TRUE(m_wv2->Attach(m_root, L"ColumnADBrowser"));
      ASSERT_TRUE(m_wv2->CreateWebkit()) << "the engine did not start: is there a display?";
    } else {
      m_webkit = std::make_unique<CWebkitBrowser>(&m_owner);
      ASSERT_TRUE(m_webkit->Attach(m_root, L"ColumnADBrowser"));
      m_webkit->m_emEmbedType = 19;
      ASSERT_TRUE(m_webkit->CreateWebkit()) << "the engine did not start: is there a display?";
    }
  }
  void TearDown() override {
    if (m_webkit) m_webkit->Destroy();
    if (m_wv2) m_wv2->Destroy();
    m_webkit.reset();
    m_wv2.reset();
    if (m_root) m_root->Destroy();
    if (m_spWindow) m_spWindow->Destroy();
    if (m_hWindow) DestroyWindow(m_hWindow);
    lx::plat::PwWebWaitIdle(2000);
    lx::plat::PwSetWebAddressMap({});
    lx::plat::PwSetWebEngine(nullptr);
    lx::plat::ResetPlatform();
  }
  static lx::plat::LoopbackHttpServer::Reply Html(std::string body) {
    lx::plat::LoopbackHttpServer::Reply r;
    r.body = std::move(body);
    r.headers.push_back("Content-Type: text/html; charset=utf-8");
    return r;
  }
  // Calls the web interface's "play" from the top page; true when it answered
  // code 0 and sent its command.
  bool TopPagePlays() {
    lx::plat::ClearOpenMivoCommands();
    CComBSTR args[2] = {CComBSTR(L"play"), CComBSTR(L"{\"cid\":\"c 1\"}")};
    BSTR raw[2] = {args[0].m_str, args[1].m_str};
    CComBSTR fn(L"Call");
    if (m_webkit) m_webkit->CallJsFunction(fn, 2, raw, nullptr);
    else m_wv2->CallJsFunction(fn, 2, raw, nullptr);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    const std::wstring answer = WaitForPageText(L"LastText", L"string:", 3000);
    return answer == L"string:{\"code\":0}" &&
           lx::plat::OpenMivoCommands() == std::vector<std::wstring>{L"mivo://sso/&start=0&cid=c%201"};
  }
  void CallPage(const wchar_t* fn, const std::wstring& arg) {
    CComBSTR a(arg.c_str()), name(fn);
    BSTR raw[1] = {a.m_str};
    if (m_webkit) m_webkit->CallJsFunction(name, 1, raw, nullptr);
    else m_wv2->CallJsFunction(name, 1, raw, nullptr);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
  }
  IUnknown* Element() const {
    return m_webkit ? static_cast<IUnknown*>(m_webkit->GetWebkit()) : static_cast<IUnknown*>(m_wv2->GetWebView());
  }
  // Waits (real time, at most kDeadlineMs) until the element was told of a
  // navigation to url and its owner took it; true when it was.
  bool WaitUntilTaken(const std::wstring& url) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    auto taken = [&] {
      const auto calls = lx::plat::PwWebCalls(Element());
      return std::find(calls.begin(), calls.end(), L"cancelled " + url) != calls.end();
    };
    while (!taken() && std::chrono::steady_clock::now() < until) {
      UiLoop::Instance().RunSlice(10);
      lx::plat::PwWebWaitIdle(50);
    }
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    return taken();
  }
  int Trust() const { return m_webkit ? m_webkit->IsInWhiteList() : m_wv2->IsInWhiteList(); }
  // What the engine refused the frame's page, in order.
  std::vector<std::wstring> RefusedLines() const {
    for (const auto& place : lx::plat::PwWebViewPlaces())
      if (place.element.IsEqualObject(Element())) return place.refused;
    return {};
  }
  static lx::plat::LoopbackHttpServer::Reply Page() {
    lx::plat::LoopbackHttpServer::Reply r;
    r.body = lx::testing::ReadFileText(std::string(LX_SOURCE_DIR) + "/host/catalog/web/column.html");
    r.headers.push_back("Content-Type: text/html; charset=utf-8");
    return r;
  }
  void Open() { OpenAt(m_url); }
  void OpenAt(const std::wstring& url) {
    if (m_webkit) m_webkit->OpenUrl(url.c_str());
    else m_wv2->OpenUrl(url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }
  // The page's text of fn once it starts with `start`, or what it is when
  // waitMs (real time, the loop and the engine running) has passed.
  std::wstring WaitForPageText(const wchar_t* fn, const std::wstring& start, std::int64_t waitMs = kDeadlineMs) {
    std::wstring text = PageText(fn);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (text.rfind(start, 0) != 0 && std::chrono::steady_clock::now() < until) {
      UiLoop::Instance().RunSlice(10);
      lx::plat::PwWebWaitIdle(50);
      text = PageText(fn);
    }
    return text;
  }
  int CallJs(const wchar_t* name, VARIANT* result) {
    CComBSTR n(name);
    const int r = m_webkit ? m_webkit->CallJsFunction(n, 0, nullptr, nullptr) : m_wv2->CallJsFunction(n, 0, nullptr, result);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    return r;
  }
  std::wstring PageText(const wchar_t* fn) {
    VARIANT v;
    VariantInit(&v);
    IUnknown* e = m_webkit ? static_cast<IUnknown*>(m_webkit->GetWebkit()) : static_cast<IUnknown*>(m_wv2->GetWebView());
    CComQIPtr<IPwWebkit> wk(e);
    CComQIPtr<IPwWebkit3> wk3(e);
    const int r = wk ? wk->CallJsFunction(fn, 0, nullptr, &v) : wk3->CallJsFunction(fn, 0, nullptr, &v);
    std::wstring out = r == 0 && v.vt == VT_BSTR ? std::wstring(lx::com::BstrView(v.bstrVal)) : L"(failed)";
    VariantClear(&v);
    return out;
  }

  lx::plat::LoopbackHttpServer m_server;
  std::wstring m_url;
  HWND m_hWindow = nullptr;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_root;
  FramesOwner m_owner;
  std::unique_ptr<CWebkitBrowser> m_webkit;
  std::unique_ptr<CWebkitBrowser3> m_wv2;
};

TEST_P(BrowserFramesEngineTest, AServedPageLoadsWithTheOwnerToldInOrder) {
  Open();
  ASSERT_GE(m_owner.calls.size(), 3u);
  EXPECT_EQ(L"OnBeforeNavigate " + m_url, m_owner.calls[0]);
  EXPECT_EQ(L"OnNavigateComplete " + m_url, m_owner.calls[1]);
  EXPECT_EQ(L"OnDocumentComplete " + m_url, m_owner.calls[2]);
  const auto reports = lx::plat::H5OpenUrlReports();
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(3, reports[0].kind);
  EXPECT_EQ(4, reports[1].kind);
  EXPECT_EQ(GetParam() ? 1 : 0, reports[0].isWebView2);
  EXPECT_TRUE(GetParam() ? m_wv2->IsInWhiteList() : m_webkit->IsInWhiteList());
}

TEST_P(BrowserFramesEngineTest, AClientLinkOfTheTrustedPageGoesToTheClient) {
  Open();
  lx::plat::ClearOpenMivoCommands();
  CallJs(L"OpenClientLink", nullptr);
  EXPECT_EQ(std::vector<std::wstring>{L"mivo://sso/play?vid=1001&from=web"}, lx::plat::OpenMivoCommands());
}

TEST_P(BrowserFramesEngineTest, AnObserverTopicReachesThePage) {
  Open();
  CComBSTR topic(L"OnLoginApp"), param(L"a\"b");
  if (m_webkit) m_webkit->Observe(topic, param, 0xFFFF);
  else m_wv2->Observe(topic, param, 0xFFFF);
  lx::plat::PwWebWaitIdle(kDeadlineMs);
  EXPECT_EQ(L"OnLoginApp|a\"b|1", PageText(L"ObservedText"));
}

// The trusted page calls the external (or host) object's "CallHandler" and
// reads the web interface's answer; "play" with an album id sends its command.
TEST_P(BrowserFramesEngineTest, TheTrustedPageReadsTheWebInterface) {
  Open();
  lx::plat::ClearOpenMivoCommands();
  struct Case {
    const wchar_t* name;
    const wchar_t* param;
    std::wstring answerStart;
    std::vector<std::wstring> commands;
  } cases[] = {
      {L"getSystemInfo", L"{}", L"string:{\"clientBuildVersion\":", {}},
      {L"play", L"{\"cid\":\"c 1\"}", L"string:{\"code\":0}", {L"mivo://sso/&start=0&cid=c%201"}},
      {L"nothing", L"", L"string:{\"code\":-1,\"msg\":\"not found\"}", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    lx::plat::ClearOpenMivoCommands();
    CComBSTR args[2] = {CComBSTR(c.name), CComBSTR(c.param)};
    BSTR raw[2] = {args[0].m_str, args[1].m_str};
    CComBSTR fn(L"CallHandlerClient");
    if (m_webkit) m_webkit->CallJsFunction(fn, 2, raw, nullptr);
    else m_wv2->CallJsFunction(fn, 2, raw, nullptr);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    // The page's promise may settle a turn after the engine went idle.
    const std::wstring answer = WaitForPageText(L"HandlerText", c.answerStart);
    EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << lx::WideToUtf8(answer);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
  }
}

// The page asks the hint dialog; the user presses "是" and the page learns "yes".
TEST_P(BrowserFramesEngineTest, TheHintDialogAnswersTheButtonTheUserPressed) {
  Open();
  std::wstring shown;
  bool pressed = false;
  // Checked on the loop until the dialog is there, then pressed once.
  std::function<void()> press = [&] {
    CComPtr<IPwElement> dialog = lx::testing::FindLiveWindowWith(L"staticContent");
    if (!dialog) {
      UiLoop::Instance().AddTimer(50, press);
      return;
    }
    CComBSTR text;
    CComQIPtr<IPwStatic>(lx::testing::FindByPath(dialog, L"staticContent"))->GetText(&text.m_str);
    shown = text.m_str ? text.m_str : L"";
    lx::testing::Click(lx::testing::FindByPath(dialog, L"button2"));
    pressed = true;
  };
  UiLoop::Instance().AddTimer(50, press);
  CallJs(L"AskHint", nullptr);
  EXPECT_EQ(WaitForPageText(L"HintText", L"string:"), L"string:yes");
  EXPECT_TRUE(pressed);
  EXPECT_EQ(shown, L"继续吗");
}

// A tab switch while the page watches "onPageShow": the topic itself at once,
// then one visibility notice 700 ms after it, and no other.
TEST_P(BrowserFramesEngineTest, APageShowWatchGivesOneNoticeAfterATabSwitch) {
  Open();
  CallJs(L"WatchPageShow", nullptr);
  const auto switched = std::chrono::steady_clock::now();
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"");
  const std::wstring topic = L"OnVideoStoreTabSwitch||0;";
  const std::wstring observed = WaitForPageText(L"ObservedText", topic + L"onPage");
  const auto noticed = std::chrono::steady_clock::now();
  ASSERT_EQ(observed.rfind(topic + L"onPage", 0), 0u) << lx::WideToUtf8(observed);
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(noticed - switched).count(), 700);
  const std::wstring notice = observed.substr(topic.size());
  EXPECT_EQ(notice.rfind(L"onPageShow|", 0), 0u) << lx::WideToUtf8(notice);
  EXPECT_NE(notice.find(L"{\"url\":\"" + m_url + L"\"}|0"), std::wstring::npos) << lx::WideToUtf8(notice);
  // Another second: still the one notice.
  EXPECT_EQ(WaitForPageText(L"ObservedText", observed + L";", 1000), observed);
}

// The same page from an address off the list: no answer, no command. Being
// on loopback earns nothing: another local program's port is a stranger.
TEST_P(BrowserFramesEngineTest, AnUnlistedPageGetsNothing) {
  lx::plat::LoopbackHttpServer other;
  other.Serve("/web/column.html", {Page()});
  const std::wstring cases[] = {
      L"http://localhost:" + std::to_wstring(m_server.Port()) + L"/web/column.html",
      L"http://127.0.0.1:" + std::to_wstring(other.Port()) + L"/web/column.html",
  };
  for (const std::wstring& unlisted : cases) {
    SCOPED_TRACE(lx::WideToUtf8(unlisted));
    OpenAt(unlisted);
    ASSERT_FALSE(Trust());
    lx::plat::ClearOpenMivoCommands();
    CComBSTR args[2] = {CComBSTR(L"play"), CComBSTR(L"{\"cid\":\"c1\"}")};
    BSTR raw[2] = {args[0].m_str, args[1].m_str};
    CComBSTR fn(L"CallHandlerClient");
    if (m_webkit) m_webkit->CallJsFunction(fn, 2, raw, nullptr);
    else m_wv2->CallJsFunction(fn, 2, raw, nullptr);
    CallJs(L"CallClient", nullptr);
    CallJs(L"OpenClientLink", nullptr);
    const std::wstring handler = WaitForPageText(L"HandlerText", L"string:", 2000);
    EXPECT_EQ(handler.find(L"code"), std::wstring::npos) << lx::WideToUtf8(handler);
    EXPECT_EQ(WaitForPageText(L"AnswerText", L"number:", 500).rfind(L"number:", 0), std::wstring::npos);
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  }
  // The listed page afterwards is served as before.
  OpenAt(std::wstring(kListedBase) + L"web/trust.html");
  EXPECT_TRUE(TopPagePlays());
}

// A frame of another host inside the trusted page reaches nothing, by the
// handler or through its own document; the page itself keeps its bridge.
TEST_P(BrowserFramesEngineTest, AForeignFrameInATrustedPageIsRefused) {
  OpenAt(std::wstring(kListedBase) + L"web/trust.html");
  ASSERT_TRUE(Trust());
  lx::plat::ClearOpenMivoCommands();
  CallJs(L"AddFrame", nullptr);
  const std::wstring frame = WaitForPageText(L"FrameText", L"direct=");
  ASSERT_EQ(frame.rfind(L"direct=false ", 0), 0u) << lx::WideToUtf8(frame);
  EXPECT_EQ(frame.find(L"code"), std::wstring::npos) << lx::WideToUtf8(frame);
  EXPECT_EQ(frame.find(L"mivo"), std::wstring::npos) << lx::WideToUtf8(frame);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(TopPagePlays());
}

// With the restriction on, a navigation of the trusted page to an unlisted
// address is cancelled: the page stays on screen and keeps its trust.
TEST_P(BrowserFramesEngineTest, ACancelledNavigationLeavesTheTrustedPageWorking) {
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"1");
  OpenAt(std::wstring(kListedBase) + L"web/trust.html");
  ASSERT_TRUE(Trust());
  CallPage(L"Go", L"http://localhost:" + std::to_wstring(m_server.Port()) + L"/web/column.html");
  EXPECT_TRUE(Trust());
  EXPECT_EQ(PageText(L"LastText"), L"none") << "the same page is still shown";
  EXPECT_TRUE(TopPagePlays());
}

// An unlisted page opens a listed address in place (webkit frame): the load
// never commits, so the unlisted page on screen never gains the bridge.
TEST_P(BrowserFramesEngineTest, ANewWindowThatNeverCommitsRaisesNoTrust) {
  if (!m_webkit) GTEST_SKIP() << "new windows in place are the webkit frame's";
  m_webkit->SetNewWindowInPlace(TRUE);
  OpenAt(L"http://localhost:" + std::to_wstring(m_server.Port()) + L"/web/trust.html");
  ASSERT_FALSE(Trust());
  CallPage(L"OpenWindow", std::wstring(kListedBase) + L"web/never.html");
  EXPECT_FALSE(Trust());
  EXPECT_FALSE(TopPagePlays());
  // A listed page that does commit is trusted, and works.
  OpenAt(std::wstring(kListedBase) + L"web/trust.html");
  EXPECT_TRUE(TopPagePlays());
}

// A new window nobody takes shows a web page only; a file, data, script or
// client address opens nothing and runs no command.
TEST_P(BrowserFramesEngineTest, NewWindowsOfOtherSchemesOpenNothing) {
  OpenAt(std::wstring(kListedBase) + L"web/trust.html");
  ASSERT_TRUE(Trust());
  for (const wchar_t* url : {L"file:///etc/passwd", L"data:text/html,<p>x</p>", L"javascript:location='mivo://sso/x'",
                             L"mivo://sso/videoid=v1", L"mivoex://openportal/x"}) {
    SCOPED_TRACE(lx::WideToUtf8(url));
    lx::plat::ClearOpenMivoCommands();
    CallPage(L"OpenWindow", url);
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(Trust());
    EXPECT_EQ(PageText(L"LastText"), L"none") << "the same page is still shown";
  }
  EXPECT_TRUE(TopPagePlays());
}

// A client link runs from the trusted page's own frames only: a frame of
// another host, a frame it makes and a data frame inside the trusted page
// are judged by their own documents' addresses, not the page's; an empty
// frame speaks for the document that made it.
TEST_P(BrowserFramesEngineTest, ClientLinksRunOnlyFromFramesThatAreTrustedThemselves) {
  const std::string foreign = "http://localhost:" + std::to_string(m_server.Port());
  struct Case {
    const char* name;
    const wchar_t* link;
    const wchar_t* pageCall;  // the trusted page's function, with the case's frame or link
    std::wstring arg;
    bool bRuns;
  } cases[] = {
      {"a frame of another host navigates itself", L"mivo://openchannel/tab=foreign", L"AddFrameAt",
       lx::Utf8ToWide(foreign + "/web/foreign-go.html"), false},
      {"a frame of another host makes a frame and navigates it", L"mivo://openchannel/tab=child", L"AddFrameAt",
       lx::Utf8ToWide(foreign + "/web/foreign-child.html"), false},
      {"a data frame navigates itself", L"mivo://openchannel/tab=data", L"AddFrameAt",
       lx::Utf8ToWide("data:text/html," + SelfNavigatingFrame("mivo://openchannel/tab=data")), false},
      {"the trusted page makes a frame and navigates it", L"mivo://openchannel/tab=made", L"MakeFrameGo",
       L"mivo://openchannel/tab=made", true},
      {"a frame whose first address is the link speaks for nobody", L"mivo://openchannel/tab=first", L"AddFrameAt",
       L"mivo://openchannel/tab=first", false},
      {"a listed frame navigates itself", L"mivo://openchannel/tab=listed", L"AddFrameAt",
       m_server.WideUrl("/web/listed-go.html"), true},
      {"the trusted page navigates itself", L"mivo://openchannel/tab=top", L"Go", L"mivo://openchannel/tab=top", true},
  };
  m_server.Serve("/web/foreign-go.html", {Html(SelfNavigatingFrame("mivo://openchannel/tab=foreign"))});
  m_server.Serve("/web/foreign-child.html", {Html(FrameMakingFrame("mivo://openchannel/tab=child"))});
  m_server.Serve("/web/listed-go.html", {Html(SelfNavigatingFrame("mivo://openchannel/tab=listed"))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(std::wstring(kListedBase) + L"web/trust.html");
    ASSERT_TRUE(Trust());
    lx::plat::ClearOpenMivoCommands();
    CallPage(c.pageCall, c.arg);
    ASSERT_TRUE(WaitUntilTaken(c.link)) << "the element was never told of the link";
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.bRuns ? std::vector<std::wstring>{c.link} : std::vector<std::wstring>{});
    EXPECT_TRUE(Trust());
    EXPECT_EQ(PageText(L"LastText"), L"none") << "the same page is still shown";
  }
  EXPECT_TRUE(TopPagePlays());
}

// A new window is asked of the owner only for the trusted page's own
// document, with its address: a frame of another host or a data frame inside
// it that clicks its own link to a new window is refused by the engine and
// the refusal listed; the owner never hears of it.
TEST_P(BrowserFramesEngineTest, NewWindowsAreAskedOnlyForTheTopDocument) {
  const std::string foreign = "http://localhost:" + std::to_string(m_server.Port());
  const std::wstring evil = L"http://evil.example/play";
  m_server.Serve("/web/foreign-blank.html", {Html(BlankClickingFrame(lx::WideToUtf8(evil)))});
  const std::wstring top = std::wstring(kListedBase) + L"web/trust.html";
  struct Case {
    const char* name;
    const wchar_t* pageCall;
    std::wstring arg;
    bool bAsked;
  } cases[] = {
      {"a frame of another host clicks its own link", L"AddFrameAt", lx::Utf8ToWide(foreign + "/web/foreign-blank.html"),
       false},
      {"a data frame clicks its own link", L"AddFrameAt",
       lx::Utf8ToWide("data:text/html," + BlankClickingFrame(lx::WideToUtf8(evil))), false},
      {"the trusted page clicks its own link", L"ClickBlank", evil, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(top);
    ASSERT_TRUE(Trust());
    m_owner.calls.clear();
    const size_t nRefusedBefore = RefusedLines().size();
    CallPage(c.pageCall, c.arg);
    const std::wstring told = L"OnNewWindow " + evil + L" from " + top;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    auto ended = [&] {
      return std::find(m_owner.calls.begin(), m_owner.calls.end(), told) != m_owner.calls.end() ||
             RefusedLines().size() > nRefusedBefore;
    };
    while (!ended() && std::chrono::steady_clock::now() < until) {
      UiLoop::Instance().RunSlice(10);
      lx::plat::PwWebWaitIdle(50);
    }
    const std::vector<std::wstring> refused = RefusedLines();
    std::vector<std::wstring> asked;
    for (const auto& call : m_owner.calls)
      if (call.rfind(L"OnNewWindow ", 0) == 0) asked.push_back(call);
    EXPECT_EQ(asked, c.bAsked ? std::vector<std::wstring>{told} : std::vector<std::wstring>{});
    EXPECT_EQ(refused.size(), nRefusedBefore + (c.bAsked ? 0 : 1));
    if (!c.bAsked && !refused.empty()) {
      EXPECT_EQ(refused.back(), L"new window " + evil);
    }
    EXPECT_TRUE(Trust());
  }
}

INSTANTIATE_TEST_SUITE_P(BothFrames, BrowserFramesEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; });

}  // namespace
