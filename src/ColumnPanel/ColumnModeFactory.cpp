/*
 * Builds the contents of one column from a table keyed by column mode. _CreateColumnPanel stores
 * the mode, looks up its ColumnModeRow, copies the row's defaults into the column, runs the row's
 * builder, and then shows, hides or tears down the column as the row's ending says. A builder
 * chains small creators for titles, grids, players, carousels and other panels, which hang their
 * elements in the column's frames and read the records under m_spColumnList. The results are
 * joined with &=, which does not short-circuit, so a creator still runs after an earlier one has
 * failed. Order matters: the first grid may lower m_nRowCount and m_emColumnTemplateMode, and a
 * title made afterwards reads both. Grids, titles and the grid holder have members of their own,
 * while the other contents live in m_vecContents and are found by type or kind.
 */
#include "Records/RkRecord.h"
#include "ColumnPanel/ColumnPanel.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "ContentColumns/AccountCidListControls.h"
#include "basalt/RkData.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ledger/PopupWindows.h"
#include "scrivo/KiroLog.h"
#include "UtilPw.h"
#include "ContentColumns/AlbumControls.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Filters/ChannelListControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ColumnPanel/ColumnPanelInternal.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "ContentColumns/PopFloatADPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingControls.h"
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
#include "FocusImages/TopRightPanelControls.h"
#include "Filters/TopFilterControls.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"

// A macro rather than a function, so that __LINE__ expands to the line of the call. The format
// string is the first of the variadic arguments and must be present.
#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

namespace {

// Takes a content's root out of the column stack panel.
void RemoveFromStack(IPwElement* pStack, IPwElement* pRoot) {
  // Either pointer may be null, and then nothing is removed, so callers can pass a content's
  // element without testing it first.
  if (pStack && pRoot) pStack->RemoveChild(pRoot);
}

// A plain colour background (second property 0); the element keeps the brush.
void SetColorBackground(IPwElement* pElement, DWORD argb) {
  CComPtr<IPwColorBrush> spBrush;
  // When the brush cannot be made the element keeps the background it had.
  if (!pElement || !CreatePwObject<IPwColorBrush>(&spBrush.p) || !spBrush) return;
  spBrush->SetColor(argb);
  spBrush->SetIntProp(1, 0);
  pElement->SetBackground(spBrush);
}

// Same pattern as SetColorBackground with a picture path: a null element or a failed brush leaves
// the old background in place.
void SetImageBackground(IPwElement* pElement, const wchar_t* pszPicture) {
  CComPtr<IPwImageBrush> spBrush;
  if (!pElement || !CreatePwObject<IPwImageBrush>(&spBrush.p) || !spBrush) return;
  spBrush->SetPath(pszPicture);
  spBrush->SetImageFlag(0);
  pElement->SetBackground(spBrush);
}

}  // namespace

// An existing title is kept with its old style and rows, since the arguments count only on the
// first call. A column without a template frame has nowhere to put a title, and that is answered
// as success so that it does not fail the builder's combined result.
BOOL CColumnPanel::_CreateColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pColumnTitleControls) return TRUE;
  if (!m_spColumnTemplate) return TRUE;
  m_pColumnTitleControls = new CColumnTitleControls();
  // The member is already set when this runs, so code reached from the title's creation can find
  // the title through the column.
  return _CreateTitleBar(*m_pColumnTitleControls, m_spColumnTemplate, L"ColumnTitleWrapper", nStyle, nRows, bPageTurn);
}

// Twin of _CreateColumnTitle for the title that sits in the mask frame. It is independent of the
// first: a column may have either, both or neither, and a missing mask frame counts as success.
BOOL CColumnPanel::_CreateSecondColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pSecondColumnTitleControls) return TRUE;
  if (!m_spColumnMaskFrame) return TRUE;
  m_pSecondColumnTitleControls = new CColumnTitleControls();
  return _CreateTitleBar(*m_pSecondColumnTitleControls, m_spColumnMaskFrame, L"ColumnMaskTitleWrapper", nStyle, nRows,
                         bPageTurn);
}

// Shared by both title creators, which differ only in the parent frame and the frame's name. The
// title receives the current m_emColumnTemplateMode, so one made after the grid sees the mode the
// grid settled on. The conditional turns the answer into exactly TRUE or FALSE, which the callers'
// & 1 relies on.
BOOL CColumnPanel::_CreateTitleBar(CColumnTitleControls& title, IPwElement* pParent, LPCWSTR szFrameName, int nStyle,
                                   int nRows, BOOL bPageTurn) {
  // A column made ahead of its page has no record yet: its titles get it
  // when the page attaches the column (_BindNewTitles).
  return title.Create(pParent, CString(szFrameName), m_spColumnList, nStyle, m_emColumnTemplateMode, this,
                      m_nColumnCount, nRows, 0, bPageTurn)
             ? TRUE
             : FALSE;
}

// Makes the first grid in three steps: pick the item list, cut the row count to what the items can
// fill, then create the grid with what is left of the column's width. The cut is written back to
// m_nRowCount and m_emColumnTemplateMode, so builders that want a matching title create it after
// this call and pass m_nRowCount.
BOOL CColumnPanel::_CreateMoviesControls(int nRows, int nReserved, int nOffset, int nCardKind, int nIgnored,
                                         BOOL bPagingButtons) {
  // A made grid stays, and the rows and mode it shows stay with it: the
  // reset path rebinds it.
  if (m_pMoviesControls) return TRUE;
  // On the account page the first entry is itself the item list. Elsewhere the first entry holds
  // one list per title tab, so the list lies one level deeper, under the selected tab.
  CComPtr<IRkData> spList = m_strChannelPageID == L"account_page"
                                ? ChildAt(m_spColumnList, 0)
                                : ChildAt(ChildAt(m_spColumnList, 0), _GetTitleTabIndex());
  // With no list, or with a single row asked for, there is nothing to cut, and m_nRowCount keeps
  // the value _ApplyModeRow gave it.
  if (spList && nRows > 1) {
    // A copy of the requested mode. The loops below lower m_emColumnTemplateMode itself, so the
    // branch must be chosen from the value it had on entry.
    const int m = m_emColumnTemplateMode;
    const int n = spList->GetChildCount();
    // Fewer items drop rows; the layout mode follows, the module's style
    // (the pool key) stays, and no step lands on a player mode. A second
    // grid's five-rank list needs the two-row height: that column keeps it.
    const bool bKeepsRows = m == kColumnModeHoriTwoRows && m_bHasSecondMoviesControls;
    // A row is kept only while there are seven items for each row. With 3 rows and 15 items, 15 <
    // 21 drops to 2 rows, then 15 < 14 is false and the loop stops at 2. With 3 rows and 10 items,
    // 10 < 21 and 10 < 14 both hold, which leaves 1. An empty list is excluded by n > 0 and keeps
    // the full row count.
    if ((m == kColumnModeHoriTwoRows || m == kColumnModeHoriThreeRows || m == kColumnModeVertThreeRows) && n > 0 &&
        !bKeepsRows) {
      while (nRows > 1 && n < 7 * nRows) {
        --nRows;
        // The mode goes down by one with each dropped row, which relies on the enum placing a
        // layout with fewer rows directly below. If the value below is a player mode, the row
        // still goes but the mode stays.
        if (!IsColumnPlayerMode(m_emColumnTemplateMode - 1)) --m_emColumnTemplateMode;
      }
    } else if ((m == kColumnModeGameHotTwoRows || m == kColumnModeGameHotThreeRows) && n > 0) {
      // Same seven-per-row rule, but the target modes are named instead of reached by subtraction.
      // Starting at 3 rows with 5 items, the first pass sets kColumnModeGameHotTwoRows and 2 rows,
      // the second sets kColumnModeGameHot and 1 row.
      while (nRows > 1 && n < 7 * nRows) {
        // Must read nRows before the decrement below: 2 here means that one row will be left.
        m_emColumnTemplateMode = nRows == 2 ? kColumnModeGameHot : kColumnModeGameHotTwoRows;
        --nRows;
      }
    }
    // Published for a title created later in the same builder, and for the other readers of the
    // column's row count.
    m_nRowCount = nRows;
  }
  // Without a stack panel there is no place for a grid. The row count and mode have already been
  // settled by then, so a title made next still gets matching values.
  if (!m_spColumnStackPanel) return TRUE;
  // A grid that cannot be made is simply missing.
  if (!NewMoviesControls(m_pMoviesControls)) return TRUE;
  ++s_nContentsRevision;
  // The first grid gives up the two columns on the right that _CreateSecondMoviesControls fills.
  // In a column of 8 it is told 6. This is why _CheckSecondGrid has to run before the first grid
  // is made.
  m_pMoviesControls->SetModuleKey(m_strColumnKey);
  // A second grid beside it takes two poster columns.
  const int nColumns = m_bHasSecondMoviesControls ? m_nColumnCount - 2 : m_nColumnCount;
  CString strMore;
  // Create's low bit becomes the result, and the builder merges it into its own. The mode passed
  // here is the one left after the row cut, not necessarily the one the column was asked for.
  _GetMoreText(strMore);
  // A grid with nothing to show fails its column: the column is not shown.
  return m_pMoviesControls->Create(m_spColumnStackPanel, spList, nCardKind, nRows, nReserved, nColumns, m_lColumnIndex,
                                    m_pChannelPageCallBack, this, nOffset, FALSE, this, strMore, FALSE,
                                    m_emColumnTemplateMode, bPagingButtons) &
         1;
}

