// The real engine's page in the window picture: a served page with known
// colour blocks is drawn where its browser element stands, block by block.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/PwUtil.h"
#include "pw/PwWeb.h"
#include "pw/PwWebEngine.h"
#include "webkitgtk/WebKitGtkEngine.h"
#include "zr/loopback/LoopbackHttpServer.h"

namespace {

using lx::plat::UiLoop;

constexpr std::int64_t kDeadlineMs = 20000;

// The page: white, a red block at (40,30) 60x50 and a green one at the
// bottom right corner (30x20), so that a shifted, cut or stretched picture
// misses one of them.
const char* const kPage =
    "<!doctype html><html><head><meta charset='utf-8'><style>"
    "html,body{margin:0;background:#ffffff;overflow:hidden}"
    "#red{position:absolute;left:40px;top:30px;width:60px;height:50px;background:#ff0000}"
    "#green{position:absolute;right:0;bottom:0;width:30px;height:20px;background:#00ff00}"
    "</style></head><body><div id='red'></div><div id='green'></div></body></html>";

// The same blocks on a page whose process is stuck as soon as it has loaded:
// it never draws again nor answers.
const char* const kStuckPage =
    "<!doctype html><html><head><meta charset='utf-8'><style>"
    "html,body{margin:0;background:#ffffff;overflow:hidden}"
    "#red{position:absolute;left:40px;top:30px;width:60px;height:50px;background:#ff0000}"
    "</style></head><body><div id='red'></div><script>"
    "onload=function(){setTimeout(function(){for(;;){}},0);};</script></body></html>";

// Premultiplied ARGB of one pixel (0 outside).
std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return 0;
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Each channel within a few steps of the expected colour.
bool Near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16, 24}) {
    const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
    if (a - e > 6 || e - a > 6) return false;
  }
  return true;
}

struct KindCase {
  const char* name;
  CLSID kind;
};

class WebPicturesTest : public ::testing::TestWithParam<KindCase> {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(false);
    lx::plat::UseWebKitGtkEngine();
    lx::plat::LoopbackHttpServer::Reply page;
    page.body = kPage;
    page.headers.push_back("Content-Type: text/html; charset=utf-8");
    m_server.Serve("/blocks.html", {page});
    m_server.Serve("/again.html", {page});
    lx::plat::LoopbackHttpServer::Reply stuck = page;
    stuck.body = kStuckPage;
    m_server.Serve("/stuck.html", {stuck});
    ASSERT_TRUE(SUCCEEDED(
        Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), reinterpret_cast<void**>(&m_window))));
    ASSERT_EQ(S_OK, m_window->Create(nullptr, nullptr));
    m_window->SetName(L"wnd");
    m_window->SetSize(400, 300);
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), reinterpret_cast<void**>(&brush));
    brush->SetColor(kWindowColour);
    m_window->SetBackground(brush);
    m_window->ShowWindow(SW_SHOW);
    ASSERT_TRUE(SUCCEEDED(
        Util::Pw::CreateObject(GetParam().kind, __uuidof(IPwElement), reinterpret_cast<void**>(&m_element))));
    m_element->SetName(L"browser");
    ASSERT_EQ(S_OK, m_element->Create(m_window, nullptr)) << "the engine did not start: is there a display?";
    m_element->SetAnchor(L"TOPLEFT");
    m_element->SetPos(kLeft, kTop);
    m_element->SetSize(kWidth, kHeight);
    UiLoop::Instance().PumpUntilIdle();
  }
  void TearDown() override {
    if (m_element) m_element->Destroy();
    if (m_window) m_window->Destroy();
    lx::plat::PwWebWaitIdle(2000);
    lx::plat::SetWebKitGtkPaintAnswerLimit(0);
    lx::plat::PwSetWebEngine(nullptr);
    UiLoop::Instance().Reset(true);
  }
  void Navigate(const std::wstring& url) {
    if (CComQIPtr<IPwWebkit> w = m_element.p) w->Navigate(url.c_str());
    else if (CComQIPtr<IPwWebkit3> w3 = m_element.p) w3->Navigate(url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }

 public:
  // The steps the cases take.
  void LoadBlocks() { Navigate(m_server.WideUrl("/blocks.html")); }
  void LoadAgain() { Navigate(m_server.WideUrl("/again.html")); }
  void Resize() {
    m_element->SetSize(kWidth - 40, kHeight - 30);
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  }

 protected:
  static constexpr std::uint32_t kWindowColour = 0xFF203040;
  static constexpr int kLeft = 50, kTop = 40, kWidth = 240, kHeight = 160;
  lx::plat::LoopbackHttpServer m_server;
  CComPtr<IPwWindow> m_window;
  CComPtr<IPwElement> m_element;
};

