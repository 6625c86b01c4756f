// The focus-image column of mode 76: root sizes by column count, what its
// controls are handed and asked, the advertisement's timer that keeps the
// cards' brief windows closed, the advertisement's release on the next turn,
// the provider's answers, pooling and the teardown.
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::HiddenOrMissing;

namespace {

// A null record and a missing key both read as an empty string, so the spies can log whatever they
// are handed.
std::wstring Text(IRkData* p, const wchar_t* key) {
  CComBSTR s;
  if (p) p->GetString(key, &s);
  return s.m_str ? std::wstring(s.m_str) : L"";
}

// Controls that record what the column asks of them.
struct ControlsLog {
  // The log belongs to the fixture and not to the spy, so entries can still be read after the spy
  // has been deleted.
  std::vector<std::wstring> calls;
  int briefHides = 0;
  IColumnPanelInformationProvider* pProvider = nullptr;
  IPwElement* pWrapper = nullptr;
  // The answers the spy gives to CreateFrame and ResetChannelList. They must be set before Create,
  // which calls both.
  BOOL createResult = TRUE;
  BOOL resetResult = TRUE;
};
// Stands in for the real controls and turns each call into one line of text, so that a test can
// compare both content and order. The wrapper and provider passed to CreateFrame are also kept as
// pointers, for tests that compare or call them.
class CControlsSpy : public CFocusImageBingeWatchingControls {
 public:
  explicit CControlsSpy(ControlsLog* pLog) : m_pLog(pLog) {}
  // Deletion is logged as a call too, which lets a test see when the panel gives up its last hold.
  // The log therefore has to outlive the spy.
  ~CControlsSpy() override { Add(L"deleted"); }
  BOOL CreateFrame(IPwElement* pWrapper, IChannelPageCallBack* pPage, IColumnPanelCallBack* pColumn,
                   IColumnPanelInformationProvider* pProvider, int n) override {
    m_pLog->pWrapper = pWrapper;
    m_pLog->pProvider = pProvider;
    Add(L"CreateFrame " + std::to_wstring(n) + Bound(pPage, pColumn));
    return m_pLog->createResult;
  }
  BOOL ResetChannelList(IRkData* pFocus, IRkData* pGuess, const CString& strParams, int n, IChannelPageCallBack* pPage,
                        IColumnPanelCallBack* pColumn, IColumnPanelInformationProvider* pProvider,
                        BOOL bReset) override {
    Add(L"ResetChannelList " + Text(pFocus, L"name") + L" " + Text(pGuess, L"name") + L" [" +
        std::wstring(strParams.GetString()) + L"] " + std::to_wstring(n) + Bound(pPage, pColumn) +
        (pProvider ? L" provider" : L"") + L" reset " + std::to_wstring(bReset));
    return m_pLog->resetResult;
  }
  void Layout(int n) override { Add(L"Layout " + std::to_wstring(n)); }
  void OnSwitchChannelPage(BOOL b) override { Add(L"OnSwitchChannelPage " + std::to_wstring(b)); }
  void ReleaseParent(IChannelPageCallBack* pPage, IColumnPanelCallBack* pColumn,
                     IColumnPanelInformationProvider* pProvider) override {
    Add(L"ReleaseParent" + Bound(pPage, pColumn) + (pProvider ? L" provider" : L""));
  }
  void RecycleMovieTemplate() override { Add(L"RecycleMovieTemplate"); }
  int ResetMovieTemplate(BOOL a, BOOL b, BOOL c, int d) override {
    // The arguments are written as digits without gaps: TRUE, FALSE, TRUE, 0 gives "1010". BOOL is
    // an int, so a 3 passed as the third argument stays a 3.
    Add(L"ResetMovieTemplate " + std::to_wstring(a) + std::to_wstring(b) + std::to_wstring(c) + std::to_wstring(d));
    return 0;
  }
  // Counted apart from the call list, so that timer ticks do not disturb the comparisons of that
  // list.
  void HideAllGuessBriefWnd() override { ++m_pLog->briefHides; }
  void SetStag(const CString& s) override { Add(L"SetStag " + std::wstring(s.GetString())); }
  void Destroy() override { Add(L"Destroy"); }

