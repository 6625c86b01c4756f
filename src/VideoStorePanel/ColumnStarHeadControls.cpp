/*
 * Binds the star column's module and callbacks with an empty page id, then makes the root frame.
 */
#include "VideoStorePanel/ColumnStarHeadControls.h"

BOOL CColumnStarHeadControls::Create(IPwElement* pParent, IRkData* pModule, int nColumnCount, LONG lColumnIndex,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pModule, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
