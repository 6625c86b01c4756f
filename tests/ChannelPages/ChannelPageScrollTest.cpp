#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/Config.h"
#include "tabora/StatService.h"
#include "tallow/Statistic.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "PosterCards/MoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/SorrelPlayer.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ElementReporter.h"

namespace {

using lx::plat::UiLoop;

class ChannelPageScrollTest : public lx::testing::ChannelPageFixture {
 protected:
  static void Fire(IPwElement* pElement, LONG nEventId) {
    CComQIPtr<IPwEventSupporter> spEvents(pElement);
    ASSERT_TRUE(spEvents);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spEvents->FireEvent(nEventId, spData);
  }
  static std::vector<std::wstring> ActionLines() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) out.push_back(r.Line());
    return out;
  }
  static bool Hidden(IPwElement* p) {
    BOOL b = FALSE;
    p->GetHidden(&b);
    return b != FALSE;
  }
  // 24 modules of trailer, poster and grid columns, every module page loaded.
  std::shared_ptr<CChannelPage> LoadedPlayerPage() {
    auto page = LoadedPage(24, {42, 33, 4, 42});
    for (int i = 0; i < 12 && page->_GetChannelListCount() < 24; ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    return page;
  }
  // The highest index of a column that has come into reach, -1 when none.
  static int HighestFilledIndex(CChannelPage& page) {
    int nHighest = -1;
    for (const auto& [strKey, pPanel] : page.GetColumnPanels())
      if (pPanel->OnIsInVisibleArea()) nHighest = std::max(nHighest, static_cast<int>(pPanel->GetColumnIndex()));
    return nHighest;
  }
  CComPtr<IPwElement> Find(CChannelPage& page, const wchar_t* pszName) {
    CComPtr<IPwElement> sp;
    page.GetPageRoot()->FindChild(pszName, &sp);
    return sp;
  }
};

TEST_F(ChannelPageScrollTest, OnlyEveryFifthScrollingEventRunsTheFullPass) {
  auto page = LoadedPage(12);
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  CComPtr<IPwElement> spReturnTop = Find(*page, L"ReturnTopPanel");
  ASSERT_TRUE(spReturnTop);
  pView->SetScrollPos(0, 1000);
  ASSERT_FALSE(Hidden(spReturnTop)) << "the scroll end's full pass shows the return-top panel";
  // Content size changes count as scrolling too: find the phase first.
  spReturnTop->SetHidden(TRUE);
  int n = 0;
  while (Hidden(spReturnTop) && n < 6) {
    Fire(pView, 1);
    ++n;
  }
  ASSERT_LE(n, 5);
  spReturnTop->SetHidden(TRUE);
  for (int i = 1; i <= 4; ++i) {
    Fire(pView, 1);
    EXPECT_TRUE(Hidden(spReturnTop)) << "light pass " << i;
  }
  Fire(pView, 1);
  EXPECT_FALSE(Hidden(spReturnTop)) << "the fifth event runs the full pass";
  EXPECT_TRUE(page->IsScrolling());
  Fire(pView, 0);
  EXPECT_FALSE(page->IsScrolling()) << "scroll end clears it";
}

// The brief window hears that the page scrolls and that the scroll ended,
// after it was closed for the scroll.
TEST_F(ChannelPageScrollTest, TheBriefWindowHearsScrollingAndItsEnd) {
  auto page = LoadedPage(4);
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  // A first brief makes the window.
  page->OnShowVideoBriefWnd(nullptr, nullptr, L"", 0, nullptr, 0);
  struct Case {
    LONG nEvent;
    const wchar_t* heard;
  };
  for (const Case& c : {Case{1, L"OnHostScrolling"}, Case{0, L"OnHostScrollEnd"}}) {
    SCOPED_TRACE(c.nEvent);
    lx::plat::ClearVideoBriefCalls();
    Fire(pView, c.nEvent);
    const auto calls = lx::plat::VideoBriefCalls();
    const auto itHeard = std::find(calls.begin(), calls.end(), c.heard);
    ASSERT_NE(itHeard, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), c.heard), 1);
    const auto itClose = std::find_if(calls.begin(), calls.end(),
                                      [](const std::wstring& s) { return s.rfind(L"Close", 0) == 0; });
    EXPECT_LT(itClose, itHeard) << "closed first";
  }
}

// A sub-channel page of a rank-background channel coming into view has the
// page kept under its id put its rank list away; any other page does not.
TEST_F(ChannelPageScrollTest, ASubChannelRankPageShownPutsTheKeptPagesRankListAway) {
  struct KeptPage : IChannelPageCallBack {
    void HideRankChannelList() override { ++hidden; }
    int hidden = 0;
  };
  struct Case {
    int navigateType;
    const wchar_t* rankBg;
    BOOL bVisible;
    int hidden;
  } cases[] = {
      {NAVIGATE_TYPE_SUBCHANNEL, L"1", TRUE, 1},
      {NAVIGATE_TYPE_SUBCHANNEL, L"1", FALSE, 0},
      {NAVIGATE_TYPE_SUBCHANNEL, L"0", TRUE, 0},
      {2, L"1", TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.navigateType << " rank bg " << c.rankBg << " visible "
                                    << c.bVisible);
    auto page = LoadedPage(2);
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.rankBg);
    page->SetNavigateType(c.navigateType);
    KeptPage kept;
    m_panel.registered = &kept;
    page->OnSwitchChannelPage(c.bVisible);
    EXPECT_EQ(kept.hidden, c.hidden);
    m_panel.registered = nullptr;
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", L"0");
    page->Destroy();
  }
}

// On a sub-channel page the channel-list view shows the columns whose
// contents were made and leaves the others as they are.
TEST_F(ChannelPageScrollTest, TheChannelListViewOfASubChannelPageShowsTheColumnsMade) {
  auto page = LoadedPage(2, {33, 14});
  auto& columns = page->GetColumnPanels();
  ASSERT_EQ(columns.size(), 2u);
  ASSERT_TRUE(columns.at(L"m0")->IsColumnShow());
  ASSERT_FALSE(columns.at(L"m1")->IsColumnShow()) << "mode 14 is not recognised";
  for (auto& entry : columns) entry.second->GetRootFrame()->SetHidden(TRUE);
  page->SetNavigateType(NAVIGATE_TYPE_SUBCHANNEL);
  page->OnShowChannelListPanel();
  EXPECT_TRUE(page->IsShowingChannelList());
  BOOL hidden = FALSE;
  columns.at(L"m0")->GetRootFrame()->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
  columns.at(L"m1")->GetRootFrame()->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
}

// A column root's place on screen, and whether it is shown at all.
struct RootPlace {
  bool bShown = false;
  RECT rc{};
};

