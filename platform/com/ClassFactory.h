#pragma once
// The class object a module hands out for one of its classes, and the
// module export that hands it out ("DllGetClassObject").
#include "com/Unknown.h"

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) = 0;
  virtual HRESULT LockServer(BOOL bLock) = 0;
};
LX_DECLARE_IID(IClassFactory, "{00000001-0000-0000-C000-000000000046}");

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
