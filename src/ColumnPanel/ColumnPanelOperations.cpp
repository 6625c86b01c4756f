// What the column panel does for its contents and its page: the column
// callback's operations, the channel-list, hot filter and guess-chase
// callbacks, and the page's operations on one column. Nearly all of them
// hand the call to one content or to the page; nothing happens (or the
// neutral answer comes back) when that content or the page is missing.
#include "ContentColumns/AlbumControls.h"
#include "com/ModuleNames.h"
#include "Include/ColumnModes.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "Include/ChannelItemAttributes.h"
#include "Filters/ChannelListControls.h"
#include "Include/ChannelPageCallBack.h"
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

#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

// Column callback -------------------------------------------------------------

BOOL CColumnPanel::EnableNextPageButton() {
  return m_spMoviesControls ? m_spMoviesControls->EnableNextPageButton() : FALSE;
}

void CColumnPanel::OnRequestMoreData(int) {
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0);
  if (spEntry && spEntry->GetChildCount() >= 9) {
    ResetColumnList(m_spColumnList, FALSE, FALSE);
    return;
  }
  CString strParam;
  RequestNextPageData(FALSE, FALSE, strParam);
}

void CColumnPanel::ShowSeedPanel(BOOL bShow) {
  if (m_emColumnTemplateMode != kColumnModeSeed || !m_spColumnTemplate || !m_spMoviesControls) return;
  m_bIsShowSeedPanel = bShow;
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetSeedNarrow(bShow);
  SIZE size{};
  m_spMoviesControls->GetSize(size);
  const int nWidth = (bShow ? m_nColumnCount - 1 : m_nColumnCount) * 200;
  m_spMoviesControls->SetSize(nWidth, size.cy);
  if (m_pSeedMovieControls) m_pSeedMovieControls->SetPos(nWidth + 20, 45);
}

void CColumnPanel::SetColumnHeight(int nHeight) {
  if (m_spColumnTemplate) m_spColumnTemplate->SetSize(m_nColumnCount * 200, nHeight == 0 ? 0 : nHeight + 10);
}

void CColumnPanel::OnNetConnected() {
  if (!base::GetOnLine()) return;
  OnNetConnectionChanged(-1);
}

void CColumnPanel::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  if (vbConnected != -1) return;
  if (m_spMoviesControls) m_spMoviesControls->OnNetConnectionChanged(vbConnected);
  if (m_spSecondMoviesControls) m_spSecondMoviesControls->OnNetConnectionChanged(vbConnected);
  CColumnContentFrame* const contents[] = {m_pBigMoviePanelWrapper, m_pCycleImageRightChaseColumnPanel,
                                           m_pCycleImageRightChaseExpandColumnPanel};
  for (CColumnContentFrame* p : contents)
    if (p) p->OnNetConnectionChanged(vbConnected);
}

void CColumnPanel::SetChannelListParam(const CString& strParam) {
  if (m_pChannelListControls) m_pChannelListControls->SetChannelListParam(strParam);
}

void CColumnPanel::OnHotFilterClick(const CString& a, const CString& b, const CString& c, const CString& d) {
  m_strHotFilterKey = a;
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(a), SysAllocString(b), SysAllocString(c),
                                                 SysAllocString(d), 0);
  if (d == L"0") m_pChannelPageCallBack->OnShowChannelListPanel();
}

void CColumnPanel::OnUserHotSpotsPlayer(IRkData* pCardPos, int nMovieIndex) {
  static const wchar_t* const kFunc = L"CColumnPanel::OnUserHotSpotsPlayer";
  COLUMN_LOG(kFunc, L"[%s] enter iMovieIndex = %d", kFunc, nMovieIndex);
  if (!m_spHotSpotsPlayerMovieControls) return;
  if (nMovieIndex == m_spHotSpotsPlayerMovieControls->GetItemCount()) {
    // Play runs past the column's last card: the next column takes it.
    if (m_pChannelPageCallBack)
      m_pChannelPageCallBack->OnSetPlayerIndex(static_cast<int>(m_lColumnIndex) + 1, nMovieIndex, 0, 0);
    return;
  }
  m_spHotSpotsPlayerMovieControls->SetPlayerFrame(m_lColumnIndex, pCardPos, nMovieIndex, FALSE);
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
  return m_pAlbumCoreTitleControls ? m_pAlbumCoreTitleControls->GetRowCount() : 0;
}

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