 private:
  // A null pointer leaves its word out. "ReleaseParent provider" thus means that page and column
  // were null and the provider was not.
  static std::wstring Bound(IChannelPageCallBack* pPage, IColumnPanelCallBack* pColumn) {
    return std::wstring(pPage ? L" page" : L"") + (pColumn ? L" column" : L"");
  }
  void Add(const std::wstring& s) { m_pLog->calls.push_back(s); }
  ControlsLog* m_pLog;
};

// Counts what happens to the advertisement. Its deletion, Destroy and the delayed destroy are kept
// apart because the tests expect different ones when it is hidden and when the column is torn
// down.
struct FakeADLog {
  int made = 0, destroys = 0, laterDestroys = 0, deleted = 0;
  // The callback bound last. Tests call it to act as the advertisement, and null means that it has
  // let go of its column.
  IColumnPanelCallBack* pCallBack = nullptr;
};
class CFakeADPanel : public IFloatADPanel {
 public:
  explicit CFakeADPanel(FakeADLog* pLog) : m_pLog(pLog) { ++m_pLog->made; }
  ~CFakeADPanel() override { ++m_pLog->deleted; }
  // The callback is recorded even when there is no wrapper and creation fails.
  BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString&) override {
    m_pLog->pCallBack = pCallBack;
    return pWrapper ? TRUE : FALSE;
  }
  void OnSwitchChannelPage(BOOL) override {}
  void ReleaseParent(IColumnPanelCallBack* pCallBack) override { m_pLog->pCallBack = pCallBack; }
  void Destroy() override { ++m_pLog->destroys; }
  void DestroyLater() override {
    // The log pointer is copied so that the posted task does not need this object, which may be
    // deleted before the task runs. The count goes up when the UI loop turns and not within this
    // call.
    FakeADLog* pLog = m_pLog;
    UiLoop::Instance().Post([pLog] { ++pLog->laterDestroys; });
  }

 private:
  FakeADLog* m_pLog;
};

// The hosting column's provider, with answers of its own.
class CProviderDouble : public IColumnPanelInformationProvider {
 public:
  // The answers all differ, so a forwarding method that asks for the wrong one is noticed.
  RECT GetScrollPanelRect() override { return {1, 2, 3, 4}; }
  RECT GetScrollViewRect() override { return {5, 6, 7, 8}; }
  // Tests set pVisible first; while it is null, a null element would count as visible.
  BOOL IsElementInVisibleArea(IPwElement* p) override { return p == pVisible ? TRUE : FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 11; }
  int GetReservedValue2() override { return 22; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  IPwElement* pVisible = nullptr;
};

class FocusImageColumnTest : public lx::testing::ContentColumnFixture {
 public:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    // The same id is passed to Create as the channel page.
    Kiro_SetVideoStoreTab(L"page1");
  }
  void TearDown() override {
    // Destroyed and dropped before the base fixture goes down, since the column's elements sit in
    // that fixture's stack panel. The check covers tests that have already let go of it.
    if (m_spColumn) m_spColumn->Destroy();
    m_spColumn.reset();
    ContentColumnFixture::TearDown();
  }
  // Entry 0's first list "focusN", entry 1's first list "guessN".
  CComPtr<IRkData> MakeModule(const wchar_t* szSuffix = L"1", const wchar_t* szParam = L"FocusTitle=少儿") {
    CComPtr<IRkData> spModule = MakeRecord(nullptr, {{L"strName", L"焦点"}, {L"strParam", szParam}});
    for (const wchar_t* kind : {L"focus", L"guess"}) {
      // MakeRecord hangs the new record under the parent given to it, so the inner results need
      // not be kept. Focus has to come before guess, because the column tells the two entries
      // apart by position.
      CComPtr<IRkData> spEntry = MakeRecord(spModule);
      MakeRecord(spEntry, {{L"name", (std::wstring(kind) + szSuffix).c_str()}});
    }
    return spModule;
  }
  // Replaces the fixture's column, so a test that calls this twice destroys the old one first. The
  // result of Create is stored and not checked, as some tests expect it to fail.
  CFocusImageBingeWatchingColumnPanel* Make(IRkData* pModule, int n, bool withControls = true) {
    m_spColumn = std::make_shared<CFocusImageBingeWatchingColumnPanel>();
    m_spColumn->SetStag(L"col76");
    // Both makers have to be set before Create, which is where the advertisement and the controls
    // are made.
    m_spColumn->SetFloatADPanelMaker([this] { return std::make_unique<CFakeADPanel>(&m_ad); });
    if (withControls)
      m_spColumn->SetControlsMaker([this] { return std::make_shared<CControlsSpy>(&m_controls); });
    m_bCreated = m_spColumn->Create(m_spStack, pModule, L"page1", n, &m_page, &m_column, &m_provider);
    lx::plat::PwLayoutNow();
    return m_spColumn.get();
  }
  SIZE RootSize() {
    // A changed size is read back after a layout pass, so one is run here first.
    lx::plat::PwLayoutNow();
    SIZE s{};
    m_spColumn->GetElement()->GetSize(&s);
    return s;
  }
  CComPtr<IPwElement> Find(const wchar_t* name) {
    CComPtr<IPwElement> sp;
    m_spColumn->GetElement()->FindChild(name, &sp);
    return sp;
  }

