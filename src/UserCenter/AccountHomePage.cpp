/*
 * Fills a scroll view with one column panel per named entry of a module list and lends a pooled
 * player to the most-popular column. Create has to come first, since it finds the stack panel that
 * the columns are built into. ResetHomePageList then builds or reloads the columns in
 * m_mapColumns, which is keyed by entry name, and ends in Layout, which in turn ends in
 * UpdateVisibleArea. The scroll events lead to that same visibility pass. Playback starts in
 * ToggleHotSpotsPlay and goes through the most-popular column; m_pHotSpotsPlayer and
 * m_nPlayerColumn record which player is held and for which column index.
 */
#include "UserCenter/AccountHomePage.h"

#include <vector>

#include "AccountPage/UIFrmAccountHome.h"
#include "ColumnPanel/ColumnPanel.h"
#include "com/ModuleNames.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "UserCenter/AccountTabSupport.h"

namespace {

constexpr const wchar_t* kPageId = L"account_page";
// Serves as an identifier as well as a title: it is compared with the record's name and is the map
// key of the player's column, so it must equal the name in the data exactly.
constexpr const wchar_t* kMostPopular = L"最受欢迎";
constexpr int kHotSpotsMode = 33;
constexpr int kPosterMode = 4;
constexpr int kColumnGap = 20;
// The one status that GetHotSpotPlayerIndex answers with -1.
constexpr int kPlayerIdle = 1;
// The stack panel's property-setting flag, on while a batch of changes runs.
constexpr LONG kPropertySettingSlot = 172;

#define LX_AHP_LOG(szFunction, szFormat, ...)                                                                   \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/AccountHomePage", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

// The first module carries data when it has an entry that has an entry.
bool FirstModuleHasData(IRkData* pModule) {
  if (!pModule || pModule->GetChildCount() == 0) return false;
  CComPtr<IRkData> spFirst;
  pModule->GetChildAt(0, &spFirst);
  // Only the first entry is looked at: a module whose first entry is empty counts as having no
  // data even if a later entry has some.
  return spFirst && spFirst->GetChildCount() > 0;
}

}  // namespace

