// The column panel's paging: offsets of its contents, page flips of the
// grids and the players that page with them, and the highlighted card.
#include <algorithm>
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"

#include "ColumnPanel/ColumnPanel.h"
#include "ColumnPanel/ColumnPanelInternal.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ColumnPanel/ExpandOrRecoverAlbum.h"
#include "PosterCards/MoviesControls.h"
#include "scrivo/KiroLog.h"

// A macro rather than a function, so that __LINE__ gives the line of the logging call. The
// function name is passed in because the callers also print it inside their message.
#define PAGING_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

// The snapshot is built anew on each call, so a change of mode, paging flag or album state shows
// in the next question put to the contents.
ColumnPaging CColumnPanel::_GetPaging() {
  return ColumnPaging{m_emColumnTemplateMode, m_bEnableGridPaging, IsAlbumExpanded(), m_bBaseControlsFollowPaging};
}

// Starts from the grid's own offset, or 0 without a grid, and lets the contents replace it rank by
// rank, so a later rank wins over an earlier one. TRUE asks for the offset the column shows to its
// title; FALSE leaves out the contents that answer in place of the grid.
int CColumnPanel::_AskOffset(BOOL bColumnOffset) {
  const ColumnPaging paging = _GetPaging();
  int nOffset = m_pMoviesControls ? static_cast<int>(m_pMoviesControls->GetOffsetIndex()) : 0;
  // The ranks in their order; within one the column's last answer holds.
  const auto ask = [&](ColumnOffsetRank emRank) {
    for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
      if (const ColumnOffset answer = sp->GetColumnOffset(paging); answer.emRank == emRank) nOffset = answer.nOffset;
  };
  if (bColumnOffset) ask(ColumnOffsetRank::kInsteadOfGrid);
  ask(ColumnOffsetRank::kBesideGrid);
  // Item 0 of the big-poster column sits beside the big poster.
  if (bColumnOffset && m_emColumnTemplateMode == kColumnModeBigMovie && nOffset == 1) nOffset = 0;
  // Asked last, so such an answer also replaces the 0 that the big-poster rule has just set.
  ask(ColumnOffsetRank::kOverAll);
  return nOffset;
}

// Tells the contents about a move but does not move the grid; the callers do that themselves. One
// paging snapshot serves the whole round, so a content that changes state while following does not
// alter what the next one is told.
void CColumnPanel::_FollowPaging(ColumnPagingMove emMove, int nOffset) {
  const ColumnPaging paging = _GetPaging();
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->FollowColumnPaging(emMove, nOffset, paging);
}

// A count of 0 still marks a player, one that does not know its total yet; the flips then count
// the column's own list. Only a negative count means no player. The pointer stays owned by
// m_vecContents.
IColumnContent* CColumnPanel::_PagedPlayer() const {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->GetColumnPlayerItemCount() >= 0) return sp.get();
  return nullptr;
}

int CColumnPanel::GetOffsetIndex() { return _AskOffset(TRUE); }

// Sets the offset for the modes that page as a whole. The plain player mode ignores it, and the
// paged player and big-poster modes hand over to their own methods, because there the grid's
// offset is not simply nIndex.
void CColumnPanel::SetOffsetIndex(int nIndex) {
  const int m = m_emColumnTemplateMode;
  if (m == kColumnModePlayer) return;
  if (m == kColumnModePlayerPaged || m == kColumnModeOfficialPlayer) {
    // A column shorter than a page is given an offset below 0: the player
    // and the grid stay at their first items.
    _SetPlayerColumnOffset(std::max(0, nIndex));
    return;
  }
  if (m == kColumnModeBigMovie) {
    _SetBigMoviePage(nIndex);
    return;
  }
  const BOOL bGridPages = m_bEnableGridPaging && !IsAlbumExpanded();
  // When the grid pages, it moves before the contents follow. Otherwise the call further down
  // moves it, so the grid is set at most once per call.
  if (bGridPages && m_pMoviesControls) m_pMoviesControls->SetOffsetIndex(nIndex);
  _FollowPaging(ColumnPagingMove::kSet, nIndex);
  // Then the grid goes to the index whatever its paging flag, once: a second
  // rebind at the same index would report its cards' exposures again. A grid
  // beside a big poster stays: the title's page refresh would move it off
  // the item its mode starts it at.
  const BOOL bBesidePoster =
      std::any_of(m_vecContents.begin(), m_vecContents.end(),
                  [](const std::unique_ptr<IColumnContent>& sp) { return sp->HoldsColumnFirstPage(); });
  if (m_pMoviesControls && !bGridPages && !bBesidePoster) m_pMoviesControls->SetOffsetIndex(nIndex);
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPagingOffset(nIndex, TRUE);
}

