#pragma once
// CColumnADControls: the advertisement column of mode 11.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnADControls : public CColumnContentFrame {
 public:
  CColumnADControls() = default;
  CColumnADControls(const CColumnADControls&) = delete;
  CColumnADControls& operator=(const CColumnADControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, int nColumnCount, IRkData* pModule, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // Whether the column holds an advertisement (0 until one is loaded).
  BOOL IsHaveAD() const { return m_bHaveAD; }
  // Whether the column lies in the page's visible area.
  void InVisibleArea(BOOL bInVisibleArea) { m_bInVisibleArea = bInVisibleArea; }
  BOOL IsInVisibleArea() const { return m_bInVisibleArea; }

 private:
  BOOL m_bHaveAD = FALSE;
  BOOL m_bInVisibleArea = FALSE;
};
