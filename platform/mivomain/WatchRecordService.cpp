/*
 * Answers watch-history queries from one in-process map keyed by cid, which every service object
 * shares. Records arrive singly through SetWatchRecord or as a whole new set from the two
 * catalogue loaders. One mutex guards both the map and the list of hint texts. Find copies a
 * record out under that mutex, so the service methods build their answers after it is released.
 */
#include "mivomain/WatchRecordService.h"

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <map>
#include <mutex>

#include "com/ClassRegistry.h"
#include "basalt/WatchHistoryFile.h"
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
  // An empty cid never matches, even if a record was stored under one. On false, out is left
  // untouched.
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
    // An unknown cid and a record without text both give a null BSTR, the usual form of an empty
    // string, with S_OK.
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
    // A stored position of 0 and no position both answer 0; HasPlayPosition tells them apart.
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
  // Replaces the whole record of the cid; fields are not merged.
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

namespace {

// Reads the records with readFile(reader, why) and, when it succeeds, holds
// them instead of those held.
template <typename ReadFile>
bool LoadRecordsWith(ReadFile readFile) {
  // Filled apart from the live map and without the lock, so a failed read leaves the held records
  // intact and queries are not blocked while the file is parsed.
  std::map<std::wstring, WatchRecord> loaded;
  const bool ok = readFile([&loaded](const Json::Value& v, const std::wstring& cid, const std::string& where,
                                     std::string& why) {
    WatchRecord record;
    std::int32_t seconds = 0;
    if (!ReadWatchHistoryText(v, "text", record.strText, where, why) ||
        !ReadWatchHistoryWhole(v, "position", seconds, where, why, "a whole number of seconds"))
      return false;
    // The key's presence decides, not its value: "position": 0 counts as stored, while a record
    // without the key keeps 0 seconds and the flag false.
    record.bPositionStored = v.isMember("position");
    record.nSeconds = seconds;
    // If a cid is handed in twice, the later record wins.
    loaded[cid] = record;
    return true;
  });
  if (!ok) return false;
  Records& r = TheRecords();
  std::lock_guard lock(r.mutex);
  r.byCid = std::move(loaded);
  return true;
}

}  // namespace

bool LoadWatchHistoryCatalog(const std::string& path, std::string& error) {
  return LoadRecordsWith(
      [&](const WatchHistoryRecordReader& read) { return ReadWatchHistoryFile(path, read, error); });
}

int LoadWatchRecordCatalog(const std::wstring& dir, std::string* error) {
  // Carries the count out of the lambda, whose own result is just success or failure. A count of 0
  // is a success, so the held records are then replaced by an empty map; -1 keeps them.
  int n = -1;
  LoadRecordsWith([&](const WatchHistoryRecordReader& read) {
    n = ReadWatchHistoryCatalog(dir, read, error);
    return n >= 0;
  });
  return n;
}

}  // namespace lx::plat
