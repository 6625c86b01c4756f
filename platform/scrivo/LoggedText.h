#pragma once
// Text a page chose (an address, a link) as a log line carries it: its
// first kLoggedTextChars characters and its length, so that what a page
// sends cannot grow the log past a few hundred bytes a line.
#include <cstddef>
#include <string>
#include <string_view>

namespace lx::plat {

inline constexpr std::size_t kLoggedTextChars = 256;

std::wstring LoggedText(std::wstring_view text);

}  // namespace lx::plat
