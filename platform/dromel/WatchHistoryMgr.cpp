#include "dromel/WatchHistoryMgr.h"

#include <json/json.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"
#include "com/FileBytes.h"
#include "com/Text.h"

namespace {

class CWatchHistoryMgr;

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

class CRecord : public lx::com::TComObject<CRecord, IWatchHistoryRecord> {
 public:
  explicit CRecord(lx::plat::WatchHistoryRecord record) : m_record(std::move(record)) {}

  // Events carry the record as a plain dispatch object.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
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
    if (!ppRecord) return E_POINTER;
    *ppRecord = nullptr;
    const std::wstring cid(lx::com::BstrView(bstrCid));
    lx::plat::WatchHistoryRecord found;
    {
      std::lock_guard lock(S().mutex);
      S().lookups.push_back(cid + L" " + std::wstring(lx::com::BstrView(bstrVid)));
      auto it = S().records.find(cid);
      if (it == S().records.end()) return S_FALSE;
      found = it->second;
    }
    *ppRecord = CRecord::CreateInstance(std::move(found));
    return S_OK;
  }

  static void Fire(DISPID id, const std::wstring& cid, LONG lValue) {
    lx::plat::WatchHistoryRecord record;
    record.cid = cid;
    std::vector<CWatchHistoryMgr*> managers;
    {
      std::lock_guard lock(S().mutex);
      auto it = S().records.find(cid);
      if (it != S().records.end()) record = it->second;
      managers = S().managers;
    }
    CComPtr<IWatchHistoryRecord> spRecord;
    spRecord.Attach(CRecord::CreateInstance(record));
    std::vector<CComVariant> args;
    if (id == 1) args = {CComVariant(lValue)};
    else if (id == 2 || id == 3) args = {CComVariant(static_cast<IDispatch*>(spRecord.p)), CComVariant(lValue)};
    else args = {CComVariant(static_cast<IDispatch*>(spRecord.p))};
    for (CWatchHistoryMgr* p : managers) p->AddRef();
    for (CWatchHistoryMgr* p : managers) p->Events()->Fire(DIID__IWatchHistoryMgrEvent, id, args);
    for (CWatchHistoryMgr* p : managers) p->Release();
  }
};

const bool g_registered = (lx::plat::RegisterWatchHistoryMgr(), true);

bool Whole(const Json::Value& v, LONG& out) {
  if (!v.isIntegral() || v.asInt64() < 0 || v.asInt64() > 0x7FFFFFFF) return false;
  out = static_cast<LONG>(v.asInt64());
  return true;
}

bool Text(const Json::Value& v, std::wstring& out) {
  if (!v.isString()) return false;
  out = lx::Utf8ToWide(v.asString());
  return true;
}

}  // namespace

namespace lx::plat {

void RegisterWatchHistoryMgr() {
  lx::com::ClassRegistry::Instance().Register(L"Dromel.dll", CLSID_WatchHistoryMgr, []() -> IUnknown* {
    return static_cast<IWatchHistoryMgr*>(CWatchHistoryMgr::CreateInstance());
  });
}

void SetWatchHistoryRecord(const WatchHistoryRecord& record) {
  std::lock_guard lock(S().mutex);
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
  lx::plat::UiLoop::Instance().Post([id, cid, lValue] { CWatchHistoryMgr::Fire(id, cid, lValue); });
}

std::size_t WatchHistoryMgrCount() {
  std::lock_guard lock(S().mutex);
  return S().managers.size();
}

void ResetWatchHistoryMgr() {
  std::lock_guard lock(S().mutex);
  S().records.clear();
  S().lookups.clear();
}

bool LoadWatchHistoryRecords(const std::string& path, std::string& error) {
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
  if (!root.isObject() || !root["records"].isArray()) {
    error = path + ": \"records\" is not a list";
    return false;
  }
  const Json::Value& list = root["records"];
  std::map<std::wstring, WatchHistoryRecord> loaded;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& v = list[i];
    const std::string where = path + ": record " + std::to_string(i);
    if (!v.isObject() || !v["cid"].isString() || v["cid"].asString().empty()) {
      error = where + " has no cid";
      return false;
    }
    if (!v.isMember("vid") && !v.isMember("duration")) continue;
    WatchHistoryRecord record;
    record.cid = lx::Utf8ToWide(v["cid"].asString());
    if (v.isMember("vid") && !Text(v["vid"], record.vid)) {
      error = where + ": \"vid\" is not a text";
      return false;
    }
    if (v.isMember("episode") && !Text(v["episode"], record.episode)) {
      error = where + ": \"episode\" is not a text";
      return false;
    }
    if (v.isMember("kind") && !Whole(v["kind"], record.kind)) {
      error = where + ": \"kind\" is not a whole number";
      return false;
    }
    if (v.isMember("position") && !Whole(v["position"], record.position)) {
      error = where + ": \"position\" is not a whole number";
      return false;
    }
    if (v.isMember("duration") && !Whole(v["duration"], record.duration)) {
      error = where + ": \"duration\" is not a whole number";
      return false;
    }
    loaded[record.cid] = record;
  }
  std::lock_guard lock(S().mutex);
  S().records = std::move(loaded);
  return true;
}

}  // namespace lx::plat
