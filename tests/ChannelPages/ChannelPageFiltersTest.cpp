/*
 * Drives a loaded channel page through hot-filter clicks, rank choices, scrolling and layout, and
 * checks what the page tells its host panel, what it reports as statistics and which bars and
 * frames stand where. A recording host panel turns the page's calls into text lines, so a test
 * compares both the calls and their order. Channel types, attributes, module catalogs and
 * guess-chase lists live outside the page, so tests write them before the load or click that reads
 * them. Scroll and message tests also need pending layout or UI-loop work run before they read
 * positions. Tests that loop over cases mostly build and destroy a page per case, so that state
 * held by one page does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "tallow/Statistic.h"
#include "ChannelData/ChannelDataLookups.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreCore/ElementQueries.h"
#include "PosterCards/MovieTemplate.h"
#include "ColumnPanel/ColumnPanel.h"
#include "Filters/ChannelListControls.h"
#include "Filters/TopFilterControls.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "lumenkit/FilterContentModel.h"
#include "com/Text.h"

namespace {

// Host panel that records instead of acting. It also remembers the id of the last sub-channel page
// created, which lets a test tell a first visit (create, then switch) from a later one (switch
// only).
class SubChannelPanel : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  // bShow is written as a number, so hiding the sub-channel of "tv" with an empty second id reads
  // "ShowSubChannel tv,,0".
  void ShowSubChannel(const CString& a, const CString& b, BOOL bShow) override {
    calls.push_back(L"ShowSubChannel " + W(a) + L"," + W(b) + L"," + std::to_wstring(bShow));
  }
  // Records just the first two ids. The four unnamed arguments are dropped, so an expected
  // "Switch" line says nothing about them.
  void SwitchVideoStoreToTab(const CString& a, const CString& b, const CString&, const CString&, BOOL, BOOL) override {
    calls.push_back(L"Switch " + W(a) + L"," + W(b));
  }
  // Answers from the single remembered id: after "Create 古装,tv_b,5" it is TRUE for "tv_b" and
  // FALSE for other ids. Creating a second sub-channel would make it forget the first.
  BOOL HasChannelPage(const CString& id) override { return W(id) == kept ? TRUE : FALSE; }
  // The page controller passed in is not stored; keeping the id is enough for HasChannelPage to
  // claim the page exists from now on.
  void OnCreateSubChannelPageUI(const CString& name, const CString& id, int type,
                                std::shared_ptr<IChannelPageCtrl>) override {
    calls.push_back(L"Create " + W(name) + L"," + W(id) + L"," + std::to_wstring(type));
    kept = W(id);
  }
  void SwitchSubChannel(const CString& name) override { calls.push_back(L"SwitchSubChannel " + W(name)); }
  static std::wstring W(const CString& s) { return s.GetString(); }
  std::vector<std::wstring> calls;
  std::wstring kept;
};

// Writes the type into the channel list's data rather than into a page. Tests call it before or
// after building the page, but before the click, because the click is what depends on it.
void SetType(const wchar_t* id, int nType) {
  CComPtr<IRkData> spChannel;
  GetChannelListData()->GetChild(id, TRUE, &spChannel);
  spChannel->SetInt(L"iType", nType);
}

class ChannelPageFiltersTest : public lx::testing::ChannelPageFixture {
 protected:
  // The recorder is attached after the load, so the call list holds nothing from loading and
  // starts with what the test itself triggers.
  std::shared_ptr<CChannelPage> Page() {
    auto page = LoadedPage(4);
    page->SetVideoStorePanel(&m_subPanel);
    return page;
  }
  // Passes its arguments in the order of the by-value overload: button caption, filter name, id,
  // kind. Kind "0" is a filter inside the channel, "1" a jump to a channel id. The pointer
  // overload takes them in another order.
  void Click(CChannelPage* page, const wchar_t* button, const wchar_t* name, const wchar_t* id, const wchar_t* kind) {
    page->OnHotFilterButtonClick(SysAllocString(button), SysAllocString(name), SysAllocString(id),
                                 SysAllocString(kind), 0);
  }
  SubChannelPanel m_subPanel;
};

// A sub-channel button that leads to no sub-channel page keeps the texts and
// the sub-channel mark, and goes no further: no page, no switch.
TEST_F(ChannelPageFiltersTest, ASubChannelButtonWithoutASubChannelPageOnlyKeepsItsTexts) {
  auto page = Page();
  SetType(L"tv_a", 3);
  // One page serves the three cases, so the mark must be off before the first click; after that it
  // stays on, and the changing caption shows that each later click was taken in.
  ASSERT_FALSE(page->IsShowingSubChannelPage());
  struct Case {
    const char* name;
    const wchar_t* button;
    const wchar_t* id;
  };
  // The captions differ on purpose: a repeated click on the same button is ignored, so equal
  // captions would leave the later cases untested.
  for (const Case& c : {Case{"empty id", L"动作", L""}, Case{"no such node", L"喜剧", L"tv_x"},
                        Case{"iType not 5", L"科幻", L"tv_a"}}) {
    SCOPED_TRACE(c.name);
    Click(page.get(), c.button, L"action", c.id, L"1");
    EXPECT_TRUE(page->IsShowingSubChannelPage());
    EXPECT_EQ(std::wstring(page->GetChoosedButtonName().GetString()), c.button);
    EXPECT_TRUE(m_subPanel.calls.empty());
  }
}

// The top filter bar follows the hot filter choice: a filter inside the
// channel reaches it (a bar without its options yet keeps it for later), a
// jump to a sub-channel or back to the own channel hides it.
TEST_F(ChannelPageFiltersTest, TheTopFilterBarHearsAFilterAndHidesForASubChannelOrTheOwnChannel) {
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  struct Case {
    const char* name;
    const wchar_t* id;
    const wchar_t* kind;
    bool heard;
  };
  for (const Case& c : {Case{"filter", L"13", L"0", true}, Case{"sub-channel", L"tv_b", L"1", false},
                        Case{"own channel", L"tv", L"1", false}}) {
    SCOPED_TRACE(c.name);
    auto page = Page();
    CTopFilterControls* bar = page->GetTopFilterControls(nullptr);
    ASSERT_TRUE(bar);
    // Without option rows the bar cannot apply a filter yet, which is why a filter that reaches it
    // shows up as pending below.
    ASSERT_FALSE(bar->GetFilterPanel().HasFilterRows());
    // Shown by hand first, so that the hidden state checked after a jump can only come from the
    // click.
    bar->ShowBar(TRUE);
    Click(page.get(), L"古装", L"genre", c.id, c.kind);
    EXPECT_EQ(bar->IsHotFilterPending() != FALSE, c.heard);
    if (!c.heard) {
      EXPECT_FALSE(bar->IsBarShown());
    }
    page->Destroy();
  }
}

// A first click creates the sub-channel page, switches to it, hides the page's own columns and
// reports an exposure. Repeating the click does nothing, and the pointer overload switches again
// without creating.
TEST_F(ChannelPageFiltersTest, ASubChannelIsMadeOnceSwitchedToAndReported) {
  auto page = Page();
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  // Loading may have reported already; clearing here leaves only what the click causes.
  lx::plat::ClearStatisticReports();
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  EXPECT_TRUE(page->IsShowingSubChannelPage());
  // Create has to come before the switch, since the host must own the page it switches to. The 5
  // is the type that SetType wrote into the channel's node, handed on to the host.
  EXPECT_EQ(m_subPanel.calls, (std::vector<std::wstring>{L"Create 古装,tv_b,5", L"Switch tv,tv_b"}));
  // Starts at the opposite of the expected value, so a GetHidden that wrote nothing would fail the
  // test. The other hidden checks use the same trick.
  BOOL hidden = FALSE;
  static_cast<IPwElement*>(page->GetChannelScrollView())->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  // The last report is the sub-channel's exposure: it carries the sub-channel id "tv_b" in the
  // fourth text, while the page's own id is left empty.
  EXPECT_EQ(reports.back().texts,
            (std::vector<std::wstring>{L"channel_page", L"", L"", L"tv_b", L"exposure", L""}));

  m_subPanel.calls.clear();
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  EXPECT_TRUE(m_subPanel.calls.empty()) << "the same button twice runs once";
  // The pointer overload needs addresses of BSTR variables, so the strings are named here instead
  // of being made in the call.
  BSTR name = SysAllocString(L"costume"), id = SysAllocString(L"tv_b"), button = SysAllocString(L"古装"),
       kind = SysAllocString(L"1");
  // The order here is name, id, button, 0, kind. The repeat check that swallowed the click above
  // does not stop this call, and since the host already answers TRUE for "tv_b", a switch is
  // recorded without a create.
  page->OnHotFilterButtonClick(&name, &id, &button, 0, &kind);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"Switch tv,tv_b"}) << "the kept page is reused";
}

// A kind flag other than "0" and "1" keeps the texts and goes no further:
// no switch, no sub-channel mark, no report, the scroll view as it was.
TEST_F(ChannelPageFiltersTest, AKindFlagOutsideBothKindsOnlyKeepsTheTexts) {
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  struct Case {
    const char* name;
    const wchar_t* id;
    const wchar_t* kind;
  };
  // The flag is compared as text, not as a number: "01" would count as 1 if it were parsed, yet it
  // must be treated like "2" or an empty flag, for a sub-channel id and for the own channel alike.
  for (const Case& c : {Case{"empty, sub-channel", L"tv_b", L""}, Case{"2, sub-channel", L"tv_b", L"2"},
                        Case{"2, own channel", L"tv", L"2"}, Case{"01, sub-channel", L"tv_b", L"01"}}) {
    SCOPED_TRACE(c.name);
    auto page = Page();
    // The recorder belongs to the fixture and outlives each case's page, so it is emptied per
    // case.
    m_subPanel.calls.clear();
    lx::plat::ClearStatisticReports();
    Click(page.get(), L"古装", L"costume", c.id, c.kind);
    EXPECT_EQ(std::wstring(page->GetChoosedButtonName().GetString()), L"古装");
    EXPECT_FALSE(page->IsShowingSubChannelPage());
    EXPECT_TRUE(m_subPanel.calls.empty());
    EXPECT_TRUE(lx::plat::StatisticReports().empty());
    BOOL hidden = TRUE;
    static_cast<IPwElement*>(page->GetChannelScrollView())->GetHidden(&hidden);
    EXPECT_FALSE(hidden);
    page->Destroy();
  }
}

// Coming back from a sub-channel takes a kind "1" click on the page's own id. The page first asks
// the host to hide the sub-channel, then switches with an empty sub-channel id, and its scroll
// view shows again.
TEST_F(ChannelPageFiltersTest, TheOwnChannelShowsTheColumnsAgain) {
  auto page = Page();
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  // Goes into the sub-channel first, so that the mark and the hidden scroll view are really set
  // before the return click has to undo them.
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  m_subPanel.calls.clear();
  Click(page.get(), L"全部", L"all", L"tv", L"1");
  EXPECT_FALSE(page->IsShowingSubChannelPage());
  EXPECT_EQ(m_subPanel.calls, (std::vector<std::wstring>{L"ShowSubChannel tv,,0", L"Switch tv,"}));
  BOOL hidden = TRUE;
  static_cast<IPwElement*>(page->GetChannelScrollView())->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
}

// The chosen rank type is read back through a free function, not from the page. The host panel is
// only told by name, so the value must be stored even when no panel is attached.
TEST_F(ChannelPageFiltersTest, RankTypeIsKeptProgramWideEvenWithoutAPanel) {
  auto page = Page();
  lx::plat::ClearStatisticReports();
  page->OnChooseRankType(SysAllocString(L"rank_week"), 42);
  EXPECT_EQ(GetRankSortType(), 42);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"SwitchSubChannel rank_week"});
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().texts,
            (std::vector<std::wstring>{L"channel_page", L"tv", L"头部拆分区域", L"周/日排行", L"click", L"tv"}));
  page->SetVideoStorePanel(nullptr);
  // Uses 41 after 42, so the check below proves a fresh write rather than the value left by the
  // first choice.
  page->OnChooseRankType(SysAllocString(L"rank_day"), 41);
  EXPECT_EQ(GetRankSortType(), 41);
}

// An empty caption names no category, so the click must end before its report is sent.
TEST_F(ChannelPageFiltersTest, AnEmptyBottomLinkDoesNothing) {
  auto page = Page();
  lx::plat::ClearStatisticReports();
  page->OnBottomLinkClick(::SysAllocString(L""));
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
}

}  // namespace

namespace {

// Compares a page that was never initialised with a loaded one. Before Init the hot filter bar is
// refused, while the top filter bar and the guess-chase strip come back as objects without an
// element. On the loaded page, repeated requests return the same bar and add one child to the
// frame.
TEST_F(ChannelPageFiltersTest, TheTopHotFilterBarIsMadeOnceAndNeedsThePagesFrames) {
  auto bare = MakePage(L"tv");
  EXPECT_EQ(bare->GetTopHotFilterControls(nullptr), nullptr) << "no frames before Init";
  // The other two bars are made without a frame then, and kept.
  CTopFilterControls* pBareBar = bare->GetTopFilterControls(nullptr);
  ASSERT_TRUE(pBareBar);
  EXPECT_EQ(pBareBar->GetElement(), nullptr);
  EXPECT_EQ(bare->GetTopFilterControls(nullptr), pBareBar);
  CTopGuessChaseControls* pBareStrip = bare->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0);
  ASSERT_TRUE(pBareStrip);
  EXPECT_EQ(pBareStrip->GetElement(), nullptr);
  bare->Destroy();
  auto page = Page();
  // This reference keeps the frame alive past the page's Destroy, so its children can still be
  // counted afterwards.
  CComPtr<IPwElement> topFrame;
  page->GetPageRoot()->FindChild(L"TopFilterFrame", &topFrame);
  ASSERT_TRUE(topFrame);
  LONG nBefore = 0, nAfter = 0;
  topFrame->GetChildCount(&nBefore);
  CHotFilterControls* bar = page->GetTopHotFilterControls(nullptr);
  ASSERT_TRUE(bar);
  EXPECT_EQ(page->GetTopHotFilterControls(nullptr), bar);
  topFrame->GetChildCount(&nAfter);
  EXPECT_EQ(nAfter, nBefore + 1) << "built once";
  page->Destroy();
  topFrame->GetChildCount(&nAfter);
  EXPECT_EQ(nAfter, nBefore) << "the page's release takes the bar with it";
}

// The bar's width follows the column count at 200 per column less 10: 7 columns give 1390 and 5
// give 990. Going from 7 down to 5 shows that a layout also narrows the bar.
TEST_F(ChannelPageFiltersTest, ALayoutSizesTheTopFilterBarForTheColumnCount) {
  auto page = Page();
  CTopFilterControls* bar = page->GetTopFilterControls(nullptr);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->GetElement());
  for (const int n : {7, 5}) {
    SCOPED_TRACE(n);
    page->Layout(n);
    SIZE size{};
    bar->GetElement()->GetSize(&size);
    EXPECT_EQ(size.cx, n * 200 - 10);
  }
  page->Destroy();
}

// Scrolled down, the strip stands over the columns when it holds items;
// at the top, or left empty by the page's list, it stays hidden.
TEST_F(ChannelPageFiltersTest, TheGuessChaseStripShowsOnceTheListIsScrolledDownAndOnlyWithItems) {
  struct Case {
    const char* name;
    int nItems;
    bool scrolled;
    bool shown;
  };
  for (const Case& c : {Case{"items, scrolled", 6, true, true}, Case{"items, at the top", 6, false, false},
                        Case{"no list, scrolled", 0, true, false}}) {
    SCOPED_TRACE(c.name);
    // Put in place before the page loads, because the strip is expected to be filled, or left
    // empty, by the time loading ends.
    lx::testing::PutNamedGuessChaseList(L"tv", c.nItems);
    // Eight modules cycle through modes 65 and 33, which makes the list long enough to scroll past
    // the top area.
    auto page = LoadedPage(8, {65, 33});
    CTopGuessChaseControls* strip = page->GetOwnTopGuessChaseControls();
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->GetElement());
    ASSERT_EQ(strip->IsFilled(), c.nItems > 0);
    IPwScrollView* view = page->GetChannelScrollView();
    ASSERT_TRUE(view);
    // 200 past the top area counts as scrolled down; 0 is the top.
    const int y = c.scrolled ? static_cast<IChannelPageCallBack*>(page.get())->GetTopAreaHeight() + 200 : 0;
    // From the other end, so that the strip's state is the pass's own.
    view->SetScrollPos(0, c.scrolled ? 0 : 400);
    // Runs the work queued by the first scroll before the second one, so the two are not mixed
    // when the strip's state is read.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    view->SetScrollPos(0, y);
    POINT pos{};
    view->GetScrollPos(&pos);
    // A scroll view can stop short of the asked position; without this check a short list would
    // look like a strip that failed to show.
    ASSERT_EQ(pos.y, y) << "the list is long enough";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    BOOL bHidden = TRUE;
    strip->GetElement()->GetHidden(&bHidden);
    EXPECT_EQ(bHidden == FALSE, c.shown);
    page->Destroy();
  }
  lx::testing::PutNamedGuessChaseList(L"tv", 0);
}

// Rows of mode 65 do not own a strip; they get the page's single one, and the strip points back to
// the row that asked. The test follows both links: destroying that row clears the strip's
// callback, and destroying the page takes the strip out of its frame.
TEST_F(ChannelPageFiltersTest, TheGuessChasingRowAsksThePageForItsOneTopStrip) {
  // The modes repeat over the modules: three modules with {65, 33} become 65, 33, 65, hence the
  // two rows expected below.
  auto page = LoadedPage(3, {65, 33});
  CTopGuessChaseControls* strip = page->GetOwnTopGuessChaseControls();
  ASSERT_TRUE(strip) << "the mode-65 row asked";
  int nRows = 0;
  for (const auto& [key, pPanel] : page->GetColumnPanels())
    if (pPanel->GetColumnMode() == 65) {
      ++nRows;
      EXPECT_EQ(pPanel->GetTopGuessChaseControls(), strip) << "one strip a page";
    }
  ASSERT_EQ(nRows, 2);
  // A request with null arguments still returns the existing strip, so the arguments do not lead
  // to a second one.
  EXPECT_EQ(page->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0), strip);
  // Held beyond the page's Destroy, to look for the strip in its old parent once it should be
  // gone.
  CComPtr<IPwElement> parent;
  ASSERT_TRUE(strip->GetElement());
  strip->GetElement()->GetParent(&parent);
  CComBSTR name;
  if (parent) parent->GetName(&name);
  // A null name is turned into an empty text first, since a std::wstring must not be built from a
  // null pointer.
  EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), L"ChannelScrollFrame");
  BOOL bHidden = FALSE;
  strip->GetElement()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden) << "the page at its top hides it once its rows are built";
  ASSERT_NE(strip->GetGuessChaseCallback(), nullptr);
  IGuessChaseControlCallback* pAsker = strip->GetGuessChaseCallback();
  for (const auto& [key, pPanel] : page->GetColumnPanels())
    if (static_cast<IGuessChaseControlCallback*>(pPanel) == pAsker) {
      pPanel->Destroy();
      EXPECT_EQ(strip->GetGuessChaseCallback(), nullptr) << "the row that went is forgotten";
    }
  page->Destroy();
  // The shared pointer still holds the page object after Destroy, so it can be asked and must
  // answer null.
  EXPECT_EQ(page->GetOwnTopGuessChaseControls(), nullptr);
  if (parent) {
    CComPtr<IPwElement> spLeft;
    parent->FindChild(L"TopGuessChasingPanel", &spLeft);
    EXPECT_FALSE(spLeft) << "the strip left its frame";
  }
}

// A guess-chase card's click: the page stores the index in its top strip
// and the strip highlights that card alone.
TEST_F(ChannelPageFiltersTest, AGuessChaseSelectionReachesTheTopStrip) {
  lx::testing::PutNamedGuessChaseList(L"tv", 6);
  auto page = LoadedPage(3, {65, 33});
  CTopGuessChaseControls* strip = page->GetOwnTopGuessChaseControls();
  ASSERT_TRUE(strip);
  ASSERT_TRUE(strip->IsFilled());
  // Collects the item index of each visible card whose "maskMovie" element is visible too. Hidden
  // cards are skipped, so a mask left on one of them does not count.
  auto highlighted = [&] {
    std::vector<int> v;
    for (const auto& card : strip->GetCards()) {
      CComPtr<IPwElement> spMask = element_queries::FindIn(card->GetRootByKind(), L"maskMovie");
      if (!card->IsHidden() && spMask && !element_queries::IsHidden(spMask)) v.push_back(card->GetItemIndex());
    }
    return v;
  };
  // Selecting 2 and then 0 on the same page proves that the earlier highlight is taken away: the
  // second list must be {0}, not {0, 2}.
  for (int nIndex : {2, 0}) {
    SCOPED_TRACE(nIndex);
    page->SetGuessChaseSelectedIndex(nIndex);
    // The stored index is checked before the selection call, which separates storing the index
    // from drawing the highlight.
    EXPECT_EQ(strip->GetSelectedItem(), nIndex);
    page->SelectGuessChaseItem(nIndex, 1);
    EXPECT_EQ(highlighted(), std::vector<int>{nIndex});
  }
  page->Destroy();
  lx::testing::PutNamedGuessChaseList(L"tv", 0);
}

// The id "all" with kind "0" opens the channel list column. The test then makes that column
// visible and leaves the list twice, first with another tab current, then with the page's own.
TEST_F(ChannelPageFiltersTest, LeavingTheChannelListHidesItsColumnOnlyOnTheCurrentTab) {
  auto page = Page();
  Click(page.get(), L"", L"all", L"all", L"0");
  CColumnPanel* list = page->GetChannelListColumn();
  ASSERT_TRUE(list);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"ShowSubChannel tv,,0"}) << "\"all\" hides a sub-channel";
  list->GetRootFrame()->SetHidden(FALSE);
  // The page's channel is "tv", so "movie" makes it a page in the background whose column must
  // stay as it is.
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelListPanel();
  BOOL hidden = TRUE;
  list->GetRootFrame()->GetHidden(&hidden);
  EXPECT_FALSE(hidden) << "not the current tab: nothing changes";
  Kiro_SetVideoStoreTab(L"tv");
  page->OnHideChannelListPage();
  list->GetRootFrame()->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
}

}  // namespace

// The page's top frame holds a top-mode column: the filter-tile column
// (mode 71) needs the tall frame, the hot filter bar (mode 2) the short one;
// the scroll frame sits below it (the short bar leaves a gap).
TEST_F(ChannelPageFiltersTest, TheTopFrameIsAsTallAsItsTopColumnNeeds) {
  // The expected scroll top is read only when the frame is shown, so the 0 in the last case is not
  // compared.
  struct Case {
    std::vector<int> styles;
    LONG nFrameHeight;
    bool bShown;
    LONG nScrollTop;
  };
  // With mode 71 the columns start right at the frame's height, 122. With mode 2 they start at 46,
  // which is the height 34 plus a gap of 12. Without a top-mode column the frame keeps its 34 but
  // is hidden.
  const Case cases[] = {
      {{71, 33}, 122, true, 122},
      {{2, 33}, 34, true, 46},
      {{33}, 34, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("first mode " + std::to_string(c.styles.front()));
    auto page = LoadedPage(3, c.styles);
    CComPtr<IPwElement> topFrame, scrollFrame;
    page->GetPageRoot()->FindChild(L"TopFilterFrame", &topFrame);
    page->GetPageRoot()->FindChild(L"ChannelScrollFrame", &scrollFrame);
    ASSERT_TRUE(topFrame);
    ASSERT_TRUE(scrollFrame);
    SIZE size{};
    topFrame->GetSize(&size);
    EXPECT_EQ(size.cy, c.nFrameHeight);
    BOOL bHidden = FALSE;
    topFrame->GetHidden(&bHidden);
    EXPECT_EQ(bHidden == FALSE, c.bShown);
    if (c.styles.front() == 71) {
      // The strip's background stays within its column and the top frame.
      CComPtr<IPwElement> strip;
      topFrame->FindChild(L"GuessChasingFrame", &strip);
      ASSERT_TRUE(strip);
      SIZE stripSize{};
      strip->GetSize(&stripSize);
      EXPECT_GT(stripSize.cx, 0);
      EXPECT_LE(stripSize.cx, size.cx);
    }
    if (c.bShown) {
      RECT margin{};
      scrollFrame->GetMargin(&margin);
      EXPECT_EQ(margin.top, c.nScrollTop) << "the columns start below the top frame";
    }
    page->Destroy();
  }
}

// The filter-tile strip is taller than its column's stack: what overhangs the
// stack and the top frame is the strip's background only; the tiles and the
// paging buttons stand whole inside the top frame at every column count.
TEST_F(ChannelPageFiltersTest, TheFilterTilesAndTheirButtonsStandWholeInTheTopFrame) {
  for (const LONG width : {950L, 1100L, 1366L, 1799L}) {
    SCOPED_TRACE(width);
    ASSERT_EQ(lx::testing::Resize(m_spWindow, width, 800), S_OK);
    auto page = LoadedPage(3, {71, 33});
    // Window rectangles are valid only after a layout pass, so one is forced before they are read.
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> topFrame, strip;
    page->GetPageRoot()->FindChild(L"TopFilterFrame", &topFrame);
    ASSERT_TRUE(topFrame);
    topFrame->FindChild(L"GuessChasingFrame", &strip);
    ASSERT_TRUE(strip);
    RECT rcFrame{};
    topFrame->GetWindowRect(&rcFrame);
    std::vector<CComPtr<IPwElement>> shown;
    // Takes direct children only and skips hidden ones. That is why it is called twice, once for
    // the strip and once for the tile row inside it; the strip itself is never added, as its
    // background may overhang.
    auto addShownChildren = [&shown](IPwElement* parent) {
      LONG n = 0;
      parent->GetChildCount(&n);
      for (LONG i = 0; i < n; ++i) {
        CComPtr<IPwElement> child;
        parent->GetChildAt(i, &child);
        BOOL hidden = TRUE;
        if (child) child->GetHidden(&hidden);
        if (child && !hidden) shown.push_back(child);
      }
    };
    addShownChildren(strip);  // the tile row and the two buttons
    CComPtr<IPwElement> row;
    strip->FindChild(L"MovieListStackPanel", &row);
    ASSERT_TRUE(row);
    addShownChildren(row);  // the tiles
    // At least seven elements: the row, two buttons and four tiles. Without this check an empty
    // strip would pass the loop below.
    ASSERT_GE(shown.size(), 3u + 4u) << "the row, two buttons and a tile per column";
    for (const auto& element : shown) {
      CComBSTR name;
      element->GetName(&name);
      SCOPED_TRACE(std::wstring(name.m_str ? name.m_str : L"(button)"));
      RECT rc{};
      element->GetWindowRect(&rc);
      // A rectangle without height would fit in the frame trivially, so the element must have a
      // real height first.
      EXPECT_GT(rc.bottom, rc.top);
      EXPECT_GE(rc.top, rcFrame.top);
      EXPECT_LE(rc.bottom, rcFrame.bottom);
    }
    page->Destroy();
  }
}

namespace {

// How far down a channel list's own rows begin: on a sub-channel page the
// columns above with the top filter bar's sort row standing in for each
// channel-list column (the frame's height while there is none), 110 on a
// guess-chase page, 0 elsewhere.
TEST_F(ChannelPageFiltersTest, TheChannelListBeginsBelowTheColumnsAndTheBarsSortRow) {
  struct Case {
    const char* name;
    int navigateType;
    const wchar_t* specialType;
    std::vector<int> styles;  // empty: no module
  };
  const Case cases[] = {
      {"sub-channel page with columns", NAVIGATE_TYPE_SUBCHANNEL, L"", {33, 31}},
      {"sub-channel page without columns", NAVIGATE_TYPE_SUBCHANNEL, L"", {}},
      {"guess-chase page", 3, L"channelGuessChase", {33, 31}},
      {"plain page", 3, L"", {33, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for each case, also when empty, so the guess-chase value of one case does not carry
    // over to the next.
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", c.specialType);
    lx::plat::LoadModuleCatalogJson(L"tv", c.styles.empty() ? std::string("{\"modules\":[]}")
                                                           : lx::testing::ModulesJson(4, c.styles));
    auto page = MakePage();
    // The type is set before Init and the update, so the page is built as a sub-channel page from
    // the start; LoadedPage would return one that is already built.
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    CTopFilterControls* bar = page->GetTopFilterControls(nullptr);
    ASSERT_TRUE(bar);
    int nExpected = 0;
    if (c.navigateType == NAVIGATE_TYPE_SUBCHANNEL) {
      // For modes 33, 31, 33, 31 the sum is two column heights plus two sort-row heights. With no
      // columns the sum stays 0 and the scroll frame's height is used instead.
      for (const auto& [key, pPanel] : page->GetColumnPanels())
        nExpected += pPanel->GetColumnMode() == 31 ? bar->GetFilterContentHeight() : pPanel->GetColumnHeight();
      if (nExpected == 0) nExpected = static_cast<IChannelPageCallBack*>(page.get())->GetChannelScrollFrameHeight();
    } else if (*c.specialType) {
      nExpected = 110;
    }
    if (c.navigateType == NAVIGATE_TYPE_SUBCHANNEL && !c.styles.empty()) {
      ASSERT_EQ(page->GetColumnPanels().size(), 4u);
      ASSERT_GT(bar->GetFilterContentHeight(), 0);
    }
    // Makes sure the expected value is not 0 by accident where an offset is due. The plain page
    // compares against -1, which lets its 0 through.
    EXPECT_GT(nExpected, c.navigateType == NAVIGATE_TYPE_SUBCHANNEL || *c.specialType ? 0 : -1);
    EXPECT_EQ(static_cast<IChannelPageCallBack*>(page.get())->GetChannelListTopOffset(), nExpected);
    page->Destroy();
    m_pages.clear();
  }
}

}  // namespace

namespace {

// A null element gives 0, the same as an element without a margin, so callers assert that the
// element exists first.
LONG TopMargin(IPwElement* p) {
  RECT rc{};
  if (p) p->GetMargin(&rc);
  return rc.top;
}

// The names of the bar's option rows that show.
std::vector<std::wstring> ShownRows(CTopFilterControls* bar) {
  std::vector<std::wstring> out;
  for (const lx::testing::FilterRow& row : lx::testing::FilterRowsOf(bar->GetElement()))
    if (!row.hidden) out.push_back(row.name);
  return out;
}

// The channel list hears the page's scroll-bar messages through its column,
// once each: pressing the bar marks a drag, releasing it ends the drag.
TEST_F(ChannelPageFiltersTest, TheChannelListHearsThePagesScrollBarThroughItsColumn) {
  // Four modules with the channel list (31) last, below three poster rows.
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4, {4, 4, 4, 31}));
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  CChannelListControls* pList = nullptr;
  // ContentOf gives null for columns with other content, so the pointer ends up on the one channel
  // list.
  for (const auto& [key, pPanel] : page->GetColumnPanels())
    if (auto* p = lx::testing::ContentOf<CChannelListControls>(*pPanel)) pList = p;
  ASSERT_NE(pList, nullptr);
  IPwScrollBar* pBar = page->GetChannelScrollBar();
  ASSERT_TRUE(pBar);
  // Both sides are cast to the same interface so the pointers can be compared. The list must use
  // the page's own bar, or the messages sent below would not concern it.
  ASSERT_EQ(static_cast<IPwElement*>(pList->GetScrollBar()), static_cast<IPwElement*>(pBar));
  // Sends one message straight to an element through its message interface, without needing real
  // mouse input.
  auto Send = [&](IUnknown* pTo, UINT uMsg, INT_PTR nParam1) {
    tagBaseArg arg;
    arg.uMsg = uMsg;
    arg.nParam1 = nParam1;
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    CComQIPtr<IPwMessageSupporter>(pTo)->SendPwMessage(&arg, &bHandled, &lResult);
  };
  EXPECT_FALSE(pList->IsScrollBarDragging());
  Send(pBar, PwMsg::LButtonDown, 0);
  EXPECT_TRUE(pList->IsScrollBarDragging());
  Send(pBar, PwMsg::LButtonUp, 0);
  EXPECT_FALSE(pList->IsScrollBarDragging());
  // A wheel turn up over the page's scroll frame, at the top, unfolds the
  // list's filters.
  CComPtr<IPwElement> spScrollFrame;
  page->GetPageRoot()->FindChild(L"ChannelScrollFrame", &spScrollFrame);
  ASSERT_TRUE(spScrollFrame);
  // Folded by hand first, so that the wheel message is what unfolds the filters.
  pList->GetFilterPanel().SetFolded(TRUE);
  ASSERT_FALSE(pList->IsFilterPanelExpanded());
  Send(spScrollFrame, PwMsg::MouseWheel, 120);
  EXPECT_TRUE(pList->IsFilterPanelExpanded());
  page->Destroy();
}

// On a sub-channel page the frames below the top filter bar keep 12 pixels
// (122 on the feeds page) while the list is above the channel list; scrolled
// to it, the frames go up by 12 (the unfolded option rows add their height)
// and the bar takes the page's hot filter again.
TEST_F(ChannelPageFiltersTest, ASubChannelPagesFramesFollowTheTopFilterBarAndTheBarTakesTheHotFilter) {
  lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
  // Defines two option rows, "genre" and "area"; these are the two rows counted in the bar later
  // on.
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"tv", R"({"definitions": {"rows": [
    {"id": "genre", "caption": "类型", "options": [{"id": "-1", "caption": "全部"}, {"id": "12", "caption": "剧情"}]},
    {"id": "area", "caption": "地区", "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})"));
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4, {4, 4, 4, 31}));
  auto page = MakePage();
  page->SetNavigateType(NAVIGATE_TYPE_SUBCHANNEL);
  page->SetVideoStorePanel(&m_subPanel);
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  // A button of the page's hot filter bar that opens no sub-channel keeps its texts.
  Click(page.get(), L"剧情", L"genre;", L"12;", L"1");
  CTopFilterControls* bar = page->GetTopFilterControls(nullptr);
  ASSERT_TRUE(bar);
  Settle();
  ASSERT_EQ(ShownRows(bar).size(), 2u) << "the bar was made after the click";
  // The poster rows above the channel list stand in the list too, and the
  // list's results run on below it.
  for (const auto& [key, pPanel] : page->GetColumnPanels()) pPanel->GetRootFrame()->SetHidden(FALSE);
  // A plain frame 2000 high is added to the scroll panel, so the list can really be scrolled as
  // far as the channel list.
  CComPtr<IPwFrame> spResults;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spResults.p)));
  ASSERT_TRUE(SUCCEEDED(spResults->Create(page->GetChannelScrollPanel(), nullptr)));
  spResults->SetSize(100, 2000);
  IPwScrollView* view = page->GetChannelScrollView();
  CComPtr<IPwElement> scrollFrame, stackFrame;
  page->GetPageRoot()->FindChild(L"ChannelScrollFrame", &scrollFrame);
  page->GetPageRoot()->FindChild(L"ChannelStackPanelFrame", &stackFrame);
  ASSERT_TRUE(scrollFrame && stackFrame);
  const int nOffset = static_cast<IChannelPageCallBack*>(page.get())->GetChannelListTopOffset();
  // The margin expected at the channel list: 12 less 12, plus the option panel's height when it is
  // unfolded.
  const int nTall = bar->IsFilterOptionPanelTall() ? bar->GetFilterPanelHeight() : 0;
  struct Case {
    const char* name;
    int y;
    LONG top;
    std::size_t shownRows;
  };
  // The change comes 10 pixels before the list's offset: at offset minus 11 the margin is still
  // 12, at offset minus 10 it moves. Taking the hot filter drops the shown rows from 2 to 1, and
  // scrolling back restores the margin but not the second row, so the order of the cases matters.
  const Case cases[] = {
      {"at the top", 0, 12, 2},
      {"above the channel list", nOffset - 11, 12, 2},
      {"at the channel list", nOffset - 10, nTall, 1},
      {"back at the top", 0, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Laid out before scrolling, so the scroll range includes the frames shown and added above and
    // any margin moved by the case before.
    lx::plat::PwLayoutNow();
    view->SetScrollPos(0, c.y);
    POINT pos{};
    view->GetScrollPos(&pos);
    ASSERT_EQ(pos.y, c.y) << "the list is long enough";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(TopMargin(scrollFrame), c.top);
    EXPECT_EQ(TopMargin(stackFrame), c.top);
    EXPECT_EQ(ShownRows(bar).size(), c.shownRows);
  }
  page->Destroy();
}

// The feeds page's frames stand below its tall top frame.
TEST_F(ChannelPageFiltersTest, ASubChannelFeedsPageKeepsItsFramesBelowTheTallTopFrame) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelNewFeeds");
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4, {4}));
  auto page = MakePage();
  page->SetNavigateType(NAVIGATE_TYPE_SUBCHANNEL);
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  ASSERT_TRUE(page->GetTopFilterControls(nullptr));
  // Raised by hand, because this page has a single module and the test does not scroll it; the
  // margins must still be 122 after the page handles it.
  CComQIPtr<IPwEventSupporter>(page->GetChannelScrollView())->FireEvent(0, nullptr);  // a scroll end
  for (const wchar_t* name : {L"ChannelScrollFrame", L"ChannelStackPanelFrame"}) {
    SCOPED_TRACE(lx::WideToUtf8(name));
    CComPtr<IPwElement> spFrame;
    page->GetPageRoot()->FindChild(name, &spFrame);
    ASSERT_TRUE(spFrame);
    EXPECT_EQ(TopMargin(spFrame), 122);
  }
  page->Destroy();
}

}  // namespace
