/*
 * Turns a JSON document into media entries and keeps them in one process-wide map that lookups
 * read by id. Both loaders go through TakeMediaCatalog, which parses the text, builds each entry
 * with ReadEntry and stores it through the same locked setters that outside callers use. Loading
 * adds to what is already there, so ResetMediaCatalog has to come first when old entries must not
 * survive.
 */
#include "sorrel/MediaCatalog.h"

#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "com/CatalogDocument.h"
#include "com/Text.h"
#include "basalt/RkDataJson.h"

namespace lx::plat {
namespace {

// Guards both the map and the default id. It is not recursive, so the loader calls the setters
// without holding it.
std::mutex g_mutex;
std::map<std::wstring, MediaEntry> g_entries;
std::wstring g_default;

// A number written as a string, such as "5", is not numeric and gives the fallback. v must be an
// object or null, which is why the callers test isObject first.
double Seconds(const Json::Value& v, const char* key, double fallback) {
  const Json::Value& x = v[key];
  return x.isNumeric() ? x.asDouble() : fallback;
}

int Int(const Json::Value& v, const char* key, int fallback) {
  const Json::Value& x = v[key];
  return x.isInt() ? x.asInt() : fallback;
}

std::wstring Text(const Json::Value& v, const char* key) {
  const Json::Value& x = v[key];
  return x.isString() ? Utf8ToWide(x.asString()) : std::wstring();
}

MediaEntry ReadEntry(const std::string& id, const Json::Value& v, const std::string& mediaDir,
                     const std::string& baseUrl) {
  MediaEntry e;
  e.id = Utf8ToWide(id);
  // "file" wins over "url", and baseUrl affects "file" only: "a.mp4" with mediaDir "d/media"
  // becomes "d/media/a.mp4".
  if (v["file"].isString()) {
    const std::string file = v["file"].asString();
    e.uri = baseUrl.empty() ? mediaDir + "/" + file : baseUrl + "/" + file;
  } else if (v["url"].isString()) {
    e.uri = v["url"].asString();
  }
  e.duration = Seconds(v, "duration", 0.0);
  // A missing list reads as null and loops zero times.
  for (const auto& f : v["formats"]) {
    if (f.isString()) e.formats.push_back(Utf8ToWide(f.asString()));
  }
  for (const auto& f : v["vip"]) {
    if (f.isString()) e.vipFormats.push_back(Utf8ToWide(f.asString()));
  }
  for (const auto& f : v["enhanced"]) {
    if (f.isString()) e.enhancedFormats.push_back(Utf8ToWide(f.asString()));
  }
  e.switchResult = v["switchResult"].isInt() ? v["switchResult"].asInt() : 0;
  for (const auto& a : v["advertisements"]) {
    if (!a.isObject()) continue;
    // The values follow the member order of the struct: {"at": 5, "length": 15} gives at 5, load
    // 1, length 15.
    e.advertisements.push_back({Seconds(a, "at", 0.0), Seconds(a, "load", 1.0), Seconds(a, "length", 0.0)});
  }
  for (const auto& p : v["prompts"]) {
    if (!p.isObject()) continue;
    e.prompts.push_back({Seconds(p, "at", 0.0), Int(p, "type", 0), Text(p, "text")});
  }
  for (const auto& w : v["warnings"]) {
    if (!w.isObject()) continue;
    e.warnings.push_back({Seconds(w, "at", 0.0), Int(w, "code", 0)});
  }
  for (const auto& s : v["stalls"]) {
    if (!s.isObject()) continue;
    e.stalls.push_back({Seconds(s, "at", 0.0), Seconds(s, "length", 0.0)});
  }
  // An error object without "at" fails at second 0; without the object errorAt stays -1, meaning
  // none.
  if (v["error"].isObject()) {
    e.errorAt = Seconds(v["error"], "at", 0.0);
    e.errorCode = Int(v["error"], "code", 0);
  }
  // Without a media address the entry can only be replayed.
  e.timeline = v["timeline"].asBool() || e.uri.empty();
  return e;
}

}  // namespace

void SetMediaEntry(const MediaEntry& entry) {
  std::lock_guard lock(g_mutex);
  g_entries[entry.id] = entry;
}

// The id is resolved at lookup, so it may be set before its entry exists.
void SetDefaultMediaEntry(const std::wstring& id) {
  std::lock_guard lock(g_mutex);
  g_default = id;
}

// Returns a copy, which stays valid after the lock is released and the map changes.
std::optional<MediaEntry> FindMediaEntry(const std::wstring& id) {
  std::lock_guard lock(g_mutex);
  auto it = g_entries.find(id);
  if (it == g_entries.end()) it = g_entries.find(g_default);
  if (it == g_entries.end()) return std::nullopt;
  return it->second;
}

std::vector<MediaEntry> MediaEntries() {
  std::lock_guard lock(g_mutex);
  std::vector<MediaEntry> out;
  for (const auto& [id, e] : g_entries) out.push_back(e);
  return out;
}

void ResetMediaCatalog() {
  std::lock_guard lock(g_mutex);
  g_entries.clear();
  g_default.clear();
}

namespace {

// The entries of a videos.json document: how many, or -1 with why.
int TakeMediaCatalog(const std::string& json, const std::string& mediaDir, const std::string& baseUrl,
                     std::string& error) {
  Json::Value root;
  std::string errs;
  // Both failure returns come before the first store, leaving the catalogue as it was.
  if (!lx::plat::ParseJson(json, root, errs) || !root.isObject()) {
    error = "videos.json does not parse: " + errs;
    return -1;
  }
  const Json::Value& videos = root["videos"];
  if (!videos.isObject()) {
    error = "videos.json has no \"videos\" object";
    return -1;
  }
  int n = 0;
  for (const auto& id : videos.getMemberNames()) {
    if (!videos[id].isObject()) continue;
    SetMediaEntry(ReadEntry(id, videos[id], mediaDir, baseUrl));
    // Counts stored entries only: {"a": {}, "b": 5} gives 1.
    ++n;
  }
  // Without a string here the earlier default stays.
  if (root["default"].isString()) SetDefaultMediaEntry(Utf8ToWide(root["default"].asString()));
  return n;
}

}  // namespace

bool LoadMediaCatalog(const std::string& json, const std::string& mediaDir, const std::string& baseUrl,
                      std::string& error) {
  // An empty "videos" object counts 0 and is still a success.
  return TakeMediaCatalog(json, mediaDir, baseUrl, error) >= 0;
}

int LoadMediaCatalog(const std::wstring& dir, const std::string& baseUrl, std::string* error) {
  const std::string mediaDir = WideToUtf8(dir) + "/media";
  return lx::LoadCatalogDocument(dir, "media/videos.json", error, [&](const std::string& utf8, std::string& why) {
    return TakeMediaCatalog(utf8, mediaDir, baseUrl, why);
  });
}

}  // namespace lx::plat
