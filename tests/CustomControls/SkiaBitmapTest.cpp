// The bitmap helpers over cairo: rectangles, blank and decoded pictures,
// drawing a part of a bitmap and clipping.
#include "CustomControls/SkiaBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ImageTestSupport.h"
#include "com/Text.h"
#include "pw/PwPictures.h"
#include "pw/Resources.h"
#include "scrivo/LogSink.h"

namespace {

TEST(SkiaBitmapTest, RectToSkiaRect) {
  const SkiaRect r = RectToSkiaRect(RECT{10, 20, 30, 60});
  EXPECT_FLOAT_EQ(10, r.x);
  EXPECT_FLOAT_EQ(20, r.y);
  EXPECT_FLOAT_EQ(20, r.width);
  EXPECT_FLOAT_EQ(40, r.height);
  const SkiaRect n = RectToSkiaRect(RECT{-100, 0, 500, 300});
  EXPECT_FLOAT_EQ(-100, n.x);
  EXPECT_FLOAT_EQ(600, n.width);
}

TEST(SkiaBitmapTest, BlankPicturesAndTheirBounds) {
  SkiaEx::SkiaBitmapEx blank(3, 2, 0);
  ASSERT_TRUE(blank.IsValid());
  std::shared_ptr<SkiaBitmap> sp = blank.GetBitmap();
  EXPECT_EQ(3, sp->Width());
  EXPECT_EQ(2, sp->Height());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0u, sp->Pixels()[i]) << "all 24 bytes zero";
  EXPECT_EQ(5, sp->Config());
  struct Case {
    int cx, cy;
  };
  // Sizes a header could claim: refused before anything is allocated.
  const Case refused[] = {{0, 0}, {0, 10}, {-1, 5}, {16385, 1}, {16384, 16384}, {1 << 30, 1 << 30}};
  for (const Case& c : refused) {
    SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
    EXPECT_FALSE(SkiaEx::SkiaBitmapEx(c.cx, c.cy, 0).IsValid());
    EXPECT_TRUE(SkiaBitmap(c.cx, c.cy).IsNull());
  }
}

// A bitmap handed out keeps the pixels of the picture that made it.
TEST(SkiaBitmapTest, AHandedOutBitmapOutlivesItsPicture) {
  std::shared_ptr<SkiaBitmap> sp = SkiaEx::SkiaBitmapEx(3, 2, 0).GetBitmap();
  ASSERT_TRUE(sp && !sp->IsNull());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0u, sp->Pixels()[i]) << "read after the picture went";
}

