#pragma once
// An in-memory registry: keys by root and path (compared without letter
// case), string and number values. The start-up key
// "Software\Microsoft\Windows\CurrentVersion\Run" exists under both roots;
// other keys exist once created.
#include <string>
#include <vector>

#include "com/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_DWORD = 4;
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult, DWORD* lpdwDisposition);
LSTATUS RegCloseKey(HKEY hKey);
// REG_SZ data is UTF-16 with its terminator (cbData bytes); REG_DWORD 4 bytes.
LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData,
                         DWORD* lpcbData);
LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// The system's major version: the first number of the version set with
// SetOsVersion, 10 (a current system) while none is set or it is no version.
DWORD GetOsMajorVersion();

namespace lx::plat {
// A string value as stored ("" and false when absent).
bool RegistryString(HKEY root, const std::wstring& path, const std::wstring& name, std::wstring* value);
// Every "root\path\name" that holds a value, in order.
std::vector<std::wstring> RegistryValueNames();
// The one version of the system the stand-ins answer ("major.minor.build";
// empty: the system's own). GetOsMajorVersion, the ntdll version exports
// (win/SystemInfo.h) and the version number pages
// are told both read it.
void SetOsVersion(const std::wstring& version);
std::wstring OsVersion();
// The same as SetOsVersion with the major number alone.
void SetOsMajorVersion(DWORD major);
// Removes one key with its values (not its subkeys), so that opening it
// fails as a missing key does (ResetRegistry brings the start-up keys back).
void RemoveRegistryKey(HKEY root, const std::wstring& path);
// Empties the registry (the start-up keys stay) and the version.
void ResetRegistry();
}  // namespace lx::plat
