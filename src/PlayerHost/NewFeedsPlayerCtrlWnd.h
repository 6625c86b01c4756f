#pragma once
// CNewFeedsPlayerCtrlWnd: the control overlay of the feed columns' inline
// player, a transparent pop-up laid over the playing video: play/pause,
// progress with times, mute and volume, the format menu with membership
// formats, the title, the tips box and the outside-link panel with its QR
// code. It tells the column what happened through IPlayerControlCallBack.
//
// The short-to-long, short-video and sport overlays are this class with
// their differences (a Variant each); what a variant's layout lacks (the
// format menu, the title, the outside-link panel) is never bound and so
// never acted on. Made with new by the container, which owns it. UI thread.
#include <memory>
#include <variant>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Variant.h"
#include "AccountPage/UserActionReporter.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "ClientServices/PicDownloadMgr.h"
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
struct IPlayerVideoInfo;

namespace lx_meta::pw {
class UILayoutElement;
}

// The selected format's name of what the player's GetVideoInfo gives;
// "" for null.
CString GetVInfoValueText(IUnknown* pVideoInfo);
// The name of the selected format of the video information; "" without one.
CString GetSelectedEntryText(IPlayerVideoInfo* pInfo);
// The super-resolution status of the selected format; 0 without one.
int GetSelectedEntryNumber(IPlayerVideoInfo* pInfo);

