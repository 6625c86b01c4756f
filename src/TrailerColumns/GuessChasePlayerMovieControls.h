#pragma once
// CGuessChasePlayerMovieControls: the guess-chase player column of mode 66.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CGuessChasePlayerMovieControls : public CColumnPlayerContentFrame {
 public:
  CGuessChasePlayerMovieControls() = default;
  CGuessChasePlayerMovieControls(const CGuessChasePlayerMovieControls&) = delete;
  CGuessChasePlayerMovieControls& operator=(const CGuessChasePlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nPlayerColumnCount);
  BOOL ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bRefreshByUser,
                        IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  ColumnRebindStep GetRebindStep() const override { return ColumnRebindStep::kBeforeGrids; }
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    SetStag(binding.strColumnKey, binding.strFirstListName);
    return ResetChannelList(binding.spTabItems, binding.nPlayerColumnCount, binding.bResetPlayers,
                            binding.pColumnCallBack, binding.pPageCallBack) &
           1;
  }
  int GetPlayerColumnCount() const { return m_nPlayerColumnCount; }

 private:
  int m_nPlayerColumnCount = 0;
};
