/*
 * Hands the column's binding values to the base class first and then builds the root frame under
 * the parent, whose success is the result the caller gets.
 */
#include "AccountPage/AccountCidListControls.h"

BOOL CAccountCidListControls::Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
                                     IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                     LONG lColumnIndex, int nColumnCount, int nReserved) {
  BindColumn(pEntry, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack,
             m_pColumnPanelInfomationProvider);
  return CreateContentFrame(pParent);
}
