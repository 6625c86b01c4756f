// The window wrapper: creation paths with their assertions, message routing,
// the close veto, the modal run and what teardown leaves behind.
#include "PwWrapper/JtPwWindow.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIElement.h"
#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ledger/PopupWindows.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/testing/ClientServices.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

// Drives the window wrapper from creation to teardown and compares the traces it leaves: return
// values, recorded assertions, handler logs and live element counts. TestWindowLayout supplies a
// small element tree for CreateByLayout, and CRecordingWindow turns handler calls into log
// entries. The usual path is create, BindListeners, send a message, compare the log, then Destroy.
// Sent messages reach the handlers after BindListeners, while posted ones and timers arrive
// without it, once the simulated UiLoop is pumped or advanced. The fixture supplies the owner
// window and drains that loop before the platform fixture is torn down.
template <typename I>
CComPtr<I> Make(IPwElement* pParent, const wchar_t* pszName) {
  CComPtr<I> sp;
  // An EXPECT rather than an ASSERT, because gtest's ASSERT macros return without a value and do
  // not compile in a function that returns a pointer. A failed creation is reported and the helper
  // runs on.
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &sp));
  if (pszName) sp->SetName(pszName);
  EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
  return sp;
}

// A pop-up (or a plain window) with a button "ok" and a text "label".
class TestWindowLayout : public lx_meta::pw::UIElement {
 public:
  // Pop-up is the default because DoModal and SetTransparent refuse a plain window; the plain root
  // serves the test of that refusal.
  explicit TestWindowLayout(bool bPopup = true) : m_bPopup(bPopup) {}
  // Builds the tree with the root first, since the button and the label take it as their parent.
  // The count lets a test see whether the wrapper built a tree that was there already.
  int Create(IPwElement* pParent) override {
    if (m_bPopup) {
      // The temporary CComPtr releases its reference at the end of the statement. By then m_spRoot
      // has taken its own, so passing the raw pointer loses nothing.
      m_spRoot = Make<IPwPopup>(pParent, L"dialog").p;
    } else {
      m_spRoot = Make<IPwWindow>(pParent, L"dialog").p;
    }
    m_spRoot->SetSize(300, 200);
    m_spOk = Make<IPwButton>(m_spRoot, L"ok");
    m_spOk->SetSize(60, 20);
    m_spLabel = Make<IPwStatic>(m_spRoot, L"label");
    ++nCreates;
    return 1;
  }
  IPwElement* GetRoot() override { return m_spRoot; }
  // Empty, so the layout's pointers keep their references until the layout object itself is
  // destroyed. A count of live elements can therefore fall back only after the layout has gone as
  // well.
  void Destroy() override {}

  int nCreates = 0;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwButton> m_spOk;
  CComPtr<IPwStatic> m_spLabel;

 private:
  bool m_bPopup;
};

// Records what reaches the virtual handlers.
class CRecordingWindow : public CJtPwWindow {
 public:
  HRESULT OnMsg804(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) override { return Log(L"804"); }
  HRESULT OnMsg805(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) override { return Log(L"805"); }
  HRESULT OnMsg912(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) override { return Log(L"912"); }
  HRESULT OnMsg935(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) override { return Log(L"935"); }
  // The number goes into the entry, so message 2025 reads "post 2025" and cannot be taken for
  // another posted message.
  HRESULT OnPostMessage(tagBaseArg* pMsg) override { return Log(L"post " + std::to_wstring(pMsg->uMsg)); }
  HRESULT OnTimer(UINT nTimerId) override { return Log(L"timer " + std::to_wstring(nTimerId)); }
  BOOL CanClose() override { return bCanClose; }
  // The entry is written before the base class runs. Tests use it to see that the wrapper let its
  // window go, and that it did so once.
  void Detach(int n) override {
    log.push_back(L"detach");
    CJtPwWindow::Detach(n);
  }
  // Lets a child's messages reach this window's listener too.
  void ListenOn(IPwElement* pElement) {
    CComQIPtr<IPwMessageSupporter>(pElement)->AddMessageListener(m_msgListener.Get());
  }
  // Gives tests the listener itself, so that they can call it directly after the wrapper has been
  // detached.
  IPwMessageListener* MessageListener() { return m_msgListener.Get(); }

