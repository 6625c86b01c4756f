#pragma once
// CTopFilterControls: the page's sticky top filter bar over the channel list.
// The page makes it once (the layout "ChannelListTopFilter" in its scroll
// frame); columns borrow it. It holds a filter panel of its own for the
// channel, folded to its sort row while the list's own panel is scrolled
// away, applies the page's hot-filter clicks, mirrors the list's selection,
// shows the result count and hands the mouse wheel on to the page's scroll
// view. UI thread only.
#include "com/Bstr.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/FilterMap.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"
#include "Filters/FilterPanel.h"

// What the page's wheel hook needs of its top filter bar: whether its filter
// option rows are unfolded (taller than 60) and folding them.
class IPageTopFilterBar {
 public:
  virtual BOOL IsFilterOptionPanelTall() = 0;
  virtual void ShowFilterOptions(BOOL bShow) = 0;

 protected:
  ~IPageTopFilterBar() = default;
};

class CTopFilterControls : public CColumnContentFrame, public IPageTopFilterBar, public IFilterPanelCallback {
 public:
  explicit CTopFilterControls(IChannelListControlCallback* pCallback);
  ~CTopFilterControls() override;
  CTopFilterControls(const CTopFilterControls&) = delete;
  CTopFilterControls& operator=(const CTopFilterControls&) = delete;

  // Builds the bar's layout in the parent; FALSE without the layout or the
  // data service.
  BOOL CreateFrame(IPwElement* pParent, const CString& strChannelPageID);
  void SetChannelScrollView(IPwScrollView* pView);
  IPwScrollView* GetChannelScrollView() const { return m_spChannelScrollView; }
  void Layout(int nColumns) override;
  void SetFilterFolded(BOOL bFold);
  void ExpandFilterPanel(BOOL bExpand) { m_filterPanel.SetFolded(bExpand ? FALSE : TRUE); }
  BOOL IsFilterOptionPanelTall() override;
  void ShowFilterOptions(BOOL bShow) override { ExpandFilterPanel(bShow); }
  int GetFilterPanelHeight() const;
  // The sort row's height plus 14; 0 without a sort row.
  int GetFilterContentHeight() const { return m_filterPanel.GetOptionHeight(); }
  void ShowBar(BOOL bShow) { Show(bShow ? 5 : 0); }
  BOOL IsBarShown() const { return IsShown() ? TRUE : FALSE; }
  BOOL IsFolded() const { return m_filterPanel.IsFolded(); }
  // A hot-filter button of the page; the bar owns the four texts.
  void OnHotFilterButtonClick(BSTR bstrLabel, BSTR bstrNames, BSTR bstrIds, BSTR bstrExtra, int nExtra);
  // The page's chosen hot filter goes to the bar's filter panel, which hides
  // the rows it fixes. The texts stay the caller's; the flag is not read.
  void ApplyFilterSelection(const CString& strTabText, BSTR bstrFilterName, BSTR bstrFilterId, BOOL bFlag);
  // Mirrors the list panel's selection.
  void FocusFilterButton(const FilterMap& mapValues, int nIgnored);
  void FocusFilterButton(int a, int b) { m_ptFocus = POINT{a, b}; }
  POINT GetFocus() const { return m_ptFocus; }
  void SetResultCount(int nCount);
  int GetResultCount() const { return m_nResultCount; }
  // The list panel's definitions arrived: the bar's panel rebuilds too. The
  // bar frees the text.
  virtual void OnFilterDataCompleted2(BSTR bstrChannelId, int nResult);
  // The column panel's hand-over of the list's data-complete notice.
  void OnFilterValueChanged(const CString& strText, int nValue) {
    OnFilterDataCompleted2(SysAllocString(strText.GetString()), nValue);
  }
  void Destroy() override;

  IChannelListControlCallback* GetCallback() const { return m_pCallback; }
  CFilterPanel& GetFilterPanel() { return m_filterPanel; }
  int GetLayoutColumns() const { return m_nLayoutColumns; }
  BOOL IsHotFilterPending() const { return m_bHotFilterPending; }

  // IFilterPanelCallback
  void OnFilterButtonClick(FilterMap*, FilterMap*) override {}
  void OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterRequestStart() override {}
  void OnFilterFoldChanged(BOOL bFolded) override;
  void OnFilterQueryChanged(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterSelectionSync(BSTR bstrChannelId, BOOL bSuccess) override;

  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast);

 private:
  void _SizeForWidth(LONG cx);
  void _UpdateResultCountVisibility();
  void _BeginParentUpdate();
  void _EndParentUpdate();

  BOOL m_bHotFilterPending = FALSE;
  CComBSTR m_bstrPendingFilterName;
  CComBSTR m_bstrPendingFilterId;
  CString m_strChannelId;
  int m_nLaidOutColumns = 0;
  int m_nLayoutColumns = 6;
  BOOL m_bIgnoreFoldNotify = TRUE;
  IChannelListControlCallback* m_pCallback = nullptr;
  CComPtr<IPwScrollView> m_spChannelScrollView;
  CFilterPanel m_filterPanel;
  CComPtr<IPwStackPanel> m_spFilterOptionDockPanel;
  CComPtr<IPwRichStaticEx> m_spFilterResultRichStatic;
  CComBSTR m_bstrHotFilterLabel;
  CComBSTR m_bstrHotFilterNames;
  CComBSTR m_bstrHotFilterIds;
  CPwMessageListenerPtr<CTopFilterControls> m_msgListener;
  CComPtr<IPwElement> m_spParent;
  POINT m_ptFocus{-1, -1};
  int m_nResultCount = 0;
};
