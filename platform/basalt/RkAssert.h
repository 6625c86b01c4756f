#pragma once
// Assertions of the base library. RkAssert reports a failed check and answers
// what the handler decides: 1 asks the caller to break into the debugger, 0
// lets it go on. Without a handler set, the report goes to stderr and the
// answer is 0.
#include <functional>
#include <string>

// Narrow texts are UTF-8 (the stringised expression, __FILE__).
int RkAssert(const char* pszExpression, const char* pszFile, int nLine);
int RkAssert(const wchar_t* pszExpression, const wchar_t* pszFile, int nLine);

namespace lx::plat {
using RkAssertHandler = std::function<int(const std::wstring& expression, const std::wstring& file, int line)>;
// Sets the handler (an empty one restores the default); answers the old one.
RkAssertHandler SetRkAssertHandler(RkAssertHandler handler);
}  // namespace lx::plat
