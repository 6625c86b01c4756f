// The trailer column plays: when it takes a container from the pool, the
// gates in front of playing, the play command of the current item, the
// carousel fallbacks, and the play cache read back at binding.
#include "TrailerColumns/PlayerMovieControls.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerInstanceManager.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/ParseValueParam.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PlayerHost/ColumnPlayCache.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"
#include "Public/VideoStoreInterface.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"
#include "win/Windows.h"
#include "com/Number.h"

using namespace player_movie_internal;

namespace {

// The trailer column's definition of the play commands.
CString& Definition() {
  // Constructed at the first call, so the reset object below and every column reach a live string
  // whatever order the files' statics are built in.
  static CString s;
  return s;
}
// The configuration is read again on a new platform.
const lx::plat::ScopedPlatformReset g_definitionReset("player definition", [] {
  CPlayerMovieControlsBase::ResetDefinition();
});

// The delayed create-and-play retries of every trailer column of the
// process; never reset (a new platform starts the process over).
int& CreateRetries() {
  static int n = 0;
  return n;
}
const lx::plat::ScopedPlatformReset g_createRetriesReset("player create retries", [] { CreateRetries() = 0; });

// 65001 is the UTF-8 code page. Values are encoded before they go into a command, so a & or =
// inside a value can't be taken for the start of another parameter.
CString Encode(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

// Find returns -1 on a miss and the position otherwise, so 0 means s starts with the prefix. The
// comparison minds case.
bool BeginsWith(const CString& s, LPCWSTR prefix) { return s.Find(prefix) == 0; }

}  // namespace

// The next _PlayChannelItem that finds the string empty reads the configuration again.
void CPlayerMovieControlsBase::ResetDefinition() { Definition().Empty(); }

// Hands out the string itself, not a copy: a write through it changes the definition for the other
// columns of the process too.
CString& CPlayerMovieControlsBase::_Definition() { return Definition(); }

int& CPlayerMovieControlsBase::_CreateRetries() { return CreateRetries(); }

// Waits for a quiet moment to create the player. While the newcomer window is up, a player window
// is on top or the host is missing or disabled, it arms itself again for 4 seconds later;
// otherwise it opens the gate that _TryCreatePlayer tests and goes on to play.
void CPlayerMovieControlsBase::_DelayCreatePlayer() {
  const HWND hMain = business::GetMivoDlgHwnd();
  // The property holds a plain number, not a handle, hence the cast before comparing with 1.
  // Without a main window there is no newcomer to wait for.
  const bool bNewcomer = hMain && reinterpret_cast<INT_PTR>(GetPropW(hMain, L"MIVO_CNewcomerWnd")) == 1;
  const HWND hTop = business::GetMivoTopWindow();
  const bool bPlayerOnTop =
      hTop && (hTop == business::GetMivoPlayerDlgHwnd() || hTop == business::GetMivoMovieTheaterPlayerDlgHwnd());
  const HWND hHost = _HostWindow();
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  if (!bNewcomer && !bPlayerOnTop && hHost && IsWindowEnabled(hHost)) {
    m_bCanCreatePlayer = TRUE;
    // Order matters: _TryPlay needs the container that _TryCreatePlayer takes. If creation fails,
    // _TryPlay finds no container and does nothing, and no new wait is armed here.
    _TryCreatePlayer();
    _TryPlay();
    return;
  }
  RkTimer::SetTimeout(4000, m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
}

// Takes a container from the pool if none is held and attaches it to this column. A container
// already held is kept and attached again, so a repeated call takes no second one from the pool.
BOOL CPlayerMovieControlsBase::_TryCreatePlayer() {
  const std::wstring strFn = _LogFn(L"_TryCreatePlayer");
  const wchar_t* const kFn = strFn.c_str();
  if (!m_bCanCreatePlayer || !GetElement() || !m_spCurItem || m_bDestroyed) return FALSE;
  // A column without a panel callback counts as being in the visible area.
  if (m_pColumnPanelCallBack && !m_pColumnPanelCallBack->OnIsInVisibleArea()) {
    PMC_LOG(kFn, L"[%s] m_pColumnPanelCallBack && !m_pColumnPanelCallBack->OnIsInVisibleArea()");
    return FALSE;
  }
  if (Kiro_GetVideoStoreTab() != m_strChannelPageID) return FALSE;
  if (!m_pPlayerContainer) {
    // A pool set on the column goes before the process-wide one. When no container is handed out
    // the pointer stays null, and the caller may try again later.
    CPlayerInstanceManager* pPool = m_pPool ? m_pPool : CPlayerInstanceManager::GetInstance();
    if (pPool) pPool->ReferenceUnusedInstance(&m_pPlayerContainer);
    if (!m_pPlayerContainer) return FALSE;
  }
  CComQIPtr<IPwFrame> spCover(m_spImgMovie);
  // The player sits in the cover image's frame and reports back to this object through the
  // callback interface.
  m_pPlayerContainer->ResetParentFrame(spCover, static_cast<IPlayerControlCallBack*>(this), m_strChannelPageID,
                                       m_bstrColumnName, m_emColumnTemplateMode);
  _ShowPlayer(CanShowPlayer());
  _TryShowImage();
  return TRUE;
}

// The last gate, asked by _PlayChannelItem itself. Unlike _CanAutoPlay it ignores the carousel, a
// stop by the user and the play count, because those decide whether to start on one's own, not
// whether playing is possible.
BOOL CPlayerMovieControlsBase::_CanPlayNow() {
  const HWND h = _HostWindow();
  if (!h || !IsWindow(h) || !IsWindowVisible(h) || IsIconic(h)) return FALSE;
  if (!m_pVideoStoreCallback || m_pVideoStoreCallback->IsColumnPlayBlocked() ||
      !m_pVideoStoreCallback->CanColumnPlay())
    return FALSE;
  return _IsPageVisible() && m_pPlayerContainer;
}

// Both must hold: the store stands on this column's tab, and the page reports its channel list as
// visible. Without a page callback the page counts as hidden.
BOOL CPlayerMovieControlsBase::_IsPageVisible() {
  return Kiro_GetVideoStoreTab() == m_strChannelPageID && m_pChannelPageCallBack &&
         m_pChannelPageCallBack->IsChannelListPageVisibleEx();
}

// Decides whether the column may start by itself. bAllowMinimised drops just the minimised test
// and bIgnoreVisibility just the host window's visibility test; the tab, page and callback tests
// hold in either case.
BOOL CPlayerMovieControlsBase::_CanAutoPlay(BOOL bAllowMinimised, BOOL bIgnoreVisibility) {
  if (!m_spCurItem) return FALSE;
  const HWND h = _HostWindow();
  if (!h || !IsWindow(h)) return FALSE;
  if (!bIgnoreVisibility && !IsWindowVisible(h)) return FALSE;
  if (!bAllowMinimised && IsIconic(h)) return FALSE;
  if (Kiro_GetVideoStoreTab() != m_strChannelPageID) return FALSE;
  // For columns with this gate a missing callback refuses, unlike in _TryCreatePlayer, where a
  // missing panel callback lets the column through.
  if (_GatesOnShownElements()) {
    if (!m_pChannelPageCallBack || !m_pChannelPageCallBack->IsPageVisible()) return FALSE;
    if (!m_pColumnPanelCallBack || !m_pColumnPanelCallBack->IsColumnShown()) return FALSE;
  }
  if (!m_pVideoStoreCallback || m_pVideoStoreCallback->IsColumnPlayBlocked() ||
      !m_pVideoStoreCallback->CanColumnPlay())
    return FALSE;
  if (!_IsPageVisible() || !m_pPlayerContainer) return FALSE;
  // Any one of these keeps the column from starting: the carousel is up, the user stopped the
  // player, or the player shows a warning. _PlayChannelItem clears the carousel flag once it has
  // sent a command.
  if (m_bShowCycleImage || m_bStoppedByUser || m_bPlayerWarning) return FALSE;
  // -1 means no limit. With a limit of 3, counts 0, 1 and 2 may still play and 3 may not.
  return m_iAnimationAutoCircleTimes == -1 || m_iAutoCircleCount < m_iAnimationAutoCircleTimes;
}

// Starts or stops playing and then brings the player's visibility in line. FALSE comes back just
// for a destroyed column; TRUE doesn't say that anything plays.
BOOL CPlayerMovieControlsBase::_OnShowControl(BOOL bShow) {
  const std::wstring strFn = _LogFn(L"_OnShowControl");
  const wchar_t* const kFn = strFn.c_str();
  if (m_bDestroyed) return FALSE;
  PMC_LOG(kFn, L"[%s] bIsShow=%d ", bShow ? 1 : 0);
  // Paused by the user and not playing again since; state 1 is playing. Such a player is neither
  // restarted by a show nor stopped by a hide, so the user's position survives both.
  const BOOL bPaused = m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser() && _GetPlayerState() != 1;
  if (bShow) {
    if (!m_pPlayerContainer) {
      // The count is shared by the process's trailer columns and isn't lowered after a success
      // here. Once it reaches kMaxCreateRetries, no column arms this retry any more.
      int& nRetries = _CreateRetries();
      if (nRetries < kMaxCreateRetries) {
        ++nRetries;
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY);
        RkTimer::SetTimeout(3000, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY);
      }
    } else {
      PMC_LOG(kFn, L"[%s]Play");
      // m_spCommandItem is the item the last Play command was sent for. _StopPlayer releases it,
      // so after a stop the same item gets a fresh command. The null test keeps two empty pointers
      // from passing as a match.
      if (_GetPlayerState() == 1 && m_spCommandItem && m_spCommandItem == m_spCurItem) {
        // The item plays already: a second command would start it over from
        // its start and lose where the user sought to; its card and its
        // full-version text are refreshed all the same.
        _OnPlayStarting();
        if (m_bPlayTakesWatchOfficialText) _UpdateWatchOfficialText();
      } else if (!bPaused) {
        _PlayChannelItem();
      }
    }
  } else {
    if (m_pPlayerContainer) {
      PMC_LOG(kFn, L"[%s]Stop");
      if (!bPaused) _StopPlayer();
    }
    // A paused item keeps its cycle timer, while the timer for the next item is dropped below in
    // either case, so a hidden column doesn't move on.
    if (!bPaused) _ResetCycleTimer();
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_NEXT);
  }
  _ShowPlayer(bShow);
  _TryShowImage();
  return TRUE;
}

