// The golden pictures: the host runs the small scenarios of
// tests/host/pictures and every picture they take is compared with its
// golden in tests/host/golden. A failure writes the actual picture and the
// difference (differing pixels red) to build/test/test-output/golden.
// Rewrite the goldens with LUMENFOLD_UPDATE_GOLDEN=1 and look at them
// before committing.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basalt/testing/FileText.h"
#include "pw/testing/PwGolden.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = LX_SOURCE_DIR;
const std::string kHost = std::string(LX_BINARY_DIR) + "/bin/lumenfold-host";
const std::string kGoldenDir = kSource + "/tests/host/golden";
const std::string kOutputDir = std::string(LX_BINARY_DIR) + "/test-output/golden";

struct HostRun {
  int exitCode = -1;
  std::string err;
};

class HostPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/lx_host_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  // Runs a scenario of tests/host/pictures with a fresh state; the pictures
  // land in m_dir/pictures. bWeb: on the real web engine under a virtual
  // display of its own.
  HostRun RunScenario(const std::string& scenario, bool bWeb, const std::string& catalog = kSource + "/host/catalog",
                      const std::string& extra = "") {
    return RunScenarioFile(kSource + "/tests/host/pictures/" + scenario, bWeb, catalog, extra);
  }
  HostRun RunScenarioFile(const std::string& path, bool bWeb, const std::string& catalog = kSource + "/host/catalog",
                          const std::string& extra = "") {
    HostRun run;
    const std::string errPath = m_dir + "/err.txt";
    std::string env = "XDG_CONFIG_HOME='" + m_dir + "/config' XDG_STATE_HOME='" + m_dir + "/state' XDG_DATA_HOME='" +
                      m_dir + "/data' FONTCONFIG_FILE='" + kSource + "/platform/pw/res/fonts/fonts.conf' ";
    if (bWeb) {
      env += "GTK_A11Y=none WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 GSK_RENDERER=cairo "
             "WEBKIT_DISABLE_COMPOSITING_MODE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a ";
    } else {
      env = "DISPLAY= WAYLAND_DISPLAY= " + env;
    }
    const std::string cmd = env + "'" + kHost + "' --scenario '" + path + "' --catalog '" + catalog + "' --state '" + m_dir + "/run' --pictures '" +
                            m_dir + "/pictures' " + extra + " >/dev/null 2>'" + errPath + "'";
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = lx::testing::ReadFileText(errPath);
    return run;
  }

  // Copies the source folder `from` to m_dir/`to` and gives back its path.
  std::string CopyOfSourceFolder(const std::string& from, const std::string& to) {
    const std::string copy = m_dir + "/" + to;
    std::error_code ec;
    fs::copy(kSource + "/" + from, copy, fs::copy_options::recursive, ec);
    EXPECT_FALSE(ec) << ec.message();
    return copy;
  }

  // A copy of the sample catalogue in m_dir/catalog, to change for one run.
  std::string CopyCatalog() { return CopyOfSourceFolder("host/catalog", "catalog"); }
  void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }
  // Every file below dir with its size and a hash of its bytes.
  static std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string bytes = lx::testing::ReadFileText(e.path().string());
      out.push_back(fs::relative(e.path(), dir).string() + " " + std::to_string(bytes.size()) + " " +
                    std::to_string(std::hash<std::string>()(bytes)));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void ExpectLooksAsItsGolden(const std::string& file, const HostRun& run) {
    const std::string path = m_dir + "/pictures/" + file;
    cairo_surface_t* actual = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(actual)) << "the run wrote no " << path << "\n" << run.err;
    const lx::testing::GoldenResult result = lx::testing::CompareGolden(actual, kGoldenDir + "/" + file, kOutputDir);
    cairo_surface_destroy(actual);
    EXPECT_TRUE(result.bOk) << result.strMessage;
  }

  std::string m_dir;
};

