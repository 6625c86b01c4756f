// The image static's painting. This framework draws without Direct2D, so
// every paint takes the software path: the texture kept in the window's
// texture cache while it still fits, else the picture rendered into a new
// texture of the element's size (placed and clipped to its corner shape)
// that the cache then keeps. The transparent gradient belongs to the
// Direct2D branch alone, which needs Direct2D level 2 and a canvas of render
// kind 1; here both are 0, so the software path draws that mode like the
// plain picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CustomControls/LxImageStatic.h"
#include "glint32/Glint32.h"

namespace LxDetail {

namespace {
// Zero sizes give infinite or undefined scales: such a coordinate becomes 0
// and none leaves the LONG range.
LONG Trunc(double d) {
  // A scale with a zero side behind it arrives here as infinity or NaN, and converting either to
  // LONG is undefined in C++, so both are caught before the cast.
  if (!std::isfinite(d)) return 0;
  const double t = std::trunc(d);
  // The limits are compared as doubles before the cast, since a value outside the range must not
  // reach it. Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (t >= double(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (t <= double(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(t);
}
}  // namespace

// The vertical scale comes first in the pair, and callers must unpack it in that order. For an
// element of 200 x 100 and a bitmap of 100 x 100, the element is the wider one: mode 1 takes 200 /
// 100 = 2 and covers it, modes 3 and 5 take 100 / 100 = 1 and fit inside it, mode 2 stretches each
// axis by itself (1, 2), and mode 4 follows the height alone (1, 1).
std::pair<float, float> PlacementScale(int nMode, SIZE size, SIZE bitmapSize) {
  const float cx = float(size.cx), cy = float(size.cy), bw = float(bitmapSize.cx), bh = float(bitmapSize.cy);
  const bool bWiderElement = cx / cy >= bw / bh;
  switch (nMode) {
    case 2:
      return {cy / bh, cx / bw};
    case 3:
    case 5: {
      const float s = bWiderElement ? cy / bh : cx / bw;
      return {s, s};
    }
    case 4:
      return {cy / bh, cy / bh};
    default: {
      const float s = bWiderElement ? cx / bw : cy / bh;
      return {s, s};
    }
  }
}

// Divides the element size by the scale to learn how much of the bitmap is visible, then centres
// that part. With the element 200 x 100, the bitmap 100 x 100 and scale 2, 100 x 50 bitmap pixels
// are visible, which gives (0, 25, 100, 75).
RECT PlacementSourceRect(int nMode, SIZE size, SIZE bitmapSize, float sx, float sy) {
  const LONG bw = bitmapSize.cx, bh = bitmapSize.cy;
  switch (nMode) {
    case 2:
    case 3:
    case 5:
      return RECT{0, 0, bw, bh};
    case 4:
      // The full height is used and only the width is cropped. When the scaled bitmap is narrower
      // than the element, the rectangle reaches past the bitmap on both sides: 100 pixels for an
      // element 200 wide at scale 1 give -50 to 150.
      return RECT{Trunc((bw - size.cx / sx) / 2), 0, Trunc((bw + size.cx / sx) / 2), bh};
    default:
      return RECT{Trunc((bw - size.cx / sx) / 2), Trunc((bh - size.cy / sy) / 2), Trunc((bw + size.cx / sx) / 2),
                  Trunc((bh + size.cy / sy) / 2)};
  }
}

// Only the size of rcElement counts; the result is relative to (0, 0). Where a whole bitmap is
// fitted in, the free space goes above it in mode 3 and to both sides in mode 5: a 100 x 50 bitmap
// at scale 1 in a 100 x 100 element lands at (0, 50, 100, 100) or (0, 25, 100, 75).
RECT PlacementDestRect(int nMode, const RECT& rcElement, SIZE bitmapSize, float sx, float sy) {
  const LONG W = rcElement.right - rcElement.left, H = rcElement.bottom - rcElement.top;
  const double bw = bitmapSize.cx, bh = bitmapSize.cy;
  if (nMode == 3) return RECT{0, Trunc(H - bh * sy), Trunc(bw * sx), H};
  if (nMode == 5) {
    // The right and bottom edges mirror the left and top ones, so the margins stay equal when the
    // gap is odd: a gap of 5 gives 2 on each side, and the picture is drawn one pixel wider.
    const LONG l = Trunc(W - bw * sx) / 2, t = Trunc(H - bh * sy) / 2;
    return RECT{l, t, W - l, H - t};
  }
  return RECT{0, 0, W, H};
}

// Four quarter arcs form the corners and an eight-sided polygon through their end points fills the
// rest. The half-side limit keeps neighbouring corners from overlapping: a radius of 30 x 30 in a
// 100 x 40 rectangle becomes 30 x 20. A negative radius counts as 0, a square corner.
void AddCornerRadiiPath(SkiaPath& path, const SkiaRect& r, const SIZE radii[4]) {
  float rx[4], ry[4];
  for (int i = 0; i < 4; ++i) {
    rx[i] = std::max(0.0f, std::min(float(radii[i].cx), r.width / 2));
    ry[i] = std::max(0.0f, std::min(float(radii[i].cy), r.height / 2));
  }
  const float x = r.x, y = r.y, w = r.width, h = r.height;
  // Each arc is given the box of its whole ellipse, hence twice the radius. The start angle moves
  // on by 90 degrees per corner, in the same order as the radii array.
  path.AddArc(SkiaRect{x, y, 2 * rx[0], 2 * ry[0]}, -180, 90);
  path.AddArc(SkiaRect{x + w - 2 * rx[1], y, 2 * rx[1], 2 * ry[1]}, -90, 90);
  path.AddArc(SkiaRect{x + w - 2 * rx[2], y + h - 2 * ry[2], 2 * rx[2], 2 * ry[2]}, 0, 90);
  path.AddArc(SkiaRect{x, y + h - 2 * ry[3], 2 * rx[3], 2 * ry[3]}, 90, 90);
  path.AddPolygon({{x, y + ry[0]},
                   {x + rx[0], y},
                   {x + w - rx[1], y},
                   {x + w, y + ry[1]},
                   {x + w, y + h - ry[2]},
                   {x + w - rx[2], y + h},
                   {x + rx[3], y + h},
                   {x, y + h - ry[3]}});
}

// The four separate radii win over the common one when they are switched on. The cut corner is not
// part of this path; ClipCornerCut takes it away afterwards.
SkiaPath PlacedShapePath(const PlacedShape& shape) {
  SkiaPath path;
  const SkiaRect r = RectToSkiaRect(shape.rcPlaced);
  if (shape.bCornerRadii) AddCornerRadiiPath(path, r, shape.szRadii);
  else if (shape.szRadius.cx == 0 && shape.szRadius.cy == 0) path.AddRectangle(r);
  else path.AddRoundRect(r, float(shape.szRadius.cx), float(shape.szRadius.cy));
  return path;
}

// The triangle sits at the origin of the target, not at the placed rectangle, so a picture with
// margins around it is cut only where it reaches into the element's own corner.
SkiaPath CornerCutPath(SIZE szCut) {
  SkiaPath path;
  if (szCut.cx > 0 && szCut.cy > 0)
    path.AddPolygon({{0.0f, 0.0f}, {0.0f, float(szCut.cy)}, {float(szCut.cx), 0.0f}, {0.0f, 0.0f}});
  return path;
}

void ClipPlacedShape(SkiaGraphics& graphics, SkiaPaint& paint, const PlacedShape& shape) {
  // Must run before ClipCornerCut: a replacing clip set afterwards would bring the cut corner
  // back.
  graphics.SetClipPath(PlacedShapePath(shape), SkiaClip_Replace, true);
  paint.bAntiAlias = true;
}

void ClipCornerCut(SkiaGraphics& graphics, SkiaPaint& paint, SIZE szCut) {
  const SkiaPath cut = CornerCutPath(szCut);
  if (!cut.Empty()) graphics.SetClipPath(cut, SkiaClip_Difference, true);
  paint.bAntiAlias = true;
}

namespace {

// Averages one colour channel. From five values on, the two lowest and two highest are dropped, so
// a stray pixel has little effect: 0, 10, 20, 30, 255 gives 20. With fewer values all are
// averaged, and none gives 0. The vector is taken by value because it is sorted here.
BYTE TrimmedMean(std::vector<BYTE> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  std::size_t first = 0, last = n;
  if (n >= 5) {
    first = 2;
    last = n - 2;
  }
  unsigned sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += values[i];
  return static_cast<BYTE>(sum / (last - first));
}

}  // namespace

// Reads the pixels as rows without padding, so pPixels must hold w * h values. The indices run
// along the whole block, not per row: for 100 x 100 they form a cross around column 90 of row 49.
DWORD SampledColor(const std::uint32_t* pPixels, int w, int h) {
  std::vector<BYTE> red, green, blue;
  if (pPixels && w > 0 && h > 0) {
    // Widened before multiplying, so the product of two large sides does not overflow int.
    const std::int64_t total = std::int64_t(w) * h;
    const std::int64_t m = total / 2, r = h / 2;
    const std::int64_t indices[] = {m - 8, m - 9, m - 11, m - 12, m - 10,
                                    (r - 1) * w - 10, (r - 2) * w - 10, (r + 1) * w - 10, (r + 2) * w - 10};
    for (std::int64_t i : indices) {
      // Small bitmaps lose some samples here. At 4 x 4 only the indices 0, 2 and 6 remain, and
      // TrimmedMean then averages all three.
      if (i < 0 || i >= total) continue;
      const std::uint32_t p = pPixels[i];
      red.push_back(BYTE((p >> 16) & 0xFF));
      green.push_back(BYTE((p >> 8) & 0xFF));
      blue.push_back(BYTE(p & 0xFF));
    }
  }
  // Without a sample the three channels are 0 and the answer is opaque black.
  return 0xFF000000u | DWORD(TrimmedMean(red)) << 16 | DWORD(TrimmedMean(green)) << 8 | DWORD(TrimmedMean(blue));
}

}  // namespace LxDetail

