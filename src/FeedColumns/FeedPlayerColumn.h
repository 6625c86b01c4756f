#pragma once
// TFeedPlayerColumn: what the four feed player columns (feed, short-to-long,
// sport, short-video) keep and do alike: their timer ids and one dispatch of
// them, the listeners and host services they hold, the container they
// borrow from the pool, the provider their cards' layout questions go to,
// the release of a pooled column from its page and the first steps of
// Destroy.
//
// Column is the column's own class. It names its log (kLog, kLogClass,
// kLoginSinkName) and the steps its timers take: _OnDelayCreateTimer,
// _OnTryPlayTimer, and where it hears them _OnShowControlTimer,
// _OnFixLocationTimer and _OnHoverTimer (the defaults below do nothing, or
// what try-play does); timer 19 has no step. The column passes its this to
// the constructor; the listeners bind to it there. UI thread only.
#include <initializer_list>

#include "basalt/RkTimer.h"
#include "com/Bstr.h"
#include "pw/Pw.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "ColumnSupport/TopFrameListeners.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/FeedPlayerContentFrame.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "UtilPw.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "HostEvents/SubscriptionMgrEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "keylo/LoginService.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "PlayerInstanceManager.h"
#include "Public/VideoStoreInterface.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

template <typename Column>
class TFeedPlayerColumn : public CFeedPlayerContentFrame,
                          public IUnknownEventImpl<IPicDataCallback>,
                          public CFollowMgrEvent,
                          public CSubscriptionMgrEvent,
                          public CMivoAppLoginEvent,
                          public AbstractChannelControl,
                          public IPlayerControlCallBack {
 public:
  enum : UINT {
    TIME_ID_DELAY_CREATEAD = 11,
    TIME_ID_RETRY_SHOW = 19,
    TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY = 22,
    TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL = 23,
    TIME_ID_DELAY_FixLocationRolled = 35,
    TIME_ID_HOVER_POLL = 43,
    TIME_ID_RESERVED_44 = 44,
    TIME_ID_RESERVED_47 = 47,
  };

  explicit TFeedPlayerColumn(Column* pSelf)
      : m_spTimerCallback(pSelf), m_rootMsgListener(pSelf), m_topFrameMsgListener(pSelf), m_eventHelper(pSelf) {
    m_spTimerCallback->BindOnTimer(&TFeedPlayerColumn::OnTimer);
    m_spObserverProxy.Attach(feed_columns_internal::FeedObserverProxy<Column>::CreateInstance(pSelf));
  }
  TFeedPlayerColumn(const TFeedPlayerColumn&) = delete;
  TFeedPlayerColumn& operator=(const TFeedPlayerColumn&) = delete;

  // The panel's rebinding of a pooled column: the column lets go of its
  // page for the new callbacks (nulls detach it), by its own operation:
  // ReleaseParent for the sport column, ResetParent for the others.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override {
    Column& self = *static_cast<Column*>(this);
    if constexpr (requires { self.ReleaseParent(pColumnCallBack, pPageCallBack, pProvider); })
      self.ReleaseParent(pColumnCallBack, pPageCallBack, pProvider);
    else
      self.ResetParent(pColumnCallBack, pPageCallBack, pProvider);
  }

  // Each timer is logged under the column's name and handed to its step;
  // nothing runs once the column is destroyed.
  HRESULT OnTimer(UINT nTimerId) {
    if (m_bDestroyed) return S_OK;
    Column& self = *static_cast<Column*>(this);
    static const CString strFn = CString(Column::kLogClass) + L"::OnTimer";
    switch (nTimerId) {
      case TIME_ID_DELAY_CREATEAD:
        _Log(strFn, L"[%s] TIME_ID_DELAY_CREATEAD");
        self._OnDelayCreateTimer();
        break;
      case TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY:
        _Log(strFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY");
        self._OnTryPlayTimer();
        break;
      case TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL:
        _Log(strFn, L"[%s] TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL");
        self._OnShowControlTimer();
        break;
      case TIME_ID_DELAY_FixLocationRolled:
        _Log(strFn, L"[%s] TIME_ID_DELAY_FixLocationRolled");
        self._OnFixLocationTimer();
        break;
      case TIME_ID_HOVER_POLL:
        self._OnHoverTimer();
        break;
      default:
        break;
    }
    return S_OK;
  }

  // A logout or a login, logged under the column's name; the column's own
  // steps (_OnLoggedOut, _OnLoggedIn) follow.
  void OnLoginApp(ULONG ulStatus, VARIANT*) override {
    static const CString strFn = CString(Column::kLogClass) + L"::OnLoginApp";
    if (m_bDestroyed) return;
    if (ulStatus == 0) {
      _Log(strFn, L"[%s] MIVO_LOGIN_STATUS_LOGOUT m_strChannelPageID=%s", m_strChannelPageID.GetString());
      static_cast<Column*>(this)->_OnLoggedOut();
    } else if (ulStatus == 3) {
      _Log(strFn, L"[%s] MIVO_LOGIN_STATUS_LOGINED m_strChannelPageID=%s", m_strChannelPageID.GetString());
      static_cast<Column*>(this)->_OnLoggedIn();
    }
  }

  // The subscription service's answers about user accounts, logged; those
  // about the column's creator (a user, not a vcuid account) set its creator
  // button (_ShowCreatorButton, where the column has one).
  void OnFollowUser(BSTR bstrId, LONG lError) override {
    static const CString strFn = CString(Column::kLogClass) + L"::OnFollowUser";
    _Log(strFn, L"[%s]toUserId=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
    if (!m_bDestroyed && lError == 0 && _IsCreatorUser(bstrId)) static_cast<Column*>(this)->_ShowCreatorButton(TRUE);
  }
  void OnUnfollowUser(BSTR bstrId, LONG lError) override {
    static const CString strFn = CString(Column::kLogClass) + L"::OnUnfollowUser";
    _Log(strFn, L"[%s]toUserId=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
    if (!m_bDestroyed && lError == 0 && _IsCreatorUser(bstrId)) static_cast<Column*>(this)->_ShowCreatorButton(FALSE);
  }
  void OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) override {
    static const CString strFn = CString(Column::kLogClass) + L"::OnCheckFollowUser";
    _Log(strFn, L"[%s]toUserId=%s, errCode=%d, followState=%d", bstrId ? bstrId : L"", static_cast<int>(lError),
         static_cast<int>(lState));
    if (m_bDestroyed || lError != 0 || !_IsCreatorUser(bstrId)) return;
    if (lState == 0) static_cast<Column*>(this)->_ShowCreatorButton(FALSE);
    if (lState == 1 || lState == 2) static_cast<Column*>(this)->_ShowCreatorButton(TRUE);
  }

  // The follow service's state of the shown item's favourite key.
  void OnCheck(LONG, LONG, BSTR bstrId, LONG lError, LONG lState) override {
    if (m_bDestroyed || !_IsFavouriteAnswer(bstrId, lError)) return;
    feed_columns_internal::ShowFavourite(m_pFollowButton, lState == 1);
  }

  // Below the host's player limit when its top lies in 51..99 (40 lower
  // under a page's top panel), else 94.
  int GetTopLimit() override {
    if (!m_pVideoStoreCallBack) return 94;
    RECT rc{};
    m_pVideoStoreCallBack->GetPlayerLimitRect(&rc);
    if (rc.top < 51 || rc.top > 99) return 94;
    const int nExtra = m_pChannelPageCallBack && m_pChannelPageCallBack->HasTopPanelOffset() ? 40 : 0;
    return static_cast<int>(rc.top) + 3 + nExtra;
  }

  // IPlayerControlCallBack calls the feed columns do not act on.
  void PlayNextDelayed(int) override {}
  void Replay(int) override {}
  void OnPlayerWarning() override { m_bPlayerWarning = TRUE; }
  void OnStopClick() override {}
  int IsStoppedByUser() override { return 0; }
  void OnNextVideoClick(int) override {}
  void OnPrevVideoClick(int) override {}
  void OnPlaying() override {}
  int HasOfficialVideo() override { return 0; }
  int GetCacheVideo() override { return 0; }
  int CanSaveCacheVideo() override { return 0; }
  int IsPlayerPlaying() override { return 0; }
  void OnPlayProgressMilestone(int) override {}
  void OnSwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus) override {
    if (m_pPlayerContainer) m_pPlayerContainer->SwitchVideoFormat(pbstrFormat, pnStatus);
  }
  using CFeedPlayerContentFrame::IsPlayerPlaying;

  // The column's page is the current video-store tab and its list shows.
  BOOL IsChannelPageVisibleEx() {
    static const CString strFn = CString(Column::kLogClass) + L"::IsChannelPageVisibleEx";
    const CString strTab = Kiro_GetVideoStoreTab();
    _Log(strFn, L"[%s] m_strChannelPageID=%s  Kiro_GetVideoStoreTab() = %s", m_strChannelPageID.GetString(),
         strTab.GetString());
    return m_strChannelPageID == strTab && m_pChannelPageCallBack &&
           m_pChannelPageCallBack->IsChannelListPageVisibleEx();
  }

  // The pool the column borrows from (the process's by default).
  void SetPlayerPool(CPlayerInstanceManager* pPool) { m_pPool = pPool; }
  CColumnPlayerContainer* GetPlayerContainer() const { return m_pPlayerContainer; }
  int GetColumnMode() const { return m_nColumnMode; }
  int GetPlayIndex() const { return m_nPlayIndex; }
  // Only the index: the mark follows at the next offset or play.
  void SetPlayIndex(int nIndex) { m_nPlayIndex = nIndex; }

 protected:
  // Timer steps a column without them takes.
  void _OnShowControlTimer() { static_cast<Column*>(this)->_OnTryPlayTimer(); }
  void _OnFixLocationTimer() {}
  void _OnHoverTimer() {}
  void _OnLoggedOut() {}
  void _ShowCreatorButton(BOOL) {}
  bool _IsCreatorUser(BSTR bstrId) const {
    return feed_columns_internal::SameId(bstrId, m_bstrVuid) && m_bstrVcuid.Length() == 0;
  }
  void _OnLoggedIn() {}
  // The delayed creation's gate: passed (_OnDelayCreatePassed) before the
  // column may borrow a container; a column without the gate may at once.
  void _OnDelayCreatePassed() {}
  bool _MayBorrowContainer() const { return true; }

  void _RestartTimer(UINT nId, UINT nMs) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), nId);
    if (nMs) RkTimer::SetTimeout(nMs, m_spTimerCallback.Get(), nId);
  }

  // The panel ends the column's build hidden: the first delayed creation
  // after a binding shows a bound column, and the grid bound while it was
  // hidden gets its cards.
  template <typename Grid>
  void _ShowColumnOnce(IRkData* pItem, Grid* pGrid) {
    if (m_bColumnShown || !pItem || !m_pColumnPanelCallBack) return;
    m_bColumnShown = TRUE;
    m_pColumnPanelCallBack->OnShowColumnPanel(TRUE);
    if (pGrid) pGrid->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  }

  // The page's id and name, when there is a page.
  void _TakePageNames(IChannelPageCallBack* pPageCallBack) {
    if (!pPageCallBack) return;
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelParam = pPageCallBack->GetChannelReportText();
  }

  // The root's and its top frame's messages reach the column.
  void _ListenToRoot(IPwElement* pRoot) {
    m_spMsgRoot = pRoot;
    if (CComQIPtr<IPwMessageSupporter> sp{pRoot}) sp->AddMessageListener(m_rootMsgListener.Get());
    m_pTopFrame = feed_columns_internal::TopFrameOf(pRoot);
    top_frame_listeners::Join(m_pTopFrame, m_topFrameMsgListener.Get());
  }

  // The player area of the layout: the frame with the cover and the default
  // picture, the control container over the cover with its error button;
  // clicks on the container and the pointer entering and leaving it reach
  // the column's OnCoverClick and OnPlayerCtrlContainerHover.
  template <typename Frame, typename Image, typename Control, typename Button>
  void _BindPlayerArea(IPwElement* pRoot, CComPtr<Frame>& spFrame, CComPtr<Image>& spMovie, CComPtr<Image>& spDefault,
                       CComPtr<Control>& spCtrlContainer, CComPtr<Button>& spError) {
    FindChild(pRoot, L"PlayerFrame", spFrame);
    if (spFrame) {
      FindChild(spFrame, L"imgMovie", spMovie);
      FindChild(spFrame, L"defaultpic", spDefault);
    }
    if (spMovie) FindChild(spMovie, L"PlayerCtrlContainer", spCtrlContainer);
    if (!spCtrlContainer) return;
    FindChild(spCtrlContainer, L"PlayerError", spError);
    m_eventHelper.AddEventListener(spCtrlContainer, feed_columns_internal::kEventClick, &Column::OnCoverClick);
    for (LONG id : {feed_columns_internal::kEventEnter, feed_columns_internal::kEventLeave})
      m_eventHelper.AddEventListenerFull(spCtrlContainer, id, &Column::OnPlayerCtrlContainerHover);
  }

  // The picture service, the host's callback and the account services.
  void _ConnectServices(bool bAnswerLoggedIn) {
    _ConnectPictureAndHost();
    _ConnectAccountSinks(bAnswerLoggedIn);
  }
  void _ConnectPictureAndHost() {
    feed_columns_internal::CreateOnce(kDromelModuleName, CLSID_PicDownloadService, m_spPicService);
    if (!m_pVideoStoreCallBack) m_pVideoStoreCallBack = lx_videostore::GetPublishedHostCallback();
  }
  void _ConnectAccountSinks(bool bAnswerLoggedIn) {
    _InitSubscriptionMgr();
    _InitFollowMgr();
    _InitLogin(bAnswerLoggedIn);
  }

  // A binding's first steps: the provider kept, the column let go of its
  // last page for the new one, the hover poll started again. False without
  // a list or once destroyed.
  bool _BeginBinding(IRkData* pList, const CString& strChannelPageID, IChannelPageCallBack* pPageCallBack,
                     IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                     int nColumnCount) {
    _KeepProvider(pProvider);
    if (!pList || m_bDestroyed) return false;
    m_strChannelPageID = strChannelPageID;
    m_lColumnCount = nColumnCount;
    static_cast<Column*>(this)->ResetParent(pColumnCallBack, pPageCallBack, pProvider);
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
    RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
    return true;
  }

  // The column's gates in front of showing and of playing (the feed column
  // has gates of its own).
  BOOL _IsInVisibleArea() {
    return m_pColumnPanelInfoProvider && GetElement() &&
           m_pColumnPanelInfoProvider->IsElementInVisibleArea(GetElement());
  }
  // The host window shown (or either check waived), the page the current
  // tab and shown, the column in view and shown, play allowed.
  BOOL _IsPlayerPlaceShown(IRkData* pItem, BOOL bIgnoreIconic, BOOL bIgnoreHidden) {
    if (!pItem) return FALSE;
    const HWND h = GetHostWindow();
    if (!h || !IsWindow(h)) return FALSE;
    if (!bIgnoreHidden && !IsWindowVisible(h)) return FALSE;
    if (!bIgnoreIconic && IsIconic(h)) return FALSE;
    if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
    if (!_IsInVisibleArea()) return FALSE;
    if (!m_pColumnPanelCallBack || !m_pColumnPanelCallBack->IsColumnShown()) return FALSE;
    if (!m_pChannelPageCallBack || !m_pChannelPageCallBack->IsPageVisible()) return FALSE;
    if (!m_pVideoStoreCallBack || !m_pVideoStoreCallBack->CanColumnPlay()) return FALSE;
    return IsChannelPageVisibleEx();
  }
  BOOL _IsCanPlay(BOOL bCheckBusy) {
    const HWND h = GetHostWindow();
    if (!h || !IsWindow(h) || !IsWindowVisible(h) || IsIconic(h)) return FALSE;
    if (!m_pVideoStoreCallBack || !_IsInVisibleArea()) return FALSE;
    if (bCheckBusy && m_pVideoStoreCallBack->IsColumnPlayBlocked()) return FALSE;
    if (!m_pVideoStoreCallBack->CanColumnPlay()) return FALSE;
    return IsChannelPageVisibleEx() && m_pPlayerContainer;
  }

  // The favourite button (of the columns that have one) set for the item
  // shown, its state asked for.
  void _UpdateFollowState(IRkData* pItem) {
    if (!pItem || !m_pFollowButton) return;
    _InitFollowMgr();
    if (!m_spFollowMgr) return;
    feed_columns_internal::ResetFavouriteButton(m_pFollowButton, m_spFollowMgr, pItem, m_nFollowType,
                                                m_bstrFollowId);
  }
  // A follow answer without error about the key the button shows.
  bool _IsFavouriteAnswer(BSTR bstrId, LONG lError) const {
    return lError == 0 && feed_columns_internal::SameId(bstrId, m_bstrFollowId) && m_nFollowType != 0 &&
           m_pFollowButton;
  }
  // The shown item became a favourite.
  void _OnFavouriteFollowed(BSTR bstrId, LONG lError) {
    if (m_bDestroyed || !_IsFavouriteAnswer(bstrId, lError)) return;
    feed_columns_internal::ShowFavourite(m_pFollowButton, true);
  }
  // A favourite was taken back: the button is set again, unchecked when it
  // was the shown item's.
  void _OnFavouriteUnfollowed(BSTR bstrId, LONG lError, IRkData* pItem) {
    if (m_bDestroyed) return;
    const bool bCurrent = _IsFavouriteAnswer(bstrId, lError);
    _UpdateFollowState(pItem);
    if (bCurrent) m_pFollowButton->SetChecked(FALSE);
  }

  // A pooled column lets go of its page: the given timers and the topics
  // dropped, the new callbacks kept (nulls detach it), no item playing, the
  // column's name and mode read from the new panel.
  void _ReleaseParent(std::initializer_list<UINT> timers, IColumnPanelCallBack* pColumnCallBack,
                      IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider) {
    for (UINT id : timers) RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), id);
    feed_columns_internal::DetachObservers(m_spObserverService, m_spObserverProxy);
    m_pColumnPanelCallBack = pColumnCallBack;
    m_pChannelPageCallBack = pPageCallBack;
    _KeepProvider(pProvider);
    m_nPlayIndex = -1;
    // The new panel hears of a live player when the container goes back to
    // the pool, which every caller does next.
    if (pColumnCallBack) {
      m_strColumnName = pColumnCallBack->GetColumnName();
      m_nColumnMode = pColumnCallBack->GetColumnTemplateMode();
    } else {
      m_strColumnName.Empty();
      m_nColumnMode = 0;
    }
  }

  // The container goes back to the pool, which alone deletes what it lent.
  // The pool stops the player but leaves its window where it was: with
  // bHidePlayer the window is hidden first.
  void _GiveBackContainer(BOOL bHidePlayer) {
    if (!m_pPlayerContainer) return;
    if (bHidePlayer) m_pPlayerContainer->ShowPlayer(0);
    if (CPlayerInstanceManager* pPool = m_pPool ? m_pPool : CPlayerInstanceManager::GetInstance())
      pPool->ReleaseInstance(m_pPlayerContainer);
    m_pPlayerContainer = nullptr;
  }

  // Destroy's first steps: the topics cut off, the container torn down and
  // given back, every timer, listener and picture answer dropped and the
  // follow, subscription and login sinks unadvised, in that order. With
  // bKeepTopFrame the top frame's listener leaves but the reference stays
  // for the destructor.
  void _DestroyRegistrations(BOOL bHidePlayer, BOOL bKeepTopFrame = FALSE) {
    feed_columns_internal::DetachObservers(m_spObserverService, m_spObserverProxy);
    if (m_spObserverProxy) m_spObserverProxy->CutOff();
    if (m_pPlayerContainer) m_pPlayerContainer->Destroy();
    _GiveBackContainer(bHidePlayer);
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
    m_spTimerCallback->UnbindAll();
    m_eventHelper.RemoveAllListeners();
    feed_columns_internal::DetachMessageListener(m_spMsgRoot, m_rootMsgListener.Get());
    if (m_pTopFrame) {
      top_frame_listeners::Leave(m_pTopFrame, m_topFrameMsgListener.Get());
      if (!bKeepTopFrame) m_pTopFrame.Release();
    }
    m_rootMsgListener->UnbindAll();
    m_topFrameMsgListener->UnbindAll();
    feed_columns_internal::DetachPictureCallback(m_spPicService, static_cast<IPicDataCallback*>(this));
    feed_columns_internal::UnadviseAndRelease(m_spFollowMgr, static_cast<CFollowMgrEvent*>(this),
                                              feed_columns_internal::kFollowSinkName);
    feed_columns_internal::UnadviseAndRelease(m_spSubscriptionMgr, static_cast<CSubscriptionMgrEvent*>(this),
                                              feed_columns_internal::kSubscriptionSinkName);
    feed_columns_internal::UnadviseAndRelease(m_spLogin, static_cast<CMivoAppLoginEvent*>(this),
                                              Column::kLoginSinkName);
  }

  // Destroy's last step: the page, panel, provider and host let go.
  void _DropCallbacks() {
    m_pChannelPageCallBack = nullptr;
    m_pColumnPanelCallBack = nullptr;
    _KeepProvider(nullptr);
    m_pVideoStoreCallBack = nullptr;
  }

  // The column's own gates and its cards' layout questions ask the same
  // provider (null clears both).
  void _KeepProvider(IColumnPanelInformationProvider* pProvider) {
    m_pColumnPanelInfoProvider = pProvider;
    SetColumnPanelInfomationProvider(pProvider);
  }

  // The host managers, made once with the column's sink advised.
  void _InitSubscriptionMgr() {
    feed_columns_internal::CreateAndAdvise(kDromelModuleName, CLSID_MivoSubscriptionMgr, m_spSubscriptionMgr,
                                           static_cast<CSubscriptionMgrEvent*>(this),
                                           feed_columns_internal::kSubscriptionSinkName);
  }
  void _InitFollowMgr() {
    feed_columns_internal::CreateAndAdvise(kDromelModuleName, CLSID_FollowMgr, m_spFollowMgr,
                                           static_cast<CFollowMgrEvent*>(this),
                                           feed_columns_internal::kFollowSinkName);
  }
  // The login sink is advised only at a login service that could be made.
  // With bAnswerLoggedIn a user logged in already is answered at once as a
  // login would be.
  void _InitLogin(bool bAnswerLoggedIn) {
    if (m_spLogin) return;
    feed_columns_internal::CreateOnce(kKeyloModuleName, CLSID_MivoLoginService, m_spLogin);
    if (!m_spLogin) return;
    feed_columns_internal::AdviseAndTell(m_spLogin, static_cast<CMivoAppLoginEvent*>(this), Column::kLoginSinkName);
    if (!bAnswerLoggedIn) return;
    LONG lState = 0;
    m_spLogin->GetLoginState(&lState);
    if (lState != 3) return;
    static const CString strFn = CString(Column::kLogClass) + L"::_InitLogin";
    _Log(strFn, L"[%s]已经登录了，自己发起一次回调");
    static_cast<Column*>(this)->OnLoginApp(3, nullptr);
  }

  CRkTimerCallbackPtr<Column> m_spTimerCallback;
  CPwMessageListenerPtr<Column> m_rootMsgListener;
  CPwMessageListenerPtr<Column> m_topFrameMsgListener;
  CPwEventListenerHelper<Column> m_eventHelper;
  // The panel's information provider: the frame's, under the columns' name.
  IColumnPanelInformationProvider*& m_pColumnPanelInfoProvider = m_pInformationProvider;
  // The frame's list and layout column count under the names of the feed,
  // short-to-long and short-video columns (the sport column has its own).
  CComPtr<IRkData>& m_spFeedList = m_spData;
  int& m_lColumnCount = m_nColumnCount;
  CComPtr<IPwElement> m_spMsgRoot;
  CComPtr<IPwElement> m_pTopFrame;
  // Borrowed from the pool; only the pool deletes it.
  CColumnPlayerContainer* m_pPlayerContainer = nullptr;
  CPlayerInstanceManager* m_pPool = nullptr;
  IVideoStoreHostCallBack* m_pVideoStoreCallBack = nullptr;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IObserverService> m_spObserverService;
  // What the observer service holds: counted, and cut off by Destroy, so a
  // delivery still queued after the column is gone reaches nobody.
  CComPtr<feed_columns_internal::FeedObserverProxy<Column>> m_spObserverProxy;
  CComPtr<IMivoLoginService> m_spLogin;
  CComPtr<IFollowMgr> m_spFollowMgr;
  CComPtr<IMivoSubscriptionMgr> m_spSubscriptionMgr;
  // The favourite button, with the kind (0: none) and key its item was
  // asked about.
  CComPtr<IPwButton> m_pFollowButton;
  int m_nFollowType = 0;
  CComBSTR m_bstrFollowId;
  // The creator of the shown item: a user account, or a vcuid account.
  CComBSTR m_bstrVuid;
  CComBSTR m_bstrVcuid;
  // The page's name, for the reports.
  CString m_strChannelParam;
  CString m_strColumnName;
  int m_nColumnMode = 0;
  // The item that plays (the feed column plays the frame's item instead).
  int m_nPlayIndex = -1;
  BOOL m_bPlayerWarning = FALSE;
  // The column was shown to the panel since the last binding.
  BOOL m_bColumnShown = FALSE;
  BOOL m_bDestroyed = FALSE;

  // A line of the column's log under strFn, which the format's first "%s"
  // names.
  template <typename... Args>
  static void _Log(const CString& strFn, const wchar_t* szFormat, Args... args) {
    KiroLogOutToFileW(Column::kLog.szTag, Column::kLog.szModule, 1, Column::kLog.szSource, __LINE__,
                      strFn.GetString(), szFormat, strFn.GetString(), args...);
  }
};
