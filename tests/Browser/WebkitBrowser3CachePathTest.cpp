// The WebView2 pages' cache folder: the host's application-data folder, or,
// when the client runs under another account than the session's user with
// user account control on, the same folder in the session user's profile.
#include "Browser/WebkitBrowser3.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "mivobase/SystemFacts.h"
#include "tallow/AppDataPath.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/ShellFolder.h"
#include "win/UserName.h"

namespace {

TEST(ReplaceUserFolderInPathTest, OnlyTheFolderAfterUsers) {
  struct Case {
    std::wstring path, expected;
  };
  const Case cases[] = {
      {L"C:\\Users\\admin\\AppData\\Roaming\\x", L"C:\\Users\\alice\\AppData\\Roaming\\x"},
      {L"/tmp/Users/admin/Velmora/Mivo/\\Webkit3\\Cache", L"/tmp/Users/alice/Velmora/Mivo/\\Webkit3\\Cache"},
      {L"C:\\Users\\admin", L"C:\\Users\\admin"},  // no separator after the folder
      {L"C:\\Users\\", L"C:\\Users\\"},
      {L"C:\\Data\\admin\\x", L"C:\\Data\\admin\\x"},
      {L"C:\\users\\admin\\x", L"C:\\users\\admin\\x"},  // the letter case counts
      {L"C:\\MyUsers\\admin\\x", L"C:\\MyUsers\\admin\\x"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    EXPECT_EQ(c.expected, ReplaceUserFolderInPath(c.path, L"alice"));
  }
}

class Webkit3CachePathTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_root = std::filesystem::temp_directory_path() / ("lx-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "Users" / "admin");
    lx::plat::SetAppDataFolder((m_root / "Users" / "admin").string());
    lx::plat::SetProcessUserName(L"admin");
  }
  void TearDown() override {
    std::filesystem::remove_all(m_root);
    PlatformFixture::TearDown();
  }
  std::wstring Under(const std::string& user) {
    return lx::Utf8ToWide((m_root / "Users" / user).string()) + L"/Velmora/Mivo/\\Webkit3\\Cache";
  }
  std::filesystem::path m_root;
};

TEST_F(Webkit3CachePathTest, TheSessionUsersProfileOnlyUnderAnotherAccount) {
  struct Case {
    const char* what;
    BOOL bUAC;
    std::wstring session;  // empty: the session user cannot be read
    std::string owner;     // whose profile the path is in
  };
  const Case cases[] = {
      {"no user account control", FALSE, L"alice", "admin"},
      {"the same user", TRUE, L"admin", "admin"},
      {"another user", TRUE, L"alice", "alice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetEnableUAC(c.bUAC);
    lx::plat::SetSessionUserName(c.session);
    const std::wstring path = CWebkitBrowser3::_GetWebkit3CachePath();
    EXPECT_EQ(Under(c.owner), path);
    if (c.owner != "admin") {
      EXPECT_TRUE(base::IsDirectoryExist(path.c_str())) << "made for the session user";
    }
  }
}

}  // namespace
