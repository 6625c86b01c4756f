#pragma once
// Decoded pictures: PNG (".pwt" textures are PNG inside), JPEG, WebP, GIF
// with its frames and SVG drawn at the size asked for, as cairo image
// surfaces (ARGB32, premultiplied). The size in the file's header is checked
// before anything is allocated, and so are a GIF's frames, each at the size
// it declares and at the size it is drawn at; a file that is truncated,
// corrupt, larger than the limits or not what its header says gives the
// missing picture (0 x 0, its failure recorded), never a partial one.
#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lx::plat {

// Pixels a decoded picture may hold (a 4096 x 4096 picture at most).
inline constexpr std::int64_t kMaxDecodedPixels = 4096LL * 4096LL;
// Bytes of a picture file that are read at most.
inline constexpr std::size_t kMaxPictureFileBytes = 32u << 20;

class CPwPicture {
 public:
  struct Frame {
    cairo_surface_t* surface = nullptr;  // owned
    int nDelayMs = 0;                    // GIF frames: time shown
  };
  CPwPicture() = default;
  ~CPwPicture();
  CPwPicture(const CPwPicture&) = delete;
  CPwPicture& operator=(const CPwPicture&) = delete;

  int Width() const { return m_cx; }
  int Height() const { return m_cy; }
  bool Empty() const { return m_frames.empty(); }
  std::size_t FrameCount() const { return m_frames.size(); }
  const Frame& FrameAt(std::size_t i) const { return m_frames[i]; }
  // The frame shown at loop time nMs of an animation started at 0.
  std::size_t FrameAtTime(std::int64_t nMs) const;
  std::int64_t Duration() const;
  std::size_t Bytes() const { return std::size_t(m_cx) * std::size_t(m_cy) * 4 * m_frames.size(); }

  // Takes ownership of surface (ARGB32 of the picture's size).
  void AddFrame(cairo_surface_t* surface, int nDelayMs);
  void SetSize(int cx, int cy) { m_cx = cx; m_cy = cy; }

 private:
  int m_cx = 0, m_cy = 0;
  std::vector<Frame> m_frames;
};
using PwPictureRef = std::shared_ptr<const CPwPicture>;

// Decodes a picture file's bytes. cxWant x cyWant (both > 0) is the size it
// is drawn at: an SVG is drawn at that size, other formats are decoded and
// then scaled to it once. 0 x 0 keeps the natural size. Null with the reason
// in *pError on any failure.
PwPictureRef PwDecodePicture(std::string_view bytes, int cxWant, int cyWant, std::string* pError);
// How many SVG files this thread has handed to the drawing library so far.
std::size_t PwSvgLibraryLoads();

// A resource name or file path at a painted size (0 x 0: natural), decoded
// once and kept in a cache bounded in bytes (least recently used go first).
// Null for the missing picture; its failure is recorded once per name.
PwPictureRef PwLoadPicture(std::wstring_view name, int cxWant, int cyWant);

struct PwPictureFailure {
  std::wstring strName;
  std::string strReason;
};
const std::vector<PwPictureFailure>& PwPictureFailures();
// Told each failure as it is first recorded (the host writes it to its log);
// an empty function tells no one.
void PwSetPictureFailureHook(std::function<void(const PwPictureFailure&)> hook);

std::size_t PwPictureCacheBytes();
std::size_t PwPictureCacheCount();
// The bound of the cache in bytes (64 MiB by default).
void PwSetPictureCacheLimit(std::size_t nBytes);
// Drops the cache and the failures (tests; the UI loop's reset does it too).
void PwClearPictures();

// Writes a surface as a PNG file; false when it cannot be written.
bool PwWritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace lx::plat
