// The transparent gradient: its fade curve, the values the image static
// feeds and the pixels it makes.
#include "CustomControls/TransparentGradientEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using lx_image::TransparentGradientConstants;

// These rows pin the curve as the distance raised to 1.2 after dropping the sign and capping at 1:
// 0.5^1.2 = 0.43527528, -0.5 gives the same, and 3 ends at 1.
TEST(TransparentGradientTest, FadeCurve) {
  struct Case {
    float x, expected;
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.43527528f}, {-0.5f, 0.43527528f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(c.expected, lx_image::TransparentGradientFade(c.x), 1e-5);
  }
}

TEST(TransparentGradientTest, EdgeFactors) {
  TransparentGradientConstants c;
  c.renderTargetWidth = 400;
  c.renderTargetHeight = 400;
  c.dpiX = c.dpiY = 96;
  EXPECT_FLOAT_EQ(1.0f, lx_image::TransparentGradientFactor(c, 0.0f, 0.0f)) << "the defaults fade nothing";
  // At 96 DPI the fade is 200 pixels of the 400 wide target. At u = 0.75 the point lies 100 pixels
  // from the right, half of the fade, so the curve gives 0.5^1.2 = 0.435. The left, top and bottom
  // widths stay at their defaults, so the v of 0.3 adds no fade of its own.
  c.right = 200;
  struct Case {
    float u;
    float expected;
  };
  // Only the right edge fades: 0 at the viewport's right, 1 from 200 pixels in.
  const Case cases[] = {{1.0f, 0.0f}, {0.75f, 0.43527528f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.u);
    EXPECT_NEAR(k.expected, lx_image::TransparentGradientFactor(c, k.u, 0.3f), 1e-5);
  }
  c.dpiX = 192;  // twice the DPI: the fade spans half the pixels
  EXPECT_NEAR(1.0f, lx_image::TransparentGradientFactor(c, 0.75f, 0.3f), 1e-5);
}

TEST(TransparentGradientTest, FeedingFromTheImageStatic) {
  struct Case {
    const char* name;
    int cx, cy;
    double bw, bh;
    TransparentGradientConstants expected;
  };
  // The picture is 1000x500 in a 400x400 element, so its height decides the scale: 400 / 500 =
  // 0.8. It is then 800 wide, of which 400 / 800 = 0.5 shows, and centring starts the crop at (1 -
  // 0.5) / 2 = 0.25.
  TransparentGradientConstants wide;
  wide.uBegin = 0.25f;
  wide.scale = 0.8f;
  wide.viewportRight = 0.5f;
  // Here 400x800 goes into 400x400, so the width decides and the scale stays at its default. Half
  // the height shows, 400 / 800, starting at 0.25.
  TransparentGradientConstants tall;
  tall.left = tall.right = 200;
  tall.bottom = 120;
  tall.vBegin = 0.25f;
  tall.viewportBottom = 0.5f;
  const Case cases[] = {{"wider: a centred crop, no fades", 400, 400, 1000, 500, wide},
                        {"taller: fades at the sides and the bottom", 400, 400, 400, 800, tall}};
  // The case is copied, not referenced, because the fields that depend on the element's size are
  // filled in below.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    c.expected.renderTargetWidth = float(c.cx);
    c.expected.renderTargetHeight = float(c.cy);
    c.expected.dpiX = c.expected.dpiY = 96;
    // The expected 0.25 matches the product of the two 0.5 arguments passed before the DPI.
    c.expected.alpha = 0.25f;
    const TransparentGradientConstants got =
        lx_image::TransparentGradientForImageStatic(c.cx, c.cy, c.bw, c.bh, 0.5, 0.5, 96);
    // The comparison walks the constants as 16 consecutive floats from renderTargetWidth on, so it
    // relies on that field coming first and on the others following without gaps. A new field
    // changes the count of 16. The traced index is the field's position in the declaration.
    const float* e = &c.expected.renderTargetWidth;
    const float* g = &got.renderTargetWidth;
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(e[i], g[i], 1e-6);
    }
  }
}

