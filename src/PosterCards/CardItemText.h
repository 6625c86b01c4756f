#pragma once
// The item reads every card fill makes beside the record layer's: a display
// attribute resolved for the card's kind and a text read as a whole base-10
// integer.
#include <cerrno>
#include <climits>
#include <cwchar>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/Number.h"
#include "com/String.h"
#include "ChannelData/ChannelItemAttributes.h"

inline CString CardCommonText(IRkData* pItem, LPCWSTR szName, long lTemplateNo) {
  CComBSTR bstr;
  GetItemCommonAttribute(pItem, bstr, szName, lTemplateNo);
  return CString(bstr.str().c_str());
}

// False for an empty text, anything after the number, or a value outside 64 bits.
inline bool ParseWholeInteger(const wchar_t* szText, long long& nOut) {
  return szText && lx::ParseSpacedWholeNumber(std::wstring_view(szText), LLONG_MIN, LLONG_MAX, nOut);
}
