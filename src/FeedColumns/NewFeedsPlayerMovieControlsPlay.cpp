// The feed column plays: when it borrows a container from the pool, the
// gates in front of showing and playing, the play command of the current
// item, the step to the next item, page switches, window messages, the
// hover and the timers.
#include "FeedColumns/NewFeedsPlayerMovieControls.h"

#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "ledger/Business.h"
#include "ledger/PopupWindows.h"
#include "ledger/TopWindows.h"
#include "ledger/VideoFormats.h"
#include "mivobase/MivoBase.h"
#include "PlayerInstanceManager.h"
#include "Public/VideoStoreInterface.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "win/Windows.h"

using namespace feed_columns_internal;

namespace {




}  // namespace

// Tells whether the player may be on screen now. The two flags waive just the minimized and the
// visible test, for callers that run while the window is changing state. The other gates hold in
// every case: an item, a live host window, this page being the current tab, no modal window, the
// store's consent, a borrowed container and no pending player warning.
BOOL CNewFeedsPlayerMovieControls::_IsCanShowPlayer(BOOL bSkipMinimized, BOOL bSkipVisible) {
  if (!m_spCurrentItem) return FALSE;
  const HWND h = GetHostWindow();
  if (!h || !IsWindow(h)) return FALSE;
  if (!bSkipVisible && !IsWindowVisible(h)) return FALSE;
  if (!bSkipMinimized && IsIconic(h)) return FALSE;
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
  if (business::IsInModalWindow()) return FALSE;
  if (!m_pVideoStoreCallBack || !m_pVideoStoreCallBack->CanColumnPlay()) return FALSE;
  if (!IsChannelPageVisibleEx()) return FALSE;
  return m_pPlayerContainer && !m_bPlayerWarning;
}

// Gate in front of the play command. Unlike _IsCanShowPlayer it waives no window test and ignores
// the item, the modal window and m_bPlayerWarning, so the two can give different answers at the
// same moment. bCheckBusy adds the store's blocked state, which _PlayChannelItem leaves out by
// passing FALSE.
BOOL CNewFeedsPlayerMovieControls::_IsCanPlay(BOOL bCheckBusy) {
  const HWND h = GetHostWindow();
  if (!h || !IsWindow(h) || !IsWindowVisible(h) || IsIconic(h)) return FALSE;
  if (!m_pVideoStoreCallBack) return FALSE;
  if (bCheckBusy && m_pVideoStoreCallBack->IsColumnPlayBlocked()) return FALSE;
  if (!m_pVideoStoreCallBack->CanColumnPlay()) return FALSE;
  return IsChannelPageVisibleEx() && m_pPlayerContainer;
}

// Borrows a container from the pool. TRUE means that this call obtained one; a container already
// held gives FALSE, and _OnTopWindowChanged relies on that to pause just a fresh one.
BOOL CNewFeedsPlayerMovieControls::_TryCreatePlayer() {
  if (m_pPlayerContainer || !GetElement() || !m_spCurrentItem || m_bDestroyed) return FALSE;
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
  // A pool set on the column wins over the shared instance.
  CPlayerInstanceManager* pPool = m_pPool ? m_pPool : CPlayerInstanceManager::GetInstance();
  if (pPool) pPool->ReferenceUnusedInstance(&m_pPlayerContainer);
  // When the pool hands nothing out the member stays null, so a later call can try again.
  if (!m_pPlayerContainer) return FALSE;
  CComQIPtr<IPwFrame> spMovie(m_pMovieImage);
  m_pPlayerContainer->NewFeedsPlayerResetParentFrame(spMovie, static_cast<IPlayerControlCallBack*>(this),
                                                     m_strChannelPageID, CComBSTR(m_strColumnName), m_nColumnMode);
  m_pPlayerContainer->Layout(m_lColumnCount);
  // CanShowPlayer also wants a player state other than 0, so a container whose player is still in
  // state 0 starts hidden.
  _ShowPlayerContainer(CanShowPlayer());
  return TRUE;
}

