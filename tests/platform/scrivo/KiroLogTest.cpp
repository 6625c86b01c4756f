#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "com/Text.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LogSink.h"

namespace {

TEST(KiroLog, FormatsWithWideMeaningsAndKeepsEveryField) {
  lx::plat::LogCapture capture;
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 1, "VideoStorePanel.cpp", 42, L"CVideoStorePanel::Create",
                    L"[%s] tab=%s count=%d narrow=%S id=%I64d hex=%08X", L"CVideoStorePanel::Create", L"电视剧", 3,
                    "ab", static_cast<long long>(1) << 40, 0xBEEFu);
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& l = lines[0];
  EXPECT_EQ(l.text, L"[CVideoStorePanel::Create] tab=电视剧 count=3 narrow=ab id=1099511627776 hex=0000BEEF");
  EXPECT_EQ(l.tag, L"Lumenfold");
  EXPECT_EQ(l.module, L"Lumenfold.dll");
  EXPECT_EQ(l.level, 1);
  EXPECT_EQ(l.file, "VideoStorePanel.cpp");
  EXPECT_EQ(l.line, 42);
  EXPECT_EQ(l.function, L"CVideoStorePanel::Create");
  EXPECT_TRUE(capture.Contains(L"tab=电视剧"));
  EXPECT_FALSE(capture.Contains(L"tab=movie"));
}

// A line names its source file from the root of the source tree, whether the
// compiler spelt the name absolute or relative to the build folder; a name
// given as it is, or a file outside the tree, stays as given.
TEST(KiroLog, NamesSourceFilesFromTheRootOfTheTree) {
  const std::string root = LX_SOURCE_DIR;
  struct Case {
    std::string file;
    std::string named;
  };
  const Case cases[] = {
      {root + "/host/Host.cpp", "host/Host.cpp"},
      {"../../host/Host.cpp", "host/Host.cpp"},
      {"./src/StorePanel/TagPageContainer.cpp", "src/StorePanel/TagPageContainer.cpp"},
      {"../../.." + root + "/platform/scrivo/KiroLog.cpp", "platform/scrivo/KiroLog.cpp"},
      {"VideoStorePanel/TagPageContainer", "VideoStorePanel/TagPageContainer"},
      {"/usr/include/glib-2.0/glib.h", "/usr/include/glib-2.0/glib.h"},
      {root + "-other/a.cpp", root + "-other/a.cpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    lx::plat::LogCapture capture;
    KiroLogOutToFileFMTW(L"t", L"m", 1, c.file.c_str(), 7, L"F", L"text");
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].file, c.named);
    EXPECT_EQ(lines[0].line, 7);
  }
}

TEST(KiroLog, PreformattedTextIsNeverReadAsAFormat) {
  lx::plat::LogCapture capture;
  KiroLogOutToFileFMTW(L"Lumenfold", L"Lumenfold.dll", 3, "a.cpp", 1, L"F", L"[F]url=http://x/?a=%s%d%n");
  KiroLogOutToFileFMTW(nullptr, nullptr, 2, nullptr, 0, nullptr, nullptr);
  KiroLogOutToFileW(L"t", L"m", 1, "b.cpp", 2, L"G", nullptr);
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, L"[F]url=http://x/?a=%s%d%n");
  EXPECT_EQ(lines[1].text, L"");
  EXPECT_EQ(lines[2].text, L"");
}

TEST(KiroLog, CapturesAreIndependentAndStopWithTheirLifetime) {
  lx::plat::LogCapture outer;
  {
    lx::plat::LogCapture inner;
    KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", L"one");
    EXPECT_EQ(inner.Count(L"one"), 1u);
  }
  KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", L"two");
  EXPECT_EQ(outer.Lines().size(), 2u);
  outer.Clear();
  EXPECT_TRUE(outer.Lines().empty());

  // Lines from worker threads arrive whole.
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([] {
      for (int i = 0; i < 50; ++i) KiroLogOutToFileW(L"t", L"m", 1, "f", i, L"W", L"worker %d", i);
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(outer.Count(L"worker "), 200u);
}

TEST(KiroLog, FileSinkWritesLinesOfItsLevelAndUp) {
  std::string path = lx::testing::UniqueTempPath("kirolog.log");
  std::remove(path.c_str());
  {
    lx::plat::LogFile file(path, 2);
    ASSERT_TRUE(file.IsOpen());
    KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 1, "x.cpp", 7, L"C::F", L"quiet");
    KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 3, "x.cpp", 8, L"C::F", L"failed\nsecond line");
  }
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 3, "x.cpp", 9, L"C::F", L"after close");
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(lx::Utf8ToWide(ss.str()), L"L3 Lumenfold Lumenfold.dll x.cpp:8 C::F failed second line\n");
  std::remove(path.c_str());
}

TEST(KiroLog, LevelFromEnvironment) {
  struct Case {
    const char* value;
    bool ok;
    int expected;
  } cases[] = {
      {nullptr, true, 1},   {"", true, 1},           {"2", true, 2},       {"3", true, 3},
      {"0", true, 0},       {"info", true, 1},       {"warning", true, 2}, {"error", true, 3},
      {"off", true, 1 << 30}, {"none", true, 1 << 30}, {"abc", false, 1},  {"Error", false, 1},
      {"2x", false, 1},     {"-1", false, 1},        {" 2", false, 1},     {"99999999999", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) setenv("LUMENFOLD_LOG", c.value, 1);
    else unsetenv("LUMENFOLD_LOG");
    int level = -5;
    std::string error;
    EXPECT_EQ(lx::plat::LogLevelFromEnvironment(level, error), c.ok);
    EXPECT_EQ(level, c.expected);
    if (!c.ok) {
      EXPECT_NE(error.find("LUMENFOLD_LOG"), std::string::npos) << error;
      EXPECT_NE(error.find(c.value), std::string::npos) << error;
    }
  }
  unsetenv("LUMENFOLD_LOG");
}

TEST(KiroLog, CaptureKeepsOnlyItsLevel) {
  lx::plat::LogCapture capture(2);
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 1, "x.cpp", 7, L"C::F", L"ordinary");
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 2, "x.cpp", 8, L"C::F", L"rarer");
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 3, "x.cpp", 9, L"C::F", L"serious");
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, L"rarer");
  EXPECT_EQ(lines[1].text, L"serious");
}

}  // namespace
