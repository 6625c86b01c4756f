// The short-video column plays: when it takes a container from the pool, the
// gates in front of showing and playing, the play command of the current
// item, the step to the next item, the cover picture, the hover, page
// switches, scrolling, window messages and the timers.
#include <filesystem>
#include <system_error>

#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/Text.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "PosterCards/MoviesControls.h"
#include "Public/VideoStoreInterface.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "UtilPw.h"
#include "win/Windows.h"

using namespace feed_columns_internal;

namespace {

const wchar_t kDefaultPicture[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";
constexpr DWORD kPlayBackgroundColor = 0xFF303038;

// The definition of the play commands, read once for the process.
CString& Definition() {
  static CString s;
  return s;
}
const lx::plat::ScopedPlatformReset g_definitionReset("short video definition",
                                                      [] { CShortVideoPlayerMovieControls::ResetDefinition(); });



}  // namespace

// Play commands are built with this shared string, so emptying it means the next play starts from
// an empty definition.
void CShortVideoPlayerMovieControls::ResetDefinition() { Definition().Empty(); }

// Gates ------------------------------------------------------------------------------

BOOL CShortVideoPlayerMovieControls::_IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden) {
  // The place test works on the current item and takes both ignore flags, but neither flag helps
  // against a missing container or a player warning: those two close the gate whatever the caller
  // passes.
  return _IsPlayerPlaceShown(m_spCurrentItem, bIgnoreIconic, bIgnoreHidden) && m_pPlayerContainer &&
         !m_bPlayerWarning;
}

int CShortVideoPlayerMovieControls::CanShowPlayer() {
  // The comparison and && bind tighter than ?:, so the whole condition picks the number. With the
  // place shown and a container held, state 0 still gives 0, and state 1 gives 1.
  return _IsCanShowPlayer(FALSE, FALSE) && _GetPlayerState() != 0 ? 1 : 0;
}

// Taking and showing the player -------------------------------------------------------

void CShortVideoPlayerMovieControls::DelayTryCreatePlayer() {
  // Does nothing once a container is held. OnPageScrolling arms the same timer with 2000 instead
  // of 1000.
  if (!m_pPlayerContainer) _RestartTimer(TIME_ID_DELAY_CREATEAD, 1000);
}

BOOL CShortVideoPlayerMovieControls::_TryShowControl() {
  // The result tells that an item and a container exist, not that a play was started: closed gates
  // below still end in TRUE.
  if (!m_spCurrentItem || !m_pPlayerContainer) return FALSE;
  // A playing player is sent the current item's command again.
  if (_IsCanShowPlayer(FALSE, FALSE) && _IsCanPlay(TRUE)) _OnShowControl(TRUE, 0, FALSE);
  return TRUE;
}

void CShortVideoPlayerMovieControls::_CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden) {
  // Three ways lead on from here. A closed gate takes the stop path at once, a player paused by
  // the user is handled directly, and the rest goes through the short show-control timer.
  if (!_IsCanShowPlayer(bIgnoreIconic, bIgnoreHidden)) {
    _OnShowControl(FALSE, 0, FALSE);
    return;
  }
  // CanShowPlayer asks again with both ignore flags off. A caller that got past the first gate
  // only by ignoring the iconic state can therefore fail here and fall through to the timer.
  if (CanShowPlayer() == 1 && m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser()) {
    _TryShowControl();
    return;
  }
  _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, 1);
  // Brings the control container's visibility in line now, by the same rule as
  // _ShowPlayerContainer, instead of leaving it stale until the timer runs.
  if (m_pPlayerContainer && m_pPlayerCtrlContainer)
    m_pPlayerCtrlContainer->SetHidden(!m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible());
}

