#pragma once
// CBaseControls: the poster-grid column of modes 59, 65 and 73.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CBaseControls : public CColumnContentFrame {
 public:
  explicit CBaseControls(int /*nFlag*/) {}
  CBaseControls(const CBaseControls&) = delete;
  CBaseControls& operator=(const CBaseControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pEntry, int nRows, int nColumnCount, LONG lColumnIndex,
                   IChannelPageCallBack* pPageCallBack, int nReserved, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider, int emColumnMode, int nVisibleCount, int nCardKind);
  BOOL ResetChannelList(IRkData* pEntry, LONG lColumnIndex, int nReserved, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                        int emColumnMode, int nColumnCount, int nFlag, int nCardKind);
  int GetCardKind() const { return m_nCardKind; }

  void SelectItemByIndex(int nIndex, int nFlag) { m_nSelectedIndex = nIndex; }
  void SetSelectedIndex(int nIndex) { m_nSelectedIndex = nIndex; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  // The guess-chase parameter of the selected item; empty without one.
  void SetGuessChaseParam(const CString& str) { m_strGuessChaseParam = str; }
  const CString& GetGuessChaseParam() const { return m_strGuessChaseParam; }

 private:
  int m_nCardKind = 0;
  int m_nSelectedIndex = -1;
  CString m_strGuessChaseParam;
};
