// The image static decoding and painting in a shown window: when it
// decodes, what its listeners hear, what it measures, where and how the
// picture lands, and what the caches keep.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "CustomControls/LxImageCommonManager.h"
#include "CustomControls/LxImageStatic.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ImageTestSupport.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "com/Text.h"
#include "dromel/DrawingCaches.h"
#include "glint32/Glint32.h"
#include "vantor/ObserverService.h"

namespace {

using imgtest::PixelOf;

// Adds nothing to its base. AddDecodeFinishedListener takes an object of this type along with the
// callback, and the lambda passed in Listen does the recording.
class CDecodeListener : public IUnknownEventImpl<ILxImageStaticEventListener> {};

// Owns the elements a test makes. Make hands out a raw pointer while m_images holds the reference
// that keeps it valid, so the pointer is good until the entry is removed or TearDown runs.
class LxImageStaticPaintTest : public imgtest::PaintFixture {
 protected:
  // Elements go before the base fixture's own teardown, because they are children of the host
  // frame it provides. Several tests destroy their element and leave it in m_images, so Destroy is
  // called a second time here and has to accept that.
  void TearDown() override {
    for (auto& sp : m_images) {
      sp->Destroy();
      sp.Release();
    }
    m_images.clear();
    PaintFixture::TearDown();
  }
  // An image static of rc under parent (the host frame by default).
  ILxImageStatic* Make(RECT rc, IPwElement* pParent = nullptr) {
    // The returned pointer is borrowed, and callers do not release it. The entry is appended last,
    // which is why tests that make one element per case can drop it with pop_back.
    CComPtr<ILxImageStatic> sp;
    EXPECT_TRUE(CreateLxImageStatic(&sp.p));
    sp->Create(pParent ? pParent : m_spHost.p, nullptr);
    sp->SetName(L"img");
    Place(sp, rc);
    m_images.push_back(sp);
    return sp;
  }
  static void SetSource(ILxImageStatic* p, const std::string& path) {
    p->SetSource(CComBSTR(lx::Utf8ToWide(path).c_str()));
  }
  // An unchecked downcast that gives the tests the decoder and the device-lost call, which they
  // reach through the implementation class and not through the interface. Use it on elements that
  // came from Make.
  static CLxImageStatic* Impl(ILxImageStatic* p) { return static_cast<CLxImageStatic*>(p); }
  // Hears every decode-finished of p.
  void Listen(ILxImageStatic* p) {
    // The callback captures the fixture and appends to the one m_heard, so results of several
    // listened elements would mix in a single list. A null argument object is recorded as false,
    // the same as a failed decode.
    p->AddDecodeFinishedListener(&m_listener, [this](IEventSender*, LxImageStaticDecodeFinishedEventArgs* pArgs) {
      m_heard.push_back(pArgs && pArgs->IsDecoded());
    });
  }

