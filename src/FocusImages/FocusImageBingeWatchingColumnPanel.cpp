#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"

BOOL CFocusImageBingeWatchingColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                                 int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider) {
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}
