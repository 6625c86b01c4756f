/*
 * Runs the popup window with the playing controls that lies over an inline column player. Create
 * builds the window and a layout chosen by style, binds its elements and applies the current item.
 * After that, player messages come in through OnMsg and OnProgress, clicks and slider moves
 * through the element events, and delayed work through OnTimer; decisions that belong to the owner
 * go out through m_pCallBack. The play type of m_spItem decides which controls are usable, and
 * m_nErrorCount limits how often failures move on to the next video. _Teardown unhooks the
 * listeners before it destroys the window.
 */
#include "PlayerHost/ColumnPlayCtrlWnd.h"

#include <algorithm>
#include <memory>

#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "ledger/PlayerWindows.h"
#include "pw/Pw.h"
#include "pw/PwDirect2DFlags.h"
#include "scrivo/KiroLog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/Config.h"
#include "UtilPw.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "PlayerHost/ColumnPlayCache.h"
#include "PosterCards/MovieTemplate.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "PwWrapper/RkSliderBar.h"
#include "PlayerHost/UIColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIGuessChaseColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIOfficialAnimatePlayerCtrlWindow.h"
#include "win/WindowClasses.h"
#include "Records/RkRecord.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr const wchar_t* kOnMsg = L"ColumnPlayCtrlWnd::OnMsg";
constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventFace = 290;
constexpr LONG kEventValue = 1056;
constexpr LONG kSliderSeek = 0x10064;
constexpr LONG kSliderMove = 0x10067;
constexpr LONG kSliderPress = 0x10068;
constexpr LONG kSliderDrag = 0x10069;
constexpr LONG kSliderLeave = 0x1006B;
constexpr UINT kMsgActivate = 913;
// The bar's fades and slides run 5 steps of the framework's 16 ms frame.
constexpr LONG kAnimationLength = 5;
// Multiplied with the step count above, this gives 80 ms for a fade or slide.
constexpr LONG kAnimationStepMs = 16;

#define WND_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

int ReadSavedVolume() {
  // The stored number may be anything: 250 becomes 100 and -5 becomes 0. Without a stored value
  // the volume is 30.
  return std::clamp(GetConfigInt(L"Common", L"LastColumnPlayerVolume", 30, 0), 0, 100);
}

using player_ctrl::ButtonChecked;
using player_ctrl::SetButtonChecked;

CStringW FormatTime(int nSeconds, bool bShort) {
  return bShort ? FormatPlayTimeMinSec(nSeconds) : FormatPlayTimeHMS(nSeconds);
}

}  // namespace

CStringW FormatPlayTimeHMS(int nSeconds) {
  CStringW s;
  // Hours are not wrapped: 3725 seconds give "01:02:05", and 100 hours simply take three digits.
  s.Format(L"%.2d:%.2d:%.2d", nSeconds / 3600, (nSeconds / 60) % 60, nSeconds % 60);
  return s;
}

CStringW FormatPlayTimeMinSec(int nSeconds) {
  CStringW s;
  // The minutes wrap at 60, so this suits times below an hour only: 3725 would show as "02:05".
  // The callers here check for 3600 first.
  s.Format(L"%.2d:%.2d", (nSeconds / 60) % 60, nSeconds % 60);
  return s;
}

