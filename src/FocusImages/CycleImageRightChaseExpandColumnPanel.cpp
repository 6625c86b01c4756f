#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"

BOOL CCycleImageRightChaseExpandColumnPanel::Create(IPwElement* pParent, IRkData* pModule,
                                                    const CString& strChannelPageID, int nColumnCount,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
