#pragma once
// Creation of an object of a sibling module by module file name, class id
// and interface id, over the one class registry.
#include "com/Unknown.h"
#include "win/Windows.h"

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// *ppv gets the object with one reference, or null with the failure: an
// absent module or class, a missing interface, or an outer object
// (aggregation is not offered). The class context and the module handle are
// accepted as the host accepts them and play no part here.
HRESULT FileCoCreateInstance(LPCWSTR szModule, REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                             void** ppv, HMODULE hModule = nullptr);
