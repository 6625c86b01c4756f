#pragma once
// Reading a handler's parameter text as JSON, shared by the handlers.
#include <json/json.h>

#include <memory>
#include <string>

#include "com/Bstr.h"
#include "com/Text.h"

namespace webinterface {

// Parses the page's parameter text; false when it is absent or not JSON.
inline bool ParseParams(BSTR params, Json::Value* root) {
  if (!params) return false;
  const std::string text = lx::WideToUtf8(params);
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  return reader->parse(text.data(), text.data() + text.size(), root, nullptr);
}

// A member read as text; absent reads empty. A member of another kind (an
// object, a list) or a root that is not an object makes the library throw.
inline std::wstring TextOf(const Json::Value& root, const char* name) {
  return lx::Utf8ToWide(root[name].asString());
}

}  // namespace webinterface
