/*
 * Shows a picture from a source string as a framework element, leaving the loading to a
 * CLxImageDecoder. The setters mostly just store values; StartDecode copies them into a new
 * decoder and starts it, and the decoder answers through OnDecodeFinished, which lays the element
 * out, redraws it and raises the event for the listeners. Getters and Measure read the decoder's
 * result without waiting, so they can find it empty for a moment. Drawing resources lie in two
 * caches shared by the elements and filed under window and element pointer, which is why Destroy
 * must unregister the element.
 */
#include "CustomControls/LxImageStatic.h"

#include <algorithm>
#include <new>
#include <vector>

#include "CustomControls/LxImageCommonManager.h"
#include "CustomControls/LxImageElement.h"
#include "PwCustomClassMap.h"
#include "com/ComPtr.h"
#include "ledger/ImageManager.h"
#include "pw/PwIds.h"
#include "pw/PwSlots.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Collation.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxImageStatic, CLxImageStatic, __uuidof(IPwControl));

// Beside the class, so that a caller of the helper links the class's entry.
bool CreateLxImageStatic(ILxImageStatic** pp) {
  return SUCCEEDED(lx_meta::pw::CreateModuleObject(CLSID_LxImageStatic, __uuidof(ILxImageStatic),
                                                   reinterpret_cast<void**>(pp)));
}

namespace {

// Setters take layout units and store device pixels, unless scaling is being ignored at the time
// of the call. CopyUnscaled is the way back for the getters.
void ScaleUnlessIgnored(SIZE& sz) {
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleSIZE(&sz);
}

// The getters differ in their answer to a null pointer (S_OK, E_POINTER or E_INVALIDARG), so each
// passes its own as hrNull. Callers can see the difference: keep it when adding or changing a
// getter.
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

// Asked anew at each use, so a change of the switch at run time counts from the next call on. The
// first use creates the manager and reads the configuration.
bool PaintGPUCacheDisabled() { return lx_image::LxImageCommonManager::GetInstance()->IsPaintGPUCacheDisabled() != 0; }

// Creates the cache object on first use. If that fails the pointer stays null and the next call
// tries again, so callers must test what they get. The returned pointer holds a reference of its
// own.
template <typename I>
CComPtr<I> KeepCache(CComPtr<I>& rspCache, REFCLSID clsid) {
  if (!rspCache)
    FileCoCreateInstance(kDromelModuleName, clsid, nullptr, CLSCTX_ALL, __uuidof(I),
                         reinterpret_cast<void**>(&rspCache.p));
  return rspCache;
}

CComPtr<IDromelPaintCache> g_spPaintCache;
CComPtr<IDromelTextureCache> g_spTextureCache;

}  // namespace

// The overloads tie each interface to its class id; the type of the pointer passed in picks the
// cache.
CComPtr<IDromelPaintCache> KeepDrawingCache(CComPtr<IDromelPaintCache>& rspCache) {
  return KeepCache(rspCache, CLSID_DromelPaintCache);
}
CComPtr<IDromelTextureCache> KeepDrawingCache(CComPtr<IDromelTextureCache>& rspCache) {
  return KeepCache(rspCache, CLSID_DromelTextureCache);
}

CComPtr<IDromelPaintCache> CLxImageStatic::GetPaintCache() { return KeepDrawingCache(g_spPaintCache); }
CComPtr<IDromelTextureCache> CLxImageStatic::GetTextureCache() { return KeepDrawingCache(g_spTextureCache); }

// --- the element ---------------------------------------------------------------

CLxImageStatic::CLxImageStatic() : m_bPaintCache(PaintGPUCacheDisabled() ? FALSE : TRUE) {
  // The image manager is given the bare element pointer here and again in the destructor: the two
  // calls must stay paired.
  business::imgMgr::OnCreateLxImageStatic(this);
}

CLxImageStatic::~CLxImageStatic() {
  business::imgMgr::OnDestroyLxImageStatic(this);
  m_spDecodeFinishedHandler.Release();
  // A running decode holds its own reference and can outlive the element. Without this, its
  // completion would call back into freed memory.
  if (m_spDecoder) m_spDecoder->SetCallback(nullptr);
  m_spDecoder.reset();
}

// True only if the entry is registered and the class id is also found in the class map.
bool CLxImageStatic::RegisterClass() {
  return s_lxObjectEntry_CLxImageStatic.IsRegistered() && lx_meta::pw::FindCustomClass(CLSID_LxImageStatic);
}

