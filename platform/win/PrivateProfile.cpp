#include "win/PrivateProfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

#include "com/Text.h"

namespace {

std::mutex g_lock;

std::string FilePath(LPCWSTR lpFileName) {
  if (!lpFileName || !*lpFileName) return {};
  std::wstring name(lpFileName);
  std::replace(name.begin(), name.end(), L'\\', L'/');
  return lx::WideToUtf8(name);
}

std::wstring Trim(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  const auto last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

bool HasLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

bool IsValidSection(const std::wstring& s) {
  return !Trim(s).empty() && !HasLineBreak(s) && s.find(L']') == std::wstring::npos && s.find(L'\0') == std::wstring::npos;
}

bool IsValidKey(const std::wstring& k) {
  const std::wstring t = Trim(k);
  return !t.empty() && !HasLineBreak(k) && k.find(L'=') == std::wstring::npos && t[0] != L'[' && t[0] != L';';
}

// The lines of one file, as read.
class ProfileFile {
 public:
  bool Load(const std::string& path) {
    m_lines.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      m_lines.push_back(lx::Utf8ToWide(line));
      start = end + 1;
    }
    return true;
  }

  // Writes a new file beside the old one and renames it over it.
  bool Save(const std::string& path) const {
    std::string text;
    for (const auto& line : m_lines) text += lx::WideToUtf8(line) + "\r\n";
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
      std::remove(temp.c_str());
      return false;
    }
    return true;
  }

  bool Get(const std::wstring& section, const std::wstring& key, std::wstring* value) const {
    size_t begin, end;
    if (!FindSection(section, &begin, &end)) return false;
    for (size_t i = begin; i < end; ++i) {
      std::wstring k, v;
      if (SplitEntry(m_lines[i], &k, &v) && SameName(k, key)) {
        if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
          v = v.substr(1, v.size() - 2);
        *value = v;
        return true;
      }
    }
    return false;
  }

  void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::wstring line = Trim(key) + L"=" + Trim(value);
    size_t begin, end;
    if (!FindSection(section, &begin, &end)) {
      m_lines.push_back(L"[" + Trim(section) + L"]");
      m_lines.push_back(line);
      return;
    }
    size_t last = begin;  // after the section's last entry, before blank lines
    for (size_t i = begin; i < end; ++i) {
      std::wstring k, v;
      if (SplitEntry(m_lines[i], &k, &v) && SameName(k, key)) {
        m_lines[i] = k + L"=" + Trim(value);  // the key keeps its spelling
        return;
      }
      if (!Trim(m_lines[i]).empty()) last = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last), line);
  }

  void RemoveKey(const std::wstring& section, const std::wstring& key) {
    size_t begin, end;
    if (!FindSection(section, &begin, &end)) return;
    for (size_t i = begin; i < end; ++i) {
      std::wstring k, v;
      if (SplitEntry(m_lines[i], &k, &v) && SameName(k, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // Drops the section's lines; with keepHeader the empty section stays.
  void ClearSection(const std::wstring& section, bool keepHeader) {
    size_t begin, end;
    if (!FindSection(section, &begin, &end)) {
      if (keepHeader) m_lines.push_back(L"[" + Trim(section) + L"]");
      return;
    }
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(keepHeader ? begin : begin - 1),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
  }

 private:
  static bool SectionName(const std::wstring& line, std::wstring* name) {
    const std::wstring t = Trim(line);
    if (t.empty() || t[0] != L'[') return false;
    const size_t close = t.find(L']');
    if (close == std::wstring::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
  }

  static bool SplitEntry(const std::wstring& line, std::wstring* key, std::wstring* value) {
    const std::wstring t = Trim(line);
    if (t.empty() || t[0] == L';' || t[0] == L'[') return false;
    const size_t eq = t.find(L'=');
    if (eq == std::wstring::npos) return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
  }

  // [begin, end): the entry lines of the first section of that name.
  bool FindSection(const std::wstring& section, size_t* begin, size_t* end) const {
    const std::wstring want = Trim(section);
    for (size_t i = 0; i < m_lines.size(); ++i) {
      std::wstring name;
      if (!SectionName(m_lines[i], &name) || !SameName(name, want)) continue;
      size_t j = i + 1;
      while (j < m_lines.size() && !SectionName(m_lines[j], &name)) ++j;
      *begin = i + 1;
      *end = j;
      return true;
    }
    return false;
  }

  std::vector<std::wstring> m_lines;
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
  return file.Load(path) && file.Get(lpAppName, lpKeyName, value);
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
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) negative = value[i++] == L'-';
  unsigned long long n = 0;
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i) {
    n = n * 10 + static_cast<unsigned>(value[i] - L'0');
    if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull;  // saturates instead of wrapping
  }
  const UINT u = static_cast<UINT>(n);
  return negative ? 0u - u : u;
}

BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName) {
  const std::string path = FilePath(lpFileName);
  if (path.empty() || !lpAppName || !IsValidSection(lpAppName)) return FALSE;
  if (lpKeyName && !IsValidKey(lpKeyName)) return FALSE;
  if (lpKeyName && lpString && HasLineBreak(lpString)) return FALSE;
  std::lock_guard lock(g_lock);
  ProfileFile file;
  file.Load(path);  // a missing file is an empty one
  if (!lpKeyName) {
    file.ClearSection(lpAppName, false);
  } else if (!lpString) {
    file.RemoveKey(lpAppName, lpKeyName);
  } else {
    file.Set(lpAppName, lpKeyName, lpString);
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
  file.Load(path);
  file.ClearSection(lpAppName, true);
  for (const auto& [key, value] : entries) file.Set(lpAppName, key, value);
  return file.Save(path) ? TRUE : FALSE;
}
