#pragma once
// Named resources of the framework: pictures and layout files under the
// shipped resource tree, their natural sizes, and grouped asynchronous
// picture loading.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "com/Types.h"
#include "win/Windows.h"

namespace lx::plat {

enum class PictureFormat { Unknown, Png, Jpeg, Gif, Svg, Webp };

// What a picture header tells. Dimensions above kMaxPictureSide are refused.
struct PictureHeader {
  bool bOk = false;
  PictureFormat format = PictureFormat::Unknown;
  int cx = 0;
  int cy = 0;
};
inline constexpr int kMaxPictureSide = 32768;

// Big-endian numbers in a picture file.
inline unsigned ReadBE16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
inline std::uint32_t ReadBE32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads the natural size from the first bytes of a picture file. Every
// length and offset is checked against the buffer; a truncated or hostile
// header gives bOk false.
PictureHeader ParsePictureHeader(std::string_view bytes);

// What rasters cost beyond their size. Decoded pixels, every frame of an
// animation counted: kMaxRasterPixels. A JPEG's scans are each a pass over
// the whole picture: at most kMaxJpegScans, and at most kMaxJpegScanPixels
// of scans times pixels (16 scans of the largest picture). A PNG's text
// chunks are inflated and kept by a library that reads them: at most
// kMaxPngTextChunks, holding kMaxPngTextBytes once inflated.
inline constexpr std::uint64_t kMaxRasterPixels = (96u << 20) / 4;
inline constexpr int kMaxJpegScans = 64;
inline constexpr std::uint64_t kMaxJpegScanPixels = std::uint64_t(4096 * 4096) * 16;
inline constexpr int kMaxPngTextChunks = 64;
inline constexpr std::size_t kMaxPngTextBytes = 1u << 20;
// What the rasters of one picture may cost together, each taking its share
// as it is checked: a poster alone, or every raster an SVG embeds.
struct RasterBudget {
  std::uint64_t nPixels = kMaxRasterPixels;
  std::uint64_t nScanPixels = kMaxJpegScanPixels;
  std::size_t nTextBytes = kMaxPngTextBytes;
  int nTextChunks = kMaxPngTextChunks;
};
// Scans a JPEG of cx x cy may hold with nScanPixels left.
int JpegScansAllowed(int cx, int cy, std::uint64_t nScanPixels = kMaxJpegScanPixels);
// True when a raster file with header h, drawn at cxDrawn x cyDrawn, keeps
// to what is left of *pBudget, which it then takes its share of; else false
// with the reason. Read from the file's structure alone, for a library that
// decodes it whole with no bound of its own (the SVG library's embedded
// pictures).
bool RasterWithinBudget(std::string_view bytes, const PictureHeader& h, int cxDrawn, int cyDrawn,
                        RasterBudget* pBudget, std::string* pWhy);

// What an SVG may cost before it is drawn: its file size, its elements, how
// deep they nest, the elements drawn once every reference is expanded, and
// the pixel passes of the layers and filters it draws through at its size.
inline constexpr std::size_t kMaxSvgFileBytes = 1u << 20;
inline constexpr std::size_t kMaxSvgElements = 20000;
inline constexpr int kMaxSvgDepth = 128;
inline constexpr std::uint64_t kMaxSvgDrawnElements = 50000;
// Passes over the picture's pixels (a pass: about what one copy costs).
inline constexpr std::uint64_t kMaxSvgPixelPasses = std::uint64_t(1) << 27;
// Pictures one filter may hold at once, in pixels.
inline constexpr std::uint64_t kMaxSvgFilterPixels = std::uint64_t(1) << 26;
// Cells of a convolution kernel (9 x 9).
inline constexpr std::uint64_t kMaxSvgKernelCells = 81;
// SVG pictures inside SVG pictures (data: addresses of <image>), levels.
inline constexpr int kMaxSvgNesting = 3;
// A font size in pixels as the font engine gets it: the size times the
// square of every transform's stretch. The engine takes none past 65535, and
// the drawing library leaks the font it was making when it is refused one.
inline constexpr double kMaxSvgTextPixels = 60000;
// A stroke's width in pixels, every transform applied.
inline constexpr double kMaxSvgStrokePixels = 1 << 24;
// True when the SVG drawn at cx x cy keeps to those limits; else false with
// the reason. What the drawing library would spend seconds on, or could not
// bound at all (a morphology radius, a kernel past its limit), is refused
// here by counting, before anything is drawn. Markers count once per vertex
// they are drawn on, patterns once per tile, masks, clips and a filter's
// pictures of elements once per element drawn through them, a dashed stroke
// once per dash; a picture in a data: address is held to its header's size,
// a raster with all the others to one raster budget, an SVG to its own
// budget; a reference to another file or address is
// refused, and so is a file the drawing library would read in another
// encoding than UTF-8.
bool SvgWithinBudget(std::string_view bytes, int cx, int cy, std::string* pWhy);

struct PictureInfo {
  bool bFound = false;  // the file exists and its header gave a size
  int cx = 0;
  int cy = 0;
  PictureFormat format = PictureFormat::Unknown;
  std::string strPath;  // file the name resolved to (UTF-8), empty when none
};

struct ResourceFailure {
  std::wstring strName;
  std::string strReason;
};

class CResources {
 public:
  using PictureCallback = std::function<void(const PictureInfo&)>;
  using RequestId = std::uint64_t;

