// The sport column plays: when it takes a container from the pool, the
// gates in front of playing, the play command of the current item and the
// step to the next item, which the grid's playing mark follows.
#include "FeedColumns/SportPlayerMovieControls.h"

#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/ModuleNames.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "PosterCards/MoviesControls.h"
#include "Public/VideoStoreInterface.h"
#include "scrivo/KiroLog.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "win/Windows.h"

#define SPORT_LOG(fn, fmt, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", \
                    __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace {

// The definition of the play commands, read once for the process.
CString& Definition() {
  // A function-local static is built on first use, so the reset can reach it whatever order the
  // program's static objects are constructed in.
  static CString s;
  return s;
}
const lx::plat::ScopedPlatformReset g_definitionReset("sport player definition",
                                                      [] { CSportPlayerMovieControls::ResetDefinition(); });

using feed_columns_internal::FormEncode;

}  // namespace

// An empty definition is the sign for _PlayChannelItem to read the setting again at the next play.
void CSportPlayerMovieControls::ResetDefinition() { Definition().Empty(); }

HWND CSportPlayerMovieControls::_HostWindow() const { return GetHostWindow(); }

BOOL CSportPlayerMovieControls::_HostAllowsPlay() const {
  return m_pVideoStoreCallBack && m_pVideoStoreCallBack->CanColumnPlay();
}

BOOL CSportPlayerMovieControls::CanPlayHere(BOOL bIgnoreMinimised, BOOL bIgnoreInvisible) {
  // The full gate. Besides the host window it needs a current item, the selected tab, a column in
  // view, a page and panel that are shown, the host's consent, a held container and no player
  // warning. The two flags waive only the tests for a minimised and an invisible host.
  if (!m_spCurItem) return FALSE;
  const HWND h = _HostWindow();
  if (!h || !IsWindow(h)) return FALSE;
  if (!bIgnoreInvisible && !IsWindowVisible(h)) return FALSE;
  if (!bIgnoreMinimised && IsIconic(h)) return FALSE;
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
  if (!_IsInVisibleArea()) return FALSE;
  if (!m_pColumnPanelCallBack || !m_pColumnPanelCallBack->IsColumnShown()) return FALSE;
  if (!m_pChannelPageCallBack || !m_pChannelPageCallBack->IsPageVisible()) return FALSE;
  if (!_HostAllowsPlay()) return FALSE;
  if (!IsChannelPageVisibleEx()) return FALSE;
  return m_pPlayerContainer && !m_bPlayerWarning;
}

BOOL CSportPlayerMovieControls::_CanPlayNow() {
  // This shorter gate leaves out the item, the page id, the panel's and page's own visibility
  // calls and the warning. A caller that depends on one of these must test it itself.
  const HWND h = _HostWindow();
  if (!h || !IsWindow(h) || !IsWindowVisible(h) || IsIconic(h)) return FALSE;
  if (!m_pVideoStoreCallBack || !_IsInVisibleArea() || !_HostAllowsPlay()) return FALSE;
  return IsChannelPageVisibleEx() && m_pPlayerContainer;
}

void CSportPlayerMovieControls::_RestartCreateTimer(UINT nMs) {
  // The pending timer is erased first, so each new request starts the wait afresh.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  RkTimer::SetTimeout(nMs, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
}

void CSportPlayerMovieControls::DelayTryCreatePlayer() {
  if (!m_pPlayerContainer) _RestartCreateTimer(1000);
}

void CSportPlayerMovieControls::OnSwitchChannelPage(BOOL bShow) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::OnSwitchChannelPage";
  SPORT_LOG(kFn, L"[%s] OnSwitchChannelPage m_strChannelPageID=%s, bVisible=%d", m_strChannelPageID.GetString(),
            bShow ? 1 : 0);
  CFeedPlayerContentFrame::OnSwitchChannelPage(bShow);
  if (bShow) {
    _ResumeOrHide(FALSE, FALSE);
    _TryShowPlayerBgImage();
    _ResumeOrHide(FALSE, FALSE);
    _RestartCreateTimer(2000);
  } else {
    _TryShowPlayerBgImage();
    // The creation timer goes before the container does, so it cannot fire later for a page that
    // is no longer shown.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    // The stop has to come while the column still holds the container, since it is sent through
    // that container.
    _OnShowControl(FALSE, 0, FALSE);
    _GiveBackContainer(FALSE);
  }
  // Once the tab has moved to another page, the next play command carries clearadcount=1 again.
  if (Kiro_GetVideoStoreTab() != m_strChannelPageID) m_bClearAdCount = TRUE;
}

void CSportPlayerMovieControls::_OnDelayCreateTimer() {
  // The panel leaves this column hidden and nothing else shows it.
  _ShowColumnOnce(m_spCurItem, m_pPosterStrip.get());
  _CheckCreatePlayer();
}

