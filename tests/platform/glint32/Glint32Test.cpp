// Textures: size and drawing mode of live textures; a gone texture answers FALSE.
// Canvases: the filter set on a canvas is its texture's.
// Pixel helpers: premultiplying, and ORing a value into every pixel.
#include "glint32/Glint32.h"
#include "tallow/testing/PlatformFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

class Glint32Test : public lx::plat::testing::PlatformFixture {};

TEST_F(Glint32Test, LiveTexturesAnswerTheirSizeAndKeepTheirMode) {
  HGLTEXTURE h = lx::plat::CreateGlTexture(64, 12);
  SIZE size{};
  ASSERT_TRUE(GetTextureSize(h, &size));
  EXPECT_EQ((SIZE{64, 12}), size);
  ASSERT_TRUE(SetTextureMode(h, 4, 1, 2, 30, 40));
  lx::plat::GlTextureMode mode = lx::plat::GetGlTextureMode(h);
  EXPECT_EQ(4, mode.nMode);
  EXPECT_EQ(30, mode.nValues[2]);
  EXPECT_FALSE(GetTextureSize(h, nullptr));

  lx::plat::DestroyGlTexture(h);
  size = SIZE{7, 7};
  EXPECT_FALSE(GetTextureSize(h, &size));
  EXPECT_EQ((SIZE{7, 7}), size);
  EXPECT_FALSE(SetTextureMode(h, 4, 0, 0, 1, 1));
  EXPECT_FALSE(GetTextureSize(nullptr, &size));
}

TEST_F(Glint32Test, ACanvasFilterIsTheFilterItsTextureDrawsWith) {
  HGLCANVAS hCanvas = CreateSystemCanvas(8, 4);
  ASSERT_NE(nullptr, hCanvas);
  HGLTEXTURE hTexture = GetTexture(hCanvas);
  ASSERT_NE(nullptr, hTexture);
  EXPECT_EQ(0u, lx::plat::GetGlTextureFilter(hTexture));
  ASSERT_TRUE(SetCanvasFilter(hCanvas, 0x1000000));
  EXPECT_EQ(0x1000000u, lx::plat::GetGlTextureFilter(hTexture));
  ASSERT_TRUE(SetCanvasFilter(hCanvas, 0));
  EXPECT_EQ(0u, lx::plat::GetGlTextureFilter(hTexture));
  DeleteCanvas(hCanvas);
  EXPECT_FALSE(SetCanvasFilter(hCanvas, 0x1000000));
  EXPECT_FALSE(SetCanvasFilter(nullptr, 0x1000000));
}

TEST_F(Glint32Test, ALockedTextureDrawsTheBitsWrittenSoFar) {
  HGLTEXTURE h = CreateTexture(2, 2);
  ASSERT_NE(nullptr, h);
  void* pBits = nullptr;
  int nPitch = 0;
  SIZE size{};
  ASSERT_TRUE(LockTextureBitsEx(h, &pBits, &nPitch, &size));
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pBits) + y * nPitch)[x] = 0xFF204080u;
  cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  cairo_t* cr = cairo_create(pTarget);
  cairo_set_source_surface(cr, lx::plat::GlTextureSurface(h), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(pTarget);
  EXPECT_EQ(0xFF204080u, *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pTarget)));
  cairo_surface_destroy(pTarget);
  EXPECT_TRUE(UnlockTextureBits(h, 0, 0));
  ReleaseTexture(h);
}

