/*
 * Binds the advertisement column to its module, with no column index (-1) and no provider, then
 * makes its root frame.
 */
#include "VideoStorePanel/ColumnADControls.h"

BOOL CColumnADControls::Create(IPwElement* pParent, int nColumnCount, IRkData* pModule, const CString& strChannelPageID,
                               IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack) {
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
