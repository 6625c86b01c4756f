/*
 * Drives a channel page that stacks a filter bar and a result panel in one scroll view. Create
 * builds the element tree and hooks up messages, events and timers. Filter choices then reach this
 * class as maps of values and names, which it passes to a result panel created on first use. The
 * result panel calls back for geometry, load states, the empty frame and the two sliding status
 * strips. Scroll, wheel and size input folds the bar, asks for more pages and refreshes the
 * visible cards. Destroy undoes the wiring, and the destructor runs it before releasing the
 * layouts.
 */
#include "Filters/ChannelListBrowserControls.h"

#include <cwchar>

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "pw/PwIds.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "AccountPage/UIBottomListItem.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Reports/ReportUserAction.h"
#include "PosterCards/FilterMoviesControls.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/ChannelListControls.h"
#include "Filters/UIChannelListBrowserPage.h"
#include "Filters/UIChannelListEmptyFrame.h"
#include "PosterCards/MovieTemplate.h"

namespace {

constexpr const wchar_t* kUpdating = L"正在努力更新中...";
constexpr DWORD kEmptyTextColor = 0xFF888888;
constexpr LONG kBottomRowHeight = 26;
constexpr LONG kTopStripWidth = 216;
constexpr LONG kTopStripHeight = 48;
// Scroll-bar positions up to this one count as the top.
constexpr LONG kTopPosition = 5;

// A null element gives an all-zero rect, so width and height sums on it come out as 0.
RECT RectOf(IPwElement* p) {
  RECT rc{};
  if (p) p->GetRect(&rc);
  return rc;
}

// With 1 both dimensions follow the content. With 0 they are left to SetSize, so a caller that
// wants a fixed size clears the slots first.
void SetFitContent(IPwElement* p, LONG nFit) {
  if (!p) return;
  p->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(nFit));
  p->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(nFit));
}

// The result is empty when the start element is null or has no such child, so callers test it
// before use.
CComPtr<IPwElement> FindIn(IPwElement* pFrom, const wchar_t* szName) {
  CComPtr<IPwElement> sp;
  if (pFrom) pFrom->FindChild(szName, &sp);
  return sp;
}

}  // namespace

CChannelListBrowserControls::CChannelListBrowserControls(IChannelListBrowserControlsCallback* pCallback,
                                                         ChannelListBrowserParts parts)
    : m_pCallback(pCallback),
      m_parts(std::move(parts)),
      m_FilterPanel(this),
      m_FilterResultPanel(this),
      m_eventHelper(this),
      m_spMessageListener(this),
      m_spTimer(this) {
  // The handlers are bound before any element exists, so messages, timeouts and slide ends have a
  // target as soon as Create starts wiring.
  m_spMessageListener->BindOnMessage(&CChannelListBrowserControls::OnMessage);
  m_spTimer->BindOnTimer(&CChannelListBrowserControls::OnTimer);
  m_spAnimation->BindOnEvent(&CChannelListBrowserControls::OnAnimationEvent);
}

CChannelListBrowserControls::~CChannelListBrowserControls() {
  // Destroy comes first because it detaches the wrappers from elements that the layouts below
  // built. The page layout goes last, since its root hosts the others.
  Destroy();
  m_spAnimation->UnbindAll();
  m_spTopStatusLayout.reset();
  m_spBottomListItemLayout.reset();
  m_spEmptyFrameLayout.reset();
  m_spPageLayout.reset();
}

// The column twin's rules: the two lists read hot filters and widths alike.
FilterMap CChannelListBrowserControls::ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds) {
  return CChannelListControls::ParseHotFilter(szNames, szIds);
}

int CChannelListBrowserControls::ScrollPanelWidth(int nColumnCount) {
  // n grid cells of 200 (each with its 20 px left margin) and the result
  // panel's 20 px right margin: at 200 x n - 20 the panel would cut the
  // first column.
  return 200 * nColumnCount + 20;
}

int CChannelListBrowserControls::ColumnCountFromWidth(int nWidth) {
  return CChannelListControls::ColumnCountFromWidth(nWidth);
}

CString CChannelListBrowserControls::MakeFilterReportText(const FilterMap& names) {
  return CChannelListControls::MakeFilterReportText(names);
}

// --- building -------------------------------------------------------------------------

