// The start-with-Windows switch a trusted page asks for: the helper
// program's window is told first (its record), the Run key value follows
// 500 ms later, and switching off deletes it without a notice.
#include "Browser/SystemStart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "Browser/WebkitBrowser.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"
#include "Browser/BrowserSystemHelpers.h"
#include "win/Modules.h"
#include "win/Registry.h"
#include "win/WindowClasses.h"
#include "win/WindowMessages.h"
#include "com/Text.h"

namespace {

const wchar_t* kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::vector<std::vector<unsigned char>> g_notices;

LRESULT NotifyProc(HWND, UINT m, WPARAM, LPARAM l) {
  if (m == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
    if (cds && cds->dwData == 1) {
      const auto* p = static_cast<const unsigned char*>(cds->lpData);
      g_notices.emplace_back(p, p + cds->cbData);
    }
  }
  return 0;
}

std::wstring Utf16At(const std::vector<unsigned char>& rec, size_t offset, size_t chars) {
  std::wstring out;
  for (size_t i = 0; i < chars; ++i) {
    const wchar_t c = static_cast<wchar_t>(rec[offset + 2 * i] | (rec[offset + 2 * i + 1] << 8));
    if (!c) break;
    out += c;
  }
  return out;
}

class SystemStartTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    g_notices.clear();
  }
};

TEST_F(SystemStartTest, APageTurnsTheStartUpValueOnAfterTheNoticeAndOffWithoutOne) {
  WNDCLASSEXW wc;
  wc.lpfnWndProc = &NotifyProc;
  wc.lpszClassName = L"NOTIFY_MSG{F809C224-EB27-48ba-AA7F-EF465B073B73}";
  RegisterClassExW(&wc);
  CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);

  lx::plat::testing::ScopedScriptedWebEngine engine;
  CComPtr<IPwFrame> root;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &root.p)));
  root->Create(nullptr, nullptr);
  CComPtr<IPwFrame> frame;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)));
  frame->SetName(L"SeedMovieBrowser");
  frame->Create(root, nullptr);
  CWebkitBrowser browser(nullptr);
  ASSERT_TRUE(browser.Attach(root, L"SeedMovieBrowser"));
  ASSERT_TRUE(browser.CreateWebkit());
  browser.OpenUrl(L"http://127.0.0.1/page.html");
  engine->Last()->Commit(L"http://127.0.0.1/page.html");
  engine->Last()->PageCalls(L"SetAutoRun", {lx::plat::PwWebValue::MakeBool(true)});
  ASSERT_EQ(1u, g_notices.size());
  const auto& rec = g_notices[0];
  ASSERT_EQ(608u, rec.size());
  EXPECT_EQ(1, rec[0]);
  EXPECT_EQ(0x80000001u, static_cast<unsigned>(rec[4] | rec[5] << 8 | rec[6] << 16 | rec[7] << 24));
  EXPECT_EQ(L"KiroVideo", Utf16At(rec, 8, 50));
  EXPECT_EQ(kRun, Utf16At(rec, 108, 200));
  EXPECT_EQ(L"mivo", Utf16At(rec, 508, 50));
  std::wstring value;
  lx::plat::UiLoop::Instance().Advance(499);
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo", &value));
  lx::plat::UiLoop::Instance().Advance(1);
  ASSERT_TRUE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo", &value));
  EXPECT_EQ(L"\"" + std::wstring(base::GetExeFolder().GetString()) + L"Mivo.exe\" -system_startup", value);

  engine->Last()->PageCalls(L"SetAutoRun", {lx::plat::PwWebValue::MakeBool(false)});
  EXPECT_EQ(1u, g_notices.size());
  lx::plat::UiLoop::Instance().Advance(500);
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo", &value));
  browser.Destroy();
  root->Destroy();
}

