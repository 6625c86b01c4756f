/*
 * Finds the overlay's elements in the layout, turns clicks and slider events into player calls,
 * and writes times, progress, buffering and errors into the elements. Create hooks up the handlers
 * once and ends in ResetParent, which binds the overlay to a parent, player, page and owner and
 * can be called again for each new card. Slider handlers only note state and start timers; OnTimer
 * then applies the volume or seeks. One flag, m_bFollowProgress, decides whether playback may move
 * the thumb or a drag has it. Destroy takes down timers, animations and listeners before the
 * elements are released.
 */
#include "HotSpotsPlayerControls/HotSpotsPlayCtrlWnd.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/xchar.h>
#include <memory>

#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkTimer.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "PwWrapper/RkSliderBar.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "UtilPw.h"
#include "win/Windows.h"
#include "HotSpotsPlayerControls/UIPlayCtrlFrame.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr LONG kEventFace = 290;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventValue = 1056;
// These three drive the drag seek: the press starts the timer, a change records the position, and
// the release marks the thumb as moved.
constexpr LONG kSliderChange = 65636;
constexpr LONG kSliderPress = 65640;
constexpr LONG kSliderRelease = 65641;
constexpr UINT kMsgFrameClick = 109;
// 80 ms, used for the fades and for the slide, so the bars and their background finish together.
constexpr LONG kFadeMs = 5 * 16;
constexpr const wchar_t* kVolumeKey = L"LastHotSpotsColumnPlayerVolume";
constexpr const wchar_t* kMuteKey = L"LastHotSpotsColumnPlayerIsMute";

#define OVL_LOG(level, fn, ...) KiroLogOutToFileW(L"", kModule, level, __FILE__, __LINE__, fn, __VA_ARGS__)

// The element named szName below pParent as a T, null when absent or of
// another kind.
template <class T>
CComPtr<T> FindIn(IPwElement* pParent, LPCWSTR szName) {
  // A null parent leaves sp null and the query then yields null as well. Create relies on this to
  // chain lookups: a missing container gives null children instead of a crash.
  CComPtr<IPwElement> sp;
  if (pParent) pParent->FindChild(szName, &sp);
  return CComQIPtr<T>(sp.p);
}

// The framework stores a hidden flag, hence the inversion.
void ShowEl(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

void SetTextOf(IPwFrame* p, const CString& s) {
  if (p) p->SetText(s.GetString());
}

BOOL CheckedOf(IPwButton* p) {
  BOOL b = FALSE;
  if (p) p->GetChecked(&b);
  return b;
}

void CheckOf(IPwButton* p, BOOL b) {
  if (p) p->SetChecked(b);
}

void SizeOf(IPwElement* p, LONG cx, LONG cy) {
  if (p) p->SetSize(cx, cy);
}

// The caller picks bShort once for both times, so the current time and the total share one form.
CStringW FormatSeconds(int n, bool bShort) { return bShort ? FormatPlayTimeMinSec(n) : FormatPlayTimeHMS(n); }

}  // namespace

