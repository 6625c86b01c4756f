/*
 * Binds the game-match column to its module, index and callbacks, without an information provider,
 * then makes the root frame and returns that result.
 */
#include "VideoStorePanel/ColumnContentGameMatch.h"

BOOL CColumnContentGameMatch::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pModule, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
