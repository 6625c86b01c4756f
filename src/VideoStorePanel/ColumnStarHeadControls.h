#pragma once
// CColumnStarHeadControls: the star-avatar column of mode 32.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnStarHeadControls : public CColumnContentFrame {
 public:
  CColumnStarHeadControls() = default;
  CColumnStarHeadControls(const CColumnStarHeadControls&) = delete;
  CColumnStarHeadControls& operator=(const CColumnStarHeadControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
};
