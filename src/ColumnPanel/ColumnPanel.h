#pragma once
// CColumnPanel: the host of one column of a channel page. It owns the
// column's element tree (ui::UIColumnTemplate), keeps the module record and
// the page that shows it, runs the row of the mode table that makes the title
// bars and the content controls of the mode, and is lent from page to page by
// the column pool (ColumnInstanceManager.h).
//
// The content controls of the other column subsystems (players, carousels,
// lists ...) are made by the mode table's builders (ColumnModeFactory.cpp)
// and held through the column-content interface, one of each kind; each
// holds the column's values and a root frame in the column.
#include <memory>
#include "ChannelData/ColumnModes.h"
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"
#include "dromel/KboModel.h"
#include "IColumnInstance.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "StoreCore/ColumnModeHeights.h"
#include "StoreCore/AlbumRowCallBack.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnPanel/ColumnContentSlot.h"
#include "ColumnPanel/ColumnModeTable.h"

struct IRkData;
class IChannelPageCallBack;
class CColumnTitleControls;
class CMoviesControls;
class CColumnContentFrame;
class CColumnPlayerContentFrame;
class ColumnMoviesControlsHolder;
class CAccountCidListControls;
class CAlbumCoreTitleControls;
class CAlbumPlayerMovieControls;
class CBaseControls;
class CBigMoviePanelWrapper;
class CChannelListControls;
class CColumnADControls;
class CColumnContentGameMatch;
class CColumnMyGamesContainer;
class CColumnPageControls;
class CColumnSportMatchControls;
class CColumnStarHeadControls;
class CCycleImageColumnPanel;
class CCycleImageRightChaseColumnPanel;
class CCycleImageRightChaseExpandColumnPanel;
class CFocusImageBingeWatchingColumnPanel;
class CGuessChasePlayerMovieControls;
class CGuessChasingMovieListPanel;
class CHotFilterControls;
class CHotSpotsPlayerMovieControls;
class CNewFeedsPlayerMovieControls;
class CPieceMoviesControls;
class CPlayerMovieControls;
class CRankHotSearchControls;
class CRankMovieControls;
class CRankStarRepresentativeMoviesPanel;
class CSeedMovieControls;
class CShortToLongVideoControls;
class CShortVideoPlayerMovieControls;
class CSportPlayerMovieControls;
class CTopFollowTVControls;
class CTopGuessChaseControls;
class CTopGuessChaseFilterControls;
class CExpandOrRecoverAlbum;
class CDataPreLoadsAlbumList;
class CAlbumControls;
class CTopFilterControls;
class ICCycleImageExpandColumnPanelCallback;

