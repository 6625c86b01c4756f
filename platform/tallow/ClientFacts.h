#pragma once
// Facts the client tells its pages: the basic statistics parameters, the
// internet-café privilege and the analytics identifier (A3). Each answers
// what was last set; the A3 is fixed unless a test sets another.
#include <string>

#include "com/String.h"
#include "com/Types.h"

// The basic statistics parameters as "key=value&..." (not encoded).
CString Kiro_GetStaisicBasicInfo();
// Nonzero when the internet-café privilege applies.
BOOL Lx_GetIsPrivilegeOfNetBar();

namespace SonderClient {
// The analytics SDK's identifier, UTF-8.
std::string GetA3();
}  // namespace SonderClient

namespace lx::plat {

void SetStatisticBasicInfo(const std::wstring& text);
void SetPrivilegeOfNetBar(bool on);
void SetA3(const std::string& a3);
// Empty basic info, no privilege, the fixed A3.
void ResetClientFacts();

}  // namespace lx::plat
