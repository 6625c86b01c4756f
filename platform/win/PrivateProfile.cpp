#include "win/PrivateProfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

#include "com/IniFile.h"
#include "com/Number.h"
#include "com/Text.h"
#include "com/FileBytes.h"

namespace {

std::mutex g_lock;

std::string FilePath(LPCWSTR lpFileName) {
  if (!lpFileName || !*lpFileName) return {};
  std::wstring name(lpFileName);
  std::replace(name.begin(), name.end(), L'\\', L'/');
  return lx::WideToUtf8(name);
}

bool HasLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

// A name as the profile calls take it: blanks around it are dropped.
bool IsValidSection(const std::wstring& s) {
  return !HasLineBreak(s) && lx::plat::CIniFile::IsValidSection(lx::Trim(s));
}
bool IsValidKey(const std::wstring& k) { return !HasLineBreak(k) && lx::plat::CIniFile::IsValidKey(lx::Trim(k)); }

// The lines of one file, as read; written back as they were read but for
// the lines changed, a new file with CR LF breaks.
class ProfileFile {
 public:
  // A missing file is an empty one; false for one that is there but cannot
  // be read (a FIFO, a device, a folder, too large, a symbolic link: the
  // files live in the state folder, and a write never goes outside it).
  bool Load(const std::string& path) {
    m_ini.Clear();
    std::string bytes;
    const lx::FileRead read = lx::ReadFileBytes(path, bytes, lx::kMaxFileBytes, lx::FileLinks::Refuse);
    if (!read) return read.status == lx::FileRead::Missing;
    m_ini.LoadBytes(bytes);
    return true;
  }

  bool Save(const std::string& path) const { return lx::WriteFileBytes(path, m_ini.Bytes()); }

  lx::plat::CIniFile& Ini() { return m_ini; }

 private:
  lx::plat::CIniFile m_ini{lx::plat::CIniFile::Style{true, false}};
};

DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD nSize) {
  if (!buffer || nSize == 0) return 0;
  const DWORD n = static_cast<DWORD>(std::min<size_t>(text.size(), nSize - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = L'\0';
  return n;
}

bool ReadValue(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpFileName, std::wstring* value) {
  const std::string path = FilePath(lpFileName);
  if (path.empty() || !lpAppName || !lpKeyName) return false;
  std::lock_guard lock(g_lock);
  ProfileFile file;
  return file.Load(path) && file.Ini().Get(lx::Trim(lpAppName), lx::Trim(lpKeyName), value);
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString,
                               DWORD nSize, LPCWSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return CopyOut(L"", lpReturnedString, nSize);
  std::wstring value;
  if (!ReadValue(lpAppName, lpKeyName, lpFileName, &value)) {
    value = lpDefault ? std::wstring(lpDefault) : std::wstring();
    value.erase(value.find_last_not_of(L" \t") + 1);
  }
  return CopyOut(value, lpReturnedString, nSize);
}

UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName) {
  std::wstring value;
  if (!ReadValue(lpAppName, lpKeyName, lpFileName, &value)) return static_cast<UINT>(nDefault);
  // Saturates instead of wrapping.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(value, 0xFFFFFFFFull);
  const UINT u = static_cast<UINT>(n.magnitude);
  const bool negative = n.negative;
  return negative ? 0u - u : u;
}

BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName) {
  const std::string path = FilePath(lpFileName);
  if (path.empty() || !lpAppName || !IsValidSection(lpAppName)) return FALSE;
  if (lpKeyName && !IsValidKey(lpKeyName)) return FALSE;
  if (lpKeyName && lpString && HasLineBreak(lpString)) return FALSE;
  std::lock_guard lock(g_lock);
  ProfileFile file;
  if (!file.Load(path)) return FALSE;
  if (!lpKeyName) {
    file.Ini().RemoveSection(lpAppName, false);
  } else if (!lpString) {
    file.Ini().Remove(lx::Trim(lpAppName), lx::Trim(lpKeyName));
  } else if (!file.Ini().SetTrimmed(lpAppName, lpKeyName, lpString)) {
    return FALSE;
  }
  return file.Save(path) ? TRUE : FALSE;
}

BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName) {
  const std::string path = FilePath(lpFileName);
  if (path.empty() || !lpAppName || !IsValidSection(lpAppName)) return FALSE;
  std::vector<std::pair<std::wstring, std::wstring>> entries;
  for (LPCWSTR p = lpString; p && *p; p += std::wcslen(p) + 1) {
    const std::wstring entry(p);
    const size_t eq = entry.find(L'=');
    const std::wstring key = entry.substr(0, eq);
    const std::wstring value = eq == std::wstring::npos ? std::wstring() : entry.substr(eq + 1);
    if (!IsValidKey(key) || HasLineBreak(value)) return FALSE;
    entries.emplace_back(key, value);
  }
  std::lock_guard lock(g_lock);
  ProfileFile file;
  if (!file.Load(path)) return FALSE;
  file.Ini().RemoveSection(lpAppName, lpString != nullptr);
  for (const auto& [key, value] : entries)
    if (!file.Ini().SetTrimmed(lpAppName, key, value)) return FALSE;
  return file.Save(path) ? TRUE : FALSE;
}
