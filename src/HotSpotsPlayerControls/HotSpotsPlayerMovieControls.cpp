#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"

BOOL CHotSpotsPlayerMovieControls::Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
                                          IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, LONG lColumnIndex,
                                          int nColumnCount, BOOL bRefreshByUser) {
  BindColumn(pEntry, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}

BOOL CHotSpotsPlayerMovieControls::ResetChannelList(IRkData* pEntry, BOOL bRefreshByUser,
                                                    const CString& strChannelPageID,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider, int nColumnCount) {
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  return RebindData(pEntry, pPageCallBack, pColumnCallBack, pProvider);
}
