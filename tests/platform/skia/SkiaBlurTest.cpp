// The blur filter against a direct two-dimensional Gaussian convolution.
#include "skia/SkiaBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Where two full-contrast edges meet (a card's corners) the box passes'
// small error on each axis multiplies into up to three levels.
constexpr int kCornerTolerance = 3;

// Random premultiplied pixels, some fully transparent and some opaque.
std::vector<std::uint32_t> RandomPixels(int w, int h, unsigned seed) {
  // The generator's sequence is fixed by the C++ standard, so a seed gives the same picture on
  // each run and a failure can be repeated.
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (auto& p : px) {
    const unsigned kind = rng() % 4;
    // About a quarter of the pixels are fully transparent, a quarter opaque, and the rest have a
    // random alpha.
    const unsigned a = kind == 0 ? 0 : (kind == 1 ? 255 : rng() % 256);
    unsigned c[3];
    // A colour never exceeds its alpha, which is what premultiplied means; alpha 0 forces colour
    // 0.
    for (unsigned& v : c) v = a ? rng() % (a + 1) : 0;
    p = c[0] | (c[1] << 8) | (c[2] << 16) | (a << 24);
  }
  return px;
}

// Each output pixel as the weighted sum over the whole 2D kernel, in
// double precision, reading clamped coordinates.
std::vector<std::uint32_t> Reference(const std::vector<std::uint32_t>& in, int w, int h, double sx, double sy) {
  // One axis of the kernel, cut off at three sigmas: sigma 1.5 gives radius ceil(4.5) = 5 and 11
  // weights.
  auto weights = [](double s) {
    std::vector<double> k;
    // Written as "not above 0" so that NaN lands here too, along with 0 and negative values. The
    // single weight 1 leaves that axis as it is.
    if (!(s > 0)) return std::vector<double>{1.0};
    const int r = static_cast<int>(std::ceil(3 * s));
    double sum = 0;
    for (int i = -r; i <= r; ++i) {
      k.push_back(std::exp(-double(i) * i / (2 * s * s)));
      sum += k.back();
    }
    // Scaled to a sum of 1, so cutting the tails off does not darken the picture.
    for (double& v : k) v /= sum;
    return k;
  };
  const std::vector<double> kx = weights(sx), ky = weights(sy);
  // The kernel has 2r + 1 weights, so halving with integer division gives r back, and 0 for the
  // single weight.
  const int rx = static_cast<int>(kx.size() / 2), ry = static_cast<int>(ky.size() / 2);
  std::vector<std::uint32_t> out(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
          // Coordinates outside the picture read the nearest edge pixel, so no weight is lost at
          // the borders.
          const int xx = std::min(std::max(x + dx, 0), w - 1), yy = std::min(std::max(y + dy, 0), h - 1);
          const std::uint32_t p = in[static_cast<std::size_t>(yy) * w + xx];
          const double wt = kx[dx + rx] * ky[dy + ry];
          // Alpha is summed like the colours. That is right only because the pixels are
          // premultiplied: a transparent pixel adds no colour.
          for (int c = 0; c < 4; ++c) acc[c] += wt * ((p >> (8 * c)) & 0xFF);
        }
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c) v |= static_cast<std::uint32_t>(std::lround(acc[c])) << (8 * c);
      out[static_cast<std::size_t>(y) * w + x] = v;
    }
  return out;
}

