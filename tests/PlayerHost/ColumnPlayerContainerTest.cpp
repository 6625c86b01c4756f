// The column player container and its pool: lending, binding, placement,
// visibility and the routing of the player's events.
#include <cstdlib>

#include "StoreTesting/PlayerHostTestSupport.h"
#include "StoreTesting/ProgressTimeReports.h"
#include "basalt/testing/AssertRecorder.h"

#include "basalt/RkAssert.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "pw/PwUtil.h"
#include "scrivo/LogSink.h"

namespace {

using lx::testing::PlayerHostFixture;
using lx::testing::RecordingNewerWnd;

class ColumnPlayerContainerTest : public PlayerHostFixture {
 protected:
  // A scroll view of 1280x800 over the window showing a long page, whose
  // columns hold one column of 382x215 at (280, 400) with a container bound.
  struct ScrolledPage {
    CComPtr<IPwScrollView> spView;
    CComPtr<IPwFrame> spColumns, spColumn;
    CColumnPlayerContainer* p = nullptr;
  };
  ScrolledPage MakeScrolledPage() {
    ScrolledPage page;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwScrollView), &page.spView.p)));
    EXPECT_TRUE(SUCCEEDED(page.spView->Create(m_spWindow, nullptr)));
    page.spView->SetAnchor(L"TOPLEFT");
    page.spView->SetSize(1280, 800);
    auto frame = [](IPwElement* pParent, LONG x, LONG y, LONG cx, LONG cy) {
      CComPtr<IPwFrame> sp;
      EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp.p)));
      sp->Create(pParent, nullptr);
      sp->SetAnchor(L"TOPLEFT");
      sp->SetPos(x, y);
      sp->SetSize(cx, cy);
      return sp;
    };
    page.spColumns = frame(frame(page.spView, 0, 0, 1280, 4000), 0, 0, 1280, 3600);
    page.spColumn = frame(page.spColumns, 280, 400, 382, 215);
    lx::plat::PwLayoutNow();
    page.p = Borrow();
    if (page.p->ResetParentFrame(page.spColumn, &m_column, L"movie", CComBSTR(L"t"), 48) != 1) page.p = nullptr;
    return page;
  }
};

TEST_F(ColumnPlayerContainerTest, PoolLendsTheSameContainerAgainAndTheLowestFreeOne) {
  CColumnPlayerContainer* a = Borrow();
  ASSERT_NE(a, nullptr);
  Pool().ReleaseInstance(a);
  EXPECT_EQ(Borrow(), a) << "borrow, give back, borrow again";
  EXPECT_EQ(Pool().GetInstanceCount(), 1);
  CColumnPlayerContainer* b = Borrow();
  EXPECT_NE(b, a);
  EXPECT_EQ(Pool().GetInstanceCount(), 2);
  Pool().ReleaseInstance(b);
  Pool().ReleaseInstance(a);
  EXPECT_EQ(Borrow(), a) << "the lowest free index";
  // Null, twice and unknown: ignored, the flag stays free.
  Pool().ReleaseInstance(nullptr);
  CColumnPlayerContainer stranger;
  Pool().ReleaseInstance(&stranger);
  Pool().ReleaseInstance(b);
  Pool().ReleaseInstance(b);
  EXPECT_FALSE(Pool().IsInUse(b));
  EXPECT_TRUE(Pool().IsInUse(a));
  EXPECT_EQ(Pool().GetInstanceCount(), 2);
  EXPECT_EQ(CPlayerInstanceManager::GetInstance(), CPlayerInstanceManager::GetInstance());
  const auto lines = LogTexts(L"[CPlayerInstanceManager::ReferenceUnusedInstance]leave");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], L"[CPlayerInstanceManager::ReferenceUnusedInstance]leave, get new instance, instance count = 1");
  EXPECT_EQ(lines[1], L"[CPlayerInstanceManager::ReferenceUnusedInstance]leave, get old instance, instance count = 1");
}

TEST_F(ColumnPlayerContainerTest, ReleaseAndDestroyOfAFreshContainerAndATornDownOneBindingAgain) {
  CColumnPlayerContainer* p = Borrow();
  EXPECT_EQ(p->ReleaseParent(), 0);
  EXPECT_EQ(LogTexts(L"[CColumnPlayerContainer::ReleaseParent] leave").back(),
            L"[CColumnPlayerContainer::ReleaseParent] leave, !m_spControl");
  p->Destroy();
  p->Destroy();
  EXPECT_EQ(p->GetPlayer(), nullptr);
  EXPECT_EQ(p->GetCanShow(), 0);

  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"trailer"), 23), 1);
  ISorrelPlayer* first = p->GetPlayer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lx::plat::WindowClassName(p->GetParentWindow()), L"ColumnPlayerParent_Class");
  // A column's teardown: Destroy, then back to the pool; never deleted.
  p->Destroy();
  Pool().ReleaseInstance(p);
  EXPECT_EQ(p->GetPlayer(), nullptr);
  EXPECT_EQ(p->GetCallBack(), nullptr);
  EXPECT_FALSE(IsWindow(p->GetParentWindow()));
  EXPECT_EQ(p->IsPlayerShown(), 0) << "the teardown hid the player";
  EXPECT_EQ(p->GetColumnMode(), 23) << "the next binding gives the mode";
  CColumnPlayerContainer* again = Borrow();
  ASSERT_EQ(again, p);
  ASSERT_EQ(again->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"trailer"), 23), 1)
      << "a destroyed container binds again as fresh";
  EXPECT_NE(again->GetPlayer(), nullptr);
  EXPECT_TRUE(IsWindow(again->GetParentWindow()));
  EXPECT_NE(again->GetColumnCtrlWnd(), nullptr);
  EXPECT_EQ(again->IsPlayerShown(), 1);
}

