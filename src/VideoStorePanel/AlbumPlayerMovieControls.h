#pragma once
// CAlbumPlayerMovieControls: the album player column of modes 41 and 48.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "VideoStorePanel/ColumnContentFrame.h"

class CAlbumPlayerMovieControls : public CColumnPlayerContentFrame {
 public:
  CAlbumPlayerMovieControls() = default;
  CAlbumPlayerMovieControls(const CAlbumPlayerMovieControls&) = delete;
  CAlbumPlayerMovieControls& operator=(const CAlbumPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nReserved, int nRows);
  BOOL ResetChannelList(IRkData* pList, int nReserved, BOOL bRefreshByUser, IColumnPanelCallBack* pColumnCallBack,
                        IChannelPageCallBack* pPageCallBack);
  void SetOffsetIndex(int nOffset) { m_nOffsetIndex = nOffset; }
  int GetRows() const { return m_nRows; }

 private:
  int m_nRows = 0;
  int m_nOffsetIndex = 0;
};
