#include "CustomControls/LxBlurImageStatic.h"

#include <atomic>
#include <cmath>
#include <optional>

#include "CustomControls/LxImageElement.h"
#include "PwCustomClassMap.h"
#include "com/Text.h"
#include "pw/PwIds.h"
#include "pw/PwObjects.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxBlurImageStatic, CLxBlurImageStatic, __uuidof(IPwControl));

bool CreateLxBlurImageStatic(ILxBlurImageStatic** pp) {
  return SUCCEEDED(lx_meta::pw::CreateModuleObject(CLSID_LxBlurImageStatic, __uuidof(ILxBlurImageStatic),
                                                   reinterpret_cast<void**>(pp)));
}

namespace LxDetail {

namespace {

LONG Trunc(double d) { return static_cast<LONG>(std::trunc(d)); }

std::atomic<long> g_nLiveBlurred{0};

// A blurred offscreen picture, counted while it lives.
std::shared_ptr<CMemHDC> NewBlurredPicture(const SIZE& size) {
  ++g_nLiveBlurred;
  return std::shared_ptr<CMemHDC>(new CMemHDC(int(size.cx), int(size.cy)), [](CMemHDC* p) {
    --g_nLiveBlurred;
    delete p;
  });
}

// Blurs, then lays the veil over it (path pictures only).
void DrawBlurred(CMemHDC& target, const SkiaBitmap& picture, const RECT& src, UINT uSigmaX, UINT uSigmaY,
                 bool bVeil) {
  SkiaGraphics graphics(target);
  SkiaPaint paint;
  paint.fBlurSigmaX = static_cast<float>(uSigmaX);
  paint.fBlurSigmaY = static_cast<float>(uSigmaY);
  paint.nAlpha = 255;
  const SkiaRect dst = RectToSkiaRect(RECT{0, 0, target.Width(), target.Height()});
  graphics.DrawBitmap(picture, RectToSkiaRect(src), dst, bVeil ? 3 : 1, &paint);
  if (bVeil) graphics.FillRect(dst, 0xAA000000, 12);
}

// A copy of the pixels of an image object drawn from a texture; null when
// it has none.
std::shared_ptr<SkiaBitmap> TexturePixels(IGlTextureSource* pSource) {
  HGLTEXTURE hTexture = nullptr;
  if (pSource->GetTexture(&hTexture) != S_OK || !hTexture) return nullptr;
  cairo_surface_t* s = lx::plat::GlTextureSurface(hTexture);
  if (!s) return nullptr;
  cairo_surface_flush(s);
  auto spPixels = std::make_shared<SkiaBitmap>(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  if (!spPixels->IsNull()) {
    SkiaGraphics g(*spPixels);
    cairo_set_source_surface(g.Context(), s, 0, 0);
    cairo_paint(g.Context());
  }
  return spPixels;
}

}  // namespace

long LiveBlurredPictures() { return g_nLiveBlurred.load(); }

RECT BlurDecodeSourceRect(int W, int H, int cx, int cy) {
  if (cx <= 0) return RECT{0, 0, W, H};
  const int h = static_cast<int>((std::int64_t(cy) * W) / cx);
  const int d = H - h;
  return RECT{0, Trunc(d * 0.5), W, Trunc(H - d * 0.5)};
}

RECT BlurPaintSourceRect(SIZE picture, const RECT& insets, int W, int H) {
  const LONG cx = picture.cx, cy = picture.cy, L = insets.left, T = insets.top, R = insets.right, B = insets.bottom;
  const LONG sw = cx - R - L, sh = cy - B - T;
  if (W <= 0 || H <= 0) return RECT{L, T, cx - R, cy - B};
  if (double(sw) / sh > double(W) / H) {
    const double e = sw - double(std::int64_t(sh) * W) / H;
    return RECT{L + Trunc(e / 2), T, cx - R - Trunc(e / 2), cy - B};
  }
  const double e = sh - double(std::int64_t(sw) * H) / W;
  return RECT{L, T + Trunc(e / 2), cx - R, cy - B - Trunc(e / 2)};
}

void PaintPictureThroughTexture(IPwCanvas* pCanvas, const SkiaBitmap& picture, const RECT& src, int W, int H) {
  CMemHDC scaled(W, H);
  if (!scaled.IsNull()) {
    SkiaGraphics graphics(scaled);
    graphics.DrawBitmap(picture, RectToSkiaRect(src), RectToSkiaRect(RECT{0, 0, W, H}), 3);
  }
  HGLTEXTURE hTexture = CreateTextureEx(W, H, 0);
  if (!hTexture) return;
  if (!scaled.IsNull()) CopyDibToTexture(scaled, hTexture);
  const RECT rc{0, 0, W, H};
  pCanvas->DrawTexture(&rc, hTexture, 255, 1, 0);
  ReleaseTexture(hTexture);
}

void CLxBlurImageStaticDecoder::DecodeFromPath(const BSTR& bstrPath, const SIZE& size, UINT uSigmaX, UINT uSigmaY) {
  const std::wstring path(lx::com::BstrView(bstrPath));
  Decode([path, size, uSigmaX, uSigmaY](const Token& token, BlurImageResults& results) -> std::optional<bool> {
    // Nothing to blur (a card given back clears its picture): a blank
    // picture without a source, and the element hears of no success.
    std::shared_ptr<CMemHDC> spPicture = NewBlurredPicture(size);
    std::shared_ptr<SkiaEx::SkiaBitmapEx> spSource;
    if (!spPicture->IsNull() && !path.empty()) {
      spSource = std::make_shared<SkiaEx::SkiaBitmapEx>(path);
      // A path that does not load leaves the decoder as it was and tells nobody.
      if (!spSource->IsValid()) return std::nullopt;
      const std::shared_ptr<SkiaBitmap> spBitmap = spSource->GetBitmap();
      const int W = spBitmap->Width(), H = spBitmap->Height();
      if (W >= 1 && H >= 1 && !token.IsCancelled())
        DrawBlurred(*spPicture, *spBitmap, BlurDecodeSourceRect(W, H, size.cx, size.cy), uSigmaX, uSigmaY, true);
    }
    if (spPicture->IsNull()) spPicture.reset();
    results.spSource = spSource;
    results.spPicture = spPicture;
    return spSource && spPicture;
  });
}

void CLxBlurImageStaticDecoder::DecodeFromObject(IUnknown* pImage, const SIZE& size, UINT uSigmaX,
                                                 UINT uSigmaY) {
  // Image brushes belong to the UI thread: only the path is read here, and
  // the worker loads the file.
  std::wstring path;
  CComPtr<IGlTextureSource> spTextureSource;
  if (CComQIPtr<IPwImageBrush> spBrush = pImage) {
    CComBSTR bstr;
    spBrush->GetPath(&bstr);
    path = bstr.str();
  } else {
    spTextureSource = CComQIPtr<IGlTextureSource>(pImage);
  }
  Decode([path, spTextureSource, size, uSigmaX, uSigmaY](const Token& token,
                                                        BlurImageResults& results) -> std::optional<bool> {
    std::shared_ptr<CMemHDC> spPicture = NewBlurredPicture(size);
    if (!spPicture->IsNull() && !token.IsCancelled()) {
      std::shared_ptr<SkiaBitmap> spPixels =
          spTextureSource ? TexturePixels(spTextureSource) : SkiaEx::SkiaBitmapEx(path).GetBitmap();
      if (spPixels && !spPixels->IsNull()) {
        const int W = spPixels->Width(), H = spPixels->Height();
        const int h = size.cx > 0 ? static_cast<int>((std::int64_t(size.cy) * W) / size.cx) : H;
        const LONG top = Trunc((H - h) * 0.5);
        DrawBlurred(*spPicture, *spPixels, RECT{0, top, W, H - top}, uSigmaX, uSigmaY, false);
      }
    }
    if (spPicture->IsNull()) spPicture.reset();
    results.spPicture = spPicture;
    return spPicture != nullptr;
  });
}

std::shared_ptr<CMemHDC> CLxBlurImageStaticDecoder::TryGetResult() {
  std::optional<BlurImageResults> r = TryGetResults();
  return r ? r->spPicture : nullptr;
}

std::shared_ptr<SkiaEx::SkiaBitmapEx> CLxBlurImageStaticDecoder::TryGetSourceBitmap() {
  std::optional<BlurImageResults> r = TryGetResults();
  return r ? r->spSource : nullptr;
}

}  // namespace LxDetail

CLxBlurImageStatic::CLxBlurImageStatic() = default;

CLxBlurImageStatic::~CLxBlurImageStatic() { lx_async::DropDecoder(m_spDecoder); }

bool CLxBlurImageStatic::RegisterClass() { return s_lxObjectEntry_CLxBlurImageStatic.IsRegistered(); }

HRESULT CLxBlurImageStatic::Destroy() {
  // The decoder lives on until the element is released or gets a new
  // picture: a completion after this still redraws and tells the listener.
  return Base::Destroy();
}

HRESULT CLxBlurImageStatic::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                      LONG_PTR lReserved) {
  if (IsOwnMessage(pSender, pArg, PwMsg::Paint))
    return OnPaint(reinterpret_cast<IPwCanvas*>(pArg->nParam1));
  return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
}

