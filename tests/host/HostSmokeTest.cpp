// Runs the host program the way `make demo` does, on small scenarios.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HostPlatform.h"
#include "basalt/testing/FileText.h"
#include "scrivo/LogSink.h"

namespace {

using lx::testing::ReadFileText;

const std::string kHost = std::string(LX_BINARY_DIR) + "/bin/lumenfold-host";
// A poster of the choice page far below the first screen at 1366 x 768.
const std::string kOffScreenPoster = "choice/1003/HoriMovieTemplate[1]/imgMovieBg";

struct HostRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class HostSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/lx_host_smoke_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = m_dir + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // home: the folder that holds the run's own configuration, state and data
  // folders (the test's folder when empty).
  // env: more "NAME=value" words for the run's environment.
  HostRun Run(const std::string& args, std::string home = {}, const std::string& env = {}) {
    HostRun run;
    if (home.empty()) home = m_dir;
    std::string outPath = m_dir + "/out.txt", errPath = m_dir + "/err.txt";
    // Private configuration and log folders, so the run touches nothing of the user's.
    // No display: the web engine stays off in these runs, as its libraries
    // keep process-lifetime allocations and run code the sanitizers cannot
    // check (the engine has tests of its own).
    std::string cmd = "DISPLAY= WAYLAND_DISPLAY= XDG_CONFIG_HOME='" + home + "/config' XDG_STATE_HOME='" + home +
                      "/state' XDG_DATA_HOME='" + home + "/data' LUMENFOLD_LOG=1 " + env + " '" +
                      kHost + "' " + args + " >'" + outPath + "' 2>'" + errPath + "'";
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileText(outPath);
    run.err = ReadFileText(errPath);
    return run;
  }

  std::string m_dir;
};

TEST_F(HostSmokeTest, RunsAScenarioAndDumpsAtTheSteps) {
  std::string scenario = WriteFile("s.scenario",
                                   "# smoke\n"
                                   "wait 10\n"
                                   "command mivo://sso/vid=1\n"
                                   "dump commands\n"
                                   "topic OnWindowShow\n"
                                   "online 0\n"
                                   "wait 0\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                    "/host/catalog' --dump reports --dump log");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("== commands at line 4 ==\nmivo://sso/vid=1\n"), std::string::npos) << run.out;
  // The catalogue's settings are the run's defaults: none is written into the user's configuration.
  EXPECT_EQ(ReadFileText(m_dir + "/config/lumenfold/config.ini").find("HotChannelPageList"), std::string::npos);
  EXPECT_NE(run.err.find("setting(s) as this run's defaults"), std::string::npos) << run.err;
  // The host's own lines reach the log file and the log dump.
  std::string logFile = ReadFileText(m_dir + "/state/lumenfold/lumenfold-host.log");
  EXPECT_NE(logFile.find("lumenfold-host"), std::string::npos) << logFile;
  EXPECT_NE(run.out.find("== log ==\n"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("loaded "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Lx_GetVideoStoreModel"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Lx_GetUserCenterStoreModel"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("unloaded the plug-in"), std::string::npos) << run.err;
  // The scenario's dump comes before the one the command line asks for.
  auto atStep = run.out.find("== commands at line 4 ==");
  auto atEnd = run.out.find("== reports ==");
  ASSERT_NE(atStep, std::string::npos) << run.out;
  ASSERT_NE(atEnd, std::string::npos) << run.out;
  EXPECT_LT(atStep, atEnd);
}

// A failed check of the plug-in (the hot-search rows lack the standard row
// children their base binds) goes to the log file, counted in the summary,
// and not to stderr.
TEST_F(HostSmokeTest, FailedChecksGoToTheLogFileAndAreCounted) {
  HostRun run = Run("--scenario '" + std::string(LX_SOURCE_DIR) + "/host/scenarios/rank-list.scenario' --catalog '" +
                    std::string(LX_SOURCE_DIR) + "/host/catalog' --pictures '" + m_dir + "/pictures'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("assertion failed"), std::string::npos) << run.err;
  const std::string logFile = ReadFileText(m_dir + "/state/lumenfold/lumenfold-host.log");
  EXPECT_NE(logFile.find("assertion failed: m_pStatic (PwWrapper/JtPwStatic:29)"), std::string::npos) << logFile;
  size_t logged = 0;
  const std::string kLine = "assertion failed: ";
  for (size_t at = logFile.find(kLine); at != std::string::npos; at = logFile.find(kLine, at + 1)) ++logged;
  EXPECT_NE(run.err.find(std::to_string(logged) + " failed check(s) of the plug-in written to the log file"),
            std::string::npos)
      << run.err;
}

// The sent topics are kept for a topics dump asked for by a step or by the
// command line alike, each dump listing the sends made before it.
TEST_F(HostSmokeTest, TheTopicsDumpListsTheSendsWhicheverWayItIsAskedFor) {
  const std::string scenario = WriteFile("t.scenario",
                                         "topic LxProbeA one\n"
                                         "topic LxProbeB\n"
                                         "wait 10\n");
  const std::string withStep = WriteFile("u.scenario",
                                         "topic LxProbeA one\n"
                                         "topic LxProbeB\n"
                                         "dump topics\n"
                                         "topic LxProbeC two\n");
  struct Case {
    const char* name;
    std::string args;
    std::string title;
    std::string lines;
  };
  const Case cases[] = {
      {"the command line", "--scenario '" + scenario + "' --dump topics", "== topics ==\n", "LxProbeA one\nLxProbeB\n"},
      {"a step", "--scenario '" + withStep + "'", "== topics at line 3 ==\n", "LxProbeA one\nLxProbeB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto at = run.out.find(c.title);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string dump = run.out.substr(at + c.title.size());
    const std::string listed = dump.substr(0, dump.find("== "));
    EXPECT_NE(listed.find(c.lines), std::string::npos) << listed;
    EXPECT_EQ(listed.find("LxProbeC"), std::string::npos) << listed;
  }
}

// The player failures a run's log holds (the engine's code and why), so
// that a comparison that fails under load names what the player met.
std::string PlayerFailures(const std::string& logPath) {
  std::string out;
  std::istringstream in(ReadFileText(logPath));
  for (std::string line; std::getline(in, line);)
    if (line.find("CSorrelPlayer::Fail") != std::string::npos) out += "  " + line + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// The dumps of one run: title line -> its lines.
std::vector<std::pair<std::string, std::vector<std::string>>> SplitDumps(const std::string& out) {
  std::vector<std::pair<std::string, std::vector<std::string>>> dumps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0) dumps.push_back({line, {}});
    else if (!dumps.empty()) dumps.back().second.push_back(line);
  }
  return dumps;
}

// Two runs' dumps, the same titles in the same order and every line equal;
// the store built its pages, so the comparison covers real trees.
void ExpectSameDumps(const std::string& firstOut, const std::string& secondOut) {
  const auto a = SplitDumps(firstOut), b = SplitDumps(secondOut);
  ASSERT_GE(a.size(), 4u) << firstOut;
  ASSERT_EQ(a.size(), b.size());
  std::size_t treeLines = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].first);
    ASSERT_EQ(a[i].first, b[i].first);
    if (a[i].first.rfind("== tree", 0) == 0) treeLines += a[i].second.size();
    const std::size_t n = std::min(a[i].second.size(), b[i].second.size());
    for (std::size_t j = 0; j < n; ++j) ASSERT_EQ(a[i].second[j], b[i].second[j]) << "line " << j + 1 << " of the dump";
    EXPECT_EQ(a[i].second.size(), b[i].second.size());
  }
  EXPECT_GT(treeLines, 100u);
}

// The demo's run repeats exactly: one scenario run twice, each run with a
// fresh state folder, prints the same dumps and writes the same pictures.
TEST_F(HostSmokeTest, DemoRunTwicePrintsTheSameDumps) {
  const std::string args = "--scenario '" + std::string(LX_SOURCE_DIR) + "/host/scenarios/demo.scenario' --catalog '" +
                           std::string(LX_SOURCE_DIR) +
                           "/host/catalog' --dump tree --dump commands --dump reports --dump windows";
  // The user's configuration holds a setting of its own; the runs leave it as it was.
  const std::string home = m_dir + "/home";
  std::system(("mkdir -p '" + home + "/config/lumenfold'").c_str());
  const std::string userConfig = "[Common]\nIsOverseaMode=0\n[Bubble]\nTimer=3600000\n";
  std::ofstream(home + "/config/lumenfold/config.ini", std::ios::binary) << userConfig;
  HostRun runs[2];
  for (int i = 0; i < 2; ++i) {
    const std::string tag = std::to_string(i);
    runs[i] = Run(args + " --state '" + m_dir + "/state" + tag + "' --pictures '" + m_dir + "/pictures" + tag + "'",
                  home);
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].err;
  }
  EXPECT_EQ(ReadFileText(home + "/config/lumenfold/config.ini"), userConfig);
  EXPECT_FALSE(std::filesystem::exists(home + "/config/lumenfold/cloudconfig.ini"));
  EXPECT_FALSE(std::filesystem::exists(home + "/data/lumenfold")) << "the plug-in's state went to --state";
  EXPECT_FALSE(std::filesystem::exists(home + "/state/lumenfold")) << "the log went to --state";
  ExpectSameDumps(runs[0].out, runs[1].out);
  if (HasFailure()) {
    for (int i = 0; i < 2; ++i)
      ADD_FAILURE() << "player failures of run " << i + 1 << ":\n"
                    << PlayerFailures(m_dir + "/state" + std::to_string(i) + "/lumenfold-host.log");
  }
  std::vector<std::string> pictures;
  for (const auto& e : std::filesystem::directory_iterator(m_dir + "/pictures0"))
    pictures.push_back(e.path().filename().string());
  EXPECT_FALSE(pictures.empty());
  for (const std::string& name : pictures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFileText(m_dir + "/pictures0/" + name), ReadFileText(m_dir + "/pictures1/" + name));
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir + "/pictures1"),
                                                   std::filesystem::directory_iterator())),
            pictures.size());
}

// A scenario of `make demo` (host/scenarios/demo.list) and how many times it
// runs with one state folder.
struct DemoScenario {
  std::string name;
  int runs = 1;
};

void PrintTo(const DemoScenario& d, std::ostream* os) { *os << d.name << " x" << d.runs; }

// The list's scenarios that run without the web engine.
std::vector<DemoScenario> DemoScenarios() {
  std::vector<DemoScenario> out;
  std::istringstream in(ReadFileText(std::string(LX_SOURCE_DIR) + "/host/scenarios/demo.list"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    DemoScenario d;
    std::string engine;
    if (!(words >> d.name) || d.name[0] == '#') continue;
    words >> d.runs >> engine;
    if (engine != "web") out.push_back(d);
  }
  return out;
}

// The first line where two texts differ, with its neighbours, for a failure
// message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "the same";
    if (ha != hb || la != lb)
      return "line " + std::to_string(n) + ":\n  golden: " + (ha ? la : "(end)") + "\n  now:    " + (hb ? lb : "(end)");
  }
}

