#pragma once
// IUnknown, the reference-counted object base and the QueryInterface helper.
#include <atomic>
#include <tuple>
#include <utility>
#include <type_traits>
#include "com/Guid.h"
#include "com/Types.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
LX_DECLARE_IID(IUnknown, "{00000000-0000-0000-C000-000000000046}");

namespace lx::com {

// Answers riid with the first interface of Is whose id (or a base listed
// after it) matches. IUnknown is answered through the first interface.
template <typename... Is, typename T>
HRESULT QueryInterfaceOf(T* self, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  void* found = nullptr;
  auto tryOne = [&](auto* tag) {
    using I = std::remove_pointer_t<decltype(tag)>;
    if (!found && riid == InterfaceId<I>::value) found = static_cast<I*>(self);
  };
  (tryOne(static_cast<Is*>(nullptr)), ...);
  if (!found && riid == InterfaceId<IUnknown>::value) {
    using First = std::tuple_element_t<0, std::tuple<Is...>>;
    found = static_cast<IUnknown*>(static_cast<First*>(self));
  }
  if (!found) return E_NOINTERFACE;
  *ppv = found;
  static_cast<IUnknown*>(static_cast<std::tuple_element_t<0, std::tuple<Is...>>*>(self))->AddRef();
  return S_OK;
}

// Reference-counted object base: starts at zero; Release of the last
// reference deletes the object.
class CRefCount {
 public:
  ULONG InternalAddRef() { return ++m_cRef; }
  ULONG InternalRelease() { return --m_cRef; }
  ULONG RefCount() const { return m_cRef.load(); }

 private:
  std::atomic<ULONG> m_cRef{0};
};

// TComObject<Derived, IA, IB...>: Derived implements IA, IB...; this answers
// AddRef/Release/QueryInterface for them. Derived may list base interfaces
// too (TComObject<CFrame, IPwFrame, IPwElement>).
template <typename Derived, typename... Is>
class TComObject : public Is... {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return QueryInterfaceOf<Is...>(static_cast<Derived*>(this), riid, ppv);
  }
  ULONG AddRef() override { return m_ref.InternalAddRef(); }
  ULONG Release() override {
    ULONG n = m_ref.InternalRelease();
    if (n == 0) delete static_cast<Derived*>(this);
    return n;
  }
  ULONG DebugRefCount() const { return m_ref.RefCount(); }

  // Creates an object held by one reference of the returned pointer.
  template <typename... Args>
  static Derived* CreateInstance(Args&&... args) {
    auto* p = new Derived(std::forward<Args>(args)...);
    p->AddRef();
    return p;
  }

 protected:
  virtual ~TComObject() = default;

 private:
  CRefCount m_ref;
};

}  // namespace lx::com
