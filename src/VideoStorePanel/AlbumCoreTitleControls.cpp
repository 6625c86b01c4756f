/*
 * Binds the list to the column, then makes the root frame and returns that result.
 */
#include "VideoStorePanel/AlbumCoreTitleControls.h"

BOOL CAlbumCoreTitleControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                     int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  // Create receives no column index, so -1 stands in its place.
  BindColumn(pList, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
