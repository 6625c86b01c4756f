// What a column panel does for its contents and its page: the contents'
// calls that reach one content or the page, page switches by mode, the
// album row's paging, the played card and its page, the channel list's
// calls and the players that page with the grid.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "tallow/Statistic.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ContentColumns/AlbumControls.h"
#include "lumenkit/KboAlbumListModel.h"
#include "PosterCards/MovieTemplate.h"
#include "basalt/UiLoop.h"
#include "Filters/ChannelListControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "PosterCards/MoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "Filters/TopFilterControls.h"

namespace {

// The page as the column sees it: what the column asked of it.
class PageDouble : public IChannelPageCallBack {
 public:
  std::vector<std::wstring> calls;
  int nPageType = 0;
  int nScrollPos = 0;
  int nListAreaHeight = 0;
  BOOL bListPanelShown = FALSE;
  int nListTop = 0;
  int nContentHeight = 0;
  std::unique_ptr<CTopFilterControls> bar;

  void Add(std::wstring s) { calls.push_back(std::move(s)); }
  int GetNavigateType() override { return nPageType; }
  int GetScrollPos() override { return nScrollPos; }
  int GetListAreaHeight() override { return nListAreaHeight; }
  int GetPageContentHeight() override { return nContentHeight; }
  BOOL IsShowingChannelList() override { return bListPanelShown; }
  int GetChannelListTopOffset() override { return nListTop; }
  void OnHotFilterButtonClick(BSTR a, BSTR b, BSTR c, BSTR d, int n) override {
    Add(L"OnHotFilterButtonClick " + std::wstring(a) + L"|" + b + L"|" + c + L"|" + d);
    SysFreeString(a), SysFreeString(b), SysFreeString(c), SysFreeString(d);
  }
  void OnShowChannelListPanel() override { Add(L"OnShowChannelListPanel"); }
  void OnSetPlayerIndex(int c, int m, int a, BOOL s) override {
    Add(L"OnSetPlayerIndex " + std::to_wstring(c) + L" " + std::to_wstring(m));
  }
  void ResetHotSpotsPlayStateExcept(int c) override { Add(L"ResetHotSpotsPlayStateExcept " + std::to_wstring(c)); }
  void FocusChannelListFilter(int a, int b) override {
    Add(L"FocusChannelListFilter " + std::to_wstring(a) + L" " + std::to_wstring(b));
  }
  void FocusChannelListFilter(FilterMap* v, FilterMap* t) override {
    std::wstring s = L"FocusChannelListFilter";
    for (const auto& [k, x] : *v) s += L" " + std::wstring(k.m_str) + L"=" + x.m_str;
    for (const auto& [k, x] : *t) s += L" " + std::wstring(k.m_str) + L":" + x.m_str;
    Add(s);
  }
  CString GetHotFilterTabText() override { return L"历史"; }
  int GetHotFilterTabIndex() override { return 3; }
  void MoveBottomStateToLast(int n, const CString&) override { Add(L"MoveBottomStateToLast"); }
  void HideChannelListBottom() override { Add(L"HideChannelListBottom"); }
  void ShowEndOfListState(const CString& s, int d, int v, BOOL f) override {
    Add(L"ShowEndOfListState(4) " + std::wstring(s.GetString()) + L" " + std::to_wstring(f));
  }
  void ShowEndOfListState(const CString& s, int d, int v) override {
    Add(L"ShowEndOfListState(3) " + std::wstring(s.GetString()) + L" " + std::to_wstring(d));
  }
  void OnChannelListLoading(const CString& strValue, int b) override {
    Add(L"OnChannelListLoading " + std::wstring(strValue.GetString()) + L" " + std::to_wstring(b));
  }
  void OnChannelListLoadingState(const CString& strValue) override {
    Add(L"OnChannelListLoadingState " + std::wstring(strValue.GetString()));
  }
  void ReloadColumnByIndex(int n) override { Add(L"ReloadColumnByIndex " + std::to_wstring(n)); }
  CTopFilterControls* GetTopFilterControls(IChannelListControlCallback* pCallback) override {
    if (!bar) bar = std::make_unique<CTopFilterControls>(pCallback);
    return bar.get();
  }
};

using lx::testing::ContentOf;

class ColumnPanelOperationsTest : public lx::testing::ColumnPanelFixture {
 protected:
  std::unique_ptr<CColumnPanel> Make(int nMode, CComPtr<IRkData> module, int nColumnIndex = 0) {
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, module, L"tv", nMode, &m_page, 6, nColumnIndex, L"tv", 0, nullptr);
    return panel;
  }
  PageDouble m_page;
};

TEST_F(ColumnPanelOperationsTest, WithoutAPageTheLayoutAnswersAreNeutralAndANegativeIndexIsIgnored) {
  CColumnPanel panel;
  panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"热播", 1, 10), L"tv", 4, nullptr, 6, 3, L"tv", 0,
               nullptr);
  const RECT rc = panel.GetScrollPanelRect();
  EXPECT_EQ(0, rc.left + rc.top + rc.right + rc.bottom);
  EXPECT_FALSE(panel.QueryColumnPanelIsInVisibleArea());
  EXPECT_EQ(CString(), panel.GetPageTextValue());
  EXPECT_FALSE(panel.IsHotSpotsPlayerActive());
  panel.SetColumnIndex(-1);
  EXPECT_EQ(3, panel.GetColumnIndex());
  panel.SetColumnIndex(5);
  EXPECT_EQ(5, panel.GetColumnIndex());
}

