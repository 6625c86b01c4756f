#pragma once
// Base of the small COM objects of the Zr adapters: created with one
// reference, atomic counting, QueryInterface for IUnknown and I only.
#include <atomic>

#include "com/Unknown.h"

namespace UtilZr::Base {

template <typename I>
class UnknownObjectImpl : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(I)) return E_NOINTERFACE;
    *ppv = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    const ULONG n = --m_cRef;
    if (n == 0) delete this;
    return n;
  }

 protected:
  UnknownObjectImpl() = default;
  ~UnknownObjectImpl() override = default;

 private:
  std::atomic<ULONG> m_cRef{1};
};

}  // namespace UtilZr::Base
