// The account video tab: paging as a state table (first page, next pages,
// the end code, the bottom at the end, a failure and the page asked again,
// a sort switch, another account) with the status row on virtual time;
// answers of earlier requests and after Destroy; the list node of the
// account asked for before emptied before a first page; the grid's column
// questions; the sort buttons, reports, drags, the empty frame, the width
// per column and the visible area's edges.
#include "UserCenter/AccountVidPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountPage/AccountDataHelpers.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "lumenkit/KboAccountModel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "platform/pw/PwTestSupport.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/Statistic.h"
#include "UserCenter/AccountVidChannelList.h"

using lx::plat::UiLoop;

namespace {

using Texts = std::vector<std::wstring>;

// n videos "<prefix>0".."<prefix>n-1", latest first; video i is played i
// times, so the hottest come last.
std::string AccountWithVideos(int n, const char* prefix) {
  std::string videos;
  for (int i = 0; i < n; ++i) {
    if (i) videos += ",";
    const std::string k = std::to_string(i);
    videos += std::string(R"({"@name": ")") + prefix + k + R"(", "vid": ")" + prefix + k + R"(", "title": "视频)" + k +
              R"(", "play_count": ")" + k + R"(", "pic": "https://pic.test/)" + k + R"(.png"})";
  }
  return R"({"strName": "n", "videoCount": ")" + std::to_string(n) + R"(", "@videos": [)" + videos + "]}";
}

class FakeAccountCallback : public IAccountPageCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BSTR GetCurrentAccountId() override { return SysAllocString(m_id.c_str()); }
  std::wstring m_id = L"acc1";
  std::shared_ptr<CMovieTemplateManager> m_spPool = CMovieTemplateManager::GetInstance();
};

AccountRequestRecord FirstPage(const wchar_t* id, int nSort = 0, LONG bIsRefresh = 0) {
  AccountRequestRecord r;
  r.accountId = id;
  r.nSortType = nSort;
  r.nPage = 1;
  r.nPageSize = 40;
  r.bIsRefresh = bIsRefresh;
  return r;
}

class AccountVidPageTest : public lx::testing::VideoStoreFixture {
 public:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_spHostFrame->SetSize(1280, 800);
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", AccountWithVideos(95, "v")));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc3", AccountWithVideos(7, "w")));
    m_spPage = std::make_unique<CAccountVidPage>();
    ASSERT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
    lx::plat::PwLayoutNow();
  }
  void TearDown() override {
    m_spPage.reset();
    VideoStoreFixture::TearDown();
  }
  void Pump() {
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
  }
  CAccountVidChannelList* List() { return m_spPage->GetChannelList(); }
  static int ItemsOf(const wchar_t* id) {
    CComBSTR first(id), second(L"account_Vid");
    CComPtr<IRkData> spNode = GetAccountDataNode(&first.m_str, &second.m_str);
    CComPtr<IRkData> spList;
    if (spNode) spNode->GetChildAt(0, &spList);
    return spList ? static_cast<int>(spList->GetChildCount()) : -1;
  }
  static bool HiddenIn(IPwElement* pParent, const wchar_t* name) {
    CComPtr<IPwElement> sp;
    BOOL b = TRUE;
    if (FindChild<IPwElement>(pParent, name, sp)) sp->GetHidden(&b);
    return b != FALSE;
  }
  // "loading end page items" and the row: its text and icon when shown.
  std::wstring State() {
    CAccountVidChannelList* p = List();
    if (!p) return L"no list";
    IRkData* pData = p->GetListData();
    std::wstring out = std::to_wstring(p->IsLoading()) + L" " + std::to_wstring(p->IsEnd()) + L" " +
                       std::to_wstring(p->GetPage()) + L" " +
                       std::to_wstring(pData ? pData->GetChildCount() : 0);
    IPwElement* pRow = p->GetBottomRow();
    BOOL bHidden = TRUE;
    if (pRow) pRow->GetHidden(&bHidden);
    if (bHidden) return out + L" | -";
    CComPtr<IPwStatic> spText;
    CComBSTR text;
    if (FindChild<IPwStatic>(pRow, L"text", spText)) spText->GetText(&text);
    const wchar_t* icon = !HiddenIn(pRow, L"warning") ? L"warning" : (!HiddenIn(pRow, L"loading") ? L"loading" : L"none");
    return out + L" | " + (text.m_str ? text.m_str : L"") + L" " + icon;
  }
  std::wstring LastAsked() {
    const auto requests = lx::plat::AccountVidListRequests();
    if (requests.empty()) return L"";
    const auto& r = requests.back();
    return r.accountId + L" " + std::to_wstring(r.lSort) + L" " + std::to_wstring(r.lPage) + L" " +
           std::to_wstring(r.lPageSize) + L" " + std::to_wstring(r.lFlag);
  }
  void Bottom() { m_spPage->OnScrollBarBottom(nullptr); }
  void Retry() {
    CComQIPtr<IPwEventSupporter> spRetry(lx::testing::FindByPath(m_spHostFrame, L"ChannelListEmptyStackPanel/ButtonRetry").p);
    ASSERT_TRUE(spRetry);
    spRetry->FireEvent(4099, nullptr);
  }
  FakeAccountCallback m_callback;
  std::unique_ptr<CAccountVidPage> m_spPage;
};

