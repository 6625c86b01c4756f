// The rank list page over a channel page: a rank column's "更多" shows the
// whole list in "RankChannelListPageContainer"; its back button hides it.
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ChannelPages/RankChannelList/RankChannelListPage.h"
#include "ChannelPages/RankPageBackground.h"

namespace {

// bHidden starts as TRUE, so a null element or a failed GetHidden call counts as not shown.
bool IsElementShown(IPwElement* p) {
  BOOL bHidden = TRUE;
  return p && SUCCEEDED(p->GetHidden(&bHidden)) && !bHidden;
}

}  // namespace

// Takes ownership of the four strings: the list page is handed fresh copies and the originals are
// freed at the end, so a caller must not use or free them after the call.
void CChannelPage::ShowRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName,
                                       int nItemType, BSTR bstrPageContext) {
  // The list page is made on the first call and reused afterwards; later calls just give it new
  // data.
  if (!m_pRankChannelListPage) {
    m_pRankChannelListPage = std::make_unique<CRankChannelListPage>();
    m_pRankChannelListPage->Create(this, m_spRankChannelListPageContainer);
  }
  if (m_spRankChannelListPageContainer) m_spRankChannelListPageContainer->SetHidden(FALSE);
  if (m_spParentFrame) m_spParentFrame->SetMargin(0, 0, 0, 0);
  m_pRankChannelListPage->SetListData(pList, SysAllocString(bstrModuleId), SysAllocString(bstrEname),
                                      SysAllocString(bstrName), nItemType, m_nLayoutColumnCount,
                                      SysAllocString(bstrPageContext));
  SysFreeString(bstrModuleId);
  SysFreeString(bstrEname);
  SysFreeString(bstrName);
  SysFreeString(bstrPageContext);
}

void CChannelPage::HideRankChannelList() {
  if (m_spRankChannelListPageContainer) m_spRankChannelListPageContainer->SetHidden(TRUE);
  // Without a rank background no margin is touched. A sub-channel page gets back the 34 top margin
  // of its parent frame, which ShowRankChannelList sets to 0.
  if (!IsChannelShowRankPageBg(m_strChannelPageID)) return;
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    if (m_spParentFrame) m_spParentFrame->SetMargin(0, 34, 0, 0);
  } else if (m_spPageFrame) {
    m_spPageFrame->SetMargin(0, 0, 0, 0);
  }
}

void CChannelPage::RefreshRankChannelList(IRkData* pList, BSTR bstrModuleId, BSTR bstrEname, BSTR bstrName,
                                             int nItemType, BSTR bstrPageContext) {
  // The list page is refreshed only while its container is shown. Otherwise the data is dropped,
  // yet the strings are still freed below, because ownership passed to this method either way.
  if (m_pRankChannelListPage && IsElementShown(m_spRankChannelListPageContainer))
    m_pRankChannelListPage->RefreshListData(pList, SysAllocString(bstrModuleId), SysAllocString(bstrEname),
                                            SysAllocString(bstrName), nItemType, m_nLayoutColumnCount,
                                            SysAllocString(bstrPageContext));
  SysFreeString(bstrModuleId);
  SysFreeString(bstrEname);
  SysFreeString(bstrName);
  SysFreeString(bstrPageContext);
}