HRESULT CLxBlurImageStatic::GetImagePath(BSTR* pbstrPath) {
  if (!pbstrPath) return E_INVALIDARG;
  *pbstrPath = m_bstrImagePath.m_str ? SysAllocStringLen(m_bstrImagePath.m_str, m_bstrImagePath.Length()) : nullptr;
  return S_OK;
}

LxDetail::CLxBlurImageStaticDecoder& CLxBlurImageStatic::NewDecoder() {
  return *lx_async::RenewDecoder(m_spDecoder, static_cast<LxDetail::LxBlurImageStaticDecoderCallback*>(this));
}

HRESULT CLxBlurImageStatic::SetSource(BSTR bstrPath) {
  if (!bstrPath) return E_FAIL;
  if (m_bstrImagePath.m_str && lx::com::BstrView(bstrPath) == lx::com::BstrView(m_bstrImagePath)) return S_OK;
  m_bstrImagePath = bstrPath;  // raises E_OUTOFMEMORY when it cannot be copied
  NewDecoder().DecodeFromPath(m_bstrImagePath.m_str, m_szPicture, m_uBlurSigmaX, m_uBlurSigmaY);
  return S_OK;
}

HRESULT CLxBlurImageStatic::SetImageObject(IUnknown* pImage) {
  NewDecoder().DecodeFromObject(pImage, m_szPicture, m_uBlurSigmaX, m_uBlurSigmaY);
  return S_OK;
}