// The rectangles the list and its cards get are the elements' layout
// rectangles in the host window's space, not the screen's.
TEST_F(AccountVidPageTest, TheScrollRectanglesAreTheElementsWindowRectangles) {
  ::MoveWindow(m_hMainDialog, 240, 420, 1280, 800, TRUE);
  lx::plat::PwLayoutNow();
  CComQIPtr<IPwElement> spView(m_spPage->GetScrollView());
  CComPtr<IPwElement> spPanel;
  ASSERT_TRUE(spView);
  ASSERT_TRUE(FindChild<IPwElement>(m_spHostFrame, L"AccountModuleScrollPanel", spPanel));
  RECT rcView{}, rcViewScreen{}, rcPanel{};
  spView->GetWindowRect(&rcView);
  spView->GetScreenRect(&rcViewScreen);
  spPanel->GetWindowRect(&rcPanel);
  ASSERT_NE(rcView, rcViewScreen);
  IChannelPageCallBack* pCallBack = m_spPage.get();
  EXPECT_EQ(pCallBack->GetScrollViewRect(), rcView);
  EXPECT_EQ(pCallBack->GetScrollPanelRect(), rcPanel);
  EXPECT_TRUE(pCallBack->IsElementInVisibleArea(spPanel));
  EXPECT_FALSE(pCallBack->IsElementInVisibleArea(nullptr));
}