// Makes the narrow grid at the right edge, from the first list of the column's second entry. Call
// it through _SecondGrid, which first checks that there is a second entry.
BOOL CColumnPanel::_CreateSecondMoviesControls(int nCardKind) {
  if (m_pSecondMoviesControls) return TRUE;
  if (!m_spColumnStackPanel) return TRUE;
  if (!NewMoviesControls(m_pSecondMoviesControls)) return TRUE;
  ++s_nContentsRevision;
  m_pSecondMoviesControls->SetModuleKey(m_strColumnKey);
  // Five rows two poster columns wide, entry 1's list, beside the first grid.
  return m_pSecondMoviesControls->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 1, 0),
                                          nCardKind, 5, m_nColumnCount - 2, m_nColumnCount, m_lColumnIndex,
                                          m_pChannelPageCallBack, this, 0, FALSE, this, CString(), TRUE, 0, FALSE) &
         1;
}

// Shows item 0 of the selected tab's list in the first entry. The builders that use it also make a
// grid on the same list with a nonzero offset and reserved columns, so the two calls have to be
// changed together.
BOOL CColumnPanel::_CreateBigMoviePanel(int nCardKind) {
  // This is the pattern of most creators here: presence of the content decides, not the outcome of
  // its Create. Once _AddContent has run, a second call returns TRUE without creating again.
  if (_Content<CBigMoviePanelWrapper>()) return TRUE;
  CBigMoviePanelWrapper* const pContent = _AddContent(std::make_shared<CBigMoviePanelWrapper>());
  pContent->SetStag(m_strColumnKey);
  return pContent->Create(m_spColumnStackPanel,
                                         GetNestedDataItem(m_spColumnList, 0, _GetTitleTabIndex(), 0), nCardKind,
                                         m_pChannelPageCallBack, this, this, 1, -1, -1) &
         1;
}

// Creates the filter bar, then replays the choice the page remembers. The replay needs the bar's
// buttons, so it comes after CreateFrame.
BOOL CColumnPanel::_CreateHotFilterPanel() {
  if (_Content<CHotFilterControls>()) return TRUE;
  CHotFilterControls* const pContent = _AddContent(std::make_shared<CHotFilterControls>(this));
  const BOOL bOk = pContent->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_strChannelPageID,
                                                     m_nColumnCount, 1, this, m_pChannelPageCallBack, 2);
  pContent->BindChannelPageID(SysAllocString(m_strChannelPageID.GetString()));
  if (m_pChannelPageCallBack) {
    const int nIndex = m_pChannelPageCallBack->GetSelectedHotFilterIndex();
    COLUMN_LOG(L"CColumnPanel::_CreateHotFilterPanel", L"[%s] CHotFilterControls m_strChannelPageID= %s   iIndex=%d",
               L"CColumnPanel::_CreateHotFilterPanel", m_strChannelPageID.GetString(), nIndex);
    // An index of -1 means that the page remembers no choice, and the bar keeps its initial state.
    // Index 0 is a real button and is clicked.
    if (nIndex != -1) pContent->OnSetButtonClick(nIndex);
    const CString strName = m_pChannelPageCallBack->GetSelectedHotFilterName();
    COLUMN_LOG(L"CColumnPanel::_CreateHotFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   bstrBtnName=%s",
               L"CColumnPanel::_CreateHotFilterPanel", m_strChannelPageID.GetString(), strName.GetString());
    // Runs after the index click, so when the page reports both an index and a name, the name is
    // applied last. An empty name clicks nothing.
    if (!strName.IsEmpty()) pContent->OnSetButtonClickByName(CComBSTR(strName.GetString()));
  }
  return bOk & 1;
}

// Like the hot filter panel, this replays the page's remembered choice after creation, but only by
// name: the index is read for the log and clicks nothing here.
BOOL CColumnPanel::_CreateGuessChasingTopFilterPanel() {
  if (_Content<CTopGuessChaseFilterControls>()) return TRUE;
  // Set after _ApplyModeRow has written the row's card kind, so this is the value that stands once
  // the strip is new.
  m_nCardKind = 51;
  CTopGuessChaseFilterControls* const pContent = _AddContent(std::make_shared<CTopGuessChaseFilterControls>());
  pContent->Create(m_spColumnStackPanel, ChildAt(m_spColumnList, 0), 1, m_nColumnCount, m_lColumnIndex,
                   m_pChannelPageCallBack, this, 0, kColumnModeGuessChaseTopFilter, 8, kTemplateTopGuessChasing);
  if (m_pChannelPageCallBack) {
    const int nIndex = m_pChannelPageCallBack->GetSelectedHotFilterIndex();
    COLUMN_LOG(L"CColumnPanel::_CreateGuessChasingTopFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   iIndex=%d",
               L"CColumnPanel::_CreateGuessChasingTopFilterPanel", m_strChannelPageID.GetString(), nIndex);
    const CString strName = m_pChannelPageCallBack->GetSelectedHotFilterName();
    COLUMN_LOG(L"CColumnPanel::_CreateGuessChasingTopFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   bstrBtnName=%s",
               L"CColumnPanel::_CreateGuessChasingTopFilterPanel", m_strChannelPageID.GetString(),
               strName.GetString());
    if (!strName.IsEmpty()) pContent->ClickItemById(CComBSTR(strName.GetString()).Detach());
  }
  // Counted as made whatever its creation answered.
  return TRUE;
}

// Creates the channel list under the column template rather than the stack panel. The scroll
// parts, page id and tag are handed over before Create, so they are in place while the list builds
// itself. Without a page callback the list is created with no scroll parts and an empty text.
BOOL CColumnPanel::_CreateChannelListControls() {
  if (_Content<CChannelListControls>()) return TRUE;
  CChannelListControls* const pContent = _AddContent(std::make_shared<CChannelListControls>(this, this));
  CString strText;
  if (m_pChannelPageCallBack) {
    pContent->SetScrollPanel(m_pChannelPageCallBack->GetChannelScrollPanel());
    pContent->SetScrollView(m_pChannelPageCallBack->GetChannelScrollView());
    pContent->SetScrollBar(m_pChannelPageCallBack->GetChannelScrollBar());
    strText = m_pChannelPageCallBack->GetRegisteredPageText();
  }
  pContent->SetChannelPageID(m_strChannelPageID);
  pContent->SetBriefStag(m_strChannelPageID);
  const BOOL bOk = pContent->Create(m_spColumnTemplate, m_strChannelPageID, strText);
  // A list that could not be created leaves the page alone: no top filter is asked for, and the
  // page is not told that a channel list is showing.
  if (!bOk) return FALSE;
  if (m_pChannelPageCallBack) {
    // The page supplies the top filter, and the column only keeps the pointer. It is fetched
    // before OnShowChannelListPanel, so m_pTopFilterControls is already set if that call leads
    // back into the column.
    m_pTopFilterControls = m_pChannelPageCallBack->GetTopFilterControls(this);
    m_pChannelPageCallBack->OnShowChannelListPanel();
  }
  return bOk & 1;
}

// The first & 1 is applied at once so that Layout can run in between without touching the result.
// Layout runs even when Create failed.
BOOL CColumnPanel::_CreateColumnADControls() {
  if (_Content<CColumnADControls>()) return TRUE;
  CColumnADControls* const pContent = _AddContent(std::make_shared<CColumnADControls>());
  const BOOL bOk = pContent->Create(m_spColumnStackPanel, m_nColumnCount, m_spColumnList, m_strChannelPageID, this,
                                    m_pChannelPageCallBack) &
                   1;
  // The strip takes the column's width from the start: no later layout
  // pass sizes it, and the layout's own width overhangs the column.
  pContent->Layout(m_nColumnCount);
  return bOk;
}

BOOL CColumnPanel::_CreateColumnPageControls() {
  if (_Content<CColumnPageControls>()) return TRUE;
  CColumnPageControls* const pContent = _AddContent(std::make_shared<CColumnPageControls>());
  return pContent->Create(m_spColumnStackPanel, m_nColumnCount, ChildAt(m_spColumnList, 0), this) & 1;
}

// Takes the list of the selected title tab, so the title, when the column has one, should be made
// first, as the builder for this mode does.
BOOL CColumnPanel::_CreatePieceMoviesControls() {
  if (_Content<CPieceMoviesControls>()) return TRUE;
  CPieceMoviesControls* const pContent = _AddContent(std::make_shared<CPieceMoviesControls>());
  pContent->SetColumnKey(m_strColumnKey);
  return pContent->Create(m_spColumnStackPanel, _GetTitleTabList(), m_nColumnCount,
                                        m_pChannelPageCallBack) &
         1;
}