TEST_F(SystemStartTest, BeforeVistaTheValueGoesToTheMachineKey) {
  lx::plat::SetOsMajorVersion(5);
  CMivoSystemStart::_SetSystemStart(TRUE, TRUE);
  std::wstring value;
  EXPECT_TRUE(lx::plat::RegistryString(HKEY_LOCAL_MACHINE, kRun, L"mivo_mini", &value));
  EXPECT_NE(std::wstring::npos, value.find(L"MivoMini.exe\" -mini_startup"));
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo_mini", &value));
  // No helper window: nothing to tell, nothing fails.
  NotifyAutoRunChange(TRUE, FALSE);
  EXPECT_TRUE(g_notices.empty());
}

// The registry answers its error and leaves the thread's last error as it
// was: a failed opening logs that answer, not what an earlier call left.
TEST_F(SystemStartTest, AFailedOpeningLogsTheRegistrysAnswer) {
  WNDCLASSEXW wc;
  wc.lpfnWndProc = &NotifyProc;
  wc.lpszClassName = L"LxSystemStartTwice";
  RegisterClassExW(&wc);
  ASSERT_EQ(0, RegisterClassExW(&wc));
  ASSERT_EQ(ERROR_CLASS_ALREADY_EXISTS, GetLastError());
  lx::plat::RemoveRegistryKey(HKEY_CURRENT_USER, kRun);
  lx::plat::LogCapture log;
  CMivoSystemStart::_SetSystemStart(TRUE, FALSE);
  EXPECT_TRUE(log.Contains(L"[CMivoSystemStart::_SetSystemStart]Open "
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\Run Failed, [2]"));
  EXPECT_EQ(0u, log.Count(L"[1410]"));
  EXPECT_EQ(0u, log.Count(L"创建自启动键"));
  EXPECT_EQ(ERROR_CLASS_ALREADY_EXISTS, GetLastError());
}

// The version comes from the cache IsAutoRunEnabled shares: an unread
// version keeps the machine key for that call, the next call reads again.
TEST_F(SystemStartTest, UnreadVersionKeepsTheMachineKeyUntilARead) {
  lx::plat::SetOsVersion(L"10.0.19045");
  lx::plat::SetModuleFileAbsent(L"ntdll.dll", true);
  CMivoSystemStart::_SetSystemStart(TRUE, FALSE);
  std::wstring value;
  EXPECT_TRUE(lx::plat::RegistryString(HKEY_LOCAL_MACHINE, kRun, L"mivo", &value));
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo", &value));
  lx::plat::SetModuleFileAbsent(L"ntdll.dll", false);
  CMivoSystemStart::_SetSystemStart(TRUE, TRUE);
  EXPECT_TRUE(lx::plat::RegistryString(HKEY_CURRENT_USER, kRun, L"mivo_mini", &value));
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_LOCAL_MACHINE, kRun, L"mivo_mini", &value));
  EXPECT_FALSE(IsAutoRunEnabled()) << "mivo went to the machine key";
}

// Anything that exists and is not a folder counts as a file.
TEST(IsExistingFileTest, APathThatExistsAndIsNoFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lx_existing_" + std::to_string(std::random_device{}()));
  ASSERT_TRUE(fs::create_directory(dir));
  std::ofstream(dir / "file.pak") << "x";
  std::ofstream(dir / "empty.exe");
  fs::create_directory(dir / "folder.exe");
  auto wide = [](const fs::path& p) { return lx::Utf8ToWide(p.string()); };
  struct Case {
    const char* name;
    std::wstring path;
    BOOL expected;
  };
  const Case cases[] = {{"a file", wide(dir / "file.pak"), TRUE},
                        {"an empty file", wide(dir / "empty.exe"), TRUE},
                        {"a device", L"/dev/null", TRUE},
                        {"a folder", wide(dir / "folder.exe"), FALSE},
                        {"missing", wide(dir / "Dvorn.exe"), FALSE},
                        {"empty path", L"", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsExistingFile(c.path.c_str()), c.expected);
  }
  EXPECT_FALSE(IsExistingFile(nullptr));
  fs::remove_all(dir);
}

}  // namespace