HRESULT CLxBlurImageStatic::SetBlurSigma(UINT uSigmaX, UINT uSigmaY) {
  Util::Pw::DPI::ScaleUINT(&uSigmaX);
  Util::Pw::DPI::ScaleUINT(&uSigmaY);
  m_uBlurSigmaX = uSigmaX;
  m_uBlurSigmaY = uSigmaY;
  return S_OK;
}

HRESULT CLxBlurImageStatic::SetListener(ILxBlurImageStaticListener* pListener) {
  m_pListener = pListener;
  return S_OK;
}

HRESULT CLxBlurImageStatic::QueryRegion(RECT, RECT* pOut) { return pOut ? E_FAIL : E_POINTER; }
HRESULT CLxBlurImageStatic::QueryRegionAlt(RECT, RECT* pOut) { return pOut ? E_FAIL : E_POINTER; }

HRESULT CLxBlurImageStatic::GetPictureSize(SIZE* pSize) {
  if (!pSize) return E_INVALIDARG;
  *pSize = m_szPicture;
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(pSize);
  return S_OK;
}

HRESULT CLxBlurImageStatic::SetPictureSize(LONG cx, LONG cy) {
  SIZE size{cx, cy};
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleSIZE(&size);
  m_szPicture = size;
  return S_OK;
}

HRESULT CLxBlurImageStatic::GetPictureInsets(RECT* pInsets) {
  if (!pInsets) return E_INVALIDARG;
  *pInsets = m_rcInsets;
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleRECT(pInsets);
  return S_OK;
}

HRESULT CLxBlurImageStatic::SetPictureInsets(RECT rc) {
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleRECT(&rc);
  m_rcInsets = rc;
  return S_OK;
}

void CLxBlurImageStatic::OnDecodeFinished(bool) {
  CComPtr<ILxBlurImageStatic> spKeep(this);
  Redraw();
  if (m_pListener) m_pListener->OnBlurImageReady(this);
}

HRESULT CLxBlurImageStatic::OnPaint(IPwCanvas* pCanvas) {
  if (!m_spDecoder) return E_FAIL;
  std::shared_ptr<CMemHDC> spPicture = m_spDecoder->TryGetResult();
  if (!pCanvas || !spPicture || m_bstrImagePath.Length() == 0) return S_OK;
  const SIZE size = LxDetail::ElementDeviceSize(this);
  const int W = size.cx, H = size.cy;
  if (W <= 0 || H <= 0) return S_OK;
  // The current picture size and insets, even when set after the decode.
  const RECT src = LxDetail::BlurPaintSourceRect(m_szPicture, m_rcInsets, W, H);
  LxDetail::PaintPictureThroughTexture(pCanvas, *spPicture, src, W, H);
  return S_OK;
}
