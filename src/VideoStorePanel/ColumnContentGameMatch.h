#pragma once
// CColumnContentGameMatch: the game-match column of mode 54.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnContentGameMatch : public CColumnContentFrame {
 public:
  CColumnContentGameMatch() = default;
  CColumnContentGameMatch(const CColumnContentGameMatch&) = delete;
  CColumnContentGameMatch& operator=(const CColumnContentGameMatch&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);

  void SetOffset(int nIndex, int nValue) { SetOffsetIndex(nIndex); }
};