// The one content of the mode with its own handling hears the switch; a
// mode-52 right-chase column does not, the grids and hot-spots always do.
TEST_F(ColumnPanelOperationsTest, APageSwitchReachesTheContentOfItsModeOnly) {
  struct Case {
    int mode;
    bool ownHears;
  };
  for (const Case& c : {Case{30, true}, Case{52, false}}) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode, lx::testing::MakeColumnModule(1, L"追剧", 1, 10));
    auto* chase = ContentOf<CCycleImageRightChaseColumnPanel>(*panel);
    ASSERT_TRUE(chase);
    panel->OnSwitchChannelPage(FALSE);
    EXPECT_EQ(chase->IsPageShown(), c.ownHears ? FALSE : TRUE);
  }
  auto hotspots = Make(33, lx::testing::MakeColumnModule(2, L"热点", 1, 10));
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*hotspots);
  ASSERT_TRUE(column);
  hotspots->OnSwitchChannelPage(FALSE);
  EXPECT_FALSE(column->IsPageShown());
}

TEST_F(ColumnPanelOperationsTest, OnlyALostConnectionReachesTheRightChaseColumn) {
  auto panel = Make(30, lx::testing::MakeColumnModule(1, L"追剧", 1, 10));
  auto* chase = ContentOf<CCycleImageRightChaseColumnPanel>(*panel);
  ASSERT_TRUE(chase);
  panel->OnNetConnectionChanged(VARIANT_TRUE + 2);
  EXPECT_EQ(0, chase->GetNetChangeCount());
  panel->OnNetConnectionChanged(-1);
  EXPECT_EQ(1, chase->GetNetChangeCount());
}

// The expanded content of an expandable column (mode 39) asks the column that
// holds it to retract with the cross-fade; no other mode asks anything.
TEST_F(ColumnPanelOperationsTest, OnlyTheNestedColumnAsksItsExpandableColumnToRetract) {
  class CExpandDouble : public ICCycleImageExpandColumnPanelCallback {
   public:
    void ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce, BOOL bReport) override {
      calls.push_back(std::to_wstring(bExpand) + std::to_wstring(bAnimate) + std::to_wstring(bForce) +
                      std::to_wstring(bReport));
    }
    std::vector<std::wstring> calls;
  };
  struct Case {
    int nMode;
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {{39, {L"0110"}}, {3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode);
    CExpandDouble expand;
    CColumnPanel panel;
    panel.Create(m_spStack, lx::testing::MakeColumnModule(c.nMode, L"猜你在追", 2, 10), L"tv", c.nMode, &m_page, 6, 0,
                 L"tv", 0, &expand);
    panel.OnRetrackRightPanelClick();
    EXPECT_EQ(expand.calls, c.calls);
    panel.Destroy();
  }
}

TEST_F(ColumnPanelOperationsTest, AHotFilterClickShowsTheChannelListPanelOnlyForAFilterInsideTheChannel) {
  auto panel = Make(4, lx::testing::MakeColumnModule(1, L"热播", 1, 10));
  panel->OnHotFilterClick(L"key", L"name", L"id", L"1");
  EXPECT_EQ((std::vector<std::wstring>{L"OnHotFilterButtonClick key|name|id|1"}), m_page.calls);
  EXPECT_EQ(CString(L"key"), panel->GetHotFilterKey());
  m_page.calls.clear();
  panel->OnHotFilterClick(L"k2", L"n", L"i", L"0");
  EXPECT_EQ((std::vector<std::wstring>{L"OnHotFilterButtonClick k2|n|i|0", L"OnShowChannelListPanel"}), m_page.calls);
  // The bar's own click goes to the page as a filter inside the channel.
  m_page.calls.clear();
  panel->OnHotFilterButtonClick(CString(L"n"), CString(L"i"));
  EXPECT_EQ((std::vector<std::wstring>{L"OnHotFilterButtonClick |n|i|0"}), m_page.calls);
}

// A mode-33 column: a card inside the column takes the player; the card
// past the last hands play to the next column.
TEST_F(ColumnPanelOperationsTest, AHotSpotsCardTakesThePlayerAndPlayPastTheLastCardMovesOn) {
  auto panel = Make(33, lx::testing::MakeColumnModule(2, L"热点", 1, 5), 4);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  ASSERT_EQ(5, panel->GetHotSpotsItemCount());
  panel->OnUserHotSpotsPlayer(nullptr, 2);
  EXPECT_EQ(2, column->GetPlayerMovieIndex());
  EXPECT_EQ((std::vector<std::wstring>{L"ResetHotSpotsPlayStateExcept 4"}), m_page.calls);
  m_page.calls.clear();
  panel->OnUserHotSpotsPlayer(nullptr, 5);
  EXPECT_EQ((std::vector<std::wstring>{L"OnSetPlayerIndex 5 5"}), m_page.calls);
  EXPECT_EQ(2, column->GetPlayerMovieIndex());
  panel->ResetHotSpotsPlayState();
  EXPECT_EQ(-1, column->GetHighlightedCard());
}

