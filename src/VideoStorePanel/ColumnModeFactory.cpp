/*
 * Builds a column from its mode number. _CreateColumnPanel runs the case of the mode, which calls
 * the title, grid and content creators, and an end letter then decides whether the root is shown
 * and the column counts as created. The creators share the column's members: the grid creator may
 * lower the row count and the mode, and a title made after it gets the lowered mode. A later run
 * keeps existing titles and refills an existing grid.
 */
#include "VideoStorePanel/ColumnPanel.h"

#include <algorithm>

#include "basalt/RkData.h"
#include "scrivo/KiroLog.h"
#include "VideoStorePanel/ChannelPageCallBack.h"
#include "VideoStorePanel/ColumnPanelInternal.h"
#include "VideoStorePanel/ColumnTitleControls.h"
#include "VideoStorePanel/MoviesControls.h"

#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

// Answers TRUE whether or not the name was already in the trace, so a content step cannot clear
// the result that _CreateColumnPanel collects.
BOOL CColumnPanel::_CreateMissingContent(const wchar_t* pszCreator) {
  // Like every creator, a second run keeps what the first decided.
  if (std::find(m_vecContentTrace.begin(), m_vecContentTrace.end(), pszCreator) == m_vecContentTrace.end())
    m_vecContentTrace.emplace_back(pszCreator);
  return TRUE;
}

// An existing title is kept, even when the column is built again with another style or mode. A
// missing template element counts as success, and the column goes on without a title.
BOOL CColumnPanel::_CreateColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pColumnTitleControls) return TRUE;
  if (!m_spColumnTemplate) return TRUE;
  m_pColumnTitleControls = new CColumnTitleControls();
  return m_pColumnTitleControls->Create(m_spColumnTemplate.p, static_cast<LPCWSTR>(L"ColumnTitleWrapper"), nStyle,
                                        m_emColumnTemplateMode)
             ? TRUE
             : FALSE;
}

// Hangs its title in the mask frame and keeps it in a pointer of its own, so modes 7, 36, 37 and
// 49 can hold two titles.
BOOL CColumnPanel::_CreateSecondColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pSecondColumnTitleControls) return TRUE;
  if (!m_spColumnMaskFrame) return TRUE;
  m_pSecondColumnTitleControls = new CColumnTitleControls();
  return m_pSecondColumnTitleControls->Create(m_spColumnMaskFrame.p, static_cast<LPCWSTR>(L"ColumnMaskTitleWrapper"), nStyle,
                                              m_emColumnTemplateMode)
             ? TRUE
             : FALSE;
}

// Picks the list, fits rows and layout mode to its length, then refills the grid or makes one.
// Every path answers TRUE, so the grid cannot fail a column.
BOOL CColumnPanel::_CreateMoviesControls(int nRows, int nReserved, int nOffset, int nCardKind, int nIgnored,
                                         BOOL bPagingButtons) {
  // On the account page the first child is itself the list; elsewhere the title's tab index picks
  // a list among that child's children.
  CComPtr<IRkData> spList = m_strChannelPageID == L"account_page" ? ChildAt(m_spColumnList, 0)
                                                                  : ChildAt(ChildAt(m_spColumnList, 0), _GetTitleTabIndex());
  if (spList && nRows > 1) {
    const int m = m_emColumnTemplateMode;
    const int n = spList->GetChildCount();
    // Fewer items drop rows; the layout mode follows, the module's style
    // (the pool key) stays, and no step lands on a player mode.
    if ((m == 5 || m == 6 || m == 9) && n > 0) {
      // A row needs seven items. Mode 6 with 3 rows and 15 items: 15 < 21 gives 2 rows and mode 5,
      // then 15 is not below 14 and the loop stops. If the next lower mode is a player mode, the
      // row still goes but the mode stays.
      while (nRows > 1 && n < 7 * nRows) {
        --nRows;
        if (!IsPlayerMode(m_emColumnTemplateMode - 1)) --m_emColumnTemplateMode;
      }
    } else if ((m == 79 || m == 80) && n > 0) {
      while (nRows > 1 && n < 7 * nRows) {
        // The test reads nRows before it is lowered. Mode 80 with 10 items goes from 3 rows to 2
        // as mode 79, since 10 < 21, then to 1 row as mode 53, since 10 < 14.
        m_emColumnTemplateMode = nRows == 2 ? 53 : 79;
        --nRows;
      }
    }
    m_nRowCount = nRows;
  }
  // The poster grid is the content of the poster modes.
  if (m_spMoviesControls) {
    m_spMoviesControls->ResetChannelList(spList, m_lColumnIndex, -1, m_pChannelPageCallBack, this, this,
                                         m_emColumnTemplateMode, m_nColumnCount, CString(), nRows);
    return TRUE;
  }
  if (!m_spColumnStackPanel) return TRUE;
  m_spMoviesControls = std::make_shared<CMoviesControls>();
  m_spMoviesControls->SetModuleKey(m_strColumnKey);
  // An empty list is an empty grid, not a failed column.
  m_spMoviesControls->Create(m_spColumnStackPanel, spList, nCardKind, nRows, nReserved, m_nColumnCount,
                             m_lColumnIndex, m_pChannelPageCallBack, this, nOffset, FALSE, this, CString(), FALSE,
                             m_emColumnTemplateMode, bPagingButtons);
  return TRUE;
}

