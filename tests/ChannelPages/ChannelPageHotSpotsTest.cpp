#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "basalt/UiLoop.h"
#include "lumenkit/KboCHControlListModel.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageFactory.h"
#include "ColumnPanel/ColumnPanel.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "StoreTesting/ColumnPanelTestSupport.h"

namespace {

// The one pooled manager and its pool, recording what the page asks.
class FakeHotSpotsPlayer : public IHotSpotsPlayerManager, public IHotSpotsPlayerInstanceManager {
 public:
  CString GetChannelPageID() override { return boundPage; }
  int Init(const CString& strId, IChannelPageCallBack* pPage) override {
    boundPage = strId;
    calls.push_back(L"Init " + std::wstring(strId.GetString()));
    return 1;
  }
  int GetPlayerStatus() override { return status; }
  void SetPlayStatus(int n) override {
    status = n;
    calls.push_back(L"SetPlayStatus " + std::to_wstring(n));
  }
  bool IsPlayerActive() override { return status != 0 && status != 1 && status != 6; }
  int GetMovieIndex() override { return movieIndex; }
  void OnSetPlayerFrame(IPwElement*, IRkData*, int nColumn, int nMovie, unsigned int uPos) override {
    movieIndex = nMovie;
    positions.push_back(uPos);
    calls.push_back(L"OnSetPlayerFrame " + std::to_wstring(nColumn) + L"," + std::to_wstring(nMovie));
  }
  void Relayout(int n) override { calls.push_back(L"Relayout " + std::to_wstring(n)); }
  void SetPlayerIndex(int n) override { calls.push_back(L"SetPlayerIndex " + std::to_wstring(n)); }
  void ShowPlayerFrame(bool b) override { calls.push_back(b ? L"ShowPlayerFrame 1" : L"ShowPlayerFrame 0"); }
  void StopAndHide() override { calls.push_back(L"StopAndHide"); }
  void OnSwitchChannelPage(bool b) override { calls.push_back(b ? L"OnSwitchChannelPage 1" : L"OnSwitchChannelPage 0"); }

  int ReferenceUnusedInstance(IHotSpotsPlayerManager** pp) override {
    *pp = this;
    return 0;
  }
  int ReleasePlayerInstance() override {
    boundPage.Empty();
    ++releases;
    return 0;
  }

  CString boundPage;
  int status = HOTSPOTS_PLAYER_STATUS_NONE;
  int movieIndex = -1;
  int releases = 0;
  std::vector<std::wstring> calls;
  std::vector<unsigned int> positions;
};

class ChannelPageHotSpotsTest : public lx::testing::ChannelPageFixture {
 protected:
  void SetUp() override {
    ChannelPageFixture::SetUp();
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    SetHotSpotsPlayerInstanceManager(&m_player);
  }
  void TearDown() override {
    ChannelPageFixture::TearDown();
    SetHotSpotsPlayerInstanceManager(nullptr);
  }
  std::vector<std::wstring> Reports() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) out.push_back(r.Line());
    return out;
  }
  FakeHotSpotsPlayer m_player;
};

TEST_F(ChannelPageHotSpotsTest, TheShownPageTakesThePooledManagerOnce) {
  m_player.boundPage = L"movie";
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  // Init makes the manager ready for the short-video page of the current tab.
  EXPECT_EQ(m_player.releases, 1) << "the pooled manager was reset for this page";
  EXPECT_EQ(std::wstring(m_player.boundPage.GetString()), L"tv");
  EXPECT_EQ(page->GetHotSpotsPlayerManager(), &m_player);
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), -1) << "a fresh take";
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  EXPECT_EQ(m_player.releases, 1) << "already bound to the current tab";
  page->OnShowChannelPage();
  EXPECT_EQ(m_player.releases, 1) << "already bound to the current tab";
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), 0);

  auto background = MakePage(L"movie", false);
  lx::plat::SetChannelAttribute(L"movie", L"showShortVideo", L"1");
  ASSERT_EQ(background->Init(m_spHostFrame), 1);
  background->_TakeHotSpotsPlayerManager();
  EXPECT_EQ(background->GetHotSpotsPlayerManager(), nullptr) << "not the current tab";
  EXPECT_EQ(m_player.releases, 1);

  Kiro_SetVideoStoreTab(L"tv");
  page->OnHideChannelPage(FALSE);
  EXPECT_EQ(page->GetHotSpotsPlayerManager(), nullptr) << "hiding gives the manager back";
  EXPECT_EQ(m_player.releases, 2);
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), 0);
}

