/*
 * Keeps the topic registrations in one process-wide registry and turns each send into a task on
 * the UI loop. Send records the topic, takes a snapshot of the matching observers together with
 * the current generation, and posts Deliver, which checks both again before each call. Service
 * objects carry no state, so it does not matter which of them adds, removes or notifies.
 */
#include "vantor/ObserverService.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"

namespace {

struct Registration {
  std::wstring topic;
  CComPtr<IObserver> observer;
};

struct Registry {
  std::mutex mutex;
  std::vector<Registration> list;
  std::vector<lx::plat::SentTopic> sent;
  bool recording = true;  // sends are kept in sent
  std::uint64_t generation = 0;  // pending deliveries of older generations are dropped
};

// Never deleted, so no static destructor releases the observers still registered at process exit,
// and code running that late can still use the registry.
Registry& R() {
  static Registry* registry = new Registry;
  return *registry;
}

// The caller holds r.mutex. Observers are compared by raw interface pointer, so the same pointer
// must be given to add and to remove.
bool IsRegistered(Registry& r, const std::wstring& topic, IObserver* observer) {
  return std::any_of(r.list.begin(), r.list.end(),
                     [&](const Registration& g) { return g.topic == topic && g.observer.p == observer; });
}

// Takes the lock for each check and drops it before the call, so Observe may use the service
// itself. If A and B are in the snapshot and A removes B, B is skipped.
void Deliver(std::uint64_t generation, const std::wstring& topic, const std::wstring& param,
             const std::vector<CComPtr<IObserver>>& snapshot) {
  auto& r = R();
  for (const auto& observer : snapshot) {
    {
      std::lock_guard lock(r.mutex);
      // A reset ends the whole delivery. The registration check alone would not do: an observer
      // registered again after the reset would get a topic sent before it.
      if (r.generation != generation) return;
      if (!IsRegistered(r, topic, observer.p)) continue;
    }
    // Made anew for each observer, so one that writes into its strings does not change what the
    // next one reads.
    CComBSTR bstrTopic(topic), bstrParam(param);
    observer->Observe(bstrTopic.m_str, bstrParam.m_str, 0);
  }
}

void Send(const std::wstring& topic, const std::wstring& param) {
  auto& r = R();
  std::vector<CComPtr<IObserver>> snapshot;
  std::uint64_t generation;
  {
    std::lock_guard lock(r.mutex);
    if (r.recording) r.sent.push_back({topic, param});
    for (const auto& g : r.list)
      if (g.topic == topic) snapshot.push_back(g.observer);
    generation = r.generation;
  }
  // The send is already recorded by now, so SentTopics lists it even when nobody listens.
  if (snapshot.empty()) return;
  lx::plat::UiLoop::Instance().Post(
      [generation, topic, param, snapshot = std::move(snapshot)] { Deliver(generation, topic, param, snapshot); });
}

class CObserverService : public lx::com::TComObject<CObserverService, IObserverService> {
 public:
  STDMETHODIMP AddObserver(LPCWSTR szTopic, IObserver* pObserver) override {
    // "*" is refused because RemoveObserver reads it as every topic; a registration under that
    // name could not be removed on its own.
    if (!szTopic || !*szTopic || !pObserver || std::wstring(szTopic) == L"*") return E_INVALIDARG;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (IsRegistered(r, szTopic, pObserver)) return S_FALSE;
    r.list.push_back({szTopic, pObserver});
    return S_OK;
  }

  STDMETHODIMP RemoveObserver(LPCWSTR szTopic, IObserver* pObserver) override {
    if (!szTopic || !pObserver) return E_INVALIDARG;
    const std::wstring topic(szTopic);
    std::vector<Registration> removed;  // released outside the lock
    {
      auto& r = R();
      std::lock_guard lock(r.mutex);
      // Stable, because the list's order is the delivery order: removing B from A, B, C must leave
      // A, C.
      auto keep = std::stable_partition(r.list.begin(), r.list.end(), [&](const Registration& g) {
        return !(g.observer.p == pObserver && (topic == L"*" || g.topic == topic));
      });
      // Moved out rather than just erased: dropping the last reference can run an observer's
      // destructor, and one that calls RemoveObserver would lock the mutex again.
      std::move(keep, r.list.end(), std::back_inserter(removed));
      r.list.erase(keep, r.list.end());
    }
    return removed.empty() ? S_FALSE : S_OK;
  }

  STDMETHODIMP NotifyObservers(LPCWSTR szTopic, LPCWSTR szParam, IUnknown*, IUnknown*) override {
    if (!szTopic || !*szTopic) return E_INVALIDARG;
    Send(szTopic, szParam ? szParam : L"");
    return S_OK;
  }
};

// The class is there as soon as the module is loaded.
const bool g_registered = (lx::plat::RegisterObserverService(), true);

}  // namespace

namespace lx::plat {

std::vector<SentTopic> SentTopics() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.sent;
}

void ClearSentTopics() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.sent.clear();
}

void SetTopicRecording(bool recording) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.recording = recording;
  if (!recording) r.sent = {};
}

std::size_t ObserverCount(const std::wstring& topic) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return static_cast<std::size_t>(
      std::count_if(r.list.begin(), r.list.end(), [&](const Registration& g) { return g.topic == topic; }));
}

std::vector<std::wstring> ObserverTopics(IObserver* observer) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  std::vector<std::wstring> topics;
  for (const auto& g : r.list)
    if (g.observer.p == observer) topics.push_back(g.topic);
  return topics;
}

// An empty topic is dropped silently here, where NotifyObservers answers E_INVALIDARG.
void SendTopic(const std::wstring& topic, const std::wstring& param) {
  if (!topic.empty()) Send(topic, param);
}

void RegisterObserverService() {
  lx::com::ClassRegistry::Instance().Register(kVantorModuleName, CLSID_ObserverService, [] {
    return static_cast<IUnknown*>(static_cast<IObserverService*>(CObserverService::CreateInstance()));
  });
}

void ResetObserverService() {
  std::vector<Registration> dropped;  // released outside the lock
  {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    dropped.swap(r.list);
    r.sent.clear();
    r.recording = true;
    // Deliveries already posted carry the old number: one sent at generation 0 now finds 1 and
    // returns without calling anyone.
    ++r.generation;
  }
  auto& registry = lx::com::ClassRegistry::Instance();
  // The module's mark covers the client-information class too, as both register under the same
  // module name.
  registry.SetModuleAbsent(kVantorModuleName, false);
  registry.SetClassAbsent(kVantorModuleName, CLSID_ObserverService, false);
  RegisterObserverService();
}

}  // namespace lx::plat
