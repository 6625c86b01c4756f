#include "Include/BrowserSystemHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include "Include/HintDlg.h"
#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"
#include "tallow/ElementReporter.h"
#include "win/CommandLine.h"
#include "win/Modules.h"
#include "win/Registry.h"

namespace {

TEST(NormalizePathSeparators, TurnsSlashesAndCollapsesDoubles) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"", L""},
      {L"C:/Windows/System32", LR"(C:\Windows\System32)"},
      {LR"(C:\\a\\\\b/\/c)", LR"(C:\a\b\c)"},
      {L"//server//share/", LR"(\server\share\)"},
      {L"plain", L"plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.in));
    std::wstring path = c.in;
    NormalizePathSeparators(path);
    EXPECT_EQ(path, c.out);
  }
}

TEST(LaunchArguments, TagAndCallTypeFromTheArguments) {
  struct Case {
    const wchar_t* args;
    const wchar_t* tag;
    const wchar_t* callType;
  } cases[] = {
      {L"", L"desktop", L"0"},
      {L"-silent", L"desktop", L"2"},
      {L"mivo://openMiniHomePage/atag=tray&x=1", L"tray", L"1"},
      {L"mivo://openminitips/atag=", L"", L"1"},
      {L"mivo://openminihomepage atag=web", L"web", L"2"},
      {L"a atag=menu&b atag=second", L"menu", L"2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.args));
    EXPECT_EQ(LaunchTagOf(c.args), c.tag);
    EXPECT_EQ(LaunchCallTypeOf(c.args), c.callType);
  }
}

// The launch arguments are kept once read, and read again while they are
// empty; a reset of the platform starts the process anew.
class LaunchArgumentsTest : public lx::plat::testing::PlatformFixture {};

TEST_F(LaunchArgumentsTest, ReadFromTheCommandLineAndKept) {
  lx::plat::SetCommandLine({L"host"});
  EXPECT_EQ(GetLaunchArguments(), L"");
  EXPECT_EQ(GetLaunchCallType(), L"0");
  lx::plat::SetCommandLine({L"host", L"mivo://openminitips/atag=pop up", L"-x"});
  EXPECT_EQ(GetLaunchArguments(), L"mivo://openminitips/atag=pop up -x");
  EXPECT_EQ(GetLaunchTag(), L"pop up -x");
  EXPECT_EQ(GetLaunchCallType(), L"1");
  lx::plat::SetCommandLine({L"host", L"other"});
  EXPECT_EQ(GetLaunchArguments(), L"mivo://openminitips/atag=pop up -x");
  lx::plat::SetCommandLine({});
}

TEST(HintDlgStyles, NamesGiveTheDialogsBits) {
  struct Case {
    const wchar_t* buttons;
    const wchar_t* icon;
    UINT style;
  } cases[] = {
      {L"OK", L"information", HINTDLG_OK | HINTDLG_ICONINFORMATION},
      {L"OkCancel", L"question", HINTDLG_OKCANCEL | HINTDLG_ICONQUESTION},
      {L"RetryCancel", L"warning", HINTDLG_RETRYCANCEL | HINTDLG_ICONWARNING},
      {L"YesNo", L"error", HINTDLG_YESNO | HINTDLG_ICONWARNING},
      {L"YesNoCancel", L"question", 0x1002},
      {L"AbortRetryIgnore", L"", HINTDLG_ABORTRETRYIGNORE | HINTDLG_ICONINFORMATION},
      {L"CancelRetryContinue", L"Error", HINTDLG_CANCELTRYCONTINUE | HINTDLG_ICONINFORMATION},
      {L"yesno", L"nonsense", HINTDLG_OK | HINTDLG_ICONINFORMATION},
      {L"", L"warning ", HINTDLG_OK | HINTDLG_ICONINFORMATION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.buttons) + L"/" + c.icon));
    EXPECT_EQ(GetHintDlgButtonStyle(c.buttons) | GetHintDlgIconStyle(c.icon), c.style);
  }
  // No name gives the success sign: the dialog would show a wrong icon.
  for (const wchar_t* n : {L"information", L"question", L"warning", L"error", L"success", L""})
    EXPECT_EQ(GetHintDlgIconStyle(n) & HINTDLG_ICONSUCCESS, 0u) << lx::WideToUtf8(n);
}

}  // namespace

namespace {

void SetRunValue(HKEY root, DWORD type, const std::wstring& data) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegSetValueExW(key, L"mivo", 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

}  // namespace

TEST(AutoRun, TheRunValueOfTheRightHiveCounts) {
  struct Case {
    const char* what;
    DWORD major;
    HKEY written;  // null: nothing written
    DWORD type;
    std::size_t length;
    bool enabled;
  } cases[] = {
      {"nothing written", 10, nullptr, REG_SZ, 5, false},
      {"current user on 10", 10, HKEY_CURRENT_USER, REG_SZ, 20, true},
      {"expandable text", 6, HKEY_CURRENT_USER, REG_EXPAND_SZ, 20, true},
      {"machine value on 10 does not count", 10, HKEY_LOCAL_MACHINE, REG_SZ, 20, false},
      {"machine value on 5", 5, HKEY_LOCAL_MACHINE, REG_SZ, 20, true},
      {"user value on 5 does not count", 5, HKEY_CURRENT_USER, REG_SZ, 20, false},
      {"a number is no start command", 10, HKEY_CURRENT_USER, REG_DWORD, 1, false},
      {"259 characters fit", 10, HKEY_CURRENT_USER, REG_SZ, 259, true},
      {"260 characters do not", 10, HKEY_CURRENT_USER, REG_SZ, 260, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetRegistry();
    lx::plat::SetOsMajorVersion(c.major);
    if (c.written) SetRunValue(c.written, c.type, std::wstring(c.length, L'x'));
    EXPECT_EQ(IsAutoRunEnabled(), c.enabled);
  }
  lx::plat::ResetRegistry();
}

TEST(MainModuleFolder, CutAfterTheLastBackslash) {
  struct Case {
    std::wstring exe, folder;
  } cases[] = {{L"C:\\Program Files\\Mivo\\Mivo.exe", L"C:\\Program Files\\Mivo\\"},
               {L"C:\\Mivo.exe", L"C:\\"},
               {L"Mivo.exe", L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.exe));
    lx::plat::SetHostExecutablePath(c.exe);
    EXPECT_EQ(GetMainModuleFolder(), c.folder);
  }
  lx::plat::SetHostExecutablePath(L"");
}

TEST(ReportIdentityTexts, EachOperationOrNullWithoutTheObject) {
  lx::plat::SetTrackingIdentity({L"u", L"s", L"c", L"e", L"m", L"w"});
  IElementReporter* reporter = lx::plat::HostElementReporter();
  struct Case {
    CComBSTR (*helper)(IElementReporter*);
    const wchar_t* text;
  } cases[] = {{GetReportUsid, L"u"},           {GetReportAppStartTime, L"s"}, {GetReportCtime, L"c"},
               {GetReportTabExperimentId, L"e"}, {GetReportWifiMac, L"m"},     {GetReportWifiSsid, L"w"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    EXPECT_STREQ(c.helper(reporter).m_str, c.text);
    EXPECT_EQ(c.helper(nullptr).m_str, nullptr);
  }
  lx::plat::SetTrackingIdentity({});
}
