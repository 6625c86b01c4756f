#include "mivobase/SystemFacts.h"

#include <pwd.h>
#include <unistd.h>

#include <sys/utsname.h>

#include <cctype>
#include <mutex>

namespace {

std::mutex g_lock;
std::wstring g_override;
DWORD g_dwWinMajor = 10;
DWORD g_dwWinMinor = 0;
BOOL g_bUAC = FALSE;
std::wstring g_strSessionUser;

// "6.1.0-18-amd64" -> "6.1.0": the leading digits and dots.
std::wstring KernelRelease() {
  utsname name{};
  if (uname(&name) != 0) return {};
  std::wstring out;
  for (const char* p = name.release; *p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.'); ++p)
    out += static_cast<wchar_t>(*p);
  while (!out.empty() && out.back() == L'.') out.pop_back();
  return out;
}

}  // namespace

namespace base {

CString GetOsVersionNumber() {
  {
    std::lock_guard guard(g_lock);
    if (!g_override.empty()) return CString(g_override);
  }
  return CString(KernelRelease());
}

BOOL IsWin10OrLator() {
  std::lock_guard guard(g_lock);
  return g_dwWinMajor >= 10 ? TRUE : FALSE;
}

BOOL IsWin7OrLator() {
  std::lock_guard guard(g_lock);
  return (g_dwWinMajor > 6 || (g_dwWinMajor == 6 && g_dwWinMinor >= 1)) ? TRUE : FALSE;
}

BOOL IsEnableUAC() {
  std::lock_guard guard(g_lock);
  return g_bUAC;
}

CString GetCurSessionUserName() {
  {
    std::lock_guard guard(g_lock);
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

void SetWindowsVersion(DWORD dwMajor, DWORD dwMinor) {
  std::lock_guard guard(g_lock);
  g_dwWinMajor = dwMajor;
  g_dwWinMinor = dwMinor;
}

void SetOsVersionNumber(const std::wstring& version) {
  std::lock_guard guard(g_lock);
  g_override = version;
}

}  // namespace lx::plat
