/*
 * Converts between UTF-8 and wide text and provides the shared helpers for trimming, splitting,
 * percent-decoding and recognising web addresses. The two conversions never fail: what they cannot
 * represent becomes U+FFFD. PercentDecodeUtf8 relies on HexValue for its digits and on Utf8ToWide
 * to turn the gathered bytes into characters. The functions are stateless.
 */
#include "com/Text.h"

#include <cwctype>

namespace lx {

// Malformed input becomes U+FFFD; wide text may hold UTF-16 surrogate pairs
// (text that crossed a 16-bit boundary), which are joined.
std::wstring Utf8ToWide(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    // The top bits of the lead byte tell how many continuation bytes follow, and each of those
    // adds six bits.
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is dropped and reading resumes right after it, so an E2 followed by "A"
      // gives U+FFFD and then "A".
      out += L'\xFFFD';
      ++i;
      continue;
    }
    // The smallest code point that needs each length. An overlong form such as C0 80 decodes to 0,
    // below 0x80, and becomes one U+FFFD for both bytes.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    // Each code point becomes one element, which counts on wchar_t being wide enough for 0x10FFFF.
    out += static_cast<wchar_t>(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string WideToUtf8(std::wstring_view w) {
  std::string out;
  out.reserve(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    char32_t cp = static_cast<char32_t>(w[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < w.size()) {
      char32_t lo = static_cast<char32_t>(w[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as F0 9F
        // 98 80.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    // A surrogate still present here had no partner. It is replaced because UTF-8 may not encode
    // surrogates.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // For U+00E9 the upper bits give C3 and the lower six give A9.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

namespace {

template <typename Ch>
std::basic_string<Ch> TrimText(std::basic_string_view<Ch> text) {
  auto blank = [](Ch c) {
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\r') || c == Ch('\n') || c == Ch('\f') || c == Ch('\v');
  };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return std::basic_string<Ch>(text.substr(b, e - b));
}

}  // namespace

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

std::wstring Trim(std::wstring_view text) { return TrimText(text); }
std::string Trim(std::string_view text) { return TrimText(text); }

std::vector<std::wstring> Split(std::wstring_view text, wchar_t sep) {
  std::vector<std::wstring> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    // The field is stored before the end test, so text after the last separator is kept even when
    // empty: "a;" gives "a" and "".
    out.emplace_back(text.substr(from, at == std::wstring_view::npos ? std::wstring_view::npos : at - from));
    if (at == std::wstring_view::npos) return out;
    from = at + 1;
  }
}

bool PercentDecodeUtf8(std::wstring_view text, std::wstring& out, bool bStrict) {
  // Escaped bytes wait here until plain text or the end comes, because one character may span
  // several escapes: %C3%A9 must be decoded together to give U+00E9.
  std::string bytes;
  std::wstring decoded;
  auto flush = [&] {
    decoded += Utf8ToWide(bytes);
    bytes.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'%') {
      // Both digits must lie inside the text, so a "%4" at the very end is no escape.
      const int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (hi >= 0 && lo >= 0) {
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
      if (bStrict) return false;
    }
    // Pending bytes go out before the plain character to keep the order. A UTF-8 sequence
    // interrupted here turns into U+FFFD.
    flush();
    decoded += text[i];
  }
  flush();
  // Strict: a NUL would cut the value wherever it is read as a C string.
  if (bStrict && decoded.find(L'\0') != std::wstring::npos) return false;
  // out is written only on success, and this late, so text may be a view of out itself.
  out = std::move(decoded);
  return true;
}

bool IsHttpAddress(std::wstring_view url) {
  // Only the text is lowered, so the prefixes passed in must be lower case.
  auto starts = [&](std::wstring_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (static_cast<wchar_t>(std::towlower(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts(L"http://") || starts(L"https://");
}

}  // namespace lx
