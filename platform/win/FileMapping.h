#pragma once
// Named memory shared between the modules of one process: file mappings
// backed by the paging file, opened by name, and views of them. Handles and
// views stay valid until closed or unmapped; the memory of a mapping lives
// as long as a handle or a view of it does.
#include <cstddef>
#include <cstdint>

#include "win/Windows.h"

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;
constexpr DWORD PAGE_READWRITE = 0x04;

// Only paging-file mappings (hFile INVALID_HANDLE_VALUE) of a size above 0;
// null otherwise. An existing name opens that mapping (its size is kept).
HANDLE CreateFileMappingW(HANDLE hFile, void* pSecurity, DWORD flProtect, DWORD dwSizeHigh, DWORD dwSizeLow,
                          LPCWSTR lpName);
// Null when no mapping has that name.
HANDLE OpenFileMappingW(DWORD dwAccess, BOOL bInherit, LPCWSTR lpName);
// The whole mapping when dwBytes is 0; null for a handle that is not a mapping.
void* MapViewOfFile(HANDLE hMapping, DWORD dwAccess, DWORD dwOffsetHigh, DWORD dwOffsetLow, std::size_t dwBytes);
BOOL UnmapViewOfFile(const void* pView);
// Closes a mapping handle.
BOOL CloseHandle(HANDLE hObject);
DWORD GetCurrentProcessId();

namespace lx::plat {
// What GetCurrentProcessId answers (0 restores the real id).
void SetCurrentProcessIdOverride(DWORD dwId);
// Forgets every mapping name, as a fresh process knows none: later opens of
// a name find nothing. Open handles and views stay valid.
void ResetFileMappingNames();
// How many mappings a handle or a view still holds.
std::size_t LiveFileMappings();
}  // namespace lx::plat