BOOL CColumnPanel::IsChannelListPanelShown() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsChannelListPanelShown() : FALSE;
}

void CColumnPanel::SetPlayStatisticParams(const CString& strParams) {
  CColumnPlayerContentFrame* pPlayer = nullptr;
  switch (m_emColumnTemplateMode) {
    case 74: pPlayer = m_spShortToLongVideoControls.get(); break;
    case 77: pPlayer = m_spSportPlayerMovieControls.get(); break;
    case 78: pPlayer = m_spShortVideoPlayerMovieControls.get(); break;
    default: pPlayer = m_pNewFeedsPlayerMovieControls; break;
  }
  if (pPlayer) pPlayer->SetPlayStatisticParams(strParams);
}

void CColumnPanel::PlayItemAt(int nIndex, int nValue) {
  CColumnPlayerContentFrame* pPlayer = nullptr;
  switch (m_emColumnTemplateMode) {
    case 74: pPlayer = m_spShortToLongVideoControls.get(); break;
    case 77: pPlayer = m_spSportPlayerMovieControls.get(); break;
    case 78: pPlayer = m_spShortVideoPlayerMovieControls.get(); break;
    default: pPlayer = m_pNewFeedsPlayerMovieControls; break;
  }
  if (pPlayer) pPlayer->PlayItemAt(nIndex, nValue);
}

void CColumnPanel::CreateAlbumRow(int nAlbumIndex, int nValue) { _CreateAlbumControls(nAlbumIndex, nValue); }

BOOL CColumnPanel::_CreateAlbumControls(int nAlbumIndex, int nValue) {
  if (!m_spOriginColumnList) return FALSE;
  CComPtr<IRkData> spItem = GetNestedDataItem(m_spOriginColumnList, 0, _GetTitleTabIndex(), nAlbumIndex);
  if (!spItem) return FALSE;
  m_bIsAlbumRow = TRUE;
  BOOL bResult = TRUE;
  if (!m_pAlbumControls) {
    m_pAlbumControls = new CAlbumControls();
    m_pAlbumControls->SetColumnKey(m_strColumnKey);
    CComQIPtr<IPwImageStatic> spMask(m_spColumnMask);
    m_pAlbumControls->SetColumnMask(spMask);
    bResult = m_pAlbumControls->Create(m_spColumnMaskStackPanel, spItem, 28, 1, 0, m_nColumnCount, m_lColumnIndex,
                                       m_pChannelPageCallBack, 0, 0, CString(), 0, 0, this);
  }
  if (m_pAlbumControls) m_pAlbumControls->OnRequestAlbumListData(spItem, nAlbumIndex, 1, 1);
  (void)nValue;
  return bResult;
}

void CColumnPanel::SetGameMatchOffset(int nIndex, int nValue) {
  if (m_pColumnContentGameMatch) m_pColumnContentGameMatch->SetOffset(nIndex, nValue);
}

void CColumnPanel::UpdateAlbumCards(int nValue) {
  if (m_pAlbumControls) m_pAlbumControls->ShowEmptyPanel(nValue);
}
void CColumnPanel::HideAlbumMovieCards(BOOL bHide) {
  if (m_pAlbumControls) m_pAlbumControls->HideMovieCards(bHide);
}
void CColumnPanel::ResetAlbumCards() {
  if (m_pAlbumControls) m_pAlbumControls->UpdateAlbumCard();
}
void CColumnPanel::ShowAlbumBlurLayer(BOOL bShow) {
  if (m_pAlbumControls) m_pAlbumControls->ShowAlbumBlurLayer(bShow);
}
void CColumnPanel::SetAlbumCardOpaque(BOOL bOpaque) {
  if (m_pAlbumControls) m_pAlbumControls->SetAlbumCardOpaque(bOpaque);
}
void CColumnPanel::SlideAlbumCard(int nDirection) {
  if (m_pAlbumControls) m_pAlbumControls->SlideAlbumCard(nDirection);
}
void CColumnPanel::FadeInAlbumCards() {
  if (m_pAlbumControls) m_pAlbumControls->FadeInCards();
}
void CColumnPanel::FadeOutAlbumCards() {
  if (m_pAlbumControls) m_pAlbumControls->FadeOutCards();
}

