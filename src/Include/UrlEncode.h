#pragma once
// The one percent-encoding helper for values placed into query strings,
// report texts and command URLs.
#include <string>
#include <string_view>

namespace lx_url {

// Percent-encodes the UTF-8 form of text: letters, digits and "-_.~" stay,
// every other byte becomes "%XX" (upper-case hex). Plain ids come out
// unchanged, so a value can no longer add or override parameters.
std::wstring EncodeComponent(std::wstring_view text);

}  // namespace lx_url
