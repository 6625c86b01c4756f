#include "tallow/MivoCommand.h"

#include <atomic>
#include <map>
#include <mutex>

#include "basalt/UiLoop.h"

namespace {

std::atomic<LONG> g_nextTimerId{1};
std::atomic<std::size_t> g_armedTimers{0};
std::atomic<bool> g_timerEventsAvailable{true};

class CMivoTimerService : public lx::com::TComObject<CMivoTimerService, IMivoTimer, IConnectionPointContainer> {
 public:
  CMivoTimerService() { m_events.Attach(lx::com::CEventSource::CreateInstance(std::vector<IID>{DIID__IMivoTimerEvents})); }
  ~CMivoTimerService() override { KillAll(); }

  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    if (!g_timerEventsAvailable) {
      if (ppCP) *ppCP = nullptr;
      return CONNECT_E_NOCONNECTION;
    }
    return m_events->FindConnectionPoint(riid, ppCP);
  }

  STDMETHODIMP SetTimer(LONG lElapse, LONG* plTimerId) override {
    if (!plTimerId) return E_POINTER;
    *plTimerId = 0;
    if (m_closed) return E_UNEXPECTED;
    if (lElapse <= 0) return E_INVALIDARG;
    LONG id = g_nextTimerId++;
    m_timers[id] = Timer{lElapse, 0};
    ++g_armedTimers;
    Arm(id);
    *plTimerId = id;
    return S_OK;
  }

  STDMETHODIMP KillTimer(LONG lTimerId) override {
    auto it = m_timers.find(lTimerId);
    if (it == m_timers.end()) return S_FALSE;
    lx::plat::UiLoop::Instance().CancelTimer(it->second.loopId);
    m_timers.erase(it);
    --g_armedTimers;
    return S_OK;
  }

  STDMETHODIMP Close() override {
    KillAll();
    m_closed = true;
    return S_OK;
  }

 private:
  struct Timer {
    LONG elapse;
    lx::plat::UiLoop::TimerId loopId;
  };

  void Arm(LONG id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    it->second.loopId = lx::plat::UiLoop::Instance().AddTimer(it->second.elapse, [this, id] { OnDue(id); });
  }

  void OnDue(LONG id) {
    // Armed again first, so a sink may kill the timer (or release the
    // object) from inside the event.
    Arm(id);
    AddRef();
    m_events->Fire(DIID__IMivoTimerEvents, 1, {CComVariant(static_cast<LONG>(id))});
    Release();
  }

  void KillAll() {
    for (auto& [id, t] : m_timers) {
      lx::plat::UiLoop::Instance().CancelTimer(t.loopId);
      --g_armedTimers;
    }
    m_timers.clear();
  }

  CComPtr<lx::com::CEventSource> m_events;
  std::map<LONG, Timer> m_timers;
  bool m_closed = false;
};

class CMivoCommandHub : public lx::com::TComObject<CMivoCommandHub, IMivoCommand, IConnectionPointContainer> {
 public:
  CMivoCommandHub() {
    m_events.Attach(lx::com::CEventSource::CreateInstance(std::vector<IID>{DIID__IMivoCommandEvents}));
  }

  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return m_events->FindConnectionPoint(riid, ppCP);
  }
  STDMETHODIMP PrepareEvents(LONG) override {
    std::lock_guard lock(m_mutex);
    ++m_prepareCount;
    return S_OK;
  }
  STDMETHODIMP CloseEvents() override {
    std::lock_guard lock(m_mutex);
    ++m_closeCount;
    return S_OK;
  }
  STDMETHODIMP RegisterEventSink(DWORD dwCookie, LONG* plRegistration) override {
    if (!plRegistration) return E_POINTER;
    *plRegistration = 0;
    if (dwCookie == 0 || dwCookie == kUnadvisedCookie) return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    LONG reg = m_nextRegistration++;
    m_registrations[reg] = dwCookie;
    *plRegistration = reg;
    return S_OK;
  }
  STDMETHODIMP UnregisterEventSink(LONG lRegistration) override {
    std::lock_guard lock(m_mutex);
    return m_registrations.erase(lRegistration) ? S_OK : E_INVALIDARG;
  }
  STDMETHODIMP IsNetConnected(BOOL* pbConnected) override {
    if (!pbConnected) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *pbConnected = m_connected ? TRUE : FALSE;
    return S_OK;
  }
  STDMETHODIMP GetTimerService(IMivoTimer** ppTimer) override {
    if (!ppTimer) return E_POINTER;
    *ppTimer = CMivoTimerService::CreateInstance();
    return S_OK;
  }

  HRESULT Fire(DISPID id, const std::vector<CComVariant>& args) {
    return m_events->Fire(DIID__IMivoCommandEvents, id, args);
  }
  void SetConnected(bool connected) {
    std::lock_guard lock(m_mutex);
    m_connected = connected;
  }
  lx::plat::CommandHubState State() {
    lx::plat::CommandHubState s;
    std::lock_guard lock(m_mutex);
    s.prepareCount = m_prepareCount;
    s.closeCount = m_closeCount;
    s.registrations = m_registrations.size();
    s.commandSinks = m_events->SinkCount(DIID__IMivoCommandEvents);
    return s;
  }

 private:
  CComPtr<lx::com::CEventSource> m_events;
  std::mutex m_mutex;
  int m_prepareCount = 0;
  int m_closeCount = 0;
  LONG m_nextRegistration = 1;
  std::map<LONG, DWORD> m_registrations;
  bool m_connected = true;
};

struct Hub {
  std::mutex mutex;
  CComPtr<CMivoCommandHub> hub;
  bool available = true;
};

Hub& H() {
  static Hub* hub = new Hub;
  return *hub;
}

CComPtr<CMivoCommandHub> Current(bool create) {
  auto& h = H();
  std::lock_guard lock(h.mutex);
  if (!h.hub && create) h.hub.Attach(CMivoCommandHub::CreateInstance());
  return h.hub;
}

}  // namespace

HRESULT GetCommuInst(IMivoCommand** ppCommand) {
  if (!ppCommand) return E_POINTER;
  *ppCommand = nullptr;
  {
    auto& h = H();
    std::lock_guard lock(h.mutex);
    if (!h.available) return E_FAIL;
  }
  CComPtr<CMivoCommandHub> hub = Current(true);
  *ppCommand = hub.Detach();
  return S_OK;
}

namespace lx::plat {

HRESULT FireCommandEvent(DISPID id, const std::vector<CComVariant>& args) {
  CComPtr<CMivoCommandHub> hub = Current(false);
  return hub ? hub->Fire(id, args) : S_FALSE;
}

void SetNetConnected(bool connected, bool fire) {
  CComPtr<CMivoCommandHub> hub = Current(true);
  hub->SetConnected(connected);
  if (fire) hub->Fire(6, {CComVariant(connected)});
}

CommandHubState GetCommandHubState() {
  CComPtr<CMivoCommandHub> hub = Current(false);
  CommandHubState s = hub ? hub->State() : CommandHubState{};
  s.armedTimers = g_armedTimers.load();
  return s;
}

void SetCommuInstAvailable(bool available) {
  auto& h = H();
  std::lock_guard lock(h.mutex);
  h.available = available;
}

void ResetCommandHub() {
  CComPtr<CMivoCommandHub> old;
  {
    auto& h = H();
    std::lock_guard lock(h.mutex);
    old.Attach(h.hub.Detach());
    h.available = true;
  }
  g_timerEventsAvailable = true;
}

void SetTimerEventsAvailable(bool available) { g_timerEventsAvailable = available; }

}  // namespace lx::plat