void CColumnPanel::SetPlayingCardIndex(int nCardIndex) {
  if (m_nSelectedPosition == -1) {
    m_nSelectedPosition = nCardIndex;
    if (m_pAlbumPlayerMovieControls) m_pAlbumPlayerMovieControls->SetPlayingCardIndex(nCardIndex);
    return;
  }
  if (nCardIndex == m_nSelectedPosition) return;
  if (m_pAlbumPlayerMovieControls) m_pAlbumPlayerMovieControls->SetPlayingCardIndex(nCardIndex);
  if (m_spMoviesControls) {
    const LONG rel = m_nSelectedPosition - m_spMoviesControls->GetOffsetIndex();
    if (rel >= 0 && rel < static_cast<LONG>(m_spMoviesControls->GetMovieTemplateCount()))
      if (auto spCard = m_spMoviesControls->GetMovieTemplateAt(static_cast<int>(rel)).lock())
        spCard->SetPlayingHighlight(FALSE);
  }
  m_nSelectedPosition = nCardIndex;
}

void CColumnPanel::SetHighlightCardIndex(int nCardIndex) {
  // Marks inside rows x columns of the grid only.
  auto Mark = [this](int nIndex, BOOL bPlaying) {
    if (!m_spMoviesControls || nIndex < 0 || nIndex >= m_nRowCount * m_nColumnCount) return;
    if (auto spCard = m_spMoviesControls->GetMovieTemplateAt(nIndex).lock()) spCard->SetPlayingHighlight(bPlaying);
  };
  if (m_nSelectedPosition == -1) {
    m_nSelectedPosition = nCardIndex;
    Mark(nCardIndex, TRUE);
  } else if (nCardIndex != m_nSelectedPosition) {
    Mark(m_nSelectedPosition, FALSE);
    Mark(nCardIndex, TRUE);
    m_nSelectedPosition = nCardIndex;
  }
  _SetHighlightOffset(nCardIndex);
}

int CColumnPanel::GetPlayerFlipColumnRealCnt() {
  const int m = m_emColumnTemplateMode;
  if ((m == kColumnModePlayerPaged || m == kColumnModeOfficialPlayer) && m_pPlayerMovieControls) {
    const int n = m_pPlayerMovieControls->GetRealChildCount();
    COLUMN_LOG(L"CColumnPanel::GetPlayerFlipColumnRealCnt", L"[%s] enter lRealChildCount=%d",
               L"CColumnPanel::GetPlayerFlipColumnRealCnt", n);
    return n;
  }
  if (m == kColumnModeAlbumPlayerTwoRows && m_pAlbumPlayerMovieControls)
    return m_pAlbumPlayerMovieControls->GetItemCount();
  return 0;
}

int CColumnPanel::GetTitleValue() { return m_pColumnTitleControls ? m_pColumnTitleControls->GetTitleValue() : 0; }

void CColumnPanel::OnMovieTheaterRefresh() {
  if (m_emColumnTemplateMode == kColumnModeCycleRightExpand && m_pColumnExtraCallback)
    m_pColumnExtraCallback->OnColumnPanelEvent(nullptr, 1, 1, 0);
}

void CColumnPanel::OnCycleImageColumnShown() {
  const int m = m_emColumnTemplateMode;
  const bool bHas = (m == kColumnModeFocusImageBingeWatching && m_spFocusImageBingeWatchingColumnPanel) ||
                    (m == kColumnModeCycleImageRightChase && m_pCycleImageRightChaseColumnPanel) ||
                    (m == kColumnModeCycleImageRightChaseExpand && m_pCycleImageRightChaseExpandColumnPanel);
  if (bHas && m_pChannelPageCallBack) m_pChannelPageCallBack->ReloadColumnByIndex(static_cast<int>(m_lColumnIndex));
}

