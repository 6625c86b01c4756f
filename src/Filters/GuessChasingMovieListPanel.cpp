/*
 * Turns a module record into sort and filter buttons, sends the selection read back from their
 * styles as a paged content request, and shows the fetched list in a poster grid. CreateFrame has
 * to find the named child panels first, since AddPanel builds no buttons without them. AddPanel
 * and a click both recycle the grid, empty the result list and call GetFilterContent. The helper
 * answers through OnGetFilterContentComplete, which fetches the list, sets the end flag and lays
 * out the frames. m_lastRequest and m_bRequesting link that path to scrolling, which reuses the
 * last request with the next page number.
 */
#include "Filters/GuessChasingMovieListPanel.h"

#include <string>

#include "AccountPage/UIBottomListItem.h"
#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "com/Number.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIGuessChasingMovieListPanel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "PosterCards/FilterMoviesControls.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/Config.h"
#include "tallow/ParseValueParam.h"
#include "UtilPw.h"

// The macro itself supplies the method name as the first format argument, so each format starts
// with [%s] and the caller's own arguments follow. func must be a wide string literal, because it
// is joined to the class name.
#define GCL_LOG(func, format, ...)                                                                                  \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/GuessChasingMovieListPanel", __LINE__, \
                    L"CGuessChasingMovieListPanel::" func, format, L"CGuessChasingMovieListPanel::" func, ##__VA_ARGS__)

namespace {

constexpr LONG kEventClick = 4099;
constexpr int kPageSize = 30;
const wchar_t* const kSelectedLook = L"guessChasingMovieListButtonHover";
const wchar_t* const kNormalLook = L"guessChasingMovieListButton";
// Channel ids, split at ';', whose pages use poster kind 2 when the setting gives no other list.
const wchar_t* const kVertiDefault = L"tv;movie;kvt;dv;variety;cartoon;child;doco;usuk;korea;guess_chase";

struct PosterSize {
  int cx, cy;
};
// Indexed directly by m_nPosterKind, which CreateFrame sets to 1 or 2; entry 0 keeps the index
// equal to the kind.
constexpr PosterSize kPosterSizes[3] = {{0, 0}, {180, 150}, {180, 300}};

bool Same(BSTR a, BSTR b) { return LocaleBstrEqual(a, b); }
bool Same(BSTR a, const wchar_t* b) { return Same(a, CComBSTR(b).m_str); }

CComBSTR Text(IRkData* p, const wchar_t* key) { return CComBSTR(rk_record::Text(p, key).GetString()); }

// A null element or a missing style reads as an empty string, which differs from kSelectedLook, so
// the button counts as unselected.
CString GetPwElementStyleName(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetStyle(&bstr);
  return CString(bstr.m_str ? bstr.m_str : L"");
}

CString NameOf(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetName(&bstr);
  return CString(bstr.m_str ? bstr.m_str : L"");
}

// The list's "iTotalVideo", kept as a number or as its text.
int TotalOf(IRkData* pList) {
  if (!pList) return 0;
  if (pList->GetValueType(L"iTotalVideo") != RkValue_String) return rk_record::Number(pList, L"iTotalVideo", 0);
  long long n = 0;
  const CString strText = rk_record::Text(pList, L"iTotalVideo");
  // The upper bound is the largest int, so the cast loses nothing; text that does not parse within
  // the range counts as 0.
  return lx::ParseWholeNumber(std::wstring_view(strText.GetString()), 0, 0x7FFFFFFF, n) ? static_cast<int>(n) : 0;
}

// Tells whether two requests ask for the same page of the same filtered list. nColumnIndex is not
// compared, so requests that differ only there count as equal.
bool SameRequest(const stFilterContentRequest& a, const stFilterContentRequest& b) {
  auto same = [](const CComBSTR& x, const CComBSTR& y) { return lx::com::BstrView(x) == lx::com::BstrView(y); };
  if (!same(a.bstrChannelID, b.bstrChannelID) || !same(a.bstrInterface, b.bstrInterface) ||
      !same(a.bstrType, b.bstrType) || !same(a.bstrSourceType, b.bstrSourceType) ||
      !same(a.bstrVersion, b.bstrVersion) || a.nPage != b.nPage || a.nPageSize != b.nPageSize ||
      a.mapSelected.size() != b.mapSelected.size())
    return false;
  // Equal sizes were checked above, so walking both ordered maps in step cannot run past the end
  // of b.
  for (auto i = a.mapSelected.begin(), j = b.mapSelected.begin(); i != a.mapSelected.end(); ++i, ++j)
    if (!same(i->first, j->first) || !same(i->second, j->second)) return false;
  return true;
}

// Empties the list object in place, so other holders of the same object see it empty too. The loop
// stops at a failed removal, since the count would no longer shrink and it would not end.
void EmptyList(IRkData* p) {
  while (p && p->GetChildCount() > 0)
    if (FAILED(p->RemoveChildAt(p->GetChildCount() - 1))) break;
}

}  // namespace

