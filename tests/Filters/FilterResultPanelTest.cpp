// The filter result panel: pages of 30 asked through the content model and
// bound to the windowed grid; the end of the list (totals 30 and 31), the
// empty and failed states (100003 and failures on the first and later
// pages), the next page on scroll, a pending refresh, a new selection or a
// reload during a request, the poster kind, the timers and the report;
// the cards drawn for a list deep in a scrolled page.
#include "Filters/FilterResultPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"
#include "lumenkit/FilterContentModel.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GridRowsInView.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "pw/PwUtil.h"
#include "win/Windows.h"

namespace {

// Records the panel's callbacks as short words plus their arguments, in call order, so a test can
// check that a step happened or which one came last. A BOOL prints as a digit without a separator:
// OnResultNotify(TRUE, FALSE) is logged as "notify 10". The getters answer fixed values and leave
// no entry.
class Owner : public IFilterResultCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1200, 600}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  // Handed out as a weak pointer, so m_spPool has to keep the manager alive; without that strong
  // reference every lock would come back empty.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  // The number is left out of the entry on purpose of counting: tests look for the bare words
  // "tip" and "state" and expect none.
  void ShowUpdatingTip(int) override { Add(L"tip"); }
  void ShowResultState(BSTR, int, int) override { Add(L"state"); }
  void UpdateScrollBar(BOOL b) override { Add(L"scroll " + std::to_wstring(b)); }
  void OnResultListChanged(BOOL b) override { Add(L"relayout " + std::to_wstring(b)); }
  void OnResultNotify(BOOL s, BOOL n) override { Add(L"notify " + std::to_wstring(s) + std::to_wstring(n)); }
  void SetResultTotal(int n) override { Add(L"total " + std::to_wstring(n)); }
  SIZE GetFilterPanelSize() override { return SIZE{800, 90}; }
  BOOL IsFilterOptionsHidden() override { return FALSE; }
  void OnResultEmpty(BOOL b) override { Add(L"end " + std::to_wstring(b)); }
  int GetFilterPanelHeight() override { return 90; }
  // The panel reads the owner's present selection here when it decides whether an answer still
  // fits. Assigning the selection member alone is therefore enough to make a running request
  // outdated.
  void GetFilterParams(FilterMap& m) override { m = selection; }
  void HideLoadState() override { Add(L"hideload"); }
  void ShowLoadState(int n) override { Add(L"load " + std::to_wstring(n)); }
  void Add(const std::wstring& s) { log.push_back(s); }

  std::vector<std::wstring> log;
  FilterMap selection;
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// A shown column in the visible area: the grid binds its cards.
class ShownColumn : public lx::testing::FakeColumnCallBack {
 public:
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
};

// Builds a catalogue of n items whose area alternates: even indexes get "6", odd ones "5".
// Items(100) thus holds 50 items for area 5 and 50 for area 6, and none for area 99. With n = 0
// the result is a valid empty list.
std::string Items(int n) {
  std::string s = R"({"items": [)";
  for (int i = 0; i < n; ++i)
    s += std::string(i ? "," : "") + R"({"cid": "c)" + std::to_string(i) + R"(", "title": "片)" + std::to_string(i) +
         R"(", "filter": {"area": ")" + (i % 2 ? "5" : "6") + R"("}})";
  return s + "]}";
}

// Raises an event on an element as the user's input would. The assertion leaves only this helper,
// so when the element takes no events the calling test goes on and fails at its next check.
void Fire(IPwElement* p, LONG nEvent) {
  CComQIPtr<IPwEventSupporter> spSupporter(p);
  ASSERT_TRUE(spSupporter);
  spSupporter->FireEvent(nEvent, nullptr);
}

// Copies each pair into BSTR keys and values, so the map does not depend on the literals. A key
// given twice keeps its last value.
FilterMap Map(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
  FilterMap m;
  for (const auto& [k, v] : pairs) m[CComBSTR(k)] = CComBSTR(v);
  return m;
}

