// The video surface's paint: this framework has no Direct2D canvas, so
// every paint takes the CPU path whatever the render mode (the gradient
// edge is a Direct2D routine): the frame letterboxed on black in a texture,
// or a portrait video over its blurred centre third.
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "CustomControls/SkiaBitmap.h"
#include "glint32/Glint32.h"
#include "ledger/Business.h"
#include "pw/PwCanvas.h"

namespace {

constexpr float kBackgroundSigma = 21.0f;
constexpr DWORD kSmoothFilter = 0x1000000;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr int kPlainResizeMethod = 4;

// What a stretching block copy does (no GDI here): the source rectangle of
// pSource stretched into the destination rectangle of cr, replacing what
// was there. Only the source rectangle's own pixels are read, also at its
// edges. A null source copies nothing.
void StretchCopy(cairo_t* cr, cairo_surface_t* pSource, const RECT& src, const RECT& dst) {
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  if (!pSource || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  cairo_surface_t* pPart = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  {
    cairo_t* part = cairo_create(pPart);
    cairo_set_source_surface(part, pSource, -src.left, -src.top);
    cairo_set_operator(part, CAIRO_OPERATOR_SOURCE);
    cairo_paint(part);
    cairo_destroy(part);
  }
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dst.left, dst.top);
  cairo_scale(cr, double(dw) / sw, double(dh) / sh);
  cairo_set_source_surface(cr, pPart, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(pPart);
}

// The part of a picture (rows of nWidth pixels) in a bitmap of its own with
// its edge pixels repeated kPartPad times around it, so that a stretched
// draw of the part reads its own pixels alone, also at its edges (the
// stretch filter reaches one pixel past a sample). Null for a part without
// area; the part lies inside the picture (the caller's centre third).
constexpr int kPartPad = 2;
std::unique_ptr<SkiaBitmap> EdgePaddedPart(const std::uint32_t* pPixels, int nWidth, const RECT& part) {
  const int pw = part.right - part.left, ph = part.bottom - part.top;
  if (pw <= 0 || ph <= 0) return nullptr;
  auto spPart = std::make_unique<SkiaBitmap>(pw + 2 * kPartPad, ph + 2 * kPartPad);
  if (spPart->IsNull()) return nullptr;
  std::uint32_t* pTo = spPart->Pixels();
  const int nOut = spPart->Width();
  for (int y = 0; y < spPart->Height(); ++y) {
    const int sy = part.top + std::clamp(y - kPartPad, 0, ph - 1);
    for (int x = 0; x < nOut; ++x) {
      const int sx = part.left + std::clamp(x - kPartPad, 0, pw - 1);
      pTo[std::size_t(y) * nOut + x] = pPixels[std::size_t(sy) * nWidth + sx];
    }
  }
  spPart->PixelsChanged();
  return spPart;
}

}  // namespace

float CLxPresentImageStatic::GetFitScale(float fTargetWidth, float fTargetHeight, int nImageWidth, int nImageHeight,
                                         BOOL bAdaptVertical, BOOL bLetterbox) {
  const bool bContain = bLetterbox || (bAdaptVertical && nImageWidth < nImageHeight);
  const bool bWiderTarget = fTargetWidth / fTargetHeight >= float(nImageWidth) / float(nImageHeight);
  if (bContain) return bWiderTarget ? fTargetHeight / float(nImageHeight) : fTargetWidth / float(nImageWidth);
  return bWiderTarget ? fTargetWidth / float(nImageWidth) : fTargetHeight / float(nImageHeight);
}

bool CLxPresentImageStatic::IsVerticalVideo() const { return m_bAdaptVertical && m_szVideo.cx < m_szVideo.cy; }

void CLxPresentImageStatic::TrackHostWindow() {
  HWND hWnd = nullptr;
  GetHostWindow(&hWnd);
  if (hWnd == m_hWnd) return;
  CComPtr<IDromelPaintCache> spPaint = GetPaintCache();
  CComPtr<IDromelTextureCache> spTexture = GetTextureCache();
  if (m_hWnd) {
    if (spPaint) spPaint->UnregisterOwner(m_hWnd, static_cast<ICustomD2DWidget*>(this));
    if (spTexture) spTexture->UnregisterOwner(m_hWnd, static_cast<ICustomGDIWidget*>(this));
  }
  if (hWnd) {
    if (spPaint) spPaint->RegisterOwner(hWnd, static_cast<ICustomD2DWidget*>(this));
    if (spTexture) spTexture->RegisterOwner(hWnd, static_cast<ICustomGDIWidget*>(this));
  }
  m_hWnd = hWnd;
}

void CLxPresentImageStatic::OnPaint(tagBaseArg* pArg) {
  if (m_pPaintHook) m_pPaintHook->OnPaint(static_cast<IPwElement*>(static_cast<ILxPresentImageStatic*>(this)));
  UpdateElementSize();
  TrackHostWindow();
  const RECT rc{0, 0, m_szElement.cx, m_szElement.cy};
  if (IsRectEmpty(&rc)) return;
  // Without a Direct2D canvas (level 0 here) every render mode draws on the CPU.
  PaintWithGdi(pArg, rc);
}

bool CLxPresentImageStatic::PaintWithGdi(tagBaseArg* pArg, const RECT& rc) {
  std::lock_guard<std::recursive_mutex> lock(m_mtxFront);
  auto* pCanvas = reinterpret_cast<IPwCanvas*>(pArg->nParam1);
  const std::uint32_t* pPixels = nullptr;
  int w = 0, h = 0;
  if (m_spFrameSource && m_bUseFrameSource) {
    const int nKind = m_spFrameSource->GetKind();
    // A texture shared by handle is read through Direct3D, which this
    // platform does not have: nothing is drawn.
    if (nKind == 0) return false;
    if (nKind == 1) {
      const IPresentFrameSource::Pixels px = m_spFrameSource->GetPixels();
      if (px.pBits) {
        pPixels = static_cast<const std::uint32_t*>(px.pBits);
        w = px.nWidth;
        h = px.nHeight;
      }
    }
  }
  if (!pPixels) {
    if (!m_spFrontImage || !m_spFrontImage->pBits) return false;
    pPixels = reinterpret_cast<const std::uint32_t*>(m_spFrontImage->pBits.get());
    w = m_spFrontImage->nWidth;
    h = m_spFrontImage->nHeight;
  }
  // A picture without area still paints the element black.
  if (!pCanvas) return false;
  const bool bBlur = business::GetRemoteConfigBoolean(L"pc_card_vertical_video_blur_background", false, nullptr);
  if (bBlur && IsVerticalVideo())
    PaintOverBlurredCentre(pCanvas, rc, pPixels, w, h);
  else
    PaintLetterboxed(pCanvas, rc, pPixels, w, h);
  return true;
}

void CLxPresentImageStatic::PaintLetterboxed(IPwCanvas* pCanvas, const RECT& rc, const std::uint32_t* pPixels, int w,
                                             int h) {
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  int dw = w, dh = h;
  // A zero-width picture has no aspect ratio to fit by (W / 0 does not convert to int).
  if (h > 0 && w > 0) {
    const float a = float(w) / float(h);
    dh = static_cast<int>(float(W) / a);
    if (dh > H) {
      dh = H;
      dw = static_cast<int>(float(H) * a);
    } else {
      dw = W;
    }
  }
  const int x = (W - dw) / 2, y = (H - dh) / 2;
  const SkiaBitmap source(const_cast<std::uint32_t*>(pPixels), w, h, 0);
  HGLTEXTURE hTexture = CreateTexture(W, H);
  void* pBits = nullptr;
  int nPitch = 0;
  SIZE size{};
  if (!hTexture || !LockTextureBitsEx(hTexture, &pBits, &nPitch, &size) || !pBits) {
    if (hTexture) ReleaseTexture(hTexture);
    return;
  }
  // The bitmap over the bits takes rows of width * 4 bytes.
  if (nPitch != size.cx * 4) {
    UnlockTextureBits(hTexture, 0, 0);
    ReleaseTexture(hTexture);
    return;
  }
  {
    SkiaBitmap target(pBits, size.cx, size.cy, 0);
    SkiaGraphics graphics(target);
    graphics.SetResizeMethod(kPlainResizeMethod);
    graphics.FillRect(RectToSkiaRect(RECT{0, 0, W, H}), kBlack, 1);
    graphics.DrawBitmap(source, RectToSkiaRect(RECT{0, 0, w, h}), RectToSkiaRect(RECT{x, y, x + dw, y + dh}), 1);
  }
  pCanvas->DrawTexture(&rc, hTexture, 255, 0, 0);
  UnlockTextureBits(hTexture, 0, 0);
  ReleaseTexture(hTexture);
}

void CLxPresentImageStatic::PaintOverBlurredCentre(IPwCanvas* pCanvas, const RECT& rc, const std::uint32_t* pPixels,
                                                   int w, int h) {
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  HGLCANVAS hSystem = CreateSystemCanvas(W, H);
  if (!hSystem) return;
  SetCanvasFilter(hSystem, kSmoothFilter);
  auto* cr = static_cast<cairo_t*>(GetCanvasHandle(hSystem));
  // The centre third, blurred and stretched over the whole element; a third
  // that cannot be copied leaves the background as created.
  SkiaBitmap background(W, H);
  const RECT rcThird{w / 3, h / 3, 2 * w / 3, 2 * h / 3};
  if (w > 0 && h > 0) {
    const auto spThird = EdgePaddedPart(pPixels, w, rcThird);
    SkiaGraphics graphics(background);
    SkiaPaint paint;
    paint.fBlurSigmaX = kBackgroundSigma;
    paint.fBlurSigmaY = kBackgroundSigma;
    paint.nAlpha = 255;
    if (spThird)
      graphics.DrawBitmap(*spThird,
                          RectToSkiaRect(RECT{kPartPad, kPartPad, kPartPad + rcThird.right - rcThird.left,
                                              kPartPad + rcThird.bottom - rcThird.top}),
                          RectToSkiaRect(RECT{0, 0, W, H}), 1, &paint);
  }
  const float s = GetFitScale(float(W), float(H), w, h, TRUE, FALSE) * m_fZoom;
  const float fLeft = (float(W) - float(w) * s) / 2.0f;
  if (cr) {
    StretchCopy(cr, background.Surface(), RECT{0, 0, W, H}, RECT{0, 0, W, H});
    // The frame is copied from its own pixels, whether or not Skia could wrap them.
    if (w > 0 && h > 0) {
      cairo_surface_t* pFrame = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pPixels)), CAIRO_FORMAT_ARGB32, w, h, w * 4);
      const int x = static_cast<int>(fLeft);
      StretchCopy(cr, pFrame, RECT{0, 0, w, h}, RECT{x, 0, x + static_cast<int>(float(w) * s), H});
      cairo_surface_destroy(pFrame);
    }
    cairo_surface_flush(cairo_get_target(cr));
  }
  if (HGLTEXTURE hCanvasTexture = GetTexture(hSystem)) pCanvas->DrawTexture(&rc, hCanvasTexture, 255, 0, 0);
  DeleteCanvas(hSystem);
}