// Unlike the contents added with _AddContent, the holder is a raw pointer that the column owns.
// _DestroyContents deletes it and sets the member back to null.
BOOL CColumnPanel::_CreateColumnMoviesControlsHolder() {
  if (m_pColumnMoviesControlsHolder) return TRUE;
  m_pColumnMoviesControlsHolder = new ColumnMoviesControlsHolder();
  ++s_nContentsRevision;
  m_pColumnMoviesControlsHolder->SetColumnKey(m_strColumnKey);
  return m_pColumnMoviesControlsHolder->Create(m_spColumnStackPanel, m_spColumnList, m_nColumnCount,
                                               m_pChannelPageCallBack, this, this) &
         1;
}

BOOL CColumnPanel::_CreateTopFollowTVControls() {
  if (_Content<CTopFollowTVControls>()) return TRUE;
  CTopFollowTVControls* const pContent = _AddContent(std::make_shared<CTopFollowTVControls>());
  pContent->SetColumnKey(m_strColumnKey);
  return pContent->Create(m_spColumnStackPanel, m_strChannelPageID, m_spColumnList, m_nColumnCount,
                                        this) &
         1;
}

BOOL CColumnPanel::_CreateColumnStarHeadControls() {
  if (_Content<CColumnStarHeadControls>()) return TRUE;
  CColumnStarHeadControls* const pContent = _AddContent(std::make_shared<CColumnStarHeadControls>());
  pContent->SetColumnKey(m_strColumnKey);
  return pContent->Create(m_spColumnStackPanel, m_spColumnList, m_nColumnCount, m_lColumnIndex,
                                           m_pChannelPageCallBack, this) &
         1;
}

// The result of Create is not passed on, so the column counts as built in either case. The
// information provider and tag are set beforehand, for use during creation.
BOOL CColumnPanel::_CreateHotSpotsPlayerMovieControls(BOOL bRefreshByUser) {
  if (_Content<CHotSpotsPlayerMovieControls>()) return TRUE;
  CHotSpotsPlayerMovieControls* const pContent = _AddContent(std::make_shared<CHotSpotsPlayerMovieControls>());
  pContent->SetColumnPanelInfomationProvider(this);
  pContent->SetStag(m_strColumnKey, CString());
  // Without a first child the column is still built, over no record.
  const CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0);
  // The stack panel is asked for its IPwFrame interface. CComQIPtr yields null when the object
  // does not offer it.
  pContent->Create(CComQIPtr<IPwFrame>(m_spColumnStackPanel), spEntry, this, m_pChannelPageCallBack, this,
                   m_lColumnIndex, m_nColumnCount);
  return TRUE;
}

// Registers a setting whose key ends in the first entry's strControlsId: an id of abc gives a key
// ending in cname=abc, with the value 1. An entry without an id registers nothing, so no key with
// an empty name is written.
void CColumnPanel::_SetPlayerColumnCommonInfo() {
  const CString strControlsId = rk_record::Text(ChildAt(m_spColumnList, 0), L"strControlsId");
  if (strControlsId.IsEmpty()) return;
  const CString strKey = CString(L"officia_ignore_vid&type=&template=12&cname=") + strControlsId;
  business::SetCommonInfo(strKey.GetString(), L"1", 1, nullptr);
}

// The setting and the tag are put in place before Create. nPlayerColumnCount should be the same
// number the builder then hands to the grid as its offset, so that the player and the grid agree.
BOOL CColumnPanel::_CreatePlayerMovieControls(int nPlayerColumnCount) {
  if (_Content<CPlayerMovieControls>()) return TRUE;
  CPlayerMovieControls* const pContent = _AddContent(std::make_shared<CPlayerMovieControls>());
  _SetPlayerColumnCommonInfo();
  pContent->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return pContent->Create(m_spColumnStackPanel, _GetTitleTabList(), m_strChannelPageID, this,
                                        m_pChannelPageCallBack, this, nPlayerColumnCount) &
         1;
}

// Passes m_nRowCount where the trailer player passes a column count. The builders call this before
// the grid, so the value is still the one from the mode row: 1 for kColumnModeAlbumPlayer and 2
// for kColumnModeAlbumPlayerTwoRows.
BOOL CColumnPanel::_CreateAlbumPlayerMovieControls() {
  if (_Content<CAlbumPlayerMovieControls>()) return TRUE;
  CAlbumPlayerMovieControls* const pContent = _AddContent(std::make_shared<CAlbumPlayerMovieControls>());
  _SetPlayerColumnCommonInfo();
  pContent->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return pContent->Create(m_spColumnStackPanel, _GetTitleTabList(), m_strChannelPageID, this,
                                             m_pChannelPageCallBack, 0, m_nRowCount, this) &
         1;
}

BOOL CColumnPanel::_CreateAlbumCoreTitleControls() {
  if (_Content<CAlbumCoreTitleControls>()) return TRUE;
  CAlbumCoreTitleControls* const pContent = _AddContent(std::make_shared<CAlbumCoreTitleControls>());
  pContent->SetColumnKey(m_strColumnKey);
  return pContent->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                           m_strChannelPageID, m_nColumnCount, m_pChannelPageCallBack, this) &
         1;
}

// With no first entry the content is added but not created, and the column still counts as built.
// The result of Create is likewise not passed on.
BOOL CColumnPanel::_CreateAccountCidListControls() {
  if (_Content<CAccountCidListControls>()) return TRUE;
  CAccountCidListControls* const pContent = _AddContent(std::make_shared<CAccountCidListControls>());
  pContent->SetColumnKey(m_strColumnKey);
  if (CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0)) {
    pContent->SetColumnPanelInfomationProvider(this);
    pContent->Create(m_spColumnStackPanel, spEntry, m_strChannelPageID, this, m_pChannelPageCallBack,
                                      m_lColumnIndex, m_nColumnCount, 0);
  }
  return TRUE;
}

// Called by both rank creators before they add rows, because the layout they need differs from
// what the stack panel may have been set to. A panel that is not an IPwStackPanel is left as it
// is.
void CColumnPanel::_SetRankStackPanel() {
  // The rank rows stack downwards; no row takes the room that is left.
  if (CComQIPtr<IPwStackPanel> sp{m_spColumnStackPanel.p}) {
    sp->SetOrientation(PwStack_Vertical);
    sp->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  }
}

BOOL CColumnPanel::_CreateRankMovieControls() {
  if (_Content<CRankMovieControls>()) return TRUE;
  CRankMovieControls* const pContent = _AddContent(std::make_shared<CRankMovieControls>());
  // Only the number 1 turns the flag on. A missing field reads as 0 and gives FALSE, and so does a
  // value such as 2.
  const BOOL bOriginalMovie = rk_record::Number(m_spColumnList, L"isOriginalMovie", 0) == 1 ? TRUE : FALSE;
  _SetRankStackPanel();
  return pContent->Create(m_spColumnStackPanel, _GetTitleTabList(), m_nRowCount, m_nColumnCount,
                                      m_lColumnIndex, m_pChannelPageCallBack, 0, this, m_emColumnTemplateMode,
                                      bOriginalMovie) &
         1;
}

BOOL CColumnPanel::_CreateRankHotSearchControls() {
  if (_Content<CRankHotSearchControls>()) return TRUE;
  CRankHotSearchControls* const pContent = _AddContent(std::make_shared<CRankHotSearchControls>());
  _SetRankStackPanel();
  return pContent->CreateFrame(m_spColumnStackPanel, _GetTitleTabList(), m_nRowCount, m_nColumnCount,
                                               m_lColumnIndex, m_pChannelPageCallBack, 0, this,
                                               m_emColumnTemplateMode) &
         1;
}

BOOL CColumnPanel::_CreateRankStarRepresentativeMoviesPanel() {
  if (_Content<CRankStarRepresentativeMoviesPanel>()) return TRUE;
  CRankStarRepresentativeMoviesPanel* const pContent =
      _AddContent(std::make_shared<CRankStarRepresentativeMoviesPanel>(this));
  return pContent->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_nColumnCount,
                                                           m_pChannelPageCallBack, this) &
         1;
}

// Shared by the three fixed kinds below, which differ in the visible count and the card kind.
// m_nCardKind is written after _ApplyModeRow has run, so the argument replaces what the mode row
// put there.
BOOL CColumnPanel::_CreateBaseControls(int nVisibleCount, int nCardKind) {
  if (_Content<CBaseControls>()) return TRUE;
  m_nCardKind = nCardKind;
  // Only the guess-chasing row talks to the column's guess-chase interface.
  CBaseControls* const pContent = _AddContent(std::make_shared<CBaseControls>(
      m_emColumnTemplateMode == kColumnModeGuessChasing ? static_cast<IGuessChaseControlCallback*>(this) : nullptr));
  pContent->SetColumnKey(m_strColumnKey);
  return pContent->CreateFrame(m_spColumnStackPanel, ChildAt(m_spColumnList, 0), m_nRowCount, m_nColumnCount,
                                       m_lColumnIndex, m_pChannelPageCallBack, 0, this, this, m_emColumnTemplateMode,
                                       nVisibleCount, nCardKind) &
         1;
}