RootPlace PlaceOf(IPwElement* pRoot, const RECT& rcPanel) {
  BOOL bHidden = FALSE, bVisible = FALSE;
  pRoot->GetHidden(&bHidden);
  pRoot->GetVisible(&bVisible);
  RootPlace place;
  place.bShown = !bHidden && bVisible;
  pRoot->GetRect(&place.rc);
  OffsetRect(&place.rc, rcPanel.left, rcPanel.top);
  return place;
}

// The pass after each scroll leaves shown exactly the grids of the columns a
// walk over every column finds in view: shown, and overlapping the view.
TEST_F(ChannelPageScrollTest, TheVisibleAreaPassShowsExactlyTheColumnsInView) {
  auto page = LoadedPage(12, {4, 33, 4});  // grids of 217 px, columns of 441
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  auto expectInView = [&](const std::string& where) {
    SCOPED_TRACE(where);
    RECT rcView{}, rcPanel{};
    pView->GetScreenRect(&rcView);
    page->GetChannelScrollPanel()->GetScreenRect(&rcPanel);
    int nShown = 0, nChecked = 0;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
      CMoviesControls* pGrid = pPanel->GetMoviesControls();
      IPwElement* pRoot = pPanel->GetRootFrame();
      if (!pGrid || !pRoot) continue;
      const RootPlace place = PlaceOf(pRoot, rcPanel);
      const RECT& rc = place.rc;
      const bool bInView = place.bShown && rc.bottom >= rcView.top && rc.top <= rcView.bottom;
      EXPECT_EQ(bInView, pGrid->IsVisible() != FALSE) << lx::WideToUtf8(strKey) << " at " << rc.top << ".." << rc.bottom;
      nShown += bInView ? 1 : 0;
      ++nChecked;
    }
    EXPECT_GE(nChecked, 4);
    return nShown;
  };
  // Down, to the end, and back up in jumps and small steps.
  const LONG positions[] = {0, 180, 1300, 2900, 100000, 640, 2210, 20, 100000, 90, 0};
  for (LONG y : positions) {
    pView->SetScrollPos(0, y);
    EXPECT_GT(expectInView("scrolled to " + std::to_string(y)), 0) << y;
  }
  // A column in view that is hidden is out of it for the next pass.
  pView->SetScrollPos(0, 0);
  for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
    if (!pPanel->GetMoviesControls() || !pPanel->GetMoviesControls()->IsVisible()) continue;
    pPanel->GetRootFrame()->SetHidden(TRUE);
    break;
  }
  lx::plat::PwLayoutNow();
  page->UpdateVisibleArea(0, 0, 0, 0);
  expectInView("a column hidden");
}

// Scrolling down in steps, the refresh pass fills exactly the columns a walk
// over every column fills: each shown column with a grid once it comes
// within reach of the view's bottom, and none further down.
TEST_F(ChannelPageScrollTest, TheRefreshPassFillsExactlyTheColumnsWithinReachOfTheView) {
  auto page = LoadedPage(12, {4, 33, 4});
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  const LONG positions[] = {0, 90, 400, 401, 1300, 2210, 2900, 100000};
  int nFilledBelowStart = 0;
  for (LONG y : positions) {
    SCOPED_TRACE(y);
    pView->SetScrollPos(0, y);
    // A scroll end runs the whole pass.
    Fire(pView, 0);
    const int nBottom = page->GetVisibleAreaBottom();
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
      IPwElement* pRoot = pPanel->GetRootFrame();
      if (!pPanel->GetMoviesControls() || !pRoot || Hidden(pRoot)) continue;
      const bool bNear = CColumnContentFrame::IsNearView(pPanel->m_nColumnTop, nBottom);
      EXPECT_EQ(bNear, pPanel->OnIsInVisibleArea() != FALSE)
          << lx::WideToUtf8(strKey) << " at " << pPanel->m_nColumnTop << ", bottom " << nBottom;
      if (bNear && pPanel->m_nColumnTop > 400 + 768) ++nFilledBelowStart;
    }
  }
  EXPECT_GT(nFilledBelowStart, 0) << "the steps fill columns below the first view";
}

// A column the refresh pass told once and could not fill (its root hidden)
// is told again on every pass wherever it stands: shown again while far
// above the view, the next pass at the bottom gives it what its own rule
// makes of that view. The columns within reach fill as a walk finds them.
TEST_F(ChannelPageScrollTest, AColumnToldOnceIsToldAgainOnEveryPass) {
  auto page = LoadedPage(40, {4});
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  SIZE view{};
  pView->GetSize(&view);
  auto grids = [&] {
    std::vector<CColumnPanel*> v;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels())
      if (pPanel->GetMoviesControls() && pPanel->GetRootFrame()) v.push_back(pPanel);
    std::sort(v.begin(), v.end(), [](CColumnPanel* l, CColumnPanel* r) { return l->m_nColumnTop < r->m_nColumnTop; });
    return v;
  };
  // The first column out of reach of the first view, hidden before any
  // pass could fill it.
  const std::vector<CColumnPanel*> first = grids();
  auto itFar = std::find_if(first.begin(), first.end(), [&](CColumnPanel* p) {
    return p->m_nColumnTop > view.cy + CColumnContentFrame::kNearViewDistance;
  });
  ASSERT_NE(itFar, first.end());
  CColumnPanel* pFar = *itFar;
  ASSERT_FALSE(pFar->OnIsInVisibleArea());
  // Hidden by its contents, it stays so through the page's loads.
  pFar->OnShowColumnPanel(FALSE);
  lx::plat::PwLayoutNow();
  // Down to the end, the page growing on the way.
  for (int i = 0; i < 8; ++i) {
    pView->SetScrollPos(0, 100000);
    Fire(pView, 0);
    Fire(page->GetChannelScrollBar(), 1133);
    Settle();
  }
  pView->SetScrollPos(0, 100000);
  Fire(pView, 0);
  ASSERT_FALSE(pFar->OnIsInVisibleArea()) << "a hidden column has nothing to fill";
  // Its root alone comes back, without a pass of its own.
  pFar->GetRootFrame()->SetHidden(FALSE);
  lx::plat::PwLayoutNow();
  POINT pos{};
  pView->GetScrollPos(&pos);
  RECT rcFar{};
  pFar->GetRootFrame()->GetRect(&rcFar);
  ASSERT_LT(rcFar.bottom, pos.y - view.cy) << "the column ends more than a view height above the view";
  Fire(pView, 0);
  EXPECT_EQ(CColumnContentFrame::IsNearView(pFar->m_nColumnTop, page->GetVisibleAreaBottom()),
            pFar->OnIsInVisibleArea() != FALSE)
      << "told again while far above the view";
  // The columns within reach of the bottom view are filled as a walk fills them.
  const int nBottom = page->GetVisibleAreaBottom();
  int nNear = 0;
  for (CColumnPanel* p : grids()) {
    RECT rc{};
    p->GetRootFrame()->GetRect(&rc);
    if (p == pFar || rc.bottom < pos.y - view.cy) continue;
    EXPECT_EQ(CColumnContentFrame::IsNearView(p->m_nColumnTop, nBottom), p->OnIsInVisibleArea() != FALSE)
        << "at " << p->m_nColumnTop;
    ++nNear;
  }
  EXPECT_GT(nNear, 2);
  pView->SetScrollPos(0, rcFar.top);
  Fire(pView, 0);
  EXPECT_TRUE(pFar->OnIsInVisibleArea()) << "within reach again";
}

