#pragma once
// CLxImageStatic: the plug-in's own picture element, a custom control over
// the framework's plain control that shows one picture named by a source
// string and tells its listeners when a decode of it has finished.
//
// Built so far: the element (creation, placement, teardown), its source,
// its placement, shape, opacity and decode settings, and the decode-finished
// event. The picture decoder and the painting come with the image decoding
// and painting work; until then nothing is decoded and nothing is painted.
#include <functional>

#include "EventHandler.h"
#include "PwCustomControl.h"
#include "com/Bstr.h"

class LxImageStaticDecodeFinishedEventArgs;

// The sender handed to the decode-finished callables.
struct ILxImageStaticEventSender : IEventSender {};
LX_DECLARE_IID(ILxImageStaticEventSender, "{3DB5FD85-9FC2-4CA4-84D5-BF5C8C8A3799}");
// What the image statics' subscribers implement and pass as their key.
struct ILxImageStaticEventListener : IEventListener {};
LX_DECLARE_IID(ILxImageStaticEventListener, "{D1F72D67-A575-489A-B279-E7707DD054E7}");

using LxImageStaticDecodeFinishedHandler = EventHandler<LxImageStaticDecodeFinishedEventArgs, IEventSender>;
using LxImageStaticDecodeFinishedCallable =
    std::function<void(IEventSender*, LxImageStaticDecodeFinishedEventArgs*)>;

// The argument of the decode-finished event: whether a picture of positive
// size was loaded. Reference-counted, one reference at creation.
class LxImageStaticDecodeFinishedEventArgs : public UtilZr::Base::UnknownObjectImpl<IEventArgs> {
 public:
  explicit LxImageStaticDecodeFinishedEventArgs(BOOL bDecoded) : m_bDecoded(bDecoded) {}
  BOOL IsDecoded() const { return m_bDecoded; }

 private:
  ~LxImageStaticDecodeFinishedEventArgs() override = default;
  BOOL m_bDecoded;
};

// How the element's decoder reports back (on the UI thread).
class LxImageDecoderCallback {
 public:
  virtual void OnDecodeFinished(BOOL bDecoded) = 0;

 protected:
  ~LxImageDecoderCallback() = default;
};

// Sizes and rectangles are given and read in layout units and kept in
// device pixels (scaled on set, unscaled on get, both skipped while DPI
// scaling is ignored). A getter with a null out pointer answers E_POINTER
// or E_INVALIDARG as noted, GetCornerRadius S_OK.
struct ILxImageStatic : IPwControl {
  STDMETHOD(GetSource)(BSTR* pbstrSource) = 0;  // E_POINTER
  STDMETHOD(SetSource)(BSTR bstrSource) = 0;
  STDMETHOD(SetCornerCut)(SIZE szCut) = 0;  // scaled even while scaling is ignored
  STDMETHOD(GetPaintResizeMethod)(int* pnMethod) = 0;  // E_POINTER
  STDMETHOD(SetPaintResizeMethod)(int nMethod) = 0;
  STDMETHOD(SetCornerRadius)(SIZE szRadius) = 0;
  STDMETHOD(GetCornerRadius)(SIZE* pszRadius) = 0;
  STDMETHOD(SetMinDecodeSize)(SIZE szSize) = 0;
  STDMETHOD(GetMinDecodeSize)(SIZE* pszSize) = 0;  // E_POINTER
  STDMETHOD(SetDecodeAtElementSize)(BOOL bOn) = 0;
  STDMETHOD(GetDecodeAtElementSize)(BOOL* pbOn) = 0;  // E_POINTER
  STDMETHOD(SetCoverMode)(BOOL bCover) = 0;
  STDMETHOD(SetScaledMeasure)(BOOL bOn) = 0;
  STDMETHOD(GetScaledMeasure)(BOOL* pbOn) = 0;  // E_POINTER
  STDMETHOD(SetImageScale)(double dScale) = 0;
  STDMETHOD(GetImageScale)(double* pdScale) = 0;  // E_POINTER
  STDMETHOD(SetDecodeRect)(RECT rc) = 0;
  STDMETHOD(GetDecodeRect)(RECT* prc) = 0;  // E_INVALIDARG
  STDMETHOD(GetWholeSource)(BOOL* pbOn) = 0;  // E_INVALIDARG
  STDMETHOD(SetWholeSource)(BOOL bOn) = 0;
  STDMETHOD(SetCropAspect)(double dAspect) = 0;
  STDMETHOD(GetCropAspect)(double* pdAspect) = 0;  // E_POINTER
  // Makes the event on first use, then subscribes.
  STDMETHOD(AddDecodeFinishedListener)(IEventListener* pListener,
                                       const LxImageStaticDecodeFinishedCallable& callable) = 0;
  // Passes no callable: a listener that is not null empties the whole list.
  STDMETHOD(RemoveDecodeFinishedListener)(IEventListener* pListener) = 0;
  STDMETHOD(SetDecodeSize)(SIZE szSize) = 0;
  STDMETHOD(GetDecodeSize)(SIZE* pszSize) = 0;  // E_POINTER
  STDMETHOD(SetGradientMode)(int nMode) = 0;
  STDMETHOD(GetGradientMode)(int* pnMode) = 0;  // E_POINTER
  // Opacity 0..1; the element is drawn again.
  STDMETHOD(SetAlpha)(float fAlpha) = 0;
  STDMETHOD(GetAlpha)(float* pfAlpha) = 0;  // E_POINTER
  STDMETHOD(SetPlacement)(int nPlacement) = 0;  // 0..5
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
  STDMETHOD(SetKeepLoadedBitmap)(bool bKeep) = 0;
};
LX_DECLARE_IID(ILxImageStatic, "{F81A8CCA-F318-4136-B6DD-ED8F411D28C2}");