// The common end of the show and hide paths. Showing plays the current item if a container is
// held, and hiding stops the player unless the user has paused it. The flags nUserPick and
// bNextVideo matter only when showing, where they are passed on to the play command.
void CShortVideoPlayerMovieControls::_OnShowControl(BOOL bShow, int nUserPick, BOOL bNextVideo) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::_OnShowControl";
  if (m_bDestroyed) return;
  FEED_LOG(kFn, L"[%s] bIsShow=%d ", bShow ? 1 : 0);
  // Read before anything below can change the player. A pause counts only while the state is not
  // 1: with IsPausedByUser true and state 1 this is FALSE, and hiding stops the player.
  const BOOL bPaused = m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser() && _GetPlayerState() != 1;
  if (bShow && m_pPlayerContainer) {
    FEED_LOG(kFn, L"[%s]Play");
    _PlayChannelItem(nUserPick, bNextVideo);
    _UpdateItemInfo();
    _UpdateFollowState();
  } else if (bShow) {
    // There is nothing to play in yet, so the show is put off to a timer instead of being dropped.
    _RestartTimer(TIME_ID_RETRY_SHOW, 3000);
  } else if (m_pPlayerContainer) {
    FEED_LOG(kFn, L"[%s]Stop");
    // A player the user paused is left as it is, so hiding the column does not cost the user the
    // paused video.
    if (!bPaused) _StopPlayer();
  }
  // Reached on showing and hiding alike, so the cover picture is brought up to date even when no
  // container is held.
  _ShowPlayerContainer(TRUE);
  _LoadCoverImage();
}

void CShortVideoPlayerMovieControls::_ShowPlayerContainer(BOOL bShow) {
  if (!m_pPlayerContainer) return;
  m_pPlayerContainer->SetCanShowPlayerContainer(bShow ? 1 : 0);
  if (m_pPlayerCtrlContainer) {
    // The controls are hidden in just one of four cases: the player is not shown while its control
    // window is visible. If the player is shown, or the control window is not visible, they stay.
    m_pPlayerCtrlContainer->SetHidden(!m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible());
    m_pPlayerCtrlContainer->Redraw();
  }
}

BOOL CShortVideoPlayerMovieControls::IsPlayerPlaying() const { return _GetPlayerState() == 1; }

void CShortVideoPlayerMovieControls::_StopPlayer() {
  StopPlayerOf(m_pPlayerContainer);
}

void CShortVideoPlayerMovieControls::_SetPlayingCard(BOOL bMark) {
  // Works on the card at m_nPlayIndex, so a caller that wants to clear the old card's mark has to
  // do it before the index moves.
  if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(m_nPlayIndex, bMark);
}

CString CShortVideoPlayerMovieControls::_GetColumnName() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnName() : CString();
}

// The play command -------------------------------------------------------------------

BOOL CShortVideoPlayerMovieControls::_PlayChannelItem(int nUserPick, BOOL bNextVideo) {
  // The try-play and show-control timers are dropped before a play.
  static constexpr UINT kErasedTimers[] = {17, 18};
  // The pick number shrinks to yes or no here: 1 and 3 both arrive as TRUE. Definition() is one
  // string for the process, so columns of this class share it.
  return _PlayCurrentItem(kPlayKind, kErasedTimers, Definition(), nUserPick != 0, bNextVideo);
}

// Moving on ---------------------------------------------------------------------------

void CShortVideoPlayerMovieControls::OnPlayerNextClick(int nAdvance) {
  // A missing list counts as an empty one, and both leave by the next line with the player
  // untouched.
  const int nCount = m_spFeedList ? static_cast<int>(m_spFeedList->GetChildCount()) : 0;
  if (nCount == 0 || (m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading())) return;
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  // Any value other than 1 keeps the index, so the same item is fetched and played again.
  if (nAdvance == 1) ++m_nPlayIndex;
  // With 5 items and the index at 4, an advance makes it 5 and the column stops here. The index
  // stays at 5, so one more advance makes it 6 and leaves by the range check below.
  if (m_nPlayIndex == nCount) {
    // The list is played once: no card shows the mark and the column stays
    // stopped (without turning the page, which would start it over).
    if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(nCount, FALSE);
    return;
  }
  if (m_nPlayIndex > nCount || m_nPlayIndex < 0) return;
  // The old reference is given up first, because GetChildAt writes a new pointer straight into
  // this member.
  m_spCurrentItem.Release();
  m_spFeedList->GetChildAt(m_nPlayIndex, &m_spCurrentItem);
  // The last argument marks this play as a step to the next video. PlayItemAt passes FALSE there.
  _OnShowControl(TRUE, 0, TRUE);
}

