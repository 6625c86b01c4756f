#pragma once
// The base library's wide string and BSTR holders: CRkStringW has the
// operations of CString, CRkBSTR those of CComBSTR.
#include "com/Bstr.h"
#include "com/String.h"

class CRkStringW : public CStringT<wchar_t> {
 public:
  using CStringT<wchar_t>::CStringT;
  CRkStringW() = default;
  CRkStringW(const CStringT<wchar_t>& s) : CStringT<wchar_t>(s) {}
};

class CRkBSTR : public CComBSTR {
 public:
  using CComBSTR::CComBSTR;
  CRkBSTR() = default;
  CRkBSTR(const CComBSTR& b) : CComBSTR(b) {}
  CRkBSTR& operator=(const wchar_t* text) {
    CComBSTR::operator=(text);
    return *this;
  }
  CRkBSTR& operator=(const std::wstring& text) {
    CComBSTR::operator=(CComBSTR(text));
    return *this;
  }
};
