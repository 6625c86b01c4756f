// Element core: kinds and typed lookup, tree and destroy semantics, events,
// messages, slots, names and the UI-thread rule.
#include <algorithm>
#include <functional>
#include <set>
#include <thread>
#include <utility>

#include "PwTestSupport.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwNode.h"
#include "pw/PwSendWork.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;

namespace {

// Drives the element core through its COM interfaces: a test builds a small tree with Make, acts
// on it, and compares the answers, a shared log of strings or a framework counter with what it
// expects. Recorder stubs write that log as they are called, so one vector comparison checks both
// who was told and in what order. CMessageStep adds a listener that changes the list in the middle
// of a send, and COuterElement a custom element that wraps a plain control. The class table, the
// roots and the counters belong to the framework and not to one element, so tests destroy their
// trees, put back a class they replaced and compare counters as differences. The second suite
// covers parents that take down many children, or whose children change during the teardown.
class PwElementTest : public PwFixture {};

template <typename I>
bool Answers(IUnknown* p) {
  CComPtr<I> q;
  return SUCCEEDED(p->QueryInterface(__uuidof(I), reinterpret_cast<void**>(&q))) && q;
}

TEST_F(PwElementTest, EachKindAnswersOnlyItsOwnChain) {
  // One row for each kind, with a flag for each interface probed below. A kind answers the
  // interfaces it builds on too: the popup row has control, frame and window set, the frame row
  // only frame.
  struct Case {
    const wchar_t* what;
    GUID kind;
    bool control, frame, stack, statik, button, window, popup, imageStatic;
  };
  const Case cases[] = {
      {L"frame", __uuidof(IPwFrame), false, true, false, false, false, false, false, false},
      {L"control", __uuidof(IPwControl), true, true, false, false, false, false, false, false},
      {L"stack", __uuidof(IPwStackPanel), true, true, true, false, false, false, false, false},
      {L"static", __uuidof(IPwStatic), true, true, false, true, false, false, false, false},
      {L"rich static", __uuidof(IPwRichStaticEx), true, true, false, true, false, false, false, false},
      {L"button", __uuidof(IPwButton), true, true, false, false, true, false, false, false},
      {L"loading image", __uuidof(IPwLoadingImage), true, true, false, false, false, false, false, true},
      {L"window", __uuidof(IPwWindow), true, true, false, false, false, true, false, false},
      {L"popup", __uuidof(IPwPopup), true, true, false, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IPwElement> e;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(c.kind, __uuidof(IPwElement), &e));
    EXPECT_TRUE(Answers<IPwElement>(e));
    EXPECT_TRUE(Answers<IPwEventSupporter>(e));
    EXPECT_TRUE(Answers<IPwMessageSupporter>(e));
    EXPECT_EQ(c.frame, Answers<IPwFrame>(e));
    EXPECT_EQ(c.control, Answers<IPwControl>(e));
    EXPECT_EQ(c.stack, Answers<IPwStackPanel>(e));
    EXPECT_EQ(c.statik, Answers<IPwStatic>(e));
    EXPECT_EQ(c.button, Answers<IPwButton>(e));
    EXPECT_EQ(c.window, Answers<IPwWindow>(e));
    EXPECT_EQ(c.popup, Answers<IPwPopup>(e));
    EXPECT_EQ(c.imageStatic, Answers<IPwImageStatic>(e));
    // No row of the table is a list view, so this must fail for each kind.
    EXPECT_FALSE(Answers<IPwListView>(e));
    // Starts zeroed, so a GetKind that wrote nothing would not match the row by accident.
    CLSID kind{};
    e->GetKind(&kind);
    EXPECT_EQ(c.kind, kind);
    e->Destroy();
  }
}

TEST_F(PwElementTest, CreationFollowsEveryRegistrationAndRemovalOfAClass) {
  // Each creation asks the table as it stands, even right after one of the
  // same class.
  int nMade = 0;
  CComPtr<IPwStatic> s;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s));
  // Let go before the address of s is passed out again; the next creation would otherwise
  // overwrite a pointer that still holds a reference.
  s.Release();
  // Replaces the registered factory with one that counts. The lambda holds nMade by reference, so
  // it must be out of the table before this test returns; the removal below sees to that.
  lx::plat::PwRegisterClass(__uuidof(IPwStatic), L"Static", [&nMade](REFIID iid, void** ppv) -> HRESULT {
    ++nMade;
    return lx::plat::PwMakeElement<lx::plat::CPwStatic>(iid, ppv);
  });
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s));
  s.Release();
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s));
  s.Release();
  // Both creations since the replacement ran the counting factory. One answered from a remembered
  // older factory would leave this at 0 or 1.
  EXPECT_EQ(2, nMade);
  lx::plat::PwUnregisterClass(__uuidof(IPwStatic));
  EXPECT_EQ(REGDB_E_CLASSNOTREG, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s));
  EXPECT_FALSE(s);
  // The plain factory goes back in, because other tests make statics through the same table.
  lx::plat::PwRegisterClass(__uuidof(IPwStatic), L"Static", &lx::plat::PwMakeElement<lx::plat::CPwStatic>);
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s));
  EXPECT_TRUE(s);
  // Still 2: the last creation ran the plain factory and not the counting one that was removed.
  EXPECT_EQ(2, nMade);
}

TEST_F(PwElementTest, CreationByUnknownClassOrWithFailureIsRefused) {
  CComPtr<IPwElement> e;
  // The id of a listener interface is a valid GUID, but no class is registered under it, so the
  // failure is the table's and not that of the interface asked for.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, Util::Pw::CreateObject(__uuidof(IPwEventListener), __uuidof(IPwElement), &e));
  EXPECT_FALSE(e);
  // A kind asked for another kind's interface gives nothing.
  CComPtr<IPwButton> b;
  // Here the class is found and the element made, and only then is the interface refused. The
  // error code tells this case from an unknown class.
  EXPECT_EQ(E_NOINTERFACE, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwButton), &b));
  EXPECT_FALSE(b);
  // The second static fails once; the third is made again.
  lx::plat::PwFailCreate(__uuidof(IPwStatic), 1);
  // The 1 given to PwFailCreate counts the creations let through before the failure: s1 succeeds,
  // s2 fails, and s3 succeeds because the failure is used up.
  CComPtr<IPwStatic> s1, s2, s3;
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s1));
  EXPECT_TRUE(FAILED(Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s2)));
  EXPECT_FALSE(s2);
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &s3));
}

TEST_F(PwElementTest, FindChildIsDepthFirstAndTypedLookupOfWrongKindFails) {
  // The tree is root with children a and b, and deep inside a. Both deep and b are named twin, so
  // a search by levels would meet b first and a depth-first one meets deep.
  auto root = Make<IPwFrame>(nullptr, L"root");
  auto a = Make<IPwStackPanel>(root, L"a");
  auto deep = Make<IPwStatic>(a, L"twin");
  auto b = Make<IPwButton>(root, L"twin");
  CComPtr<IPwElement> found;
  ASSERT_EQ(S_OK, root->FindChild(L"twin", &found));
  EXPECT_TRUE(found.IsEqualObject(deep));  // inside the first child before the second child
  // The name alone decides what is found. The button of the same name does not make the found
  // static answer as a button.
  EXPECT_FALSE(Answers<IPwButton>(found));
  EXPECT_TRUE(Answers<IPwStatic>(found));
  CComPtr<IPwElement> none;
  // S_FALSE is a success code, so SUCCEEDED does not tell found from not found; callers have to
  // compare with S_OK or look at the pointer.
  EXPECT_EQ(S_FALSE, root->FindChild(L"absent", &none));
  EXPECT_FALSE(none);
  EXPECT_EQ(S_FALSE, root->FindChild(L"root", &none));  // not the element itself
  root->Destroy();
}

