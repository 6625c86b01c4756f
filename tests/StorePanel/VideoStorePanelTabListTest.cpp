// The tab list's load: the request, the state shown over the list, the
// retry timer and the pending tab; clicks become tab switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoreTesting/PanelDoubles.h"
#include "basalt/RkTimer.h"
#include "lumenkit/ChannelPageListModel.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"

namespace {

using lx::testing::CTabListDouble;
using lx::testing::PanelFixture;

std::string Catalog(int nChannels) {
  std::string json = R"({"channels":[)";
  for (int i = 0; i < nChannels; ++i)
    json += (i ? "," : "") + std::string(R"({"strID":"ch)") + std::to_string(i) + R"(","iType":2})";
  return json + "]}";
}

enum class Shown { Loading, Failed, List };

class TabListLoadTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    m_spList = std::make_shared<CTabListDouble>();
    m_spPanel->PutTabList(m_spList);
  }
  bool IsShown(const wchar_t* szName) const {
    CComPtr<IPwElement> sp = lx::testing::FindByPath(m_spHostFrame, szName);
    BOOL bHidden = TRUE;
    if (sp) sp->GetHidden(&bHidden);
    return sp && !bHidden;
  }
  Shown State() const {
    const bool bContainer = IsShown(L"ChannelListState");
    if (bContainer && IsShown(L"loading_state")) return Shown::Loading;
    if (bContainer && IsShown(L"ChannelListState_failed_state")) return Shown::Failed;
    return Shown::List;
  }
  size_t Requests() const { return lx::plat::ChannelPageListRequests().size(); }

  std::shared_ptr<CTabListDouble> m_spList;
};

TEST_F(TabListLoadTest, LoadStateMachine) {
  struct Case {
    const char* name;
    int nMethod;
    int nForcedResult;  // -1: the catalogue's answer
    int nChannels;
    HRESULT hrRequest;
    bool bOnLine;
    size_t nRequestsSent;
    Shown shownAfterAnswer;
    UINT nRetryMs;  // timer 32; 0 when not armed
  };
  const Case cases[] = {
      {"first load with channels", 1, -1, 3, S_OK, true, 1, Shown::List, 5000},
      {"first load with one channel", 1, -1, 1, S_OK, true, 1, Shown::Failed, 1},
      {"first load fails: loading again", 1, 1, 3, S_OK, true, 1, Shown::Loading, 1},
      {"refresh with channels", 2, -1, 3, S_OK, true, 1, Shown::List, 0},
      {"refresh fails, list empty", 2, 1, 3, S_OK, true, 1, Shown::Failed, 0},
      {"request refused", 1, -1, 3, E_FAIL, true, 1, Shown::Failed, 0},
      {"refresh off line: not sent", 2, -1, 3, S_OK, false, 0, Shown::Failed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(Catalog(c.nChannels)));
    lx::plat::SetChannelPageListForcedResult(c.nForcedResult);
    lx::plat::SetChannelPageListRequestResult(c.hrRequest);
    lx::plat::SetOnLine(c.bOnLine);

    m_spPanel->_RefreshTabList(c.nMethod);
    ASSERT_EQ(Requests(), c.nRequestsSent);
    if (c.nRequestsSent && SUCCEEDED(c.hrRequest)) {
      const auto request = lx::plat::ChannelPageListRequests().back();
      EXPECT_EQ(request.nMethod, c.nMethod);
      EXPECT_EQ(request.nPlatform, 2);
      // Loading until the answer; a second request is refused meanwhile.
      EXPECT_EQ(State(), Shown::Loading);
      m_spPanel->_RefreshTabList(c.nMethod);
      EXPECT_EQ(Requests(), c.nRequestsSent);
    }
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(State(), c.shownAfterAnswer);

    // The retry: a refresh request exactly when timer 32 is due.
    lx::plat::SetChannelPageListRequestResult(S_OK);
    lx::plat::SetOnLine(true);
    const size_t nBefore = Requests();
    auto& loop = lx::plat::UiLoop::Instance();
    if (c.nRetryMs > 1) {
      loop.Advance(c.nRetryMs - 1);
      EXPECT_EQ(Requests(), nBefore);
    }
    loop.Advance(1);
    EXPECT_EQ(Requests(), nBefore + (c.nRetryMs ? 1 : 0));
    if (c.nRetryMs) { EXPECT_EQ(lx::plat::ChannelPageListRequests().back().nMethod, 2); }
  }
}

// The failed state's retry button asks again after 1 ms.
TEST_F(TabListLoadTest, RetryButtonRequestsAgain) {
  ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(Catalog(0)));
  m_spPanel->_RefreshTabList(2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(State(), Shown::Failed);
  CComPtr<IPwElement> spButton = lx::testing::FindByPath(m_spHostFrame, L"reload_channellist");
  ASSERT_TRUE(spButton);
  lx::testing::Click(spButton);
  const size_t nBefore = Requests();
  lx::plat::UiLoop::Instance().Advance(1);
  EXPECT_EQ(Requests(), nBefore + 1);
}

