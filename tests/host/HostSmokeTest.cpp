// Runs the host program the way `make demo` does, on small scenarios.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kHost = std::string(LX_BINARY_DIR) + "/bin/lumenfold-host";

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
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  HostRun Run(const std::string& args) {
    HostRun run;
    std::string outPath = m_dir + "/out.txt", errPath = m_dir + "/err.txt";
    // Private configuration and log folders, so the run touches nothing of the user's.
    std::string cmd = "XDG_CONFIG_HOME='" + m_dir + "/config' XDG_STATE_HOME='" + m_dir + "/state' XDG_DATA_HOME='" +
                      m_dir + "/data' LUMENFOLD_LOG=1 '" +
                      kHost + "' " + args + " >'" + outPath + "' 2>'" + errPath + "'";
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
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
  // The catalogue's settings reached the configuration folder.
  EXPECT_NE(ReadFile(m_dir + "/config/lumenfold/config.ini").find("HotChannelPageList"), std::string::npos);
  // The host's own lines reach the log file and the log dump.
  std::string logFile = ReadFile(m_dir + "/state/lumenfold/lumenfold-host.log");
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
  EXPECT_EQ(ReadFile(m_dir + "/config/lumenfold/config.ini").find("UseNewChannelList"), std::string::npos);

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
  EXPECT_NE(ReadFile(m_dir + "/data/lumenfold/Velmora/Mivo/bubble.ini").find("[ID_101]"), std::string::npos);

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
  EXPECT_NE(ReadFile(m_dir + "/config/lumenfold/config.ini").find("IsOverseaMode=1"), std::string::npos);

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

TEST_F(HostSmokeTest, MissingPluginOrScenarioFails) {
  HostRun noPlugin = Run("--plugin '" + m_dir + "/absent.so'");
  EXPECT_EQ(noPlugin.exitCode, 1);
  EXPECT_NE(noPlugin.err.find("cannot load the plug-in"), std::string::npos) << noPlugin.err;

  HostRun noScenario = Run("--scenario '" + m_dir + "/absent.scenario'");
  EXPECT_EQ(noScenario.exitCode, 2);
  EXPECT_NE(noScenario.err.find("cannot read scenario"), std::string::npos) << noScenario.err;

  HostRun badOption = Run("--dump screen");
  EXPECT_EQ(badOption.exitCode, 2);
  EXPECT_NE(badOption.err.find("usage:"), std::string::npos) << badOption.err;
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
  EXPECT_EQ(PngSize(ReadFile(m_dir + "/pics/shot.png")), (std::pair<unsigned, unsigned>{800, 600})) << run.err;
  EXPECT_EQ(PngSize(ReadFile(m_dir + "/pics/end.png")), (std::pair<unsigned, unsigned>{800, 600})) << run.err;
  // The bubble is a shown pop-up: a picture of its own, named in the window dump.
  const std::size_t named = run.out.find("  picture NAME-");
  ASSERT_NE(named, std::string::npos) << run.out;
  const std::size_t end = run.out.find(".png", named);
  const std::string window = run.out.substr(named + 15, end - named - 15);
  EXPECT_NE(PngSize(ReadFile(m_dir + "/pics/shot-" + window + ".png")).first, 0u) << window << "\n" << run.err;
  EXPECT_NE(run.err.find("picture " + m_dir + "/pics/shot.png (800x600)"), std::string::npos) << run.err;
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
