// The video surface's paint on the CPU path: the integer fit on black, a
// portrait video over its blurred centre third, the zoom, frame sources,
// the paint hook and the drawing-cache registration; golden pictures; the
// settings the CPU drawing leaves alone, clearing, and the frame source's
// repaint.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "ColumnSupport/ElementHelpers.h"
#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "platform/pw/PwPaintSupport.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Windows.h"

namespace {

// Pixels are 32-bit values with alpha in the top byte, then red, green and blue.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kEdge = 0xFF2080C0u;    // outside the centre third
constexpr std::uint32_t kCentre = 0xFFC04020u;  // the centre third

// Two colours: the centre third of the frame and the rest.
std::vector<std::uint32_t> TwoColourFrame(int w, int h) {
  // The width is widened before the multiplication, so the pixel count is not limited to the range
  // of int. The thirds are cut to whole pixels: for 720 x 1280 the centre is x 240 to 479 and y
  // 426 to 852.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>(y) * w + x] =
          (x >= w / 3 && x < 2 * w / 3 && y >= h / 3 && y < 2 * h / 3) ? kCentre : kEdge;
  return px;
}

// A picture with gradients, a grid and a disc, for the golden pictures.
std::vector<std::uint32_t> PatternFrame(int w, int h) {
  // Everything is integer arithmetic on the position, so the same size always gives the same
  // pixels, as a golden picture needs.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t r = static_cast<std::uint32_t>(x * 255 / w), g = static_cast<std::uint32_t>(y * 255 / h), b = 90;
      // Cells of 40 pixels form a chequerboard in the blue channel: 200 where column plus row is
      // even, otherwise 90.
      if ((x / 40 + y / 40) % 2 == 0) b = 200;
      const int dx = x - w / 2, dy = y - h / 2;
      // The disc is written last and replaces the gradient and grid. Its radius is a fifth of the
      // width, 256 pixels for 1280 and 144 for 720.
      if (dx * dx + dy * dy < (w / 5) * (w / 5)) r = g = b = 245;
      px[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return px;
}

std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  // Cairo may still have drawing pending, so the surface is flushed before its memory is read
  // directly.
  cairo_surface_flush(s);
  // The stride counts bytes and may exceed the width times 4, so the row is found on the byte
  // pointer before the cast to 32-bit pixels.
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s))[x];
}

// Counts paints and remembers the last element. pLast holds no reference and is valid only while
// the element lives.
class CCountingHook : public IPresentPaintHook {
 public:
  void OnPaint(IPwElement* pElement) override {
    ++nCalls;
    pLast = pElement;
  }
  int nCalls = 0;
  IPwElement* pLast = nullptr;
};

// A frame source whose answers a test sets through its fields. The size is kept apart from the
// pixel vector, so a test can report a width or height of 0 while pixels exist.
class CTestFrameSource : public IPresentFrameSource {
 public:
  int GetKind() override { return nKind; }
  HANDLE GetSharedHandle() override { return reinterpret_cast<HANDLE>(0x1234); }
  Pixels GetPixels() override {
    ++nPixelCalls;
    // The height comes before the width in Pixels. An empty vector is reported as a null pointer.
    return Pixels{nHeight, nWidth, pixels.empty() ? nullptr : pixels.data()};
  }
  int nKind = 1;
  int nWidth = 0, nHeight = 0;
  int nPixelCalls = 0;
  std::vector<std::uint32_t> pixels;
};

class LxPresentImageStaticPaintTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The blur switch starts as off for each test; those that need it turn it on before they make
    // their surface.
    lx::plat::SetRemoteConfig(L"pc_card_vertical_video_blur_background", L"0");
    m_hHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 1000, 800}, nullptr, nullptr, true});
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWnd));
    ASSERT_EQ(S_OK, m_spWnd->Create(nullptr, nullptr));
    ASSERT_EQ(S_OK, m_spWnd->BindNativeWindow(m_hHost));
  }
  void TearDown() override {
    // The surface goes before the window that holds it. The loop is then run until idle, so that
    // work already posted is done before the platform is taken down.
    if (m_spSurface) m_spSurface->Destroy();
    m_spSurface.Release();
    m_spWnd->Destroy();
    m_spWnd.Release();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }

  // Can be called repeatedly: the previous surface is destroyed first. setUp runs before Create,
  // so settings are in place when the element joins the window. A failed ASSERT here leaves just
  // this helper, not the calling test.
  void MakeSurface(LONG cx, LONG cy, const std::function<void(ILxPresentImageStatic*)>& setUp = {}) {
    if (m_spSurface) m_spSurface->Destroy();
    m_spSurface.Release();
    ASSERT_TRUE(CreateLxPresentImageStatic(&m_spSurface.p));
    m_spSurface->SetName(L"surface");
    m_spSurface->SetSize(cx, cy);
    if (setUp) setUp(m_spSurface);
    ASSERT_EQ(S_OK, m_spSurface->Create(m_spWnd, nullptr));
  }
  // The vector must hold at least w * h pixels, as PresentFrame receives nothing but the pointer
  // and the two sizes. Running the loop lets the work that follows a new frame finish before the
  // caller looks.
  void Present(const std::vector<std::uint32_t>& px, int w, int h) {
    CComQIPtr<ILxVideoPresent> sp(m_spSurface.p);
    ASSERT_TRUE(sp);
    sp->PresentFrame(px.data(), w, h);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  // The caller checks the result for null and destroys the surface.
  cairo_surface_t* Render() { return lx::plat::PwRenderElement(m_spSurface); }
  CLxPresentImageStatic* Impl() { return static_cast<CLxPresentImageStatic*>(m_spSurface.p); }

  HWND m_hHost = nullptr;
  CComPtr<IPwWindow> m_spWnd;
  CComPtr<ILxPresentImageStatic> m_spSurface;
};

// A 1280 x 720 frame in 300 x 300: 300 x 168 at y 66, black above and below.
// Contain and cover by the two ratios; a side of 0 divides as floats do.
TEST(LxPresentImageStaticFitScale, ContainAndCoverByTheRatios) {
  const float kInf = std::numeric_limits<float>::infinity();
  // The scale is the larger of W / w and H / h to cover and the smaller to contain: 400 x 200 over
  // 100 x 100 gives 4 and 2. Adapt switches a portrait image to contain, so 100 x 200 gives the
  // smaller of 4 and 1.
  struct Case {
    float W, H;
    int w, h;
    BOOL adapt, letterbox;
    float s;
  } cases[] = {
      {400, 200, 100, 100, FALSE, FALSE, 4.0f},  // cover: the wider target fills by width
      {400, 200, 100, 100, FALSE, TRUE, 2.0f},   // contain
      {200, 400, 100, 100, FALSE, FALSE, 4.0f},  // cover: the taller target fills by height
      {200, 400, 100, 100, FALSE, TRUE, 2.0f},
      {400, 200, 100, 200, TRUE, FALSE, 1.0f},   // a portrait image under adapt contains
      {400, 200, 200, 100, TRUE, FALSE, 2.0f},   // a landscape one still covers
      {400, 200, 0, 100, FALSE, FALSE, kInf},    // no width: W / 0
      {400, 200, 100, 0, FALSE, FALSE, kInf},    // no height, cover: H / 0
      {400, 200, 100, 0, FALSE, TRUE, 4.0f},     // no height, contain: W / w
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " " << c.w << "x" << c.h);
    EXPECT_EQ(CLxPresentImageStatic::GetFitScale(c.W, c.H, c.w, c.h, c.adapt, c.letterbox), c.s);
  }
  // Here both ratios are 0 / 0. The result is not a number, which is unequal even to itself, so it
  // cannot stand in the table above.
  EXPECT_TRUE(std::isnan(CLxPresentImageStatic::GetFitScale(0, 0, 0, 0, FALSE, FALSE)));
}

