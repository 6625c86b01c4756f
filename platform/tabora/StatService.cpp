/*
 * Keeps an in-memory log of the calls made on the statistics object that pages create through the
 * class registry. A static initializer registers a factory under the module name and class id;
 * each object it makes forwards its three milestone calls to one shared record list, while the
 * reserved slots answer E_NOTIMPL. The list is guarded by a mutex and the object counts are
 * atomics, so readers get a copy of the list and plain numbers.
 */
#include "tabora/StatService.h"
#include "com/ModuleNames.h"

#include <atomic>
#include <mutex>

#include "com/ClassRegistry.h"

namespace {

struct StatState {
  std::mutex lock;
  std::vector<lx::plat::StatRecord> records;
  std::atomic<int> made{0};
  std::atomic<int> alive{0};
};

StatState& State() {
  static StatState* state = new StatState();
  return *state;
}

void Record(int op, BSTR id, int a, int b) {
  StatState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // A null id is stored as empty text with the null flag set, so it stays distinct from an id that
  // is really empty.
  s.records.push_back({op, id ? id : L"", id == nullptr, a, b});
}

class CTaboraStat : public lx::com::TComObject<CTaboraStat, ITaboraStat> {
 public:
  CTaboraStat() {
    ++State().made;
    ++State().alive;
  }
  ~CTaboraStat() { --State().alive; }
  STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
  STDMETHODIMP ChannelPageFirstShow(BSTR bstrPageId, int a, int b) override {
    Record(8, bstrPageId, a, b);
    return S_OK;
  }
  STDMETHODIMP ChannelPageOnlineFirstScreen(BSTR bstrPageId, int a) override {
    Record(9, bstrPageId, a, 0);
    return S_OK;
  }
  STDMETHODIMP ChannelPageSecondPage(BSTR bstrPageId, int a) override {
    Record(10, bstrPageId, a, 0);
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterTaboraStat(), true);

}  // namespace

namespace lx::plat {

void RegisterTaboraStat() {
  lx::com::ClassRegistry::Instance().Register(kTaboraModuleName, CLSID_TaboraStat, []() -> IUnknown* {
    return static_cast<ITaboraStat*>(CTaboraStat::CreateInstance());
  });
}

std::vector<StatRecord> StatRecords() {
  StatState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.records;
}

int TaboraStatObjectsMade() { return State().made; }
int TaboraStatObjectsAlive() { return State().alive; }

void ResetTaboraStat() {
  StatState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.records.clear();
  // The alive count is left alone: objects still living lower it when destroyed, and zeroing it
  // here would take it below zero.
  s.made = 0;
}

}  // namespace lx::plat
