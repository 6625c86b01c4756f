#pragma once
// Listener objects: small reference-counted sinks that the framework (or the
// timer service) holds and that call one member function of their owner.
// The framework may call a listener after its owner is gone; the owner's
// holder marks the owner reference released first, so such a late call is
// answered E_UNEXPECTED and reaches nobody.
//
//   CPwEventListener, CPwMessageListener, CPwElementDestroyListener,
//   CPwPostMessageCallback, CRkTimerCallback, CPwAnimationEvent,
//   CPwListViewEvent             - one sink object per owner
//   CPwListenerPtr<Listener>     - the owner's holder of one sink object
//   CPwEventListenerHelper       - routes element events by (element, id)
//   CPwMessageListenerHelper     - routes element messages by (element, id)
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "basalt/RkTimer.h"
#include "basalt/RkAssert.h"
#include "UtilPwSlot.h"

namespace lx_meta {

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

// Base of every listener object: the plain reference count (UI thread only),
// the owner reference and the sink-call rule.
template <typename Derived, typename Iface, typename Owner>
class TListenerObject : public Iface {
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

// Element events and named element events.
template <typename Owner>
class CPwEventListener : public lx_meta::TListenerObject<CPwEventListener<Owner>, IPwEventListener, Owner> {
 public:
  template <typename M>
  void BindOnPwEvent(M pmf) { m_onPwEvent.Bind(pmf); }
  template <typename M>
  void BindOnPwNameEvent(M pmf) { m_onPwNameEvent.Bind(pmf); }
  void UnbindAll() {
    m_onPwEvent.Unbind();
    m_onPwNameEvent.Unbind();
  }

  HRESULT OnPwEvent(PwEventId nEventId, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_onPwEvent, nEventId, pElement, pData);
  }
  HRESULT OnPwNameEvent(BSTR bstrName, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_onPwNameEvent, bstrName, pElement, pData);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, PwEventId, IPwElement*, IRkData*> m_onPwEvent;
  lx_meta::TBinder<Owner, HRESULT, BSTR, IPwElement*, IRkData*> m_onPwNameEvent;
};

// Element messages: PreMessage before the element handles one, OnMessage after.
template <typename Owner>
class CPwMessageListener : public lx_meta::TListenerObject<CPwMessageListener<Owner>, IPwMessageListener, Owner> {
 public:
  template <typename M>
  void BindOnMessage(M pmf) { m_onMessage.Bind(pmf); }
  template <typename M>
  void BindPreMessage(M pmf) { m_preMessage.Bind(pmf); }
  void UnbindAll() {
    m_onMessage.Unbind();
    m_preMessage.Unbind();
  }

