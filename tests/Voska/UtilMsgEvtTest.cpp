// Listener objects and helpers over real framework elements: routing by
// (element, id) and by name, late calls after the owner's death, element
// destruction and removal of every listener.
#include "UtilMsgEvt.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/layout/LayoutBuilder.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

// Failures are reported with EXPECT because gtest's ASSERT macros can't be used in a function that
// returns a value. Without a parent the frame is a root of its own.
CComPtr<IPwFrame> NewFrame(IPwElement* pParent = nullptr) {
  CComPtr<IPwFrame> sp;
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp));
  EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
  return sp;
}

// The ASSERT returns from this helper only; the calling test carries on after the failure is
// recorded.
void Fire(IPwElement* pElement, LONG nEventId) {
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  ASSERT_TRUE(spSupporter);
  spSupporter->FireEvent(nEventId, nullptr);
}

// Starting at -1 keeps a call that writes nothing from being mistaken for a count of zero.
LONG ListenerCount(IPwElement* pElement, LONG nEventId) {
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  LONG n = -1;
  spSupporter->GetEventListenerCount(nEventId, &n);
  return n;
}

// Release returns the count left after undoing the AddRef, so the result is the number of
// references held by everybody else and the count is unchanged afterwards.
ULONG RefsOf(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

// Only lResult is returned; whether the message was marked as handled is dropped. The result stays
// 0 when nothing writes it.
LRESULT Send(IPwElement* pElement, UINT uMsg) {
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  tagBaseArg arg;
  arg.uMsg = uMsg;
  BOOL bHandled = FALSE;
  LRESULT lResult = 0;
  spSupporter->SendPwMessage(&arg, &bHandled, &lResult);
  return lResult;
}

// Owner of the helpers; what reaches it goes to a log that outlives it.
class Owner {
 public:
  explicit Owner(std::vector<std::string>* pLog) : m_pLog(pLog) {}

  void OnShort(IRkData*) { m_pLog->push_back("short"); }
  void OnShortOther(IRkData*) { m_pLog->push_back("short2"); }
  HRESULT OnFull(LONG nId, IPwElement*, IRkData*) {
    m_pLog->push_back("full " + std::to_string(nId));
    return S_OK;
  }
  void OnName(LPCWSTR pszName, IPwElement*, IRkData*) { m_pLog->push_back("name " + lx::WideToUtf8(pszName)); }
  // The answer 7 differs from the 9 of OnMsgFull, so a return value is enough to tell which
  // handler ran.
  LRESULT OnMsg(tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*) {
    m_pLog->push_back("msg " + std::to_string(pArg->uMsg));
    return 7;
  }
  LRESULT OnMsgFull(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*) {
    m_pLog->push_back("msgfull " + std::to_string(pArg->uMsg));
    return 9;
  }
  HRESULT OnOwnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
    m_pLog->push_back("own " + std::to_string(pArg->uMsg));
    return S_OK;
  }

  // Members are initialised in declaration order, so these three receive the owner's address
  // before m_pLog is set. Nothing may be dispatched through them until the constructor has
  // finished.
  CPwEventListenerHelper<Owner> m_events{this};
  CPwMessageListenerHelper<Owner> m_messages{this};
  // Unlike the two helpers, this listener is bound and added to an element by the test itself.
  CPwMessageListenerPtr<Owner> m_ownListener{this};

 private:
  std::vector<std::string>* m_pLog;
};

class UtilMsgEvtTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The log belongs to the fixture so that it can still be read after a test has destroyed the
  // owner that wrote to it.
  std::vector<std::string> m_log;
};

TEST_F(UtilMsgEvtTest, FrameworkCallAfterOwnerIsGoneIsRefused) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  auto owner = std::make_unique<Owner>(&m_log);
  owner->m_ownListener->BindOnMessage(&Owner::OnOwnMessage);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(spFrame.p));
  ASSERT_EQ(S_OK, spSupporter->AddMessageListener(owner->m_ownListener.Get()));
  // Keeps the listener object alive past owner.reset(), so that it can be called directly below.
  CComPtr<IPwMessageListener> spHeld(owner->m_ownListener.Get());
  Send(spFrame, PwMsg::MouseEnter);
  EXPECT_EQ(std::vector<std::string>({"own 102"}), m_log);

  // The element still holds the listener when its owner goes.
  owner.reset();
  Send(spFrame, PwMsg::MouseEnter);
  tagBaseArg arg;
  arg.uMsg = PwMsg::MouseLeave;
  // Send only shows that nothing was logged. The direct call also shows the answer a listener
  // gives once its owner is gone.
  EXPECT_EQ(E_UNEXPECTED, spHeld->OnMessage(spFrame, &arg, nullptr, 0, nullptr, 0));
  EXPECT_EQ(std::vector<std::string>({"own 102"}), m_log);
}

