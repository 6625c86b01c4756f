#include "skia/SkiaBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The per-pixel steps are small lambdas and lane loops; inlined whatever
// the optimisation level, their sums stay in registers.
#define LX_INLINE __attribute__((always_inline))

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

// A pixel as four floats in one vector.
typedef float Pixel __attribute__((vector_size(16)));
Pixel Load(const float* p) {
  Pixel v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(float* p, Pixel v) { std::memcpy(p, &v, sizeof v); }

typedef std::int32_t Channels __attribute__((vector_size(16)));
typedef std::uint8_t Bytes __attribute__((vector_size(4)));

// Channels in memory order: blue, green, red, alpha.
Pixel ToFloats(std::uint32_t v) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero), zero);
  return reinterpret_cast<Pixel>(_mm_cvtepi32_ps(c));
#else
  Bytes b;
  std::memcpy(&b, &v, sizeof b);
  return __builtin_convertvector(__builtin_convertvector(b, Channels), Pixel);
#endif
}

// Rounded and clamped to 0..255; premultiplied, so no colour channel
// above alpha (rounding keeps the order, so the colours are held to alpha
// before it).
Channels Rounded(Pixel q) {
  const Pixel lo = {0, 0, 0, 0}, hi = {255, 255, 255, 255};
  q = q < lo ? lo : q;
  q = q > hi ? hi : q;
  const Pixel a = __builtin_shufflevector(q, q, 3, 3, 3, 3);
  q = q > a ? a : q;
  return __builtin_convertvector(q + 0.5f, Channels);
}

// Lines blurred side by side: kLanes lines of `len` pixels, their pixels
// next to each other, pixel i of line l at base + i * step + 4 * l floats.
// A row pass takes kLanes rows (interleaved first), a column pass kLanes
// neighbouring columns, so the running sums of every line stay in
// registers and nothing is turned.
constexpr int kLanes = 4;
struct Lines {
  const float* base;
  std::size_t step;
  int len;
  Pixel At(int l, int i) const { return Load(base + step * static_cast<std::size_t>(i) + 4 * l); }
  Pixel Clamped(int l, int i) const { return At(l, std::clamp(i, 0, len - 1)); }
};
typedef Pixel Group[kLanes];

// f(lane) for every lane, the lane a constant: the lanes' values are
// separate variables without relying on the optimiser to unroll.
template <class F>
LX_INLINE inline void ForLanes(F&& f) {
  [&]<int... L>(std::integer_sequence<int, L...>) LX_INLINE {
    (f(std::integral_constant<int, L>{}), ...);
  }(std::make_integer_sequence<int, kLanes>{});
}

// The lanes' pixels rounded, the first n (up to kLanes) stored at dst.
void ToPixels(const Group& v, std::uint32_t* dst, int n) {
  Channels c[kLanes];
  ForLanes([&](auto l) LX_INLINE { c[l] = Rounded(v[l]); });
  std::uint32_t px[kLanes];
#ifdef __SSE2__
  static_assert(kLanes == 4, "one pack of four pixels");
  auto m = [](Channels x) { return reinterpret_cast<__m128i>(x); };
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(m(c[0]), m(c[1])), _mm_packs_epi32(m(c[2]), m(c[3])));
  if (n == kLanes) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
    return;
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px), bytes);
#else
  for (int l = 0; l < kLanes; ++l) {
    const Bytes b = __builtin_convertvector(c[l], Bytes);
    std::memcpy(&px[l], &b, sizeof px[l]);
  }
#endif
  std::copy(px, px + n, dst);
}

// The direct kernel, symmetric about its centre; sink(i, values) takes
// each blurred pixel of every line.
template <class Sink>
void Convolve(const Lines& in, const std::vector<float>& k, Sink&& sink) {
  const int radius = static_cast<int>(k.size() / 2);
  const float* wt = k.data() + radius;
  auto one = [&](int i, auto read) LX_INLINE {
    Group acc;
    ForLanes([&](auto l) LX_INLINE { acc[l] = wt[0] * read(l, i); });
    for (int t = 1; t <= radius; ++t)
      ForLanes([&](auto l) LX_INLINE { acc[l] += wt[t] * (read(l, i - t) + read(l, i + t)); });
    sink(i, acc);
  };
  auto clamped = [&](int l, int i) LX_INLINE { return in.Clamped(l, i); };
  auto inside = [&](int l, int i) LX_INLINE { return in.At(l, i); };
  // Only pixels within the radius of an edge read past it.
  const int innerFrom = std::min(radius, in.len), innerTo = std::max(innerFrom, in.len - radius);
  for (int i = 0; i < innerFrom; ++i) one(i, clamped);
  for (int i = innerFrom; i < innerTo; ++i) one(i, inside);
  for (int i = innerTo; i < in.len; ++i) one(i, clamped);
}