// The same result, separably: rows then columns in double precision.
std::vector<std::uint32_t> SeparableReference(const std::vector<std::uint32_t>& in, int w, int h, double s) {
  // Needs a sigma above 0; there is no branch for 0 as in Reference, and the weights divide by s *
  // s. It exists for large sigmas: at 30 the radius is 90, so a pixel takes 2 * 181 reads here
  // against 181 * 181 = 32761 in the 2D sum.
  const int r = static_cast<int>(std::ceil(3 * s));
  std::vector<double> k;
  double sum = 0;
  for (int i = -r; i <= r; ++i) {
    k.push_back(std::exp(-double(i) * i / (2 * s * s)));
    sum += k.back();
  }
  for (double& v : k) v /= sum;
  // The first pass is kept in double and not rounded to bytes. Rounding happens once, at the very
  // end, as in Reference; an extra rounding between the passes would use up part of the one level
  // the tests allow.
  std::vector<double> rows(in.size() * 4), cols(in.size() * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        double acc = 0;
        for (int d = -r; d <= r; ++d) {
          const int xx = std::min(std::max(x + d, 0), w - 1);
          acc += k[d + r] * ((in[static_cast<std::size_t>(y) * w + xx] >> (8 * c)) & 0xFF);
        }
        rows[(static_cast<std::size_t>(y) * w + x) * 4 + c] = acc;
      }
  std::vector<std::uint32_t> out(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c) {
        double acc = 0;
        for (int d = -r; d <= r; ++d) {
          // The column pass clamps y as the row pass clamped x, and reads the row results, not the
          // input.
          const int yy = std::min(std::max(y + d, 0), h - 1);
          acc += k[d + r] * rows[(static_cast<std::size_t>(yy) * w + x) * 4 + c];
        }
        v |= static_cast<std::uint32_t>(std::lround(acc)) << (8 * c);
      }
      out[static_cast<std::size_t>(y) * w + x] = v;
    }
  return out;
}

// The bytes are turned into int before subtracting, since an unsigned 3 - 5 would wrap to a huge
// number.
int MaxChannelDifference(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
  return d;
}

TEST(SkiaBlurTest, MatchesTheTwoDimensionalKernelWithClampedEdges) {
  struct Case {
    int w, h;
    float sx, sy;
  };
  // The sizes include pictures smaller than the kernel: 3x3 at sigma 5 has radius 15, so nearly
  // all reads are clamped. A sigma of 0 must leave its axis alone while the other is blurred.
  const Case cases[] = {{9, 7, 1.0f, 1.0f}, {16, 5, 2.5f, 0.0f}, {5, 16, 0.0f, 3.0f}, {13, 11, 1.5f, 4.0f},
                        {3, 3, 5.0f, 5.0f},  {1, 9, 2.0f, 2.0f},  {24, 20, 0.5f, 7.0f},
                        // box passes on one axis, the kernel or nothing on the other
                        {40, 30, 1.0f, 12.0f}, {30, 26, 12.0f, 0.0f}, {70, 3, 9.0f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " sigma " + std::to_string(c.sx) + "," +
                 std::to_string(c.sy));
    std::vector<std::uint32_t> px = RandomPixels(c.w, c.h, static_cast<unsigned>(c.w * 31 + c.h));
    // Computed first, because the blur works in place and overwrites px.
    const std::vector<std::uint32_t> want = Reference(px, c.w, c.h, c.sx, c.sy);
    lx::plat::GaussianBlurArgb32(px.data(), c.w, c.h, c.w * 4, c.sx, c.sy);
    int worst = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
      worst = std::max(worst, MaxChannelDifference(px[i], want[i]));
      // Channels are rounded one by one, so a colour could end a level above its alpha. The one
      // level of tolerance would hide that, hence this separate check.
      for (int ch = 0; ch < 3; ++ch) ASSERT_LE((px[i] >> (8 * ch)) & 0xFF, px[i] >> 24) << "not premultiplied at " << i;
    }
    EXPECT_LE(worst, 1);
  }
}

