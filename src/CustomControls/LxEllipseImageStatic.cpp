#include "CustomControls/LxEllipseImageStatic.h"

#include <cmath>

#include "CustomControls/LxImageElement.h"
#include "PwCustomClassMap.h"
#include "pw/PwIds.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxEllipseImageStatic, CLxEllipseImageStatic, __uuidof(IPwControl));

// The module creation clears the target and reports "FALSE" for a null
// target and for nothing created.
bool CreateLxEllipseImageStatic(ILxEllipseImageStatic** pp) {
  return SUCCEEDED(lx_meta::pw::CreateModuleObject(CLSID_LxEllipseImageStatic, __uuidof(ILxEllipseImageStatic),
                                                   reinterpret_cast<void**>(pp)));
}

namespace LxDetail {

namespace {
LONG Trunc(double d) { return static_cast<LONG>(std::trunc(d)); }
}  // namespace

SIZE EllipseDecodeTarget(SIZE picture, SIZE ellipse) {
  SIZE t = ellipse;
  if (picture.cx < t.cx && t.cx > 0) {
    t.cy = Trunc(double(picture.cx) * t.cy / t.cx);
    t.cx = picture.cx;
  }
  if (picture.cy < t.cy && t.cy > 0) {
    t.cx = Trunc(double(picture.cy) * t.cx / t.cy);
    t.cy = picture.cy;
  }
  return t;
}

RECT EllipseSourceRect(SIZE picture, double left, double top, double right, double bottom) {
  return RECT{Trunc(picture.cx * left), Trunc(picture.cy * top), Trunc(picture.cx * right),
              Trunc(picture.cy * bottom)};
}

void CLxEllipseImageStaticDecoder::Decode(BSTR* pPath, const SIZE* pEllipse, double left, double top, double right,
                                          double bottom) {
  const std::wstring path(lx::com::BstrView(pPath ? *pPath : nullptr));
  const SIZE ellipse = pEllipse ? *pEllipse : SIZE{};
  const bool bFit = m_nFit != 0;
  CAsyncDecoder::Decode([=](const Token& token, EllipseImageResults& results) -> std::optional<bool> {
    SkiaEx::SkiaBitmapEx picture(path);
    if (token.IsCancelled()) return std::nullopt;
    const std::shared_ptr<SkiaBitmap> spPicture = picture.GetBitmap();
    // A picture that does not load still completes, without a result.
    if (!spPicture) return false;
    const SIZE pictureSize{spPicture->Width(), spPicture->Height()};
    const SIZE t = EllipseDecodeTarget(pictureSize, bFit ? ellipse : pictureSize);
    auto spResult = std::make_shared<SkiaBitmap>(int(t.cx), int(t.cy));
    if (token.IsCancelled()) return std::nullopt;
    // A box of no size (none set before the path) has no picture to show.
    if (spResult->IsNull()) return false;
    {
      SkiaGraphics graphics(*spResult);
      graphics.SetResizeMethod(4);
      graphics.DrawBitmap(*spPicture, RectToSkiaRect(EllipseSourceRect(pictureSize, left, top, right, bottom)),
                          RectToSkiaRect(RECT{0, 0, t.cx, t.cy}), 1);
    }
    if (token.IsCancelled()) return std::nullopt;
    results.spPicture = spResult;
    return true;
  });
}

}  // namespace LxDetail

CLxEllipseImageStatic::CLxEllipseImageStatic() = default;

CLxEllipseImageStatic::~CLxEllipseImageStatic() { lx_async::DropDecoder(m_spDecoder); }

bool CLxEllipseImageStatic::RegisterClass() { return s_lxObjectEntry_CLxEllipseImageStatic.IsRegistered(); }

HRESULT CLxEllipseImageStatic::Create(IPwElement* pParent, IRkData* pProps) {
  return CreateInnerAlwaysOk(pParent, pProps);
}

HRESULT CLxEllipseImageStatic::Destroy() {
  if (m_spDecoder) {
    m_spDecoder->SetCallback(nullptr);
    m_spDecoder->Cancel();
  }
  return Base::Destroy();
}

HRESULT CLxEllipseImageStatic::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                         LONG_PTR lReserved) {
  if (IsOwnMessage(pSender, pArg, PwMsg::Paint))
    return OnPaint(reinterpret_cast<IPwCanvas*>(pArg->nParam1));
  return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
}

