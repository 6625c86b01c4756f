// The column's offset as its contents answer it, rank by rank, and the
// moves of the grid the contents follow: by mode with the contents each mode
// builds, and with planted contents that show the order of asking.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ChannelData/ColumnModes.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MoviesControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "ledger/CommonInfo.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"

namespace {

using lx::testing::ContentOf;

class PageDouble : public IChannelPageCallBack {};

// A content planted in a column: it answers the offset with its rank and
// keeps what the panel told it.
class RankedContent final : public lx::testing::PlantedContent {
 public:
  RankedContent(ColumnContentKind emKind, ColumnOffsetRank emRank, int nOffset)
      : PlantedContent(emKind), m_emRank(emRank), m_nOffset(nOffset) {}

  ColumnOffset GetColumnOffset(const ColumnPaging& paging) const override {
    m_lastPaging = paging;
    return {m_emRank, m_nOffset};
  }
  void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging&) override {
    moves.emplace_back(emMove, nOffset);
  }

  std::vector<std::pair<ColumnPagingMove, int>> moves;
  mutable ColumnPaging m_lastPaging{-1, -1, -1, -1};

 private:
  ColumnOffsetRank m_emRank;
  int m_nOffset;
};

class ColumnPanelPagingTest : public lx::testing::ColumnPanelFixture {
 protected:
  // A column of the mode on its page (the fixture's when none is given).
  std::unique_ptr<CColumnPanel> Make(int nMode, int nItems = 40, IChannelPageCallBack* pPage = nullptr) {
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(nMode, L"栏目", 1, nItems), L"tv", nMode,
                  pPage ? pPage : &m_page, 6, 0, L"tv", 0, nullptr);
    return panel;
  }
  RankedContent* Plant(CColumnPanel& panel, ColumnContentKind emKind, ColumnOffsetRank emRank, int nOffset) {
    auto sp = std::make_unique<RankedContent>(emKind, emRank, nOffset);
    RankedContent* const p = sp.get();
    return panel.AddContent(std::move(sp)) ? p : nullptr;
  }
  PageDouble m_page;
};

// Each mode's own contents: every content and the grid stand at an offset
// of their own; the column's offset is the one of the content the mode
// makes answer (none: the grid's).
TEST_F(ColumnPanelPagingTest, TheColumnsOffsetIsTheOneOfTheContentItsModeMakesAnswer) {
  using Pick = std::function<CColumnContentFrame*(const CColumnPanel&)>;
  const Pick grid = [](const CColumnPanel&) -> CColumnContentFrame* { return nullptr; };
  const Pick trailer = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CPlayerMovieControls>(p);
  };
  const Pick albumPlayer = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CAlbumPlayerMovieControls>(p);
  };
  const Pick base = [](const CColumnPanel& p) -> CColumnContentFrame* { return ContentOf<CBaseControls>(p); };
  const Pick sport = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CColumnSportMatchControls>(p);
  };
  const Pick shortToLong = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CShortToLongVideoControls>(p);
  };
  const Pick sportPlayer = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CSportPlayerMovieControls>(p);
  };
  const Pick shortVideo = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CShortVideoPlayerMovieControls>(p);
  };
  struct Case {
    int mode;
    Pick answer;
    Pick present;  // a content the mode makes that must not answer (or null)
  };
  const Case cases[] = {
      {kColumnModeHoriOneRow, grid, nullptr},
      {kColumnModePlayer, grid, trailer},
      {kColumnModePlayerPaged, trailer, nullptr},
      {kColumnModeOfficialPlayer, trailer, nullptr},
      {kColumnModeAlbumPlayer, grid, albumPlayer},
      {kColumnModeAlbumPlayerTwoRows, albumPlayer, nullptr},
      {kColumnModeMovieTheater, base, nullptr},
      {kColumnModeGuessChasing, base, nullptr},
      {kColumnModeGameRecommend, base, nullptr},
      {kColumnModeSportMatch, sport, nullptr},
      {kColumnModeShortToLongVideo, shortToLong, nullptr},
      {kColumnModeSportPlayer, sportPlayer, nullptr},
      {kColumnModeShortVideoPlayer, shortVideo, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode);
    CMoviesControls* const pGrid = panel->GetMoviesControls();
    // The frame's own offset only: the contents' moves would page further.
    int n = 11;
    for (CColumnContentFrame* p : panel->GetContentControls()) p->CColumnContentFrame::SetOffsetIndex(n++);
    // The base controls' modes have no grid: the column starts at 0.
    if (pGrid) pGrid->SetOffsetIndexOnly(3);
    if (c.present) {
      ASSERT_TRUE(c.present(*panel)) << "the mode makes the content";
    }
    CColumnContentFrame* const pAnswer = c.answer(*panel);
    if (!pAnswer) {
      ASSERT_TRUE(pGrid);
      EXPECT_EQ(3, panel->GetOffsetIndex());
      continue;
    }
    ASSERT_GE(pAnswer->GetOffsetIndex(), 11);
    EXPECT_EQ(pAnswer->GetOffsetIndex(), panel->GetOffsetIndex());
  }
}

