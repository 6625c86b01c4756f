/*
 * Builds and runs the panel in which the user picks a channel's filters: rows of option buttons, a
 * sort panel, tags for the selected options and a fold button. Create binds to the named elements
 * of the layout and SetChannelId takes the channel's definition node. The rows are built when the
 * definitions arrive, by way of either completion method and _OnDefinitionsArrived. Clicks come
 * back through OnPwEvent, which finds its way by event id, and the button containers are cleared
 * whenever the rows are.
 */
#include "Filters/FilterPanel.h"

#include <string>
#include <string_view>
#include <utility>

#include "basalt/RkData.h"
#include "pw/Pw.h"
#include "Reports/ReportUserAction.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIChannelListPage_EmptyFrame.h"

namespace {

constexpr LONG kClickEvent = 290;
constexpr LONG kLinkClickEvent = 704;
constexpr LONG kOptionHeight = 24;  // the option buttons' height

std::wstring_view View(BSTR b) { return lx::com::BstrView(b); }

// COM guarantees one IUnknown pointer per object, while other interface pointers to the same
// object may differ. That makes this pointer fit to be a map key: a button stored as IPwButton can
// be found again from an IPwElement.
CComPtr<IUnknown> Identity(IUnknown* p) {
  CComPtr<IUnknown> sp;
  if (p) p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&sp));
  return sp;
}

void RemoveAllChildren(IPwElement* pPanel) {
  if (!pPanel) return;
  for (;;) {
    // The count is read afresh and index 0 taken each time, so the loop relies on Destroy removing
    // the child from the panel.
    LONG n = 0;
    pPanel->GetChildCount(&n);
    if (n <= 0) return;
    CComPtr<IPwElement> spChild;
    // Leaving here keeps a child that cannot be fetched from holding the loop forever.
    if (FAILED(pPanel->GetChildAt(0, &spChild)) || !spChild) return;
    spChild->Destroy();
  }
}

void Register(IPwElement* pElement, LONG nEventId, IPwEventListener* pListener) {
  CComQIPtr<IPwEventSupporter> spSupporter(pElement);
  if (spSupporter) spSupporter->AddEventListener(nEventId, pListener);
}

int FrameHeight(const CJtPwFrame& frame) {
  if (!frame.GetElement()) return 0;
  SIZE size{};
  frame.GetSize(size);
  return size.cy;
}

}  // namespace

// Appends to vecOut without clearing it and drops empty pieces: "a&&b&" adds "a" and "b". This
// differs from CFilterDataHelper::SplitFixedFilterNames, which keeps an entry for an empty piece.
void SplitFilterString(const CComBSTR& bstrText, std::vector<CComBSTR>& vecOut) {
  const std::wstring text(View(bstrText.m_str));
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t amp = text.find(L'&', start);
    const std::size_t end = amp == std::wstring::npos ? text.size() : amp;
    if (end > start) vecOut.emplace_back(text.substr(start, end - start).c_str());
    if (amp == std::wstring::npos) break;
    start = amp + 1;
  }
}

// Only titles of two or three characters change: "ABC" becomes "ABC ", and "AB" becomes "A  B "
// with two spaces inside and one after. Others, the empty one included, come back as they are.
CComBSTR PadFilterTitle(const CComBSTR& bstrCaption) {
  const std::wstring c(View(bstrCaption.m_str));
  if (c.size() == 3) return CComBSTR((c + L" ").c_str());
  if (c.size() == 2) return CComBSTR((std::wstring(1, c[0]) + L"  " + c[1] + L" ").c_str());
  return CComBSTR(c.c_str());
}

// For a measured width of 40, a caption with an ASCII digit gives 60, a plain caption of the
// "type" filter gives 44, and one that is both gives 54. The height is unchanged.
SIZE FilterTagTextSize(SIZE measured, const CComBSTR& bstrCaption, const CComBSTR& bstrFilterName) {
  LONG w = measured.cx + 10;
  if (std::wstring(View(bstrCaption.m_str)).find_first_of(L"0123456789") != std::wstring::npos) w += 10;
  if (SameFilterText(bstrFilterName, L"type")) w -= 6;
  return SIZE{w, measured.cy};
}