void CNewFeedsPlayerMovieControls::_OnDelayCreateTimer() {
  const HWND hHost = GetHostWindow();
  // While creation is held back or the host window is disabled, the attempt is put off by another
  // 1000 ms. Erasing the timer first keeps a single one pending.
  if (IsPlayerCreationHeldBack() || !hHost || !IsWindowEnabled(hHost)) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    RkTimer::SetTimeout(1000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    return;
  }
  // A column outside the visible area borrows nothing, so it takes no container away from one the
  // user can see.
  if (m_pInformationProvider && m_pInformationProvider->IsElementInVisibleArea(GetElement())) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    _TryCreatePlayer();
    _TryShowControl();
  }
}

// TRUE says that an item and a container exist, not that the player was shown; the gates decide
// that separately.
BOOL CNewFeedsPlayerMovieControls::_TryShowControl() {
  if (!m_spCurrentItem || !m_pPlayerContainer) return FALSE;
  if (_IsCanShowPlayer(FALSE, FALSE)) _OnShowControl(TRUE);
  return TRUE;
}

// Has three outcomes: a closed gate hides at once, a player paused by the user is shown at once,
// and anything else is shown through a 1 ms timer. Repeated calls erase and set that timer again,
// so a burst of window messages ends in one pending show.
void CNewFeedsPlayerMovieControls::_CheckShowControl(BOOL bSkipMinimized, BOOL bSkipVisible) {
  if (!_IsCanShowPlayer(bSkipMinimized, bSkipVisible)) {
    _OnShowControl(FALSE);
    return;
  }
  // CanShowPlayer tests with both flags off, so this shortcut needs a visible, unminimized window
  // even when the caller waived those tests.
  if (CanShowPlayer() == 1 && m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser()) {
    _TryShowControl();
    return;
  }
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL);
  RkTimer::SetTimeout(1, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL);
  _HideCtrlContainerUnderCtrlWnd();
}

void CNewFeedsPlayerMovieControls::_HideCtrlContainerUnderCtrlWnd() {
  if (!m_pPlayerContainer || !m_pPlayerCtrlContainer) return;
  // Hidden only while the player is not shown and the control window is visible; the other three
  // combinations leave it on view. Callers run this after each change of the container's
  // visibility to keep the two in step.
  m_pPlayerCtrlContainer->SetHidden(!m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible());
  m_pPlayerCtrlContainer->Redraw();
}

void CNewFeedsPlayerMovieControls::_OnShowControl(BOOL bShow) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::_OnShowControl";
  if (m_bDestroyed) return;
  FEED_LOG(kFn, L"[%s] bIsShow=%d ", bShow ? 1 : 0);
  if (!m_pPlayerContainer) return;
  // The user's pause counts only while the player is not in state 1. With it set, neither the play
  // nor the stop command goes out and just the visibility changes, so a pause survives hiding and
  // showing the column.
  const BOOL bPaused = m_pPlayerContainer->IsPausedByUser() && _GetPlayerState() != 1;
  if (bShow) {
    FEED_LOG(kFn, L"[%s]Play");
    if (!bPaused) {
      // A playing player is not started over by a second command.
      if (_GetPlayerState() != 1) _PlayChannelItem();
      _UpdateItemInfo();
      _UpdateFollowState();
    }
    _ShowPlayerContainer(TRUE);
  } else {
    FEED_LOG(kFn, L"[%s]Stop");
    if (!bPaused) _StopPlayer();
    _ShowPlayerContainer(FALSE);
  }
}

void CNewFeedsPlayerMovieControls::_ShowPlayerContainer(BOOL bShow) {
  if (!m_pPlayerContainer) return;
  m_pPlayerContainer->SetCanShowPlayerContainer(bShow);
  _HideCtrlContainerUnderCtrlWnd();
}