void CLxImageStatic::OnPaint(IPwCanvas* pCanvas) {
  if (!pCanvas || m_bstrSource.Length() == 0) return;
  if (!m_spDecoder) {
    StartDecode();
    return;
  }
  const SIZE size = ElementSize();
  // Set before the result is looked at, so a paint that finds nothing to draw counts too.
  m_spDecoder->SetPainted();
  // Never waits: while the worker stores its result nothing is drawn, and
  // the completion asks for another paint.
  const DecodeResult snapshot = m_spDecoder->TryGetResult();
  if (!snapshot.bDecoded) return;
  // UpdateCacheWindow stands first in the test because it has to run on each paint that gets here,
  // whether or not there are pixels.
  if (UpdateCacheWindow() && !snapshot.spBitmap) {
    // What was cached for the old window is no use here and the pixels are gone.
    m_spDecoder->Cancel();
    m_spDecoder.reset();
    StartDecode();
  }
  const bool bFromCache = PaintFromTextureCache(pCanvas, size);
  if (bFromCache && m_bFreePixelsWhenCached) return;
  if (snapshot.spBitmap) {
    PaintSoftware(pCanvas, snapshot.spBitmap, size, snapshot.bQrCode != FALSE);
  } else if (!bFromCache && m_bPixelsFreed) {
    // The kept texture no longer fits (another size or shape, or the cache
    // let it go) and its pixels went: decode again, the completion draws it.
    m_spDecoder->Cancel();
    m_spDecoder.reset();
    StartDecode();
  }
}

