/*
 * Runs the control overlay of an inline player: a pop-up over the picture with play, mute, volume
 * and progress controls and a tips box. Create makes the pop-up, binds the layout's elements by
 * name and applies the saved volume and current item; _Teardown undoes this. User clicks go to the
 * player or, through m_pCallBack, to the column that hosts the window. In return OnMsg turns
 * player messages into button faces, enabled states and column calls. One timer object serves two
 * delays: a watchdog that moves on from stuck buffering, and a short wait before a volume change
 * is applied and saved.
 */
#include "PlayerHost/SportPlayerMovieCtrlWnd.h"

#include <algorithm>
#include <memory>

#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "ledger/Business.h"
#include "ledger/PlayerWindows.h"
#include "ledger/VideoFormats.h"
#include "pw/Pw.h"
#include "pw/PwDirect2DFlags.h"
#include "scrivo/KiroLog.h"
#include "sorrel/PlayerVideoInfo.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"
#include "PosterCards/MovieTemplate.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "PlayerHost/UIShortToLongVideoPlayerCtrlWindow.h"
#include "win/WindowClasses.h"
#include "Records/RkRecord.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr const wchar_t* kClassName = L"CSportPlayerMovieCtrlWnd";
constexpr const wchar_t* kVolumeSection = L"Common";
constexpr const wchar_t* kVolumeKey = L"NewFeedsLastColumnPlayerVolume";
constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventFace = 290;
constexpr LONG kEventValue = 1056;
constexpr LONG kSliderSeek = 65636;
constexpr LONG kSliderPress = 65640;
constexpr LONG kSliderRelease = 65641;
constexpr UINT kMsgActivate = 913;
constexpr int kFavouritePlayerType = 1;
// The rectangle below the volume panel that keeps it open.
constexpr int kVolumeGrace = 180;

#define CTRL_LOG(level, fn, ...) \
  KiroLogOutToFileW(L"", kModule, level, "SportPlayerMovieCtrlWnd", __LINE__, fn, __VA_ARGS__)

// Gives 30 when nothing is saved and forces a stored value into 0 to 100, so 250 reads as 100.
int ReadSavedVolume() { return std::clamp(GetConfigInt(kVolumeSection, kVolumeKey, 30), 0, 100); }

CString Fn(LPCWSTR szOperation) {
  CString s;
  s.Format(L"%s::%s", kClassName, szOperation);
  return s;
}

using player_ctrl::ButtonChecked;
using player_ctrl::ErrorCodeOf;
using player_ctrl::FindBelow;
using player_ctrl::SetButtonChecked;
using player_ctrl::ShowElement;

}  // namespace