// Every listener kind answers a sink call by its owner's state.
class SinkOwner {
 public:
  explicit SinkOwner(std::vector<std::string>* pLog) : m_pLog(pLog) {}
  HRESULT OnEvent(LONG nId, IPwElement*, IRkData*) { return Note("event"); }
  HRESULT OnDestroy(IPwElement*) { return Note("destroy"); }
  HRESULT OnPost(tagBaseArg*) { return Note("post"); }
  HRESULT OnAnimation(IPwAnimation*, LONG nKind, IPwElement*) { return Note("animation " + std::to_string(nKind)); }
  HRESULT OnCustomDraw(IRkData*) { return Note("draw"); }

  CPwEventListenerPtr<SinkOwner> m_event{this};
  CPwElementDestroyListenerPtr<SinkOwner> m_destroy{this};
  CPwPostMessageCallbackPtr<SinkOwner> m_post{this};
  CPwAnimationEventPtr<SinkOwner> m_animation{this};
  CPwListViewEventPtr<SinkOwner> m_listView{this};

 private:
  // S_FALSE is a success code other than S_OK, so seeing it at the caller proves that the
  // handler's own answer was passed through and not replaced by a default.
  HRESULT Note(const std::string& s) {
    m_pLog->push_back(s);
    return S_FALSE;
  }
  std::vector<std::string>* m_pLog;
};

TEST_F(UtilMsgEvtTest, EveryListenerKindAnswersByItsOwnersState) {
  auto owner = std::make_unique<SinkOwner>(&m_log);
  // These references let the five listener objects be called after the owner, and with it the
  // smart pointers that created them, is gone.
  CComPtr<IPwEventListener> spEvent(owner->m_event.Get());
  CComPtr<IPwElementDestroyListener> spDestroy(owner->m_destroy.Get());
  CComPtr<IPwPostMessageCallback> spPost(owner->m_post.Get());
  CComPtr<IPwAnimationEvent> spAnimation(owner->m_animation.Get());
  CComPtr<IPwListViewEvent> spListView(owner->m_listView.Get());
  tagBaseArg arg;
  // Elements of a braced list are evaluated from left to right, so the seven answers and the log
  // entries come in the order written here. The checks below depend on that order.
  auto callAll = [&] {
    return std::vector<HRESULT>{spEvent->OnPwEvent(1, nullptr, nullptr), spEvent->OnPwNameEvent(L"n", nullptr, nullptr),
                                spDestroy->OnPwElementDestroy(nullptr), spPost->OnPostMessage(&arg),
                                spAnimation->OnEvent(nullptr, PwAnimEvent_End, nullptr),
                                spListView->OnCustomDraw(nullptr), spListView->OnUserData(nullptr)};
  };
  // The owner is alive but nothing is bound yet, so each call answers E_NOTIMPL and no handler
  // runs.
  EXPECT_EQ(std::vector<HRESULT>(7, E_NOTIMPL), callAll());
  EXPECT_TRUE(m_log.empty());

  owner->m_event->BindOnPwEvent(&SinkOwner::OnEvent);
  owner->m_destroy->BindOnPwElementDestroy(&SinkOwner::OnDestroy);
  owner->m_post->BindOnPostMessage(&SinkOwner::OnPost);
  owner->m_animation->BindOnEvent(&SinkOwner::OnAnimation);
  owner->m_listView->BindOnCustomDraw(&SinkOwner::OnCustomDraw);
  // The second and last answers stay E_NOTIMPL: OnPwNameEvent and OnUserData have no handler,
  // although another method of the same listener does. Binding counts per method, not per
  // listener.
  EXPECT_EQ(std::vector<HRESULT>({S_FALSE, E_NOTIMPL, S_FALSE, S_FALSE, S_FALSE, S_FALSE, E_NOTIMPL}), callAll());
  EXPECT_EQ(std::vector<std::string>({"event", "destroy", "post", "animation 2", "draw"}), m_log);

  owner.reset();
  // The two unbound methods change from E_NOTIMPL to E_UNEXPECTED as well, so a dead owner takes
  // precedence over a missing binding.
  EXPECT_EQ(std::vector<HRESULT>(7, E_UNEXPECTED), callAll());
  // The five entries are those of the bound round; the last round added none.
  EXPECT_EQ(5u, m_log.size());

  // Framework sinks answer IDispatch; the post-message callback is IUnknown only.
  void* pv = nullptr;
  EXPECT_EQ(S_OK, spEvent->QueryInterface(__uuidof(IDispatch), &pv));
  static_cast<IUnknown*>(pv)->Release();
  EXPECT_EQ(E_NOINTERFACE, spPost->QueryInterface(__uuidof(IDispatch), &pv));
  // The pointer starts as a non-null dummy, so the null check below proves that a failing
  // GetTypeInfo clears its output.
  ITypeInfo* pInfo = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(DISP_E_BADINDEX, spEvent->GetTypeInfo(0, 0, &pInfo));
  EXPECT_EQ(nullptr, pInfo);
}

