#pragma once
// CTopGuessChaseFilterControls: the guess-chase filter strip at the top of a page (mode 71).
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CTopGuessChaseFilterControls : public CColumnContentFrame {
 public:
  void SetColumnSelectedItem(int nItem) override { SetSelectedItem(nItem); }
  // A hot-filter button by name clicks the item of that id.
  void OnColumnHotFilterButtonByName(BSTR bstrName) override { ClickItemById(bstrName); }
  CTopGuessChaseFilterControls() = default;
  CTopGuessChaseFilterControls(const CTopGuessChaseFilterControls&) = delete;
  CTopGuessChaseFilterControls& operator=(const CTopGuessChaseFilterControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pEntry, int nFlag, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack, int nReserved,
              int emColumnMode, int nVisibleCount, int nCardKind);
  // Selects the filter item of that id (the text stays the caller's).
  void ClickItemById(BSTR bstrId);
  BOOL ResetChannelList(IRkData* pEntry, LONG lColumnIndex, int nReserved, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, int emColumnMode, int nColumnCount, int nFlag,
                        int nCardKind, int nFlag2);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.lColumnIndex, -1, binding.pPageCallBack,
                            binding.pColumnCallBack, binding.emTemplateMode, binding.nColumnCount, 1, 51, 1) &
           1;
  }
  int GetCardKind() const { return m_nCardKind; }

  void SetSelectedItem(int nItem) { m_nSelectedItem = nItem; }
  int GetSelectedItem() const { return m_nSelectedItem; }
  const CString& GetClickedId() const { return m_strClickedId; }

 private:
  int m_nCardKind = 0;
  int m_nSelectedItem = 0;
  CString m_strClickedId;
};
