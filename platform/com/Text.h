#pragma once
// The one pair of UTF-8 <-> wide conversions, for JSON, script and HTTP boundaries.
#include <string>
#include <string_view>

namespace lx {
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
}  // namespace lx
