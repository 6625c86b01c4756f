/*
 * Turns a channel's filter selection into paged requests and feeds the answers to a poster grid,
 * or to an empty state with a retry button. Entry points such as a new selection, scrolling and
 * the timers end in one request at a time, sent through the content helper; OnFilterContentResult
 * takes each answer and decides whether to use it, drop it or ask again. The flags for loading,
 * restart, pending refresh and list end are shared by these paths and keep them from overlapping.
 * The channel id must be set before Init, and Init must run before the first result, because the
 * grid takes its poster kind when it is made.
 */
#include "Filters/FilterResultPanel.h"

#include <climits>
#include <string>
#include <string_view>

#include "basalt/RkTimer.h"
#include "com/Number.h"
#include "tallow/Config.h"
#include "tallow/ParseValueParam.h"
#include "win/Time.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "Reports/ReportUserAction.h"
#include "PosterCards/FilterMoviesControls.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIChannelListPage_ChannelListEmptyStackPanel.h"

namespace {

// Timer ids handed to RkTimer and compared in OnTimer; both timers share one callback object, so
// the ids must stay different.
constexpr UINT kOneShotTimer = 2;
constexpr UINT kForcedTimer = 6;
constexpr LONG kClickElementEvent = 4099;
constexpr DWORD kEmptyTextColor = 0xFF888888;

std::wstring_view View(BSTR b) { return lx::com::BstrView(b); }

void SetTextColor(IPwElement* p, DWORD argb) {
  // An element without the static interface is left as it is, with no error to the caller.
  if (CComQIPtr<IPwStatic> sp{p}) sp->SetTextColor(argb);
}

void SetText(IPwElement* p, LPCWSTR szText) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetText(szText);
}

}  // namespace

// The owner is kept as a plain pointer that this class neither counts nor releases. The timer
// callback is bound once here and unbound in Destroy, so timers set after Destroy no longer reach
// OnTimer.
CFilterResultPanel::CFilterResultPanel(IFilterResultCallback* pCallback)
    : m_filterContentHelper(this), m_timerCallback(this), m_eventHelper(this), m_pCallback(pCallback),
      m_strBtnDisplayName(L"") {
  m_timerCallback->BindOnTimer(&CFilterResultPanel::OnTimer);
}

// Destroy may already have been called by the owner; the second run meets released pointers and an
// empty grid pointer.
CFilterResultPanel::~CFilterResultPanel() { Destroy(); }

BOOL CFilterResultPanel::Create(IPwElement* pParent, LPCWSTR szName, BOOL bOwnerShowsEmpty) {
  CComPtr<IPwFrame> spFrame;
  // A missing child leaves the panel without a frame, and Create still returns TRUE. The parent
  // and the empty-state mode are stored either way.
  if (pParent && szName && FindChild<IPwFrame>(pParent, szName, &spFrame)) {
    m_pFrame.Exchange(spFrame);
    m_bAttached = TRUE;
  }
  m_bOwnerShowsEmpty = bOwnerShowsEmpty;
  CComQIPtr<IPwFrame> spParent(pParent);
  if (spParent.p != m_spParentFrame.p) m_spParentFrame = spParent.p;
  if (m_spEmptyText) SetTextColor(m_spEmptyText, kEmptyTextColor);
  return TRUE;
}

// Stores the page and column the cards will be given, and picks the poster kind. The kind is
// compared against m_strChannelPageID as it stands now; a later change of the id does not update
// it.
void CFilterResultPanel::Init(IPwElement*, IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback,
                              const CString& strContextText) {
  m_pPageCallback = pPageCallback;
  m_pColumnCallback = pColumnCallback;
  m_strContextText = strContextText;
  const CString strList = GetConfigString(L"ChannelList", L"VertiChannelList",
                                          L"tv;movie;kvt;dv;variety;cartoon;child;doco;usuk;korea", 1);
  // An empty setting keeps the list from an earlier Init instead of clearing it.
  if (!strList.IsEmpty()) {
    LX_VSP_LOG(L"CFilterResultPanel::Init", L"[%s] strVertiChannelList = %s", strList.GetString());
    m_vecVertiChannels.clear();
    std::vector<std::wstring> pieces;
    Kiro_ParseValueParamToVector(strList.GetString(), pieces, L";");
    for (const auto& p : pieces) m_vecVertiChannels.emplace_back(p.c_str());
  }
  // Kind 2 is for channels named in the list, kind 1 for the rest: with the default setting
  // "movie" gives 2. The kind also sets the card height that OnScrollPosition reckons with.
  m_nPosterKind = 1;
  for (const CString& id : m_vecVertiChannels)
    if (id == m_strChannelPageID) m_nPosterKind = 2;
}

