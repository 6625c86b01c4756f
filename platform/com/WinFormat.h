#pragma once
// printf-style formatting with the Windows wide meanings: in a wide format
// "%s" and "%ls" take a wide string, "%S" and "%hs" a narrow one; "%I64d",
// "%ld", "%lld", widths, precision, '-', '0', '+', ' ' and '#' flags.
#include <cstdarg>
#include <string>

namespace lx {
std::wstring FormatWinV(const wchar_t* format, va_list args);
std::wstring FormatWin(const wchar_t* format, ...);
// Narrow formats: "%s" narrow, "%S" and "%ls" wide.
std::string FormatWinAV(const char* format, va_list args);
std::string FormatWinA(const char* format, ...);
}  // namespace lx