  CContentPageDouble m_page;
  CContentColumnDouble m_column{76};
  CProviderDouble m_provider;
  ControlsLog m_controls;
  FakeADLog m_ad;
  // Declared after the doubles and logs, so it is destroyed before them and its pointers to them
  // stay valid to the end.
  std::shared_ptr<CFocusImageBingeWatchingColumnPanel> m_spColumn;
  BOOL m_bCreated = FALSE;
};

TEST_F(FocusImageColumnTest, RootSizeByColumnCount) {
  Make(MakeModule(), 4);
  struct Row {
    int n;
    LONG w, h;
  };
  // The width is 200 per column plus 20, so four columns give 820. The height goes in steps: 261
  // up to five columns, 310 for six, 400 for seven and eight.
  const Row rows[] = {{4, 820, 261}, {5, 1020, 261}, {6, 1220, 310}, {7, 1420, 400}, {8, 1620, 400}};
  for (const Row& r : rows) {
    m_spColumn->Layout(r.n);
    const SIZE s = RootSize();
    EXPECT_EQ(s.cx, r.w) << r.n;
    EXPECT_EQ(s.cy, r.h) << r.n;
    EXPECT_EQ(m_controls.calls.back(), L"Layout " + std::to_wstring(r.n));
    // Binding new lists with the same column count must leave the height as it was.
    EXPECT_EQ(m_spColumn->ResetChannelList(MakeModule(), r.n, &m_page, &m_column, &m_provider, FALSE), TRUE);
    EXPECT_EQ(RootSize().cy, r.h) << r.n;
  }
}

TEST_F(FocusImageColumnTest, CreateHandsTheControlsTheirWrapperListsAndParameters) {
  Make(MakeModule(), 5);
  EXPECT_EQ(m_bCreated, TRUE);
  // The order matters: the frame exists and has its stag before the lists arrive, and the layout
  // comes last, when there is something to lay out.
  const std::vector<std::wstring> expected = {
      L"CreateFrame 5 page column",
      L"SetStag col76",
      L"ResetChannelList focus1 guess1 [FocusTitle=少儿] 5 page column provider reset 0",
      L"Layout 5",
  };
  EXPECT_EQ(m_controls.calls, expected);
  EXPECT_EQ(m_controls.pWrapper, Find(L"FocusImageBingeWatchingPanelWrapper").p);
  // The controls' provider is the column panel itself, answering from the hosting column.
  ASSERT_EQ(m_controls.pProvider, static_cast<IColumnPanelInformationProvider*>(m_spColumn.get()));
  // Set to the wrapper so that the TRUE below can only come from the hosting column's provider.
  m_provider.pVisible = m_controls.pWrapper;
  EXPECT_EQ(m_controls.pProvider->IsElementInVisibleArea(m_controls.pWrapper), TRUE);
  EXPECT_EQ(m_controls.pProvider->IsElementInVisibleArea(nullptr), FALSE);
  EXPECT_EQ(m_controls.pProvider->GetScrollPanelRect().bottom, 4);
  EXPECT_EQ(m_controls.pProvider->GetScrollViewRect().left, 5);
  EXPECT_EQ(m_controls.pProvider->GetReservedValue1(), 11);
  EXPECT_EQ(m_controls.pProvider->GetReservedValue2(), 22);
  // Without the hosting column's provider: empty answers.
  m_spColumn->ReleaseParent(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_controls.pProvider->GetReservedValue1(), 0);
  EXPECT_EQ(m_controls.pProvider->GetScrollPanelRect().bottom, 0);
  EXPECT_EQ(m_controls.pProvider->IsElementInVisibleArea(m_controls.pWrapper), FALSE);
}