// Space and Enter never reach the retry button, as on every other button.
TEST_F(TabListLoadTest, RetryButtonIgnoresSpaceAndEnter) {
  ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(Catalog(0)));
  m_spPanel->_RefreshTabList(2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(State(), Shown::Failed);
  CComPtr<IPwElement> spButton = lx::testing::FindByPath(m_spHostFrame, L"reload_channellist");
  ASSERT_TRUE(spButton);
  const size_t nBefore = Requests();
  for (LONG nKey : {PwKey_Space, PwKey_Enter}) lx::testing::Key(spButton, nKey);
  lx::plat::UiLoop::Instance().Advance(10);
  EXPECT_EQ(Requests(), nBefore);
}

// A tab the list cannot select yet is selected once the list has loaded;
// the current tab is reselected when the host wants it selected.
TEST_F(TabListLoadTest, PendingTabIsSelectedAfterTheLoad) {
  ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(Catalog(3)));
  EXPECT_EQ(m_spPanel->SelectTabByName(CComBSTR(L"watchhistory"), CComBSTR(L""), CComBSTR(L""), 0), 0);
  m_spList->items = {L"ch0", L"watchhistory"};
  m_spList->calls.clear();
  m_spPanel->_RefreshTabList(1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_spList->calls,
            (std::vector<std::wstring>{L"SetListHidden 0", L"ReloadItems", L"RedrawListCtrl",
                                       L"SelectItemByID choice", L"SelectItemByID watchhistory"}));
  // Taken once: a later load selects only the current tab.
  m_spList->calls.clear();
  m_callback.bSelectable = FALSE;
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_EQ(m_spList->calls,
            (std::vector<std::wstring>{L"SetListHidden 0", L"ReloadItems", L"RedrawListCtrl"}));
  EXPECT_EQ(m_callback.calls, std::vector<std::wstring>{L"OnCurTabNotSelected"});
}

// The host is asked whether to select the current tab once the list holds
// its new items, on both roads of a finished load.
TEST_F(TabListLoadTest, TheHostIsAskedAboutTheCurrentTabAfterTheListReloaded) {
  ASSERT_TRUE(lx::plat::LoadChannelCatalogJson(Catalog(3)));
  m_spList->items = {L"ch0"};
  m_spPanel->_RefreshTabList(1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  m_callback.pOrder = &m_spList->calls;
  const std::vector<std::wstring> expected = {L"SetListHidden 0",    L"ReloadItems",          L"RedrawListCtrl",
                                              L"IsCurTabSelectable", L"SelectItemByID choice", L"IsCurTabSelectable"};
  m_spList->calls.clear();
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_EQ(m_spList->calls, expected);
  m_spList->calls.clear();
  m_spPanel->OnTabListLoaded(1);
  EXPECT_EQ(std::vector<std::wstring>(m_spList->calls.begin() + 1, m_spList->calls.end()),
            (std::vector<std::wstring>{L"SetListHidden 0", L"ReloadItems", L"RedrawListCtrl", L"IsCurTabSelectable",
                                       L"SelectItemByID choice", L"IsCurTabSelectable"}));
  m_callback.pOrder = nullptr;
}

// A click on a tab switches to the id the list gives for it and sends one click report.
TEST_F(TabListLoadTest, ClickSwitchesAndReports) {
  lx::testing::AddChannel(L"tv", 2);
  lx::testing::AddChannel(L"movie", 2);
  m_spList->items = {L"tv", L"movie"};
  lx::plat::ClearStatisticReports();
  CString strSub, strExt1, strExt2;
  m_spPanel->OnTabListItemClick(1, strSub, strExt1, strExt2);
  CString strCur;
  m_spPanel->GetCurChannelID(strCur);
  EXPECT_EQ(strCur, CString(L"movie"));
  size_t nClicks = 0;
  const std::vector<std::wstring> expected = {L"channel_page", L"channel_public_page", L"left_navigation",
                                              L"movie", L"click", L"choice"};
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind != lx::plat::StatisticReport::Typed && r.texts == expected) ++nClicks;
  EXPECT_EQ(nClicks, 1u);
}

// Timer 1: two seconds after creation without a chosen tab, the watch
// history is asked for; after a tab was chosen nothing is.
TEST_F(TabListLoadTest, WatchHistoryWhenNoTabWasChosen) {
  lx::testing::AddChannel(L"tv", 2);
  for (bool bChosen : {false, true}) {
    SCOPED_TRACE(bChosen ? "chosen" : "not chosen");
    TearDown();
    SetUp();
    lx::testing::AddChannel(L"tv", 2);
    if (bChosen) Switch(L"tv");
    m_spList->calls.clear();
    lx::plat::ClearStatisticReports();
    lx::plat::UiLoop::Instance().Advance(2000);
    const bool bAsked =
        std::find(m_spList->calls.begin(), m_spList->calls.end(), L"SelectItemByID watchhistory") != m_spList->calls.end();
    EXPECT_EQ(bAsked, !bChosen);
    // The action report of the opened watch history goes with it.
    std::vector<std::wstring> actions;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == 2) actions.push_back(r.text);
    EXPECT_EQ(actions, bChosen ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"cmd=190&actionid=215"});
  }
}

}  // namespace
