#include "skia/SkiaBlur.h"

#include <algorithm>
#include <cmath>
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

// One line of `count` samples of four channels, edges clamped.
void ConvolveLine(const float* src, float* dst, int nCount, const std::vector<float>& k) {
  const int radius = static_cast<int>(k.size() / 2);
  for (int i = 0; i < nCount; ++i) {
    float acc[4] = {0, 0, 0, 0};
    for (int t = -radius; t <= radius; ++t) {
      const float wt = k[static_cast<std::size_t>(t + radius)];
      const float* p = src + static_cast<std::size_t>(std::clamp(i + t, 0, nCount - 1)) * 4;
      for (int c = 0; c < 4; ++c) acc[c] += wt * p[c];
    }
    for (int c = 0; c < 4; ++c) dst[static_cast<std::size_t>(i) * 4 + c] = acc[c];
  }
}

// The same line through the three boxes. The line is padded on both sides
// with its edge samples as far as the three boxes reach, so the result is
// that of the combined kernel over clamped edges; each pass narrows the
// span it fills by its radius. `a` and `b` are scratch.
void BoxLine(const float* src, float* dst, int nCount, const int (&boxes)[3], std::vector<float>& a,
             std::vector<float>& b) {
  int pad = 0;
  for (int w : boxes) pad += w / 2;
  const int nLen = nCount + 2 * pad;
  a.resize(static_cast<std::size_t>(nLen) * 4);
  b.resize(a.size());
  for (int i = 0; i < nLen; ++i) {
    const float* p = src + static_cast<std::size_t>(std::clamp(i - pad, 0, nCount - 1)) * 4;
    for (int c = 0; c < 4; ++c) a[static_cast<std::size_t>(i) * 4 + c] = p[c];
  }
  float* in = a.data();
  float* out = b.data();
  int lo = 0, hi = nLen;  // the span of `in` that holds samples
  for (int w : boxes) {
    const int r = w / 2;
    const float scale = 1.0f / static_cast<float>(w);
    float sum[4] = {0, 0, 0, 0};
    for (int j = lo; j < lo + w - 1; ++j)
      for (int c = 0; c < 4; ++c) sum[c] += in[static_cast<std::size_t>(j) * 4 + c];
    for (int i = lo + r; i < hi - r; ++i) {
      const std::size_t add = static_cast<std::size_t>(i + r) * 4, sub = static_cast<std::size_t>(i - r) * 4;
      for (int c = 0; c < 4; ++c) {
        sum[c] += in[add + c];
        out[static_cast<std::size_t>(i) * 4 + c] = sum[c] * scale;
        sum[c] -= in[sub + c];
      }
    }
    lo += r;
    hi -= r;
    std::swap(in, out);
  }
  for (int i = 0; i < nCount; ++i)
    for (int c = 0; c < 4; ++c)
      dst[static_cast<std::size_t>(i) * 4 + c] = in[static_cast<std::size_t>(i + pad) * 4 + c];
}

// `wide` holds the wide blur of the line (scratch as a and b).
void BlurLine(const float* src, float* dst, int nCount, const AxisBlur& plan, std::vector<float>& a,
              std::vector<float>& b, std::vector<float>& wide) {
  if (!plan.kernel.empty()) {
    ConvolveLine(src, dst, nCount, plan.kernel);
    return;
  }
  wide.resize(static_cast<std::size_t>(nCount) * 4);
  BoxLine(src, dst, nCount, plan.narrow, a, b);
  BoxLine(src, wide.data(), nCount, plan.wide, a, b);
  for (std::size_t i = 0; i < wide.size(); ++i) dst[i] = 0.5f * (dst[i] + wide[i]);
}