// The timer binding is made only here and Destroy removes it, so after Destroy a late tick no
// longer reaches OnTimer.
CHotSpotsPlayCtrlWnd::CHotSpotsPlayCtrlWnd()
    : m_eventHelper(this),
      m_msgHelper(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_spTimerCallback(this) {
  m_spTimerCallback->BindOnTimer(&CHotSpotsPlayCtrlWnd::OnTimer);
}

// Destroy goes first because it still needs the player, to stop it, and the elements, to take them
// out of the tree.
CHotSpotsPlayCtrlWnd::~CHotSpotsPlayCtrlWnd() {
  Destroy();
  m_spUIPlayCtrlFrame.reset();
  m_pPlayer.Release();
  m_pParent.Release();
  m_strPageID.Empty();
}

int CHotSpotsPlayCtrlWnd::Create(IPwFrame* pParent, LxPlayer::IVortaPlayer* pPlayer, BSTR strPageID,
                                 IHotSpotsPlayerManagerCallBack* pOwner) {
  static const wchar_t* const kFn = L"CHotSpotsPlayCtrlWnd::Create";
  // A second call returns before looking at its arguments. A new parent, player or page has to go
  // through ResetParent.
  if (m_bCreated) return 1;
  m_spUIPlayCtrlFrame = lx_meta::pw::MakeUIElement<ui::UIPlayCtrlFrame>();
  if (!m_spUIPlayCtrlFrame) {
    KiroLogOutToFileFMTW(L"", kModule, 3, __FILE__, __LINE__, kFn,
                         fmt::format(L"[{}]{}", kFn, L"Create m_spUIPlayCtrlFrame failed").c_str());
    return 0;
  }
  m_pParent = pParent;
  m_spUIPlayCtrlFrame->Create(pParent);
  m_pRoot = CComQIPtr<IPwFrame>(m_spUIPlayCtrlFrame->GetRoot());
  // Both members are put back and m_bCreated is still 0, so the next call starts from scratch.
  if (!m_pRoot) {
    OVL_LOG(3, kFn, L"[%s]%s", kFn, L"Create m_spUIPlayCtrlFrame failed");
    m_spUIPlayCtrlFrame.reset();
    m_pParent.Release();
    return 0;
  }
  // The bars lie over the video surface, which paints at order 9 among its
  // siblings.
  m_pRoot->SetSlot(162, PwSlotValue::MakeInt(10));
  m_msgHelper.AddMessageListener(m_pRoot);
  // The tool bar container gets the same handler below, so a click on the bare picture or on the
  // bar's background toggles playback.
  m_msgHelper.AddMessageHandler(m_pRoot, kMsgFrameClick, &CHotSpotsPlayCtrlWnd::OnFrameMessage);

  // Each lookup starts from the element found before it, so containers have to be fetched ahead of
  // their children.
  m_pTopBg = FindIn<IPwFrame>(m_pRoot, L"Top_PlayerWrapperBG");
  m_pTitle = FindIn<IPwStatic>(m_pTopBg, L"txtTitleName");
  m_pPlayCtrlContainer = FindIn<IPwFrame>(m_pRoot, L"PlayCtrlContainer");
  if (m_pPlayCtrlContainer) {
    m_msgHelper.AddMessageListener(m_pPlayCtrlContainer);
    m_msgHelper.AddMessageHandler(m_pPlayCtrlContainer, kMsgFrameClick, &CHotSpotsPlayCtrlWnd::OnFrameMessage);
  }
  m_pLeftPanel = FindIn<IPwDockPanel>(m_pPlayCtrlContainer, L"LeftPanel");
  m_pMiddleWrapper = FindIn<IPwFrame>(m_pLeftPanel, L"PlayCtrlMiddleWrapper");
  m_pRightWrapper = FindIn<IPwFrame>(m_pLeftPanel, L"PlayCtrlRightWrapper");
  m_pVolumeFrame = FindIn<IPwFrame>(m_pRoot, L"volume_frame");
  m_pVolumeSlider = FindIn<IPwSliderBar>(m_pVolumeFrame, L"Frame_VolumeSliderBar");
  if (m_pVolumeSlider)
    m_eventHelper.AddEventListener(m_pVolumeSlider, kEventValue, &CHotSpotsPlayCtrlWnd::OnVolumeSliderChange);
  m_pProgressContainer = FindIn<IPwFrame>(m_pPlayCtrlContainer, L"ProgressSliderBarContainer");
  m_pProgressFrame = FindIn<IPwFrame>(m_pPlayCtrlContainer, L"Frame_ProgressSliderBar");

  // The slider's window class is registered before the slider is created; if either step fails the
  // overlay works on without the drag handlers.
  if (m_pProgressFrame && CRkSliderBar::RegisterClass() &&
      m_progressSlider.Create(m_pProgressFrame, L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress_bg.svg",
                              L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress.svg",
                              L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\progress_buffer_bg.svg",
                              L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_normal.svg",
                              L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_hover.svg",
                              L"@lumenkitres:VideoStorePanel\\ColumnPlayer\\thumb_down.svg", nullptr)) {
    m_progressSlider.SetName(L"ColumnPlayerProgressSliderBar");
    m_progressSlider.SetStyle(2);
    // A total of 1000 makes one step a tenth of a percent, which is why UpdateProgress multiplies
    // percentages by 10.
    m_progressSlider.SetTotalProgress(1000);
    m_progressSlider.SetEnabled(TRUE);
    if (IPwElement* pSlider = m_progressSlider.GetSlider()) {
      m_eventHelper.AddEventListener(pSlider, kSliderChange, &CHotSpotsPlayCtrlWnd::OnProgressChange);
      m_eventHelper.AddEventListener(pSlider, kSliderPress, &CHotSpotsPlayCtrlWnd::OnProgressPress);
      m_eventHelper.AddEventListener(pSlider, kSliderRelease, &CHotSpotsPlayCtrlWnd::OnProgressRelease);
    }
  }
  if (m_pPlayCtrlContainer && m_btnPlay.Attach(m_pPlayCtrlContainer, L"Btn_Play", FALSE, FALSE))
    if (IPwButton* p = m_btnPlay.GetButton())
      m_eventHelper.AddEventListener(p, kEventFace, &CHotSpotsPlayCtrlWnd::OnPlayButtonClick);

  m_pProgressTime = FindIn<IPwStatic>(m_pMiddleWrapper, L"Static_Progress_Time");
  m_pTotalTime = FindIn<IPwStatic>(m_pMiddleWrapper, L"Static_Total_Time");
  m_pHoverBg = FindIn<IPwFrame>(m_pPlayCtrlContainer, L"PlayerWrapper_Hover_bg");
  m_pBufferInfo = FindIn<IPwStatic>(m_pRightWrapper, L"Static_Buffer_Info");
  m_pPlayerWrapper = FindIn<IPwFrame>(m_pPlayCtrlContainer, L"PlayerWrapper");
  m_pErrorButton = FindIn<IPwButton>(m_pPlayerWrapper, L"PlayerError");
  m_pMuteButton = FindIn<IPwButton>(m_pRightWrapper, L"button_mute");
  if (m_pMuteButton) {
    CheckOf(m_pMuteButton, FALSE);
    m_eventHelper.AddEventListener(m_pMuteButton, kEventFace, &CHotSpotsPlayCtrlWnd::OnMuteButtonClick);
    m_eventHelper.AddEventListener(m_pMuteButton, kEventEnter, &CHotSpotsPlayCtrlWnd::OnMuteButtonEnter);
    m_eventHelper.AddEventListener(m_pMuteButton, kEventLeave, &CHotSpotsPlayCtrlWnd::OnMuteButtonLeave);
  }
  // The stored number may lie outside the range: 250 becomes 100 and -5 becomes 0. With nothing
  // stored the volume is 30.
  m_nVolume = std::clamp(GetConfigInt(L"Common", kVolumeKey, 30, 0), 0, 100);
  // Exactly 1 means muted; other stored numbers count as not muted.
  m_bMute = GetConfigInt(L"Common", kMuteKey, 0, 0) == 1 ? 1 : 0;
  // Set before ResetParent, because SetHover returns early while this is 0. As m_bHover starts at
  // 1, the SetHover(0) in there then really fades the bars out.
  m_bCreated = 1;
  return ResetParent(pParent, pPlayer, strPageID, pOwner);
}

// Null arguments park the overlay: the root leaves its parent and is added nowhere, and without a
// player the click handlers for play and for the picture return at once.
int CHotSpotsPlayCtrlWnd::ResetParent(IPwFrame* pParent, LxPlayer::IVortaPlayer* pPlayer, BSTR strPageID,
                                      IHotSpotsPlayerManagerCallBack* pOwner) {
  m_pPlayer = pPlayer;
  m_pOwner = pOwner;
  m_strPageID = strPageID;
  if (m_pRoot) {
    // The root itself is asked for its parent, so it is taken out of the element it hangs under
    // now, whatever m_pParent says.
    CComPtr<IPwElement> spNow;
    m_pRoot->GetParent(&spNow);
    if (spNow) spNow->RemoveChild(m_pRoot);
  }
  m_pParent = pParent;
  if (pParent && m_pRoot) pParent->AddChild(m_pRoot, 0);
  if (m_pPlayer) {
    // Muting sends 0 to the player but leaves m_nVolume alone, so the slider below still shows the
    // user's level.
    if (m_bMute == 1) {
      m_pPlayer->SetVolume(0);
      CheckOf(m_pMuteButton, TRUE);
    } else {
      m_pPlayer->SetVolume(m_nVolume);
    }
  }
  if (m_pVolumeSlider) {
    // The slider never rests at 0: a saved 0 shows as 1.
    if (m_nVolume == 0) m_nVolume = 1;
    _SetVolumeSlider(m_nVolume);
  }
  SetHover(0);
  ShowEl(m_pRoot, true);
  UpdateTime(0.0, 0.0);
  return 1;
}

// The count is only a gate; the sizes are the same for each accepted count. The manager casts from
// int, so a negative count wraps to a huge value and is refused too.
void CHotSpotsPlayCtrlWnd::Relayout(unsigned int nColumnCount) {
  if (nColumnCount > 8) return;
  SizeOf(m_pRoot, kWidth, kHeight + 3);
  SizeOf(m_pPlayCtrlContainer, kWidth, 100);
  SizeOf(m_pLeftPanel, kWidth, 25);
  SizeOf(m_pProgressContainer, kWidth + 10, 20);
  SizeOf(m_pPlayerWrapper, kWidth - 55, 28);
  // The error text grows with its caption up to the wrapper's size.
  if (m_pErrorButton) m_pErrorButton->SetSizePair(kWidth - 55, 28);
}

// Each faded element has its own slot, so the title strip, the tool bar and the volume pop-up can
// fade at the same time, and Destroy can stop each one.
void CHotSpotsPlayCtrlWnd::_Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo) {
  player_ctrl::StartAlphaFade(spSlot, pElement, nTo, nullptr, kFadeMs);
}