CGuessChasingMovieListPanel::CGuessChasingMovieListPanel(IGuessChaseMovieListControlCallback* pCallback)
    : m_eventListener(this), m_pListCallback(pCallback), m_contentHelper(this) {}

CGuessChasingMovieListPanel::~CGuessChasingMovieListPanel() { Destroy(); }

// Builds the frame, then lets AddPanel fill the rows and send the first request. The return value
// is AddPanel's: a record without groups gives 0 although the frame exists.
BOOL CGuessChasingMovieListPanel::CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount,
                                              IColumnPanelCallBack* pColumnCallBack,
                                              IChannelPageCallBack* pPageCallBack) {
  m_pColumnCallBack = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  BindColumn(pModule, m_strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, this);
  m_spParentFrame = pParent;
  m_spColumnFrame.Release();
  // The column frame is the parent of pParent; _Layout sizes both of them, with different extra
  // heights.
  if (pParent) pParent->GetParent(&m_spColumnFrame);
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIGuessChasingMovieListPanel>();
  if (m_spLayout && pParent && CreateByLayout(pParent, m_spLayout))
    m_spGuessChasingMovieListPanel = m_spLayout->GetRoot();
  if (!m_spGuessChasingMovieListPanel) {
    GCL_LOG(L"CreateFrame", L"[%s] !m_spGuessChasingMovieListPanel");
    return 0;
  }
  // The bottom row is built only if SetPageElement was called before CreateFrame.
  if (m_spPageElement) {
    m_spBottomListItem = lx_meta::pw::MakeUIElement<ui::UIBottomListItem>();
    if (m_spBottomListItem) m_bottomItemFrame.CreateByLayout(m_spPageElement, m_spBottomListItem);
  }
  m_eventListener->BindOnPwEvent(&CGuessChasingMovieListPanel::OnPwEvent);
  FindChild<IPwStackPanel>(m_spGuessChasingMovieListPanel, L"filterPanel", m_spFilterPanel);
  if (m_spFilterPanel) {
    FindChild<IPwStackPanel>(m_spFilterPanel, L"selectPanel", m_spSelectPanel);
    FindChild<IPwStatic>(m_spFilterPanel, L"totalMovieNum", m_spTotalMovieNum);
    FindChild<IPwStackPanel>(m_spFilterPanel, L"sortPanel", m_spSortPanel);
  }
  if (m_spSortPanel) FindChild<IPwStackPanel>(m_spSortPanel, L"sortButtonStackPanel", m_spSortButtonStackPanel);
  if (m_spSelectPanel)
    FindChild<IPwStackPanel>(m_spSelectPanel, L"selectButtonStackPanel", m_spSelectButtonStackPanel);
  FindChild<IPwStackPanel>(m_spGuessChasingMovieListPanel, L"GuessChasingFilterResultPanel", m_spResultPanel);
  m_spModuleList = pModule;
  const BOOL bResult = AddPanel(pModule);
  const CString strVerti = GetConfigString(L"ChannelList", L"VertiChannelList", kVertiDefault, 1);
  if (!strVerti.IsEmpty()) {
    GCL_LOG(L"CreateFrame", L"[%s] strVertiChannelList = %s", strVerti.GetString());
    m_vecVertiChannels.clear();
    std::vector<std::wstring> ids;
    Kiro_ParseValueParamToVector(strVerti.GetString(), ids, L";");
    for (const std::wstring& s : ids) m_vecVertiChannels.emplace_back(s.c_str());
  }
  // A page id found in the list gets kind 2. With the default list, "movie" gets cards of 180 by
  // 300, while an id outside the list keeps kind 1 and 180 by 150.
  m_nPosterKind = 1;
  for (const CString& s : m_vecVertiChannels)
    if (s == m_strChannelPageID) m_nPosterKind = 2;
  m_nCardWidth = kPosterSizes[m_nPosterKind].cx;
  m_nCardHeight = kPosterSizes[m_nPosterKind].cy;
  if (m_pColumnCallBack) m_nColumns = m_pColumnCallBack->GetColumnCount();
  return bResult;
}