TEST_F(ChannelPageScrollTest, ReachingTheBottomRequestsOrReportsOnlyOnTheCurrentTab) {
  struct Case {
    const char* name;
    int modules;  // 4: one page, the list ends; 12: more pages follow
    bool current;
    bool request;
    bool report;
  };
  const Case cases[] = {{"list goes on", 12, true, true, false},
                        {"list ended", 4, true, false, true},
                        {"another tab", 12, false, false, false},
                        {"another tab, list ended", 4, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::ClearStatisticReports();
    auto page = LoadedPage(c.modules);
    ASSERT_EQ(page->IsListEnd() ? 4 : 12, c.modules);
    if (!c.current) Kiro_SetVideoStoreTab(L"movie");
    const std::size_t nRequests = Requests().size();
    Fire(page->GetChannelScrollBar(), 1133);
    EXPECT_EQ(Requests().size() > nRequests, c.request);
    const auto lines = ActionLines();
    EXPECT_EQ(lines.size(), c.report ? 1u : 0u);
    if (c.report && !lines.empty()) { EXPECT_EQ(lines[0], L"useraction|channel_page|tv|content_area|触底|click|tv"); }
    page->Destroy();
  }
}

// At the list's end the reached-bottom event also goes to the columns that
// page on by themselves (here a star-rank column, which asks for its next
// batch and reports "换一换"); the columns of a feed page are not in the
// scroll list and are not told.
TEST_F(ChannelPageScrollTest, ReachingTheBottomTellsThePagingColumnsOfAnOrdinaryPageOnly) {
  struct Case {
    const char* name;
    const wchar_t* specialType;
    bool told;
  };
  for (const Case& c : {Case{"ordinary page", L"", true}, Case{"feed page", L"channelNewFeeds", false}}) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", c.specialType);
    auto page = LoadedPage(4, {kColumnModeRankStarRepresentative});
    ASSERT_TRUE(page->IsListEnd());
    const auto columns = page->GetColumnPanels();
    const auto nPaging = std::count_if(columns.begin(), columns.end(), [](const auto& entry) {
      return entry.second->GetColumnMode() == kColumnModeRankStarRepresentative;
    });
    ASSERT_GT(nPaging, 0);
    lx::plat::ClearStatisticReports();
    Fire(page->GetChannelScrollBar(), 1133);
    const auto lines = ActionLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L"useraction|channel_page|tv|column_area|换一换|click|tv"),
              c.told ? nPaging : 0);
    page->Destroy();
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"");
  }
}

TEST_F(ChannelPageScrollTest, DragEndsReportTheirDirectionAgainstTheLastDragEnd) {
  auto page = LoadedPage(12);
  IPwScrollView* pView = page->GetChannelScrollView();
  IPwScrollBar* pBar = page->GetChannelScrollBar();
  lx::plat::ClearStatisticReports();
  pView->SetScrollPos(0, 300);  // the bar's scroll end follows each move
  Fire(pBar, 1135);             // a drag that ends where the last one did
  pView->SetScrollPos(0, 100);
  const auto lines = ActionLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], L"useraction|channel_page|tv|content_area|向下拖动|click|tv");
  EXPECT_EQ(lines[1], L"useraction|channel_page|tv|content_area|向上拖动|click|tv");
}

TEST_F(ChannelPageScrollTest, UpdatePageReloadsTheForwardChannelAtOnceOthersLater) {
  struct Case {
    const wchar_t* id;
    bool atOnce;
  };
  for (const Case& c : {Case{L"choice", true}, Case{L"rank_channel_list", true}, Case{L"tv", false}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.id));
    lx::plat::ResetModuleListModel();
    lx::plat::SetChannelAttribute(c.id, L"strID", c.id);
    lx::plat::LoadModuleCatalogJson(c.id, lx::testing::ModulesJson(4));
    auto page = MakePage(c.id, false);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(0);
    EXPECT_EQ(Requests().size(), c.atOnce ? 1u : 0u);
    UiLoop::Instance().Advance(100);
    EXPECT_EQ(Requests().size(), 1u);
    page->Destroy();
  }
}

TEST_F(ChannelPageScrollTest, ForcedReloadTimerFollowsItsConfiguredInterval) {
  struct Case {
    int intervalMs;
    bool reloads;
  };
  for (const Case& c : {Case{60000, false}, Case{120000, true}}) {
    SCOPED_TRACE(std::to_string(c.intervalMs));
    lx::plat::ResetModuleListModel();
    WriteConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", c.intervalMs);
    auto page = LoadedPage(4);
    const std::size_t nRequests = Requests().size();
    UiLoop::Instance().Advance(120000);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Requests().size() > nRequests, c.reloads);
    page->Destroy();
  }
}

TEST_F(ChannelPageScrollTest, RestackPlacesEachColumnBelowThePreviousInListOrder) {
  auto page = LoadedPage(4);
  std::vector<CColumnPanel*> columns;
  for (int i = 0; i < 4; ++i) columns.push_back(page->GetColumnPanels().at(L"m" + std::to_wstring(i)));
  const LONG heights[] = {300, 120, 480, 90};
  for (int i = 0; i < 4; ++i) {
    SIZE size{};
    columns[i]->GetRootFrame()->GetSizePair(&size);
    columns[i]->GetRootFrame()->SetSize(size.cx, heights[i]);
  }
  page->RestackColumns();
  int top = columns[0]->m_nColumnTop;
  for (int i = 1; i < 4; ++i) {
    top += heights[i - 1];
    EXPECT_EQ(columns[i]->m_nColumnTop, top) << "column " << i;
  }
  Kiro_SetVideoStoreTab(L"movie");
  columns[3]->m_nColumnTop = 7;
  page->RestackColumns();
  EXPECT_EQ(columns[3]->m_nColumnTop, 7) << "only the current tab restacks";
}

}  // namespace

