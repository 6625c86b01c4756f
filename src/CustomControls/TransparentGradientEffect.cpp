#include "CustomControls/TransparentGradientEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lx_image {

float TransparentGradientFade(float x) {
  const float a = std::fabs(x);
  if (a == 0.0f) return 0.0f;
  // Through the base-2 logarithm and exponential, as a shader computes it.
  return std::min(std::exp2(1.2f * std::log2(a)), 1.0f);
}

float TransparentGradientFactor(const TransparentGradientConstants& c, float u, float v) {
  auto edge = [](float width, float distance, float extent, float dpi) {
    if (width <= 0.0f) return 1.0f;
    return TransparentGradientFade(distance * extent / width * dpi / 96.0f);
  };
  return edge(c.left, u, c.renderTargetWidth, c.dpiX) * edge(c.top, v, c.renderTargetHeight, c.dpiY) *
         edge(c.right, c.viewportRight - u, c.renderTargetWidth, c.dpiX) *
         edge(c.bottom, c.viewportBottom - v, c.renderTargetHeight, c.dpiY);
}

TransparentGradientConstants TransparentGradientForImageStatic(int cx, int cy, double bw, double bh, double dAlpha,
                                                               double dOpacity, double dDpi) {
  TransparentGradientConstants c;
  c.renderTargetWidth = static_cast<float>(cx);
  c.renderTargetHeight = static_cast<float>(cy);
  c.dpiX = c.dpiY = static_cast<float>(dDpi);
  c.alpha = static_cast<float>(dAlpha * dOpacity);
  // Empty sizes go through the same formulas: a zero divisor gives an
  // infinite (or undefined) ratio and scale, which the renderer refuses.
  if (bw / bh > double(cx) / cy) {
    // Wider than the element: a horizontally centred crop, no fading.
    const double s = cy / bh, w = cx / (s * bw);
    c.uBegin = static_cast<float>((1 - w) * 0.5);
    c.scale = static_cast<float>(s);
    c.viewportRight = static_cast<float>(w);
  } else {
    const double s = cx / bw, h = cy / (s * bh);
    c.left = 200.0f;
    c.right = 200.0f;
    c.bottom = static_cast<float>(240 * h);
    c.vBegin = static_cast<float>((1 - h) * 0.5);
    c.scale = static_cast<float>(s);
    c.viewportBottom = static_cast<float>(h);
  }
  return c;
}

void TransparentGradientRender(const TransparentGradientConstants& c, cairo_surface_t* input, cairo_surface_t* output) {
  // An empty picture or element gives no finite positive scale: nothing to draw.
  if (!input || !output || !(c.scale > 0) || !std::isfinite(c.scale)) return;
  const int iw = cairo_image_surface_get_width(input), ih = cairo_image_surface_get_height(input);
  const int ow = cairo_image_surface_get_width(output), oh = cairo_image_surface_get_height(output);
  if (iw <= 0 || ih <= 0 || ow <= 0 || oh <= 0) return;
  // The sample: output X shows input pixel (uBegin + uLength * X / (iw * scale)) * iw.
  cairo_t* cr = cairo_create(output);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_scale(cr, c.scale / c.uLength, c.scale / c.vLength);
  cairo_translate(cr, -c.uBegin * iw, -c.vBegin * ih);
  cairo_set_source_surface(cr, input, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(output);
  unsigned char* data = cairo_image_surface_get_data(output);
  const int stride = cairo_image_surface_get_stride(output);
  const float du = 1.0f / (iw * c.scale), dv = 1.0f / (ih * c.scale);
  for (int y = 0; y < oh; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    const float v = (y + 0.5f) * dv;
    for (int x = 0; x < ow; ++x) {
      const float f = TransparentGradientFactor(c, (x + 0.5f) * du, v) * c.alpha;
      const std::uint32_t p = row[x];
      auto ch = [&](int shift, float k) {
        const float value = float((p >> shift) & 0xFF) * f * k;
        return std::uint32_t(std::clamp(std::lround(value), 0L, 255L)) << shift;
      };
      row[x] = ch(24, 1.0f) | ch(16, 0.88f) | ch(8, 0.88f) | ch(0, 0.88f);
    }
  }
  cairo_surface_mark_dirty(output);
}

}  // namespace lx_image
