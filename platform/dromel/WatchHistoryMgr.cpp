/*
 * Keeps watch-history records in a map keyed by cid and hands them out as COM objects, either on
 * request through a manager or as the argument of an event. Each object holds its own copy of a
 * record, so later changes to the map do not reach it. Events are posted to the UI loop, where the
 * record is looked up and fired at the managers then alive. Loading from a file or catalogue
 * builds a new map and swaps it in only on success. One mutex guards the map, the lookup log and
 * the manager list.
 */
#include "dromel/WatchHistoryMgr.h"

#include <json/json.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "basalt/WatchHistoryFile.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"
#include "com/FileBytes.h"
#include "com/Text.h"

namespace {

class CWatchHistoryMgr;

// The manager pointers are not counted references; each manager adds itself on construction and
// removes itself on destruction.
struct State {
  std::mutex mutex;
  std::map<std::wstring, lx::plat::WatchHistoryRecord> records;
  std::vector<std::wstring> lookups;
  std::vector<CWatchHistoryMgr*> managers;
};

State& S() {
  static State* state = new State;
  return *state;
}

// Immutable snapshot of one record: it has getters only, and the copy is made at construction.
class CRecord : public lx::com::TComObject<CRecord, IWatchHistoryRecord> {
 public:
  explicit CRecord(lx::plat::WatchHistoryRecord record) : m_record(std::move(record)) {}