// Reports the item, then builds the command text and hands it to the container. TRUE means that
// the command was handed over. The offline and no-id exits come late: by then the report is sent,
// the warning cleared and the download button disabled.
BOOL CNewFeedsPlayerMovieControls::_PlayChannelItem() {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::_PlayChannelItem";
  FEED_LOG(kFn, L"[%s] enter");
  if (!m_spCurrentItem || !m_pPlayerContainer) {
    FEED_LOG(kFn, L"[error][%s] pItem == NULL or not inited ");
    return FALSE;
  }
  if (!_IsCanPlay(FALSE)) {
    FEED_LOG(kFn, L"[%s] leave, not can play");
    return FALSE;
  }
  // Set before the online and id checks, so the list marks the item even if no command follows.
  if (m_pRightMovieControls) m_pRightMovieControls->SetPlayingIndex(m_nPlayIndex);
  CString strReport;
  // This text is both the report and the key against repeats. Just the last key is kept: playing
  // A, A, B, A reports A, B and A again, as long as their texts differ.
  BuildItemReport(m_spCurrentItem, 1, L"CHANNELPAGE", m_strChannelPageID, strReport, L"", m_strChannelParam, L"");
  // The play start goes out once per item, also when the player is offline
  // or the item has no ids.
  if (strReport != m_strLastPlayReportKey) {
    m_strLastPlayReportKey = strReport;
    ReportStatEvent12(strReport);
    SendColumnPlayStat(286, m_strChannelPageID);
  }
  // A second report, built with 3 instead of 1, becomes the source info and travels encoded at the
  // end of the command.
  CString strStat;
  BuildItemReport(m_spCurrentItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, L"", m_strChannelParam, L"");
  Kiro_SetSourceInfo(strStat);
  const CString strEncodedStat = FormEncode(strStat);
  // Must be cleared before the show gates are asked again, since _IsCanShowPlayer refuses while it
  // is set.
  m_bPlayerWarning = FALSE;
  const int x = IndexInParent(m_spCurrentItem);
  CComBSTR bstrVid, bstrCid;
  GetItemVid(m_spCurrentItem, bstrVid);
  GetItemCid(m_spCurrentItem, bstrCid);
  // Switched off before the download right is asked for, so the previous item's answer does not
  // carry over to this one.
  if (m_pDownloadButton) {
    m_pDownloadButton->SetEnabled(FALSE);
    m_pDownloadButton->SetToolTip(L"下载");
  }
  CComBSTR bstrColumnId;
  m_DownRightMgr.GetDownRightInfo(bstrColumnId, bstrCid, bstrVid);
  // An empty CComBSTR holds a null pointer, hence the replacement by an empty text.
  m_MoreWnd.SetReportId(bstrVid.m_str ? bstrVid.m_str : L"");
  if (!base::GetOnLine()) return FALSE;
  const CString strVid = bstrVid.Length() ? bstrVid.m_str : L"";
  const CString strCid = bstrCid.Length() ? bstrCid.m_str : L"";
  if (strVid.IsEmpty() && strCid.IsEmpty()) return FALSE;
  // The text pastes the ids and the tag as they are; encoded, a value
  // cannot add parameters to the command.
  CString strCmd;
  // Whichever ids exist go in. With cid "c1" and vid "v1" the text starts with
  // vbarid=c1&videoid=v1; with one of them missing, its parameter is left out altogether.
  if (!strVid.IsEmpty() && !strCid.IsEmpty())
    strCmd.Format(L"mivo://sso/vbarid=%s&videoid=%s&stag=%s.columnplay&trailer=1", FormEncode(strCid).GetString(),
                  FormEncode(strVid).GetString(), FormEncode(m_strStag).GetString());
  else if (!strCid.IsEmpty())
    strCmd.Format(L"mivo://sso/vbarid=%s&stag=%s.columnplay&trailer=1", FormEncode(strCid).GetString(),
                  FormEncode(m_strStag).GetString());
  else
    strCmd.Format(L"mivo://sso/videoid=%s&stag=%s.columnplay&trailer=1", FormEncode(strVid).GetString(),
                  FormEncode(m_strStag).GetString());
  strCmd += L"&defn=" + FormEncode(business::GetFavouriteFormat(1));
  CString strIndex;
  // The index within the parent counts from 0 and the command counts from 1, so the first item is
  // sent as 1.
  strIndex.Format(L"&CPListIndex=%d", x + 1);
  strCmd += strIndex;
  // A one-time request, set by OnSwitchChannelPage when another tab is current. The early returns
  // above leave it set, so it waits for the first command that is really sent.
  if (m_bClearAdCountPending) {
    strCmd += L"&clearadcount=1";
    m_bClearAdCountPending = FALSE;
  }
  strCmd += L"&playstatisic=" + strEncodedStat;
  m_pPlayerContainer->Play(strCmd);
  m_pPlayerContainer->SetPlayItem(m_spCurrentItem);
  _ShowPlayerContainer(TRUE);
  FEED_LOG(kFn, L"[%s] 播放strCmd=%s", strCmd.GetString());
  return TRUE;
}

