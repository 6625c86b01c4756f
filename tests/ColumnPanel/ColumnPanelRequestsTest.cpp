// The column's own requests: the control-list request it sends, how its
// answer is matched to it, failures, refusals, late answers and feedback.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboFeedbackModel.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "PosterCards/MoviesControls.h"
#include "StoreCore/ColumnContent.h"
#include "StoreTesting/ColumnPanelTestSupport.h"

namespace {

// The page as the column sees it: what the column asked of it.
class PageDouble : public IChannelPageCallBack {
 public:
  std::vector<std::wstring> calls;
  CString GetChannelPageID() override { return L"tv"; }
  void ReloadColumnByIndex(int n) override { calls.push_back(L"ReloadColumnByIndex " + std::to_wstring(n)); }
  void ShowPageLoadState(int n) override { calls.push_back(L"ShowPageLoadState " + std::to_wstring(n)); }
  void OnChannelListLoadingState(const CString& strValue) override {
    calls.push_back(L"OnChannelListLoadingState " + std::wstring(strValue.GetString()));
  }
  void ShowEndOfListState(const CString& strText, int nDuration, int nValue) override {
    calls.push_back(L"ShowEndOfListState " + std::wstring(strText.GetString()) + L" " +
                    std::to_wstring(nDuration) + L" " + std::to_wstring(nValue));
  }
  void MoveBottomStateToLast(int n, const CString& strText) override {
    calls.push_back(L"MoveBottomStateToLast " + std::to_wstring(n) + strText.GetString());
  }
};

// Entry 0 of module "m12" lists nItems items, page context "1" and a next page.
std::string ModuleJson(int nItems, int bHasNext, const char* strParam = "") {
  std::string items;
  for (int i = 0; i < nItems; ++i) items += std::string(i ? "," : "") + "{\"cid\": \"c" + std::to_string(i) + "\"}";
  return std::string("{\"@name\": \"m12\", \"iId\": 12, \"strName\": \"热播\", \"strParam\": \"") + strParam +
         "\", \"@items\": [{\"@name\": \"e0\", \"strEname\": \"tv_0\", \"strPageContext\": \"1\", \"bHasNextPagea\": " +
         std::to_string(bHasNext) + ", \"@items\": [{\"@name\": \"tab0\", \"@items\": [" + items + "]}]}]}";
}

// A content that lets the column's pending answers arrive while it goes.
class CAnswerWhileGoingContent : public lx::testing::PlantedContent {
 public:
  CAnswerWhileGoingContent() : PlantedContent(ColumnContentKind::kSeed) {}
  void Destroy() override {
    if (m_bDestroyed) return;
    m_bDestroyed = TRUE;
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
};

class ColumnPanelRequestsTest : public lx::testing::ColumnPanelFixture {
 protected:
  void SetUp() override {
    ColumnPanelFixture::SetUp();
    SetRankSortType(41);
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", R"({"pages": [[], [{"cid": "n1"}, {"cid": "n2"}]]})"));
  }
  void TearDown() override {
    m_panel.reset();
    ColumnPanelFixture::TearDown();
  }
  // The module lives in the page's node of the data tree, as the module
  // list writes it.
  CComPtr<IRkData> Bind(const std::string& json, int nMode = 4) {
    CComPtr<IDromelChannelData> data;
    lx::plat::GetDromelChannelData(&data);
    CComPtr<IRkData> root, page, module;
    data->GetDataRoot(&root);
    root->GetChild(L"tv", TRUE, &page);
    EXPECT_EQ(S_OK, lx::plat::ParseRkDataJson(json, &module));
    page->AppendChild(module);
    m_panel->Create(m_spStack, module, L"tv", nMode, &m_page, 6, 0, L"tv", 0, nullptr);
    return module;
  }
  int ItemCount(IRkData* pModule) {
    CComPtr<IRkData> entry, list;
    pModule->GetChildAt(0, &entry);
    entry->GetChildAt(0, &list);
    return list->GetChildCount();
  }
  bool LogHas(const wchar_t* text) {
    for (const auto& line : m_log.Lines())
      if (line.text.find(text) != std::wstring::npos) return true;
    return false;
  }

