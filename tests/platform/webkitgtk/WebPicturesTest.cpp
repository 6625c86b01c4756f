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
    lx::plat::PwSetWebEngine(nullptr);
    UiLoop::Instance().Reset(true);
  }
  void Navigate(const std::wstring& url) {
    if (CComQIPtr<IPwWebkit> w = m_element.p) w->Navigate(url.c_str());
    else if (CComQIPtr<IPwWebkit3> w3 = m_element.p) w3->Navigate(url.c_str());
    ASSERT_TRUE(lx::plat::PwWebWaitIdle(kDeadlineMs)) << "the load did not end in time";
  }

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

INSTANTIATE_TEST_SUITE_P(Kinds, WebPicturesTest,
                         ::testing::Values(KindCase{"webkit", __uuidof(IPwWebkit)},
                                           KindCase{"webview2", __uuidof(IPwWebkit3)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
