// CChannelPage: showing and switching, scrolling, the page's timers, the
// visible-area pass and the re-stacking of columns.
#include <algorithm>
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelPages/RankPageBackground.h"

#include "basalt/RkTimer.h"
#include "dromel/PageAgeClock.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "ChannelPages/ChannelPage.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ChannelPages/LoadStateMgr.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "win/Time.h"

namespace {

// Columns at most this many modules before the end of the list ask for
// the next module page when scrolling stops.
constexpr int kNextPageMargin = 8;

// Compares raw pointers and returns -1 when pChild is not a direct child of pParent, which
// PlaceBelow uses to ignore columns that live in another panel.
LONG ChildIndex(IPwElement* pParent, IPwElement* pChild) {
  LONG n = 0;
  pParent->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    if (SUCCEEDED(pParent->GetChildAt(i, &sp)) && sp.p == pChild) return i;
  }
  return -1;
}

// Moves pChild to just below the lowest of vecAbove in their common panel.
void PlaceBelow(IPwElement* pChild, const std::vector<IPwElement*>& vecAbove) {
  CComPtr<IPwElement> spParent;
  if (!pChild || pChild->GetParent(&spParent) != S_OK || !spParent) return;
  LONG nLowest = -1;
  for (IPwElement* p : vecAbove)
    if (p) nLowest = std::max(nLowest, ChildIndex(spParent, p));
  const LONG nChild = ChildIndex(spParent, pChild);
  // Nothing to do when none of the columns above shares the panel, or when the child already
  // follows the lowest of them directly. This spares a remove and add on repeated calls.
  if (nLowest < 0 || nChild < 0 || nChild == nLowest + 1) return;
  if (FAILED(spParent->RemoveChild(pChild))) return;
  // AddChild inserts at index nPos - 1.
  const LONG nAt = nChild > nLowest ? nLowest + 1 : nLowest;
  spParent->AddChild(pChild, nAt + 1);
}

// Both answers must agree. bVisible starts as FALSE, so a failed GetVisible call counts as not
// shown.
bool IsRootShown(IPwElement* p) {
  if (!p) return false;
  BOOL bHidden = FALSE, bVisible = FALSE;
  p->GetHidden(&bHidden);
  p->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

}  // namespace

// ---------------------------------------------------------- show and switch

