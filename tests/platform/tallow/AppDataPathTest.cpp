/*
 * Checks that the application data path lies under the folder set for the platform, exists on disk
 * and ends with its separator, and that the shell's own folder call leads to the same place.
 */
#include "tallow/AppDataPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "com/Text.h"
#include "win/PrivateProfile.h"
#include "win/ShellFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AppDataPathTest, HostFolderEndsWithItsSeparatorAndExists) {
  // A writable array, because mkdtemp puts the real name over the X's.
  char templ[] = "/tmp/lx_appdata_XXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(templ));
  const std::string root = templ;
  lx::plat::SetAppDataFolder(root + "/lumenfold");

  const CString path = GetAppDataPath();
  EXPECT_EQ(lx::Utf8ToWide(root + "/lumenfold/Velmora/Mivo/"), std::wstring(path.GetString()));
  EXPECT_TRUE(fs::is_directory(root + "/lumenfold/Velmora/Mivo"));
  // Callers append file names directly, and the host's "\" joins work too.
  const std::wstring file = std::wstring(path.GetString()) + L"columnplaycache.ini";
  EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", file.c_str()));
  wchar_t folder[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, TRUE));
  // Joined with backslashes, yet the file has to turn up under the same folder on disk, as the
  // exists check shows.
  const std::wstring bubble = std::wstring(folder) + L"\\Velmora\\Mivo\\bubble.ini";
  EXPECT_TRUE(WritePrivateProfileStringW(L"ID_1", L"LastShowTime", L"1", bubble.c_str()));
  EXPECT_TRUE(fs::exists(root + "/lumenfold/Velmora/Mivo/bubble.ini"));

  // A folder that cannot be made: no path.
  lx::plat::SetAppDataFolder("/proc/lx_no_such_folder");
  EXPECT_TRUE(GetAppDataPath().IsEmpty());
  lx::plat::SetAppDataFolder("");
  fs::remove_all(root);
}

}  // namespace
