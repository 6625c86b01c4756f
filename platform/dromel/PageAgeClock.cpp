#include "dromel/PageAgeClock.h"
#include "com/ModuleNames.h"

#include <map>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"

namespace {

constexpr long long kDefaultLimit = 60000;

struct ClockState {
  std::mutex lock;
  std::map<LONG, long long> touched;  // id -> last touch
  LONG lNextId = 0;
  long long llLimit = kDefaultLimit;
};

ClockState& State() {
  static ClockState* state = new ClockState();
  return *state;
}

long long Now() { return lx::plat::UiLoop::Instance().Now(); }

class CPageAgeClock : public lx::com::TComObject<CPageAgeClock, IPageAgeClock> {
 public:
  STDMETHODIMP Register(LONG* plId) override {
    if (!plId) return E_POINTER;
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    *plId = ++s.lNextId;
    s.touched[*plId] = Now();
    return S_OK;
  }
  STDMETHODIMP Touch(LONG lId) override {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.touched.find(lId);
    if (it == s.touched.end()) return S_FALSE;
    it->second = Now();
    return S_OK;
  }
  STDMETHODIMP IsDue(LONG lId, BOOL* pbDue) override {
    if (!pbDue) return E_POINTER;
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.touched.find(lId);
    *pbDue = it != s.touched.end() && Now() - it->second >= s.llLimit;
    return S_OK;
  }
  STDMETHODIMP Remove(LONG lId) override {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.touched.erase(lId) ? S_OK : S_FALSE;
  }

  // Reached through its own operations only: no type information.
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

const bool g_registered = (lx::plat::RegisterPageAgeClock(), true);

}  // namespace

namespace lx::plat {

void RegisterPageAgeClock() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_PageAgeClock, []() -> IUnknown* {
    return static_cast<IPageAgeClock*>(CPageAgeClock::CreateInstance());
  });
}

std::size_t PageAgeEntryCount() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.touched.size();
}

void SetPageAgeLimit(long long ms) {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.llLimit = ms;
}

void ResetPageAgeClock() {
  ClockState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.touched.clear();
  s.llLimit = kDefaultLimit;
}

}  // namespace lx::plat