class FilterResultPanelTest : public lx::testing::ParentFrameFixture {
 protected:
  FilterResultPanelTest() : ParentFrameFixture(1280, 800, Styles::kNone) {}
  // The base runs first because it provides m_parent. The two attributes are the ones that later
  // appear in the request query as sourcetype=1 and type=2.
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"films", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"films", L"filtertype", L"2");
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_owner_frame), S_OK);
    m_owner_frame->Create(m_parent, nullptr);
    m_owner_frame->SetSize(1200, 2000);
    // The panel is created on the first name, and the empty state is built inside the second. Both
    // frames must exist under the owner frame before a test opens the panel.
    for (const wchar_t* name : {L"FilterResultPanel", L"ChannelListEmptyStackPanelHolder"}) {
      CComPtr<IPwElement> sp;
      ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp), S_OK);
      sp->Create(m_owner_frame, nullptr);
      sp->SetName(name);
    }
    // Cleared last, so that a test reading the reports does not see any that the setup itself
    // caused.
    lx::plat::ClearStatisticReports();
  }
  // The panel goes first, while the frames it was created on still exist; the base takes down the
  // parent frame only after that.
  void TearDown() override {
    m_panel.reset();
    m_owner_frame.Release();
    ParentFrameFixture::TearDown();
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  // Loads nItems for the channel, then makes a panel with 6 columns, so a page of 30 fills 5 rows.
  // No selection is applied yet; that is left to Start. A second call replaces the panel: the new
  // one is constructed before the old one is destroyed. The load is checked with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  CFilterResultPanel& Open(const wchar_t* szChannel, int nItems) {
    EXPECT_TRUE(lx::plat::LoadFilterContentJson(szChannel, Items(nItems)));
    m_panel = std::make_unique<CFilterResultPanel>(&m_owner);
    m_panel->Create(m_owner_frame, L"FilterResultPanel", FALSE);
    // The channel id is set before Init and before any selection, since it names the list to ask
    // for; with an empty id a timer only marks a refresh and sends nothing.
    m_panel->m_strChannelPageID = szChannel;
    m_panel->Init(nullptr, nullptr, &m_column, L"ctx");
    m_panel->SetColumnCount(6);
    return *m_panel;
  }
  // Applies a selection as the owner does and runs the loop until idle. The owner's copy is set
  // first, because the panel compares answers with it. The ids double as display texts, so a card
  // context reads "area=99".
  void Start(const FilterMap& values) {
    m_owner.selection = values;
    const FilterMap texts = values;
    m_panel->UpdateFilterResult(&values, &texts, TRUE, CComBSTR(L"btn"));
    Pump();
  }
  // Returns a copy of the requests sent so far. Tests compare its size before and after a step to
  // tell whether the step asked anything.
  static std::vector<lx::plat::FilterContentRequest> Requests() { return lx::plat::FilterContentRequests(); }

  Owner m_owner;
  ShownColumn m_column;
  CComPtr<IPwElement> m_owner_frame;
  std::unique_ptr<CFilterResultPanel> m_panel;
};

TEST_F(FilterResultPanelTest, TheEndOfTheListForTotalsOf30And31) {
  struct Case {
    int items;
    BOOL endAfterFirst;
    BOOL endAfterSecond;
    // Cells come in whole rows: 31 items need 6 rows of 6, so 36 cells, while 30 items fill
    // exactly 5 rows.
    int cellsAfterSecond;  // whole rows of 6
  };
  // With 30 items the first page already covers the total and the list ends. With 31 the second
  // page brings the last item, yet the list stays open until a further page comes back empty.
  for (const Case& c : {Case{30, TRUE, TRUE, 30}, Case{31, FALSE, FALSE, 36}}) {
    SCOPED_TRACE(c.items);
    lx::plat::ResetFilterContentModel();
    m_owner.log.clear();
    Open(L"films", c.items);
    Start(Map({{L"area", L"-1"}}));
    EXPECT_EQ(m_panel->IsListEnd(), c.endAfterFirst);
    EXPECT_EQ(m_panel->GetTotalCount(), c.items);
    EXPECT_EQ(m_panel->GetGridCellCount(), 30);
    const auto& log = m_owner.log;
    EXPECT_NE(std::find(log.begin(), log.end(), L"end " + std::to_wstring(c.endAfterFirst)), log.end());
    if (c.endAfterFirst) {
      EXPECT_NE(std::find(log.begin(), log.end(), L"relayout 0"), log.end()) << "30 > 6 columns";
    }
    // For 30 items the list has already ended, so reaching the bottom leaves the 30 cells as they
    // are; for 31 it brings in the second page.
    m_panel->OnScrollBarBottom(0);
    Pump();
    EXPECT_EQ(m_panel->IsListEnd(), c.endAfterSecond) << "only a 100003 page ends a longer list";
    EXPECT_EQ(m_panel->GetGridCellCount(), c.cellsAfterSecond);
  }
  // The page after the 31st item answers 100003 and ends the list.
  m_panel->OnScrollBarBottom(0);
  // The panel here is still the one of the 31-item case, the last one opened in the loop.
  Pump();
  EXPECT_TRUE(m_panel->IsListEnd());
  EXPECT_EQ(m_owner.log.back(), L"end 1");
  EXPECT_FALSE(m_panel->IsEmptyStateShown()) << "a later empty page is no empty list";
  const auto requests = Requests();
  ASSERT_FALSE(requests.empty());
  // Pages count from 0, so the third page is number 2 and its offset is 2 * 30 = 60, well past the
  // 31 items.
  EXPECT_EQ(requests.back().nPage, 2);
  EXPECT_EQ(requests.back().query, L"playright_pc=1&offset=60&pagesize=30&sourcetype=1&type=2&area=-1");
}