TEST_F(ColumnPlayerContainerTest, BindingTheSameFrameTwiceReusesPlayerWindowAndControls) {
  CColumnPlayerContainer* p = Borrow();
  EXPECT_EQ(p->ResetParentFrame(nullptr, &m_column, L"tv", CComBSTR(L"t"), 23), 0);
  EXPECT_EQ(p->ResetParentFrame(m_spColumn, nullptr, L"tv", CComBSTR(L"t"), 23), 0);
  EXPECT_EQ(LogTexts(L"[CColumnPlayerContainer::ResetParentFrame] leave").back(),
            L"[CColumnPlayerContainer::ResetParentFrame] leave, !pParentFrame || !pCallBack");
  lx::plat::ClearSorrelCallLog();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  // Creation order of the player.
  const auto created = lx::plat::SorrelCallLog();
  const std::vector<std::wstring> order = {L"SetInitialMode(2)", L"SetHostFlag(0)", L"SetHostKind(2)",
                                           L"SetParentWindow"};
  ASSERT_GE(created.size(), order.size());
  EXPECT_EQ(std::vector<std::wstring>(created.begin(), created.begin() + 4), order);

  ISorrelPlayer* player = p->GetPlayer();
  HWND hParent = p->GetParentWindow();
  ColumnPlayCtrlWnd* wnd = p->GetColumnCtrlWnd();
  lx::plat::ClearSorrelCallLog();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv2", CComBSTR(L"t2"), 42), 1);
  EXPECT_EQ(p->GetPlayer(), player);
  EXPECT_EQ(p->GetParentWindow(), hParent);
  EXPECT_EQ(p->GetColumnCtrlWnd(), wnd);
  EXPECT_EQ(wnd->GetChannelPageID(), L"tv2");
  EXPECT_EQ(wnd->GetColumnName(), L"t2");
  const auto again = lx::plat::SorrelCallLog();
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[0], L"SetHostFlag(0)");
  EXPECT_EQ(again[1], L"SetHostKind(2)");
  CComPtr<IPwElement> spParent;
  p->GetFrameElement()->GetParent(&spParent);
  EXPECT_EQ(lx_meta::PwElementIdentity(spParent), lx_meta::PwElementIdentity(m_spColumn));
  LONG nChildren = 0;
  m_spColumn->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 1) << "taken out and put back, not added twice";
}

TEST_F(ColumnPlayerContainerTest, TheFrameElementCarriesBothFlagsAndCoversTheColumn) {
  CColumnPlayerContainer* p = Borrow();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  IPwElement* pFrame = p->GetFrameElement();
  ASSERT_NE(pFrame, nullptr);
  for (LONG nSlot : {PwSlot::ElementFlag143, PwSlot::Flag182}) {
    PwSlotValue v;
    EXPECT_EQ(pFrame->GetSlot(nSlot, &v), S_OK) << nSlot;
    EXPECT_EQ(v.kind, PwSlotValue::Int) << nSlot;
    EXPECT_EQ(v.nValue, 1) << nSlot;
  }
  m_spColumn->SetSize(240, 170);
  lx::plat::PwLayoutNow();
  SIZE size{};
  pFrame->GetSize(&size);
  EXPECT_EQ(size.cx, 240);
  EXPECT_EQ(size.cy, 170);
}

TEST_F(ColumnPlayerContainerTest, StyleOfTheModeDecidesWhetherTheControlWindowIsMadeAgain) {
  CColumnPlayerContainer* p = Borrow();
  struct Case {
    int mode;
    int style;
    bool remade;
  };
  const Case cases[] = {{23, 1, true}, {48, 2, true}, {47, 2, false}, {66, 3, true}, {41, 1, true}, {42, 1, false}};
  lx::testing::AssertRecorder asserts;
  HWND hLast = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), c.mode), 1);
    ColumnPlayCtrlWnd* wnd = p->GetColumnCtrlWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetStyle(), c.style);
    EXPECT_EQ(wnd->GetHwnd() != hLast, c.remade);
    hLast = wnd->GetHwnd();
  }
  // The official-animate layout has no play-time text: its wrapper reports
  // that once, for the one official-animate window made (mode 48; 47 keeps it).
  EXPECT_EQ(asserts.records, std::vector<lx::testing::AssertRecord>{lx::testing::ProgressTimeReports::Expected()});
}

// A container given back with "看正片" hidden by its last column's item and
// lent to another column of the same style: the kept window shows the button
// as a new window would for that column.
TEST_F(ColumnPlayerContainerTest, AKeptControlWindowShowsWatchOfficialAsTheNextColumnDecides) {
  struct Case {
    int mode;
    int hasOfficial;
    bool shown;
  };
  const Case cases[] = {{41, 1, true}, {42, 1, true}, {41, 0, false}};
  CComPtr<IPwFrame> spOther = MakeColumnFrame(L"OtherColumn", 200, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.hasOfficial));
    CColumnPlayerContainer* p = Borrow();
    ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"trailer"), 23), 1);
    p->ShowWatchOfficialButton(0);
    ColumnPlayCtrlWnd* wnd = p->GetColumnCtrlWnd();
    ASSERT_NE(wnd, nullptr);
    CComPtr<IPwElement> spButton;
    wnd->GetWindowElement()->FindChild(L"button_PlayOfficial", &spButton);
    ASSERT_NE(spButton, nullptr);
    Pool().ReleaseInstance(p);

    lx::testing::RecordingPlayerColumn next;
    next.nHasOfficial = c.hasOfficial;
    ASSERT_EQ(Borrow(), p);
    ASSERT_EQ(p->ResetParentFrame(spOther, &next, L"movie", CComBSTR(L"album"), c.mode), 1);
    ASSERT_EQ(p->GetColumnCtrlWnd(), wnd) << "same style: the window is kept";
    BOOL bVisible = FALSE;
    spButton->GetVisible(&bVisible);
    EXPECT_EQ(bVisible != FALSE, c.shown);
    Pool().ReleaseInstance(p);
  }
}

// Each mode's control window binds every element its layout has; the one
// element a layout lacks, the official-animate window's play-time text, is
// reported by its wrapper.
TEST_F(ColumnPlayerContainerTest, EachModesControlWindowBindsItsLayoutAndReportsWhatItLacks) {
  std::vector<std::wstring> asserts;
  // The element wrappers report an element their layout lacks.
  const auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int line) {
    if (f.rfind(L"PwWrapper/", 0) == 0) asserts.push_back(e + L" (" + f + L":" + std::to_wstring(line) + L")");
    return 0;
  });
  for (int mode : {23, 42, 47, 48, 66, 41}) {
    SCOPED_TRACE(mode);
    asserts.clear();
    CColumnPlayerContainer* p = Borrow();
    ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), mode), 1);
    ASSERT_NE(p->GetColumnCtrlWnd(), nullptr);
    const bool bOfficial = mode == 47 || mode == 48;
    EXPECT_EQ(asserts, bOfficial ? std::vector<std::wstring>{L"m_pStatic (PwWrapper/JtPwStatic:29)"}
                                 : std::vector<std::wstring>{});
  }
  lx::plat::SetRkAssertHandler(old);
}

