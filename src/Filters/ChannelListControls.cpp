/*
 * Joins a filter bar and a result panel into one channel list within a scrolling page that it does
 * not own. Choices in the bar are read as key-to-value maps and handed to the result panel, whose
 * questions and notices are passed on to the page or column callback. The page feeds in scroll
 * events, the wheel and its scroll elements, and these drive folding, paging and the scroll bar.
 * Create builds the tree and asks for the filter definitions; the result panel is made later, on
 * first need. A hot filter that comes before the bar has rows waits until they are ready.
 */
#include "Filters/ChannelListControls.h"

#include "Filters/UIChannelListPage.h"

#include <algorithm>

#include "PosterCards/FilterMoviesControls.h"

#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/FilterPanelSupport.h"

// Without a scroll view the point stays zeroed, so the list reports itself as at the top.
int CChannelListControls::GetScrollPos() {
  POINT pt{};
  if (m_pChannelScrollView) m_pChannelScrollView->GetScrollPos(&pt);
  return pt.y;
}

// The lower edge of what the user sees, measured in the scrolled content: position 300 in a view
// 700 high gives 1000.
int CChannelListControls::GetVisibleBottom() {
  if (!m_pChannelScrollView) return 0;
  SIZE sz{};
  m_pChannelScrollView->GetSize(&sz);
  return GetScrollPos() + sz.cy;
}

int CChannelListControls::GetChannelScrollFrameHeight() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetScrollFrameHeight() : 0;
}

// The page-callback form: the tag, the callback and the last value are not read, and the
// three-argument overload does the work.
void CChannelListControls::OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString&, int nKind,
                                               IVideoBriefWndCallback*, int) {
  OnShowVideoBriefWnd(pElement, pItem, nKind);
}

namespace {

bool IsHotFilterSeparator(wchar_t c) { return c == L';' || c == L' ' || c == L'+'; }

// The next token from p on; runs of separators count as one.
CString NextHotFilterToken(const wchar_t*& p) {
  while (*p && IsHotFilterSeparator(*p)) ++p;
  const wchar_t* const pStart = p;
  while (*p && !IsHotFilterSeparator(*p)) ++p;
  // At the end of the text this is an empty token, which is how ParseHotFilter knows that it has
  // run out.
  return CString(pStart, static_cast<int>(p - pStart));
}

}  // namespace

// Pairs the first name with the first id, the second with the second, and stops when either side
// runs out: "type;area" with "1+20+3" gives type=1 and area=20, and the 3 is dropped. A name that
// comes twice keeps its last id. Null text counts as empty and gives an empty map.
FilterMap CChannelListControls::ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds) {
  FilterMap map;
  const wchar_t* pName = szNames ? szNames : L"";
  const wchar_t* pId = szIds ? szIds : L"";
  for (;;) {
    // Both cursors move before the test below, so names and ids stay in step.
    const CString strName = NextHotFilterToken(pName);
    const CString strId = NextHotFilterToken(pId);
    if (strName.IsEmpty() || strId.IsEmpty()) break;
    map[CComBSTR(strName.GetString())] = CComBSTR(strId.GetString());
  }
  return map;
}

// Counts full 200-pixel columns and holds the result between 4 and 8: 1390 gives 6, 700 gives 3
// and is raised to 4, 2000 gives 10 and is cut to 8. A zero width also gives 4, so callers can
// rely on a usable count.
int CChannelListControls::ColumnCountFromWidth(int nWidth) {
  const int n = nWidth / 200;
  if (n > 8) return 8;
  if (n <= 4) return 4;
  return n;
}

// The pairs come in the map's order. An option left at "全部" (all) is no choice and is skipped, so
// type=电影 with area=全部 gives just "type=电影". A null caption counts as empty text, which is not
// skipped and leaves "name=".
CString CChannelListControls::MakeFilterReportText(const FilterMap& names) {
  CString str;
  for (const auto& [key, value] : names) {
    const wchar_t* szValue = value.m_str ? value.m_str : L"";
    if (wcscmp(szValue, L"全部") == 0) continue;
    if (!str.IsEmpty()) str += L"_";
    str += key.m_str ? key.m_str : L"";
    str += L"=";
    str += szValue;
  }
  return str;
}

// Button "热门" with type=电影 gives "BtnDisplayName=热门_type=电影". When no option is chosen the joining
// underscore is left out as well.
CString CChannelListControls::MakeBtnDisplayName(const CString& strButton, const FilterMap& names) {
  CString str = L"BtnDisplayName=" + strButton;
  const CString strOptions = MakeFilterReportText(names);
  if (!strOptions.IsEmpty()) str += L"_" + strOptions;
  return str;
}

namespace {

constexpr UINT kMsgMouseMove = 101;
constexpr UINT kMsgWheel = 104;
constexpr UINT kMsgLeftDown = 105;
constexpr UINT kMsgLeftUp = 106;
constexpr UINT kMsgSizeChanged = 1101;
// The page hands the bottom on as event 0.
constexpr int kEventBottom = 0;
constexpr int kEventBottomReached = 1133;
constexpr int kEventScrollUp = 1125;
constexpr int kEventScrollDown = 1127;
constexpr int kEventDragEnd = 1131;

// COM guarantees one IUnknown pointer per object, while pointers to its other interfaces may
// differ, so both sides are asked for IUnknown before they are compared. Null equals nothing here,
// not even another null, so a setter that is given null goes on and stores it.
bool SameElement(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ua.p));
  b->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ub.p));
  return ua && ua == ub;
}

