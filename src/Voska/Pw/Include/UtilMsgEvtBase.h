#pragma once
// The base of the listener objects and their holders, and the timer
// callback (the one listener that needs no element framework).
#include <functional>
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "basalt/RkTimer.h"
#include "UtilPwSlot.h"

namespace lx_meta {

// The result of call as an HRESULT; a void call answers S_OK.
template <typename F>
HRESULT ResultOf(F&& call) {
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    return S_OK;
  } else {
    return static_cast<HRESULT>(call());
  }
}

// One sink operation bound to a member function of Owner. Any member
// function callable with the operation's arguments binds; a void result
// answers S_OK.
template <typename Owner, typename R, typename... Args>
class TBinder {
 public:
  template <typename M>
  void Bind(M pmf) {
    m_fn = [pmf](Owner* o, Args... a) -> R {
      using MR = decltype((o->*pmf)(std::forward<Args>(a)...));
      if constexpr (std::is_void_v<MR>) {
        (o->*pmf)(std::forward<Args>(a)...);
        return R{};
      } else {
        return static_cast<R>((o->*pmf)(std::forward<Args>(a)...));
      }
    };
  }
  void Unbind() { m_fn = nullptr; }
  bool IsBound() const { return static_cast<bool>(m_fn); }
  R Invoke(Owner* o, Args... a) const { return m_fn(o, std::forward<Args>(a)...); }

 private:
  std::function<R(Owner*, Args...)> m_fn;
};

// The dispatch part of the framework's sinks: they are called through their
// own operations only, so there is no type information to give.
template <typename Iface, bool = std::is_base_of_v<IDispatch, Iface>>
class TDispatchStub : public Iface {};
template <typename Iface>
class TDispatchStub<Iface, true> : public Iface {
 public:
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// Base of every listener object: the plain reference count (UI thread only),
// the owner reference and the sink-call rule.
template <typename Derived, typename Iface, typename Owner>
class TListenerObject : public TDispatchStub<Iface> {
 public:
  using OwnerType = Owner;

  // A new object holding one reference.
  static Derived* CreateObject(Owner* pOwner) {
    auto* p = new Derived();
    p->m_pOwner.Reset(pOwner);
    p->AddRef();
    return p;
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == __uuidof(Iface) || riid == __uuidof(IUnknown) || IsDispatchId(riid)) {
      *ppv = static_cast<Iface*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) {
      // Calls made while the object goes can no longer reach zero again.
      m_cRef = 0xC0000001u;
      static_cast<Derived*>(this)->UnbindAll();
      m_pOwner.MarkReleased();
      delete static_cast<Derived*>(this);
    }
    return n;
  }

  bool IsOwnerAlive() const { return m_pOwner.IsSet(); }
  // The owner is gone: every later sink call answers E_UNEXPECTED.
  void ReleaseOwner() { m_pOwner.MarkReleased(); }

 protected:
  TListenerObject() = default;
  virtual ~TListenerObject() = default;

  template <typename R, typename... Args, typename... CallArgs>
  HRESULT CallSink(const TBinder<Owner, R, Args...>& binder, CallArgs&&... args) {
    if (!m_pOwner.IsSet()) return E_UNEXPECTED;
    if (!binder.IsBound()) return E_NOTIMPL;
    return static_cast<HRESULT>(binder.Invoke(m_pOwner.Get(), std::forward<CallArgs>(args)...));
  }

 private:
  static bool IsDispatchId(REFIID riid) {
    if constexpr (std::is_base_of_v<IDispatch, Iface>) return riid == __uuidof(IDispatch);
    return false;
  }

  ULONG m_cRef = 0;
  TOwnerSlot<Owner> m_pOwner;
};

}  // namespace lx_meta

template <typename Owner>
class CRkTimerCallback : public lx_meta::TListenerObject<CRkTimerCallback<Owner>, IRkTimerCallback, Owner> {
 public:
  template <typename M>
  void BindOnTimer(M pmf) { m_onTimer.Bind(pmf); }
  void UnbindAll() { m_onTimer.Unbind(); }

  HRESULT OnTimer(UINT nTimerId) override { return this->CallSink(m_onTimer, nTimerId); }

 private:
  lx_meta::TBinder<Owner, HRESULT, UINT> m_onTimer;
};

// An owner's holder of one listener object. Constructed with the owner; its
// destruction (the owner's) cuts the object from the owner before releasing
// it, so what the framework still holds answers E_UNEXPECTED.
template <typename Listener>
class CPwListenerPtr {
 public:
  using Owner = typename Listener::OwnerType;

  explicit CPwListenerPtr(Owner* pOwner) : m_p(Listener::CreateObject(pOwner)) {}
  CPwListenerPtr(const CPwListenerPtr&) = delete;
  CPwListenerPtr& operator=(const CPwListenerPtr&) = delete;
  virtual ~CPwListenerPtr() {
    if (m_p) {
      m_p->UnbindAll();
      m_p->ReleaseOwner();
      m_p->Release();
      m_p = nullptr;
    }
    m_bReleased = true;
  }

  Listener* Get() const {
    LX_SLOT_CHECK(m_bReleased, "listener holder");
    return m_p;
  }
  Listener* operator->() const { return Get(); }
  operator Listener*() const { return Get(); }

 private:
  Listener* m_p = nullptr;
  bool m_bReleased = false;
};

template <typename Owner>
using CRkTimerCallbackPtr = CPwListenerPtr<CRkTimerCallback<Owner>>;