// The album row pages by the column count less one; forward from the end
// does nothing.
TEST_F(ColumnPanelOperationsTest, TheAlbumRowPagesByOneLessThanTheColumnCount) {
  lx::plat::ResetAlbumListModel();
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(7, L"专辑", 1, 3);
  CComPtr<IRkData> entry, tab;
  module->GetChildAt(0, &entry);
  entry->GetChildAt(0, &tab);
  ASSERT_TRUE(tab);
  CComPtr<IRkData> albumItem;
  tab->GetChildAt(1, &albumItem);
  albumItem->SetString(L"album_id", L"a1");
  albumItem->SetString(L"_corner", L"12");
  std::string videos = "{\"videos\": [";
  for (int i = 0; i < 12; ++i) videos += std::string(i ? "," : "") + "{\"cid\": \"v" + std::to_string(i) + "\"}";
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", videos + "]}"));
  auto panel = Make(7, module);
  panel->CreateAlbumRow(1, 0);
  CAlbumControls* album = panel->GetAlbumControls();
  ASSERT_TRUE(album);
  EXPECT_EQ(1, album->GetAlbumIndex());
  ASSERT_EQ(1u, lx::plat::AlbumListRequests().size());
  EXPECT_EQ(L"a1", lx::plat::AlbumListRequests()[0].albumId);
  EXPECT_EQ(28, album->GetCardKind());
  lx::plat::UiLoop::Instance().Advance(0);
  ASSERT_EQ(12, album->GetAlbumItemCount());
  struct Case {
    int offset;
    bool prev;
    int expected;
  };
  const Case cases[] = {{0, false, 5}, {5, false, 7}, {6, false, 7}, {7, true, 2}, {5, true, 0}, {3, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << (c.prev ? " prev" : " next"));
    album->SetOffsetIndex(c.offset);
    panel->OnAlbumPrevNextClick(c.prev);
    EXPECT_EQ(c.expected, album->GetOffsetIndex());
  }
  album->SetOffsetIndex(12);
  panel->OnAlbumPrevNextClick(FALSE);
  EXPECT_EQ(12, album->GetOffsetIndex()) << "forward from the end does nothing";
  // The album row's looks reach the album controls: the album card goes
  // transparent and hidden, and comes back.
  auto card = album->GetCard(0);
  ASSERT_TRUE(card);
  panel->SetAlbumCardOpaque(FALSE);
  EXPECT_TRUE(card->IsHidden());
  panel->SetAlbumCardOpaque(TRUE);
  EXPECT_FALSE(card->IsHidden());
  lx::plat::ResetAlbumListModel();
}

