#pragma once
// CAlbumCoreTitleControls: the album grid of column mode 49. One core-title
// album card (kind 34) per item of the module's list, in rows of as many
// cards as the column has 200-pixel positions. The cards are the control's
// own for its lifetime: made as the list grows, rebound when an item
// changes, dropped when the list shrinks; none comes from the card pool.
#include <memory>
#include <vector>

#include "ChannelData/ColumnModes.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "pw/Pw.h"

class CMovieTemplate;

// As a column callback it answers only whether the column lies in view; its
// layout questions keep the empty answers, as the column gives it no provider.
class CAlbumCoreTitleControls : public CColumnContentFrame,
                                public IHotFilterPanelCallback,
                                public IColumnPanelCallBack,
                                public AbstractChannelControl {
 public:
  // The bottom reached: the album core column pages forward.
  void OnColumnScrollBarEvent(int nEvent, BOOL, int emTemplateMode) override {
    if (nEvent == 0 && emTemplateMode == kColumnModeAlbumCoreTitle) OnTitleClick(0);
  }
  // The column's rebind: the first entry's first item.
  BOOL ResetColumnList(const ColumnListBinding& binding) override { return RebindColumnWith(binding, binding.spFirstItem); }
  static constexpr int kCardKind = 34;
  static constexpr int kCardWidth = 180;
  static constexpr int kCardHeight = 266;

  CAlbumCoreTitleControls() = default;
  CAlbumCoreTitleControls(const CAlbumCoreTitleControls&) = delete;
  CAlbumCoreTitleControls& operator=(const CAlbumCoreTitleControls&) = delete;
  ~CAlbumCoreTitleControls() override;

  // The column key set before is the cards' statistics tag. 0 without a
  // parent, a frame, a list or the card panel.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Binds a (new) item list: one card per child. 0 without a list or before Create.
  BOOL ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount) override;
  // The rows of the last layout; the column reads them under the same name
  // as the callback's own row question, which this one answers too.
  int GetRowCount() override { return m_nRowCount; }
  void SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Lets go of the page and the column and takes the card panel out; the
  // frame, the cards and the list stay until the grid is deleted.
  void Destroy() override;

  // The column's rebind and release reach the control through these.
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;

  // IHotFilterPanelCallback: a hot filter choice goes to the page.
  void OnHotFilterButtonClick(const CString& a, const CString& b) override;

  // IColumnPanelCallBack: the column's own answer, 0 without a column.
  BOOL QueryColumnPanelIsInVisibleArea() override;

  // The column's reached-bottom paging: the grid shows its whole list, so
  // there is nothing to page to.
  void OnTitleClick(int /*nValue*/) {}

  std::size_t GetCardCount() const { return m_vecCards.size(); }
  std::shared_ptr<CMovieTemplate> GetCard(std::size_t i) const;
  IPwStackPanel* GetCardStackPanel() const { return m_spMoviesStackPanel; }

 private:
  void _ReleaseElements();

  int m_nPositionsPerRow = 1;
  int m_nRowCount = 0;
  CComPtr<IPwElement> m_spColumnFrame;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwStackPanel> m_spMoviesStackPanel;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecCards;
};
