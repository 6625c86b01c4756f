#pragma once
// IUnknownEventImpl<I>: makes an owner an I without reference counting; the
// owner's own lifetime governs. The owner implements I's operations.
#include "com/Unknown.h"

template <typename I, const IID* piid = &lx::com::InterfaceId<I>::value>
class IUnknownEventImpl : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == *piid || riid == __uuidof(IUnknown)) {
      *ppv = static_cast<I*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

 protected:
  virtual ~IUnknownEventImpl() = default;
};
