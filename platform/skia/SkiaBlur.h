#pragma once
// The blur image filter of the 2D library: a separable Gaussian over 32-bit
// premultiplied ARGB pixels (cairo's ARGB32), one standard deviation per
// axis. Small sigmas use the kernel itself, reaching 3 sigma either side;
// from sigma 8 on, the mean of two blurs of three box passes each (together
// the Gaussian's variance and fourth moment), whose cost per pixel does not
// depend on sigma. Pixels beyond an edge read as the edge pixel, so a
// picture keeps its colours up to its borders.
#include <cairo.h>

#include <cstdint>

namespace lx::plat {

// Blurs width x height pixels in place, rows strideBytes apart. An axis
// with a sigma of 0 or less (or NaN) is left as it is.
void GaussianBlurArgb32(std::uint32_t* pPixels, int nWidth, int nHeight, int nStrideBytes, float fSigmaX,
                        float fSigmaY);

// The same over an ARGB32 image surface (flushed first, marked dirty
// after); false for any other surface.
bool GaussianBlurSurface(cairo_surface_t* pSurface, float fSigmaX, float fSigmaY);

}  // namespace lx::plat
