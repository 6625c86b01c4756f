#include "pw/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/PwPictures.h"
#include "tallow/testing/PlatformFixture.h"

namespace fs = std::filesystem;
using lx::plat::CResources;
using lx::plat::ParsePictureHeader;
using lx::plat::PictureFormat;
using lx::plat::PictureHeader;
using lx::plat::PictureInfo;
using lx::plat::UiLoop;

namespace {

std::string Png(unsigned w, unsigned h) {
  std::string s("\x89PNG\r\n\x1A\n", 8);
  s += std::string("\0\0\0\x0D", 4) + "IHDR";
  for (unsigned v : {w, h}) {
    s += char(v >> 24);
    s += char(v >> 16);
    s += char(v >> 8);
    s += char(v);
  }
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

std::string Gif(unsigned w, unsigned h) {
  std::string s = "GIF89a";
  s += char(w & 0xFF);
  s += char(w >> 8);
  s += char(h & 0xFF);
  s += char(h >> 8);
  s += std::string("\x80\0\0", 3);
  return s;
}

std::string Segment(unsigned char marker, const std::string& body) {
  std::string s;
  s += '\xFF';
  s += char(marker);
  std::size_t len = body.size() + 2;
  s += char(len >> 8);
  s += char(len & 0xFF);
  return s + body;
}

std::string Jpeg(unsigned w, unsigned h) {
  std::string sof;
  sof += '\x08';
  sof += char(h >> 8);
  sof += char(h & 0xFF);
  sof += char(w >> 8);
  sof += char(w & 0xFF);
  sof += std::string("\x01\x01\x11\x00", 4);
  return std::string("\xFF\xD8", 2) + Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
         Segment(0xC4, std::string(20, '\0')) + Segment(0xC0, sof) + std::string("\xFF\xD9", 2);
}

class ResourcesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    CResources::Instance().Reset();
    m_root = fs::temp_directory_path() / ("lx_res_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    Write("lumenkit/VideoStorePanel/TheaterEntry/entry.png", Png(86, 42));
    Write("lumenkit/VideoStorePanel/errorPage/refresh_normal.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16px\" height=\"15.6\"/>");
    Write("lumenkit/leftpanel/load_fail.png", Png(140, 110));
    Write("platform/Common/loading.gif", Gif(32, 30));
    Write("sys/Common/loading.gif", Gif(20, 20));
    Write("lumenkit/xtml/VideoStorePanel.xml", "<layouts/>");
    Write("lumenkit/broken.png", Png(86, 42).substr(0, 20));
    Write("pictures/photo.jpg", Jpeg(200, 120));
    CResources::Instance().SetRoot(m_root.string());
  }
  void TearDown() override {
    CResources::Instance().Reset();
    fs::remove_all(m_root);
    PlatformFixture::TearDown();
  }
  void Write(const std::string& rel, const std::string& bytes) {
    fs::path p = m_root / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Rel(const std::string& resolved) const {
    return resolved.empty() ? "" : fs::relative(resolved, m_root).generic_string();
  }

  fs::path m_root;
};

TEST_F(ResourcesTest, NamesResolveByPrefixWithAnySeparatorAndCase) {
  struct Case {
    std::wstring name;
    std::string file;  // relative to the root; "" when the name must not resolve
  };
  const std::vector<Case> cases = {
      {L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry.png", "lumenkit/VideoStorePanel/TheaterEntry/entry.png"},
      {L"@lumenkitres:VideoStorePanel\\TheaterEntry\\entry.png", "lumenkit/VideoStorePanel/TheaterEntry/entry.png"},
      {L"@lumenkitres:VideoStorePanel/TheaterEntry/entry.png", "lumenkit/VideoStorePanel/TheaterEntry/entry.png"},
      {L"@lumenkitres:videostorepanel\\\\theaterentry/ENTRY.PNG", "lumenkit/VideoStorePanel/TheaterEntry/entry.png"},
      {L"@lumenkitres:VideoStorePanel\\errorPage\\refresh_normal.svg",
       "lumenkit/VideoStorePanel/errorPage/refresh_normal.svg"},
      {L"platformres:Common\\loading.gif", "platform/Common/loading.gif"},
      {L"sysres:Common/loading.gif", "sys/Common/loading.gif"},
      {L"@lumenkitxtml:VideoStorePanel.xml", "lumenkit/xtml/VideoStorePanel.xml"},
      {L"pictures\\photo.jpg", "pictures/photo.jpg"},
      // A folder where a file is named, a missing file, an empty name, a climb out.
      {L"@lumenkitres:VideoStorePanel", ""},
      {L"@lumenkitres:VideoStorePanel\\\\missing.svg", ""},
      {L"@lumenkitres:", ""},
      {L"", ""},
      {L"@lumenkitres:..\\platform\\Common\\loading.gif", ""},
      {L"sysres:Common\\..\\..\\lumenkit\\leftpanel\\load_fail.png", ""},
      // The prefix is matched as written; an unknown one is a relative path.
      {L"@LUMENKITRES:leftpanel\\load_fail.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(Rel(CResources::Instance().ResolvePath(c.name)), c.file);
  }
}

TEST_F(ResourcesTest, AbsolutePathsResolveOutsideTheTree) {
  std::wstring abs = (m_root / "pictures" / "photo.jpg").wstring();
  PictureInfo info = CResources::Instance().Lookup(abs);
  EXPECT_TRUE(info.bFound);
  EXPECT_EQ(info.format, PictureFormat::Jpeg);
  EXPECT_EQ(info.cx, 200);
  EXPECT_EQ(info.cy, 120);
}

TEST(PictureHeaderTest, SizesFromHeadersAndRefusalOfBadOnes) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    PictureFormat format;
    int cx, cy;
  };
  std::string hugeJpegLen = Jpeg(10, 10);
  hugeJpegLen[4] = '\x7F';  // APP0 length past the end
  std::string zeroJpegLen = Jpeg(10, 10);
  zeroJpegLen[4] = 0;
  zeroJpegLen[5] = 1;  // a segment length below 2 would loop forever
  std::string scanFirst = std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + Jpeg(10, 10).substr(2);
  std::string shortSof = std::string("\xFF\xD8", 2) + Segment(0xC0, "\x08\x00");
  std::string badChunk = Png(8, 8);
  badChunk[12] = 'X';
  const std::vector<Case> cases = {
      {"png", Png(86, 42), true, PictureFormat::Png, 86, 42},
      {"gif", Gif(320, 2), true, PictureFormat::Gif, 320, 2},
      {"jpeg after other segments", Jpeg(640, 360), true, PictureFormat::Jpeg, 640, 360},
      {"svg px and fraction", "<?xml version=\"1.0\"?><svg width=\"24px\" height=\"17.5\"></svg>", true,
       PictureFormat::Svg, 24, 18},
      {"png truncated", Png(86, 42).substr(0, 23), false, PictureFormat::Png, 0, 0},
      {"png without IHDR", badChunk, false, PictureFormat::Png, 0, 0},
      {"png of zero width", Png(0, 5), false, PictureFormat::Png, 0, 0},
      {"png of absurd size", Png(0x7FFFFFFF, 0xFFFFFFFF), false, PictureFormat::Png, 0, 0},
      {"gif truncated", Gif(5, 5).substr(0, 8), false, PictureFormat::Gif, 0, 0},
      {"jpeg truncated in the frame header", Jpeg(64, 64).substr(0, 50), false, PictureFormat::Jpeg, 0, 0},
      {"jpeg segment longer than the file", hugeJpegLen, false, PictureFormat::Jpeg, 0, 0},
      {"jpeg segment length 1", zeroJpegLen, false, PictureFormat::Jpeg, 0, 0},
      {"jpeg image data before the frame", scanFirst, false, PictureFormat::Jpeg, 0, 0},
      {"jpeg frame header too short", shortSof, false, PictureFormat::Jpeg, 0, 0},
      {"jpeg of only fill bytes", std::string("\xFF\xD8\xFF\xFF\xFF", 5), false, PictureFormat::Jpeg, 0, 0},
      {"svg in percent", "<svg width=\"100%\" height=\"20\"/>", false, PictureFormat::Svg, 0, 0},
      {"svg without height", "<svg width=\"10\"/>", false, PictureFormat::Svg, 0, 0},
      {"svg negative", "<svg width=\"-4\" height=\"20\"/>", false, PictureFormat::Svg, 0, 0},
      {"svg huge", "<svg width=\"1e300\" height=\"20\"/>", false, PictureFormat::Svg, 0, 0},
      {"svg unclosed", "<svg width=\"10\" height=\"20\"", false, PictureFormat::Svg, 0, 0},
      {"xml but not svg", "<html width=\"10\" height=\"20\"/>", false, PictureFormat::Svg, 0, 0},
      {"empty", "", false, PictureFormat::Unknown, 0, 0},
      {"text", "hello", false, PictureFormat::Unknown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureHeader h = ParsePictureHeader(c.bytes);
    EXPECT_EQ(h.bOk, c.ok);
    EXPECT_EQ(h.format, c.format);
    EXPECT_EQ(h.cx, c.cx);
    EXPECT_EQ(h.cy, c.cy);
  }
}

TEST_F(ResourcesTest, MissingOrUnreadablePictureGivesZeroSizeAndARecordedFailure) {
  CResources& res = CResources::Instance();
  PictureInfo ok = res.Lookup(L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry.png");
  EXPECT_TRUE(ok.bFound);
  EXPECT_EQ(ok.cx, 86);
  EXPECT_EQ(ok.cy, 42);
  EXPECT_TRUE(res.Failures().empty());

  for (const wchar_t* name : {L"@lumenkitres:nothing\\\\here.svg", L"@lumenkitres:broken.png"}) {
    PictureInfo info = res.Lookup(name);
    EXPECT_FALSE(info.bFound);
    EXPECT_EQ(info.cx, 0);
    EXPECT_EQ(info.cy, 0);
  }
  res.Lookup(L"@lumenkitres:nothing\\\\here.svg");  // a repeat is recorded once
  ASSERT_EQ(res.Failures().size(), 2u);
  EXPECT_EQ(res.Failures()[0].strName, L"@lumenkitres:nothing\\\\here.svg");
  EXPECT_EQ(res.Failures()[0].strReason, "not found");
  EXPECT_EQ(res.Failures()[1].strName, L"@lumenkitres:broken.png");
  EXPECT_EQ(res.Failures()[1].strReason, "no picture size");
}

// A name that fails in the resource tree is not searched for again while
// the tree is the root; a path outside the tree is looked at every time.
TEST_F(ResourcesTest, AFailedNameInTheTreeIsRememberedUntilTheRootIsSetAgain) {
  CResources& res = CResources::Instance();
  const std::wstring outside = (m_root / "pictures" / "later.png").wstring();
  struct Case {
    const char* what;
    std::wstring name;
    std::string file;  // written after the first lookup
    bool bFoundBeforeNewRoot;
  };
  const Case cases[] = {
      {"a missing resource", L"@lumenkitres:VideoStorePanel\\later.png", "lumenkit/VideoStorePanel/later.png", false},
      {"a broken resource", L"@lumenkitres:broken.png", "lumenkit/broken.png", false},
      {"a path outside the tree", outside, "pictures/later.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(res.Lookup(c.name).bFound);
    Write(c.file, Png(12, 7));
    const PictureInfo again = res.Lookup(c.name);
    EXPECT_EQ(c.bFoundBeforeNewRoot, again.bFound);
  }
  res.SetRoot(m_root.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureInfo info = res.Lookup(c.name);
    EXPECT_TRUE(info.bFound);
    EXPECT_EQ(12, info.cx);
    EXPECT_EQ(7, info.cy);
  }
}

TEST_F(ResourcesTest, LayoutFilesAreReadWhole) {
  std::string text;
  EXPECT_TRUE(CResources::Instance().ReadResourceText(L"@lumenkitxtml:videostorepanel.XML", &text));
  EXPECT_EQ(text, "<layouts/>");
  EXPECT_FALSE(CResources::Instance().ReadResourceText(L"platformxtml:MivoWnd.xml", &text));
  EXPECT_FALSE(CResources::Instance().ReadResourceText(L"@lumenkitxtml:VideoStorePanel.xml", nullptr));
}

TEST_F(ResourcesTest, GroupedRequestsCompleteTogetherAfterTheGroupOnALaterTurn) {
  CResources& res = CResources::Instance();
  std::vector<std::string> done;
  auto note = [&done](const char* tag) {
    return [&done, tag](const PictureInfo& info) {
      done.push_back(std::string(tag) + ":" + std::to_string(info.cx) + "x" + std::to_string(info.cy));
    };
  };

  ASSERT_EQ(Util::Pw::ImageAsyncLoaderBeginGroup(), S_OK);
  res.RequestPicture(L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry.png", note("a"));
  Util::Pw::ImageAsyncLoaderBeginGroup();  // nested
  auto cancelled = res.RequestPicture(L"@lumenkitres:leftpanel\\\\load_fail.png", note("cancelled"));
  res.RequestPicture(L"@lumenkitres:missing.png", note("missing"));
  Util::Pw::ImageAsyncLoaderEndGroup();
  res.RequestPicture(L"sysres:Common/loading.gif", note("c"));
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(done.empty()) << "nothing completes while the outer group is open";
  EXPECT_TRUE(res.CancelRequest(cancelled));

  Util::Pw::ImageAsyncLoaderEndGroup();
  EXPECT_TRUE(done.empty()) << "closing the group completes nothing at once";
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(done, (std::vector<std::string>{"a:86x42", "missing:0x0", "c:20x20"}));
  EXPECT_EQ(res.PendingCount(), 0u);

  // Unmatched ends change nothing; an ungrouped request still waits a turn.
  Util::Pw::ImageAsyncLoaderEndGroup();
  EXPECT_EQ(res.GroupDepth(), 0);
  done.clear();
  res.RequestPicture(L"platformres:Common\\loading.gif", note("d"));
  EXPECT_TRUE(done.empty());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(done, (std::vector<std::string>{"d:32x30"}));
}

TEST_F(ResourcesTest, ACallbackMayCancelAPeerOrRequestAgain) {
  CResources& res = CResources::Instance();
  std::vector<std::string> done;
  CResources::RequestId second = 0;
  Util::Pw::ImageAsyncLoaderBeginGroup();
  res.RequestPicture(L"sysres:Common/loading.gif", [&](const PictureInfo&) {
    done.push_back("first");
    res.CancelRequest(second);
    res.RequestPicture(L"sysres:Common/loading.gif", [&](const PictureInfo&) { done.push_back("again"); });
  });
  second = res.RequestPicture(L"sysres:Common/loading.gif", [&](const PictureInfo&) { done.push_back("second"); });
  Util::Pw::ImageAsyncLoaderEndGroup();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(done, (std::vector<std::string>{"first", "again"}));
}

TEST_F(ResourcesTest, ResetDropsPendingRequests) {
  int calls = 0;
  CResources::Instance().RequestPicture(L"sysres:Common/loading.gif", [&](const PictureInfo&) { ++calls; });
  CResources::Instance().Reset();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(calls, 0);
}

TEST(ResourceRootTest, TheEnvironmentNamesTheTreeElseTheBuiltInOneIsUsed) {
  CResources& res = CResources::Instance();
  ::setenv("LUMENFOLD_RES", "/opt/lumenfold/res", 1);
  res.Reset();
  EXPECT_EQ(res.Root(), "/opt/lumenfold/res");
  ::unsetenv("LUMENFOLD_RES");
  res.Reset();
  EXPECT_EQ(fs::weakly_canonical(res.Root()), fs::weakly_canonical(std::string(LX_SOURCE_DIR) + "/platform/pw/res"));
}

TEST(ShippedResourcesTest, TheShippedTreeIsFoundAndItsPicturesHaveSizes) {
  CResources& res = CResources::Instance();
  res.Reset();
  ASSERT_FALSE(res.Root().empty());
  struct Case {
    const wchar_t* name;
    int cx, cy;
  };
  const Case cases[] = {
      {L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry.png", 86, 42},
      {L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading21.png", 18, 18},
      {L"@lumenkitres:videostorepanel\\BottomState\\error\\error26.png", 18, 18},
      {L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\bg_guess.jpg", 200, 120},
      {L"sysres:Common/loading.gif", 32, 32},
      {L"@lumenkitres:VideoStorePanel\\\\RankPage\\\\hotbg.pwt", 100, 6},  // the size its layout gives it
      // The expectation thermometer is asked for in tens of percent.
      {L"@lumenkitres:videostorepanel\\notice\\bg_thermometer_100.svg", 12, 24},
      // The album stack: two strips in the 14 px above the poster, the upper one narrower.
      {L"@lumenkitres:videostorepanel\\moviealbum\\laminatedpictop.svg", 156, 7},
      {L"@lumenkitres:videostorepanel\\moviealbum\\laminatedpicbottom.svg", 168, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    PictureInfo info = res.Lookup(c.name);
    EXPECT_TRUE(info.bFound);
    EXPECT_EQ(info.cx, c.cx);
    EXPECT_EQ(info.cy, c.cy);
  }
  EXPECT_TRUE(res.Failures().empty());
}

// Every picture name the layouts, the style sheet and the code write. A name
// the code formats ("%d", "%02d", "{}") stands for the ones its numbers give:
// it comes as one entry of the numbers 0 to 10 and the tens to 100.
struct NamedPicture {
  std::string name;
  std::vector<std::string> numbered;  // empty for a plain name
};
std::vector<NamedPicture> NamedPictures() {
  const std::regex name(R"((@lumenkitres:|platformres:|sysres:)[^"';<>\s)]*\.(svg|png|pwt|gif|jpg|webp))",
                        std::regex::icase);
  std::set<std::string> seen;
  std::vector<NamedPicture> names;
  const fs::path source(LX_SOURCE_DIR);
  for (const char* top : {"src", "platform", "host"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".xml" && ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const std::string body = text.str();
      for (std::sregex_iterator it(body.begin(), body.end(), name), end; it != end; ++it) {
        const std::string found = it->str();
        if (!seen.insert(found).second) continue;
        NamedPicture named{found, {}};
        if (std::regex_search(found, std::regex(R"(%02d|%d|\{\})"))) {
          for (int n = 0; n <= 100; n += n < 10 ? 1 : 10) {
            char two[16];
            std::snprintf(two, sizeof two, "%02d", n);
            const std::string one = std::regex_replace(found, std::regex("%02d"), two);
            named.numbered.push_back(std::regex_replace(one, std::regex(R"(%d|\{\})"), std::to_string(n)));
          }
        }
        names.push_back(std::move(named));
      }
    }
  }
  return names;
}

// A flat picture of one colour (the old grey squares) is no picture.
bool HasTwoColours(const lx::plat::CPwPicture& picture) {
  cairo_surface_t* surface = picture.FrameAt(0).surface;
  cairo_surface_flush(surface);
  const int cx = cairo_image_surface_get_width(surface), cy = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < cy && colours.size() < 2; ++y)
    for (int x = 0; x < cx && colours.size() < 2; ++x)
      colours.insert(*reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + std::size_t(x) * 4));
  return colours.size() >= 2;
}

TEST(ShippedResourcesTest, EveryPictureALayoutStyleOrTheCodeNamesIsARealPicture) {
  CResources& res = CResources::Instance();
  res.Reset();
  const std::vector<NamedPicture> names = NamedPictures();
  ASSERT_GT(names.size(), 250u) << "the scan finds the names the layouts and the code write";
  for (const NamedPicture& named : names) {
    SCOPED_TRACE(named.name);
    // A formatted name: the numbers that have a picture (at least one).
    std::vector<std::string> files;
    if (named.numbered.empty()) files.push_back(named.name);
    for (const std::string& n : named.numbered)
      if (!res.ResolvePath(lx::Utf8ToWide(n)).empty()) files.push_back(n);
    ASSERT_FALSE(files.empty()) << "no picture for any number";
    for (const std::string& name : files) {
      SCOPED_TRACE(name);
      const std::wstring wide = lx::Utf8ToWide(name);
      ASSERT_TRUE(res.Lookup(wide).bFound) << "no such picture";
      lx::plat::PwPictureRef picture = lx::plat::PwLoadPicture(wide, 0, 0);
      ASSERT_TRUE(picture && !picture->Empty()) << "does not decode";
      EXPECT_TRUE(HasTwoColours(*picture)) << "one flat colour";
    }
  }
}

// The live page's tab buttons are as wide as their captions; the chosen one's
// underline runs under the whole caption, not under a middle part of it.
TEST(ShippedResourcesTest, TheLiveTabsUnderlineSpansTheWholeButton) {
  CResources& res = CResources::Instance();
  res.Reset();
  const wchar_t* const names[] = {L"@lumenkitres:VideoStorePanel\\live\\tabbtn_sport_select.svg",
                                  L"@lumenkitres:VideoStorePanel\\live\\tabbtn_game_select.svg"};
  for (const wchar_t* name : names) {
    for (int cx : {56, 76, 120}) {
      SCOPED_TRACE(lx::WideToUtf8(name) + " at " + std::to_string(cx));
      lx::plat::PwPictureRef picture = lx::plat::PwLoadPicture(name, cx, 24);
      ASSERT_TRUE(picture && !picture->Empty());
      cairo_surface_t* surface = picture->FrameAt(0).surface;
      cairo_surface_flush(surface);
      ASSERT_EQ(cairo_image_surface_get_width(surface), cx);
      const int stride = cairo_image_surface_get_stride(surface);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      // The bar's row: the one near the bottom with the most opaque pixels.
      int first = cx, last = -1;
      for (int y = 18; y < 24; ++y)
        for (int x = 0; x < cx; ++x) {
          const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + x * 4);
          if ((px >> 24) >= 0xC0) first = std::min(first, x), last = std::max(last, x);
        }
      ASSERT_GE(last, 0) << "no underline";
      // Only the bar's rounded ends may fall short of the edges.
      EXPECT_LE(first, cx / 20);
      EXPECT_GE(last, cx - 1 - cx / 20);
      // Above the bar the button stays clear, so the caption is not covered.
      for (int x = 0; x < cx; ++x)
        EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(data + std::size_t(10) * stride + x * 4) >> 24, 0u);
    }
  }
}

// The match cards' pictures at the size their elements show them: the chosen
// match's marker fills its 4-pixel strip across the whole item, and the live
// badge's faces are plates reaching every edge of the badge (no round blob
// inside or beyond it).
TEST(ShippedResourcesTest, TheMatchMarkerAndLiveBadgeFillTheirElements) {
  CResources& res = CResources::Instance();
  res.Reset();
  struct Case {
    const wchar_t* name;
    int cx, cy;  // the picture's own size, which the element takes
  };
  const Case cases[] = {
      {L"@lumenkitres:videostorepanel\\gamematch\\biao.svg", 140, 4},
      {L"@lumenkitres:VideoStorePanel\\gamematch\\livenormal.svg", 76, 24},
      {L"@lumenkitres:VideoStorePanel\\gamematch\\livehover_backgroundcolor.svg", 76, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    const PictureInfo info = res.Lookup(c.name);
    ASSERT_TRUE(info.bFound);
    EXPECT_EQ(info.cx, c.cx);
    EXPECT_EQ(info.cy, c.cy);
    lx::plat::PwPictureRef picture = lx::plat::PwLoadPicture(c.name, 0, 0);
    ASSERT_TRUE(picture && !picture->Empty());
    cairo_surface_t* surface = picture->FrameAt(0).surface;
    cairo_surface_flush(surface);
    ASSERT_EQ(cairo_image_surface_get_width(surface), c.cx);
    ASSERT_EQ(cairo_image_surface_get_height(surface), c.cy);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto alpha = [&](int x, int y) {
      return *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + std::size_t(x) * 4) >> 24;
    };
    // Every column is covered at mid height, and near the corners (inside
    // a small rounding) the face is there as well.
    for (int x = 0; x < c.cx; ++x) EXPECT_GE(alpha(x, c.cy / 2), 0xC0u) << "x " << x;
    const int in = std::min(3, c.cy / 2);
    EXPECT_GE(alpha(in, in), 0xC0u);
    EXPECT_GE(alpha(c.cx - 1 - in, c.cy - 1 - in), 0xC0u);
  }
}

// A picture as the painter shows it on an element of that size.
struct Shown {
  lx::plat::PwPictureRef picture;
  cairo_surface_t* surface = nullptr;
  int cx = 0, cy = 0;
  std::uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * cairo_image_surface_get_stride(surface) +
                                                   std::size_t(x) * 4);
  }
  unsigned Alpha(int x, int y) const { return At(x, y) >> 24; }
};
Shown ShowAt(const wchar_t* name, int cx, int cy) {
  Shown s;
  s.picture = lx::plat::PwLoadPicture(name, cx, cy);
  if (!s.picture || s.picture->Empty()) return s;
  s.surface = s.picture->FrameAt(0).surface;
  cairo_surface_flush(s.surface);
  s.cx = cairo_image_surface_get_width(s.surface);
  s.cy = cairo_image_surface_get_height(s.surface);
  return s;
}

// The heat bar: its fill, stretched to the value, covers its length in a
// strong colour, and the track under it is a faint one, so a bar shows its
// value rather than looking full.
TEST(ShippedResourcesTest, TheHeatBarsFillIsStrongAndItsTrackFaint) {
  CResources::Instance().Reset();
  const Shown track = ShowAt(L"@lumenkitres:VideoStorePanel\\RankPage\\hotbg.pwt", 100, 6);
  const Shown fill = ShowAt(L"@lumenkitres:VideoStorePanel\\RankPage\\hotfront.pwt", 60, 6);
  ASSERT_TRUE(track.surface && fill.surface);
  for (int x = 3; x < fill.cx - 3; ++x) EXPECT_GE(fill.Alpha(x, fill.cy / 2), 0xF0u) << "fill x " << x;
  for (int x = 0; x < track.cx; ++x) EXPECT_LE(track.Alpha(x, track.cy / 2), 0x60u) << "track x " << x;
}

// A divider drawn at its own size (its element sizes to the picture) is a
// thin line that fades in from its left end, not a square.
TEST(ShippedResourcesTest, AContentSizedDividerIsAThinFadingLine) {
  CResources::Instance().Reset();
  struct Case {
    const wchar_t* name;
    int minWidth;
  };
  const Case cases[] = {
      // The expanded album card's line between its title and its count.
      {L"@lumenkitres:videostorepanel\\MovieAlbum\\line.svg", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    const Shown line = ShowAt(c.name, 0, 0);
    ASSERT_TRUE(line.surface);
    EXPECT_GE(line.cx, c.minWidth);
    EXPECT_LE(line.cy, 2);
    const int y = line.cy / 2;
    EXPECT_GE(line.Alpha(line.cx / 2, y), 0xC0u);
    EXPECT_LE(line.Alpha(0, y), 0x20u);
  }
}

// A line picture fades at both ends along its long side and is strong in
// its middle, whichever way it runs.
TEST(ShippedResourcesTest, ALineFadesAtBothEnds) {
  CResources::Instance().Reset();
  for (const wchar_t* name : {L"@lumenkitres:videostorepanel\\MovieAlbum\\line.svg",
                              L"@lumenkitres:videostorepanel\\GuseeChasing\\line.svg",
                              L"@lumenkitres:videostorepanel\\gamematch\\line.svg",
                              L"@lumenkitres:videostorepanel\\TopRightRanking\\everyoneWatchLine.pwt"}) {
    SCOPED_TRACE(lx::WideToUtf8(name));
    const Shown line = ShowAt(name, 0, 0);
    ASSERT_TRUE(line.surface);
    const bool bAcross = line.cx >= line.cy;
    const int n = bAcross ? line.cx : line.cy;
    ASSERT_GE(n, 4);
    auto alpha = [&](int i) { return bAcross ? line.Alpha(i, line.cy / 2) : line.Alpha(line.cx / 2, i); };
    EXPECT_LE(alpha(0), 0x30u) << "first end";
    EXPECT_LE(alpha(n - 1), 0x30u) << "last end";
    EXPECT_GE(alpha(n / 2), 0xC0u) << "middle";
  }
}

// The columns' failed states, the account page's empty, failed and
// not-found states, the browser's default failure picture and the browser
// frame's failure views (floating, and on a white page) show their picture at
// its own size: the mark in it is as large as the one of the other failed
// states (the page's and the carousels' failure picture), not a small mark in
// a 24 px box. A picture for a white page is light where the others are dark.
TEST(ShippedResourcesTest, AFailureOrEmptyPictureShowsItsMarkAsLargeAsThePages) {
  CResources::Instance().Reset();
  // The width of the opaque part of a picture shown at its own size.
  auto markWidth = [](const Shown& shown) {
    int left = shown.cx, right = -1;
    for (int y = 0; y < shown.cy; ++y)
      for (int x = 0; x < shown.cx; ++x)
        if (shown.Alpha(x, y) >= 0x80) left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : right - left + 1;
  };
  // The mean grey level (0 to 255) of the picture's opaque pixels.
  auto meanLevel = [](const Shown& shown) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < shown.cy; ++y)
      for (int x = 0; x < shown.cx; ++x) {
        const std::uint32_t p = shown.At(x, y);
        const unsigned a = p >> 24;
        if (a < 0x80) continue;
        const double r = ((p >> 16) & 0xFF) * 255.0 / a, g = ((p >> 8) & 0xFF) * 255.0 / a, b = (p & 0xFF) * 255.0 / a;
        sum += 0.299 * r + 0.587 * g + 0.114 * b;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  const Shown page = ShowAt(L"@lumenkitres:leftpanel\\load_fail.png", 0, 0);
  ASSERT_TRUE(page.surface);
  const int pageMark = markWidth(page);
  ASSERT_GE(pageMark, 40);
  struct Case {
    const wchar_t* name;
    bool bWhitePage;
  };
  const Case cases[] = {
      {L"@lumenkitres:videostorepanel\\MovieAlbum\\Emptybg.png", false},
      {L"@lumenkitres:videostorepanel\\RankPage\\empty.png", false},
      {L"@lumenkitres:HotSpots\\accountPage\\empty.png", false},
      {L"@lumenkitres:leftpanel\\error_404.svg", false},
      {L"@lumenkitres:leftpanel\\load_fail_floating.png", false},
      {L"platformres:LeftPanel\\load_fail.png", false},
      {L"platformres:LeftPanel\\load_fail_floating.png", false},
      {L"platformres:LeftPanel\\load_fail_bgwhite.png", true},
      {L"platformres:LeftPanel\\load_fail_bgwhite_floating.png", true},
      {L"platformres:Common\\no_result.svg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    const Shown shown = ShowAt(c.name, 0, 0);
    ASSERT_TRUE(shown.surface);
    EXPECT_EQ(shown.cx, page.cx);
    EXPECT_EQ(shown.cy, page.cy);
    EXPECT_GE(markWidth(shown), pageMark * 9 / 10);
    if (c.bWhitePage) EXPECT_GE(meanLevel(shown), 180.0);
    else EXPECT_LE(meanLevel(shown), 110.0);
  }
}

// A round avatar mask covers its corners in the colour of the plate it lies
// on (not the page's), and leaves the plate's own rounded corners showing.
TEST(ShippedResourcesTest, ARoundAvatarMaskHasTheColourOfThePlateUnderIt) {
  CResources& res = CResources::Instance();
  res.Reset();
  struct Case {
    const wchar_t* mask;
    int cx, cy;  // the mask's element
    const wchar_t* plate;
    int plateCx, plateCy;  // the plate's element
    int x, y;  // the mask's place on the plate
  };
  const Case cases[] = {
      // The hot-spots creator: the avatar at the name plate's left end.
      {L"@lumenkitres:hotspots\\\\mask_subavatar_mini.svg", 30, 30, L"@lumenkitres:HotSpots\\\\bg_account.pwt", 142, 30,
       0, 0},
      // The feed's creator: the avatar inside its face, 5 in and centred in a 30 px frame.
      {L"@lumenkitres:VideoStorePanel\\\\newFeeds\\\\mask_subavatar_mini.svg", 26, 26,
       L"@lumenkitres:VideoStorePanel\\\\newFeeds\\\\buttonBg.pwt", 120, 40, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.mask));
    const Shown mask = ShowAt(c.mask, c.cx, c.cy);
    const Shown plate = ShowAt(c.plate, c.plateCx, c.plateCy);
    ASSERT_TRUE(mask.surface && plate.surface);
    ASSERT_EQ(mask.cx, c.cx);
    ASSERT_EQ(plate.cx, c.plateCx);
    // Inside the circle the avatar shows: the mask is clear there.
    EXPECT_EQ(mask.Alpha(c.cx / 2, c.cy / 2), 0u);
    // Where the mask covers (off the circle, inside the plate's rounding) it
    // is the plate's colour, each channel within a few levels.
    int covered = 0;
    for (int y = 0; y < c.cy; ++y)
      for (int x = 0; x < c.cx; ++x) {
        if (mask.Alpha(x, y) < 0xFF) continue;
        const int px = c.x + x, py = c.y + y;
        if (px < 2 || py < 2 || px >= c.plateCx - 2 || py >= c.plateCy - 2) continue;  // the plate's edge line
        ++covered;
        const std::uint32_t m = mask.At(x, y), p = plate.At(px, py);
        ASSERT_EQ(p >> 24, 0xFFu) << "the plate is opaque under the mask at " << px << "," << py;
        for (int shift : {0, 8, 16})
          ASSERT_NEAR(int((m >> shift) & 0xFF), int((p >> shift) & 0xFF), 4) << "at " << x << "," << y;
      }
    EXPECT_GT(covered, 8) << "the mask covers its corners";
    // Where the plate is rounded away (its very corners), the mask lets what
    // lies under the plate show as well.
    for (int y : {0, c.cy - 1})
      for (int x : {0, c.cx - 1}) {
        const int px = c.x + x, py = c.y + y;
        EXPECT_LE(mask.Alpha(x, y), plate.Alpha(px, py) + 0x20u) << "corner " << x << "," << y;
      }
  }
}

// One face stretched over buttons as wide as their captions looks the same at
// each end whatever the width: the clear part of its corners (its rounding)
// does not widen with the button.
TEST(ShippedResourcesTest, AFaceStretchedOverButtonsOfManyWidthsKeepsItsCorners) {
  CResources& res = CResources::Instance();
  res.Reset();
  struct Case {
    const wchar_t* face;
    int cy;
    std::vector<int> widths;  // the buttons it is shown on
  };
  const Case cases[] = {
      {L"@lumenkitres:HotSpots\\\\accountPage\\\\bg_tag_normal.pwt", 40, {30, 69, 78, 120}},
      {L"@lumenkitres:HotSpots\\\\accountPage\\\\bg_tag_hover.pwt", 40, {30, 69, 78, 120}},
      {L"@lumenkitres:VideoStorePanel\\\\newFeeds\\\\buttonBg.pwt", 40, {44, 98, 120, 155}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.face));
    // Per width: how far in from each end the top and bottom rows stay clear.
    std::vector<std::vector<int>> corners;
    for (int cx : c.widths) {
      SCOPED_TRACE(cx);
      const Shown face = ShowAt(c.face, cx, c.cy);
      ASSERT_TRUE(face.surface);
      ASSERT_EQ(face.cx, cx);
      const unsigned middle = face.Alpha(cx / 2, c.cy / 2);
      ASSERT_GT(middle, 0u) << "the face is there";
      std::vector<int> inset;
      for (int y : {0, 1, c.cy - 2, c.cy - 1}) {
        int left = 0, right = 0;
        while (left < cx / 2 && face.Alpha(left, y) * 2 < middle) ++left;
        while (right < cx / 2 && face.Alpha(cx - 1 - right, y) * 2 < middle) ++right;
        inset.push_back(left);
        inset.push_back(right);
      }
      corners.push_back(inset);
    }
    for (std::size_t i = 1; i < corners.size(); ++i)
      EXPECT_EQ(corners[i], corners[0]) << "at " << c.widths[i] << " against " << c.widths[0];
  }
}

// A ground that texts lie on is one even plate under them, no glyph of its
// own: the official-animate player's "看正片" faces under their caption, and
// the creator card's text panel (180 x 91) under its name, title and
// subtitle, whose top rows fade in over the picture's lower edge.
TEST(ShippedResourcesTest, AGroundUnderTextsIsAnEvenPlate) {
  CResources::Instance().Reset();
  struct Case {
    const wchar_t* name;
    int cx, cy;     // the element it is shown on
    int yEven;      // from this row on it is even
    bool bFadesIn;  // its top row is clear
  };
  const Case cases[] = {
      {L"@lumenkitres:VideoStorePanel\\\\ColumnPlayer\\\\watchOfficialNor_anim.svg", 70, 28, 4, false},
      {L"@lumenkitres:VideoStorePanel\\\\ColumnPlayer\\\\watchOfficialhover_anim.svg", 70, 28, 4, false},
      {L"@lumenkitres:videostorepanel\\\\hotVH.svg", 180, 91, 13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    const Shown ground = ShowAt(c.name, c.cx, c.cy);
    ASSERT_TRUE(ground.surface);
    ASSERT_EQ(ground.cx, c.cx);
    ASSERT_EQ(ground.cy, c.cy);
    const std::uint32_t even = ground.At(c.cx / 2, c.cy - 5);
    EXPECT_EQ(even >> 24, 0xFFu);
    int nUneven = 0;
    for (int y = c.yEven; y < c.cy - 4; ++y)
      for (int x = 4; x < c.cx - 4; ++x) nUneven += ground.At(x, y) != even;
    EXPECT_EQ(nUneven, 0);
    if (c.bFadesIn) {
      EXPECT_LE(ground.Alpha(c.cx / 2, 0), 0x20u);
      for (int y = 1; y < c.yEven; ++y) EXPECT_GE(ground.Alpha(c.cx / 2, y), ground.Alpha(c.cx / 2, y - 1)) << y;
    }
  }
}

// The guess-chase strip's backdrop is drawn at its frame's size and is a
// shade, not a plate: no rounded corners, and it fades out before its
// lower edge so no box edge stands below the strip's pictures.
TEST(ShippedResourcesTest, TheGuessChaseStripBackdropIsAShadeAcrossItsFrame) {
  CResources& res = CResources::Instance();
  res.Reset();
  const wchar_t* name = L"@lumenkitres:videostorepanel\\\\GuseeChasing\\\\topbg.png";
  const PictureInfo info = res.Lookup(name);
  ASSERT_TRUE(info.bFound);
  EXPECT_EQ(info.cx, 1020);  // "GuessChasingFrame" on a page of five columns
  EXPECT_EQ(info.cy, 83);
  const Shown shade = ShowAt(name, 0, 0);
  ASSERT_TRUE(shade.surface);
  ASSERT_EQ(shade.cx, info.cx);
  ASSERT_EQ(shade.cy, info.cy);
  for (int y = 0; y < shade.cy; ++y) {
    for (int x : {0, 1, shade.cx - 2, shade.cx - 1})
      EXPECT_EQ(shade.At(x, y), shade.At(shade.cx / 2, y)) << x << "," << y;
    if (y > 0) {
      EXPECT_LE(shade.Alpha(0, y), shade.Alpha(0, y - 1)) << "row " << y;
    }
  }
  EXPECT_GT(shade.Alpha(0, 0), 0x40u);
  EXPECT_LE(shade.Alpha(0, shade.cy - 1), 0x08u);
}

// The guess-chase card's icon plate sits in the poster's lower right corner
// at its picture's own size: a small plate, wider than tall and far smaller
// than the 180 x 75 card, flush with the two edges it meets (its right and
// bottom rows covered to the corner), its inner corner rounded off (clear).
TEST(ShippedResourcesTest, TheGuessChaseIconPlateIsASmallPlateInItsCorner) {
  CResources& res = CResources::Instance();
  res.Reset();
  const wchar_t* name = L"@lumenkitres:videostorepanel\\\\GuseeChasing\\\\iconBg.png";
  const PictureInfo info = res.Lookup(name);
  ASSERT_TRUE(info.bFound);
  EXPECT_GT(info.cx, info.cy);
  EXPECT_LE(info.cx, 180 / 5);
  EXPECT_LE(info.cy, 75 / 3);
  const Shown plate = ShowAt(name, 0, 0);
  ASSERT_TRUE(plate.surface);
  ASSERT_EQ(plate.cx, info.cx);
  ASSERT_EQ(plate.cy, info.cy);
  const unsigned body = plate.Alpha(plate.cx - 1, plate.cy - 1);
  EXPECT_GT(body, 0x40u) << "the plate covers its corner";
  for (int x = 0; x < plate.cx; ++x) EXPECT_GT(plate.Alpha(x, plate.cy - 1), 0x40u) << "bottom row, " << x;
  for (int y = 0; y < plate.cy; ++y) EXPECT_GT(plate.Alpha(plate.cx - 1, y), 0x40u) << "right column, " << y;
  EXPECT_EQ(plate.Alpha(0, 0), 0u) << "the inner corner is rounded";
}

std::string ReadBytes(const fs::path& path);

// Every element a layout sizes by its picture (no size of its own along an
// axis, not stretched by its anchor, no text) fits inside its parent's fixed
// size along the axes its parent does not stack: with its margins, its
// picture is no taller (in a row) or wider (in a column, or in a frame) than
// the room there, so no face is cut.
TEST(ShippedResourcesTest, APictureSizedElementFitsTheFixedSizeOfItsParent) {
  CResources& res = CResources::Instance();
  res.Reset();
  const std::regex tag(R"(<(/?)(\w+)((?:\s+\w+="[^"]*")*)\s*(/?)>)");
  const std::regex attr(R"re((\w+)="([^"]*)")re");
  using Attrs = std::map<std::string, std::string>;
  auto ints = [](const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(std::atoi(part.c_str()));
    return out;
  };
  std::size_t checked = 0;
  std::vector<std::string> cut;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(LX_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string body = ReadBytes(entry.path());
    std::vector<std::pair<std::string, Attrs>> open;
    for (std::sregex_iterator it(body.begin(), body.end(), tag), end; it != end; ++it) {
      const std::smatch& m = *it;
      if (m[1] == "/") {
        if (!open.empty()) open.pop_back();
        continue;
      }
      Attrs a;
      const std::string list = m[3];
      for (std::sregex_iterator at(list.begin(), list.end(), attr); at != end; ++at) a[(*at)[1]] = (*at)[2];
      const bool bSelfClosing = m[4] == "/";
      std::string picture;
      for (const char* key : {"picture", "images"})
        if (a.count(key) && picture.empty()) picture = a[key].substr(0, a[key].find(';'));
      const bool bText = a.count("caption") || a.count("text");
      if (!picture.empty() && !bText && !open.empty()) {
        const std::string& kind = open.back().first;
        Attrs& parent = open.back().second;
        const std::vector<int> room = ints(parent["size"]);
        const std::vector<int> own = ints(a["size"]);
        std::vector<int> margin = ints(a["margin"]);
        if (margin.size() == 1) margin.assign(4, margin[0]);
        margin.resize(4, 0);
        const std::string anchorText = a["anchor"];
        const std::string far = anchorText.find(',') == std::string::npos ? "" : anchorText.substr(anchorText.find(','));
        const bool bRow = kind == "StackPanel" && parent["orientation"] == "horizontal";
        const bool bColumn = kind == "StackPanel" && !bRow;
        const PictureInfo info = res.Lookup(lx::Utf8ToWide(picture));
        for (int axis : {0, 1}) {
          if (room.size() != 2 || room[axis] <= 0 || !info.bFound) continue;
          if ((axis == 0 && bRow) || (axis == 1 && bColumn)) continue;  // the stacking axis
          if (own.size() == 2 && own[axis] > 0) continue;
          if (far.find(axis == 0 ? "RIGHT" : "BOTTOM") != std::string::npos) continue;
          ++checked;
          const int need = (axis == 0 ? info.cx + margin[0] + margin[2] : info.cy + margin[1] + margin[3]);
          if (need > room[axis])
            cut.push_back(fs::relative(entry.path(), LX_SOURCE_DIR).string() + " \"" + a["name"] + "\" " + picture +
                          (axis == 0 ? " across: " : " down: ") + std::to_string(need) + " > " +
                          std::to_string(room[axis]));
        }
      }
      if (!bSelfClosing) open.emplace_back(m[2], std::move(a));
    }
  }
  EXPECT_GT(checked, 20u) << "the scan finds the picture-sized elements";
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Two PNG files hold the same picture (the compressor's bytes may differ
// between zlib versions, the pixels may not).
bool SamePixels(const std::string& a, const std::string& b) {
  std::string error;
  lx::plat::PwPictureRef pa = lx::plat::PwDecodePicture(a, 0, 0, &error);
  lx::plat::PwPictureRef pb = lx::plat::PwDecodePicture(b, 0, 0, &error);
  if (!pa || !pb || pa->Empty() || pb->Empty()) return false;
  cairo_surface_t* sa = pa->FrameAt(0).surface;
  cairo_surface_t* sb = pb->FrameAt(0).surface;
  cairo_surface_flush(sa);
  cairo_surface_flush(sb);
  const int cx = cairo_image_surface_get_width(sa), cy = cairo_image_surface_get_height(sa);
  if (cx != cairo_image_surface_get_width(sb) || cy != cairo_image_surface_get_height(sb)) return false;
  for (int y = 0; y < cy; ++y)
    if (std::memcmp(cairo_image_surface_get_data(sa) + std::size_t(y) * cairo_image_surface_get_stride(sa),
                    cairo_image_surface_get_data(sb) + std::size_t(y) * cairo_image_surface_get_stride(sb),
                    std::size_t(cx) * 4) != 0)
      return false;
  return true;
}

// The skin tool run into a fresh folder draws every committed picture as it
// is committed: no picture of the tree was drawn by an older rule or size.
TEST(ShippedResourcesTest, TheSkinToolRedrawsEveryCommittedPictureAsItIs) {
  const fs::path tree = fs::path(LX_SOURCE_DIR) / "platform" / "pw" / "res";
  char pattern[] = "/tmp/lx-skin-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path out(pattern);
  const std::string cmd = "python3 '" + (tree / "tools" / "skin.py").string() + "' --out '" + out.string() +
                          "' > '" + (out / "log.txt").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = ReadBytes(out / "log.txt");
  fs::remove(out / "log.txt");
  EXPECT_EQ(status, 0) << log;
  std::vector<std::string> differing, missing;
  std::size_t drawn = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++drawn;
    const fs::path rel = fs::relative(entry.path(), out);
    const fs::path committed = tree / rel;
    if (!fs::is_regular_file(committed)) {
      missing.push_back(rel.string());
      continue;
    }
    const std::string a = ReadBytes(entry.path()), b = ReadBytes(committed);
    if (a == b) continue;
    const std::string ext = rel.extension().string();
    if ((ext == ".png" || ext == ".pwt") && SamePixels(a, b)) continue;
    differing.push_back(rel.string());
  }
  fs::remove_all(out);
  EXPECT_GT(drawn, 600u) << "the tool draws the whole list";
  EXPECT_TRUE(differing.empty()) << "drawn otherwise than committed: " << ::testing::PrintToString(differing);
  EXPECT_TRUE(missing.empty()) << "drawn but not committed: " << ::testing::PrintToString(missing);
}

}  // namespace
