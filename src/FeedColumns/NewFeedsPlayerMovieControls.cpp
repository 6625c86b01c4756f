#include "FeedColumns/NewFeedsPlayerMovieControls.h"

BOOL CNewFeedsPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                          IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved) {
  BindColumn(pList, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, pProvider);
  return CreateContentFrame(pParent);
}

void CNewFeedsPlayerMovieControls::RemoveNoInterestItem(int nIndex) {
  if (!m_spData || nIndex < 0 || nIndex >= static_cast<int>(m_spData->GetChildCount())) return;
  if (FAILED(m_spData->RemoveChildAt(nIndex))) return;
  if (m_nPlayItem > nIndex) --m_nPlayItem;
}
