#include "com/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "basalt/testing/TempPath.h"

namespace {

std::string Write(const std::string& name, const std::string& bytes) {
  const std::string path = lx::testing::UniqueTempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(FileBytesTest, ReadsEveryByteWithinTheLimit) {
  const std::string big(40000, 'x');  // more than one piece of the reader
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
    std::string out = "stale";
    EXPECT_EQ(lx::ReadFileBytes(path, out, c.maxBytes), c.ok);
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

}  // namespace
