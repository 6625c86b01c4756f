/*
 * Binds the my-games column to its module, makes its root frame and reports a content height that
 * depends on the games list.
 */
#include "VideoStorePanel/ColumnMyGamesContainer.h"

BOOL CColumnMyGamesContainer::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pModule, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

int CColumnMyGamesContainer::GetContentHeight() const {
  // The frame's own size counts only once there is a list.
  if (!m_spGameList) return 100;
  SIZE size{};
  GetSize(size);
  return size.cy;
}
