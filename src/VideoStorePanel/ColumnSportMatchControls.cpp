/*
 * Binds the sports-match column's list, page id, index and both callbacks to the content frame
 * base, then makes the root frame in the parent.
 */
#include "VideoStorePanel/ColumnSportMatchControls.h"

BOOL CColumnSportMatchControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                       IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