TEST_F(LxPresentImageStaticPaintTest, LetterboxedOnBlackWithTheIntegerFit) {
  struct Case {
    const char* name;
    int w, h;
    LONG W, H;
    RECT frame;  // where the frame lands
  };
  // 1280 x 720 at width 300 is 168.75 high, cut to 168, and half of the remaining 132 puts it at y
  // 66. 720 x 1280 at height 180 is 101.25 wide, cut to 101, and half of 219 is cut to x 109.
  const Case cases[] = {
      {"16:9 in a square", 1280, 720, 300, 300, RECT{0, 66, 300, 234}},
      {"9:16 in 16:9", 720, 1280, 320, 180, RECT{109, 0, 210, 180}},
      {"same proportions", 640, 360, 320, 180, RECT{0, 0, 320, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSurface(c.W, c.H, [](ILxPresentImageStatic* p) { p->SetZoom(1.5f); });  // the plain drawing ignores zoom
    Present(std::vector<std::uint32_t>(static_cast<std::size_t>(c.w) * c.h, kEdge), c.w, c.h);
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(s), c.W);
    // Three columns are checked over the full height and then the middle row over the full width,
    // which finds all four edges without reading the whole picture.
    for (int y = 0; y < c.H; y += 1)
      for (int x : {0, static_cast<int>(c.W / 2), static_cast<int>(c.W - 1)}) {
        const bool bIn = x >= c.frame.left && x < c.frame.right && y >= c.frame.top && y < c.frame.bottom;
        ASSERT_EQ(PixelAt(s, x, y), bIn ? kEdge : kBlack) << x << "," << y;
      }
    for (int x = 0; x < c.W; ++x) {
      const bool bIn = x >= c.frame.left && x < c.frame.right;
      ASSERT_EQ(PixelAt(s, x, c.H / 2), bIn ? kEdge : kBlack) << x;
    }
    cairo_surface_destroy(s);
  }
}

// A portrait video under the switch: the blurred centre third fills the
// element and the frame is 202 x 360 from x 218 (1.5 x zoom: 303 from 168).
TEST_F(LxPresentImageStaticPaintTest, PortraitVideoOverItsBlurredCentreThird) {
  struct Case {
    const char* name;
    bool bSwitch;
    float fZoom;
    int nLeft, nRight;  // the frame's columns; -1: the plain drawing
  };
  // The unrounded width is 360 * 720 / 1280 = 202.5. Centring that gives 218.75, which agrees with
  // the left column 218, while the plain drawing starts at 219, as centring the cut width 202
  // does. At zoom 1.5 the width is 303.75 and the left edge 168.125, hence 168.
  const Case cases[] = {{"switch on", true, 1.0f, 218, 420},
                        {"switch on, zoom 1.5", true, 1.5f, 168, 471},
                        {"switch off: black sides", false, 1.0f, -1, -1},
                        {"switch off, zoom 1.5: no effect", false, 1.5f, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in each case, on or off, because the value would otherwise carry over from the case
    // before.
    lx::plat::SetRemoteConfig(L"pc_card_vertical_video_blur_background", c.bSwitch ? L"1" : L"0");
    MakeSurface(640, 360, [&](ILxPresentImageStatic* p) {
      p->SetAdaptVertical(TRUE);
      p->SetVideoSize(720, 1280);
      p->SetZoom(c.fZoom);
    });
    Present(TwoColourFrame(720, 1280), 720, 1280);
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    if (c.nLeft >= 0) {
      // The background is the centre third alone: one colour, blurred or not.
      EXPECT_EQ(PixelAt(s, 0, 0), kCentre);
      // The columns just outside and just inside each edge are probed; nRight is the first column
      // past the frame. Row 10 lies in the upper third of the frame at both zooms, so the frame
      // shows kEdge there and stands out against the kCentre background.
      EXPECT_EQ(PixelAt(s, c.nLeft - 1, 10), kCentre);
      EXPECT_EQ(PixelAt(s, c.nLeft, 10), kEdge);
      EXPECT_EQ(PixelAt(s, c.nRight - 1, 10), kEdge);
      EXPECT_EQ(PixelAt(s, c.nRight, 10), kCentre);
      EXPECT_EQ(PixelAt(s, 639, 359), kCentre);
      // The frame takes the full height.
      EXPECT_EQ(PixelAt(s, c.nLeft + 2, 0), kEdge);
      EXPECT_EQ(PixelAt(s, c.nLeft + 2, 359), kEdge);
    } else {
      // 720 x 1280 fitted whole: 202 wide from x 219, black at the sides.
      EXPECT_EQ(PixelAt(s, 218, 180), kBlack);
      EXPECT_EQ(PixelAt(s, 219, 10), kEdge);
      EXPECT_EQ(PixelAt(s, 420, 10), kEdge);
      EXPECT_EQ(PixelAt(s, 421, 10), kBlack);
    }
    cairo_surface_destroy(s);
  }
}

TEST_F(LxPresentImageStaticPaintTest, GoldenPictures) {
  struct Case {
    const char* name;
    int w, h;
    LONG W, H;
    bool bSwitch;
    float fZoom;
    bool bVertical;
  };
  // The last case keeps a zoom of 1.5 with the switch off, where zoom must have no effect. The
  // names serve both as golden names and as output file names.
  const Case cases[] = {
      {"present_letterbox_16x9", 1280, 720, 300, 300, false, 1.0f, false},
      {"present_vertical_blurred", 720, 1280, 640, 360, true, 1.0f, true},
      {"present_vertical_blurred_zoom", 720, 1280, 640, 360, true, 1.5f, true},
      {"present_vertical_plain", 720, 1280, 640, 360, false, 1.5f, true},
  };
  const std::string outDir = std::string(LX_BINARY_DIR) + "/test-output/present";
  std::filesystem::create_directories(outDir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetRemoteConfig(L"pc_card_vertical_video_blur_background", c.bSwitch ? L"1" : L"0");
    MakeSurface(c.W, c.H, [&](ILxPresentImageStatic* p) {
      p->SetAdaptVertical(c.bVertical);
      if (c.bVertical) p->SetVideoSize(c.w, c.h);
      p->SetZoom(c.fZoom);
    });
    Present(PatternFrame(c.w, c.h), c.w, c.h);
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    // Written before the comparison, so the picture is there to look at when the comparison fails.
    cairo_surface_write_to_png(s, (outDir + "/" + c.name + ".png").c_str());
    const auto result = pwtest::CompareGolden(s, "CustomControls", c.name);
    EXPECT_TRUE(result.bOk) << result.strMessage;
    cairo_surface_destroy(s);
  }
}

// Two frames before a paint: the second is drawn.
TEST_F(LxPresentImageStaticPaintTest, TheLatestFrameIsDrawn) {
  MakeSurface(64, 36);
  CComQIPtr<ILxVideoPresent> sp(m_spSurface.p);
  const std::vector<std::uint32_t> first(16 * 9, 0xFF0000FFu), second(16 * 9, 0xFF00FF00u);
  // PresentFrame is called directly because the Present helper runs the loop, which could paint
  // the first frame before the second arrives.
  sp->PresentFrame(first.data(), 16, 9);
  sp->PresentFrame(second.data(), 16, 9);
  cairo_surface_t* s = Render();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(PixelAt(s, 32, 18), 0xFF00FF00u);
  cairo_surface_destroy(s);
  // The two frames may have left work in the loop; it is finished here, after the picture has been
  // checked.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

TEST_F(LxPresentImageStaticPaintTest, FrameSources) {
  // One source serves all the cases, so its kind and size are set again in each pass of the loop.
  auto spSource = std::make_shared<CTestFrameSource>();
  spSource->nWidth = 4;
  spSource->nHeight = 4;
  spSource->pixels.assign(16, 0xFFFF00FFu);
  struct Case {
    const char* name;
    int nKind;
    bool bUse;
    bool bPushed;
    std::uint32_t centre;  // 0: nothing drawn
    int nWidth = 4, nHeight = 4;
  };
  // Kind 1 draws the source's pixels and kind 0 draws nothing, even with a pushed frame at hand;
  // kind 7 falls back to the pushed frame. A size of 0 under kind 1 does not fall back: the
  // element is black.
  const Case cases[] = {
      {"pixels in memory", 1, true, true, 0xFFFF00FFu},
      {"set but not in use: the pushed frame", 1, false, true, 0xFF00FF00u},
      {"a shared texture draws nothing", 0, true, true, 0},
      {"another kind: the pushed frame", 7, true, true, 0xFF00FF00u},
      {"nothing at all", 7, true, false, 0},
      {"pixels without height: black", 1, true, true, kBlack, 4, 0},
      {"pixels without width: black", 1, true, true, kBlack, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSurface(40, 40);
    spSource->nKind = c.nKind;
    spSource->nWidth = c.nWidth;
    spSource->nHeight = c.nHeight;
    // No repaint is asked for here, since Render draws the element itself afterwards.
    m_spSurface->SetFrameSource(spSource, false);
    m_spSurface->SetUseFrameSource(c.bUse);
    if (c.bPushed) Present(std::vector<std::uint32_t>(16, 0xFF00FF00u), 4, 4);
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PixelAt(s, 20, 20), c.centre);
    cairo_surface_destroy(s);
  }
}

// The hook hears every paint first; a paint draws one texture over the element.
TEST_F(LxPresentImageStaticPaintTest, PaintHookAndOneTexturePerPaint) {
  CCountingHook hook;
  MakeSurface(32, 32, [&](ILxPresentImageStatic* p) { p->SetPaintHook(&hook); });
  Present(std::vector<std::uint32_t>(4, 0xFF123456u), 2, 2);
  cairo_surface_t* s = Render();
  ASSERT_NE(s, nullptr);
  // At least one, because the number of paints up to here is not fixed. The exact count is checked
  // below, where the test sends the paint itself.
  EXPECT_GE(hook.nCalls, 1);
  EXPECT_TRUE(CComPtr<IPwElement>(hook.pLast).IsEqualObject(m_spSurface));
  EXPECT_EQ(PixelAt(s, 16, 16), 0xFF123456u);
  cairo_surface_destroy(s);

  CComQIPtr<IPwMessageHandler> spHandler(m_spSurface.p);
  CComQIPtr<IPwFrame> spOwn(m_spSurface.p);
  // Sends message 901 with a canvas straight to the element, past the window, so that one call
  // means one paint. The result starts as 7 so that the 0 expected below must have been written by
  // the handler.
  auto paint = [&](IPwCanvas* pCanvas) {
    tagBaseArg arg;
    arg.uMsg = 901;
    arg.nParam1 = reinterpret_cast<INT_PTR>(pCanvas);
    BOOL b = FALSE;
    LRESULT lr = 7;
    spHandler->OnMessage(spOwn, &arg, &b, &lr, 0);
    EXPECT_EQ(lr, 0);
  };
  const int nBefore = hook.nCalls;
  CComPtr<IPwCanvas> spCanvas = lx::plat::PwCreateCanvas();
  paint(spCanvas);
  EXPECT_EQ(hook.nCalls, nBefore + 1);
  auto draws = lx::plat::PwCanvasDraws(spCanvas);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].kind, lx::plat::PwCanvasDraw::Texture);
  // The frame is 2 x 2, but the texture drawn covers the whole 32 x 32 element.
  EXPECT_EQ(draws[0].rc, (RECT{0, 0, 32, 32}));
  EXPECT_EQ(draws[0].nAlpha, 255);
  // The hook is a local that the surface knows by address, and the surface lives on until
  // TearDown, so it is taken out before the hook goes out of scope.
  m_spSurface->SetPaintHook(nullptr);
}

// The element registers with the drawing caches under its window at its
// first paint and leaves them at Destroy.
TEST_F(LxPresentImageStaticPaintTest, DrawingCacheRegistrationFollowsTheWindow) {
  MakeSurface(32, 32);
  // Create alone does not register the element; the window is still null until a paint has taken
  // place.
  EXPECT_EQ(Impl()->GetTrackedWindow(), nullptr);
  Present(std::vector<std::uint32_t>(4, 0xFF123456u), 2, 2);
  cairo_surface_destroy(Render());
  EXPECT_EQ(Impl()->GetTrackedWindow(), m_hHost);
  CComPtr<IDromelPaintCache> spPaint = CLxImageStatic::GetPaintCache();
  CComPtr<IDromelTextureCache> spTexture = CLxImageStatic::GetTextureCache();
  ASSERT_TRUE(spPaint && spTexture);
  CComQIPtr<ICustomD2DWidget> spD2D(m_spSurface.p);
  CComQIPtr<ICustomGDIWidget> spGdi(m_spSurface.p);
  ASSERT_TRUE(spD2D && spGdi);
  m_spSurface->Destroy();
  EXPECT_EQ(spPaint->UnregisterOwner(m_hHost, spD2D), S_FALSE) << "still registered after Destroy";
  EXPECT_EQ(spTexture->UnregisterOwner(m_hHost, spGdi), S_FALSE);
  m_spSurface.Release();
}

// What the window shows at a point of the element, after the repaint turn.
std::uint32_t Shown(IPwWindow* pWindow, int x, int y) {
  // The loop runs first, so that a posted repaint request is made, and then the pending paint is
  // carried out; reading the picture earlier would show the old state. Without a picture the
  // answer is 0.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  lx::plat::PwPaintPending();
  cairo_surface_t* s = lx::plat::PwWindowPicture(pWindow);
  return s ? PixelAt(s, x, y) : 0u;
}

// Opacity, render mode, corner radii and letterbox do not change the CPU
// drawing: the whole frame on opaque black, one texture at alpha 255.
TEST_F(LxPresentImageStaticPaintTest, SettingsTheCpuDrawingDoesNotApply) {
  const std::vector<std::uint32_t> frame(16 * 8, 0xFF3366CCu);
  MakeSurface(40, 40);
  Present(frame, 16, 8);
  // The reference picture is drawn once without special settings and kept until the end. It does
  // not depend on the element, which is replaced in each pass. A 16 x 8 frame in 40 x 40 is 20
  // rows high, from row 10 to row 29, so rows 2 and 37 are black.
  cairo_surface_t* ref = Render();
  ASSERT_NE(ref, nullptr);
  ASSERT_EQ(PixelAt(ref, 20, 20), 0xFF3366CCu);
  ASSERT_EQ(PixelAt(ref, 20, 2), kBlack);
  ASSERT_EQ(PixelAt(ref, 20, 37), kBlack);
  struct Case {
    const char* name;
    std::function<void(ILxPresentImageStatic*)> set;
  };
  const Case cases[] = {
      {"alpha 0.3", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetAlpha(0.3f)); }},
      {"alpha 0", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetAlpha(0.0f)); }},
      {"gradient edge", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetRenderMode(1)); }},
      {"rounded corners", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetRenderMode(2)); }},
      {"another mode", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetRenderMode(9)); }},
      {"rounded with radii",
       [](ILxPresentImageStatic* p) {
         EXPECT_EQ(S_OK, p->SetRenderMode(2));
         EXPECT_EQ(S_OK, p->SetTopLeftRadius(12, 12));
         EXPECT_EQ(S_OK, p->SetTopRightRadius(12, 8));
         EXPECT_EQ(S_OK, p->SetBottomRightRadius(20, 20));
         EXPECT_EQ(S_OK, p->SetBottomLeftRadius(6, 18));
       }},
      {"letterbox", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetLetterbox(TRUE)); }},
      {"letterbox off", [](ILxPresentImageStatic* p) { EXPECT_EQ(S_OK, p->SetLetterbox(FALSE)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each setting is tried before the element is created and again after a frame has arrived,
    // since either moment could affect what is drawn.
    for (bool bBefore : {true, false}) {
      SCOPED_TRACE(bBefore ? "set before Create" : "set after the frame");
      if (bBefore) {
        MakeSurface(40, 40, c.set);
        Present(frame, 16, 8);
      } else {
        MakeSurface(40, 40);
        Present(frame, 16, 8);
        c.set(m_spSurface);
      }
      cairo_surface_t* s = Render();
      ASSERT_NE(s, nullptr);
      // Differences are counted over all 1600 pixels, so a mismatch gives one failure and not one
      // per pixel.
      int nDiffer = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
          if (PixelAt(s, x, y) != PixelAt(ref, x, y)) ++nDiffer;
      EXPECT_EQ(nDiffer, 0);
      cairo_surface_destroy(s);

      CComQIPtr<IPwMessageHandler> spHandler(m_spSurface.p);
      CComQIPtr<IPwFrame> spOwn(m_spSurface.p);
      // A second paint goes to a separate canvas whose list of draws can be read. It shows that
      // the alpha of the texture itself is 255, even in the cases that set an opacity of 0.3 or 0.
      CComPtr<IPwCanvas> spCanvas = lx::plat::PwCreateCanvas();
      tagBaseArg arg;
      arg.uMsg = 901;
      arg.nParam1 = reinterpret_cast<INT_PTR>(spCanvas.p);
      BOOL b = FALSE;
      LRESULT lr = 7;
      spHandler->OnMessage(spOwn, &arg, &b, &lr, 0);
      auto draws = lx::plat::PwCanvasDraws(spCanvas);
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].kind, lx::plat::PwCanvasDraw::Texture);
      EXPECT_EQ(draws[0].nAlpha, 255);
    }
  }
  cairo_surface_destroy(ref);
}