void CFilterResultPanel::SetColumnCount(int nColumns) {
  m_nLayoutColumns = nColumns;
  // Before the grid exists the number is only kept, and _UpdateGrid passes it on at creation. More
  // columns make fewer rows, so the list may now be too short for the view and is checked again.
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumns);
  _CheckFillUp();
}

// Only replaces the kept maps; no request goes out until UpdateFilterResult or another path asks.
void CFilterResultPanel::SetFilterMaps(const FilterMap& values, const FilterMap& texts) {
  if (&values != &m_mapFilterValues) m_mapFilterValues = values;
  if (&texts != &m_mapFilterTexts) m_mapFilterTexts = texts;
}

// Builds a request from the kept selection. The interface key comes from the filter channel id,
// which can differ from the page's own id. The version stays empty here; _SendPageZero fills it
// when a reload wants it.
stFilterContentRequest CFilterResultPanel::_MakeRequest(int nPage) const {
  stFilterContentRequest r;
  r.mapSelected = m_mapFilterValues;
  r.nPage = nPage;
  r.nPageSize = kPageSize;
  r.bstrChannelID = m_strChannelPageID.GetString();
  GetChannelFilterKey(r.bstrInterface, _GetFilterChannelId());
  r.bstrType = _GetFilterType();
  r.bstrSourceType = _GetSourceType();
  r.nColumnIndex = m_nColumnIndex;
  r.bstrVersion = L"";
  return r;
}

// Asks for the page in m_nPageIndex, which callers set beforehand. While a request runs, or
// without a channel id, it only notes that a refresh is wanted, and OnFilterContentResult settles
// that later.
void CFilterResultPanel::_RequestFilterContent() {
  if (!m_bLoading && !m_strChannelPageID.IsEmpty()) {
    m_bRefreshPending = FALSE;
    // Raised before the helper is called, since OnFilterContentResult clears it: set afterwards,
    // it would stay TRUE if the answer came inside the call.
    m_bLoading = TRUE;
    if (m_pCallback) m_pCallback->HideLoadState();
    if (m_nPageIndex == -1) m_nPageIndex = 0;
    m_filterContentHelper.UpdateFilterContent(_MakeRequest(m_nPageIndex));
  } else {
    m_bRefreshPending = TRUE;
  }
  // Stamped even when nothing was sent, so SwitchTryRefreshList measures from the last attempt.
  // The next call starts the forced timer's interval afresh from here.
  m_dwLastRequestTick = GetTickCount();
  OnShowChannelPage();
}

// Sends without the checks of _RequestFilterContent, so callers must make sure that no request is
// running. It does not touch m_nPageIndex either; they have already set it to 0.
void CFilterResultPanel::_SendPageZero(bool bWithVersion) {
  m_bLoading = TRUE;
  if (m_pCallback) m_pCallback->HideLoadState();
  stFilterContentRequest r = _MakeRequest(0);
  if (bWithVersion) r.bstrVersion = CFilterDataHelper::GetFilterVersion(_GetFilterChannelId());
  m_filterContentHelper.UpdateFilterContent(r);
}