// A highlighted card outside the shown page moves the grid to that card's
// page and both titles show its number.
TEST_F(ColumnPanelOperationsTest, AHighlightedCardOffThePageMovesTheGridToItsPage) {
  auto panel = Make(4, lx::testing::MakeColumnModule(1, L"热播", 1, 30));
  CMoviesControls* grid = panel->GetMoviesControls();
  ASSERT_TRUE(grid);
  const int nPage = (6 - 2) * panel->GetRowCount();
  ASSERT_GT(nPage, 0);
  struct Case {
    int card;
    int offset;
  };
  const Case cases[] = {{1, 0}, {nPage + 1, nPage}, {29, 30 - nPage}, {30, 0}, {2 * nPage, 2 * nPage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    grid->SetOffsetIndexOnly(0);
    if (c.card >= 0 && c.card < nPage) grid->SetOffsetIndexOnly(nPage);  // start off the card's page
    panel->SetHighlightCardIndex(c.card);
    EXPECT_EQ(c.offset, grid->GetOffsetIndex());
    EXPECT_EQ(c.card, panel->GetPlayingCardIndex());
    EXPECT_TRUE(panel->IsPlayingCardIndex(c.card));
  }
}

// A pooled column keeps the card index it marked; bound to another module,
// the same index marks the new binding's card.
TEST_F(ColumnPanelOperationsTest, AReboundColumnMarksTheSameCardIndexAgain) {
  auto panel = Make(4, lx::testing::MakeColumnModule(1, L"热播", 1, 30));
  CMoviesControls* grid = panel->GetMoviesControls();
  ASSERT_TRUE(grid);
  const auto Marked = [&](int i) {
    auto spCard = grid->GetMovieTemplateAt(i).lock();
    return spCard && spCard->IsPlayingHighlighted();
  };
  panel->SetHighlightCardIndex(2);
  ASSERT_TRUE(Marked(2));
  ASSERT_TRUE(panel->ReleaseParent());
  ASSERT_TRUE(panel->ResetParentFrame(m_spStack, lx::testing::MakeColumnModule(2, L"新片", 1, 30), L"movie", 4,
                                      &m_page, 6, 0, 0, nullptr));
  ASSERT_EQ(grid, panel->GetMoviesControls());
  EXPECT_EQ(2, panel->GetPlayingCardIndex()) << "kept across the rebind";
  panel->InVisibleArea(0, 1000, FALSE, FALSE);  // the page binds its cards
  ASSERT_TRUE(grid->GetMovieTemplateAt(2).lock());
  EXPECT_FALSE(Marked(2)) << "the new binding's card starts unmarked";
  panel->SetHighlightCardIndex(2);
  EXPECT_TRUE(Marked(2));
  panel->SetHighlightCardIndex(3);
  EXPECT_FALSE(Marked(2));
  EXPECT_TRUE(Marked(3));
}

// The trailer column pages its grid and player in step: the grid stays the
// player column count ahead of the player.
TEST_F(ColumnPanelOperationsTest, TheTrailerColumnFlipsItsGridAndPlayerInStep) {
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(42, L"预告", 1, 40);
  module->SetInt(L"player_column_count", 3);
  auto panel = Make(42, module);
  auto* player = ContentOf<CPlayerMovieControls>(*panel);
  CMoviesControls* grid = panel->GetMoviesControls();
  ASSERT_TRUE(player && grid);
  panel->SetOffsetIndex(0);
  EXPECT_EQ(3, grid->GetOffsetIndex());
  EXPECT_EQ(0, player->GetOffsetIndex());
  const int nStep = (6 + 1) * panel->GetRowCount();
  panel->OnFlipPlayerColumn(TRUE, TRUE);
  EXPECT_EQ(nStep, player->GetOffsetIndex());
  EXPECT_EQ(3 + nStep, grid->GetOffsetIndex());
  panel->OnFlipPlayerColumn(FALSE, TRUE);
  EXPECT_EQ(0, player->GetOffsetIndex());
  EXPECT_EQ(3, grid->GetOffsetIndex());
  // The real count is known once an answer says there is no next page; the
  // module's entry does not decide it.
  EXPECT_EQ(0, panel->GetPlayerFlipColumnRealCnt());
}

// A trailer column with fewer items than a page: the title's page arithmetic
// hands the column an offset below 0, and the player and the grid stay at
// their first items, the grid the player column count ahead.
TEST_F(ColumnPanelOperationsTest, ATrailerColumnShorterThanAPageKeepsItsGridAfterThePlayer) {
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(42, L"预告", 1, 10);
  module->SetInt(L"player_column_count", 3);
  auto panel = Make(42, module);
  auto* player = ContentOf<CPlayerMovieControls>(*panel);
  CMoviesControls* grid = panel->GetMoviesControls();
  ASSERT_TRUE(player && grid);
  for (int nColumns : {6, 8}) {
    SCOPED_TRACE(nColumns);
    panel->Layout(nColumns);
    EXPECT_EQ(0, player->GetOffsetIndex());
    EXPECT_EQ(3, grid->GetOffsetIndex());
  }
  panel->SetOffsetIndex(-4);
  EXPECT_EQ(0, player->GetOffsetIndex());
  EXPECT_EQ(3, grid->GetOffsetIndex());
}

// Without a player column count in the record the grid starts right after
// the items the player's strip shows, none left out and none twice: as made,
// after a reset of its players and after a rebind that keeps them, and after
// a flip in each case.
TEST_F(ColumnPanelOperationsTest, WithoutAPlayerColumnCountTheGridStartsAfterThePlayersStrip) {
  struct Case {
    const char* name;
    int resets;  // 0 none, 1 with the players, 2 keeping them
  };
  for (const Case& c : {Case{"as made", 0}, Case{"players reset", 1}, Case{"players kept", 2}}) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> module = lx::testing::MakeColumnModule(42, L"预告", 1, 60);
    auto panel = Make(42, module);
    auto* player = ContentOf<CPlayerMovieControls>(*panel);
    CMoviesControls* grid = panel->GetMoviesControls();
    ASSERT_TRUE(player && grid);
    if (c.resets) panel->ResetColumnList(module, c.resets == 1 ? TRUE : FALSE, FALSE);
    const auto shownInStrip = [&] {
      int n = 0;
      for (const CComPtr<IPwButton>& sp : player->GetTitleButtons()) {
        BOOL bHidden = TRUE;
        sp->GetHidden(&bHidden);
        n += bHidden ? 0 : 1;
      }
      return n;
    };
    ASSERT_EQ(6, shownInStrip());
    EXPECT_EQ(player->GetOffsetIndex() + 6, grid->GetOffsetIndex());
    panel->OnFlipPlayerColumn(TRUE, TRUE);
    EXPECT_GT(player->GetOffsetIndex(), 0);
    ASSERT_EQ(6, shownInStrip());
    EXPECT_EQ(player->GetOffsetIndex() + 6, grid->GetOffsetIndex());
  }
}

// At the player's last page a flip stays where it is and says why.
TEST_F(ColumnPanelOperationsTest, ATrailerFlipPastThePlayersLastPageStaysAndSaysSo) {
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(42, L"预告", 1, 40);
  module->SetInt(L"player_column_count", 3);
  CComPtr<IRkData> entry;
  module->GetChildAt(0, &entry);
  entry->SetString(L"isHaveTotalData", L"0");
  entry->SetInt(L"iTotalNum", 100);
  auto panel = Make(42, module);
  auto* player = ContentOf<CPlayerMovieControls>(*panel);
  CMoviesControls* grid = panel->GetMoviesControls();
  ASSERT_TRUE(player && grid);
  panel->SetOffsetIndex(38);
  ASSERT_EQ(38, player->GetOffsetIndex());
  panel->OnFlipPlayerColumn(TRUE, TRUE);
  EXPECT_EQ(38, player->GetOffsetIndex());
  bool bLogged = false;
  for (const auto& line : m_log.Lines())
    bLogged |= line.text.find(L"enter !m_pPlayerMovieControls->EnableNextPageButton()") != std::wstring::npos;
  EXPECT_TRUE(bLogged);
}