// Brings playing in line with the present gates: closed gates stop and hide at once, a player
// paused by the user goes straight to _TryPlay, and otherwise the start is put off by a second.
void CPlayerMovieControlsBase::_RefreshShowState(BOOL bAllowMinimised, BOOL bIgnoreVisibility) {
  if (m_bDestroyed) return;
  if (!_CanAutoPlay(bAllowMinimised, bIgnoreVisibility)) {
    _OnShowControl(FALSE);
    return;
  }
  if (CanShowPlayer() && m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser()) {
    // _TryPlay asks the gates again with both allowances off, so a minimised host that was let
    // through above can still be refused there.
    _TryPlay();
    return;
  }
  // Erasing before arming joins a burst of refreshes into one start: calls at 0, 300 and 700 ms
  // fire once, at 1700 ms.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL);
  RkTimer::SetTimeout(1000, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL);
  _UpdateCtrlContainerLook();
}

// TRUE means that there is an item and a container, not that the gates let the item play.
BOOL CPlayerMovieControlsBase::_TryPlay() {
  if (!m_spCurItem || !m_pPlayerContainer) return FALSE;
  if (_CanAutoPlay(FALSE, FALSE)) _OnShowControl(TRUE);
  return TRUE;
}

// Shows the picture in place of the player for m_lCycleImageShowTimeMS. While the flag stands,
// _CanAutoPlay refuses, so a refresh can't bring the player back before the cycle goes on.
void CPlayerMovieControlsBase::_ShowCarousel() {
  const std::wstring strFn = _LogFn(L"_PlayChannelItem");
  const wchar_t* const kFn = strFn.c_str();
  PMC_LOG(kFn, L"[error][%s] 显示轮播图 ");
  m_bShowCycleImage = TRUE;
  _ShowPlayer(FALSE);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
  RkTimer::SetTimeout(m_lCycleImageShowTimeMS, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
}

// Plays the current item or falls back to the carousel. TRUE covers both a command sent and a
// carousel shown for lack of a usable id, connection or permission; FALSE means no item or
// container, a closed gate, or a stop by the user.
BOOL CPlayerMovieControlsBase::_PlayChannelItem() {
  const std::wstring strFn = _LogFn(L"_PlayChannelItem");
  const wchar_t* const kFn = strFn.c_str();
  PMC_LOG(kFn, L"[%s] enter");
  if (!m_spCurItem || !m_pPlayerContainer) {
    PMC_LOG(kFn, L"[error][%s] pItem == NULL or not inited ");
    return FALSE;
  }
  _OnPlayStarting();
  _TryShowImage();
  if (m_bPlayDropsCaptureFile) _DropCaptureFile();
  if (m_bPlayTakesWatchOfficialText) _UpdateWatchOfficialText();
  // The container learns the item before the gate is asked, so it holds the current one even when
  // playing is refused.
  m_pPlayerContainer->SetPlayItem(m_spCurItem);
  if (!_CanPlayNow()) {
    PMC_LOG(kFn, L"[%s] leave, not can play");
    return FALSE;
  }
  // These timers were armed for the item before. Left running, they would fire in the middle of
  // this one.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_NEXT);
  // The play report goes out once per item, whether the item then plays or
  // the carousel shows it.
  CString strClick;
  BuildItemReport(m_spCurItem, 1, L"CHANNELPAGE", m_strChannelPageID, strClick, L"", m_strChannelName, L"");
  // The report text is its own key and is compared with the last one sent: items A, A, B, A give
  // three reports. It is sent before the stop test below, so an item that is merely shown is
  // reported too.
  if (strClick != m_strLastPlayReportKey) {
    m_strLastPlayReportKey = strClick;
    ReportStatEvent12(strClick);
    SendColumnPlayStat(286, m_strChannelPageID);
  }
  CString strPlaySource;
  BuildItemReport(m_spCurItem, 3, L"CHANNELPAGE", m_strChannelPageID, strPlaySource, L"", m_strChannelName, L"");
  // After a stop by the user the column just cycles its pictures. The cycle timer was erased
  // above, so arming it here leaves a single one.
  if (m_bStoppedByUser) {
    PMC_LOG(kFn, L"[error][%s] 不能自动播放，只做轮播");
    m_bShowCycleImage = TRUE;
    _ShowPlayer(FALSE);
    RkTimer::SetTimeout(m_lCycleImageShowTimeMS, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
    return FALSE;
  }
  m_bPlayerWarning = FALSE;
  CString& strDefinition = _Definition();
  // Read when first needed and then kept for the other columns. An empty result isn't remembered:
  // the next play asks the configuration again.
  if (strDefinition.IsEmpty()) strDefinition = GetConfigString(L"PlayerControls", L"Defn", L"auto", 1);
  const int nIndex = m_spCurItem->GetIndex();
  // The first play ends for good once an item past index 0 comes up, even if that item ends in the
  // carousel. A cached video at index 0 thus skips its ad at the start, but not when the list
  // comes round to it again.
  if (m_bFirstPlay && nIndex > 0) m_bFirstPlay = FALSE;
  const bool bSkipAd = rk_record::Text(m_spCurItem, L"CacheVideo") == L"1" && m_bFirstPlay;
  if (bSkipAd) PMC_LOG(kFn, L"[%s] cache video, first play, skip ad.");
  // Ends the wait begun for an item that may use only a short id; its timer would otherwise fire
  // during this item.
  if (m_bCycleHold) {
    m_bCycleHold = FALSE;
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), m_nCarouselWaitTimer);
  }
  // The two values are encoded here and the whole text once more below, so one decoding of the
  // statistics value gives back a query whose own values are still encoded.
  CString strSource;
  strSource.Format(L"first_source=channel_page&second_source=%s&third_source=%s&play_scene=column_player",
                   Encode(m_strChannelPageID).GetString(), Encode(CString(m_bstrColumnName.str().c_str())).GetString());
  CString strWatchedVid, strWatchedPos;
  // The watched id and position are kept on the first item, whichever item plays now. The id is
  // therefore compared before the position is used for a short video.
  if (m_bStartsAtWatchedPosition) {
    CComPtr<IRkData> spFirst = _ItemAt(0);
    strWatchedVid = rk_record::Text(spFirst, L"_watched_vid");
    strWatchedPos = rk_record::Text(spFirst, L"_watched_position");
  }
  if (!base::GetOnLine() || !_MayPlayCurItem()) {
    _ShowCarousel();
    return TRUE;
  }

  // The first usable play id of the item.
  CString strCmd;
  bool bShortVid = false;
  const CString strPcUrl = rk_record::Text(m_spCurItem, L"pc_url");
  const CString strShortVid = rk_record::Text(m_spCurItem, L"short_vid");
  const CString strStag = Encode(m_strStag);
  if (!strPcUrl.IsEmpty()) PMC_LOG(kFn, L"[error][%s] 播放bstrPlaySSO=%s", strPcUrl.GetString());
  // The link is taken as it stands, but only with the scheme in front and an id parameter in it.
  // One with the scheme and no id falls through to the short id.
  if (BeginsWith(strPcUrl, L"mivo://sso/") &&
      (strPcUrl.Find(L"projectid=") >= 0 || strPcUrl.Find(L"pid=") >= 0 || strPcUrl.Find(L"vbarid=") >= 0 ||
       strPcUrl.Find(L"videoid=") >= 0)) {
    strCmd = strPcUrl;
  } else if (!strShortVid.IsEmpty()) {
    // This command already carries its stag and trailer mark, so the shared tail below adds just
    // the definition to it.
    strCmd.Format(L"mivo://sso/videoid=%s&stag=%s.columnplay&trailer=1", Encode(strShortVid).GetString(),
                  strStag.GetString());
    bShortVid = true;
  } else {
    // Reached without a usable link or short id. An item restricted to short ids must not fall
    // back to cid_vid_player, so it shows its picture instead.
    CComBSTR bstrOnly;
    GetItemCommonAttribute(m_spCurItem, bstrOnly, L"OnlyUseShortVid", 12);
    if (bstrOnly.m_str && CString(bstrOnly.m_str) == L"1") {
      PMC_LOG(kFn, L"[error][%s] 显示轮播图 ");
      m_bShowCycleImage = TRUE;
      _ShowPlayer(FALSE);
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), m_nCarouselWaitTimer);
      // This wait has its own timer id and a fixed 3 seconds. m_bCycleHold tells the next
      // _PlayChannelItem that the timer has to be cancelled.
      RkTimer::SetTimeout(3000, m_spTimerCallback.Get(), m_nCarouselWaitTimer);
      m_bCycleHold = TRUE;
      // Columns with this flag run the ordinary cycle timer beside the wait.
      if (m_bShortOnlyCycles) _ShowCarousel();
      return TRUE;
    }
    const CString strCidVid = rk_record::Text(m_spCurItem, L"cid_vid_player");
    if (!strCidVid.IsEmpty()) PMC_LOG(kFn, L"[error][%s] 播放bsCidVid=%s", strCidVid.GetString());
    // Stricter than for pc_url: a projectid or pid alone isn't enough here, and the item goes to
    // the carousel.
    if (BeginsWith(strCidVid, L"mivo://sso/") &&
        (strCidVid.Find(L"vbarid=") >= 0 || strCidVid.Find(L"videoid=") >= 0)) {
      strCmd = strCidVid;
    } else {
      _ShowCarousel();
      return TRUE;
    }
  }
  if (!bShortVid) {
    AppendStartPosition(strCmd, strWatchedVid, strWatchedPos);
    // A link may bring its own stag, which then stays; a second one isn't added.
    if (strCmd.Find(L"&stag=") < 0) strCmd += L"&stag=" + strStag + L".columnplay";
    strCmd += L"&defn=" + Encode(_Definition());
    strCmd += L"&trailer=1";
  } else {
    strCmd += L"&defn=" + Encode(_Definition());
  }
  if (bSkipAd) strCmd += L"&SkipAD=1";
  // Good for one command. The carousel returns above leave the flag set, so it waits for the next
  // item that really plays.
  if (m_bClearAdCount) {
    strCmd += L"&clearadcount=1";
    m_bClearAdCount = FALSE;
  }
  // The position belongs to one video: with _watched_vid "a1" and position 95, an item whose
  // short_vid is "a1" gets &startpos=95 and any other gets nothing.
  if (bShortVid && !strWatchedPos.IsEmpty() && strShortVid == strWatchedVid)
    strCmd += L"&startpos=" + Encode(strWatchedPos);
  CString strIndex;
  // The command counts from 1: index 0 becomes CPListIndex=1.
  strIndex.Format(L"&CPListIndex=%d", nIndex + 1);
  strCmd += strIndex;

  const CString strStatistics = Encode(strPlaySource + L"&" + strSource);
  // The source is set before Play, so it is in place when the command arrives.
  Kiro_SetSourceInfo(m_bSourceIsFullStatistics ? strStatistics.GetString() : strPlaySource.GetString());
  strCmd += L"&playstatisic=" + strStatistics;
  m_pPlayerContainer->Play(strCmd.GetString());
  // Noted after the command is sent, so _OnShowControl can tell that this item is already playing
  // and leave it alone.
  m_spCommandItem = m_spCurItem;
  m_bShowCycleImage = FALSE;
  _ShowPlayer(TRUE);
  PMC_LOG(kFn, L"[%s] 播放strCmd=%s", strCmd.GetString());
  return TRUE;
}

