#include "FocusImages/TopGuessChaseFilterControls.h"

BOOL CTopGuessChaseFilterControls::Create(IPwElement* pParent, IRkData* pEntry, int nFlag, int nColumnCount,
                                          LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelCallBack* pColumnCallBack, int nReserved, int emColumnMode,
                                          int nVisibleCount, int nCardKind) {
  m_nCardKind = nCardKind;
  BindColumn(pEntry, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

void CTopGuessChaseFilterControls::ClickItemById(BSTR bstrId) { m_strClickedId = bstrId ? bstrId : L""; }

BOOL CTopGuessChaseFilterControls::ResetChannelList(IRkData* pEntry, LONG lColumnIndex, int nReserved,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack, int emColumnMode,
                                                    int nColumnCount, int nFlag, int nCardKind, int nFlag2) {
  m_lColumnIndex = lColumnIndex;
  m_nColumnCount = nColumnCount;
  m_nCardKind = nCardKind;
  return RebindData(pEntry, pPageCallBack, pColumnCallBack, m_pInformationProvider);
}
