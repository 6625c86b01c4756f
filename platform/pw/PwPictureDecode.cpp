// Picture decoders over the system's libraries. Every decoder reads the
// size from the header first (ParsePictureHeader), refuses it above the
// limits, and checks that the library sees the same size before it writes.
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <webp/decode.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "pw/PwPictures.h"
#include "pw/Resources.h"

namespace lx::plat {

CPwPicture::~CPwPicture() {
  for (Frame& f : m_frames) cairo_surface_destroy(f.surface);
}

void CPwPicture::AddFrame(cairo_surface_t* surface, int nDelayMs) { m_frames.push_back(Frame{surface, nDelayMs}); }

std::int64_t CPwPicture::Duration() const {
  std::int64_t total = 0;
  for (const Frame& f : m_frames) total += f.nDelayMs;
  return total;
}

std::size_t CPwPicture::FrameAtTime(std::int64_t nMs) const {
  const std::int64_t total = Duration();
  if (m_frames.size() < 2 || total <= 0 || nMs < 0) return 0;
  std::int64_t t = nMs % total;
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    if (t < m_frames[i].nDelayMs) return i;
    t -= m_frames[i].nDelayMs;
  }
  return m_frames.size() - 1;
}

namespace {

using Bytes = std::string_view;

thread_local std::size_t t_nSvgLibraryLoads = 0;

cairo_surface_t* NewSurface(int cx, int cy) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Straight BGRA rows to cairo's premultiplied form, in place.
void Premultiply(unsigned char* data, int cx, int cy, int stride) {
  for (int y = 0; y < cy; ++y) {
    unsigned char* p = data + std::size_t(y) * stride;
    for (int x = 0; x < cx; ++x, p += 4) {
      const unsigned a = p[3];
      if (a == 255) continue;
      p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
      p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
      p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
    }
  }
}

bool Fail(std::string* pError, const char* reason) {
  if (pError) *pError = reason;
  return false;
}

// --- PNG --------------------------------------------------------------------

// Calls f(type, data, whole chunk) for each chunk after the signature, up to
// IEND or a chunk that runs past the end (left to the decoder, which fails
// on it); returns where it stopped.
template <typename F>
std::size_t ForEachPngChunk(Bytes bytes, F&& f) {
  std::size_t pos = std::min<std::size_t>(8, bytes.size());
  while (bytes.size() - pos >= 12) {
    const std::uint32_t len = ReadBE32(reinterpret_cast<const unsigned char*>(bytes.data()) + pos);
    if (len > bytes.size() - pos - 12) break;
    const Bytes type = bytes.substr(pos + 4, 4);
    f(type, bytes.substr(pos + 8, len), bytes.substr(pos, std::size_t(len) + 12));
    pos += std::size_t(len) + 12;
    if (type == "IEND") break;
  }
  return pos;
}

bool IsPngText(Bytes type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// Bytes a zlib stream inflates to, inflated no further than past cap.
std::size_t InflatedSize(Bytes z, std::size_t cap) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return cap + 1;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
  zs.avail_in = uInt(z.size());
  unsigned char out[16384];
  std::size_t total = 0;
  for (;;) {
    zs.next_out = out;
    zs.avail_out = sizeof out;
    const int r = inflate(&zs, Z_NO_FLUSH);
    total += sizeof out - zs.avail_out;
    if (r != Z_OK || total > cap || (zs.avail_in == 0 && zs.avail_out != 0)) break;
  }
  inflateEnd(&zs);
  return total;
}

// The text a PNG's chunks hold once inflated, as a library that reads them
// keeps it: each chunk's text after its keyword and header fields.
bool PngTextWithinBudget(Bytes bytes, RasterBudget* pBudget, std::string* pError) {
  int nChunks = 0;
  std::size_t nBytes = 0;
  const std::size_t cap = pBudget->nTextBytes;
  ForEachPngChunk(bytes, [&](Bytes type, Bytes data, Bytes) {
    if (!IsPngText(type) || nBytes > cap) return;
    ++nChunks;
    const std::size_t keyword = std::min(data.find('\0'), data.size());
    Bytes text = data.substr(keyword);
    bool bCompressed = type == "zTXt";
    if (type == "zTXt") {
      text = text.substr(std::min<std::size_t>(2, text.size()));  // NUL, method
    } else if (type == "iTXt") {
      bCompressed = text.size() > 1 && text[1] != 0;
      text = text.substr(std::min<std::size_t>(3, text.size()));  // NUL, flag, method
      for (int field = 0; field < 2; ++field)  // language, translated keyword
        text = text.substr(std::min(text.find('\0'), text.size() - 1) + 1);
    }
    nBytes += bCompressed ? InflatedSize(text, cap - nBytes) : text.size();
  });
  if (nChunks > pBudget->nTextChunks) return Fail(pError, "too many text chunks");
  if (nBytes > cap) return Fail(pError, "text too large");
  pBudget->nTextChunks -= nChunks;
  pBudget->nTextBytes -= nBytes;
  return true;
}

// The file without its text chunks, which the decoder would inflate and
// keep and the picture does not show; empty when it has none.
std::string WithoutPngText(Bytes bytes) {
  bool bText = false;
  ForEachPngChunk(bytes, [&](Bytes type, Bytes, Bytes) { bText = bText || IsPngText(type); });
  if (!bText) return {};
  std::string out(bytes.substr(0, 8));
  const std::size_t end = ForEachPngChunk(bytes, [&](Bytes type, Bytes, Bytes chunk) {
    if (!IsPngText(type)) out += chunk;
  });
  out += bytes.substr(end);
  return out;
}

// The file up to the end of its last whole chunk: a chunk that claims more
// bytes than the file holds would have the decoder reserve them first.
Bytes WholePngChunks(Bytes bytes) {
  bool bEnd = false;
  const std::size_t end = ForEachPngChunk(bytes, [&](Bytes type, Bytes, Bytes) { bEnd = type == "IEND"; });
  return bEnd ? bytes : bytes.substr(0, end);
}

bool DecodePng(Bytes file, const PictureHeader& h, CPwPicture* pOut, std::string* pError) {
  const Bytes whole = WholePngChunks(file);
  const std::string stripped = WithoutPngText(whole);
  const Bytes bytes = stripped.empty() ? whole : Bytes(stripped);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return Fail(pError, "corrupt");
  if (int(image.width) != h.cx || int(image.height) != h.cy) {
    png_image_free(&image);
    return Fail(pError, "size differs from its header");
  }
  image.format = PNG_FORMAT_BGRA;
  cairo_surface_t* s = NewSurface(h.cx, h.cy);
  if (!s) {
    png_image_free(&image);
    return Fail(pError, "out of memory");
  }
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) {
    png_image_free(&image);
    cairo_surface_destroy(s);
    return Fail(pError, "truncated or corrupt");
  }
  Premultiply(data, h.cx, h.cy, stride);
  cairo_surface_mark_dirty(s);
  pOut->SetSize(h.cx, h.cy);
  pOut->AddFrame(s, 0);
  return true;
}

