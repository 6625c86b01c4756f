#pragma once
// CHotFilterControls: the hot filter bar of a column (mode 2) or of a page.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "StoreCore/ColumnContentCallBacks.h"
#include "Include/ColumnContentFrame.h"

class CHotFilterControls : public CColumnContentFrame {
 public:
  // The column's hot-filter calls; the bar takes the selection text.
  void OnColumnHotFilterButton(int nIndex) override { OnSetButtonClick(nIndex); }
  void OnColumnHotFilterButtonByName(BSTR bstrName) override { OnSetButtonClickByName(bstrName); }
  BOOL TakeColumnHotFilterSelection(BSTR bstrSelection) override {
    SetSelection(bstrSelection);
    return TRUE;
  }
  void SelectColumnRankButtonForPage(const CString& strPageId) override {
    SelectRankByPage(SysAllocString(strPageId));
  }
  explicit CHotFilterControls(IHotFilterPanelCallback* pCallback) : m_pCallback(pCallback) {}
  CHotFilterControls(const CHotFilterControls&) = delete;
  CHotFilterControls& operator=(const CHotFilterControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount, int nFlag,
                   IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nStyle);
  // Stores the text as the bar's page id and frees it.
  void SetChannelPageID(BSTR bstrChannelPageID);
  // Select a category button by index or by name (the name stays the caller's).
  // Select a category button by index or by name (the caller keeps the text).
  void OnSetButtonClick(int nIndex);
  void OnSetButtonClickByName(BSTR bstrName);
  // A star-rank page selects "year_rank", any other "day_rank" (the text is
  // the callee's to free).
  void SelectRankByPage(BSTR bstrChannelPageID);
  // The page's selection handed on as text (the callee's to free).
  void SetSelection(BSTR bstrSelection);
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  const CString& GetSelectedName() const { return m_strSelectedName; }
  // The stored rank-sort selection, -1 while none (the bar's rank buttons
  // come with its own subsystem).
  int GetRankSortIndex() const { return m_nRankSortIndex; }
  const CString& GetSelection() const { return m_strSelection; }
  // The rank-sort button chosen for the page ("year_rank" or "day_rank").
  const CString& GetRankSortButton() const { return m_strRankSortButton; }
  int GetStyle() const { return m_nStyle; }
  IHotFilterPanelCallback* GetCallback() const { return m_pCallback; }

 private:
  IHotFilterPanelCallback* m_pCallback = nullptr;
  int m_nStyle = 0;
  int m_nSelectedIndex = -1;
  int m_nRankSortIndex = -1;
  CString m_strSelectedName;
  CString m_strSelection;
  CString m_strRankSortButton;
};