// A named element of the list's tree as the kind asked for; null when it is
// missing or of another kind.
template <typename T>
void FindListChild(IPwElement* pRoot, LPCWSTR szName, CComPtr<T>& sp) {
  // Cleared first, so that a failed search leaves null and not an element of an earlier tree.
  sp.Release();
  CComPtr<IPwElement> spElement;
  if (FAILED(pRoot->FindChild(szName, &spElement)) || !spElement) return;
  CComQIPtr<T> spKind(spElement);
  sp = spKind;
}

// Null counts as height 0, which lets callers add up heights without testing for parts that are
// not there.
LONG HeightOf(IPwElement* p) {
  SIZE sz{};
  if (p) p->GetSize(&sz);
  return sz.cy;
}

// Takes the element out of its parent but leaves the caller's own reference alone, so the caller
// still has to release it. An element without a parent is left as it is.
void DropElement(IPwElement* p) {
  if (!p) return;
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
}

}  // namespace

// Both panels get this object as their callback, so their notices arrive at the callback methods
// further down.
CChannelListControls::CChannelListControls(IChannelListControlCallback* pCallback,
                                           IColumnPanelCallBack* pColumnCallBack)
    : m_pListCallback(pCallback), m_FilterPanel(this), m_FilterResultPanel(this) {
  m_pColumnPanelCallBack = pColumnCallBack;
  // Until the first width is known.
  m_nColumnCount = 6;
}

CChannelListControls::~CChannelListControls() { Destroy(); }

// Lays out again only when the column count changes, not on each pixel of a resize: going from
// 1210 to 1390 stays at 6 and moves nothing. m_nLastColumnCount holds the count that was last laid
// out.
void CChannelListControls::SetColumnCountFromWidth(int nWidth) {
  const int n = ColumnCountFromWidth(nWidth);
  m_nColumnCount = n;
  if (n == m_nLastColumnCount) return;
  m_nLastColumnCount = n;
  Layout(n);
}

// The changes are bracketed by BeginUpdate and EndUpdate, so a return added in between would leave
// the frame in its update state. The bar's element is tested because Create comes through here
// before it has made the bar.
void CChannelListControls::Layout(int nColumnCount) {
  // The page's scroll panel is left to the page: a width set on that
  // content-sized panel bounds it, and n x 200 - 20 would cut each row's
  // last card. The root is sized by the column.
  if (m_pFilterResultFrame) m_pFilterResultFrame->BeginUpdate();
  const int h = m_FilterPanel.GetOptionHeight();
  // Uses the same 200 pixels a column as ColumnCountFromWidth: 6 columns make the dock panel 1200
  // wide.
  if (m_pFilterOptionDockPanel) m_pFilterOptionDockPanel->SetSize(nColumnCount * 200, h);
  if (m_FilterPanel.GetElement()) m_FilterPanel.Layout(nColumnCount);
  m_FilterResultPanel.SetColumnCount(nColumnCount);
  if (m_pFilterResultFrame) m_pFilterResultFrame->EndUpdate();
}

// The order of the steps matters: the named children must be found before the layout can size
// them, the width must give the column count before the bar is made with it, and the listeners
// come last so that the bar's element exists by then. The result panel is not made here but in
// EnsureResultPanel.
BOOL CChannelListControls::Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText) {
  m_strText = strText;
  // A channel id that was set earlier is kept; otherwise the page id stands in for it.
  if (m_strChannelId.IsEmpty()) m_strChannelId = strChannelPageID;
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, nullptr);
  if (!pParent) return FALSE;
  // The layout object goes at once; its tree lives on under the parent.
  if (!CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UIChannelListPage>())) return FALSE;
  IPwElement* const pRoot = GetElement();
  if (!pRoot) return FALSE;
  {
    // The data manager must be there; it is not kept.
    CComPtr<IDromelDataManager> spManager;
    FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL,
                         __uuidof(IDromelDataManager), reinterpret_cast<void**>(&spManager));
    if (!spManager) return FALSE;
  }
  pRoot->SetName(L"m_pFrame");
  FindListChild(pRoot, L"FilterOptionDockPanel", m_pFilterOptionDockPanel);
  FindListChild(pRoot, L"FilterResultStackPanel", m_pFilterResultStackPanel);
  FindListChild(pRoot, L"FilterResultFrame", m_pFilterResultFrame);
  // ColumnCountFromWidth cannot give 0, so the next call lays out even if the list is created
  // again at the same width.
  m_nLastColumnCount = 0;
  SIZE sz{};
  pRoot->GetSize(&sz);
  SetColumnCountFromWidth(sz.cx);
  if (!m_FilterPanel.GetElement())
    m_FilterPanel.Create(pRoot, CComBSTR(L"FilterOptionPanel"), m_nColumnCount, 0, 0);
  if (m_FilterPanel.GetElement()) {
    // The id goes in before the request, which carries no channel of its own.
    m_FilterPanel.SetChannelId(CComBSTR(m_strChannelId.GetString()));
    m_FilterPanel.RequestFilterData(3, CComBSTR(L""));
    m_FilterPanel.Show(5);
  }
  _ListenToPageElements();
  return TRUE;
}