// A null map keeps the current one, and a null display name becomes empty. The selection is stored
// even while a request runs, so the restart that follows uses the newest one.
void CFilterResultPanel::UpdateFilterResult(const FilterMap* pValues, const FilterMap* pTexts, BOOL,
                                            BSTR bstrDisplayName) {
  if (pValues && pValues != &m_mapFilterValues) m_mapFilterValues = *pValues;
  if (pTexts && pTexts != &m_mapFilterTexts) m_mapFilterTexts = *pTexts;
  m_strBtnDisplayName = bstrDisplayName ? bstrDisplayName : L"";
  if (m_bLoading) {
    // The running request answers for the old selection: it is dropped and
    // page 0 of this one asked for then.
    m_bRestartPending = TRUE;
    // The latest call wins: a selection made after a RefreshList turns that reload into a request
    // without a version.
    m_bRestartWithVersion = FALSE;
    return;
  }
  _RestartList();
  _RequestFilterContent();
}

void CFilterResultPanel::_RestartList() {
  m_bListEnd = FALSE;
  // Must come before _ClearList, which resets the total only when the index is below 1. From page
  // 3, say, the old total would otherwise stay on show.
  m_nPageIndex = 0;
  m_bFillUpArmed = TRUE;
  _ClearList();
  ShowEmptyState(FALSE, FALSE);
  if (m_spParentFrame && m_pCallback) m_pCallback->OnResultListChanged(TRUE);
}

// Empties the list at once and reloads page 0 with the filter version. During a running request
// the reload is left to OnFilterContentResult, which drops the old answer. Without a channel id
// nothing is sent.
void CFilterResultPanel::RefreshList(BOOL) {
  m_bListEnd = FALSE;
  m_nPageIndex = 0;
  _ClearList();
  _HideEmptyElements();
  if (m_bOwnerShowsEmpty && m_pCallback) m_pCallback->OnResultNotify(FALSE, FALSE);
  if (!m_bLoading && !m_strChannelPageID.IsEmpty()) {
    _SendPageZero(true);
  } else if (m_bLoading) {
    m_bRefreshPending = TRUE;
    m_bRestartPending = TRUE;
    m_bRestartWithVersion = TRUE;
  }
  m_dwLastRequestTick = GetTickCount();
  OnShowChannelPage();
}

// A retry takes the path of a new selection, so it is also deferred while a request runs. The
// display name is cleared, and the card context then starts with a bare "BtnDisplayName=".
void CFilterResultPanel::OnRetryClick(IRkData*) {
  const FilterMap values = m_mapFilterValues, texts = m_mapFilterTexts;
  UpdateFilterResult(&values, &texts, TRUE, CComBSTR(L""));
}

void CFilterResultPanel::OnScrollBarBottom(int) {
  // The index moves only when no request is running; repeated scroll events during a load would
  // otherwise skip pages.
  if (!m_bLoading && !m_bListEnd) {
    ++m_nPageIndex;
    _RequestFilterContent();
  }
  if (m_bListEnd) {
    _ReportReachBottom();
    if (m_pCallback) m_pCallback->ShowLoadState(3);
  }
}

void CFilterResultPanel::OnScrollPosition(int nBottom) {
  if (m_bListEnd || m_bLoading) return;
  const int nCardHeight = m_nPosterKind == 2 ? 300 : 150;
  const int nRows = nBottom / nCardHeight;
  // Asks ahead when the loaded pages hold fewer cards than the rows down to nBottom need, plus 10.
  // With kind 1, 6 columns and page 0 loaded, nBottom 450 gives 3 rows and 28 cards, so 30 are
  // enough; nBottom 900 gives 6 rows and 46 cards, so page 1 is requested.
  if ((m_nPageIndex + 1) * kPageSize < nRows * m_nLayoutColumns + 10) {
    ++m_nPageIndex;
    _RequestFilterContent();
  }
}

int CFilterResultPanel::_TotalOfList() const {
  if (!m_spResultList) return 0;
  // The model stores the total as a number or as its text.
  if (m_spResultList->GetValueType(L"iTotalVideo") != RkValue_String)
    return rk_record::Number(m_spResultList, L"iTotalVideo");
  const CString strTotal = rk_record::Text(m_spResultList, L"iTotalVideo");
  long long n = 0;
  // Text that is not a whole number from 0 to INT_MAX counts as 0, which also keeps the cast below
  // in range.
  if (!lx::ParseWholeNumber(std::wstring_view(strTotal.GetString()), 0, INT_MAX, n)) return 0;
  return static_cast<int>(n);
}