TEST_F(FocusImageColumnTest, CreateFailsWithoutDataOrWhenTheControlsFail) {
  struct Case {
    bool data;
    BOOL create, reset;
    BOOL expected;
  };
  const Case cases[] = {{true, TRUE, TRUE, TRUE}, {false, TRUE, TRUE, FALSE}, {true, FALSE, TRUE, FALSE},
                        {true, TRUE, FALSE, FALSE}};
  for (const Case& c : cases) {
    // Destroying the old column writes "deleted" to the log, so this must come before the log is
    // replaced.
    if (m_spColumn) m_spColumn->Destroy();
    m_controls = ControlsLog{};
    // The answers go into the new log before Make, since Create asks for them.
    m_controls.createResult = c.create;
    m_controls.resetResult = c.reset;
    Make(c.data ? MakeModule() : nullptr, 5);
    EXPECT_EQ(m_bCreated, c.expected) << c.data << c.create << c.reset;
    // A frame that failed still has its lists bound and is laid out.
    const auto resets = std::count_if(m_controls.calls.begin(), m_controls.calls.end(),
                                      [](const std::wstring& s) { return s.rfind(L"ResetChannelList", 0) == 0; });
    // The count is 1 even when CreateFrame answered FALSE, and 0 without data, because there are
    // no lists to bind.
    EXPECT_EQ(resets, c.data ? 1 : 0) << c.data << c.create << c.reset;
  }
  // No controls could be made: the column stands, empty.
  m_spColumn->Destroy();
  // Without a maker no controls exist and Create returns FALSE, but the root still gets its width
  // for five columns, 200 * 5 + 20 = 1020.
  Make(MakeModule(), 5, false);
  EXPECT_EQ(m_bCreated, FALSE) << "nothing to fill";
  EXPECT_EQ(m_spColumn->GetControls(), nullptr);
  EXPECT_EQ(RootSize().cx, 1020);
}

// A list reset from the column hands the column's reset flag to the controls.
TEST_F(FocusImageColumnTest, ListResetPassesTheColumnsResetFlag) {
  Make(MakeModule(), 5);
  for (const BOOL bReset : {FALSE, TRUE}) {
    SCOPED_TRACE(bReset);
    // Drops the entries from Create or from the round before, so the comparison covers one reset.
    m_controls.calls.clear();
    ColumnListBinding binding;
    binding.spColumnList = MakeModule(L"2", L"");
    binding.nColumnCount = 6;
    binding.pPageCallBack = &m_page;
    binding.pColumnCallBack = &m_column;
    binding.pProvider = &m_provider;
    binding.bResetPlayers = bReset;
    EXPECT_EQ(m_spColumn->ResetColumnList(binding), TRUE);
    EXPECT_EQ(m_controls.calls, (std::vector<std::wstring>{L"ResetChannelList focus2 guess2 [] 6 page column provider reset " +
                                                               std::to_wstring(bReset),
                                                           L"Layout 6"}));
  }
}

TEST_F(FocusImageColumnTest, ResetWithoutDataKeepsTheCallbacks) {
  Make(MakeModule(), 5);
  CContentPageDouble other(L"page2");
  CContentColumnDouble otherColumn(76);
  m_controls.calls.clear();
  // Without data the call returns before it takes anything over: the page, column and provider
  // bound earlier stay, and the controls hear nothing.
  EXPECT_EQ(m_spColumn->ResetChannelList(nullptr, 6, &other, &otherColumn, nullptr, TRUE), FALSE);
  EXPECT_TRUE(m_controls.calls.empty());
  EXPECT_EQ(m_spColumn->GetChannelPageCallBack(), &m_page);
  EXPECT_EQ(m_spColumn->GetColumnPanelCallBack(), &m_column);
  EXPECT_EQ(m_spColumn->GetInformationProvider(), &m_provider);
  // With data the new callbacks are taken, the null provider included. That is why the expected
  // line has no "provider" word.
  EXPECT_EQ(m_spColumn->ResetChannelList(MakeModule(L"2", L""), 6, &other, &otherColumn, nullptr, TRUE), TRUE);
  EXPECT_EQ(m_controls.calls,
            (std::vector<std::wstring>{L"ResetChannelList focus2 guess2 [] 6 page column reset 1", L"Layout 6"}));
  EXPECT_EQ(std::wstring(m_spColumn->GetChannelPageID().GetString()), L"page2");
}