BOOL CChannelListBrowserControls::Create(IPwElement* pParent, const CString& strChannelPageID) {
  // Stored before anything is built, because the filter bar, the result panel, the load state
  // manager and the reports all take the page ID from this member.
  m_strChannelPageID = strChannelPageID;
  m_spPageLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListBrowserPage>();
  if (!m_spPageLayout) return FALSE;
  CComQIPtr<IPwFrame> spParentFrame(pParent);
  m_spPageLayout->Create(spParentFrame);
  if (CComQIPtr<IPwFrame> spRoot{m_spPageLayout->GetRoot()}) {
    m_pFrame.Exchange(spRoot);
    m_bAttached = FALSE;
  }
  IPwElement* pRoot = GetElement();
  if (!pRoot) return FALSE;
  {
    // Only a check that the data manager is there; what was built stays.
    CComPtr<IDromelDataManager> spManager;
    FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL,
                         __uuidof(IDromelDataManager), reinterpret_cast<void**>(&spManager));
    if (!spManager) return FALSE;
  }
  // Either search may leave its pointer empty, so later code tests both pointers before using
  // them.
  FindChild<IPwScrollView>(pRoot, L"FilterScrollView", m_pScrollView);
  FindChild<IPwStackPanel>(pRoot, L"FilterScrollPanel", m_pScrollPanel);

  m_spEmptyFrameLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListEmptyFrame>();
  // Each built layout's own root is bound: the names stand elsewhere too.
  if (m_pScrollView) m_EmptyFrame.CreateByLayout(m_pScrollView, m_spEmptyFrameLayout);
  if (IPwElement* pEmpty = m_EmptyFrame.GetElement()) {
    pEmpty->SetAnchor(L"CENTER");
    pEmpty->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
    // The frame starts at its content's size. LayoutEmptyFrame later stretches it to the scroll
    // view.
    SetFitContent(pEmpty, 1);
    m_BtnRetry.Attach(pEmpty, L"ButtonRetry");
    m_EmptyText.Attach(pEmpty, L"text");
    m_EmptyText.SetTextColor(kEmptyTextColor);
    if (IPwButton* pRetry = m_BtnRetry.GetButton())
      m_eventHelper.AddEventListener(pRetry, PwEvent::Click, &CChannelListBrowserControls::OnRetryClick);
  }

  // This must precede the filter bar's creation, which takes m_nColumnCount as an argument.
  SetColumnCountFromWidth(GetPwElementSize(pRoot).cx);

  if (m_FilterPanel.Create(pRoot, CComBSTR(L"FilterOptionPanel"), m_nColumnCount, TRUE, FALSE) &&
      m_FilterPanel.GetElement()) {
    // The channel ID is set before the request goes out, so the bar already knows its channel when
    // it asks for data. The list reacts to the request in OnFilterRequestStart and to its data in
    // OnFilterDataReady.
    m_FilterPanel.SetChannelId(CComBSTR(m_strChannelPageID.GetString()));
    m_FilterPanel.RequestFilterData(2, CComBSTR(L""));
    m_FilterPanel.Show(5);
  }

  if (m_pScrollView) {
    m_eventHelper.AddEventListenerFull(m_pScrollView, PwEvent::ScrollViewScrolled,
                                       &CChannelListBrowserControls::OnListEvent);
    m_pScrollView->GetScrollBar(&m_pScrollBar);
    // The bar starts hidden. UpdateScrollBar reveals it once the panel is at least as tall as the
    // view.
    if (m_pScrollBar) m_pScrollBar->SetHidden(TRUE);
  }
  // The bar's events share one handler with the view's, and OnListEvent tells them apart by their
  // source.
  if (m_pScrollBar)
    for (LONG nEvent : {PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarBottom, PwEvent::ScrollBarUp,
                        PwEvent::ScrollBarDown, PwEvent::ScrollBarEnd})
      m_eventHelper.AddEventListenerFull(m_pScrollBar, nEvent, &CChannelListBrowserControls::OnListEvent);

  m_spBottomListItemLayout = lx_meta::pw::MakeUIElement<ui::UIBottomListItem>();
  if (m_BottomListItem.CreateByLayout(pRoot, m_spBottomListItemLayout))
    // The list places the row itself, in its root's coordinates; under the
    // layout's bottom anchor a position would count from the root's bottom.
    m_BottomListItem.SetAnchor(L"TOPLEFT");

  // Must run before the top strip is built, because the client area, if found, becomes the strip's
  // host.
  FindClientArea(pParent);
  // The factory is optional. Without it there is no strip element, and ShowTopTips and
  // ShowTopLoading return early.
  m_spTopStatusLayout = m_parts.makeTopStatusLayout ? m_parts.makeTopStatusLayout() : nullptr;
  if (m_spTopStatusLayout) {
    IPwElement* pHost = m_pClientArea ? m_pClientArea : pRoot;
    // The list places the strip itself, in its host's coordinates; under the
    // layout's top-centre anchor a position would count from the centre.
    if (m_TopStatusPanel.CreateByLayout(pHost, m_spTopStatusLayout)) m_TopStatusPanel.SetAnchor(L"TOPLEFT");
  }

  // Messages of the root and of the elements inside it that the list hears.
  _Listen(pRoot);
  _Listen(m_pScrollView);
  _Listen(m_pScrollPanel);
  _Listen(m_pScrollBar);
  _Listen(m_FilterPanel.GetElement());
  return TRUE;
}

// Accepts null and elements that support no messages, and skips both. Each successful registration
// is remembered so that Destroy can take the listener off the same element again.
void CChannelListBrowserControls::_Listen(IPwElement* pElement) {
  CComQIPtr<IPwMessageSupporter> spSupporter(pElement);
  if (!spSupporter) return;
  spSupporter->AddMessageListener(m_spMessageListener.Get());
  m_vecMessageSources.push_back(spSupporter);
}

// Climbs from the parent's own parent, recording each ancestor on the way, and stops at the one
// named ClientArea. If none has that name, the topmost ancestor remains as the result. It is null
// only when there is no parent or nothing above it.
void CChannelListBrowserControls::FindClientArea(IPwElement* pParent) {
  m_pClientArea = nullptr;
  if (!pParent) return;
  CComPtr<IPwElement> spAt;
  pParent->GetParent(&spAt);
  while (spAt) {
    m_pClientArea = spAt;
    CComBSTR bstrName;
    spAt->GetName(&bstrName);
    if (bstrName.m_str && wcscmp(bstrName.m_str, L"ClientArea") == 0) return;
    CComPtr<IPwElement> spUp;
    spAt->GetParent(&spUp);
    spAt = spUp;
  }
}