// Three running boxes of odd widths in one sweep, with pixels beyond an
// edge read as the edge pixel: the second box adds up the first's sums as
// they come out, the third the second's, each keeping the sums it still
// has to take off in a ring. Before the first box reaches the picture
// every sum is the left edge's, so the sweep starts there; it runs the
// picture's length and the boxes' reach once, whatever sigma.
// sink(i, values) takes the last box's sums times `scale` over the three
// widths.
template <class Sink>
void BoxSweep(const Lines& in, const int (&boxes)[3], float scale, std::vector<Pixel>& ring, Sink&& sink) {
  const int w1 = boxes[0], w2 = boxes[1], w3 = boxes[2];
  const int r1 = w1 / 2, r2 = w2 / 2, r3 = w3 / 2;
  ring.resize(static_cast<std::size_t>(w2 + w3) * kLanes);
  Pixel* ring1 = ring.data();                                          // sums of box 1, w2 of them
  Pixel* ring2 = ring.data() + static_cast<std::size_t>(w2) * kLanes;  // sums of box 2, w3
  const float norm = scale / (float(w1) * float(w2) * float(w3));
  Group sum1, sum2, sum3;
  ForLanes([&](auto l) LX_INLINE {
    const Pixel edge = in.At(l, 0) * float(w1);
    sum1[l] = edge;
    for (int k = 0; k < w2; ++k) ring1[k * kLanes + l] = edge;
    sum2[l] = edge * float(w2);
    for (int k = 0; k < w3; ++k) ring2[k * kLanes + l] = sum2[l];
    sum3[l] = sum2[l] * float(w3);
  });
  int k1 = 0, k2 = 0;
  const int lag = r2 + r3;  // the sweep's front runs this far ahead of the output
  const int last = in.len - 1 + lag;
  auto step = [&](int t, auto read) LX_INLINE {
    Group out;
    Pixel* p1 = ring1 + k1 * kLanes;
    Pixel* p2 = ring2 + k2 * kLanes;
    ForLanes([&](auto l) LX_INLINE {
      sum1[l] += read(l, t + r1) - read(l, t - r1 - 1);
      sum2[l] += sum1[l] - p1[l];
      p1[l] = sum1[l];
      sum3[l] += sum2[l] - p2[l];
      p2[l] = sum2[l];
      out[l] = sum3[l] * norm;
    });
    if (++k1 == w2) k1 = 0;
    if (++k2 == w3) k2 = 0;
    if (t >= lag) sink(t - lag, out);
  };
  auto clamped = [&](int l, int i) LX_INLINE { return in.Clamped(l, i); };
  auto inside = [&](int l, int i) LX_INLINE { return in.At(l, i); };
  // Only where the first box reaches past an edge are reads clamped.
  const int first = 1 - r1;
  const int innerFrom = std::clamp(r1 + 1, first, last + 1);
  const int innerTo = std::clamp(in.len - r1, innerFrom, last + 1);
  int t = first;
  for (; t < innerFrom; ++t) step(t, clamped);
  for (; t < innerTo; ++t) step(t, inside);
  for (; t <= last; ++t) step(t, clamped);
}

