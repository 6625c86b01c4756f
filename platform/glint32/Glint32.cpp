/*
 * Keeps textures and canvases in one process-wide registry guarded by a mutex. A handle is the
 * address of its object, and the functions look it up in the registry before touching it, so an
 * unknown handle gives a failure value or does nothing. Pixels come into being on first demand
 * through Pixels(), which locking, drawing and canvas creation share. A canvas borrows a texture
 * from the same registry and adds a cairo context over its pixels. The two bitmap functions at the
 * end work on the caller's memory and use no registry.
 */
#include "glint32/Glint32.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

struct GlTexture {
  SIZE size{};
  lx::plat::GlTextureMode mode;
  DWORD dwFilter = 0;
  DWORD dwFlags = 0;
  cairo_surface_t* surface = nullptr;
  bool bLocked = false;
  // Drops the texture's own reference to the surface. A canvas's cairo context holds a reference
  // of its own, so the pixels last until both are gone.
  ~GlTexture() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// Has no destructor, so whoever erases an entry must call cairo_destroy on cr first, as
// DeleteCanvas and ResetGlTextures do.
struct GlCanvas {
  HGLTEXTURE hTexture = nullptr;
  cairo_t* cr = nullptr;
};

namespace {

constexpr int kMaxSide = 16384;

// Both maps are keyed by the address of the object that the entry owns; erasing an entry frees the
// object and ends its handle.
struct Textures {
  std::mutex lock;
  std::map<HGLTEXTURE, std::unique_ptr<GlTexture>> live;
  std::map<HGLCANVAS, std::unique_ptr<GlCanvas>> canvases;
};

// Allocated on first use and not deleted, so the registry stays usable while static objects are
// being destroyed at exit.
Textures& All() {
  static auto* t = new Textures();
  return *t;
}

// The caller holds t.lock, and the result is good only while it does. The handle is compared as an
// address and not dereferenced.
GlTexture* Find(Textures& t, HGLTEXTURE h) {
  auto it = t.live.find(h);
  return it == t.live.end() ? nullptr : it->second.get();
}

// The caller holds the lock. A new cairo image surface starts zeroed, that is, transparent. On
// failure cairo returns an error surface rather than null, hence the status check; tex->surface
// then stays null and a later call tries again. A texture with an empty side gives null.
cairo_surface_t* Pixels(GlTexture* tex) {
  if (!tex->surface && tex->size.cx > 0 && tex->size.cy > 0) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tex->size.cx, tex->size.cy);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    tex->surface = s;
  }
  return tex->surface;
}

HGLTEXTURE Make(int cx, int cy, DWORD dwFlags) {
  if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide) return nullptr;
  // Must run before the guard below: CreateGlTexture takes the same non-recursive mutex and would
  // deadlock under it.
  HGLTEXTURE h = lx::plat::CreateGlTexture(cx, cy);
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  if (GlTexture* tex = Find(t, h)) tex->dwFlags = dwFlags;
  return h;
}

HGLCANVAS MakeCanvas(int cx, int cy) {
  HGLTEXTURE h = Make(cx, cy, 0);
  if (!h) return nullptr;
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  cairo_surface_t* s = Pixels(Find(t, h));
  if (!s) {
    // Without pixels there is nothing to draw on, so the texture just registered is removed again
    // instead of being left without an owner.
    t.live.erase(h);
    return nullptr;
  }
  auto canvas = std::make_unique<GlCanvas>();
  canvas->hTexture = h;
  canvas->cr = cairo_create(s);
  HGLCANVAS hc = canvas.get();
  t.canvases[hc] = std::move(canvas);
  return hc;
}

}  // namespace

BOOL GetTextureSize(HGLTEXTURE hTexture, SIZE* pSize) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex || !pSize) return FALSE;
  *pSize = tex->size;
  return TRUE;
}