class CNewFeedsPlayerCtrlWnd : public INewerPlayerCtrlWnd,
                               public IPlayerTipsInfoProvider,
                               public IPicDownloadMgrCallback,
                               public CMivoAppLoginEvent {
 public:
  static constexpr int MAX_PLAYNEXT_ERRORCOUNT = 10;
  static constexpr UINT TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT = 48;
  static constexpr UINT TIME_ID_DELAY_CHANGE_VOLUME = 49;

  struct FormatEntry {
    CString name;
    int nVip = 0;
    int nSuperResolutionStatus = 0;
  };

  CNewFeedsPlayerCtrlWnd();
  ~CNewFeedsPlayerCtrlWnd() override;
  CNewFeedsPlayerCtrlWnd(const CNewFeedsPlayerCtrlWnd&) = delete;
  CNewFeedsPlayerCtrlWnd& operator=(const CNewFeedsPlayerCtrlWnd&) = delete;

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
  // Frees the text; only the windows with "看正片" use it.
  void SetWatchOfficialText(BSTR bstrText) override;
  void ShowWatchOfficialButton(BOOL bShow) override;
  void FitTitleWidth() override;

  // IPlayerTipsInfoProvider: every control window answers no, 0 x 0, no.
  bool NeedCenterOffset() override { return false; }
  SIZE GetCenterOffsetSize() override { return SIZE{0, 0}; }
  bool NeedAlignToOwner() override { return false; }

  // IPicDownloadMgrCallback
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;
  // CMivoAppLoginEvent
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  HRESULT OnTimer(UINT nTimerId);

  // For the container, the host's dump and tests.
  HWND GetHwnd() const { return m_hWnd; }
  IPwElement* GetWindowElement() const;
  BOOL IsCreated() const { return m_bCreated; }
  int GetErrorCount() const { return m_nErrorCount; }
  BOOL IsShownState() const { return m_bIsVisible; }
  BOOL IsMutedByUser() const { return m_bMutedByUser; }
  BOOL IsUserSeeking() const { return m_bUserSeek; }
  const CString& GetCurrentFormatName() const { return m_strCurrentFormatName; }
  std::vector<FormatEntry> _GetFormatEntries() const { return m_formats; }
  const wchar_t* GetClassName() const { return m_variant.className; }
  CShortToLongVideoPlayerTipsWindowProxy* GetShortToLongTips() {
    return std::get_if<CShortToLongVideoPlayerTipsWindowProxy>(&m_tips);
  }
  CNewFeedsPlayerTipsWindowProxy* GetFeedTips() { return std::get_if<CNewFeedsPlayerTipsWindowProxy>(&m_tips); }
  CPlayerTipsWindow* GetTipsWindow();
  IPwElement* GetProgressSliderElement() const { return m_progress.GetSlider(); }

  // What a variant changes of the feed window's behaviour.
  struct Variant {
    const wchar_t* className;
    // The source file its log lines name.
    const char* sourceFile;
    int nKind;  // kCtrlFeed .. kCtrlShortVideo
    // The pop-up's size at creation; 0: left to the container's placement.
    SIZE createSize;
    // Feed only: login events, format menu, outside link, "CtrlContent"
    // messages, the main-player click with its report, the fade-out that
    // hides the window and the fade-in that shows it.
    bool bFeed;
    // Keeps the user's mute choice from one item to the next.
    bool bMutedByUser;
    // The rectangle below the volume panel that keeps it open.
    int nVolumeGrace;
    // "button_PlayOfficial" (shown), "button_fullplay" (hidden) or none.
    const wchar_t* officialButton;
    bool bOfficialShown;
    bool bMainPlayerButton;
    // An advertisement hides the whole window instead of fading the bar.
    bool bAdHidesWindow;
    // No showing while an advertisement is loading.
    bool bAdLoadingBlocksShow;
    // A warning tells the column first and hides the hover backgrounds.
    bool bWarningHidesBackgrounds;
    // The error statistic goes out before the window hides.
    bool bErrorStatFirst;
    bool bProgressLog;
    bool bProgressMilestone;
    // The slider does not follow playback while the user drags it.
    bool bProgressHeldBySeek;
    bool bSeekEx;
    // The end of a programme clears the advertisement-loading (1) or the
    // in-advertisement (2) flag.
    int nProgramEndClears;
    // Moving the window re-places the tips box.
    bool bTipsFollowMove;
    // A new binding ends a drag; otherwise only the next play session does.
    bool bResetEndsSeek;
  };

 protected:
  explicit CNewFeedsPlayerCtrlWnd(const Variant& variant);

 private:
  IPwElement* Find(LPCWSTR szName) const;
  CString _Fn(LPCWSTR szOperation) const;
  // Destroy without its log line; the destructor's fallback when Destroy
  // never ran.
  void _Teardown();
  // Create under pParent when given, else owned by hOwner.
  BOOL _Create(IPwElement* pParent, HWND hOwner, ISorrelPlayer* pPlayer, const CString& strChannelPageID,
               BSTR bstrStatParams, IPlayerControlCallBack* pCallBack, int nColumnMode);
  void _BindElements();
  void _ApplySavedVolume();
  void _Report(LPCWSTR szText);
  // Fades a panel of the bar in at its place, or out.
  void _ShowPanel(IPwElement* pPanel, POINT pt, CComPtr<IPwAnimation>& spFade, BOOL& bShown, BOOL bShow);
  void _ShowVolumePanel(BOOL bShow);
  void _ShowFormatPanel(BOOL bShow);
  bool _Fade(CComPtr<IPwAnimation>& spSlot, IPwElement* pElement, LONG nTo, IPwAnimationEvent* pSink);
  void FadeOutControls();
  void FadeInControls();
  void OnBeginAd();
  void OnEndAd();
  void _ShowWindowElement(int nCmdShow);
  void PreparePlayControls(BOOL bEnable);
  void HidePlayControlsOnError();
  void _WarningState();
  // Logs the start with the message name; null starts it without a log.
  void _StartWatchdog(LPCWSTR szEvent);
  void _StopWatchdog(LPCWSTR szEvent);
  void _ContentClick();
  long GetPlayState();
  void _OnSwitchResult(long nCode);
  void _UpdateVideoFormat();
  void _ClearFormatMenu();
  void _SetFormatItemSelected(IPwElement* pItem, bool bSelected);
  // The "focus" value of an item's user-data record (0 without one).
  static int _GetFormatItemFocus(IPwElement* pItem);
  BOOL CanSwitchToFormat(int nVip);
  CString GetFormatChineseName(const CString& strFormat) const;
  bool _IsCurrentFormatVip() const;
  void UpdateOutsideLink();
  void RequestOutsideLinkPic(const CString& strUrl, int nKind);
  void _ShowTips(int nType, LPCWSTR szText, const VARIANT& v1, const VARIANT& v2, BOOL bShow);
  void _CloseTips();
  void _HideTips();
  void _UpdateTipsPosition();
  void _AdviseLoginEvents();
  void _UnadviseLoginEvents();

  void OnPlayButtonClick(IRkData* pData);
  void OnMuteButtonClick(IRkData* pData);
  void OnMuteButtonEnter(IRkData* pData);
  void OnMuteButtonLeave(IRkData* pData);
  void OnFormatButtonEnter(IRkData* pData);
  void OnFormatButtonLeave(IRkData* pData);
  void OnQRCodeButtonEnter(IRkData* pData);
  void OnQRCodeButtonLeave(IRkData* pData);
  void OnContentClick(IRkData* pData);
  void OnPlayOfficialClick(IRkData* pData);
  void OnOpenMainPlayerClick(IRkData* pData);
  // Event 4099 of a format item; answers 0.
  HRESULT OnControlEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnProgressSliderSeek(IRkData* pData);
  void OnProgressSliderPressed(IRkData* pData);
  void OnProgressSliderRelease(IRkData* pData);
  void OnVolumeSliderChange(IRkData* pData);
  HRESULT OnFadeOutEnd(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  HRESULT OnWindowMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);
  // The focus routine: the window's own focus, activation, show and
  // system-command messages, before the live handler sees them.
  HRESULT OnFocusMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                         LRESULT* plResult, LONG_PTR lLast);
  void _OnMessageSetFocus();
  void _OnMessageActivate(INT_PTR nState);
  // TRUE when the request is refused.
  BOOL _OnMessageShowWindow(BOOL bShow);
  void _OnMessageSysCommand(UINT nCommand);
  // An advertisement begins (TRUE) or ends: the controls make way for it.
  void _ShowForAd(BOOL bInAd);

  Variant m_variant;
  BOOL m_bIsVisible = TRUE;
  BOOL m_bCreated = FALSE;
  CComPtr<IPwPopup> m_spWnd;
  HWND m_hWnd = nullptr;
  // The window that had the focus before this one took it.
  HWND m_hLastFocusWnd = nullptr;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spCtrlContent, m_spCtrlContentBg, m_spPlayCtrlContainer, m_spLeftPanel, m_spQRCodePanel,
      m_spQRCodeImagePanel, m_spBtnQRcode, m_spImgQRcode, m_spBtnLogo, m_spTxtSlogan, m_spProgressFrame,
      m_spFormatFrame, m_spFormats, m_spProgressHost, m_spVolumeFrame, m_spButtonFormat, m_spMute, m_spHoverBg,
      m_spPlayerError, m_spMiddleWrapper, m_spRightWrapper, m_spTitleBg, m_spTitle, m_spOfficial, m_spMainPlayer;
  CComPtr<IPwSliderBar> m_spVolume;
  CJtPwButton m_btnPlay;
  CJtPwSliderBar m_progress;
  CJtPwStatic m_staticProgressTime, m_staticTotalTime;
  std::vector<CComPtr<IPwElement>> m_formatItems;
  CRkTimerCallbackPtr<CNewFeedsPlayerCtrlWnd> m_timer;
  std::vector<int> m_formatItemStatus;
  CPwEventListenerHelper<CNewFeedsPlayerCtrlWnd> m_eventHelper;
  CPwMessageListenerPtr<CNewFeedsPlayerCtrlWnd> m_msgListener;
  CComPtr<IPwMessageSupporter> m_spContentSupporter;
  CPwAnimationEventPtr<CNewFeedsPlayerCtrlWnd> m_fadeSink;
  CComPtr<IPwAnimation> m_spBarFade, m_spTitleFade, m_spVolumeFade, m_spFormatFade;
  CComPtr<IRkData> m_spItem;
  CComPtr<ISorrelPlayer> m_spPlayer;
  IPlayerControlCallBack* m_pCallBack = nullptr;
  int m_nErrorCount = 0;
  int m_nColumnCount = 6;
  BOOL m_bVolumePanelShown = FALSE;
  BOOL m_bFormatPanelShown = FALSE;
  BOOL m_bHovered = TRUE;
  BOOL m_bPausedByUser = FALSE;
  CString m_strChannelPageID;
  // Kept from Create by the windows other than the feed window.
  CString m_strSecondId;
  int m_nColumnMode = 23;
  BOOL m_bNewItem = FALSE;
  CUserActionReporter m_reporter;
  std::shared_ptr<lx_meta::pw::UILayoutElement> m_spLayout;
  POINT m_ptVolumePanel{890, 380};
  POINT m_ptFormatPanel{780, 380};
  CString m_strCurrentFormatName;
  int m_nCurrentStatus = 0;
  std::vector<FormatEntry> m_formats;
  // The feed window's tips box, or the other windows' one.
  std::variant<CNewFeedsPlayerTipsWindowProxy, CShortToLongVideoPlayerTipsWindowProxy> m_tips;
  CString m_strLastFormatName;
  CString m_strSwitchingTo;
  BOOL m_bFormatMenuBuilt = FALSE;
  CPicDownloadMgr m_qrPic;
  CPicDownloadMgr m_logoPic;
  // The addresses asked for the current channel: a late answer for another is dropped.
  CString m_strQrUrl, m_strLogoUrl;
  int m_nPicBits = 0;
  BOOL m_bInAd = FALSE;
  CComPtr<IUnknown> m_spLogin;
  BOOL m_bAdLoading = FALSE;
  BOOL m_bUserSeek = FALSE;
  BOOL m_bMutedByUser = TRUE;
  // A volume the slider asked for that timer 49 has not applied yet.
  BOOL m_bVolumePending = FALSE;
};

// The control window of a newer family (kCtrlFeed .. kCtrlShortVideo).
INewerPlayerCtrlWnd* MakeNewerPlayerCtrlWnd(int nKind);
