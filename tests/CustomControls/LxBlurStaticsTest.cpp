// The blurred, round and shadow-blurred picture elements: their geometry,
// their requests on the picture worker, what reaches them afterwards, and
// how they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CustomControls/LxBlurImageStatic.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxShadowBlurImageStatic.h"
#include "StoreTesting/LayoutWorkCounter.h"
#include "PwCustomClassMap.h"
#include "basalt/RkAssert.h"
#include "ImageTestSupport.h"
#include "com/Text.h"
#include "glint32/Glint32.h"
#include "pw/PwCanvas.h"

namespace {

// Checks three picture elements from their pure geometry up to the pixels in a window. The
// geometry tests call the LxDetail functions directly; the others create an element, give it a
// path or an image object, let the workers and their completions finish, then look at the decoder,
// the listener and the painted window. Where the order of request and decode matters, a WorkerGate
// holds the workers back, and it has to be released before waiting for idle. The fixture keeps a
// reference to the elements it places, which is why tests can work with plain pointers.
CComBSTR Path(const std::string& path) { return CComBSTR(lx::Utf8ToWide(path).c_str()); }

// --- geometry ---------------------------------------------------------------------

TEST(LxBlurImageStaticGeometryTest, DecodeCropIsVerticalOnly) {
  struct Case {
    const char* name;
    int W, H, cx, cy;
    RECT expected;
  };
  const Case cases[] = {
      {"the middle band of a 1280 x 720 picture", 1280, 720, 800, 170, {0, 224, 1280, 496}},
      {"a picture wider than the shape reaches beyond it", 2000, 200, 800, 170, {0, -112, 2000, 312}},
      {"the shape's own proportions", 800, 170, 800, 170, {0, 0, 800, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, LxDetail::BlurDecodeSourceRect(c.W, c.H, c.cx, c.cy));
  }
}

// The crop is the largest part of the 800 x 170 picture, less its insets, that has the element's
// proportions, centred and rounded outwards. For 400 x 300 the height stays 170 and the width
// becomes 170 * 400 / 300 = 226.7, so 400 - 113.3 and 400 + 113.3 round to 286 and 514.
TEST(LxBlurImageStaticGeometryTest, PaintCropToTheElementsShape) {
  struct Case {
    const char* name;
    RECT insets;
    int W, H;
    RECT expected;
  };
  // Oversized insets leave a negative extent that is carried on, not clamped. Insets of 100 above
  // and below leave 170 - 200 = -30 rows, so the width decides: 800 * 300 / 400 = 600 rows around
  // row 85, from -215 to 385. Insets of 500 at both sides leave a width of -200 and a height of
  // -150, hence a rectangle whose right and bottom lie before its left and top.
  const Case cases[] = {
      {"a 400 x 300 element", {0, 0, 0, 0}, 400, 300, {286, 0, 514, 170}},
      {"an 800 x 85 element", {0, 0, 0, 0}, 800, 85, {0, 42, 800, 128}},
      {"insets left out first", {10, 5, 10, 5}, 400, 300, {293, 5, 507, 165}},
      {"the picture's own shape", {0, 0, 0, 0}, 400, 85, {0, 0, 800, 170}},
      {"insets taller than the picture", {0, 100, 0, 100}, 400, 300, {0, -215, 800, 385}},
      {"insets wider than the picture", {500, 0, 500, 0}, 400, 300, {500, 160, 300, 10}},
      {"no height left", {0, 85, 0, 85}, 400, 300, {400, 85, 400, 85}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, LxDetail::BlurPaintSourceRect(SIZE{800, 170}, c.insets, c.W, c.H));
  }
}

// The texture is drawn whether or not the scaled copy could be made; a
// copy too large to hold leaves it blank.
TEST(LxBlurImageStaticGeometryTest, PaintDrawsTheTextureAlsoWithoutAScaledCopy) {
  struct Case {
    const char* name;
    int W, H;
    bool copied;
  };
  const Case cases[] = {
      {"a copy of the element's size", 40, 20, true},
      {"a copy beyond the picture limit", 8192, 4096, false},
  };
  SkiaBitmap picture(80, 40);
  picture.EraseColor(0xFF00FF00);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Confirms that the case really has, or really lacks, a scaled copy before the drawing is
    // judged; without this a change of the size limit would turn the second case into a repeat of
    // the first.
    EXPECT_EQ(c.copied, !CMemHDC(c.W, c.H).IsNull());
    CComPtr<IPwCanvas> canvas = lx::plat::PwCreateCanvas();
    const std::size_t textures = lx::plat::GlTextureCount();
    LxDetail::PaintPictureThroughTexture(canvas, picture, RECT{0, 0, 80, 40}, c.W, c.H);
    const std::vector<lx::plat::PwCanvasDraw> draws = lx::plat::PwCanvasDraws(canvas);
    // Both cases expect the same record, one opaque texture over the whole W x H, so a copy that
    // could not be made does not suppress the draw.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, lx::plat::PwCanvasDraw::Texture);
    EXPECT_EQ(draws[0].rc, (RECT{0, 0, c.W, c.H}));
    EXPECT_EQ(draws[0].nAlpha, 255);
    EXPECT_EQ(draws[0].nValues[0], 1);
    EXPECT_EQ(draws[0].nValues[1], 0);
    // Back to the count taken before painting: the texture made for the draw must be gone once the
    // call returns, or repeated paints would pile textures up.
    EXPECT_EQ(lx::plat::GlTextureCount(), textures);
  }
}

TEST(LxEllipseImageStaticGeometryTest, TargetsAndSourceParts) {
  struct Case {
    const char* name;
    SIZE picture, ellipse, expected;
  };
  // The box is shrunk, with its own proportions, until it fits inside the picture, and is not
  // enlarged. A 40 x 40 box over 20 x 10 is scaled by 10 / 40 to 10 x 10; a 40 x 20 box over 30 x
  // 200 by 30 / 40 to 30 x 15. The picture's proportions play no part, so 100 x 50 is squeezed
  // into 40 x 40.
  const Case cases[] = {
      {"squeezed into the box", {100, 50}, {40, 40}, {40, 40}},
      {"never larger than the picture", {20, 10}, {40, 40}, {10, 10}},
      {"a box of another shape keeps its proportions", {30, 200}, {40, 20}, {30, 15}},
      {"no box set", {100, 50}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, LxDetail::EllipseDecodeTarget(c.picture, c.ellipse));
  }
  // The four numbers are fractions of the picture, in the order left, top, right, bottom: 0.25 and
  // 0.75 of 200 give 50 and 150.
  EXPECT_EQ((RECT{50, 0, 150, 100}), LxDetail::EllipseSourceRect(SIZE{200, 100}, 0.25, 0.0, 0.75, 1.0));
  EXPECT_EQ((RECT{0, 0, 200, 100}), LxDetail::EllipseSourceRect(SIZE{200, 100}, 0.0, 0.0, 1.0, 1.0));
}

TEST(LxShadowBlurImageStaticGeometryTest, OffscreenSizes) {
  struct Case {
    const char* name;
    SIZE element, picture, minSize;
    bool bAtElementSize;
    SIZE expected;
  };
  // A start size, the element's or the picture's, is first raised to the minimum and then bound by
  // the picture, keeping its proportions in both steps. For 333 x 100 and a minimum width of 1000
  // the height becomes 300; bound to 333 again it is 300 * 333 / 1000 = 99.9, cut to 99. The two
  // steps therefore do not cancel out, and one row is lost.
  const Case cases[] = {
      {"the picture's own size", {50, 50}, {400, 300}, {0, 0}, false, {400, 300}},
      {"a minimum, then the picture's bound", {0, 0}, {333, 100}, {1000, 0}, false, {333, 99}},
      {"the element's size, bound by the picture", {300, 300}, {200, 100}, {0, 0}, true, {100, 100}},
      {"the element's size raised to a minimum", {200, 100}, {1000, 800}, {400, 0}, true, {400, 200}},
      {"an element of no size takes no minimum", {0, 0}, {1000, 800}, {400, 300}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, LxDetail::ShadowBlurOffscreenSize(c.element, c.picture, c.minSize, c.bAtElementSize));
  }
  // The margin of 120 is given in pixels of the offscreen picture and scaled with it to the
  // element, separately for the two axes. In the second check it becomes 120 * 200 / 400 = 60
  // across and 120 * 150 / 600 = 30 down, so 200 x 150 grows to -60..260 and -30..180.
  EXPECT_EQ((RECT{-120, -120, 520, 420}), LxDetail::ShadowBlurDestRect(SIZE{400, 300}, SIZE{400, 300}, 120));
  EXPECT_EQ((RECT{-60, -30, 260, 180}), LxDetail::ShadowBlurDestRect(SIZE{200, 150}, SIZE{400, 600}, 120))
      << "scaled to the offscreen picture with the picture";
}

// --- the elements -------------------------------------------------------------------

class CBlurListener : public ILxBlurImageStaticListener {
 public:
  void OnBlurImageReady(ILxBlurImageStatic* p) override { heard.push_back(p); }
  // Plain pointers in the order of the calls, without references; the tests count them or compare
  // them while the element is still held.
  std::vector<ILxBlurImageStatic*> heard;
};

class LxBlurStaticsTest : public imgtest::PaintFixture {
 protected:
  // The elements go before the base class takes the window down. An element that a test has
  // already destroyed gets a second Destroy here, so Destroy has to bear being repeated.
  // Completions still pending run inside the base TearDown, where m_listener, a member, is still
  // alive.
  void TearDown() override {
    for (auto& sp : m_elements) {
      sp->Destroy();
      sp.Release();
    }
    m_elements.clear();
    PaintFixture::TearDown();
  }
  template <typename T>
  T* Keep(CComPtr<T>& sp, RECT rc) {
    EXPECT_TRUE(sp);
    sp->Create(m_spHost, nullptr);
    Place(sp, rc);
    // This reference keeps the returned plain pointer valid until TearDown, as the caller's smart
    // pointer ends with the creating function. A test that counts on an element being freed must
    // therefore not create it through here.
    m_elements.push_back(CComPtr<IPwElement>(sp.p));
    return sp;
  }
  ILxBlurImageStatic* Blur(RECT rc) {
    CComPtr<ILxBlurImageStatic> sp;
    CreateLxBlurImageStatic(&sp);
    return Keep(sp, rc);
  }
  ILxEllipseImageStatic* Ellipse(RECT rc) {
    CComPtr<ILxEllipseImageStatic> sp;
    CreateLxEllipseImageStatic(&sp);
    return Keep(sp, rc);
  }
  ILxShadowBlurImageStatic* Shadow(RECT rc) {
    CComPtr<ILxShadowBlurImageStatic> sp;
    CreateLxShadowBlurImageStatic(&sp);
    return Keep(sp, rc);
  }

