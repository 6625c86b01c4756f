#pragma once
// System facts the browser frames hand to pages: how the client was
// launched, path clean-up, and the message-dialog style a page asks for.
#include <string>

#include "com/Bstr.h"
#include "com/Types.h"
#include "com/Variant.h"
#include "win/Modules.h"
#include "win/SystemInfo.h"

// Fills the record from the loaded ntdll (size field 276), the numbers
// from GetNtVersionNumbers; FALSE without a record, ntdll or its export.
BOOL GetOsVersion(OSVERSIONINFOEXW* info);
// From ntdll (the build's upper 16 bits cleared), else major and minor from
// the file version of the system's ntoskrnl.exe; unchanged when both fail.
void GetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build);
// The file version's most and least significant parts; both 0 and FALSE
// without a version resource.
BOOL GetFileVersion(const std::wstring& path, DWORD* ms, DWORD* ls);
// The system folder, normalized, always ending in a backslash.
std::wstring GetSystemDirectoryPath();

// The process-wide OS version of the start-with-Windows checks: read with
// GetOsVersion until a read succeeds. FALSE (and major untouched) while
// it could not be read.
BOOL CachedOsMajorVersion(DWORD* major);

// Every "/" becomes "\", then doubled backslashes collapse until none is left.
void NormalizePathSeparators(std::wstring& path);

// The launch arguments: the command line's items after the program, joined
// by single blanks; kept once read (an empty text is read again each call).
std::wstring GetLaunchArguments();
// The items of a command line after the program, joined by single blanks.
std::wstring LaunchTextOf(const wchar_t* line);
// The value after "atag=" up to "&" or the end; "desktop" without one.
std::wstring GetLaunchTag();
std::wstring LaunchTagOf(const std::wstring& args);
// "0" without arguments, "1" for the mini home page or mini tips commands,
// else "2".
std::wstring GetLaunchCallType();
std::wstring LaunchCallTypeOf(const std::wstring& args);

// The hint dialog's style bits for a page's button-set and icon names
// (exact, case-sensitive; an unknown or empty name gets the default).
UINT GetHintDlgButtonStyle(const std::wstring& name);
UINT GetHintDlgIconStyle(const std::wstring& name);
// The name of the button that closed the hint dialog (1 "ok" .. 8
// "continue") as a text in out; any other number or a null out leaves it.
void GetHintDlgResultName(LONG result, VARIANT* out);

// Whether the start-with-Windows value "mivo" is set (the current user's Run
// key from version 6 of the system on, the machine's before).
bool IsAutoRunEnabled();

// The main login's type and its account's open id from the user-data
// service; empty without the service.
CComBSTR GetMainLoginType();
std::wstring GetMainLoginOpenId();
// The main login's type, "none" without one.
std::wstring GetMainLoginTypeOrNone();

struct IElementReporter;
// The report object's identity texts; a null text without the object.
CComBSTR GetReportUsid(IElementReporter* pReporter);
CComBSTR GetReportAppStartTime(IElementReporter* pReporter);
CComBSTR GetReportCtime(IElementReporter* pReporter);
CComBSTR GetReportTabExperimentId(IElementReporter* pReporter);
CComBSTR GetReportWifiMac(IElementReporter* pReporter);
CComBSTR GetReportWifiSsid(IElementReporter* pReporter);

// What the package helper module fills; the handle is null when
// "Quenby.dll" could not be loaded from the host's folder.
struct PackageInfo {
  BYTE first[5140];
  BYTE second[2860];
  HMODULE module;
};
// The export "GetPackageInformation" of the package helper module.
using GetPackageInformationFn = void (*)(PackageInfo* info, void* second);
// One record for the process, made and filled on the first call.
PackageInfo* GetPackageInfo();

// The host program's folder with its last backslash; empty when the path
// has none.
std::wstring GetMainModuleFolder();
