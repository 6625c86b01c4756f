#pragma once
// CLxPresentImageStatic: the video surface, a custom control over the
// framework's plain control into which a windowless player pushes decoded
// frames from its own thread (ILxVideoPresent) and which asks for them in
// the size it wants.
//
// This framework has no Direct2D: frames are taken into memory and every
// paint draws on the CPU (the frame letterboxed on black, or a portrait
// video over its blurred centre third under the remote switch
// "pc_card_vertical_video_blur_background").
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "PwCustomControl.h"
#include "dromel/DrawingCaches.h"

struct IPwCanvas;

// Another source of the picture than pushed frames.
class IPresentFrameSource {
 public:
  struct Pixels {
    int nHeight = 0;
    int nWidth = 0;
    const void* pBits = nullptr;  // rows of nWidth * 4 bytes
  };
  virtual ~IPresentFrameSource() = default;
  virtual int GetKind() = 0;  // 0 a texture shared by handle, 1 pixels in memory
  virtual HANDLE GetSharedHandle() = 0;
  virtual Pixels GetPixels() = 0;
};

// Called with the element at the start of every paint.
class IPresentPaintHook {
 public:
  virtual void OnPaint(IPwElement* pElement) = 0;

 protected:
  ~IPresentPaintHook() = default;
};

// Every setter acts at the next paint; there are no getters.
struct ILxPresentImageStatic : IPwControl {
  STDMETHOD(SetUseFrameSource)(bool bUse) = 0;
  // Kept without a reference: the caller keeps the hook alive while set.
  STDMETHOD(SetPaintHook)(IPresentPaintHook* pHook) = 0;
  // Drops every frame and the frame source, then draws again.
  STDMETHOD(ClearFrames)() = 0;
  STDMETHOD(SetRenderMode)(int nMode) = 0;  // 0 plain, 1 gradient edge, 2 rounded corners
  STDMETHOD(SetAlpha)(float fAlpha) = 0;
  STDMETHOD(SetTopLeftRadius)(int cx, int cy) = 0;  // the radii are kept in device pixels
  STDMETHOD(SetTopRightRadius)(int cx, int cy) = 0;
  STDMETHOD(SetBottomRightRadius)(int cx, int cy) = 0;
  STDMETHOD(SetBottomLeftRadius)(int cx, int cy) = 0;
  STDMETHOD(SetZoom)(float fZoom) = 0;
  STDMETHOD(SetLimitRenderWidth)(BOOL bLimit) = 0;
  STDMETHOD(SetMaxRenderWidth)(int nWidth) = 0;
  STDMETHOD(SetFixedRenderSize)(BOOL bFixed) = 0;
  STDMETHOD(SetVideoSize)(int cx, int cy) = 0;  // the video's own size, unscaled
  STDMETHOD(SetAdaptVertical)(BOOL bAdapt) = 0;
  STDMETHOD(SetLetterbox)(BOOL bLetterbox) = 0;
  STDMETHOD(SetFrameSource)(std::shared_ptr<IPresentFrameSource> spSource, bool bRedraw) = 0;
};
LX_DECLARE_IID(ILxPresentImageStatic, "{671EAD54-6B45-4B24-AC40-9C8B1C539C19}");

// The frame intake, entered from the player's thread.
struct ILxVideoPresent : IUnknown {
  // One frame of nWidth x nHeight 32-bit pixels (rows of nWidth * 4 bytes);
  // kept opaque for drawing, and a repaint is requested. Always true.
  virtual bool PresentFrame(const void* pBits, int nWidth, int nHeight) = 0;
  // The size in pixels in which the element wants its frames.
  virtual void GetPresentSize(int* pWidth, int* pHeight) = 0;
};
LX_DECLARE_IID(ILxVideoPresent, "{F94CBCB2-9733-4A40-ABD4-BEA922D30119}");

inline constexpr CLSID CLSID_LxPresentImageStatic = lx::com::MakeGuid("{652A212F-F1FC-4065-B5E5-FF66458509F4}");

