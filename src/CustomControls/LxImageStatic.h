#pragma once
// CLxImageStatic: the plug-in's own picture element, a custom control over
// the framework's plain control that shows one picture named by a source
// string. The picture is decoded off the UI thread at the size the element
// needs (CLxImageDecoder), painted on the paint message by its placement
// mode and corner shape (no Direct2D here: always the software path, into
// a texture kept in the window's texture cache), and the element tells its
// listeners when a decode has finished.
#include <functional>
#include <cstdint>
#include <memory>
#include <utility>

#include "CustomControls/LxImageDecoder.h"
#include "EventHandler.h"
#include "PwCustomControl.h"
#include "com/Bstr.h"
#include "dromel/DrawingCaches.h"
#include "pw/PwCanvas.h"

class LxImageStaticDecodeFinishedEventArgs;

// A drawing cache through the process-wide pointer rspCache: made at the
// first call and kept until the plug-in is unloaded; while it cannot be made,
// each call tries again. Null without a cache.
CComPtr<IDromelPaintCache> KeepDrawingCache(CComPtr<IDromelPaintCache>& rspCache);
CComPtr<IDromelTextureCache> KeepDrawingCache(CComPtr<IDromelTextureCache>& rspCache);

// The sender handed to the decode-finished callables.
struct ILxImageStaticEventSender : IEventSender {};
LX_DECLARE_IID(ILxImageStaticEventSender, "{3DB5FD85-9FC2-4CA4-84D5-BF5C8C8A3799}");
// What the image statics' subscribers implement and pass as their key.
struct ILxImageStaticEventListener : IEventListener {};
LX_DECLARE_IID(ILxImageStaticEventListener, "{D1F72D67-A575-489A-B279-E7707DD054E7}");

using LxImageStaticDecodeFinishedHandler = EventHandler<LxImageStaticDecodeFinishedEventArgs, IEventSender>;
// A new decode-finished handler with one reference, handed over through pp.
HRESULT CreateDecodeFinishedHandler(LxImageStaticDecodeFinishedHandler** pp);
using LxImageStaticDecodeFinishedCallable =
    std::function<void(IEventSender*, LxImageStaticDecodeFinishedEventArgs*)>;

// The argument of the decode-finished event: whether a picture of positive
// size was loaded. Reference-counted, one reference at creation.
class LxImageStaticDecodeFinishedEventArgs : public IUnknownImpl<IEventArgs, IID_IEventArgs> {
 public:
  explicit LxImageStaticDecodeFinishedEventArgs(BOOL bDecoded) : m_bDecoded(bDecoded) {}
  BOOL IsDecoded() const { return m_bDecoded; }

 private:
  ~LxImageStaticDecodeFinishedEventArgs() override = default;
  BOOL m_bDecoded;
};