BOOL SetTextureMode(HGLTEXTURE hTexture, int nMode, int nValue1, int nValue2, int nValue3, int nValue4) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex) return FALSE;
  tex->mode = lx::plat::GlTextureMode{nMode, {nValue1, nValue2, nValue3, nValue4}};
  return TRUE;
}

HGLTEXTURE CreateTexture(int cx, int cy) { return Make(cx, cy, 0); }
HGLTEXTURE CreateTextureEx(int cx, int cy, DWORD dwFlags) { return Make(cx, cy, dwFlags); }

// The lock is a flag on the texture; the mutex is not held between this call and
// UnlockTextureBits. The bits pointer is cleared before the checks, so a failed call leaves it
// null, while pitch and size stay as the caller had them.
BOOL LockTextureBitsEx(HGLTEXTURE hTexture, void** ppBits, int* pnPitch, SIZE* pSize) {
  if (ppBits) *ppBits = nullptr;
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex || tex->bLocked) return FALSE;
  cairo_surface_t* s = Pixels(tex);
  if (!s) return FALSE;
  // Finishes cairo's pending drawing so that the caller sees current pixels in memory.
  cairo_surface_flush(s);
  tex->bLocked = true;
  if (ppBits) *ppBits = cairo_image_surface_get_data(s);
  if (pnPitch) *pnPitch = cairo_image_surface_get_stride(s);
  if (pSize) *pSize = tex->size;
  return TRUE;
}

BOOL UnlockTextureBits(HGLTEXTURE hTexture, int, int) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex || !tex->bLocked) return FALSE;
  tex->bLocked = false;
  // Tells cairo that the pixels changed behind its back. The surface exists here, since bLocked is
  // set only after Pixels() has succeeded.
  cairo_surface_mark_dirty(tex->surface);
  return TRUE;
}

BOOL SetTextureFilter(HGLTEXTURE hTexture, DWORD dwFilter) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex) return FALSE;
  tex->dwFilter = dwFilter;
  return TRUE;
}

void ReleaseTexture(HGLTEXTURE hTexture) { lx::plat::DestroyGlTexture(hTexture); }

HGLCANVAS CreateCanvas(int cx, int cy) { return MakeCanvas(cx, cy); }
HGLCANVAS CreateSystemCanvas(int cx, int cy) { return MakeCanvas(cx, cy); }

BOOL SetCanvasFilter(HGLCANVAS hCanvas, DWORD dwFilter) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.canvases.find(hCanvas);
  if (it == t.canvases.end()) return FALSE;
  // The filter is stored on the canvas's texture, so GetGlTextureFilter on that texture returns
  // it.
  GlTexture* tex = Find(t, it->second->hTexture);
  if (!tex) return FALSE;
  tex->dwFilter = dwFilter;
  return TRUE;
}

void* GetCanvasHandle(HGLCANVAS hCanvas) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.canvases.find(hCanvas);
  return it == t.canvases.end() ? nullptr : it->second->cr;
}

HGLTEXTURE GetTexture(HGLCANVAS hCanvas) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.canvases.find(hCanvas);
  return it == t.canvases.end() ? nullptr : it->second->hTexture;
}

void DeleteCanvas(HGLCANVAS hCanvas) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.canvases.find(hCanvas);
  if (it == t.canvases.end()) return;
  // The order matters: the context and the texture handle are both read from the canvas entry, so
  // the entry goes last.
  cairo_destroy(it->second->cr);
  t.live.erase(it->second->hTexture);
  t.canvases.erase(it);
}

