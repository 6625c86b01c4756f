#include "mivomain/WatchRecordService.h"

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <map>
#include <mutex>

#include "com/ClassRegistry.h"
#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "com/FileBytes.h"

namespace {

struct Records {
  std::mutex mutex;
  std::map<std::wstring, lx::plat::WatchRecord> byCid;
  std::vector<std::wstring> hintBrowser;
};

Records& TheRecords() {
  static Records s_records;
  return s_records;
}

bool Find(BSTR bstrCid, lx::plat::WatchRecord& out) {
  const std::wstring cid(lx::com::BstrView(bstrCid));
  if (cid.empty()) return false;
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  auto it = r.byCid.find(cid);
  if (it == r.byCid.end()) return false;
  out = it->second;
  return true;
}

class CWatchRecordService : public lx::com::TComObject<CWatchRecordService, IMivoWatchRecord> {
 public:
  HRESULT GetWatchRecordText(BSTR bstrCid, BSTR* pbstrText) override {
    if (!pbstrText) return E_POINTER;
    lx::plat::WatchRecord record;
    *pbstrText = Find(bstrCid, record) && !record.strText.empty() ? SysAllocString(record.strText.c_str()) : nullptr;
    return S_OK;
  }
  HRESULT HasPlayPosition(BSTR bstrCid, LONG* pnStored) override {
    if (!pnStored) return E_POINTER;
    lx::plat::WatchRecord record;
    *pnStored = Find(bstrCid, record) && record.bPositionStored ? 1 : 0;
    return S_OK;
  }
  HRESULT GetPlayPosition(BSTR bstrCid, LONG* pnSeconds) override {
    if (!pnSeconds) return E_POINTER;
    lx::plat::WatchRecord record;
    *pnSeconds = Find(bstrCid, record) && record.bPositionStored ? record.nSeconds : 0;
    return S_OK;
  }
  HRESULT OpenHintBrowser(BSTR bstrText) override {
    Records& r = TheRecords();
    std::lock_guard lock(r.mutex);
    r.hintBrowser.emplace_back(lx::com::BstrView(bstrText));
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterWatchRecordService(), true);

}  // namespace

namespace lx::plat {

void RegisterWatchRecordService() {
  lx::com::ClassRegistry::Instance().Register(kMivoMainModuleName, CLSID_MivoWatchRecord, []() -> IUnknown* {
    return static_cast<IMivoWatchRecord*>(CWatchRecordService::CreateInstance());
  });
}

void SetWatchRecord(const std::wstring& cid, const WatchRecord& record) {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  r.byCid[cid] = record;
}

void ResetWatchRecords() {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  r.byCid.clear();
  r.hintBrowser.clear();
}

std::vector<std::wstring> HintBrowserRequests() {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  return r.hintBrowser;
}

std::size_t WatchRecordCount() {
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  return r.byCid.size();
}

bool LoadWatchHistoryCatalog(const std::string& path, std::string& error) {
  std::string text;
  if (!lx::ReadFileBytes(path, text)) {
    error = "no watch-history file " + path;
    return false;
  }
  Json::Value root;
  std::string why;
  if (!lx::plat::ParseJson(text, root, why)) {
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
  std::map<std::wstring, WatchRecord> loaded;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& v = list[i];
    if (!v.isObject() || !v["cid"].isString() || v["cid"].asString().empty()) {
      error = path + ": record " + std::to_string(i) + " has no cid";
      return false;
    }
    WatchRecord record;
    if (v.isMember("text")) {
      if (!v["text"].isString()) {
        error = path + ": record " + std::to_string(i) + ": \"text\" is not a text";
        return false;
      }
      record.strText = lx::Utf8ToWide(v["text"].asString());
    }
    if (v.isMember("position")) {
      const Json::Value& pos = v["position"];
      if (!pos.isIntegral() || pos.asInt64() < 0 || pos.asInt64() > 0x7FFFFFFF) {
        error = path + ": record " + std::to_string(i) + ": \"position\" is not a whole number of seconds";
        return false;
      }
      record.bPositionStored = true;
      record.nSeconds = static_cast<long>(pos.asInt64());
    }
    loaded[lx::Utf8ToWide(v["cid"].asString())] = record;
  }
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  r.byCid = std::move(loaded);
  return true;
}

}  // namespace lx::plat