// The big-poster column: the grid's item 1 stands beside the big poster, so
// the column is at 0 there.
TEST_F(ColumnPanelPagingTest, TheBigPosterColumnsItemOneCountsAsItsStart) {
  auto panel = Make(kColumnModeBigMovie);
  CMoviesControls* const pGrid = panel->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  for (const int n : {1, 0, 5}) {
    pGrid->SetOffsetIndexOnly(n);
    EXPECT_EQ(n == 1 ? 0 : n, panel->GetOffsetIndex()) << n;
  }
}

// Planted contents: the ranks are asked in their order (in place of the
// grid, beside it, the big poster's start, over all), within a rank the
// column's last content holds, whatever the kinds' order.
TEST_F(ColumnPanelPagingTest, TheRanksAreAskedInTheirOrderAndWithinOneTheLastHolds) {
  using R = ColumnOffsetRank;
  using K = ColumnContentKind;
  struct Plan {
    K kind;
    R rank;
    int offset;
  };
  struct Case {
    int mode;
    int grid;
    std::vector<Plan> plants;
    int expected;
  };
  const Case cases[] = {
      {kColumnModeHoriOneRow, 2, {}, 2},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kNone, 8}}, 2},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kInsteadOfGrid, 5}}, 5},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kBesideGrid, 4}, {K::kAlbumRow, R::kInsteadOfGrid, 9}}, 4},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kOverAll, 6}, {K::kMyGames, R::kBesideGrid, 4}}, 6},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kBesideGrid, 4}, {K::kMyGames, R::kBesideGrid, 7}}, 7},
      {kColumnModeHoriOneRow, 2, {{K::kRank, R::kOverAll, 6}, {K::kMyGames, R::kOverAll, 1}}, 1},
      {kColumnModeBigMovie, 3, {{K::kRank, R::kBesideGrid, 1}}, 0},
      {kColumnModeBigMovie, 3, {{K::kRank, R::kInsteadOfGrid, 1}}, 0},
      {kColumnModeBigMovie, 1, {{K::kRank, R::kOverAll, 1}}, 1},
      {kColumnModeBigMovie, 1, {{K::kRank, R::kBesideGrid, 5}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " with " << c.plants.size() << " planted, expecting " << c.expected);
    auto panel = Make(c.mode);
    ASSERT_TRUE(panel->GetMoviesControls());
    std::vector<RankedContent*> planted;
    for (const Plan& p : c.plants) {
      planted.push_back(Plant(*panel, p.kind, p.rank, p.offset));
      ASSERT_TRUE(planted.back());
    }
    panel->GetMoviesControls()->SetOffsetIndexOnly(c.grid);
    EXPECT_EQ(c.expected, panel->GetOffsetIndex());
    for (RankedContent* p : planted) {
      EXPECT_EQ(c.mode, p->m_lastPaging.emMode) << "the content hears the column's mode";
      EXPECT_EQ(panel->IsGridPagingEnabled(), p->m_lastPaging.bGridPaging);
      EXPECT_EQ(panel->IsBaseControlsFollowPaging(), p->m_lastPaging.bFollowGrid);
      EXPECT_FALSE(p->m_lastPaging.bAlbumExpanded);
    }
  }
}

