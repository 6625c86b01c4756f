// CChannelPage: the page's side of the one hot-spots player: which manager
// it holds, how the player moves between columns, play by scrolling and the
// play control of the hot-spots columns.
#include "basalt/RkTimer.h"
#include "ChannelData/ColumnModes.h"
#include "HotSpotsPlayerControls/HotSpotsInsertColumnModel.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "Records/RkRecord.h"
#include "mivobase/MivoBase.h"
#include "tallow/InsertControlName.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"

// A column calls this with the element the player goes on. Both indexes are stored before the
// manager is called, the player is stopped and hidden before it gets the new frame, and the layout
// for the current column count follows the placing.
void CChannelPage::SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                                          IRkData* pPos) {
  if (!m_pHotSpotsPlayerManager) return;
  // A player that is not playing counts as being on no column, so the same-card test below drops a
  // repeated call just while it plays. Paused on column 3, card 1, a call for (3, 1) turns the
  // index into -1 and places the player again.
  if (m_pHotSpotsPlayerManager->GetPlayerStatus() != HOTSPOTS_PLAYER_STATUS_PLAYING) m_nHotSpotPlayerIndex = -1;
  if (nColumnIndex == m_nHotSpotPlayerIndex && nMovieIndex == m_nHotSpotMovieIndex) return;
  m_nHotSpotPlayerIndex = nColumnIndex;
  m_nHotSpotMovieIndex = nMovieIndex;
  m_pHotSpotsPlayerManager->StopAndHide();
  m_pHotSpotsPlayerManager->OnSetPlayerFrame(pFrame, pItem, nColumnIndex, nMovieIndex, HotSpotsPlayerPosSeconds(pPos));
  m_pHotSpotsPlayerManager->Relayout(m_nLayoutColumnCount);
  ResetHotSpotsPlayStateExcept(m_nHotSpotPlayerIndex);
}

void CChannelPage::OnSetPlayerIndex(int nColumnIndex, int nMovieIndex, int bAutoNext, BOOL bNoScroll) {
  static const wchar_t* kFn = L"CChannelPage::OnSetPlayerIndex";
  if (CColumnPanel* pColumn = _GetColumnPanelByIndex(nColumnIndex)) {
    // An index equal to the item count means one past the last card: with 4 cards, 0 to 3 are
    // placed on this column and 4 goes to the branches below. There bAutoNext decides between card
    // 0 of the next column and hiding the player. With no next column the index stays as it was.
    if (nMovieIndex != pColumn->GetHotSpotsItemCount()) {
      // The column places the player on its card and comes back through
      // SetHotSpotsPlayerFrame.
      pColumn->SetHotSpotsPlayerFrame(nColumnIndex, nMovieIndex, bAutoNext);
      // Stored here as well, since SetHotSpotsPlayerFrame returns without storing it when the page
      // has no manager.
      m_nHotSpotPlayerIndex = nColumnIndex;
    } else if (bAutoNext) {
      // Play ran past the column's last card: on to the next column.
      if (CColumnPanel* pNext = _GetColumnPanelByIndex(nColumnIndex + 1)) {
        pNext->SetHotSpotsPlayerFrame(nColumnIndex + 1, 0, bAutoNext);
        m_nHotSpotPlayerIndex = nColumnIndex + 1;
      }
    } else {
      if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->ShowPlayerFrame(false);
      m_nHotSpotPlayerIndex = -1;
    }
  }
  PAGE_LOG(kFn, L"[%s] m_nHotSpotPlayerIndex = %d", kFn, m_nHotSpotPlayerIndex);
  ResetHotSpotsPlayStateExcept(m_nHotSpotPlayerIndex);
  if (m_bShowShortVideo) _ScrollToHotSpotPlayerColumn(bNoScroll);
}

void CChannelPage::SetHotSpotsTopWrapperVisible(BOOL bVisible) {
  if (CColumnPanel* pColumn = _GetColumnPanelByIndex(m_nHotSpotPlayerIndex))
    pColumn->SetHotSpotsTopWrapperVisible(bVisible);
}