namespace {

TEST_F(ChannelPageScrollTest, ScrollEndAsksForTheNextPageEightModulesBeforeTheEnd) {
  // 32 modules of 40 loaded: position 24 is at least 32 - 8, position 23 is not.
  struct Case {
    int playerColumn;
    bool asks;
  };
  for (const Case& c : {Case{24, true}, Case{23, false}}) {
    SCOPED_TRACE(c.playerColumn);
    StartFeedChannel();
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(40));
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    for (int i = 0; i < 12 && page->_GetChannelListCount() < 32; ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    ASSERT_EQ(page->_GetChannelListCount(), 32);
    page->OnSetPlayerIndex(c.playerColumn, 1, 0, TRUE);
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), c.playerColumn);
    const std::size_t nRequests = Requests().size();
    Fire(page->GetChannelScrollView(), 0);
    EXPECT_EQ(Requests().size(), nRequests) << "a short-video page waits";
    UiLoop::Instance().Advance(3000);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Requests().size() > nRequests, c.asks);
    page->Destroy();
  }
}

// Scrolled down a little at a time, an ordinary page asks for its next page
// first at the scroll end where the highest filled column's index plus one
// reaches the module count minus 8, and not before.
TEST_F(ChannelPageScrollTest, AnOrdinaryPageAsksWhenOnePastItsHighestFilledColumnIsEightBeforeTheEnd) {
  auto page = LoadedPage(96, {42, 33, 4, 42});
  for (int i = 0; i < 12 && page->_GetChannelListCount() < 24; ++i) {
    page->_RequestNextPage(TRUE, FALSE, TRUE);
    Settle();
  }
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  const int nCount = page->_GetChannelListCount();
  ASSERT_EQ(nCount, 24);
  LONG nRange = 0;
  page->GetChannelScrollBar()->GetScrollRange(&nRange);
  int nAskedAt = -2;
  for (LONG y = 0; y <= nRange && nAskedAt == -2; y += 40) {
    pView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
    Fire(pView, 1);
    const int nHighest = HighestFilledIndex(*page);
    const std::size_t nRequests = Requests().size();
    Fire(pView, 0);
    if (Requests().size() > nRequests) nAskedAt = nHighest;
  }
  EXPECT_EQ(nAskedAt, nCount - 9) << "of " << nCount << " modules";
  Settle();
}

TEST_F(ChannelPageScrollTest, SwitchingBackRefreshesOnlyAfterTheShowInterval) {
  auto page = LoadedPage(4);
  const std::size_t nRequests = Requests().size();
  UiLoop::Instance().Advance(600000);
  page->SwitchTryRefreshList();
  EXPECT_EQ(Requests().size(), nRequests) << "within 900 s of the last load";
  UiLoop::Instance().Advance(300001);
  page->SwitchTryRefreshList();
  ASSERT_EQ(Requests().size(), nRequests + 1);
  EXPECT_EQ(Requests().back().lIsGetNewPage, 0) << "the shown columns' data again";
  Settle();
}

TEST_F(ChannelPageScrollTest, ABackgroundPageSendsItsFirstShowOnItsFirstShowOnly) {
  auto firstShows = [] {
    int n = 0;
    for (const auto& r : lx::plat::StatRecords()) n += r.nOperation == 8 && r.pageId == L"tv";
    return n;
  };
  struct Case {
    const char* name;
    bool background;
  };
  for (const Case& c : {Case{"loaded in the background", true}, Case{"loaded while current", false}}) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetTaboraStat();
    lx::plat::ResetModuleListModel();
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
    Kiro_SetVideoStoreTab(c.background ? L"movie" : L"tv");
    auto page = MakePage(L"tv", false);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(0);
    Settle();
    ASSERT_EQ(page->GetColumnPanels().size(), 4u);
    const int nBefore = firstShows();
    page->OnShowChannelPage();
    EXPECT_EQ(firstShows(), nBefore + (c.background ? 1 : 0));
    Kiro_SetVideoStoreTab(L"movie");
    page->OnShowChannelPage();
    EXPECT_EQ(firstShows(), nBefore + (c.background ? 1 : 0)) << "a second show sends nothing";
    page->Destroy();
  }
}

TEST_F(ChannelPageScrollTest, TheFirstOnlinePageFetchesTheSecondAndTheLoadFinishesOnce) {
  auto page = LoadedPage(16);
  int secondPages = 0;
  for (const auto& r : Requests()) secondPages += r.emGetMethod == 2 && r.pageContext == L"1";
  EXPECT_EQ(secondPages, 1) << "one automatic second page";
  EXPECT_EQ(page->_GetChannelListCount(), 8);
  page->_RequestNextPage(TRUE, FALSE, TRUE);
  Settle();
  int finished = 0;
  for (const auto& t : lx::plat::SentTopics()) finished += t.topic == L"OnPageLoadProcessFinished" && t.param == L"tv";
  EXPECT_EQ(finished, 1) << "broadcast once, at the second page";
}

// Showing a page asks for no modules, whether it has data or not: the
// panel orders the reload (UpdatePage), and only that requests.
TEST_F(ChannelPageScrollTest, ShowingAPageRequestsNothingUntilItsReloadIsOrdered) {
  struct Case {
    const char* name;
    bool bLoadedFirst;
  } cases[] = {{"no data yet", false}, {"loaded", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    if (c.bLoadedFirst) {
      page->UpdatePage(TRUE);
      Settle();
      ASSERT_FALSE(page->GetColumnPanels().empty());
    }
    const std::size_t nBefore = Requests().size();
    page->OnShowChannelPage();
    Settle();
    EXPECT_EQ(Requests().size(), nBefore);
    EXPECT_EQ(page->GetColumnPanels().empty(), !c.bLoadedFirst);
    page->UpdatePage(TRUE);
    Settle();
    EXPECT_GT(Requests().size(), nBefore) << "the ordered reload requests";
    page->Destroy();
    m_pages.clear();
  }
}

TEST_F(ChannelPageScrollTest, AnEmptyHiddenPageAsksToBeDestroyedOnTheNextTurn) {
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
  lx::plat::SetModuleListForcedResult(1, 5);
  lx::plat::SetModuleListForcedResult(2, 7);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  ASSERT_TRUE(page->GetColumnPanels().empty());
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  // The panel destroys the page it is asked about; the request is posted, so
  // the page's timer handler has returned by then (else ASan reports it).
  m_panel.onDestroy = [&] {
    page.reset();
    m_pages.clear();
  };
  UiLoop::Instance().Advance(1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_panel.destroyed, std::vector<std::wstring>{L"tv"});
  EXPECT_EQ(page, nullptr);
}

// A page hidden with its error panel and shown again within the same turn
// (a tab switched away and back) still asks its owner to drop it; the owner
// keeps the tab it shows.
TEST_F(ChannelPageScrollTest, APageShownAgainBeforeItsDestroyTimerLeavesTheDropToItsOwner) {
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
  lx::plat::SetModuleListForcedResult(1, 5);
  lx::plat::SetModuleListForcedResult(2, 7);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  page->OnShowChannelPage();
  UiLoop::Instance().Advance(1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_panel.destroyed, std::vector<std::wstring>{L"tv"});
}

}  // namespace

