#pragma once
// The one reader of a record's attributes: text and numbers by key and a
// child record by name, each with its default when the record or the key
// is missing.
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"

namespace rk_record {

// The text under the key; the default when the record or the key is missing.
CString Text(IRkData* pData, const wchar_t* pszKey, const wchar_t* pszDefault = L"");
// The number under the key; the default when the record or the key is missing.
int Number(IRkData* pData, const wchar_t* pszKey, int nDefault = 0);
// A flag under the key, written as a Boolean or an integer (any but 0 is
// set); false when the record or the key is missing.
bool Flag(IRkData* pData, const wchar_t* pszKey);
// The text under the key as the record hands it out, for interfaces that take
// a BSTR: null when the record or the key is missing.
CComBSTR Bstr(IRkData* pData, const wchar_t* pszKey);
// Bstr into value, only while value is empty (the first key that has a text wins).
void BstrIfEmpty(IRkData* pData, const wchar_t* pszKey, CComBSTR& value);
// The record's own name (its key in its parent); empty without a record.
CString Name(IRkData* pData);
// The child record under the name; null when there is none (nothing is created).
CComPtr<IRkData> Child(IRkData* pData, const wchar_t* pszName);
// The item's related record n ("relationN"): the tag record (1) and the
// text-tag record (2); null when the item gives none.
CComPtr<IRkData> Related(IRkData* pItem, int n);

}  // namespace rk_record
