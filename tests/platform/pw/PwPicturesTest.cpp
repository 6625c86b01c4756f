// Picture decoding: each format, and the files that must give the missing
// picture instead of a crash or a partial picture.
#include "pw/PwPictures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PwPaintSupport.h"
#include "com/Text.h"
#include "PwTestSupport.h"
#include "pw/Resources.h"

using namespace pwtest;

namespace {

std::string ReadBytes(const std::string& rel) {
  std::ifstream in(std::string(LX_SOURCE_DIR) + "/" + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG whose header claims a size.
std::string PngClaiming(std::uint32_t cx, std::uint32_t cy) {
  std::string png = ReadBytes("host/catalog/pictures/tv_normal.png");
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = char((cx >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = char((cy >> (24 - 8 * i)) & 0xFF);
  }
  return png;
}

std::string Corrupt(std::string s) {
  for (std::size_t i = s.size() / 3; i < s.size() * 2 / 3; i += 7) s[i] = char(~s[i]);
  return s;
}

// Damage where a decoder must see it (lossy data carries no checksum).
std::string CorruptAt(std::string s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < s.size(); ++i) s[i] = char(~s[i]);
  return s;
}

class PwPicturesTest : public PwFixture {};

// Nested <use>: each level draws the one below `fan` times, so the drawn
// elements grow as fan^levels while the file stays small.
std::string NestedUseSvg(int levels, int fan, const char* href = "href") {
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
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "<feGaussianBlur stdDeviation=\"2\" result=\"b" + std::to_string(i) + "\"/>";
  return FilteredSvg(s);
}

std::string ConvolveSvg(const std::string& order, int cells) {
  std::string kernel;
  for (int i = 0; i < cells; ++i) kernel += i ? " 1" : "1";
  return FilteredSvg("<feConvolveMatrix order=\"" + order + "\" kernelMatrix=\"" + kernel + "\"/>");
}

std::string DeepSvg(int depth) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">";
  for (int i = 0; i < depth; ++i) s += "<g>";
  for (int i = 0; i < depth; ++i) s += "</g>";
  return s + "</svg>";
}

std::string ManyElementsSvg(int n) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">";
  for (int i = 0; i < n; ++i) s += "<g/>";
  return s + "</svg>";
}

// A hostile SVG is refused by the budget at once, before the drawing library
// spends seconds on it; the same shapes within the budget still draw.
TEST_F(PwPicturesTest, AnSvgBeyondItsBudgetIsRefusedAtOnce) {
  const std::string cycle =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><g id=\"a\"><use href=\"#b\"/></g>"
      "<g id=\"b\"><use href=\"#a\"/></g></svg>";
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
    EXPECT_EQ(c.bOk, lx::plat::SvgWithinBudget(c.bytes, c.cx, c.cy, &why));
    EXPECT_EQ(c.why, why);
    std::string error;
    const std::size_t loads = lx::plat::PwSvgLibraryLoads();
    lx::plat::PwPictureRef p = lx::plat::PwDecodePicture(c.bytes, c.cx, c.cy, &error);
    EXPECT_EQ(c.bOk, p != nullptr) << error;
    // A refused file never reaches the drawing library; a kept one does, once.
    EXPECT_EQ(c.bOk ? loads + 1 : loads, lx::plat::PwSvgLibraryLoads());
    if (!c.bOk) EXPECT_EQ(c.why, error);
  }
  // The natural size is read as before: the budget is the decoder's.
  EXPECT_TRUE(lx::plat::ParsePictureHeader(NestedUseSvg(10, 10)).bOk);
}

std::string Base64(const std::string& bytes) {
  static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? std::uint8_t(bytes[i + k]) : 0);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}
constexpr const char* kSvgHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" "
    "height=\"10\" viewBox=\"0 0 200 100\">";