TEST_F(AccountVidPageTest, PagingMovesThroughItsStatesWithTheRowOnVirtualTime) {
  struct Step {
    const char* what;
    std::function<void(AccountVidPageTest&)> act;
    const wchar_t* state;    // right after the act (a next page shows no row)
    const wchar_t* settled;  // after the answer
    const wchar_t* asked;    // the last request sent
  };
  const Step steps[] = {
      {"first page", [](AccountVidPageTest& t) { t.m_spPage->RequestVidList(FirstPage(L"acc1", 0, 1)); },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 0 1 40 | 已为您加载完成 loading", L"acc1 0 1 40 1"},
      {"next page", [](AccountVidPageTest& t) { t.Bottom(); }, L"1 0 2 40 | -",
       L"0 0 2 80 | 已为您加载完成 loading", L"acc1 0 2 40 0"},
      {"a failed page", [](AccountVidPageTest& t) {
         lx::plat::SetAccountVidListResult(7);
         t.Bottom();
       },
       L"1 0 3 80 | -", L"0 0 2 80 | 更新数据失败，请稍后重试 warning", L"acc1 0 3 40 0"},
      {"the bottom asks the failed page again: the last, with the end code", [](AccountVidPageTest& t) {
         lx::plat::SetAccountVidListResult(-1);
         t.Bottom();
       },
       L"1 0 3 80 | -", L"0 1 3 95 | 已为您加载完成 loading", L"acc1 0 3 40 0"},
      {"the bottom at the end", [](AccountVidPageTest& t) { t.Bottom(); }, L"0 1 3 95 | 已经到底了 none",
       L"0 1 3 95 | 已经到底了 none", L"acc1 0 3 40 0"},
      {"hottest: the list starts over", [](AccountVidPageTest& t) { t.m_spPage->OnHotestBtnClick(nullptr); },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 0 1 40 | 已为您加载完成 loading", L"acc1 1 1 40 1"},
      {"the next page keeps the list's sort", [](AccountVidPageTest& t) { t.Bottom(); },
       L"1 0 2 40 | -", L"0 0 2 80 | 已为您加载完成 loading", L"acc1 1 2 40 0"},
      {"the retry: latest, the record's page 0, no row first", [](AccountVidPageTest& t) { t.Retry(); },
       L"1 0 1 0 | -", L"0 0 1 40 | 已为您加载完成 loading", L"acc1 0 0 40 0"},
      {"after the retry the counter goes on from 1", [](AccountVidPageTest& t) { t.Bottom(); },
       L"1 0 2 40 | -", L"0 0 2 80 | 已为您加载完成 loading", L"acc1 0 2 40 0"},
      {"another account", [](AccountVidPageTest& t) {
         t.m_callback.m_id = L"acc3";
         t.m_spPage->OnLatestBtnClick(nullptr);
       },
       L"1 0 1 0 | 正在努力更新中... loading", L"0 1 1 7 | 已为您加载完成 loading", L"acc3 0 1 40 1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*this);
    EXPECT_EQ(s.state, State());
    Pump();
    EXPECT_EQ(s.settled, State());
    EXPECT_EQ(s.asked, LastAsked());
    // The result stands 700 ms, then slides out below the tab.
    UiLoop::Instance().Advance(699);
    EXPECT_EQ(s.settled, State());
    UiLoop::Instance().Advance(2000);
    EXPECT_NE(std::wstring::npos, State().find(L"| -")) << State();
  }
  // The hottest list really came most played first.
  m_spPage->OnHotestBtnClick(nullptr);
  Pump();
  CComPtr<IRkData> spFirst;
  List()->GetListData()->GetChildAt(0, &spFirst);
  CComBSTR vid;
  spFirst->GetString(L"vid", &vid, L"");
  EXPECT_EQ(std::wstring(L"w6"), std::wstring(vid.m_str));
  // The row's text static gets operation 308 with 1 with its text.
  CComPtr<IPwElement> spText = lx::testing::FindByPath(List()->GetBottomRow(), L"text");
  ASSERT_TRUE(spText);
  PwSlotValue flag;
  ASSERT_EQ(S_OK, spText->GetSlot(PwSlot::StaticFlag308, &flag));
  EXPECT_EQ(PwSlotValue::MakeInt(1), flag);
}

// The row stands at the bottom of the tab's root, full width, 34 px high.
TEST_F(AccountVidPageTest, TheRowStandsAtTheBottomOfItsHost) {
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  lx::plat::PwLayoutNow();
  IPwElement* pRow = List()->GetBottomRow();
  ASSERT_TRUE(pRow);
  CComPtr<IPwElement> spHost;
  ASSERT_EQ(S_OK, pRow->GetParent(&spHost));
  RECT host{}, row{};
  spHost->GetScreenRect(&host);
  pRow->GetScreenRect(&row);
  EXPECT_EQ(host.left, row.left);
  EXPECT_EQ(host.right, row.right);
  EXPECT_EQ(host.bottom - 34, row.top);
  EXPECT_EQ(host.bottom, row.bottom);
  Pump();
}

// An answer that comes while the tab is hidden still arms the row's timer:
// shown again, the row stands 700 ms and slides out.
TEST_F(AccountVidPageTest, AnAnswerWhileTheTabIsHiddenStillSlidesTheRowOut) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"broken", R"({"resultCode": 5})"));
  struct Case {
    const wchar_t* id;
    const wchar_t* shown;
  } const cases[] = {{L"acc1", L"已为您加载完成 loading"}, {L"broken", L"更新数据失败，请稍后重试 warning"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.id));
    lx::plat::SetAccountHoldAnswers(true);
    m_spPage->RequestVidList(FirstPage(c.id));
    m_spPage->SetHidden(TRUE);
    lx::plat::ReleaseAccountAnswers();
    lx::plat::SetAccountHoldAnswers(false);
    Pump();
    m_spPage->SetHidden(FALSE);
    Pump();
    const std::wstring state = State();
    EXPECT_NE(std::wstring::npos, state.find(c.shown)) << state;
    UiLoop::Instance().Advance(699);
    EXPECT_EQ(state, State());
    UiLoop::Instance().Advance(2000);
    EXPECT_NE(std::wstring::npos, State().find(L"| -")) << State();
  }
}