// The return value and m_bIsCreated can differ, because some endings mark the column created
// although a title failed. Flags such as m_bEnableGridPaging and m_bIsPlayerColumn are not reset
// on entry, so a case that does not set them leaves the old value.
BOOL CColumnPanel::_CreateColumnPanel(int emMode, int nGetMethod, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel", L"%s--->enter 通栏索引(%ld), emColumnTemplateMode(%d), lGetMethod(%d)",
             L"CColumnPanel::_CreateColumnPanel", static_cast<long>(m_lColumnIndex), emMode, nGetMethod);
  // The switch below tests emMode, not this member, which the grid creator may lower on the way.
  m_emColumnTemplateMode = emMode;
  // Only a pre-created column may be built without its list.
  if (!m_bIsPreCreated && !m_spColumnList) return FALSE;
  if (IsUnknownMode(emMode)) {
    _SetRootHidden(TRUE);
    COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel", L"%s 未知的通栏类型:%d", L"CColumnPanel::_CreateColumnPanel", emMode);
    return FALSE;
  }
  // Once a creator answers 0 this stays 0, as each step is ANDed in. Only the two title creators
  // can clear it.
  BOOL r = TRUE;
  char end = 'A';
  auto T1 = [&](int s, int rows, BOOL p) { r &= _CreateColumnTitle(s, rows, p) & 1; };
  auto T2 = [&](int s, int rows, BOOL p) { r &= _CreateSecondColumnTitle(s, rows, p) & 1; };
  auto G = [&](int rows, int res, int off, int k, BOOL pb) { r &= _CreateMoviesControls(rows, res, off, k, 0, pb) & 1; };
  auto C = [&](const wchar_t* name) { r &= _CreateMissingContent(name) & 1; };
  // One child list fills the first grid, so a second grid needs at least two. The check must run
  // before G2, which reads the flag.
  auto SecondGridCheck = [&] {
    if (m_spColumnList && m_spColumnList->GetChildCount() > 1) m_bHasSecondMoviesControls = TRUE;
  };
  auto G2 = [&](int k) {
    if (m_bHasSecondMoviesControls) C(L"_CreateSecondMoviesControls");
  };
  // Has to run before G: a Set after it would overwrite the fitted row count.
  auto Set = [&](int R, int S, BOOL P) {
    m_nRowCount = R;
    m_nTitleStyle = S;
    m_bTitlePageTurn = P;
  };
  const int nPlayerColumns = ReadInt(m_spColumnList, L"player_column_count", 6);
  switch (emMode) {
    case 1: C(L"CCycleImageColumnPanel"); m_bEnableGridPaging = FALSE; end = 'C'; break;
    case 2: C(L"_CreateHotFilterPanel"); break;
    case 3: Set(1, 1, TRUE); m_bEnableGridPaging = FALSE; T1(1, 1, 1); G(1, 0, 0, 1, 0); C(L"_CreateSeedMovieControls"); break;
    case 4: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 1, 0); break;
    // The grid comes before the title because it may lower the row count and the mode that the
    // title is made with. In mode 5, 10 items leave 1 row. Mode 75 keeps its 2 rows, as the
    // fitting does not cover it.
    case 5: case 75: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 1, 0); T1(2, m_nRowCount, 1); G2(25); break;
    case 6: Set(3, 2, TRUE); G(3, 0, 0, 1, 0); T1(2, m_nRowCount, 1); break;
    case 7: Set(1, 2, TRUE); SecondGridCheck(); G(1, 0, 0, 2, 0); G2(25); T1(2, 1, 1); T2(9, 1, 1); break;
    case 8: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 2, 0); T1(2, m_nRowCount, 1); G2(26); break;
    case 9: Set(3, 2, TRUE); G(3, 0, 0, 2, 0); T1(2, m_nRowCount, 1); break;
    case 10: Set(2, 2, TRUE); m_bEnableGridPaging = TRUE; T1(2, 2, 1); C(L"_CreateBigMoviePanel"); G(2, 2, 1, 1, 0); break;
    case 11: C(L"_CreateColumnADControls"); end = 'H'; break;
    // Modes 12, 17 and 20 differ only in the offset given to the grid: 5, 10 and 1.
    case 12: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 5, 1, 0); break;
    case 13: {
      m_bEnableGridPaging = FALSE;
      CString strParam = ReadString(m_spColumnList, L"strParam");
      // Find answers -1 when the text is absent, so only a strParam containing HiddenTitle=1
      // leaves the title out.
      if (strParam.Find(L"HiddenTitle=1") < 0) {
        m_nTitleStyle = 2;
        m_bTitlePageTurn = FALSE;
        T1(2, 2, 0);
      }
      C(L"_CreatePieceMoviesControls");
      break;
    }
    case 15: m_bEnableGridPaging = FALSE; m_nTitleStyle = 2; m_bTitlePageTurn = TRUE; T1(2, 1, 1); C(L"_CreateColumnMoviesControlsHolder"); break;
    case 17: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 10, 1, 0); break;
    case 18: Set(2, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 2, 0); C(L"_CreateBigMoviePanel"); G(2, 3, 1, 1, 0); break;
    case 19: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); G(1, 0, 0, 15, 0); break;
    case 20: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 1, 1, 0); break;
    case 21: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 16, 0); break;
    case 22: _SetRootHidden(TRUE); C(L"_CreateColumnPageControls"); end = 'X'; break;
    // Player modes with a grid start as outside the visible area and end in P, which shows them
    // only when no step failed.
    case 23: Set(2, 2, FALSE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 0);
      C(L"_CreatePlayerMovieControls"); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 24: Set(1, 3, TRUE); T1(3, 1, 1); G(1, 0, 0, 1, 0); break;
    case 25: m_bEnableGridPaging = FALSE; C(L"_CreateTopFollowTVControls"); break;
    case 26: case 27: Set(1, 4, TRUE); T1(4, 1, 1); G(1, 0, 0, emMode == 26 ? 1 : 2, 0); break;
    case 28: Set(1, 6, FALSE); m_bEnableGridPaging = FALSE; T1(6, 1, 0); G(1, 0, 0, 2, 0); break;
    case 29: case 46: Set(1, 5, FALSE); m_bEnableGridPaging = FALSE; T1(5, 1, 0); G(1, 0, 0, emMode == 29 ? 1 : 2, 1); break;
    case 30: case 52: m_bEnableGridPaging = FALSE; C(L"CCycleImageRightChaseColumnPanel"); end = 'C'; break;
    case 31: m_nRowCount = 1; m_bEnableGridPaging = FALSE; C(L"_CreateChannelListControls"); end = 'L'; break;
    case 32: C(L"_CreateColumnStarHeadControls"); end = 'S'; break;
    case 33: C(L"_CreateHotSpotsPlayerMovieControls"); break;
    case 35: m_bEnableGridPaging = FALSE; C(L"CCycleImageRightChaseExpandColumnPanel"); end = 'C'; break;
    case 36: case 37: Set(emMode == 36 ? 1 : 2, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); T2(9, 1, 1);
      G(emMode == 36 ? 1 : 2, 0, 0, emMode == 36 ? 33 : 34, 0); break;
    case 38: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 31, 0); break;
    case 39: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 36, 0); break;
    case 40: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 28, 0); break;
    case 41: Set(1, 8, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(8, 1, 1);
      C(L"_CreateAlbumPlayerMovieControls"); G(1, 2, 0, 28, 0); end = 'P'; break;
    case 42: case 47: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(L"_CreatePlayerMovieControls"); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 48: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(L"_CreateAlbumPlayerMovieControls"); G(2, 2, 0, 1, 0); end = 'P'; break;
    case 49: Set(2, 8, FALSE); T1(8, 2, 0); C(L"_CreateAlbumCoreTitleControls"); T2(9, 1, 1); break;
    case 50: m_nRowCount = 1; C(L"_CreateAccountCidListControls"); break;
    case 51: Set(2, 2, FALSE); T1(2, 2, 0); G(2, 0, 0, 40, 0); break;
    case 53: Set(1, 2, TRUE); T1(2, 1, 0); G(1, 0, 0, 38, 0); break;
    case 54: Set(1, 11, FALSE); T1(11, 1, 0); C(L"CColumnContentGameMatch"); break;
    case 56: m_nRowCount = 1; m_nTitleStyle = 10; T1(10, 1, 0); C(L"_CreateRankMovieControls");
      // Ending N does not touch the root's visibility: modes 56 and 69 show it themselves, while
      // 59, 65, 71 and 73 leave it as it was.
      m_spColumnTemplate->SetMargin(0, 0, 12, 20); _SetRootHidden(FALSE); end = 'N'; break;
    case 57: C(L"_CreateRankStarRepresentativeMoviesPanel"); break;
    case 59: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 46; T1(2, 1, 1); C(L"_CreateBaseControlsKind46"); end = 'N'; break;
    case 61: Set(1, 2, FALSE); T1(2, 1, 0); C(L"CColumnMyGamesContainer"); break;
    case 62: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 47, 0); break;
    case 65: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 48; T1(12, 1, 0); C(L"_CreateBaseControlsKind48");
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 66: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(L"_CreateGuessChasePlayerMovieControls"); break;
    case 67: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 50, 0); break;
    case 68: Set(2, 2, TRUE); T1(2, 1, 1); C(L"_CreateGuessChasingMovieListPanel"); break;
    case 69: m_nRowCount = 1; m_nTitleStyle = 13; T1(13, 1, 0); C(L"_CreateRankHotSearchControls");
      m_spColumnTemplate->SetMargin(0, 0, 12, 20); _SetRootHidden(FALSE); end = 'N'; break;
    case 70: case 72: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(L"_CreateNewFeedsPlayerMovieControls"); break;
    case 71: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 51; T1(12, 1, 0);
      _CreateMissingContent(L"_CreateGuessChasingTopFilterPanel");  // always counted as made
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 73: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 54; T1(2, 1, 1); C(L"_CreateBaseControlsKind54"); end = 'N'; break;
    case 74: m_bIsPlayerColumn = TRUE; m_nRowCount = 2; m_nTitleStyle = 2; m_nCardKind = 55; T1(2, 2, 1);
      C(L"_CreateShortToLongVideoControls"); end = 'H'; break;
    case 76: m_bEnableGridPaging = FALSE; C(L"CFocusImageBingeWatchingColumnPanel"); end = 'C'; break;
    case 77: case 78: m_bIsPlayerColumn = TRUE; Set(2, 2, TRUE); m_nCardKind = 1; T1(2, 2, 1);
      C(emMode == 77 ? L"_CreateSportPlayerMovieControls" : L"_CreateShortVideoPlayerMovieControls"); end = 'H'; break;
    case 79: case 80: Set(emMode == 79 ? 2 : 3, 2, TRUE); G(emMode == 79 ? 2 : 3, 0, 0, 38, 0); T1(2, m_nRowCount, 1); break;
    case 82: Set(1, 2, TRUE); T1(2, 1, 1); C(L"CColumnSportMatchControls"); break;
    default: break;
  }
  switch (end) {
    // A failed title does not hide the column here; the failure only reaches the caller through r.
    case 'A': _SetRootHidden(FALSE); m_bIsCreated = TRUE; break;
    case 'C': _SetRootHidden(FALSE); m_bIsCreated = r; break;  // only when the carousel's Create succeeded
    // Counts as created but stays hidden when this function returns.
    case 'H': _SetRootHidden(TRUE); m_bIsCreated = TRUE; break;
    case 'N': case 'X': m_bIsCreated = TRUE; break;
    case 'L':
      _SetRootHidden(FALSE);
      m_bIsCreated = TRUE;
      // Asked only after the root is shown, and skipped when the column has no page.
      if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
      break;
    case 'S': _SetRootHidden(FALSE); m_bIsCreated = TRUE; r = TRUE; break;
    case 'P':
      if (r) {
        _SetRootHidden(FALSE);
        m_bIsCreated = TRUE;
      } else {
        _SetRootHidden(TRUE);
        m_bIsCreated = FALSE;
      }
      break;
  }
  // Runs after every ending, failed or not; only the two early returns skip it.
  _ReSize();
  return r;
}