// Sizes and rectangles are given and read in layout units and kept in
// device pixels (scaled on set, unscaled on get, both skipped while DPI
// scaling is ignored). A getter with a null out pointer answers E_POINTER
// or E_INVALIDARG as noted, GetCornerRadius S_OK.
struct ILxImageStatic : IPwControl {
  // Stored as 0 while the GPU paint cache is disabled.
  STDMETHOD(SetCacheFlag)(BOOL bFree) = 0;
  STDMETHOD(GetFreePixelsWhenCached)(BOOL* pbFree) = 0;  // E_POINTER
  STDMETHOD(SetPaintCacheFlag)(BOOL bOn) = 0;
  STDMETHOD(GetPaintCacheEnabled)(BOOL* pbOn) = 0;  // E_INVALIDARG
  STDMETHOD(GetSource)(BSTR* pbstrSource) = 0;  // E_POINTER
  STDMETHOD(SetSource)(BSTR bstrSource) = 0;
  // The part of the picture drawn; (0, 0) while decoding; E_FAIL without a decoder.
  STDMETHOD(GetImageSize)(SIZE* pszSize) = 0;  // E_POINTER
  STDMETHOD(SetShapeSize)(SIZE szCut) = 0;  // scaled even while scaling is ignored
  STDMETHOD(GetPaintResizeMethod)(int* pnMethod) = 0;  // E_POINTER
  STDMETHOD(SetScaleMode)(int nMethod) = 0;
  STDMETHOD(SetCornerRadius)(SIZE szRadius) = 0;
  STDMETHOD(GetCornerRadius)(SIZE* pszRadius) = 0;
  STDMETHOD(SetMinDecodeSize)(SIZE szSize) = 0;
  STDMETHOD(GetMinDecodeSize)(SIZE* pszSize) = 0;  // E_POINTER
  // Also the current decoder's requested-size flag.
  STDMETHOD(SetStretch)(BOOL bOn) = 0;
  STDMETHOD(GetDecodeAtElementSize)(BOOL* pbOn) = 0;  // E_POINTER
  STDMETHOD(SetLxImageStaticFlagSlot293)(BOOL bCover) = 0;  // cover mode
  // Also lets both caches go of what they hold for the element.
  STDMETHOD(GetCoverMode)(BOOL* pbCover) = 0;  // E_POINTER
  STDMETHOD(SetUseOriginalScale)(BOOL bOn) = 0;
  STDMETHOD(GetScaledMeasure)(BOOL* pbOn) = 0;  // E_POINTER
  STDMETHOD(SetOriginalScale)(double dScale) = 0;
  STDMETHOD(GetImageScale)(double* pdScale) = 0;  // E_POINTER
  STDMETHOD(SetDecodeRect)(RECT rc) = 0;
  STDMETHOD(GetDecodeRect)(RECT* prc) = 0;  // E_INVALIDARG
  STDMETHOD(IsDecoded)(BOOL* pbDecoded) = 0;  // E_INVALIDARG
  STDMETHOD(GetWholeSource)(BOOL* pbOn) = 0;  // E_INVALIDARG
  STDMETHOD(SetWholeSource)(BOOL bOn) = 0;
  STDMETHOD(SetCropAspect)(double dAspect) = 0;
  STDMETHOD(GetCropAspect)(double* pdAspect) = 0;  // E_POINTER
  // Both caches let go of what they hold for the element.
  STDMETHOD(ReleasePaintResources)() = 0;
  // Makes the event on first use, then subscribes.
  STDMETHOD(AddDecodeFinishedListener)(IEventListener* pListener,
                                       const LxImageStaticDecodeFinishedCallable& callable) = 0;
  // A listener other than null empties the whole list, other listeners' too.
  STDMETHOD(RemoveDecodeFinishedListener)(IEventListener* pListener) = 0;
  // An opaque colour from nine pixels near the middle of the decoded
  // picture; E_FAIL without one (a null pointer then S_OK).
  STDMETHOD(GetSampledColor)(DWORD* pColour) = 0;
  STDMETHOD(GetBitmapSize)(SIZE* pszSize) = 0;  // E_INVALIDARG; E_FAIL without a bitmap
  STDMETHOD(SetTargetSize)(SIZE szSize) = 0;
  STDMETHOD(GetDecodeSize)(SIZE* pszSize) = 0;  // E_POINTER
  STDMETHOD(SetGradientMode)(int nMode) = 0;
  STDMETHOD(GetGradientMode)(int* pnMode) = 0;  // E_POINTER
  // Opacity 0..1; the element is drawn again.
  STDMETHOD(SetAlpha)(float fAlpha) = 0;
  STDMETHOD(GetAlpha)(float* pfAlpha) = 0;  // E_POINTER
  STDMETHOD(SetAlignTopLeft)(int nPlacement) = 0;  // placement mode 0..5 (0 cover from the top-left, 1 cover centred)
  STDMETHOD(GetPlacement)(int* pnPlacement) = 0;  // E_INVALIDARG
  STDMETHOD(SetCornerRadiiEnabled)(BOOL bOn) = 0;
  STDMETHOD(GetCornerRadiiEnabled)(BOOL* pbOn) = 0;  // E_INVALIDARG
  STDMETHOD(SetTopLeftRadius)(SIZE sz) = 0;
  STDMETHOD(GetTopLeftRadius)(SIZE* psz) = 0;  // E_INVALIDARG
  STDMETHOD(SetTopRightRadius)(SIZE sz) = 0;
  STDMETHOD(GetTopRightRadius)(SIZE* psz) = 0;  // E_INVALIDARG
  STDMETHOD(SetBottomRightRadius)(SIZE sz) = 0;
  STDMETHOD(GetBottomRightRadius)(SIZE* psz) = 0;  // E_INVALIDARG
  STDMETHOD(SetBottomLeftRadius)(SIZE sz) = 0;
  STDMETHOD(GetBottomLeftRadius)(SIZE* psz) = 0;  // E_INVALIDARG
  // Decodes now unless there is no source or a decoder already.
  STDMETHOD(StartDecode)() = 0;
  STDMETHOD(SetKeepLoadedBitmap)(bool bKeep) = 0;
  // Drops the decoder of a hidden, fixed-size element never painted.
  STDMETHOD(ReleaseDecoderIfIdle)() = 0;
};
LX_DECLARE_IID(ILxImageStatic, "{F81A8CCA-F318-4136-B6DD-ED8F411D28C2}");

