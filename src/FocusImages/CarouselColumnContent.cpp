/*
 * Passes a hot-filter click to the page and rebinds a pooled content. ResetParentFrame and
 * ResetColumnData store the provider here, then leave the page and column pointers to the derived
 * ReleaseParent or ResetChannelList.
 */
#include "FocusImages/CarouselColumnContent.h"

#include "ColumnInterfaces/ChannelPageCallBack.h"

void CCarouselColumnContent::OnHotFilterButtonClick(const CString& strFilterName, const CString& strFilterId) {
  // Without a page the click is dropped.
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(strFilterName.GetString()),
                                                 SysAllocString(strFilterId.GetString()), SysAllocString(L"0"), 0);
}

void CRebindCarouselColumnContent::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider) {
  m_pInformationProvider = pProvider;
  ReleaseParent(pPageCallBack, pColumnCallBack);
}

BOOL CRebindCarouselColumnContent::ResetColumnData(IRkData* pData, const CString& strChannelPageID,
                                                   int nColumnCount, LONG lColumnIndex,
                                                   IChannelPageCallBack* pPageCallBack,
                                                   IColumnPanelCallBack* pColumnCallBack,
                                                   IColumnPanelInformationProvider* pProvider) {
  m_lColumnIndex = lColumnIndex;
  m_pInformationProvider = pProvider;
  // With a page the given id is ignored; CCycleImageColumnPanel::ResetChannelList, for one, reads
  // the id from the page. Stored before that call, so that a binding without a page already has
  // its id.
  if (!pPageCallBack) m_strChannelPageID = strChannelPageID;
  return ResetChannelList(pData, nColumnCount, pPageCallBack, pColumnCallBack);
}
