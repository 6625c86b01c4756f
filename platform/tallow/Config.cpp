/*
 * Reads and writes two INI-backed stores, each with a layer of overrides above it and a layer of
 * defaults below. The typed functions at the end fetch text through GetConfigValue, which searches
 * the layers in order, and then parse it or fall back to the caller's default. Writes go to the
 * store, drop the matching override and save at once if a folder is in use. One mutex guards all
 * the layers, and the kind is checked before it indexes an array.
 */
#include "tallow/Config.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "com/Text.h"
#include "com/IniFile.h"
#include "com/Number.h"
#include "com/FileBytes.h"

namespace {

struct Store {
  lx::plat::CIniFile ini;
  std::string path;  // empty: memory only
};

struct Config {
  std::mutex mutex;
  Store stores[2];
  lx::plat::CIniFile overrides[2];
  lx::plat::CIniFile defaults[2];
};

Config& C() {
  static Config* config = new Config;
  return *config;
}

const char* FileName(int kind) { return kind == 0 ? "config.ini" : "cloudconfig.ini"; }

bool ValidKind(int kind) { return kind == 0 || kind == 1; }

// The lines not changed keep the bytes they were read from.
bool Save(const Store& s) {
  // With no folder in use there is nothing to save, and that counts as success, so memory-only
  // writes still answer true.
  if (s.path.empty()) return true;
  return lx::WriteFileBytes(s.path, s.ini.Bytes());
}

// Decimal integer with an optional sign; text after the digits is ignored,
// as the host's profile reader does. Out of range clamps.
bool ParseInt(const std::wstring& text, int* out) {
  // The limit is one above INT_MAX so that -2147483648 can be read; a positive 2147483648 is cut
  // to 2147483647 below.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(text, static_cast<unsigned long long>(INT_MAX) + 1);
  if (!n.digits) return false;
  const long long v = n.negative ? -static_cast<long long>(n.magnitude) : static_cast<long long>(n.magnitude);
  *out = static_cast<int>(v > INT_MAX ? INT_MAX : v);
  return true;
}

}  // namespace

namespace lx::plat {

void ResetConfig() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  for (auto& s : c.stores) {
    s.ini.Clear();
    s.path.clear();
  }
  for (auto& o : c.overrides) o.Clear();
  for (auto& d : c.defaults) d.Clear();
}

bool UseConfigFolder(const std::string& folder, std::string* pError) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Errors from creating the folder are ignored because this check decides: a folder that already
  // exists is fine, anything else fails.
  if (!std::filesystem::is_directory(folder, ec)) {
    if (pError) *pError = "not a folder";
    return false;
  }
  // Both files are loaded into locals without the lock. If the second one fails, the live stores
  // have not been touched.
  Store read[2];
  for (int kind = 0; kind < 2; ++kind) {
    Store& s = read[kind];
    s.path = (std::filesystem::path(folder) / FileName(kind)).string();
    std::string bytes;
    // A missing file is an empty store; one that cannot be read is never
    // written over. A link is refused: what is written stays in the folder.
    const lx::FileRead file = lx::ReadFileBytes(s.path, bytes, lx::kMaxFileBytes, lx::FileLinks::Refuse);
    if (!file && file.status != lx::FileRead::Missing) {
      if (pError) *pError = std::string(FileName(kind)) + ": " + file.why;
      return false;
    }
    s.ini.LoadBytes(bytes);
  }
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // The path moves in together with the contents, so later writes are saved to this folder.
  // Overrides and defaults stay as they were.
  for (int kind = 0; kind < 2; ++kind) c.stores[kind] = std::move(read[kind]);
  return true;
}

std::string DefaultConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (xdg && *xdg) base = xdg;
  else {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the folder is relative to the current directory.
    base = std::filesystem::path(home && *home ? home : ".") / ".config";
  }
  return (base / "lumenfold").string();
}