void CChannelPage::OnShowChannelPage() {
  static const wchar_t* kFn = L"CChannelPage::OnShowChannelPage";
  m_nHotSpotPlayerIndex = 0;
  // The default of 21600000 ms is six hours. A configured value of 60000 or less starts no forced
  // update. The old timer is erased first, so showing the page again restarts the full interval;
  // timer 6 ends in _UpdatePage.
  const int nForced = GetConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", 21600000);
  if (m_spTimerCallback.Get() && nForced > 60000) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 6);
    RkTimer::SetInterval(static_cast<UINT>(nForced), m_spTimerCallback.Get(), 6);
  }
  _StartMovieTheaterTimers();
  Kiro_SetVideoStoreTab(m_strChannelPageID);
  // A login change noted earlier is handled on the next show. The flag is cleared first and the
  // old parameter and selection are dropped before the refresh, so the refresh does not start from
  // the former user's choice.
  if (m_bIsGuessChaseSpecialChannel && m_bGuessChaseLoginChanged) {
    m_bGuessChaseLoginChanged = FALSE;
    m_strGuessChaseParam.Empty();
    SetGuessChaseSelectedIndex(0);
    _RefreshChannelPageWhenLoginChange();
  }
  if (m_bShowShortVideo) {
    if (m_strChannelPageID != L"account_page") _TakeHotSpotsPlayerManager();
    _ApplyHotSpotPlayerIndex();
  }
  // Runs only when the last tab was a different one. Timer 37 calls OnNetConnected on the columns
  // seven seconds later, if this page is still the current tab by then.
  if (HasColumnData() && _IsCurrentTab() && Kiro_GetLastVideoStoreTab() != m_strChannelPageID) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 37);
    RkTimer::SetTimeout(7000, m_spTimerCallback.Get(), 37);
    RestackColumns();
  }
  if (m_spPageCacheClock) m_spPageCacheClock->Touch(m_nPageCacheClockId);
  if (m_spTopFilterFrame && m_bShowTopFilterFrame) SetHidden(m_spTopFilterFrame, FALSE);
  if (m_pSubChannelListColumn)
    m_pSubChannelListColumn->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"),
                                                       SysAllocString(L"-1"), SysAllocString(L"0"), 0);
  // Timer 41 can end in a destroy request for a page that is not the current tab, so it is
  // cancelled once the page is shown; the Touch above has already renewed the page's age.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
  if (!m_bIsShowingChannelList) OnHideChannelListPanel();
  // The order of the two tests matters: _RunOnce is asked only after the background has loaded, so
  // an earlier show does not use up the single run of these first-screen reports.
  if (m_bIsBackgroundLoaded && _RunOnce(1206)) {
    const BOOL bLoaded = _GetChannelListCount() > 0 ? TRUE : FALSE;
    _ReportFirstShow(bLoaded);
    _OnlineFirstScreenLoaded(bLoaded);
    _OnSecondPageLoaded(bLoaded);
  }
  FmtLog(kFn, fmt::format(L"Begin UpdateVisibleArea, current channel page={}", m_strChannelPageID.GetString()));
  // The third argument skips the hidden and visible tests, so position alone decides which columns
  // count as in view.
  UpdateVisibleArea(1, 1, 1, 0);
  FmtLog(kFn, fmt::format(L"End UpdateVisibleArea, current channel page={}", m_strChannelPageID.GetString()));
  if (IsChannelShowRankPageBg(m_strChannelPageID) && m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL)
    SetHotFilterColumnsSelection(SysAllocString(m_strChannelPageID.GetString()));
  if (m_bIsGuessChaseSpecialChannel && !_IsCurrentTab()) m_strGuessChaseParam.Empty();
  if (m_bIsListEnd && !m_pSubChannelListColumn) _ShowLoadState(3);
}

void CChannelPage::OnSwitchChannelPage(BOOL bVisible) {
  static const wchar_t* kFn = L"CChannelPage::OnSwitchChannelPage";
  PAGE_LOG(kFn, L"[%s] m_strChannelPageID=%s, bVisible=%d", kFn, m_strChannelPageID.GetString(), bVisible);
  for (auto& entry : m_mapColumnPanel) entry.second->OnSwitchChannelPage(bVisible);
  // A sub-channel page that becomes visible closes the rank list on the registered page, which
  // would otherwise stay open behind or over it.
  if (bVisible && m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL && IsChannelShowRankPageBg(m_strChannelPageID))
    if (IChannelPageCallBack* pOwner = GetRegisteredChannelPage()) pOwner->HideRankChannelList();
  if (bVisible) _ShowChannelListBottom();
  if (bVisible && !m_bIsListEnd && m_spChannelScrollBar && m_spChannelScrollView && !m_bIsPageLoading &&
      !m_bShowShortVideo) {
    BOOL bHidden = FALSE;
    m_spChannelScrollView->GetHidden(&bHidden);
    LONG nPos = 0, nPage = 0;
    m_spChannelScrollBar->GetScrollPos(&nPos);
    m_spChannelScrollBar->GetPageSize(&nPage);
    // The bar's maximum is the height of the content.
    SIZE szExtent{};
    m_spChannelScrollView->GetScrollExtent(&szExtent);
    // Asks for more when the view already rests at its end: position 1400 plus page 600 equals a
    // content height of 2000. The test against 0 keeps an empty view, where 0 + 0 equals 0, from
    // asking.
    if (!bHidden && nPos + nPage == szExtent.cy && szExtent.cy != 0) _RequestNextPage(FALSE, FALSE, TRUE);
  }
  if (m_bIsFeedsSpecialChannel && m_spChannelStackPanelFrame) {
    m_spChannelStackPanelFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
    SetHidden(m_spChannelStackPanelFrame, bVisible ? FALSE : TRUE);
  }
  m_bIsScrolling = FALSE;
}

