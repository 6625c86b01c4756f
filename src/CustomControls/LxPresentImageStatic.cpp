/*
 * Shows a stream of 32-bit frames in an element. PresentFrame copies a frame into the back image,
 * swaps it with the front one and posts a repaint to the main thread, while GetFrontImage hands
 * out a copy of the front image. Each image has its own mutex, and code that needs both takes the
 * front one first. UpdateElementSize derives the render scale from the element's width, and
 * GetPresentSize turns it into the size to render at. The images and cache registrations are given
 * up in Destroy and again in the destructor.
 */
#include "CustomControls/LxPresentImageStatic.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "CustomControls/LxImageStatic.h"
#include "LxAsync/AsyncTask.h"
#include "PwCustomClassMap.h"
#include "glint32/Glint32.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_LxPresentImageStatic, CLxPresentImageStatic, __uuidof(IPwControl));

namespace {

constexpr UINT kMsgPaint = 901;
constexpr UINT kMsgPresentTaken = 1101;

// Turns layout units into device pixels at the time of the call: at 150 percent a radius of 8 is
// stored as 12.
SIZE ScaledUnlessIgnored(int cx, int cy) {
  SIZE sz{cx, cy};
  if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::ScaleSIZE(&sz);
  return sz;
}

// A render scale from an element of no width is infinite or undefined: such
// a side is 0, and none leaves the int range.
int TruncatedSide(float f) {
  if (!std::isfinite(f)) return 0;
  // Compared as double because the largest int has no exact float value.
  const double t = std::trunc(static_cast<double>(f));
  if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

CComPtr<IDromelPaintCache> g_spPaintCache;
CComPtr<IDromelTextureCache> g_spTextureCache;

}  // namespace

CComPtr<IDromelPaintCache> CLxPresentImageStatic::GetPaintCache() { return KeepDrawingCache(g_spPaintCache); }
CComPtr<IDromelTextureCache> CLxPresentImageStatic::GetTextureCache() { return KeepDrawingCache(g_spTextureCache); }

// Covers an element that goes without Destroy. After Destroy the repeated release finds no images
// and no remembered window.
CLxPresentImageStatic::~CLxPresentImageStatic() {
  ReleasePresentResources();
  m_spFrameSource.reset();
  // From here on a repaint still queued by PresentFrame can no longer lock its weak pointer and
  // does nothing.
  m_spAliveToken.reset();
}

bool CLxPresentImageStatic::RegisterClass() {
  return s_lxObjectEntry_CLxPresentImageStatic.IsRegistered() &&
         lx_meta::pw::FindCustomClass(CLSID_LxPresentImageStatic);
}

// Each cast yields the address of that interface's own base part, so the casts cannot be replaced
// by returning this. No reference is added here.
void* CLxPresentImageStatic::QueryOwn(REFIID riid) {
  if (riid == __uuidof(ILxPresentImageStatic)) return static_cast<ILxPresentImageStatic*>(this);
  if (riid == __uuidof(ILxVideoPresent)) return static_cast<ILxVideoPresent*>(this);
  if (riid == __uuidof(ICustomD2DWidget)) return static_cast<ICustomD2DWidget*>(this);
  if (riid == __uuidof(ICustomGDIWidget)) return static_cast<ICustomGDIWidget*>(this);
  return nullptr;
}

HRESULT CLxPresentImageStatic::Create(IPwElement* pParent, IRkData* pProps) {
  if (m_spInnerElement)
    m_spInnerElement->Create(pParent, pProps);
  else
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
  // Comes after the inner element's creation because the size is asked of the element.
  UpdateElementSize();
  return S_OK;
}

HRESULT CLxPresentImageStatic::Destroy() {
  // Goes before the base class, since the host window can only be asked for while the inner
  // element exists.
  ReleasePresentResources();
  return Base::Destroy();
}

HRESULT CLxPresentImageStatic::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                         LONG_PTR lReserved) {
  // Messages of other frames, such as those of children, go on to the base class even when the
  // number matches.
  if (pArg && pSender && pSender == GetOwnFrame() && pArg->uMsg == kMsgPaint) {
    OnPaint(pArg);
    if (plResult) *plResult = 0;
    return S_OK;
  }
  if (pArg && pSender && pSender == GetOwnFrame() && pArg->uMsg == kMsgPresentTaken) {
    if (pbHandled) *pbHandled = TRUE;
    if (plResult) *plResult = 0;
    return S_OK;
  }
  return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
}

// --- settings ------------------------------------------------------------------------

