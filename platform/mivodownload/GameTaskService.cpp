#include "mivodownload/GameTaskService.h"

#include <cstdlib>
#include <mutex>

#include "com/ComPtr.h"

namespace {

using lx::plat::GameTaskRecord;

std::mutex& Mutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

GameTaskRecord* Find(const std::wstring& id);

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

// Reads the table's record of its game at every call, so a test that
// changes a task sees readers follow.
class CGameTask : public lx::com::TComObject<CGameTask, IMivoGameTask> {
 public:
  explicit CGameTask(std::wstring id) : m_id(std::move(id)) {}
  const std::wstring& Id() const { return m_id; }

  HRESULT GetGameId(BSTR* p) override { return Str(p, &GameTaskRecord::gameId); }
  HRESULT GetGameName(BSTR* p) override { return Str(p, &GameTaskRecord::gameName); }
  HRESULT GetPicUrl(BSTR* p) override { return Str(p, &GameTaskRecord::picUrl); }
  HRESULT GetKind(LONG* p) override { return Val(p, &GameTaskRecord::kind); }
  HRESULT GetTotalAmount(ULONGLONG* p) override { return Val(p, &GameTaskRecord::totalAmount); }
  HRESULT GetDoneAmount(ULONGLONG* p) override { return Val(p, &GameTaskRecord::doneAmount); }
  HRESULT GetStateCode(LONG* p) override { return Val(p, &GameTaskRecord::stateCode); }
  HRESULT GetErrorMsg(BSTR* p) override { return Str(p, &GameTaskRecord::errorMsg); }
  HRESULT GetErrorCode(BSTR* p) override { return Str(p, &GameTaskRecord::errorCode); }
  HRESULT GetFlagA(LONG* p) override { return Val(p, &GameTaskRecord::flagA); }
  HRESULT GetFlagB(LONG* p) override { return Val(p, &GameTaskRecord::flagB); }
  HRESULT GetCheckValue(LONG* p) override { return Val(p, &GameTaskRecord::checkValue); }
  HRESULT GetHeldFlag(LONG* p) override { return Val(p, &GameTaskRecord::held); }
  HRESULT GetPhaseDone(ULONGLONG* p) override { return Val(p, &GameTaskRecord::phaseDone); }
  HRESULT GetPhaseTotal(ULONGLONG* p) override { return Val(p, &GameTaskRecord::phaseTotal); }
  HRESULT GetPhaseStart(ULONG* p) override { return Val(p, &GameTaskRecord::phaseStart); }
  HRESULT GetPhaseEnd(ULONG* p) override { return Val(p, &GameTaskRecord::phaseEnd); }
  HRESULT GetErrorNumber(LONG* p) override { return Val(p, &GameTaskRecord::errorNumber); }

