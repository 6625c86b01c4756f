#pragma once
// CRankStarRepresentativeMoviesPanel: the star representative-works column of mode 57.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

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

  void SetHoverItem(int nIndex, int nValue) { m_nHoverItem = nIndex; }
  int GetHoverItem() const { return m_nHoverItem; }
  // A page step by its title (0 forward).
  void OnTitleClick(int nValue) { ++m_nTitleClicks; }
  int GetTitleClicks() const { return m_nTitleClicks; }

 private:
  int m_nHoverItem = -1;
  int m_nTitleClicks = 0;
};