  static CResources& Instance();

  // The resource tree: LUMENFOLD_RES when set, else beside the installed
  // library, else the source tree compiled in. Tests may point it elsewhere.
  const std::string& Root() const { return m_strRoot; }
  void SetRoot(std::string strRoot);

  // File of a resource name: "@lumenkitres:", "platformres:", "sysres:",
  // "@lumenkitxtml:", "platformxtml:" or a path (relative paths under the
  // root). "\\", "\" and "/" separate alike; folder and file names match
  // without regard to case. Empty when there is no such file or the name
  // climbs out of its folder.
  std::string ResolvePath(std::wstring_view name) const;

  // Natural size of a picture; a name that does not resolve or whose header
  // is unreadable gives 0 x 0 and a recorded failure.
  PictureInfo Lookup(std::wstring_view name);
  // The same size alone, without a copy of the record once it is known.
  SIZE LookupSize(std::wstring_view name);

  // Whole text of a layout file or the style sheet ("@lumenkitxtml:VideoStorePanel.xml").
  bool ReadResourceText(std::wstring_view name, std::string* pText);

  // Asynchronous load: the callback runs on a later turn of the UI loop.
  // While a group is open requests are held and complete together, in
  // request order, after the outermost group closes.
  RequestId RequestPicture(std::wstring_view name, PictureCallback callback);
  bool CancelRequest(RequestId id);
  void BeginGroup();
  void EndGroup();
  int GroupDepth() const { return m_nGroupDepth; }
  std::size_t PendingCount() const { return m_pending.size(); }

  const std::vector<ResourceFailure>& Failures() const { return m_failures; }
  void ClearFailures() { m_failures.clear(); }

  // Forgets cache, failures, pending requests and groups (tests).
  void Reset();

 private:
  CResources();
  struct Pending {
    RequestId id;
    std::wstring strName;
    PictureCallback callback;
    bool bReleased;  // free to complete: requested outside a group or its group closed
  };
  void _RecordFailure(std::wstring_view name, std::string reason);
  void _SchedulePending();
  void _RunPending(std::uint64_t generation);

  std::string m_strRoot;
  std::map<std::wstring, PictureInfo, std::less<>> m_cache;
  std::vector<ResourceFailure> m_failures;
  std::vector<Pending> m_pending;
  RequestId m_nextRequest = 1;
  int m_nGroupDepth = 0;
  std::uint64_t m_generation = 1;
  bool m_bScheduled = false;
};

}  // namespace lx::plat

namespace Util::Pw {
// Pictures requested between these two load as one group.
HRESULT ImageAsyncLoaderBeginGroup();
HRESULT ImageAsyncLoaderEndGroup();
}  // namespace Util::Pw