// Each demo scenario's dumps, run once as `make demo` runs it, against the
// golden file that was reviewed; LUMENFOLD_UPDATE_GOLDEN=1 rewrites them.
class HostDemoGoldenTest : public HostSmokeTest, public ::testing::WithParamInterface<DemoScenario> {};

TEST_P(HostDemoGoldenTest, DumpsMatchTheGoldenFile) {
  const DemoScenario& d = GetParam();
  const std::string args = "--scenario '" + std::string(LX_SOURCE_DIR) + "/host/scenarios/" + d.name +
                           ".scenario' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --state '" + m_dir +
                           "/state' --pictures '" + m_dir + "/pictures' --dump tree --dump commands --dump reports "
                           "--dump windows --dump players --dump requests";
  const bool bUpdate = std::getenv("LUMENFOLD_UPDATE_GOLDEN") != nullptr;
  for (int i = 1; i <= d.runs; ++i) {
    const std::string visit = i > 1 ? "-" + std::to_string(i) : std::string();
    const std::string file = d.name + visit + ".txt";
    SCOPED_TRACE(file);
    const std::string dumps = m_dir + "/" + file;
    HostRun run = Run(args + (visit.empty() ? "" : " --picture-suffix " + visit) + " --dump-file '" + dumps + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("steps: "), std::string::npos) << run.out;
    const std::string actual = ReadFileText(dumps);
    ASSERT_FALSE(actual.empty());
    const std::string golden = std::string(LX_SOURCE_DIR) + "/tests/host/golden/" + file;
    if (bUpdate) std::ofstream(golden, std::ios::binary) << actual;
    ASSERT_TRUE(std::filesystem::exists(golden)) << "no " << golden << " (LUMENFOLD_UPDATE_GOLDEN=1 writes it)";
    const std::string expected = ReadFileText(golden);
    if (expected != actual) {
      // The run's dumps stay beside the build for a diff.
      const std::string kept = std::string(LX_BINARY_DIR) + "/golden-now/" + file;
      std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
      std::ofstream(kept, std::ios::binary) << actual;
      ADD_FAILURE() << golden << " differs at " << FirstDifference(expected, actual) << "\n(diff -u " << golden << " "
                    << kept << "; LUMENFOLD_UPDATE_GOLDEN=1 takes the new dumps)\nplayer failures of the run:\n"
                    << PlayerFailures(m_dir + "/state/lumenfold-host.log");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Demo, HostDemoGoldenTest, ::testing::ValuesIn(DemoScenarios()),
                         [](const ::testing::TestParamInfo<DemoScenario>& i) {
                           std::string name = i.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// The request dump lists the pages' module lists beside the control lists:
// the live page asks "live" for its contexts "0", "1" and "2" in turn.
TEST_F(HostSmokeTest, TheRequestDumpListsTheLivePagesModuleLists) {
  const std::string scenario = WriteFile("live.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "command mivo://openchannel/tab=live\nwait 1500\ndump requests\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> live;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("module list ", 0) == 0 && line.find(": page live ") != std::string::npos)
      live.push_back(line.substr(line.find(": ") + 2, line.find(" no cache ") - line.find(": ") - 2));
  const std::vector<std::string> expected = {"page live method 2 context \"0\" modules 1 new page 1",
                                             "page live method 2 context \"1\" modules 1 new page 1",
                                             "page live method 2 context \"2\" modules 1 new page 1"};
  EXPECT_EQ(live, expected) << run.out;
}

// The reminders the sports list shows, a row a line ("队C booked"), in the
// order of the tree dump that starts at line nFrom.
std::vector<std::string> SportsReminders(const std::string& out, std::size_t nFrom) {
  std::vector<std::string> rows;
  std::istringstream in(out.substr(nFrom));
  std::string name;
  bool bInList = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0 && bInList) break;
    if (line.find("ListView \"SportsListView\"") != std::string::npos) bInList = true;
    if (line.find("ListView \"GameListView\"") != std::string::npos) break;
    if (!bInList) continue;
    if (line.find("Static \"txtPlayer1_style_1\"") != std::string::npos) {
      const std::size_t open = line.find('"', line.find("_style_1\"") + 9);
      name = open == std::string::npos ? "" : line.substr(open + 1, line.rfind('"') - open - 1);
    }
    if (line.find("Button \"btnFavorite_style_1\"") != std::string::npos && !name.empty())
      rows.push_back(name + (line.find(" hidden ") != std::string::npos          ? " hidden"
                             : line.find("\"已预订提醒\" checked") != std::string::npos ? " booked"
                                                                                       : " open"));
  }
  return rows;
}

// A reminder booked by a click, and the one the follow manager holds from the
// start (host.ini), still show as booked after the refresh at the next
// match's start, which parses every row anew; a second click on the booked
// reminder cancels it.
TEST_F(HostSmokeTest, BookedRemindersStayBookedAfterTheTimedRefresh) {
  const std::string row = "SportsListView/SportsAndGameLiveItemFrame[3]/frame_style_1/BlankPanel_style_1";
  const std::string scenario = WriteFile(
      "live-refresh.scenario",
      "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
      "command mivo://openchannel/tab=live\nwait 1500\nlogin 3\nwait 1500\n"
      "hover " + row + "\nwait 300\nclick " + row + "/btnFavorite_style_1\n"
      "wait 500\nhover btn_Sports\nwait 300\ndump tree\n"
      // line 15: past the start of the match at 10 s
      "wait 12000\ndump requests\n"
      "hover " + row + "\nwait 300\nhover btn_Sports\nwait 300\ndump tree\n"
      "hover " + row + "\nwait 300\nclick " + row + "/btnFavorite_style_1\nwait 500\ndump commands\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t before = run.out.find("== tree at line 14 ==");
  const std::size_t after = run.out.find("== tree at line 21 ==");
  ASSERT_NE(before, std::string::npos) << run.out;
  ASSERT_NE(after, std::string::npos) << run.out;
  // The first page, the login's reload of the tab list, then the timed refresh.
  ASSERT_NE(run.out.find("module list 10: page live method 2 context \"0\""), std::string::npos) << run.out;
  const std::vector<std::string> expected = {"队A hidden", "队C booked", "队E booked"};
  EXPECT_EQ(SportsReminders(run.out, before), expected);
  EXPECT_EQ(SportsReminders(run.out, after), expected);
  std::vector<std::string> follows;
  std::istringstream in(run.out.substr(run.out.find("== commands at line 26 ==")));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("follow manager ", 0) == 0 && line.find(" 4 ") != std::string::npos) follows.push_back(line);
  EXPECT_EQ(follows, (std::vector<std::string>{"follow manager Follow 4 p1002", "follow manager Unfollow 4 p1002"}));
}

// The catalogue answers both notice queries: once the hot-spots player is
// made, the host gets the player notice, asked after them.
TEST_F(HostSmokeTest, TheHotSpotsPlayerSendsItsNoticeWhenBothQueriesSayYes) {
  const std::string scenario = WriteFile("notice.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "command mivo://openchannel/tab=hotspots\nwait 3000\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                    "/host/catalog' --dump log");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t first = run.out.find("callback op 13 QueryNoticeFirst() -> 1");
  const std::size_t second = run.out.find("callback op 15 QueryNoticeSecond() -> 1", first);
  const std::size_t notice = run.out.find("callback op 14 SendPlayerNotice()", second);
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_NE(notice, std::string::npos);
}

// A page opened by a client command before any tab was chosen asks for its
// modules and shows their columns, not its error panel.
TEST_F(HostSmokeTest, APageOpenedByACommandShowsItsColumns) {
  const std::string scenario = WriteFile("command.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "command mivo://openchannel/tab=cartoon\nwait 3000\ndump tree\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The cartoon page's lines: those below its frame, indented deeper.
  std::istringstream in(run.out.substr(0, run.out.find("== tree ==", run.out.find("== tree ==") + 1)));
  std::vector<std::string> page;
  std::size_t indent = std::string::npos;
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(' ');
    if (indent == std::string::npos) {
      if (line.find("Frame \"cartoon\" ") != std::string::npos) {
        indent = at;
        page.push_back(line.substr(at));
      }
    } else if (at != std::string::npos && at > indent) {
      page.push_back(line.substr(at));
    } else {
      break;
    }
  }
  ASSERT_FALSE(page.empty()) << run.out;
  auto shown = [&](const std::string& element) {
    for (const std::string& line : page)
      if (line.rfind(element + " ", 0) == 0) return line.find(" hidden ") == std::string::npos;
    ADD_FAILURE() << element << " is not in the page";
    return false;
  };
  EXPECT_TRUE(shown("Frame \"cartoon\""));
  EXPECT_TRUE(shown("ScrollView \"ChannelScrollView\""));
  EXPECT_FALSE(shown("Frame \"ErrorPanelHolder\""));
  for (const char* column : {"2000", "2001", "2002"}) {
    SCOPED_TRACE(column);
    EXPECT_TRUE(shown(std::string("Frame \"") + column + "\""));
  }
}

// A tag page opened over the feed channel plays its feed video with its
// control window; leaving it, by its back button or by the host hiding the
// overlay pages, stops that player and hides its window, and the picture
// after shows the channel page again.
TEST_F(HostSmokeTest, LeavingATagPageStopsItsPlayerWhicheverWayItIsLeft) {
  struct Case {
    const char* name;
    const char* leave;
  };
  const Case cases[] = {
      {"the back button", "click TagBackFrame/back"},
      {"the host hides the overlay pages", "call HideOverlayPages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scenario = WriteFile("tag.scenario", std::string("set client Common IsOverseaMode 0\n"
                                                                       "resize 1366 768\nwait 2500\n"
                                                                       "click TabListView/TabItemFrame[17]/btn_item_click\n"
                                                                       "wait 3000\n"
                                                                       "call OpenTagPage 1001 悬疑\n"
                                                                       "wait 3000\n"
                                                                       "dump players\n") +
                                                               c.leave +
                                                               "\nwait 500\n"
                                                               "dump players\n"
                                                               "dump windows\n"
                                                               "picture after\n");
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --pictures '" +
                      m_dir + "/pictures'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("failed"), std::string::npos) << run.err;
    const auto dumps = SplitDumps(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    auto count = [](const std::vector<std::string>& lines, const std::string& text) {
      return std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // The tag page's feed video played, then nothing plays and no control window shows.
    EXPECT_EQ(count(dumps[0].second, " playing "), 1) << run.out;
    EXPECT_EQ(count(dumps[1].second, " playing "), 0) << run.out;
    EXPECT_EQ(count(dumps[2].second, "PlayerCtrlWnd shown"), 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/pictures/after.png"));
  }
}

// One element line of a tree dump: kind "name" [hidden] x,y wxh ["text"].
struct TreeLine {
  std::size_t indent = 0;
  std::string kind, name, place, size, text;
  bool hidden = false;
};

TreeLine ParseTreeLine(const std::string& line) {
  TreeLine t;
  t.indent = line.find_first_not_of(' ');
  if (t.indent == std::string::npos) return t;
  std::size_t at = line.find(' ', t.indent);
  if (at == std::string::npos) return t;
  t.kind = line.substr(t.indent, at - t.indent);
  const std::size_t open = line.find('"', at), close = line.find('"', open + 1);
  if (open == std::string::npos || close == std::string::npos) return t;
  t.name = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 1));
  std::string word;
  rest >> word;
  if (word == "hidden") {
    t.hidden = true;
    rest >> word;
  }
  t.place = word;
  rest >> t.size;
  const std::size_t text = line.find('"', close + 1);
  if (text != std::string::npos && line.back() == '"') t.text = line.substr(text + 1, line.size() - text - 2);
  return t;
}

// Every element line of the output, in order.
std::vector<TreeLine> TreeLines(const std::string& out) {
  std::vector<TreeLine> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    TreeLine t = ParseTreeLine(line);
    if (!t.kind.empty() && !t.place.empty()) lines.push_back(t);
  }
  return lines;
}

// The element that the n-th line of that kind and name opens (counted from
// 0), itself first, then everything below it.
std::vector<TreeLine> Subtree(const std::vector<TreeLine>& all, const std::string& kind, const std::string& name,
                              int nth = 0) {
  std::vector<TreeLine> lines;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (lines.empty()) {
      if (all[i].kind == kind && all[i].name == name && nth-- == 0) lines.push_back(all[i]);
    } else if (all[i].indent > lines[0].indent) {
      lines.push_back(all[i]);
    } else {
      break;
    }
  }
  return lines;
}

// The children of lines[0] that have that name, each with its own subtree.
std::vector<std::vector<TreeLine>> Parts(const std::vector<TreeLine>& lines, const std::string& name) {
  std::vector<std::vector<TreeLine>> parts;
  std::size_t indent = std::string::npos;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (indent != std::string::npos && lines[i].indent > indent) {
      parts.back().push_back(lines[i]);
      continue;
    }
    indent = std::string::npos;
    if (lines[i].name == name) {
      indent = lines[i].indent;
      parts.push_back({lines[i]});
    }
  }
  return parts;
}

// The first line of that name below lines[0]; a line with no kind when none.
TreeLine Named(const std::vector<TreeLine>& lines, const std::string& name, int nth = 0) {
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].name == name && nth-- == 0) return lines[i];
  ADD_FAILURE() << "no element \"" << name << "\"";
  return TreeLine{};
}

