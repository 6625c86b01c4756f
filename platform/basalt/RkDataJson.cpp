/*
 * Converts between JSON text, jsoncpp values and data records. Text from outside passes the size
 * and value-count checks, then the reader with its depth limit, then a pass that shortens long
 * texts; ToRecord and ToArray call each other to build records from the result. RecordToJson and
 * ArrayToJson make the reverse walk and carry a depth count. ParseJson shares the reader and its
 * depth limit but skips the other bounds. The shared state is an atomic switch that makes reader
 * creation fail while it is set.
 */
#include "basalt/RkDataJson.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include <json/reader.h>

#include "basalt/PlatformResets.h"
#include "com/ComPtr.h"
#include "com/Text.h"

namespace lx::plat {

namespace {

std::atomic<bool> g_bRefuseReaders{false};
// The comma expression registers the reset while globals are initialised and gives the constant
// its value, true.
const bool g_readerReset = (AddPlatformReset("basalt JSON readers", [] { g_bRefuseReaders = false; }), true);

constexpr const char* kName = "@name";
constexpr const char* kItems = "@items";

std::wstring W(const std::string& s) { return Utf8ToWide(s); }

// A text cut once here to what any layout or report can use (a megabyte of
// title costs nothing further on).
std::wstring Cut(std::string_view s) {
  // Four bytes of UTF-8 at most make one character.
  std::wstring w = Utf8ToWide(s.substr(0, kRkDataJsonMaxTextChars * 4));
  // In valid UTF-8, a character split at the end of the 16384-byte slice falls past the 4096 kept,
  // so this also drops what the split made.
  if (w.size() > kRkDataJsonMaxTextChars) w.resize(kRkDataJsonMaxTextChars);
  return w;
}

// A text value of a record: cut, and a NUL, where every reader of a C string
// would stop, becomes U+FFFD so the rest stays.
std::wstring Text(const Json::Value& v) {
  // Read in place: a megabyte is never copied whole.
  const char* begin = nullptr;
  const char* end = nullptr;
  // The length comes from the two pointers, so a NUL inside does not end the text here. A value
  // that is not a string gives an empty text.
  if (!v.getString(&begin, &end) || !begin) return {};
  std::wstring w = Cut(std::string_view(begin, std::size_t(end - begin)));
  std::replace(w.begin(), w.end(), L'\0', L'\xFFFD');
  return w;
}

// The same cut on a JSON text value, left alone when it needs none; a NUL
// stays for the reader to judge (an address with one is refused).
void BoundText(Json::Value& v) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!v.getString(&begin, &end)) return;
  const std::string_view s(begin, std::size_t(end - begin));
  // Bytes are compared with a character limit: 4096 bytes cannot make more than 4096 characters. A
  // text of 2000 three-byte characters (6000 bytes) does go through Cut and comes back whole.
  if (s.size() <= kRkDataJsonMaxTextChars) return;
  // The new text is complete before the assignment releases the storage that s points into.
  v = Json::Value(WideToUtf8(Cut(s)));
}

// Values an unread document may hold at most: one, and one more for each
// opening bracket and comma outside its texts.
std::size_t CountValues(std::string_view utf8) {
  // For {"a":1,"b":[2,3]} the count starts at 1, and the brace, two commas and bracket make it 5:
  // the object, 1, the array, 2 and 3. An empty [] counts as 2.
  std::size_t n = 1;
  bool bInText = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (bInText) {
      // Skips the escaped character, so an escaped quote does not end the text.
      if (c == '\\') ++i;
      else if (c == '"') bInText = false;
    } else if (c == '"') {
      bInText = true;
    } else if (c == ',' || c == '[' || c == '{') {
      ++n;
    }
  }
  return n;
}

// Cuts the texts of a read document; false when a member name is too long.
bool BoundTexts(Json::Value& root) {
  // An explicit stack keeps deep nesting off the call stack. The stored pointers stay valid
  // because the loop replaces text leaves in place and adds or removes no element or member.
  std::vector<Json::Value*> stack{&root};
  while (!stack.empty()) {
    Json::Value* v = stack.back();
    stack.pop_back();
    if (v->isString()) {
      BoundText(*v);
    } else if (v->isArray()) {
      for (Json::Value& item : *v) stack.push_back(&item);
    } else if (v->isObject()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        const char* nameEnd = nullptr;
        const char* name = it.memberName(&nameEnd);
        // A name is refused, not cut, since two long names with the same beginning would become
        // one key. Some texts may already be cut by then, so the caller drops the whole document.
        if (name && nameEnd && std::size_t(nameEnd - name) > kRkDataJsonMaxTextChars) return false;
        stack.push_back(&*it);
      }
    }
  }
  return true;
}

