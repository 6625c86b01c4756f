// What the column panel does for its contents and its page: the column
// callback's operations, the channel-list, hot filter and guess-chase
// callbacks, and the page's operations on one column. Nearly all of them
// hand the call to one content or to the page; nothing happens (or the
// neutral answer comes back) when that content or the page is missing.
#include <utility>

#include "ContentColumns/AlbumControls.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Filters/ChannelListControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ColumnPanel/ColumnPanelInternal.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "ColumnPanel/ExpandOrRecoverAlbum.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "Filters/HotFilterControls.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "ContentColumns/SeedMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "Filters/TopFilterControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"

// Calls from the contents and the page are routed here in three ways: a loop over m_vecContents
// that lets the contents decide through their IColumnContent methods, a _Content<T>() lookup that
// picks out one kind, or a forward to m_pChannelPageCallBack. m_emColumnTemplateMode gates the
// operations that make sense in certain modes only, and m_spColumnList supplies the record behind
// requests and rank lists. m_nSelectedPosition is shared by the two card-marking methods, with -1
// standing for no card yet. Strings cross to the page as freshly allocated BSTRs, while the two
// BSTR entry points that come the other way free what they are given unless a content takes it.
#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

// Column callback -------------------------------------------------------------

BOOL CColumnPanel::EnableNextPageButton() {
  return m_pMoviesControls ? m_pMoviesControls->EnableNextPageButton() : FALSE;
}

// Decides between data already held and a new request. When the first entry has 9 or more children
// the column is rebuilt from m_spColumnList and nothing is fetched; with 8 children, or no entry,
// the next page is requested. The argument plays no part in the choice.
void CColumnPanel::OnRequestMoreData(int) {
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0);
  if (spEntry && spEntry->GetChildCount() >= 9) {
    ResetColumnList(m_spColumnList, FALSE, FALSE);
    return;
  }
  CString strParam;
  RequestNextPageData(FALSE, FALSE, strParam);
}

// Trades one 200-wide grid column for the seed panel. It does nothing outside seed mode or before
// the template and the grid exist, so m_bIsShowSeedPanel keeps its old value in those cases.
void CColumnPanel::ShowSeedPanel(BOOL bShow) {
  if (m_emColumnTemplateMode != kColumnModeSeed || !m_spColumnTemplate || !m_pMoviesControls) return;
  m_bIsShowSeedPanel = bShow;
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetSeedNarrow(bShow);
  SIZE size{};
  // The current size is read first because only the width changes; the height is handed back as it
  // was.
  m_pMoviesControls->GetSize(size);
  // With 6 columns, showing gives the grid 5 * 200 = 1000 and puts the seed panel at x 1020.
  // Hiding gives 1200 and moves the panel to 1220, beyond the 1200 that SetColumnHeight uses for
  // the column's width.
  const int nWidth = (bShow ? m_nColumnCount - 1 : m_nColumnCount) * 200;
  m_pMoviesControls->SetSize(nWidth, size.cy);
  if (CSeedMovieControls* const pContent = _Content<CSeedMovieControls>()) pContent->SetPos(nWidth + 20, 45);
}

// Zero is passed through as zero so that a column can collapse completely; any other height gets
// 10 added, so 300 becomes 310.
void CColumnPanel::SetColumnHeight(int nHeight) {
  if (m_spColumnTemplate) m_spColumnTemplate->SetSize(m_nColumnCount * 200, nHeight == 0 ? 0 : nHeight + 10);
}

// The notice is checked against the current online state, and then takes the same path as a
// reported change with -1, the value of VARIANT_TRUE.
void CColumnPanel::OnNetConnected() {
  if (!base::GetOnLine()) return;
  OnNetConnectionChanged(-1);
}

// Only VARIANT_TRUE, which is -1, gets past the first test. A lost connection (0) is dropped here
// and no grid or content hears of it, and a caller passing plain 1 would be ignored too.
void CColumnPanel::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  if (vbConnected != -1) return;
  if (m_pMoviesControls) m_pMoviesControls->OnNetConnectionChanged(vbConnected);
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->OnNetConnectionChanged(vbConnected);
  // The contents that reload their pictures when the network is back.
  constexpr std::uint64_t uReloading = ColumnContentKindBit(ColumnContentKind::kBigMovie) |
                                       ColumnContentKindBit(ColumnContentKind::kRightChase) |
                                       ColumnContentKindBit(ColumnContentKind::kRightChaseExpand);
  // The mask keeps the notice to the three kinds listed above; a content of another kind in the
  // same column is passed over.
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (uReloading & ColumnContentKindBit(sp->GetContentKind())) sp->OnNetConnectionChanged(vbConnected);
}

void CColumnPanel::SetChannelListParam(const CString& strParam) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnChannelListParam(strParam);
}

// The first string is remembered even when there is no page to tell. The page gets the choice
// before it is asked to show the list, so the panel opens with the filter already reported. Only a
// fourth string of "0" opens the panel; other values just report the click.
void CColumnPanel::OnHotFilterClick(const CString& a, const CString& b, const CString& c, const CString& d) {
  m_strHotFilterKey = a;
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(a), SysAllocString(b), SysAllocString(c),
                                                 SysAllocString(d), 0);
  if (d == L"0") m_pChannelPageCallBack->OnShowChannelListPanel();
}

