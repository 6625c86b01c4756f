#include "CustomControls/LxImageStatic.h"

#include "PwCustomClassMap.h"
#include "ledger/ImageManager.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxImageStatic, CLxImageStatic, __uuidof(IPwControl));

namespace {

void ScaleUnlessIgnored(SIZE& sz) {
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleSIZE(&sz);
}

HRESULT CopyUnscaled(const SIZE& sz, SIZE* pOut, HRESULT hrNull) {
  if (!pOut) return hrNull;
  *pOut = sz;
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(pOut);
  return S_OK;
}

template <typename T>
HRESULT CopyValue(const T& value, T* pOut, HRESULT hrNull) {
  if (!pOut) return hrNull;
  *pOut = value;
  return S_OK;
}

}  // namespace

// --- the element ---------------------------------------------------------------

CLxImageStatic::CLxImageStatic() { business::imgMgr::OnCreateLxImageStatic(this); }

CLxImageStatic::~CLxImageStatic() {
  business::imgMgr::OnDestroyLxImageStatic(this);
  if (m_spDecodeFinishedHandler) m_spDecodeFinishedHandler->Clear();
}

bool CLxImageStatic::RegisterClass() {
  return s_lxObjectEntry_CLxImageStatic.IsRegistered() && lx_meta::pw::FindCustomClass(CLSID_LxImageStatic);
}

void* CLxImageStatic::QueryOwn(REFIID riid) {
  if (riid == __uuidof(ILxImageStatic)) return static_cast<ILxImageStatic*>(this);
  if (riid == __uuidof(ILxImageStaticEventSender) || riid == __uuidof(IEventSender))
    return static_cast<ILxImageStaticEventSender*>(this);
  return nullptr;
}

HRESULT CLxImageStatic::Create(IPwElement* pParent, IRkData* pProps) {
  if (!m_spInnerElement) {
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
    return S_OK;
  }
  m_spInnerElement->Create(pParent, pProps);
  return S_OK;
}

HRESULT CLxImageStatic::Destroy() {
  if (m_spDecodeFinishedHandler) {
    m_spDecodeFinishedHandler->Clear();
    m_spDecodeFinishedHandler.Release();
  }
  return Base::Destroy();
}

HRESULT CLxImageStatic::LoadProperties(IRkData* pProps) { return pProps ? S_OK : S_FALSE; }

HRESULT CLxImageStatic::GetImage(BSTR* pPicture) { return GetSource(pPicture); }

HRESULT CLxImageStatic::Measure(LONG cx, LONG cy, SIZE* pSize) {
  if (!pSize) return E_INVALIDARG;
  *pSize = SIZE{cx, cy};
  return S_OK;
}

HRESULT CLxImageStatic::GetSource(BSTR* pbstrSource) {
  if (!pbstrSource) return E_POINTER;
  *pbstrSource = m_bstrSource.m_str ? SysAllocStringLen(m_bstrSource.m_str, m_bstrSource.Length()) : nullptr;
  return S_OK;
}

HRESULT CLxImageStatic::SetSource(BSTR bstrSource) {
  // A null and an empty source are the same source.
  const std::wstring_view strNew = lx::com::BstrView(bstrSource);
  if (strNew == lx::com::BstrView(m_bstrSource)) return S_OK;
  m_bstrSource.Empty();
  if (bstrSource) m_bstrSource.Attach(SysAllocString(bstrSource));
  Redraw();
  return S_OK;
}

HRESULT CLxImageStatic::SetCornerCut(SIZE szCut) {
  Util::Pw::DPI::ScaleSIZE(&szCut);
  m_szCornerCut = szCut;
  return S_OK;
}

HRESULT CLxImageStatic::GetPaintResizeMethod(int* pnMethod) { return CopyValue(m_nPaintResizeMethod, pnMethod, E_POINTER); }
HRESULT CLxImageStatic::SetPaintResizeMethod(int nMethod) {
  m_nPaintResizeMethod = nMethod;
  return S_OK;
}

HRESULT CLxImageStatic::SetCornerRadius(SIZE szRadius) {
  ScaleUnlessIgnored(szRadius);
  m_szCornerRadius = szRadius;
  return S_OK;
}
HRESULT CLxImageStatic::GetCornerRadius(SIZE* pszRadius) { return CopyUnscaled(m_szCornerRadius, pszRadius, S_OK); }

HRESULT CLxImageStatic::SetMinDecodeSize(SIZE szSize) {
  ScaleUnlessIgnored(szSize);
  m_szMinDecodeSize = szSize;
  return S_OK;
}
HRESULT CLxImageStatic::GetMinDecodeSize(SIZE* pszSize) { return CopyUnscaled(m_szMinDecodeSize, pszSize, E_POINTER); }

