/*
 * Tells a picture's format by comparing its leading bytes with known signatures, falling back to a
 * text scan for SVG. GetImageTypeByData returns at the first match and calls IsSvgText only when
 * no binary signature fits.
 */
#include "mivobase/ImageType.h"

#include <cstring>
#include <string_view>

namespace base {

namespace {

// substr shortens to what is there, so input shorter than the signature compares unequal and is
// not read past its end.
bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// Skips blanks, a byte-order mark, XML declarations, doctypes and comments.
bool IsSvgText(std::string_view s) {
  // Only the head of the file is looked at.
  s = s.substr(0, 4096);
  if (StartsWith(s, "\xEF\xBB\xBF")) s.remove_prefix(3);
  // Each turn drops blanks and one declaration, doctype or comment. For an XML declaration, a
  // newline and "<svg>", the first turn removes the declaration, the second the newline, and then
  // the tag matches. A construct with no end within the 4096 bytes gives false.
  for (;;) {
    const std::size_t p = s.find_first_not_of(" \t\r\n");
    if (p == std::string_view::npos) return false;
    s.remove_prefix(p);
    if (StartsWith(s, "<?") || StartsWith(s, "<!DOCTYPE") || StartsWith(s, "<!doctype")) {
      const std::size_t end = s.find('>');
      if (end == std::string_view::npos) return false;
      s.remove_prefix(end + 1);
    } else if (StartsWith(s, "<!--")) {
      const std::size_t end = s.find("-->");
      if (end == std::string_view::npos) return false;
      s.remove_prefix(end + 3);
    } else {
      // The character after the name must end it, so "<svgx" is refused, as is a text that stops
      // right after "<svg".
      return StartsWith(s, "<svg") && s.size() > 4 &&
             (s[4] == ' ' || s[4] == '>' || s[4] == '\t' || s[4] == '\r' || s[4] == '\n' || s[4] == '/');
    }
  }
}

}  // namespace

Helpers::LxImageType GetImageTypeByData(const void* data, std::size_t length) {
  using namespace Helpers;
  if (!data || length < 4) return LxImageType_Unknown;
  const std::string_view b(static_cast<const char*>(data), length);
  if (StartsWith(b, "\x89PNG\r\n\x1A\n")) return LxImageType_Png;
  if (StartsWith(b, "\xFF\xD8\xFF")) return LxImageType_Jpeg;
  if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a")) return LxImageType_Gif;
  // The length test must come first: substr throws when its start lies beyond the end.
  if (length >= 12 && StartsWith(b, "RIFF") && b.substr(8, 4) == "WEBP") return LxImageType_Webp;
  if (StartsWith(b, "BM") && length >= 14) return LxImageType_Bmp;
  // The explicit length is needed because a plain literal would end at its first zero byte.
  if (StartsWith(b, std::string_view("\0\0\1\0", 4))) return LxImageType_Ico;
  if (StartsWith(b, "II*") || StartsWith(b, std::string_view("MM\0*", 4))) return LxImageType_Tiff;
  if (length >= 12 && b.substr(4, 4) == "ftyp") {
    const std::string_view brand = b.substr(8, 4);
    // Other "ftyp" brands, such as those of video files, fall through; AVIF is reported as Heif.
    if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1" || brand == "avif")
      return LxImageType_Heif;
  }
  if (IsSvgText(b)) return LxImageType_Svg;
  return LxImageType_Unknown;
}

}  // namespace base
