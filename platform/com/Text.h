#pragma once
// The one pair of UTF-8 <-> wide conversions, for JSON, script and HTTP
// boundaries, and the text helpers everyone shares.
#include <string>
#include <string_view>
#include <vector>

namespace lx {
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// Drops blanks (space, tab, CR, LF, form feed, vertical tab) from both ends.
std::wstring Trim(std::wstring_view text);
std::string Trim(std::string_view text);

// The fields between the separators, empty ones included: "a;;b" gives
// "a", "", "b" and "" gives one empty field.
std::vector<std::wstring> Split(std::wstring_view text, wchar_t sep);

// The one percent-decoder: "%XX" escapes become bytes, and the bytes (with
// the text between them) are read as UTF-8. Strict: a "%" without two hex
// digits after it fails, and so does a decoded NUL; else it stays as text.
bool PercentDecodeUtf8(std::wstring_view text, std::wstring& out, bool bStrict);

// The value of a hex digit, any letter case; -1 for any other character.
int HexValue(wchar_t c);

// Whether a text is a web address: "http://" or "https://", any letter case.
bool IsHttpAddress(std::wstring_view url);
}  // namespace lx
