/*
 * Checks the column mode table from two sides: its shape, and the columns it produces. The first
 * test compares the table with a hand-written list of modes and with the lookup by number, so a
 * missing, doubled or unnamed row shows up. The second creates a real panel for each row, turns
 * what the panel holds into a bit mask and compares that mask and the panel's settings with the
 * row. The helpers above the tests do the translation from live objects to kinds. A new content
 * class needs an entry in the kind table before a column holding it can pass.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include <set>
#include <string>
#include <vector>

#include "ContentColumns/AccountCidListControls.h"
#include "basalt/RkData.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ledger/PopupWindows.h"
#include "pw/PwUtil.h"
#include "UtilPw.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "Filters/ChannelListControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ColumnPanel/ColumnModeTable.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "Filters/HotFilterControls.h"
#include "PosterCards/MoviesControls.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "ContentColumns/RankHotSearchControls.h"
#include "ContentColumns/RankMovieControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "ContentColumns/SeedMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "FocusImages/TopFollowTVControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

using K = ColumnContentKind;

// Matches the exact dynamic type, so an object of a derived class does not match its base. A
// dynamic_cast would accept both, and one content could then count as two kinds. The null test
// comes first because typeid on a dereferenced null pointer of a polymorphic class throws
// std::bad_typeid.
template <typename T>
bool Is(CColumnContentFrame* p) {
  // The class itself: the album column is built on the trailer column.
  return p && typeid(*p) == typeid(T);
}

// Pairs a kind with the instantiation of Is for its class. A plain function pointer lets one array
// hold tests for unrelated template arguments.
struct KindOfClass {
  K kind;
  bool (*is)(CColumnContentFrame*);
};

// Each class appears once, and Is matches exact types, so a content object fits at most one entry.
// Titles, movie grids and the grid holder have no entry, since KindsMade reads them through
// getters of the panel.
const KindOfClass kKinds[] = {
    {K::kAccountCidList, &Is<CAccountCidListControls>},
    {K::kAlbumCoreTitle, &Is<CAlbumCoreTitleControls>},
    {K::kAlbumPlayer, &Is<CAlbumPlayerMovieControls>},
    {K::kBaseControls, &Is<CBaseControls>},
    {K::kBigMovie, &Is<CBigMoviePanelWrapper>},
    {K::kChannelList, &Is<CChannelListControls>},
    {K::kAd, &Is<CColumnADControls>},
    {K::kGameMatch, &Is<CColumnContentGameMatch>},
    {K::kMyGames, &Is<CColumnMyGamesContainer>},
    {K::kPageControls, &Is<CColumnPageControls>},
    {K::kSportMatch, &Is<CColumnSportMatchControls>},
    {K::kStarHead, &Is<CColumnStarHeadControls>},
    {K::kCycleImage, &Is<CCycleImageColumnPanel>},
    {K::kRightChase, &Is<CCycleImageRightChaseColumnPanel>},
    {K::kRightChaseExpand, &Is<CCycleImageRightChaseExpandColumnPanel>},
    {K::kBingeWatching, &Is<CFocusImageBingeWatchingColumnPanel>},
    {K::kGuessChasePlayer, &Is<CGuessChasePlayerMovieControls>},
    {K::kGuessChasingList, &Is<CGuessChasingMovieListPanel>},
    {K::kHotFilter, &Is<CHotFilterControls>},
    {K::kHotSpotsPlayer, &Is<CHotSpotsPlayerMovieControls>},
    {K::kNewFeedsPlayer, &Is<CNewFeedsPlayerMovieControls>},
    {K::kPieceMovies, &Is<CPieceMoviesControls>},
    {K::kTrailerPlayer, &Is<CPlayerMovieControls>},
    {K::kRankHotSearch, &Is<CRankHotSearchControls>},
    {K::kRank, &Is<CRankMovieControls>},
    {K::kRankStar, &Is<CRankStarRepresentativeMoviesPanel>},
    {K::kSeed, &Is<CSeedMovieControls>},
    {K::kShortToLongVideo, &Is<CShortToLongVideoControls>},
    {K::kShortVideoPlayer, &Is<CShortVideoPlayerMovieControls>},
    {K::kSportPlayer, &Is<CSportPlayerMovieControls>},
    {K::kTopFollowTV, &Is<CTopFollowTVControls>},
    {K::kTopGuessChaseFilter, &Is<CTopGuessChaseFilterControls>},
};

// Turns a mask into kind numbers in ascending order, each followed by a space: a mask with the
// bits of kinds 0 and 3 gives "0 3 ", an empty mask gives "". Comparing these texts makes a failed
// expectation show which kinds differ instead of two large integers.
std::string KindList(std::uint64_t u) {
  std::string s;
  // kCount is the exclusive upper bound, so the enumerators have to run from 0 without explicit
  // values beyond it for their bits to be printed.
  for (int k = 0; k < static_cast<int>(K::kCount); ++k)
    if (u & ColumnContentKindBit(static_cast<K>(k))) s += std::to_string(k) + " ";
  return s;
}

// What a made column holds, as kinds.
std::uint64_t KindsMade(const CColumnPanel& panel) {
  // Bits are only ever added, so the result tells which kinds are present, not how many objects of
  // each: two contents of one kind leave the same mask as one.
  std::uint64_t u = 0;
  // These five parts are recognised by a non-null getter rather than by type.
  if (panel.GetTitleControls()) u |= ColumnContentKindBit(K::kTitle);
  if (panel.GetSecondTitleControls()) u |= ColumnContentKindBit(K::kSecondTitle);
  if (panel.GetMoviesControls()) u |= ColumnContentKindBit(K::kMoviesGrid);
  if (panel.GetSecondMoviesControls()) u |= ColumnContentKindBit(K::kSecondMoviesGrid);
  if (panel.GetColumnMoviesControlsHolder()) u |= ColumnContentKindBit(K::kGridHolder);
  // The remaining contents come as base pointers, so their kind has to be found by trying each
  // entry of kKinds.
  for (CColumnContentFrame* p : panel.GetContentControls()) {
    bool bKnown = false;
    for (const KindOfClass& k : kKinds)
      if (k.is(p)) {
        u |= ColumnContentKindBit(k.kind);
        // The scan goes on after a match, which changes nothing as no second entry can fit.
        bKnown = true;
      }
    // A null pointer in the list also ends up here, because Is answers false for it. EXPECT is
    // needed rather than ASSERT: a fatal assertion returns without a value and does not compile in
    // a function that returns one.
    EXPECT_TRUE(bKnown) << "a content of no known kind";
  }
  return u;
}

// Adds nothing to the base fixture; it names the suite and brings in m_spStack, which the second
// test passes to Create.
class ColumnModeTableTest : public lx::testing::ColumnPanelFixture {};

TEST_F(ColumnModeTableTest, EveryModeNameHasExactlyOneRow) {
  struct Case {
    ColumnMode emMode;
    const char* name;
  };
  // Written out by hand so that the table is measured against something other than itself. A new
  // mode needs a line here as well as a row in the table.
  const Case cases[] = {
      {kColumnModeCycleImage, "kColumnModeCycleImage"},
      {kColumnModeHotFilter, "kColumnModeHotFilter"},
      {kColumnModeSeed, "kColumnModeSeed"},
      {kColumnModeHoriOneRow, "kColumnModeHoriOneRow"},
      {kColumnModeHoriTwoRows, "kColumnModeHoriTwoRows"},
      {kColumnModeHoriThreeRows, "kColumnModeHoriThreeRows"},
      {kColumnModeVertOneRow, "kColumnModeVertOneRow"},
      {kColumnModeVertTwoRows, "kColumnModeVertTwoRows"},
      {kColumnModeVertThreeRows, "kColumnModeVertThreeRows"},
      {kColumnModeBigMovie, "kColumnModeBigMovie"},
      {kColumnModeAd, "kColumnModeAd"},
      {kColumnModeHeightenBigMovie, "kColumnModeHeightenBigMovie"},
      {kColumnModePieceMovies, "kColumnModePieceMovies"},
      {kColumnModeMoviesHolder, "kColumnModeMoviesHolder"},
      {kColumnModeMusicBigMovie, "kColumnModeMusicBigMovie"},
      {kColumnModeMVBigMovie, "kColumnModeMVBigMovie"},
      {kColumnModeDetailMovie, "kColumnModeDetailMovie"},
      {kColumnModeDetailBigMovie, "kColumnModeDetailBigMovie"},
      {kColumnModeTicketsMovie, "kColumnModeTicketsMovie"},
      {kColumnModePageControls, "kColumnModePageControls"},
      {kColumnModePlayer, "kColumnModePlayer"},
      {kColumnModeLabelFilter, "kColumnModeLabelFilter"},
      {kColumnModeTopFollowTV, "kColumnModeTopFollowTV"},
      {kColumnModeDarkHori, "kColumnModeDarkHori"},
      {kColumnModeDarkVert, "kColumnModeDarkVert"},
      {kColumnModeAttentionVert, "kColumnModeAttentionVert"},
      {kColumnModeScheduleHori, "kColumnModeScheduleHori"},
      {kColumnModeCycleImageRightChase, "kColumnModeCycleImageRightChase"},
      {kColumnModeChannelList, "kColumnModeChannelList"},
      {kColumnModeStarHead, "kColumnModeStarHead"},
      {kColumnModeHotSpotsPlayer, "kColumnModeHotSpotsPlayer"},
      {kColumnModeCycleImageRightChaseExpand, "kColumnModeCycleImageRightChaseExpand"},
      {kColumnModeAlbumAnnualCheck, "kColumnModeAlbumAnnualCheck"},
      {kColumnModeAlbumCoreTitleGrid, "kColumnModeAlbumCoreTitleGrid"},
      {kColumnModeAlbumStar, "kColumnModeAlbumStar"},
      {kColumnModeCycleRightExpand, "kColumnModeCycleRightExpand"},
      {kColumnModeExpandAlbum, "kColumnModeExpandAlbum"},
      {kColumnModeAlbumPlayer, "kColumnModeAlbumPlayer"},
      {kColumnModePlayerPaged, "kColumnModePlayerPaged"},
      {kColumnModeScheduleVert, "kColumnModeScheduleVert"},
      {kColumnModeOfficialPlayer, "kColumnModeOfficialPlayer"},
      {kColumnModeAlbumPlayerTwoRows, "kColumnModeAlbumPlayerTwoRows"},
      {kColumnModeAlbumCoreTitle, "kColumnModeAlbumCoreTitle"},
      {kColumnModeAccountCidList, "kColumnModeAccountCidList"},
      {kColumnModeSingleGame, "kColumnModeSingleGame"},
      {kColumnModeCycleImageRightChaseAd, "kColumnModeCycleImageRightChaseAd"},
      {kColumnModeGameHot, "kColumnModeGameHot"},
      {kColumnModeGameMatch, "kColumnModeGameMatch"},
      {kColumnModeRank, "kColumnModeRank"},
      {kColumnModeRankStarRepresentative, "kColumnModeRankStarRepresentative"},
      {kColumnModeMovieTheater, "kColumnModeMovieTheater"},
      {kColumnModeMyGames, "kColumnModeMyGames"},
      {kColumnModeAdTwo, "kColumnModeAdTwo"},
      {kColumnModeGuessChasing, "kColumnModeGuessChasing"},
      {kColumnModeGuessChasePlayer, "kColumnModeGuessChasePlayer"},
      {kColumnModeGuessChasingRankingVert, "kColumnModeGuessChasingRankingVert"},
      {kColumnModeGuessChasingList, "kColumnModeGuessChasingList"},
      {kColumnModeRankHotSearch, "kColumnModeRankHotSearch"},
      {kColumnModeNewFeedsPlayer, "kColumnModeNewFeedsPlayer"},
      {kColumnModeGuessChaseTopFilter, "kColumnModeGuessChaseTopFilter"},
      {kColumnModeNewFeedsPlayerTwo, "kColumnModeNewFeedsPlayerTwo"},
      {kColumnModeGameRecommend, "kColumnModeGameRecommend"},
      {kColumnModeShortToLongVideo, "kColumnModeShortToLongVideo"},
      {kColumnModeHoriTwoRowsAlbum, "kColumnModeHoriTwoRowsAlbum"},
      {kColumnModeFocusImageBingeWatching, "kColumnModeFocusImageBingeWatching"},
      {kColumnModeSportPlayer, "kColumnModeSportPlayer"},
      {kColumnModeShortVideoPlayer, "kColumnModeShortVideoPlayer"},
      {kColumnModeGameHotTwoRows, "kColumnModeGameHotTwoRows"},
      {kColumnModeGameHotThreeRows, "kColumnModeGameHotThreeRows"},
      {kColumnModeSportMatch, "kColumnModeSportMatch"}
  };
  // Collects the modes by number. Being a set, it would count a mode listed twice in cases only
  // once, which keeps the size comparison below meaningful.
  std::set<int> named;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    named.insert(c.emMode);
    // Rows are counted by a full scan because FindColumnModeRow hands back a single row and could
    // not reveal a duplicate.
    int nRows = 0;
    for (const ColumnModeRow& row : GetColumnModeRows())
      if (row.emMode == c.emMode) ++nRows;
    EXPECT_EQ(nRows, 1);
    const ColumnModeRow* pRow = FindColumnModeRow(c.emMode);
    // Fatal, unlike its neighbours, since the next lines dereference pRow.
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->emMode, c.emMode);
    EXPECT_NE(pRow->pfnBuild, nullptr);
    EXPECT_NE(pRow->uContents, 0u) << "a mode builds something";
  }
  // With one row proven for each named mode, a larger table can only mean a row whose mode is
  // missing from cases.
  EXPECT_EQ(GetColumnModeRows().size(), named.size()) << "a row without a name";
  // The numbers without a name are no column.
  for (int m = -1; m <= 83; ++m) {
    SCOPED_TRACE("number " + std::to_string(m));
    // Named modes were looked up above; here just the gaps are probed, including -1 and 0 at the
    // lower end.
    if (!named.count(m)) {
      EXPECT_EQ(FindColumnModeRow(m), nullptr);
    }
  }
  // Rows run in mode order.
  int nLast = 0;
  for (const ColumnModeRow& row : GetColumnModeRows()) {
    // Strictly greater, starting from 0: the first mode must be at least 1, and a sequence such as
    // 1, 2, 2 fails at the third row.
    EXPECT_GT(static_cast<int>(row.emMode), nLast);
    nLast = row.emMode;
  }
}

// A column made for each row holds exactly the kinds the row lists, and the
// flags the row sets.
TEST_F(ColumnModeTableTest, EachRowBuildsWhatItLists) {
  // A page that answers every question with its neutral value.
  class : public IChannelPageCallBack {
  } page;
  // Checks inside the loop are all non-fatal, so one wrong row does not hide the results of those
  // after it.
  for (const ColumnModeRow& row : GetColumnModeRows()) {
    SCOPED_TRACE("mode " + std::to_string(row.emMode));
    // A new panel per row keeps settings of an earlier mode from leaking into this one. The page
    // is declared outside the loop and so outlives every panel that was given its address.
    CColumnPanel panel;
    // Adding 100 gives every module its own number, apart from the mode itself: mode 3 is made
    // with 103.
    panel.Create(m_spStack, lx::testing::MakeColumnModule(row.emMode + 100, L"Hot", 2, 30), L"tv", row.emMode,
                 &page, 6, -1, L"tv", 0, nullptr);
    const std::uint64_t uMade = KindsMade(panel);
    EXPECT_EQ(KindList(uMade), KindList(row.uContents));
    // Comparing with FALSE first reduces the panel's answer to a bool, so any nonzero value equals
    // a true bPlayer.
    EXPECT_EQ(panel.IsPlayerColumn() != FALSE, row.bPlayer);
    // kKeep marks a setting the row leaves alone. Nothing is expected of the panel then, as its
    // value does not come from the row; the same guard precedes each setting below.
    if (row.nTitleStyle != ColumnModeRow::kKeep) {
      EXPECT_EQ(panel.GetTitleStyle(), row.nTitleStyle);
    }
    if (row.nTitlePageTurn != ColumnModeRow::kKeep) {
      EXPECT_EQ(panel.GetTitlePageTurn(), row.nTitlePageTurn);
    }
    if (row.nGridPaging != ColumnModeRow::kKeep) {
      // Compared without reducing to a bool, so the row has to store the very value the panel
      // returns.
      EXPECT_EQ(panel.IsGridPagingEnabled(), row.nGridPaging);
    }
    if (row.nCardKind != ColumnModeRow::kKeep) {
      EXPECT_EQ(panel.GetCardKind(), row.nCardKind);
    }
    if (row.nRows != ColumnModeRow::kKeep) {
      EXPECT_EQ(panel.GetRowCount(), row.nRows);
    }
    // Comes last because every check above reads the live panel.
    panel.Destroy();
  }
}

}  // namespace
