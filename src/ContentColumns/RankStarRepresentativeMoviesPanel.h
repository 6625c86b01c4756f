#pragma once
// CRankStarRepresentativeMoviesPanel: the star rank column of mode 57, one
// card per star of the module's star list (CRankStarRepresentativeMoviesControls),
// stacked from top to bottom. A longer list adds cards at the end, a shorter
// one destroys those at the end; the cards that stay are bound again.
// UI thread only.
#include <memory>
#include <vector>

#include "ChannelData/ColumnModes.h"
#include "ColumnInterfaces/ColumnContentFrame.h"

class CRankStarRepresentativeMoviesControls;

class CRankStarRepresentativeMoviesPanel : public CColumnContentFrame {
 public:
  // The bottom reached: the star-rank column pages forward.
  void OnColumnScrollBarEvent(int nEvent, BOOL, int emTemplateMode) override {
    if (nEvent == 0 && emTemplateMode == kColumnModeRankStarRepresentative) OnTitleClick(0);
  }
  static constexpr int kRowHeight = 180;

  explicit CRankStarRepresentativeMoviesPanel(IColumnPanelInformationProvider* pProvider = nullptr);
  ~CRankStarRepresentativeMoviesPanel() override;
  CRankStarRepresentativeMoviesPanel(const CRankStarRepresentativeMoviesPanel&) = delete;
  CRankStarRepresentativeMoviesPanel& operator=(const CRankStarRepresentativeMoviesPanel&) = delete;

  BOOL CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                   IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        int emColumnMode, int nColumnCount);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  void SetHoverItem(int nIndex, int nFlag);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  // The page scrolled to its end: the column asks for its next stars.
  void OnTitleClick(int nValue);
  void Destroy() override;

  const std::vector<std::unique_ptr<CRankStarRepresentativeMoviesControls>>& GetCards() const { return m_vecCards; }
  IPwElement* GetStackPanel() const { return m_spStackPanel; }

 private:
  CComPtr<IPwElement> m_spStackPanel;
  CComPtr<IPwElement> m_spContainer;
  CComPtr<IPwElement> m_spParent;
  std::vector<std::unique_ptr<CRankStarRepresentativeMoviesControls>> m_vecCards;
  int m_nStarCount = -1;
  CComPtr<IRkData> m_spStarList;
};