// A binding replaces the one before it; a handler may unbind its own
// listener while it runs, and that call still answers.
class RebindOwner {
 public:
  HRESULT First(LONG, IPwElement*, IRkData*) {
    m_calls.push_back("first");
    return S_OK;
  }
  HRESULT Second(LONG, IPwElement*, IRkData*) {
    m_calls.push_back("second");
    return S_FALSE;
  }
  // Drops the binding through which this very call arrived, then still touches the stack and
  // returns. The listener must therefore keep what it needs for the running call until the handler
  // is done.
  HRESULT UnbindSelf(LONG, IPwElement*, IRkData*) {
    m_calls.push_back("unbind");
    m_event->UnbindAll();
    return S_FALSE;
  }
  std::vector<std::string> m_calls;
  CPwListenerPtr<CPwEventListener<RebindOwner>> m_event{this};
};

TEST_F(UtilMsgEvtTest, ABindingReplacesTheLastAndAHandlerMayUnbindItself) {
  RebindOwner owner;
  owner.m_event->BindOnPwEvent(&RebindOwner::First);
  owner.m_event->BindOnPwEvent(&RebindOwner::Second);
  EXPECT_EQ(S_FALSE, owner.m_event->OnPwEvent(1, nullptr, nullptr));
  owner.m_event->BindOnPwEvent(&RebindOwner::UnbindSelf);
  // The first call runs UnbindSelf and returns its S_FALSE although the binding is gone by then;
  // the next call finds no handler and gets E_NOTIMPL.
  EXPECT_EQ(S_FALSE, owner.m_event->OnPwEvent(1, nullptr, nullptr));
  EXPECT_EQ(E_NOTIMPL, owner.m_event->OnPwEvent(1, nullptr, nullptr));
  // "first" is missing because Second replaced that handler before any call was made.
  EXPECT_EQ(std::vector<std::string>({"second", "unbind"}), owner.m_calls);
}

TEST_F(UtilMsgEvtTest, ShortHandlerWinsOverFullHandler) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnFull));
  ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::PointerEnter, &Owner::OnFull));
  Fire(spFrame, PwEvent::Click);
  Fire(spFrame, PwEvent::PointerEnter);
  // One click gives one entry: the short handler runs and "full 4099" does not appear.
  // PointerEnter has only a full handler, so that one runs and logs its id, 4103.
  EXPECT_EQ(std::vector<std::string>({"short", "full 4103"}), m_log);
}

TEST_F(UtilMsgEvtTest, SecondRegistrationReplacesTheFirstAndWatchesOnce) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShortOther));
  // Registering the same element and id twice must not add a second listener on the element, or
  // one click would run the handler twice.
  EXPECT_EQ(1u, owner.m_events.WatchedCount());
  EXPECT_EQ(1, ListenerCount(spFrame, PwEvent::Click));
  Fire(spFrame, PwEvent::Click);
  EXPECT_EQ(std::vector<std::string>({"short2"}), m_log);
}

TEST_F(UtilMsgEvtTest, EventsGoOnlyToTheElementTheyWereRegisteredFor) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  CComPtr<IPwFrame> spB = NewFrame(spRoot);
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnShort));
  // Both siblings use the same id but different handlers, so the log shows which element the click
  // was routed by. If the element were ignored, "short" could appear.
  ASSERT_TRUE(owner.m_events.AddEventListener(spB, PwEvent::Click, &Owner::OnFull));
  Fire(spB, PwEvent::Click);
  EXPECT_EQ(std::vector<std::string>({"full 4099"}), m_log);
}

TEST_F(UtilMsgEvtTest, NamedEventsReachTheirHandler) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddNameEventListener(spFrame, L"Click", &Owner::OnName));
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(spFrame.p));
  // Hover has no handler and is fired first; the single entry below shows that a name without a
  // registration reaches nobody.
  spSupporter->FireNameEvent(L"Hover", nullptr);
  spSupporter->FireNameEvent(L"Click", nullptr);
  EXPECT_EQ(std::vector<std::string>({"name Click"}), m_log);
}

// A helper of its own kind sees every dispatch before the routing.
class TracingHelper : public CPwEventListenerHelper<Owner> {
 public:
  TracingHelper(Owner* pOwner, std::vector<std::string>* pLog) : CPwEventListenerHelper<Owner>(pOwner), m_pLog(pLog) {}
  // The base call does the routing. An override that left it out would log the dispatch, but no
  // handler of the owner would run.
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) override {
    m_pLog->push_back("dispatch " + std::to_string(nEventId));
    return CPwEventListenerHelper<Owner>::OnPwEvent(nEventId, pElement, pData);
  }
  HRESULT OnPwNameEvent(LPCWSTR pszEventName, IPwElement* pElement, IRkData* pData) override {
    m_pLog->push_back("dispatch " + lx::WideToUtf8(pszEventName));
    return CPwEventListenerHelper<Owner>::OnPwNameEvent(pszEventName, pElement, pData);
  }

 private:
  std::vector<std::string>* m_pLog;
};

