#pragma once
// UTF-8 strings of ZrChannelBase.dll: allocated by the library, freed with
// ZrFreeUtf8String.
#include <string>

// A copy of text (null for null), freed with ZrFreeUtf8String.
char* ZrAllocUtf8String(const char* text);
void ZrFreeUtf8String(char* text);

namespace UtilZr::Base {
std::string Utf16ToUtf8(const wchar_t* text);  // null gives ""
std::string Utf16ToUtf8(const std::wstring& text);
}  // namespace UtilZr::Base

namespace lx::plat {
// Strings of ZrAllocUtf8String not yet freed (tests check for leaks with it).
long LiveZrUtf8StringCount();
}  // namespace lx::plat
