/*
 * Draws brush fills and picture frames through cairo and turns pixels grey in place. A brush fill
 * reads the brush's slots, builds the rounded path, then fills it with one colour or a gradient. A
 * picture goes through a clip and a scale, and for the grey look through a pushed group that is
 * desaturated before it is blended. Nothing is kept between calls: the only state is the caller's
 * context or surface. A brush fill leaves its source set on the context, while drawing a picture
 * restores what it changed.
 */
#include "pw/PwPaintOps.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"

namespace lx::plat {

// The colour is not premultiplied, as cairo multiplies by alpha itself. For example, 0x80FF0000 at
// dAlpha 0.5 gives red 1.0 and alpha of about 0.25.
void PwSetSourceArgb(cairo_t* cr, DWORD argb, double dAlpha) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0 * dAlpha);
}

SIZE PwBrushRounding(IPwColorBrush* pBrush) {
  if (!pBrush) return SIZE{};
  PwSlotValue rx, ry;
  pBrush->GetSlot(PwSlot::BrushSlot74, &rx);
  pBrush->GetSlot(PwSlot::BrushSlot76, &ry);
  return SIZE{std::max<LONG>(0, rx.AsInt()), std::max<LONG>(0, ry.AsInt())};
}

// Radii are cut per axis, so a 20 by 10 rectangle with radii 8, 8 gets 8, 5.
void PwRoundedRectangle(cairo_t* cr, const RECT& rc, double rx, double ry) {
  const double w = rc.right - rc.left, h = rc.bottom - rc.top;
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  // Must come before the corners: scaling by 0 would put the context into an error state.
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, rc.left, rc.top, w, h);
    return;
  }
  // Each corner a quarter ellipse of radii rx, ry, clockwise from the top right.
  auto corner = [&](double cx, double cy, double from) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
    cairo_restore(cr);
  };
  // Without a new sub-path the first arc would be joined by a line to wherever an earlier path
  // ended.
  cairo_new_sub_path(cr);
  corner(rc.right - rx, rc.top + ry, -std::numbers::pi / 2);
  corner(rc.right - rx, rc.bottom - ry, 0);
  corner(rc.left + rx, rc.bottom - ry, std::numbers::pi / 2);
  corner(rc.left + rx, rc.top + ry, std::numbers::pi);
  cairo_close_path(cr);
}