// A path of `vertices` vertices with a marker of `shapes` rectangles on each.
std::string MarkerSvg(int vertices, int shapes, const char* how = "marker-mid=\"url(#m)\"") {
  std::string d = "M0 0";
  for (int i = 1; i < vertices; ++i) d += " L" + std::to_string(i % 200) + " " + std::to_string(i % 100);
  return std::string(kSvgHead) + "<defs><marker id=\"m\" markerWidth=\"4\" markerHeight=\"4\">" +
         Repeated("<rect width=\"1\" height=\"1\"/>", shapes) + "</marker></defs><g " + how + "><path d=\"" + d +
         "\" stroke=\"#000\"/></g></svg>";
}
// Patterns nested `levels` deep, each tile `tile` of its box, each holding a
// rectangle filled with the next; the last holds `shapes` rectangles.
std::string PatternSvg(int levels, const char* tile, int shapes, const char* units = "") {
  std::string s = std::string(kSvgHead) + "<defs>";
  for (int l = 0; l < levels; ++l) {
    s += "<pattern id=\"p" + std::to_string(l) + "\" " + units + " width=\"" + tile + "\" height=\"" + tile + "\">";
    s += l + 1 < levels ? "<rect width=\"200\" height=\"100\" fill=\"url(#p" + std::to_string(l + 1) + ")\"/>"
                        : Repeated("<rect width=\"1\" height=\"1\"/>", shapes);
    s += "</pattern>";
  }
  return s + "</defs><rect width=\"200\" height=\"100\" fill=\"url(#p0)\"/></svg>";
}
std::string ImageSvg(const std::string& href, const char* attr = "href") {
  return std::string(kSvgHead) + "<image " + attr + "=\"" + href + "\" width=\"200\" height=\"100\"/></svg>";
}
std::string DataSvg(const std::string& svg) { return "data:image/svg+xml;base64," + Base64(svg); }

// Markers draw once per vertex, patterns once per tile, pictures in data:
// addresses keep to their own budget, and nothing is read from elsewhere.
TEST_F(PwPicturesTest, AnSvgsMarkersPatternsAndPicturesCountInItsBudget) {
  const std::string png = ReadBytes("host/catalog/pictures/tv_normal.png");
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
      {"a link is only followed by a click",
       std::string(kSvgHead) + "<a href=\"http://127.0.0.1:9/\"><rect width=\"9\" height=\"9\"/></a></svg>", true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(c.bOk, lx::plat::SvgWithinBudget(c.bytes, 40, 20, &why));
    EXPECT_EQ(c.why, why);
    std::string error;
    EXPECT_EQ(c.bOk, lx::plat::PwDecodePicture(c.bytes, 40, 20, &error) != nullptr) << error;
    if (!c.bOk) { EXPECT_EQ(c.why, error); }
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
    ASSERT_EQ(c.bOk, p != nullptr) << error;
    if (!p) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(c.cx, p->Width());
    EXPECT_EQ(c.cy, p->Height());
    ASSERT_GE(p->FrameCount(), 1u);
    EXPECT_EQ(c.cx, cairo_image_surface_get_width(p->FrameAt(0).surface));
  }
}

TEST_F(PwPicturesTest, DecodedPixelsAreTheFilesColours) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\"><rect width=\"2\" height=\"2\" "
      "fill=\"#ff0000\"/><rect x=\"2\" width=\"2\" height=\"2\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";
  lx::plat::PwPictureRef p = lx::plat::PwDecodePicture(svg, 0, 0, nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ(0xFFFF0000u, PixelAt(p->FrameAt(0).surface, 0, 0));
  // Premultiplied: half of blue at half alpha.
  const DWORD half = PixelAt(p->FrameAt(0).surface, 3, 1);
  EXPECT_NEAR(double(half >> 24), 128.0, 1.0);
  EXPECT_NEAR(double(half & 0xFF), 128.0, 1.0);
  // The poster the tool drew is not flat.
  lx::plat::PwPictureRef poster = lx::plat::PwDecodePicture(ReadBytes("host/catalog/pictures/0.jpg"), 0, 0, nullptr);
  ASSERT_TRUE(poster);
  EXPECT_NE(PixelAt(poster->FrameAt(0).surface, 0, 0), PixelAt(poster->FrameAt(0).surface, 479, 269));
}