  PageDouble m_page;
  std::unique_ptr<CColumnPanel> m_panel = std::make_unique<CColumnPanel>();
};

TEST_F(ColumnPanelRequestsTest, ChangeBatchSendsItsRequestAndTheAnswerRebindsTheColumn) {
  CComPtr<IRkData> module = Bind(ModuleJson(8, 1));
  EXPECT_TRUE(m_panel->OnTitleChangeDataClick(TRUE));
  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(1u, requests.size());
  const auto& r = requests[0];
  EXPECT_EQ(2, r.lKind);
  EXPECT_EQ(2, r.lPlatform);
  EXPECT_EQ(L"tv", r.pageId);
  EXPECT_EQ(L"m12", r.moduleName);
  EXPECT_EQ(L"tv_0", r.ename);
  EXPECT_EQ(L"1", r.pageContext);
  EXPECT_EQ(L"sort=41", r.query);
  EXPECT_EQ(4, r.lColumnMode);
  EXPECT_TRUE(r.bFlag);
  EXPECT_EQ(1, r.lValue);
  EXPECT_EQ(2, r.lTail);
  ASSERT_FALSE(m_page.calls.empty());
  EXPECT_EQ(L"OnChannelListLoadingState 正在努力更新中...", m_page.calls[0]);
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  const std::vector<std::wstring> report = {L"channel_page", L"tv", L"column_area", L"换一换", L"click", L"tv"};
  EXPECT_EQ(report, reports.back().texts);

  // While it runs the column asks nothing more.
  EXPECT_TRUE(m_panel->IsColumnLoading());
  CString strParam;
  EXPECT_FALSE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
  EXPECT_EQ(1u, lx::plat::ControlListRequests().size());

  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_panel->IsColumnLoading());
  EXPECT_EQ(10, ItemCount(module)) << "the batch went to the column's list";
  // A success reloads nothing and shows no failure; the page shows its end tip.
  EXPECT_EQ((std::vector<std::wstring>{L"OnChannelListLoadingState 正在努力更新中...", L"ShowEndOfListState 已经到底了 500 0"}),
            m_page.calls);
}

// The answer counts only for the request in flight of the binding that sent it.
TEST_F(ColumnPanelRequestsTest, FailedStaleLateAndRefusedAnswersChangeNothing) {
  struct Case {
    const char* name;
    int forced;       // forced result, -1 none
    bool stale;       // another request id
    bool release;     // the column is given back before the answer
    HRESULT refuse;   // the request call fails
    bool loadingAfter;
    const wchar_t* pageCall;  // last page call, "" none
  };
  const Case cases[] = {
      {"failed", 5, false, false, S_OK, false, L"ShowPageLoadState 2"},
      {"after release", -1, false, true, S_OK, false, L""},
      {"refused", -1, false, false, E_FAIL, false, L""},
      {"stale id", -1, true, false, S_OK, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetDromelChannelData();
    lx::plat::ResetControlListModel();
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", R"({"pages": [[], [{"cid": "n1"}]]})"));
    m_panel = std::make_unique<CColumnPanel>();
    m_page.calls.clear();
    CComPtr<IRkData> module = Bind(ModuleJson(8, 1));
    lx::plat::SetControlListForcedResult(c.forced);
    lx::plat::SetControlListStaleAnswers(c.stale);
    lx::plat::SetControlListRequestResult(c.refuse);
    CString strParam;
    EXPECT_TRUE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
    if (c.release) {
      m_panel->ReleaseParent();
      m_panel->ResetParentFrame(m_spStack, module, L"tv", 4, &m_page, 6, 0, 0, nullptr);
    }
    m_page.calls.clear();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_panel->IsColumnLoading(), c.loadingAfter ? TRUE : FALSE);
    EXPECT_EQ(m_page.calls.empty() ? L"" : m_page.calls.back(), std::wstring(c.pageCall));
    if (c.refuse != S_OK) { EXPECT_TRUE(LogHas(L"Request failed")); }
    lx::plat::SetControlListRequestResult(S_OK);
    lx::plat::SetControlListForcedResult(-1);
  }
  // A stale answer leaves the column waiting: the deadline ends the wait.
  lx::plat::UiLoop::Instance().Advance(CColumnPanel::kRequestDeadlineMs);
  EXPECT_FALSE(m_panel->IsColumnLoading());
  EXPECT_EQ(L"ShowPageLoadState 2", m_page.calls.back());
}

// The column is cut from its requests before its contents go: an answer
// that arrives meanwhile reaches nobody.
TEST_F(ColumnPanelRequestsTest, AnAnswerArrivingWhileTheContentsGoReachesNobody) {
  Bind(ModuleJson(8, 1));
  ASSERT_TRUE(m_panel->AddContent(std::make_unique<CAnswerWhileGoingContent>()));
  CString strParam;
  ASSERT_TRUE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
  m_page.calls.clear();
  m_panel->Destroy();
  EXPECT_EQ(m_page.calls, std::vector<std::wstring>{}) << "no end tip, no failure, no reload";
}

TEST_F(ColumnPanelRequestsTest, NoNextPageOverseasAndTheCallersParameter) {
  Bind(ModuleJson(8, 0));
  CString strParam;
  EXPECT_FALSE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
  EXPECT_TRUE(LogHas(L"没有下一页"));
  EXPECT_TRUE(lx::plat::ControlListRequests().empty());

  lx::plat::SetConfigValue(0, L"Common", L"IsOverseaMode", L"1");
  EXPECT_TRUE(m_panel->RequestNextPageData(TRUE, TRUE, strParam));
  EXPECT_EQ(CString(L"sort=41"), strParam) << "the chosen parameter goes back to the caller";
  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(5, requests[0].lPlatform);
  EXPECT_EQ(L"", requests[0].pageContext) << "from the start";
  EXPECT_EQ(CString(L"0"), [&] {
    CComBSTR b;
    m_panel->GetColumnList()->GetString(L"nPageContext", &b, L"");
    return CString(b.m_str);
  }());
}

TEST_F(ColumnPanelRequestsTest, FeedbackCollectsItsIdsAndItsAnswerKeepsTheGuards) {
  Bind(ModuleJson(30, 1));
  m_panel->OnFeedbackVideoRequest(L"a", L"z");
  m_panel->OnFeedbackVideoRequest(L"b", L"z");
  EXPECT_EQ(CString(L"a;b;"), m_panel->GetRequestParam());
  auto feedback = lx::plat::FeedbackRequests();
  ASSERT_EQ(2u, feedback.size());
  EXPECT_EQ(L"b", feedback[1].ids);
  EXPECT_EQ(L"z", feedback[1].extra);
  // The feedback answers come first; they do not end the column's wait.
  lx::plat::SetControlListHoldAnswers(true);
  CString strParam;
  ASSERT_TRUE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
  EXPECT_EQ(L"a;b;", lx::plat::ControlListRequests().back().extra) << "later requests carry the ids";
  m_panel->OnFeedbackVideoRequest(L"c", L"z");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_panel->IsColumnLoading());
}

