#pragma once
// CFilterPanel: the filters at the head of a filterable channel list. It
// binds its owner's layout by name ("FilterOptionPanel" with "FilterTypePanel",
// "FilterSortPanel", "FilterSelectedPanel"; "nametext" and the fold button
// "stretch_filter_panel" in the parent), builds one row of option buttons per
// filter when the channel's definitions arrive, keeps the choice in the
// buttons' checked flags (one per row) and hands it out as two maps (name to
// value, name to caption), a query string and the row of selected-filter
// tags. UI thread only.
#include <map>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/FilterData.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "StoreCore/FilterMap.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/SortPanel.h"

// One option button of a filter row.
struct FilterOptionEntry {
  CComPtr<IPwButton> spButton;
  CComBSTR bstrValue;
  CComBSTR bstrFilterName;
  CComBSTR bstrCaption;
};

class IFilterPanelCallback {
 public:
  // The maps are the panel's, valid for the call; the value map comes first.
  virtual void OnFilterButtonClick(FilterMap* pValues, FilterMap* pTexts) = 0;
  virtual void OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) = 0;
  virtual void OnFilterRequestStart() = 0;
  virtual void OnFilterFoldChanged(BOOL bFolded) = 0;
  virtual void OnFilterQueryChanged(FilterMap* pValues, FilterMap* pTexts) = 0;
  // The definitions request finished; the channel id is the callee's to free.
  virtual void OnFilterSelectionSync(BSTR bstrChannelId, BOOL bSuccess) = 0;
  virtual void OnFilterPanelNotify(int) {}

 protected:
  ~IFilterPanelCallback() = default;
};

// Cuts the text at every "&", keeping the non-empty pieces in order.
void SplitFilterString(const CComBSTR& bstrText, std::vector<CComBSTR>& vecOut);
// A row title as shown: two characters spread apart, three padded by one space.
CComBSTR PadFilterTitle(const CComBSTR& bstrCaption);
// The tag width and height for a caption of that measured size.
SIZE FilterTagTextSize(SIZE measured, const CComBSTR& bstrCaption, const CComBSTR& bstrFilterName);

class CFilterPanel : public CJtPwFrame, public ISortPanelCallback, public IFilterDataHelperCallback {
 public:
  explicit CFilterPanel(IFilterPanelCallback* pCallback);
  ~CFilterPanel() override;
  CFilterPanel(const CFilterPanel&) = delete;
  CFilterPanel& operator=(const CFilterPanel&) = delete;

  BOOL Create(IPwElement* pParent, BSTR bstrName, int nLayoutColumns, BOOL bBrowserStyle, BOOL bTopFilterStyle);
  void SetChannelId(BSTR bstrChannelId);
  void Layout(int nLayoutColumns);
  int GetOptionHeight() const;
  void SetFolded(BOOL bFolded);
  void SetExpanded(BOOL bExpanded);
  BOOL IsFolded() const { return m_bFolded; }
  BOOL IsTypePanelHidden() const;
  void OnGetFilterDataComplete(BSTR bstrChannelId, BOOL bSuccess) override;
  void OnFilterDataCompleted2(BSTR bstrChannelId, BOOL bSuccess);
  void SwitchFilterType(BSTR bstrTypeId);
  void SetNameText(CString strText);
  void SetResultTotal(int nCount);
  void NotifySortPanel(int nFlag);
  void Destroy() override;

  // The selection.
  bool FocusFilterButton(BSTR bstrFilterName, BSTR bstrFilterValue);
  void GetSelectedFilterValues(FilterMap& mapOut);
  void GetSelectedFilterNames(FilterMap& mapOut);
  void SelectHotFilter(BSTR bstrLabel, BSTR bstrHotNames, BSTR bstrHotIds);
  bool HasFilterRows() const { return !m_vecOptionButtons.empty(); }
  // The channel's multi-filter value the rows were built by.
  const CComBSTR& GetMulFilter() const { return m_bstrMulFilter; }
  void ResetFilterButtons();
  void SetHotFilter(BSTR bstrLabel, BSTR bstrNames, BSTR bstrIds);
  void RefreshFilterData();
  void RequestFilterData(int nKind, BSTR bstrQuery);
  void OnSortChanged(BSTR bstrName, BSTR bstrValue) override;
  HRESULT OnPwEvent(LONG nEventId, IPwElement* pSource, IRkData* pParam);