HRESULT CLxPresentImageStatic::SetUseFrameSource(bool bUse) {
  m_bUseFrameSource = bUse;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetPaintHook(IPresentPaintHook* pHook) {
  m_pPaintHook = pHook;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetRenderMode(int nMode) {
  m_nRenderMode = nMode;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetAlpha(float fAlpha) {
  m_fAlpha = fAlpha;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetTopLeftRadius(int cx, int cy) {
  m_szTopLeftRadius = ScaledUnlessIgnored(cx, cy);
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetTopRightRadius(int cx, int cy) {
  m_szTopRightRadius = ScaledUnlessIgnored(cx, cy);
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetBottomRightRadius(int cx, int cy) {
  m_szBottomRightRadius = ScaledUnlessIgnored(cx, cy);
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetBottomLeftRadius(int cx, int cy) {
  m_szBottomLeftRadius = ScaledUnlessIgnored(cx, cy);
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetZoom(float fZoom) {
  m_fZoom = fZoom;
  return S_OK;
}
// Changes neither the scale nor the picture at once: m_fRenderScale keeps its value until
// UpdateElementSize runs again. The same holds for the maximum width and the fixed size, though
// GetPresentSize reads these two directly in fixed mode.
HRESULT CLxPresentImageStatic::SetLimitRenderWidth(BOOL bLimit) {
  m_bLimitRenderWidth = bLimit;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetMaxRenderWidth(int nWidth) {
  m_nMaxRenderWidth = nWidth;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetFixedRenderSize(BOOL bFixed) {
  m_bFixedRenderSize = bFixed;
  return S_OK;
}
// Kept as given, without the DPI scaling the radii get, because these are pixels of the video.
HRESULT CLxPresentImageStatic::SetVideoSize(int cx, int cy) {
  m_szVideo = SIZE{cx, cy};
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetAdaptVertical(BOOL bAdapt) {
  m_bAdaptVertical = bAdapt;
  return S_OK;
}
HRESULT CLxPresentImageStatic::SetLetterbox(BOOL bLetterbox) {
  m_bLetterbox = bLetterbox;
  return S_OK;
}

// The uploaded mark belongs to the former source and is cleared with it. Without bRedraw the new
// source has to wait for the next paint.
HRESULT CLxPresentImageStatic::SetFrameSource(std::shared_ptr<IPresentFrameSource> spSource, bool bRedraw) {
  m_spFrameSource = std::move(spSource);
  m_bSourceUploaded = false;
  if (bRedraw) Invalidate(0);
  return S_OK;
}

// The two locks are taken one after the other, never together, so the order between them does not
// matter here. The pixel blocks go as well, and the next frame allocates anew.
HRESULT CLxPresentImageStatic::ClearFrames() {
  {
    std::lock_guard<std::recursive_mutex> lock(m_mtxFront);
    m_spFrontImage.reset();
  }
  {
    std::lock_guard<std::recursive_mutex> lock(m_mtxBack);
    m_spBackImage.reset();
  }
  m_spFrameSource.reset();
  m_bSourceUploaded = false;
  Invalidate(0);
  return S_OK;
}

void CLxPresentImageStatic::ReleasePresentResources() {
  {
    std::lock_guard<std::recursive_mutex> lock(m_mtxFront);
    m_spFrontImage.reset();
  }
  {
    std::lock_guard<std::recursive_mutex> lock(m_mtxBack);
    m_spBackImage.reset();
  }
  // The registrations go under the window the element is in now, and under
  // the one it was registered with when that differs: left there, the caches
  // would keep a pointer to an element that is freed.
  HWND hWnd = nullptr;
  if (m_spInnerElement) GetHostWindow(&hWnd);
  CComPtr<IDromelPaintCache> spPaint = GetPaintCache();
  CComPtr<IDromelTextureCache> spTexture = GetTextureCache();
  // When both windows are the same the second entry is null and skipped, so no window is
  // unregistered twice.
  const HWND windows[2] = {hWnd, m_hWnd != hWnd ? m_hWnd : nullptr};
  for (HWND h : windows) {
    if (!h) continue;
    if (spPaint) spPaint->UnregisterOwner(h, static_cast<ICustomD2DWidget*>(this));
    if (spTexture) spTexture->UnregisterOwner(h, static_cast<ICustomGDIWidget*>(this));
  }
  m_hWnd = nullptr;
}

// --- frames ----------------------------------------------------------------------------

bool CLxPresentImageStatic::PresentFrame(const void* pBits, int nWidth, int nHeight) {
  // Nothing to keep of a frame without pixels or size, nor of one past the
  // bound (checked before anything is allocated for it).
  if (!pBits || nWidth <= 0 || nHeight <= 0 || nWidth > kMaxFrameSide || nHeight > kMaxFrameSide) return true;
  // The product is an int, so kMaxFrameSide must stay at or below 23170: a square of that side
  // needs 2,147,395,600 bytes, and one pixel more per side would overflow.
  const int nBytes = nWidth * nHeight * 4;
  {
    // Only the back image is locked during the copy, so a reader of the front image does not wait
    // for it.
    std::lock_guard<std::recursive_mutex> lock(m_mtxBack);
    if (!m_spBackImage) m_spBackImage = std::make_shared<PresentImage>();
    PresentImage& image = *m_spBackImage;
    // The block only grows; what it held is not kept.
    if (image.nCapacity < nBytes) {
      std::unique_ptr<std::uint8_t[]> pBlock(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(nBytes)]);
      // Without memory the frame is dropped and the front image stays as it was; the caller still
      // gets true.
      if (!pBlock) return true;
      image.pBits = std::move(pBlock);
      image.nCapacity = nBytes;
    }
    // Drawn opaque: every alpha byte is set.
    const BITMAP bmSource{0, nWidth, nHeight, nWidth * 4, 0, 32, const_cast<void*>(pBits)};
    const BITMAP bmImage{0, nWidth, nHeight, nWidth * 4, 0, 32, image.pBits.get()};
    // The mask is ORed into each pixel: 0x00123456 becomes 0xFF123456.
    ARGBOrBitmap_IPP(&bmSource, &bmImage, 0xFF000000);
    image.nWidth = nWidth;
    image.nHeight = nHeight;
  }
  {
    // Front before back is the order to keep wherever both are held; the opposite order on another
    // thread could deadlock. Only the pointers are swapped, and the old front block serves the
    // next frame.
    std::lock_guard<std::recursive_mutex> lockFront(m_mtxFront);
    std::lock_guard<std::recursive_mutex> lockBack(m_mtxBack);
    std::swap(m_spFrontImage, m_spBackImage);
  }
  // The repaint runs on the UI thread, and only while the element lives.
  std::weak_ptr<int> wpAlive = m_spAliveToken;
  CLxPresentImageStatic* pSelf = this;
  lx_async::PostToMainThread([wpAlive, pSelf] {
    if (wpAlive.lock()) pSelf->Invalidate(0);
  });
  return true;
}

// The copy is made under the lock, so the caller can use it freely while new frames arrive.
// Without a frame it is empty.
CLxPresentImageStatic::FrontImage CLxPresentImageStatic::GetFrontImage() {
  std::lock_guard<std::recursive_mutex> lock(m_mtxFront);
  FrontImage copy;
  if (!m_spFrontImage || !m_spFrontImage->pBits) return copy;
  const PresentImage& image = *m_spFrontImage;
  // Sized by the picture, not by the block, which may be larger: after a 1920 x 1080 frame the
  // block holds 8,294,400 bytes, of which an 864 x 486 frame uses 1,679,616.
  copy.pixels.resize(static_cast<std::size_t>(image.nWidth) * static_cast<std::size_t>(image.nHeight));
  std::memcpy(copy.pixels.data(), image.pBits.get(), copy.pixels.size() * 4);
  copy.nWidth = image.nWidth;
  copy.nHeight = image.nHeight;
  copy.nCapacity = image.nCapacity;
  return copy;
}

void CLxPresentImageStatic::GetPresentSize(int* pWidth, int* pHeight) {
  int nWidth = 0, nHeight = 0;
  // An upright video with adapting switched on comes before the fixed size and the scale, and its
  // own size is used unchanged.
  if (m_bAdaptVertical && m_szVideo.cx < m_szVideo.cy) {
    nWidth = m_szVideo.cx;
    nHeight = m_szVideo.cy;
  } else if (m_bFixedRenderSize) {
    nWidth = m_nMaxRenderWidth;
    // Only these three widths have a height; any other gives 0, which callers must expect.
    nHeight = nWidth == 864 ? 486 : nWidth == 1280 ? 720 : nWidth == 1920 ? 1080 : 0;
  } else {
    // An element of 1600 x 900 with scale 0.8 gives 1280 x 720.
    nWidth = TruncatedSide(static_cast<float>(m_szElement.cx) * m_fRenderScale);
    nHeight = TruncatedSide(static_cast<float>(m_szElement.cy) * m_fRenderScale);
  }
  if (pWidth) *pWidth = nWidth;
  if (pHeight) *pHeight = nHeight;
}

void CLxPresentImageStatic::UpdateElementSize() {
  {
    // The framework answers layout units; the frames are in device pixels.
    CDPIScaleIgnoreHelper ignoreScale;
    SIZE sz{};
    // If the size cannot be read, the previous one stays and the scale is worked out from it.
    if (SUCCEEDED(GetSize(&sz))) m_szElement = SIZE{Util::Pw::DPI::ScaleX(sz.cx), Util::Pw::DPI::ScaleY(sz.cy)};
  }
  // With a limit of 1280, an element 1600 wide gets 0.8 and one 1000 wide keeps 1. The fixed size
  // always takes the quotient, which can exceed 1: 640 gives 2. A width of 0 then makes it
  // infinite or undefined, which TruncatedSide absorbs.
  if (!m_bFixedRenderSize && (m_szElement.cx <= m_nMaxRenderWidth || !m_bLimitRenderWidth))
    m_fRenderScale = 1.0f;
  else
    m_fRenderScale = static_cast<float>(m_nMaxRenderWidth) / static_cast<float>(m_szElement.cx);
}
