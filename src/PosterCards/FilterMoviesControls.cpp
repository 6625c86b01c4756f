/*
 * Keeps live cards only for a moving window of list indexes and makes the grid look complete with
 * a spacer and a full-height frame. The entry points (new list, new column count, scroll or show)
 * meet in _Rebuild, which asks ComputeVisibleRange for the window, gives leaving cards to the
 * pool, binds the entering ones, sizes the spacer and puts the roots in order. _Resize has to
 * follow, because it uses the row count _Rebuild has just worked out. The stored range and the
 * index-keyed card map describe the same window and must change together.
 */
#include "PosterCards/FilterMoviesControls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ColumnSupport/ColumnHelpers.h"
#include "PosterCards/TemplateSize.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

// Creates an element of the given interface, under pParent or free-standing when that is null. A
// failure at either step gives a null pointer, so callers test the result.
CComPtr<IPwElement> MakeElement(REFIID kind, IPwElement* pParent, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (FAILED(Util::Pw::CreateObject(kind, __uuidof(IPwElement), &sp)) || !sp) return {};
  if (FAILED(sp->Create(pParent, nullptr))) return {};
  if (szName) sp->SetName(szName);
  return sp;
}

// Does nothing for a null element or one that is not a stack panel.
void SetOrientation(IPwElement* p, LONG n) {
  if (CComQIPtr<IPwStackPanel> sp{p}) sp->SetOrientation(n);
}

// The RECT holds four margin widths, not a position. Added to the card size they make the cell, on
// which all row and column arithmetic here rests.
RECT MarginsOfKind(int nKind) {
  if (nKind == 52) return RECT{0, 0, 15, 20};
  if (nKind == 53) return RECT{0, 0, 10, 10};
  return RECT{20, 0, 0, 20};
}

}  // namespace

CFilterMoviesControls::~CFilterMoviesControls() {
  // The callbacks go first, so nothing done during the teardown can reach owners through them.
  // Destroy empties the grid but leaves the frame, which the base class's Destroy takes down last.
  m_pCardCallback = nullptr;
  m_pColumnCallBack = nullptr;
  Destroy();
  m_spParent.Release();
  m_spMainPanel.Release();
  m_spTopSpacer.Release();
  m_spBottomFrame.Release();
  m_spScrollPanelElement.Release();
  m_spScrollViewElement.Release();
  m_mapCards.clear();
  CJtPwFrame::Destroy();
}

// -1 says there is no list, 0 that the list is empty. ComputeVisibleRange turns the -1 into a
// negative start, which _Rebuild rejects.
LONG CFilterMoviesControls::_Count() const { return m_spList ? m_spList->GetChildCount() : -1; }

CComPtr<IRkData> CFilterMoviesControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spList && nIndex >= 0) m_spList->GetChildAt(nIndex, &sp);
  return sp;
}

BOOL CFilterMoviesControls::Create(IPwElement* pParent, int nKind, int nColumns, IChannelPageCallBack* pCardCallBack,
                                   IColumnPanelInformationProvider* pProvider, IColumnPanelCallBack* pColumnCallBack) {
  // Checked before anything is built, since nKind indexes the size table below.
  if (nKind < 0 || nKind >= kTemplateTypeCount) {
    LxVspLogText(L"CFilterMoviesControls::Create", fmt::format(L"no card size for kind {}", nKind), 2);
    return FALSE;
  }
  if (!CJtPwFrame::Create(pParent, RECT{})) return FALSE;
  IPwElement* pFrame = GetElement();
  pFrame->BeginUpdate();
  m_nColumns = nColumns;
  m_pCardCallback = pCardCallBack;
  SetColumnPanelInfomationProvider(pProvider);
  m_pColumnCallBack = pColumnCallBack;
  m_nCardKind = nKind;
  m_nCardWidth = g_szTemplateSize[nKind].cx;
  m_nCardHeight = g_szTemplateSize[nKind].cy;
  m_rcCardMargin = MarginsOfKind(nKind);

  // Built without a parent and added to the frame only once its children are in place. The child
  // order matters: the spacer has to precede the main panel to push the cards down.
  m_spMoviesPanel = MakeElement(__uuidof(IPwStackPanel), nullptr, L"MoviesStackPanel");
  if (m_spMoviesPanel) {
    m_spTopSpacer = MakeElement(__uuidof(IPwFrame), m_spMoviesPanel, L"TopMoviesStackPanel");
    m_spMainPanel = MakeElement(__uuidof(IPwStackPanel), m_spMoviesPanel, L"MainMoviesStackPanel");
    m_spBottomFrame = MakeElement(__uuidof(IPwFrame), m_spMoviesPanel, L"BottomMoviesStackPanel");
    // The cards flow left to right and wrap: the panel is exactly the
    // columns' width (plus one pixel), so a row holds nColumns cards.
    SetOrientation(m_spMainPanel, 3);
    SetOrientation(m_spMoviesPanel, 0);
    m_spMoviesPanel->SetMargin(0, 0, 0, 0);
    pFrame->AddChild(m_spMoviesPanel, 0);
  }
  m_spParent = pParent;
  pFrame->EndUpdate();
  return TRUE;
}