namespace {

CPlayerMovieControls* TrailerOf(CColumnPanel* pColumn) {
  for (CColumnContentFrame* p : pColumn->GetContentControls())
    if (auto* player = dynamic_cast<CPlayerMovieControls*>(p)) return player;
  return nullptr;
}

// The page's scrolling reaches its player columns: they hear it while the
// page scrolls and when it stops or a drag of the bar ends.
TEST_F(ChannelPageScrollTest, PlayerColumnsHearThePagesScrollingAndItsEnd) {
  auto page = LoadedPage(4, {42, 4});
  CPlayerMovieControls* trailer = TrailerOf(page->GetColumnPanels().at(L"m0"));
  ASSERT_TRUE(trailer);
  IPwElement* pView = page->GetChannelScrollView();
  Fire(pView, 1);
  EXPECT_TRUE(trailer->IsPageScrolling());
  Fire(pView, 0);
  EXPECT_FALSE(trailer->IsPageScrolling());
  Fire(pView, 1);
  Fire(page->GetChannelScrollBar(), 1135);
  EXPECT_FALSE(trailer->IsPageScrolling()) << "a drag end counts as a scroll end";
  page->Destroy();
}

// Every player column hears each scroll of the page and its end, wherever
// it stands: near the view, far below or above it, after a jump, and with
// its root outside the scroll panel's stack; at a scroll's end and at a
// drag's.
TEST_F(ChannelPageScrollTest, EveryPlayerColumnHearsEachScrollAndItsEndWhereverItStands) {
  struct Case {
    const char* name;
    bool bLooseFirst;  // the first column's root moves out of the stack
  } cases[] = {{"stacked", false}, {"first outside the stack", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = LoadedPlayerPage();
    ASSERT_EQ(page->_GetChannelListCount(), 24);
    IPwScrollView* pView = page->GetChannelScrollView();
    ASSERT_TRUE(pView);
    if (c.bLooseFirst) {
      IPwElement* pRoot = page->GetColumnPanels().at(L"m0")->GetRootFrame();
      ASSERT_TRUE(pRoot);
      CComQIPtr<IPwElement> spPanel(page->GetChannelScrollPanel());
      ASSERT_TRUE(spPanel);
      ASSERT_TRUE(SUCCEEDED(spPanel->RemoveChild(pRoot)));
      ASSERT_TRUE(SUCCEEDED(page->GetPageRoot()->AddChild(pRoot, 0)));
      page->RestackColumns();
      lx::plat::PwLayoutNow();
    }
    std::vector<std::pair<std::wstring, CPlayerMovieControls*>> players;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels())
      if (CPlayerMovieControls* p = TrailerOf(pPanel)) players.emplace_back(strKey, p);
    ASSERT_GE(players.size(), 10u);
    const LONG positions[] = {0, 0, 300, 2600, 100000, 99000, 5200, 5100, 40, 100000, 0, 7000, 0};
    int nStep = 0;
    for (LONG y : positions) {
      pView->SetScrollPos(0, y);
      lx::plat::PwLayoutNow();
      Fire(pView, 1);
      for (auto& [strKey, p] : players) EXPECT_TRUE(p->IsPageScrolling()) << lx::WideToUtf8(strKey) << " at " << y;
      // Every other step ends with a drag of the bar.
      if (nStep++ % 2) Fire(page->GetChannelScrollBar(), 1135);
      else Fire(pView, 0);
      for (auto& [strKey, p] : players)
        EXPECT_FALSE(p->IsPageScrolling()) << lx::WideToUtf8(strKey) << " ended at " << y;
    }
    page->Destroy();
  }
}

}  // namespace

namespace {

// A page loaded four modules at a time, with a column removed from its
// middle and one reloaded in place between batches: after each step the
// visible-area pass shows exactly the grids in view and a scroll reaches
// every player column, at the top, the middle and the bottom.
TEST_F(ChannelPageScrollTest, APageLoadedInBatchesShowsAndTellsWhatAWalkOverEveryColumnWould) {
  auto page = LoadedPage(32, {42, 33, 4, 42});
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  auto check = [&](const std::string& where, bool bScrolling) {
    RECT rcView{}, rcPanel{};
    pView->GetScreenRect(&rcView);
    page->GetChannelScrollPanel()->GetScreenRect(&rcPanel);
    int nShown = 0, nTold = 0;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
      IPwElement* pRoot = pPanel->GetRootFrame();
      if (!pRoot) continue;
      const RootPlace place = PlaceOf(pRoot, rcPanel);
      const RECT& rc = place.rc;
      if (CMoviesControls* pGrid = pPanel->GetMoviesControls()) {
        const bool bInView = place.bShown && rc.bottom >= rcView.top && rc.top <= rcView.bottom;
        EXPECT_EQ(bInView, pGrid->IsVisible() != FALSE) << where << ": " << lx::WideToUtf8(strKey);
        nShown += bInView ? 1 : 0;
      }
      CPlayerMovieControls* pPlayer = TrailerOf(pPanel);
      if (pPlayer && bScrolling) {
        EXPECT_TRUE(pPlayer->IsPageScrolling()) << where << ": " << lx::WideToUtf8(strKey);
        ++nTold;
      }
    }
    return std::make_pair(nShown, nTold);
  };
  auto checkAt = [&](const std::string& step) {
    int nShown = 0, nTold = 0;
    for (LONG y : {0L, 2600L, 100000L}) {
      pView->SetScrollPos(0, y);
      lx::plat::PwLayoutNow();
      Fire(pView, 1);  // scrolling: every player column hears it
      const auto [s, t] = check(step + " at " + std::to_string(y), true);
      Fire(pView, 0);
      page->UpdateVisibleArea(0, 0, 0, 0);
      nShown += s + check(step + " after the pass at " + std::to_string(y), false).first;
      nTold += t;
    }
    EXPECT_GT(nShown, 0) << step;
    EXPECT_GT(nTold, 0) << step;
  };
  // Keys m10.. fall between m1 and m2 in the map, m20.. between m2 and m3.
  int nBatches = 0;
  std::size_t nColumns = page->GetColumnPanels().size();
  for (int i = 0; i < 16 && page->_GetChannelListCount() < 32; ++i) {
    page->_RequestNextPage(TRUE, FALSE, TRUE);
    Settle();
    if (page->GetColumnPanels().size() == nColumns) continue;
    nColumns = page->GetColumnPanels().size();
    ++nBatches;
    checkAt("batch " + std::to_string(nBatches));
    if (nBatches == 2) {
      // A column leaves the middle of the stack, another reloads in place.
      ASSERT_TRUE(page->GetColumnPanels().count(L"m1"));
      page->OnRemoveNointerestColumnPanelFromUI(1, page->GetColumnPanels().at(L"m1")->GetColumnList());
      Settle();
      checkAt("a column removed");
      page->ReloadColumnByIndex(2);
      Settle();
      checkAt("a column reloaded");
      nColumns = page->GetColumnPanels().size();
    }
  }
  EXPECT_GE(nBatches, 4);
  EXPECT_GE(page->GetColumnPanels().size(), 24u);
  page->Destroy();
}