// The tips box gets this window as its info provider. Being a member, it cannot outlive the object
// it asks. The handlers are bound here, before a window exists, so the listener that _Create hands
// to the pop-up is already complete.
CSportPlayerMovieCtrlWnd::CSportPlayerMovieCtrlWnd()
    : m_timer(this),
      m_eventHelper(this),
      m_msgListener(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_tips(this) {
  m_timer->BindOnTimer(&CSportPlayerMovieCtrlWnd::OnTimer);
  m_msgListener->BindOnMessage(&CSportPlayerMovieCtrlWnd::OnWindowMessage);
  m_msgListener->BindPreMessage(&CSportPlayerMovieCtrlWnd::OnFocusMessage);
}

CSportPlayerMovieCtrlWnd::~CSportPlayerMovieCtrlWnd() {
  // Covers an owner that did not call Destroy: the listeners point back at this object and must
  // not stay registered after it.
  if (m_spWnd) _Teardown();
}

IPwElement* CSportPlayerMovieCtrlWnd::GetWindowElement() const { return m_spWnd.p; }

IPwElement* CSportPlayerMovieCtrlWnd::Find(LPCWSTR szName) const { return FindBelow(m_spWnd, szName); }

// --- creation and teardown --------------------------------------------------

BOOL CSportPlayerMovieCtrlWnd::Create(HWND hMain, ISorrelPlayer* pPlayer, BSTR bstrChannelPageID, BSTR bstrSecondId,
                                      IPlayerControlCallBack* pCallBack, int nColumnMode) {
  // Ours from here: both go when Create returns, on every path.
  CComBSTR bstrPage, bstrSecond;
  bstrPage.Attach(bstrChannelPageID);
  bstrSecond.Attach(bstrSecondId);
  return _Create(nullptr, hMain, pPlayer, CString(bstrPage.m_str), bstrSecond, pCallBack, nColumnMode);
}

BOOL CSportPlayerMovieCtrlWnd::Create(IPwElement* pMainWnd, ISorrelPlayer* pPlayer, const CString& strChannelPageID,
                                      BSTR bstrStatParams, IPlayerControlCallBack* pCallBack, int nColumnMode) {
  return _Create(pMainWnd, nullptr, pPlayer, strChannelPageID, bstrStatParams, pCallBack, nColumnMode);
}

// Common part of both Create overloads. One passes a parent element and no handle, the other a
// handle and no element, and pParent alone decides how the pop-up is made.
BOOL CSportPlayerMovieCtrlWnd::_Create(IPwElement* pParent, HWND hOwner, ISorrelPlayer* pPlayer,
                                       const CString& strChannelPageID, BSTR bstrStatParams,
                                       IPlayerControlCallBack* pCallBack, int nColumnMode) {
  const CString strFn = Fn(L"Create");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  m_spPlayer = pPlayer;
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID;
  m_strSecondId = bstrStatParams ? bstrStatParams : L"";
  m_nColumnMode = nColumnMode;
  // A second call swaps the player, callback, page, second id and column mode but keeps the window
  // and its bindings. The new player gets its mute state and volume with the next SetPlayItem.
  if (m_bCreated) return TRUE;

  const SIZE size{565, 320};
  const BOOL bMade = pParent ? player_ctrl::CreatePopupUnder(pParent, size, m_msgListener.Get(), m_spWnd, m_hWnd)
                             : player_ctrl::CreatePopup(hOwner, size, m_msgListener.Get(), FALSE, m_spWnd, m_hWnd);
  if (!bMade) return FALSE;
  m_spWnd->SetName(kClassName);
  m_spWnd->SetText(kClassName);

  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIShortToLongVideoPlayerCtrlWindow>();
  if (m_spLayout) {
    m_spLayout->Create(m_spWnd);
    m_spRoot = m_spLayout->GetRoot();
  }

  _BindElements();
  _ApplySavedVolume();
  // Set before SetHover, which returns early while this flag is FALSE and would skip the fade.
  m_bCreated = TRUE;
  if (GetCapture() != m_hWnd) SetHover(FALSE);
  // An item set before the window existed is applied again now that its controls are bound.
  // Without an item the call still sets mute and volume and resets the play state.
  SetPlayItem(m_spItem);
  return TRUE;
}

// Looks up the elements by name and registers the handlers. Order matters where one lookup starts
// from the result of another: the container comes before its left panel, and the left panel before
// the two wrappers.
void CSportPlayerMovieCtrlWnd::_BindElements() {
  m_spCtrlContent = FindBelow(m_spRoot, L"CtrlContent");
  m_spCtrlContentBg = FindBelow(m_spRoot, L"CtrlContentBg");
  m_spPlayCtrlContainer = Find(L"PlayCtrlContainer");
  m_spLeftPanel = FindBelow(m_spPlayCtrlContainer, L"LeftPanel");
  m_tips.Create(m_spWnd, 1);
  // The container must be found by now, as the box is placed against it.
  m_tips.SetAnchorElement(m_spPlayCtrlContainer);
  // A handler of a missing element is still offered: the helper reports it
  // and the window works on without that control.
  if (m_spLeftPanel) m_btnPlay.Attach(m_spLeftPanel, L"Btn_Play", FALSE, FALSE);
  m_eventHelper.AddEventListener(m_btnPlay.GetButton(), kEventFace, &CSportPlayerMovieCtrlWnd::OnPlayButtonClick);
  m_spProgressFrame = FindBelow(m_spRoot, L"ProgressSliderBarFrame");
  m_spProgressHost = FindBelow(m_spProgressFrame, L"Frame_ProgressSliderBar");
  CreateColumnProgressSlider(m_progress, m_spProgressHost);
  IPwElement* pSlider = m_progress.GetSlider();
  m_eventHelper.AddEventListener(pSlider, kSliderSeek, &CSportPlayerMovieCtrlWnd::OnProgressSliderSeek);
  m_eventHelper.AddEventListener(pSlider, kSliderPress, &CSportPlayerMovieCtrlWnd::OnProgressSliderPressed);
  m_eventHelper.AddEventListener(pSlider, kSliderRelease, &CSportPlayerMovieCtrlWnd::OnProgressSliderRelease);
  m_spVolumeFrame = Find(L"volume_frame");
  IPwElement* pVolume = Find(L"Frame_VolumeSliderBar");
  m_spVolume = CComQIPtr<IPwSliderBar>(pVolume);
  m_eventHelper.AddEventListener(pVolume, kEventValue, &CSportPlayerMovieCtrlWnd::OnVolumeSliderChange);
  m_spOfficial = Find(L"button_PlayOfficial");
  m_spMute = Find(L"button_mute");
  // Checked means sound on.
  SetButtonChecked(m_spMute, TRUE);
  ShowElement(m_spOfficial, true);
  m_eventHelper.AddEventListener(m_spOfficial, kEventClick, &CSportPlayerMovieCtrlWnd::OnPlayOfficialClick);
  m_eventHelper.AddEventListener(m_spMute, kEventFace, &CSportPlayerMovieCtrlWnd::OnMuteButtonClick);
  m_eventHelper.AddEventListener(m_spMute, kEventEnter, &CSportPlayerMovieCtrlWnd::OnMuteButtonEnter);
  m_eventHelper.AddEventListener(m_spMute, kEventLeave, &CSportPlayerMovieCtrlWnd::OnMuteButtonLeave);
  m_eventHelper.AddEventListener(m_spCtrlContentBg, kEventClick, &CSportPlayerMovieCtrlWnd::OnContentClick);
  m_staticProgressTime.Attach(m_spWnd, L"Static_Progress_Time");
  m_staticTotalTime.Attach(m_spWnd, L"Static_Total_Time");
  m_spHoverBg = Find(L"PlayerWrapper_Hover_bg");
  // FadeInControls shows this layer and FadeOutControls hides it. It shares its handler with
  // CtrlContentBg, so a click on the picture acts alike in both states.
  m_eventHelper.AddEventListener(m_spHoverBg, kEventClick, &CSportPlayerMovieCtrlWnd::OnContentClick);
  m_spPlayerError = Find(L"PlayerError");
  m_spMiddleWrapper = FindBelow(m_spLeftPanel, L"PlayCtrlMiddleWrapper");
  m_spRightWrapper = FindBelow(m_spLeftPanel, L"PlayCtrlRightWrapper");
}

// Sets the sound on whatever the user's mute choice was; SetPlayItem, which _Create calls last,
// puts that choice back.
void CSportPlayerMovieCtrlWnd::_ApplySavedVolume() {
  const int nVolume = ReadSavedVolume();
  if (m_spPlayer) {
    m_spPlayer->SetMute(FALSE);
    m_spPlayer->SetVolume(nVolume);
  }
  player_ctrl::SetVolumeSlider(m_spVolume, nVolume);
}

BOOL CSportPlayerMovieCtrlWnd::Destroy() {
  const CString strFn = Fn(L"Destroy");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  _Teardown();
  return TRUE;
}

// Undoes _Create. The order counts: pending work first, then timers, fades and listeners, then the
// pop-up, and last the references to its elements.
void CSportPlayerMovieCtrlWnd::_Teardown() {
  // A volume the user set just now is not lost with the window.
  if (m_bVolumePending) OnTimer(TIME_ID_DELAY_CHANGE_VOLUME);
  if (m_hWnd) Util::Pw::RemoveHwndMaxDirect2DLevelFlag(m_hWnd);
  m_hLastFocusWnd = nullptr;
  // Cleared early, so an event that arrives during the rest of the teardown finds no column to
  // call.
  m_pCallBack = nullptr;
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  // addressof yields the smart pointer itself; a plain & on it gives the address of the raw
  // pointer inside, as the out-parameters elsewhere in this class use.
  for (CComPtr<IPwAnimation>* p : {std::addressof(m_spBarFade), std::addressof(m_spVolumeFade)}) {
    if (*p) (*p)->Stop();
    p->Release();
  }
  if (m_spWnd) {
    // Unhooked before DestroyPopup, so messages sent while the window is destroyed do not come
    // back to these handlers.
    CComQIPtr<IPwMessageSupporter> spSupporter(m_spWnd);
    if (spSupporter) spSupporter->RemoveMessageListener(m_msgListener.Get());
  }
  m_eventHelper.RemoveAllListeners();
  m_btnPlay.Detach();
  m_progress.Destroy();
  m_staticProgressTime.Detach();
  m_staticTotalTime.Detach();
  player_ctrl::DestroyPopup(m_spWnd, m_hWnd);
  for (CComPtr<IPwElement>* p :
       {std::addressof(m_spRoot), std::addressof(m_spPlayCtrlContainer), std::addressof(m_spHoverBg),
        std::addressof(m_spVolumeFrame), std::addressof(m_spPlayerError), std::addressof(m_spMute),
        std::addressof(m_spMiddleWrapper), std::addressof(m_spRightWrapper), std::addressof(m_spCtrlContent),
        std::addressof(m_spCtrlContentBg), std::addressof(m_spProgressHost), std::addressof(m_spProgressFrame),
        std::addressof(m_spLeftPanel), std::addressof(m_spOfficial)}) {
    p->Release();
  }
  m_spVolume.Release();
}

// --- user controls ------------------------------------------------------------

void CSportPlayerMovieCtrlWnd::_Report(LPCWSTR szText) {
  m_reporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"column_player"), SysAllocString(szText),
                    SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
}

