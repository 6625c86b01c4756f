#pragma once
// CRankMovieControls: the rank list column of mode 56.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CRankMovieControls : public CColumnContentFrame {
 public:
  CRankMovieControls() = default;
  CRankMovieControls(const CRankMovieControls&) = delete;
  CRankMovieControls& operator=(const CRankMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, int nReserved, IColumnPanelCallBack* pColumnCallBack,
              int emColumnMode, BOOL bOriginalMovie);
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, int nReserved, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, int emColumnMode, int nColumnCount, int nRows);
  BOOL IsOriginalMovie() const { return m_bOriginalMovie; }

 private:
  BOOL m_bOriginalMovie = FALSE;
};