// Handles an answer in a fixed order: a wanted restart discards it, a pending refresh compares it
// with the owner's selection, and only then is it shown. The owner is told the total, the end and
// the load state last, when the list is already bound.
void CFilterResultPanel::OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) {
  if (!pRequest) return;
  // Copied so that page and size remain valid while callbacks and new requests run below.
  const stFilterContentRequest answered = *pRequest;
  const BOOL bWasPending = m_bRefreshPending;
  m_bLoading = FALSE;
  // Holds back _CheckFillUp, which UpdateResultList reaches through _UpdateGrid: m_bListEnd is not
  // yet known for this answer. The fill-up is decided at the end of this method instead.
  m_bResultHandled = FALSE;
  BOOL bHasData = TRUE;
  if (m_bRestartPending) {
    // A newer selection or a reload: this answer is of the old one.
    m_bRestartPending = FALSE;
    const bool bWithVersion = m_bRestartWithVersion != FALSE;
    m_bRestartWithVersion = FALSE;
    m_bRefreshPending = FALSE;
    _RestartList();
    _SendPageZero(bWithVersion);
    m_dwLastRequestTick = GetTickCount();
    OnShowChannelPage();
    return;
  }
  // A refresh was wanted meanwhile. If the owner's selection still matches the answered one, this
  // answer serves for it and no second request is sent. An empty selection never counts as a
  // match, so it is asked for again.
  if (bWasPending) {
    m_bRefreshPending = FALSE;
    stFilterContentRequest current;
    GetFilterContentRequest(&current);
    if (!_IsSameRequest(answered, current)) {
      _RequestFilterContent();
      return;
    }
  }
  if (nResultCode == 0) {
    m_nPageIndex = answered.nPage;
    UpdateResultList();
    _HideEmptyElements();
    if (m_bOwnerShowsEmpty && m_pCallback) m_pCallback->OnResultNotify(FALSE, FALSE);
    m_bListEnd = answered.nPageSize >= _TotalOfList() ? TRUE : FALSE;
    _ReportReachBottom();
    if (m_pCallback) m_pCallback->ShowLoadState(3);
  } else {
    // Only a failed first page replaces the cards with the empty state; when a later page fails,
    // the cards already loaded stay. The load state 0 set here is followed below by 3 for no
    // result or 2 for a failure.
    if (m_nPageIndex <= 0) {
      if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
      bHasData = FALSE;
      const BOOL bNoResult = nResultCode == kNoResult;
      if (bNoResult) UpdateResultList();
      _ShowEmptyState(TRUE, bNoResult);
      if (m_bOwnerShowsEmpty && m_pCallback) m_pCallback->OnResultNotify(TRUE, bNoResult);
      if (m_pCallback) m_pCallback->ShowLoadState(0);
    }
    // No result on a later page means the pages have run out. Other failures leave m_bListEnd
    // alone, so scrolling can ask again.
    if (nResultCode == kNoResult) {
      m_bListEnd = TRUE;
      if (m_pCallback) m_pCallback->ShowLoadState(3);
    } else if (m_pCallback) {
      m_pCallback->ShowLoadState(2);
    }
    _ReportReachBottom();
  }
  int nTotal = _TotalOfList();
  if (nResultCode == 0) m_bListEnd = answered.nPageSize >= nTotal ? TRUE : FALSE;
  m_bResultHandled = TRUE;
  if (!bHasData) nTotal = 0;
  m_nTotalCount = nTotal;
  if (m_pCallback) m_pCallback->SetResultTotal(nTotal);
  if (m_bListEnd && m_pCallback) {
    m_pCallback->UpdateScrollBar(TRUE);
    // TRUE when the results do not fill one row: with 6 columns, a total of 4 gives TRUE and 6
    // gives FALSE.
    m_pCallback->OnResultListChanged(nTotal < m_nLayoutColumns ? TRUE : FALSE);
  }
  if (m_pCallback) m_pCallback->OnResultEmpty(m_bListEnd);
  // Fetches a further page when the first leaves the view partly empty. Once disarmed, no page is
  // added this way until _RestartList arms it again.
  if (GetElement() && !m_bListEnd && bHasData && m_bResultHandled && _IsShorterThanView() && m_bFillUpArmed) {
    ++m_nPageIndex;
    _RequestFilterContent();
    m_bFillUpArmed = FALSE;
  }
}