// --- JPEG -------------------------------------------------------------------

const char* JpegScansBeyond(int nScans, int cx, int cy, std::uint64_t nScanPixels = kMaxJpegScanPixels) {
  if (nScans > kMaxJpegScans) return "too many scans";
  if (nScans > JpegScansAllowed(cx, cy, nScanPixels)) return "scans too large";
  return nullptr;
}

// The scans of a JPEG as the library reads them: each start-of-scan marker
// up to the end of the picture, markers found past each scan's data as the
// library finds them (a 0xFF that is neither stuffing, a fill byte nor a
// restart marker).
bool JpegScansWithinBudget(Bytes bytes, const PictureHeader& h, RasterBudget* pBudget, std::string* pError) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  int nScans = 0;
  std::size_t pos = 2;
  while (pos < n) {
    if (p[pos] != 0xFF || pos + 1 >= n) {
      ++pos;
      continue;
    }
    const unsigned marker = p[pos + 1];
    if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      ++pos;  // a fill byte, stuffing, or a marker without a length
      continue;
    }
    if (marker == 0xD9 || n - pos < 4) break;
    pos += 2 + std::size_t(ReadBE16(p + pos + 2));
    if (marker == 0xDA) {
      if (const char* why = JpegScansBeyond(++nScans, h.cx, h.cy, pBudget->nScanPixels)) return Fail(pError, why);
    }
  }
  pBudget->nScanPixels -= std::uint64_t(nScans) * h.cx * h.cy;
  return true;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  const char* volatile why = "truncated or corrupt";  // set by the scan watch before it jumps
};

void JpegExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
// Warnings are counted, not printed: a file cut short ends with one.
void JpegQuiet(j_common_ptr cinfo, int level) {
  if (level < 0) ++cinfo->err->num_warnings;
}
// Told between the units of input the library reads, so also after each
// start of scan and before its data: stops at the first scan past the bound.
void JpegScanWatch(j_common_ptr cinfo) {
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (const char* why = JpegScansBeyond(d->input_scan_number, int(d->image_width), int(d->image_height))) {
    reinterpret_cast<JpegError*>(cinfo->err)->why = why;
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
  }
}

// Plain C state only between setjmp and longjmp: nothing here has a
// destructor. Null when decoded whole, else the reason.
const char* DecodeJpegInto(Bytes bytes, const PictureHeader& h, cairo_surface_t* s) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegScanWatch;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegExit;
  err.mgr.emit_message = JpegQuiet;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return err.why;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || int(cinfo.image_width) != h.cx ||
      int(cinfo.image_height) != h.cy) {
    jpeg_destroy_decompress(&cinfo);
    return err.why;
  }
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  if (int(cinfo.output_width) != h.cx || int(cinfo.output_height) != h.cy || cinfo.output_components != 4) {
    jpeg_destroy_decompress(&cinfo);
    return err.why;
  }
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = data + std::size_t(cinfo.output_scanline) * stride;
    // A truncated file ends with a warning and grey rows: count it as corrupt.
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
      jpeg_destroy_decompress(&cinfo);
      return err.why;
    }
  }
  const bool bComplete = err.mgr.num_warnings == 0;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return bComplete ? nullptr : err.why;
}

bool DecodeJpeg(Bytes bytes, const PictureHeader& h, CPwPicture* pOut, std::string* pError) {
  cairo_surface_t* s = NewSurface(h.cx, h.cy);
  if (!s) return Fail(pError, "out of memory");
  cairo_surface_flush(s);
  if (const char* why = DecodeJpegInto(bytes, h, s)) {
    cairo_surface_destroy(s);
    return Fail(pError, why);
  }
  cairo_surface_mark_dirty(s);
  pOut->SetSize(h.cx, h.cy);
  pOut->AddFrame(s, 0);
  return true;
}

// --- WebP -------------------------------------------------------------------

bool DecodeWebp(Bytes bytes, const PictureHeader& h, CPwPicture* pOut, std::string* pError) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return Fail(pError, "decoder unavailable");
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK) return Fail(pError, "corrupt");
  if (config.input.width != h.cx || config.input.height != h.cy) return Fail(pError, "size differs from its header");
  if (config.input.has_animation) return Fail(pError, "animated WebP is not supported");
  cairo_surface_t* s = NewSurface(h.cx, h.cy);
  if (!s) return Fail(pError, "out of memory");
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  config.output.colorspace = MODE_bgrA;  // premultiplied, cairo's order on little-endian
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = cairo_image_surface_get_data(s);
  config.output.u.RGBA.stride = stride;
  config.output.u.RGBA.size = std::size_t(stride) * std::size_t(h.cy);
  const VP8StatusCode status = WebPDecode(data, bytes.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) {
    cairo_surface_destroy(s);
    return Fail(pError, "truncated or corrupt");
  }
  cairo_surface_mark_dirty(s);
  pOut->SetSize(h.cx, h.cy);
  pOut->AddFrame(s, 0);
  return true;
}