// Sigmas large enough for the box passes, on pictures of edges, a single
// bright pixel, transparent borders and noise, against the direct kernel.
TEST(SkiaBlurTest, TheBoxPassesFollowTheDirectKernel) {
  struct Case {
    const char* name;
    // Gives the colour at a point from the picture's size, so a case describes a shape and not a
    // pixel list.
    std::function<std::uint32_t(int x, int y, int w, int h)> pixel;
    int nTolerance;
  };
  const std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
  const Case cases[] = {
      {"a single bright pixel", [=](int x, int y, int w, int h) { return x == w / 2 && y == h / 3 ? kWhite : kBlack; }, 1},
      {"a transparent border round an opaque card",
       [=](int x, int y, int w, int h) { return x >= w / 4 && x < 3 * w / 4 && y >= h / 4 && y < 3 * h / 4 ? 0xFF3080C0u : 0u; },
       kCornerTolerance},
      {"a transparent border along a picture's side", [=](int x, int, int w, int) { return x < w / 3 ? 0u : 0xFFC08030u; }, 1},
      {"a vertical edge", [=](int x, int, int w, int) { return x < w / 2 ? kWhite : kBlack; }, 1},
      {"a horizontal edge", [=](int, int y, int, int h) { return y < h / 2 ? kBlack : kWhite; }, 1},
      {"a soft ramp", [=](int x, int y, int w, int h) {
         // Runs from 0 at the top left to 255 at the bottom right, where x + y is 149 + 89 = 238 =
         // w + h - 2.
         const unsigned v = static_cast<unsigned>(255 * (x + y) / (w + h - 2));
         return v | (v << 8) | (v << 16) | 0xFF000000u;
       }, 1},
  };
  const int w = 150, h = 90;
  for (float sigma : {8.0f, 15.0f, 30.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", sigma " + std::to_string(sigma));
      std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = c.pixel(x, y, w, h);
      // Both axes share one sigma above 0 here, which is what the separable form needs; the full
      // 2D sum would be far too slow at these sizes.
      const std::vector<std::uint32_t> want = SeparableReference(px, w, h, sigma);
      lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, sigma, sigma);
      int worst = 0;
      for (std::size_t i = 0; i < px.size(); ++i) worst = std::max(worst, MaxChannelDifference(px[i], want[i]));
      EXPECT_LE(worst, c.nTolerance);
    }
  }
  // Noise stays within one level.
  for (float sigma : {8.0f, 30.0f}) {
    SCOPED_TRACE("noise, sigma " + std::to_string(sigma));
    std::vector<std::uint32_t> px = RandomPixels(120, 70, 11);
    const std::vector<std::uint32_t> want = SeparableReference(px, 120, 70, sigma);
    // The fourth argument is the row length in bytes: 120 pixels of 4 bytes = 480.
    lx::plat::GaussianBlurArgb32(px.data(), 120, 70, 480, sigma, sigma);
    for (std::size_t i = 0; i < px.size(); ++i) ASSERT_LE(MaxChannelDifference(px[i], want[i]), 1) << i;
  }
  // Boxes wider than the picture: the passes reach past both edges at once.
  struct Narrow {
    int w, h;
    float sigma;
  };
  // At sigma 40 the kernel reaches 120 pixels to each side of a picture 33 wide and 2 high.
  for (const Narrow& n : {Narrow{70, 9, 20.0f}, Narrow{5, 40, 12.0f}, Narrow{33, 2, 40.0f}}) {
    SCOPED_TRACE(std::to_string(n.w) + "x" + std::to_string(n.h) + " noise, sigma " + std::to_string(n.sigma));
    std::vector<std::uint32_t> px = RandomPixels(n.w, n.h, 5);
    const std::vector<std::uint32_t> want = SeparableReference(px, n.w, n.h, n.sigma);
    lx::plat::GaussianBlurArgb32(px.data(), n.w, n.h, n.w * 4, n.sigma, n.sigma);
    for (std::size_t i = 0; i < px.size(); ++i) ASSERT_LE(MaxChannelDifference(px[i], want[i]), 1) << i;
  }
}

// Lines are blurred a few at a time: every count of rows and columns left
// over at the picture's end, pictures narrower than the kernel or the
// boxes' reach, each axis on its own path, against the 2D kernel.
TEST(SkiaBlurTest, EverySizeOfPictureMatchesTheKernel) {
  struct Sigmas {
    float sx, sy;
  };
  // The pairs put a small sigma on both axes, a large one on both, one of each, and a large or
  // small one beside an axis that is off. With 9 widths and 5 heights that makes 225 pictures.
  const Sigmas sigmas[] = {{1.5f, 2.0f}, {9.0f, 10.0f}, {2.5f, 8.5f}, {11.0f, 0.0f}, {0.0f, 3.0f}};
  for (const Sigmas& s : sigmas)
    for (int w : {1, 2, 3, 4, 5, 6, 7, 9, 30})
      for (int h : {1, 3, 4, 6, 13}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " sigma " + std::to_string(s.sx) + "," +
                     std::to_string(s.sy));
        std::vector<std::uint32_t> px = RandomPixels(w, h, static_cast<unsigned>(w * 7 + h));
        // The 2D form is used because the axes differ and some are 0, which the separable one does
        // not handle. The largest picture is 30x13, so its cost stays bearable.
        const std::vector<std::uint32_t> want = Reference(px, w, h, s.sx, s.sy);
        lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, s.sx, s.sy);
        for (std::size_t i = 0; i < px.size(); ++i) ASSERT_LE(MaxChannelDifference(px[i], want[i]), 1) << i;
      }
}

