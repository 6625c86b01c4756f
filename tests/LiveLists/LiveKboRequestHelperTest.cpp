// The live page requests: the cycle over the contexts "0", "1" and "2" as
// answer scripts, the codes each list gets, refusals and missing answers, and
// the sub-lists read from the "live" page data.
#include "LiveLists/LiveKboRequestHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveTestSupport.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"

namespace {

using lx::plat::UiLoop;
using Helper = CLiveKboRequestHelper;

constexpr std::uint32_t kNoAnswer = Helper::kResultNoAnswer;

// Every list's result, in the order they came: (list, code).
using Results = std::vector<std::pair<int, std::uint32_t>>;

class RecordingList : public ILiveKboRequestCallback {
 public:
  RecordingList(int nIndex, Results& results) : m_nIndex(nIndex), m_results(results) {}
  void OnLiveRequestFinish(std::uint32_t uResultCode) override { m_results.emplace_back(m_nIndex, uResultCode); }

 private:
  int m_nIndex;
  Results& m_results;
};

// The "live" page: module k holds one entry whose first child is list k.
std::string LivePage() {
  std::string out = "{\"modules\":[";
  const char* names[] = {"sports", "game", "tv"};
  for (int i = 0; i < 3; ++i) {
    out += std::string(i ? "," : "") + "{\"@name\":\"live_" + names[i] + "\",\"@items\":[{\"@name\":\"entry\",\"@items\":[" +
           "{\"@name\":\"" + names[i] + "_list\",\"@items\":[{\"@name\":\"item\",\"title\":\"" + names[i] + "\"}]}]}]}";
  }
  return out + "]}";
}

std::vector<std::wstring> RequestedContexts() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::ModuleListRequests()) out.push_back(r.pageContext);
  return out;
}