TEST_F(ColumnPlayerContainerTest, FamiliesReplaceEachOthersControlWindows) {
  CColumnPlayerContainer* p = Borrow();
  ASSERT_EQ(p->ShortVideoPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 78), 1);
  ASSERT_NE(p->GetNewerCtrlWnd(kCtrlShortVideo), nullptr);
  EXPECT_EQ(lx::plat::WindowClassName(p->GetParentWindow()), L"ColumnPlayerParent_Class1");
  auto* shortVideo = static_cast<RecordingNewerWnd*>(p->GetNewerCtrlWnd(kCtrlShortVideo));
  EXPECT_EQ(shortVideo->calls[0], "Create 78");
  ASSERT_EQ(p->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 70), 1);
  EXPECT_EQ(p->GetNewerCtrlWnd(kCtrlShortVideo), nullptr);
  ASSERT_NE(p->GetNewerCtrlWnd(kCtrlFeed), nullptr);
  EXPECT_EQ(RecordingNewerWnd::Live().size(), 1u);
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  EXPECT_EQ(p->GetNewerCtrlWnd(kCtrlFeed), nullptr);
  EXPECT_NE(p->GetColumnCtrlWnd(), nullptr);
  EXPECT_TRUE(RecordingNewerWnd::Live().empty());
  ASSERT_EQ(p->SportMatchPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 77), 1);
  EXPECT_EQ(p->GetColumnCtrlWnd(), nullptr) << "style 0 fits no column window";
}

// The feed window is made under the main dialog's framework window; the
// other newer windows are given the main dialog's handle.
TEST_F(ColumnPlayerContainerTest, TheFeedWindowIsMadeUnderTheMainDialogsWindowElementTheOthersGetItsHandle) {
  using Bind = int (CColumnPlayerContainer::*)(IPwFrame*, IPlayerControlCallBack*, CString, BSTR, int);
  struct Case {
    const char* name;
    Bind bind;
    int mode;
    int kind;
    bool bUnderElement;
  } cases[] = {
      {"feed", &CColumnPlayerContainer::NewFeedsPlayerResetParentFrame, 70, kCtrlFeed, true},
      {"short-to-long", &CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame, 74, kCtrlShortToLong, false},
      {"sport", &CColumnPlayerContainer::SportMatchPlayerResetParentFrame, 77, kCtrlSport, false},
      {"short-video", &CColumnPlayerContainer::ShortVideoPlayerResetParentFrame, 78, kCtrlShortVideo, false},
  };
  CComPtr<IPwWindow> spDlgWnd;
  spDlgWnd.Attach(business::GetMivoDlgIPwWnd());
  ASSERT_NE(spDlgWnd, nullptr);
  HWND hDlgNative = nullptr;
  spDlgWnd->GetNativeWindow(&hDlgNative);
  EXPECT_EQ(hDlgNative, business::GetMivoDlgHwnd());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPlayerContainer* p = Borrow();
    ASSERT_EQ((p->*c.bind)(m_spColumn, &m_column, L"tv", nullptr, c.mode), 1);
    auto* wnd = static_cast<RecordingNewerWnd*>(p->GetNewerCtrlWnd(c.kind));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->bCreatedUnderElement, c.bUnderElement);
    if (c.bUnderElement) {
      EXPECT_EQ(wnd->pCreateParent, static_cast<IPwElement*>(spDlgWnd.p));
    } else {
      EXPECT_EQ(wnd->hCreateOwner, business::GetMivoDlgHwnd());
    }
    p->ReleaseParent();
  }
}

// The pop-up windows free the two id texts they are given: the container
// hands them copies and keeps its own.
TEST_F(ColumnPlayerContainerTest, ThePopupWindowsAreGivenCopiesOfTheTwoIds) {
  using Bind = int (CColumnPlayerContainer::*)(IPwFrame*, IPlayerControlCallBack*, CString, BSTR, int);
  struct Case {
    const char* name;
    Bind bind;
    int mode;
    int kind;
  } cases[] = {
      {"short-to-long", &CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame, 74, kCtrlShortToLong},
      {"sport", &CColumnPlayerContainer::SportMatchPlayerResetParentFrame, 77, kCtrlSport},
      {"short-video", &CColumnPlayerContainer::ShortVideoPlayerResetParentFrame, 78, kCtrlShortVideo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPlayerContainer* p = Borrow();
    CComBSTR bstrStat(L"stat");
    ASSERT_EQ((p->*c.bind)(m_spColumn, &m_column, L"tv", bstrStat, c.mode), 1);
    auto* wnd = static_cast<RecordingNewerWnd*>(p->GetNewerCtrlWnd(c.kind));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->strCreatePage, L"tv");
    EXPECT_EQ(wnd->strCreateSecond, L"stat");
    // Rebinding reads the container's own texts again.
    ASSERT_EQ((p->*c.bind)(m_spColumn, &m_column, L"tv", bstrStat, c.mode), 1);
    p->ReleaseParent();
  }
}

// Every binding logs its enter, refusal and leave lines under its own name.
TEST_F(ColumnPlayerContainerTest, EachBindingLogsUnderItsOwnName) {
  using Bind = int (CColumnPlayerContainer::*)(IPwFrame*, IPlayerControlCallBack*, CString, BSTR, int);
  struct Case {
    Bind bind;
    int mode;
    const wchar_t* name;
  } cases[] = {
      {&CColumnPlayerContainer::ResetParentFrame, 23, L"CColumnPlayerContainer::ResetParentFrame"},
      {&CColumnPlayerContainer::NewFeedsPlayerResetParentFrame, 70,
       L"CColumnPlayerContainer::NewFeedsPlayerResetParentFrame"},
      {&CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame, 74,
       L"CColumnPlayerContainer::ShortToLongVideoPlayerResetParentFrame"},
      {&CColumnPlayerContainer::SportMatchPlayerResetParentFrame, 77,
       L"CColumnPlayerContainer::SportMatchPlayerResetParentFrame"},
      {&CColumnPlayerContainer::ShortVideoPlayerResetParentFrame, 78,
       L"CColumnPlayerContainer::ShortVideoPlayerResetParentFrame"},
  };
  for (const Case& c : cases) {
    const std::wstring name = c.name;
    SCOPED_TRACE(lx::WideToUtf8(name));
    CColumnPlayerContainer* p = Borrow();
    lx::plat::LogCapture log;
    ASSERT_EQ((p->*c.bind)(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), c.mode), 1);
    EXPECT_EQ(log.Count(L"[" + name + L"] enter, strChannelPageID=tv"), 1u);
    EXPECT_EQ(log.Count(L"[" + name + L"] leave"), 1u);
    EXPECT_EQ((p->*c.bind)(nullptr, &m_column, L"tv", nullptr, c.mode), 0);
    EXPECT_EQ(log.Count(L"[" + name + L"] leave, !pParentFrame || !pCallBack"), 1u);
    if (name != L"CColumnPlayerContainer::ResetParentFrame") {
      EXPECT_EQ(log.Count(L"[CColumnPlayerContainer::ResetParentFrame]"), 0u);
    }
    p->ReleaseParent();
  }
}