// The grid's own page turns start where the column stands, the album row
// aside: a content over all moves the start, one in place of the grid not.
TEST_F(ColumnPanelPagingTest, AnAutomaticPageTurnStartsFromTheColumnsOffsetWithoutTheAlbumRow) {
  struct Case {
    ColumnOffsetRank rank;
    bool startsThere;
  };
  for (const Case& c : {Case{ColumnOffsetRank::kOverAll, true}, Case{ColumnOffsetRank::kBesideGrid, true},
                        Case{ColumnOffsetRank::kInsteadOfGrid, false}}) {
    SCOPED_TRACE(static_cast<int>(c.rank));
    auto panel = Make(kColumnModeHoriOneRow);
    CMoviesControls* const pGrid = panel->GetMoviesControls();
    ASSERT_TRUE(pGrid);
    RankedContent* const p = Plant(*panel, ColumnContentKind::kRank, c.rank, 8);
    ASSERT_TRUE(p);
    pGrid->SetOffsetIndexOnly(0);
    panel->OnFlipPlayerColumn(TRUE, FALSE);
    ASSERT_EQ(1u, p->moves.size());
    EXPECT_EQ(ColumnPagingMove::kAutoFlip, p->moves[0].first);
    const int nMoved = p->moves[0].second;
    EXPECT_EQ(nMoved, static_cast<int>(pGrid->GetOffsetIndex())) << "the content follows the grid";
    const int nStep = nMoved - (c.startsThere ? 8 : 0);
    EXPECT_GT(nStep, 0);
    // The same step from the grid's start when no content answers.
    auto plain = Make(kColumnModeHoriOneRow);
    plain->GetMoviesControls()->SetOffsetIndexOnly(0);
    plain->OnFlipPlayerColumn(TRUE, FALSE);
    EXPECT_EQ(nStep, static_cast<int>(plain->GetMoviesControls()->GetOffsetIndex()));
  }
}