// Whether the element and every element above it up to lines[0] are shown.
bool ShownIn(const std::vector<TreeLine>& lines, const std::string& name, int nth = 0) {
  std::vector<const TreeLine*> above;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    while (!above.empty() && above.back()->indent >= lines[i].indent) above.pop_back();
    above.push_back(&lines[i]);
    if (lines[i].name == name && nth-- == 0) {
      for (const TreeLine* p : above)
        if (p->hidden) return false;
      return !lines[0].hidden;
    }
  }
  ADD_FAILURE() << "no element \"" << name << "\"";
  return false;
}

// The titles of the cards of the feed page's right-hand list in one tree dump.
std::vector<std::string> FeedRightListTitles(const std::vector<std::string>& dump) {
  std::string text;
  for (const std::string& line : dump) text += line + "\n";
  const std::vector<TreeLine> page = Subtree(TreeLines(text), "Frame", "feeds");
  std::vector<std::string> titles;
  for (const TreeLine& line : Subtree(page, "ScrollView", "RightMoviesScrollView"))
    if (line.name == "txtTitle" && !line.hidden) titles.push_back(line.text);
  return titles;
}

// The pixels of the picture right of the feed player (x from 990) in the
// orange of the playing card's frame and title.
int PlayingMarkPixels(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    ADD_FAILURE() << "no picture " << path;
    cairo_surface_destroy(s);
    return 0;
  }
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int n = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 990; x < w; ++x) {
      const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
      if (r > 220 && g > 60 && g < 130 && b < 100) ++n;
    }
  }
  cairo_surface_destroy(s);
  return n;
}

// The feed page "看点" with its right-hand list beside the player: a tag page
// opened over it and left again, whichever way, gives the page back as it
// was, the same cards in the list and the playing one marked.
TEST_F(HostSmokeTest, LeavingATagPageGivesTheFeedPageBackItsRightList) {
  struct Case {
    const char* name;
    const char* open;
    const char* leave;
  };
  const Case cases[] = {
      {"the feed's tag, then the back button", "click feeds/btn_recTag", "click TagBackFrame/back"},
      {"the feed's tag, then the host hides the overlays", "click feeds/btn_recTag", "call HideOverlayPages"},
      {"the model's tag page, then the back button", "call OpenTagPage 1001 悬疑", "click TagBackFrame/back"},
      {"the model's tag page, then the host hides the overlays", "call OpenTagPage 1001 悬疑",
       "call HideOverlayPages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scenario =
        WriteFile("feed-tag.scenario", std::string("set client Common IsOverseaMode 0\n"
                                                   "resize 1366 768\nwait 2500\n"
                                                   "click TabListView/TabItemFrame[17]/btn_item_click\n"
                                                   "wait 3000\ndump tree\npicture before\n") +
                                           c.open + "\nwait 3000\n" + c.leave +
                                           "\nwait 3000\ndump tree\npicture after\n");
    const std::string pictures = m_dir + "/pictures";
    std::filesystem::remove_all(pictures);
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                      "/host/catalog' --pictures '" + pictures + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("failed"), std::string::npos) << run.err;
    const auto dumps = SplitDumps(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    const std::vector<std::string> before = FeedRightListTitles(dumps[0].second);
    ASSERT_GE(before.size(), 8u) << "the list fills the height beside the player";
    EXPECT_EQ(FeedRightListTitles(dumps[1].second), before);
    const int nMarkBefore = PlayingMarkPixels(pictures + "/before.png");
    ASSERT_GT(nMarkBefore, 200) << "the playing card is marked";
    const int nMarkAfter = PlayingMarkPixels(pictures + "/after.png");
    EXPECT_GT(nMarkAfter, nMarkBefore * 9 / 10);
    EXPECT_LT(nMarkAfter, nMarkBefore * 11 / 10);
  }
}

// The esports page: the game match row opens at the live match, and the
// pointer on another match keeps the poster row filled; the sport match
// cards show the catalogue's matches, one bottom panel each; the rank
// columns read their names with the tag once.
class EsportsPageTest : public HostSmokeTest {
 protected:
  void SetUp() override {
    HostSmokeTest::SetUp();
    const std::string scenario = WriteFile("esports.scenario",
                                           "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                           "click TabListView/TabItemFrame[14]/btn_item_click\nwait 3000\n"
                                           "hover esports/btnPanel[4]\nwait 300\ndump tree\n"
                                           "scroll esports/ChannelScrollView 900\nwait 1000\ndump tree\n"
                                           "scroll esports/ChannelScrollView bottom\nwait 2000\n"
                                           "scroll esports/ChannelScrollView bottom\nwait 2000\ndump tree\n");
    m_run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
    ASSERT_EQ(m_run.exitCode, 0) << m_run.err;
    m_lines = TreeLines(m_run.out);
  }
  HostRun m_run;
  std::vector<TreeLine> m_lines;
};

TEST_F(EsportsPageTest, TheGameMatchRowOpensAtTheLiveMatchAndAnotherMatchKeepsThePostersFilled) {
  const std::vector<TreeLine> column = Subtree(m_lines, "Frame", "5400");
  ASSERT_FALSE(column.empty()) << m_run.out;
  // The third match is live: the row starts at it, 2 x 285 px in, none cut at the left.
  EXPECT_EQ("-570,0", Named(column, "MatchListStackPanel").place);
  const auto matches = Parts(Subtree(column, "StackPanel", "MatchListStackPanel"), "GameMatchListTemplate");
  ASSERT_EQ(7u, matches.size());
  struct Case {
    std::size_t match;
    const char* left;
    const char* right;
    const char* time;
    const char* button;
    bool selected;
  };
  const Case cases[] = {{2, "EDG", "WE", "今天 19:00", "btnLive", false},
                        {3, "RNG", "IG", "明天 20:00", "btnOrder", true},
                        {4, "OMG", "JDG", "明天 22:00", "btnOrder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match);
    std::vector<TreeLine> match = matches[c.match];
    match.insert(match.begin(), TreeLine{});
    EXPECT_EQ(c.left, Named(match, "leftName").text);
    EXPECT_EQ(c.right, Named(match, "rightName").text);
    EXPECT_EQ(c.time, Named(match, "txttime").text);
    EXPECT_TRUE(ShownIn(match, c.button));
    EXPECT_EQ(c.selected, !Named(match, "LinesPanel").hidden);
  }
  // The pointer on the fourth match: its five videos, each with its poster up.
  const auto posters = Parts(Subtree(column, "StackPanel", "MoviesStackPanel"), "HoriMovieTemplate");
  ASSERT_EQ(5u, posters.size()) << m_run.out;
  for (std::size_t i = 0; i < posters.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<TreeLine> card = posters[i];
    card.insert(card.begin(), TreeLine{});
    EXPECT_EQ("赛事集锦 " + std::to_string(i + 1), Named(card, "txtTitle").text);
    EXPECT_TRUE(ShownIn(card, "imgMovieGifWrapper")) << "the poster of the fourth match's video";
  }
}

TEST_F(EsportsPageTest, SportMatchCardsShowTheCataloguesMatchesOnePanelEach) {
  // The second dump, scrolled down to the sport column.
  const std::vector<TreeLine> column = Subtree(m_lines, "Frame", "8200", 1);
  ASSERT_FALSE(column.empty()) << m_run.out;
  EXPECT_EQ("体育赛事", Named(column, "ColumnTitle").text);
  const auto cards = Parts(column, "SportMatchTemplate");
  ASSERT_EQ(3u, cards.size()) << m_run.out;
  struct Case {
    const char* place;
    const char* state;
    const char* time;
    const char* left;
    const char* right;
    bool living;
    const char* leftScore;
    const char* rightScore;
    const char* competition;
    const char* button;
  };
  const Case cases[] = {
      {"0,0", "正在直播", "今天 19:00", "YTK", "LGD", true, "0", "1", "职业联赛", "点击进入"},
      {"333,0", "尚未开始", "今天 21:00", "LGD", "EDG", false, "", "", "职业联赛", "敬请期待"},
      {"666,0", "已经结束", "昨天 20:00", "EDG", "RNG", true, "2", "0", "城市赛", "点击回放"},
  };
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.state);
    std::vector<TreeLine> card = cards[i];
    EXPECT_EQ(c.place, card[0].place);
    card.insert(card.begin(), TreeLine{});
    EXPECT_EQ(c.state, Named(card, "matchStateText").text);
    EXPECT_EQ(c.time, Named(card, "matchTime").text);
    EXPECT_EQ(c.left, Named(card, "leftName").text);
    EXPECT_EQ(c.right, Named(card, "rightName").text);
    EXPECT_TRUE(ShownIn(card, "BottomPanelTwoTeam"));
    EXPECT_FALSE(ShownIn(card, "BottomPanelOneTeam"));
    // One of the two middle panels, never both on one spot.
    EXPECT_EQ(c.living, ShownIn(card, "LivingPanel"));
    EXPECT_EQ(!c.living, ShownIn(card, "PreLivingPanel"));
    EXPECT_EQ(c.competition, Named(card, "matchName", c.living ? 0 : 1).text);
    if (c.living) {
      EXPECT_EQ(c.leftScore, Named(card, "leftScore").text);
      EXPECT_EQ(c.rightScore, Named(card, "rightScore").text);
    }
    EXPECT_EQ(c.button, Named(card, "btnLive").text);
    // The team logos are the badge pictures, sized by the picture up to 60 wide.
    EXPECT_EQ(0u, Named(card, "leftImage").size.rfind("60x", 0)) << Named(card, "leftImage").size;
    EXPECT_EQ(0u, Named(card, "rightImage").size.rfind("60x", 0)) << Named(card, "rightImage").size;
  }
}