// The pairs are visible count and card kind: 4 with 46, 8 with 48 and 4 with 54. The number in
// each name is the card kind.
BOOL CColumnPanel::_CreateBaseControlsKind46() { return _CreateBaseControls(4, 46); }
BOOL CColumnPanel::_CreateBaseControlsKind48() { return _CreateBaseControls(8, 48); }
BOOL CColumnPanel::_CreateBaseControlsKind54() { return _CreateBaseControls(4, 54); }

BOOL CColumnPanel::_CreateGuessChasePlayerMovieControls() {
  if (_Content<CGuessChasePlayerMovieControls>()) return TRUE;
  CGuessChasePlayerMovieControls* const pContent = _AddContent(std::make_shared<CGuessChasePlayerMovieControls>());
  pContent->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  // The player's width comes from the record, with its own fallback of 6 columns. It does not go
  // through _GetPlayerColumnCount, so changing kDefaultPlayerColumnCount leaves this player as it
  // is.
  return pContent->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                                  m_strChannelPageID, this, m_pChannelPageCallBack,
                                                  rk_record::Number(m_spColumnList, L"player_column_count", 6), this) &
         1;
}

BOOL CColumnPanel::_CreateGuessChasingMovieListPanel() {
  if (_Content<CGuessChasingMovieListPanel>()) return TRUE;
  CGuessChasingMovieListPanel* const pContent = _AddContent(std::make_shared<CGuessChasingMovieListPanel>(this));
  // The list is given the column's parent frame besides the stack panel it is built in, and gets
  // it before CreateFrame.
  pContent->SetPageStackPanel(m_spParentFrame);
  return pContent->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_nColumnCount, this,
                                                    m_pChannelPageCallBack) &
         1;
}

// Sets the tag before Create, whereas _CreateFeedPlayer sets it afterwards. The argument lists
// differ too, so this player cannot simply move to the template.
BOOL CColumnPanel::_CreateNewFeedsPlayerMovieControls() {
  if (_Content<CNewFeedsPlayerMovieControls>()) return TRUE;
  CNewFeedsPlayerMovieControls* const pContent = _AddContent(std::make_shared<CNewFeedsPlayerMovieControls>());
  pContent->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return pContent->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                                m_strChannelPageID, this, m_pChannelPageCallBack, this,
                                                m_nColumnCount, 0) &
         1;
}

// The three feed players share one creator: Create first, then the tag.
template <typename T>
BOOL CColumnPanel::_CreateFeedPlayer() {
  // T also serves as the lookup key, so each player class has its own slot and one does not stand
  // in for another.
  if (_Content<T>()) return TRUE;
  T* const sp = _AddContent(std::make_shared<T>());
  // The result is kept so that the tag can be set on success and failure alike before the low bit
  // is returned.
  const BOOL bOk = sp->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0), m_strChannelPageID,
                              m_lColumnIndex, this, m_pChannelPageCallBack, this, m_nColumnCount, 0);
  sp->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return bOk & 1;
}

BOOL CColumnPanel::_CreateShortToLongVideoControls() { return _CreateFeedPlayer<CShortToLongVideoControls>(); }
BOOL CColumnPanel::_CreateSportPlayerMovieControls() { return _CreateFeedPlayer<CSportPlayerMovieControls>(); }
BOOL CColumnPanel::_CreateShortVideoPlayerMovieControls() {
  return _CreateFeedPlayer<CShortVideoPlayerMovieControls>();
}

BOOL CColumnPanel::_CreateSeedMovieControls() {
  if (_Content<CSeedMovieControls>()) return TRUE;
  CSeedMovieControls* const pContent = _AddContent(std::make_shared<CSeedMovieControls>());
  // Uses the column's second entry, while the grid built in the same mode shows the first. The
  // rectangle is 180 wide and 150 high with its corner at the origin.
  return pContent->Create(m_spColumnStackPanel, RECT{0, 0, 180, 150}, ChildAt(m_spColumnList, 1), this,
                                      m_strChannelPageID) &
         1;
}

// The contents the factory makes itself (carousels, game and sport columns):
// an existing one is reused; Create, then Layout.
template <typename T, typename... Args>
BOOL CColumnPanel::_CreateOwnContent(Args&&... args) {
  // The lookup lets a builder add the content beforehand and configure it, after which this call
  // finds that same object. Unlike the other creators it does not stop at an existing content:
  // Create and Layout run again, so the content must accept repeated creation.
  T* holder = _Content<T>();
  if (!holder) holder = _AddContent(std::make_shared<T>());
  holder->SetColumnKey(m_strColumnKey);
  const BOOL bOk = holder->Create(std::forward<Args>(args)...);
  // Runs whether or not Create succeeded, and gives the content the column's present width.
  holder->Layout(m_nColumnCount);
  return bOk & 1;
}

// The list under the currently selected title tab of the first entry. Creators that use it follow
// the tab, while those that call GetChannelListSubItem with 0, 0 always show the first list.
CComPtr<IRkData> CColumnPanel::_GetTitleTabList() {
  return GetChannelListSubItem(m_spColumnList, 0, _GetTitleTabIndex());
}

// Undoes a player column: the trailer or album player and the first grid go, the titles stay.
// Columns not marked as players are left untouched and TRUE is returned. The other player kinds,
// such as the feed players, are not covered by the loop.
BOOL CColumnPanel::_DestroyPlayerColumnContents() {
  if (!m_bIsPlayerColumn) return TRUE;
  for (ColumnContentKind emKind : {ColumnContentKind::kTrailerPlayer, ColumnContentKind::kAlbumPlayer}) {
    // The element is taken out of the stack first, while the content still exists to name it. A
    // kind the column does not hold gives null and skips this step.
    if (CColumnContentFrame* pPlayer = _ContentOfKind(emKind))
      RemoveFromStack(m_spColumnStackPanel, pPlayer->GetElement());
    _DestroyContent(emKind);
  }
  if (m_pMoviesControls) {
    RemoveFromStack(m_spColumnStackPanel, m_pMoviesControls->GetElement());
    m_pMoviesControls.reset();
  }
  // Hidden and marked as not created, so the column's state matches its missing contents.
  _SetRootHidden(TRUE);
  m_bIsCreated = FALSE;
  return TRUE;
}

// Every content the column holds, in the order of their kinds.
std::vector<CColumnContentFrame*> CColumnPanel::GetContentControls() const {
  // The pointers are borrowed: the column keeps ownership, and they go stale once _DestroyContents
  // or _DestroyContent has run. Contents without a frame are left out, so the result can be
  // shorter than m_vecContents. The grids, titles and grid holder are not part of it.
  std::vector<CColumnContentFrame*> vec;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (CColumnContentFrame* p = sp->GetContentFrame()) vec.push_back(p);
  return vec;
}

// Cuts the links from the contents to their parents but keeps the objects themselves.
// _DestroyContents is the call that removes them. The first grid is not handled in either
// function.
void CColumnPanel::_ReleaseContents() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ReleaseParent();
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->ResetParentFrame(nullptr, nullptr, nullptr);
  if (m_pColumnMoviesControlsHolder) m_pColumnMoviesControlsHolder->ResetParentFrame(nullptr, nullptr, nullptr);
}

void CColumnPanel::_DestroyContents() {
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->Destroy();
  m_pSecondMoviesControls.reset();
  // The holder's panel must leave the stack before the delete, since the panel is reached through
  // the holder.
  if (m_pColumnMoviesControlsHolder)
    RemoveFromStack(m_spColumnStackPanel, m_pColumnMoviesControlsHolder->GetStackPanel());
  delete m_pColumnMoviesControlsHolder;
  m_pColumnMoviesControlsHolder = nullptr;
  // Taken out first: a content that asks its column while it goes finds none.
  std::vector<std::unique_ptr<IColumnContent>> vecContents = std::move(m_vecContents);
  m_vecContents.clear();
  // The local vector frees the contents only when the function returns, so Destroy has run on the
  // whole set before the first of them is deleted.
  for (const std::unique_ptr<IColumnContent>& sp : vecContents) sp->Destroy();
}

// The thin wrappers from here on keep only the low bit of each answer. The builders join results
// with &=, so a success value has to be exactly 1 for the chain to stay true.
BOOL CColumnPanel::_Title(int nStyle, int nRows, BOOL bPageTurn) {
  return _CreateColumnTitle(nStyle, nRows, bPageTurn) & 1;
}

BOOL CColumnPanel::_SecondTitle(int nStyle, int nRows, BOOL bPageTurn) {
  return _CreateSecondColumnTitle(nStyle, nRows, bPageTurn) & 1;
}

// Arguments in order: rows, columns reserved beside the grid, offset into the list, card kind,
// paging buttons. _Grid(2, 2, 1, 1, 0) therefore asks for two rows, two reserved columns, offset
// 1, card kind 1 and no paging buttons.
BOOL CColumnPanel::_Grid(int nRows, int nReserved, int nOffset, int nCardKind, BOOL bPagingButtons) {
  return _CreateMoviesControls(nRows, nReserved, nOffset, nCardKind, 0, bPagingButtons) & 1;
}