// A binding that could not make its frame element still took the column:
// giving the container back lets go of it, so a column gone since is never
// asked again.
TEST_F(ColumnPlayerContainerTest, AFailedBindingsColumnIsForgottenWhenTheContainerComesBack) {
  struct GoneColumn final : lx::testing::RecordingPlayerColumn {};
  auto* pGone = new GoneColumn();
  CColumnPlayerContainer* p = Borrow();
  lx::plat::PwFailCreate(__uuidof(IPwControl));
  ASSERT_EQ(p->NewFeedsPlayerResetParentFrame(m_spColumn, pGone, L"tv", nullptr, 70), E_FAIL);
  Pool().ReleaseInstance(p);
  EXPECT_EQ(p->GetCallBack(), nullptr);
  EXPECT_EQ(p->GetChannelPageID(), L"");
  delete pGone;
  // The next borrower's binding is refused; it still gives its permission.
  ASSERT_EQ(Borrow(), p);
  EXPECT_EQ(p->NewFeedsPlayerResetParentFrame(nullptr, &m_column, L"tv", nullptr, 70), 0);
  EXPECT_EQ(p->SetCanShowPlayerContainer(1), 0);
  EXPECT_EQ(p->GetCanShow(), 1);
}

TEST_F(ColumnPlayerContainerTest, ReleaseClearsTheColumnAlsoWhenTheFrameStaysAndOldFramesAreIgnored) {
  CColumnPlayerContainer* p = Borrow();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  Pool().ReleaseInstance(p);
  EXPECT_EQ(p->GetCallBack(), nullptr);
  EXPECT_EQ(p->GetChannelPageID(), L"");
  EXPECT_EQ(p->GetFrameElement(), nullptr);
  EXPECT_NE(p->GetPlayer(), nullptr) << "player and windows survive a release";

  // A column in another window; the first window's messages no longer move it.
  CComPtr<IPwWindow> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spOther.p)));
  spOther->Create(nullptr, nullptr);
  CComPtr<IPwFrame> spColumn2;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spColumn2.p);
  spColumn2->Create(spOther, nullptr);
  spColumn2->SetPos(300, 200);
  spColumn2->SetSize(382, 215);
  ASSERT_EQ(Borrow(), p);
  ASSERT_EQ(p->ResetParentFrame(spColumn2, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  RECT before{};
  GetWindowRect(p->GetParentWindow(), &before);
  spColumn2->SetPos(310, 210);
  CComQIPtr<IPwMessageSupporter> spOld(m_spWindow);
  tagBaseArg msg;
  msg.uMsg = 1101;
  spOld->SendPwMessage(&msg, nullptr, nullptr);
  RECT after{};
  GetWindowRect(p->GetParentWindow(), &after);
  EXPECT_EQ(after, before) << "a message of the old top frame is ignored";
  spOther->Destroy();
}

// A container parked in the pool keeps its frame listeners (a message of
// the last column's frames then moves nothing); Destroy takes them out.
TEST_F(ColumnPlayerContainerTest, FrameListenersStayUntilDestroy) {
  auto listeners = [](IUnknown* pFrame) {
    LONG n = -1;
    if (CComQIPtr<IPwMessageSupporter> sp{pFrame}) sp->GetMessageListenerCount(&n);
    return n;
  };
  const LONG nBefore = listeners(m_spWindow);
  CColumnPlayerContainer* p = Borrow();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  const LONG nBound = listeners(m_spWindow);
  EXPECT_GT(nBound, nBefore);
  Pool().ReleaseInstance(p);
  ASSERT_EQ(p->GetFrameElement(), nullptr);
  EXPECT_EQ(listeners(m_spWindow), nBound);
  RECT before{};
  GetWindowRect(p->GetParentWindow(), &before);
  tagBaseArg msg;
  msg.uMsg = 1101;
  CComQIPtr<IPwMessageSupporter>(m_spWindow)->SendPwMessage(&msg, nullptr, nullptr);
  RECT after{};
  GetWindowRect(p->GetParentWindow(), &after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(listeners(m_spWindow), nBound);
  p->Destroy();
  EXPECT_EQ(listeners(m_spWindow), nBefore);
}

struct PlaceCase {
  const char* name;
  LONG x, y;
  int dpi;
  int topLimit;
  bool visible;
};

TEST_F(ColumnPlayerContainerTest, PlacementClipsAtTheLimitHidesOutOfViewAndScales) {
  const PlaceCase cases[] = {
      {"inside", 200, 150, 96, 94, true},
      {"30 above the limit", 200, 64, 96, 94, true},
      {"wholly above", 200, -200, 96, 94, false},
      {"below the dialog", 200, 900, 96, 94, false},
      {"125 %", 200, 150, 120, 94, true},
      {"150 %", 200, 150, 144, 94, true},
      {"200 %", 200, 150, 192, 94, true},
      {"top limit 0", 200, 40, 96, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::PwSetDpi(c.dpi);
    m_column.nTopLimit = c.topLimit;
    m_spColumn->SetPos(c.x, c.y);
    CColumnPlayerContainer* p = Borrow();
    ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
    ColumnPlayCtrlWnd* wnd = p->GetColumnCtrlWnd();
    EXPECT_EQ(IsWindowVisible(p->GetParentWindow()) != FALSE, c.visible);
    EXPECT_EQ(wnd->IsVisible() != FALSE, c.visible);
    if (c.visible) {
      // Device pixels through the framework's own conversions.
      RECT area{c.x, c.y - 1, c.x + 382, c.y + 215};
      Util::Pw::DPI::ScaleRECT(&area);
      const LONG limit = Util::Pw::DPI::ScaleX(c.topLimit);
      const LONG margin = c.dpi % 96 ? Util::Pw::DPI::ScaleX(1) : 0;
      RECT parent{};
      GetWindowRect(p->GetParentWindow(), &parent);
      POINT origin{0, 0};
      ClientToScreen(m_hMainDialog, &origin);
      OffsetRect(&parent, -origin.x, -origin.y);
      EXPECT_EQ(parent.left, area.left - margin);
      EXPECT_EQ(parent.top, std::max(area.top, limit));
      EXPECT_EQ(parent.right, area.right + margin);
      EXPECT_EQ(parent.bottom, area.bottom + margin);
      RECT player{};
      GetWindowRect(p->GetPlayerWindow(), &player);
      // The player keeps its full height and moves up inside its clipped parent.
      EXPECT_EQ(player.top - (parent.top + origin.y), area.top < limit ? area.top - limit : 0);
      EXPECT_EQ(player.bottom - player.top, area.bottom + margin - area.top);
      if (c.dpi == 96 && c.y == 64) {
        EXPECT_EQ(player.top - (parent.top + origin.y), -31) << "30 pixels above the limit, raised by one";
      }
      RECT ctrl{};
      GetWindowRect(wnd->GetHwnd(), &ctrl);
      EXPECT_EQ(ctrl.top, origin.y + std::max<LONG>(c.y, c.topLimit) - 1);
      POINT content{};
      CComPtr<IPwElement> spContent;
      wnd->GetWindowElement()->FindChild(L"CtrlContent", &spContent);
      spContent->GetPos(&content);
      EXPECT_EQ(content.y, c.y < c.topLimit ? c.y - c.topLimit : 0);
    }
    Pool().ReleaseInstance(p);
    p->Destroy();
  }
  lx::plat::PwSetDpi(96);
}

// A column in a scrolled page: the element's own place in the column never
// changes, the panel it scrolls with does.
TEST_F(ColumnPlayerContainerTest, ThePlayerFollowsItsColumnWhenThePageScrollsAndRelaysOut) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  const auto [spView, spColumns, spColumn, p] = MakeScrolledPage();
  ASSERT_TRUE(p && IsWindowVisible(p->GetParentWindow()));

  struct Case {
    const char* name;
    LONG scroll;
    LONG columnsTop;  // the columns' place in the page: a relayout
    bool visible;
  };
  const Case cases[] = {
      {"scrolled 300", 300, 0, true},
      {"24 above the limit", 330, 0, true},
      {"wholly above the limit", 700, 0, false},
      {"scrolled back", 150, 0, true},
      {"columns laid out 60 lower", 150, 60, true},
      {"at the top again", 0, 60, true},
  };
  const LONG limit = m_column.nTopLimit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spView->SetScrollPos(0, c.scroll);
    spColumns->SetPos(0, c.columnsTop);
    lx::plat::PwLayoutNow();
    // The column shows the player again once it is back (its scroll end).
    if (c.visible && !IsWindowVisible(p->GetParentWindow())) p->SetCanShowPlayerContainer(1);
    RECT column{};
    CComQIPtr<IPwElement>(spColumn)->GetWindowRect(&column);
    ASSERT_EQ(column.top, 400 + c.columnsTop - c.scroll);
    EXPECT_EQ(IsWindowVisible(p->GetParentWindow()) != FALSE, c.visible);
    EXPECT_EQ(p->GetColumnCtrlWnd()->IsVisible() != FALSE, c.visible);
    if (!c.visible) continue;
    POINT origin{0, 0};
    ClientToScreen(m_hMainDialog, &origin);
    RECT parent{};
    GetWindowRect(p->GetParentWindow(), &parent);
    OffsetRect(&parent, -origin.x, -origin.y);
    EXPECT_EQ(parent, (RECT{column.left, std::max(column.top - 1, limit), column.right, column.bottom}));
    RECT main{}, ctrl{};
    GetWindowRect(m_hMainDialog, &main);
    GetWindowRect(p->GetColumnCtrlWnd()->GetHwnd(), &ctrl);
    // The control window stands one pixel out of the area it covers.
    EXPECT_EQ(ctrl.top, main.top + std::max(column.top, limit) - 1);
    EXPECT_EQ(ctrl.bottom, main.top + column.bottom + 1);
  }
  Pool().ReleaseInstance(p);
  p->Destroy();
  spView->Destroy();
}

// A column that scrolled or was laid out away from the view is placed and
// hidden again at every move that keeps it away, also after its column
// showed the player meanwhile.
TEST_F(ColumnPlayerContainerTest, AColumnAwayFromTheViewIsHiddenAgainAtEveryMove) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  const auto [spView, spColumns, spColumn, p] = MakeScrolledPage();
  ASSERT_TRUE(p && IsWindowVisible(p->GetParentWindow()));

  struct Case {
    const char* name;
    LONG scroll;
    LONG columnsTop;
    bool bShownByColumn;  // the column shows the player before the move
    bool visible;
    // ShowPlayer(0) calls the move made: placement and its visible-area test
    // each hide a column that has left the view.
    int nPlayerHides;
  };
  const Case cases[] = {
      {"scrolled 300", 300, 0, false, true, 0},
      {"wholly above the limit", 700, 0, false, false, 2},
      {"further above", 900, 0, false, false, 2},
      {"far above", 2000, 0, false, false, 2},
      {"shown by its column while away", 2100, 0, true, false, 2},
      {"away again", 2200, 0, false, false, 2},
      {"scrolled back", 150, 0, false, true, 0},
      {"laid out below the dialog", 150, 1400, false, false, 2},
      {"scrolled, still below", 250, 1400, false, false, 2},
      {"laid out back", 250, 0, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bShownByColumn) p->ShowPlayer(4);
    lx::plat::ClearSorrelCallLog();
    spView->SetScrollPos(0, c.scroll);
    spColumns->SetPos(0, c.columnsTop);
    lx::plat::PwLayoutNow();
    int nHides = 0;
    for (const auto& call : lx::plat::SorrelCallLog()) nHides += call == L"ShowPlayer(0)";
    EXPECT_EQ(nHides, c.nPlayerHides);
    if (c.visible) {
      // Placed by the move itself, shown or not: the player's parent window
      // covers the column below the limit.
      RECT column{}, parent{};
      CComQIPtr<IPwElement>(spColumn)->GetWindowRect(&column);
      GetWindowRect(p->GetParentWindow(), &parent);
      POINT origin{0, 0};
      ClientToScreen(m_hMainDialog, &origin);
      OffsetRect(&parent, -origin.x, -origin.y);
      EXPECT_EQ(parent, (RECT{column.left, std::max(column.top - 1, m_column.nTopLimit), column.right, column.bottom}));
    }
    if (c.visible && !IsWindowVisible(p->GetParentWindow())) p->SetCanShowPlayerContainer(1);
    EXPECT_EQ(IsWindowVisible(p->GetParentWindow()) != FALSE, c.visible);
    EXPECT_EQ(p->GetColumnCtrlWnd()->IsVisible() != FALSE, c.visible);
    CComPtr<IPwElement> spElement(p->GetFrameElement());
    BOOL bHidden = FALSE;
    spElement->GetHidden(&bHidden);
    EXPECT_EQ(bHidden == FALSE, c.visible);
  }
  Pool().ReleaseInstance(p);
  p->Destroy();
  spView->Destroy();
}