BOOL CColumnPanel::ReqCycleImageExpandColumnData() {
  static const wchar_t* const kFunc = L"CColumnPanel::ReqCycleImageExpandColumnData";
  if (m_emColumnTemplateMode != kColumnModeCycleImageRightChaseExpand || !m_pCycleImageRightChaseExpandColumnPanel)
    return TRUE;
  if (IsColumnLoading()) {
    COLUMN_LOG(kFunc, L"[%s] leave m_bIsColumnLoading=1", kFunc);
    return TRUE;
  }
  _EnsureControlListModel();
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 1);
  if (!m_spKboCHControlListModel || !spEntry || !m_spColumnList) {
    COLUMN_LOG(kFunc, L"[%s] leave not init", kFunc);
    return FALSE;
  }
  const CString strEname = rk_record::Text(spEntry, L"strEname");
  const CString strContext = rk_record::Text(spEntry, L"strPageContext");
  m_spColumnList->SetString(L"nPageContext", L"1");
  _SendControlListRequest(kFunc, strEname, strContext, m_strRequestParam, TRUE, CString());
  return TRUE;
}

void CColumnPanel::OpenRankChannelList(int) {
  if (!m_spColumnList) return;
  const int nEntries = m_spColumnList->GetChildCount();
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, nEntries > 1 ? 1 : 0);
  CComBSTR bstrName;
  m_spColumnList->GetName(&bstrName);
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->ShowRankChannelList(
      ChildAt(ChildAt(m_spColumnList, 0), 0), bstrName.Detach(), SysAllocString(rk_record::Text(spEntry, L"strEname")),
      SysAllocString(rk_record::Text(m_spColumnList, L"strName")), rk_record::Number(m_spColumnList, L"iRankChannelListItemStyle", 0),
      SysAllocString(rk_record::Text(spEntry, L"strPageContext")));
}

void CColumnPanel::UpdateRankChannelList() {
  if (!m_spColumnList) return;
  const int nEntries = m_spColumnList->GetChildCount();
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, nEntries > 0 ? nEntries - 1 : 0);
  CComBSTR bstrName;
  m_spColumnList->GetName(&bstrName);
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->UpdateRankChannelListPage(
      GetChannelListSubItem(m_spColumnList, 0, 0), bstrName.Detach(), SysAllocString(rk_record::Text(spEntry, L"strEname")),
      SysAllocString(rk_record::Text(m_spColumnList, L"strName")), rk_record::Number(m_spColumnList, L"iRankChannelListItemStyle", 0),
      SysAllocString(rk_record::Text(spEntry, L"strPageContext")));
}

void CColumnPanel::SetRankStarHoverItem(int nIndex, int nValue) {
  if (m_emColumnTemplateMode == kColumnModeRankStarRepresentative && m_pRankStarRepresentativeMoviesPanel)
    m_pRankStarRepresentativeMoviesPanel->SetHoverItem(nIndex, nValue);
}

void CColumnPanel::SetFeedsPlayerFlag(int nValue) {
  if (m_pNewFeedsPlayerMovieControls) m_pNewFeedsPlayerMovieControls->SetFeedsPlayerFlag(nValue);
}

int CColumnPanel::GetTopGuessChaseSelectedItem() {
  return m_pTopGuessChaseFilterControls ? m_pTopGuessChaseFilterControls->GetSelectedItem() : 0;
}

void CColumnPanel::SetTopGuessChaseSelectedItem(int nItem) {
  if (m_pTopGuessChaseFilterControls) m_pTopGuessChaseFilterControls->SetSelectedItem(nItem);
}

