#pragma once
// FilterMap: a filter selection, filter name to text (an option's value or
// caption), keys in the order the user's locale gives them (case-sensitive).
#include <map>

#include "com/Bstr.h"
#include "win/Collation.h"

struct FilterKeyLess {
  bool operator()(const CComBSTR& a, const CComBSTR& b) const {
    return VarBstrCmp(a.m_str, b.m_str, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
  }
};

using FilterMap = std::map<CComBSTR, CComBSTR, FilterKeyLess>;
