/*
 * Reads values out of command texts, codes URL text, checks files and folders, finds the WebView2
 * folder in the registry and logs web links. Most helpers are stateless. The on-line and 4K flags
 * are atomics that the lx::plat setters change, and the two link logs share a mutex. Paths pass
 * through ToPath as UTF-8; the folder functions also turn backslashes into slashes, while
 * CheckFileExist and GetFileSize take the path as it stands.
 */
#include "mivobase/MivoBase.h"

#include <atomic>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "com/Text.h"
#include "win/Registry.h"

namespace {

std::atomic<bool> g_online{true};
std::atomic<bool> g_4kPlayer{true};
// Guards both lists below. They are separate, so the order between an opened and a navigated
// address is not kept.
std::mutex g_urlsMutex;
std::vector<std::wstring> g_openedUrls;
std::vector<std::wstring> g_navigatedUrls;

bool IsKeyBoundary(wchar_t c, wchar_t separator) {
  return c == L'&' || c == L'/' || c == L'?' || c == L';' || c == separator;
}

std::filesystem::path ToPath(const wchar_t* path) { return std::filesystem::path(lx::WideToUtf8(path)); }
// Windows separators become this system's.
std::filesystem::path ToFolderPath(const wchar_t* path) {
  std::wstring text = path;
  for (wchar_t& c : text)
    if (c == L'\\') c = L'/';
  return ToPath(text.c_str());
}

}  // namespace

namespace base {

namespace {

BOOL ReadKeyValue(const wchar_t* src, const wchar_t* key, CString& value, wchar_t separator, bool bAnywhere) {
  if (!src || !key || !*key) return FALSE;
  const std::wstring_view text(src);
  const std::wstring_view k(key);
  // A key such as "&id=" brings its own boundary, so the character before the match needs no
  // check.
  const bool keyCarriesBoundary = bAnywhere || IsKeyBoundary(k.front(), separator);
  for (std::size_t pos = text.find(k); pos != std::wstring_view::npos; pos = text.find(k, pos + 1)) {
    // With key "id=" and text "pid=5&id=7", the match at 1 follows 'p' and is passed over; the one
    // at 6 follows '&' and gives "7". GetKeyValueAnywhere would return "5".
    if (!keyCarriesBoundary && pos > 0 && !IsKeyBoundary(text[pos - 1], separator)) continue;
    const std::size_t begin = pos + k.size();
    std::size_t end = text.find(separator, begin);
    if (end == std::wstring_view::npos) end = text.size();
    // The value may be empty and the result is still TRUE, so callers can tell an empty value from
    // an absent key.
    value = CString(std::wstring(text.substr(begin, end - begin)));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL GetKeyValue(const wchar_t* src, const wchar_t* key, CString& value, wchar_t separator) {
  return ReadKeyValue(src, key, value, separator, false);
}

BOOL GetKeyValueAnywhere(const wchar_t* src, const wchar_t* key, CString& value, wchar_t separator) {
  return ReadKeyValue(src, key, value, separator, true);
}

// "a=1&&b=2=3&c" calls fn with (a, 1) and (b, 2=3), and with bBareKeys also with (c, empty). The
// views point into text, so fn must copy what it wants to keep.
void ForEachKeyValue(std::wstring_view text, const std::function<void(std::wstring_view, std::wstring_view)>& fn,
                     wchar_t separator, bool bBareKeys) {
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(separator, at);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view part = text.substr(at, end - at);
    const std::size_t eq = part.find(L'=');
    if (eq != std::wstring_view::npos)
      fn(part.substr(0, eq), part.substr(eq + 1));
    else if (bBareKeys && !part.empty())
      fn(part, std::wstring_view());
    // After the last part this is size + 1, which ends the loop.
    at = end + 1;
  }
}

CString UrlDecode(const wchar_t* text, UINT /*codePage*/) {
  if (!text) return CString();
  std::wstring out;
  lx::PercentDecodeUtf8(text, out, false);
  return CString(out);
}

CString UrlDecode(const wchar_t* text) { return UrlDecode(text, 0); }
CString URLDecodeUTF8(const wchar_t* text) { return UrlDecode(text, 65001); }

CString FormUrlEncode(const wchar_t* text, UINT /*codePage*/) {
  if (!text) return CString();
  static const char kHex[] = "0123456789ABCDEF";
  const std::string bytes = lx::WideToUtf8(text);
  std::wstring out;
  out.reserve(bytes.size());
  // The byte must be unsigned: from 0x80 up a signed char would be negative and the shift would
  // index outside kHex. U+00E9 has the bytes C3 A9 and becomes "%C3%A9".
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 15]);
    }
  }
  return CString(out);
}

CString FormUrlEncode(const wchar_t* text) { return FormUrlEncode(text, 0); }

std::wstring Utf8ToWide(std::string_view utf8) { return lx::Utf8ToWide(utf8); }

