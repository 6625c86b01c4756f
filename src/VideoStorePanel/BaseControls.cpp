/*
 * Binds a poster-grid column to its data and makes its frame once; later data goes through
 * ResetChannelList, which makes no new frame.
 */
#include "VideoStorePanel/BaseControls.h"

BOOL CBaseControls::CreateFrame(IPwElement* pParent, IRkData* pEntry, int nRows, int nColumnCount, LONG lColumnIndex,
                                IChannelPageCallBack* pPageCallBack, int nReserved,
                                IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                                int emColumnMode, int nVisibleCount, int nCardKind) {
  m_nCardKind = nCardKind;
  BindColumn(pEntry, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}

// Index, column count and card kind are stored here directly because RebindData does not take
// them, and they are in place before it runs. The mode and the flag are not read.
BOOL CBaseControls::ResetChannelList(IRkData* pEntry, LONG lColumnIndex, int nReserved,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                     IColumnPanelInformationProvider* pProvider, int emColumnMode, int nColumnCount,
                                     int nFlag, int nCardKind) {
  m_lColumnIndex = lColumnIndex;
  m_nColumnCount = nColumnCount;
  m_nCardKind = nCardKind;
  return RebindData(pEntry, pPageCallBack, pColumnCallBack, pProvider);
}