  std::vector<std::wstring> log;
  BOOL bCanClose = TRUE;

 private:
  // The 7 is a marker: it differs from the 0 that an unrouted message yields, so the result alone
  // tells whether a handler answered.
  HRESULT Log(const std::wstring& s) {
    log.push_back(s);
    return 7;
  }
};

class JtPwWindowTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_hOwner = lx::plat::CreateHostDialogs();
  }
  void TearDown() override {
    // Work still queued on the loop runs here, ahead of the base fixture's TearDown.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }
  HWND m_hOwner = nullptr;
};

// Each case works on a fresh wrapper and must return false, leave no window and record exactly the
// listed assertions. The expected line numbers belong to the wrapper's source, so moving code
// there means updating them here.
TEST_F(JtPwWindowTest, CreationFailuresAssertWithTheirTextsAndLines) {
  const std::wstring kFile = L"PwWrapper/JtPwWindow";
  auto spParent = Make<IPwFrame>(nullptr, L"parent");
  // The lookup of "frame" finds this element, yet it is a frame and not a window. That case
  // therefore tests the window check and not a failed lookup.
  auto spChildFrame = Make<IPwFrame>(spParent, L"frame");
  struct Case {
    const char* what;
    std::function<bool(CJtPwWindow&)> create;
    std::vector<AssertRecord> expected;
  };
  // Null and empty references trip the same condition, because wcslen is evaluated only when the
  // pointer is set. A missing layout object is the one failure here that returns false without any
  // assertion, hence its empty list.
  const Case cases[] = {
      {"CreateByXml without a reference", [&](CJtPwWindow& w) { return w.CreateByXml(m_hOwner, nullptr); },
       {{L"lpszXml && wcslen(lpszXml) != 0", kFile, 83}}},
      {"CreateByXml with an empty reference", [&](CJtPwWindow& w) { return w.CreateByXml(m_hOwner, L""); },
       {{L"lpszXml && wcslen(lpszXml) != 0", kFile, 83}}},
      {"CreateByXmlUnder with an empty reference", [&](CJtPwWindow& w) { return w.CreateByXmlUnder(spParent, L""); },
       {{L"lpszXml && wcslen(lpszXml) != 0", kFile, 96}}},
      {"CreateByXml of a missing layout",
       [&](CJtPwWindow& w) { return w.CreateByXml(m_hOwner, L"platformxtml:MivoWnd.xml|NoSuchLayout"); },
       {{L"m_pWnd", kFile, 105}}},
      {"CreateByLayout whose root is no window",
       [&](CJtPwWindow& w) {
         // Overrides Create to leave a frame as the root, so the layout succeeds with 1 and the
         // failure comes from the wrapper's own check of the root.
         class FrameLayout : public TestWindowLayout {
          public:
           int Create(IPwElement*) override {
             m_spRoot = Make<IPwFrame>(nullptr, L"notAWindow").p;
             return 1;
           }
         };
         return w.CreateByLayout(m_hOwner, std::make_shared<FrameLayout>());
       },
       {{L"m_pWnd", kFile, 132}}},
      {"CreateByLayout without a layout", [&](CJtPwWindow& w) { return w.CreateByLayout(m_hOwner, nullptr); }, {}},
      {"Attach without parent", [](CJtPwWindow& w) { return w.Attach(nullptr, L"frame"); }, {{L"pParent", kFile, 151}}},
      {"Attach to a child that is no window", [&](CJtPwWindow& w) { return w.Attach(spParent, L"frame"); },
       {{L"m_pWnd", kFile, 155}}},
      // The lookup asserts on the null name first.
      {"Attach without a name", [&](CJtPwWindow& w) { return w.Attach(spParent, nullptr); },
       {{L"FALSE", L"Voska/Pw/Include/UtilPw", 492}, {L"m_pWnd", kFile, 155}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case keeps one case's assertions out of the next comparison.
    AssertRecorder asserts;
    CJtPwWindow wnd;
    EXPECT_FALSE(c.create(wnd));
    EXPECT_EQ(nullptr, wnd.GetWindow());
    // Compares number and order too: without a name, the lookup's assertion has to come before the
    // wrapper's.
    EXPECT_EQ(c.expected, asserts.records);
  }
  spParent->Destroy();
}

// A layout whose root is no window stays built under the parent, which owns it.
TEST_F(JtPwWindowTest, CreateByXmlUnderOfALayoutThatIsNoWindowAssertsAndInstallsNothing) {
  auto spParent = Make<IPwFrame>(nullptr, L"parent");
  {
    AssertRecorder asserts;
    CRecordingWindow wnd;
    EXPECT_FALSE(wnd.CreateByXmlUnder(spParent, L"@lumenkitxtml:MovieTemplate.xml|TopFollowTVPanel"));
    EXPECT_EQ(nullptr, wnd.GetWindow());
    EXPECT_EQ((std::vector<AssertRecord>{{L"m_pWnd", L"PwWrapper/JtPwWindow", 105}}), asserts.records);
    // Starts at -1 so that a call which writes nothing cannot pass for a count of 1.
    LONG nChildren = -1;
    spParent->GetChildCount(&nChildren);
    EXPECT_EQ(1, nChildren);
  }
  spParent->Destroy();
}

// DoModal has to refuse before it announces a modal run, because an announcement without its
// counterpart would leave the modal state switched on.
TEST_F(JtPwWindowTest, PopUpOperationsOnAPlainWindowAssertAndLeaveTheModalStateAlone) {
  CJtPwWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>(false)));
  AssertRecorder asserts;
  EXPECT_EQ(static_cast<LONG>(E_FAIL), wnd.DoModal(1));
  wnd.SetTransparent(1);
  const std::wstring kFile = L"PwWrapper/JtPwWindow";
  // A negated string literal is always false, so these assertions fire whenever they are reached
  // and the recorded text carries the message. The texts say that a window which is no pop-up can
  // neither run modally nor be made transparent.
  EXPECT_EQ((std::vector<AssertRecord>{{L"!_T(\"非PopupWin！，不可以DoModal！\")", kFile, 464},
                                       {L"!L\"非Popup窗口，不能设置透明属性！\"", kFile, 448}}),
            asserts.records);
  EXPECT_TRUE(lx::plat::PopupWindowCalls().empty());
  EXPECT_FALSE(business::IsInModalWindow());
}