// Both cases end in the same empty panel but differ in text, in the load state (3 for an empty
// answer, 2 for a failure) and in the end flag: an empty answer ends the list, a failure leaves it
// open.
TEST_F(FilterResultPanelTest, AFirstPageWithoutResultsOrFailedShowsTheEmptyState) {
  struct Case {
    const char* name;
    int forced;  // -1: the catalogue answers (no item matches)
    const wchar_t* text;
    std::vector<std::wstring> tail;
    BOOL end;
  };
  const Case kCases[] = {
      {"no result", -1, L"建议您减少一些筛选条件",
       {L"load 0", L"load 3", L"total 0", L"scroll 1", L"relayout 1", L"end 1"}, TRUE},
      {"failed", 7, L"很抱歉，加载失败了", {L"load 0", L"load 2", L"total 0", L"end 0"}, FALSE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetFilterContentModel();
    Open(L"films", 10);
    // Forced after Open, and the log is cleared just before the selection is applied, so the
    // entries compared below come from this one request.
    lx::plat::SetFilterContentResult(c.forced);
    m_owner.log.clear();
    // No item has area 99, so with the real catalogue the first page is empty; in the forced case
    // the result code decides and the selection does not matter.
    Start(Map({{L"area", L"99"}}));
    ASSERT_TRUE(m_panel->IsEmptyStateShown());
    EXPECT_EQ(lx::testing::TextOf(m_panel->GetEmptyText()), c.text);
    EXPECT_FALSE(lx::testing::IsHidden(m_panel->GetRetryButton()));
    // Only the tail is compared, because the order of the last steps is what counts here. The size
    // check keeps the iterator arithmetic below from running before the start of the log.
    ASSERT_GE(m_owner.log.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::wstring>(m_owner.log.end() - c.tail.size(), m_owner.log.end()), c.tail);
    EXPECT_EQ(m_panel->IsListEnd(), c.end);
    EXPECT_FALSE(m_panel->IsLoading());
    const auto reports = lx::plat::StatisticReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().Line().find(L"|channel_list_page|films|content_area|触底|click|films"), std::wstring::npos);
  }
  // The retry asks page 0 again; the hot-filter name leaves the cards' context.
  lx::plat::SetFilterContentResult(-1);
  // The failed case's panel is still open with area 99 selected. The forced failure has been
  // lifted, so the retry reaches the catalogue.
  const std::size_t nBefore = Requests().size();
  Fire(m_panel->GetRetryButton(), 4099);
  Pump();
  ASSERT_EQ(Requests().size(), nBefore + 1);
  EXPECT_EQ(Requests().back().nPage, 0);
  // The selection was made with the button name "btn"; after the retry the part between the equals
  // sign and the underscore is empty, while the area stays.
  EXPECT_EQ(m_panel->GetCardContext(), L"BtnDisplayName=_area=99");
}

// The page index moves on when a page is asked for and is not taken back on failure. Page 1 fails,
// the 30 cells of page 0 stay, and the next scroll asks page 2, so page 1 is not asked again.
TEST_F(FilterResultPanelTest, ALaterPageFailureKeepsTheListAndTheNextScrollAsksThePageAfter) {
  Open(L"films", 100);
  Start(Map({{L"area", L"-1"}}));
  ASSERT_EQ(m_panel->GetGridCellCount(), 30);
  lx::plat::SetFilterContentResult(7);
  m_owner.log.clear();
  m_panel->OnScrollPosition(900);
  Pump();
  EXPECT_EQ(m_panel->GetPageIndex(), 1);
  EXPECT_EQ(m_panel->GetGridCellCount(), 30) << "the list is unchanged";
  EXPECT_FALSE(m_panel->IsEmptyStateShown());
  EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), L"load 2"), m_owner.log.end());
  lx::plat::SetFilterContentResult(-1);
  // The scroll goes further down than before, to 1500, and the request it causes is recorded with
  // the next page number.
  m_panel->OnScrollPosition(1500);
  Pump();
  EXPECT_EQ(Requests().back().nPage, 2);
}

