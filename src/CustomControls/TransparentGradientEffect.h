#pragma once
// The transparent gradient: a picture enlarged by a scale, a window of it
// shown (a crop in texture coordinates) and each edge of the visible area
// faded to transparent over a width, with an overall alpha and the colour
// channels kept at 0.88 of the alpha. Computed on the CPU over premultiplied
// ARGB32 surfaces.
#include <cairo.h>

namespace lx_image {

// The constant block, in the order the effect declares it.
struct TransparentGradientConstants {
  float renderTargetWidth = 0.0f;
  float renderTargetHeight = 0.0f;
  float dpiX = 0.0f;
  float dpiY = 0.0f;
  float left = 0.0f;  // fade widths; 0 or less: that edge does not fade
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float uBegin = 0.0f;  // the window of the input shown
  float vBegin = 0.0f;
  float uLength = 1.0f;
  float vLength = 1.0f;
  float alpha = 1.0f;
  float scale = 1.0f;
  float viewportRight = 1.0f;  // where the right and bottom fades end, 0..1
  float viewportBottom = 1.0f;
};
static_assert(sizeof(TransparentGradientConstants) == 64, "the constant block is 16 floats");

// p(x) = min(|x|^1.2, 1), with p(0) = 0.
float TransparentGradientFade(float x);
// The fade factor at (u, v) of the enlarged picture (each 0..1 across it).
float TransparentGradientFactor(const TransparentGradientConstants& c, float u, float v);

// The values the image static feeds for an element of cx x cy (pixels)
// showing a bw x bh picture with its alpha and the canvas opacity; dpi is
// the display's (96 at 100 %). Empty sizes are not refused: their ratios
// and scale come out infinite or undefined.
TransparentGradientConstants TransparentGradientForImageStatic(int cx, int cy, double bw, double bh, double dAlpha,
                                                               double dOpacity, double dDpi);

// Draws the effect of input into output (0, 0 at the output's corner): the
// output pixel (X, Y) shows u = (X + 0.5) / (input width * scale), v alike.
// A scale that is not a finite positive number draws nothing.
void TransparentGradientRender(const TransparentGradientConstants& c, cairo_surface_t* input, cairo_surface_t* output);

}  // namespace lx_image