// Sigmas far past the picture's size: the boxes reach past both edges
// for many times its length, and the sums stay exact enough.
TEST(SkiaBlurTest, ASigmaFarBeyondThePictureStaysWithinALevel) {
  // At sigma 4000 the kernel has 2 * 12000 + 1 = 24001 weights over 11 pixels, so almost every
  // read is a clamped edge pixel. An error in a long running sum would show here first.
  for (float sigma : {150.0f, 700.0f, 4000.0f}) {
    SCOPED_TRACE("sigma " + std::to_string(sigma));
    std::vector<std::uint32_t> px = RandomPixels(11, 5, 21);
    const std::vector<std::uint32_t> want = SeparableReference(px, 11, 5, sigma);
    lx::plat::GaussianBlurArgb32(px.data(), 11, 5, 44, sigma, sigma);
    for (std::size_t i = 0; i < px.size(); ++i) ASSERT_LE(MaxChannelDifference(px[i], want[i]), 1) << i;
  }
}

// A one-pixel line at the left edge: the clamped edge keeps the line's
// colour strongest at the border, and the other axis is untouched.
TEST(SkiaBlurTest, EdgesReadAsTheEdgePixelAndEachAxisHasItsOwnSigma) {
  const int w = 12, h = 6;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0xFF000000u);
  // Only column 0 is white; every other pixel is opaque black.
  for (int y = 0; y < h; ++y) px[static_cast<std::size_t>(y) * w] = 0xFFFFFFFFu;
  lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, 2.0f, 0.0f);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* r = &px[static_cast<std::size_t>(y) * w];
    // All rows were alike before, and without vertical blur they must stay exactly alike.
    EXPECT_EQ(r[0], px[0]) << "rows differ: the vertical sigma 0 blurred";
    // Grey may only fall with distance from the line. The lowest byte is enough to compare, as the
    // colours are equal.
    for (int x = 1; x < w; ++x) EXPECT_LE(r[x] & 0xFF, r[x - 1] & 0xFF);
    // Every input pixel was opaque, so a blur that mixed in transparency from outside the picture
    // would lower this.
    EXPECT_EQ(r[0] >> 24, 0xFFu);
  }
  // Edge weight: the pixel itself and the clamped ones beyond it.
  EXPECT_GT(px[0] & 0xFF, 0x60u);
  // The radius is 6, so the last column, 11, reads back to column 5 at most and never meets the
  // white one.
  EXPECT_EQ(px[w - 1], 0xFF000000u);
}

TEST(SkiaBlurTest, NoSigmaLeavesThePixelsAndAUniformPictureStaysUniform) {
  // Zero, negative and NaN must all change nothing, compared bit for bit and with no tolerance.
  for (float s : {0.0f, -3.0f, std::nanf("")}) {
    std::vector<std::uint32_t> px = RandomPixels(8, 8, 5);
    const std::vector<std::uint32_t> before = px;
    lx::plat::GaussianBlurArgb32(px.data(), 8, 8, 32, s, s);
    EXPECT_EQ(px, before);
  }
  // Each colour byte is below the alpha of 0x80, so the pixel is validly premultiplied. The result
  // must be exact: weights or box sums that did not add up to a whole would shift it by a level.
  std::vector<std::uint32_t> flat(40 * 30, 0x80402010u);
  lx::plat::GaussianBlurArgb32(flat.data(), 40, 30, 160, 21.0f, 21.0f);
  for (std::uint32_t p : flat) ASSERT_EQ(p, 0x80402010u);
}