// Relays out only when the count differs from the last one laid out. A resize that still fits four
// columns, for instance, costs no layout work.
void CChannelListBrowserControls::SetColumnCountFromWidth(int nWidth) {
  const int n = ColumnCountFromWidth(nWidth);
  m_nColumnCount = n;
  if (n == m_nLastColumnCount) return;
  m_nLastColumnCount = n;
  Layout(n);
}

// Hands one column count to every part that arranges cards or filter buttons, so they stay
// aligned. A new part that depends on the count has to be updated here too.
void CChannelListBrowserControls::Layout(int nColumnCount) {
  if (m_pScrollPanel) {
    // The width is the layout's; the height stays the content's (0).
    m_pScrollPanel->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
    m_pScrollPanel->SetSize(ScrollPanelWidth(nColumnCount), _ScrollPanelFixedHeight());
  }
  if (m_pLoadStateMgr) m_pLoadStateMgr->SetColumnCount(nColumnCount);
  // The frame takes its size from the scroll view, so it needs a new one only while it is on
  // screen.
  if (m_EmptyFrame.IsShown()) LayoutEmptyFrame();
  m_FilterPanel.Layout(nColumnCount);
  m_FilterResultPanel.SetColumnCount(nColumnCount);
}

LONG CChannelListBrowserControls::_ScrollPanelFixedHeight() const {
  // A panel sized to the empty frame keeps that height; otherwise its
  // content decides.
  BOOL bHidden = FALSE;
  // A hidden panel is the sign that OnResultNotify has put the empty frame in its place, so this
  // depends on the panel being hidden for no other reason.
  if (m_pScrollPanel) m_pScrollPanel->GetHidden(&bHidden);
  return bHidden ? GetPwElementSize(m_pScrollPanel).cy : 0;
}

// Creates the result panel on first need, not in Create, and returns TRUE at once when it already
// exists. Callers must check the result, since creation can fail.
BOOL CChannelListBrowserControls::EnsureResultPanel() {
  if (m_FilterResultPanel.GetElement()) return TRUE;
  m_FilterResultPanel.Create(GetElement(), L"FilterResultPanel", TRUE);
  if (!m_FilterResultPanel.GetElement()) return FALSE;
  // The page ID is set between Create and Init so that it is in place before the panel is
  // initialised and shown.
  m_FilterResultPanel.m_strChannelPageID = m_strChannelPageID;
  m_FilterResultPanel.Init(GetElement(), this, this, m_strBriefStag);
  m_FilterResultPanel.Show(5);
  return m_FilterResultPanel.GetElement() != nullptr;
}

void CChannelListBrowserControls::Destroy() {
  // Timers go first so that no timeout starts a slide on a strip that is being torn down. The
  // handler is bound only in the constructor, so this ends timed tips for the rest of the object's
  // life.
  if (m_spTimer.Get()) {
    RkTimer::EraseTimerCallback(m_spTimer.Get(), 0);
    m_spTimer->UnbindAll();
  }
  m_pClientArea = nullptr;
  m_FilterPanel.Destroy();
  m_FilterResultPanel.Destroy();
  m_eventHelper.RemoveAllListeners();
  // The listener comes off every element recorded by _Listen, and the list is then cleared so that
  // a second Destroy does not remove it twice.
  for (auto& sp : m_vecMessageSources) sp->RemoveMessageListener(m_spMessageListener.Get());
  m_vecMessageSources.clear();
  // A running slide is stopped while the wrapper still knows its element. After Detach there would
  // be nothing left to pass to StopSlideFrame.
  if (m_BottomListItem.GetElement()) Util::Pw::StopSlideFrame(m_BottomListItem.GetElement());
  if (m_TopStatusPanel.GetElement()) Util::Pw::StopSlideFrame(m_TopStatusPanel.GetElement());
  m_EmptyFrame.Detach();
  m_BtnRetry.Detach();
  m_EmptyText.Detach();
  m_BottomListItem.Detach();
  m_TopStatusPanel.Detach();
  m_pLoadStateMgr.reset();
  m_briefWnd.Unhook();
  m_pScrollBar.Release();
  m_pScrollPanel.Release();
  m_pScrollView.Release();
}

// --- the page's calls -----------------------------------------------------------------

void CChannelListBrowserControls::OnHotFilterButtonClick(const CString&, const CString& strFilterName,
                                                         const CString& strFilterId, const CString&, int) {
  LX_VSP_LOG(L"CChannelListBrowserControls::OnHotFilterButtonClick", L"[%s]filtername=%s,filterid=%s",
             strFilterName.GetString(), strFilterId.GetString());
  // Until the filter rows have arrived there are no buttons to focus, so the request is parked and
  // OnFilterDataReady replays it. Only the latest one is kept, because a second click overwrites
  // the first.
  if (!m_FilterPanel.HasFilterRows()) {
    m_bHotFilterPending = TRUE;
    m_bstrPendingFilterName = strFilterName.GetString();
    m_bstrPendingFilterId = strFilterId.GetString();
    return;
  }
  // The parked request is cleared before it is applied, so later filter data does not replay it.
  m_bHotFilterPending = FALSE;
  m_bstrPendingFilterName.Empty();
  m_bstrPendingFilterId.Empty();
  const FilterMap hot = ParseHotFilter(strFilterName.GetString(), strFilterId.GetString());
  if (!hot.empty()) {
    // Earlier choices are dropped first so that they do not mix with the hot filter's.
    m_FilterPanel.ResetFilterButtons();
    auto itType = hot.find(CComBSTR(L"type"));
    // With a mul filter of "1" the type is switched before any button is focused, so that focusing
    // works on the bar as the new type leaves it.
    const CComBSTR& bstrMul = m_FilterPanel.GetMulFilter();
    if (bstrMul.m_str && wcscmp(bstrMul.m_str, L"1") == 0 && itType != hot.end())
      m_FilterPanel.SwitchFilterType(itType->second);
    for (const auto& [key, value] : hot) m_FilterPanel.FocusFilterButton(key, value);
  }
  // The selection is read back from the bar instead of being taken from the hot filter, so the
  // results match what the bar really shows. If the hot filter parses to nothing, the current
  // selection is kept and the results are still updated.
  FilterMap values, names;
  m_FilterPanel.GetSelectedFilterValues(values);
  m_FilterPanel.GetSelectedFilterNames(names);
  if (EnsureResultPanel()) _UpdateResult(values, names);
  // Kept for ShowVideoBriefWnd, which adds it to both of its report strings.
  m_strFilterReportText = MakeFilterReportText(names);
}

