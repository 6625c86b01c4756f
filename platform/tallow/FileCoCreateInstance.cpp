#include "tallow/FileCoCreateInstance.h"

#include "com/ClassRegistry.h"

HRESULT FileCoCreateInstance(LPCWSTR szModule, REFCLSID rclsid, IUnknown* pUnkOuter, DWORD, REFIID riid, void** ppv,
                             HMODULE) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!szModule || !*szModule) return E_INVALIDARG;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  return lx::com::ClassRegistry::Instance().Create(szModule, rclsid, riid, ppv);
}