// A short-to-long column's player pages with its grid, moved by the user.
TEST_F(ColumnPanelOperationsTest, TheShortToLongPlayerPagesWithTheGrid) {
  auto panel = Make(74, lx::testing::MakeColumnModule(74, L"短转长", 1, 30));
  auto* player = ContentOf<CShortToLongVideoControls>(*panel);
  ASSERT_TRUE(player);
  panel->SetOffsetIndex(4);
  EXPECT_EQ(4, player->GetOffsetIndex());
  EXPECT_TRUE(player->IsOffsetByUser());
  EXPECT_EQ(4, panel->GetOffsetIndex());
  panel->SetPlayStatisticParams(L"pgid=page_home_channel&ztid=tv");
  panel->PlayItemAt(3, 0);
  EXPECT_EQ(CString(L"pgid=page_home_channel&ztid=tv"), player->GetPlayStatisticParams());
  EXPECT_EQ(3, player->GetPlayItem());
}

// The column's requests to re-arm the delayed player creation and to stop
// the player animation reach the trailer and album players; the guess-chase
// player and the short-to-long column look after their own players.
TEST_F(ColumnPanelOperationsTest, PlayerRequestsReachTheTrailerAndAlbumPlayersOnly) {
  struct Case {
    int mode;
    int creates, stops;
  };
  const auto counts = [](CColumnPlayerContentFrame* p) {
    return std::make_pair(p ? p->GetPlayerCreateRequests() : -1, p ? p->GetPlayerStops() : -1);
  };
  for (const Case& c : {Case{23, 1, 1}, Case{48, 1, 1}, Case{66, 0, 0}, Case{74, 0, 0}}) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode, lx::testing::MakeColumnModule(c.mode, L"播放", 1, 20));
    ASSERT_TRUE(panel->IsPlayerColumn());
    CColumnPlayerContentFrame* player = c.mode == 74 ? static_cast<CColumnPlayerContentFrame*>(
                                                           ContentOf<CShortToLongVideoControls>(*panel))
                                                     : ContentOf<CPlayerMovieControlsBase>(*panel);
    ASSERT_TRUE(player);
    const auto before = counts(player);
    panel->DelayTryCreatePlayer();
    panel->StopPlayerAnimation();
    const auto after = counts(player);
    EXPECT_EQ(c.creates, after.first - before.first);
    EXPECT_EQ(c.stops, after.second - before.second);
  }
}

