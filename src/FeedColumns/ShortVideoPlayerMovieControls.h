#pragma once
// CShortVideoPlayerMovieControls: the short-video inline-player column of
// mode 78. Its root is a row of the 580x376 player area
// (ui::UIShortVideoPlayerMovieControls) and a two-row poster grid of
// hot-spots cards beside it, whose first three layout columns are left to
// the player. It plays its items one after another through a container
// borrowed from the pool while its page is the current tab (the first one
// only after the delayed-creation timer has passed its gate once); a card
// click plays that item as the user's pick, a cover click the current item.
// The bar inside the player frame's lower edge is bound and filled but stays
// hidden; the main player is reached through the control window's own
// button, which the column tags for the element report.
//
// A pooled column is let go with ResetParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its grid. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "FeedColumns/FeedPlayerContentFrame.h"
#include "Include/MivoAppLoginEvent.h"
#include "Include/SubscriptionMgrEvent.h"
#include "AccountPage/UserActionReporter.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "keylo/LoginService.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
struct IVideoStoreHostCallBack;
struct SharedReportInstance;
class CColumnPlayerContainer;
class CMoviesControls;
class CPlayerInstanceManager;

namespace feed_columns_internal {
template <typename Owner>
class FeedObserverProxy;
}

class CShortVideoPlayerMovieControls : public CFeedPlayerContentFrame,
                                       public IUnknownEventImpl<IPicNodeCallback>,
                                       public CFollowMgrEvent,
                                       public CSubscriptionMgrEvent,
                                       public CMivoAppLoginEvent,
                                       public IPlayerControlCallBack {
 public:
  enum : UINT {
    TIME_ID_DELAY_CREATEAD = 11,
    TIME_ID_RETRY_SHOW = 19,
    TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY = 22,
    TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL = 23,
    TIME_ID_DELAY_FIX_LOCATION_ROLLED = 35,
    TIME_ID_HOVER_POLL = 43,
    TIME_ID_RESERVED_44 = 44,
    TIME_ID_RESERVED_47 = 47,
  };
  static constexpr int kColumnMode = 78;
  static constexpr int kGridCardKind = 30;
  static constexpr int kGridRows = 2;
  static constexpr int kReservedColumns = 3;
  static constexpr int kPlayerWidth = 580;
  static constexpr int kPlayerHeight = 376;
  // Kinds of the column's picture requests.
  static constexpr LONG kPicKindCover = 0;
  static constexpr LONG kPicKindAvatar = 1;

  CShortVideoPlayerMovieControls();
  ~CShortVideoPlayerMovieControls() override;
  CShortVideoPlayerMovieControls(const CShortVideoPlayerMovieControls&) = delete;
  CShortVideoPlayerMovieControls& operator=(const CShortVideoPlayerMovieControls&) = delete;

  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }

  // Builds the player area under pParent, binds its elements, makes the
  // avatar and the grid, arms the delayed creation (2 s) and binds the list
  // (without playing). 0 when the layout gives no root or the list cannot
  // be bound. The page callback's id wins over the one given.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
  // Binds a new list; 0 for a null list or one without a first item. The
  // play flag is not used: in view, the try-play timer plays in 2 s.
  BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlay) override;
  // Timers and topics dropped, the play index -1, the column's name and mode
  // read from the new panel, the grid rebound and a held container hidden
  // and given back.
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // The player frame keeps 580x376 whatever the count.
  void Layout(int nColumnCount) override;
  void SetOffsetIndex(int nOffset, BOOL bMark = FALSE) override;
  void ResetFirstPage(int n) override;
  int GetPlayIndex() const { return m_nPlayIndex; }
  void SetPlayIndex(int nIndex) { m_nPlayIndex = nIndex; }
  void RecycleMovieTemplate() override;
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored);
  // The panel's card reset reaches the grid: cards recycled with the column
  // are bound again when it shows.
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, 0);
  }
  // The container is torn down and given back; may run twice.
  void Destroy() override;

  // Column panel requests.
  void DelayTryCreatePlayer() override;
  // Plays item nIndex (0 .. count - 1); a nonzero bUserPick plays it as the
  // user's pick, without the auto-play parameters.
  void PlayItemAt(int nIndex, int nUserPick) override;
  BOOL IsPlayerPlaying() const override;
  void OnSwitchChannelPage(BOOL bVisible) override;
  void OnPageScrolling() override;
  void OnPageScrollEnd() override;
  HRESULT OnTimer(UINT nTimerId);

  // IPlayerControlCallBack
  using CFeedPlayerContentFrame::GetPlayItem;
  void GetPlayItem(IRkData** ppList) override;
  void OnPlayerNextClick(int nAdvance) override;
  void PlayNextDelayed(int) override {}
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void Replay(int) override {}
  void OnPlayerWarning() override;
  void OnPlaySessionStart() override;
  void OnStopClick() override {}
  int IsStoppedByUser() override { return 0; }
  void OnNextVideoClick(int) override {}
  void OnPrevVideoClick(int) override {}
  void OnWatchOfficialClick(int nKind) override;
  void OnPlaying() override {}
  // Below the host's player limit when it lies in 51..99 (40 lower under a
  // page's top panel), else 94.
  int GetTopLimit() override;
  int HasOfficialVideo() override { return 0; }
  int GetCacheVideo() override { return 0; }
  int SaveCacheVideo() override { return 0; }
  int IsPlayerPlaying() override { return 0; }
  void OnPlayProgressMilestone(int) override {}
  void OnSwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus) override;
  void OnOpenMainPlayerClick() override;
  void BindMainPlayerButtonReport(IPwElement* pButton) override;

  // IObserver (through a proxy the column cuts off when destroyed)
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag);
  // IPicNodeCallback: the cover and the creator's avatar.
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // CFollowMgrEvent: the favourite of the current item.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnCheck(LONG lValue, LONG lType, BSTR bstrId, LONG lError, LONG lState) override;
  // CSubscriptionMgrEvent: the creator, always a user account here.
  void OnFollowUser(BSTR bstrId, LONG lError) override;
  void OnUnfollowUser(BSTR bstrId, LONG lError) override;
  void OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) override;
  // CMivoAppLoginEvent
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  // The pool the column borrows from (the process's by default).
  void SetPlayerPool(CPlayerInstanceManager* pPool) { m_pPool = pPool; }
  // The definition of the play commands is read again.
  static void ResetDefinition();

  // What the column shows, for the panel, the host's dumps and tests.
  CColumnPlayerContainer* GetPlayerContainer() const { return m_pPlayerContainer; }
  CMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }
  IRkData* GetCurrentItem() const { return m_spCurrentItem; }
  int GetColumnMode() const { return m_nColumnMode; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  BOOL IsDelayCreateDone() const { return m_bDelayCreateDone; }
  BOOL IsClearAdCountPending() const { return m_bClearAdCountPending; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetBottomPlayerFrame() const;
  IPwElement* GetUserHeadEllipse() const;
  IPwElement* GetPlayMask() const;
  IPwElement* GetPlayBackground() const;
  // The bar's elements by name (null for others), for tests and the host.
  IPwButton* GetBarButton(const wchar_t* szName) const;

 private:
  void _RegisterObservers(bool bAll);
  void _CreatePosterStrip();
  // Gates.
  bool IsChannelPageVisibleEx();
  BOOL _IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  BOOL _IsCanPlay(BOOL bCheckBusy);
  BOOL _IsInVisibleArea();
  // Play.
  void _OnDelayCreateTimer();
  BOOL _TryCreatePlayer();
  BOOL _TryShowControl();
  void _CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  void _OnShowControl(BOOL bShow, int nUserPick, BOOL bNextVideo);
  void _ShowPlayerContainer(BOOL bShow);
  BOOL _PlayChannelItem(int nUserPick, BOOL bNextVideo);
  int _GetPlayerState() const;
  void _StopPlayer();
  void _GiveBackContainer();
  void _SetPlayingCard(BOOL bMark);
  void _RestartTimer(UINT nId, UINT nMs);
  CString _GetColumnName();
  // Cover, play mask and hover.
  BOOL _LoadCoverImage();
  void _ShowCoverImage(const CString& strPath);
  // The dark frame over the cover while a play command goes out.
  void _ShowPlayBackground();
  BOOL _CreatePlayMask();
  void _EvaluateHover();
  void _OnHoverChanged(BOOL bHover);
  // The bar (hidden) and its creator.
  void _UpdateItemInfo();
  BOOL _TryShowUserImage();
  void _SetAvatar(const CString& strPath);
  void _UpdateFollowState();
  void _StatisicPosterInfo(int nCmd, const CString& strControl, const CString& strColumn);
  void _ShowCreatorButton(BOOL bChecked);
  // Host services.
  void _InitSubscriptionMgr();
  void _InitFollowMgr();
  void _InitLogin();
  void _UnadviseSinks();
  void _CheckFollowUser(CComBSTR bstrId);
  void _FollowUser(CComBSTR bstrId);
  void _UnfollowUser(CComBSTR bstrId);
  // The bar's handlers: the two-state buttons put back the look of before
  // the click and act on it; their look then follows the answers only.
  void OnVhAccountPageClick(IRkData* pData);
  void OnSubscribeClick(IRkData* pData);
  void OnTagPageClick(IRkData* pData);
  void OnWatchOfficialButtonClick(IRkData* pData);
  void OnFollowClick(IRkData* pData);
  void OnDownloadClick(IRkData* pData);

  // Element and message handlers.
  void OnCoverClick(IRkData* pData);
  void OnPlayerCtrlContainerHover(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnMainPlayerClick(IRkData* pData);
  // Tags the control window's main-player button with the column and the
  // current item.
  void _TagMainPlayerButton();
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);

  CRkTimerCallbackPtr<CShortVideoPlayerMovieControls> m_timerCallback;
  CPwMessageListenerPtr<CShortVideoPlayerMovieControls> m_rootMsgListener;
  CPwMessageListenerPtr<CShortVideoPlayerMovieControls> m_topFrameMsgListener;
  CPwEventListenerHelper<CShortVideoPlayerMovieControls> m_eventHelper;
  // Borrowed from the pool; only the pool deletes it.
  CColumnPlayerContainer* m_pPlayerContainer = nullptr;
  CPlayerInstanceManager* m_pPool = nullptr;

  CComPtr<IPwFrame> m_pPlayerFrame;
  CComPtr<IPwImageStatic> m_pMovieImage;
  CComPtr<IPwImageStatic> m_pDefaultPic;
  CComPtr<IPwControl> m_pPlayerCtrlContainer;
  CComPtr<IPwButton> m_pPlayerErrorButton;
  CComPtr<IPwElement> m_pBottomPlayerFrame;
  CComPtr<IPwElement> m_pVhImageTextStackPanel;
  CComPtr<IPwButton> m_pVhImageTextButton;
  CComPtr<IPwElement> m_pVhImageFrame;
  CComPtr<IPwImageStatic> m_pUserImage;
  CComPtr<IPwButton> m_pSubscribeButton;
  CComPtr<IPwButton> m_pFollowButton;
  CComPtr<IPwButton> m_pDownloadButton;
  CComPtr<IPwButton> m_pMainPlayerButton;
  CComPtr<IPwButton> m_pWatchOfficialButton;
  CComPtr<IPwButton> m_pRecTagButton;
  CComPtr<ILxEllipseImageStatic> m_pUserHeadEllipse;
  CComPtr<IPwElement> m_pParentElement;
  CComPtr<IPwButton> m_pPlayMaskButton;
  CComPtr<IPwFrame> m_pPlayBackground;
  CComPtr<IPwElement> m_pTopFrame;
  CComPtr<IPwElement> m_spMsgRoot;

  IVideoStoreHostCallBack* m_pVideoStoreCallBack = nullptr;
  CComPtr<IRkData> m_spCurrentItem;
  CComPtr<IRkData> m_spUserRecord;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<feed_columns_internal::FeedObserverProxy<CShortVideoPlayerMovieControls>> m_spObserverProxy;
  SharedReportInstance* m_pReportInstance = nullptr;
  // The main-player button of the control window of that container: tagged
  // again at every play, so that its report names the item that plays.
  CComPtr<IPwElement> m_spMainPlayerReportButton;
  CColumnPlayerContainer* m_pMainPlayerReportContainer = nullptr;
  CUserActionReporter m_ActionReporter;
  CComPtr<IFollowMgr> m_spFollowMgr;
  CComPtr<IMivoSubscriptionMgr> m_spSubscriptionMgr;
  CComPtr<IMivoLoginService> m_spLogin;
  CComBSTR m_bstrFollowId;
  int m_nFollowType = 0;
  // The creator a click asked to follow while logged out: followed once the
  // login succeeds.
  CComBSTR m_bstrPendingVuid;
  std::shared_ptr<CMoviesControls> m_spMoviesControls;

  CString m_strChannelParam;
  CString m_strColumnName;
  int m_nColumnMode = 0;
  int m_nPlayIndex = -1;
  CComBSTR m_bstrVuid;
  CComBSTR m_bstrTagName;
  CComBSTR m_bstrTagId;
  CString m_strPosterPlayStatisic;
  CString m_strLastPlayReportKey;
  BOOL m_bPlayMaskShown = TRUE;
  BOOL m_bPlayerWarning = FALSE;
  BOOL m_bDelayCreateDone = FALSE;
  BOOL m_bHover = FALSE;
  // Between the pointer entering the player's control container and leaving it.
  BOOL m_bPointerInside = FALSE;
  BOOL m_bScrollEndChecked = FALSE;
  BOOL m_bClearAdCountPending = TRUE;
  // The column was shown to the panel since the last binding.
  BOOL m_bColumnShown = FALSE;
  BOOL m_bDestroyed = FALSE;
};