  std::vector<CComPtr<ILxImageStatic>> m_images;
  CDecodeListener m_listener;
  // One entry per decode-finished event in arrival order, true when the picture was decoded. Two
  // successful decodes read {true, true}; an empty list means no event came at all.
  std::vector<bool> m_heard;
};

TEST_F(LxImageStaticPaintTest, DecodesWhenFirstPaintedAndDrawsWhenDone) {
  const std::string path = imgtest::QuartersPicture("static-quarters.png", 200, 100);
  ILxImageStatic* p = Make(RECT{10, 10, 110, 60});
  Listen(p);
  SetSource(p, path);
  // Starts as TRUE so that the check below also fails if IsDecoded leaves its output untouched.
  // The size further down starts at {1, 1} for the same reason: a failing GetImageSize has to
  // write {0, 0}.
  BOOL bDecoded = TRUE;
  p->IsDecoded(&bDecoded);
  EXPECT_FALSE(bDecoded) << "a fixed-size element waits for its first paint";
  EXPECT_FALSE(Impl(p)->GetDecoder());
  SIZE size{1, 1};
  EXPECT_EQ(E_FAIL, p->GetImageSize(&size));
  EXPECT_EQ((SIZE{0, 0}), size);
  // The order of the next steps matters. This paint starts the decode but has no pixels to draw
  // yet, WaitAllIdle lets the decode end and its event arrive, and the second paint puts the
  // picture on screen.
  lx::plat::PwPaintPending();
  ASSERT_TRUE(Impl(p)->GetDecoder()) << "the first paint starts the decode";
  EXPECT_EQ(0xFFFFFFFFu, At(20, 20)) << "nothing drawn before the decode finished";
  lx::plat::WaitAllIdle();
  EXPECT_EQ((std::vector<bool>{true}), m_heard) << "heard once";
  lx::plat::PwPaintPending();
  // Decoded at the element's size, 100 x 50: the picture's own shape.
  EXPECT_EQ(S_OK, p->GetImageSize(&size));
  // GetImageSize reports the source picture, GetBitmapSize the decoded pixels. Here a 200 x 100
  // source is decoded to 100 x 50 to match the element.
  EXPECT_EQ((SIZE{200, 100}), size);
  EXPECT_EQ(S_OK, p->GetBitmapSize(&size));
  EXPECT_EQ((SIZE{100, 50}), size);
  // At takes window coordinates and the element starts at (10, 10), so (20, 20) is element pixel
  // (10, 10) in the first quarter, and (100, 20) is element pixel (90, 10) in the quarter to its
  // right.
  EXPECT_EQ(0xFFFF0000u, At(20, 20));
  EXPECT_EQ(0xFF00FF00u, At(100, 20));
  EXPECT_EQ(0xFF0000FFu, At(20, 55));
  EXPECT_EQ(0xFFFFFFFFu, At(105, 55));
  EXPECT_EQ(0xFFFFFFFFu, At(5, 5)) << "outside the element";
  // Later paints draw again without decoding again.
  p->SetAlpha(1.0f);
  lx::plat::PwPaintPending();
  lx::plat::WaitAllIdle();
  EXPECT_EQ((std::vector<bool>{true}), m_heard) << "one decode-finished per decode";
  EXPECT_EQ(0xFFFF0000u, At(20, 20));
}

TEST_F(LxImageStaticPaintTest, StartDecodeMakesOneDecoderAndNoneWithoutASource) {
  ILxImageStatic* p = Make(RECT{0, 0, 50, 50});
  // Starting without a source is not an error: the call succeeds and simply creates nothing, so
  // callers cannot tell from the result whether a decode began.
  EXPECT_EQ(S_OK, p->StartDecode());
  EXPECT_FALSE(Impl(p)->GetDecoder()) << "no source: no decoder";
  SetSource(p, imgtest::SolidPicture("static-once.png", 20, 20, 0xFF123456));
  p->StartDecode();
  // Holding the shared pointer keeps the first decoder alive. A replacement could therefore not be
  // allocated at the same address and pass the comparisons below by accident.
  std::shared_ptr<CLxImageDecoder> spFirst = Impl(p)->GetDecoder();
  p->StartDecode();
  EXPECT_EQ(spFirst, Impl(p)->GetDecoder());
  // The same source again changes nothing: no new decoder, no invalidation.
  SetSource(p, imgtest::SolidPicture("static-once.png", 20, 20, 0xFF123456));
  EXPECT_EQ(spFirst, Impl(p)->GetDecoder());
}

// The gate holds the workers back, so the source changes while the first decode is still pending.
// The outcome then does not depend on how fast a small picture decodes.
TEST_F(LxImageStaticPaintTest, TwoSourcesQuicklyOnlyTheSecondArrives) {
  const std::string first = imgtest::SolidPicture("static-first.png", 80, 40, 0xFFFF0000);
  const std::string second = imgtest::SolidPicture("static-second.png", 60, 60, 0xFF0000FF);
  ILxImageStatic* p = Make(RECT{0, 0, 60, 60});
  Listen(p);
  {
    imgtest::WorkerGate gate;
    SetSource(p, first);
    lx::plat::PwPaintPending();  // the first decode is posted and waits
    ASSERT_TRUE(Impl(p)->GetDecoder());
    SetSource(p, second);
    lx::plat::PwPaintPending();
    // Has to come before WaitAllIdle, as the posted decodes cannot finish while the gate holds
    // them.
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  // A single entry shows that the replaced decode raised no event. The sizes differ on purpose of
  // the check: 60 x 60 can only have come from the second picture, since the first is 80 x 40.
  EXPECT_EQ((std::vector<bool>{true}), m_heard);
  SIZE size{};
  p->GetImageSize(&size);
  EXPECT_EQ((SIZE{60, 60}), size);
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFF0000FFu, At(30, 30));
}

TEST_F(LxImageStaticPaintTest, DestroyedWhileDecodingHearsNothing) {
  ILxImageStatic* p = Make(RECT{0, 0, 60, 60});
  Listen(p);
  std::shared_ptr<CLxImageDecoder> spDecoder;
  {
    imgtest::WorkerGate gate;
    SetSource(p, imgtest::SolidPicture("static-destroyed.png", 60, 60, 0xFF00FF00));
    lx::plat::PwPaintPending();
    // Taken before Destroy, so the decoder outlives the element and its result can still be read
    // at the end of the test.
    spDecoder = Impl(p)->GetDecoder();
    ASSERT_TRUE(spDecoder);
    // Destroyed with the decode still behind the gate. The worker therefore finishes for an
    // element that is already gone, which is the case where a late callback would do harm.
    p->Destroy();
    gate.Release();
    lx::plat::WaitAllIdle();
  }
  EXPECT_TRUE(m_heard.empty()) << "no callback, no event";
  EXPECT_TRUE(spDecoder->TryGetResult().bDecoded) << "the decode itself finished";
}

TEST_F(LxImageStaticPaintTest, APaintWhileTheResultIsBusyDrawsNothingAndDoesNotWait) {
  ILxImageStatic* p = Make(RECT{0, 0, 60, 60});
  SetSource(p, imgtest::SolidPicture("static-busy.png", 60, 60, 0xFF00FF00));
  lx::plat::PwPaintPending();
  lx::plat::WaitAllIdle();
  std::shared_ptr<CLxImageDecoder> spDecoder = Impl(p)->GetDecoder();
  ASSERT_TRUE(spDecoder);
  // Keeps the decoder's result mutex held from elsewhere while the element is painted and queried.
  // Code that locked it outright would hang here, so paint and getters must try the lock and treat
  // failure as nothing decoded.
  imgtest::HeldElsewhere busy(spDecoder->ResultMutex());
  p->Redraw();
  lx::plat::PwPaintPending();  // returns: the paint never waits
  EXPECT_EQ(0xFFFFFFFFu, At(30, 30));
  BOOL bDecoded = TRUE;
  p->IsDecoded(&bDecoded);
  EXPECT_FALSE(bDecoded) << "a busy decoder reads as nothing decoded";
  SIZE size{-1, -1};
  EXPECT_EQ(E_FAIL, p->GetBitmapSize(&size));
  // With no readable result, Measure succeeds and returns the constraints it was given, here (-1,
  // -1). The failed-load test shows the same with (30, 20).
  EXPECT_EQ(S_OK, p->Measure(-1, -1, &size));
  EXPECT_EQ((SIZE{-1, -1}), size);
  busy.Release();
  lx::plat::WaitAllIdle();
  // The paint that found the mutex taken drew nothing, so another one is requested once the mutex
  // is free; the picture then appears without a new source being set.
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFF00FF00u, At(30, 30));
}

TEST_F(LxImageStaticPaintTest, AFailedLoadRaisesTheEventWithFalse) {
  ILxImageStatic* p = Make(RECT{0, 0, 60, 60});
  Listen(p);
  p->SetSource(CComBSTR(L"/no/such/picture.png"));
  // The load is not tried inside SetSource. Settle has to paint as well as wait, because a
  // fixed-size element starts its decode at the first paint and the failure is reported after
  // that.
  Settle();
  EXPECT_EQ((std::vector<bool>{false}), m_heard);
  SIZE size{};
  EXPECT_EQ(S_OK, p->Measure(30, 20, &size));
  EXPECT_EQ((SIZE{30, 20}), size) << "measures as if nothing were decoded";
  EXPECT_EQ(0xFFFFFFFFu, At(30, 30)) << "and paints nothing";
}

TEST_F(LxImageStaticPaintTest, MeasureAnswersThePictureScaledByTheImageScale) {
  struct Case {
    double dScale;
    SIZE expected;
  };
  // A scale below 1 would divide by zero: it counts as 1.
  const Case cases[] = {{2.0, {150, 100}}, {4.0, {75, 50}}, {1.5, {300, 200}}, {3.0, {100, 66}}, {0.5, {300, 200}},
                        {0.0, {300, 200}}, {-2.0, {300, 200}}};
  const std::string path = imgtest::SolidPicture("static-measure.png", 300, 200, 0xFF808080);
  ILxImageStatic* p = Make(RECT{0, 0, 10, 10});
  // Without stretch the decode keeps the picture's full 300 x 200 although the element is just 10
  // x 10. With it the bitmap would be made for the element, and the sizes expected below would not
  // hold.
  p->SetStretch(FALSE);
  SetSource(p, path);
  p->StartDecode();
  lx::plat::WaitAllIdle();
  SIZE size{};
  ASSERT_EQ(S_OK, p->Measure(-1, -1, &size));
  EXPECT_EQ((SIZE{300, 200}), size) << "unscaled: the picture as drawn";
  // The scale takes effect through this flag; the measurement above, made without it, gives the
  // plain picture size.
  p->SetUseOriginalScale(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dScale);
    // The whole part of the scale divides, and results are cut to integers. 3.0 gives 300 / 3 =
    // 100 and 200 / 3 = 66, while 1.5 counts as 1 and leaves 300 x 200. 0.5 would become 0, hence
    // the lower limit of 1.
    p->SetOriginalScale(c.dScale);
    EXPECT_EQ(S_OK, p->Measure(-1, -1, &size));
    EXPECT_EQ(c.expected, size);
  }
  EXPECT_EQ(E_INVALIDARG, p->Measure(-1, -1, nullptr));
  // The size query reaches the same measuring.
  CComQIPtr<IPwCalcSizeSupporter> spCalc(p);
  ASSERT_TRUE(spCalc);
  // The last loop case left 300 x 200 in size, so going back to 2.0 makes sure that the 150 x 100
  // below was written by CalcSize.
  p->SetOriginalScale(2.0);
  spCalc->CalcSize(-1, -1, &size);
  EXPECT_EQ((SIZE{150, 100}), size);
}

