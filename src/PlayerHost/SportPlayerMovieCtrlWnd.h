#pragma once
// CSportPlayerMovieCtrlWnd: the control overlay of the sport column's inline
// player, a transparent pop-up laid over the playing video: play/pause,
// progress with times, mute and volume, "看正片" (button_PlayOfficial) and
// the tips box. It works as the short-to-long overlay, except that an
// advertisement hides the whole window, no showing happens while one loads,
// a warning hides the bar's wrappers first, and the tips box stays put when
// the window moves. Made with new by the container, which owns it. UI thread.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "AccountPage/UserActionReporter.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwSliderBar.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerHost/PlayerTipsWindowProxy.h"
#include "win/Windows.h"

struct IPwAnimation;
struct IPwPopup;
struct IPwSliderBar;

namespace lx_meta::pw {
class UILayoutElement;
}

class CSportPlayerMovieCtrlWnd : public INewerPlayerCtrlWnd, public IPlayerTipsInfoProvider {
 public:
  static constexpr int MAX_PLAYNEXT_ERRORCOUNT = 10;
  static constexpr UINT TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT = 48;
  static constexpr UINT TIME_ID_DELAY_CHANGE_VOLUME = 49;

  CSportPlayerMovieCtrlWnd();
  ~CSportPlayerMovieCtrlWnd() override;
  CSportPlayerMovieCtrlWnd(const CSportPlayerMovieCtrlWnd&) = delete;
  CSportPlayerMovieCtrlWnd& operator=(const CSportPlayerMovieCtrlWnd&) = delete;

