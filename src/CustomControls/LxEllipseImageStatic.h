#pragma once
// CLxEllipseImageStatic: a picture file cut to a circle (round avatars). The
// picture is decoded on the picture worker into a bitmap no larger than the
// ellipse box; each paint stretches it over the element under an ellipse
// clip of the box (a circle when the box is square).
#include <cstdint>
#include <memory>

#include "CustomControls/SkiaBitmap.h"
#include "LxAsync/AsyncDecoder.h"
#include "CustomControls/LxImageElement.h"
#include "PwCustomControl.h"
#include "com/Bstr.h"
#include "pw/PwCanvas.h"

// Sizes and the offset are given in layout units and kept in device pixels.
struct ILxEllipseImageStatic : IPwControl {
  STDMETHOD(GetImagePath)(BSTR* pbstrPath) = 0;
  // E_FAIL for null; the same text does nothing; an empty one starts nothing
  // and keeps what is shown; any other decodes.
  STDMETHOD(SetSource)(BSTR bstrPath) = 0;
  // Top-left corner of the ellipse box inside the element; read at paint.
  STDMETHOD(SetEllipseOffset)(LONG x, LONG y) = 0;
  // The box the circle fits into and the size decoded to; read by the next decode.
  STDMETHOD(SetEllipseSize)(LONG cx, LONG cy) = 0;
  // The part of the picture used, as fractions of its width and height.
  STDMETHOD(SetSourceRect)(double left, double top, double right, double bottom) = 0;
};
LX_DECLARE_IID(ILxEllipseImageStatic, "{6CFA11C3-F2B6-4CBC-A190-CF15CE5DDEB9}");

inline constexpr CLSID CLSID_LxEllipseImageStatic = lx::com::MakeGuid("{281ADC6B-AACB-4692-96EA-6DFBC92150BB}");

namespace LxDetail {

// Told on the UI thread that a decode request finished, with or without a
// picture.
class LxEllipseImageStaticDecoderCallback {
 public:
  virtual void OnDecodeFinished(bool bSuccess) = 0;

 protected:
  ~LxEllipseImageStaticDecoderCallback() = default;
};

using EllipseImageResults = lx_async::PictureResults<SkiaBitmap>;

class CLxEllipseImageStaticDecoder
    : public lx_async::CPictureDecoder<SkiaBitmap, LxEllipseImageStaticDecoderCallback> {
 public:
  void Decode(BSTR* pPath, const SIZE* pEllipse, double left, double top, double right, double bottom);

 private:
  // While set, the work decodes to the ellipse size, else to the picture's.
  int32_t m_nFit = 1;
};

// The bitmap size for a bw x bh picture and an ellipse box: the box, never
// larger than the picture, keeping the box's proportions.
SIZE EllipseDecodeTarget(SIZE picture, SIZE ellipse);
// The fractions of a bw x bh picture as pixels.
RECT EllipseSourceRect(SIZE picture, double left, double top, double right, double bottom);

}  // namespace LxDetail

class CLxEllipseImageStatic : public LxDetail::TLxPathPictureControl<CLxEllipseImageStatic, ILxEllipseImageStatic>,
                              public LxDetail::LxEllipseImageStaticDecoderCallback {
  using Base = LxDetail::TLxPathPictureControl<CLxEllipseImageStatic, ILxEllipseImageStatic>;

 public:
  CLxEllipseImageStatic();
  ~CLxEllipseImageStatic() override;

  static bool RegisterClass();

  // Placed by the inner element; S_OK whatever it answers.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  // Detaches the decoder (callback and token), then the inner element.
  HRESULT Destroy() override;
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // ILxEllipseImageStatic
  HRESULT GetImagePath(BSTR* pbstrPath) override;
  HRESULT SetSource(BSTR bstrPath) override;
  HRESULT SetEllipseOffset(LONG x, LONG y) override;
  HRESULT SetEllipseSize(LONG cx, LONG cy) override;
  HRESULT SetSourceRect(double left, double top, double right, double bottom) override;

  void OnDecodeFinished(bool bSuccess) override;
  HRESULT OnPaint(IPwCanvas* pCanvas);
  std::shared_ptr<LxDetail::CLxEllipseImageStaticDecoder> GetDecoder() const { return m_spDecoder; }

 private:
  // A new decoder for the stored path, the ellipse size and the source part;
  // the one held before no longer reaches the element.
  void StartDecode();

  CComBSTR m_bstrImagePath;
  SIZE m_szEllipse{};
  POINT m_ptEllipseOffset{-1, -1};
  double m_rcSource[4] = {0.0, 0.0, 1.0, 1.0};
  std::shared_ptr<LxDetail::CLxEllipseImageStaticDecoder> m_spDecoder;
};

// A new ellipse image static with one reference, or null.
bool CreateLxEllipseImageStatic(ILxEllipseImageStatic** pp);