// Makes the panel on first need and changes nothing once it has an element, so it can be called
// before each use. FALSE means that there is no root yet or that the panel could not be made, and
// callers then skip the results.
BOOL CChannelListControls::EnsureResultPanel() {
  IPwElement* const pRoot = GetElement();
  if (!m_FilterResultPanel.GetElement() && pRoot) {
    m_FilterResultPanel.Create(pRoot, L"FilterResultPanel", FALSE);
    if (m_FilterResultPanel.GetElement()) {
      m_FilterResultPanel.m_strChannelPageID = m_strChannelId;
      // The list is itself the page callback of its cards, so their questions about the scroll
      // position and the brief window come back to the methods in this class.
      m_FilterResultPanel.Init(pRoot, static_cast<IChannelPageCallBack*>(this), m_pColumnPanelCallBack, GetBriefStag());
      m_FilterResultPanel.Show(5);
    }
  }
  return m_FilterResultPanel.GetElement() ? TRUE : FALSE;
}

// Listening stops first, so that no size message arrives while the parts are being taken down. The
// panels go while the page callback is still set; once it is null, the forwarding methods fall
// back to empty answers.
void CChannelListControls::Destroy() {
  m_messageHelper.RemoveAllListeners();
  m_FilterPanel.Destroy();
  m_FilterResultPanel.Destroy();
  m_pListCallback = nullptr;
  // Releasing the pointers alone would give up the list's references but leave the elements under
  // their parents, so they are taken out of the tree first.
  for (IPwElement* p : {static_cast<IPwElement*>(m_pFilterResultFrame.p),
                        static_cast<IPwElement*>(m_pFilterResultStackPanel.p),
                        static_cast<IPwElement*>(m_pFilterOptionDockPanel.p)})
    DropElement(p);
  m_pFilterResultFrame.Release();
  m_pFilterResultStackPanel.Release();
  m_pFilterOptionDockPanel.Release();
}

void CChannelListControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                            IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // The cards are given back only when both callbacks are gone; a change that leaves one of them
  // keeps the cards.
  if (!pPageCallBack && !pColumnCallBack) ReleaseParent();
}

// Recycles the cards and nothing else: the tree, the filter bar and the chosen options stay.
void CChannelListControls::ReleaseParent() { m_FilterResultPanel.RecycleCards(); }

// Setting the same panel again does nothing. For another one the listeners are built again,
// because the size handler is tied to the old panel. Before Create there is no root, and Create
// registers the listeners itself.
void CChannelListControls::SetScrollPanel(IPwStackPanel* p) {
  if (SameElement(p, m_pChannelScrollPanel)) return;
  m_pChannelScrollPanel = p;
  if (GetElement()) _ListenToPageElements();
}

// The bar is kept to read its position and visibility and to tell its mouse messages from those of
// other elements; no listener is put on it here.
void CChannelListControls::SetScrollBar(IPwScrollBar* p) {
  if (SameElement(p, m_pChannelScrollBar)) return;
  m_pChannelScrollBar = p;
  if (GetElement()) _ListenToPageElements();
}

void CChannelListControls::_ListenToPageElements() {
  // Starting from nothing means that a repeated call does not register a handler twice. A part
  // that is not there yet is passed over and picked up by the next call.
  m_messageHelper.RemoveAllListeners();
  // The scroll bar's messages and the wheel come from the page through the
  // column; the size changes of the list's own elements are heard here.
  if (m_pChannelScrollPanel && SUCCEEDED(m_messageHelper.AddMessageListener(m_pChannelScrollPanel)))
    m_messageHelper.AddMessageHandler(m_pChannelScrollPanel, kMsgSizeChanged, &CChannelListControls::OnBarMessage);
  if (IPwElement* pRoot = GetElement(); pRoot && SUCCEEDED(m_messageHelper.AddMessageListener(pRoot)))
    m_messageHelper.AddMessageHandler(pRoot, kMsgSizeChanged, &CChannelListControls::OnBarMessage);
  if (IPwElement* pBar = m_FilterPanel.GetElement(); pBar && SUCCEEDED(m_messageHelper.AddMessageListener(pBar)))
    m_messageHelper.AddMessageHandler(pBar, kMsgSizeChanged, &CChannelListControls::OnBarMessage);
}

// Sorts the messages by number. The wheel's result goes back to the caller; the other messages
// return 0 whether or not they were used.
HRESULT CChannelListControls::OnBarMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*) {
  if (!pArg) return 0;
  switch (pArg->uMsg) {
    case kMsgLeftDown: OnScrollBarMouseDown(pElement); break;
    case kMsgLeftUp: OnScrollBarMouseUp(pElement); break;
    case kMsgMouseMove: OnScrollBarMouseMove(pElement); break;
    case kMsgWheel: return OnPageMouseWheel(pElement, pArg);
    case kMsgSizeChanged: OnPageSizeChanged(pElement, pArg); break;
    default: break;
  }
  return 0;
}

// Folding and paging --------------------------------------------------------

void CChannelListControls::OnScrollBarMouseDown(IPwElement* pElement) {
  // While this flag is set, mouse moves fold the filter bar and _OnBottom leaves the view where it
  // is.
  if (SameElement(pElement, m_pChannelScrollBar)) m_bScrollBarDragging = TRUE;
}

