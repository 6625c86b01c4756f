#pragma once
// The client's configuration, read and written through the host.
//
// Two stores, chosen by the kind argument: kind 0 holds the client's own
// settings (file "config.ini"), kind 1 the settings the server delivers
// (file "cloudconfig.ini"). Callers that accept either read kind 1 first
// and fall back to kind 0. Any other kind reads as absent and cannot be
// written. Server addresses live in kind 0, section "LiveServerUrl".
//
// In the host both stores are INI files in one folder (by default
// $XDG_CONFIG_HOME/lumenfold, else ~/.config/lumenfold) and every write is
// saved at once; in tests they live in memory and are seeded per test.
#include <string>

#include "com/String.h"

// The stored integer, or nDefault when the key is absent or not a number.
int GetConfigInt(LPCWSTR szSection, LPCWSTR szKey, int nDefault, int nKind = 0);
// The stored integer as 32 unsigned bits (a negative one within 32 bits wraps,
// one past 32 bits, of either sign, clamps to 0xFFFFFFFF), or dwDefault when the key is absent or not a number.
DWORD GetConfigDword(LPCWSTR szSection, LPCWSTR szKey, DWORD dwDefault, int nKind = 0);
// The stored text (possibly empty), or szDefault when the key is absent.
CString GetConfigString(LPCWSTR szSection, LPCWSTR szKey, LPCWSTR szDefault, int nKind = 0);
// False when the kind is unknown or the section or key cannot be stored
// (a line break, '=' in a key, ']' in a section, ...; see com/IniFile.h).
BOOL WriteConfigInt(LPCWSTR szSection, LPCWSTR szKey, int nValue, int nKind = 0);

// The URL or URL template stored under a key beginning "URL_"; empty for
// any other key or when none is stored.
CString GetLiveServerUrl(LPCWSTR szKey);

namespace lx::plat {

constexpr int kConfigKindClient = 0;
constexpr int kConfigKindServer = 1;
constexpr const wchar_t* kLiveServerUrlSection = L"LiveServerUrl";

// Empties both stores, the run's defaults and overrides, and goes back to
// memory (no folder).
void ResetConfig();
// Loads both stores from folder (missing files are empty stores; the
// folder is made when missing) and saves every later write there. False,
// with the file and why in pError, when a file there is no regular file or
// too large; nothing changes then.
bool UseConfigFolder(const std::string& folder, std::string* pError = nullptr);
std::string DefaultConfigFolder();

// Seeds or reads a value directly (tests, the host's scenario set-up). A
// read answers the run's override, else the stored value, else the run's
// default.
bool SetConfigValue(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value);
bool GetConfigValue(int kind, const std::wstring& section, const std::wstring& key, std::wstring* value);
// The stored value only: what the user's own configuration sets.
bool GetOwnConfigValue(int kind, const std::wstring& section, const std::wstring& key, std::wstring* value);
// A value that reads answer when the store has none, for this run only:
// never saved, dropped by ResetConfig. The host's catalogue settings.
bool SetConfigDefault(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value);
// A value that reads answer instead of the stored one, for this run only:
// never saved, dropped by a write of the same key and by ResetConfig. The
// host's scenario settings and the addresses of what it serves itself.
bool SetConfigOverride(int kind, const std::wstring& section, const std::wstring& key, const std::wstring& value);
inline bool SetLiveServerUrl(const std::wstring& key, const std::wstring& url) {
  return SetConfigValue(kConfigKindClient, kLiveServerUrlSection, key, url);
}

}  // namespace lx::plat