void CSportPlayerMovieCtrlWnd::OnPlayButtonClick(IRkData* pData) {
  if (!m_spPlayer || !pData) return;
  LONG nState = 0;
  m_spPlayer->GetPlayState(&nState);
  // The player's state decides, not the button's face: state 1 pauses, state 2 calls Play on the
  // player, and any other state asks the column to replay.
  if (nState == 1) {
    m_bPausedByUser = TRUE;
    m_spPlayer->Pause();
    // The face changes at once, without waiting for the player; kPaused and kPlaying in OnMsg
    // later set the same faces.
    m_btnPlay.SetChecked(FALSE);
    ReportActionId(311);
    _Report(L"暂停");
    return;
  }
  m_bPausedByUser = FALSE;
  if (nState == 2) {
    m_spPlayer->Play(CComBSTR(L""));
  } else if (m_pCallBack) {
    m_pCallBack->Replay(0);
  }
  m_btnPlay.SetChecked(TRUE);
  ReportActionId(310);
  _Report(L"暂停后播放");
}

void CSportPlayerMovieCtrlWnd::OnMuteButtonClick(IRkData* pData) {
  if (!pData || !m_spMute) return;
  const BOOL bMute = player_ctrl::ApplyMuteFace(pData, m_spPlayer, m_spVolume);
  // Kept beyond this click: SetPlayItem applies it to the next item, and OnMuteButtonEnter keeps
  // the volume panel closed while it is set.
  m_bMutedByUser = bMute;
  _ShowVolumePanel(bMute ? FALSE : TRUE);
  _Report(bMute ? L"静音" : L"取消静音");
  ReportActionId(309);
}

// Fades the volume panel in or out. A fade starts only when the state changes, so repeated hover
// events do not restart it. Both directions share the slot m_spVolumeFade, so a new fade replaces
// one still running.
void CSportPlayerMovieCtrlWnd::_ShowVolumePanel(BOOL bShow) {
  if (!m_spWnd || !m_bCreated || !m_spVolumeFrame || !m_spPlayCtrlContainer) return;
  if (bShow && !m_bVolumePanelShown) {
    // Uses the point Layout worked out last, so the panel opens in the right place after a resize.
    m_spVolumeFrame->SetPos(m_ptVolumePanel.x, m_ptVolumePanel.y);
    ShowElement(m_spVolumeFrame, true);
    player_ctrl::StartAlphaFade(m_spVolumeFade, m_spVolumeFrame, 255, nullptr, 0);
  } else if (!bShow && m_bVolumePanelShown) {
    player_ctrl::StartAlphaFade(m_spVolumeFade, m_spVolumeFrame, 0, nullptr, 0);
  }
  m_bVolumePanelShown = bShow;
}

void CSportPlayerMovieCtrlWnd::OnMuteButtonEnter(IRkData*) { _ShowVolumePanel(m_bMutedByUser ? FALSE : TRUE); }