// The answer's request id is its fifth argument; the sixth is not read.
TEST_F(AccountVidPageTest, AnAnswerIsMatchedByItsRequestId) {
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  CAccountVidChannelList* p = List();
  const LONG lId = p->GetRequestId();
  ASSERT_NE(0, lId);
  p->OnRequestFinish(0, 5, FALSE, nullptr, lId + 1, CComBSTR(std::to_wstring(lId).c_str()));
  EXPECT_TRUE(p->IsLoading());
  p->OnRequestFinish(0, 5, FALSE, nullptr, lId, CComBSTR(std::to_wstring(lId + 1).c_str()));
  EXPECT_FALSE(p->IsLoading());
  lx::plat::ReleaseAccountAnswers();
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
}

TEST_F(AccountVidPageTest, OnlyTheAnswerToTheLastRequestCountsAndNoneAfterDestroy) {
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  const LONG lFirst = List()->GetRequestId();
  // A failure of the earlier request is dropped too.
  lx::plat::SetAccountVidListResult(5);
  m_spPage->OnLatestBtnClick(nullptr);
  lx::plat::SetAccountVidListResult(-1);
  m_spPage->OnHotestBtnClick(nullptr);
  EXPECT_NE(lFirst, List()->GetRequestId());
  EXPECT_EQ(3, lx::plat::ReleaseAccountAnswers());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"0 0 1 40 | 已为您加载完成 loading", State());
  EXPECT_EQ(1, List()->GetRequestState());

  m_spPage->RequestVidList(FirstPage(L"acc3"));
  m_spPage->Destroy();
  EXPECT_FALSE(List());
  EXPECT_EQ(1, lx::plat::ReleaseAccountAnswers());
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
  LONG nLeft = -1;
  m_spHostFrame->GetChildCount(&nLeft);
  EXPECT_EQ(0, nLeft);  // the tab, its empty frame and its status row are gone
  // Built again, a load makes a new list that takes answers.
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
  EXPECT_FALSE(List());
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  EXPECT_EQ(L"0 0 1 40 | 已为您加载完成 loading", State());
}

TEST_F(AccountVidPageTest, AFirstPageEmptiesTheNodeOfTheAccountAskedBefore) {
  m_spPage->RequestVidList(FirstPage(L"acc3"));
  Pump();
  ASSERT_EQ(7, ItemsOf(L"acc3"));
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  EXPECT_EQ(0, ItemsOf(L"acc3"));
  lx::plat::ReleaseAccountAnswers();
  Pump();
  EXPECT_EQ(40, ItemsOf(L"acc1"));
  EXPECT_EQ(0, ItemsOf(L"acc3"));
  // The same account again: its own node is the one emptied.
  m_spPage->RequestVidList(FirstPage(L"acc1", 1));
  EXPECT_EQ(0, ItemsOf(L"acc1"));
  lx::plat::ReleaseAccountAnswers();
  Pump();
  EXPECT_EQ(40, ItemsOf(L"acc1"));
  // The tab is made anew on a reload: its list has asked for nothing yet and
  // empties nothing; the first page the model delivers replaces the old one,
  // so reopening the account shows its videos once.
  m_spPage->Destroy();
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  EXPECT_EQ(40, ItemsOf(L"acc1"));
  lx::plat::ReleaseAccountAnswers();
  Pump();
  EXPECT_EQ(40, ItemsOf(L"acc1"));
  ASSERT_TRUE(List()->GetListData());
  EXPECT_EQ(40, List()->GetListData()->GetChildCount());
  // Back to the other account and once more to the first: each shows its own.
  m_spPage->RequestVidList(FirstPage(L"acc3"));
  lx::plat::ReleaseAccountAnswers();
  Pump();
  EXPECT_EQ(0, ItemsOf(L"acc1"));
  EXPECT_EQ(7, ItemsOf(L"acc3"));
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  lx::plat::ReleaseAccountAnswers();
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
  EXPECT_EQ(40, ItemsOf(L"acc1"));
  EXPECT_EQ(0, ItemsOf(L"acc3"));
  EXPECT_EQ(40, List()->GetListData()->GetChildCount());
}

