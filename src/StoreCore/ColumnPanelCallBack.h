#pragma once
// IColumnPanelCallBack: what a column's content controls ask of their column
// panel, in slot order. Every operation has a default that does nothing or
// answers the neutral value (0, empty, -1 for the playing card); the column
// panel overrides all, a content control that implements it only a few.
// Two slots hold no operation (Reserved21, Reserved27: they do nothing), and
// one GetColumnCount answers both slots that ask for the column count.
#include "com/String.h"
#include "win/Windows.h"

struct IRkData;
class CHotFilterControls;

class IColumnPanelCallBack {
 public:
  virtual BOOL ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) { return FALSE; }
  virtual void OnChangeBatchClick() {}
  virtual BOOL EnableNextPageButton() { return FALSE; }
  virtual int GetOffsetIndex() { return 0; }
  virtual void SetOffsetIndex(int nIndex) {}
  virtual void OnRequestMoreData(int nIgnored) {}
  virtual BOOL OnTitleChangeDataClick(BOOL bRequest) { return FALSE; }
  virtual void OnFlipPlayerColumn(BOOL bNext, BOOL bUser) {}
  virtual void OnAlbumPrevNextClick(BOOL bPrev) {}
  virtual void OnAlbumDataFinish(int nResult) {}
  virtual BOOL ExpandAlbum(int nAlbumIndex, int nValue) { return FALSE; }
  virtual void RecoverAlbum() {}
  virtual BOOL IsAlbumExpanded() { return FALSE; }
  virtual int GetColumnTemplateMode() { return 0; }
  virtual CString GetColumnName() { return CString(); }
  virtual void ShowSeedPanel(BOOL bShow) {}
  virtual void SetColumnHeight(int nHeight) {}
  virtual void OnShowColumnPanel(BOOL bShow) {}
  // Not-interested feedback for items (their ids) of the column.
  virtual void OnFeedbackVideoRequest(const CString& strIds, const CString& strExtra) {}
  virtual BOOL IsColumnLoading() { return FALSE; }
  virtual void OnNetConnected() {}
  virtual void Reserved21() {}
  virtual void ClearSecondHotFilterControls() {}
  virtual void ClearTopFilterControls() {}
  virtual BOOL IsNarrowGrid() { return FALSE; }
  virtual void SetChannelListParam(const CString& strParam) {}
  virtual void OnHotFilterClick(const CString& a, const CString& b, const CString& c, const CString& d) {}
  virtual void Reserved27(const CString& strIgnored) {}
  virtual void OnUserHotSpotsPlayer(IRkData* pCardPos, int nMovieIndex) {}
  virtual void ToggleHotSpotsAutoPlay() {}
  virtual LONG GetColumnIndex() { return 0; }
  virtual BOOL IsHotSpotsPlayerActive() { return FALSE; }
  virtual CString GetChannelPageID() { return CString(); }
  virtual int GetRowCount() { return 0; }
  virtual int GetColumnCount() { return 0; }
  virtual void SetTitleEnabled(BOOL bEnabled) {}
  virtual BOOL IsColumnShown() { return FALSE; }
  virtual BOOL OnIsInVisibleArea() { return FALSE; }
  virtual int GetColumnHeight() { return 0; }
  virtual void ShowColumnLine(BOOL bShow) {}
  virtual int GetTitleHeight() { return 0; }
  virtual int GetAlbumTitleRowCount() { return 0; }
  virtual BOOL IsFirstColumnOfPage() { return FALSE; }
  virtual void ResizeRankColumn(const CString& strIgnored) {}
  virtual void SetPageRefreshFlag(BOOL bFlag) {}
  virtual int GetListAreaHeight() { return 0; }
  virtual void LayoutTitle() {}
  virtual BOOL IsChannelListPanelShown() { return FALSE; }
  virtual CString GetHotFilterKey() { return CString(); }
  // The play-statistics text of the column's cards, for its inline player.
  virtual void SetPlayStatisticParams(const CString& strParams) {}
  virtual void PreloadNextAlbum() {}
  virtual void SetTitleValueA(int nValue) {}
  virtual void UpdateTitleButtonChange(BOOL bValue) {}
  virtual void ShowSecondTitleParts(BOOL bShow) {}
  virtual void ResetTitleCurrentPage() {}
  virtual void UpdateTitleTotalPages() {}
  virtual void UpdateTitlePaging() {}
  virtual void SetTitleValueB(int nValue) {}
  virtual void CreateAlbumRow(int nAlbumIndex, int nValue) {}
  virtual void ShowColumnStackPanel(BOOL bShow) {}
  virtual void UpdateSecondTitleSize(BOOL bFirstRow, int nValue) {}
  virtual void ShowTitleButtons(BOOL bShow) {}
  virtual void ShowSecondTitle(BOOL bShow) {}
  virtual void ShowTitle(BOOL bShow) {}
  virtual void SetAlbumOffsetIndex(int nIndex) {}
  virtual void SetGameMatchOffset(int nIndex, int nValue) {}
  virtual void UpdateAlbumCards(int nValue) {}
  virtual void HideAlbumMovieCards(BOOL bHide) {}
  virtual void ResetAlbumCards() {}
  virtual void ShowAlbumBlurLayer(BOOL bShow) {}
  virtual void SetAlbumCardOpaque(BOOL bOpaque) {}
  virtual void SlideAlbumCard(int nDirection) {}
  virtual void FadeInAlbumCards() {}
  virtual void FadeOutAlbumCards() {}
  virtual void SetPlayingCardIndex(int nCardIndex) {}
  virtual void SetHighlightCardIndex(int nCardIndex) {}
  virtual int GetPlayingCardIndex() { return -1; }
  virtual BOOL IsPlayingCardIndex(int nCardIndex) { return FALSE; }
  virtual int GetPlayerFlipColumnRealCnt() { return 0; }
  virtual int GetTitleValue() { return 0; }
  virtual void OnMovieTheaterRefresh() {}
  virtual void OnCycleImageColumnShown() {}
  virtual BOOL ReqCycleImageExpandColumnData() { return FALSE; }
  virtual BOOL IsPreCreated() { return FALSE; }
  virtual CHotFilterControls* GetHotFilterControls() { return nullptr; }
  virtual void OpenRankChannelList(int nIgnored) {}
  virtual void SetRankStarHoverItem(int nIndex, int nValue) {}
  virtual void UpdateRankChannelList() {}
  virtual void SetFeedsPlayerFlag(int nValue) {}
  virtual void PlayItemAt(int nIndex, int nValue) {}
  virtual int GetTopGuessChaseSelectedItem() { return 0; }
  virtual void SetTopGuessChaseSelectedItem(int nItem) {}
  // A feed card was hovered (kinds 52 and 53): the feed column refreshes its
  // right-hand cards.
  virtual void UpdateFeedsRightCards() {}
  virtual BOOL QueryColumnPanelIsInVisibleArea() { return FALSE; }
  virtual void ShowPageLoading() {}
  virtual void ShowPageLoadState(int nState) {}
  virtual CString GetPageTextValue() { return CString(); }
  virtual int GetPageIntValue() { return 0; }
  // Asked by the channel list of the column: the page's current hot-filter
  // tab, its text (empty) and index (0) without a page; an option of the
  // list's filter bar chosen or dropped (the page sets its scroll view's top
  // margin); the height of the page's scroll frame, 0 without a page.
  virtual CString GetCurTabText() { return CString(); }
  virtual int GetCurTabIndex() { return 0; }
  virtual void OnFilterPanelNotify(int nValue) {}
  virtual int GetScrollFrameHeight() { return 0; }

  // The panel's own operations that follow the callback's.
  virtual void OnNetConnectionChanged(VARIANT_BOOL vbConnected) {}
  virtual void OnSwitchChannelPage(BOOL bShow) {}
  virtual void DelayTryCreatePlayer() {}
  virtual void StopPlayerAnimation() {}
  virtual void OnChannelListEvent(int nValue) {}
  virtual void SetChannelListFilter(const CString& a, const CString& b, const CString& c) {}
  virtual void SetColumnIndex(LONG lIndex) {}

  // Asked by the poster grid under its own names.
  virtual BOOL IsPreCreate() { return FALSE; }
  virtual BOOL HasTitlePages() { return FALSE; }
  virtual LONG GetColumnTotalMovieCount() { return 0; }
  virtual void EnableTitleNextPageButton(BOOL bEnabled) {}
  virtual LONG GetPlayingIndex() { return 0; }
  virtual void TurnColumnPage(BOOL bBack, BOOL bDirect) {}

  // Asked by the title bar: its tab or recommend tag chosen, a game-match
  // tab clicked, the retract button (mode 39) and the more link when the
  // title opens nothing itself.
  virtual void OnTitleTabChanged() {}
  virtual void OnTitleTagClick(int nTagIndex) {}
  virtual void OnGameMatchTabClick(int nIndex, int nValue) {}
  virtual void OnRetrackRightPanelClick() {}
  virtual void OnTitleMoreFallback() {}

  // Asked by the poster cards.
  // The preview of the card at nIndex started (the focus-image cards).
  virtual void OnStartMoviePreview(int nIndex) {}
  // A filter choice of a guess-chase card: display name, key, value and the
  // flag text ("0" also shows the page's channel-list panel).
  virtual void OnTopFilterItemClick(const CString& strDisplayName, const CString& strKey, const CString& strValue,
                                    const CString& strFlag) {}
  // A feed card's own not-interested button: the feed column drops the item
  // at nIndex and keeps playing the same item.
  virtual void RemoveNoInterestItem(int nIndex) {}

 protected:
  ~IColumnPanelCallBack() = default;
};
