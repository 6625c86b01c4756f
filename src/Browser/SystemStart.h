#pragma once
// The start-with-Windows switch a page asks for: the value "mivo" (or
// "mivo_mini") under the Run key, written from a window timer after the
// script call has returned, and the notice to the helper program's window.
#include "com/Types.h"

class CMivoSystemStart {
 public:
  static void _SetSystemStart(BOOL bOn, BOOL bMini);
};

// Tells the helper program's window (class
// "NOTIFY_MSG{F809C224-EB27-48ba-AA7F-EF465B073B73}") that the value is to be
// written; nothing when bOn is 0 or no such window runs.
void NotifyAutoRunChange(BOOL bOn, BOOL bMini);

// A path that exists and is not a folder.
BOOL IsExistingFile(LPCWSTR pszPath);
