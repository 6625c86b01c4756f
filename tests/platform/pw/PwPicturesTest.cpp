// Picture decoding: each format, and the files that must give the missing
// picture instead of a crash or a partial picture.
#include "pw/PwPictures.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator interface (its runtime exports these).
extern "C" {
// Installing returns zero when the hooks could not be put in place, and PeakHeapDuring then falls
// back to running without a measurement. The two function types must match OnMalloc and OnFree
// below.
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*));
// Tells whether the pointer belongs to the sanitizer's allocator. OnFree asks this first, because
// the size query that follows is valid only for blocks which that allocator owns.
int __sanitizer_get_ownership(const volatile void* p);
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

#include "HostilePictures.h"
#include "PwPaintSupport.h"
#include "com/Text.h"
#include "PwTestSupport.h"
#include "pw/Resources.h"

using namespace pwtest;

namespace {

// The path is taken from the source tree, so the tests do not depend on the working directory.
// Binary mode keeps the picture bytes as they are. A file that cannot be opened gives an empty
// string instead of an error, so a caller that needs the file must check for that.
std::string ReadBytes(const std::string& rel) {
  std::ifstream in(std::string(LX_SOURCE_DIR) + "/" + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG whose header claims a size.
std::string PngClaiming(std::uint32_t cx, std::uint32_t cy) {
  // The source picture must hold at least 24 bytes, because bytes 16 to 23 are written by index.
  std::string png = ReadBytes("host/catalog/pictures/tv_normal.png");
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // so the width lies at byte 16 and the height at byte 20. Both are big-endian: 30000 is 0x7530
  // and is written as 00 00 75 30. Nothing else changes, so the pixel data and the header's
  // checksum are still those of the source picture.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = char((cx >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = char((cy >> (24 - 8 * i)) & 0xFF);
  }
  return png;
}

// Inverts each seventh byte of the middle third. In a file of 300 bytes those are bytes 100, 107,
// 114 and so on below 200. An inverted byte always differs from the old one, and the length, the
// start and the end of the file stay as they were, so the header still names the format.
std::string Corrupt(std::string s) {
  for (std::size_t i = s.size() / 3; i < s.size() * 2 / 3; i += 7) s[i] = char(~s[i]);
  return s;
}

// Damage where a decoder must see it (lossy data carries no checksum).
std::string CorruptAt(std::string s, std::size_t from, std::size_t to) {
  // The range excludes `to` and is cut at the end of the string, so a range past the end changes
  // nothing. The WebP case passes 26 and 34 and so inverts the eight bytes 26 to 33.
  for (std::size_t i = from; i < to && i < s.size(); ++i) s[i] = char(~s[i]);
  return s;
}

// The tests compare exact numbers of cached pictures and recorded failures, so they rely on both
// being empty when a test begins.
class PwPicturesTest : public PwFixture {};

// Nested <use>: each level draws the one below `fan` times, so the drawn
// elements grow as fan^levels while the file stays small.
std::string NestedUseSvg(int levels, int fan, const char* href = "href") {
  // The rectangle and the groups stand inside defs and draw nothing by themselves. Only the one
  // use after defs starts the expansion. With 3 levels of 10 it draws 10 x 10 x 10 = 1000
  // rectangles from 31 use elements. With 10 levels of 10 it would draw ten billion from 101, and
  // with 40 levels of 2 about 1.1 million million from 81.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "width=\"20\" height=\"10\"><defs><rect id=\"l0\" width=\"1\" height=\"1\" fill=\"#f00\"/>";
  for (int l = 1; l <= levels; ++l) {
    s += "<g id=\"l" + std::to_string(l) + "\">";
    for (int i = 0; i < fan; ++i) s += std::string("<use ") + href + "=\"#l" + std::to_string(l - 1) + "\"/>";
    s += "</g>";
  }
  return s + "</defs><use " + href + "=\"#l" + std::to_string(levels) + "\"/></svg>";
}

// The same nested <use> with the SVG and XLink namespaces under prefixes of
// their own.
std::string PrefixedUseSvg(int levels, int fan) {
  // A check that compares raw names such as "use" or "xlink:href" would find none of these
  // elements. The budget has to go by the namespace a prefix stands for. The outermost svg element
  // stays without a prefix and encloses the prefixed one.
  std::string s = "<q:svg xmlns:q=\"http://www.w3.org/2000/svg\" xmlns:k=\"http://www.w3.org/1999/xlink\" "
                  "width=\"20\" height=\"10\"><q:defs><q:rect id=\"l0\" width=\"1\" height=\"1\"/>";
  for (int l = 1; l <= levels; ++l) {
    s += "<q:g id=\"l" + std::to_string(l) + "\">";
    for (int i = 0; i < fan; ++i) s += "<q:use k:href=\"#l" + std::to_string(l - 1) + "\"/>";
    s += "</q:g>";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">" + s +
         "</q:defs><q:use k:href=\"#l" + std::to_string(levels) + "\"/></q:svg></svg>";
}

// A filter of the given primitives over one rectangle, drawn `uses` times.
std::string FilteredSvg(const std::string& primitives, int uses = 1) {
  // The rectangle is defined once and filtered again for each use, so the work grows with the
  // primitives, the uses and the drawn area. The hundred blurs that pass at 40 x 20 cover 80,000
  // pixels. At 1280 x 720 the same file covers about 92 million and is refused.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "width=\"20\" height=\"10\"><defs><filter id=\"f\">" + primitives +
                  "</filter><rect id=\"r\" width=\"20\" height=\"10\" fill=\"#f00\" filter=\"url(#f)\"/></defs>";
  for (int i = 0; i < uses; ++i) s += "<use xlink:href=\"#r\"/>";
  return s + "</svg>";
}

std::string Repeated(const std::string& part, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += part;
  return s;
}

// A chain of blurs, each result named, so every one is kept until the end.
std::string BlurChain(int n) {
  // A primitive that names no input takes the result of the one before it, which makes this a
  // chain. At 1280 x 720 and four bytes a pixel, 3000 kept results would need about 11 GB, and the
  // case expects "filter too large". At 120 x 60 they need about 86 MB, and there the amount of
  // drawing is the expected reason instead.
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "<feGaussianBlur stdDeviation=\"2\" result=\"b" + std::to_string(i) + "\"/>";
  return FilteredSvg(s);
}

std::string ConvolveSvg(const std::string& order, int cells) {
  // The order and the number of cells are given separately so that a case can make them disagree,
  // as order 3 with 441 cells does where 3 x 3 = 9 are due.
  std::string kernel;
  for (int i = 0; i < cells; ++i) kernel += i ? " 1" : "1";
  return FilteredSvg("<feConvolveMatrix order=\"" + order + "\" kernelMatrix=\"" + kernel + "\"/>");
}

std::string DeepSvg(int depth) {
  // The groups are empty, so only the depth of the nesting can be the ground for refusal. The root
  // element adds one level to `depth`.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">";
  for (int i = 0; i < depth; ++i) s += "<g>";
  for (int i = 0; i < depth; ++i) s += "</g>";
  return s + "</svg>";
}

std::string ManyElementsSvg(int n) {
  // An empty group takes four bytes. 30,000 of them make about 120 KB and are refused for their
  // number. 300,000 make about 1.2 MB and must be refused for the file's size, so the size has to
  // be tested before the elements are counted.
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">";
  for (int i = 0; i < n; ++i) s += "<g/>";
  return s + "</svg>";
}

// A hostile SVG is refused by the budget at once, before the drawing library
// spends seconds on it; the same shapes within the budget still draw.
TEST_F(PwPicturesTest, AnSvgBeyondItsBudgetIsRefusedAtOnce) {
  // Group a draws b and b draws a, so following the references never ends by itself. The case
  // expects the ordinary limit on drawn elements to stop it, with no reason of its own.
  const std::string cycle =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><g id=\"a\"><use href=\"#b\"/></g>"
      "<g id=\"b\"><use href=\"#a\"/></g></svg>";
  // The drawn size belongs to the case because the filter limits depend on it, and entries that
  // leave it out use 40 x 20. `why` is the exact text expected, empty for a file that is kept. In
  // the style sheet case, 200 rectangles with 50 blurs each at 200 x 100 come to 200 million
  // pixels of blur, though no rectangle carries a filter attribute.
  struct Case {
    const char* name;
    std::string bytes;
    bool bOk;
    std::string why;
    int cx = 40, cy = 20;  // drawn at
  } cases[] = {
      {"nested use within the budget", NestedUseSvg(3, 10), true, ""},
      {"nested use under other prefixes", PrefixedUseSvg(10, 10), false, "too many elements drawn"},
      {"prefixed use within the budget", PrefixedUseSvg(3, 10), true, ""},
      {"a blur", FilteredSvg("<feGaussianBlur stdDeviation=\"2\"/>"), true, ""},
      {"a blur drawn 100 times", FilteredSvg("<feGaussianBlur stdDeviation=\"2\"/>", 100), true, ""},
      {"a blur drawn 100 times on a poster", FilteredSvg("<feGaussianBlur stdDeviation=\"2\"/>", 100), false,
       "too much to draw", 1280, 720},
      {"convolution of order 3", ConvolveSvg("3", 9), true, ""},
      {"convolution of order 30", ConvolveSvg("30", 900), false, "filter cannot be bounded"},
      {"convolution of order 3 with 441 cells", ConvolveSvg("3", 441), false, "filter cannot be bounded"},
      {"convolution of order 1 x 90", ConvolveSvg("1 90", 90), false, "filter cannot be bounded"},
      {"convolution of a broken order", ConvolveSvg("3.5", 9), false, "filter cannot be bounded"},
      {"morphology", FilteredSvg("<feMorphology radius=\"1\"/>"), false, "filter cannot be bounded"},
      {"turbulence of 4 octaves", FilteredSvg("<feTurbulence baseFrequency=\"0.05\" numOctaves=\"4\"/>"), true, ""},
      {"turbulence of a billion octaves",
       FilteredSvg("<feTurbulence baseFrequency=\"0.05\" numOctaves=\"1000000000\"/>"), false, "too much to draw"},
      {"3000 blurs kept", BlurChain(3000), false, "filter too large", 1280, 720},
      {"3000 blurs kept, drawn small", BlurChain(3000), false, "too much to draw", 120, 60},
      {"20 blurs kept", BlurChain(20), true, ""},
      {"a filter set by a style sheet on many elements",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><style>rect{filter:url(#f)}</style>"
       "<filter id=\"f\">" + Repeated("<feGaussianBlur stdDeviation=\"2\"/>", 50) + "</filter>" +
           Repeated("<rect width=\"20\" height=\"10\"/>", 200) + "</svg>",
       false, "too much to draw", 200, 100},
      {"entities declared",
       "<!DOCTYPE svg [<!ENTITY e \"<rect width='1' height='1'/>\">]><svg xmlns=\"http://www.w3.org/2000/svg\" "
       "width=\"20\" height=\"10\">&e;</svg>",
       false, "declares entities"},
      {"nested use, 10 levels of 10", NestedUseSvg(10, 10), false, "too many elements drawn"},
      {"nested use by xlink:href", NestedUseSvg(10, 10, "xlink:href"), false, "too many elements drawn"},
      {"nested use, 40 levels of 2", NestedUseSvg(40, 2), false, "too many elements drawn"},
      {"use referring to itself", cycle, false, "too many elements drawn"},
      {"nested 100 deep", DeepSvg(100), true, ""},
      {"nested 10000 deep", DeepSvg(10000), false, "nested too deep"},
      {"many elements", ManyElementsSvg(30000), false, "too many elements"},
      {"file too large", ManyElementsSvg(300000), false, "file too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // The budget is asked directly first and then through the decoder. The two must agree both on
    // the verdict and on the reason.
    EXPECT_EQ(c.bOk, lx::plat::SvgWithinBudget(c.bytes, c.cx, c.cy, &why));
    EXPECT_EQ(c.why, why);
    std::string error;
    // The counter runs on from one case to the next, so its value is taken just before the decode
    // and only the difference is judged.
    const std::size_t loads = lx::plat::PwSvgLibraryLoads();
    lx::plat::PwPictureRef p = lx::plat::PwDecodePicture(c.bytes, c.cx, c.cy, &error);
    EXPECT_EQ(c.bOk, p != nullptr) << error;
    // A refused file never reaches the drawing library; a kept one does, once.
    EXPECT_EQ(c.bOk ? loads + 1 : loads, lx::plat::PwSvgLibraryLoads());
    // On success only the picture is checked. The text in `error` is compared for refused files
    // alone.
    if (!c.bOk) {
      EXPECT_EQ(c.why, error);
    }
  }
  // The natural size is read as before: the budget is the decoder's.
  EXPECT_TRUE(lx::plat::ParsePictureHeader(NestedUseSvg(10, 10)).bOk);
}

std::string Base64(const std::string& bytes) {
  // The digits stand in the order of their values, so a 6-bit value indexes the string directly.
  static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each group of up to three bytes becomes four characters, and an empty input gives an empty
  // string. The single byte 0x4D becomes v = 0x4D0000, whose first two 6-bit parts are 19 and 16,
  // and the result is "TQ==".
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    // Missing bytes at the end count as zero, so v always holds 24 bits. The cast to an unsigned
    // byte is needed because a plain char may be negative, and its sign bits would then overwrite
    // the bytes already in v.
    for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? std::uint8_t(bytes[i + k]) : 0);
    // A group of n bytes fills n + 1 digits, and the rest is padding: one byte gives two digits
    // and "==", two give three and "=", three give four digits.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}
// Without a view box one user unit is one pixel of the document. Drawn at 40 x 20, twice the
// natural size, every length doubles, which the text cases below have to reckon with.
constexpr const char* kSvgHeadPlain = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">";
// The view box gives the shapes a space of 200 x 100 units while the natural size stays 20 x 10,
// so at 40 x 20 one unit covers a fifth of a pixel. The tile counts of the pattern cases follow
// from these 200 x 100 units.
constexpr const char* kSvgHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" "
    "height=\"10\" viewBox=\"0 0 200 100\">";
// A path of `vertices` vertices with a marker of `shapes` rectangles on each.
std::string MarkerSvg(int vertices, int shapes, const char* how = "marker-mid=\"url(#m)\"") {
  // The first vertex is the move, so the loop adds vertices - 1 lines, and the remainders keep
  // every point inside the view box. A mid marker skips the first and last vertex: 100 vertices
  // with 10 shapes draw 98 x 10 = 980 rectangles, and 20,000 vertices draw 199,980.
  std::string d = "M0 0";
  for (int i = 1; i < vertices; ++i) d += " L" + std::to_string(i % 200) + " " + std::to_string(i % 100);
  // `how` goes into the group's start tag unchecked, and the closing bracket comes after it. A
  // case may therefore end the tag itself and go on with a style element, as long as it leaves off
  // that element's last bracket, which is supplied here.
  return std::string(kSvgHead) + "<defs><marker id=\"m\" markerWidth=\"4\" markerHeight=\"4\">" +
         Repeated("<rect width=\"1\" height=\"1\"/>", shapes) + "</marker></defs><g " + how + "><path d=\"" + d +
         "\" stroke=\"#000\"/></g></svg>";
}
// Patterns nested `levels` deep, each tile `tile` of its box, each holding a
// rectangle filled with the next; the last holds `shapes` rectangles.
std::string PatternSvg(int levels, const char* tile, int shapes, const char* units = "") {
  // By default a tile is a fraction of the filled box, so 0.1 gives 10 x 10 = 100 tiles and 0.001
  // gives a million. In user space 0.1 is a length, which makes 2000 x 1000 = 2 million tiles,
  // while 20 makes 10 x 5 = 50. Nesting multiplies: two levels of 0.1 come to 10,000 tiles and
  // four levels to 100 million.
  std::string s = std::string(kSvgHead) + "<defs>";
  for (int l = 0; l < levels; ++l) {
    s += "<pattern id=\"p" + std::to_string(l) + "\" " + units + " width=\"" + tile + "\" height=\"" + tile + "\">";
    // Every level but the last passes the filling on to the next pattern. The last one holds plain
    // rectangles, so the chain ends and there is no cycle.
    s += l + 1 < levels ? "<rect width=\"200\" height=\"100\" fill=\"url(#p" + std::to_string(l + 1) + ")\"/>"
                        : Repeated("<rect width=\"1\" height=\"1\"/>", shapes);
    s += "</pattern>";
  }
  return s + "</defs><rect width=\"200\" height=\"100\" fill=\"url(#p0)\"/></svg>";
}
// The attribute can be changed because both the plain and the xlink spelling must be followed. The
// reference is inserted as it stands, so it must not contain a double quote.
std::string ImageSvg(const std::string& href, const char* attr = "href") {
  return std::string(kSvgHead) + "<image " + attr + "=\"" + href + "\" width=\"200\" height=\"100\"/></svg>";
}
// Each wrapping adds one level of embedding, and a refusal inside it comes back with "embedded
// picture: " put in front. In the case of SVGs nested in SVGs, three inner documents are entered
// and the fourth is refused, which gives that prefix three times before the reason.
std::string DataSvg(const std::string& svg) { return "data:image/svg+xml;base64," + Base64(svg); }

// Markers draw once per vertex, patterns once per tile, pictures in data:
// addresses keep to their own budget, and nothing is read from elsewhere.
TEST_F(PwPicturesTest, AnSvgsMarkersPatternsAndPicturesCountInItsBudget) {
  const std::string png = ReadBytes("host/catalog/pictures/tv_normal.png");
  // Most of the refused references sit in different places: an image, a use, a gradient, an
  // inclusion, a style sheet or a processing instruction. The verdict must come from the reference
  // itself, without an attempt to open it. The link at the end is accepted because drawing does
  // not follow it.
  struct Case {
    const char* name;
    std::string bytes;
    bool bOk;
    std::string why;
  } cases[] = {
      {"a marker on 100 vertices", MarkerSvg(100, 10), true, ""},
      {"a marker on 20000 vertices", MarkerSvg(20000, 10), false, "too many elements drawn"},
      {"a marker set by the path's group style", MarkerSvg(20000, 10, "style=\"marker-mid: url(#m)\""), false,
       "too many elements drawn"},
      {"a marker set by the shorthand", MarkerSvg(20000, 10, "marker=\"url(#m)\""), false, "too many elements drawn"},
      {"a marker set by a style sheet", MarkerSvg(20000, 10, "class=\"k\"><style>path{marker-mid:url(#m)}</style"),
       false, "too many elements drawn"},
      {"a pattern of 10 x 10 tiles", PatternSvg(1, "0.1", 10), true, ""},
      {"a pattern of tiny tiles", PatternSvg(1, "0.001", 1), false, "too many elements drawn"},
      {"a pattern of tiny tiles in user space", PatternSvg(1, "0.1", 1, "patternUnits=\"userSpaceOnUse\""), false,
       "too many elements drawn"},
      {"a pattern of 10% tiles in user space", PatternSvg(1, "20", 10, "patternUnits=\"userSpaceOnUse\""), true, ""},
      {"patterns nested 2 deep", PatternSvg(2, "0.1", 1), true, ""},
      {"patterns nested 4 deep", PatternSvg(4, "0.1", 1), false, "too many elements drawn"},
      {"a pattern of no size draws nothing", PatternSvg(1, "0", 10), true, ""},
      {"a picture in a data: address", ImageSvg("data:image/png;base64," + Base64(png)), true, ""},
      {"a picture claiming 30000 x 30000",
       ImageSvg("data:image/png;base64," + Base64(PngClaiming(30000, 30000)), "xlink:href"), false,
       "embedded picture too large"},
      {"a broken picture", ImageSvg("data:image/png;base64,AAAA"), false, "embedded picture corrupt"},
      {"an SVG within its budget", ImageSvg(DataSvg(NestedUseSvg(3, 10))), true, ""},
      {"an SVG beyond its budget", ImageSvg(DataSvg(NestedUseSvg(10, 10))), false,
       "embedded picture: too many elements drawn"},
      {"SVGs nested in SVGs", ImageSvg(DataSvg(ImageSvg(DataSvg(ImageSvg(DataSvg(ImageSvg(DataSvg(MarkerSvg(2, 1))))))))),
       false, "embedded picture: embedded picture: embedded picture: embedded pictures nested too deep"},
      {"a picture on a web server", ImageSvg("http://127.0.0.1:9/x.png"), false, "refers outside"},
      {"a picture file", ImageSvg("file:///etc/passwd", "xlink:href"), false, "refers outside"},
      {"a picture beside the file", ImageSvg("x.png"), false, "refers outside"},
      {"a use of another file", std::string(kSvgHead) + "<use href=\"other.svg#a\"/></svg>", false, "refers outside"},
      {"an inclusion of another file",
       std::string(kSvgHead) + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"/etc/hostname\" "
                               "parse=\"text\"/></svg>",
       false, "refers outside"},
      {"a gradient of another file",
       std::string(kSvgHead) + "<linearGradient id=\"g\" xlink:href=\"other.svg#g\"/><rect width=\"9\" height=\"9\" "
                               "fill=\"url(#g)\"/></svg>",
       false, "refers outside"},
      {"a style sheet that imports another",
       std::string(kSvgHead) + "<style>@import url(http://127.0.0.1:9/a.css);</style></svg>", false, "refers outside"},
      {"a style sheet from another file",
       "<?xml-stylesheet href=\"http://127.0.0.1:9/a.css\" type=\"text/css\"?>" + std::string(kSvgHead) + "</svg>",
       false, "refers outside"},
      {"an inclusion of a data: address",
       std::string(kSvgHead) + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" parse=\"xml\" "
                               "href=\"data:application/xml,%3Cg/%3E\"/></svg>",
       false, "includes a document"},
      {"a link is only followed by a click",
       std::string(kSvgHead) + "<a href=\"http://127.0.0.1:9/\"><rect width=\"9\" height=\"9\"/></a></svg>", true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // The files are judged at 40 x 20. The reason from the budget and the error from the decoder
    // must be the same text, including the prefix for embedded pictures.
    EXPECT_EQ(c.bOk, lx::plat::SvgWithinBudget(c.bytes, 40, 20, &why));
    EXPECT_EQ(c.why, why);
    std::string error;
    EXPECT_EQ(c.bOk, lx::plat::PwDecodePicture(c.bytes, 40, 20, &error) != nullptr) << error;
    if (!c.bOk) { EXPECT_EQ(c.why, error); }
  }
}

// A progressive JPEG's scans are each a pass over the picture: a decode stops
// at the first scan past the bound (at most 64, and 16 of the largest
// picture), as a poster and inside an SVG, whose library decodes it whole.
TEST_F(PwPicturesTest, AJpegsScansAreBoundedInNumberAndBySize) {
  // The cases stand on both sides of two limits. The number passes at 64 and fails at 65. For the
  // size, 32 scans of 4096 x 2048 come to 268,435,456 pixels, just as much as 16 scans of 4096 x
  // 4096. One scan more of the first, or 17 of the second, is too much although both numbers are
  // far below 64.
  struct Case {
    const char* name;
    int cx, cy, nScans;
    bool bRefine;
    const char* why;  // empty: decoded
  } cases[] = {
      {"64 scans", 64, 64, 64, false, ""},
      {"65 scans", 64, 64, 65, false, "too many scans"},
      {"20000 scans", 16, 16, 20000, false, "too many scans"},
      {"3000 repeated refinements", 256, 256, 3000, true, "too many scans"},
      {"32 scans of 4096 x 2048", 4096, 2048, 32, false, ""},
      {"33 scans of 4096 x 2048", 4096, 2048, 33, false, "scans too large"},
      {"17 scans of 4096 x 4096", 4096, 4096, 17, false, "scans too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same bytes serve as the poster and as the picture inside the SVG, so a difference
    // between the two verdicts cannot come from the input.
    const std::string jpeg = ProgressiveJpeg(c.cx, c.cy, c.nScans, c.bRefine);
    const bool bOk = *c.why == 0;
    std::string error;
    // A wanted size of 0 x 0 means the picture's own size, so the width is compared with the size
    // the JPEG was built with. `error` is new for each case and must still be empty after a
    // successful decode.
    const lx::plat::PwPictureRef poster = lx::plat::PwDecodePicture(jpeg, 0, 0, &error);
    EXPECT_EQ(bOk, poster != nullptr) << error;
    EXPECT_EQ(c.why, error);
    if (poster) {
      EXPECT_EQ(c.cx, poster->Width());
    }
    const std::string svg = ImageSvg("data:image/jpeg;base64," + Base64(jpeg));
    std::string why;
    EXPECT_EQ(bOk, lx::plat::SvgWithinBudget(svg, 200, 100, &why));
    // The same reason is expected as for the poster, but with the prefix that marks a picture
    // inside an SVG.
    EXPECT_EQ(bOk ? "" : std::string("embedded picture: ") + c.why, why);
  }
  // Within the bound, the drawing library draws it.
  std::string error;
  // The loop above only asks the budget about the SVG. This decode goes all the way, with a JPEG
  // that has exactly the largest allowed number of scans.
  const std::string svg = ImageSvg("data:image/jpeg;base64," + Base64(ProgressiveJpeg(64, 64, 64)));
  EXPECT_NE(nullptr, lx::plat::PwDecodePicture(svg, 200, 100, &error)) << error;
}

// The hooks stay installed once PeakHeapDuring has run, so this switch decides whether they count.
// While it is false they return at once, and allocations outside the measured call leave the
// numbers alone.
std::atomic<bool> g_bCountHeap{false};
// These are atomic because the hooks run on whichever thread allocates, and signed because a block
// allocated before counting began may be freed during it, which can take the live count below
// zero. The peak starts at zero and only rises.
std::atomic<std::int64_t> g_nHeapLive{0}, g_nHeapPeak{0};

// Runs inside the allocator, so it must not allocate anything itself and uses only the atomics
// above.
void OnMalloc(const volatile void*, std::size_t n) {
  if (!g_bCountHeap) return;
  // The addition returns the new total in one step, so each thread compares the total its own
  // allocation led to, even when others allocate at the same moment.
  const std::int64_t live = g_nHeapLive += std::int64_t(n);
  std::int64_t peak = g_nHeapPeak;
  // If another thread changed the peak first, the exchange fails and loads the newer value into
  // `peak`. The loop then tries again or ends because that value is already as high. With a peak
  // of 100 and two threads at 150 and 200, the result is 200 in either order.
  while (live > peak && !g_nHeapPeak.compare_exchange_weak(peak, live)) {
  }
}

void OnFree(const volatile void* p) {
#if defined(__SANITIZE_ADDRESS__)
  // The size must be read here, while the block still belongs to the allocator. Null and blocks of
  // another allocator are skipped, because no size may be asked for the latter and neither was
  // added to the live count.
  if (g_bCountHeap && p && __sanitizer_get_ownership(p)) g_nHeapLive -= std::int64_t(__sanitizer_get_allocated_size(p));
#else
  (void)p;
#endif
}

// The most bytes allocated while f runs and held at once, every thread
// counted (the address sanitizer's allocation hooks); -1 without them.
std::int64_t PeakHeapDuring(const std::function<void()>& f) {
#if defined(__SANITIZE_ADDRESS__)
  // Static, so the hooks are installed once however often this function is called. A second pair
  // would be called as well as the first, and every block would count twice.
  static const bool bHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (bHooked) {
    // Both counters are cleared before the switch is turned on, since an allocation on another
    // thread could be counted from that moment. The result is the peak of this call alone.
    g_nHeapLive = 0;
    g_nHeapPeak = 0;
    g_bCountHeap = true;
    f();
    g_bCountHeap = false;
    return g_nHeapPeak;
  }
#endif
  // f runs in this case too, because the caller needs what it produces even when nothing can be
  // measured. The -1 cannot be taken for a real peak, which is never below zero.
  f();
  return -1;
}

// A PNG's text chunks are not inflated for a poster: a small file of many
// compressed chunks costs no more than its pixels. Inside an SVG, whose
// library inflates and keeps them, they are held to a bound in number and
// in inflated size.
TEST_F(PwPicturesTest, APngsTextChunksAreNotInflatedOrBounded) {
  // With no text chunks this is the picture every other case must look like.
  const std::string plain = PngWithText(0, 0);
  // The cases fix both limits for a PNG inside an SVG. 64 chunks of 16 KB, 1,048,576 bytes in all,
  // pass, and a 65th is refused for the number. Two chunks of 600 KB, 1,228,800 bytes, are refused
  // for the size although there are only two of them. As posters all six must decode.
  struct Case {
    const char* name;
    std::string png;
    const char* why;  // inside an SVG; empty: drawn
  } cases[] = {
      {"no text", plain, ""},
      {"8 zTXt of 4 MB", PngWithText(8, 4u << 20), "text too large"},
      {"8 iTXt of 4 MB", PngWithText(8, 4u << 20, "iTXt"), "text too large"},
      {"64 zTXt of 16 KB", PngWithText(64, 16u << 10), ""},
      {"65 zTXt of 16 KB", PngWithText(65, 16u << 10), "too many text chunks"},
      {"2 iTXt of 600 KB", PngWithText(2, 600u << 10, "iTXt"), "text too large"},
  };
  std::string error;
  const lx::plat::PwPictureRef reference = lx::plat::PwDecodePicture(plain, 0, 0, &error);
  // The loop reads this picture's pixels, so the test ends here if there is none.
  ASSERT_NE(nullptr, reference) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::PwPictureRef poster;
    // The picture is stored in a variable outside the lambda, so it outlives the measurement. Its
    // own pixels count in the peak, as they are allocated during the decode.
    const std::int64_t peak = PeakHeapDuring([&] { poster = lx::plat::PwDecodePicture(c.png, 0, 0, &error); });
    ASSERT_NE(nullptr, poster) << error;
    EXPECT_EQ(PixelAt(reference->FrameAt(0).surface, 1, 1), PixelAt(poster->FrameAt(0).surface, 1, 1));
    // A negative value means that nothing was measured. One inflated chunk of 4 MB would already
    // exceed this bound of 1 MB.
    if (peak >= 0) {
      EXPECT_LT(peak, 1 << 20);
    }
    std::string why;
    const std::string svg = ImageSvg("data:image/png;base64," + Base64(c.png));
    EXPECT_EQ(*c.why == 0, lx::plat::SvgWithinBudget(svg, 200, 100, &why));
    EXPECT_EQ(*c.why ? std::string("embedded picture: ") + c.why : "", why);
  }
  // A file cut inside a text chunk is still the missing picture.
  const std::string cut = PngWithText(2, 1000).substr(0, 60);
  EXPECT_EQ(nullptr, lx::plat::PwDecodePicture(cut, 0, 0, &error));
}

// An SVG's embedded rasters share one budget: pixels, frames, scans and text
// are counted over all of them.
TEST_F(PwPicturesTest, AnSvgsEmbeddedRastersShareOneBudget) {
  // Repeats the same reference n times. The copies are identical, and the cases expect each of
  // them to be charged in full, not once for all.
  const auto images = [](const std::string& mime, const std::string& bytes, int n) {
    std::string s = kSvgHead;
    for (int i = 0; i < n; ++i)
      s += "<image href=\"data:" + mime + ";base64," + Base64(bytes) + "\" width=\"20\" height=\"10\"/>";
    return s + "</svg>";
  };
  // The doubled cases pass once and fail twice. 20 scans of 4096 x 2048 are 167,772,160 pixels,
  // and two such pictures make 335,544,320, above the 268,435,456 allowed. In the last case the
  // limit is passed inside the inner SVG, so the prefix stands there twice.
  struct Case {
    const char* name;
    std::string svg;
    const char* why;  // empty: within the budget
  } cases[] = {
      {"one picture of 4096 x 4096", images("image/png", PngClaiming(4096, 4096), 1), ""},
      {"two of 4096 x 4096", images("image/png", PngClaiming(4096, 4096), 2), "embedded picture: too many pixels"},
      {"an animation past its frames",
       images("image/gif", ReadBytes("fuzz/corpus/picture_decode/refused-gif-frames-1x1.gif"), 1),
       "embedded picture: too many frames"},
      {"text within the bound once", images("image/png", PngWithText(1, 600u << 10), 1), ""},
      {"the same text twice", images("image/png", PngWithText(1, 600u << 10), 2), "embedded picture: text too large"},
      {"scans within the bound once", images("image/jpeg", ProgressiveJpeg(4096, 2048, 20), 1), ""},
      {"the same scans twice", images("image/jpeg", ProgressiveJpeg(4096, 2048, 20), 2),
       "embedded picture: scans too large"},
      {"a nested SVG's pictures count with the others",
       std::string(kSvgHead) + "<image href=\"data:image/png;base64," + Base64(PngClaiming(4096, 4096)) +
           "\" width=\"20\" height=\"10\"/><image href=\"" +
           DataSvg(images("image/png", PngClaiming(4096, 4096), 1)) + "\" width=\"20\" height=\"10\"/></svg>",
       "embedded picture: embedded picture: too many pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // Only the budget is asked here. The claimed pictures of 4096 x 4096 do not hold that many
    // pixels, so they serve to test the counting and could not be drawn.
    EXPECT_EQ(*c.why == 0, lx::plat::SvgWithinBudget(c.svg, 40, 20, &why));
    EXPECT_EQ(c.why, why);
  }
}

// The hostile seeds of the decoder's fuzz corpus: each is refused for its
// reason before the drawing library or the GIF decoder spends anything on it.
TEST_F(PwPicturesTest, HostileSeedsAreRefusedBeforeTheyAreDrawn) {
  // Entries without a size are drawn at 300 x 400, and 0 x 0 asks for the file's own size. The GIF
  // of many 1 x 1 frames is tried both ways, so the limit on frames must not depend on the drawn
  // size alone.
  struct Case {
    const char* file;
    const char* why;
    int cx = 300, cy = 400;  // drawn at, as a poster
  } cases[] = {
      {"refused-text-huge-size.svg", "text too large"},
      {"refused-text-size-em-chain.svg", "text too large"},
      {"refused-text-size-sheet.svg", "text too large"},
      {"refused-text-past-font-engine.svg", "text too large"},
      {"refused-text-scaled.svg", "text too large"},
      {"refused-text-mask-box-units.svg", "text too large"},
      {"refused-text-unsized-scaled.svg", "text too large"},
      {"refused-text-mask-units-trailing.svg", "text too large"},
      {"refused-utf7-convolve.svg", "not UTF-8"},
      {"refused-utf7-turbulence.svg", "not UTF-8"},
      {"refused-utf16-declared.svg", "not UTF-8"},
      {"refused-utf32-declared-after-bom.svg", "not UTF-8"},
      {"refused-ebcdic-declared.svg", "not UTF-8"},
      {"refused-latin1-declared.svg", "not UTF-8"},
      {"refused-utf16-bom.svg", "not a picture"},
      {"refused-include-data.svg", "includes a document"},
      {"refused-mask-nested.svg", "too much to draw"},
      {"refused-clip-nested.svg", "too much to draw"},
      {"refused-feimage-nested.svg", "too much to draw"},
      {"refused-dash-tiny.svg", "too many elements drawn"},
      {"refused-dash-path.svg", "too many elements drawn"},
      {"refused-stroke-huge.svg", "stroke too wide"},
      {"refused-stroke-scaled.svg", "stroke too wide"},
      {"refused-gif-frames-1x1.gif", "too many frames", 0, 0},
      {"refused-gif-frames-1x1.gif", "too many frames"},
      {"refused-gif-frames-declared-4096.gif", "frames too large", 0, 0},
      // 4126 frames of one pixel, then a stray byte: the library fails there.
      {"refused-gif-frames-stray-byte.gif", "truncated or corrupt", 0, 0},
      {"gif-frames-small.gif", "too many frames", 400, 400},
      {"refused-jpeg-scans-65.jpg", "too many scans", 0, 0},
      {"refused-jpeg-refinements.jpg", "too many scans"},
      {"refused-image-jpeg-scans.svg", "embedded picture: too many scans"},
      {"refused-image-png-text.svg", "embedded picture: text too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.cx) + " x " + std::to_string(c.cy));
    const std::string bytes = ReadBytes(std::string("fuzz/corpus/picture_decode/") + c.file);
    // A seed that is not there reads as an empty string. Stopping here shows the missing file
    // itself and not a wrong reason from the decoder.
    ASSERT_FALSE(bytes.empty());
    std::string error;
    // Taken for the GIF and JPEG seeds as well, for which the SVG library must not be loaded
    // either.
    const std::size_t loads = lx::plat::PwSvgLibraryLoads();
    EXPECT_EQ(nullptr, lx::plat::PwDecodePicture(bytes, c.cx, c.cy, &error));
    EXPECT_EQ(c.why, error);
    EXPECT_EQ(loads, lx::plat::PwSvgLibraryLoads());
  }
  // The same frames drawn smaller are a picture, every frame at that size.
  std::string error;
  // The 200 frames at 100 x 100 take 8 MB at four bytes a pixel. At 400 x 400, the size refused in
  // the table, they would take 128 MB.
  const lx::plat::PwPictureRef small =
      lx::plat::PwDecodePicture(ReadBytes("fuzz/corpus/picture_decode/gif-frames-small.gif"), 100, 100, &error);
  ASSERT_NE(nullptr, small) << error;
  EXPECT_EQ(200u, small->FrameCount());
  EXPECT_EQ(100, small->Width());
  // Loaded by its name, a refused file is a failure with its reason (which
  // the host writes to its log).
  const std::wstring name =
      lx::Utf8ToWide(LX_SOURCE_DIR) + L"/fuzz/corpus/picture_decode/refused-jpeg-refinements.jpg";
  EXPECT_FALSE(lx::plat::PwLoadPicture(name, 0, 0));
  // Exactly one failure, although many decodes failed above: PwDecodePicture only reports to its
  // caller, and loading by name is what leaves a record.
  ASSERT_EQ(1u, lx::plat::PwPictureFailures().size());
  EXPECT_EQ(name, lx::plat::PwPictureFailures()[0].strName);
  EXPECT_EQ("too many scans", lx::plat::PwPictureFailures()[0].strReason);
}

// Masks, clips or a filter's pictures of elements nested `levels` deep: each
// level draws the one below through `fan` elements.
std::string NestedLayerSvg(const std::string& kind, int levels, int fan) {
  // `kind` must be "mask", "clip" or "feImage". Level 0 holds one plain rectangle, and each level
  // above holds `fan` rectangles that all refer to the level below. With a fan of 10, two levels
  // draw the lowest one 10 times and seven levels draw it a million times.
  std::string s = std::string(kSvgHeadPlain) + "<defs>";
  for (int l = 0; l < levels; ++l) {
    // At level 0 `below` is "-1" and names nothing. It is not used there, because every reference
    // is added only when l is not zero.
    const std::string id = std::to_string(l), below = std::to_string(l - 1);
    std::string inner;
    for (int i = 0; i < (l ? fan : 1); ++i) {
      inner += "<rect x=\"" + std::to_string(i) + "\" width=\"18\" height=\"9\" fill=\"#fff\"";
      if (l && kind == "mask") inner += " mask=\"url(#m" + below + ")\"";
      if (l && kind == "clip") inner += " clip-path=\"url(#m" + below + ")\"";
      if (l && kind == "feImage") inner += " filter=\"url(#f" + below + ")\"";
      inner += "/>";
    }
    if (kind == "mask") s += "<mask id=\"m" + id + "\">" + inner + "</mask>";
    if (kind == "clip") s += "<clipPath id=\"m" + id + "\">" + inner + "</clipPath>";
    // A filter cannot contain elements to draw, so the group holds them and the filter draws that
    // group through its feImage. That is why this kind needs two ids per level, m for the group
    // and f for the filter.
    if (kind == "feImage")
      s += "<g id=\"m" + id + "\">" + inner + "</g><filter id=\"f" + id + "\"><feImage href=\"#m" + id + "\"/></filter>";
  }
  const std::string top = std::to_string(levels - 1);
  // The visible rectangle refers to the highest level once. Everything else stands in defs and is
  // drawn only through that reference.
  const std::string use = kind == "mask"   ? "mask=\"url(#m" + top + ")\""
                          : kind == "clip" ? "clip-path=\"url(#m" + top + ")\""
                                           : "filter=\"url(#f" + top + ")\"";
  return s + "</defs><rect width=\"20\" height=\"10\" fill=\"#f00\" " + use + "/></svg>";
}

// The budget reads the document in the encoding the drawing library would,
// sizes text and strokes as drawn, cuts dashed strokes into their dashes and
// counts what a mask, clip or picture of elements holds once per use.
TEST_F(PwPicturesTest, EncodingsTextStrokesDashesAndLayersCountInTheBudget) {
  // A plain document that passes, so in the encoding cases only the declaration, mark or NUL added
  // to it can be the reason for a refusal.
  const std::string body = std::string(kSvgHeadPlain) + "<rect width=\"20\" height=\"10\" fill=\"#0f0\"/></svg>";
  // `around` must leave exactly one group open, because a closing tag is added whenever it is not
  // empty. This is why the style sheet case ends its text with a bare group.
  const auto text = [](const std::string& attrs, const std::string& around = "") {
    return std::string(kSvgHeadPlain) + around + "<text y=\"9\" " + attrs + ">W</text>" +
           (around.empty() ? "" : "</g>") + "</svg>";
  };
  // The circle itself is drawn and each use draws it again, so 30 uses make 31 circles. With
  // radius 40 the outline is about 251 units long. A dash of 0.1 and an equal gap give some 1,257
  // dashes, which pass once, while 31 circles give about 39,000 and are refused.
  const auto circle = [](const std::string& attrs, int uses = 0) {
    std::string s = std::string(kSvgHeadPlain) + "<circle id=\"c\" cx=\"10\" cy=\"5\" fill=\"none\" stroke=\"#000\" " +
                    attrs + "/>";
    for (int i = 0; i < uses; ++i) s += "<use href=\"#c\"/>";
    return s + "</svg>";
  };
  // Sizes are judged after inheritance and scaling. Text of 2000% within 2000% is 16 x 20 x 20 =
  // 6400 and passes, while 100000% twice gives 16 million. Text of 100 scaled by 10 is enlarged 20
  // times with the doubling to 40 x 20, and 100 x 20 x 20 = 40,000 stays below the font engine's
  // 65,535. Several cases pair a huge value with nothing that uses it, and those must be kept.
  struct Case {
    const char* name;
    std::string bytes;
    bool bOk;
    std::string why;
  } cases[] = {
      {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, true, ""},
      {"declared utf8 in single quotes", "<?xml version='1.0' encoding='utf8'?>" + body, true, ""},
      {"declared US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\" standalone=\"yes\"?>" + body, true, ""},
      {"a UTF-8 mark and no encoding", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + body, true, ""},
      {"declared UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + body, false, "not UTF-8"},
      {"declared UTF-16", "<?xml version=\"1.0\" encoding = 'UTF-16' ?>" + body, false, "not UTF-8"},
      {"declared ISO-8859-1 after spaces", "\n  <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body, false,
       "not UTF-8"},
      {"declared EBCDIC", "<?xml version=\"1.0\" encoding=\"IBM037\"?>" + body, false, "not UTF-8"},
      {"an encoding not in quotes", "<?xml version=\"1.0\" encoding=UTF-7?>" + body, false, "not UTF-8"},
      {"a NUL inside", body.substr(0, 30) + std::string(1, '\0') + body.substr(30), false, "not UTF-8"},
      {"text of 100", text("font-size=\"100\""), true, ""},
      {"text of 10 in 10em", text("font-size=\"10em\"", "<g font-size=\"10\">"), true, ""},
      {"text of 100000000", text("font-size=\"100000000\""), false, "text too large"},
      {"text of 100000 inches", text("font-size=\"100000in\""), false, "text too large"},
      {"text of 3000 in 1000em", text("style=\"font-size: 1000em\"", "<g font-size=\"3000\">"), false,
       "text too large"},
      {"text of 2000% of 2000%", text("font-size=\"2000%\"", "<g font-size=\"2000%\">"), true, ""},
      {"text of 100000% of 100000%", text("font-size=\"100000%\"", "<g font-size=\"100000%\">"), false,
       "text too large"},
      {"text sized by the font shorthand", text("style=\"font: bold 100000000px/2 serif\""), false,
       "text too large"},
      {"text sized by a style sheet", text("", "<style>text{font-size:1e8px}</style><g>"), false, "text too large"},
      // Drawn at twice the document's size; the font engine takes no size past 65535 pixels.
      {"text of 10000", text("font-size=\"10000\""), true, ""},
      {"text of 100000", text("font-size=\"100000\""), false, "text too large"},
      {"text of 100 scaled by 10", text("font-size=\"100\"", "<g transform=\"scale(10)\">"), true, ""},
      {"text of 1000 scaled by 100", text("font-size=\"1000\"", "<g transform=\"scale(100)\">"), false,
       "text too large"},
      // The font engine sees the stretch twice (here 2 more): 16 x 70 x 70 is past it, 16 x 60 x 60 is not.
      {"text of 16 scaled by 35", text("font-size=\"16\"", "<g transform=\"scale(35)\">"), false, "text too large"},
      {"text of 16 scaled by 30", text("font-size=\"16\"", "<g transform=\"scale(30)\">"), true, ""},
      {"unsized text scaled by 35", text("", "<g transform=\"scale(35)\">"), false, "text too large"},
      {"text of 7 in a view box of a fiftieth",
       std::string(kSvgHeadPlain) + "<svg width=\"20\" height=\"10\" viewBox=\"0 0 0.4 0.2\"><text y=\"0.09\" "
                                    "font-size=\"7\">W</text></svg></svg>",
       false, "text too large"},
      {"text of 1000 in a view box of a hundredth",
       std::string(kSvgHeadPlain) + "<svg width=\"20\" height=\"10\" viewBox=\"0 0 0.2 0.1\"><text y=\"0.09\" "
                                    "font-size=\"1000\">W</text></svg></svg>",
       false, "text too large"},
      {"a huge scale and text beside it",
       std::string(kSvgHeadPlain) + "<g transform=\"scale(10000)\"><rect width=\"1\" height=\"1\"/></g>"
                                    "<text y=\"9\">W</text></svg>",
       true, ""},
      {"text in a mask of box units",
       std::string(kSvgHeadPlain) + "<mask id=\"m\" maskContentUnits=\"objectBoundingBox\"><text y=\"0.5\" "
                                    "font-size=\"0.5\" fill=\"#fff\">W</text></mask><rect width=\"1000000\" "
                                    "height=\"1000000\" mask=\"url(#m)\"/></svg>",
       false, "text too large"},
      {"text in a mask of box units in capitals",
       std::string(kSvgHeadPlain) + "<mask id=\"m\" maskContentUnits=\"OBJECTBOUNDINGBOX\"><text y=\"0.5\" "
                                    "fill=\"#fff\">W</text></mask><rect width=\"1000000\" height=\"1000000\" "
                                    "mask=\"url(#m)\"/></svg>",
       false, "text too large"},
      {"text in a mask of box units and more",
       std::string(kSvgHeadPlain) + "<mask id=\"m\" maskContentUnits=\"objectBoundingBox``\"><text y=\"0.5\" "
                                    "fill=\"#fff\">W</text></mask><rect width=\"1000000\" height=\"1000000\" "
                                    "mask=\"url(#m)\"/></svg>",
       false, "text too large"},
      {"text in a mask of user units",
       std::string(kSvgHeadPlain) + "<mask id=\"m\" maskContentUnits=\" userSpaceOnUse\"><text y=\"9\" "
                                    "fill=\"#fff\">W</text></mask><rect width=\"20\" height=\"10\" "
                                    "mask=\"url(#m)\"/></svg>",
       true, ""},
      {"text in a clip of box units",
       std::string(kSvgHeadPlain) + "<clipPath id=\"c\" clipPathUnits=\"objectBoundingBox\"><text y=\"0.5\" "
                                    "font-size=\"0.5\">W</text></clipPath><rect width=\"1000000\" "
                                    "height=\"1000000\" clip-path=\"url(#c)\"/></svg>",
       false, "text too large"},
      {"a mask of box units without text and text beside it",
       std::string(kSvgHeadPlain) + "<mask id=\"m\" maskContentUnits=\"objectBoundingBox\"><rect width=\"0.5\" "
                                    "height=\"0.5\" fill=\"#fff\"/></mask><rect width=\"20\" height=\"10\" "
                                    "mask=\"url(#m)\"/><text y=\"9\">W</text></svg>",
       true, ""},
      {"a huge font size and no text",
       std::string(kSvgHeadPlain) + "<g font-size=\"100000000\"><rect width=\"9\" height=\"9\"/></g></svg>", true, ""},
      {"a dashed circle", circle("r=\"4\" stroke-dasharray=\"1 0.5\""), true, ""},
      {"a circle of tiny dashes", circle("r=\"100000\" stroke-dasharray=\"0.01\""), false, "too many elements drawn"},
      {"a dashed circle used 30 times", circle("r=\"40\" stroke-dasharray=\"0.1\"", 30), false,
       "too many elements drawn"},
      {"the same circle drawn once", circle("r=\"40\" stroke-dasharray=\"0.1\""), true, ""},
      {"dashes of a long path length", circle("r=\"4\" pathLength=\"10000000\" stroke-dasharray=\"1\""), false,
       "too many elements drawn"},
      {"a negative dash is solid", circle("r=\"100000\" stroke-dasharray=\"0.01 -1\""), true, ""},
      {"dashes inherited from a group",
       std::string(kSvgHeadPlain) + "<g stroke-dasharray=\"0.01\"><path d=\"M0 0L100000 0\" stroke=\"#000\"/></g></svg>",
       false, "too many elements drawn"},
      {"dashes from a style sheet",
       std::string(kSvgHeadPlain) + "<style>line{stroke-dasharray:.001}</style><line x2=\"10000\" stroke=\"#000\"/></svg>",
       false, "too many elements drawn"},
      {"dashed text", text("stroke=\"#000\" stroke-dasharray=\"2\""), true, ""},
      {"text of tiny dashes", text("font-size=\"1000\" stroke=\"#000\" stroke-dasharray=\"0.01\""), false,
       "too many elements drawn"},
      {"a stroke of 2", circle("r=\"4\" stroke-width=\"2\""), true, ""},
      {"a stroke of 1e12", circle("r=\"4\" stroke-width=\"1e12\""), false, "stroke too wide"},
      {"a stroke of 1e6 scaled by 1e6",
       std::string(kSvgHeadPlain) + "<g transform=\"translate(1 1) scale(1e6)\"><circle r=\"1\" stroke=\"#000\" "
                                    "stroke-width=\"1e6\"/></g></svg>",
       false, "stroke too wide"},
      {"a stroke skewed almost flat",
       std::string(kSvgHeadPlain) + "<g transform=\"skewX(89.99999)\"><line x2=\"9\" stroke=\"#000\" "
                                    "stroke-width=\"100\"/></g></svg>",
       false, "stroke too wide"},
      {"a huge stroke width with no stroke",
       std::string(kSvgHeadPlain) + "<circle r=\"4\" fill=\"#000\" stroke-width=\"1e12\"/></svg>", true, ""},
      {"a mask used by 10", NestedLayerSvg("mask", 2, 10), true, ""},
      {"masks nested 7 deep", NestedLayerSvg("mask", 7, 10), false, "too many elements drawn"},
      {"clips nested 2 deep", NestedLayerSvg("clip", 2, 10), true, ""},
      {"clips nested 7 deep", NestedLayerSvg("clip", 7, 10), false, "too many elements drawn"},
      {"pictures of elements nested 2 deep", NestedLayerSvg("feImage", 2, 10), true, ""},
      {"pictures of elements nested 7 deep", NestedLayerSvg("feImage", 7, 10), false, "too many elements drawn"},
      {"a mask set by a style sheet on 500",
       std::string(kSvgHeadPlain) + "<style>rect{mask:url(#m)}</style><mask id=\"m\">" +
           Repeated("<rect width=\"9\" height=\"9\" fill=\"#fff\"/>", 10) + "</mask>" +
           Repeated("<rect width=\"1\" height=\"1\"/>", 500) + "</svg>",
       true, ""},
      {"a mask set by a style sheet on 5000",
       std::string(kSvgHeadPlain) + "<style>rect{mask:url(#m)}</style><mask id=\"m\">" +
           Repeated("<rect width=\"9\" height=\"9\" fill=\"#fff\"/>", 10) + "</mask>" +
           Repeated("<rect width=\"1\" height=\"1\"/>", 5000) + "</svg>",
       false, "too many elements drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(c.bOk, lx::plat::SvgWithinBudget(c.bytes, 40, 20, &why));
    EXPECT_EQ(c.why, why);
    std::string error;
    // As in the first budget test, a refused document must leave the count of library loads
    // unchanged and a kept one must raise it by one.
    const std::size_t loads = lx::plat::PwSvgLibraryLoads();
    EXPECT_EQ(c.bOk, lx::plat::PwDecodePicture(c.bytes, 40, 20, &error) != nullptr) << error;
    EXPECT_EQ(c.bOk ? loads + 1 : loads, lx::plat::PwSvgLibraryLoads());
  }
}

TEST_F(PwPicturesTest, EachFormatDecodesAndEveryBadFileIsTheMissingPicture) {
  const std::string jpg = ReadBytes("host/catalog/pictures/0.jpg");
  const std::string webp = ReadBytes("host/catalog/pictures/2.webp");
  const std::string gif = ReadBytes("host/catalog/pictures/3.gif");
  const std::string png = ReadBytes("host/catalog/pictures/tv_select.png");
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\" "
      "fill=\"#ff0000\"/></svg>";
  // `cxWant` and `cyWant` are the size asked for, with 0 x 0 for the file's own, and `cx` and `cy`
  // the size expected back. The JPEG of 480 x 270 must come back as exactly 180 x 100, which is
  // not quite its proportions. For bad files the expected size is not looked at.
  struct Case {
    const char* name;
    std::string bytes;
    int cxWant, cyWant;
    bool bOk;
    int cx, cy;
  } cases[] = {
      {"jpeg", jpg, 0, 0, true, 480, 270},
      {"jpeg at painted size", jpg, 180, 100, true, 180, 100},
      {"webp", webp, 0, 0, true, 480, 270},
      {"gif", gif, 0, 0, true, 480, 270},
      {"png", png, 0, 0, true, 24, 24},
      {"svg at its size", svg, 0, 0, true, 20, 10},
      {"svg at drawn size", svg, 80, 40, true, 80, 40},
      {"jpeg truncated", jpg.substr(0, jpg.size() / 2), 0, 0, false, 0, 0},
      {"jpeg corrupt", Corrupt(jpg), 0, 0, false, 0, 0},
      {"webp truncated", webp.substr(0, webp.size() / 2), 0, 0, false, 0, 0},
      {"webp with a corrupt frame header", CorruptAt(webp, 26, 34), 0, 0, false, 0, 0},
      {"gif truncated", gif.substr(0, gif.size() / 2), 0, 0, false, 0, 0},
      {"png truncated", png.substr(0, png.size() - 20), 0, 0, false, 0, 0},
      {"png claiming 30000 x 30000", PngClaiming(30000, 30000), 0, 0, false, 0, 0},
      {"png claiming a size it does not hold", PngClaiming(25, 24), 0, 0, false, 0, 0},
      {"header only", ReadBytes("host/catalog/pictures/0.jpg").substr(0, 23), 0, 0, false, 0, 0},
      {"not a picture", "hello", 0, 0, false, 0, 0},
      {"drawn far too large", png, 30000, 30000, false, 0, 0},
      {"svg without a size", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    lx::plat::PwPictureRef p = lx::plat::PwDecodePicture(c.bytes, c.cxWant, c.cyWant, &error);
    // The first mismatch ends the whole test, because the lines below read the picture when one
    // was expected.
    ASSERT_EQ(c.bOk, p != nullptr) << error;
    if (!p) {
      // The wording is left open here. It only matters that a refusal gives some reason.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(c.cx, p->Width());
    EXPECT_EQ(c.cy, p->Height());
    ASSERT_GE(p->FrameCount(), 1u);
    // The surface itself must have the promised width, not just the picture's own record of it.
    EXPECT_EQ(c.cx, cairo_image_surface_get_width(p->FrameAt(0).surface));
  }
}

TEST_F(PwPicturesTest, DecodedPixelsAreTheFilesColours) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\"><rect width=\"2\" height=\"2\" "
      "fill=\"#ff0000\"/><rect x=\"2\" width=\"2\" height=\"2\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";
  // The caller may pass null when it does not want the reason.
  lx::plat::PwPictureRef p = lx::plat::PwDecodePicture(svg, 0, 0, nullptr);
  ASSERT_TRUE(p);
  // Stored as alpha, red, green and blue from the top byte down, so this is opaque red.
  EXPECT_EQ(0xFFFF0000u, PixelAt(p->FrameAt(0).surface, 0, 0));
  // Premultiplied: half of blue at half alpha.
  const DWORD half = PixelAt(p->FrameAt(0).surface, 3, 1);
  EXPECT_NEAR(double(half >> 24), 128.0, 1.0);
  EXPECT_NEAR(double(half & 0xFF), 128.0, 1.0);
  // The poster the tool drew is not flat.
  lx::plat::PwPictureRef poster = lx::plat::PwDecodePicture(ReadBytes("host/catalog/pictures/0.jpg"), 0, 0, nullptr);
  ASSERT_TRUE(poster);
  // Opposite corners of the 480 x 270 picture. A decode that left the surface in one colour would
  // make them equal.
  EXPECT_NE(PixelAt(poster->FrameAt(0).surface, 0, 0), PixelAt(poster->FrameAt(0).surface, 479, 269));
}

TEST_F(PwPicturesTest, TheCacheKeepsOnePicturePerFileAndSizeUnderItsBound) {
  const std::wstring file = std::wstring(L"") + lx::Utf8ToWide(LX_SOURCE_DIR) + L"/host/catalog/pictures/0.jpg";
  // The requested size is part of what the cache looks up, along with the file.
  lx::plat::PwPictureRef a = lx::plat::PwLoadPicture(file, 180, 100);
  ASSERT_TRUE(a);
  // The same object must come back, not an equal copy. This is also the last use of `a` before `b`
  // is loaded, so `a` is the older entry when the limit drops.
  EXPECT_EQ(a, lx::plat::PwLoadPicture(file, 180, 100));
  lx::plat::PwPictureRef b = lx::plat::PwLoadPicture(file, 90, 50);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  EXPECT_EQ(2u, lx::plat::PwPictureCacheCount());
  // Four bytes a pixel: 72,000 for the first picture and 18,000 for the second, 90,000 together.
  EXPECT_EQ(std::size_t(180 * 100 * 4 + 90 * 50 * 4), lx::plat::PwPictureCacheBytes());
  // Below one picture's bytes: the older one goes first.
  lx::plat::PwSetPictureCacheLimit(180 * 100 * 4);
  EXPECT_EQ(1u, lx::plat::PwPictureCacheCount());
  // `b` is still served from the cache, while `a` has to be decoded again and so comes back as
  // another object.
  EXPECT_EQ(b, lx::plat::PwLoadPicture(file, 90, 50));
  EXPECT_NE(a, lx::plat::PwLoadPicture(file, 180, 100));
  // The limit is not tied to this test, so it is raised again to 64 MB. Otherwise later loads
  // would run under the 72,000 bytes set above.
  lx::plat::PwSetPictureCacheLimit(64u << 20);
  // A missing file is recorded once.
  EXPECT_FALSE(lx::plat::PwLoadPicture(L"@lumenkitres:no\\such.png", 0, 0));
  EXPECT_FALSE(lx::plat::PwLoadPicture(L"@lumenkitres:no\\such.png", 0, 0));
  // The second attempt fails as well but must not add a second entry. The name is kept as it was
  // asked for, prefix and backslash included.
  ASSERT_EQ(1u, lx::plat::PwPictureFailures().size());
  EXPECT_EQ(L"@lumenkitres:no\\such.png", lx::plat::PwPictureFailures()[0].strName);
}

// Names are resolved once per resource root: a new root finds its own
// files, and a downloaded file that was missing is found once it is there.
TEST_F(PwPicturesTest, ANameIsResolvedAgainUnderANewRootAndAMissingFileWhenItComes) {
  namespace fs = std::filesystem;
  lx::plat::CResources& res = lx::plat::CResources::Instance();
  // The resources are one shared instance, so the root is kept here and put back after the loop
  // for the code that runs later.
  const std::string oldRoot = res.Root();
  // The process id keeps test runs at the same time out of each other's folder, and anything left
  // under that name is removed first.
  const fs::path base = fs::temp_directory_path() / ("lx_pics_" + std::to_string(::getpid()));
  fs::remove_all(base);
  // The width differs from file to file, so the width of the loaded picture tells which file was
  // found.
  auto svg = [](int cx) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(cx) +
           "\" height=\"10\"><rect width=\"5\" height=\"5\" fill=\"#ff0000\"/></svg>";
  };
  // The same name is loaded under each root. Going back to "one" at the end shows that the answer
  // found under "two" is not kept either.
  struct Case {
    const char* root;
    int cx;
  } cases[] = {{"one", 20}, {"two", 40}, {"one", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    fs::create_directories(base / c.root / "lumenkit");
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete on disk before the picture is loaded.
    std::ofstream(base / c.root / "lumenkit" / "pic.svg") << svg(c.cx);
    res.SetRoot((base / c.root).string());
    lx::plat::PwPictureRef p = lx::plat::PwLoadPicture(L"@lumenkitres:pic.svg", 0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(c.cx, p->Width());
  }
  res.SetRoot(oldRoot);
  const fs::path later = base / "later.svg";
  // This failed lookup must not be remembered. The load after the file is written uses the same
  // path and has to find it.
  EXPECT_FALSE(lx::plat::PwLoadPicture(later.wstring(), 0, 0));
  std::ofstream(later) << svg(30);
  lx::plat::PwPictureRef p = lx::plat::PwLoadPicture(later.wstring(), 0, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(30, p->Width());
  fs::remove_all(base);
}

}  // namespace

namespace {

// A written picture reads back as it was painted: straight colours from the
// premultiplied ones, alpha kept, an opaque surface's unused byte ignored.
TEST_F(PwPicturesTest, AWrittenPngReadsBackAsPainted) {
  // `pixel` and `readBack` differ only for the surface without alpha, whose top byte 0x12 must
  // come back as 0xFF. In 0x80402010 the red 64 at alpha 128 is stored in the file as 127.5
  // rounded to a whole number, which is why that case allows a difference of 1.
  struct Case {
    const char* what;
    cairo_format_t format;
    std::uint32_t pixel;     // as stored in the surface
    std::uint32_t readBack;  // as cairo reads the file (premultiplied)
    int nSlack;              // rounding of a colour divided by its alpha and multiplied again
  };
  const Case cases[] = {
      {"opaque colour", CAIRO_FORMAT_ARGB32, 0xFF3366CCu, 0xFF3366CCu, 0},
      {"opaque white", CAIRO_FORMAT_ARGB32, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
      {"half transparent", CAIRO_FORMAT_ARGB32, 0x80402010u, 0x80402010u, 1},
      {"nearly transparent", CAIRO_FORMAT_ARGB32, 0x03010203u, 0x03010203u, 1},
      {"transparent", CAIRO_FORMAT_ARGB32, 0x00000000u, 0x00000000u, 0},
      {"opaque surface, its top byte unused", CAIRO_FORMAT_RGB24, 0x12ABCDEFu, 0xFFABCDEFu, 0},
  };
  // The process id in the name keeps parallel runs from writing the same file. The folder is
  // created in the next step because it may not exist yet.
  const std::string path = std::string(LX_BINARY_DIR) + "/test-output/pw-write-" + std::to_string(::getpid()) + ".png";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* s = cairo_image_surface_create(c.format, 7, 3);
    // Cairo asks for a flush before the pixels are touched directly and for the surface to be
    // marked dirty afterwards. Without the second call it could go on using what it had before the
    // change.
    cairo_surface_flush(s);
    for (int y = 0; y < 3; ++y) {
      // Rows are found by the stride, which may be larger than the 7 x 4 = 28 bytes of the pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
      // The last pixel of the last row is opaque black in every case. A writer that stops a row or
      // a column early, or mixes up the rows, would lose it.
      for (int x = 0; x < 7; ++x) row[x] = (x == 6 && y == 2) ? 0xFF000000u : c.pixel;
    }
    cairo_surface_mark_dirty(s);
    ASSERT_TRUE(lx::plat::PwWritePng(s, path));
    cairo_surface_destroy(s);
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    // When the file cannot be read, cairo returns a surface in an error state and not null, so its
    // status must be checked before its pixels are read.
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(back));
    EXPECT_EQ(7, cairo_image_surface_get_width(back));
    EXPECT_EQ(3, cairo_image_surface_get_height(back));
    // Row 1 is away from the special pixel at 6, 2, so all three points must show the case's own
    // colour.
    for (LONG x : {0L, 3L, 5L}) {
      const DWORD got = PixelAt(back, x, 1);
      // Each byte is compared by itself, so the slack applies to alpha and to each colour.
      // Comparing whole values would turn a difference of 1 in the red byte into 65,536.
      for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(double((got >> shift) & 0xFF), double((c.readBack >> shift) & 0xFF), c.nSlack)
            << std::hex << "0x" << got << " at " << std::dec << x << ", byte " << shift / 8;
    }
    EXPECT_EQ(0xFF000000u, PixelAt(back, 6, 2)) << "the last pixel of the last row";
    cairo_surface_destroy(back);
  }
  std::remove(path.c_str());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  // A file that cannot be created and a null surface both have to return false.
  EXPECT_FALSE(lx::plat::PwWritePng(s, "/nonexistent-folder/x.png"));
  EXPECT_FALSE(lx::plat::PwWritePng(nullptr, path));
  cairo_surface_destroy(s);
}

}  // namespace
