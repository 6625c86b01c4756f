#pragma once
// Textures of the drawing library behind image elements. A texture has a
// size and a drawing mode with four values (mode 4: draw the part of the
// texture given by a source rectangle). An image object that is drawn from
// a texture hands it out through IGlTextureSource.
#include "com/Unknown.h"
#include "win/Windows.h"

struct GlTexture;
using HGLTEXTURE = GlTexture*;

// FALSE for a null or unknown texture (the size is then left untouched).
BOOL GetTextureSize(HGLTEXTURE hTexture, SIZE* pSize);
BOOL SetTextureMode(HGLTEXTURE hTexture, int nMode, int nValue1, int nValue2, int nValue3, int nValue4);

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
void ResetGlTextures();

}  // namespace lx::plat