// The member objects receive the panel while it is still under construction; CFilterDataHelper's
// constructor only stores that pointer. The text members start as empty strings.
CFilterPanel::CFilterPanel(IFilterPanelCallback* pCallback)
    : m_eventListener(this),
      m_eventHelper(this),
      m_pCallback(pCallback),
      m_filterDataHelper(this),
      m_bstrHotFilterLabel(L""),
      m_bstrHotFilterNames(L""),
      m_bstrHotFilterIds(L""),
      m_sortPanel(this),
      m_bstrFixedSort(L"") {}

CFilterPanel::~CFilterPanel() { Destroy(); }

// Returns TRUE even when the named frame is not found, so the result does not tell whether the
// panel is attached. Later methods test GetElement() or the member pointers instead.
BOOL CFilterPanel::Create(IPwElement* pParent, BSTR bstrName, int nLayoutColumns, BOOL bBrowserStyle,
                          BOOL bTopFilterStyle) {
  CComPtr<IPwFrame> spFrame;
  if (pParent && bstrName && FindChild<IPwFrame>(pParent, bstrName, &spFrame)) {
    m_pFrame.Exchange(spFrame);
    m_bAttached = TRUE;
  }
  // Unbinding first keeps a repeated Create from leaving an earlier binding in place.
  m_eventListener->UnbindAll();
  m_eventListener->BindOnPwEvent(&CFilterPanel::OnPwEvent);
  m_spParent = pParent;
  Show(0);
  m_bBrowserStyle = bBrowserStyle;
  m_bTopFilterStyle = bTopFilterStyle;
  if (IPwElement* pFrame = GetElement()) {
    pFrame->SetName(L"m_pFilterFrame");
    FindChild<IPwStackPanel>(pFrame, L"FilterTypePanel", &m_spTypePanel);
    m_sortPanel.Create(pFrame, L"FilterSortPanel", bTopFilterStyle, bBrowserStyle);
    FindChild<IPwStackPanel>(pFrame, L"FilterSelectedPanel", &m_spSelectedPanel);
  }
  if (pParent) {
    FindChild<IPwStatic>(pParent, L"nametext", &m_spNameText);
    CComPtr<IPwButton> spFold;
    // The fold button is optional: it is attached only if the parent has one, and GetButton is
    // tested below before a listener is added.
    if (FindChild<IPwButton>(pParent, L"stretch_filter_panel", &spFold))
      m_btnFold.Attach(pParent, L"stretch_filter_panel", FALSE, FALSE);
  }
  if (IPwButton* pFold = m_btnFold.GetButton())
    m_eventHelper.AddEventListener(pFold, kClickEvent, &CFilterPanel::OnFoldButtonClick);
  // Comes last because it sizes the type panel and updates the sort panel, both of which are
  // looked up above.
  Layout(nLayoutColumns);
  return TRUE;
}

void CFilterPanel::SetChannelId(BSTR bstrChannelId) {
  m_bstrChannelId = bstrChannelId;
  m_spFilterData.Release();
  // The rows are later built from the node taken here, as _OnDefinitionsArrived does not look it
  // up again. With a null node no filter rows are added.
  m_spFilterData = GetChannelFilterList(m_bstrChannelId);
  m_sortPanel.SetChannelId(bstrChannelId);
}

void CFilterPanel::OnGetFilterDataComplete(BSTR bstrChannelId, BOOL bSuccess) {
  CComBSTR bstrId;
  // The panel owns the incoming id: Attach makes bstrId free it on every return path. The callback
  // gets a separate copy, which becomes its own to free.
  bstrId.Attach(bstrChannelId);
  // This is passed on before the channel check, so the owner also hears of answers for a channel
  // the panel has left.
  if (m_pCallback) m_pCallback->OnFilterSelectionSync(CComBSTR(bstrId).Detach(), bSuccess);
  // An answer for a channel the panel has left builds nothing.
  if (View(bstrId.m_str) != View(m_bstrChannelId.m_str)) return;
  _OnDefinitionsArrived(L"CFilterPanel::OnGetFilterDataComplete", bSuccess);
}

// Here the id stays the caller's: it is only read, not freed. Unlike OnGetFilterDataComplete, this
// path does not call OnFilterSelectionSync.
void CFilterPanel::OnFilterDataCompleted2(BSTR bstrChannelId, BOOL bSuccess) {
  if (View(bstrChannelId) != View(m_bstrChannelId.m_str)) return;
  _OnDefinitionsArrived(L"CFilterPanel::OnFilterDataCompleted2", bSuccess);
}