void CChannelListControls::OnScrollBarMouseUp(IPwElement* pElement) {
  if (SameElement(pElement, m_pChannelScrollBar)) m_bScrollBarDragging = FALSE;
}

void CChannelListControls::OnScrollBarMouseMove(IPwElement* pElement) {
  // Pressing the button alone does not fold the bar; the first move after it does.
  if (SameElement(pElement, m_pChannelScrollBar) && m_bScrollBarDragging) m_FilterPanel.SetFolded(TRUE);
}

void CChannelListControls::OnScrollBarScrollDown() {
  // The bar folds only once the page says that its top filter is hidden; with the scroll bar, the
  // view or the page missing it stays as it is.
  if (m_pChannelScrollBar && m_pChannelScrollView && m_pListCallback && m_pListCallback->IsTopFilterHidden())
    m_FilterPanel.SetFolded(TRUE);
}

void CChannelListControls::OnScrollBarScrollUp() {
  LONG nPos = 0;
  if (m_pChannelScrollBar) m_pChannelScrollBar->GetScrollPos(&nPos);
  // The bar opens again only near the top: position 5 opens it, 6 does not. Without a scroll bar
  // the position stays 0, which counts as the top.
  if (nPos <= 5) m_FilterPanel.SetFolded(FALSE);
}

void CChannelListControls::OnScrollBarEndDrag() {
  // Counts only while the drag flag is still set, so a drag end that comes after the mouse-up
  // changes nothing.
  if (m_pChannelScrollBar && m_bScrollBarDragging) m_FilterPanel.SetFolded(FALSE);
}

void CChannelListControls::OnScrollBarBottom(BOOL bFlag) { _OnBottom(bFlag, true); }

void CChannelListControls::_OnBottom(BOOL bFlag, bool bStepBack) {
  // The host's scroll view takes one more call at the bottom, as on the
  // page; this framework's view has no counterpart for it.
  m_FilterResultPanel.OnScrollBarBottom(bFlag);
  // Moves the view from, say, 900 to 899, so that it no longer rests on the bottom and a further
  // scroll down has room to move. This is left out during a drag, where it would pull against the
  // user's thumb, and at position 0, where it would go negative.
  if (bStepBack && !m_bScrollBarDragging && m_pChannelScrollView) {
    POINT pt{};
    m_pChannelScrollView->GetScrollPos(&pt);
    if (pt.y > 0) m_pChannelScrollView->SetScrollPos(pt.x, pt.y - 1);
  }
}

void CChannelListControls::OnScrollBarEvent(int nEvent) {
  // Recorded before the switch, so events that the switch ignores are kept too.
  m_nLastScrollBarEvent = nEvent;
  switch (nEvent) {
    // The page stepped its view back before it handed the bottom on; a
    // second step would reach the page as a drag the user never made.
    case kEventBottom: _OnBottom(FALSE, false); break;
    case kEventBottomReached: OnScrollBarBottom(FALSE); break;
    case kEventScrollDown: OnScrollBarScrollDown(); break;
    case kEventScrollUp: OnScrollBarScrollUp(); break;
    case kEventDragEnd: OnScrollBarEndDrag(); break;
    default: break;
  }
}

HRESULT CChannelListControls::OnPageMouseWheel(IPwElement*, tagBaseArg* pArg) {
  // The value is E_POINTER, the standard COM code for a null argument.
  if (!pArg) return static_cast<HRESULT>(0x80004003);
  const INT_PTR d = pArg->nParam1;
  BOOL bVisible = FALSE;
  if (m_pChannelScrollBar) {
    BOOL bHidden = FALSE;
    m_pChannelScrollBar->GetHidden(&bHidden);
    m_pChannelScrollBar->GetVisible(&bVisible);
    // The two properties are separate: the bar counts as visible only when it is visible and not
    // hidden.
    if (bHidden) bVisible = FALSE;
  }
  // A turn up is handled even without a visible bar, so a folded filter bar can still be opened
  // when the list is too short to scroll.
  if (d > 0) OnScrollBarScrollUp();
  if (bVisible) {
    if (d < 0) OnScrollBarScrollDown();
  } else if (m_FilterResultPanel.GetPageIndex() <= 2) {
    // Content without a visible bar gives the user no bottom to scroll to, so the wheel itself
    // asks for more, in either direction, while the page index is at most 2.
    OnScrollBarBottom(FALSE);
  }
  return 0;
}

// The brief window hangs on a card, and a change in size can move that card, so it is closed for
// all three sources before anything else. A new root width may change the column count, and a new
// scroll panel size may call for the scroll bar; the filter bar needs no more than the close.
void CChannelListControls::OnPageSizeChanged(IPwElement* pElement, tagBaseArg* pArg) {
  if (!pArg || !pElement) return;
  if (SameElement(pElement, GetElement())) {
    CloseVideoBrief(0);
    SetColumnCountFromWidth(static_cast<int>(pArg->nParam1));
  } else if (SameElement(pElement, m_pChannelScrollPanel)) {
    CloseVideoBrief(0);
    // TRUE lets this call show the scroll bar but not hide it.
    UpdateScrollBar(TRUE);
  } else if (SameElement(pElement, m_FilterPanel.GetElement())) {
    CloseVideoBrief(0);
  }
}