void CSportPlayerMovieControls::_CheckCreatePlayer() {
  const HWND hHost = _HostWindow();
  // Creation is put off while it is held back, the column is out of view, or the host is missing
  // or disabled, as an owner window is during a modal dialog. The check then repeats every 2,000
  // ms until all of these are clear.
  if (feed_columns_internal::IsPlayerCreationHeldBack() || !_IsInVisibleArea() || !hHost || !IsWindowEnabled(hHost)) {
    _RestartCreateTimer(2000);
    return;
  }
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  // This flag opens _TryCreatePlayer, which takes no container before the first timer check has
  // passed.
  m_bCreateReady = TRUE;
  _TryCreatePlayer();
  // This runs even if _TryCreatePlayer returned FALSE: a container that was already held can start
  // playing here.
  TryShowAndPlay();
}

BOOL CSportPlayerMovieControls::_TryCreatePlayer() {
  if (m_pPlayerContainer || !m_bCreateReady || !GetElement() || !m_spCurItem || m_bDestroyed) return FALSE;
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
  // A pool given to the column takes precedence over the process-wide one.
  CPlayerInstanceManager* pPool = m_pPool ? m_pPool : CPlayerInstanceManager::GetInstance();
  if (pPool) pPool->ReferenceUnusedInstance(&m_pPlayerContainer);
  // The pool may have no unused instance. Nothing here asks again; the next creation timer does.
  if (!m_pPlayerContainer) return FALSE;
  CComQIPtr<IPwFrame> spCover(m_spMovieImage);
  CComBSTR bstrName(m_strColumnName.GetString());
  // A pooled container may have served another column, so it is bound to this cover, callback,
  // page and mode before it is laid out or shown.
  m_pPlayerContainer->SportMatchPlayerResetParentFrame(spCover, static_cast<IPlayerControlCallBack*>(this),
                                                       m_strChannelPageID, bstrName, m_nColumnMode);
  m_pPlayerContainer->Layout(m_nColumnCount);
  _UpdatePlayerShowState(CanShowPlayer());
  return TRUE;
}

BOOL CSportPlayerMovieControls::TryShowAndPlay() {
  if (!m_spCurItem || !m_pPlayerContainer) return FALSE;
  // Both gates are asked with nothing waived. TRUE is returned even if they refuse, so it says
  // only that an item and a container were present.
  if (CanPlayHere(FALSE, FALSE) && _CanPlayNow()) _OnShowControl(TRUE, 0, FALSE);
  return TRUE;
}

void CSportPlayerMovieControls::_OnShowControl(BOOL bShow, int nUserPick, BOOL bNextVideo) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::_OnShowControl";
  SPORT_LOG(kFn, L"[%s] bIsShow=%d ", bShow ? 1 : 0);
  // True for a video the user paused that is not in state 1, or whose container has no player.
  // Hiding then skips the stop, so the paused video can be resumed later.
  const BOOL bPausedIdle = m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser() &&
                           (!m_pPlayerContainer->GetPlayer() || _QueryPlayState() != 1);
  if (bShow) {
    if (m_pPlayerContainer) {
      SPORT_LOG(kFn, L"[%s]Play");
      _PlayChannelItem(nUserPick, bNextVideo);
      // The tags follow the item even if the play command was not sent, for instance when offline.
      _UpdateItemTags();
      _UpdateFavoriteButton();
    }
  } else if (m_pPlayerContainer) {
    SPORT_LOG(kFn, L"[%s]Stop");
    if (!bPausedIdle) _StopPlayer();
  }
  _UpdatePlayerShowState(TRUE);
  _TryShowPlayerBgImage();
}

