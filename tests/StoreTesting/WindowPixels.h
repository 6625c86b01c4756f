#pragma once
// One pixel of a painted picture, for tests that look at what a window shows.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace lx::testing {

// Premultiplied ARGB of one pixel (0 outside the surface or without one).
inline std::uint32_t PixelOf(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return 0;
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace lx::testing