// Filters -------------------------------------------------------------------

void CChannelListControls::OnHotFilterButtonClick(const CString& strButton, const CString& strName,
                                                  const CString& strId, const CString&, int) {
  LX_VSP_LOG(L"CChannelListControls::OnHotFilterButtonClick", L"[%s]filtername=%s,filterid=%s", strName.GetString(),
             strId.GetString());
  // Without rows there is no button to focus, so the names and ids are put aside and
  // OnFilterDataReady makes the call again. The button text is not kept, and a second click before
  // then replaces the first.
  if (!m_FilterPanel.HasFilterRows()) {
    m_bHotFilterPending = TRUE;
    m_bstrPendingFilterName = strName.GetString();
    m_bstrPendingFilterId = strId.GetString();
    return;
  }
  // Cleared before the work below, so that a ready notice raised by it does not apply the same
  // filter a second time.
  m_bHotFilterPending = FALSE;
  m_bstrPendingFilterName.Empty();
  m_bstrPendingFilterId.Empty();
  m_bstrHotBtnName = strButton.GetString();
  m_bstrHotFilterName = strName.GetString();
  m_bstrHotFilterId = strId.GetString();
  m_FilterPanel.SetHotFilter(m_bstrHotBtnName, m_bstrHotFilterName, m_bstrHotFilterId);
  m_FilterPanel.SelectHotFilter(m_bstrHotBtnName, m_bstrHotFilterName, m_bstrHotFilterId);
  const FilterMap map = ParseHotFilter(strName.GetString(), strId.GetString());
  if (!map.empty()) {
    // Options left from an earlier choice would otherwise mix with the hot filter, which may name
    // only some of the rows.
    m_FilterPanel.ResetFilterButtons();
    const BSTR bstrMul = m_FilterPanel.GetMulFilter().m_str;
    const bool bMulti = bstrMul && CString(bstrMul) == L"1";
    // The type is switched before the loop below focuses the options, so that they are looked for
    // under the new type. A "type" entry goes before "all" when both are given.
    const auto itType = map.find(CComBSTR(L"type"));
    if (bMulti && itType != map.end())
      m_FilterPanel.SwitchFilterType(itType->second);
    // The whole channel: a multi-level list goes back to the type it came
    // with, as a type chosen before would otherwise stay.
    else if (bMulti && map.count(CComBSTR(L"all")) && m_bstrDefinitionsType.Length() > 0)
      m_FilterPanel.SwitchFilterType(m_bstrDefinitionsType);
    for (const auto& [key, value] : map) {
      if (key.Length() == 0) break;
      m_FilterPanel.FocusFilterButton(key, value);
    }
  }
  // The choice is read back from the bar and not taken from the parsed map, so that the query also
  // carries the rows that the hot filter did not name.
  FilterMap values, names;
  m_FilterPanel.GetSelectedFilterValues(values);
  m_FilterPanel.GetSelectedFilterNames(names);
  // The call made again from OnFilterDataReady has no button text and is reported as "更多分类" (more
  // categories).
  const CString strShownButton = strButton.IsEmpty() ? CString(L"更多分类") : strButton;
  // In mode 2 the result panel is made but gets no query from here; the bar and the report text
  // are still brought up to date.
  const BOOL bMode2 = IsChannelListMode2();
  if (EnsureResultPanel() && !bMode2)
    m_FilterResultPanel.UpdateFilterResult(&values, &names, 0, CComBSTR(strShownButton.GetString()));
  m_strBtnDisplayName = MakeBtnDisplayName(strShownButton, names);
  m_FilterPanel.RefreshFilterData();
  if (bMode2) HideLoadState();
}

void CChannelListControls::FocusFilterButtons(const FilterMap& values, const FilterMap& names) {
  if (EnsureResultPanel()) m_FilterResultPanel.UpdateFilterResult(&values, &names, 0, CComBSTR(L""));
  // The loop runs over a copy, so a callback that changes the caller's map while a button is
  // focused cannot upset it.
  const FilterMap copy = values;
  for (const auto& [key, value] : copy) {
    if (key.Length() == 0) break;
    m_FilterPanel.FocusFilterButton(key, value);
    m_FilterPanel.SetHotFilter(m_bstrHotBtnName, m_bstrHotFilterName, m_bstrHotFilterId);
  }
}

// Index 0 is the button text, 1 the names and 2 the ids. While a hot filter is waiting, 1 and 2
// give the waiting texts and 0 is empty, since the button was not kept. Other indexes give empty
// text.
CString CChannelListControls::GetHotFilterText(int i) const {
  if (m_bHotFilterPending) {
    if (i == 1) return CString(m_bstrPendingFilterName.m_str ? m_bstrPendingFilterName.m_str : L"");
    if (i == 2) return CString(m_bstrPendingFilterId.m_str ? m_bstrPendingFilterId.m_str : L"");
    return CString();
  }
  const CComBSTR* texts[] = {&m_bstrHotBtnName, &m_bstrHotFilterName, &m_bstrHotFilterId};
  if (i < 0 || i > 2 || !texts[i]->m_str) return CString();
  return CString(texts[i]->m_str);
}

