#pragma once
// CFilterMoviesControls: the windowed poster grid of long lists (filter
// results, the guess-chase list, the feed column's right list). The grid
// keeps its full height for the whole list, but only the cards of the rows in
// and near the visible part of the page exist: a spacer frame stands in for
// the rows above, the rows below are absent, and cards that leave the window
// go back to the card pool. Always held by shared pointer. UI thread only.
#include <map>
#include <memory>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "PosterCards/MoviesControls.h"

class CMovieTemplate;
class CMovieTemplateManager;
class IChannelPageCallBack;
class IColumnPanelCallBack;

class CFilterMoviesControls : public CJtPwFrame, public AbstractChannelControl, public ScrollingOptimizeObject {
 public:
  CFilterMoviesControls() = default;
  ~CFilterMoviesControls() override;

  // Builds the frame and its panels under pParent for cards of nKind (0 to
  // 58), nColumns cards a row. FALSE when the frame cannot be made or the
  // kind has no size.
  BOOL Create(IPwElement* pParent, int nKind, int nColumns, IChannelPageCallBack* pCardCallBack,
              IColumnPanelInformationProvider* pProvider, IColumnPanelCallBack* pColumnCallBack);
  // Binds a new list (the callbacks are taken in any case). FALSE, with the
  // cards left as they were, without the panels or for an empty list.
  BOOL ResetChannelList(IRkData* pList, const CString& strChannelId, IChannelPageCallBack* pCardCallBack,
                        IColumnPanelInformationProvider* pProvider, IColumnPanelCallBack* pColumnCallBack);
  // The same list grew or changed: bound again with what the grid keeps.
  BOOL UpdateList(IRkData* pList, int nIgnored = 0);
  // The channel id the grid hands to its cards.
  void SetChannelID(const CString& str) { m_strChannelId = str; }
  void SetContextText(const CString& str) { m_strContext = str; }
  // New column count; the window is rebuilt when the column is shown.
  void Layout(int nColumns);
  // The page scrolled or was shown: cards follow the visible window.
  void UpdateVisibleCards(BOOL bForce, BOOL bCardFlag);
  // Every bound card is told whether it lies in the visible area now (its
  // picture download follows).
  void UpdateCardsVisibleArea();

  // ScrollingOptimizeObject
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bShow, BOOL bForce, BOOL bIgnored, int nCardFlag) override;

  void Destroy() override;

  // Cell: card plus its margins.
  SIZE GetCellSize() const;
  int GetCardKind() const { return m_nCardKind; }
  SIZE GetFrameSize() const;
  int GetCellCount() const { return m_nCellCount; }
  // The posters of the bound list; 0 without one.
  int GetItemCount() const {
    const LONG n = _Count();
    return n > 0 ? static_cast<int>(n) : 0;
  }
  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }
  int GetRangeStart() const { return m_nRangeStart; }
  int GetRangeEnd() const { return m_nRangeEnd; }
  const RECT& GetCardMargin() const { return m_rcCardMargin; }
  // The live cards by list index.
  const std::map<int, std::shared_ptr<CMovieTemplate>>& GetCards() const { return m_mapCards; }
  IPwElement* GetMoviesPanel() const { return m_spMoviesPanel; }
  IPwElement* GetMainPanel() const { return m_spMainPanel; }
  IPwElement* GetTopSpacer() const { return m_spTopSpacer; }

  // Kinds 52 and 53 (the feed list): the scroll elements whose rectangles
  // place the window, the playing card and its rectangle in page
  // coordinates, the cards' callbacks, their hover looks, and the stored
  // indexes after an item left the list.
  void SetScrollElements(IPwElement* pScrollPanel, IPwElement* pScrollView);
  void SetActiveIndex(int nIndex);
  int GetActiveIndex() const { return m_nActiveIndex; }
  RECT GetActiveCardRect();
  void RebindCallbacks(IChannelPageCallBack* pCardCallBack, IColumnPanelCallBack* pColumnCallBack);
  void RefreshHoverStates();
  void ShiftIndexesAfterRemoval(int nRemovedIndex);

  // The feed list's names for the same operations.
  void SetPlayingIndex(int nIndex) { SetActiveIndex(nIndex); }
  RECT GetPlayingCardRect() { return GetActiveCardRect(); }
  void ResetCardCallbacks(IChannelPageCallBack* pCardCallBack, IColumnPanelCallBack* pColumnCallBack) {
    RebindCallbacks(pCardCallBack, pColumnCallBack);
  }
  void RenumberAfterRemoval(int nRemovedIndex) { ShiftIndexesAfterRemoval(nRemovedIndex); }
  void GetCardCellSize(SIZE& size) const { size = GetCellSize(); }
  // The end of the live window (one past its last index).
  int GetMovieCount() const { return m_nRangeEnd; }

  // The window [start, end) of the list for the current scroll position,
  // and the pool's minimum for fetching cards (from the page's own view,
  // also for the feed kinds); [0, 0) without a provider.
  struct VisibleRange {
    int nStart = 0;
    int nEnd = 0;
    int nKeep = 0;
  };
  VisibleRange ComputeVisibleRange();

 private:
  bool _IsFeedKind() const { return m_nCardKind == 52 || m_nCardKind == 53; }
  LONG _Count() const;
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  void _Rebuild(BOOL bForce, BOOL bCardFlag);
  void _RecycleLeaving(int nOldStart, int nOldEnd, int nStart, int nEnd);
  void _BindCard(int nIndex, int nKeep, BOOL bFlag);
  void _BindItem(const std::shared_ptr<CMovieTemplate>& spCard, IRkData* pItem, int nIndex, BOOL bFlag);
  void _PlaceSpacer(int nStart, int nEnd);
  void _OrderCards();
  void _Resize();
  void _GetScrollRects(RECT& rcPanel, RECT& rcView);

  int m_nCardKind = 1;
  int m_nRows = 0;
  int m_nColumns = 0;
  IChannelPageCallBack* m_pCardCallback = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  std::map<int, std::shared_ptr<CMovieTemplate>> m_mapCards;
  int m_nCardHeight = 170;
  int m_nCardWidth = 200;
  CString m_strContext;
  int m_nCellCount = 0;
  int m_nRangeStart = 0;
  int m_nRangeEnd = 0;
  RECT m_rcCardMargin{};
  BOOL m_bNewList = FALSE;
  CComPtr<IPwElement> m_spMoviesPanel;
  CComPtr<IPwElement> m_spMainPanel;
  CComPtr<IPwElement> m_spTopSpacer;
  CComPtr<IPwElement> m_spBottomFrame;
  CComPtr<IPwElement> m_spScrollPanelElement;
  CComPtr<IPwElement> m_spScrollViewElement;
  CComPtr<IRkData> m_spList;
  CString m_strChannelId;
  CComPtr<IPwElement> m_spParent;
  int m_nActiveIndex = 0;
};
