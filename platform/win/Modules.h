#pragma once
// Modules of the host process and their exports by name: the loader calls
// the plug-in makes (GetModuleHandleW, LoadLibraryW, GetProcAddress,
// GetModuleFileNameW). Platform modules register the exports they offer;
// tests make a module absent or not yet loaded.
#include <string>

#include "win/Windows.h"

using FARPROC = void (*)();

HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Takes the file name after the last "\" or "/" of a path.
HMODULE LoadLibraryW(LPCWSTR fileName);
// The same for a name in the ANSI code page (UTF-8 here).
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// NULL names the host executable. The path is given in the host's form,
// with "\" between folders. Returns the length copied, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

namespace lx::plat {

// Names compare without case, as file names do on the host.
void RegisterModuleExport(const std::wstring& module, const std::string& procName, FARPROC proc);
// Absent: LoadLibraryW and GetModuleHandleW fail. Not loaded: only
// GetModuleHandleW fails until LoadLibraryW loads it.
void SetModuleFileAbsent(const std::wstring& module, bool absent);
void SetModuleLoaded(const std::wstring& module, bool loaded);
// A registered export GetProcAddress does not find while absent.
void SetModuleExportAbsent(const std::wstring& module, const std::string& procName, bool absent);
int ModuleLoadCount(const std::wstring& module);
// Clears absence and load marks; registered exports stay.
void ResetModules();
// Sets the executable path GetModuleFileNameW(NULL) reports.
void SetHostExecutablePath(const std::wstring& path);

}  // namespace lx::plat