TEST_F(EsportsPageTest, RankColumnTitlesCarryTheTagOnce) {
  struct Case {
    const char* column;
    const char* title;
  };
  for (const Case& c : {Case{"5600", "热播 "}, Case{"5601", "新剧 "}, Case{"5602", "自制剧 "}}) {
    SCOPED_TRACE(c.column);
    // The last dump, at the bottom of the page, where the page has built them all.
    std::vector<TreeLine> column;
    for (int n = 0;; ++n) {
      std::vector<TreeLine> next = Subtree(m_lines, "Frame", c.column, n);
      if (next.empty()) break;
      column = next;
    }
    ASSERT_FALSE(column.empty()) << m_run.out;
    EXPECT_EQ(c.title, Named(column, "ColumnTitle").text);
    EXPECT_EQ("榜", Named(column, "ColumnTitleTag").text);
  }
}

// The sample catalogue's accounts: one subscribed through the header after
// the login it asked for, the other opened next keeps its own state, and
// the first opened again is still subscribed.
TEST_F(HostSmokeTest, EachAccountHeaderShowsItsOwnSubscription) {
  const std::string scenario = WriteFile("account.scenario",
                                         "set client Zr UseOldAccountPage 1\nset client Common IsOverseaMode 0\n"
                                         "resize 1366 768\nwait 2500\n"
                                         "call OpenAccountPage acc1 0\nwait 500\ndump tree\n"
                                         "click frmUserInfoPanel/btnSubscribe\nwait 300\nlogin 3\nwait 500\ndump tree\n"
                                         "call OpenAccountPage acc2 0\nwait 500\ndump tree\n"
                                         "call OpenAccountPage acc1 0\nwait 500\ndump tree\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  struct Case {
    int line;
    const char* account;
    bool subscribed;
  };
  for (const Case& c : {Case{7, "acc1", false}, Case{12, "acc1", true}, Case{15, "acc2", false},
                        Case{18, "acc1", true}}) {
    const std::string title = "== tree at line " + std::to_string(c.line) + " ";
    SCOPED_TRACE(title + c.account);
    const std::size_t at = run.out.find(title);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::vector<TreeLine> dump = TreeLines(run.out.substr(at, run.out.find("\n== ", at + 1) - at));
    const std::vector<TreeLine> header = Subtree(dump, "StackPanel", "frmUserInfoPanel");
    ASSERT_FALSE(header.empty()) << run.out;
    EXPECT_EQ(c.subscribed, ShownIn(header, "btnSubscribed"));
    EXPECT_EQ(!c.subscribed, ShownIn(header, "btnSubscribe"));
  }
}

TEST_F(HostSmokeTest, LongWaitTakesNoRealTime) {
  // A day of virtual time; the store's timers keep running through it.
  std::string scenario = WriteFile("day.scenario",
                                   "wait 2500\n"
                                   "wait 86400000\n"
                                   "command mivo://sso/vid=3\n"
                                   "dump commands\n");
  const auto start = std::chrono::steady_clock::now();
  HostRun run = Run("--scenario '" + scenario + "'");
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("== commands at line 4 ==\nmivo://sso/vid=3\n"), std::string::npos) << run.out;
  EXPECT_LT(seconds, 60) << "the wait took real time";
}

TEST_F(HostSmokeTest, StoreLivesInTheHostFrameAndFollowsTheDialogSize) {
  std::string scenario = WriteFile("tree.scenario",
                                   "dump tree\n"
                                   "resize 1000 700\n"
                                   "dump tree\n");
  HostRun run = Run("--scenario '" + scenario + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("created the video store"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("destroyed the video store"), std::string::npos) << run.err;
  const std::string before = "== tree at line 1 ==\nWindow \"MainDialog\" 0,0 1280x800\n  Frame \"VideoStoreFrame\" 0,0 1280x800\n";
  const std::string after = "== tree at line 3 ==\nWindow \"MainDialog\" 0,0 1000x700\n  Frame \"VideoStoreFrame\" 0,0 1000x700\n";
  EXPECT_NE(run.out.find(before), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(after), std::string::npos) << run.out;
  // The store built its own elements inside the host's frame.
  EXPECT_NE(run.out.find("\n    "), std::string::npos) << run.out;
}

TEST_F(HostSmokeTest, StepOnAMissingElementFailsTheRunButNotTheRest) {
  std::string scenario = WriteFile("missing.scenario",
                                   "click NoSuchElement/Anywhere\n"
                                   "command mivo://sso/vid=2\n");
  HostRun run = Run("--scenario '" + scenario + "' --dump commands");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 1: click failed: no element \"NoSuchElement/Anywhere\""), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("== commands ==\nmivo://sso/vid=2\n"), std::string::npos) << run.out;
}

// The pointer reaches only what the user sees: a step on a hidden element,
// on one of no size or on one scrolled out of its view fails with that
// reason, and the run goes on.
TEST_F(HostSmokeTest, APointerStepOnWhatTheUserCannotSeeFails) {
  struct Case {
    const char* step;
    const char* error;  // null: the step goes through
  };
  const Case cases[] = {
      {"click choice/1001/AlbumNextButton", "click failed: the element is hidden"},
      {"hover choice/1001/AlbumNextButton", "hover failed: the element is hidden"},
      {"click choice/1001/VertMovieTemplate[1]/imgMovieBg", nullptr},
      // A tab's mark without a picture is shown at no size: nothing to point at.
      {"click TabListView/TabItemFrame[1]/NavigationPic", "click failed: the element has no size"},
      {"hover TabListView/TabItemFrame[1]/NavigationPic", "hover failed: the element has no size"},
      {"hover @OFFSCREEN@", "hover failed: the element lies outside the visible area of its scroll view"},
      {"click @OFFSCREEN@", "click failed: the element lies outside the visible area of its scroll view"},
  };
  for (const Case& c : cases) {
    std::string step = c.step;
    if (const auto at = step.find("@OFFSCREEN@"); at != std::string::npos) step.replace(at, 11, kOffScreenPoster);
    SCOPED_TRACE(step);
    std::string scenario = WriteFile("pointer.scenario",
                                     "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n" + step +
                                         "\ncommand mivo://sso/vid=3\n");
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                      "/host/catalog' --dump commands");
    EXPECT_EQ(run.exitCode, c.error ? 1 : 0) << run.err;
    if (c.error) EXPECT_NE(run.err.find(std::string("line 4: ") + c.error), std::string::npos) << run.err;
    else EXPECT_EQ(run.err.find("line 4: "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("mivo://sso/vid=3\n"), std::string::npos) << run.out;
  }
}

// With a dump file the dumps go there under their captions and the output
// holds the run's summary.
TEST_F(HostSmokeTest, ADumpFileTakesTheDumpsAndTheOutputTheSummary) {
  std::string scenario = WriteFile("summary.scenario",
                                   "resize 800 600\n"
                                   "wait 2500\n"
                                   "command mivo://sso/vid=1\n"
                                   "# the command sent\n"
                                   "dump commands\n"
                                   "caption the store at the end\n"
                                   "picture shot\n"
                                   "click NoSuchElement\n");
  const std::string dumps = m_dir + "/dumps/summary.txt";
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --pictures '" +
                    m_dir + "/pictures' --dump-file '" + dumps + "' --dump reports");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const std::string file = ReadFileText(dumps);
  EXPECT_NE(file.find("== commands at line 5: the command sent ==\nmivo://sso/vid=1\n"), std::string::npos) << file;
  EXPECT_NE(file.find("== reports =="), std::string::npos) << file;
  EXPECT_EQ(run.out.find("== commands"), std::string::npos) << "no dump on the output";
  const std::string expected[] = {
      "steps: 6 run, 1 failed, 0 not possible on this build\n",
      "sent: ",
      "pictures: 1\n  " + m_dir + "/pictures/shot.png (800x600): the store at the end\n",
      "dumps: 2 (",
      ") in " + dumps + "\n",
  };
  for (const std::string& part : expected) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

// The summary counts the reports sent whether or not a dump shows them:
// the same run says the same with and without the reports dump, and as many
// as that dump lists.
TEST_F(HostSmokeTest, TheSummaryCountsTheReportsSentWhateverIsDumped) {
  const std::string scenario = WriteFile("reports.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "click TabListView/TabItemFrame[2]/btn_item_click\nwait 3000\n");
  struct Case {
    const char* name;
    std::string dumps;
  };
  const Case cases[] = {
      {"with the reports dump", " --dump reports"},
      {"without", ""},
  };
  std::vector<std::string> sent;
  std::size_t dumped = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = m_dir + "/dumps-" + std::to_string(sent.size()) + ".txt";
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --dump-file '" +
                      file + "'" + c.dumps);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto at = run.out.find("sent: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    sent.push_back(run.out.substr(at, run.out.find('\n', at) - at));
    for (const auto& [title, lines] : SplitDumps(ReadFileText(file)))
      if (title == "== reports ==") dumped = lines.size();
  }
  EXPECT_EQ(sent[0], sent[1]);
  // The tab's page reports its exposures, more than the few load milestones.
  EXPECT_GT(dumped, 20u);
  EXPECT_NE(sent[1].find(", " + std::to_string(dumped) + " report(s)"), std::string::npos) << sent[1];
}