// One axis of kLanes lines: the kernel, or half of each of the two box
// sweeps. first(i, values) takes the kernel's result or the first sweep's
// half, then(i, values) the second sweep's half.
template <class First, class Then>
void BlurLines(const Lines& in, const AxisBlur& plan, std::vector<Pixel>& ring, First&& first, Then&& then) {
  if (!plan.kernel.empty()) {
    Convolve(in, plan.kernel, first);
    return;
  }
  BoxSweep(in, plan.narrow, 0.5f, ring, first);
  BoxSweep(in, plan.wide, 0.5f, ring, then);
}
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
  // The pixels as floats, blurred along the rows, then down the columns
  // back into the pixels: one rounding only. The rows of floats are padded
  // with zeros to whole groups of columns; lanes past the picture's last
  // row or column are blurred and written nowhere.
  const std::size_t nGroups = (static_cast<std::size_t>(nWidth) + kLanes - 1) / kLanes;
  const std::size_t nPitch = nGroups * kLanes * 4;
  std::unique_ptr<float[]> image(new float[nPitch * static_cast<std::size_t>(nHeight)]);
  auto imageRow = [&](int y) { return image.get() + nPitch * static_cast<std::size_t>(y); };
  for (int y = 0; y < nHeight; ++y)
    std::fill(imageRow(y) + static_cast<std::size_t>(nWidth) * 4, imageRow(y) + nPitch, 0.0f);
  std::vector<Pixel> ring;
  if (!px.Active()) {
    for (int y = 0; y < nHeight; ++y) {
      const std::uint32_t* r = row(y);
      float* dst = imageRow(y);
      for (int x = 0; x < nWidth; ++x) Store(dst + static_cast<std::size_t>(x) * 4, ToFloats(r[x]));
    }
  } else {
    // kLanes rows interleaved, pixel x of each side by side, and their blur
    // in the same order.
    const std::size_t nSpan = static_cast<std::size_t>(nWidth) * kLanes * 4;
    std::unique_ptr<float[]> source(new float[nSpan]), blurred(new float[nSpan]);
    for (int y0 = 0; y0 < nHeight; y0 += kLanes) {
      const int nLines = std::min(kLanes, nHeight - y0);
      for (int l = 0; l < kLanes; ++l) {
        const std::uint32_t* r = row(y0 + std::min(l, nLines - 1));
        for (int x = 0; x < nWidth; ++x)
          Store(source.get() + (static_cast<std::size_t>(x) * kLanes + l) * 4, ToFloats(r[x]));
      }
      float* out = blurred.get();
      auto put = [&](int i, const Group& v) LX_INLINE {
        float* o = out + static_cast<std::size_t>(i) * kLanes * 4;
        ForLanes([&](auto l) LX_INLINE { Store(o + 4 * l, v[l]); });
      };
      auto add = [&](int i, const Group& v) LX_INLINE {
        float* o = out + static_cast<std::size_t>(i) * kLanes * 4;
        ForLanes([&](auto l) LX_INLINE { Store(o + 4 * l, Load(o + 4 * l) + v[l]); });
      };
      BlurLines(Lines{source.get(), kLanes * 4, nWidth}, px, ring, put, add);
      for (int l = 0; l < nLines; ++l) {
        float* dst = imageRow(y0 + l);
        for (int x = 0; x < nWidth; ++x)
          Store(dst + static_cast<std::size_t>(x) * 4, Load(out + (static_cast<std::size_t>(x) * kLanes + l) * 4));
      }
    }
  }
  std::vector<Pixel> half(py.narrow[0] > 0 ? static_cast<std::size_t>(nHeight) * kLanes : 0);
  for (int x0 = 0; x0 < nWidth; x0 += kLanes) {
    const int nLines = std::min(kLanes, nWidth - x0);
    const Lines in{image.get() + static_cast<std::size_t>(x0) * 4, nPitch, nHeight};
    auto write = [&](int y, const Group& v) LX_INLINE { ToPixels(v, row(y) + x0, nLines); };
    if (!py.Active()) {
      for (int y = 0; y < nHeight; ++y) {
        Group v;
        ForLanes([&](auto l) LX_INLINE { v[l] = in.At(l, y); });
        write(y, v);
      }
      continue;
    }
    auto keep = [&](int y, const Group& v) LX_INLINE {
      ForLanes([&](auto l) LX_INLINE { half[static_cast<std::size_t>(y) * kLanes + l] = v[l]; });
    };
    auto finish = [&](int y, const Group& v) LX_INLINE {
      Group sum;
      ForLanes([&](auto l) LX_INLINE { sum[l] = half[static_cast<std::size_t>(y) * kLanes + l] + v[l]; });
      write(y, sum);
    };
    if (!py.kernel.empty())
      Convolve(in, py.kernel, write);
    else
      BlurLines(in, py, ring, keep, finish);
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

#undef LX_INLINE