TEST_F(PwElementTest, DestroyIsPostOrderAndLeavesADeadElement) {
  std::vector<std::wstring> log;
  // The tree is root with keep and a; a has b and d; b has c. Destroying a must take down b, c and
  // d with it and leave keep alone.
  auto root = Make<IPwFrame>(nullptr, L"root");
  auto keep = Make<IPwFrame>(root, L"keep");
  auto a = Make<IPwFrame>(root, L"a");
  auto b = Make<IPwFrame>(a, L"b");
  auto c = Make<IPwStatic>(b, L"c");
  auto d = Make<IPwButton>(a, L"d");
  auto destroyLog = MakeStub<CDestroyRecorder>(&log);
  // The casts give the braced list one element type; a frame, a static and a button pointer would
  // not deduce to a common one.
  for (IPwElement* e : {static_cast<IPwElement*>(a), static_cast<IPwElement*>(b), static_cast<IPwElement*>(c),
                        static_cast<IPwElement*>(d)})
    ASSERT_EQ(S_OK, e->AddDestroyListener(destroyLog));
  auto events = MakeStub<CEventRecorder>(&log, L"ev");
  CComQIPtr<IPwEventSupporter>(d.p)->AddEventListener(PwEvent::Click, events);
  // Read after the registration, so it includes the reference held by the button's supporter. The
  // destroy listener's removal must bring it down by exactly one.
  const ULONG refsWhileRegistered = events->RefCount();
  // The listener still sees a live element and may unregister from it.
  destroyLog->onDestroy = [&](IPwElement* e) {
    if (NameOf(e) != L"d") return;
    CComQIPtr<IPwEventSupporter> sup(e);
    ASSERT_TRUE(sup);
    EXPECT_EQ(S_OK, sup->RemoveEventListener(PwEvent::Click, events));
  };
  // The local pointers keep the four objects in memory past Destroy, so the drop of four checked
  // below counts elements destroyed and not objects freed.
  const long liveBefore = lx::plat::PwLiveElementCount();

  ASSERT_EQ(S_OK, a->Destroy());

  // Children come before their parent and siblings in order: c empties b, b goes, then d, and a
  // last.
  EXPECT_EQ((std::vector<std::wstring>{L"destroy:c", L"destroy:b", L"destroy:d", L"destroy:a"}), log);
  EXPECT_EQ(liveBefore - 4, lx::plat::PwLiveElementCount());
  EXPECT_EQ(refsWhileRegistered - 1, events->RefCount());
  LONG n = -1;
  root->GetChildCount(&n);
  // Only keep is left; a has taken itself out of its parent's list.
  EXPECT_EQ(1, n);
  // Later calls fail harmlessly and leave out values empty.
  CComBSTR name;
  EXPECT_EQ(E_UNEXPECTED, a->GetName(&name));
  EXPECT_EQ(nullptr, static_cast<BSTR>(name));
  // Filled with other numbers first, so the zeros below can only come from GetRect clearing its
  // out value as it fails.
  RECT rc{1, 2, 3, 4};
  EXPECT_EQ(E_UNEXPECTED, b->GetRect(&rc));
  EXPECT_EQ((RECT{0, 0, 0, 0}), rc);
  EXPECT_EQ(E_UNEXPECTED, c->SetText(L"late"));
  // keep is alive here and only the parent is dead. The call with b further down tries the
  // reverse, a dead child under a live parent, and gets the same answer.
  EXPECT_EQ(E_UNEXPECTED, d->AddChild(keep, 0));
  EXPECT_EQ(E_UNEXPECTED, CComQIPtr<IPwEventSupporter>(d.p)->FireEvent(PwEvent::Click, nullptr));
  EXPECT_EQ(E_UNEXPECTED, a->Destroy());
  // The two calls differ on a dead element: Destroy reports an error, while Teardown answers
  // S_FALSE, a success code, for nothing left to do.
  EXPECT_EQ(S_FALSE, a->Teardown());
  EXPECT_EQ(E_UNEXPECTED, root->AddChild(b, 0));
  // Of the elements still alive, root and keep, neither has a destroy listener. An entry after
  // this point could only come from one of the four being told a second time.
  log.clear();
  root->Destroy();
  EXPECT_TRUE(log.empty());  // nothing fires twice
}

TEST_F(PwElementTest, SupportersHoldListenersSoALateCallIsRefusedByTheListener) {
  std::vector<std::wstring> log;
  auto btn = Make<IPwButton>(nullptr, L"btn");
  CComQIPtr<IPwEventSupporter> sup(btn.p);
  {
    auto l = MakeStub<CEventRecorder>(&log, L"l");
    ASSERT_EQ(S_OK, sup->AddEventListener(PwEvent::Click, l));
    // The second registration of the same listener for the same id is refused softly and adds no
    // entry, which the count of 1 below confirms.
    EXPECT_EQ(S_FALSE, sup->AddEventListener(PwEvent::Click, l));  // kept once
    l->Kill();                                                    // its owner is gone
  }
  LONG count = 0;
  sup->GetEventListenerCount(PwEvent::Click, &count);
  // The local pointer is gone by now, so the supporter's own reference keeps the listener alive.
  // Kill did not unregister it either; it only makes the listener refuse calls.
  EXPECT_EQ(1, count);
  // The send still answers S_OK: a refusal by one listener is not passed back to whoever fired the
  // event.
  EXPECT_EQ(S_OK, sup->FireEvent(PwEvent::Click, nullptr));  // reaches the listener, which refuses it
  EXPECT_TRUE(log.empty());
  btn->Destroy();
}

TEST_F(PwElementTest, EventsGoToListenersOfTheIdInRegistrationOrder) {
  std::vector<std::wstring> log;
  auto e = Make<IPwFrame>(nullptr, L"e");
  CComQIPtr<IPwEventSupporter> sup(e.p);
  auto first = MakeStub<CEventRecorder>(&log, L"first");
  auto second = MakeStub<CEventRecorder>(&log, L"second");
  // second is registered here before first, but for another id. If order were kept per listener
  // and not per id, second would come first in the Click round.
  sup->AddEventListener(PwEvent::PointerEnter, second);
  sup->AddEventListener(PwEvent::Click, first);
  sup->AddEventListener(PwEvent::Click, second);
  sup->AddNameEventListener(L"Click", first);
  // A listener that removes another during delivery does not cut the round short.
  first->onEvent = [&](LONG, IPwElement*, IRkData*) { sup->RemoveEventListener(PwEvent::Click, second); };
  // Three deliveries follow. The first Click tells first, which removes second, and still tells
  // second; the named event tells first alone; the last Click finds only first. Later runs of the
  // removal find nothing to remove, and their answer is ignored.
  sup->FireEvent(PwEvent::Click, nullptr);
  sup->FireNameEvent(L"Click", nullptr);
  sup->FireEvent(PwEvent::Click, nullptr);
  EXPECT_EQ((std::vector<std::wstring>{L"first:4099:e", L"second:4099:e", L"first:Click:e", L"first:4099:e"}), log);
  e->Destroy();
}

TEST_F(PwElementTest, MessagesGoPreThenOnPerListenerThenTheElementsOwnHandler) {
  std::vector<std::wstring> log;
  auto view = Make<IPwScrollView>(nullptr, L"view");
  view->SetSize(100, 100);
  auto content = Make<IPwFrame>(view, L"content");
  // Content of 500 in a view of 100 leaves 400 to scroll, so the step of 40 checked below is not
  // cut off at the end of the range.
  content->SetSize(100, 500);
  CComQIPtr<IPwMessageSupporter> sup(view.p);
  auto l1 = MakeStub<CMessageRecorder>(&log, L"l1");
  auto l2 = MakeStub<CMessageRecorder>(&log, L"l2");
  // The recorders write down only wheel messages, so other messages the view may send do not
  // disturb the exact comparisons of the log.
  l1->only = l2->only = {PwMsg::MouseWheel};
  sup->AddMessageListener(l1);
  sup->AddMessageListener(l2);
  tagBaseArg wheel;
  wheel.uMsg = PwMsg::MouseWheel;
  wheel.nParam1 = -120;
  BOOL handled = FALSE;
  ASSERT_EQ(S_OK, sup->SendPwMessage(&wheel, &handled, nullptr));
  // The pre round runs through both listeners before the on round starts; it is not pre and on for
  // l1 and then for l2.
  EXPECT_EQ((std::vector<std::wstring>{L"l1:pre:104:view", L"l2:pre:104:view", L"l1:on:104:view", L"l2:on:104:view"}),
            log);
  POINT pos{};
  view->GetScrollPos(&pos);
  EXPECT_EQ(40, pos.y);  // the view's own handler scrolled
  EXPECT_TRUE(handled);

  // Handled in the first PreMessage: nobody else sees it, the view stays.
  // The work counted: every call a listener was given.
  long nCalls = lx::plat::PwListenerCallsDone();
  // Gives the calls made since it was last asked and moves the mark forward, so each check covers
  // one send. The starting mark was read after the first send, whose four calls are left out.
  auto callsSince = [&nCalls] {
    const long n = lx::plat::PwListenerCallsDone() - nCalls;
    nCalls = lx::plat::PwListenerCallsDone();
    return n;
  };
  log.clear();
  l1->handlePre = {PwMsg::MouseWheel};
  // Put back to FALSE, as it is still TRUE from the first send; the check below must see this send
  // set it.
  handled = FALSE;
  sup->SendPwMessage(&wheel, &handled, nullptr);
  EXPECT_EQ((std::vector<std::wstring>{L"l1:pre:104:view"}), log);
  // The counter is checked beside the log because the recorders filter what they write, while the
  // counter takes in each call a listener was given. Here that is only l1's pre.
  EXPECT_EQ(callsSince(), 1);
  view->GetScrollPos(&pos);
  EXPECT_EQ(40, pos.y);
  EXPECT_TRUE(handled);

  // Handled in the second OnMessage.
  log.clear();
  l1->handlePre.clear();
  l2->handleOn = {PwMsg::MouseWheel};
  // Both out parameters may be null. That the message was handled must then still stop the view's
  // own handler.
  sup->SendPwMessage(&wheel, nullptr, nullptr);
  EXPECT_EQ(4u, log.size());
  // The same four calls as in the first send. The last of them handles the message, so only the
  // element's own handler is left out and the position stays at 40.
  EXPECT_EQ(callsSince(), 4);
  view->GetScrollPos(&pos);
  EXPECT_EQ(40, pos.y);
  view->Destroy();
}