// Columns that stay away from the view cost the frames above the scrolled
// panel nothing: those frames paint on every scroll, and each listener they
// have hears every paint. Whatever the number of columns away, the view and
// the window have as many listeners; a move of the view that brings a column
// back still places its player.
LONG ListenerCount(IUnknown* p) {
  LONG n = -1;
  if (CComQIPtr<IPwMessageSupporter> sp{p}) sp->GetMessageListenerCount(&n);
  return n;
}

CComPtr<IPwFrame> MakeFrame(IPwElement* pParent, LONG x, LONG y, LONG cx, LONG cy) {
  CComPtr<IPwFrame> sp;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp.p);
  sp->Create(pParent, nullptr);
  sp->SetAnchor(L"TOPLEFT");
  sp->SetPos(x, y);
  sp->SetSize(cx, cy);
  return sp;
}

CComPtr<IPwScrollView> MakeScrollView(IPwElement* pParent) {
  CComPtr<IPwScrollView> spView;
  Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwScrollView), &spView.p);
  spView->Create(pParent, nullptr);
  spView->SetAnchor(L"TOPLEFT");
  spView->SetSize(1280, 800);
  return spView;
}

// The column came into view at the top 400: its player is shown, its parent
// window covering the column below the limit.
void ExpectPlacedAt400(CColumnPlayerContainer* p, IPwFrame* pColumn, HWND hMain, LONG limit) {
  if (!IsWindowVisible(p->GetParentWindow())) p->SetCanShowPlayerContainer(1);
  RECT column{}, parent{};
  CComQIPtr<IPwElement>(pColumn)->GetWindowRect(&column);
  ASSERT_EQ(column.top, 400);
  GetWindowRect(p->GetParentWindow(), &parent);
  POINT origin{0, 0};
  ClientToScreen(hMain, &origin);
  OffsetRect(&parent, -origin.x, -origin.y);
  EXPECT_TRUE(IsWindowVisible(p->GetParentWindow()));
  EXPECT_EQ(parent, (RECT{column.left, std::max(column.top - 1, limit), column.right, column.bottom}));
}

