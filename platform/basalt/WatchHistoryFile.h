#pragma once
// The catalogue's watch-history file, read once for every stand-in that
// keeps records of it:
//   { "records": [ { "cid": "...", <the members each reader takes> }, ... ] }
#include <cstdint>
#include <functional>
#include <string>

#include <json/value.h>

namespace lx::plat {

// Called for every record in file order with its cid (never empty) and
// "<path>: record <i>" to begin an error with; false (with error set) stops
// the reading.
using WatchHistoryRecordReader =
    std::function<bool(const Json::Value& record, const std::wstring& cid, const std::string& where, std::string& error)>;

// False with a reason naming the path when the file is missing, is not a
// JSON object, its "records" is not a list, a record has no "cid" or the
// reader refuses a record.
bool ReadWatchHistoryFile(const std::string& path, const WatchHistoryRecordReader& read, std::string& error);
// The catalogue's <dir>/watch_history.json in the shape of
// com/CatalogDocument.h: the records read, 0 without the file, -1 with the
// reason above naming "watch_history.json" instead of the whole path.
int ReadWatchHistoryCatalog(const std::wstring& dir, const WatchHistoryRecordReader& read, std::string* error);

// A text member; an absent one leaves out as it was.
bool ReadWatchHistoryText(const Json::Value& record, const char* key, std::wstring& out, const std::string& where,
                          std::string& error);
// A whole number from 0 to 2^31-1; an absent one leaves out as it was. The
// error says the member "is not <what>".
bool ReadWatchHistoryWhole(const Json::Value& record, const char* key, std::int32_t& out, const std::string& where,
                           std::string& error, const char* what = "a whole number");

}  // namespace lx::plat