  // Readers for the owners and tests.
  const std::vector<FilterOptionEntry>& GetOptionEntries() const { return m_vecOptionButtons; }
  std::vector<FilterOptionEntry> GetSelectedOptions() const { return _GetSelectedOptions(); }
  CComBSTR GetFilterQueryString() const;
  const CComBSTR& GetFixedSort() const { return m_bstrFixedSort; }
  CSortPanel& GetSortPanel() { return m_sortPanel; }
  IDromelFilterNode* GetFilterData() const { return m_spFilterData; }
  IPwElement* GetLoadFailedFrame() const { return m_spLoadFailedFrame; }
  // The close mark of each tag, in row order.
  std::vector<IPwElement*> GetTagCloseMarks() const;

 private:
  // Keyed by the element's IUnknown identity; the entry holds the element.
  using ButtonMap = std::map<IUnknown*, FilterOptionEntry>;
  struct CloseRecord {
    CComPtr<IPwElement> spMark;
    CComBSTR bstrValue, bstrFilterName, bstrCaption;
  };
  using CloseMap = std::map<IUnknown*, CloseRecord>;

  void OnFoldButtonClick(IRkData* pParam);
  void ShowLoadFailed(BOOL bShow);
  void _OnDefinitionsArrived(LPCWSTR szFunction, BOOL bSuccess);
  void _ClearOptionRows();
  void _ClearSelectedTags();
  void _BuildFilterRows(IDromelFilterNode* pNode);
  void _BuildTypeRows();
  void _AddFilterRow(IDromelFilterNode* pFilter);
  void _OnOptionClick(IPwElement* pSource);
  void _OnTagRemoved(IPwElement* pMark);

  bool _HasOption(BSTR bstrName, BSTR bstrValue) const;
  bool _IsOptionChecked(BSTR bstrName, BSTR bstrValue) const;
  std::vector<FilterOptionEntry> _GetSelectedOptions() const;
  void _GetFilterQueryString(CComBSTR& bstrOut) const;
  void _FocusFiltersFromData();
  void _ApplyFixedSort();
  void _FixedNamesAndSort(std::vector<CComBSTR>& vecNames, bool bMarkRows);
  void _GetFilterMap(FilterMap& mapOut, bool bValues);
  void _NotifyFilterChanged(FilterMap* pValues, FilterMap* pTexts);
  void _NotifyFilterSelected();
  void _NotifyLinkedSelection();
  void _NotifyUserChange();

  void _UpdateSelectedTags(const std::vector<FilterOptionEntry>& vecChoices);
  bool _IsFixedChoice(const FilterOptionEntry& entry) const;
  void _UpdateResultCountVisibility();

  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwStackPanel> m_spTypePanel;
  CComPtr<IPwElement> m_spLoadFailedFrame;
  CComPtr<IPwFont> m_spTitleFont;
  CComPtr<IPwStatic> m_spNameText;
  CPwEventListenerPtr<CFilterPanel> m_eventListener;
  CPwEventListenerHelper<CFilterPanel> m_eventHelper;
  IFilterPanelCallback* m_pCallback = nullptr;
  CComPtr<IDromelFilterNode> m_spFilterData;
  ButtonMap m_mapOptionButtons;
  CloseMap m_mapCloseButtons;
  std::vector<FilterOptionEntry> m_vecOptionButtons;
  CFilterDataHelper m_filterDataHelper;
  CComBSTR m_bstrChannelId;
  CComBSTR m_bstrMulFilter;
  CComBSTR m_bstrHotFilterLabel;
  CComBSTR m_bstrHotFilterNames;
  CComBSTR m_bstrHotFilterIds;
  CSortPanel m_sortPanel;
  CJtPwButton m_btnFold;
  BOOL m_bFolded = FALSE;
  int m_nLayoutColumns = 0;
  CComPtr<IPwStackPanel> m_spSelectedPanel;
  BOOL m_bBrowserStyle = FALSE;
  BOOL m_bTopFilterStyle = FALSE;
  CComBSTR m_bstrFixedSort;
};

// Builds the frame the filter panel shows when its definitions failed to load
// under pParent and returns its root (no reference of its own).
IPwElement* CreateChannelListEmptyFrame(IPwElement* pParent);
