#pragma once
// Facts about the system the client runs on.
#include <string>

#include "com/String.h"

namespace base {

// The operating system's version as "major.minor.build" (the kernel
// release's leading numbers here); empty when it cannot be read.
CString GetOsVersionNumber();
// The Windows release the client believes it runs on (Windows 10 here
// unless told otherwise): 10 or later, and 7 (6.1) or later.
BOOL IsWin10OrLator();
BOOL IsWin7OrLator();

}  // namespace base

namespace lx::plat {

// What GetOsVersionNumber answers instead of the system's own (tests, the
// host's fixed runs); an empty text goes back to the system's. The system's
// one version (win's SetOsVersion): the major version checks read it too.
void SetOsVersionNumber(const std::wstring& version);
// Sets the one system version to "major.minor", which the checks above read
// (10.0 while none is set; tests set 6.1 for Windows 7, 6.2 or 6.3 for 8).
void SetWindowsVersion(DWORD dwMajor, DWORD dwMinor);

}  // namespace lx::plat