// Every request hides the owner's load state as it goes out; the tips rows
// are the owner's own business and the panel never asks for them.
TEST_F(FilterResultPanelTest, ARequestGoingOutHidesTheOwnersLoadState) {
  Open(L"films", 100);
  Start(Map({{L"area", L"-1"}}));
  // The cases run in sequence on one panel. Selecting area 5 leaves 50 matches, so a page 1 exists
  // for the second case, and the third goes back to page 0.
  struct Case {
    const char* name;
    std::function<void()> send;
    int page;
  } cases[] = {
      {"a new selection", [&] { Start(Map({{L"area", L"5"}})); }, 0},
      {"the next page", [&] { m_panel->OnScrollBarBottom(0); }, 1},
      {"the list again", [&] { m_panel->RefreshList(TRUE); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holding the answers freezes the panel between request and answer. Otherwise the entries of
    // the answer would follow and "hideload" would no longer be the last one.
    lx::plat::SetFilterContentHoldAnswers(true);
    m_owner.log.clear();
    c.send();
    ASSERT_TRUE(m_panel->IsLoading());
    EXPECT_EQ(Requests().back().nPage, c.page);
    ASSERT_FALSE(m_owner.log.empty());
    EXPECT_EQ(m_owner.log.back(), L"hideload");
    lx::plat::SetFilterContentHoldAnswers(false);
    lx::plat::ReleaseFilterContentAnswers();
    Pump();
    EXPECT_FALSE(m_panel->IsLoading());
    // The answer, once released, logs load state 3; by then "hideload" lies further back, so the
    // whole log is searched.
    EXPECT_NE(std::find(m_owner.log.begin(), m_owner.log.end(), L"load 3"), m_owner.log.end());
    for (const wchar_t* szTips : {L"tip", L"state"})
      EXPECT_EQ(std::count(m_owner.log.begin(), m_owner.log.end(), szTips), 0) << szTips;
  }
}

// The first page fills 5 rows. Reaching 600 or 900 asks for the next page, while 299 is still too
// far up.
TEST_F(FilterResultPanelTest, TheNextPageOnScrollFollowsTheRowsReached) {
  struct Case {
    int bottom;
    bool asked;
  };
  for (const Case& c : {Case{900, true}, Case{600, true}, Case{299, false}}) {
    SCOPED_TRACE(c.bottom);
    lx::plat::ResetFilterContentModel();
    Open(L"films", 100);
    Start(Map({{L"area", L"-1"}}));
    const std::size_t nBefore = Requests().size();
    m_panel->OnScrollPosition(c.bottom);
    // Counted before the loop is pumped: the request has to go out within OnScrollPosition itself.
    // The pump afterwards only lets the answer arrive before the next case.
    EXPECT_EQ(Requests().size(), nBefore + (c.asked ? 1 : 0));
    Pump();
  }
}

TEST_F(FilterResultPanelTest, ASplitChannelAsksForItsDefaultTypesDataKey) {
  // The type node's data key names the list as it stands: a node without one
  // asks with an empty key, and the channel's own list is not taken for it.
  struct Case {
    const wchar_t* channel;
    const wchar_t* datakey;  // null: the node has none
    const wchar_t* asked;
    int total;
  };
  for (const Case& c : {Case{L"tots", L"totsanim", L"totsanim", 7}, Case{L"tykes", nullptr, L"", 0}}) {
    SCOPED_TRACE(c.channel);
    lx::plat::SetChannelAttribute(c.channel, L"mulfilter", L"1");
    CComPtr<IDromelFilterNode> spRoot, spChannel, spType;
    ASSERT_EQ(lx::plat::GetFilterDataSource(&spRoot), S_OK);
    ASSERT_EQ(spRoot->GetNodeByName(c.channel, TRUE, &spChannel), S_OK);
    // The default names the second child, t2, so the data key has to come from that node and not
    // from the first one.
    spChannel->SetDefaultValue(L"t2");
    spChannel->AppendChild(L"t1", nullptr);
    spChannel->AppendChild(L"t2", &spType);
    if (c.datakey) spType->SetText(L"datakey", c.datakey);
    Open(c.channel, 0);
    // The channel's own list was loaded empty by Open. For "tots" the 7 items stand under the
    // node's key, so a total of 7 shows that this key was used. For "tykes" they stand under the
    // channel itself, and a total of 0 shows that this list was not taken instead.
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(c.datakey ? c.asked : c.channel, Items(7)));
    Start(Map({{L"age", L"-1"}}));
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back().dataKey, c.asked);
    EXPECT_EQ(m_panel->GetTotalCount(), c.total);
  }
}