TEST_F(PwPicturesTest, TheCacheKeepsOnePicturePerFileAndSizeUnderItsBound) {
  const std::wstring file = std::wstring(L"") + lx::Utf8ToWide(LX_SOURCE_DIR) + L"/host/catalog/pictures/0.jpg";
  lx::plat::PwPictureRef a = lx::plat::PwLoadPicture(file, 180, 100);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, lx::plat::PwLoadPicture(file, 180, 100));
  lx::plat::PwPictureRef b = lx::plat::PwLoadPicture(file, 90, 50);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  EXPECT_EQ(2u, lx::plat::PwPictureCacheCount());
  EXPECT_EQ(std::size_t(180 * 100 * 4 + 90 * 50 * 4), lx::plat::PwPictureCacheBytes());
  // Below one picture's bytes: the older one goes first.
  lx::plat::PwSetPictureCacheLimit(180 * 100 * 4);
  EXPECT_EQ(1u, lx::plat::PwPictureCacheCount());
  EXPECT_EQ(b, lx::plat::PwLoadPicture(file, 90, 50));
  EXPECT_NE(a, lx::plat::PwLoadPicture(file, 180, 100));
  lx::plat::PwSetPictureCacheLimit(64u << 20);
  // A missing file is recorded once.
  EXPECT_FALSE(lx::plat::PwLoadPicture(L"@lumenkitres:no\\such.png", 0, 0));
  EXPECT_FALSE(lx::plat::PwLoadPicture(L"@lumenkitres:no\\such.png", 0, 0));
  ASSERT_EQ(1u, lx::plat::PwPictureFailures().size());
  EXPECT_EQ(L"@lumenkitres:no\\such.png", lx::plat::PwPictureFailures()[0].strName);
}

// Names are resolved once per resource root: a new root finds its own
// files, and a downloaded file that was missing is found once it is there.
TEST_F(PwPicturesTest, ANameIsResolvedAgainUnderANewRootAndAMissingFileWhenItComes) {
  namespace fs = std::filesystem;
  lx::plat::CResources& res = lx::plat::CResources::Instance();
  const std::string oldRoot = res.Root();
  const fs::path base = fs::temp_directory_path() / ("lx_pics_" + std::to_string(::getpid()));
  fs::remove_all(base);
  auto svg = [](int cx) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(cx) +
           "\" height=\"10\"><rect width=\"5\" height=\"5\" fill=\"#ff0000\"/></svg>";
  };
  struct Case {
    const char* root;
    int cx;
  } cases[] = {{"one", 20}, {"two", 40}, {"one", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    fs::create_directories(base / c.root / "lumenkit");
    std::ofstream(base / c.root / "lumenkit" / "pic.svg") << svg(c.cx);
    res.SetRoot((base / c.root).string());
    lx::plat::PwPictureRef p = lx::plat::PwLoadPicture(L"@lumenkitres:pic.svg", 0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(c.cx, p->Width());
  }
  res.SetRoot(oldRoot);
  const fs::path later = base / "later.svg";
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
  const std::string path = std::string(LX_BINARY_DIR) + "/test-output/pw-write-" + std::to_string(::getpid()) + ".png";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* s = cairo_image_surface_create(c.format, 7, 3);
    cairo_surface_flush(s);
    for (int y = 0; y < 3; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < 7; ++x) row[x] = (x == 6 && y == 2) ? 0xFF000000u : c.pixel;
    }
    cairo_surface_mark_dirty(s);
    ASSERT_TRUE(lx::plat::PwWritePng(s, path));
    cairo_surface_destroy(s);
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(back));
    EXPECT_EQ(7, cairo_image_surface_get_width(back));
    EXPECT_EQ(3, cairo_image_surface_get_height(back));
    for (LONG x : {0L, 3L, 5L}) {
      const DWORD got = PixelAt(back, x, 1);
      for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(double((got >> shift) & 0xFF), double((c.readBack >> shift) & 0xFF), c.nSlack)
            << std::hex << "0x" << got << " at " << std::dec << x << ", byte " << shift / 8;
    }
    EXPECT_EQ(0xFF000000u, PixelAt(back, 6, 2)) << "the last pixel of the last row";
    cairo_surface_destroy(back);
  }
  std::remove(path.c_str());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  EXPECT_FALSE(lx::plat::PwWritePng(s, "/nonexistent-folder/x.png"));
  EXPECT_FALSE(lx::plat::PwWritePng(nullptr, path));
  cairo_surface_destroy(s);
}

}  // namespace