BOOL CFilterMoviesControls::ResetChannelList(IRkData* pList, const CString& strChannelId,
                                             IChannelPageCallBack* pCardCallBack,
                                             IColumnPanelInformationProvider* pProvider,
                                             IColumnPanelCallBack* pColumnCallBack) {
  m_pCardCallback = pCardCallBack;
  SetColumnPanelInfomationProvider(pProvider);
  m_pColumnCallBack = pColumnCallBack;
  if (!m_spMoviesPanel || !pList) return FALSE;
  if (pList->GetChildCount() <= 0) return FALSE;
  // The callbacks above are replaced even when the list is refused; the list and channel id change
  // only from here on.
  if (m_spList.p != pList) m_spList = pList;
  m_strChannelId = strChannelId;
  // Stays set until a _Rebuild with a valid window has run. A list bound while the column is out
  // of view is therefore taken up later, even if the window's indexes are the same as before.
  m_bNewList = TRUE;
  if (m_pColumnCallBack && m_pColumnCallBack->QueryColumnPanelIsInVisibleArea()) {
    m_spMoviesPanel->BeginUpdate();
    _Rebuild(TRUE, FALSE);
    if (_IsFeedKind()) SetActiveIndex(m_nActiveIndex);
    _Resize();
    m_spMoviesPanel->EndUpdate();
  }
  return TRUE;
}

BOOL CFilterMoviesControls::UpdateList(IRkData* pList, int) {
  return ResetChannelList(pList, m_strChannelId, m_pCardCallback, m_pColumnPanelInfomationProvider,
                          m_pColumnCallBack);
}

void CFilterMoviesControls::Layout(int nColumns) {
  // Stored even when the column is not shown, so the next rebuild uses it.
  m_nColumns = nColumns;
  if (!m_pColumnCallBack || !m_pColumnCallBack->IsColumnShown() || !m_spMoviesPanel) return;
  m_spMoviesPanel->BeginUpdate();
  _Rebuild(FALSE, FALSE);
  _Resize();
  m_spMoviesPanel->EndUpdate();
}

void CFilterMoviesControls::UpdateVisibleCards(BOOL bForce, BOOL bCardFlag) {
  // The feed kinds keep their cards whatever the frame's own visibility; for other kinds a grid
  // out of view hands all its cards back.
  const BOOL bShow = _IsFeedKind() || IsElementInVisibleArea(GetElement());
  ResetMovieTemplate(bShow, bForce, FALSE, bCardFlag);
}

void CFilterMoviesControls::UpdateCardsVisibleArea() {
  RECT rcPanel{}, rcView{};
  if (_IsFeedKind()) _GetScrollRects(rcPanel, rcView);
  const SIZE cell = GetCellSize();
  // Walks a copy of the map: it holds each card alive and stays valid should a call change
  // m_mapCards.
  for (const auto& [nIndex, spCard] : std::map<int, std::shared_ptr<CMovieTemplate>>(m_mapCards)) {
    if (!spCard) continue;
    bool bVisible = false;
    if (_IsFeedKind()) {
      if (m_nColumns <= 0) continue;
      // Worked out from the index alone. With 2 columns, cells 110 high, cards 100 high, the
      // panel's top at -400 and the view's at 0, index 7 is in row 3 and spans -70 to 30, so it
      // shows; index 5 in row 2 ends at -80 and does not.
      const LONG top = rcPanel.top + cell.cy * (nIndex / m_nColumns);
      bVisible = top + m_nCardHeight > rcView.top && top < rcView.bottom;
    } else {
      bVisible = IsElementInVisibleArea(spCard->GetRootByKind()) != FALSE;
    }
    spCard->OnVisibilityChanged(bVisible);
  }
}