void CChannelPage::_ShowChannelListBottom() {
  if (_EnsureLoadStateMgr() && m_pLoadStateMgr) m_pLoadStateMgr->KeepBottomStateLast();
}

void CChannelPage::UpdatePage(BOOL bFromScratch) {
  static const wchar_t* kFn = L"CChannelPage::UpdatePage";
  PAGE_LOG(kFn, L"[%s] enter", kFn);
  // The shown short-video page shown again keeps its feed, unless its root
  // is inside an update.
  BOOL bUpdating = FALSE;
  // bUpdating stays FALSE when there is no page frame, so the early return below then depends on
  // the tabs and the short-video flag alone.
  if (m_spPageFrame) m_spPageFrame->IsUpdating(&bUpdating);
  const CString strTab = Kiro_GetVideoStoreTab();
  if (strTab == Kiro_GetLastVideoStoreTab() && strTab == m_strChannelPageID && m_bShowShortVideo && !bUpdating)
    return;
  if (!HasColumnData()) _HideStatusPanel(L"正在努力更新中...", 0, 0, 1);
  const CString strForward = GetConfigString(L"PreLoad", L"ForwardChannelID", L"choice");
  // These pages update at once. The others wait 100 ms on timer 40, which is erased before it is
  // set, so several quick calls lead to one _UpdatePage instead of one for each call.
  if (m_strChannelPageID == strForward || m_strChannelPageID == L"rank_channel_list" ||
      m_strChannelPageID == L"overseas_choice") {
    _UpdatePage();
    return;
  }
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 40);
  RkTimer::SetTimeout(100, m_spTimerCallback.Get(), 40);
}

void CChannelPage::SwitchTryRefreshList() {
  static const wchar_t* kFn = L"CChannelPage::SwitchTryRefreshList";
  PAGE_LOG(kFn, L"[%s] enter", kFn);
  if (m_bIsShowingChannelList) {
    _ForEachChannelListColumn([](CColumnPanel* p) { p->RefreshChannelListData(); });
    return;
  }
  const int nInterval = GetConfigInt(L"TimingUpdateList", L"ShowUpdateIntervalMS", 900000);
  // The unsigned subtraction stays right when the tick count wraps: a last tick of 0xFFFFFF00 and
  // a current one of 0x100 give 0x200, or 512 ms. The default interval is 15 minutes, and a
  // setting of 60000 or less turns this refresh off.
  const DWORD dwElapsed = GetTickCount() - m_dwLastRefreshTick;
  if (nInterval > 60000 && dwElapsed > static_cast<DWORD>(nInterval)) _RequestShowingColumnData(FALSE);
}

void CChannelPage::RefreshChannelPage(BOOL bFlag) {
  PAGE_LOG(L"CChannelPage::RefreshChannelPage", L"[%s]Enter", L"CChannelPage::RefreshChannelPage");
  m_bIsRetryRequested = bFlag;
  // While the channel list is showing, the refresh goes to the list columns and the view returns
  // to the top; the page's own columns are not rebuilt.
  if (m_bIsShowingChannelList) {
    _ForEachChannelListColumn([](CColumnPanel* p) { p->RefreshChannelListResult(); });
    if (m_spChannelScrollView) m_spChannelScrollView->SetScrollPos(0, 0);
    return;
  }
  // The feed columns are told that they are switched away before _UpdatePage runs, and the
  // scrolling flag is cleared so that the next scroll end is not taken for the end of an old
  // scroll.
  if (m_strSpecialChannelType == L"channelNewFeeds") {
    for (auto& entry : m_mapColumnPanel) entry.second->OnSwitchChannelPage(FALSE);
    m_bIsScrolling = FALSE;
  }
  _UpdatePage();
}

