#pragma once
// The process's table of interfaces shared between apartments: a pointer is
// registered once under a cookie and fetched again by that cookie until it
// is revoked. The system's COM library makes it (kOle32ModuleName,
// CLSID_StdGlobalInterfaceTable); every creation hands out the one table of
// the process. In-process only: a fetch answers the registered object itself.
#include "com/ModuleNames.h"
#include "com/Unknown.h"

struct IGlobalInterfaceTable : IUnknown {
  // Keeps riid of pUnk (with a reference) under a new non-zero cookie.
  virtual HRESULT RegisterInterfaceInGlobal(IUnknown* pUnk, REFIID riid, DWORD* pdwCookie) = 0;
  // Drops the cookie and its reference; E_INVALIDARG for a cookie not held.
  virtual HRESULT RevokeInterfaceFromGlobal(DWORD dwCookie) = 0;
  // The registered object's riid, with a reference of the caller's.
  virtual HRESULT GetInterfaceFromGlobal(DWORD dwCookie, REFIID riid, void** ppv) = 0;
};
LX_DECLARE_IID(IGlobalInterfaceTable, "{00000146-0000-0000-C000-000000000046}");

inline constexpr CLSID CLSID_StdGlobalInterfaceTable = lx::com::MakeGuid("{00000323-0000-0000-C000-000000000046}");
