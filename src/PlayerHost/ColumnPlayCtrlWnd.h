#pragma once
// ColumnPlayCtrlWnd: the control overlay of the inline player of the
// trailer, album and guess-chase columns. A borderless pop-up laid over the
// player's window: play/pause, stop, progress with times, mute and volume,
// previous/next and "看正片". It drives the container's player directly,
// tells the column through IPlayerControlCallBack, and writes the
// inline-play position cache when a video plays to its end. Made with new
// by the container, which owns it. UI thread only.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "AccountPage/UserActionReporter.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwSliderBar.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "win/Windows.h"

struct IPwAnimation;
struct IPwAnimationEvent;
struct IPwElement;
struct IPwPopup;
struct IPwSliderBar;
struct IRkData;
struct ISorrelPlayer;
class CColumnPlayerContainer;

// "%.2d:%.2d:%.2d" of hours, minutes and seconds.
CStringW FormatPlayTimeHMS(int nSeconds);
// "%.2d:%.2d" of minutes (mod 60) and seconds, for times under an hour.
CStringW FormatPlayTimeMinSec(int nSeconds);
// The progress slider of every inline player control window, in pHost:
// its textures, name, total 1000 and style 2.
bool CreateColumnProgressSlider(CJtPwSliderBar& slider, IPwElement* pHost);
// Grey rendering of the store's windows ("Common" "EnableGrayscale").
BOOL IsGrayscaleEnabled();

class ColumnPlayCtrlWnd {
 public:
  static constexpr int MAX_PLAYNEXT_ERRORCOUNT = 10;
  static constexpr UINT TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT = 48;
  static constexpr UINT TIME_ID_DELAY_CHANGE_VOLUME = 49;

  ColumnPlayCtrlWnd();
  ~ColumnPlayCtrlWnd();
  ColumnPlayCtrlWnd(const ColumnPlayCtrlWnd&) = delete;
  ColumnPlayCtrlWnd& operator=(const ColumnPlayCtrlWnd&) = delete;

  // Takes over both BSTRs. 0 when the window cannot be made.
  BOOL Create(HWND hOwner, ISorrelPlayer* pPlayer, BSTR strChannelPageID, BSTR strColumnName,
              IPlayerControlCallBack* pCallBack, CColumnPlayerContainer* pContainer, int nStyle, int nColumnMode);
  BOOL Destroy();
  // Frees the BSTR.
  BOOL ResetMovieControls(IPlayerControlCallBack* pCallBack, CStringW strChannelPageID, BSTR strColumnName);
  BOOL SetPlayItem(IRkData* pItem);
  void ResetErrorCount() { m_nErrorCount = 0; }
  void ResetPlayState();
  void OnMsg(long nID, VARIANT vParam);
  void OnPlayerStartPlaySession(BSTR play_guid);
  void OnProgress(double dPlayPercent, double dBufferPercent);
  void SetPlayTime(double dCurSeconds, double dTotalSeconds);
  void UpdatePlayTime(double dCurSeconds, double dTotalSeconds) { SetPlayTime(dCurSeconds, dTotalSeconds); }
  void SetHover(BOOL bHover);
  void ShowWindowEx(int nCmdShow);
  BOOL IsVisible() const;
  BOOL IsPausedByUser() const { return m_bPausedByUser; }
  int GetStyle() const { return m_nStyle; }
  // Frees the BSTR.
  void SetWatchOfficialText(BSTR bstrText);
  void ShowWatchOfficialButton(BOOL bShow);
  void SetWindowRect(const RECT* prc);
  void SetContentPos(int x, int y);

  // For the container and tests.
  BOOL IsCreated() const { return m_bCreated; }
  HWND GetHwnd() const { return m_hWnd; }
  IPwElement* GetRoot() const { return m_spRoot.p; }
  IPwElement* GetWindowElement() const;
  int GetErrorCount() const { return m_nErrorCount; }
  int GetColumnMode() const { return m_nColumnMode; }
  const CComBSTR& GetChannelPageID() const { return m_strChannelPageID; }
  const CComBSTR& GetColumnName() const { return m_strColumnName; }
  CStringW GetPlayType();

  HRESULT OnTimer(UINT nTimerId);

