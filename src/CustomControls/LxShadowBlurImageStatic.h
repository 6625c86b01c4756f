#pragma once
// CLxShadowBlurImageStatic: a picture file as a soft backdrop. On the
// picture worker a copy of the picture, enlarged by a margin past each edge
// and blurred lightly, fills an offscreen picture (the picture's size, or
// from the element's size with the element-size option, never larger than
// the picture); each paint stretches it over the element.
#include <memory>

#include "CustomControls/SkiaBitmap.h"
#include "LxAsync/AsyncDecoder.h"
#include "CustomControls/LxImageElement.h"
#include "PwCustomControl.h"
#include "com/Bstr.h"
#include "pw/PwCanvas.h"

struct ILxShadowBlurImageStatic : IPwControl {
  STDMETHOD(GetImagePath)(BSTR* pbstrPath) = 0;  // E_INVALIDARG
  // E_FAIL for null; the same path does nothing; an empty one drops the
  // decoder and the path; any other decodes. Drawn again either way.
  STDMETHOD(SetSource)(BSTR bstrPath) = 0;
  // Decode at the element's size; read by the next decode.
  STDMETHOD(SetFlag)(BOOL bOn) = 0;
  STDMETHOD(GetDecodeAtElementSize)(BOOL* pbOn) = 0;  // E_POINTER
  // Given in layout units, kept in device pixels; read by the next decode.
  STDMETHOD(SetMinDecodeSize)(LONG cx, LONG cy) = 0;
  STDMETHOD(GetMinDecodeSize)(SIZE* pSize) = 0;  // E_POINTER
};
LX_DECLARE_IID(ILxShadowBlurImageStatic, "{5288504E-14AF-41F9-A4E5-A2DFF588E077}");

inline constexpr CLSID CLSID_LxShadowBlurImageStatic = lx::com::MakeGuid("{5AD7209E-0A5E-406E-B80D-29CDD932190A}");

namespace LxDetail {

// Told on the UI thread that a decode request finished, with or without a
// picture.
class LxShadowBlurImageStaticDecoderCallback {
 public:
  virtual void OnDecodeFinished(bool bSuccess) = 0;

 protected:
  ~LxShadowBlurImageStaticDecoderCallback() = default;
};

using ShadowBlurImageResults = lx_async::PictureResults<CMemHDC>;

class CLxShadowBlurImageStaticDecoder
    : public lx_async::CPictureDecoder<CMemHDC, LxShadowBlurImageStaticDecoderCallback> {
 public:
  void Decode(const std::wstring& strPath, int nMargin, SIZE szElement, SIZE szMin, bool bAtElementSize);
};

// The offscreen size for a W x H picture.
SIZE ShadowBlurOffscreenSize(SIZE element, SIZE picture, SIZE minSize, bool bAtElementSize);
// Where the whole picture is drawn into a w x h offscreen picture: past
// each edge by the margin, scaled with the picture to the offscreen size.
RECT ShadowBlurDestRect(SIZE offscreen, SIZE picture, int nMargin);

}  // namespace LxDetail

class CLxShadowBlurImageStatic
    : public LxDetail::TLxPathPictureControl<CLxShadowBlurImageStatic, ILxShadowBlurImageStatic>,
      public LxDetail::LxShadowBlurImageStaticDecoderCallback {
  using Base = LxDetail::TLxPathPictureControl<CLxShadowBlurImageStatic, ILxShadowBlurImageStatic>;

 public:
  CLxShadowBlurImageStatic();
  ~CLxShadowBlurImageStatic() override;

  static bool RegisterClass();

  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  HRESULT Destroy() override;
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // ILxShadowBlurImageStatic
  HRESULT GetImagePath(BSTR* pbstrPath) override;
  HRESULT SetSource(BSTR bstrPath) override;
  HRESULT SetFlag(BOOL bOn) override;
  HRESULT GetDecodeAtElementSize(BOOL* pbOn) override;
  HRESULT SetMinDecodeSize(LONG cx, LONG cy) override;
  HRESULT GetMinDecodeSize(SIZE* pSize) override;

  void OnDecodeFinished(bool bSuccess) override;
  // E_FAIL for an offscreen picture without pixels, else S_OK.
  HRESULT OnPaint(IPwCanvas* pCanvas);
  std::shared_ptr<LxDetail::CLxShadowBlurImageStaticDecoder> GetDecoder() const { return m_spDecoder; }

 private:
  void StartDecode();
  void CancelDecode();

  CComBSTR m_bstrImagePath;
  int m_nBlurMargin = 120;
  SIZE m_szMinDecodeSize{};
  BOOL m_bDecodeAtElementSize = FALSE;
  std::shared_ptr<LxDetail::CLxShadowBlurImageStaticDecoder> m_spDecoder;
};

// A new shadow-blur image static with one reference, or null.
bool CreateLxShadowBlurImageStatic(ILxShadowBlurImageStatic** pp);