// Empty sizes take the same formulas in doubles: a zero picture height is
// infinitely wide (the wide branch, s infinite, w 0), a zero picture width
// or element height lands in the other branch, a zero element width in the
// wide one.
TEST(TransparentGradientTest, FeedingWithEmptySizesFollowsTheFormulas) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    int cx, cy;
    double bw, bh;
    bool bWide;
    float scale, uBegin, vBegin, bottom, viewportRight, viewportBottom;
  };
  // Traced for the first row: 100 / 0 is infinite and above 400 / 300, so the wide branch scales
  // by 300 / 0, the visible share is 400 / infinity = 0 and the crop starts at (1 - 0) / 2 = 0.5.
  // In the last row 200 / 100 is above 0 / 300, giving 300 / 100 = 3.
  const Case cases[] = {
      {"picture height 0", 400, 300, 100, 0, true, kInf, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f},
      {"picture width 0", 400, 300, 0, 100, false, kInf, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f},
      {"element height 0", 400, 0, 200, 100, false, 2.0f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f},
      {"element width 0", 0, 300, 200, 100, true, 3.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransparentGradientConstants got =
        lx_image::TransparentGradientForImageStatic(c.cx, c.cy, c.bw, c.bh, 0.5, 0.5, 96);
    EXPECT_EQ(got.renderTargetWidth, float(c.cx));
    EXPECT_EQ(got.renderTargetHeight, float(c.cy));
    EXPECT_EQ(got.alpha, 0.25f);
    // Compared exactly, because an infinite scale has no meaningful difference to hold against a
    // tolerance.
    EXPECT_EQ(got.scale, c.scale);
    EXPECT_EQ(got.uBegin, c.uBegin);
    EXPECT_EQ(got.vBegin, c.vBegin);
    EXPECT_EQ(got.uLength, 1.0f);
    EXPECT_EQ(got.vLength, 1.0f);
    EXPECT_EQ(got.left, c.bWide ? 0.0f : 200.0f);
    EXPECT_EQ(got.right, c.bWide ? 0.0f : 200.0f);
    EXPECT_EQ(got.top, 0.0f);
    EXPECT_EQ(got.bottom, c.bottom);
    EXPECT_EQ(got.viewportRight, c.viewportRight);
    EXPECT_EQ(got.viewportBottom, c.viewportBottom);
  }
  // Both sizes of one side 0: 0/0 is no ratio, so the other branch, with an
  // undefined share.
  const TransparentGradientConstants none = lx_image::TransparentGradientForImageStatic(400, 300, 0, 0, 1, 1, 96);
  // A comparison with NaN is false, which is what leads to the branch with side fades. The scale
  // is 400 / 0, and the share divides by 0 * infinity, which is NaN.
  EXPECT_EQ(none.left, 200.0f);
  EXPECT_EQ(none.scale, kInf);
  EXPECT_TRUE(std::isnan(none.viewportBottom));
  const TransparentGradientConstants flat = lx_image::TransparentGradientForImageStatic(0, 0, 200, 100, 1, 1, 96);
  EXPECT_EQ(flat.left, 200.0f);
  // Here the scale is 0 / 200 = 0, so the share becomes 0 / 0.
  EXPECT_EQ(flat.scale, 0.0f);
  EXPECT_TRUE(std::isnan(flat.viewportBottom));
}

// A scale that is not a finite positive number draws nothing: the output
// keeps what it held.
TEST(TransparentGradientTest, AnInfiniteOrUndefinedScaleLeavesTheOutputAsItWas) {
  cairo_surface_t* in = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  // The three scales are 4 / 0, again 4 / 0 with both picture sizes empty, and 0 / 4 = 0.
  for (const TransparentGradientConstants& c :
       {lx_image::TransparentGradientForImageStatic(4, 4, 4, 0, 1, 1, 96),
        lx_image::TransparentGradientForImageStatic(4, 4, 0, 0, 1, 1, 96),
        lx_image::TransparentGradientForImageStatic(0, 0, 4, 4, 1, 1, 96)}) {
    SCOPED_TRACE(c.scale);
    cairo_t* cr = cairo_create(out);
    // The output is painted opaque blue again for each case, so a pixel changed by one case cannot
    // affect the next.
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo wants pending drawing flushed before the pixels are touched directly.
    cairo_surface_flush(out);
    lx_image::TransparentGradientRender(c, in, out);
    cairo_surface_flush(out);
    const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(out));
    // A row of four 32-bit pixels is 16 bytes with no padding, so the 16 pixels can be read in one
    // run. Opaque blue in ARGB32 is 0xFF0000FF.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(0xFF0000FFu, px[i]) << i;
  }
  cairo_surface_destroy(in);
  cairo_surface_destroy(out);
}

TEST(TransparentGradientTest, DefaultsDrawTheWholeInputWithColoursAt88Percent) {
  cairo_surface_t* in = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(in);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  TransparentGradientConstants c;
  c.renderTargetWidth = c.renderTargetHeight = 4;
  c.dpiX = c.dpiY = 96;
  lx_image::TransparentGradientRender(c, in, out);
  cairo_surface_flush(out);
  const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(out));
  EXPECT_EQ(0xFFE0E0E0u, px[5]) << "255 * 0.88 = 224 in each colour, alpha whole";
  // Right and bottom fades: the last column is almost transparent.
  c.right = 4;
  // The output is still opaque from the first render, so the low alpha expected below also shows
  // that rendering replaces the old pixels and does not blend over them.
  lx_image::TransparentGradientRender(c, in, out);
  cairo_surface_flush(out);
  // Pixel centres count: the last column is half a pixel from the right of a 4 pixel fade,
  // 0.125^1.2 = 0.08 or an alpha near 21, and the first column is 3.5 pixels away, 0.875^1.2 =
  // 0.85 or about 217.
  const std::uint32_t edge = px[3], inner = px[0];
  EXPECT_LT(edge >> 24, 0x40u);
  EXPECT_GT(inner >> 24, 0xC0u) << "0.875^1.2 of the way in";
  cairo_surface_destroy(in);
  cairo_surface_destroy(out);
}

}  // namespace
