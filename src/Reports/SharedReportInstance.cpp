#include "Reports/SharedReportInstance.h"

#include <cstring>
#include <new>

#include "com/WinFormat.h"
#include "win/FileMapping.h"

namespace {
constexpr const wchar_t* kMappingBase = L"{3E180BF6-4481-45EA-8E17-CEDCB6414907}";
}  // namespace

std::wstring MakeSharedReportMappingName(DWORD dwProcessId) {
  return lx::FormatWin(L"%s_%ld", kMappingBase, static_cast<long>(dwProcessId));
}

void* OpenSharedReportMapping(HANDLE* phMapping) {
  std::wstring name = MakeSharedReportMappingName(GetCurrentProcessId());
  HANDLE hMapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  if (!hMapping) return nullptr;
  void* pView = MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!pView) {
    CloseHandle(hMapping);
    return nullptr;
  }
  *phMapping = hMapping;
  return pView;
}

void PublishSharedReportInstance(SharedReportInstance* pInstance) {
  std::wstring name = MakeSharedReportMappingName(GetCurrentProcessId());
  if (HANDLE hExisting = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str())) {
    CloseHandle(hExisting);
    return;
  }
  // Handle and view stay open until the process ends, so later openers find it.
  HANDLE hMapping =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(pInstance), name.c_str());
  if (!hMapping) return;
  void* pView = MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (pView) std::memcpy(pView, &pInstance, sizeof(pInstance));
}

SharedReportInstance* GetSharedReportInstance() {
  HANDLE hMapping = nullptr;
  if (void* pView = OpenSharedReportMapping(&hMapping)) {
    SharedReportInstance* pInstance = nullptr;
    std::memcpy(&pInstance, pView, sizeof(pInstance));
    UnmapViewOfFile(pView);
    CloseHandle(hMapping);
    return pInstance;
  }
  // Never freed: every later asker of the process may be handed it.
  auto* pInstance = new (std::nothrow) SharedReportInstance{};
  if (!pInstance) return nullptr;
  PublishSharedReportInstance(pInstance);
  return pInstance;
}

IElementReporter* GetSharedElementReporter(SharedReportInstance*& pCached) {
  if (!pCached) pCached = GetSharedReportInstance();
  return pCached ? pCached->pElementReporter : nullptr;
}