TEST_F(UtilMsgEvtTest, ListenerCallsGoThroughTheHelpersOwnDispatch) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  Owner owner(&m_log);
  // This helper keeps its own registrations, apart from owner.m_events. It is declared after the
  // owner and so is destroyed first, while the owner it points to still exists.
  TracingHelper helper(&owner, &m_log);
  ASSERT_TRUE(helper.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(helper.AddNameEventListener(spFrame, L"Click", &Owner::OnName));
  Fire(spFrame, PwEvent::Click);
  // Nothing is registered for PointerEnter, and the log has no "dispatch 4103": the element does
  // not even call the helper for an id it did not ask for.
  Fire(spFrame, PwEvent::PointerEnter);
  CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(spFrame.p));
  spSupporter->FireNameEvent(L"Click", nullptr);
  EXPECT_EQ(std::vector<std::string>({"dispatch 4099", "short", "dispatch Click", "name Click"}), m_log);
}

// The key is the element's address in upper-case hex, padded with zeros to two digits per byte,
// followed directly by the event name. With 8-byte pointers, 0xAB and "Click" give fourteen zeros
// and then "ABClick".
TEST_F(UtilMsgEvtTest, NameKeyKeepsTheFullPointerWidth) {
  struct Case {
    std::uintptr_t pointer;
    const wchar_t* name;
    std::string expected;
  };
  // Two digits short of the full width, which leaves room for the "AB" of the first case.
  const std::string zeros(2 * sizeof(void*) - 2, '0');
  const Case cases[] = {
      {0xAB, L"Click", zeros + "ABClick"},
      {0x1, L"", std::string(2 * sizeof(void*) - 1, '0') + "1"},
      {static_cast<std::uintptr_t>(-1), L"x", std::string(2 * sizeof(void*), 'F') + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // These addresses belong to no object, so the key has to be made from the pointer value alone,
    // without calling into the element.
    EXPECT_EQ(c.expected, lx_meta::PwNameEventKey(reinterpret_cast<IPwElement*>(c.pointer), c.name));
  }
  // On a 32-bit build both values would be cut down to 0x10 and the keys would be equal, so the
  // check only makes sense with 8-byte pointers.
  if (sizeof(void*) == 8) {
    // Two elements that differ only above the low 32 bits get different keys.
    EXPECT_NE(lx_meta::PwNameEventKey(reinterpret_cast<IPwElement*>(std::uintptr_t(0x100000010ull)), L"Click"),
              lx_meta::PwNameEventKey(reinterpret_cast<IPwElement*>(std::uintptr_t(0x200000010ull)), L"Click"));
  }
}

TEST_F(UtilMsgEvtTest, DestroyedElementTakesItsHandlersAlong) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  // A root of its own, so only the helper and this test hold it.
  CComPtr<IPwFrame> spGone = NewFrame();
  CComPtr<IPwFrame> spStays = NewFrame(spRoot);
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spGone, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(owner.m_events.AddNameEventListener(spGone, L"Click", &Owner::OnName));
  ASSERT_TRUE(owner.m_events.AddEventListener(spStays, PwEvent::Click, &Owner::OnFull));
  // Three registrations but two elements: the count is per element, and spGone has both an id
  // handler and a name handler.
  ASSERT_EQ(2u, owner.m_events.WatchedCount());

  spGone->AddRef();
  // Taken while the helper still holds the element, so after Destroy the count has to be lower by
  // exactly one.
  const ULONG nBefore = spGone->Release();
  spGone->Destroy();
  EXPECT_EQ(1u, owner.m_events.WatchedCount());
  // The helper no longer holds the destroyed element.
  spGone->AddRef();
  EXPECT_EQ(nBefore - 1, spGone->Release());

  // Calls the framework might still make for the dead element reach nothing.
  owner.m_events.OnPwEvent(PwEvent::Click, spGone, nullptr);
  owner.m_events.OnPwNameEvent(L"Click", spGone, nullptr);
  Fire(spStays, PwEvent::Click);
  // The two calls made by hand for spGone left no "short" and no "name Click", so its handlers
  // went with it, while the handler of spStays still works.
  EXPECT_EQ(std::vector<std::string>({"full 4099"}), m_log);
}

