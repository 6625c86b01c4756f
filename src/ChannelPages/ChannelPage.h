#pragma once
// CChannelPage: the native channel page. It builds ui::UIChannelPage under
// the frame the panel gives it, asks the module-list model for its modules
// four at a time (cache first, then online), turns every module record into
// a column panel borrowed from the column pool, stacks the columns and gives
// them back when it is hidden, trimmed or destroyed. UI thread only.
//
// Split over several files: ChannelPage.cpp (structure, lifecycle, layout,
// requests and answers, column building), ChannelPageScroll.cpp (showing,
// switching, scrolling, timers, the visible-area pass), ChannelPageRecycle.cpp
// (recycling policy, page release, hide operations), ChannelPageEdits.cpp
// (column edits and targeted requests), ChannelPageHotSpots.cpp (the
// hot-spots player) and ChannelPageCallbacks.cpp (callback queries and
// channel attributes).
#include <functional>
#include <initializer_list>
#include <map>
#include <unordered_set>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "AccountPage/UserActionReporter.h"
#include "dromel/KboModel.h"
#include "ChannelData/ChannelDataLookups.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "TheaterEntry.h"
#include "mivomain/PlaySitePanel.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/TopFilterControls.h"
#include "ChannelData/ChannelDataLookups.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "ChannelPages/LoadStateMgr.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "InternalInclude/UnknownEventImpl.h"

struct IRkData;
struct IKboCHModuleListModel;
struct SharedReportInstance;
struct IPageAgeClock;
struct IDromelChannelData;
class CColumnPanel;
class IVideoStoreCallBack;
class CHotSpotsPlayerManager;
class CHotSpotsInsertColumnModel;
class CRankChannelListPage;
namespace ui {
class UIChannelPage;
}

inline constexpr int NAVIGATE_TYPE_SUBCHANNEL = 5;

// What recycling does with a column of a mode, given the pool's total and
// its idle panels of that mode: true keeps it in the pool.
bool ShouldPoolColumn(int emMode, std::size_t nPoolInstances, int nIdleOfMode);

