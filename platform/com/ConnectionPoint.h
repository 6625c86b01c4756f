#pragma once
// Connection points of host objects: a sink advises for an event interface,
// gets a cookie, and events are fired to it by dispatch id.
#include <map>
#include <mutex>
#include <vector>

#include "com/ComPtr.h"
#include "com/Variant.h"

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* piid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
};
LX_DECLARE_IID(IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}");

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};
LX_DECLARE_IID(IConnectionPointContainer, "{B196B284-BAB4-101A-B69C-00AA00341D07}");

// The cookie of a sink that is not connected.
constexpr DWORD kUnadvisedCookie = 0xFEFEFEFE;

// Advises sink on the connection point of iid in source.
HRESULT AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie);
HRESULT AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie);

namespace lx::com {

// A host object that raises events: one connection point per event
// interface. Fire calls IDispatch::Invoke of each advised sink, in advise
// order, over a snapshot, so a sink may unadvise while it is being called.
class CEventSource : public TComObject<CEventSource, IConnectionPointContainer> {
 public:
  explicit CEventSource(std::vector<IID> eventInterfaces);
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  // args in natural order; they are handed to Invoke reversed, as COM does.
  HRESULT Fire(REFIID iid, DISPID id, const std::vector<CComVariant>& args);
  std::size_t SinkCount(REFIID iid) const;

  ~CEventSource() override;

 private:
  class CPoint;
  std::map<IID, CPoint*> m_points;
};

// A host object of interface I that is also the source of events: it
// answers IConnectionPointContainer through its own event source.
template <typename Derived, typename I>
class TEventSourceObject : public TComObject<Derived, I, IConnectionPointContainer> {
 public:
  explicit TEventSourceObject(std::vector<IID> eventInterfaces)
      : m_events(CEventSource::CreateInstance(std::move(eventInterfaces))) {}
  ~TEventSourceObject() override { m_events->Release(); }

  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return m_events->FindConnectionPoint(riid, ppCP);
  }
  CEventSource* Events() const { return m_events; }

 private:
  CEventSource* m_events;
};

}  // namespace lx::com