// Compares channel, interface key, column and selection; page, page size and version are left out,
// since they do not change what was selected. Equal sizes plus every name found with the same
// value make the two maps equal.
bool CFilterResultPanel::_IsSameRequest(const stFilterContentRequest& a, const stFilterContentRequest& b) {
  if (View(a.bstrChannelID) != View(b.bstrChannelID) || View(a.bstrInterface) != View(b.bstrInterface)) return false;
  if (a.nColumnIndex != b.nColumnIndex) return false;
  if (a.mapSelected.empty() || a.mapSelected.size() != b.mapSelected.size()) return false;
  for (const auto& [name, value] : a.mapSelected) {
    auto it = b.mapSelected.find(name);
    if (it == b.mapSelected.end() || View(it->second.m_str) != View(value.m_str)) return false;
  }
  return true;
}

// Describes what the owner has selected now, not what this panel has kept, so a stale answer can
// be recognised. Without an owner the output is left untouched.
void CFilterResultPanel::GetFilterContentRequest(stFilterContentRequest* pOut) {
  if (!pOut || !m_pCallback) return;
  *pOut = _MakeRequest(0);
  pOut->nPageSize = 0;
  pOut->mapSelected.clear();
  m_pCallback->GetFilterParams(pOut->mapSelected);
}

void CFilterResultPanel::UpdateResultList() {
  if (!m_strChannelPageID.IsEmpty() && _BindResultList()) _UpdateGrid();
}

// Looks the list up afresh on each call. When none is found the old pointer is dropped too, and
// _TotalOfList then gives 0.
bool CFilterResultPanel::_BindResultList() {
  CComBSTR bstrKey;
  GetChannelFilterKey(bstrKey, _GetFilterChannelId());
  m_spResultList = GetFilterListResult(CComBSTR(m_strChannelPageID.GetString()), bstrKey);
  return m_spResultList != nullptr;
}

// Joins the display name and the chosen captions in map order. Name "Hot" with area "全部" and year
// "2020" gives "BtnDisplayName=Hot_year=2020": an empty caption or "全部" (all) narrows nothing and
// is skipped.
CString CFilterResultPanel::GetCardContext() const {
  CString str = L"BtnDisplayName=";
  str += m_strBtnDisplayName.m_str ? m_strBtnDisplayName.m_str : L"";
  for (const auto& [name, caption] : m_mapFilterTexts) {
    if (caption.Length() == 0 || View(caption.m_str) == L"全部") continue;
    str += L"_";
    str += name.m_str ? name.m_str : L"";
    str += L"=";
    str += caption.m_str;
  }
  return str;
}

BOOL CFilterResultPanel::_UpdateGrid() {
  BOOL bResult = TRUE;
  const CString strContext = GetCardContext();
  // The grid is made with the first result and kept until Destroy. Poster kind and context text
  // are given only here, so changing them later does not reach an existing grid.
  if (!m_spMoviesControls) {
    m_spMoviesControls = std::make_shared<CFilterMoviesControls>();
    m_spMoviesControls->SetContextText(m_strContextText);
    bResult = m_spMoviesControls->Create(GetElement(), m_nPosterKind, m_nLayoutColumns, m_pPageCallback, this,
                                         m_pColumnCallback);
  }
  m_spMoviesControls->ResetChannelList(m_spResultList, strContext, m_pPageCallback, this, m_pColumnCallback);
  _CheckFillUp();
  return bResult;
}

// Tells the owner that the height may have changed, then applies the same fill-up rule as
// OnFilterContentResult. It does nothing more while an answer is still being worked through.
void CFilterResultPanel::_CheckFillUp() {
  if (m_pCallback) m_pCallback->UpdateScrollBar(FALSE);
  if (GetElement() && !m_bLoading && m_bResultHandled && !m_bListEnd && _IsShorterThanView() && m_bFillUpArmed) {
    ++m_nPageIndex;
    _RequestFilterContent();
    m_bFillUpArmed = FALSE;
  }
}

