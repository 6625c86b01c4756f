#include "skia/SkiaBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace lx::plat {

namespace {

// Below this sigma the kernel is applied directly; from it on, box passes
// at a cost per pixel that does not grow with sigma.
constexpr float kBoxFromSigma = 8.0f;
// Sigmas far beyond any picture are held where the kernel stays finite.
constexpr float kMaxSigma = 4096.0f;

// Three odd box widths, wl and wl + 2 (m of the first), whose variances
// (w^2 - 1) / 12 add up to `variance` as closely as they can.
void BoxWidths(double variance, int (&boxes)[3]) {
  int wl = static_cast<int>(std::floor(std::sqrt(12.0 * variance / 3.0 + 1.0)));
  if (wl % 2 == 0) --wl;
  wl = std::max(wl, 1);
  const int wu = wl + 2;
  const double mIdeal = (12.0 * variance - 3.0 * wl * wl - 12.0 * wl - 9.0) / (-4.0 * wl - 4.0);
  const int m = std::clamp(static_cast<int>(std::lround(mIdeal)), 0, 3);
  for (int i = 0; i < 3; ++i) boxes[i] = i < m ? wl : wu;
}

// How one axis is blurred: a direct kernel, or the mean of two blurs of
// three boxes each. One three-box blur is flatter than the Gaussian (its
// CDF is off by about one per cent, several levels on a hard edge); two of
// variances sigma^2 (1 -+ d) averaged have the Gaussian's fourth moment
// as well as its variance, and stay within a level of it.
struct AxisBlur {
  std::vector<float> kernel;  // normalised weights from -radius to +radius
  int narrow[3] = {0, 0, 0};  // odd widths; 0 when the kernel is used
  int wide[3] = {0, 0, 0};
  bool Active() const { return !kernel.empty() || narrow[0] > 0; }
};

AxisBlur Plan(float fSigma) {
  AxisBlur plan;
  if (!(fSigma > 0.0f)) return plan;
  const double sigma = std::min(fSigma, kMaxSigma);
  if (sigma >= kBoxFromSigma) {
    // Three boxes have a kurtosis of 3 - 1.2 / 3 = 2.6 sigma^4; the mean of
    // the two reaches 3 when d^2 = 0.4 / 2.6.
    const double d = std::sqrt(0.4 / 2.6);
    BoxWidths(sigma * sigma * (1.0 - d), plan.narrow);
    BoxWidths(sigma * sigma * (1.0 + d), plan.wide);
    return plan;
  }
  const int radius = static_cast<int>(std::ceil(sigma * 3.0));
  plan.kernel.resize(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0.0;
  for (int i = -radius; i <= radius; ++i) {
    const double v = std::exp(-(double(i) * i) / (2.0 * sigma * sigma));
    plan.kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(v);
    sum += v;
  }
  for (float& v : plan.kernel) v = static_cast<float>(v / sum);
  return plan;
}

// The blur runs along one axis of a strip: `nLen` samples, each a row of
// `nFloats` floats (pixels of four channels side by side across the strip),
// sample i at first + i * nStep. The rows of a strip are added as vectors,
// so the work per float is the same whichever axis is blurred.
struct Strip {
  const float* first;
  std::size_t nStep;
  int nLen;
  std::size_t nFloats;
  const float* Row(int i) const { return first + nStep * static_cast<std::size_t>(std::clamp(i, 0, nLen - 1)); }
};

// Scratch kept across strips and lines.
struct Scratch {
  std::vector<float> a, b, sum;
};

// Row operations a pixel (four floats) at a time, in one vector each. The
// rows always hold whole pixels.
typedef float Pixel __attribute__((vector_size(16)));
Pixel Load(const float* p) {
  Pixel v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(float* p, Pixel v) { std::memcpy(p, &v, sizeof v); }

typedef std::int32_t Channels __attribute__((vector_size(16)));

Pixel ToFloats(std::uint32_t v) {
  const Channels c = {std::int32_t(v & 0xFF), std::int32_t((v >> 8) & 0xFF), std::int32_t((v >> 16) & 0xFF),
                      std::int32_t(v >> 24)};
  return __builtin_convertvector(c, Pixel);
}

// Rounded and clamped to 0..255; premultiplied, so no colour channel
// above alpha.
std::uint32_t ToPixel(Pixel q) {
  const Pixel lo = {0, 0, 0, 0}, hi = {255, 255, 255, 255};
  q = q < lo ? lo : q;
  q = q > hi ? hi : q;
  const Channels c = __builtin_convertvector(q + 0.5f, Channels);
  const std::uint32_t a = std::uint32_t(c[3]);
  return std::min(std::uint32_t(c[0]), a) | (std::min(std::uint32_t(c[1]), a) << 8) |
         (std::min(std::uint32_t(c[2]), a) << 16) | (a << 24);
}

void AddRow(float* sum, const float* p, std::size_t n) {
  for (std::size_t f = 0; f < n; f += 4) Store(sum + f, Load(sum + f) + Load(p + f));
}
void AddScaledRow(float* o, const float* p, float wt, std::size_t n) {
  for (std::size_t f = 0; f < n; f += 4) Store(o + f, Load(o + f) + wt * Load(p + f));
}
// One step of a running box: the sample entering is added, the mean
// written (or, when `accumulate`, added to what is there), the sample
// leaving taken off.
template <bool accumulate>
void SlideRow(float* sum, const float* add, const float* sub, float* o, std::size_t n, float scale) {
  for (std::size_t f = 0; f < n; f += 4) {
    const Pixel v = Load(sum + f) + Load(add + f);
    if constexpr (accumulate)
      Store(o + f, Load(o + f) + v * scale);
    else
      Store(o + f, v * scale);
    Store(sum + f, v - Load(sub + f));
  }
}

// The direct kernel: dst gets nLen rows of nFloats.
void ConvolveStrip(const Strip& s, const std::vector<float>& k, float* dst) {
  const int radius = static_cast<int>(k.size() / 2);
  for (int i = 0; i < s.nLen; ++i) {
    float* o = dst + static_cast<std::size_t>(i) * s.nFloats;
    std::fill(o, o + s.nFloats, 0.0f);
    for (int t = -radius; t <= radius; ++t) {
      const float wt = k[static_cast<std::size_t>(t + radius)];
      AddScaledRow(o, s.Row(i + t), wt, s.nFloats);
    }
  }
}

// Three box passes over the strip with edges read as the edge sample: the
// combined kernel over clamped edges. Beyond either edge every pass gives
// back the edge sample wherever its window lies wholly outside, so a pass
// keeps only the samples its window makes differ from the edge, and only
// as far out as the passes after it still read: the work grows with the
// strip, not with sigma. The last pass writes nLen rows into dst times
// `weight`, or adds them to dst when `accumulate`.
template <bool accumulate>
void BoxStrip(const Strip& s, const int (&boxes)[3], float weight, Scratch& sc, float* dst) {
  int pad = 0;
  for (int w : boxes) pad += w / 2;
  const std::size_t nF = s.nFloats;
  const std::size_t nRows = static_cast<std::size_t>(s.nLen + 2 * pad);
  if (sc.a.size() < nRows * nF) sc.a.resize(nRows * nF);
  if (sc.b.size() < nRows * nF) sc.b.resize(nRows * nF);
  sc.sum.resize(nF);
  const float* left = s.Row(0);
  const float* right = s.Row(s.nLen - 1);
  // The samples held: [lo, hi) of `in`, row i at in + (i + pad) * nF; null
  // reads the strip itself.
  const float* in = nullptr;
  int lo = 0, hi = s.nLen;
  auto rowIn = [&](int i) -> const float* {
    if (i < lo) return left;
    if (i >= hi) return right;
    return in ? in + static_cast<std::size_t>(i + pad) * nF : s.Row(i);
  };
  int after = pad;  // how far beyond the edges the remaining passes read
  float* out = sc.a.data();
  float* sum = sc.sum.data();
  for (int n = 0; n < 3; ++n) {
    const int w = boxes[n];
    const int r = w / 2;
    after -= r;
    const int from = std::max(lo - r, -after);
    const int to = std::min(hi + r, s.nLen + after);
    std::fill(sum, sum + nF, 0.0f);
    for (int j = from - r; j < from + r; ++j) AddRow(sum, rowIn(j), nF);
    const float scale = 1.0f / static_cast<float>(w);
    if (n < 2) {
      for (int i = from; i < to; ++i)
        SlideRow<false>(sum, rowIn(i + r), rowIn(i - r), out + static_cast<std::size_t>(i + pad) * nF, nF, scale);
    } else {
      // after is 0 here: the last pass spans the strip exactly.
      for (int i = from; i < to; ++i)
        SlideRow<accumulate>(sum, rowIn(i + r), rowIn(i - r), dst + static_cast<std::size_t>(i) * nF, nF,
                             scale * weight);
    }
    lo = from;
    hi = to;
    in = out;
    out = out == sc.a.data() ? sc.b.data() : sc.a.data();
  }
}

// One axis of a strip into dst (nLen rows of nFloats).
void BlurStrip(const Strip& s, const AxisBlur& plan, Scratch& sc, float* dst) {
  if (!plan.kernel.empty()) {
    ConvolveStrip(s, plan.kernel, dst);
    return;
  }
  BoxStrip<false>(s, plan.narrow, 0.5f, sc, dst);
  BoxStrip<true>(s, plan.wide, 0.5f, sc, dst);
}

// Pixels across a strip: enough to fill vector lanes, few enough that a
// strip's scratch stays in cache.
constexpr int kStrip = 32;
}  // namespace

void GaussianBlurArgb32(std::uint32_t* pPixels, int nWidth, int nHeight, int nStrideBytes, float fSigmaX,
                        float fSigmaY) {
  if (!pPixels || nWidth <= 0 || nHeight <= 0 || nStrideBytes < nWidth * 4) return;
  const AxisBlur px = Plan(fSigmaX);
  const AxisBlur py = Plan(fSigmaY);
  if (!px.Active() && !py.Active()) return;

  auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pPixels) +
                                            static_cast<std::size_t>(y) * static_cast<std::size_t>(nStrideBytes));
  };
  // The pixels as floats, blurred along the rows (a block of rows at a
  // time, turned so the rows lie across the strip), then down the columns
  // back into the pixels: one rounding only.
  const std::size_t nRow = static_cast<std::size_t>(nWidth) * 4;
  std::unique_ptr<float[]> image(new float[nRow * static_cast<std::size_t>(nHeight)]);
  Scratch sc;
  std::vector<float> block, blurred;
  for (int y0 = 0; y0 < nHeight; y0 += kStrip) {
    const int nRows = std::min(kStrip, nHeight - y0);
    if (!px.Active()) {
      for (int y = y0; y < y0 + nRows; ++y) {
        const std::uint32_t* r = row(y);
        float* dst = image.get() + nRow * static_cast<std::size_t>(y);
        for (int x = 0; x < nWidth; ++x) Store(dst + static_cast<std::size_t>(x) * 4, ToFloats(r[x]));
      }
      continue;
    }
    const std::size_t nF = static_cast<std::size_t>(nRows) * 4;
    block.resize(nF * static_cast<std::size_t>(nWidth));
    blurred.resize(block.size());
    for (int y = 0; y < nRows; ++y) {
      const std::uint32_t* r = row(y0 + y);
      for (int x = 0; x < nWidth; ++x)
        Store(block.data() + static_cast<std::size_t>(x) * nF + static_cast<std::size_t>(y) * 4, ToFloats(r[x]));
    }
    BlurStrip(Strip{block.data(), nF, nWidth, nF}, px, sc, blurred.data());
    for (int y = 0; y < nRows; ++y) {
      float* dst = image.get() + nRow * static_cast<std::size_t>(y0 + y);
      for (int x = 0; x < nWidth; ++x)
        Store(dst + static_cast<std::size_t>(x) * 4,
              Load(blurred.data() + static_cast<std::size_t>(x) * nF + static_cast<std::size_t>(y) * 4));
    }
  }
  for (int x0 = 0; x0 < nWidth; x0 += kStrip) {
    const int nCols = std::min(kStrip, nWidth - x0);
    const std::size_t nF = static_cast<std::size_t>(nCols) * 4;
    const Strip strip{image.get() + static_cast<std::size_t>(x0) * 4, nRow, nHeight, nF};
    const float* col = nullptr;
    if (py.Active()) {
      blurred.resize(nF * static_cast<std::size_t>(nHeight));
      BlurStrip(strip, py, sc, blurred.data());
      col = blurred.data();
    }
    for (int y = 0; y < nHeight; ++y) {
      const float* q = col ? col + static_cast<std::size_t>(y) * nF : strip.Row(y);
      std::uint32_t* r = row(y) + x0;
      for (int x = 0; x < nCols; ++x) r[x] = ToPixel(Load(q + static_cast<std::size_t>(x) * 4));
    }
  }
}

bool GaussianBlurSurface(cairo_surface_t* pSurface, float fSigmaX, float fSigmaY) {
  if (!pSurface || cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(pSurface) != CAIRO_FORMAT_ARGB32)
    return false;
  cairo_surface_flush(pSurface);
  unsigned char* data = cairo_image_surface_get_data(pSurface);
  if (!data) return false;
  GaussianBlurArgb32(reinterpret_cast<std::uint32_t*>(data), cairo_image_surface_get_width(pSurface),
                     cairo_image_surface_get_height(pSurface), cairo_image_surface_get_stride(pSurface), fSigmaX,
                     fSigmaY);
  cairo_surface_mark_dirty(pSurface);
  return true;
}

}  // namespace lx::plat