// Signs, blanks and decimal points are refused. Length is not limited, so a text that passes may
// still overflow an integer type.
BOOL IsNumber(const wchar_t* text) {
  if (!text || !*text) return FALSE;
  for (const wchar_t* p = text; *p; ++p)
    if (*p < L'0' || *p > L'9') return FALSE;
  return TRUE;
}

BOOL GetOnLine() { return g_online.load() ? TRUE : FALSE; }

BOOL Is4KPlayerEnableEx() { return g_4kPlayer.load() ? TRUE : FALSE; }

CString GetExeFolder() {
  std::error_code ec;
  // On Linux this link names the running executable; if it cannot be read, the result is empty.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return CString();
  std::wstring folder = lx::Utf8ToWide(exe.parent_path().string());
  folder += L'/';
  return CString(folder.c_str());
}

BOOL CheckFileExist(const wchar_t* path) {
  if (!path || !*path) return FALSE;
  // The overload with an error code does not throw on a file system error; a path that cannot be
  // examined counts as absent.
  std::error_code ec;
  return std::filesystem::is_regular_file(ToPath(path), ec) ? TRUE : FALSE;
}

BOOL IsDirectoryExist(const wchar_t* path) {
  if (!path || !*path) return FALSE;
  std::error_code ec;
  return std::filesystem::is_directory(ToFolderPath(path), ec) ? TRUE : FALSE;
}

namespace {

// A string value of an open key; empty when absent or not a string.
std::wstring RegText(HKEY hKey, const wchar_t* szName) {
  DWORD type = 0, size = 0;
  // The first query asks only for type and byte count, the second fetches the data into a buffer
  // of that size.
  if (RegQueryValueExW(hKey, szName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size < sizeof(wchar_t)) return {};
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (RegQueryValueExW(hKey, szName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return {};
  // The byte count normally includes the terminator, so "abc" arrives as four characters and is
  // cut to three. A value stored without one ends at the string's own terminator.
  text.resize(std::wcslen(text.c_str()));
  return text;
}

}  // namespace

CString GetWebview2RuntimeBrowserExecPathFromRegistry() {
  static const wchar_t* const kClient = L"Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
  const std::pair<HKEY, std::wstring> keys[] = {
      {HKEY_LOCAL_MACHINE, std::wstring(L"SOFTWARE\\WOW6432Node\\") + kClient},
      {HKEY_CURRENT_USER, std::wstring(L"Software\\") + kClient}};
  for (const auto& [root, path] : keys) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) continue;
    const std::wstring location = RegText(hKey, L"location"), version = RegText(hKey, L"pv");
    // Closed before the check below, so skipping to the next key leaves no handle open.
    RegCloseKey(hKey);
    // A key counts only with both values present; otherwise the next root is tried. Location
    // "C:\WV" and version "1.2" give "C:\WV\1.2", with no second separator if the location already
    // ends in one.
    if (location.empty() || version.empty()) continue;
    const bool bSeparated = location.back() == L'\\' || location.back() == L'/';
    return CString((location + (bSeparated ? L"" : L"\\") + version).c_str());
  }
  return CString();
}

BOOL CreateAllDirectory(const wchar_t* path) {
  if (!path || !*path) return FALSE;
  std::error_code ec;
  std::filesystem::create_directories(ToFolderPath(path), ec);
  // The outcome is read from the disk and not from ec, so a folder that already existed also gives
  // TRUE.
  return IsDirectoryExist(path);
}

// An empty file also gives 0, as do a folder and a failed size query, so 0 alone does not prove
// the file is missing.
ULONGLONG GetFileSize(const wchar_t* path) {
  if (!CheckFileExist(path)) return 0;
  std::error_code ec;
  const auto size = std::filesystem::file_size(ToPath(path), ec);
  return ec ? 0 : static_cast<ULONGLONG>(size);
}

BOOL OpenUrlW(const wchar_t* url) {
  if (!url || !*url) return FALSE;
  std::lock_guard lock(g_urlsMutex);
  g_openedUrls.emplace_back(url);
  return TRUE;
}

BOOL NavigateURL(const wchar_t* url, int nFlag) {
  if (!url || !*url) return FALSE;
  std::lock_guard lock(g_urlsMutex);
  g_navigatedUrls.push_back(std::to_wstring(nFlag) + L" " + url);
  return TRUE;
}

}  // namespace base

namespace lx::plat {

void SetOnLine(bool online) { g_online = online; }
void Set4KPlayerEnabled(bool enabled) { g_4kPlayer = enabled; }

std::vector<std::wstring> OpenedUrls() {
  std::lock_guard lock(g_urlsMutex);
  return g_openedUrls;
}

std::vector<std::wstring> NavigatedUrls() {
  std::lock_guard lock(g_urlsMutex);
  return g_navigatedUrls;
}

// Puts both flags back to true, their starting value, and empties both logs under one lock.
void ResetMivoBase() {
  g_online = true;
  g_4kPlayer = true;
  std::lock_guard lock(g_urlsMutex);
  g_openedUrls.clear();
  g_navigatedUrls.clear();
}

}  // namespace lx::plat
