#pragma once
// CColumnSportMatchControls: the sport-match column of mode 82. It draws
// nothing itself: a one-row poster grid of sport-match cards (kind 58) in
// the column's content element, configured for mode 82, to which it passes
// the column panel's rebind, layout, paging and recycling. It is the grid's
// information provider and answers from the page. UI thread only.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/PageLayoutProvider.h"

class CMoviesControls;

// As a column callback it answers only whether its content element lies in
// view.
class CColumnSportMatchControls : public CColumnContentFrame,
                                  public IColumnPanelCallBack,
                                  public CPageLayoutProvider {
 public:
  LX_COLUMN_FRAME_NAMES_OVER_CALLBACK;

  // The column's rebind: the list of the title's tab, as at its creation.
  BOOL ResetColumnList(const ColumnListBinding& binding) override { return RebindColumnWith(binding, binding.spTabList); }
  CColumnSportMatchControls();
  ~CColumnSportMatchControls() override;
  CColumnSportMatchControls(const CColumnSportMatchControls&) = delete;
  CColumnSportMatchControls& operator=(const CColumnSportMatchControls&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void SetOffsetIndex(int nOffset, BOOL bByUser = FALSE) override;
  // The column's paging: the row's offset is the column's over every other;
  // it follows the pages the title's arrows turn and those turned by itself.
  ColumnOffset GetColumnOffset(const ColumnPaging&) const override {
    return {ColumnOffsetRank::kOverAll, GetOffsetIndex()};
  }
  void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging&) override {
    if (emMove == ColumnPagingMove::kUserFlip || emMove == ColumnPagingMove::kAutoFlip) SetOffsetIndex(nOffset);
  }
  void Layout(int nColumnCount) override;
  // The grid rebuilds the cards in view (the column panel's two values).
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int) override { ResetMovieTemplate(bVisible, bForce); }
  void RecycleMovieTemplate() override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;

  // IColumnPanelCallBack and the provider: whether the page shows the
  // content element, 0 without a page.
  BOOL QueryColumnPanelIsInVisibleArea() override { return CPageLayoutProvider::QueryColumnPanelIsInVisibleArea(); }

  CMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }
  IPwElement* GetContentElement() const { return m_spContent; }

 protected:
  IChannelPageCallBack* Page() const override { return m_pChannelPageCallBack; }
  IPwElement* VisibilityElement() const override { return m_spContent; }

 private:
  BOOL _BindGrid();

  CComPtr<IPwElement> m_spContent;
  std::shared_ptr<CMoviesControls> m_spMoviesControls;
};
