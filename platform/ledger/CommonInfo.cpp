/*
 * Keeps a process-wide table of template texts behind one mutex, filled from JSON documents or by
 * single settings. Both ways of loading a document end in TakeCommonInfo, which parses without the
 * lock and merges under it. A file named by SetCommonInfoFile is only remembered; the next lookup
 * or InitCommonParseAttrMap reads it through EnsureLoaded. Later values replace earlier ones of
 * the same name, whichever way they came in.
 */
#include "ledger/CommonInfo.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <json/json.h>

#include "basalt/RkDataJson.h"
#include "com/CatalogDocument.h"
#include "com/Text.h"
#include "com/FileBytes.h"

namespace {

struct CommonInfoTable {
  std::mutex lock;
  std::map<std::wstring, std::shared_ptr<const std::wstring>> templates;
  std::string pendingFile;
  bool fileLoaded = false;
  int initCount = 0;
  int lookupCount = 0;
};

CommonInfoTable& Table() {
  // Allocated once and never deleted, so the table is still there for code that runs during static
  // destruction.
  static CommonInfoTable* table = new CommonInfoTable();
  return *table;
}

// Empty when the text is an object of texts, else what is wrong with it.
std::string ParseInto(const std::string& text, std::map<std::wstring, std::shared_ptr<const std::wstring>>& out) {
  Json::Value root;
  std::string error;
  if (!lx::plat::ParseJson(text, root, error)) return error;
  if (!root.isObject()) return "not a JSON object";
  // Collected apart from out, so a bad value halfway through leaves out untouched.
  std::map<std::wstring, std::shared_ptr<const std::wstring>> parsed;
  for (const auto& name : root.getMemberNames()) {
    const Json::Value& v = root[name];
    if (!v.isString()) return "the value of \"" + name + "\" is not a text";
    const std::wstring value = lx::Utf8ToWide(v.asString());
    // Empty texts are skipped, not stored: {"a":"x","b":""} yields one entry, and a template
    // already held for b stays.
    if (!value.empty()) parsed[lx::Utf8ToWide(name)] = std::make_shared<const std::wstring>(value);
  }
  for (auto& [k, v] : parsed) out[k] = v;
  return {};
}

// Loads the named catalogue file once, outside the table's lock.
void EnsureLoaded() {
  auto& t = Table();
  std::string path;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.fileLoaded || t.pendingFile.empty()) return;
    // Set before the read, so a file that fails to load is not tried again until SetCommonInfoFile
    // names one anew.
    t.fileLoaded = true;
    path = t.pendingFile;
  }
  // Must run after the guard is gone: the load takes the same non-recursive mutex in
  // TakeCommonInfo and would otherwise block on itself.
  lx::plat::LoadCommonInfoFile(path);
}

}  // namespace

namespace business {

std::shared_ptr<const std::wstring> GetCommonInfoRef(const std::wstring& name, const std::wstring& defaultValue) {
  EnsureLoaded();
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  ++t.lookupCount;
  auto it = t.templates.find(name);
  // The shared pointer keeps this text alive for the caller even if SetCommonInfo or a reset drops
  // the entry afterwards.
  if (it != t.templates.end()) return it->second;
  if (defaultValue.empty()) return nullptr;
  return std::make_shared<const std::wstring>(defaultValue);
}

void InitCommonParseAttrMap() {
  {
    auto& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    ++t.initCount;
  }
  EnsureLoaded();
}

void SetCommonInfo(const std::wstring& name, const std::wstring& value) {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (value.empty()) t.templates.erase(name);
  else t.templates[name] = std::make_shared<const std::wstring>(value);
}

}  // namespace business

namespace {

// Adds a document's templates to the table: how many, or -1 with why.
int TakeCommonInfo(const std::string& utf8, std::string& why) {
  std::map<std::wstring, std::shared_ptr<const std::wstring>> parsed;
  why = ParseInto(utf8, parsed);
  if (!why.empty()) return -1;
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  for (auto& [k, v] : parsed) t.templates[k] = v;
  return static_cast<int>(parsed.size());
}

}  // namespace

namespace lx::plat {

int LoadCommonInfoCatalog(const std::wstring& dir, std::string* error) {
  return lx::LoadCatalogDocument(dir, "common_info.json", error, TakeCommonInfo);
}

bool LoadCommonInfoFile(const std::string& path, std::string* error) {
  std::string text;
  std::string why = "cannot be read";
  // A failed read supplies its own reason; when parsing fails instead, TakeCommonInfo has already
  // overwritten why.
  if (const lx::FileRead read = lx::ReadFileBytes(path, text); !read) why = read.why;
  else if (TakeCommonInfo(text, why) >= 0) return true;
  if (error) *error = why;
  return false;
}

void SetCommonInfoFile(const std::string& path) {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  t.pendingFile = path;
  // Cleared even when the path is the same as before, so naming a file again makes the next lookup
  // reload it.
  t.fileLoaded = false;
}

void ResetCommonInfo() {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  t.templates.clear();
  t.pendingFile.clear();
  t.fileLoaded = false;
  t.initCount = 0;
  t.lookupCount = 0;
}

int CommonParseAttrMapInitCount() {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.initCount;
}

int CommonInfoLookupCount() {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.lookupCount;
}

}  // namespace lx::plat