// The old window's registrations are removed before the new ones are made, which is why
// m_hCacheWnd is changed last. An element without a window is only unregistered.
bool CLxImageStatic::UpdateCacheWindow() {
  const HWND hWnd = HostWindow();
  if (hWnd == m_hCacheWnd) return false;
  CComPtr<IDromelPaintCache> spPaint = GetPaintCache();
  CComPtr<IDromelTextureCache> spTexture = GetTextureCache();
  if (spPaint) spPaint->UnregisterOwner(m_hCacheWnd, this);
  if (spTexture) spTexture->UnregisterOwner(m_hCacheWnd, this);
  if (hWnd) {
    if (spPaint) spPaint->RegisterOwner(hWnd, this);
    if (spTexture) spTexture->RegisterOwner(hWnd, this);
  }
  m_hCacheWnd = hWnd;
  return true;
}

// Notes what PaintFromTextureCache compares at the next paint. The radius form not in use is set
// to zero.
void CLxImageStatic::RecordPaintShape(const SIZE& size) {
  m_szLastPaintSize = size;
  m_szLastPaintCut = m_szCornerCut;
  if (m_bCornerRadii) {
    const SIZE radii[4] = {m_szRadiusTopLeft, m_szRadiusTopRight, m_szRadiusBottomRight, m_szRadiusBottomLeft};
    std::copy(std::begin(radii), std::end(radii), m_szLastPaintRadii);
    m_szLastPaintRadius = SIZE{};
  } else {
    m_szLastPaintRadius = m_szCornerRadius;
    std::fill(std::begin(m_szLastPaintRadii), std::end(m_szLastPaintRadii), SIZE{});
  }
}

