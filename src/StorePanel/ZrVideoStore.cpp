/*
 * Loads the Zr store module from the host executable's folder while this binary's globals are
 * being initialised, and keeps the module and its model in one process-wide holder.
 */
#include "StorePanel/ZrVideoStore.h"
#include "com/ModuleNames.h"

#include <string>

#include "win/Modules.h"

ZrVideoStoreHolder g_zrVideoStore;

namespace {

// The folder of the host executable, with its final backslash.
std::wstring GetHostExeFolder() {
  wchar_t szPath[261] = {};
  DWORD n = GetModuleFileNameW(nullptr, szPath, 260);
  std::wstring strPath(szPath, n);
  const auto pos = strPath.find_last_of(L'\\');
  return pos == std::wstring::npos ? std::wstring() : strPath.substr(0, pos + 1);
}

// Must stay below g_zrVideoStore: globals of one file are initialised in order, and the loader
// fills that holder.
const bool g_bZrVideoStoreLoaded = (LoadZrVideoStore(), true);

}  // namespace

void LoadZrVideoStore() {
  if (g_zrVideoStore.pModel || g_zrVideoStore.hModule) return;
  std::wstring strPath = GetHostExeFolder() + kZrVideoStoreModuleName;
  g_zrVideoStore.hModule = LoadLibraryW(strPath.c_str());
  if (!g_zrVideoStore.hModule) return;
  auto pfn = reinterpret_cast<PFN_Lx_GetZrVideoStoreModel>(GetProcAddress(g_zrVideoStore.hModule, "Lx_GetZrVideoStoreModel"));
  if (pfn) g_zrVideoStore.pModel = pfn();
}