TEST_F(ChannelPageHotSpotsTest, PlacingThePlayerOnTheCardItPlaysDoesNothing) {
  auto page = LoadedPage(4);
  m_player.calls.clear();
  m_player.status = HOTSPOTS_PLAYER_STATUS_PLAYING;
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, 2, 1, nullptr);
  const std::vector<std::wstring> placed{L"StopAndHide", L"OnSetPlayerFrame 2,1", L"Relayout 6"};
  EXPECT_EQ(m_player.calls, placed);
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), 2);
  EXPECT_EQ(page->GetHotSpotMovieIndex(), 1);
  m_player.calls.clear();
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, 2, 1, nullptr);
  EXPECT_TRUE(m_player.calls.empty()) << "the player already plays that card";
  m_player.status = HOTSPOTS_PLAYER_STATUS_NONE;
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, 2, 1, nullptr);
  EXPECT_EQ(m_player.calls, placed) << "a stopped player is placed again";
}

// The seconds the player reports for its card stay with that card in its
// column and go back to the player when it returns to the card; a position
// record that is missing or negative starts from 0.
TEST_F(ChannelPageHotSpotsTest, ACardsPlayedSecondsComeBackToThePlayerWithTheCard) {
  auto page = LoadedPage(4);
  m_player.positions.clear();
  page->OnSetPlayerIndex(1, 2, FALSE, TRUE);
  page->SetHotSpotsPlayerPos(42);
  page->OnSetPlayerIndex(1, 3, FALSE, TRUE);
  page->SetHotSpotsPlayerPos(7);
  page->OnSetPlayerIndex(1, 2, FALSE, TRUE);
  page->OnSetPlayerIndex(1, 3, FALSE, TRUE);
  EXPECT_EQ(m_player.positions, (std::vector<unsigned int>{0, 0, 42, 7}));
  EXPECT_EQ(m_player.movieIndex, 2) << "card 3 counted from the first video";

  struct Case {
    const char* name;
    CComPtr<IRkData> pos;
    unsigned int expect;
  } cases[] = {{"seconds", MakeHotSpotsPlayerPos(95), 95},
               {"none", nullptr, 0},
               {"negative", MakeHotSpotsPlayerPos(-3), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->SetHotSpotsPlayerFrame(nullptr, nullptr, 2, 1, c.pos);
    EXPECT_EQ(m_player.positions.back(), c.expect);
  }
}

TEST_F(ChannelPageHotSpotsTest, PlayClicksOnThePlayingColumnPauseAndResumeWithAReport) {
  auto page = LoadedPage(4);
  m_player.status = HOTSPOTS_PLAYER_STATUS_PLAYING;
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, 1, 0, nullptr);
  m_player.calls.clear();
  lx::plat::ClearStatisticReports();
  page->ToggleHotSpotsPlay(1);
  page->ToggleHotSpotsPlay(1);
  EXPECT_EQ(m_player.calls, (std::vector<std::wstring>{L"SetPlayStatus 5", L"SetPlayStatus 4"}));
  EXPECT_EQ(Reports(), (std::vector<std::wstring>{L"useraction|channel_page|tv|left_Player|快捷暂停播放|click|tv",
                                                  L"useraction|channel_page|tv|left_Player|快捷开始播放|click|tv"}));
  EXPECT_TRUE(page->IsHotSpotsPlayerActive());
  EXPECT_EQ(page->GetHotSpotsPlayingCardIndex(), 0);
}

TEST_F(ChannelPageHotSpotsTest, ALayoutForAnotherColumnCountLaysThePlayerOutAgain) {
  auto page = LoadedPage(4);
  ASSERT_EQ(page->GetHotSpotsPlayerManager(), &m_player);
  for (const int n : {7, 4}) {
    SCOPED_TRACE(n);
    m_player.calls.clear();
    page->Layout(n);
    EXPECT_EQ(m_player.calls, std::vector<std::wstring>{L"Relayout " + std::to_wstring(n)});
  }
}