// The Direct2D switch counts only when it is stored under kind 1 with the value "1". Under kind 0
// the same value leaves Direct2D off.
TEST_F(JtPwWindowTest, CreatedUnderAnOwnerTheWindowIsOwnedAndHearsItsPostedMessages) {
  struct Case {
    const char* what;
    int kind;  // configuration kind the switch is stored in, -1 none
    const wchar_t* value;
    BOOL expectedD2D;
  };
  const Case cases[] = {
      {"switch absent", -1, nullptr, FALSE},
      {"switch on", 1, L"1", TRUE},
      {"switch off", 1, L"0", FALSE},
      {"switch only in the client store", 0, L"1", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before stored; otherwise the "1" of "switch on" could still be there
    // for a later case.
    lx::plat::ResetConfig();
    if (c.kind >= 0) lx::plat::SetConfigValue(c.kind, L"Common", L"JtPwWindowEnableD2D", c.value);
    CRecordingWindow wnd;
    auto layout = std::make_shared<TestWindowLayout>();
    ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, layout));
    EXPECT_EQ(layout->m_spRoot.p, static_cast<IPwElement*>(wnd.GetWindow()));
    EXPECT_EQ(m_hOwner, wnd.GetParentHwnd());
    ASSERT_TRUE(IsWindow(wnd.GetHwnd()));
    // GW_OWNER asks for the owner and not for a parent: the window is a top-level one that belongs
    // to the host dialog.
    EXPECT_EQ(m_hOwner, GetWindow(wnd.GetHwnd(), GW_OWNER));
    // Neither TRUE nor FALSE, so a getter that writes nothing fails in both kinds of case.
    BOOL bD2D = -1;
    wnd.GetWindow()->GetDirect2D(&bD2D);
    EXPECT_EQ(c.expectedD2D, bD2D);
    tagBaseArg msg;
    msg.uMsg = 2025;
    // Posting only queues the message, so the log stays empty until the loop is pumped.
    // BindListeners is not called in this test: posted messages reach OnPostMessage without it.
    CComQIPtr<IPwMessageSupporter>(wnd.GetWindow())->PostPwMessage(&msg);
    EXPECT_TRUE(wnd.log.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ((std::vector<std::wstring>{L"post 2025"}), wnd.log);
    wnd.Destroy();
  }
}