// An item dropped without a feedback text makes no request and adds nothing
// to the ids later requests carry.
TEST_F(ColumnPanelRequestsTest, FeedbackWithoutTextMakesNoRequest) {
  Bind(ModuleJson(30, 1));
  m_panel->OnFeedbackVideoRequest(L"", L"z");
  m_panel->OnFeedbackVideoRequest(L"a", L"z");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  auto feedback = lx::plat::FeedbackRequests();
  ASSERT_EQ(1u, feedback.size());
  EXPECT_EQ(L"a", feedback[0].ids);
  EXPECT_EQ(CString(L"a;"), m_panel->GetRequestParam());
}

// The ids dropped in a module are that module's: a pooled panel bound to
// another module sends none of them.
TEST_F(ColumnPanelRequestsTest, ReboundPanelSendsNoIdsOfItsLastModule) {
  Bind(ModuleJson(30, 1));
  m_panel->OnFeedbackVideoRequest(L"a", L"z");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  m_panel->ReleaseParent();
  CComPtr<IDromelChannelData> data;
  lx::plat::GetDromelChannelData(&data);
  CComPtr<IRkData> root, page, other;
  data->GetDataRoot(&root);
  root->GetChild(L"tv", TRUE, &page);
  ASSERT_EQ(S_OK, lx::plat::ParseRkDataJson(ModuleJson(30, 1), &other));
  page->AppendChild(other);
  ASSERT_TRUE(m_panel->ResetParentFrame(m_spStack, other, L"tv", 4, &m_page, 6, 0, 0, nullptr));
  CString strParam;
  ASSERT_TRUE(m_panel->RequestNextPageData(FALSE, FALSE, strParam));
  EXPECT_EQ(L"", lx::plat::ControlListRequests().back().extra);
}

