/*
 * Takes follow requests from manager objects and answers them later as events on the UI loop. The
 * managers share one process-wide state under a mutex: the followed set, the error code, the
 * request log and the lists of who asked about what. A request records the manager's interest and
 * posts an answer; the answer updates the followed set, picks the receivers under the lock and
 * fires after leaving it. Managers enter the lists when constructed and leave them when destroyed.
 */
#include "dromel/FollowMgr.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"

namespace {

class CFollowMgr;

// The manager pointers here hold no references. They stay valid because each manager's destructor
// takes itself out of the lists under the same mutex.
struct State {
  std::mutex mutex;
  std::vector<std::wstring> calls;
  std::set<std::pair<LONG, std::wstring>> followed;
  LONG error = 0;
  // The live managers, in creation order (the order answers are fired in).
  std::vector<CFollowMgr*> managers;
  // The managers that asked about an id, and those that asked nothing yet;
  // an answer about an id reaches only these.
  std::unordered_map<std::wstring, std::vector<CFollowMgr*>> askedBy;
  std::vector<CFollowMgr*> unnamed;
  unsigned long long nextSerial = 0;
  std::size_t sinkCalls = 0;
};

void Erase(std::vector<CFollowMgr*>& v, CFollowMgr* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }

State& S() {
  // Allocated once and not deleted, so a manager destroyed late in process exit still finds the
  // state and its mutex.
  static State* state = new State;
  return *state;
}

std::wstring Text(BSTR bstr) { return bstr ? std::wstring(bstr, SysStringLen(bstr)) : std::wstring(); }

class CFollowMgr : public lx::com::TEventSourceObject<CFollowMgr, IFollowMgr> {
 public:
  CFollowMgr() : TEventSourceObject({DIID__IFollowMgrEvent}) {
    std::lock_guard lock(S().mutex);
    m_serial = S().nextSerial++;
    S().managers.push_back(this);
    S().unnamed.push_back(this);
  }
  ~CFollowMgr() override {
    std::lock_guard lock(S().mutex);
    Erase(S().managers, this);
    // m_asked tells which lists hold this manager: none asked means the unnamed list, otherwise
    // one askedBy entry per id. Entries left without managers are erased, so ids don't pile up.
    if (m_asked.empty()) Erase(S().unnamed, this);
    for (const std::wstring& id : m_asked) {
      auto it = S().askedBy.find(id);
      if (it == S().askedBy.end()) continue;
      Erase(it->second, this);
      if (it->second.empty()) S().askedBy.erase(it);
    }
  }

  HRESULT Follow(LONG lType, BSTR bstrId) override { return Request(2, L"Follow", lType, bstrId); }
  HRESULT Unfollow(LONG lType, BSTR bstrId) override { return Request(3, L"Unfollow", lType, bstrId); }
  HRESULT CheckFollow(LONG lType, BSTR bstrId) override { return Request(4, L"CheckFollow", lType, bstrId); }

 private:
  HRESULT Request(DISPID id, const wchar_t* szName, LONG lType, BSTR bstrId) {
    const std::wstring strId = Text(bstrId);
    {
      std::lock_guard lock(S().mutex);
      S().calls.push_back(std::wstring(szName) + L" " + std::to_wstring(lType) + L" " + strId);
      // This test must come before the insert below, which makes m_asked non-empty. The first
      // request moves the manager out of the unnamed list, even when its id is empty.
      if (m_asked.empty()) Erase(S().unnamed, this);
      // A repeated id isn't added again, so the manager gets one event per answer however often it
      // asked about that id.
      if (m_asked.insert(strId).second) S().askedBy[strId].push_back(this);
    }
    // The closure captures values and no manager pointer. The receivers are looked up when the
    // answer runs, so a manager destroyed in between is simply absent.
    lx::plat::UiLoop::Instance().Post([id, lType, strId] { Answer(id, lType, strId); });
    return S_OK;
  }

 public:
  static void ListChanged(LONG lType) {
    LONG lError = 0;
    std::vector<CFollowMgr*> managers;
    {
      std::lock_guard lock(S().mutex);
      lError = S().error;
      managers = S().managers;
    }
    // References are taken on the whole copy before the first event, so a sink that releases a
    // manager can't destroy one still waiting for its turn.
    for (CFollowMgr* p : managers) p->AddRef();
    for (CFollowMgr* p : managers) {
      CountSinks(p);
      p->Events()->Fire(DIID__IFollowMgrEvent, 1, {CComVariant(lType), CComVariant(lError)});
    }
    for (CFollowMgr* p : managers) p->Release();
  }

