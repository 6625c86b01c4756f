#pragma once
// CRankHotSearchControls: the hot-search rank column of mode 69.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CRankHotSearchControls : public CColumnContentFrame {
 public:
  CRankHotSearchControls() = default;
  CRankHotSearchControls(const CRankHotSearchControls&) = delete;
  CRankHotSearchControls& operator=(const CRankHotSearchControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                   IChannelPageCallBack* pPageCallBack, int nReserved, IColumnPanelCallBack* pColumnCallBack,
                   int emColumnMode);
};