void CShortVideoPlayerMovieControls::PlayItemAt(int nIndex, int nUserPick) {
  const int nCount = m_spFeedList ? static_cast<int>(m_spFeedList->GetChildCount()) : 0;
  // Positions run from 0 to count - 1.
  if (nCount == 0 || nIndex < 0 || nIndex >= nCount) return;
  // While the column is loading, the list may be about to change, so the request is dropped before
  // any state is touched.
  if (m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading()) return;
  CFeedPlayerContentFrame::PlayItemAt(nIndex, nUserPick);
  // The old video is stopped and its control state reset before the index and the item move, so
  // both calls still belong to the item that was playing.
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  m_nPlayIndex = nIndex;
  m_spCurrentItem.Release();
  m_spFeedList->GetChildAt(nIndex, &m_spCurrentItem);
  _OnShowControl(TRUE, nUserPick, FALSE);
}

void CShortVideoPlayerMovieControls::OnCoverClick(IRkData*) {
  // The click is reported before the play is tried, so the report goes out even when PlayItemAt
  // turns the request away.
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), CComBSTR(_GetColumnName()), L"点击封面图进行播放",
                   L"click", CComBSTR(m_strChannelPageID));
  PlayItemAt(m_nPlayIndex, 0);
}

// Cover picture ------------------------------------------------------------------------

BOOL CShortVideoPlayerMovieControls::_LoadCoverImage() {
  // The item itself remembers its cover: ImagePath_playerbg holds the finished local path and
  // ImageDLing_playerbg marks a request already made. Repeated calls, such as those during
  // scrolling, therefore do not ask for the same picture again.
  if (!m_spCurrentItem) return FALSE;
  CComBSTR bstrIgnoreCms;
  GetItemCommonAttribute(m_spCurrentItem, bstrIgnoreCms, L"pic_url_ignorecms", 12);
  // Only the exact text "1" asks for the large picture; a missing attribute or any other text does
  // not.
  const BOOL bLarge = bstrIgnoreCms.Length() && CString(bstrIgnoreCms.m_str) == L"1";
  CComBSTR bstrUrl;
  GetItemHorizontalPicUrl(m_spCurrentItem, bstrUrl, bLarge, 12);
  const CString strPath = rk_record::Text(m_spCurrentItem, L"ImagePath_playerbg");
  if (!strPath.IsEmpty()) {
    _ShowCoverImage(strPath);
    return TRUE;
  }
  // Without an address or a picture service, or with a request already marked, the default picture
  // stands in. The result is still TRUE, since FALSE is kept for having no item.
  if (!bstrUrl.Length() || rk_record::Number(m_spCurrentItem, L"ImageDLing_playerbg") != 0 || !m_spPicService) {
    _ShowCoverImage(CString());
    return TRUE;
  }
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  spNode->m_nPicType = kPicKindCover;
  // The position and the item travel with the request, because the column may have moved on to
  // another item before an answer comes.
  spNode->m_nIndex = m_nPlayIndex;
  spNode->m_spItem = m_spCurrentItem;
  // Preset to refused, so if the call leaves the status unwritten the item gets no mark and a
  // later call can ask again.
  LONG lStatus = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl, static_cast<IPicDataCallback*>(this),
                                 &lStatus, &bstrLocal, 0, nullptr);
  // Only a refused request, which no answer follows, leaves no mark.
  if (lStatus != PicRequest_Refused) m_spCurrentItem->SetInt(L"ImageDLing_playerbg", 1);
  // A local path is trusted only when the request is no longer pending. It is then stored on the
  // item, and the next call takes the early return above.
  if (lStatus == PicRequest_Pending || !bstrLocal.Length()) {
    _ShowCoverImage(CString());
  } else {
    m_spCurrentItem->SetString(L"ImagePath_playerbg", bstrLocal);
    _ShowCoverImage(CString(bstrLocal.m_str));
  }
  return TRUE;
}

void CShortVideoPlayerMovieControls::_ShowPlayBackground() {
  // The frame is made on first need and then reused, being hidden and shown again as covers
  // change.
  if (!m_pPlayBackground && m_pMovieImage) {
    CComPtr<IPwFrame> spFrame;
    CComPtr<IPwColorBrush> spBrush;
    if (CreateCoreObject<IPwFrame>(&spFrame.p) && spFrame && SUCCEEDED(spFrame->Create(m_pMovieImage, nullptr))) {
      // Flag 143: the frame fills the cover.
      spFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
        spBrush->SetColor(kPlayBackgroundColor);
        spFrame->SetBackground(spBrush);
      }
      // Kept only if the frame was created inside the cover, so a failed attempt is repeated on
      // the next call. A failed brush does not count as failure: the frame stays, without the
      // colour.
      m_pPlayBackground = spFrame;
    }
  }
  if (m_pPlayBackground) m_pPlayBackground->SetHidden(FALSE);
}