void CHotSpotsPlayCtrlWnd::_AnimateRect(IPwElement* pElement, const RECT& rcTo) {
  player_ctrl::StartRectSlide(m_spSlideHover, pElement, rcTo, kFadeMs);
}

// Fades the pop-up to opacity 0 but does not mark it hidden. Calling it again is harmless, as the
// cleared flag prevents a second fade.
void CHotSpotsPlayCtrlWnd::_HideVolumeFrame() {
  if (m_bCreated && m_pVolumeFrame && m_pPlayCtrlContainer && m_bVolumeFrameShown) _FadeOut(m_spFadeVolume, m_pVolumeFrame);
  m_bVolumeFrameShown = 0;
}

void CHotSpotsPlayCtrlWnd::SetHover(int bHover) {
  // This runs even when the hover state does not change, so repeated calls close a pop-up that
  // stayed open after the cursor left the mute button.
  if (m_pVolumeFrame && m_bVolumeFrameShown && m_nMuteFace == 0 && player_ctrl::CursorOutside(m_pVolumeFrame, 30)) _HideVolumeFrame();
  if (!m_pRoot || !m_bCreated) return;
  // Fades, slide and report start only when the state changes, so repeated calls with the same
  // value neither restart an animation nor count a second hover.
  if (bHover && !m_bHover) {
    _Report(L"column_player", L"hover热点短视频次数");
    _FadeIn(m_spFadeTop, m_pTopBg);
    _FadeIn(m_spFadeContainer, m_pPlayCtrlContainer);
    // The bottom edge stays at 150 while the top moves between 95 and 35, so the background grows
    // from 55 to 115 high on hover.
    _AnimateRect(m_pHoverBg, RECT{0, 35, kWidth, 150});
  } else if (!bHover && m_bHover) {
    _FadeOut(m_spFadeTop, m_pTopBg);
    _FadeOut(m_spFadeContainer, m_pPlayCtrlContainer);
    _AnimateRect(m_pHoverBg, RECT{0, 95, kWidth, 150});
  }
  m_bHover = bHover ? 1 : 0;
}