CAccountHomePage::CAccountHomePage()
    : m_eventHelper(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_strPageId(kPageId) {}

CAccountHomePage::~CAccountHomePage() {
  // The call runs this class's Destroy, and the layout object is held until the columns have left
  // their panel.
  Destroy();
  m_spLayout.reset();
}

BOOL CAccountHomePage::Create(IPwElement* pParent, IAccountPageCallback* pCallback) {
  static const wchar_t* kFn = L"CAccountHomePage::Create";
  LX_AHP_LOG(kFn, L"[%s]Enter");
  if (!pParent) return FALSE;
  // Held in a local first, so a failed allocation leaves the earlier layout in place.
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFrmAccountHome>();
  if (!spLayout) return FALSE;
  m_spLayout = spLayout;
  if (!m_spLayout->Create(pParent) || !m_spLayout->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  m_spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  // The frame of an earlier build leaves the area: a refresh does not stack
  // empty frames in it.
  if (IPwElement* pOld = GetElement()) {
    // Has to run before the exchange below, while GetElement still returns the earlier frame.
    CComPtr<IPwElement> spOldParent;
    if (SUCCEEDED(pOld->GetParent(&spOldParent)) && spOldParent) spOldParent->RemoveChild(pOld);
  }
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;

  IPwElement* pRoot = GetElement();
  FindChild<IPwScrollView>(pRoot, L"AccountcrollView", m_spScrollView);
  FindChild<IPwStackPanel>(pRoot, L"AccountModuleScrollPanel", m_spStackPanel);
  m_eventHelper.AddEventListenerFull(m_spScrollView, 1, &CAccountHomePage::OnScrollViewScrolling);
  m_eventHelper.AddEventListenerFull(m_spScrollView, 0, &CAccountHomePage::OnScrollViewScrollEnd);
  // Cleared first, so the test below speaks of the view just found and not of a bar kept from an
  // earlier build.
  m_spScrollBar.Release();
  if (m_spScrollView) m_spScrollView->GetScrollBar(&m_spScrollBar);
  if (m_spScrollBar) {
    m_eventHelper.AddEventListenerFull(m_spScrollBar, 1135, &CAccountHomePage::OnScrollBarEndScroll);
    m_eventHelper.AddEventListenerFull(m_spScrollBar, 1133, &CAccountHomePage::OnScrollBarBottom);
    // Three bar events share one handler, which does no more than refresh the visible columns.
    for (LONG id : {1131L, 1125L, 1127L})
      m_eventHelper.AddEventListenerFull(m_spScrollBar, id, &CAccountHomePage::OnScrollBarChange);
  }
  if (m_spScrollView) {
    m_spScrollView->SetSlot(320, PwSlotValue::MakeInt(7));
    m_spScrollView->SetSlot(321, PwSlotValue::MakeInt(12));
  }
  // Whatever the pooled player played for any page stops.
  CHotSpotsPlayerInstanceManager::GetInstance()->ReleasePlayerInstance();
  m_pCallback = pCallback;
  // Also resets m_nLayoutColumnCount to the default, the count that the next ResetHomePageList
  // lays out with.
  Layout(m_nDefaultColumnCount);
  return TRUE;
}

// Listeners go first so that no scroll event reaches a half-dismantled page. A second call, such
// as the destructor's after an explicit one, finds an empty map and no player.
void CAccountHomePage::Destroy() {
  m_eventHelper.RemoveAllListeners();
  m_spChannelList.Release();
  if (m_pHotSpotsPlayer) m_pHotSpotsPlayer->StopAndHide();
  m_nPlayerColumn = -1;
  m_pHotSpotsPlayer = nullptr;
  // Needs the columns still in the map; after the clear below it would reach none of them.
  RecycleMovieTemplate();
  if (m_spStackPanel) m_spStackPanel->BeginUpdate();
  for (auto& [name, spColumn] : m_mapColumns) {
    // The root frame is asked from the column itself, so frames are removed from the panel before
    // the map drops the columns.
    if (!spColumn || !spColumn->GetRootFrame() || !m_spStackPanel) continue;
    m_spStackPanel->RemoveChild(spColumn->GetRootFrame());
  }
  if (m_spStackPanel) m_spStackPanel->EndUpdate();
  // Each column is destroyed with its last reference.
  m_mapColumns.clear();
  RemoveFromParentAndRelease(m_spScrollView);
  RemoveFromParentAndRelease(m_spStackPanel);
  RemoveFromParentAndRelease(m_spScrollBar);
}

void CAccountHomePage::SetHidden(BOOL bHide) {
  if (GetElement()) GetElement()->SetHidden(bHide);
  // Hiding stops playback but keeps the player and its column index; showing the page again does
  // not restart it.
  if (bHide && m_pHotSpotsPlayer) m_pHotSpotsPlayer->StopAndHide();
}

BOOL CAccountHomePage::IsHidden() const {
  BOOL bHidden = FALSE;
  if (GetElement()) GetElement()->GetHidden(&bHidden);
  return bHidden;
}

void CAccountHomePage::Layout(int nColumnCount) {
  // Kept for ResetHomePageList: after Layout(5) a new module list is laid out with 5 columns
  // again. It is stored even when there is no panel to lay out.
  m_nLayoutColumnCount = nColumnCount;
  if (!m_spStackPanel) return;
  m_spStackPanel->BeginUpdate();
  m_spStackPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(1));
  for (auto& [name, spColumn] : m_mapColumns)
    if (spColumn) spColumn->Layout(nColumnCount);
  m_spStackPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(0));
  // The visibility pass below reads the new rectangles.
  lx::plat::PwLayoutNow();
  m_spStackPanel->EndUpdate();
  UpdateVisibleArea(1, 0, 0, 0);
}

// A null list changes nothing. With entries 最受欢迎, A, B, index 0 gets mode 33 and indexes 1 and 2
// get mode 4; with A, B both get mode 4. A most-popular entry without data is skipped, not shown
// as a poster column.
void CAccountHomePage::ResetHomePageList(IRkData* pModuleList, const CString&) {
  if (!pModuleList) {
    LX_AHP_LOG(L"CAccountHomePage::ResetHomePageList", L"[%s] !spAccountHomeModuleList");
    return;
  }
  // Stored before the loop because _UpdateColumnPanelByIndex reads its entries from this member.
  m_spChannelList = pModuleList;
  const int n = static_cast<int>(pModuleList->GetChildCount());
  if (n > 0) {
    CComPtr<IRkData> spFirst;
    pModuleList->GetChildAt(0, &spFirst);
    const bool bMostPopular = rk_record::Name(spFirst) == kMostPopular;
    if (bMostPopular && FirstModuleHasData(spFirst)) _UpdateColumnPanelByIndex(0, kHotSpotsMode);
    for (int i = bMostPopular ? 1 : 0; i < n; ++i) _UpdateColumnPanelByIndex(i, kPosterMode);
  }
  // New columns were created with the default count; this brings them to the current one and
  // refreshes their visibility.
  Layout(m_nLayoutColumnCount);
}

