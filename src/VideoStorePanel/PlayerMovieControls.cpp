/*
 * Keeps the player card count beside the base column's data, on creation and on each reset, since
 * paging is worked out from it.
 */
#include "VideoStorePanel/PlayerMovieControls.h"

BOOL CPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                  IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                  IColumnPanelInformationProvider* pProvider, int nPlayerColumnCount) {
  m_nPlayerColumnCount = nPlayerColumnCount;
  // The base column count is passed as 0; the player count stays in its own member.
  BindColumn(pList, strChannelPageID, 0, -1, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}

BOOL CPlayerMovieControls::ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bRefreshByUser,
                                            IColumnPanelCallBack* pColumnCallBack,
                                            IChannelPageCallBack* pPageCallBack) {
  // Set before the rebind, so EnableNextPageButton already uses the new count: offset 2 plus 3
  // players in 5 items gives FALSE.
  m_nPlayerColumnCount = nPlayerColumnCount;
  return RebindData(pList, pPageCallBack, pColumnCallBack, m_pInformationProvider);
}