 private:
  IPwElement* Find(LPCWSTR szName) const;
  void _BindElements();
  void UpdateControlsForPlayType(BOOL bKeepEnabled);
  void _ShowControlBar(BOOL bShow);
  void _ShowVolumeFrame(BOOL bShow);
  void _WarningState();
  void _ArmBufferTimer(LPCWSTR szEvent);
  void _EraseBufferTimer(LPCWSTR szEvent);
  void _ContentClick();
  void _Report(LPCWSTR szName);
  void _StorageCacheItemInfo();
  static void _Show(IPwElement* p, bool bShow);
  // Starts a fade (alpha) or a slide (rectangle) of an element in its slot;
  // the slot's previous one stops where it is.
  void _Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, IPwAnimationEvent* pSink = nullptr);
  void _Slide(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, const RECT& rcTo);
  void _StopAnimations();
  // Destroy without its log line; the destructor's fallback when Destroy
  // never ran.
  void _Teardown();
  HRESULT OnVolumeFadeEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);

  void OnContentClick(IRkData* pData);
  void OnPlayButton(IRkData* pData);
  void OnStopButton(IRkData* pData);
  void OnMuteButton(IRkData* pData);
  void OnMuteEnter(IRkData* pData);
  void OnMuteLeave(IRkData* pData);
  void OnVolumeChange(IRkData* pData);
  void OnWatchOfficial(IRkData* pData);
  void OnPrev(IRkData* pData);
  void OnNext(IRkData* pData);
  void OnSeek(IRkData* pData);
  void OnSeekPress(IRkData* pData);
  void OnSeekDrag(IRkData* pData);
  void OnSeekMove(IRkData* pData);
  void OnSeekLeave(IRkData* pData);
  HRESULT OnWindowMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);

  CRkTimerCallbackPtr<ColumnPlayCtrlWnd> m_timer;
  CPwAnimationEventPtr<ColumnPlayCtrlWnd> m_volumeFadeSink;
  CComPtr<IPwAnimation> m_spFadePrev, m_spFadeNext, m_spFadeBar, m_spSlideHoverBg, m_spFadeVolume;
  BOOL m_bCreated = FALSE;
  CComPtr<IPwPopup> m_spWnd;
  HWND m_hWnd = nullptr;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spPlayCtrlContainer, m_spPlayerPrev, m_spPlayerNext, m_spHoverBg, m_spVolumeFrame,
      m_spPlayerError, m_spMute, m_spPlayOfficial, m_spPlayOfficialFrame, m_spMiddleWrapper, m_spRightWrapper,
      m_spCtrlContent, m_spCtrlContentBg;
  CJtPwButton m_btnPlay;
  CJtPwButton m_btnStop;
  CJtPwSliderBar m_progress;
  CComPtr<IPwElement> m_spProgressHost;
  CComPtr<IPwSliderBar> m_spVolume;
  CJtPwStatic m_staticProgressTime;
  CJtPwStatic m_staticTotalTime;
  CComPtr<IPwElement> m_spSeekTime;
  CPwEventListenerHelper<ColumnPlayCtrlWnd> m_eventHelper;
  CPwMessageListenerPtr<ColumnPlayCtrlWnd> m_msgListener;
  CComPtr<IRkData> m_spItem;
  CComPtr<ISorrelPlayer> m_spPlayer;
  IPlayerControlCallBack* m_pCallBack = nullptr;
  CColumnPlayerContainer* m_pContainer = nullptr;
  int m_nErrorCount = 0;
  BOOL m_bVolumeFrameShown = FALSE;
  BOOL m_bControlBarShown = TRUE;
  BOOL m_bPausedByUser = FALSE;
  CComBSTR m_strChannelPageID;
  CComBSTR m_strColumnName;
  BOOL m_bSeeking = FALSE;
  BOOL m_bPlayStepPending = FALSE;
  BOOL m_bShowPrevNext = TRUE;
  CUserActionReporter m_reporter;
  int m_nStyle = 0;
  BOOL m_bOfficialAnimate = FALSE;
  double m_dTotalTime = 0.0;
  BOOL m_bAdLoading = FALSE;
  int m_nColumnMode = 23;
  BOOL m_bAdPlaying = FALSE;
};
