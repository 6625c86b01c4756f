#include "LxAsync/ModuleFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "com/ClassFactory.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "win/Modules.h"

namespace {

bool HasFolder(const std::wstring& s) { return s.find_first_of(L"\\/") != std::wstring::npos; }

// The file mapped at an address of this process (the loader's own record
// of the image), or empty.
std::wstring FileMappedAt(const void* pAddress) {
  const auto addr = reinterpret_cast<std::uintptr_t>(pAddress);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long long lo = 0, hi = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &lo, &hi) != 2 || addr < lo || addr >= hi) continue;
    const std::size_t slash = line.find('/');
    return slash == std::string::npos ? std::wstring() : lx::Utf8ToWide(line.substr(slash));
  }
  return {};
}

}  // namespace

std::wstring GetModuleFolder(HMODULE hModule) {
  std::wstring name;
  if (!hModule) {
    name = FileMappedAt(reinterpret_cast<const void*>(&GetModuleFolder));
  } else {
    wchar_t buffer[260] = {};
    GetModuleFileNameW(hModule, buffer, 260);
    name = buffer;
  }
  const std::size_t last = name.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : name.substr(0, last + 1);
}

HRESULT CreateObjectFromModuleFile(const wchar_t* pszFile, const GUID& clsid, IUnknown* pUnkOuter, DWORD,
                                   const GUID& iid, void** ppv, HMODULE hModule) {
  // A null name would be read; an empty one names the own folder (refused below).
  if (!pszFile) return E_INVALIDARG;
  std::wstring path = pszFile;
  if (!HasFolder(path)) path = GetModuleFolder(hModule) + path;

  std::error_code ec;
  const auto status = std::filesystem::status(std::filesystem::path(lx::WideToUtf8(path)), ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return E_FAIL;
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;

  HMODULE hLoaded = LoadLibraryW(path.c_str());
  if (!hLoaded) return E_FAIL;
  auto pGetClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(hLoaded, "DllGetClassObject"));
  if (!pGetClassObject) return E_FAIL;

  CComPtr<IClassFactory> spFactory;
  const HRESULT hr = pGetClassObject(clsid, __uuidof(IClassFactory), reinterpret_cast<void**>(&spFactory.p));
  if (FAILED(hr)) return hr;
  // A class object that answers success without an object is no object.
  if (!spFactory) return E_FAIL;
  return spFactory->CreateInstance(pUnkOuter, iid, ppv);
}