// The layout is built by hand first, with nCreates at 1. If CreateByLayout called Create again the
// count would be 2 and the wrapper would hold another root than the first one.
TEST_F(JtPwWindowTest, ALayoutThatHasItsTreeAlreadyIsNotBuiltAgain) {
  auto layout = std::make_shared<TestWindowLayout>();
  layout->Create(nullptr);
  CJtPwWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(nullptr, layout));
  EXPECT_EQ(1, layout->nCreates);
  EXPECT_EQ(nullptr, wnd.GetParentHwnd());
  EXPECT_EQ(layout->m_spRoot.p, static_cast<IPwElement*>(wnd.GetWindow()));
  wnd.Destroy();
}

// Two conditions decide the routing: the message number and the element it is addressed to. Each
// case is run once through OnMessage directly and once through the framework.
TEST_F(JtPwWindowTest, OnlyTheFourMessagesOfTheWindowItselfAreRouted) {
  CRecordingWindow wnd;
  auto layout = std::make_shared<TestWindowLayout>();
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, layout));
  // Created, the window does not listen yet: listening is its own step.
  tagBaseArg first;
  first.uMsg = 804;
  CComQIPtr<IPwMessageSupporter>(wnd.GetElement())->SendPwMessage(&first, nullptr, nullptr);
  EXPECT_TRUE(wnd.log.empty());
  wnd.BindListeners();
  // Without this the label's 804 would never get to the listener, and the case would pass without
  // testing that messages of other elements are turned away.
  wnd.ListenOn(layout->m_spLabel);
  struct Case {
    UINT msg;
    bool bToChild;
    std::vector<std::wstring> expected;
    LRESULT result;
  };
  // 803 and 936 lie just outside the lowest and highest routed numbers and 900 lies between them,
  // so a range check in place of the four single values would fail.
  const Case cases[] = {
      {804, false, {L"804"}, 7}, {805, false, {L"805"}, 7}, {912, false, {L"912"}, 7},
      {935, false, {L"935"}, 7}, {900, false, {}, 0},       {803, false, {}, 0},
      {936, false, {}, 0},       {804, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    wnd.log.clear();
    tagBaseArg msg;
    msg.uMsg = c.msg;
    IPwElement* pTarget = c.bToChild ? static_cast<IPwElement*>(layout->m_spLabel.p) : wnd.GetElement();
    EXPECT_EQ(c.result, wnd.OnMessage(pTarget, &msg, nullptr, 0, nullptr, 0));
    EXPECT_EQ(c.expected, wnd.log);
    // Delivered by the framework as well.
    wnd.log.clear();
    // The log was cleared after the direct call, so a match here means that the framework
    // delivered the message exactly once.
    CComQIPtr<IPwMessageSupporter>(pTarget)->SendPwMessage(&msg, nullptr, nullptr);
    EXPECT_EQ(c.expected, wnd.log);
  }
  wnd.Destroy();
}

// Tested on two levels: OnCloseRequest writes the veto into the request's data, and Close has to
// respect it. The same window is then closed with the veto lifted.
TEST_F(JtPwWindowTest, ACloseRequestIsVetoedWhileCanCloseSaysNo) {
  CRecordingWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  wnd.BindListeners();
  wnd.Show(SW_SHOWNOACTIVATE);
  HWND hWnd = wnd.GetHwnd();
  // The handle and this reference are kept apart from the wrapper, which forgets both once the
  // window closes. They allow the window to be examined afterwards.
  CComPtr<IPwWindow> spWnd(wnd.GetWindow());
  wnd.bCanClose = FALSE;
  // What a close request carries after the wrapper saw it.
  CComPtr<IRkData> spData;
  Util::Data::CreateRkData(&spData);
  spData->SetInt(L"bCancelClose", 0);
  wnd.OnCloseRequest(spData);
  int nCancel = -1;
  spData->GetInt(L"bCancelClose", &nCancel, -1);
  EXPECT_EQ(1, nCancel);
  wnd.Close();
  EXPECT_TRUE(IsWindow(hWnd));
  EXPECT_TRUE(wnd.IsVisible());
  EXPECT_EQ(spWnd.p, wnd.GetWindow());
  EXPECT_TRUE(wnd.log.empty());
  // With the default answer nothing is written; the framework destroys the
  // closed window and the wrapper lets it go.
  wnd.bCanClose = TRUE;
  // Set back to 0 because the veto above left a 1, which would hide whether this second request
  // wrote anything.
  spData->SetInt(L"bCancelClose", 0);
  wnd.OnCloseRequest(spData);
  spData->GetInt(L"bCancelClose", &nCancel, -1);
  EXPECT_EQ(0, nCancel);
  wnd.Close();
  EXPECT_FALSE(IsWindow(hWnd));
  BOOL bHidden = FALSE;
  // The reference keeps the object alive, but a destroyed element answers with E_UNEXPECTED.
  EXPECT_EQ(E_UNEXPECTED, spWnd->GetHidden(&bHidden));
  EXPECT_EQ((std::vector<std::wstring>{L"detach"}), wnd.log);
  EXPECT_EQ(nullptr, wnd.GetWindow());
  EXPECT_EQ(nullptr, wnd.GetHwnd());
  // Nothing is left to destroy on a later turn.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<std::wstring>{L"detach"}), wnd.log);
}