// Towards its grid the list answers only whether it lies in view; the other
// questions get the neutral answers, so a column-count change only keeps the
// count until the page relays its scrolling.
TEST_F(AccountVidPageTest, TheGridsColumnQuestionsGetTheNeutralAnswers) {
  m_spPage->Layout(5);
  lx::plat::SetAccountHoldAnswers(true);
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  IColumnPanelCallBack* pColumn = List();
  // Asked while a request is under way, then after the answer.
  for (int nRound = 0; nRound < 2; ++nRound) {
    SCOPED_TRACE(nRound);
    EXPECT_EQ(0, pColumn->GetColumnTemplateMode());
    EXPECT_FALSE(pColumn->IsColumnLoading());
    EXPECT_EQ(CString(), pColumn->GetChannelPageID());
    EXPECT_EQ(0, pColumn->GetColumnCount());
    EXPECT_FALSE(pColumn->IsColumnShown());
    EXPECT_FALSE(pColumn->OnIsInVisibleArea());
    EXPECT_EQ(CString(), pColumn->GetColumnName());
    EXPECT_EQ(0, pColumn->GetColumnIndex());
    EXPECT_EQ(0, pColumn->GetRowCount());
    EXPECT_EQ(0, pColumn->GetColumnHeight());
    lx::plat::ReleaseAccountAnswers();
    lx::plat::SetAccountHoldAnswers(false);
    Pump();
  }
  EXPECT_TRUE(pColumn->QueryColumnPanelIsInVisibleArea());
  CFilterMoviesControls* pGrid = List()->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  EXPECT_EQ(8, pGrid->GetRows());  // 40 videos, 5 a row
  const SIZE five = pGrid->GetFrameSize();
  const size_t nCards = pGrid->GetCards().size();
  ASSERT_GT(nCards, 0u);
  // The grid is in view, yet the layout call keeps the count only.
  m_spPage->Layout(8);
  EXPECT_EQ(8, pGrid->GetColumns());
  EXPECT_EQ(8, pGrid->GetRows());
  EXPECT_EQ(five.cx, pGrid->GetFrameSize().cx);
  EXPECT_EQ(nCards, pGrid->GetCards().size());
  // The scrolling the page relays builds the rows for 8 columns.
  m_spPage->OnScrollViewScrollEnd(0, nullptr, nullptr);
  Pump();
  EXPECT_EQ(5, pGrid->GetRows());
  const SIZE eight = pGrid->GetFrameSize();
  EXPECT_GT(eight.cx, five.cx);
  EXPECT_LT(eight.cy, five.cy);
  // Every card shown stands inside the grid's frame.
  for (const auto& [nIndex, spCard] : pGrid->GetCards()) {
    SCOPED_TRACE(nIndex);
    IPwElement* pRoot = spCard ? spCard->GetRootByKind() : nullptr;
    ASSERT_TRUE(pRoot);
    RECT card{}, grid{};
    pRoot->GetScreenRect(&card);
    pGrid->GetElement()->GetScreenRect(&grid);
    EXPECT_LE(grid.left, card.left);
    EXPECT_GE(grid.right, card.right);
  }
}

