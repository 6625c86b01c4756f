#include "VideoStorePanel/SeedMovieControls.h"

BOOL CSeedMovieControls::Create(IPwElement* pParent, RECT rc, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
                                const CString& strChannelPageID) {
  BindColumn(pEntry, strChannelPageID, 0, -1, nullptr, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent, rc);
}

BOOL CSeedMovieControls::ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack) {
  return RebindData(pEntry, m_pChannelPageCallBack, pColumnCallBack, m_pInformationProvider);
}