// One picture scenario of tests/host/pictures/goldens.list with the
// pictures it takes. Each is a test entry of its own (tests/CMakeLists.txt
// reads the same list), so that they run side by side.
struct PictureScenario {
  std::string scenario;
  bool bWeb = false;
  std::vector<std::string> pictures;
};

std::vector<PictureScenario> PictureScenarios() {
  std::vector<PictureScenario> out;
  std::istringstream in(lx::testing::ReadFileText(kSource + "/tests/host/pictures/goldens.list"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    PictureScenario c;
    std::string engine;
    if (!(words >> c.scenario >> engine) || c.scenario[0] == '#') continue;
    c.bWeb = engine == "web";
    for (std::string file; words >> file;) c.pictures.push_back(file);
    out.push_back(std::move(c));
  }
  return out;
}

class HostScenarioPicturesTest : public HostPicturesTest, public ::testing::WithParamInterface<PictureScenario> {};

TEST_P(HostScenarioPicturesTest, LookAsTheirGoldens) {
  const PictureScenario& c = GetParam();
  if (c.bWeb && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    FAIL() << "xvfb-run is missing: scripts/install-deps puts it in";
  }
  ASSERT_FALSE(c.pictures.empty()) << c.scenario << " takes no picture in goldens.list";
  const HostRun run = RunScenario(c.scenario + ".scenario", c.bWeb);
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("gave no picture")) << run.err;
  for (const std::string& file : c.pictures) {
    SCOPED_TRACE(file);
    ExpectLooksAsItsGolden(file, run);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, HostScenarioPicturesTest, ::testing::ValuesIn(PictureScenarios()),
                         [](const ::testing::TestParamInfo<PictureScenario>& i) {
                           std::string name = "picture_" + i.param.scenario;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Demo pictures are taken once what their step shows stands still: no
// bottom status row caught in its slide, the expanded game rows in view.
// Each case counts, in every pixel column of a strip, the runs of
// non-black pixels at least minRun long.
TEST_F(HostPicturesTest, DemoPicturesShowWhatTheirStepsSay) {
  struct Case {
    const char* szScenario;
    const char* szPicture;
    const char* szWhat;
    int x0, x1, y0, y1;
    int minRun;
    int minRuns, maxRuns;
  };
  const Case kCases[] = {
      {"account", "account-videos.png", "no status row at the bottom", 176, 280, 700, 768, 1, 0, 0},
      {"account", "account-subscribed.png", "no status row at the bottom", 176, 280, 700, 768, 1, 0, 0},
      {"more-columns", "esports-games.png", "three whole game rows", 670, 671, 0, 768, 220, 3, 99},
  };
  std::string ran;
  HostRun run;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.szPicture) + ": " + c.szWhat);
    if (ran != c.szScenario) {
      fs::remove_all(m_dir + "/run");
      fs::remove_all(m_dir + "/pictures");
      run = RunScenarioFile(kSource + "/host/scenarios/" + c.szScenario + ".scenario", false);
      ASSERT_EQ(0, run.exitCode) << run.err;
      ran = c.szScenario;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png((m_dir + "/pictures/" + c.szPicture).c_str());
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(s)) << run.err;
    ASSERT_LE(c.y1, cairo_image_surface_get_height(s));
    ASSERT_LE(c.x1, cairo_image_surface_get_width(s));
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int x = c.x0; x < c.x1; ++x) {
      int runs = 0, len = 0;
      for (int y = c.y0; y <= c.y1; ++y) {
        const bool bLit = y < c.y1 && (reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride)[x] &
                                       0xFFFFFF) != 0;
        if (bLit) {
          ++len;
          continue;
        }
        if (len >= c.minRun) ++runs;
        len = 0;
      }
      EXPECT_GE(runs, c.minRuns) << "x " << x;
      EXPECT_LE(runs, c.maxRuns) << "x " << x;
      if (runs < c.minRuns || runs > c.maxRuns) break;
    }
    cairo_surface_destroy(s);
  }
}