void CHotSpotsPlayCtrlWnd::SetHidden(int bHide) { ShowEl(m_pRoot, !bHide); }

void CHotSpotsPlayCtrlWnd::SetTitle(const CString& strTitle) {
  if (!m_pTitle) return;
  SetTextOf(m_pTitle, strTitle);
  m_pTitle->SetToolTip(strTitle.GetString());
}

// A negative value leaves both texts as they are. Fractions are cut, so 59.9 shows as 59 seconds.
void CHotSpotsPlayCtrlWnd::UpdateTime(double dCurrent, double dTotal) {
  if (dCurrent < 0.0 || dTotal < 0.0) return;
  const int nCur = static_cast<int>(dCurrent);
  const int nTotal = static_cast<int>(dTotal);
  // If either value reaches an hour both use the long form: 65 seconds of 4000 shows its hours
  // part too.
  const bool bShort = nCur < 3600 && nTotal < 3600;
  CString s;
  s.Format(L"%s", FormatSeconds(nCur, bShort).GetString());
  SetTextOf(m_pProgressTime, s);
  s.Format(L" / %s", FormatSeconds(nTotal, bShort).GetString());
  SetTextOf(m_pTotalTime, s);
}

void CHotSpotsPlayCtrlWnd::UpdateProgress(double dPlayPercent, double dBufferPercent) {
  if (!m_bCreated) return;
  // NaN and infinity fail this test as well. The manager passes them when a video has no duration,
  // and the thumb then stays where it is.
  auto counts = [](double v) { return v > 0.0 && v <= 100.0; };
  // Held back while a drag owns the thumb, otherwise playback would pull it away from the mouse.
  // 42.57 percent becomes step 425. The buffered part below is not held back.
  if (counts(dPlayPercent) && m_bFollowProgress) m_progressSlider.SetProgress(static_cast<LONG>(dPlayPercent * 10.0));
  if (counts(dBufferPercent)) m_progressSlider.SetBufferProgress(static_cast<LONG>(dBufferPercent * 10.0));
}