TEST_F(LxImageStaticPaintTest, CropAspectIsWhatTheElementMeasures) {
  ILxImageStatic* p = Make(RECT{0, 0, 10, 10});
  p->SetStretch(FALSE);
  // An aspect of 1.0 on a 200 x 100 picture keeps the height and narrows the measured width to 100
  // * 1.0 = 100. The crop affects the measured size alone; the decoded bitmap stays 200 x 100.
  p->SetCropAspect(1.0);
  SetSource(p, imgtest::SolidPicture("static-aspect.png", 200, 100, 0xFF808080));
  p->StartDecode();
  lx::plat::WaitAllIdle();
  SIZE size{};
  p->Measure(-1, -1, &size);
  EXPECT_EQ((SIZE{100, 100}), size);
  p->GetBitmapSize(&size);
  EXPECT_EQ((SIZE{200, 100}), size) << "drawn into the picture's own size";
}

TEST(LxImageStaticSampledColorTest, NinePixelsNearTheMiddle) {
  // 4 x 4: only the indices 0, 2 and 6 lie inside; each channel their mean.
  std::vector<std::uint32_t> pixels(16, 0xFF000000);
  // Both cases fit a centre index of half the pixel count minus 10. For 16 pixels that is 8 - 10 =
  // -2, and of its neighbours one and two columns or rows away just -2 + 2 = 0, -2 + 4 = 2 and -2
  // + 8 = 6 fall inside the buffer. Red is then (3 + 6 + 9) / 3 = 6.
  pixels[0] = 0xFF030609;
  pixels[2] = 0xFF06090C;
  pixels[6] = 0xFF090C0F;
  pixels[1] = pixels[3] = pixels[5] = 0xFFFFFFFF;  // never sampled
  EXPECT_EQ(0xFF06090Cu, LxDetail::SampledColor(pixels.data(), 4, 4));
  // 100 x 100: the cross of nine centred on column 90 of row 49, with the
  // two highest and two lowest of each channel left out.
  std::vector<std::uint32_t> big(100 * 100, 0xFF000000);
  // Flat indices in a picture 100 wide: 4990 is row 49, column 90. Steps of 1 and 2 move along the
  // row, steps of 100 and 200 move between rows.
  const int cross[] = {4992, 4991, 4989, 4988, 4990, 4890, 4790, 5090, 5190};
  const std::uint32_t reds[] = {10, 20, 30, 40, 50, 60, 70, 80, 250};
  for (int i = 0; i < 9; ++i) big[cross[i]] = 0xFF000000 | reds[i] << 16;
  EXPECT_EQ(0xFF320000u, LxDetail::SampledColor(big.data(), 100, 100)) << "(30+40+50+60+70)/5 = 50";
  // A null buffer of size 0 x 0 yields opaque black, so there is a defined colour even when there
  // is nothing to sample.
  EXPECT_EQ(0xFF000000u, LxDetail::SampledColor(nullptr, 0, 0));
}

TEST_F(LxImageStaticPaintTest, SampledColorOfAUniformPicture) {
  ILxImageStatic* p = Make(RECT{0, 0, 40, 40});
  DWORD colour = 0;
  EXPECT_EQ(E_FAIL, p->GetSampledColor(&colour)) << "no decoder";
  SetSource(p, imgtest::SolidPicture("static-uniform.png", 64, 48, 0xFF2A6BC4));
  Settle();
  EXPECT_EQ(S_OK, p->GetSampledColor(&colour));
  EXPECT_EQ(0xFF2A6BC4u, colour);
  // A null output pointer is accepted here once a picture is decoded, unlike in Measure, which
  // answers E_INVALIDARG.
  EXPECT_EQ(S_OK, p->GetSampledColor(nullptr));
}

// One row of the placement tables. src is in bitmap pixels and may reach outside the bitmap; dst
// is in element pixels, with the element at the origin.
struct PlacementCase {
  const char* name;
  int nMode;
  SIZE element, bitmap;
  // The vertical scale comes first, matching the order in which PlacementScale returns the pair.
  // Swapping the two goes unnoticed in the rows where both are equal; the stretch rows tell them
  // apart.
  float sy, sx;
  RECT src, dst;
};

void ExpectPlacements(std::span<const PlacementCase> cases) {
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // PlacementScale returns (sy, sx), but the two rectangle functions below take sx before sy.
    // All are plain floats, so the compiler will not catch a mix-up.
    const auto [sy, sx] = LxDetail::PlacementScale(c.nMode, c.element, c.bitmap);
    // This comparison also accepts two infinities of the same sign as equal, which the
    // empty-bitmap row of the zero-size table relies on.
    EXPECT_FLOAT_EQ(c.sy, sy);
    EXPECT_FLOAT_EQ(c.sx, sx);
    EXPECT_EQ(c.src, LxDetail::PlacementSourceRect(c.nMode, c.element, c.bitmap, sx, sy));
    EXPECT_EQ(c.dst, LxDetail::PlacementDestRect(c.nMode, RECT{0, 0, c.element.cx, c.element.cy}, c.bitmap, sx, sy));
  }
}

TEST(LxImageStaticPlacementTest, ScalesSourcesAndDestinations) {
  // Cover takes the larger quotient, contain the smaller. For 400 x 100 in 200 x 100 they are 0.5
  // and 1: cover uses 1 and shows source columns 100 to 300, contain uses 0.5 and gives 200 x 50,
  // at y 50 for mode 3 or y 25 for mode 5. Mode 4 uses the height alone, so 300 / 0.5 = 600 source
  // columns around the middle 50 run from -250 to 350.
  const PlacementCase cases[] = {
      {"cover, centred", 1, {200, 100}, {400, 100}, 1.0f, 1.0f, {100, 0, 300, 100}, {0, 0, 200, 100}},
      {"cover at the corner shows the centre here too", 0, {200, 100}, {400, 100}, 1.0f, 1.0f, {100, 0, 300, 100},
       {0, 0, 200, 100}},
      {"mode 7 is mode 0", 7, {200, 100}, {400, 100}, 1.0f, 1.0f, {100, 0, 300, 100}, {0, 0, 200, 100}},
      {"stretch", 2, {200, 100}, {400, 100}, 1.0f, 0.5f, {0, 0, 400, 100}, {0, 0, 200, 100}},
      {"contain at the bottom-left", 3, {200, 100}, {100, 100}, 1.0f, 1.0f, {0, 0, 100, 100}, {0, 0, 100, 100}},
      {"contain at the bottom-left, wide", 3, {200, 100}, {400, 100}, 0.5f, 0.5f, {0, 0, 400, 100}, {0, 50, 200, 100}},
      {"fit the height", 4, {300, 100}, {100, 200}, 0.5f, 0.5f, {-250, 0, 350, 200}, {0, 0, 300, 100}},
      {"contain, centred", 5, {200, 100}, {400, 100}, 0.5f, 0.5f, {0, 0, 400, 100}, {0, 25, 200, 75}},
      {"contain, centred, tall", 5, {200, 100}, {100, 200}, 0.5f, 0.5f, {0, 0, 100, 200}, {75, 0, 125, 100}},
      {"cover of a tall picture", 1, {200, 100}, {100, 200}, 2.0f, 2.0f, {0, 75, 100, 125}, {0, 0, 200, 100}},
  };
  ExpectPlacements(cases);
}