 private:
  HRESULT Str(BSTR* p, std::wstring GameTaskRecord::*field) {
    std::lock_guard lock(Mutex());
    const GameTaskRecord* r = Find(m_id);
    return lx::com::CopyToBstr(r ? r->*field : std::wstring(), p);
  }
  template <typename V>
  HRESULT Val(V* p, V GameTaskRecord::*field) {
    std::lock_guard lock(Mutex());
    const GameTaskRecord* r = Find(m_id);
    return lx::com::CopyToOut(r ? r->*field : V{}, p);
  }
  std::wstring m_id;
};

struct Table {
  std::vector<GameTaskRecord> records;
  std::vector<CComPtr<CGameTask>> objects;  // the service's own reference, by game
  std::vector<std::wstring> calls;
};

Table& T() {
  static Table* t = new Table;
  return *t;
}

GameTaskRecord* Find(const std::wstring& id) {
  for (auto& r : T().records)
    if (r.gameId == id) return &r;
  return nullptr;
}

CGameTask* ObjectOf(const std::wstring& id) {
  for (auto& o : T().objects)
    if (o->Id() == id) return o.p;
  return nullptr;
}

void Put(const GameTaskRecord& record) {
  if (GameTaskRecord* r = Find(record.gameId)) {
    *r = record;
    return;
  }
  T().records.push_back(record);
  CComPtr<CGameTask> object;
  object.Attach(CGameTask::CreateInstance(record.gameId));
  T().objects.push_back(object);
}

std::wstring Describe(const GameDownloadRequest& r) {
  return L"id=" + Text(r.bsGameId) + L" url=" + Text(r.bsUrl) + L" file=" + Text(r.bsFileType) +
         L" name=" + Text(r.bsGameName) + L" pic=" + Text(r.bsPicUrl) + L" md5=" + Text(r.bsMd5) +
         L" exist=" + Text(r.bsExistRootKey) + L"|" + Text(r.bsExistSubKey) + L"|" + Text(r.bsExistKeyName) +
         L" open=" + Text(r.bsOpenRootKey) + L"|" + Text(r.bsOpenSubKey) + L"|" + Text(r.bsOpenKeyName) +
         L" append=" + Text(r.bsOpenAppendPath) + L" package=" + Text(r.bsPackageName) +
         L" type=" + std::to_wstring(r.lGameType) + L" src=" + std::to_wstring(r.lGameSrc) + L" ext=" +
         Text(r.bsExt1) + L"|" + Text(r.bsExt2) + L"|" + Text(r.bsExt3);
}

class CGameDownloadService : public lx::com::TComObject<CGameDownloadService, IMivoGameDownloadService> {
 public:
  HRESULT ResumeDownload(BSTR id) override { return Call(L"ResumeDownload " + Text(id)); }
  HRESULT PauseDownload(BSTR id) override { return Call(L"PauseDownload " + Text(id)); }
  HRESULT CancelDownload(BSTR id, LONG remove, LONG flag) override {
    return Call(L"CancelDownload " + Text(id) + L" " + std::to_wstring(remove) + L" " + std::to_wstring(flag));
  }
  HRESULT GetAllTasks(ULONG* pCount, IMivoGameTask*** ppp) override {
    if (!pCount || !ppp) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"GetAllTasks");
    *pCount = static_cast<ULONG>(T().objects.size());
    *ppp = nullptr;
    if (T().objects.empty()) return S_OK;
    auto** array = static_cast<IMivoGameTask**>(std::malloc(sizeof(IMivoGameTask*) * T().objects.size()));
    for (std::size_t i = 0; i < T().objects.size(); ++i) {
      array[i] = T().objects[i].p;
      array[i]->AddRef();
    }
    *ppp = array;
    return S_OK;
  }
  HRESULT HasTask(BSTR id, LONG flag, LONG* pResult) override {
    if (!pResult) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"HasTask " + Text(id) + L" " + std::to_wstring(flag));
    *pResult = Find(Text(id)) ? 1 : 0;
    return S_OK;
  }
  // A new game gets a task that is downloading.
  HRESULT StartDownload(const GameDownloadRequest* r, LONG* pResult) override {
    if (!r || !pResult) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"StartDownload " + Describe(*r));
    const std::wstring id = Text(r->bsGameId);
    *pResult = 0;
    if (id.empty()) return S_OK;
    if (!Find(id)) {
      GameTaskRecord record;
      record.gameId = id;
      record.gameName = Text(r->bsGameName);
      record.picUrl = Text(r->bsPicUrl);
      record.kind = r->lGameType;
      record.stateCode = 1;
      Put(record);
    }
    *pResult = 1;
    return S_OK;
  }
  HRESULT InstallGame(BSTR id) override { return Call(L"InstallGame " + Text(id)); }
  HRESULT GetTask(BSTR id, LONG flag, IMivoGameTask** pp) override {
    if (!pp) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"GetTask " + Text(id) + L" " + std::to_wstring(flag));
    *pp = ObjectOf(Text(id));
    return S_OK;
  }
  HRESULT OpenGame(BSTR id, LONG* pResult) override {
    if (!pResult) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"OpenGame " + Text(id));
    *pResult = Find(Text(id)) ? 1 : 0;
    return S_OK;
  }
  HRESULT RefreshDownload(const GameDownloadRequest* r) override {
    if (!r) return E_POINTER;
    return Call(L"RefreshDownload " + Describe(*r));
  }

 private:
  static HRESULT Call(std::wstring line) {
    std::lock_guard lock(Mutex());
    T().calls.push_back(std::move(line));
    return S_OK;
  }
};


}  // namespace

namespace lx::plat {

void SetGameTask(const GameTaskRecord& record) {
  std::lock_guard lock(Mutex());
  Put(record);
}

void RemoveGameTask(const std::wstring& gameId) {
  std::lock_guard lock(Mutex());
  auto& recs = T().records;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    if (recs[i].gameId != gameId) continue;
    recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  auto& objs = T().objects;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    if (objs[i]->Id() != gameId) continue;
    objs.erase(objs.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
}

std::vector<GameTaskRecord> GameTasks() {
  std::lock_guard lock(Mutex());
  return T().records;
}

std::vector<std::wstring> GameTaskServiceCalls() {
  std::lock_guard lock(Mutex());
  return T().calls;
}

std::size_t OutstandingGameTaskReferences() {
  std::lock_guard lock(Mutex());
  std::size_t n = 0;
  for (const auto& o : T().objects) n += o->DebugRefCount() - 1;
  return n;
}

void ResetGameTaskService() {
  {
    std::lock_guard lock(Mutex());
    T().records.clear();
    T().objects.clear();
    T().calls.clear();
  }
}

IMivoGameDownloadService* GameTaskTable() {
  // Kept for the process: the module's service object forwards to it.
  static IMivoGameDownloadService* table = CGameDownloadService::CreateInstance();
  return table;
}

}  // namespace lx::plat
