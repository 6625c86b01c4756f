#pragma once
// The bitmap helpers the image statics share, over cairo: a SkiaBitmap is an
// image surface (ARGB32, premultiplied; in memory each pixel is the bytes
// B, G, R, A, rows of width * 4 bytes, top row first), a SkiaGraphics a
// drawing context over one, SkiaBitmapEx a decoded picture or a blank one.
// Used on the UI thread and on the task service's workers; an object is
// used by one thread at a time.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "glint32/Glint32.h"
#include "pel/PelIOStub.h"
#include "win/Windows.h"

// A float rectangle: x, y, width, height.
struct SkiaRect {
  float x = 0, y = 0, width = 0, height = 0;
};
// x = left, y = top, width = right - left, height = bottom - top (integer
// differences, then floats).
SkiaRect* RectToSkiaRect(SkiaRect* pOut, const RECT& rc);
inline SkiaRect RectToSkiaRect(const RECT& rc) {
  SkiaRect r;
  RectToSkiaRect(&r, rc);
  return r;
}

// Sides a bitmap may have; a size beyond them, or of more pixels than the
// framework's pictures may hold, makes a null bitmap.
inline constexpr int kSkiaMaxSide = 16384;
bool SkiaSizeAllowed(std::int64_t cx, std::int64_t cy);

class SkiaBitmap {
 public:
  // A bitmap with pixels of its own, zeroed (fully transparent).
  SkiaBitmap(int cx, int cy, int nFlagA = 0, int nFlagB = 0);
  // Over pixels the caller owns (rows of cx * 4 bytes); they must outlive it.
  SkiaBitmap(void* pPixels, int cx, int cy, int nFlag);
  // Takes a reference of an ARGB32 surface (a decoded picture's).
  explicit SkiaBitmap(cairo_surface_t* pSurface);
  // Decoded from an encoded picture in memory (the framework's decoders:
  // PNG, JPEG, WebP, GIF's first frame, SVG at its own size); null when the
  // bytes do not decode. The bytes may be freed afterwards.
  SkiaBitmap(const void* pData, std::size_t nLength);
  ~SkiaBitmap();
  SkiaBitmap(const SkiaBitmap&) = delete;
  SkiaBitmap& operator=(const SkiaBitmap&) = delete;

  bool IsNull() const { return !m_pSurface; }
  int Width() const;
  int Height() const;
  // The first pixel (null for a null bitmap); rows of Width() * 4 bytes.
  std::uint32_t* Pixels() const;
  // The pixel configuration: 5 for every bitmap of this library (32-bit
  // premultiplied), 0 for a null one.
  int Config() const { return m_pSurface ? 5 : 0; }
  // After the pixels were written through Pixels().
  void PixelsChanged();
  // Every pixel set to argb (premultiplied on the way).
  void EraseColor(std::uint32_t argb);
  cairo_surface_t* Surface() const { return m_pSurface; }

 private:
  cairo_surface_t* m_pSurface = nullptr;
};

// The offscreen picture of the blurred statics: a 32-bit top-down bitmap
// of its own (B, G, R, A; the alpha premultiplied).
class CMemHDC : public SkiaBitmap {
 public:
  CMemHDC(int cx, int cy) : SkiaBitmap(cx, cy) {}
};

// Copies the picture's pixels into a locked texture of the same size and
// asks for smooth scaling; nothing for a texture of another size.
void CopyDibToTexture(const SkiaBitmap& picture, HGLTEXTURE hTexture);

// A path for clips: rectangles, rounded rectangles, ellipses, arcs of ovals
// and polylines, in the surface's pixels.
class SkiaPath {
 public:
  void AddRectangle(const SkiaRect& r);
  void AddRoundRect(const SkiaRect& r, float rx, float ry);
  void AddEllipse(const SkiaRect& r);
  // An arc of the oval inscribed in r from fStart sweeping fSweep degrees
  // (clockwise on screen), joined to what came before.
  void AddArc(const SkiaRect& r, float fStart, float fSweep);
  // A closed polygon through the points.
  void AddPolygon(const std::vector<std::pair<float, float>>& points);
  // Lays the path on cr (as a new path).
  void Apply(cairo_t* cr) const;
  bool Empty() const { return m_ops.empty(); }
  // One line per part ("rect 0,25 200x50", "round 0,0 200x100 r10,0", ...).
  std::string Describe() const;

 private:
  struct Op {
    enum Kind { Rect, Round, Ellipse, Arc, Polygon } kind;
    SkiaRect r;
    float a = 0, b = 0;
    std::vector<std::pair<float, float>> points;
  };
  std::vector<Op> m_ops;
};

