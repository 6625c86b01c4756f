#pragma once
// The software renderer of the element framework. Every shown window keeps
// a picture of what a user sees: a cairo image surface (ARGB32,
// premultiplied) in device pixels. On the repaint turn (the UI loop going
// idle after a change) each window repaints the union of its dirty
// rectangles: the rectangles of elements whose look or place changed, of
// elements that asked for a redraw, and the whole window after
// InvalidateWindow or a resize. Every element in view inside the repainted
// region receives the paint message 901 with a canvas (IPwCanvas) that draws
// onto the picture in window device pixels. Hidden windows keep no picture
// and paint nothing.
//
// Layout is not changed by painting: texts are measured by the one text
// model and drawn with pango into the measured box, cut at its edge.
//
// A repaint turn costs what changed: an operation on one element marks that
// element's look, reads mark nothing; only a move, a change of visibility,
// order or alpha, or a change to an object many elements may share (a brush,
// a font) walks the tree again. With LX_PW_PAINT_CHECK set in the
// environment every turn also compares what it kept with a walk that looks
// at everything afresh, and stops the process on a difference.
#include <cairo.h>

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "pw/PwKinds.h"

namespace lx::plat {

class CPwNode;

// Brings every shown window's picture up to date now (the repaint turn does
// this by itself; callers that read pictures call it first).
void PwPaintPending();

// The window's picture, up to date; null when the window is hidden or not a
// window of this framework. The surface stays the window's (no reference).
cairo_surface_t* PwWindowPicture(IPwElement* pWindow);
// Writes the window's picture as a PNG file; false when it has none or the
// file cannot be written.
bool PwWriteWindowPicture(IPwElement* pWindow, const std::string& path);

// The windows that have a picture now, in the order they were first shown.
std::vector<CComPtr<IPwElement>> PwPaintedWindows();

// Renders an element's subtree by itself into a new surface of the element's
// device size (tests and tools); the caller destroys it. Null for a hidden or
// empty element.
cairo_surface_t* PwRenderElement(IPwElement* pElement);

// What the last repaint of a window did (tests).
struct PwPaintReport {
  int nRepaints = 0;                  // repaints of this window so far
  std::vector<RECT> dirty;            // the repainted region, device pixels
  std::vector<std::wstring> painted;  // names of the elements that received 901, in paint order
};
PwPaintReport PwLastPaint(IPwElement* pWindow);

// What the repaint turns cost so far (tests, benchmarks): walks over a
// window's tree and looks of an element computed.
struct PwPaintWork {
  long nWalks = 0;
  long nLooks = 0;
  long nWindows = 0;  // windows a repaint turn drew or dropped the picture of
  long nPainted = 0;  // elements the repaints drew (each sent the paint message)
};
PwPaintWork PwPaintWorkDone();

// Marks an element's rectangle for repainting on the next repaint turn.
void PwInvalidateElement(CPwNode* pNode);
// Marks the whole window for repainting on the next repaint turn.
void PwInvalidateWindowPicture(CPwNode* pWindow);
// Something may have changed the look of an element: the next repaint turn
// compares the windows' display lists.
void PwPaintRequested();
// Something may have changed the look of this element only: the next repaint
// turn looks at it again and takes every other element's look as it was.
void PwLookChanged(CPwNode* pNode);
// The element's own alpha moved from nOldAlpha: while it stays above 0 the
// next repaint turn blends it and its subtree anew without a walk over the
// tree; shown or hidden by it, the tree's structure changed.
void PwAlphaChanged(CPwNode* pNode, LONG nOldAlpha);

}  // namespace lx::plat