IPwElement* CShortVideoPlayerMovieControls::GetPlayMask() const { return m_pPlayMaskButton; }
IPwElement* CShortVideoPlayerMovieControls::GetPlayBackground() const { return m_pPlayBackground; }

void CShortVideoPlayerMovieControls::_ShowCoverImage(const CString& strPath) {
  // A cover change hides the play background again, until _ShowPlayBackground brings it back.
  if (m_pPlayBackground) m_pPlayBackground->SetHidden(TRUE);
  if (m_pMovieImage) m_pMovieImage->SetImage(strPath.GetString());
  if (!m_pDefaultPic) return;
  // An empty path means there is no cover yet, which shows the default picture. A real path hides
  // it, so the two pictures do not compete.
  m_pDefaultPic->SetHidden(strPath.IsEmpty() ? FALSE : TRUE);
  m_pDefaultPic->SetImage(strPath.IsEmpty() ? kDefaultPicture : L"");
}

// Hover -------------------------------------------------------------------------------

// The hover is the cursor over "imgMovie"; the control container's enter
// and leave only ask again.
void CShortVideoPlayerMovieControls::_EvaluateHover() {
  if (!m_pMovieImage) return;
  // The cursor is asked afresh instead of trusting the enter or leave event, so moving from the
  // cover onto the controls above it does not end the hover.
  m_bHover = IsCursorOverElement(m_pMovieImage) ? TRUE : FALSE;
  _OnHoverChanged(m_bHover);
}

// Page and window events ----------------------------------------------------------------

void CShortVideoPlayerMovieControls::OnPageScrolling() {
  // The base class hears of the scroll even after the column is destroyed; the column's own part
  // does not run then.
  CFeedPlayerContentFrame::OnPageScrolling();
  if (m_bDestroyed) return;
  m_bScrollEndChecked = FALSE;
  _RestartTimer(TIME_ID_DELAY_FixLocationRolled, 500);
  // Scrolled out of view, the player is stopped directly. Unlike the hide path in _OnShowControl,
  // this does not spare a player the user has paused.
  if (_IsInVisibleArea()) {
    _LoadCoverImage();
    _RestartTimer(TIME_ID_DELAY_CREATEAD, 2000);
  } else {
    _StopPlayer();
  }
}

HRESULT CShortVideoPlayerMovieControls::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*,
                                                             LONG_PTR, LRESULT*, LONG_PTR) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnPreMessageTopFrame";
  // Messages of elements other than the held top frame are passed over. S_OK is returned in every
  // case, whether the message was used or not.
  if (m_bDestroyed || !pArg || pElement != m_pTopFrame.p) return S_OK;
  const TopFrameMessage msg = ReadTopFrameMessage(*pArg);
  // The frame shown again (its hidden flag cleared) is not logged here.
  if (msg.ask != TopFrameAsk::kNothing) FEED_LOG(kFn, L"[%s] %s", msg.szName);
  if (msg.ask == TopFrameAsk::kHide) _OnShowControl(FALSE, 0, FALSE);
  // The iconic state is ignored while the frame is being shown again, but a hidden place still
  // keeps the gate shut.
  if (msg.ask == TopFrameAsk::kShow) _CheckShowControl(TRUE, FALSE);
  return S_OK;
}

HRESULT CShortVideoPlayerMovieControls::OnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                  LONG_PTR) {
  if (m_bDestroyed || !pArg) return S_OK;
  if (pArg->uMsg == PwMsg::ParentVisibleChanged) OnMessage_ParentVisibleChange(static_cast<int>(pArg->nParam1));
  return S_OK;
}

void CShortVideoPlayerMovieControls::OnMessage_ParentVisibleChange(int bVisible) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnMessage_ParentVisibleChange";
  FEED_LOG(kFn, L"[%s] bVisible=%d", bVisible);
  // The new visibility is only logged. The gates decide, with both the iconic and the hidden state
  // ignored for this check.
  _CheckShowControl(TRUE, TRUE);
}

// The container's calls ----------------------------------------------------------------

void CShortVideoPlayerMovieControls::OnPlayerWarning() {
  // The flag has to be set before the next line: it closes _IsCanShowPlayer, so CanShowPlayer
  // returns 0 and the container is told that it may not show.
  m_bPlayerWarning = TRUE;
  _ShowPlayerContainer(CanShowPlayer());
}

