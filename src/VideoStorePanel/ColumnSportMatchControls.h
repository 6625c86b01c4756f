#pragma once
// CColumnSportMatchControls: the sports-match column of mode 82.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnSportMatchControls : public CColumnContentFrame {
 public:
  CColumnSportMatchControls() = default;
  CColumnSportMatchControls(const CColumnSportMatchControls&) = delete;
  CColumnSportMatchControls& operator=(const CColumnSportMatchControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
};