// Offers the album offset to the contents while grid paging is on and no album is expanded; the
// column's own offset is left alone.
void CColumnPanel::SetAlbumOffsetIndex(int nIndex) {
  if (!m_bEnableGridPaging || IsAlbumExpanded()) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnAlbumOffset(nIndex);
}

// With bDirect the page does not change: the grid is given the offset it already has, and bBack
// plays no part.
void CColumnPanel::TurnColumnPage(BOOL bBack, BOOL bDirect) {
  if (bDirect) {
    if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndex(m_pMoviesControls->GetOffsetIndex());
    return;
  }
  // The title's arrows and the grid's request for its next page turn the
  // column through its own page steps, which move the players too.
  OnFlipPlayerColumn(bBack ? FALSE : TRUE, FALSE);
}

void CColumnPanel::OnFlipPlayerColumn(BOOL bNext, BOOL bUser) {
  // TRUE means the mode has its own flip and has done it, or that there is no column list to page.
  // Either way the common step below must not run as well.
  if (_OnPrevNextPageClick(bNext ? FALSE : TRUE)) return;
  const int nTotal = _GetPagingItemCount();
  const int nStep = _GetCardsPerRow() * m_nRowCount;
  const int c = _GetCurrentOffset();
  // Flips that the user did not make directly also go through the contents' playing offsets, which
  // _NextPage and _PrevPage set. A user flip skips that part.
  if (!bUser) {
    if (bNext)
      _NextPage(c, nTotal, nStep);
    else
      _PrevPage(c, nTotal, nStep);
    return;
  }
  // A user flip moves the grid (and the base controls when they page with it).
  int nNew = 0;
  if (bNext) {
    if (c >= nTotal) return;
    nNew = nTotal - nStep;
    // The last page is kept full by ending it at the last item. With 20 items and a step of 6 the
    // offsets run 0, 6, 12 and then 14, since 12 + 12 is past 20; a further flip stays at 14.
    if (c + nStep <= nTotal) nNew = c + 2 * nStep < nTotal ? c + nStep : nTotal - nStep;
  } else {
    // Going back subtracts a whole step from wherever the column stands, so from 14 with a step of
    // 6 it visits 8, 2 and 0. An offset beyond the total, as after the list has shrunk, also ends
    // at 0.
    const int p = c - nStep;
    nNew = p > 0 && p < nTotal ? p : 0;
  }
  if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndex(nNew);
  _FollowPaging(ColumnPagingMove::kUserFlip, nNew);
}

// The album row steps by one card less than the column count. The title bar divides its album
// pages by the same width times the row count, so change both together.
void CColumnPanel::OnAlbumPrevNextClick(BOOL bPrev) {
  const int nStep = m_nColumnCount - 1;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnAlbumPrevNext(bPrev, nStep);
}

// Brings the column back to its first page. Where a content holds that page, as the big poster
// does, the poster is shown, two columns are reserved and the grid starts at item 1; otherwise the
// grids start at 0.
void CColumnPanel::_ResetPagingToStart() {
  const BOOL bFirstPageHeld =
      std::any_of(m_vecContents.begin(), m_vecContents.end(),
                  [](const std::unique_ptr<IColumnContent>& sp) { return sp->HoldsColumnFirstPage(); });
  if (bFirstPageHeld && m_pMoviesControls) {
    for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ShowColumnFirstPage(TRUE);
    m_pMoviesControls->SetReservedColumns(2);
    m_pMoviesControls->SetOffsetIndex(1);
  }
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ResetColumnPagingToStart();
  if (!IsAlbumExpanded()) {
    // The big poster's first page keeps the grid at its item 1.
    if (m_pMoviesControls && !bFirstPageHeld) m_pMoviesControls->SetOffsetIndexOnly(0);
    if (m_pSecondMoviesControls) m_pSecondMoviesControls->SetOffsetIndexOnly(0);
  }
  _FollowPaging(ColumnPagingMove::kStart, 0);
  // Has to stay last: where a player leads the grid, this moves the grid on from the 0 set above
  // to the item after the player's own ones.
  _SetPlayerColumnOffset(0);
}

