#pragma once
// IUnknown for the plug-in's static model objects: the count starts at 1
// (the object's own reference) and reaching zero never frees the object.
#include <atomic>

#include "com/Unknown.h"

namespace Lumenkit {

template <typename Derived, typename Interface>
class UnknownObjectImpl : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(Interface)) return E_NOINTERFACE;
    *ppv = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++m_lRef); }
  ULONG Release() override { return static_cast<ULONG>(--m_lRef); }

 protected:
  UnknownObjectImpl() = default;
  ~UnknownObjectImpl() = default;

 private:
  std::atomic<LONG> m_lRef{1};
};

}  // namespace Lumenkit