// The roots are every element without a parent, once each, in address
// order, through attaches, removals, destruction and new elements taking
// the places of freed ones.
TEST_F(PwElementTest, TheRootsAreTheElementsWithoutAParentInAddressOrder) {
  auto holder = Make<IPwFrame>(nullptr, L"holder");
  std::vector<CComPtr<IPwFrame>> made;
  // The nodes this test made. Other roots may exist beside them, so check compares only the roots
  // found in this set.
  std::set<lx::plat::CPwNode*> ours{lx::plat::NodeOf(holder)};
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<lx::plat::CPwNode*> roots = lx::plat::PwRoots();
    // std::less gives a total order over pointers into different objects, which the plain
    // less-than operator does not promise.
    EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end(), std::less<lx::plat::CPwNode*>()));
    // Finding equal neighbours proves there are no duplicates only because the list was just
    // checked to be sorted.
    EXPECT_EQ(roots.end(), std::adjacent_find(roots.begin(), roots.end()));
    std::set<lx::plat::CPwNode*> want, got;
    for (auto& f : made) {
      lx::plat::CPwNode* n = lx::plat::NodeOf(f);
      // Entries that were let go are null and have no node. The others are wanted exactly when
      // they have no parent.
      if (n && !n->Parent()) want.insert(n);
    }
    want.insert(lx::plat::NodeOf(holder));
    for (lx::plat::CPwNode* r : roots)
      if (ours.count(r)) got.insert(r);
    EXPECT_EQ(want, got);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // The steps build on one another and must run in this order. Of the 300 made, 100 are attached
  // and 50 of those taken out again, leaving 250 parentless. The 60 destroyed include 10 still
  // attached, so 200 remain; the hundred new ones make 300 and the last removal 301, with holder
  // on top.
  const Step steps[] = {
      {"three hundred made",
       [&] {
         for (int i = 0; i < 300; ++i) {
           made.push_back(Make<IPwFrame>(nullptr, L"f"));
           ours.insert(lx::plat::NodeOf(made.back()));
         }
       }},
      {"every third attached", [&] { for (size_t i = 0; i < made.size(); i += 3) holder->AddChild(made[i], 0); }},
      {"every second of those removed again",
       [&] { for (size_t i = 0; i < made.size(); i += 6) holder->RemoveChild(made[i]); }},
      {"every fifth destroyed and let go",
       [&] {
         for (size_t i = 0; i < made.size(); i += 5) {
           // Taken out of the set while the pointer still leads to its node. Once the element is
           // freed, a new one may get the same address, and a stale entry would stand for the
           // wrong element.
           ours.erase(lx::plat::NodeOf(made[i]));
           made[i]->Destroy();
           made[i].Release();
         }
       }},
      {"a hundred more made",
       [&] {
         for (int i = 0; i < 100; ++i) {
           made.push_back(Make<IPwFrame>(nullptr, L"g"));
           ours.insert(lx::plat::NodeOf(made.back()));
         }
       }},
      {"one more removed", [&] { holder->RemoveChild(made[3]); }},
  };
  for (const Step& step : steps) {
    step.run();
    check(step.what);
  }
  for (auto& f : made)
    if (f) f->Destroy();
  holder->Destroy();
}

// A listener of messages whose first PreMessage and OnMessage of each send
// run a step (once per send, not in nested sends it starts).
class CMessageStep : public TDispatchStub<IPwMessageListener> {
 public:
  // The log is borrowed, not owned, and has to outlive the listener.
  CMessageStep(std::vector<std::wstring>* log, std::wstring tag) : m_log(log), m_tag(std::move(tag)) {}
  HRESULT PreMessage(IPwElement*, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    m_log->push_back(m_tag + L":pre:" + std::to_wstring(a->nParam1));
    // The step is moved out of the member before it runs. A nested send that comes back here finds
    // the member empty and does not repeat it, and the moved-out copy keeps the running function
    // alive meanwhile.
    if (onPre) std::exchange(onPre, nullptr)();
    return S_OK;
  }
  HRESULT OnMessage(IPwElement*, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    m_log->push_back(m_tag + L":on:" + std::to_wstring(a->nParam1));
    if (onOn) std::exchange(onOn, nullptr)();
    return S_OK;
  }
  std::function<void()> onPre, onOn;

 private:
  std::vector<std::wstring>* m_log;
  std::wstring m_tag;
};