// ---------------------------------------------------------------- scrolling

void CChannelPage::OnScrollViewScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  CloseVideoBriefWnd(1, 0);
  m_bIsScrolling = TRUE;
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->OnHostScrolling();
  // The counter runs from 0 to 4. With throttling on, four of five scroll events do just the light
  // visible-area pass and the fifth does the full _OnChannelScroll; with throttling off, each
  // event does the full one.
  m_nScrollEventCount = (m_nScrollEventCount + 1) % 5;
  if (m_nScrollEventCount != 0 && m_bThrottleScrollUpdate) UpdateVisibleArea(0, 0, 0, 1);
  else _OnChannelScroll(FALSE, FALSE, TRUE);
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->IsPlayerColumn() || entry.second->IsExpandCycleImageColumn()) entry.second->OnPageScrolling();
  _ForEachChannelListColumn([](CColumnPanel* p) { p->OnPageScrolling(); });
  if (m_pVideoStorePanel) m_pVideoStorePanel->BeginScrollingProfile();
}

void CChannelPage::_OnPageScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  // The list moved: an expanded screening-room entry collapses first.
  m_TheaterEntry.SetExpanded(FALSE);
  CloseVideoBriefWnd(1, 0);
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->OnHostScrollEnd();
  // Saved before the flag is cleared, because the tests below need to know whether a scroll was
  // under way. With throttling on, an end that follows no scroll neither informs the columns nor
  // asks for the next page.
  const BOOL bWasScrolling = m_bIsScrolling;
  m_bIsScrolling = FALSE;
  _OnChannelScroll(FALSE, FALSE, FALSE);
  if (!m_mapColumnPanel.empty() && (bWasScrolling || !m_bThrottleScrollUpdate)) {
    for (auto& entry : m_mapColumnPanel)
      if (entry.second->IsPlayerColumn() || entry.second->GetColumnMode() == kColumnModeChannelList)
        entry.second->OnPageScrollEnd();
  }
  if (!m_mapColumnPanel.empty() && (bWasScrolling || !m_bThrottleScrollUpdate) && !m_bIsListEnd &&
      !m_bIsPageLoading && !m_bIsFirstBatchShowing) {
    // The highest position shown: one past the highest filled column's
    // index (index 21 of 30 modules asks, 22 >= 30 - 8), or the player's
    // column on a short-video page.
    int nShown = -1;
    if (m_bShowShortVideo) {
      nShown = m_nHotSpotPlayerIndex;
    } else {
      nShown = _HighestFilledIndex() + 1;
    }
    // With 8 modules or fewer the bound is 0 or less, so the request goes out even when no column
    // is filled (-1 + 1 = 0).
    if (nShown >= _GetChannelListCount() - kNextPageMargin) {
      if (!m_bShowShortVideo) {
        SetPageRefreshFlag(FALSE);
        _RequestNextPage(FALSE, FALSE, TRUE);
      } else {
        // A short-video page asks through timer 60 after three seconds. Erasing it first means
        // that another stop within that time restarts the wait instead of adding a second request.
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 60);
        RkTimer::SetTimeout(3000, m_spTimerCallback.Get(), 60);
      }
    }
  }
  _ForEachChannelListColumn([](CColumnPanel* p) { p->OnPageScrollEnd(); });
  if (m_pVideoStorePanel) m_pVideoStorePanel->EndScrollingProfile();
}