// Clearing drops the frames and the frame source and repaints at once; the
// settings and the paint hook stay, and the next frame is drawn again.
TEST_F(LxPresentImageStaticPaintTest, ClearFramesDropsEverythingAndRepaints) {
  struct Case {
    const char* name;
    bool bSource;  // a frame source in memory set and in use
  };
  const Case cases[] = {{"pushed frame", false}, {"frame source", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop and known to the surface by address, which is why the surface is
    // destroyed at the end of the same pass, before the hook ends.
    CCountingHook hook;
    auto spSource = std::make_shared<CTestFrameSource>();
    spSource->nWidth = 4;
    spSource->nHeight = 4;
    spSource->pixels.assign(16, 0xFFFF00FFu);
    MakeSurface(40, 40, [&](ILxPresentImageStatic* p) {
      p->SetPaintHook(&hook);
      p->SetFixedRenderSize(TRUE);
      p->SetMaxRenderWidth(864);
    });
    if (c.bSource) {
      m_spSurface->SetFrameSource(spSource, true);
      m_spSurface->SetUseFrameSource(true);
      // One reference is the test's and one the surface's. After clearing, the count must be back
      // at 1; in the pushed-frame case it never rises above that.
      EXPECT_EQ(spSource.use_count(), 2);
    } else {
      Present(std::vector<std::uint32_t>(16, 0xFF00FF00u), 4, 4);
    }
    const std::uint32_t drawn = c.bSource ? 0xFFFF00FFu : 0xFF00FF00u;
    ASSERT_EQ(Shown(m_spWnd, 20, 20), drawn);
    // Read after the first picture has been shown, so that a later paint can be told from those
    // already counted.
    const int nPaints = hook.nCalls;

    EXPECT_EQ(S_OK, m_spSurface->ClearFrames());
    EXPECT_NE(Shown(m_spWnd, 20, 20), drawn) << "the window still shows the cleared picture";
    EXPECT_GT(hook.nCalls, nPaints) << "no repaint after clearing";
    EXPECT_EQ(spSource.use_count(), 1) << "the frame source is still held";
    EXPECT_TRUE(Impl()->GetFrontImage().pixels.empty());
    int w = 0, h = 0;
    CComQIPtr<ILxVideoPresent>(m_spSurface.p)->GetPresentSize(&w, &h);
    EXPECT_EQ(w, 864) << "the settings stay";
    // The height follows from the maximum width at 16:9: 864 * 9 / 16 = 486.
    EXPECT_EQ(h, 486);
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    // The rendered pixel is 0, fully transparent, and not the opaque black that a frame source of
    // size 0 gives.
    EXPECT_EQ(PixelAt(s, 20, 20), 0u) << "nothing is drawn after clearing";
    cairo_surface_destroy(s);

    // A frame pushed after clearing is shown in both cases. In the second, the frame source was
    // still switched on, so this also proves that none is left to take precedence.
    Present(std::vector<std::uint32_t>(16, 0xFF0000FFu), 4, 4);
    EXPECT_EQ(Shown(m_spWnd, 20, 20), 0xFF0000FFu);
    m_spSurface->Destroy();
    m_spSurface.Release();
  }
}

// A frame source is drawn at the next repaint; with bRedraw it repaints at once.
TEST_F(LxPresentImageStaticPaintTest, SetFrameSourceRepaintsOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool bRedraw;
    std::uint32_t shown;
  };
  const Case cases[] = {{"redraw", true, 0xFFFF00FFu}, {"no redraw", false, 0xFF00FF00u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto spSource = std::make_shared<CTestFrameSource>();
    spSource->nWidth = 4;
    spSource->nHeight = 4;
    spSource->pixels.assign(16, 0xFFFF00FFu);
    // Using a frame source is switched on before there is one, so the pushed frame is shown until
    // a source is set.
    MakeSurface(40, 40, [](ILxPresentImageStatic* p) { p->SetUseFrameSource(true); });
    Present(std::vector<std::uint32_t>(16, 0xFF00FF00u), 4, 4);
    ASSERT_EQ(Shown(m_spWnd, 20, 20), 0xFF00FF00u);
    EXPECT_EQ(S_OK, m_spSurface->SetFrameSource(spSource, c.bRedraw));
    EXPECT_EQ(spSource.use_count(), 2);
    // Shown carries out repaints that are pending but does not request one. Without bRedraw the
    // window therefore keeps the pushed frame's picture, although the source is already set.
    EXPECT_EQ(Shown(m_spWnd, 20, 20), c.shown);
    auto spOther = std::make_shared<CTestFrameSource>();
    // Setting another source must release the first one, bringing its count from 2 back to 1 even
    // though no repaint is asked for.
    EXPECT_EQ(S_OK, m_spSurface->SetFrameSource(spOther, false));
    EXPECT_EQ(spSource.use_count(), 1) << "the previous source is kept";
    m_spSurface->Destroy();
    m_spSurface.Release();
  }
}

}  // namespace
