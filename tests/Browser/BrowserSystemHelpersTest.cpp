#include "Browser/BrowserSystemHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Browser/WebkitBrowser3.h"
#include "Dialogs/HintDlg.h"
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
  // The WebView2 frame's copies keep their own text, read at their first
  // call.
  EXPECT_EQ(GetCallExtraText(), L"other");
  EXPECT_EQ(GetCallTypeText(), L"2");
  EXPECT_EQ(GetCallFromText(), L"desktop");
  EXPECT_EQ(GetLaunchTag(), L"pop up -x");
  lx::plat::SetCommandLine({L"host", L"third"});
  EXPECT_EQ(GetCallExtraText(), L"other");
  lx::plat::SetCommandLine({});
}

TEST(HintDlgStyles, NamesGiveTheDialogsBits) {
  struct Case {
    const wchar_t* buttons;
    const wchar_t* icon;
    UINT style;
  } cases[] = {
      {L"OK", L"information", HINTDLG_OK | HINTDLG_ICONSUCCESS},
      {L"OkCancel", L"question", HINTDLG_OKCANCEL | HINTDLG_ICONQUESTION},
      {L"RetryCancel", L"warning", HINTDLG_RETRYCANCEL | HINTDLG_ICONWARNING},
      {L"YesNo", L"error", HINTDLG_YESNO | HINTDLG_ICONINFORMATION},
      {L"YesNoCancel", L"question", 0x1002},
      {L"AbortRetryIgnore", L"", HINTDLG_ABORTRETRYIGNORE | 4},
      {L"CancelRetryContinue", L"Error", HINTDLG_CANCELTRYCONTINUE | 4},
      {L"yesno", L"nonsense", HINTDLG_OK | 4},
      {L"", L"warning ", HINTDLG_OK | 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.buttons) + L"/" + c.icon));
    EXPECT_EQ(GetHintDlgButtonStyle(c.buttons) | GetHintDlgIconStyle(c.icon), c.style);
  }
}

// The dialog's own result numbers, not the Windows ids (3 is retry here).
TEST(HintDlgResultName, NamesTheDialogsResultAndLeavesOthersAlone) {
  struct Case {
    LONG result;
    const wchar_t* name;  // null: out stays as it was
  } cases[] = {
      {1, L"ok"},     {2, L"cancel"}, {3, L"retry"},  {4, L"yes"},     {5, L"no"},
      {6, L"abort"},  {7, L"ignore"}, {8, L"continue"}, {0, nullptr}, {9, nullptr},
      {-1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    VARIANT out;
    VariantInit(&out);
    out.vt = VT_I4;
    out.lVal = 77;
    GetHintDlgResultName(c.result, &out);
    if (c.name) {
      ASSERT_EQ(out.vt, VT_BSTR);
      EXPECT_STREQ(out.bstrVal, c.name);
    } else {
      EXPECT_EQ(out.vt, VT_I4);
      EXPECT_EQ(out.lVal, 77);
    }
    VariantClear(&out);
  }
  GetHintDlgResultName(4, nullptr);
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
    lx::plat::ResetPlatform();  // the registry and the cached OS version
    lx::plat::SetOsMajorVersion(c.major);
    if (c.written) SetRunValue(c.written, c.type, std::wstring(c.length, L'x'));
    EXPECT_EQ(IsAutoRunEnabled(), c.enabled);
  }
  lx::plat::ResetRegistry();
}

// The version helpers read the one system version through the ntdll
// stand-ins; tests take ntdll or one of its exports away.
class SystemVersionTest : public lx::plat::testing::PlatformFixture {
 protected:
  static constexpr const wchar_t* kKernel = L"C:\\Windows\\system32\\ntoskrnl.exe";
};

