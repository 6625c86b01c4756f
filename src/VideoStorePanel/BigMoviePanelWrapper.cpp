/*
 * Makes the root frame of the big poster's content and later rebinds it to another record; the
 * base class does the binding itself.
 */
#include "VideoStorePanel/BigMoviePanelWrapper.h"

BOOL CBigMoviePanelWrapper::Create(IPwElement* pParent, IRkData* pItem, int nCardKind,
                                   IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                   IColumnPanelInformationProvider* pProvider, int nFlag, int nReserved1,
                                   int nReserved2) {
  m_nCardKind = nCardKind;
  BindColumn(pItem, CString(), 0, -1, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}

// Needs a successful Create first, since RebindData answers 0 without a root. The card kind given
// to Create stays in force.
BOOL CBigMoviePanelWrapper::ResetChannelList(IRkData* pItem, int nFlag, int nReserved1, int nReserved2,
                                             IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                             IColumnPanelInformationProvider* pProvider) {
  return RebindData(pItem, pPageCallBack, pColumnCallBack, pProvider);
}