void CChannelListBrowserControls::_UpdateResult(const FilterMap& values, const FilterMap& names) {
  m_FilterResultPanel.UpdateFilterResult(&values, &names, FALSE, CComBSTR(L""));
}

void CChannelListBrowserControls::Refresh() {
  LX_VSP_LOG(L"CChannelListBrowserControls::Refresh", L"[%s]Enter");
  // Before the first filter event there is no result panel, and a refresh does nothing.
  if (m_FilterResultPanel.GetElement()) m_FilterResultPanel.RefreshList(TRUE);
}

void CChannelListBrowserControls::SwitchTryRefreshList() {
  LX_VSP_LOG(L"CChannelListBrowserControls::SwitchTryRefreshList", L"[%s] enter");
  m_FilterResultPanel.SwitchTryRefreshList();
}

// --- the filter bar -------------------------------------------------------------------

void CChannelListBrowserControls::OnFilterButtonClick(FilterMap* pValues, FilterMap* pTexts) {
  if (!EnsureResultPanel()) return;
  // A null map counts as an empty one, meaning no filter chosen.
  _UpdateResult(pValues ? *pValues : FilterMap(), pTexts ? *pTexts : FilterMap());
}

void CChannelListBrowserControls::OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) {
  // An existing result panel gets the new maps here without being told to update. It is not
  // created for this.
  if (m_FilterResultPanel.GetElement() && pValues && pTexts) m_FilterResultPanel.SetFilterMaps(*pValues, *pTexts);
  // An empty value map leaves the hot filter parked for the next delivery.
  if (m_bHotFilterPending && pValues && !pValues->empty()) {
    // These are copies on purpose. OnHotFilterButtonClick empties the pending members before it
    // reads its arguments, so passing the members' own text would lose it.
    const CString strNames(m_bstrPendingFilterName.m_str ? m_bstrPendingFilterName.m_str : L""),
        strIds(m_bstrPendingFilterId.m_str ? m_bstrPendingFilterId.m_str : L"");
    OnHotFilterButtonClick(CString(), strNames, strIds, CString(L"0"), 0);
  }
}

void CChannelListBrowserControls::OnFilterRequestStart() {
  // A request start may be the first filter event, so the panel may be created here. A state view
  // left from the previous result is hidden while new data is on its way.
  if (EnsureResultPanel()) m_FilterResultPanel.HideStateView();
}

// --- the result panel's questions -----------------------------------------------------

RECT CChannelListBrowserControls::GetScrollPanelRect() { return m_pCallback ? m_pCallback->GetScrollPanelRect() : RECT{}; }
RECT CChannelListBrowserControls::GetScrollViewRect() { return m_pCallback ? m_pCallback->GetScrollViewRect() : RECT{}; }
BOOL CChannelListBrowserControls::IsElementInVisibleArea(IPwElement* pElement) {
  // Without a callback nothing counts as visible. The neighbouring questions likewise fall back to
  // empty or zero answers.
  return m_pCallback ? m_pCallback->IsElementInVisibleArea(pElement) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CChannelListBrowserControls::GetMovieTemplateManager() {
  return m_pCallback ? m_pCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}
int CChannelListBrowserControls::GetReservedValue1() { return m_pCallback ? m_pCallback->GetReservedValue1() : 0; }
int CChannelListBrowserControls::GetReservedValue2() { return m_pCallback ? m_pCallback->GetReservedValue2() : 0; }
BOOL CChannelListBrowserControls::QueryColumnPanelIsInVisibleArea() {
  // Asks about this list's own root, not about a single card.
  return m_pCallback ? m_pCallback->IsElementInVisibleArea(GetElement()) : FALSE;
}

SIZE CChannelListBrowserControls::GetFilterPanelSize() { return GetPwElementSize(m_FilterPanel.GetElement()); }

void CChannelListBrowserControls::GetFilterParams(FilterMap& mapOut) {
  // Cleared first so that keys left by the caller are not taken for selected filters.
  mapOut.clear();
  m_FilterPanel.GetSelectedFilterValues(mapOut);
}

int CChannelListBrowserControls::GetScrollPos() {
  POINT pt{};
  if (m_pScrollView) m_pScrollView->GetScrollPos(&pt);
  return pt.y;
}

// Lower edge of the visible part in content coordinates: scrolled to 300 in a view 600 high, it is
// 900.
int CChannelListBrowserControls::GetVisibleBottom() {
  if (!m_pScrollView) return 0;
  return GetScrollPos() + GetPwElementSize(m_pScrollView).cy;
}

// --- the brief window -----------------------------------------------------------------

void CChannelListBrowserControls::HideVideoBriefWnd() { m_briefWnd.Close(); }

void CChannelListBrowserControls::OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, const CString& strStag,
                                                      int nCardMode, IVideoBriefWndCallback*, int) {
  // When Prepare refuses, neither the tag nor the window is touched.
  if (!m_briefWnd.Prepare(m_strChannelPageID, pItem, nCardMode, L"CChannelListBrowserControls::OnShowVideoBriefWnd"))
    return;
  // A tag the card gives replaces the list's; without one the list's stays.
  if (!strStag.IsEmpty()) m_briefWnd.SetStag(strStag);
  if (!pCard || !pItem) return;
  ShowVideoBriefWnd(pCard, nCardMode, pItem);
}

