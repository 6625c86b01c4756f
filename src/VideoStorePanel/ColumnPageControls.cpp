/*
 * Binds one column's values to the shared content frame base; no page id, page callback or column
 * index (-1) is given, and a reset reuses the stored page callback.
 */
#include "VideoStorePanel/ColumnPageControls.h"

BOOL CColumnPageControls::Create(IPwElement* pParent, int nColumnCount, IRkData* pEntry,
                                 IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pEntry, CString(), nColumnCount, -1, nullptr, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

BOOL CColumnPageControls::ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack) {
  return RebindData(pEntry, m_pChannelPageCallBack, pColumnCallBack, m_pInformationProvider);
}
