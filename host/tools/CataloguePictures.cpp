// lumenfold-catalogue-pictures: draws the sample catalogue's pictures.
//
// Every file in CATALOG/pictures (subfolders included) keeps its name and its
// size (read from the file that is there); posters get a gradient, a few
// shapes and, when every catalogue item that names them has the same title,
// that title (never a titled item's poster or cover, which its card
// captions, nor a portrait, icon, logo or badge, nor a picture a carousel
// crops and captions itself); a column's title picture its module's title;
// tab icons a small emblem, marks a badge, the
// live lists' game and event icons and team logos and badges a mark of their own. Each
// item's vertical cover (a "vcover_vt_pic" address, asked for as its "/450"
// variant) is made at its own path, at the size of the shared cover "450". Each is saved in the format its extension
// names (JPEG, PNG, WebP, GIF; a PNG named without one stays a PNG), so that
// the demo runs every decoder.
//
//   lumenfold-catalogue-pictures CATALOG_DIR [NAME_PREFIX]
//
// With NAME_PREFIX only the files whose names start with it are drawn.
#include <cairo.h>
#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <json/json.h>
#include <pango/pangocairo.h>
#include <webp/encode.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueNames.h"
#include "basalt/RkDataJson.h"
#include "com/FileBytes.h"
#include "pw/PwPaintText.h"
#include "pw/Resources.h"

namespace fs = std::filesystem;

