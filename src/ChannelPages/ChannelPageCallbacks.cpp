// CChannelPage: the rectangle and visibility questions of columns and cards,
// the failure notice to the owner and the rank grid width.
#include "basalt/RkData.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ChannelPages/ChannelPage.h"
#include "Filters/HotFilterControls.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "StoreCore/VideoStoreCallBack.h"

namespace {

bool IsShown(IPwElement* p) {
  if (!p) return false;
  BOOL bHidden = FALSE, bVisible = FALSE;
  p->GetHidden(&bHidden);
  p->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

}  // namespace

// Host-window rectangles, the space every page answers its columns in.
RECT CChannelPage::GetScrollPanelRect() { return GetPwElementRect(m_spChannelScrollPanel, RECT{}).rc; }

RECT CChannelPage::GetScrollViewRect() { return GetPwElementRect(m_spChannelScrollView, RECT{}).rc; }

BOOL CChannelPage::IsElementInVisibleArea(IPwElement* pElement) {
  if (!IsShown(pElement)) return FALSE;
  if (m_bIsFeedsSpecialChannel) return IsShown(m_spChannelStackPanelFrame) ? TRUE : FALSE;
  if (!IsShown(m_spChannelScrollView)) return FALSE;
  const RECT rcView = GetPwElementRect(m_spChannelScrollView, RECT{}).rc;
  const RECT rc = GetPwElementRect(pElement, RECT{}).rc;
  // Touching the view's edge counts as inside.
  return rc.bottom >= rcView.top && rc.top <= rcView.bottom ? TRUE : FALSE;
}

void CChannelPage::OnChannelPageUpdateFailed() {
  if (m_pVideoStorePanel) m_pVideoStorePanel->NotifyHostFromPage();
}

int CChannelPage::_CalcRankGridWidth(int nColumnCount, int nCellWidth5, int nCellWidth) {
  const bool bFive = nColumnCount == 5;
  const int nPerRow = bFive ? 3 : nColumnCount / 2;
  const int nGap = bFive ? 15 : 12;
  const int nCell = bFive ? nCellWidth5 : nCellWidth;
  return nPerRow * nCell + (nPerRow - 1) * nGap;
}

void CChannelPage::MoveBottomStateToLast(int, const CString&) { _ShowChannelListBottom(); }

void CChannelPage::HideChannelListBottom() {
  // The bottom strip stays while a channel list has reached its end.
  for (const auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeChannelList && entry.second->IsChannelListAtEnd()) return;
  _ShowLoadState(0);
}

int CChannelPage::GetChannelListTopOffset() {
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    const int nHeight = _GetContentHeight();
    return nHeight != 0 ? nHeight : GetChannelScrollFrameHeight();
  }
  return m_bIsGuessChaseSpecialChannel ? 110 : 0;
}

BOOL CChannelPage::HasChannelListColumn() {
  for (const auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeChannelList) return TRUE;
  return FALSE;
}

// The page's own top bar when it made one, else the bar of its mode-2 column.
CHotFilterControls* CChannelPage::_GetTabHotFilterBar() {
  if (m_nChannelPageType != 5 && m_nChannelPageType != 2) return nullptr;
  return m_pTopHotFilterControls ? m_pTopHotFilterControls : HasLeadColumn();
}

CString CChannelPage::GetHotFilterTabText() {
  CHotFilterControls* pBar = _GetTabHotFilterBar();
  return pBar ? pBar->GetSelectedName() : CString();
}

int CChannelPage::GetHotFilterTabIndex() {
  CHotFilterControls* pBar = _GetTabHotFilterBar();
  return pBar && pBar->GetSelectedIndex() > 0 ? pBar->GetSelectedIndex() : 0;
}

CString CChannelPage::GetRegisteredPageText() {
  return m_pVideoStorePanel ? m_pVideoStorePanel->GetSecondPageName(m_strChannelPageID) : CString();
}

CHotFilterControls* CChannelPage::HasLeadColumn() {
  if (!m_bHotFilterColumnsKnown) {
    m_vecHotFilterColumns.clear();
    for (const auto& [strKey, pColumn] : m_mapColumnPanel)
      if (pColumn && pColumn->GetColumnMode() == kColumnModeHotFilter) m_vecHotFilterColumns.push_back(pColumn);
    m_bHotFilterColumnsKnown = TRUE;
  }
  // A column's bar may come or be rebound after the column joined the page.
  for (CColumnPanel* pColumn : m_vecHotFilterColumns)
    if (CHotFilterControls* pBar = pColumn->GetLeadHotFilterControls()) return pBar;
  return nullptr;
}

int CChannelPage::GetListAreaHeight() {
  RECT rc{};
  if (!m_spChannelScrollView || FAILED(m_spChannelScrollView->GetWindowRect(&rc))) return 0;
  return rc.bottom - rc.top;
}

int CChannelPage::GetColumnAreaHeight() {
  RECT rc{};
  if (!m_spChannelStackPanel || FAILED(m_spChannelStackPanel->GetWindowRect(&rc))) return 0;
  return rc.bottom - rc.top;
}

CString CChannelPage::GetChannelReportText() {
  return ChannelAttribute(m_strChannelPageID, L"strName");
}

BOOL CChannelPage::HasTopPanelOffset() {
  // The top filter frame is the panel at the page's top; a sub-channel page
  // answers the other way round.
  const BOOL bShown = m_bShowTopFilterFrame;
  return GetNavigateType() == 5 ? !bShown : bShown;
}

BOOL CChannelPage::IsTopElementShown() {
  if (!m_spTopFilterFrame) return FALSE;
  BOOL bHidden = FALSE;
  m_spTopFilterFrame->GetHidden(&bHidden);
  return !bHidden;
}

BOOL CChannelPage::QueryTopFilterFrameState() {
  if (!m_spTopFilterFrame) return FALSE;
  BOOL bHidden = FALSE;
  m_spTopFilterFrame->GetHidden(&bHidden);
  return m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL ? bHidden : !bHidden;
}

BOOL CChannelPage::IsTopGuessChaseHidden() {
  return m_pTopGuessChaseControls ? m_pTopGuessChaseControls->GetHidden() : FALSE;
}