void CFilterPanel::_OnDefinitionsArrived(LPCWSTR szFunction, BOOL bSuccess) {
  if (!bSuccess) {
    LX_VSP_LOG(szFunction, L"[%s]获取筛选数据出错");
    // A failure leaves the existing rows and their buttons as they were and only brings up the
    // failure frame.
    ShowLoadFailed(TRUE);
    return;
  }
  if (m_spLoadFailedFrame) {
    m_spLoadFailedFrame->SetMargin(0, FrameHeight(*this), 0, 0);
    m_spLoadFailedFrame->SetHidden(TRUE);
  }
  m_bstrMulFilter = m_filterDataHelper.GetMulFilter(m_bstrChannelId);
  if (m_bstrFixedSort.Length() > 0) m_sortPanel.SetSortValue(m_bstrFixedSort);
  m_sortPanel.RefreshSortButtons();
  // _AddFilterRow only appends, so without this step the old rows would stay above the new ones.
  _ClearOptionRows();
  if (View(m_bstrMulFilter.m_str) == L"1")
    _BuildTypeRows();
  else
    _BuildFilterRows(m_spFilterData);
  if (m_spFilterData) {
    if (FilterNodeLinkedMode(m_spFilterData) == 2)
      _FocusFiltersFromData();
    else
      ResetFilterButtons();
  }
  // The tags were already filled while the rows were built; they are filled again because the step
  // above may have changed the selection.
  _UpdateSelectedTags(_GetSelectedOptions());
  if (m_pCallback) {
    FilterMap texts, values;
    GetSelectedFilterNames(texts);
    GetSelectedFilterValues(values);
    // Both maps are locals, so the pointers are good only during this call and the callback must
    // copy what it wants to keep.
    m_pCallback->OnFilterDataReady(&values, &texts);
  }
  _NotifyLinkedSelection();
}

void CFilterPanel::_ClearOptionRows() {
  // Destroying the elements and clearing both containers belong together: an entry left behind
  // would refer to a button no longer in the panel.
  RemoveAllChildren(m_spTypePanel);
  m_mapOptionButtons.clear();
  m_vecOptionButtons.clear();
}

void CFilterPanel::_ClearSelectedTags() {
  RemoveAllChildren(m_spSelectedPanel);
  m_mapCloseButtons.clear();
}

void CFilterPanel::_BuildFilterRows(IDromelFilterNode* pNode) {
  if (pNode) {
    LONG n = 0;
    pNode->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IDromelFilterNode> spChild;
      if (FAILED(pNode->GetChildAt(i, &spChild)) || !spChild) continue;
      // The "sort" filter gets no row here, as sorting has its own panel.
      if (View(FilterNodeId(spChild)) == L"sort") continue;
      _AddFilterRow(spChild);
    }
  }
  // Reached for a null node too, so the tags and the hot filter are brought up to date even when
  // no rows were added.
  _UpdateSelectedTags(_GetSelectedOptions());
  // The hot filter is applied last, once the option buttons it selects among exist.
  SelectHotFilter(m_bstrHotFilterLabel, m_bstrHotFilterNames, m_bstrHotFilterIds);
}

void CFilterPanel::_BuildTypeRows() {
  if (!m_spFilterData) return;
  LONG n = 0;
  m_spFilterData->GetChildCount(&n);
  // The root is treated as a filter whose options are the types. With types "film" and "tv" and
  // the default "tv", the first row offers both and the rows after it are the filters of "tv".
  if (n > 0) _AddFilterRow(m_spFilterData);
  const CComBSTR bstrType = FilterNodeDefault(m_spFilterData);
  CComPtr<IDromelFilterNode> spType;
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spChild;
    if (FAILED(m_spFilterData->GetChildAt(i, &spChild)) || !spChild) continue;
    // The loop runs on after a match, so of two types with the same id the last is taken. Without
    // a match spType stays null and only the type row is shown.
    if (SameFilterText(FilterNodeId(spChild), bstrType)) spType = spChild;
  }
  _BuildFilterRows(spType);
}