namespace {

using namespace lx::catalogue_pictures;

std::string ReadFile(const fs::path& p) {
  std::string bytes;
  lx::ReadFileBytes(p, bytes);
  return bytes;
}

std::uint32_t Hash(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

void Rgb(cairo_t* cr, std::uint32_t rgb, double a = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double width, double points, std::uint32_t rgb,
          bool bCentre) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Microsoft YaHei Bold");
  pango_font_description_set_absolute_size(desc, points * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  pango_layout_set_width(layout, int(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, bCentre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
  Rgb(cr, rgb);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

// An RGB colour of a hue, saturation and value, each 0 to 1.
std::uint32_t Hsv(double hh, double s, double v) {
  const double i = std::floor(hh * 6), f = hh * 6 - i, p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  double r = 0, g = 0, b = 0;
  switch (int(i) % 6) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  return (std::uint32_t(r * 255) << 16) | (std::uint32_t(g * 255) << 8) | std::uint32_t(b * 255);
}

void DrawPoster(cairo_t* cr, int w, int h, const std::string& name, const std::string& title) {
  const std::uint32_t seed = Hash(name);
  const double hue = (seed % 360) / 360.0;
  const auto hsv = Hsv;
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, w, h);
  const std::uint32_t c0 = hsv(hue, 0.65, 0.85), c1 = hsv(std::fmod(hue + 0.12, 1.0), 0.8, 0.35);
  cairo_pattern_add_color_stop_rgb(grad, 0, ((c0 >> 16) & 255) / 255.0, ((c0 >> 8) & 255) / 255.0, (c0 & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(grad, 1, ((c1 >> 16) & 255) / 255.0, ((c1 >> 8) & 255) / 255.0, (c1 & 255) / 255.0);
  cairo_set_source(cr, grad);
  cairo_paint(cr);
  cairo_pattern_destroy(grad);
  // A few shapes: discs and a band, placed by the name.
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t r = Hash(name + std::to_string(i));
    Rgb(cr, hsv(std::fmod(hue + 0.5 + i * 0.07, 1.0), 0.5, 0.95), 0.35);
    cairo_arc(cr, (r % 1000) / 1000.0 * w, ((r / 1000) % 1000) / 1000.0 * h, h * (0.12 + (r % 7) * 0.03), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // A game's picture in the my-games rows carries the game's name,
  // introduction and gift count over its left part: the art darkens there.
  if (name.rfind("esports/game/", 0) == 0) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.8);
    cairo_pattern_add_color_stop_rgba(shade, 0.55, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.1);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
  }
  // A picture shown under several titles carries none of them.
  if (title.empty()) return;
  // The title on a band at the top: the cards put their own marks at the bottom.
  // Focus-carousel art is shown scaled and shifted up and left (by up to 90
  // and 233 of its pixels): its band starts below that cut and its text right of it.
  const bool bFocus = name.rfind("focus_", 0) == 0;
  const double top = bFocus ? h * 0.19 : 0, left = bFocus ? w * 0.19 : w * 0.05;
  Rgb(cr, 0x000000, 0.35);
  cairo_rectangle(cr, 0, top, w, h * 0.26);
  cairo_fill(cr);
  Text(cr, title, left, top + h * 0.05, w * 0.95 - left, h * 0.11, 0xFFFFFF, false);
}

// A filled round plate in the mark's colour, lighter at its top.
void Plate(cairo_t* cr, double w, double h, std::uint32_t rgb) {
  const double r = std::min(w, h) * 0.22;
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
  const double red = ((rgb >> 16) & 255) / 255.0, green = ((rgb >> 8) & 255) / 255.0, blue = (rgb & 255) / 255.0;
  cairo_pattern_add_color_stop_rgb(grad, 0, std::min(1.0, red + 0.25), std::min(1.0, green + 0.25), std::min(1.0, blue + 0.25));
  cairo_pattern_add_color_stop_rgb(grad, 1, red * 0.8, green * 0.8, blue * 0.8);
  cairo_set_source(cr, grad);
  cairo_fill(cr);
  cairo_pattern_destroy(grad);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The live lists' game and event icons ("go_60.png", "hero_30.png" ...) and
// team logos and badges ("team_a.png", "team_ytk.png"): each kind is a mark
// of its own, a white emblem on a plate of its colour; a team's shield
// carries its letters.
bool DrawGameMark(cairo_t* cr, int iw, int ih, const std::string& name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  const std::string stem = file.substr(0, file.find('_'));
  const double w = iw, h = ih, u = std::min(w, h) / 60.0;
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double cx = w / 2, cy = h / 2;
  const std::string team = TeamOfMark(file);
  if (!team.empty()) {
    // The live page's teams "A" to "F" keep their colours; any other team
    // takes one of twelve hues by its first letter (neighbouring letters 150 degrees apart).
    static const std::uint32_t kColours[] = {0xD6303A, 0x2D6BD8, 0x1E9E5A, 0xE08A12, 0x7B3FC4, 0x16A3B8};
    std::uint32_t colour = 0;
    if (team.size() == 1 && team[0] >= 'A' && team[0] <= 'F') colour = kColours[team[0] - 'A'];
    else {
      const int letter = team[0] >= 'A' && team[0] <= 'Z' ? team[0] - 'A' : 26 + (team[0] - '0');
      colour = Hsv((letter * 5 % 12) / 12.0, 0.72, 0.8);
    }
    // A shield: flat top, sides curving to a point.
    auto shield = [&](double inset) {
      cairo_move_to(cr, w * 0.14 + inset, h * 0.08 + inset);
      cairo_line_to(cr, w * 0.86 - inset, h * 0.08 + inset);
      cairo_curve_to(cr, w * 0.86 - inset, h * 0.55, w * 0.72, h * 0.8, cx, h * 0.94 - inset);
      cairo_curve_to(cr, w * 0.28, h * 0.8, w * 0.14 + inset, h * 0.55, w * 0.14 + inset, h * 0.08 + inset);
      cairo_close_path(cr);
    };
    shield(0);
    Rgb(cr, colour);
    cairo_fill(cr);
    shield(3 * u);
    Rgb(cr, 0xFFFFFF, 0.85);
    cairo_set_line_width(cr, 2 * u);
    cairo_stroke(cr);
    // Longer names in smaller letters, centred where the shield is widest.
    if (team.size() == 1) Text(cr, team, 0, h * 0.17, w, h * 0.46, 0xFFFFFF, true);
    else {
      const double size = team.size() == 2 ? h * 0.3 : h * 0.22;
      Text(cr, team, 0, h * 0.42 - size * 0.7, w, size, 0xFFFFFF, true);
    }
    return true;
  }
  struct Kind {
    const char* stem;
    std::uint32_t colour;
  };
  static const Kind kKinds[] = {{"go", 0xC99A4B},    {"hero", 0xB8323C}, {"movie", 0x4F4FB8}, {"news", 0x2E7FD0},
                                {"race", 0x3A3F47},  {"sports", 0x2F9E4F}, {"star", 0xE0A01C}, {"tennis", 0x17918A}};
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (stem == k.stem) kind = &k;
  // Only the sized variants ("_30", "_60", "_120"): "movie_normal.png" is a tab icon.
  if (!kind) return false;
  const std::string size = file.substr(stem.size() + 1, file.find('.') - stem.size() - 1);
  if (size.empty() || !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  Plate(cr, w, h, kind->colour);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3 * u);
  if (stem == "go") {
    // A corner of the board with a black and a white stone.
    Rgb(cr, 0x3B2A12, 0.8);
    cairo_set_line_width(cr, 1.5 * u);
    for (int i = 1; i <= 4; ++i) {
      cairo_move_to(cr, w * 0.12, h * i / 5.0);
      cairo_line_to(cr, w * 0.88, h * i / 5.0);
      cairo_move_to(cr, w * i / 5.0, h * 0.12);
      cairo_line_to(cr, w * i / 5.0, h * 0.88);
    }
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.4, h * 0.4, 10 * u, 0, 2 * M_PI);
    Rgb(cr, 0x111111);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.6, h * 0.6, 10 * u, 0, 2 * M_PI);
    Rgb(cr, 0xFFFFFF);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x111111);
    cairo_set_line_width(cr, 1 * u);
    cairo_stroke(cr);
  } else if (stem == "hero") {
    // Two crossed swords.
    for (int side = -1; side <= 1; side += 2) {
      const double x0 = cx - side * 17 * u, x1 = cx + side * 17 * u;
      cairo_set_line_width(cr, 4 * u);
      cairo_move_to(cr, x0, h * 0.16);
      cairo_line_to(cr, x1, h * 0.74);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 3 * u);
      cairo_move_to(cr, x1 - side * 9 * u, h * 0.66);
      cairo_line_to(cr, x1 + side * 3 * u, h * 0.58);
      cairo_stroke(cr);
      cairo_arc(cr, x1 + side * 3 * u, h * 0.8, 3.5 * u, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  } else if (stem == "movie") {
    // A clapperboard.
    cairo_rectangle(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.38);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.38);
    cairo_rotate(cr, -0.3);
    cairo_rectangle(cr, 0, -h * 0.12, w * 0.6, h * 0.12);
    cairo_fill(cr);
    Rgb(cr, kind->colour);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * (0.08 + i * 0.2), -h * 0.12);
      cairo_line_to(cr, w * (0.16 + i * 0.2), -h * 0.12);
      cairo_line_to(cr, w * (0.12 + i * 0.2), 0);
      cairo_line_to(cr, w * (0.04 + i * 0.2), 0);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  } else if (stem == "news") {
    // A microphone on its stand.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, h * 0.3, 7 * u, M_PI, 2 * M_PI);
    cairo_arc(cr, cx, h * 0.48, 7 * u, 0, M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, cx, h * 0.46, 13 * u, 0, M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, h * 0.46 + 13 * u);
    cairo_line_to(cr, cx, h * 0.84);
    cairo_move_to(cr, cx - 9 * u, h * 0.84);
    cairo_line_to(cr, cx + 9 * u, h * 0.84);
    cairo_stroke(cr);
  } else if (stem == "race") {
    // A chequered flag on its pole.
    cairo_move_to(cr, w * 0.24, h * 0.14);
    cairo_line_to(cr, w * 0.24, h * 0.88);
    cairo_stroke(cr);
    const double x0 = w * 0.28, y0 = h * 0.16, cell = w * 0.12;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        if ((row + col) % 2 == 0) cairo_rectangle(cr, x0 + col * cell, y0 + row * cell, cell, cell);
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y0, 4 * cell, 3 * cell);
    cairo_set_line_width(cr, 1.5 * u);
    cairo_stroke(cr);
  } else if (stem == "sports") {
    // A football: a pentagon and its seams.
    cairo_arc(cr, cx, cy, 20 * u, 0, 2 * M_PI);
    cairo_fill(cr);
    Rgb(cr, 0x1B1B1B);
    for (int i = 0; i < 5; ++i) {
      const double a = -M_PI / 2 + i * 2 * M_PI / 5;
      if (i == 0) cairo_move_to(cr, cx + 7 * u * std::cos(a), cy + 7 * u * std::sin(a));
      else cairo_line_to(cr, cx + 7 * u * std::cos(a), cy + 7 * u * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5 * u);
    for (int i = 0; i < 5; ++i) {
      const double a = -M_PI / 2 + i * 2 * M_PI / 5;
      cairo_move_to(cr, cx + 7 * u * std::cos(a), cy + 7 * u * std::sin(a));
      cairo_line_to(cr, cx + 20 * u * std::cos(a), cy + 20 * u * std::sin(a));
    }
    cairo_stroke(cr);
  } else if (stem == "star") {
    Star(cr, cx, cy + 2 * u, 22 * u, 9 * u);
    cairo_fill(cr);
  } else if (stem == "tennis") {
    // A tennis ball with its curved seams.
    cairo_arc(cr, cx, cy, 19 * u, 0, 2 * M_PI);
    Rgb(cr, 0xD8F03A);
    cairo_fill(cr);
    Rgb(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 2.5 * u);
    cairo_arc(cr, cx - 26 * u, cy, 19 * u, -0.75, 0.75);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 26 * u, cy, 19 * u, M_PI - 0.75, M_PI + 0.75);
    cairo_stroke(cr);
  }
  return true;
}

void DrawIcon(cairo_t* cr, int w, int h, const std::string& name) {
  const bool bSelect = name.find("_select") != std::string::npos;
  const bool bMark = name.find("_mark") != std::string::npos;
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (bMark) {
    const double r = h / 2.0;
    Rgb(cr, 0xFF3150);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, r, r, r, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    Text(cr, "NEW", 0, h * 0.05, w, h * 0.62, 0xFFFFFF, true);
    return;
  }
  const std::uint32_t colour = bSelect ? 0xFF5C38 : 0x9A9AA0;
  Rgb(cr, colour);
  cairo_set_line_width(cr, std::max(1.5, w / 12.0));
  const std::uint32_t kind = Hash(name.substr(0, name.find('_'))) % 3;
  const double m = w * 0.18;
  if (kind == 0) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - m, 0, 2 * M_PI);
  } else if (kind == 1) {
    cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  } else {
    cairo_move_to(cr, w / 2.0, m);
    cairo_line_to(cr, w - m, h - m);
    cairo_line_to(cr, m, h - m);
    cairo_close_path(cr);
  }
  if (bSelect) cairo_fill(cr);
  else cairo_stroke(cr);
}

