#include "CustomControls/LxShadowBlurImageStatic.h"

#include <cmath>

#include "CustomControls/LxBlurImageStatic.h"
#include "CustomControls/LxImageElement.h"
#include "PwCustomClassMap.h"
#include "pw/PwIds.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxShadowBlurImageStatic, CLxShadowBlurImageStatic, __uuidof(IPwControl));

bool CreateLxShadowBlurImageStatic(ILxShadowBlurImageStatic** pp) {
  return SUCCEEDED(lx_meta::pw::CreateModuleObject(CLSID_LxShadowBlurImageStatic,
                                                   __uuidof(ILxShadowBlurImageStatic), reinterpret_cast<void**>(pp)));
}

namespace LxDetail {

namespace {
LONG Trunc(double d) { return static_cast<LONG>(std::trunc(d)); }
constexpr float kShadowSigma = 5.0f;
}  // namespace

SIZE ShadowBlurOffscreenSize(SIZE element, SIZE picture, SIZE minSize, bool bAtElementSize) {
  LONG w = bAtElementSize ? element.cx : picture.cx, h = bAtElementSize ? element.cy : picture.cy;
  if (minSize.cx >= 1 && w >= 1 && w < minSize.cx) {
    h = Trunc(double(minSize.cx) * h / w);
    w = minSize.cx;
  }
  if (minSize.cy >= 1 && h >= 1 && h < minSize.cy) {
    w = Trunc(double(minSize.cy) * w / h);
    h = minSize.cy;
  }
  if (w > picture.cx) {
    h = Trunc(double(picture.cx) * h / w);
    w = picture.cx;
  }
  if (h > picture.cy) {
    w = Trunc(double(picture.cy) * w / h);
    h = picture.cy;
  }
  return SIZE{w, h};
}

RECT ShadowBlurDestRect(SIZE offscreen, SIZE picture, int nMargin) {
  // At the picture's own size the margin is in pixels; at another size the
  // picture and its margin are scaled to the offscreen picture.
  const double kx = picture.cx > 0 ? double(offscreen.cx) / picture.cx : 1.0;
  const double ky = picture.cy > 0 ? double(offscreen.cy) / picture.cy : 1.0;
  const LONG mx = Trunc(nMargin * kx), my = Trunc(nMargin * ky);
  return RECT{-mx, -my, offscreen.cx + mx, offscreen.cy + my};
}

void CLxShadowBlurImageStaticDecoder::Decode(const std::wstring& strPath, int nMargin, SIZE szElement, SIZE szMin,
                                             bool bAtElementSize) {
  CAsyncDecoder::Decode([=](const Token& token, ShadowBlurImageResults& results) -> std::optional<bool> {
    SkiaEx::SkiaBitmapEx picture(strPath);
    if (token.IsCancelled()) return std::nullopt;
    const std::shared_ptr<SkiaBitmap> spBitmap = picture.IsValid() ? picture.GetBitmap() : nullptr;
    if (!spBitmap || spBitmap->Width() < 1 || spBitmap->Height() < 1) return false;
    const SIZE pictureSize{spBitmap->Width(), spBitmap->Height()};
    const SIZE size = ShadowBlurOffscreenSize(szElement, pictureSize, szMin, bAtElementSize);
    auto spPicture = std::make_shared<CMemHDC>(int(size.cx), int(size.cy));
    if (token.IsCancelled()) return std::nullopt;
    // A picture without pixels (a side of 0) is still the result: the paint
    // then answers that it could not draw.
    if (!spPicture->IsNull()) {
      SkiaGraphics graphics(*spPicture);
      SkiaPaint paint;
      paint.fBlurSigmaX = paint.fBlurSigmaY = kShadowSigma;
      graphics.DrawBitmap(*spBitmap, RectToSkiaRect(RECT{0, 0, pictureSize.cx, pictureSize.cy}),
                          RectToSkiaRect(ShadowBlurDestRect(size, pictureSize, nMargin)), 3, &paint);
    }
    results.spPicture = spPicture;
    return true;
  });
}

}  // namespace LxDetail

CLxShadowBlurImageStatic::CLxShadowBlurImageStatic() = default;