  std::vector<CComPtr<IPwElement>> m_elements;
  CBlurListener m_listener;
};

// Follows one element through its states: no request, one decode, a repeated path, and two new
// paths queued while the workers are held. The decoder is replaced when the path changes and kept
// when it does not, which is why decoder pointers are compared.
TEST_F(LxBlurStaticsTest, BlurRequestsAndWhatReachesTheElement) {
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  auto* pImpl = static_cast<CLxBlurImageStatic*>(p);
  EXPECT_EQ(E_FAIL, pImpl->OnPaint(nullptr)) << "no request yet";
  EXPECT_EQ(E_FAIL, p->SetSource(nullptr));
  p->SetListener(&m_listener);
  const std::string first = imgtest::SolidPicture("blur-first.png", 320, 180, 0xFFFF0000);
  p->SetSource(Path(first));
  auto spDecoder = pImpl->GetDecoder();
  ASSERT_TRUE(spDecoder);
  p->SetSource(Path(first));
  EXPECT_EQ(spDecoder, pImpl->GetDecoder()) << "the same path starts one decode";
  lx::plat::WaitAllIdle();
  EXPECT_EQ((std::vector<ILxBlurImageStatic*>{p}), m_listener.heard);
  ASSERT_TRUE(spDecoder->TryGetResult());
  // The file is 320 pixels wide; 800 comes from the element's default picture size of 800 x 170.
  EXPECT_EQ(800, spDecoder->TryGetResult()->Width()) << "the offscreen picture's own size";
  EXPECT_TRUE(spDecoder->TryGetSourceBitmap());
  lx::plat::PwPaintPending();
  // Red, blurred (it stays red to the edges) and veiled: 0xAA black over it.
  const std::uint32_t px = At(100, 50);
  EXPECT_EQ(0xFFu, px >> 24);
  // A black veil of alpha 0xAA leaves 255 - 170 = 85, which is 0x55, of the full red. The
  // tolerance covers rounding in blur and blending.
  EXPECT_NEAR(0x55, int((px >> 16) & 0xFF), 2);
  EXPECT_EQ(0u, px & 0xFFFF);
  // A new path: blank until its own picture arrives; only it is heard.
  {
    // With the workers held, both requests are queued and the window is painted before either can
    // decode. Without the gate the decode might finish first and the blank state could be missed.
    imgtest::WorkerGate gate;
    p->SetSource(Path(imgtest::SolidPicture("blur-second.png", 320, 180, 0xFF00FF00)));
    p->SetSource(Path(imgtest::SolidPicture("blur-third.png", 320, 180, 0xFF0000FF)));
    p->Redraw();
    lx::plat::PwPaintPending();
    EXPECT_EQ(0xFFFFFFFFu, At(100, 50)) << "the new decoder holds nothing yet";
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  // One call for the first picture and one for the third; the second was replaced while it waited
  // and must not be heard.
  EXPECT_EQ(2u, m_listener.heard.size());
  lx::plat::PwPaintPending();
  EXPECT_NEAR(0x55, int(At(100, 50) & 0xFF), 2) << "blue";
  EXPECT_EQ(E_POINTER, p->QueryRegion(RECT{}, nullptr));
  RECT rc{};
  EXPECT_EQ(E_FAIL, p->QueryRegionAlt(RECT{}, &rc));
}

// Destroy does not cancel a blur request: the decode still ends, is announced and leaves its
// picture in the decoder. The round element behaves the other way, see
// EllipseOfAnotherShapeAndALateCompletion. The plain pointer stays usable after Destroy because
// the fixture holds a reference.
TEST_F(LxBlurStaticsTest, BlurDestroyedWhileDecodingStillHearsTheCompletion) {
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  p->SetListener(&m_listener);
  {
    imgtest::WorkerGate gate;
    p->SetSource(Path(imgtest::SolidPicture("blur-destroyed.png", 64, 64, 0xFF808080)));
    p->Destroy();
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  EXPECT_EQ(1u, m_listener.heard.size()) << "the listener hears the late completion";
  EXPECT_TRUE(static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult()) << "the picture stays with the element";
}

// Two kinds of nothing to show are told apart. A path that cannot be loaded gives no result and no
// call to the listener; an empty path gives a blank 800 wide result, one call, and no source
// bitmap.
TEST_F(LxBlurStaticsTest, BlurOfAPathThatDoesNotLoadTellsNobody) {
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  p->SetListener(&m_listener);
  p->SetSource(CComBSTR(L"/no/such/picture.png"));
  lx::plat::WaitAllIdle();
  EXPECT_TRUE(m_listener.heard.empty());
  EXPECT_FALSE(static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult());
  // An empty path: a blank picture without a source, reported as no success.
  p->SetSource(CComBSTR(L""));
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1u, m_listener.heard.size());
  auto spDecoder = static_cast<CLxBlurImageStatic*>(p)->GetDecoder();
  ASSERT_TRUE(spDecoder->TryGetResult());
  EXPECT_EQ(800, spDecoder->TryGetResult()->Width());
  EXPECT_FALSE(spDecoder->TryGetSourceBitmap());
  // With a blank result the paint succeeds although no canvas is given, unlike the E_FAIL of an
  // element that has had no request.
  EXPECT_EQ(S_OK, static_cast<CLxBlurImageStatic*>(p)->OnPaint(nullptr));
}

// The blurred picture lives as long as its element: it is given back when
// the element is let go, destroyed first or not, and not before; a picture
// shown again and again keeps one.
TEST_F(LxBlurStaticsTest, BlurredPicturesAreGivenBackWhenTheirElementGoes) {
  const CComBSTR path = Path(imgtest::SolidPicture("blur-live.png", 160, 90, 0xFF336699));
  // The count covers the whole process, so the test compares with this starting value and not with
  // zero.
  const long before = LxDetail::LiveBlurredPictures();
  struct Case {
    const char* name;
    std::function<void(CComPtr<ILxBlurImageStatic>&)> leave;
    long keptAfterLeaving;  // pictures still alive while the test holds the element
  };
  // The lambdas take the smart pointer by reference, so a case can also let go of the test's own
  // hold. Destroy alone keeps the picture, since the element object still exists; it goes when the
  // last reference does.
  const Case cases[] = {
      {"taken out of its page and destroyed", [](CComPtr<ILxBlurImageStatic>& sp) {
         CComPtr<IPwElement> spParent;
         sp->GetParent(&spParent);
         if (spParent) spParent->RemoveChild(sp);
         sp->Destroy();
         sp.Release();
       }, 0},
      {"destroyed, still held", [](CComPtr<ILxBlurImageStatic>& sp) { sp->Destroy(); }, 1},
      {"its page destroyed, then let go", [this](CComPtr<ILxBlurImageStatic>& sp) {
         m_spHost->Destroy();
         // A new host under the same name replaces the destroyed one, so the fixture still has a
         // page to hand out and to release.
         m_spHost = Frame(m_spWindow, L"host", RECT{0, 0, 320, 200});
         sp.Release();
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held here and not in m_elements: a reference kept by the fixture would keep the element, and
    // with it the picture, alive past the checks.
    CComPtr<ILxBlurImageStatic> sp;
    ASSERT_TRUE(CreateLxBlurImageStatic(&sp));
    sp->Create(m_spHost, nullptr);
    Place(sp, RECT{0, 0, 200, 100});
    // Visits: the same element shows its picture again and again.
    for (int visit = 0; visit < 5; ++visit) {
      // Setting the same path again would start no decode, so the empty path in between makes
      // every visit decode anew. The count must still be one above the start after it, which shows
      // that the earlier pictures were given up.
      sp->SetSource(CComBSTR(L""));
      sp->SetSource(path);
      lx::plat::WaitAllIdle();
      lx::plat::PwPaintPending();
      EXPECT_EQ(before + 1, LxDetail::LiveBlurredPictures()) << "visit " << visit;
    }
    c.leave(sp);
    lx::plat::WaitAllIdle();
    EXPECT_EQ(before + c.keptAfterLeaving, LxDetail::LiveBlurredPictures());
    // Lets go in the case that still holds the element; in the other two the pointer is already
    // null and this does nothing.
    sp.Release();
    lx::plat::WaitAllIdle();
    EXPECT_EQ(before, LxDetail::LiveBlurredPictures());
  }
}

// At 144 DPI one layout unit is 1.5 device pixels. The default 800 x 170 reads as 533 x 113 with
// the fractions dropped, and 400 x 100 set in layout units is 600 x 150 in device pixels.
TEST_F(LxBlurStaticsTest, BlurSizesAreKeptInDevicePixels) {
  lx::plat::PwSetDpi(144);
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  SIZE size{};
  p->GetPictureSize(&size);
  EXPECT_EQ((SIZE{533, 113}), size) << "800 x 170 device pixels in layout units";
  p->SetPictureSize(400, 100);
  p->GetPictureSize(&size);
  EXPECT_EQ((SIZE{400, 100}), size);
  {
    // While this object lives, sizes are answered unscaled; its block ends before the insets are
    // set, so those are in layout units again.
    CDPIScaleIgnoreHelper ignore;
    p->GetPictureSize(&size);
    EXPECT_EQ((SIZE{600, 150}), size);
  }
  p->SetPictureInsets(RECT{2, 4, 6, 8});
  RECT rc{};
  p->GetPictureInsets(&rc);
  EXPECT_EQ((RECT{2, 4, 6, 8}), rc);
  EXPECT_EQ(E_INVALIDARG, p->GetPictureSize(nullptr));
  EXPECT_EQ(E_INVALIDARG, p->GetPictureInsets(nullptr));
  EXPECT_EQ(E_INVALIDARG, p->GetImagePath(nullptr));
}

// Decoding and painting have separate conditions: the image object is decoded and announced as
// usual, but the paint needs an image path, and an object leaves that unset.
TEST_F(LxBlurStaticsTest, BlurOfAnImageObjectWithoutAPathIsNeverPainted) {
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  p->SetListener(&m_listener);
  CComPtr<IPwImageBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spBrush);
  spBrush->SetPath(CComBSTR(lx::Utf8ToWide(imgtest::SolidPicture("blur-object.png", 64, 64, 0xFF00FF00)).c_str()));
  p->SetImageObject(spBrush);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1u, m_listener.heard.size()) << "decoded";
  ASSERT_TRUE(static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult());
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFFFFFFu, At(100, 50)) << "no path: nothing painted";
}

// A GIF is decoded by pel into the loaded picture's own pixels, and blurred
// like any other picture.
TEST_F(LxBlurStaticsTest, BlurOfAnImageObjectWhosePictureIsAGif) {
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  p->SetListener(&m_listener);
  // Asking for PictureFolder also creates it, which copy_file relies on, as this test writes no
  // picture of its own first.
  const std::filesystem::path gif = imgtest::PictureFolder() / "blur-object.gif";
  std::filesystem::copy_file(std::string(LX_SOURCE_DIR) + "/fuzz/corpus/picture_decode/poster.gif", gif,
                             std::filesystem::copy_options::overwrite_existing);
  CComPtr<IPwImageBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spBrush);
  spBrush->SetPath(CComBSTR(lx::Utf8ToWide(gif.string()).c_str()));
  p->SetImageObject(spBrush);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1u, m_listener.heard.size()) << "decoded";
  const std::shared_ptr<CMemHDC> spPicture = static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult();
  ASSERT_TRUE(spPicture && !spPicture->IsNull());
  // A blank result has the same size but an alpha of 0 throughout, so the test counts pixels with
  // some alpha instead of trusting that a result exists.
  std::size_t nOpaque = 0;
  for (int i = 0; i < spPicture->Width() * spPicture->Height(); ++i) nOpaque += (spPicture->Pixels()[i] >> 24) != 0;
  EXPECT_GT(nOpaque, 0u) << "the GIF's pixels were blurred";
}

