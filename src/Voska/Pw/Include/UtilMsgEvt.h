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
#include "pw/PwElement.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"
#include "pw/PwWeb.h"
#include "UtilPwAssert.h"

#include "UtilMsgEvtBase.h"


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

  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_onPwEvent, nEventId, pElement, pData);
  }
  HRESULT OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData) override {
    return this->CallSink(m_onPwNameEvent, pszEventName, pElement, pData);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, LONG, IPwElement*, IRkData*> m_onPwEvent;
  lx_meta::TBinder<Owner, HRESULT, LPCWSTR, IPwElement*, IRkData*> m_onPwNameEvent;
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

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override {
    return this->CallSink(m_onMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }
  HRESULT PreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                     LONG_PTR lLast) override {
    return this->CallSink(m_preMessage, pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }

 private:
  using Binder = lx_meta::TBinder<Owner, HRESULT, IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR>;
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

  HRESULT OnPostMessage(tagBaseArg* pArg) override { return this->CallSink(m_onPost, pArg); }

 private:
  lx_meta::TBinder<Owner, HRESULT, tagBaseArg*> m_onPost;
};

// The end of an animation (and its other notices).
template <typename Owner>
class CPwAnimationEvent : public lx_meta::TListenerObject<CPwAnimationEvent<Owner>, IPwAnimationEvent, Owner> {
 public:
  template <typename M>
  void BindOnEvent(M pmf) { m_onEvent.Bind(pmf); }
  void UnbindAll() { m_onEvent.Unbind(); }

  HRESULT OnEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement) override {
    return this->CallSink(m_onEvent, pAnimation, nKind, pElement);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, IPwAnimation*, LONG, IPwElement*> m_onEvent;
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

// A page's calls on the webkit element's external object.
template <typename Owner>
class CWebJSHostSink : public lx_meta::TListenerObject<CWebJSHostSink<Owner>, IWebJSHost, Owner> {
 public:
  template <typename M>
  void BindInvoke(M pmf) { m_onInvoke.Bind(pmf); }
  void UnbindAll() { m_onInvoke.Unbind(); }

  HRESULT Invoke(LPCWSTR pszMethod, DISPPARAMS* pParams, VARIANT* pResult) override {
    return this->CallSink(m_onInvoke, pszMethod, pParams, pResult);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, LPCWSTR, DISPPARAMS*, VARIANT*> m_onInvoke;
};

// A page's calls on the WebView2 element's host object.
template <typename Owner>
class CWebkit3JSHostSink : public lx_meta::TListenerObject<CWebkit3JSHostSink<Owner>, IWebkit3JSHost, Owner> {
 public:
  template <typename M>
  void BindInvoke(M pmf) { m_onInvoke.Bind(pmf); }
  void UnbindAll() { m_onInvoke.Unbind(); }

  HRESULT Invoke(LPCWSTR pszMethod, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult) override {
    return this->CallSink(m_onInvoke, pszMethod, pArgs, cArgs, pResult);
  }

 private:
  lx_meta::TBinder<Owner, HRESULT, LPCWSTR, const VARIANT*, UINT, VARIANT*> m_onInvoke;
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
  virtual ~CPwEventListenerHelper() {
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
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  HRESULT OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData);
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
  virtual ~CPwMessageListenerHelper();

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