std::string U(BSTR b) { return WideToUtf8(lx::com::BstrView(b)); }

// Goes by the stored type: 3.0 is a realValue and stays a double, although jsoncpp's own isInt
// would accept it.
bool IsInt32(const Json::Value& v) {
  if (v.type() == Json::intValue) return v.asInt64() >= std::numeric_limits<int>::min() && v.asInt64() <= std::numeric_limits<int>::max();
  if (v.type() == Json::uintValue) return v.asUInt64() <= static_cast<Json::UInt64>(std::numeric_limits<int>::max());
  return false;
}
// An unsigned value above 9223372036854775807 fails here too, so the callers store it as a double,
// which may round it.
bool IsInt64(const Json::Value& v) {
  if (v.type() == Json::intValue) return true;
  return v.type() == Json::uintValue && v.asUInt64() <= static_cast<Json::UInt64>(std::numeric_limits<Json::Int64>::max());
}

HRESULT ToArray(const Json::Value& value, IRkArray** ppArray);

// The caller's pointer is null until the record is complete, then takes over its reference. For
// parsed text the recursion is bounded by the reader's kJsonMaxDepth.
HRESULT ToRecord(const Json::Value& value, IRkData** ppData) {
  *ppData = nullptr;
  if (!value.isObject()) return E_INVALIDARG;
  CComPtr<IRkData> rec;
  HRESULT hr = Util::Data::CreateRkData(&rec);
  if (FAILED(hr)) return hr;
  // On a const value, a missing member reads as a null value and is not inserted, so the type
  // tests are enough.
  const Json::Value& name = value[kName];
  if (name.isString()) rec->SetName(Text(name).c_str());
  const Json::Value& items = value[kItems];
  if (items.isArray()) {
    for (const auto& item : items) {
      CComPtr<IRkData> child;
      // An element that cannot be converted, such as a number, is left out and the loop goes on
      // with the rest.
      if (SUCCEEDED(ToRecord(item, &child)) && child) rec->AppendChild(child);
    }
  }
  for (const auto& member : value.getMemberNames()) {
    // Both are skipped whatever their type: an "@items" that holds a number is ignored, not stored
    // as a value.
    if (member == kName || member == kItems) continue;
    const Json::Value& v = value[member];
    const std::wstring key = W(member);
    switch (v.type()) {
      case Json::nullValue:
        break;
      case Json::stringValue:
        rec->SetString(key.c_str(), Text(v).c_str());
        break;
      case Json::booleanValue:
        rec->SetBool(key.c_str(), v.asBool() ? TRUE : FALSE);
        break;
      case Json::intValue:
      case Json::uintValue:
      case Json::realValue:
        // The narrowest type is tried first: 5 becomes an int, 3000000000 an int64 and 1.5 a
        // double.
        if (IsInt32(v)) rec->SetInt(key.c_str(), v.asInt());
        else if (IsInt64(v)) rec->SetInt64(key.c_str(), v.asInt64());
        else rec->SetDouble(key.c_str(), v.asDouble());
        break;
      case Json::arrayValue: {
        CComPtr<IRkArray> arr;
        if (SUCCEEDED(ToArray(v, &arr)) && arr) rec->SetArray(key.c_str(), arr);
        break;
      }
      case Json::objectValue: {
        CComPtr<IRkData> child;
        // Runs after the "@items" children are in place, so an object member "a" replaces a listed
        // child already named "a" instead of adding a second one.
        if (SUCCEEDED(ToRecord(v, &child)) && child) rec->SetData(key.c_str(), child);
        break;
      }
    }
  }
  *ppData = rec.Detach();
  return S_OK;
}