void CSportPlayerMovieCtrlWnd::OnMuteButtonLeave(IRkData*) {
  // Leaving the button does not close the panel while the cursor is on it or in the grace area, or
  // the user could never reach the slider. SetHover repeats the test and closes it later.
  if (player_ctrl::CursorOutside(m_spVolumeFrame, kVolumeGrace)) _ShowVolumePanel(FALSE);
}

// Shared by clicks on the overlay and clicks the player reports through OnMsg. The column gets 2
// for the picture and 3 for the button in OnPlayOfficialClick.
void CSportPlayerMovieCtrlWnd::_ContentClick() {
  if (m_pCallBack) m_pCallBack->OnWatchOfficialClick(2);
}

void CSportPlayerMovieCtrlWnd::OnContentClick(IRkData*) { _ContentClick(); }

void CSportPlayerMovieCtrlWnd::OnPlayOfficialClick(IRkData*) {
  if (m_pCallBack) m_pCallBack->OnWatchOfficialClick(3);
}

void CSportPlayerMovieCtrlWnd::SetHover(BOOL bHover) {
  // While this window holds the mouse capture a hover-out is ignored, so the controls do not fade
  // away during a drag that leaves the window.
  if (m_hWnd && GetCapture() == m_hWnd && !bHover) return;
  if (m_bVolumePanelShown && player_ctrl::CursorOutside(m_spVolumeFrame, kVolumeGrace)) _ShowVolumePanel(FALSE);
  // Nothing is kept before Create: its own hover-out still fades the controls.
  if (!m_spWnd || !m_bCreated) return;
  if (bHover && !m_bHovered) {
    // In an advertisement the hover is recorded but neither reported nor answered with a fade-in.
    if (!m_bInAd) {
      _Report(L"hover小窗次数");
      FadeInControls();
    }
  } else if (!bHover && m_bHovered) {
    FadeOutControls();
  }
  m_bHovered = bHover;
}

// Shows or hides the pop-up on request. m_bIsVisible records what was asked for, which
// OnFocusMessage passes on, while IsVisible asks the system for the real state.
void CSportPlayerMovieCtrlWnd::ShowWindowEx(int nCmdShow) {
  const CString strFn = Fn(L"ShowWindowEx");
  CTRL_LOG(1, strFn, L"[%s] nCmdShow=%d", static_cast<LPCWSTR>(strFn), nCmdShow);
  if (!m_spWnd || !m_hWnd) return;
  if (!nCmdShow) {
    m_bIsVisible = FALSE;
    if (IsWindowVisible(m_hWnd)) m_spWnd->ShowWindow(SW_HIDE);
    return;
  }
  // A show request is dropped, not queued, while an advertisement loads, and m_bIsVisible keeps
  // its old value. The caller has to ask again after kLoadingAdEnd; OnEndAd makes such a request
  // itself.
  if (m_bAdLoading) return;
  m_bIsVisible = TRUE;
  // Shown without activation, so the overlay does not take the focus from the window the user
  // works in.
  if (!IsWindowVisible(m_hWnd)) m_spWnd->ShowWindow(SW_SHOWNOACTIVATE);
}

// The framework has no animation of the element's own to clear: the fade in
// the slot is stopped before the new one starts.
void CSportPlayerMovieCtrlWnd::FadeOutControls() {
  ShowElement(m_spHoverBg, false);
  player_ctrl::StartAlphaFade(m_spBarFade, m_spPlayCtrlContainer, 0, nullptr, 0);
}

void CSportPlayerMovieCtrlWnd::FadeInControls() {
  ShowElement(m_spHoverBg, true);
  player_ctrl::StartAlphaFade(m_spBarFade, m_spPlayCtrlContainer, 255, nullptr, 0);
}

// An advertisement hides the whole window instead of fading the bar.
void CSportPlayerMovieCtrlWnd::OnBeginAd() {
  m_bInAd = TRUE;
  ShowElement(m_spOfficial, false);
  ShowWindowEx(0);
}

void CSportPlayerMovieCtrlWnd::OnEndAd() {
  m_bInAd = FALSE;
  ShowElement(m_spOfficial, true);
  // Any non-zero value means show; ShowWindowEx does not pass the number on to the system.
  ShowWindowEx(4);
}

// Sizes the bar from the content's current size; the column count is merely stored for the next
// call from OnPlayerGetVInfo. With content of 565 x 320 the container becomes 565 x 80, the
// progress frame 575 x 20 and the left panel 565 x 60, and the volume panel goes to (505, 130).
void CSportPlayerMovieCtrlWnd::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (!m_spCtrlContent) return;
  SIZE sz{};
  m_spCtrlContent->GetSize(&sz);
  const int w = sz.cx, h = sz.cy;
  if (m_spPlayCtrlContainer) m_spPlayCtrlContainer->SetSize(w, 80);
  if (m_spProgressFrame) m_spProgressFrame->SetSize(w + 10, 20);
  m_ptVolumePanel = POINT{w - 60, h - 190};
  if (m_spVolumeFrame) m_spVolumeFrame->SetPos(m_ptVolumePanel.x, m_ptVolumePanel.y);
  if (m_spLeftPanel) m_spLeftPanel->SetSize(w, 60);
}

// The tips box keeps its place until it is next shown or given a tip.
void CSportPlayerMovieCtrlWnd::SetWindowRect(const RECT* prc) {
  if (!prc || !m_spWnd) return;
  // One pixel wider on each side than the given rectangle: (100, 50)-(665, 370) gives position
  // (99, 49) and size 567 x 322.
  m_spWnd->SetPos(prc->left - 1, prc->top - 1);
  m_spWnd->SetSize(prc->right - prc->left + 2, prc->bottom - prc->top + 2);
}

void CSportPlayerMovieCtrlWnd::SetContentPos(int x, int y) {
  if (m_spCtrlContent) m_spCtrlContent->SetPos(x, y);
}