void CFilterMoviesControls::_GetScrollRects(RECT& rcPanel, RECT& rcView) {
  if (_IsFeedKind()) {
    rcPanel = GetPwElementRect(m_spScrollPanelElement, RECT{}).rc;
    rcView = GetPwElementRect(m_spScrollViewElement, RECT{}).rc;
    return;
  }
  rcPanel = GetScrollPanelRect();
  rcView = GetScrollViewRect();
}

// Takes the first row in view, steps back one row and spans the rows that fit plus three. With
// rows 200 high, 5 columns, the panel's top at -900 and a view from 0 to 700, the first index is 4
// * 5 = 20, the window (3 + 3) * 5 = 30 and the result [15, 45), cut at the list's end. Without a
// provider the empty range makes _Rebuild give back the cards it has.
CFilterMoviesControls::VisibleRange CFilterMoviesControls::ComputeVisibleRange() {
  VisibleRange r;
  if (!m_pColumnPanelInfomationProvider) return r;
  const int nRowHeight = m_rcCardMargin.top + m_rcCardMargin.bottom + m_nCardHeight;
  if (nRowHeight <= 0 || m_nColumns <= 0) return r;
  RECT rcPanel{}, rcView{};
  _GetScrollRects(rcPanel, rcView);
  const int nFirst = rcPanel.top < rcView.top ? (rcView.top - rcPanel.top) / nRowHeight * m_nColumns : 0;
  auto keepFor = [&](const RECT& rc) { return ((rc.bottom - rc.top) / nRowHeight + 3) * m_nColumns; };
  const int nWindow = keepFor(rcView);
  // The pool's minimum always follows the page's own view.
  r.nKeep = keepFor(GetScrollViewRect());
  // -1 without a list: the window then has no valid start.
  const LONG n = _Count();
  const int s = nFirst - m_nColumns;
  r.nStart = static_cast<int>(std::min<LONG>(std::max(s, 0), n));
  // Compared as unsigned: a negative window ends at the last item.
  const auto uEnd = static_cast<std::uint32_t>(r.nStart) + static_cast<std::uint32_t>(nWindow);
  r.nEnd = uEnd < static_cast<std::uint32_t>(n) ? static_cast<int>(uEnd) : static_cast<int>(n);
  return r;
}