TEST_F(AccountVidPageTest, TheGridShowsCardsAndTheFramesFollowIt) {
  m_spPage->Layout(5);
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  CFilterMoviesControls* pGrid = List()->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  EXPECT_EQ(1, List()->GetCardMode());
  EXPECT_EQ(5, pGrid->GetColumns());
  EXPECT_FALSE(pGrid->GetCards().empty());
  const SIZE grid = pGrid->GetFrameSize();
  RECT rc{};
  m_spPage->GetResultFrame()->GetRect(&rc);
  EXPECT_EQ(grid.cy + 40, rc.bottom - rc.top);
  // The tab is 200 px a column wide.
  m_spPage->Layout(4);
  m_spPage->GetScrollPanel()->GetRect(&rc);
  EXPECT_EQ(800, rc.right - rc.left);
  m_spPage->GetResultFrame()->GetRect(&rc);
  EXPECT_EQ(800, rc.right - rc.left);
  EXPECT_EQ(4, pGrid->GetColumns());
  m_spPage->RecycleCards();
  EXPECT_TRUE(pGrid->GetCards().empty());
  EXPECT_EQ(2, m_spPage->GetNavigateType());
  EXPECT_EQ(CString(L"account_page"), m_spPage->GetChannelPageID());
  // The page names no page for reports and no page frame: the callback's defaults.
  IChannelPageCallBack* pCallBack = m_spPage.get();
  EXPECT_EQ(CString(), pCallBack->GetRegisteredPageText());
  EXPECT_EQ(nullptr, pCallBack->GetPageFrame());
}

