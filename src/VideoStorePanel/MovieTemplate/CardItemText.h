#pragma once
// The item reads every card fill makes: a key's text (empty when absent or
// without item), a display attribute resolved for the card's kind, and a
// text read as a whole base-10 integer.
#include <cerrno>
#include <cwchar>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/String.h"
#include "Include/ChannelItemAttributes.h"

inline CString CardItemText(IRkData* pItem, LPCWSTR szKey) {
  CComBSTR bstr;
  if (pItem) pItem->GetString(szKey, &bstr);
  return CString(bstr.str().c_str());
}

inline CString CardCommonText(IRkData* pItem, LPCWSTR szName, long lTemplateNo) {
  CComBSTR bstr;
  GetItemCommonAttribute(pItem, bstr, szName, lTemplateNo);
  return CString(bstr.str().c_str());
}

// False for an empty text, anything after the number, or a value outside 64 bits.
inline bool ParseWholeInteger(const wchar_t* szText, long long& nOut) {
  if (!szText || !*szText) return false;
  wchar_t* pEnd = nullptr;
  errno = 0;
  const long long n = std::wcstoll(szText, &pEnd, 10);
  if (pEnd == szText || *pEnd != L'\0' || errno == ERANGE) return false;
  nOut = n;
  return true;
}
