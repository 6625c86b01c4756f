#pragma once
// The text copy of the text and image wrappers.
#include "com/Bstr.h"
#include "com/Types.h"

// szText copied into a BSTR (null stays null). A text that cannot be
// copied for lack of memory raises E_OUTOFMEMORY (the string's own copy).
inline CComBSTR CopyPwText(LPCWSTR szText) { return CComBSTR(szText); }
