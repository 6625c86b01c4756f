#pragma once
// Drawing steps the renderer and the canvases share: brushes, pictures,
// the grey look. Rectangles are in the user units of the cairo context.
#include <cairo.h>

#include <string>

#include "pw/PwPictures.h"
#include "win/Windows.h"

struct IPwColorBrush;

namespace lx::plat {

// Brush gradient mode 1 (slot 68): from the first colour at the top edge to
// the second (slot 64) at the bottom edge.
constexpr LONG kBrushGradientVertical = 1;

void PwSetSourceArgb(cairo_t* cr, DWORD argb, double dAlpha);
// A colour brush's corner rounding, horizontal (slot 74) and vertical (slot
// 76) radii in layout units; 0 for square corners.
SIZE PwBrushRounding(IPwColorBrush* pBrush);
// Adds rc to the path with corners of radii rx, ry (at most half its width
// and height); a plain rectangle when either is 0.
void PwRoundedRectangle(cairo_t* cr, const RECT& rc, double rx, double ry);
// A solid colour or a vertical gradient brush over rc (device pixels), at
// dAlpha (0..1), its corners rounded as the brush says.
void PwFillColorBrush(cairo_t* cr, IPwColorBrush* pBrush, const RECT& rc, double dAlpha);
// Frame nFrame of a picture stretched into dst; with src only that part of
// it (picture pixels). bGrey draws it desaturated.
void PwDrawPicture(cairo_t* cr, const CPwPicture& picture, std::size_t nFrame, const RECT& dst, const RECT* src,
                   double dAlpha, bool bGrey);
// The part of a picture of size picture (pixels) that covers an area of
// size area at one scale, centred: the whole of one axis, the middle of the
// other.
RECT PwCoverSource(SIZE area, SIZE picture);
// Turns the pixels of rc (surface pixels, clamped) to their grey values.
void PwDesaturate(cairo_surface_t* surface, const RECT& rc);

}  // namespace lx::plat
