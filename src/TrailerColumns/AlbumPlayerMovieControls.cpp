#include "TrailerColumns/AlbumPlayerMovieControls.h"

BOOL CAlbumPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                       int nReserved, int nRows) {
  m_nRows = nRows;
  BindColumn(pList, strChannelPageID, 0, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

BOOL CAlbumPlayerMovieControls::ResetChannelList(IRkData* pList, int nReserved, BOOL bRefreshByUser,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IChannelPageCallBack* pPageCallBack) {
  return RebindData(pList, pPageCallBack, pColumnCallBack, m_pInformationProvider);
}
