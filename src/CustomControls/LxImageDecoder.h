#pragma once
// CLxImageDecoder: turns an image static's source into a bitmap of the size
// the element needs, on a worker of the task service. One decoder per
// source; the element hands it its settings, Start posts the work, and the
// completion tells the element on the UI thread. A cancel flag and a weak
// pointer decide whether a finished work still counts. The element's paint
// and getters read the result with a try-lock and never wait.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "CustomControls/SkiaBitmap.h"
#include "win/Windows.h"

// How the element's decoder reports back (on the UI thread).
class LxImageDecoderCallback {
 public:
  virtual void OnDecodeFinished(BOOL bDecoded) = 0;

 protected:
  ~LxImageDecoderCallback() = default;
};

struct DecodeResult {
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spBitmap;  // empty when nothing was loaded
  RECT rcSource{};       // the part of the loaded picture drawn into spBitmap (contain: beyond it)
  BOOL bDecoded = FALSE; // a picture of positive width and height was loaded
  BOOL bQrCode = FALSE;  // rendered from a "qrcode://" source
};

namespace LxDetail {

// The target size for a picture of sw x sh: the requested size when asked
// for, raised to the minimum sizes (keeping the shape), never larger than
// the picture. A requested side of 0 takes the picture's own side.
SIZE ComputeDecodeTarget(SIZE picture, SIZE requested, bool bUseRequested, SIZE minSize);
// The part of a picture of size s drawn into a target t of another size:
// cover keeps the middle (wider pictures) or the top (taller ones); contain
// grows the rectangle beyond the picture to the target's shape, centred.
RECT ComputeCropRect(SIZE s, SIZE t, BOOL bCover);
// The centred part of a w x h picture with the height-to-width ratio
// dRatio; |dRatio| <= 0.00001 is none.
RECT ComputeAspectRect(SIZE size, double dRatio);
// The part drawn and the target, with the whole-source and crop-aspect rules.
RECT ComputeSourceRect(SIZE picture, SIZE target, BOOL bWholeSource, BOOL bCover, double dCropAspect);

}  // namespace LxDetail

class CLxImageDecoder : public std::enable_shared_from_this<CLxImageDecoder> {
 public:
  CLxImageDecoder() = default;
  ~CLxImageDecoder();
  CLxImageDecoder(const CLxImageDecoder&) = delete;
  CLxImageDecoder& operator=(const CLxImageDecoder&) = delete;

  // Posts one decode of the source at the requested size. Each call posts
  // one more work; the result of the last to finish stays.
  void Start(const std::wstring& strSource, SIZE szRequested);
  void Cancel() { m_bCancelled.exchange(true); }
  bool IsCancelled() const { return m_bCancelled.load(); }

  // The result without waiting: an empty one while the mutex is held elsewhere.
  DecodeResult TryGetResult();
  RECT TryGetSourceRect();
  // Drops the bitmap (waits for the mutex); the rest of the result stays.
  void ReleaseBitmap();

  void SetCallback(LxImageDecoderCallback* pCallback) { m_pCallback = pCallback; }
  void SetMinSize(SIZE sz) { m_szMinSize = sz; }
  void SetUseRequestedSize(BOOL b) { m_bUseRequestedSize.store(b); }
  void SetHasDecodeSize(BOOL b) { m_bHasDecodeSize = b; }
  void SetCoverMode(BOOL b) { m_bCoverMode = b; }
  void SetDecodeRect(const RECT& rc) { m_rcDecodeRect = rc; }
  void SetWholeSource(BOOL b) { m_bWholeSource = b; }
  void SetCropAspect(double d) { m_dCropAspect = d; }
  void SetKeepLoadedBitmap(BOOL b) { m_bKeepLoadedBitmap = b; }
  void SetPainted() { m_bPainted = TRUE; }
  BOOL IsPainted() const { return m_bPainted; }

  // Held by whoever must keep the result still across a few reads (the
  // completion while it tells the element; tests holding it busy).
  std::recursive_mutex& ResultMutex() { return m_mutex; }

 private:
  void Decode(const std::wstring& strSource, SIZE szRequested);
  void Complete();

  DecodeResult m_result;
  std::atomic<bool> m_bCancelled{false};
  SIZE m_szMinSize{};
  std::atomic<BOOL> m_bUseRequestedSize{TRUE};
  BOOL m_bHasDecodeSize = FALSE;
  std::recursive_mutex m_mutex;
  LxImageDecoderCallback* m_pCallback = nullptr;
  BOOL m_bCoverMode = TRUE;
  RECT m_rcDecodeRect{};
  BOOL m_bWholeSource = FALSE;
  double m_dCropAspect = 0.0;
  BOOL m_bKeepLoadedBitmap = TRUE;
  BOOL m_bPainted = FALSE;
};