HRESULT ToArray(const Json::Value& value, IRkArray** ppArray) {
  *ppArray = nullptr;
  CComPtr<IRkArray> arr;
  HRESULT hr = Util::Data::CreateRkArray(&arr);
  if (FAILED(hr)) return hr;
  for (const auto& v : value) {
    switch (v.type()) {
      // Later elements move up: [1,null,2] gives two elements, with 2 at index 1.
      case Json::nullValue:
        break;
      case Json::stringValue:
        arr->AppendString(Text(v).c_str());
        break;
      case Json::booleanValue:
        arr->AppendBool(v.asBool() ? TRUE : FALSE);
        break;
      case Json::intValue:
      case Json::uintValue:
      case Json::realValue:
        if (IsInt32(v)) arr->AppendInt(v.asInt());
        else if (IsInt64(v)) arr->AppendInt64(v.asInt64());
        else arr->AppendDouble(v.asDouble());
        break;
      case Json::arrayValue: {
        CComPtr<IRkArray> inner;
        if (SUCCEEDED(ToArray(v, &inner)) && inner) arr->AppendArray(inner);
        break;
      }
      case Json::objectValue: {
        CComPtr<IRkData> rec;
        if (SUCCEEDED(ToRecord(v, &rec)) && rec) arr->AppendData(rec);
        break;
      }
    }
  }
  *ppArray = arr.Detach();
  return S_OK;
}

Json::Value ArrayToJson(IRkArray* arr, int depth);

Json::Value RecordToJson(IRkData* rec, int depth) {
  Json::Value out(Json::objectValue);
  // The root is depth 0 and each record or array inside adds one; past 256 the content is dropped
  // and an empty object stands in its place.
  if (!rec || depth > 256) return out;
  CComBSTR name;
  rec->GetName(&name);
  if (name.Length()) out[kName] = U(name);
  const int keys = rec->GetKeyCount();
  for (int i = 0; i < keys; ++i) {
    CComBSTR key;
    if (FAILED(rec->GetKeyAt(i, &key))) continue;
    const std::string k = U(key);
    switch (rec->GetValueType(key)) {
      case RkValue_String: {
        CComBSTR v;
        rec->GetString(key, &v);
        out[k] = U(v);
        break;
      }
      case RkValue_Int: {
        int v = 0;
        rec->GetInt(key, &v);
        out[k] = v;
        break;
      }
      case RkValue_Int64: {
        LONGLONG v = 0;
        rec->GetInt64(key, &v);
        // The cast names jsoncpp's own 64-bit type, so the choice of constructor stays unambiguous
        // where LONGLONG is a different type.
        out[k] = static_cast<Json::Int64>(v);
        break;
      }
      case RkValue_Double: {
        double v = 0;
        rec->GetDouble(key, &v);
        out[k] = v;
        break;
      }
      case RkValue_Bool: {
        BOOL v = FALSE;
        rec->GetBool(key, &v);
        // BOOL is an int; the comparison makes a real bool, so JSON gets true or false and not a
        // number.
        out[k] = v != FALSE;
        break;
      }
      case RkValue_Array: {
        CComPtr<IRkArray> arr;
        rec->GetArray(key, &arr);
        out[k] = ArrayToJson(arr, depth + 1);
        break;
      }
      default:
        break;
    }
  }
  const int children = rec->GetChildCount();
  // Named children are written here too, so {"a":{"x":1}} read and written back becomes
  // {"@items":[{"@name":"a","x":1}]}. Without children, no "@items" appears.
  if (children > 0) {
    Json::Value& items = out[kItems] = Json::Value(Json::arrayValue);
    for (int i = 0; i < children; ++i) {
      CComPtr<IRkData> child;
      if (SUCCEEDED(rec->GetChildAt(i, &child)) && child) items.append(RecordToJson(child, depth + 1));
    }
  }
  return out;
}

