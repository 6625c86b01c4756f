// A listed page in either frame of the real web engine asks for a
// download, the script dialogs and printing, and a data frame and a frame of
// another host inside it each open a window to an address of their choice:
// the run goes on to its end, nothing is written to the home or download
// folder (a file of the user's there is left alone), no client command
// opens the frames' windows, and the windows dump and the log tell each
// refusal. A run as a user makes it (the engine's page processes in their
// sandbox, HOME an empty folder, no runtime folder of the session) leaves
// HOME empty, keeps no folder of its own under the temporary folder once it
// ends, and its page processes look for no accessibility bus.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "basalt/testing/FileText.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = LX_SOURCE_DIR;
const std::string kHost = std::string(LX_BINARY_DIR) + "/bin/lumenfold-host";

// Every entry below the folder: a file with its content, a folder as such.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    files[fs::relative(it->path(), folder).string()] =
        it->is_regular_file() ? lx::testing::ReadFileText(it->path().string()) : std::string("(folder)");
  return files;
}

// The game page, a listed page of the catalogue, shown in its channel.
const char* const kGamePageSteps = "resize 1366 768\n"
                                   "wait 2500\n"
                                   "topic OnInitGameWebBrowserMgr\n"
                                   "wait 500\n"
                                   "command mivo://openchannel/tab=game\n"
                                   "wait 500\n"
                                   "dump windows\n";

struct RefusalsCase {
  const char* name;
  const char* useWebView2;
};

void PrintTo(const RefusalsCase& c, std::ostream* os) { *os << c.name; }

class HostWebRefusals : public ::testing::TestWithParam<RefusalsCase> {};