HRESULT CLxEllipseImageStatic::GetImagePath(BSTR* pbstrPath) {
  if (!pbstrPath) return E_POINTER;
  *pbstrPath = m_bstrImagePath.m_str ? SysAllocStringLen(m_bstrImagePath.m_str, m_bstrImagePath.Length()) : nullptr;
  return S_OK;
}

HRESULT CLxEllipseImageStatic::SetSource(BSTR bstrPath) {
  if (!bstrPath) return E_FAIL;
  if (m_bstrImagePath.m_str && lx::com::BstrView(bstrPath) == lx::com::BstrView(m_bstrImagePath)) return S_OK;
  m_bstrImagePath = bstrPath;
  if (m_bstrImagePath.Length() != 0) StartDecode();
  return S_OK;
}

void CLxEllipseImageStatic::StartDecode() {
  lx_async::RenewDecoder(m_spDecoder, static_cast<LxDetail::LxEllipseImageStaticDecoderCallback*>(this))
      ->Decode(&m_bstrImagePath.m_str, &m_szEllipse, m_rcSource[0], m_rcSource[1], m_rcSource[2], m_rcSource[3]);
}

HRESULT CLxEllipseImageStatic::SetEllipseOffset(LONG x, LONG y) {
  if (!Util::Pw::DPI::IsScaleIgnore()) {
    Util::Pw::DPI::ScaleLONG(&x);
    Util::Pw::DPI::ScaleLONG(&y);
  }
  m_ptEllipseOffset = POINT{x, y};
  return S_OK;
}

HRESULT CLxEllipseImageStatic::SetEllipseSize(LONG cx, LONG cy) {
  if (!Util::Pw::DPI::IsScaleIgnore()) {
    Util::Pw::DPI::ScaleLONG(&cx);
    Util::Pw::DPI::ScaleLONG(&cy);
  }
  m_szEllipse = SIZE{cx, cy};
  return S_OK;
}

HRESULT CLxEllipseImageStatic::SetSourceRect(double left, double top, double right, double bottom) {
  m_rcSource[0] = left;
  m_rcSource[1] = top;
  m_rcSource[2] = right;
  m_rcSource[3] = bottom;
  return S_OK;
}

void CLxEllipseImageStatic::OnDecodeFinished(bool) { Invalidate(0); }

HRESULT CLxEllipseImageStatic::OnPaint(IPwCanvas* pCanvas) {
  std::shared_ptr<SkiaBitmap> spBitmap = m_spDecoder ? m_spDecoder->TryGetResult() : nullptr;
  if (!pCanvas || !spBitmap) return S_OK;
  const SIZE size = LxDetail::ElementDeviceSize(this);
  if (size.cx <= 0 || size.cy <= 0) return S_OK;
  HGLCANVAS hCanvas = CreateSystemCanvas(size.cx, size.cy);
  if (!hCanvas) return S_OK;
  // Smooth scaling for the canvas's texture.
  SetCanvasFilter(hCanvas, 0x1000000);
  auto* cr = static_cast<cairo_t*>(GetCanvasHandle(hCanvas));
  if (spBitmap->Width() > 0 && spBitmap->Height() > 0 && cr) {
    SkiaGraphics graphics(cr, RectToSkiaRect(RECT{0, 0, size.cx, size.cy}));
    graphics.SetResizeMethod(6);
    const bool bClip = m_szEllipse.cx > 0 && m_szEllipse.cy > 0;
    if (bClip) {
      graphics.Save();
      SkiaPath path;
      path.AddEllipse(SkiaRect{float(m_ptEllipseOffset.x), float(m_ptEllipseOffset.y), float(m_szEllipse.cx),
                               float(m_szEllipse.cy)});
      graphics.SetClipPath(path, SkiaClip_Replace, true);
    }
    graphics.DrawBitmap(*spBitmap, RectToSkiaRect(RECT{0, 0, spBitmap->Width(), spBitmap->Height()}),
                        RectToSkiaRect(RECT{0, 0, size.cx, size.cy}), 1);
    if (bClip) graphics.Restore();
  }
  // The canvas keeps its texture: drawn here, freed with the canvas.
  if (HGLTEXTURE hTexture = GetTexture(hCanvas)) {
    const RECT rc{0, 0, size.cx, size.cy};
    pCanvas->DrawTexture(&rc, hTexture, 255, 0, 0);
  }
  DeleteCanvas(hCanvas);
  return S_OK;
}
