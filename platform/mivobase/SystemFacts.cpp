/*
 * Answers questions about the system version, the UAC flag and the session user. The version is
 * kept behind SetOsVersion, so the text answer and the Windows release checks follow one setting;
 * the flag and the user name are held here under one mutex. Version text and user name fall back
 * to what the machine reports when nothing is set.
 */
#include "mivobase/SystemFacts.h"

#include <pwd.h>
#include <unistd.h>

#include <sys/utsname.h>

#include <cctype>
#include <mutex>
#include <string>
#include <utility>

#include "win/Registry.h"
#include "win/SystemInfo.h"

namespace {

std::mutex g_lock;
BOOL g_bUAC = FALSE;
std::wstring g_strSessionUser;

// "6.1.0-18-amd64" -> "6.1.0": the leading digits and dots.
std::wstring KernelRelease() {
  utsname name{};
  if (uname(&name) != 0) return {};
  std::wstring out;
  // The scan ends at the first other character and the loop after it drops trailing dots, so
  // "6.1.-rc" gives "6.1".
  for (const char* p = name.release; *p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'); ++p)
    out += static_cast<wchar_t>(*p);
  while (!out.empty() && out.back() == L'.') out.pop_back();
  return out;
}

// The release the one system version names (10.0 while none is set).
std::pair<DWORD, DWORD> WindowsRelease() {
  DWORD major = 0, minor = 0;
  lx::plat::OsVersionNumbers(&major, &minor, nullptr);
  return {major, minor};
}

}  // namespace

namespace base {

CString GetOsVersionNumber() {
  const std::wstring set = lx::plat::OsVersion();
  return CString(set.empty() ? KernelRelease() : set);
}

BOOL IsWin10OrLator() {
  return WindowsRelease().first >= 10 ? TRUE : FALSE;
}

BOOL IsWin7OrLator() {
  const auto [major, minor] = WindowsRelease();
  // The minor number counts only for major 6: 10.0 passes, 6.0 does not.
  return (major > 6 || (major == 6 && minor >= 1)) ? TRUE : FALSE;
}

BOOL IsEnableUAC() {
  std::lock_guard guard(g_lock);
  return g_bUAC;
}

CString GetCurSessionUserName() {
  {
    std::lock_guard guard(g_lock);
    // An empty name means none was set, and the account of the effective user id answers instead.
    if (!g_strSessionUser.empty()) return CString(g_strSessionUser.c_str());
  }
  const passwd* pw = ::getpwuid(::geteuid());
  if (!pw || !pw->pw_name) return CString();
  std::wstring name;
  for (const char* p = pw->pw_name; *p; ++p) name += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return CString(name.c_str());
}

}  // namespace base

namespace lx::plat {

void SetEnableUAC(BOOL bOn) {
  std::lock_guard guard(g_lock);
  g_bUAC = bOn;
}

void SetSessionUserName(const std::wstring& name) {
  std::lock_guard guard(g_lock);
  g_strSessionUser = name;
}

void SetOsVersionNumber(const std::wstring& version) { SetOsVersion(version); }

void SetWindowsVersion(DWORD dwMajor, DWORD dwMinor) {
  SetOsVersion(std::to_wstring(dwMajor) + L"." + std::to_wstring(dwMinor));
}

}  // namespace lx::plat
