#pragma once
// Picture files the tests hand to the picture services.
#include <cairo.h>

#include <filesystem>
#include <string>

#include "com/Text.h"

namespace lx::testing {

struct Rgb {
  double r, g, b;
};

// A solid PNG of w x h named name in dir (made when missing); answers its
// path.
inline std::wstring WritePicture(const std::filesystem::path& dir, const std::string& name, int w, int h,
                                 Rgb colour = {0.2, 0.4, 0.6}) {
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return lx::Utf8ToWide(path);
}

}  // namespace lx::testing