// The main picture shows the control window over the playing trailer as the
// user sees it: what the window paints (its own picture, drawn alone over
// black, less the black) stands in the main picture at the window's place,
// and where it paints nothing the playing frame under it shows through.
TEST_F(HostPicturesTest, TheMainPictureShowsTheShownWindowsOverTheDialog) {
  const std::string dumps = m_dir + "/dumps.txt";
  const HostRun run = RunScenario("trailer.scenario", false, kSource + "/host/catalog",
                                  "--dump windows --dump-file '" + dumps + "'");
  ASSERT_EQ(0, run.exitCode) << run.err;
  const std::string text = lx::testing::ReadFileText(dumps);
  const std::string kLine = "ColumnPlayCtrlWnd shown at (";
  const std::size_t at = text.find(kLine);
  ASSERT_NE(std::string::npos, at) << text;
  int x = -1, y = -1;
  ASSERT_EQ(2, std::sscanf(text.c_str() + at + kLine.size(), "%d,%d", &x, &y));
  cairo_surface_t* main = cairo_image_surface_create_from_png((m_dir + "/pictures/trailer.png").c_str());
  cairo_surface_t* window =
      cairo_image_surface_create_from_png((m_dir + "/pictures/trailer-ColumnPlayCtrlWnd.png").c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(main));
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(window));
  auto pixel = [](cairo_surface_t* s, int px, int py) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                  std::size_t(py) * cairo_image_surface_get_stride(s))[px];
  };
  auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
  };
  const int mw = cairo_image_surface_get_width(main), mh = cairo_image_surface_get_height(main);
  long painted = 0, differing = 0, clear = 0, seenThrough = 0;
  for (int wy = 0; wy < cairo_image_surface_get_height(window); ++wy)
    for (int wx = 0; wx < cairo_image_surface_get_width(window); ++wx) {
      if (x + wx < 0 || y + wy < 0 || x + wx >= mw || y + wy >= mh) continue;
      const std::uint32_t p = pixel(window, wx, wy), m = pixel(main, x + wx, y + wy);
      if ((p & 0xFFFFFF) == 0) {
        ++clear;
        seenThrough += (m & 0xFFFFFF) != 0;
        continue;
      }
      ++painted;
      differing += !near(m, p);
    }
  cairo_surface_destroy(main);
  cairo_surface_destroy(window);
  EXPECT_GT(painted, 500) << "the caption plate is painted";
  // Only the edges the plate's rounded corners blend with what lies under them.
  EXPECT_LT(differing, painted / 50) << "of " << painted << " painted pixels";
  EXPECT_GT(seenThrough, clear / 2) << "the frame under the window shows through";
}