TEST_P(WebPicturesTest, ThePageIsDrawnAtTheElementsPlaceAndSize) {
  Navigate(m_server.WideUrl("/blocks.html"));
  ASSERT_EQ(L"loaded", lx::plat::PwWebState(m_element));
  ASSERT_TRUE(lx::plat::PwWebTakePictures(kDeadlineMs));
  cairo_surface_t* picture = lx::plat::PwWindowPicture(m_window);
  ASSERT_NE(nullptr, picture);
  struct Case {
    const char* what;
    int x, y;
    std::uint32_t argb;
  } cases[] = {
      {"the window left of the element", kLeft - 3, kTop + 10, kWindowColour},
      {"the window above the element", kLeft + 10, kTop - 3, kWindowColour},
      {"the page's top left corner", kLeft + 2, kTop + 2, 0xFFFFFFFF},
      {"the red block's top left", kLeft + 42, kTop + 32, 0xFFFF0000},
      {"the red block's bottom right", kLeft + 98, kTop + 78, 0xFFFF0000},
      {"right of the red block", kLeft + 103, kTop + 50, 0xFFFFFFFF},
      {"below the red block", kLeft + 70, kTop + 83, 0xFFFFFFFF},
      {"the green block in the page's corner", kLeft + kWidth - 3, kTop + kHeight - 3, 0xFF00FF00},
      {"left of the green block", kLeft + kWidth - 34, kTop + kHeight - 3, 0xFFFFFFFF},
      {"the window right of the element", kLeft + kWidth + 3, kTop + kHeight - 3, kWindowColour},
      {"the window below the element", kLeft + kWidth - 3, kTop + kHeight + 3, kWindowColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint32_t got = PixelAt(picture, c.x, c.y);
    EXPECT_TRUE(Near(got, c.argb)) << std::hex << "at " << std::dec << c.x << "," << c.y << std::hex << ": 0x" << got
                                   << ", expected 0x" << c.argb;
  }

  // Another page: the old picture goes at once, the next step shows the new page.
  Navigate(m_server.WideUrl("/missing.html"));
  EXPECT_FALSE(Near(PixelAt(lx::plat::PwWindowPicture(m_window), kLeft + 50, kTop + 50), 0xFFFF0000))
      << "the page that was left is still drawn";
}

// Each wait for a drawn page ends with the page's own answer as soon as it
// is drawn: none waits out the limit, whatever the load of the machine.
TEST_P(WebPicturesTest, ADrawnPageTellsItAtOnceAndNoWaitReachesTheLimit) {
  struct Case {
    const char* what;
    void (WebPicturesTest::*act)();
  } cases[] = {
      {"a fresh view's first page", &WebPicturesTest::LoadBlocks},
      {"the element resized", &WebPicturesTest::Resize},
      {"another page in the same view", &WebPicturesTest::LoadAgain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = lx::plat::WebKitGtkPaintAnswerCounts();
    (this->*c.act)();
    ASSERT_TRUE(lx::plat::PwWebTakePictures(kDeadlineMs));
    const auto after = lx::plat::WebKitGtkPaintAnswerCounts();
    EXPECT_EQ(before.atLimit, after.atLimit) << "a wait for the drawing ran out instead of hearing the page";
    EXPECT_LT(before.fromPage, after.fromPage) << "the page never told it was drawn";
    EXPECT_TRUE(Near(PixelAt(lx::plat::PwWindowPicture(m_window), kLeft + 70, kTop + 50), 0xFFFF0000));
  }
}

// A page whose process never answers is waited for up to the limit only;
// the step then fails and no picture of it is shown. A page that answers
// again is drawn again.
TEST_P(WebPicturesTest, APageThatNeverTellsItsDrawingGivesNoPicture) {
  lx::plat::SetWebKitGtkPaintAnswerLimit(300);
  const auto before = lx::plat::WebKitGtkPaintAnswerCounts();
  Navigate(m_server.WideUrl("/stuck.html"));
  EXPECT_FALSE(lx::plat::PwWebTakePictures(kDeadlineMs)) << "a picture was taken of a page that never drew";
  EXPECT_EQ(before.atLimit + 1, lx::plat::WebKitGtkPaintAnswerCounts().atLimit);
  EXPECT_FALSE(Near(PixelAt(lx::plat::PwWindowPicture(m_window), kLeft + 70, kTop + 50), 0xFFFF0000))
      << "the stuck page's picture is shown";

  lx::plat::SetWebKitGtkPaintAnswerLimit(0);
  ASSERT_TRUE(lx::plat::PwWebTerminate(m_element));
  ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs));
  LoadBlocks();
  ASSERT_TRUE(lx::plat::PwWebTakePictures(kDeadlineMs));
  EXPECT_EQ(before.atLimit + 1, lx::plat::WebKitGtkPaintAnswerCounts().atLimit);
  EXPECT_TRUE(Near(PixelAt(lx::plat::PwWindowPicture(m_window), kLeft + 70, kTop + 50), 0xFFFF0000));
}