// Sends the modes with their own step arithmetic to their flips. FALSE asks the caller to do the
// common flip.
BOOL CColumnPanel::_OnPrevNextPageClick(BOOL bPrev) {
  if (!m_spColumnList) return TRUE;
  switch (m_emColumnTemplateMode) {
    case kColumnModePlayerPaged: case kColumnModeOfficialPlayer: _FlipPlayerColumnPreNextClick(bPrev); return TRUE;
    case kColumnModeAlbumPlayerTwoRows: _FlipAlbumPlayerColumn(bPrev); return TRUE;
    case kColumnModeBigMovie: _FlipBigMovieColumn(bPrev); return TRUE;
    case kColumnModeCycleRightExpand: _FlipMovieTheaterColumn(bPrev); return TRUE;
    default: return FALSE;
  }
}

// The title bar adds the same extra card in _GetTotalMovieCnt. If the two counts differ, the page
// count shown and the last offset reached no longer match. For example, 20 items with a more text
// count as 21.
int CColumnPanel::_GetPagingItemCount() {
  CComPtr<IRkData> spList = _GetColumnListItems();
  int n = spList ? spList->GetChildCount() : 0;
  // The more card counts as an item.
  CString strMore;
  _GetMoreText(strMore);
  if (!strMore.IsEmpty()) ++n;
  return n;
}

// For the modes listed here the title bar's GetCardsPerRow has the same figures, for instance 2,
// 3, 3, 4 and 4 cards for 4 to 8 columns in the movie theater mode. Change both, or the arrows
// step by another page size than the title counts.
int CColumnPanel::_GetCardsPerRow() {
  const int n = m_nColumnCount;
  switch (m_emColumnTemplateMode) {
    case kColumnModeAlbumAnnualCheck: case kColumnModeAdTwo: return n < 5 ? 2 : 3;
    case kColumnModeAlbumStar: return n < 6 ? 3 : 4;
    case kColumnModeMovieTheater: case kColumnModeGameRecommend: case kColumnModeSportMatch:
      return ByColumns(n, 2, 3, 3, 4, 4);
    case kColumnModeShortToLongVideo: return ByColumns(n, 1, 2, 2, 3, 4);
    case kColumnModeSportPlayer: case kColumnModeShortVideoPlayer: return n - 3;
    default: {
      const bool bNarrow =
          (m_spColumnList && m_spColumnList->GetChildCount() > 1) || m_emColumnTemplateMode == kColumnModeAlbumPlayer;
      // A list with a second entry, or the album player, gives up two columns of the row: 6
      // columns leave 4 cards.
      return bNarrow ? n - 2 : n;
    }
  }
}

// The grid's own flips start where the column stands, the album row aside.
int CColumnPanel::_GetCurrentOffset() { return _AskOffset(FALSE); }

// Moves the grid first and then the contents that page with it, for the flips that come from the
// title or from the grid itself.
void CColumnPanel::_MovePagingContents(int nOffset) {
  if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndex(nOffset);
  _FollowPaging(ColumnPagingMove::kAutoFlip, nOffset);
}

void CColumnPanel::_NextPage(int c, int nTotal, int nStep) {
  if (c >= nTotal) return;
  int nNew = nTotal - nStep;
  if (c + nStep <= nTotal) nNew = c + 2 * nStep < nTotal ? c + nStep : nTotal - nStep;
  _MovePagingContents(nNew);
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) {
    // A player whose play has gone past the column's items starts over: the
    // reset to the start plays its first item, once.
    const int nPlay = sp->GetColumnPagingPlayIndex();
    // A negative play index means there is no play to check. An index equal to the total is
    // already past the last item, as the items count from 0.
    if (nPlay >= 0 && nPlay >= nTotal) {
      _ResetPagingToStart();
      continue;
    }
    sp->SetColumnPagingOffset(nNew, TRUE);
  }
}

