#include "win/SystemInfo.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>

#include "com/Number.h"
#include "win/Modules.h"
#include "win/Registry.h"

namespace {

constexpr DWORD kFixedInfoSignature = 0xFEEF04BD;
const wchar_t* const kDefaultSystemDirectory = L"C:\\Windows\\system32";

struct SystemInfoState {
  std::mutex mutex;
  std::wstring systemDirectory = kDefaultSystemDirectory;
  std::map<std::wstring, VS_FIXEDFILEINFO> versions;
};

SystemInfoState& S() {
  static SystemInfoState* state = new SystemInfoState();
  return *state;
}

std::wstring PathKey(LPCWSTR path) {
  std::wstring s = path ? path : L"";
  for (auto& c : s) c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool FixedInfoOf(LPCWSTR path, VS_FIXEDFILEINFO* info) {
  std::lock_guard g(S().mutex);
  const auto it = S().versions.find(PathKey(path));
  if (it == S().versions.end()) return false;
  *info = it->second;
  return true;
}

NTSTATUS RtlGetVersionStandIn(RTL_OSVERSIONINFOW* info) {
  if (!info) return static_cast<NTSTATUS>(0xC000000Du);
  lx::plat::OsVersionNumbers(&info->dwMajorVersion, &info->dwMinorVersion, &info->dwBuildNumber);
  info->dwPlatformId = 2;
  return 0;
}

// Like the system's: the build carries 0xF0000000 (a free build) on top.
void RtlGetNtVersionNumbersStandIn(DWORD* major, DWORD* minor, DWORD* build) {
  DWORD a = 0, b = 0, c = 0;
  lx::plat::OsVersionNumbers(&a, &b, &c);
  if (major) *major = a;
  if (minor) *minor = b;
  if (build) *build = c | 0xF0000000u;
}

const bool g_ntdllExports = [] {
  lx::plat::RegisterModuleExport(L"ntdll.dll", "RtlGetVersion", reinterpret_cast<FARPROC>(&RtlGetVersionStandIn));
  lx::plat::RegisterModuleExport(L"ntdll.dll", "RtlGetNtVersionNumbers",
                                 reinterpret_cast<FARPROC>(&RtlGetNtVersionNumbersStandIn));
  return true;
}();

}  // namespace

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) {
  std::wstring dir;
  {
    std::lock_guard g(S().mutex);
    dir = S().systemDirectory;
  }
  if (!buffer || size <= dir.size()) return static_cast<UINT>(dir.size() + 1);
  std::copy(dir.begin(), dir.end(), buffer);
  buffer[dir.size()] = L'\0';
  return static_cast<UINT>(dir.size());
}

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle) {
  if (handle) *handle = 0;
  VS_FIXEDFILEINFO info;
  return FixedInfoOf(fileName, &info) ? static_cast<DWORD>(sizeof(info)) : 0;
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, LPVOID data) {
  VS_FIXEDFILEINFO info;
  if (!data || !FixedInfoOf(fileName, &info) || size < sizeof(info)) return FALSE;
  std::memcpy(data, &info, sizeof(info));
  return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
  if (!block || !subBlock || !buffer || std::wstring(subBlock) != L"\\") return FALSE;
  DWORD signature = 0;
  std::memcpy(&signature, block, sizeof(signature));
  if (signature != kFixedInfoSignature) return FALSE;
  *buffer = const_cast<void*>(block);
  if (length) *length = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}

namespace lx::plat {

void OsVersionNumbers(DWORD* major, DWORD* minor, DWORD* build) {
  // A text that is no version counts as unset: a current system.
  lx::VersionNumbers v;
  if (!lx::ReadVersionNumbers(OsVersion(), v)) v = lx::VersionNumbers{10, 0, 19045};
  if (major) *major = v.major;
  if (minor) *minor = v.minor;
  if (build) *build = v.build;
}

void SetSystemDirectory(const std::wstring& path) {
  std::lock_guard g(S().mutex);
  S().systemDirectory = path;
}

void SetFileVersion(const std::wstring& path, DWORD ms, DWORD ls) {
  VS_FIXEDFILEINFO info{};
  info.dwSignature = kFixedInfoSignature;
  info.dwStrucVersion = 0x10000;
  info.dwFileVersionMS = info.dwProductVersionMS = ms;
  info.dwFileVersionLS = info.dwProductVersionLS = ls;
  std::lock_guard g(S().mutex);
  S().versions[PathKey(path.c_str())] = info;
}

void ResetSystemInfo() {
  std::lock_guard g(S().mutex);
  S().systemDirectory = kDefaultSystemDirectory;
  S().versions.clear();
}

}  // namespace lx::plat