TEST_F(FocusImageColumnTest, CardResetsRecyclesAndPageSwitchesReachTheControls) {
  Make(MakeModule(), 5);
  m_controls.calls.clear();
  // Arrives at the controls as "1010", the same four values in the same order.
  m_spColumn->ResetCards(TRUE, FALSE, TRUE, 0);
  // The hosting column's recycle and rebuild reach the panel as its
  // ScrollingOptimizeObject.
  ScrollingOptimizeObject* pHooks = m_spColumn.get();
  EXPECT_EQ(pHooks->ResetMovieTemplate(FALSE, TRUE, 3, 4), 0);
  pHooks->RecycleMovieTemplate();
  m_spColumn->OnSwitchChannelPage(FALSE);
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(m_controls.calls,
            (std::vector<std::wstring>{L"ResetMovieTemplate 1010", L"ResetMovieTemplate 0134", L"RecycleMovieTemplate",
                                       L"OnSwitchChannelPage 0", L"OnSwitchChannelPage 1"}));
}

TEST_F(FocusImageColumnTest, BriefWindowsCloseWithin50msWhileTheAdvertisementShows) {
  Make(MakeModule(), 5);
  ASSERT_EQ(m_ad.made, 1);
  ASSERT_NE(m_ad.pCallBack, nullptr);
  CComPtr<IPwElement> spWrapper = Find(L"PopFloatADPanelWrapper");
  IRkTimerCallback* pTimer = m_spColumn->GetTimerCallback();
  // Four timer periods pass, so a timer started too early would have been noticed.
  UiLoop::Instance().Advance(200);
  EXPECT_EQ(m_controls.briefHides, 0) << "no timer before the advertisement shows";
  // The test plays the advertisement by calling the callback it was given.
  m_ad.pCallBack->OnShowColumnPanel(TRUE);
  EXPECT_FALSE(HiddenOrMissing(spWrapper));
  EXPECT_EQ(m_controls.briefHides, 1) << "closed at once";
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(pTimer, 8001));
  // Period 50, counted from the show: nothing more at 49, the second close at 50, then two more by
  // 150, which makes four.
  UiLoop::Instance().Advance(49);
  EXPECT_EQ(m_controls.briefHides, 1);
  UiLoop::Instance().Advance(1);
  EXPECT_EQ(m_controls.briefHides, 2);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(m_controls.briefHides, 4);
  // Hiding stops the timer; the advertisement goes on the next turn, not inside its own call.
  m_ad.pCallBack->OnShowColumnPanel(FALSE);
  EXPECT_TRUE(HiddenOrMissing(spWrapper));
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(pTimer, 8001));
  // The panel lets go of the advertisement at once, but its delayed destroy is still waiting in
  // the UI loop. Destroying it right here would delete the object whose call is still running.
  EXPECT_EQ(m_spColumn->GetFloatADPanel(), nullptr);
  EXPECT_EQ(m_ad.laterDestroys, 0);
  UiLoop::Instance().Advance(200);
  EXPECT_EQ(m_ad.laterDestroys, 1);
  EXPECT_EQ(m_controls.briefHides, 4) << "brief windows stay open again";
  // The created mark outlasts the advertisement, and it keeps the page switch below from making
  // another.
  EXPECT_TRUE(m_spColumn->IsPopFloatADCreated());
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(m_ad.made, 1) << "never made again for this column";
}

