#pragma once
// IUnknownImpl<I, iid>: the reference count of an object reached through I,
// from 1. QueryInterface answers iid and IUnknown; the last Release deletes
// the object.
#include <atomic>

#include "com/Unknown.h"

template <typename I, const IID& iid = lx::com::InterfaceId<I>::value>
class IUnknownImpl : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != iid && riid != __uuidof(IUnknown)) return E_NOINTERFACE;
    *ppv = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_lRef); }
  ULONG Release() override {
    const LONG n = --m_lRef;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

 protected:
  IUnknownImpl() = default;
  virtual ~IUnknownImpl() = default;

 private:
  std::atomic<LONG> m_lRef{1};
};
