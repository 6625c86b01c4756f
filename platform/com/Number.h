#pragma once
// The one decimal number parser of the platform.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lx {

// The whole text as a decimal integer in [lo, hi]: an optional sign, then
// digits only (no blanks). False for anything else.
bool ParseWholeNumber(std::string_view text, long long lo, long long hi, long long& out);
bool ParseWholeNumber(std::wstring_view text, long long lo, long long hi, long long& out);

// The decimal number a text begins with, read as the C library reads one:
// leading blanks, an optional sign, then digits up to the first other
// character. The magnitude stops growing at limit (overflow is then set).
struct LeadingNumber {
  bool digits = false;  // at least one digit was read
  bool negative = false;
  bool overflow = false;
  unsigned long long magnitude = 0;
  std::size_t end = 0;  // index after what was read (0 without digits)
};
// bAnySpace: every white-space character is a blank, else only spaces and tabs.
LeadingNumber ReadLeadingNumber(std::wstring_view text, unsigned long long limit, bool bAnySpace = false);

// The number a text begins with as the C library's decimal wcstol reads it
// (any white space, a sign, digits), held to [lo, hi]; 0 without digits.
long long LeadingInteger(std::wstring_view text, long long lo, long long hi);
// The same into an int, the common case.
int LeadingInt(std::wstring_view text);
// The whole text as wcstol reads a number: white space first is allowed, then
// a sign and digits and nothing after. False for anything else or a value
// outside [lo, hi] (out is then left alone).
bool ParseSpacedWholeNumber(std::wstring_view text, long long lo, long long hi, long long& out);

// The numbers of a version text ("10.0.19045"): up to three decimal parts
// separated by dots, read from the start up to the first other character. A
// part that is not there is 0; a part keeps at most nine digits. False (every
// part 0) when the text does not begin with a digit.
struct VersionNumbers {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
};
bool ReadVersionNumbers(std::wstring_view text, VersionNumbers& out);

// The whole text as a finite decimal number as wcstod reads one (white space
// first is allowed, a sign, digits with a fraction and an exponent) with
// nothing after. False for anything else, infinities and NaN (out is then
// left alone).
bool ParseDecimalNumber(std::wstring_view text, double& out);
// The plain decimal a text begins with: spaces and tabs, then digits with an
// optional point and fraction digits (no sign, no exponent). False when no
// digit is read (out is then 0).
bool ReadLeadingDecimal(std::wstring_view text, double& out);

}  // namespace lx