// Every move of the grid reaches the contents with its reason and the
// grid's new offset.
TEST_F(ColumnPanelPagingTest, TheContentsHearEachMoveOfTheGridWithItsReason) {
  struct Case {
    const char* name;
    std::function<void(CColumnPanel&)> act;
    ColumnPagingMove move;
  };
  const Case cases[] = {
      {"set", [](CColumnPanel& p) { p.SetOffsetIndex(6); }, ColumnPagingMove::kSet},
      {"user flip", [](CColumnPanel& p) { p.OnFlipPlayerColumn(TRUE, TRUE); }, ColumnPagingMove::kUserFlip},
      {"user flip back", [](CColumnPanel& p) { p.OnFlipPlayerColumn(FALSE, TRUE); }, ColumnPagingMove::kUserFlip},
      {"automatic flip", [](CColumnPanel& p) { p.OnFlipPlayerColumn(TRUE, FALSE); }, ColumnPagingMove::kAutoFlip},
      {"automatic flip back", [](CColumnPanel& p) { p.OnFlipPlayerColumn(FALSE, FALSE); },
       ColumnPagingMove::kAutoFlip},
      {"marked card", [](CColumnPanel& p) { p.SetHighlightCardIndex(30); }, ColumnPagingMove::kHighlight},
      {"rebound",
       [](CColumnPanel& p) { p.ResetColumnList(lx::testing::MakeColumnModule(4, L"栏目", 1, 40), TRUE, FALSE); },
       ColumnPagingMove::kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(kColumnModeHoriOneRow);
    CMoviesControls* const pGrid = panel->GetMoviesControls();
    ASSERT_TRUE(pGrid);
    pGrid->SetOffsetIndexOnly(12);
    RankedContent* const p = Plant(*panel, ColumnContentKind::kRank, ColumnOffsetRank::kNone, 0);
    ASSERT_TRUE(p);
    c.act(*panel);
    ASSERT_FALSE(p->moves.empty());
    EXPECT_EQ(c.move, p->moves[0].first);
    // A rebound column is also set to its start once its grid is bound.
    for (const auto& [emMove, nOffset] : p->moves) EXPECT_EQ(static_cast<int>(pGrid->GetOffsetIndex()), nOffset);
  }
}

// A set offset moves the grid whether or not it pages with the title; only
// the grid beside a big poster keeps the item its mode starts it at.
TEST_F(ColumnPanelPagingTest, ASetOffsetMovesTheGridUnlessItStandsBesideABigPoster) {
  struct Case {
    int mode;
    int expected;
  };
  const Case cases[] = {
      {kColumnModeHoriOneRow, 6},
      {kColumnModeDetailMovie, 6},
      {kColumnModeScheduleHori, 6},
      {kColumnModeHeightenBigMovie, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode);
    CMoviesControls* const pGrid = panel->GetMoviesControls();
    ASSERT_TRUE(pGrid);
    if (c.mode != kColumnModeHeightenBigMovie) pGrid->SetOffsetIndexOnly(0);
    panel->SetOffsetIndex(6);
    EXPECT_EQ(c.expected, static_cast<int>(pGrid->GetOffsetIndex()));
  }
}

// The contents the modes make follow the moves they page with.
TEST_F(ColumnPanelPagingTest, TheModesContentsFollowTheMovesTheyPageWith) {
  using Pick = std::function<CColumnContentFrame*(const CColumnPanel&)>;
  const Pick albumPlayer = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CAlbumPlayerMovieControls>(p);
  };
  const Pick base = [](const CColumnPanel& p) -> CColumnContentFrame* { return ContentOf<CBaseControls>(p); };
  const Pick sport = [](const CColumnPanel& p) -> CColumnContentFrame* {
    return ContentOf<CColumnSportMatchControls>(p);
  };
  struct Case {
    int mode;
    Pick content;
    const char* move;
    std::function<void(CColumnPanel&)> act;
    bool follows;
  };
  const auto set = [](CColumnPanel& p) { p.SetOffsetIndex(6); };
  const auto userFlip = [](CColumnPanel& p) { p.OnFlipPlayerColumn(TRUE, TRUE); };
  const auto autoFlip = [](CColumnPanel& p) { p.OnFlipPlayerColumn(TRUE, FALSE); };
  const auto marked = [](CColumnPanel& p) { p.SetHighlightCardIndex(30); };
  const Case cases[] = {
      {kColumnModeAlbumPlayer, albumPlayer, "set", set, true},
      {kColumnModeAlbumPlayer, albumPlayer, "marked card", marked, true},
      {kColumnModeAlbumPlayer, albumPlayer, "automatic flip", autoFlip, false},
      {kColumnModeAlbumPlayer, albumPlayer, "user flip", userFlip, false},
      {kColumnModeGameRecommend, base, "user flip", userFlip, true},
      {kColumnModeGameRecommend, base, "automatic flip", autoFlip, true},
      {kColumnModeSportMatch, sport, "automatic flip", autoFlip, true},
      {kColumnModeSportMatch, sport, "set", set, false},
      {kColumnModeSportMatch, sport, "user flip", userFlip, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.move);
    auto panel = Make(c.mode);
    CMoviesControls* const pGrid = panel->GetMoviesControls();
    CColumnContentFrame* const pContent = c.content(*panel);
    ASSERT_TRUE(pContent);
    // The base controls' and the sport row's modes have no grid: they page
    // alone.
    if (pGrid) pGrid->SetOffsetIndexOnly(0);
    pContent->CColumnContentFrame::SetOffsetIndex(0);
    c.act(*panel);
    if (!pGrid) {
      if (c.follows)
        EXPECT_GT(pContent->GetOffsetIndex(), 0);
      else
        EXPECT_EQ(0, pContent->GetOffsetIndex());
      continue;
    }
    ASSERT_GT(pGrid->GetOffsetIndex(), 0) << "the grid moved";
    if (c.follows)
      EXPECT_EQ(static_cast<int>(pGrid->GetOffsetIndex()), pContent->GetOffsetIndex());
    else
      EXPECT_EQ(0, pContent->GetOffsetIndex());
  }
}

// The title's arrows page the sport row by its cards per row (3 for six
// layout columns, one row), stopping at the last full page and at 0.
TEST_F(ColumnPanelPagingTest, TheTitleArrowsPageTheSportRow) {
  auto panel = Make(kColumnModeSportMatch, 10);
  CColumnSportMatchControls* const pSport = ContentOf<CColumnSportMatchControls>(*panel);
  ASSERT_TRUE(pSport);
  ASSERT_TRUE(pSport->GetMoviesControls());
  struct Click {
    BOOL bPrev;
    int offset;
  };
  const Click clicks[] = {{FALSE, 3}, {FALSE, 6}, {FALSE, 7}, {FALSE, 7}, {TRUE, 4}, {TRUE, 1}, {TRUE, 0}, {TRUE, 0}};
  int n = 0;
  for (const Click& c : clicks) {
    SCOPED_TRACE(testing::Message() << "click " << n++ << (c.bPrev ? " prev" : " next"));
    panel->TurnColumnPage(c.bPrev, FALSE);
    EXPECT_EQ(c.offset, pSport->GetOffsetIndex());
    EXPECT_EQ(c.offset, static_cast<int>(pSport->GetMoviesControls()->GetOffsetIndex()));
  }
}