// Reuses a column by name, so a refresh reloads its data instead of building a second panel. The
// mode matters only for a new column; an existing one keeps the mode it was created with. Entries
// without a name are passed over.
void CAccountHomePage::_UpdateColumnPanelByIndex(int nIndex, int nMode) {
  static const wchar_t* kFn = L"CAccountHomePage::_UpdateColumnPanelByIndex";
  if (!m_spChannelList) {
    LX_AHP_LOG(kFn, L"[%s] !m_spChannelList");
    return;
  }
  CComPtr<IRkData> spEntry;
  const CString strName = AccountNamedEntryAt(m_spChannelList, nIndex, kFn, "UserCenter/AccountHomePage", spEntry);
  if (strName.IsEmpty()) return;
  auto found = m_mapColumns.find(strName);
  if (found != m_mapColumns.end()) {
    if (found->second) found->second->ReloadColumnData(nIndex, spEntry, FALSE);
    return;
  }
  auto spColumn = std::make_shared<CColumnPanel>();
  // The top comes from the column of the entry before, so entries must be handled in ascending
  // order. A previous bottom of 300 gives a top of 320. If that entry has no column, the panel's
  // own initial top stands.
  if (nIndex > 0) {
    CComPtr<IRkData> spPrev;
    m_spChannelList->GetChildAt(nIndex - 1, &spPrev);
    const CString strPrev = rk_record::Name(spPrev);
    auto prev = strPrev.IsEmpty() ? m_mapColumns.end() : m_mapColumns.find(strPrev);
    if (prev != m_mapColumns.end() && prev->second) spColumn->m_nColumnTop = prev->second->GetColumnBottom() + kColumnGap;
  }
  spColumn->Create(m_spStackPanel, spEntry, m_strPageId, nMode, this, m_nDefaultColumnCount, nIndex, L"", 0, nullptr);
  // Entered only after Create, so GetColumn does not find the column while it is being created.
  m_mapColumns[strName] = spColumn;
}

// The pointer is borrowed: the map owns the column, and Destroy ends its hold. An unknown name
// gives null and adds no entry.
CColumnPanel* CAccountHomePage::GetColumn(const CString& strName) const {
  auto found = m_mapColumns.find(strName);
  return found != m_mapColumns.end() ? found->second.get() : nullptr;
}

CColumnPanel* CAccountHomePage::_GetMostPopularColumn() const { return GetColumn(kMostPopular); }

void CAccountHomePage::RecycleMovieTemplate() {
  for (auto& [name, spColumn] : m_mapColumns)
    if (spColumn) spColumn->RecycleMovieTemplate();
}

RECT CAccountHomePage::GetScrollPanelRect() { return GetPwElementRect(m_spStackPanel, RECT{}).rc; }

RECT CAccountHomePage::GetScrollViewRect() { return GetPwElementRect(m_spScrollView, RECT{}).rc; }

// Overlap with the stack panel, edges not counted.
BOOL CAccountHomePage::IsElementInVisibleArea(IPwElement* pElement) {
  if (!AccountElementShown(pElement) || !AccountElementShown(m_spScrollView)) return FALSE;
  const RECT rc = GetPwElementRect(pElement, RECT{}).rc;
  const RECT rcPanel = GetPwElementRect(m_spStackPanel, RECT{}).rc;
  // Measured against the stack panel; the scroll view is only asked whether it is shown. With a
  // panel from 0 to 600, an element from 600 to 700 merely touches it and gives FALSE.
  return rc.bottom > rcPanel.top && rc.top < rcPanel.bottom ? TRUE : FALSE;
}

std::weak_ptr<CMovieTemplateManager> CAccountHomePage::GetMovieTemplateManager() {
  // Without a callback the pointer is empty, so callers must check what lock() returns.
  return m_pCallback ? m_pCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}

int CAccountHomePage::GetScrollPos() { return AccountScrollTop(m_spScrollView); }

int CAccountHomePage::GetVisibleBottom() { return AccountVisibleBottom(m_spScrollView); }

BOOL CAccountHomePage::IsChannelListPageVisibleEx() { return Kiro_GetVideoStoreTab() == m_strPageId ? TRUE : FALSE; }

int CAccountHomePage::GetChannelScrollFrameHeight() { return static_cast<int>(AccountElementHeight(GetElement())); }

