#pragma once
// A dispatch sink for tests: answers for one event interface and records
// every event with copies of its arguments in natural order; a test may act
// on each event as it arrives.
#include <functional>
#include <vector>

#include "com/ConnectionPoint.h"

namespace lx::testing {

class RecordingSink : public lx::com::TComObject<RecordingSink, IDispatch> {
 public:
  explicit RecordingSink(const IID& eventIid) : m_eventIid(eventIid) {}

  struct Event {
    DISPID id;
    std::vector<CComVariant> args;
  };
  std::vector<Event> events;
  // Run with the event just recorded.
  std::function<void(const Event&)> onInvoke;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == m_eventIid) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return TComObject::QueryInterface(riid, ppv);
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Event e{id, {}};
    // Arguments arrive last first.
    for (UINT i = params ? params->cArgs : 0; i > 0; --i) e.args.emplace_back(params->rgvarg[i - 1]);
    events.push_back(e);
    // The copy: what the test does may record more events.
    if (onInvoke) onInvoke(e);
    return S_OK;
  }

 private:
  IID m_eventIid;
};

}  // namespace lx::testing