HRESULT CLxImageStatic::SetDecodeAtElementSize(BOOL bOn) {
  m_bDecodeAtElementSize = bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetDecodeAtElementSize(BOOL* pbOn) { return CopyValue(m_bDecodeAtElementSize, pbOn, E_POINTER); }

HRESULT CLxImageStatic::SetCoverMode(BOOL bCover) {
  m_bCoverMode = bCover;
  return S_OK;
}

HRESULT CLxImageStatic::SetScaledMeasure(BOOL bOn) {
  m_bScaledMeasure = bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetScaledMeasure(BOOL* pbOn) { return CopyValue(m_bScaledMeasure, pbOn, E_POINTER); }

HRESULT CLxImageStatic::SetImageScale(double dScale) {
  m_dImageScale = dScale;
  return S_OK;
}
HRESULT CLxImageStatic::GetImageScale(double* pdScale) { return CopyValue(m_dImageScale, pdScale, E_POINTER); }

HRESULT CLxImageStatic::SetDecodeRect(RECT rc) {
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleRECT(&rc);
  m_rcDecodeRect = rc;
  return S_OK;
}
HRESULT CLxImageStatic::GetDecodeRect(RECT* prc) {
  if (!prc) return E_INVALIDARG;
  *prc = m_rcDecodeRect;
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleRECT(prc);
  return S_OK;
}

HRESULT CLxImageStatic::GetWholeSource(BOOL* pbOn) { return CopyValue(m_bWholeSource, pbOn, E_INVALIDARG); }
HRESULT CLxImageStatic::SetWholeSource(BOOL bOn) {
  m_bWholeSource = bOn;
  return S_OK;
}

HRESULT CLxImageStatic::SetCropAspect(double dAspect) {
  m_dCropAspect = dAspect;
  return S_OK;
}
HRESULT CLxImageStatic::GetCropAspect(double* pdAspect) { return CopyValue(m_dCropAspect, pdAspect, E_POINTER); }

HRESULT CLxImageStatic::AddDecodeFinishedListener(IEventListener* pListener,
                                                  const LxImageStaticDecodeFinishedCallable& callable) {
  if (!m_spDecodeFinishedHandler) {
    LxImageStaticDecodeFinishedHandler* pHandler = nullptr;
    LxImageStaticDecodeFinishedHandler::Create(&pHandler);
    m_spDecodeFinishedHandler.Attach(pHandler);
  }
  m_spDecodeFinishedHandler->Subscribe(pListener, callable);
  return S_OK;
}

HRESULT CLxImageStatic::RemoveDecodeFinishedListener(IEventListener* pListener) {
  if (m_spDecodeFinishedHandler) m_spDecodeFinishedHandler->Unsubscribe(pListener, nullptr);
  return S_OK;
}

HRESULT CLxImageStatic::SetDecodeSize(SIZE szSize) {
  ScaleUnlessIgnored(szSize);
  m_szDecodeSize = szSize;
  return S_OK;
}
HRESULT CLxImageStatic::GetDecodeSize(SIZE* pszSize) { return CopyUnscaled(m_szDecodeSize, pszSize, E_POINTER); }

HRESULT CLxImageStatic::SetGradientMode(int nMode) {
  m_nGradientMode = nMode;
  return S_OK;
}
HRESULT CLxImageStatic::GetGradientMode(int* pnMode) { return CopyValue(m_nGradientMode, pnMode, E_POINTER); }

HRESULT CLxImageStatic::SetAlpha(float fAlpha) {
  m_fAlpha = fAlpha;
  Redraw();
  return S_OK;
}
HRESULT CLxImageStatic::GetAlpha(float* pfAlpha) { return CopyValue(m_fAlpha, pfAlpha, E_POINTER); }

HRESULT CLxImageStatic::SetPlacement(int nPlacement) {
  m_nPlacement = nPlacement;
  return S_OK;
}
HRESULT CLxImageStatic::GetPlacement(int* pnPlacement) { return CopyValue(m_nPlacement, pnPlacement, E_INVALIDARG); }

HRESULT CLxImageStatic::SetCornerRadiiEnabled(BOOL bOn) {
  m_bCornerRadii = bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetCornerRadiiEnabled(BOOL* pbOn) { return CopyValue(m_bCornerRadii, pbOn, E_INVALIDARG); }

#define LX_IMAGE_STATIC_RADIUS(Name, member)                                                      \
  HRESULT CLxImageStatic::Set##Name(SIZE sz) {                                                    \
    ScaleUnlessIgnored(sz);                                                                       \
    member = sz;                                                                                  \
    return S_OK;                                                                                  \
  }                                                                                               \
  HRESULT CLxImageStatic::Get##Name(SIZE* psz) { return CopyUnscaled(member, psz, E_INVALIDARG); }
LX_IMAGE_STATIC_RADIUS(TopLeftRadius, m_szRadiusTopLeft)
LX_IMAGE_STATIC_RADIUS(TopRightRadius, m_szRadiusTopRight)
LX_IMAGE_STATIC_RADIUS(BottomRightRadius, m_szRadiusBottomRight)
LX_IMAGE_STATIC_RADIUS(BottomLeftRadius, m_szRadiusBottomLeft)
#undef LX_IMAGE_STATIC_RADIUS

HRESULT CLxImageStatic::SetKeepLoadedBitmap(bool bKeep) {
  m_bKeepLoadedBitmap = bKeep;
  return S_OK;
}

void CLxImageStatic::OnDecodeFinished(BOOL bDecoded) {
  // A listener may let the element go.
  CComPtr<ILxImageStatic> spKeep(static_cast<ILxImageStatic*>(this));
  // Its size may follow the picture now: laid out again, and drawn.
  Redraw();
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(GetParent(&spParent)) && spParent) spParent->Redraw();
  if (!m_spDecodeFinishedHandler) return;
  // The handler stays alive while a listener tears the element down.
  CComPtr<LxImageStaticDecodeFinishedHandler> spHandler = m_spDecodeFinishedHandler;
  auto* pArgs = new LxImageStaticDecodeFinishedEventArgs(bDecoded);
  spHandler->Raise(static_cast<ILxImageStaticEventSender*>(this), pArgs);
  pArgs->Release();
}