// Must come before _Grid, which reads the flag to narrow the first grid and, in
// kColumnModeHoriTwoRows, to keep both rows. It only raises the flag: a list with one entry, or no
// list, leaves the earlier value.
void CColumnPanel::_CheckSecondGrid() {
  if (m_spColumnList && m_spColumnList->GetChildCount() > 1) m_bHasSecondMoviesControls = TRUE;
}

// No second entry means nothing to build, which counts as success so the builder's result does not
// depend on it.
BOOL CColumnPanel::_SecondGrid(int nCardKind) {
  return m_bHasSecondMoviesControls ? _CreateSecondMoviesControls(nCardKind) & 1 : TRUE;
}

// A record without the field gives the default. The player builders read the count once and use it
// both for the player and as the grid's offset.
int CColumnPanel::_GetPlayerColumnCount() {
  return rk_record::Number(m_spColumnList, L"player_column_count", kDefaultPlayerColumnCount);
}

namespace {
using K = ColumnContentKind;
constexpr int kKeep = ColumnModeRow::kKeep;
using E = ColumnModeEnd;

// Folds the bits of the given kinds into one mask. Builds(K::kTitle, K::kMoviesGrid) is the two
// bits joined by OR, and the trailing 0 makes an empty argument list yield 0 instead of failing to
// compile.
template <typename... Kinds>
constexpr std::uint64_t Builds(Kinds... kinds) {
  return (ColumnContentKindBit(kinds) | ... | 0);
}
}  // namespace