// An image object drawn from a texture, whose pixels the test sets.
class CTextureSource : public lx::com::TComObject<CTextureSource, IGlTextureSource> {
 public:
  ~CTextureSource() override { lx::plat::DestroyGlTexture(m_hTexture); }
  // Lends the handle: the object keeps ownership and destroys the texture in its destructor, so
  // the receiver must not free it.
  HRESULT GetTexture(HGLTEXTURE* phTexture) override {
    *phTexture = m_hTexture;
    return S_OK;
  }
  // Writes straight into the memory of the cairo surface. The flush beforehand finishes pending
  // drawing and mark_dirty afterwards tells cairo that the pixels have changed. The loop bounds
  // repeat the 96 x 48 of m_hTexture and have to change together with it.
  void Fill(std::uint32_t argb) {
    cairo_surface_t* s = lx::plat::GlTextureSurface(m_hTexture);
    cairo_surface_flush(s);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 96; ++x)
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] =
            argb;
    cairo_surface_mark_dirty(s);
  }

 private:
  HGLTEXTURE m_hTexture = lx::plat::CreateGlTexture(96, 48);
};

// The strongest colour of a pixel (0xFF0000, 0x00FF00 or 0x0000FF); 0 for
// a transparent one.
std::uint32_t Strongest(std::uint32_t px) {
  // Transparent is sorted out first, because without this a blank pixel would fall through the
  // comparisons below and count as blue.
  if ((px >> 24) == 0) return 0;
  const std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
  // Red has to beat both others and green has to beat blue, so ties end as blue: a grey of 0x80 in
  // the three channels gives 0x0000FF. That is enough for the pure colours used here, not for
  // mixed ones.
  return r > g && r > b ? 0xFF0000u : g > b ? 0x00FF00u : 0x0000FFu;
}

