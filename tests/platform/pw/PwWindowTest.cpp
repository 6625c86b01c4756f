// Window elements over native windows, the close veto and the modal run.
#include "PwTestSupport.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;

namespace {

// MakeDialog leaves the dialog's children in m_ok and m_label, so the modal cases can act on them;
// a further call replaces both.
class PwWindowTest : public PwFixture {
 protected:
  // The native window is made first and the children are added to the live tree after it. The
  // popup comes back created but not shown, and the caller destroys it.
  CComPtr<IPwPopup> MakeDialog() {
    auto popup = Make<IPwPopup>(nullptr, L"dialog");
    popup->SetSize(300, 200);
    EXPECT_EQ(S_OK, popup->Create(nullptr, nullptr));
    m_ok = Make<IPwButton>(popup, L"ok");
    m_ok->SetSize(60, 20);
    m_label = Make<IPwStatic>(popup, L"label");
    return popup;
  }
  CComPtr<IPwButton> m_ok;
  CComPtr<IPwStatic> m_label;
};

TEST_F(PwWindowTest, AWindowElementMakesAndFollowsItsNativeWindow) {
  HWND owner = lx::plat::CreateHostDialogs();
  auto host = Make<IPwWindow>();
  // The host element takes over a window that already exists instead of making one, which gives
  // Create below a parent with a known native window.
  host->BindNativeWindow(owner);
  auto wnd = Make<IPwWindow>(nullptr, L"tips");
  wnd->SetSize(120, 40);
  ASSERT_EQ(S_OK, wnd->Create(host, nullptr));
  HWND h = nullptr;
  ASSERT_EQ(S_OK, wnd->GetNativeWindow(&h));
  ASSERT_TRUE(IsWindow(h));
  EXPECT_EQ(owner, GetWindow(h, GW_OWNER));  // a window made under an element is owned by its window
  // Create leaves the native window hidden; showing is a separate step.
  EXPECT_FALSE(IsWindowVisible(h));
  wnd->ShowWindow(SW_SHOWNOACTIVATE);
  EXPECT_TRUE(IsWindowVisible(h));
  wnd->SetText(L"标题");
  wchar_t title[16] = {};
  GetWindowTextW(h, title, 16);
  EXPECT_EQ(std::wstring(L"标题"), title);
  lx::testing::Resize(wnd, 200, 60);
  RECT rc{};
  GetWindowRect(h, &rc);
  EXPECT_EQ(200, rc.right - rc.left);
  // The element's rectangle starts at 0,0 because it is relative to its own window, while
  // GetWindowRect gives screen coordinates; so only the width is compared above.
  EXPECT_EQ((RECT{0, 0, 200, 60}), RectOf(wnd));
  wnd->Destroy();
  EXPECT_FALSE(IsWindow(h));  // its own native window goes with it
  host->Destroy();
}

// A null string from GetText becomes an empty one, since a std::wstring must not be built from a
// null pointer.
std::wstring TextOf(IPwFrame* p) {
  CComBSTR bstr;
  p->GetText(&bstr);
  return bstr.m_str ? std::wstring(bstr) : std::wstring();
}

// A window's title shows in its layout's text static "caption", wherever it
// stands in the tree; other texts keep their own, and a caption that is no
// text static is left alone.
// With its centring flag on, a window is placed in the middle of its owner's
// top-level window whenever it is shown; without it it stays where it was.
TEST_F(PwWindowTest, AWindowAskedToCentreStandsInTheMiddleOfItsOwnersTopLevelWindow) {
  HWND main = lx::plat::CreateHostDialogs();
  ::MoveWindow(main, 200, 100, 1000, 800, TRUE);
  lx::plat::WindowParams p;
  p.parent = main;
  // The panel's centre differs from the main window's, so a popup centred on the panel itself
  // would miss the rectangle expected in the second case.
  p.rect = RECT{0, 60, 900, 700};
  p.visible = true;
  HWND panel = lx::plat::CreateHostWindow(p);
  struct Case {
    const char* what;
    HWND owner;
    LONG nFlag;  // -1: not set
    // Screen coordinates. The main window at 200,100 sized 1000 x 800 has its centre at 700,500; a
    // 400 x 200 popup around it spans 500,400 to 900,600. Without centring, the position 10,20
    // plus the size gives 410,220.
    RECT expected;
  };
  const Case cases[] = {
      {"owned by the main window", main, 1, {500, 400, 900, 600}},
      {"owned by a panel inside it", panel, 1, {500, 400, 900, 600}},
      {"flag off", main, 0, {10, 20, 410, 220}},
      {"flag not set", main, -1, {10, 20, 410, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto wnd = Make<IPwPopup>(nullptr, L"dialog");
    wnd->SetPos(10, 20);
    wnd->SetSize(400, 200);
    wnd->SetOwnerWindow(c.owner);
    // With -1 the slot is never written, so the default is tested apart from an explicit 0.
    if (c.nFlag >= 0) wnd->SetSlot(PwSlot::WindowCentreOnOwner, PwSlotValue::MakeInt(c.nFlag));
    ASSERT_EQ(S_OK, wnd->Create(nullptr, nullptr));
    wnd->ShowWindow(SW_SHOW);
    HWND h = nullptr;
    ASSERT_EQ(S_OK, wnd->GetNativeWindow(&h));
    // Read only after ShowWindow, because the centring is tied to showing and not to Create.
    RECT rc{};
    ASSERT_TRUE(::GetWindowRect(h, &rc));
    EXPECT_EQ(c.expected.left, rc.left);
    EXPECT_EQ(c.expected.top, rc.top);
    EXPECT_EQ(c.expected.right, rc.right);
    EXPECT_EQ(c.expected.bottom, rc.bottom);
    wnd->Destroy();
  }
  ::DestroyWindow(panel);
}

TEST_F(PwWindowTest, TheTitleShowsInTheWindowsCaptionStatic) {
  struct Case {
    bool bPopup;
    bool bNested;
  };
  for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << (c.bPopup ? "popup" : "window") << (c.bNested ? ", nested" : ""));
    // Held as the common element interface, so that one body serves both kinds of window; the
    // frame interface is queried further down for SetText.
    CComPtr<IPwElement> wnd;
    if (c.bPopup) {
      wnd = Make<IPwPopup>(nullptr, L"dialog").p;
    } else {
      wnd = Make<IPwWindow>(nullptr, L"dialog").p;
    }
    wnd->SetSize(300, 200);
    ASSERT_EQ(S_OK, wnd->Create(nullptr, nullptr));
    CComPtr<IPwElement> parent = wnd;
    CComPtr<IPwFrame> head;
    if (c.bNested) {
      // The nested case puts the caption one level deeper, while the label stays directly under
      // the window.
      head = Make<IPwFrame>(wnd, L"head");
      parent = head.p;
    }
    auto caption = Make<IPwStatic>(parent, L"caption");
    caption->SetAnchor(L"TOPLEFT");
    // With automatic sizes the caption's width follows from its text, which makes the width check
    // after the layout meaningful.
    caption->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    caption->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    auto label = Make<IPwStatic>(wnd, L"label");
    label->SetText(L"正文");
    CComQIPtr<IPwFrame> frame(wnd);
    ASSERT_TRUE(frame);
    frame->SetText(L"米沃影音");
    EXPECT_EQ(L"米沃影音", TextOf(caption));
    EXPECT_EQ(L"正文", TextOf(label));
    lx::plat::PwLayoutNow();
    EXPECT_GT(RectOf(caption).right - RectOf(caption).left, 0) << "the caption is measured with the title";
    // A second title must replace the first one in the caption, not only fill an empty one.
    frame->SetText(L"属性");
    EXPECT_EQ(L"属性", TextOf(caption));
    wnd->Destroy();
  }
  auto wnd = Make<IPwPopup>(nullptr, L"dialog");
  ASSERT_EQ(S_OK, wnd->Create(nullptr, nullptr));
  auto button = Make<IPwButton>(wnd, L"caption");
  wnd->SetText(L"标题");
  CComBSTR bstr;
  button->GetCaption(&bstr);
  // Length is 0 for a null string as well as for an empty one, so either answer from GetCaption
  // passes.
  EXPECT_EQ(0u, bstr.Length()) << "a button named caption keeps its own caption";
  wnd->Destroy();
}

TEST_F(PwWindowTest, CloseRequestMayBeVetoedThroughTheEventRecord) {
  std::vector<std::wstring> log;
  auto wnd = Make<IPwWindow>(nullptr, L"w");
  wnd->Create(nullptr, nullptr);
  wnd->ShowWindow(SW_SHOW);
  HWND h = nullptr;
  wnd->GetNativeWindow(&h);
  auto veto = MakeStub<CEventRecorder>(&log, L"ev");
  bool vetoing = true;
  // The listener refuses by writing bCancelClose into the event's own record. It reads vetoing by
  // reference, so the same listener refuses the first close and lets the second through.
  veto->onEvent = [&](LONG id, IPwElement*, IRkData* d) {
    if (id == PwEvent::WindowCloseRequest && vetoing) d->SetInt(L"bCancelClose", 1);
  };
  CComQIPtr<IPwEventSupporter> sup(wnd.p);
  sup->AddEventListener(PwEvent::WindowCloseRequest, veto);
  sup->AddEventListener(PwEvent::WindowClosed, veto);
  // Starts at -1, a value Close does not report here, so the 1 and the 0 below show that it was
  // written on both paths.
  LONG result = -1;
  EXPECT_EQ(S_FALSE, wnd->Close(&result));
  EXPECT_EQ(1, result);
  EXPECT_TRUE(IsWindowVisible(h));
  BOOL hidden = TRUE;
  EXPECT_EQ(S_OK, wnd->GetHidden(&hidden));
  EXPECT_FALSE(hidden);
  vetoing = false;
  EXPECT_EQ(S_OK, wnd->Close(&result));
  EXPECT_EQ(0, result);
  // The refused close logs only the request (256); the accepted one logs the request and then the
  // closed event (257).
  EXPECT_EQ((std::vector<std::wstring>{L"ev:256:w", L"ev:256:w", L"ev:257:w"}), log);
}

// A close that is not vetoed destroys the window, as a native close does:
// 257 comes once while the window still stands, then the tree and the native
// window go, whatever the close's own listeners do meanwhile.
TEST_F(PwWindowTest, AClosedWindowIsDestroyedWithItsTreeAndNativeWindow) {
  struct Case {
    const char* what;
    std::function<void(LONG, IPwWindow*)> onEvent;  // what a listener does on 256 and 257
    HRESULT expectedClose;
    std::vector<std::wstring> expectedLog;
  };
  // Builds a listener that calls Close again from inside the running close. The inner call must be
  // turned down with S_FALSE and 1, and the unchanged expected log shows that it raises no events
  // of its own. nWhen is captured by value because the listener outlives this call.
  const auto closeAgainOn = [](LONG nWhen) {
    return [nWhen](LONG id, IPwWindow* w) {
      LONG again = -1;
      if (id == nWhen) {
        EXPECT_EQ(S_FALSE, w->Close(&again));
        EXPECT_EQ(1, again);
      }
    };
  };
  const Case cases[] = {
      {"nothing", [](LONG, IPwWindow*) {}, S_OK, {L"ev:256:w", L"ev:257:w"}},
      {"a close asked on 256", closeAgainOn(PwEvent::WindowCloseRequest), S_OK, {L"ev:256:w", L"ev:257:w"}},
      {"a close asked on 257", closeAgainOn(PwEvent::WindowClosed), S_OK, {L"ev:256:w", L"ev:257:w"}},
      {"destroyed on 257",
       [](LONG id, IPwWindow* w) {
         if (id == PwEvent::WindowClosed) w->Destroy();
       },
       S_OK,
       {L"ev:256:w", L"ev:257:w"}},
      // Gone before it was closed: no 257.
      {"destroyed on 256",
       [](LONG id, IPwWindow* w) {
         if (id == PwEvent::WindowCloseRequest) w->Destroy();
       },
       S_FALSE,
       {L"ev:256:w"}},
  };
  HWND owner = lx::plat::CreateHostDialogs();
  auto host = Make<IPwWindow>();
  host->BindNativeWindow(owner);
  // Both counts are taken with the host already standing, so each case has to come back to exactly
  // these numbers.
  const long nLiveBefore = lx::plat::PwLiveElementCount();
  const std::size_t nWindowsBefore = lx::plat::LiveWindows().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> log;
    HWND h = nullptr;
    {
      // The inner block releases the element, label and listener pointers before the live elements
      // are counted; held any longer, they could still be in the count.
      auto wnd = Make<IPwWindow>(nullptr, L"w");
      wnd->SetSize(200, 100);
      ASSERT_EQ(S_OK, wnd->Create(host, nullptr));
      auto label = Make<IPwStatic>(wnd, L"label");
      wnd->ShowWindow(SW_SHOWNOACTIVATE);
      wnd->GetNativeWindow(&h);
      ASSERT_TRUE(IsWindowVisible(h));
      bool bStandsOn257 = false;
      auto rec = MakeStub<CEventRecorder>(&log, L"ev");
      // The listener works through a plain pointer, which stays valid because wnd keeps its
      // reference during the whole Close, even if the listener destroys the window.
      IPwWindow* raw = wnd;
      rec->onEvent = [&](LONG id, IPwElement*, IRkData*) {
        // Sampled before the case's own action, which may destroy the window on this very event.
        if (id == PwEvent::WindowClosed) bStandsOn257 = IsWindow(h) && lx::plat::PwWindowOfNative(h);
        c.onEvent(id, raw);
      };
      CComQIPtr<IPwEventSupporter> sup(wnd.p);
      sup->AddEventListener(PwEvent::WindowCloseRequest, rec);
      sup->AddEventListener(PwEvent::WindowClosed, rec);
      EXPECT_EQ(c.expectedClose, wnd->Close(nullptr));
      EXPECT_EQ(c.expectedLog, log);
      // Two log entries mean that 257 came, and then the window must still have stood. In the case
      // destroyed on 256 there is one entry and the flag stays false.
      EXPECT_EQ(c.expectedLog.size() == 2, bStandsOn257);
      EXPECT_FALSE(IsWindow(h));
      EXPECT_FALSE(lx::plat::PwWindowOfNative(h));
      BOOL hidden = FALSE;
      // The pointers keep the objects callable after the destruction, but they answer
      // E_UNEXPECTED. The label was never destroyed directly; it went with its window's tree.
      EXPECT_EQ(E_UNEXPECTED, wnd->GetHidden(&hidden));
      EXPECT_EQ(E_UNEXPECTED, label->GetHidden(&hidden));
      EXPECT_EQ(E_UNEXPECTED, wnd->Close(nullptr));
      // Closing a destroyed window raises no further events.
      EXPECT_EQ(c.expectedLog, log);
    }
    EXPECT_EQ(nLiveBefore, lx::plat::PwLiveElementCount());
    EXPECT_EQ(nWindowsBefore, lx::plat::LiveWindows().size());
  }
  host->Destroy();
}

