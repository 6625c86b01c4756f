/*
 * Sends lines through the two log functions, one that formats its arguments and one that takes
 * finished text, and reads back what arrived. A LogCapture keeps the lines in memory and a LogFile
 * writes them to disk; both receive lines only while they live, so each test opens one before it
 * logs. The file tests close the sink by ending its scope before they read the file. All of this
 * is shared by the whole process, as is the environment variable for the level, so what a test
 * sets or creates it also removes.
 */
#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "com/Text.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LogSink.h"

namespace {

// In this format %s takes wide text and %S narrow, as in Microsoft's wide printf and the reverse
// of standard C, where a plain %s is narrow. %I64d must read all 64 bits: 1 << 40 is
// 1099511627776, which 32 bits cannot hold. %08X pads BEEF to 0000BEEF.
TEST(KiroLog, FormatsWithWideMeaningsAndKeepsEveryField) {
  lx::plat::LogCapture capture;
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 1, "VideoStorePanel.cpp", 42, L"CVideoStorePanel::Create",
                    L"[%s] tab=%s count=%d narrow=%S id=%I64d hex=%08X", L"CVideoStorePanel::Create", L"电视剧", 3,
                    "ab", static_cast<long long>(1) << 40, 0xBEEFu);
  auto lines = capture.Lines();
  // Stops the test here if the count is wrong, because lines[0] is read next.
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
  // The fourth name climbs to the file system's root and comes down again through the absolute
  // path. The last one shares the root's letters but is a sibling folder, so the match must end at
  // a slash and not just at the same prefix.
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

// Read as a format, this text would fetch arguments nobody passed, and %n would write through one
// of them. Null is allowed for every string, and for the format of the other function: each such
// call still yields one line, with empty text.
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

// Line "one" reaches both captures, as the inner does not take it away from the outer. Line "two"
// comes after the inner has ended, so the outer holds two.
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
  // All workers must finish before the count, which is 4 threads times 50 lines = 200.
  for (auto& w : workers) w.join();
  EXPECT_EQ(outer.Count(L"worker "), 200u);
}

TEST(KiroLog, FileSinkWritesLinesOfItsLevelAndUp) {
  std::string path = lx::testing::UniqueTempPath("kirolog.log");
  std::remove(path.c_str());
  {
    // The inner scope closes the file before it is read back below.
    lx::plat::LogFile file(path, 2);
    ASSERT_TRUE(file.IsOpen());
    KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 1, "x.cpp", 7, L"C::F", L"quiet");
    // The line break inside the text comes out as a space, so one entry stays one line of the
    // file. The level 1 line before it is under the file's level 2 and is left out, and so is the
    // one logged after the scope.
    KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 3, "x.cpp", 8, L"C::F", L"failed\nsecond line");
  }
  KiroLogOutToFileW(L"Lumenfold", L"Lumenfold.dll", 3, "x.cpp", 9, L"C::F", L"after close");
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(lx::Utf8ToWide(ss.str()), L"L3 Lumenfold Lumenfold.dll x.cpp:8 C::F failed second line\n");
  std::remove(path.c_str());
}

// Unset and empty both mean level 1. "off" and "none" give 1 << 30, far above the levels used
// here, so nothing passes. Names must match in case and numbers must fill the whole value without
// sign, space or overflow; otherwise the call fails, falls back to 1 and names both the variable
// and the value in its error.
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
    // No case expects -5, so a call that failed without setting the level would show.
    int level = -5;
    std::string error;
    EXPECT_EQ(lx::plat::LogLevelFromEnvironment(level, error), c.ok);
    EXPECT_EQ(level, c.expected);
    if (!c.ok) {
      EXPECT_NE(error.find("LUMENFOLD_LOG"), std::string::npos) << error;
      EXPECT_NE(error.find(c.value), std::string::npos) << error;
    }
  }
  // The variable belongs to the process and would otherwise reach later tests.
  unsetenv("LUMENFOLD_LOG");
}

// The level is a floor and not an exact match: with 2, the level 1 line is dropped while 2 and 3
// are both kept.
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