TEST_F(AccountVidPageTest, SortClicksReportRestyleAndScrollToTheTop) {
  auto styleOf = [](IPwButton* p) {
    CComBSTR s;
    if (p) p->GetStyle(&s);
    return std::wstring(s.m_str ? s.m_str : L"");
  };
  EXPECT_EQ(L"accountLatestButton", styleOf(m_spPage->GetLatestButton()));
  EXPECT_EQ(L"accountHotestButton", styleOf(m_spPage->GetHotestButton()));
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  struct Case {
    bool hottest;
    const wchar_t* report;
    const wchar_t* latest;
    const wchar_t* hotest;
    const wchar_t* asked;
  };
  const Case cases[] = {
      {true, L"最热按钮点击", L"accountLatestButton", L"accountHotestButtonHover", L"acc1 1 1 40 0"},
      {true, L"最热按钮点击", L"accountLatestButton", L"accountHotestButtonHover", L"acc1 1 1 40 0"},
      {false, L"最新按钮点击", L"accountLatestButtonHover", L"accountHotestButton", L"acc1 0 1 40 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    m_spPage->GetScrollView()->SetScrollPos(0, 300);
    Pump();
    lx::plat::ClearStatisticReports();
    const std::size_t nBefore = lx::plat::AccountVidListRequests().size();
    c.hottest ? m_spPage->OnHotestBtnClick(nullptr) : m_spPage->OnLatestBtnClick(nullptr);
    EXPECT_EQ(0, m_spPage->GetScrollPos());
    EXPECT_EQ(c.latest, styleOf(m_spPage->GetLatestButton()));
    EXPECT_EQ(c.hotest, styleOf(m_spPage->GetHotestButton()));
    // The sort's report, then the scroll to the top reports its drag.
    ASSERT_EQ(2u, lx::plat::StatisticReports().size());
    EXPECT_EQ(Texts({L"channel_page", L"account_page", L"account_vid", c.report, L"click", L"account_page"}),
              lx::plat::StatisticReports()[0].texts);
    EXPECT_EQ(L"向上拖动", lx::plat::StatisticReports()[1].texts[3]);
    EXPECT_EQ(nBefore + 1, lx::plat::AccountVidListRequests().size());
    EXPECT_EQ(c.asked, LastAsked());
    Pump();
  }
}

TEST_F(AccountVidPageTest, DragsReportTheirDirectionAndTheBottomStepsBackUnlessDragging) {
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  struct Drag {
    int y;
    const wchar_t* report;
  };
  for (const Drag& d : {Drag{300, L"向下拖动"}, Drag{300, nullptr}, Drag{120, L"向上拖动"}}) {
    SCOPED_TRACE(d.y);
    lx::plat::ClearStatisticReports();
    m_spPage->GetScrollView()->SetScrollPos(0, d.y);
    Pump();
    if (!d.report) {
      EXPECT_TRUE(lx::plat::StatisticReports().empty());
      continue;
    }
    ASSERT_EQ(1u, lx::plat::StatisticReports().size());
    EXPECT_EQ(Texts({L"channel_page", L"account_page", L"content_area", d.report, L"click", L"account_page"}),
              lx::plat::StatisticReports()[0].texts);
  }
  // Scroll-bar messages: 105 starts a drag, 106 ends it; others on other
  // elements change nothing.
  CComPtr<IPwScrollBar> spBar;
  m_spPage->GetScrollView()->GetScrollBar(&spBar);
  tagBaseArg down{};
  down.uMsg = 105;
  m_spPage->OnScrollBarMessage(m_spPage->GetScrollView(), &down, nullptr, 0, nullptr, 0);
  EXPECT_FALSE(m_spPage->IsDragging());
  m_spPage->OnScrollBarMessage(spBar, &down, nullptr, 0, nullptr, 0);
  EXPECT_TRUE(m_spPage->IsDragging());
  Bottom();
  EXPECT_EQ(120, m_spPage->GetScrollPos());
  tagBaseArg up{};
  up.uMsg = 106;
  m_spPage->OnScrollBarMessage(spBar, &up, nullptr, 0, nullptr, 0);
  EXPECT_FALSE(m_spPage->IsDragging());
  Pump();
  Bottom();
  EXPECT_EQ(119, m_spPage->GetScrollPos());
}

TEST_F(AccountVidPageTest, TheEmptyFrameStandsForTheShownTabOnly) {
  struct Case {
    BOOL pageHidden;
    BOOL show;
    bool emptyShown;
    bool pageShown;
  };
  const Case cases[] = {{TRUE, TRUE, false, false}, {FALSE, TRUE, true, false}, {FALSE, FALSE, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pageHidden << c.show);
    m_spPage->SetHidden(c.pageHidden);
    m_spPage->ShowEmptyFrame(c.show);
    BOOL b = TRUE;
    m_spPage->GetEmptyFrame()->GetHidden(&b);
    EXPECT_EQ(c.emptyShown, !b);
    EXPECT_EQ(c.pageShown, !m_spPage->GetHidden());
  }
  CComPtr<IPwStatic> spText;
  CComBSTR text;
  ASSERT_TRUE(FindChild<IPwStatic>(m_spPage->GetEmptyFrame(), L"text", spText));
  spText->GetText(&text);
  EXPECT_EQ(std::wstring(L"暂时没有任何视频哦~"), std::wstring(text.m_str));
}

TEST_F(AccountVidPageTest, TheListsTeardownTakesItsHostAndContainerOutAndLeavesTheRowInTheHost) {
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  CAccountVidChannelList* p = List();
  ASSERT_NE(nullptr, p);
  CComPtr<IPwElement> spRow = p->GetBottomRow();
  ASSERT_TRUE(spRow);
  CComPtr<IPwElement> spEmpty;
  ASSERT_TRUE(FindChild<IPwElement>(m_spPage->GetResultFrame(), L"ChannelListEmptyStackPanel", spEmpty));
  CComPtr<IPwElement> spHost = m_spPage->GetElement(), spContainer = m_spPage->GetResultFrame();
  p->Destroy();
  auto parentOf = [](IPwElement* pElement) {
    CComPtr<IPwElement> spParent;
    pElement->GetParent(&spParent);
    return spParent;
  };
  struct Case {
    const char* what;
    IPwElement* element;
    IPwElement* parent;
  };
  const Case cases[] = {{"empty panel", spEmpty, nullptr},
                        {"host (the tab's root)", spHost, nullptr},
                        {"container", spContainer, nullptr},
                        {"bottom row", spRow, spHost}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.parent, parentOf(c.element).p);
  }
  EXPECT_EQ(nullptr, p->GetBottomRow());
  EXPECT_TRUE(p->GetElement()) << "the list's own frame goes with the list's deletion";

  // A request after the teardown goes out, and its answer is dropped.
  const size_t nAsked = lx::plat::AccountVidListRequests().size();
  p->UpdateChannelList(TRUE, FirstPage(L"acc3"));
  EXPECT_EQ(nAsked + 1, lx::plat::AccountVidListRequests().size());
  Pump();
  EXPECT_TRUE(p->IsLoading()) << "no answer reaches the list";
}

