#pragma once
// CHotSpotsPlayCtrlWnd: the control overlay of the hot-spots player, the
// tree of ui::UIPlayCtrlFrame under the element that shows the playing
// card's video: the title strip, the tool bar with play/pause, the two
// times, the progress slider with the buffered part, the buffering text,
// mute with its volume pop-up and the error text. It drives the player for
// play, pause, seek and volume, keeps the user's volume and mute in section
// "Common" and calls the manager back to replay. UI thread only.
#include <memory>

#include "AccountPage/UserActionReporter.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "PwWrapper/JtPwButton.h"
#include "pw/PwKinds.h"
#include "PwWrapper/JtPwSliderBar.h"
#include "tallow/PlayerSdk.h"
#include "UIElement.h"
#include "UtilMsgEvt.h"

struct IPwAnimation;
namespace ui {
class UIPlayCtrlFrame;
}

class IHotSpotsPlayerManagerCallBack {
 public:
  // Plays the current item again from the start.
  virtual void ReplayCurrentItem(int nReserved) = 0;

 protected:
  ~IHotSpotsPlayerManagerCallBack() = default;
};

class CHotSpotsPlayCtrlWnd {
 public:
  enum : UINT {
    TIME_ID_DELAY_CHANGE_VOLUME = 11,
    TIME_ID_DRAG_SEEK = 12,
  };
  // The player area the bars are laid out for.
  static constexpr LONG kWidth = 580;
  static constexpr LONG kHeight = 326;

  CHotSpotsPlayCtrlWnd();
  ~CHotSpotsPlayCtrlWnd();
  CHotSpotsPlayCtrlWnd(const CHotSpotsPlayCtrlWnd&) = delete;
  CHotSpotsPlayCtrlWnd& operator=(const CHotSpotsPlayCtrlWnd&) = delete;

  // Builds the overlay once under pParent: 1 when built (now or before),
  // 0 when the layout could not be made (a later call tries again).
  int Create(IPwFrame* pParent, LxPlayer::IVortaPlayer* pPlayer, BSTR strPageID,
             IHotSpotsPlayerManagerCallBack* pOwner);
  // Moves the overlay to another parent, player and page and leaves it
  // idle: bars faded out, times 00:00, the volume and mute applied.
  int ResetParent(IPwFrame* pParent, LxPlayer::IVortaPlayer* pPlayer, BSTR strPageID,
                  IHotSpotsPlayerManagerCallBack* pOwner);
  // Counts above 8 change nothing.
  void Relayout(unsigned int nColumnCount);
  void SetHover(int bHover);
  void SetHidden(int bHide);
  void SetTitle(const CString& strTitle);
  void SetDuration(int nSeconds) { m_nDuration = nSeconds; }
  void UpdateTime(double dCurrent, double dTotal);
  // Values outside (0, 100] leave that position as it is.
  void UpdateProgress(double dPlayPercent, double dBufferPercent);
  void ShowBufferInfo(int bShow, const CString& strText);
  void ShowError(const CString& strText);
  void HideError();
  void SetPlayButtonChecked(int bChecked);
  void SetMute(int bMute);
  int IsPausedByUser() const { return m_bPausedByUser; }
  int Destroy();

  // The element handlers (public for the framework's binders and tests).
  void OnVolumeSliderChange(IRkData* pData);
  void OnProgressChange(IRkData* pData);
  void OnProgressPress(IRkData* pData);
  void OnProgressRelease(IRkData* pData);
  void OnPlayButtonClick(IRkData* pData);
  void OnMuteButtonClick(IRkData* pData);
  void OnMuteButtonEnter(IRkData* pData);
  void OnMuteButtonLeave(IRkData* pData);
  HRESULT OnFrameMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                         LRESULT* plResult);
  HRESULT OnTimer(UINT nTimerId);

  // What tests read.
  IPwFrame* GetRoot() const { return m_pRoot; }
  int GetVolume() const { return m_nVolume; }
  int IsMute() const { return m_bMute; }
  int IsHover() const { return m_bHover; }
  int IsFollowingProgress() const { return m_bFollowProgress; }
  int IsVolumeFrameShown() const { return m_bVolumeFrameShown; }
  IRkSliderBar* GetProgressSlider() const { return m_progressSlider.GetSlider(); }

 private:
  void _Report(LPCWSTR szPlace, LPCWSTR szAction);
  // The element's opacity animated to nTo; the slot keeps the animation.
  void _Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo);
  void _FadeIn(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement) { _Fade(spSlot, pElement, 255); }
  void _FadeOut(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement) { _Fade(spSlot, pElement, 0); }
  void _AnimateRect(IPwElement* pElement, const RECT& rcTo);
  void _SetVolumeSlider(int nValue);
  void _SeekAfterDrag();
  void _HideVolumeFrame();
  void _ApplyVolume(int nVolume);

  int m_bCreated = 0;
  CComPtr<IPwFrame> m_pRoot;
  CComPtr<IPwDockPanel> m_pLeftPanel;
  CComPtr<IPwFrame> m_pPlayCtrlContainer;
  CComPtr<IPwFrame> m_pTopBg;
  CComPtr<IPwFrame> m_pHoverBg;
  CComPtr<IPwFrame> m_pVolumeFrame;
  CComPtr<IPwButton> m_pMuteButton;
  CComPtr<IPwFrame> m_pMiddleWrapper;
  CComPtr<IPwFrame> m_pRightWrapper;
  CJtPwButton m_btnPlay;
  CJtPwSliderBar m_progressSlider;
  CComPtr<IPwFrame> m_pProgressFrame;
  CComPtr<IPwSliderBar> m_pVolumeSlider;
  CComPtr<IPwFrame> m_pProgressContainer;
  CComPtr<IPwStatic> m_pProgressTime;
  CComPtr<IPwStatic> m_pTotalTime;
  CComPtr<IPwStatic> m_pBufferInfo;
  CComPtr<IPwButton> m_pErrorButton;
  CComPtr<IPwFrame> m_pPlayerWrapper;
  CComPtr<IPwStatic> m_pTitle;
  CComPtr<IPwFrame> m_pParent;
  CPwEventListenerHelper<CHotSpotsPlayCtrlWnd> m_eventHelper;
  CPwMessageListenerHelper<CHotSpotsPlayCtrlWnd> m_msgHelper;
  CComPtr<LxPlayer::IVortaPlayer> m_pPlayer;
  IHotSpotsPlayerManagerCallBack* m_pOwner = nullptr;
  int m_bVolumeFrameShown = 0;
  int m_bHover = 1;
  CComBSTR m_strPageID;
  CUserActionReporter m_reporter;
  CRkTimerCallbackPtr<CHotSpotsPlayCtrlWnd> m_spTimerCallback;
  int m_nDuration = 0;
  int m_nMuteFace = 0;
  int m_bPausedByUser = 0;
  int m_bFollowProgress = 1;
  int m_nDragProgress = 0;
  int m_nDragTotal = 0;
  int m_nVolume = 30;
  int m_bMute = 0;
  std::shared_ptr<ui::UIPlayCtrlFrame> m_spUIPlayCtrlFrame;
  CComPtr<IPwAnimation> m_spFadeTop, m_spFadeContainer, m_spFadeVolume, m_spSlideHover;
};