// Without a display the web engine cannot start: the summary says so and
// why, and the steps on the web pages (and on what the pages would have
// built) are not possible on this run, neither failed nor passed. A step the
// engine does not explain still fails: an element that is not there fails
// unless it would lie in a page whose web view got none (the game page,
// which is not made without one), as it fails with a display.
TEST_F(HostSmokeTest, WithoutADisplayTheWebStepsAreNotPossibleAndTheSummarySaysWhy) {
  const std::string scenario = WriteFile("web.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "command mivo://openchannel/tab=game\nwait 500\n"
                                         "webcall game/BrowserListCtrlFrame openBrief\n"
                                         "rightclick game/BrowserListCtrlFrame 10 10\n"
                                         "menu 复制\n"
                                         "click game/BrowserListCtrlFrame/ButtonNetRepair\n"
                                         "script 1\n"
                                         "hover game/HoriMovieTemplate[2]\n"
                                         "click choice/NoSuchElement\n"
                                         "webcall choice/NoSuchElement openBrief\n"
                                         "command mivo://openchannel/tab=knowledge\nwait 3000\n"
                                         "click knowledge/NoSuchElement\n"
                                         "click knowledge/ChannelScrollView/NoSuchElement\n"
                                         "click NoSuchElement\n");
  const std::string dumps = m_dir + "/web.txt";
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --dump-file '" +
                    dumps + "'");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  struct Case {
    const char* said;
  };
  const Case cases[] = {
      {"line 6: webcall not run: no element \"game/BrowserListCtrlFrame\" (the web engine is off: no display)\n"},
      {"line 7: rightclick not run: no element \"game/BrowserListCtrlFrame\" (the web engine is off: no display)\n"},
      {"line 8: menu not run: no menu is shown (the web engine is off: no display)\n"},
      {"line 9: click not run: no element \"game/BrowserListCtrlFrame/ButtonNetRepair\" (the web engine is off: no "
       "display)\n"},
      {"line 10: script failed: no native page is open\n"},
      {"line 11: hover not run: no element \"game/HoriMovieTemplate[2]\" (the web engine is off: no display)\n"},
      {"line 12: click failed: no element \"choice/NoSuchElement\"\n"},
      {"line 13: webcall failed: no element \"choice/NoSuchElement\"\n"},
      // The knowledge page's web columns got no views either; a name that
      // is none of theirs still fails.
      {"line 16: click failed: no element \"knowledge/NoSuchElement\"\n"},
      {"line 17: click failed: no element \"knowledge/ChannelScrollView/NoSuchElement\"\n"},
      {"line 18: click failed: no element \"NoSuchElement\"\n"},
      {"the web engine is off (no display): the steps that need it are not possible\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  EXPECT_NE(run.out.find("steps: 18 run, 6 failed, 5 not possible on this build\n"
                         "web engine: off (no display): the steps that need it are not possible\n"),
            std::string::npos)
      << run.out;
}

// The exit status tells a clean run (0) from one that went through with
// steps not possible on this build (3) and from one with a failed step (1),
// which wins over both.
TEST_F(HostSmokeTest, TheExitStatusTellsStepsNotPossibleFromACleanRun) {
  const std::string setup = "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n";
  struct Case {
    const char* name;
    const char* steps;
    int exitCode;
    const char* said;  // the last words on the error output
  };
  const Case cases[] = {
      {"clean", "command mivo://sso/vid=1\n", 0, "unloaded the plug-in\n"},
      {"not possible", "account back\n", 3, "1 step(s) could not be run on this build (see above)\n"},
      {"a web step without the engine",
       "command mivo://openchannel/tab=game\nwait 500\nwebcall game/BrowserListCtrlFrame x\n", 3,
       "1 step(s) could not be run on this build (see above)\n"},
      {"failed and not possible", "account back\nclick NoSuchElement\n", 1, "1 step(s) failed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scenario = WriteFile("status.scenario", setup + c.steps);
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const std::string said = c.said;
    EXPECT_TRUE(run.err.size() >= said.size() && run.err.compare(run.err.size() - said.size(), said.size(), said) == 0)
        << run.err;
  }
}

// The log names each source file from the root of the source tree, never by
// the path of the machine that built it.
TEST_F(HostSmokeTest, TheLogNamesSourceFilesFromTheRootOfTheTree) {
  const std::string scenario = WriteFile("log.scenario",
                                         "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                         "click TabListView/TabItemFrame[2]/btn_item_click\nwait 3000\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::istringstream log(ReadFileText(m_dir + "/state/lumenfold/lumenfold-host.log"));
  std::size_t lines = 0, hostLines = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("L", 0) != 0) continue;
    // "L1 TAG MODULE FILE:LINE FUNCTION TEXT"
    std::istringstream fields(line);
    std::string level, tag, module, file;
    fields >> level >> tag >> module >> file;
    SCOPED_TRACE(line);
    ++lines;
    EXPECT_NE(file.front(), '/');
    EXPECT_NE(file.front(), '.');
    EXPECT_EQ(file.find(LX_BINARY_DIR), std::string::npos);
    if (file.rfind("host/Host.cpp:", 0) == 0) ++hostLines;
  }
  EXPECT_GT(lines, 100u);
  EXPECT_GT(hostLines, 0u);
}

// A run stopped by a signal stops before its next step and ends through its
// own cleanup: the store goes, the picture copies it made are removed, and
// the exit status names the signal.
TEST_F(HostSmokeTest, ASignalStopsTheRunThroughItsCleanupAndLeavesNoPictureCopies) {
  std::string steps = "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\ndump commands\n";
  // Far longer than the test waits for: the signal comes while it runs.
  for (int i = 0; i < 20000; ++i)
    steps += "click TabListView/TabItemFrame[2]/btn_item_click\nwait 100\n"
             "click TabListView/TabItemFrame[3]/btn_item_click\nwait 100\n";
  const std::string scenario = WriteFile("long.scenario", steps);
  const std::string tmp = m_dir + "/tmp";
  std::filesystem::create_directories(tmp);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const std::string cmd = "exec env DISPLAY= WAYLAND_DISPLAY= TMPDIR='" + tmp + "' XDG_CONFIG_HOME='" + m_dir +
                          "/config' XDG_STATE_HOME='" + m_dir + "/state' XDG_DATA_HOME='" + m_dir + "/data' '" + kHost +
                          "' --scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' 2>'" +
                          m_dir + "/err.txt'";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // The run is past its first wait once its first dump comes.
  std::string printed;
  char buffer[4096];
  while (printed.find("== commands at line 4 ==") == std::string::npos) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(tmp)) copies.push_back(entry.path());
  kill(pid, SIGTERM);
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const std::string err = ReadFileText(m_dir + "/err.txt");
  ASSERT_NE(printed.find("== commands at line 4 =="), std::string::npos) << printed << err;
  ASSERT_FALSE(copies.empty()) << "the run made no picture copies";
  ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the process: " << err;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << err;
  EXPECT_NE(err.find("signal 15: the run stops before line "), std::string::npos) << err;
  EXPECT_NE(err.find("destroyed the video store"), std::string::npos) << err;
  for (const auto& copy : copies) EXPECT_FALSE(std::filesystem::exists(copy)) << copy;
}

// The loopback server's port differs run to run: the dumps name a served
// document by its key and any other address without the port.
TEST_F(HostSmokeTest, DumpsNameTheServedAddressesWithoutTheirPort) {
  std::string scenario = WriteFile("served.scenario", "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                    "/host/catalog' --dump log --dump commands --dump requests");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string kServing = "catalogue document(s) on 127.0.0.1:";
  const auto at = run.err.find(kServing);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::string port = run.err.substr(at + kServing.size(), run.err.find('\n', at) - at - kServing.size());
  ASSERT_FALSE(port.empty());
  EXPECT_EQ(run.out.find("127.0.0.1:" + port), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("127.0.0.1%3A" + port), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("on 127.0.0.1:{port}"), std::string::npos) << run.out;
}

TEST(LoopbackAddressesTest, AServedDocumentIsNamedByItsKeyAnyOtherAddressWithoutThePort) {
  const std::vector<std::pair<std::string, std::string>> served = {
      {"http://127.0.0.1:4711/web/a.json", "URL_A"},
      {"http://127.0.0.1:4711/web/a.json?x=1", "URL_AX"},
  };
  struct Case {
    std::string line;
    std::string named;
  };
  const Case cases[] = {
      {"GET http://127.0.0.1:4711/web/a.json done", "GET {served URL_A} done"},
      {"open http://127.0.0.1:4711/web/a.json?x=1&y", "open {served URL_AX}&y"},
      {"url=http%3A%2F%2F127.0.0.1%3A4711%2Fweb%2Fa.json", "url={served URL_A}"},
      {"media http://127.0.0.1:4711/media/clip.ogv", "media http://127.0.0.1:{port}/media/clip.ogv"},
      {"url=http%3A%2F%2F127.0.0.1%3A4711%2Fpages%2Fb.html", "url=http%3A%2F%2F127.0.0.1%3A{port}%2Fpages%2Fb.html"},
      {"another server 127.0.0.1:8080/x", "another server 127.0.0.1:8080/x"},
      {"no address", "no address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lx::host::NameLoopbackAddresses(c.line, 4711, served), c.named);
  }
}

// An album opened by the last step blurs its picture on a worker: the run
// ends and unloads the plug-in only once that work is done.
TEST_F(HostSmokeTest, WorkStillRunningAtTheEndFinishesBeforeThePlugInGoes) {
  std::string scenario = WriteFile("last.scenario",
                                   "set client Common IsOverseaMode 0\nresize 1366 768\nwait 2500\n"
                                   "click choice/1001/VertMovieTemplate[1]/imgMovieBg\n");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("unloaded the plug-in"), std::string::npos) << run.err;
  }
}

TEST_F(HostSmokeTest, CatalogueAnswersOnlyQueries) {
  std::system(("mkdir -p '" + m_dir + "/cat'").c_str());
  WriteFile("cat/host.ini", "[HostCallback]\n16=0\n");
  EXPECT_EQ(Run("--catalog '" + m_dir + "/cat'").exitCode, 0);
  WriteFile("cat/host.ini", "[HostCallback]\n21=1\n");
  HostRun bad = Run("--catalog '" + m_dir + "/cat'");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("callback operation 21 takes no answer"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("loaded "), std::string::npos) << "nothing is loaded with a bad catalogue";
}