// The refresh pass after a batch tells every column in map order: the new
// ones, and the ones told before wherever they stand, filled or not.
TEST_F(ChannelPageScrollTest, ThePassAfterABatchTellsEveryColumnInMapOrder) {
  auto page = LoadedPage(32, {42, 33, 4, 42});
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  page->RecordColumnsTold(true);
  int nBatches = 0, nNewTold = 0, nOldTold = 0, nFarOrFilledTold = 0;
  for (int i = 0; i < 16 && page->_GetChannelListCount() < 32; ++i) {
    for (LONG y : {2600L, 0L}) {
      pView->SetScrollPos(0, y);
      lx::plat::PwLayoutNow();
      Fire(pView, 0);
    }
    std::map<CColumnPanel*, bool> before;  // column -> filled
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) before[pPanel] = pPanel->OnIsInVisibleArea() != FALSE;
    pView->SetScrollPos(0, nBatches % 2 ? 0 : 2600);
    lx::plat::PwLayoutNow();
    page->TakeColumnsTold();
    page->_RequestNextPage(TRUE, FALSE, TRUE);
    Settle();
    if (page->GetColumnPanels().size() == before.size()) continue;
    ++nBatches;
    SCOPED_TRACE("batch " + std::to_string(nBatches));
    const auto passes = page->TakeColumnsTold();
    auto itPass = std::find_if(passes.begin(), passes.end(), [&](const std::vector<CColumnPanel*>& v) {
      return std::any_of(v.begin(), v.end(), [&](CColumnPanel* p) { return !before.count(p); });
    });
    ASSERT_NE(itPass, passes.end()) << "a pass tells the new columns";
    RECT rcView{}, rcPanel{};
    pView->GetScreenRect(&rcView);
    page->GetChannelScrollPanel()->GetScreenRect(&rcPanel);
    const LONG h = rcView.bottom - rcView.top;
    const LONG nReachTop = rcView.top - rcPanel.top - h;
    const LONG nReachBottom = rcView.bottom - rcPanel.top + CColumnContentFrame::kNearViewDistance + h;
    std::vector<CColumnPanel*> expected;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
      expected.push_back(pPanel);
      auto itBefore = before.find(pPanel);
      if (itBefore == before.end()) {
        ++nNewTold;
        continue;
      }
      RECT rc{};
      if (IPwElement* pRoot = pPanel->GetRootFrame()) pRoot->GetRect(&rc);
      const bool bReach = rc.bottom >= nReachTop && rc.top <= nReachBottom;
      if (itBefore->second || !bReach) ++nFarOrFilledTold;
      else ++nOldTold;
    }
    EXPECT_EQ(expected, *itPass);
  }
  EXPECT_GE(nBatches, 4);
  EXPECT_GT(nNewTold, 0);
  EXPECT_GT(nOldTold, 0) << "unfilled columns within reach are told again";
  EXPECT_GT(nFarOrFilledTold, 0) << "and so are filled and far ones";
  page->RecordColumnsTold(false);
  page->Destroy();
}

}  // namespace

namespace {

// The first line where two dumps differ, with both lines; empty if none.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream la(a), lb(b);
  std::string x, y;
  for (int n = 1;; ++n) {
    const bool bx = static_cast<bool>(std::getline(la, x)), by = static_cast<bool>(std::getline(lb, y));
    if (!bx && !by) return "";
    if (bx != by || x != y) return "line " + std::to_string(n) + ": \"" + x + "\" against \"" + y + "\"";
  }
}