TEST_F(AccountVidPageTest, AnElementIsInViewWhenItOverlapsTheViewVertically) {
  RECT view{}, host{};
  m_spPage->GetScrollView()->GetScreenRect(&view);
  m_spHostFrame->GetScreenRect(&host);
  CComPtr<IPwFrame> spProbe;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spProbe.p)));
  m_spHostFrame->AddChild(spProbe, 0);
  spProbe->SetAnchor(L"TOPLEFT");
  struct Case {
    LONG top, bottom, left;
    BOOL in;
  };
  const LONG h = view.bottom - view.top;
  const Case cases[] = {{-50, 0, 0, FALSE}, {-50, 1, 0, TRUE}, {h - 1, h + 20, 3000, TRUE}, {h, h + 20, 0, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    spProbe->SetPos(c.left, view.top - host.top + c.top);
    spProbe->SetSize(10, c.bottom - c.top);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(c.in, m_spPage->IsElementInVisibleArea(spProbe));
  }
  EXPECT_FALSE(m_spPage->IsElementInVisibleArea(nullptr));
}

// Without a scroll view (after Destroy) the view's rectangle is all zeros:
// what straddles screen row 0 is in view.
TEST_F(AccountVidPageTest, WithoutAScrollViewTheViewIsTheEmptyRectangle) {
  CComPtr<IPwFrame> spProbe;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spProbe.p)));
  m_spHostFrame->AddChild(spProbe, 0);
  spProbe->SetAnchor(L"TOPLEFT");
  m_spPage->Destroy();
  ASSERT_EQ(nullptr, m_spPage->GetScrollView());
  RECT host{};
  m_spHostFrame->GetScreenRect(&host);
  struct Case {
    LONG top, bottom;
    BOOL in;
  };
  const Case cases[] = {{-50, 1, TRUE}, {-50, 0, FALSE}, {-1, 20, TRUE}, {0, 20, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    spProbe->SetPos(0, c.top - host.top);
    spProbe->SetSize(10, c.bottom - c.top);
    lx::plat::PwLayoutNow();
    RECT rc{};
    spProbe->GetScreenRect(&rc);
    ASSERT_EQ(c.top, rc.top);
    EXPECT_EQ(c.in, m_spPage->IsElementInVisibleArea(spProbe));
  }
}

// Destroy takes the page's root out of its parent and lets it go without
// tearing it down: a holder that keeps it keeps a live element.
// A load while unbuilt makes no list: one without its frames would be kept
// and show no cards once the tab is built again.
TEST_F(AccountVidPageTest, ALoadWhileUnbuiltMakesNoListAndTheNextBuiltLoadShowsCards) {
  m_spPage->Destroy();
  const auto nAsked = lx::plat::AccountVidListRequests().size();
  m_spPage->RequestVidList(FirstPage(L"acc3"));
  EXPECT_FALSE(List());
  EXPECT_EQ(nAsked, lx::plat::AccountVidListRequests().size());
  Pump();
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  EXPECT_EQ(L"acc1 0 1 40 0", LastAsked());
  ASSERT_TRUE(List());
  CFilterMoviesControls* pGrid = List()->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  EXPECT_FALSE(pGrid->GetCards().empty());
}

TEST_F(AccountVidPageTest, DestroyTakesTheRootOutWithoutTearingItDown) {
  m_spPage->RequestVidList(FirstPage(L"acc1"));
  Pump();
  CComPtr<IPwElement> spRoot = m_spPage->GetElement();
  ASSERT_TRUE(spRoot);
  std::vector<std::wstring> destroyed;
  auto spRecorder = pwtest::MakeStub<pwtest::CDestroyRecorder>(&destroyed);
  ASSERT_EQ(S_OK, spRoot->AddDestroyListener(spRecorder));
  m_spPage->Destroy();
  EXPECT_EQ(nullptr, m_spPage->GetElement());
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(nullptr, spParent.p);
  EXPECT_TRUE(destroyed.empty());
  spRoot->RemoveDestroyListener(spRecorder);
  // Built again from nothing.
  ASSERT_TRUE(m_spPage->Create(m_spHostFrame, &m_callback));
  EXPECT_NE(spRoot.p, m_spPage->GetElement());
}

}  // namespace