// Starts play on one card of this column, or passes it on. Card indexes run from 0, so an index
// equal to the item count means one past the end: with 12 cards, 11 plays here and 12 goes to the
// column after this one.
void CColumnPanel::OnUserHotSpotsPlayer(IRkData* pCardPos, int nMovieIndex) {
  static const wchar_t* const kFunc = L"CColumnPanel::OnUserHotSpotsPlayer";
  COLUMN_LOG(kFunc, L"[%s] enter iMovieIndex = %d", kFunc, nMovieIndex);
  if (!_Content<CHotSpotsPlayerMovieControls>()) return;
  if (nMovieIndex == _Content<CHotSpotsPlayerMovieControls>()->GetItemCount()) {
    // Play runs past the column's last card: the next column takes it.
    if (m_pChannelPageCallBack)
      m_pChannelPageCallBack->OnSetPlayerIndex(static_cast<int>(m_lColumnIndex) + 1, nMovieIndex, 0, 0);
    return;
  }
  // This column's player is set up first, then the page resets the play state of the hot-spots
  // columns other than this one. The index passed as the exception is what keeps the play just
  // started from being reset.
  _Content<CHotSpotsPlayerMovieControls>()->SetPlayerFrame(m_lColumnIndex, pCardPos, nMovieIndex, FALSE);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ResetHotSpotsPlayStateExcept(static_cast<int>(m_lColumnIndex));
}

void CColumnPanel::ToggleHotSpotsAutoPlay() {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ToggleHotSpotsPlay(static_cast<int>(m_lColumnIndex));
}

BOOL CColumnPanel::IsHotSpotsPlayerActive() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsHotSpotsPlayerActive() : FALSE;
}

void CColumnPanel::SetTitleEnabled(BOOL bEnabled) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetTitleEnabled(bEnabled);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetTitleEnabled(bEnabled);
}

int CColumnPanel::GetAlbumTitleRowCount() {
  return _Content<CAlbumCoreTitleControls>() ? _Content<CAlbumCoreTitleControls>()->GetRowCount() : 0;
}

// The string is not used: the size comes from the column count and a fixed entry of the height
// table. Template and stack panel get the same width and height, and the margin is cleared so that
// the stack panel fills the template from its top left corner.
void CColumnPanel::ResizeRankColumn(const CString&) {
  if (m_emColumnTemplateMode != kColumnModeHotFilter) return;
  const int w = m_nColumnCount * 200;
  const int h = g_nColumnModeHeights[2];
  if (m_spColumnTemplate) m_spColumnTemplate->SetSize(w, h);
  if (m_spColumnStackPanel) {
    m_spColumnStackPanel->SetSize(w, h);
    m_spColumnStackPanel->SetMargin(0, 0, 0, 0);
  }
}

void CColumnPanel::SetPageRefreshFlag(BOOL bFlag) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetPageRefreshFlag(bFlag);
}

// Returns -1 when there is no list or no result grid, which lets a caller tell that apart from a
// grid holding 0 posters.
int CColumnPanel::GetChannelListPosterCount() const {
  CChannelListControls* const pList = _Content<CChannelListControls>();
  const CFilterMoviesControls* pGrid = pList ? pList->GetResultPanel().GetMoviesControls().get() : nullptr;
  return pGrid ? pGrid->GetItemCount() : -1;
}

// Also the gate for RefreshChannelListResult and RefreshChannelListData, and a field of the scroll
// snapshot. Without a page the answer is FALSE, so those refreshes do nothing.
BOOL CColumnPanel::IsChannelListPanelShown() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsShowingChannelList() : FALSE;
}

void CColumnPanel::SetPlayStatisticParams(const CString& strParams) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPlayStatisticParams(strParams);
}

void CColumnPanel::PlayItemAt(int nIndex, int nValue) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnPlayItemAt(nIndex, nValue);
}

void CColumnPanel::CreateAlbumRow(int nAlbumIndex, int nValue) { _CreateAlbumControls(nAlbumIndex, nValue); }

// Opens the row for one album, building the row's content on first use and reusing it later. The
// album is looked up in m_spOriginColumnList under the current title tab; when the list or the
// album is missing the method returns FALSE before any state changes. Create's own answer is
// returned only by the call that builds the content; calls that reuse it return TRUE.
BOOL CColumnPanel::_CreateAlbumControls(int nAlbumIndex, int nValue) {
  if (!m_spOriginColumnList) return FALSE;
  CComPtr<IRkData> spItem = GetNestedDataItem(m_spOriginColumnList, 0, _GetTitleTabIndex(), nAlbumIndex);
  if (!spItem) return FALSE;
  // Set only after the album was found, so a failed lookup does not turn the column into an album
  // row.
  m_bIsAlbumRow = TRUE;
  BOOL bResult = TRUE;
  CAlbumControls* pAlbum = _Content<CAlbumControls>();
  if (!pAlbum) {
    // The content joins m_vecContents before it is created, so the loops in the other methods
    // reach it from here on. Key and mask are set ahead of Create.
    pAlbum = _AddContent(std::make_shared<CAlbumControls>());
    pAlbum->SetColumnKey(m_strColumnKey);
    // A query for the image interface: spMask is null when the mask element does not support it.
    CComQIPtr<IPwImageStatic> spMask(m_spColumnMask);
    pAlbum->SetColumnMask(spMask);
    bResult = pAlbum->Create(m_spColumnMaskStackPanel, spItem, kTemplateExpandAlbumMovie, 1, 0, m_nColumnCount,
                             m_lColumnIndex, m_pChannelPageCallBack, 0, 0, CString(), 0, 0, this);
  }
  // Runs on reuse as well as on first use, and this is what switches an open row to another album.
  // Moving it into the block above would leave the row on the first album opened.
  pAlbum->OnRequestAlbumListData(spItem, nAlbumIndex, 1, 1);
  (void)nValue;
  return bResult;
}