TEST_F(HostSmokeTest, ScriptTabListComesFromTheRunsOwnSettings) {
  const std::string catalog = " --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'";
  std::string scenario = WriteFile("script.scenario",
                                   "set client Business UseNewChannelList 1\n"
                                   "wait 2500\n"
                                   "script choose(1)\n"
                                   "wait 100\n"
                                   "dump commands\n");
  HostRun run = Run("--scenario '" + scenario + "'" + catalog);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("mivo://openchannel/tab=tv&active=0"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("script answered null"), std::string::npos) << run.err;
  // The setting was for that run only.
  EXPECT_EQ(ReadFileText(m_dir + "/config/lumenfold/config.ini").find("UseNewChannelList"), std::string::npos);

  // Without it the native list is shown and there is no page to run a script in.
  std::string native = WriteFile("native.scenario", "wait 2500\nscript choose(1)\n");
  HostRun plain = Run("--scenario '" + native + "'" + catalog);
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.err.find("line 2: script failed: no native page is open"), std::string::npos) << plain.err;
}

TEST_F(HostSmokeTest, BubbleFromTheServedDocumentShowsBesideItsTabAndSleeps) {
  const std::string args = "--scenario '" + WriteFile("bubble.scenario",
                                                      "wait 2500\n"
                                                      "topic OnChannelTabListBubbleStart\n"
                                                      "wait 500\n"
                                                      "dump windows\n") +
                           "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'";
  HostRun first = Run(args);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("shown at"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Window \"DynamicBubbleSingleLineWnd\""), std::string::npos) << first.out;
  EXPECT_NE(ReadFileText(m_dir + "/data/lumenfold/Velmora/Mivo/bubble.ini").find("[ID_101]"), std::string::npos);

  // The "tv" bubble sleeps three days now: the next run shows the switch-only one.
  HostRun second = Run(args);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(second.out.find("Window \"DynamicBubbleDoubleLineWnd\""), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Window \"DynamicBubbleSingleLineWnd\""), std::string::npos) << second.out;
}

TEST_F(HostSmokeTest, ModalWindowIsAnsweredByTheScenario) {
  const std::string catalog = " --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'";
  std::string yes = WriteFile("yes.scenario",
                              "wait 2500\n"
                              "modal button2\n"
                              "topic FromInlandToOversea\n"
                              "wait 100\n");
  HostRun accepted = Run("--scenario '" + yes + "'" + catalog);
  EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
  EXPECT_NE(accepted.err.find("line 2: answered the modal window with a click on button2"), std::string::npos)
      << accepted.err;
  EXPECT_NE(ReadFileText(m_dir + "/config/lumenfold/config.ini").find("IsOverseaMode=1"), std::string::npos);

  // A path the window does not have closes it: the run goes on and fails.
  std::string wrong = WriteFile("wrong.scenario",
                                "set client Common IsOverseaMode 0\n"
                                "wait 2500\n"
                                "modal nothing\n"
                                "topic FromInlandToOversea\n"
                                "wait 100\n"
                                "call RefreshPage\n");
  HostRun closed = Run("--scenario '" + wrong + "'" + catalog);
  EXPECT_EQ(closed.exitCode, 1);
  EXPECT_NE(closed.err.find("line 3: modal failed: no element \"nothing\" in the modal window"), std::string::npos)
      << closed.err;
  EXPECT_NE(closed.err.find("destroyed the video store"), std::string::npos) << closed.err;
}

TEST_F(HostSmokeTest, ServedDocumentMustExist) {
  std::system(("mkdir -p '" + m_dir + "/cat/web'").c_str());
  WriteFile("cat/web/a.json", "{}");
  WriteFile("cat/host.ini", "[Served]\nURL_PC_PAGE_BUBBLE=web/a.json\n");
  HostRun ok = Run("--catalog '" + m_dir + "/cat'");
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_NE(ok.err.find("serving 1 catalogue document(s) on 127.0.0.1:"), std::string::npos) << ok.err;
  WriteFile("cat/host.ini", "[Served]\nURL_PC_PAGE_BUBBLE=web/b.json\n");
  HostRun bad = Run("--catalog '" + m_dir + "/cat'");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("host.ini: no served document web/b.json"), std::string::npos) << bad.err;
}