void CColumnPanel::UpdateFeedsRightCards() {
  if (m_pNewFeedsPlayerMovieControls) m_pNewFeedsPlayerMovieControls->UpdateRightCardsVisibility();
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

void CColumnPanel::OnSwitchChannelPage(BOOL bShow) {
  // The one content of the mode with its own handling.
  CColumnContentFrame* pOwn = nullptr;
  switch (m_emColumnTemplateMode) {
    case 1: pOwn = m_pCycleImageColumnPanel; break;
    case 3: pOwn = m_pSeedMovieControls; break;
    case 11: pOwn = m_pColumnADControls; break;
    case 22: pOwn = m_pColumnPageControls; break;
    case 23: case 42: case 47: pOwn = m_pPlayerMovieControls; break;
    case 30: pOwn = m_pCycleImageRightChaseColumnPanel; break;
    case 35: pOwn = m_pCycleImageRightChaseExpandColumnPanel; break;
    case 48: pOwn = m_pAlbumPlayerMovieControls; break;
    case 66: pOwn = m_pGuessChasePlayerMovieControls; break;
    case 70: case 72: pOwn = m_pNewFeedsPlayerMovieControls; break;
    case 74: pOwn = m_spShortToLongVideoControls.get(); break;
    case 76: pOwn = m_spFocusImageBingeWatchingColumnPanel.get(); break;
    case 77: pOwn = m_spSportPlayerMovieControls.get(); break;
    case 78: pOwn = m_spShortVideoPlayerMovieControls.get(); break;
    default: break;
  }
  if (pOwn) pOwn->OnSwitchChannelPage(bShow);
  // Then always: both grids, the piece-poster row, an open album row closes,
  // and the hot-spots column.
  if (m_spMoviesControls) m_spMoviesControls->OnSwitchChannelPage(bShow);
  if (m_spSecondMoviesControls) m_spSecondMoviesControls->OnSwitchChannelPage(bShow);
  if (m_pPieceMoviesControls) m_pPieceMoviesControls->OnSwitchChannelPage(bShow);
  if (IsAlbumExpanded()) RecoverAlbum();
  if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->OnSwitchChannelPage(bShow);
}

void CColumnPanel::DelayTryCreatePlayer() {
  if (!m_bIsPlayerColumn) return;
  CColumnPlayerContentFrame* const players[] = {m_pPlayerMovieControls, m_pAlbumPlayerMovieControls,
                                                m_spSportPlayerMovieControls.get(),
                                                m_spShortVideoPlayerMovieControls.get()};
  for (CColumnPlayerContentFrame* p : players)
    if (p) p->DelayTryCreatePlayer();
}

BOOL CColumnPanel::IsPlayerPlaying() const {
  if (!m_bIsPlayerColumn) return FALSE;
  const CColumnPlayerContentFrame* const players[] = {m_pPlayerMovieControls, m_pAlbumPlayerMovieControls,
                                                      m_spSportPlayerMovieControls.get(),
                                                      m_spShortVideoPlayerMovieControls.get()};
  for (const CColumnPlayerContentFrame* p : players)
    if (p && p->IsPlayerPlaying()) return TRUE;
  return FALSE;
}

void CColumnPanel::StopPlayerAnimation() {
  if (!m_bIsPlayerColumn) return;
  if (m_pPlayerMovieControls) m_pPlayerMovieControls->StopPlayerAnimation();
  if (m_pAlbumPlayerMovieControls) m_pAlbumPlayerMovieControls->StopPlayerAnimation();
}

void CColumnPanel::OnChannelListEvent(int nValue) {
  if (m_pChannelListControls) m_pChannelListControls->OnChannelListEvent(nValue);
}

void CColumnPanel::SetChannelListFilter(const CString& a, const CString& b, const CString& c) {
  if (m_pChannelListControls) m_pChannelListControls->SetFilter(a, b, c);
}

// Hot filter bar --------------------------------------------------------------

void CColumnPanel::OnHotFilterButtonClick(const CString& a, const CString& b) {
  if (m_nColumnCount == 0 || !m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(a), SysAllocString(b),
                                                 SysAllocString(L"0"), 0);
}

// Channel list ----------------------------------------------------------------

void CColumnPanel::OnFocusFilterButton(int a, int b) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->FocusChannelListFilter(a, b);
  if (!m_pChannelListControls || !m_pTopFilterControls) return;
  m_pTopFilterControls->ShowBar(FALSE);
  m_pTopFilterControls->SetFolded(FALSE);
  m_pChannelListControls->ShowFilterOptions(TRUE);
  m_pChannelListControls->ExpandFilterPanel(TRUE);
  m_pChannelListControls->Layout(m_nColumnCount);
  m_pChannelListControls->SetResultMargin(RECT{});
  m_pTopFilterControls->Layout(m_nColumnCount);
}

BOOL CColumnPanel::IsTopFilterHidden() { return !m_pTopFilterControls || !m_pTopFilterControls->IsBarShown(); }

