#pragma once
// The base of the listener objects and their holders, and the timer
// callback (the one listener that needs no element framework).
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "basalt/RkTimer.h"
#include "UtilPwSlot.h"

// Base of the binders a listener object owns.
class FWeakCallback {
 public:
  FWeakCallback() = default;
  FWeakCallback(const FWeakCallback&) = delete;
  FWeakCallback& operator=(const FWeakCallback&) = delete;
  virtual ~FWeakCallback() = default;
};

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

// A binder of one sink operation: invoke calls the bound member function.
template <typename R, typename... Args>
class TRawMethod : public FWeakCallback {
 public:
  virtual R Invoke(Args... args) = 0;
};

// The binder of member function pfn of pOwner. Any member function callable
// with the operation's arguments binds; a void result answers R{} (S_OK).
template <typename O, typename F, typename R, typename... Args>
class TRawMethodOf : public TRawMethod<R, Args...> {
 public:
  TRawMethodOf(O* pOwner, F pfn) : m_pOwner(pOwner), m_pfn(pfn) {}
  R Invoke(Args... args) override {
    // The call may unbind (delete) this binder: nothing of it is read after.
    O* pOwner = m_pOwner;
    F pfn = m_pfn;
    if constexpr (std::is_void_v<decltype((pOwner->*pfn)(std::forward<Args>(args)...))>) {
      (pOwner->*pfn)(std::forward<Args>(args)...);
      return R{};
    } else {
      return static_cast<R>((pOwner->*pfn)(std::forward<Args>(args)...));
    }
  }

 private:
  O* m_pOwner;
  F m_pfn;
};

// The shared block of a weak owner reference: its count and the live owner.
struct FWeakOwnerBlock {
  LONG nCount;
  void* pOwner;
};

// The state of every listener object: the plain reference count (UI thread
// only), the owner references and the sink-call rule. The listener kinds
// derive from it and add their binders; CParamComObjectNoLock makes the COM
// object of one.
template <typename Iface, typename Owner>
class TListenerBase : public TDispatchStub<Iface> {
 public:
  using Interface = Iface;
  using OwnerType = Owner;

  bool IsOwnerAlive() const {
    return m_pOwner.IsSet() || (m_pWeakBlock && m_pWeakBlock->pOwner && m_pWeakOwner);
  }
  // The owner is gone: every later sink call answers E_UNEXPECTED.
  void ReleaseOwner() { m_pOwner.MarkReleased(); }

 protected:
  TListenerBase() = default;
  ~TListenerBase() override = default;

  // The owner a new binder calls (null once it is gone: never called then).
  Owner* BinderOwner() const { return m_pOwner.IsSet() ? m_pOwner.Get() : nullptr; }
  template <typename Binder>
  static void SetBinder(Binder*& pSlot, Binder* pBinder) {
    delete std::exchange(pSlot, pBinder);
  }

  template <typename R, typename... Args, typename... CallArgs>
  HRESULT CallSink(TRawMethod<R, Args...>* pBinder, CallArgs&&... args) {
    if (!IsOwnerAlive()) return E_UNEXPECTED;
    if (!pBinder) return E_NOTIMPL;
    return static_cast<HRESULT>(pBinder->Invoke(std::forward<CallArgs>(args)...));
  }

  void DropWeakOwner() {
    if (FWeakOwnerBlock* pBlock = std::exchange(m_pWeakBlock, nullptr)) {
      if (--pBlock->nCount == 0) {
        pBlock->pOwner = nullptr;
        delete pBlock;
      }
    }
    m_pWeakOwner = nullptr;
  }

  ULONG m_cRef = 0;
  TOwnerSlot<Owner> m_pOwner;
  // Not used by the plug-in's listeners (they call through m_pOwner).
  FWeakOwnerBlock* m_pWeakBlock = nullptr;
  Owner* m_pWeakOwner = nullptr;
};

}  // namespace lx_meta

// The COM object of listener kind Listener bound to Owner.
template <typename Listener, typename Owner>
class CParamComObjectNoLock final : public Listener {
 public:
  using Iface = typename Listener::Interface;

  // A new object holding one reference.
  static CParamComObjectNoLock* CreateObject(Owner* pOwner) {
    auto* p = new CParamComObjectNoLock();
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
  ULONG AddRef() override { return ++this->m_cRef; }
  ULONG Release() override {
    ULONG n = --this->m_cRef;
    if (n == 0) {
      // Calls made while the object goes can no longer reach zero again.
      this->m_cRef = 0xC0000001u;
      this->UnbindAll();
      this->m_pOwner.MarkReleased();
      this->DropWeakOwner();
      delete this;
    }
    return n;
  }

  virtual LONG ReservedSlot0() { return 0; }
  virtual void ReservedSlot1() {}

 private:
  CParamComObjectNoLock() = default;
  ~CParamComObjectNoLock() override = default;

  static bool IsDispatchId(REFIID riid) {
    if constexpr (std::is_base_of_v<IDispatch, Iface>) return riid == __uuidof(IDispatch);
    return false;
  }
};

// A binder class of a listener kind: Name<O, F> calls member function F of O
// with the operation's arguments and answers R.
#define LX_LISTENER_RAW_METHOD(Name, R, ...)                                              \
  template <typename O, typename F>                                                       \
  class Name : public lx_meta::TRawMethodOf<O, F, R, __VA_ARGS__> {                       \
   public:                                                                                \
    Name(O* pOwner, F pfn) : lx_meta::TRawMethodOf<O, F, R, __VA_ARGS__>(pOwner, pfn) {} \
  }

template <typename Owner>
class CRkTimerCallback : public lx_meta::TListenerBase<IRkTimerCallback, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnTimerRawMethod, HRESULT, UINT);

  template <typename M>
  void BindOnTimer(M pmf) { this->SetBinder(m_pOnTimer, MakeOnTimer(pmf)); }
  void UnbindAll() { this->SetBinder(m_pOnTimer, {}); }

  HRESULT OnTimer(UINT nTimerId) override { return this->CallSink(m_pOnTimer, nTimerId); }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, UINT>;
  template <typename M>
  Binder* MakeOnTimer(M pmf) { return new OnTimerRawMethod<Owner, M>(this->BinderOwner(), pmf); }

  Binder* m_pOnTimer = nullptr;
};

// An owner's holder of one listener object. Constructed with the owner; its
// destruction (the owner's) cuts the object from the owner before releasing
// it, so what the framework still holds answers E_UNEXPECTED.
template <typename Listener>
class CPwListenerPtr final {
 public:
  using Owner = typename Listener::OwnerType;
  using Object = CParamComObjectNoLock<Listener, Owner>;

  explicit CPwListenerPtr(Owner* pOwner) : m_p(Object::CreateObject(pOwner)) {}
  CPwListenerPtr(const CPwListenerPtr&) = delete;
  CPwListenerPtr& operator=(const CPwListenerPtr&) = delete;
  ~CPwListenerPtr() {
    if (m_p) {
      m_p->ReleaseOwner();
      m_p->Release();
      m_p = nullptr;
    }
    m_bReleased = true;
  }

  virtual LONG ReservedSlot0() { return 0; }
  virtual void ReservedSlot1() {}

  Object* Get() const {
    LX_SLOT_CHECK(m_bReleased, "listener holder");
    return m_p;
  }
  Object* operator->() const { return Get(); }
  operator Object*() const { return Get(); }

 private:
  Object* m_p = nullptr;
  bool m_bReleased = false;
};

template <typename Owner>
using CRkTimerCallbackPtr = CPwListenerPtr<CRkTimerCallback<Owner>>;