bool CreateColumnProgressSlider(CJtPwSliderBar& slider, IPwElement* pHost) {
  // Naming the slider's class keeps its registration linked into every
  // program that builds these windows (a static library drops it otherwise).
  if (!CRkSliderBar::RegisterClass()) return false;
  if (!pHost ||
      !slider.Create(pHost, L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress_bg.svg",
                     L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress.svg",
                     L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress_buffer_bg.svg",
                     L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_normal.svg",
                     L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_hover.svg",
                     L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_down.svg", nullptr))
    return false;
  slider.SetName(L"ColumnPlayerProgressSliderBar");
  // A full bar is 1000, a tenth of a percent per step; OnProgress multiplies its percentages by 10
  // to match.
  slider.SetTotalProgress(1000);
  slider.SetStyle(2);
  return true;
}

BOOL IsGrayscaleEnabled() {
  // The key is read with both values of the last argument, and a nonzero answer to either turns
  // grayscale on.
  return GetConfigInt(L"Common", L"EnableGrayscale", 0, 1) != 0 || GetConfigInt(L"Common", L"EnableGrayscale", 0, 0) != 0;
}

// Only ties the sinks to this object; there is no window, and hence no element, before Create.
ColumnPlayCtrlWnd::ColumnPlayCtrlWnd()
    : m_timer(this),
      m_volumeFadeSink(this),
      m_eventHelper(this),
      m_msgListener(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")) {
  m_timer->BindOnTimer(&ColumnPlayCtrlWnd::OnTimer);
  m_volumeFadeSink->BindOnEvent(&ColumnPlayCtrlWnd::OnVolumeFadeEnd);
  m_msgListener->BindOnMessage(&ColumnPlayCtrlWnd::OnWindowMessage);
}

ColumnPlayCtrlWnd::~ColumnPlayCtrlWnd() {
  // Covers an owner that lets the object go without calling Destroy.
  if (m_spWnd) _Teardown();
}

IPwElement* ColumnPlayCtrlWnd::GetWindowElement() const { return m_spWnd.p; }

IPwElement* ColumnPlayCtrlWnd::Find(LPCWSTR szName) const { return player_ctrl::FindBelow(m_spWnd, szName); }

BOOL ColumnPlayCtrlWnd::Create(HWND hOwner, ISorrelPlayer* pPlayer, BSTR strChannelPageID, BSTR strColumnName,
                               IPlayerControlCallBack* pCallBack, CColumnPlayerContainer* pContainer, int nStyle,
                               int nColumnMode) {
  // Takes both texts over, whatever happens below.
  CComBSTR bstrPage, bstrColumn;
  bstrPage.Attach(strChannelPageID);
  bstrColumn.Attach(strColumnName);
  // Stored before the check for an existing window, so a second Create hands over the new player,
  // callback, container and ids, and leaves the window and its layout as they are.
  m_spPlayer = pPlayer;
  m_pCallBack = pCallBack;
  m_pContainer = pContainer;
  m_strChannelPageID = bstrPage;
  m_strColumnName = bstrColumn;
  m_nStyle = nStyle;
  m_nColumnMode = nColumnMode;
  if (m_bCreated) return TRUE;

  if (!player_ctrl::CreatePopup(hOwner, SIZE{565, 320}, m_msgListener.Get(), TRUE, m_spWnd, m_hWnd,
                                L"ColumnPlayCtrlWnd", IsGrayscaleEnabled()))
    return FALSE;

  // Each style has its own element tree. With another style no layout is made, m_spRoot stays as
  // it was, and the window is still created.
  std::shared_ptr<lx_meta::pw::UILayoutElement> spLayout;
  if (nStyle == 1) spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnPlayerCtrlWindow>();
  else if (nStyle == 2) spLayout = lx_meta::pw::MakeUIElement<ui::UIOfficialAnimatePlayerCtrlWindow>();
  else if (nStyle == 3) spLayout = lx_meta::pw::MakeUIElement<ui::UIGuessChaseColumnPlayerCtrlWindow>();
  if (spLayout) {
    spLayout->Create(m_spWnd);
    m_spRoot = spLayout->GetRoot();
  }
  spLayout.reset();  // the tree keeps its elements; the layout object goes now
  m_bOfficialAnimate = nStyle == 2;
  // Looks elements up by name, so the layout has to be in the window by now.
  _BindElements();
  if (m_spPlayOfficialFrame) {
    if (nColumnMode == 48) m_spPlayOfficialFrame->SetMargin(10, 0, 0, 0);
    else m_spPlayOfficialFrame->SetMargin(10, 10, 0, 0);
  }

  // Every new window starts muted at the saved volume.
  SetButtonChecked(m_spMute, FALSE);
  const int nVolume = ReadSavedVolume();
  if (m_spPlayer) {
    m_spPlayer->SetVolume(nVolume);
    m_spPlayer->SetMute(TRUE);
  }
  // The slider follows the same clamped number as the player, so both start in agreement.
  player_ctrl::SetVolumeSlider(m_spVolume, nVolume);
  _Show(m_spPlayerPrev, false);
  _Show(m_spPlayerNext, false);
  // Has to be set before SetHover, which leaves the control bar alone while this is FALSE.
  m_bCreated = TRUE;
  if (GetCapture() != m_hWnd) SetHover(FALSE);
  // The item outlives the window: _Teardown does not release it, so a window created again shows
  // the same item. With no item yet, this still sets the volume and the basic visibility.
  SetPlayItem(m_spItem);
  business::BringMivoDlgPopupWindowNotTopMost(m_hWnd);
  // Without a callback to ask, the button is shown.
  if (m_spPlayOfficial) _Show(m_spPlayOfficial, !m_pCallBack || m_pCallBack->HasOfficialVideo());
  return TRUE;
}

// Caches the elements the other methods work on and hooks up their events. A name the layout lacks
// leaves a null pointer, which the methods check before use. Without a root it ends after the
// plain lookups, so no events are connected.
void ColumnPlayCtrlWnd::_BindElements() {
  m_spPlayCtrlContainer = Find(L"PlayCtrlContainer");
  m_spPlayerPrev = Find(L"PlayerPrev");
  m_spPlayerNext = Find(L"PlayerNext");
  m_spHoverBg = Find(L"PlayerWrapper_Hover_bg");
  m_spVolumeFrame = Find(L"volume_frame");
  m_spPlayerError = Find(L"PlayerError");
  m_spMute = Find(L"button_mute");
  m_spPlayOfficialFrame = Find(L"PlayOfficialFrame");
  m_spPlayOfficial = Find(L"button_PlayOfficial");
  m_spMiddleWrapper = Find(L"PlayCtrlMiddleWrapper");
  m_spRightWrapper = Find(L"PlayCtrlRightWrapper");
  m_spCtrlContent = Find(L"CtrlContent");
  m_spCtrlContentBg = Find(L"CtrlContentBg");
  if (!m_spRoot) return;
  m_btnPlay.Attach(m_spRoot, L"Btn_Play", FALSE, TRUE);
  m_btnStop.Attach(m_spRoot, L"Btn_Stop");
  m_spProgressHost = Find(L"Frame_ProgressSliderBar");
  if (m_spProgressHost) CreateColumnProgressSlider(m_progress, m_spProgressHost);
  // A missing element is reported by the binding (or by the time text's
  // wrapper); the window works on without it.
  IPwElement* pSlider = m_progress.GetSlider();
  m_eventHelper.AddEventListener(pSlider, kSliderSeek, &ColumnPlayCtrlWnd::OnSeek);
  m_eventHelper.AddEventListener(pSlider, kSliderPress, &ColumnPlayCtrlWnd::OnSeekPress);
  m_eventHelper.AddEventListener(pSlider, kSliderDrag, &ColumnPlayCtrlWnd::OnSeekDrag);
  // Only this style shows the time under the pointer on the progress bar, so only it listens for
  // the moves and for the pointer leaving.
  if (m_nStyle == 2) {
    m_eventHelper.AddEventListener(pSlider, kSliderMove, &ColumnPlayCtrlWnd::OnSeekMove);
    m_eventHelper.AddEventListener(pSlider, kSliderLeave, &ColumnPlayCtrlWnd::OnSeekLeave);
  }
  IPwElement* pVolume = Find(L"Frame_VolumeSliderBar");
  m_spVolume = CComQIPtr<IPwSliderBar>(pVolume);
  m_eventHelper.AddEventListener(pVolume, kEventValue, &ColumnPlayCtrlWnd::OnVolumeChange);
  // The official-animation layout has no progress time.
  m_staticProgressTime.Attach(m_spRoot, L"Static_Progress_Time");
  m_staticTotalTime.Attach(m_spRoot, L"Static_Total_Time");
  // An optional element: when the layout has none, m_spSeekTime stays null and OnSeekMove returns
  // at once.
  if (m_spPlayCtrlContainer) {
    CComPtr<IPwElement> sp;
    if (SUCCEEDED(m_spPlayCtrlContainer->FindChild(L"Static_SeekProgress_Time", &sp))) m_spSeekTime = sp;
  }
  m_eventHelper.AddEventListener(m_spCtrlContentBg, kEventClick, &ColumnPlayCtrlWnd::OnContentClick);
  m_eventHelper.AddEventListener(m_spHoverBg, kEventClick, &ColumnPlayCtrlWnd::OnContentClick);
  m_eventHelper.AddEventListener(m_btnPlay.GetButton(), kEventFace, &ColumnPlayCtrlWnd::OnPlayButton);
  m_eventHelper.AddEventListener(m_btnStop.GetButton(), kEventClick, &ColumnPlayCtrlWnd::OnStopButton);
  m_eventHelper.AddEventListener(m_spPlayOfficial, kEventClick, &ColumnPlayCtrlWnd::OnWatchOfficial);
  m_eventHelper.AddEventListener(m_spMute, kEventFace, &ColumnPlayCtrlWnd::OnMuteButton);
  m_eventHelper.AddEventListener(m_spMute, kEventEnter, &ColumnPlayCtrlWnd::OnMuteEnter);
  m_eventHelper.AddEventListener(m_spMute, kEventLeave, &ColumnPlayCtrlWnd::OnMuteLeave);
  m_eventHelper.AddEventListener(m_spPlayerPrev, kEventClick, &ColumnPlayCtrlWnd::OnPrev);
  m_eventHelper.AddEventListener(m_spPlayerNext, kEventClick, &ColumnPlayCtrlWnd::OnNext);
}

BOOL ColumnPlayCtrlWnd::Destroy() {
  WND_LOG(L"ColumnPlayCtrlWnd::Destroy", L"[%s]enter", L"ColumnPlayCtrlWnd::Destroy");
  _Teardown();
  // The window goes with its sinks: neither calls back into it again.
  m_timer->UnbindAll();
  m_msgListener->UnbindAll();
  return TRUE;
}

void ColumnPlayCtrlWnd::_Teardown() {
  if (m_hWnd) Util::Pw::RemoveHwndMaxDirect2DLevelFlag(m_hWnd);
  // Cleared first, so nothing set off by the steps below reaches an owner that may be going away
  // itself.
  m_pCallBack = nullptr;
  m_pContainer = nullptr;
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  // The animations work on the elements, so they are stopped before those are released.
  _StopAnimations();
  if (m_spWnd) {
    // The listeners, the slider and the button wrappers are detached while the window and its
    // elements still exist; DestroyPopup comes last in this block.
    CComQIPtr<IPwMessageSupporter> spSupporter(m_spWnd);
    if (spSupporter) spSupporter->RemoveMessageListener(m_msgListener.Get());
    m_staticProgressTime.Detach();
    m_staticTotalTime.Detach();
    m_spSeekTime.Release();
    m_eventHelper.RemoveAllListeners();
    m_progress.Destroy();
    m_btnPlay.Detach();
    m_btnStop.Detach();
    player_ctrl::DestroyPopup(m_spWnd, m_hWnd);
  }
  m_spRoot.Release();
  m_spPlayCtrlContainer.Release();
  m_spPlayerPrev.Release();
  m_spPlayerNext.Release();
  m_spHoverBg.Release();
  m_spVolumeFrame.Release();
  m_spPlayerError.Release();
  m_spMute.Release();
  m_spPlayOfficial.Release();
  m_spPlayOfficialFrame.Release();
  m_spMiddleWrapper.Release();
  m_spRightWrapper.Release();
  m_spCtrlContent.Release();
  m_spCtrlContentBg.Release();
  m_spProgressHost.Release();
  m_spVolume.Release();
  // Lets a later Create build a new window, and makes OnProgress and SetHover ignore late calls.
  m_bCreated = FALSE;
}

// Points an existing window at another page, column and callback, and gives it a fresh error
// allowance. Takes over strColumnName; neither the window nor the item is touched.
BOOL ColumnPlayCtrlWnd::ResetMovieControls(IPlayerControlCallBack* pCallBack, CStringW strChannelPageID,
                                           BSTR strColumnName) {
  CComBSTR bstrColumn;
  bstrColumn.Attach(strColumnName);
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID.GetString();
  m_strColumnName = bstrColumn;
  m_nErrorCount = 0;
  m_bPausedByUser = FALSE;
  m_bAdLoading = FALSE;
  return TRUE;
}

void ColumnPlayCtrlWnd::_Show(IPwElement* p, bool bShow) {
  if (p) p->Show(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Applies an item to the controls. A null item still resets the volume, the warning state and the
// title, but then returns FALSE and keeps the former m_spItem. The mute button is checked while
// sound is on, the reverse of the player's mute flag.
BOOL ColumnPlayCtrlWnd::SetPlayItem(IRkData* pItem) {
  const int nVolume = ReadSavedVolume();
  if (m_spPlayer) {
    m_spPlayer->SetVolume(nVolume);
    // The mute state shown stays in force from item to item.
    m_spPlayer->SetMute(ButtonChecked(m_spMute) ? FALSE : TRUE);
  }
  m_bPausedByUser = FALSE;
  _Show(m_spPlayerError, false);
  _Show(m_spMiddleWrapper, true);
  _Show(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
  if (CComQIPtr<IPwFrame> spBg{m_spCtrlContentBg}) spBg->SetText(L"");
  if (!pItem) return FALSE;
  // Has to be compared before m_spItem is replaced. A different item makes the next playing
  // message send its play statistic; setting the same one again does not.
  if (!IsSameChannelItem(pItem, m_spItem)) m_bPlayStepPending = TRUE;
  m_spItem = pItem;
  // An item that says nothing about the two arrows gets them.
  m_bShowPrevNext = rk_record::Number(pItem, L"bShowPrevNext", 1) != 0;
  _Show(m_spPlayerPrev, m_bShowPrevNext);
  _Show(m_spPlayerNext, m_bShowPrevNext);
  // TRUE leaves the progress bar's state and, for VIDEO and PROGRAM, that of the play button as
  // they are; the playing message switches them on.
  UpdateControlsForPlayType(TRUE);
  return TRUE;
}

void ColumnPlayCtrlWnd::ResetPlayState() {
  _Show(m_spPlayerError, false);
  _Show(m_spMiddleWrapper, true);
  _Show(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
}

// Answers the item's play type and, where it is missing or "IMAGE", derives it from the ids the
// item carries. The result is written back to "playtype", which OnPlayButton and
// UpdateControlsForPlayType read directly.
CStringW ColumnPlayCtrlWnd::GetPlayType() {
  if (!m_spItem) return L"IMAGE";
  CComBSTR bstrType;
  m_spItem->GetString(L"playtype", &bstrType, L"IMAGE");
  // Any other stored type is final. A stored "IMAGE" is worked out again at each call, so ids
  // added later still count.
  if (bstrType.str() != L"IMAGE") return bstrType.str().c_str();
  CComBSTR bstrUrl, bstrShort, bstrCid;
  m_spItem->GetString(L"pc_url", &bstrUrl, L"");
  m_spItem->GetString(L"short_vid", &bstrShort, L"");
  m_spItem->GetString(L"cid_vid_player", &bstrCid, L"");
  auto lower = [](std::wstring s) {
    std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return s;
  };
  auto has = [](const std::wstring& s, const wchar_t* k) { return s.find(k) != std::wstring::npos; };
  CStringW type = L"IMAGE";
  if (!bstrUrl.IsEmpty()) {
    // The marks are compared in lower case, so "TvId=5" counts as "tvid=" and gives PROGRAM. The
    // video marks are tried first: a URL with both "videoid=" and "pid=" is a VIDEO. A URL without
    // any mark is a VIDEO as well.
    const std::wstring url = lower(bstrUrl.str());
    if (has(url, L"vbarid=") || has(url, L"videoid=")) type = L"VIDEO";
    else if (has(url, L"projectid=") || has(url, L"tvid=") || has(url, L"pid=")) type = L"PROGRAM";
    else type = L"VIDEO";
  } else if (!bstrShort.IsEmpty()) {
    type = L"VIDEO";
  } else {
    // Reached only without a URL and a short id; here just the video marks count, and otherwise
    // the type stays IMAGE.
    const std::wstring cid = lower(bstrCid.str());
    if (has(cid, L"vbarid=") || has(cid, L"videoid=")) type = L"VIDEO";
  }
  m_spItem->SetString(L"playtype", type);
  return type;
}

// Sets the controls to what the item's type allows. With bKeepEnabled the progress bar's enabled
// and visible states are left alone, and so is the enabled state of the play button except for
// IMAGE. An item without a stored type gets only its title text.
void ColumnPlayCtrlWnd::UpdateControlsForPlayType(BOOL bKeepEnabled) {
  if (!m_spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(m_spItem, bstrTitle, 0);
  LONG lState = 0;
  if (m_spPlayer) m_spPlayer->GetPlayState(&lState);
  CComBSTR bstrType;
  m_spItem->GetString(L"playtype", &bstrType, L"");
  const std::wstring type = bstrType.str();
  if (!type.empty()) {
    // Both values cut down to 0 seconds, so the texts read "00:00" until the player reports, while
    // m_dTotalTime stays just above zero.
    SetPlayTime(0.0000001, 0.0000001);
    auto times = [this](int nCmd) {
      m_staticProgressTime.Show(nCmd);
      m_staticTotalTime.Show(nCmd);
    };
    if (type == L"VIDEO") {
      m_btnPlay.SetStyleName(L"play_pause_button");
      if (!bKeepEnabled) m_btnPlay.SetEnabled(TRUE);
      m_btnStop.Show(SW_SHOWNOACTIVATE);
      if (!bKeepEnabled) {
        m_progress.SetEnabled(TRUE);
        m_progress.SetVisible(TRUE);
      }
      if (m_spVolume) m_spVolume->SetEnabled(TRUE);
      times(SW_SHOW);
    } else if (type == L"PROGRAM") {
      // A PROGRAM cannot be paused or sought: its play button starts and stops, which makes the
      // separate stop button needless, and the bar is shown but disabled. OnPlayButton treats the
      // type in the same way.
      m_btnPlay.SetStyleName(L"play_stop_button");
      if (!bKeepEnabled) m_btnPlay.SetEnabled(TRUE);
      m_btnStop.Show(SW_HIDE);
      if (!bKeepEnabled) {
        m_progress.SetEnabled(FALSE);
        m_progress.SetVisible(TRUE);
      }
      if (m_spVolume) m_spVolume->SetEnabled(TRUE);
      times(SW_HIDE);
    } else if (type == L"IMAGE" && lState == 0) {
      // Used only with play state 0, so controls in use are not taken away from something the
      // player is still busy with.
      m_btnPlay.SetStyleName(L"play_pause_button");
      m_btnPlay.SetEnabled(FALSE);
      m_btnStop.Show(SW_HIDE);
      if (!bKeepEnabled) {
        m_progress.SetEnabled(FALSE);
        m_progress.SetVisible(FALSE);
      }
      if (m_spVolume) m_spVolume->SetEnabled(TRUE);
      times(SW_HIDE);
    }
  }
  if (CComQIPtr<IPwFrame> spBg{m_spCtrlContentBg}) {
    CStringW text;
    if (!bstrTitle.IsEmpty()) text.Format(L"播放 %s", bstrTitle.str().c_str());
    spBg->SetText(text);
  }
}

// The wrappers hidden here come back with SetPlayItem, ResetPlayState or the start of the next
// play session.
void ColumnPlayCtrlWnd::_WarningState() {
  _Show(m_spMiddleWrapper, false);
  _Show(m_spRightWrapper, false);
  if (m_pCallBack) m_pCallBack->OnPlayerWarning();
}

void ColumnPlayCtrlWnd::_EraseBufferTimer(LPCWSTR szEvent) {
  WND_LOG(kOnMsg, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT %s", kOnMsg, szEvent);
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

void ColumnPlayCtrlWnd::_ArmBufferTimer(LPCWSTR) {
  // Erasing first restarts the wait at each buffering message. If 70 seconds pass with nothing
  // cancelling it, OnTimer counts an error and moves on; playing, pausing, stopping, resuming from
  // buffering, an error and the program's end all cancel it.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
  WND_LOG(kOnMsg, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT LIVE_OCX_EVENT_ONMSG_LOADING_AD_END", kOnMsg);
  RkTimer::SetTimeout(70000, m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

// Turns the player's messages into control states, callbacks and statistics. Playing enables the
// controls that the session start had disabled, and stopping puts them away again. Messages
// without a case are ignored.
void ColumnPlayCtrlWnd::OnMsg(long nID, VARIANT vParam) {
  const long lCode = player_ctrl::ErrorCodeOf(vParam);
  switch (nID) {
    case sorrel_msg::kPlaying: {
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PLAYING", kOnMsg);
      m_btnPlay.SetChecked(TRUE);
      m_btnStop.SetEnabled(TRUE);
      if (m_pCallBack) m_pCallBack->OnPlaying();
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ONMSG_PLAYING");
      // A disabled bar means the controls are still in their stopped or starting state, or belong
      // to a PROGRAM, so they are set up in full.
      if (!m_progress.IsEnabled()) UpdateControlsForPlayType(FALSE);
      if (m_spItem) {
        // Needed after the update above, which reads only the stored type. An item without one but
        // with "videoid=" in its URL is passed over there, while GetPlayType answers VIDEO and the
        // bar is enabled here.
        const CStringW type = GetPlayType();
        if (type == L"VIDEO") {
          m_btnPlay.SetEnabled(TRUE);
          m_progress.SetEnabled(TRUE);
          m_progress.SetVisible(TRUE);
        } else if (type == L"PROGRAM") {
          m_btnPlay.SetEnabled(TRUE);
          m_progress.SetEnabled(FALSE);
          m_progress.SetVisible(TRUE);
        }
      }
      // Sent once per item or after a stop. Pausing does not set the flag, so resuming is not
      // counted as another play.
      if (m_bPlayStepPending) {
        m_bPlayStepPending = FALSE;
        SendColumnPlayStat(288, CString(m_strChannelPageID));
      }
      break;
    }
    case sorrel_msg::kPaused:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PAUSED", kOnMsg);
      m_btnPlay.SetChecked(FALSE);
      // A paused video must not be skipped because its buffering wait runs out.
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ONMSG_PAUSED");
      break;
    case sorrel_msg::kStopped:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_STOPED", kOnMsg);
      m_bPlayStepPending = TRUE;
      m_btnPlay.SetChecked(FALSE);
      m_btnStop.SetEnabled(FALSE);
      m_progress.SetProgress(0);
      m_progress.SetBufferProgress(0);
      m_progress.SetEnabled(FALSE);
      m_progress.SetVisible(FALSE);
      if (m_spVolume) m_spVolume->SetEnabled(FALSE);
      m_staticProgressTime.Show(SW_HIDE);
      m_staticTotalTime.Show(SW_HIDE);
      _Show(m_spSeekTime, false);
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ONMSG_STOPED");
      break;
    case sorrel_msg::kLoading:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_LOADING", kOnMsg);
      break;
    case sorrel_msg::kBuffering:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_BUFFERING", kOnMsg);
      _ArmBufferTimer(L"LIVE_OCX_EVENT_ONMSG_BUFFERING");
      break;
    case 13:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_LBUTTONUP", kOnMsg);
      _ContentClick();
      break;
    case 21:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_BUFFERING_SPEED", kOnMsg);
      break;
    case sorrel_msg::kBufResumePlay:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY", kOnMsg);
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY");
      break;
    case sorrel_msg::kPauseResumePlay:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PAUSE_RESUME_PLAY", kOnMsg);
      m_btnPlay.SetChecked(TRUE);
      break;
    case 32: {
      LONG lState = 0;
      if (m_spPlayer) m_spPlayer->GetPlayState(&lState);
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PLAY_PAUSE_CLICK PlayStatus=%d", kOnMsg, static_cast<int>(lState));
      _ContentClick();
      break;
    }
    case sorrel_msg::kLoadingAdBegin:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_LOADING_AD_BEGIN", kOnMsg);
      // During the loading ad the official-video button and the clickable background are out of
      // the way; the end of the ad brings them back, the button only if the callback has such a
      // video.
      m_bAdLoading = TRUE;
      _Show(m_spPlayOfficial, false);
      _Show(m_spCtrlContentBg, false);
      break;
    case sorrel_msg::kLoadingAdEnd:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_LOADING_AD_END", kOnMsg);
      m_bAdLoading = FALSE;
      // The wait for the video itself starts now, so the length of the ad does not count against
      // it.
      _ArmBufferTimer(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_END");
      if (m_spPlayOfficial && m_pCallBack && m_pCallBack->HasOfficialVideo()) _Show(m_spPlayOfficial, true);
      _Show(m_spCtrlContentBg, true);
      break;
    case sorrel_msg::kAdBegin:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_BEGAIN_AD", kOnMsg);
      // While set, SetHover does not bring up the control bar.
      m_bAdPlaying = TRUE;
      _ShowControlBar(FALSE);
      break;
    case sorrel_msg::kAdEnd:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_END_AD", kOnMsg);
      m_bAdPlaying = FALSE;
      _ShowControlBar(TRUE);
      break;
    case sorrel_msg::kWarning:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_WARNING, lErrorCode = %d", kOnMsg, static_cast<int>(lCode));
      _WarningState();
      break;
    case sorrel_msg::kError: {
      WND_LOG(kOnMsg,
              L"[%s]nID=LIVE_OCX_EVENT_ERROR, lErrorCode = %d, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d",
              kOnMsg, static_cast<int>(lCode), m_nErrorCount, MAX_PLAYNEXT_ERRORCOUNT);
      // Uses the count before the increase, so the waits grow: the first error asks for 14000, the
      // second for 21000, the third for 28000, for as long as the count is below the limit.
      // ResetMovieControls sets the count back to 0.
      const int n = m_nErrorCount++;
      if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed((n + 2) * 7000);
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ERROR");
      SendColumnPlayStat(289, CString(m_strChannelPageID));
      if (m_spWnd) m_spWnd->Show(SW_HIDE);
      _WarningState();
      break;
    }
    case sorrel_msg::kProgramEnd:
      WND_LOG(kOnMsg, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END", kOnMsg);
      // Saved first, while m_spItem is still the video that ended; the callback that follows may
      // set another item.
      _StorageCacheItemInfo();
      if (m_pCallBack) m_pCallBack->OnPlayerNextClick(1);
      ResetPlayState();
      _EraseBufferTimer(L"LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END");
      break;
    default:
      break;
  }
}

void ColumnPlayCtrlWnd::OnPlayerStartPlaySession(BSTR play_guid) {
  static const wchar_t* kFn = L"ColumnPlayCtrlWnd::OnPlayerStartPlaySession";
  WND_LOG(kFn, L"[%s]play_guid=%s", kFn, play_guid ? play_guid : L"");
  _Show(m_spPlayerError, false);
  _Show(m_spMiddleWrapper, true);
  _Show(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
  // A flag left from seeking would keep OnProgress from moving the bar in the new session.
  m_bSeeking = FALSE;
  _Show(m_spCtrlContentBg, true);
  if (m_spItem) {
    const CStringW type = GetPlayType();
    if (type == L"VIDEO") m_btnStop.SetEnabled(TRUE);
    // Play button and progress bar wait disabled until the playing message arrives, so nobody can
    // pause or seek a video that has not begun.
    if (type == L"VIDEO" || type == L"PROGRAM") {
      m_btnPlay.SetChecked(TRUE);
      m_btnPlay.SetEnabled(FALSE);
      m_progress.SetEnabled(FALSE);
      m_progress.SetVisible(FALSE);
    }
  }
  SendColumnPlayStat(287, CString(m_strChannelPageID));
}

void ColumnPlayCtrlWnd::OnProgress(double dPlayPercent, double dBufferPercent) {
  if (!m_bCreated || m_bSeeking) return;
  // Drops values near zero and above 100, so the bar keeps its last place instead of jumping.
  // 42.37 percent becomes 423 of 1000.
  auto counts = [](double v) { return v > 0.00001 && v <= 100.0; };
  // The play position moves only while the button shows playing; the buffer keeps filling during a
  // pause too.
  if (counts(dPlayPercent) && m_btnPlay.GetChecked()) m_progress.SetProgress(static_cast<LONG>(dPlayPercent * 10.0));
  if (counts(dBufferPercent)) m_progress.SetBufferProgress(static_cast<LONG>(dBufferPercent * 10.0));
}

void ColumnPlayCtrlWnd::SetPlayTime(double dCurSeconds, double dTotalSeconds) {
  if (dCurSeconds < 0.0 || dTotalSeconds < 0.0) return;
  // Both times must be below an hour for the short form, so the two texts always match: 3599 of
  // 7200 seconds reads "00:59:59" and "02:00:00".
  const bool bShort = dCurSeconds < 3600.0 && dTotalSeconds < 3600.0;
  const int nCur = static_cast<int>(dCurSeconds);
  const int nTotal = static_cast<int>(dTotalSeconds);
  m_staticProgressTime.SetText(FormatTime(nCur, bShort));
  CStringW total;
  total.Format(m_bOfficialAnimate ? L" %s" : L" / %s", static_cast<LPCWSTR>(FormatTime(nTotal, bShort)));
  m_staticTotalTime.SetText(total);
  // OnSeekMove turns a place on the bar into a time with this.
  m_dTotalTime = dTotalSeconds;
}

void ColumnPlayCtrlWnd::SetHover(BOOL bHover) {
  // While this window holds the mouse, as in a drag, the pointer leaving does not count and the
  // bar stays up.
  if (GetCapture() == m_hWnd && m_hWnd && !bHover) return;
  if (m_bVolumeFrameShown && player_ctrl::CursorOutside(m_spVolumeFrame, 30)) _ShowVolumeFrame(FALSE);
  if (m_bCreated) {
    if (bHover) {
      // Repeated calls with TRUE neither fade again nor add to the hover report.
      if (!m_bControlBarShown && !m_bAdPlaying) {
        _Report(L"hover小窗次数");
        _ShowControlBar(TRUE);
      }
    } else if (m_bControlBarShown) {
      _ShowControlBar(FALSE);
    }
  }
  // Follows the pointer even during an ad, when the bar itself was not brought up.
  m_bControlBarShown = bHover;
}

void ColumnPlayCtrlWnd::_Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo,
                              IPwAnimationEvent* pSink) {
  player_ctrl::StartAlphaFade(spSlot, pElement, nTo, pSink, kAnimationLength * kAnimationStepMs);
}

void ColumnPlayCtrlWnd::_Slide(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, const RECT& rcTo) {
  player_ctrl::StartRectSlide(spSlot, pElement, rcTo, kAnimationLength * kAnimationStepMs);
}

void ColumnPlayCtrlWnd::_StopAnimations() {
  // std::addressof is needed because CComPtr's own & yields the address of the pointer inside, for
  // use as an output argument.
  for (CComPtr<IPwAnimation>* p : {std::addressof(m_spFadePrev), std::addressof(m_spFadeNext), std::addressof(m_spFadeBar), std::addressof(m_spSlideHoverBg), std::addressof(m_spFadeVolume)}) {
    if (*p) (*p)->Stop();
    p->Release();
  }
}

void ColumnPlayCtrlWnd::_ShowControlBar(BOOL bShow) {
  const LONG alpha = bShow ? 255 : 0;
  // An item without arrows has them hidden, so there is nothing to fade.
  if (m_bShowPrevNext) {
    _Fade(m_spFadePrev, m_spPlayerPrev, alpha);
    _Fade(m_spFadeNext, m_spPlayerNext, alpha);
  }
  _Fade(m_spFadeBar, m_spPlayCtrlContainer, alpha);
  if (m_spHoverBg) {
    if (bShow) {
      _Show(m_spHoverBg, true);
      // The lower edge stays at 215 while the top moves: shown, the background grows upwards to a
      // height of 100; hidden, it goes back to 50, ready to grow again.
      _Slide(m_spSlideHoverBg, m_spHoverBg, RECT{0, 115, 382, 215});
    } else {
      _Show(m_spHoverBg, false);
      _Slide(m_spSlideHoverBg, m_spHoverBg, RECT{0, 165, 382, 215});
    }
  }
}

void ColumnPlayCtrlWnd::_ShowVolumeFrame(BOOL bShow) {
  if (!m_spWnd || !m_bCreated || !m_spVolumeFrame || !m_spPlayCtrlContainer) return;
  // Acts only on a change, so repeated enter or leave events do not restart the fade.
  if (bShow && !m_bVolumeFrameShown) {
    m_spVolumeFrame->SetPos(m_bOfficialAnimate ? 330 : 320, 70);
    _Show(m_spVolumeFrame, true);
    _Fade(m_spFadeVolume, m_spVolumeFrame, 255);
    m_bVolumeFrameShown = TRUE;
  } else if (!bShow && m_bVolumeFrameShown) {
    // The sink hides the frame once the fade has ended. The flag is cleared right away, and if the
    // frame is shown again in the meantime it is TRUE once more and the late end event hides
    // nothing.
    _Fade(m_spFadeVolume, m_spVolumeFrame, 0, m_volumeFadeSink.Get());
    m_bVolumeFrameShown = FALSE;
  }
}

HRESULT ColumnPlayCtrlWnd::OnVolumeFadeEnd(IPwAnimation*, LONG nKind, IPwElement*) {
  // Faded out, the frame leaves the layout so that it takes no pointer.
  if (nKind == PwAnimEvent_End && !m_bVolumeFrameShown) _Show(m_spVolumeFrame, false);
  return S_OK;
}

void ColumnPlayCtrlWnd::ShowWindowEx(int nCmdShow) {
  WND_LOG(L"ColumnPlayCtrlWnd::ShowWindowEx", L"[%s] nCmdShow=%d", L"ColumnPlayCtrlWnd::ShowWindowEx", nCmdShow);
  if (!m_spWnd || !m_hWnd) return;
  const BOOL bVisible = IsWindowVisible(m_hWnd);
  // Any command but 0 shows the window without activating it, so the host keeps the focus. A
  // window already in the wanted state is left alone.
  if (nCmdShow == 0) {
    if (bVisible) m_spWnd->Show(SW_HIDE);
  } else if (!bVisible) {
    m_spWnd->Show(SW_SHOWNOACTIVATE);
  }
}

BOOL ColumnPlayCtrlWnd::IsVisible() const { return m_spWnd && m_hWnd ? IsWindowVisible(m_hWnd) : FALSE; }

void ColumnPlayCtrlWnd::SetWatchOfficialText(BSTR bstrText) {
  CComBSTR text;
  text.Attach(bstrText);
  if (CComQIPtr<IPwButton> spButton{m_spPlayOfficial}) spButton->SetCaption(text.str().c_str(), 1);
}

void ColumnPlayCtrlWnd::ShowWatchOfficialButton(BOOL bShow) { _Show(m_spPlayOfficial, bShow != FALSE); }

void ColumnPlayCtrlWnd::SetWindowRect(const RECT* prc) {
  if (!m_spWnd || !prc) return;
  // One pixel wider on each side than the given rectangle: 100 by 50 at (10, 10) becomes 102 by 52
  // at (9, 9).
  m_spWnd->SetPos(prc->left - 1, prc->top - 1);
  m_spWnd->SetSize(prc->right - prc->left + 2, prc->bottom - prc->top + 2);
}

void ColumnPlayCtrlWnd::SetContentPos(int x, int y) {
  if (m_spCtrlContent) m_spCtrlContent->SetPos(x, y);
}

void ColumnPlayCtrlWnd::_Report(LPCWSTR szName) {
  const CString strPage(m_strChannelPageID);
  m_reporter.Report(SysAllocString(strPage), SysAllocString(L"column_player"), SysAllocString(szName),
                    SysAllocString(L"click"), SysAllocString(strPage));
}

// Shared by the clicks on the two backgrounds and by the player's messages 13 and 32, so a click
// on the video itself has the same effect.
void ColumnPlayCtrlWnd::_ContentClick() {
  if (m_pCallBack) m_pCallBack->OnPlayerOfficiaClick();
  _Report(L"点播放内容区域跳播放器");
}

void ColumnPlayCtrlWnd::OnContentClick(IRkData*) { _ContentClick(); }

// Acts on the player's state, not on the button's face: 1 pauses, 2 resumes, and anything else
// asks the owner to start the item again. Without a player, an item or a stored play type it does
// nothing.
void ColumnPlayCtrlWnd::OnPlayButton(IRkData* pData) {
  if (!m_spPlayer || !pData || !m_spItem) return;
  CComBSTR bstrType;
  m_spItem->GetString(L"playtype", &bstrType, L"");
  if (bstrType.IsEmpty()) return;
  LONG lState = 0;
  m_spPlayer->GetPlayState(&lState);
  if (bstrType.str() == L"PROGRAM") {
    // With no pause for a PROGRAM, a running one is stopped and any other state starts it anew.
    if (lState == 1) {
      OnStopButton(nullptr);
      return;
    }
    m_bPausedByUser = FALSE;
    if (m_pCallBack) m_pCallBack->Replay(0);
    _Report(L"暂停后播放");
    ReportActionId(310);
    return;
  }
  if (lState == 1) {
    m_bPausedByUser = TRUE;
    m_spPlayer->Pause();
    m_btnPlay.SetChecked(FALSE);
    _Report(L"暂停");
    ReportActionId(311);
  } else if (lState == 2) {
    m_bPausedByUser = FALSE;
    CComBSTR empty(L"");
    m_spPlayer->Play(empty);
    m_btnPlay.SetChecked(TRUE);
    _Report(L"暂停后播放");
    ReportActionId(310);
  } else {
    m_bPausedByUser = FALSE;
    if (m_pCallBack) m_pCallBack->Replay(0);
    m_btnPlay.SetChecked(TRUE);
    _Report(L"暂停后播放");
    ReportActionId(310);
  }
}

// Also called by OnPlayButton with null data, so the argument must stay unused.
void ColumnPlayCtrlWnd::OnStopButton(IRkData*) {
  if (!m_spPlayer) return;
  m_spPlayer->Stop();
  m_btnPlay.SetChecked(FALSE);
  if (m_pCallBack) m_pCallBack->OnStopClick();
}

void ColumnPlayCtrlWnd::OnMuteButton(IRkData* pData) {
  if (!pData || !m_spMute) return;
  // The answer of ApplyMuteFace picks the text reported: true for muting, false for unmuting.
  _Report(player_ctrl::ApplyMuteFace(pData, m_spPlayer, m_spVolume) ? L"静音" : L"取消静音");
  ReportActionId(309);
}

void ColumnPlayCtrlWnd::OnMuteEnter(IRkData*) { _ShowVolumeFrame(TRUE); }

void ColumnPlayCtrlWnd::OnMuteLeave(IRkData*) {
  // The margin of 30 lets the pointer cross from the button to the frame without closing it.
  // SetHover makes the same test later, so a frame left open here still closes.
  if (player_ctrl::CursorOutside(m_spVolumeFrame, 30)) _ShowVolumeFrame(FALSE);
}

void ColumnPlayCtrlWnd::OnVolumeChange(IRkData*) {
  if (!m_spVolume || !m_spMute) return;
  // Starts the 50 ms wait again at each change, so a drag leads to one volume change and one
  // config write after it settles, not to one per step.
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  RkTimer::SetTimeout(50, m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
}

void ColumnPlayCtrlWnd::OnWatchOfficial(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnWatchOfficialClick(2);
}

void ColumnPlayCtrlWnd::OnPrev(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnPrevVideoClick(0);
}

void ColumnPlayCtrlWnd::OnNext(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnNextVideoClick(0);
}

void ColumnPlayCtrlWnd::OnSeek(IRkData* pData) {
  if (!pData || !m_spPlayer) return;
  const int nProgress = rk_record::Number(pData, L"SliderBar_Progress", 0);
  const int nTotal = rk_record::Number(pData, L"SliderBar_TotalProgress", 0);
  m_spPlayer->Seek(nProgress * 100.0 / nTotal);
}

void ColumnPlayCtrlWnd::OnSeekPress(IRkData*) {
  // Holds OnProgress off, as the player's reports would otherwise pull the thumb from under the
  // pointer.
  m_bSeeking = TRUE;
  if (m_spPlayer) m_spPlayer->SeekPressNotify(0);
}

void ColumnPlayCtrlWnd::OnSeekDrag(IRkData*) {
  m_bSeeking = TRUE;
  if (m_spPlayer) m_spPlayer->SeekDragNotify();
  _Report(L"拖动进度条");
}

void ColumnPlayCtrlWnd::OnSeekMove(IRkData* pData) {
  if (!m_spSeekTime || !m_spPlayer || !pData) return;
  const int nSeek = rk_record::Number(pData, L"SliderBar_SeekProgress", 0);
  const int nTotal = rk_record::Number(pData, L"SliderBar_TotalProgress", 0);
  // No total gives no ratio: the division would be infinite.
  const double ratio = nSeek == 0 || nTotal == 0 ? 0.0 : static_cast<double>(nSeek) / nTotal;
  // With 1200 seconds in all and the pointer at 250 of 1000, the ratio is 0.25 and the text reads
  // "05:00"; its position becomes 0.25 * 235 + 50, cut down to 108.
  const double seconds = m_dTotalTime * ratio;
  if (seconds >= 0.0) {
    CComQIPtr<IPwFrame> spText(m_spSeekTime);
    if (spText) spText->SetText(FormatTime(static_cast<int>(seconds), seconds < 3600.0));
    _Show(m_spSeekTime, true);
  }
  // At the very start of the bar the text keeps its former position.
  if (ratio > 0.0) m_spSeekTime->SetPos(static_cast<LONG>(ratio * 235 + 65 - 15), 0);
}

void ColumnPlayCtrlWnd::OnSeekLeave(IRkData*) { _Show(m_spSeekTime, false); }

// Handles the two delayed jobs, the end of the buffering wait and the settled volume. Without a
// window there is nothing left to act on.
HRESULT ColumnPlayCtrlWnd::OnTimer(UINT nTimerId) {
  if (!m_spWnd) return S_OK;
  if (nTimerId == TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT) {
    static const wchar_t* kFn = L"ColumnPlayCtrlWnd::OnTimer";
    WND_LOG(kFn, L"[%s]TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d", kFn,
            m_nErrorCount, MAX_PLAYNEXT_ERRORCOUNT);
    RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
    // Shares its counter with the player's error message, so both kinds of failure use up one
    // allowance; here the next video is asked for with the fixed value 1 instead of a growing
    // wait.
    const int n = m_nErrorCount++;
    if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed(1);
    SendColumnPlayStat(290, CString(m_strChannelPageID));
  } else if (nTimerId == TIME_ID_DELAY_CHANGE_VOLUME) {
    // The value used without a slider, the same as the default of the saved volume.
    LONG v = 30;
    if (m_spVolume) m_spVolume->GetValue(&v);
    static const wchar_t* kFn = L"ColumnPlayCtrlWnd::OnTimer";
    WND_LOG(kFn, L"[%s]TIME_ID_DELAY_CHANGE_VOLUME, iValue=%d", kFn, static_cast<int>(v));
    // Volume 0 counts as mute and unchecks the button; any other value ends a mute, so moving the
    // slider is enough to get the sound back.
    if (v == 0) {
      if (m_spPlayer) m_spPlayer->SetMute(TRUE);
      SetButtonChecked(m_spMute, FALSE);
    } else {
      if (m_spPlayer) m_spPlayer->SetMute(FALSE);
      SetButtonChecked(m_spMute, TRUE);
    }
    if (m_spPlayer) m_spPlayer->SetVolume(v);
    // Saved for the windows and items to come, which read it back through ReadSavedVolume.
    WriteConfigInt(L"Common", L"LastColumnPlayerVolume", std::clamp<int>(v, 0, 100), 0);
  }
  return S_OK;
}

// Reacts to a single message and changes only the stacking order: with SWP_NOSIZE and SWP_NOMOVE
// the zeros for place and size are ignored.
HRESULT ColumnPlayCtrlWnd::OnWindowMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pArg && pArg->uMsg == kMsgActivate && m_hWnd) {
    // Kept right below the host player's sub-window 10.
    SetWindowPos(m_hWnd, Lx_GetPlayerSubWindow(10), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  }
  return S_OK;
}

// Keeps the video that just ended in the column play cache, under the page and column names. Each
// test below ends it quietly, and the closing log line appears only after a successful write.
void ColumnPlayCtrlWnd::_StorageCacheItemInfo() {
  static const wchar_t* kFn = L"ColumnPlayCtrlWnd::_StorageCacheItemInfo";
  const CString strPage(m_strChannelPageID);
  WND_LOG(kFn, L"[%s] m_strChannelPageID=%s, enter", kFn, strPage.GetString());
  if (strPage.IsEmpty()) return;
  // An end reached while the user is seeking is not taken as a video played through.
  if (m_bSeeking || !m_spItem) return;
  const int nIndex = m_spItem->GetIndex();
  CComBSTR bstrCache;
  m_spItem->GetString(L"CacheVideo", &bstrCache, L"");
  // An item marked "1" here is not written again.
  if (bstrCache.str() == L"1") return;
  // Only the first item of its list counts, or the second when the callback allows it. The type is
  // asked for last, because GetPlayType may write to the item.
  const bool bPosition = nIndex == 0 || (nIndex == 1 && m_pCallBack && m_pCallBack->CanSaveCacheVideo());
  if (!bPosition || GetPlayType() != L"VIDEO") return;
  if (!WriteColumnPlayCacheItem(strPage, CString(m_strColumnName), m_spItem)) return;
  WND_LOG(kFn, L"[%s] m_strChannelPageID=%s, write new cache video info.", kFn, strPage.GetString());
}