void CChannelListBrowserControls::ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem) {
  if (!pItem || !m_briefWnd.AnchorIfShown(pCard, nCardMode, m_pScrollView, false)) return;
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  CString strClick, strSource;
  // The two calls differ only in their second argument, 2 for the click report and 3 for the
  // source report. Other changes should be made to both so the pair stays consistent.
  BuildItemReport(pItem, 2, L"CHANNELLIST", m_strChannelPageID, strClick, m_strFilterReportText, CString(), CString());
  BuildItemReport(pItem, 3, L"CHANNELLIST", m_strChannelPageID, strSource, m_strFilterReportText, CString(), CString());
  m_briefWnd.Open(pCard, pItem, bstrCid, bstrVid, strClick, strSource);
}

// --- status display -------------------------------------------------------------------

void CChannelListBrowserControls::SetTipsText(IPwElement* pRow, const CString& strText) {
  // Empty text means "leave the row as it is", which lets callers re-show a row without changing
  // its message.
  if (!pRow || strText.IsEmpty()) return;
  if (CComQIPtr<IPwFrame> spText{FindIn(pRow, L"text").p}) spText->SetText(strText.GetString());
  CComPtr<IPwElement> spLoading = FindIn(pRow, L"loading"), spWarning = FindIn(pRow, L"warning");
  // A row that lacks either icon still gets its text, but no icon changes.
  if (!spLoading || !spWarning) return;
  // The icons are chosen by exact comparison with the message, so rewording a message where it is
  // sent also means changing it here. Failure shows the warning, the two finished texts show
  // neither icon, and other text shows the loading icon.
  const bool bFailed = strText == L"更新数据失败，请稍后重试";
  const bool bDone = bFailed || strText == L"已为您加载完成" || strText == L"已经到底了";
  spLoading->SetHidden(bDone ? TRUE : FALSE);
  spWarning->SetHidden(bFailed ? FALSE : TRUE);
}

// In the root's own coordinates, flush with its lower edge: a root of 1000 x 600 gives left 0, top
// 574, right 1000, bottom 600.
RECT CChannelListBrowserControls::BottomRestRect() const {
  const RECT rc = RectOf(GetElement());
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  return RECT{0, h - kBottomRowHeight, w, h};
}

// One row height below the rest place, just past the root's edge. For a 1000 x 600 root the top is
// 600 and the bottom 626, so the slide covers 26 px.
RECT CChannelListBrowserControls::BottomHiddenRect() const {
  const RECT rc = RectOf(GetElement());
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  return RECT{0, h, w, h + kBottomRowHeight};
}

// Worked for a client area 1391 wide: x = (1391 - 391) / 2 + 175 = 675, so the strip spans 675 to
// 891 across and 15 to 63 down.
RECT CChannelListBrowserControls::TopRestRect() const {
  const RECT rc = RectOf(m_pClientArea);
  const LONG x = (rc.right - rc.left - 391) / 2 + 175;
  return RECT{x, 15, x + kTopStripWidth, 15 + kTopStripHeight};
}

RECT CChannelListBrowserControls::TopHiddenRect() const {
  const RECT rc = RectOf(m_pClientArea);
  // The same x as in TopRestRect, so the strip moves straight up. Both formulas have to change
  // together.
  const LONG x = (rc.right - rc.left - 391) / 2 + 175;
  return RECT{x, -kTopStripHeight, x + kTopStripWidth, 0};
}

void CChannelListBrowserControls::_PlaceAndShow(CJtPwFrame& row, const RECT& rc) {
  // Positioned before it is shown, so the row does not first appear at its former place.
  row.SetRect(rc);
  row.Show(5);
}

// Works in two stages. A non-zero delay shows the row and starts a timer; with 3000 the row stays
// for three seconds, then OnTimer calls this again with 0. A zero delay slides the visible row
// out, and OnAnimationEvent hides it when the slide ends.
void CChannelListBrowserControls::ShowBottomTips(const CString& strText, UINT nDelayMs, BOOL bFlag) {
  IPwElement* pRow = m_BottomListItem.GetElement();
  if (!pRow || !GetElement()) return;
  if (!strText.IsEmpty()) SetTipsText(pRow, strText);
  if (bFlag) ShowBottomLoading(CString());
  // Only the slide out needs a row already up; a delayed show raises it.
  if (nDelayMs == 0 && m_BottomListItem.GetHidden()) return;
  // A timeout left from an earlier tip would otherwise cut the new one short.
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kBottomTipsTimer);
  if (nDelayMs != 0) {
    m_BottomListItem.Show(5);
    RkTimer::SetTimeout(nDelayMs, m_spTimer.Get(), kBottomTipsTimer);
    m_bBottomTipsShown = TRUE;
    return;
  }
  m_bBottomTipsShown = TRUE;
  // Any slide still running is stopped before the row returns to its rest place, so that two
  // slides do not move it at once.
  Util::Pw::StopSlideFrame(pRow);
  const RECT rcRest = BottomRestRect();
  _PlaceAndShow(m_BottomListItem, rcRest);
  // Passing m_spAnimation is what brings the end of the slide to OnAnimationEvent. Without it the
  // row would stay shown outside the root's edge.
  Util::Pw::SlideFrame(pRow, rcRest, BottomHiddenRect(), 30, 30, 20, 0, 1, 1, m_spAnimation.Get());
}

