/*
 * Checks printf-style formatting with the Windows meanings of its specifiers, some of which differ
 * from those of the C library on other systems. In the wide form %s takes a wide string and %S a
 * narrow one; in the narrow form it is the other way round, and wide arguments come out as UTF-8.
 * Each case wraps its call in a function, as the arguments differ in number and type from row to
 * row.
 */
#include "com/WinFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "com/Text.h"

namespace {

// Sizes follow Windows, where long has 32 bits, so %ld takes an int. %hd cuts to 16 bits: 70000 -
// 65536 = 4464. 2.25 with one decimal gives 2.2, as the exact tie goes to the even digit. A
// negative * width means left alignment, and specs that are unknown or unfinished are copied as
// text.
TEST(WinFormatTest, WideFormatsTakeTheWindowsMeanings) {
  struct Case {
    const char* what;
    std::function<std::wstring()> format;
    std::wstring expected;
  };
  const Case cases[] = {
      {"plain text and %%", [] { return lx::FormatWin(L"100%% sure"); }, L"100% sure"},
      {"%s is wide", [] { return lx::FormatWin(L"[%s|%ls]", L"电视", L"b"); }, L"[电视|b]"},
      {"%S and %hs are narrow", [] { return lx::FormatWin(L"[%S|%hs]", "a", "\xE7\x94\xB5"); }, L"[a|电]"},
      {"a null string", [] { return lx::FormatWin(L"%s/%S", static_cast<const wchar_t*>(nullptr),
                                                  static_cast<const char*>(nullptr)); },
       L"(null)/(null)"},
      {"string width and precision", [] { return lx::FormatWin(L"[%5s|%-5s|%.2s|%*s]", L"ab", L"ab", L"abcd", 3, L"x"); },
       L"[   ab|ab   |ab|  x]"},
      {"a negative * width pads on the right", [] { return lx::FormatWin(L"[%*d]", -4, 7); }, L"[7   ]"},
      {"a * precision", [] { return lx::FormatWin(L"[%.*f]", 2, 3.14159); }, L"[3.14]"},
      {"integers and flags", [] { return lx::FormatWin(L"%d %i %u %+d % d %05d %-4d|", -3, 4, 5u, 6, 7, 42, 9); },
       L"-3 4 5 +6  7 00042 9   |"},
      {"hex and octal", [] { return lx::FormatWin(L"%x %X %#x %o %08X", 255u, 255u, 255u, 8u, 0xBEEFu); },
       L"ff FF 0xff 10 0000BEEF"},
      {"%ld is 32 bits", [] { return lx::FormatWin(L"%ld %lu", -1, 0xFFFFFFFFu); }, L"-1 4294967295"},
      {"%hd is 16 bits", [] { return lx::FormatWin(L"%hd %hu", 70000, 70000); }, L"4464 4464"},
      {"64-bit sizes", [] { return lx::FormatWin(L"%lld %I64d %I64u", -5000000000LL, 6000000000LL, 7000000000ULL); },
       L"-5000000000 6000000000 7000000000"},
      {"%I32d and %Id, %zu",
       [] { return lx::FormatWin(L"%I32d %Id %zu", 5, static_cast<std::intptr_t>(-6), static_cast<std::size_t>(7)); },
       L"5 -6 7"},
      {"floats", [] { return lx::FormatWin(L"%f %.1f %e %g %G %8.3f %Lf", 1.5, 2.25, 1000.0, 0.5, 1e20, 3.14159, 1.0); },
       L"1.500000 2.2 1.000000e+03 0.5 1E+20    3.142 1.000000"},
      {"characters", [] { return lx::FormatWin(L"[%c|%C|%hc|%3c]", L'电', 'a', 'b', L'x'); }, L"[电|a|b|  x]"},
      {"an unknown conversion stays as text", [] { return lx::FormatWin(L"a%qb%5yc"); }, L"a%qb%5yc"},
      {"a format that ends inside a spec", [] { return lx::FormatWin(L"x%-0"); }, L"x%-0"},
      {"a lone % at the end", [] { return lx::FormatWin(L"x%"); }, L"x%"},
      {"no format", [] { return lx::FormatWin(nullptr); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared as UTF-8 so that a mismatch prints readable text.
    EXPECT_EQ(lx::WideToUtf8(c.format()), lx::WideToUtf8(c.expected));
  }
}

// Width and precision apply to converted strings too: %.1S cuts wide xy to x. The %I64d argument,
// 1 shifted left by 40, is 1099511627776 and would lose its value in 32 bits.
TEST(WinFormatTest, NarrowFormatsTakeTheReverseStringMeanings) {
  struct Case {
    const char* what;
    std::function<std::string()> format;
    std::string expected;
  };
  const Case cases[] = {
      {"%s is narrow", [] { return lx::FormatWinA("[%s]", "ab"); }, "[ab]"},
      {"%S and %ls are wide, written as UTF-8", [] { return lx::FormatWinA("[%S|%ls]", L"电", L"b"); },
       "[\xE7\x94\xB5|b]"},
      {"%hs is narrow", [] { return lx::FormatWinA("[%hs]", "n"); }, "[n]"},
      {"width and precision", [] { return lx::FormatWinA("[%-4s|%.1S|%3d]", "a", L"xy", 5); }, "[a   |x|  5]"},
      {"characters", [] { return lx::FormatWinA("[%c|%2c]", 'a', 'b'); }, "[a| b]"},
      {"integers", [] { return lx::FormatWinA("%d %x %I64d", -1, 26u, 1LL << 40); }, "-1 1a 1099511627776"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.format(), c.expected);
  }
}

}  // namespace