// A column's title picture (a module's "title_icon=" address): the title in
// white beside a small flame in the accent, on a clear ground, at the size
// of the column titles' text.
void DrawTitlePicture(cairo_t* cr, int w, int h, const std::string& title) {
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double u = h / 26.0;
  cairo_move_to(cr, 10 * u, 3 * u);
  cairo_curve_to(cr, 17 * u, 9 * u, 19 * u, 14 * u, 17 * u, 19 * u);
  cairo_curve_to(cr, 15.5 * u, 23 * u, 4.5 * u, 23 * u, 3 * u, 19 * u);
  cairo_curve_to(cr, 1.5 * u, 15 * u, 4 * u, 11 * u, 6 * u, 9 * u);
  cairo_curve_to(cr, 6.5 * u, 12 * u, 8 * u, 13 * u, 9 * u, 13 * u);
  cairo_curve_to(cr, 11 * u, 10 * u, 11 * u, 6 * u, 10 * u, 3 * u);
  cairo_close_path(cr);
  Rgb(cr, 0xFF5C38);
  cairo_fill(cr);
  Text(cr, title, 24 * u, 1 * u, w - 24 * u, 18 * u, 0xFFFFFF, false);
}

// Straight RGB rows of an opaque surface.
std::vector<unsigned char> RgbRows(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<unsigned char> out(std::size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + std::size_t(y) * stride + x * 4;
      unsigned char* o = &out[(std::size_t(y) * w + x) * 3];
      o[0] = p[2], o[1] = p[1], o[2] = p[0];
    }
  return out;
}