void CColumnPanel::SetGameMatchOffset(int nIndex, int nValue) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnGameMatchOffset(nIndex, nValue);
}

void CColumnPanel::UpdateAlbumCards(int nValue) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ShowColumnAlbumEmptyPanel(nValue);
}
void CColumnPanel::HideAlbumMovieCards(BOOL bHide) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->HideColumnAlbumCards(bHide);
}
void CColumnPanel::ResetAlbumCards() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ResetColumnAlbumCards();
}
void CColumnPanel::ShowAlbumBlurLayer(BOOL bShow) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ShowColumnAlbumBlurLayer(bShow);
}
void CColumnPanel::SetAlbumCardOpaque(BOOL bOpaque) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnAlbumCardOpaque(bOpaque);
}
void CColumnPanel::SlideAlbumCard(int nDirection) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SlideColumnAlbumCard(nDirection);
}
// Fading in and fading out share one content method; the flag gives the direction, TRUE here and
// FALSE in FadeOutAlbumCards.
void CColumnPanel::FadeInAlbumCards() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->FadeColumnAlbumCards(TRUE);
}
void CColumnPanel::FadeOutAlbumCards() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->FadeColumnAlbumCards(FALSE);
}

// Moves the playing card for the album player and clears the old card's mark in the grid. Unlike
// SetHighlightCardIndex it does not mark the new card in the grid itself. A call with the index
// already held does nothing.
void CColumnPanel::SetPlayingCardIndex(int nCardIndex) {
  // -1 means no card was selected before, so there is no old mark to clear and the grid is left
  // alone.
  if (m_nSelectedPosition == -1) {
    m_nSelectedPosition = nCardIndex;
    if (CAlbumPlayerMovieControls* const pContent = _Content<CAlbumPlayerMovieControls>())
      pContent->SetPlayingCardIndex(nCardIndex);
    return;
  }
  if (nCardIndex == m_nSelectedPosition) return;
  if (CAlbumPlayerMovieControls* const pContent = _Content<CAlbumPlayerMovieControls>())
    pContent->SetPlayingCardIndex(nCardIndex);
  if (m_pMoviesControls) {
    // m_nSelectedPosition counts over the whole list while the grid's cards count from its scroll
    // offset. With 14 selected and an offset of 10, card 4 loses its mark; with an offset of 16
    // the result is -2, the old card is out of view and nothing is cleared.
    const LONG rel = m_nSelectedPosition - m_pMoviesControls->GetOffsetIndex();
    if (rel >= 0 && rel < static_cast<LONG>(m_pMoviesControls->GetMovieTemplateCount()))
      if (auto spCard = m_pMoviesControls->GetMovieTemplateAt(static_cast<int>(rel)).lock())
        spCard->SetPlayingHighlight(FALSE);
  }
  // Stored last, because the lines above still need the old index to find the card that loses its
  // mark.
  m_nSelectedPosition = nCardIndex;
}

// Marks a card directly in the grid and keeps m_nSelectedPosition in step. The index is used as a
// grid position without subtracting the scroll offset, unlike in SetPlayingCardIndex.
void CColumnPanel::SetHighlightCardIndex(int nCardIndex) {
  // Marks inside rows x columns of the grid only.
  auto Mark = [this](int nIndex, BOOL bPlaying) {
    // With 2 rows of 6 the valid positions are 0 to 11. An index outside them, -1 included, marks
    // nothing, though it is still stored by the branches below.
    if (!m_pMoviesControls || nIndex < 0 || nIndex >= m_nRowCount * m_nColumnCount) return;
    if (auto spCard = m_pMoviesControls->GetMovieTemplateAt(nIndex).lock()) spCard->SetPlayingHighlight(bPlaying);
  };
  if (m_nSelectedPosition == -1) {
    m_nSelectedPosition = nCardIndex;
    Mark(nCardIndex, TRUE);
  } else if (nCardIndex != m_nSelectedPosition) {
    // The old mark goes before the new one is set and before the index is overwritten, since the
    // index is the only record of which card was marked.
    Mark(m_nSelectedPosition, FALSE);
    Mark(nCardIndex, TRUE);
    m_nSelectedPosition = nCardIndex;
  } else {
    // A pooled column keeps the index across a rebind, not its card's mark.
    Mark(nCardIndex, TRUE);
  }
  // Reached from all three branches, so the offset is brought up to date even when the same card
  // is set again.
  _SetHighlightOffset(nCardIndex);
}

// Where the count comes from depends on the mode: the two player modes ask for the real child
// count, the two-row album player for its item count. Other modes, and a matching mode whose
// content does not exist yet, give 0.
int CColumnPanel::GetPlayerFlipColumnRealCnt() {
  const int m = m_emColumnTemplateMode;
  if ((m == kColumnModePlayerPaged || m == kColumnModeOfficialPlayer) && _Content<CPlayerMovieControls>()) {
    const int n = _Content<CPlayerMovieControls>()->GetRealChildCount();
    COLUMN_LOG(L"CColumnPanel::GetPlayerFlipColumnRealCnt", L"[%s] enter lRealChildCount=%d",
               L"CColumnPanel::GetPlayerFlipColumnRealCnt", n);
    return n;
  }
  if (m == kColumnModeAlbumPlayerTwoRows && _Content<CAlbumPlayerMovieControls>())
    return _Content<CAlbumPlayerMovieControls>()->GetItemCount();
  return 0;
}