// The filter and source types are read from the channel's item, which the
// lookup makes for a channel the list lacks.
TEST_F(FilterResultPanelTest, TheTypesComeFromTheChannelsItemMadeWhenMissing) {
  // The record must still be missing after Open, or the last check would not show that building
  // the request makes it.
  Open(L"unlisted", 3);
  ASSERT_FALSE(GetChannelRecord(L"unlisted"));
  stFilterContentRequest request;
  m_panel->GetFilterContentRequest(&request);
  EXPECT_EQ(std::wstring(lx::com::BstrView(request.bstrSourceType)), L"1");
  EXPECT_EQ(std::wstring(lx::com::BstrView(request.bstrType)), L"");
  EXPECT_TRUE(GetChannelRecord(L"unlisted")) << "the item is made by the lookup";
}

// The poster kind is settled by the channel alone: it is read right after Open, before any
// selection or request.
TEST_F(FilterResultPanelTest, VerticalPostersForTheConfiguredChannels) {
  struct Case {
    const wchar_t* channel;
    int kind;
  };
  for (const Case& c : {Case{L"doco", 2}, Case{L"films", 1}}) {
    lx::plat::SetChannelAttribute(c.channel, L"sourcetype", L"1");
    Open(c.channel, 5);
    EXPECT_EQ(m_panel->GetPosterKind(), c.kind) << c.channel;
  }
}

// While a request runs, timer 2 only marks a refresh as pending. When the answer arrives it is
// used if its selection equals the owner's present one; otherwise it is dropped and the list is
// asked for again.
TEST_F(FilterResultPanelTest, APendingRefreshUsesAnAnswerOfTheSameSelectionOnly) {
  Open(L"films", 100);
  lx::plat::SetFilterContentHoldAnswers(true);
  Start(Map({{L"area", L"5"}}));
  ASSERT_TRUE(m_panel->IsLoading());
  m_panel->OnTimer(2);
  EXPECT_TRUE(m_panel->IsRefreshPending());
  const std::size_t nBefore = Requests().size();
  // The return value is the number of answers let go. Holding stays switched on, so each later
  // request waits for its own release.
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  Pump();
  EXPECT_EQ(Requests().size(), nBefore) << "the same selection: the answer is used";
  EXPECT_EQ(m_panel->GetGridCellCount(), 30);

  // The page is not compared: a pending answer of the same selection for
  // another page is used as it stands.
  m_panel->OnTimer(2);
  // The first tick finds the panel idle and sends a request, the second finds it loading and only
  // marks the refresh. That makes nBefore + 1 requests.
  m_panel->OnTimer(2);
  ASSERT_TRUE(m_panel->IsRefreshPending());
  stFilterContentRequest other;
  m_panel->GetFilterContentRequest(&other);
  other.nPage = 1;
  other.nPageSize = 30;
  // The answer is handed in directly, as page 1 of the current selection, while the real one for
  // page 0 is still held; that one is released a few lines below.
  m_panel->OnFilterContentResult(0, &other);
  EXPECT_EQ(Requests().size(), nBefore + 1) << "used, nothing asked again";
  EXPECT_EQ(m_panel->GetPageIndex(), 1);
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  Pump();
  const std::size_t nUsed = Requests().size();

  m_panel->OnTimer(2);
  ASSERT_TRUE(m_panel->IsLoading());
  // Same pair of ticks as above: one request is running and one refresh is pending. Changing only
  // the owner's selection now makes the running answer outdated.
  m_panel->OnTimer(2);
  m_owner.selection = Map({{L"area", L"6"}});  // the owner's selection moved on
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  Pump();
  // One request came from the tick and one from the dropped answer. The second is held as well,
  // which is why the panel still counts as loading.
  EXPECT_EQ(Requests().size(), nUsed + 2) << "dropped and asked again";
  EXPECT_TRUE(m_panel->IsLoading());
  lx::plat::SetFilterContentHoldAnswers(false);
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
}

// A refresh marked while idle must survive a reload. If RefreshList cleared the mark, its answer
// for the old area 5 would be accepted although the owner already shows area 6.
TEST_F(FilterResultPanelTest, AReloadKeepsARefreshAskedForEarlier) {
  Open(L"films", 100);
  Start(Map({{L"area", L"5"}}));
  ASSERT_FALSE(m_panel->IsLoading());
  // Without a channel id a timer only marks a refresh.
  m_panel->m_strChannelPageID = L"";
  const std::size_t nBefore = Requests().size();
  m_panel->OnTimer(2);
  ASSERT_TRUE(m_panel->IsRefreshPending());
  ASSERT_EQ(Requests().size(), nBefore);
  // With the id back the panel can ask again. RefreshList still asks with the selection the panel
  // was given, area 5, not with the owner's new one.
  m_panel->m_strChannelPageID = L"films";
  m_owner.selection = Map({{L"area", L"6"}});
  lx::plat::SetFilterContentHoldAnswers(true);
  m_panel->RefreshList(TRUE);
  ASSERT_EQ(Requests().size(), nBefore + 1);
  EXPECT_TRUE(m_panel->IsRefreshPending());
  // The reload's answer is of a selection the owner has left: asked again.
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  Pump();
  // The first of the two is the reload, the second replaces its outdated answer; sending that one
  // clears the pending mark.
  EXPECT_EQ(Requests().size(), nBefore + 2);
  EXPECT_TRUE(m_panel->IsLoading());
  EXPECT_FALSE(m_panel->IsRefreshPending());
  lx::plat::SetFilterContentHoldAnswers(false);
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
}