// Every container hears the frames above its column, also while it is away
// from the view, so each scroll places it again.
TEST_F(ColumnPlayerContainerTest, ColumnsAwayFromTheViewKeepHearingTheFramesAbove) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  const LONG limit = m_column.nTopLimit;
  auto listeners = ListenerCount;
  struct Case {
    const char* name;
    int nColumns;
  };
  const Case cases[] = {{"one column away", 1}, {"six columns away", 6}};
  std::vector<std::pair<LONG, LONG>> vecCounts;  // the view's and the window's listeners
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwScrollView> spView = MakeScrollView(m_spWindow);
    ASSERT_TRUE(spView);
    auto frame = MakeFrame;
    CComPtr<IPwFrame> spColumns = frame(frame(spView, 0, 0, 1280, 4000), 0, 0, 1280, 3600);
    std::vector<CComPtr<IPwFrame>> vecColumns;
    std::vector<CColumnPlayerContainer*> vecPlayers;
    for (int i = 0; i < c.nColumns; ++i) vecColumns.push_back(frame(spColumns, 280, 1500 + 300 * i, 382, 215));
    lx::plat::PwLayoutNow();
    for (const CComPtr<IPwFrame>& spColumn : vecColumns) {
      vecPlayers.push_back(Borrow());
      ASSERT_EQ(vecPlayers.back()->ResetParentFrame(spColumn, &m_column, L"movie", CComBSTR(L"t"), 48), 1);
    }
    const LONG nViewBefore = listeners(spView), nWindowBefore = listeners(m_spWindow);
    for (LONG y : {100, 200, 300}) {
      spView->SetScrollPos(0, y);
      lx::plat::PwLayoutNow();
    }
    for (CColumnPlayerContainer* p : vecPlayers) EXPECT_FALSE(IsWindowVisible(p->GetParentWindow()));
    vecCounts.emplace_back(listeners(spView), listeners(m_spWindow));
    EXPECT_EQ(vecCounts.back().first, nViewBefore);
    EXPECT_EQ(vecCounts.back().second, nWindowBefore);
    // The view moves up: the last column comes into view below the limit.
    CComQIPtr<IPwElement>(spView)->SetPos(0, -(1500 + 300 * (c.nColumns - 1)) + 300 + 400);
    lx::plat::PwLayoutNow();
    ExpectPlacedAt400(vecPlayers.back(), vecColumns.back(), m_hMainDialog, limit);
    for (CColumnPlayerContainer* p : vecPlayers) {
      Pool().ReleaseInstance(p);
      p->Destroy();
    }
    CComQIPtr<IPwElement>(spView)->Destroy();
  }
  EXPECT_EQ(vecCounts[1].first - vecCounts[0].first, 5);
  EXPECT_EQ(vecCounts[1].second - vecCounts[0].second, 5);
}

