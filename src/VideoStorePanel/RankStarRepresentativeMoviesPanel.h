#pragma once
// CRankStarRepresentativeMoviesPanel: the star representative-works column of mode 57.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "VideoStorePanel/ColumnContentFrame.h"

class CRankStarRepresentativeMoviesPanel : public CColumnContentFrame {
 public:
  explicit CRankStarRepresentativeMoviesPanel(IColumnPanelInformationProvider* pProvider) {
    m_pInformationProvider = pProvider;
  }
  CRankStarRepresentativeMoviesPanel(const CRankStarRepresentativeMoviesPanel&) = delete;
  CRankStarRepresentativeMoviesPanel& operator=(const CRankStarRepresentativeMoviesPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelCallBack* pColumnCallBack);
};