void CHotSpotsPlayCtrlWnd::ShowBufferInfo(int bShow, const CString& strText) {
  if (!m_pBufferInfo || !m_pOwner || !m_pPlayer) return;
  // Hiding keeps the old text, so callers can pass any text with bShow 0.
  if (bShow) SetTextOf(m_pBufferInfo, strText);
  ShowEl(m_pBufferInfo, bShow != 0);
}

// The error takes the place of the times, the mute button and the buffering text until HideError
// brings them back. An empty text does not clear an error that is showing.
void CHotSpotsPlayCtrlWnd::ShowError(const CString& strText) {
  if (strText.IsEmpty() || !m_pErrorButton) return;
  ShowEl(m_pMiddleWrapper, false);
  ShowEl(m_pRightWrapper, false);
  ShowEl(m_pErrorButton, true);
  m_pErrorButton->SetCaption(strText.GetString(), 1);
  m_pErrorButton->SetToolTip(strText.GetString());
}

void CHotSpotsPlayCtrlWnd::HideError() {
  ShowEl(m_pErrorButton, false);
  ShowEl(m_pMiddleWrapper, true);
  ShowEl(m_pRightWrapper, true);
}

void CHotSpotsPlayCtrlWnd::SetPlayButtonChecked(int bChecked) { m_btnPlay.SetChecked(bChecked ? TRUE : FALSE); }

void CHotSpotsPlayCtrlWnd::_SetVolumeSlider(int nValue) {
  if (!m_pVolumeSlider) return;
  m_pVolumeSlider->SetRange(0, 100);
  m_pVolumeSlider->SetValue(nValue);
}