TEST(SkiaBitmapTest, PicturesThatDoNotLoad) {
  const std::string empty = (imgtest::PictureFolder() / "skia-empty.png").string();
  std::filesystem::create_directories(std::filesystem::path(empty).parent_path());
  { std::ofstream(empty, std::ios::binary); }
  EXPECT_FALSE(SkiaEx::SkiaBitmapEx(static_cast<BSTR>(nullptr)).IsValid());
  EXPECT_FALSE(SkiaEx::SkiaBitmapEx(std::wstring(L"/no/such/file.png")).IsValid());
  EXPECT_FALSE(SkiaEx::SkiaBitmapEx(lx::Utf8ToWide(empty)).IsValid());
  EXPECT_FALSE(SkiaEx::SkiaBitmapEx(std::wstring()).GetBitmap());
  // A file is read only up to 32 MiB: a picture padded to the bound loads,
  // one byte more and it is not read at all (sparse files, no disk used).
  const std::string picture = imgtest::SolidPicture("skia-bound.png", 4, 4, 0xFF102030);
  const std::filesystem::path padded = std::filesystem::path(picture).parent_path() / "skia-padded.png";
  for (const std::uintmax_t nBytes : {std::uintmax_t{32} << 20, (std::uintmax_t{32} << 20) + 1}) {
    SCOPED_TRACE(nBytes);
    std::filesystem::copy_file(picture, padded, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(padded, nBytes);
    EXPECT_EQ(nBytes == (std::uintmax_t{32} << 20), SkiaEx::SkiaBitmapEx(lx::Utf8ToWide(padded.string())).IsValid());
  }
  std::filesystem::remove(padded);
  // A resource name through the framework's resource tree.
  SkiaEx::SkiaBitmapEx res(std::wstring(L"@lumenkitres:VideoStorePanel\\watched_eye.svg"));
  ASSERT_TRUE(res.IsValid());
  EXPECT_GT(res.GetBitmap()->Width(), 0);
  EXPECT_GT(res.GetBitmap()->Height(), 0);
}

// A picture the decoder refuses, whole or at a drawn size, is no bitmap, and
// the load writes no log line of its own.
TEST(SkiaBitmapTest, ARefusedPictureIsNoBitmap) {
  const std::string seeds = std::string(LX_SOURCE_DIR) + "/fuzz/corpus/picture_decode/";
  struct Case {
    const char* file;
    const char* why;
  } cases[] = {
      {"refused-convolve-order-30.svg", "filter cannot be bounded"},
      {"refused-turbulence-octaves.svg", "too much to draw"},
      {"refused-use-other-prefix.svg", "too many elements drawn"},
      {"refused-marker-every-vertex.svg", "too many elements drawn"},
      {"refused-pattern-tiny-tile.svg", "too many elements drawn"},
      {"refused-pattern-nested.svg", "too many elements drawn"},
      {"refused-image-huge-data.svg", "embedded picture too large"},
      {"refused-image-outside.svg", "refers outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = seeds + c.file;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::string error;
    EXPECT_FALSE(lx::plat::PwDecodePicture(bytes, 0, 0, &error));
    EXPECT_EQ(c.why, error);
    lx::plat::LogCapture log(0);
    EXPECT_FALSE(SkiaEx::SkiaBitmapEx(lx::Utf8ToWide(file)).IsValid());
    EXPECT_EQ(0u, log.Count(L"SkiaBitmapEx::Load"));
    EXPECT_EQ(0u, log.Count(lx::Utf8ToWide(c.file)));
  }
}

// The whole stream of a stub, which is left at its start for pel.
TEST(SkiaBitmapTest, ReadWholeStubReadsAllAndRewinds) {
  const std::filesystem::path file = imgtest::PictureFolder() / "stub-bytes.bin";
  std::ofstream(file, std::ios::binary) << "abcdef";
  PelIOStub* stub = pelCreateStub(file.string().c_str());
  ASSERT_TRUE(stub);
  std::string buffer = "earlier";
  stub->seek(stub->handle, 3, 0);
  EXPECT_TRUE(SkiaEx::ReadWholeStub(stub, &buffer));
  EXPECT_EQ("abcdef", buffer);
  EXPECT_EQ(0, stub->tell(stub->handle));
  EXPECT_FALSE(SkiaEx::ReadWholeStub(stub, nullptr));
  EXPECT_FALSE(SkiaEx::ReadWholeStub(nullptr, &buffer));
  pelDeleteStub(stub);
  const std::filesystem::path empty = imgtest::PictureFolder() / "stub-empty.bin";
  { std::ofstream(empty, std::ios::binary); }
  stub = pelCreateStub(empty.string().c_str());
  ASSERT_TRUE(stub);
  EXPECT_FALSE(SkiaEx::ReadWholeStub(stub, &buffer));
  pelDeleteStub(stub);
}

// Which decoder a file goes to: the types 4, 7, 8 and 9 to pel, the others
// to Skia, and to pel when Skia fails. A pel picture is a bitmap over the
// object's own pixels, transparent when its frame could not be read; a
// reported size of 0 is no bitmap.
TEST(SkiaBitmapTest, PicturesGoToSkiaOrToPel) {
  for (int nType = 0; nType <= 10; ++nType) {
    SCOPED_TRACE(nType);
    EXPECT_EQ(nType == 4 || nType == 7 || nType == 8 || nType == 9, SkiaEx::SkiaBitmapEx::IsPelImageType(nType));
  }
  const std::string seeds = std::string(LX_SOURCE_DIR) + "/fuzz/corpus/picture_decode/";
  const auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string gif = read(seeds + "poster.gif"), png = read(seeds + "icon.png"), jpg = read(seeds + "poster.jpg");
  ASSERT_FALSE(gif.empty());
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpg.empty());
  enum Path { kSkia, kPel, kNone };
  struct Case {
    const char* name;
    std::string bytes;
    Path path;
    bool bPixels;  // the decoded pixels (else all transparent)
  };
  const Case cases[] = {
      {"whole.png", png, kSkia, true},
      {"whole.jpg", jpg, kSkia, true},
      {"whole.gif", gif, kPel, true},
      // Skia fails: pel gives the header's size, transparent.
      {"cut.png", png.substr(0, 40), kPel, false},
      // pel's frame read fails: a true result all the same.
      {"cut.gif", gif.substr(0, 20), kPel, false},
      // A type pel is given that it cannot size: no bitmap.
      {"bare.tif", std::string("II*\0\x08\0\0\0\0\0", 10), kNone, false},
      // A header of size 0.
      {"zero.gif", std::string("GIF89a\0\0\0\0\0\0\0;", 14), kNone, false},
      {"text.png", "not a picture", kNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = imgtest::PictureFolder() / (std::string("route-") + c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    SkiaEx::SkiaBitmapEx picture(lx::Utf8ToWide(file.string()));
    const lx::plat::PwPictureRef expected = lx::plat::PwDecodePicture(c.bytes, 0, 0, nullptr);
    const lx::plat::PictureHeader header = lx::plat::ParsePictureHeader(c.bytes);
    if (c.path == kNone) {
      EXPECT_FALSE(picture.IsValid());
      continue;
    }
    ASSERT_TRUE(picture.IsValid());
    const std::shared_ptr<SkiaBitmap> sp = picture.GetBitmap();
    EXPECT_EQ(header.cx, sp->Width());
    EXPECT_EQ(header.cy, sp->Height());
    if (c.path == kPel)
      EXPECT_EQ(picture.GetPixels(), static_cast<const void*>(sp->Pixels())) << "over the object's own pixels";
    else
      EXPECT_EQ(nullptr, picture.GetPixels()) << "Skia's bitmap owns its pixels";
    const std::size_t n = std::size_t(sp->Width()) * sp->Height();
    if (c.bPixels) {
      ASSERT_TRUE(expected);
      EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(expected->FrameAt(0).surface), sp->Pixels(), n * 4));
    } else {
      EXPECT_FALSE(expected);
      std::size_t nSet = 0;
      for (std::size_t i = 0; i < n; ++i) nSet += sp->Pixels()[i] != 0;
      EXPECT_EQ(0u, nSet) << "transparent";
    }
  }
}

TEST(SkiaBitmapTest, DrawsAPartStretchedAndLeavesOutsideTransparent) {
  const std::string path = imgtest::QuartersPicture("skia-quarters.png", 40, 20);
  SkiaEx::SkiaBitmapEx picture(lx::Utf8ToWide(path));
  ASSERT_TRUE(picture.IsValid());
  SkiaBitmap target(40, 20);
  {
    SkiaGraphics g(target);
    g.SetResizeMethod(kSkiaResizeNearest);
    // The right half of the picture, and beyond it, over the whole target.
    g.DrawBitmap(*picture.GetBitmap(), SkiaRect{20, 0, 40, 20}, SkiaRect{0, 0, 40, 20}, 1);
  }
  const std::uint32_t* px = target.Pixels();
  EXPECT_EQ(0xFF00FF00u, px[2 * 40 + 5]) << "green top-right quarter";
  EXPECT_EQ(0xFFFFFFFFu, px[15 * 40 + 5]) << "white bottom-right quarter";
  EXPECT_EQ(0u, px[2 * 40 + 35]) << "beyond the picture: transparent";
}

TEST(SkiaBitmapTest, ClipsReplaceAndTakeOut) {
  SkiaBitmap target(40, 40);
  {
    SkiaGraphics g(target);
    g.Save();
    SkiaPath inside;
    inside.AddRectangle(SkiaRect{0, 0, 30, 30});
    g.SetClipPath(inside, SkiaClip_Replace, false);
    SkiaPath cut;
    cut.AddPolygon({{0, 0}, {0, 20}, {20, 0}});
    g.SetClipPath(cut, SkiaClip_Difference, false);
    g.FillRect(SkiaRect{0, 0, 40, 40}, 0xFF0000FF, 1);
    g.Restore();
  }
  const std::uint32_t* px = target.Pixels();
  EXPECT_EQ(0u, px[2 * 40 + 2]) << "in the cut";
  EXPECT_EQ(0xFF0000FFu, px[25 * 40 + 25]);
  EXPECT_EQ(0u, px[35 * 40 + 35]) << "outside the clip";
}

TEST(SkiaBitmapTest, AReplacingClipDropsTheClipBeforeIt) {
  SkiaBitmap target(40, 40);
  {
    SkiaGraphics g(target);
    SkiaPath left, right;
    left.AddRectangle(SkiaRect{0, 0, 20, 40});
    right.AddRectangle(SkiaRect{20, 0, 20, 40});
    g.SetClipPath(left, SkiaClip_Replace, false);
    g.SetClipPath(right, SkiaClip_Replace, false);
    g.FillRect(SkiaRect{0, 0, 40, 40}, 0xFF0000FF, 1);
  }
  const std::uint32_t* px = target.Pixels();
  EXPECT_EQ(0u, px[10 * 40 + 10]) << "the first clip no longer holds";
  EXPECT_EQ(0xFF0000FFu, px[10 * 40 + 30]);
}

TEST(SkiaBitmapTest, AGraphicsOverAContextReachesItWhenDestroyed) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* cr = cairo_create(s);
  {
    SkiaGraphics g(cr, SkiaRect{5, 5, 10, 10});
    g.FillRect(SkiaRect{0, 0, 20, 20}, 0xFFFF0000, 1);
    cairo_surface_flush(s);
    EXPECT_EQ(0u, imgtest::PixelOf(s, 8, 8)) << "not yet";
  }
  EXPECT_EQ(0xFFFF0000u, imgtest::PixelOf(s, 8, 8));
  EXPECT_EQ(0u, imgtest::PixelOf(s, 2, 2)) << "outside its rectangle";
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

}  // namespace