// Without a page callback or an element the answer is false, so no extra page is requested for a
// panel that cannot be measured. A list exactly as high as the view is not shorter.
bool CFilterResultPanel::_IsShorterThanView() const {
  if (!m_pPageCallback || !GetElement()) return false;
  SIZE size{};
  GetSize(size);
  const RECT rc = m_pPageCallback->GetScrollViewRect();
  return size.cy < rc.bottom - rc.top;
}

// Does nothing when the list cannot be found. The cards go back first, while the records they were
// made from are still in the list.
void CFilterResultPanel::_ClearList() {
  if (!_BindResultList()) return;
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
  m_spResultList->Clear();
  if (m_nPageIndex < 1) {
    m_spResultList->SetInt(L"iTotalVideo", 0);
    if (m_pCallback) m_pCallback->SetResultTotal(0);
  }
}

CComPtr<IPwElement> CreateChannelListEmptyStackPanel(IPwElement* pParent) {
  CComPtr<IPwElement> spRoot;
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListPage_ChannelListEmptyStackPanel>();
  if (!spLayout) return spRoot;
  spLayout->Create(pParent);  // a partial build keeps the root it made
  spRoot = spLayout->GetRoot();
  return spRoot;
}

// Builds the empty state inside the holder that the parent frame must contain. It returns TRUE
// once the root exists, even if the text or button was not found; _ShowEmptyState then shows
// nothing.
BOOL CFilterResultPanel::CreateStateView() {
  if (!m_spParentFrame) return FALSE;
  m_spEmptyHolder = FindChildFramePtr(m_spParentFrame, L"ChannelListEmptyStackPanelHolder");
  if (!m_spEmptyHolder) return FALSE;
  m_spEmptyRoot = CreateChannelListEmptyStackPanel(m_spEmptyHolder);
  if (!m_spEmptyRoot) return FALSE;
  m_spEmptyRoot->FindChild(L"text", &m_spEmptyText);
  m_spEmptyRoot->FindChild(L"ButtonRetry", &m_spRetryButton);
  if (m_spEmptyText) SetTextColor(m_spEmptyText, kEmptyTextColor);
  if (m_spRetryButton) m_eventHelper.AddEventListener(m_spRetryButton, kClickElementEvent, &CFilterResultPanel::OnRetryClick);
  return m_spEmptyRoot != nullptr;
}

void CFilterResultPanel::_ShowEmptyState(BOOL bShow, BOOL bNoResult) {
  // Built on first need; hiding never builds it.
  if (bShow && !m_spEmptyRoot) CreateStateView();
  if (!m_spEmptyRoot || !m_spRetryButton || !m_spEmptyText) return;
  if (bShow) {
    m_spRetryButton->SetHidden(FALSE);
    // No result suggests dropping some filters; any other failure says that loading failed.
    SetText(m_spEmptyText, bNoResult ? L"建议您减少一些筛选条件" : L"很抱歉，加载失败了");
    if (m_spEmptyHolder) m_spEmptyHolder->SetHidden(FALSE);
    m_spEmptyRoot->SetHidden(FALSE);
  } else {
    _HideEmptyElements();
  }
}

void CFilterResultPanel::_HideEmptyElements() {
  if (!m_spEmptyRoot || !m_spRetryButton || !m_spEmptyText) return;
  if (m_spEmptyHolder) m_spEmptyHolder->SetHidden(TRUE);
  m_spEmptyRoot->SetHidden(TRUE);
}

// Changes the panel's own elements and also informs the owner, unlike _ShowEmptyState, whose
// caller does that itself.
void CFilterResultPanel::ShowEmptyState(BOOL bShow, BOOL bNoResult) {
  _ShowEmptyState(bShow, bNoResult);
  if (m_bOwnerShowsEmpty && m_pCallback) m_pCallback->OnResultNotify(bShow, bNoResult);
  if (bShow && m_pCallback) m_pCallback->ShowLoadState(0);
}