int CColumnPanel::GetTitleValue() { return m_pColumnTitleControls ? m_pColumnTitleControls->GetTitleValue() : 0; }

void CColumnPanel::OnMovieTheaterRefresh() {
  if (m_emColumnTemplateMode == kColumnModeCycleRightExpand && m_pColumnExtraCallback)
    m_pColumnExtraCallback->ExpandColumnPanel(FALSE, TRUE, TRUE, FALSE);
}

// Asks the page to reload this column, but only when the mode is one of three and the content
// belonging to that mode exists. A mode whose content has not been built yet is left alone.
void CColumnPanel::OnCycleImageColumnShown() {
  const int m = m_emColumnTemplateMode;
  const bool bHas = (m == kColumnModeFocusImageBingeWatching && _Content<CFocusImageBingeWatchingColumnPanel>()) ||
                    (m == kColumnModeCycleImageRightChase && _Content<CCycleImageRightChaseColumnPanel>()) ||
                    (m == kColumnModeCycleImageRightChaseExpand && _Content<CCycleImageRightChaseExpandColumnPanel>());
  if (bHas && m_pChannelPageCallBack) m_pChannelPageCallBack->ReloadColumnByIndex(static_cast<int>(m_lColumnIndex));
}

// TRUE covers three cases: the column is of another kind, a load is already running, or a request
// was sent. FALSE is returned only when the model, the list or its second entry is missing, so
// TRUE does not mean that new data is on its way.
BOOL CColumnPanel::ReqCycleImageExpandColumnData() {
  static const wchar_t* const kFunc = L"CColumnPanel::ReqCycleImageExpandColumnData";
  if (m_emColumnTemplateMode != kColumnModeCycleImageRightChaseExpand ||
      !_Content<CCycleImageRightChaseExpandColumnPanel>())
    return TRUE;
  // Keeps a second request from going out while the first is still loading.
  if (IsColumnLoading()) {
    COLUMN_LOG(kFunc, L"[%s] leave m_bIsColumnLoading=1", kFunc);
    return TRUE;
  }
  // Must come before the check below, which tests the model this call is there to provide.
  _EnsureControlListModel();
  // The request is built from the second entry, index 1. ChildAt returns null for a missing list
  // or a list with one entry, and both end in the FALSE branch.
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 1);
  if (!m_spKboCHControlListModel || !spEntry || !m_spColumnList) {
    COLUMN_LOG(kFunc, L"[%s] leave not init", kFunc);
    return FALSE;
  }
  const CString strEname = rk_record::Text(spEntry, L"strEname");
  const CString strContext = rk_record::Text(spEntry, L"strPageContext");
  // The list is given its page context before the request is sent, so whatever handles the request
  // already finds "1" on the record.
  m_spColumnList->SetString(L"nPageContext", L"1");
  _SendControlListRequest(kFunc, strEname, strContext, m_strRequestParam, TRUE, CString());
  return TRUE;
}

// Hands the page the first item of the first entry, together with the name and page context of
// another entry. The argument is not used.
void CColumnPanel::OpenRankChannelList(int) {
  if (!m_spColumnList) return;
  const int nEntries = m_spColumnList->GetChildCount();
  // The second entry is taken when there is one, otherwise the first. UpdateRankChannelList takes
  // the last instead: with 3 entries this method uses index 1 and the update index 2, while with 2
  // entries both use index 1.
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, nEntries > 1 ? 1 : 0);
  CComBSTR bstrName;
  m_spColumnList->GetName(&bstrName);
  // Tested before Detach is reached. On this early return bstrName still owns the string and frees
  // it; past this point Detach gives it up and the wrapper no longer frees it.
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->ShowRankChannelList(
      ChildAt(ChildAt(m_spColumnList, 0), 0), bstrName.Detach(), SysAllocString(rk_record::Text(spEntry, L"strEname")),
      SysAllocString(rk_record::Text(m_spColumnList, L"strName")), rk_record::Number(m_spColumnList, L"iRankChannelListItemStyle", 0),
      SysAllocString(rk_record::Text(spEntry, L"strPageContext")));
}

void CColumnPanel::UpdateRankChannelList() {
  if (!m_spColumnList) return;
  const int nEntries = m_spColumnList->GetChildCount();
  // The last entry supplies the name and page context, so entries appended to the list since it
  // was opened are the ones the refresh refers to. An empty list asks for index 0, which ChildAt
  // answers with null.
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, nEntries > 0 ? nEntries - 1 : 0);
  CComBSTR bstrName;
  m_spColumnList->GetName(&bstrName);
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->RefreshRankChannelList(
      GetChannelListSubItem(m_spColumnList, 0, 0), bstrName.Detach(), SysAllocString(rk_record::Text(spEntry, L"strEname")),
      SysAllocString(rk_record::Text(m_spColumnList, L"strName")), rk_record::Number(m_spColumnList, L"iRankChannelListItemStyle", 0),
      SysAllocString(rk_record::Text(spEntry, L"strPageContext")));
}

