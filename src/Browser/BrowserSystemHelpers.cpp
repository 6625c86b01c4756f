#include "Browser/BrowserSystemHelpers.h"

#include <map>
#include <vector>

#include "Dialogs/HintDlg.h"
#include "Reports/VideoPlayStat.h"
#include "basalt/PlatformResets.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "kestle/UserData.h"
#include "mivobase/MivoBase.h"
#include "tallow/ElementReporter.h"
#include "win/Modules.h"
#include "win/Registry.h"
#include "win/CommandLine.h"

void NormalizePathSeparators(std::wstring& path) {
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  for (std::size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
}

BOOL GetOsVersion(OSVERSIONINFOEXW* info) {
  if (!info) return FALSE;
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return FALSE;
  auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(GetProcAddress(ntdll, "RtlGetVersion"));
  if (!rtlGetVersion) return FALSE;
  info->dwOSVersionInfoSize = 276;  // sizeof(OSVERSIONINFOEXW) on the host
  rtlGetVersion(info);
  GetNtVersionNumbers(&info->dwMajorVersion, &info->dwMinorVersion, &info->dwBuildNumber);
  return TRUE;
}

void GetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build) {
  if (HMODULE ntdll = LoadLibraryW(L"ntdll.dll")) {
    auto numbers =
        reinterpret_cast<RtlGetNtVersionNumbersFn>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers"));
    if (numbers) {
      numbers(major, minor, build);
      *build &= 0xFFFF;
      FreeLibrary(ntdll);
      return;
    }
    FreeLibrary(ntdll);
  }
  DWORD ms = 0, ls = 0;
  if (GetFileVersion(GetSystemDirectoryPath() + L"ntoskrnl.exe", &ms, &ls)) {
    *major = ms >> 16;
    *minor = ms & 0xFFFF;
  }
}

BOOL GetFileVersion(const std::wstring& path, DWORD* ms, DWORD* ls) {
  *ms = 0;
  *ls = 0;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return FALSE;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(path.c_str(), handle, size, data.data())) return FALSE;
  LPVOID block = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", &block, &length) || !block) return FALSE;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
  *ms = fixed->dwFileVersionMS;
  *ls = fixed->dwFileVersionLS;
  return TRUE;
}

std::wstring GetSystemDirectoryPath() {
  wchar_t buffer[260] = {};
  GetSystemDirectoryW(buffer, 260);
  std::wstring path(buffer);
  NormalizePathSeparators(path);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

std::wstring LaunchTextOf(const wchar_t* line) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(line, &count);
  std::wstring text;
  if (argv && count >= 2) {
    text = argv[1];
    for (int i = 2; i < count; ++i) text += std::wstring(L" ") + argv[i];
  }
  if (argv) LocalFree(argv);
  return text;
}

std::wstring GetLaunchArguments() {
  static std::wstring cached;
  // Kept for the process; a reset of the platform (a test's clean start)
  // begins a new one.
  static const lx::plat::ScopedPlatformReset reset("launch arguments", [] { cached.clear(); });
  if (cached.empty()) cached = LaunchTextOf(GetCommandLineW());
  return cached;
}

std::wstring GetLaunchTag() { return LaunchTagOf(GetLaunchArguments()); }

std::wstring LaunchTagOf(const std::wstring& args) {
  CString strTag;
  if (!base::GetKeyValueAnywhere(args.c_str(), L"atag=", strTag)) return L"desktop";
  return strTag.GetString();
}

std::wstring GetLaunchCallType() { return LaunchCallTypeOf(GetLaunchArguments()); }

std::wstring LaunchCallTypeOf(const std::wstring& args) {
  if (args.empty()) return L"0";
  if (args.find(L"mivo://openMiniHomePage") != std::wstring::npos ||
      args.find(L"mivo://openminitips") != std::wstring::npos)
    return L"1";
  return L"2";
}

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

// The dialog's own icon bits as the page names them: "information" takes 4
// (the success sign), "error" 8 (the information sign); any other name 4.
UINT GetHintDlgIconStyle(const std::wstring& name) {
  static const std::map<std::wstring, UINT> table = {
      {L"information", HINTDLG_ICONSUCCESS},
      {L"question", HINTDLG_ICONQUESTION},
      {L"warning", HINTDLG_ICONWARNING},
      {L"error", HINTDLG_ICONINFORMATION},
  };
  const auto it = table.find(name);
  return it == table.end() ? HINTDLG_ICONSUCCESS : it->second;
}

void GetHintDlgResultName(LONG result, VARIANT* out) {
  static const wchar_t* const kNames[] = {L"ok", L"cancel", L"retry", L"yes", L"no", L"abort", L"ignore", L"continue"};
  if (!out || result < 1 || result > 8) return;
  VariantInit(out);
  out->vt = VT_BSTR;
  out->bstrVal = SysAllocString(kNames[result - 1]);
}

BOOL CachedOsMajorVersion(DWORD* major) {
  static OSVERSIONINFOEXW cached{};
  static bool notRead = true;
  static const lx::plat::ScopedPlatformReset reset("cached OS version", [] {
    cached = OSVERSIONINFOEXW{};
    notRead = true;
  });
  if (notRead && GetOsVersion(&cached)) notRead = false;
  if (notRead) return FALSE;
  *major = cached.dwMajorVersion;
  return TRUE;
}

bool IsAutoRunEnabled() {
  DWORD major = 0;
  const HKEY root = CachedOsMajorVersion(&major) && major >= 6 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, 0x2001F, &hKey) !=
      ERROR_SUCCESS)
    return false;
  wchar_t value[260] = {};
  DWORD type = 0, size = sizeof(value);
  const LSTATUS read = RegQueryValueExW(hKey, L"mivo", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(hKey);
  return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ);
}

CComBSTR GetMainLoginType() {
  CComBSTR type;
  if (CComPtr<IMivoUserData> data = GetUserDataService()) data->GetMainLoginType(&type.m_str);
  return type.m_str ? type : CComBSTR(L"");
}

std::wstring GetMainLoginOpenId() {
  CComBSTR id;
  if (CComPtr<IMivoUserData> data = GetUserDataService()) data->GetOpenId(&id.m_str);
  return id.m_str ? std::wstring(id.m_str) : std::wstring();
}

std::wstring GetMainLoginTypeOrNone() {
  const CComBSTR type = GetMainLoginType();
  return type.Length() ? std::wstring(type.m_str) : std::wstring(L"none");
}

namespace {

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

PackageInfo* GetPackageInfo() {
  static PackageInfo* info = nullptr;
  // Kept for the process; a reset of the platform (a test's clean start)
  // drops it and the next call builds a new one.
  static const lx::plat::ScopedPlatformReset reset("package information", [] {
    delete info;
    info = nullptr;
  });
  if (info) return info;
  info = new PackageInfo();
  const std::wstring path = GetMainModuleFolder() + L"Quenby.dll";
  info->module = LoadLibraryW(path.c_str());
  if (info->module) {
    auto fill = reinterpret_cast<GetPackageInformationFn>(GetProcAddress(info->module, "GetPackageInformation"));
    if (fill) fill(info, info->second);
  }
  return info;
}

std::wstring GetMainModuleFolder() {
  wchar_t path[260] = {};
  GetModuleFileNameW(nullptr, path, 260);
  std::wstring folder(path);
  const std::size_t slash = folder.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}