  // INewerPlayerCtrlWnd
  BOOL Create(HWND hMain, ISorrelPlayer* pPlayer, BSTR bstrChannelPageID, BSTR bstrSecondId,
              IPlayerControlCallBack* pCallBack, int nColumnMode) override;
  BOOL Create(IPwElement* pMainWnd, ISorrelPlayer* pPlayer, const CString& strChannelPageID, BSTR bstrStatParams,
              IPlayerControlCallBack* pCallBack, int nColumnMode) override;
  BOOL Destroy() override;
  BOOL HasWindow() override { return m_spWnd != nullptr; }
  BOOL ResetMovieControls(IPlayerControlCallBack* pCallBack, const CString& strChannelPageID,
                          BSTR bstrStatParams) override;
  BOOL SetPlayItem(IRkData* pItem) override;
  void ResetPlayState() override;
  void ResetErrorCount() override { m_nErrorCount = 0; }
  void OnMsg(long nID, VARIANT vParam) override;
  void OnProgress(double dPlayPercent, double dBufferPercent, int nMilestone) override;
  void UpdatePlayTime(double dCur, double dTotal) override;
  void OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) override;
  void OnPlayerStartPlaySession(BSTR bstrGuid) override;
  void OnPlayerGetVInfo(BSTR bstrInfo) override;
  void ShowWindowEx(int nCmdShow) override;
  BOOL IsVisible() override;
  BOOL IsPausedByUser() override { return m_bPausedByUser; }
  void SetWindowRect(const RECT* prc) override;
  void SetContentPos(int x, int y) override;
  void SetContentRect(const RECT* prc, int nOffset) override;
  void SetHover(BOOL bHover) override;
  void Layout(int nColumnCount) override;
  void SetWatchOfficialText(BSTR bstrText) override;
  void ShowWatchOfficialButton(BOOL bShow) override;
  // The layout has no title.
  void FitTitleWidth() override {}

  // IPlayerTipsInfoProvider: no, 0 x 0, no.
  bool NeedCenterOffset() override { return false; }
  SIZE GetCenterOffsetSize() override { return SIZE{0, 0}; }
  bool NeedAlignToOwner() override { return false; }

  HRESULT OnTimer(UINT nTimerId);

  // For the container, the host's dump and tests.
  HWND GetHwnd() const { return m_hWnd; }
  IPwElement* GetWindowElement() const;
  BOOL IsCreated() const { return m_bCreated; }
  int GetErrorCount() const { return m_nErrorCount; }
  BOOL IsShownState() const { return m_bIsVisible; }
  BOOL IsMutedByUser() const { return m_bMutedByUser; }
  BOOL IsUserSeeking() const { return m_bUserSeek; }
  const wchar_t* GetClassName() const { return L"CSportPlayerMovieCtrlWnd"; }
  CShortToLongVideoPlayerTipsWindowProxy* GetShortToLongTips() { return &m_tips; }
  CPlayerTipsWindow* GetTipsWindow() { return &m_tips.GetWindow(); }
  IPwElement* GetProgressSliderElement() const { return m_progress.GetSlider(); }

 private:
  IPwElement* Find(LPCWSTR szName) const;
  // Destroy without its log line; the destructor's fallback when Destroy
  // never ran.
  void _Teardown();
  // Create under pParent when given, else owned by hOwner.
  BOOL _Create(IPwElement* pParent, HWND hOwner, ISorrelPlayer* pPlayer, const CString& strChannelPageID,
               BSTR bstrStatParams, IPlayerControlCallBack* pCallBack, int nColumnMode);
  void _BindElements();
  void _ApplySavedVolume();
  void _Report(LPCWSTR szText);
  void _ShowVolumePanel(BOOL bShow);
  void FadeOutControls();
  void FadeInControls();
  void OnBeginAd();
  void OnEndAd();
  void PreparePlayControls(BOOL bEnable);
  void HidePlayControlsOnError();
  // Logs the start with the message name; null starts it without a log.
  void _StartWatchdog(LPCWSTR szEvent);
  void _StopWatchdog(LPCWSTR szEvent);
  void _ContentClick();
  long GetPlayState();

  void OnPlayButtonClick(IRkData* pData);
  void OnMuteButtonClick(IRkData* pData);
  void OnMuteButtonEnter(IRkData* pData);
  void OnMuteButtonLeave(IRkData* pData);
  void OnContentClick(IRkData* pData);
  void OnPlayOfficialClick(IRkData* pData);
  void OnProgressSliderSeek(IRkData* pData);
  void OnProgressSliderPressed(IRkData* pData);
  void OnProgressSliderRelease(IRkData* pData);
  void OnVolumeSliderChange(IRkData* pData);
  HRESULT OnWindowMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);
  // The window's own focus, activation, show and system-command messages,
  // before the live handler sees them.
  HRESULT OnFocusMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                         LRESULT* plResult, LONG_PTR lLast);

  BOOL m_bIsVisible = TRUE;
  BOOL m_bCreated = FALSE;
  CComPtr<IPwPopup> m_spWnd;
  HWND m_hWnd = nullptr;
  // The window that had the focus before this one took it.
  HWND m_hLastFocusWnd = nullptr;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spCtrlContent, m_spCtrlContentBg, m_spPlayCtrlContainer, m_spLeftPanel, m_spProgressFrame,
      m_spProgressHost, m_spVolumeFrame, m_spMute, m_spHoverBg, m_spPlayerError, m_spMiddleWrapper, m_spRightWrapper,
      m_spOfficial;
  CComPtr<IPwSliderBar> m_spVolume;
  CJtPwButton m_btnPlay;
  CJtPwSliderBar m_progress;
  CJtPwStatic m_staticProgressTime, m_staticTotalTime;
  CRkTimerCallbackPtr<CSportPlayerMovieCtrlWnd> m_timer;
  CPwEventListenerHelper<CSportPlayerMovieCtrlWnd> m_eventHelper;
  CPwMessageListenerPtr<CSportPlayerMovieCtrlWnd> m_msgListener;
  CComPtr<IPwAnimation> m_spBarFade, m_spVolumeFade;
  CComPtr<IRkData> m_spItem;
  CComPtr<ISorrelPlayer> m_spPlayer;
  IPlayerControlCallBack* m_pCallBack = nullptr;
  int m_nErrorCount = 0;
  int m_nColumnCount = 6;
  BOOL m_bVolumePanelShown = FALSE;
  BOOL m_bHovered = TRUE;
  BOOL m_bPausedByUser = FALSE;
  CString m_strChannelPageID;
  CString m_strSecondId;
  int m_nColumnMode = 23;
  BOOL m_bNewItem = FALSE;
  CUserActionReporter m_reporter;
  std::shared_ptr<lx_meta::pw::UILayoutElement> m_spLayout;
  POINT m_ptVolumePanel{890, 380};
  CShortToLongVideoPlayerTipsWindowProxy m_tips;
  BOOL m_bInAd = FALSE;
  BOOL m_bAdLoading = FALSE;
  BOOL m_bUserSeek = FALSE;
  BOOL m_bMutedByUser = TRUE;
  // A volume the slider asked for that timer 49 has not applied yet.
  BOOL m_bVolumePending = FALSE;
};
