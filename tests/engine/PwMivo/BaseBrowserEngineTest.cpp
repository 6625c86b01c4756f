// Both base browsers on the real engine: a page's brief-window calls reach
// the host's brief window with their arguments in page order and types, and
// a refused load of the webkit browser offers the net-repair button in the
// engine's own failure view.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "PwMivo/MivoBaseBrowserWrapper.h"
#include "PwMivo/NetRepairAdvisor.h"
#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "lumenkit/PageStateService.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/PwUtil.h"
#include "pw/PwWebEngine.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/testing/ClientServices.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "webkitgtk/testing/WebEngineTestEnvironment.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "zr/loopback/LoopbackRefusedPort.h"

namespace {

using lx::plat::UiLoop;

// The limit handed to each wait for a page load or script call; TearDown uses a shorter wait of
// its own.
constexpr std::int64_t kDeadlineMs = 20000;

// The pointer is there so that the registration runs as a namespace-scope initializer, before the
// tests start. GoogleTest owns the environment from then on, so it must not be deleted here.
const auto* const g_env =
    ::testing::AddGlobalTestEnvironment(new lx::plat::testing::WebEngineTestEnvironment("base-browsers"));

// The seven arguments mix numbers with texts and hold an empty text between two others. A dropped
// or shifted argument would therefore show in the recorded call.
const char kBriefPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body>
<script>
function OpenBrief() { window.external.OpenVideoBrief(10, 20, 200, 100, "片名", "", "t3"); }
</script>
</body></html>)";

// Runs each test once per browser: the parameter goes to the wrapper's constructor, false for the
// webkit browser and true for the WebView2 one.
class BaseBrowserEngineTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    lx::plat::ResetPlatform();
    // The engine runs on real time.
    UiLoop::Instance().Reset(false);
    lx::plat::UseWebKitGtkEngine();
    lx::plat::LoopbackHttpServer::Reply page;
    page.body = kBriefPage;
    page.headers.push_back("Content-Type: text/html; charset=utf-8");
    m_server.Serve("/web/brief.html", {page});
    m_url = L"http://127.0.0.1:" + std::to_wstring(m_server.Port()) + L"/web/brief.html";
    // The page's server (its port) is listed; no other local port is.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts",
                             L"127.0.0.1:" + std::to_wstring(m_server.Port()));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_frame.p)));
    m_frame->Create(nullptr, nullptr);
    m_frame->SetSize(800, 600);
  }
  void TearDown() override {
    // The order matters: the wrapper goes before the frame it is attached to, and the engine is
    // unset only after its remaining work has had up to two seconds to end.
    m_wrapper.reset();
    // The frame is null when SetUp stopped at its assertion, since TearDown still runs then.
    if (m_frame) m_frame->Destroy();
    lx::plat::PwWebWaitIdle(2000);
    lx::plat::PwSetWebEngine(nullptr);
    lx::plat::ResetPlatform();
  }
  void Make(int nWebkitType, int nWebview2Type) {
    m_wrapper = std::make_unique<MivoBaseBrowserWrapper>(GetParam());
    m_wrapper->AttachFrame(m_frame);
    m_wrapper->SetStag(L"channel.web.brief");
    m_wrapper->SetWebkitEmbedType(nWebkitType);
    m_wrapper->SetWebview2EmbedType(nWebview2Type);
    ASSERT_TRUE(m_wrapper->CreateWebkit()) << "the engine did not start: is there a display?";
    m_wrapper->ShowWindow(SW_SHOW);
  }
  void Open(const std::wstring& url) {
    m_wrapper->OpenUrl(CComBSTR(url.c_str()));
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }

  lx::plat::LoopbackHttpServer m_server;
  std::wstring m_url;
  CComPtr<IPwFrame> m_frame;
  std::unique_ptr<MivoBaseBrowserWrapper> m_wrapper;
};