  // Events carry the record as a plain dispatch object.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Answered here, while other interfaces are left to the base class. As with any successful
    // QueryInterface, the caller receives a reference it must release.
    if (ppv && riid == __uuidof(IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject::QueryInterface(riid, ppv);
  }

  STDMETHODIMP get_Cid(BSTR* p) override { return lx::com::CopyToBstr(m_record.cid, p); }
  STDMETHODIMP get_Vid(BSTR* p) override { return lx::com::CopyToBstr(m_record.vid, p); }
  STDMETHODIMP get_Kind(LONG* p) override { return Number(m_record.kind, p); }
  STDMETHODIMP get_Episode(BSTR* p) override { return lx::com::CopyToBstr(m_record.episode, p); }
  STDMETHODIMP get_Position(LONG* p) override { return Number(m_record.position, p); }
  STDMETHODIMP get_Duration(LONG* p) override { return Number(m_record.duration, p); }

  // Read through its own interface only.
  HRESULT GetTypeInfoCount(UINT* p) override {
    if (p) *p = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Late binding is refused throughout, so a sink that gets the record as IDispatch has to query
  // it for IWatchHistoryRecord to read its fields.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 private:
  static HRESULT Number(LONG v, LONG* p) {
    if (!p) return E_POINTER;
    *p = v;
    return S_OK;
  }
  lx::plat::WatchHistoryRecord m_record;
};

class CWatchHistoryMgr : public lx::com::TEventSourceObject<CWatchHistoryMgr, IWatchHistoryMgr> {
 public:
  CWatchHistoryMgr() : TEventSourceObject({DIID__IWatchHistoryMgrEvent}) {
    std::lock_guard lock(S().mutex);
    S().managers.push_back(this);
  }
  ~CWatchHistoryMgr() override {
    std::lock_guard lock(S().mutex);
    auto& v = S().managers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

  HRESULT GetRecord(BSTR bstrCid, BSTR bstrVid, IWatchHistoryRecord** ppRecord) override {
    // Cleared first so that the caller sees null when no record is found.
    if (!ppRecord) return E_POINTER;
    *ppRecord = nullptr;
    const std::wstring cid(lx::com::BstrView(bstrCid));
    lx::plat::WatchHistoryRecord found;
    {
      std::lock_guard lock(S().mutex);
      // Logged before the search, so misses are recorded too. The vid appears only in this log;
      // the search goes by cid alone.
      S().lookups.push_back(cid + L" " + std::wstring(lx::com::BstrView(bstrVid)));
      auto it = S().records.find(cid);
      // S_FALSE passes a SUCCEEDED test, so callers must check for S_OK or a non-null record
      // before using it.
      if (it == S().records.end()) return S_FALSE;
      // Copied under the lock, since the map entry may be replaced or erased once the lock is
      // released.
      found = it->second;
    }
    *ppRecord = CRecord::CreateInstance(std::move(found));
    return S_OK;
  }

  static void Fire(DISPID id, const std::wstring& cid, LONG lValue) {
    lx::plat::WatchHistoryRecord record;
    // For a cid that is not in the map, the event still goes out with a record that has only the
    // cid filled in.
    record.cid = cid;
    std::vector<CWatchHistoryMgr*> managers;
    {
      std::lock_guard lock(S().mutex);
      auto it = S().records.find(cid);
      if (it != S().records.end()) record = it->second;
      // The list is copied so that sinks run without the lock and may call GetRecord, which takes
      // it.
      managers = S().managers;
    }
    CComPtr<IWatchHistoryRecord> spRecord;
    // Attach takes over the reference that CreateInstance returned; assigning the pointer instead
    // would add a second one and leak the object.
    spRecord.Attach(CRecord::CreateInstance(record));
    std::vector<CComVariant> args;
    // Event 1 carries only the value, events 2 and 3 the record and the value, and any other id
    // the record alone. All sinks share the same record object.
    if (id == 1) args = {CComVariant(lValue)};
    else if (id == 2 || id == 3) args = {CComVariant(static_cast<IDispatch*>(spRecord.p)), CComVariant(lValue)};
    else args = {CComVariant(static_cast<IDispatch*>(spRecord.p))};
    // Keeps every copied manager alive through the loop, even if a sink drops the last outside
    // reference to one of them.
    for (CWatchHistoryMgr* p : managers) p->AddRef();
    for (CWatchHistoryMgr* p : managers) p->Events()->Fire(DIID__IWatchHistoryMgrEvent, id, args);
    for (CWatchHistoryMgr* p : managers) p->Release();
  }
};

const bool g_registered = (lx::plat::RegisterWatchHistoryMgr(), true);

}  // namespace

namespace lx::plat {

void RegisterWatchHistoryMgr() {
  lx::com::ClassRegistry::Instance().Register(L"Dromel.dll", CLSID_WatchHistoryMgr, []() -> IUnknown* {
    return static_cast<IWatchHistoryMgr*>(CWatchHistoryMgr::CreateInstance());
  });
}

void SetWatchHistoryRecord(const WatchHistoryRecord& record) {
  std::lock_guard lock(S().mutex);
  // Replaces the whole record for this cid; fields are not merged.
  S().records[record.cid] = record;
}

void RemoveWatchHistoryRecord(const std::wstring& cid) {
  std::lock_guard lock(S().mutex);
  S().records.erase(cid);
}

std::size_t WatchHistoryRecordCount() {
  std::lock_guard lock(S().mutex);
  return S().records.size();
}

std::vector<std::wstring> WatchHistoryLookups() {
  std::lock_guard lock(S().mutex);
  return S().lookups;
}

void RaiseWatchHistoryEvent(DISPID id, const std::wstring& cid, LONG lValue) {
  // Only the cid travels with the task, so the event shows the record as it is when the task runs,
  // including changes made after this call.
  lx::plat::UiLoop::Instance().Post([id, cid, lValue] { CWatchHistoryMgr::Fire(id, cid, lValue); });
}

std::size_t WatchHistoryMgrCount() {
  std::lock_guard lock(S().mutex);
  return S().managers.size();
}

// Live managers stay listed, as they remove themselves when destroyed.
void ResetWatchHistoryMgr() {
  std::lock_guard lock(S().mutex);
  S().records.clear();
  S().lookups.clear();
}

namespace {

// Reads the records with readFile(reader) and, when it succeeds, holds them
// instead of those held.
template <typename ReadFile>
bool LoadRecordsWith(ReadFile readFile) {
  // Filled without the lock, so a slow or failing read neither blocks other callers nor disturbs
  // the records held.
  std::map<std::wstring, WatchHistoryRecord> loaded;
  const bool ok = readFile([&loaded](const Json::Value& v, const std::wstring& cid, const std::string& where,
                                     std::string& why) {
    // An entry with neither field is skipped, and returning true lets the reading go on.
    if (!v.isMember("vid") && !v.isMember("duration")) return true;
    WatchHistoryRecord record;
    record.cid = cid;
    // The chain stops at the first field that fails, so why describes that one.
    if (!ReadWatchHistoryText(v, "vid", record.vid, where, why) ||
        !ReadWatchHistoryText(v, "episode", record.episode, where, why) ||
        !ReadWatchHistoryWhole(v, "kind", record.kind, where, why) ||
        !ReadWatchHistoryWhole(v, "position", record.position, where, why) ||
        !ReadWatchHistoryWhole(v, "duration", record.duration, where, why))
      return false;
    // When a cid occurs twice, the later entry wins.
    loaded[record.cid] = record;
    return true;
  });
  if (!ok) return false;
  std::lock_guard lock(S().mutex);
  // Replaces rather than merges: records absent from the new source are gone.
  S().records = std::move(loaded);
  return true;
}

}  // namespace

bool LoadWatchHistoryRecords(const std::string& path, std::string& error) {
  return LoadRecordsWith(
      [&](const WatchHistoryRecordReader& read) { return ReadWatchHistoryFile(path, read, error); });
}

int LoadWatchHistoryRecordCatalog(const std::wstring& dir, std::string* error) {
  // The reader's count is passed out through n, since LoadRecordsWith reports only success or
  // failure.
  int n = -1;
  LoadRecordsWith([&](const WatchHistoryRecordReader& read) {
    n = ReadWatchHistoryCatalog(dir, read, error);
    // A count of 0 is a success as well, so the records held before are still replaced; only a
    // negative count keeps them.
    return n >= 0;
  });
  return n;
}

}  // namespace lx::plat