void CChannelPage::_OnScrollToEnd(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  if (!_IsCurrentTab()) return;
  SetPageRefreshFlag(FALSE);
  // The host's scroll view takes one more call here; this framework's view
  // has no counterpart for it.
  if (!m_bIsListEnd) {
    _RequestNextPage(TRUE, FALSE, TRUE);
  } else {
    m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"content_area"),
                                SysAllocString(L"触底"), SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
    _ShowChannelListBottom();
  }
  // Unless pinned, the view is moved one unit back from its end, for example from 1400 to 1399, so
  // a further scroll down still has a distance to cover. A view at 0 is left alone.
  if (!m_bIsScrollPinned && m_spChannelScrollView) {
    POINT pos{};
    m_spChannelScrollView->GetScrollPos(&pos);
    if (pos.y > 0) m_spChannelScrollView->SetScrollPos(pos.x, pos.y - 1);
  }
  _ForEachChannelListColumn([](CColumnPanel* p) { p->OnChannelListScrollBarEvent(0); });
  // Only these three column modes are told of the bottom here; the channel list columns were told
  // just above, whatever this flag says.
  if (m_bForwardBottomToColumns) {
    for (auto& entry : m_mapColumnPanel) {
      const int nMode = entry.second->GetColumnMode();
      if (nMode == kColumnModeAlbumCoreTitle || nMode == kColumnModeRankStarRepresentative ||
          nMode == kColumnModeGuessChasingList)
        entry.second->OnChannelListScrollBarEvent(0);
    }
  }
}

void CChannelPage::OnScrollBarDragEnd(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  if (!m_spChannelScrollView) return;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  const int y = static_cast<int>(pos.y);
  if (y > m_nLastDragPosition)
    m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"content_area"),
                                SysAllocString(L"向下拖动"), SysAllocString(L"click"),
                                SysAllocString(m_strChannelPageID));
  else if (y < m_nLastDragPosition)
    m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"content_area"),
                                SysAllocString(L"向上拖动"), SysAllocString(L"click"),
                                SysAllocString(m_strChannelPageID));
  // Stored after the comparison, so the next drag is judged against where this one ended. A drag
  // that ends where it began reports no direction but still runs the scroll pass below.
  m_nLastDragPosition = y;
  _OnChannelScroll(FALSE, FALSE, FALSE);
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->IsPlayerColumn()) entry.second->OnPageScrollEnd();
}

void CChannelPage::OnScrollBarChannelListEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  _ForEachChannelListColumn([nEventId](CColumnPanel* p) { p->OnChannelListScrollBarEvent(static_cast<int>(nEventId)); });
}


HRESULT CChannelPage::OnScrollAnimationTimer(UINT nTimerId) {
  if (nTimerId != 45) return S_OK;
  // The step is counted before the position is worked out, so the first tick already moves the
  // view.
  ++m_nScrollStep;
  if (m_spChannelScrollView) {
    // Keeps the divisor below from being 0. The position is a straight line between start and
    // target: from 0 to 1000 in 10 steps, step 3 gives 300.
    const int nSteps = std::max(m_nScrollSteps, 1);
    const double dPos =
        m_nScrollFrom + static_cast<double>(m_nScrollTo - m_nScrollFrom) * m_nScrollStep / static_cast<double>(nSteps);
    m_spChannelScrollView->SetScrollPos(0, static_cast<LONG>(dPos));
  }
  if (m_nScrollStep > m_nScrollSteps) RkTimer::EraseTimerCallback(m_spScrollTimerCallback.Get(), 45);
  UpdateVisibleArea(0, 1, 1, 0);
  return S_OK;
}

void CChannelPage::ScrollToTop() {
  if (m_spChannelScrollView) m_spChannelScrollView->SetScrollPos(0, 0);
}

// ----------------------------------------------------- visible area, stacking

int CChannelPage::GetVisibleAreaTop() {
  POINT pos{};
  if (!m_spChannelScrollView) return 0;
  m_spChannelScrollView->GetScrollPos(&pos);
  return pos.y;
}