// Without ids nothing is rebound: the grid keeps its cards.
TEST_F(ColumnPanelRequestsTest, FeedbackWithoutIdsRebindsNothing) {
  Bind(ModuleJson(0, 1));
  m_log.Clear();
  m_panel->OnFeedbackVideoRequest(L"", L"z");
  EXPECT_EQ(0u, m_log.Count(L"lChildCnt=")) << "the empty grid was not bound again";
  m_panel->OnFeedbackVideoRequest(L"a", L"z");
  EXPECT_GT(m_log.Count(L"lChildCnt="), 0u) << "ids rebind the grid";
}

// A poster grid that comes back empty shows its empty state; only the
// contents that stand for the whole column have the page reload it.
TEST_F(ColumnPanelRequestsTest, AnEmptyGridAfterTheAnswerReloadsNothing) {
  CComPtr<IRkData> module = Bind(ModuleJson(8, 1));
  CString strParam;
  ASSERT_TRUE(m_panel->RequestNextPageData(TRUE, TRUE, strParam));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0, ItemCount(module));
  EXPECT_EQ((std::vector<std::wstring>{L"ShowEndOfListState 已经到底了 500 0"}), m_page.calls);
}

// Without a next page the change button pages the grid of a "DataChange"
// column itself, wrapping to the start.
TEST_F(ColumnPanelRequestsTest, ChangeBatchWithoutNextPageMovesTheGrid) {
  struct Case {
    int from;
    int to;
  };
  const Case cases[] = {{12, 18}, {24, 0}};
  Bind(ModuleJson(30, 0, "DataChange=1"));
  ASSERT_TRUE(m_panel->GetMoviesControls());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    m_panel->GetMoviesControls()->SetOffsetIndex(c.from);
    EXPECT_TRUE(m_panel->OnTitleChangeDataClick(TRUE));
    EXPECT_EQ(c.to, m_panel->GetMoviesControls()->GetOffsetIndex());
  }
  EXPECT_TRUE(lx::plat::ControlListRequests().empty());
  // Each click kept the page's bottom strip last.
  EXPECT_EQ(2, std::count(m_page.calls.begin(), m_page.calls.end(), std::wstring(L"MoveBottomStateToLast 1")));
}

}  // namespace

namespace {

// A real column's title bar is filled from the column's record and talks
// to the column: its change button sends the column's request.
TEST_F(ColumnPanelRequestsTest, TheColumnsTitleIsFilledAndItsChangeButtonAsksTheColumn) {
  Bind(ModuleJson(8, 1));
  CColumnTitleControls* title = m_panel->GetTitleControls();
  ASSERT_TRUE(title);
  ASSERT_TRUE(title->GetTitleRoot());
  CComPtr<IPwElement> name, change;
  title->GetTitleRoot()->FindChild(L"ColumnTitle", &name);
  CComQIPtr<IPwFrame> nameFrame(name);
  ASSERT_TRUE(nameFrame);
  CComBSTR text;
  nameFrame->GetText(&text);
  EXPECT_STREQ(L"热播", text.m_str);

  title->GetTitleRoot()->FindChild(L"buttonChange", &change);
  ASSERT_TRUE(change) << "the record has a next page";
  BOOL bHidden = TRUE;
  change->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  CComQIPtr<IPwEventSupporter> events(change);
  ASSERT_TRUE(events);
  events->FireEvent(4099, nullptr);
  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(L"m12", requests[0].moduleName);
  EXPECT_TRUE(m_panel->IsColumnLoading());
}

}  // namespace