// All checks come before _ClearOptionRows, so a record that fails them leaves the present buttons
// in place and sends no request. After that the rows are rebuilt completely and page 0 is asked
// for.
BOOL CGuessChasingMovieListPanel::AddPanel(IRkData* pModule) {
  if (!m_spSortButtonStackPanel) {
    GCL_LOG(L"AddPanel", L"[%s] !m_spSortButtonStackPanel");
    return 0;
  }
  if (!m_spSelectButtonStackPanel) {
    GCL_LOG(L"AddPanel", L"[%s] !m_spSelectButtonStackPanel");
    return 0;
  }
  if (!pModule) {
    GCL_LOG(L"AddPanel", L"[%s] invalid data pModuleList");
    return 0;
  }
  m_spModuleList = pModule;
  CComPtr<IRkData> spControlList;
  pModule->GetChildAt(0, &spControlList);
  if (!spControlList) {
    GCL_LOG(L"AddPanel", L"[%s] invalid data spControlList");
    return 0;
  }
  if (spControlList->GetChildCount() <= 0) {
    GCL_LOG(L"AddPanel", L"[%s] empty data");
    return 0;
  }
  m_bstrDefaultFilterValue.Empty();
  _ClearOptionRows();
  const int nGroups = spControlList->GetChildCount();
  for (int g = 0; g < nGroups; ++g) {
    CComPtr<IRkData> spGroup;
    if (FAILED(spControlList->GetChildAt(g, &spGroup)) || !spGroup) continue;
    CComBSTR bstrGroupDefault = Text(spGroup, L"default_value");
    const CComBSTR bstrGroupDefaultName = Text(spGroup, L"default_name");
    const CComBSTR bstrGroupName = Text(spGroup, L"name");
    const bool bSortGroup = Same(bstrGroupName, L"sort");
    const int nOptions = spGroup->GetChildCount();
    for (int o = 0; o < nOptions; ++o) {
      CComPtr<IRkData> spOption;
      if (FAILED(spGroup->GetChildAt(o, &spOption)) || !spOption) continue;
      const CComBSTR bstrCaption = Text(spOption, L"display_name");
      const CComBSTR bstrName = Text(spOption, L"name");
      const CComBSTR bstrValue = Text(spOption, L"value");
      // An option without a caption gets no button, and it cannot become the default filter value
      // below.
      if (bstrCaption.Length() == 0) continue;
      CComPtr<IPwButton> spButton;
      if (!CreatePwObject<IPwButton>(&spButton.p) || !spButton) continue;
      IPwStackPanel* pParent = m_spSortButtonStackPanel;
      if (!bSortGroup) {
        pParent = m_spSelectButtonStackPanel;
        // The first captioned filter option with a value becomes the default of its group,
        // replacing the record's default_value. If the options hold "" and then "7", the first
        // leaves the member empty and "7" is taken; groups after that keep their own default.
        if (m_bstrDefaultFilterValue.Length() == 0) {
          m_bstrDefaultFilterValue = bstrValue;
          bstrGroupDefault = bstrValue;
        }
      }
      if (FAILED(spButton->Create(pParent, nullptr))) continue;
      const SIZE size = MeasureGuiText(bstrCaption);
      spButton->SetAnchor(L"LEFTCENTER");
      spButton->SetStyle(kNormalLook);
      spButton->SetCaption(bstrCaption, 1);
      SetPwElementCursor(spButton, 3);
      // The width follows the text: a caption measured at 48 gives a button of 108 by 40.
      spButton->SetSize(size.cx + 60, 40);
      spButton->SetName(bstrName);
      spButton->SetMargin(0, 0, 20, 0);
      // A sort option is selected by value alone. A filter option must also match default_name,
      // because options of different names can share a value.
      const bool bSelected =
          Same(bstrGroupDefault, bstrValue) && (bSortGroup || Same(bstrGroupDefaultName, bstrName));
      spButton->SetStyle(bSelected ? kSelectedLook : kNormalLook);
      if (CComQIPtr<IPwEventSupporter> s{spButton.p}) s->AddEventListener(kEventClick, m_eventListener.Get());
      FilterOptionEntry entry{spButton, bstrValue, bstrName, bstrCaption};
      m_mapOptionButtons[spButton.p] = entry;
      m_vecOptionButtons.push_back(entry);
    }
  }
  LONG nChildren = 0;
  m_spSelectButtonStackPanel->GetChildCount(&nChildren);
  if (m_spSelectPanel) m_spSelectPanel->SetHidden(nChildren == 0 ? TRUE : FALSE);
  nChildren = 0;
  m_spSortButtonStackPanel->GetChildCount(&nChildren);
  if (m_spSortPanel) m_spSortPanel->SetHidden(nChildren == 0 ? TRUE : FALSE);
  if (m_pResultGrid) m_pResultGrid->RecycleMovieTemplate();
  EmptyList(m_spResultList);
  // The selection is read from the button styles, so this has to come after the loop that sets
  // them and before the request that uses it.
  m_mapSelection = _GetSelectedFilters();
  return GetFilterContent();
}

