// Both browser frames on the real engine: a served page of the catalogue
// loads with the owner told in order, a client link on the trusted page is
// cancelled and handed to the client, and an observer topic reaches the
// page's "Mivo_OnObserve".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "Include/WebkitBrowser.h"
#include "Include/WebkitBrowser3.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/FileText.h"
#include "com/Text.h"
#include "ledger/WebBrowserServices.h"
#include "pw/PwUtil.h"
#include "pw/PwWebEngine.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/ClientServices.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "webkitgtk/testing/WebEngineTestEnvironment.h"
#include "win/Windows.h"
#include "zr/testing/LoopbackHttpServer.h"

namespace {

using lx::plat::UiLoop;

// Upper bound of 20 seconds for one wait, not for a whole test: each engine wait, and the polling
// loop in the web interface test, starts its own count.
constexpr std::int64_t kDeadlineMs = 20000;

// The registration runs during static initialization, so the environment is in place before gtest
// starts the first test. gtest takes ownership of the object, so it must not be deleted here.
const auto* const g_env =
    ::testing::AddGlobalTestEnvironment(new lx::plat::testing::WebEngineTestEnvironment("frames"));

// The owner side of both frames: what each frame told it, in order.
class FramesOwner : public IWebkitCallBack, public IWebkit3CallBack {
 public:
  void OnBeforeNavigate(IRkData* d) override { calls.push_back(L"OnBeforeNavigate " + Url(d)); }
  void OnDocumentComplete(IRkData* d) override { calls.push_back(L"OnDocumentComplete " + Url(d)); }
  void OnNavigateComplete(IRkData* d) override { calls.push_back(L"OnNavigateComplete " + Url(d)); }
  // Null data gives an empty URL, so the entry is still recorded, as the callback name and a
  // trailing space.
  static std::wstring Url(IRkData* d) {
    CComBSTR u;
    if (d) d->GetString(L"URL", &u);
    return u.str();
  }
  std::vector<std::wstring> calls;
};

// The parameter picks the frame: false builds CWebkitBrowser, true builds CWebkitBrowser3. After
// SetUp just one of m_webkit and m_wv2 is set, and the helpers branch on m_webkit being non-null.
class BrowserFramesEngineTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(false);
    lx::plat::ResetClientServices();
    lx::plat::UseWebKitGtkEngine();
    m_server.Serve("/web/column.html", {Page()});
    m_url = L"http://127.0.0.1:" + std::to_wstring(m_server.Port()) + L"/web/column.html";
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_root.p)));
    m_root->Create(nullptr, nullptr);
    m_root->SetSize(800, 600);
    CComPtr<IPwFrame> frame;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)));
    // The same name is passed to Attach below together with the root, so the two strings have to
    // stay equal.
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
  // gtest runs this even after a fatal failure in SetUp, so each pointer may still be null. The
  // browsers go before the root frame they were attached to, and the engine is unset only after a
  // wait of up to two seconds for it to go idle.
  void TearDown() override {
    if (m_webkit) m_webkit->Destroy();
    if (m_wv2) m_wv2->Destroy();
    m_webkit.reset();
    m_wv2.reset();
    if (m_root) m_root->Destroy();
    lx::plat::PwWebWaitIdle(2000);
    lx::plat::PwSetWebEngine(nullptr);
    UiLoop::Instance().Reset(true);
  }
  static lx::testing::LoopbackHttpServer::Reply Page() {
    lx::testing::LoopbackHttpServer::Reply r;
    r.body = lx::testing::ReadFileText(std::string(LX_SOURCE_DIR) + "/host/catalog/web/column.html");
    r.headers.push_back("Content-Type: text/html; charset=utf-8");
    return r;
  }
  void Open() {
    if (m_webkit) m_webkit->OpenUrl(m_url.c_str());
    else m_wv2->OpenUrl(m_url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }
  int CallJs(const wchar_t* name, VARIANT* result) {
    CComBSTR n(name);
    const int r = m_webkit ? m_webkit->CallJsFunction(n, 0, nullptr, nullptr) : m_wv2->CallJsFunction(n, 0, nullptr, result);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    return r;
  }
  // Queries the engine object for both interfaces and calls the script function through whichever
  // answers. The result is "(failed)" unless the call returns 0 and yields a string; the text is
  // copied out before VariantClear frees it.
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

  lx::testing::LoopbackHttpServer m_server;
  std::wstring m_url;
  CComPtr<IPwFrame> m_root;
  // Declared before both browsers, which hold a pointer to it, so it is destroyed after them.
  FramesOwner m_owner;
  std::unique_ptr<CWebkitBrowser> m_webkit;
  std::unique_ptr<CWebkitBrowser3> m_wv2;
};

TEST_P(BrowserFramesEngineTest, AServedPageLoadsWithTheOwnerToldInOrder) {
  Open();
  // Fatal on purpose of the indexing below: with fewer than three entries the test stops here.
  // Further calls after the third are allowed.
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
  // Cleared after the load, so the comparison covers only what the link sends.
  lx::plat::ClearOpenMivoCommands();
  CallJs(L"OpenClientLink", nullptr);
  // Compares the whole list, so a second command fails the test as well.
  EXPECT_EQ(std::vector<std::wstring>{L"mivo://sso/play?vid=1001&from=web"}, lx::plat::OpenMivoCommands());
}

TEST_P(BrowserFramesEngineTest, AnObserverTopicReachesThePage) {
  Open();
  // The quote inside the parameter shows that the text reaches the script intact: a"b must come
  // back as a"b.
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
  // The answer is compared by its start only, since the system info goes on after its first key,
  // while the commands must match exactly. For "play" the album id "c 1" appears in the command as
  // c%201.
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
    // Without this the command sent by "play" would still be listed when "nothing" expects none.
    lx::plat::ClearOpenMivoCommands();
    CComBSTR args[2] = {CComBSTR(c.name), CComBSTR(c.param)};
    // These are borrowed pointers; args owns the strings and has to outlive the call.
    BSTR raw[2] = {args[0].m_str, args[1].m_str};
    CComBSTR fn(L"CallHandlerClient");
    if (m_webkit) m_webkit->CallJsFunction(fn, 2, raw, nullptr);
    else m_wv2->CallJsFunction(fn, 2, raw, nullptr);
    lx::plat::PwWebWaitIdle(kDeadlineMs);
    // The page's promise may settle a turn after the engine went idle.
    std::wstring answer = PageText(L"HandlerText");
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    // rfind with position 0 is a starts-with test. An answer left by the previous case does not
    // end the loop early: {"code":0} does not match the start {"code":-1.
    while (answer.rfind(c.answerStart, 0) != 0 && std::chrono::steady_clock::now() < until) {
      lx::plat::PwWebWaitIdle(50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answer = PageText(L"HandlerText");
    }
    EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << lx::WideToUtf8(answer);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
  }
}

// The generator turns the parameter into a readable suffix, so a failing run names its frame, as
// in "/Webkit" for false.
INSTANTIATE_TEST_SUITE_P(BothFrames, BrowserFramesEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; });

}  // namespace
