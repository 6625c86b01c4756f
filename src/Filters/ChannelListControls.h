#pragma once
// CChannelListControls: the filterable channel list of mode 31, made in the column's root frame; it
// scrolls with the page's scroll panel, view and bar.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "StoreCore/ColumnContentCallBacks.h"
#include "Include/ColumnContentFrame.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "Include/ChannelPageCallBack.h"
#include "StoreCore/FilterMap.h"

struct IRkData;
class CChannelListControls;

// What the list answers its result panel and cards in the page's place: the
// ids as the channel page answers them, the page's scroll offsets and the
// list's root.
class CChannelListPageAnswers : public IChannelPageCallBack {
 public:
  explicit CChannelListPageAnswers(CChannelListControls& list) : m_list(list) {}
  CString GetChannelPageID() override;
  // The channel id the list was made for.
  CString GetChannelId() const;
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  IPwElement* GetPageFrame() override;

 private:
  CChannelListControls& m_list;
};

class CChannelListControls : public CColumnContentFrame {
 public:
  // The column's channel-list calls.
  void SetColumnChannelListParam(const CString& strParam) override { SetChannelListParam(strParam); }
  void OnColumnChannelListEvent(int nValue) override { OnChannelListEvent(nValue); }
  void SetColumnChannelListFilter(const CString& a, const CString& b, const CString& c) override { SetFilter(a, b, c); }
  void CloseColumnVideoBrief(BOOL bFlag) override { CloseVideoBrief(bFlag); }
  BOOL IsColumnChannelListAtEnd() const override { return IsAtEnd(); }
  void ReloadColumnChannelList(BOOL bData) override {
    if (bData)
      ReloadData();
    else
      ReloadResultPanel();
  }
  void OnColumnFilterValueChanged(const CString& strText, int nValue) override { OnFilterValueChanged(strText, nValue); }
  void OnColumnFocusFilterButton(int a, int b) override { FocusFilterButton(a, b); }
  void OnColumnFilterButtonFocused() override {
    if (IsShown()) SetResultMargin(RECT{});
  }
  void OnColumnScrollBarEvent(int nEvent, BOOL bChannelListShown, int) override {
    if (bChannelListShown) OnScrollBarEvent(nEvent);
  }
  // The column's rebind: made without the page, it is rebound without it.
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return RebindColumnWith(binding, binding.spColumnList, FALSE);
  }
  CChannelListControls(IChannelListControlCallback* pCallback, IColumnPanelCallBack* pColumnCallBack)
      : m_pCallback(pCallback) {
    m_pColumnPanelCallBack = pColumnCallBack;
  }
  CChannelListControls(const CChannelListControls&) = delete;
  CChannelListControls& operator=(const CChannelListControls&) = delete;

  // Hot-filter names and ids split in step into a map from name to id.
  static FilterMap ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds);
  // 200 pixels a poster column, 4 to 8 columns.
  static int ColumnCountFromWidth(int nWidth);
  // "BtnDisplayName=" with the button name and every chosen option but "全部".
  static CString MakeBtnDisplayName(const CString& strButton, const FilterMap& names);
  // Sets the column count from a width; lays out when it changed.
  void SetColumnCountFromWidth(int nWidth);
  int GetColumnCount() const { return m_nListColumnCount; }
  // The root and the option area n x 200 wide; the page sizes its own scroll panel.
  void Layout(int nColumnCount) override;
  IChannelPageCallBack* GetPageAnswers() { return &m_pageAnswers; }
  IPwStackPanel* GetFilterOptionDockPanel() const { return m_spFilterOptionDockPanel; }
  IPwStackPanel* GetFilterResultStackPanel() const { return m_spFilterResultStackPanel; }
  IPwFrame* GetFilterResultFrame() const { return m_spFilterResultFrame; }
  const CString& GetChannelId() const { return m_strChannelId; }
  const CString& GetBtnDisplayName() const { return m_strBtnDisplayName; }

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText);
  // The page's scrolling elements, kept with a reference.
  void SetScrollPanel(IPwStackPanel* p) { m_spScrollPanel = p; }
  void SetScrollView(IPwScrollView* p) { m_spScrollView = p; }
  void SetScrollBar(IPwScrollBar* p) { m_spScrollBar = p; }
  void SetChannelPageID(const CString& str) { m_strChannelPageID = str; }
  IPwStackPanel* GetScrollPanel() const { return m_spScrollPanel; }
  IPwScrollView* GetScrollView() const { return m_spScrollView; }
  IPwScrollBar* GetScrollBar() const { return m_spScrollBar; }
  const CString& GetText() const { return m_strText; }
  IChannelListControlCallback* GetCallback() const { return m_pCallback; }

  // What the column hands the list; the list keeps it.
  void SetChannelListParam(const CString& strParam) { m_strParam = strParam; }
  void OnChannelListEvent(int nValue) { m_nLastEvent = nValue; }
  void SetFilter(const CString& a, const CString& b, const CString& c) { m_strFilter[0] = a, m_strFilter[1] = b, m_strFilter[2] = c; }
  void FocusFilterButton(int a, int b) { m_nFocusA = a, m_nFocusB = b; }
  void SetSortPanelFlag(BOOL bFlag) { m_bSortPanel = bFlag; }
  void SetResultMargin(const RECT& rc) { m_rcResultMargin = rc; }
  void ShowFilterOptions(BOOL bShow) { m_bFilterOptionsShown = bShow; }
  void ExpandFilterPanel(BOOL bExpand) { m_bFilterPanelExpanded = bExpand; }
  void OnFilterValueChanged(const CString& strText, int nValue) { m_strFilterText = strText, m_nFilterValue = nValue; }
  void OnScrollBarEvent(int nEvent) { m_nLastScrollBarEvent = nEvent; }
  void ReloadResultPanel() { ++m_nResultReloads; }
  void ReloadData() { ++m_nDataReloads; }
  // Closes the brief window when there is one.
  void CloseVideoBrief(BOOL bFlag);

  // The brief window over a card. The channel id names the play tag and the
  // reports' page, the hot filter's report text and the page's current tab
  // go into the click report.
  void SetChannelId(const CString& str) { m_strChannelId = str; }
  void SetBtnDisplayName(const CString& str) { m_strBtnDisplayName = str; }
  void SetCurTab(const CString& strText, int nIndex) { m_strCurTabText = strText, m_nCurTabIndex = nIndex; }
  const CString& GetBriefStag() const { return m_strBriefStag; }
  // A card asks for the brief window: made on first use, asked whether it
  // shows for the item in this card mode, then shown.
  void OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, int nCardMode);
  // Shows it when the card is in the page's scroll view: whole in mode 1,
  // at most 30 % outside at either end in the others.
  void ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem);
  // The page scrolls, and has stopped: the brief window hears both and
  // closes at the end.
  void OnPageScrolling();
  void OnPageScrollEnd();
  // The page's scroll bar shows while the scroll panel is at least as high
  // as the view; it hides for a shorter one unless bKeep is set (an empty
  // panel leaves it as it is).
  void UpdateScrollBar(BOOL bKeep);
  // A hot filter click of the page: button name, filter name, filter id and kind.
  void OnHotFilterButtonClick(const CString& strButton, const CString& strName, const CString& strId,
                              const CString& strKind) {
    m_strHotFilter[0] = strButton, m_strHotFilter[1] = strName, m_strHotFilter[2] = strId, m_strHotFilter[3] = strKind;
  }
  const CString& GetHotFilterText(int i) const { return m_strHotFilter[i]; }
  void SetFilterPanelHeight(int n) { m_nFilterPanelHeight = n; }
  int GetFilterPanelHeight() const { return m_nFilterPanelHeight; }
  // Option rows higher than one row: unfolded.
  void SetFilterOptionTall(BOOL b) { m_bFilterOptionTall = b; }
  BOOL IsFilterOptionTall() const { return m_bFilterOptionTall; }
  void SetAtEnd(BOOL b) { m_bAtEnd = b; }
  BOOL IsAtEnd() const { return m_bAtEnd; }

  const CString& GetParam() const { return m_strParam; }
  int GetLastEvent() const { return m_nLastEvent; }
  const CString& GetFilterText(int i) const { return m_strFilter[i]; }
  POINT GetFocus() const { return POINT{m_nFocusA, m_nFocusB}; }
  BOOL GetSortPanelFlag() const { return m_bSortPanel; }
  RECT GetResultMargin() const { return m_rcResultMargin; }
  BOOL AreFilterOptionsShown() const { return m_bFilterOptionsShown; }
  BOOL IsFilterPanelExpanded() const { return m_bFilterPanelExpanded; }
  const CString& GetChangedFilterText() const { return m_strFilterText; }
  int GetChangedFilterValue() const { return m_nFilterValue; }
  int GetLastScrollBarEvent() const { return m_nLastScrollBarEvent; }
  int GetResultReloads() const { return m_nResultReloads; }
  int GetDataReloads() const { return m_nDataReloads; }
  int GetBriefCloses() const { return m_nBriefCloses; }

 private:
  IChannelListControlCallback* m_pCallback = nullptr;
  CString m_strText;
  CComPtr<IPwStackPanel> m_spScrollPanel;
  CComPtr<IPwScrollView> m_spScrollView;
  CComPtr<IPwScrollBar> m_spScrollBar;
  CString m_strParam;
  int m_nLastEvent = 0;
  CString m_strFilter[3];
  CString m_strHotFilter[4];
  int m_nFocusA = -1;
  int m_nFocusB = -1;
  BOOL m_bSortPanel = FALSE;
  RECT m_rcResultMargin{};
  BOOL m_bFilterOptionsShown = FALSE;
  BOOL m_bFilterPanelExpanded = FALSE;
  CString m_strFilterText;
  int m_nFilterValue = 0;
  int m_nLastScrollBarEvent = -1;
  int m_nResultReloads = 0;
  int m_nDataReloads = 0;
  int m_nBriefCloses = 0;
  CComPtr<IVideoBriefWnd> m_spBriefWnd;
  CString m_strBriefStag;
  CString m_strChannelId;
  CString m_strBtnDisplayName;
  CString m_strCurTabText;
  int m_nCurTabIndex = 0;
  int m_nFilterPanelHeight = 0;
  int m_nListColumnCount = 6;
  int m_nLastColumnCount = 0;
  CComPtr<IPwStackPanel> m_spFilterOptionDockPanel;
  CComPtr<IPwStackPanel> m_spFilterResultStackPanel;
  CComPtr<IPwFrame> m_spFilterResultFrame;
  CChannelListPageAnswers m_pageAnswers{*this};
  BOOL m_bFilterOptionTall = FALSE;
  BOOL m_bAtEnd = FALSE;
};
