#pragma once
// CChannelListControls: the filterable channel list of mode 31. It builds
// its layout in the column's element: the filter bar over the paged result
// panel, which scrolls with the page's scroll panel, view and bar. It stands
// in for the page towards its result panel and cards, applies hot filters
// (kept until the filter bar has rows) and the selections of the column's
// top filter bar, folds the bar while the page scrolls, pages at the bottom
// and opens the brief window over a card.
#include "StoreCore/ColumnContentCallBacks.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/FilterMap.h"
#include "UtilMsgEvt.h"
#include "Filters/FilterPanel.h"
#include "Filters/FilterResultPanel.h"
#include "Filters/ListBriefWnd.h"

struct IRkData;

class CChannelListControls : public CColumnContentFrame,
                             public IFilterPanelCallback,
                             public IFilterResultCallback,
                             public IChannelPageCallBack {
 public:
  // The column's channel-list calls.
  void SetColumnChannelListParam(const CString& strParam) override { SetChannelListParam(strParam); }
  void OnColumnChannelListEvent(int nValue) override { OnChannelListEvent(nValue); }
  void SetColumnChannelListFilter(const CString& a, const CString& b, const CString& c) override { SetFilter(a, b, c); }
  void CloseColumnVideoBrief(BOOL bFlag) override { CloseVideoBrief(bFlag); }
  BOOL IsColumnChannelListAtEnd() const override { return IsResultAtEnd(); }
  void ReloadColumnChannelList(BOOL bData) override {
    if (bData)
      ReloadData();
    else
      RefreshResult();
  }
  void OnColumnFilterValueChanged(const CString& strText, int nValue) override { OnFilterValueChanged(strText, nValue); }
  void OnColumnFocusFilterButton(int a, int b) override { FocusFilterButton(a, b); }
  void OnColumnFilterButtonFocused() override {
    if (IsShown()) SetResultPanelMargin(RECT{});
  }
  void OnColumnScrollBarEvent(int nEvent, BOOL bChannelListShown, int) override {
    if (bChannelListShown) OnScrollBarEvent(nEvent);
  }
  void OnColumnPageMessage(IPwElement* pElement, tagBaseArg* pArg) override {
    OnBarMessage(pElement, pArg, nullptr, 0, nullptr);
  }
  // The column's first and last values.
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, nExtra);
  }
  // The column's rebind: made without the page, it is rebound without it.
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return RebindColumnWith(binding, binding.spColumnList, FALSE);
  }
  CChannelListControls(IChannelListControlCallback* pCallback, IColumnPanelCallBack* pColumnCallBack);
  ~CChannelListControls() override;
  CChannelListControls(const CChannelListControls&) = delete;
  CChannelListControls& operator=(const CChannelListControls&) = delete;

  // Hot-filter names and ids split in step into a map from name to id.
  static FilterMap ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds);
  // 200 pixels a poster column, 4 to 8 columns.
  static int ColumnCountFromWidth(int nWidth);
  // Each chosen option but "全部" as name=caption, joined by "_".
  static CString MakeFilterReportText(const FilterMap& names);
  // "BtnDisplayName=" with the button name and every chosen option but "全部".
  static CString MakeBtnDisplayName(const CString& strButton, const FilterMap& names);
  // Sets the column count from a width; lays out when it changed.
  void SetColumnCountFromWidth(int nWidth);
  // The root n x 200 + 20 wide, the option area n x 200 by the sort row's
  // height, the filter bar and the results for n columns; the page sizes
  // its own scroll panel.
  void Layout(int nColumnCount) override;
  // The list in the page's place, as its result panel and cards see it.
  IChannelPageCallBack* GetPageAnswers() { return this; }
  // The page's current hot-filter tab, as the column tells it.
  CString GetCurTabText() const;
  int GetCurTabIndex() const;
  IPwStackPanel* GetFilterOptionDockPanel() const { return m_pFilterOptionDockPanel; }
  IPwStackPanel* GetFilterResultStackPanel() const { return m_pFilterResultStackPanel; }
  IPwFrame* GetFilterResultFrame() const { return m_pFilterResultFrame; }
  const CString& GetChannelId() const { return m_strChannelId; }
  const CString& GetBtnDisplayName() const { return m_strBtnDisplayName; }
  CFilterPanel& GetFilterPanel() { return m_FilterPanel; }
  CFilterResultPanel& GetResultPanel() { return m_FilterResultPanel; }

  // Keeps the column's values, builds the list layout in the parent, binds
  // the filter bar and asks for the channel's filter definitions.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText);
  // Makes the result panel on first need; whether it has its frame.
  BOOL EnsureResultPanel();
  void Destroy() override;
  // Let go with nulls when the column goes back to its pool: ReleaseParent.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // The cards go back to their pool.
  void ReleaseParent();
  // The page's scrolling elements, kept with a reference; the list hears
  // the mouse on the bar and the size of the panel.
  void SetScrollPanel(IPwStackPanel* p);
  void SetScrollView(IPwScrollView* p) { m_pChannelScrollView = p; }
  void SetScrollBar(IPwScrollBar* p);
  void SetChannelPageID(const CString& str) { m_strChannelPageID = str; }
  IPwStackPanel* GetScrollPanel() const { return m_pChannelScrollPanel; }
  IPwScrollView* GetScrollView() const { return m_pChannelScrollView; }
  IPwScrollBar* GetScrollBar() const { return m_pChannelScrollBar; }
  const CString& GetText() const { return m_strText; }
  IChannelListControlCallback* GetCallback() const { return m_pListCallback; }

  // What the column hands the list; the list keeps it.
  void SetChannelListParam(const CString& strParam) { m_strParam = strParam; }
  void OnChannelListEvent(int nValue) { m_nLastEvent = nValue; }
  void SetFilter(const CString& a, const CString& b, const CString& c) { m_strFilter[0] = a, m_strFilter[1] = b, m_strFilter[2] = c; }
  void FocusFilterButton(int a, int b) { m_nFocusA = a, m_nFocusB = b; }
  // The column's sort-panel flag: kept and handed to the filter bar.
  void SetSortPanelFlag(BOOL bFlag);
  // Handed on to the filter bar's sort panel.
  void NotifySortPanel(int nFlag) { m_FilterPanel.NotifySortPanel(nFlag); }
  void SetResultPanelMargin(const RECT& rc);
  // The option area shown or hidden (the page's bar stands in, folded).
  void ShowFilterOptions(BOOL bShow) { HideFilterOptions(bShow ? FALSE : TRUE); }
  void HideFilterOptions(BOOL bHide);
  BOOL IsFilterOptionsHidden() override;
  // 1 unfolds the filter bar, 0 folds it.
  void ExpandFilterPanel(BOOL bExpand) { m_FilterPanel.SetFolded(bExpand ? FALSE : TRUE); }
  // The column's top filter bar mirrors a selection: the text and flag go
  // to the filter bar's definitions answer.
  void OnFilterValueChanged(const CString& strText, int nValue);
  virtual void OnFilterDataCompleted(BSTR bstrText, BOOL bSuccess);
  void OnScrollBarEvent(int nEvent);
  // The definitions asked again.
  void ReloadData();
  // Closes the brief window when there is one.
  virtual void CloseVideoBrief(BOOL bFlag);
  // Nothing to do for the list.
  virtual void OnColumnNotify(int, int, int) {}

  // The brief window over a card. The channel id names the play tag and the
  // reports' page, the hot filter's report text and the page's current tab
  // go into the click report.
  void SetChannelId(const CString& str) { m_strChannelId = str; }
  void SetBtnDisplayName(const CString& str) { m_strBtnDisplayName = str; }
  // The column's page id, the stag until the first brief window.
  void SetBriefStag(const CString& str) { m_strBriefStag = str; }
  const CString& GetBriefStag() const { return m_strBriefStag; }
  // A card asks for the brief window: made on first use, asked whether it
  // shows for the item in this card mode, then shown.
  void OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, int nCardMode);
  // Shows it when the card is in the page's scroll view: whole in mode 1,
  // at most 30 % outside at either end in the others.
  void ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem);
  // The page scrolls (the brief window hears it, the results may ask the
  // next page), and has stopped (the brief window closes).
  void OnPageScrolling() override;
  void OnPageScrollEnd() override;
  // The page's scroll bar shows while the scroll panel is at least as high
  // as the view; it hides for a shorter one unless bKeep is set (an empty
  // panel leaves it as it is).
  void UpdateScrollBar(BOOL bKeep) override;

  // Folding and paging on the page's scroll bar and mouse.
  void OnScrollBarMouseDown(IPwElement* pElement);
  void OnScrollBarMouseUp(IPwElement* pElement);
  void OnScrollBarMouseMove(IPwElement* pElement);
  void OnScrollBarScrollDown();
  void OnScrollBarScrollUp();
  void OnScrollBarEndDrag();
  void OnScrollBarBottom(BOOL bFlag);
  HRESULT OnPageMouseWheel(IPwElement* pElement, tagBaseArg* pArg);
  void OnPageSizeChanged(IPwElement* pElement, tagBaseArg* pArg);
  BOOL IsScrollBarDragging() const { return m_bScrollBarDragging; }

  // A hot filter of the page: button name, filter names, filter ids, a kind
  // text and a number (neither used). Held until the filter bar has rows.
  // The page callback's operation of that name keeps its default.
  void OnHotFilterButtonClick(const CString& strButton, const CString& strName, const CString& strId,
                              const CString& strKind, int nValue);
  // The column's top filter bar chose: the results follow, the bar focuses.
  void FocusFilterButtons(const FilterMap& values, const FilterMap& names);
  // 0 button, 1 filter names, 2 filter ids of the last hot filter (the
  // pending one while it waits).
  CString GetHotFilterText(int i) const;
  BOOL IsHotFilterPending() const { return m_bHotFilterPending; }
  // The channel's list kind is 2: hot filters leave the results alone.
  BOOL IsChannelListMode2() const;
  int GetFilterPanelHeight() override;
  // The option area higher than 60 pixels.
  BOOL IsFilterOptionPanelTall() const;
  // The height the list needs: the shown option area, the results 26 down
  // (or the state view in their place).
  int GetContentHeight();
  BOOL IsResultAtEnd() const { return m_FilterResultPanel.IsListEnd(); }
  int GetResultCount() const { return m_FilterResultPanel.GetGridCellCount(); }
  void UpdateVisibleCards(int a, int b) { m_FilterResultPanel.UpdateVisibleCards(a, b); }
  void ResetMovieTemplate(BOOL, int a, int b) { UpdateVisibleCards(a, b); }
  void SetNameText(CString strText) { m_FilterPanel.SetNameText(strText); }
  void RecycleMovieTemplate() override { m_FilterResultPanel.RecycleCards(); }
  // The result grid's card style (1 small cards, 0 without a grid).
  int GetResultStyle() const { return m_FilterResultPanel.GetGridStyle(); }
  BOOL IsStateViewShown() const { return m_FilterResultPanel.IsEmptyStateShown(); }
  // The results again from page 0, when the result panel is made.
  void RefreshResult();
  // The result panel's timed refresh.
  void TrySwitchRefreshList() { m_FilterResultPanel.SwitchTryRefreshList(); }
  // The filter bar selects (and fixes) the options the two lists name; the
  // texts are freed.
  void SelectHotFilter(CString strButton, BSTR bstrNames, BSTR bstrIds, int nIgnored);

  const CString& GetParam() const { return m_strParam; }
  int GetLastEvent() const { return m_nLastEvent; }
  const CString& GetFilterText(int i) const { return m_strFilter[i]; }
  POINT GetFocus() const { return POINT{m_nFocusA, m_nFocusB}; }
  BOOL GetSortPanelFlag() const { return m_bSortPanel; }
  RECT GetResultMargin() const { return m_rcResultMargin; }
  BOOL AreFilterOptionsShown() { return IsFilterOptionsHidden() ? FALSE : TRUE; }
  BOOL IsFilterPanelExpanded() const { return m_FilterPanel.IsFolded() ? FALSE : TRUE; }
  const CString& GetChangedFilterText() const { return m_strFilterText; }
  int GetChangedFilterValue() const { return m_nFilterValue; }
  int GetLastScrollBarEvent() const { return m_nLastScrollBarEvent; }
  int GetBriefCloses() const { return m_nBriefCloses; }

  // IFilterPanelCallback
  void OnFilterButtonClick(FilterMap*, FilterMap*) override {}
  void OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterRequestStart() override;
  void OnFilterFoldChanged(BOOL bFolded) override;
  void OnFilterQueryChanged(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterSelectionSync(BSTR bstrChannelId, BOOL bSuccess) override;
  // An option chosen or dropped: the column passes the number to the page.
  void OnFilterPanelNotify(int nValue) override;

  // IFilterResultCallback: the column's geometry, its states and the bar.
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;
  BOOL QueryColumnPanelIsInVisibleArea() override;
  void ShowUpdatingTip(int nFlag) override;
  void ShowResultState(BSTR bstrText, int nDelayMs, int nFlag) override;
  void OnResultListChanged(BOOL bValue) override;
  void OnResultNotify(BOOL, BOOL) override {}
  void SetResultTotal(int nTotal) override;
  SIZE GetFilterPanelSize() override;
  void OnResultEmpty(BOOL bEnd) override;
  void GetFilterParams(FilterMap& mapOut) override { m_FilterPanel.GetSelectedFilterValues(mapOut); }
  void HideLoadState() override;
  void ShowLoadState(int nState) override;

  // IChannelPageCallBack: the ids as the channel page answers them, the
  // page's scroll offsets, the list's root, the column's geometry and the
  // brief window.
  using CColumnContentFrame::GetChannelPageID;
  CString GetChannelPageID() override { return CString(CColumnContentFrame::GetChannelPageID()); }
  // What the page told the list's column when it made the list.
  CString GetRegisteredPageText() override { return m_strText; }
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  IPwElement* GetPageFrame() override { return GetElement(); }
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strPlayStatistic, int nKind,
                           IVideoBriefWndCallback* pCallback, int nValue) override;
  CString GetHotFilterTabText() override { return GetCurTabText(); }
  int GetHotFilterTabIndex() override { return GetCurTabIndex(); }
  // A selection, an option chosen and the scroll frame's height: as the
  // filter bar's calls, through the column to the page.
  using IChannelPageCallBack::FocusChannelListFilter;
  void FocusChannelListFilter(FilterMap* pValues, FilterMap* pTexts) override {
    OnFilterQueryChanged(pValues, pTexts);
  }
  void AdjustScrollViewForTopFilter(bool bFlag) override { OnFilterPanelNotify(bFlag ? 1 : 0); }
  int GetChannelScrollFrameHeight() override;

 private:
  HRESULT OnBarMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  void _ListenToPageElements();
  void _OnBottom(BOOL bFlag, bool bStepBack);
  void _FocusKeptChoice();

  IChannelListControlCallback* m_pListCallback = nullptr;
  CString m_strText;
  CComPtr<IPwStackPanel> m_pChannelScrollPanel;
  CComPtr<IPwScrollView> m_pChannelScrollView;
  CComPtr<IPwScrollBar> m_pChannelScrollBar;
  CString m_strParam;
  int m_nLastEvent = 0;
  CString m_strFilter[3];
  int m_nFocusA = -1;
  int m_nFocusB = -1;
  BOOL m_bSortPanel = FALSE;
  RECT m_rcResultMargin{};
  CString m_strFilterText;
  int m_nFilterValue = 0;
  int m_nLastScrollBarEvent = -1;
  int m_nBriefCloses = 0;
  CComPtr<IVideoBriefWnd> m_spBriefWnd;
  CString m_strBriefStag;
  // The brief window's steps, on m_spBriefWnd and m_strBriefStag.
  CListBriefWnd m_briefWnd{m_spBriefWnd, m_strBriefStag};
  CString m_strChannelId;
  CString m_strBtnDisplayName;
  int m_nLastColumnCount = 0;
  BOOL m_bScrollBarDragging = FALSE;
  BOOL m_bHotFilterPending = FALSE;
  CComBSTR m_bstrPendingFilterName;
  CComBSTR m_bstrPendingFilterId;
  // The choice held while the rows are built again, focused again before
  // the results are handed the rebuilt maps.
  FilterMap m_mapKeptChoice;
  BOOL m_bKeepChoice = FALSE;
  CComBSTR m_bstrHotBtnName{L""};
  CComBSTR m_bstrHotFilterName{L""};
  CComBSTR m_bstrHotFilterId{L""};
  CComBSTR m_bstrDefinitionsType{L""};  // the type a multi-level list arrived with
  CComPtr<IPwStackPanel> m_pFilterOptionDockPanel;
  CComPtr<IPwStackPanel> m_pFilterResultStackPanel;
  CComPtr<IPwFrame> m_pFilterResultFrame;
  CFilterPanel m_FilterPanel;
  CFilterResultPanel m_FilterResultPanel;
  CPwMessageListenerHelper<CChannelListControls> m_messageHelper{this};
};