// Takes child 0 each time until the row is empty, unhooking the click before the button leaves.
// The map and the vector are cleared with the rows, so no entry remains for a removed button.
void CGuessChasingMovieListPanel::_ClearOptionRows() {
  for (IPwStackPanel* pRow : {m_spSortButtonStackPanel.p, m_spSelectButtonStackPanel.p}) {
    if (!pRow) continue;
    LONG n = 0;
    while (SUCCEEDED(pRow->GetChildCount(&n)) && n != 0) {
      CComPtr<IPwElement> spChild;
      if (FAILED(pRow->GetChildAt(0, &spChild)) || !spChild) break;
      if (CComQIPtr<IPwEventSupporter> s{spChild.p}) s->RemoveEventListener(kEventClick, m_eventListener.Get());
      pRow->RemoveChild(spChild);
    }
  }
  m_mapSelection.clear();
  m_mapOptionButtons.clear();
  m_vecOptionButtons.clear();
}

// The styles are the source of the selection. A selected button without a name goes under the key
// "sort", and if two selected buttons share a name, the later one in row order wins.
FilterMap CGuessChasingMovieListPanel::_GetSelectedFilters() const {
  FilterMap map;
  for (const FilterOptionEntry& e : m_vecOptionButtons) {
    if (GetPwElementStyleName(e.spButton) != kSelectedLook) continue;
    map[e.bstrFilterName.Length() ? e.bstrFilterName : CComBSTR(L"sort")] = e.bstrValue;
  }
  return map;
}