// Plays the item at nIndex, valid from 0 to the count less one; a bad index, an empty list or a
// loading column changes nothing. The second argument is ignored.
void CNewFeedsPlayerMovieControls::PlayItemAt(int nIndex, int) {
  const int nCount = _ItemCount();
  if (!m_spFeedList || nCount <= 0 || nIndex < 0 || nIndex >= nCount || _IsColumnBusy()) return;
  // The old item is stopped before the index and the current item move on.
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  m_nPlayIndex = nIndex;
  m_spCurrentItem = _ItemAt(nIndex);
  // The container is hidden during the change; a successful _PlayChannelItem shows it again.
  if (m_pPlayerContainer) m_pPlayerContainer->SetCanShowPlayerContainer(0);
  _HideCtrlContainerUnderCtrlWnd();
  _PlayChannelItem();
  _UpdateItemInfo();
  _UpdateFollowState();
  // The gates have the last word: if they are closed, this stops and hides what was just started.
  // If the player is already in state 1, no second command goes out.
  _OnShowControl(_IsCanShowPlayer(FALSE, FALSE));
}

// Goes to the next item when nAdvance is 1; any other value starts the current index again.
void CNewFeedsPlayerMovieControls::OnPlayerNextClick(int nAdvance) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnPlayerNextClick";
  const int nCount = _ItemCount();
  if (!m_spFeedList || nCount <= 0 || _IsColumnBusy()) return;
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  if (nAdvance == 1) ++m_nPlayIndex;
  // Past the end the first item is selected but not played. With 10 items and index 9, the step
  // gives 10, the index returns to 0 and the player stays stopped.
  if (m_nPlayIndex >= nCount || m_nPlayIndex < 0) {
    m_nPlayIndex = 0;
    m_spCurrentItem = _ItemAt(0);
    return;
  }
  m_spCurrentItem = _ItemAt(m_nPlayIndex);
  if (m_pPlayerContainer) m_pPlayerContainer->SetCanShowPlayerContainer(0);
  _HideCtrlContainerUnderCtrlWnd();
  _PlayChannelItem();
  _UpdateItemInfo();
  _UpdateFollowState();
  _OnShowControl(_IsCanShowPlayer(FALSE, FALSE));
  if (m_pRightMovieControls) m_pRightMovieControls->ScrollToPlayingCard();
  // The difference includes the item now playing: 20 items at index 17 leave 3. More items are
  // requested before the list runs out.
  if (nCount - m_nPlayIndex <= kNextPageThreshold && m_pRightMovieControls) {
    FEED_LOG(kFn, L"[%s] RequestNextPage");
    m_pRightMovieControls->RequestNextPage();
  }
}

void CNewFeedsPlayerMovieControls::OnSwitchChannelPage(BOOL bVisible) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnSwitchChannelPage";
  CColumnContentFrame::OnSwitchChannelPage(bVisible);
  if (m_bDestroyed) return;
  FEED_LOG(kFn, L"[%s] OnSwitchChannelPage m_strChannelPageID=%s, bVisible=%d", m_strChannelPageID.GetString(),
           bVisible ? 1 : 0);
  _CheckShowControl(FALSE, FALSE);
  if (!bVisible) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    // Has to precede giving the container back, because _OnShowControl does nothing without one.
    _OnShowControl(FALSE);
    _GiveBackContainer(FALSE);
  } else {
    // An item carried here from another page comes first and plays.
    if (m_pRightMovieControls && m_pRightMovieControls->_InsertTempChannelPageItem()) {
      // With no container held yet, this still sets the index and the item; the delayed creation
      // below then borrows one and _TryShowControl starts it.
      PlayItemAt(0, 0);
      m_pRightMovieControls->ScrollToTop();
    }
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    // Leaving the page within this second erases the timer, so flicking through pages borrows no
    // container.
    RkTimer::SetTimeout(1000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  }
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) m_bClearAdCountPending = TRUE;
}