bool SaveJpeg(cairo_surface_t* s, const fs::path& path) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<unsigned char> rgb = RgbRows(s);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 82, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[std::size_t(c.next_scanline) * w * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

bool SaveWebp(cairo_surface_t* s, const fs::path& path) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<unsigned char> rgb = RgbRows(s);
  uint8_t* out = nullptr;
  const size_t n = WebPEncodeRGB(rgb.data(), w, h, w * 3, 80, &out);
  if (!n) return false;
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out), std::streamsize(n));
  WebPFree(out);
  return bool(f);
}

bool SaveGif(cairo_surface_t* s, const fs::path& path) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<unsigned char> rgb = RgbRows(s);
  std::vector<GifByteType> r(std::size_t(w) * h), g(r.size()), b(r.size()), out(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = rgb[i * 3], g[i] = rgb[i * 3 + 1], b[i] = rgb[i * 3 + 2];
  int colours = 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(w, h, &colours, r.data(), g.data(), b.data(), out.data(), palette.data()) == GIF_ERROR) return false;
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, &out[std::size_t(y) * w], w) != GIF_ERROR;
  GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) != GIF_ERROR && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: lumenfold-catalogue-pictures CATALOG_DIR [NAME_PREFIX]\n";
    return 2;
  }
  const std::string prefix = argc == 3 ? argv[2] : "";
  const fs::path catalog = argv[1];
  lx::plat::PwFontConfigFile();
  const fs::path pictures = catalog / "pictures";
  std::vector<Json::Value> documents;
  for (const auto& entry : fs::recursive_directory_iterator(catalog)) {
    if (entry.path().extension() != ".json") continue;
    Json::Value root;
    std::string errors, text = ReadFile(entry.path());
    if (lx::plat::ParseJson(text, root, errors)) documents.push_back(std::move(root));
  }
  // Each item's vertical cover gets a file of its own, at the size of the
  // shared cover "450", before the names are read (they name the new files).
  Names names;
  for (const Json::Value& root : documents) CollectNames(root, pictures, names);
  for (const std::string& cover : names.covers) {
    std::error_code ec;
    if (fs::exists(pictures / cover, ec)) continue;
    fs::create_directories((pictures / cover).parent_path(), ec);
    if (ec || !fs::copy_file(pictures / "450", pictures / cover, ec)) {
      std::cerr << cover << ": cannot make the cover from " << (pictures / "450").string() << "\n";
      return 1;
    }
  }
  names = Names();
  for (const Json::Value& root : documents) CollectNames(root, pictures, names);
  int written = 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(pictures))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // A file in a subfolder goes by its path there ("vcover_vt_pic/0/x/450").
    const std::string name = fs::relative(file, pictures).generic_string(), ext = file.extension().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const lx::plat::PictureHeader header = lx::plat::ParsePictureHeader(ReadFile(file));
    if (!header.bOk) {
      std::cerr << name << ": no size in the file, left alone\n";
      continue;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, header.cx, header.cy);
    cairo_t* cr = cairo_create(s);
    const bool bIcon = header.cx <= 64 && header.cy <= 64;
    if (auto title = names.titlePictures.find(name); title != names.titlePictures.end())
      DrawTitlePicture(cr, header.cx, header.cy, title->second);
    else if (DrawGameMark(cr, header.cx, header.cy, name)) {
    } else if (bIcon) DrawIcon(cr, header.cx, header.cy, name);
    else {
      DrawPoster(cr, header.cx, header.cy, name, TitleOf(names, name));
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    bool ok = false;
    // A file named without an extension keeps the format it has.
    if (ext.empty() && header.format == lx::plat::PictureFormat::Png)
      ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    else if (ext == ".jpg" || ext == ".jpeg") ok = SaveJpeg(s, file);
    else if (ext == ".webp") ok = SaveWebp(s, file);
    else if (ext == ".gif") ok = SaveGif(s, file);
    else if (ext == ".png") ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) {
      std::cerr << name << ": cannot write\n";
      return 1;
    }
    ++written;
  }
  std::cout << "drew " << written << " picture(s) in " << pictures.string() << "\n";
  return 0;
}