TEST_F(SystemVersionTest, OsVersionFromNtdllWithTheNtNumbers) {
  struct Case {
    const char* what;
    const wchar_t* version;
    bool ntdllAbsent;
    const char* absentExport;  // null: both there
    DWORD kernelMs;            // 0: ntoskrnl.exe without version
    BOOL ok;
    DWORD major, minor, build;
  } cases[] = {
      {"10", L"10.0.19045", false, nullptr, 0, TRUE, 10, 0, 19045},
      {"7", L"6.1.7601", false, nullptr, 0, TRUE, 6, 1, 7601},
      {"unset", L"", false, nullptr, 0, TRUE, 10, 0, 19045},
      {"no nt numbers: kernel file", L"10.0.19045", false, "RtlGetNtVersionNumbers", 0x00060003, TRUE, 6, 3, 19045},
      {"no nt numbers, no kernel version", L"6.1.7601", false, "RtlGetNtVersionNumbers", 0, TRUE, 6, 1, 7601},
      {"no RtlGetVersion", L"10.0.19045", false, "RtlGetVersion", 0x00060003, FALSE, 0xAB, 0xAB, 0xAB},
      {"ntdll missing", L"10.0.19045", true, nullptr, 0x00060003, FALSE, 0xAB, 0xAB, 0xAB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetPlatform();
    lx::plat::SetOsVersion(c.version);
    if (c.ntdllAbsent) lx::plat::SetModuleFileAbsent(L"ntdll.dll", true);
    if (c.absentExport) lx::plat::SetModuleExportAbsent(L"ntdll.dll", c.absentExport, true);
    if (c.kernelMs) lx::plat::SetFileVersion(kKernel, c.kernelMs, 0x4A610000);
    OSVERSIONINFOEXW info;
    std::memset(&info, 0xAB, sizeof(info));
    info.dwMajorVersion = info.dwMinorVersion = info.dwBuildNumber = 0xAB;
    EXPECT_EQ(GetOsVersion(&info), c.ok);
    EXPECT_EQ(info.dwOSVersionInfoSize, c.ok ? 276u : 0xABABABABu);
    EXPECT_EQ(info.dwPlatformId, c.ok ? 2u : 0xABABABABu);
    EXPECT_EQ(info.dwMajorVersion, c.major);
    EXPECT_EQ(info.dwMinorVersion, c.minor);
    EXPECT_EQ(info.dwBuildNumber, c.build);
    EXPECT_EQ(lx::plat::ModuleLoadCount(L"ntdll.dll"), 0);
  }
  EXPECT_FALSE(GetOsVersion(nullptr));
}

TEST_F(SystemVersionTest, NtNumbersOrTheKernelFileVersion) {
  struct Case {
    const char* what;
    bool ntdllAbsent;
    bool exportAbsent;
    const wchar_t* systemDirectory;  // null: the first one
    const wchar_t* versionedFile;    // null: none
    DWORD major, minor, build;
  } cases[] = {
      {"from ntdll, upper build bits cleared", false, false, nullptr, kKernel, 6, 1, 7601},
      {"ntdll missing", true, false, nullptr, kKernel, 10, 0, 77},
      {"export missing", false, true, nullptr, kKernel, 10, 0, 77},
      {"other system folder", true, false, L"D:/Os//sys/", L"D:\\Os\\sys\\ntoskrnl.exe", 10, 0, 77},
      {"kernel without version", true, false, nullptr, nullptr, 1, 2, 77},
      {"versioned file elsewhere", true, false, L"D:\\Os", kKernel, 1, 2, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetPlatform();
    lx::plat::SetOsVersion(L"6.1.7601");
    if (c.ntdllAbsent) lx::plat::SetModuleFileAbsent(L"ntdll.dll", true);
    if (c.exportAbsent) lx::plat::SetModuleExportAbsent(L"ntdll.dll", "RtlGetNtVersionNumbers", true);
    if (c.systemDirectory) lx::plat::SetSystemDirectory(c.systemDirectory);
    if (c.versionedFile) lx::plat::SetFileVersion(c.versionedFile, 0x000A0000, 0x4A650001);
    DWORD major = 1, minor = 2, build = 77;
    GetNtVersionNumbers(&major, &minor, &build);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(build, c.build);
    EXPECT_EQ(lx::plat::ModuleLoadCount(L"ntdll.dll"), 0);
  }
}

TEST_F(SystemVersionTest, FileVersionPartsOrZeros) {
  lx::plat::SetFileVersion(L"C:\\App\\a.dll", 0x00020005, 0x00070009);
  struct Case {
    const wchar_t* path;
    BOOL ok;
    DWORD ms, ls;
  } cases[] = {{L"C:\\App\\a.dll", TRUE, 0x00020005, 0x00070009},
               {L"c:/app/A.DLL", TRUE, 0x00020005, 0x00070009},
               {L"C:\\App\\b.dll", FALSE, 0, 0},
               {L"", FALSE, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    DWORD ms = 5, ls = 6;
    EXPECT_EQ(GetFileVersion(c.path, &ms, &ls), c.ok);
    EXPECT_EQ(ms, c.ms);
    EXPECT_EQ(ls, c.ls);
  }
}

TEST_F(SystemVersionTest, SystemDirectoryNormalizedWithOneTrailingBackslash) {
  struct Case {
    const wchar_t* set;  // null: the first one
    const wchar_t* path;
  } cases[] = {{nullptr, L"C:\\Windows\\system32\\"},
               {L"C:/Windows//System32/", L"C:\\Windows\\System32\\"},
               {L"D:\\", L"D:\\"},
               {L"", L"\\"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set ? lx::WideToUtf8(c.set) : "first");
    if (c.set) lx::plat::SetSystemDirectory(c.set);
    EXPECT_EQ(GetSystemDirectoryPath(), c.path);
  }
}

TEST_F(SystemVersionTest, AutoRunCacheReadAgainAfterAFailedRead) {
  SetRunValue(HKEY_LOCAL_MACHINE, REG_SZ, L"machine");
  lx::plat::SetOsVersion(L"10.0.19045");
  lx::plat::SetModuleExportAbsent(L"ntdll.dll", "RtlGetVersion", true);
  EXPECT_TRUE(IsAutoRunEnabled()) << "unread version: the machine's key";
  lx::plat::SetModuleExportAbsent(L"ntdll.dll", "RtlGetVersion", false);
  EXPECT_FALSE(IsAutoRunEnabled()) << "read now: version 10 uses the user's key";
  lx::plat::SetOsVersion(L"5.1.2600");
  EXPECT_FALSE(IsAutoRunEnabled()) << "kept once read: still the user's key";
  SetRunValue(HKEY_CURRENT_USER, REG_SZ, L"user");
  EXPECT_TRUE(IsAutoRunEnabled());
  DWORD major = 0;
  EXPECT_TRUE(CachedOsMajorVersion(&major));
  EXPECT_EQ(major, 10u);
}

namespace {

int g_packageCalls = 0;
PackageInfo* g_packageSeen = nullptr;
void* g_secondSeen = nullptr;
void FillPackage(PackageInfo* info, void* second) {
  ++g_packageCalls;
  g_packageSeen = info;
  g_secondSeen = second;
  info->first[0] = 0x5A;
}

}  // namespace

TEST_F(SystemVersionTest, PackageInfoMadeOnceFromTheHostFolder) {
  struct Case {
    const char* what;
    bool moduleAbsent;
    bool exportAbsent;
    int calls;
  } cases[] = {{"module and export", false, false, 1},
               {"export missing", false, true, 0},
               {"module missing", true, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetPlatform();
    g_packageCalls = 0;
    g_packageSeen = nullptr;
    g_secondSeen = nullptr;
    lx::plat::RegisterModuleExport(L"Quenby.dll", "GetPackageInformation", reinterpret_cast<FARPROC>(&FillPackage));
    lx::plat::SetHostExecutablePath(L"C:\\Mivo\\Mivo.exe");
    lx::plat::SetModuleLoaded(L"Quenby.dll", false);
    if (c.moduleAbsent) lx::plat::SetModuleFileAbsent(L"Quenby.dll", true);
    if (c.exportAbsent) lx::plat::SetModuleExportAbsent(L"Quenby.dll", "GetPackageInformation", true);
    PackageInfo* info = GetPackageInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(GetPackageInfo(), info);
    EXPECT_EQ(g_packageCalls, c.calls);
    EXPECT_EQ(info->module, c.moduleAbsent ? nullptr : GetModuleHandleW(L"Quenby.dll"));
    EXPECT_EQ(info->first[0], c.calls ? 0x5A : 0);
    EXPECT_EQ(info->second[2859], 0);
    if (c.calls) {
      EXPECT_EQ(g_packageSeen, info);
      EXPECT_EQ(g_secondSeen, static_cast<void*>(info->second));
    }
  }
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