HRESULT CNewFeedsPlayerMovieControls::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                           LRESULT*, LONG_PTR) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnPreMessageTopFrame";
  // Messages from elements other than the top frame are ignored.
  if (m_bDestroyed || !pArg || pElement != m_pTopFrame.p) return S_OK;
  const TopFrameMessage msg = ReadTopFrameMessage(*pArg);
  if (msg.szName) FEED_LOG(kFn, L"[%s] %s", msg.szName);
  if (msg.ask == TopFrameAsk::kHide) _OnShowControl(FALSE);
  // Showing waives the minimized test but still demands a visible window.
  if (msg.ask == TopFrameAsk::kShow) _CheckShowControl(TRUE, FALSE);
  return S_OK;
}

HRESULT CNewFeedsPlayerMovieControls::OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                LONG_PTR) {
  if (m_bDestroyed || !pArg) return S_OK;
  // The cast gives the view's IPwElement pointer, so that both sides of the comparison are of the
  // same interface.
  const bool bFromView = m_pRightMoviesScrollView && pElement == static_cast<IPwElement*>(m_pRightMoviesScrollView.p);
  const bool bFromBar = m_pRightScrollBar && pElement == m_pRightScrollBar.p;
  // A key pressed in the column (after a click the right list has the
  // focus) comes up to the root.
  if (pArg->uMsg == PwMsg::KeyDown && m_pRightMovieControls) {
    const LONG nKey = static_cast<LONG>(pArg->nParam1);
    if (nKey == 0x21 || nKey == 0x22) {
      m_pRightMovieControls->UpdateVisibleCards(0, 0);
      m_pRightMovieControls->ScrollBarBottom();
    } else if (nKey == 0x24) {
      m_pRightMovieControls->ScrollToTop();
    }
  } else if (pArg->uMsg == PwMsg::MouseMove && bFromBar && m_pRightMovieControls && m_pRightMoviesScrollView) {
    // Only a move the right list's scroll bar sends: a move that merely
    // passes over the bar's place reaches the root as the root's own.
    m_pRightMovieControls->UpdateVisibleCards(0, 0);
  } else if (pArg->uMsg == PwMsg::MouseWheel && m_pRightMovieControls && m_pRightScrollBar &&
             m_pRightMoviesScrollView) {
    // A wheel anywhere in the column while the right list has nothing to
    // scroll (its bar hidden, or shown with no range) asks for more. This
    // framework's bar never hides itself and is as tall as its view, so the
    // empty range is what tells that the list fits. The host's scroll view
    // takes one more call before the bottom; this one has no counterpart.
    BOOL bBarVisible = FALSE;
    // Both results start at zero, so a query that leaves them untouched counts as nothing to
    // scroll and asks for more.
    m_pRightScrollBar->GetVisible(&bBarVisible);
    LONG nRange = 0;
    if (CComQIPtr<IPwScrollBar> spBar{m_pRightScrollBar}) spBar->GetScrollRange(&nRange);
    SIZE view{}, bar{};
    m_pRightMoviesScrollView->GetSize(&view);
    m_pRightScrollBar->GetSize(&bar);
    // With view and bar both 600 high and the bar visible, a range of 0 asks for more and a range
    // of 400 does not.
    if (!bBarVisible || nRange <= 0 || view.cy < bar.cy) m_pRightMovieControls->ScrollBarBottom();
  } else if (pArg->uMsg == PwMsg::SizeChanged && bFromView && m_pRightMovieControls &&
             m_pRightMovieControls->IsListShorterThanView()) {
    // A view that has outgrown its list leaves no way to scroll for more, so the next page is
    // requested here.
    m_pRightMovieControls->RequestNextPage();
  } else if (pArg->uMsg == PwMsg::ParentVisibleChanged) {
    OnMessage_ParentVisibleChange(static_cast<int>(pArg->nParam1));
  }
  return S_OK;
}

void CNewFeedsPlayerMovieControls::OnMessage_ParentVisibleChange(int bVisible) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnMessage_ParentVisibleChange";
  FEED_LOG(kFn, L"[%s] bVisible=%d", bVisible);
  // Both window tests are waived and bVisible is merely logged; the remaining gates decide.
  _CheckShowControl(TRUE, TRUE);
}