void CFilterResultPanel::HideStateView() {
  _HideEmptyElements();
  if (m_bOwnerShowsEmpty && m_pCallback) m_pCallback->OnResultNotify(FALSE, FALSE);
}

BOOL CFilterResultPanel::IsEmptyStateShown() const {
  // Starts as hidden, so a root that gives no answer counts as not shown.
  BOOL bHidden = TRUE;
  if (m_spEmptyRoot) m_spEmptyRoot->GetHidden(&bHidden);
  return m_spEmptyRoot && !bHidden;
}

// Finds the id that filter data is kept under. For a channel whose "mulfilter" is "1" it is the
// "datakey" of the channel's default child node; when the tree or one of those nodes is missing,
// the page's own id serves.
CComBSTR CFilterResultPanel::_GetFilterChannelId() const {
  CComBSTR bstrId(m_strChannelPageID.GetString());
  if (lx::com::BstrView(GetChannelMulFilter(bstrId)) != L"1") return bstrId;
  CComPtr<IDromelFilterNode> spRoot = GetFilterTreeRoot();
  CComPtr<IDromelFilterNode> spChannel;
  if (!spRoot || spRoot->GetNodeByName(bstrId, FALSE, &spChannel) != S_OK || !spChannel) return bstrId;
  CComPtr<IDromelFilterNode> spType = FindFilterChild(spChannel, FilterNodeDefault(spChannel));
  if (!spType) return bstrId;
  CComBSTR bstrKey;
  spType->GetText(L"datakey", &bstrKey);
  return bstrKey;
}

CComBSTR CFilterResultPanel::_GetFilterType() const {
  return CComBSTR(ChannelAttribute(m_strChannelPageID, L"filtertype", TRUE).GetString());
}

CComBSTR CFilterResultPanel::_GetSourceType() const {
  const CString str = ChannelAttribute(m_strChannelPageID, L"sourcetype", TRUE);
  // Only "1", "2" and "3" pass; an empty or other value, such as "4", becomes "1".
  if (str == L"1" || str == L"2" || str == L"3") return CComBSTR(str.GetString());
  return CComBSTR(L"1");
}

void CFilterResultPanel::_ReportReachBottom() {
  if (!m_pCallback) return;
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  ReportUserAction(L"channel_list_page", bstrId, L"content_area", L"触底", L"click", bstrId);
}

void CFilterResultPanel::SetParentMargin(const RECT& rc) {
  if (m_spParentFrame) m_spParentFrame->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}

void CFilterResultPanel::RecycleCards() {
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
}

void CFilterResultPanel::UpdateVisibleCards(BOOL bForce, BOOL bCardFlag) {
  if (m_spMoviesControls) m_spMoviesControls->UpdateVisibleCards(bForce, bCardFlag);
}

int CFilterResultPanel::GetGridCellCount() const { return m_spMoviesControls ? m_spMoviesControls->GetCellCount() : 0; }
int CFilterResultPanel::GetGridStyle() const { return m_spMoviesControls ? m_spMoviesControls->GetCardKind() : 0; }

BOOL CFilterResultPanel::HasColumnData() {
  // The order matters: binding fills m_spResultList, and only a successful bind allows the child
  // count to be read. The call therefore also refreshes the kept list pointer.
  return !m_strChannelPageID.IsEmpty() && _BindResultList() && m_spResultList->GetChildCount() != 0;
}

void CFilterResultPanel::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  m_nNetConnectionState = bConnected;
  if (bConnected != 0) {
    // Erasing first restarts the wait: two connects within a second lead to one request, 1000 ms
    // after the second. A disconnect leaves a waiting timer in place.
    RkTimer::EraseTimerCallback(m_timerCallback, kOneShotTimer);
    RkTimer::SetTimeout(1000, m_timerCallback, kOneShotTimer);
  }
}

