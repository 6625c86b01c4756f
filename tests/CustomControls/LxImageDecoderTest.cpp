// The image static's decoding: the target size, the part of the picture
// drawn, and what the decode leaves for the element.
#include "CustomControls/LxImageDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ImageTestSupport.h"
#include "com/Text.h"

namespace {

using LxDetail::ComputeAspectRect;
using LxDetail::ComputeCropRect;
using LxDetail::ComputeDecodeTarget;

// A minimum side of 0 sets no minimum. Scaling keeps the shape of the requested size, not that of
// the picture, and the picture's size is the upper bound in both directions.
TEST(LxImageDecodeGeometryTest, TargetSize) {
  struct Case {
    const char* name;
    SIZE picture, requested;
    bool bUseRequested;
    SIZE minSize, expected;
  };
  // For the minimum height, 150 x 100 grows by 250 / 100 to 375 x 250. For the height clamp, 300 x
  // 300 fits the width of 1000 but not the height of 100, so both sides shrink to 100. A minimum
  // width of 500 would turn 100 x 75 into 500 x 375, which the 400 x 300 picture then cuts back to
  // 400 x 300.
  const Case cases[] = {
      {"the element's size", {400, 300}, {200, 100}, true, {0, 0}, {200, 100}},
      {"never larger than the picture", {100, 50}, {400, 200}, true, {0, 0}, {100, 50}},
      {"minimum width keeps the shape", {600, 400}, {150, 100}, true, {300, 0}, {300, 200}},
      {"minimum height keeps the shape", {600, 400}, {150, 100}, true, {0, 250}, {375, 250}},
      {"clamped in height after width", {1000, 100}, {300, 300}, true, {0, 0}, {100, 100}},
      {"own size when not asked for", {400, 300}, {200, 100}, false, {0, 0}, {400, 300}},
      // A size-to-content element asks for (0, 0): no 0 / 0, the picture's own size.
      // A zero side stays zero: no picture to draw.
      {"zero request", {400, 300}, {0, 0}, true, {0, 0}, {0, 0}},
      {"zero height", {400, 300}, {200, 0}, true, {0, 0}, {200, 0}},
      {"the minimum never passes the picture", {400, 300}, {100, 75}, true, {500, 0}, {400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SIZE t = ComputeDecodeTarget(c.picture, c.requested, c.bUseRequested, c.minSize);
    EXPECT_EQ(c.expected.cx, t.cx);
    EXPECT_EQ(c.expected.cy, t.cy);
  }
}

// The result is in the picture's coordinates and has the target's shape. Cover stays inside the
// picture, while contain may reach past it, so negative edges are valid and stand for margins
// around the picture.
TEST(LxImageDecodeGeometryTest, CropRectangles) {
  struct Case {
    const char* name;
    SIZE s, t;
    BOOL bCover;
    RECT expected;
  };
  // Cover for a 2:1 target uses the full width of 400 and so a height of 200, counted from the
  // top. For a square target it uses the height of 300 and centres it: (400 - 300) / 2 = 50.
  // Contain for 2:1 widens 300 rows to 600 columns, 100 more on each side, hence -100 to 500.
  const Case cases[] = {
      {"cover, taller picture keeps its top", {400, 300}, {200, 100}, TRUE, {0, 0, 400, 200}},
      {"cover, wider picture keeps its middle", {400, 300}, {100, 100}, TRUE, {50, 0, 350, 300}},
      {"contain grows sideways", {400, 300}, {200, 100}, FALSE, {-100, 0, 500, 300}},
      {"contain grows up and down", {400, 100}, {200, 200}, FALSE, {0, -150, 400, 250}},
      {"same size", {120, 80}, {120, 80}, TRUE, {0, 0, 120, 80}},
      {"a zero target side is the whole picture", {120, 80}, {0, 40}, TRUE, {0, 0, 120, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, ComputeCropRect(c.s, c.t, c.bCover));
  }
}

// The ratio is height divided by width: 200 x 100 has 0.5 as its own ratio and is left whole. The
// crop is centred on both axes, unlike cover, which keeps the top.
TEST(LxImageDecodeGeometryTest, AspectCrop) {
  struct Case {
    const char* name;
    SIZE size;
    double dRatio;
    RECT expected;
  };
  const Case cases[] = {
      {"square out of a wide picture", {200, 100}, 1.0, {50, 0, 150, 100}},
      {"square out of a tall picture", {100, 200}, 1.0, {0, 50, 100, 150}},
      {"a ratio of almost nothing is none", {200, 100}, 0.000005, {0, 0, 200, 100}},
      {"the picture's own ratio", {200, 100}, 0.5, {0, 0, 200, 100}},
      {"a zero side", {0, 100}, 1.0, {0, 0, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, ComputeAspectRect(c.size, c.dRatio));
  }
  // The extra parentheses are needed because the preprocessor would take the commas inside the
  // braces as separators of macro arguments.
  EXPECT_EQ((RECT{0, 0, 640, 360}), LxDetail::ComputeSourceRect({640, 360}, {100, 100}, TRUE, TRUE, 1.0))
      << "the whole source wins over any crop";
  // Picture and target have the same size, so cover alone would keep all 200 columns; the cut to
  // 50..150 comes from the ratio of 1.0, which goes before cover.
  EXPECT_EQ((RECT{50, 0, 150, 100}), LxDetail::ComputeSourceRect({200, 100}, {200, 100}, FALSE, TRUE, 1.0));
}

// The decoder alone, posting to the real picture worker.
class LxImageDecoderTest : public imgtest::PaintFixture, public LxImageDecoderCallback {
 protected:
  // The fixture is itself the callback and keeps each outcome in order, so a test can check how
  // often it was told as well as what it was told.
  void OnDecodeFinished(BOOL bDecoded) override { m_calls.push_back(bDecoded); }
  std::vector<BOOL> m_calls;
};

TEST_F(LxImageDecoderTest, ResultOfAPictureAtTheRequestedSize) {
  const std::string path = imgtest::QuartersPicture("decoder-quarters.png", 400, 300);
  auto spDecoder = std::make_shared<CLxImageDecoder>();
  spDecoder->SetCallback(this);
  spDecoder->Start(lx::Utf8ToWide(path), SIZE{200, 100});
  // Start only hands the work over. The callback and the result are looked at after the worker and
  // the UI loop have both gone idle.
  lx::plat::WaitAllIdle();
  ASSERT_EQ((std::vector<BOOL>{TRUE}), m_calls) << "told once, on the UI thread";
  const DecodeResult r = spDecoder->TryGetResult();
  EXPECT_TRUE(r.bDecoded);
  EXPECT_FALSE(r.bQrCode);
  EXPECT_EQ((RECT{0, 0, 400, 200}), r.rcSource);
  ASSERT_TRUE(r.spBitmap && r.spBitmap->GetBitmap());
  std::shared_ptr<SkiaBitmap> spBitmap = r.spBitmap->GetBitmap();
  EXPECT_EQ(200, spBitmap->Width());
  EXPECT_EQ(100, spBitmap->Height());
  // The top two thirds of the picture: red left, green right, blue below.
  EXPECT_EQ(0xFFFF0000u, spBitmap->Pixels()[10 * 200 + 10]);
  EXPECT_EQ(0xFF00FF00u, spBitmap->Pixels()[10 * 200 + 190]);
  // Pixels are indexed as row * width + column. Row 95 of the 100 drawn comes from about row 190
  // of the picture, since 200 source rows are halved.
  EXPECT_EQ(0xFF0000FFu, spBitmap->Pixels()[95 * 200 + 10]);
  // The bitmap goes, what was drawn stays.
  spDecoder->ReleaseBitmap();
  const DecodeResult after = spDecoder->TryGetResult();
  EXPECT_FALSE(after.spBitmap);
  EXPECT_TRUE(after.bDecoded);
  EXPECT_EQ((RECT{0, 0, 400, 200}), spDecoder->TryGetSourceRect());
}

// The 400 x 200 request is clamped to 100 x 50, the picture's own size, so nothing is scaled or
// cropped. Both settings must give the same size and pixels. No callback is set here, and the
// decode still stores its result.
TEST_F(LxImageDecoderTest, APictureNeedingNoChangeIsKeptAsLoaded) {
  const std::string path = imgtest::SolidPicture("decoder-small.png", 100, 50, 0xFF336699);
  for (bool bKeep : {true, false}) {
    SCOPED_TRACE(bKeep ? "kept" : "copied");
    auto spDecoder = std::make_shared<CLxImageDecoder>();
    spDecoder->SetKeepLoadedBitmap(bKeep);
    spDecoder->Start(lx::Utf8ToWide(path), SIZE{400, 200});
    lx::plat::WaitAllIdle();
    const DecodeResult r = spDecoder->TryGetResult();
    EXPECT_EQ((RECT{0, 0, 100, 50}), r.rcSource) << "clamped to the picture";
    ASSERT_TRUE(r.spBitmap && r.spBitmap->GetBitmap());
    EXPECT_EQ(100, r.spBitmap->GetBitmap()->Width());
    EXPECT_EQ(0xFF336699u, r.spBitmap->GetBitmap()->Pixels()[0]);
  }
}

TEST_F(LxImageDecoderTest, AFailedLoadStillFinishesUndecoded) {
  // Two kinds of failure are tried: a path that does not exist and a file that exists but holds no
  // bytes, made by opening and closing the stream below.
  const std::string empty = (imgtest::PictureFolder() / "empty.png").string();
  { std::ofstream(empty, std::ios::binary); }
  for (const std::string& source : {std::string("/no/such/picture.png"), empty}) {
    SCOPED_TRACE(source);
    // The fixture lives through both rounds, so without this the second would find the first one's
    // FALSE in the list too.
    m_calls.clear();
    auto spDecoder = std::make_shared<CLxImageDecoder>();
    spDecoder->SetCallback(this);
    spDecoder->Start(lx::Utf8ToWide(source), SIZE{50, 50});
    lx::plat::WaitAllIdle();
    // A failure is told through the same callback, once and with FALSE, so whoever waits for the
    // decode hears of its end either way.
    EXPECT_EQ((std::vector<BOOL>{FALSE}), m_calls);
    EXPECT_FALSE(spDecoder->TryGetResult().bDecoded);
  }
}

// A picture whose header is whole but whose pixels are cut off goes to pel
// after Skia, which gives it its header's size and transparent pixels.
TEST_F(LxImageDecoderTest, ACutPictureFinishesTransparentAtItsHeadersSize) {
  // The picture is opaque black, 0xFF000000, so the zeros expected below cannot be mistaken for
  // pixels that were really decoded.
  const std::string corrupt = imgtest::SolidPicture("corrupt.png", 8, 8, 0xFF000000);
  // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the size of 8 x 8
  // but no pixel data.
  std::filesystem::resize_file(corrupt, 40);
  auto spDecoder = std::make_shared<CLxImageDecoder>();
  spDecoder->SetCallback(this);
  spDecoder->Start(lx::Utf8ToWide(corrupt), SIZE{8, 8});
  lx::plat::WaitAllIdle();
  // Unlike a missing or empty file, this counts as decoded: the callback gets TRUE and there is a
  // bitmap, although none of its pixels came from the file.
  EXPECT_EQ((std::vector<BOOL>{TRUE}), m_calls);
  const auto result = spDecoder->TryGetResult();
  EXPECT_TRUE(result.bDecoded);
  ASSERT_TRUE(result.spBitmap && result.spBitmap->GetBitmap());
  const std::shared_ptr<SkiaBitmap> sp = result.spBitmap->GetBitmap();
  ASSERT_EQ(8, sp->Width());
  ASSERT_EQ(8, sp->Height());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(0u, sp->Pixels()[i]) << i;
}

TEST_F(LxImageDecoderTest, ACancelledOrOrphanedWorkReachesNobody) {
  const std::string path = imgtest::SolidPicture("decoder-cancel.png", 40, 40, 0xFF00FF00);
  {
    // The gate holds the worker back until both decoders have been dealt with. Without it the work
    // could finish before Cancel or reset, and the outcome would depend on timing.
    imgtest::WorkerGate gate;
    auto spCancelled = std::make_shared<CLxImageDecoder>();
    spCancelled->SetCallback(this);
    spCancelled->Start(lx::Utf8ToWide(path), SIZE{40, 40});
    spCancelled->Cancel();
    auto spOrphan = std::make_shared<CLxImageDecoder>();
    spOrphan->SetCallback(this);
    spOrphan->Start(lx::Utf8ToWide(path), SIZE{40, 40});
    spOrphan.reset();  // gone before its work runs
    // The queued work runs only now, and the wait after it gives a wrong callback time to arrive
    // before the list is checked.
    gate.Release();
    lx::plat::WaitAllIdle();
    EXPECT_FALSE(spCancelled->TryGetResult().bDecoded) << "nothing stored";
  }
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(LxImageDecoderTest, AReadWhileTheResultIsHeldElsewhereIsEmpty) {
  const std::string path = imgtest::SolidPicture("decoder-busy.png", 40, 40, 0xFF00FF00);
  auto spDecoder = std::make_shared<CLxImageDecoder>();
  spDecoder->Start(lx::Utf8ToWide(path), SIZE{40, 40});
  lx::plat::WaitAllIdle();
  // Shows that a result is already stored, so the empty read below is due to the held mutex alone.
  ASSERT_TRUE(spDecoder->TryGetResult().bDecoded);
  imgtest::HeldElsewhere busy(spDecoder->ResultMutex());
  // The read does not wait for the mutex but returns an empty result. A caller therefore cannot
  // tell a busy decoder from an undecoded one by bDecoded, and has to ask again later.
  const DecodeResult empty = spDecoder->TryGetResult();
  EXPECT_FALSE(empty.bDecoded);
  EXPECT_FALSE(empty.spBitmap);
  EXPECT_EQ((RECT{}), spDecoder->TryGetSourceRect());
  busy.Release();
  // Lets the other holder finish giving up the mutex before the next read; the stored result is
  // unharmed by the failed ones.
  lx::plat::WaitAllIdle();
  EXPECT_TRUE(spDecoder->TryGetResult().bDecoded);
}

}  // namespace

namespace {

// A 24 x 24 SVG: a plate reaching past its box and a red 4 x 4 square in the
// middle, kept in shape.
std::string WriteMarkSvg() {
  const auto path = imgtest::PictureFolder() / "decoder-mark.svg";
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // path is returned. The plate spans -500 to 524, well past the 0 to 24 view box, which shows if
  // the picture's box were taken from its shapes.
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                         "<path fill=\"#336699\" d=\"M-500 -500 L524 -500 L524 524 L-500 524 Z\"/>"
                         "<path fill=\"#FF0000\" d=\"M10 10 L14 10 L14 14 L10 14 Z\"/></svg>";
  return path.string();
}

// A decode size never makes the result larger than the picture: an SVG at
// its own size is scaled down to the asked shape, as any picture is.
TEST_F(LxImageDecoderTest, ADecodeSizeNeverMakesTheResultLargerThanThePicture) {
  const std::string svg = WriteMarkSvg();
  const std::string png = imgtest::SolidPicture("decoder-solid24.png", 24, 24, 0xFF336699);
  struct Case {
    const char* name;
    const std::string* path;
    BOOL bHasDecodeSize;
    SIZE requested;
    SIZE expected;
  };
  // A request of 240 x 80 is 3:1, and the largest such size within 24 x 24 is 24 x 8. Without a
  // decode size the request is ignored and the picture keeps 24 x 24.
  const Case cases[] = {
      {"svg with a larger decode size", &svg, TRUE, {240, 80}, {24, 8}},
      {"svg with a smaller one", &svg, TRUE, {12, 12}, {12, 12}},
      {"svg without one", &svg, FALSE, {240, 80}, {24, 24}},
      {"png with a larger decode size", &png, TRUE, {240, 80}, {24, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto spDecoder = std::make_shared<CLxImageDecoder>();
    // With the whole source on, a 24 x 8 result still comes from the full 24 x 24 box, so the
    // picture is squeezed and not cropped. The requested size is switched off, which leaves the
    // decode size flag alone to decide whether the size given to Start counts.
    spDecoder->SetWholeSource(TRUE);
    spDecoder->SetUseRequestedSize(FALSE);
    spDecoder->SetHasDecodeSize(c.bHasDecodeSize);
    spDecoder->Start(lx::Utf8ToWide(*c.path), c.requested);
    lx::plat::WaitAllIdle();
    const DecodeResult r = spDecoder->TryGetResult();
    EXPECT_TRUE(r.bDecoded);
    EXPECT_EQ((RECT{0, 0, 24, 24}), r.rcSource) << "the picture's own box";
    ASSERT_TRUE(r.spBitmap && r.spBitmap->GetBitmap());
    std::shared_ptr<SkiaBitmap> sp = r.spBitmap->GetBitmap();
    EXPECT_EQ(c.expected.cx, sp->Width());
    EXPECT_EQ(c.expected.cy, sp->Height());
  }
}

}  // namespace