TEST_F(UtilMsgEvtTest, RemoveAllListenersLeavesNothing) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnShort));
  // The parent and its child are both watched, so the removal has to cover several elements as
  // well as both kinds of registration.
  ASSERT_TRUE(owner.m_events.AddEventListener(spRoot, PwEvent::PointerEnter, &Owner::OnFull));
  ASSERT_TRUE(owner.m_events.AddNameEventListener(spA, L"Click", &Owner::OnName));

  owner.m_events.RemoveAllListeners();
  EXPECT_EQ(0u, owner.m_events.WatchedCount());
  EXPECT_EQ(0, ListenerCount(spA, PwEvent::Click));
  EXPECT_EQ(0, ListenerCount(spRoot, PwEvent::PointerEnter));
  Fire(spA, PwEvent::Click);
  Fire(spRoot, PwEvent::PointerEnter);
  // Fire only proves that the elements no longer call. Calling the helper directly proves that its
  // own handler records are gone too.
  owner.m_events.OnPwEvent(PwEvent::Click, spA, nullptr);
  owner.m_events.OnPwNameEvent(L"Click", spA, nullptr);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(UtilMsgEvtTest, UnlistenElementEventRemovesThatOneRegistrationOnly) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  CComPtr<IPwFrame> spB = NewFrame(spRoot);
  Owner owner(&m_log);
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::PointerEnter, &Owner::OnFull));
  ASSERT_TRUE(owner.m_events.AddNameEventListener(spA, L"Click", &Owner::OnName));
  ASSERT_TRUE(owner.m_events.AddEventListener(spB, PwEvent::Click, &Owner::OnFull));

  EXPECT_TRUE(UnlistenElementEvent(owner.m_events, spA, PwEvent::Click));
  // The element's source no longer calls for that id; the rest stays.
  EXPECT_EQ(0, ListenerCount(spA, PwEvent::Click));
  // Removal goes by element and id together: another id on spA and the same id on spB each keep
  // their listener.
  EXPECT_EQ(1, ListenerCount(spA, PwEvent::PointerEnter));
  EXPECT_EQ(1, ListenerCount(spB, PwEvent::Click));
  // spA stays watched because its PointerEnter handler and its name handler are still there.
  EXPECT_EQ(2u, owner.m_events.WatchedCount());
  Fire(spA, PwEvent::Click);
  // Bypasses the element to show that the handler itself was dropped, and not only the element's
  // listener.
  owner.m_events.OnPwEvent(PwEvent::Click, spA, nullptr);
  Fire(spA, PwEvent::PointerEnter);
  // The name "Click" and the id PwEvent::Click are separate registrations, so removing the id
  // leaves the named handler working.
  CComQIPtr<IPwEventSupporter>(static_cast<IUnknown*>(spA.p))->FireNameEvent(L"Click", nullptr);
  Fire(spB, PwEvent::Click);
  EXPECT_EQ(std::vector<std::string>({"full 4103", "name Click", "full 4099"}), m_log);

  // Nothing when there is none: not again, not for an id never registered.
  EXPECT_FALSE(UnlistenElementEvent(owner.m_events, spA, PwEvent::Click));
  // spB is watched, but not for this id. A false answer therefore means that no such registration
  // was found, not that the element is unknown.
  EXPECT_FALSE(UnlistenElementEvent(owner.m_events, spB, PwEvent::PointerLeave));
  EXPECT_FALSE(UnlistenElementEvent(owner.m_events, static_cast<IPwElement*>(nullptr), PwEvent::Click));
  // The refused removals must leave the remaining registrations as they were.
  EXPECT_EQ(1, ListenerCount(spB, PwEvent::Click));
  EXPECT_EQ(2u, owner.m_events.WatchedCount());
}

TEST_F(UtilMsgEvtTest, UnlistenElementEventLetsGoOfAnElementLeftWithoutHandlers) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  // Measured before anything is registered, as the base for telling whether the helper holds the
  // element.
  const ULONG nBefore = RefsOf(spA);
  Owner owner(&m_log);
  // Short and full handlers for one pair go together.
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnFull));
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnShort));
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::PointerLeave, &Owner::OnFull));
  // Three registrations on one element cost one reference, not three.
  EXPECT_EQ(nBefore + 1, RefsOf(spA));

  // A single call removes both the full and the short handler for Click. The element is still
  // watched because of PointerLeave.
  EXPECT_TRUE(UnlistenElementEvent(owner.m_events, spA, PwEvent::Click));
  EXPECT_EQ(1u, owner.m_events.WatchedCount());
  // This was the last handler, so the helper lets go of the element and the reference count
  // returns to nBefore.
  EXPECT_TRUE(UnlistenElementEvent(owner.m_events, spA, PwEvent::PointerLeave));
  EXPECT_EQ(0u, owner.m_events.WatchedCount());
  EXPECT_EQ(nBefore, RefsOf(spA));
  EXPECT_EQ(0, ListenerCount(spA, PwEvent::Click));
  EXPECT_EQ(0, ListenerCount(spA, PwEvent::PointerLeave));
  Fire(spA, PwEvent::Click);
  Fire(spA, PwEvent::PointerLeave);
  EXPECT_TRUE(m_log.empty());

  // Registered again, it is watched again and destroying it still cleans up.
  ASSERT_TRUE(owner.m_events.AddEventListener(spA, PwEvent::Click, &Owner::OnShort));
  EXPECT_EQ(1u, owner.m_events.WatchedCount());
  Fire(spA, PwEvent::Click);
  EXPECT_EQ(std::vector<std::string>({"short"}), m_log);
  // Dropping the element earlier must not have cost it the cleanup on destruction: after a new
  // registration, Destroy takes the watched count from 1 back to 0.
  spA->Destroy();
  EXPECT_EQ(0u, owner.m_events.WatchedCount());
}