void CGuessChasingMovieListPanel::_SendRequest(const stFilterContentRequest& request) {
  m_contentHelper.UpdateFilterContent(request);
}

// Asks for page 0 of the selection in m_mapSelection, which callers must refresh first. It returns
// 1 once the record is usable, even when an equal request is already out and nothing new is sent.
BOOL CGuessChasingMovieListPanel::GetFilterContent() {
  if (!m_spModuleList) {
    GCL_LOG(L"GetFilterContent", L"[%s] invalid data m_spModuleList");
    return 0;
  }
  CComPtr<IRkData> spControlList;
  m_spModuleList->GetChildAt(0, &spControlList);
  if (!spControlList) {
    GCL_LOG(L"GetFilterContent", L"[%s] invalid data spControlList");
    return 0;
  }
  // Kept because _FetchResultList later reads "interface" from it to find the answer's list.
  m_spControlList = spControlList;
  // The newest selection always asks for page 0: the helper drops the answer
  // of an earlier request still in flight.
  if (!m_strChannelPageID.IsEmpty()) {
    m_nCurPage = 0;
    stFilterContentRequest request;
    request.bstrChannelID = m_strChannelPageID.GetString();
    request.bstrInterface = Text(spControlList, L"interface");
    request.bstrType = Text(spControlList, L"type");
    request.bstrSourceType = Text(spControlList, L"sourceType");
    request.bstrVersion = Text(spControlList, L"version");
    request.nPage = 0;
    request.nPageSize = kPageSize;
    request.nColumnIndex = 0;
    request.mapSelected = m_mapSelection;
    // The same first page already on its way is not asked twice.
    const bool bSame = m_bRequesting && m_lastRequest.nPage == 0 && SameRequest(m_lastRequest, request);
    // bSame has to be worked out before these two assignments, or the request would be compared
    // with itself. Both come before the send, so an answer delivered inside that call would still
    // find them set and clear the flag.
    m_bRequesting = TRUE;
    m_lastRequest = request;
    if (!bSame) _SendRequest(request);
  }
  if (m_pColumnCallBack) m_pColumnCallBack->ShowPageLoading();
  return 1;
}

// A click on the button already selected is ignored, so it neither empties the grid nor repeats
// the request.
HRESULT CGuessChasingMovieListPanel::OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (nEventId != kEventClick) return 0;
  CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(pElement));
  if (!spButton) return 0;
  if (GetPwElementStyleName(spButton) == kSelectedLook) return 0;
  const CString strClicked = NameOf(spButton);
  const bool bSort = strClicked == L"sort";
  for (const auto& [pButton, entry] : m_mapOptionButtons) {
    const bool bOtherSort = NameOf(pButton) == L"sort";
    // The row is told by the button's own name, so options of the sort group must be named "sort".
    // A click in the filter row deselects the other filter buttons, whichever group they came
    // from.
    if (bOtherSort != bSort) continue;
    pButton->SetStyle(pButton == spButton.p ? kSelectedLook : kNormalLook);
  }
  if (m_mapOptionButtons.find(spButton.p) == m_mapOptionButtons.end()) return 0;
  const CComBSTR bstrPage(m_strChannelPageID.GetString());
  ReportUserAction(CComBSTR(L"channel_page"), bstrPage, CComBSTR(L"标签推荐通栏"),
                   CComBSTR(bSort ? L"点击切换排序标签" : L"点击切换筛选标签"), CComBSTR(L"click"), bstrPage);
  m_mapSelection = _GetSelectedFilters();
  // The old selection's results leave the grid at once; the end is the
  // answer's to set.
  if (m_pResultGrid) m_pResultGrid->RecycleMovieTemplate();
  EmptyList(m_spResultList);
  GetFilterContent();
  return 0;
}