void CColumnPanel::SetRankStarHoverItem(int nIndex, int nValue) {
  if (m_emColumnTemplateMode == kColumnModeRankStarRepresentative && _Content<CRankStarRepresentativeMoviesPanel>())
    _Content<CRankStarRepresentativeMoviesPanel>()->SetHoverItem(nIndex, nValue);
}

void CColumnPanel::SetFeedsPlayerFlag(int nValue) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnFeedsPlayerFlag(nValue);
}

// 0 is returned both for a selected first item and for a column without this content, so the value
// alone does not tell whether the filter exists.
int CColumnPanel::GetTopGuessChaseSelectedItem() {
  return _Content<CTopGuessChaseFilterControls>() ? _Content<CTopGuessChaseFilterControls>()->GetSelectedItem() : 0;
}

void CColumnPanel::SetTopGuessChaseSelectedItem(int nItem) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnSelectedItem(nItem);
}

void CColumnPanel::UpdateFeedsRightCards() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->UpdateColumnFeedsRightCards();
}

void CColumnPanel::ShowPageLoading() {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowPageLoading();
}

void CColumnPanel::ShowPageLoadState(int nState) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowPageLoadState(nState);
}

CString CColumnPanel::GetPageTextValue() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotFilterCurrentName() : CString();
}

int CColumnPanel::GetPageIntValue() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotFilterRankSortIndex() : 0;
}

// Passes on that the page is being shown or hidden. First come the contents that the mode's table
// row names, then a fixed set of controls whatever the mode.
void CColumnPanel::OnSwitchChannelPage(BOOL bShow) {
  // The one content of the mode with its own handling.
  const ColumnModeRow* pRow = FindColumnModeRow(m_emColumnTemplateMode);
  // A mode without a row, or with an empty mask, gives 0, and the loop below then tells no
  // content.
  const std::uint64_t uHears = pRow ? pRow->uPageSwitch : 0;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (uHears & ColumnContentKindBit(sp->GetContentKind())) sp->OnSwitchChannelPage(bShow);
  // Then always: both grids, the piece-poster row, an open album row closes,
  // and the hot-spots column.
  if (m_pMoviesControls) m_pMoviesControls->OnSwitchChannelPage(bShow);
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->OnSwitchChannelPage(bShow);
  if (CPieceMoviesControls* const pContent = _Content<CPieceMoviesControls>()) pContent->OnSwitchChannelPage(bShow);
  // An open album row is closed on both values of bShow, so it does not survive a switch in either
  // direction.
  if (IsAlbumExpanded()) RecoverAlbum();
  if (CHotSpotsPlayerMovieControls* const pContent = _Content<CHotSpotsPlayerMovieControls>())
    pContent->OnSwitchChannelPage(bShow);
}

// Contents are asked to create their players only in a column flagged as a player column.
// IsPlayerPlaying and StopPlayerAnimation use the same guard, so in other columns none of the
// three reaches the contents.
void CColumnPanel::DelayTryCreatePlayer() {
  if (!m_bIsPlayerColumn) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnCreatePlayer();
}

BOOL CColumnPanel::IsPlayerPlaying() const {
  if (!m_bIsPlayerColumn) return FALSE;
  // Stops at the first content that reports a playing player; the remaining ones are not asked.
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->IsColumnPlayerPlaying()) return TRUE;
  return FALSE;
}

void CColumnPanel::StopPlayerAnimation() {
  if (!m_bIsPlayerColumn) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnStopPlayerAnimation();
}

void CColumnPanel::OnChannelListEvent(int nValue) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnChannelListEvent(nValue);
}

void CColumnPanel::SetChannelListFilter(const CString& a, const CString& b, const CString& c) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnChannelListFilter(a, b, c);
}

// Hot filter bar --------------------------------------------------------------

void CColumnPanel::OnHotFilterButtonClick(const CString& a, const CString& b) {
  // Unlike OnHotFilterClick, this path does not store a filter key and does not open the list
  // panel, even though it sends "0" as the fourth string.
  if (m_nColumnCount == 0 || !m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(a), SysAllocString(b),
                                                 SysAllocString(L"0"), 0);
}

// Channel list ----------------------------------------------------------------

void CColumnPanel::OnFocusFilterButton(int a, int b) {
  // The page is told first and in any case. The rest needs both the channel list and the top bar
  // and is skipped as a whole when one is missing.
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->FocusChannelListFilter(a, b);
  if (!_Content<CChannelListControls>() || !m_pTopFilterControls) return;
  m_pTopFilterControls->ShowBar(FALSE);
  m_pTopFilterControls->SetFilterFolded(FALSE);
  // Options and panel are opened before Layout, so that it works on the opened state. The zero
  // margin afterwards undoes any top offset left by OnFilterFolded.
  _Content<CChannelListControls>()->ShowFilterOptions(TRUE);
  _Content<CChannelListControls>()->ExpandFilterPanel(TRUE);
  _Content<CChannelListControls>()->Layout(m_nColumnCount);
  _Content<CChannelListControls>()->SetResultPanelMargin(RECT{});
  m_pTopFilterControls->Layout(m_nColumnCount);
}