std::wstring NameOf(IRkData* p) {
  CComBSTR bstr;
  if (p) p->GetName(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

class LiveKboRequestHelperTest : public lx::testing::LiveFixture {
 protected:
  void SetUp() override {
    LiveFixture::SetUp();
    ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", LivePage()));
    m_spHelper = std::make_unique<Helper>();
    m_spHelper->Init();
    for (auto* p : {&m_sports, &m_game, &m_tv}) m_spHelper->AddCallback(p);
  }
  void TearDown() override {
    m_spHelper.reset();
    LiveFixture::TearDown();
  }
  void Script(const wchar_t* context, int nResult) { lx::plat::SetModuleListContextResult(L"live", context, nResult); }

  Results m_results;
  RecordingList m_sports{0, m_results}, m_game{1, m_results}, m_tv{2, m_results};
  std::unique_ptr<Helper> m_spHelper;
};

TEST_F(LiveKboRequestHelperTest, AnswerScriptsGiveTheContextsAndTheCodesOfEachList) {
  struct Case {
    const char* name;
    int codes[3];  // scripted per context; -1 the catalogue's answer (has-next on "0" and "1")
    std::vector<std::wstring> contexts;
    Results results;
    bool waitsForever;  // an answer never comes: the cycle runs on
  };
  const Case cases[] = {
      {"all answered", {-1, -1, -1}, {L"0", L"1", L"2"}, {{0, 0}, {1, 0}, {2, 0}}, false},
      // The model's last-page code lets the cycle go on; the list gets it as it came.
      {"100007 first", {ModuleList_LastPage, -1, -1}, {L"0", L"1", L"2"}, {{0, ModuleList_LastPage}, {1, 0}, {2, 0}},
       false},
      {"100007 second", {-1, ModuleList_LastPage, -1}, {L"0", L"1", L"2"}, {{0, 0}, {1, ModuleList_LastPage}, {2, 0}},
       false},
      {"100007 last", {-1, -1, ModuleList_LastPage}, {L"0", L"1", L"2"}, {{0, 0}, {1, 0}, {2, ModuleList_LastPage}},
       false},
      {"0 without next first", {0, -1, -1}, {L"0", L"1", L"2"}, {{0, 0}, {1, 0}, {2, 0}}, false},
      {"first fails", {3, -1, -1}, {L"0"}, {{0, 3}, {1, 3}, {2, 3}}, false},
      {"second fails", {-1, 3, -1}, {L"0", L"1"}, {{0, 0}, {0, 3}, {1, 3}, {2, 3}}, false},
      {"third fails: the TV list alone", {-1, -1, 3}, {L"0", L"1", L"2"}, {{0, 0}, {1, 0}, {2, 3}}, false},
      {"no answer for the first", {lx::plat::kModuleListNoAnswer, -1, -1}, {L"0"}, {}, true},
      {"no answer for the second", {-1, lx::plat::kModuleListNoAnswer, -1}, {L"0", L"1"}, {{0, 0}}, true},
      {"no answer for the third", {-1, -1, lx::plat::kModuleListNoAnswer}, {L"0", L"1", L"2"}, {{0, 0}, {1, 0}},
       true},
  };
  const wchar_t* contexts[] = {L"0", L"1", L"2"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", LivePage()));
    for (int i = 0; i < 3; ++i) Script(contexts[i], c.codes[i]);
    m_results.clear();
    m_spHelper->RequestData();
    EXPECT_TRUE(m_spHelper->IsUpdating());
    UiLoop::Instance().PumpUntilIdle();
    if (c.waitsForever) {
      UiLoop::Instance().Advance(24 * 3600 * 1000);
      EXPECT_TRUE(m_spHelper->IsUpdating()) << "no time-out: the cycle still waits";
      m_spHelper->RequestData();
      EXPECT_EQ(RequestedContexts(), c.contexts) << "and refuses a new one";
      EXPECT_EQ(m_results, c.results);
      // Only a new helper (a new live page) asks again.
      m_spHelper = std::make_unique<Helper>();
      m_spHelper->Init();
      for (auto* p : {&m_sports, &m_game, &m_tv}) m_spHelper->AddCallback(p);
      for (const wchar_t* ctx : contexts) Script(ctx, -1);
      lx::plat::ResetModuleListModel();
      ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", LivePage()));
      m_results.clear();
      m_spHelper->RequestData();
      UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(RequestedContexts(), (std::vector<std::wstring>{L"0", L"1", L"2"}));
      EXPECT_EQ(m_results, (Results{{0, 0}, {1, 0}, {2, 0}}));
      continue;
    }
    EXPECT_FALSE(m_spHelper->IsUpdating()) << "the cycle ended";
    EXPECT_EQ(RequestedContexts(), c.contexts);
    EXPECT_EQ(m_results, c.results);
    // Idle again: a new cycle starts at "0".
    for (const wchar_t* ctx : contexts) Script(ctx, -1);
    m_results.clear();
    m_spHelper->RequestData();
    UiLoop::Instance().PumpUntilIdle();
    std::vector<std::wstring> expected = c.contexts;
    for (const wchar_t* ctx : contexts) expected.push_back(ctx);
    EXPECT_EQ(RequestedContexts(), expected);
    EXPECT_EQ(m_results, (Results{{0, 0}, {1, 0}, {2, 0}}));
  }
}

TEST_F(LiveKboRequestHelperTest, EachRequestCarriesThePageFieldsAndTheOverseaValue) {
  struct Case {
    const wchar_t* oversea;  // null: unset
    LONG expected;
  };
  const Case cases[] = {{nullptr, 2}, {L"0", 2}, {L"1", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oversea ? lx::WideToUtf8(c.oversea) : "unset");
    lx::plat::ResetModuleListModel();
    ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", LivePage()));
    if (c.oversea) lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"Common", L"IsOverseaMode", c.oversea);
    m_spHelper->RequestData();
    UiLoop::Instance().PumpUntilIdle();
    const auto requests = lx::plat::ModuleListRequests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
      EXPECT_EQ(r.emGetMethod, 2);
      EXPECT_EQ(r.pageId, L"live");
      EXPECT_EQ(r.lModuleCount, 1);
      EXPECT_EQ(r.lIsGetNewPage, 1);
      EXPECT_TRUE(r.bIsUserActive);
      EXPECT_TRUE(r.bIsNoCache);
      EXPECT_FALSE(r.bIsAppend);
      EXPECT_EQ(r.lReserved, 1);
      EXPECT_EQ(r.params, L"");
      EXPECT_TRUE(r.bHasCallback);
      EXPECT_EQ(r.lParamFlag, 1);
      EXPECT_EQ(r.lRegionCode, c.expected);
    }
  }
}

TEST_F(LiveKboRequestHelperTest, ASecondRequestWhileACycleRunsIsRefusedAndLogged) {
  lx::plat::LogCapture log;
  lx::plat::SetModuleListHoldAnswers(true);
  m_spHelper->RequestData();
  m_spHelper->RequestData();
  EXPECT_EQ(log.Count(L"[CLiveKboRequestHelper::RequestData] m_bListUpdateing=1"), 1u);
  EXPECT_EQ(RequestedContexts(), (std::vector<std::wstring>{L"0"}));
  lx::plat::SetModuleListHoldAnswers(false);
  lx::plat::ReleaseModuleListAnswers();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(RequestedContexts(), (std::vector<std::wstring>{L"0", L"1", L"2"}));
}