// Looks the list up by page id and interface. If nothing is found, m_spResultList becomes null as
// well, so the results of an earlier answer are not shown again.
BOOL CGuessChasingMovieListPanel::_FetchResultList() {
  const CComBSTR bstrInterface = Text(m_spControlList, L"interface");
  CComPtr<IRkData> sp = GetFilterListResult(CComBSTR(m_strChannelPageID.GetString()), bstrInterface);
  if (sp.p != m_spResultList.p) m_spResultList = sp;
  return m_spResultList ? TRUE : FALSE;
}

// The total and the end flag are updated for a failed answer too, because the load state shown
// then depends on m_bIsEnd. Only a successful answer sets m_nCurPage and reaches the grid.
void CGuessChasingMovieListPanel::OnGetFilterContentComplete(ULONG uResultCode, const stFilterContentRequest& request) {
  m_bRequesting = FALSE;
  int nTotal = 0;
  if (_FetchResultList()) nTotal = TotalOf(m_spResultList);
  CString strTotal;
  strTotal.Format(L"共%d个筛选结果", nTotal);
  if (m_spTotalMovieNum) m_spTotalMovieNum->SetText(strTotal.GetString());
  const int nPage = request.nPage;
  const int nPageSize = request.nPageSize;
  // Pages count from 0, so the product is the number of results before this page. With 45 results
  // and 30 a page, page 1 gives 30 and goes on, and page 2 gives 60 and ends. The product is
  // widened first so that it cannot overflow int.
  m_bIsEnd = static_cast<long long>(nPageSize) * nPage >= nTotal ? TRUE : FALSE;
  if (uResultCode != 0) {
    if (m_pColumnCallBack) m_pColumnCallBack->ShowPageLoadState(m_bIsEnd ? 3 : 2);
    return;
  }
  m_nCurPage = nPage;
  if (m_pColumnCallBack) {
    // Taken afresh before _ShowResultList, whose layout and grid use m_nColumns.
    m_nColumns = m_pColumnCallBack->GetColumnCount();
    m_pColumnCallBack->ShowPageLoadState(3);
  }
  if (!m_strChannelPageID.IsEmpty() && _FetchResultList()) _ShowResultList();
}

void CGuessChasingMovieListPanel::OnScrollBarBottom(int) {
  if (m_bIsEnd) {
    if (m_pColumnCallBack) m_pColumnCallBack->ShowPageLoadState(3);
    return;
  }
  // The flag is set from GetFilterContent until an answer comes, so scrolling does not move past
  // the first page of a new selection while that page is still out.
  if (m_bRequesting) return;
  ++m_nCurPage;
  m_lastRequest.nPage = m_nCurPage;
  GCL_LOG(L"OnScrollBarBottom", L"[%s] OnScrollBarBottom");
  if (m_lastRequest.bstrChannelID.Length() == 0) return;
  _SendRequest(m_lastRequest);
  if (m_pColumnCallBack) m_pColumnCallBack->ShowPageLoading();
}

// Joins the selection in map order, as in "sort=5&area=2", for the grid. _Layout runs first, so
// the result panel has its size before cards are made in it.
BOOL CGuessChasingMovieListPanel::_ShowResultList() {
  CString strSelection;
  for (const auto& [name, value] : m_mapSelection) {
    CString strPair;
    strPair.Format(strSelection.IsEmpty() ? L"%s=%s" : L"&%s=%s", name.m_str ? name.m_str : L"",
                   value.m_str ? value.m_str : L"");
    strSelection += strPair;
  }
  _Layout(m_nColumns);
  if (m_pResultGrid) {
    m_pResultGrid->ResetChannelList(m_spResultList, strSelection, m_pPageCallback, this, m_pColumnCallBack);
    return 1;
  }
  // The grid is made once, on the first answer that reaches this point, and later answers only
  // reset its list. Destroy drops it.
  m_pResultGrid = std::make_shared<CFilterMoviesControls>();
  if (!m_pResultGrid) return 1;
  m_pResultGrid->SetContextText(CString());
  const BOOL bCreated =
      m_pResultGrid->Create(m_spResultPanel, m_nPosterKind, m_nColumns, m_pPageCallback, this, m_pColumnCallBack);
  m_pResultGrid->ResetChannelList(m_spResultList, strSelection, m_pPageCallback, this, m_pColumnCallBack);
  return bCreated;
}

