#pragma once
// Listener objects: small reference-counted sinks that the framework (or the
// timer service) holds and that call one member function of their owner.
// The framework may call a listener after its owner is gone; the owner's
// holder marks the owner reference released first, so such a late call is
// answered E_UNEXPECTED and reaches nobody.
//
//   CPwEventListener, CPwMessageListener, CPwElementDestroyListener,
//   CPwPostMessageCallback, CRkTimerCallback, CPwAnimationEvent,
//   CPwListViewEvent             - the listener kinds: binders per operation
//   CParamComObjectNoLock        - the COM object of one kind and owner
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
#include "pw/PwElement.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"
#include "pw/PwWeb.h"
#include "UtilPwAssert.h"

#include "UtilMsgEvtBase.h"


// Element events and named element events.
template <typename Owner>
class CPwEventListener : public lx_meta::TListenerBase<IPwEventListener, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnPwEventRawMethod, HRESULT, LONG, IPwElement*, IRkData*);
  LX_LISTENER_RAW_METHOD(OnPwNameEventRawMethod, HRESULT, LPCWSTR, IPwElement*, IRkData*);

  template <typename M>
  void BindOnPwEvent(M pmf) {
    this->SetBinder(m_pOnPwEvent, EventBinder(new OnPwEventRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  template <typename M>
  void BindOnPwNameEvent(M pmf) {
    this->SetBinder(m_pOnPwNameEvent, NameBinder(new OnPwNameEventRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() {
    this->SetBinder(m_pOnPwEvent, {});
    this->SetBinder(m_pOnPwNameEvent, {});
  }

  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_pOnPwEvent, nEventId, pElement, pData);
  }
  HRESULT OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_pOnPwNameEvent, pszEventName, pElement, pData);
  }

 private:
  using EventBinder = lx_meta::TRawMethod<HRESULT, LONG, IPwElement*, IRkData*>*;
  using NameBinder = lx_meta::TRawMethod<HRESULT, LPCWSTR, IPwElement*, IRkData*>*;
  EventBinder m_pOnPwEvent = nullptr;
  NameBinder m_pOnPwNameEvent = nullptr;
};

// Element messages: PreMessage before the element handles one, OnMessage after.
template <typename Owner>
class CPwMessageListener : public lx_meta::TListenerBase<IPwMessageListener, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnMessageRawMethod, HRESULT, IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR);
  LX_LISTENER_RAW_METHOD(PreMessageRawMethod, HRESULT, IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR);

  template <typename M>
  void BindOnMessage(M pmf) {
    this->SetBinder(m_pOnMessage, Binder(new OnMessageRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  template <typename M>
  void BindPreMessage(M pmf) {
    this->SetBinder(m_pPreMessage, Binder(new PreMessageRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() {
    this->SetBinder(m_pOnMessage, {});
    this->SetBinder(m_pPreMessage, {});
  }

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override {
    return this->CallSink(m_pOnMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }
  HRESULT PreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                     LONG_PTR lLast) override {
    return this->CallSink(m_pPreMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR>*;
  Binder m_pOnMessage = nullptr;
  Binder m_pPreMessage = nullptr;
};

template <typename Owner>
class CPwElementDestroyListener : public lx_meta::TListenerBase<IPwElementDestroyListener, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnPwElementDestroyRawMethod, HRESULT, IPwElement*);

  template <typename M>
  void BindOnPwElementDestroy(M pmf) {
    this->SetBinder(m_pOnDestroy, Binder(new OnPwElementDestroyRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() { this->SetBinder(m_pOnDestroy, {}); }

  HRESULT OnPwElementDestroy(IPwElement* pElement) override { return this->CallSink(m_pOnDestroy, pElement); }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, IPwElement*>*;
  Binder m_pOnDestroy = nullptr;
};

template <typename Owner>
class CPwPostMessageCallback : public lx_meta::TListenerBase<IPwPostMessageCallback, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnPostMessageRawMethod, HRESULT, tagBaseArg*);

  template <typename M>
  void BindOnPostMessage(M pmf) {
    this->SetBinder(m_pOnPost, Binder(new OnPostMessageRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() { this->SetBinder(m_pOnPost, {}); }

  HRESULT OnPostMessage(tagBaseArg* pArg) override { return this->CallSink(m_pOnPost, pArg); }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, tagBaseArg*>*;
  Binder m_pOnPost = nullptr;
};

// The end of an animation (and its other notices).
template <typename Owner>
class CPwAnimationEvent : public lx_meta::TListenerBase<IPwAnimationEvent, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnEventRawMethod, HRESULT, IPwAnimation*, LONG, IPwElement*);

  template <typename M>
  void BindOnEvent(M pmf) {
    this->SetBinder(m_pOnEvent, Binder(new OnEventRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() { this->SetBinder(m_pOnEvent, {}); }

  HRESULT OnEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement) override {
    return this->CallSink(m_pOnEvent, pAnimation, nKind, pElement);
  }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, IPwAnimation*, LONG, IPwElement*>*;
  Binder m_pOnEvent = nullptr;
};

template <typename Owner>
class CPwListViewEvent : public lx_meta::TListenerBase<IPwListViewEvent, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(OnCustomDrawRawMethod, HRESULT, IRkData*);
  LX_LISTENER_RAW_METHOD(OnUserDataRawMethod, HRESULT, IRkData*);

  template <typename M>
  void BindOnCustomDraw(M pmf) {
    this->SetBinder(m_pOnCustomDraw, Binder(new OnCustomDrawRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  template <typename M>
  void BindOnUserData(M pmf) {
    this->SetBinder(m_pOnUserData, Binder(new OnUserDataRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() {
    this->SetBinder(m_pOnCustomDraw, {});
    this->SetBinder(m_pOnUserData, {});
  }

  HRESULT OnCustomDraw(IRkData* pData) override { return this->CallSink(m_pOnCustomDraw, pData); }
  HRESULT OnUserData(IRkData* pData) override { return this->CallSink(m_pOnUserData, pData); }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, IRkData*>*;
  Binder m_pOnCustomDraw = nullptr;
  Binder m_pOnUserData = nullptr;
};

// A page's calls on the webkit element's external object.
template <typename Owner>
class CWebJSHostSink : public lx_meta::TListenerBase<IWebJSHost, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(InvokeRawMethod, HRESULT, LPCWSTR, DISPPARAMS*, VARIANT*);

  template <typename M>
  void BindInvoke(M pmf) {
    this->SetBinder(m_pOnInvoke, Binder(new InvokeRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() { this->SetBinder(m_pOnInvoke, {}); }

  HRESULT Invoke(LPCWSTR pszMethod, DISPPARAMS* pParams, VARIANT* pResult) override {
    return this->CallSink(m_pOnInvoke, pszMethod, pParams, pResult);
  }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, LPCWSTR, DISPPARAMS*, VARIANT*>*;
  Binder m_pOnInvoke = nullptr;
};

// A page's calls on the WebView2 element's host object.
template <typename Owner>
class CWebkit3JSHostSink : public lx_meta::TListenerBase<IWebkit3JSHost, Owner> {
 public:
  LX_LISTENER_RAW_METHOD(InvokeRawMethod, HRESULT, LPCWSTR, const VARIANT*, UINT, VARIANT*);

  template <typename M>
  void BindInvoke(M pmf) {
    this->SetBinder(m_pOnInvoke, Binder(new InvokeRawMethod<Owner, M>(this->BinderOwner(), pmf)));
  }
  void UnbindAll() { this->SetBinder(m_pOnInvoke, {}); }

  HRESULT Invoke(LPCWSTR pszMethod, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult) override {
    return this->CallSink(m_pOnInvoke, pszMethod, pArgs, cArgs, pResult);
  }

 private:
  using Binder = lx_meta::TRawMethod<HRESULT, LPCWSTR, const VARIANT*, UINT, VARIANT*>*;
  Binder m_pOnInvoke = nullptr;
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
using CPwAnimationEventPtr = CPwListenerPtr<CPwAnimationEvent<Owner>>;
template <typename Owner>
using CPwListViewEventPtr = CPwListenerPtr<CPwListViewEvent<Owner>>;
template <typename Owner>
using CWebJSHostSinkPtr = CPwListenerPtr<CWebJSHostSink<Owner>>;
template <typename Owner>
using CWebkit3JSHostSinkPtr = CPwListenerPtr<CWebkit3JSHostSink<Owner>>;

namespace lx_meta {

// Handler key: the element's IPwElement identity and an event or message id.
using PwListenerKey = std::pair<IPwElement*, LONG>;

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
  using FOnEventFull = std::function<void(Owner*, LONG, IPwElement*, IRkData*)>;
  using FOnNameEvent = std::function<void(Owner*, LPCWSTR, IPwElement*, IRkData*)>;

  explicit CPwEventListenerHelper(Owner* pOwner) : m_eventListener(this), m_destroyListener(this), m_pOwner(pOwner) {
    m_eventListener->BindOnPwEvent(&CPwEventListenerHelper::OnPwEvent);
    m_eventListener->BindOnPwNameEvent(&CPwEventListenerHelper::OnPwNameEvent);
    m_destroyListener->BindOnPwElementDestroy(&CPwEventListenerHelper::OnPwElementDestroy);
  }
  CPwEventListenerHelper(const CPwEventListenerHelper&) = delete;
  CPwEventListenerHelper& operator=(const CPwEventListenerHelper&) = delete;
  ~CPwEventListenerHelper() {
    RemoveAllListeners();
    m_pOwner.MarkReleased();
  }

  // Registers pmf for event nEventId of pElement (short form: pmf takes the
  // event data only). A later registration for the same pair replaces it.
  template <typename M>
  bool AddEventListener(IPwElement* pElement, LONG nEventId, M pmf) {
    if constexpr (std::is_invocable_v<M, Owner*, IRkData*>) {
      return Register(pElement, nEventId, &m_mapShort,
                      FOnEvent([pmf](Owner* o, IRkData* d) { (o->*pmf)(d); }));
    } else {
      return Register(pElement, nEventId, &m_mapFull,
                      FOnEventFull([pmf](Owner* o, LONG id, IPwElement* e, IRkData* d) { (o->*pmf)(id, e, d); }));
    }
  }
  // Full form only: pmf takes (event id, element, event data).
  template <typename M>
  bool AddEventListenerFull(IPwElement* pElement, LONG nEventId, M pmf) {
    return Register(pElement, nEventId, &m_mapFull,
                    FOnEventFull([pmf](Owner* o, LONG id, IPwElement* e, IRkData* d) { (o->*pmf)(id, e, d); }));
  }
  // Named event szName of pElement; pmf takes (event name, element, event data).
  template <typename M>
  bool AddNameEventListener(IPwElement* pElement, LPCWSTR szName, M pmf);

  // Takes the listener off event nEventId of pElement and forgets its
  // handler; the element's other events stay. An element left with no
  // handler is no longer watched. False when there was no such handler.
  bool RemoveEventListener(IPwElement* pElement, LONG nEventId);
  // Takes the listeners off every watched element and forgets every handler.
  void RemoveAllListeners();

  std::size_t WatchedCount() const { return m_vecWatched.size(); }

  // Dispatch from the listener objects.
  virtual HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  virtual HRESULT OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData);
  HRESULT OnPwElementDestroy(IPwElement* pElement);

 private:
  template <typename Map, typename Fn>
  bool Register(IPwElement* pElement, LONG nEventId, Map* pMap, Fn fn);
  bool Watch(IPwElement* pIdentity, IPwEventSupporter* pSupporter, const LONG* pEventId, LPCWSTR szName);
  void EraseHandlersOf(IPwElement* pIdentity);
  bool HasHandlersOf(IPwElement* pIdentity) const;

  CPwEventListenerPtr<CPwEventListenerHelper> m_eventListener;
  CPwElementDestroyListenerPtr<CPwEventListenerHelper> m_destroyListener;
  std::map<lx_meta::PwListenerKey, FOnEventFull> m_mapFull;
  std::map<lx_meta::PwListenerKey, FOnEvent> m_mapShort;
  std::map<std::string, FOnNameEvent> m_mapName;
  // Element identity of each name key, so a destroyed element's names go too.
  std::map<std::string, IPwElement*> m_mapNameElement;
  lx_meta::TOwnerSlot<Owner> m_pOwner;
  // Each held by one reference.
  std::vector<IPwElement*> m_vecWatched;
};

// Removes the owner's registration of event nEventId of pElement from its
// helper; the owner's other registrations stay. Nothing when there is none.
template <typename Owner>
bool UnlistenElementEvent(CPwEventListenerHelper<Owner>& helper, IPwElement* pElement, LONG nEventId) {
  return helper.RemoveEventListener(pElement, nEventId);
}

// Routes the messages of the elements an owner listens on to the handler
// registered for (element, message id).
template <typename Owner>
class CPwMessageListenerHelper {
 public:
  // Short form: (message, handled out, further value, result out);
  // full form: (element, message, handled out, further value, result out).
  using FOnMsg = std::function<HRESULT(Owner*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*)>;
  using FOnMsgFull = std::function<HRESULT(Owner*, IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*)>;

  explicit CPwMessageListenerHelper(Owner* pOwner);
  CPwMessageListenerHelper(const CPwMessageListenerHelper&) = delete;
  CPwMessageListenerHelper& operator=(const CPwMessageListenerHelper&) = delete;
  ~CPwMessageListenerHelper();

  // Listens on pElement's messages; E_FAIL when it has no message support.
  HRESULT AddMessageListener(IPwElement* pElement);
  // Registers pmf for message nMsgId of pElement (either form).
  template <typename M>
  bool AddMessageHandler(IPwElement* pElement, UINT nMsgId, M pmf);
  void RemoveAllListeners();

  std::size_t SupporterCount() const { return m_vecSupporters.size(); }

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnPwElementDestroy(IPwElement* pElement);

 private:
  CPwMessageListenerPtr<CPwMessageListenerHelper> m_msgListener;
  std::map<lx_meta::PwListenerKey, FOnMsg> m_mapShort;
  std::map<lx_meta::PwListenerKey, FOnMsgFull> m_mapFull;
  lx_meta::TOwnerSlot<Owner> m_pOwner;
  // Each pointer held by one reference.
  struct Supporter {
    IPwElement* pElement;
    IPwMessageSupporter* pSupporter;
  };
  std::vector<Supporter> m_vecSupporters;
  CPwElementDestroyListenerPtr<CPwMessageListenerHelper> m_destroyListener;
};

#define LX_MSGEVT_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"Voska/Pw/Include/UtilMsgEvt", line)

#include "UtilMsgEvt.inl"