inline constexpr CLSID CLSID_LxImageStatic = lx::com::MakeGuid("{168BAD1F-A6D2-45ED-BEDA-8DFC464E4142}");

// A new element with one reference; asserts and answers false on a null out
// pointer or a failed creation.
bool CreateLxImageStatic(ILxImageStatic** pp);

class CLxImageStatic : public TPwCustomControl<CLxImageStatic, ILxImageStatic>,
                       public LxImageDecoderCallback,
                       public ICustomD2DWidget,
                       public ICustomGDIWidget,
                       public ILxImageStaticEventSender {
  using Base = TPwCustomControl<CLxImageStatic, ILxImageStatic>;

 public:
  // Announced to the host's image manager as the last step.
  CLxImageStatic();
  LX_PWCUSTOM_UNKNOWN_OPS(Base)

  // Whether the module's object map holds the class.
  static bool RegisterClass();
  void* QueryOwn(REFIID riid);

  // Placed by the inner element; S_OK whatever it answers.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  // Detaches the decoder, leaves both caches, drops the listeners and the
  // event, then the inner element.
  HRESULT Destroy() override;
  // The element has no layout properties: S_FALSE for none, else S_OK.
  HRESULT LoadProperties(IRkData* pProps) override;
  // The drawn part of the decoded picture (scaled by the image scale when
  // asked), else the size offered.
  HRESULT Measure(LONG cx, LONG cy, SIZE* pSize) override;
  // The paint message of its own frame paints the picture.
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // ILxImageStatic
  HRESULT SetCacheFlag(BOOL bFree) override;
  HRESULT GetFreePixelsWhenCached(BOOL* pbFree) override;
  HRESULT SetPaintCacheFlag(BOOL bOn) override;
  HRESULT GetPaintCacheEnabled(BOOL* pbOn) override;
  HRESULT GetSource(BSTR* pbstrSource) override;
  HRESULT SetSource(BSTR bstrSource) override;
  HRESULT GetImageSize(SIZE* pszSize) override;
  HRESULT SetShapeSize(SIZE szCut) override;
  HRESULT GetPaintResizeMethod(int* pnMethod) override;
  HRESULT SetScaleMode(int nMethod) override;
  HRESULT SetCornerRadius(SIZE szRadius) override;
  HRESULT GetCornerRadius(SIZE* pszRadius) override;
  HRESULT SetMinDecodeSize(SIZE szSize) override;
  HRESULT GetMinDecodeSize(SIZE* pszSize) override;
  HRESULT SetStretch(BOOL bOn) override;
  HRESULT GetDecodeAtElementSize(BOOL* pbOn) override;
  HRESULT SetLxImageStaticFlagSlot293(BOOL bCover) override;
  HRESULT GetCoverMode(BOOL* pbCover) override;
  HRESULT SetUseOriginalScale(BOOL bOn) override;
  HRESULT GetScaledMeasure(BOOL* pbOn) override;
  HRESULT SetOriginalScale(double dScale) override;
  HRESULT GetImageScale(double* pdScale) override;
  HRESULT SetDecodeRect(RECT rc) override;
  HRESULT GetDecodeRect(RECT* prc) override;
  HRESULT IsDecoded(BOOL* pbDecoded) override;
  HRESULT GetWholeSource(BOOL* pbOn) override;
  HRESULT SetWholeSource(BOOL bOn) override;
  HRESULT SetCropAspect(double dAspect) override;
  HRESULT GetCropAspect(double* pdAspect) override;
  HRESULT ReleasePaintResources() override;
  HRESULT AddDecodeFinishedListener(IEventListener* pListener,
                                    const LxImageStaticDecodeFinishedCallable& callable) override;
  HRESULT RemoveDecodeFinishedListener(IEventListener* pListener) override;
  HRESULT GetSampledColor(DWORD* pColour) override;
  HRESULT GetBitmapSize(SIZE* pszSize) override;
  HRESULT SetTargetSize(SIZE szSize) override;
  HRESULT GetDecodeSize(SIZE* pszSize) override;
  HRESULT SetGradientMode(int nMode) override;
  HRESULT GetGradientMode(int* pnMode) override;
  using Base::GetAlpha;
  using Base::SetAlpha;
  HRESULT SetAlpha(float fAlpha) override;
  HRESULT GetAlpha(float* pfAlpha) override;
  HRESULT SetAlignTopLeft(int nPlacement) override;
  HRESULT GetPlacement(int* pnPlacement) override;
  HRESULT SetCornerRadiiEnabled(BOOL bOn) override;
  HRESULT GetCornerRadiiEnabled(BOOL* pbOn) override;
  HRESULT SetTopLeftRadius(SIZE sz) override;
  HRESULT GetTopLeftRadius(SIZE* psz) override;
  HRESULT SetTopRightRadius(SIZE sz) override;
  HRESULT GetTopRightRadius(SIZE* psz) override;
  HRESULT SetBottomRightRadius(SIZE sz) override;
  HRESULT GetBottomRightRadius(SIZE* psz) override;
  HRESULT SetBottomLeftRadius(SIZE sz) override;
  HRESULT GetBottomLeftRadius(SIZE* psz) override;
  HRESULT StartDecode() override;
  HRESULT SetKeepLoadedBitmap(bool bKeep) override;
  HRESULT ReleaseDecoderIfIdle() override;

  // ICustomD2DWidget: the window's drawing resources went; the next paint
  // that has no pixels decodes again.
  HRESULT OnD2DResourcesReleased() override;
  HRESULT OnD2DDeviceLost() override;

  // LxImageDecoderCallback: the element is laid out and drawn again, then
  // the listeners hear of it.
  void OnDecodeFinished(BOOL bDecoded) override;

  // The paint handler (software path: the texture cache, else a new texture).
  void OnPaint(IPwCanvas* pCanvas);
  // Moves the cache registrations to the element's window; true when it changed.
  bool UpdateCacheWindow();
  // The process-wide caches; null while they cannot be had (tried again next time).
  static CComPtr<IDromelPaintCache> GetPaintCache();
  static CComPtr<IDromelTextureCache> GetTextureCache();
  // The current decoder (tests, and holders that read it directly).
  std::shared_ptr<CLxImageDecoder> GetDecoder() const { return m_spDecoder; }

  // Withdrawn from the host's image manager; the listeners go.
  ~CLxImageStatic() override;

 private:
  SIZE ElementSize();
  bool SizeToContent();
  HWND HostWindow();
  void DropCachedShape();
  bool PaintFromTextureCache(IPwCanvas* pCanvas, const SIZE& size);
  // bNearest: a QR code, enlarged pixel by pixel so that it stays sharp.
  void PaintSoftware(IPwCanvas* pCanvas, const std::shared_ptr<SkiaEx::SkiaBitmapEx>& spPicture, const SIZE& size,
                     bool bNearest);
  void RenderToTexture(IPwCanvas* pCanvas, const std::shared_ptr<SkiaEx::SkiaBitmapEx>& spPicture, const SIZE& size,
                       const SIZE& bitmapSize, bool bNearest);
  void RecordPaintShape(const SIZE& size);

  CComBSTR m_bstrSource;
  SIZE m_szCornerCut{};
  std::shared_ptr<CLxImageDecoder> m_spDecoder;
  int m_nPaintResizeMethod = -1;
  SIZE m_szCornerRadius{};
  SIZE m_szMinDecodeSize{};
  SIZE m_szLastPaintSize{};
  SIZE m_szLastPaintRadius{};
  SIZE m_szLastPaintCut{};
  BOOL m_bDecodeAtElementSize = TRUE;
  BOOL m_bCoverMode = TRUE;
  BOOL m_bFreePixelsWhenCached = FALSE;
  BOOL m_bRedecodeWanted = FALSE;
  BOOL m_bPaintCache = TRUE;
  double m_dImageScale = 1.0;
  double m_dCropAspect = 0.0;
  BOOL m_bScaledMeasure = FALSE;
  HWND m_hCacheWnd = nullptr;
  RECT m_rcDecodeRect{};
  SIZE m_szDecodeSize{};
  BOOL m_bWholeSource = FALSE;
  int m_nGradientMode = 0;
  int m_nPlacement = 1;
  float m_fAlpha = 1.0f;
  BOOL m_bCornerRadii = FALSE;
  SIZE m_szRadiusTopLeft{};
  SIZE m_szRadiusTopRight{};
  SIZE m_szRadiusBottomRight{};
  SIZE m_szRadiusBottomLeft{};
  SIZE m_szLastPaintRadii[4]{};
  bool m_bKeepLoadedBitmap = true;
  CComPtr<LxImageStaticDecodeFinishedHandler> m_spDecodeFinishedHandler;
  // Painting let the current decoder's pixels go once the cache held them.
  bool m_bPixelsFreed = false;
};

