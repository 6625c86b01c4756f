/*
 * Checks how the application data folder is answered: from a folder set by the test or from the
 * environment, made on disk only on request. The folder setting and XDG_DATA_HOME belong to the
 * whole process, so the test puts the variable back before it ends.
 */
#include "win/ShellFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "com/Text.h"

namespace {

namespace fs = std::filesystem;

TEST(ShellFolderTest, AppDataFolderIsMadeOnlyWhenAskedTo) {
  char templ[] = "/tmp/lx_shell_XXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(templ));
  const std::string root = templ;
  const std::string folder = root + "/data/lumenfold";
  lx::plat::SetAppDataFolder(folder + "/");

  // Starts with '#' so that the zero expected after the failed call must have been written by it.
  wchar_t path[MAX_PATH] = {L'#'};
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE));
  EXPECT_EQ(L'\0', path[0]);
  EXPECT_FALSE(fs::exists(folder));
  // The parent folder "data" is missing as well, so the call has to make both levels.
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE));
  EXPECT_EQ(lx::Utf8ToWide(folder), path);  // no separator at the end
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x0005, TRUE));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, nullptr, CSIDL_APPDATA, TRUE));

  lx::plat::SetAppDataFolder("/" + std::string(MAX_PATH, 'x'));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE));

  // The user's folder follows XDG_DATA_HOME.
  lx::plat::SetAppDataFolder("");
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE));
  EXPECT_EQ(lx::Utf8ToWide(root + "/xdg/lumenfold"), path);
  // An unset variable is restored by unsetting it, since an empty one is a different state.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  fs::remove_all(root);
}

}  // namespace
