#pragma once
// CColumnMyGamesContainer: the my-games column of mode 61.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CColumnMyGamesContainer : public CColumnContentFrame {
 public:
  CColumnMyGamesContainer() = default;
  CColumnMyGamesContainer(const CColumnMyGamesContainer&) = delete;
  CColumnMyGamesContainer& operator=(const CColumnMyGamesContainer&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Height of the my-games content: 100 while it has no list.
  int GetContentHeight() const;

 private:
  // The games list, loaded by the container itself.
  CComPtr<IRkData> m_spGameList;
};