void CChannelPage::SetHotSpotsPlayerPos(int nSeconds) {
  if (CColumnPanel* pColumn = _GetColumnPanelByIndex(m_nHotSpotPlayerIndex)) pColumn->SetHotSpotsPlayerPos(nSeconds);
}

void CChannelPage::SetHotSpotsHover(BOOL bHover) {
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->SetHover(bHover != FALSE);
}

// Compares the column's own index, not its map key. Entries are used without a null test, so the
// map must hold no null panels.
void CChannelPage::ResetHotSpotsPlayStateExcept(int nColumnIndex) {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnIndex() != nColumnIndex) entry.second->ResetHotSpotsPlayState();
}

// Swaps managers when this page is the current tab and the held manager carries another page's ID,
// or there is none. TRUE comes back on each path, even when the pool gave nothing, so test
// m_pHotSpotsPlayerManager and not the result.
BOOL CChannelPage::_TakeHotSpotsPlayerManager() {
  const CString strHeld = m_pHotSpotsPlayerManager ? m_pHotSpotsPlayerManager->GetChannelPageID() : CString();
  const CString strTab = Kiro_GetVideoStoreTab();
  if (strHeld == strTab || strTab != m_strChannelPageID) return TRUE;
  CHotSpotsPlayerInstanceManager* pPool = CHotSpotsPlayerInstanceManager::GetInstance();
  pPool->ReleasePlayerInstance();
  CHotSpotsPlayerManager* pManager = nullptr;
  pPool->ReferenceUnusedInstance(&pManager);
  m_pHotSpotsPlayerManager = pManager;
  // This page has not placed the new manager on a column yet, so an index from the old one must
  // not survive.
  m_nHotSpotPlayerIndex = -1;
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->Init(m_strChannelPageID, this);
  return TRUE;
}

void CChannelPage::SetHotSpotsPlayerManager(CHotSpotsPlayerManager*& pManager) {
  m_pHotSpotsPlayerManager = pManager;
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->Init(m_strChannelPageID, this);
}

// Leaves out the channel list and hot-spots player columns and takes 205 off the sum: heights of
// 300 and 400 give 495. The result can be negative, and an empty map gives -205.
int CChannelPage::_GetColumnsHeight() {
  if (m_mapColumnPanel.empty()) return -205;
  int nHeight = 0;
  for (auto& entry : m_mapColumnPanel) {
    const int nMode = entry.second->GetColumnMode();
    if (nMode != kColumnModeChannelList && nMode != kColumnModeHotSpotsPlayer)
      nHeight += entry.second->GetColumnHeight();
  }
  return nHeight - 205;
}

// Unlike _GetColumnsHeight, this counts the hot-spots player columns and takes nothing off. A
// channel list column adds the height of the top filter's content in place of its own, or nothing
// without the filter.
int CChannelPage::_GetContentHeight() {
  int nHeight = 0;
  for (auto& entry : m_mapColumnPanel) {
    if (entry.second->GetColumnMode() != kColumnModeChannelList) nHeight += entry.second->GetColumnHeight();
    else if (m_pTopFilterControls) nHeight += m_pTopFilterControls->GetFilterContentHeight();
  }
  return nHeight;
}

void CChannelPage::_StopColumnTimers() {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeMovieTheater) entry.second->StopColumnTimers();
}

void CChannelPage::_StartMovieTheaterTimers() {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeMovieTheater) entry.second->StartMovieTheaterRefreshTimer();
}

void CChannelPage::_ApplyHotSpotPlayerIndex() {
  const int nMovieIndex = m_pHotSpotsPlayerManager ? m_pHotSpotsPlayerManager->GetMovieIndex() : -1;
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnIndex() == m_nHotSpotPlayerIndex) entry.second->HighlightHotSpotsCard(nMovieIndex);
}

