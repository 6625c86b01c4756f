#include "basalt/WatchHistoryFile.h"

#include <json/json.h>

#include <filesystem>
#include <system_error>

#include "basalt/RkDataJson.h"
#include "com/FileBytes.h"
#include "com/Text.h"

namespace lx::plat {

bool ReadWatchHistoryFile(const std::string& path, const WatchHistoryRecordReader& read, std::string& error) {
  std::string text;
  if (!lx::ReadFileBytes(path, text)) {
    error = "no watch-history file " + path;
    return false;
  }
  Json::Value root;
  std::string why;
  if (!ParseJson(text, root, why)) {
    error = path + ": " + why;
    return false;
  }
  if (!root.isObject()) {
    error = path + ": not a JSON object";
    return false;
  }
  const Json::Value& list = root["records"];
  if (!list.isArray()) {
    error = path + ": \"records\" is not a list";
    return false;
  }
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& v = list[i];
    const std::string where = path + ": record " + std::to_string(i);
    if (!v.isObject() || !v["cid"].isString() || v["cid"].asString().empty()) {
      error = where + " has no cid";
      return false;
    }
    if (!read(v, lx::Utf8ToWide(v["cid"].asString()), where, error)) return false;
  }
  return true;
}

int ReadWatchHistoryCatalog(const std::wstring& dir, const WatchHistoryRecordReader& read, std::string* error) {
  static const std::string kName = "watch_history.json";
  const std::string path = lx::WideToUtf8(dir) + "/" + kName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  int nRead = 0;
  std::string why;
  const bool ok = ReadWatchHistoryFile(
      path,
      [&](const Json::Value& record, const std::wstring& cid, const std::string& where, std::string& e) {
        ++nRead;
        return read(record, cid, where, e);
      },
      why);
  if (ok) return nRead;
  if (error) {
    if (why.compare(0, path.size() + 2, path + ": ") == 0)
      *error = kName + why.substr(path.size());
    else
      *error = kName + ": cannot be read";
  }
  return -1;
}

bool ReadWatchHistoryText(const Json::Value& record, const char* key, std::wstring& out, const std::string& where,
                          std::string& error) {
  if (!record.isMember(key)) return true;
  const Json::Value& v = record[key];
  if (!v.isString()) {
    error = where + ": \"" + key + "\" is not a text";
    return false;
  }
  out = lx::Utf8ToWide(v.asString());
  return true;
}

bool ReadWatchHistoryWhole(const Json::Value& record, const char* key, std::int32_t& out, const std::string& where,
                           std::string& error, const char* what) {
  if (!record.isMember(key)) return true;
  const Json::Value& v = record[key];
  if (!v.isIntegral() || v.asInt64() < 0 || v.asInt64() > 0x7FFFFFFF) {
    error = where + ": \"" + key + "\" is not " + what;
    return false;
  }
  out = static_cast<std::int32_t>(v.asInt64());
  return true;
}

}  // namespace lx::plat
