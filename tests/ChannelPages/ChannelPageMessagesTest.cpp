/*
 * Sends size, wheel, click and scroll bar messages to the elements of a channel page, or resizes
 * its window, and checks the layout, scrolling, focus and folding that follow. The page reacts
 * through its listeners on those elements, so the tests rarely call it directly and read the
 * result from the element tree. Sizes are valid only after a layout pass, which is why PwLayoutNow
 * stands between a change and its check. The later tests fold filter rows by the wheel, first with
 * a recording bar and then with the page's own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pw/Pw.h"
#include "dromel/HallData.h"
#include "dromel/RoomInfoModel.h"
#include "pw/testing/PwTestDriver.h"
#include "com/Text.h"
#include "tallow/Statistic.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "FocusImages/TopGuessChaseControls.h"

namespace {

// A null start gives null. Callers that use the result without a check rely on the name being in
// the page's layout.
CComPtr<IPwElement> FindIn(IPwElement* from, const wchar_t* name) {
  CComPtr<IPwElement> out;
  if (from) from->FindChild(name, &out);
  return out;
}

// Sends a message with up to four numbers and ignores whether it was consumed; Wheel below is for
// tests that need to know. The assertion leaves only this helper, so for an element that takes no
// messages the test is marked failed but the caller runs on.
void Send(IPwElement* p, UINT msg, INT_PTR a = 0, INT_PTR b = 0, INT_PTR c = 0, INT_PTR d = 0) {
  CComQIPtr<IPwMessageSupporter> sup(p);
  ASSERT_TRUE(sup);
  tagBaseArg arg;
  arg.uMsg = msg;
  arg.nParam1 = a;
  arg.nParam2 = b;
  arg.nParam3 = c;
  arg.nParam4 = d;
  sup->SendPwMessage(&arg, nullptr, nullptr);
}

class ChannelPageMessagesTest : public lx::testing::ChannelPageFixture {};

TEST_F(ChannelPageMessagesTest, TheScrollFramesWidthSetsTheColumnCount) {
  auto page = LoadedPage(4);
  CComPtr<IPwElement> frame = FindIn(page->GetPageRoot(), L"ChannelScrollFrame");
  struct Case {
    LONG width;
    int columns;
  };
  for (const Case& c : {Case{700, 4}, Case{1250, 6}, Case{2000, 8}, Case{2100, 8}}) {
    SCOPED_TRACE(c.width);
    // Only the message carries the new width; the window keeps its size. The first two numbers are
    // the width and height reported, and the column count has to follow the first.
    Send(frame, 1101, c.width, 800, 1200, 800);
    EXPECT_EQ(page->GetLayoutColumnCount(), c.columns);
  }
  // The last case left 8 columns. From the scroll frame a width of 700 gave 4, so a count still at
  // 8 shows that the sender matters and not just the message.
  CComPtr<IPwElement> other = FindIn(page->GetPageRoot(), L"TopFilterFrame");
  Send(other, 1101, 700, 40, 1200, 40);
  EXPECT_EQ(page->GetLayoutColumnCount(), 8) << "another element's size changes nothing";
}

// The top column list and the page's columns are both centred in views as
// wide as the page, so a top bar stands over the columns at every width,
// whichever watched element reported its size last.
TEST_F(ChannelPageMessagesTest, TheTopBarsStandOverTheColumnsAtEveryWidth) {
  struct Case {
    int topMode;
    LONG width;
  };
  const Case cases[] = {{71, 1366}, {71, 1100}, {71, 950}, {71, 1799}, {2, 1366}, {2, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.topMode) + " at " + std::to_string(c.width));
    // The window gets its width before the page is loaded, so the page is built at that width and
    // not resized to it.
    ASSERT_EQ(lx::testing::Resize(m_spWindow, c.width, 800), S_OK);
    auto page = LoadedPage(3, {c.topMode, 33});
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> root = page->GetPageRoot();
    CComPtr<IPwElement> topFrame = FindIn(root, L"TopFilterFrame"), scrollFrame = FindIn(root, L"ChannelScrollFrame");
    CComPtr<IPwElement> topPanel = FindIn(root, L"TopFilterScrollPanel"), columns = FindIn(root, L"ChannelScrollPanel");
    ASSERT_TRUE(topFrame && scrollFrame && topPanel && columns);
    SIZE top{}, frame{}, panel{};
    topFrame->GetSize(&top);
    scrollFrame->GetSize(&frame);
    topPanel->GetSize(&panel);
    ASSERT_GT(panel.cx, 0);
    // A list as wide as the page would be centred whatever the page did, so the check below means
    // something only for a narrower one.
    ASSERT_LT(panel.cx, frame.cx) << "the top list is narrower than the page";
    EXPECT_EQ(top.cx, frame.cx);
    // Window coordinates are used because the two panels lie in different frames. Left plus right
    // is twice the centre, so the limit of 1 allows the centres to be half a pixel apart.
    RECT rcTop{}, rcColumns{};
    topPanel->GetWindowRect(&rcTop);
    columns->GetWindowRect(&rcColumns);
    // Centred on one line (the hot filter column is 20 px narrower than the
    // others; halves round down).
    EXPECT_LE(std::abs((rcTop.left + rcTop.right) - (rcColumns.left + rcColumns.right)), 1);
    if (c.topMode == 71) {
      EXPECT_EQ(rcTop.left, rcColumns.left) << "as wide as the columns";
    }
    // The top list reporting its own size keeps the frame as wide.
    Send(topPanel, 1101, panel.cx, panel.cy, panel.cx, panel.cy);
    // Any change the message caused shows only after another layout, so the frame's size is read
    // again behind it.
    lx::plat::PwLayoutNow();
    topFrame->GetSize(&top);
    EXPECT_EQ(top.cx, frame.cx);
    page->Destroy();
  }
}

// The content-sized panels report their own widths, not the page's: an
// emptied top list (0 wide) leaves the page's column count as it was.
TEST_F(ChannelPageMessagesTest, TheColumnCountFollowsThePageWidthWithTheTopPanelsEmptied) {
  struct Case {
    LONG width;
    int columns;
  };
  const Case cases[] = {{700, 4}, {950, 4}, {1100, 5}, {1366, 6}, {1650, 8}, {1799, 8}, {2100, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ASSERT_EQ(lx::testing::Resize(m_spWindow, c.width, 800), S_OK);
    auto page = LoadedPage(3, {71, 33});
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> root = page->GetPageRoot();
    SIZE frame{};
    FindIn(root, L"ChannelScrollFrame")->GetSize(&frame);
    ASSERT_EQ(frame.cx, c.width);
    ASSERT_EQ(page->GetLayoutColumnCount(), c.columns);
    // Both panels are emptied in turn on the same page, so the second is tested with the first
    // already empty.
    for (const wchar_t* name : {L"TopFilterScrollPanel", L"ChannelStackPanel"}) {
      SCOPED_TRACE(testing::Message() << name);
      CComPtr<IPwElement> panel = FindIn(root, name);
      ASSERT_TRUE(panel);
      LONG n = 0;
      panel->GetChildCount(&n);
      // Removes the last child first: the indexes of the others stay as they are, and n remains
      // the number of children left.
      for (; n > 0; --n) {
        CComPtr<IPwElement> child;
        panel->GetChildAt(n - 1, &child);
        panel->RemoveChild(child);
      }
      // The layout takes the emptied panel to width 0. The message sent by hand further down
      // reports that 0 once more, for a panel that had no children to lose.
      lx::plat::PwLayoutNow();
      SIZE size{};
      panel->GetSize(&size);
      EXPECT_EQ(size.cx, 0);
      // Reported also when it was empty already.
      Send(panel, 1101, 0, 0, 300, 40);
      // The reported 0 is the panel's width and not the page's: at 1366 the page has to stay at 6
      // columns.
      EXPECT_EQ(page->GetLayoutColumnCount(), c.columns);
      SIZE top{};
      FindIn(root, L"TopFilterFrame")->GetSize(&top);
      EXPECT_EQ(top.cx, c.width) << "the top frame stays as wide as the page";
    }
    page->Destroy();
  }
}

// A resize lays out what follows the page's size besides its columns: the
// guess-chase strip, the feed columns (the page's height) and the grid of
// rank cells.
TEST_F(ChannelPageMessagesTest, AResizeLaysOutTheStripTheFeedColumnsAndTheRankCells) {
  ASSERT_EQ(lx::testing::Resize(m_spWindow, 1200, 800), S_OK);
  {
    SCOPED_TRACE("guess-chase strip");
    auto page = LoadedPage(3, {65, 33});
    CTopGuessChaseControls* pStrip = page->GetOwnTopGuessChaseControls();
    ASSERT_TRUE(pStrip && pStrip->GetMovieListStackPanel());
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 1000, 800), S_OK);
    lx::plat::PwLayoutNow();
    SIZE five{};
    pStrip->GetMovieListStackPanel()->GetSize(&five);
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 1650, 800), S_OK);
    lx::plat::PwLayoutNow();
    SIZE eight{};
    pStrip->GetMovieListStackPanel()->GetSize(&eight);
    EXPECT_EQ(page->GetLayoutColumnCount(), 8);
    // Without a fixed part of 20 the strip's width is one slot per column, and the slot is the
    // same at both window widths. Multiplying crosswise avoids a rounded division: slots of 100
    // would give 520 and 820, and 800 * 5 equals 500 * 8.
    EXPECT_EQ((eight.cx - 20) * 5, (five.cx - 20) * 8) << "a card slot per column";
    page->Destroy();
    // The next block counts on a width of 1200, where the page has 6 columns.
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 1200, 800), S_OK);
  }
  {
    SCOPED_TRACE("feed columns");
    // Set before the page is loaded, because it decides what kind of channel page is built.
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelNewFeeds");
    auto page = LoadedPage(1, {70});
    CColumnPanel* pFeed = nullptr;
    for (const auto& [strKey, pColumn] : page->GetColumnPanels())
      if (pColumn->GetColumnMode() == 70) pFeed = pColumn;
    ASSERT_TRUE(pFeed && pFeed->GetRootFrame());
    // Starts at the present height, then shrinks and then grows, so a feed that follows in one
    // direction only would fail.
    for (LONG height : {800, 700, 900}) {
      SCOPED_TRACE(height);
      ASSERT_EQ(lx::testing::Resize(m_spWindow, 1200, height), S_OK);
      lx::plat::PwLayoutNow();
      // Only the height changes in this loop, so the column count has to stay the same.
      EXPECT_EQ(page->GetLayoutColumnCount(), 6);
      SIZE root{};
      // The feed takes the height of the list area less 122; a list area of 700 would give a feed
      // of 578.
      pFeed->GetRootFrame()->GetSize(&root);
      EXPECT_EQ(root.cy, static_cast<IChannelPageCallBack*>(page.get())->GetListAreaHeight() - 122)
          << "the feed fills the page's height";
    }
    page->Destroy();
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"");
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 1200, 800), S_OK);
  }
  {
    SCOPED_TRACE("rank cells");
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", L"1");
    auto page = LoadedPage(4);
    CComPtr<IPwElement> panel = FindIn(page->GetPageRoot(), L"ChannelScrollPanel");
    struct Case {
      LONG width;
      LONG cells;  // the grid's width
    } cases[] = {{1000, 3 * 317 + 2 * 15}, {1650, 4 * 380 + 3 * 12}, {1200, 3 * 380 + 2 * 12}};
    // The grid is its cells plus one gap fewer than cells: 3 * 317 + 2 * 15 = 981 at 1000, 4 * 380
    // + 3 * 12 = 1556 at 1650 and 3 * 380 + 2 * 12 = 1164 at 1200. The widths go up and down
    // again, so the number of cells and their size must both follow the resize.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.width);
      ASSERT_EQ(lx::testing::Resize(m_spWindow, c.width, 800), S_OK);
      lx::plat::PwLayoutNow();
      SIZE size{};
      panel->GetSize(&size);
      EXPECT_EQ(size.cx, c.cells);
    }
    page->Destroy();
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", L"");
  }
}

TEST_F(ChannelPageMessagesTest, ReturnToTopReportsScrollsAndHidesItsPanel) {
  auto page = LoadedPage(8);
  CComPtr<IPwElement> root = page->GetPageRoot();
  // The list is scrolled and the panel shown by hand, so that the click has both a position and a
  // visible panel to undo.
  page->GetChannelScrollView()->SetScrollPos(0, 300);
  CComPtr<IPwElement> panel = FindIn(root, L"ReturnTopPanel");
  panel->SetHidden(FALSE);
  // Cleared last before the click, so that the first report found below is the one the click sent.
  lx::plat::ClearStatisticReports();
  CComQIPtr<IPwEventSupporter> btn(FindIn(panel, L"ReturnTopBtn").p);
  ASSERT_TRUE(btn);
  btn->FireEvent(4099, nullptr);
  EXPECT_EQ(page->GetScrollPos(), 0);
  BOOL hidden = FALSE;
  panel->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().texts, (std::vector<std::wstring>{L"channel_page", L"tv", L"内容区",
                                                               L"右下角挂件点击回到顶部", L"exposure", L"tv"}));
}

TEST_F(ChannelPageMessagesTest, ScrollBarCodesDragAndReturnToTop) {
  auto page = LoadedPage(8);
  IPwScrollBar* bar = page->GetChannelScrollBar();
  ASSERT_TRUE(bar);
  page->GetChannelScrollView()->SetScrollPos(0, 200);
  // The first number of message 203 is the scroll bar's code. Code 36 brings the list to the top
  // without counting as a drag, while code 33 marks the bar as dragged.
  Send(bar, 203, 36);
  EXPECT_EQ(page->GetScrollPos(), 0);
  EXPECT_FALSE(page->IsScrollBarDragging());
  Send(bar, 203, 33);
  EXPECT_TRUE(page->IsScrollBarDragging());
}

// A sub-channel page's top area is its columns' height less 205 (so -205
// without columns), the scroll frame's only when that comes to exactly 0.
// Other pages: 110 on a guess-chase channel, else 0.
TEST_F(ChannelPageMessagesTest, TopAreaHeightOfSubChannelAndOtherPages) {
  struct Case {
    const wchar_t* id;
    int type;
    bool guessChase;
  };
  for (const Case& c : {Case{L"tv", NAVIGATE_TYPE_SUBCHANNEL, false}, Case{L"tv", 2, false}, Case{L"gc", 2, true}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.id) + " " + std::to_string(c.type));
    // The special type is set on the channel "gc" only, so the two cases on "tv" stay free of it.
    lx::plat::SetChannelAttribute(c.id, L"strID", c.id);
    if (c.guessChase) lx::plat::SetChannelAttribute(c.id, L"specialChannelType", L"channelGuessChase");
    auto page = MakePage(c.id);
    page->SetNavigateType(c.type);
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    lx::plat::PwLayoutNow();
    // Init alone loads no columns. The columns' height is then 0, and 0 - 205 gives the -205
    // expected of the sub-channel page.
    ASSERT_TRUE(page->GetColumnPanels().empty());
    const int nTop = static_cast<IChannelPageCallBack*>(page.get())->GetTopAreaHeight();
    if (c.type == NAVIGATE_TYPE_SUBCHANNEL) {
      EXPECT_EQ(nTop, -205);
    } else {
      EXPECT_EQ(nTop, c.guessChase ? 110 : 0);
    }
    page->Destroy();
  }
}

TEST_F(ChannelPageMessagesTest, ContentHeightOfTagAndSubChannelPages) {
  struct Case {
    const wchar_t* id;
    int type;
    int extra;
  };
  // The extra height comes from the channel id in one case and from the navigate type in the
  // other. For a root 800 high the three cases give 800, 880 and 922.
  for (const Case& c : {Case{L"tv", 2, 0}, Case{L"tag_page", 2, 80}, Case{L"tv", NAVIGATE_TYPE_SUBCHANNEL, 122}}) {
    SCOPED_TRACE(c.extra);
    lx::plat::SetChannelAttribute(c.id, L"strID", c.id);
    auto page = MakePage(c.id);
    page->SetNavigateType(c.type);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    lx::plat::PwLayoutNow();
    SIZE size{};
    page->GetPageRoot()->GetSize(&size);
    EXPECT_EQ(page->GetPageContentHeight(), size.cy + c.extra);
    page->Destroy();
  }
}

// The list moved by the view or by a drag of the bar (codes 33 and 34):
// an expanded screening-room entry collapses.
TEST_F(ChannelPageMessagesTest, ScrollingTheListCollapsesTheScreeningRoomEntry) {
  // The room's data is in place before the page is loaded, since the entry reads it from there and
  // not from the page.
  lx::plat::SetChannelAttribute(L"tv", L"TheaterRoomID", L"1001");
  lx::plat::SetTheaterRoomInfo(1001, L"电影放映厅", L"星河");
  lx::plat::SetHallRoomList({L"1001"}, L"bHasNext=false&bPreHasNext=false&strPageContext=&strPrePageContext=");
  struct Case {
    const char* how;
    int code;  // 0: the view scrolls
  };
  for (const Case& c : {Case{"view", 0}, Case{"code 33", 33}, Case{"code 34", 34}}) {
    SCOPED_TRACE(c.how);
    auto page = LoadedPage(8);
    page->GetTheaterEntry().ShowEntry(TRUE);
    Settle();
    CComPtr<IPwElement> root = page->GetPageRoot();
    CComPtr<IPwElement> entry = FindIn(root, L"TheaterEntryPanel"), expand = FindIn(root, L"ExpandPanel");
    BOOL hidden = TRUE;
    entry->GetHidden(&hidden);
    ASSERT_FALSE(hidden);
    page->GetTheaterEntry().SetExpanded(TRUE);
    Settle();  // its room information
    // The panel must be open here, or the check after the scrolling would pass with nothing
    // collapsed.
    expand->GetHidden(&hidden);
    ASSERT_FALSE(hidden);
    // The view is scrolled directly for code 0; the other two cases go through the bar, where code
    // 34 has to count as dragging just as 33 does.
    if (c.code == 0) {
      lx::testing::ScrollBy(page->GetChannelScrollView(), 120);
    } else {
      Send(page->GetChannelScrollBar(), 203, c.code);
      EXPECT_TRUE(page->IsScrollBarDragging());
    }
    expand->GetHidden(&hidden);
    EXPECT_TRUE(hidden) << "collapsed by the scrolling";
    page->Destroy();
  }
  // Hall and room data live outside the page and would otherwise reach the tests that follow.
  lx::plat::ResetHallData();
  lx::plat::ResetRoomInfoModel();
}

// The screening-room entry goes with the page, not with its Destroy: an
// expanded entry of a destroyed page still collapses after its five seconds,
// and once the page is gone nothing of the entry runs any more.
TEST_F(ChannelPageMessagesTest, TheScreeningRoomEntryStopsWhenThePageGoes) {
  lx::plat::SetChannelAttribute(L"tv", L"TheaterRoomID", L"1001");
  lx::plat::SetTheaterRoomInfo(1001, L"电影放映厅", L"星河");
  lx::plat::SetHallRoomList({L"1001"}, L"bHasNext=false&bPreHasNext=false&strPageContext=&strPrePageContext=");
  auto page = LoadedPage(8);
  page->GetTheaterEntry().ShowEntry(TRUE);
  Settle();
  CComPtr<IPwElement> root = page->GetPageRoot();
  CComPtr<IPwElement> expand = FindIn(root, L"ExpandPanel"), collapse = FindIn(root, L"CollapsePanel");
  ASSERT_TRUE(expand && collapse);
  page->GetTheaterEntry().SetExpanded(TRUE);
  // Pumps without moving the clock, so the entry's five seconds are still ahead when the page is
  // destroyed.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  BOOL hidden = TRUE;
  expand->GetHidden(&hidden);
  ASSERT_FALSE(hidden);
  page->Destroy();
  lx::plat::UiLoop::Instance().Advance(5000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  expand->GetHidden(&hidden);
  EXPECT_TRUE(hidden) << "the entry's collapse timer outlives Destroy";
  collapse->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
  // The entry still works after Destroy. It is expanded once more to have a collapse pending at
  // the moment the page itself goes.
  page->GetTheaterEntry().SetExpanded(TRUE);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The fixture holds a second reference in m_pages, so both have to be let go. The weak pointer
  // proves that nothing else keeps the page alive, which the last check depends on.
  std::weak_ptr<CChannelPage> wpPage = page;
  page.reset();
  m_pages.clear();
  ASSERT_TRUE(wpPage.expired());
  lx::plat::UiLoop::Instance().Advance(5000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The element is kept alive by the test's own pointer, so it can still be read. The panel stays
  // as it was left, open, because no timer is there to close it.
  expand->GetHidden(&hidden);
  EXPECT_FALSE(hidden) << "the page's end stopped the entry: no collapse";
  lx::plat::ResetHallData();
  lx::plat::ResetRoomInfoModel();
}

}  // namespace

namespace {

// Notes each call to show or hide the options, in order. It does not change tall itself, so after
// a fold it still claims to be unfolded, and a further wheel turn up would be recorded again.
class RecordingTopFilterBar : public IPageTopFilterBar {
 public:
  BOOL IsFilterOptionPanelTall() override { return tall; }
  void ShowFilterOptions(BOOL bShow) override { shown.push_back(bShow); }
  BOOL tall = TRUE;
  std::vector<BOOL> shown;
};

// Gives 0 for an element that takes no messages. The test compares two counts, so listeners other
// than the page's do not disturb it.
LONG MessageListeners(IPwElement* p) {
  CComQIPtr<IPwMessageSupporter> sup(p);
  LONG n = 0;
  if (sup) sup->GetMessageListenerCount(&n);
  return n;
}

class ChannelPagePreMessageTest : public lx::testing::ChannelPageFixture {
 protected:
  // Fills the catalog and initialises the page but asks for no update, since these tests need its
  // elements and listeners and not its columns.
  std::shared_ptr<CChannelPage> Page(int nType) {
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
    auto page = MakePage();
    page->SetNavigateType(nType);
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    return page;
  }
  // Sends a wheel turn to the element; true when someone consumed it.
  static bool Wheel(IPwElement* p, INT_PTR nDelta) {
    CComQIPtr<IPwMessageSupporter> sup(p);
    tagBaseArg arg;
    arg.uMsg = 104;
    arg.nParam1 = nDelta;
    // Starts as FALSE, so an element that takes no messages counts as one that consumed nothing.
    BOOL handled = FALSE;
    LRESULT result = 0;
    if (sup) sup->SendPwMessage(&arg, &handled, &result);
    return handled != FALSE;
  }
};

TEST_F(ChannelPagePreMessageTest, AWheelUpOverTheViewFoldsUnfoldedFilterRowsOfASubChannelPage) {
  struct Case {
    const char* name;
    int type;
    bool bar;
    BOOL tall;
    INT_PTR delta;
    bool folds;
  };
  // Only the first case folds. Each of the others changes one thing about it (direction, rows,
  // page type or bar), so each condition is shown to be needed on its own.
  const Case cases[] = {
      {"sub-channel page, up, unfolded", NAVIGATE_TYPE_SUBCHANNEL, true, TRUE, 120, true},
      {"wheel down", NAVIGATE_TYPE_SUBCHANNEL, true, TRUE, -120, false},
      {"rows folded already", NAVIGATE_TYPE_SUBCHANNEL, true, FALSE, 120, false},
      {"no channel list on a plain page", 2, true, TRUE, 120, false},
      {"no top filter bar", NAVIGATE_TYPE_SUBCHANNEL, false, TRUE, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = Page(c.type);
    RecordingTopFilterBar bar;
    bar.tall = c.tall;
    // The page gets the address of a local bar. It is destroyed at the end of the turn, before the
    // bar goes out of scope.
    if (c.bar) page->SetTopFilterBar(&bar);
    EXPECT_EQ(Wheel(page->GetChannelScrollView(), c.delta), c.folds) << "consumed only when it folds";
    EXPECT_EQ(bar.shown, c.folds ? std::vector<BOOL>{FALSE} : std::vector<BOOL>{});
    // Emptied so that the check after the turn over the root sees only calls made by that turn.
    bar.shown.clear();
    EXPECT_FALSE(Wheel(page->GetPageRoot(), c.delta)) << "other elements' wheel turns are not looked at";
    EXPECT_TRUE(bar.shown.empty());
    page->Destroy();
  }
}

// A click anywhere in the list gives the scroll view the focus.
TEST_F(ChannelPagePreMessageTest, AClickInTheListFocusesTheScrollView) {
  auto page = Page(2);
  CComQIPtr<IPwControl> view(page->GetChannelScrollView());
  ASSERT_TRUE(view);
  // Starts as TRUE, so the expectation holds only if the control really wrote FALSE.
  BOOL bFocused = TRUE;
  view->GetFocused(&bFocused);
  EXPECT_FALSE(bFocused);
  // 109 comes last on purpose of the check: it is the one that gives the focus, and a view focused
  // earlier would make the other two messages look as if they had done it.
  for (UINT msg : {104u, 203u, 109u}) {
    CComQIPtr<IPwMessageSupporter> sup(page->GetChannelScrollView());
    tagBaseArg arg;
    arg.uMsg = msg;
    BOOL handled = FALSE;
    LRESULT result = 0;
    sup->SendPwMessage(&arg, &handled, &result);
    view->GetFocused(&bFocused);
    EXPECT_EQ(bFocused != FALSE, msg == 109u) << msg;
  }
  page->Destroy();
}

TEST_F(ChannelPagePreMessageTest, TheHookAnswersZeroAndLeavesWithTheDestroyedPage) {
  auto page = Page(NAVIGATE_TYPE_SUBCHANNEL);
  RecordingTopFilterBar bar;
  page->SetTopFilterBar(&bar);
  CComPtr<IPwElement> view(page->GetChannelScrollView());
  // Calls the hook directly with the same wheel value for all three messages. Its return value is
  // 0 even for 104, which folds the bar; whether a message was consumed is told through handled
  // instead.
  for (UINT msg : {104u, 109u, 203u}) {
    tagBaseArg arg;
    arg.uMsg = msg;
    arg.nParam1 = 120;
    BOOL handled = FALSE;
    LRESULT result = 0;
    EXPECT_EQ(page->OnPagePreMessage(view, &arg, &handled, 0, &result, 0), 0);
  }
  // Counted while the page still listens, because the view may have other listeners; only the drop
  // by one belongs to the page.
  const LONG nWithPage = MessageListeners(view);
  page->Destroy();
  EXPECT_EQ(MessageListeners(view), nWithPage - 1);
  EXPECT_FALSE(Wheel(view, 120));
  // Of the three direct calls only 104 folded, and the wheel turn after Destroy no longer reaches
  // the bar.
  EXPECT_EQ(bar.shown.size(), 1u) << "only the direct call folded";
}

}  // namespace

namespace {

// The page's own top filter bar: made once, hidden, under the scroll frame,
// for the channel list that asked first; its unfolded rows fold on a wheel
// turn up and its height moves the scroll view down.
TEST_F(ChannelPagePreMessageTest, ThePagesTopFilterBarIsMadeOnceAndFoldsOnTheWheel) {
  auto page = Page(NAVIGATE_TYPE_SUBCHANNEL);
  CTopFilterControls* bar = page->GetTopFilterControls(nullptr);
  ASSERT_TRUE(bar);
  EXPECT_EQ(page->GetTopFilterControls(nullptr), bar) << "one bar a page";
  EXPECT_FALSE(bar->IsBarShown());
  EXPECT_EQ(bar->GetChannelScrollView(), page->GetChannelScrollView());
  CComPtr<IPwElement> parent;
  bar->GetElement()->GetParent(&parent);
  CComBSTR name;
  // The name is read through a check because building a wide string from a null pointer is
  // undefined, and the parent or its name may be missing.
  if (parent) parent->GetName(&name);
  EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), L"ChannelScrollFrame");

  bar->ShowFilterOptions(TRUE);
  // Option rows taller than 60 count as unfolded.
  CComPtr<IPwElement> dock = FindIn(bar->GetElement(), L"FilterOptionDockPanel");
  ASSERT_TRUE(dock);
  // One above the limit of 60, the smallest whole height that counts as unfolded.
  dock->SetSize(800, 61);
  lx::plat::PwLayoutNow();
  ASSERT_TRUE(bar->IsFilterOptionPanelTall());
  EXPECT_TRUE(Wheel(page->GetChannelScrollView(), 120));
  EXPECT_TRUE(bar->IsFolded());

  // The scroll view keeps clear of the bar's panel, whether the bar shows or
  // not; dropping the margin takes it to 0.
  bar->GetFilterPanel().SetSize(800, 90);
  lx::plat::PwLayoutNow();
  struct Case {
    BOOL bShown;
    bool bFlag;
    LONG nTop;
  } cases[] = {{TRUE, false, 90}, {TRUE, true, 0}, {FALSE, false, 90}, {FALSE, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.bShown << " flag " << c.bFlag);
    // The starting margin of 17 is none of the expected values, so a case in which nothing sets
    // the margin fails. Both 90 and 0 have to be written anew in each turn.
    page->GetChannelScrollView()->SetMargin(0, 17, 0, 0);
    bar->ShowBar(c.bShown);
    page->AdjustScrollViewForTopFilter(c.bFlag);
    RECT rc{};
    page->GetChannelScrollView()->GetMargin(&rc);
    EXPECT_EQ(rc.top, c.nTop);
  }
  page->Destroy();
}

}  // namespace
