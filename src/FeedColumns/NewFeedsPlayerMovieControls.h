#pragma once
// CNewFeedsPlayerMovieControls: the feed player column of modes 70 and 72.
// Its player area plays the current item of its feed list inline through a
// column player container borrowed from the process-wide pool while the
// column's page is the current video-store tab, and moves on to the next
// item when a video ends. The bar under the player shows the item's
// creator (avatar, name, follow or subscribe), its tag, "看正片", the game
// entry and the main-player, favourite, download and "more" buttons. The
// right-hand strip of the layout holds the list of further feed items.
//
// UI thread only.
#include <memory>
#include <string>
#include <unordered_set>

#include "com/Bstr.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "FeedColumns/FeedPlayerColumn.h"
#include "FeedColumns/NewFeedsRightMovieControls.h"
#include "FeedColumns/ReportSucceededTips.h"
#include "FeedColumns/DownRightMgr.h"
#include "Dialogs/MoreWnd.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "AccountPage/UserActionReporter.h"
#include "PwWrapper/JtPwButton.h"
#include "UIElement.h"
#include "vantor/ObserverService.h"

struct IPwButton;
struct IPwControl;
struct IPwImageStatic;
struct IPwScrollView;
struct IPwStackPanel;
struct IPwStatic;

// The follow sink is the first of the three dispatch sinks; each gets its
// own name for the advise bookkeeping.
class CNewFeedsPlayerMovieControls : public TFeedPlayerColumn<CNewFeedsPlayerMovieControls>,
                                     public IUnknownEventImpl<IEventListener>,
                                     public IUnknownEventImpl<IObserver>,
                                     public NewFeedsRightMovieControlsCallback,
                                     public IDownRightMgrCallback {
  friend class TFeedPlayerColumn<CNewFeedsPlayerMovieControls>;

 public:
  static constexpr feed_columns_internal::ColumnLog kLog{L"", L"Lumenfold.dll",
                                                         "FeedColumns/NewFeedsPlayerMovieControls"};
  static constexpr const wchar_t* kLogClass = L"CNewFeedsPlayerMovieControls";
  static constexpr const wchar_t* kLoginSinkName = feed_columns_internal::kLoginSinkName;
  // The next page is asked once this many items or fewer are left.
  static constexpr int kNextPageThreshold = 10;

  CNewFeedsPlayerMovieControls();
  ~CNewFeedsPlayerMovieControls() override;
  // The column's feed calls.
  void SetColumnFeedsPlayerFlag(int nValue) override { SetFeedsPlayerFlag(nValue); }
  void UpdateColumnFeedsRightCards() override { UpdateRightCardsVisibility(); }
  void RemoveColumnNoInterestItem(int nIndex) override { OnNoInterestItem(nIndex); }
  CNewFeedsPlayerMovieControls(const CNewFeedsPlayerMovieControls&) = delete;
  CNewFeedsPlayerMovieControls& operator=(const CNewFeedsPlayerMovieControls&) = delete;

  // Builds the layout under pParent, binds its elements, advises the sinks
  // and binds the list (without starting play); 0 without a root.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
  // The container is given back to the pool first; may run twice.
  void Destroy() override;

  // 1 when an item was selected; a set play flag plays it at once.
  BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bPlay) override;
  // Timers and topics dropped, the container given back, the callbacks set.
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void Layout(int nColumnCount) override;
  // The page's height changed (the panel sized the column's frames).
  void OnPageSizeChanged();
  // The height a page gives its feed columns: its content height; 0
  // without a page.
  static int PageHeight(IChannelPageCallBack* pPage);
  void ReleasePlayerContainer();

  // Column panel requests.
  void PlayItemAt(int nIndex, int nValue) override;
  void OnSwitchChannelPage(BOOL bVisible) override;
  // The page stopped scrolling: the player window is placed over the
  // player area again, or hidden while the area is out of the page's view.
  BOOL IsPlayerPlaying() const override;
  // The user dismissed the card of item nIndex: the item leaves the list
  // and the play stays on its item; dismissing the playing item plays the
  // one that takes its place.
  void OnNoInterestItem(int nIndex);
  // A dismissed vid of the module is dropped from every later list.
  void OnNoInterestEvent(const CString& strVid);
  void SetFeedsPlayerFlag(int nValue) { m_nFeedsPlayerFlag = nValue; }
  int GetFeedsPlayerFlag() const { return m_nFeedsPlayerFlag; }
  void UpdateRightCardsVisibility();
  // The panel's cards follow the visible area of the page.
  void ResetMovieTemplate(BOOL bTop, BOOL bBottom, BOOL bFlag, BOOL bFlag2, BOOL bSecond);
  void RecycleMovieTemplate() override;
  // The page's card passes reach the right-hand list, which lays its cards
  // out again (a page shown again gets back the ones it had); the column's
  // own recycle leaves them.
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, bIgnoreVisibility, nExtra);
  }
  BOOL RecyclesWithColumn() const override { return FALSE; }
  int GetRightCardUpdates() const { return m_nRightCardUpdates; }

  // The index of the item that plays (the column frame's).
  using CColumnPlayerContentFrame::GetPlayItem;
  // IPlayerControlCallBack
  using TFeedPlayerColumn::IsPlayerPlaying;
  void GetPlayItem(IRkData** ppItem) override;
  void OnPlayerNextClick(int nAdvance) override;
  void OnPlayerOfficiaClick() override {}
  int CanShowPlayer() override;
  void OnPlaySessionStart() override;
  void OnWatchOfficialClick(int) override {}
  int GetTopLimit() override { return 0; }
  void OnPlayProgressMilestone(int nIndex) override;

  // NewFeedsRightMovieControlsCallback
  void OnRightListDataChanged(IRkData* pList, int nFlag) override;

  // IObserver
  STDMETHODIMP Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // IPicDataCallback: the creator's avatar and the game icon.
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // CFollowMgrEvent: the favourite of the current item.
  void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) override;
  // CSubscriptionMgrEvent: the creator's vcuid account (its user account
  // is the shared part's).
  void OnSubscribeVcuid(BSTR bstrId, LONG lError) override;
  void OnUnsubscribeVcuid(BSTR bstrId, LONG lError) override;
  void OnCheckVcuid(BSTR bstrId, LONG lError, LONG lState) override;
  // IDownRightMgrCallback
  void OnGetDownRight(BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) override;

  // For tests and the host's dumps. The column plays the frame's item.
  int GetPlayIndex() const { return m_nPlayIndex; }
  IRkData* GetCurrentItem() const { return m_spCurrentItem; }
  const CString& GetColumnName() const { return m_strColumnName; }
  BOOL IsClearAdCountPending() const { return m_bClearAdCountPending; }
  CNewFeedsRightMovieControls* GetRightList() const { return m_pRightMovieControls.get(); }
  IPwElement* GetDefaultPic() const { return m_pDefaultPic; }
  IPwElement* GetGameJumpTag() const { return m_pGameJumpTag; }
  IPwElement* GetGameIconButton() const { return m_pGameIconButton; }
  CReportSucceededTips& GetReportSucceededTips() { return m_ReportSucceededTips; }

 private:
  // Element handlers.
  void OnGameTagEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnVhAccountPageClick(IRkData* pData);
  void OnTagPageClick(IRkData* pData);
  void OnSubscribeClick(IRkData* pData);
  void OnWatchOfficialClick(IRkData* pData);
  void OnFollowClick(IRkData* pData);
  void OnDownloadClick(IRkData* pData);
  void OnMainPlayerClick(IRkData* pData);
  void OnPlayerCtrlContainerHover(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnRightListScroll(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnIgnoredEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  // The player frame's width less nLess (its dock gives the laid-out width),
  // the given height.
  void _ShrinkPlayerFrame(int nLess, int nHeight);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  // The root shown or hidden with its parent: the player area is checked again.
  void OnMessage_ParentVisibleChange(int bVisible);
  // A click inside the column gives the right list's scroll view the focus.
  HRESULT OnPreMessageRoot(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                           LRESULT* plResult, LONG_PTR lLast);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);

  // The list.
  void _RegisterObservers();
  void _InitModuleVids();
  void _RemoveNoInterestItems();
  void _RemoveRepeatedItems();
  void _ShowDefaultPic(BOOL bShow);
  // Once: the right-hand list, with its callback and no-interest event.
  void _CreateRightMovieControls(IRkData* pList, IChannelPageCallBack* pPageCallBack,
                                 IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                                 int nColumnCount);
  void _FitBottomBar();
  // Widths of the bar's left and right panels, of the player frame and of
  // the bottom frame.
  void _UpdateGameJumpTag(int nLeft, int nRight, int nPlayer);
  void _UpdateMainPlayerButton(int nLeft, int nRight, int nBottom);
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  int _ItemCount() const;
  IRkData* _ModuleRecord() const;

  // Play.
  BOOL _IsCanShowPlayer(BOOL bSkipMinimized, BOOL bSkipVisible);
  BOOL _IsCanPlay(BOOL bCheckBusy);
  BOOL _TryCreatePlayer();
  // Timer steps.
  void _OnDelayCreateTimer();
  void _OnTryPlayTimer() { _TryShowControl(); }
  void _OnHoverTimer() { _EvaluateHover(); }
  BOOL _TryShowControl();
  void _CheckShowControl(BOOL bSkipMinimized, BOOL bSkipVisible);
  void _OnShowControl(BOOL bShow);
  void _ShowPlayerContainer(BOOL bShow);
  void _HideCtrlContainerUnderCtrlWnd();
  BOOL _PlayChannelItem();
  void _OnTopWindowChanged();
  void _EvaluateHover();
  void _OnHoverChanged(BOOL bHover);
  int _GetPlayerState() const;
  void _StopPlayer();
  void _PausePlayer();
  BOOL _IsColumnBusy();

  // The bar under the player.
  void _UpdateItemInfo();
  BOOL _TryShowUserImage();
  void _UpdateGameTag();
  void _SetGameTagIcon(const CString& strPath);
  void _StatisicPosterInfo(int nCmd, const CString& strControl, const CString& strColumn);
  void _UpdateFollowState() { TFeedPlayerColumn::_UpdateFollowState(m_spCurrentItem); }
  void _CheckCreatorState();
  // A logout clears the pending account and the account buttons; a login
  // sends it and asks for the states again.
  void _OnLoggedOut();
  void _OnLoggedIn();

  // Host services.
  void _SubscriptionCall(HRESULT (IMivoSubscriptionMgr::*pfn)(BSTR), const CComBSTR& bstrId);
  void _FollowUser(const CComBSTR& bstrId) { _SubscriptionCall(&IMivoSubscriptionMgr::FollowUser, bstrId); }
  void _UnfollowUser(const CComBSTR& bstrId) { _SubscriptionCall(&IMivoSubscriptionMgr::UnfollowUser, bstrId); }
  void _CheckFollowUser(const CComBSTR& bstrId) { _SubscriptionCall(&IMivoSubscriptionMgr::CheckFollowUser, bstrId); }
  void _SubscribeVcuid(const CComBSTR& bstrId) { _SubscriptionCall(&IMivoSubscriptionMgr::SubscribeVcuid, bstrId); }
  void _UnsubscribeVcuid(const CComBSTR& bstrId) {
    _SubscriptionCall(&IMivoSubscriptionMgr::UnsubscribeVcuid, bstrId);
  }
  void _CheckVcuid(const CComBSTR& bstrId) { _SubscriptionCall(&IMivoSubscriptionMgr::CheckVcuid, bstrId); }
  void _ShowCreatorButton(BOOL bChecked);
  void _SetSubscribeTips();

  // The index of the current item in the feed list: the frame's play item
  // under the column's name.
  int& m_nPlayIndex = m_nPlayItem;
  // The column panel's content frame given to Create.
  CComPtr<IPwElement> m_pParentElement;
  CComPtr<IPwElement> m_pRightMoviesFrame;
  CComPtr<IPwElement> m_pPlayerFrame;
  CComPtr<IPwImageStatic> m_pDefaultPic;
  CComPtr<IPwElement> m_pBottomFrame;
  CComPtr<IPwScrollView> m_pRightMoviesScrollView;
  CComPtr<IPwElement> m_pRightScrollBar;
  std::unique_ptr<CNewFeedsRightMovieControls> m_pRightMovieControls;
  CComPtr<IPwStackPanel> m_pRightMoviesScrollPanel;
  CComPtr<IPwElement> m_pBottomPlayerLeftPanel;
  CComPtr<IPwElement> m_pBottomPlayerRightPanel;
  CComPtr<IPwElement> m_pVhImageTextStackPanel;
  CComPtr<IPwButton> m_pVhImageTextButton;
  CComPtr<IPwElement> m_pVhImageFrame;
  CComPtr<IPwElement> m_pUserHeadFrame;
  CComPtr<IPwImageStatic> m_pUserHeadDefault;
  CComPtr<IPwImageStatic> m_pUserBG;
  CComPtr<IPwButton> m_pSubscribeButton;
  CComPtr<IPwButton> m_pRecTagButton;
  CComPtr<IPwButton> m_pWatchOfficialButton;
  CComPtr<IPwButton> m_pMainPlayerButton;
  CComPtr<IPwButton> m_pDownloadButton;
  CComPtr<IPwImageStatic> m_pMovieImage;
  CComPtr<IPwControl> m_pPlayerCtrlContainer;
  CComPtr<IPwButton> m_pPlayerErrorButton;
  CComPtr<IPwElement> m_pGameJumpTag;
  CComPtr<IPwStatic> m_pGameIconText;
  CComPtr<IPwPicture> m_pGameIconImage;
  CComPtr<IPwButton> m_pGameIconButton;
  CComPtr<ILxEllipseImageStatic> m_pUserHeadEllipse;
  CComPtr<ILxImageStatic> m_pUserHeadRectangle;

  CComPtr<IRkData> m_spCurrentItem;
  CUserActionReporter m_ActionReporter;
  CString m_strLastPlayReportKey;
  CDownRightMgr m_DownRightMgr;
  std::unordered_set<std::wstring> m_setModuleVids;
  std::unordered_set<std::wstring> m_setNoInterestVids;
  BOOL m_bClearAdCountPending = TRUE;
  BOOL m_bShowGameJumpTag = FALSE;
  CJtPwButton m_MoreButton;
  MoreWnd m_MoreWnd;
  CReportSucceededTips m_ReportSucceededTips;
  // The account a click asked for while logged out, with its kind: sent
  // once the login succeeds.
  CComBSTR m_bstrPendingAccount;
  BOOL m_bPendingIsVcuid = FALSE;
  CComPtr<IRkData> m_spUserRecord;
  CComBSTR m_bstrTagName;
  CComBSTR m_bstrTagId;
  CString m_strPosterPlayStatisic;
  CString m_strGameTagText;
  int m_nFeedsPlayerFlag = 0;
  int m_nRightCardUpdates = 0;
  // Between the pointer entering the player's control container and leaving it.
};
