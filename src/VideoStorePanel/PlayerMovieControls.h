#pragma once
// CPlayerMovieControls: the trailer player column of modes 23, 42 and 47; its first cards are
// the player's, the column's grid starts after them.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CPlayerMovieControls : public CColumnPlayerContentFrame {
 public:
  CPlayerMovieControls() = default;
  CPlayerMovieControls(const CPlayerMovieControls&) = delete;
  CPlayerMovieControls& operator=(const CPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nPlayerColumnCount);
  BOOL ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bRefreshByUser,
                        IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  int GetPlayerColumnCount() const { return m_nPlayerColumnCount; }
  // A further page exists: the shown players do not reach the list's end.
  BOOL EnableNextPageButton() const { return GetOffsetIndex() + m_nPlayerColumnCount < GetItemCount(); }
  // The player cards the column holds: one per item.
  int GetRealChildCount() const { return GetItemCount(); }

 private:
  int m_nPlayerColumnCount = 0;
};