// Which columns keep their cards: those whose frame lies in the scroll
// view's visible part (edges included), in the map's order.
void CAccountHomePage::UpdateVisibleArea(int bForce, int, int bGeometryOnly, int d) {
  const RECT rcView = GetPwElementRect(m_spScrollView, RECT{}).rc;
  const RECT rcPanel = GetPwElementRect(m_spStackPanel, RECT{}).rc;
  const bool bViewShown = AccountElementShown(m_spScrollView);
  // Columns are sorted into two lists first, so nothing ResetMovieTemplate does can change a
  // rectangle still to be judged.
  std::vector<CColumnPanel*> vecIn, vecOut;
  for (auto& [name, spColumn] : m_mapColumns) {
    if (!spColumn) continue;
    IPwElement* pRoot = spColumn->GetRootFrame();
    bool bIn = bGeometryOnly || (bViewShown && AccountElementShown(pRoot));
    if (bIn) {
      RECT rc{};
      if (pRoot) pRoot->GetRect(&rc);
      // Moves the column's rectangle by the panel's origin to compare it with the view. With the
      // view from 100 to 700 and the panel top at -200, a column from 260 to 300 becomes 60 to 100
      // and is just in, while one ending at 290 ends at 90 and is out.
      OffsetRect(&rc, rcPanel.left, rcPanel.top);
      bIn = rc.bottom >= rcView.top && rc.top <= rcView.bottom;
    }
    (bIn ? vecIn : vecOut).push_back(spColumn.get());
  }
  if (m_spStackPanel) m_spStackPanel->BeginUpdate();
  // Columns that lose their cards are told before those that keep them.
  for (CColumnPanel* p : vecOut) p->ResetMovieTemplate(FALSE, bForce, bGeometryOnly, d);
  for (CColumnPanel* p : vecIn) p->ResetMovieTemplate(TRUE, bForce, bGeometryOnly, d);
  if (m_spStackPanel) m_spStackPanel->EndUpdate();
}

// The only handler that passes 1 as the last argument; the end of scrolling and the bar events
// pass 0.
void CAccountHomePage::OnScrollViewScrolling(LONG, IPwElement*, IRkData*) { UpdateVisibleArea(0, 0, 0, 1); }

void CAccountHomePage::OnScrollViewScrollEnd(LONG, IPwElement*, IRkData*) { UpdateVisibleArea(0, 0, 0, 0); }

void CAccountHomePage::OnScrollBarChange(LONG, IPwElement*, IRkData*) { UpdateVisibleArea(0, 0, 0, 0); }

void CAccountHomePage::OnScrollBarEndScroll(LONG, IPwElement*, IRkData*) {
  LX_AHP_LOG(L"CAccountHomePage::OnScrollBarEndScroll", L"[%s]Enter");
  const int y = GetScrollPos();
  // Compares with the position at the previous end of scroll: 0 to 300 reports 向下拖动, then 300 to
  // 120 reports 向上拖动. An unchanged position reports nothing.
  if (m_nLastScrollPos < y)
    m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"content_area"), SysAllocString(L"向下拖动"),
                      SysAllocString(L"click"), SysAllocString(m_strPageId));
  else if (m_nLastScrollPos > y)
    m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"content_area"), SysAllocString(L"向上拖动"),
                      SysAllocString(L"click"), SysAllocString(m_strPageId));
  m_nLastScrollPos = y;
  UpdateVisibleArea(0, 0, 0, 0);
}

// At the bottom the view steps one pixel back, so the next wheel turn
// reaches the bottom again.
void CAccountHomePage::OnScrollBarBottom(LONG, IPwElement*, IRkData*) {
  if (m_spScrollView) {
    m_spScrollView->Redraw();
    POINT pos{};
    m_spScrollView->GetScrollPos(&pos);
    // Position 900 becomes 899 and x stays. At 0 there is no room to step back, so the position is
    // left alone.
    if (pos.y > 0) m_spScrollView->SetScrollPos(pos.x, pos.y - 1);
  }
  UpdateVisibleArea(0, 0, 0, 0);
}

// The pooled manager is taken back whenever another page took it since.
void CAccountHomePage::_EnsureHotSpotsPlayer() {
  const CString strOwner = m_pHotSpotsPlayer ? m_pHotSpotsPlayer->GetChannelPageID() : CString();
  if (m_pHotSpotsPlayer && strOwner == m_strPageId) return;
  CHotSpotsPlayerInstanceManager* pPool = CHotSpotsPlayerInstanceManager::GetInstance();
  m_pHotSpotsPlayer = nullptr;
  // Forgets the column too, so ToggleHotSpotsPlay starts a newly taken player afresh instead of
  // taking its pause and resume branch.
  m_nPlayerColumn = -1;
  pPool->ReleasePlayerInstance();
  pPool->ReferenceUnusedInstance(&m_pHotSpotsPlayer);
  // The pool may hand out nothing, so callers test m_pHotSpotsPlayer again after this method.
  if (m_pHotSpotsPlayer) m_pHotSpotsPlayer->Init(m_strPageId, this);
}