// Zero sizes follow the same formulas: the scales are the float quotients,
// and rectangles whose coordinates would be infinite or undefined get 0 there.
TEST(LxImageStaticPlacementTest, ZeroSizesKeepTheTablesScales) {
  // Expected for the bitmap of height 0, where 100 / 0 as a float quotient is infinite. The
  // visible source width is then 100 / inf = 0, so the source collapses to x 50, the bitmap's
  // middle, while the destination stays the full element.
  const float inf = std::numeric_limits<float>::infinity();
  // A zero scale is harmless for contain, which uses the whole bitmap and a destination of no
  // extent. For cover with no size at all the source would be 0 / 0, and those coordinates become
  // 0.
  const PlacementCase cases[] = {
      {"fit the height, no width", 4, {0, 100}, {100, 200}, 0.5f, 0.5f, {50, 0, 50, 200}, {0, 0, 0, 100}},
      {"stretch, no width", 2, {0, 100}, {100, 200}, 0.5f, 0.0f, {0, 0, 100, 200}, {0, 0, 0, 100}},
      {"stretch, no height", 2, {100, 0}, {100, 200}, 0.0f, 1.0f, {0, 0, 100, 200}, {0, 0, 100, 0}},
      {"cover, no height: the width decides", 1, {100, 0}, {50, 100}, 2.0f, 2.0f, {0, 50, 50, 50}, {0, 0, 100, 0}},
      {"cover, no width: the height decides", 0, {0, 100}, {50, 100}, 1.0f, 1.0f, {25, 0, 25, 100}, {0, 0, 0, 100}},
      {"cover, no size at all", 1, {0, 0}, {50, 100}, 0.0f, 0.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"contain at the bottom-left, no width", 3, {0, 100}, {50, 100}, 0.0f, 0.0f, {0, 0, 50, 100}, {0, 100, 0, 100}},
      {"contain, centred, no height", 5, {100, 0}, {50, 100}, 0.0f, 0.0f, {0, 0, 50, 100}, {50, 0, 50, 0}},
      {"fit the height of an empty bitmap", 4, {100, 100}, {100, 0}, inf, inf, {50, 0, 50, 0}, {0, 0, 100, 100}},
  };
  ExpectPlacements(cases);
}