// One row per column mode. The builder makes the mode's contents in the
// order the mode needs (some titles follow the grid's rows, some contents
// follow the title).
std::span<const ColumnModeRow> GetColumnModeRows() {
  using P = CColumnPanel;
  // A row reads: mode, row count, title style, title page turn, grid paging, player flag, card
  // kind, ending, mask of the kinds built, builder, and in some rows a second mask. The literals
  // inside a builder are not read from its row, so change both together. The array is a function
  // static made on the first call, so the returned span and pointers into it stay valid
  // afterwards.
  static const ColumnModeRow kRows[] = {
      {kColumnModeCycleImage, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShownIfBuilt, Builds(K::kCycleImage),
       [](P& p, BOOL) {
         // The content is added here, ahead of _CreateOwnContent, so that its tag and ad panel
         // maker are set before Create runs. _CreateOwnContent then finds this same object by its
         // type.
         CCycleImageColumnPanel* pContent = p._Content<CCycleImageColumnPanel>();
         if (!pContent) pContent = p._AddContent(std::make_shared<CCycleImageColumnPanel>());
         pContent->SetStag(p.m_strColumnKey);
         pContent->SetFloatADPanelMaker(CFloatADPanelOf<CPopFloatADPanel>::Maker());
         return p._CreateOwnContent<CCycleImageColumnPanel>(p.m_spColumnTemplate.p,
                                                            p.m_spColumnList.p, p.m_strChannelPageID,
                                                            p.m_nColumnCount, p.m_pChannelPageCallBack, &p);
       },
       Builds(K::kCycleImage)},
      {kColumnModeHotFilter, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kShown, Builds(K::kHotFilter),
       [](P& p, BOOL) { return p._CreateHotFilterPanel() & 1; }},
      {kColumnModeSeed, 1, 1, TRUE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid, K::kSeed),
       [](P& p, BOOL) {
         BOOL r = p._Title(1, 1, 1);
         r &= p._Grid(1, 0, 0, 1, 0);
         r &= p._CreateSeedMovieControls() & 1;
         return r;
       },
       Builds(K::kSeed)},
      {kColumnModeHoriOneRow, 1, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         // One row cannot be cut any further, because the row loops need more than one, so here
         // the title may come before the grid.
         BOOL r = p._Title(2, 1, 1);
         r &= p._Grid(1, 0, 0, 1, 0);
         return r;
       }},
      {kColumnModeHoriTwoRows, 2, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kMoviesGrid, K::kSecondMoviesGrid), &P::_BuildHoriTwoRows},
      {kColumnModeHoriThreeRows, 3, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         // The grid comes first because it may drop rows. With 10 items it ends at one row, and
         // the title is then told 1 instead of 3.
         BOOL r = p._Grid(3, 0, 0, 1, 0);
         r &= p._Title(2, p.m_nRowCount, 1);
         return r;
       }},
      {kColumnModeVertOneRow, 1, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kSecondTitle, K::kMoviesGrid, K::kSecondMoviesGrid),
       [](P& p, BOOL) {
         // The second grid and the mask frame's title accompany the main ones. The check comes
         // first so that the main grid already leaves room.
         p._CheckSecondGrid();
         BOOL r = p._Grid(1, 0, 0, 2, 0);
         r &= p._SecondGrid(25);
         r &= p._Title(2, 1, 1);
         r &= p._SecondTitle(9, 1, 1);
         return r;
       }},
      {kColumnModeVertTwoRows, 2, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kMoviesGrid, K::kSecondMoviesGrid),
       [](P& p, BOOL) {
         // This mode is in neither row-cutting branch of _CreateMoviesControls, so m_nRowCount is
         // still 2 when the title reads it, however few items there are.
         p._CheckSecondGrid();
         BOOL r = p._Grid(2, 0, 0, 2, 0);
         r &= p._Title(2, p.m_nRowCount, 1);
         r &= p._SecondGrid(26);
         return r;
       }},
      {kColumnModeVertThreeRows, 3, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Grid(3, 0, 0, 2, 0);
         r &= p._Title(2, p.m_nRowCount, 1);
         return r;
       }},
      {kColumnModeBigMovie, 2, 2, TRUE, 1, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kBigMovie, K::kMoviesGrid),
       [](P& p, BOOL) {
         // The big panel takes item 0 of the list. The grid beside it is given offset 1 and two
         // reserved columns, and those numbers belong together with the panel's place.
         BOOL r = p._Title(2, 2, 1);
         r &= p._CreateBigMoviePanel(kTemplateBigMovie) & 1;
         r &= p._Grid(2, 2, 1, 1, 0);
         return r;
       }},
      {kColumnModeAd, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kHidden, Builds(K::kAd),
       [](P& p, BOOL) { return p._CreateColumnADControls() & 1; },
       Builds(K::kAd)},
      {kColumnModeHeightenBigMovie, 1, 2, FALSE, 0, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kBigMovie, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._CreateBigMoviePanel(kTemplateHeightenBigMovie) & 1;
         r &= p._Grid(1, 2, 5, 1, 0);
         return r;
       }},
      {kColumnModePieceMovies, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kPieceMovies),
       [](P& p, BOOL) {
         // Stays TRUE when the title is left out, so a hidden title does not fail the column.
         BOOL r = TRUE;
         // The record may ask for no title.
         if (rk_record::Text(p.m_spColumnList, L"strParam").Find(L"HiddenTitle=1") < 0) {
           // Written here rather than in the row, which says kKeep for both, so that a column
           // without a title keeps its earlier style and page-turn values.
           p.m_nTitleStyle = 2;
           p.m_bTitlePageTurn = FALSE;
           r &= p._Title(2, 2, 0);
         }
         r &= p._CreatePieceMoviesControls() & 1;
         return r;
       }},
      {kColumnModeMoviesHolder, kKeep, 2, TRUE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kGridHolder),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 1);
         r &= p._CreateColumnMoviesControlsHolder() & 1;
         return r;
       }},
      {kColumnModeMusicBigMovie, 1, 2, FALSE, 0, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kBigMovie, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._CreateBigMoviePanel(kTemplateMusicBigMovie) & 1;
         r &= p._Grid(1, 2, 10, 1, 0);
         return r;
       }},
      {kColumnModeMVBigMovie, 2, 2, FALSE, 0, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kBigMovie, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 0);
         r &= p._CreateBigMoviePanel(kTemplateMVBigMovie) & 1;
         r &= p._Grid(2, 3, 1, 1, 0);
         return r;
       }},
      {kColumnModeDetailMovie, 1, 2, FALSE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._Grid(1, 0, 0, kTemplateDetailMovie, 0);
         return r;
       }},
      {kColumnModeDetailBigMovie, 1, 2, FALSE, 0, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kBigMovie, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._CreateBigMoviePanel(kTemplateDetailMovie) & 1;
         r &= p._Grid(1, 2, 1, 1, 0);
         return r;
       }},
      {kColumnModeTicketsMovie, 1, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 1);
         r &= p._Grid(1, 0, 0, kTemplateTicketsMovie, 0);
         return r;
       }},
      {kColumnModePageControls, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kUntouched, Builds(K::kPageControls),
       [](P& p, BOOL) {
         // The ending of this mode is kUntouched, so the root stays hidden after the build.
         p._SetRootHidden(TRUE);
         return p._CreateColumnPageControls() & 1;
       },
       Builds(K::kPageControls)},
      {kColumnModePlayer, 2, 2, FALSE, kKeep, true, kKeep, E::kPlayer,
       Builds(K::kTitle, K::kTrailerPlayer, K::kMoviesGrid),
       [](P& p, BOOL) {
         // The player is made while the column counts as out of view, whatever the flag held
         // before a rebuild.
         p.m_bIsInVisibleArea = FALSE;
         const int nPlayerColumns = p._GetPlayerColumnCount();
         BOOL r = p._Title(2, 2, 0);
         r &= p._CreatePlayerMovieControls(nPlayerColumns) & 1;
         // The grid's offset is the player's column count: with a count of 6 the grid gets offset
         // 6 and two reserved columns. If any of the three parts fails, the kPlayer ending removes
         // the player and the grid again.
         r &= p._Grid(2, 2, nPlayerColumns, 1, 0);
         return r;
       },
       Builds(K::kTrailerPlayer)},
      {kColumnModeLabelFilter, 1, 3, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(3, 1, 1);
         r &= p._Grid(1, 0, 0, 1, 0);
         return r;
       }},
      {kColumnModeTopFollowTV, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShown, Builds(K::kTopFollowTV),
       [](P& p, BOOL) { return p._CreateTopFollowTVControls() & 1; }},
      {kColumnModeDarkHori, 1, 4, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildDark(kTemplateHoriMovie); }},
      {kColumnModeDarkVert, 1, 4, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildDark(kTemplateVertMovie); }},
      {kColumnModeAttentionVert, 1, 6, FALSE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(6, 1, 0);
         r &= p._Grid(1, 0, 0, 2, 0);
         return r;
       }},
      {kColumnModeScheduleHori, 1, 5, FALSE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildSchedule(kTemplateHoriMovie); }},
      {kColumnModeCycleImageRightChase, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShownIfBuilt,
       Builds(K::kRightChase), &P::_BuildRightChase,
       Builds(K::kRightChase)},
      {kColumnModeChannelList, 1, kKeep, kKeep, 0, false, kKeep, E::kChannelList, Builds(K::kChannelList),
       [](P& p, BOOL) { return p._CreateChannelListControls() & 1; }},
      {kColumnModeStarHead, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kShownAlways, Builds(K::kStarHead),
       [](P& p, BOOL) { return p._CreateColumnStarHeadControls() & 1; }},
      {kColumnModeHotSpotsPlayer, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kShown, Builds(K::kHotSpotsPlayer),
       [](P& p, BOOL bRefreshByUser) { return p._CreateHotSpotsPlayerMovieControls(bRefreshByUser) & 1; }},
      {kColumnModeCycleImageRightChaseExpand, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShownIfBuilt,
       Builds(K::kRightChaseExpand),
       &P::_BuildRightChaseExpand,
       Builds(K::kRightChaseExpand)},
      {kColumnModeAlbumAnnualCheck, 1, 8, TRUE, 1, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kSecondTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildAlbumTitled(1, kTemplateAlbumAnnualCheck); }},
      {kColumnModeAlbumCoreTitleGrid, 2, 8, TRUE, 1, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kSecondTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildAlbumTitled(2, kTemplateAlbumCoreTitle); }},
      {kColumnModeAlbumStar, 1, 8, TRUE, 1, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(8, 1, 1);
         r &= p._Grid(1, 0, 0, kTemplateAlbumStar, 0);
         return r;
       }},
      {kColumnModeCycleRightExpand, 2, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 1);
         r &= p._Grid(2, 0, 0, kTemplateCycleRightExpand, 0);
         return r;
       }},
      {kColumnModeExpandAlbum, 1, 8, TRUE, 1, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(8, 1, 1);
         r &= p._Grid(1, 0, 0, kTemplateExpandAlbumMovie, 0);
         return r;
       }},
      {kColumnModeAlbumPlayer, 1, 8, TRUE, kKeep, true, kKeep, E::kPlayer,
       Builds(K::kTitle, K::kAlbumPlayer, K::kMoviesGrid),
       [](P& p, BOOL) {
         p.m_bIsInVisibleArea = FALSE;
         p.m_bShowColumnBg = TRUE;  // the album page's background
         BOOL r = p._Title(8, 1, 1);
         // Made before the grid, like the trailer player in the other player modes. Its row count
         // is the 1 that _ApplyModeRow took from this row.
         r &= p._CreateAlbumPlayerMovieControls() & 1;
         r &= p._Grid(1, 2, 0, kTemplateExpandAlbumMovie, 0);
         return r;
       }},
      {kColumnModePlayerPaged, 2, 2, TRUE, kKeep, true, kKeep, E::kPlayer,
       Builds(K::kTitle, K::kTrailerPlayer, K::kMoviesGrid), &P::_BuildPagedPlayer,
       Builds(K::kTrailerPlayer)},
      {kColumnModeScheduleVert, 1, 5, FALSE, 0, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) { return p._BuildSchedule(kTemplateVertMovie); }},
      {kColumnModeOfficialPlayer, 2, 2, TRUE, kKeep, true, kKeep, E::kPlayer,
       Builds(K::kTitle, K::kTrailerPlayer, K::kMoviesGrid), &P::_BuildPagedPlayer,
       Builds(K::kTrailerPlayer)},
      {kColumnModeAlbumPlayerTwoRows, 2, 2, TRUE, kKeep, true, kKeep, E::kPlayer,
       Builds(K::kTitle, K::kAlbumPlayer, K::kMoviesGrid),
       [](P& p, BOOL) {
         p.m_bIsInVisibleArea = FALSE;
         BOOL r = p._Title(2, 2, 1);
         r &= p._CreateAlbumPlayerMovieControls() & 1;
         r &= p._Grid(2, 2, 0, 1, 0);
         return r;
       },
       Builds(K::kAlbumPlayer)},
      {kColumnModeAlbumCoreTitle, 2, 8, FALSE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kSecondTitle, K::kAlbumCoreTitle),
       [](P& p, BOOL) {
         BOOL r = p._Title(8, 2, 0);
         r &= p._CreateAlbumCoreTitleControls() & 1;
         // The second title uses style 9 with one row, regardless of the two rows the first title
         // is given.
         r &= p._SecondTitle(9, 1, 1);
         return r;
       }},
      {kColumnModeAccountCidList, 1, kKeep, kKeep, kKeep, false, kKeep, E::kShown, Builds(K::kAccountCidList),
       [](P& p, BOOL) { return p._CreateAccountCidListControls() & 1; }},
      {kColumnModeSingleGame, 2, 2, FALSE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 0);
         r &= p._Grid(2, 0, 0, kTemplateSingleGame, 0);
         return r;
       }},
      {kColumnModeCycleImageRightChaseAd, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShownIfBuilt,
       Builds(K::kRightChase), &P::_BuildRightChase},
      {kColumnModeGameHot, 1, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._Grid(1, 0, 0, kTemplateGameHotVH, 0);
         return r;
       }},
      {kColumnModeGameMatch, 1, 11, FALSE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kGameMatch),
       [](P& p, BOOL) {
         BOOL r = p._Title(11, 1, 0);
         r &= p._CreateOwnContent<CColumnContentGameMatch>(p.m_spColumnStackPanel.p,
                                                           p.m_spColumnList.p, p.m_strChannelPageID,
                                                           p.m_nColumnCount, p.m_lColumnIndex,
                                                           p.m_pChannelPageCallBack, &p);
         return r;
       }},
      {kColumnModeRank, 1, 10, kKeep, kKeep, false, kKeep, E::kUntouched, Builds(K::kTitle, K::kRank),
       [](P& p, BOOL) {
         BOOL r = p._Title(10, 1, 0);
         r &= p._CreateRankMovieControls() & 1;
         SetImageBackground(p.m_spColumnTemplate, L"@lumenkitres:VideoStorePanel\\RankPage\\column_bg.svg");
         p.m_spColumnTemplate->SetMargin(0, 0, 12, 20);
         // The ending kUntouched does not show the root, so this builder does it itself, after the
         // picture and margin are set. m_spColumnTemplate must exist here, because SetMargin is
         // called directly on it.
         p._SetRootHidden(FALSE);
         return r;
       }},
      {kColumnModeRankStarRepresentative, kKeep, kKeep, kKeep, kKeep, false, kKeep, E::kShown, Builds(K::kRankStar),
       [](P& p, BOOL) { return p._CreateRankStarRepresentativeMoviesPanel() & 1; }},
      {kColumnModeMovieTheater, 1, 2, kKeep, kKeep, false, kTemplateMovieTheater, E::kUntouched,
       Builds(K::kTitle, K::kBaseControls),
       [](P& p, BOOL) {
         // This builder does not touch the root's visibility and neither does its ending, so the
         // column stays as visible or hidden as it was before.
         BOOL r = p._Title(2, 1, 1);
         r &= p._CreateBaseControlsKind46() & 1;
         return r;
       }},
      {kColumnModeMyGames, 1, 2, FALSE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMyGames),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 0);
         r &= p._CreateOwnContent<CColumnMyGamesContainer>(p.m_spColumnStackPanel.p,
                                                           p.m_spColumnList.p, p.m_strChannelPageID,
                                                           p.m_nColumnCount, p.m_lColumnIndex,
                                                           p.m_pChannelPageCallBack, &p);
         return r;
       }},
      {kColumnModeAdTwo, 1, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 1);
         r &= p._Grid(1, 0, 0, kTemplateAdTwo, 0);
         return r;
       }},
      {kColumnModeGuessChasing, 1, 12, kKeep, kKeep, false, kTemplateGuessChasing, E::kUntouched,
       Builds(K::kTitle, K::kBaseControls),
       [](P& p, BOOL) {
         BOOL r = p._Title(12, 1, 0);
         r &= p._CreateBaseControlsKind48() & 1;
         // The header is marked and the page asked for its strip after the row of cards exists,
         // because the strip is given this column to talk to.
         p._MarkGuessChaseHeader();
         p._AskTopGuessChaseControls();
         return r;
       }},
      {kColumnModeGuessChasePlayer, 1, kKeep, kKeep, kKeep, true, kKeep, E::kShown, Builds(K::kGuessChasePlayer),
       [](P& p, BOOL) { return p._CreateGuessChasePlayerMovieControls() & 1; },
       Builds(K::kGuessChasePlayer)},
      {kColumnModeGuessChasingRankingVert, 2, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 1);
         r &= p._Grid(2, 0, 0, kTemplateGuessChasingRankingVertMovie, 0);
         return r;
       }},
      {kColumnModeGuessChasingList, 2, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kGuessChasingList),
       [](P& p, BOOL) {
         // The title is told one row, though the mode row sets m_nRowCount to 2. The list panel
         // creates its own content and does not go through _Grid, so no row is cut here.
         BOOL r = p._Title(2, 1, 1);
         r &= p._CreateGuessChasingMovieListPanel() & 1;
         return r;
       }},
      {kColumnModeRankHotSearch, 1, 13, kKeep, kKeep, false, kKeep, E::kUntouched,
       Builds(K::kTitle, K::kRankHotSearch),
       [](P& p, BOOL) {
         BOOL r = p._Title(13, 1, 0);
         r &= p._CreateRankHotSearchControls() & 1;
         // An ARGB value: alpha 0x80 of 0xFF lets about half of what lies behind show through a
         // dark grey. As with the rank column, the builder shows the root itself.
         SetColorBackground(p.m_spColumnTemplate, 0x8044444F);
         p.m_spColumnTemplate->SetMargin(0, 0, 12, 20);
         p._SetRootHidden(FALSE);
         return r;
       }},
      {kColumnModeNewFeedsPlayer, 1, kKeep, kKeep, kKeep, true, kKeep, E::kShown, Builds(K::kNewFeedsPlayer),
       [](P& p, BOOL) { return p._CreateNewFeedsPlayerMovieControls() & 1; },
       Builds(K::kNewFeedsPlayer)},
      {kColumnModeGuessChaseTopFilter, 1, 12, kKeep, kKeep, false, kTemplateTopGuessChasing, E::kUntouched,
       Builds(K::kTitle, K::kTopGuessChaseFilter),
       [](P& p, BOOL) {
         BOOL r = p._Title(12, 1, 0);
         // Counted as made whatever the strip answered.
         p._CreateGuessChasingTopFilterPanel();
         p._MarkGuessChaseHeader();
         return r;
       }},
      {kColumnModeNewFeedsPlayerTwo, 1, kKeep, kKeep, kKeep, true, kKeep, E::kShown, Builds(K::kNewFeedsPlayer),
       [](P& p, BOOL) { return p._CreateNewFeedsPlayerMovieControls() & 1; },
       Builds(K::kNewFeedsPlayer)},
      {kColumnModeGameRecommend, 1, 2, kKeep, kKeep, false, kTemplateGameRecommend, E::kUntouched,
       Builds(K::kTitle, K::kBaseControls),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 1);
         r &= p._CreateBaseControlsKind54() & 1;
         return r;
       }},
      {kColumnModeShortToLongVideo, 2, 2, kKeep, kKeep, true, kTemplateShortToLongVideo, E::kHidden,
       Builds(K::kTitle, K::kShortToLongVideo),
       [](P& p, BOOL) {
         // The ending is kHidden, so the column is built and counts as created, but its root is
         // hidden when _CreateColumnPanel returns. The sport and short video players end the same
         // way.
         BOOL r = p._Title(2, 2, 1);
         r &= p._CreateShortToLongVideoControls() & 1;
         return r;
       },
       Builds(K::kShortToLongVideo)},
      {kColumnModeHoriTwoRowsAlbum, 2, 2, TRUE, kKeep, false, kKeep, E::kShown,
       Builds(K::kTitle, K::kMoviesGrid, K::kSecondMoviesGrid), &P::_BuildHoriTwoRows},
      {kColumnModeFocusImageBingeWatching, kKeep, kKeep, kKeep, 0, false, kKeep, E::kShownIfBuilt,
       Builds(K::kBingeWatching),
       [](P& p, BOOL) {
         CFocusImageBingeWatchingColumnPanel* pContent = p._Content<CFocusImageBingeWatchingColumnPanel>();
         if (!pContent) pContent = p._AddContent(std::make_shared<CFocusImageBingeWatchingColumnPanel>());
         pContent->SetStag(p.m_strColumnKey);
         pContent->SetFloatADPanelMaker(CFloatADPanelOf<CPopFloatADPanel>::Maker());
         // Besides the tag and ad panel maker, this carousel needs a maker for its controls, and
         // it also has to be set before Create.
         pContent->SetControlsMaker(&CFocusImageBingeWatchingControls::Make);
         return p._CreateOwnContent<CFocusImageBingeWatchingColumnPanel>(p.m_spColumnTemplate.p, p.m_spColumnList.p,
             p.m_strChannelPageID, p.m_nColumnCount, p.m_pChannelPageCallBack, &p, &p);
       },
       Builds(K::kBingeWatching)},
      {kColumnModeSportPlayer, 2, 2, TRUE, kKeep, true, kTemplateHoriMovie, E::kHidden,
       Builds(K::kTitle, K::kSportPlayer),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 1);
         r &= p._CreateSportPlayerMovieControls() & 1;
         return r;
       },
       Builds(K::kSportPlayer)},
      {kColumnModeShortVideoPlayer, 2, 2, TRUE, kKeep, true, kTemplateHoriMovie, E::kHidden,
       Builds(K::kTitle, K::kShortVideoPlayer),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 2, 1);
         r &= p._CreateShortVideoPlayerMovieControls() & 1;
         return r;
       },
       Builds(K::kShortVideoPlayer)},
      {kColumnModeGameHotTwoRows, 2, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         // Grid before title, as in the other modes that can lose rows. With 9 items 9 < 14 holds,
         // so one row is left, the mode becomes kColumnModeGameHot, and the title gets 1.
         BOOL r = p._Grid(2, 0, 0, kTemplateGameHotVH, 0);
         r &= p._Title(2, p.m_nRowCount, 1);
         return r;
       }},
      {kColumnModeGameHotThreeRows, 3, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kMoviesGrid),
       [](P& p, BOOL) {
         BOOL r = p._Grid(3, 0, 0, kTemplateGameHotVH, 0);
         r &= p._Title(2, p.m_nRowCount, 1);
         return r;
       }},
      {kColumnModeSportMatch, 1, 2, TRUE, kKeep, false, kKeep, E::kShown, Builds(K::kTitle, K::kSportMatch),
       [](P& p, BOOL) {
         BOOL r = p._Title(2, 1, 1);
         // Sized by the column's layout pass, not here.
         CColumnSportMatchControls* pContent = p._Content<CColumnSportMatchControls>();
         if (!pContent) pContent = p._AddContent(std::make_shared<CColumnSportMatchControls>());
         pContent->SetColumnKey(p.m_strColumnKey);
         r &= pContent->Create(p.m_spColumnStackPanel.p, p._GetTitleTabList().p, p.m_strChannelPageID,
                               p.m_nColumnCount, p.m_lColumnIndex, p.m_pChannelPageCallBack, &p) &
              1;
         return r;
       }},
  };
  return kRows;
}

