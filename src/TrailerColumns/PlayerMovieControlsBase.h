#pragma once
// CPlayerMovieControlsBase: what the inline player columns share, written
// as the wide trailer column of modes 23, 42 and 47 without its next-page
// request (CPlayerMovieControls adds that). It shows one item of its module
// at a time: the item's trailer played in place by a column player container
// borrowed from the process-wide pool, or its cover, stepping through the
// items on a timer (the cover carousel). Below the cover a strip of six title
// buttons marks the current item; previous and next buttons and a play mask
// fade in over the cover; "看正片" opens the full version. The item the
// container's control window last played to its end (the play cache) comes
// first on the next visit and plays without advertisement.
//
// The column's grid of cards after the strip is the column panel's. UI
// thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "AccountPage/UserActionReporter.h"
#include "UIElement.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"
#include "PlayerHost/PlayerControlCallBack.h"

struct IPwButton;
struct IPwStackPanel;
struct IPwImageStatic;
struct IVideoStoreHostCallBack;
class CColumnPlayerContainer;
class CPlayerInstanceManager;

class CPlayerMovieControlsBase : public CColumnPlayerContentFrame,
                                 public IPlayerControlCallBack,
                                 public IUnknownEventImpl<IPicDataCallback>,
                                 public IUnknownEventImpl<IObserver> {
 public:
  // Timer ids of the column.
  enum : UINT {
    TIME_ID_DELAY_CREATEAD = 11,
    TIME_ID_DELAY_PLAYERCOLUMN_CYCLE = 17,
    TIME_ID_DELAY_PLAYERCOLUMN_NEXT = 18,
    TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY = 19,
    TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY = 22,
    TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL = 23,
    TIME_ID_DELAY_FixLocationRolled = 35,
    // The guess-chase column's list refresh.
    TIME_ID_LIST_REFRESH = 30,
    TIME_ID_HOVER_POLL = 43,
    TIME_ID_ALPHA_HOLD = 51,
    // The carousel wait after a short-video-only item: 52 in the album
    // column, 53 in the others.
    TIME_ID_ALBUM_CAROUSEL_NEXT = 52,
    TIME_ID_CAROUSEL_NEXT = 53,
    // The trailer column's next-page request.
    TIME_ID_PAGE_REQUEST_DEADLINE = 54,
  };
  static constexpr int kStripButtons = 6;
  static constexpr int kMaxCreateRetries = 10;
  // The kind of the cover's picture requests.
  static constexpr LONG kPicKindCover = 0;

  // szLogClass: the class the constructor's log line names.
  explicit CPlayerMovieControlsBase(const wchar_t* szLogClass);
  ~CPlayerMovieControlsBase() override;
  CPlayerMovieControlsBase(const CPlayerMovieControlsBase&) = delete;
  CPlayerMovieControlsBase& operator=(const CPlayerMovieControlsBase&) = delete;

  // Builds the layout of the column's mode under pParent, binds its elements
  // and the list; the result of the first binding, 0 when the layout cannot
  // be made. The page id comes from the page callback.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nPlayerColumnCount);
  // Teardown: the container goes back to the pool, every registration is
  // undone. May run twice.
  void Destroy() override;

  // Binds a list: 1 when it has more than three items and the column was set
  // up for it. A non-zero bResetPaging starts paging over and skips the play
  // cache; zero keeps the page state and reads the cache.
  BOOL ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bResetPaging,
                        IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // The column's rebind, with the title's tab as it was;
  // only the trailer modes play it.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  // Rebinds the callbacks (a pooled column on another page) and stops the
  // column's timers.
  void ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelInformationProvider* pProvider);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // Moves the first shown item and rebinds.
  void SetOffsetIndex(int nOffset, BOOL bByUser = FALSE) override;
  void SetLayoutColumnCount(int nCount) { m_lLayoutCnt = nCount; }
  int GetPlayerColumnCount() const { return m_nColumnCount; }

  // The next-page button of the column's title: 1 enabled.
  BOOL EnableNextPageButton();
  // The column's paging: in the paged modes the player's offset is the
  // column's; its cards come before the grid's and it turns its own pages.
  ColumnOffset GetColumnOffset(const ColumnPaging& paging) const override;
  BOOL LeadsColumnGrid() const override { return TRUE; }
  int GetColumnPlayerItemCount() const override { return GetItemCount(); }
  BOOL EnableColumnPlayerNextPage() override { return EnableNextPageButton(); }
  void SetColumnPlayerOffset(int nOffset) override { SetOffsetIndex(nOffset); }

  // Column panel notifications.
  void DelayTryCreatePlayer() override;
  void StopPlayerAnimation() override;
  BOOL IsPlayerPlaying() const override;
  // The column's player calls reach this player; the page's scrolling does
  // on a sub-channel page, elsewhere while the channel-list panel is not shown.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }
  void OnColumnStopPlayerAnimation() override { StopPlayerAnimation(); }
  void OnColumnPageScrolling(const ColumnPageScroll& scroll) override {
    if (scroll.bSubChannel || !scroll.bChannelListShown) OnPageScrolling();
  }
  void OnColumnPageScrollEnd(const ColumnPageScroll& scroll) override {
    if (scroll.bSubChannel || !scroll.bChannelListShown) OnPageScrollEnd();
  }
  // The column comes near the visible bottom for the first time since its
  // binding: it shows its cover and takes its player.
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override {
    if (!IsNearView(nColumnTop, nViewBottom)) return FALSE;
    InVisibleArea();
    return TRUE;
  }
  void OnSwitchChannelPage(BOOL bVisible) override;
  void OnPageScrolling() override;
  void OnPageScrollEnd() override;
  void InVisibleArea();

  // IPlayerControlCallBack
  void GetPlayItem(IRkData** ppItem) override;
  void OnPlayerNextClick(int nKind) override;
  void PlayNextDelayed(int nDelayMs) override;
  void OnPlayerOfficiaClick() override;
  int CanShowPlayer() override;
  void Replay(int nReserved) override;
  void OnPlayerWarning() override;
  void OnPlaySessionStart() override;
  void OnStopClick() override;
  int IsStoppedByUser() override { return m_bStoppedByUser; }
  void OnNextVideoClick(int nReserved) override;
  void OnPrevVideoClick(int nReserved) override;
  void OnWatchOfficialClick(int nSource) override;
  void OnPlaying() override {}
  int GetTopLimit() override;
  int HasOfficialVideo() override { return m_bHasOfficialVideo; }
  // Item 0 is the cached item.
  int GetCacheVideo() override;
  // TRUE when the reader moved the cached item to the front: the item at
  // position 1 is then the first real one and its position did not change.
  int CanSaveCacheVideo() override;
  int IsPlayerPlaying() override { return _GetPlayerState(); }
  void OnPlayProgressMilestone(int) override {}
  void OnSwitchVideoFormat(BSTR*, int*) override {}

  // IPicDataCallback
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // IObserver
  STDMETHODIMP Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;

  virtual HRESULT OnTimer(UINT nTimerId);

  // For tests and the host's dumps.
  CColumnPlayerContainer* GetPlayerContainer() const { return m_pPlayerContainer; }
  int GetCurIndex() const { return m_iCurIndex; }
  IRkData* GetCurItem() const { return m_spCurItem; }
  BOOL IsCarousel() const { return m_bShowCycleImage; }
  IRkTimerCallback* GetTimerCallback() const { return m_spTimerCallback.Get(); }
  int GetColumnMode() const { return m_emColumnTemplateMode; }
  int GetCycleImageShowTime() const { return m_lCycleImageShowTimeMS; }
  int GetAutoCircleTimes() const { return m_iAnimationAutoCircleTimes; }
  const std::vector<CComPtr<IPwButton>>& GetTitleButtons() const { return m_vecTitleButtons; }
  const std::vector<CComPtr<IPwElement>>& GetWatchOfficialTexts() const { return m_vecWatchOfficialText; }
  IPwElement* GetPlayMask() const { return m_spPlayMaskButton; }
  BYTE GetPlayOfficialAlpha() const { return m_byOfficialAlpha; }
  // The definition text of the play commands, shared by every trailer column.
  static void ResetDefinition();
  // The pool the column borrows from (the process's by default); tests give
  // one of their own.
  void SetPlayerPool(CPlayerInstanceManager* pPool) { m_pPool = pPool; }

 protected:
  // The column's item list: the frame's record under the column's name.
  CComPtr<IRkData>& m_spList = m_spData;

  // What the columns built on this one change: the layout of the column's
  // mode, the elements bound beside the common ones, the first creation
  // delay, the window the next and previous steps move in, the cover's
  // address and what a new current item updates.
  virtual std::shared_ptr<lx_meta::pw::UILayoutElement> _MakeLayout();
  // Builds the layout under the parent; true when the column takes its root.
  virtual bool _BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent);
  // Builds under the parent's frame interface (none when it has none); the
  // column takes whatever root the build made, whether it finished or not.
  static bool _BuildUnderFrame(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent);
  // The texts of the bar, bound between the title panel and the full-version button.
  virtual void _BindBarTexts(IPwElement* pRoot) {}
  virtual void _OnLayoutBound(IPwElement* pRoot);
  virtual UINT _FirstCreateDelayMs(BOOL bEarly) const { return bEarly ? 20000 : 7000; }
  virtual BOOL _GetStepWindow(int& nFirst, int& nEnd);
  virtual void _OnCurItemUpdated() {}
  // The current index was set by a binding or by a finished step.
  virtual void _OnIndexSettled() {}
  // A play of the current item begins (before the host is asked).
  virtual void _OnPlayStarting() {}
  // Whether the cover may be drawn now (the guess-chase column only on its own tab).
  virtual BOOL _MayShowCover() { return TRUE; }
  // The page's top panel shows, which lowers the top limit by 40 px.
  virtual BOOL _IsTopPanelShown();
  // The class every log line of the column names.
  virtual const wchar_t* _LogClass() const { return L"CPlayerMovieControls"; }
  // "Class::szMethod" for a log line.
  std::wstring _LogFn(const wchar_t* szMethod) const { return std::wstring(_LogClass()) + L"::" + szMethod; }
  // The cover of the current item is shown: the strip marks its item.
  virtual void _OnCoverShowing() { _HighlightTitleButton(); }
  // Items a list needs to be bound (more than three for the trailer).
  virtual int _MinBoundItems() const { return 4; }
  // The list was bound: the index of the first current item; negative when
  // its first item cannot be read.
  virtual int _OnListBound() { return m_lOffsetIndex; }
  // The report of a step of kind nKind (0 previous, 1 next, 2 jump).
  virtual void _ReportStep(int nKind);
  // Whether the current item may play here; the carousel shows otherwise.
  virtual BOOL _MayPlayCurItem() { return TRUE; }
  // Whether auto-play also waits for the page and the column panel to show.
  virtual BOOL _GatesOnShownElements() const { return TRUE; }
  // Whether the pointer over the cover is left unanswered while a modal
  // window runs.
  virtual BOOL _HoverWaitsForModal() const { return TRUE; }
  // A message other than the parent's visibility reached one of the
  // column's message listeners (pElement: the element it was sent to).
  virtual void _OnFrameMessage(IPwElement* pElement, const tagBaseArg& arg) {}
  // Takes the column off every observer topic and lets the service go.
  void _RemoveObserverEverywhere();
  // Teardown, after the registrations are undone and the current item is
  // released: the elements of a column built on this one go.
  virtual void _DestroyElements() {}
  // The page came back: the trailer waits 3 s before it takes a container.
  virtual void _OnChannelPageShown();
  // Takes a container and plays the current item when it may.
  void _CreateAndPlayNow();
  // The page scrolls: the player area follows and is placed again 500 ms
  // after the last step; the player plays on. Nothing while the carousel shows.
  void _FollowPageScrolling();
  // The delayed create-and-play retries counted against the limit: this
  // column's since its last binding; the album and guess-chase columns count
  // for their whole class in the process.
  virtual int& _CreateRetries();
  // The definition of the play commands, one text per column class, read
  // from the configuration on the class's first play that finds it empty.
  virtual CString& _Definition();
  // Adds the watched position to a ready play command whose video id is the
  // watched video.
  virtual void AppendStartPosition(CString& strCmd, const CString& strWatchedVid, const CString& strWatchedPos) {}
  // A play starts at the position item 0 of the list gives for its watched video.
  BOOL m_bStartsAtWatchedPosition = FALSE;
  // The binding reads the play cache back.
  BOOL m_bReadsPlayCache = TRUE;
  // How many of the host topics, in their order, the binding observes.
  int m_nObservedTopics = 8;
  // TRUE: every binding registers the topics; FALSE: Create alone does.
  BOOL m_bObservesOnBinding = TRUE;
  // A binding logs its start as well as its end.
  BOOL m_bLogsBindingEnter = TRUE;
  // Whether a page answer and the next-page button write their log lines.
  BOOL m_bLogsPaging = TRUE;
  // A binding stops this timer with the common ones: the picture pulse's
  // hold in the trailer and album columns, the list refresh in the
  // guess-chase column.
  UINT m_nBindingStopsTimer = TIME_ID_ALPHA_HOLD;
  // A cached entry is used only with its title; a "cid_vid_player" alone
  // identifies it too. Otherwise "pc_url" or "short_vid" must be there.
  BOOL m_bCacheNeedsTitle = TRUE;
  // An item that may only play its missing short video also starts the
  // carousel's step; otherwise only the 3 s wait moves on.
  BOOL m_bShortOnlyCycles = TRUE;
  // An entry lives the configured number of days; otherwise one day.
  BOOL m_bCacheDaysConfigured = TRUE;
  // The item attributes that keep the cover's local path and its pending mark.
  LPCWSTR m_szImagePathKey = L"ImagePath";
  LPCWSTR m_szImageDLingKey = L"ImageDLing";
  // The arrows lie over the cover and fade with the pointer.
  BOOL m_bArrowsFadeWithHover = TRUE;
  // The platform core makes the play mask; otherwise the framework does.
  BOOL m_bPlayMaskFromCore = FALSE;
  // A click on the cover replays a picture-only item in place and opens any
  // other in the host's player; the album and guess-chase columns the other
  // way round.
  BOOL m_bCoverReplaysImageItems = TRUE;
  // The top limit lies 40 px lower while the page's top panel shows.
  BOOL m_bTopLimitFollowsTopPanel = TRUE;
  // The pointer on the watch-full-version button hides its picture.
  BOOL m_bPlayOfficialEnterHidesPicture = TRUE;
  // The host is told the whole encoded statistics of a play as its source,
  // else the item's own report text alone.
  BOOL m_bSourceIsFullStatistics = FALSE;
  // A binding shows or hides "看正片" here and in the container by the
  // current item's "hidewatchofficialpanel"; otherwise it leaves both alone.
  BOOL m_bItemHidesWatchOfficial = TRUE;
  // A play and a carousel step give "看正片" the current item's full-version
  // text; otherwise the buttons keep their layouts' caption.
  BOOL m_bPlayTakesWatchOfficialText = TRUE;
  // A play drops the capture file (the album and guess-chase columns); the
  // trailer column keeps it to its teardown.
  BOOL m_bPlayDropsCaptureFile = TRUE;
  // Showing the player area first hides the cover layer over an item the
  // user paused before it played (the trailer column); the layer's look is
  // set from the container right after either way.
  BOOL m_bShowHidesPausedLayerFirst = FALSE;
  // The id of the carousel-wait timer.
  UINT m_nCarouselWaitTimer = TIME_ID_CAROUSEL_NEXT;
  // The template number the host's player opens the current item with.
  long m_lOpenTemplateNo = 12;

  // Element handlers.
  void OnPlayOfficialButtonClick(IRkData* pData);
  void OnPlayOfficialButtonEnter(IRkData* pData);
  // A click that runs one of the column's own IPlayerControlCallBack
  // operations (the previous and next arrows).
  template <void (IPlayerControlCallBack::*Op)(int)>
  void _CallOnClick(IRkData*) {
    (this->*Op)(0);
  }
  void OnPlayerCtrlContainerClick(IRkData* pData);
  void OnPlayerCtrlContainerEnter(IRkData* pData);
  void OnPlayerCtrlContainerLeave(IRkData* pData);
  // Whether a click on the cover replays the current item in place.
  BOOL _CoverReplaysItem();
  HRESULT OnTitleElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  // Registers a handler of a column built on this one with m_eventHelper.
  template <typename T>
  void _AddEventHandler(IPwElement* pElement, LONG nEventId, void (T::*pmf)(IRkData*)) {
    static_assert(std::is_base_of_v<CPlayerMovieControlsBase, T>);
    m_eventHelper.AddEventListener(pElement, nEventId, static_cast<void (CPlayerMovieControlsBase::*)(IRkData*)>(pmf));
  }
  HRESULT OnPlayOfficialPicAnimation(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  HRESULT OnMessage_ParentVisibleChange(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                                        LRESULT* plResult, LONG_PTR lLast);
  HRESULT OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);

  // Paging: a binding starts (bNewList: another list than the one held);
  // the first shown item moved; a pooled column leaves its page.
  virtual void _OnBindingList(BOOL bNewList, BOOL bResetPaging) {}
  virtual void _OnOffsetMoved() {}
  virtual void _OnPageLeft() {}
  // The provider the column's in-view test asks (null clears it).
  virtual void _KeepProvider(IColumnPanelInformationProvider* pProvider) { m_pInformationProvider = pProvider; }
  // A binding takes the panel's callbacks. The provider stays: a rebind after
  // a page move has none to give, and the column would lose its in-view test.
  virtual void _BindCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack) {
    ResetParent(pColumnCallBack, pPageCallBack, m_pInformationProvider);
  }
  // Create takes the panel's callbacks and its provider.
  virtual void _BindCreateCallBacks(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                    IColumnPanelInformationProvider* pProvider) {
    ResetParent(pColumnCallBack, pPageCallBack, pProvider);
  }
  void _RegisterObservers();

  // Play.
  void _DelayCreatePlayer();
  BOOL _TryCreatePlayer();
  BOOL _CanPlayNow();
  BOOL _CanAutoPlay(BOOL bAllowMinimised, BOOL bIgnoreVisibility);
  BOOL _IsPageVisible();
  // TRUE once the show or stop was handled; FALSE after the teardown.
  BOOL _OnShowControl(BOOL bShow);
  void _RefreshShowState(BOOL bAllowMinimised, BOOL bIgnoreVisibility);
  BOOL _TryPlay();
  BOOL _PlayChannelItem();
  void _ShowCarousel();
  void _ReadCacheItemInfo();
  void _ShowPlayer(BOOL bShow);
  // Deletes the capture file, forgets its path and clears "imgCapture".
  // Deletes the capture file when there is one; true when it was there.
  bool _DeleteCaptureFile() const;
  void _DropCaptureFile();
  void _UpdateCtrlContainerLook();
  BOOL _UpdateWatchOfficialText();
  int _GetPlayerState() const;
  void _StopPlayer();
  void _ReleaseContainer();
  HWND _HostWindow() const;

  // Cover and carousel.
  BOOL _UpdateCurItem();
  void _UpdatePlayType(IRkData* pItem);
  CString _GetPlayType();
  BOOL _TryShowImage();
  // A path shows in "imgMovie" and hides "defaultpic"; an empty or null one
  // clears the picture and shows "defaultpic". Frees bsPath.
  void _SetCoverImage(BSTR bsPath);
  BOOL _ResetCycleTimer();
  BOOL _CanCycleNow();
  virtual CComBSTR _CoverAddress(IRkData* pItem);

  // Strip and hover.
  void _CreateTitleButtons();
  void _CreateOfficialTitleButtons();
  void _FillTitleButtons();
  void _HighlightTitleButton();
  void _SetHover(BOOL bHover);
  BOOL _CreatePlayMaskButton();
  void _PulseOfficialPic(BOOL bShow, BOOL bStep);
  void _EvaluateHover();
  void _TakeStripItem(int nPos);
  void _Report(LPCWSTR szAction);
  int _StripCount() const;
  int _ItemCount() const;
  CComPtr<IRkData> _ItemAt(int nIndex) const;

  CRkTimerCallbackPtr<CPlayerMovieControlsBase> m_spTimerCallback;
  CColumnPlayerContainer* m_pPlayerContainer = nullptr;
  CPlayerInstanceManager* m_pPool = nullptr;
  CComPtr<IPwImageStatic> m_spImgMovie;
  CComPtr<IPwImageStatic> m_spDefaultPic;
  CComPtr<IPwImageStatic> m_spImgCapture;
  CComPtr<IPwFrame> m_spImgCaptureBG;
  CComPtr<IPwButton> m_spBtnPrev;
  CComPtr<IPwButton> m_spBtnNext;
  CComPtr<IPwElement> m_spTopFrame;
  CComPtr<IPwButton> m_spBtnError;
  CComPtr<IPwControl> m_spPlayerCtrlContainer;
  CComPtr<IPwButton> m_spPlayMaskButton;
  CComPtr<IPwButton> m_spBtnPlayOfficial;
  CComPtr<IPwImageStatic> m_spPlayOfficialPic;
  CComPtr<IPwStackPanel> m_spMutilMovieNamePanel;
  std::vector<CComPtr<IPwButton>> m_vecTitleButtons;
  std::vector<CComPtr<IPwElement>> m_vecWatchOfficialText;
  std::vector<CComPtr<IPwElement>> m_vecWatchOfficialRight;
  CPwMessageListenerPtr<CPlayerMovieControlsBase> m_spParentVisibleListener;
  CPwMessageListenerPtr<CPlayerMovieControlsBase> m_spTopFrameListener;
  CComPtr<IPwElement> m_spMsgRoot;  // the element m_spParentVisibleListener is attached to
  CPwEventListenerHelper<CPlayerMovieControlsBase> m_eventHelper;
  CPwEventListenerPtr<CPlayerMovieControlsBase> m_titleEventListener;
  BOOL m_bCanCreatePlayer = FALSE;
  int m_iCurIndex = 0;
  int m_iHighlightIndex = -1;
  BOOL m_bScrollEndHandled = FALSE;
  BOOL m_bShowCycleImage = FALSE;
  int m_lCycleImageShowTimeMS = 7000;
  BOOL m_bStoppedByUser = FALSE;
  BOOL m_bPlayerWarning = FALSE;
  CComBSTR m_bstrColumnName;
  CString m_strChannelName;
  int m_nColumnCount = 6;
  BOOL m_bIgnoreCmsImage = FALSE;
  CString m_strLastPlayReportKey;
  BOOL m_bFirstPlay = TRUE;
  BOOL m_bHover = TRUE;
  BOOL m_bHasOfficialVideo = TRUE;
  int m_iAutoCircleCount = 0;
  int m_iAnimationAutoCircleTimes = -1;
  IVideoStoreHostCallBack* m_pVideoStoreCallback = nullptr;
  CComPtr<IRkData> m_spCurItem;
  // The item of the last command sent to the player; cleared by a stop.
  CComPtr<IRkData> m_spCommandItem;
  CComPtr<IPicDownloadService> m_spPicDataMgr;
  CComPtr<IObserverService> m_spObserverService;
  CUserActionReporter m_userActionReporter;
  int m_emColumnTemplateMode = 0;
  CPwAnimationEventPtr<CPlayerMovieControlsBase> m_spAnimationListener;
  BOOL m_bCursorInMovie = FALSE;
  // 1: "PlayOfficialpic" never pulses (the album column until a mode-48 Create).
  BOOL m_bNoOfficialBreath = FALSE;
  BYTE m_byOfficialAlpha = 150;
  BOOL m_bOfficialBreathDone = FALSE;
  int m_lLayoutCnt = 6;
  int m_iRow = 1;
  BOOL m_bCycleHold = FALSE;
  std::shared_ptr<lx_meta::pw::UILayoutElement> m_spOfficialAnimateLayout;
  std::shared_ptr<lx_meta::pw::UILayoutElement> m_spPlayerMovieLayout;
  std::shared_ptr<lx_meta::pw::UILayoutElement> m_spWatchOfficialLayout;
  BOOL m_bClearAdCount = TRUE;
  BOOL m_bDestroyed = FALSE;
  // A local picture file of the column; the teardown deletes it.
  CString m_strCaptureFile;
};
