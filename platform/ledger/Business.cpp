/*
 * Answers the host's switches and settings by asking the configuration store on every call, with
 * nothing cached here, so a changed value shows at the next query. Switches pass through ReadBool
 * and ParseBool; numbers and strings go to the configuration readers directly. The setters at the
 * end write to the same kinds and sections that the queries read.
 */
#include "ledger/Business.h"

#include <algorithm>
#include <cwctype>

#include "tallow/Config.h"

namespace {

// 1 true, 0 false, -1 not a Boolean.
int ParseBool(std::wstring text) {
  // Lowering the case lets "TRUE" match. Spaces are not trimmed, so " true" gives -1, as does
  // empty text.
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (text == L"1" || text == L"true" || text == L"on" || text == L"yes") return 1;
  if (text == L"0" || text == L"false" || text == L"off" || text == L"no") return 0;
  return -1;
}

bool ReadBool(int kind, LPCWSTR section, LPCWSTR name, bool bDefault) {
  std::wstring text;
  if (!name || !lx::plat::GetConfigValue(kind, section, name, &text)) return bDefault;
  int v = ParseBool(text);
  // Text that is not a Boolean counts as absent: "maybe" with a default of true gives true, not
  // false.
  return v < 0 ? bDefault : v == 1;
}

DWORD ReadDelay(LPCWSTR key) {
  int ms = GetConfigInt(lx::plat::kBusinessSection, key, 5000, lx::plat::kConfigKindClient);
  // Clamped before the cast, since -1 would turn into 4294967295 ms, a delay of some 49 days.
  return static_cast<DWORD>(std::max(ms, 0));
}

}  // namespace

namespace business {

bool GetRemoteConfigBoolean(LPCWSTR szName, bool bDefault, IRkData*) {
  return ReadBool(lx::plat::kConfigKindServer, lx::plat::kRemoteConfigSection, szName, bDefault);
}

INT GetRemoteConfigInt32(LPCWSTR szName, INT nDefault, IRkData*) {
  // A null name is answered here, before the store is asked; ReadBool does the same for the
  // Boolean queries.
  if (!szName) return nDefault;
  return GetConfigInt(lx::plat::kRemoteConfigSection, szName, nDefault, lx::plat::kConfigKindServer);
}

BOOL GetToggle(LPCWSTR szName, BOOL bDefault) {
  // Any non-zero default is reduced to true first, so the result is exactly TRUE or FALSE even for
  // a default of 2.
  return ReadBool(lx::plat::kConfigKindServer, lx::plat::kToggleSection, szName, bDefault != FALSE) ? TRUE : FALSE;
}

HWND GetMivoDlgHwnd() { return lx::plat::GetHostMainDialog(); }
HWND GetMivoPlayerDlgHwnd() { return lx::plat::GetHostPlayerDialog(); }

CString GetChoiceChannelName() {
  return GetConfigString(lx::plat::kBusinessSection, L"ChoiceChannelName", L"choice", lx::plat::kConfigKindClient);
}

CString GetMasterChannelInfo() {
  return GetConfigString(lx::plat::kBusinessSection, L"MasterChannel", L"", lx::plat::kConfigKindClient);
}

BOOL IsPreloadChoiceChannel() {
  // Read as a Boolean word, so "on" or "yes" works here as well as "1".
  return ReadBool(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"PreloadChoiceChannel", false);
}

BOOL IsShieldTabListEdit() {
  return ReadBool(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"ShieldTabListEdit", false);
}

BOOL UseNewChannelList() {
  return ReadBool(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"UseNewChannelList", false);
}

// Returns the number as configured, so callers should test for non-zero rather than compare with
// 1.
int IsOverseaMode() { return GetConfigInt(L"Common", L"IsOverseaMode", 0, 0); }

DWORD GetDelayCheckRoutinePerformanceTime() { return ReadDelay(L"DelayCheckRoutinePerformanceTime"); }
DWORD GetDelayCheckRoutinePerformanceTime2() { return ReadDelay(L"DelayCheckRoutinePerformanceTime2"); }

}  // namespace business

namespace lx::plat {

bool SetRemoteConfig(const std::wstring& name, const std::wstring& value) {
  return SetConfigValue(kConfigKindServer, kRemoteConfigSection, name, value);
}

bool SetToggle(const std::wstring& name, const std::wstring& value) {
  return SetConfigValue(kConfigKindServer, kToggleSection, name, value);
}

// Takes the value as text, also for the delays: "250" for a delay key is read back as 250 ms.
bool SetBusinessValue(const std::wstring& key, const std::wstring& value) {
  return SetConfigValue(kConfigKindClient, kBusinessSection, key, value);
}

}  // namespace lx::plat