class CColumnPanel : public IColumnInstance,
                     public IColumnPanelCallBack,
                     public IColumnPanelInformationProvider,
                     public IAlbumRowCallBack,
                     public IHotFilterPanelCallback,
                     public IChannelListControlCallback,
                     public IUnknownEventImpl<IKboModelCallback>,
                     public IGuessChaseMovieListControlCallback,
                     public IGuessChaseControlCallback {
 public:
  CColumnPanel();
  // Takes a content into the column (the mode table's builders use it): it
  // goes among the others in the order of its kind and is reached only
  // through the column-content operations from then on. 0 for a second
  // content of a kind the column already holds.
  BOOL AddContent(std::unique_ptr<IColumnContent> spContent);
  CColumnPanel(const CColumnPanel&) = delete;
  CColumnPanel& operator=(const CColumnPanel&) = delete;
  ~CColumnPanel() override;

  // The module's style as the panel was built for it: the pool's key. It
  // stays when the grid drops rows (see GetColumnTemplateMode): a panel that
  // dropped rows lacks parts the lower mode builds (mode 7's mask title bar).
  int GetColumnMode() override { return m_emModuleStyle; }

  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
              IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex, const CString& strChannelId,
              BOOL bFlag, ICCycleImageExpandColumnPanelCallback* pExtraCallback);
  BOOL ResetParentFrame(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                        IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex, BOOL bFlag,
                        ICCycleImageExpandColumnPanelCallback* pExtraCallback);
  void PreCreateColumn(const CString& strPageId, int emMode, IChannelPageCallBack* pPage, int nColumnCount,
                       LONG lColumnIndex, BOOL bFlag, ICCycleImageExpandColumnPanelCallback* pExtraCallback);
  BOOL ReleaseParent() override;
  void Destroy() override;

  void Layout(int nColumnCount);
  void UpdateChannelListSize(BOOL bListFlag);
  // The column takes the page's content height, less the room above it.
  void FitColumnToPageHeight();
  // A channel-list column at nTop shows the page's top filter bar folded
  // once the page is scrolled past the list's own filters, else hides it.
  void _FollowTopFilterBar(int nTop);
  int GetColumnBottom();
  // The root's size (zero without a root) and setting it.
  SIZE GetColumnSize();
  void SetColumnSize(int cx, int cy);
  IRkData* GetColumnList() { return m_spColumnList; }
  void InVisibleArea(int nTop, int nBottom, BOOL bIgnored, BOOL bListFlag);
  IPwElement* GetRootFrame() const { return m_spColumnTemplate; }
  // The page that made an idle panel is going: forget it.
  void ForgetPageCallback(IChannelPageCallBack* pPage) override;
  IChannelPageCallBack* GetPageCallback() const { return m_pChannelPageCallBack; }

  // What the page asks of and tells its columns.
  BOOL IsPlayerColumn() const { return m_bIsPlayerColumn; }
  // A player content of this player column plays a video now.
  virtual BOOL IsPlayerPlaying() const;
  virtual int NotifyPlayerContents() { return 0; }
  virtual BOOL IsColumnVisible();
  BOOL IsChannelListAtEnd();
  BOOL IsGuessChasingListAtEnd();
  virtual void DropTopHotFilterControls() { ClearSecondHotFilterControls(); }
  // The hot filter bar of a mode-2 column; null otherwise.
  CHotFilterControls* GetLeadHotFilterControls();
  virtual void DropTopFilterControls() {
    ClearTopFilterControls();
    m_pTopGuessChaseControls = nullptr;
  }
  // The page's guess-chase strip this column asked for (mode 65).
  CTopGuessChaseControls* GetTopGuessChaseControls() const { return m_pTopGuessChaseControls; }
  // The grids give their cards back to the pool / bind them again.
  void RecycleMovieTemplate();
  void ResetMovieTemplate(BOOL bVisible, int a, int b, int c);
  // Whether InVisibleArea or ResetMovieTemplate can do anything here: a
  // channel-list column, a grid or a content that hears them. What it
  // answers changes only when ContentsRevision does.
  bool HearsVisibleArea() const;
  // Counts, over every column, the changes of a column's mode, contents
  // and grids.
  static unsigned ContentsRevision() { return s_nContentsRevision; }
  // Timer 59: a column whose record asks for it ("TimingUpdateMovieTheater",
  // at least 60 s) asks for its list again at that interval.
  void StartMovieTheaterRefreshTimer();
  void StopColumnTimers();
  // Whether the column itself wants to be seen, apart from the channel-list
  // view: set by the last create or reset of the contents, or the last show.
  BOOL IsColumnShow() const { return m_bIsColumnShow; }
  // Whether the column pages its own items (its first entry has a page context).
  BOOL CanRequestNextPage();
  BOOL HasColumnPageContext();
  void SelectRankButtonForPage(const CString& strPageId);
  void ResetHotSpotsPlayState();
  int GetHotSpotsItemCount();
  int GetHotSpotsIndexOffset();
  BOOL IsExpandCycleImageColumn() const { return m_emColumnTemplateMode == kColumnModeCycleImageRightChaseExpand; }
  virtual CString GetBaseControlsGuessChaseParam();
  CString GetFirstListName();
  // The page's scroll-bar events: 0 reached bottom, the others by their code.
  void OnChannelListScrollBarEvent(int nEvent);
  // The page's framework messages 101, 104, 105, 106 and 1101, for the
  // column's channel list.
  void OnChannelListPageMessage(IPwElement* pElement, tagBaseArg* pArg);
  void SetHotFilterButton(int nIndex);
  void SetHotFilterButtons(int nIndex);
  void SetHotFilterButtonByName(const CString& strName);
  // The text is the panel's to free.
  void SetHotFilterSelection(BSTR bstrSelection);
  void FocusFilterButton(int a, int b);
  // The page hands a channel list's choice on: the list's results and the
  // top filter bar follow it.
  void FocusFilterButton(const FilterMap& values, const FilterMap& texts);
  void RefreshChannelListResult();
  void RefreshChannelListData();
  void SetBaseControlsSelectedIndex(int nIndex);
  void SetHotSpotsPlayerPos(int nSeconds);
  void SetHotSpotsPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag);
  void SetHotSpotsTopWrapperVisible(BOOL bVisible);
  void HighlightHotSpotsCard(int nIndex);
  virtual void RecycleFeedsCards();
  virtual void RecycleShortToLongCards();
  // A hot filter click of the page for the channel-list column (the list
  // left as it is with nSkipList) and the page's top filter bar; the texts
  // are the panel's to free.
  void OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                              int nSkipList);
  // A column of mode 76, 30 or 35 has its page reload it by position.
  void ReloadLoginDependentContent();
  void CloseVideoBrief(BOOL bFlag);
  // Scrolling of the page: players hide theirs and recheck, the channel
  // list hears it, an expandable column that left the view upwards is told.
  void OnPageScrolling();
  void OnPageScrollEnd();

  // IColumnPanelCallBack, in its order
  BOOL ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) override;
  void OnChangeBatchClick() override;
  BOOL EnableNextPageButton() override;
  int GetOffsetIndex() override;
  void SetOffsetIndex(int nIndex) override;
  void OnRequestMoreData(int nIgnored = 0) override;
  BOOL OnTitleChangeDataClick(BOOL bRequest) override;
  void OnFlipPlayerColumn(BOOL bNext, BOOL bUser) override;
  void OnAlbumPrevNextClick(BOOL bPrev) override;
  void OnAlbumDataFinish(int nResult) override;
  BOOL ExpandAlbum(int nAlbumIndex, int nValue) override;
  void RecoverAlbum() override;
  BOOL IsAlbumExpanded() override;
  int GetColumnTemplateMode() override { return m_emColumnTemplateMode; }
  CString GetColumnName() override;
  void ShowSeedPanel(BOOL bShow) override;
  void SetColumnHeight(int nHeight) override;
  void OnShowColumnPanel(BOOL bShow) override;
  void OnFeedbackVideoRequest(const CString& strIds, const CString& strExtra) override;
  BOOL IsColumnLoading() override;
  void OnNetConnected() override;
  void ClearSecondHotFilterControls() override { m_pSecondHotFilterControls = nullptr; }
  void ClearTopFilterControls() override { m_pTopFilterControls = nullptr; }
  BOOL IsNarrowGrid() override { return m_bHasSecondMoviesControls; }
  void SetChannelListParam(const CString& strParam) override;
  void OnHotFilterClick(const CString& a, const CString& b, const CString& c, const CString& d) override;
  // The cards' calls: a guess-chase card's filter choice goes the way of a
  // hot-filter click; a started preview is recorded and handed to the
  // content; a feed card's hover goes to the feed column.
  void OnTopFilterItemClick(const CString& strDisplayName, const CString& strKey, const CString& strValue,
                            const CString& strFlag) override;
  void OnStartMoviePreview(int nIndex) override;
  void RemoveNoInterestItem(int nIndex) override;
  int GetPreviewIndex() const { return m_nPreviewIndex; }
  void OnUserHotSpotsPlayer(IRkData* pCardPos, int nMovieIndex) override;
  void ToggleHotSpotsAutoPlay() override;
  LONG GetColumnIndex() override { return m_lColumnIndex; }
  BOOL IsHotSpotsPlayerActive() override;
  CString GetChannelPageID() override { return m_strChannelPageID; }
  int GetRowCount() override { return m_nRowCount; }
  int GetColumnCount() override { return m_nColumnCount; }
  void SetTitleEnabled(BOOL bEnabled) override;
  BOOL IsColumnShown() override;
  BOOL OnIsInVisibleArea() override { return m_bIsInVisibleArea; }
  int GetColumnHeight() override;
  void ShowColumnLine(BOOL bShow) override;
  int GetTitleHeight() override;
  int GetAlbumTitleRowCount() override;
  BOOL IsFirstColumnOfPage() override;
  void ResizeRankColumn(const CString& strIgnored) override;
  void SetPageRefreshFlag(BOOL bFlag) override;
  int GetListAreaHeight() override;
  void LayoutTitle() override;
  BOOL IsChannelListPanelShown() override;
  CString GetHotFilterKey() override { return m_strHotFilterKey; }
  void SetPlayStatisticParams(const CString& strParams) override;
  void PreloadNextAlbum() override;
  void SetTitleValueA(int nValue) override;
  void UpdateTitleButtonChange(BOOL bValue) override;
  void ShowSecondTitleParts(BOOL bHidden) override;
  void ResetTitleCurrentPage() override;
  void UpdateTitleTotalPages() override;
  void UpdateTitlePaging() override;
  void SetTitleValueB(int nValue) override;
  void CreateAlbumRow(int nAlbumIndex, int nValue) override;
  void ShowColumnStackPanel(BOOL bShow) override;
  void UpdateSecondTitleSize(BOOL bFirstRow, int nValue) override;
  void ShowTitleButtons(BOOL bShow) override;
  void ShowSecondTitle(BOOL bShow) override;
  void ShowTitle(BOOL bShow) override;
  void SetAlbumOffsetIndex(int nIndex) override;
  void SetGameMatchOffset(int nIndex, int nValue) override;
  void UpdateAlbumCards(int nValue) override;
  void HideAlbumMovieCards(BOOL bHide) override;
  void ResetAlbumCards() override;
  void ShowAlbumBlurLayer(BOOL bShow) override;
  void SetAlbumCardOpaque(BOOL bOpaque) override;
  void SlideAlbumCard(int nDirection) override;
  void FadeInAlbumCards() override;
  void FadeOutAlbumCards() override;
  void SetPlayingCardIndex(int nCardIndex) override;
  void SetHighlightCardIndex(int nCardIndex) override;
  int GetPlayingCardIndex() override { return m_nSelectedPosition; }
  BOOL IsPlayingCardIndex(int nCardIndex) override { return nCardIndex == m_nSelectedPosition; }
  int GetPlayerFlipColumnRealCnt() override;
  int GetTitleValue() override;
  // Mode 39 asks the expandable column that holds it to retract.
  void OnMovieTheaterRefresh() override;
  // The title's "收起" of a nested mode-39 column.
  void OnRetrackRightPanelClick() override { OnMovieTheaterRefresh(); }
  void OnCycleImageColumnShown() override;
  BOOL ReqCycleImageExpandColumnData() override;
  BOOL IsPreCreated() override { return m_bIsPreCreated; }
  CHotFilterControls* GetHotFilterControls() override;
  void OpenRankChannelList(int nIgnored = 0) override;
  void SetRankStarHoverItem(int nIndex, int nValue) override;
  void UpdateRankChannelList() override;
  void SetFeedsPlayerFlag(int nValue) override;
  void PlayItemAt(int nIndex, int nValue) override;
  int GetTopGuessChaseSelectedItem() override;
  void SetTopGuessChaseSelectedItem(int nItem) override;
  void UpdateFeedsRightCards() override;
  BOOL QueryColumnPanelIsInVisibleArea() override;
  void ShowPageLoading() override;
  void ShowPageLoadState(int nState) override;
  CString GetPageTextValue() override;
  int GetPageIntValue() override;
  CString GetCurTabText() override;
  int GetCurTabIndex() override;
  void OnFilterPanelNotify(int nValue) override;
  int GetScrollFrameHeight() override;
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  void DelayTryCreatePlayer() override;
  void StopPlayerAnimation() override;
  void OnChannelListEvent(int nValue) override;
  void SetChannelListFilter(const CString& a, const CString& b, const CString& c) override;
  void SetColumnIndex(LONG lIndex) override {
    if (lIndex >= 0) m_lColumnIndex = lIndex;
  }

  // IColumnPanelInformationProvider and the provider part of the content
  // callbacks
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }

  // IHotFilterPanelCallback
  void OnHotFilterButtonClick(const CString& a, const CString& b) override;

  // IChannelListControlCallback
  void OnFocusFilterButton(int a, int b) override;
  void OnFocusFilterButton(FilterMap* pValues, FilterMap* pTexts) override;
  BOOL IsTopFilterHidden() override;
  void ShowChannelListLoading(const CString& strText) override;
  void ShowChannelListTip(const CString& strText, int nDuration, int nValue) override;
  void ShowChannelListLoadingEx(const CString& strText) override;
  void ShowChannelListTipEx(const CString& strText, int nDuration, int nValue) override;
  void OnResultCountChanged(int nValue) override;
  void OnFilterFolded(BOOL bFolded) override;
  void SetTopFilterValue(int nValue) override;
  void OnFilterValueChanged(int nKind, const CString& strText, int nValue) override;
  void ShowChannelListState(BOOL bShow) override;

  // IGuessChaseControlCallback
  void SelectBaseControlsItem(int nIndex, int nFlag) override;
  void SetOffsetIndexOf(int nIndex, int nFlag) override;

  // Factory results, read by the page and by tests.
  const CString& GetColumnKey() const { return m_strColumnKey; }
  BOOL IsCreated() const { return m_bIsCreated; }
  int GetCardKind() const { return m_nCardKind; }
  int GetTitleStyle() const { return m_nTitleStyle; }
  BOOL GetTitlePageTurn() const { return m_bTitlePageTurn; }
  BOOL IsGridPagingEnabled() const { return m_bEnableGridPaging; }
  BOOL HasSecondMoviesControls() const { return m_bHasSecondMoviesControls; }
  BOOL IsBaseControlsFollowPaging() const { return m_bBaseControlsFollowPaging; }
  CColumnTitleControls* GetTitleControls() const { return m_pColumnTitleControls; }
  CColumnTitleControls* GetSecondTitleControls() const { return m_pSecondColumnTitleControls; }
  CMoviesControls* GetMoviesControls() const { return m_pMoviesControls.get(); }
  // The content controls of the other column subsystems that the factory
  // made (title bars, poster grids and the grid group not included).
  std::vector<CColumnContentFrame*> GetContentControls() const;
  CMoviesControls* GetSecondMoviesControls() const { return m_pSecondMoviesControls.get(); }
  ColumnMoviesControlsHolder* GetColumnMoviesControlsHolder() const { return m_pColumnMoviesControlsHolder; }
  const CString& GetRequestParam() const { return m_strRequestParam; }
  int GetAlbumPreloadIndex() const { return m_nAlbumPreloadIndex; }

  // Requests and answers of the column itself.
  BOOL RequestNextPageData(BOOL bRequest, BOOL bFromStart, CString& strParam);
  // IKboModelCallback: answers of the column's own requests, through the proxy.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrName, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;
  BOOL ResetColumnList(IRkData* pModule, BOOL bResetPlayers, BOOL bKeepTitle);
  void RefreshGuessChasePlayerColumn(const CString& strParam);
  LONG GetRequestId() const { return m_lRequestId; }
  // "player_column_count" of a record that has none (factory, resets and
  // flips): the trailer strip shows at most six items.
  static constexpr int kDefaultPlayerColumnCount = 6;
  // A request of the column that gets no answer ends after this long.
  static constexpr UINT kRequestDeadlineTimer = 60;
  static constexpr UINT kMovieTheaterRefreshTimer = 59;
  static constexpr UINT kRequestDeadlineMs = 15000;
  HRESULT OnTimer(UINT nTimerId);

  // What the title bar asks: its page turns, tabs, tags and more link.
  BOOL HasTitlePages() override { return m_bHasSecondMoviesControls; }
  void TurnColumnPage(BOOL bBack, BOOL bDirect) override;
  void OnTitleTabChanged() override;
  void OnTitleTagClick(int nTagIndex) override;
  void OnTitleMoreFallback() override { OpenRankChannelList(0); }

  // The poster grid's questions under its own names.
  BOOL IsPreCreate() override { return m_bIsPreCreated; }
  LONG GetColumnTotalMovieCount() override;
  // The posters in the channel-list result grid; -1 without a grid.
  int GetChannelListPosterCount() const;
  void EnableTitleNextPageButton(BOOL bEnabled) override;
  LONG GetPlayingIndex() override { return m_nSelectedPosition; }

  CExpandOrRecoverAlbum* GetExpandOrRecoverAlbum() const { return m_pExpandOrRecoverAlbum; }
  CAlbumControls* GetAlbumControls() const;

  int m_nColumnTop = 0;
  LONG m_lColumnIndex = -1;

 protected:
  // The mode table's builders reach the creators below.
  friend std::span<const ColumnModeRow> GetColumnModeRows();
  void _ApplyModeRow(const ColumnModeRow& row);
  BOOL _Title(int nStyle, int nRows, BOOL bPageTurn);
  BOOL _SecondTitle(int nStyle, int nRows, BOOL bPageTurn);
  BOOL _Grid(int nRows, int nReserved, int nOffset, int nCardKind, BOOL bPagingButtons);
  // Modes with a second grid: the record has more than one entry.
  void _CheckSecondGrid();
  BOOL _SecondGrid(int nCardKind);
  int _GetPlayerColumnCount();
  static BOOL _BuildHoriTwoRows(CColumnPanel& p, BOOL bRefreshByUser);
  static BOOL _BuildRightChase(CColumnPanel& p, BOOL bRefreshByUser);
  static BOOL _BuildRightChaseExpand(CColumnPanel& p, BOOL bRefreshByUser);
  static BOOL _BuildPagedPlayer(CColumnPanel& p, BOOL bRefreshByUser);
  BOOL _BuildDark(int nCardKind);
  BOOL _BuildSchedule(int nCardKind);
  BOOL _BuildAlbumTitled(int nRows, int nCardKind);
  // The guess-chase header columns flag their root and page on their own.
  void _MarkGuessChaseHeader();
  void _AskTopGuessChaseControls();
  void _ForgetTopGuessChaseControls();
  BOOL _CreateColumnOrResetChannelList(IRkData* pModule, BOOL bRefreshByUser);
  BOOL _CreateColumnPanel(int emMode, int nGetMethod, BOOL bRefreshByUser);
  BOOL _CreateColumnTitle(int nStyle, int nRows, BOOL bPageTurn);
  BOOL _CreateSecondColumnTitle(int nStyle, int nRows, BOOL bPageTurn);
  BOOL _CreateTitleBar(CColumnTitleControls& title, IPwElement* pParent, LPCWSTR szFrameName, int nStyle, int nRows,
                       BOOL bPageTurn);
  BOOL _CreateMoviesControls(int nRows, int nReserved, int nOffset, int nCardKind, int nIgnored, BOOL bPagingButtons);
  // Content creators of the factory: each reuses the content of its kind.
  BOOL _CreateSecondMoviesControls(int nCardKind);
  BOOL _CreateBigMoviePanel(int nCardKind);
  BOOL _CreatePlayerMovieControls(int nPlayerColumnCount);
  BOOL _CreateHotSpotsPlayerMovieControls(BOOL bRefreshByUser);
  BOOL _CreateHotFilterPanel();
  BOOL _CreateGuessChasingTopFilterPanel();
  BOOL _CreateChannelListControls();
  BOOL _CreateColumnADControls();
  BOOL _CreateColumnPageControls();
  BOOL _CreatePieceMoviesControls();
  BOOL _CreateColumnMoviesControlsHolder();
  BOOL _CreateTopFollowTVControls();
  BOOL _CreateColumnStarHeadControls();
  BOOL _CreateAlbumPlayerMovieControls();
  BOOL _CreateAlbumCoreTitleControls();
  BOOL _CreateAccountCidListControls();
  BOOL _CreateRankMovieControls();
  BOOL _CreateRankStarRepresentativeMoviesPanel();
  BOOL _CreateRankHotSearchControls();
  BOOL _CreateBaseControlsKind46();
  BOOL _CreateBaseControlsKind48();
  BOOL _CreateBaseControlsKind54();
  BOOL _CreateGuessChasePlayerMovieControls();
  BOOL _CreateGuessChasingMovieListPanel();
  BOOL _CreateNewFeedsPlayerMovieControls();
  BOOL _CreateShortToLongVideoControls();
  BOOL _CreateSportPlayerMovieControls();
  BOOL _CreateShortVideoPlayerMovieControls();
  BOOL _CreateSeedMovieControls();
  BOOL _CreateBaseControls(int nVisibleCount, int nCardKind);
  template <typename T>
  BOOL _CreateFeedPlayer();
  template <typename T, typename... Args>
  BOOL _CreateOwnContent(Args&&... args);
  // The contents: taken in kind order, looked up by kind or by class
  // (ColumnContentSlot.h), destroyed one kind at a time.
  template <typename T>
  T* _AddContent(std::shared_ptr<T> sp);
  template <typename T>
  T* _Content() const;
  IColumnContent* _FindContent(ColumnContentKind emKind) const;
  CColumnContentFrame* _ContentOfKind(ColumnContentKind emKind) const;
  void _DestroyContent(ColumnContentKind emKind);
  void _SetPlayerColumnCommonInfo();
  void _SetRankStackPanel();
  // The first entry's item list for the first title's selected tab.
  CComPtr<IRkData> _GetTitleTabList();
  // Undoes a player column that failed: its players and grid go.
  BOOL _DestroyPlayerColumnContents();
  // The contents let go of their page (release) or go (destroy).
  void _ReleaseContents();
  void _DestroyContents();
  int _GetTitleTabIndex();
  void _BindNewTitles(bool bContentsBuilt = false);
  void _ReSize();
  void _CheckLayoutHeight(int nHeight);
  // Page answers the page callback does not offer yet (0, none).
  int _GetPageColumnAreaHeight();
  BOOL _PageHasLeadColumn();
  void _ShowChannelListTip(const CString& strText, int nDuration, int nValue);
  void _ShowChannelListBottom(int nValue);
  void _ResizeRankColumn(int H, int t);
  void _PlaceAlbumLine(int w, int nTop);
  // Reset helpers of the existing contents and the paging helpers.
  // Each answers whether every content it rebinds reported success.
  // When a content is rebound: the players and the big poster before the
  // grids, the seed, advertisement and image columns before the title bars,
  // the piece-poster row before the grid holder, the rest after it.
  enum class ResetPhase { kBeforeGrids, kBeforeTitles, kBeforeGridHolder, kAfterTitles };
  // The contents of one phase take the record; with bResetPlayers the
  // players go back to their first page.
  BOOL _ResetContents(ResetPhase emPhase, BOOL bResetPlayers);
  ColumnListBinding _MakeListBinding(BOOL bResetPlayers);
  BOOL _ResetMoviesControls();
  BOOL _ResetSecondMoviesControls();
  void _ReduceGridRows(IRkData* pList, int nRows);
  void _ReduceGridRows79(IRkData* pList, int nRows);
  // "strMore" of the record's first entry: the grid's more card.
  void _GetMoreText(CString& strMore);
  void _UpdateColumnBackground();
  void _ShowColumnBackground(BOOL bShow);
  void _ResetPagingToStart();
  // The paging the contents are told; the offset asked of them (the
  // column's as the page is told it, with the expanded album row and the big
  // poster's start, or where the grid's own flips start), a move of the grid
  // they follow, the player that turns its own pages.
  ColumnPaging _GetPaging();
  int _AskOffset(BOOL bColumnOffset);
  void _FollowPaging(ColumnPagingMove emMove, int nOffset);
  IColumnContent* _PagedPlayer() const;
  BOOL _OnPrevNextPageClick(BOOL bPrev);
  void _FlipBigMovieColumn(BOOL bPrev);
  int _GetBigMovieFlipOffset(BOOL bPrev, int nPageSize);
  void _FlipMovieTheaterColumn(BOOL bPrev);
  int _GetPagingItemCount();
  int _GetCardsPerRow();
  int _GetCurrentOffset();
  void _NextPage(int c, int nTotal, int nStep);
  void _PrevPage(int c, int nTotal, int nStep);
  void _MovePagingContents(int nOffset);
  void _SetBigMoviePage(int nOffset);
  void _FlipPlayerColumnPreNextClick(BOOL bPrev);
  void _FlipAlbumPlayerColumn(BOOL bPrev);
  void _SetPlayerColumnOffset(int nOffset);
  void _SetHighlightOffset(int nCardIndex);
  BOOL _CreateAlbumControls(int nAlbumIndex, int nValue);
  // The control-list request of the column: sent, the column waits for its
  // answer (at most kRequestDeadlineMs); 0 when the model refused it.
  void _EnsureControlListModel();
  BOOL _SendControlListRequest(const wchar_t* pszFunc, const CString& strEname, const CString& strContext,
                               const CString& strExtra, BOOL bFlag, const CString& strQuery);
  // The players that page with the column in modes 74, 77 and 78.
  // The page's scrolling as the contents hear it.
  ColumnPageScroll _MakePageScroll();
  CComPtr<IRkData> _GetColumnListItems();
  void _EnsureAlbumExpand();
  BOOL _BuildRoot();
  void _NameAndInsertRoot();
  void _ClearBindingState();
  void _SetRootHidden(BOOL bHidden);
  BOOL _ShowRule();
  BOOL _OwnShowRule();  // the column's own part of the show rule, apart from the view

  CString m_strColumnKey;
  int m_emModuleStyle = 0;         // the pool key: the module's style
  int m_emColumnTemplateMode = 0;  // the layout mode (may drop rows)
  int m_nCardKind = 0;
  int m_nColumnCount = 6;
  int m_nRowCount = 0;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  BOOL m_bIsCreated = FALSE;
  BOOL m_bIsColumnShow = TRUE;
  BOOL m_bIsInVisibleArea = FALSE;
  static inline unsigned s_nContentsRevision = 0;  // UI thread only
  CString m_strChannelPageID;
  BOOL m_bIsShowSeedPanel = FALSE;
  BOOL m_bIsColumnLoading = FALSE;
  BOOL m_bIsMovieTheaterColumnLoading = FALSE;
  CString m_strRequestParam;
  int m_nAlbumPreloadIndex = 0;
  CString m_strHotFilterKey;
  BOOL m_bEnableGridPaging = TRUE;
  BOOL m_bHasSecondMoviesControls = FALSE;
  int m_nTitleStyle = 0;
  BOOL m_bTitlePageTurn = FALSE;
  BOOL m_bBaseControlsFollowPaging = TRUE;
  BOOL m_bIsPlayerColumn = FALSE;
  BOOL m_bIsPreCreated = FALSE;
  int m_nSelectedPosition = -1;
  int m_nPreviewIndex = -1;
  ICCycleImageExpandColumnPanelCallback* m_pColumnExtraCallback = nullptr;

  CComPtr<IPwElement> m_spParentFrame;
  CComPtr<IPwElement> m_spColumnTemplate;
  CComPtr<IPwElement> m_spColumnStackPanel;
  CComPtr<IPwElement> m_spColumnMaskFrame;
  CComPtr<IPwElement> m_spColumnMask;
  CComPtr<IPwElement> m_spColumnMaskStackPanel;
  CComPtr<IPwElement> m_spLineFrm;
  CComPtr<IPwElement> m_spChannelScrollViewBg;
  CComPtr<IPwElement> m_spChannelScrollViewBgPanel;
  CComPtr<IRkData> m_spColumnList;
  CComPtr<IRkData> m_spOriginColumnList;

  CColumnTitleControls* m_pColumnTitleControls = nullptr;
  CColumnTitleControls* m_pSecondColumnTitleControls = nullptr;
  // Not owned: borrowed from the page.
  CTopFilterControls* m_pTopFilterControls = nullptr;
  CTopGuessChaseControls* m_pTopGuessChaseControls = nullptr;  // the page's; not owned
  CHotFilterControls* m_pSecondHotFilterControls = nullptr;

  std::shared_ptr<CMoviesControls> m_pMoviesControls;

  std::shared_ptr<CMoviesControls> m_pSecondMoviesControls;
  ColumnMoviesControlsHolder* m_pColumnMoviesControlsHolder = nullptr;
  // The contents made by the mode table, in the order of their kinds, one of
  // each kind at most.
  std::vector<std::unique_ptr<IColumnContent>> m_vecContents;

  // Requests of the column itself: the id of the one in flight (0 none).
  CComPtr<Dromel::CKboModelCallbakProxy> m_spKboModelCallbackProxy;
  CComPtr<IUnknown> m_spKboCHControlListModel;
  CComPtr<IUnknown> m_spKboFeedbackModel;
  LONG m_lRequestId = 0;
  CRkTimerCallbackPtr<CColumnPanel> m_spTimer{this};
  CExpandOrRecoverAlbum* m_pExpandOrRecoverAlbum = nullptr;
  CDataPreLoadsAlbumList* m_pDataPreLoadsAlbumList = nullptr;
  BOOL m_bIsAlbumRow = FALSE;
  int m_nLastLayoutHeight = 0;
  int m_nFixedColumnHeight = 0;
  // Height of the channel-list column; not its top.
  int m_nChannelListHeight = 0;
  BOOL m_bShowColumnBg = FALSE;
  // The top filter bar's value as the column keeps it.
  int m_nTopFilterValue = 0;
  CComPtr<IUnknown> m_spColumnBgImage;
};

template <typename T>
T* CColumnPanel::_AddContent(std::shared_ptr<T> sp) {
  T* const p = sp.get();
  return AddContent(std::make_unique<CColumnContentSlot>(ColumnContentKindOf<T>::value, std::move(sp))) ? p : nullptr;
}

template <typename T>
T* CColumnPanel::_Content() const {
  return static_cast<T*>(_ContentOfKind(ColumnContentKindOf<T>::value));
}