// Takes the same back step as a user flip: one step less, or 0 when that falls outside the list.
void CColumnPanel::_PrevPage(int c, int nTotal, int nStep) {
  const int p = c - nStep;
  const int nNew = p > 0 && p < nTotal ? p : 0;
  _MovePagingContents(nNew);
  // Paging back leaves the playing card unmarked: it lies after the page.
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPagingOffset(nNew, FALSE);
}

// Flips a player and the grid beside it as one list. The grid starts player_column_count items
// after the player, so that count is taken off the grid's offset to get the common position and
// added again when the grid is set.
void CColumnPanel::_FlipPlayerColumnPreNextClick(BOOL bPrev) {
  static const wchar_t* const kFunc = L"CColumnPanel::_FlipPlayerColumnPreNextClick";
  PAGING_LOG(kFunc, L"[%s] enter", kFunc);
  IColumnContent* const pPlayer = _PagedPlayer();
  if (!m_pMoviesControls || !pPlayer) return;
  // Either side can hold the flip back, and the test covers both directions.
  if (!pPlayer->EnableColumnPlayerNextPage() || !m_pMoviesControls->EnableNextPageButton()) {
    PAGING_LOG(kFunc, L"[%s] enter !m_pPlayerMovieControls->EnableNextPageButton()", kFunc);
    return;
  }
  int nTotal = pPlayer->GetColumnPlayerItemCount();
  if (nTotal == 0) nTotal = _GetPagingItemCount();
  const int n = rk_record::Number(m_spColumnList, L"player_column_count", kDefaultPlayerColumnCount);
  const int nStep = (m_nColumnCount + 1) * m_nRowCount;
  const int c = static_cast<int>(m_pMoviesControls->GetOffsetIndex()) - n;
  int p = 0;
  if (bPrev) {
    p = c - nStep;
    if (!(p > 0 && p < nTotal)) p = 0;
  } else {
    if (c >= nTotal) return;
    // With 5 columns and 2 rows the step is 12. If player_column_count is 3 and there are 40
    // items, a grid at 3 means position 0; the next page is position 12, which puts the grid at 15
    // and the player at 12.
    p = c + nStep <= nTotal && c + 2 * nStep < nTotal ? c + nStep : nTotal - nStep;
    // Fewer items than a step: below 0 the grid would go back over the player's items.
    p = std::max(0, p);
  }
  m_pMoviesControls->SetOffsetIndex(n + p);
  pPlayer->SetColumnPlayerOffset(p);
}

// Here the player and the grid share one offset, with no shift between them. With 6 columns and 2
// rows the step is 8, so 20 items page at 0, 8 and 12.
void CColumnPanel::_FlipAlbumPlayerColumn(BOOL bPrev) {
  IColumnContent* const pPlayer = _PagedPlayer();
  if (!m_pMoviesControls || !pPlayer) return;
  int nLimit = pPlayer->GetColumnPlayerItemCount();
  if (nLimit == 0) nLimit = _GetPagingItemCount();
  const int nStep = (m_nColumnCount - 2) * m_nRowCount;
  const int c = static_cast<int>(m_pMoviesControls->GetOffsetIndex());
  int p = 0;
  if (bPrev) {
    p = c - nStep;
    if (!(p >= 1 && p < nLimit)) p = 0;
  } else {
    if (c >= nLimit) return;
    p = c + nStep <= nLimit && c + 2 * nStep < nLimit ? c + nStep : nLimit - nStep;
  }
  m_pMoviesControls->SetOffsetIndex(p);
  pPlayer->SetColumnPlayerOffset(p);
}

// Serves the first content that leads the grid. A column without one is left untouched, which lets
// _ResetPagingToStart call this in any mode.
void CColumnPanel::_SetPlayerColumnOffset(int nOffset) {
  const auto it = std::find_if(m_vecContents.begin(), m_vecContents.end(),
                               [](const std::unique_ptr<IColumnContent>& sp) { return sp->LeadsColumnGrid(); });
  if (it == m_vecContents.end()) return;
  (*it)->SetColumnPlayerOffset(nOffset);
  const int n = m_spColumnList ? rk_record::Number(m_spColumnList, L"player_column_count", kDefaultPlayerColumnCount) : -1;
  if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndex(n + nOffset);
}