TEST_F(UtilMsgEvtTest, HelperGoneBeforeTheElementLeavesNoListenerBehind) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  {
    // The inner block destroys the owner and both its helpers while the frame lives on, the
    // reverse of the tests that destroy the element first.
    Owner owner(&m_log);
    ASSERT_TRUE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShort));
    ASSERT_EQ(S_OK, owner.m_messages.AddMessageListener(spFrame));
  }
  EXPECT_EQ(0, ListenerCount(spFrame, PwEvent::Click));
  Fire(spFrame, PwEvent::Click);
  Send(spFrame, PwMsg::MouseEnter);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(UtilMsgEvtTest, RefusedRegistrationAssertsAndRecordsNothing) {
  // Catches the assertions raised by the refused calls so that they can be counted and compared.
  AssertRecorder asserts;
  CComPtr<IPwFrame> spFrame = NewFrame();
  // A destroyed frame is still a valid object to pass, but it refuses new listeners. That makes
  // the first two registrations fail; the third fails on the null element.
  spFrame->Destroy();
  Owner owner(&m_log);
  EXPECT_FALSE(owner.m_events.AddEventListener(spFrame, PwEvent::Click, &Owner::OnShort));
  EXPECT_FALSE(owner.m_events.AddNameEventListener(spFrame, L"Click", &Owner::OnName));
  EXPECT_FALSE(owner.m_events.AddEventListener(nullptr, PwEvent::Click, &Owner::OnShort));
  EXPECT_EQ(0u, owner.m_events.WatchedCount());
  // Each refusal raises one assertion, and all three carry the same expression, file and line. The
  // loop compares these texts exactly, so changing what is reported breaks it.
  ASSERT_EQ(3u, asserts.records.size());
  for (const AssertRecord& r : asserts.records) {
    EXPECT_EQ(L"!\"监听事件失败\"", r.expression);
    EXPECT_EQ(L"Voska/Pw/Include/UtilMsgEvt", r.file);
    EXPECT_EQ(275, r.line);
  }
}

TEST_F(UtilMsgEvtTest, MessagesRouteByElementAndId) {
  AssertRecorder asserts;
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  Owner owner(&m_log);
  // A handler added before any element is listened on is kept, with an assertion.
  EXPECT_TRUE(owner.m_messages.AddMessageHandler(spA, PwMsg::MouseEnter, &Owner::OnMsg));
  ASSERT_EQ(1u, asserts.records.size());
  EXPECT_EQ(L"!\"没有设置MessageSupporter会导致无法监听到消息\"", asserts.records[0].expression);
  EXPECT_EQ(L"Voska/Pw/Include/UtilMsgEvt", asserts.records[0].file);
  EXPECT_EQ(86, asserts.records[0].line);

  ASSERT_EQ(S_OK, owner.m_messages.AddMessageListener(spA));
  // MouseEnter now has a short and a full handler, while MouseLeave has only a full one.
  EXPECT_TRUE(owner.m_messages.AddMessageHandler(spA, PwMsg::MouseEnter, &Owner::OnMsgFull));
  EXPECT_TRUE(owner.m_messages.AddMessageHandler(spA, PwMsg::MouseLeave, &Owner::OnMsgFull));
  // No new assertion: once an element is listened on, adding handlers is silent.
  EXPECT_EQ(1u, asserts.records.size());

  tagBaseArg arg;
  arg.uMsg = PwMsg::MouseEnter;
  // Called on the helper directly because the handler's answer comes back as the return value. The
  // 7 shows that the short handler wins even though the full one was added later.
  EXPECT_EQ(7, owner.m_messages.OnMessage(spA, &arg, nullptr, 0, nullptr, 0));
  arg.uMsg = PwMsg::MouseLeave;
  EXPECT_EQ(9, owner.m_messages.OnMessage(spA, &arg, nullptr, 0, nullptr, 0));
  arg.uMsg = PwMsg::MouseMove;
  // An id without a handler answers 0, and so does a known id from an element that has no handler
  // for it, as the spRoot call below shows.
  EXPECT_EQ(0, owner.m_messages.OnMessage(spA, &arg, nullptr, 0, nullptr, 0));
  arg.uMsg = PwMsg::MouseEnter;
  EXPECT_EQ(0, owner.m_messages.OnMessage(spRoot, &arg, nullptr, 0, nullptr, 0));
  // The same message sent through the element itself gives the second "msgfull 103", which proves
  // that the listener really is attached.
  Send(spA, PwMsg::MouseLeave);
  EXPECT_EQ(std::vector<std::string>({"msg 102", "msgfull 103", "msgfull 103"}), m_log);
}

