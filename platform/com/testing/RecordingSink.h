#pragma once
// A dispatch sink for tests: answers for one event interface and records
// every event with copies of its arguments in natural order.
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
    events.push_back(std::move(e));
    return S_OK;
  }

 private:
  IID m_eventIid;
};

}  // namespace lx::testing