// A selection that arrives during a request is not sent at once. It is stored, and the running
// answer for page 1 triggers a new request from page 0 instead of being appended.
TEST_F(FilterResultPanelTest, ANewSelectionDuringARequestIsKeptAndAskedFromPageZero) {
  Open(L"films", 100);
  Start(Map({{L"area", L"-1"}}));
  lx::plat::SetFilterContentHoldAnswers(true);
  m_panel->OnScrollPosition(900);  // page 1 runs
  ASSERT_TRUE(m_panel->IsLoading());
  const FilterMap newer = Map({{L"area", L"5"}});
  m_owner.selection = newer;
  m_panel->UpdateFilterResult(&newer, &newer, TRUE, CComBSTR(L"hot"));
  // Counted after the update, so the one extra request below must come from the released answer
  // and not from UpdateFilterResult.
  const std::size_t nBefore = Requests().size();
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), nBefore + 1);
  EXPECT_EQ(requests.back().nPage, 0);
  EXPECT_EQ(requests.back().query, L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=2&area=5");
  lx::plat::SetFilterContentHoldAnswers(false);
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
  EXPECT_EQ(m_panel->GetPageIndex(), 0);
  // Half of the 100 items, the odd indexes, have area 5.
  EXPECT_EQ(m_panel->GetTotalCount(), 50);
  EXPECT_EQ(m_panel->GetCardContext(), L"BtnDisplayName=hot_area=5");

  // A reload during page 1 asks page 0 first, with the filter version.
  lx::plat::SetChannelAttribute(L"films", L"filterVersion", L"v9");
  lx::plat::SetFilterContentHoldAnswers(true);
  m_panel->OnScrollPosition(900);
  m_panel->RefreshList(TRUE);
  // The count is taken after RefreshList for the same reason: the reload waits for the running
  // page 1 and goes out when its answer arrives.
  const std::size_t nAfter = Requests().size();
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
  ASSERT_EQ(Requests().size(), nAfter + 1);
  EXPECT_EQ(Requests().back().nPage, 0);
  EXPECT_EQ(Requests().back().filterVersion, L"v9");
  lx::plat::SetFilterContentHoldAnswers(false);
  lx::plat::ReleaseFilterContentAnswers();
  Pump();
}

// The empty state is built once in the holder; a build that stops after the
// root keeps that root and shows it when its text and button were made.
// The first show meets the failure, the second comes after it.
TEST_F(FilterResultPanelTest, AnEmptyStateBuiltInPartIsKeptAndBuiltOnce) {
  struct Case {
    const char* name;
    GUID failing;
    // The number of creations of that class that still succeed before one fails; with 2, the third
    // image brush is the one refused.
    int skip;
    BOOL shown;
    LONG holderChildren;
  };
  const Case kCases[] = {
      {"the pressed icon of the button: the button, not yet named, is not found", __uuidof(IPwImageBrush), 2, FALSE, 1},
      {"the text", __uuidof(IPwStatic), 0, FALSE, 1},
      {"the root: nothing kept, the next show builds it", __uuidof(IPwStackPanel), 0, TRUE, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Open(L"films", 10);
    CComPtr<IPwElement> spHolder;
    m_owner_frame->FindChild(L"ChannelListEmptyStackPanelHolder", &spHolder);
    ASSERT_TRUE(spHolder);
    lx::plat::PwFailCreate(c.failing, c.skip);
    // The first flag shows or hides the empty state; the second picks the text, TRUE for an empty
    // answer and FALSE for a failed load.
    m_panel->ShowEmptyState(TRUE, FALSE);
    lx::plat::PwResetCreateFailures();
    m_panel->ShowEmptyState(FALSE, FALSE);
    m_panel->ShowEmptyState(TRUE, TRUE);
    EXPECT_EQ(m_panel->IsEmptyStateShown(), c.shown);
    if (c.shown) { EXPECT_EQ(lx::testing::TextOf(m_panel->GetEmptyText()), L"建议您减少一些筛选条件"); }
    LONG n = -1;
    spHolder->GetChildCount(&n);
    // One child in each case: a partly built root is kept and not built a second time, and a root
    // that failed is built once by the later show.
    EXPECT_EQ(n, c.holderChildren);
    // The panel is destroyed before the holder is emptied, so it no longer exists when its root is
    // removed.
    m_panel.reset();
    // The next case starts with an empty holder.
    while (n-- > 0) {
      CComPtr<IPwElement> spChild;
      spHolder->GetChildAt(0, &spChild);
      if (spChild) spHolder->RemoveChild(spChild);
    }
  }
}

// The class is marked absent for the whole process and restored at the end. The checks in between
// are EXPECTs, which do not return early, so the restore is still reached when one fails.
TEST_F(FilterResultPanelTest, WithoutAContentModelTheRequestEndsAsAFailure) {
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFilterContentModel, true);
  Open(L"films", 10);
  Start(Map({{L"area", L"-1"}}));
  EXPECT_FALSE(m_panel->IsLoading()) << "a failure answer came";
  EXPECT_TRUE(m_panel->IsEmptyStateShown());
  EXPECT_EQ(lx::testing::TextOf(m_panel->GetEmptyText()), L"很抱歉，加载失败了");
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFilterContentModel, false);
}

