// Picture headers: the natural size from a file's first bytes, every
// length and offset checked against the buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "pw/Resources.h"

namespace lx::plat {
namespace {

unsigned ReadLE16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

// Both sides are compared at 64 bits before the narrowing to int, so a large value cannot wrap
// into range. A zero or oversized side returns early, with the format still set and the size not
// filled in.
PictureHeader Sized(PictureFormat format, std::uint64_t cx, std::uint64_t cy) {
  PictureHeader h;
  h.format = format;
  if (cx == 0 || cy == 0 || cx > std::uint64_t(kMaxPictureSide) || cy > std::uint64_t(kMaxPictureSide)) return h;
  h.bOk = true;
  h.cx = int(cx);
  h.cy = int(cy);
  return h;
}

PictureHeader ParsePng(const unsigned char* p, std::size_t n) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (n < 24 || std::string_view(reinterpret_cast<const char*>(p + 12), 4) != "IHDR" || ReadBE32(p + 8) < 13)
    return PictureHeader{false, PictureFormat::Png};
  // The width sits at 16: 8 signature bytes, then 4 of chunk length and 4 of chunk type. The
  // height ends at byte 24, hence the minimum above.
  return Sized(PictureFormat::Png, ReadBE32(p + 16), ReadBE32(p + 20));
}

PictureHeader ParseGif(const unsigned char* p, std::size_t n) {
  if (n < 10) return PictureHeader{false, PictureFormat::Gif};
  return Sized(PictureFormat::Gif, ReadLE16(p + 6), ReadLE16(p + 8));
}

bool IsJpegFrameMarker(unsigned m) {
  // C4, C8 and CC lie inside the frame range but do not start a frame, so their bytes must not be
  // read as a size.
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureHeader ParseJpeg(const unsigned char* p, std::size_t n) {
  const PictureHeader fail{false, PictureFormat::Jpeg};
  // Skips FF D8, which ParsePictureHeader has already matched.
  std::size_t pos = 2;
  while (pos < n) {
    if (p[pos] != 0xFF) return fail;
    while (pos < n && p[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= n) return fail;
    unsigned marker = p[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return fail;  // image data before any frame header
    if (n - pos < 2) return fail;
    std::size_t len = ReadBE16(p + pos);
    // The length counts its own two bytes. Under 2 it could not describe a segment, and the upper
    // bound keeps pos at or below n, so n - pos never wraps.
    if (len < 2 || len > n - pos) return fail;
    if (IsJpegFrameMarker(marker)) {
      // Seven bytes cover length (2), precision (1), height (2) and width (2). Height comes first
      // in the file, so the offsets below run 5, then 3.
      if (len < 7) return fail;
      return Sized(PictureFormat::Jpeg, ReadBE16(p + pos + 5), ReadBE16(p + pos + 3));
    }
    pos += len;
  }
  return fail;
}

std::uint32_t ReadLE32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// RIFF container, then the first chunk: lossy (VP8), lossless (VP8L) or
// extended (VP8X, canvas size minus one in 24 bits each).
PictureHeader ParseWebp(const unsigned char* p, std::size_t n) {
  const PictureHeader fail{false, PictureFormat::Webp};
  // The chunk data starts at 20 and the furthest byte read is d[9], so 30 bytes cover all three
  // branches.
  if (n < 30) return fail;
  const std::string_view chunk(reinterpret_cast<const char*>(p + 12), 4);
  const unsigned char* d = p + 20;
  if (chunk == "VP8 ") {
    if (d[3] != 0x9D || d[4] != 0x01 || d[5] != 0x2A) return fail;
    // The low 14 bits are the size; the top two hold a scaling hint and are masked off.
    return Sized(PictureFormat::Webp, ReadLE16(d + 6) & 0x3FFF, ReadLE16(d + 8) & 0x3FFF);
  }
  if (chunk == "VP8L") {
    if (d[0] != 0x2F) return fail;
    const std::uint32_t bits = ReadLE32(d + 1);
    // Two 14-bit fields, each holding the size minus one: 100 x 50 is stored as 99 | 49 << 14 =
    // 802915, and unpacks to 99 + 1 and 49 + 1.
    return Sized(PictureFormat::Webp, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (chunk == "VP8X") {
    const std::uint64_t cx = (std::uint64_t(d[4]) | (std::uint64_t(d[5]) << 8) | (std::uint64_t(d[6]) << 16)) + 1;
    const std::uint64_t cy = (std::uint64_t(d[7]) | (std::uint64_t(d[8]) << 8) | (std::uint64_t(d[9]) << 16)) + 1;
    return Sized(PictureFormat::Webp, cx, cy);
  }
  return fail;
}

// "24", "24px", "24.5" give a length; percentages and other units do not.
bool ParseSvgLength(const char* text, double* pValue) {
  if (!text || !*text) return false;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // strtod also accepts "inf" and "nan", which are no lengths.
  if (end == text || !std::isfinite(v)) return false;
  std::string_view rest(end);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  // Only trailing spaces were dropped, so "24px " passes while "24 px" leaves " px" and fails.
  if (!rest.empty() && rest != "px") return false;
  *pValue = v;
  return true;
}

PictureHeader ParseSvg(std::string_view bytes) {
  const PictureHeader fail{false, PictureFormat::Svg};
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) return fail;
  pugi::xml_node svg = doc.document_element();
  if (std::string_view(svg.name()) != "svg") return fail;
  double w = 0, h = 0;
  // A missing attribute reads as an empty string, which ParseSvgLength refuses, so both sides must
  // be given.
  if (!ParseSvgLength(svg.attribute("width").value(), &w) || !ParseSvgLength(svg.attribute("height").value(), &h))
    return fail;
  if (!(w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide)) return fail;
  // Sides below 1 are raised to 1, as 0.4 would round to 0 and be refused by Sized; 24.5 rounds to
  // 25.
  return Sized(PictureFormat::Svg, std::uint64_t(std::lround(std::max(1.0, w))),
               std::uint64_t(std::lround(std::max(1.0, h))));
}

bool LooksLikeSvg(std::string_view bytes) {
  std::size_t i = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  // substr gives an empty view when nothing is left, where indexing would read past the end.
  return bytes.substr(i, 1) == "<";
}

}  // namespace

PictureHeader ParsePictureHeader(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  if (n >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8)) return ParsePng(p, n);
  if (n >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")) return ParseGif(p, n);
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return ParseJpeg(p, n);
  if (n >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") return ParseWebp(p, n);
  // Tried last, since a leading "<" is a far weaker sign than the signatures above; ParseSvg still
  // demands an svg root.
  if (LooksLikeSvg(bytes)) return ParseSvg(bytes);
  return PictureHeader{};
}

}  // namespace lx::plat
