#pragma once
// FilterMap: a filter selection, filter name to text (an option's value or
// caption), keys in the order the user's locale gives them (case-sensitive).
#include <map>

#include "com/Bstr.h"
#include "win/Collation.h"

struct FilterKeyLess : LocaleBstrLess {};

using FilterMap = std::map<CComBSTR, CComBSTR, FilterKeyLess>;