HRESULT CNewFeedsPlayerMovieControls::OnPreMessageRoot(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                       LONG_PTR) {
  // The page keys then reach the right list.
  if (!m_bDestroyed && pArg && pArg->uMsg == PwMsg::Click && m_pRightMoviesScrollView)
    m_pRightMoviesScrollView->SetFocus();
  return S_OK;
}

// The event's arguments are not used; the cursor position is read afresh.
void CNewFeedsPlayerMovieControls::OnPlayerCtrlContainerHover(LONG, IPwElement*, IRkData*) { _EvaluateHover(); }

// The pointer is over the player when the cursor lies in "imgMovie".
void CNewFeedsPlayerMovieControls::_EvaluateHover() {
  if (!m_pMovieImage) return;
  POINT pt{};
  GetCursorPos(&pt);
  RECT rc{};
  m_pMovieImage->GetScreenRect(&rc);
  // Both values are in screen coordinates. PtInRect leaves out the right and bottom edges: in a
  // rectangle from 0 to 100, x = 99 is inside and x = 100 is not.
  if (PtInRect(&rc, pt) && !m_bPlayerWarning) {
    // Under a modal window the hover state stays as it was, neither switched on nor off.
    if (business::IsInModalWindow()) return;
    _OnHoverChanged(TRUE);
  } else {
    _OnHoverChanged(FALSE);
  }
}

void CNewFeedsPlayerMovieControls::_OnHoverChanged(BOOL bHover) {
  // While the column is not shown, the end of a hover is dropped as well as its start.
  if (!m_pColumnPanelCallBack || !m_pColumnPanelCallBack->IsColumnShown()) return;
  if (m_pPlayerContainer) m_pPlayerContainer->SetHover(bHover);
}

void CNewFeedsPlayerMovieControls::_OnTopWindowChanged() {
  if (!m_pVideoStoreCallBack) return;
  // Read before playing or creating, and acted on after them.
  const int nFlag = m_pVideoStoreCallBack->QueryNoticeFirst();
  if (_IsCanPlay(TRUE)) {
    _PlayChannelItem();
  } else if (_TryCreatePlayer()) {
    // Playing was refused just above, so a newly borrowed container is paused.
    _PausePlayer();
  }
  if (nFlag) m_pVideoStoreCallBack->SendPlayerNotice();
}

int CNewFeedsPlayerMovieControls::_GetPlayerState() const {
  return PlayerStateOf(m_pPlayerContainer);
}

BOOL CNewFeedsPlayerMovieControls::IsPlayerPlaying() const { return _GetPlayerState() == 1; }

void CNewFeedsPlayerMovieControls::_StopPlayer() {
  StopPlayerOf(m_pPlayerContainer);
}

void CNewFeedsPlayerMovieControls::_PausePlayer() {
  PausePlayerOf(m_pPlayerContainer);
}

// Without a panel callback the column counts as not busy.
BOOL CNewFeedsPlayerMovieControls::_IsColumnBusy() {
  return m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading();
}

// Hands out the feed list with an added reference that the caller must release; with no list the
// result is null.
void CNewFeedsPlayerMovieControls::GetPlayItem(IRkData** ppItem) {
  if (!ppItem) return;
  *ppItem = m_spFeedList;
  if (*ppItem) (*ppItem)->AddRef();
}

int CNewFeedsPlayerMovieControls::CanShowPlayer() {
  // The conditional applies to the whole && expression, so 1 needs both open gates and a state
  // other than 0.
  return _IsCanShowPlayer(FALSE, FALSE) && _GetPlayerState() != 0 ? 1 : 0;
}

void CNewFeedsPlayerMovieControls::OnPlaySessionStart() { ShowElement(m_pPlayerErrorButton, false); }

void CNewFeedsPlayerMovieControls::OnPlayProgressMilestone(int nIndex) {
  CComBSTR bstrVid;
  GetItemVid(m_spCurrentItem, bstrVid);
  // An item without a vid inserts nothing into the right list.
  if (bstrVid.Length() && m_pRightMovieControls) m_pRightMovieControls->InsertNewMovie(CString(bstrVid.m_str), nIndex);
}