// Looks the channel up afresh on each call and keeps nothing. A step that fails, or a channel
// without iListKind, gives FALSE, and the list then behaves as an ordinary one.
BOOL CChannelListControls::IsChannelListMode2() const {
  if (m_strChannelId.IsEmpty()) return FALSE;
  CComPtr<IDromelChannelData> spData = GetDromelInstance();
  if (!spData) return FALSE;
  CComPtr<IRkData> spRoot;
  if (FAILED(spData->GetChannelListRoot(&spRoot)) || !spRoot) return FALSE;
  CComPtr<IRkData> spChannel;
  if (FAILED(spRoot->GetChild(m_strChannelId.GetString(), TRUE, &spChannel)) || !spChannel) return FALSE;
  int nKind = 0;
  spChannel->GetInt(L"iListKind", &nKind, 0);
  return nKind == 2 ? TRUE : FALSE;
}

// Adds the options' height, the top margin, a fixed 26 and the results: 120 + 10 + 26 + 900 gives
// 1056. Hidden options count as 0.
int CChannelListControls::GetContentHeight() {
  int h = IsFilterOptionsHidden() ? 0 : static_cast<int>(HeightOf(m_pFilterOptionDockPanel));
  int nResults = 0;
  if (const auto& spGrid = m_FilterResultPanel.GetMoviesControls())
    nResults = static_cast<int>(spGrid->GetFrameSize().cy);
  if (m_FilterResultPanel.IsEmptyStateShown()) {
    // The holder fills the result area, which is sized from this height:
    // only the empty state's own stack counts, or each pass grows the list.
    CComPtr<IPwElement> spEmpty;
    if (IPwElement* pRoot = GetElement()) pRoot->FindChild(L"ChannelListPage_ChannelListEmptyStackPanel", &spEmpty);
    nResults = std::max(nResults, static_cast<int>(HeightOf(spEmpty)));
  }
  return h + m_rcResultMargin.top + 26 + nResults;
}

void CChannelListControls::SetSortPanelFlag(BOOL bFlag) {
  m_bSortPanel = bFlag;
  m_FilterPanel.NotifySortPanel(bFlag);
}

void CChannelListControls::SetResultPanelMargin(const RECT& rc) {
  // Kept here as well as handed on, because GetContentHeight adds its top.
  m_rcResultMargin = rc;
  m_FilterResultPanel.SetParentMargin(rc);
}

void CChannelListControls::HideFilterOptions(BOOL bHide) {
  // GetContentHeight reads this state back and leaves the options' height out while they are
  // hidden.
  if (m_pFilterOptionDockPanel) m_pFilterOptionDockPanel->SetHidden(bHide ? TRUE : FALSE);
}

BOOL CChannelListControls::IsFilterOptionsHidden() {
  BOOL bHidden = FALSE;
  if (m_pFilterOptionDockPanel) m_pFilterOptionDockPanel->GetHidden(&bHidden);
  return bHidden;
}

BOOL CChannelListControls::IsFilterOptionPanelTall() const {
  // A height of exactly 60 is not tall, and neither is a dock panel that is not there.
  return HeightOf(m_pFilterOptionDockPanel) > 60 ? TRUE : FALSE;
}

int CChannelListControls::GetFilterPanelHeight() {
  if (!m_FilterPanel.GetElement()) return 0;
  SIZE sz{};
  m_FilterPanel.GetSize(sz);
  return sz.cy;
}

void CChannelListControls::OnFilterValueChanged(const CString& strText, int nValue) {
  m_strFilterText = strText;
  m_nFilterValue = nValue;
  // OnFilterDataCompleted frees what it is given, so it gets a newly allocated string; the
  // CString's own buffer is not a BSTR and must not be passed.
  OnFilterDataCompleted(SysAllocString(strText.GetString()), nValue);
}

void CChannelListControls::OnFilterDataCompleted(BSTR bstrText, BOOL bSuccess) {
  CComBSTR text;
  // Attach takes the string over without copying, and it is freed on return, so the caller must
  // not free or use it afterwards.
  text.Attach(bstrText);
  // The rows are built again from the definitions: the choice the results
  // show is focused again (in OnFilterDataReady), not lost to the defaults.
  m_mapKeptChoice.clear();
  m_FilterPanel.GetSelectedFilterValues(m_mapKeptChoice);
  m_bKeepChoice = TRUE;
  m_FilterPanel.OnFilterDataCompleted2(text, bSuccess);
  // _FocusKeptChoice has already cleared the flag if the rows were rebuilt; it is cleared here for
  // the case where no ready notice came, so that a later one does not bring back an old choice.
  m_bKeepChoice = FALSE;
  m_mapKeptChoice.clear();
  if (!bSuccess) m_FilterResultPanel.HideStateView();
}

void CChannelListControls::_FocusKeptChoice() {
  // Cleared before the buttons are focused, so that a ready notice raised by one of them does not
  // start this again.
  m_bKeepChoice = FALSE;
  // A copy again, since OnFilterDataCompleted clears and refills the member if it is entered
  // during the loop.
  const FilterMap kept = m_mapKeptChoice;
  for (const auto& [key, value] : kept) {
    if (key.Length() == 0) break;
    m_FilterPanel.FocusFilterButton(key, value);
  }
}

void CChannelListControls::RefreshResult() {
  if (m_FilterResultPanel.GetElement()) m_FilterResultPanel.RefreshList(TRUE);
}

