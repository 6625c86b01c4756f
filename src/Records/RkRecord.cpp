/*
 * Reads a record's attributes and children through stateless helpers that turn a null record or a
 * failed call into a default, an empty string or a null pointer.
 */
#include "Records/RkRecord.h"

#include <string>

#include "com/Bstr.h"

namespace rk_record {

CString Text(IRkData* pData, const wchar_t* pszKey, const wchar_t* pszDefault) {
  const wchar_t* pszFallback = pszDefault ? pszDefault : L"";
  if (!pData || !pszKey) return CString(pszFallback);
  CComBSTR bstr;
  if (FAILED(pData->GetString(pszKey, &bstr, pszFallback)) || !bstr.m_str) return CString(pszFallback);
  return CString(bstr.m_str);
}

int Number(IRkData* pData, const wchar_t* pszKey, int nDefault) {
  int n = nDefault;
  // On failure nDefault itself is returned, so whatever the call may have left in n is dropped.
  if (!pData || !pszKey || FAILED(pData->GetInt(pszKey, &n, nDefault))) return nDefault;
  return n;
}

bool Flag(IRkData* pData, const wchar_t* pszKey) {
  if (!pData || !pszKey) return false;
  // Only a value typed as Boolean goes through GetBool; the others are read by Number, so 2 counts
  // as set, while a failed read gives 0 and thus false.
  if (pData->GetValueType(pszKey) == RkValue_Bool) {
    BOOL b = FALSE;
    pData->GetBool(pszKey, &b);
    return b != FALSE;
  }
  return Number(pData, pszKey) != 0;
}

CComBSTR Bstr(IRkData* pData, const wchar_t* pszKey) {
  CComBSTR bstr;
  if (pData && pszKey && FAILED(pData->GetString(pszKey, &bstr))) bstr.Empty();
  return bstr;
}

void BstrIfEmpty(IRkData* pData, const wchar_t* pszKey, CComBSTR& value) {
  if (value.IsEmpty()) value = Bstr(pData, pszKey);
}

CString Name(IRkData* pData) {
  CComBSTR bstr;
  if (!pData || FAILED(pData->GetName(&bstr)) || !bstr.m_str) return CString();
  return CString(bstr.m_str);
}

CComPtr<IRkData> Child(IRkData* pData, const wchar_t* pszName) {
  CComPtr<IRkData> sp;
  if (pData && pszName && FAILED(pData->GetChild(pszName, FALSE, &sp))) sp.Release();
  return sp;
}

CComPtr<IRkData> Related(IRkData* pItem, int n) {
  // The temporary string lives until Child returns, so its c_str() stays valid for the call; n = 2
  // looks up "relation2".
  return Child(pItem, (L"relation" + std::to_wstring(n)).c_str());
}

}  // namespace rk_record