void CFilterMoviesControls::_Rebuild(BOOL bForce, BOOL bCardFlag) {
  const LONG lCount = _Count();
  if (m_spList && lCount >= 0 && m_nColumns > 0) {
    // Rounds up: 23 items in 5 columns make 5 rows. The cell count is then 25, including the empty
    // places of the last row.
    m_nRows = static_cast<int>((lCount + m_nColumns - 1) / m_nColumns);
    m_nCellCount = m_nRows * m_nColumns;
  } else {
    m_nRows = 0;
  }
  const VisibleRange range = ComputeVisibleRange();
  const int nStart = range.nStart, nEnd = range.nEnd;
  const bool bValid = nStart >= 0 && nEnd >= 0 && nStart <= nEnd;
  if (bValid && (nStart != m_nRangeStart || nEnd != m_nRangeEnd || bForce || m_bNewList)) {
    if (m_spMainPanel) m_spMainPanel->BeginUpdate();
    const int nOldStart = m_nRangeStart, nOldEnd = m_nRangeEnd;
    // Runs before any card is fetched, so the leaving cards are already back in the pool when
    // _BindCard asks it for one.
    _RecycleLeaving(nOldStart, nOldEnd, nStart, nEnd);
    const BOOL bFlag = (bForce || m_bNewList) ? FALSE : bCardFlag;
    std::vector<int> created;
    // This loop fills indexes past the old end, the next one those before the old start. Going
    // from [15, 45) to [25, 55) binds 45 to 54 here and nothing below; going from [40, 60) to [0,
    // 30) binds nothing here and 0 to 29 below.
    for (int i = std::max(nStart, nOldEnd); i < nEnd; ++i) {
      if (m_mapCards.count(i)) continue;
      _BindCard(i, range.nKeep, bFlag);
      created.push_back(i);
    }
    for (int i = nStart; i < std::min(nOldStart, nEnd); ++i) {
      if (m_mapCards.count(i)) continue;
      _BindCard(i, range.nKeep, bFlag);
      created.push_back(i);
    }
    // Must come before _OrderCards, which counts positions from the range start stored here.
    _PlaceSpacer(nStart, nEnd);
    if (!created.empty()) _OrderCards();
    // Cards that stayed in the window still show their old items, so they are bound again. Those
    // in created are skipped, having just been bound; a card whose item cannot be read is left as
    // it is.
    if (bForce || m_bNewList) {
      for (auto& [nIndex, spCard] : m_mapCards) {
        if (!spCard || std::find(created.begin(), created.end(), nIndex) != created.end()) continue;
        CComPtr<IRkData> spItem = _ItemAt(nIndex);
        if (!spItem) continue;
        _BindItem(spCard, spItem, nIndex, FALSE);
      }
    }
    if (m_spMainPanel) m_spMainPanel->EndUpdate();
    m_bNewList = FALSE;
  }
  // Outside the range test, so pictures still not shown are asked for even when the window did not
  // move.
  if (!bCardFlag) {
    for (auto& [nIndex, spCard] : m_mapCards)
      if (spCard && spCard->IsImageNotShown()) spCard->ReloadImage();
  }
}

// Clamping to the old range keeps the loops off the gap between windows that do not overlap: from
// [40, 60) to [0, 30) only 40 to 59 are visited. The pool is aged once per pass, and only when the
// window drops indexes.
void CFilterMoviesControls::_RecycleLeaving(int nOldStart, int nOldEnd, int nStart, int nEnd) {
  std::shared_ptr<CMovieTemplateManager> spPool = GetMovieTemplateManager().lock();
  if (spPool && ((nOldStart < nStart && nOldStart < nOldEnd) || nEnd < nOldEnd)) spPool->AgeTemplates(m_nCardKind);
  auto giveBack = [&](int i) {
    auto it = m_mapCards.find(i);
    if (it == m_mapCards.end()) return;
    if (spPool && it->second) spPool->RecycleTemplate(it->second, FALSE);
    // Erased even when the pool is gone; the grid's reference to the card then simply ends.
    m_mapCards.erase(it);
  };
  for (int i = nOldStart; i < std::min(nStart, nOldEnd); ++i) giveBack(i);
  for (int i = std::max(nEnd, nOldStart); i < nOldEnd; ++i) giveBack(i);
}

// Prefers a pooled card and makes a new one when the pool has none or is gone. The item's address
// serves as its identity: passed to the pool, then compared with the card's data hash to avoid
// binding the same item twice.
void CFilterMoviesControls::_BindCard(int nIndex, int nKeep, BOOL bFlag) {
  CComPtr<IRkData> spItem = _ItemAt(nIndex);
  std::shared_ptr<CMovieTemplate> spCard;
  std::uintptr_t nCurrent = 0;
  if (std::shared_ptr<CMovieTemplateManager> spPool = GetMovieTemplateManager().lock()) {
    spCard = std::dynamic_pointer_cast<CMovieTemplate>(
        spPool->FetchTemplate(m_nCardKind, reinterpret_cast<std::uintptr_t>(spItem.p), nKeep));
  }
  if (spCard) {
    // A pooled card has to be moved under this grid's panel, given this grid's callbacks and shown
    // again; a new one gets its parent and callbacks from Create.
    spCard->ResetParent(m_spMainPanel, m_pCardCallback, m_pColumnCallBack, FALSE);
    spCard->UpdateVisibility(TRUE);
    nCurrent = spCard->GetDataHash();
  } else {
    spCard = MakeSharedMovieTemplate();
    if (!spCard) return;
    spCard->Create(m_spMainPanel, nullptr, m_nCardKind, m_pCardCallback, m_pColumnCallBack, FALSE, -1, -1);
    spCard->SetPoolCard(TRUE);
  }
  if (m_nCardKind == 1 || m_nCardKind == 2) spCard->SetDefaultPictureFlag(FALSE);
  spCard->SetKeepImageUrl(TRUE);
  if (nCurrent != reinterpret_cast<std::uintptr_t>(spItem.p)) {
    _BindItem(spCard, spItem, nIndex, bFlag);
  } else {
    // The same item as before: only what is still pending runs again.
    if (spCard->IsImageNotShown()) spCard->ReloadImage();
    if (spCard->IsSubTextPending()) spCard->RefreshSubTexts();
    if (spCard->IsScorePanelPending()) spCard->UpdateScorePanel();
    if (spCard->IsTagImagePending()) spCard->LoadTagImage();
  }
  m_mapCards[nIndex] = std::move(spCard);
}