// Turns to the page that holds the highlighted card and leaves the column alone when the card is
// already in view. A card index equal to the item count, one past the end, goes back to the first
// page.
void CColumnPanel::_SetHighlightOffset(int nCardIndex) {
  if (!m_spColumnList || !m_pMoviesControls) return;
  const int nPage = (m_nColumnCount - 2) * m_nRowCount;
  const int c = static_cast<int>(m_pMoviesControls->GetOffsetIndex());
  // The test for a page of 0 or less also protects the divisions by nPage below.
  if (nPage <= 0 || (nCardIndex >= c && nCardIndex < c + nPage)) return;
  const int nTotal = _GetPagingItemCount();
  int nOffset = 0;
  int nPageNumber = 1;
  if (!(nCardIndex < nPage || nCardIndex == nTotal)) {
    if (nCardIndex <= nTotal - nPage) {
      // Rounds down to a page start: with 20 items and a page of 8, card 10 gives offset 8 and
      // page 2. Card 15 lies past 12, the start of the last full page, so the other branch uses
      // 12.
      nOffset = nCardIndex / nPage * nPage;
      nPageNumber = nCardIndex / nPage + 1;
    } else {
      nOffset = nTotal - nPage;
      nPageNumber = nOffset / nPage + 1;
    }
  }
  m_pMoviesControls->SetOffsetIndex(nOffset);
  _FollowPaging(ColumnPagingMove::kHighlight, nOffset);
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPagingOffset(nOffset, TRUE);
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetCurrentPage(nPageNumber);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetCurrentPage(nPageNumber);
}

// The first page starts at item 1 and gives up three places to the poster, so the second starts at
// the page size less 3 and later ones a full page apart. With a page of 12 the offsets are 1, 9,
// 21 and back again.
int CColumnPanel::_GetBigMovieFlipOffset(BOOL bPrev, int nPageSize) {
  if (!m_pMoviesControls) return 0;
  const int c = static_cast<int>(m_pMoviesControls->GetOffsetIndex());
  const int u = nPageSize;
  if (!bPrev) return c == 1 ? u - 3 : c + u;
  return c == u - 3 ? 1 : c - u;
}

// Only a back flip that lands on item 1 brings the poster back, together with its two reserved
// columns. Other flips hide it and give the grid the whole width.
void CColumnPanel::_FlipBigMovieColumn(BOOL bPrev) {
  if (!m_pMoviesControls) return;
  const int nNew = _GetBigMovieFlipOffset(bPrev, m_nRowCount * m_nColumnCount);
  const BOOL bFirstPage = nNew == 1 && bPrev;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ShowColumnFirstPage(bFirstPage);
  m_pMoviesControls->SetReservedColumns(bFirstPage ? 2 : 0);
  m_pMoviesControls->SetOffsetIndex(nNew);
}

// Sets the row count itself, by the same rule as the title bar's LayoutForColumnCount, because the
// page size depends on it. Only the grid moves here.
void CColumnPanel::_FlipMovieTheaterColumn(BOOL bPrev) {
  if (!m_pMoviesControls) return;
  const int n = m_nColumnCount;
  const int nPerRow = ByColumns(n, 2, 3, 3, 3, 4);
  m_nRowCount = n >= 7 ? 3 : 2;
  const int nPage = m_nRowCount * nPerRow;
  CComPtr<IRkData> spList = _GetColumnListItems();
  const int nTotal = spList ? spList->GetChildCount() : 0;
  const int c = static_cast<int>(m_pMoviesControls->GetOffsetIndex());
  int nNew = 0;
  if (nPage <= nTotal) {
    if (bPrev)
      nNew = std::max(c - nPage, 0);
    else
      nNew = c + 2 * nPage > nTotal ? nTotal - nPage : c + nPage;
  }
  m_pMoviesControls->SetOffsetIndex(nNew);
}

// Offsets 0 and 1 both mean the poster's page. _AskOffset reports item 1 as 0, so an offset read
// from the column can be set again without leaving that page.
void CColumnPanel::_SetBigMoviePage(int nOffset) {
  if (!m_pMoviesControls) return;
  const BOOL bFirstPage = nOffset <= 1;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ShowColumnFirstPage(bFirstPage);
  m_pMoviesControls->SetReservedColumns(bFirstPage ? 2 : 0);
  m_pMoviesControls->SetOffsetIndex(bFirstPage ? 1 : nOffset);
}