void CSportPlayerMovieCtrlWnd::SetContentRect(const RECT* prc, int nOffset) {
  if (!prc || !m_spRoot) return;
  // Takes just the size from prc, not its position: a rectangle of 565 x 320 makes the root 566 x
  // 321. The vertical shift comes from nOffset alone.
  m_spRoot->SetSize(prc->right - prc->left + 1, prc->bottom - prc->top + 1);
  m_spRoot->SetMargin(0, nOffset, 0, -nOffset);
}

BOOL CSportPlayerMovieCtrlWnd::IsVisible() { return m_spWnd && m_hWnd && IsWindowVisible(m_hWnd); }

void CSportPlayerMovieCtrlWnd::SetWatchOfficialText(BSTR bstrText) {
  CComBSTR bstr;
  // Takes over the caller's string and frees it on return, with or without a button, so the caller
  // must not free it as well.
  bstr.Attach(bstrText);
  if (m_spOfficial) player_ctrl::FitOfficialButton(m_spOfficial, bstr.m_str);
}

void CSportPlayerMovieCtrlWnd::ShowWatchOfficialButton(BOOL bShow) { ShowElement(m_spOfficial, bShow != FALSE); }

HRESULT CSportPlayerMovieCtrlWnd::OnWindowMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                                  LONG_PTR) {
  // On this message the pop-up goes directly behind the given player window in the z-order, with
  // size and position unchanged. A null handle equals HWND_TOP and would put it in front instead.
  if (pArg && pArg->uMsg == kMsgActivate && m_hWnd)
    SetWindowPos(m_hWnd, Lx_GetPlayerSubWindow(10), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  return 0;
}

HRESULT CSportPlayerMovieCtrlWnd::OnFocusMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR,
                                                 LRESULT* plResult, LONG_PTR) {
  player_ctrl::OnPopupFocusMessage(kClassName, "SportPlayerMovieCtrlWnd", m_spWnd, m_hWnd, m_bIsVisible, m_hLastFocusWnd, pElement, pArg,
                                   pbHandled, plResult);
  return S_OK;
}

// --- player events -------------------------------------------------------------

long CSportPlayerMovieCtrlWnd::GetPlayState() {
  LONG n = 0;
  if (m_spPlayer) m_spPlayer->GetPlayState(&n);
  return n;
}