// A send goes over the listeners as they were when it began: one removed
// during it is still told (and kept alive), one added is told from the next
// send on; a send nested in a listener takes the list as it is then.
TEST_F(PwElementTest, ListenersChangedDuringASendTakeEffectFromTheNextSend) {
  struct Case {
    const char* what;
    // Takes the supporter and the listeners a, b and c, and only arms a step on a; nothing changes
    // until the first send reaches it. The steps capture raw pointers, so a listener that holds a
    // step about itself does not keep itself alive.
    std::function<void(IPwMessageSupporter*, CMessageStep*, CMessageStep*, CMessageStep*)> change;
    std::vector<std::wstring> first, second;  // what the send and the one after it told
  };
  // In the nested case the outer send has passed both pres and a's on when b is removed. The inner
  // send, carrying 9, takes the list as it is now and tells only a; the outer one then goes on
  // with its own list and still tells b.
  const Case cases[] = {
      {"the first removes the second in its pre",
       [](IPwMessageSupporter* sup, CMessageStep* a, CMessageStep* b, CMessageStep*) {
         a->onPre = [sup, b] { sup->RemoveMessageListener(b); };
       },
       {L"a:pre:1", L"b:pre:1", L"a:on:1", L"b:on:1"},
       {L"a:pre:2", L"a:on:2"}},
      {"the first adds a third in its pre",
       [](IPwMessageSupporter* sup, CMessageStep* a, CMessageStep*, CMessageStep* c) {
         a->onPre = [sup, c] { sup->AddMessageListener(c); };
       },
       {L"a:pre:1", L"b:pre:1", L"a:on:1", L"b:on:1"},
       {L"a:pre:2", L"b:pre:2", L"c:pre:2", L"a:on:2", L"b:on:2", L"c:on:2"}},
      {"the first removes itself in its pre",
       [](IPwMessageSupporter* sup, CMessageStep* a, CMessageStep*, CMessageStep*) {
         a->onPre = [sup, a] { sup->RemoveMessageListener(a); };
       },
       {L"a:pre:1", L"b:pre:1", L"a:on:1", L"b:on:1"},
       {L"b:pre:2", L"b:on:2"}},
      {"the first removes the second and sends again in its on",
       [](IPwMessageSupporter* sup, CMessageStep* a, CMessageStep* b, CMessageStep*) {
         a->onOn = [sup, b] {
           sup->RemoveMessageListener(b);
           tagBaseArg inner;
           inner.uMsg = 0x6F01;
           inner.nParam1 = 9;
           sup->SendPwMessage(&inner, nullptr, nullptr);
         };
       },
       {L"a:pre:1", L"b:pre:1", L"a:on:1", L"a:pre:9", L"a:on:9", L"b:on:1"},
       {L"a:pre:2", L"a:on:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> log;
    auto e = Make<IPwFrame>(nullptr, L"e");
    CComQIPtr<IPwMessageSupporter> sup(e.p);
    CComPtr<CMessageStep> a = MakeStub<CMessageStep>(&log, L"a");
    CComPtr<CMessageStep> b = MakeStub<CMessageStep>(&log, L"b");
    // Named third because c is the loop's variable; in the log it is tagged c.
    CComPtr<CMessageStep> third = MakeStub<CMessageStep>(&log, L"c");
    sup->AddMessageListener(a);
    sup->AddMessageListener(b);
    c.change(sup, a, b, third);
    tagBaseArg msg;
    msg.uMsg = 0x6F01;
    // The number in nParam1 ends each log entry and so tells the sends apart: 1 and 2 here, 9 for
    // a nested one.
    msg.nParam1 = 1;
    ASSERT_EQ(S_OK, sup->SendPwMessage(&msg, nullptr, nullptr));
    EXPECT_EQ(c.first, log);
    log.clear();
    msg.nParam1 = 2;
    sup->SendPwMessage(&msg, nullptr, nullptr);
    EXPECT_EQ(c.second, log);
    LONG count = 0;
    sup->GetMessageListenerCount(&count);
    // Each listener writes two entries per send, a pre and an on, so half the second log is the
    // number still registered: two entries give 1, six give 3.
    EXPECT_EQ(LONG(c.second.size() / 2), count);
    e->Destroy();
  }
}

TEST_F(PwElementTest, HiddenChangesSendTheirMessagesToTheElementAndItsSubtree) {
  std::vector<std::wstring> log;
  auto root = Make<IPwFrame>(nullptr, L"root");
  auto mid = Make<IPwFrame>(root, L"mid");
  auto leaf = Make<IPwStatic>(mid, L"leaf");
  auto rec = MakeStub<CMessageRecorder>(&log, L"m");
  // One recorder serves both elements; the name at the end of each entry tells which one was sent
  // the message.
  rec->only = {PwMsg::HiddenChanged, PwMsg::ParentVisibleChanged};
  for (IPwElement* e : {static_cast<IPwElement*>(mid), static_cast<IPwElement*>(leaf)})
    CComQIPtr<IPwMessageSupporter>(e)->AddMessageListener(rec);
  mid->SetHidden(TRUE);
  mid->SetHidden(TRUE);  // no change, no message
  BOOL visible = TRUE;
  leaf->GetVisible(&visible);
  // leaf cannot be seen because its parent is hidden, yet its own hidden flag, read next, stays
  // off. Visible follows the ancestors, hidden is the element's alone.
  EXPECT_FALSE(visible);
  BOOL hidden = TRUE;
  leaf->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
  mid->Show(SW_SHOWNOACTIVATE);
  // Two equal halves, one for hiding and one for Show. In each, mid gets the message about its own
  // flag before leaf gets the one about its parent. The repeated SetHidden would add four more
  // entries.
  EXPECT_EQ((std::vector<std::wstring>{L"m:pre:1108:mid", L"m:on:1108:mid", L"m:pre:1110:leaf", L"m:on:1110:leaf",
                                       L"m:pre:1108:mid", L"m:on:1108:mid", L"m:pre:1110:leaf", L"m:on:1110:leaf"}),
            log);
  root->Destroy();
}

// Every kind of value comes back as it was stored, whatever else the element
// holds and in whatever order the slots were set, replaced or removed.
TEST_F(PwElementTest, ASlotGivesBackExactlyTheValueStored) {
  CComPtr<IUnknown> object = Make<IPwFrame>(nullptr, L"object");
  // An int whose text field is filled as well. A store that kept only the field matching the kind
  // would lose the text.
  PwSlotValue intWithText = PwSlotValue::MakeInt(7);
  intWithText.text = L"kept";
  PwSlotValue colorWithInt = PwSlotValue::MakeColor(0x80FF0000);
  colorWithInt.nValue = 3;
  struct Case {
    const wchar_t* what;
    LONG slot;
    PwSlotValue value;
  };
  const Case cases[] = {
      {L"int", 300, PwSlotValue::MakeInt(-123456)},
      {L"colour", 120, PwSlotValue::MakeColor(0xFF112233)},
      {L"double", 310, PwSlotValue::MakeDouble(2.75)},
      {L"pair", 90, PwSlotValue::MakePair(-4, 9)},
      {L"rect", 139, PwSlotValue::MakeRect(1, 2, 3, 4)},
      {L"text", 205, PwSlotValue::MakeText(L"文字")},
      {L"object", 206, PwSlotValue::MakeObject(object)},
      {L"an int that carries a text too", 301, intWithText},
      {L"a colour that carries an int too", 121, colorWithInt},
  };
  // Compares the kind and every field, also those the kind does not use, so something left over
  // from an earlier value shows. The doubles used are exact in binary, which makes plain equality
  // right; objects are compared by pointer.
  auto same = [](const PwSlotValue& a, const PwSlotValue& b) {
    return a.kind == b.kind && a.nValue == b.nValue && a.dValue == b.dValue && a.pair == b.pair && a.rect == b.rect &&
           a.color == b.color && a.text == b.text && a.object.p == b.object.p;
  };
  auto e = Make<IPwFrame>(nullptr, L"e");
  // All values are stored before the first is read, so a slot that disturbed another would be
  // noticed.
  for (const Case& c : cases) ASSERT_EQ(S_OK, e->SetSlot(c.slot, c.value));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PwSlotValue got;
    ASSERT_EQ(S_OK, e->GetSlot(c.slot, &got));
    EXPECT_TRUE(same(c.value, got));
  }
  // Replaced by a value of another kind, both ways, and removed.
  ASSERT_EQ(S_OK, e->SetSlot(300, PwSlotValue::MakeText(L"now a text")));
  ASSERT_EQ(S_OK, e->SetSlot(205, PwSlotValue::MakeInt(5)));
  ASSERT_EQ(S_OK, e->SetSlot(310, PwSlotValue()));
  PwSlotValue got;
  // got is used again for each read, so GetSlot has to replace all its fields. An int of -123456
  // left over from the slot's earlier value would fail the comparison too.
  ASSERT_EQ(S_OK, e->GetSlot(300, &got));
  EXPECT_TRUE(same(PwSlotValue::MakeText(L"now a text"), got));
  ASSERT_EQ(S_OK, e->GetSlot(205, &got));
  EXPECT_TRUE(same(PwSlotValue::MakeInt(5), got));
  // Storing a default value is how a slot is removed, and reading it then gives S_FALSE, the same
  // as for a slot that was never set.
  EXPECT_EQ(S_FALSE, e->GetSlot(310, &got));
  ASSERT_EQ(S_OK, e->GetSlot(90, &got));
  EXPECT_TRUE(same(PwSlotValue::MakePair(-4, 9), got));
  e->Destroy();
  // Held as a plain IUnknown for the slot, so it has to be asked for IPwElement before it can be
  // destroyed.
  CComQIPtr<IPwElement>(object)->Destroy();
}

// The numbers nearly every built element gets are kept apart from the
// others; whatever kind of value they are given, and in whatever order, they
// give it back exactly, and changing one leaves its neighbours alone.
TEST_F(PwElementTest, TheCommonSlotsGiveBackEveryKindOfValue) {
  auto same = [](const PwSlotValue& a, const PwSlotValue& b) {
    return a.kind == b.kind && a.nValue == b.nValue && a.dValue == b.dValue && a.pair == b.pair && a.rect == b.rect &&
           a.color == b.color && a.text == b.text && a.object.p == b.object.p;
  };
  PwSlotValue intWithText = PwSlotValue::MakeInt(2);
  intWithText.text = L"kept";
  const LONG common[] = {PwSlot::AutoWidth,   PwSlot::AutoHeight,       PwSlot::PropertyBracket172,
                         PwSlot::FrameSlot198, PwSlot::StackOrientation, PwSlot::ElementFlag143};
  struct Case {
    const wchar_t* what;
    // Each slot is given one of the two and then the other.
    PwSlotValue first, then;
  };
  const Case cases[] = {
      {L"int, then another int", PwSlotValue::MakeInt(1), PwSlotValue::MakeInt(-7)},
      {L"int, then a double", PwSlotValue::MakeInt(3), PwSlotValue::MakeDouble(1.5)},
      {L"double, then an int", PwSlotValue::MakeDouble(0.25), PwSlotValue::MakeInt(0)},
      {L"pair, then an int", PwSlotValue::MakePair(4, 5), PwSlotValue::MakeInt(9)},
      {L"int, then a text", PwSlotValue::MakeInt(1), PwSlotValue::MakeText(L"文字")},
      {L"an int carrying a text, then a plain int", intWithText, PwSlotValue::MakeInt(2)},
      {L"colour, then a rectangle", PwSlotValue::MakeColor(0xFF010203), PwSlotValue::MakeRect(1, 2, 3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = Make<IPwStackPanel>(nullptr, L"e");
    ASSERT_EQ(S_OK, e->SetSlot(300, PwSlotValue::MakeInt(42)));  // a neighbour kept in the table
    // Slots at odd places start with first and end with then; those at even places go the other
    // way. Neighbours therefore hold different kinds at each stage, and both directions of the
    // change are tried in one element.
    for (size_t i = 0; i < std::size(common); ++i)
      ASSERT_EQ(S_OK, e->SetSlot(common[i], i % 2 ? c.first : c.then));
    for (size_t i = 0; i < std::size(common); ++i)
      ASSERT_EQ(S_OK, e->SetSlot(common[i], i % 2 ? c.then : c.first));
    for (size_t i = 0; i < std::size(common); ++i) {
      SCOPED_TRACE(common[i]);
      PwSlotValue got;
      ASSERT_EQ(S_OK, e->GetSlot(common[i], &got));
      // AutoWidth, at place 0, must end with first, and AutoHeight, at place 1, with then.
      EXPECT_TRUE(same(i % 2 ? c.then : c.first, got));
    }
    // Removing one removes only that one.
    ASSERT_EQ(S_OK, e->SetSlot(PwSlot::AutoHeight, PwSlotValue()));
    PwSlotValue got;
    // AutoHeight was removed just above. AutoWidth beside it and slot 300, outside the common
    // group, must still hold their values.
    EXPECT_EQ(S_FALSE, e->GetSlot(PwSlot::AutoHeight, &got));
    EXPECT_EQ(PwSlotValue::None, got.kind);
    ASSERT_EQ(S_OK, e->GetSlot(PwSlot::AutoWidth, &got));
    EXPECT_TRUE(same(c.first, got));
    ASSERT_EQ(S_OK, e->GetSlot(300, &got));
    EXPECT_TRUE(same(PwSlotValue::MakeInt(42), got));
    e->Destroy();
  }
}

TEST_F(PwElementTest, AMinimumSizeHoldsAgainstTheContentButNotAgainstASetSize) {
  struct Case {
    const char* what;
    SIZE leaf;      // a child of that size; 0x0 for none
    SIZE set;       // the element's own size (0 where its content gives it)
    SIZE minimum;
    SIZE want;
  };
  // Each direction is settled by itself. Content of 30x5 with a minimum of 40x15 becomes 40x15,
  // while a set width of 12 stays 12 under the same minimum and only the height, left to the
  // content, is raised from 0 to 15.
  const Case cases[] = {
      {"empty content", {0, 0}, {0, 0}, {0, 15}, {0, 15}},
      {"larger content", {30, 20}, {0, 0}, {10, 15}, {30, 20}},
      {"smaller content", {30, 5}, {0, 0}, {40, 15}, {40, 15}},
      {"a set width stands", {0, 0}, {12, 0}, {40, 15}, {12, 15}},
      {"no minimum", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(200, 200);
    auto e = Make<IPwFrame>(root, L"e");
    // A direction with 0 in the row is left to the content; one with a number keeps the size set
    // below.
    e->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(c.set.cx == 0));
    e->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(c.set.cy == 0));
    if (c.set.cx || c.set.cy) e->SetSize(c.set.cx, c.set.cy);
    if (c.leaf.cx || c.leaf.cy) Make<IPwFrame>(e, L"leaf")->SetSize(c.leaf.cx, c.leaf.cy);
    // The row without a minimum leaves the slot unset; it does not store a pair of zeros.
    if (c.minimum.cx || c.minimum.cy) {
      EXPECT_EQ(S_OK, e->SetSlot(PwSlot::MinSize, PwSlotValue::MakePair(c.minimum.cx, c.minimum.cy)));
    }
    lx::plat::PwLayoutNow();
    SIZE got{};
    e->GetSize(&got);
    EXPECT_EQ(c.want.cx, got.cx);
    EXPECT_EQ(c.want.cy, got.cy);
    root->Destroy();
  }
  const lx::plat::PwSlotInfo* info = lx::plat::FindPwSlot(L"static", PwSlot::MinSize);
  ASSERT_NE(nullptr, info);
  // The catalogue has to mark this slot as one that concerns the layout.
  EXPECT_TRUE(info->bLayout);
}

TEST_F(PwElementTest, NumberedSlotsKeepTypedValuesAndTheCatalogueNamesThem) {
  auto s = Make<IPwStatic>(nullptr, L"s");
  EXPECT_EQ(S_OK, s->SetSlot(PwSlot::StaticInt292, PwSlotValue::MakeInt(-5)));
  EXPECT_EQ(S_OK, s->SetSlot(PwSlot::RectSlot139, PwSlotValue::MakeRect(13, 0, 9, 0)));
  PwSlotValue v;
  EXPECT_EQ(S_OK, s->GetSlot(PwSlot::StaticInt292, &v));
  EXPECT_EQ(PwSlotValue::MakeInt(-5), v);
  EXPECT_EQ(S_OK, s->GetSlot(PwSlot::RectSlot139, &v));
  EXPECT_EQ((RECT{13, 0, 9, 0}), v.rect);
  // v still holds the rectangle from the read before. A slot never set must give S_FALSE and also
  // bring the kind back to None, or a caller would take the old value for an answer.
  EXPECT_EQ(S_FALSE, s->GetSlot(PwSlot::ElementFlag176, &v));
  EXPECT_EQ(PwSlotValue::None, v.kind);
  s->SetTextColor(0xFFFF5C38);
  EXPECT_EQ(S_OK, s->GetSlot(PwSlot::StaticText282, &v));
  // SetTextColor and slot 282 are two ways to one value: what the setter stored is read back
  // through the number.
  EXPECT_EQ(0xFFFF5C38u, v.color);

  struct Case {
    const wchar_t* family;
    LONG slot;
    const wchar_t* name;
  };
  // A number has a meaning only within a family: 284 has one name for an image and another for a
  // static. A button still finds the element's own names, as 143 shows.
  const Case cases[] = {
      {L"static", 288, L"SetPwStaticIntSlot288"}, {L"image", 284, L"SetPwImageIntSlot284"},
      {L"static", 284, L"SetPwStaticIntSlot284"}, {L"button", 143, L"SetElementFlag143"},
      {L"control", 256, L"SetPwControlSlot256"},  {L"brush", 68, L"SetBrushSlot68"},
      {L"frame", 184, L"SetElementFlag184"},      {L"frame", 139, L"SetElementInset"},
      {L"brush", 64, L"SetBrushSecondColor"},   {L"font", 59, L"SetFontDoubleProperty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const lx::plat::PwSlotInfo* info = lx::plat::FindPwSlot(c.family, c.slot);
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ(c.name, info->name);
  }
  EXPECT_EQ(nullptr, lx::plat::FindPwSlot(L"image", 298)) << "a text's own number is not a picture's";
  EXPECT_EQ(nullptr, lx::plat::FindPwSlot(L"button", 264)) << "nor a grid's";
  s->Destroy();
}

TEST_F(PwElementTest, AnchorsAndCursorsAreTakenOnlyFromTheirTables) {
  EXPECT_STREQ(L"TOPLEFT,BOTTOMRIGHT", lx::plat::PwAnchorName(18));
  // Number 18 still has a name and 19 has none. A number past the end gives null, and the cursor
  // table does the same at 14.
  EXPECT_EQ(nullptr, lx::plat::PwAnchorName(19));
  EXPECT_STREQ(L"BOTTOMLEFT", lx::plat::PwAnchorName(0));
  EXPECT_STREQ(L"hand", lx::plat::PwCursorName(3));
  EXPECT_EQ(nullptr, lx::plat::PwCursorName(14));
  auto e = Make<IPwFrame>(nullptr, L"e");
  CComBSTR got;
  EXPECT_EQ(S_OK, e->SetAnchor(L"center"));
  e->GetAnchor(&got);
  // Given in small letters and read back in capitals: the match ignores case, and the spelling of
  // the table is what is kept.
  EXPECT_EQ(L"CENTER", std::wstring(lx::com::BstrView(got)));
  EXPECT_EQ(E_INVALIDARG, e->SetAnchor(L"MIDDLE"));
  EXPECT_EQ(E_INVALIDARG, e->SetCursor(L"pointer"));
  EXPECT_EQ(S_OK, e->SetCursor(L"hand"));
  EXPECT_EQ(S_OK, e->SetAnchor(L""));
  got.Empty();
  e->GetAnchor(&got);
  // An empty string is accepted and clears the anchor, unlike a name that is not in the table.
  EXPECT_TRUE(lx::com::BstrView(got).empty());
  e->Destroy();
}

// The framework knows every element without a parent, once each and in
// address order, whatever order they were made, attached, taken out and
// destroyed in; the idle pass lays out each of them.
TEST_F(PwElementTest, TheRootsAreEveryParentlessElementOnce) {
  // Fetches the list and checks its order and that nothing repeats on each use; sorting is what
  // makes the neighbour check enough.
  auto roots = [] {
    std::vector<lx::plat::CPwNode*> v = lx::plat::PwRoots();
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), std::less<lx::plat::CPwNode*>()));
    EXPECT_TRUE(std::adjacent_find(v.begin(), v.end()) == v.end());
    return v;
  };
  // Roots that were there before are carried along in the expected list, so the whole list can be
  // compared and not just this test's part.
  const std::vector<lx::plat::CPwNode*> before = roots();
  std::vector<CComPtr<IPwFrame>> made;
  for (int i = 0; i < 40; ++i) {
    made.push_back(Make<IPwFrame>());
    // A width of its own for each element, so a size read later shows which element it belongs to.
    made.back()->SetSize(10 + i, 5);
  }
  auto parent = Make<IPwFrame>(nullptr, L"parent");
  parent->SetSize(100, 100);
  // Attach every third, take every sixth out again, destroy every fifth.
  for (size_t i = 0; i < made.size(); i += 3) ASSERT_EQ(S_OK, made[i]->Create(parent, nullptr));
  for (size_t i = 0; i < made.size(); i += 6) ASSERT_EQ(S_OK, parent->RemoveChild(made[i]));
  for (size_t i = 0; i < made.size(); i += 5) made[i]->Destroy();
  std::vector<lx::plat::CPwNode*> expected = before;
  expected.push_back(lx::plat::NodeOf(parent));
  for (size_t i = 0; i < made.size(); ++i) {
    // Attached at a multiple of 3 and taken out again at a multiple of 6. Index 3 is still
    // attached, 6 is a root again, and 15 was attached but then destroyed, so neither 3 nor 15 is
    // expected.
    const bool attached = i % 3 == 0 && i % 6 != 0;
    if (!attached && i % 5 != 0) expected.push_back(lx::plat::NodeOf(made[i]));
  }
  std::sort(expected.begin(), expected.end(), std::less<lx::plat::CPwNode*>());
  EXPECT_EQ(expected, roots());
  lx::plat::PwLayoutNow();
  for (size_t i = 0; i < made.size(); ++i) {
    if (i % 5 == 0) continue;
    SCOPED_TRACE(i);
    SIZE s{};
    ASSERT_EQ(S_OK, made[i]->GetSize(&s));
    EXPECT_EQ(LONG(10 + i), s.cx);
  }
  for (size_t i = 0; i < made.size(); ++i)
    if (i % 5 != 0) made[i]->Destroy();
  parent->Destroy();
  made.clear();
  // Also shows that the elements destroyed here left no entry behind.
  EXPECT_EQ(before, roots());
}