// The players that page beside their grid (short-to-long, sport, short
// video) follow the panel's offset and its page steps; the panel's offset
// is theirs.
TEST_F(ColumnPanelOperationsTest, ThePagingPlayersFollowThePanelsOffsetAndPageSteps) {
  struct Case {
    int mode;
    const wchar_t* name;
    std::function<CColumnPlayerContentFrame*(CColumnPanel&)> player;
  };
  const Case cases[] = {
      {74, L"短转长", [](CColumnPanel& p) -> CColumnPlayerContentFrame* { return ContentOf<CShortToLongVideoControls>(p); }},
      {77, L"体育赛事", [](CColumnPanel& p) -> CColumnPlayerContentFrame* { return ContentOf<CSportPlayerMovieControls>(p); }},
      {78, L"短视频精选",
       [](CColumnPanel& p) -> CColumnPlayerContentFrame* { return ContentOf<CShortVideoPlayerMovieControls>(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode, lx::testing::MakeColumnModule(c.mode, c.name, 1, 40));
    CColumnPlayerContentFrame* player = c.player(*panel);
    ASSERT_TRUE(player);
    panel->SetOffsetIndex(4);
    EXPECT_EQ(4, player->GetOffsetIndex());
    EXPECT_TRUE(player->IsOffsetByUser()) << "a panel's move marks the playing card and turns its page";
    EXPECT_EQ(4, panel->GetOffsetIndex());
    panel->OnFlipPlayerColumn(TRUE, FALSE);
    const int nStep = player->GetOffsetIndex() - 4;
    EXPECT_GT(nStep, 0) << "the automatic next page moves the player";
    EXPECT_EQ(4 + nStep, panel->GetOffsetIndex());
    panel->OnFlipPlayerColumn(FALSE, FALSE);
    EXPECT_EQ(4, player->GetOffsetIndex());
    EXPECT_EQ(4, panel->GetOffsetIndex());
  }
}

class ChannelListColumnTest : public ColumnPanelOperationsTest {
 protected:
  void SetUp() override {
    ColumnPanelOperationsTest::SetUp();
    m_panel = Make(31, lx::testing::MakeColumnModule(31, L"片库", 1, 10));
    m_list = ContentOf<CChannelListControls>(*m_panel);
    ASSERT_TRUE(m_list);
    ASSERT_TRUE(m_page.bar) << "the column borrows the page's top filter bar";
    m_page.bar->CreateFrame(m_spStack, L"tv");
    m_page.calls.clear();
  }
  void TearDown() override {
    m_panel.reset();
    ColumnPanelOperationsTest::TearDown();
  }
  std::unique_ptr<CColumnPanel> m_panel;
  CChannelListControls* m_list = nullptr;
};

TEST_F(ChannelListColumnTest, FocusingAFilterHidesAndUnfoldsTheTopBarAndOpensTheListsFilters) {
  m_page.bar->ShowBar(TRUE);
  EXPECT_FALSE(m_panel->IsTopFilterHidden());
  m_panel->OnFocusFilterButton(2, 3);
  EXPECT_EQ((std::vector<std::wstring>{L"FocusChannelListFilter 2 3"}), m_page.calls);
  EXPECT_TRUE(m_panel->IsTopFilterHidden());
  EXPECT_FALSE(m_page.bar->IsFolded());
  EXPECT_TRUE(m_list->AreFilterOptionsShown());
  EXPECT_TRUE(m_list->IsFilterPanelExpanded());
}

// Past the list's own filters (the page's list top less 10) the page's bar
// shows folded and the list's option rows hide; elsewhere the bar hides.
TEST_F(ChannelListColumnTest, ThePagesBarFollowsTheScrollPastTheListsFilters) {
  struct Case {
    const char* name;
    int top;
    BOOL panelShown;
    int pageType;
    bool barShown;
  };
  const Case kCases[] = {
      {"past the threshold, list panel shown", 300, TRUE, 0, true},
      {"at the threshold less 10", 290, TRUE, 0, true},
      {"just before it", 289, TRUE, 0, false},
      {"at the top", 0, TRUE, 5, false},
      {"a sub-channel page without the panel", 300, FALSE, 5, true},
      {"an ordinary page without the panel", 300, FALSE, 0, false},
  };
  m_page.nListTop = 300;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_page.bListPanelShown = c.panelShown;
    m_page.nPageType = c.pageType;
    m_list->SetSortPanelFlag(TRUE);
    m_panel->InVisibleArea(c.top, c.top + 600, FALSE, FALSE);
    EXPECT_EQ(m_page.bar->IsBarShown() != FALSE, c.barShown);
    EXPECT_EQ(m_list->AreFilterOptionsShown() != FALSE, !c.barShown);
    if (c.barShown) {
      EXPECT_TRUE(m_page.bar->IsFolded());
    }
    EXPECT_FALSE(m_list->GetSortPanelFlag());
  }
}

// Unfolded, the results start the filter bar's height less 88 down on a
// sub-channel page or below tall options (a 161-pixel filler in the bar
// makes it 200 high and the option area tall), else right below.
TEST_F(ChannelListColumnTest, AFoldedFilterPutsTheResultsRightBelowIt) {
  ASSERT_TRUE(m_list->GetFilterPanel().GetElement());
  ASSERT_TRUE(m_list->GetFilterOptionDockPanel());
  // "tv" has no filter rows: the bar shows with its sort line only.
  m_list->GetFilterPanel().Show(5);
  lx::plat::PwLayoutNow();
  const int nShortBar = m_list->GetFilterPanelHeight();
  ASSERT_GT(nShortBar, 0);
  ASSERT_FALSE(m_list->IsFilterOptionPanelTall());
  CComPtr<IPwElement> spFiller;
  struct Case {
    BOOL folded;
    int pageType;
    BOOL tall;
    bool bBarHeight;  // the top is the bar's height less 88
  };
  const Case cases[] = {{TRUE, 5, TRUE, false}, {FALSE, 5, FALSE, true}, {FALSE, 5, TRUE, true},
                        {FALSE, 0, TRUE, true}, {FALSE, 0, FALSE, false}, {TRUE, 0, TRUE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.folded << " " << c.pageType << " " << c.tall);
    m_page.nPageType = c.pageType;
    if (c.tall && !spFiller) {
      Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spFiller);
      spFiller->Create(m_list->GetFilterPanel().GetElement(), nullptr);
      spFiller->SetSize(1200, 200 - nShortBar);
    } else if (!c.tall && spFiller) {
      spFiller->Destroy();
      spFiller.Release();
    }
    lx::plat::PwLayoutNow();
    ASSERT_EQ(m_list->IsFilterOptionPanelTall(), c.tall);
    const int nBar = m_list->GetFilterPanelHeight();
    ASSERT_EQ(nBar, c.tall ? 200 : nShortBar);
    m_panel->OnFilterFolded(c.folded);
    EXPECT_EQ(c.bBarHeight ? nBar - 88 : 0, m_list->GetResultMargin().top);
    EXPECT_EQ(!c.folded, m_list->GetSortPanelFlag());
  }
}

// A hot filter click opens the list on it with its filters unfolded and
// hands it to the page's bar, which hides; with the skip flag the list is
// left as it was and only the bar hears it.
TEST_F(ChannelListColumnTest, AHotFilterClickOpensTheListUnfoldedAndHidesThePagesBar) {
  struct Case {
    int skip;
    bool listOpened;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.skip);
    m_list->SetSortPanelFlag(TRUE);
    m_list->SetResultPanelMargin(RECT{0, 30, 0, 0});
    m_list->ShowFilterOptions(FALSE);
    m_list->ExpandFilterPanel(FALSE);
    m_page.bar->ShowBar(TRUE);
    m_panel->OnHotFilterButtonClick(SysAllocString(L"b"), SysAllocString(L"area"), SysAllocString(L"6"),
                                    SysAllocString(L"0"), c.skip);
    EXPECT_EQ(c.listOpened, m_list->GetSortPanelFlag() == FALSE);
    EXPECT_EQ(c.listOpened, m_list->GetResultMargin().top == 0);
    EXPECT_EQ(c.listOpened, m_list->AreFilterOptionsShown() != FALSE);
    EXPECT_EQ(c.listOpened, m_list->IsFilterPanelExpanded() != FALSE);
    EXPECT_FALSE(m_page.bar->IsBarShown());
    EXPECT_TRUE(m_page.bar->IsHotFilterPending()) << "the bar holds the choice until it has filter rows";
  }
}