void CGuessChasingMovieListPanel::Relayout(int nColumns) {
  m_nColumnCount = nColumns;
  if (!m_spGuessChasingMovieListPanel) return;
  _Layout(nColumns);
  if (m_pResultGrid) m_pResultGrid->Layout(m_nColumns);
}

// Rows are rounded up: 32 results in 5 columns give (32 + 4) / 5 = 7. With cards of 180 by 300 and
// a gap of 20, the result panel is 1020 by 2240, the parent frame 2302 high and the column frame
// 2352. Without a list there are 0 rows and only the extra heights remain.
void CGuessChasingMovieListPanel::_Layout(int nColumns) {
  m_nColumns = nColumns;
  m_nRows = 0;
  if (m_spResultList && nColumns != 0) {
    const int n = m_spResultList->GetChildCount();
    if (n >= 0) m_nRows = static_cast<int>((n + nColumns - 1) / nColumns);
  }
  int h = (m_nCardHeight + 20) * m_nRows;
  if (h < 0) h = 0;
  const int w = (m_nCardWidth + 20) * nColumns + 20;
  if (m_spParentFrame) m_spParentFrame->SetSize(w, h + 62);
  if (m_spColumnFrame) m_spColumnFrame->SetSize(w, h + 112);
  if (m_spResultPanel) m_spResultPanel->SetSize(w, h);
  if (m_spGuessChasingMovieListPanel) m_spGuessChasingMovieListPanel->SetSize(w, h + 62);
  if (m_spFilterPanel) m_spFilterPanel->SetSize(w, 40);
  if (IPwElement* pBottom = m_bottomItemFrame.GetElement()) {
    SIZE size{};
    pBottom->GetSize(&size);
    pBottom->SetSize(w, size.cy);
  }
  RECT rcSelect{};
  BOOL bHidden = FALSE;
  if (m_spSelectPanel) {
    m_spSelectPanel->GetRect(&rcSelect);
    m_spSelectPanel->GetHidden(&bHidden);
  }
  // Pushes the count towards the right end by its first margin. With w at 1020 and a visible
  // filter row ending at 600, the margin is 1020 - 600 - 138 = 282.
  if (m_spTotalMovieNum) m_spTotalMovieNum->SetMargin(w - rcSelect.right - (bHidden ? 88 : 138), 0, 20, 0);
}

// bFlag is only the answer for the case without a grid; it does not affect the cards.
BOOL CGuessChasingMovieListPanel::ResetMovieTemplate(BOOL bFlag, BOOL bForce, BOOL bCardFlag) {
  if (!m_pResultGrid) return bFlag;
  m_pResultGrid->UpdateVisibleCards(bForce, bCardFlag);
  return TRUE;
}

void CGuessChasingMovieListPanel::InVisibleArea(BOOL bForce, BOOL bCardFlag) {
  if (m_pResultGrid) m_pResultGrid->UpdateVisibleCards(bForce, bCardFlag);
}

// The third argument is ignored here, and nExtra is passed on as the card flag.
void CGuessChasingMovieListPanel::ResetCards(BOOL bVisible, BOOL bForce, BOOL, int nExtra) {
  // The column's first and last values.
  ResetMovieTemplate(bVisible, bForce, nExtra);
}