TEST(LxImageStaticPlacementTest, ClipShapes) {
  struct Case {
    const char* name;
    LxDetail::PlacedShape shape;
    std::string expected;
  };
  LxDetail::PlacedShape plain;
  plain.rcPlaced = RECT{0, 25, 200, 75};
  LxDetail::PlacedShape round = plain;
  round.rcPlaced = RECT{0, 0, 200, 100};
  // One radius side above 0 is enough for the rounded form. The corner cut at the end of this test
  // differs: it needs both sides above 0.
  round.szRadius = SIZE{10, 0};
  LxDetail::PlacedShape radii;
  radii.rcPlaced = RECT{0, 0, 100, 60};
  radii.bCornerRadii = true;
  radii.szRadius = SIZE{10, 10};  // not used with the four radii
  // The expected text shows the order of the four radii: top-left, top-right, bottom-right,
  // bottom-left.
  radii.szRadii[0] = SIZE{80, 80};  // beyond half: (50, 30)
  radii.szRadii[1] = SIZE{10, 5};
  radii.szRadii[2] = SIZE{0, 0};
  radii.szRadii[3] = SIZE{-4, 20};  // below 0: 0
  // An arc's box is twice its radius: (10, 5) at the top-right becomes 20 x 10 at x 100 - 20 = 80.
  // The polygon then joins the arc ends clockwise, starting at (0, 30) and (50, 0) for the clamped
  // first corner. A radius of 0 still adds its arc and a repeated point, so the path has the same
  // structure for any radii.
  const Case cases[] = {
      {"plain rectangle", plain, "rect 0,25 200x50\n"},
      {"radius (10, 0) is a rounded rectangle", round, "round 0,0 200x100 r10,0\n"},
      {"per-corner radii clamped to the half size", radii,
       "arc 0,0 100x60 from -180 sweep 90\n"
       "arc 80,0 20x10 from -90 sweep 90\n"
       "arc 100,60 0x0 from 0 sweep 90\n"
       "arc 0,20 0x40 from 90 sweep 90\n"
       "polygon 0,30 50,0 90,0 100,5 100,60 100,60 0,60 0,40\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, LxDetail::PlacedShapePath(c.shape).Describe());
  }
  EXPECT_TRUE(LxDetail::CornerCutPath(SIZE{20, 0}).Empty()) << "both sides must be above 0";
  // The cut is a closed triangle at the top-left corner: the width runs along the top edge, the
  // height down the left one.
  EXPECT_EQ("polygon 0,0 0,30 20,0 0,0\n", LxDetail::CornerCutPath(SIZE{20, 30}).Describe());
}

TEST(LxImageStaticPlacementTest, ClipsToTheShapeAndTakesOutTheCut) {
  struct Case {
    const char* name;
    RECT rcPlaced;
    SIZE szCut;
    std::vector<std::pair<POINT, bool>> filled;  // pixel, drawn
  };
  const Case cases[] = {
      {"shape only", RECT{10, 10, 30, 30}, SIZE{0, 0},
       {{{5, 5}, false}, {{12, 12}, true}, {{28, 28}, true}, {{35, 20}, false}}},
      {"cut corner taken out", RECT{0, 0, 40, 40}, SIZE{20, 20},
       {{{2, 2}, false}, {{25, 25}, true}, {{2, 30}, true}, {{30, 2}, true}}},
      {"a cut with a side of 0 is none", RECT{0, 0, 40, 40}, SIZE{20, 0}, {{{2, 2}, true}, {{35, 35}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkiaBitmap target(40, 40);
    SkiaPaint paint;
    {
      SkiaGraphics graphics(target);
      graphics.Save();
      LxDetail::PlacedShape shape;
      shape.rcPlaced = c.rcPlaced;
      LxDetail::ClipPlacedShape(graphics, paint, shape);
      EXPECT_TRUE(paint.bAntiAlias);
      // Reset by hand so that the next check proves ClipCornerCut turns antialiasing on itself,
      // and does so even when the cut is empty and nothing is clipped.
      paint.bAntiAlias = false;
      LxDetail::ClipCornerCut(graphics, paint, c.szCut);
      EXPECT_TRUE(paint.bAntiAlias) << "antialiased with or without a cut";
      graphics.FillRect(SkiaRect{0, 0, 40, 40}, 0xFF0000FF, 1);
      graphics.Restore();
    }
    const std::uint32_t* px = target.Pixels();
    // Rows are 40 pixels apart, the bitmap's width. Undrawn pixels are expected to be 0, and the
    // chosen points stay clear of the slanted edge, where antialiasing would give in-between
    // values.
    for (const auto& [pt, bDrawn] : c.filled)
      EXPECT_EQ(bDrawn ? 0xFF0000FFu : 0u, px[pt.y * 40 + pt.x]) << pt.x << "," << pt.y;
  }
}

TEST_F(LxImageStaticPaintTest, PlacementAndShapesInTheWindow) {
  const std::string wide = imgtest::SolidPicture("static-wide.png", 400, 100, 0xFF0000FF);
  // Points are relative to the 200 x 100 element. Mode 5 scales the 400 x 100 picture by 0.5 and
  // centres it at y 25 to 75, so y 10 and 90 are background; mode 3 puts the same 200 x 50 at y 50
  // to 100.
  struct Case {
    const char* name;
    std::function<void(ILxImageStatic*)> setup;
    std::vector<std::pair<POINT, std::uint32_t>> pixels;  // element pixels
  };
  const std::uint32_t blue = 0xFF0000FF, white = 0xFFFFFFFF;
  const Case cases[] = {
      {"contain, centred: bands above and below", [](ILxImageStatic* p) { p->SetAlignTopLeft(5); },
       {{{100, 10}, white}, {{100, 30}, blue}, {{100, 70}, blue}, {{100, 90}, white}}},
      {"contain at the bottom-left", [](ILxImageStatic* p) { p->SetAlignTopLeft(3); },
       {{{100, 40}, white}, {{100, 60}, blue}, {{5, 95}, blue}}},
      {"cut corner (20, 30)", [](ILxImageStatic* p) { p->SetShapeSize(SIZE{20, 30}); },
       {{{3, 3}, white}, {{15, 25}, blue}, {{100, 50}, blue}}},
      {"cut corner (20, 0) cuts nothing", [](ILxImageStatic* p) { p->SetShapeSize(SIZE{20, 0}); },
       {{{1, 1}, blue}}},
      {"rounded corners", [](ILxImageStatic* p) { p->SetCornerRadius(SIZE{30, 30}); },
       {{{2, 2}, white}, {{197, 97}, white}, {{30, 30}, blue}, {{100, 2}, blue}}},
      {"per-corner radii: only the bottom-right", [](ILxImageStatic* p) {
         p->SetCornerRadiiEnabled(TRUE);
         p->SetBottomRightRadius(SIZE{40, 40});
       },
       {{{1, 1}, blue}, {{198, 1}, blue}, {{197, 97}, white}}},
      {"transparent-gradient mode: the plain picture, no fades",
       [](ILxImageStatic* p) {
         p->SetGradientMode(1);
         // The pixels expected below are full blue, so this alpha has no visible effect in the
         // mode; blended over the white window they would be lighter.
         p->SetAlpha(0.5f);
       },
       {{{0, 50}, blue}, {{199, 50}, blue}, {{100, 0}, blue}, {{100, 99}, blue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ILxImageStatic* p = Make(RECT{20, 20, 220, 120});
    p->SetStretch(FALSE);  // the whole 400 x 100 picture is placed
    c.setup(p);
    SetSource(p, wide);
    Settle();
    for (const auto& [pt, argb] : c.pixels) {
      SCOPED_TRACE(testing::Message() << pt.x << "," << pt.y);
      EXPECT_EQ(argb, At(20 + pt.x, 20 + pt.y));
    }
    // Each case uses the same spot in the window. The element is destroyed, its reference dropped
    // and the window painted again before the next case, or a white pixel expected there could
    // show the previous picture.
    p->Destroy();
    m_images.pop_back();
    lx::plat::PwPaintPending();
  }
}

TEST_F(LxImageStaticPaintTest, TheTextureCacheKeepsThePictureUntilTheShapeChanges) {
  ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
  SetSource(p, imgtest::SolidPicture("static-cached.png", 100, 50, 0xFF00FF00));
  Settle();
  // The count is not tied to an element. It reads 1 because nothing else in the test has a texture
  // kept, so a second painted element would change these numbers.
  EXPECT_EQ(1u, lx::plat::TextureCacheEntryCount()) << "the rendered texture is kept";
  EXPECT_EQ(0xFF00FF00u, At(50, 25));
  // A corner radius makes the kept texture unfit: dropped, rendered anew.
  p->SetCornerRadius(SIZE{20, 20});
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFFFFFFu, At(1, 1));
  // Still one entry and not two: the texture for the new shape replaced the old one instead of
  // joining it.
  EXPECT_EQ(1u, lx::plat::TextureCacheEntryCount());
  // Releasing the paint resources empties the caches for the element.
  p->ReleasePaintResources();
  EXPECT_EQ(0u, lx::plat::TextureCacheEntryCount());
  // Without the paint cache nothing is kept.
  p->SetPaintCacheFlag(FALSE);
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0u, lx::plat::TextureCacheEntryCount());
  // The picture still appears with no texture kept, since SetCacheFlag was not turned on here and
  // the decoded pixels remain available to draw from.
  EXPECT_EQ(0xFF00FF00u, At(50, 25));
  p->Destroy();
  EXPECT_EQ(0u, lx::plat::TextureCacheEntryCount());
}

TEST_F(LxImageStaticPaintTest, TransparentGradientModeKeepsItsTextureLikeThePlainPicture) {
  ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
  p->SetGradientMode(1);
  // Lets the element free its decoded pixels once the texture is cached. After that the texture is
  // all it has to draw from, so the second paint below fails visibly if the cache missed.
  p->SetCacheFlag(TRUE);
  SetSource(p, imgtest::SolidPicture("static-gradient.png", 100, 50, 0xFF00FF00));
  Settle();
  EXPECT_EQ(1u, lx::plat::TextureCacheEntryCount()) << "the rendered texture is kept";
  EXPECT_EQ(0xFF00FF00u, At(1, 25));
  SIZE size{};
  EXPECT_EQ(E_FAIL, p->GetBitmapSize(&size)) << "the pixels went once the cache held the texture";
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFF00FF00u, At(1, 25)) << "drawn again from the kept texture";
}

// After a change and a repaint the element shows what a fresh element with
// the same settings shows, also where the texture it kept was drawn with the
// settings before.
TEST_F(LxImageStaticPaintTest, ARepaintDrawsWhatAFreshElementWithItsSettingsDraws) {
  // Columns of one pixel: the smooth and the nearest scaling differ everywhere.
  const std::string stripes = imgtest::WritePicture("static-stripes.png", 300, 160, [](int x, int) {
    return x % 2 ? 0xFFFF0000u : 0xFF0000FFu;
  });
  const std::string other = imgtest::SolidPicture("static-other.png", 300, 160, 0xFF00FF00);
  struct Case {
    const char* name;
    std::function<void(ILxImageStatic*)> change;
  };
  const Case cases[] = {
      {"nothing changed", [](ILxImageStatic*) {}},
      {"nearest scaling", [](ILxImageStatic* p) { p->SetScaleMode(kSkiaResizeNearest); }},
      {"rounded corners", [](ILxImageStatic* p) { p->SetCornerRadius(SIZE{20, 20}); }},
      {"cut corner", [](ILxImageStatic* p) { p->SetShapeSize(SIZE{20, 30}); }},
      {"another picture", [&](ILxImageStatic* p) { SetSource(p, other); }},
      {"half transparent", [](ILxImageStatic* p) { p->SetAlpha(0.5f); }},
  };
  // Two areas of equal size, 160 pixels apart. Equal sizes give both elements the same scaling, so
  // their pixels can be compared one to one at that offset.
  const RECT rcChanged{0, 0, 150, 80}, rcFresh{160, 0, 310, 80};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ILxImageStatic* changed = Make(rcChanged);
    changed->SetStretch(FALSE);  // the picture is scaled at each paint
    SetSource(changed, stripes);
    Settle();
    ASSERT_NE(0xFFFFFFFFu, At(75, 40)) << "the picture is shown";
    // The change comes after a paint that has already filled the element's cache. Running the same
    // setter on the fresh element before its first paint gives the reference picture without any
    // earlier texture.
    c.change(changed);
    changed->Redraw();
    ILxImageStatic* fresh = Make(rcFresh);
    fresh->SetStretch(FALSE);
    SetSource(fresh, stripes);
    c.change(fresh);
    Settle();
    // Once more: both draw from what they keep now.
    changed->Redraw();
    fresh->Redraw();
    Settle();
    // Differences are summed and checked once, so a failing case prints one number instead of up
    // to 150 * 80 = 12000 messages.
    int nDiffering = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 150; ++x) nDiffering += At(rcChanged.left + x, y) != At(rcFresh.left + x, y);
    EXPECT_EQ(0, nDiffering) << "pixels differ from the fresh element's";
    for (ILxImageStatic* p : {fresh, changed}) p->Destroy();
    m_images.clear();
    lx::plat::PwPaintPending();
  }
}

TEST_F(LxImageStaticPaintTest, PixelsFreedOnceCachedAndDecodedAgainInAnotherWindow) {
  ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
  Listen(p);
  p->SetCacheFlag(TRUE);
  SetSource(p, imgtest::SolidPicture("static-freed.png", 100, 50, 0xFFFF00FF));
  Settle();
  SIZE size{};
  EXPECT_EQ(E_FAIL, p->GetBitmapSize(&size)) << "the pixels went once the cache held the texture";
  BOOL bDecoded = FALSE;
  // Freeing the pixels does not undo the decoded state. IsDecoded stays TRUE while GetBitmapSize
  // fails, so code that needs pixels cannot go by IsDecoded alone.
  p->IsDecoded(&bDecoded);
  EXPECT_TRUE(bDecoded);
  p->Redraw();
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFF00FFu, At(50, 25)) << "drawn from the cache";
  // Moved to another window: the old window's texture is no use and the
  // pixels are gone, so the element decodes again.
  CComPtr<IPwWindow> spOther = MakeWindow(L"other", 200, 100);
  CComPtr<IPwElement> spParent;
  p->GetParent(&spParent);
  // The element is moved, not made anew: it keeps its source, its listener and its flags. The
  // reference in m_images keeps it alive between the two parents.
  spParent->RemoveChild(p);
  spOther->AddChild(p, -1);
  Place(p, RECT{0, 0, 100, 50});
  Settle();
  EXPECT_EQ((std::vector<bool>{true, true}), m_heard) << "decoded again";
  lx::plat::PwPaintPending();
  EXPECT_EQ(0xFFFF00FFu, PixelOf(lx::plat::PwWindowPicture(spOther), 50, 25));
  // The element is destroyed and its reference dropped before the window that now holds it goes
  // away; leaving that to TearDown would come after the window's end.
  p->Destroy();
  m_images.clear();
  spOther->Destroy();
}

// Pixels freed once cached, then the element gets another size or shape:
// the kept texture no longer fits and there is nothing left to draw from, so
// the element decodes again (at its new size) instead of staying empty.
TEST_F(LxImageStaticPaintTest, PixelsFreedThenAnotherSizeOrShapeDecodesAgain) {
  struct Case {
    const char* name;
    void (*change)(ILxImageStatic*);
    // The points tell old and new size apart. (80, 25) lay inside the former 100 x 50 and must
    // turn to background at 60 x 30, while (120, 60) is covered only once the element has grown to
    // 140 x 70.
    POINT inside, outside;  // a pixel of the picture, one of the background after the change
  };
  const Case cases[] = {
      {"smaller", [](ILxImageStatic* p) { Place(p, RECT{0, 0, 60, 30}); }, {50, 25}, {80, 25}},
      {"larger", [](ILxImageStatic* p) { Place(p, RECT{0, 0, 140, 70}); }, {120, 60}, {150, 25}},
      {"rounded", [](ILxImageStatic* p) { p->SetCornerRadius(SIZE{20, 20}); p->Redraw(); }, {50, 25}, {1, 1}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by the whole fixture, so without this the count expected for a case would
    // include the events of the cases before it.
    m_heard.clear();
    ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
    Listen(p);
    p->SetCacheFlag(TRUE);
    SetSource(p, imgtest::SolidPicture("static-refit" + std::to_string(++n) + ".png", 200, 100, 0xFF2060A0));
    Settle();
    SIZE size{};
    ASSERT_EQ(E_FAIL, p->GetBitmapSize(&size)) << "the pixels went once the cache held the texture";
    c.change(p);
    Settle();
    EXPECT_EQ((std::vector<bool>{true, true}), m_heard) << "decoded again";
    lx::plat::PwPaintPending();
    EXPECT_EQ(0xFF2060A0u, At(c.inside.x, c.inside.y)) << "drawn at the new size";
    EXPECT_EQ(0xFFFFFFFFu, At(c.outside.x, c.outside.y));
    // And the next paint at that size draws from the cache, without decoding.
    p->Redraw();
    Settle();
    // Still two events after a further paint, so the second decode refilled the cache at the new
    // size and the element does not decode over and over.
    EXPECT_EQ(2u, m_heard.size());
    EXPECT_EQ(0xFF2060A0u, At(c.inside.x, c.inside.y));
    p->Destroy();
    m_images.clear();
  }
}

// The corner cut is kept in device pixels even while scaling is ignored (the
// other sizes are then stored as given): at 150 % a cut of (20, 30) takes
// out the triangle up to (30, 0) and (0, 45) of the painted element.
TEST_F(LxImageStaticPaintTest, TheCornerCutIsScaledEvenWhileScalingIsIgnored) {
  // 144 is 150 % of 96, so the 100 x 50 element is painted as 150 x 75 pixels, the size of the
  // picture used below.
  lx::plat::PwSetDpi(144);
  for (const bool bIgnore : {false, true}) {
    SCOPED_TRACE(bIgnore ? "scaling ignored" : "scaled");
    ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
    if (bIgnore) {
      // The helper's scope covers nothing but the setter, so the element is placed and painted
      // with normal scaling in both cases.
      CDPIScaleIgnoreHelper ignore;
      p->SetShapeSize(SIZE{20, 30});
    } else {
      p->SetShapeSize(SIZE{20, 30});
    }
    SetSource(p, imgtest::SolidPicture("static-cut-dpi.png", 150, 75, 0xFF00A060));
    Settle();
    // This point is what tells a scaled cut from an unscaled one: 25 / 30 + 5 / 45 = 0.94 is below
    // 1 and so inside the triangle, whereas a cut of (20, 30) would end at x 20. For (28, 20) the
    // sum is 1.38, beyond the edge.
    EXPECT_EQ(0xFFFFFFFFu, At(25, 5)) << "inside the scaled triangle";
    EXPECT_EQ(0xFFFFFFFFu, At(5, 35));
    EXPECT_EQ(0xFF00A060u, At(28, 20)) << "beyond it";
    EXPECT_EQ(0xFF00A060u, At(140, 70));
    p->Destroy();
    m_images.clear();
  }
  // The DPI is set for the platform layer and not for this element, so it has to go back to 96
  // before other tests measure or paint.
  lx::plat::PwSetDpi(96);
}

TEST_F(LxImageStaticPaintTest, TheGPUCacheSwitchTurnsTheCacheSettingsOff) {
  lx_image::LxImageCommonManager* pManager = lx_image::LxImageCommonManager::GetInstance();
  ILxImageStatic* p = Make(RECT{0, 0, 10, 10});
  BOOL b = FALSE;
  p->GetPaintCacheEnabled(&b);
  EXPECT_TRUE(b);
  // While the switch is on, both setters may be called with TRUE but the getters go on reporting
  // FALSE. It also applies to elements created later.
  pManager->Observe(CComBSTR(L"OnSetDisblePaintGPUCache"), CComBSTR(L"1"), 0);
  p->SetPaintCacheFlag(TRUE);
  p->SetCacheFlag(TRUE);
  p->GetPaintCacheEnabled(&b);
  EXPECT_FALSE(b);
  p->GetFreePixelsWhenCached(&b);
  EXPECT_FALSE(b);
  ILxImageStatic* pNew = Make(RECT{0, 0, 10, 10});
  pNew->GetPaintCacheEnabled(&b);
  EXPECT_FALSE(b) << "made while the switch is on";
  // The manager is a single shared instance, so the switch has to be turned off here, or elements
  // in later tests would start without their paint cache.
  pManager->Observe(CComBSTR(L"OnSetDisblePaintGPUCache"), CComBSTR(L"0"), 0);
  p->SetPaintCacheFlag(TRUE);
  p->GetPaintCacheEnabled(&b);
  EXPECT_TRUE(b);
  // The two getters reject a null pointer with different codes, E_INVALIDARG here and E_POINTER on
  // the next line. Callers that compare codes depend on which one they use.
  EXPECT_EQ(E_INVALIDARG, p->GetPaintCacheEnabled(nullptr));
  EXPECT_EQ(E_POINTER, p->GetFreePixelsWhenCached(nullptr));
  // Losing the drawing device turns both off for the element.
  p->SetCacheFlag(TRUE);
  // Both flags are on at this point, the paint cache from the check above and the pixel freeing
  // from the line before, so the FALSE values that follow come from the device loss.
  Impl(p)->OnD2DDeviceLost();
  p->GetPaintCacheEnabled(&b);
  EXPECT_FALSE(b);
  p->GetFreePixelsWhenCached(&b);
  EXPECT_FALSE(b);
}

TEST_F(LxImageStaticPaintTest, GetCoverModeLetsTheCachesGo) {
  ILxImageStatic* p = Make(RECT{0, 0, 100, 50});
  SetSource(p, imgtest::SolidPicture("static-cover.png", 100, 50, 0xFF00FF00));
  Settle();
  ASSERT_EQ(1u, lx::plat::TextureCacheEntryCount());
  EXPECT_EQ(E_POINTER, p->GetCoverMode(nullptr));
  EXPECT_EQ(1u, lx::plat::TextureCacheEntryCount()) << "no release for a null pointer";
  BOOL b = FALSE;
  // A getter with a side effect: a successful call also releases the element's cached texture. The
  // pointer is checked first, so a failing call leaves the cache as it was.
  EXPECT_EQ(S_OK, p->GetCoverMode(&b));
  EXPECT_TRUE(b);
  EXPECT_EQ(0u, lx::plat::TextureCacheEntryCount());
}

TEST_F(LxImageStaticPaintTest, ReleaseDecoderIfIdleDropsOnlyAnUnpaintedHiddenDecoder) {
  ILxImageStatic* p = Make(RECT{0, 0, 40, 40});
  SetSource(p, imgtest::SolidPicture("static-idle.png", 40, 40, 0xFF00FF00));
  p->StartDecode();
  ASSERT_TRUE(Impl(p)->GetDecoder());
  // Dropping needs two conditions together: the element is hidden and the decoder has not been
  // painted yet. The steps below change one at a time, and the source is kept, so a dropped
  // decoder can be made again by a later paint.
  p->ReleaseDecoderIfIdle();
  EXPECT_TRUE(Impl(p)->GetDecoder()) << "visible: kept";
  p->SetHidden(TRUE);
  p->ReleaseDecoderIfIdle();
  EXPECT_FALSE(Impl(p)->GetDecoder()) << "hidden and never painted: dropped";
  // The dropped decoder's work may still be running, so it is left to finish before the element is
  // shown again and starts a new one.
  lx::plat::WaitAllIdle();
  p->SetHidden(FALSE);
  Settle();
  ASSERT_TRUE(Impl(p)->GetDecoder()) << "the next paint starts a new one";
  p->SetHidden(TRUE);
  p->ReleaseDecoderIfIdle();
  EXPECT_TRUE(Impl(p)->GetDecoder()) << "painted: kept";
}

// Every placement mode, the corner shapes and the transparent-gradient mode
// (drawn as the plain picture without Direct2D) in one window.
TEST_F(LxImageStaticPaintTest, GalleryGolden) {
  m_spWindow->SetSize(640, 410);
  m_spHost->SetSize(640, 410);
  const std::string picture = imgtest::WritePicture("gallery.png", 160, 90, [](int x, int y) -> std::uint32_t {
    // Red grows with x and green with y, reaching 255 in the last column and row, and blue
    // switches in blocks of 20 x 15. A shift, crop or wrong scale thus changes colours everywhere
    // in the golden picture.
    const std::uint32_t r = std::uint32_t(x * 255 / 159), g = std::uint32_t(y * 255 / 89);
    const std::uint32_t b = ((x / 20 + y / 15) % 2) ? 0xC0 : 0x30;
    return 0xFF000000 | r << 16 | g << 8 | b;
  });
  const std::string tall = imgtest::WritePicture("gallery-tall.png", 90, 160, [](int x, int y) -> std::uint32_t {
    const std::uint32_t r = std::uint32_t(y * 255 / 159), b = std::uint32_t(x * 255 / 89);
    return 0xFF000000 | r << 16 | 0x8000 | b;
  });
  struct Cell {
    std::function<void(ILxImageStatic*)> setup;
    bool bTall = false;
  };
  const Cell cells[] = {
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(0); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(1); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(2); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(3); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(4); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(5); }},
      {[](ILxImageStatic* p) { p->SetAlignTopLeft(7); }},
      {[](ILxImageStatic* p) { p->SetCornerRadius(SIZE{16, 16}); }},
      {[](ILxImageStatic* p) {
        p->SetCornerRadiiEnabled(TRUE);
        p->SetTopLeftRadius(SIZE{40, 40});
        // Far beyond half of the 95 x 120 cell, so this corner shows the clamping of per-corner
        // radii that the ClipShapes test checks in numbers.
        p->SetBottomRightRadius(SIZE{200, 200});
      }},
      {[](ILxImageStatic* p) { p->SetShapeSize(SIZE{30, 45}); }},
      {[](ILxImageStatic* p) { p->SetGradientMode(1); }, true},
      {[](ILxImageStatic* p) {
        p->SetAlignTopLeft(5);
        p->SetCornerRadius(SIZE{10, 10});
      }},
  };
  // The count must match the number of cells. Six columns 105 apart end at 10 + 525 + 95 = 630 and
  // two rows 135 apart at 10 + 135 + 120 = 265, which leaves room for the third row at 280 inside
  // the 640 x 410 window.
  for (int i = 0; i < 12; ++i) {
    const LONG x = 10 + (i % 6) * 105, y = 10 + (i / 6) * 135;
    // Tall cells show the cover and fit rules against a wide picture.
    ILxImageStatic* p = Make(RECT{x, y, x + 95, y + 120});
    p->SetStretch(FALSE);
    cells[i].setup(p);
    SetSource(p, cells[i].bTall ? tall : picture);
  }
  // A third row: a QR code, enlarged pixel by pixel, and a wide element in
  // transparent-gradient mode.
  ILxImageStatic* pQr = Make(RECT{10, 280, 130, 400});
  pQr->SetSource(CComBSTR(L"qrcode://?url=https%3A%2F%2Flumenfold.test%2Fgallery"));
  ILxImageStatic* pFade = Make(RECT{150, 280, 630, 400});
  pFade->SetStretch(FALSE);
  pFade->SetGradientMode(1);
  SetSource(pFade, picture);
  Settle();
  EXPECT_TRUE(Golden(m_spWindow, "image_static_gallery"));
}

}  // namespace