// The report and click contexts are set before ResetChannelList, so the card already has them
// while it binds. SetRect is handed the margins; the place in the grid comes from the order in the
// main panel.
void CFilterMoviesControls::_BindItem(const std::shared_ptr<CMovieTemplate>& spCard, IRkData* pItem, int nIndex,
                                      BOOL bFlag) {
  spCard->SetReportContext(m_strChannelId);
  spCard->SetClickContext(m_strContext);
  spCard->SetAllowGif(TRUE);
  spCard->ResetChannelList(pItem, -1, -1, m_pCardCallback, m_pColumnCallBack, bFlag);
  if (!spCard->IsContentFilled()) spCard->RefreshContent(FALSE);
  spCard->SetRect(m_rcCardMargin);
  spCard->SetSize(m_nCardWidth, m_nCardHeight);
  spCard->SetShowMore(FALSE, L"");
}

// Stores the new window even when there is no spacer to size. A window starting at 15 with 5
// columns and rows 200 high needs a spacer of 3 * 200 = 600.
void CFilterMoviesControls::_PlaceSpacer(int nStart, int nEnd) {
  m_nRangeStart = nStart;
  m_nRangeEnd = nEnd;
  if (m_nColumns <= 0 || !m_spTopSpacer) return;
  SIZE size{};
  GetSize(size);
  const int nRowHeight = m_rcCardMargin.top + m_rcCardMargin.bottom + m_nCardHeight;
  m_spTopSpacer->SetSize(size.cx, nRowHeight * (nStart / m_nColumns));
}

void CFilterMoviesControls::_OrderCards() {
  if (!m_spMainPanel) return;
  // The map runs in ascending index order, so each position is settled before the next is looked
  // at, and roots already in place are not touched.
  for (auto& [nIndex, spCard] : m_mapCards) {
    IPwElement* pRoot = spCard ? spCard->GetRootByKind() : nullptr;
    if (!pRoot) continue;
    const LONG nPos = nIndex - m_nRangeStart;
    CComPtr<IPwElement> spAt;
    m_spMainPanel->GetChildAt(nPos, &spAt);
    if (spAt.p == pRoot) continue;
    // Holds the root across RemoveChild, which may drop the panel's reference to it.
    CComPtr<IPwElement> spKeep(pRoot);
    m_spMainPanel->RemoveChild(pRoot);
    m_spMainPanel->AddChild(pRoot, nPos + 1);
  }
}

// The height covers all rows of the list, not just the live ones, so scrolling does not change it.
// Cells 220 wide in 5 columns give a width of 1101.
void CFilterMoviesControls::_Resize() {
  const SIZE cell = GetCellSize();
  const int cy = std::max(0, m_nRows * static_cast<int>(cell.cy));
  const int cx = m_nColumns * static_cast<int>(cell.cx) + 1;
  if (m_spMoviesPanel) m_spMoviesPanel->SetSize(cx, cy);
  SetSize(cx, cy);
}

SIZE CFilterMoviesControls::GetCellSize() const {
  return SIZE{m_nCardWidth + m_rcCardMargin.left + m_rcCardMargin.right,
              m_nCardHeight + m_rcCardMargin.top + m_rcCardMargin.bottom};
}

SIZE CFilterMoviesControls::GetFrameSize() const {
  SIZE size{};
  if (m_spMoviesPanel) m_spMoviesPanel->GetSize(&size);
  return size;
}

