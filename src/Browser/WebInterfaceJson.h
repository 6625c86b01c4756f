#pragma once
// Reading a handler's parameter text as JSON, shared by the handlers.
#include <json/json.h>

#include <string>

#include "Records/OutsideJson.h"
#include "com/Bstr.h"
#include "com/Text.h"

namespace webinterface {

// Parses the page's parameter text; false when it is absent, not JSON or
// past the bounds of an outside document (*pNoReader, when given: no JSON
// reader could be made).
inline bool ParseParams(BSTR params, Json::Value* root, bool* pNoReader = nullptr) {
  if (pNoReader) *pNoReader = false;
  if (!params || !root) return false;
  return rk_json::Read(lx::WideToUtf8(params), *root, L"webinterface::ParseParams", pNoReader);
}

// A member read as text; absent reads empty. A member of another kind (an
// object, a list) or a root that is not an object makes the library throw,
// which the handlers' one gate answers as an exception.
inline std::wstring TextOf(const Json::Value& root, const char* name) {
  return lx::Utf8ToWide(root[name].asString());
}

}  // namespace webinterface
