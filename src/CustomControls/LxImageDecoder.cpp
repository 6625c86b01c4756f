/*
 * Loads a picture from a path, or renders a QR symbol from text, and draws the wanted part of it
 * into a bitmap of the size the element needs. Start posts Decode to a worker; Decode works out
 * the target and the source rectangle with the LxDetail functions, stores the result under the
 * mutex and posts Complete, which tells the callback on the main thread. The worker reads the
 * settings without the mutex, so they must be set before Start. Both posts carry weak pointers, so
 * dropping the decoder turns work that has not begun into nothing.
 */
#include "CustomControls/LxImageDecoder.h"

#include <cmath>
#include <utility>

#include "CustomControls/QrCodeEncoder.h"
#include "InternalInclude/GlobalKeys.h"
#include "LxAsync/AsyncTask.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "dromel/DromelDataManager.h"

namespace LxDetail {

namespace {
// Cuts toward zero, for negative values too: -2.7 becomes -2. The contain rectangles below have
// negative offsets.
LONG Trunc(double d) { return static_cast<LONG>(std::trunc(d)); }
}  // namespace

// The minimum is applied before the caps, so the picture's own size wins. Picture 150x600,
// requested 100x50, minimum width 200: raised to 200x100, then cut to 150x75.
SIZE ComputeDecodeTarget(SIZE picture, SIZE requested, bool bUseRequested, SIZE minSize) {
  const LONG sw = picture.cx, sh = picture.cy;
  // A requested side of 0 (an element without a size yet, or a decode size
  // of 0) stays 0: such a target is no picture to draw.
  SIZE t = bUseRequested ? requested : picture;
  if (t.cx < 0) t.cx = 0;
  if (t.cy < 0) t.cy = 0;
  if (minSize.cx > 0 && t.cx > 0 && t.cx < minSize.cx) {
    t.cy = Trunc(double(minSize.cx) * t.cy / t.cx);
    t.cx = minSize.cx;
  }
  if (minSize.cy > 0 && t.cy > 0 && t.cy < minSize.cy) {
    t.cx = Trunc(double(minSize.cy) * t.cx / t.cy);
    t.cy = minSize.cy;
  }
  if (sw < t.cx) {
    t.cy = Trunc(double(sw) * t.cy / t.cx);
    t.cx = sw;
  }
  if (sh < t.cy && t.cy > 0) {
    t.cx = Trunc(double(sh) * t.cx / t.cy);
    t.cy = sh;
  }
  return t;
}

RECT ComputeCropRect(SIZE s, SIZE t, BOOL bCover) {
  const LONG sw = s.cx, sh = s.cy, tw = t.cx, th = t.cy;
  // Equal sizes need no crop, and a side of 0 must not reach the divisions below.
  if ((sw == tw && sh == th) || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return RECT{0, 0, sw, sh};
  const double rs = double(sw) / sh, rt = double(tw) / th;
  if (bCover) {
    if (rs > rt) {
      // 400x200 into 100x100: w = 200 and left = 100, so columns 100 to 300 are kept.
      const LONG w = Trunc(double(sh) * tw / th);
      const LONG left = Trunc((sw - w) / 2.0);
      return RECT{left, 0, left + w, sh};
    }
    return RECT{0, 0, sw, Trunc(double(sw) * th / tw)};
  }
  if (rs > rt) {
    // The same 400x200 into 100x100 gives h = 400 and top = -100: the rectangle runs from -100 to
    // 300, past the picture above and below.
    const LONG h = Trunc(double(sw) * th / tw);
    const LONG top = Trunc((sh - h) / 2.0);
    return RECT{0, top, sw, top + h};
  }
  const LONG w = Trunc(double(sh) * tw / th);
  const LONG left = Trunc((sw - w) / 2.0);
  return RECT{left, 0, left + w, sh};
}

RECT ComputeAspectRect(SIZE size, double dRatio) {
  const LONG w = size.cx, h = size.cy;
  if (std::fabs(dRatio) <= 0.00001 || w == 0 || h == 0) return RECT{0, 0, w, h};
  const double a = double(h) / w;
  if (std::fabs(a - dRatio) < 0.00001) return RECT{0, 0, w, h};
  LONG nw = w, nh = h;
  // 200x100 has a = 0.5. A ratio of 1 narrows it to columns 50 to 150; a ratio of 0.25 lowers it
  // to rows 25 to 75.
  if (dRatio > a) nw = Trunc(h / dRatio);
  else nh = Trunc(w * dRatio);
  const LONG left = (w - nw) / 2, top = (h - nh) / 2;
  return RECT{left, top, left + nw, top + nh};
}

RECT ComputeSourceRect(SIZE picture, SIZE target, BOOL bWholeSource, BOOL bCover, double dCropAspect) {
  if (bWholeSource) return RECT{0, 0, picture.cx, picture.cy};
  // The crop aspect counts only when the target has the picture's size; otherwise the target's
  // shape decides the part.
  if (picture.cx != target.cx || picture.cy != target.cy) return ComputeCropRect(picture, target, bCover);
  return ComputeAspectRect(target, dCropAspect);
}

std::wstring QrCodeText(const std::wstring& strSource) {
  if (strSource.rfind(g_szQrCodePathPrefix, 0) != 0) return std::wstring();
  CString strValue;
  base::GetKeyValue(strSource.c_str(), L"url=", strValue, L'&');
  if (strValue.IsEmpty()) return std::wstring();
  return std::wstring(base::UrlDecode(strValue.GetString(), 65001).GetString());
}

std::shared_ptr<SkiaEx::SkiaBitmapEx> MakeQrBitmap(const std::wstring& strText) {
  // The encoder allocates nothing: its fixed arrays (53 KB) lie on this stack.
  CQrCodeEncoder encoder;
  const std::string utf8 = lx::WideToUtf8(strText);
  encoder.Encode(0, 0, 1, -1, utf8.c_str(), static_cast<int>(utf8.size()));
  const int n = encoder.m_nSymbolSize;
  auto spBitmap = std::make_shared<SkiaEx::SkiaBitmapEx>(n, n, 0);
  if (std::shared_ptr<SkiaBitmap> sp = spBitmap->GetBitmap()) {
    sp->EraseColor(0xFFFFFFFF);
    std::uint32_t* pPixels = sp->Pixels();
    for (int x = 0; x < n; ++x)
      for (int y = 0; y < n; ++y)
        if (encoder.m_byModules[x][y]) pPixels[y * n + x] = 0xFF000000;
    sp->PixelsChanged();
  }
  return spBitmap;
}

}  // namespace LxDetail

CLxImageDecoder::~CLxImageDecoder() {
  m_bCancelled.exchange(true);
}

void CLxImageDecoder::Start(const std::wstring& strSource, SIZE szRequested) {
  std::weak_ptr<CLxImageDecoder> wpThis = weak_from_this();
  lx_async::PostTaskWithMode(
      [wpThis, strSource, szRequested] {
        if (std::shared_ptr<CLxImageDecoder> sp = wpThis.lock()) sp->Decode(strSource, szRequested);
      },
      DromelThread_Decode);
}

void CLxImageDecoder::Decode(const std::wstring& strSource, SIZE szRequested) {
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spLoaded;
  BOOL bQr = FALSE;
  // A QR source without text loads nothing and is not tried as a path. The empty result is still
  // stored and reported.
  if (strSource.rfind(g_szQrCodePathPrefix, 0) == 0) {
    const std::wstring text = LxDetail::QrCodeText(strSource);
    if (!text.empty()) {
      spLoaded = LxDetail::MakeQrBitmap(text);
      bQr = TRUE;
    }
  } else {
    spLoaded = std::make_shared<SkiaEx::SkiaBitmapEx>(strSource);
  }
  if (m_bCancelled.load()) return;
  RECT rc{};
  BOOL bDecoded = FALSE;
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spResult = spLoaded;
  std::shared_ptr<SkiaBitmap> spBitmap = spLoaded ? spLoaded->GetBitmap() : nullptr;
  if (spBitmap && spBitmap->Width() > 0 && spBitmap->Height() > 0) {
    const SIZE picture{spBitmap->Width(), spBitmap->Height()};
    const SIZE t = LxDetail::ComputeDecodeTarget(picture, szRequested,
                                                 m_bUseRequestedSize.load() || m_bHasDecodeSize, m_szMinSize);
    rc = LxDetail::ComputeSourceRect(picture, t, m_bWholeSource, m_bCoverMode, m_dCropAspect);
    // A target that truncated to nothing has no picture to show.
    bDecoded = t.cx > 0 && t.cy > 0;
    // The source rectangle equals the target, so drawing would copy pixel for pixel; the loaded
    // bitmap is then handed on if the setting and its config allow it.
    const bool bKeep = rc.left == 0 && rc.top == 0 && rc.right == t.cx && rc.bottom == t.cy && m_bKeepLoadedBitmap &&
                       spBitmap->Config() == 5;
    if (bDecoded && !bKeep) {
      auto spBlank = std::make_shared<SkiaEx::SkiaBitmapEx>(int(t.cx), int(t.cy), 0);
      if (m_bCancelled.load()) return;
      if (std::shared_ptr<SkiaBitmap> spTarget = spBlank->GetBitmap()) {
        SkiaGraphics graphics(*spTarget);
        graphics.SetResizeMethod(bQr ? 3 : 4);
        graphics.DrawBitmap(*spBitmap, RectToSkiaRect(rc), RectToSkiaRect(RECT{0, 0, t.cx, t.cy}), 1);
      }
      spResult = spBlank;
    }
  }
  if (m_bCancelled.load()) return;
  {
    // Bitmap, rectangle and flags are replaced together, so a reader never mixes two decodes. The
    // slow work is done before the lock is taken.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_result = DecodeResult{spResult, rc, bDecoded, bQr};
  }
  std::weak_ptr<CLxImageDecoder> wpThis = weak_from_this();
  lx_async::PostToMainThread([wpThis] {
    if (std::shared_ptr<CLxImageDecoder> sp = wpThis.lock()) sp->Complete();
  });
}

void CLxImageDecoder::Complete() {
  // The callback lays the element out, and its Measure calls TryGetResult on this same thread
  // while the lock is held. That works because the mutex is recursive.
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_pCallback) m_pCallback->OnDecodeFinished(m_result.bDecoded);
}

DecodeResult CLxImageDecoder::TryGetResult() {
  std::unique_lock<std::recursive_mutex> lock(m_mutex, std::try_to_lock);
  // A busy mutex looks the same to the caller as a source not decoded yet.
  if (!lock.owns_lock()) return DecodeResult{};
  return m_result;
}

RECT CLxImageDecoder::TryGetSourceRect() {
  std::unique_lock<std::recursive_mutex> lock(m_mutex, std::try_to_lock);
  if (!lock.owns_lock()) return RECT{};
  return m_result.rcSource;
}

void CLxImageDecoder::ReleaseBitmap() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // The rectangle and bDecoded stay, so the element can still be measured without the pixels.
  m_result.spBitmap.reset();
}