// The picture of an image object is taken and blurred by the worker when it
// runs the request: what the object shows then is what the element gets
// (red when asked for, another colour by the time the worker runs).
TEST_F(LxBlurStaticsTest, BlurOfAnImageObjectIsDecodedOnTheWorker) {
  // The framework's objects are not to be touched on the worker.
  lx::plat::UiLoop::Instance().SetThreadCheck(true);
  // Starts out red; the first case writes another picture under the same name while its request is
  // queued.
  const std::string picture = imgtest::SolidPicture("blur-object-late.png", 64, 64, 0xFFFF0000);
  CComPtr<IPwImageBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spBrush);
  spBrush->SetPath(CComBSTR(lx::Utf8ToWide(picture).c_str()));
  CComPtr<IPwImageBrush> spMissing;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spMissing);
  spMissing->SetPath(L"/no/such/picture.png");
  CComPtr<IGlTextureSource> spTexture;
  spTexture.Attach(CTextureSource::CreateInstance());
  static_cast<CTextureSource*>(spTexture.p)->Fill(0xFFFF0000);
  CComPtr<IPwColorBrush> spColor;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spColor);
  struct Case {
    const char* name;
    IUnknown* pImage;
    std::function<void()> changeWhileQueued;
    std::uint32_t expected;  // the strongest colour of the picture, top to bottom
  };
  // These cases share the objects above and change them for good: after the loop the brush's file
  // has the green band and the texture is blue, which the last part of the test relies on.
  const Case cases[] = {
      // Red when asked for; then 800 x 170 crops rows 25 to 38 of 64 x 64,
      // the green band.
      {"a brush: its picture file, read by the worker", spBrush,
       [&] {
         // Red ends at row 24 and blue starts at row 39, just outside the crop, so a crop shifted
         // by a few rows would bring another colour into the rows checked at the top or the
         // bottom.
         imgtest::WritePicture("blur-object-late.png", 64, 64, [](int, int y) -> std::uint32_t {
           return y < 25 ? 0xFFFF0000 : y < 39 ? 0xFF00FF00 : 0xFF0000FF;
         });
       },
       0x00FF00},
      {"a texture: its pixels, read by the worker", spTexture,
       [&] { static_cast<CTextureSource*>(spTexture.p)->Fill(0xFF0000FF); }, 0x0000FF},
      {"a brush whose picture does not load: blank", spMissing, [] {}, 0u},
      {"an object of another kind: blank", spColor, [] {}, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
    CBlurListener listener;
    p->SetListener(&listener);
    {
      imgtest::WorkerGate gate;
      // The request is accepted for objects that cannot give a picture too; that shows later as a
      // blank result and not in this return value.
      EXPECT_EQ(S_OK, p->SetImageObject(c.pImage));
      c.changeWhileQueued();
      gate.Release();
      lx::plat::WaitAllIdle();
    }
    // Unlike a path that does not load, an image object without a usable picture is still
    // announced, once.
    EXPECT_EQ(1u, listener.heard.size());
    std::shared_ptr<CMemHDC> spPicture = static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult();
    ASSERT_TRUE(spPicture);
    EXPECT_EQ(800, spPicture->Width());
    // The first, middle and last of the 170 rows, in the middle column of 800.
    for (int y : {0, 85, 169}) EXPECT_EQ(c.expected, Strongest(imgtest::PixelOf(spPicture->Surface(), 400, y))) << y;
    const std::uint32_t middle = imgtest::PixelOf(spPicture->Surface(), 400, 85);
    EXPECT_EQ(c.expected ? 0xFFu : 0u, middle >> 24);
    // A strong colour of at least 0xF0 shows that the decoded picture is still bright. The black
    // veil, which would bring it down to about 0x55, is added when the element paints.
    EXPECT_GE(std::max({(middle >> 16) & 0xFF, (middle >> 8) & 0xFF, middle & 0xFF}), c.expected ? 0xF0u : 0u)
        << "no veil";
    EXPECT_FALSE(static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetSourceBitmap());
    // The listener is local to this pass while the element lives on in m_elements until TearDown,
    // so the link has to be cut before the listener goes.
    p->SetListener(nullptr);
  }
  // Two objects while the worker is held: only the second one's picture arrives.
  ILxBlurImageStatic* p = Blur(RECT{0, 0, 200, 100});
  p->SetListener(&m_listener);
  {
    imgtest::WorkerGate gate;
    p->SetImageObject(spBrush);
    p->SetImageObject(spTexture);
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  EXPECT_EQ(1u, m_listener.heard.size());
  std::shared_ptr<CMemHDC> spPicture = static_cast<CLxBlurImageStatic*>(p)->GetDecoder()->TryGetResult();
  ASSERT_TRUE(spPicture);
  // Blue can come from the texture alone, as the brush's file would give green by now; so the
  // later request has won.
  EXPECT_EQ(0x0000FFu, Strongest(imgtest::PixelOf(spPicture->Surface(), 400, 85)));
}

TEST_F(LxBlurStaticsTest, EllipseCreationReportsFalseForANullTargetAndAFailedCreation) {
  const lx_meta::pw::CustomClassEntry* pEntry = lx_meta::pw::FindCustomClass(CLSID_LxEllipseImageStatic);
  ASSERT_TRUE(pEntry);
  // A copy, not the pointer, because the registrations below replace the entry and the original
  // factory is needed again at the end.
  const lx_meta::pw::CustomClassEntry saved = *pEntry;
  std::vector<std::wstring> asserts;
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring&, int) {
    asserts.push_back(e);
    return 0;
  });
  EXPECT_FALSE(CreateLxEllipseImageStatic(nullptr));
  EXPECT_EQ((std::vector<std::wstring>{L"FALSE"}), asserts) << "a null target";
  asserts.clear();

  // Puts a factory in place that fails, so that creation runs through its failure branch without
  // touching the element's own code.
  lx_meta::pw::RegisterCustomClass(CLSID_LxEllipseImageStatic, L"CLxEllipseImageStatic",
                                   [](REFIID, void**) -> HRESULT { return E_OUTOFMEMORY; });
  CComPtr<ILxEllipseImageStatic> sp;
  EXPECT_FALSE(CreateLxEllipseImageStatic(&sp));
  EXPECT_FALSE(sp);
  EXPECT_EQ((std::vector<std::wstring>{L"FALSE"}), asserts) << "nothing created";
  asserts.clear();

  // Puts the saved entry back before the last check, which proves that creation works again, and
  // for later tests in the same process.
  lx_meta::pw::RegisterCustomClass(saved.clsid, saved.strClassName.c_str(), saved.factory, saved.bByClassId);
  EXPECT_TRUE(CreateLxEllipseImageStatic(&sp));
  EXPECT_TRUE(sp);
  EXPECT_TRUE(asserts.empty());
  // The handler captures the local vector by reference, so the former one must be back before this
  // function returns.
  lx::plat::SetRkAssertHandler(old);
}