// The lower edge in scroll coordinates: a position of 300 with a view height of 600 gives 900.
// Without a view both edges are 0.
int CChannelPage::GetVisibleAreaBottom() {
  if (!m_spChannelScrollView) return 0;
  SIZE size{};
  m_spChannelScrollView->GetSize(&size);
  return GetVisibleAreaTop() + size.cy;
}

// Sorts the columns by whether they overlap the view and passes the result to ResetMovieTemplate,
// together with a, b and d unchanged. It needs both the view and the panel and does nothing
// without them.
void CChannelPage::UpdateVisibleArea(int a, int b, int bSkipVisibilityCheck, int d) {
  if (!m_spChannelScrollView || !m_spChannelScrollPanel) return;
  const RECT rcView = GetScrollViewRect();
  const RECT rcPanel = GetScrollPanelRect();
  const bool bViewShown = IsRootShown(m_spChannelScrollView);
  // Columns in view are collected and handled last, so each column out of view has had its FALSE
  // call before the first TRUE call is made.
  std::vector<CColumnPanel*> vecInView;
  for (auto& entry : m_mapColumnPanel) {
    CColumnPanel* pPanel = entry.second;
    IPwElement* pRoot = pPanel->GetRootFrame();
    bool bInView = true;
    // When the check is not skipped, a hidden view puts all columns out of view, and so does a
    // missing or hidden root for its own column. When it is skipped, a column without a root stays
    // counted as in view.
    if (!bSkipVisibilityCheck) bInView = bViewShown && IsRootShown(pRoot);
    if (bInView && pRoot) {
      RECT rc{};
      pRoot->GetRect(&rc);
      // The root's rectangle is relative to the panel, so it is shifted by the panel's place. With
      // the panel at -500, a column from 400 to 700 lands at -100 to 200 and overlaps a view from
      // 0 to 600. Touching edges count as overlap.
      OffsetRect(&rc, rcPanel.left, rcPanel.top);
      bInView = rc.bottom >= rcView.top && rc.top <= rcView.bottom;
    }
    if (bInView) vecInView.push_back(pPanel);
    else pPanel->ResetMovieTemplate(FALSE, a, b, d);
  }
  for (CColumnPanel* pPanel : vecInView) pPanel->ResetMovieTemplate(TRUE, a, b, d);
}

// The highest index of a filled column, -1 when no column is filled.
int CChannelPage::_HighestFilledIndex() {
  int nHighest = -1;
  for (const auto& [strKey, pPanel] : m_mapColumnPanel)
    if (pPanel->OnIsInVisibleArea()) nHighest = std::max(nHighest, static_cast<int>(pPanel->GetColumnIndex()));
  return nHighest;
}

void CChannelPage::RestackColumns() {
  if (!HasColumnData() || !_IsCurrentTab()) return;
  // Collected in the order of the module list, since the map is keyed by name and its order says
  // nothing about the page. Modules without a name or without a column are passed over.
  std::vector<CColumnPanel*> vecColumns;
  for (int i = 0; i < _GetChannelListCount(); ++i) {
    const CString strKey = rk_record::Name(_GetModule(i));
    if (strKey.IsEmpty()) continue;
    auto it = m_mapColumnPanel.find(strKey.GetString());
    if (it != m_mapColumnPanel.end() && it->second) vecColumns.push_back(it->second);
  }
  // A sub-channel page's filter list closes the page right below its columns;
  // made after the bottom strip, it would otherwise follow the strip's
  // end-of-list tip.
  CColumnPanel* const pClosing = m_pSubChannelListColumn;
  if (pClosing) {
    // Columns made after it (a refresh, a pooled column) are added below it.
    std::vector<IPwElement*> vecRoots;
    for (CColumnPanel* p : vecColumns) vecRoots.push_back(p->GetRootFrame());
    PlaceBelow(pClosing->GetRootFrame(), vecRoots);
    _OnColumnSetChanged();  // the order of the roots may have changed
  }
  // Each column starts where the one before it ends; the first keeps its own top. This must come
  // before the scroll pass below, so that the pass sees the new positions.
  for (std::size_t i = 1; i < vecColumns.size(); ++i) vecColumns[i]->m_nColumnTop = vecColumns[i - 1]->GetColumnBottom();
  _OnChannelScroll(FALSE, FALSE, FALSE);
}