// Follows the same two stages as ShowBottomTips but with its own timer ID, so both strips can be
// up at once without cancelling each other.
void CChannelListBrowserControls::ShowTopTips(const CString& strText, UINT nDelayMs, BOOL bFlag) {
  IPwElement* pStrip = m_TopStatusPanel.GetElement();
  if (!pStrip || !GetElement()) return;
  if (!strText.IsEmpty()) SetTipsText(pStrip, strText);
  if (bFlag) ShowTopLoading(CString());
  if (nDelayMs == 0 && m_TopStatusPanel.GetHidden()) return;
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kTopTipsTimer);
  if (nDelayMs != 0) {
    m_TopStatusPanel.Show(5);
    RkTimer::SetTimeout(nDelayMs, m_spTimer.Get(), kTopTipsTimer);
    m_bTopTipsShown = TRUE;
    return;
  }
  // Without a client area the strip is neither placed nor slid.
  if (!m_pClientArea) return;
  Util::Pw::StopSlideFrame(pStrip);
  Util::Pw::SlideFrame(pStrip, TopRestRect(), TopHiddenRect(), 20, 30, 0, 0, 1, 1, m_spAnimation.Get());
}

void CChannelListBrowserControls::ShowBottomLoading(const CString& strText) {
  IPwElement* pRow = m_BottomListItem.GetElement();
  if (!GetElement() || !pRow) return;
  Util::Pw::StopSlideFrame(pRow);
  if (!strText.IsEmpty()) SetTipsText(pRow, strText);
  Util::Pw::StopSlideFrame(pRow);
  m_BottomListItem.SetRect(BottomRestRect());
  // The row ends up with the updating text whatever strText says. strText matters only for the
  // icons that SetTipsText picks from it.
  if (CComQIPtr<IPwFrame> spText{FindIn(pRow, L"text").p}) spText->SetText(kUpdating);
  m_BottomListItem.Show(5);
}

void CChannelListBrowserControls::ShowTopLoading(const CString& strText) {
  IPwElement* pStrip = m_TopStatusPanel.GetElement();
  if (!GetElement() || !pStrip) return;
  Util::Pw::StopSlideFrame(pStrip);
  if (!strText.IsEmpty()) SetTipsText(pStrip, strText);
  // The rest place is computed from the client area, so without one the strip is shown where it
  // already stands.
  if (m_pClientArea) m_TopStatusPanel.SetRect(TopRestRect());
  m_TopStatusPanel.Show(5);
  // Marks the strip as up, so that a later change of the root's size makes OnSizeChanged slide it
  // out.
  m_bTopTipsShown = TRUE;
}

HRESULT CChannelListBrowserControls::OnTimer(UINT nTimerId) {
  // The zero delay asks for the second stage, the slide out. The empty text keeps the message that
  // is already there.
  if (nTimerId == kBottomTipsTimer) ShowBottomTips(CString(), 0, FALSE);
  else if (nTimerId == kTopTipsTimer) ShowTopTips(CString(), 0, FALSE);
  return 0;
}

HRESULT CChannelListBrowserControls::OnAnimationEvent(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  // Only the end of a slide matters here. Hiding earlier would cut off the movement.
  if (nKind != PwAnimEvent_End || !pElement) return 0;
  if (pElement == m_BottomListItem.GetElement()) {
    m_bBottomTipsShown = FALSE;
    m_BottomListItem.Show(0);
  } else if (pElement == m_TopStatusPanel.GetElement()) {
    m_bTopTipsShown = FALSE;
    m_TopStatusPanel.Show(0);
  } else {
    // An element that is neither strip has no shown flag to reset, so it is simply hidden.
    pElement->SetHidden(TRUE);
  }
  return 0;
}

void CChannelListBrowserControls::ShowUpdatingTip(int nFlag) {
  if (nFlag) ShowTopLoading(kUpdating);
  else ShowBottomLoading(kUpdating);
}

void CChannelListBrowserControls::ShowResultState(BSTR bstrText, int nDelayMs, int nFlag) {
  const CString strText(bstrText ? bstrText : L"");
  // The delay must not be negative: the cast would turn -1 into 4294967295. Zero slides out a
  // strip that is already up.
  const UINT nDelay = static_cast<UINT>(nDelayMs);
  if (nFlag) ShowTopTips(strText, nDelay, FALSE);
  else ShowBottomTips(strText, nDelay, FALSE);
}