Json::Value ArrayToJson(IRkArray* arr, int depth) {
  Json::Value out(Json::arrayValue);
  // A null or too deeply nested array still gives [], so its key or place in the parent is kept.
  if (!arr || depth > 256) return out;
  const int n = arr->GetCount();
  for (int i = 0; i < n; ++i) {
    switch (arr->GetType(i)) {
      case RkValue_String: {
        CComBSTR v;
        arr->GetString(i, &v);
        out.append(U(v));
        break;
      }
      case RkValue_Int: {
        int v = 0;
        arr->GetInt(i, &v);
        out.append(v);
        break;
      }
      case RkValue_Int64: {
        LONGLONG v = 0;
        arr->GetInt64(i, &v);
        out.append(static_cast<Json::Int64>(v));
        break;
      }
      case RkValue_Double: {
        double v = 0;
        arr->GetDouble(i, &v);
        out.append(v);
        break;
      }
      case RkValue_Bool: {
        BOOL v = FALSE;
        arr->GetBool(i, &v);
        out.append(v != FALSE);
        break;
      }
      case RkValue_Data: {
        CComPtr<IRkData> rec;
        arr->GetData(i, &rec);
        out.append(RecordToJson(rec, depth + 1));
        break;
      }
      case RkValue_Array: {
        CComPtr<IRkArray> inner;
        arr->GetArray(i, &inner);
        out.append(ArrayToJson(inner, depth + 1));
        break;
      }
      default:
        break;
    }
  }
  return out;
}

// ParseJson; *pBound tells whether the text passed the depth bound,
// *pNoReader whether no reader was made.
bool ReadJson(std::string_view utf8, Json::Value& root, std::string& error, bool* pBound, bool* pNoReader) {
  if (pBound) *pBound = false;
  if (pNoReader) *pNoReader = false;
  root = Json::Value();
  error.clear();
  Json::CharReaderBuilder builder;
  // The reader counts its own depth (the limit is checked before it recurses).
  builder["stackLimit"] = kJsonMaxDepth;
  std::unique_ptr<Json::CharReader> reader(g_bRefuseReaders ? nullptr : builder.newCharReader());
  if (!reader) {
    error = "no JSON reader";
    if (pNoReader) *pNoReader = true;
    return false;
  }
  try {
    if (reader->parse(utf8.data(), utf8.data() + utf8.size(), &root, &error)) return true;
    if (error.empty()) error = "not JSON";
  } catch (const Json::Exception&) {
    // The reader throws when the nesting passes its stack limit.
    error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    if (pBound) *pBound = true;
  }
  while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
  // A failed parse can leave part of a document in root; callers get a null value instead.
  root = Json::Value();
  return false;
}

}  // namespace

HRESULT JsonToRkData(const Json::Value& value, IRkData** ppData) {
  if (!ppData) return E_POINTER;
  return ToRecord(value, ppData);
}

bool ParseJson(std::string_view utf8, Json::Value& root, std::string& error) {
  return ReadJson(utf8, root, error, nullptr, nullptr);
}

void RefuseJsonReaders(bool bRefuse) { g_bRefuseReaders = bRefuse; }

bool ParseOutsideJson(std::string_view utf8, Json::Value& root, std::string& error, bool* pBound,
                      bool* pNoReader) {
  root = Json::Value();
  error.clear();
  // Set ahead for the two early refusals below. ReadJson then clears it and sets it again only
  // when the nesting is too deep.
  if (pBound) *pBound = true;
  if (pNoReader) *pNoReader = false;
  if (utf8.size() > kJsonMaxBytes) {
    error = "larger than " + std::to_string(kJsonMaxBytes) + " bytes";
    return false;
  }
  // Counted on the raw text, before the parser allocates a node per value. Exactly kJsonMaxValues
  // still passes.
  if (CountValues(utf8) > kJsonMaxValues) {
    error = "more than " + std::to_string(kJsonMaxValues) + " values";
    return false;
  }
  if (!ReadJson(utf8, root, error, pBound, pNoReader)) return false;
  // Names and texts can be measured only on the read document, so this step follows the parse.
  if (!BoundTexts(root)) {
    root = Json::Value();
    error = "a member name longer than " + std::to_string(kRkDataJsonMaxTextChars) + " bytes";
    if (pBound) *pBound = true;
    return false;
  }
  return true;
}

// *error is written only when the text is refused or not JSON; on success, or for a root that is
// not an object, it keeps its old content.
HRESULT ParseRkDataJson(std::string_view utf8, IRkData** ppData, std::string* error) {
  if (!ppData) return E_POINTER;
  *ppData = nullptr;
  Json::Value root;
  std::string errs;
  if (!ParseOutsideJson(utf8, root, errs)) {
    if (error) *error = errs;
    return E_FAIL;
  }
  return ToRecord(root, ppData);
}

// A null record gives an empty object.
Json::Value RkDataToJson(IRkData* pData) { return RecordToJson(pData, 0); }

}  // namespace lx::plat
