#pragma once
// The one cut of a count text to 万 and 亿: only the part before a "." counts,
// nine digits or more give 亿 and five to eight give 万, with one digit after
// the point cut, not rounded ("12345" -> "1.2万", "123456789" -> "1.2亿");
// shorter parts stand as they are. No digit check is made.
#include "com/String.h"

CString CutCountWithUnit(const CString& strCount);