TEST_F(LxBlurStaticsTest, EllipseRequestsAndItsCircle) {
  ILxEllipseImageStatic* p = Ellipse(RECT{0, 0, 40, 40});
  auto* pImpl = static_cast<CLxEllipseImageStatic*>(p);
  EXPECT_EQ(E_FAIL, p->SetSource(nullptr));
  // The box comes before the path: with no box set the decode target would be 0 x 0.
  p->SetEllipseSize(40, 40);
  const std::string path = imgtest::SolidPicture("ellipse-red.png", 100, 50, 0xFFFF0000);
  p->SetSource(Path(path));
  auto spDecoder = pImpl->GetDecoder();
  p->SetSource(Path(path));
  EXPECT_EQ(spDecoder, pImpl->GetDecoder()) << "the same path: one decode";
  Settle();
  ASSERT_TRUE(spDecoder->TryGetResult());
  EXPECT_EQ(40, spDecoder->TryGetResult()->Width());
  // The circle of the 40 x 40 box at the default offset (-1, -1): centred on (19, 19).
  EXPECT_EQ(0xFFFF0000u, At(19, 19));
  // The circle has a radius of 20 around (19, 19). This point is 17 away and inside; (1, 1) is
  // about 25 away and (38, 38) about 27, so both show the white window.
  EXPECT_EQ(0xFFFF0000u, At(19, 2));
  EXPECT_EQ(0xFFFFFFFFu, At(1, 1)) << "outside the circle";
  EXPECT_EQ(0xFFFFFFFFu, At(38, 38));
  // An empty path starts nothing and keeps the picture.
  p->SetSource(CComBSTR(L""));
  // The same decoder, and so the same picture: here an empty path is ignored, whereas the blur
  // element turns blank and the shadow blur drops its decoder.
  EXPECT_EQ(spDecoder, pImpl->GetDecoder());
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFF0000u, At(19, 19));
}