// --- GIF --------------------------------------------------------------------

struct GifSource {
  Bytes bytes;
  std::size_t pos = 0;
};

int GifRead(GifFileType* gif, GifByteType* out, int n) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (n <= 0) return 0;
  const std::size_t take = std::min<std::size_t>(std::size_t(n), src->bytes.size() - src->pos);
  std::memcpy(out, src->bytes.data() + src->pos, take);
  src->pos += take;
  return int(take);
}

// Bytes all frames of an animation may hold together.
constexpr std::size_t kMaxGifBytes = kMaxRasterPixels * 4;
// A frame costs at least what one of 64 x 64 does: its surface and its entry.
constexpr std::uint64_t kMinGifFramePixels = 64 * 64;

// What a GIF's frames cost before any is decoded, read from its blocks: each
// frame at the canvas's size, at the size it is drawn at, and the rectangle
// it declares (decoded whole, whatever of it lies on the canvas). Blocks past
// a broken one are left to the decoder, which fails on it. The most of
// those is taken from the budget's pixels.
bool GifWithinBudget(Bytes bytes, const PictureHeader& h, int cxDrawn, int cyDrawn, RasterBudget* pBudget,
                     std::string* pError) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const auto table = [](unsigned char flags) { return flags & 0x80 ? std::size_t(3) << ((flags & 7) + 1) : 0; };
  // Sub-blocks from pos to their terminator; n when they run past the end.
  const auto skipBlocks = [&](std::size_t pos) {
    while (pos < n && p[pos] != 0) pos += std::size_t(p[pos]) + 1;
    return pos < n ? pos + 1 : n;
  };
  const std::uint64_t canvas = std::max<std::uint64_t>(std::uint64_t(h.cx) * h.cy, kMinGifFramePixels);
  const std::uint64_t drawn = std::max<std::uint64_t>(std::uint64_t(cxDrawn) * cyDrawn, kMinGifFramePixels);
  const std::uint64_t bound = pBudget->nPixels;
  std::uint64_t frames = 0, declared = 0;
  std::size_t pos = n < 13 ? n : 13 + table(p[10]);
  while (pos < n && p[pos] != 0x3B) {
    if (p[pos] == 0x21) {
      pos = n - pos < 2 ? n : skipBlocks(pos + 2);
    } else if (p[pos] == 0x2C && n - pos >= 10) {
      const unsigned cx = unsigned(p[pos + 5]) | (unsigned(p[pos + 6]) << 8);
      const unsigned cy = unsigned(p[pos + 7]) | (unsigned(p[pos + 8]) << 8);
      ++frames;
      declared += std::uint64_t(cx) * cy;
      if (frames * canvas > bound || frames * drawn > bound) return Fail(pError, "too many frames");
      if (declared > bound) return Fail(pError, "frames too large");
      pos += 10 + table(p[pos + 9]);
      pos = pos < n ? skipBlocks(pos + 1) : n;
    } else {
      break;
    }
  }
  pBudget->nPixels -= std::max({frames * canvas, frames * drawn, declared});
  return true;
}

class GifDecoder {
 public:
  GifDecoder(Bytes bytes, const PictureHeader& h) : m_src{bytes}, m_h(h) {}
  ~GifDecoder() {
    int err = 0;
    if (m_gif) DGifCloseFile(m_gif, &err);
  }