void CChannelPage::OnShowChannelListPanel() {
  static const wchar_t* kFn = L"CChannelPage::OnShowChannelListPanel";
  PAGE_LOG(kFn, L"[%s]enter m_strChannelPageID=%s, m_bIsShowingSubChannelPage=%d, m_bIsShowingChannelList=%d", kFn,
           m_strChannelPageID.GetString(), m_bIsShowingSubChannelPage, m_bIsShowingChannelList);
  // Neither a showing sub-channel page nor a list-end column being added may switch the page to
  // its channel list, so both cases leave before the flag is set.
  if (m_bIsShowingSubChannelPage) return;
  if (m_bAddingListEndColumn) return;
  m_bIsShowingChannelList = TRUE;
  for (auto& entry : m_mapColumnPanel) {
    IPwElement* pRoot = entry.second->GetRootFrame();
    if (!pRoot) continue;
    // A sub-channel page shows the columns that want to be seen.
    if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
      if (entry.second->IsColumnShow()) pRoot->SetHidden(FALSE);
      continue;
    }
    const int nMode = entry.second->GetColumnMode();
    // On other page types only the hot filter and the channel list itself stay visible; the
    // remaining columns are hidden, not removed.
    const BOOL bHide = nMode == kColumnModeHotFilter || nMode == kColumnModeChannelList ? FALSE : TRUE;
    pRoot->SetHidden(bHide);
  }
}

// ------------------------------------------------- second-page follow-ups
// Each runs after an online page answer, only for a successful answer on
// the current tab.

void CChannelPage::_OnSecondPageShownFollowUp(int uResultCode) {
  if (uResultCode != 0 || !_IsCurrentTab()) return;
  // The load counts as finished at context 2, or at context 1 when the list has already ended and
  // no second page will follow. The flag lets the notification go out once until it is reset.
  if ((m_nPageContext == 2 || (m_nPageContext == 1 && m_bIsListEnd)) && !m_bIsPageLoadProcessFinished) {
    m_bIsPageLoadProcessFinished = TRUE;
    _NotifyPageLoadProcessFinished();
    _OnSecondPageLoaded(TRUE);
  }
}

void CChannelPage::_OnShortVideoSecondPageFollowUp(int uResultCode) {
  if (uResultCode != 0 || !_IsCurrentTab()) return;
  // The short-video flag is tested first, so an answer on another kind of page does not use up the
  // single run.
  if (m_bShowShortVideo && _RunOnce(1218)) _OnSecondPageLoaded(TRUE);
}

void CChannelPage::_OnListEndSecondPageFollowUp(int uResultCode) {
  if (uResultCode != 0 || !_IsCurrentTab()) return;
  // The counterpart of _RequestNextPageFollowUp: same context and same flag, but the opposite
  // list-end state, so for one state at most one of the two acts.
  if (m_nPageContext == 1 && m_bIsListEnd && m_bCanAutoRequestNextPage) _OnSecondPageLoaded(TRUE);
}

void CChannelPage::_RequestNextPageFollowUp(int uResultCode) {
  if (uResultCode != 0 || !_IsCurrentTab()) return;
  if (m_nPageContext == 1 && !m_bIsListEnd && m_bCanAutoRequestNextPage) {
    // Cleared before the request, so a follow-up that arrives while the request is still being
    // made cannot start a second one.
    m_bCanAutoRequestNextPage = FALSE;
    _RequestNextPage(FALSE, FALSE, FALSE);
  }
}

// ------------------------------------------------------------------- timers