TEST_F(LxImageStaticPaintTest, CoverCropsShowThePictureMiddle) {
  // Red, green and blue bands along the axis that overflows. A centred crop
  // of the frames below shows only the green middle band, one anchored at
  // either end red or blue at that edge. Decoded at the element's size, a
  // picture taller than its frame keeps its top (red) instead.
  const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
  struct Case {
    const char* name;
    int picW, picH;
    RECT rc;
    int nPlacement;
    // Passed to SetStretch. It decides whether the decoder already fits the picture to the frame,
    // or the whole picture is kept and cropped when painted.
    BOOL bDecodeAtElementSize;
    bool bTopKept;
  };
  const Case cases[] = {
      {"landscape into portrait, mode 0, decoded at the element's size", 480, 270, RECT{10, 10, 190, 260}, 0, TRUE, false},
      {"landscape into portrait, mode 1, decoded at the element's size", 480, 270, RECT{10, 10, 190, 260}, 1, TRUE, false},
      {"landscape into portrait, mode 0, whole picture", 480, 270, RECT{10, 10, 190, 260}, 0, FALSE, false},
      {"landscape into portrait, mode 1, whole picture", 480, 270, RECT{10, 10, 190, 260}, 1, FALSE, false},
      {"landscape into a narrow portrait, mode 0", 480, 270, RECT{200, 10, 300, 190}, 0, TRUE, false},
      {"portrait into landscape, mode 0, decoded at the element's size", 270, 480, RECT{10, 10, 260, 150}, 0, TRUE, true},
      {"portrait into landscape, mode 0, whole picture", 270, 480, RECT{10, 10, 260, 150}, 0, FALSE, false},
      {"portrait into landscape, mode 1, whole picture", 270, 480, RECT{10, 10, 260, 150}, 1, FALSE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LONG cx = c.rc.right - c.rc.left, cy = c.rc.bottom - c.rc.top;
    // The picture's overflowing axis: the one it is wider (or taller) in than the frame.
    const bool bAcross = double(c.picW) / c.picH > double(cx) / cy;
    // The length the bands divide. For 480 x 270 in a 180 x 250 frame the picture is relatively
    // wider, so n = 480 and green spans 140 to 340. Covering scales by 250 / 270, which shows 180
    // * 270 / 250 = 194 columns, about 143 to 337: centred they just fit into green, and a small
    // shift shows red or blue.
    const int n = bAcross ? c.picW : c.picH;
    const std::string path =
        imgtest::WritePicture("static-bands.png", c.picW, c.picH, [=](int x, int y) {
          const int v = bAcross ? x : y;
          return v < n * 7 / 24 ? red : v < n * 17 / 24 ? green : blue;
        });
    ILxImageStatic* p = Make(c.rc);
    p->SetStretch(c.bDecodeAtElementSize);
    p->SetAlignTopLeft(c.nPlacement);
    SetSource(p, path);
    Settle();
    const POINT mid{c.rc.left + cx / 2, c.rc.top + cy / 2};
    // Sampled two pixels in from either edge, so blending at the frame's border does not decide
    // the colour; right and bottom are exclusive, hence the 3 on the far side.
    const POINT first = bAcross ? POINT{c.rc.left + 2, mid.y} : POINT{mid.x, c.rc.top + 2};
    const POINT last = bAcross ? POINT{c.rc.right - 3, mid.y} : POINT{mid.x, c.rc.bottom - 3};
    // The far edge is left out here. With the top kept, a 250 x 140 frame shows picture rows 0 to
    // about 151, so its last rows are already past the end of red at 140, while the middle, near
    // row 75, is still red.
    if (c.bTopKept) {
      EXPECT_EQ(red, At(first.x, first.y)) << "top edge";
      EXPECT_EQ(red, At(mid.x, mid.y)) << "middle";
    } else {
      EXPECT_EQ(green, At(first.x, first.y)) << "start edge";
      EXPECT_EQ(green, At(mid.x, mid.y)) << "middle";
      EXPECT_EQ(green, At(last.x, last.y)) << "end edge";
    }
    p->Destroy();
    m_images.pop_back();
    lx::plat::PwPaintPending();
  }
}