TEST_F(ChannelPageHotSpotsTest, WithoutAManagerPlayStepsAreSkipped) {
  SetHotSpotsPlayerInstanceManager(nullptr);
  auto page = LoadedPage(4);
  ASSERT_EQ(page->GetHotSpotsPlayerManager(), nullptr);
  lx::plat::ClearStatisticReports();
  page->ToggleHotSpotsPlay(0);
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, 1, 1, nullptr);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(page->GetHotSpotsPlayingCardIndex(), -1);
  EXPECT_FALSE(page->IsHotSpotsPlayerActive());
  EXPECT_EQ(page->GetHotSpotsItemCount(99), -1);
  EXPECT_EQ(page->GetHotSpotsIndexOffset(-1), -1);
}

// Removing a column of no interest: the player on it stops, also when no
// column takes its place (the last one); a player elsewhere is left alone.
TEST_F(ChannelPageHotSpotsTest, RemovingThePlayersColumnStopsThePlayerFirst) {
  struct Case {
    int nPlayer;
    int nRemoved;
    bool bStops;
  };
  for (const Case c : {Case{3, 3, true}, Case{1, 1, true}, Case{1, 2, false}}) {
    SCOPED_TRACE(c.nRemoved);
    auto page = LoadedPage(4);
    ASSERT_EQ(page->GetColumnPanels().size(), 4u);
    m_player.status = HOTSPOTS_PLAYER_STATUS_PLAYING;
    page->SetHotSpotsPlayerFrame(nullptr, nullptr, c.nPlayer, 0, nullptr);
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), c.nPlayer);
    CColumnPanel* pColumn = nullptr;
    for (auto& entry : page->GetColumnPanels())
      if (entry.second->GetColumnIndex() == c.nRemoved) pColumn = entry.second;
    ASSERT_TRUE(pColumn);
    m_player.calls.clear();
    page->OnRemoveNointerestColumnPanelFromUI(c.nRemoved, pColumn->GetColumnList());
    ASSERT_EQ(!m_player.calls.empty() && m_player.calls.front() == L"StopAndHide", c.bStops);
    page->Destroy();
    m_pages.clear();
  }
}

TEST_F(ChannelPageHotSpotsTest, ScrollingOntoAnotherColumnStopsThePlayer) {
  auto page = LoadedPage(4);
  // Nothing plays yet: the player sits on no column.
  page->ResetHotSpotsPlayStateExcept(-1);
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, -1, -1, nullptr);
  m_player.calls.clear();
  // Columns are 250 high: y = 700 puts column (700 + 125) / 250 = 3 under the view's upper half.
  WriteConfigInt(L"HotSpotsActiveClick", L"tv", 0);
  page->_UpdateHotSpotPlayerByScroll(0, 700, FALSE);
  EXPECT_EQ(m_player.calls, std::vector<std::wstring>{L"StopAndHide"});
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), -1) << "no active click: nothing plays";
  m_player.calls.clear();
  page->_UpdateHotSpotPlayerByScroll(0, 0, FALSE);
  EXPECT_TRUE(m_player.calls.empty()) << "the top of the page starts nothing";
}

}  // namespace

namespace {

// Half way through a video the page asks for a column to follow the
// playing one, at most once for each module.
TEST_F(ChannelPageHotSpotsTest, EachModuleAsksForAnInsertedColumnOnce) {
  auto page = LoadedPage(4);
  lx::plat::ResetControlListModel();
  auto asks = [] {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::ControlListRequests())
      if (r.lColumnMode == 33) out.push_back(r.moduleName + L" " + r.extra);
    return out;
  };
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(asks().size(), 1u);
  const std::wstring first = asks()[0];
  EXPECT_NE(first.find(L" v0"), std::wstring::npos);
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v9"), 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(asks().size(), 1u) << "the module has had its request";
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v1"), 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(asks().size(), 2u);
  EXPECT_NE(asks()[1], first) << "another module asks for itself";
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v1"), 99);
  EXPECT_EQ(asks().size(), 2u) << "no such column";
}

// A released page deletes its insert model with it: the answer that comes
// after the release inserts nothing.
TEST_F(ChannelPageHotSpotsTest, ReleaseInstanceDeletesTheInsertModelWithItsWait) {
  auto page = LoadedPage(4);
  lx::plat::ResetControlListModel();
  lx::plat::SetControlListHoldAnswers(true);
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(lx::plat::ControlListRequests().size(), 1u);
  page->ReleaseInstance();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  lx::plat::SetControlListHoldAnswers(false);
  Settle();
  EXPECT_TRUE(page->GetColumnPanels().empty()) << "no column comes back into the released page";
  EXPECT_EQ(lx::plat::ControlListRequests().size(), 1u);
}