// The columns' hover poll takes the hover away from every container again
// and again: one away from the view stays hidden and the frames above keep
// their listeners, also when it is given the hover; a move that brings it
// back places its player.
TEST_F(ColumnPlayerContainerTest, TheHoverLeavesAContainerAwayFromTheViewHidden) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  auto listeners = ListenerCount;
  CComPtr<IPwScrollView> spView = MakeScrollView(m_spWindow);
  ASSERT_TRUE(spView);
  CComPtr<IPwFrame> spColumns = MakeFrame(MakeFrame(spView, 0, 0, 1280, 4000), 0, 0, 1280, 3600);
  std::vector<CComPtr<IPwFrame>> vecColumns;
  std::vector<CColumnPlayerContainer*> vecPlayers;
  for (int i = 0; i < 3; ++i) vecColumns.push_back(MakeFrame(spColumns, 280, 1500 + 300 * i, 382, 215));
  lx::plat::PwLayoutNow();
  for (const CComPtr<IPwFrame>& spColumn : vecColumns) {
    vecPlayers.push_back(Borrow());
    ASSERT_EQ(vecPlayers.back()->ResetParentFrame(spColumn, &m_column, L"movie", CComBSTR(L"t"), 48), 1);
  }
  for (LONG y : {100, 200}) {
    spView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
  }
  const LONG nView = listeners(spView), nWindow = listeners(m_spWindow);
  struct Step {
    int nHover;
    bool bQuiet;  // the view and the window keep their listeners
  };
  const Step steps[] = {{0, true}, {0, true}, {1, true}};
  LONG y = 200;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.nHover);
    for (CColumnPlayerContainer* p : vecPlayers) p->SetHover(s.nHover);
    EXPECT_EQ(listeners(spView) == nView && listeners(m_spWindow) == nWindow, s.bQuiet);
    for (CColumnPlayerContainer* p : vecPlayers) EXPECT_FALSE(IsWindowVisible(p->GetParentWindow()));
    for (CColumnPlayerContainer* p : vecPlayers) p->SetHover(0);
    spView->SetScrollPos(0, y += 100);
    lx::plat::PwLayoutNow();
  }
  EXPECT_EQ(listeners(spView), nView);
  EXPECT_EQ(listeners(m_spWindow), nWindow);
  // The view moves up: the last column comes into view below the limit.
  CComQIPtr<IPwElement>(spView)->SetPos(0, -(1500 + 300 * 2) + y + 400);
  lx::plat::PwLayoutNow();
  ExpectPlacedAt400(vecPlayers.back(), vecColumns.back(), m_hMainDialog, m_column.nTopLimit);
  for (CColumnPlayerContainer* p : vecPlayers) {
    Pool().ReleaseInstance(p);
    p->Destroy();
  }
  CComQIPtr<IPwElement>(spView)->Destroy();
}

TEST_F(ColumnPlayerContainerTest, LeftEdgeBelow175IsNotPlacedAndPermissionsHide) {
  CColumnPlayerContainer* p = Borrow();
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  RECT before{};
  GetWindowRect(p->GetParentWindow(), &before);
  m_spColumn->SetPos(100, 160);
  lx::plat::PwLayoutNow();
  p->SetCanShowPlayerContainer(1);
  RECT after{};
  GetWindowRect(p->GetParentWindow(), &after);
  EXPECT_EQ(after, before);

  m_spColumn->SetPos(200, 150);
  m_column.nCanShow = 0;
  p->SetCanShowPlayerContainer(1);
  EXPECT_FALSE(IsWindowVisible(p->GetParentWindow()));
  EXPECT_FALSE(p->GetColumnCtrlWnd()->IsVisible());
  // The column's own show does not ask.
  p->ShowPlayer(4);
  EXPECT_TRUE(IsWindowVisible(p->GetParentWindow()));
  EXPECT_EQ(p->IsPlayerShown(), 1);
  m_column.nCanShow = 1;
  p->SetCanShowPlayerContainer(0);
  EXPECT_FALSE(IsWindowVisible(p->GetParentWindow()));
  EXPECT_EQ(p->IsPlayerShown(), 0);
}

TEST_F(ColumnPlayerContainerTest, ADialogOnTopKeepsThePlayerBelowIt) {
  CColumnPlayerContainer* p = Borrow();
  lx::plat::WindowParams w;
  w.rect = {100, 100, 400, 300};
  w.owner = m_hMainDialog;
  w.visible = true;
  HWND hDialog = lx::plat::CreateHostWindow(w);
  lx::plat::SetMivoTopWindow(hDialog);
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  p->ShowPlayer(4);
  EXPECT_TRUE(IsWindowVisible(p->GetPlayerWindow()));
  EXPECT_FALSE(LogTexts(L"[CColumnPlayerContainer::_EnsureColumnPlayerZOrder]当前激活窗口不是主窗口").empty());
}