  HRESULT OnMessage(IPwElement* pElement, PwMessage* pMsg, BOOL* pbHandled, LPARAM lParam, LRESULT* plResult,
                    LPARAM lLast) override {
    return this->CallSink(m_onMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }
  HRESULT PreMessage(IPwElement* pElement, PwMessage* pMsg, BOOL* pbHandled, LPARAM lParam, LRESULT* plResult,
                     LPARAM lLast) override {
    return this->CallSink(m_preMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }

 private:
  using Binder = lx_meta::TBinder<Owner, HRESULT, IPwElement*, PwMessage*, BOOL*, LPARAM, LRESULT*, LPARAM>;
  Binder m_onMessage;
  Binder m_preMessage;
};

template <typename Owner>
class CPwElementDestroyListener
    : public lx_meta::TListenerObject<CPwElementDestroyListener<Owner>, IPwElementDestroyListener, Owner> {
 public:
  template <typename M>
  void BindOnPwElementDestroy(M pmf) { m_onDestroy.Bind(pmf); }
  void UnbindAll() { m_onDestroy.Unbind(); }

  HRESULT OnPwElementDestroy(IPwElement* pElement) override { return this->CallSink(m_onDestroy, pElement); }

 private:
  lx_meta::TBinder<Owner, HRESULT, IPwElement*> m_onDestroy;
};

template <typename Owner>
class CPwPostMessageCallback
    : public lx_meta::TListenerObject<CPwPostMessageCallback<Owner>, IPwPostMessageCallback, Owner> {
 public:
  template <typename M>
  void BindOnPostMessage(M pmf) { m_onPost.Bind(pmf); }
  void UnbindAll() { m_onPost.Unbind(); }

  HRESULT OnPostMessage(LPARAM lParam) override { return this->CallSink(m_onPost, lParam); }

 private:
  lx_meta::TBinder<Owner, HRESULT, LPARAM> m_onPost;
};

template <typename Owner>
class CRkTimerCallback : public lx_meta::TListenerObject<CRkTimerCallback<Owner>, IRkTimerCallback, Owner> {
 public:
  template <typename M>
  void BindOnTimer(M pmf) { m_onTimer.Bind(pmf); }
  void UnbindAll() { m_onTimer.Unbind(); }

  HRESULT OnTimer(RkTimerId nTimerId) override { return this->CallSink(m_onTimer, nTimerId); }

 private:
  lx_meta::TBinder<Owner, HRESULT, RkTimerId> m_onTimer;
};

// The end of an animation (and its other notices).
template <typename Owner>
class CPwAnimationEvent : public lx_meta::TListenerObject<CPwAnimationEvent<Owner>, IPwAnimationEvent, Owner> {
 public:
  template <typename M>
  void BindOnEvent(M pmf) { m_onEvent.Bind(pmf); }
  void UnbindAll() { m_onEvent.Unbind(); }

  HRESULT OnEvent(IPwAnimation* pAnimation, LONG lCode, LPARAM lParam) override {
    return this->CallSink(m_onEvent, pAnimation, lCode, lParam);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, IPwAnimation*, LONG, LPARAM> m_onEvent;
};

template <typename Owner>
class CPwListViewEvent : public lx_meta::TListenerObject<CPwListViewEvent<Owner>, IPwListViewEvent, Owner> {
 public:
  template <typename M>
  void BindOnCustomDraw(M pmf) { m_onCustomDraw.Bind(pmf); }
  template <typename M>
  void BindOnUserData(M pmf) { m_onUserData.Bind(pmf); }
  void UnbindAll() {
    m_onCustomDraw.Unbind();
    m_onUserData.Unbind();
  }

  HRESULT OnCustomDraw(IRkData* pData) override { return this->CallSink(m_onCustomDraw, pData); }
  HRESULT OnUserData(IRkData* pData) override { return this->CallSink(m_onUserData, pData); }

 private:
  lx_meta::TBinder<Owner, HRESULT, IRkData*> m_onCustomDraw;
  lx_meta::TBinder<Owner, HRESULT, IRkData*> m_onUserData;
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
using CPwEventListenerPtr = CPwListenerPtr<CPwEventListener<Owner>>;
template <typename Owner>
using CPwElementDestroyListenerPtr = CPwListenerPtr<CPwElementDestroyListener<Owner>>;
template <typename Owner>
using CPwMessageListenerPtr = CPwListenerPtr<CPwMessageListener<Owner>>;
template <typename Owner>
using CPwPostMessageCallbackPtr = CPwListenerPtr<CPwPostMessageCallback<Owner>>;
template <typename Owner>
using CRkTimerCallbackPtr = CPwListenerPtr<CRkTimerCallback<Owner>>;
template <typename Owner>
using CPwAnimationEventPtr = CPwListenerPtr<CPwAnimationEvent<Owner>>;
template <typename Owner>
using CPwListViewEventPtr = CPwListenerPtr<CPwListViewEvent<Owner>>;

namespace lx_meta {

// Handler key: the element's IPwElement identity and an event or message id.
using PwListenerKey = std::pair<IPwElement*, UINT>;

// The element's IPwElement identity (no reference kept); null when it has none.
inline IPwElement* PwElementIdentity(IUnknown* p) {
  if (!p) return nullptr;
  CComPtr<IPwElement> sp;
  if (FAILED(p->QueryInterface(__uuidof(IPwElement), reinterpret_cast<void**>(&sp)))) return nullptr;
  return sp.p;
}

// Key of a named event: the element pointer in upper-case hexadecimal over
// the full pointer width, with leading zeros, followed by the name.
inline std::string PwNameEventKey(IPwElement* pElement, LPCWSTR szName) {
  char buf[2 * sizeof(void*) + 1];
  std::snprintf(buf, sizeof(buf), "%.*" PRIXPTR, static_cast<int>(2 * sizeof(void*)),
                reinterpret_cast<std::uintptr_t>(pElement));
  return std::string(buf) + lx::WideToUtf8(szName ? szName : L"");
}

}  // namespace lx_meta

// Routes the events of every element an owner watches to the handler
// registered for (element, event id) or (element, event name).
template <typename Owner>
class CPwEventListenerHelper {
 public:
  // Handler forms: short (event data), full (event id, element, event data),
  // named (event name, element, event data). Any member function of Owner
  // callable with these arguments may be registered.
  using FOnEvent = std::function<void(Owner*, IRkData*)>;
  using FOnEventFull = std::function<void(Owner*, PwEventId, IPwElement*, IRkData*)>;
  using FOnNameEvent = std::function<void(Owner*, BSTR, IPwElement*, IRkData*)>;

  explicit CPwEventListenerHelper(Owner* pOwner) : m_eventListener(this), m_destroyListener(this), m_pOwner(pOwner) {
    m_eventListener->BindOnPwEvent(&CPwEventListenerHelper::OnPwEvent);
    m_eventListener->BindOnPwNameEvent(&CPwEventListenerHelper::OnPwNameEvent);
    m_destroyListener->BindOnPwElementDestroy(&CPwEventListenerHelper::OnPwElementDestroy);
  }
  CPwEventListenerHelper(const CPwEventListenerHelper&) = delete;
  CPwEventListenerHelper& operator=(const CPwEventListenerHelper&) = delete;
  virtual ~CPwEventListenerHelper() {
    RemoveAllListeners();
    m_pOwner.MarkReleased();
  }

  // Registers pmf for event nEventId of pElement (short form: pmf takes the
  // event data only). A later registration for the same pair replaces it.
  template <typename M>
  bool AddEventListener(IPwElement* pElement, PwEventId nEventId, M pmf) {
    if constexpr (std::is_invocable_v<M, Owner*, IRkData*>) {
      return Register(pElement, nEventId, &m_mapShort,
                      FOnEvent([pmf](Owner* o, IRkData* d) { (o->*pmf)(d); }));
    } else {
      return Register(pElement, nEventId, &m_mapFull,
                      FOnEventFull([pmf](Owner* o, PwEventId id, IPwElement* e, IRkData* d) { (o->*pmf)(id, e, d); }));
    }
  }
  // Full form only: pmf takes (event id, element, event data).
  template <typename M>
  bool AddEventListenerFull(IPwElement* pElement, PwEventId nEventId, M pmf) {
    return Register(pElement, nEventId, &m_mapFull,
                    FOnEventFull([pmf](Owner* o, PwEventId id, IPwElement* e, IRkData* d) { (o->*pmf)(id, e, d); }));
  }
  // Named event szName of pElement; pmf takes (event name, element, event data).
  template <typename M>
  bool AddNameEventListener(IPwElement* pElement, LPCWSTR szName, M pmf);

  // Takes the listeners off every watched element and forgets every handler.
  void RemoveAllListeners();

  std::size_t WatchedCount() const { return m_vecWatched.size(); }

  // Dispatch from the listener objects.
  HRESULT OnPwEvent(PwEventId nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnPwNameEvent(BSTR bstrName, IPwElement* pElement, IRkData* pData);
  HRESULT OnPwElementDestroy(IPwElement* pElement);

 private:
  template <typename Map, typename Fn>
  bool Register(IPwElement* pElement, PwEventId nEventId, Map* pMap, Fn fn);
  bool Watch(IPwElement* pIdentity, IPwEventSupporter* pSupporter, const PwEventId* pEventId, LPCWSTR szName);
  void EraseHandlersOf(IPwElement* pIdentity);

  CPwEventListenerPtr<CPwEventListenerHelper> m_eventListener;
  CPwElementDestroyListenerPtr<CPwEventListenerHelper> m_destroyListener;
  std::map<lx_meta::PwListenerKey, FOnEventFull> m_mapFull;
  std::map<lx_meta::PwListenerKey, FOnEvent> m_mapShort;
  std::map<std::string, FOnNameEvent> m_mapName;
  // Element identity of each name key, so a destroyed element's names go too.
  std::map<std::string, IPwElement*> m_mapNameElement;
  lx_meta::TOwnerSlot<Owner> m_pOwner;
  std::vector<CComPtr<IPwElement>> m_vecWatched;
};

// Routes the messages of the elements an owner listens on to the handler
// registered for (element, message id).
template <typename Owner>
class CPwMessageListenerHelper {
 public:
  // Short form: (message, handled out, further value, result out);
  // full form: (element, message, handled out, further value, result out).
  using FOnMsg = std::function<HRESULT(Owner*, PwMessage*, BOOL*, LPARAM, LRESULT*)>;
  using FOnMsgFull = std::function<HRESULT(Owner*, IPwElement*, PwMessage*, BOOL*, LPARAM, LRESULT*)>;

  explicit CPwMessageListenerHelper(Owner* pOwner);
  CPwMessageListenerHelper(const CPwMessageListenerHelper&) = delete;
  CPwMessageListenerHelper& operator=(const CPwMessageListenerHelper&) = delete;
  virtual ~CPwMessageListenerHelper();

  // Listens on pElement's messages; E_FAIL when it has no message support.
  HRESULT AddMessageListener(IPwElement* pElement);
  // Registers pmf for message nMsgId of pElement (either form).
  template <typename M>
  bool AddMessageHandler(IPwElement* pElement, UINT nMsgId, M pmf);
  void RemoveAllListeners();

  std::size_t SupporterCount() const { return m_vecSupporters.size(); }

  HRESULT OnMessage(IPwElement* pElement, PwMessage* pMsg, BOOL* pbHandled, LPARAM lParam, LRESULT* plResult,
                    LPARAM lLast);
  HRESULT OnPwElementDestroy(IPwElement* pElement);

 private:
  CPwMessageListenerPtr<CPwMessageListenerHelper> m_msgListener;
  std::map<lx_meta::PwListenerKey, FOnMsg> m_mapShort;
  std::map<lx_meta::PwListenerKey, FOnMsgFull> m_mapFull;
  lx_meta::TOwnerSlot<Owner> m_pOwner;
  struct Supporter {
    CComPtr<IPwElement> spElement;
    CComPtr<IPwMessageSupporter> spSupporter;
  };
  std::vector<Supporter> m_vecSupporters;
  CPwElementDestroyListenerPtr<CPwMessageListenerHelper> m_destroyListener;
};

#include "UtilMsgEvt.inl"