bool SetConfigValue(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  if (!ValidKind(kind)) return false;
  auto& c = C();
  std::lock_guard lock(c.mutex);
  Store& s = c.stores[kind];
  if (!s.ini.Set(section, key, value)) return false;
  // An override left in place would hide the new value from GetConfigValue. It is dropped only
  // after the store has accepted the write, so a refused key keeps its override.
  c.overrides[kind].Remove(section, key);
  return Save(s);
}

bool SetConfigOverride(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  if (!ValidKind(kind)) return false;
  auto& c = C();
  std::lock_guard lock(c.mutex);
  return c.overrides[kind].Set(section, key, value);
}

bool SetConfigDefault(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  if (!ValidKind(kind)) return false;
  auto& c = C();
  std::lock_guard lock(c.mutex);
  return c.defaults[kind].Set(section, key, value);
}

bool GetConfigValue(int kind, const std::wstring& section, const std::wstring& key, std::wstring* value) {
  if (!ValidKind(kind)) return false;
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // The first layer holding the key wins, even if its text is empty.
  if (c.overrides[kind].Get(section, key, value)) return true;
  if (c.stores[kind].ini.Get(section, key, value)) return true;
  return c.defaults[kind].Get(section, key, value);
}

bool GetOwnConfigValue(int kind, const std::wstring& section, const std::wstring& key, std::wstring* value) {
  if (!ValidKind(kind)) return false;
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // Skips overrides and defaults, so a caller can tell a stored setting from one supplied for this
  // run.
  return c.stores[kind].ini.Get(section, key, value);
}

}  // namespace lx::plat

int GetConfigInt(LPCWSTR szSection, LPCWSTR szKey, int nDefault, int nKind) {
  if (!szSection || !szKey) return nDefault;
  std::wstring text;
  if (!lx::plat::GetConfigValue(nKind, szSection, szKey, &text)) return nDefault;
  int v = 0;
  return ParseInt(text, &v) ? v : nDefault;
}

DWORD GetConfigDword(LPCWSTR szSection, LPCWSTR szKey, DWORD dwDefault, int nKind) {
  if (!szSection || !szKey) return dwDefault;
  std::wstring text;
  if (!lx::plat::GetConfigValue(nKind, szSection, szKey, &text)) return dwDefault;
  const lx::LeadingNumber n = lx::ReadLeadingNumber(text, 0xFFFFFFFFull);
  if (!n.digits) return dwDefault;
  if (n.overflow) return 0xFFFFFFFFu;  // either sign: past 32 bits clamps
  const DWORD v = static_cast<DWORD>(n.magnitude);
  // Negation wraps modulo 2 to the 32nd: "-1" has magnitude 1 and gives 0xFFFFFFFF, "-2" gives
  // 0xFFFFFFFE.
  return n.negative ? static_cast<DWORD>(0u - v) : v;
}

CString GetConfigString(LPCWSTR szSection, LPCWSTR szKey, LPCWSTR szDefault, int nKind) {
  std::wstring text;
  // A stored empty text is returned as it is; the default serves just for an absent key, an
  // unknown kind or a null argument. A null default becomes empty text.
  if (szSection && szKey && lx::plat::GetConfigValue(nKind, szSection, szKey, &text)) return CString(text);
  return CString(szDefault ? szDefault : L"");
}

BOOL WriteConfigInt(LPCWSTR szSection, LPCWSTR szKey, int nValue, int nKind) {
  if (!szSection || !szKey) return FALSE;
  return lx::plat::SetConfigValue(nKind, szSection, szKey, std::to_wstring(nValue)) ? TRUE : FALSE;
}

CString GetLiveServerUrl(LPCWSTR szKey) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // does not scan the rest of the key.
  if (!szKey || std::wstring(szKey).rfind(L"URL_", 0) != 0) return CString();
  std::wstring url;
  if (!lx::plat::GetConfigValue(lx::plat::kConfigKindClient, lx::plat::kLiveServerUrlSection, szKey, &url))
    return CString();
  return CString(url);
}
