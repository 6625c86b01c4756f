// The recording canvas and the text drawing object.
#include "pw/PwCanvas.h"

#include <algorithm>
#include <cmath>

#include "pw/PwPaintOps.h"
#include "pw/PwPaintText.h"
#include "pw/PwPictures.h"
#include "pw/PwUtil.h"

namespace lx::plat {
namespace {

#define PW_CANVAS_DISPATCH_NONE                                                                    \
  HRESULT GetTypeInfoCount(UINT* p) override {                                                     \
    if (p) *p = 0;                                                                                 \
    return S_OK;                                                                                   \
  }                                                                                                \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }                \
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }       \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {  \
    return E_NOTIMPL;                                                                              \
  }

// Each drawing call is recorded in m_draws and, when a cairo context is attached, also painted at
// once at m_origin. Without a context the object is a pure recording that PwReplayCanvas can paint
// later.
class CPwCanvas : public lx::com::TComObject<CPwCanvas, IPwCanvas> {
 public:
  PW_CANVAS_DISPATCH_NONE
  HRESULT FillRectangle(IPwColorBrush* pBrush, const RECT* pRect, LONG nAlpha) override {
    if (!pBrush || !pRect) return E_POINTER;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Fill;
    draw.rc = *pRect;
    // The record keeps the brush's colour alone, which is what a replay fills with; the live paint
    // below goes through the brush itself.
    pBrush->GetColor(&draw.argb);
    draw.nAlpha = nAlpha;
    m_draws.push_back(draw);
    if (m_cr) {
      cairo_save(m_cr);
      cairo_translate(m_cr, m_origin.x, m_origin.y);
      PwFillColorBrush(m_cr, pBrush, *pRect, std::clamp<LONG>(nAlpha, 0, 255) / 255.0);
      cairo_restore(m_cr);
    }
    return S_OK;
  }
  HRESULT FillColorRect(DWORD rgb, const RECT* pRect, LONG nValue1, LONG nValue2) override {
    if (!pRect) return E_POINTER;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Fill;
    draw.rc = *pRect;
    // The top byte of rgb is ignored and the colour made opaque: 0x00336699 becomes 0xFF336699.
    // The two values are recorded but do not affect the painting.
    draw.argb = 0xFF000000 | (rgb & 0x00FFFFFF);
    draw.nValues[0] = nValue1;
    draw.nValues[1] = nValue2;
    m_draws.push_back(draw);
    if (m_cr) Paint(m_cr, draw, m_origin, 1.0);
    return S_OK;
  }
  HRESULT DrawTextRect(LPCWSTR pszText, IPwFont* pFont, DWORD argb, LONG nOption, const RECT* pRect) override {
    if (!pRect) return E_POINTER;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Text;
    draw.rc = *pRect;
    draw.argb = argb;
    draw.strText = pszText ? pszText : L"";
    draw.nOption = nOption;
    // The font's properties are copied, so the record does not depend on the font object after the
    // call.
    if (pFont) {
      CComBSTR bstrFace;
      pFont->GetFaceName(&bstrFace);
      draw.strFace = std::wstring(lx::com::BstrView(bstrFace));
      pFont->GetFontSize(&draw.dFontSize);
      pFont->GetWeight(&draw.nWeight);
    }
    m_draws.push_back(draw);
    if (m_cr) Paint(m_cr, draw, m_origin, 1.0);
    return S_OK;
  }
  LONG GetRenderKind() override { return 0; }
  HRESULT QueryNative(REFIID, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  float GetOpacity() override { return m_fOpacity; }
  HRESULT DrawTexture(const RECT* pRect, HGLTEXTURE hTexture, LONG nAlpha, LONG nValue1, LONG nValue2) override {
    if (!pRect) return E_POINTER;
    SIZE size{};
    if (!hTexture || !GetTextureSize(hTexture, &size)) return E_INVALIDARG;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Texture;
    draw.rc = *pRect;
    draw.nAlpha = nAlpha;
    draw.nValues[0] = nValue1;
    draw.nValues[1] = nValue2;
    draw.dwFilter = GetGlTextureFilter(hTexture);
    m_draws.push_back(draw);
    cairo_surface_t* pixels = m_cr ? GlTextureSurface(hTexture) : nullptr;
    if (!pixels) return S_OK;
    const GlTextureMode mode = GetGlTextureMode(hTexture);
    RECT src{0, 0, size.cx, size.cy};
    // In mode 4 the four values cut a piece out of the texture as left, top, right and bottom: 10,
    // 20, 42, 52 takes 32 x 32 pixels. Other modes use the whole texture.
    if (mode.nMode == 4) src = RECT{mode.nValues[0], mode.nValues[1], mode.nValues[2], mode.nValues[3]};
    const LONG sw = src.right - src.left, sh = src.bottom - src.top;
    const LONG dw = pRect->right - pRect->left, dh = pRect->bottom - pRect->top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return S_OK;
    cairo_save(m_cr);
    cairo_translate(m_cr, m_origin.x, m_origin.y);
    cairo_rectangle(m_cr, pRect->left, pRect->top, dw, dh);
    // The surface is placed whole, shifted so that the piece's corner meets the target's corner;
    // the clip is what hides the rest of the texture around the piece.
    cairo_clip(m_cr);
    cairo_translate(m_cr, pRect->left, pRect->top);
    cairo_scale(m_cr, double(dw) / sw, double(dh) / sh);
    cairo_set_source_surface(m_cr, pixels, -src.left, -src.top);
    cairo_pattern_set_filter(cairo_get_source(m_cr),
                             GetGlTextureFilter(hTexture) == 0x1000000 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(m_cr, std::clamp<LONG>(nAlpha, 0, 255) / 255.0);
    cairo_restore(m_cr);
    return S_OK;
  }

  // Shared by live plain-colour fills, live text and replays; dAlpha multiplies the draw's own
  // alpha. Save and restore keep one draw's scaling from reaching the next. Texture draws have no
  // branch: DrawTexture paints them itself at call time.
  static void Paint(cairo_t* cr, const PwCanvasDraw& draw, POINT origin, double dAlpha) {
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    if (draw.kind == PwCanvasDraw::Fill) {
      cairo_rectangle(cr, draw.rc.left, draw.rc.top, draw.rc.right - draw.rc.left, draw.rc.bottom - draw.rc.top);
      PwSetSourceArgb(cr, draw.argb, dAlpha * std::clamp<LONG>(draw.nAlpha, 0, 255) / 255.0);
      cairo_fill(cr);
    } else if (draw.kind == PwCanvasDraw::Text) {
      PwTextLook look;
      look.strFace = draw.strFace;
      if (draw.dFontSize > 0) look.dPoints = draw.dFontSize;
      if (draw.nWeight > 0) look.nWeight = draw.nWeight;
      // Fades the text through the colour's alpha byte: 255 at dAlpha 0.5 rounds to 128. The limit
      // of 255 keeps a larger product from wrapping in the shift.
      const DWORD a = static_cast<DWORD>(std::lround((draw.argb >> 24) * dAlpha));
      look.argb = (draw.argb & 0x00FFFFFF) | (std::min<DWORD>(a, 255) << 24);
      look.nAlign = draw.nOption;
      // Canvas rectangles are device pixels; the text is sized in layout units.
      const double scale = Util::Pw::DPI::ScaleX(1000) / 1000.0;
      cairo_scale(cr, scale, scale);
      // Divided by the scale because the context now multiplies by it: an edge at 250 pixels with
      // a factor of 1.25 becomes 200 units and lands at 250 again.
      const RECT box{LONG(draw.rc.left / scale), LONG(draw.rc.top / scale), LONG(draw.rc.right / scale),
                     LONG(draw.rc.bottom / scale)};
      PwDrawText(cr, draw.strText, look, box);
    } else if (draw.kind == PwCanvasDraw::Picture) {
      // An image object drawn on a recording canvas shows where it was drawn:
      // its natural size at a point, or stretched into a rectangle.
      if (PwPictureRef picture = PwLoadPicture(draw.strPicture, 0, 0)) {
        const double scale = Util::Pw::DPI::ScaleX(1000) / 1000.0;
        RECT dst = draw.rc;
        // A rectangle without width and height is how PwCanvasDrawPicture records a draw at a
        // point; a picture 100 pixels wide then takes 125 device pixels at a factor of 1.25.
        if (dst.right == dst.left && dst.bottom == dst.top) {
          dst.right = dst.left + LONG(std::lround(picture->Width() * scale));
          dst.bottom = dst.top + LONG(std::lround(picture->Height() * scale));
        }
        const RECT src{0, 0, picture->Width(), picture->Height()};
        PwDrawPicture(cr, *picture, 0, dst, &src, dAlpha, false);
      }
    }
    cairo_restore(cr);
  }

  std::vector<PwCanvasDraw> m_draws;
  // Borrowed, without a cairo reference: PwEndPaintCanvas has to clear it before the context is
  // destroyed. Null means record only.
  cairo_t* m_cr = nullptr;
  POINT m_origin{};
  // Reported only: what is drawn lands in the element's group, which carries it.
  float m_fOpacity = 1.0f;
  // Greys pictures drawn through the two PwCanvasDrawPicture functions, as their bDisabled does;
  // fills and text are not touched.
  bool m_bGrey = false;
};

// Holds text settings until Draw hands them to the canvas, so its text is recorded like any other
// and a setter affects later draws alone.
class CPwTextObject : public lx::com::TComObject<CPwTextObject, IPwTextObject> {
 public:
  PW_CANVAS_DISPATCH_NONE
  HRESULT SetFont(IPwFont* pFont) override {
    m_spFont = pFont;
    return S_OK;
  }
  HRESULT SetColor(DWORD argb) override {
    m_argb = argb;
    return S_OK;
  }
  HRESULT SetText(LPCWSTR pszText) override {
    m_strText = pszText ? pszText : L"";
    return S_OK;
  }
  HRESULT SetTextOption(LONG nOption) override {
    m_nOption = nOption;
    return S_OK;
  }
  HRESULT Draw(IPwCanvas* pCanvas, const RECT* pRect) override {
    if (!pCanvas || !pRect) return E_POINTER;
    return pCanvas->DrawTextRect(m_strText.c_str(), m_spFont, m_argb, m_nOption, pRect);
  }

 private:
  CComPtr<IPwFont> m_spFont;
  DWORD m_argb = 0xFF000000;
  std::wstring m_strText;
  LONG m_nOption = 0;
};

template <typename T>
HRESULT MakeCanvasObject(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  CComPtr<T> sp;
  // Attach takes over the creation reference, so the caller's from QueryInterface is the one that
  // remains, and a failed query destroys the object.
  sp.Attach(T::CreateInstance());
  return sp ? sp->QueryInterface(iid, ppv) : E_OUTOFMEMORY;
}

// The text object is a framework kind: Util::Pw::CreateObject makes it.
const bool g_bTextObjectKind = [] {
  PwRegisterClass(__uuidof(IPwTextObject), L"TextObject", MakeCanvasObject<CPwTextObject>);
  return true;
}();

}  // namespace

CComPtr<IPwCanvas> PwCreateCanvas() {
  CComPtr<IPwCanvas> sp;
  MakeCanvasObject<CPwCanvas>(__uuidof(IPwCanvas), reinterpret_cast<void**>(&sp));
  return sp;
}

CComPtr<IPwCanvas> PwCreatePaintCanvas(cairo_t* cr, POINT origin, float fOpacity, bool bGrey) {
  CComPtr<IPwCanvas> sp = PwCreateCanvas();
  if (auto* p = dynamic_cast<CPwCanvas*>(sp.p)) {
    p->m_cr = cr;
    p->m_origin = origin;
    p->m_fOpacity = fOpacity;
    p->m_bGrey = bGrey;
  }
  return sp;
}

// Later draws are still recorded but no longer painted.
void PwEndPaintCanvas(IPwCanvas* pCanvas) {
  if (auto* p = dynamic_cast<CPwCanvas*>(pCanvas)) p->m_cr = nullptr;
}

// Paints in recorded order. The offset stands in for the canvas's own origin, which is not added.
void PwReplayCanvas(IPwCanvas* pCanvas, cairo_t* cr, POINT offset, double dAlpha) {
  auto* p = dynamic_cast<CPwCanvas*>(pCanvas);
  if (!p || !cr) return;
  for (const PwCanvasDraw& draw : p->m_draws) CPwCanvas::Paint(cr, draw, offset, dAlpha);
}

// False means the target is no canvas of this class or has no context attached, though in the
// second case the draw is recorded. With a context the result is true even when the picture fails
// to load.
bool PwCanvasDrawPicture(IUnknown* pTarget, const std::wstring& path, LONG x, LONG y, const RECT* pSource,
                         bool bDisabled) {
  CComPtr<IPwCanvas> spCanvas;
  if (!pTarget || FAILED(pTarget->QueryInterface(__uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas)))) return false;
  auto* p = dynamic_cast<CPwCanvas*>(spCanvas.p);
  if (!p) return false;
  PwCanvasDraw draw;
  draw.kind = PwCanvasDraw::Picture;
  draw.strPicture = path;
  draw.rc = RECT{x, y, x, y};
  p->m_draws.push_back(draw);
  if (!p->m_cr) return false;
  PwPictureRef picture = PwLoadPicture(path, 0, 0);
  if (!picture) return true;
  // A source piece sets the drawn size as well: 40 x 20 at a factor of 1.5 covers 60 x 30 device
  // pixels.
  RECT src{0, 0, picture->Width(), picture->Height()};
  if (pSource) src = *pSource;
  const double scale = Util::Pw::DPI::ScaleX(1000) / 1000.0;
  const RECT dst{p->m_origin.x + x, p->m_origin.y + y,
                 p->m_origin.x + x + LONG(std::lround((src.right - src.left) * scale)),
                 p->m_origin.y + y + LONG(std::lround((src.bottom - src.top) * scale))};
  PwDrawPicture(p->m_cr, *picture, 0, dst, &src, 1.0, bDisabled || p->m_bGrey);
  return true;
}

