/*
 * Keeps the page and web load reports and the network-repair setting behind one COM class. Service
 * objects have no fields: reports go into a shared ServiceState, from which PageStateCalls and
 * WebPageLoadReports return copies. SetNetRepairEnabled writes the value that IsNetRepairNeeded
 * hands out. One mutex guards all of it.
 */
#include "lumenkit/PageStateService.h"
#include "com/ModuleNames.h"

#include <mutex>

#include "com/ClassRegistry.h"

namespace {

struct ServiceState {
  // Held for every read or write of the fields below. It is not recursive, so code holding it must
  // not call another function here that locks.
  std::mutex lock;
  std::vector<std::pair<std::wstring, LONG>> calls;
  LONG lNetRepair = 1;
  std::vector<LONG> webLoads;
};

ServiceState& State() {
  static ServiceState* state = new ServiceState();
  return *state;
}

class CKboPageStateService : public lx::com::TComObject<CKboPageStateService, IKboPageStateService> {
 public:
  // The reserved operations hold their places in the interface's method order and do nothing else.
  STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
  STDMETHODIMP ReportChannelPageLoad(BSTR bstrPageId, LONG lState) override {
    ServiceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // A null BSTR counts as an empty string, so it is recorded as an empty page id.
    s.calls.emplace_back(bstrPageId ? bstrPageId : L"", lState);
    return S_OK;
  }
  STDMETHODIMP ReportWebPageLoad(LONG lLoaded) override {
    ServiceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.webLoads.push_back(lLoaded);
    return S_OK;
  }
  STDMETHODIMP IsNetRepairNeeded(BOOL* pbNeeded) override {
    if (!pbNeeded) return E_POINTER;
    ServiceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    *pbNeeded = s.lNetRepair;
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterPageStateService(), true);

}  // namespace

namespace lx::plat {

void RegisterPageStateService() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboPageStateService, []() -> IUnknown* {
    return static_cast<IKboPageStateService*>(CKboPageStateService::CreateInstance());
  });
}

std::vector<std::pair<std::wstring, LONG>> PageStateCalls() {
  ServiceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.calls;
}

std::vector<LONG> WebPageLoadReports() {
  ServiceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.webLoads;
}

// The number is kept as given and passed on unchanged: after 2, IsNetRepairNeeded yields 2, so
// callers should test for non-zero and not compare with TRUE.
void SetNetRepairEnabled(LONG enabled) {
  ServiceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lNetRepair = enabled;
}

void ResetPageStateService() {
  ServiceState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.calls.clear();
  s.webLoads.clear();
  s.lNetRepair = 1;
}

}  // namespace lx::plat