// Reuses the built frame for another page, so the callbacks and the page id are replaced before
// AddPanel sends a request with them. The result tells whether the frame exists, not whether
// AddPanel succeeded; without a record the old rows stay.
BOOL CGuessChasingMovieListPanel::ResetColumnList(const ColumnListBinding& binding) {
  m_pColumnCallBack = binding.pColumnCallBack;
  m_pPageCallback = binding.pPageCallBack;
  m_strChannelPageID = binding.strChannelPageID;
  CColumnContentFrame::ResetParentFrame(binding.pPageCallBack, binding.pColumnCallBack, this);
  m_spData = binding.spColumnList;
  if (!binding.spColumnList || !GetElement()) return GetElement() ? TRUE : FALSE;
  AddPanel(binding.spColumnList);
  return TRUE;
}

// The listener is unbound first, so no click arrives during the teardown. The grid goes before the
// result panel that holds it, and the elements leave their parents before their pointers are
// released.
void CGuessChasingMovieListPanel::Destroy() {
  m_eventListener->UnbindAll();
  if (m_pResultGrid) {
    m_pResultGrid->Destroy();
    m_pResultGrid.reset();
  }
  m_mapSelection.clear();
  m_mapOptionButtons.clear();
  m_vecOptionButtons.clear();
  m_pColumnCallBack = nullptr;
  m_pPageCallback = nullptr;
  for (IPwElement* p :
       {static_cast<IPwElement*>(m_spGuessChasingMovieListPanel.p), static_cast<IPwElement*>(m_spFilterPanel.p),
        static_cast<IPwElement*>(m_spSortPanel.p), static_cast<IPwElement*>(m_spSortButtonStackPanel.p),
        static_cast<IPwElement*>(m_spSelectPanel.p), static_cast<IPwElement*>(m_spSelectButtonStackPanel.p),
        static_cast<IPwElement*>(m_spResultPanel.p), static_cast<IPwElement*>(m_spTotalMovieNum.p),
        static_cast<IPwElement*>(m_spParentFrame.p), static_cast<IPwElement*>(m_spColumnFrame.p)})
    RemoveFromParent(p);
  m_spGuessChasingMovieListPanel.Release();
  m_spFilterPanel.Release();
  m_spSortPanel.Release();
  m_spSortButtonStackPanel.Release();
  m_spSelectPanel.Release();
  m_spSelectButtonStackPanel.Release();
  m_spResultPanel.Release();
  m_spTotalMovieNum.Release();
  m_spParentFrame.Release();
  m_spColumnFrame.Release();
  if (m_spPageElement && m_bottomItemFrame.GetElement()) {
    if (FAILED(m_spPageElement->RemoveChild(m_bottomItemFrame.GetElement())))
      m_spPageElement->RemoveChild(m_bottomItemFrame.GetElement());
  }
  m_bottomItemFrame.Detach();
  CColumnContentFrame::Destroy();
}

RECT CGuessChasingMovieListPanel::GetScrollPanelRect() {
  return GetPwElementRect(m_spResultPanel, RECT{}).rc;
}
// This query and those below go straight to m_pListCallback; without one they answer with an empty
// rectangle, FALSE, an empty weak_ptr or 0.
RECT CGuessChasingMovieListPanel::GetScrollViewRect() {
  return m_pListCallback ? m_pListCallback->GetScrollViewRect() : RECT{};
}
BOOL CGuessChasingMovieListPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pListCallback ? m_pListCallback->IsElementInVisibleArea(pElement) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CGuessChasingMovieListPanel::GetMovieTemplateManager() {
  return m_pListCallback ? m_pListCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}
int CGuessChasingMovieListPanel::GetReservedValue1() {
  return m_pListCallback ? m_pListCallback->GetReservedValue1() : 0;
}
int CGuessChasingMovieListPanel::GetReservedValue2() {
  return m_pListCallback ? m_pListCallback->GetReservedValue2() : 0;
}
BOOL CGuessChasingMovieListPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pListCallback ? m_pListCallback->QueryColumnPanelIsInVisibleArea() : FALSE;
}
