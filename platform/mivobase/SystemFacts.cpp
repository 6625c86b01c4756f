#include "mivobase/SystemFacts.h"

#include <sys/utsname.h>

#include <cctype>
#include <string>
#include <utility>

#include "win/Registry.h"

namespace {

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

// The release the one system version names (10.0 while none is set).
std::pair<DWORD, DWORD> WindowsRelease() {
  const std::wstring v = lx::plat::OsVersion();
  if (v.empty()) return {10, 0};
  const DWORD major = GetOsMajorVersion();
  DWORD minor = 0;
  const std::size_t dot = v.find(L'.');
  for (std::size_t i = dot == std::wstring::npos ? v.size() : dot + 1;
       i < v.size() && v[i] >= L'0' && v[i] <= L'9' && minor < 100000; ++i)
    minor = minor * 10 + static_cast<DWORD>(v[i] - L'0');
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
  return (major > 6 || (major == 6 && minor >= 1)) ? TRUE : FALSE;
}

}  // namespace base

namespace lx::plat {

void SetOsVersionNumber(const std::wstring& version) { SetOsVersion(version); }

void SetWindowsVersion(DWORD dwMajor, DWORD dwMinor) {
  SetOsVersion(std::to_wstring(dwMajor) + L"." + std::to_wstring(dwMinor));
}

}  // namespace lx::plat