// For mute changes that do not come from the button. Without the button nothing happens, not even
// to the player or the stored flag.
void CHotSpotsPlayCtrlWnd::SetMute(int bMute) {
  if (!m_pMuteButton) return;
  if (bMute) {
    if (m_pPlayer) m_pPlayer->SetVolume(0);
    WriteConfigInt(L"Common", kMuteKey, 1, 0);
    m_bMute = 1;
    CheckOf(m_pMuteButton, TRUE);
    return;
  }
  // Unmuted from outside: full volume; the stored volume stays the user's.
  if (m_pPlayer) m_pPlayer->SetVolume(100);
  CheckOf(m_pMuteButton, FALSE);
  if (m_pVolumeSlider && m_pPlayer) _SetVolumeSlider(100);
  WriteConfigInt(L"Common", kMuteKey, 0, 0);
  m_bMute = 0;
}

void CHotSpotsPlayCtrlWnd::_Report(LPCWSTR szPlace, LPCWSTR szAction) {
  m_reporter.Report(m_strPageID.Copy(), SysAllocString(szPlace), SysAllocString(szAction), SysAllocString(L"click"),
                    m_strPageID.Copy());
}

void CHotSpotsPlayCtrlWnd::OnVolumeSliderChange(IRkData*) {
  if (!m_pVolumeSlider || !m_pMuteButton) return;
  // Erasing first restarts the 50 ms wait, so a quick run of changes ends in one volume call and
  // one configuration write, made by OnTimer with the slider's last value.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
  RkTimer::SetTimeout(50, m_spTimerCallback.Get(), TIME_ID_DELAY_CHANGE_VOLUME);
}

void CHotSpotsPlayCtrlWnd::OnMuteButtonClick(IRkData* pData) {
  if (!pData || !m_pMuteButton) return;
  _Report(L"left_Player", L"音量控制按钮");
  // Kept in a member because SetHover reads it when deciding whether to close the pop-up.
  m_nMuteFace = rk_record::Number(pData, L"nFace", 0);
  if (m_nMuteFace == 1) {
    if (m_pPlayer) m_pPlayer->SetVolume(0);
    WriteConfigInt(L"Common", kMuteKey, 1, 0);
    m_bMute = 1;
  } else {
    // Muting writes only the mute key, so the user's level is still stored here: 40, then mute,
    // then unmute gives 40 again.
    const int nVolume = std::clamp(GetConfigInt(L"Common", kVolumeKey, 30, 0), 0, 100);
    if (m_pPlayer) m_pPlayer->SetVolume(nVolume);
    if (m_pVolumeSlider && m_pPlayer) _SetVolumeSlider(nVolume);
    WriteConfigInt(L"Common", kMuteKey, 0, 0);
    m_bMute = 0;
  }
  _HideVolumeFrame();
  ReportActionId(309);
}

void CHotSpotsPlayCtrlWnd::OnMuteButtonEnter(IRkData*) {
  if (!m_bCreated || !m_pVolumeFrame || !m_pPlayCtrlContainer || !m_pMuteButton || !m_pRoot) return;
  POINT pos{};
  m_pMuteButton->GetPos(&pos);
  SIZE root{};
  m_pRoot->GetSize(&root);
  // Works from the button's position and the root's size: a button at (-40, -30) in a root of 580
  // by 329 puts the pop-up at (475, 149).
  m_pVolumeFrame->SetPos(pos.x - 65 + root.cx, pos.y - 150 + root.cy);
  // A checked button means muted, and then no pop-up is offered.
  if (CheckedOf(m_pMuteButton)) {
    _HideVolumeFrame();
  } else if (!m_bVolumeFrameShown) {
    // The fade changes opacity only, so an element marked hidden has to be shown first.
    ShowEl(m_pVolumeFrame, true);
    _FadeIn(m_spFadeVolume, m_pVolumeFrame);
    m_bVolumeFrameShown = 1;
  }
}