void CColumnPanel::ShowChannelListLoading(int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->OnChannelListLoadingState(nValue);
}

void CColumnPanel::ShowChannelListTip(const CString& strText, int nDuration, int nValue) {
  _ShowChannelListTip(strText, nDuration, nValue);
}

void CColumnPanel::ShowChannelListLoadingEx(int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->OnChannelListLoading(nValue, 1);
}

void CColumnPanel::ShowChannelListTipEx(const CString& strText, int nDuration, int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->OnChannelListResult(strText, nDuration, nValue, TRUE);
}

void CColumnPanel::OnResultCountChanged(int) { UpdateChannelListSize(FALSE); }

void CColumnPanel::OnFilterFolded(BOOL bFolded) {
  if (!m_pChannelListControls) return;
  m_pChannelListControls->SetSortPanelFlag(!bFolded);
  RECT rc{};
  if (!bFolded) {
    const bool bTall = (m_pChannelPageCallBack && m_pChannelPageCallBack->GetNavigateType() == 5) ||
                       m_pChannelListControls->IsFilterOptionTall();
    rc.top = bTall ? m_pChannelListControls->GetFilterPanelHeight() - 88 : 0;
  }
  m_pChannelListControls->SetResultMargin(rc);
}

void CColumnPanel::SetTopFilterValue(int nValue) {
  if (m_pTopFilterControls) m_pTopFilterControls->SetFilterValue(nValue);
  m_nTopFilterValue = nValue;
}

void CColumnPanel::OnFilterValueChanged(int nKind, const CString& strText, int nValue) {
  if (nKind == 0 && m_pTopFilterControls) m_pTopFilterControls->OnFilterValueChanged(strText, nValue);
  if (nKind == 1 && m_pChannelListControls) m_pChannelListControls->OnFilterValueChanged(strText, nValue);
}

void CColumnPanel::ShowChannelListState(BOOL bShow) {
  if (!m_pChannelPageCallBack) return;
  if (bShow)
    _ShowChannelListBottom(0);
  else
    m_pChannelPageCallBack->HideChannelListBottom();
  UpdateChannelListSize(FALSE);
}

// Guess-chase controls --------------------------------------------------------

void CColumnPanel::SelectBaseControlsItem(int nIndex, int nFlag) {
  if (m_spBaseControls) m_spBaseControls->SelectItemByIndex(nFlag, nIndex);
}

void CColumnPanel::SetOffsetIndexOf(int nIndex, int nFlag) {
  if (nFlag) {
    if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->SetOffsetIndex(nIndex);
  } else if (m_pAlbumPlayerMovieControls) {
    m_pAlbumPlayerMovieControls->SetOffsetIndex(nIndex);
  }
}

// The page's operations on one column ---------------------------------------

BOOL CColumnPanel::IsChannelListAtEnd() { return m_pChannelListControls ? m_pChannelListControls->IsAtEnd() : FALSE; }

BOOL CColumnPanel::IsGuessChasingListAtEnd() {
  return m_pGuessChasingMovieListPanel ? m_pGuessChasingMovieListPanel->IsAtEnd() : FALSE;
}

BOOL CColumnPanel::HasColumnPageContext() {
  const int m = m_emColumnTemplateMode;
  if ((m_bIsPlayerColumn && m != kColumnModePlayer) || m == kColumnModeMovieTheater) return FALSE;
  return !rk_record::Text(ChildAt(m_spColumnList, 0), L"strPageContext").IsEmpty();
}

void CColumnPanel::SelectRankButtonForPage(const CString& strPageId) {
  if (m_pHotFilterControls) m_pHotFilterControls->SelectRankByPage(SysAllocString(strPageId));
}

void CColumnPanel::ResetHotSpotsPlayState() {
  if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->ClearPlayingHighlight();
}

int CColumnPanel::GetHotSpotsItemCount() {
  return m_spHotSpotsPlayerMovieControls ? m_spHotSpotsPlayerMovieControls->GetItemCount() : 0;
}

int CColumnPanel::GetHotSpotsIndexOffset() {
  return m_spHotSpotsPlayerMovieControls ? m_spHotSpotsPlayerMovieControls->GetOffsetIndex() : 0;
}