// Called on each message that shows the player is no longer stuck or has given up: playing,
// paused, stopped, resumed after buffering, error and programme end.
void CSportPlayerMovieCtrlWnd::_StopWatchdog(LPCWSTR szEvent) {
  const CString strFn = Fn(L"OnMsg");
  CTRL_LOG(1, strFn, L"[%s] EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT %s", static_cast<LPCWSTR>(strFn),
           szEvent);
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

// Gives the player 70 seconds to get going, after which OnTimer moves to the next item. The old
// timer is erased first, so each start counts the full time again. A null szEvent starts it
// without a log line.
void CSportPlayerMovieCtrlWnd::_StartWatchdog(LPCWSTR szEvent) {
  if (szEvent) {
    const CString strFn = Fn(L"OnMsg");
    CTRL_LOG(1, strFn, L"[%s] SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT %s", static_cast<LPCWSTR>(strFn), szEvent);
  }
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
  RkTimer::SetTimeout(70000, m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
}

// A warning hides the bar's two wrappers before the column hears of it.
void CSportPlayerMovieCtrlWnd::HidePlayControlsOnError() {
  ShowElement(m_spMiddleWrapper, false);
  ShowElement(m_spRightWrapper, false);
  if (m_pCallBack) m_pCallBack->OnPlayerWarning();
}

// Turns each player message into control states, watchdog changes and column calls. The column is
// optional throughout, so m_pCallBack is tested before each use.
void CSportPlayerMovieCtrlWnd::OnMsg(long nID, VARIANT vParam) {
  const CString strFn = Fn(L"OnMsg");
  auto Log = [&](LPCWSTR szName) { CTRL_LOG(1, strFn, L"[%s]nID=%s", static_cast<LPCWSTR>(strFn), szName); };
  switch (nID) {
    case sorrel_msg::kPlaying:
      Log(L"LIVE_OCX_EVENT_ONMSG_PLAYING");
      m_btnPlay.SetChecked(TRUE);
      if (m_pCallBack) m_pCallBack->OnPlaying();
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_PLAYING");
      // The slider is disabled after a stop or at a session's start, so this runs for a fresh
      // start. On a resume after a pause it is skipped, which keeps the shown times from being
      // reset.
      if (!m_progress.IsEnabled()) PreparePlayControls(TRUE);
      m_btnPlay.SetEnabled(TRUE);
      m_progress.SetEnabled(TRUE);
      m_progress.SetVisible(TRUE);
      // Sends the start record once per item: pausing and resuming does not send it again, while a
      // different item or a stop sets the flag anew.
      if (m_bNewItem) {
        m_bNewItem = FALSE;
        SendColumnPlayStat(288, m_strChannelPageID);
      }
      break;
    case sorrel_msg::kPaused:
      Log(L"LIVE_OCX_EVENT_ONMSG_PAUSED");
      m_btnPlay.SetChecked(FALSE);
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_PAUSED");
      break;
    case sorrel_msg::kStopped:
      Log(L"LIVE_OCX_EVENT_ONMSG_STOPED");
      m_bNewItem = TRUE;
      m_btnPlay.SetChecked(FALSE);
      m_progress.SetProgress(0);
      m_progress.SetBufferProgress(0);
      m_progress.SetEnabled(FALSE);
      m_progress.SetVisible(FALSE);
      // Stays disabled until PreparePlayControls enables it again for the next playback.
      if (m_spVolume) m_spVolume->SetEnabled(FALSE);
      m_staticProgressTime.Show(0);
      m_staticTotalTime.Show(0);
      m_tips.Show(FALSE);
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_STOPED");
      break;
    case sorrel_msg::kLoading:
      Log(L"LIVE_OCX_EVENT_LOADING");
      break;
    case sorrel_msg::kBuffering:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUFFERING");
      _StartWatchdog(nullptr);  // only the start after an advertisement is logged
      break;
    // A click that the player itself reports counts as a click on the picture; message 32 below is
    // treated the same way.
    case 13:
      Log(L"LIVE_OCX_EVENT_ONMSG_LBUTTONUP");
      _ContentClick();
      break;
    case 21:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUFFERING_SPEED");
      break;
    case sorrel_msg::kBufResumePlay:
      Log(L"LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY");
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY");
      break;
    case sorrel_msg::kPauseResumePlay:
      Log(L"LIVE_OCX_EVENT_ONMSG_PAUSE_RESUME_PLAY");
      m_btnPlay.SetChecked(TRUE);
      break;
    case 32:
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_ONMSG_PLAY_PAUSE_CLICK PlayStatus=%d", static_cast<LPCWSTR>(strFn),
               static_cast<int>(GetPlayState()));
      _ContentClick();
      break;
    case sorrel_msg::kLoadingAdBegin:
      Log(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_BEGIN");
      // Blocks show requests in ShowWindowEx until the loading ends. The background is hidden with
      // it, so it takes no clicks meanwhile.
      m_bAdLoading = TRUE;
      ShowElement(m_spCtrlContentBg, false);
      break;
    case sorrel_msg::kLoadingAdEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_END");
      m_bAdLoading = FALSE;
      // Started here to catch a programme that never begins once the advertisement has loaded;
      // kPlaying stops it.
      _StartWatchdog(L"LIVE_OCX_EVENT_ONMSG_LOADING_AD_END");
      ShowElement(m_spCtrlContentBg, true);
      break;
    case sorrel_msg::kAdBegin:
      Log(L"LIVE_OCX_EVENT_ONMSG_BEGAIN_AD");
      OnBeginAd();
      break;
    case sorrel_msg::kAdEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_END_AD");
      OnEndAd();
      break;
    case sorrel_msg::kWarning:
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_WARNING, lErrorCode = %d", static_cast<LPCWSTR>(strFn),
               static_cast<int>(ErrorCodeOf(vParam)));
      HidePlayControlsOnError();
      break;
    case sorrel_msg::kError: {
      const int n = m_nErrorCount;
      CTRL_LOG(1, strFn, L"[%s]nID=LIVE_OCX_EVENT_ERROR, lErrorCode = %d, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d",
               static_cast<LPCWSTR>(strFn), static_cast<int>(ErrorCodeOf(vParam)), n, MAX_PLAYNEXT_ERRORCOUNT);
      m_nErrorCount = n + 1;
      // The wait grows with each failure: the first error passes 14000, the second 21000. Once the
      // count reaches the maximum no further item is requested. Timeouts in OnTimer add to the
      // same count, and ResetMovieControls sets it back to 0.
      if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed((n + 2) * 7000);
      // Hidden directly and not through ShowWindowEx, so m_bIsVisible keeps the state last asked
      // for.
      if (m_spWnd) m_spWnd->ShowWindow(SW_HIDE);
      _StopWatchdog(L"LIVE_OCX_EVENT_ERROR");
      HidePlayControlsOnError();
      SendColumnPlayStat(289, m_strChannelPageID);
      break;
    }
    case sorrel_msg::kProgramEnd:
      Log(L"LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END");
      // Cleared here too, so that hovering brings the controls back for the next item even if no
      // kAdEnd arrived.
      m_bInAd = FALSE;
      if (m_pCallBack) m_pCallBack->OnPlayerNextClick(1);
      ResetPlayState();
      _StopWatchdog(L"LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END");
      break;
    default:
      break;
  }
}

// Handles both one-shot delays. _Teardown also calls it directly for the volume, so that branch
// must not rely on a real timer having fired.
HRESULT CSportPlayerMovieCtrlWnd::OnTimer(UINT nTimerId) {
  if (!m_spWnd) return 0;
  const CString strFn = Fn(L"OnTimer");
  if (nTimerId == TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT) {
    const int n = m_nErrorCount;
    CTRL_LOG(1, strFn, L"[%s]TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT, m_nErrorCount = %d, MAX_PLAYNEXT_ERRORCOUNT = %d",
             static_cast<LPCWSTR>(strFn), n, MAX_PLAYNEXT_ERRORCOUNT);
    RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT);
    m_nErrorCount = n + 1;
    // Moves on almost at once, since 70 seconds have already been lost, but under the same limit
    // as player errors.
    if (n < MAX_PLAYNEXT_ERRORCOUNT && m_pCallBack) m_pCallBack->PlayNextDelayed(1);
    SendColumnPlayStat(290, m_strChannelPageID);
  } else if (nTimerId == TIME_ID_DELAY_CHANGE_VOLUME) {
    RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
    m_bVolumePending = FALSE;
    // The same default as in ReadSavedVolume, used when the layout has no volume slider.
    LONG nValue = 30;
    if (m_spVolume) m_spVolume->GetValue(&nValue);
    CTRL_LOG(1, strFn, L"[%s]TIME_ID_DELAY_CHANGE_VOLUME, iValue=%d", static_cast<LPCWSTR>(strFn),
             static_cast<int>(nValue));
    // Dragging to 0 mutes the player and turns the button's face off; 45 sets the sound on and
    // volume 45. Either value is saved for later windows.
    const BOOL bMute = nValue <= 0;
    if (m_spPlayer) m_spPlayer->SetMute(bMute);
    // Only the mute button sets or clears the muted-by-user flag.
    SetButtonChecked(m_spMute, bMute ? FALSE : TRUE);
    if (m_spPlayer) m_spPlayer->SetVolume(static_cast<int>(nValue));
    WriteConfigInt(kVolumeSection, kVolumeKey, std::clamp<int>(static_cast<int>(nValue), 0, 100));
  }
  return 0;
}