// Times are those of the simulated loop. The window's timer fires at 100, 200 and 300, the ending
// action comes at 350, and DoModal must return at that moment with three ticks logged. The result
// names the way out: 1 for the button, 2 for Escape, 0 for Close.
TEST_F(JtPwWindowTest, AModalRunAnnouncesItselfAndEndsOnAButtonEscapeOrClose) {
  struct Case {
    const char* what;
    std::function<void(CJtPwWindow&, TestWindowLayout&)> act;
    LONG expected;
  };
  const Case cases[] = {
      {"button", [](CJtPwWindow&, TestWindowLayout& l) { lx::testing::Click(l.m_spOk); }, 1},
      {"escape", [](CJtPwWindow&, TestWindowLayout& l) { lx::testing::Key(l.m_spLabel, PwKey_Escape); }, 2},
      {"close", [](CJtPwWindow& w, TestWindowLayout&) { w.Close(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetPopupWindows();
    auto& loop = lx::plat::UiLoop::Instance();
    CRecordingWindow wnd;
    auto layout = std::make_shared<TestWindowLayout>();
    ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, layout));
    wnd.SetInterval(3, 100);
    BOOL bInModal = FALSE;
    // The flag can only be sampled from inside the run, as DoModal does not return before the run
    // has ended.
    loop.AddTimer(50, [&] { bInModal = business::IsInModalWindow(); });
    loop.AddTimer(350, [&] { c.act(wnd, *layout); });
    const auto start = loop.Now();
    EXPECT_EQ(c.expected, wnd.DoModal(1));
    EXPECT_EQ(350, loop.Now() - start);
    EXPECT_TRUE(bInModal);
    EXPECT_FALSE(business::IsInModalWindow());
    // The window's own timer kept firing during the run.
    EXPECT_EQ(3, std::count(wnd.log.begin(), wnd.log.end(), L"timer 3"));
    // The order is part of the check: the modal flag is set before the announcement, and the end
    // repeats the same pair with 0.
    EXPECT_EQ((std::vector<std::wstring>{L"SetRunInModalWindow 1", L"SetCommonInfo OnShowModalWindow=1 (1)",
                                         L"SetRunInModalWindow 0", L"SetCommonInfo OnShowModalWindow=0 (1)"}),
              lx::plat::PopupWindowCalls());
    wnd.Destroy();
    loop.Reset(true);
  }
}

// No timer or input is queued, so the loop has nothing that could ever end the run. DoModal must
// return E_FAIL instead of waiting, and still take back the modal state it set.
TEST_F(JtPwWindowTest, AModalRunWithNothingThatCouldEndItFailsAndRestoresTheModalState) {
  CJtPwWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  EXPECT_EQ(static_cast<LONG>(E_FAIL), wnd.DoModal(1));
  EXPECT_FALSE(business::IsInModalWindow());
  EXPECT_EQ(L"0", lx::plat::CommonInfoValue(L"OnShowModalWindow"));
  wnd.Destroy();
}

// The live count is taken before the wrapper exists and compared at the end, so an element that is
// still referenced anywhere shows up as a difference.
TEST_F(JtPwWindowTest, DestroyRemovesTheWindowAndStopsItsTimersAndMessages) {
  const long nLiveBefore = lx::plat::PwLiveElementCount();
  CRecordingWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  HWND hWnd = wnd.GetHwnd();
  CComPtr<IPwWindow> spWnd(wnd.GetWindow());
  wnd.SetInterval(1, 100);
  lx::plat::UiLoop::Instance().Advance(100);
  EXPECT_EQ((std::vector<std::wstring>{L"timer 1"}), wnd.log);
  wnd.log.clear();
  wnd.Destroy();
  EXPECT_EQ((std::vector<std::wstring>{L"detach"}), wnd.log);
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(nullptr, wnd.GetWindow());
  EXPECT_FALSE(wnd.IsVisible());
  // An armed 100 ms timer would add five entries in this time.
  lx::plat::UiLoop::Instance().Advance(500);
  EXPECT_EQ((std::vector<std::wstring>{L"detach"}), wnd.log);
  // Timers set on an unbound wrapper are not armed.
  wnd.SetInterval(2, 10);
  lx::plat::UiLoop::Instance().Advance(50);
  EXPECT_EQ(1u, wnd.log.size());
  // Destroy twice is harmless.
  wnd.Destroy();
  // This reference would keep the window element alive and spoil the count below.
  spWnd.Release();
  EXPECT_EQ(nLiveBefore, lx::plat::PwLiveElementCount());
}

// Detached from a window that lives on, the wrapper leaves its listener on
// it, unbound: the window's messages reach no handler any more.
TEST_F(JtPwWindowTest, ADetachedWindowKeepsAnUnboundListener) {
  CRecordingWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  wnd.BindListeners();
  CComPtr<IPwWindow> spWnd(wnd.GetWindow());
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(spWnd.p));
  ASSERT_TRUE(spSupporter);
  LONG nListeners = 0;
  spSupporter->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(1, nListeners);
  // Detach lets the window go without destroying it, unlike Destroy. The log is cleared next
  // because Detach writes its own entry.
  wnd.Detach(0);
  wnd.log.clear();
  nListeners = 0;
  spSupporter->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(1, nListeners);
  tagBaseArg msg;
  msg.uMsg = 804;
  spSupporter->SendPwMessage(&msg, nullptr, nullptr);
  EXPECT_TRUE(wnd.log.empty());
  EXPECT_EQ(E_NOTIMPL, wnd.MessageListener()->OnMessage(spWnd, &msg, nullptr, 0, nullptr, 0));
  EXPECT_EQ(E_NOTIMPL, wnd.MessageListener()->PreMessage(spWnd, &msg, nullptr, 0, nullptr, 0));
  // Listening again adds the same listener once.
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  wnd.BindListeners();
  CComQIPtr<IPwMessageSupporter> spNewSupporter(static_cast<IUnknown*>(wnd.GetWindow()));
  ASSERT_TRUE(spNewSupporter);
  nListeners = 0;
  spNewSupporter->GetMessageListenerCount(&nListeners);
  EXPECT_EQ(1, nListeners);
  // The first window has belonged to nobody since Detach, so the test has to end it; the wrapper's
  // Destroy concerns the second window.
  spWnd->Destroy();
  spWnd->Teardown();
  wnd.Destroy();
}

