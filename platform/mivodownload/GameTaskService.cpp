/*
 * Holds a process-wide table of game tasks and the service object that operates on it. Each game
 * has a record with the data and a CGameTask object that callers read it through; the object
 * stores only the game id and looks the record up at each call. Service operations log a line and
 * then act on the table, while the host and tests fill it through Put, directly or from JSON. One
 * mutex guards records, objects and log alike, and the private helpers that touch the table expect
 * their caller to hold it.
 */
#include "mivodownload/GameTaskService.h"

#include <json/value.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"
#include "com/CatalogDocument.h"
#include "com/Text.h"

namespace {

using lx::plat::GameTaskRecord;

// Not recursive: a function that holds it must not call another that locks, such as GameTasks or
// an object's getter. It is never deleted, so it outlives static destruction.
std::mutex& Mutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

GameTaskRecord* Find(const std::wstring& id);

// Takes the length from the BSTR, so embedded null characters are kept; a null BSTR becomes an
// empty text.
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
  // The member pointer picks the field, so all text getters share this lookup. Once the record has
  // been removed the object still answers, with an empty text. The copy is made under the lock
  // because the record pointer may go stale after it.
  HRESULT Str(BSTR* p, std::wstring GameTaskRecord::*field) {
    std::lock_guard lock(Mutex());
    const GameTaskRecord* r = Find(m_id);
    return lx::com::CopyToBstr(r ? r->*field : std::wstring(), p);
  }
  template <typename V>
  HRESULT Val(V* p, V GameTaskRecord::*field) {
    // For a removed record this gives the type's zero, not the record's default: kind then reads
    // 0, not 3.
    std::lock_guard lock(Mutex());
    const GameTaskRecord* r = Find(m_id);
    return lx::com::CopyToOut(r ? r->*field : V{}, p);
  }
  std::wstring m_id;
};

// Records and objects run in step: Put adds to both, and RemoveGameTask and the reset take from
// both. Code that changes one must change the other, since GetAllTasks and GetTask go by the
// objects while HasTask goes by the records.
struct Table {
  std::vector<GameTaskRecord> records;
  std::vector<CComPtr<CGameTask>> objects;  // the service's own reference, by game
  std::vector<std::wstring> calls;
};

Table& T() {
  static Table* t = new Table;
  return *t;
}

// The pointer leads into the vector, so it holds only until a record is added or erased and only
// while the lock is held.
GameTaskRecord* Find(const std::wstring& id) {
  for (auto& r : T().records)
    if (r.gameId == id) return &r;
  return nullptr;
}

// Returns the table's own pointer without adding a reference.
CGameTask* ObjectOf(const std::wstring& id) {
  for (auto& o : T().objects)
    if (o->Id() == id) return o.p;
  return nullptr;
}