TEST_F(LxBlurStaticsTest, EllipseDrawsItsCanvasWithSmoothScaling) {
  ILxEllipseImageStatic* p = Ellipse(RECT{0, 0, 40, 40});
  auto* pImpl = static_cast<CLxEllipseImageStatic*>(p);
  p->SetEllipseSize(40, 40);
  p->SetSource(Path(imgtest::SolidPicture("ellipse-smooth.png", 100, 50, 0xFF00FF00)));
  Settle();
  CComPtr<IPwCanvas> spCanvas = lx::plat::PwCreateCanvas();
  // Paints into a canvas of the test's own, whose recorded draws show the filter value, which the
  // window's pixels would not tell. Settle has to come first, so that there is a picture to draw.
  ASSERT_EQ(S_OK, pImpl->OnPaint(spCanvas));
  const std::vector<lx::plat::PwCanvasDraw> draws = lx::plat::PwCanvasDraws(spCanvas);
  ASSERT_EQ(1u, draws.size());
  EXPECT_EQ(lx::plat::PwCanvasDraw::Texture, draws[0].kind);
  EXPECT_EQ(0x1000000u, draws[0].dwFilter);
}

TEST_F(LxBlurStaticsTest, EllipseOfAnotherShapeAndALateCompletion) {
  ILxEllipseImageStatic* p = Ellipse(RECT{0, 0, 40, 40});
  p->SetEllipseSize(40, 20);
  p->SetEllipseOffset(0, 10);
  p->SetSource(Path(imgtest::SolidPicture("ellipse-wide.png", 80, 80, 0xFF0000FF)));
  Settle();
  // The box covers rows 10 to 30, so the centre is (20, 20), while rows 5 and 35 at the same x lie
  // above and below it.
  EXPECT_EQ(0xFF0000FFu, At(20, 20)) << "inside the 40 x 20 ellipse at (0, 10)";
  EXPECT_EQ(0xFFFFFFFFu, At(20, 5)) << "above it";
  EXPECT_EQ(0xFFFFFFFFu, At(20, 35)) << "below it";
  // Destroyed while a new decode runs: the completion reaches nobody.
  ILxEllipseImageStatic* q = Ellipse(RECT{50, 0, 90, 40});
  q->SetEllipseSize(40, 40);
  {
    imgtest::WorkerGate gate;
    q->SetSource(Path(imgtest::SolidPicture("ellipse-late.png", 40, 40, 0xFF00FF00)));
    q->Destroy();
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  // The decode was queued before Destroy and ran after it, yet left no result, in contrast to the
  // blur element, which keeps its late picture.
  EXPECT_FALSE(static_cast<CLxEllipseImageStatic*>(q)->GetDecoder()->TryGetResult()) << "its token was cancelled";
}

TEST_F(LxBlurStaticsTest, ShadowBlurRequests) {
  ILxShadowBlurImageStatic* p = Shadow(RECT{0, 0, 100, 60});
  auto* pImpl = static_cast<CLxShadowBlurImageStatic*>(p);
  // Starts as TRUE, so that the FALSE checked below must have been written by the getter.
  BOOL b = TRUE;
  p->GetDecodeAtElementSize(&b);
  EXPECT_FALSE(b);
  EXPECT_EQ(E_POINTER, p->GetDecodeAtElementSize(nullptr));
  EXPECT_EQ(E_POINTER, p->GetMinDecodeSize(nullptr));
  EXPECT_EQ(E_FAIL, p->SetSource(nullptr));
  // Has to precede the path: with the flag set the 300 x 200 file is decoded at the element's 100
  // x 60, and without it at the picture's own size.
  p->SetFlag(TRUE);
  const std::string path = imgtest::SolidPicture("shadow-green.png", 300, 200, 0xFF00FF00);
  p->SetSource(Path(path));
  auto spDecoder = pImpl->GetDecoder();
  p->SetSource(Path(path));
  EXPECT_EQ(spDecoder, pImpl->GetDecoder()) << "the same path: one decode";
  Settle();
  ASSERT_TRUE(spDecoder->TryGetResult());
  EXPECT_EQ((SIZE{100, 60}), (SIZE{spDecoder->TryGetResult()->Width(), spDecoder->TryGetResult()->Height()}))
      << "from the element's size";
  const std::uint32_t px = At(50, 30);
  EXPECT_EQ(0xFFu, px >> 24);
  EXPECT_GE(int((px >> 8) & 0xFF), 250) << "a uniform picture stays itself under the blur";
  EXPECT_LE(int(px & 0xFF), 4);
  // An empty path drops the decoder and the path.
  p->SetSource(CComBSTR(L""));
  // No decoder is left, so the next paint shows the white host; a path that cannot be read,
  // further down, leaves a decoder without a result instead.
  EXPECT_FALSE(pImpl->GetDecoder());
  CComBSTR bstr;
  EXPECT_EQ(S_OK, p->GetImagePath(&bstr));
  EXPECT_EQ(nullptr, bstr.m_str);
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFFFFFFu, At(50, 30));
  // A file that cannot be read: a completion without success, nothing drawn.
  p->SetSource(CComBSTR(L"/no/such/picture.png"));
  Settle();
  ASSERT_TRUE(pImpl->GetDecoder());
  EXPECT_FALSE(pImpl->GetDecoder()->TryGetResult());
  EXPECT_EQ(0xFFFFFFFFu, At(50, 30));
}