// Also called after requests, so the forced refresh counts from the latest one. The default of
// 21600000 ms is 6 hours; a setting of 60000 or less starts no timer and leaves a running one
// alone.
void CFilterResultPanel::OnShowChannelPage() {
  const int nInterval = GetConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", 21600000, 1);
  if (nInterval >= 60001) {
    RkTimer::EraseTimerCallback(m_timerCallback, kForcedTimer);
    RkTimer::SetInterval(static_cast<UINT>(nInterval), m_timerCallback, kForcedTimer);
  }
}

void CFilterResultPanel::OnHideChannelPage(BOOL) { RkTimer::EraseTimerCallback(m_timerCallback, kForcedTimer); }

HRESULT CFilterResultPanel::OnTimer(UINT nTimerId) {
  // VARIANT_TRUE is -1, whose low word is 0xFFFF, so the forced refresh goes out only while the
  // stored flag says connected. The one-shot timer needs no such test, being set on a connect.
  const bool bForcedDue = nTimerId == kForcedTimer && static_cast<WORD>(m_nNetConnectionState) == 0xFFFF;
  if (bForcedDue || nTimerId == kOneShotTimer) _RequestFilterContent();
  return S_OK;
}

void CFilterResultPanel::SwitchTryRefreshList() {
  LX_VSP_LOG(L"CFilterResultPanel::SwitchTryRefreshList", L"[%s] enter");
  const int nInterval = GetConfigInt(L"TimingUpdateList", L"ShowUpdateIntervalMS", 900000, 1);
  // Unsigned subtraction survives the wrap of GetTickCount: from 0xFFFFF000 to 0x1000 is 0x2000,
  // or 8192 ms. The default interval is 15 minutes, and settings up to 60000 turn this refresh
  // off.
  if (static_cast<DWORD>(GetTickCount() - m_dwLastRequestTick) > static_cast<DWORD>(nInterval) && nInterval > 60000) {
    const FilterMap values = m_mapFilterValues, texts = m_mapFilterTexts;
    UpdateFilterResult(&values, &texts, TRUE, CComBSTR(L""));
  }
}

// The grid compares this with the owner's view rectangle, which the page
// answers relative to the host window: both must be in the same space.
RECT CFilterResultPanel::GetScrollPanelRect() { return GetPwElementRect(GetElement(), RECT{}).rc; }

RECT CFilterResultPanel::GetScrollViewRect() {
  if (!m_pCallback) return RECT{};
  RECT rc = m_pCallback->GetScrollViewRect();
  // Visible filter options cover the upper part of the view: a top of 100 with a panel 80 high
  // becomes 180.
  if (!m_pCallback->IsFilterOptionsHidden()) rc.top += m_pCallback->GetFilterPanelSize().cy;
  return rc;
}

BOOL CFilterResultPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pCallback ? m_pCallback->IsElementInVisibleArea(pElement) : FALSE;
}

std::weak_ptr<CMovieTemplateManager> CFilterResultPanel::GetMovieTemplateManager() {
  return m_pCallback ? m_pCallback->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}

int CFilterResultPanel::GetReservedValue1() { return m_pCallback ? m_pCallback->GetReservedValue1() : 0; }
int CFilterResultPanel::GetReservedValue2() { return m_pCallback ? m_pCallback->GetReservedValue2() : 0; }

BOOL CFilterResultPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pCallback ? m_pCallback->IsElementInVisibleArea(GetElement()) : FALSE;
}

void CFilterResultPanel::Destroy() {
  // Timers go first, so that no OnTimer call can start a request while the members below are being
  // released.
  RkTimer::EraseTimerCallback(m_timerCallback, 0);
  m_timerCallback->UnbindAll();
  m_spResultList.Release();
  m_eventHelper.RemoveAllListeners();
  m_spParentFrame.Release();
  if (m_spMoviesControls) {
    // Destroyed explicitly because GetMoviesControls hands out the shared pointer: another holder
    // could keep the object alive after the reset.
    m_spMoviesControls->Destroy();
    m_spMoviesControls.reset();
  }
  m_spEmptyRoot.Release();
  m_spEmptyText.Release();
  m_spRetryButton.Release();
  m_spEmptyHolder.Release();
  Detach();
}
