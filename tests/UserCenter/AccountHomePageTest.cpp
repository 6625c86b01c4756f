// The account home tab: which modules become which columns and where they
// stand, rebinding on a second list, the cards of the columns in view only,
// the drag reports, the hot-spots player through the real pool, the
// visible-area answers and the defaults of a page that keeps them.
#include "UserCenter/AccountHomePage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnPanel/ColumnPanel.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MoviesControls.h"
#include "pw/PwUtil.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/HotSpotsPlayerPoolSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "dromel/PictureService.h"

namespace {

using Texts = std::vector<std::wstring>;

// The container's side: the card pool.
class FakeAccountCallback : public IAccountPageCallback {
 public:
  // The container answers with empty rectangles on purpose: the page takes its scroll rectangles
  // from its own view and panel, so a page that passed the container's answer on would fail the
  // rectangle tests.
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  // Handed out as a weak pointer, so the page does not own the pool; it stays alive through
  // m_spPool below.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  std::shared_ptr<CMovieTemplateManager> m_spPool = CMovieTemplateManager::GetInstance();
};

// A module "name" with nEntries entries of nItems items each (an account's
// module entries hold their items themselves).
void AddModule(IRkData* pList, const wchar_t* pszName, int nEntries, int nItems) {
  CComPtr<IRkData> spModule;
  // The index -1 appends, so the modules keep the order of the calls, and a name given twice makes
  // two children rather than replacing the first.
  pList->InsertChild(pszName, -1, &spModule);
  spModule->SetString(L"strName", pszName);
  for (int e = 0; e < nEntries; ++e) {
    CComPtr<IRkData> spEntry;
    spModule->InsertChild((L"entry" + std::to_wstring(e)).c_str(), -1, &spEntry);
    for (int i = 0; i < nItems; ++i) {
      CComPtr<IRkData> spItem;
      // Items go in without a key and are reached by position. Their cids start again at c0 in
      // each entry, so a cid does not tell two modules apart.
      spEntry->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
      spItem->SetString(L"title", (L"t" + std::to_wstring(i)).c_str());
    }
  }
}

// One module of a test list. No entries at all and an entry without items are different inputs,
// and the column test tries both for the most-popular module.
struct ModuleSpec {
  const wchar_t* name;
  int entries;
  int items;
};

// Enough columns to scroll through.
const std::vector<ModuleSpec> kManyModules = {{L"m0", 1, 12}, {L"m1", 1, 12}, {L"m2", 1, 12}, {L"m3", 1, 12},
                                              {L"m4", 1, 12}, {L"m5", 1, 12}, {L"m6", 1, 12}, {L"m7", 1, 12}};

// The order of the specs matters: a module's position in this list is the index its column is
// expected to carry.
CComPtr<IRkData> MakeList(const std::vector<ModuleSpec>& modules) {
  CComPtr<IRkData> spList;
  Util::Data::CreateRkData(&spList);
  for (const ModuleSpec& m : modules) AddModule(spList, m.name, m.entries, m.items);
  return spList;
}

// The fixture builds its page on first use through Page(). A test that needs a fresh page resets
// m_spPage, and the next call to Page() makes another in the same host frame.
class AccountHomePageTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_spHostFrame->SetSize(1200, 700);
    // The pool outlives a single page, so it is emptied here; otherwise the click test could not
    // count on "no player yet" at its start.
    lx::testing::EmptyHotSpotsPool();
  }
  void TearDown() override {
    // The page goes first because its frame sits in the host frame, which belongs to the base
    // fixture.
    m_spPage.reset();
    VideoStoreFixture::TearDown();
  }
  // The page as its columns see it.
  IChannelPageCallBack& AsCallback() { return Page(); }
  // Creates the page when there is none. The log is cleared afterwards, so pool and player calls
  // made during creation do not show up in what a test compares. A failed Create is reported but
  // does not stop the test.
  CAccountHomePage& Page() {
    if (!m_spPage) {
      m_spPage = std::make_unique<CAccountHomePage>();
      EXPECT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
      m_log.Clear();
    }
    return *m_spPage;
  }
  // Runs a layout pass only; queued loop work is not pumped here.
  void Pump() { lx::plat::PwLayoutNow(); }
  // name:mode@index, in map order.
  std::wstring Columns() {
    std::wstring out;
    // Only these five names are looked up. A module with another name, the empty one included,
    // shows only as a gap in the indexes: "a:4@0 b:4@2" means something stood at 1.
    for (const wchar_t* name : {L"a", L"b", L"c", L"最受欢迎", L"x"}) {
      CColumnPanel* p = Page().GetColumn(name);
      if (!p) continue;
      out += (out.empty() ? L"" : L" ") + std::wstring(name) + L":" + std::to_wstring(p->GetColumnTemplateMode()) +
             L"@" + std::to_wstring(p->GetColumnIndex());
    }
    return out;
  }
  // Typed reports are left out, so the expected lists hold just the user action lines.
  static Texts ActionLines() {
    Texts out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) out.push_back(r.Line());
    return out;
  }
  static void Fire(IPwElement* pElement, LONG nEventId) {
    CComQIPtr<IPwEventSupporter> spEvents(pElement);
    // A failed assertion leaves only this helper; the calling test runs on and fails at its own
    // checks.
    ASSERT_TRUE(spEvents);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spEvents->FireEvent(nEventId, spData);
  }
  // The video surface of the most-popular column and an item for it, as
  // the column hands them to the page.
  IPwElement* HotSpotsSurface() {
    // Null when the column is missing or when its content is not the hot-spots player kind, as for
    // a most-popular module that is not first in the list.
    CColumnPanel* pColumn = Page().GetColumn(L"最受欢迎");
    auto* pCards = pColumn ? lx::testing::ContentOf<CHotSpotsPlayerMovieControls>(*pColumn) : nullptr;
    return pCards ? pCards->GetVideoSurface() : nullptr;
  }
  static CComPtr<IRkData> ClipItem() {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetString(L"vid", L"clip");
    return sp;
  }
  // The overlay's hover; -1 without an overlay.
  static int OverlayHover() {
    CHotSpotsPlayerManager* p = lx::testing::PooledHotSpotsManager();
    return p && p->GetPlayCtrlWnd() ? p->GetPlayCtrlWnd()->IsHover() : -1;
  }
  // The player's play and pause calls.
  static Texts PlayAndPause() {
    // Stop calls are dropped from the result, so the cases compare only what a click does to a
    // player that stays where it is.
    Texts out;
    for (const auto& c : lx::testing::HotSpotsPlayerCommands())
      if (c != L"Stop") out.push_back(c);
    return out;
  }
  FakeAccountCallback m_callback;
  // Declared after m_callback, whose address the page was given, so the callback still exists
  // whenever the page is destroyed.
  std::unique_ptr<CAccountHomePage> m_spPage;
};