void CFilterPanel::_AddFilterRow(IDromelFilterNode* pFilter) {
  // The title font is made for the first row and shared by later ones; if that fails, the next row
  // tries again.
  if (!m_spTitleFont && CreatePwObject<IPwFont>(&m_spTitleFont) && m_spTitleFont) {
    m_spTitleFont->SetFontSize(10);
    m_spTitleFont->SetWeight(800);
    m_spTitleFont->SetFaceName(L"Tahoma");
  }
  CComPtr<IPwFrame> spRow;
  if (!m_spTypePanel || !CreateCoreObject<IPwFrame>(&spRow.p) || !spRow) return;
  if (FAILED(spRow->Create(nullptr, nullptr)) || FAILED(m_spTypePanel->AddChild(spRow, 0))) {
    // A row that could not be created or added has no place in the panel, so it is destroyed here.
    spRow->Destroy();
    return;
  }
  spRow->SetName(L"TypeFrame");
  spRow->SetAnchor(L"TOPLEFT,RIGHT");

  const CComBSTR bstrId = FilterNodeId(pFilter);
  const CComBSTR bstrDefault = FilterNodeDefault(pFilter);
  CComPtr<IRkData> spData;
  if (SUCCEEDED(Util::Data::CreateRkData(&spData)) && spData) {
    // The filter id is stored with a closing ";", so "area" is kept as "area;".
    spData->SetString(L"filterName", (std::wstring(View(bstrId.m_str)) + L";").c_str());
    spRow->SetProperties(spData);
  }

  CComPtr<IPwStatic> spTitle;
  // The title may be missing: if this fails, the row goes on with its options alone.
  if (CreatePwObject<IPwStatic>(&spTitle) && spTitle && SUCCEEDED(spTitle->Create(nullptr, nullptr)) &&
      SUCCEEDED(spRow->AddChild(spTitle, 0))) {
    spTitle->SetSize(m_bBrowserStyle ? 0 : 52, 0);
    // A width of 0 would size the title by its text over the options: the
    // browser style has no row titles.
    if (m_bBrowserStyle) spTitle->SetHidden(TRUE);
    if (m_spTitleFont) spTitle->SetFont(m_spTitleFont);
    spTitle->SetAnchor(L"TOPLEFT");
    spTitle->SetMargin(0, 8, 12, 0);
    spTitle->SetTextColor(0xFFBBBBBB);
    spTitle->SetText(PadFilterTitle(FilterNodeCaption(pFilter)));
  }

  CComPtr<IPwStackPanel> spOptions;
  if (!CreateCoreObject<IPwStackPanel>(&spOptions.p) || !spOptions || FAILED(spOptions->Create(nullptr, nullptr)))
    return;
  spOptions->SetName(L"StackPanelMulti");
  spOptions->SetOrientation(3);
  // The options start at 60, to the right of the 52 wide title, or at 0 in the browser style,
  // where the title is hidden.
  if (m_bBrowserStyle)
    spOptions->SetMargin(0, 0, 0, 0);
  else
    spOptions->SetMargin(60, 0, 0, 0);
  spOptions->SetAnchor(L"TOPLEFT,RIGHT");
  if (FAILED(spRow->AddChild(spOptions, 0))) {
    spOptions->Destroy();
    return;
  }

  LONG n = 0;
  pFilter->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spOption;
    if (FAILED(pFilter->GetChildAt(i, &spOption)) || !spOption) continue;
    const CComBSTR bstrCaption = FilterNodeCaption(spOption);
    const CComBSTR bstrValue = FilterNodeId(spOption);
    // An option needs both a caption to show and a value to send; one without either is left out.
    if (bstrCaption.Length() == 0 || bstrValue.Length() == 0) continue;
    CComPtr<IPwButton> spButton;
    if (!CreatePwObject<IPwButton>(&spButton) || !spButton || FAILED(spButton->Create(nullptr, nullptr))) continue;
    if (FAILED(spOptions->AddChild(spButton, 0))) {
      spButton->Destroy();
      continue;
    }
    const SIZE size = MeasureGuiText(bstrCaption);
    // The 22 is room around the text: a caption measured at 40 gives a button 62 wide.
    spButton->SetSize(size.cx + 22, kOptionHeight);
    spButton->SetAnchor(L"LEFTCENTER");
    spButton->SetStyle(L"filteroptionbutton");
    spButton->SetCheckable(TRUE);
    spButton->SetCaption(bstrCaption, 1);
    spButton->SetCursor(L"hand");
    // A default decides by text: with the default "b" only the option "b" is lit. Without a
    // default, the option at index 0 is.
    const bool bSelected = bstrDefault.Length() > 0 ? SameFilterText(bstrDefault, bstrValue) : i == 0;
    SetOptionButtonLook(spButton, bSelected);
    Register(spButton, kClickEvent, m_eventListener);
    FilterOptionEntry entry{spButton, bstrValue, bstrId, bstrCaption};
    // The map finds an entry from a clicked element, the vector keeps the entries in the order of
    // the rows. The map takes a copy first, since the next line moves the entry away.
    m_mapOptionButtons[Identity(spButton).p] = entry;
    m_vecOptionButtons.push_back(std::move(entry));
  }
}

