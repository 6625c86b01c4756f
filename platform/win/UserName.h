#pragma once
// The account the process runs under.
#include <string>

#include "com/Types.h"

// The user name with its terminating zero in lpBuffer; *pcchBuffer is the
// buffer's size in characters and becomes the length written with the
// zero. FALSE when the buffer is too small (*pcchBuffer then says what is
// needed) or the name cannot be read.
BOOL GetUserNameW(wchar_t* lpBuffer, DWORD* pcchBuffer);

namespace lx::plat {
// What GetUserNameW answers; an empty text goes back to the process's own
// account.
void SetProcessUserName(const std::wstring& name);
}  // namespace lx::plat