TEST_F(FocusImageColumnTest, AnAdvertisementWithoutItsWrapperStartsNoTimer) {
  Make(MakeModule(), 5);
  CComPtr<IPwElement> spWrapper = Find(L"PopFloatADPanelWrapper");
  CComPtr<IPwElement> spParent;
  spWrapper->GetParent(&spParent);
  // Taken out of the tree, the wrapper is no longer found by the panel. The test's own reference
  // keeps the element itself alive.
  spParent->RemoveChild(spWrapper);
  m_ad.pCallBack->OnShowColumnPanel(TRUE);
  // Without a wrapper the show request changes nothing: neither the shown mark nor a timer is set,
  // and no brief window is closed.
  EXPECT_FALSE(m_spColumn->IsPopFloatADShown());
  EXPECT_EQ(lx::plat::RkTimerCount(m_spColumn->GetTimerCallback()), 0);
  EXPECT_EQ(m_controls.briefHides, 0);
}

TEST_F(FocusImageColumnTest, AfterReleaseTheTimerIsGoneUntilTheColumnIsBoundAgain) {
  Make(MakeModule(), 5);
  // Shows the advertisement first, so there is a running timer for the release to remove.
  m_ad.pCallBack->OnShowColumnPanel(TRUE);
  m_controls.calls.clear();
  m_spColumn->ReleaseParent(&m_page, &m_column, &m_provider);
  EXPECT_EQ(m_controls.calls, (std::vector<std::wstring>{L"ReleaseParent page column provider"}));
  EXPECT_EQ(lx::plat::RkTimerCount(m_spColumn->GetTimerCallback()), 0);
  const int hides = m_controls.briefHides;
  // Calls the handler directly, past the timer service. The shown mark has outlived the release,
  // so the handler still closes the brief windows.
  m_spColumn->OnTimer(8001);
  EXPECT_EQ(m_controls.briefHides, hides + 1) << "the handler itself still closes while shown";
  // Timer 8001 no longer reaches the handler through the timer service.
  RkTimer::SetInterval(50, m_spColumn->GetTimerCallback(), 8001);
  // Long enough for two ticks of the timer armed by hand, neither of which may get through.
  UiLoop::Instance().Advance(120);
  EXPECT_EQ(m_controls.briefHides, hides + 1);
  // Takes the hand-armed timer off again before the next steps.
  RkTimer::EraseTimerCallback(m_spColumn->GetTimerCallback(), 0);
  // Pooled: the advertisement only lets go of its column; it stays, its
  // wrapper and the shown mark as they were.
  m_spColumn->ResetParentFrame(nullptr, nullptr, nullptr);
  // Page and column are null here, yet the controls are still handed a provider although the test
  // passed none.
  EXPECT_EQ(m_controls.calls.back(), L"ReleaseParent provider");
  EXPECT_EQ(m_ad.pCallBack, nullptr);
  EXPECT_FALSE(HiddenOrMissing(Find(L"PopFloatADPanelWrapper")));
  EXPECT_NE(m_spColumn->GetFloatADPanel(), nullptr);
  EXPECT_TRUE(m_spColumn->IsPopFloatADShown());
  // Runs anything that was posted, so the count of 0 below shows that no delayed destroy was
  // queued.
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_ad.laterDestroys, 0);
  // Bound again without Create, the timer service still does not reach the
  // handler; the advertisement is not made again.
  m_spColumn->ResetParentFrame(&m_page, &m_column, &m_provider);
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(m_ad.made, 1);
  RkTimer::SetInterval(50, m_spColumn->GetTimerCallback(), 8001);
  UiLoop::Instance().Advance(120);
  EXPECT_EQ(m_controls.briefHides, hides + 1);
  // The handler checks the id: the shown mark is still set, so 8001 would close the windows here
  // and 1002 does not.
  m_spColumn->OnTimer(1002);
  EXPECT_EQ(m_controls.briefHides, hides + 1) << "other ids are ignored";
  RkTimer::EraseTimerCallback(m_spColumn->GetTimerCallback(), 0);
}