BOOL CSportPlayerMovieControls::_PlayChannelItem(int nUserPick, BOOL bNextVideo) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::_PlayChannelItem";
  SPORT_LOG(kFn, L"[%s] enter");
  if (!m_spCurItem || !m_pPlayerContainer) {
    SPORT_LOG(kFn, L"[error][%s] pItem == NULL or not inited ");
    return FALSE;
  }
  // The play start goes out before the checks below, once per item.
  CString strKey;
  // The report text is also the key: restarting the item reported last sends nothing, while moving
  // to another item and back reports again.
  BuildItemReport(m_spCurItem, 1, L"CHANNELPAGE", m_strChannelPageID, strKey, L"", m_strChannelParam, L"");
  if (strKey != m_strLastReportKey) {
    m_strLastReportKey = strKey;
    ReportStatEvent12(strKey);
    SendColumnPlayStat(286, m_strChannelPageID);
  }
  // Each new attempt forgets the earlier warning, which would otherwise keep CanPlayHere closed to
  // automatic starts.
  m_bPlayerWarning = FALSE;
  if (Definition().IsEmpty()) Definition() = GetConfigString(L"PlayerControlsLarge", L"Defn", L"hd", 1);
  const int nIndex = m_spCurItem->GetIndex();
  // Offline, no command is sent. The report has already gone out and the warning is already
  // cleared by then.
  if (!base::GetOnLine()) return FALSE;
  CComBSTR bstrCid;
  GetItemCommonAttribute(m_spCurItem, bstrCid, L"cid", 0);
  const CString strCid = bstrCid.m_str ? CString(bstrCid.m_str) : CString();
  if (strCid.IsEmpty()) return FALSE;

  CString strCmd;
  strCmd.Format(L"mivo://sso/vbarid=%s&stag=%s.columnplay&trailer=1", FormEncode(strCid).GetString(),
                FormEncode(m_strStag).GetString());
  strCmd += L"&defn=" + FormEncode(Definition());
  CString strIndex;
  // The command counts items from 1: the item at index 0 is sent as CPListIndex=1.
  strIndex.Format(L"&CPListIndex=%d", nIndex + 1);
  strCmd += strIndex;
  // Sent with the column's first play and with the first one after its page was left; the plays in
  // between omit it.
  if (m_bClearAdCount) {
    strCmd += L"&clearadcount=1";
    m_bClearAdCount = FALSE;
  }
  strCmd += L"&playstatisic=";

  CString q;
  BuildItemReport(m_spCurItem, 3, L"CHANNELPAGE", m_strChannelPageID, q, L"", m_strChannelParam, L"");
  q = FormEncode(q);
  // The report is encoded before it is joined to the other parameters, and the joined string is
  // encoded once more when it is added to the command. The receiver therefore has to decode the
  // report twice. Without a report the other parameters stand alone, with no leading "&".
  if (q.IsEmpty())
    q = m_strPlayStatisticParams;
  else
    q += L"&" + m_strPlayStatisticParams;
  // A start that is not the user's pick is marked automatic: next_video after a step to the next
  // item, focus otherwise.
  if (nUserPick == 0) q += bNextVideo ? L"&is_auto_play=1&auto_type=next_video" : L"&is_auto_play=1&auto_type=focus";
  q += L"&play_scene=column_player";
  Kiro_SetSourceInfo(q.GetString());
  strCmd += FormEncode(q);

  m_pPlayerContainer->Play(strCmd.GetString());
  _HighlightPlayingCard(TRUE);
  _ShowShadeMask();
  _UpdateWatchOfficialText();
  m_pPlayerContainer->SetPlayItem(m_spCurItem);
  _UpdatePlayerShowState(TRUE);
  SPORT_LOG(kFn, L"[%s] 播放strCmd=%s", strCmd.GetString());
  return TRUE;
}

void CSportPlayerMovieControls::_HighlightPlayingCard(BOOL bMark) {
  if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(m_nPlayIndex, bMark);
}

int CSportPlayerMovieControls::_QueryPlayState() const {
  return feed_columns_internal::PlayerStateOf(m_pPlayerContainer);
}

BOOL CSportPlayerMovieControls::IsPlayerPlaying() const { return _QueryPlayState() == 1; }

void CSportPlayerMovieControls::_StopPlayer() {
  feed_columns_internal::StopPlayerOf(m_pPlayerContainer);
}

void CSportPlayerMovieControls::_PausePlayer() {
  feed_columns_internal::PausePlayerOf(m_pPlayerContainer);
}

void CSportPlayerMovieControls::_ResumeOrHide(BOOL bIgnoreMinimised, BOOL bIgnoreInvisible) {
  // The gate also fails when no container is held, so a column without one takes this path and
  // just refreshes its background picture.
  if (!CanPlayHere(bIgnoreMinimised, bIgnoreInvisible)) {
    _OnShowControl(FALSE, 0, FALSE);
    return;
  }
  // Only a video the user paused is resumed directly; in other cases the start is left to the
  // timer.
  if (CanShowPlayer() && m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser()) {
    TryShowAndPlay();
    return;
  }
  // The start runs from a 1 ms timer and not inside the message or page switch being handled.
  _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, 1);
  _UpdateCtrlContainerHidden();
}

void CSportPlayerMovieControls::_UpdatePlayerShowState(BOOL bShow) {
  if (!m_pPlayerContainer) return;
  m_pPlayerContainer->SetCanShowPlayerContainer(bShow ? 1 : 0);
  _UpdateCtrlContainerHidden();
}

// The cover's click and hover layer is hidden only while the control window
// shows without the player window.
void CSportPlayerMovieControls::_UpdateCtrlContainerHidden() {
  if (!m_pPlayerContainer || !m_spPlayerCtrlContainer) return;
  const BOOL bHidden = !m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible();
  m_spPlayerCtrlContainer->SetHidden(bHidden);
  m_spPlayerCtrlContainer->Redraw();
}