// A player column's strip and its play index.
struct PlayerColumn {
  CMoviesControls* strip = nullptr;
  std::function<void(int)> setPlay;
  std::function<int()> getPlay;
};
template <typename Column>
PlayerColumn PlayerColumnOf(const CColumnPanel& panel) {
  Column* const p = ContentOf<Column>(panel);
  if (!p) return {};
  return {p->GetMoviesControls(), [p](int n) { p->SetPlayIndex(n); }, [p] { return p->GetPlayIndex(); }};
}

// The title's arrows and the grid's request for its next page turn the
// strip of a player column by its page: forward with the playing card
// marked, back without; a play past the column's items starts the column
// over at its first item.
TEST_F(ColumnPanelPagingTest, TheTurnsOfAPlayerColumnMoveItsStrip) {
  struct Case {
    int mode;
    int items;
    std::vector<int> offsets;  // after each next, then each previous turn
  } cases[] = {
      // At six layout columns mode 74 shows 4 cards, 77 and 78 show 6.
      {kColumnModeShortToLongVideo, 10, {4, 6, 6, 2, 0}},
      {kColumnModeSportPlayer, 20, {6, 12, 14, 8, 2}},
      {kColumnModeShortVideoPlayer, 20, {6, 12, 14, 8, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto panel = Make(c.mode, c.items);
    PlayerColumn column = PlayerColumnOf<CShortToLongVideoControls>(*panel);
    if (!column.strip) column = PlayerColumnOf<CSportPlayerMovieControls>(*panel);
    if (!column.strip) column = PlayerColumnOf<CShortVideoPlayerMovieControls>(*panel);
    CMoviesControls* const pStrip = column.strip;
    ASSERT_TRUE(pStrip);
    column.setPlay(1);
    size_t n = 0;
    for (; n < c.offsets.size(); ++n) {
      const BOOL bBack = n >= 3;
      SCOPED_TRACE(testing::Message() << "turn " << n << (bBack ? " back" : " next"));
      panel->TurnColumnPage(bBack, FALSE);
      EXPECT_EQ(c.offsets[n], static_cast<int>(pStrip->GetOffsetIndex()));
      EXPECT_EQ(c.offsets[n], panel->GetOffsetIndex());
    }
    // Played past its last item: the next turn starts the column over.
    pStrip->SetOffsetIndex(c.offsets[2]);
    column.setPlay(c.items);
    panel->TurnColumnPage(FALSE, FALSE);
    EXPECT_EQ(0, column.getPlay());
    EXPECT_EQ(0, static_cast<int>(pStrip->GetOffsetIndex()));
  }
}

// The sport column played past its last item: no card shows the index, the
// strip asks the panel for its next page, and the panel starts the column
// over at item 0 on its first page.
TEST_F(ColumnPanelPagingTest, TheSportColumnPlayedToItsEndStartsOverAtItsFirstItem) {
  // The page in view gives the strip its cards.
  class CardsPage : public IChannelPageCallBack {
   public:
    BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
    std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
    std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
  } page;
  auto panel = Make(kColumnModeSportPlayer, 20, &page);
  panel->GetRootFrame()->SetHidden(FALSE);
  CSportPlayerMovieControls* const pSport = ContentOf<CSportPlayerMovieControls>(*panel);
  ASSERT_TRUE(pSport && pSport->GetMoviesControls());
  pSport->ResetCards(TRUE, TRUE, TRUE, 0);
  ASSERT_EQ(6u, pSport->GetMoviesControls()->GetMovieTemplates().size());
  pSport->SetPlayIndex(19);
  panel->SetOffsetIndex(14);
  ASSERT_EQ(14, panel->GetOffsetIndex()) << "on the last page";
  pSport->OnPlayerNextClick(1);
  EXPECT_EQ(0, pSport->GetPlayIndex());
  EXPECT_EQ(0, static_cast<int>(pSport->GetMoviesControls()->GetOffsetIndex()));
  EXPECT_EQ(0, panel->GetOffsetIndex());
}


// The sport column playing its last item: the end of the program turns the
// page past the list, and the panel starts the column over at item 0, which
// is played once as an automatic play; nothing plays item 19 again.
TEST_F(ColumnPanelPagingTest, TheSportColumnPlayedPastItsEndPlaysItemZeroOnce) {
  class ShownPage : public IChannelPageCallBack {
   public:
    CString GetChannelPageID() override { return L"tv"; }
    BOOL IsPageVisible() override { return TRUE; }
    BOOL IsChannelListPageVisibleEx() override { return TRUE; }
    BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
    std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
    std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
  } page;
  class PlayingHost : public lx::testing::CQuietHostCallback {
   public:
    BOOL CanColumnPlay() override { return TRUE; }
  } host;
  const HANDLE hHost = lx_videostore::RegisterHostCallback(&host);
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, hHost);
  Kiro_SetVideoStoreTab(L"tv");
  business::SetCommonInfo(L"cid", L"cid");
  // The item and the automatic mark of each command handed to the player.
  const auto plays = [] {
    std::vector<std::wstring> out;
    for (const std::wstring& c : lx::plat::SorrelCallLog()) {
      if (c.rfind(L"Play(", 0) != 0) continue;
      const size_t n = c.find(L"&CPListIndex=");
      const bool bFocus = c.find(L"is_auto_play%3D1%26auto_type%3Dfocus") != std::wstring::npos;
      out.push_back(c.substr(n, c.find(L'&', n + 1) - n) + (bFocus ? L" focus" : L""));
    }
    return out;
  };
  auto panel = Make(kColumnModeSportPlayer, 20, &page);
  panel->GetRootFrame()->SetHidden(FALSE);
  CSportPlayerMovieControls* const pSport = ContentOf<CSportPlayerMovieControls>(*panel);
  ASSERT_TRUE(pSport && pSport->GetMoviesControls());
  lx::plat::UiLoop::Instance().Advance(2000);
  ASSERT_EQ(std::vector<std::wstring>{L"&CPListIndex=1 focus"}, plays()) << "the column took a player";
  pSport->PlayItemAt(19, 0);
  ASSERT_EQ(14, panel->GetOffsetIndex()) << "the grid followed the play to the last page";
  lx::plat::ClearSorrelCallLog();
  pSport->OnPlayerNextClick(1);
  EXPECT_EQ((std::vector<std::wstring>{L"&CPListIndex=1 focus"}), plays()) << "one command for item 0";
  EXPECT_EQ(0, pSport->GetPlayIndex());
  EXPECT_EQ(0, panel->GetOffsetIndex());
  EXPECT_EQ(0, static_cast<int>(pSport->GetMoviesControls()->GetOffsetIndex()));
  panel->Destroy();
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
  lx_videostore::UnregisterHostCallback(hHost);
}

}  // namespace

