#include "win/Registry.h"

#include <cwctype>
#include <map>
#include <mutex>

#include "basalt/UiLoop.h"
#include "win/SystemInfo.h"

namespace {

constexpr const wchar_t* kRunKey = L"software\\microsoft\\windows\\currentversion\\run";

struct Value {
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct State {
  std::mutex mutex;
  // "root|lower-case path" -> name (lower case) -> value
  std::map<std::wstring, std::map<std::wstring, Value>> keys;
  std::map<std::wstring, std::wstring> shownNames;  // lower-case name -> name as written
  std::map<std::uintptr_t, std::wstring> open;      // handle -> key
  std::uintptr_t nextHandle = 0x1000;
  std::wstring osVersion;  // empty: the system's own
};

State& S() {
  static State* s = new State;
  return *s;
}

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::wstring RootName(HKEY h) {
  if (h == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
  if (h == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
  return L"";
}

void SeedLocked(State& s) {
  s.keys[L"HKEY_CURRENT_USER|" + std::wstring(kRunKey)];
  s.keys[L"HKEY_LOCAL_MACHINE|" + std::wstring(kRunKey)];
}

const bool g_seeded = [] {
  std::lock_guard g(S().mutex);
  SeedLocked(S());
  return true;
}();

// The key a handle and a sub key name; "" when the handle is unknown.
std::wstring KeyOf(State& s, HKEY h, LPCWSTR sub) {
  std::wstring base;
  const std::wstring root = RootName(h);
  if (!root.empty()) {
    base = root + L"|";
  } else {
    auto it = s.open.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == s.open.end()) return L"";
    base = it->second;
  }
  std::wstring path = Lower(sub ? sub : L"");
  while (!path.empty() && path.front() == L'\\') path.erase(0, 1);
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  if (path.empty()) return base;
  return base.back() == L'|' ? base + path : base + L"\\" + path;
}

HKEY NewHandle(State& s, const std::wstring& key) {
  const std::uintptr_t h = s.nextHandle;
  s.nextHandle += 4;
  s.open[h] = key;
  return reinterpret_cast<HKEY>(h);
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
  if (!phkResult) return 87;
  *phkResult = nullptr;
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), hKey, lpSubKey);
  if (key.empty()) return ERROR_INVALID_HANDLE;
  if (!S().keys.count(key)) return ERROR_FILE_NOT_FOUND;
  *phkResult = NewHandle(S(), key);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY phkResult,
                        DWORD* lpdwDisposition) {
  if (!phkResult) return 87;
  *phkResult = nullptr;
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), hKey, lpSubKey);
  if (key.empty()) return ERROR_INVALID_HANDLE;
  const bool existed = S().keys.count(key) != 0;
  S().keys[key];
  if (lpdwDisposition) *lpdwDisposition = existed ? 2 : 1;
  *phkResult = NewHandle(S(), key);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  std::lock_guard g(S().mutex);
  return S().open.erase(reinterpret_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), hKey, nullptr);
  auto it = key.empty() ? S().keys.end() : S().keys.find(key);
  if (it == S().keys.end()) return ERROR_INVALID_HANDLE;
  const std::wstring name = lpValueName ? lpValueName : L"";
  Value v;
  v.type = dwType;
  if (lpData && cbData) v.data.assign(lpData, lpData + cbData);
  it->second[Lower(name)] = std::move(v);
  S().shownNames[Lower(name)] = name;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD*, DWORD* lpType, BYTE* lpData, DWORD* lpcbData) {
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), hKey, nullptr);
  auto it = key.empty() ? S().keys.end() : S().keys.find(key);
  if (it == S().keys.end()) return ERROR_INVALID_HANDLE;
  auto v = it->second.find(Lower(lpValueName ? lpValueName : L""));
  if (v == it->second.end()) return ERROR_FILE_NOT_FOUND;
  if (lpType) *lpType = v->second.type;
  const DWORD size = static_cast<DWORD>(v->second.data.size());
  if (!lpcbData) return lpData ? 87 : ERROR_SUCCESS;
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData && size) std::copy(v->second.data.begin(), v->second.data.end(), lpData);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), hKey, nullptr);
  auto it = key.empty() ? S().keys.end() : S().keys.find(key);
  if (it == S().keys.end()) return ERROR_INVALID_HANDLE;
  return it->second.erase(Lower(lpValueName ? lpValueName : L"")) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

DWORD GetOsMajorVersion() {
  DWORD major = 0;
  lx::plat::OsVersionNumbers(&major, nullptr, nullptr);
  return major;
}

namespace lx::plat {

bool RegistryString(HKEY root, const std::wstring& path, const std::wstring& name, std::wstring* value) {
  if (value) value->clear();
  HKEY h = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = RegQueryValueExW(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
  std::vector<BYTE> data(size);
  if (ok && size) ok = RegQueryValueExW(h, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
  RegCloseKey(h);
  if (!ok) return false;
  if (value) {
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    *value = text;
  }
  return true;
}

std::vector<std::wstring> RegistryValueNames() {
  std::lock_guard g(S().mutex);
  std::vector<std::wstring> out;
  for (const auto& [key, values] : S().keys) {
    std::wstring k = key;
    const size_t bar = k.find(L'|');
    if (bar != std::wstring::npos) k[bar] = L'\\';
    for (const auto& [name, v] : values) {
      auto shown = S().shownNames.find(name);
      out.push_back(k + L"\\" + (shown == S().shownNames.end() ? name : shown->second));
    }
  }
  return out;
}

void RemoveRegistryKey(HKEY root, const std::wstring& path) {
  std::lock_guard g(S().mutex);
  const std::wstring key = KeyOf(S(), root, path.c_str());
  if (!key.empty()) S().keys.erase(key);
}

void SetOsMajorVersion(DWORD major) {
  SetOsVersion(std::to_wstring(major));
}

void SetOsVersion(const std::wstring& version) {
  std::lock_guard g(S().mutex);
  S().osVersion = version;
}

std::wstring OsVersion() {
  std::lock_guard g(S().mutex);
  return S().osVersion;
}

void ResetRegistry() {
  std::lock_guard g(S().mutex);
  S().keys.clear();
  S().open.clear();
  S().shownNames.clear();
  S().osVersion.clear();
  SeedLocked(S());
}

}  // namespace lx::plat