// Shown again, the page puts the manager's card mark on the column the
// player sits in (the first one after the show); the others keep theirs.
TEST_F(ChannelPageHotSpotsTest, ShowingThePageMarksTheManagersCardInThePlayersColumn) {
  auto page = LoadedPage(4);
  auto highlighted = [&page] {
    std::vector<int> out;
    for (const auto& [key, pPanel] : page->GetColumnPanels()) {
      auto* pContent = lx::testing::ContentOf<CHotSpotsPlayerMovieControls>(*pPanel);
      out.push_back(pContent ? pContent->GetHighlightedCard() : -2);
    }
    return out;
  };
  struct Case {
    const char* name;
    int movieIndex;
    bool manager;
  };
  for (const Case& c : {Case{"the manager's card", 3, true}, Case{"no manager", 3, false}}) {
    SCOPED_TRACE(c.name);
    for (const auto& [key, pPanel] : page->GetColumnPanels()) pPanel->HighlightHotSpotsCard(5);
    SetHotSpotsPlayerInstanceManager(c.manager ? &m_player : nullptr);
    if (!c.manager) page->_ReleaseHotSpotsPlayerManager();
    m_player.movieIndex = c.movieIndex;
    page->OnShowChannelPage();
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), 0);
    EXPECT_EQ(highlighted(), (std::vector<int>{c.manager ? c.movieIndex : -1, 5, 5, 5}));
  }
}

// Releasing or destroying the shown short-video page resets the player pool,
// also when the page holds no manager any more; releasing leaves the page's
// active-click setting as it is, destroying clears it.
TEST_F(ChannelPageHotSpotsTest, ReleasingTheShownPageResetsThePlayerPoolAndKeepsItsActiveClick) {
  struct Case {
    const char* name;
    bool release;
    int activeClick;
  };
  for (const Case& c : {Case{"release", true, 1}, Case{"destroy", false, 0}}) {
    SCOPED_TRACE(c.name);
    auto page = LoadedPage(4);
    page->_ReleaseHotSpotsPlayerManager();
    ASSERT_EQ(page->GetHotSpotsPlayerManager(), nullptr);
    const int nReleases = m_player.releases;
    WriteConfigInt(L"HotSpotsActiveClick", L"tv", 1);
    if (c.release) {
      page->ReleaseInstance();
    } else {
      page->Destroy();
    }
    EXPECT_EQ(m_player.releases, nReleases + 1);
    EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), c.activeClick);
    m_pages.clear();
  }
}

// The panel ends a native page through the factory: on the page's own
// request it is released (its columns wait in the pool, its active click
// stays); taken offline or reset it is destroyed with its columns.
TEST_F(ChannelPageHotSpotsTest, TheFactoryReleasesAPageOnRequestAndDestroysItOtherwise) {
  struct Case {
    const char* name;
    int type;
    bool onRequest;
    int activeClick;
    bool columnsPooled;
  };
  const Case cases[] = {
      {"type 2 on request", 2, true, 1, true},   {"type 3 on request", 3, true, 1, true},
      {"type 5 on request", 5, true, 1, true},   {"type 2 offline", 2, false, 0, false},
      {"type 5 reset", 5, false, 0, false},
  };
  auto factory = CreateChannelPageFactory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = LoadedPage(4);
    page->m_nChannelPageType = c.type;
    CColumnInstanceManager* pPool = GetColumnInstanceManager();
    const std::size_t nColumns = page->GetColumnPanels().size();
    ASSERT_EQ(nColumns, 4u);
    const std::size_t nBefore = pPool->GetInstanceCount();
    WriteConfigInt(L"HotSpotsActiveClick", L"tv", 1);
    factory->EndPage(page, c.onRequest);
    EXPECT_TRUE(page->GetColumnPanels().empty());
    EXPECT_EQ(pPool->GetInstanceCount(), c.columnsPooled ? nBefore : nBefore - nColumns);
    m_pages.clear();
    page.reset();
    EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), c.activeClick) << "also once the page is gone";
  }
}

}  // namespace
