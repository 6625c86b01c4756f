#pragma once
// CAlbumCoreTitleControls: the album core column of mode 49.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CAlbumCoreTitleControls : public CColumnContentFrame {
 public:
  CAlbumCoreTitleControls() = default;
  CAlbumCoreTitleControls(const CAlbumCoreTitleControls&) = delete;
  CAlbumCoreTitleControls& operator=(const CAlbumCoreTitleControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);

  // Rows of the album title and a page step by its title (0 forward).
  void SetTitleRowCount(int n) { m_nTitleRowCount = n; }
  int GetTitleRowCount() const { return m_nTitleRowCount; }
  void OnTitleClick(int nValue) { ++m_nTitleClicks; }
  int GetTitleClicks() const { return m_nTitleClicks; }

 private:
  int m_nTitleRowCount = 0;
  int m_nTitleClicks = 0;
};
