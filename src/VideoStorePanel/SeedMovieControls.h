#pragma once
// CSeedMovieControls: the seed-video panel of mode 3, made at the rectangle it is given.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CSeedMovieControls : public CColumnContentFrame {
 public:
  CSeedMovieControls() = default;
  CSeedMovieControls(const CSeedMovieControls&) = delete;
  CSeedMovieControls& operator=(const CSeedMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, RECT rc, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
              const CString& strChannelPageID);
  BOOL ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
};
