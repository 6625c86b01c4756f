#include "FocusImages/TopFollowTVControls.h"

BOOL CTopFollowTVControls::Create(IPwElement* pParent, const CString& strChannelPageID, IRkData* pModule,
                                  int nColumnCount, IColumnPanelCallBack* pColumnCallBack) {
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, nullptr, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