namespace lx::plat {

// Applies no size limits of its own; Make checks them for the public creators. A 0 x 0 texture is
// registered and reports its size, but has no pixels.
HGLTEXTURE CreateGlTexture(LONG cx, LONG cy) {
  auto tex = std::make_unique<GlTexture>();
  tex->size = SIZE{cx, cy};
  HGLTEXTURE h = tex.get();
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  t.live[h] = std::move(tex);
  return h;
}

void DestroyGlTexture(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  // A canvas's texture goes with its canvas.
  for (const auto& [h, canvas] : t.canvases)
    if (canvas->hTexture == hTexture) return;
  t.live.erase(hTexture);
}

GlTextureMode GetGlTextureMode(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  return tex ? tex->mode : GlTextureMode{};
}

DWORD GetGlTextureFilter(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  return tex ? tex->dwFilter : 0;
}

DWORD GetGlTextureFlags(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  return tex ? tex->dwFlags : 0;
}

cairo_surface_t* GlTextureSurface(HGLTEXTURE hTexture) {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  GlTexture* tex = Find(t, hTexture);
  if (!tex) return nullptr;
  // A locked texture is drawn with the bits written so far: cairo must not
  // take the surface for the one it last saw.
  if (tex->bLocked && tex->surface) cairo_surface_mark_dirty(tex->surface);
  return Pixels(tex);
}

std::size_t GlTextureCount() {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.live.size();
}

void ResetGlTextures() {
  Textures& t = All();
  std::lock_guard<std::mutex> guard(t.lock);
  // The contexts go first, because clearing the map would free the canvases without releasing
  // them.
  for (auto& [h, canvas] : t.canvases) cairo_destroy(canvas->cr);
  t.canvases.clear();
  t.live.clear();
}

}  // namespace lx::plat

namespace {
// The row check is done in 64 bits because bmWidth * 4 can exceed a 32-bit LONG: 0x40000000 * 4
// would wrap to 0 and pass. Negative row sizes fail it too.
bool IsPixelBitmap(const BITMAP* pBitmap) {
  return pBitmap && pBitmap->bmBits && pBitmap->bmBitsPixel == 32 && pBitmap->bmWidth >= 1 && pBitmap->bmHeight >= 1 &&
         std::int64_t(pBitmap->bmWidthBytes) >= std::int64_t(pBitmap->bmWidth) * 4;
}
}  // namespace

BOOL NormalizeBitmap2(BITMAP* pBitmap) {
  if (!IsPixelBitmap(pBitmap)) return FALSE;
  auto* rows = static_cast<unsigned char*>(pBitmap->bmBits);
  for (LONG y = 0; y < pBitmap->bmHeight; ++y) {
    unsigned char* p = rows + std::size_t(y) * std::size_t(pBitmap->bmWidthBytes);
    for (LONG x = 0; x < pBitmap->bmWidth; ++x, p += 4) {
      const unsigned a = p[3];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      // Alpha 255 leaves a colour unchanged and alpha 0 makes it 0. The alpha byte is kept, so a
      // second run would scale again, here from 100 to 50.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
    }
  }
  return TRUE;
}

BOOL ARGBOrBitmap_IPP(const BITMAP* pSrc, const BITMAP* pDst, DWORD dwValue) {
  if (!IsPixelBitmap(pSrc) || !IsPixelBitmap(pDst)) return FALSE;
  // Only the common area is written: a 640 x 480 source and a 320 x 600 destination touch 320 x
  // 480 pixels, and the rest of the destination keeps its content.
  const LONG cx = std::min(pSrc->bmWidth, pDst->bmWidth);
  const LONG cy = std::min(pSrc->bmHeight, pDst->bmHeight);
  const auto* src = static_cast<const unsigned char*>(pSrc->bmBits);
  auto* dst = static_cast<unsigned char*>(pDst->bmBits);
  for (LONG y = 0; y < cy; ++y) {
    const unsigned char* s = src + std::size_t(y) * std::size_t(pSrc->bmWidthBytes);
    unsigned char* d = dst + std::size_t(y) * std::size_t(pDst->bmWidthBytes);
    for (LONG x = 0; x < cx; ++x, s += 4, d += 4) {
      std::uint32_t v;
      // memcpy reads and writes the pixel without assuming alignment. The whole pixel is read
      // before it is written, which lets source and destination coincide. With dwValue 0xFF000000,
      // 0x00123456 becomes 0xFF123456.
      std::memcpy(&v, s, 4);
      v |= dwValue;
      std::memcpy(d, &v, 4);
    }
  }
  return TRUE;
}