void CHotSpotsPlayCtrlWnd::OnMuteButtonLeave(IRkData*) {
  // The pop-up stays open when the cursor has moved onto it; a later SetHover closes it.
  if (player_ctrl::CursorOutside(m_pVolumeFrame, 30)) _HideVolumeFrame();
}

void CHotSpotsPlayCtrlWnd::OnPlayButtonClick(IRkData* pData) {
  if (!m_pPlayer || !pData) return;
  const int nStatus = m_pPlayer->GetStatus();
  if (nStatus == LxPlayer::VORTA_PLAYER_STATUS_Playing) {
    // The manager reads this flag through IsPausedByUser and does not resume by itself while it is
    // set.
    m_bPausedByUser = 1;
    m_pPlayer->Pause();
    m_btnPlay.SetChecked(FALSE);
    ReportActionId(311);
    _Report(L"left_Player", L"暂停");
  } else if (nStatus == LxPlayer::VORTA_PLAYER_STATUS_Paused) {
    m_bPausedByUser = 0;
    m_pPlayer->Play();
    m_btnPlay.SetChecked(TRUE);
    ReportActionId(310);
    _Report(L"left_Player", L"开始");
  } else {
    m_btnPlay.SetChecked(TRUE);
    m_bPausedByUser = 0;
    // In other states, such as after a stop, there is nothing to resume, so the owner opens the
    // current item again from position 0.
    if (m_pOwner) m_pOwner->ReplayCurrentItem(0);
    ReportActionId(310);
    _Report(L"left_Player", L"开始");
  }
}

// Toggles only between playing and paused and leaves m_bPausedByUser as it is; in other states the
// click does nothing.
HRESULT CHotSpotsPlayCtrlWnd::OnFrameMessage(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  if (!m_pPlayer) return S_OK;
  const int nStatus = m_pPlayer->GetStatus();
  if (nStatus == LxPlayer::VORTA_PLAYER_STATUS_Playing) {
    m_pPlayer->Pause();
    m_btnPlay.SetChecked(FALSE);
  } else if (nStatus == LxPlayer::VORTA_PLAYER_STATUS_Paused) {
    m_pPlayer->Play();
    m_btnPlay.SetChecked(TRUE);
  }
  return S_OK;
}

void CHotSpotsPlayCtrlWnd::OnProgressPress(IRkData*) {
  // The flag starts at 1 so that a tick can tell whether a change or a release has come since the
  // press.
  m_bFollowProgress = 1;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DRAG_SEEK);
  // An interval goes on firing, so _SeekAfterDrag has to erase it.
  RkTimer::SetInterval(300, m_spTimerCallback.Get(), TIME_ID_DRAG_SEEK);
}

void CHotSpotsPlayCtrlWnd::OnProgressChange(IRkData* pData) {
  m_bFollowProgress = 0;
  m_nDragProgress = rk_record::Number(pData, L"SliderBar_Progress", 0);
  m_nDragTotal = rk_record::Number(pData, L"SliderBar_TotalProgress", 0);
}

void CHotSpotsPlayCtrlWnd::OnProgressRelease(IRkData*) { m_bFollowProgress = 0; }

void CHotSpotsPlayCtrlWnd::_SeekAfterDrag() {
  // Still 1 means the thumb was neither moved nor released since the press, so the tick ends the
  // timer without a seek.
  if (m_bFollowProgress) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DRAG_SEEK);
    return;
  }
  m_bFollowProgress = 1;
  // The interval is still running at this point; its next tick finds the flag at 1 and erases it.
  if (!m_pPlayer) return;
  // A total of 0 (no change reported) seeks to the start.
  const double dRatio = m_nDragTotal > 0 ? static_cast<double>(m_nDragProgress) / m_nDragTotal : 0.0;
  // 250 of 1000 in a 120 second video gives 0.25 * 120 * 1000 = 30000 ms. The result is 64 bits
  // wide because an int of seconds in milliseconds can exceed 32 bits.
  const auto nTargetMs = static_cast<std::int64_t>(dRatio * m_nDuration * 1000.0);
  m_pPlayer->Seek(nTargetMs, 0);
  CString s;
  s.Format(L"%s", FormatPlayTimeMinSec(static_cast<int>(nTargetMs / 1000)).GetString());
  // The target time is shown at once instead of waiting for the next progress event.
  SetTextOf(m_pProgressTime, s);
  _Report(L"column_player", L"拖动进度条");
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DRAG_SEEK);
}