TEST_F(FilterResultPanelTest, TimersFollowTheConfiguredIntervals) {
  struct Case {
    int forced;
    bool armed;
  };
  // The limit itself does not count: an interval of 60000 leaves timer 6 off, and 60001 arms it.
  for (const Case& c : {Case{60000, false}, Case{60001, true}}) {
    SCOPED_TRACE(c.forced);
    WriteConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", c.forced, 1);
    Open(L"films", 10);
    Start(Map({{L"area", L"-1"}}));
    EXPECT_EQ(lx::plat::IsRkTimerArmed(m_panel->GetTimerCallback(), 6), c.armed);
  }
  // Timer 6 refreshes only while the page state is 0xFFFF; a state change arms timer 2.
  const std::size_t nBefore = Requests().size();
  // Through the page-control base, as the owners pass the network state on.
  IChannelPageCtrl* pCtrl = m_panel.get();
  // The cast compares the plain 16 bits. A signed 16-bit value holding 0xFFFF would be widened to
  // -1 and would not equal 65535.
  EXPECT_EQ(static_cast<WORD>(pCtrl->m_nNetConnectionState), 0xFFFF) << "the base's value until told";
  pCtrl->OnNetConnectionChanged(3);
  EXPECT_EQ(pCtrl->m_nNetConnectionState, 3) << "kept in the base's 16-bit value";
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_panel->GetTimerCallback(), 2));
  // The state is now 3, so timer 6 does nothing; the single request counted below comes from timer
  // 2 once the clock has moved on by 1000.
  m_panel->OnTimer(6);
  EXPECT_EQ(Requests().size(), nBefore);
  lx::plat::UiLoop::Instance().Advance(1000);
  Pump();
  EXPECT_EQ(Requests().size(), nBefore + 1) << "timer 2 asks again";
  m_panel->OnHideChannelPage(FALSE);
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_panel->GetTimerCallback(), 6));
}

// The owner as a channel page answers it: its view is the page's scroll
// view, relative to the host window; the filter options are folded away.
class PageOwner : public Owner {
 public:
  RECT GetScrollViewRect() override {
    RECT rc{};
    if (view) view->GetWindowRect(&rc);
    return rc;
  }
  BOOL IsFilterOptionsHidden() override { return TRUE; }
  // A borrowed pointer, set by the fixture once the view exists. While it is null the view
  // rectangle is empty.
  IPwElement* view = nullptr;
};

// A list of 90 items standing 1600 pixels down a page whose window is not
// at the screen's origin.
class FilterResultPanelDeepInPageTest : public lx::testing::VideoStoreFixture {
 protected:
  static constexpr LONG kListTop = 1600;
  static constexpr int kItems = 90;

