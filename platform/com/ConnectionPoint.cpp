/*
 * Connects event sources to sinks. Each CPoint stores the sinks of one event interface by cookie,
 * and CEventSource finds the point by interface id and calls its sinks through IDispatch.
 * AtlAdvise and AtlUnadvise make the same trip from the client's side, through the container to
 * the point. A source owns a reference to its points, while a point refers back without one.
 */
#include "com/ConnectionPoint.h"

#include <set>

#include "com/AdviseRefusal.h"

namespace lx::com {

namespace {

struct Refusals {
  std::mutex mutex;
  std::set<IID> iids;
};

Refusals& R() {
  // Never deleted, so it stays usable during static destruction.
  static Refusals* refusals = new Refusals;
  return *refusals;
}

bool IsAdviseRefused(REFIID iid) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.iids.count(iid) != 0;
}

}  // namespace

void SetAdviseRefused(REFIID iid, bool refused) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  if (refused)
    r.iids.insert(iid);
  else
    r.iids.erase(iid);
}

// A client may hold a point longer than its source lives. The owner is not counted, because a
// reference each way would keep both alive forever.
class CEventSource::CPoint : public TComObject<CPoint, IConnectionPoint> {
 public:
  CPoint(CEventSource* owner, REFIID iid) : m_owner(owner), m_iid(iid) {}

  HRESULT GetConnectionInterface(IID* piid) override {
    if (!piid) return E_POINTER;
    *piid = m_iid;
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** pp) override {
    if (!pp) return E_POINTER;
    *pp = m_owner;
    if (m_owner) m_owner->AddRef();
    return m_owner ? S_OK : E_UNEXPECTED;
  }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    if (IsAdviseRefused(m_iid)) return CONNECT_E_ADVISELIMIT;
    CComPtr<IUnknown> s;
    // The sink must answer the event interface itself. The query runs before the lock is taken, as
    // it calls into the sink's code.
    if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&s.p))) || !s) return CONNECT_E_ADVISELIMIT;
    std::lock_guard<std::mutex> lock(m_mutex);
    DWORD c = ++m_next;
    // Keeps 0 and the "not connected" value from being handed out: after 0xFEFEFEFD comes
    // 0xFEFEFEFF, and after 0xFFFFFFFF comes 1.
    if (c == kUnadvisedCookie || c == 0) c = ++m_next;
    m_sinks.emplace(c, s);
    *cookie = c;
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown or already removed cookie changes nothing and answers CONNECT_E_NOCONNECTION.
    return m_sinks.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
  }

  // The copied references keep each sink alive while it is called without the lock. Map order is
  // cookie order, which gives the advise order.
  std::vector<CComPtr<IUnknown>> Snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CComPtr<IUnknown>> v;
    for (auto& [c, s] : m_sinks) v.push_back(s);
    return v;
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sinks.size();
  }
  void Detach() { m_owner = nullptr; }

 private:
  CEventSource* m_owner;
  IID m_iid;
  mutable std::mutex m_mutex;
  DWORD m_next = 0;
  std::map<DWORD, CComPtr<IUnknown>> m_sinks;
};

CEventSource::CEventSource(std::vector<IID> eventInterfaces) {
  for (auto& iid : eventInterfaces) {
    auto* p = CPoint::CreateInstance(this, iid);
    m_points[iid] = p;
  }
}

CEventSource::~CEventSource() {
  for (auto& [iid, p] : m_points) {
    // Detached first, so a point that a client still holds answers E_UNEXPECTED for its container
    // instead of using the dead source.
    p->Detach();
    p->Release();
  }
}

HRESULT CEventSource::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  auto it = m_points.find(riid);
  if (it == m_points.end()) return CONNECT_E_NOCONNECTION;
  *ppCP = it->second;
  it->second->AddRef();
  return S_OK;
}

HRESULT CEventSource::Fire(REFIID iid, DISPID id, const std::vector<CComVariant>& args) {
  auto it = m_points.find(iid);
  if (it == m_points.end()) return CONNECT_E_NOCONNECTION;
  // A sink removed during the loop still gets this event; one added during it waits for the next.
  for (auto& sink : it->second->Snapshot()) {
    CComPtr<IDispatch> disp;
    sink->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&disp.p));
    if (!disp) continue;
    // Arguments (1, 2, 3) arrive as rgvarg[0] = 3 up to rgvarg[2] = 1. Built anew for each sink,
    // so changes one sink makes to the array do not reach the next.
    std::vector<CComVariant> reversed(args.rbegin(), args.rend());
    DISPPARAMS params;
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    // The sink's result is ignored: one failing sink does not stop the others, and Fire still
    // answers S_OK.
    disp->Invoke(id, iid, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
  return S_OK;
}

std::size_t CEventSource::SinkCount(REFIID iid) const {
  auto it = m_points.find(iid);
  return it == m_points.end() ? 0 : it->second->Count();
}

}  // namespace lx::com

HRESULT AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie) {
  if (!source || !cookie) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> cpc;
  HRESULT hr = source->QueryInterface(__uuidof(IConnectionPointContainer), reinterpret_cast<void**>(&cpc.p));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> cp;
  hr = cpc->FindConnectionPoint(iid, &cp);
  if (FAILED(hr)) return hr;
  return cp->Advise(sink, cookie);
}

// iid must be the one used to advise: each point numbers its cookies from 1, so the same cookie
// can exist on several points.
HRESULT AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie) {
  if (!source) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> cpc;
  HRESULT hr = source->QueryInterface(__uuidof(IConnectionPointContainer), reinterpret_cast<void**>(&cpc.p));
  if (FAILED(hr)) return hr;
  CComPtr<IConnectionPoint> cp;
  hr = cpc->FindConnectionPoint(iid, &cp);
  if (FAILED(hr)) return hr;
  return cp->Unadvise(cookie);
}
