/*
 * Turns decimal text into numbers in two ways: some functions take the whole text or fail, others
 * read the number a text begins with and ignore the rest. The ParseWholeNumber overloads and
 * ParseSpacedWholeNumber share the ParseWhole template, while LeadingInt and LeadingInteger build
 * on ReadLeadingNumber. Both cores gather an unsigned magnitude and test for overflow before a
 * digit is added. No state is kept between calls.
 */
#include "com/Number.h"

#include <cmath>
#include <cwchar>
#include <string>

#include <climits>
#include <cwctype>

namespace lx {

namespace {

// Writes out only on success, so a caller may preset it with a default. A lone sign and an empty
// text both fail.
template <typename Ch>
bool ParseWhole(std::basic_string_view<Ch> text, long long lo, long long hi, long long& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-'))) negative = text[i++] == Ch('-');
  if (i == text.size()) return false;
  // Up to 2^63 as a magnitude, so the most negative value is read too.
  constexpr unsigned long long kLimit = 9223372036854775808ull;
  unsigned long long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < Ch('0') || text[i] > Ch('9')) return false;
    const unsigned digit = static_cast<unsigned>(text[i] - Ch('0'));
    // Tested before multiplying, so the magnitude cannot wrap. With 922337203685477580 gathered, a
    // next digit 8 reaches exactly 2^63 and passes, while a 9 is refused.
    if (magnitude > (kLimit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  long long value = 0;
  // 2^63 has no positive long long counterpart, so the most negative value is written out instead
  // of being negated.
  if (negative) value = magnitude == kLimit ? (-9223372036854775807LL - 1) : -static_cast<long long>(magnitude);
  else if (magnitude >= kLimit) return false;
  else value = static_cast<long long>(magnitude);
  if (value < lo || value > hi) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseWholeNumber(std::string_view text, long long lo, long long hi, long long& out) {
  return ParseWhole(text, lo, hi, out);
}

bool ParseWholeNumber(std::wstring_view text, long long lo, long long hi, long long& out) {
  return ParseWhole(text, lo, hi, out);
}

LeadingNumber ReadLeadingNumber(std::wstring_view text, unsigned long long limit, bool bAnySpace) {
  LeadingNumber n;
  std::size_t i = 0;
  auto blank = [&](wchar_t c) { return bAnySpace ? std::iswspace(static_cast<wint_t>(c)) != 0 : c == L' ' || c == L'\t'; };
  while (i < text.size() && blank(text[i])) ++i;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) n.negative = text[i++] == L'-';
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    n.digits = true;
    const unsigned digit = static_cast<unsigned>(text[i] - L'0');
    // The digit > limit test comes first because limit - digit is unsigned and would wrap for a
    // small limit. With limit 255, "256" stops at 25 > (255 - 6) / 10 = 24 and the magnitude
    // becomes 255. Later digits are still consumed, so end lies past the whole number.
    if (n.overflow || digit > limit || n.magnitude > (limit - digit) / 10) {
      n.overflow = true;
      n.magnitude = limit;
    } else {
      n.magnitude = n.magnitude * 10 + digit;
    }
  }
  n.end = n.digits ? i : 0;
  // A sign without digits counts as nothing read: "-x" gives negative false and end 0.
  if (!n.digits) n.negative = false;
  return n;
}

long long LeadingInteger(std::wstring_view text, long long lo, long long hi) {
  // One past the largest magnitude, so that any value outside [lo, hi] shows.
  constexpr unsigned long long kLimit = 9223372036854775808ull;
  const LeadingNumber n = ReadLeadingNumber(text, kLimit, true);
  // Without digits the result is 0 moved into the range, so [5, 9] gives 5.
  if (!n.digits) return lo > 0 ? lo : (hi < 0 ? hi : 0);
  if (n.negative) {
    // A magnitude of 2^63 or more is at or below any possible lo, and negating it as a long long
    // is avoided.
    if (n.magnitude >= kLimit) return lo;
    const long long v = -static_cast<long long>(n.magnitude);
    return v < lo ? lo : (v > hi ? hi : v);
  }
  if (n.magnitude >= kLimit) return hi;
  const long long v = static_cast<long long>(n.magnitude);
  return v > hi ? hi : (v < lo ? lo : v);
}

bool ParseSpacedWholeNumber(std::wstring_view text, long long lo, long long hi, long long& out) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  return ParseWhole(text.substr(i), lo, hi, out);
}

int LeadingInt(std::wstring_view text) { return static_cast<int>(LeadingInteger(text, INT_MIN, INT_MAX)); }

bool ReadVersionNumbers(std::wstring_view text, VersionNumbers& out) {
  out = VersionNumbers{};
  if (text.empty() || text[0] < L'0' || text[0] > L'9') return false;
  std::uint32_t* const parts[] = {&out.major, &out.minor, &out.build};
  std::size_t part = 0;
  for (wchar_t c : text) {
    if (c == L'.') {
      if (++part == 3) break;
    } else if (c >= L'0' && c <= L'9') {
      // A part below 100000000 can take one more digit and reaches at most 999999999, which fits
      // 32 bits. Further digits are dropped without failing: "1234567890" reads as 123456789.
      if (*parts[part] < 100000000u) *parts[part] = *parts[part] * 10 + static_cast<std::uint32_t>(c - L'0');
    } else {
      break;
    }
  }
  return true;
}

bool ParseDecimalNumber(std::wstring_view text, double& out) {
  if (text.empty()) return false;
  const std::wstring s(text);
  // An embedded NUL would look like the end of the text to wcstod, and what follows it would go
  // unnoticed.
  if (s.find(L'\0') != std::wstring::npos) return false;
  wchar_t* pEnd = nullptr;
  const double d = std::wcstod(s.c_str(), &pEnd);
  if (pEnd == s.c_str() || *pEnd != L'\0' || !std::isfinite(d)) return false;
  out = d;
  return true;
}

bool ReadLeadingDecimal(std::wstring_view text, double& out) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool bDigits = false;
  out = 0.0;
  // Accumulates straight into out, then adds fraction digits at a shrinking scale: "12.5x" gives
  // 12 + 5 * 0.1. A lone "." reads no digit and returns false.
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, bDigits = true) out = out * 10 + (text[i] - L'0');
  if (i < text.size() && text[i] == L'.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, bDigits = true, scale /= 10)
      out += (text[i] - L'0') * scale;
  }
  return bDigits;
}

}  // namespace lx