CString CColumnPanel::GetBaseControlsGuessChaseParam() {
  return m_spBaseControls ? m_spBaseControls->GetGuessChaseStrParam() : CString();
}

CString CColumnPanel::GetFirstListName() { return column_panel_internal::GetFirstListName(m_spColumnList); }

void CColumnPanel::OnChannelListScrollBarEvent(int nEvent) {
  const bool bListShown = m_pChannelPageCallBack && (m_pChannelPageCallBack->IsChannelListPanelShown() ||
                                                     m_pChannelPageCallBack->HasChannelListColumn());
  if (bListShown && m_pChannelListControls) m_pChannelListControls->OnScrollBarEvent(nEvent);
  if (nEvent != 0) return;
  // The bottom reached: the album core and star-rank columns page forward.
  if (m_emColumnTemplateMode == kColumnModeAlbumCoreTitle && m_pAlbumCoreTitleControls)
    m_pAlbumCoreTitleControls->OnTitleClick(0);
  if (m_emColumnTemplateMode == kColumnModeRankStarRepresentative && m_pRankStarRepresentativeMoviesPanel)
    m_pRankStarRepresentativeMoviesPanel->OnTitleClick(0);
  if (m_pGuessChasingMovieListPanel) m_pGuessChasingMovieListPanel->OnReachBottom();
}

void CColumnPanel::SetHotFilterButton(int nIndex) {
  if (m_pHotFilterControls) m_pHotFilterControls->OnSetButtonClick(nIndex);
}

void CColumnPanel::SetHotFilterButtons(int nIndex) {
  if (m_pHotFilterControls) m_pHotFilterControls->OnSetButtonClick(nIndex);
  if (m_pSecondHotFilterControls) m_pSecondHotFilterControls->OnSetButtonClick(nIndex);
}

void CColumnPanel::SetHotFilterButtonByName(const CString& strName) {
  const CComBSTR bstrName(strName.GetString());
  if (m_pHotFilterControls) m_pHotFilterControls->OnSetButtonClickByName(bstrName);
  if (m_pTopGuessChaseFilterControls) m_pTopGuessChaseFilterControls->ClickItemById(bstrName);
}

void CColumnPanel::SetHotFilterSelection(BSTR bstrSelection) {
  if (m_pHotFilterControls)
    m_pHotFilterControls->SetSelection(bstrSelection);
  else
    SysFreeString(bstrSelection);
}

void CColumnPanel::FocusFilterButton(int a, int b) {
  if (m_pChannelListControls) m_pChannelListControls->FocusFilterButton(a, b);
  if (m_pTopFilterControls) m_pTopFilterControls->FocusFilterButton(a, b);
  if (m_pChannelListControls && m_pChannelListControls->IsShown()) m_pChannelListControls->SetResultMargin(RECT{});
}

void CColumnPanel::RefreshChannelListResult() {
  if (m_pChannelListControls && IsChannelListPanelShown()) m_pChannelListControls->ReloadResultPanel();
}

void CColumnPanel::RefreshChannelListData() {
  if (m_pChannelListControls && IsChannelListPanelShown()) m_pChannelListControls->ReloadData();
}

void CColumnPanel::SetBaseControlsSelectedIndex(int nIndex) {
  if (m_spBaseControls) m_spBaseControls->SetSelectedIndex(nIndex);
}

void CColumnPanel::SetHotSpotsPlayerPos(IRkData* pPos) {
  if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->SetPlayerPos(pPos);
}

void CColumnPanel::SetHotSpotsPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) {
  if (m_spHotSpotsPlayerMovieControls)
    m_spHotSpotsPlayerMovieControls->SetPlayerFrame(lColumnIndex, nullptr, nCardIndex, bFlag);
}

void CColumnPanel::SetHotSpotsTopWrapperVisible(BOOL bVisible) {
  if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->SetTopWrapperVisible(bVisible);
}

void CColumnPanel::HighlightHotSpotsCard(int nIndex) {
  if (m_spHotSpotsPlayerMovieControls) m_spHotSpotsPlayerMovieControls->HighlightPlayingCard(nIndex);
}

void CColumnPanel::RecycleFeedsCards() {
  if (m_pNewFeedsPlayerMovieControls) m_pNewFeedsPlayerMovieControls->RecycleMovieTemplate();
}