// True says that the file was there, not that it is gone: a failed removal ends in ec and is not
// reported.
bool CPlayerMovieControlsBase::_DeleteCaptureFile() const {
  if (m_strCaptureFile.IsEmpty() || !base::CheckFileExist(m_strCaptureFile.GetString())) return false;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(m_strCaptureFile.GetString())), ec);
  return true;
}

// File, name and picture go together, so the next item doesn't start under a frame captured from
// the one before.
void CPlayerMovieControlsBase::_DropCaptureFile() {
  if (m_strCaptureFile.IsEmpty()) return;
  _DeleteCaptureFile();
  m_strCaptureFile.Empty();
  if (m_spImgCapture) m_spImgCapture->SetImage(L"");
}

void CPlayerMovieControlsBase::_ShowPlayer(BOOL bShow) {
  // With a paused player in state 0 the control layer is hidden and redrawn before the container
  // is switched on; _UpdateCtrlContainerLook then settles whether it stays hidden.
  if (m_bShowHidesPausedLayerFirst && bShow && CanShowPlayer() && m_pPlayerContainer && m_spPlayerCtrlContainer &&
      _GetPlayerState() == 0 && m_pPlayerContainer->IsPausedByUser()) {
    m_spPlayerCtrlContainer->SetHidden(TRUE);
    m_spPlayerCtrlContainer->Redraw();
  }
  if (m_pPlayerContainer) m_pPlayerContainer->SetCanShowPlayerContainer(bShow);
  _UpdateCtrlContainerLook();
}

