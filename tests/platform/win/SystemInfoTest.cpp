/*
 * Checks the system facts answered to the host: the OS version, the system directory and the
 * version resources of files. One version setting must come out the same through both ntdll
 * exports and GetOsMajorVersion. The tests put values in through the lx::plat setters, read them
 * back through the Win32 calls, and in two places reset the platform to see a setting dropped.
 */
#include "win/SystemInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"
#include "win/Registry.h"

namespace {

class SystemInfoTest : public lx::plat::testing::PlatformFixture {};

TEST_F(SystemInfoTest, NtdllExportsAnswerTheOneSystemVersion) {
  // Parts left out count as 0, so "5" is 5.0.0, while text that holds no number gives 10.0.19045.
  struct Case {
    const wchar_t* set;
    DWORD major, minor, build;
  } cases[] = {
      {L"10.0.19045", 10, 0, 19045},
      {L"6.1.7601", 6, 1, 7601},
      {L"5", 5, 0, 0},
      {L"", 10, 0, 19045},
      {L"beta", 10, 0, 19045},  // no version: a current system, as the major version check says
  };
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  ASSERT_NE(ntdll, nullptr);
  // GetProcAddress returns a generic function pointer, so it must be cast to the export's real
  // signature before the call.
  auto getVersion = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(ntdll, "RtlGetVersion"));
  auto numbers = reinterpret_cast<RtlGetNtVersionNumbersFn>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers"));
  ASSERT_NE(getVersion, nullptr);
  ASSERT_NE(numbers, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set[0] ? lx::WideToUtf8(c.set) : "unset");
    lx::plat::SetOsVersion(c.set);
    OSVERSIONINFOEXW info{};
    EXPECT_EQ(getVersion(&info), 0);
    EXPECT_EQ(info.dwMajorVersion, c.major);
    EXPECT_EQ(info.dwMinorVersion, c.minor);
    EXPECT_EQ(info.dwBuildNumber, c.build);
    DWORD major = 0, minor = 0, build = 0;
    numbers(&major, &minor, &build);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    // This export sets the top four bits of the build number: 19045 is 0x4A65 and comes back as
    // 0xF0004A65.
    EXPECT_EQ(build, c.build | 0xF0000000u);
    EXPECT_EQ(major, GetOsMajorVersion());
  }
}

TEST_F(SystemInfoTest, AnExportCanBeMadeAbsentUntilReset) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  lx::plat::SetModuleExportAbsent(L"NTDLL.DLL", "RtlGetVersion", true);
  EXPECT_EQ(GetProcAddress(ntdll, "RtlGetVersion"), nullptr);
  // Only the named export goes; its neighbour in the same module still resolves.
  EXPECT_NE(GetProcAddress(ntdll, "RtlGetNtVersionNumbers"), nullptr);
  lx::plat::ResetPlatform();
  EXPECT_NE(GetProcAddress(ntdll, "RtlGetVersion"), nullptr);
}

TEST_F(SystemInfoTest, SystemDirectoryCopiedOrSizeAsked) {
  wchar_t buffer[260] = {};
  EXPECT_EQ(GetSystemDirectoryW(buffer, 260), 19u);
  EXPECT_STREQ(buffer, L"C:\\Windows\\system32");
  lx::plat::SetSystemDirectory(L"D:\\Sys");
  wchar_t small[4] = {L'q', 0, 0, 0};
  // The path has 6 characters. Four do not hold it, so the call returns 7, the size needed with
  // the zero, and leaves the buffer alone. When the path fits, the result is 6, without the zero,
  // so a result below the size given means success.
  EXPECT_EQ(GetSystemDirectoryW(small, 4), 7u);
  EXPECT_EQ(small[0], L'q');
  EXPECT_EQ(GetSystemDirectoryW(buffer, 260), 6u);
  EXPECT_STREQ(buffer, L"D:\\Sys");
}

TEST_F(SystemInfoTest, VersionResourceOfAGivenFile) {
  // Set with forward slashes and looked up with backslashes in another case, so the path is
  // compared in one common form. The high and low halves of the two numbers read as 6.1 and
  // 7601.0, as 0x1DB1 is 7601.
  lx::plat::SetFileVersion(L"C:/Windows/System32/ntoskrnl.exe", 0x00060001, 0x1DB10000);
  struct Case {
    const wchar_t* path;
    bool versioned;
  } cases[] = {{L"c:\\windows\\system32\\NTOSKRNL.EXE", true}, {L"C:\\Windows\\notepad.exe", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.versioned);
    // Starts at 7 so that the 0 expected below must come from the call, for the file without a
    // version too.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSizeW(c.path, &handle);
    EXPECT_EQ(handle, 0u);
    // Sized here and not from the call's answer, because that is 0 for the file without a version
    // and the next call still needs a buffer.
    std::vector<BYTE> data(sizeof(VS_FIXEDFILEINFO) + 8);
    EXPECT_EQ(GetFileVersionInfoW(c.path, 0, static_cast<DWORD>(data.size()), data.data()), c.versioned);
    if (!c.versioned) {
      EXPECT_EQ(size, 0u);
      continue;
    }
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    LPVOID block = nullptr;
    UINT length = 0;
    // Only the root block "\" can be queried; string tables are not there.
    EXPECT_FALSE(VerQueryValueW(data.data(), L"\\StringFileInfo", &block, &length));
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", &block, &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00060001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x1DB10000u);
  }
  // A block of zeros lacks the signature, so the query refuses it.
  std::vector<BYTE> zero(sizeof(VS_FIXEDFILEINFO));
  LPVOID block = nullptr;
  EXPECT_FALSE(VerQueryValueW(zero.data(), L"\\", &block, nullptr));
  lx::plat::ResetPlatform();
  EXPECT_EQ(GetFileVersionInfoSizeW(L"C:\\Windows\\System32\\ntoskrnl.exe", nullptr), 0u);
}

}  // namespace