namespace {
bool SameSize(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
}  // namespace

// True only when the kept texture was drawn. Placement mode and resize method take no part in the
// comparison, so a change of either needs the texture dropped by other means.
bool CLxImageStatic::PaintFromTextureCache(IPwCanvas* pCanvas, const SIZE& size) {
  CComPtr<IDromelTextureCache> spCache = GetTextureCache();
  const HWND hWnd = HostWindow();
  if (!spCache || !m_bPaintCache) return false;
  HGLTEXTURE hTexture = nullptr;
  if (spCache->GetResource(hWnd, this, 0, &hTexture) != S_OK || !hTexture) return false;
  bool bShape = SameSize(m_szLastPaintCut, m_szCornerCut);
  if (m_bCornerRadii) {
    const SIZE radii[4] = {m_szRadiusTopLeft, m_szRadiusTopRight, m_szRadiusBottomRight, m_szRadiusBottomLeft};
    for (int i = 0; i < 4; ++i) bShape = bShape && SameSize(m_szLastPaintRadii[i], radii[i]);
  } else {
    bShape = bShape && SameSize(m_szLastPaintRadius, m_szCornerRadius);
  }
  const bool bFits = SameSize(m_szLastPaintSize, size) && bShape;
  if (bFits) {
    const RECT rc{0, 0, size.cx, size.cy};
    pCanvas->DrawTexture(&rc, hTexture, 255, 1, 0);
  } else {
    // A texture that no longer fits leaves the cache at once, and the caller has to render a new
    // one.
    spCache->SetResource(hWnd, this, 0, nullptr);
  }
  RecordPaintShape(size);
  return bFits;
}

void CLxImageStatic::PaintSoftware(IPwCanvas* pCanvas, const std::shared_ptr<SkiaEx::SkiaBitmapEx>& spPicture,
                                   const SIZE& size, bool bNearest) {
  std::shared_ptr<SkiaBitmap> spBitmap = spPicture ? spPicture->GetBitmap() : nullptr;
  // RenderToTexture dereferences the bitmap without a test and relies on this one.
  if (!spBitmap || spBitmap->IsNull()) return;
  RenderToTexture(pCanvas, spPicture, size, SIZE{spBitmap->Width(), spBitmap->Height()}, bNearest);
}

void CLxImageStatic::RenderToTexture(IPwCanvas* pCanvas, const std::shared_ptr<SkiaEx::SkiaBitmapEx>& spPicture,
                                     const SIZE& size, const SIZE& bitmapSize, bool bNearest) {
  const std::shared_ptr<SkiaBitmap> spBitmap = spPicture->GetBitmap();
  const SkiaBitmap& bitmap = *spBitmap;
  CComPtr<IDromelTextureCache> spCache = GetTextureCache();
  const HWND hWnd = HostWindow();
  const auto [sy, sx] = LxDetail::PlacementScale(m_nPlacement, size, bitmapSize);
  HGLTEXTURE hTexture = CreateTexture(size.cx, size.cy);
  void* pBits = nullptr;
  int nPitch = 0;
  SIZE texSize{};
  // The pitch must be exactly four bytes per pixel of width; a texture with padded rows is given
  // up and nothing is drawn.
  if (!hTexture || !LockTextureBitsEx(hTexture, &pBits, &nPitch, &texSize) || !pBits || nPitch != size.cx * 4) {
    if (hTexture) {
      UnlockTextureBits(hTexture, 0, 1);
      ReleaseTexture(hTexture);
    }
    return;
  }
  const int nResize = bNearest ? kSkiaResizeNearest : m_nPaintResizeMethod;
  // Pixels outside the clip are never written, so they must start out transparent.
  std::memset(pBits, 0, std::size_t(nPitch) * std::size_t(size.cy));
  SkiaBitmap target(pBits, size.cx, size.cy, 0);
  {
    // The graphics object lives in this block only, so that it is gone before the texture is
    // unlocked.
    SkiaGraphics graphics(target);
    graphics.SetResizeMethod(nResize);
    SkiaPaint paint;
    graphics.Save();
    const RECT rcElement{0, 0, size.cx, size.cy};
    LxDetail::PlacedShape shape;
    shape.rcPlaced = LxDetail::PlacementDestRect(m_nPlacement, rcElement, bitmapSize, sx, sy);
    shape.bCornerRadii = m_bCornerRadii != FALSE;
    shape.szRadius = m_szCornerRadius;
    shape.szRadii[0] = m_szRadiusTopLeft;
    shape.szRadii[1] = m_szRadiusTopRight;
    shape.szRadii[2] = m_szRadiusBottomRight;
    shape.szRadii[3] = m_szRadiusBottomLeft;
    LxDetail::ClipPlacedShape(graphics, paint, shape);
    LxDetail::ClipCornerCut(graphics, paint, m_szCornerCut);
    const RECT src = LxDetail::PlacementSourceRect(m_nPlacement, size, bitmapSize, sx, sy);
    graphics.DrawBitmap(bitmap, RectToSkiaRect(src), RectToSkiaRect(shape.rcPlaced), 1, &paint);
    graphics.Restore();
  }
  // The canvas reads the texture's pixels: unlocked first, so they count as changed.
  UnlockTextureBits(hTexture, 0, 1);
  SetTextureFilter(hTexture, 0x1000000);
  const RECT rc{0, 0, size.cx, size.cy};
  pCanvas->DrawTexture(&rc, hTexture, 255, 1, 0);
  m_szLastPaintSize = size;
  m_szLastPaintRadius = m_szCornerRadius;
  m_szLastPaintCut = m_szCornerCut;
  // Ownership changes here: a texture the cache accepted is no longer released by this method, any
  // other is released at the end.
  if (spCache && m_bPaintCache && spCache->SetResource(hWnd, this, 0, hTexture) == S_OK) {
    // The decoded pixels go only after the cache has taken the texture, since from then on it is
    // the one copy left to paint from. The flag lets OnPaint decode again once that copy is lost.
    if (m_bFreePixelsWhenCached && m_bDecodeAtElementSize && m_spDecoder) {
      m_spDecoder->ReleaseBitmap();
      m_bPixelsFreed = true;
    }
    return;
  }
  ReleaseTexture(hTexture);
}