inline constexpr CLSID CLSID_LxImageStatic = lx::com::MakeGuid("{168BAD1F-A6D2-45ED-BEDA-8DFC464E4142}");

class CLxImageStatic : public TPwCustomControl<CLxImageStatic, ILxImageStatic>,
                       public ILxImageStaticEventSender,
                       public LxImageDecoderCallback {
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
  // Drops the listeners and the event, then the inner element.
  HRESULT Destroy() override;
  // The element has no layout properties: S_FALSE for none, else S_OK.
  HRESULT LoadProperties(IRkData* pProps) override;
  // The element's source string is its source.
  HRESULT GetImage(BSTR* pPicture) override;
  // With nothing decoded the element answers the size it is offered.
  HRESULT Measure(LONG cx, LONG cy, SIZE* pSize) override;

  // ILxImageStatic
  HRESULT GetSource(BSTR* pbstrSource) override;
  HRESULT SetSource(BSTR bstrSource) override;
  HRESULT SetCornerCut(SIZE szCut) override;
  HRESULT GetPaintResizeMethod(int* pnMethod) override;
  HRESULT SetPaintResizeMethod(int nMethod) override;
  HRESULT SetCornerRadius(SIZE szRadius) override;
  HRESULT GetCornerRadius(SIZE* pszRadius) override;
  HRESULT SetMinDecodeSize(SIZE szSize) override;
  HRESULT GetMinDecodeSize(SIZE* pszSize) override;
  HRESULT SetDecodeAtElementSize(BOOL bOn) override;
  HRESULT GetDecodeAtElementSize(BOOL* pbOn) override;
  HRESULT SetCoverMode(BOOL bCover) override;
  HRESULT SetScaledMeasure(BOOL bOn) override;
  HRESULT GetScaledMeasure(BOOL* pbOn) override;
  HRESULT SetImageScale(double dScale) override;
  HRESULT GetImageScale(double* pdScale) override;
  HRESULT SetDecodeRect(RECT rc) override;
  HRESULT GetDecodeRect(RECT* prc) override;
  HRESULT GetWholeSource(BOOL* pbOn) override;
  HRESULT SetWholeSource(BOOL bOn) override;
  HRESULT SetCropAspect(double dAspect) override;
  HRESULT GetCropAspect(double* pdAspect) override;
  HRESULT AddDecodeFinishedListener(IEventListener* pListener,
                                    const LxImageStaticDecodeFinishedCallable& callable) override;
  HRESULT RemoveDecodeFinishedListener(IEventListener* pListener) override;
  HRESULT SetDecodeSize(SIZE szSize) override;
  HRESULT GetDecodeSize(SIZE* pszSize) override;
  HRESULT SetGradientMode(int nMode) override;
  HRESULT GetGradientMode(int* pnMode) override;
  using Base::GetAlpha;
  using Base::SetAlpha;
  HRESULT SetAlpha(float fAlpha) override;
  HRESULT GetAlpha(float* pfAlpha) override;
  HRESULT SetPlacement(int nPlacement) override;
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
  HRESULT SetKeepLoadedBitmap(bool bKeep) override;

  // LxImageDecoderCallback: the element is laid out and drawn again, then
  // the listeners hear of it.
  void OnDecodeFinished(BOOL bDecoded) override;

  // Withdrawn from the host's image manager; the listeners go.
  ~CLxImageStatic() override;

 private:
  CComBSTR m_bstrSource;
  SIZE m_szCornerCut{};
  int m_nPaintResizeMethod = -1;
  SIZE m_szCornerRadius{};
  SIZE m_szMinDecodeSize{};
  BOOL m_bDecodeAtElementSize = TRUE;
  BOOL m_bCoverMode = TRUE;
  double m_dImageScale = 1.0;
  double m_dCropAspect = 0.0;
  BOOL m_bScaledMeasure = FALSE;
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
  bool m_bKeepLoadedBitmap = true;
  CComPtr<LxImageStaticDecodeFinishedHandler> m_spDecodeFinishedHandler;
};