// A window that outlives its detached wrapper still holds the unbound
// listener; its messages, sent or posted, reach nothing that is gone.
TEST_F(JtPwWindowTest, AWindowOutlivingItsDetachedWrapperIsSafeToMessage) {
  CComPtr<IPwWindow> spWnd;
  {
    CRecordingWindow wnd;
    ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
    wnd.BindListeners();
    spWnd = wnd.GetWindow();
    // Needed before the scope ends, because a wrapper that is still bound destroys its window
    // together with itself.
    wnd.Detach(0);
  }
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(spWnd.p));
  ASSERT_TRUE(spSupporter);
  LONG nListeners = 0;
  spSupporter->GetMessageListenerCount(&nListeners);
  // The listener is still registered although the wrapper is gone, so it must be an object with a
  // lifetime of its own.
  EXPECT_EQ(1, nListeners);
  tagBaseArg msg;
  msg.uMsg = 804;
  LRESULT lResult = 0;
  spSupporter->SendPwMessage(&msg, nullptr, &lResult);
  EXPECT_EQ(0, lResult);
  msg.uMsg = 805;
  EXPECT_EQ(S_OK, spSupporter->PostPwMessage(&msg));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  spWnd->Destroy();
  spWnd->Teardown();
}

// The counterpart to Detach: here the wrapper is still bound at the end of its scope. The
// references taken inside show what remains usable afterwards.
TEST_F(JtPwWindowTest, ABoundWrapperDestroysItsWindowWithItselfAndLateCallsReachNobody) {
  CComPtr<IPwWindow> spWnd;
  HWND hWnd = nullptr;
  CComPtr<IPwPostMessageCallback> spCallback;
  {
    CJtPwWindow wnd;
    ASSERT_TRUE(wnd.CreateByXml(m_hOwner, L"platformxtml:MivoWnd.xml|HintDlg"));
    spWnd = wnd.GetWindow();
    hWnd = wnd.GetHwnd();
    CComPtr<IRkData> spProps;
    spWnd->GetProperties(&spProps);
    ASSERT_TRUE(spProps);
    // The window carries its callback for posted messages as an interface property. Holding it
    // past the scope imitates a message that arrives late.
    spProps->GetInterface(L"PostMessageCallback", __uuidof(IPwPostMessageCallback),
                          reinterpret_cast<void**>(&spCallback));
    ASSERT_TRUE(spCallback);
  }
  EXPECT_FALSE(IsWindow(hWnd));
  BOOL bHidden = FALSE;
  EXPECT_EQ(E_UNEXPECTED, spWnd->GetHidden(&bHidden));
  tagBaseArg msg;
  msg.uMsg = 804;
  EXPECT_EQ(E_UNEXPECTED, spCallback->OnPostMessage(&msg));
}

