#pragma once
// CPieceMoviesControls: the plain poster row of mode 13, a fixed mosaic of
// thirteen cards: one tall card on the left and two rows of one wide card
// and up to five small cards beside it, as many as the page width holds.
// The cards are its own (not the pool's), built once and rebound in place.
// UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"

class CMovieTemplate;

// The column gives it no layout provider: its cards' layout questions get
// the empty answers.
class CPieceMoviesControls : public CColumnContentFrame, public AbstractChannelControl {
 public:
  // The column's rebind: the list of the title's tab.
  BOOL ResetColumnList(const ColumnListBinding& binding) override { return RebindColumnWith(binding, binding.spTabList); }
  static constexpr int kCardCount = 13;

  CPieceMoviesControls() = default;
  ~CPieceMoviesControls() override;
  CPieceMoviesControls(const CPieceMoviesControls&) = delete;
  CPieceMoviesControls& operator=(const CPieceMoviesControls&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pList, int nColumnCount, IChannelPageCallBack* pPageCallBack);
  BOOL ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void Layout(int nColumnCount) override;
  void RefreshMovieTemplates();
  // The mosaic fills its cards once, as the column comes near.
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override {
    if (!IsNearView(nColumnTop, nViewBottom)) return FALSE;
    RefreshMovieTemplates();
    return TRUE;
  }
  void OnSwitchChannelPage(BOOL bShow) override;
  void SetCallback(IChannelPageCallBack* pPageCallBack);
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;
  IRkData* GetItemAt(int nIndex) const;

  const std::vector<std::shared_ptr<CMovieTemplate>>& GetCards() const { return m_vecCards; }
  const std::vector<int>& GetItemIndexes() const { return m_vecItemIndexes; }
  IPwElement* GetOuterPanel() const { return m_spOuterPanel; }
  IPwElement* GetInnerPanel() const { return m_spInnerPanel; }

 private:
  void _AddCard(IPwElement* pParent, int nItemIndex, int nKind);
  bool _HasItem(int nPosition) const;

  std::vector<std::shared_ptr<CMovieTemplate>> m_vecCards;
  std::vector<int> m_vecItemIndexes;
  int m_nSmallKind = 6;
  int m_nBigKind = 7;
  int m_nTallKind = 8;
  CComPtr<IPwElement> m_spOuterPanel;
  CComPtr<IPwElement> m_spInnerPanel;
};