// The supporter's own answer comes back, and a supporter that refuses is still
// kept (and let go by RemoveAllListeners); only an element without message
// support is turned away.
TEST_F(UtilMsgEvtTest, RefusedMessageListenerIsKeptAndItsAnswerReturned) {
  CComPtr<IPwFrame> spFrame = NewFrame();
  spFrame->Destroy();
  Owner owner(&m_log);
  EXPECT_EQ(E_FAIL, owner.m_messages.AddMessageListener(nullptr));
  EXPECT_EQ(0u, owner.m_messages.SupporterCount());
  // Taken after Destroy, so the comparisons below measure only what the message helper adds and
  // gives back.
  const ULONG nRefs = RefsOf(spFrame);
  EXPECT_TRUE(FAILED(owner.m_messages.AddMessageListener(spFrame)));
  EXPECT_EQ(1u, owner.m_messages.SupporterCount());
  // Only an increase is required here, not an exact number; the equality after RemoveAllListeners
  // shows that all of it is returned.
  EXPECT_LT(nRefs, RefsOf(spFrame));
  owner.m_messages.RemoveAllListeners();
  EXPECT_EQ(0u, owner.m_messages.SupporterCount());
  EXPECT_EQ(nRefs, RefsOf(spFrame));

  CComPtr<IPwFrame> spLive = NewFrame();
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(spLive.p));
  ASSERT_EQ(S_OK, owner.m_messages.AddMessageListener(spLive));
  LONG nListeners = 0;
  spSupporter->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(1, nListeners);
  // The supporter already holds the listener: its S_FALSE is the answer.
  EXPECT_EQ(S_FALSE, owner.m_messages.AddMessageListener(spLive));
  spSupporter->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(1, nListeners);
}

TEST_F(UtilMsgEvtTest, DestroyingAListenedElementDropsEveryMessageHandler) {
  CComPtr<IPwFrame> spRoot = NewFrame();
  CComPtr<IPwFrame> spA = NewFrame(spRoot);
  CComPtr<IPwFrame> spB = NewFrame(spRoot);
  Owner owner(&m_log);
  ASSERT_EQ(S_OK, owner.m_messages.AddMessageListener(spA));
  ASSERT_EQ(S_OK, owner.m_messages.AddMessageListener(spB));
  owner.m_messages.AddMessageHandler(spB, PwMsg::MouseEnter, &Owner::OnMsg);
  // Only spA is destroyed, yet the supporter count falls from 2 to 0 and the handler of spB goes
  // too. The event helper differs: there, a destroyed element takes only its own handlers along.
  spA->Destroy();
  EXPECT_EQ(0u, owner.m_messages.SupporterCount());
  Send(spB, PwMsg::MouseEnter);
  EXPECT_TRUE(m_log.empty());
}

// Buttons of a built layout (made the per-setting way, then by copy) watched
// by the event helper: whatever goes first (the helper, the tree, the
// layout's references, the root taken out of its parent, the owner inside
// its own click handler), each holder's reference goes with it and no more.
class ClickOwner {
 public:
  // pSelf points at the smart pointer that owns this object, or is null when a click should not
  // destroy it.
  explicit ClickOwner(std::unique_ptr<ClickOwner>* pSelf) : m_pSelf(pSelf) {}
  void OnClick(IRkData*) {
    // The count is raised before the reset because the object no longer exists afterwards. No
    // member may be touched after that point, and the helper is destroyed while its own dispatch
    // is still running.
    ++m_nClicks;
    if (m_pSelf) m_pSelf->reset();  // the owner goes inside its own handler
  }
  int m_nClicks = 0;
  std::unique_ptr<ClickOwner>* m_pSelf;
  CPwEventListenerHelper<ClickOwner> m_events{this};
};

