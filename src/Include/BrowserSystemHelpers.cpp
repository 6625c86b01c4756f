/*
 * Gathers facts about the process, the system and the signed-in account and turns them into the
 * short texts and style bits that callers pass on. The launch tag and call type are both parsed
 * from one cached argument text, and their parsing halves take that text as a parameter, so they
 * work without a real command line. The login getters share one lazily created service object,
 * while the report getters go through a helper that is told which method to call.
 */
#include "Include/BrowserSystemHelpers.h"

#include <map>

#include "Include/HintDlg.h"
#include "basalt/PlatformResets.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "kestle/UserData.h"
#include "tallow/ElementReporter.h"
#include "win/Modules.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Registry.h"
#include "win/CommandLine.h"

// The order matters: converting first lets mixed runs collapse too. Each pass removes one
// backslash and searches again from the start, so "a///b" becomes "a\\\b", then "a\\b", then
// "a\b".
void NormalizePathSeparators(std::wstring& path) {
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  for (std::size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
}

namespace {

// Quotes are gone after the split, so a command line of app.exe "a b" c gives the text "a b c".
// With only the program name, or when the split fails, the text is empty.
std::wstring LaunchTextOf(const wchar_t* line) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(line, &count);
  std::wstring text;
  if (argv && count >= 2) {
    text = argv[1];
    for (int i = 2; i < count; ++i) text += std::wstring(L" ") + argv[i];
  }
  // The argument array comes from the system as one block, which the caller has to free with
  // LocalFree.
  if (argv) LocalFree(argv);
  return text;
}

}  // namespace

std::wstring GetLaunchArguments() {
  static std::wstring cached;
  // Kept for the process; a reset of the platform (a test's clean start)
  // begins a new one.
  static const lx::plat::ScopedPlatformReset reset("launch arguments", [] { cached.clear(); });
  if (cached.empty()) cached = LaunchTextOf(GetCommandLineW());
  return cached;
}

std::wstring GetLaunchTag() { return LaunchTagOf(GetLaunchArguments()); }

// The first "atag=" counts. In "x=1&atag=4.2&y=2" it is found at 4, the value starts at 9 and the
// "&" is at 12, so three characters, "4.2", are returned. A tag that is present but has no value
// gives an empty text, not "desktop".
std::wstring LaunchTagOf(const std::wstring& args) {
  const std::size_t at = args.find(L"atag=");
  if (at == std::wstring::npos) return L"desktop";
  const std::size_t from = at + 5;
  const std::size_t end = args.find(L'&', from);
  return args.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
}

std::wstring GetLaunchCallType() { return LaunchCallTypeOf(GetLaunchArguments()); }

// The commands are searched for anywhere in the text and with exact case, so other arguments may
// stand before or after them.
std::wstring LaunchCallTypeOf(const std::wstring& args) {
  if (args.empty()) return L"0";
  if (args.find(L"mivo://openMiniHomePage") != std::wstring::npos ||
      args.find(L"mivo://openminitips") != std::wstring::npos)
    return L"1";
  return L"2";
}

// The lookup is exact: "yesno" is not in the table and gets HINTDLG_OK.
UINT GetHintDlgButtonStyle(const std::wstring& name) {
  static const std::map<std::wstring, UINT> table = {
      {L"OK", HINTDLG_OK},
      {L"OkCancel", HINTDLG_OKCANCEL},
      {L"RetryCancel", HINTDLG_RETRYCANCEL},
      {L"YesNo", HINTDLG_YESNO},
      {L"YesNoCancel", HINTDLG_YESNOCANCEL},
      {L"AbortRetryIgnore", HINTDLG_ABORTRETRYIGNORE},
      {L"CancelRetryContinue", HINTDLG_CANCELTRYCONTINUE},
  };
  const auto it = table.find(name);
  return it == table.end() ? HINTDLG_OK : it->second;
}

// The dialog has no error icon: an error shows the warning sign. An unknown
// name shows the information sign, as "information" does.
UINT GetHintDlgIconStyle(const std::wstring& name) {
  static const std::map<std::wstring, UINT> table = {
      {L"information", HINTDLG_ICONINFORMATION},
      {L"question", HINTDLG_ICONQUESTION},
      {L"warning", HINTDLG_ICONWARNING},
      {L"error", HINTDLG_ICONWARNING},
  };
  const auto it = table.find(name);
  return it == table.end() ? HINTDLG_ICONINFORMATION : it->second;
}

namespace {

// The process-wide user-data service; a failed creation is tried again.
IMivoUserData* UserDataService() {
  // The holder is allocated once and not deleted, so the service is not released by static
  // destructors at process exit. Callers borrow the returned pointer and must not release it; it
  // is null while creation fails.
  static CComPtr<IMivoUserData>* service = new CComPtr<IMivoUserData>();
  if (!*service)
    FileCoCreateInstance(kKestleModuleName, CLSID_MivoUserData, nullptr, 23, __uuidof(IMivoUserData),
                         reinterpret_cast<void**>(&service->p));
  return service->p;
}

}  // namespace

bool IsAutoRunEnabled() {
  const HKEY root = GetOsMajorVersion() >= 6 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, 0x2001F, &hKey) !=
      ERROR_SUCCESS)
    return false;
  wchar_t value[260] = {};
  // The size is in bytes, as the registry call expects, not in characters.
  DWORD type = 0, size = sizeof(value);
  const LSTATUS read = RegQueryValueExW(hKey, L"mivo", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(hKey);
  // Only the presence of a string value is checked; its text is not compared with the program's
  // path.
  return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ);
}

// A null text is replaced by an allocated empty one, so the caller gets a non-null string even
// without the service.
CComBSTR GetMainLoginType() {
  CComBSTR type;
  if (IMivoUserData* data = UserDataService()) data->GetMainLoginType(&type.m_str);
  return type.m_str ? type : CComBSTR(L"");
}

std::wstring GetMainLoginOpenId() {
  CComBSTR id;
  if (IMivoUserData* data = UserDataService()) data->GetOpenId(&id.m_str);
  return id.m_str ? std::wstring(id.m_str) : std::wstring();
}

namespace {

// Runs the chosen getter on the report object. Unlike the login type, a missing text stays null
// here, so callers must be ready for that.
CComBSTR ReportText(IElementReporter* pReporter, HRESULT (IElementReporter::*op)(BSTR*)) {
  CComBSTR text;
  if (pReporter) (pReporter->*op)(&text.m_str);
  return text;
}

}  // namespace

CComBSTR GetReportUsid(IElementReporter* p) { return ReportText(p, &IElementReporter::GetTrackingUserId); }
CComBSTR GetReportAppStartTime(IElementReporter* p) {
  return ReportText(p, &IElementReporter::GetTrackingAppStartTime);
}
CComBSTR GetReportCtime(IElementReporter* p) { return ReportText(p, &IElementReporter::GetTrackingCtime); }
CComBSTR GetReportTabExperimentId(IElementReporter* p) {
  return ReportText(p, &IElementReporter::GetTabExperimentId);
}
CComBSTR GetReportWifiMac(IElementReporter* p) { return ReportText(p, &IElementReporter::GetWifiMac); }
CComBSTR GetReportWifiSsid(IElementReporter* p) { return ReportText(p, &IElementReporter::GetWifiSsid); }

// The cut keeps the backslash, so a file name can be appended directly: "C:\App\x.exe" gives
// "C:\App\".
std::wstring GetMainModuleFolder() {
  wchar_t path[260] = {};
  GetModuleFileNameW(nullptr, path, 260);
  std::wstring folder(path);
  const std::size_t slash = folder.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}
