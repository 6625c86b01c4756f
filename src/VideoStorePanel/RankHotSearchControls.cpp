/*
 * Binds the list at the caller's column index, then builds the frame under the parent and returns
 * that result.
 */
#include "VideoStorePanel/RankHotSearchControls.h"

BOOL CRankHotSearchControls::CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount,
                                         LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, int nReserved,
                                         IColumnPanelCallBack* pColumnCallBack, int emColumnMode) {
  // This column has no page ID or information provider to pass.
  BindColumn(pList, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