TEST_F(UtilMsgEvtTest, LayoutButtonsKeepOneReferencePerHolderInEveryTearDownOrder) {
  const char* kXml =
      R"(<layout name="RankRow"><Frame name="RankRow" size="400,34"><StackPanel name="Row" size="0,17" )"
      R"(anchor="BOTTOMRIGHT" orientation="horizontal"><Button name="hot" caption="H"/>)"
      R"(<Frame name="sep" size="1,10"/><Button name="day" caption="D"/></StackPanel></Frame></layout>)";
  lx::plat::PwLayoutDesc desc;
  std::string error;
  ASSERT_TRUE(lx::plat::ParsePwLayout(kXml, L"RankRow", &desc, &error)) << error;
  enum Order { HelperFirst, TreeFirst, RefsFirst, RootTakenOut, RemovedThenTree, OwnerGoesInClick };
  struct Case {
    Order order;
    const char* name;
  } cases[] = {{HelperFirst, "helper, refs, tree"},      {TreeFirst, "tree, helper, refs"},
               {RefsFirst, "refs, tree, helper"},        {RootTakenOut, "root out of parent, refs, helper"},
               {RemovedThenTree, "listeners removed, tree"}, {OwnerGoesInClick, "owner in its click, tree"}};
  for (int nBuild = 0; nBuild < 2; ++nBuild) {
    for (const Case& c : cases) {
      CComPtr<IPwFrame> spParent = NewFrame();
      auto built = std::make_unique<lx::plat::PwBuildResult>();
      ASSERT_TRUE(lx::plat::CreatePwLayout(desc, spParent, built.get()));
      SCOPED_TRACE(testing::Message() << c.name << ", build " << nBuild);
      // Holds the root beyond the layout result, so that orders which drop the result first can
      // still reach and destroy the tree.
      CComPtr<IPwElement> spRoot = built->refs[0];
      CComPtr<IPwElement> spHot, spDay;
      ASSERT_EQ(S_OK, spRoot->FindChild(L"hot", &spHot));
      ASSERT_EQ(S_OK, spRoot->FindChild(L"day", &spDay));
      // The layout's reference, the tree's and this test's.
      ASSERT_EQ(3u, RefsOf(spHot));
      std::unique_ptr<ClickOwner> owner = std::make_unique<ClickOwner>(nullptr);
      // Only this order hands the owner its own smart pointer; in the others a click would merely
      // be counted.
      if (c.order == OwnerGoesInClick) owner->m_pSelf = &owner;
      ASSERT_TRUE(owner->m_events.AddEventListener(spHot, PwEvent::ButtonClick, &ClickOwner::OnClick));
      ASSERT_TRUE(owner->m_events.AddEventListener(spDay, PwEvent::ButtonClick, &ClickOwner::OnClick));
      // The helper adds one reference to the three already there, and the cases below count down
      // from this 4.
      EXPECT_EQ(4u, RefsOf(spHot));
      switch (c.order) {
        case HelperFirst:
          // The count steps down by one per holder: 4 to 3 with the helper, to 2 with the layout's
          // references, and to 1 when the root is destroyed.
          owner.reset();
          EXPECT_EQ(3u, RefsOf(spHot));
          built.reset();
          EXPECT_EQ(2u, RefsOf(spHot));
          spRoot->Destroy();
          break;
        case TreeFirst:
          spParent->Destroy();
          // The layout's reference and this test's: the tree and the helper let go.
          EXPECT_EQ(2u, RefsOf(spHot));
          // The helper has already let go of both buttons, so the owner.reset() that follows has
          // nothing left to release.
          EXPECT_EQ(0u, owner->m_events.WatchedCount());
          owner.reset();
          built.reset();
          break;
        case RefsFirst:
          built.reset();
          EXPECT_EQ(3u, RefsOf(spHot));
          // Destroying the root frees two references at once, the tree's and the helper's, which
          // takes the count from 3 to 1 while the owner is still alive.
          spRoot->Destroy();
          EXPECT_EQ(1u, RefsOf(spHot));
          owner.reset();
          break;
        case RootTakenOut:
          // The root is detached and not destroyed, so its subtree stays alive through spRoot and
          // goes on holding the buttons.
          ASSERT_EQ(S_OK, spParent->RemoveChild(spRoot));
          built.reset();
          EXPECT_EQ(3u, RefsOf(spHot));  // the root's subtree, the helper, this test
          owner.reset();
          EXPECT_EQ(2u, RefsOf(spHot));
          break;
        case RemovedThenTree:
          // Takes the helper's reference away while the owner lives, so 4 becomes 3, and the later
          // destruction of the tree finds no listener.
          owner->m_events.RemoveAllListeners();
          EXPECT_EQ(3u, RefsOf(spHot));
          spParent->Destroy();
          built.reset();
          EXPECT_EQ(0, ListenerCount(spHot, PwEvent::ButtonClick));
          owner.reset();
          break;
        case OwnerGoesInClick:
          // The click handler resets owner, so the helper is destroyed in the middle of the event
          // it is delivering. By the time Fire returns, owner is empty.
          Fire(spHot, PwEvent::ButtonClick);
          EXPECT_FALSE(owner);
          EXPECT_EQ(3u, RefsOf(spHot));
          // The day button was never clicked, but it must lose its listener too, since destroying
          // the helper removes every registration.
          EXPECT_EQ(0, ListenerCount(spDay, PwEvent::ButtonClick));
          spParent->Destroy();
          built.reset();
          break;
      }
      // Drops the test's hold on the root so that it cannot keep any part of the tree alive during
      // the last check.
      spRoot.Release();
      // Only this test's reference is left once the tree is gone.
      if (c.order != RootTakenOut) {
        EXPECT_EQ(1u, RefsOf(spHot));
        EXPECT_EQ(1u, RefsOf(spDay));
      }
    }
  }
}

}  // namespace