// A module value "served:URL_KEY" takes the served document's address; a
// key that names no served document stops the run.
TEST_F(HostSmokeTest, ServedAddressesInModulesMustNameAServedDocument) {
  std::system(("mkdir -p '" + m_dir + "/cat/web' '" + m_dir + "/cat/modules'").c_str());
  WriteFile("cat/web/a.html", "<html></html>");
  WriteFile("cat/host.ini", "[Served]\nURL_WEB_AD_PAGE=web/a.html\n");
  const std::string module = R"({"modules": [{"@name": "m", "strName": "ad", "iStyle": 11, "iId": 1,
    "@items": [{"@name": "e", "strEname": "e", "strUrl": "served:)";
  struct Case {
    const char* key;
    int exitCode;
    const char* error;
  };
  const Case cases[] = {{"URL_WEB_AD_PAGE", 0, ""},
                        {"URL_NOT_SERVED", 1, "modules/tv.json: \"served:URL_NOT_SERVED\" is no served document"},
                        {"PAGE", 1, "modules/tv.json: \"served:PAGE\" is no served document"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    WriteFile("cat/modules/tv.json", module + c.key + "\"}]}]}");
    HostRun run = Run("--catalog '" + m_dir + "/cat'");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (*c.error) {
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
  }
}

TEST_F(HostSmokeTest, GameTasksOfTheCatalogueAreCheckedWhenTheHostStarts) {
  std::system(("mkdir -p '" + m_dir + "/cat'").c_str());
  struct Case {
    const char* json;
    int exitCode;
    const char* error;
  };
  const Case cases[] = {
      {R"({"tasks":[{"gameId":"7","kind":2,"stateCode":1}]})", 0, ""},
      {R"({"games":[{"id":"7","download":1}]})", 1, "games.json: no \"tasks\" list"},
      {R"({"tasks":[{"gameId":"7","download":1}]})", 1, "games.json: an unknown field \"download\" of task \"7\""},
      {R"({"tasks":[{"gameId":"7","doneAmount":-5}]})", 1, "games.json: a value of the wrong kind for \"doneAmount\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteFile("cat/games.json", c.json);
    HostRun run = Run("--catalog '" + m_dir + "/cat'");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (*c.error) {
      EXPECT_NE(run.err.find("cannot read " + m_dir + "/cat/" + c.error), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("loaded "), std::string::npos) << run.err;
    }
  }
}

// The game row of "doco": 1002 is running, 1003 installed in the
// catalogue's tasks; a download event moves 1003's task before the card
// hears of it.
TEST_F(HostSmokeTest, GameCardsActOnTheCatalogueTasks) {
  std::string scenario = WriteFile("games.scenario",
                                   "set client Common IsOverseaMode 0\n"
                                   "resize 1366 768\n"
                                   "wait 2500\n"
                                   "command mivo://openchannel/tab=doco\n"
                                   "wait 3000\n"
                                   "scroll doco/ChannelScrollView 900\n"
                                   "wait 500\n"
                                   "click doco/3003/GameRecommendTemplate[4]/btnGameRecommendDownload\n"
                                   "click doco/3003/GameRecommendTemplate[4]/btnGameRecommendDownload\n"
                                   "click doco/3003/GameRecommendTemplate[3]/btnGameRecommendDownload\n"
                                   "download start 1003 2\n"
                                   "click doco/3003/GameRecommendTemplate[3]/btnGameRecommendDownload\n"
                                   "dump commands\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("game download PauseDownload 1002\n"
                         "game download ResumeDownload 1002\n"
                         "game download OpenGame 1003\n"
                         "game download PauseDownload 1003\n"),
            std::string::npos)
      << run.out;
}

// The one run here on the real web engine, under a virtual display of its
// own: a right-click on the game page's link and on its empty part shows
// the page menu, and a pick opens the link's or the page's sheet.
TEST_F(HostSmokeTest, RightClickInAWebPageShowsItsMenuAndPicksOpenTheSheets) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  std::string scenario = WriteFile("menu.scenario",
                                   "set client Common IsOverseaMode 0\n"
                                   "resize 1366 768\n"
                                   "wait 2500\n"
                                   "topic OnInitGameWebBrowserMgr\n"
                                   "wait 500\n"
                                   "command mivo://openchannel/tab=game\n"
                                   "wait 500\n"
                                   "rightclick game/BrowserListCtrlFrame 100 130\n"
                                   "dump windows\n"
                                   "modal ok show\n"
                                   "menu LinkUrl\n"
                                   "rightclick game/BrowserListCtrlFrame 700 400\n"
                                   "dump windows\n"
                                   "modal ok show\n"
                                   "menu 查看网页信息\n"
                                   "dump windows\n"
                                   "menu Reload\n");
  const std::string engine =
      "GTK_A11Y=none WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 GSK_RENDERER=cairo WEBKIT_DISABLE_COMPOSITING_MODE=1 "
      "ASAN_OPTIONS=detect_leaks=0 FONTCONFIG_FILE='" + std::string(LX_SOURCE_DIR) +
      "/platform/pw/res/fonts/fonts.conf' xvfb-run -a";
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'", {},
                    engine);
  EXPECT_EQ(run.exitCode, 1) << "only the last pick fails: no menu is left open\n" << run.err;
  EXPECT_NE(run.err.find("line 17: menu failed: no menu is shown"), std::string::npos) << run.err;
  const auto dumps = SplitDumps(run.out);
  auto dump = [&](const std::string& title) {
    for (const auto& d : dumps)
      if (d.first == title) return d.second;
    ADD_FAILURE() << "no dump " << title << "\n" << run.out;
    return std::vector<std::string>{};
  };
  const std::vector<std::string> pageMenu = {
      "menu 1",           "  Reload \"重新载入\"", "  -", "  PageSource \"查看网页源码\"", "  CleanCache \"清空缓存\"",
      "  -",              "  PageInfo \"查看网页信息\""};
  std::vector<std::string> linkMenu = pageMenu;
  linkMenu.push_back("  LinkUrl \"查看链接地址\"");
  struct Case {
    std::string title;
    std::vector<std::string> lines;  // leading lines of the dump
  } cases[] = {
      {"== windows at line 9 ==", linkMenu},
      {"== windows at line 13 ==", pageMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto lines = dump(c.title);
    ASSERT_GE(lines.size(), c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.lines.size()), c.lines);
    if (lines.size() > c.lines.size()) {
      EXPECT_EQ(lines[c.lines.size()].rfind("menu", 0), std::string::npos) << "one menu only";
    }
  }
  // The sheets show the link's and the page's own (catalogue) address.
  auto joined = [&](const std::string& title) {
    std::string all;
    for (const auto& l : dump(title)) all += l + "\n";
    return all;
  };
  const std::string link = joined("== modal window at line 10 ==");
  EXPECT_NE(link.find("Popup \"BrowserPropertySheet\""), std::string::npos) << link;
  EXPECT_NE(link.find("Control \"LinkPropertyPage\""), std::string::npos) << link;
  EXPECT_NE(link.find("Static \"text433\" 0,0 288x18 \"https://game.lumenfold.test/play/star\""), std::string::npos)
      << link;
  const std::string page = joined("== modal window at line 14 ==");
  EXPECT_NE(page.find("Popup \"BrowserPropertySheet\""), std::string::npos) << page;
  EXPECT_NE(page.find("Control \"PagePropertyPage\""), std::string::npos) << page;
  EXPECT_NE(page.find("\"https://pages.lumenfold.test/game/index"), std::string::npos) << page;
  EXPECT_NE(run.err.find("line 10: answered the modal window with a click on ok"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 14: answered the modal window with a click on ok"), std::string::npos) << run.err;
  for (const auto& l : dump("== windows at line 16 ==")) EXPECT_EQ(l.rfind("menu", 0), std::string::npos) << l;
}

TEST_F(HostSmokeTest, UnreadableChannelListStopsTheRun) {
  std::system(("mkdir -p '" + m_dir + "/cat'").c_str());
  WriteFile("cat/channels.json", "{ not json");
  HostRun run = Run("--catalog '" + m_dir + "/cat'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot read " + m_dir + "/cat/channels.json"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("loaded "), std::string::npos) << run.err;
}

TEST_F(HostSmokeTest, BadScenarioLineFailsWithFileAndLine) {
  std::string scenario = WriteFile("bad.scenario", "wait 1\nclick\n");
  HostRun run = Run("--scenario '" + scenario + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(scenario + ":2: expected \"click PATH\""), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("loaded "), std::string::npos) << "nothing is loaded for a bad scenario";
}

TEST_F(HostSmokeTest, EveryBadInputHasItsExitStatusAndMessage) {
  const std::string cat = m_dir + "/cat";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string sample = std::string(LX_SOURCE_DIR) + "/host/catalog";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // below the test's folder
    std::string args;
    std::string env;
    int exitCode;
    std::string message;
  } cases[] = {
      {"a folder as the scenario", {}, "--scenario '" + m_dir + "'", "", 2,
       "cannot read scenario " + m_dir + ": it is a folder"},
      {"a bad scenario line", {{"bad.scenario", "wait 1\nclick\n"}}, "--scenario '" + m_dir + "/bad.scenario'", "", 2,
       m_dir + "/bad.scenario:2: expected \"click PATH\" in \"click\""},
      {"a long bad scenario line", {{"long.scenario", "\xEF\xBB\xBFwait 1\nbogus " + std::string(200, 'y') + "\r\n"}},
       "--scenario '" + m_dir + "/long.scenario'", "", 2,
       m_dir + "/long.scenario:2: unknown step \"bogus\" in \"bogus " + std::string(74, 'y') + "...\"\n"},
      {"a library without the exports", {}, "--plugin '" + std::string(LX_BINARY_DIR) + "/bin/liblxplat_com.so'", "", 1,
       "Lx_GetVideoStoreModel is not exported"},
      {"an unknown log level", {}, "", "LUMENFOLD_LOG=loud", 2, "LUMENFOLD_LOG is \"loud\""},
      {"no catalogue folder", {}, "--catalog '" + m_dir + "/absent'", "", 1, "no catalogue folder " + m_dir + "/absent"},
      {"a broken module list", {{"cat/modules/tv.json", "{ \"modules\": [ "}}, "--catalog '" + cat + "'", "", 1,
       "cannot read " + cat + "/modules/tv.json: "},
      {"a module list of the wrong shape", {{"cat/modules/tv.json", "[]"}}, "--catalog '" + cat + "'", "", 1,
       "cannot read " + cat + "/modules/tv.json: not an object with a \"modules\" array"},
      {"a broken control list", {{"cat/control_lists/hot.json", "{ \"pages\": [ 1 ] }"}}, "--catalog '" + cat + "'", "",
       1, "cannot read " + cat + "/control_lists/hot.json: a page of \"pages\" is not an array"},
      {"a broken common info", {{"cat/common_info.json", "{ \"a\": 1 }"}}, "--catalog '" + cat + "'", "", 1,
       "cannot read " + cat + "/common_info.json: the value of \"a\" is not a text"},
      {"a watch history nested too deep", {{"cat/watch_history.json", deep}}, "--catalog '" + cat + "'", "", 1,
       "nested deeper than 512 levels"},
      {"a room line without a number", {{"cat/theater/rooms.tsv", "# rooms\n1001\tA\nroom\tB\n"}},
       "--catalog '" + cat + "'", "", 1, "cannot read " + cat + "/theater/rooms.tsv line 3: not a room number"},
      {"a hall line with three fields", {{"cat/theater/hall.tsv", "ctx\t1001\textra\n"}}, "--catalog '" + cat + "'",
       "", 1, "cannot read " + cat + "/theater/hall.tsv line 1: not a page context"},
      {"a modal window nobody answers", {{"modal.scenario", "wait 2500\ntopic FromInlandToOversea\nwait 100\n"}},
       "--scenario '" + m_dir + "/modal.scenario' --catalog '" + sample + "'", "", 1,
       "line 2: topic failed: a modal window no modal line answers was closed after 30 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf '" + cat + "' && mkdir -p '" + cat + "/modules' '" + cat + "/control_lists'").c_str());
    for (const auto& [name, text] : c.files) WriteFile(name, text);
    HostRun run = Run(c.args, {}, c.env);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.exitCode == 2) { EXPECT_EQ(run.err.find("loaded "), std::string::npos) << "nothing is loaded"; }
  }
}

// An input file the host reads whole that is too large, or no regular file
// (a FIFO would hang the run in its open), stops the run with its name
// before a byte of it is read. The large ones are sparse: no disk is used.
TEST_F(HostSmokeTest, AnInputTooLargeOrNoRegularFileStopsTheRunWithItsName) {
  namespace fs = std::filesystem;
  const std::string cat = m_dir + "/cat";
  const std::string state = m_dir + "/state";
  const std::string big = "larger than 67108864 bytes";
  struct Case {
    const char* what;
    std::string file;  // made below the test's folder
    bool fifo;         // else six sparse gigabytes
    std::string args;
    int exitCode;
    std::string message;
  } cases[] = {
      {"a huge scenario", "huge.scenario", false, "--scenario '" + m_dir + "/huge.scenario'", 2,
       "cannot read scenario " + m_dir + "/huge.scenario: " + big},
      {"a FIFO as the scenario", "fifo.scenario", true, "--scenario '" + m_dir + "/fifo.scenario'", 2,
       "cannot read scenario " + m_dir + "/fifo.scenario: not a regular file"},
      {"a huge channel list", "cat/channels.json", false, "--catalog '" + cat + "'", 1,
       "cannot read " + cat + "/channels.json: " + big},
      {"a huge module list", "cat/modules/tv.json", false, "--catalog '" + cat + "'", 1,
       "cannot read " + cat + "/modules/tv.json: " + big},
      {"a FIFO as a module list", "cat/modules/tv.json", true, "--catalog '" + cat + "'", 1,
       "cannot read " + cat + "/modules/tv.json: not a regular file"},
      {"a huge room list", "cat/theater/rooms.tsv", false, "--catalog '" + cat + "'", 1,
       "cannot read " + cat + "/theater/rooms.tsv: " + big},
      {"a huge catalogue config.ini", "cat/config.ini", false, "--catalog '" + cat + "'", 1,
       "catalogue " + cat + ": config.ini: " + big},
      {"a FIFO as the catalogue's host.ini", "cat/host.ini", true, "--catalog '" + cat + "'", 1,
       "host.ini: not a regular file"},
      {"a FIFO as the state's config.ini", "state/config.ini", true, "--state '" + state + "'", 1,
       "cannot use the configuration folder " + state + ": config.ini: not a regular file"},
      {"a huge state cloudconfig.ini", "state/cloudconfig.ini", false, "--state '" + state + "'", 1,
       "cannot use the configuration folder " + state + ": cloudconfig.ini: " + big},
      {"a FIFO as the state's log file", "state/lumenfold-host.log", true, "--state '" + state + "'", 1,
       "cannot write the log file " + state + "/lumenfold-host.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -rf '" + cat + "' '" + state + "' && mkdir -p '" + cat + "/modules' '" + cat + "/theater' '" +
                 state + "'").c_str());
    const std::string path = m_dir + "/" + c.file;
    fs::remove(path);
    if (c.fifo) {
      ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    } else {
      std::ofstream(path).flush();
      fs::resize_file(path, std::uintmax_t(6) << 30);
    }
    HostRun run = Run(c.args);
    EXPECT_EQ(c.exitCode, run.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("loaded "), std::string::npos) << "nothing is loaded";
    fs::remove(path);
  }
}

// A file of the state folder that is a symbolic link is refused with its
// name: no line goes into the file it points at (wherever that is, made or
// not), and the link stays a link.
TEST_F(HostSmokeTest, AStateFileThatIsALinkStopsTheRunWithItsName) {
  namespace fs = std::filesystem;
  const std::string state = m_dir + "/state";
  const std::string outside = m_dir + "/outside.txt";
  struct Case {
    const char* file;  // in the state folder
    bool dangling;     // the link points at nothing
    std::string message;
  } cases[] = {
      {"lumenfold-host.log", false, "cannot write the log file " + state + "/lumenfold-host.log: a symbolic link"},
      {"lumenfold-host.log", true, "cannot write the log file " + state + "/lumenfold-host.log: a symbolic link"},
      {"config.ini", false, "cannot use the configuration folder " + state + ": config.ini: a symbolic link"},
      {"cloudconfig.ini", true, "cannot use the configuration folder " + state + ": cloudconfig.ini: a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.dangling ? " (dangling)" : ""));
    std::system(("rm -rf '" + state + "' '" + outside + "' && mkdir -p '" + state + "'").c_str());
    if (!c.dangling) WriteFile("outside.txt", "[Velmora]\nkept=1\n");
    fs::create_symlink(outside, state + "/" + c.file);
    HostRun run = Run("--state '" + state + "'");
    EXPECT_EQ(1, run.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_symlink(state + "/" + c.file));
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(outside));
    } else {
      EXPECT_EQ("[Velmora]\nkept=1\n", ReadFileText(outside));
    }
  }
}

// The log file has a bound: one a run before left past it (here six sparse
// gigabytes) is set aside as lumenfold-host.log.1 and the run begins a new
// one, never appending to it.
TEST_F(HostSmokeTest, ALogFilePastItsBoundIsSetAsideAndTheRunBeginsANewOne) {
  namespace fs = std::filesystem;
  const std::string state = m_dir + "/state";
  const std::string log = state + "/lumenfold-host.log";
  fs::create_directories(state);
  std::ofstream(log).flush();
  fs::resize_file(log, std::uintmax_t(6) << 30);
  HostRun run = Run("--state '" + state + "'");
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(std::uintmax_t(6) << 30, fs::file_size(log + ".1"));
  EXPECT_LT(fs::file_size(log), lx::plat::kLogFileMaxBytes);
  EXPECT_EQ(0u, ReadFileText(log).rfind("-- run started ", 0));
}