// A failed cycle tells the lists before it ends: a list that asks again from
// its handler is refused, and the next refresh runs a whole cycle.
TEST_F(LiveKboRequestHelperTest, AFailedCycleTellsTheListsWhileItStillRuns) {
  struct AskingList : ILiveKboRequestCallback {
    Helper* pHelper = nullptr;
    std::vector<bool> updating;
    void OnLiveRequestFinish(std::uint32_t) override {
      updating.push_back(pHelper->IsUpdating());
      pHelper->RequestData();
    }
  } asking;
  asking.pHelper = m_spHelper.get();
  m_spHelper->AddCallback(&asking);
  lx::plat::LogCapture log;
  Script(L"0", 3);
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(asking.updating, (std::vector<bool>{true}));
  EXPECT_EQ(log.Count(L"[CLiveKboRequestHelper::RequestData] m_bListUpdateing=1"), 1u);
  EXPECT_FALSE(m_spHelper->IsUpdating());
  EXPECT_EQ(RequestedContexts(), (std::vector<std::wstring>{L"0"}));
  m_spHelper.reset();
}

TEST_F(LiveKboRequestHelperTest, ARefusedRequestEndsTheCycleAndTellsTheLists) {
  lx::plat::SetModuleListRequestResult(E_FAIL);
  m_spHelper->RequestData();
  EXPECT_FALSE(m_spHelper->IsUpdating()) << "a refusal never leaves the helper waiting";
  EXPECT_EQ(m_results, (Results{{0, kNoAnswer}, {1, kNoAnswer}, {2, kNoAnswer}}));
  // The model takes requests again: the next refresh goes out.
  lx::plat::SetModuleListRequestResult(S_OK);
  m_results.clear();
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_results, (Results{{0, 0}, {1, 0}, {2, 0}}));
}

// However late the answer, it is the answer of the request out: the cycle
// goes on with it.
TEST_F(LiveKboRequestHelperTest, ALateAnswerStillCarriesTheCycleOn) {
  lx::plat::SetModuleListHoldAnswers(true);
  m_spHelper->RequestData();
  UiLoop::Instance().Advance(60 * 60 * 1000);
  EXPECT_TRUE(m_results.empty());
  EXPECT_TRUE(m_spHelper->IsUpdating());
  lx::plat::SetModuleListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseModuleListAnswers(), 1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(RequestedContexts(), (std::vector<std::wstring>{L"0", L"1", L"2"}));
  EXPECT_EQ(m_results, (Results{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(m_spHelper->IsUpdating());
}

// An answer while no cycle runs belongs to no request of the helper: it
// sends nothing and tells no list, whatever it says.
TEST_F(LiveKboRequestHelperTest, AnAnswerWhileIdleIsDropped) {
  struct Answer {
    BOOL bHasNext;
    ULONG uCode;
  };
  for (const Answer& a : {Answer{TRUE, 0}, Answer{FALSE, 100007}, Answer{FALSE, 0}, Answer{FALSE, 3}}) {
    SCOPED_TRACE(std::to_string(a.bHasNext) + " " + std::to_string(a.uCode));
    m_spHelper->OnRequestFinish(2, a.uCode, a.bHasNext, nullptr, 1, nullptr);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_TRUE(RequestedContexts().empty());
    EXPECT_TRUE(m_results.empty());
  }
  // The next cycle starts at "0" as usual.
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_FALSE(RequestedContexts().empty());
  EXPECT_EQ(RequestedContexts().front(), L"0");
}

TEST_F(LiveKboRequestHelperTest, AnAnswerAfterTheHelperWentReachesNobody) {
  lx::plat::SetModuleListHoldAnswers(true);
  m_spHelper->RequestData();
  m_spHelper.reset();
  lx::plat::SetModuleListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseModuleListAnswers(), 1);
  UiLoop::Instance().PumpUntilIdle();
  UiLoop::Instance().Advance(60 * 1000);
  EXPECT_TRUE(m_results.empty());
}

TEST_F(LiveKboRequestHelperTest, WithoutAModelNothingIsSentAndNoListIsTold) {
  Helper helper;  // no Init
  helper.AddCallback(&m_sports);
  lx::plat::LogCapture log;
  helper.RequestData();
  EXPECT_TRUE(log.Contains(L"[CLiveKboRequestHelper::RequestData] m_bListUpdateing=0"));
  EXPECT_TRUE(lx::plat::ModuleListRequests().empty());
  EXPECT_TRUE(m_results.empty());
}

TEST_F(LiveKboRequestHelperTest, AListAddedTwiceGetsItsResultOnce) {
  m_spHelper->AddCallback(&m_sports);
  lx::plat::SetModuleListContextResult(L"live", L"0", 3);
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_results, (Results{{0, 3}, {1, 3}, {2, 3}}));
}

TEST_F(LiveKboRequestHelperTest, EachKindReadsItsSubListOfTheCurrentPageData) {
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  struct Case {
    int kind;
    BOOL answer;
    const wchar_t* list;
  };
  const Case cases[] = {{4, TRUE, L"sports_list"}, {1, TRUE, L"game_list"}, {2, TRUE, L"tv_list"},
                        {3, FALSE, L"kept"}, {0, FALSE, L"kept"}, {-1, FALSE, L"kept"}};
  CComPtr<IRkData> spKept = lx::testing::RecordOf(R"({"@name":"kept"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CComPtr<IRkData> spItem = spKept;
    EXPECT_EQ(m_spHelper->GetLiveDataItem(c.kind, spItem), c.answer);
    EXPECT_EQ(NameOf(spItem), c.list);
  }
  // A refresh replaced the page data: the lists read the new object.
  CComPtr<IRkData> spOld;
  m_spHelper->GetLiveDataItem(4, spOld);
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  CComPtr<IRkData> spNew;
  ASSERT_TRUE(m_spHelper->GetLiveDataItem(4, spNew));
  ASSERT_TRUE(spNew);
  EXPECT_NE(spNew.p, spOld.p) << "not the data of the first cycle";
  EXPECT_EQ(NameOf(spNew), L"sports_list");
}

// One held page data object answers for every list: after a replacement
// the first question answers FALSE and renews it, every later one TRUE,
// whichever list asks; a list reading the new data renews it as well.
TEST_F(LiveKboRequestHelperTest, TheHeldPageDataIsOneForAllLists) {
  using H = CLiveKboRequestHelper;
  CComPtr<IRkData> spItem;
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_spHelper->IsLiveDataUnchanged()) << "the first to ask after the first cycle";
  EXPECT_TRUE(m_spHelper->IsLiveDataUnchanged()) << "a list asking later";
  EXPECT_TRUE(m_spHelper->IsLiveDataUnchanged());
  // A new cycle files a new object.
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_spHelper->IsLiveDataUnchanged());
  EXPECT_TRUE(m_spHelper->IsLiveDataUnchanged());
  // A list that read the new object leaves nothing new for any list.
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(m_spHelper->GetLiveDataItem(H::kKindGame, spItem));
  EXPECT_TRUE(m_spHelper->IsLiveDataUnchanged());
  EXPECT_TRUE(m_spHelper->IsLiveDataUnchanged());
}

}  // namespace