void PwFillColorBrush(cairo_t* cr, IPwColorBrush* pBrush, const RECT& rc, double dAlpha) {
  if (!pBrush || rc.right <= rc.left || rc.bottom <= rc.top) return;
  DWORD first = 0;
  pBrush->GetColor(&first);
  PwSlotValue mode, second;
  pBrush->GetSlot(PwSlot::BrushSlot68, &mode);
  // The second colour is read only in gradient mode; if that read does not give S_OK, the brush is
  // filled solid with the first.
  const bool bGradient = mode.AsInt() == kBrushGradientVertical && pBrush->GetSlot(PwSlot::BrushColor64, &second) == S_OK;
  // The rounding is in layout units; rc is in device pixels.
  const SIZE rounding = PwBrushRounding(pBrush);
  // Scaling 1000 keeps three decimals of the factor: a result of 1500 gives 1.5, so a radius of 5
  // becomes 7.5.
  const double scale = Util::Pw::DPI::ScaleX(1000) / 1000.0;
  PwRoundedRectangle(cr, rc, rounding.cx * scale, rounding.cy * scale);
  if (!bGradient) {
    if ((first >> 24) == 0) {
      // Drops the path just built, which would otherwise join the caller's next fill.
      cairo_new_path(cr);
      return;
    }
    PwSetSourceArgb(cr, first, dAlpha);
    cairo_fill(cr);
    return;
  }
  const DWORD last = static_cast<DWORD>(second.AsInt());
  cairo_pattern_t* p = cairo_pattern_create_linear(0, rc.top, 0, rc.bottom);
  auto stop = [&](double at, DWORD c) {
    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                      (c >> 24) / 255.0 * dAlpha);
  };
  stop(0, first);
  stop(1, last);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PwDrawPicture(cairo_t* cr, const CPwPicture& picture, std::size_t nFrame, const RECT& dst, const RECT* src,
                   double dAlpha, bool bGrey) {
  if (picture.Empty() || dst.right <= dst.left || dst.bottom <= dst.top || dAlpha <= 0) return;
  if (nFrame >= picture.FrameCount()) nFrame = 0;
  RECT part{0, 0, picture.Width(), picture.Height()};
  if (src) {
    part.left = std::clamp<LONG>(src->left, 0, picture.Width());
    part.top = std::clamp<LONG>(src->top, 0, picture.Height());
    // The lower bound is part.left, so an inverted src becomes empty instead of negative. In a
    // picture 100 wide, src 50..120 becomes 50..100, which is still stretched over the whole of
    // dst.
    part.right = std::clamp<LONG>(src->right, part.left, picture.Width());
    part.bottom = std::clamp<LONG>(src->bottom, part.top, picture.Height());
  }
  const double pw = part.right - part.left, ph = part.bottom - part.top;
  if (pw <= 0 || ph <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
  // The paint calls below cover the whole clip, and the padded pattern has no end, so this clip is
  // what keeps the picture inside dst.
  cairo_clip(cr);
  if (bGrey) cairo_push_group(cr);
  cairo_translate(cr, dst.left, dst.top);
  cairo_scale(cr, (dst.right - dst.left) / pw, (dst.bottom - dst.top) / ph);
  // The offset puts the part's corner on dst's corner: with src 10..30 and dst 100..140 the scale
  // is 2, and picture column 10 lands at 100.
  cairo_set_source_surface(cr, picture.FrameAt(nFrame).surface, -part.left, -part.top);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  const bool bSameSize = pw == dst.right - dst.left && ph == dst.bottom - dst.top;
  // At equal size, nearest copies pixels unblended. Filter and extend belong to the current
  // source, so they are set after it.
  cairo_pattern_set_filter(pattern, bSameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  if (bGrey) {
    cairo_paint(cr);
    // Popping also brings back the matrix from before the translate and scale, so the group lands
    // in place. The group was painted at full strength; dAlpha is applied once, below.
    cairo_pattern_t* group = cairo_pop_group(cr);
    // Grey through the group's own surface, then on with the alpha.
    cairo_surface_t* s = nullptr;
    cairo_pattern_get_surface(group, &s);
    if (s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
      cairo_surface_flush(s);
      PwDesaturate(s, RECT{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    }
    cairo_set_source(cr, group);
    cairo_paint_with_alpha(cr, dAlpha);
    cairo_pattern_destroy(group);
  } else if (dAlpha >= 1.0) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, dAlpha);
  }
  cairo_restore(cr);
}

// An area of 200 by 100 over a 400 by 400 picture gives a band 200 high, rows 100 to 300. The
// products are 64-bit so that large sizes don't overflow, and the band is at least 1 pixel, even
// for a very thin area.
RECT PwCoverSource(SIZE area, SIZE picture) {
  if (area.cx <= 0 || area.cy <= 0 || picture.cx <= 0 || picture.cy <= 0) return RECT{0, 0, picture.cx, picture.cy};
  // The area wider than the picture: the picture's width, a band of its height.
  if (std::int64_t(area.cx) * picture.cy >= std::int64_t(picture.cx) * area.cy) {
    const LONG h = std::max<LONG>(1, LONG(std::int64_t(picture.cx) * area.cy / area.cx));
    const LONG top = (picture.cy - h) / 2;
    return RECT{0, top, picture.cx, top + h};
  }
  const LONG w = std::max<LONG>(1, LONG(std::int64_t(picture.cy) * area.cx / area.cy));
  const LONG left = (picture.cx - w) / 2;
  return RECT{left, 0, left + w, picture.cy};
}

void PwDesaturate(cairo_surface_t* surface, const RECT& rc) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return;
  // Flush before touching the bytes and mark dirty afterwards, or cairo may miss pending drawing
  // or the new pixels.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return;
  const int x0 = std::clamp<int>(rc.left, 0, w), x1 = std::clamp<int>(rc.right, 0, w);
  const int y0 = std::clamp<int>(rc.top, 0, h), y1 = std::clamp<int>(rc.bottom, 0, h);
  for (int y = y0; y < y1; ++y) {
    unsigned char* p = data + std::size_t(y) * stride + std::size_t(x0) * 4;
    for (int x = x0; x < x1; ++x, p += 4) {
      // Rec. 601 luma on the premultiplied values keeps them premultiplied.
      const unsigned g = (p[2] * 77u + p[1] * 150u + p[0] * 29u + 128u) >> 8;
      // The weights add up to 256, so grey stays within alpha when the channels do: premultiplied
      // red 128 at alpha 128 gives 39. The minimum enforces that limit for other input.
      p[0] = p[1] = p[2] = static_cast<unsigned char>(std::min(g, unsigned(p[3])));
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace lx::plat