TEST_F(AccountHomePageTest, ModulesBecomeColumnsByTheFirstModulesNameAndData) {
  struct Case {
    const char* name;
    std::vector<ModuleSpec> modules;
    const wchar_t* columns;
    bool hotSpots;  // GetHotSpotsItemCount answers the hot-spots column's count, else -1
  };
  // Mode 33 needs the most-popular module to be first and to have items; otherwise a column gets
  // mode 4. The index is the position in the list, skipped modules included: with an empty
  // most-popular module in front, "a" still gets 1, not 0. For a repeated name the last position
  // wins, so a, b, a leaves "a" at 2.
  const Case cases[] = {
      {"most popular with data", {{L"最受欢迎", 1, 6}, {L"a", 1, 4}, {L"b", 1, 4}}, L"a:4@1 b:4@2 最受欢迎:33@0", true},
      {"most popular, its entry without items", {{L"最受欢迎", 1, 0}, {L"a", 1, 4}}, L"a:4@1", false},
      {"most popular without entries", {{L"最受欢迎", 0, 0}, {L"a", 1, 4}, {L"b", 1, 4}}, L"a:4@1 b:4@2", false},
      {"another first name", {{L"x", 1, 4}, {L"a", 1, 4}}, L"a:4@1 x:4@0", false},
      {"most popular later is ordinary", {{L"a", 1, 4}, {L"最受欢迎", 1, 6}}, L"a:4@0 最受欢迎:4@1", true},
      {"an empty name", {{L"a", 1, 4}, {L"", 1, 4}, {L"b", 1, 4}}, L"a:4@0 b:4@2", false},
      {"a name twice: the later index", {{L"a", 1, 4}, {L"b", 1, 4}, {L"a", 1, 4}}, L"a:4@2 b:4@1", false},
      {"no modules", {}, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new page, since columns of an earlier list stay on a page when the next
    // list no longer names them.
    m_spPage.reset();
    Page().ResetHomePageList(MakeList(c.modules));
    EXPECT_EQ(Columns(), c.columns);
    CColumnPanel* pPopular = Page().GetColumn(L"最受欢迎");
    EXPECT_EQ(pPopular != nullptr, c.hotSpots);
    // 5 is not the index of a column in any of these lists, so the answer has to come from the
    // most-popular column itself and not from a lookup by index.
    EXPECT_EQ(Page().GetHotSpotsItemCount(5), pPopular ? pPopular->GetHotSpotsItemCount() : -1);
    // Only the player column must have a count above zero; for the ordinary column of that name
    // the count just has to match.
    if (pPopular && pPopular->GetColumnTemplateMode() == 33) {
      EXPECT_GT(pPopular->GetHotSpotsItemCount(), 0);
    }
    EXPECT_EQ(Page().GetLayoutColumnCount(), 6);
    // Every column frame is in the stack panel.
    for (const wchar_t* name : {L"a", L"b", L"x", L"最受欢迎"}) {
      CColumnPanel* p = Page().GetColumn(name);
      if (!p) continue;
      CComPtr<IPwElement> spParent;
      ASSERT_TRUE(p->GetRootFrame());
      p->GetRootFrame()->GetParent(&spParent);
      EXPECT_EQ(spParent.p, static_cast<IPwElement*>(Page().GetStackPanel()));
    }
  }
}

TEST_F(AccountHomePageTest, ANullListOnlyLogsAndASecondListRebindsTheColumns) {
  // A null list makes no columns and leaves the page usable: the same page takes a real list right
  // after.
  Page().ResetHomePageList(nullptr);
  EXPECT_EQ(Page().GetColumnCount(), 0u);
  Page().ResetHomePageList(MakeList({{L"a", 1, 4}, {L"b", 1, 4}}));
  CColumnPanel* pA = Page().GetColumn(L"a");
  CColumnPanel* pB = Page().GetColumn(L"b");
  ASSERT_TRUE(pA && pB);
  // The same two names in swapped order: the column objects must stay while their indexes change
  // places, "a" going from 0 to 1.
  CComPtr<IRkData> spSecond = MakeList({{L"b", 1, 4}, {L"a", 1, 4}});
  Page().ResetHomePageList(spSecond);
  EXPECT_EQ(Page().GetColumnCount(), 2u);
  EXPECT_EQ(Page().GetColumn(L"a"), pA) << "rebound, not made again";
  EXPECT_EQ(Page().GetColumn(L"b"), pB);
  EXPECT_EQ(Columns(), L"a:4@1 b:4@0");
  CComPtr<IRkData> spA;
  // Position 1 of the second list is the record of "a". Comparing pointers shows that the old
  // column let go of the first list's record.
  spSecond->GetChildAt(1, &spA);
  EXPECT_EQ(pA->GetColumnList(), spA.p) << "bound to the new record";
  // A module no longer listed keeps its column.
  Page().ResetHomePageList(MakeList({{L"a", 1, 4}}));
  EXPECT_EQ(Page().GetColumnCount(), 2u);
}

// The hot-spots column asks for its lead cover only while it is shown, and
// it is bound before the tab shows it: the tab binds it again once laid out,
// so the lead video's cover is asked for.
TEST_F(AccountHomePageTest, TheHotSpotsColumnAsksForItsLeadCover) {
  struct Case {
    const wchar_t* first;
    std::size_t covers;
  };
  // The same six items give one request under the most-popular name and none under an ordinary
  // first name, so the request comes from the player column and not from the cards.
  for (const Case& c : {Case{L"最受欢迎", 1}, Case{L"a", 0}}) {
    SCOPED_TRACE(testing::Message() << c.first);
    m_spPage.reset();
    CComPtr<IRkData> spList = MakeList({{c.first, 1, 6}, {L"b", 1, 6}});
    CComPtr<IRkData> spModule, spEntry, spLead;
    spList->GetChildAt(0, &spModule);
    spModule->GetChildAt(0, &spEntry);
    spEntry->GetChildAt(0, &spLead);
    // Only the lead item gets this picture, under a file name of its own, so the count below
    // cannot pick up another item's cover.
    spLead->SetString(L"pic_640_360", L"https://pic.lumenfold.test/account/lead.jpg");
    // The request record keeps growing over the cases, so only what was added after this point is
    // counted.
    const std::size_t nBefore = lx::plat::PictureRequests().size();
    Page().ResetHomePageList(spList);
    Pump();
    const auto requests = lx::plat::PictureRequests();
    std::size_t n = 0;
    for (std::size_t i = nBefore; i < requests.size(); ++i)
      if (requests[i].find(L"lead.jpg") != std::wstring::npos) ++n;
    // Exactly one: the column is bound twice, and a count of 2 would mean that both binds asked
    // for the cover.
    EXPECT_EQ(n, c.covers);
  }
}

TEST_F(AccountHomePageTest, EachColumnStartsTwentyPixelsBelowTheOneBefore) {
  Page().ResetHomePageList(MakeList({{L"最受欢迎", 1, 6}, {L"a", 1, 6}, {L"b", 1, 6}}));
  CColumnPanel* pHot = Page().GetColumn(L"最受欢迎");
  CColumnPanel* pA = Page().GetColumn(L"a");
  CColumnPanel* pB = Page().GetColumn(L"b");
  ASSERT_TRUE(pHot && pA && pB);
  EXPECT_EQ(pHot->m_nColumnTop, 0);
  // With a gap of 20, a top of exactly 20 would mean that the hot-spots column above has no
  // height.
  EXPECT_GT(pA->m_nColumnTop, 20);
  EXPECT_EQ(pB->m_nColumnTop, pA->GetColumnBottom() + 20);
}

TEST_F(AccountHomePageTest, TheScrollRectanglesAreTheElementsWindowRectangles) {
  ::MoveWindow(m_hMainDialog, 240, 420, 1200, 700, TRUE);
  Page().ResetHomePageList(MakeList(kManyModules));
  Pump();
  CComQIPtr<IPwElement> spView(Page().GetScrollView());
  CComQIPtr<IPwElement> spPanel(Page().GetStackPanel());
  ASSERT_TRUE(spView && spPanel);
  RECT rcView{}, rcViewScreen{}, rcPanel{};
  spView->GetWindowRect(&rcView);
  spView->GetScreenRect(&rcViewScreen);
  spPanel->GetWindowRect(&rcPanel);
  // The dialog was moved away from the screen's origin so that the two kinds of coordinates
  // differ. If they were equal, the checks below would pass for a page that answered in screen
  // coordinates.
  ASSERT_NE(rcView, rcViewScreen);
  IChannelPageCallBack* pCallBack = &Page();
  EXPECT_EQ(pCallBack->GetScrollViewRect(), rcView);
  EXPECT_EQ(pCallBack->GetScrollPanelRect(), rcPanel);
}

TEST_F(AccountHomePageTest, OnlyTheColumnsInViewKeepTheirCards) {
  Page().ResetHomePageList(MakeList(kManyModules));
  Pump();
  IPwScrollView* pView = Page().GetScrollView();
  ASSERT_TRUE(pView);
  // Lists the columns whose cards are visible, in module order, so that it can be compared with
  // the expected string as it stands.
  auto inView = [&]() {
    std::wstring out;
    for (const ModuleSpec& m : kManyModules) {
      const wchar_t* name = m.name;
      CColumnPanel* p = Page().GetColumn(name);
      if (p && p->GetMoviesControls() && p->GetMoviesControls()->IsVisible()) out += name;
    }
    return out;
  };
  struct Case {
    const char* name;
    LONG scroll;
    bool hideView;
    int geometryOnly;
  };
  const Case cases[] = {
      {"top", 0, false, 0},
      {"far down", 100000, false, 0},
      {"back to the top", 0, false, 0},
      {"hidden view", 0, true, 0},
      {"hidden view, rectangles only", 0, true, 1},
  };
  // The cases run on one page in order, and their results are kept by name for the comparisons
  // after the loop.
  std::map<std::string, std::wstring> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pView->SetHidden(c.hideView ? TRUE : FALSE);
    // The expected set is worked out from the rectangles after layout, so it does not matter at
    // which pixel a scroll to 100000 really stops.
    pView->SetScrollPos(0, c.scroll);
    Pump();
    Page().UpdateVisibleArea(1, 0, c.geometryOnly, 0);
    // The expected set by the rule: frames overlapping the view, edges in.
    RECT rcView{}, rcPanel{};
    pView->GetScreenRect(&rcView);
    Page().GetStackPanel()->GetScreenRect(&rcPanel);
    std::wstring expected;
    for (const ModuleSpec& m : kManyModules) {
      const wchar_t* name = m.name;
      CColumnPanel* p = Page().GetColumn(name);
      ASSERT_TRUE(p);
      RECT rc{};
      p->GetRootFrame()->GetRect(&rc);
      // The frame's rectangle is relative to the stack panel, so the panel's screen position is
      // added. With the panel's top at -300, a frame from 320 to 600 stands at 20 to 300 on the
      // screen.
      OffsetRect(&rc, rcPanel.left, rcPanel.top);
      // Touching counts as in view here: a frame whose bottom equals the view's top keeps its
      // cards. A hidden view keeps none, unless the call asks for rectangles only.
      const bool bIn = (c.geometryOnly || !c.hideView) && rc.bottom >= rcView.top && rc.top <= rcView.bottom;
      if (bIn) expected += name;
    }
    EXPECT_EQ(inView(), expected);
    seen[c.name] = inView();
  }
  // Guards against a run in which both the expected and the actual sets are empty and the loop
  // proves nothing.
  EXPECT_EQ(seen["top"].substr(0, 2), L"m0");
  EXPECT_NE(seen["top"], seen["far down"]) << "scrolling changes the columns that keep cards";
  EXPECT_EQ(seen["hidden view"], L"");
  EXPECT_EQ(seen["hidden view, rectangles only"], seen["top"]);
}