void CChannelPage::_BuildRemainingColumns() {
  const int nCount = _GetChannelListCount();
  // Both panels are held in an update while the columns left over from the first batch are built,
  // and are released in reverse order. Each BeginUpdate needs its EndUpdate, so an early return
  // must not be put in between.
  BeginUpdate(m_spTopFilterScrollPanel);
  BeginUpdate(m_spChannelScrollPanel);
  for (int i = m_nCurShowingCount; i < nCount; ++i) _UpdateColumnPanelByIndex(i, FALSE);
  _TrimHotSpotColumns();
  UpdateVisibleArea(0, 0, 0, 0);
  // Counted again instead of reusing nCount, because the list may have changed during the build
  // and the trim.
  m_nCurShowingCount = _GetChannelListCount();
  EndUpdate(m_spChannelScrollPanel);
  EndUpdate(m_spTopFilterScrollPanel);
  // While this flag is set, scroll ends ask for no further page and timers 56 and 57 create no
  // columns in advance, so it is cleared only once the batch is complete.
  m_bIsFirstBatchShowing = FALSE;
  for (auto& entry : m_mapColumnPanel) entry.second->DelayTryCreatePlayer();
  _RequestNextPage(TRUE, FALSE, FALSE);
}

// Handles the timers set on m_spTimerCallback; the scroll animation's timer 45 has its own
// callback and handler. An id without a case is ignored and still returns S_OK.
HRESULT CChannelPage::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case 6:
    case 40:
      _UpdatePage();
      break;
    case 13:
      _BuildRemainingColumns();
      break;
    case 33:
      _OnFirstPageLoadedDelayTimer();
      break;
    case 37:
      PAGE_LOG(L"CChannelPage::OnTimer", L"[%s] TIME_ID_DELAY_CheckFailImageRetry 错误图片重试逻辑",
               L"CChannelPage::OnTimer");
      if (_IsCurrentTab())
        for (auto& entry : m_mapColumnPanel) entry.second->OnNetConnected();
      break;
    case 41: {
      // A page that has become the current tab again must not be destroyed for its age, so the
      // timer is stopped. Otherwise the timer keeps running until the clock reports the page as
      // due and there is a store panel.
      if (_IsCurrentTab()) {
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
        break;
      }
      BOOL bDue = FALSE;
      if (m_spPageCacheClock && m_nPageCacheClockId > 0) m_spPageCacheClock->IsDue(m_nPageCacheClockId, &bDue);
      if (bDue && m_pVideoStorePanel) {
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
        _PostDestroyRequest();
      }
      break;
    }
    case 55:
      _PostDestroyRequest();
      break;
    case 56:
      if (!m_bIsListEnd && !m_bIsPageLoading && !m_bIsFirstBatchShowing && !m_bRequestPending)
        _PreCreateColumnInstances();
      break;
    case 57:
      // Same test as timer 56, but a failed test here also stops the timer, while timer 56 leaves
      // its own running.
      if (!m_bIsListEnd && !m_bIsPageLoading && !m_bIsFirstBatchShowing && !m_bRequestPending)
        _PreCreateColumnInstances();
      else
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 57);
      break;
    case 60:
      _RequestNextPage(FALSE, FALSE, TRUE);
      break;
    case 61:
      // Only the first guess-chase player column is refreshed, then the loop ends. The parameter
      // may be a null string after Empty, so an empty text is passed in its place.
      if (!m_bIsGuessChaseSpecialChannel || !_IsCurrentTab()) break;
      for (auto& entry : m_mapColumnPanel) {
        if (entry.second->GetColumnMode() != kColumnModeGuessChasePlayer) continue;
        entry.second->RefreshGuessChasePlayerColumn(CString(m_strGuessChaseParam.m_str ? m_strGuessChaseParam.m_str : L""));
        break;
      }
      break;
    default:
      break;
  }
  return S_OK;
}