// Covers three cases. With bShow false the list comes back. With bShow set, bNoResult decides
// between advice to use fewer filters, without a retry button, and a load failure that offers
// retry.
void CChannelListBrowserControls::OnResultNotify(BOOL bShow, BOOL bNoResult) {
  if (!bShow) {
    if (m_pScrollPanel) {
      // Content sizing is turned back on, because the panel may still have the fixed size it was
      // given for the empty frame.
      SetFitContent(m_pScrollPanel, 1);
      m_pScrollPanel->SetHidden(FALSE);
    }
    m_EmptyFrame.Show(0);
    return;
  }
  if (!bNoResult) {
    m_BtnRetry.SetHidden(FALSE);
    m_EmptyText.SetText(L"很抱歉，加载失败了");
  } else {
    m_BtnRetry.SetHidden(TRUE);
    m_EmptyText.SetText(L"建议您减少一些筛选条件");
  }
  if (m_pScrollPanel) {
    // Content sizing is turned off before SetSize so that the fixed size holds. A view with no
    // area yet is ignored, and the panel keeps its size.
    SetFitContent(m_pScrollPanel, 0);
    m_pScrollPanel->SetHidden(TRUE);
    const SIZE szView = GetPwElementSize(m_pScrollView);
    if (m_pScrollView && szView.cx > 0 && szView.cy > 0) m_pScrollPanel->SetSize(szView.cx, szView.cy);
  }
  m_EmptyFrame.Show(5);
  LayoutEmptyFrame();
}

void CChannelListBrowserControls::LayoutEmptyFrame() {
  const SIZE sz = GetPwElementSize(m_pScrollView);
  // A view that has no size yet would collapse the frame, so the frame keeps its old size until a
  // later layout.
  if (sz.cx <= 0 || sz.cy <= 0 || !m_EmptyFrame.GetElement()) return;
  m_EmptyFrame.SetAnchor(L"center");
  m_EmptyFrame.SetSize(sz.cx, sz.cy);
}

void CChannelListBrowserControls::OnRetryClick(IRkData*) { m_FilterResultPanel.RequestFirstPageAgain(0); }

// Built on first use through the optional factory. Without a factory this returns FALSE and the
// load state calls do nothing. The manager starts with the current column count, and Layout passes
// on later changes.
BOOL CChannelListBrowserControls::EnsureLoadStateMgr() {
  if (!m_pLoadStateMgr && m_parts.makeLoadState)
    m_pLoadStateMgr = m_parts.makeLoadState(m_pScrollPanel, m_strChannelPageID, m_nColumnCount, this);
  return m_pLoadStateMgr != nullptr;
}

void CChannelListBrowserControls::HideLoadState() {
  if (EnsureLoadStateMgr()) m_pLoadStateMgr->Hide();
}

void CChannelListBrowserControls::ShowLoadState(int nState) {
  if (EnsureLoadStateMgr()) m_pLoadStateMgr->ShowState(nState);
}

// --- scrolling and paging -------------------------------------------------------------

void CChannelListBrowserControls::UpdateScrollBar(BOOL bLoadMore) {
  const SIZE szView = GetPwElementSize(m_pScrollView), szPanel = GetPwElementSize(m_pScrollPanel);
  // Content shorter than the view cannot scroll, so the bar would never report its bottom. With
  // bLoadMore the next page is therefore requested directly. A panel of 400 in a view of 600 hides
  // the bar, while equal heights show it.
  if (szPanel.cy < szView.cy) {
    if (m_pScrollBar) m_pScrollBar->SetHidden(TRUE);
    if (bLoadMore) m_FilterResultPanel.OnScrollBarBottom(0);
  } else if (m_pScrollBar) {
    m_pScrollBar->SetHidden(FALSE);
  }
}

HRESULT CChannelListBrowserControls::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*,
                                               LONG_PTR) {
  if (!pMsg) return 0;
  // The same listener sits on several elements, so the button and move cases first check that the
  // message came from the scroll bar.
  const bool bOnBar = pElement && m_pScrollBar && pElement == static_cast<IPwElement*>(m_pScrollBar.p);
  switch (pMsg->uMsg) {
    case PwMsg::LButtonDown:
      // Held from press to release on the bar. It lets mouse moves fold the filter bar and keeps
      // OnScrollBarBottom from shifting the position under the pointer.
      if (bOnBar) m_bScrollBarDragging = TRUE;
      break;
    case PwMsg::LButtonUp:
      if (bOnBar) m_bScrollBarDragging = FALSE;
      break;
    case PwMsg::MouseMove:
      if (bOnBar && m_bScrollBarDragging) m_FilterPanel.SetFolded(TRUE);
      break;
    case PwMsg::MouseWheel:
      // The wheel goes up from the element under the pointer until handled:
      // heard once, at the scroll view (which scrolls) or else at the root.
      if (pElement == GetElement() || (m_pScrollView && pElement == static_cast<IPwElement*>(m_pScrollView.p)))
        OnMouseWheel(pElement, pMsg);
      break;
    case PwMsg::SizeChanged:
      OnSizeChanged(pElement, pMsg);
      break;
    default:
      break;
  }
  return 0;
}

HRESULT CChannelListBrowserControls::OnMouseWheel(IPwElement*, tagBaseArg* pMsg) {
  if (!pMsg) return E_POINTER;
  const INT_PTR nDelta = pMsg->nParam1;
  BOOL bVisible = FALSE;
  LONG nPos = 0;
  if (m_pScrollBar) {
    BOOL bHidden = TRUE;
    m_pScrollBar->GetHidden(&bHidden);
    bVisible = !bHidden;
    m_pScrollBar->GetScrollPos(&nPos);
  }
  // Wheeling up at the top unfolds the filter bar: position 5 still counts, 6 does not. Without a
  // scroll bar nPos stays 0, so any wheel up unfolds it.
  if (nDelta > 0 && nPos <= kTopPosition) m_FilterPanel.SetFolded(FALSE);
  if (bVisible) {
    if (nDelta < 0 && m_pScrollBar && m_pScrollView) m_FilterPanel.SetFolded(TRUE);
  } else if (m_FilterResultPanel.GetPageIndex() <= 2) {
    OnScrollBarBottom(0);
  }
  return 0;
}