// The most memory the host held in a run: measured in a child of its own,
// whose only children are the shell and the host.
long HostPeakKilobytes(const std::string& command) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const int status = std::system(command.c_str());
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const long peak = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
    [[maybe_unused]] const ssize_t n = ::write(fds[1], &peak, sizeof peak);
    ::_exit(0);
  }
  ::close(fds[1]);
  long peak = -1;
  if (::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return peak;
}

// The pages of the catalogue's web folder are read when they are asked for,
// not all at the start: a folder of large pages costs a run nothing until a
// page is asked for (it kept every page twice: 240 MB here).
TEST_F(HostSmokeTest, TheWebFolderIsNotReadAtTheStart) {
  namespace fs = std::filesystem;
  const auto peak = [this](const std::string& cat) {
    return HostPeakKilobytes("DISPLAY= WAYLAND_DISPLAY= XDG_CONFIG_HOME='" + m_dir + "/config' XDG_STATE_HOME='" +
                             m_dir + "/state' XDG_DATA_HOME='" + m_dir + "/data' '" + kHost + "' --catalog '" + cat +
                             "' --state '" + m_dir + "/state-" + fs::path(cat).filename().string() + "' >/dev/null 2>&1");
  };
  WriteFile("small/web/a.html", "<html></html>");
  WriteFile("large/web/a.html", "<html></html>");
  for (int i = 0; i < 4; ++i) {
    const std::string page = WriteFile("large/web/page" + std::to_string(i) + ".html", "");
    fs::resize_file(page, std::uintmax_t(30) << 20);
  }
  const long small = peak(m_dir + "/small");
  const long large = peak(m_dir + "/large");
  ASSERT_GT(small, 0);
  ASSERT_GT(large, 0);
  EXPECT_LT(large - small, 48 * 1024) << "kilobytes more with 120 MB of pages";
}

// The models take the catalogue server's documents within the bounds of
// outside JSON: one past a bound is refused on the log, and the run goes on
// with the documents beside it.
TEST_F(HostSmokeTest, ACatalogueDocumentPastTheBoundsIsRefusedAndTheRunGoesOn) {
  const std::string cat = m_dir + "/cat";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* file;  // below the catalogue, nested too deep
    std::string refused;
    std::string shown;  // on the run's error output
  } cases[] = {
      {"channels.json", "[CKboCHPageListModel] document refused (200000 bytes): nested deeper than 512 levels",
       "0 channel(s)"},
      {"modules/tv.json", "[CKboCHModuleListModel] document refused (200000 bytes): nested deeper than 512 levels",
       "1 channel(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::system(("rm -rf '" + cat + "' '" + m_dir + "/state' && mkdir -p '" + cat + "/modules'").c_str());
    WriteFile("cat/channels.json", R"({"channels":[{"strID":"tv","strName":"TV"}]})");
    WriteFile("cat/modules/movie.json", R"({"modules":[]})");
    WriteFile("cat/" + std::string(c.file), deep);
    HostRun run = Run("--catalog '" + cat + "'");
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("destroyed the video store"), std::string::npos) << run.err;
    const std::string log = ReadFileText(m_dir + "/state/lumenfold/lumenfold-host.log");
    EXPECT_NE(log.find(c.refused), std::string::npos) << log;
  }
}

TEST_F(HostSmokeTest, MissingPluginOrScenarioFails) {
  HostRun noPlugin = Run("--plugin '" + m_dir + "/absent.so'");
  EXPECT_EQ(noPlugin.exitCode, 1);
  EXPECT_NE(noPlugin.err.find("cannot load the plug-in"), std::string::npos) << noPlugin.err;

  HostRun noScenario = Run("--scenario '" + m_dir + "/absent.scenario'");
  EXPECT_EQ(noScenario.exitCode, 2);
  EXPECT_NE(noScenario.err.find("cannot read scenario " + m_dir + "/absent.scenario: no such file"), std::string::npos)
      << noScenario.err;

  // A bad command line stops the host with the option's name: a misspelt
  // option, a bad dump, an option where a value belongs.
  struct Case {
    const char* args;
    const char* said;
  };
  const Case cases[] = {
      {"--dump screen", "--dump needs tree"},
      {"--dumpfile x.txt", "unknown option \"--dumpfile\""},
      {"--dump-file --timing", "option --dump-file needs a value, got the option \"--timing\""},
  };
  std::filesystem::remove("--timing");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    HostRun badOption = Run(c.args);
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_NE(badOption.err.find(std::string("lumenfold-host: ") + c.said), std::string::npos) << badOption.err;
    EXPECT_NE(badOption.err.find("usage:"), std::string::npos) << badOption.err;
    EXPECT_EQ(badOption.out, "") << "no run, no timing";
  }
  EXPECT_FALSE(std::filesystem::exists("--timing")) << "no file named after the option";
}

}  // namespace

namespace {

// Width and height from a PNG file's header; 0 x 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](std::size_t at) {
    return (unsigned(static_cast<unsigned char>(bytes[at])) << 24) | (unsigned(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(bytes[at + 2])) << 8) | unsigned(static_cast<unsigned char>(bytes[at + 3]));
  };
  return {be(16), be(20)};
}

TEST_F(HostSmokeTest, PictureWritesTheMainDialogAndEachShownPopUp) {
  const std::string args = "--scenario '" + WriteFile("pictures.scenario",
                                                      "resize 800 600\n"
                                                      "wait 2500\n"
                                                      "topic OnChannelTabListBubbleStart\n"
                                                      "wait 500\n"
                                                      "picture shot\n"
                                                      "dump windows\n") +
                           "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog' --pictures '" + m_dir +
                           "/pics' --dump picture";
  HostRun run = Run(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PngSize(ReadFileText(m_dir + "/pics/shot.png")), (std::pair<unsigned, unsigned>{800, 600})) << run.err;
  EXPECT_EQ(PngSize(ReadFileText(m_dir + "/pics/end.png")), (std::pair<unsigned, unsigned>{800, 600})) << run.err;
  // The bubble is a shown pop-up: a picture of its own, named in the window dump.
  const std::size_t named = run.out.find("  picture NAME-");
  ASSERT_NE(named, std::string::npos) << run.out;
  const std::size_t end = run.out.find(".png", named);
  const std::string window = run.out.substr(named + 15, end - named - 15);
  EXPECT_NE(PngSize(ReadFileText(m_dir + "/pics/shot-" + window + ".png")).first, 0u) << window << "\n" << run.err;
  EXPECT_NE(run.err.find("picture " + m_dir + "/pics/shot.png (800x600)"), std::string::npos) << run.err;
}

// A second visit of a scenario (`make demo` gives it "-2") keeps the first
// visit's pictures: every picture it takes, the main dialog's and each
// pop-up's, carries the suffix, and the summary and the windows dump name
// the files it wrote.
TEST_F(HostSmokeTest, APictureSuffixKeepsTheFirstVisitsPictures) {
  const std::string scenario = WriteFile("visit.scenario",
                                         "resize 800 600\n"
                                         "wait 2500\n"
                                         "topic OnChannelTabListBubbleStart\n"
                                         "wait 500\n"
                                         "picture shot\n"
                                         "dump windows\n");
  const std::string pictures = m_dir + "/pics";
  const std::string args = "--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) +
                           "/host/catalog' --pictures '" + pictures + "' --dump-file '" + m_dir + "/dumps.txt'";
  struct Visit {
    const char* suffix;
    const char* state;
  };
  const Visit visits[] = {{"", "/state1"}, {"-2", "/state2"}};
  std::vector<std::string> written[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(visits[i].state);
    const std::string suffix = visits[i].suffix;
    HostRun run = Run(args + " --state '" + m_dir + visits[i].state + "'" +
                      (suffix.empty() ? "" : " --picture-suffix " + suffix));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The summary's picture lines: the main dialog's and the bubble's.
    for (std::size_t at = run.out.find("  " + pictures + "/"); at != std::string::npos;
         at = run.out.find("  " + pictures + "/", at + 1))
      written[i].push_back(run.out.substr(at + 3 + pictures.size(), run.out.find(" (", at) - at - 3 - pictures.size()));
    ASSERT_EQ(written[i].size(), 2u) << run.out;
    EXPECT_EQ(written[i][0], "shot" + suffix + ".png");
    EXPECT_TRUE(written[i][1].rfind("shot-", 0) == 0 && written[i][1].size() > 9 + suffix.size() &&
                written[i][1].compare(written[i][1].size() - 4 - suffix.size(), std::string::npos, suffix + ".png") == 0)
        << written[i][1];
    const std::string dumps = ReadFileText(m_dir + "/dumps.txt");
    const std::string window = written[i][1].substr(5, written[i][1].size() - 9 - suffix.size());
    EXPECT_NE(dumps.find("  picture NAME-" + window + suffix + ".png\n"), std::string::npos) << dumps;
  }
  // Both visits' files are there, each the size of what it showed.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(pictures)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = written[0];
  expected.insert(expected.end(), written[1].begin(), written[1].end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
  EXPECT_EQ(PngSize(ReadFileText(pictures + "/shot-2.png")), (std::pair<unsigned, unsigned>{800, 600}));
}

TEST_F(HostSmokeTest, APictureNameThatCouldLeaveTheFolderIsRefused) {
  for (const char* name : {"../up", "a/b", ".hidden", ""}) {
    SCOPED_TRACE(name);
    HostRun run = Run("--scenario '" + WriteFile("bad.scenario", std::string("picture ") + name + "\n") + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("picture"), std::string::npos) << run.err;
  }
}

}  // namespace

namespace {

// "dump data NAME" prints a named data object of the data manager as the
// plug-in left it, or says there is none.
TEST_F(HostSmokeTest, DataDumpsShowANamedDataObjectOrSayThereIsNone) {
  std::string scenario = WriteFile("data.scenario",
                                   "resize 1366 768\nwait 2500\ndump data channel_video_hall\ndump data nothing\n");
  HostRun run = Run("--scenario '" + scenario + "' --catalog '" + std::string(LX_SOURCE_DIR) + "/host/catalog'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto hall = run.out.find("== data channel_video_hall at line 3 ==\n{\n");
  ASSERT_NE(hall, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"@items\" : \n", hall), std::string::npos) << "its entries nested below it\n" << run.out;
  EXPECT_NE(run.out.find("== data nothing at line 4 ==\n(no data nothing)\n"), std::string::npos) << run.out;
}

}  // namespace