// An unbound wrapper leaves the caller's rectangle untouched, reports a size of 0 and returns
// FALSE from Show, so callers need no check of their own.
TEST_F(JtPwWindowTest, GeometryForwardsToTheWindowAndDoesNothingUnbound) {
  CJtPwWindow unbound;
  RECT rc{1, 2, 3, 4};
  unbound.GetRect(&rc);
  EXPECT_EQ(1, rc.left);
  EXPECT_EQ(0, unbound.GetSize().cx);
  unbound.SetRect(&rc);
  unbound.Close();
  EXPECT_FALSE(unbound.Show(SW_SHOWNOACTIVATE));
  EXPECT_FALSE(unbound.IsVisible());

  CJtPwWindow wnd;
  ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
  // 100 wide and 84 high; left and bottom together show that position and extent both arrived.
  const RECT target{200, 150, 300, 234};
  wnd.SetRect(&target);
  RECT got{};
  wnd.GetWindowRect(&got);
  EXPECT_EQ(200, got.left);
  EXPECT_EQ(234, got.bottom);
  wnd.SetSize(100, 42);
  // Runs the layout at once so that GetSize reads the new height of 42.
  lx::plat::PwLayoutNow();
  EXPECT_EQ(42, wnd.GetSize().cy);
  EXPECT_TRUE(wnd.Show(SW_SHOWNOACTIVATE));
  EXPECT_TRUE(wnd.IsVisible());
  wnd.SetTitle(L"标题");
  wchar_t title[8] = {};
  GetWindowTextW(wnd.GetHwnd(), title, 8);
  EXPECT_EQ(std::wstring(L"标题"), title);
  wnd.Destroy();
}

}  // namespace

namespace {
// Closed by the framework, the window is let go: nothing of it is left.
TEST_F(JtPwWindowTest, AClosedWindowLeavesNothingBehindOnceTheWrapperGoes) {
  // Taken before the wrapper is built, so the window, its children and the layout's references
  // must all be gone for the counts to match.
  const long nLiveBefore = lx::plat::PwLiveElementCount();
  HWND hWnd = nullptr;
  {
    CJtPwWindow wnd;
    ASSERT_TRUE(wnd.CreateByLayout(m_hOwner, std::make_shared<TestWindowLayout>()));
    hWnd = wnd.GetHwnd();
    wnd.Close();
  }
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(nLiveBefore, lx::plat::PwLiveElementCount());
}
}  // namespace