  bool Run(CPwPicture* pOut, std::string* pError) {
    int err = 0;
    m_gif = DGifOpen(&m_src, GifRead, &err);
    if (!m_gif) return Fail(pError, "corrupt");
    if (m_gif->SWidth != m_h.cx || m_gif->SHeight != m_h.cy) return Fail(pError, "size differs from its header");
    m_canvas.assign(std::size_t(m_h.cx) * m_h.cy, 0);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    for (;;) {
      GifRecordType type;
      if (DGifGetRecordType(m_gif, &type) == GIF_ERROR) return Fail(pError, "truncated or corrupt");
      if (type == TERMINATE_RECORD_TYPE) break;
      if (type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(m_gif, &code, &ext) == GIF_ERROR) return Fail(pError, "truncated or corrupt");
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) DGifExtensionToGCB(ext[0], ext + 1, &gcb);
        while (ext) {
          if (DGifGetExtensionNext(m_gif, &ext) == GIF_ERROR) return Fail(pError, "truncated or corrupt");
        }
        continue;
      }
      if (type != IMAGE_DESC_RECORD_TYPE) continue;
      if (DGifGetImageDesc(m_gif) == GIF_ERROR) return Fail(pError, "truncated or corrupt");
      const bool bFrame = Frame(gcb, pOut, pError);
      // The library keeps a record of every frame read and grows that list
      // by one each time; the frames are ours once decoded, so it starts over.
      GifFreeSavedImages(m_gif);
      m_gif->ImageCount = 0;
      if (!bFrame) return false;
      gcb = GraphicsControlBlock{};
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    }
    if (pOut->Empty()) return Fail(pError, "no frames");
    pOut->SetSize(m_h.cx, m_h.cy);
    return true;
  }

 private:
  bool Frame(const GraphicsControlBlock& gcb, CPwPicture* pOut, std::string* pError) {
    const GifImageDesc& d = m_gif->Image;
    if (d.Width <= 0 || d.Height <= 0 || d.Width > kMaxPictureSide || d.Height > kMaxPictureSide ||
        std::int64_t(d.Width) * d.Height > kMaxDecodedPixels)
      return Fail(pError, "frame too large");
    const std::size_t frameBytes = std::size_t(m_h.cx) * m_h.cy * 4;
    if ((pOut->FrameCount() + 1) * frameBytes > kMaxGifBytes) return Fail(pError, "too many frames");
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : m_gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return Fail(pError, "no colour table");
    std::vector<GifByteType> raster(std::size_t(d.Width) * d.Height);
    if (d.Interlace) {
      static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
          if (DGifGetLine(m_gif, &raster[std::size_t(y) * d.Width], d.Width) == GIF_ERROR)
            return Fail(pError, "truncated or corrupt");
    } else {
      for (int y = 0; y < d.Height; ++y)
        if (DGifGetLine(m_gif, &raster[std::size_t(y) * d.Width], d.Width) == GIF_ERROR)
          return Fail(pError, "truncated or corrupt");
    }
    const std::vector<std::uint32_t> before = gcb.DisposalMode == DISPOSE_PREVIOUS ? m_canvas : std::vector<std::uint32_t>();
    // The frame's part that lies on the canvas.
    const int x0 = std::max(0, d.Left), y0 = std::max(0, d.Top);
    const int x1 = std::min(m_h.cx, d.Left + d.Width), y1 = std::min(m_h.cy, d.Top + d.Height);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const int index = raster[std::size_t(y - d.Top) * d.Width + (x - d.Left)];
        if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[index];
        m_canvas[std::size_t(y) * m_h.cx + x] = 0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
      }
    }
    cairo_surface_t* s = NewSurface(m_h.cx, m_h.cy);
    if (!s) return Fail(pError, "out of memory");
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m_h.cy; ++y)
      std::memcpy(data + std::size_t(y) * stride, &m_canvas[std::size_t(y) * m_h.cx], std::size_t(m_h.cx) * 4);
    cairo_surface_mark_dirty(s);
    // Browsers show frames of 0 or 10 ms for 100 ms; so do we.
    const int delay = gcb.DelayTime <= 1 ? 100 : gcb.DelayTime * 10;
    pOut->AddFrame(s, delay);
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = y0; y < y1; ++y)
        std::fill_n(&m_canvas[std::size_t(y) * m_h.cx + x0], x1 - x0, 0u);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      m_canvas = before;
    }
    return true;
  }

  GifSource m_src;
  PictureHeader m_h;
  GifFileType* m_gif = nullptr;
  std::vector<std::uint32_t> m_canvas;  // premultiplied ARGB (opaque or clear)
};