// Where a page draws nothing the WebView2 element shows its default
// background, given before the page or while it shows; the webkit element
// shows the engine's own white.
TEST_P(WebPicturesTest, WhereThePageDrawsNothingTheDefaultBackgroundShows) {
  lx::plat::LoopbackHttpServer::Reply page;
  page.body =
      "<!doctype html><html><head><meta charset='utf-8'><style>html,body{margin:0;overflow:hidden}"
      "#red{position:absolute;left:40px;top:30px;width:60px;height:50px;background:#ff0000}"
      "</style></head><body><div id='red'></div></body></html>";
  page.headers.push_back("Content-Type: text/html; charset=utf-8");
  m_server.Serve("/bare.html", {page});
  CComQIPtr<IPwWebkit3> w3(m_element);
  if (w3) w3->SetDefaultBackground(0xFF2E2E36);
  Navigate(m_server.WideUrl("/bare.html"));
  struct Case {
    const char* what;
    DWORD argbGiven;         // given while the page shows (0: none)
    std::uint32_t expected;  // where the page draws nothing
  };
  const Case cases[] = {
      {"given before the page", 0, w3 ? 0xFF2E2E36u : 0xFFFFFFFFu},
      {"given while it shows", 0xFF26262B, w3 ? 0xFF26262Bu : 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (w3 && c.argbGiven) w3->SetDefaultBackground(c.argbGiven);
    ASSERT_TRUE(lx::plat::PwWebTakePictures(kDeadlineMs));
    cairo_surface_t* picture = lx::plat::PwWindowPicture(m_window);
    for (const auto& [x, y] : {std::pair{kLeft + 5, kTop + 5}, std::pair{kLeft + kWidth - 5, kTop + kHeight - 5}}) {
      const std::uint32_t got = PixelAt(picture, x, y);
      EXPECT_TRUE(Near(got, c.expected)) << std::hex << "0x" << got << ", expected 0x" << c.expected;
    }
    EXPECT_TRUE(Near(PixelAt(picture, kLeft + 70, kTop + 50), 0xFFFF0000)) << "the page's own block";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebPicturesTest,
                         ::testing::Values(KindCase{"webkit", __uuidof(IPwWebkit)},
                                           KindCase{"webview2", __uuidof(IPwWebkit3)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