TEST_F(LxBlurStaticsTest, ShadowBlurPaintOfAnOffscreenPictureWithoutPixels) {
  struct Case {
    const char* name;
    BOOL bAtElementSize;
    HRESULT expected;
    bool bResult;
  };
  // In both cases a result object exists, so its presence alone does not mean there is something
  // to paint. Decoding at the size of a 0 x 0 element gives an offscreen picture of 0 x 0, and the
  // paint reports E_FAIL.
  const Case cases[] = {
      {"decoded at the element's size while it had none", TRUE, E_FAIL, true},
      {"decoded at the picture's size", FALSE, S_OK, true},
  };
  const std::string path = imgtest::SolidPicture("shadow-blue.png", 300, 200, 0xFF0000FF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ILxShadowBlurImageStatic* p = Shadow(RECT{0, 0, 0, 0});
    auto* pImpl = static_cast<CLxShadowBlurImageStatic*>(p);
    p->SetFlag(c.bAtElementSize);
    p->SetSource(Path(path));
    Settle();
    ASSERT_TRUE(pImpl->GetDecoder());
    EXPECT_EQ(c.bResult, pImpl->GetDecoder()->TryGetResult() != nullptr);
    // The element gets its size after the decode has finished, so the failing case is due to the
    // empty picture and not to an element without room.
    Place(p, RECT{0, 0, 100, 60});
    EXPECT_EQ(c.expected, pImpl->OnPaint(nullptr));
  }
}

// The frame's picture is the inner element's: none of the three takes it as
// its image path.
TEST_F(LxBlurStaticsTest, FramePictureOfEachElement) {
  struct Case {
    const char* name;
    IPwElement* pElement;
    std::function<bool()> decoding;
    std::function<HRESULT(BSTR*)> getPath;
  };
  ILxBlurImageStatic* pBlur = Blur(RECT{0, 0, 100, 60});
  ILxShadowBlurImageStatic* pShadow = Shadow(RECT{0, 0, 100, 60});
  ILxEllipseImageStatic* pEllipse = Ellipse(RECT{0, 0, 40, 40});
  const Case cases[] = {
      {"blur", pBlur, [&] { return bool(static_cast<CLxBlurImageStatic*>(pBlur)->GetDecoder()); },
       [&](BSTR* p) { return pBlur->GetImagePath(p); }},
      {"shadow blur", pShadow, [&] { return bool(static_cast<CLxShadowBlurImageStatic*>(pShadow)->GetDecoder()); },
       [&](BSTR* p) { return pShadow->GetImagePath(p); }},
      {"ellipse", pEllipse, [&] { return bool(static_cast<CLxEllipseImageStatic*>(pEllipse)->GetDecoder()); },
       [&](BSTR* p) { return pEllipse->GetImagePath(p); }},
  };
  const std::string path = imgtest::SolidPicture("frame-picture.png", 64, 64, 0xFF00FF00);
  const CComBSTR bstrPath = Path(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComQIPtr<IPwFrame> spFrame(c.pElement);
    ASSERT_TRUE(spFrame);
    EXPECT_EQ(S_OK, spFrame->SetImage(bstrPath));
    EXPECT_FALSE(c.decoding());
    CComBSTR bstrOwn;
    EXPECT_EQ(S_OK, c.getPath(&bstrOwn));
    // Holds for a null string as well as for a different path; what matters is that the frame's
    // picture has not become the element's own.
    EXPECT_FALSE(bstrOwn.m_str && bstrOwn == bstrPath) << "the element's own path";
    CComBSTR bstrFrame;
    EXPECT_EQ(S_OK, spFrame->GetImage(&bstrFrame));
    EXPECT_TRUE(bstrFrame == bstrPath) << "the frame answers the picture it was given";
    Settle();
  }
}

