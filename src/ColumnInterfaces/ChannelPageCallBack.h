#pragma once
// IChannelPageCallBack: what column panels, cards, filter controls and the
// load-state strips ask of the page that shows them. Each default does
// nothing or answers the neutral value (0, false, empty, none, -1 for
// indexes); the channel page overrides what it serves.
#include <map>
#include <memory>

#include "com/Bstr.h"
#include "com/String.h"
#include "ColumnInterfaces/LayoutInformationProvider.h"

struct IRkData;
struct IPwElement;
struct IPwStackPanel;
struct IPwScrollView;
struct IPwScrollBar;
class CTopFilterControls;
class CTopGuessChaseControls;
class CHotFilterControls;
class CColumnPanel;
class IColumnPanelCallBack;
class IGuessChaseControlCallback;
class IHotFilterPanelCallback;
class IChannelListControlCallback;
struct IVideoBriefWndCallback;
// A filter selection (StoreCore/FilterMap.h).
struct FilterKeyLess;
using FilterMap = std::map<CComBSTR, CComBSTR, FilterKeyLess>;

class IChannelPageInfomationProvider : public ILayoutInformationProvider {
 protected:
  ~IChannelPageInfomationProvider() = default;
};

class IChannelPageCallBack : public IChannelPageInfomationProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement* pElement) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  // A poster card asks for its item's brief window beside pElement: the
  // card's play-statistics text, its kind, the callback the window calls
  // back (the card) and a value the cards pass as 0.
  virtual void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strPlayStatistic, int nKind,
                                   IVideoBriefWndCallback* pCallback, int nValue) {}
  // Closes the page's video brief window (a star-rank column, mode 57,
  // keeps one that is not showing for an item).
  virtual void CloseVideoBriefWnd(int nFlag, int emColumnMode) {}
  // A hot filter button was clicked: button name, filter name, filter id and
  // kind flag ("0" a filter inside the channel, "1" a sub-channel); the texts
  // are the callee's to free.
  virtual void OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                                      int nValue) {
    SysFreeString(bstrButtonName);
    SysFreeString(bstrFilterName);
    SysFreeString(bstrFilterId);
    SysFreeString(bstrKind);
  }
  // The scroll view's vertical position and the bottom of what it shows.
  virtual int GetScrollPos() { return 0; }
  virtual int GetVisibleBottom() { return 0; }
  // Reloads the module at a position (login-dependent columns).
  virtual void ReloadColumnByIndex(int nIndex) {}
  virtual CString GetChannelPageID() { return CString(); }
  // The page's second name, the page name its reports carry: what the
  // page's owner keeps for the page's id; empty without an owner or when it
  // keeps nothing.
  virtual CString GetRegisteredPageText() { return CString(); }
  virtual BOOL IsPageLoading() { return FALSE; }
  virtual BOOL IsChannelListPageVisibleEx() { return FALSE; }
  // The page's top hot filter bar, made on the first request with the
  // callback given then; none without the page's frames.
  virtual CHotFilterControls* GetTopHotFilterControls(IHotFilterPanelCallback* pCallback) { return nullptr; }
  // The top filter frame: on a sub-channel page its hidden flag, elsewhere
  // whether it shows; false without the frame.
  virtual BOOL QueryTopFilterFrameState() { return FALSE; }
  // The hidden flag of the top guess-chase strip; false without the strip.
  virtual BOOL IsTopGuessChaseHidden() { return FALSE; }
  // Places the columns again one below the other.
  virtual void RestackColumns() {}
  // The page's root frame (not a reference); null without one.
  virtual IPwElement* GetPageFrame() { return nullptr; }
  virtual void OnShowChannelListPanel() {}
  virtual void OnHideChannelListPanel() {}
  // The channel-list panel is shown in place of the columns.
  virtual BOOL IsShowingChannelList() { return FALSE; }
  virtual BOOL HasSubChannelListColumn() { return FALSE; }
  virtual IPwStackPanel* GetChannelScrollPanel() { return nullptr; }
  virtual IPwScrollView* GetChannelScrollView() { return nullptr; }
  virtual IPwScrollBar* GetChannelScrollBar() { return nullptr; }
  // The page's top filter bar, made once with the callback of the first
  // request; none without the page's frames.
  virtual CTopFilterControls* GetTopFilterControls(IChannelListControlCallback* pCallback) { return nullptr; }
  // The height above the columns.
  virtual int GetTopAreaHeight() { return 0; }
  virtual void FocusChannelListFilter(int nValue1, int nValue2) {}
  // The page type the page was made with (2 a filtered channel list, 5 a
  // sub-channel page); 0 by default.
  virtual int GetNavigateType() { return 0; }
  // The scroll frame's height.
  virtual int GetChannelScrollFrameHeight() { return 0; }
  // The scroll view's top margin: none (true) or room for the top filter
  // bar while it shows (false, also when a channel list's option was chosen).
  virtual void AdjustScrollViewForTopFilter(bool bFlag) {}
  // Load-state doors of columns and strips, here and below; the channel
  // list's updating text they are handed is not read.
  virtual void OnChannelListLoading(const CString& strValue, int b) {}
  // The end of a column's list reached: the page shows its end-of-list
  // state (the values are not read), here and two below.
  virtual void ShowEndOfListState(const CString& strText, int nDuration, int nValue, BOOL bFlag) {}
  virtual void OnChannelListLoadingState(const CString& strValue) {}
  virtual void ShowEndOfListState(const CString& strText, int nDuration, int nValue) {}
  virtual void _ShowStatusPanel(int nFlag) {}
  // The status text of a short-video page went; the caller keeps the text.
  virtual void HideStatusPanel(BSTR bstrText, int nDuration, int nReserved, int bFlag) {}
  virtual void HideChannelListBottom() {}
  virtual void ShowPageLoadState(int nState) {}
  // The next module answer rebuilds its columns as refreshed by the user.
  virtual void SetPageRefreshFlag(BOOL bFlag) {}
  // The page keeps its bottom strip after the last column.
  virtual void MoveBottomStateToLast(int nValue, const CString& strText) {}
  // No effect on this interface's pages.
  virtual void UpdateListEndState() {}
  // Hot-spots player: the column chose a card for the player; below, the
  // page switch, the hover, moves, the playing column, its overlay and the
  // play control.
  // pPos: the card's position record (integer "pos", seconds).
  virtual void SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                                      IRkData* pPos) {}
  virtual void NotifyHotSpotsPlayerVisibility(bool bPageVisible) {}
  // The hot-spots column's hover, passed on to the player's overlay: whether
  // the pointer is over the player of the column the player sits on.
  virtual void SetHotSpotsHover(BOOL bHover) {}
  virtual void OnSetPlayerIndex(int nColumnIndex, int nMovieIndex, int bAutoNext, BOOL bNoScroll) {}
  // The hot-spots player is half way through the video bstrVid (the
  // callee's to free) of the column at nColumnIndex: the page may ask for a
  // column to insert after it.
  virtual void RequestHotSpotsInsertColumn(BSTR bstrVid, int nColumnIndex) { SysFreeString(bstrVid); }
  // The hot-spots column at that index asked to be taken out ("不感兴趣");
  // pModule is its module record.
  virtual void OnRemoveNointerestColumnPanelFromUI(int nColumnIndex, IRkData* pModule) {}
  // The insert-column model's answer: pReplyList is the module's node (the
  // caller keeps it), nColumnIndex where the new column goes; the module id
  // is the callee's to free.
  virtual void OnInsetNewColumn(IRkData* pReplyList, int nColumnIndex, BSTR bstrModuleId) {
    SysFreeString(bstrModuleId);
  }
  virtual void ToggleHotSpotsPlay(int nColumnIndex) {}
  // The column the page's hot-spots player sits on; 0 by default.
  virtual int GetHotSpotPlayerIndex() { return 0; }
  virtual void SetHotSpotsTopWrapperVisible(BOOL bVisible) {}
  // The playing card's position in seconds.
  virtual void SetHotSpotsPlayerPos(int nSeconds) {}
  virtual void ResetHotSpotsPlayStateExcept(int nColumnIndex) {}
  virtual int GetHotSpotsPlayingCardIndex() { return -1; }
  virtual BOOL IsHotSpotsPlayerActive() { return FALSE; }
  virtual int OnGetColumnIndex(BSTR bstrModuleId) {
    SysFreeString(bstrModuleId);
    return -1;
  }
  virtual int GetSelectedHotFilterIndex() { return -1; }
  virtual CString GetSelectedHotFilterName() { return CString(); }
  // The page's element is not hidden and is shown.
  virtual BOOL IsPageVisible() { return FALSE; }
  // Tag name and id of a tag page.
  virtual CString GetTagName() { return CString(); }
  virtual CString GetTagId() { return CString(); }
  virtual int GetHotSpotsIndexOffset(int nColumnIndex) { return -1; }
  virtual int GetHotSpotsItemCount(int nColumnIndex) { return -1; }
  // The page the video store panel keeps under this page's id.
  virtual IChannelPageCallBack* GetRegisteredChannelPage() { return nullptr; }
  virtual CHotFilterControls* GetHotFilterControls() { return nullptr; }
  // The rank-sort choice of a rank channel; the text is the callee's to free.
  virtual void OnChooseRankType(BSTR bstrSubChannelName, int nRankType) { SysFreeString(bstrSubChannelName); }
  virtual void UpdateVisibleArea(int a, int b, int c, int d) {}
  // The texts are the callee's to free.
  virtual void ShowRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName, int nItemType,
                                   BSTR bstrPageContext) {
    SysFreeString(bstrModuleId);
    SysFreeString(bstrEname);
    SysFreeString(bstrName);
    SysFreeString(bstrPageContext);
  }
  // The rank list page goes back to the columns.
  virtual void HideRankChannelList() {}
  // The index of the page's first feed-stream module (0 by default; a page
  // that keeps none answers -1).
  virtual int GetFeedStreamStartIndex() { return 0; }
  // A guess-chase card click: the page shows the modules of that cid. The
  // text is the callee's to free.
  virtual void RequestNewModuleByCid(BSTR bstrCid, BOOL bFlag) { SysFreeString(bstrCid); }
  // The guess-chase strip at the top of the page, made on the first ask
  // with the strip's callback, its column and a reserved value; the last two
  // values are not read.
  virtual CTopGuessChaseControls* GetTopGuessChaseControls(IGuessChaseControlCallback* pCallback,
                                                           IColumnPanelCallBack* pColumnCallBack, int nReserved,
                                                           int nUnused1, int nUnused2) {
    return nullptr;
  }
  virtual void RefreshRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName,
                                         int nItemType, BSTR bstrPageContext) {
    SysFreeString(bstrModuleId);
    SysFreeString(bstrEname);
    SysFreeString(bstrName);
    SysFreeString(bstrPageContext);
  }
  // Guess-chase strip and row selection.
  virtual void SelectGuessChaseItem(int nIndex, int nFlag) {}
  virtual void SetGuessChaseSelectedIndex(int nIndex) {}
  // The top guess-chase strip's selected index; -1 without a strip.
  virtual int GetTopGuessChaseSelectedItem() { return -1; }
  // The cid parameter of the page's last module request by cid; empty when none.
  virtual CString GetGuessChaseParam() { return CString(); }
  // The content height.
  virtual int GetPageContentHeight() { return 0; }
  // The page's data update failed: its owner is told.
  virtual void OnChannelPageUpdateFailed() {}
  // The hot filter bar's current category text and rank-sort index on the
  // pages that have one (filtered channel-list and sub-channel pages).
  virtual CString GetHotFilterCurrentName() { return CString(); }
  virtual int GetHotFilterRankSortIndex() { return 0; }

  // Operations of this system beyond the shared list.
  // A panel at the page's top is shown (answered the other way round on
  // sub-channel pages).
  virtual BOOL HasTopPanelOffset() { return FALSE; }
  // The top filter frame is not hidden (the same on every page kind).
  virtual BOOL IsTopElementShown() { return FALSE; }
  virtual BOOL HasChannelListColumn() { return FALSE; }
  virtual int GetChannelListTopOffset() { return 0; }
  // A channel list chose filters: filter name to value and to caption.
  virtual void FocusChannelListFilter(FilterMap* pValues, FilterMap* pTexts) {}
  // The posters in the channel-list view's poster grid; -1 without a grid.
  virtual int GetFilterMovieCount() { return -1; }
  // The selected tab of the page's hot-filter bar: its text (empty) and
  // index (0) without a bar.
  virtual CString GetHotFilterTabText() { return CString(); }
  virtual int GetHotFilterTabIndex() { return 0; }
  // The channel's name looked up by the page id; empty when it has none.
  virtual CString GetChannelReportText() { return CString(); }
  // The hot filter bar of the page's mode-2 column; null when it has none.
  virtual CHotFilterControls* HasLeadColumn() { return nullptr; }
  // Heights of the page's list area (the scroll view) and column area (the
  // column stack); 0 without them.
  virtual int GetListAreaHeight() { return 0; }
  virtual int GetColumnAreaHeight() { return 0; }
  // Top and bottom of the visible part of the page, in page coordinates.
  virtual int GetVisibleAreaTop() { return 0; }
  virtual int GetVisibleAreaBottom() { return 0; }
  // The page's own text (a tag page's tag).
  virtual CString GetChannelText() { return CString(); }
  virtual void ShowPageLoading() {}
  // A guess-chase card opens its selection: "cid=" and the cid, or empty;
  // bTopStrip for a card of the top strip.
  virtual void OnGuessChaseItemClick(const CString& strParam, BOOL bTopStrip) {}
  // The guess-chasing page's current cid (the one it last asked modules
  // for); empty when none.
  virtual CString GetGuessChaseCid() { return CString(); }
  // A card's poster failed for the third time, or again after that.
  virtual void OnMovieImageLoadFailed() {}

 protected:
  ~IChannelPageCallBack() = default;
};
