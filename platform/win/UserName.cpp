/*
 * Answers the account name from an override when one is set, otherwise from the password database
 * entry of the effective user id. The lock guards only the override.
 */
#include "win/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <mutex>

namespace {
std::mutex g_lock;
std::wstring g_strOverride;

std::wstring ProcessUser() {
  {
    std::lock_guard guard(g_lock);
    if (!g_strOverride.empty()) return g_strOverride;
  }
  const passwd* pw = ::getpwuid(::geteuid());
  std::wstring name;
  // Bytes pass through unsigned char so that values above 127 do not become negative wide
  // characters.
  if (pw && pw->pw_name)
    for (const char* p = pw->pw_name; *p; ++p) name += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return name;
}
}  // namespace

BOOL GetUserNameW(wchar_t* lpBuffer, DWORD* pcchBuffer) {
  if (!pcchBuffer) return FALSE;
  const std::wstring name = ProcessUser();
  if (name.empty()) return FALSE;
  // Counts the terminating zero: a name of four characters needs 5.
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  if (!lpBuffer || *pcchBuffer < needed) {
    *pcchBuffer = needed;
    return FALSE;
  }
  name.copy(lpBuffer, name.size());
  lpBuffer[name.size()] = L'\0';
  *pcchBuffer = needed;
  return TRUE;
}

namespace lx::plat {
void SetProcessUserName(const std::wstring& name) {
  std::lock_guard guard(g_lock);
  g_strOverride = name;
}
}  // namespace lx::plat
