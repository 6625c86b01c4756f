#include "skia/SkiaBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lx::plat {

namespace {

// Normalised weights from -radius to +radius; empty for no blur.
std::vector<float> Kernel(float fSigma) {
  if (!(fSigma > 0.0f)) return {};
  // Sigmas far beyond any picture are held where the kernel stays finite.
  const float sigma = std::min(fSigma, 4096.0f);
  const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
  std::vector<float> w(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0.0;
  for (int i = -radius; i <= radius; ++i) {
    const double v = std::exp(-(double(i) * i) / (2.0 * double(sigma) * sigma));
    w[static_cast<std::size_t>(i + radius)] = static_cast<float>(v);
    sum += v;
  }
  for (float& v : w) v = static_cast<float>(v / sum);
  return w;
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

}  // namespace

void GaussianBlurArgb32(std::uint32_t* pPixels, int nWidth, int nHeight, int nStrideBytes, float fSigmaX,
                        float fSigmaY) {
  if (!pPixels || nWidth <= 0 || nHeight <= 0 || nStrideBytes < nWidth * 4) return;
  const std::vector<float> kx = Kernel(fSigmaX);
  const std::vector<float> ky = Kernel(fSigmaY);
  if (kx.empty() && ky.empty()) return;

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
  for (int y = 0; y < nHeight; ++y) {
    const std::uint32_t* r = row(y);
    float* dst = image.data() + nRow * static_cast<std::size_t>(y);
    float* src = kx.empty() ? dst : line.data();
    for (int x = 0; x < nWidth; ++x)
      for (int c = 0; c < 4; ++c) src[static_cast<std::size_t>(x) * 4 + c] = static_cast<float>((r[x] >> (8 * c)) & 0xFF);
    if (!kx.empty()) ConvolveLine(src, dst, nWidth, kx);
  }
  for (int x = 0; x < nWidth; ++x) {
    for (int y = 0; y < nHeight; ++y)
      for (int c = 0; c < 4; ++c)
        line[static_cast<std::size_t>(y) * 4 + c] = image[nRow * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 4 + c];
    const float* col = line.data();
    if (!ky.empty()) {
      ConvolveLine(line.data(), out.data(), nHeight, ky);
      col = out.data();
    }
    for (int y = 0; y < nHeight; ++y) {
      const float* q = col + static_cast<std::size_t>(y) * 4;
      unsigned v[4];
      for (int c = 0; c < 4; ++c) v[c] = static_cast<unsigned>(std::clamp(std::lround(q[c]), 0L, 255L));
      // Premultiplied: no colour channel above alpha.
      for (int c = 0; c < 3; ++c) v[c] = std::min(v[c], v[3]);
      row(y)[x] = v[0] | (v[1] << 8) | (v[2] << 16) | (v[3] << 24);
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