// Takes over both strings and frees them on return. It marks the hot filter in the bar but, unlike
// OnHotFilterButtonClick, sends the results no query and does not store the texts.
void CChannelListControls::SelectHotFilter(CString strButton, BSTR bstrNames, BSTR bstrIds, int) {
  CComBSTR names, ids;
  names.Attach(bstrNames);
  ids.Attach(bstrIds);
  m_FilterPanel.SelectHotFilter(CComBSTR(strButton.GetString()), names, ids);
}

void CChannelListControls::ReloadData() {
  // The same request as in Create. When the answer comes through OnFilterDataCompleted, the choice
  // shown at that time is kept.
  if (m_FilterPanel.GetElement()) m_FilterPanel.RequestFilterData(3, CComBSTR(L""));
}

// The filter bar's calls ------------------------------------------------------

void CChannelListControls::OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) {
  // Noted each time definitions arrive, so that OnHotFilterButtonClick can return to this type for
  // "all".
  m_bstrDefinitionsType = FilterNodeDefault(m_FilterPanel.GetFilterData());
  // Rebuilt rows: the results get the choice the bar shows again, so that
  // the next page asks what the earlier ones asked.
  FilterMap values, texts;
  if (m_bKeepChoice && pValues && pTexts) {
    _FocusKeptChoice();
    m_FilterPanel.GetSelectedFilterValues(values);
    m_FilterPanel.GetSelectedFilterNames(texts);
    // From here the pointers lead to local maps, which last until this method returns.
    pValues = &values;
    pTexts = &texts;
  }
  if (m_FilterResultPanel.GetElement() && pValues && pTexts) m_FilterResultPanel.SetFilterMaps(*pValues, *pTexts);
  // Empty values mean that there is still nothing to focus, so the hot filter goes on waiting. It
  // is applied last, so that it wins over the kept choice set above.
  if (m_bHotFilterPending && pValues && !pValues->empty()) {
    const CString strName(m_bstrPendingFilterName.m_str ? m_bstrPendingFilterName.m_str : L"");
    const CString strId(m_bstrPendingFilterId.m_str ? m_bstrPendingFilterId.m_str : L"");
    OnHotFilterButtonClick(CString(), strName, strId, L"0", 0);
  }
}

void CChannelListControls::OnFilterRequestStart() {
  if (EnsureResultPanel()) m_FilterResultPanel.HideStateView();
}

void CChannelListControls::OnFilterFoldChanged(BOOL) {
  // Folding changes the height above the cards, so the scroll bar may now be hidden, and the cards
  // in view have to be worked out again.
  UpdateScrollBar(FALSE);
  m_FilterResultPanel.UpdateVisibleCards(TRUE, FALSE);
}

void CChannelListControls::OnFilterQueryChanged(FilterMap* pValues, FilterMap* pTexts) {
  if (m_pListCallback) m_pListCallback->OnFocusFilterButton(pValues, pTexts);
}

void CChannelListControls::OnFilterPanelNotify(int nValue) {
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnFilterPanelNotify(nValue);
}

void CChannelListControls::OnFilterSelectionSync(BSTR bstrChannelId, BOOL bSuccess) {
  CComBSTR text;
  // The string is taken over here and freed on return; the page gets its own CString.
  text.Attach(bstrChannelId);
  if (m_pListCallback) m_pListCallback->OnFilterValueChanged(0, CString(text.m_str ? text.m_str : L""), bSuccess);
  if (!bSuccess) m_FilterResultPanel.HideStateView();
}

// The result panel's calls ----------------------------------------------------