void CSportPlayerMovieControls::OnPlayerWarning() {
  // The warning closes CanPlayHere, so CanShowPlayer gives 0 and the container may no longer show.
  // TryShowAndPlay is blocked as well, but PlayItemAt does not ask that gate, so a click on the
  // cover can still start a new attempt, which clears the warning.
  m_bPlayerWarning = TRUE;
  _UpdatePlayerShowState(CanShowPlayer());
}

void CSportPlayerMovieControls::OnPlaySessionStart() {
  if (m_spPlayerError) m_spPlayerError->SetHidden(TRUE);
}

int CSportPlayerMovieControls::CanShowPlayer() {
  // Showing asks more than playing: the container must already have a player, and its state must
  // not be 0.
  return CanPlayHere(FALSE, FALSE) && m_pPlayerContainer && m_pPlayerContainer->GetPlayer() &&
         _QueryPlayState() != 0;
}

void CSportPlayerMovieControls::OnPageScrolling() {
  CFeedPlayerContentFrame::OnPageScrolling();
  // Each scroll step arms OnPageScrollEnd again, which acts once per scroll.
  m_bScrollEndHandled = FALSE;
  _RestartTimer(TIME_ID_DELAY_FixLocationRolled, 500);
  if (_IsInVisibleArea()) {
    // While the column stays in view every step restarts the 2,000 ms wait, so no player is
    // created until scrolling pauses.
    _RestartCreateTimer(2000);
  } else {
    // Out of view the video stops at once, but the container is kept for the way back.
    _StopPlayer();
    _TryShowPlayerBgImage();
  }
}

void CSportPlayerMovieControls::OnPageScrollEnd() {
  CFeedPlayerContentFrame::OnPageScrollEnd();
  if (!m_pPlayerContainer || m_bScrollEndHandled) return;
  const int nState = _QueryPlayState();
  // Only states 1 and 0 change anything: 1 lets the container show, 0 hides it and brings the
  // background picture back. In any other state the view stays as the scroll left it.
  if (nState == 1) {
    _UpdatePlayerShowState(TRUE);
  } else if (nState == 0) {
    _UpdatePlayerShowState(FALSE);
    _TryShowPlayerBgImage();
  }
  m_bScrollEndHandled = TRUE;
}

void CSportPlayerMovieControls::GetPlayItem(IRkData** ppList) {
  if (!ppList) return;
  *ppList = m_spItemList;
  // The list itself is handed out, not the current item. The caller receives its own reference and
  // must release it; without a list the result is null.
  if (*ppList) (*ppList)->AddRef();
}

void CSportPlayerMovieControls::OnPlayerNextClick(int nKind) {
  const int nCount = m_spItemList ? static_cast<int>(m_spItemList->GetChildCount()) : 0;
  // While the panel loads, the list may be about to change, so a step is ignored and the index
  // stays put.
  if (nCount == 0 || (m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading())) return;
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  // Only kind 1 advances; another kind plays the item at the current index again.
  if (nKind == 1) ++m_nPlayIndex;
  // With 5 items, a step from index 4 gives 5, which equals the count. The current item is not
  // replaced here, as index 5 has no record.
  if (m_nPlayIndex == nCount) {
    // No card shows it: the grid turns the panel's page, and the panel,
    // finding the play index at the count, starts the column over.
    if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(nCount, TRUE);
    return;
  }
  // A further step from the end, say from 5 to 6 in a list of 5, stops here and no item is
  // fetched.
  if (m_nPlayIndex < 0 || m_nPlayIndex > nCount) return;
  m_spCurItem.Release();
  m_spItemList->GetChildAt(m_nPlayIndex, &m_spCurItem);
  // If the gate refuses, the index and item have still moved on: the new item's background is
  // shown and a later start plays that item.
  _OnShowControl(CanPlayHere(FALSE, FALSE), 0, TRUE);
}

void CSportPlayerMovieControls::PlayItemAt(int nIndex, int nUserPick) {
  CFeedPlayerContentFrame::PlayItemAt(nIndex, nUserPick);
  const int nCount = m_spItemList ? static_cast<int>(m_spItemList->GetChildCount()) : 0;
  // The base class has already received the call at this point; an index outside the list leaves
  // the current play and item untouched.
  if (nCount == 0 || nIndex < 0 || nIndex >= nCount) return;
  if (m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading()) return;
  // The old video is stopped and the control window's play state reset before the item changes, so
  // neither carries over to the new one.
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  m_nPlayIndex = nIndex;
  m_spCurItem.Release();
  m_spItemList->GetChildAt(nIndex, &m_spCurItem);
  // An explicit request skips CanPlayHere, unlike the automatic step in OnPlayerNextClick. Without
  // a container nothing plays, but the new item's background is shown.
  _OnShowControl(TRUE, nUserPick, FALSE);
}
