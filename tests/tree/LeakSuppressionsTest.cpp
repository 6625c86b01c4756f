// The leak checker's suppressions (tests/lsan.supp): compiled into every
// test program, naming third-party libraries only, so that a leak of the
// project's own still fails its run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

extern "C" const char* __lsan_default_suppressions();

namespace {

std::string SuppressionsFile() {
  std::ifstream in(std::string(LX_SOURCE_DIR) + "/tests/lsan.supp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Left alone by every run; the test below starts it in a process of its own.
volatile char* g_pPlanted = nullptr;
TEST(DISABLED_PlantedLeak, LeaksABlockOfItsOwn) {
  g_pPlanted = new char[4096];
  g_pPlanted[0] = 1;
  g_pPlanted = nullptr;
}

TEST(LeakSuppressionsTest, TheProgramReadsTheFileAndItNamesLibrariesOnly) {
  EXPECT_EQ(std::string(__lsan_default_suppressions()), SuppressionsFile());
  // Libraries whose own caches and process-lifetime data the project cannot free.
  const std::set<std::string> kThirdParty = {"libfontconfig.so",          "libwebkitgtk-6.0.so", "libgtk-4.so",
                                             "libjavascriptcoregtk-6.0.so", "libglib-2.0.so",      "libgobject-2.0.so"};
  std::istringstream in(SuppressionsFile());
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line);
    ++n;
    ASSERT_EQ(line.rfind("leak:", 0), 0u);
    EXPECT_EQ(kThirdParty.count(line.substr(5)), 1u) << "only a third-party library may be suppressed";
  }
  EXPECT_GT(n, 0);
}

TEST(LeakSuppressionsTest, APlantedLeakOfOurOwnStillFailsItsRun) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "this build has no leak checker";
#else
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=1 '" + std::string(self) +
                          "' --gtest_also_run_disabled_tests --gtest_filter=DISABLED_PlantedLeak.* 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buf{};
  for (size_t got; (got = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), got);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << out;
  EXPECT_NE(out.find("[       OK ] DISABLED_PlantedLeak.LeaksABlockOfItsOwn"), std::string::npos) << out;
  EXPECT_NE(out.find("LeakSanitizer: detected memory leaks"), std::string::npos) << out;
  EXPECT_NE(out.find("4096 byte(s) leaked"), std::string::npos) << out;
#endif
}

}  // namespace