void CColumnPanel::RecycleShortToLongCards() {
  if (m_spShortToLongVideoControls) m_spShortToLongVideoControls->RecycleMovieTemplate();
}

void CColumnPanel::OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                                          int nValue) {
  // Only the channel-list column takes the click; the texts go either way.
  if (m_emModuleStyle == kColumnModeChannelList && !m_pChannelListControls) _CreateChannelListControls();
  if (m_emModuleStyle == kColumnModeChannelList && m_pChannelListControls)
    m_pChannelListControls->OnHotFilterButtonClick(bstrButtonName ? bstrButtonName : L"",
                                                   bstrFilterName ? bstrFilterName : L"",
                                                   bstrFilterId ? bstrFilterId : L"", bstrKind ? bstrKind : L"");
  SysFreeString(bstrButtonName);
  SysFreeString(bstrFilterName);
  SysFreeString(bstrFilterId);
  SysFreeString(bstrKind);
}

void CColumnPanel::ReloadLoginDependentContent() { OnCycleImageColumnShown(); }

void CColumnPanel::CloseVideoBrief(BOOL bFlag) {
  if (m_pChannelListControls) m_pChannelListControls->CloseVideoBrief(bFlag);
}

template <typename Fn>
void CColumnPanel::_ForEachScrollingContent(BOOL bWithGuessChase, Fn fn) {
  // The trailer hears it on a sub-channel page, elsewhere only while the
  // channel-list panel is not shown.
  const BOOL bSubChannel = m_pChannelPageCallBack && m_pChannelPageCallBack->GetNavigateType() == 5;
  if (m_pPlayerMovieControls && (bSubChannel || !IsChannelListPanelShown())) fn(m_pPlayerMovieControls);
  CColumnContentFrame* const players[] = {m_pAlbumPlayerMovieControls,
                                          bWithGuessChase ? m_pGuessChasePlayerMovieControls : nullptr,
                                          m_spShortToLongVideoControls.get(), m_spSportPlayerMovieControls.get(),
                                          m_spShortVideoPlayerMovieControls.get()};
  for (CColumnContentFrame* p : players)
    if (p) fn(p);
}

void CColumnPanel::OnPageScrolling() {
  _ForEachScrollingContent(FALSE, [](CColumnContentFrame* p) { p->OnPageScrolling(); });
  const BOOL bSubChannel = m_pChannelPageCallBack && m_pChannelPageCallBack->GetNavigateType() == 5;
  if (!bSubChannel && m_pCycleImageRightChaseExpandColumnPanel && m_pChannelPageCallBack &&
      m_pChannelPageCallBack->GetScrollPos() > GetColumnBottom()) {
    // The expandable column has left the view upwards.
    m_pCycleImageRightChaseExpandColumnPanel->OnColumnPanelEvent(nullptr, 0, 0, 1);
  }
  if (m_pChannelListControls) m_pChannelListControls->OnPageScrolling();
}

void CColumnPanel::OnPageScrollEnd() {
  _ForEachScrollingContent(TRUE, [](CColumnContentFrame* p) { p->OnPageScrollEnd(); });
  if (m_pChannelListControls) m_pChannelListControls->OnPageScrollEnd();
}

void CColumnPanel::OnTopFilterItemClick(const CString& strDisplayName, const CString& strKey, const CString& strValue,
                                        const CString& strFlag) {
  OnHotFilterClick(strDisplayName, strKey, strValue, strFlag);
}

void CColumnPanel::OnStartMoviePreview(int nIndex) {
  if (nIndex == m_nPreviewIndex) return;
  m_nPreviewIndex = nIndex;
  for (CColumnContentFrame* pContent : GetContentControls()) pContent->OnStartMoviePreview(nIndex);
}

void CColumnPanel::OnFeedCardHover() {
  if (m_pNewFeedsPlayerMovieControls) m_pNewFeedsPlayerMovieControls->OnFeedCardHover();
}

void CColumnPanel::RemoveNoInterestItem(int nIndex) {
  if (m_pNewFeedsPlayerMovieControls) m_pNewFeedsPlayerMovieControls->RemoveNoInterestItem(nIndex);
}