// The loop's layout pass looks at the roots that wait for one, not at
// every root: many laid-out roots beside them cost nothing, and each way
// a root comes to wait has it laid out.
TEST_F(PwElementTest, TheLoopLaysOutTheRootsThatWaitAndLooksAtNoOther) {
  // These 300 roots are settled before the counting starts. If the pass looked at each root, the
  // small counts expected below would be larger by hundreds.
  std::vector<CComPtr<IPwFrame>> idle;
  for (int i = 0; i < 300; ++i) {
    idle.push_back(Make<IPwFrame>());
    idle.back()->SetSize(8, 8);
  }
  // A root whose size follows its child, which follows its own child.
  auto root = Make<IPwFrame>(nullptr, L"root");
  root->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  root->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  auto child = Make<IPwFrame>(root, L"child");
  child->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  child->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  child->SetPos(5, 6);
  auto leaf = Make<IPwFrame>(child, L"leaf");
  leaf->SetSize(20, 10);
  // A root of fixed size with a fixed box in it.
  auto fixed = Make<IPwFrame>(nullptr, L"fixed");
  fixed->SetSize(100, 80);
  auto box = Make<IPwFrame>(fixed, L"box");
  box->SetSize(50, 40);
  auto inner = Make<IPwFrame>(box, L"inner");
  inner->SetSize(10, 10);
  // Filled by the first case, moved by a later one and destroyed by the last, so the cases cannot
  // be reordered.
  CComPtr<IPwFrame> made;
  auto& loop = lx::plat::UiLoop::Instance();
  // Works off the layouts the setup asked for; otherwise the first case would count them as its
  // own.
  loop.PumpUntilIdle();
  // Reads the node's stored rectangle directly. A size read through the interface may bring the
  // layout up to date by itself and so hide whether the loop did it.
  auto rect = [](IPwElement* e) {
    const RECT& r = lx::plat::NodeOf(e)->LayoutRect();
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    std::function<std::string()> got;
    std::string want;
    long nLooks;  // roots the passes after the change looked at
  };
  // The root's size is the child's offset of 5,6 plus the leaf's size. A leaf of 40x25 gives
  // 45x31, and one of 2x3 gives 7x9. With its only child taken out the root falls to 0x0, and root
  // and child are both looked at.
  const Case cases[] = {
      {"a new root", [&] { made = Make<IPwFrame>(); made->SetSize(30, 20); }, [&] { return rect(made); }, "0,0 30x20", 1},
      {"a leaf grows", [&] { leaf->SetSize(40, 25); }, [&] { return rect(root); }, "0,0 45x31", 1},
      {"a leaf in a fixed box grows", [&] { inner->SetSize(20, 15); }, [&] { return rect(inner); }, "0,0 20x15", 1},
      {"the new root moves", [&] { made->SetPos(7, 9); }, [&] { return rect(made); }, "7,9 30x20", 1},
      {"a child taken out is a root of its own", [&] { ASSERT_EQ(S_OK, root->RemoveChild(child)); },
       [&] { return rect(child) + " / " + rect(root); }, "5,6 40x25 / 0,0 0x0", 2},
      {"the root inside an update waits for its end", [&] {
         root->BeginUpdate();
         ASSERT_EQ(S_OK, root->AddChild(child, 0));
         // One of two pumps in this case. It runs inside the update, where the rectangle must stay
         // 0x0; the pump after EndUpdate gives the new size. Two looks are expected for the two.
         loop.PumpUntilIdle();
         EXPECT_EQ("0,0 0x0", rect(root));
         root->EndUpdate();
       }, [&] { return rect(root); }, "0,0 45x31", 2},
      {"nothing changed", [] {}, [&] { return rect(root); }, "0,0 45x31", 0},
      {"a root destroyed while waiting", [&] {
         // The new size makes this root wait for a layout, and it is destroyed before the loop
         // gets there. Only the other root may be counted, hence one look.
         made->SetSize(1, 1);
         made->Destroy();
         leaf->SetSize(2, 3);
       }, [&] { return rect(root); }, "0,0 7x9", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken just before the change, as the counter runs on over the cases.
    const long before = lx::plat::PwPendingRootLooks();
    c.act();
    loop.PumpUntilIdle();
    EXPECT_EQ(c.want, c.got());
    EXPECT_EQ(c.nLooks, lx::plat::PwPendingRootLooks() - before);
  }
  for (auto& e : idle) e->Destroy();
  root->Destroy();
  fixed->Destroy();
}

// The window roots are exactly the roots that are windows, in the roots'
// order, among many plain roots made, attached, taken out and destroyed.
TEST_F(PwElementTest, TheWindowRootsAreTheRootsThatAreWindows) {
  // The slow way to the same answer, filtering the full list of roots, used to check the list kept
  // for windows.
  auto windowsAmongRoots = [] {
    std::vector<lx::plat::CPwNode*> v;
    for (lx::plat::CPwNode* n : lx::plat::PwRoots())
      if (n->IsWindowKind()) v.push_back(n);
    return v;
  };
  const std::vector<lx::plat::CPwNode*> before = lx::plat::PwWindowRoots();
  EXPECT_EQ(windowsAmongRoots(), before);
  auto parent = Make<IPwFrame>(nullptr, L"parent");
  std::vector<CComPtr<IPwWindow>> windows;
  std::vector<CComPtr<IPwFrame>> frames;
  for (int i = 0; i < 12; ++i) {
    frames.push_back(Make<IPwFrame>());
    // Frames at even places are attached, and those at 0, 4 and 8 are taken out again later.
    // Windows are made in between, at 0, 3, 6 and 9, so the two kinds come mixed.
    if (i % 2 == 0) {
      ASSERT_EQ(S_OK, frames.back()->Create(parent, nullptr));
    }
    if (i % 3 == 0) windows.push_back(Make<IPwWindow>());
  }
  for (size_t i = 0; i < frames.size(); i += 4) ASSERT_EQ(S_OK, parent->RemoveChild(frames[i]));
  windows[1]->Destroy();
  std::vector<lx::plat::CPwNode*> expected = before;
  // Of the four windows the second has been destroyed. No frame is expected, whether it has a
  // parent or not.
  for (size_t i = 0; i < windows.size(); ++i)
    if (i != 1) expected.push_back(lx::plat::NodeOf(windows[i]));
  std::sort(expected.begin(), expected.end(), std::less<lx::plat::CPwNode*>());
  EXPECT_EQ(expected, lx::plat::PwWindowRoots());
  EXPECT_EQ(windowsAmongRoots(), lx::plat::PwWindowRoots());
  parent->Destroy();
  // Frames 2, 6 and 10 already went down with parent. A second Destroy on them only answers an
  // error, which is ignored here, and the same goes for the window destroyed earlier.
  for (auto& f : frames) f->Destroy();
  for (auto& w : windows) w->Destroy();
  EXPECT_EQ(before, lx::plat::PwWindowRoots());
}

TEST_F(PwElementTest, TreeRefusesCyclesSecondParentsAndWindowsAsChildren) {
  auto root = Make<IPwFrame>(nullptr, L"root");
  auto child = Make<IPwFrame>(root, L"child");
  auto other = Make<IPwFrame>(nullptr, L"other");
  // root is already above child, so this would close a circle. The bad argument gives
  // E_INVALIDARG, while a child that already has a parent gives E_UNEXPECTED, by AddChild and by
  // Create alike.
  EXPECT_EQ(E_INVALIDARG, child->AddChild(root, 0));
  EXPECT_EQ(E_UNEXPECTED, other->AddChild(child, 0));
  EXPECT_EQ(E_UNEXPECTED, child->Create(other, nullptr));
  auto wnd = Make<IPwWindow>();
  EXPECT_EQ(E_INVALIDARG, root->AddChild(wnd, 0));
  // Once taken out, child is free to join another parent; this is the way to move an element. It
  // also means root's Destroy no longer reaches it.
  EXPECT_EQ(S_OK, root->RemoveChild(child));
  CComPtr<IPwElement> parent;
  EXPECT_EQ(S_FALSE, child->GetParent(&parent));
  EXPECT_EQ(S_OK, other->AddChild(child, 0));
  root->Destroy();
  other->Destroy();
  wnd->Destroy();
}

// A custom element as the plug-in builds them: it wraps a plain control and
// forwards every operation to it.
class COuterElement : public IPwControl, public IPwMessageHandler {
 public:
  explicit COuterElement(std::vector<std::wstring>* log) : m_log(log) {
    Util::Pw::CreateObject(__uuidof(IPwControl), __uuidof(IPwControl), &m_inner);
    m_inner->SetOuterElement(this);
  }
  // IUnknown is answered with the same pointer as IPwControl, because identity comparisons rely on
  // one fixed IUnknown per object and two bases would offer two.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IPwElement) ||
        riid == __uuidof(IPwFrame) || riid == __uuidof(IPwControl)) {
      *ppv = static_cast<IPwControl*>(this);
    } else if (riid == __uuidof(IPwMessageHandler)) {
      *ppv = static_cast<IPwMessageHandler*>(this);
    } else if (riid == __uuidof(IPwEventSupporter) || riid == __uuidof(IPwMessageSupporter)) {
      // The supporters are the inner element's own, so listeners added through the wrapper
      // register there. That call takes its own reference, which is why this returns before the
      // AddRef below.
      return m_inner->QueryInterface(riid, ppv);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT* p) override { *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

// Writes one override that hands the call to the inner control and its answer back unchanged. The
// parameter list and the argument names are both passed with their parentheses: SetPos with LONG
// x, LONG y and x, y becomes a SetPos that returns what the inner SetPos returns for x and y.
#define FWD(name, params, args) \
  HRESULT name params override { return m_inner->name args; }
  FWD(Create, (IPwElement* pParent, IRkData* pProps), (pParent, pProps))
  FWD(Destroy, (), ())
  FWD(Teardown, (), ())
  FWD(AddChild, (IPwElement* pChild, LONG nPos), (pChild, nPos))
  FWD(RemoveChild, (IPwElement* pChild), (pChild))
  FWD(GetParent, (IPwElement** ppParent), (ppParent))
  FWD(GetChildCount, (LONG* pnCount), (pnCount))
  FWD(GetChildAt, (LONG nIndex, IPwElement** ppChild), (nIndex, ppChild))
  FWD(FindChild, (LPCWSTR pszName, IPwElement** ppChild), (pszName, ppChild))
  FWD(SetName, (LPCWSTR pszName), (pszName))
  FWD(GetName, (BSTR* pName), (pName))
  FWD(GetKind, (CLSID* pKind), (pKind))
  FWD(SetOuterElement, (IPwElement* pOuter), (pOuter))
  FWD(GetOuterElement, (IPwElement** ppOuter), (ppOuter))
  FWD(LoadProperties, (IRkData* pProps), (pProps))
  FWD(SetProperties, (IRkData* pProps), (pProps))
  FWD(GetProperties, (IRkData** ppProps), (ppProps))
  FWD(SetHidden, (BOOL bHidden), (bHidden))
  FWD(GetHidden, (BOOL* pbHidden), (pbHidden))
  FWD(GetVisible, (BOOL* pbVisible), (pbVisible))
  FWD(Show, (int nCmdShow), (nCmdShow))
  FWD(SetEnabled, (BOOL bEnabled), (bEnabled))
  FWD(GetEnabled, (BOOL* pbEnabled), (pbEnabled))
  FWD(SetPos, (LONG x, LONG y), (x, y))
  FWD(GetPos, (POINT* pPos), (pPos))
  FWD(SetSize, (LONG cx, LONG cy), (cx, cy))
  FWD(GetSize, (SIZE* pSize), (pSize))
  FWD(SetSizePair, (LONG cx, LONG cy), (cx, cy))
  FWD(GetSizePair, (SIZE* pSize), (pSize))
  FWD(SetMargin, (LONG left, LONG top, LONG right, LONG bottom), (left, top, right, bottom))
  FWD(GetMargin, (RECT* pMargin), (pMargin))
  FWD(SetAnchor, (LPCWSTR pszAnchor), (pszAnchor))
  FWD(GetAnchor, (BSTR* pAnchor), (pAnchor))
  FWD(GetRect, (RECT* pRect), (pRect))
  FWD(GetWindowRect, (RECT* pRect), (pRect))
  FWD(GetScreenRect, (RECT* pRect), (pRect))
  FWD(GetHostWindow, (HWND* phWnd), (phWnd))
  FWD(SetAlpha, (LONG nAlpha), (nAlpha))
  FWD(GetAlpha, (LONG* pnAlpha), (pnAlpha))
  FWD(SetCursor, (LPCWSTR pszCursor), (pszCursor))
  FWD(GetCursor, (BSTR* pCursor), (pCursor))
  FWD(SetToolTip, (LPCWSTR pszText), (pszText))
  FWD(GetToolTip, (BSTR* pText), (pText))
  FWD(SetStyle, (LPCWSTR pszStyle), (pszStyle))
  FWD(GetStyle, (BSTR* pStyle), (pStyle))
  FWD(SetBackground, (IUnknown* pBrush), (pBrush))
  FWD(GetBackground, (IUnknown** ppBrush), (ppBrush))
  FWD(SetLayer, (LONG nLayer), (nLayer))
  FWD(GetLayer, (LONG* pnLayer), (pnLayer))
  FWD(Redraw, (), ())
  FWD(Invalidate, (LONG nFlags), (nFlags))
  FWD(BeginUpdate, (), ())
  FWD(EndUpdate, (), ())
  FWD(IsUpdating, (BOOL* pbUpdating), (pbUpdating))
  FWD(SetSlot, (LONG nSlot, const PwSlotValue& value), (nSlot, value))
  FWD(GetSlot, (LONG nSlot, PwSlotValue* pValue), (nSlot, pValue))
  FWD(AddDestroyListener, (IPwElementDestroyListener* pListener), (pListener))
  FWD(RemoveDestroyListener, (IPwElementDestroyListener* pListener), (pListener))
  // Measures its own content when told a size, the inner element's otherwise.
  HRESULT Measure(LONG cx, LONG cy, SIZE* pSize) override {
    if (!m_bOwnMeasure) return m_inner->Measure(cx, cy, pSize);
    // The log entry is how a test learns that the layout asked at all and did not size the element
    // some other way.
    m_log->push_back(L"outer:measure " + std::to_wstring(cx) + L"," + std::to_wstring(cy));
    *pSize = m_measured;
    return S_OK;
  }
  // Switches the wrapper to its own Measure, with no way back. It does not tell the layout that
  // the answer changed; the test about Redraw depends on that.
  void SetMeasured(SIZE s) {
    m_bOwnMeasure = true;
    m_measured = s;
  }
  FWD(SetText, (LPCWSTR pszText), (pszText))
  FWD(GetText, (BSTR* pText), (pText))
  FWD(SetImage, (LPCWSTR pszPicture), (pszPicture))
  FWD(GetImage, (BSTR* pPicture), (pPicture))
  FWD(SetLayoutFlag, (BOOL bFlag), (bFlag))
  FWD(GetLayoutFlag, (BOOL* pbFlag), (pbFlag))
  FWD(GetContentOffset, (POINT* pOffset), (pOffset))
  FWD(RecalcLayout, (), ())
  FWD(UpdateLayout, (), ())
  FWD(SetFocus, (), ())
  FWD(GetFocused, (BOOL* pbFocused), (pbFocused))
  FWD(GetPart, (LONG nIndex, IPwElement** ppPart), (nIndex, ppPart))
  FWD(SetPartStyleName, (LONG nIndex, LPCWSTR pszStyle), (nIndex, pszStyle))
#undef FWD

  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* a, BOOL* h, LRESULT* r, LONG_PTR x) override {
    // Compared as IPwFrame pointers, the type the sender arrives as. It is true only when the
    // sender passed is the wrapper and not the inner control.
    bool own = pSender == static_cast<IPwFrame*>(this);
    m_log->push_back(L"outer:" + std::to_wstring(a->uMsg) + (own ? L":own" : L":other"));
    CComQIPtr<IPwMessageHandler> inner(m_inner.p);
    // The message goes on to the inner handler with the sender unchanged, so the plain control's
    // own behaviour still runs.
    return inner->OnMessage(pSender, a, h, r, x);
  }
  HRESULT OnPreMessage(IPwFrame*, tagBaseArg*, BOOL*, LRESULT*, LONG_PTR) override { return S_OK; }
  HRESULT GetHandlerFlags(LONG* p) override { *p = 0; return S_OK; }

 private:
  // Private, so the wrapper can only go away through Release and never be placed on the stack.
  ~COuterElement() = default;
  CComPtr<IPwControl> m_inner;
  std::vector<std::wstring>* m_log;
  // Starts at zero: the first CComPtr that takes a new wrapper brings it to 1, so one has to take
  // it straight after new.
  ULONG m_cRef = 0;
  bool m_bOwnMeasure = false;
  SIZE m_measured{};
};