TEST_F(AccountHomePageTest, DragEndsReportTheirDirectionOnce) {
  Page().ResetHomePageList(MakeList(kManyModules));
  Pump();
  IPwScrollView* pView = Page().GetScrollView();
  CComPtr<IPwScrollBar> spBar;
  pView->GetScrollBar(&spBar);
  ASSERT_TRUE(spBar);
  const std::wstring kDown = L"useraction|channel_page|account_page|content_area|向下拖动|click|account_page";
  const std::wstring kUp = L"useraction|channel_page|account_page|content_area|向上拖动|click|account_page";
  struct Case {
    LONG y;
    const wchar_t* report;  // null: none
  };
  // Each position is compared with the one before: 0 to 300 is down, 300 to 300 is no move, 300 to
  // 120 is up and 120 to 500 is down. The first case stays at 0, so it reports nothing.
  const Case cases[] = {{0, nullptr}, {300, kDown.c_str()}, {300, nullptr}, {120, kUp.c_str()}, {500, kDown.c_str()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    lx::plat::ClearStatisticReports();
    // Moving the scroll position already ends a scroll and sends the report. The event fired next
    // finds the position unchanged, so a total of one line shows that the page remembers where the
    // last scroll ended.
    pView->SetScrollPos(0, c.y);
    // A second end at the same place reports nothing.
    Fire(spBar, 1135);
    Texts lines = ActionLines();
    if (c.report) {
      EXPECT_EQ(lines, Texts{c.report});
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
  // The bottom steps back one pixel; at 0 it stays.
  POINT pos{};
  pView->SetScrollPos(0, 200);
  Fire(spBar, 1133);
  pView->GetScrollPos(&pos);
  EXPECT_EQ(pos.y, 199);
  pView->SetScrollPos(0, 0);
  Fire(spBar, 1133);
  pView->GetScrollPos(&pos);
  EXPECT_EQ(pos.y, 0);
}

TEST_F(AccountHomePageTest, CoverClicksStartPauseAndResumeThePlayer) {
  Page().ResetHomePageList(MakeList({{L"最受欢迎", 1, 8}, {L"a", 1, 4}}));
  EXPECT_EQ(AsCallback().GetHotSpotPlayerIndex(), -1) << "no player yet";
  EXPECT_FALSE(Page().IsHotSpotsPlayerActive());
  const std::wstring kPause = L"useraction|channel_page|account_page|left_Player|快捷暂停播放|click|account_page";
  const std::wstring kPlay = L"useraction|channel_page|account_page|left_Player|快捷开始播放|click|account_page";
  struct Case {
    const char* name;
    int column;
    int statusBefore;  // 0: no player yet
    Texts pool;
    Texts placed;
    Texts playAndPause;
    int statusAfter;
    Texts reports;
    int playerColumn;
  };
  // The cases share one page and one player, so their order counts. A click on the column that
  // holds the player pauses at status 4, plays at 5 and does nothing at 1; a click on another
  // column moves the player there, which leaves it at 1.
  const Case cases[] = {
      {"first click takes the pool's player and moves it", 0, 0, {L"Release", L"Reference"}, {L"0,0,0"}, {}, 1, {}, 0},
      {"playing: pause", 0, 4, {}, {}, {L"Pause"}, 5, {kPause}, 0},
      {"paused: play", 0, 5, {}, {}, {L"Play"}, 4, {kPlay}, 0},
      {"idle: nothing", 0, 1, {}, {}, {}, 1, {}, 0},
      {"another column: moved there", 3, 4, {}, {L"3,0,0"}, {}, 1, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.statusBefore) lx::testing::DriveHotSpotsPlayer(c.statusBefore);
    // The hover is set before the click so that its loss can be seen: a case that places the
    // player must end at 0, the others must keep 1.
    if (CHotSpotsPlayerManager* p = lx::testing::PooledHotSpotsManager(); p && p->GetPlayCtrlWnd())
      p->GetPlayCtrlWnd()->SetHover(1);
    // Cleared after the status and hover were set up, so only calls made by the click itself are
    // compared.
    m_log.Clear();
    lx::plat::ClearStatisticReports();
    Page().ToggleHotSpotsPlay(c.column);
    EXPECT_EQ(lx::testing::HotSpotsPoolCalls(m_log), c.pool);
    // A placement reads column, index within the column, start second: "3,0,0" is column 3, first
    // video, from the start.
    EXPECT_EQ(lx::testing::HotSpotsPlacements(m_log), c.placed);
    EXPECT_EQ(PlayAndPause(), c.playAndPause);
    ASSERT_TRUE(lx::testing::PooledHotSpotsManager());
    EXPECT_EQ(lx::testing::PooledHotSpotsManager()->GetPlayerStatus(), c.statusAfter);
    EXPECT_EQ(std::wstring(lx::testing::PooledHotSpotsManager()->GetChannelPageID().GetString()), L"account_page");
    EXPECT_EQ(OverlayHover(), c.placed.empty() ? 1 : 0) << "a move takes the hover off the player";
    EXPECT_EQ(ActionLines(), c.reports);
    EXPECT_EQ(Page().GetPlayerColumn(), c.playerColumn);
  }
  lx::testing::DriveHotSpotsPlayer(4);
  // The player now stands in column 3, so the 0 is the index within the column and not the
  // column's number.
  EXPECT_EQ(AsCallback().GetHotSpotPlayerIndex(), 0);
  EXPECT_TRUE(Page().IsHotSpotsPlayerActive());
  lx::testing::DriveHotSpotsPlayer(1);
  EXPECT_EQ(AsCallback().GetHotSpotPlayerIndex(), -1) << "idle";
  // Another page took the manager: the next request takes it back.
  CHotSpotsPlayerManager* pOther = nullptr;
  lx::testing::HotSpotsPool()->ReleasePlayerInstance();
  lx::testing::HotSpotsPool()->ReferenceUnusedInstance(&pOther);
  // The pool hands out the same manager again, so pOther is the object the page used before and
  // now carries another page's id.
  ASSERT_EQ(pOther, lx::testing::PooledHotSpotsManager());
  pOther->Init(L"tv", nullptr);
  m_log.Clear();
  ASSERT_TRUE(HotSpotsSurface());
  Page().SetHotSpotsPlayerFrame(HotSpotsSurface(), ClipItem(), 0, 2, nullptr);
  EXPECT_EQ(lx::testing::HotSpotsPoolCalls(m_log), (Texts{L"Release", L"Reference"}));
  EXPECT_EQ(std::wstring(pOther->GetChannelPageID().GetString()), L"account_page");
  EXPECT_EQ(lx::testing::HotSpotsPlacements(m_log), Texts{L"0,2,0"}) << "no position record: from the start";
  m_log.Clear();
  IPwElement* pOverlay = pOther->GetPlayCtrlWnd() ? pOther->GetPlayCtrlWnd()->GetRoot() : nullptr;
  ASSERT_TRUE(pOverlay);
  // Shrunk to a size it would not have by itself, so that finding kWidth afterwards proves a new
  // layout pass over the overlay.
  pOverlay->SetSize(10, 10);
  Page().SetHotSpotsPlayerFrame(HotSpotsSurface(), ClipItem(), 0, 3, MakeHotSpotsPlayerPos(30));
  EXPECT_EQ(lx::testing::HotSpotsPlacements(m_log), Texts{L"0,3,30"}) << "the card's seconds reach the manager";
  SIZE size{};
  pOverlay->GetSize(&size);
  EXPECT_EQ(size.cx, CHotSpotsPlayCtrlWnd::kWidth) << "the overlay laid out again";
  // The move has taken the hover off, so the 1 checked next can only come from SetHotSpotsHover.
  ASSERT_EQ(OverlayHover(), 0);
  Page().SetHotSpotsHover(TRUE);
  EXPECT_EQ(OverlayHover(), 1);
  lx::testing::DriveHotSpotsPlayer(4);
  Page().SetHidden(TRUE);
  EXPECT_EQ(lx::testing::PooledHotSpotsManager()->GetPlayerStatus(), 1) << "hiding stops the player";
  EXPECT_TRUE(Page().IsHidden());
  // Set to playing again because hiding has already stopped it; otherwise status 1 after Destroy
  // would prove nothing.
  lx::testing::DriveHotSpotsPlayer(4);
  Page().Destroy();
  EXPECT_EQ(lx::testing::PooledHotSpotsManager()->GetPlayerStatus(), 1) << "so does the teardown";
  EXPECT_EQ(Page().GetPlayerColumn(), -1);
  EXPECT_EQ(AsCallback().GetHotSpotPlayerIndex(), -1) << "the manager is dropped";
  EXPECT_EQ(Page().GetColumnCount(), 0u);
}

TEST_F(AccountHomePageTest, WithoutTheMostPopularColumnThePlayerIndexDoesNothing) {
  Page().ResetHomePageList(MakeList({{L"a", 1, 4}}));
  // Without a most-popular column the call is ignored and the player column stays -1. The
  // identical call below is taken once that column exists, on the same page.
  Page().OnSetPlayerIndex(2, 0, 1, 0);
  EXPECT_EQ(Page().GetPlayerColumn(), -1);
  Page().ResetHomePageList(MakeList({{L"最受欢迎", 1, 8}}));
  Page().OnSetPlayerIndex(2, 0, 1, 0);
  EXPECT_EQ(Page().GetPlayerColumn(), 2);
}

TEST_F(AccountHomePageTest, VisibleAreaAndPageAnswers) {
  Page().ResetHomePageList(MakeList(kManyModules));
  Pump();
  RECT rcPanel = Page().GetScrollPanelRect();
  RECT rcView = Page().GetScrollViewRect();
  EXPECT_GT(rcPanel.bottom, rcPanel.top);
  EXPECT_GT(rcView.bottom, rcView.top);
  IPwElement* pA = Page().GetColumn(L"m0")->GetRootFrame();
  EXPECT_TRUE(Page().IsElementInVisibleArea(pA));
  EXPECT_FALSE(Page().IsElementInVisibleArea(nullptr));
  // An element that only touches the panel's top edge is out.
  CComPtr<IPwFrame> spProbe;
  // The probe is a child of the host frame and not of the page, so it can be put at a chosen
  // height without moving any column.
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spProbe.p)));
  ASSERT_TRUE(SUCCEEDED(spProbe->Create(m_spHostFrame, nullptr)));
  struct Case {
    LONG top;
    LONG height;
    bool in;
  };
  const LONG nPanelTop = rcPanel.top;
  RECT rcHost{};
  m_spHostFrame->GetScreenRect(&rcHost);
  // Here touching is not enough, unlike the rule for keeping cards. Ten pixels from ten above the
  // panel end exactly at its top and are out; eleven overlap by one pixel and are in. Starting at
  // the panel's bottom is out as well.
  const Case cases[] = {{nPanelTop - 10, 10, false}, {nPanelTop - 10, 11, true}, {rcPanel.bottom, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    // SetPos counts from the host frame, so the host's top is taken off the wanted position first.
    spProbe->SetPos(0, c.top - rcHost.top);
    spProbe->SetSize(20, c.height);
    Pump();
    EXPECT_EQ(Page().IsElementInVisibleArea(spProbe) != FALSE, c.in);
  }
  Page().GetScrollView()->SetScrollPos(0, 150);
  EXPECT_EQ(Page().GetScrollPos(), 150);
  SIZE size{};
  Page().GetScrollView()->GetSize(&size);
  // The visible bottom is in content coordinates, the scroll position plus the view's height: a
  // view 700 high scrolled to 150 would give 850.
  EXPECT_EQ(Page().GetVisibleBottom(), 150 + size.cy);
  EXPECT_EQ(Page().GetChannelPageID(), L"account_page");
  EXPECT_EQ(Page().GetPageFrame(), Page().GetElement());
  // The page passes on the container's pool, so the locked pointer is the very object that the
  // fake callback owns.
  EXPECT_EQ(Page().GetMovieTemplateManager().lock(), m_callback.m_spPool);
  Kiro_SetVideoStoreTab(L"account_page");
  EXPECT_TRUE(Page().IsChannelListPageVisibleEx());
  Kiro_SetVideoStoreTab(L"Account_page");
  EXPECT_FALSE(Page().IsChannelListPageVisibleEx()) << "case counts";
}

TEST_F(AccountHomePageTest, ARebuildReplacesTheFrameInTheArea) {
  Page().ResetHomePageList(MakeList({{L"a", 1, 4}}));
  // Counted while the page is built. A higher number after the rebuild would mean that Destroy had
  // left the old frame in the area.
  const LONG nChildren = HostChildCount();
  Page().Destroy();
  EXPECT_EQ(Page().GetColumnCount(), 0u);
  EXPECT_FALSE(Page().GetScrollView());
  EXPECT_TRUE(Page().Create(m_spHostFrame, &m_callback));
  EXPECT_EQ(HostChildCount(), nChildren);
  // Without a parent element Create refuses and returns false, even with a valid callback.
  EXPECT_FALSE(CAccountHomePage().Create(nullptr, &m_callback));
}

// A page that keeps the defaults of the page callback.
TEST_F(AccountHomePageTest, APageKeepingTheDefaultsAnswersNeutralValues) {
  // Overrides nothing, so each answer below is the interface's own default, and the class compiles
  // only as long as the interface has no pure virtual methods.
  class Plain : public IChannelPageCallBack {};
  Plain page;
  EXPECT_EQ(page.GetPageFrame(), nullptr);
  EXPECT_EQ(page.GetNavigateType(), 0);
  // The default is 0, while the account page answers -1 when no player is active; a page with a
  // player has to override this to tell the two apart.
  EXPECT_EQ(page.GetHotSpotPlayerIndex(), 0);
  page.SetHotSpotsHover(TRUE);
  EXPECT_EQ(page.GetHotSpotsItemCount(0), -1);
  EXPECT_EQ(page.GetFilterMovieCount(), -1);
  EXPECT_EQ(page.GetFeedStreamStartIndex(), 0);
}

}  // namespace
