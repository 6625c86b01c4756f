/*
 * Encodes text for URLs byte by byte over its UTF-8 form, so one character can yield several
 * escapes.
 */
#include "Include/UrlEncode.h"

#include "com/Text.h"

namespace lx_url {

namespace {
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}
}  // namespace

std::wstring EncodeComponent(std::wstring_view text) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  const std::string utf8 = lx::WideToUtf8(text);
  std::wstring out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    // The unsigned form keeps bytes from 0x80 up from becoming negative indexes into kHex. For "é"
    // the bytes C3 A9 give "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace lx_url