namespace {

// The sample catalogue's live page, fetched by one cycle and read as the
// lists read it: the sports rows under their day headers, the game rows and
// the TV stations.
TEST_F(LiveKboRequestHelperTest, TheSampleCataloguesLivePageGivesRowsUnderTheirDays) {
  lx::plat::ResetModuleListModel();
  ASSERT_GE(lx::plat::LoadModuleCatalog(lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog")), 1);
  m_spHelper->RequestData();
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_results, (Results{{0, 0}, {1, 0}, {2, 0}}));
  struct Case {
    int kind;
    std::vector<std::wstring> rows;  // style and title, or the players of a style-5 row
  };
  const Case cases[] = {
      {CLiveKboRequestHelper::kKindSports,
       {L"7 周日12月27日", L"5 队A VS 队B", L"5 队C VS 队D", L"6 围棋名人战决赛", L"7 周一12月28日", L"5 队E VS 队F",
        L"6 网球公开赛"}},
      {CLiveKboRequestHelper::kKindGame,
       {L"7 周日12月27日", L"6 英雄对决总决赛", L"6 星海争霸周赛", L"7 周一12月28日", L"6 赛车挑战赛"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CComPtr<IRkData> spList;
    ASSERT_TRUE(m_spHelper->GetLiveDataItem(c.kind, spList));
    ASSERT_TRUE(spList);
    std::vector<std::wstring> rows;
    for (const LiveListItem& row : liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle(spList, nullptr)) {
      std::wstring text = std::to_wstring(row.m_nStyle) + L" ";
      if (row.m_nStyle == LiveStyle_TwoPlayers)
        text += std::wstring(liveInterfaceHelper::GetPlayer1Name(row.ItemData()).str()) + L" VS " +
                liveInterfaceHelper::GetPlayer2Name(row.ItemData()).str();
      else
        text += row.m_bstrTitle.str();
      rows.push_back(text);
    }
    EXPECT_EQ(rows, c.rows);
  }
  // The TV stations, with and without the high-definition mark.
  CComPtr<IRkData> spTV;
  ASSERT_TRUE(m_spHelper->GetLiveDataItem(CLiveKboRequestHelper::kKindTV, spTV));
  ASSERT_TRUE(spTV);
  std::vector<std::wstring> stations;
  for (int i = 0; i < spTV->GetChildCount(); ++i) {
    CComPtr<IRkData> spStation;
    spTV->GetChildAt(i, &spStation);
    CComBSTR title;
    if (spStation) spStation->GetString(L"title", &title);
    stations.emplace_back(title ? title.str() : L"");
  }
  EXPECT_EQ(stations, (std::vector<std::wstring>{L"新闻台", L"新闻台[高清]", L"体育台[高清]", L"电影台"}));
}

}  // namespace