// A column without a channel list gets one on a hot filter click, and the
// new list takes the choice.
TEST_F(ColumnPanelOperationsTest, AHotFilterClickMakesTheChannelListOfAColumnWithout) {
  auto panel = Make(4, lx::testing::MakeColumnModule(4, L"电视剧", 1, 10));
  ASSERT_FALSE(ContentOf<CChannelListControls>(*panel));
  panel->OnHotFilterButtonClick(SysAllocString(L"b"), SysAllocString(L"area"), SysAllocString(L"6"),
                                SysAllocString(L"0"), 0);
  CChannelListControls* const pList = ContentOf<CChannelListControls>(*panel);
  ASSERT_TRUE(pList);
  EXPECT_EQ(CString(L"6"), pList->GetHotFilterText(2));
  EXPECT_TRUE(pList->IsFilterPanelExpanded());
}

TEST_F(ChannelListColumnTest, TheListsStatesAndValuesReachThePageTheBarAndTheList) {
  m_panel->ShowChannelListState(TRUE);
  m_panel->ShowChannelListState(FALSE);
  m_panel->ShowChannelListTipEx(L"没有更多", 500, 0);
  EXPECT_EQ((std::vector<std::wstring>{L"MoveBottomStateToLast", L"HideChannelListBottom", L"ShowEndOfListState(4) 没有更多 1"}),
            m_page.calls);
  m_panel->SetTopFilterValue(4);
  m_panel->OnFilterValueChanged(0, L"年代", 2);
  m_panel->OnFilterValueChanged(1, L"地区", 3);
  m_panel->OnFilterValueChanged(2, L"其他", 9);
  EXPECT_EQ(4, m_page.bar->GetResultCount());
  EXPECT_EQ(CString(L"地区"), m_list->GetChangedFilterText());
  EXPECT_EQ(3, m_list->GetChangedFilterValue());
  // The page's own click reaches the list of a channel-list column.
  m_panel->OnHotFilterButtonClick(SysAllocString(L"b"), SysAllocString(L"n"), SysAllocString(L"i"),
                                  SysAllocString(L"0"), 0);
  EXPECT_EQ(CString(L"i"), m_list->GetHotFilterText(2));
  // Dropping the borrowed bar leaves the list's questions answered without it.
  m_panel->DropTopFilterControls();
  EXPECT_TRUE(m_panel->IsTopFilterHidden());
  m_panel->SetTopFilterValue(5);
  EXPECT_EQ(4, m_page.bar->GetResultCount());
}

