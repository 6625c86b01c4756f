#pragma once
// Facts about the system the client runs on.
#include <string>

#include "com/String.h"

namespace base {

// The operating system's version as "major.minor.build" (the kernel
// release's leading numbers here); empty when it cannot be read.
CString GetOsVersionNumber();

}  // namespace base

namespace lx::plat {

// What GetOsVersionNumber answers instead of the system's own (tests, the
// host's fixed runs); an empty text goes back to the system's. The system's
// one version (win's SetOsVersion): the major version checks read it too.
void SetOsVersionNumber(const std::wstring& version);

}  // namespace lx::plat
