/*
 * Checks whole-file reads and writes against real files, pipes and links made under fresh
 * temporary paths. A read is judged by the returned FileRead and by the string handed in, which
 * must be empty after a refusal. A write is judged by the file's bytes and mode and by counting
 * the folder's entries, so a leftover file shows. The tests share no state and remove their own
 * paths at the end.
 */
#include "com/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "basalt/testing/TempPath.h"

namespace {

// The stream is a temporary that dies with its statement, so the file is flushed and closed before
// a reader gets the path.
std::string Write(const std::string& name, const std::string& bytes) {
  const std::string path = lx::testing::UniqueTempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The limit is inclusive: 5 bytes pass a limit of 5, and 6 bytes are refused whole rather than cut
// to the first 5.
TEST(FileBytesTest, ReadsEveryByteWithinTheLimit) {
  const std::string big(40000, 'x');  // more than one piece of the reader
  // The length is given because the constructor would otherwise stop at the NUL; a, NUL, b, CR, LF
  // and 0xFF make 6.
  const std::string binary("a\0b\r\n\xff", 6);
  struct Case {
    const char* what;
    std::string bytes;
    std::uintmax_t maxBytes;
    bool ok;
  };
  const Case cases[] = {
      {"text", "hello", UINTMAX_MAX, true},
      {"empty file", "", UINTMAX_MAX, true},
      {"binary bytes kept", binary, UINTMAX_MAX, true},
      {"larger than a piece", big, UINTMAX_MAX, true},
      {"exactly the limit", "12345", 5, true},
      {"one byte past the limit", "123456", 5, false},
      {"far past the limit", big, 100, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("f" + std::to_string(n++), c.bytes);
    // Old content shows whether the reader clears or replaces the string.
    std::string out = "stale";
    EXPECT_EQ(static_cast<bool>(lx::ReadFileBytes(path, out, c.maxBytes)), c.ok);
    EXPECT_EQ(out, c.ok ? c.bytes : std::string()) << "a refused file leaves nothing";
    std::remove(path.c_str());
  }
}

TEST(FileBytesTest, MissingFileOrFolderIsRefused) {
  std::string out = "stale";
  EXPECT_FALSE(lx::ReadFileBytes(lx::testing::UniqueTempPath("absent"), out));
  EXPECT_EQ(out, "");
  const std::string dir = lx::testing::UniqueTempPath("dir");
  std::filesystem::create_directories(dir);
  out = "stale";
  EXPECT_FALSE(lx::ReadFileBytes(dir, out)) << "a folder is no file";
  EXPECT_EQ(out, "");
  std::filesystem::remove_all(dir);
}

// What is no regular file, or more than the bound, is refused at once with
// why, before a byte of it is read: a FIFO with no writer, a device, a
// folder, a sparse file of many gigabytes.
TEST(FileBytesTest, RefusesWhatIsNoRegularFileOrTooLargeBeforeReading) {
  const std::string dir = lx::testing::UniqueTempPath("hostile");
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo";
  // Mode 0600 rules out a refusal for lack of permission. A plain blocking open would wait for a
  // writer that never comes, and the test would hang.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const std::string huge = dir + "/huge";
  std::ofstream(huge).flush();
  // The cast widens the shift: 6 << 30 is 6442450944, too large for a 32-bit int.
  std::filesystem::resize_file(huge, std::uintmax_t(6) << 30);  // sparse: no disk is used
  const std::string link = dir + "/link";
  // By default links are followed, so the missing target is reported, not the link.
  std::filesystem::create_symlink(dir + "/absent", link);
  struct Case {
    const char* what;
    std::string path;
    lx::FileRead::Status status;
    const char* why;
  };
  const Case cases[] = {
      {"a FIFO with no writer", fifo, lx::FileRead::Refused, "not a regular file"},
      {"a device", "/dev/zero", lx::FileRead::Refused, "not a regular file"},
      {"a folder", dir, lx::FileRead::Refused, "a folder, not a regular file"},
      {"six gigabytes", huge, lx::FileRead::Refused, "larger than 67108864 bytes"},
      {"a link to nothing", link, lx::FileRead::Missing, "no such file"},
      {"nothing", dir + "/absent", lx::FileRead::Missing, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "stale";
    const lx::FileRead read = lx::ReadFileBytes(c.path, out);
    EXPECT_FALSE(read);
    EXPECT_EQ(c.status, read.status);
    EXPECT_EQ(c.why, read.why);
    EXPECT_EQ("", out);
  }
  std::filesystem::remove_all(dir);
}

// A whole file written replaces the old one in one step and keeps its mode.
TEST(FileBytesTest, WriteReplacesTheFileWholeAndKeepsItsMode) {
  const std::string dir = lx::testing::UniqueTempPath("write");
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/f.ini";
  ASSERT_TRUE(lx::WriteFileBytes(path, std::string("a\r\nb\xe9\n", 6)));
  // This mode differs from the 0644 a new file gets under the common umask 022, so a swap that
  // loses the old mode is caught.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(lx::WriteFileBytes(path, "new"));
  std::string out;
  ASSERT_TRUE(lx::ReadFileBytes(path, out));
  EXPECT_EQ("new", out);
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(path).permissions() & std::filesystem::perms::all);
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()))
      << "no file is left beside it";
  EXPECT_FALSE(lx::WriteFileBytes(dir + "/absent/f.ini", "x"));
  std::filesystem::remove_all(dir);
}

// A symbolic link is read through only where the reader allows it, and a
// whole-file write never puts a file of its own in the link's place.
TEST(FileBytesTest, ALinkIsRefusedWhereAskedAndNeverWrittenOver) {
  namespace fs = std::filesystem;
  const std::string dir = lx::testing::UniqueTempPath("links");
  fs::create_directories(dir);
  // The target lies outside dir, so the final count sees the two links alone, and the target needs
  // its own removal.
  const std::string target = Write("outside.ini", "outside");
  fs::create_symlink(target, dir + "/f.ini");
  fs::create_symlink(dir + "/absent", dir + "/dangling.ini");
  struct Case {
    const char* name;
    lx::FileLinks links;
    lx::FileRead::Status status;
    const char* why;
    const char* bytes;
  } cases[] = {
      {"f.ini", lx::FileLinks::Follow, lx::FileRead::Read, "", "outside"},
      {"f.ini", lx::FileLinks::Refuse, lx::FileRead::Refused, "a symbolic link", ""},
      {"dangling.ini", lx::FileLinks::Refuse, lx::FileRead::Refused, "a symbolic link", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.links == lx::FileLinks::Refuse ? " refused" : " followed"));
    std::string out;
    const lx::FileRead read = lx::ReadFileBytes(dir + "/" + c.name, out, lx::kMaxFileBytes, c.links);
    EXPECT_EQ(c.status, read.status);
    EXPECT_EQ(c.why, read.why);
    EXPECT_EQ(c.bytes, out);
  }
  for (const char* name : {"f.ini", "dangling.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(lx::WriteFileBytes(dir + "/" + name, "written"));
    // is_symlink looks at the entry itself, so it would turn false if a regular file had been
    // renamed over the link.
    EXPECT_TRUE(fs::is_symlink(dir + "/" + name));
  }
  // The refusal must also leave what is behind the links alone: a write through the dangling one
  // would have created dir/absent.
  std::string out;
  ASSERT_TRUE(lx::ReadFileBytes(target, out));
  EXPECT_EQ("outside", out);
  EXPECT_FALSE(fs::exists(dir + "/absent"));
  EXPECT_EQ(2, std::distance(fs::directory_iterator(dir), fs::directory_iterator())) << "no file is left beside them";
  fs::remove_all(dir);
  fs::remove(target);
}

}  // namespace
