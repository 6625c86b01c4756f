#pragma once
// JSON (jsoncpp) <-> data records, for catalogue files and test data.
//
// An object becomes a record: a text, bool or number member becomes a value
// (an integer in 32-bit range an int, a larger one an int64, any other number
// a double); an array member becomes an IRkArray; an object member becomes
// the child of that name. Two members are special: "@name" is the record's
// own name and "@items" (an array of objects) lists its children in order.
// Null members and null array elements are left out; object members are
// read in jsoncpp's key order.
//
// The way back writes every value as a member and every child into "@items"
// (with "@name" when it has one); interface values are left out.
#include <string>
#include <string_view>

#include <json/value.h>

#include "basalt/RkData.h"

namespace lx::plat {

// How deep arrays and objects may nest in a document the platform reads.
constexpr int kJsonMaxDepth = 512;

// The one JSON reader: UTF-8 text to a value. False with a message when the
// text is not JSON or nests deeper than kJsonMaxDepth; it never throws.
bool ParseJson(std::string_view utf8, Json::Value& root, std::string& error);

// The longest text a record keeps of a JSON text value: longer than any
// layout shows or a report sends; the rest is cut where the value comes in.
constexpr std::size_t kRkDataJsonMaxTextChars = 4096;

// A document from a server or a page holds at most this many bytes and this
// many values (each array element and object member is one): room for a
// channel page of a few thousand columns (1,600 are about 313 k values and
// 14 MiB written with indentation).
constexpr std::size_t kJsonMaxBytes = std::size_t(16) << 20;
constexpr std::size_t kJsonMaxValues = std::size_t(1) << 20;

// ParseJson within the bounds of a document from outside: a text past
// kJsonMaxBytes or kJsonMaxValues, or with a member name longer than
// kRkDataJsonMaxTextChars bytes, is refused with the reason before it is
// read; text values keep kRkDataJsonMaxTextChars characters (a NUL stays:
// the records' reader makes it U+FFFD, a command's reader refuses it).
// Every reader of outside JSON goes through here. *pBound (when given) tells
// a text refused by a bound from one that is not JSON; *pNoReader (when
// given) tells that no JSON reader could be made.
bool ParseOutsideJson(std::string_view utf8, Json::Value& root, std::string& error, bool* pBound = nullptr,
                      bool* pNoReader = nullptr);
// Tests: while set, no JSON reader can be made (as when the library has no
// memory for one). ResetPlatform clears it.
void RefuseJsonReaders(bool bRefuse);

// E_INVALIDARG when the value is not an object. Text values keep at most
// kRkDataJsonMaxTextChars characters, a NUL in them read as U+FFFD.
HRESULT JsonToRkData(const Json::Value& value, IRkData** ppData);
// Parses UTF-8 JSON text with ParseOutsideJson; E_FAIL (with the reason in
// *error) when it is refused or not JSON, E_INVALIDARG when it is not an
// object.
HRESULT ParseRkDataJson(std::string_view utf8, IRkData** ppData, std::string* error = nullptr);
Json::Value RkDataToJson(IRkData* pData);

}  // namespace lx::plat
