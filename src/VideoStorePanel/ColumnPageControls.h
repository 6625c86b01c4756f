#pragma once
// CColumnPageControls: the web-page column of mode 22.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnPageControls : public CColumnContentFrame {
 public:
  CColumnPageControls() = default;
  CColumnPageControls(const CColumnPageControls&) = delete;
  CColumnPageControls& operator=(const CColumnPageControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, int nColumnCount, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
};
