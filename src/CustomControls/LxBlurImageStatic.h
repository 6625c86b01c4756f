#pragma once
// CLxBlurImageStatic: a blurred, darkened rendition of a picture. The
// picture is cropped to the shape of an offscreen picture of fixed size
// (800 x 170 device pixels unless set), blurred and veiled once per request
// on the picture worker; every paint stretches the kept offscreen picture
// into the element, cropped to the element's shape, through a texture.
#include <memory>

#include "CustomControls/SkiaBitmap.h"
#include "LxAsync/AsyncDecoder.h"
#include "CustomControls/LxImageElement.h"
#include "PwCustomControl.h"
#include "com/Bstr.h"
#include "pw/PwCanvas.h"

struct ILxBlurImageStatic;

// Told when a new blurred picture is ready; kept without a reference.
class ILxBlurImageStaticListener {
 public:
  virtual void OnBlurImageReady(ILxBlurImageStatic* pElement) = 0;

 protected:
  ~ILxBlurImageStaticListener() = default;
};

// Sizes and insets are given in layout units and kept in device pixels.
struct ILxBlurImageStatic : IPwControl {
  STDMETHOD(GetImagePath)(BSTR* pbstrPath) = 0;  // E_INVALIDARG
  // E_FAIL for null; the same path again does nothing; else decodes it.
  STDMETHOD(SetSource)(BSTR bstrPath) = 0;
  // Decodes the image object (shown only while a path is set too).
  STDMETHOD(SetImageObject)(IUnknown* pImage) = 0;
  // Read by the next decode.
  STDMETHOD(SetBlurSigma)(UINT uSigmaX, UINT uSigmaY) = 0;
  STDMETHOD(SetListener)(ILxBlurImageStaticListener* pListener) = 0;
  // Never succeed: E_POINTER for a null out pointer, else E_FAIL.
  STDMETHOD(QueryRegion)(RECT rc, RECT* pOut) = 0;
  STDMETHOD(QueryRegionAlt)(RECT rc, RECT* pOut) = 0;
  STDMETHOD(GetPictureSize)(SIZE* pSize) = 0;  // E_INVALIDARG
  // Read by the next decode.
  STDMETHOD(SetPictureSize)(LONG cx, LONG cy) = 0;
  STDMETHOD(GetPictureInsets)(RECT* pInsets) = 0;  // E_INVALIDARG
  // The margins of the offscreen picture left out when painting.
  STDMETHOD(SetPictureInsets)(RECT rc) = 0;
};
LX_DECLARE_IID(ILxBlurImageStatic, "{42A224A3-270B-4873-8221-4AFF34419074}");

inline constexpr CLSID CLSID_LxBlurImageStatic = lx::com::MakeGuid("{FD697027-FD71-4786-9E7A-15CD5C568E86}");

namespace LxDetail {

// Told on the UI thread that a decode request finished, with or without a
// picture.
class LxBlurImageStaticDecoderCallback {
 public:
  virtual void OnDecodeFinished(bool bSuccess) = 0;

 protected:
  ~LxBlurImageStaticDecoderCallback() = default;
};

struct BlurImageResults {
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spSource;  // the picture loaded from the path
  std::shared_ptr<CMemHDC> spPicture;              // the blurred offscreen picture
};

class CLxBlurImageStaticDecoder
    : public lx_async::CAsyncDecoder<BlurImageResults, LxBlurImageStaticDecoderCallback> {
 public:
  void DecodeFromPath(const BSTR& bstrPath, const SIZE& size, UINT uSigmaX, UINT uSigmaY);
  // The picture of an image brush's file or of a texture's pixels, both
  // taken by the worker; any other object gives a blank picture.
  void DecodeFromObject(IUnknown* pImage, const SIZE& size, UINT uSigmaX, UINT uSigmaY);
  std::shared_ptr<CMemHDC> TryGetResult();
  std::shared_ptr<SkiaEx::SkiaBitmapEx> TryGetSourceBitmap();
};

// Blurred offscreen pictures alive in the process, whoever holds them.
long LiveBlurredPictures();

// The part of a W x H picture cropped into a cx x cy offscreen picture:
// the vertical middle band of the offscreen picture's shape (reaching
// beyond the picture when it is wider than that shape).
RECT BlurDecodeSourceRect(int W, int H, int cx, int cy);
// The part of the offscreen picture (less its insets) shown in a W x H element.
RECT BlurPaintSourceRect(SIZE picture, const RECT& insets, int W, int H);
// Draws the src part of the picture into (0, 0, W, H) of the canvas through
// a new texture (scaled on the CPU).
void PaintPictureThroughTexture(IPwCanvas* pCanvas, const SkiaBitmap& picture, const RECT& src, int W, int H);

}  // namespace LxDetail

class CLxBlurImageStatic : public LxDetail::TLxPathPictureControl<CLxBlurImageStatic, ILxBlurImageStatic>,
                           public LxDetail::LxBlurImageStaticDecoderCallback {
  using Base = LxDetail::TLxPathPictureControl<CLxBlurImageStatic, ILxBlurImageStatic>;

 public:
  CLxBlurImageStatic();
  ~CLxBlurImageStatic() override;

  static bool RegisterClass();

  // Detaches the decoder and forgets the listener, then the inner element.
  HRESULT Destroy() override;
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // ILxBlurImageStatic
  HRESULT GetImagePath(BSTR* pbstrPath) override;
  HRESULT SetSource(BSTR bstrPath) override;
  HRESULT SetImageObject(IUnknown* pImage) override;
  HRESULT SetBlurSigma(UINT uSigmaX, UINT uSigmaY) override;
  HRESULT SetListener(ILxBlurImageStaticListener* pListener) override;
  HRESULT QueryRegion(RECT rc, RECT* pOut) override;
  HRESULT QueryRegionAlt(RECT rc, RECT* pOut) override;
  HRESULT GetPictureSize(SIZE* pSize) override;
  HRESULT SetPictureSize(LONG cx, LONG cy) override;
  HRESULT GetPictureInsets(RECT* pInsets) override;
  HRESULT SetPictureInsets(RECT rc) override;

  // The decoder's completion: drawn again, and the listener told.
  void OnDecodeFinished(bool bSuccess) override;
  // S_OK once a decoder exists (E_FAIL before), whatever it could draw.
  HRESULT OnPaint(IPwCanvas* pCanvas);
  std::shared_ptr<LxDetail::CLxBlurImageStaticDecoder> GetDecoder() const { return m_spDecoder; }

 private:
  LxDetail::CLxBlurImageStaticDecoder& NewDecoder();

  CComBSTR m_bstrImagePath;
  UINT m_uBlurSigmaX = 30;
  UINT m_uBlurSigmaY = 30;
  SIZE m_szPicture{800, 170};
  RECT m_rcInsets{};
  ILxBlurImageStaticListener* m_pListener = nullptr;
  std::shared_ptr<LxDetail::CLxBlurImageStaticDecoder> m_spDecoder;
};

// A new blur image static with one reference, or null.
bool CreateLxBlurImageStatic(ILxBlurImageStatic** pp);
