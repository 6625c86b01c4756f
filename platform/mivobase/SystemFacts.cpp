#include "mivobase/SystemFacts.h"

#include <sys/utsname.h>

#include <cctype>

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

}  // namespace

namespace base {

CString GetOsVersionNumber() {
  const std::wstring set = lx::plat::OsVersion();
  return CString(set.empty() ? KernelRelease() : set);
}

}  // namespace base

namespace lx::plat {

void SetOsVersionNumber(const std::wstring& version) { SetOsVersion(version); }

}  // namespace lx::plat