// Each cast picks the base whose address the caller will use as that interface; a plain this would
// give the wrong one. IEventSender goes through ILxImageStaticEventSender. Null means that the
// interface is not one of those handled here.
void* CLxImageStatic::QueryOwn(REFIID riid) {
  if (riid == __uuidof(ILxImageStatic)) return static_cast<ILxImageStatic*>(this);
  if (riid == __uuidof(ILxImageStaticEventSender) || riid == __uuidof(IEventSender))
    return static_cast<ILxImageStaticEventSender*>(this);
  if (riid == __uuidof(ICustomD2DWidget)) return static_cast<ICustomD2DWidget*>(this);
  if (riid == __uuidof(ICustomGDIWidget)) return static_cast<ICustomGDIWidget*>(this);
  return nullptr;
}

HRESULT CLxImageStatic::Create(IPwElement* pParent, IRkData* pProps) {
  return CreateInnerAlwaysOk(pParent, pProps);
}

HRESULT CLxImageStatic::Destroy() {
  // A decode still running finishes without reaching the element.
  if (m_spDecoder) m_spDecoder->SetCallback(nullptr);
  // The caches know the element by window and pointer together, so the window is needed to find
  // the entries to remove.
  const HWND hWnd = HostWindow();
  if (CComPtr<IDromelPaintCache> sp = GetPaintCache()) sp->UnregisterOwner(hWnd, this);
  if (CComPtr<IDromelTextureCache> sp = GetTextureCache()) sp->UnregisterOwner(hWnd, this);
  // Leaving only the current window would keep the element registered under
  // the window it was painted in when it has left it since: the cache would
  // hold a pointer to a freed element.
  if (m_hCacheWnd && m_hCacheWnd != hWnd) {
    if (CComPtr<IDromelPaintCache> sp = GetPaintCache()) sp->UnregisterOwner(m_hCacheWnd, this);
    if (CComPtr<IDromelTextureCache> sp = GetTextureCache()) sp->UnregisterOwner(m_hCacheWnd, this);
  }
  m_hCacheWnd = nullptr;
  if (m_spDecodeFinishedHandler) {
    // Clear comes before the release because OnDecodeFinished may hold another reference while it
    // raises the event; releasing alone would leave the listeners subscribed.
    m_spDecodeFinishedHandler->Clear();
    m_spDecodeFinishedHandler.Release();
  }
  return Base::Destroy();
}

// No property is read here. S_FALSE for null is still a success code.
HRESULT CLxImageStatic::LoadProperties(IRkData* pProps) { return pProps ? S_OK : S_FALSE; }

// The size is that of the source rectangle, not of the decoded bitmap. With no decoder, no decoded
// picture or a result that is busy, the offered size is returned unchanged.
HRESULT CLxImageStatic::Measure(LONG cx, LONG cy, SIZE* pSize) {
  if (!pSize) return E_INVALIDARG;
  const DecodeResult result = m_spDecoder ? m_spDecoder->TryGetResult() : DecodeResult{};
  if (!result.bDecoded) {
    *pSize = SIZE{cx, cy};
    return S_OK;
  }
  *pSize = SIZE{result.rcSource.right - result.rcSource.left, result.rcSource.bottom - result.rcSource.top};
  // First scaled to the display, then divided by the image scale: 400x300 at 150 percent becomes
  // 600x450, and with an image scale of 2 it ends as 300x225.
  if (m_bScaledMeasure) {
    Util::Pw::DPI::ScaleSIZE(pSize);
    if (m_dImageScale == 2.0) {
      pSize->cx >>= 1;
      pSize->cy >>= 1;
    } else if (m_dImageScale == 4.0) {
      pSize->cx >>= 2;
      pSize->cy >>= 2;
    } else {
      // A scale below 1 would truncate to 0 and divide by it: it counts as 1.
      const LONG nDivisor = m_dImageScale >= 1.0 ? static_cast<LONG>(m_dImageScale) : 1;
      // The scale is cut to a whole number first, so 2.5 divides by 2 and 1.5 by 1.
      pSize->cx /= nDivisor;
      pSize->cy /= nDivisor;
    }
  }
  return S_OK;
}