// Straight alpha premultiplied in place.
TEST_F(Glint32Test, NormalizeBitmap2PremultipliesInPlace) {
  struct Case {
    std::uint32_t in, out;
  };
  const Case cases[] = {
      {0xFFFF8000u, 0xFFFF8000u},  // opaque: unchanged
      {0x80FF8040u, 0x80804020u},  // half: each colour halved, rounded
      {0x00FFFFFFu, 0x00000000u},  // transparent: no colour
  };
  std::uint32_t pixels[4];
  for (int i = 0; i < 3; ++i) pixels[i] = cases[i].in;
  pixels[3] = 0x12345678u;  // beyond the row's width: left alone
  BITMAP bm{0, 3, 1, 16, 0, 32, pixels};
  ASSERT_TRUE(NormalizeBitmap2(&bm));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].out, pixels[i]);
  }
  EXPECT_EQ(0x12345678u, pixels[3]);
  struct Refused {
    BITMAP bm;
  };
  const Refused refused[] = {
      {{0, 3, 1, 16, 0, 24, pixels}}, {{0, 3, 1, 8, 0, 32, pixels}}, {{0, 0, 1, 16, 0, 32, pixels}},
      {{0, 3, 1, 16, 0, 32, nullptr}},
      // A width whose row length passes 32 bits.
      {{0, 0x40000000, 1, 16, 0, 32, pixels}},
  };
  for (const Refused& r : refused) {
    BITMAP b = r.bm;
    EXPECT_FALSE(NormalizeBitmap2(&b));
  }
  EXPECT_FALSE(NormalizeBitmap2(nullptr));
}

// Each pixel ORed with the value into the destination, row by row over the
// two strides; padding and what lies past the common size are left alone.
TEST_F(Glint32Test, ArgbOrBitmapWritesEachPixelOrValue) {
  // Source 3 x 2 in rows of 4 pixels; destination 2 x 3 in rows of 3.
  std::uint32_t src[8] = {0x00102030u, 0x7F405060u, 0xFF708090u, 0xAAAAAAAAu,
                          0x01A0B0C0u, 0x00000000u, 0x80FFFFFFu, 0xBBBBBBBBu};
  std::uint32_t dst[9];
  for (std::uint32_t& p : dst) p = 0x11111111u;
  BITMAP bmSrc{0, 3, 2, 16, 0, 32, src};
  BITMAP bmDst{0, 2, 3, 12, 0, 32, dst};
  ASSERT_TRUE(ARGBOrBitmap_IPP(&bmSrc, &bmDst, 0xFF000000u));
  const std::uint32_t expected[9] = {0xFF102030u, 0xFF405060u, 0x11111111u, 0xFFA0B0C0u, 0xFF000000u,
                                     0x11111111u, 0x11111111u, 0x11111111u, 0x11111111u};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i], dst[i]);
  }
  EXPECT_EQ(0x00102030u, src[0]);  // the source is only read

  // In place: the pixels themselves take the value; the row's padding does not.
  ASSERT_TRUE(ARGBOrBitmap_IPP(&bmSrc, &bmSrc, 0x0F000001u));
  const std::uint32_t inPlace[8] = {0x0F102031u, 0x7F405061u, 0xFF708091u, 0xAAAAAAAAu,
                                    0x0FA0B0C1u, 0x0F000001u, 0x8FFFFFFFu, 0xBBBBBBBBu};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inPlace[i], src[i]);
  }

  const BITMAP refused[] = {
      {0, 3, 2, 16, 0, 24, src}, {0, 3, 2, 8, 0, 32, src}, {0, 0, 2, 16, 0, 32, src},
      {0, 3, 0, 16, 0, 32, src}, {0, 3, 2, 16, 0, 32, nullptr}, {0, 0x40000000, 2, 16, 0, 32, src},
  };
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(i);
    const BITMAP& r = refused[i];
    for (std::uint32_t& p : dst) p = 0x22222222u;
    EXPECT_FALSE(ARGBOrBitmap_IPP(&r, &bmDst, 0xFF000000u));
    EXPECT_FALSE(ARGBOrBitmap_IPP(&bmDst, &r, 0xFF000000u));
    EXPECT_EQ(0x22222222u, dst[0]);
  }
  EXPECT_FALSE(ARGBOrBitmap_IPP(nullptr, &bmDst, 0xFF000000u));
  EXPECT_FALSE(ARGBOrBitmap_IPP(&bmSrc, nullptr, 0xFF000000u));
}

}  // namespace