void CSportPlayerMovieCtrlWnd::OnPlayerStartPlaySession(BSTR bstrGuid) {
  const CString strFn = Fn(L"OnPlayerStartPlaySession");
  CTRL_LOG(1, strFn, L"[%s]play_guid=%s", static_cast<LPCWSTR>(strFn), bstrGuid ? bstrGuid : L"");
  ShowElement(m_spPlayerError, false);
  ShowElement(m_spMiddleWrapper, true);
  ShowElement(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
  // Ends the hold that a slider drag puts on OnProgress, so the slider follows playback again.
  m_bUserSeek = FALSE;
  ShowElement(m_spCtrlContentBg, true);
  m_btnPlay.SetChecked(TRUE);
  // Locked until playback really starts: kPlaying enables the button and slider, and finds the
  // disabled slider as its sign to prepare the controls.
  m_btnPlay.SetEnabled(FALSE);
  m_progress.SetEnabled(FALSE);
  m_progress.SetVisible(FALSE);
  SendColumnPlayStat(287, m_strChannelPageID);
}

void CSportPlayerMovieCtrlWnd::OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) {
  const CString strFn = Fn(L"OnPlayerPrompt");
  // Any value that is not a string counts as an empty text. The other two values go to the tips
  // box unread.
  const CString strText(v1.vt == VT_BSTR && v1.bstrVal ? v1.bstrVal : L"");
  if (nType == 1) {
    CTRL_LOG(1, strFn, L"[%s]close tips", static_cast<LPCWSTR>(strFn));
    // Goes through the proxy, which leaves the tip on show while the language is being changed.
    m_tips.Close();
    return;
  }
  if (nType == 9) CTRL_LOG(1, strFn, L"[%s]PLAYER_PROMPT_TYPE_PAY type tips", static_cast<LPCWSTR>(strFn));
  else CTRL_LOG(1, strFn, L"[%s]normal type tips", static_cast<LPCWSTR>(strFn));
  m_tips.ShowTips(static_cast<int>(nType), strText, v2, v3, TRUE);
}

// Logs the format that applies to the new video and lays the bar out again with the last column
// count. The format found is not passed to the player here.
void CSportPlayerMovieCtrlWnd::OnPlayerGetVInfo(BSTR bstrInfo) {
  const CString strFn = Fn(L"OnPlayerGetVInfo");
  CTRL_LOG(1, strFn, L"[info][%s]id=%s", static_cast<LPCWSTR>(strFn), bstrInfo ? bstrInfo : L"");
  CComPtr<IUnknown> spUnknown;
  if (m_spPlayer) m_spPlayer->GetVideoInfo(&spUnknown);
  CComQIPtr<IPlayerVideoInfo> spInfo(spUnknown);
  if (!spInfo) {
    CTRL_LOG(3, strFn, L"[%s]pVideoInfo is nullptr", static_cast<LPCWSTR>(strFn));
    return;
  }
  // The favourite format when the video has it, else the selected one.
  CString strFormat = business::GetFavouriteFormat(kFavouritePlayerType);
  bool bOffered = false;
  LONG n = 0;
  spInfo->GetFormatCount(&n);
  for (LONG i = 0; i < n && !bOffered; ++i) {
    CComPtr<IPlayerVideoFormat> spFormat;
    // An entry that cannot be read is skipped, and the search goes on with the next one.
    if (FAILED(spInfo->GetFormat(i, &spFormat)) || !spFormat) continue;
    CComBSTR name;
    spFormat->GetName(&name);
    bOffered = strFormat == CString(name.m_str ? name.m_str : L"");
  }
  if (!bOffered) strFormat = GetSelectedEntryText(spInfo);
  CTRL_LOG(1, strFn, L"[%s]formatName=%s", static_cast<LPCWSTR>(strFn), static_cast<LPCWSTR>(strFormat));
  Layout(m_nColumnCount);
}

// Prepares the window for an item, which need not be playing yet. Mute, volume and play state are
// set even when pItem is null; the item held so far then stays and the result is FALSE.
BOOL CSportPlayerMovieCtrlWnd::SetPlayItem(IRkData* pItem) {
  const int nVolume = ReadSavedVolume();
  // The user's mute choice holds from one item to the next.
  SetButtonChecked(m_spMute, m_bMutedByUser ? FALSE : TRUE);
  if (m_spPlayer) {
    // Follows the button's face set just above, where checked means sound on, so player and button
    // agree.
    m_spPlayer->SetMute(ButtonChecked(m_spMute) ? FALSE : TRUE);
    m_spPlayer->SetVolume(nVolume);
  }
  m_bPausedByUser = FALSE;
  ResetPlayState();
  if (m_spCtrlContentBg) m_spCtrlContentBg->SetToolTip(L"");
  if (!pItem) return FALSE;
  // Compared before m_spItem is replaced. Setting the same item again leaves the flag alone, so
  // its start is not counted twice.
  if (!IsSameChannelItem(pItem, m_spItem)) m_bNewItem = TRUE;
  m_spItem = pItem;
  // Passes FALSE because nothing plays yet; kPlaying enables the controls.
  PreparePlayControls(FALSE);
  return TRUE;
}