// The same steps as the overload above, with the focus given as two maps instead of two numbers. A
// change to the order of steps in one belongs in the other as well.
void CColumnPanel::OnFocusFilterButton(FilterMap* pValues, FilterMap* pTexts) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->FocusChannelListFilter(pValues, pTexts);
  CChannelListControls* const pList = _Content<CChannelListControls>();
  if (!pList || !m_pTopFilterControls) return;
  m_pTopFilterControls->ShowBar(FALSE);
  m_pTopFilterControls->SetFilterFolded(FALSE);
  pList->ShowFilterOptions(TRUE);
  pList->ExpandFilterPanel(TRUE);
  pList->Layout(m_nColumnCount);
  pList->SetResultPanelMargin(RECT{});
  m_pTopFilterControls->Layout(m_nColumnCount);
}

CString CColumnPanel::GetCurTabText() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotFilterTabText() : CString();
}

int CColumnPanel::GetCurTabIndex() { return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotFilterTabIndex() : 0; }

void CColumnPanel::OnFilterPanelNotify(int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->AdjustScrollViewForTopFilter(nValue != 0);
}

int CColumnPanel::GetScrollFrameHeight() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetChannelScrollFrameHeight() : 0;
}

// A column without a top bar counts as hidden, so callers need no separate test for the bar.
BOOL CColumnPanel::IsTopFilterHidden() { return !m_pTopFilterControls || !m_pTopFilterControls->IsBarShown(); }

void CColumnPanel::ShowChannelListLoading(const CString& strText) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->OnChannelListLoadingState(strText);
}

void CColumnPanel::ShowChannelListTip(const CString& strText, int nDuration, int nValue) {
  _ShowChannelListTip(strText, nDuration, nValue);
}

void CColumnPanel::ShowChannelListLoadingEx(const CString& strText) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->OnChannelListLoading(strText, 1);
}

void CColumnPanel::ShowChannelListTipEx(const CString& strText, int nDuration, int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowEndOfListState(strText, nDuration, nValue, TRUE);
}

// The new count is not used; the call is only the signal to measure the channel list again.
void CColumnPanel::OnResultCountChanged(int) { UpdateChannelListSize(FALSE); }

// Keeps the result panel clear of an unfolded filter panel. Folded, the margin is zero on all
// sides, which also removes an offset set by an earlier unfolding.
void CColumnPanel::OnFilterFolded(BOOL bFolded) {
  if (!_Content<CChannelListControls>()) return;
  _Content<CChannelListControls>()->SetSortPanelFlag(!bFolded);
  RECT rc{};
  if (!bFolded) {
    // Navigate type 5, the one _MakePageScroll reports as bSubChannel, counts as tall without
    // asking the option panel.
    const bool bTall = (m_pChannelPageCallBack && m_pChannelPageCallBack->GetNavigateType() == 5) ||
                       _Content<CChannelListControls>()->IsFilterOptionPanelTall();
    // Only the part of the filter panel beyond 88 pushes the results down: a height of 300 gives a
    // top margin of 212. When the panel is not tall the results stay at 0.
    rc.top = bTall ? _Content<CChannelListControls>()->GetFilterPanelHeight() - 88 : 0;
  }
  _Content<CChannelListControls>()->SetResultPanelMargin(rc);
}

// The value is kept in m_nTopFilterValue even when there is no bar to show it.
void CColumnPanel::SetTopFilterValue(int nValue) {
  if (m_pTopFilterControls) m_pTopFilterControls->SetResultCount(nValue);
  m_nTopFilterValue = nValue;
}

// The kind selects the receiver: 0 goes to the top bar alone, 1 to the contents alone, and any
// other kind is dropped.
void CColumnPanel::OnFilterValueChanged(int nKind, const CString& strText, int nValue) {
  if (nKind == 0 && m_pTopFilterControls) m_pTopFilterControls->OnFilterValueChanged(strText, nValue);
  if (nKind != 1) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnFilterValueChanged(strText, nValue);
}

void CColumnPanel::ShowChannelListState(BOOL bShow) {
  if (!m_pChannelPageCallBack) return;
  if (bShow)
    _ShowChannelListBottom(0);
  else
    m_pChannelPageCallBack->HideChannelListBottom();
  // Runs after both branches, since showing and hiding the bottom state both affect the list's
  // size. Without a page the method has already returned and the size stays as it is.
  UpdateChannelListSize(FALSE);
}

// Guess-chase controls --------------------------------------------------------

void CColumnPanel::SelectBaseControlsItem(int nIndex, int nFlag) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SelectColumnItem(nIndex, nFlag);
}

void CColumnPanel::SetOffsetIndexOf(int nIndex, int nFlag) {
  // The flag picks the content: non-zero the hot-spots player, zero the album player. There is no
  // fallback from one to the other, so a set flag in a column without hot spots has no effect.
  if (nFlag) {
    if (CHotSpotsPlayerMovieControls* const pContent = _Content<CHotSpotsPlayerMovieControls>())
      pContent->SetOffsetIndex(nIndex);
  } else if (_Content<CAlbumPlayerMovieControls>()) {
    _Content<CAlbumPlayerMovieControls>()->SetOffsetIndex(nIndex);
  }
}

// The page's operations on one column ---------------------------------------

BOOL CColumnPanel::IsChannelListAtEnd() {
  // One content at its end is enough for TRUE. A column without contents answers FALSE, as does
  // IsGuessChasingListAtEnd.
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->IsColumnChannelListAtEnd()) return TRUE;
  return FALSE;
}

BOOL CColumnPanel::IsGuessChasingListAtEnd() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->IsColumnGuessChasingListAtEnd()) return TRUE;
  return FALSE;
}