// The layout asks a custom element for its content size: a size-to-content
// element takes what its Measure answers, within its bounds.
TEST_F(PwElementTest, LayoutTakesACustomElementsContentSizeFromItsMeasure) {
  struct Case {
    const wchar_t* what;
    bool bOwn;           // the element measures itself
    SIZE measured;       // what its Measure answers
    bool bAutoW, bAutoH;
    SIZE size;           // SetSize
    SIZE expected;       // its laid-out size
    bool bAsked;         // its Measure was called
  };
  // SetSize acts as an upper bound in a direction left to the content, with 0 for no bound: 500
  // measured under 200 gives 200, while the height of 80 under 0 stays 80. The last row adds up
  // the child made below, 10+60 by 5+20, which makes 70x25.
  const Case cases[] = {
      {L"content-sized both ways", true, {120, 80}, true, true, {0, 0}, {120, 80}, true},
      {L"auto width, fixed height", true, {120, 80}, true, false, {0, 30}, {120, 30}, true},
      {L"auto width bounded by its size", true, {500, 80}, true, true, {200, 0}, {200, 80}, true},
      {L"negative answer (limits echoed) is empty", true, {-1, -1}, true, true, {0, 0}, {0, 0}, true},
      {L"fixed size is not asked", true, {120, 80}, false, false, {50, 40}, {50, 40}, false},
      {L"forwarding: the inner element's children", false, {0, 0}, true, true, {0, 0}, {70, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> log;
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(800, 600);
    // The plain pointer is kept because SetMeasured belongs to the class and not to an interface;
    // the CComPtr below is the owner.
    auto* raw = new COuterElement(&log);
    CComPtr<IPwControl> outer(raw);
    if (c.bOwn) raw->SetMeasured(c.measured);
    ASSERT_EQ(S_OK, outer->Create(root, nullptr));
    if (c.bAutoW) outer->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    if (c.bAutoH) outer->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    outer->SetSize(c.size.cx, c.size.cy);
    // The child is there in each row. Where the element measures itself, its answer of 120x80
    // counts and the child's extent does not.
    auto child = Make<IPwFrame>(outer, L"child");
    child->SetPos(10, 5);
    child->SetSize(60, 20);
    SIZE got{};
    // No pump or layout call came before: reading the size has to bring the layout up to date by
    // itself.
    outer->GetSize(&got);
    EXPECT_EQ(c.expected.cx, got.cx);
    EXPECT_EQ(c.expected.cy, got.cy);
    // Looks for entries that begin with the text: rfind from position 0 can match only at the
    // start. The handler's entries also begin with outer, so the longer prefix is needed.
    const bool bAsked = std::any_of(log.begin(), log.end(), [](const std::wstring& l) { return l.rfind(L"outer:measure", 0) == 0; });
    EXPECT_EQ(c.bAsked, bAsked);
    root->Destroy();
  }
}

// A custom element whose content changed says so with Redraw or
// RecalcLayout: the next geometry read measures it again; without one (or
// with a repaint alone) the last measure stands.
TEST_F(PwElementTest, ACustomElementsRedrawMeasuresItAgain) {
  struct Case {
    const char* what;
    std::function<void(IPwControl*)> tell;
    bool bMeasuredAgain;
  };
  // UpdateLayout alone does not throw the old measure away, and after RecalcLayout it does no
  // harm. The two false rows keep a plain repaint from turning into a new measure.
  const Case cases[] = {
      {"Redraw", [](IPwControl* p) { p->Redraw(); }, true},
      {"RecalcLayout", [](IPwControl* p) { p->RecalcLayout(); }, true},
      {"RecalcLayout, UpdateLayout", [](IPwControl* p) { p->RecalcLayout(); p->UpdateLayout(); }, true},
      {"Invalidate", [](IPwControl* p) { p->Invalidate(0); }, false},
      {"UpdateLayout", [](IPwControl* p) { p->UpdateLayout(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> log;
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(800, 600);
    auto* raw = new COuterElement(&log);
    CComPtr<IPwControl> outer(raw);
    raw->SetMeasured(SIZE{0, 0});
    ASSERT_EQ(S_OK, outer->Create(root, nullptr));
    outer->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    outer->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    SIZE got{};
    // This first read makes the layout take and keep an answer of 0x0. Without it there would be
    // no old measure to stand.
    outer->GetSize(&got);
    EXPECT_EQ(0, got.cx);
    // The picture arrived: the element answers its size.
    raw->SetMeasured(SIZE{64, 48});
    // Neither an idle pass nor the read after it may measure again on its own; only the call in
    // the row can bring that about.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    outer->GetSize(&got);
    EXPECT_EQ(0, got.cx) << "no change was told";
    c.tell(outer);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    outer->GetSize(&got);
    EXPECT_EQ(c.bMeasuredAgain ? 64 : 0, got.cx);
    EXPECT_EQ(c.bMeasuredAgain ? 48 : 0, got.cy);
    root->Destroy();
  }
}

TEST_F(PwElementTest, ACustomElementWrappingOneOfOursStandsInTheTreeForIt) {
  std::vector<std::wstring> log;
  auto root = Make<IPwFrame>(nullptr, L"root");
  CComPtr<IPwControl> outer(new COuterElement(&log));
  outer->SetName(L"custom");
  ASSERT_EQ(S_OK, outer->Create(root, nullptr));
  // Lookups answer the custom element, and it can be a parent.
  CComPtr<IPwElement> found;
  ASSERT_EQ(S_OK, root->FindChild(L"custom", &found));
  // The tree works on the inner control, but what it hands out is the wrapper, here and again as
  // the child's parent.
  EXPECT_TRUE(found.IsEqualObject(outer));
  auto child = Make<IPwStatic>(outer, L"child");
  CComPtr<IPwElement> parent;
  ASSERT_EQ(S_OK, child->GetParent(&parent));
  EXPECT_TRUE(parent.IsEqualObject(outer));
  // Listeners added through it live on the inner element and see it.
  auto ev = MakeStub<CEventRecorder>(&log, L"ev");
  CComQIPtr<IPwEventSupporter>(outer.p)->AddEventListener(PwEvent::Click, ev);
  auto destroyed = MakeStub<CDestroyRecorder>(&log);
  outer->AddDestroyListener(destroyed);
  outer->SetSize(40, 20);
  lx::testing::Click(outer);
  // Its own messages go through its handler, which knows itself as the sender.
  tagBaseArg a;
  a.uMsg = PwMsg::SysCommand;
  CComQIPtr<IPwMessageSupporter>(outer.p)->SendPwMessage(&a, nullptr, nullptr);
  // Searched for and not compared as a whole, because the click brings further messages that the
  // wrapper's handler also logs.
  EXPECT_NE(log.end(), std::find(log.begin(), log.end(), L"ev:4099:custom"));
  EXPECT_NE(log.end(), std::find(log.begin(), log.end(), L"outer:930:own"));
  log.clear();
  root->Destroy();
  // Exactly one entry: the listener is told once, for the wrapper's name, not once for the wrapper
  // and again for the inner element.
  EXPECT_EQ((std::vector<std::wstring>{L"destroy:custom"}), log);
  // The pointer held here keeps the wrapper in memory, but its calls go to the inner element, and
  // that one is dead.
  EXPECT_EQ(E_UNEXPECTED, outer->SetName(L"late"));
}

TEST_F(PwElementTest, TouchingAnElementOffTheUiThreadFailsLoudly) {
  auto e = Make<IPwFrame>(nullptr, L"e");
  // The statement runs in a child process, so e here is untouched and can still be destroyed
  // afterwards. The empty pattern accepts any message. If SetName simply returned, the join would
  // complete and the test would fail.
  EXPECT_DEATH(
      {
        std::thread t([&] { e->SetName(L"other thread"); });
        t.join();
      },
      "");
  e->Destroy();
}

}  // namespace

namespace {

class PwWideTeardownTest : public PwFixture {};

// A parent taking many children down moves no entry of its child list per
// child (the old way erased each from the front: width*(width-1)/2 moves),
// while every child's listener still sees the list as if the ones before it
// were gone, and the surviving tree is laid out again once.
TEST_F(PwWideTeardownTest, AWideParentTakesItsChildrenDownInLinearWork) {
  struct Case {
    int width;
    bool listeners;  // a destroy listener on every child looks at the parent
  };
  // The widest parent runs with and without listeners, because each listener's view of the list
  // during the teardown must not cost extra moves either.
  const Case cases[] = {{1, true}, {4, true}, {60, true}, {3000, false}, {3000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    SCOPED_TRACE(c.listeners);
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    root->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    auto keep = Make<IPwFrame>(root, L"keep");
    keep->SetSize(30, 20);
    auto wide = Make<IPwFrame>(root, L"wide");
    wide->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    wide->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    std::vector<CComPtr<IPwStatic>> kids;
    for (int i = 0; i < c.width; ++i) {
      kids.push_back(Make<IPwStatic>(wide, (L"t" + std::to_wstring(i)).c_str()));
      kids.back()->SetSize(10, 10);
      kids.back()->SetPos(i, i);
    }
    SIZE s{};
    root->GetSize(&s);
    // The last child sits at width-1 and is 10 wide, so the content reaches width+9. For 4
    // children that is 13 and keep's 30x20 decides; for 60 it is 69x69.
    EXPECT_EQ((SIZE{std::max(30, c.width + 9), std::max(20, c.width + 9)}), s);

    std::vector<std::wstring> log;
    std::vector<std::wstring> expectedLog;
    int seen = 0;
    auto recorder = MakeStub<CDestroyRecorder>(&log);
    // The test below sets this on the children only when the row asks for it, but on wide in each
    // row, hence the early return for wide.
    recorder->onDestroy = [&](IPwElement* e) {
      if (NameOf(e) == L"wide") return;
      // Still a child of the wide parent, now its first, the ones before gone.
      CComPtr<IPwElement> parent;
      ASSERT_EQ(S_OK, e->GetParent(&parent));
      EXPECT_EQ(NameOf(wide), NameOf(parent));
      LONG n = -1;
      parent->GetChildCount(&n);
      // seen counts the children already told, so a parent of 4 shows 4, 3, 2 and 1 in turn.
      EXPECT_EQ(c.width - seen, n);
      CComPtr<IPwElement> first;
      ASSERT_EQ(S_OK, parent->GetChildAt(0, &first));
      EXPECT_EQ(NameOf(e), NameOf(first));
      CComPtr<IPwElement> beyond;
      // n is one past the live children. Entries already taken down must not become reachable at
      // the far end.
      EXPECT_EQ(E_INVALIDARG, parent->GetChildAt(n, &beyond));
      ++seen;
    };
    if (c.listeners)
      for (auto& k : kids) {
        ASSERT_EQ(S_OK, k->AddDestroyListener(recorder));
        expectedLog.push_back(L"destroy:" + NameOf(k));
      }
    ASSERT_EQ(S_OK, wide->AddDestroyListener(recorder));
    expectedLog.push_back(L"destroy:wide");
    const long liveBefore = lx::plat::PwLiveElementCount();
    const size_t rootsBefore = lx::plat::PwRoots().size();
    // Read after the tree is built, so only the moves made by Destroy itself are counted.
    const long movesBefore = lx::plat::PwChildListMoves();

    ASSERT_EQ(S_OK, wide->Destroy());

    // At most one move per child: up to 3000 for the widest parent, where erasing from the front
    // would take 4,498,500.
    EXPECT_LE(lx::plat::PwChildListMoves() - movesBefore, c.width);
    // The children in order and the parent last. Without child listeners only the entry for wide
    // is expected.
    EXPECT_EQ(expectedLog, log);
    EXPECT_EQ(c.listeners ? c.width : 0, seen);
    EXPECT_EQ(liveBefore - 1 - c.width, lx::plat::PwLiveElementCount());
    // The children must not turn into roots of their own on the way out; root, already counted
    // before, is the only root of this tree.
    EXPECT_EQ(rootsBefore, lx::plat::PwRoots().size());
    LONG n = -1;
    root->GetChildCount(&n);
    EXPECT_EQ(1, n);
    EXPECT_EQ(E_UNEXPECTED, kids.front()->SetText(L"late"));
    // The survivors are laid out without the wide parent.
    root->GetSize(&s);
    EXPECT_EQ((SIZE{30, 20}), s);
    root->Destroy();
  }
}

// A child added to or taken from a parent while it takes its children down
// lands where the listener asked, counted among the live ones.
TEST_F(PwWideTeardownTest, TheListDuringATeardownHoldsOnlyTheLiveChildren) {
  auto parent = Make<IPwFrame>(nullptr, L"p");
  std::vector<CComPtr<IPwFrame>> kids;
  for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) kids.push_back(Make<IPwFrame>(parent, name));
  auto late = Make<IPwFrame>(nullptr, L"late");
  std::vector<std::wstring> log;
  std::vector<std::wstring> order;
  auto recorder = MakeStub<CDestroyRecorder>(&log);
  recorder->onDestroy = [&](IPwElement* e) {
    // The changes come before the names are collected, so b's own entry already shows them. late
    // is asked into place 1 and lands first, while GetChildAt counts from 0.
    if (NameOf(e) == L"b") {
      // Into the first place of what is left: before b itself.
      ASSERT_EQ(S_OK, parent->AddChild(late, 1));
      // d goes out before its turn.
      ASSERT_EQ(S_OK, parent->RemoveChild(kids[3]));
    }
    LONG n = -1;
    parent->GetChildCount(&n);
    std::wstring names;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> child;
      ASSERT_EQ(S_OK, parent->GetChildAt(i, &child));
      names += NameOf(child);
    }
    order.push_back(NameOf(e) + L":" + names);
  };
  for (auto& k : kids) ASSERT_EQ(S_OK, k->AddDestroyListener(recorder));
  ASSERT_EQ(S_OK, late->AddDestroyListener(recorder));
  ASSERT_EQ(S_OK, parent->Destroy());
  // The snapshot taken at the start goes down; d was taken out alive, late
  // joined after it and stays in the dead parent's list.
  EXPECT_EQ((std::vector<std::wstring>{L"destroy:a", L"destroy:b", L"destroy:c", L"destroy:d"}), log);
  // While a is told, all four are there. At b the list b, c, d becomes late, b, c; at c it is late
  // and c; when d is told, late is all that is left.
  EXPECT_EQ((std::vector<std::wstring>{L"a:abcd", L"b:latebc", L"c:latec", L"d:late"}), order);
  CComPtr<IPwElement> lateParent;
  // late was never destroyed, so it still answers, and the parent it names is the dead one.
  EXPECT_EQ(S_OK, late->GetParent(&lateParent));
  kids[3]->Destroy();
}

}  // namespace