// A file that does not exist reads as an empty string, which is how a case with olderSize 0 also
// covers "no file was set aside".
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file never grows past its bound: the line that would take it past
// sets the file aside as PATH.1 (the one before dropped) and begins a new
// one; a file a run before left at its bound is set aside at the open, and
// a line longer than the bound is cut to fit.
TEST(KiroLog, AFileSinkPastItsBoundIsSetAsideAndANewOneBegins) {
  const std::string path = lx::testing::UniqueTempPath("bounded.log");
  const std::string older = path + ".1";
  const std::size_t bound = 1000;
  // "L1 t m f:1 F " and the text: 100 bytes a line with its break.
  const auto line = [](int i) {
    std::string text = "line " + std::to_string(i) + " ";
    // The prefix is 13 characters, the text is filled up to 86 and the break adds one: 13 + 86 + 1
    // = 100.
    return text + std::string(86 - text.size(), 'x');
  };
  struct Case {
    const char* name;
    std::size_t before;  // bytes in the file at the open
    int lines;
    std::size_t size, olderSize;
    int firstInFile;  // the line the file begins with
  } cases[] = {
      {"within the bound", 0, 9, 900, 0, 0},
      {"one line past", 0, 11, 100, 1000, 10},
      {"many times past", 0, 95, 500, 1000, 90},
      {"left at the bound by a run before", 1000, 3, 300, 1000, 0},
      {"appended to below the bound", 500, 5, 1000, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(path.c_str());
    std::remove(older.c_str());
    // The filler and its line break together make exactly c.before bytes.
    if (c.before) std::ofstream(path, std::ios::binary) << std::string(c.before - 1, 'o') << '\n';
    {
      lx::plat::LogFile file(path, 1, bound);
      ASSERT_TRUE(file.IsOpen());
      for (int i = 0; i < c.lines; ++i) KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", lx::Utf8ToWide(line(i)).c_str());
    }
    const std::string text = FileText(path);
    EXPECT_EQ(c.size, text.size());
    EXPECT_EQ(c.olderSize, FileText(older).size());
    if (c.firstInFile >= 0) {
      // rfind with position 0 can match only at the start, so this asks whether the file begins
      // with that line.
      EXPECT_EQ(0u, text.rfind("L1 t m f:1 F " + line(c.firstInFile) + "\n", 0)) << text.substr(0, 40);
    }
    EXPECT_NE(std::string::npos, text.find(line(c.lines - 1) + "\n")) << "the last line is in the file";
  }
  std::remove(older.c_str());
  {
    // The last case left 1000 bytes at this path, so the open sets them aside first. The 5000
    // characters are then cut so that line and break together fill the 1000 bytes.
    lx::plat::LogFile file(path, 1, bound);
    KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", std::wstring(5000, L'y').c_str());
  }
  EXPECT_EQ(bound, FileText(path).size()) << "a longer line is cut to the bound";
  EXPECT_EQ('\n', FileText(path).back());
  std::remove(path.c_str());
  std::remove(older.c_str());
}

// A link at the path is refused with its reason: no line goes into the file
// it points at, wherever that is.
TEST(KiroLog, AFileSinkNeverWritesThroughALink) {
  const std::string path = lx::testing::UniqueTempPath("link.log");
  const std::string target = lx::testing::UniqueTempPath("elsewhere.txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(target) << "kept\n";
  std::remove(path.c_str());
  ASSERT_EQ(0, ::symlink(target.c_str(), path.c_str()));
  {
    lx::plat::LogFile file(path, 1);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ("a symbolic link", file.Why());
    // A refused file must swallow notes as well as log lines. The line after it has level 3, above
    // the file's level 1, so its absence cannot come from the level.
    file.WriteNote("-- run started");
    KiroLogOutToFileFMTW(L"t", L"m", 3, "f", 1, L"F", L"through the link");
  }
  EXPECT_EQ("kept\n", FileText(target));
  // Removing the path removes the link itself; the target needs a removal of its own.
  std::remove(path.c_str());
  std::remove(target.c_str());
}

}  // namespace