RECT CChannelListControls::GetScrollPanelRect() {
  // This and the following layout questions go to the page. After Destroy the callback is null,
  // and they give an empty rectangle, FALSE, 0 or an expired pointer.
  return m_pListCallback ? m_pListCallback->GetScrollPanelRect() : RECT{};
}
RECT CChannelListControls::GetScrollViewRect() {
  return m_pListCallback ? m_pListCallback->GetScrollViewRect() : RECT{};
}
BOOL CChannelListControls::IsElementInVisibleArea(IPwElement* p) {
  return m_pListCallback ? m_pListCallback->IsElementInVisibleArea(p) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CChannelListControls::GetMovieTemplateManager() {
  return m_pListCallback ? m_pListCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}
int CChannelListControls::GetReservedValue1() { return m_pListCallback ? m_pListCallback->GetReservedValue1() : 0; }
int CChannelListControls::GetReservedValue2() { return m_pListCallback ? m_pListCallback->GetReservedValue2() : 0; }
BOOL CChannelListControls::QueryColumnPanelIsInVisibleArea() {
  // Asks about the list's root, so the answer is for the list as a whole and not for a single
  // card.
  return m_pListCallback ? m_pListCallback->IsElementInVisibleArea(GetElement()) : FALSE;
}

void CChannelListControls::ShowUpdatingTip(int nFlag) {
  if (!m_pListCallback) return;
  static const wchar_t kUpdating[] = L"正在努力更新中...";
  if (nFlag)
    m_pListCallback->ShowChannelListLoadingEx(kUpdating);
  else
    m_pListCallback->ShowChannelListLoading(kUpdating);
}

void CChannelListControls::ShowResultState(BSTR bstrText, int nDelayMs, int nFlag) {
  if (!m_pListCallback) return;
  // The text is copied and not freed here, unlike in OnFilterDataCompleted, and null becomes empty
  // text.
  const CString strText(bstrText ? bstrText : L"");
  if (nFlag)
    m_pListCallback->ShowChannelListTipEx(strText, nDelayMs, 0);
  else
    m_pListCallback->ShowChannelListTip(strText, nDelayMs, 0);
}

void CChannelListControls::OnResultListChanged(BOOL bValue) {
  if (m_pListCallback) m_pListCallback->OnResultCountChanged(bValue);
}

void CChannelListControls::SetResultTotal(int nTotal) {
  if (m_pListCallback) m_pListCallback->SetTopFilterValue(nTotal);
  m_FilterPanel.SetResultTotal(nTotal);
}

SIZE CChannelListControls::GetFilterPanelSize() {
  SIZE sz{};
  if (m_FilterPanel.GetElement()) m_FilterPanel.GetSize(sz);
  return sz;
}

void CChannelListControls::OnResultEmpty(BOOL bEnd) {
  if (m_pListCallback) m_pListCallback->ShowChannelListState(bEnd);
}

void CChannelListControls::HideLoadState() {
  // Hiding is sent as state 0 through the same call that shows the other states.
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->ShowPageLoadState(0);
}

void CChannelListControls::ShowLoadState(int nState) {
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->ShowPageLoadState(nState);
}

CString CChannelListControls::GetCurTabText() const {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetCurTabText() : CString();
}

int CChannelListControls::GetCurTabIndex() const {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetCurTabIndex() : 0;
}

void CChannelListControls::CloseVideoBrief(BOOL) {
  // Counts the requests to close, including those made while no window is open; the argument is
  // not read.
  ++m_nBriefCloses;
  m_briefWnd.Close();
}

void CChannelListControls::OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, int nCardMode) {
  // Must come first: the window pointer is used below without a test of its own and relies on
  // Prepare having agreed.
  if (!m_briefWnd.Prepare(m_strChannelId, pItem, nCardMode, L"CChannelListControls::OnShowVideoBriefWnd")) return;
  if (!pCard) return;
  if (!pItem) {
    BOOL bVisible = FALSE;
    m_spBriefWnd->IsVisible(&bVisible);
    return;
  }
  ShowVideoBriefWnd(pCard, nCardMode, pItem);
}

void CChannelListControls::ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem) {
  // AnchorIfShown decides whether to go on, so the ids and reports below are not built for a card
  // that will not be shown.
  if (!pItem || !m_briefWnd.AnchorIfShown(pCard, nCardMode, m_pChannelScrollView, true)) return;
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  CString strClick;
  BuildItemReport(pItem, 2, L"CHANNELPAGE", m_strChannelId, strClick, m_strBtnDisplayName, m_strChannelPageID,
                   CString());
  // The tab text is outside text: it goes into the query encoded.
  CString strTab;
  // A tab text of "a&b" goes in as "a%26b"; left as it is, the "&" would start a new field. The
  // temporary strings live until the whole statement ends, so the pointers given to Format stay
  // valid.
  strTab.Format(L"&cur_tab_text=%s&cur_tab_index=%d", base::FormUrlEncode(GetCurTabText().GetString()).GetString(),
                GetCurTabIndex());
  strClick += strTab;
  CString strSource;
  // Built like the click report but with 3 in place of 2, and without the tab fields.
  BuildItemReport(pItem, 3, L"CHANNELPAGE", m_strChannelId, strSource, m_strBtnDisplayName, m_strChannelPageID,
                   CString());
  m_briefWnd.Open(pCard, pItem, bstrCid, bstrVid, strClick, strSource);
}

void CChannelListControls::OnPageScrolling() {
  m_briefWnd.OnHostScrolling();
  int nDepth = 0;
  if (m_pChannelScrollView) {
    POINT pt{};
    m_pChannelScrollView->GetScrollPos(&pt);
    // The lower edge of the view and not its top: position 300 with a height of 700 reports 1000.
    // Without a view the result panel is told 0.
    nDepth = static_cast<int>(pt.y + HeightOf(m_pChannelScrollView));
  }
  m_FilterResultPanel.OnScrollPosition(nDepth);
}

void CChannelListControls::OnPageScrollEnd() {
  CloseVideoBrief(0);
  m_briefWnd.OnHostScrollEnd();
}

void CChannelListControls::UpdateScrollBar(BOOL bKeep) {
  SIZE szView{}, szPanel{};
  if (m_pChannelScrollView) m_pChannelScrollView->GetSize(&szView);
  if (m_pChannelScrollPanel) m_pChannelScrollPanel->GetSize(&szPanel);
  if (!m_pChannelScrollView) return;
  CComPtr<IPwScrollBar> spBar;
  m_pChannelScrollView->GetScrollBar(&spBar);
  if (!spBar) return;
  // A panel as tall as the view already shows the bar. With a view of 700 and bKeep FALSE, a panel
  // of 700 shows it and one of 500 hides it. A panel of height 0 has no content laid out yet, so
  // the bar is left as it is and does not flicker away while the list is being filled.
  if (szPanel.cy >= szView.cy)
    spBar->SetHidden(FALSE);
  else if (!bKeep && szPanel.cy != 0)
    spBar->SetHidden(TRUE);
}