// The hot-filter columns in the top frame (filter strips, mode 71, and the
// hot filter bar, mode 2) are told by the visible-area passes like every
// other column: through a table of scrolls, resizes and filter switches the
// strips show their tiles, two pages run alike show the same trees and send
// the same exposure reports, and the passes after the load tell them.
TEST_F(ChannelPageScrollTest, TheHotFilterColumnsAreToldByThePassesAndShowTheirTiles) {
  struct Step {
    const char* what;
    LONG y;         // scroll position; -1 none
    LONG width;     // window width; 0 none
    int nextTiles;  // the first strip's next-button clicks
    int clickTile;  // the first strip's tile clicked by its name; -1 none
  };
  const Step kSteps[] = {
      {"top", 0, 0, 0, -1},          {"middle", 2600, 0, 0, -1},   {"bottom", 100000, 0, 0, -1},
      {"narrow", -1, 950, 0, -1},    {"up", 1200, 0, 0, -1},       {"next tiles", -1, 0, 2, -1},
      {"a tile", -1, 0, 0, 3},       {"wide", 0, 1799, 0, -1},     {"bottom again", 100000, 0, 1, -1},
      {"another tile", 0, 1366, 0, 1},
  };
  struct Run {
    std::vector<std::string> trees;  // per step, every hot-filter column
    std::vector<std::wstring> exposures;
    std::size_t hotFilterColumns = 0;
    bool hotFilterTold = false;  // by a pass after the load
  };
  auto run = [&] {
    Run out;
    EmptyColumnPool();
    EXPECT_EQ(lx::testing::Resize(m_spWindow, 1366, 800), S_OK);
    auto page = LoadedPage(12, {71, 33, 42, 2, 4, 71});
    for (int i = 0; i < 6 && page->_GetChannelListCount() < 12; ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    EXPECT_EQ(page->_GetChannelListCount(), 12);
    IPwScrollView* pView = page->GetChannelScrollView();
    EXPECT_TRUE(pView);
    if (!pView) return out;
    std::vector<CColumnPanel*> hotFilters;
    CTopGuessChaseFilterControls* pStrip = nullptr;
    for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
      const int nMode = pPanel->GetColumnMode();
      if (nMode != 71 && nMode != 2) continue;
      hotFilters.push_back(pPanel);
      for (CColumnContentFrame* p : pPanel->GetContentControls())
        if (auto* pTiles = dynamic_cast<CTopGuessChaseFilterControls*>(p); pTiles && !pStrip) pStrip = pTiles;
    }
    out.hotFilterColumns = hotFilters.size();
    EXPECT_TRUE(pStrip);
    if (!pStrip) return out;
    page->RecordColumnsTold(true);
    for (const Step& s : kSteps) {
      if (s.width) {
        EXPECT_EQ(lx::testing::Resize(m_spWindow, s.width, 800), S_OK);
      }
      if (s.y >= 0) {
        pView->SetScrollPos(0, s.y);
        lx::plat::PwLayoutNow();
        Fire(pView, 1);
        Fire(pView, 0);
      }
      for (int i = 0; i < s.nextTiles; ++i) pStrip->OnNextButtonClick(0, nullptr, nullptr);
      if (s.clickTile >= 0)
        pStrip->ClickItemById(CComBSTR((L"c" + std::to_wstring(s.clickTile)).c_str()).Detach());
      Settle();
      page->UpdateVisibleArea(0, 0, 0, 0);
      lx::plat::PwLayoutNow();
      std::string trees;
      for (CColumnPanel* pPanel : hotFilters)
        trees += lx::testing::DumpTreeUtf8(pPanel->GetRootFrame(), {.bText = true, .bPicture = true});
      out.trees.push_back(trees);
    }
    for (const auto& told : page->TakeColumnsTold())
      for (CColumnPanel* p : told)
        if (std::find(hotFilters.begin(), hotFilters.end(), p) != hotFilters.end()) out.hotFilterTold = true;
    page->RecordColumnsTold(false);
    out.exposures = lx::plat::ExposureReports();
    page->Destroy();
    return out;
  };
  // A first page leaves the process's pool and settings as the later ones
  // find them: the two compared come after it.
  run();
  const Run first = run();
  const Run again = run();
  EXPECT_EQ(first.hotFilterColumns, 6u);
  EXPECT_EQ(again.hotFilterColumns, first.hotFilterColumns);
  ASSERT_EQ(again.trees.size(), std::size(kSteps));
  ASSERT_EQ(first.trees.size(), std::size(kSteps));
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    EXPECT_NE(first.trees[i].find("GuessChasingFrame"), std::string::npos) << kSteps[i].what;
    EXPECT_EQ(FirstDifference(again.trees[i], first.trees[i]), "") << kSteps[i].what;
  }
  EXPECT_NE(first.trees[0], first.trees[6]) << "the steps change what the strips show";
  EXPECT_EQ(again.exposures, first.exposures);
  EXPECT_TRUE(first.hotFilterTold);
  EXPECT_TRUE(again.hotFilterTold);
}

}  // namespace

namespace {

// A scroll end before the list's end asks for the next module page exactly
// when a walk over every column finds a filled one at most eight modules
// before the end, through scrolls that fill columns, a removal, a reload in
// place and the pages that come in between.
TEST_F(ChannelPageScrollTest, EachScrollEndAsksByItsHighestFilledColumnThroughRemovalsAndReloads) {
  auto page = LoadedPage(96, {42, 33, 4, 42});
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  struct Step {
    const char* what;
    LONG y;  // -1: the bottom
    int remove = -1, reload = -1;
  };
  const Step kSteps[] = {
      {"top", 0},          {"a little down", 900}, {"bottom", -1},     {"top again", 0},
      {"bottom again", -1}, {"a removal", -1, 3},  {"middle", 2600},   {"a reload", -1, -1, 2},
      {"bottom", -1},      {"top", 0},            {"bottom", -1},     {"bottom", -1},
  };
  int nAsked = 0, nQuiet = 0;
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    if (s.remove >= 0 && page->_GetChannelListCount() > s.remove) {
      const std::wstring key = L"m" + std::to_wstring(s.remove);
      ASSERT_TRUE(page->GetColumnPanels().count(key));
      page->OnRemoveNointerestColumnPanelFromUI(s.remove, page->GetColumnPanels().at(key)->GetColumnList());
      Settle();
    }
    if (s.reload >= 0) {
      page->ReloadColumnByIndex(s.reload);
      Settle();
    }
    LONG y = s.y;
    if (y < 0) {
      LONG nRange = 0;
      page->GetChannelScrollBar()->GetScrollRange(&nRange);
      y = nRange;
    }
    pView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
    Fire(pView, 1);
    // Whether it asks, from the columns as the scroll left them.
    const int nShown = HighestFilledIndex(*page);
    const bool bAsks = !page->IsListEnd() && !page->IsPageLoading() && nShown + 1 >= page->_GetChannelListCount() - 8;
    const std::size_t nRequests = Requests().size();
    Fire(pView, 0);
    EXPECT_EQ(Requests().size() > nRequests, bAsks) << "highest filled " << nShown << " of " << page->_GetChannelListCount();
    (bAsks ? nAsked : nQuiet) += 1;
    Settle();
  }
  EXPECT_GT(nAsked, 0);
  EXPECT_GT(nQuiet, 0);
}

}  // namespace