class CChannelPage : public IChannelPageCtrl,
                     public IChannelPageCallBack,
                     public ILoadStateMgrCallBack,
                     public IUnknownEventImpl<IKboModelCallback>,
                     public CMivoAppLoginEvent,
                     public IUnknownEventImpl<IObserver>,
                     public std::enable_shared_from_this<CChannelPage> {
 public:
  CChannelPage();
  ~CChannelPage() override;

  void SetNavigateType(int nType) { m_nChannelPageType = nType; }
  void SetVideoStorePanel(IVideoStoreCallBack* pPanel) { m_pVideoStorePanel = pPanel; }
  // A feed tag's page: a tag page whose data node is marked as the feed
  // channel's ("specialChannelType" "channelNewFeeds").
  void SetNewFeedsTagPage(const CString& strTagId, const CString& strTagName);
  void SetTagInfo(const CString& strTagId, const CString& strTagName);
  // 1 on success, 0 when the model, the data manager, the parent frame or
  // the layout root cannot be had.
  int Init(IPwFrame* pParentFrame);
  // Undoes everything; a second call does nothing.
  void Destroy();
  CComPtr<IPwElement> CreatePageLayout(IPwElement* pParent);
  // Builds the error panel's tree under pParent; none when it cannot.
  CComPtr<IPwElement> CreateErrorPanelLayout(IPwElement* pParent);

  void Layout(int nColumnCount);
  void HideTopFilterScrollView(bool bHide);
  // Shows or hides the page's "ChannelScrollView".
  void ShowChannelScrollView(BOOL bShow);
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  // IKboModelCallback: the module-list answers, through the proxy.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bsContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;
  // The login sink's event; the other login events keep their empty bodies.
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  // IChannelPageCtrl
  // Hands every text of the exposure set, in order, to the shared report
  // instance's reporter while the page root is not hidden. The set stays.
  // The panel calls it when the page's element is shown again or hidden.
  void ReportPendingExposure(BOOL bUnused) override;
  void UpdatePage(BOOL bFromScratch) override;
  void SwitchTryRefreshList() override;
  void SetHotFilterIndex(BSTR bstrIndex) override;
  void UpdateChannelPageByRankSort() override;
  void UpdateFirstColumnData() override;
  void SetHotFilterText(BSTR bstrName) override;
  // Every hot-filter column (mode 2) selects its rank button for the text.
  void SetHotFilterColumnsSelection(BSTR bstrRankType) override;
  BOOL IsPageLoading() override { return m_bIsPageLoading || m_bIsStatusRefreshing; }
  void OnNetConnectionChanged(VARIANT_BOOL bConnected) override;
  void OnShowChannelPage() override;
  void OnHideChannelPage(BOOL bFlag) override;
  // The channel-list view is open on a channel of the old filter type.
  BOOL IsChannelListPageVisible() override;
  void RefreshChannelPage(BOOL bFlag) override;
  void OnSwitchChannelPage(BOOL bVisible) override;
  BOOL OnMinimizeMemory() override;
  // FALSE once a player column's notification answers non-zero.
  BOOL NotifyPlayerColumns() override;
  // For the panel's exposure question: the page counts as exposed while its
  // root is shown.
  BOOL IsPageExposed() override;
  void ScrollToTop() override;
  BOOL IsShowShortVideo() override;
  int GetLayoutColumnCount() override { return m_nLayoutColumnCount; }
  void ArmCacheTimer() override;
  BOOL HasColumnData() override;

  // IChannelPageCallBack
  void ReloadColumnByIndex(int nIndex) override;
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spMovieTemplateManager; }
  CString GetChannelPageID() override { return m_strChannelPageID; }
  // A card's poster keeps failing: the page's failed-picture retry runs
  // again in 7 s (one pass for all failures of that time).
  void OnMovieImageLoadFailed() override;
  BOOL IsChannelListPageVisibleEx() override;
  CString GetChannelReportText() override;
  BOOL HasTopPanelOffset() override;
  BOOL IsTopElementShown() override;
  BOOL IsShowingChannelList() override { return m_bIsShowingChannelList; }
  BOOL QueryTopFilterFrameState() override;
  BOOL IsTopGuessChaseHidden() override;
  BOOL HasSubChannelListColumn() override { return m_pSubChannelListColumn != nullptr; }
  IPwStackPanel* GetChannelScrollPanel() override { return m_spChannelScrollPanel; }
  IPwScrollView* GetChannelScrollView() override { return m_spChannelScrollView; }
  IPwScrollBar* GetChannelScrollBar() override { return m_spChannelScrollBar; }
  int GetNavigateType() override { return m_nChannelPageType; }
  int GetVisibleAreaTop() override;
  int GetVisibleAreaBottom() override;
  void RestackColumns() override;
  void OnShowChannelListPanel() override;
  void UpdateVisibleArea(int a, int b, int bSkipVisibilityCheck, int d) override;
  int GetHotSpotPlayerIndex() override { return m_nHotSpotPlayerIndex; }
  // The hot filter button the host asked for last (-1, empty: none).
  int GetSelectedHotFilterIndex() override { return m_nSelectedHotFilterIndex; }
  CString GetSelectedHotFilterName() override;
  void OnSetPlayerIndex(int nColumnIndex, int nMovieIndex, int bAutoNext, BOOL bNoScroll) override;
  void ResetHotSpotsPlayStateExcept(int nColumnIndex) override;
  void SetHotSpotsTopWrapperVisible(BOOL bVisible) override;
  void SetHotSpotsPlayerPos(int nSeconds) override;
  void SetHotSpotsHover(BOOL bHover) override;
  BOOL IsHotSpotsPlayerActive() override;
  int GetFilterMovieCount() override;
  int OnGetColumnIndex(BSTR bstrModuleId) override;
  void SetPageRefreshFlag(BOOL bFlag) override { m_bIsRetryRequested = bFlag; }
  void RequestNewModuleByCid(BSTR bstrCid, BOOL bFlag) override;
  // The guess-chasing row's selection: kept by the page for its cards and
  // passed to the first column of mode 65.
  void SetGuessChaseSelectedIndex(int nIndex) override;
  void SelectGuessChaseItem(int nIndex, int nFlag) override;
  int GetTopGuessChaseSelectedItem() override;
  void OnGuessChaseItemClick(const CString& strParam, BOOL bTopStrip) override;
  CString GetGuessChaseCid() override;
  CString GetGuessChaseParam() override {
    return m_strGuessChaseParam.m_str ? CString(m_strGuessChaseParam.m_str) : CString();
  }
  void RequestNewModuleByCidIntenal(BSTR bstrCid, BOOL bFlag);
  void OnChannelPageUpdateFailed() override;

  // Hot-spots player (the page's side).
  void SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                              IRkData* pPos) override;
  void SetHotSpotsPlayerManager(CHotSpotsPlayerManager*& pManager);
  BOOL _TakeHotSpotsPlayerManager();
  // Makes the hot-spots player manager ready for a short-video page.
  void PrepareHotSpotsPlayer();
  void _UpdateHotSpotPlayerByScroll(int x, int y, BOOL bForce);
  void NotifyHotSpotsPlayerVisibility(bool bVisible) override;
  CHotSpotsPlayerManager* GetHotSpotsPlayerManager() const { return m_pHotSpotsPlayerManager; }
  // The host's play-site panel of the page (null clears); each layout gives
  // it the page's column count.
  void SetPlaySitePanel(IPlaySitePanel* pPanel) { m_pPlaySitePanel = pPanel; }
  IPlaySitePanel* GetPlaySitePanel() const { return m_pPlaySitePanel; }

  // Recycling and release.
  void RecycleColumnPanel();
  // As Destroy, but columns worth keeping go back to the pool for the next
  // page instead of being destroyed.
  void ReleaseInstance();
  void _RecycleColumnCards();
  void _ReleaseFeedColumnPlayers();
  void _ReleaseShortVideoColumnPlayer();
  void _ReleaseHotSpotsPlayerManager();

  // Column edits.
  void _ClearCurShowingPageByNewCidRequest(BOOL bFlag);
  // A short-video feed of more than 40 columns (beyond its start) loses one
  // set of hot-spots columns.
  void _TrimHotSpotColumns();
  void _DeleteHotSpotColumnData();
  void _DeleteHotSpotColumnDataWhenHaveNormalColumn();
  BOOL _CreateChannelListColumn();
  BOOL _CreateFilterListColumn();
  CColumnPanel* _MakeChannelListColumn();
  // The channel-list column that closes a list whose modules have all come.
  void _AddChannelListColumnAtListEnd();
  static int _CalcRankGridWidth(int nColumnCount, int nCellWidth5, int nCellWidth);
  void OnInsetNewColumn(IRkData* pReplyList, int nColumnIndex, BSTR bstrModuleId) override;
  void RequestHotSpotsInsertColumn(BSTR bstrVid, int nColumnIndex) override;
  void OnRemoveNointerestColumnPanelFromUI(int iHosSpotsColumnIndex, IRkData* pModule) override;
  void ToggleHotSpotsPlay(int nColumnIndex) override;
  int GetHotSpotsIndexOffset(int nColumnIndex) override;
  int GetHotSpotsItemCount(int nColumnIndex) override;
  int GetHotSpotsPlayingCardIndex() override;
  int GetFeedStreamStartIndex() override { return m_nFeedStreamStartIndex ? m_nFeedStreamStartIndex : -1; }
  BOOL IsPageVisible() override;
  // Whether the error panel offers network repair: asks the one page-state
  // service object of the process, made on first use.
  static BOOL IsNetRepairEnabled();
  // Tells the process's page-state service the page's state.
  static void ReportPageState(const CString& strPageId, LONG lState);

  // ILoadStateMgrCallBack
  bool IsLoadStateOnTop() override;
  bool IsListAtEnd() override;
  bool IsEndTipWanted() override;
  CString GetBottomLinkText() override;

  // Error panel and load states (ChannelPageLoadState.cpp).
  void ShowLoadState(int nState) override;
  void ShowLoadingState() override;
  // The load-state doors of columns and strips.
  void OnChannelListLoading(const CString& strValue, int b) override;
  void OnChannelListLoadingState(const CString& strValue) override;
  void ShowPageLoading() override;
  void ShowPageLoadState(int nState) override;
  void _ShowStatusPanel(int nFlag) override;
  int GetBottomStateWidth() override;
  void OnBottomLinkShown() override;
  void ShowEndOfListState(const CString& strText, int nDuration, int nValue, BOOL bFlag) override;
  void ShowEndOfListState(const CString& strText, int nDuration, int nValue) override;
  void HideStatusPanel(BSTR bstrText, int nDuration, int nReserved, int bFlag) override;
  IChannelPageCallBack* GetRegisteredChannelPage() override;
  void OnRetryButtonClick(IRkData* pData);
  void OnNetRepairButtonClick(IRkData* pData);
  CChannelPageLoadStateMgr* GetLoadStateMgr() const { return m_pLoadStateMgr.get(); }

  // Video brief window (ChannelPageBrief.cpp). The report texts of items
  // come from the program's click report builder (BuildItemReport: kind 2
  // click query, kind 3 source text, scene "CHANNELPAGE", the page id as the
  // page name); tests may put another builder in its place (an empty one
  // builds nothing).
  using ItemReportBuilder =
      std::function<CString(IRkData* pItem, int nKind, const CString& strScene, const CString& strPageId)>;
  static ItemReportBuilder SetItemReportBuilder(ItemReportBuilder builder);
  void _ShowOutsideVideoBriefWnd(const RECT& rcItem, BOOL bFlag, IRkData* pItem);
  void _ShowVideoBriefWndForItem(IPwElement* pElement, BOOL bFlag, IRkData* pItem);
  void CloseVideoBriefWnd(int nFlag, int emColumnMode) override;
  // A card asks for its item's brief window; the window calls the card back.
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strPlayStatistic, int nKind,
                           IVideoBriefWndCallback* pCallback, int nValue) override;
  void CloseVideoBrief() override;
  void SetCurTabText(const CString& strText) { m_strCurTabText = strText; }

  // Element messages and geometry (ChannelPageMessages.cpp).
  // The pre-message hook of "ChannelScrollView": a wheel turn up over the
  // view folds the unfolded option rows of the top filter bar (and is
  // consumed) while the channel list or a sub-channel page shows. Answers 0.
  HRESULT OnPagePreMessage(IPwElement* pSender, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                     LONG_PTR lLast);
  // The page's top filter bar for the wheel hook (not owned; null: none).
  void SetTopFilterBar(IPageTopFilterBar* pBar) { m_pTopFilterBar = pBar; }
  HRESULT OnPageElementMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult);
  void OnScrollBarNotify(int nCode);
  void OnScrollViewMessage104();
  void OnFrameSizeChanged(IPwElement* pElement, tagBaseArg* pArg);
  void _LayoutFeedsColumns();
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  int GetTopAreaHeight() override;
  int GetChannelScrollFrameHeight() override;
  int GetPageContentHeight() override;
  CString GetTagId() override;
  CString GetTagName() override;
  BOOL IsScrollBarDragging() const { return m_bIsScrollBarDragging; }
  CTheaterEntry& GetTheaterEntry() { return m_TheaterEntry; }

  // Hot filter clicks, sub-channels and rank sorting (ChannelPageFilters.cpp).
  void OnHotFilterButtonClick(BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstrFilterKey, int nValue,
                              BSTR* pbstrIndex) override;
  void OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                              int nValue) override;
  void OnHideChannelListPanel() override;
  void OnHideChannelListPage() override;
  void OnChooseRankType(BSTR bstrSubChannelName, int nRankType) override;
  void OnBottomLinkClick(BSTR bstrName) override;
  // The whole rank list of a module over the page (ChannelPageRankList.cpp).
  void ShowRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType,
                           BSTR bstrPageContext) override;
  void HideRankChannelList() override;
  void RefreshRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType,
                                 BSTR bstrPageContext) override;
  CRankChannelListPage* GetRankChannelListPage() const { return m_pRankChannelListPage.get(); }
  BOOL IsShowingSubChannelPage() const { return m_bIsShowingSubChannelPage; }
  const CString& GetChoosedButtonName() const { return m_strChoosedBtnName; }
  CHotFilterControls* GetTopHotFilterControls(IHotFilterPanelCallback* pCallback) override;
  CTopFilterControls* GetTopFilterControls(IChannelListControlCallback* pCallback) override;
  CTopGuessChaseControls* GetTopGuessChaseControls(IGuessChaseControlCallback* pCallback,
                                                   IColumnPanelCallBack* pColumnCallBack, int nReserved, int nUnused1,
                                                   int nUnused2) override;
  CTopGuessChaseControls* GetOwnTopGuessChaseControls() const { return m_pTopGuessChaseControls; }
  void FocusChannelListFilter(int nValue1, int nValue2) override;
  void FocusChannelListFilter(FilterMap* pValues, FilterMap* pTexts) override;
  void AdjustScrollViewForTopFilter(bool bFlag) override;

  // Read by the panel and by tests.
  const std::map<std::wstring, CColumnPanel*>& GetColumnPanels() const { return m_mapColumnPanel; }
  // While recording, each refresh pass notes the columns it tells, in order.
  void RecordColumnsTold(bool bRecord) {
    m_bRecordColumnsTold = bRecord;
    m_vecPassesTold.clear();
  }
  std::vector<std::vector<CColumnPanel*>> TakeColumnsTold() { return std::exchange(m_vecPassesTold, {}); }
  const std::vector<int>& GetColumnStates() const { return m_vecColumnState; }
  IPwElement* GetPageRoot() const { return m_spPageFrame; }
  // The animation sink as the framework is given it; none once released.
  IPwAnimationEvent* GetAnimationEvent() const { return m_pAnimationEvent ? m_pAnimationEvent->Get() : nullptr; }
  IPwElement* GetPageFrame() override { return m_spPageFrame; }
  int GetPageContext() const { return m_nPageContext; }
  BOOL IsListEnd() const { return m_bIsListEnd; }
  BOOL IsErrorPanelShown() const { return m_bIsErrorPanelShown; }
  int GetMinMemoryColumnCount() const { return m_nMinMemoryColumnCount; }
  CColumnPanel* GetShortVideoTopColumn() const { return m_pShortVideoTopColumn; }
  CColumnPanel* GetChannelListColumn() const { return m_pChannelListColumn; }
  CColumnPanel* GetFilterListColumn() const { return m_pSubChannelListColumn; }
  int GetHotSpotMovieIndex() const { return m_nHotSpotMovieIndex; }
  BOOL IsScrolling() const { return m_bIsScrolling; }

  // Request and answer.
  int _KboModuleListRequest(int emGetMethod, const CString& strPageContext, LONG lModuleCount, LONG lIsGetNewPage,
                            BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend, const CString& strRankType,
                            const CString& strCid);
  void _RequestNextPage(BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsScroll);
  void _UpdatePage();
  BOOL _GetChannelList();
  int _GetChannelListCount();

 private:
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnScrollAnimationTimer(UINT nTimerId);
  HRESULT OnAnimationEvent(IPwAnimation*, LONG, IPwElement*) { return 0; }
  void OnScrollViewScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void _OnPageScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void _OnScrollToEnd(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarDragEnd(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarChannelListEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnReturnTopClick(IRkData* pData);
  void _BuildRemainingColumns();
  void ApplyVertColumnSettings();
  // Size of "ChannelScrollPanel" on pages with the rank background: a grid of
  // rank cells, or a plain column on a star rank page.
  void _LayoutRankPageBackground(BOOL bShowRankBg, BOOL bIsStarRankPage);
  // Logs the card pool's counts.
  // Binds the page root for the host's reports ("page_home_channel").
  void _BindPageReport();
  void _OnSecondPageShownFollowUp(int uResultCode);
  void _OnShortVideoSecondPageFollowUp(int uResultCode);
  void _OnListEndSecondPageFollowUp(int uResultCode);
  void _RequestNextPageFollowUp(int uResultCode);
  // The bottom strip stays after the last column.
  void _ShowChannelListBottom();
  void _ScrollToHotSpotPlayerColumn(BOOL bNoScroll);
  int _GetColumnsHeight();
  // The columns' heights with the top filter bar's sort row standing in for
  // each channel-list column; 0 without columns.
  int _GetContentHeight();
  // The player manager's card goes to the column the hot-spots player is in.
  void _ApplyHotSpotPlayerIndex();
  // The screening-room columns' timed updates stop while the page is hidden
  // and start again when it is shown.
  void _StopColumnTimers();
  void _StartMovieTheaterTimers();
  // A sub-channel page's frames keep clear of its top filter bar, which
  // takes the page's hot filter once the list is scrolled to it.
  void _UpdateSubChannelTopFilter(int y);
  // The guards both hot-spots trims share; false when there is nothing to trim.
  bool _CanTrimHotSpots(const wchar_t* pszFunc);
  void _ForgetHotSpotPlayerColumn(const wchar_t* pszFunc);
  // Removes the run of feed modules from position nStart on (at most ten),
  // together with their columns and states, and shifts what follows by the
  // number removed. Answers that number.
  int _TrimHotSpotModules(const wchar_t* pszFunc, int nStart);
  void _FixScrollAfterTrim(const wchar_t* pszFunc, int nRemoved);

  bool _IsCurrentTab() const;
  bool _RunOnce(int nKey) { return m_setOnceKeys.insert(nKey).second; }
  void _PostDestroyRequest();
  void _OnOnlineNewPageFinished(BOOL bHasNext, int uResultCode, BSTR bsContext);
  void _RequestFinishOldPageUpdateGeneralColumn(BOOL bHasNext, int uResultCode, BSTR bsContext);
  void _OldPageUpdateGeneralColumnEnd(BOOL bHasMore, int uResultCode);
  void _RequestShowingColumnData(BOOL bFromUpdatePage);
  void _RefreshNormalChannelPage(BOOL bFromUpdatePage);
  void _DropHotSpotColumnsForRefresh();
  void _RefreshChannelPageWhenLoginChange();
  // The store panel's current channel: its sub-channel when one is set,
  // else its tab (the host's tab without a panel).
  CString _GetStoreCurChannelID() const;
  // "cid=<first cid>" of a guess-chasing page, kept in m_strGuessChaseParam.
  CString _GetGuessChasingPageFirstCidOrLid(IRkData* pItem);
  void _RemoveNeedOffLineColumn();
  void _RemoveColumnPanelById(const CString& strModuleId);
  void _DestroyColumnPanelByModuleId(const CString& strModuleId);
  void _PreCreateColumnInstances();
  void _UpdateAllColumnPanel(int emGetMethod, int nPageContext, BOOL bRefreshByUser);
  void _UpdateColumnPanelByIndex(int nIndex, BOOL bRefreshByUser);
  void _OnChannelScroll(BOOL bScrolling, BOOL bHotSpotFlag, BOOL bListFlag);
  CColumnPanel* _GetColumnPanelByIndex(int nColumnIndex);
  void _DestroyColumn(CColumnPanel* pPanel);
  // "ReturnTopPanel" shows once the list is scrolled past one view.
  void _UpdateReturnTopPanel();
  void _UpdateTopGuessChaseStrip(int y);
  // Destroy and ReleaseInstance; the columns are kept in the pool or destroyed.
  void _Teardown(bool bRecycleColumns);
  // A panel leaves the page: every pointer the page keeps to it goes too.
  void _ForgetColumn(CColumnPanel* pPanel);
  void _GiveBackColumn(CColumnPanel* pPanel, bool bDestroy);
  void _ShowErrorPanel(BOOL bShow);
  // Whether the page has nothing to show (ChannelPageLoadState.cpp).
  BOOL _IsShowErrorPanel();
  // Load states through the load-state manager (ChannelPageLoadState.cpp).
  void _ShowLoadingState();
  void _ShowLoadState(int nState);
  void _HideStatusPanel(const CString& strText, int nDuration, int nReserved, int bFlag);
  void _OnFirstPageLoaded();
  void _OnlineFirstScreenLoaded(BOOL bSuccess);
  void _OnFirstPageLoadedDelayTimer();
  void _OnSecondPageLoaded(BOOL bSuccess);
  void _ReportFirstShow(BOOL bSuccess);
  void _NotifyPageLoadProcessFinished();
  void _EnsureObserverService();
  void _Broadcast(const wchar_t* pszTopic, const wchar_t* pszParam);
  CComPtr<IRkData> _GetModule(int nIndex);
  CString _ChannelAttribute(const wchar_t* pszKey);

  // Timer sinks, listeners, sub-objects.
  CRkTimerCallbackPtr<CChannelPage> m_spTimerCallback;
  CRkTimerCallbackPtr<CChannelPage> m_spScrollTimerCallback;
  CPwEventListenerHelper<CChannelPage> m_eventHelper;
  // The page's animation sink; its handler does nothing. Deleted by the
  // page's release.
  std::unique_ptr<CPwAnimationEventPtr<CChannelPage>> m_pAnimationEvent;
  // Cleared by the destructor: posted destroy requests of a gone page do nothing.
  std::shared_ptr<bool> m_spAlive = std::make_shared<bool>(true);

  int m_nScrollFrom = 0, m_nScrollTo = 0, m_nScrollSteps = 0, m_nScrollStep = 0;
  BOOL m_bIsScrolling = FALSE;
  BOOL m_bIsScrollPinned = FALSE;  // 0: a reached bottom pulls the position back by one
  int m_nLastDragPosition = 0;
  int m_nScrollEventCount = 0;
  DWORD m_dwLastRefreshTick = 0;
  DWORD m_dwLoadStartTick = 0, m_dwFirstPageTick = 0, m_dwSecondPageTick = 0;
  DWORD m_dwUpdateStartTick = 0, m_dwUpdateEndTick = 0;  // the last column build
  BOOL m_bIsPageLoadProcessFinished = FALSE;
  CUserActionReporter m_UserActionReporter{SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")};
  SharedReportInstance* m_pReportInstance = nullptr;  // process-wide, fetched once
  // Asks the channel's filter definitions ahead (filtered channel-list channels).
  CFilterDataHelper m_FilterDataHelper{nullptr};
  int m_nLastLayoutColumnCount = 0;
  int m_nLayoutColumnCount = 6;
  int m_nSpecialPage = 0;
  std::map<std::wstring, CColumnPanel*> m_mapColumnPanel;
  // The hot-filter columns of m_mapColumnPanel in its order; rebuilt after
  // the column set changes (_OnColumnSetChanged).
  std::vector<CColumnPanel*> m_vecHotFilterColumns;
  BOOL m_bHotFilterColumnsKnown = FALSE;
  // Set when the column set changes: a refresh pass whose told column
  // changed it goes on in the map as it then stands.
  bool m_bColumnSetChanged = false;
  bool m_bRecordColumnsTold = false;
  std::vector<std::vector<CColumnPanel*>> m_vecPassesTold;
  void _OnColumnSetChanged() {
    m_bColumnSetChanged = true;
    m_bHotFilterColumnsKnown = FALSE;
  }
  int _HighestFilledIndex();
  std::vector<int> m_vecColumnState;
  int m_nCurShowingCount = 0;
  BOOL m_bIsPageLoading = FALSE, m_bIsLastPageLoading = FALSE, m_bIsStatusRefreshing = FALSE;
  int m_nPageContext = 0;
  BOOL m_bIsLastPage = FALSE;
  BOOL m_bIsShowingColumnDataRefreshing = FALSE;
  int m_nMinMemoryColumnCount = 8;
  int m_nMinMemoryPageCount = 2;

  CComPtr<IPwFrame> m_spParentFrame;
  std::shared_ptr<ui::UIChannelPage> m_spPageLayout;
  CComPtr<IPwElement> m_spPageFrame;
  CComPtr<IPwElement> m_spChannelScrollFrame, m_spTopFilterFrame, m_spChannelStackPanelFrame;
  CComPtr<IPwScrollView> m_spChannelScrollView;
  CComPtr<IPwStackPanel> m_spChannelScrollPanel;
  CComPtr<IPwScrollView> m_spTopFilterScrollView;
  CComPtr<IPwStackPanel> m_spTopFilterScrollPanel, m_spChannelStackPanel;
  CComPtr<IPwScrollBar> m_spChannelScrollBar;
  CComPtr<IPwElement> m_spErrorPanelHolder;
  CComPtr<IPwElement> m_spReturnTopPanel, m_spReturnTopBtn;
  CComPtr<IPwElement> m_spRankChannelListPageContainer, m_spTheaterEntryPanel;
  std::unique_ptr<CRankChannelListPage> m_pRankChannelListPage;
  std::unique_ptr<CHotSpotsInsertColumnModel> m_pHotSpotsInsertColumnModel;

  CColumnPanel* m_pChannelListColumn = nullptr;
  CColumnPanel* m_pSubChannelListColumn = nullptr;
  // The columns of the given modes, in map order.
  std::vector<CColumnPanel*> _ColumnsOfModes(std::initializer_list<int> modes) const;
  // The two channel-list columns, each when the page has it.
  template <typename Fn>
  void _ForEachChannelListColumn(Fn fn) {
    for (CColumnPanel* p : {m_pChannelListColumn, m_pSubChannelListColumn})
      if (p) fn(p);
  }
  CColumnPanel* m_pShortVideoTopColumn = nullptr;

  CComPtr<IDromelChannelData> m_spDromelService;
  CComPtr<IRkData> m_spChannelList;
  CComPtr<IRkData> m_spChannelNode;
  CComPtr<IKboCHModuleListModel> m_spKboCHModuleListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spKboCallbackProxy;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<IUnknown> m_spLogin;
  CComPtr<IPageAgeClock> m_spPageCacheClock;
  LONG m_nPageCacheClockId = -1;

  BOOL m_bIsShowingChannelList = FALSE, m_bIsShowingSubChannelPage = FALSE;
  // The channel-list column closes the list and shows with the columns.
  BOOL m_bChannelListClosesList = FALSE;
  // A filter choice went to the channel-list column since it last showed the whole channel.
  BOOL m_bChannelListFiltered = FALSE;
  // Set while that column is made: its creation asks for the channel-list
  // view, which only a filter choice opens.
  BOOL m_bAddingListEndColumn = FALSE;
  CHotSpotsPlayerManager* m_pHotSpotsPlayerManager = nullptr;  // not owned
  IPlaySitePanel* m_pPlaySitePanel = nullptr;  // the host's
  int m_nHotSpotPlayerIndex = -1;
  int m_nHotSpotMovieIndex = -1;
  int m_nFeedStreamStartIndex = 0;  // the hot-spots base index: module whose "FeedStreamStart" is 1
  BOOL m_bHotSpotDataDeleted = FALSE;
  int m_nSelectedHotFilterIndex = -1;
  CComBSTR m_strSelectedHotFilterName;
  BOOL m_nNewModuleRequestArg = FALSE;
  CString m_strTopic;  // "channel.topic.<page id>.new" once a brief window was prepared
  BOOL m_bShowShortVideo = FALSE, m_bIsFeedsAndColumnPage = FALSE;
  BOOL m_bIsTagPage = FALSE;
  CString m_strTagId, m_strTagName;
  BOOL m_bIsHaveHotFilter = FALSE;
  // The user asked for the update: the retry button or a refresh.
  BOOL m_bIsRetryRequested = FALSE;
  std::vector<int> m_vecPreCreateColumnModes{4, 7, 5, 10, 8};
  std::vector<int> m_vecPreCreateColumnCounts{4, 5, 3, 3, 3};
  int m_nPreCreateIndex = 0, m_nPreCreatedCount = 0;
  int m_nScrollFrameTopMargin = 46;
  int m_nTopFilterFrameHeight = 34;
  // The top frame of the feeds page, and of a page led by filter tiles.
  static constexpr int kTallTopFrameHeight = 122;
  BOOL m_bIsRankChannelListPage = FALSE;
  int m_nStackFrameTopMargin = 34;
  CString m_strSpecialChannelType;
  BOOL m_bIsGuessChaseSpecialChannel = FALSE, m_bIsFeedsSpecialChannel = FALSE;
  // The cid the guess-chase page last asked modules for.
  CComBSTR m_strGuessChaseParam;
  BOOL m_bGuessChaseLoginChanged = FALSE;
  BOOL m_bLoginChangedWhileLoading = FALSE;
  BOOL m_bThrottleScrollUpdate = TRUE;

  // Request state.
  LONG m_lRequestId = 0;
  BOOL m_bIsFirstBatchShowing = FALSE;
  BOOL m_bRequestPending = FALSE;
  BOOL m_bUseRefreshMethod = FALSE;
  BOOL m_bIsListEnd = FALSE;
  BOOL m_bCanAutoRequestNextPage = TRUE;
  int m_nRefreshRequestIndex = 0, m_nRefreshRequestCount = 0, m_nRefreshResultCodes = 0;
  BOOL m_bIsBackgroundLoaded = FALSE;
  CString m_strSortParam;
  std::function<void()> m_fnPendingCidRequest;
  BOOL m_bIsFirstPageLoaded = FALSE;
  BOOL m_bIsFirstShowReported = FALSE, m_bIsSecondPageLoaded = FALSE, m_bIsOnlineFirstScreenLoaded = FALSE;
  BOOL m_bShowTopFilterFrame = FALSE;
  BOOL m_bForwardBottomToColumns = FALSE;
  BOOL m_bIsErrorPanelShown = FALSE;
  int m_nLastLoadState = -1;
  bool m_bDestroyed = false;
  // Error panel and load states (ChannelPageLoadState.cpp).
  BOOL _EnsureLoadStateMgr();
  // The page kept under the id back to state 0, then the end of the list.
  void _ShowEndOfListState();
  // Column-facing answers (ChannelPageCallbacks.cpp).
  void MoveBottomStateToLast(int nValue, const CString& strText) override;
  CHotFilterControls* HasLeadColumn() override;
  void HideChannelListBottom() override;
  int GetChannelListTopOffset() override;
  BOOL HasChannelListColumn() override;
  // The hot filter bar of the page's first mode-2 column (map order).
  CHotFilterControls* GetHotFilterControls() override;
  CString GetHotFilterCurrentName() override;
  int GetHotFilterRankSortIndex() override;
  CHotFilterControls* _GetListPageHotFilterBar();
  // The selected tab of the page's hot-filter bar (pages of kinds 2 and 5):
  // its text and index; empty and 0 without a bar.
  CString GetHotFilterTabText() override;
  int GetHotFilterTabIndex() override;
  CHotFilterControls* _GetTabHotFilterBar();
  CString GetRegisteredPageText() override;
  int GetListAreaHeight() override;
  int GetColumnAreaHeight() override;
  // The page the panel keeps under this id (when another) shows state 0.
  void _ResetOwnerPageLoadState();
  // That, and this page's own load state 0.
  void _ResetRegisteredPageLoadState();
  void _ReleaseErrorPanel();
  CChannelPage* _GetRegisteredChannelPageObject();
  std::unique_ptr<CChannelPageLoadStateMgr> m_pLoadStateMgr;
  CComPtr<IPwElement> m_spErrorPanel, m_spButtonRetry, m_spButtonNetRepair;
  // Video brief window (ChannelPageBrief.cpp).
  BOOL _EnsureVideoBriefWnd();
  CString _BuildItemReport(IRkData* pItem, int nKind);
  CComPtr<IVideoBriefWnd> m_pVideoBriefWnd;
  CString m_strCurTabText;
  // Element messages (ChannelPageMessages.cpp).
  void _AttachPageMessages();
  void _DetachPageMessages();
  CPwMessageListenerHelper<CChannelPage> m_messageHelper{this};
  CPwMessageListenerPtr<CChannelPage> m_preMessageListener{this};
  CComPtr<IPwMessageSupporter> m_spPreMessageSupporter;  // the scroll view's, while listened to
  IPageTopFilterBar* m_pTopFilterBar = nullptr;
  void OnPreScrollViewMessage(IPwElement* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult);
  BOOL m_bIsScrollBarHover = FALSE;
  BOOL m_bIsScrollBarDragging = FALSE;
  // The screening-room entry, bound to "TheaterEntryPanel" by Init.
  CTheaterEntry m_TheaterEntry;
  // Hot filter clicks (ChannelPageFilters.cpp).
  void _OnHotFilterClick(const CString& strButton, const CString& strFilterName, const CString& strFilterId,
                         const CString& strKind, int nValue, bool bCallbackForm);
  bool _IsSubChannelOfType5(const CString& strFilterId);
  CHotFilterControls* _GetPageHotFilterControls();
  CString m_strChoosedBtnName, m_strFilterName, m_strFilterId;
  // After a channel list filter takes focus: back to the top, then below a shown top filter bar.
  void _ScrollToFocusedFilter();
  void _DestroyFilterBars(bool bWithGuessChaseStrip);
  void _DestroyGuessChaseStrip();
  CHotFilterControls* m_pTopHotFilterControls = nullptr;  // owned; deleted by _DestroyFilterBars
  CTopFilterControls* m_pTopFilterControls = nullptr;     // owned; deleted by _DestroyFilterBars
  CTopGuessChaseControls* m_pTopGuessChaseControls = nullptr;  // owned; deleted by _DestroyFilterBars

  // Once-per-page guards: keys already run on this page.
  std::set<int> m_setOnceKeys;
};