// The three boxes down a strip of columns of the float image (rows nRow
// floats apart), `nFloats` floats wide from `first`: the same sums as
// BoxLine, a row of the strip at a time. `a` and `b` are scratch; the
// strip's result goes to dst, nFloats a row.
void BoxStrip(const float* first, std::size_t nRow, int nHeight, std::size_t nFloats, const int (&boxes)[3],
              std::vector<float>& a, std::vector<float>& b, float* dst) {
  int pad = 0;
  for (int w : boxes) pad += w / 2;
  const int nLen = nHeight + 2 * pad;
  a.resize(static_cast<std::size_t>(nLen) * nFloats);
  b.resize(a.size());
  std::vector<float> sum(nFloats);
  auto source = [&](int i) { return first + nRow * static_cast<std::size_t>(std::clamp(i - pad, 0, nHeight - 1)); };
  const float* in = nullptr;  // null: read the padded source
  float* out = a.data();
  int lo = 0, hi = nLen;
  for (int w : boxes) {
    const int r = w / 2;
    const float scale = 1.0f / static_cast<float>(w);
    auto rowIn = [&](int i) { return in ? in + static_cast<std::size_t>(i) * nFloats : source(i); };
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int j = lo; j < lo + w - 1; ++j) {
      const float* p = rowIn(j);
      for (std::size_t k = 0; k < nFloats; ++k) sum[k] += p[k];
    }
    for (int i = lo + r; i < hi - r; ++i) {
      const float* add = rowIn(i + r);
      const float* sub = rowIn(i - r);
      float* o = out + static_cast<std::size_t>(i) * nFloats;
      for (std::size_t k = 0; k < nFloats; ++k) {
        sum[k] += add[k];
        o[k] = sum[k] * scale;
        sum[k] -= sub[k];
      }
    }
    lo += r;
    hi -= r;
    in = out;
    out = out == a.data() ? b.data() : a.data();
  }
  std::copy(in + static_cast<std::size_t>(pad) * nFloats, in + static_cast<std::size_t>(pad + nHeight) * nFloats, dst);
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
  // Rows into a float copy (blurred when asked), then columns back into
  // the pixels: one rounding only.
  const std::size_t nRow = static_cast<std::size_t>(nWidth) * 4;
  std::vector<float> image(nRow * static_cast<std::size_t>(nHeight));
  std::vector<float> line(std::max(nRow, static_cast<std::size_t>(nHeight) * 4));
  std::vector<float> out(line.size());
  std::vector<float> scratchA, scratchB;
  std::vector<float> wide;
  for (int y = 0; y < nHeight; ++y) {
    const std::uint32_t* r = row(y);
    float* dst = image.data() + nRow * static_cast<std::size_t>(y);
    float* src = px.Active() ? line.data() : dst;
    for (int x = 0; x < nWidth; ++x)
      for (int c = 0; c < 4; ++c) src[static_cast<std::size_t>(x) * 4 + c] = static_cast<float>((r[x] >> (8 * c)) & 0xFF);
    if (px.Active()) BlurLine(src, dst, nWidth, px, scratchA, scratchB, wide);
  }
  auto store = [&](int x, int y, const float* q) {
    unsigned v[4];
    for (int c = 0; c < 4; ++c) v[c] = static_cast<unsigned>(std::clamp(q[c], 0.0f, 255.0f) + 0.5f);
    // Premultiplied: no colour channel above alpha.
    for (int c = 0; c < 3; ++c) v[c] = std::min(v[c], v[3]);
    row(y)[x] = v[0] | (v[1] << 8) | (v[2] << 16) | (v[3] << 24);
  };
  if (py.Active() && py.kernel.empty()) {
    // Box passes down strips of columns, whole rows of the strip at once.
    constexpr int kStrip = 64;
    std::vector<float> stripA, stripB, narrow, broad;
    for (int x0 = 0; x0 < nWidth; x0 += kStrip) {
      const int nCols = std::min(kStrip, nWidth - x0);
      const std::size_t nFloats = static_cast<std::size_t>(nCols) * 4;
      narrow.resize(nFloats * static_cast<std::size_t>(nHeight));
      broad.resize(narrow.size());
      const float* first = image.data() + static_cast<std::size_t>(x0) * 4;
      BoxStrip(first, nRow, nHeight, nFloats, py.narrow, stripA, stripB, narrow.data());
      BoxStrip(first, nRow, nHeight, nFloats, py.wide, stripA, stripB, broad.data());
      for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nCols; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * nFloats + static_cast<std::size_t>(x) * 4;
          float q[4];
          for (int c = 0; c < 4; ++c) q[c] = 0.5f * (narrow[at + c] + broad[at + c]);
          store(x0 + x, y, q);
        }
    }
    return;
  }
  for (int x = 0; x < nWidth; ++x) {
    for (int y = 0; y < nHeight; ++y)
      for (int c = 0; c < 4; ++c)
        line[static_cast<std::size_t>(y) * 4 + c] = image[nRow * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 4 + c];
    const float* col = line.data();
    if (py.Active()) {
      BlurLine(line.data(), out.data(), nHeight, py, scratchA, scratchB, wide);
      col = out.data();
    }
    for (int y = 0; y < nHeight; ++y) store(x, y, col + static_cast<std::size_t>(y) * 4);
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