// --- SVG --------------------------------------------------------------------

bool DecodeSvg(Bytes bytes, int cx, int cy, CPwPicture* pOut, std::string* pError) {
  std::string why;
  if (!SvgWithinBudget(bytes, cx, cy, &why)) return Fail(pError, why.c_str());
  GError* error = nullptr;
  ++t_nSvgLibraryLoads;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return Fail(pError, "corrupt");
  }
  cairo_surface_t* s = NewSurface(cx, cy);
  if (!s) {
    g_object_unref(handle);
    return Fail(pError, "out of memory");
  }
  cairo_t* cr = cairo_create(s);
  RsvgRectangle viewport{0, 0, double(cx), double(cy)};
  const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    if (error) g_error_free(error);
    cairo_surface_destroy(s);
    return Fail(pError, "corrupt");
  }
  pOut->SetSize(cx, cy);
  pOut->AddFrame(s, 0);
  return true;
}

// Each frame drawn once at the painted size.
std::shared_ptr<CPwPicture> Scaled(const CPwPicture& natural, int cx, int cy) {
  auto out = std::make_shared<CPwPicture>();
  for (std::size_t i = 0; i < natural.FrameCount(); ++i) {
    cairo_surface_t* s = NewSurface(cx, cy);
    if (!s) return nullptr;
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, double(cx) / natural.Width(), double(cy) / natural.Height());
    cairo_set_source_surface(cr, natural.FrameAt(i).surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    out->AddFrame(s, natural.FrameAt(i).nDelayMs);
  }
  out->SetSize(cx, cy);
  return out;
}

}  // namespace

std::size_t PwSvgLibraryLoads() { return t_nSvgLibraryLoads; }

int JpegScansAllowed(int cx, int cy, std::uint64_t nScanPixels) {
  const std::uint64_t pixels = std::uint64_t(std::max(cx, 1)) * std::uint64_t(std::max(cy, 1));
  return int(std::min<std::uint64_t>(kMaxJpegScans, nScanPixels / pixels));
}

bool RasterWithinBudget(std::string_view bytes, const PictureHeader& h, int cxDrawn, int cyDrawn,
                        RasterBudget* pBudget, std::string* pWhy) {
  if (h.format == PictureFormat::Gif) return GifWithinBudget(bytes, h, cxDrawn, cyDrawn, pBudget, pWhy);
  const std::uint64_t pixels = std::uint64_t(h.cx) * std::uint64_t(h.cy);
  if (pixels > pBudget->nPixels) return Fail(pWhy, "too many pixels");
  if (h.format == PictureFormat::Jpeg && !JpegScansWithinBudget(bytes, h, pBudget, pWhy)) return false;
  if (h.format == PictureFormat::Png && !PngTextWithinBudget(bytes, pBudget, pWhy)) return false;
  pBudget->nPixels -= pixels;
  return true;
}