  // Event ids equal the request ids. A successful Follow of type 2 and id "a" adds (2, "a") and
  // fires event 2 with 0, 2, "a", 0. A later CheckFollow fires event 4 with the same values and a
  // fifth argument, 1.
  static void Answer(DISPID id, LONG lType, const std::wstring& strId) {
    LONG lError = 0;
    LONG lState = 0;
    std::vector<CFollowMgr*> managers;
    {
      std::lock_guard lock(S().mutex);
      lError = S().error;
      const auto key = std::make_pair(lType, strId);
      if (lError == 0 && id == 2) S().followed.insert(key);
      if (lError == 0 && id == 3) S().followed.erase(key);
      lState = S().followed.count(key) ? 1 : 0;
      managers = S().unnamed;
      if (auto it = S().askedBy.find(strId); it != S().askedBy.end())
        managers.insert(managers.end(), it->second.begin(), it->second.end());
      // The two source lists share no manager, so there are no duplicates to remove. Sorting by
      // serial restores creation order: unnamed managers 0 and 3 plus asker 1 are told as 0, 1, 3.
      std::sort(managers.begin(), managers.end(),
                [](const CFollowMgr* a, const CFollowMgr* b) { return a->m_serial < b->m_serial; });
    }
    for (CFollowMgr* p : managers) p->AddRef();
    for (CFollowMgr* p : managers) {
      CountSinks(p);
      std::vector<CComVariant> args = {CComVariant(static_cast<LONG>(0)), CComVariant(lType), CComVariant(strId.c_str()),
                                       CComVariant(lError)};
      if (id == 4) args.emplace_back(lState);
      p->Events()->Fire(DIID__IFollowMgrEvent, id, args);
    }
    for (CFollowMgr* p : managers) p->Release();
  }

 private:
  static void CountSinks(CFollowMgr* p) {
    // The sinks are counted before the lock is taken, keeping the call into the event source
    // outside the mutex.
    const std::size_t n = p->Events()->SinkCount(DIID__IFollowMgrEvent);
    std::lock_guard lock(S().mutex);
    S().sinkCalls += n;
  }

  unsigned long long m_serial = 0;
  // The ids this manager asked about (under the state's mutex).
  std::set<std::wstring> m_asked;
};

const bool g_registered = (lx::plat::RegisterFollowMgr(), true);

}  // namespace

namespace lx::plat {

void RegisterFollowMgr() {
  lx::com::ClassRegistry::Instance().Register(L"Dromel.dll", CLSID_FollowMgr, []() -> IUnknown* {
    return static_cast<IFollowMgr*>(CFollowMgr::CreateInstance());
  });
}

std::vector<std::wstring> FollowMgrCalls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

void SetFollowed(LONG lType, const std::wstring& id, bool followed) {
  std::lock_guard lock(S().mutex);
  if (followed) S().followed.insert({lType, id});
  else S().followed.erase({lType, id});
}

bool IsFollowed(LONG lType, const std::wstring& id) {
  std::lock_guard lock(S().mutex);
  return S().followed.count({lType, id}) != 0;
}

void RaiseFollowListChanged(LONG lType) {
  // Posting means the caller returns before sinks run; the error code sent is the one set when the
  // event fires.
  lx::plat::UiLoop::Instance().Post([lType] { CFollowMgr::ListChanged(lType); });
}

void SetFollowErrorCode(LONG lError) {
  std::lock_guard lock(S().mutex);
  S().error = lError;
}

void ResetFollowMgr() {
  // The manager lists, their asked ids and the serial counter are kept, because live managers
  // carry on across a reset and still remove themselves later.
  std::lock_guard lock(S().mutex);
  S().calls.clear();
  S().followed.clear();
  S().error = 0;
  S().sinkCalls = 0;
}

std::size_t FollowSinkCalls() {
  std::lock_guard lock(S().mutex);
  return S().sinkCalls;
}

}  // namespace lx::plat