// Rows wider than the picture: the words past each row stay untouched.
TEST(SkiaBlurTest, PaddedRowsKeepTheirPadding) {
  // The pitch is in pixels here and becomes bytes at the call. Each row has 6 picture words
  // followed by 3 of padding.
  const int w = 6, h = 4, pitch = 9;
  std::vector<std::uint32_t> px = RandomPixels(w, h, 3);
  std::vector<std::uint32_t> buf(static_cast<std::size_t>(pitch) * h, 0xDEADBEEFu);
  for (int y = 0; y < h; ++y)
    std::memcpy(&buf[static_cast<std::size_t>(y) * pitch], &px[static_cast<std::size_t>(y) * w], w * 4);
  lx::plat::GaussianBlurArgb32(buf.data(), w, h, pitch * 4, 1.0f, 2.0f);
  // Built from the tightly packed copy, which the blur never touched. If padding were read in
  // place of the clamped edge pixel, the right columns would differ from this.
  const std::vector<std::uint32_t> want = Reference(px, w, h, 1.0, 2.0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      EXPECT_LE(MaxChannelDifference(buf[static_cast<std::size_t>(y) * pitch + x], want[static_cast<std::size_t>(y) * w + x]), 1);
    // The marker must survive in every padding word, so the blur may not write past w.
    for (int x = w; x < pitch; ++x) EXPECT_EQ(buf[static_cast<std::size_t>(y) * pitch + x], 0xDEADBEEFu);
  }
}

// The same with the box passes on either axis or both.
TEST(SkiaBlurTest, PaddedRowsKeepTheirPaddingUnderTheBoxPasses) {
  struct Case {
    float sx, sy;
  };
  const int w = 10, h = 7, pitch = 13;
  // Box passes on both axes, on the vertical alone, on the horizontal alone, and on the horizontal
  // beside a small vertical sigma.
  for (const Case& c : {Case{12.0f, 9.0f}, Case{0.0f, 10.0f}, Case{10.0f, 0.0f}, Case{8.0f, 2.0f}}) {
    SCOPED_TRACE("sigma " + std::to_string(c.sx) + "," + std::to_string(c.sy));
    std::vector<std::uint32_t> px = RandomPixels(w, h, 4);
    std::vector<std::uint32_t> buf(static_cast<std::size_t>(pitch) * h, 0xDEADBEEFu);
    for (int y = 0; y < h; ++y)
      std::memcpy(&buf[static_cast<std::size_t>(y) * pitch], &px[static_cast<std::size_t>(y) * w], w * 4);
    lx::plat::GaussianBlurArgb32(buf.data(), w, h, pitch * 4, c.sx, c.sy);
    const std::vector<std::uint32_t> want = Reference(px, w, h, c.sx, c.sy);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        EXPECT_LE(MaxChannelDifference(buf[static_cast<std::size_t>(y) * pitch + x],
                                       want[static_cast<std::size_t>(y) * w + x]),
                  1);
      for (int x = w; x < pitch; ++x) EXPECT_EQ(buf[static_cast<std::size_t>(y) * pitch + x], 0xDEADBEEFu);
    }
  }
}

TEST(SkiaBlurTest, ImageSurface) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 5);
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  // Cairo chooses the row length, so it is asked for and not assumed to be 7 * 4 = 28 bytes.
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<std::uint32_t> px = RandomPixels(7, 5, 9);
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may work from stale contents.
  cairo_surface_flush(s);
  for (int y = 0; y < 5; ++y)
    std::memcpy(cairo_image_surface_get_data(s) + y * stride, &px[static_cast<std::size_t>(y) * 7], 28);
  cairo_surface_mark_dirty(s);
  ASSERT_TRUE(lx::plat::GaussianBlurSurface(s, 1.2f, 0.8f));
  const std::vector<std::uint32_t> want = Reference(px, 7, 5, 1.2, 0.8);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // The stride counts bytes, so it is added to the byte pointer before the cast to 32-bit
      // words.
      const std::uint32_t got = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x];
      EXPECT_LE(MaxChannelDifference(got, want[static_cast<std::size_t>(y) * 7 + x]), 1);
    }
  cairo_surface_destroy(s);

  // Other surfaces are refused and left alone.
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  EXPECT_FALSE(lx::plat::GaussianBlurSurface(rgb, 2, 2));
  EXPECT_FALSE(lx::plat::GaussianBlurSurface(a8, 2, 2));
  EXPECT_FALSE(lx::plat::GaussianBlurSurface(nullptr, 2, 2));
  cairo_surface_destroy(rgb);
  cairo_surface_destroy(a8);
}

}  // namespace
