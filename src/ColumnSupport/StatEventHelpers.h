#pragma once
// The statistics event of type 12 and the feeds-and-columns page test.
#include "com/Bstr.h"
#include "com/String.h"

// Sends the text as a statistics report of type 12 (an empty text too).
void ReportStatEvent12(const CString& strText);

// True when the channel's "IsFeedsAndColumn" is "1" as the user's locale
// compares texts, the whole text (a missing record or value is false).
bool IsFeedsAndColumnPage(const CComBSTR& bstrPageId);