// The process's pool is never deleted: the containers it made are still
// there when the process ends, none is destroyed on the way out.
TEST_F(ColumnPlayerContainerTest, TheProcessPoolAndItsContainersLiveUntilTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct CEndMark final : IColumnPlayerInstance {
          int ReleaseParent() override { return 0; }
          void Destroy() override { std::_Exit(3); }
        };
        IColumnPlayerInstance* p = nullptr;
        CPlayerInstanceManager::GetInstance()->ReferenceUnusedInstance(
            &p, []() -> IColumnPlayerInstance* { return new CEndMark; });
        std::exit(p ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The process's pool lends containers of the platform they were made on: a
// platform brought up again (the next test) starts with none, and the pool
// makes fresh ones for it.
TEST_F(ColumnPlayerContainerTest, APlatformBroughtUpAgainStartsWithAnEmptyProcessPool) {
  CPlayerInstanceManager* pPool = CPlayerInstanceManager::GetInstance();
  CColumnPlayerContainer* p = nullptr;
  pPool->ReferenceUnusedInstance(&p);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  pPool->ReleaseInstance(p);
  ASSERT_GE(pPool->GetInstanceCount(), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(pPool->GetInstanceCount(), 0);
  CColumnPlayerContainer* q = nullptr;
  pPool->ReferenceUnusedInstance(&q);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  EXPECT_EQ(pPool->GetInstanceCount(), 1);
  pPool->ReleaseInstance(q);
}

// The gate is the process's, but a new platform's clock starts again at 0:
// its first buffering event is shown, not held back by the last platform's.
// Every player event is described with its arguments: a call that does not
// match is refused, events 6 to 12 are accepted and reach no window.
TEST_F(ColumnPlayerContainerTest, EachPlayerEventIsCheckedAgainstItsArgumentsAndOnlyTheFirstFiveAreRouted) {
  CColumnPlayerContainer* a = Borrow();
  ASSERT_EQ(a->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 70), 1);
  auto* w = static_cast<RecordingNewerWnd*>(a->GetNewerCtrlWnd(kCtrlFeed));
  ASSERT_NE(w, nullptr);
  CComVariant inner(LONG(9));
  CComVariant byRef;
  byRef.vt = VT_BYREF | VT_VARIANT;
  byRef.pvarVal = &inner;
  CComPtr<IRkData> spUnk;
  Util::Data::CreateRkData(&spUnk);
  const CComVariant unk(static_cast<IUnknown*>(spUnk.p));
  struct Case {
    DISPID id;
    std::vector<CComVariant> args;
    HRESULT hr;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {1, {CComVariant(LONG(2)), CComVariant(30.0), CComVariant(120.0)}, S_OK, {"OnProgress 25 0 0"}},
      {1, {CComVariant(LONG(2)), CComVariant(30.0)}, DISP_E_BADPARAMCOUNT, {}},
      {2, {CComVariant(LONG(1001)), byRef}, S_OK, {"OnMsg 1001"}},
      {3, {CComVariant(LONG(4)), byRef, byRef, byRef}, S_OK, {"OnPlayerPrompt 4"}},
      {4, {CComVariant(L"guid")}, S_OK, {"OnPlayerStartPlaySession"}},
      {5, {CComVariant(L"info")}, S_OK, {"OnPlayerGetVInfo"}},
      {5, {unk}, DISP_E_TYPEMISMATCH, {}},
      {6, {CComVariant(L"a"), CComVariant(L"b")}, S_OK, {}},
      {6, {}, DISP_E_BADPARAMCOUNT, {}},
      {6, {CComVariant(L"a"), CComVariant(LONG(1))}, DISP_E_TYPEMISMATCH, {}},
      {7, {unk}, S_OK, {}},
      {7, {CComVariant(L"x")}, DISP_E_TYPEMISMATCH, {}},
      {8, {CComVariant(LONG(1))}, S_OK, {}},
      {8, {}, DISP_E_BADPARAMCOUNT, {}},
      {9, {CComVariant(LONG(0))}, S_OK, {}},
      {9, {CComVariant(L"x")}, DISP_E_TYPEMISMATCH, {}},
      {10, {}, S_OK, {}},
      {10, {CComVariant(LONG(1))}, DISP_E_BADPARAMCOUNT, {}},
      {11, {}, S_OK, {}},
      {11, {CComVariant(LONG(1))}, DISP_E_BADPARAMCOUNT, {}},
      {12, {unk}, S_OK, {}},
      {12, {CComVariant(LONG(1)), CComVariant(LONG(2))}, DISP_E_BADPARAMCOUNT, {}},
      {13, {CComVariant(LONG(1))}, S_OK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "event " << c.id << " with " << c.args.size() << " arguments");
    w->calls.clear();
    std::vector<VARIANT> reversed(c.args.rbegin(), c.args.rend());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXPECT_EQ(c.hr, static_cast<IDispatch*>(a)->Invoke(c.id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                                                        nullptr, nullptr));
    EXPECT_EQ(c.calls, w->calls);
  }
}

TEST_F(ColumnPlayerContainerTest, ANewPlatformsFirstBufferingEventIsShown) {
  CColumnPlayerContainer* a = Borrow();
  ASSERT_EQ(a->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 70), 1);
  Wait(5000);
  a->OnProgress(1, 0.0, 40.0);
  ASSERT_EQ(static_cast<RecordingNewerWnd*>(a->GetNewerCtrlWnd(kCtrlFeed))->Count("OnProgress 0 40 0"), 1);
  TearDown();
  SetUp();
  CColumnPlayerContainer* b = Borrow();
  ASSERT_EQ(b->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 70), 1);
  Wait(2000);
  b->OnProgress(1, 0.0, 40.0);
  EXPECT_EQ(static_cast<RecordingNewerWnd*>(b->GetNewerCtrlWnd(kCtrlFeed))->Count("OnProgress 0 40 0"), 1);
}

TEST_F(ColumnPlayerContainerTest, BufferingGateIsSharedAndTheMilestoneComesOncePerItem) {
  CColumnPlayerContainer* a = Borrow();
  CColumnPlayerContainer* b = Borrow();
  CComPtr<IPwFrame> spColumn2 = MakeColumnFrame(L"Second", 200, 400);
  ASSERT_EQ(a->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, L"tv", nullptr, 70), 1);
  ASSERT_EQ(b->NewFeedsPlayerResetParentFrame(spColumn2, &m_column, L"tv", nullptr, 70), 1);
  auto* wa = static_cast<RecordingNewerWnd*>(a->GetNewerCtrlWnd(kCtrlFeed));
  auto* wb = static_cast<RecordingNewerWnd*>(b->GetNewerCtrlWnd(kCtrlFeed));
  Wait(5000);
  struct Step {
    int advance;
    CColumnPlayerContainer* who;
  };
  const Step steps[] = {{0, a}, {500, a}, {0, b}, {500, b}, {499, a}};
  for (const auto& s : steps) {
    Wait(s.advance);
    s.who->OnProgress(1, 0.0, 40.0);
  }
  EXPECT_EQ(wa->Count("OnProgress 0 40 0"), 1) << "500 ms later dropped";
  EXPECT_EQ(wb->Count("OnProgress 0 40 0"), 1) << "1,000 ms after the first, from the other container";

  a->SetPlayItem(nullptr);
  for (double played : {49.9, 50.0, 51.0, 20.0, 55.0}) a->OnProgress(2, played, 100.0);
  int milestones = 0;
  for (const auto& c : wa->calls) milestones += c.size() > 2 && c.compare(c.size() - 2, 2, " 1") == 0;
  EXPECT_EQ(milestones, 1);
  EXPECT_EQ(wa->Count("OnProgress 50 0 1"), 1);
  CComPtr<IRkData> spItem;
  Util::Data::CreateRkData(&spItem);
  a->SetPlayItem(spItem);
  a->OnProgress(2, 50.0, 100.0);
  EXPECT_EQ(wa->Count("OnProgress 50 0 1"), 2) << "a new item has its own milestone";

  // Progress is the plain ratio; a zero or negative total is passed on as is.
  const struct {
    double a, b;
    const char* call;
  } ratios[] = {{30.0, 120.0, "OnProgress 25 0 0"}, {10.0, 0.0, "OnProgress inf 0 0"},
                {0.0, 0.0, "OnProgress nan 0 0"}, {10.0, -20.0, "OnProgress -50 0 0"}};
  for (const auto& r : ratios) {
    wa->calls.clear();
    a->OnProgress(2, r.a, r.b);
    std::vector<std::string> got;
    for (const auto& call : wa->calls) {
      if (call.starts_with("OnProgress ")) got.push_back(call);
    }
    ASSERT_EQ(got.size(), 1u) << r.a << "/" << r.b;
    // The sign a NaN prints with is the library's.
    if (got[0].starts_with("OnProgress -nan")) got[0].erase(11, 1);
    EXPECT_EQ(got[0], r.call) << r.a << "/" << r.b;
  }

  // Prompts and video information reach only the newer windows.
  CColumnPlayerContainer* c = Borrow();
  ASSERT_EQ(c->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
  CComVariant v;
  c->OnPlayerPrompt(2, v, v, v);
  c->OnPlayerGetVInfo(nullptr);
  a->OnPlayerPrompt(2, v, v, v);
  EXPECT_EQ(wa->Count("OnPlayerPrompt 2"), 1);
}

}  // namespace
