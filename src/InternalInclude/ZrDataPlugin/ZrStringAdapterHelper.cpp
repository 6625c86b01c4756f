/*
 * Copies adapter text by pointer and length, needing no terminator; the UTF-8 form converts that
 * wide copy.
 */
#include "InternalInclude/ZrDataPlugin/ZrStringAdapterHelper.h"

#include "zr/ZrString.h"

std::wstring ZrStringToWString(const UtilZr::Data::ZrStringAdapterProxy& adapter) {
  return std::wstring(adapter.Data(), adapter.Size());
}

std::string ZrStringToUtf8(const UtilZr::Data::ZrStringAdapterProxy& adapter) {
  return UtilZr::Base::Utf16ToUtf8(ZrStringToWString(adapter));
}