TEST_P(HostWebRefusals, AListedPageGetsNoDownloadDialogPrintOrFramesWindowAndTheDumpsTellIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  char tmpl[] = "/tmp/lx_host_refusals_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string home = dir + "/home", downloads = home + "/Downloads", catalog = dir + "/catalog";
  std::error_code ec;
  fs::create_directories(downloads, ec);
  fs::create_directories(home + "/config", ec);
  std::ofstream(home + "/config/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << downloads << "\"\n";
  std::ofstream(downloads + "/lxdl-listed.txt") << "the user's own file";
  std::ofstream(home + "/lxdl-listed.txt") << "the user's own file";
  fs::copy(kSource + "/host/catalog", catalog, fs::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs::copy_file(kSource + "/tests/host/pages/refusals.html", catalog + "/web/game/index.html",
                fs::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs::copy_file(kSource + "/tests/host/pages/foreign-blank.html", catalog + "/web/game/foreign-blank.html",
                fs::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << ec.message();
  std::ofstream(dir + "/refusals.scenario") << "set client Common IsOverseaMode 0\n"
                                               "set client Business ChannelBrowserUseWebView2 "
                                            << GetParam().useWebView2 << "\n"
                                            << kGamePageSteps << "dump commands\n";
  const std::map<std::string, std::string> before = FilesBelow(home);
  const std::string cmd =
      "HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/config' XDG_DOWNLOAD_DIR='" + downloads +
      "' XDG_STATE_HOME='" + dir + "/state' XDG_DATA_HOME='" + dir + "/data' XDG_CACHE_HOME='" + dir +
      "/cache' FONTCONFIG_FILE='" + kSource +
      "/platform/pw/res/fonts/fonts.conf' GTK_A11Y=none WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 "
      "GSK_RENDERER=cairo WEBKIT_DISABLE_COMPOSITING_MODE=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" +
      kHost + "' --scenario '" + dir + "/refusals.scenario' --catalog '" + catalog + "' --state '" + dir +
      "/run' --dump-file '" + dir + "/dumps.txt' >/dev/null 2>'" + dir + "/err.txt'";
  const int status = std::system(cmd.c_str());
  const std::string err = lx::testing::ReadFileText(dir + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(0, WEXITSTATUS(status)) << err;
  EXPECT_EQ(before, FilesBelow(home)) << "the page touched the file system";
  const std::string dumps = lx::testing::ReadFileText(dir + "/dumps.txt");
  const std::string page = "https://pages.lumenfold.test/game/index.html";
  for (const std::string& line :
       {std::string("  refused download data:"), "  refused alert " + page, "  refused confirm " + page,
        "  refused prompt " + page, "  refused print " + page, std::string("  refused new window http://evil.example/data"),
        std::string("  refused new window http://evil.example/play")})
    EXPECT_NE(std::string::npos, dumps.find(line + "\n")) << line << "\n" << dumps.substr(dumps.find("web view"));
  const std::string log = lx::testing::ReadFileText(dir + "/run/lumenfold-host.log");
  for (const char* what : {"download of [data:] refused", "alert of [", "confirm of [", "prompt of [", "print of [",
                           "new window of [http://evil.example/data] refused",
                           "new window of [http://evil.example/play] refused"})
    EXPECT_NE(std::string::npos, log.find(what)) << what;
  const size_t commands = dumps.find("== commands");
  ASSERT_NE(std::string::npos, commands) << dumps;
  EXPECT_EQ(std::string::npos, dumps.find("evil.example", commands)) << dumps.substr(commands);
  fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(BothFrames, HostWebRefusals,
                         ::testing::Values(RefusalsCase{"WebView2", "1"}, RefusalsCase{"Webkit", "0"}),
                         [](const ::testing::TestParamInfo<RefusalsCase>& i) { return i.param.name; });

// Also when HOME names a folder that does not exist: the engine's sandbox
// would crash on it, and the run stands in its private folder.
TEST(HostWebRun, AWebRunLeavesHomeAndTheTemporaryFolderAsTheyWere) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  struct Case {
    const char* name;
    bool bHomeExists;
  };
  for (const Case& c : {Case{"an empty home", true}, Case{"a home that does not exist", false}}) {
    SCOPED_TRACE(c.name);
    char tmpl[] = "/tmp/lx_host_home_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, home = dir + "/home", tmp = dir + "/tmp";
    std::error_code ec;
    if (c.bHomeExists) fs::create_directories(home, ec);
    fs::create_directories(tmp, ec);
    std::ofstream(dir + "/web.scenario") << "set client Common IsOverseaMode 0\n" << kGamePageSteps;
    // Only what a user's shell would set: no XDG folder, no runtime folder.
    const std::string cmd =
        "env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME "
        "-u GSETTINGS_BACKEND -u WEBKIT_A11Y_BUS_ADDRESS -u WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS HOME='" + home +
        "' TMPDIR='" + tmp + "' FONTCONFIG_FILE='" + kSource +
        "/platform/pw/res/fonts/fonts.conf' GTK_A11Y=none ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + kHost +
        "' --scenario '" + dir + "/web.scenario' --catalog '" + kSource + "/host/catalog' --state '" + dir +
        "/state' --dump-file '" + dir + "/dumps.txt' >/dev/null 2>'" + dir + "/err.txt'";
    const int status = std::system(cmd.c_str());
    const std::string err = lx::testing::ReadFileText(dir + "/err.txt");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(0, WEXITSTATUS(status)) << err;
    EXPECT_NE(std::string::npos, lx::testing::ReadFileText(dir + "/dumps.txt").find("web view 1 ("))
        << "no web page was shown";
    std::string written;
    for (const auto& [entry, content] : FilesBelow(home)) written += entry + "\n";
    EXPECT_EQ("", written) << "the run wrote into HOME";
    EXPECT_EQ(c.bHomeExists, fs::exists(home));
    for (const auto& [entry, content] : FilesBelow(tmp))
      EXPECT_EQ(std::string::npos, entry.find("lumenfold-")) << entry << " is left under the temporary folder";
    EXPECT_EQ(std::string::npos, err.find("a11y bus")) << err;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