HRESULT CChannelListBrowserControls::OnSizeChanged(IPwElement* pElement, tagBaseArg* pMsg) {
  if (!pMsg || !pElement) return 0;
  if (pElement == GetElement()) {
    // A tip that is still up is sent off at once. The zero delay starts its slide out, with both
    // ends worked out from the current size.
    if (m_bBottomTipsShown) ShowBottomTips(CString(), 0, FALSE);
    if (m_bTopTipsShown) ShowTopTips(CString(), 0, FALSE);
    HideVideoBriefWnd();
    // The new width, in nParam1, has to set the columns before the visible cards are worked out,
    // or they would be judged by the old layout.
    SetColumnCountFromWidth(static_cast<int>(pMsg->nParam1));
    m_FilterResultPanel.UpdateVisibleCards(FALSE, FALSE);
  } else if (m_pScrollPanel && pElement == static_cast<IPwElement*>(m_pScrollPanel.p)) {
    HideVideoBriefWnd();
    // Pages arriving change the panel's height, so the bar is decided anew. FALSE keeps this from
    // requesting another page each time the panel changes size.
    UpdateScrollBar(FALSE);
  } else if (pElement == m_FilterPanel.GetElement()) {
    HideVideoBriefWnd();
  }
  return 0;
}

void CChannelListBrowserControls::OnListEvent(LONG nEvent, IPwElement* pSource, IRkData*) {
  if (!pSource) return;
  if (m_pScrollView && pSource == static_cast<IPwElement*>(m_pScrollView.p)) {
    if (nEvent == PwEvent::ScrollViewScrolled) OnScrollViewScrolling();
    return;
  }
  // Only the scroll view and its bar are handled. Events from other sources are dropped.
  if (!m_pScrollBar || pSource != static_cast<IPwElement*>(m_pScrollBar.p)) return;
  switch (nEvent) {
    case PwEvent::ScrollBarDragEnd: OnScrollBarEndDrag(); break;
    case PwEvent::ScrollBarBottom: OnScrollBarBottom(0); break;
    case PwEvent::ScrollBarUp: OnScrollBarScrollUp(); break;
    case PwEvent::ScrollBarDown: OnScrollBarScrollDown(); break;
    case PwEvent::ScrollBarEnd:
      // The view raises no event of its own at the end of a scroll.
      OnScrollBarEndScroll();
      OnScrollViewScrollEnd();
      break;
    default: break;
  }
}

void CChannelListBrowserControls::OnScrollBarBottom(int nFlag) {
  if (m_pScrollView) m_pScrollView->Redraw();
  m_FilterResultPanel.OnScrollBarBottom(nFlag);
  // Steps back one pixel, say from 900 to 899, so the view is no longer at the very end and a
  // further scroll down has room to move. During a drag the position is left to the pointer.
  if (!m_bScrollBarDragging && m_pScrollView) {
    POINT pos{};
    m_pScrollView->GetScrollPos(&pos);
    if (pos.y > 0) m_pScrollView->SetScrollPos(pos.x, pos.y - 1);
  }
}

void CChannelListBrowserControls::OnScrollBarEndScroll() {
  LX_VSP_LOG(L"CChannelListBrowserControls::OnScrollBarEndScroll", L"[%s]Enter");
  POINT pos{};
  if (m_pScrollView) m_pScrollView->GetScrollPos(&pos);
  const int y = pos.y;
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  // Compared with where the previous scroll ended: from 300 to 900 is reported as downward, the
  // reverse as upward, and an unchanged position sends nothing.
  if (m_nLastScrollPos < y)
    ReportUserAction(L"channel_list_page", bstrId, L"content_area", L"向下拖动", L"click", bstrId);
  else if (m_nLastScrollPos > y)
    ReportUserAction(L"channel_list_page", bstrId, L"content_area", L"向上拖动", L"click", bstrId);
  m_nLastScrollPos = y;
}

void CChannelListBrowserControls::OnScrollBarScrollUp() {
  LONG nPos = 0;
  if (m_pScrollBar) m_pScrollBar->GetScrollPos(&nPos);
  // The same top rule as for the wheel: the filter bar unfolds only within the first few
  // positions.
  if (nPos <= kTopPosition) m_FilterPanel.SetFolded(FALSE);
}

void CChannelListBrowserControls::OnScrollBarScrollDown() {
  if (m_pScrollBar && m_pScrollView) m_FilterPanel.SetFolded(TRUE);
}

void CChannelListBrowserControls::OnScrollBarEndDrag() {
  // Takes effect only while the drag flag is still set, that is, when this event arrives before
  // OnMessage sees the button released.
  if (m_pScrollBar && m_bScrollBarDragging) m_FilterPanel.SetFolded(FALSE);
}

void CChannelListBrowserControls::OnScrollViewScrolling() {
  // Runs for every scroll step, so the brief window is only notified here. Closing it is left to
  // the end of the scroll.
  m_briefWnd.OnHostScrolling();
  m_FilterResultPanel.UpdateVisibleCards(FALSE, FALSE);
}

void CChannelListBrowserControls::OnScrollViewScrollEnd() {
  HideVideoBriefWnd();
  m_briefWnd.OnHostScrollEnd();
  // The first argument is TRUE only here, which lets the result panel tell a finished scroll from
  // the steps and resizes that pass FALSE.
  m_FilterResultPanel.UpdateVisibleCards(TRUE, FALSE);
}