bool PwCanvasDrawPictureInRect(IUnknown* pTarget, const std::wstring& path, const RECT& rcDest, bool bDisabled) {
  CComPtr<IPwCanvas> spCanvas;
  if (!pTarget || FAILED(pTarget->QueryInterface(__uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas)))) return false;
  auto* p = dynamic_cast<CPwCanvas*>(spCanvas.p);
  if (!p) return false;
  PwCanvasDraw draw;
  draw.kind = PwCanvasDraw::Picture;
  draw.strPicture = path;
  draw.rc = rcDest;
  p->m_draws.push_back(draw);
  if (!p->m_cr) return false;
  if (rcDest.right <= rcDest.left || rcDest.bottom <= rcDest.top) return true;
  PwPictureRef picture = PwLoadPicture(path, 0, 0);
  if (!picture) return true;
  const RECT src{0, 0, picture->Width(), picture->Height()};
  const double scale = Util::Pw::DPI::ScaleX(1000) / 1000.0;
  // Each edge is scaled and rounded by itself, so two rectangles that share an edge still meet: at
  // 1.25, 33 gives 41 for both.
  auto at = [&](LONG v, LONG origin) { return origin + LONG(std::lround(v * scale)); };
  const RECT dst{at(rcDest.left, p->m_origin.x), at(rcDest.top, p->m_origin.y), at(rcDest.right, p->m_origin.x),
                 at(rcDest.bottom, p->m_origin.y)};
  PwDrawPicture(p->m_cr, *picture, 0, dst, &src, 1.0, bDisabled || p->m_bGrey);
  return true;
}

// Returns a copy, so the list stays as it was while the canvas goes on drawing; a foreign or null
// canvas gives an empty one.
std::vector<PwCanvasDraw> PwCanvasDraws(IPwCanvas* pCanvas) {
  auto* p = dynamic_cast<CPwCanvas*>(pCanvas);
  return p ? p->m_draws : std::vector<PwCanvasDraw>{};
}

}  // namespace lx::plat
