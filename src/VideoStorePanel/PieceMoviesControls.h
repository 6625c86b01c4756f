#pragma once
// CPieceMoviesControls: the poster-piece column of mode 13.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CPieceMoviesControls : public CColumnContentFrame {
 public:
  CPieceMoviesControls() = default;
  CPieceMoviesControls(const CPieceMoviesControls&) = delete;
  CPieceMoviesControls& operator=(const CPieceMoviesControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, int nColumnCount, IChannelPageCallBack* pPageCallBack);
};