// Tells whether the first entry carries a page context to continue from. Movie-theater columns,
// and player columns in any mode but kColumnModePlayer, answer FALSE without a look at the data.
BOOL CColumnPanel::HasColumnPageContext() {
  const int m = m_emColumnTemplateMode;
  if ((m_bIsPlayerColumn && m != kColumnModePlayer) || m == kColumnModeMovieTheater) return FALSE;
  return !rk_record::Text(ChildAt(m_spColumnList, 0), L"strPageContext").IsEmpty();
}

void CColumnPanel::SelectRankButtonForPage(const CString& strPageId) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SelectColumnRankButtonForPage(strPageId);
}

void CColumnPanel::ResetHotSpotsPlayState() {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ResetColumnPlayState();
}

int CColumnPanel::GetHotSpotsItemCount() {
  return _Content<CHotSpotsPlayerMovieControls>() ? _Content<CHotSpotsPlayerMovieControls>()->GetItemCount() : 0;
}

int CColumnPanel::GetHotSpotsIndexOffset() {
  return _Content<CHotSpotsPlayerMovieControls>() ? _Content<CHotSpotsPlayerMovieControls>()->GetOffsetIndex() : 0;
}

CString CColumnPanel::GetBaseControlsGuessChaseParam() {
  return _Content<CBaseControls>() ? _Content<CBaseControls>()->GetGuessChaseStrParam() : CString();
}

// The namespace has to be spelled out: inside the class the bare name finds this member, which
// takes no argument, and hides the helper.
CString CColumnPanel::GetFirstListName() { return column_panel_internal::GetFirstListName(m_spColumnList); }

void CColumnPanel::OnChannelListScrollBarEvent(int nEvent) {
  // Worked out once before the loop so that the contents all get the same answer. Either an open
  // list panel or a column that holds a channel list counts as shown.
  const bool bListShown = m_pChannelPageCallBack && (m_pChannelPageCallBack->IsShowingChannelList() ||
                                                     m_pChannelPageCallBack->HasChannelListColumn());
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnScrollBarEvent(nEvent, bListShown, m_emColumnTemplateMode);
}

void CColumnPanel::OnChannelListPageMessage(IPwElement* pElement, tagBaseArg* pArg) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnPageMessage(pElement, pArg);
}

void CColumnPanel::SetHotFilterButton(int nIndex) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnHotFilterButton(nIndex);
}

// Does what SetHotFilterButton does and also sets the second filter bar, which is held in its own
// member and is addressed separately.
void CColumnPanel::SetHotFilterButtons(int nIndex) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnHotFilterButton(nIndex);
  if (m_pSecondHotFilterControls) m_pSecondHotFilterControls->OnSetButtonClick(nIndex);
}

void CColumnPanel::SetHotFilterButtonByName(const CString& strName) {
  // One string is shared by the contents and freed when this method returns, so a content that
  // wants to keep the name has to make its own copy.
  const CComBSTR bstrName(strName.GetString());
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnHotFilterButtonByName(bstrName);
}

// Takes over bstrSelection from the caller. The first content that accepts it ends the search and
// has the string from then on; it must not be freed here as well, hence the return inside the
// loop.
void CColumnPanel::SetHotFilterSelection(BSTR bstrSelection) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->TakeColumnHotFilterSelection(bstrSelection)) return;
  // Reached only when no content took the string, so this is its one release on that path.
  SysFreeString(bstrSelection);
}

// Works in two passes. The contents and then the top bar receive the focus, and only when that is
// done are the contents told that it has been set. Merging the loops would send that notice to the
// first content before the others and the bar had been updated.
void CColumnPanel::FocusFilterButton(int a, int b) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnFocusFilterButton(a, b);
  if (m_pTopFilterControls) m_pTopFilterControls->FocusFilterButton(a, b);
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnFilterButtonFocused();
}

void CColumnPanel::FocusFilterButton(const FilterMap& values, const FilterMap& texts) {
  CChannelListControls* const pList = _Content<CChannelListControls>();
  if (pList) pList->FocusFilterButtons(values, texts);
  if (m_pTopFilterControls) m_pTopFilterControls->FocusFilterButton(values, 0);
  // The margin is cleared only for a visible list; a hidden one keeps its margin until it is next
  // opened.
  if (pList && pList->IsShown()) pList->SetResultPanelMargin(RECT{});
}

// Reloads with FALSE, RefreshChannelListData with TRUE; the two are otherwise the same and both
// are idle while the list panel is not shown.
void CColumnPanel::RefreshChannelListResult() {
  if (!IsChannelListPanelShown()) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ReloadColumnChannelList(FALSE);
}

void CColumnPanel::RefreshChannelListData() {
  if (!IsChannelListPanelShown()) return;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ReloadColumnChannelList(TRUE);
}

void CColumnPanel::SetBaseControlsSelectedIndex(int nIndex) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnSelectedIndex(nIndex);
}

void CColumnPanel::SetHotSpotsPlayerPos(int nSeconds) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPlayerPos(nSeconds);
}

void CColumnPanel::SetHotSpotsPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnPlayerFrame(lColumnIndex, nCardIndex, bFlag);
}

void CColumnPanel::SetHotSpotsTopWrapperVisible(BOOL bVisible) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->SetColumnTopWrapperVisible(bVisible);
}

void CColumnPanel::HighlightHotSpotsCard(int nIndex) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->HighlightColumnPlayingCard(nIndex);
}

