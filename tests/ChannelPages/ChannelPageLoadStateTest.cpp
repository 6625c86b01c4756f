/*
 * Loads whole channel pages from a catalog written by the tests and checks which of the error
 * panel, the loading state and the bottom strip a page shows. The fixture makes the pages, decides
 * when their answers arrive and moves the UI loop's clock by hand; the tests then look up elements
 * by name and read their state. Catalog, channel attributes, forced results and current tab live
 * outside the page, so a test sets them before the page asks for its modules. The fixture also
 * keeps the pages, and destroys them before the base fixture ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "ColumnInstanceManager.h"
#include "dromel/ChannelData.h"
#include "dromel/PageAgeClock.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/PageStateService.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "vantor/ObserverService.h"
#include "ChannelPages/BottomStateControl.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LoadStateTestSupport.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "StoreTesting/VideoStoreTestSupport.h"

using lx::plat::UiLoop;

namespace {

// Builds a catalog of n modules named m0 to m(n-1), each with one entry holding the covers c0 and
// c1. With n = 0 the array is empty, and a page loaded from it has no columns to show.
std::string ModulesJson(int n) {
  std::string out = "{\"modules\":[";
  for (int i = 0; i < n; ++i) {
    // The comma goes in front of each module but the first, since a trailing one would not be
    // valid JSON.
    if (i) out += ",";
    out += "{\"@name\":\"m" + std::to_string(i) + "\",\"strName\":\"Module\",\"iStyle\":33,\"@items\":[{\"@name\":"
           "\"e0\",\"@items\":[{\"@name\":\"t0\",\"@items\":[{\"cid\":\"c0\"},{\"cid\":\"c1\"}]}]}]}";
  }
  return out + "]}";
}

// Answers each page lookup with the one registered page, whatever id is asked for.
class KeepingPanel : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  IChannelPageCallBack* FindChannelPage(const CString& strId) override { return registered; }
  // Not owned: the test that sets it keeps the page alive. Null means that no page is registered.
  IChannelPageCallBack* registered = nullptr;
};

class ChannelPageLoadStateTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because the lines below use its host frame.
    VideoStoreFixture::SetUp();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    m_spHostFrame->SetSize(1200, 800);
  }
  void TearDown() override {
    // A test may have destroyed its page already, so Destroy has to bear a second call.
    for (auto& page : m_pages) page->Destroy();
    m_pages.clear();
    VideoStoreFixture::TearDown();
  }
  // Gives a page that is not initialised yet, because the navigate type has to be set before Init.
  // The fixture holds a reference of its own, so the page lives until TearDown even when the test
  // drops its pointer.
  std::shared_ptr<CChannelPage> MakePage(const wchar_t* id = L"tv") {
    auto page = std::make_shared<CChannelPage>();
    page->SetChannelPageID(id);
    page->SetVideoStorePanel(&m_panel);
    m_pages.push_back(page);
    return page;
  }
  // A page of the panel's kind (2), shown; its answers arrive while
  // currentTab is the current tab.
  std::shared_ptr<CChannelPage> ShownPage(int nModules, const wchar_t* currentTab = L"tv", int nNavigateType = 2) {
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(nModules));
    auto page = MakePage();
    page->SetNavigateType(nNavigateType);
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    // The answers are held from before the request until the tab has been switched. Without this
    // the page could handle them while the former tab is still current.
    lx::plat::SetModuleListHoldAnswers(true);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Kiro_SetVideoStoreTab(currentTab);
    lx::plat::SetModuleListHoldAnswers(false);
    // Each round releases the waiting answers and lets the page act on them, so a request sent in
    // reply to one round can be answered in a later one.
    for (int i = 0; i < 4; ++i) {
      lx::plat::ReleaseModuleListAnswers();
      Settle();
    }
    return page;
  }
  // Moves the loop's clock 5 times by 300 ms, 1500 ms in all, and runs the due work between the
  // steps, so that a timer started by another timer gets its turn too. The last pump runs what the
  // last step made due.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      UiLoop::Instance().PumpUntilIdle();
      UiLoop::Instance().Advance(300);
    }
    UiLoop::Instance().PumpUntilIdle();
  }
  // A null start gives a null result, so lookups can be nested without a check in between.
  static CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) {
    CComPtr<IPwElement> out;
    if (from) from->FindChild(name, &out);
    return out;
  }
  // A missing element counts as hidden. A test that expects something hidden therefore passes
  // without the element, and one that expects it visible fails.
  static bool Hidden(IPwElement* p) {
    BOOL b = TRUE;
    if (p) p->GetHidden(&b);
    return b != FALSE;
  }

  // Stands before m_pages, so it is destroyed after the pages that were given its address.
  KeepingPanel m_panel;
  std::vector<std::shared_ptr<CChannelPage>> m_pages;
};

TEST_F(ChannelPageLoadStateTest, AnOnlineFailureOnAnEmptyCurrentPageShowsTheErrorPanel) {
  struct Case {
    const char* name;
    const wchar_t* tab;
    bool shown;
  };
  for (const Case& c : {Case{"current tab", L"tv", true}, Case{"another tab", L"movie", false}}) {
    SCOPED_TRACE(c.name);
    // The recorded calls would otherwise carry over, and the failure reported in the first case
    // would count for the second.
    lx::plat::ResetPageStateService();
    lx::plat::SetModuleListForcedResult(2, 5);
    auto page = ShownPage(0, c.tab);
    IPwElement* root = page->GetPageRoot();
    CComPtr<IPwElement> holder = Find(root, L"ErrorPanelHolder");
    ASSERT_TRUE(holder);
    // Error panel and list take turns: when the holder is visible the scroll view is hidden, and
    // the other way round.
    EXPECT_EQ(!Hidden(holder), c.shown);
    EXPECT_EQ(Hidden(Find(root, L"ChannelScrollView")), c.shown);
    CComPtr<IPwElement> panel = Find(holder, L"ChannnelPageErrorPanel");
    EXPECT_EQ(panel != nullptr, c.shown) << "built on the first show only";
    if (panel) { EXPECT_FALSE(Hidden(panel)); }
    bool told = false;
    // Looks through all recorded calls for this channel with state 0, so other reports before or
    // after it do not matter.
    for (auto& call : lx::plat::PageStateCalls()) told |= call.first == L"tv" && call.second == 0;
    EXPECT_EQ(told, c.shown) << "the page-state service hears of the failed page";
    page->Destroy();
  }
}

TEST_F(ChannelPageLoadStateTest, RetryReloadsAndASuccessfulAnswerHidesThePanel) {
  lx::plat::SetNetRepairEnabled(0);
  lx::plat::SetModuleListForcedResult(2, 5);
  auto page = ShownPage(0);
  IPwElement* root = page->GetPageRoot();
  CComPtr<IPwElement> holder = Find(root, L"ErrorPanelHolder");
  ASSERT_FALSE(Hidden(holder));
  EXPECT_TRUE(Hidden(Find(holder, L"ButtonNetRepair"))) << "network repair not offered";

  // The good catalog and the good result are put in place before the click, so that the retried
  // request finds four modules.
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4));
  lx::plat::SetModuleListForcedResult(2, 0);
  // The request list keeps growing, so only the difference to this count shows that the click sent
  // something.
  const std::size_t nBefore = lx::plat::ModuleListRequests().size();
  CComQIPtr<IPwEventSupporter> retry(Find(holder, L"ButtonRetry").p);
  ASSERT_TRUE(retry);
  retry->FireEvent(4099, nullptr);
  Settle();
  EXPECT_GT(lx::plat::ModuleListRequests().size(), nBefore) << "the retry sent a request";
  EXPECT_FALSE(page->GetColumnPanels().empty());
  EXPECT_TRUE(Hidden(holder));
  EXPECT_TRUE(Hidden(Find(holder, L"ChannnelPageErrorPanel")));
  EXPECT_FALSE(Hidden(Find(root, L"ChannelScrollView")));
}

// The page's retry button is its error panel's: a sub-channel page takes
// it out of the tree when it ends, and leaves the layout's own, hidden one.
TEST_F(ChannelPageLoadStateTest, ASubChannelPageEndingTakesOutItsErrorPanelsRetryButton) {
  lx::plat::SetModuleListForcedResult(2, 5);
  auto page = ShownPage(0, L"tv", NAVIGATE_TYPE_SUBCHANNEL);
  IPwElement* root = page->GetPageRoot();
  CComPtr<IPwElement> holder = Find(root, L"ErrorPanelHolder");
  ASSERT_FALSE(Hidden(holder));
  // Both buttons have the same name, so each is looked up below its own panel; one search from the
  // root could return only one of them.
  CComPtr<IPwElement> retry = Find(Find(holder, L"ChannnelPageErrorPanel"), L"ButtonRetry");
  CComPtr<IPwElement> layoutRetry = Find(Find(root, L"ChannelScrollPanel"), L"ButtonRetry");
  ASSERT_TRUE(retry);
  ASSERT_TRUE(layoutRetry);
  ASSERT_NE(retry.p, layoutRetry.p);
  // Remembered before Destroy, to show afterwards that the layout's button was not moved.
  CComPtr<IPwElement> layoutRetryParent;
  layoutRetry->GetParent(&layoutRetryParent);
  page->Destroy();
  CComPtr<IPwElement> parent;
  retry->GetParent(&parent);
  EXPECT_EQ(parent, nullptr);
  // Emptied before its address is passed again, since CComPtr expects to hold nothing at that
  // point.
  parent.Release();
  layoutRetry->GetParent(&parent);
  EXPECT_EQ(parent, layoutRetryParent);
}

// One flag says the user asked for the update, whichever way: while it is
// set the loading state stands on top of a page without a list column,
// even one with rows; the next page asked by scrolling clears it.
TEST_F(ChannelPageLoadStateTest, AnUpdateTheUserAskedForPutsTheLoadStateOnTopUntilTheFlagIsCleared) {
  auto page = ShownPage(30, L"tv", 1);
  ASSERT_FALSE(page->GetColumnPanels().empty());
  struct Step {
    const char* name;
    std::function<void()> act;
    bool onTop;
  };
  // The steps run in order on one page and build on each other: the user's refresh starts from the
  // flag cleared by the scrolling step, and the page's own refresh has to clear what the user's
  // refresh set.
  const Step steps[] = {{"loaded", [] {}, false},
                        {"flag set by a column", [&] { page->SetPageRefreshFlag(TRUE); }, true},
                        {"next page by scrolling", [&] { page->SetPageRefreshFlag(FALSE); }, false},
                        {"refreshed by the user", [&] { page->RefreshChannelPage(TRUE); }, true},
                        {"refreshed by the page", [&] { page->RefreshChannelPage(FALSE); }, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(page->IsLoadStateOnTop(), step.onTop);
  }
}

TEST_F(ChannelPageLoadStateTest, NetRepairOpensTheRepairDialogOnItsFourthTab) {
  lx::plat::SetNetRepairEnabled(1);
  lx::plat::SetModuleListForcedResult(2, 5);
  auto page = ShownPage(0);
  CComPtr<IPwElement> repair = Find(page->GetPageRoot(), L"ButtonNetRepair");
  ASSERT_TRUE(repair);
  EXPECT_FALSE(Hidden(repair));
  // Drops the commands recorded so far, because the comparison below wants exactly one.
  lx::plat::ClearOpenMivoCommands();
  CComQIPtr<IPwEventSupporter> sup(repair.p);
  sup->FireEvent(4099, nullptr);
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://repaircomplain/repairAndFeedbackDlgTabIndex=4"});
}

TEST_F(ChannelPageLoadStateTest, ALoadedPageEndsWithTheBottomTipAsTheLastRowOfItsList) {
  auto page = ShownPage(4);
  ASSERT_TRUE(page->IsListEnd());
  // The strip is searched inside the scroll panel, which shows that it is a row of the list and
  // not a part laid over the page.
  CComPtr<IPwElement> panel = Find(page->GetPageRoot(), L"ChannelScrollPanel");
  CComPtr<IPwElement> strip = Find(panel, L"ChannelPageBottomStatePanel");
  ASSERT_TRUE(strip);
  EXPECT_FALSE(Hidden(strip));
  EXPECT_FALSE(Hidden(Find(strip, L"BottomTipsPanel")));
  EXPECT_TRUE(Hidden(Find(page->GetPageRoot(), L"ErrorPanelHolder")));
}

TEST_F(ChannelPageLoadStateTest, EndOfListResetsTheRegisteredPageAndShowsItsOwnEnd) {
  // Owner and sub-channel page share the id "tv" but are separate pages, each with its own
  // load-state manager and strip.
  auto owner = ShownPage(4);
  lx::plat::SetChannelAttribute(L"tv", L"IsHaveHotFilter", L"0");
  auto sub = MakePage(L"tv");
  sub->SetNavigateType(NAVIGATE_TYPE_SUBCHANNEL);
  ASSERT_EQ(sub->Init(m_spHostFrame), 1);
  // Without a registered page the sub-channel page still shows its end.
  IChannelPageCallBack* pSub = sub.get();
  pSub->ShowEndOfListState(L"已经到底了", 500, 0);
  ASSERT_TRUE(sub->GetLoadStateMgr());
  CBottomStateControl* subStrip = sub->GetLoadStateMgr()->GetBottomStateControl();
  ASSERT_TRUE(subStrip);
  ASSERT_TRUE(owner->GetLoadStateMgr() && owner->GetLoadStateMgr()->GetBottomStateControl());
  EXPECT_TRUE(owner->GetLoadStateMgr()->GetBottomStateControl()->IsShown());

  m_panel.registered = owner.get();
  // Differs from the first call in two ways: a page is registered now, and the last argument is
  // TRUE. The first call left the owner's strip shown.
  pSub->ShowEndOfListState(L"已经到底了", 500, 0, TRUE);
  EXPECT_FALSE(owner->GetLoadStateMgr()->GetBottomStateControl()->IsShown()) << "the owner's strip was reset";
}

TEST_F(ChannelPageLoadStateTest, BottomWidthOfRankBackgroundPages) {
  struct Case {
    const char* name;
    LONG frameWidth;
    int navigateType;
    int modules;
    const wchar_t* rankBg;
    const wchar_t* starRank;
    int expected;
  };
  // A full row is its cards plus the gaps between them: 3 * 317 + 2 * 15 = 981 in a frame of 1000,
  // and 4 * 380 + 3 * 12 = 1556 in one of 1600. A width of 0 is expected on a star rank page and
  // without the rank background.
  const Case cases[] = {
      {"5 columns, type 2, 7 columns: a full row", 1000, 2, 7, L"1", L"0", 15 * 2 + 3 * 317},
      {"5 columns, type 2, 6 columns: one card", 1000, 2, 6, L"1", L"0", 317},
      {"8 columns, 8 columns", 1600, 0, 8, L"1", L"0", 12 * 3 + 4 * 380},
      {"star rank page", 1600, 0, 8, L"1", L"1", 0},
      {"no rank background", 1600, 0, 8, L"0", L"0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetDromelChannelData();  // the modules of the case before go
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.rankBg);
    lx::plat::SetChannelAttribute(L"tv", L"IsStarRankPage", c.starRank);
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    // Window and frame get the width before Init, so the page is laid out for it from the start.
    m_spWindow->SetSize(c.frameWidth, 800);
    m_spHostFrame->SetSize(c.frameWidth, 800);
    lx::plat::PwLayoutNow();
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(c.modules));
    Kiro_SetVideoStoreTab(L"tv");
    auto page = MakePage();
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    // The first update need not bring all modules, and the width depends on how many columns there
    // are. Up to four more pages are requested, and the assertion below stops the case if columns
    // are still missing.
    for (int i = 0; i < 4 && static_cast<int>(page->GetColumnPanels().size()) < c.modules; ++i) {
      page->_RequestNextPage(TRUE, FALSE, FALSE);
      Settle();
    }
    ASSERT_EQ(static_cast<int>(page->GetColumnPanels().size()), c.modules);
    EXPECT_EQ(page->GetBottomStateWidth(), c.expected);
    page->Destroy();
  }
}

// The doors that columns and strips use show what the page's own loading
// and load-state operations show; the status door only writes its log lines.
TEST_F(ChannelPageLoadStateTest, TheColumnDoorsShowTheLoadingAndTheStatesOfThePage) {
  auto page = ShownPage(4);
  IChannelPageCallBack* pDoors = page.get();
  // Gives -1 when there is no strip yet, which cannot be mistaken for one of the states compared
  // here.
  auto bottomState = [&] {
    CBottomStateControl* pBottom = page->GetLoadStateMgr() ? page->GetLoadStateMgr()->GetBottomStateControl() : nullptr;
    return pBottom ? pBottom->GetState() : -1;
  };
  page->ShowLoadState(0);
  page->ShowLoadingState();
  const int nLoading = bottomState();
  ASSERT_EQ(nLoading, 1) << "the page's own loading";
  struct Case {
    const char* name;
    std::function<void()> door;
    int state;
  } cases[] = {
      {"OnChannelListLoading", [&] { pDoors->OnChannelListLoading(L"正在努力更新中...", 1); }, nLoading},
      {"OnChannelListLoadingState", [&] { pDoors->OnChannelListLoadingState(L"正在努力更新中..."); }, nLoading},
      {"ShowPageLoading", [&] { pDoors->ShowPageLoading(); }, nLoading},
      {"ShowPageLoadState 1", [&] { pDoors->ShowPageLoadState(1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 0 before each door, so that a door which does nothing fails instead of passing on
    // the state left by the one before.
    page->ShowLoadState(0);
    ASSERT_EQ(bottomState(), 0);
    c.door();
    EXPECT_EQ(bottomState(), c.state);
  }
  page->ShowLoadState(0);
  const std::size_t nStatus = m_log.Count(L"[CChannelPage::_ShowStatusPanel]");
  pDoors->_ShowStatusPanel(0);
  EXPECT_EQ(m_log.Count(L"[CChannelPage::_ShowStatusPanel]"), nStatus + 1);
  EXPECT_EQ(bottomState(), 0) << "shows nothing";
}

// Both loading doors of a filter-list column show what the page's loading
// shows: a page without a second module says "正在努力更新中..." in its
// top strip, a filled page shows its bottom loading row instead.
TEST_F(ChannelPageLoadStateTest, TheListColumnsLoadingDoorsShowTheTopTextOrTheBottomRowAsThePageWants) {
  struct Case {
    int modules;
    bool top;
  };
  for (const Case& c : {Case{1, true}, Case{4, false}}) {
    // The page of the first case is not destroyed here; it lives on beside the second one until
    // TearDown.
    auto page = ShownPage(c.modules);
    IChannelPageCallBack* pDoors = page.get();
    const std::function<void()> doors[] = {[&] { pDoors->OnChannelListLoading(L"正在努力更新中...", 1); },
                                           [&] { pDoors->OnChannelListLoadingState(L"正在努力更新中..."); }};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << c.modules << " modules, door " << i);
      page->ShowLoadState(0);
      doors[i]();
      ASSERT_TRUE(page->GetLoadStateMgr());
      CComPtr<IPwElement> top = Find(Find(page->GetPageRoot(), L"ChannelScrollFrame"), L"TopStatusPanel");
      CBottomStateControl* pBottom = page->GetLoadStateMgr()->GetBottomStateControl();
      // Top text and bottom row exclude each other. On the filled page the top strip may be
      // missing or hidden; on the page with one module the bottom row must not be both in state 1
      // and shown.
      EXPECT_EQ(c.top, top && !Hidden(top));
      if (c.top) {
        EXPECT_EQ(lx::testing::TextOf(Find(top, L"text")), L"正在努力更新中...");
      }
      EXPECT_EQ(!c.top, pBottom && pBottom->GetState() == 1 && pBottom->IsShown());
    }
    page->ShowLoadState(0);
  }
}

}  // namespace