namespace {

// "TimingUpdateMovieTheater" of at least 60 s makes the column ask for its
// list again at that interval.
TEST_F(ColumnPanelRequestsTest, TheMovieTheaterRefreshAsksAgainAtItsInterval) {
  struct Case {
    int seconds;
    size_t requests;  // after 120 s
  };
  const Case cases[] = {{59, 0}, {60, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    lx::plat::ResetDromelChannelData();
    lx::plat::ResetControlListModel();
    m_panel = std::make_unique<CColumnPanel>();
    CComPtr<IRkData> module = Bind(ModuleJson(8, 1));
    module->SetInt(L"TimingUpdateMovieTheater", c.seconds);
    m_panel->StartMovieTheaterRefreshTimer();
    for (int i = 0; i < 2; ++i) {
      lx::plat::UiLoop::Instance().Advance(60000);
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    auto requests = lx::plat::ControlListRequests();
    ASSERT_EQ(c.requests, requests.size());
    if (!requests.empty()) { EXPECT_EQ(L"", requests[0].pageContext) << "from the start"; }
    m_panel->StopColumnTimers();
  }
}

// The grid fills its cards the first time the column comes within 400
// pixels below the visible bottom, and the column remembers it.
TEST_F(ColumnPanelRequestsTest, TheColumnCountsAsSeenWithin400PixelsBelowTheVisibleBottom) {
  m_panel->m_nColumnTop = 1500;
  Bind(ModuleJson(8, 0));
  EXPECT_FALSE(m_panel->OnIsInVisibleArea()) << "the page's visible area ends at 0";
  m_panel->InVisibleArea(0, 1000, FALSE, FALSE);
  EXPECT_FALSE(m_panel->OnIsInVisibleArea());
  m_panel->InVisibleArea(0, 1100, FALSE, FALSE);
  EXPECT_TRUE(m_panel->OnIsInVisibleArea());
  m_panel->InVisibleArea(0, 0, FALSE, FALSE);
  EXPECT_TRUE(m_panel->OnIsInVisibleArea()) << "never cleared";
}

}  // namespace

namespace {

// The expandable right-chase column asks for its second entry's next items;
// other columns ask nothing and answer 1.
TEST_F(ColumnPanelRequestsTest, TheExpandableColumnRequestsItsSecondEntry) {
  const std::string json =
      "{\"@name\": \"m35\", \"iId\": 35, \"strName\": \"追剧\", \"@items\": ["
      "{\"@name\": \"e0\", \"strEname\": \"tv_0\", \"@items\": [{\"@name\": \"tab0\", \"@items\": [{\"cid\": \"a\"}]}]},"
      "{\"@name\": \"e1\", \"strEname\": \"tv_1\", \"strPageContext\": \"p2\", \"@items\": [{\"@name\": \"tab0\"}]}]}";
  CComPtr<IRkData> module = Bind(json, 4);
  EXPECT_TRUE(m_panel->ReqCycleImageExpandColumnData());
  EXPECT_TRUE(lx::plat::ControlListRequests().empty()) << "not an expandable column";

  m_panel = std::make_unique<CColumnPanel>();
  lx::plat::ResetDromelChannelData();
  module = Bind(json, 35);
  EXPECT_TRUE(m_panel->ReqCycleImageExpandColumnData());
  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(L"tv_1", requests[0].ename);
  EXPECT_EQ(L"p2", requests[0].pageContext);
  EXPECT_EQ(L"", requests[0].query);
  EXPECT_TRUE(requests[0].bFlag);
  EXPECT_EQ(35, requests[0].lColumnMode);
  EXPECT_TRUE(m_panel->IsColumnLoading());
  EXPECT_TRUE(m_panel->ReqCycleImageExpandColumnData()) << "a column that loads answers 1";
  EXPECT_EQ(1u, lx::plat::ControlListRequests().size());
  EXPECT_TRUE(LogHas(L"leave m_bIsColumnLoading=1"));
}

}  // namespace
