/*
 * Gives the feed player columns one way to be created and one way to be rebound. Creation binds
 * the column's values and then builds the root frame under the parent; a rebind keeps that frame
 * and swaps the list and callbacks.
 */
#include "FeedColumns/FeedPlayerContentFrame.h"

BOOL CFeedPlayerContentFrame::ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                                               IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack,
                                               IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                               BOOL bRefreshByUser) {
  // Stored ahead of RebindData, so the rebind runs with the new page and column count in place;
  // nReserved and bRefreshByUser have no effect here.
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  return RebindData(pList, pPageCallBack, pColumnCallBack, pProvider);
}

BOOL CFeedPlayerContentFrame::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                     LONG lColumnIndex, IColumnPanelCallBack* pColumnCallBack,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider,
                                     int nColumnCount, int nReserved) {
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}