// A linear search that returns the first match, so a second row for the same mode would not be
// reached. An unknown mode yields nullptr, which the caller must test.
const ColumnModeRow* FindColumnModeRow(int emMode) {
  for (const ColumnModeRow& row : GetColumnModeRows())
    if (row.emMode == emMode) return &row;
  return nullptr;
}

// Builders that more than one row shares.
BOOL CColumnPanel::_BuildHoriTwoRows(CColumnPanel& p, BOOL) {
  // Raises the second-grid flag before the first grid reads it. With a second entry in
  // kColumnModeHoriTwoRows, both rows stay even for 5 items; without one, 5 < 14 leaves a single
  // row. kColumnModeHoriTwoRowsAlbum shares this builder but is in no row-cutting branch, so it
  // keeps two rows either way.
  p._CheckSecondGrid();
  BOOL r = p._Grid(2, 0, 0, 1, 0);
  r &= p._Title(2, p.m_nRowCount, 1);
  r &= p._SecondGrid(25);
  return r;
}

BOOL CColumnPanel::_BuildRightChase(CColumnPanel& p, BOOL) {
  // Reuses the carousel on a rebuild. The tag and the maker are set again each time, since
  // _CreateOwnContent will run Create once more.
  CCycleImageRightChaseColumnPanel* pContent = p._Content<CCycleImageRightChaseColumnPanel>();
  if (!pContent) pContent = p._AddContent(std::make_shared<CCycleImageRightChaseColumnPanel>());
  pContent->SetStag(p.m_strColumnKey);
  pContent->SetFloatADPanelMaker(CFloatADPanelOf<CPopFloatADPanel>::Maker());
  return p._CreateOwnContent<CCycleImageRightChaseColumnPanel>(p.m_spColumnTemplate.p, p.m_spColumnList.p,
                                                               p.m_strChannelPageID, p.m_nColumnCount,
                                                               p.m_pChannelPageCallBack, &p);
}

