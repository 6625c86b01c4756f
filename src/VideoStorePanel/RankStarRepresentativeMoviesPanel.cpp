/*
 * Binds the module's data with the provider received at construction, then builds the frame under
 * the parent.
 */
#include "VideoStorePanel/RankStarRepresentativeMoviesPanel.h"

BOOL CRankStarRepresentativeMoviesPanel::CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount,
                                                     IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  // CreateFrame takes no provider, so the stored one is passed back in.
  BindColumn(pModule, CString(), nColumnCount, -1, pPageCallBack, pColumnCallBack, m_pInformationProvider);
  return CreateContentFrame(pParent);
}
