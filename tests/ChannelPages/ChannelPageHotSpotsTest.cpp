/*
 * Runs channel pages against the process-wide pool that hands out the hot-spots player manager,
 * and checks who holds the manager, which card it plays and when it stops. A fixture marks the tv
 * page as a short-video page and empties the pool before each test; its helpers place the player
 * on a card and read pool calls and placements back from the shared log. Most tests load a page,
 * place the player, drive it to a status and then compare log entries, player commands, reports or
 * configuration values. Because the log, pool and configuration outlive a single step, the tests
 * clear them or take a count just before the step they judge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "mivobase/MivoBase.h"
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
#include "StoreTesting/HotSpotsPlayerPoolSupport.h"

namespace {

using Texts = std::vector<std::wstring>;
using lx::testing::PooledHotSpotsManager;

// The page with the process-wide pool and its real manager.
class ChannelPageHotSpotsTest : public lx::testing::ChannelPageFixture {
 protected:
  // The base fixture comes first, since the rest builds on it. The attribute makes tv a page that
  // takes a manager, and emptying the pool keeps a manager bound by an earlier test from being
  // found here.
  void SetUp() override {
    ChannelPageFixture::SetUp();
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    lx::testing::EmptyHotSpotsPool();
    Util::Data::CreateRkData(&m_spItem);
    m_spItem->SetString(L"vid", L"clip");
  }
  // The item goes before the base fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    m_spItem.Release();
    ChannelPageFixture::TearDown();
  }
  Texts Reports() { return lx::plat::StatisticReportLines(); }
  // Each entry reads "column,card,seconds": the player put on card 1 of column 2 at 95 seconds
  // gives "2,1,95".
  Texts Placements() const { return lx::testing::HotSpotsPlacements(m_log); }
  // Counts from the last time the log was cleared, so a test compares with an earlier count or
  // clears the log first.
  int Releases() const {
    int n = 0;
    for (const auto& c : lx::testing::HotSpotsPoolCalls(m_log)) n += c == L"Release";
    return n;
  }
  // Goes through the panels by their own column index and does not rely on the key they are stored
  // under. Gives null when no column has that index.
  static CColumnPanel* ColumnAt(CChannelPage& page, int nColumn) {
    for (auto& entry : page.GetColumnPanels())
      if (entry.second->GetColumnIndex() == nColumn) return entry.second;
    return nullptr;
  }
  // Null when the column does not exist or when its content is not a set of hot-spots cards, so
  // callers have to check before they place a player.
  static IPwElement* SurfaceOf(CChannelPage& page, int nColumn) {
    CColumnPanel* pColumn = ColumnAt(page, nColumn);
    auto* pCards = pColumn ? lx::testing::ContentOf<CHotSpotsPlayerMovieControls>(*pColumn) : nullptr;
    return pCards ? pCards->GetVideoSurface() : nullptr;
  }
  // As a column hands the page one of its cards: its video surface and the
  // card's item.
  void Place(CChannelPage& page, int nColumn, int nCard, IRkData* pPos = nullptr) {
    // A failed ASSERT leaves only this helper and the calling test runs on, so later expectations
    // can fail merely because nothing was placed.
    ASSERT_TRUE(SurfaceOf(page, nColumn));
    page.SetHotSpotsPlayerFrame(SurfaceOf(page, nColumn), m_spItem, nColumn, nCard, pPos);
  }
  CComPtr<IRkData> m_spItem;
};

// Follows one manager through its whole round: held for movie, taken by tv during Init, kept
// through repeated shows, refused to a background page and given back on hiding.
TEST_F(ChannelPageHotSpotsTest, TheShownPageTakesThePooledManagerOnce) {
  // Another page holds the pooled manager.
  CHotSpotsPlayerManager* pHeld = nullptr;
  lx::testing::HotSpotsPool()->ReferenceUnusedInstance(&pHeld);
  ASSERT_TRUE(pHeld);
  pHeld->Init(L"movie", nullptr);
  // Drops the pool calls made by the preparation above, so that the counts below begin with the
  // page's own.
  m_log.Clear();
  lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(4));
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  // Init makes the manager ready for the short-video page of the current tab.
  EXPECT_EQ(Releases(), 1) << "the pooled manager was reset for this page";
  // The order matters: releasing first frees the manager held for movie, so the reference that
  // follows can hand out that same object. The other way round there would be no free one to
  // reuse.
  EXPECT_EQ(lx::testing::HotSpotsPoolCalls(m_log), (Texts{L"Release", L"Reference"}));
  EXPECT_EQ(std::wstring(pHeld->GetChannelPageID().GetString()), L"tv");
  EXPECT_EQ(page->GetHotSpotsPlayerManager(), pHeld) << "the free manager again";
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), -1) << "a fresh take";
  // The player index goes from -1 after Init to 0 once the page is shown, while the pool is left
  // alone because the manager is already bound to tv.
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  EXPECT_EQ(Releases(), 1) << "already bound to the current tab";
  page->OnShowChannelPage();
  EXPECT_EQ(Releases(), 1) << "already bound to the current tab";
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), 0);

  // This page gets the short-video attribute as well, so not being the current tab is what keeps
  // it from a manager. The release count must stay at 1, or tv would have lost its player.
  auto background = MakePage(L"movie", false);
  lx::plat::SetChannelAttribute(L"movie", L"showShortVideo", L"1");
  ASSERT_EQ(background->Init(m_spHostFrame), 1);
  background->_TakeHotSpotsPlayerManager();
  EXPECT_EQ(background->GetHotSpotsPlayerManager(), nullptr) << "not the current tab";
  EXPECT_EQ(Releases(), 1);

  Kiro_SetVideoStoreTab(L"tv");
  page->OnHideChannelPage(FALSE);
  EXPECT_EQ(page->GetHotSpotsPlayerManager(), nullptr) << "hiding gives the manager back";
  EXPECT_EQ(Releases(), 2);
  EXPECT_EQ(std::wstring(pHeld->GetChannelPageID().GetString()), L"") << "reset for the next page";
  // The 7 is neither 0 nor 1, the values used for this setting, so a setting that was never
  // written cannot pass for one that was cleared.
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), 0);
}

// A placement is skipped only if both the card is the same and the player is playing. Moving from
// 0,1 to 2,1 stops and places it, repeating 2,1 while playing does nothing, and repeating it after
// a stop places it again.
TEST_F(ChannelPageHotSpotsTest, PlacingThePlayerOnTheCardItPlaysDoesNothing) {
  auto page = LoadedPage(4);
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  Place(*page, 0, 1);
  // Placing alone leaves the status at 1, so the playing status has to be driven by hand before
  // the skip can be tested.
  lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
  m_log.Clear();
  Place(*page, 2, 1);
  EXPECT_EQ(Placements(), Texts{L"2,1,0"});
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), 1) << "stopped, then placed";
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerIndex(), 2);
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), 2);
  EXPECT_EQ(page->GetHotSpotMovieIndex(), 1);
  lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
  m_log.Clear();
  Place(*page, 2, 1);
  EXPECT_TRUE(Placements().empty()) << "the player already plays that card";
  EXPECT_TRUE(lx::testing::HotSpotsPlayerCommands().empty());
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), HOTSPOTS_PLAYER_STATUS_PLAYING);
  lx::testing::DriveHotSpotsPlayer(1);
  Place(*page, 2, 1);
  EXPECT_EQ(Placements(), Texts{L"2,1,0"}) << "a stopped player is placed again";
}

// The seconds the player reports for its card stay with that card in its
// column and go back to the player when it returns to the card; a position
// record that is missing or negative starts from 0.
TEST_F(ChannelPageHotSpotsTest, ACardsPlayedSecondsComeBackToThePlayerWithTheCard) {
  auto page = LoadedPage(4);
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  m_log.Clear();
  // The log shows 1,1 for card 2 and 1,2 for card 3, as placements count from the first video,
  // while the manager's movie index takes that same counted form.
  page->OnSetPlayerIndex(1, 2, FALSE, TRUE);
  // Seconds are credited to the card the player is on at that moment, so each report has to follow
  // the placement it belongs to: 42 goes to card 2 and 7 to card 3.
  page->SetHotSpotsPlayerPos(42);
  page->OnSetPlayerIndex(1, 3, FALSE, TRUE);
  page->SetHotSpotsPlayerPos(7);
  page->OnSetPlayerIndex(1, 2, FALSE, TRUE);
  page->OnSetPlayerIndex(1, 3, FALSE, TRUE);
  EXPECT_EQ(Placements(), (Texts{L"1,1,0", L"1,2,0", L"1,1,42", L"1,2,7"})) << "cards counted from the first video";
  EXPECT_EQ(PooledHotSpotsManager()->GetMovieIndex(), 2);

  // The three rows place the same card again and again. None is skipped, because the player is not
  // driven to playing in this test.
  struct Case {
    const char* name;
    CComPtr<IRkData> pos;
    const wchar_t* placed;
  } cases[] = {{"seconds", MakeHotSpotsPlayerPos(95), L"2,1,95"},
               {"none", nullptr, L"2,1,0"},
               {"negative", MakeHotSpotsPlayerPos(-3), L"2,1,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.Clear();
    Place(*page, 2, 1, c.pos);
    EXPECT_EQ(Placements(), Texts{c.placed});
  }
}

TEST_F(ChannelPageHotSpotsTest, PlayClicksOnThePlayingColumnPauseAndResumeWithAReport) {
  auto page = LoadedPage(4);
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  Place(*page, 1, 0);
  lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
  // Cleared after the placement, so that the reports compared below come from the two clicks
  // alone.
  lx::plat::ClearStatisticReports();
  // The same call does both jobs by looking at the status: playing becomes paused, paused becomes
  // playing. The report names the action taken, first the pause caption and then the play caption.
  page->ToggleHotSpotsPlay(1);
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), HOTSPOTS_PLAYER_STATUS_PAUSED);
  page->ToggleHotSpotsPlay(1);
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), HOTSPOTS_PLAYER_STATUS_PLAYING);
  EXPECT_EQ(lx::testing::HotSpotsPlayerCommands(), (Texts{L"Pause", L"Play"}));
  EXPECT_EQ(Reports(), (Texts{L"useraction|channel_page|tv|left_Player|快捷暂停播放|click|tv",
                              L"useraction|channel_page|tv|left_Player|快捷开始播放|click|tv"}));
  EXPECT_TRUE(page->IsHotSpotsPlayerActive());
  EXPECT_EQ(page->GetHotSpotsPlayingCardIndex(), 0);
}

// The overlay must get its size back on each change of the column count, also when the count
// returns to an earlier value, as 4 does after 7.
TEST_F(ChannelPageHotSpotsTest, ALayoutForAnotherColumnCountLaysThePlayerOutAgain) {
  auto page = LoadedPage(4);
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  ASSERT_EQ(page->GetHotSpotsPlayerManager(), PooledHotSpotsManager());
  Place(*page, 1, 1);
  ASSERT_TRUE(PooledHotSpotsManager()->GetPlayCtrlWnd());
  IPwElement* pOverlay = PooledHotSpotsManager()->GetPlayCtrlWnd()->GetRoot();
  ASSERT_TRUE(pOverlay);
  for (const int n : {7, 4}) {
    SCOPED_TRACE(n);
    // A deliberately wrong size: if Layout skipped the overlay, it would still measure 10 by 10
    // afterwards.
    pOverlay->SetSize(10, 10);
    page->Layout(n);
    SIZE size{};
    pOverlay->GetSize(&size);
    EXPECT_EQ(size.cx, CHotSpotsPlayCtrlWnd::kWidth);
    EXPECT_EQ(size.cy, CHotSpotsPlayCtrlWnd::kHeight + 3);
  }
}

TEST_F(ChannelPageHotSpotsTest, WithoutAManagerPlayStepsAreSkipped) {
  auto page = LoadedPage(4);
  // Gives the manager back while the page stays loaded, so the calls below meet a page with
  // columns but no player.
  page->_ReleaseHotSpotsPlayerManager();
  ASSERT_EQ(page->GetHotSpotsPlayerManager(), nullptr);
  lx::plat::ClearStatisticReports();
  // The release above is itself a pool call, so the log is cleared after it; the empty list below
  // then shows that no step took a manager again.
  m_log.Clear();
  page->ToggleHotSpotsPlay(0);
  Place(*page, 1, 1);
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(Placements().empty());
  EXPECT_TRUE(lx::testing::HotSpotsPoolCalls(m_log).empty()) << "nor is one taken";
  EXPECT_EQ(page->GetHotSpotsPlayingCardIndex(), -1);
  EXPECT_FALSE(page->IsHotSpotsPlayerActive());
  // Columns that do not exist, whether past the end or negative, answer -1, which cannot be
  // mistaken for a count or an offset of 0.
  EXPECT_EQ(page->GetHotSpotsItemCount(99), -1);
  EXPECT_EQ(page->GetHotSpotsIndexOffset(-1), -1);
}

// Removing a column of no interest: the player on it stops, also when no
// column takes its place (the last one); a player elsewhere is left alone.
TEST_F(ChannelPageHotSpotsTest, RemovingThePlayersColumnStopsThePlayerFirst) {
  // Of the four columns, 3 is the last, so nothing moves up when it goes; 1 has followers that do.
  // In the third row the player is on 1 and column 2 is removed, so no Stop may come.
  struct Case {
    int nPlayer;
    int nRemoved;
    bool bStops;
  };
  for (const Case c : {Case{3, 3, true}, Case{1, 1, true}, Case{1, 2, false}}) {
    SCOPED_TRACE(c.nRemoved);
    auto page = LoadedPage(4);
    ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
    ASSERT_EQ(page->GetColumnPanels().size(), 4u);
    Place(*page, c.nPlayer, 0);
    // The player has to be playing, or there would be nothing for the removal to stop.
    lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), c.nPlayer);
    CColumnPanel* pColumn = ColumnAt(*page, c.nRemoved);
    ASSERT_TRUE(pColumn);
    page->OnRemoveNointerestColumnPanelFromUI(c.nRemoved, pColumn->GetColumnList());
    // Taken before the page is destroyed, so that commands from the teardown do not mix in. Only
    // the first one is judged: a Stop that comes after another command would be too late.
    const Texts commands = lx::testing::HotSpotsPlayerCommands();
    ASSERT_EQ(!commands.empty() && commands.front() == L"Stop", c.bStops);
    page->Destroy();
    m_pages.clear();
  }
}

// The feed's trim moves the player down with its column; a player whose
// column went sits on no column, so the card that now has its place plays
// when it is clicked.
TEST_F(ChannelPageHotSpotsTest, TheFeedsTrimMovesThePlayerWithItsColumn) {
  // Here the trim shifts the indices by ten: a player on 12 ends on 12 - 10 = 2. Column 3 is among
  // those that go, so its player ends on -1.
  struct Case {
    int nPlayer;
    int nAfter;  // page and manager
  };
  for (const Case c : {Case{12, 2}, Case{3, -1}}) {
    SCOPED_TRACE(c.nPlayer);
    StartFeedChannel();
    auto page = LoadedPage(14);
    // Asks for further feed pages until the list has 14 columns. The limit of 20 rounds lets a
    // feed that stops growing fail at the size check below and not hang the test.
    for (int i = 0; i < 20 && page->_GetChannelListCount() < 14; ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    ASSERT_EQ(page->GetColumnPanels().size(), 14u);
    ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
    Place(*page, c.nPlayer, 1);
    lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), c.nPlayer);
    m_log.Clear();
    page->_DeleteHotSpotColumnData();
    EXPECT_EQ(page->GetHotSpotPlayerIndex(), c.nAfter);
    EXPECT_EQ(PooledHotSpotsManager()->GetPlayerIndex(), c.nAfter) << "the manager is told";
    // The text of this log line is part of what is tested, so rewording it in the page breaks the
    // test.
    EXPECT_TRUE(m_log.Contains(L"[CChannelPage::_DeleteHotSpotColumnData] m_nHotSpotPlayerIndex = " +
                               std::to_wstring(c.nAfter)));
    // The trim must not interrupt the video. The click below depends on this as well, since a
    // placement is skipped only while the player is playing.
    ASSERT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), HOTSPOTS_PLAYER_STATUS_PLAYING);
    m_log.Clear();
    // For a player that moved, its new column is clicked and nothing may happen. For a player
    // whose column went, the old index 3 is clicked: another column has that place now, so "3,1,0"
    // must be placed. Had page or manager kept the old index, that click would be taken for the
    // card already playing.
    const int nClicked = c.nAfter >= 0 ? c.nAfter : c.nPlayer;
    Place(*page, nClicked, 1);
    if (c.nAfter >= 0)
      EXPECT_TRUE(Placements().empty()) << "the player already plays that card";
    else
      EXPECT_EQ(Placements(), Texts{std::to_wstring(nClicked) + L",1,0"}) << "another column's card plays";
    page->Destroy();
    m_pages.clear();
  }
}

// The page and its manager are brought apart on purpose: the manager can play, while the page says
// its player is on no column. Scrolling must then stop the player and, with the active click at 0,
// start no other.
TEST_F(ChannelPageHotSpotsTest, ScrollingOntoAnotherColumnStopsThePlayer) {
  auto page = LoadedPage(4);
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  // The manager has its player; the page's player sits on no column.
  ASSERT_TRUE(SurfaceOf(*page, 0));
  // Goes straight to the manager, so that it has a surface to play on while column and card are
  // both -1.
  PooledHotSpotsManager()->OnSetPlayerFrame(SurfaceOf(*page, 0), m_spItem, -1, -1, 0);
  page->ResetHotSpotsPlayStateExcept(-1);
  page->SetHotSpotsPlayerFrame(nullptr, nullptr, -1, -1, nullptr);
  lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
  m_log.Clear();
  // Columns are 250 high: y = 700 puts column (700 + 125) / 250 = 3 under the view's upper half.
  WriteConfigInt(L"HotSpotsActiveClick", L"tv", 0);
  page->_UpdateHotSpotPlayerByScroll(0, 700, FALSE);
  EXPECT_EQ(lx::testing::HotSpotsPlayerCommands(), Texts{L"Stop"});
  EXPECT_EQ(PooledHotSpotsManager()->GetPlayerStatus(), 1);
  EXPECT_TRUE(Placements().empty());
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), -1) << "no active click: nothing plays";
  lx::testing::DriveHotSpotsPlayer(HOTSPOTS_PLAYER_STATUS_PLAYING);
  // By the same sum y = 0 gives (0 + 125) / 250 = 0, the first column. Even with the player driven
  // to playing again, neither a command nor a placement may follow.
  page->_UpdateHotSpotPlayerByScroll(0, 0, FALSE);
  EXPECT_TRUE(lx::testing::HotSpotsPlayerCommands().empty()) << "the top of the page starts nothing";
  EXPECT_TRUE(Placements().empty());
}

}  // namespace

namespace {

// Half way through a video the page asks for a column to follow the
// playing one, at most once for each module.
TEST_F(ChannelPageHotSpotsTest, EachModuleAsksForAnInsertedColumnOnce) {
  auto page = LoadedPage(4);
  lx::plat::ResetControlListModel();
  // Keeps only the requests of column mode 33, as other control list requests may be recorded
  // beside them. Each entry joins the module name and the extra text, so it shows which module
  // asked and for which video.
  auto asks = [] {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::ControlListRequests())
      if (r.lColumnMode == 33) out.push_back(r.moduleName + L" " + r.extra);
    return out;
  };
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  // Requests are counted after the UI loop has run dry, so that one still waiting in the loop is
  // not missed.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(asks().size(), 1u);
  const std::wstring first = asks()[0];
  EXPECT_NE(first.find(L" v0"), std::wstring::npos);
  // Column 0 asks twice more, once with the same video and once with a new one. Both must be
  // dropped, which shows that the limit goes by module and not by video id.
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v9"), 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(asks().size(), 1u) << "the module has had its request";
  // Column 1 belongs to another module, so the request spent by column 0 does not count against
  // it.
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
  // Answers have to be held before the request goes out; otherwise the answer could arrive while
  // the page still has its columns.
  lx::plat::SetControlListHoldAnswers(true);
  page->RequestHotSpotsInsertColumn(SysAllocString(L"v0"), 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(lx::plat::ControlListRequests().size(), 1u);
  page->ReleaseInstance();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  // The count of 1 proves that an answer really was outstanding at the release, without which the
  // empty page below would show nothing.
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
  ASSERT_TRUE(PooledHotSpotsManager()) << "the shown page took the pooled manager";
  // Reads the marked card of each column in panel order. A column without hot-spots cards gives
  // -2, which differs from -1, the value for no card.
  auto highlighted = [&page] {
    std::vector<int> out;
    for (const auto& [key, pPanel] : page->GetColumnPanels()) {
      auto* pContent = lx::testing::ContentOf<CHotSpotsPlayerMovieControls>(*pPanel);
      out.push_back(pContent ? pContent->GetHighlightedCard() : -2);
    }
    return out;
  };
  // The manager's last card: 3 of another column.
  Place(*page, 2, 3);
  ASSERT_EQ(PooledHotSpotsManager()->GetMovieIndex(), 3);
  struct Case {
    const char* name;
    bool takenMeanwhile;  // by another page
    int playerIndex;
    std::vector<int> highlighted;
  };
  // In the first row the show moves the player to column 0, and that column takes the manager's
  // card 3, although the player was placed in column 2. In the second row the manager comes back
  // reset, so there is no column to mark and the four keep their 5.
  const Case cases[] = {{"the manager's card", false, 0, {3, 5, 5, 5}},
                        {"taken back afresh: on no card, in no column", true, -1, {5, 5, 5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks card 5 in every column first, so that a column the show did not touch can be told from
    // one it wrote to.
    for (const auto& [key, pPanel] : page->GetColumnPanels()) pPanel->HighlightHotSpotsCard(5);
    if (c.takenMeanwhile) {
      CHotSpotsPlayerManager* pOther = nullptr;
      // Stands in for another page: the manager is released, taken and bound to movie, so that the
      // show has to fetch it again for tv.
      lx::testing::HotSpotsPool()->ReleasePlayerInstance();
      lx::testing::HotSpotsPool()->ReferenceUnusedInstance(&pOther);
      ASSERT_TRUE(pOther);
      pOther->Init(L"movie", nullptr);
    }
    page->OnShowChannelPage();
    EXPECT_EQ(page->GetHotSpotsPlayerManager(), PooledHotSpotsManager());
    EXPECT_EQ(std::wstring(PooledHotSpotsManager()->GetChannelPageID().GetString()), L"tv");
    ASSERT_EQ(page->GetHotSpotPlayerIndex(), c.playerIndex);
    EXPECT_EQ(highlighted(), c.highlighted);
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
    // The page gives up its manager beforehand, so the pool reset counted below cannot be the
    // ordinary handing back of a held one.
    page->_ReleaseHotSpotsPlayerManager();
    ASSERT_EQ(page->GetHotSpotsPlayerManager(), nullptr);
    // The log is not cleared between the rows, so the count is taken as a base here and must rise
    // by exactly one.
    const int nReleases = Releases();
    // Set last before the step under test, so that neither loading the page nor giving up the
    // manager can have changed it.
    WriteConfigInt(L"HotSpotsActiveClick", L"tv", 1);
    if (c.release) {
      page->ReleaseInstance();
    } else {
      page->Destroy();
    }
    EXPECT_EQ(Releases(), nReleases + 1);
    EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), c.activeClick);
    m_pages.clear();
  }
}

// The page id is a key of the configuration only encoded: a page whose id
// holds "=" clears its active click under the encoded key.
TEST_F(ChannelPageHotSpotsTest, ThePageIdIsEncodedAsTheKeyOfItsActiveClick) {
  auto page = LoadedPage(4);
  page->SetChannelPageID(L"a=b");
  // The page has to arrive at the same key by itself. With code page 65001, UTF-8, "a=b" becomes
  // "a%3Db"; written raw, the "=" would blur where the key ends and its value begins.
  const CString strKey = base::FormUrlEncode(L"a=b", 65001);
  WriteConfigInt(L"HotSpotsActiveClick", strKey, 1);
  page->Destroy();
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", strKey, 7), 0);
  m_pages.clear();
}

// The panel ends a native page through the factory: on the page's own
// request it is released (its columns wait in the pool, its active click
// stays); taken offline or reset it is destroyed with its columns.
TEST_F(ChannelPageHotSpotsTest, TheFactoryReleasesAPageOnRequestAndDestroysItOtherwise) {
  // The kind does not change the outcome in these rows, the request flag does: on request the
  // click stays 1 and the columns are pooled, otherwise the click is 0 and the columns are gone.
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
    // The count already includes the page's four columns while they are in use. Releasing them
    // therefore leaves it unchanged, and destroying them lowers it by 4.
    const std::size_t nBefore = pPool->GetInstanceCount();
    WriteConfigInt(L"HotSpotsActiveClick", L"tv", 1);
    factory->EndPage(page, c.onRequest);
    EXPECT_TRUE(page->GetColumnPanels().empty());
    EXPECT_EQ(pPool->GetInstanceCount(), c.columnsPooled ? nBefore : nBefore - nColumns);
    // The fixture's list and the local pointer both hold the page, so both must let go before it
    // is really gone. Only then is the setting read, which also covers what the destructor does to
    // it.
    m_pages.clear();
    page.reset();
    EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 7), c.activeClick) << "also once the page is gone";
  }
}

}  // namespace
