#pragma once
// Texts out of the Zr data adapters' string holder.
#include <string>

#include "zr/ZrString.h"
#include "zr/ZrStringAdapter.h"

inline std::wstring ZrStringToWString(const UtilZr::Data::ZrStringAdapterProxy& adapter) {
  return std::wstring(adapter.Data(), adapter.Size());
}

inline std::string ZrStringToUtf8(const UtilZr::Data::ZrStringAdapterProxy& adapter) {
  return UtilZr::Base::Utf16ToUtf8(adapter.Data());
}