// The list's updating text and result texts reach the page's load-state
// doors: the top ones for a set flag, the bottom ones for a clear flag.
TEST_F(ChannelListColumnTest, TheListsUpdatingAndResultTextsReachThePagesTopOrBottomDoor) {
  struct Case {
    int flag;
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {
      {1, {L"OnChannelListLoading 正在努力更新中... 1", L"ShowEndOfListState(4) 已为您更新 1"}},
      {0, {L"OnChannelListLoadingState 正在努力更新中...", L"ShowEndOfListState(3) 已为您更新 700"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    m_page.calls.clear();
    m_list->ShowUpdatingTip(c.flag);
    CComBSTR bstr(L"已为您更新");
    m_list->ShowResultState(bstr, 700, c.flag);
    EXPECT_EQ(c.calls, m_page.calls);
  }
}

// A choice in the list's own filter bar goes to the page with both maps;
// the bar hides unfolded and the list's options open, as for the indexes.
// The page hands a choice back: the list and the bar take it.
TEST_F(ChannelListColumnTest, AChoiceTravelsAsTwoMapsToThePageAndBackToTheListAndTheBar) {
  FilterMap values, texts;
  values[CComBSTR(L"area")] = CComBSTR(L"6");
  texts[CComBSTR(L"area")] = CComBSTR(L"英国");
  m_page.bar->ShowBar(TRUE);
  m_page.bar->SetFilterFolded(TRUE);
  m_list->ShowFilterOptions(FALSE);
  m_panel->OnFocusFilterButton(&values, &texts);
  EXPECT_EQ((std::vector<std::wstring>{L"FocusChannelListFilter area=6 area:英国"}), m_page.calls);
  EXPECT_TRUE(m_panel->IsTopFilterHidden());
  EXPECT_FALSE(m_page.bar->IsFolded());
  EXPECT_TRUE(m_list->AreFilterOptionsShown());
  EXPECT_TRUE(m_list->IsFilterPanelExpanded());
  // Back from the page: the list asks its results (its result panel is
  // made for it) and keeps the result margin cleared while shown.
  ASSERT_FALSE(m_list->GetResultPanel().GetElement());
  m_list->SetResultPanelMargin(RECT{0, 40, 0, 0});
  m_list->Show(5);
  m_panel->FocusFilterButton(values, texts);
  EXPECT_TRUE(m_list->GetResultPanel().GetElement());
  EXPECT_EQ(m_list->GetResultMargin().top, 0);
  // The list's cards ask the column for the page's tab.
  EXPECT_EQ(std::wstring(m_panel->GetCurTabText().GetString()), L"历史");
  EXPECT_EQ(m_panel->GetCurTabIndex(), 3);
}

// Without results the list takes the page's list area, less 84 pixels while
// it shows no empty panel; its filters do not enter that height.
TEST_F(ChannelListColumnTest, WithoutResultsTheListTakesThePagesListArea) {
  m_page.nListAreaHeight = 600;
  EXPECT_EQ(600, m_panel->GetListAreaHeight());
  ASSERT_EQ(0, m_list->GetResultCount());
  m_panel->OnResultCountChanged(0);
  SIZE size{};
  m_panel->GetRootFrame()->GetSize(&size);
  EXPECT_EQ(m_list->IsStateViewShown() ? 600 : 516, size.cy);
  EXPECT_EQ(6 * 200 + 20, size.cx);
  m_page.nListAreaHeight = 300;
  m_list->GetFilterPanel().Show(5);
  CComPtr<IPwElement> spFiller;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spFiller);
  spFiller->Create(m_list->GetFilterPanel().GetElement(), nullptr);
  spFiller->SetSize(900, 1000);
  lx::plat::PwLayoutNow();
  m_panel->OnResultCountChanged(0);
  m_panel->GetRootFrame()->GetSize(&size);
  EXPECT_EQ(m_list->IsStateViewShown() ? 300 : 216, size.cy);
}

// The column and its stack take the page's content height less 122, as
// wide as the column count.
TEST_F(ColumnPanelOperationsTest, FittingToThePageTakesItsContentHeight) {
  struct Case {
    const char* name;
    int nContent, nColumns;
    LONG cx, cy;
  };
  const Case kCases[] = {
      {"6 columns", 900, 6, 1220, 778},
      {"4 columns", 622, 4, 820, 500},
      {"8 columns", 1122, 8, 1620, 1000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_page.nContentHeight = c.nContent;
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"热播", 1, 10), L"tv", 4, &m_page,
                  c.nColumns, 0, L"tv", 0, nullptr);
    ASSERT_TRUE(panel->GetRootFrame());
    panel->FitColumnToPageHeight();
    CComPtr<IPwElement> spStack;
    panel->GetRootFrame()->FindChild(L"ColumnStackPanel", &spStack);
    ASSERT_TRUE(spStack);
    for (IPwElement* p : {panel->GetRootFrame(), spStack.p}) {
      SIZE size{};
      p->GetSize(&size);
      EXPECT_EQ(size.cx, c.cx);
      EXPECT_EQ(size.cy, c.cy);
    }
  }
}

// The change-batch button brings both grids of a two-grid column back to
// their first item.
TEST_F(ColumnPanelOperationsTest, AChangeBatchClickStartsBothGridsOver) {
  auto panel = Make(5, lx::testing::MakeColumnModule(1, L"热播", 2, 30));
  ASSERT_TRUE(panel->GetTitleControls());
  CMoviesControls* const pFirst = panel->GetMoviesControls();
  CMoviesControls* const pSecond = panel->GetSecondMoviesControls();
  ASSERT_TRUE(pFirst && pSecond);
  pFirst->SetOffsetIndex(8);
  pSecond->SetOffsetIndex(8);
  panel->OnChangeBatchClick();
  EXPECT_EQ(0, pFirst->GetOffsetIndex());
  EXPECT_EQ(0, pSecond->GetOffsetIndex());
}

// An expanded right-chase column that left the view upwards retracts at
// once with its one report; on a sub-channel page it stays expanded.
TEST_F(ColumnPanelOperationsTest, AnExpandableColumnAboveTheViewRetractsWhileThePageScrolls) {
  auto panel = Make(35, lx::testing::MakeColumnModule(35, L"追剧", 2, 10));
  auto* expand = ContentOf<CCycleImageRightChaseExpandColumnPanel>(*panel);
  ASSERT_TRUE(expand);
  auto Retracts = [] {
    int n = 0;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.Line().find(L"自动收起") != std::wstring::npos) ++n;
    return n;
  };
  struct Case {
    int nPageType;
    bool bBelow;
    bool bExpandedAfter;
    int nReports;
  };
  const Case cases[] = {{0, false, true, 0}, {0, true, false, 1}, {5, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPageType * 10 + c.bBelow);
    lx::plat::ClearStatisticReports();
    m_page.nPageType = c.nPageType;
    expand->ExpandColumnPanel(TRUE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(expand->IsExpanded());
    m_page.nScrollPos = c.bBelow ? panel->GetColumnBottom() + 1 : 0;
    panel->OnPageScrolling();
    EXPECT_EQ(c.bExpandedAfter, expand->IsExpanded() != FALSE);
    EXPECT_EQ(c.nReports, Retracts());
  }
  m_page.nPageType = 0;
  // The nested column's "收起" retracts the column that holds it.
  expand->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  lx::plat::UiLoop::Instance().Advance(1000);
  ASSERT_TRUE(expand->IsExpanded());
  auto nested = std::make_unique<CColumnPanel>();
  nested->Create(m_spStack, lx::testing::MakeColumnModule(39, L"猜你在追", 2, 10), L"tv", 39, &m_page, 6, 0, L"tv", 0,
                 expand);
  nested->OnRetrackRightPanelClick();
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_FALSE(expand->IsExpanded());
  nested->Destroy();
  // A login change has the page reload the column by its position.
  panel->ReloadLoginDependentContent();
  EXPECT_EQ((std::vector<std::wstring>{L"ReloadColumnByIndex 0"}), m_page.calls);
}

}  // namespace