// Painting arithmetic of the image static, in element pixels.
namespace LxDetail {

// The scale pair (vertical, horizontal) of a placement mode; any mode but
// 1 to 5 is 0.
std::pair<float, float> PlacementScale(int nMode, SIZE size, SIZE bitmapSize);
// The part of the bitmap the software path draws.
RECT PlacementSourceRect(int nMode, SIZE size, SIZE bitmapSize, float sx, float sy);
// Where it draws it.
RECT PlacementDestRect(int nMode, const RECT& rcElement, SIZE bitmapSize, float sx, float sy);

// The shape the picture is clipped to: the placed rectangle with its
// corner radius, or its four corner radii (each clamped to half the
// rectangle), and the cut top-left corner.
struct PlacedShape {
  RECT rcPlaced{};
  bool bCornerRadii = false;
  SIZE szRadius{};
  SIZE szRadii[4]{};  // top-left, top-right, bottom-right, bottom-left
  SIZE szCut{};
};
SkiaPath PlacedShapePath(const PlacedShape& shape);
// The triangle taken out for a cut; empty unless both sides are above 0.
SkiaPath CornerCutPath(SIZE szCut);
// The graphics clipped to the shape (replacing its clip); the paint
// antialiased.
void ClipPlacedShape(SkiaGraphics& graphics, SkiaPaint& paint, const PlacedShape& shape);
// The cut triangle taken out of the clip, when there is a cut; the paint
// antialiased either way.
void ClipCornerCut(SkiaGraphics& graphics, SkiaPaint& paint, SIZE szCut);
// The four corner radii clamped to [0, w / 2] and [0, h / 2].
void AddCornerRadiiPath(SkiaPath& path, const SkiaRect& r, const SIZE radii[4]);

// Sampled colour of a w x h bitmap of 32-bit pixels (red in bits 16..23).
DWORD SampledColor(const std::uint32_t* pPixels, int w, int h);

}  // namespace LxDetail
