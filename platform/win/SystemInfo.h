#pragma once
// The system's version as the loader and version calls report it: the
// exports of "ntdll.dll" (RtlGetVersion, RtlGetNtVersionNumbers) answer the
// one version set with lx::plat::SetOsVersion; the system folder and the
// version resources of files are set by tests.
#include <string>

#include "com/Types.h"

struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
using RTL_OSVERSIONINFOW = OSVERSIONINFOEXW;
using NTSTATUS = LONG;
// The ntdll exports as the loader hands them out.
using RtlGetVersionFn = NTSTATUS (*)(RTL_OSVERSIONINFOW*);
using RtlGetNtVersionNumbersFn = void (*)(DWORD*, DWORD*, DWORD*);

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

// Copies the system folder (no trailing backslash) with its terminator;
// answers its length, or the size needed when the buffer is too small.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// 0 for a file without version resource.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle);
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Only the root block "\" is known: it points at the VS_FIXEDFILEINFO.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

namespace lx::plat {
// The version numbers of the one system version ("major.minor.build",
// missing parts 0; 10.0.19045 while none is set or the text is no version).
// Every reader of the system version asks here.
void OsVersionNumbers(DWORD* major, DWORD* minor, DWORD* build);
// "C:\Windows\system32" until set.
void SetSystemDirectory(const std::wstring& path);
// Gives a file (path compared without case, "/" as "\") a version resource.
void SetFileVersion(const std::wstring& path, DWORD ms, DWORD ls);
// The system folder back to its first state, no file versioned.
void ResetSystemInfo();
}  // namespace lx::plat
