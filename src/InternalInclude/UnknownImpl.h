#pragma once
// IUnknownImpl<I>: an I part that counts its references, from 1. The count
// is the part's own; the part lives as long as the object it belongs to.
#include <atomic>

#include "com/Unknown.h"

template <typename I, const IID* piid = &lx::com::InterfaceId<I>::value>
class IUnknownImpl : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != *piid && riid != __uuidof(IUnknown)) return E_NOINTERFACE;
    *ppv = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_lRef); }
  ULONG Release() override { return static_cast<ULONG>(--m_lRef); }

 protected:
  virtual ~IUnknownImpl() = default;

 private:
  std::atomic<LONG> m_lRef{1};
};
