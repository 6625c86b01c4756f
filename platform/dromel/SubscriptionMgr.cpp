/*
 * Simulates a subscription service on three sets of ids held in memory. Each request is checked,
 * logged and posted to the UI loop; the set changes only when the posted answer runs, not when the
 * call returns. The answer picks its error code, updates or reads the set, and fires the event at
 * the managers alive at that moment. One mutex guards the shared state and is released before
 * sinks are called.
 */
#include "dromel/SubscriptionMgr.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"

namespace {

class CSubscriptionMgr;

// Shared by all managers. The manager pointers are not counted references: the constructor adds an
// object and the destructor takes it out.
struct State {
  std::mutex mutex;
  std::vector<std::wstring> subscribed;  // every Subscribe, in order
  std::vector<std::wstring> calls;
  std::set<std::wstring> current;
  std::set<std::wstring> users;   // followed vuids
  std::set<std::wstring> vcuids;  // subscribed vcuids
  LONG error = 0;
  std::map<DISPID, LONG> eventErrors;
  // The live managers; an answer reaches the sinks of each of them.
  std::vector<CSubscriptionMgr*> managers;
};

State& S() {
  static State* state = new State;
  return *state;
}

class CSubscriptionMgr : public lx::com::TEventSourceObject<CSubscriptionMgr, IMivoSubscriptionMgr> {
 public:
  CSubscriptionMgr() : TEventSourceObject({DIID__ISubscriptionMgrEvent}) {
    std::lock_guard lock(S().mutex);
    S().managers.push_back(this);
  }
  ~CSubscriptionMgr() override {
    std::lock_guard lock(S().mutex);
    auto& v = S().managers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

  HRESULT Subscribe(BSTR bstrId) override {
    if (!bstrId || SysStringLen(bstrId) == 0) return E_INVALIDARG;
    const std::wstring id(bstrId, SysStringLen(bstrId));
    {
      // Logged in its own list rather than in calls, which is why this method does not go through
      // Request.
      std::lock_guard lock(S().mutex);
      S().subscribed.push_back(id);
    }
    Post(2, id);
    return S_OK;
  }
  HRESULT Unsubscribe(BSTR bstrId) override { return Request(3, L"Unsubscribe", bstrId); }
  HRESULT CheckSubscription(BSTR bstrId) override { return Request(4, L"CheckSubscription", bstrId); }
  HRESULT FollowUser(BSTR bstrVuid) override { return Request(5, L"FollowUser", bstrVuid); }
  HRESULT UnfollowUser(BSTR bstrVuid) override { return Request(6, L"UnfollowUser", bstrVuid); }
  HRESULT CheckFollowUser(BSTR bstrVuid) override { return Request(7, L"CheckFollowUser", bstrVuid); }
  HRESULT SubscribeVcuid(BSTR bstrVcuid) override { return Request(8, L"SubscribeVcuid", bstrVcuid); }
  HRESULT UnsubscribeVcuid(BSTR bstrVcuid) override { return Request(9, L"UnsubscribeVcuid", bstrVcuid); }
  HRESULT CheckVcuid(BSTR bstrVcuid) override { return Request(10, L"CheckVcuid", bstrVcuid); }

 private:
  // Common path of the other eight operations. The DISPID passed in is the event that will answer,
  // and it also tells Answer which set to use and what to do with it.
  static HRESULT Request(DISPID id, const wchar_t* szName, BSTR bstrId) {
    if (!bstrId || SysStringLen(bstrId) == 0) return E_INVALIDARG;
    const std::wstring strId(bstrId, SysStringLen(bstrId));
    {
      std::lock_guard lock(S().mutex);
      S().calls.push_back(std::wstring(szName) + L" " + strId);
    }
    Post(id, strId);
    return S_OK;
  }
  static void Post(DISPID id, const std::wstring& strId) {
    // Captures no manager, so the answer still goes out to the remaining managers if the one that
    // was asked is gone by then.
    lx::plat::UiLoop::Instance().Post([id, strId] { Answer(id, strId); });
  }
  static void Answer(DISPID id, const std::wstring& strId) {
    LONG lError = 0, lState = 0;
    std::vector<CSubscriptionMgr*> managers;
    {
      std::lock_guard lock(S().mutex);
      // A code set for this event wins over the general one, even when it is 0: with a general
      // code of 5 and 0 set for event 3, unsubscribing succeeds while the other requests fail.
      const auto code = S().eventErrors.find(id);
      lError = code != S().eventErrors.end() ? code->second : S().error;
      // Events 2-4 act on the subscriptions, 5-7 on the users, 8-10 on the vcuids.
      std::set<std::wstring>& set = id <= 4 ? S().current : id <= 7 ? S().users : S().vcuids;
      // The events repeat in groups of three from 2 on. Event 6 gives (6 - 2) % 3 = 1, a removal
      // from users; event 10 gives 8 % 3 = 2, a state query on vcuids.
      const int step = (id - 2) % 3;  // 0 add, 1 remove, 2 state
      if (lError == 0 && step == 0) set.insert(strId);
      if (lError == 0 && step == 1) set.erase(strId);
      // Read after the change and regardless of lError, so a failed state query still reports the
      // real membership.
      lState = set.count(strId) ? 1 : 0;
      // Copied so that the lock is not held while sinks run; a sink may call back into functions
      // that take the same non-recursive mutex.
      managers = S().managers;
    }
    // References are taken on all managers before the first sink runs, because a sink may release
    // a manager that is still to come in the loop.
    for (CSubscriptionMgr* p : managers) p->AddRef();
    for (CSubscriptionMgr* p : managers) {
      std::vector<CComVariant> args = {CComVariant(strId.c_str()), CComVariant(lError)};
      // Only the three state events carry a third argument.
      if (id == 4 || id == 7 || id == 10) args.emplace_back(lState);
      p->Events()->Fire(DIID__ISubscriptionMgrEvent, id, args);
    }
    for (CSubscriptionMgr* p : managers) p->Release();
  }
};

// The comma expression makes registration run during static initialization, with no explicit call
// needed.
const bool g_registered = (lx::plat::RegisterSubscriptionMgr(), true);

}  // namespace

namespace lx::plat {

void RegisterSubscriptionMgr() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_MivoSubscriptionMgr, []() -> IUnknown* {
    return static_cast<IMivoSubscriptionMgr*>(CSubscriptionMgr::CreateInstance());
  });
}