void CPlayerMovieControlsBase::_UpdateCtrlContainerLook() {
  if (!m_pPlayerContainer || !m_spPlayerCtrlContainer) return;
  // The layer gives way in one case: the player is not shown but its control window is. In the
  // other three combinations it is visible.
  const bool bHide = !m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible();
  m_spPlayerCtrlContainer->SetHidden(bHide ? TRUE : FALSE);
  m_spPlayerCtrlContainer->Redraw();
}

BOOL CPlayerMovieControlsBase::_UpdateWatchOfficialText() {
  if (_ItemCount() < 1 || !m_spCurItem) return FALSE;
  CComBSTR bstrText;
  GetItemCommonAttribute(m_spCurItem, bstrText, L"OfficialOrMore", 12);
  const CString strText = bstrText.m_str ? bstrText.m_str : L"";
  // The item's text as it is, also when empty.
  if (m_spBtnPlayOfficial) m_spBtnPlayOfficial->SetCaption(strText, 1);
  // Turns the list index into a place among the buttons on the right: index 7 with offset 5 is
  // button 2. The range test is needed because the current item can lie outside the part shown.
  const int nPos = m_iCurIndex - m_lOffsetIndex;
  if (m_emColumnTemplateMode == 47 && nPos >= 0 && nPos < static_cast<int>(m_vecWatchOfficialRight.size())) {
    if (CComQIPtr<IPwButton> sp{m_vecWatchOfficialRight[nPos]}) sp->SetCaption(strText, 1);
  }
  // The container copies the text.
  CComBSTR bstrCopy(strText.GetString());
  if (m_pPlayerContainer) m_pPlayerContainer->SetWatchOfficialText(bstrCopy);
  return TRUE;
}

