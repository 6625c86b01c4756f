#pragma once
// CTopFilterControls: the page's sticky top filter bar over the channel list.
// The page makes it once; columns borrow it.
//
// Declared with what the column panel and the page hand it; what it shows
// comes with its own subsystem.
#include "StoreCore/ColumnContentCallBacks.h"
#include "Include/ColumnContentFrame.h"
#include "pw/Pw.h"

// What the page's wheel hook needs of its top filter bar: whether its filter
// option rows are unfolded (taller than 60) and folding them.
class IPageTopFilterBar {
 public:
  virtual BOOL IsFilterOptionPanelTall() = 0;
  virtual void ShowFilterOptions(BOOL bShow) = 0;

 protected:
  ~IPageTopFilterBar() = default;
};

class CTopFilterControls : public CColumnContentFrame, public IPageTopFilterBar {
 public:
  explicit CTopFilterControls(IChannelListControlCallback* pCallback) : m_pCallback(pCallback) {}
  CTopFilterControls(const CTopFilterControls&) = delete;
  CTopFilterControls& operator=(const CTopFilterControls&) = delete;

  // Makes the bar's root, hidden, in the parent.
  BOOL CreateFrame(IPwElement* pParent, const CString& strChannelPageID);
  void SetChannelScrollView(IPwScrollView* pView);
  IPwScrollView* GetChannelScrollView() const { return m_spScrollView; }
  // Height of the bar's filter panel: its root's.
  int GetFilterPanelHeight() const;
  void ShowBar(BOOL bShow);
  BOOL IsBarShown() const { return IsShown() ? TRUE : FALSE; }
  // Folded bars show one row of options.
  void SetFolded(BOOL bFolded) { m_bFolded = bFolded; }
  BOOL IsFolded() const { return m_bFolded; }
  // The option rows are unfolded (higher than one row); showing them unfolds.
  BOOL IsFilterOptionPanelTall() override { return !m_bFolded; }
  void ShowFilterOptions(BOOL bShow) override { m_bFolded = !bShow; }
  void SetFilterValue(int nValue) { m_nFilterValue = nValue; }
  int GetFilterValue() const { return m_nFilterValue; }
  void OnFilterValueChanged(const CString& strText, int nValue) {
    m_strChangedText = strText;
    m_nChangedValue = nValue;
  }
  const CString& GetChangedText() const { return m_strChangedText; }
  int GetChangedValue() const { return m_nChangedValue; }
  void FocusFilterButton(int a, int b) { m_ptFocus = POINT{a, b}; }
  POINT GetFocus() const { return m_ptFocus; }
  IChannelListControlCallback* GetCallback() const { return m_pCallback; }

 private:
  IChannelListControlCallback* m_pCallback = nullptr;
  CComPtr<IPwScrollView> m_spScrollView;
  BOOL m_bFolded = TRUE;
  int m_nFilterValue = 0;
  CString m_strChangedText;
  int m_nChangedValue = 0;
  POINT m_ptFocus{-1, -1};
};