// Replacing a record leaves its object alone: the object finds the record by id, so readers that
// already hold it see the new values at their next call.
void Put(const GameTaskRecord& record) {
  if (GameTaskRecord* r = Find(record.gameId)) {
    *r = record;
    return;
  }
  T().records.push_back(record);
  CComPtr<CGameTask> object;
  // Attach takes over the reference the new object is born with. Plain assignment would add
  // another, which OutstandingGameTaskReferences would then report as held outside.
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

// Where an operation has required pointers, it checks them before it logs, so a call refused with
// E_POINTER leaves no line. Every other call is logged, even when it changes nothing.
class CGameDownloadService : public lx::com::TComObject<CGameDownloadService, IMivoGameDownloadService> {
 public:
  // Resuming moves a paused task back to running, pausing a running one to
  // paused; a task in any other state is left as it is.
  HRESULT ResumeDownload(BSTR id) override {
    return Move(L"ResumeDownload ", id, lx::plat::kGameTaskPaused, lx::plat::kGameTaskRunning);
  }
  HRESULT PauseDownload(BSTR id) override {
    return Move(L"PauseDownload ", id, lx::plat::kGameTaskRunning, lx::plat::kGameTaskPaused);
  }
  // Only logged: the task stays in the table with its state, whatever the remove value is.
  HRESULT CancelDownload(BSTR id, LONG remove, LONG flag) override {
    return Call(L"CancelDownload " + Text(id) + L" " + std::to_wstring(remove) + L" " + std::to_wstring(flag));
  }
  HRESULT GetAllTasks(ULONG* pCount, IMivoGameTask*** ppp) override {
    if (!pCount || !ppp) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"GetAllTasks");
    *pCount = static_cast<ULONG>(T().objects.size());
    *ppp = nullptr;
    // An empty table is a success with count 0 and a null array, so there is nothing for the
    // caller to free.
    if (T().objects.empty()) return S_OK;
    auto** array = static_cast<IMivoGameTask**>(std::malloc(sizeof(IMivoGameTask*) * T().objects.size()));
    for (std::size_t i = 0; i < T().objects.size(); ++i) {
      array[i] = T().objects[i].p;
      // Each element gets its own reference, so the caller's objects stay alive even if the task
      // is removed from the table meanwhile.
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
  // A new game gets a task that is running.
  HRESULT StartDownload(const GameDownloadRequest* r, LONG* pResult) override {
    if (!r || !pResult) return E_POINTER;
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"StartDownload " + Describe(*r));
    const std::wstring id = Text(r->bsGameId);
    *pResult = 0;
    // A request without a game id is logged and answered with S_OK, but with result 0 and no task.
    if (id.empty()) return S_OK;
    // A game already in the table answers 1 and keeps its record as it is, so starting a paused
    // task again does not resume it.
    if (!Find(id)) {
      GameTaskRecord record;
      record.gameId = id;
      record.gameName = Text(r->bsGameName);
      record.picUrl = Text(r->bsPicUrl);
      record.kind = r->lGameType;
      record.stateCode = lx::plat::kGameTaskRunning;
      Put(record);
    }
    *pResult = 1;
    return S_OK;
  }
  // A downloaded task that is not installed starts installing: kind 3 by
  // flag B, kind 2 by state code 7 (from its downloaded codes 4, 8, 9).
  HRESULT InstallGame(BSTR id) override {
    std::lock_guard lock(Mutex());
    T().calls.push_back(L"InstallGame " + Text(id));
    GameTaskRecord* r = Find(Text(id));
    // An unknown game also gets S_OK, so the result does not tell whether anything started.
    if (!r || r->flagA != 0) return S_OK;
    if (r->kind == 3 && r->held != 0) r->flagB = 1;
    // A kind 2 task in state 4 goes to 7; a second call finds 7, which is not among the accepted
    // codes, and changes nothing.
    if (r->kind == 2 && (r->stateCode == 4 || r->stateCode == 8 || r->stateCode == 9)) r->stateCode = 7;
    return S_OK;
  }
  HRESULT GetTask(BSTR id, LONG flag, IMivoGameTask** pp) override {
    if (!pp) return E_POINTER;
    std::lock_guard lock(Mutex());
    // The object handed out lives only as long as the table holds it: RemoveGameTask or the reset
    // may destroy it, unless the caller adds a reference of its own.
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
  // Logs the call first, then changes the state only if it is the expected one. Look-up and change
  // share one lock, so no other call can alter the state in between. S_OK comes back in every
  // case, also for an unknown game.
  static HRESULT Move(const wchar_t* szOp, BSTR id, LONG from, LONG to) {
    std::lock_guard lock(Mutex());
    T().calls.push_back(szOp + Text(id));
    GameTaskRecord* r = Find(Text(id));
    if (r && r->stateCode == from) r->stateCode = to;
    return S_OK;
  }
  static HRESULT Call(std::wstring line) {
    std::lock_guard lock(Mutex());
    T().calls.push_back(std::move(line));
    return S_OK;
  }
};

// The record's fields by their names, for the catalogue's JSON.
template <typename V>
struct Field {
  // The name is compared with the JSON key and must match it exactly, case included; the member
  // pointer then says where the value goes.
  const char* name;
  V GameTaskRecord::*member;
};
// The value type of a list decides which JSON check its fields get, so a new record field belongs
// in the list of its own type. The game id is in none of them because ReadTaskJson reads it
// separately.
const Field<std::wstring> kTextFields[] = {
    {"gameName", &GameTaskRecord::gameName}, {"picUrl", &GameTaskRecord::picUrl},
    {"errorMsg", &GameTaskRecord::errorMsg}, {"errorCode", &GameTaskRecord::errorCode}};
const Field<LONG> kLongFields[] = {{"kind", &GameTaskRecord::kind},         {"stateCode", &GameTaskRecord::stateCode},
                                   {"flagA", &GameTaskRecord::flagA},       {"flagB", &GameTaskRecord::flagB},
                                   {"checkValue", &GameTaskRecord::checkValue}, {"held", &GameTaskRecord::held},
                                   {"errorNumber", &GameTaskRecord::errorNumber}};
const Field<ULONGLONG> kAmountFields[] = {{"totalAmount", &GameTaskRecord::totalAmount},
                                          {"doneAmount", &GameTaskRecord::doneAmount},
                                          {"phaseDone", &GameTaskRecord::phaseDone},
                                          {"phaseTotal", &GameTaskRecord::phaseTotal}};
const Field<ULONG> kPercentFields[] = {{"phaseStart", &GameTaskRecord::phaseStart},
                                       {"phaseEnd", &GameTaskRecord::phaseEnd}};

// One task of the JSON; false with the reason for anything not of its form.
bool ReadTaskJson(const Json::Value& v, GameTaskRecord& r, std::string& why) {
  if (!v.isObject()) {
    why = "a task that is not an object";
    return false;
  }
  if (!v["gameId"].isString() || v["gameId"].asString().empty()) {
    why = "a task without a text \"gameId\"";
    return false;
  }
  r.gameId = lx::Utf8ToWide(v["gameId"].asString());
  const std::string at = " of task \"" + v["gameId"].asString() + "\"";
  // Walks the names that are present, not the known fields. That is how an unknown name is
  // noticed, and why a field left out keeps the value r came with.
  for (const std::string& name : v.getMemberNames()) {
    if (name == "gameId") continue;
    const Json::Value& x = v[name];
    // Two flags keep the two errors apart: known says that some list has the name, ok that its
    // value also had the right type.
    bool known = false, ok = false;
    for (const auto& f : kTextFields) {
      if (name != f.name) continue;
      known = true;
      // The assignment inside the condition is intended: it stores the outcome of the check for
      // the test after the loops, and the field is written only when the check passed.
      if ((ok = x.isString())) r.*f.member = lx::Utf8ToWide(x.asString());
    }
    for (const auto& f : kLongFields) {
      if (name != f.name) continue;
      known = true;
      if ((ok = x.isInt())) r.*f.member = x.asInt();
    }
    for (const auto& f : kAmountFields) {
      if (name != f.name) continue;
      known = true;
      // The unsigned check also refuses negative numbers, so "doneAmount": -1 ends as a value of
      // the wrong kind.
      if ((ok = x.isUInt64())) r.*f.member = x.asUInt64();
    }
    for (const auto& f : kPercentFields) {
      if (name != f.name) continue;
      known = true;
      if ((ok = x.isUInt())) r.*f.member = x.asUInt();
    }
    if (!known) {
      why = "an unknown field \"" + name + "\"" + at;
      return false;
    }
    if (!ok) {
      why = "a value of the wrong kind for \"" + name + "\"" + at;
      return false;
    }
  }
  return true;
}

}  // namespace

namespace lx::plat {

namespace {

// The tasks of a document added or replaced: how many, or -1 with why.
int TakeGameTasks(const std::string& json, std::string& whyNot) {
  // Lets each error path set the reason and return -1 in one statement; an empty reason from the
  // parser becomes "not JSON".
  auto fail = [&whyNot](std::string why) {
    whyNot = why.empty() ? std::string("not JSON") : std::move(why);
    return -1;
  };
  std::string why;
  Json::Value root;
  if (!ParseJson(json, root, why)) return fail(why);
  if (!root.isObject() || !root["tasks"].isArray()) return fail("no \"tasks\" list");
  std::vector<GameTaskRecord> records;
  std::set<std::wstring> seen;
  for (const Json::Value& v : root["tasks"]) {
    GameTaskRecord r;
    if (!ReadTaskJson(v, r, why)) return fail(why);
    // Only repeats within this document are refused. A game that is already in the table is no
    // error; its record is replaced.
    if (!seen.insert(r.gameId).second) return fail("task \"" + v["gameId"].asString() + "\" listed twice");
    records.push_back(std::move(r));
  }
  // The lock is taken once the whole document has been read: a bad task returns before anything is
  // stored, and other threads see all of the new tasks or none.
  std::lock_guard lock(Mutex());
  for (const auto& r : records) Put(r);
  // Counts replaced tasks as well as added ones; an empty list gives 0, which LoadGameTasks takes
  // as success.
  return static_cast<int>(records.size());
}

}  // namespace

bool LoadGameTasks(const std::string& json, std::string* error) {
  std::string why;
  if (TakeGameTasks(json, why) >= 0) return true;
  if (error) *error = why;
  return false;
}

int LoadGameTaskCatalog(const std::wstring& dir, std::string* error) {
  return lx::LoadCatalogDocument(dir, "games.json", error, TakeGameTasks);
}

void SetGameTask(const GameTaskRecord& record) {
  std::lock_guard lock(Mutex());
  Put(record);
}

// An object that a caller still holds outlives the removal and reads empty or zero values. If the
// same id is added later, the table makes a new object, but the old one reads the new record too.
// An unknown id changes nothing.
void RemoveGameTask(const std::wstring& gameId) {
  std::lock_guard lock(Mutex());
  auto& recs = T().records;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    if (recs[i].gameId != gameId) continue;
    recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(i));
    // One match is enough, since Put never stores a second record for an id.
    break;
  }
  auto& objs = T().objects;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    if (objs[i]->Id() != gameId) continue;
    // Drops the table's reference and may destroy the object while the lock is held, so a
    // CGameTask destructor must not lock the mutex.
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

std::vector<std::wstring> GameTaskActionCalls() {
  std::vector<std::wstring> out;
  // The loop runs over a copy of the log, so moving lines out of it leaves the table's own log
  // whole. GetAllTasks has no values and is compared as a whole line; the other two are matched by
  // prefix.
  for (auto& line : GameTaskServiceCalls())
    if (line.rfind(L"GetTask ", 0) != 0 && line.rfind(L"HasTask ", 0) != 0 && line != L"GetAllTasks")
      out.push_back(std::move(line));
  return out;
}

std::size_t OutstandingGameTaskReferences() {
  std::lock_guard lock(Mutex());
  std::size_t n = 0;
  // Subtracts the table's own reference from each count: two objects with counts 1 and 3 give 0 +
  // 2 = 2. References to objects already removed from the table are not seen.
  for (const auto& o : T().objects) n += o->DebugRefCount() - 1;
  return n;
}

// Objects that callers still hold survive this and read empty or zero values until their game is
// added again.
void ResetGameTaskService() {
  {
    std::lock_guard lock(Mutex());
    T().records.clear();
    T().objects.clear();
    T().calls.clear();
  }
}

// The reset empties the data and not this object, so the pointer stays valid across resets.
// Callers get it without a reference of their own.
IMivoGameDownloadService* GameTaskTable() {
  // Kept for the process: the module's service object forwards to it.
  static IMivoGameDownloadService* table = CGameDownloadService::CreateInstance();
  return table;
}

}  // namespace lx::plat