// A finished decode, and a new path of the shadow blur, repaint the element
// and never make the framework measure it again: the round and shadowed
// pictures fill a place their parent gives them.
TEST_F(LxBlurStaticsTest, NewPicturesRepaintWithoutMeasuringAgain) {
  struct Case {
    const char* name;
    std::function<IPwElement*()> make;
    std::function<void(IPwElement*, BSTR)> setPath;
  };
  // Placed straight in the window, which gives them its height.
  auto inWindow = [&](IPwElement* p) {
    // The reference is stored before the creating lambda's smart pointer ends, which keeps the
    // returned pointer valid.
    m_elements.push_back(CComPtr<IPwElement>(p));
    p->Create(m_spWindow, nullptr);
    p->SetPos(0, 0);
    // A height of 0 leaves the height to the window, so the element depends on layout and a
    // needless measure would be noticed.
    p->SetSize(320, 0);
    return p;
  };
  const Case cases[] = {
      {"ellipse",
       [&]() -> IPwElement* {
         CComPtr<ILxEllipseImageStatic> sp;
         CreateLxEllipseImageStatic(&sp);
         sp->SetEllipseSize(40, 40);
         return inWindow(sp);
       },
       [](IPwElement* p, BSTR bstr) { static_cast<CLxEllipseImageStatic*>(p)->SetSource(bstr); }},
      {"shadow blur",
       [&]() -> IPwElement* {
         CComPtr<ILxShadowBlurImageStatic> sp;
         CreateLxShadowBlurImageStatic(&sp);
         return inWindow(sp);
       },
       [](IPwElement* p, BSTR bstr) { static_cast<CLxShadowBlurImageStatic*>(p)->SetSource(bstr); }},
  };
  const std::string path = imgtest::SolidPicture("repaint-only.png", 60, 60, 0xFF00FF00);
  // The host covers the same 320 x 200 area; hidden, it takes no part in the pixels read below.
  m_spHost->SetHidden(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IPwElement* p = c.make();
    p->SetName(L"picture");
    lx::plat::PwPaintPending();
    SIZE size{};
    p->GetSize(&size);
    ASSERT_EQ((SIZE{320, 200}), size) << "the window gives the element its height";
    const int nRepaints = lx::plat::PwLastPaint(m_spWindow).nRepaints;
    // Created after the first paint and the size check, so the layout work of placing the element
    // is not counted, just what the new path and its decode cause.
    lx::testing::LayoutWorkCounter counter;
    c.setPath(p, Path(path));
    lx::plat::WaitAllIdle();
    lx::plat::PwPaintPending();
    EXPECT_EQ(0, counter.Measures());
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    EXPECT_GT(report.nRepaints, nRepaints);
    // A risen repaint count could come from something else in the window, so the element's name is
    // looked for among what was painted.
    EXPECT_NE(std::find(report.painted.begin(), report.painted.end(), L"picture"), report.painted.end());
    // Inside both pictures: it is the centre of the 40 x 40 circle at its default offset and lies
    // well within the shadow blur element.
    EXPECT_GE(int((At(19, 19) >> 8) & 0xFF), 250) << "the new picture is shown";
    // Takes the element out before the next case puts its own at the same place.
    p->Destroy();
  }
}

// The three elements side by side over one picture.
TEST_F(LxBlurStaticsTest, Golden) {
  // The fixture's 320 x 200 is too small for six elements side by side; the host has to grow along
  // with the window, as they are placed in it.
  m_spWindow->SetSize(640, 240);
  m_spHost->SetSize(640, 240);
  const std::string picture = imgtest::WritePicture("blur-golden.png", 240, 135, [](int x, int y) -> std::uint32_t {
    // A board of 24 x 27 cells, ten across and five down, where the red ramp runs forwards in one
    // kind of cell and backwards in the other. The pixel at (0, 0) has red 255 - 0 and becomes
    // 0xFFFF5000; at (24, 0) red is 24 * 255 / 239 = 25, which gives 0xFF195000. The hard cell
    // edges make the strength of a blur visible.
    const bool bStripe = (x / 24 + y / 27) % 2;
    const std::uint32_t r = std::uint32_t(x * 255 / 239), b = std::uint32_t(y * 255 / 134);
    return 0xFF000000 | (bStripe ? r : 255 - r) << 16 | 0x5000 | b;
  });
  ILxBlurImageStatic* pBlur = Blur(RECT{10, 10, 410, 110});
  pBlur->SetSource(Path(picture));
  ILxBlurImageStatic* pSoft = Blur(RECT{10, 120, 210, 230});
  // Sigma, sizes, offsets and the flag are set ahead of the path throughout this test, because
  // SetSource queues the decode at once.
  pSoft->SetBlurSigma(4, 4);
  pSoft->SetPictureSize(200, 110);
  pSoft->SetSource(Path(picture));
  ILxEllipseImageStatic* pRound = Ellipse(RECT{420, 10, 520, 110});
  pRound->SetEllipseSize(100, 100);
  pRound->SetEllipseOffset(0, 0);
  pRound->SetSource(Path(picture));
  ILxEllipseImageStatic* pOval = Ellipse(RECT{530, 30, 630, 90});
  pOval->SetEllipseSize(100, 60);
  pOval->SetEllipseOffset(0, 0);
  pOval->SetSource(Path(picture));
  ILxShadowBlurImageStatic* pShadow = Shadow(RECT{220, 120, 420, 230});
  pShadow->SetSource(Path(picture));
  ILxShadowBlurImageStatic* pShadowAtSize = Shadow(RECT{430, 120, 630, 230});
  pShadowAtSize->SetFlag(TRUE);
  pShadowAtSize->SetSource(Path(picture));
  // One wait serves the six requests; without it the comparison could catch elements that are
  // still blank.
  Settle();
  EXPECT_TRUE(Golden(m_spWindow, "blur_ellipse_shadow_statics"));
}

}  // namespace