void CFilterPanel::SwitchFilterType(BSTR bstrTypeId) {
  _ClearOptionRows();
  if (!m_spFilterData) return;
  LONG n = 0;
  m_spFilterData->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spChild;
    if (FAILED(m_spFilterData->GetChildAt(i, &spChild)) || !spChild) continue;
    const CComBSTR bstrId = FilterNodeId(spChild);
    // The chosen type is handed over through the node: _BuildTypeRows reads this default back to
    // decide which type's filters to show. An id that matches no child leaves the default alone,
    // and the previous type is built again.
    if (SameFilterText(bstrId.m_str, bstrTypeId)) m_spFilterData->SetDefaultValue(bstrId);
  }
  if (m_bstrFixedSort.Length() > 0) m_sortPanel.SetSortValue(m_bstrFixedSort);
  m_sortPanel.RefreshSortButtons();
  _BuildTypeRows();
}

void CFilterPanel::Layout(int nLayoutColumns) {
  m_nLayoutColumns = nLayoutColumns;
  // A column counts 200, less 20 for the whole width: 5 columns give 980.
  const LONG cx = nLayoutColumns * 200 - 20;
  // The width is the columns'; the height stays the content's, so rows built
  // later are not cut to the height the panel had before them.
  if (GetElement()) SetSize(cx, 0);
  if (m_spTypePanel) {
    LONG c = 0;
    m_spTypePanel->GetChildCount(&c);
    // f is the index of the first hidden row; c stands for none.
    LONG f = c;
    std::vector<CComPtr<IPwElement>> rows;
    for (LONG j = 0; j < c; ++j) {
      CComPtr<IPwElement> spRow;
      m_spTypePanel->GetChildAt(j, &spRow);
      BOOL bHidden = FALSE;
      if (spRow) spRow->GetHidden(&bHidden);
      if (bHidden && f == c) f = j;
      // A row that could not be fetched is stored as null, so indexes in rows stay those of the
      // panel.
      rows.push_back(spRow);
    }
    // L is the row that gets the bottom margin of 11. With 4 rows it is 3, but if row 3 is the
    // first hidden one it is 2, so the margin falls on a visible row. A single hidden row gives
    // -1, and no row gets the margin.
    const LONG L = f == c - 1 ? f - 1 : c - 1;
    for (LONG j = 0; j < c; ++j)
      if (rows[j]) rows[j]->SetMargin(15, 0, 0, j == L ? 11 : 0);
    m_spTypePanel->SetSize(cx, 0);
  }
  if (m_sortPanel.GetElement()) m_sortPanel.UpdateFrameMargin();
  _UpdateResultCountVisibility();
}

// Gives the sort panel's height plus 14, for example 44 for a height of 30, or 0 when there is no
// sort panel.
int CFilterPanel::GetOptionHeight() const {
  if (!m_sortPanel.GetElement()) return 0;
  return m_sortPanel.GetHeight() + 14;
}

void CFilterPanel::SetFolded(BOOL bFolded) {
  // Any nonzero value becomes TRUE first; otherwise a 5 would compare as different from a stored
  // TRUE.
  bFolded = bFolded ? TRUE : FALSE;
  if (bFolded == m_bFolded) return;
  m_bFolded = bFolded;
  m_btnFold.SetChecked(bFolded);
  if (!m_bBrowserStyle) m_sortPanel.SetTitleHidden(bFolded);
  if (m_spTypePanel) m_spTypePanel->SetHidden(bFolded);
  if (m_sortPanel.GetElement()) {
    m_sortPanel.UpdateFrameMargin();
    m_sortPanel.SetFolded(bFolded);
  }
}