TEST_P(BaseBrowserEngineTest, ThePagesBriefCallReachesTheBriefWindow) {
  Make(11, 30007);
  Open(m_url);
  // Cleared after the load, so that the count below holds only what the page's script causes.
  lx::plat::ClearVideoBriefCalls();
  // On a 150 % screen the page's rectangle is scaled, then placed at the frame.
  lx::plat::PwSetDpi(144);
  CComBSTR name(L"OpenBrief");
  if (GetParam())
    m_wrapper->GetWebview2Browser()->CallJsFunction(name, 0, nullptr, nullptr);
  else
    m_wrapper->GetWebkitBrowser()->CallJsFunction(name, 0, nullptr, nullptr);
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  lx::plat::PwSetDpi(96);
  const std::vector<std::wstring> calls = lx::plat::VideoBriefCalls();
  // The count is exact, but the calls at 2 and 3 are only counted, not compared.
  ASSERT_EQ(7u, calls.size());
  EXPECT_EQ(L"SetStyle 0", calls[0]);
  EXPECT_EQ(L"SetStag channel.web.brief", calls[1]);
  EXPECT_EQ(L"SetFromType 14", calls[4]);
  EXPECT_EQ(L"SetShowMode 4", calls[5]);
  RECT frame{};
  m_frame->GetScreenRect(&frame);
  // 144 dpi is 1.5 times 96, so the page's 10, 20, 200, 100 become 15, 30, 300, 150. The right
  // edge is then 15 + 300 = 315 and the bottom 30 + 150 = 180, each counted from the frame's
  // corner.
  const std::wstring rect = std::to_wstring(frame.left + 15) + L"," + std::to_wstring(frame.top + 30) + L"," +
                            std::to_wstring(frame.left + 315) + L"," + std::to_wstring(frame.top + 180);
  // Position 0 means the call begins with this text. The closing bar ends the last number, so a
  // longer number with the same first digits does not match.
  EXPECT_EQ(0u, calls[6].find(L"ShowBrief rect=" + rect + L"|")) << lx::WideToUtf8(calls[6]);
  EXPECT_NE(std::wstring::npos, calls[6].find(L"|1=片名|2=|3=t3|4=")) << "texts in page order";
}

TEST_P(BaseBrowserEngineTest, ARefusedLoadOffersTheRepairButton) {
  Make(32, 30006);
  // A port held refused for the whole test: the connection is refused.
  lx::plat::LoopbackRefusedPort refused;
  ASSERT_GT(refused.Port(), 0);
  Open(refused.WideUrl("/web/brief.html"));
  // The refused load reports a single 0; the load that works later adds a 1 after it.
  EXPECT_EQ(std::vector<LONG>{0}, lx::plat::WebPageLoadReports());
  IPwButton* pButton = GetParam() ? m_wrapper->GetWebview2Browser()->GetNetRepairButton()
                                  : m_wrapper->GetWebkitBrowser()->GetNetRepairButton();
  if (GetParam()) {
    EXPECT_EQ(nullptr, pButton) << "the WebView2 frame's own error layout has no button row";
    return;
  }
  ASSERT_NE(nullptr, pButton);
  // It is not enough that the button exists: its parent must be this row of the failure view.
  CComPtr<IPwElement> spRow = lx::testing::FindByPath(m_frame, L"ErrorButtonContainer");
  CComPtr<IPwElement> spParent;
  pButton->GetParent(&spParent);
  EXPECT_EQ(spRow.p, spParent.p);
  // Starts as the opposite of the expected answer, so a GetHidden that writes nothing fails the
  // check.
  BOOL bHidden = TRUE;
  pButton->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  // A later load that works hides it again.
  Open(m_url);
  pButton->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  EXPECT_EQ((std::vector<LONG>{0, 1}), lx::plat::WebPageLoadReports());
}

// The names replace the parameter's index in the test's name. GoogleTest needs them unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothEngines, BaseBrowserEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; });

}  // namespace