// On the column that already has the player this switches between playing and paused, and does
// nothing in other states. On another column it starts playback at the most-popular column's
// current offset.
void CAccountHomePage::ToggleHotSpotsPlay(int nColumnIndex) {
  _EnsureHotSpotsPlayer();
  if (!m_pHotSpotsPlayer) return;
  if (nColumnIndex == m_nPlayerColumn) {
    const int nStatus = m_pHotSpotsPlayer->GetPlayerStatus();
    if (nStatus == HOTSPOTS_PLAYER_STATUS_PLAYING) {
      m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"left_Player"), SysAllocString(L"快捷暂停播放"),
                        SysAllocString(L"click"), SysAllocString(m_strPageId));
      m_pHotSpotsPlayer->SetPlayStatus(HOTSPOTS_PLAYER_STATUS_PAUSED);
    } else if (nStatus == HOTSPOTS_PLAYER_STATUS_PAUSED) {
      m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"left_Player"), SysAllocString(L"快捷开始播放"),
                        SysAllocString(L"click"), SysAllocString(m_strPageId));
      m_pHotSpotsPlayer->SetPlayStatus(HOTSPOTS_PLAYER_STATUS_PLAYING);
    }
    return;
  }
  const int nAutoPlay = GetConfigInt(L"HotSpotsAutoPlay", L"AutoPlay", 1, 0);
  CColumnPanel* pColumn = _GetMostPopularColumn();
  const int nStart = pColumn ? pColumn->GetHotSpotsIndexOffset() : -1;
  OnSetPlayerIndex(nColumnIndex, nStart, nAutoPlay, 0);
}

// Whatever column is named, the player goes to the most-popular column.
void CAccountHomePage::OnSetPlayerIndex(int nColumnIndex, int nMovieIndex, int bAutoNext, BOOL) {
  CColumnPanel* pColumn = _GetMostPopularColumn();
  if (!pColumn) return;
  pColumn->SetHotSpotsPlayerFrame(nColumnIndex, nMovieIndex, bAutoNext);
  // Set last, because an _EnsureHotSpotsPlayer that changes players during the call above would
  // reset it to -1.
  m_nPlayerColumn = nColumnIndex;
}

void CAccountHomePage::SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                                              IRkData* pPos) {
  _EnsureHotSpotsPlayer();
  if (!m_pHotSpotsPlayer) return;
  // Stopped and hidden in its old frame before it is given the new one.
  m_pHotSpotsPlayer->StopAndHide();
  m_pHotSpotsPlayer->OnSetPlayerFrame(pFrame, pItem, nColumnIndex, nMovieIndex, HotSpotsPlayerPosSeconds(pPos));
  m_pHotSpotsPlayer->Relayout(m_nDefaultColumnCount);
}

void CAccountHomePage::SetHotSpotsHover(BOOL bHover) {
  // Without a player the hover state is dropped, not kept for a later one.
  if (m_pHotSpotsPlayer) m_pHotSpotsPlayer->SetHover(bHover != FALSE);
}

// Works as a flag, not a real index: 0 for a held player in any status but idle, otherwise -1.
int CAccountHomePage::GetHotSpotPlayerIndex() {
  if (!m_pHotSpotsPlayer || m_pHotSpotsPlayer->GetPlayerStatus() == kPlayerIdle) return -1;
  return 0;
}

void CAccountHomePage::SetHotSpotsTopWrapperVisible(BOOL bVisible) {
  for (auto& [name, spColumn] : m_mapColumns)
    if (spColumn && spColumn->GetColumnTemplateMode() == kHotSpotsMode) spColumn->SetHotSpotsTopWrapperVisible(bVisible);
}

BOOL CAccountHomePage::IsHotSpotsPlayerActive() {
  return m_pHotSpotsPlayer && m_pHotSpotsPlayer->IsPlayerActive() ? TRUE : FALSE;
}

// The argument is ignored; -1 means there is no most-popular column.
int CAccountHomePage::GetHotSpotsItemCount(int) {
  CColumnPanel* pColumn = _GetMostPopularColumn();
  return pColumn ? pColumn->GetHotSpotsItemCount() : -1;
}
