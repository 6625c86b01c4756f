#pragma once
// System facts the browser frames hand to pages: how the client was
// launched, path clean-up, and the message-dialog style a page asks for.
#include <string>

#include "com/Bstr.h"
#include "com/Types.h"

// Every "/" becomes "\", then doubled backslashes collapse until none is left.
void NormalizePathSeparators(std::wstring& path);

// The launch arguments: the command line's items after the program, joined
// by single blanks; kept once read (an empty text is read again each call).
std::wstring GetLaunchArguments();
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

// Whether the start-with-Windows value "mivo" is set (the current user's Run
// key from version 6 of the system on, the machine's before).
bool IsAutoRunEnabled();

// The main login's type and its account's open id from the user-data
// service; empty without the service.
CComBSTR GetMainLoginType();
std::wstring GetMainLoginOpenId();

struct IElementReporter;
// The report object's identity texts; a null text without the object.
CComBSTR GetReportUsid(IElementReporter* pReporter);
CComBSTR GetReportAppStartTime(IElementReporter* pReporter);
CComBSTR GetReportCtime(IElementReporter* pReporter);
CComBSTR GetReportTabExperimentId(IElementReporter* pReporter);
CComBSTR GetReportWifiMac(IElementReporter* pReporter);
CComBSTR GetReportWifiSsid(IElementReporter* pReporter);

// The host program's folder with its last backslash; empty when the path
// has none.
std::wstring GetMainModuleFolder();
