/*
 * Hands the caller's list, page ID, callbacks and provider to the base column, then returns the
 * result of building the frame under the parent.
 */
#include "VideoStorePanel/NewFeedsPlayerMovieControls.h"

BOOL CNewFeedsPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                          IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved) {
  // The -1 fills the column index argument.
  BindColumn(pList, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}