// Fills in times, tooltip and volume slider for the current item, and does nothing without one.
void CSportPlayerMovieCtrlWnd::PreparePlayControls(BOOL bEnable) {
  if (!m_spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(m_spItem, bstrTitle, 0);
  const CString strTitle(bstrTitle.m_str ? bstrTitle.m_str : L"");
  // Near-zero times replace those of the previous item until playback reports its own.
  UpdatePlayTime(0.0000001, 0.0000001);
  m_btnPlay.SetStyleName(L"play_pause_button");
  // FALSE leaves the button and slider as they are; it does not disable them.
  if (bEnable) {
    m_btnPlay.SetEnabled(TRUE);
    m_progress.SetEnabled(TRUE);
    m_progress.SetVisible(TRUE);
  }
  if (m_spVolume) m_spVolume->SetEnabled(TRUE);
  m_staticProgressTime.Show(5);
  m_staticTotalTime.Show(5);
  if (m_spCtrlContentBg) {
    // Stays empty for an item without a title, which also clears the tooltip of the item before.
    CString strHover;
    if (!strTitle.IsEmpty()) strHover.Format(L"播放 %s", static_cast<LPCWSTR>(strTitle));
    m_spCtrlContentBg->SetToolTip(strHover);
  }
}

// Hands the existing window to another column without building it again. The error count starts
// afresh, so failures in the old column do not use up the new one's attempts. The user's mute
// choice is left as it is.
BOOL CSportPlayerMovieCtrlWnd::ResetMovieControls(IPlayerControlCallBack* pCallBack,
                                                  const CString& strChannelPageID, BSTR) {
  const CString strFn = Fn(L"ResetMovieControls");
  CTRL_LOG(1, strFn, L"[%s]enter", static_cast<LPCWSTR>(strFn));
  m_pCallBack = pCallBack;
  m_strChannelPageID = strChannelPageID;
  m_nErrorCount = 0;
  m_bPausedByUser = FALSE;
  m_bAdLoading = FALSE;
  return TRUE;
}

// Brings back what an error hid and tells the column that a session starts. SetPlayItem and the
// programme end both come through here, so the column can get this call before the player opens a
// session itself.
void CSportPlayerMovieCtrlWnd::ResetPlayState() {
  ShowElement(m_spPlayerError, false);
  ShowElement(m_spMiddleWrapper, true);
  ShowElement(m_spRightWrapper, true);
  if (m_pCallBack) m_pCallBack->OnPlaySessionStart();
}

// --- progress, times, sliders ---------------------------------------------------

void CSportPlayerMovieCtrlWnd::OnProgress(double dPlayPercent, double dBufferPercent, int nMilestone) {
  if (!m_bCreated) return;
  // The slider does not follow playback while the user drags it.
  if (m_bUserSeek) return;
  // The slider counts in tenths of a percent, cut off and not rounded: 42.37 becomes 423 and 100
  // becomes 1000. Values near zero are passed over, so an early empty report does not throw the
  // slider back.
  if (m_btnPlay.GetChecked() && dPlayPercent > 0.00001 && dPlayPercent <= 100.0)
    m_progress.SetProgress(static_cast<LONG>(dPlayPercent * 10));
  if (dBufferPercent > 0.00001 && dBufferPercent <= 100.0)
    m_progress.SetBufferProgress(static_cast<LONG>(dBufferPercent * 10));
  // The column receives the item's index, or 0 without an item, and not the milestone number.
  if (nMilestone && m_pCallBack) m_pCallBack->OnPlayProgressMilestone(m_spItem ? m_spItem->GetIndex() : 0);
}

void CSportPlayerMovieCtrlWnd::UpdatePlayTime(double dCur, double dTotal) {
  // One negative value leaves both texts as they were.
  if (dCur < 0 || dTotal < 0) return;
  CString strCur, strTotal;
  player_ctrl::FormatPlayTimes(dCur, dTotal, strCur, strTotal);
  m_staticProgressTime.SetText(strCur);
  m_staticTotalTime.SetText(strTotal);
}

void CSportPlayerMovieCtrlWnd::OnProgressSliderSeek(IRkData* pData) {
  if (!pData || !m_spPlayer) return;
  const int nProgress = rk_record::Number(pData, L"SliderBar_Progress", 0);
  const int nTotal = rk_record::Number(pData, L"SliderBar_TotalProgress", 0);
  // Seek takes a percentage: position 250 of 1000 gives 25.0. The factor 100.0 makes this a
  // floating-point division, so fractions are kept.
  m_spPlayer->Seek(nProgress * 100.0 / nTotal);
}

void CSportPlayerMovieCtrlWnd::OnProgressSliderPressed(IRkData*) {
  m_bUserSeek = TRUE;
  if (m_spPlayer) m_spPlayer->SeekPressNotify(0);
}

// The flag holds until the next play session.
void CSportPlayerMovieCtrlWnd::OnProgressSliderRelease(IRkData*) {
  m_bUserSeek = TRUE;
  // Tells the player that the drag is over; the seek itself comes from the slider's separate seek
  // event.
  if (m_spPlayer) m_spPlayer->SeekDragNotify();
  _Report(L"拖动进度条");
}

// Waits until the slider has been still for 50 ms, because a drag sends many changes. With changes
// at 0, 20 and 40 ms, the value is applied and saved once, at about 90 ms.
void CSportPlayerMovieCtrlWnd::OnVolumeSliderChange(IRkData*) {
  if (!m_spVolume || !m_spMute) return;
  RkTimer::EraseTimerCallback(m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  RkTimer::SetTimeout(50, m_timer.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  // Lets _Teardown apply a change whose 50 ms have not yet passed; OnTimer clears it.
  m_bVolumePending = TRUE;
}