CLxShadowBlurImageStatic::~CLxShadowBlurImageStatic() { CancelDecode(); }

bool CLxShadowBlurImageStatic::RegisterClass() { return s_lxObjectEntry_CLxShadowBlurImageStatic.IsRegistered(); }

HRESULT CLxShadowBlurImageStatic::Create(IPwElement* pParent, IRkData* pProps) {
  return CreateInnerAlwaysOk(pParent, pProps);
}

HRESULT CLxShadowBlurImageStatic::Destroy() {
  CancelDecode();
  return Base::Destroy();
}

HRESULT CLxShadowBlurImageStatic::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                            LONG_PTR lReserved) {
  if (IsOwnMessage(pSender, pArg, PwMsg::Paint))
    return OnPaint(reinterpret_cast<IPwCanvas*>(pArg->nParam1));
  return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
}

HRESULT CLxShadowBlurImageStatic::GetImagePath(BSTR* pbstrPath) {
  if (!pbstrPath) return E_INVALIDARG;
  *pbstrPath = m_bstrImagePath.m_str ? SysAllocStringLen(m_bstrImagePath.m_str, m_bstrImagePath.Length()) : nullptr;
  return S_OK;
}

HRESULT CLxShadowBlurImageStatic::SetSource(BSTR bstrPath) {
  if (!bstrPath) return E_FAIL;
  // Null and empty compare equal, letter case counts.
  if (lx::com::BstrView(bstrPath) == lx::com::BstrView(m_bstrImagePath)) return S_OK;
  m_bstrImagePath = bstrPath;  // raises E_OUTOFMEMORY when it cannot be copied
  if (m_bstrImagePath.Length() == 0) CancelDecode();
  else StartDecode();
  Invalidate(0);
  return S_OK;
}

HRESULT CLxShadowBlurImageStatic::SetFlag(BOOL bOn) {
  m_bDecodeAtElementSize = bOn;
  return S_OK;
}

HRESULT CLxShadowBlurImageStatic::GetDecodeAtElementSize(BOOL* pbOn) {
  if (!pbOn) return E_POINTER;
  *pbOn = m_bDecodeAtElementSize;
  return S_OK;
}

HRESULT CLxShadowBlurImageStatic::SetMinDecodeSize(LONG cx, LONG cy) {
  SIZE size{cx, cy};
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleSIZE(&size);
  m_szMinDecodeSize = size;
  return S_OK;
}

HRESULT CLxShadowBlurImageStatic::GetMinDecodeSize(SIZE* pSize) {
  if (!pSize) return E_POINTER;
  *pSize = m_szMinDecodeSize;
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(pSize);
  return S_OK;
}

void CLxShadowBlurImageStatic::StartDecode() {
  const SIZE size = LxDetail::ElementDeviceSize(this);
  lx_async::RenewDecoder(m_spDecoder, static_cast<LxDetail::LxShadowBlurImageStaticDecoderCallback*>(this))
      ->Decode(std::wstring(m_bstrImagePath.m_str), m_nBlurMargin, size, m_szMinDecodeSize,
               m_bDecodeAtElementSize != FALSE);
}

void CLxShadowBlurImageStatic::CancelDecode() {
  lx_async::DropDecoder(m_spDecoder);
  m_bstrImagePath.Empty();
}

void CLxShadowBlurImageStatic::OnDecodeFinished(bool) { Invalidate(0); }

HRESULT CLxShadowBlurImageStatic::OnPaint(IPwCanvas* pCanvas) {
  if (m_bstrImagePath.Length() == 0 || !m_spDecoder) return S_OK;
  std::shared_ptr<CMemHDC> spPicture = m_spDecoder->TryGetResult();
  if (!spPicture) return S_OK;
  const SIZE size = LxDetail::ElementDeviceSize(this);
  if (size.cx <= 0 || size.cy <= 0) return S_OK;
  if (spPicture->Width() < 1 || spPicture->Height() < 1) return E_FAIL;
  if (!pCanvas) return S_OK;
  LxDetail::PaintPictureThroughTexture(pCanvas, *spPicture, RECT{0, 0, spPicture->Width(), spPicture->Height()},
                                       size.cx, size.cy);
  return S_OK;
}
