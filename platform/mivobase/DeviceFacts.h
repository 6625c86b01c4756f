#pragma once
// The client's friendly version text, the device's brand and model, and
// the system browser opener pages may ask for (recorded here, never run).
#include <string>
#include <vector>

#include "com/String.h"
#include "com/Types.h"

namespace base {

CString GetMivoFriendlyVersion();
CString GetDevBrand();
CString GetDevModel();
// S_OK when the address was handed on; E_INVALIDARG for an empty one.
HRESULT OpenURLUsingIEW(const wchar_t* url);

}  // namespace base

namespace lx::plat {

struct DeviceFacts {
  std::wstring friendlyVersion, brand, model;
};
void SetDeviceFacts(const DeviceFacts& facts);
// Every address OpenURLUsingIEW was given, in order.
std::vector<std::wstring> SystemBrowserUrls();
void ResetDeviceFacts();

}  // namespace lx::plat