namespace {

// A user refresh brings the big-poster column back to its first page: the
// big poster shown, the grid at the item beside it (the column at 0), the
// title on page 1, and the next page the one after the poster's, as on the
// column's first visit.
TEST_F(ColumnPanelPagingTest, AUserRefreshedBigPosterColumnStandsAtItsFirstPage) {
  auto panel = Make(kColumnModeBigMovie, 60);
  CMoviesControls* const pGrid = panel->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  std::vector<int> moved;
  for (int i = 0; i < 2; ++i) {
    panel->OnFlipPlayerColumn(TRUE, TRUE);
    moved.push_back(static_cast<int>(pGrid->GetOffsetIndex()));
  }
  ASSERT_GT(moved[0], 1);
  ASSERT_GT(moved[1], moved[0]);
  panel->ResetColumnList(lx::testing::MakeColumnModule(kColumnModeBigMovie, L"栏目", 1, 60), TRUE, FALSE);
  EXPECT_EQ(1, static_cast<int>(pGrid->GetOffsetIndex())) << "the item beside the poster";
  EXPECT_EQ(0, panel->GetOffsetIndex()) << "the column's start";
  CBigMoviePanelWrapper* const pPoster = ContentOf<CBigMoviePanelWrapper>(*panel);
  ASSERT_TRUE(pPoster);
  ASSERT_TRUE(pPoster->GetElement());
  BOOL bHidden = TRUE;
  pPoster->GetElement()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden) << "the big poster shows again";
  CColumnTitleControls* const pTitle = panel->GetTitleControls();
  ASSERT_TRUE(pTitle);
  EXPECT_EQ(1, pTitle->GetCurPage()) << "the title on page 1";
  panel->OnFlipPlayerColumn(TRUE, TRUE);
  EXPECT_EQ(moved[0], static_cast<int>(pGrid->GetOffsetIndex())) << "the page after the poster's";
}

}  // namespace