void CChannelPage::_ScrollToHotSpotPlayerColumn(BOOL bNoScroll) {
  if (bNoScroll || !m_spChannelScrollView) return;
  CColumnPanel* pColumn = _GetColumnPanelByIndex(m_nHotSpotPlayerIndex);
  if (!pColumn) return;
  const int h = pColumn->GetColumnHeight();
  const int nColumnsHeight = m_nFeedStreamStartIndex > 0 ? _GetColumnsHeight() : 0;
  // Feed columns are taken to be as high as this one. With h = 500 and no feed start, column 3
  // gives 3 * 500 - 60 = 1440. With the feed starting at column 2 below a columns height of 700,
  // column 4 gives 700 - 60 + 2 * 500 = 1640.
  int nTarget = m_nHotSpotPlayerIndex * h - 60;
  if (m_nFeedStreamStartIndex > 0 && nColumnsHeight != 0)
    nTarget = nColumnsHeight - 60 + (m_nHotSpotPlayerIndex - m_nFeedStreamStartIndex) * h;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  m_nScrollFrom = pos.y;
  m_nScrollTo = nTarget;
  m_nScrollSteps = 10;
  m_nScrollStep = 0;
  // Timer 45 is erased first so that a scroll still under way does not run on beside the new one.
  // The scroll fields are already set when the timer starts.
  RkTimer::EraseTimerCallback(m_spScrollTimerCallback.Get(), 45);
  RkTimer::SetInterval(40, m_spScrollTimerCallback.Get(), 45);
}

void CChannelPage::_UpdateHotSpotPlayerByScroll(int x, int y, BOOL bForce) {
  if (!m_bShowShortVideo || (y <= 0 && !bForce) || !IsPageVisible()) return;
  // Ends a scroll begun by _ScrollToHotSpotPlayerColumn, which runs on the same timer.
  RkTimer::EraseTimerCallback(m_spScrollTimerCallback.Get(), 45);
  CColumnPanel* pBase = _GetColumnPanelByIndex(m_nFeedStreamStartIndex);
  const int h = pBase ? pBase->GetColumnHeight() : 0;
  // Covers a missing first feed column as well, and keeps the division below from dividing by
  // zero.
  if (h == 0) return;
  const int nTop = m_nFeedStreamStartIndex > 0 ? _GetColumnsHeight() : 0;
  // The point half a column below the offset decides, not the top edge. While it has not passed
  // the start of the feed the player is stopped, and past this test the dividend below is
  // positive.
  if (y + h / 2 <= nTop) {
    if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->StopAndHide();
    return;
  }
  // With h = 500, nTop = 700, a feed start of 2 and y = 1000, (1000 + 250 - 700) / 500 is 1, so
  // column 3 is chosen.
  const int nIndex = (y + h / 2 - nTop) / h + m_nFeedStreamStartIndex;
  // A call at offset 0 with no playing column starts nothing, even when forced. The upper bound is
  // the number of map entries, so column indexes are expected to run from 0 without gaps.
  if ((y == 0 && m_nHotSpotPlayerIndex == -1) || nIndex < 0 || nIndex >= static_cast<int>(m_mapColumnPanel.size()) ||
      nIndex == m_nHotSpotPlayerIndex)
    return;
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->StopAndHide();
  // The setting is kept per page and defaults to 0, in which case scrolling just stops the player.
  // bNoScroll is TRUE so that the page does not start a scroll of its own in answer to this one.
  if (GetConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 0) != 0) OnSetPlayerIndex(nIndex, 0, 0, TRUE);
}

void CChannelPage::NotifyHotSpotsPlayerVisibility(bool bVisible) {
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->OnSwitchChannelPage(bVisible);
}