// 0 also stands for no container or no player, so a caller that must tell these apart has to test
// the pointers itself.
int CPlayerMovieControlsBase::_GetPlayerState() const {
  if (!m_pPlayerContainer || !m_pPlayerContainer->GetPlayer()) return 0;
  LONG l = 0;
  m_pPlayerContainer->GetPlayer()->GetPlayState(&l);
  return static_cast<int>(l);
}

void CPlayerMovieControlsBase::_StopPlayer() {
  // Forgotten before Stop, so nothing that runs during the stop takes the item for one still
  // playing.
  m_spCommandItem.Release();
  if (m_pPlayerContainer && m_pPlayerContainer->GetPlayer()) m_pPlayerContainer->GetPlayer()->Stop();
}

// Puts the video last kept in the play cache at the front of the list. If one of the first six
// items is that video it is moved up; otherwise the sixth item is overwritten with the cached
// attributes. Either way the item is marked CacheVideo, which _PlayChannelItem reads to skip the
// ad.
void CPlayerMovieControlsBase::_ReadCacheItemInfo() {
  const std::wstring strFn = _LogFn(L"_ReadCacheItemInfo");
  const wchar_t* const kFn = strFn.c_str();
  PMC_LOG(kFn, L"[%s] m_strChannelPageID=%s, enter", m_strChannelPageID.GetString());
  if (!m_spList) return;
  CComPtr<IRkData> spControl = ParentOf(m_spList);
  // Works only for a control whose single child is this list.
  if (!spControl || spControl->GetChildCount() > 1) return;
  CComPtr<IRkData> spModule = ParentOf(spControl);
  if (!spModule) return;
  if (rk_record::Text(spModule, L"nPageContext") == L"1") return;
  // The sixth item may be given up below, so a shorter list is left as it is.
  if (_ItemCount() < 6) return;
  if (m_strChannelPageID.IsEmpty() || GetCacheVideo()) {
    PMC_LOG(kFn, L"[%s] m_strChannelPageID=%s, already set cache video, return", m_strChannelPageID.GetString());
    return;
  }
  const CStringW strColumn = m_bstrColumnName.str().c_str();
  auto read = [&](LPCWSTR key) { return ReadColumnPlayCacheValue(m_strChannelPageID, strColumn, key); };
  const CString strTime = read(L"CacheTime");
  const long long llDays =
      m_bCacheDaysConfigured ? GetConfigInt(L"ColumnPlayerCacheValidityDays", L"ValidityDays", 1, 1) : 1;
  long long llTime = 0;
  if (!strTime.IsEmpty()) llTime = lx::LeadingInteger(strTime.str(), LLONG_MIN, LLONG_MAX);
  const long long llNow = lx::crt::Time64();
  // With one day of validity, an age of 86400 seconds still counts and 86401 does not. A missing,
  // zero or future time never expires here.
  if (llTime > 0 && llNow > llTime && llNow - llTime > llDays * 86400LL) {
    // A null text removes the column's whole section, so no stale value is left for the next
    // binding.
    WritePrivateProfileSectionW(ColumnPlayCacheSection(m_strChannelPageID, strColumn), nullptr, ColumnPlayCachePath());
    return;
  }
  const CString strPcUrl = read(L"pc_url"), strShortVid = read(L"short_vid"), strCidVid = read(L"cid_vid_player"),
                strTitle = read(L"title");
  // With m_bCacheNeedsTitle the cache needs a title and one of the three ids; without it, pc_url
  // or short_vid. A cache holding just cid_vid_player and a title is used in the first case and
  // ignored in the second.
  if (m_bCacheNeedsTitle ? (strPcUrl.IsEmpty() && strShortVid.IsEmpty() && strCidVid.IsEmpty()) || strTitle.IsEmpty()
                         : strPcUrl.IsEmpty() && strShortVid.IsEmpty())
    return;
  for (int i = 0; i < 6; ++i) {
    CComPtr<IRkData> spItem = _ItemAt(i);
    if (!spItem) continue;
    const CString pc = rk_record::Text(spItem, L"pc_url"), sv = rk_record::Text(spItem, L"short_vid"),
                  title = rk_record::Text(spItem, L"title");
    // Any one of the three that the item has and that equals the cached one.
    const bool bMatch = (!pc.IsEmpty() && pc == strPcUrl) || (!sv.IsEmpty() && sv == strShortVid) ||
                        (!title.IsEmpty() && title == strTitle);
    if (!bMatch) continue;
    if (i == 0) {
      spItem->SetString(L"CacheVideoPositionChange", L"0");
    } else {
      // The items in front of it each move down by one place.
      m_spList->MoveChild(spItem, 0);
    }
    spItem->SetString(L"CacheVideo", L"1");
    PMC_LOG(kFn, L"[%s] m_strChannelPageID=%s, repeat，reset cache video to 0", m_strChannelPageID.GetString());
    return;
  }
  // A value of any length: no fixed buffer.
  const CString strAttrs = read(L"AttrList");
  if (strAttrs.IsEmpty()) return;
  std::vector<std::wstring> names;
  // AttrList names the keys to copy, parted by semicolons: "pc_url;title" makes the loop below
  // read those two.
  Kiro_ParseValueParamToVector(strAttrs.GetString(), names, L";");
  if (names.empty() || !_ItemAt(5)) return;
  PMC_LOG(kFn, L"[%s] m_strChannelPageID=%s, no repeat，insert cache video to 0", m_strChannelPageID.GetString());
  // The sixth item carries the cached video: the list keeps its count.
  CComPtr<IRkData> spCached = _ItemAt(5);
  // Cleared first, so no attribute of the old item stays beside the cached ones. Keys without a
  // cached value are left unset.
  spCached->Clear();
  for (const auto& name : names) {
    if (name.empty()) continue;
    const CString value = read(name.c_str());
    if (!value.IsEmpty()) spCached->SetString(name.c_str(), value.GetString());
  }
  // In a list of ten, places 0 to 4 become 1 to 5 and places 6 to 9 stay where they are.
  m_spList->MoveChild(spCached, 0);
  spCached->SetString(L"CacheVideo", L"1");
}
