#pragma once
// The host's log writer. Every line carries a tag, the writing module, a
// level (1 ordinary, 2 and 3 for the rarer, more serious lines), the source
// file and line and the function name ("CClass::Method"). The format of
// KiroLogOutToFileW has the Windows wide printf meanings ("%s" takes a wide
// string); KiroLogOutToFileFMTW takes a text that is already made and never
// reads it as a format.
#include "com/Types.h"

void KiroLogOutToFileW(LPCWSTR szTag, LPCWSTR szModule, int nLevel, LPCSTR szFile, int nLine, LPCWSTR szFunction,
                       LPCWSTR szFormat, ...);
void KiroLogOutToFileFMTW(LPCWSTR szTag, LPCWSTR szModule, int nLevel, LPCSTR szFile, int nLine, LPCWSTR szFunction,
                          LPCWSTR szText);