HRESULT CLxImageStatic::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                  LONG_PTR lReserved) {
  // The element's own paint message ends here and does not reach the base class; its first
  // parameter carries the canvas.
  if (IsOwnMessage(pSender, pArg, PwMsg::Paint)) {
    OnPaint(reinterpret_cast<IPwCanvas*>(pArg->nParam1));
    return S_OK;
  }
  return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
}

HRESULT CLxImageStatic::SetCacheFlag(BOOL bFree) {
  // The process-wide switch wins over the caller: while the GPU paint cache is disabled the flag
  // becomes FALSE whatever was asked for, and the call still returns S_OK. SetPaintCacheFlag works
  // the same way.
  m_bFreePixelsWhenCached = PaintGPUCacheDisabled() ? FALSE : bFree;
  return S_OK;
}
HRESULT CLxImageStatic::GetFreePixelsWhenCached(BOOL* pbFree) {
  return CopyValue(m_bFreePixelsWhenCached, pbFree, E_POINTER);
}
HRESULT CLxImageStatic::SetPaintCacheFlag(BOOL bOn) {
  m_bPaintCache = PaintGPUCacheDisabled() ? FALSE : bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetPaintCacheEnabled(BOOL* pbOn) { return CopyValue(m_bPaintCache, pbOn, E_INVALIDARG); }

HRESULT CLxImageStatic::GetSource(BSTR* pbstrSource) {
  // The caller gets a copy of its own and frees it; without a source the copy is a null BSTR.
  if (!pbstrSource) return E_POINTER;
  *pbstrSource = m_bstrSource.m_str ? SysAllocStringLen(m_bstrSource.m_str, m_bstrSource.Length()) : nullptr;
  return S_OK;
}

HRESULT CLxImageStatic::SetSource(BSTR bstrSource) {
  // A null and an empty source are the same source.
  if (LocaleBstrEqual(bstrSource, m_bstrSource)) return S_OK;
  if (m_spDecoder) {
    // A running decode keeps the decoder alive past the reset, so it is cancelled first and stops
    // at its next check. The pointer must be null afterwards, since StartDecode does nothing while
    // a decoder exists.
    m_spDecoder->Cancel();
    m_spDecoder.reset();
  }
  ReleasePaintResources();
  m_bstrSource.Empty();
  if (bstrSource) {
    m_bstrSource.Attach(SysAllocString(bstrSource));
    // Lack of memory is reported by throwing the HRESULT, not by returning it. By then the old
    // source and its decoder are already gone.
    if (!m_bstrSource) throw static_cast<HRESULT>(E_OUTOFMEMORY);
  }
  UpdateCacheWindow();
  // An element sized by its content needs the picture before it can be measured, so its decode
  // starts at once. For other elements none is started here.
  if (SizeToContent()) StartDecode();
  m_szLastPaintSize = m_szLastPaintRadius = m_szLastPaintCut = SIZE{};
  Redraw();
  return S_OK;
}

// Gives the size of the source rectangle, see GetBitmapSize for the other one. S_OK with 0x0 is
// possible while the decode runs or the result is busy; E_FAIL means that there is no decoder.
HRESULT CLxImageStatic::GetImageSize(SIZE* pszSize) {
  if (!pszSize) return E_POINTER;
  *pszSize = SIZE{};
  if (!m_spDecoder) return E_FAIL;
  const RECT rc = m_spDecoder->TryGetSourceRect();
  *pszSize = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  return S_OK;
}

HRESULT CLxImageStatic::SetShapeSize(SIZE szCut) {
  Util::Pw::DPI::ScaleSIZE(&szCut);
  m_szCornerCut = szCut;
  DropCachedShape();
  return S_OK;
}

HRESULT CLxImageStatic::GetPaintResizeMethod(int* pnMethod) { return CopyValue(m_nPaintResizeMethod, pnMethod, E_POINTER); }
HRESULT CLxImageStatic::SetScaleMode(int nMethod) {
  m_nPaintResizeMethod = nMethod;
  return S_OK;
}

HRESULT CLxImageStatic::SetCornerRadius(SIZE szRadius) {
  ScaleUnlessIgnored(szRadius);
  m_szCornerRadius = szRadius;
  // The cached geometry was made for the old radius and must not be used again.
  DropCachedShape();
  return S_OK;
}
HRESULT CLxImageStatic::GetCornerRadius(SIZE* pszRadius) { return CopyUnscaled(m_szCornerRadius, pszRadius, S_OK); }

// Like the other decode settings, this is handed over in StartDecode: a decoder that already
// exists keeps the old value.
HRESULT CLxImageStatic::SetMinDecodeSize(SIZE szSize) {
  ScaleUnlessIgnored(szSize);
  m_szMinDecodeSize = szSize;
  return S_OK;
}
HRESULT CLxImageStatic::GetMinDecodeSize(SIZE* pszSize) { return CopyUnscaled(m_szMinDecodeSize, pszSize, E_POINTER); }

HRESULT CLxImageStatic::SetStretch(BOOL bOn) {
  m_bDecodeAtElementSize = bOn;
  // The one setting that also reaches an existing decoder. The worker may be reading it at that
  // moment, which is why the decoder keeps it as an atomic. The requested size was fixed at Start
  // and does not change with it.
  if (m_spDecoder) m_spDecoder->SetUseRequestedSize(bOn);
  return S_OK;
}
HRESULT CLxImageStatic::GetDecodeAtElementSize(BOOL* pbOn) { return CopyValue(m_bDecodeAtElementSize, pbOn, E_POINTER); }

HRESULT CLxImageStatic::SetLxImageStaticFlagSlot293(BOOL bCover) {
  // TRUE fills the target and crops the picture; FALSE fits the whole picture in. Taken over by
  // the next StartDecode.
  m_bCoverMode = bCover;
  return S_OK;
}
HRESULT CLxImageStatic::GetCoverMode(BOOL* pbCover) {
  if (!pbCover) return E_POINTER;
  *pbCover = m_bCoverMode;
  ReleasePaintResources();
  return S_OK;
}

HRESULT CLxImageStatic::SetUseOriginalScale(BOOL bOn) {
  m_bScaledMeasure = bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetScaledMeasure(BOOL* pbOn) { return CopyValue(m_bScaledMeasure, pbOn, E_POINTER); }

HRESULT CLxImageStatic::SetOriginalScale(double dScale) {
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

// FALSE can also mean that the result was busy at that moment, so it does not prove that decoding
// failed.
HRESULT CLxImageStatic::IsDecoded(BOOL* pbDecoded) {
  if (!pbDecoded) return E_INVALIDARG;
  *pbDecoded = m_spDecoder ? m_spDecoder->TryGetResult().bDecoded : FALSE;
  return S_OK;
}

HRESULT CLxImageStatic::GetWholeSource(BOOL* pbOn) { return CopyValue(m_bWholeSource, pbOn, E_INVALIDARG); }
HRESULT CLxImageStatic::SetWholeSource(BOOL bOn) {
  m_bWholeSource = bOn;
  return S_OK;
}

// Height divided by width; 0 means no crop. With 0.5, a 400x400 picture decoded at its own size
// keeps rows 100 to 300.
HRESULT CLxImageStatic::SetCropAspect(double dAspect) {
  m_dCropAspect = dAspect;
  return S_OK;
}
HRESULT CLxImageStatic::GetCropAspect(double* pdAspect) { return CopyValue(m_dCropAspect, pdAspect, E_POINTER); }

HRESULT CLxImageStatic::ReleasePaintResources() {
  const HWND hWnd = HostWindow();
  if (CComPtr<IDromelPaintCache> sp = GetPaintCache()) {
    // With a window, only what is filed under that window is released; without one, whatever the
    // element has under any window. The element stays registered in both cases, unlike in Destroy.
    if (hWnd) sp->ReleaseOwnerResources(hWnd, this, 0);
    else sp->ReleaseAllOwnerResources(this, 0);
  }
  if (CComPtr<IDromelTextureCache> sp = GetTextureCache()) {
    if (hWnd) sp->ReleaseOwnerResources(hWnd, this);
    else sp->ReleaseAllOwnerResources(this);
  }
  return S_OK;
}

HRESULT CreateDecodeFinishedHandler(LxImageStaticDecodeFinishedHandler** pp) {
  return LxImageStaticDecodeFinishedHandler::Create(pp);
}

HRESULT CLxImageStatic::AddDecodeFinishedListener(IEventListener* pListener,
                                                  const LxImageStaticDecodeFinishedCallable& callable) {
  if (!m_spDecodeFinishedHandler) {
    LxImageStaticDecodeFinishedHandler* pHandler = nullptr;
    CreateDecodeFinishedHandler(&pHandler);
    // Attach takes over the reference that the creation handed out; an assignment would add a
    // second one and leak the handler.
    m_spDecodeFinishedHandler.Attach(pHandler);
  }
  m_spDecodeFinishedHandler->Subscribe(pListener, callable);
  return S_OK;
}

HRESULT CLxImageStatic::RemoveDecodeFinishedListener(IEventListener* pListener) {
  // No callable: a listener other than null empties the whole list.
  if (m_spDecodeFinishedHandler) m_spDecodeFinishedHandler->Unsubscribe(pListener, {});
  return S_OK;
}

HRESULT CLxImageStatic::GetSampledColor(DWORD* pColour) {
  if (!m_spDecoder) return E_FAIL;
  const DecodeResult result = m_spDecoder->TryGetResult();
  // The local pointers keep the pixels alive while they are sampled, even if the decoder drops its
  // bitmap meanwhile.
  std::shared_ptr<SkiaBitmap> spBitmap = result.spBitmap ? result.spBitmap->GetBitmap() : nullptr;
  if (!spBitmap || spBitmap->IsNull()) return E_FAIL;
  // Checked after the bitmap, so a call with null can be used to ask whether there are pixels to
  // sample.
  if (!pColour) return S_OK;
  *pColour = LxDetail::SampledColor(spBitmap->Pixels(), spBitmap->Width(), spBitmap->Height());
  return S_OK;
}

// The size of the bitmap as decoded, where GetImageSize gives the part of the picture it was drawn
// from. An 800x600 picture decoded to 200x100 in cover mode gives 200x100 here and 800x400 there.
// Fails once the bitmap has been released.
HRESULT CLxImageStatic::GetBitmapSize(SIZE* pszSize) {
  if (!pszSize) return E_INVALIDARG;
  if (!m_spDecoder) return E_FAIL;
  const DecodeResult result = m_spDecoder->TryGetResult();
  std::shared_ptr<SkiaBitmap> spBitmap = result.spBitmap ? result.spBitmap->GetBitmap() : nullptr;
  if (!spBitmap || spBitmap->IsNull()) return E_FAIL;
  *pszSize = SIZE{spBitmap->Width(), spBitmap->Height()};
  return S_OK;
}

HRESULT CLxImageStatic::SetTargetSize(SIZE szSize) {
  ScaleUnlessIgnored(szSize);
  // StartDecode counts this as a decode size only if both sides are non-zero.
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
  // The opacity needs no new decode, so a redraw is enough to show it.
  Redraw();
  return S_OK;
}
HRESULT CLxImageStatic::GetAlpha(float* pfAlpha) { return CopyValue(m_fAlpha, pfAlpha, E_POINTER); }

HRESULT CLxImageStatic::SetAlignTopLeft(int nPlacement) {
  m_nPlacement = nPlacement;
  return S_OK;
}
HRESULT CLxImageStatic::GetPlacement(int* pnPlacement) { return CopyValue(m_nPlacement, pnPlacement, E_INVALIDARG); }

HRESULT CLxImageStatic::SetCornerRadiiEnabled(BOOL bOn) {
  m_bCornerRadii = bOn;
  return S_OK;
}
HRESULT CLxImageStatic::GetCornerRadiiEnabled(BOOL* pbOn) { return CopyValue(m_bCornerRadii, pbOn, E_INVALIDARG); }

// Makes the setter and getter of one corner's radius: device pixels are stored, layout units go in
// and out, and a null pointer gives E_INVALIDARG.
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

HRESULT CLxImageStatic::StartDecode() {
  // One decoder per source: repeated calls do nothing until the decoder has been dropped, as
  // SetSource and ReleaseDecoderIfIdle do.
  if (m_bstrSource.Length() == 0 || m_spDecoder) return S_OK;
  m_spDecoder = std::make_shared<CLxImageDecoder>();
  m_bPixelsFreed = false;
  const SIZE size = ElementSize();
  const bool bSizeToContent = SizeToContent();
  // The settings go in before Start because the worker reads them without a lock. A new setting
  // belongs in this block, not after the Start call.
  m_spDecoder->SetCallback(this);
  m_spDecoder->SetMinSize(m_szMinDecodeSize);
  m_spDecoder->SetUseRequestedSize(m_bDecodeAtElementSize);
  m_spDecoder->SetCoverMode(m_bCoverMode);
  m_spDecoder->SetDecodeRect(m_rcDecodeRect);
  m_spDecoder->SetWholeSource(m_bWholeSource);
  m_spDecoder->SetKeepLoadedBitmap(m_bKeepLoadedBitmap);
  m_spDecoder->SetHasDecodeSize(m_szDecodeSize.cx != 0 && m_szDecodeSize.cy != 0);
  m_spDecoder->SetCropAspect(m_dCropAspect);
  // An element sized by its content cannot ask for its own size, which depends on the picture.
  // With decoding at element size off and no decode size set, the decoder ignores this value and
  // takes the picture's own size.
  const SIZE requested = m_bDecodeAtElementSize && !bSizeToContent ? size : m_szDecodeSize;
  // The worker gets a copy of the text, since SetSource may free the BSTR while the decode is
  // still waiting.
  m_spDecoder->Start(std::wstring(m_bstrSource.m_str), requested);
  return S_OK;
}

HRESULT CLxImageStatic::SetKeepLoadedBitmap(bool bKeep) {
  m_bKeepLoadedBitmap = bKeep;
  return S_OK;
}

HRESULT CLxImageStatic::ReleaseDecoderIfIdle() {
  BOOL bVisible = FALSE;
  GetVisible(&bVisible);
  // Gives up a decoder whose picture was never painted while the element is hidden. An element
  // sized by its content keeps it, because Measure needs the result. If GetVisible fails, bVisible
  // stays FALSE and the element counts as hidden. A later StartDecode can make a new decoder.
  if (m_spDecoder && !m_spDecoder->IsPainted() && !SizeToContent() && !bVisible) m_spDecoder.reset();
  return S_OK;
}

HRESULT CLxImageStatic::OnD2DResourcesReleased() {
  // Only noted here; no decode is started in this call.
  m_bRedecodeWanted = TRUE;
  return S_OK;
}

HRESULT CLxImageStatic::OnD2DDeviceLost() {
  m_bRedecodeWanted = TRUE;
  // After a lost device the element also gives up both cache flags; SetCacheFlag and
  // SetPaintCacheFlag can turn them on again.
  m_bFreePixelsWhenCached = FALSE;
  m_bPaintCache = FALSE;
  return S_OK;
}

// Device pixels, the same unit as the stored sizes and the picture, so the decoder can compare
// them directly.
SIZE CLxImageStatic::ElementSize() { return LxDetail::ElementDeviceSize(this); }

bool CLxImageStatic::SizeToContent() {
  PwSlotValue w, h;
  GetSlot(PwSlot::AutoWidth, &w);
  GetSlot(PwSlot::AutoHeight, &h);
  // One automatic side is enough, since that side already depends on the picture.
  return w.AsInt() != 0 || h.AsInt() != 0;
}

// Null while the element has no window; ReleasePaintResources relies on that to choose its wider
// release.
HWND CLxImageStatic::HostWindow() {
  HWND hWnd = nullptr;
  GetHostWindow(&hWnd);
  return hWnd;
}

void CLxImageStatic::DropCachedShape() {
  if (CComPtr<IDromelPaintCache> sp = GetPaintCache())
    sp->SetResource(HostWindow(), this, DromelPaint_CornerCutGeometry, nullptr);
}

// Runs on the main thread from the decoder's Complete, with the decoder's mutex still held. Layout
// comes before the event, so listeners find the element already laid out for the new picture. It
// is also called when nothing was decoded, with bDecoded FALSE.
void CLxImageStatic::OnDecodeFinished(BOOL bDecoded) {
  // A listener may let the element go.
  CComPtr<ILxImageStatic> spKeep(static_cast<ILxImageStatic*>(this));
  // Its size may follow the picture now: laid out again, and drawn.
  RecalcLayout();
  UpdateLayout();
  Invalidate(0);
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(GetParent(&spParent)) && spParent) spParent->Redraw();
  if (!m_spDecodeFinishedHandler) return;
  // The handler stays alive while a listener tears the element down.
  CComPtr<LxImageStaticDecodeFinishedHandler> spHandler = m_spDecodeFinishedHandler;
  auto* pArgs = new (std::nothrow) LxImageStaticDecodeFinishedEventArgs(bDecoded);
  // Without memory for the arguments the listeners are not told, but layout and redraw are already
  // done.
  if (!pArgs) return;
  spHandler->Raise(static_cast<ILxImageStaticEventSender*>(this), pArgs);
  // Gives back the reference from creation; a listener that wants to keep the arguments must add
  // its own.
  pArgs->Release();
}
