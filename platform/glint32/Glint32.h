#pragma once
// Textures and canvases of the drawing library behind image elements. A
// texture has a size, a drawing mode with four values (mode 4: draw the part
// of the texture given by a source rectangle), a filter and pixels: a cairo
// image surface (ARGB32, premultiplied, rows of `pitch` bytes) made when the
// pixels are first asked for. A canvas is a texture with a drawing context
// (a cairo_t) over its pixels. An image object that is drawn from a texture
// hands it out through IGlTextureSource.
#include <cairo.h>

#include "com/Unknown.h"
#include "win/Windows.h"

struct GlTexture;
using HGLTEXTURE = GlTexture*;
struct GlCanvas;
using HGLCANVAS = GlCanvas*;

// A bitmap's description: type, size, bytes per row, planes, bits per pixel, pixels.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};
// Premultiplies the pixels of a 32-bit bitmap of straight alpha in place
// (B, G, R, A bytes); FALSE for anything else.
BOOL NormalizeBitmap2(BITMAP* pBitmap);
// Writes each 32-bit source pixel OR dwValue into the destination, over the
// width and height both descriptions hold; source and destination may be the
// same pixels. FALSE for a missing description, pixels or size, one not of
// 32 bits or rows shorter than the width.
BOOL ARGBOrBitmap_IPP(const BITMAP* pSrc, const BITMAP* pDst, DWORD dwValue);

// FALSE for a null or unknown texture (the size is then left untouched).
BOOL GetTextureSize(HGLTEXTURE hTexture, SIZE* pSize);
BOOL SetTextureMode(HGLTEXTURE hTexture, int nMode, int nValue1, int nValue2, int nValue3, int nValue4);

// A texture of cx x cy (1 to 16384 each; null otherwise), fully transparent.
HGLTEXTURE CreateTexture(int cx, int cy);
// The same; dwFlags is kept for the caller (GetTextureFlags).
HGLTEXTURE CreateTextureEx(int cx, int cy, DWORD dwFlags);
// The pixels while locked: first row, bytes per row and size. FALSE for an
// unknown texture or one already locked.
BOOL LockTextureBitsEx(HGLTEXTURE hTexture, void** ppBits, int* pnPitch, SIZE* pSize);
// Ends a lock; the two values are the caller's (0 and 1). FALSE when not locked.
BOOL UnlockTextureBits(HGLTEXTURE hTexture, int nValue1, int nValue2);
// 0x1000000 asks for smooth scaling; 0 for the nearest pixel.
BOOL SetTextureFilter(HGLTEXTURE hTexture, DWORD dwFilter);
void ReleaseTexture(HGLTEXTURE hTexture);

// A canvas of cx x cy with its texture; null for a size out of range.
HGLCANVAS CreateCanvas(int cx, int cy);
// The same for drawing the system's way (text, lines); one kind here.
HGLCANVAS CreateSystemCanvas(int cx, int cy);
// The filter the canvas's texture is drawn with (SetTextureFilter's values).
// FALSE for an unknown canvas.
BOOL SetCanvasFilter(HGLCANVAS hCanvas, DWORD dwFilter);
// The drawing context (cairo_t*) over the canvas's pixels; null for an unknown canvas.
void* GetCanvasHandle(HGLCANVAS hCanvas);
// The canvas's texture, owned by the canvas.
HGLTEXTURE GetTexture(HGLCANVAS hCanvas);
void DeleteCanvas(HGLCANVAS hCanvas);

struct IGlTextureSource : IUnknown {
  // The object's texture, no reference (textures are not counted); null
  // and S_FALSE while it has none.
  STDMETHOD(GetTexture)(HGLTEXTURE* phTexture) = 0;
};
LX_DECLARE_IID(IGlTextureSource, "{5B0E6F3A-8C21-4D7E-9A44-2F61C0D8B713}");

namespace lx::plat {

struct GlTextureMode {
  int nMode = 0;
  int nValues[4] = {0, 0, 0, 0};
};

// Textures for tests and image objects: made with a size, alive until
// destroyed (or ResetGlTextures).
HGLTEXTURE CreateGlTexture(LONG cx, LONG cy);
void DestroyGlTexture(HGLTEXTURE hTexture);
// The mode last set; the default mode for an unknown texture.
GlTextureMode GetGlTextureMode(HGLTEXTURE hTexture);
DWORD GetGlTextureFilter(HGLTEXTURE hTexture);
DWORD GetGlTextureFlags(HGLTEXTURE hTexture);
// The texture's pixels (made on first use; no reference); null for an
// unknown texture. The surface is the texture's until it is released; a
// locked texture's holds what was written into its bits so far.
cairo_surface_t* GlTextureSurface(HGLTEXTURE hTexture);
std::size_t GlTextureCount();
void ResetGlTextures();

}  // namespace lx::plat