// The page hides: its player columns give their containers back. The feed
// column's right-hand cards stay; the page's next card pass finds them.
void CColumnPanel::RecycleFeedsCards() {
  if (CNewFeedsPlayerMovieControls* const pContent = _Content<CNewFeedsPlayerMovieControls>())
    pContent->ReleasePlayerContainer();
}

void CColumnPanel::RecycleShortToLongCards() {
  if (CShortToLongVideoControls* const pContent = _Content<CShortToLongVideoControls>())
    pContent->ReleasePlayerContainer();
}

// Owns its four BSTR arguments and frees them at the end, so a caller must pass strings it can
// give away and must not use them afterwards. Null is accepted for each of them.
void CColumnPanel::OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                                          int nSkipList) {
  // The list is created on demand, even when nSkipList then keeps it from receiving the choice.
  if (!_Content<CChannelListControls>()) _CreateChannelListControls();
  // The four pointers refer into the arguments or to an empty literal, not to copies. They are
  // valid only until the arguments are freed, so nothing below the SysFreeString calls may use
  // them.
  const wchar_t* const a = bstrButtonName ? bstrButtonName : L"";
  const wchar_t* const b = bstrFilterName ? bstrFilterName : L"";
  const wchar_t* const c = bstrFilterId ? bstrFilterId : L"";
  const wchar_t* const d = bstrKind ? bstrKind : L"";
  // Looked up after the creation above, so a list built by this very call is found; the null test
  // covers the case where there is still none.
  CChannelListControls* const pList = _Content<CChannelListControls>();
  if (pList && !nSkipList) {
    // The list opens on the choice with its filters unfolded. It is not laid
    // out again here: its layout sizes the option area to the sort row and
    // only the arriving filters size it again, so the rows would be cut.
    pList->OnHotFilterButtonClick(a, b, c, d, 0);
    pList->Show(5);
    pList->ExpandFilterPanel(TRUE);
    // Clears an offset that an earlier OnFilterFolded may have left, so the opened list starts at
    // the top.
    pList->SetResultPanelMargin(RECT{});
    pList->SetSortPanelFlag(FALSE);
    pList->ShowFilterOptions(TRUE);
  }
  // The page's bar takes the same choice and hides until the page scrolls.
  if (m_pTopFilterControls) {
    // The bar gets new BSTRs of its own because the originals are freed a few lines further down.
    m_pTopFilterControls->OnHotFilterButtonClick(SysAllocString(a), SysAllocString(b), SysAllocString(c),
                                                 SysAllocString(d), 1);
    m_pTopFilterControls->ShowBar(FALSE);
  }
  // Kept outside both conditions so that the strings are released whether or not a list or a bar
  // took the choice. SysFreeString accepts null, so missing arguments need no test.
  SysFreeString(bstrButtonName);
  SysFreeString(bstrFilterName);
  SysFreeString(bstrFilterId);
  SysFreeString(bstrKind);
}

// A change of login reloads only the columns that OnCycleImageColumnShown accepts, that is its
// three modes with their content built; other columns ignore it.
void CColumnPanel::ReloadLoginDependentContent() { OnCycleImageColumnShown(); }

void CColumnPanel::CloseVideoBrief(BOOL bFlag) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->CloseColumnVideoBrief(bFlag);
}

// Collects the scroll state into one value so that contents need not ask the page themselves.
// Without a page bHasPage is FALSE and the scroll position 0, while the column's bottom is still
// filled in; a receiver should look at bHasPage before it relies on the position.
ColumnPageScroll CColumnPanel::_MakePageScroll() {
  ColumnPageScroll scroll;
  scroll.bHasPage = m_pChannelPageCallBack ? TRUE : FALSE;
  scroll.bSubChannel = m_pChannelPageCallBack && m_pChannelPageCallBack->GetNavigateType() == 5;
  scroll.bChannelListShown = IsChannelListPanelShown();
  scroll.nScrollPos = m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollPos() : 0;
  scroll.nColumnBottom = GetColumnBottom();
  return scroll;
}

void CColumnPanel::OnPageScrolling() {
  // The snapshot is taken once ahead of the loop, so the contents all judge the same position even
  // if one of them causes a change on the way. OnPageScrollEnd takes a new one.
  const ColumnPageScroll scroll = _MakePageScroll();
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnPageScrolling(scroll);
}

void CColumnPanel::OnPageScrollEnd() {
  const ColumnPageScroll scroll = _MakePageScroll();
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnColumnPageScrollEnd(scroll);
}

// The display name becomes the stored filter key, and a flag of "0" opens the list panel, both
// through OnHotFilterClick.
void CColumnPanel::OnTopFilterItemClick(const CString& strDisplayName, const CString& strKey, const CString& strValue,
                                        const CString& strFlag) {
  OnHotFilterClick(strDisplayName, strKey, strValue, strFlag);
}

void CColumnPanel::OnStartMoviePreview(int nIndex) {
  // A repeat of the current index is dropped, so contents hear only changes.
  if (nIndex == m_nPreviewIndex) return;
  // Stored before the loop, so a content that calls back with the same index during it is stopped
  // by the test above.
  m_nPreviewIndex = nIndex;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->OnStartMoviePreview(nIndex);
}

void CColumnPanel::RemoveNoInterestItem(int nIndex) {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->RemoveColumnNoInterestItem(nIndex);
}