// What a draw is made with: its alpha, antialiasing and a blur of the
// drawn picture (sigmas in pixels; 0 none).
struct SkiaPaint {
  int nAlpha = 255;
  bool bAntiAlias = false;
  float fBlurSigmaX = 0, fBlurSigmaY = 0;
};

// Clip modes of SetClipPath.
enum SkiaClipMode : int { SkiaClip_Difference = 0, SkiaClip_Replace = 5 };
// Resize methods: 3 the nearest pixel (QR codes), every other one smooth.
inline constexpr int kSkiaResizeNearest = 3;

class SkiaGraphics {
 public:
  // Draws into the bitmap.
  explicit SkiaGraphics(SkiaBitmap& target);
  // Draws into an offscreen surface of r's right x bottom, clipped to r;
  // what was drawn reaches cr at r's place when the graphics is destroyed.
  SkiaGraphics(cairo_t* cr, const SkiaRect& r);
  ~SkiaGraphics();
  SkiaGraphics(const SkiaGraphics&) = delete;
  SkiaGraphics& operator=(const SkiaGraphics&) = delete;

  bool IsNull() const { return !m_cr; }
  void SetResizeMethod(int nMethod) { m_nResizeMethod = nMethod; }
  // The src part of bitmap drawn stretched into dst. A src reaching beyond
  // the bitmap leaves the part outside it transparent. The draw mode value
  // is the caller's (1 or 3); a paint may blur and fade the picture.
  void DrawBitmap(const SkiaBitmap& bitmap, const SkiaRect& src, const SkiaRect& dst, int nMode,
                  const SkiaPaint* pPaint = nullptr);
  // The rectangle filled with argb over what is there (the mode value is the caller's).
  void FillRect(const SkiaRect& r, std::uint32_t argb, int nMode);
  void Save();
  void Restore();
  // Replace: drawing is clipped to the path; difference: the path is taken
  // out of the clip.
  void SetClipPath(const SkiaPath& path, int nMode, bool bAntiAlias);
  cairo_t* Context() const { return m_cr; }

 private:
  cairo_t* m_cr = nullptr;
  cairo_surface_t* m_pOffscreen = nullptr;  // the device-context kind's own surface
  cairo_t* m_pTarget = nullptr;             // borrowed
  SkiaRect m_rect;
  int m_nResizeMethod = -1;
};

namespace SkiaEx {

// A decoded picture, or a blank one. Complete when constructed. A picture
// the pel decoder made, and a blank one, is a bitmap over pixels this object
// allocated; the bitmap keeps them while anyone holds it.
class SkiaBitmapEx {
 public:
  // The picture of a resource name or file path: read whole, then decoded
  // by Skia, or by pel for the types Skia is not given or fails on.
  explicit SkiaBitmapEx(const std::wstring& path);
  explicit SkiaBitmapEx(BSTR bstrPath);
  // A blank picture of cx x cy, zeroed; a size out of range gives none.
  SkiaBitmapEx(int cx, int cy, int nFlag);
  virtual ~SkiaBitmapEx();
  SkiaBitmapEx(const SkiaBitmapEx&) = delete;
  SkiaBitmapEx& operator=(const SkiaBitmapEx&) = delete;

  bool Load(const std::wstring& path);
  // A bitmap that is not null.
  bool IsValid() const;
  std::shared_ptr<SkiaBitmap> GetBitmap() const { return m_spBitmap; }
  // The pixels this object owns (a pel-decoded or blank picture's), else null.
  const void* GetPixels() const { return m_pPixels; }

  // The image types that go to pel without trying Skia.
  static bool IsPelImageType(int nType);
  // The bytes decoded from memory; true for a bitmap of at least 1 x 1.
  bool DecodeWithSkia(const void* pData, std::size_t nLength);
  // The stub's picture decoded by pel into this object's own pixels; true
  // for a bitmap of at least 1 x 1, even when the frame could not be read
  // (its pixels are then transparent).
  bool DecodeWithPel(PelIOStub* pStub);

 private:
  // Zeroed pixels of cx x cy and the bitmap over them (none out of range).
  void _NewPixels(int cx, int cy, int nFlag);

  void* m_pPixels = nullptr;  // malloc'd; freed with the last holder of m_spBitmap
  std::shared_ptr<SkiaBitmap> m_spBitmap;
};

// The whole stream of the stub into *pBuffer (at most the bytes a picture
// file may hold), the stub rewound to its start; false for a null stub or
// buffer, an empty stream or one beyond the bound.
bool ReadWholeStub(PelIOStub* pStub, std::string* pBuffer);

}  // namespace SkiaEx