// Bound to a column again, the advertisement still reports to this panel:
// the hosting column shows or hides its whole root on such a call and never
// passes it on, so the brief windows would stay open over the advertisement.
TEST_F(FocusImageColumnTest, AnAdvertisementBoundAgainStillRunsThePanelsTimer) {
  Make(MakeModule(), 5);
  // Passing nulls makes the advertisement let go of its callback, as when the column is pooled.
  m_spColumn->ReleaseParent(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_ad.pCallBack, nullptr);
  m_spColumn->ReleaseParent(&m_page, &m_column, &m_provider);
  // The same panel is created a second time. It keeps its advertisement, so the made count stays
  // at 1 and the callback is bound afresh.
  ASSERT_TRUE(m_spColumn->Create(m_spStack, MakeModule(), L"page1", 5, &m_page, &m_column, &m_provider));
  ASSERT_EQ(m_ad.made, 1);
  ASSERT_NE(m_ad.pCallBack, nullptr);
  const int hides = m_controls.briefHides;
  m_ad.pCallBack->OnShowColumnPanel(TRUE);
  // The column double logs the calls it gets, so a count of 0 shows that the callback bound again
  // is the panel and not the hosting column.
  EXPECT_EQ(m_column.Count(L"OnShowColumnPanel 1"), 0) << "the column's root is not the advertisement's";
  EXPECT_TRUE(m_spColumn->IsPopFloatADShown());
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_spColumn->GetTimerCallback(), 8001));
  EXPECT_EQ(m_controls.briefHides, hides + 1);
  UiLoop::Instance().Advance(100);
  // One close at the show and two ticks in 100 make three.
  EXPECT_EQ(m_controls.briefHides, hides + 3);
  m_ad.pCallBack->OnShowColumnPanel(FALSE);
  EXPECT_EQ(m_column.Count(L"OnShowColumnPanel 0"), 0) << "hiding the advertisement leaves the column shown";
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_spColumn->GetTimerCallback(), 8001));
  // The hide has posted a task that writes to the fixture's log, so it is run while the log still
  // exists.
  UiLoop::Instance().PumpUntilIdle();
}

TEST_F(FocusImageColumnTest, DestroyLeavesNoControlsOrWrapperAndItsTimerReachesNothing) {
  Make(MakeModule(), 5);
  m_ad.pCallBack->OnShowColumnPanel(TRUE);
  // Fetched while the column is alive, for the check after Destroy. It must not be used once the
  // panel is deleted.
  IRkTimerCallback* pTimer = m_spColumn->GetTimerCallback();
  CComPtr<IPwElement> spRootParent;
  m_spColumn->GetElement()->GetParent(&spRootParent);
  // The later child count means something only if the root really sits in a parent now.
  ASSERT_TRUE(spRootParent);
  const LONG childrenBefore = [&] {
    LONG n = 0;
    CComQIPtr<IPwFrame>(m_spStack)->GetChildCount(&n);
    return n;
  }();
  const int hides = m_controls.briefHides;
  m_spColumn->Destroy();
  // The controls go with the panel's last hold of them.
  EXPECT_EQ(m_controls.calls.back(), L"deleted");
  EXPECT_EQ(m_spColumn->GetControls(), nullptr);
  // The advertisement is let go of, not torn down by the column.
  EXPECT_EQ(m_spColumn->GetFloatADPanel(), nullptr);
  // Deleted without a Destroy call: the panel drops its ownership and leaves the rest to the
  // advertisement's destructor.
  EXPECT_EQ(m_ad.deleted, 1);
  EXPECT_EQ(m_ad.destroys, 0);
  EXPECT_EQ(m_spColumn->GetElement(), nullptr);
  LONG childrenAfter = 0;
  CComQIPtr<IPwFrame>(m_spStack)->GetChildCount(&childrenAfter);
  // Exactly one child less: the column took its own root out and touched nothing else in the
  // stack.
  EXPECT_EQ(childrenAfter, childrenBefore - 1);
  // The timer still runs until the panel is deleted, and reaches no controls.
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(pTimer, 8001));
  // Two periods pass with the timer still armed. The handler runs without controls and must cope
  // with that.
  UiLoop::Instance().Advance(120);
  EXPECT_EQ(m_controls.briefHides, hides);
  // Deleting the panel has to end the timer as well, or the next advance would call into a deleted
  // object.
  m_spColumn.reset();
  UiLoop::Instance().Advance(120);
  EXPECT_EQ(m_controls.briefHides, hides);
}

}  // namespace