  // Nests view, content and owner frame, with the list 1600 pixels down the content. The host
  // window is moved to (240, 420) so that window and screen coordinates differ and mixing them up
  // would shift the cards drawn.
  void SetUp() override {
    VideoStoreFixture::SetUp();
    ::MoveWindow(m_hMainDialog, 240, 420, 1280, 800, TRUE);
    lx::plat::SetChannelAttribute(L"films", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"films", L"filtertype", L"2");
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_view), S_OK);
    m_view->Create(m_spHostFrame, nullptr);
    m_view->SetAnchor(L"TOPLEFT");
    m_view->SetMargin(0, 60, 0, 0);
    m_view->SetSize(1200, 700);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_content), S_OK);
    m_content->Create(m_view, nullptr);
    m_content->SetAnchor(L"TOPLEFT");
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_owner_frame), S_OK);
    m_owner_frame->Create(m_content, nullptr);
    m_owner_frame->SetAnchor(L"TOPLEFT");
    m_owner_frame->SetMargin(0, kListTop, 0, 0);
    for (const wchar_t* name : {L"FilterResultPanel", L"ChannelListEmptyStackPanelHolder"}) {
      CComPtr<IPwElement> sp;
      ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp), S_OK);
      sp->Create(m_owner_frame, nullptr);
      sp->SetName(name);
      sp->SetAnchor(L"TOPLEFT");
    }
    m_owner.view = m_view;
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"films", Items(kItems)));
    m_panel = std::make_unique<CFilterResultPanel>(&m_owner);
    m_panel->Create(m_owner_frame, L"FilterResultPanel", FALSE);
    m_panel->m_strChannelPageID = L"films";
    m_panel->Init(nullptr, nullptr, &m_column, L"ctx");
    m_panel->SetColumnCount(6);
    const FilterMap values = Map({{L"area", L"-1"}});
    m_owner.selection = values;
    m_panel->UpdateFilterResult(&values, &values, TRUE, CComBSTR(L"btn"));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    // 90 items are three pages of 30: the selection loads page 0, and the two passes bring pages 1
    // and 2. The loop is pumped each time so that one page has arrived before the next is asked
    // for.
    for (int i = 0; i < 2; ++i) {
      m_panel->OnScrollBarBottom(0);
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    ASSERT_EQ(m_panel->GetGridCellCount(), kItems);
    // Done only now because the cell height comes from the panel's controls: 90 / 6 = 15 rows
    // below the list's top. The content has to be this tall for the view to scroll to the list's
    // end.
    m_content->SetSize(1200, kListTop + (kItems / 6) * CellHeight());
    lx::plat::PwLayoutNow();
  }
  // Released from the inside out, panel first, then its frame, the content and the view, before
  // the base takes down the host frame.
  void TearDown() override {
    m_panel.reset();
    m_owner_frame.Release();
    m_content.Release();
    m_view.Release();
    VideoStoreFixture::TearDown();
  }
  LONG CellHeight() const { return m_panel->GetMoviesControls()->GetCellSize().cy; }
  // The first layout moves the content, so that the panel works out the visible rows from the new
  // position; the second places the cards it has just bound.
  void ScrollTo(LONG y) {
    CComQIPtr<IPwScrollView>(m_view)->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
    m_panel->UpdateVisibleCards(FALSE, FALSE);
    lx::plat::PwLayoutNow();
  }
  static RECT ScreenRectOf(IPwElement* p) {
    RECT rc{};
    p->GetScreenRect(&rc);
    return rc;
  }

  PageOwner m_owner;
  ShownColumn m_column;
  CComPtr<IPwElement> m_view, m_content, m_owner_frame;
  std::unique_ptr<CFilterResultPanel> m_panel;
};

TEST_F(FilterResultPanelDeepInPageTest, TheCardsInViewAreTheOnesDrawn) {
  struct Case {
    const char* name;
    LONG scroll;  // -1: the bottom of the page
  };
  // Built at run time because the cell height is known only from the panel. The first case puts
  // the list's top 200 pixels below the view's top; the second starts 40 pixels into the seventh
  // row, so that a row is cut by the view's edge.
  const Case kCases[] = {
      {"the list's first rows", kListTop - 200},
      {"its middle", kListTop + 6 * CellHeight() + 40},
      {"its end", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // 1 << 20 is 1048576, far beyond the content's height, so the view stops at its lowest
    // position.
    ScrollTo(c.scroll >= 0 ? c.scroll : 1 << 20);
    // List, view and cards are all measured in screen coordinates, after scrolling, so they can be
    // compared directly.
    const RECT rcView = ScreenRectOf(m_view);
    const RECT rcList = ScreenRectOf(m_panel->GetElement());
    const LONG nCell = CellHeight();
    int nInView = 0;
    lx::testing::ExpectRowsInViewBound(m_panel->GetMoviesControls()->GetCards(), kItems, rcList, rcView, nCell,
                                       &nInView, [&](LONG nTop, CMovieTemplate& card) {
                                         const RECT rcCard = ScreenRectOf(card.GetRootByKind());
                                         EXPECT_GE(rcCard.top, nTop) << "drawn in its own row";
                                         EXPECT_LT(rcCard.top, nTop + nCell);
                                       });
    // Guards against a pass with nothing checked: 18 items are three rows of 6, so a view that
    // missed the list would fail here.
    EXPECT_GE(nInView, 18) << "the view shows at least three rows of the list";
  }
}

}  // namespace
