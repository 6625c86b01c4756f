#include "TrailerColumns/GuessChasePlayerMovieControls.h"

BOOL CGuessChasePlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                            IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                            int nPlayerColumnCount) {
  m_nPlayerColumnCount = nPlayerColumnCount;
  BindColumn(pList, strChannelPageID, 0, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

BOOL CGuessChasePlayerMovieControls::ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bRefreshByUser,
                                                      IColumnPanelCallBack* pColumnCallBack,
                                                      IChannelPageCallBack* pPageCallBack) {
  m_nPlayerColumnCount = nPlayerColumnCount;
  return RebindData(pList, pPageCallBack, pColumnCallBack, m_pInformationProvider);
}
