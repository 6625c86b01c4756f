#pragma once
// The plug-in's reader of JSON from a server or a page: the platform's bounds
// of an outside document (size, nesting, values, text lengths), and a log
// line naming the reader and the bound for every text refused by one.
#include <string_view>

#include <json/value.h>

namespace rk_json {

// Reads utf8 into root; false (root null) when the text is refused or is not
// JSON. A refusal by a bound is logged under szFunction; text that is not
// JSON is left to the reader to tell, and so is a reader that could not be
// made (*pNoReader, when given).
bool Read(std::string_view utf8, Json::Value& root, const wchar_t* szFunction, bool* pNoReader = nullptr);

}  // namespace rk_json