BOOL CColumnPanel::_BuildRightChaseExpand(CColumnPanel& p, BOOL) {
  CCycleImageRightChaseExpandColumnPanel* pContent = p._Content<CCycleImageRightChaseExpandColumnPanel>();
  if (!pContent) pContent = p._AddContent(std::make_shared<CCycleImageRightChaseExpandColumnPanel>());
  pContent->SetStag(p.m_strColumnKey);
  pContent->SetFloatADPanelMaker(CFloatADPanelOf<CPopFloatADPanel>::Maker());
  // Lets the expanding carousel make a column of this same class inside itself. It must be set
  // before Create, like the ad panel maker.
  pContent->SetNestedColumnMaker(CExpandNestedColumnOf<CColumnPanel>::Maker());
  return p._CreateOwnContent<CCycleImageRightChaseExpandColumnPanel>(p.m_spColumnTemplate.p, p.m_spColumnList.p,
                                                                     p.m_strChannelPageID, p.m_nColumnCount,
                                                                     p.m_pChannelPageCallBack, &p);
}

BOOL CColumnPanel::_BuildPagedPlayer(CColumnPanel& p, BOOL) {
  // Same parts in the same order as the kColumnModePlayer builder. The difference is the title's
  // last argument, which turns page turning on here, so a change to one will often be needed in
  // the other.
  p.m_bIsInVisibleArea = FALSE;
  const int nPlayerColumns = p._GetPlayerColumnCount();
  BOOL r = p._Title(2, 2, 1);
  r &= p._CreatePlayerMovieControls(nPlayerColumns) & 1;
  r &= p._Grid(2, 2, nPlayerColumns, 1, 0);
  return r;
}

// The card kind is what separates the horizontal and vertical dark modes. The background is
// painted last and regardless of the result. Its alpha of 0xFF makes it fully opaque, unlike the
// rank column's colour.
BOOL CColumnPanel::_BuildDark(int nCardKind) {
  BOOL r = _Title(4, 1, 1);
  r &= _Grid(1, 0, 0, nCardKind, 0);
  SetColorBackground(m_spColumnStackPanel, 0xFF1F1F1F);
  return r;
}

BOOL CColumnPanel::_BuildSchedule(int nCardKind) {
  BOOL r = _Title(5, 1, 0);
  r &= _Grid(1, 0, 0, nCardKind, 1);
  // Comes after the grid, so the grid already exists when today's tab is picked. The title can be
  // missing, because _CreateColumnTitle succeeds without making one when the column has no
  // template.
  if (m_pColumnTitleControls) m_pColumnTitleControls->SelectTodayTab();
  return r;
}

// Both titles come before the grid. That works with two rows as well, because the modes that use
// this builder are not among those whose rows are cut.
BOOL CColumnPanel::_BuildAlbumTitled(int nRows, int nCardKind) {
  BOOL r = _Title(8, 1, 1);
  r &= _SecondTitle(9, 1, 1);
  r &= _Grid(nRows, 0, 0, nCardKind, 0);
  return r;
}

// The guess-chasing row asks the page for its top strip, which the page makes
// once and keeps; the strip tells this row its paging offset.
void CColumnPanel::_AskTopGuessChaseControls() {
  // Does nothing once the strip is known, so a rebuild does not ask again. The pointer is borrowed
  // from the page, and _ForgetTopGuessChaseControls must run before this column goes away.
  if (!m_pChannelPageCallBack || m_pTopGuessChaseControls) return;
  m_pTopGuessChaseControls = m_pChannelPageCallBack->GetTopGuessChaseControls(this, this, 0, 0, 0);
}

void CColumnPanel::_ForgetTopGuessChaseControls() {
  // The strip is told first, while the pointer is still there, so that it drops its references to
  // this column. After that the member is cleared and a later build may ask the page again.
  if (m_pTopGuessChaseControls) m_pTopGuessChaseControls->ForgetColumn(this, this);
  m_pTopGuessChaseControls = nullptr;
}

void CColumnPanel::_MarkGuessChaseHeader() {
  if (m_spColumnTemplate) m_spColumnTemplate->SetSlot(184, PwSlotValue::MakeInt(1));
  // Changed even when there is no template to mark.
  m_bBaseControlsFollowPaging = FALSE;
}

// Runs before the builder, because creators read these members: the album player and the rank
// panels take m_nRowCount, for example. A kKeep entry leaves the member with its earlier value,
// which on a rebuilt column may come from the previous mode.
void CColumnPanel::_ApplyModeRow(const ColumnModeRow& row) {
  if (row.nRows != ColumnModeRow::kKeep) m_nRowCount = row.nRows;
  if (row.nTitleStyle != ColumnModeRow::kKeep) m_nTitleStyle = row.nTitleStyle;
  if (row.nTitlePageTurn != ColumnModeRow::kKeep) m_bTitlePageTurn = row.nTitlePageTurn;
  if (row.nGridPaging != ColumnModeRow::kKeep) m_bEnableGridPaging = row.nGridPaging;
  // Only ever raised here: a row with false leaves the flag as it is. _DestroyPlayerColumnContents
  // depends on it being set, as it is in the rows that end with kPlayer.
  if (row.bPlayer) m_bIsPlayerColumn = TRUE;
  if (row.nCardKind != ColumnModeRow::kKeep) m_nCardKind = row.nCardKind;
}

// Entry point for building or rebuilding a column. The return value is the builder's result, while
// m_bIsCreated follows the row's ending, so the two can differ: under kShown, a good title and a
// failed grid give FALSE but still leave the column shown and marked as created.
BOOL CColumnPanel::_CreateColumnPanel(int emMode, int nGetMethod, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel",
             L"%s--->enter 通栏索引(%ld), emColumnTemplateMode(%d), lGetMethod(%d)",
             L"CColumnPanel::_CreateColumnPanel", static_cast<long>(m_lColumnIndex), emMode, nGetMethod);
  // Stored before the checks, so even a call that returns FALSE early has changed the mode.
  m_emColumnTemplateMode = emMode;
  // A column made ahead of its page may be built without a list, and its titles receive the record
  // later. In other cases a missing list stops the build before anything is created or hidden.
  if (!m_bIsPreCreated && !m_spColumnList) return FALSE;
  const ColumnModeRow* pRow = FindColumnModeRow(emMode);
  if (!pRow) {
    _SetRootHidden(TRUE);
    COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel", L"%s 未知的通栏类型:%d", L"CColumnPanel::_CreateColumnPanel",
               emMode);
    return FALSE;
  }
  // Defaults first, then the builder. The builder may lower m_emColumnTemplateMode, but pRow still
  // points at the row of the requested mode, so the ending below does not change with it.
  _ApplyModeRow(*pRow);
  BOOL r = pRow->pfnBuild(*this, bRefreshByUser) & 1;
  ++s_nContentsRevision;  // grids may have come
  switch (pRow->emEnd) {
    case ColumnModeEnd::kShown: _SetRootHidden(FALSE); m_bIsCreated = TRUE; break;
    // Shown either way, but marked as created only when the build succeeded.
    case ColumnModeEnd::kShownIfBuilt: _SetRootHidden(FALSE); m_bIsCreated = r; break;
    case ColumnModeEnd::kHidden: _SetRootHidden(TRUE); m_bIsCreated = TRUE; break;
    case ColumnModeEnd::kUntouched: m_bIsCreated = TRUE; break;
    case ColumnModeEnd::kChannelList:
      // The list is shown before its root, and the page restacks its columns last, when this one
      // is already visible and marked as created.
      if (CChannelListControls* const pContent = _Content<CChannelListControls>()) pContent->Show(5);
      _SetRootHidden(FALSE);
      m_bIsCreated = TRUE;
      if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
      break;
    // Also overrides the result: the caller gets TRUE even if the builder failed.
    case ColumnModeEnd::kShownAlways: _SetRootHidden(FALSE); m_bIsCreated = TRUE; r = TRUE; break;
    case ColumnModeEnd::kPlayer:
      // All or nothing: one failed part, such as an empty grid, removes the player that was
      // already made. The titles stay, and the column ends hidden and not created.
      if (r) {
        _SetRootHidden(FALSE);
        m_bIsCreated = TRUE;
      } else {
        // A player column that failed keeps neither its player nor its grid.
        _DestroyPlayerColumnContents();
        _SetRootHidden(TRUE);
        m_bIsCreated = FALSE;
      }
      break;
  }
  // Reached after both success and failure of the builder, once the root's visibility is settled.
  // The early returns for a missing list and an unknown mode skip it.
  _ReSize();
  return r;
}