class CLxPresentImageStatic : public TPwCustomControl<CLxPresentImageStatic, ILxPresentImageStatic>,
                              public ILxVideoPresent,
                              public ICustomD2DWidget,
                              public ICustomGDIWidget {
  using Base = TPwCustomControl<CLxPresentImageStatic, ILxPresentImageStatic>;

 public:
  // A frame kept in memory: 0xAARRGGBB pixels, rows of nWidth * 4 bytes top
  // to bottom, in a block of nCapacity bytes that only grows.
  struct PresentImage {
    std::unique_ptr<std::uint8_t[]> pBits;
    int nWidth = 0;
    int nHeight = 0;
    int nCapacity = 0;
  };
  // The largest frame kept (its byte size also fits nCapacity).
  static constexpr int kMaxFrameSide = 8192;
  // A copy of the frame ready for drawing.
  struct FrontImage {
    std::vector<std::uint32_t> pixels;
    int nWidth = 0;
    int nHeight = 0;
    int nCapacity = 0;
  };

  CLxPresentImageStatic() = default;
  ~CLxPresentImageStatic() override;
  LX_PWCUSTOM_UNKNOWN_OPS(Base)

  static bool RegisterClass();
  void* QueryOwn(REFIID riid);

  // Placed by the inner element (its answer is not passed on), then the
  // element's size is taken: S_OK.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  // Drops the frames, then the inner element.
  HRESULT Destroy() override;
  HRESULT LoadProperties(IRkData* pProps) override { return S_OK; }
  // Its own frame's 901 paints; its 1101 is taken and answered 0.
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

  // ILxPresentImageStatic
  HRESULT SetUseFrameSource(bool bUse) override;
  HRESULT SetPaintHook(IPresentPaintHook* pHook) override;
  HRESULT ClearFrames() override;
  HRESULT SetRenderMode(int nMode) override;
  using Base::SetAlpha;
  HRESULT SetAlpha(float fAlpha) override;
  HRESULT SetTopLeftRadius(int cx, int cy) override;
  HRESULT SetTopRightRadius(int cx, int cy) override;
  HRESULT SetBottomRightRadius(int cx, int cy) override;
  HRESULT SetBottomLeftRadius(int cx, int cy) override;
  HRESULT SetZoom(float fZoom) override;
  HRESULT SetLimitRenderWidth(BOOL bLimit) override;
  HRESULT SetMaxRenderWidth(int nWidth) override;
  HRESULT SetFixedRenderSize(BOOL bFixed) override;
  HRESULT SetVideoSize(int cx, int cy) override;
  HRESULT SetAdaptVertical(BOOL bAdapt) override;
  HRESULT SetLetterbox(BOOL bLetterbox) override;
  HRESULT SetFrameSource(std::shared_ptr<IPresentFrameSource> spSource, bool bRedraw) override;

  // ILxVideoPresent
  bool PresentFrame(const void* pBits, int nWidth, int nHeight) override;
  void GetPresentSize(int* pWidth, int* pHeight) override;

  // ICustomD2DWidget: there are no Direct2D resources to give back here;
  // frames and the frame source stay.
  HRESULT OnD2DResourcesReleased() override { return S_OK; }
  HRESULT OnD2DDeviceLost() override { return S_OK; }

  // The frame ready for drawing (a copy; empty when none).
  FrontImage GetFrontImage();

  // Fit scale of an image in a target: contain (the whole image shows) with
  // letterbox or for a portrait image under adapt-vertical, else cover.
  static float GetFitScale(float fTargetWidth, float fTargetHeight, int nImageWidth, int nImageHeight,
                           BOOL bAdaptVertical, BOOL bLetterbox);
  // The window the element is registered under in the drawing caches.
  HWND GetTrackedWindow() const { return m_hWnd; }
  // This class's own pointers to the process-wide caches; null while they
  // cannot be had (tried again next time).
  static CComPtr<IDromelPaintCache> GetPaintCache();
  static CComPtr<IDromelTextureCache> GetTextureCache();

 private:
  // The element's size in pixels and the factor to the presentation size.
  void UpdateElementSize();
  void ReleasePresentResources();
  bool IsVerticalVideo() const;
  // Moves the cache registrations to the element's current window.
  void TrackHostWindow();
  void OnPaint(tagBaseArg* pArg);
  // False when there is no picture to draw.
  bool PaintWithGdi(tagBaseArg* pArg, const RECT& rc);
  void PaintLetterboxed(IPwCanvas* pCanvas, const RECT& rc, const std::uint32_t* pPixels, int w, int h);
  void PaintOverBlurredCentre(IPwCanvas* pCanvas, const RECT& rc, const std::uint32_t* pPixels, int w, int h);

  std::shared_ptr<PresentImage> m_spFrontImage;
  std::shared_ptr<PresentImage> m_spBackImage;
  IPresentPaintHook* m_pPaintHook = nullptr;
  std::recursive_mutex m_mtxFront;
  std::recursive_mutex m_mtxBack;
  SIZE m_szElement{};
  int m_nRenderMode = 0;
  float m_fAlpha = 1.0f;
  SIZE m_szTopLeftRadius{};
  SIZE m_szTopRightRadius{};
  SIZE m_szBottomRightRadius{};
  SIZE m_szBottomLeftRadius{};
  float m_fZoom = 1.0f;
  float m_fRenderScale = 1.0f;
  BOOL m_bLimitRenderWidth = TRUE;
  int m_nMaxRenderWidth = 1280;
  BOOL m_bFixedRenderSize = FALSE;
  SIZE m_szVideo{};
  BOOL m_bAdaptVertical = FALSE;
  BOOL m_bLetterbox = FALSE;
  HWND m_hWnd = nullptr;
  // Weak copies travel with the posted repaints; gone with the element.
  std::shared_ptr<int> m_spAliveToken = std::make_shared<int>(0);
  bool m_bUseFrameSource = false;
  std::shared_ptr<IPresentFrameSource> m_spFrameSource;
  bool m_bSourceUploaded = false;
};