void CChannelPage::ToggleHotSpotsPlay(int nColumnIndex) {
  if (!m_pHotSpotsPlayerManager) return;
  if (nColumnIndex == m_nHotSpotPlayerIndex) {
    const int nStatus = m_pHotSpotsPlayerManager->GetPlayerStatus();
    if (nStatus == HOTSPOTS_PLAYER_STATUS_PLAYING) {
      m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"left_Player"),
                                  SysAllocString(L"快捷暂停播放"), SysAllocString(L"click"),
                                  SysAllocString(m_strChannelPageID));
      m_pHotSpotsPlayerManager->SetPlayStatus(HOTSPOTS_PLAYER_STATUS_PAUSED);
      return;
    }
    if (nStatus == HOTSPOTS_PLAYER_STATUS_PAUSED) {
      m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"left_Player"),
                                  SysAllocString(L"快捷开始播放"), SysAllocString(L"click"),
                                  SysAllocString(m_strChannelPageID));
      // Resuming goes straight to the manager. Through OnSetPlayerIndex the player would be placed
      // anew, because SetHotSpotsPlayerFrame treats a paused player as being on no column.
      m_pHotSpotsPlayerManager->SetPlayStatus(HOTSPOTS_PLAYER_STATUS_PLAYING);
      return;
    }
  }
  const int nAutoPlay = GetConfigInt(L"HotSpotsAutoPlay", L"AutoPlay", 1);
  // Reached for another column, or when the player is neither playing nor paused. A missing column
  // gives -1 as the card, but OnSetPlayerIndex looks up the same column and then places nothing.
  OnSetPlayerIndex(nColumnIndex, GetHotSpotsIndexOffset(nColumnIndex), nAutoPlay, FALSE);
}

BOOL CChannelPage::IsHotSpotsPlayerActive() {
  return m_pHotSpotsPlayerManager && m_pHotSpotsPlayerManager->IsPlayerActive() ? TRUE : FALSE;
}

int CChannelPage::GetHotSpotsPlayingCardIndex() {
  return m_pHotSpotsPlayerManager ? m_pHotSpotsPlayerManager->GetMovieIndex() : -1;
}

int CChannelPage::GetHotSpotsIndexOffset(int nColumnIndex) {
  CColumnPanel* p = _GetColumnPanelByIndex(nColumnIndex);
  return p ? p->GetHotSpotsIndexOffset() : -1;
}

int CChannelPage::GetHotSpotsItemCount(int nColumnIndex) {
  CColumnPanel* p = _GetColumnPanelByIndex(nColumnIndex);
  return p ? p->GetHotSpotsItemCount() : -1;
}

void CChannelPage::RequestHotSpotsInsertColumn(BSTR bstrVid, int nColumnIndex) {
  CComBSTR vid;
  // Attach takes over the string, so it is freed on each return below. The caller must pass a BSTR
  // it owns and must not free it afterwards.
  vid.Attach(bstrVid);
  if (m_bIsTagPage) return;
  if (!m_pHotSpotsInsertColumnModel) m_pHotSpotsInsertColumnModel = std::make_unique<CHotSpotsInsertColumnModel>();
  CColumnPanel* pColumn = _GetColumnPanelByIndex(nColumnIndex);
  if (!pColumn) return;
  IRkData* pModule = pColumn->GetColumnList();
  CString strModuleId;
  // Starting at 1 makes a column without a module record count as already asked. The mark is read
  // before it is set, so the first call still sees 0.
  int nAsked = 1;
  if (pModule) {
    strModuleId = rk_record::Name(pModule);
    nAsked = rk_record::Number(pModule, L"bIsAlreadyInsertNewColumn", 0);
    pModule->SetInt(L"bIsAlreadyInsertNewColumn", 1);
  }
  // A column asks for an inserted column at most once.
  if (strModuleId.IsEmpty() || nAsked == 1) return;
  CComPtr<IRkData> spFirst;
  if (pModule->GetChildCount() > 0) pModule->GetChildAt(0, &spFirst);
  CString strName = rk_record::Text(spFirst, L"strEname");
  // A name that already contains the page ID is replaced by the kept one, so the ID is not put in
  // front twice. On page "hot", "movie" is kept and gives "hot_movie"; a later "hot_movie" falls
  // back to the kept name.
  if (strName.Find(m_strChannelPageID) >= 0)
    strName = Kiro_GetInsertControlNmae();
  else
    Kiro_SetInsertControlName(strName);
  m_pHotSpotsInsertColumnModel->Insert(m_strChannelPageID, strModuleId, m_strChannelPageID + L"_" + strName,
                                       vid.m_str ? vid.m_str : L"", 33, this, m_nHotSpotPlayerIndex);
}