// A picture step fails, naming the element, when a shown button with a
// caption is drawn at no size: here a skin whose stop button has a caption
// and no pictures, its padding taking back all the room the caption needs.
TEST_F(HostPicturesTest, APictureOfAButtonWithACaptionButNoSizeFails) {
  const std::string res = CopyOfSourceFolder("platform/pw/res", "res");
  const std::string sheet = res + "/platform/styles.xml";
  std::string text = lx::testing::ReadFileText(sheet);
  const std::size_t at = text.find("<style name=\"column_stop_button\"");
  ASSERT_NE(std::string::npos, at);
  text.replace(at, text.find("/>", at) + 2 - at,
               "<style name=\"column_stop_button\" caption=\"停止\" SetPwButtonRect348=\"-60,-60,-60,-60\"/>");
  {
    std::ofstream out(sheet, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
  }
  ::setenv("LUMENFOLD_RES", res.c_str(), 1);
  const HostRun run = RunScenario("trailer.scenario", false);
  ::unsetenv("LUMENFOLD_RES");
  EXPECT_EQ(1, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("Btn_Stop\" has a caption or pictures but no size")) << run.err;
}

// A picture step fails, naming the player window and its column, when a
// shown player window shows outside what its column shows. With the
// catalogue's player limit the trailer column of the tv page keeps its video
// below the top filter strip at every scroll; a host whose limit lies outside
// the range the columns take (they fall back to 94) lets a column scrolled
// under the strip show its video over the strip.
TEST_F(HostPicturesTest, APictureFailsWhenAPlayerWindowShowsOutsideItsColumn) {
  struct Case {
    const char* name;
    int scroll;
    const char* limitRect;  // the host's answer 8; null: the catalogue's own
    bool bFails;
  };
  const Case cases[] = {
      {"the column below the strip", 300, nullptr, false},
      {"the column's top under the strip", 380, nullptr, false},
      {"the column scrolled out", 700, nullptr, false},
      {"the column's top under the strip, the limit at 94", 380, "0,100,1366,768", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string catalog = kSource + "/host/catalog";
    if (c.limitRect) {
      catalog = CopyCatalog();
      const std::string ini = catalog + "/host.ini";
      std::string text = lx::testing::ReadFileText(ini);
      const std::size_t at = text.find("\n8=");
      ASSERT_NE(std::string::npos, at);
      text.replace(at + 4, text.find('\n', at + 1) - at - 4, c.limitRect);
      WriteBytes(ini, text);
    }
    const std::string scenario = m_dir + "/scrolled.scenario";
    WriteBytes(scenario, "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                         "click TabListView/TabItemFrame[2]/btn_item_click\nwait 3500\n"
                         "scroll tv/ChannelScrollView " + std::to_string(c.scroll) + "\nwait 500\npicture scrolled\n");
    const HostRun run = RunScenarioFile(scenario, false, catalog);
    EXPECT_EQ(c.bFails ? 1 : 0, run.exitCode) << run.err;
    const bool bNamed = run.err.find("picture failed: player window 1 shown at (") != std::string::npos &&
                        run.err.find("lies outside its column \"") != std::string::npos &&
                        run.err.find("/1003/ColumnStackPanel/PlayerMoviePanel/PlayerMovieFrame/imgMovie\"") !=
                            std::string::npos;
    EXPECT_EQ(c.bFails, bNamed) << run.err;
  }
}

// A tab icon whose address names no file: a copy of the catalogue where the
// variety tab's normal icon is missing shows the default picture in its place,
// the other tabs their icons.
TEST_F(HostPicturesTest, ATabIconThatCannotBeLoadedShowsTheDefaultPicture) {
  const std::string catalog = CopyCatalog();
  const std::string channels = catalog + "/channels.json";
  std::string text = lx::testing::ReadFileText(channels);
  const std::string icon = "tab/variety_normal.png";
  const std::size_t at = text.find(icon);
  ASSERT_NE(std::string::npos, at);
  text.replace(at, icon.size(), "tab/missing_normal.png");
  {
    std::ofstream out(channels, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good());
  }
  ASSERT_FALSE(fs::exists(catalog + "/pictures/missing_normal.png"));
  const HostRun run = RunScenario("tab-icon-missing.scenario", false, catalog);
  ASSERT_EQ(0, run.exitCode) << run.err;
  ExpectLooksAsItsGolden("tab-icon-missing.png", run);
}

// Posters no picture comes from: an empty file, and SVGs past what a decode
// may cost (a kernel the drawing library aborts on, a turbulence of a billion
// octaves, nested use elements under prefixes of their own, 3,000 blurs kept
// to the end) in the first row; in the second, SVGs with a marker on every
// vertex, nested patterns, tiles of a thousandth, a picture of its own too
// large to decode and pictures read from elsewhere. The run goes through,
// their cards show the default picture and the others their posters, and
// the catalogue is as it was: the card removes its empty download, which is
// a copy.
TEST_F(HostPicturesTest, PostersThatCannotBeShownShowTheDefaultPictureAndLeaveTheCatalogueAsItWas) {
  const std::string catalog = CopyCatalog();
  const std::string seeds = kSource + "/fuzz/corpus/picture_decode/";
  std::string chain;
  for (int i = 0; i < 3000; ++i) chain += "<feGaussianBlur stdDeviation=\"2\" result=\"b" + std::to_string(i) + "\"/>";
  struct Poster {
    const char* file;
    std::string bytes;
  } posters[] = {
      {"0.jpg", ""},
      {"1.jpg", lx::testing::ReadFileText(seeds + "refused-convolve-order-30.svg")},
      {"2.webp", lx::testing::ReadFileText(seeds + "refused-use-other-prefix.svg")},
      {"4.jpg", lx::testing::ReadFileText(seeds + "refused-turbulence-octaves.svg")},
      {"3.gif", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"270\"><filter id=\"f\">" + chain +
                    "</filter><rect width=\"480\" height=\"270\" fill=\"#f00\" filter=\"url(#f)\"/></svg>"},
      {"5.jpg", lx::testing::ReadFileText(seeds + "refused-marker-every-vertex.svg")},
      {"6.jpg", lx::testing::ReadFileText(seeds + "refused-pattern-nested.svg")},
      {"7.jpg", lx::testing::ReadFileText(seeds + "refused-pattern-tiny-tile.svg")},
      {"8.jpg", lx::testing::ReadFileText(seeds + "refused-image-huge-data.svg")},
      {"9.jpg", lx::testing::ReadFileText(seeds + "refused-image-outside.svg")},
  };
  for (const Poster& p : posters) {
    ASSERT_TRUE(p.file == std::string("0.jpg") || !p.bytes.empty()) << p.file;
    WriteBytes(catalog + "/pictures/" + p.file, p.bytes);
  }
  // The second row's first five posters are 5.jpg to 9.jpg.
  const std::string movie = catalog + "/modules/movie.json";
  std::string text = lx::testing::ReadFileText(movie);
  for (const auto& [from, to] : {std::pair{"movie10/0.jpg", "movie10/5.jpg"}, std::pair{"movie10/1.jpg", "movie10/6.jpg"},
                                 std::pair{"movie10/2.webp", "movie10/7.jpg"}, std::pair{"movie10/3.gif", "movie10/8.jpg"},
                                 std::pair{"movie10/4.jpg", "movie10/9.jpg"}}) {
    const std::size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    text.replace(at, std::string_view(from).size(), to);
  }
  WriteBytes(movie, text);
  const std::vector<std::string> before = Listing(catalog);
  const HostRun run = RunScenario("hostile-posters.scenario", false, catalog);
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(before, Listing(catalog));
  ExpectLooksAsItsGolden("hostile-posters.png", run);
}

// The game page from a server that never finishes (no answer at all; half
// the body, then silence): the run goes through and the page shows its
// failure view.
TEST_F(HostPicturesTest, APageFromAServerThatNeverFinishesShowsItsFailureView) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  for (const char* fault : {"stall", "half"}) {
    SCOPED_TRACE(fault);
    const std::string catalog = CopyCatalog();
    std::ofstream(catalog + "/host.ini", std::ios::app) << "\n[PageFaults]\ngame/index.html=" << fault << "\n";
    const HostRun run = RunScenario("page-fault.scenario", true, catalog);
    ASSERT_EQ(0, run.exitCode) << run.err;
    ExpectLooksAsItsGolden("page-fault.png", run);
    std::error_code ec;
    fs::remove_all(catalog, ec);
  }
}

// The comparison on a real picture: noise of a few levels passes, one
// element's colour changed (a few thousand pixels of 1366x768) fails and
// leaves the actual picture and its difference beside each other.
TEST_F(HostPicturesTest, OneChangedColourFailsAndTheDifferenceIsWritten) {
  // Compares only: the switch that rewrites goldens is off here.
  const char* update = std::getenv("LUMENFOLD_UPDATE_GOLDEN");
  const std::string saved = update ? update : "";
  ::unsetenv("LUMENFOLD_UPDATE_GOLDEN");
  struct Restore {
    const std::string& value;
    bool bHad;
    ~Restore() {
      if (bHad) ::setenv("LUMENFOLD_UPDATE_GOLDEN", value.c_str(), 1);
    }
  } restore{saved, update != nullptr};

  const std::string golden = kGoldenDir + "/rank-tv.png";
  cairo_surface_t* base = cairo_image_surface_create_from_png(golden.c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(base)) << golden;
  const int cx = cairo_image_surface_get_width(base), cy = cairo_image_surface_get_height(base);
  ASSERT_EQ(1366, cx);
  ASSERT_EQ(768, cy);

  // A copy of the golden changed by f(x, y, pixel).
  auto changed = [&](auto f) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, base, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    long n = 0;
    for (int y = 0; y < cy; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s));
      for (int x = 0; x < cx; ++x) {
        const std::uint32_t before = row[x];
        row[x] = f(x, y, before);
        n += row[x] != before;
      }
    }
    cairo_surface_mark_dirty(s);
    return std::make_pair(s, n);
  };
  // One colour of one region: the colour found at the region's centre (the
  // rank list's own background), turned towards red wherever it lies in the
  // region, as a changed background colour of one element would.
  const int left = 900, top = 150, right = 1100, bottom = 200;
  cairo_surface_flush(base);
  const std::uint32_t target = reinterpret_cast<const std::uint32_t*>(
      cairo_image_surface_get_data(base) + std::size_t((top + bottom) / 2) * cairo_image_surface_get_stride(base))[(left + right) / 2];
  struct Case {
    const char* what;
    std::function<std::uint32_t(int, int, std::uint32_t)> f;
    long nMinChanged;  // pixels the change must touch for the case to mean something
    bool bOk;
  };
  const Case cases[] = {
      {"the golden itself", [](int, int, std::uint32_t v) { return v; }, 0, true},
      {"every pixel a few levels darker (drawing noise)",
       [](int, int, std::uint32_t v) {
         std::uint32_t out = v & 0xFF000000u;
         for (int shift : {0, 8, 16}) {
           const int c = int((v >> shift) & 0xFF);
           out |= std::uint32_t(c >= 5 ? c - 5 : 0) << shift;
         }
         return out;
       },
       0, true},
      {"one colour of one region changed",
       [&](int x, int y, std::uint32_t v) {
         if (x < left || x >= right || y < top || y >= bottom || v != target) return v;
         const int r = int((v >> 16) & 0xFF);
         return (v & 0xFF00FFFFu) | (std::uint32_t(r >= 200 ? r - 40 : r + 40) << 16);
       },
       2000, false},
  };
  const std::string dir = m_dir + "/out";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [picture, n] = changed(c.f);
    EXPECT_GE(n, c.nMinChanged) << "the region holds too little of colour 0x" << std::hex << target;
    const lx::testing::GoldenResult result = lx::testing::CompareGolden(picture, golden, dir);
    cairo_surface_destroy(picture);
    EXPECT_EQ(c.bOk, result.bOk) << result.strMessage;
    const bool bDiff = fs::exists(dir + "/rank-tv.diff.png"), bActual = fs::exists(dir + "/rank-tv.actual.png");
    EXPECT_EQ(!c.bOk, bDiff) << result.strMessage;
    EXPECT_EQ(!c.bOk, bActual) << result.strMessage;
    if (!c.bOk) {
      EXPECT_NE(std::string::npos, result.strMessage.find(dir + "/rank-tv.diff.png")) << result.strMessage;
      // The difference is red exactly where the colour changed.
      cairo_surface_t* diff = cairo_image_surface_create_from_png((dir + "/rank-tv.diff.png").c_str());
      ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(diff));
      cairo_surface_flush(diff);
      long red = 0, redOutside = 0;
      for (int y = 0; y < cy; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(diff) + std::size_t(y) * cairo_image_surface_get_stride(diff));
        for (int x = 0; x < cx; ++x) {
          if (row[x] != 0xFFFF0000u) continue;
          ++red;
          if (x < left || x >= right || y < top || y >= bottom) ++redOutside;
        }
      }
      cairo_surface_destroy(diff);
      EXPECT_EQ(n, red);
      EXPECT_EQ(0, redOutside);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  cairo_surface_destroy(base);
}

}  // namespace