int CFilterMoviesControls::ResetMovieTemplate(BOOL bShow, BOOL bForce, BOOL, int nCardFlag) {
  if (!bShow) {
    RecycleMovieTemplate();
    return 0;
  }
  _Rebuild(bForce, nCardFlag);
  // Cards bound by the rebuild do not know the playing index yet, so it is applied again.
  if (_IsFeedKind()) SetActiveIndex(m_nActiveIndex);
  _Resize();
  return 0;
}

// With the range back at [0, 0), the next _Rebuild treats its whole window as entering. Without a
// pool the cards are just released.
void CFilterMoviesControls::RecycleMovieTemplate() {
  m_nRows = 0;
  if (std::shared_ptr<CMovieTemplateManager> spPool = GetMovieTemplateManager().lock()) {
    spPool->AgeTemplates(m_nCardKind);
    for (auto& [nIndex, spCard] : m_mapCards)
      if (spCard) spPool->RecycleTemplate(spCard, FALSE);
  }
  m_mapCards.clear();
  m_nRangeStart = m_nRangeEnd = 0;
  if (m_spTopSpacer) {
    SIZE size{};
    GetSize(size);
    m_spTopSpacer->SetSize(size.cx, 0);
  }
}

// Can be repeated: the panel is taken out of its parent and released once. Afterwards
// ResetChannelList answers FALSE, as there is no panel to fill.
void CFilterMoviesControls::Destroy() {
  m_pCardCallback = nullptr;
  RecycleMovieTemplate();
  if (m_spMoviesPanel) {
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(m_spMoviesPanel->GetParent(&spParent)) && spParent) spParent->RemoveChild(m_spMoviesPanel);
    m_spMoviesPanel.Release();
  }
  m_spList.Release();
}

void CFilterMoviesControls::SetScrollElements(IPwElement* pScrollPanel, IPwElement* pScrollView) {
  m_spScrollPanelElement = pScrollPanel;
  m_spScrollViewElement = pScrollView;
}

void CFilterMoviesControls::SetActiveIndex(int nIndex) {
  m_nActiveIndex = nIndex;
  for (auto& [i, spCard] : m_mapCards)
    if (spCard) spCard->SetPlayingFrame(i == nIndex ? TRUE : FALSE);
}

// Computed from the index, so the playing card need not be live: index 7 in 3 columns is column 1,
// row 2, counted from 0. The cell's corner is the card's own corner only because the feed kinds
// have no left or top margin.
RECT CFilterMoviesControls::GetActiveCardRect() {
  if (m_nColumns <= 0) return RECT{};
  RECT rcPanel{}, rcView{};
  if (m_pColumnPanelInfomationProvider) _GetScrollRects(rcPanel, rcView);
  const SIZE cell = GetCellSize();
  RECT rc{};
  rc.left = rcPanel.left + cell.cx * (m_nActiveIndex % m_nColumns);
  rc.top = rcPanel.top + cell.cy * (m_nActiveIndex / m_nColumns);
  rc.right = rc.left + m_nCardWidth;
  rc.bottom = rc.top + m_nCardHeight;
  return rc;
}

// Reaches the live cards only; the callbacks stored in the grid stay as they are.
void CFilterMoviesControls::RebindCallbacks(IChannelPageCallBack* pCardCallBack,
                                            IColumnPanelCallBack* pColumnCallBack) {
  for (auto& [i, spCard] : m_mapCards)
    if (spCard) spCard->SetCallback(pCardCallBack, pColumnCallBack);
}

void CFilterMoviesControls::RefreshHoverStates() {
  for (auto& [i, spCard] : m_mapCards)
    if (spCard) spCard->UpdateHoverFromCursor();
}

// Changes the index each card stores, not its key in m_mapCards. After removing 4, a card storing
// 6 stores 5 and one storing 3 is unchanged.
void CFilterMoviesControls::ShiftIndexesAfterRemoval(int nRemovedIndex) {
  for (auto& [i, spCard] : m_mapCards) {
    if (!spCard) continue;
    const int nItemIndex = spCard->GetItemIndex();
    if (nItemIndex > nRemovedIndex) spCard->SetItemIndex(nItemIndex - 1);
  }
}