PwPictureRef PwDecodePicture(std::string_view bytes, int cxWant, int cyWant, std::string* pError) {
  if (bytes.size() > kMaxPictureFileBytes) {
    Fail(pError, "file too large");
    return nullptr;
  }
  const PictureHeader h = ParsePictureHeader(bytes);
  if (!h.bOk) {
    Fail(pError, h.format == PictureFormat::Unknown ? "not a picture" : "no picture size");
    return nullptr;
  }
  const bool bWant = cxWant > 0 && cyWant > 0;
  if (bWant && (cxWant > kMaxPictureSide || cyWant > kMaxPictureSide ||
                std::int64_t(cxWant) * cyWant > kMaxDecodedPixels)) {
    Fail(pError, "drawn too large");
    return nullptr;
  }
  auto picture = std::make_shared<CPwPicture>();
  if (h.format == PictureFormat::Svg) {
    // Drawn at the size asked for; the natural size when none is.
    if (!bWant && std::int64_t(h.cx) * h.cy > kMaxDecodedPixels) {
      Fail(pError, "too large");
      return nullptr;
    }
    if (!DecodeSvg(bytes, bWant ? cxWant : h.cx, bWant ? cyWant : h.cy, picture.get(), pError)) return nullptr;
    return picture;
  }
  if (std::int64_t(h.cx) * h.cy > kMaxDecodedPixels) {
    Fail(pError, "too large");
    return nullptr;
  }
  bool ok = false;
  switch (h.format) {
    case PictureFormat::Png: ok = DecodePng(bytes, h, picture.get(), pError); break;
    case PictureFormat::Jpeg: ok = DecodeJpeg(bytes, h, picture.get(), pError); break;
    case PictureFormat::Webp: ok = DecodeWebp(bytes, h, picture.get(), pError); break;
    case PictureFormat::Gif: {
      RasterBudget budget;
      ok = GifWithinBudget(bytes, h, bWant ? cxWant : h.cx, bWant ? cyWant : h.cy, &budget, pError) &&
           GifDecoder(bytes, h).Run(picture.get(), pError);
      break;
    }
    default: Fail(pError, "not a picture"); break;
  }
  if (!ok) return nullptr;
  if (!bWant || (cxWant == h.cx && cyWant == h.cy)) return picture;
  auto scaled = Scaled(*picture, cxWant, cyWant);
  if (!scaled) Fail(pError, "out of memory");
  return scaled;
}

namespace {

struct PngFile {
  std::FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (f) std::fclose(f);
  }
};

// One premultiplied ARGB32 row as straight RGBA bytes (RGB24: the top byte
// means nothing, the pixel is opaque).
void UnpremultiplyRow(const std::uint32_t* in, int cx, bool bOpaque, unsigned char* out) {
  for (int x = 0; x < cx; ++x, out += 4) {
    const std::uint32_t v = in[x];
    const unsigned a = bOpaque ? 0xFF : v >> 24;
    unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    if (a != 0xFF && a != 0) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    out[0] = static_cast<unsigned char>(std::min(r, 255u));
    out[1] = static_cast<unsigned char>(std::min(g, 255u));
    out[2] = static_cast<unsigned char>(std::min(b, 255u));
    out[3] = static_cast<unsigned char>(a);
  }
}

}  // namespace

// The pictures are for looking at: the fastest deflate level and the one
// cheap row filter, which still packs the flat areas of a screen well.
bool PwWritePng(cairo_surface_t* surface, const std::string& path) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return false;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_flush(surface);
  const int cx = cairo_image_surface_get_width(surface), cy = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (cx <= 0 || cy <= 0 || !data) return false;
  const bool bOpaque = format == CAIRO_FORMAT_RGB24;
  PngFile file;
  file.f = std::fopen(path.c_str(), "wb");
  if (!file.f) return false;
  file.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!file.png) return false;
  file.info = png_create_info_struct(file.png);
  if (!file.info) return false;
  std::vector<unsigned char> row(std::size_t(cx) * 4);
  if (setjmp(png_jmpbuf(file.png))) return false;
  png_init_io(file.png, file.f);
  png_set_compression_level(file.png, 1);
  png_set_filter(file.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(file.png, file.info, static_cast<png_uint_32>(cx), static_cast<png_uint_32>(cy), 8,
               bOpaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(file.png, file.info);
  for (int y = 0; y < cy; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    UnpremultiplyRow(in, cx, bOpaque, row.data());
    if (bOpaque) {
      // RGB24 keeps no alpha: pack the three colour bytes.
      for (int x = 0; x < cx; ++x) std::memmove(&row[std::size_t(x) * 3], &row[std::size_t(x) * 4], 3);
    }
    png_write_row(file.png, row.data());
  }
  png_write_end(file.png, nullptr);
  return std::fflush(file.f) == 0 && !std::ferror(file.f);
}

}  // namespace lx::plat