void CHotSpotsPlayCtrlWnd::_ApplyVolume(int nValue) {
  // Dragging down to 0 also makes the button look muted, and any other value clears it.
  CheckOf(m_pMuteButton, nValue == 0 ? TRUE : FALSE);
  if (m_pPlayer) m_pPlayer->SetVolume(nValue);
  m_nVolume = std::clamp(nValue, 0, 100);
  WriteConfigInt(L"Common", kVolumeKey, m_nVolume, 0);
}

HRESULT CHotSpotsPlayCtrlWnd::OnTimer(UINT nTimerId) {
  static const wchar_t* const kFn = L"CHotSpotsPlayCtrlWnd::OnTimer";
  if (nTimerId == TIME_ID_DELAY_CHANGE_VOLUME) {
    // Applied if the slider is gone by the time the timer fires.
    LONG nValue = 30;
    if (m_pVolumeSlider) m_pVolumeSlider->GetValue(&nValue);
    OVL_LOG(1, kFn, L"[%s]TIME_ID_DELAY_CHANGE_VOLUME, iValue=%d", kFn, static_cast<int>(nValue));
    _ApplyVolume(static_cast<int>(nValue));
  } else if (nTimerId == TIME_ID_DRAG_SEEK) {
    _SeekAfterDrag();
  }
  return S_OK;
}

int CHotSpotsPlayCtrlWnd::Destroy() {
  static const wchar_t* const kFn = L"CHotSpotsPlayCtrlWnd::Destroy";
  OVL_LOG(1, kFn, L"[%s]enter", kFn);
  // The order matters: player, owner and timers are cut off first, then animations stop and
  // listeners go, so nothing calls back into elements that are being released.
  if (m_pPlayer) m_pPlayer->Stop();
  m_pOwner = nullptr;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  // std::addressof yields the smart pointer's own address; the & operator of a CComPtr is
  // overloaded to give the address of the pointer inside it.
  for (CComPtr<IPwAnimation>* p : {std::addressof(m_spFadeTop), std::addressof(m_spFadeContainer), std::addressof(m_spFadeVolume), std::addressof(m_spSlideHover)}) {
    if (*p) (*p)->Stop();
    p->Release();
  }
  m_eventHelper.RemoveAllListeners();
  m_btnPlay.Detach();
  m_progressSlider.Destroy();
  m_msgHelper.RemoveAllListeners();
  // The root and the element members, in declaration order.
  RemoveFromParentAndRelease(m_pRoot);
  RemoveFromParentAndRelease(m_pLeftPanel);
  RemoveFromParentAndRelease(m_pPlayCtrlContainer);
  RemoveFromParentAndRelease(m_pTopBg);
  RemoveFromParentAndRelease(m_pHoverBg);
  RemoveFromParentAndRelease(m_pVolumeFrame);
  RemoveFromParentAndRelease(m_pMuteButton);
  RemoveFromParentAndRelease(m_pMiddleWrapper);
  RemoveFromParentAndRelease(m_pRightWrapper);
  RemoveFromParentAndRelease(m_pProgressFrame);
  RemoveFromParentAndRelease(m_pVolumeSlider);
  RemoveFromParentAndRelease(m_pProgressContainer);
  RemoveFromParentAndRelease(m_pProgressTime);
  RemoveFromParentAndRelease(m_pTotalTime);
  RemoveFromParentAndRelease(m_pBufferInfo);
  RemoveFromParentAndRelease(m_pErrorButton);
  RemoveFromParentAndRelease(m_pPlayerWrapper);
  RemoveFromParentAndRelease(m_pTitle);
  return 1;
}