namespace {

// The trailers far above the view hold the containers they were lent
// while in it; their players are played, paused, resumed on the player
// itself (as the control window does) and stopped. Whatever they do, a
// drag end and a scroll reach every one of them.
TEST_F(ChannelPageScrollTest, ScrollsReachTheFarColumnsWhetherTheyPlayOrNot) {
  lx::plat::MediaEntry e;
  e.id = L"lfclip";
  e.timeline = true;
  e.duration = 600.0;
  lx::plat::SetMediaEntry(e);
  lx::plat::SetDefaultMediaEntry(L"lfclip");
  auto page = LoadedPlayerPage();
  IPwScrollView* pView = page->GetChannelScrollView();
  ASSERT_TRUE(pView);
  // Down the page: the trailers coming into view borrow their containers.
  for (LONG y : {0, 2600, 5200, 7800}) {
    pView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
    Fire(pView, 1);
    Fire(pView, 0);
    UiLoop::Instance().Advance(5000);
    UiLoop::Instance().PumpUntilIdle();
  }
  // More than a view height above the view.
  auto farAbove = [&](CColumnPanel* pPanel) {
    RECT rcView{}, rcPanel{}, rc{};
    pView->GetScreenRect(&rcView);
    page->GetChannelScrollPanel()->GetScreenRect(&rcPanel);
    pPanel->GetRootFrame()->GetRect(&rc);
    OffsetRect(&rc, rcPanel.left, rcPanel.top);
    return rc.bottom < rcView.top - (rcView.bottom - rcView.top);
  };
  std::vector<std::pair<CColumnPanel*, CPlayerMovieControls*>> held;
  for (const auto& [strKey, pPanel] : page->GetColumnPanels()) {
    CPlayerMovieControls* p = TrailerOf(pPanel);
    if (p && p->GetPlayerContainer() && farAbove(pPanel)) held.emplace_back(pPanel, p);
  }
  ASSERT_GE(held.size(), 3u) << "too few trailers out of view hold a container";
  held.resize(3);
  auto player = [&](int i) { return held[i].second->GetPlayerContainer()->GetPlayer(); };
  auto play = [&](int i) { held[i].second->GetPlayerContainer()->Play(L"vid=lfclip"); };
  auto pause = [&](int i) { player(i)->Pause(); };
  auto resume = [&](int i) { player(i)->Play(CComBSTR(L"")); };
  auto stop = [&](int i) { player(i)->Stop(); };
  auto pump = [] { UiLoop::Instance().PumpUntilIdle(); };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"nothing plays", [] {}},
      {"0 and 1 start", [&] { play(0), play(1); }},
      {"0 and 1 play", [&] { play(0), play(1), pump(); }},
      {"1 paused, 2 plays", [&] { play(1), play(2), pump(), pause(1), pump(); }},
      {"1 resumed on the player", [&] { play(1), pump(), pause(1), pump(), resume(1); }},
      {"0 stopped at once", [&] { play(0), stop(0); }},
      {"2 played and stopped", [&] { play(2), pump(), stop(2), pump(); }},
      {"all three play", [&] { play(0), play(1), play(2), pump(); }},
  };
  auto scrolling = [&] {
    std::vector<bool> out;
    for (auto& [pPanel, p] : held) out.push_back(p->IsPageScrolling() != FALSE);
    return out;
  };
  auto playing = [&] {
    std::vector<bool> out;
    for (auto& [pPanel, p] : held) out.push_back(pPanel->IsPlayerPlaying() != FALSE);
    return out;
  };
  int nPlayingSeen = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    // A drag end: each column marked as scrolling hears it.
    for (auto& [pPanel, p] : held) p->CColumnContentFrame::OnPageScrolling();
    const std::vector<bool> bPlayingAtEnd = playing();
    Fire(page->GetChannelScrollBar(), 1135);
    const std::vector<bool> bEnded = scrolling();
    for (std::size_t i = 0; i < held.size(); ++i) {
      EXPECT_FALSE(bEnded[i]) << "column " << i << " at the drag end";
      nPlayingSeen += bPlayingAtEnd[i];
    }
    // A scroll: each hears it.
    for (auto& [pPanel, p] : held) p->CColumnContentFrame::OnPageScrollEnd();
    Fire(pView, 1);
    const std::vector<bool> bScrolled = scrolling();
    for (std::size_t i = 0; i < held.size(); ++i)
      EXPECT_TRUE(bScrolled[i]) << "column " << i << " at the scroll";
    Fire(pView, 0);
    pump();
  }
  EXPECT_GE(nPlayingSeen, 4) << "the table played too little";
  page->Destroy();
}

// Switching a feed page into view gives its stack frame the top margin the
// page was set up with: 122 on the feed page, 0 on its sub-channel page and
// 50 on the feed tag page.
TEST_F(ChannelPageScrollTest, SwitchingAFeedPageKeepsItsStackFrameMargin) {
  struct Case {
    const char* what;
    const wchar_t* id;
    int navigateType;
    LONG top;
  } cases[] = {
      {"feed page", L"tv", 2, 122},
      {"feed sub-channel page", L"tv", NAVIGATE_TYPE_SUBCHANNEL, 0},
      {"feed tag page", L"tag_page", 2, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetChannelAttribute(c.id, L"strID", c.id);
    lx::plat::SetChannelAttribute(c.id, L"specialChannelType", L"channelNewFeeds");
    lx::plat::LoadModuleCatalogJson(c.id, lx::testing::ModulesJson(2, {4}));
    auto page = MakePage(c.id);
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    CComPtr<IPwElement> spFrame = Find(*page, L"ChannelStackPanelFrame");
    ASSERT_TRUE(spFrame);
    for (BOOL bVisible : {TRUE, FALSE}) {
      page->OnSwitchChannelPage(bVisible);
      RECT rc{};
      spFrame->GetMargin(&rc);
      EXPECT_EQ(rc.top, c.top) << "visible " << bVisible;
      EXPECT_EQ(Hidden(spFrame), !bVisible);
    }
    page->Destroy();
    lx::plat::SetChannelAttribute(c.id, L"specialChannelType", L"");
  }
}

// Switched into view with its bar at the end of its content, a page whose
// list goes on asks for the next module page, also when the content just
// fills the view (nothing to scroll); content shorter than the view, or a
// bar above the end, asks nothing.
TEST_F(ChannelPageScrollTest, SwitchingIntoViewAtTheEndAsksForTheNextPage) {
  struct Case {
    const char* what;
    LONG extraHeight;  // beyond the view that shows the whole content: -1 none
    bool asks;
  } cases[] = {
      {"above the end", -1, false},
      {"content filling the view", 0, true},
      {"content shorter than the view", 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    auto page = LoadedPage(60);
    ASSERT_LT(page->_GetChannelListCount(), 60) << "the list goes on";
    IPwScrollBar* pBar = page->GetChannelScrollBar();
    ASSERT_TRUE(pBar);
    LONG nRange = 0;
    pBar->GetScrollRange(&nRange);
    ASSERT_GT(nRange, 0);
    if (c.extraHeight >= 0) {
      // The view grows by the range and the extra height.
      m_spWindow->SetSize(1200, 800 + nRange + c.extraHeight);
      m_spHostFrame->SetSize(1200, 800 + nRange + c.extraHeight);
      lx::plat::PwLayoutNow();
      pBar->GetScrollRange(&nRange);
      ASSERT_EQ(nRange, 0);
    }
    ASSERT_FALSE(page->IsPageLoading());
    const std::size_t nBefore = Requests().size();
    lx::plat::SetModuleListHoldAnswers(true);
    page->OnSwitchChannelPage(TRUE);
    EXPECT_EQ(Requests().size(), nBefore + (c.asks ? 1u : 0u));
    lx::plat::SetModuleListHoldAnswers(false);
    lx::plat::ReleaseModuleListAnswers();
    Settle();
    page->Destroy();
    m_spWindow->SetSize(1200, 800);
    m_spHostFrame->SetSize(1200, 800);
    lx::plat::PwLayoutNow();
  }
}

}  // namespace
