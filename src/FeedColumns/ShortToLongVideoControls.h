#pragma once
// CShortToLongVideoControls: the short-to-long inline-player column of mode
// 74. Its player area (ui::UIShortToLongVideoControls) plays the module's
// short videos one after another through a container borrowed from the pool
// while its page is the current video-store tab; a poster strip of two rows
// (card kind 55) beside it shows the same items, card i being item i. While
// no video plays the area shows the current item's cover. The control
// window's "看正片" and a click on the picture open the full programme.
//
// A pooled column is let go with ResetParent (nulls) and bound again with
// ResetChannelList; it keeps its elements and its strip. UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "FeedColumns/FeedPlayerContentFrame.h"
#include "Include/MivoAppLoginEvent.h"
#include "Include/SubscriptionMgrEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "keylo/LoginService.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "UIElement.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
struct IVideoStoreHostCallBack;
class CColumnPlayerContainer;
class CMoviesControls;
class CPlayerInstanceManager;
namespace feed_columns_internal {
template <typename Owner>
class FeedObserverProxy;
}

class CShortToLongVideoControls : public CFeedPlayerContentFrame,
                                  public IUnknownEventImpl<IPicNodeCallback>,
                                  public CFollowMgrEvent,
                                  public CSubscriptionMgrEvent,
                                  public CMivoAppLoginEvent,
                                  public IPlayerControlCallBack,
                                  public IUnknownEventImpl<IObserver> {
 public:
  enum : UINT {
    TIME_ID_DELAY_CREATEAD = 11,
    TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY = 22,
    TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL = 23,
    TIME_ID_DELAY_FixLocationRolled = 35,
    TIME_ID_HOVER_POLL = 43,
    TIME_ID_RESERVED_44 = 44,
    TIME_ID_RESERVED_47 = 47,
  };
  static constexpr int kColumnMode = 74;
  static constexpr int kCardKind = 55;
  static constexpr int kStripRows = 2;

  CShortToLongVideoControls();
  ~CShortToLongVideoControls() override;
  CShortToLongVideoControls(const CShortToLongVideoControls&) = delete;
  CShortToLongVideoControls& operator=(const CShortToLongVideoControls&) = delete;

  // The player's share of a layout of 4 to 8 columns: the poster strip's
  // card columns beside it and the player frame's size. Other counts take
  // the nearest of these.
  struct Geometry {
    int nStripColumns;
    int nPlayerWidth;
    int nPlayerHeight;
  };
  static Geometry GetGeometry(int nColumnCount);

  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }

  // Builds the player area under pParent, binds its elements, connects the
  // host's services, makes the strip and binds the list without playing.
  // 0 without a root or when the list cannot be bound. The page callback's
  // id wins over the one given.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
  // Binds a new list; 0 for a null list or one without a first item. A set
  // play flag plays item 0 when the column may play now.
  BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlay) override;
  // Timers and topics dropped, the strip rebound to the new callbacks, the
  // player hidden and the container given back (nulls detach the column).
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  // Moves the strip, then marks the playing card (a mark past the shown
  // page turns the panel's page with bMark).
  void SetOffsetIndex(int nOffset, BOOL bMark = FALSE) override;
  void ResetFirstPage(int n) override;
  void SetPlayIndex(int nIndex) { m_nPlayIndex = nIndex; }
  int GetPlayIndex() const { return m_nPlayIndex; }
  void RecycleMovieTemplate() override;
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored);
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, 0);
  }
  // The page is hidden: the play stops and the container goes back.
  void ReleasePlayerContainer();
  // The container is torn down and given back; may run twice.
  void Destroy() override;

  // Column panel requests.
  void DelayTryCreatePlayer() override;
  void PlayItemAt(int nIndex, int nValue) override;
  BOOL IsPlayerPlaying() const override;
  void OnSwitchChannelPage(BOOL bVisible) override;
  void OnPageScrolling() override;
  void OnPageScrollEnd() override;
  // The column's page is the current video-store tab and its list shows.
  BOOL IsChannelPageVisibleEx();
  HRESULT OnTimer(UINT nTimerId);

  // IPlayerControlCallBack
  using CColumnPlayerContentFrame::GetPlayItem;
  void GetPlayItem(IRkData** ppList) override;
  void OnPlayerNextClick(int nNext) override;
  void PlayNextDelayed(int) override {}
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void Replay(int) override {}
  void OnPlayerWarning() override { m_bPlayerWarning = TRUE; }
  void OnPlaySessionStart() override;
  void OnStopClick() override {}
  int IsStoppedByUser() override { return 0; }
  void OnNextVideoClick(int) override {}
  void OnPrevVideoClick(int) override {}
  void OnWatchOfficialClick(int nKind) override;
  void OnPlaying() override {}
  int GetTopLimit() override;
  int HasOfficialVideo() override { return 0; }
  int GetCacheVideo() override { return 0; }
  int SaveCacheVideo() override { return 0; }
  int IsPlayerPlaying() override { return 0; }
  void OnPlayProgressMilestone(int) override {}
  void OnSwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus) override;

  // IObserver
  STDMETHODIMP Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // IPicNodeCallback: the cover (kind 0) and the creator's avatar (kind 1).
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // CFollowMgrEvent, CSubscriptionMgrEvent: logged; the column shows no
  // favourite or creator button.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnFollowUser(BSTR bstrId, LONG lError) override;
  void OnUnfollowUser(BSTR bstrId, LONG lError) override;
  void OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) override;
  // CMivoAppLoginEvent
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  // The definition of the play commands is read again.
  static void ResetDefinition();
  // The pool the column borrows from (the process's by default).
  void SetPlayerPool(CPlayerInstanceManager* pPool) { m_pPool = pPool; }

  // What the column shows, for the panel, the host's dumps and tests.
  CColumnPlayerContainer* GetPlayerContainer() const { return m_pPlayerContainer; }
  CMoviesControls* GetPosterStrip() const { return m_spPosterStrip.get(); }
  IRkData* GetCurrentItem() const { return m_spCurrentItem; }
  int GetColumnMode() const { return m_nColumnMode; }
  const CString& GetBoundColumnName() const { return m_strColumnName; }
  BOOL IsClearAdCountPending() const { return m_bClearAdCountPending; }
  const CComBSTR& GetCreatorVuid() const { return m_bstrVuid; }
  IPwElement* GetPlayerFrame() const;
  IPwElement* GetMovieImage() const;
  IPwElement* GetDefaultPic() const;
  IPwElement* GetPlayBackground() const;
  IPwElement* GetPlayMask() const;

 private:
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);
  void OnCoverClick(IRkData* pData);
  void OnPlayerCtrlContainerHover(LONG nEventId, IPwElement* pElement, IRkData* pData);

  void _CreatePosterStrip();
  void _RegisterObservers();
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  int _ItemCount() const;
  CString _GetColumnName();

  // Play.
  BOOL _IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  BOOL _IsCanPlay(BOOL bCheckBusy);
  BOOL _IsInVisibleArea();
  BOOL _TryCreatePlayer();
  void _OnDelayCreateTimer();
  BOOL _TryShowControl();
  void _CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden);
  void _OnShowControl(BOOL bShow, BOOL bUserPick, BOOL bNextVideo);
  void _ShowPlayerContainer(BOOL bShow);
  BOOL _PlayChannelItem(BOOL bUserPick, BOOL bNextVideo);
  BOOL _UpdateWatchOfficialText();
  void _SetPlayingCard(BOOL bFlag);
  void _PausePlayer();
  void _StopPlayer();
  int _GetPlayerState() const;
  BOOL _IsColumnBusy();
  void _GiveBackContainer();
  void _RestartTimer(UINT nId, UINT nMs);
  void _OpenFullProgramme();

  // Cover, play background and mask.
  void _LoadCoverImage();
  void _ShowCoverImage(const CString& strPath);
  void _ShowPlayBackground();
  BOOL _CreatePlayMask();
  void _EvaluateHover();
  void _OnHoverChanged(BOOL bHover);

  // Creator and host services.
  void _UpdateItemInfo();
  BOOL _TryShowUserImage();
  void _CheckFollowUser(const CComBSTR& bstrId);
  void _InitSubscriptionMgr();
  void _InitFollowMgr();
  void _InitLogin();

  CRkTimerCallbackPtr<CShortToLongVideoControls> m_timerCallback;
  // Borrowed from the pool; only the pool deletes it.
  CColumnPlayerContainer* m_pPlayerContainer = nullptr;
  CPlayerInstanceManager* m_pPool = nullptr;
  CComPtr<IPwFrame> m_pPlayerFrame;
  CComPtr<IPwImageStatic> m_pMovieImage;
  CComPtr<IPwImageStatic> m_pDefaultPic;
  CComPtr<IPwButton> m_pPlayMaskButton;
  CComPtr<IPwControl> m_pPlayerCtrlContainer;
  CComPtr<IPwButton> m_pPlayerErrorButton;
  CComPtr<IPwElement> m_pParentElement;
  CComPtr<IPwElement> m_pTopFrame;
  CComPtr<IPwElement> m_pPlayBackground;
  CComPtr<IPwElement> m_spMsgRoot;
  CPwMessageListenerPtr<CShortToLongVideoControls> m_rootMsgListener;
  CPwMessageListenerPtr<CShortToLongVideoControls> m_topFrameMsgListener;
  CPwEventListenerHelper<CShortToLongVideoControls> m_eventHelper;

  IVideoStoreHostCallBack* m_pVideoStoreCallBack = nullptr;
  CComPtr<IRkData> m_spCurrentItem;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IObserverService> m_spObserverService;
  // What the observer service holds: cut off by Destroy.
  CComPtr<feed_columns_internal::FeedObserverProxy<CShortToLongVideoControls>> m_spObserverProxy;
  int m_nPlayIndex = -1;
  // The item whose cover the column asked for and has not heard of yet.
  CComPtr<IRkData> m_spCoverRequestItem;
  CString m_strChannelParam;
  CComPtr<IMivoLoginService> m_spLogin;
  CComPtr<IFollowMgr> m_spFollowMgr;
  CComPtr<IMivoSubscriptionMgr> m_spSubscriptionMgr;
  CComPtr<IRkData> m_spUserRecord;
  CComBSTR m_bstrVuid;
  // Empty for the column's whole life: nothing here fills it.
  CString m_strPosterPlayStatisic;
  CString m_strColumnName;
  int m_nColumnMode = 0;
  std::shared_ptr<CMoviesControls> m_spPosterStrip;
  BOOL m_bPlayMaskShown = TRUE;
  BOOL m_bPlayerWarning = FALSE;
  CString m_strLastPlayReportKey;
  BOOL m_bScrollEndChecked = FALSE;
  BOOL m_bClearAdCountPending = TRUE;
  // Between the pointer entering the player's control container and leaving it.
  BOOL m_bPointerInside = FALSE;
  // The column was shown to the panel since the last binding.
  BOOL m_bColumnShown = FALSE;
  BOOL m_bDestroyed = FALSE;
};