std::vector<std::wstring> SubscribedIds() {
  std::lock_guard lock(S().mutex);
  return S().subscribed;
}

std::vector<std::wstring> SubscriptionCalls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

// Changes the set directly: no event is fired and nothing is logged.
void SetSubscribed(const std::wstring& id, bool subscribed) {
  std::lock_guard lock(S().mutex);
  if (subscribed) S().current.insert(id);
  else S().current.erase(id);
}

bool IsSubscribed(const std::wstring& id) {
  std::lock_guard lock(S().mutex);
  return S().current.count(id) != 0;
}

void SetFollowedUser(const std::wstring& vuid, bool followed) {
  std::lock_guard lock(S().mutex);
  if (followed) S().users.insert(vuid);
  else S().users.erase(vuid);
}

bool IsFollowedUser(const std::wstring& vuid) {
  std::lock_guard lock(S().mutex);
  return S().users.count(vuid) != 0;
}

void SetSubscribedVcuid(const std::wstring& vcuid, bool subscribed) {
  std::lock_guard lock(S().mutex);
  if (subscribed) S().vcuids.insert(vcuid);
  else S().vcuids.erase(vcuid);
}

bool IsSubscribedVcuid(const std::wstring& vcuid) {
  std::lock_guard lock(S().mutex);
  return S().vcuids.count(vcuid) != 0;
}

// Zero is stored like any other code and forces success for this event; only a negative value
// removes the entry.
void SetSubscriptionEventErrorCode(DISPID event, LONG lError) {
  std::lock_guard lock(S().mutex);
  if (lError < 0) S().eventErrors.erase(event);
  else S().eventErrors[event] = lError;
}

void SetSubscriptionErrorCode(LONG lError) {
  std::lock_guard lock(S().mutex);
  S().error = lError;
}

// The manager list is left alone because those objects are still alive. Answers already posted are
// not cancelled and act on the emptied sets when they run.
void ResetSubscriptions() {
  std::lock_guard lock(S().mutex);
  S().subscribed.clear();
  S().calls.clear();
  S().current.clear();
  S().users.clear();
  S().vcuids.clear();
  S().error = 0;
  S().eventErrors.clear();
}

}  // namespace lx::plat