TEST_F(PwWindowTest, ModalRunKeepsTimersRunningAndEndsOnAButtonEscapeOrClose) {
  struct Case {
    const wchar_t* what;
    std::function<void(IPwPopup*, IPwButton*, IPwStatic*)> act;
    // The modal result: 1 for the ok button, 2 for Escape, 0 for a plain close, and otherwise the
    // number handed to EndModal.
    LONG expected;
  };
  const Case cases[] = {
      {L"button click", [](IPwPopup*, IPwButton* ok, IPwStatic*) { lx::testing::Click(ok); }, 1},
      {L"escape", [](IPwPopup*, IPwButton*, IPwStatic* label) { lx::testing::Key(label, PwKey_Escape); }, 2},
      {L"close", [](IPwPopup* p, IPwButton*, IPwStatic*) { p->Close(nullptr); }, 0},
      {L"end modal", [](IPwPopup* p, IPwButton*, IPwStatic*) { p->EndModal(7); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto popup = MakeDialog();
    auto& loop = lx::plat::UiLoop::Instance();
    const std::int64_t start = loop.Now();
    int ticks = 0;
    // A timer of the page keeps firing during the run; the user acts at 500 ms.
    std::function<void()> tick = [&] {
      ++ticks;
      // The timer arms itself again through a reference to tick, so tick must outlive every
      // pending timer.
      loop.AddTimer(100, tick);
    };
    loop.AddTimer(100, tick);
    IPwPopup* raw = popup;
    IPwButton* ok = m_ok;
    IPwStatic* label = m_label;
    loop.AddTimer(500, [&c, raw, ok, label] { c.act(raw, ok, label); });
    LONG result = -1;
    BOOL inModal = FALSE;
    // DoModal returns only when the run is over, so the state during the run is read from a timer
    // at 50 ms, well before the action at 500.
    loop.AddTimer(50, [&] { raw->IsInModal(&inModal); });
    EXPECT_EQ(S_OK, popup->DoModal(0, &result));
    EXPECT_EQ(c.expected, result);
    EXPECT_TRUE(inModal);
    // The run ends at the user's action by the loop's clock, with no wait for a further tick.
    EXPECT_EQ(500, loop.Now() - start);
    // Ticks fall at 100, 200, 300 and 400 ms; the one due at 500 may run before or after the
    // action, hence at least 4.
    EXPECT_GE(ticks, 4);
    popup->IsInModal(&inModal);
    EXPECT_FALSE(inModal);
    HWND h = nullptr;
    popup->GetNativeWindow(&h);
    // Holds for a popup that was only hidden and also for one that the close has destroyed, as an
    // invalid handle is not visible.
    EXPECT_FALSE(IsWindowVisible(h));
    popup->Destroy();
    // The tick timer is still armed here and refers to locals of this pass, so the loop is reset
    // before they go out of scope.
    loop.Reset(true);
  }
}

TEST_F(PwWindowTest, ModalRunWithNothingLeftToWaitForFailsInsteadOfHanging) {
  auto popup = MakeDialog();
  LONG result = -1;
  // No timer is armed and no input is coming, so nothing could ever end the run; it fails and sets
  // the result to 0.
  EXPECT_EQ(E_FAIL, popup->DoModal(0, &result));
  EXPECT_EQ(0, result);
  // A window element that is no pop-up has no modal run at all.
  auto wnd = Make<IPwWindow>();
  // The query leaves the pointer null when the element does not support the interface.
  CComQIPtr<IPwPopup> notPopup(wnd.p);
  EXPECT_FALSE(notPopup);
  popup->Destroy();
  wnd->Destroy();
}

TEST_F(PwWindowTest, PostedMessagesReachThePostMessageCallbackOnALaterTurn) {
  // Records the number of each message delivered, in order.
  struct CCallback : lx::com::TComObject<CCallback, IPwPostMessageCallback> {
    HRESULT OnPostMessage(tagBaseArg* a) override {
      ids.push_back(a->uMsg);
      return S_OK;
    }
    std::vector<UINT> ids;
  };
  auto wnd = Make<IPwWindow>(nullptr, L"w");
  wnd->Create(nullptr, nullptr);
  CComPtr<CCallback> cb;
  cb.Attach(CCallback::CreateInstance());
  CComPtr<IRkData> props;
  Util::Data::CreateRkData(&props);
  // The callback reaches the window through a property record, under this name and together with
  // its interface id.
  props->SetInterface(L"PostMessageCallback", __uuidof(IPwPostMessageCallback), cb);
  wnd->SetProperties(props);
  tagBaseArg a;
  a.uMsg = 804;
  CComQIPtr<IPwMessageSupporter>(wnd.p)->PostPwMessage(&a);
  // Posting only queues: the callback must not run inside PostPwMessage.
  EXPECT_TRUE(cb->ids.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ((std::vector<UINT>{804}), cb->ids);
  // After the window is gone a posted message is dropped.
  CComQIPtr<IPwMessageSupporter>(wnd.p)->PostPwMessage(&a);
  // The second message is already waiting when the window is destroyed, and the pump after it must
  // not deliver it; the count stays at 1.
  wnd->Destroy();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1u, cb->ids.size());
}

}  // namespace