// Unlike SetFolded this has no early return, so the state is put on the elements again even if
// m_bFolded already matches. It also does not call the sort panel's SetFolded.
void CFilterPanel::SetExpanded(BOOL bExpanded) {
  const BOOL bFolded = bExpanded ? FALSE : TRUE;
  m_bFolded = bFolded;
  m_btnFold.SetChecked(bFolded);
  if (!m_bBrowserStyle) m_sortPanel.SetTitleHidden(bFolded);
  if (m_spTypePanel) m_spTypePanel->SetHidden(bFolded);
  if (m_sortPanel.GetElement()) m_sortPanel.UpdateFrameMargin();
}

BOOL CFilterPanel::IsTypePanelHidden() const {
  BOOL b = FALSE;
  if (m_spTypePanel) m_spTypePanel->GetHidden(&b);
  return b;
}

void CFilterPanel::OnFoldButtonClick(IRkData*) {
  const BOOL bWas = m_bFolded;
  SetFolded(!bWas);
  // The text names what the click did: a panel that was folded reports "展开" (unfold), an open one
  // "收起" (fold).
  ReportUserAction(L"channel_list_page", m_bstrChannelId, L"", bWas ? L"展开" : L"收起", L"click", m_bstrChannelId);
  if (m_pCallback) m_pCallback->OnFilterFoldChanged(!bWas);
}

IPwElement* CreateChannelListEmptyFrame(IPwElement* pParent) {
  if (!pParent) return nullptr;
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIChannelListPage_EmptyFrame>();
  if (!spLayout) return nullptr;
  // A build that stopped part way still gives its root.
  spLayout->Create(pParent);
  return spLayout->GetRoot();
}

void CFilterPanel::ShowLoadFailed(BOOL bShow) {
  // The frame is made at the first failure and reused afterwards. Hiding it before it was ever
  // made does nothing.
  if (bShow && !m_spLoadFailedFrame) m_spLoadFailedFrame = CreateChannelListEmptyFrame(m_spParent);
  if (!m_spLoadFailedFrame) return;
  // The top margin is the panel's current height, which puts the failure frame right below it.
  m_spLoadFailedFrame->SetMargin(0, FrameHeight(*this), 0, 0);
  m_spLoadFailedFrame->SetHidden(bShow ? FALSE : TRUE);
}

void CFilterPanel::SetNameText(CString strText) {
  if (!m_spNameText) return;
  m_spNameText->SetHidden(FALSE);
  m_spNameText->SetText(strText.GetString());
}

void CFilterPanel::SetResultTotal(int nCount) { m_sortPanel.SetResultCount(nCount); }

void CFilterPanel::NotifySortPanel(int nFlag) { m_sortPanel.OnNotify(nFlag); }

// The sort panel lies inside the frame, so it goes first and the frame itself is let go last, by
// Detach.
void CFilterPanel::Destroy() {
  m_sortPanel.Destroy();
  m_btnFold.Detach();
  m_spParent.Release();
  if (m_spLoadFailedFrame) {
    m_spLoadFailedFrame->Destroy();
    m_spLoadFailedFrame.Release();
  }
  m_mapOptionButtons.clear();
  m_vecOptionButtons.clear();
  m_mapCloseButtons.clear();
  // m_filterDataHelper lives on until the panel object is gone, so an answer may still come in
  // after this; it then finds a null callback.
  m_pCallback = nullptr;
  m_eventListener->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  m_spTypePanel.Release();
  m_spSelectedPanel.Release();
  m_spNameText.Release();
  Detach();
}

HRESULT CFilterPanel::OnPwEvent(LONG nEventId, IPwElement* pSource, IRkData*) {
  switch (nEventId) {
    case kClickEvent:
      _OnOptionClick(pSource);
      break;
    case 4103:
    case 4104:
      // Swaps the close mark between its hover and normal image; a source that is not a frame is
      // ignored.
      if (CComQIPtr<IPwFrame> spMark{pSource})
        spMark->SetImage(nEventId == 4103 ? L"@lumenkitres:FilterList\\close_hover.svg"
                                          : L"@lumenkitres:FilterList\\close_nomral.svg");
      break;
    case 4105:
      _OnTagRemoved(pSource);
      break;
    case kLinkClickEvent:
      // The 3 matches the forced kind of CFilterDataHelper, which asks the model even when
      // definitions are already loaded.
      RequestFilterData(3, CComBSTR(L""));
      break;
    default:
      break;
  }
  return S_OK;
}
