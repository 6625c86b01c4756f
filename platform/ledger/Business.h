#pragma once
// Host queries of the business module that are plain reads of
// configuration, and the host's window handles.
//
// Remote switches and experiment values are read from the server-delivered
// store (configuration kind 1): section "RemoteConfig" for
// GetRemoteConfigBoolean and GetRemoteConfigInt32, section "Toggle" for
// GetToggle, the key being the switch name. A Boolean is "1", "true", "on"
// or "yes", or "0", "false", "off" or "no" (any case); anything else, or an
// absent key, gives the default.
//
// The other queries read section "Business" of the client store (kind 0):
// "ChoiceChannelName" (default "choice"), "PreloadChoiceChannel" (0),
// "ShieldTabListEdit" (0), "UseNewChannelList" (0),
// "DelayCheckRoutinePerformanceTime" and "DelayCheckRoutinePerformanceTime2"
// (milliseconds, default 5000, never below 0).
#include <string>

#include "basalt/RkData.h"
#include "com/String.h"
#include "win/Windows.h"

namespace business {

// The experiment record is accepted for its callers' sake; values come
// from configuration only.
bool GetRemoteConfigBoolean(LPCWSTR szName, bool bDefault, IRkData* pExperiment = nullptr);
INT GetRemoteConfigInt32(LPCWSTR szName, INT nDefault, IRkData* pExperiment = nullptr);
BOOL GetToggle(LPCWSTR szName, BOOL bDefault);

// The host's main dialog and player dialog (null before the host made them).
HWND GetMivoDlgHwnd();
HWND GetMivoPlayerDlgHwnd();

CString GetChoiceChannelName();
// The client's master channel (its distribution channel name); empty by default.
CString GetMasterChannelInfo();
BOOL IsPreloadChoiceChannel();
BOOL IsShieldTabListEdit();
BOOL UseNewChannelList();
// The client's region setting: non-zero while it serves overseas users
// ("Common"/"IsOverseaMode" of its configuration).
int IsOverseaMode();
DWORD GetDelayCheckRoutinePerformanceTime();
DWORD GetDelayCheckRoutinePerformanceTime2();

}  // namespace business

namespace lx::plat {

constexpr const wchar_t* kRemoteConfigSection = L"RemoteConfig";
constexpr const wchar_t* kToggleSection = L"Toggle";
constexpr const wchar_t* kBusinessSection = L"Business";

bool SetRemoteConfig(const std::wstring& name, const std::wstring& value);
bool SetToggle(const std::wstring& name, const std::wstring& value);
bool SetBusinessValue(const std::wstring& key, const std::wstring& value);

}  // namespace lx::plat
