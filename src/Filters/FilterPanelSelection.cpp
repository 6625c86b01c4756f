// The filter panel's selection: focusing, clicks, the maps and the query,
// the channel's fixed filters, the notifications and the tags row.
#include <algorithm>
#include <string>
#include <string_view>

#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "Reports/ReportUserAction.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Filters/FilterPanel.h"
#include "Filters/FilterPanelSupport.h"

namespace {

std::wstring_view View(BSTR b) { return lx::com::BstrView(b); }

// COM gives one IUnknown pointer per object, whichever interface it is asked through, so a button
// reached as IPwButton and the same button reached as IPwElement meet at one map key. The returned
// address carries no reference and is good for comparing as long as someone else, such as the map
// entry, holds the object.
IUnknown* IdentityOf(IUnknown* p) {
  if (!p) return nullptr;
  CComPtr<IUnknown> sp;
  p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&sp));
  return sp.p;  // the object lives on: only its address is kept
}

BOOL Checked(IPwButton* p) {
  BOOL b = FALSE;
  if (p) p->GetChecked(&b);
  return b;
}

// Reads the live caption from the button, not the copy kept in the entry, and turns a missing one
// into an empty string so that callers can compare it without a null check.
CComBSTR CaptionOf(IPwButton* p) {
  CComBSTR b;
  if (p) p->GetCaption(&b);
  if (!b.m_str) b = L"";
  return b;
}

std::wstring Enc(BSTR b) { return base::FormUrlEncode(b ? b : L"", 65001).GetString(); }

std::wstring Plus(BSTR b, const wchar_t* szTail) { return std::wstring(View(b)) + szTail; }

// Whether a fixed name is the sort entry ("sort" or "sort=value").
bool IsSortEntry(BSTR b) {
  const std::wstring_view v = View(b);
  // substr clips at the end of a short name, so no length check is needed. "sort=hot" matches
  // through its first five characters, while "sorttype" gives "sortt" and does not.
  return v == L"sort" || v.substr(0, 5) == L"sort=";
}

void Register(IPwElement* pElement, LONG nEventId, IPwEventListener* pListener) {
  CComQIPtr<IPwEventSupporter> spSupporter(pElement);
  if (spSupporter) spSupporter->AddEventListener(nEventId, pListener);
}

}  // namespace

// The map is keyed by button identity, so a lookup by name and value has to walk all entries.
bool CFilterPanel::_HasOption(BSTR bstrName, BSTR bstrValue) const {
  for (const auto& [key, e] : m_mapOptionButtons)
    if (SameFilterText(e.bstrFilterName, bstrName) && SameFilterText(e.bstrValue, bstrValue)) return true;
  return false;
}

bool CFilterPanel::_IsOptionChecked(BSTR bstrName, BSTR bstrValue) const {
  for (const auto& [key, e] : m_mapOptionButtons)
    if (SameFilterText(e.bstrFilterName, bstrName) && SameFilterText(e.bstrValue, bstrValue))
      return Checked(e.spButton) != FALSE;
  return false;
}

// Chooses one option without calling the panel's callback, which is how it differs from a click.
// The result is true when the request was taken up: a row changed, the sort panel was asked, or
// the name was "all". It is false for an empty name or value, for a pair no row offers, and for an
// option that is already chosen.
bool CFilterPanel::FocusFilterButton(BSTR bstrFilterName, BSTR bstrFilterValue) {
  if (View(bstrFilterName).empty() || View(bstrFilterValue).empty()) {
    LX_VSP_LOG(L"CFilterPanel::FocusFilterButton", L"[%s]bstrFilterName=%s,bstrFilterValue=%s",
               bstrFilterName ? bstrFilterName : L"", bstrFilterValue ? bstrFilterValue : L"");
    return false;
  }
  if (SameFilterText(bstrFilterName, L"all")) return true;
  if (SameFilterText(bstrFilterName, L"sort")) {
    m_sortPanel.FocusSortButton(bstrFilterName, bstrFilterValue);
    return true;
  }
  // This must come before the loop below: with an unknown value the loop would uncheck every
  // button of the row and check none.
  if (!_HasOption(bstrFilterName, bstrFilterValue)) return false;
  if (_IsOptionChecked(bstrFilterName, bstrFilterValue)) return false;
  // Each row works like a radio group, so the siblings are unchecked in the same pass that checks
  // the match. Other rows are left as they are.
  for (const auto& [key, e] : m_mapOptionButtons) {
    if (!SameFilterText(e.bstrFilterName, bstrFilterName)) continue;
    SetOptionButtonLook(e.spButton, SameFilterText(e.bstrValue, bstrFilterValue));
  }
  _UpdateSelectedTags(_GetSelectedOptions());
  return true;
}

// The button's checked flag has already changed when this runs, so an unchecked button here means
// that the chosen option was clicked. That case restores the look and tells nobody, because the
// selection is the same as before.
void CFilterPanel::_OnOptionClick(IPwElement* pSource) {
  CComQIPtr<IPwButton> spButton(pSource);
  if (!spButton) return;
  if (!Checked(spButton)) {
    // A chosen option stays chosen when it is clicked again.
    SetOptionButtonLook(spButton, true);
    return;
  }
  auto it = m_mapOptionButtons.find(IdentityOf(spButton));
  // A button the rows no longer hold changes no look; the selection is
  // still told.
  if (it != m_mapOptionButtons.end()) {
    const FilterOptionEntry entry = it->second;  // the rows may be rebuilt below
    ReportUserAction(L"channel_list_page", m_bstrChannelId, L"label_area", entry.bstrCaption, L"click",
                     m_bstrChannelId);
    // The type row of a channel split into types switches the rows; a row
    // called "type" of a single-level channel is an ordinary row.
    if (SameFilterText(entry.bstrFilterName, L"type") && View(m_bstrMulFilter.m_str) == L"1") {
      if (m_pCallback) m_pCallback->OnFilterPanelNotify(0);
      // The type switch comes before the notification, so the maps sent out are read from the rows
      // as they stand after the switch.
      SwitchFilterType(entry.bstrValue);
      _NotifyUserChange();
      return;
    }
    IUnknown* pClicked = IdentityOf(spButton);
    // Compares identities and not values, so exactly the clicked button is lit even if two options
    // of the row carry the same value.
    for (const auto& [key, e] : m_mapOptionButtons) {
      if (!SameFilterText(e.bstrFilterName, entry.bstrFilterName)) continue;
      SetOptionButtonLook(e.spButton, key == pClicked);
    }
  }
  if (m_pCallback) m_pCallback->OnFilterPanelNotify(0);
  _NotifyUserChange();
}

// Announces a change made by the user: first OnFilterQueryChanged, then OnFilterButtonClick. The
// second step builds its own maps, so it reports the selection as it stands after the first
// callback has run.
void CFilterPanel::_NotifyUserChange() {
  FilterMap texts, values;
  GetSelectedFilterNames(texts);
  GetSelectedFilterValues(values);
  _NotifyFilterChanged(&values, &texts);
  _NotifyFilterSelected();
}

// Walks the vector and not the map, whose order follows object addresses, so the tags come out in
// row order. Options captioned "全部" count as no choice here and get no tag, although _GetFilterMap
// and the query do include them. The entries are copies that hold their buttons, so the list
// outlives a rebuild of the rows.
std::vector<FilterOptionEntry> CFilterPanel::_GetSelectedOptions() const {
  std::vector<FilterOptionEntry> out;
  for (const FilterOptionEntry& e : m_vecOptionButtons)
    if (Checked(e.spButton) && View(CaptionOf(e.spButton)) != L"全部") out.push_back(e);
  return out;
}

// Writes in order of rising priority, as a later write to a name replaces an earlier one: checked
// options, then the sort, then the channel's fixed pairs. If the "area" row has "cn" checked and
// the channel fixes "area=us", the map ends with "us". The sort and the fixed pairs have no
// caption, so their values go into both kinds of map.
void CFilterPanel::_GetFilterMap(FilterMap& mapOut, bool bValues) {
  mapOut.clear();
  for (const auto& [key, e] : m_mapOptionButtons)
    if (Checked(e.spButton)) mapOut[e.bstrFilterName] = bValues ? e.bstrValue : e.bstrCaption;
  const CComBSTR bstrSort = m_sortPanel.GetSortValue();
  if (bstrSort.Length() > 0) mapOut[CComBSTR(L"sort")] = bstrSort;
  std::vector<CComBSTR> pieces;
  SplitFilterString(CFilterDataHelper::GetFixedFilterPairs(m_bstrChannelId), pieces);
  for (const CComBSTR& piece : pieces) {
    const std::wstring text(View(piece.m_str));
    // Splits at the first "=", so "a=b=c" gives the name "a" and the value "b=c". A piece without
    // "=" is stored whole as a value under the empty name.
    const std::size_t eq = text.find(L'=');
    const std::wstring name = eq == std::wstring::npos ? std::wstring() : text.substr(0, eq);
    const std::wstring value = eq == std::wstring::npos ? text : text.substr(eq + 1);
    mapOut[CComBSTR(name.c_str())] = CComBSTR(value.c_str());
  }
}

void CFilterPanel::GetSelectedFilterValues(FilterMap& mapOut) { _GetFilterMap(mapOut, true); }
void CFilterPanel::GetSelectedFilterNames(FilterMap& mapOut) { _GetFilterMap(mapOut, false); }

// Lists the checked options in the order of the definitions' rows and puts the sort last, for
// example "area=cn&year=2020&sort=hot". Rows without an id are left out. The channel's fixed pairs
// are not added here, unlike in _GetFilterMap.
void CFilterPanel::_GetFilterQueryString(CComBSTR& bstrOut) const {
  std::wstring q;
  if (m_spFilterData) {
    LONG n = 0;
    m_spFilterData->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IDromelFilterNode> spRow;
      if (FAILED(m_spFilterData->GetChildAt(i, &spRow)) || !spRow) continue;
      const CComBSTR bstrKey = FilterNodeId(spRow);
      if (bstrKey.Length() == 0) continue;
      for (const FilterOptionEntry& e : m_vecOptionButtons) {
        if (!Checked(e.spButton) || !SameFilterText(e.bstrFilterName, bstrKey)) continue;
        if (CaptionOf(e.spButton).Length() == 0) continue;
        // Encoded, so that a value holding "&" or "=" adds no pair of its own.
        q += (q.empty() ? L"" : L"&") + Enc(bstrKey) + L"=" + Enc(e.bstrValue);
      }
    }
  }
  const CComBSTR bstrSort = m_sortPanel.GetSortValue();
  if (bstrSort.Length() > 0) q += L"&sort=" + Enc(bstrSort);
  bstrOut = q.c_str();
}

CComBSTR CFilterPanel::GetFilterQueryString() const {
  CComBSTR b;
  _GetFilterQueryString(b);
  return b;
}

// Fills vecNames with the channel's fixed names and always resets m_bstrFixedSort, which stays
// empty if no sort entry is found. With bMarkRows the names are prepared for SelectHotFilter to
// compare with the rows' "filterName" property.
void CFilterPanel::_FixedNamesAndSort(std::vector<CComBSTR>& vecNames, bool bMarkRows) {
  vecNames = CFilterDataHelper::GetFixedFilterNames(m_bstrChannelId);
  m_bstrFixedSort = L"";
  // A list of one empty name means that the channel fixes nothing. Then the hot filter's names
  // take that role, and they are added as they are because they already carry their semicolon.
  if (vecNames.size() == 1 && vecNames[0].Length() == 0) {
    if (bMarkRows) vecNames.push_back(m_bstrHotFilterNames);
    return;
  }
  // Every entry is looked at: the one named "sort" fixes the sort, every
  // other, an empty one too, names a row that the channel fixes. Stopping at the sort entry
  // would leave the rows named after it shown although their fixed pair
  // overrides whatever is chosen there, and a name that merely contains
  // "sort" ("sorttype") is a row, not the channel's sort.
  for (CComBSTR& entry : vecNames) {
    if (IsSortEntry(entry)) {
      // "sort=hot" leaves "hot" as the fixed sort. The entry itself stays in the list unchanged.
      const std::wstring text(View(entry.m_str));
      const std::size_t eq = text.find(L'=');
      m_bstrFixedSort = (eq == std::wstring::npos ? text : text.substr(eq + 1)).c_str();
    } else if (bMarkRows) {
      // "area" becomes "area;", the form that the hot filter names have too.
      entry = Plus(entry, L";").c_str();
    }
  }
}

void CFilterPanel::SelectHotFilter(BSTR, BSTR bstrHotNames, BSTR) {
  std::vector<CComBSTR> names;
  // The names may be the kept ones themselves.
  const CComBSTR bstrNames(bstrHotNames ? bstrHotNames : L"");
  const CComBSTR bstrKeptNames = m_bstrHotFilterNames;
  // _FixedNamesAndSort reads the hot names from the member, so the argument is lent to it for the
  // call and the kept names are put back afterwards. A return between the two assignments would
  // lose the kept names.
  m_bstrHotFilterNames = bstrNames;
  _FixedNamesAndSort(names, true);
  m_bstrHotFilterNames = bstrKeptNames;
  // An empty fixed sort leaves the sort panel untouched here, whereas _ApplyFixedSort passes the
  // empty value on.
  if (m_bstrFixedSort.Length() > 0 && !m_bBrowserStyle) {
    m_sortPanel.ShowStoredSortOnly();
    m_sortPanel.SetSortValue(m_bstrFixedSort);
  }
  int nVisible = 0;
  if (m_spTypePanel) {
    LONG n = 0;
    m_spTypePanel->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> spRow;
      if (FAILED(m_spTypePanel->GetChildAt(i, &spRow)) || !spRow) continue;
      CComPtr<IRkData> spData;
      CComBSTR bstrName;
      if (spRow->GetProperties(&spData) == S_OK && spData) spData->GetString(L"filterName", &bstrName, L"");
      // Children without a filter name are neither hidden nor counted as visible rows.
      if (bstrName.Length() == 0) continue;
      bool bFixed = false;
      for (const CComBSTR& entry : names) bFixed = bFixed || SameFilterText(entry, bstrName);
      // Set in both directions, so a row hidden by an earlier call comes back once its name is no
      // longer fixed.
      spRow->SetHidden(bFixed ? TRUE : FALSE);
      if (!bFixed) ++nVisible;
    }
  }
  // The fold button is of use while at least one row is left to fold: with three rows and one of
  // them fixed, nVisible is 2 and the button shows.
  m_btnFold.Show(nVisible > 0 ? 5 : 0);
  Layout(m_nLayoutColumns);
}

void CFilterPanel::_ApplyFixedSort() {
  std::vector<CComBSTR> names;
  _FixedNamesAndSort(names, false);
  m_sortPanel.SetSortValue(m_bstrFixedSort);
}

// Puts each row on its current value, or on its default if there is no current one. If both are
// empty, FocusFilterButton refuses the call and the row keeps its choice. The callback is not
// told.
void CFilterPanel::ResetFilterButtons() {
  if (!m_spFilterData) return;
  LONG n = 0;
  m_spFilterData->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IDromelFilterNode> spRow;
    if (FAILED(m_spFilterData->GetChildAt(i, &spRow)) || !spRow) continue;
    CComBSTR bstrValue = FilterNodeCurrent(spRow);
    if (bstrValue.Length() == 0) bstrValue = FilterNodeDefault(spRow);
    FocusFilterButton(FilterNodeId(spRow), bstrValue);
  }
}

void CFilterPanel::_FocusFiltersFromData() {
  if (!m_spFilterData) return;
  CComBSTR bstrSelection;
  m_spFilterData->GetSelectionString(&bstrSelection);
  std::vector<CComBSTR> pieces;
  SplitFilterString(bstrSelection, pieces);
  for (const CComBSTR& piece : pieces) {
    const std::wstring text(View(piece.m_str));
    const std::size_t eq = text.find(L'=');
    // Skips pieces without a name or a value: "area", "=cn" and "area=" are all passed over, while
    // "area=cn" is applied.
    if (eq == std::wstring::npos || eq == 0 || eq + 1 >= text.size()) continue;
    FocusFilterButton(CComBSTR(text.substr(0, eq).c_str()), CComBSTR(text.substr(eq + 1).c_str()));
  }
}

void CFilterPanel::SetHotFilter(BSTR bstrLabel, BSTR bstrNames, BSTR bstrIds) {
  // Copies all three arguments before the first assignment, since a caller may pass strings that
  // belong to these very members and assigning would free them.
  const CComBSTR bstrL(bstrLabel ? bstrLabel : L""), bstrN(bstrNames ? bstrNames : L""),
      bstrI(bstrIds ? bstrIds : L"");
  m_bstrHotFilterLabel = bstrL;
  m_bstrHotFilterNames = bstrN;
  m_bstrHotFilterIds = bstrI;
  _ApplyFixedSort();
}

// The callback hears of the change first, then the tags follow. In linked mode 2 the definitions
// depend on the choice, so they are requested again with the new query; browser style never does
// this.
void CFilterPanel::_NotifyFilterChanged(FilterMap* pValues, FilterMap* pTexts) {
  if (m_pCallback) m_pCallback->OnFilterQueryChanged(pValues, pTexts);
  _UpdateSelectedTags(_GetSelectedOptions());
  if (!m_bBrowserStyle && m_spFilterData && FilterNodeLinkedMode(m_spFilterData) == 2)
    RequestFilterData(3, GetFilterQueryString());
}

void CFilterPanel::_NotifyFilterSelected() {
  if (m_pCallback) {
    FilterMap texts, values;
    GetSelectedFilterNames(texts);
    GetSelectedFilterValues(values);
    m_pCallback->OnFilterButtonClick(&values, &texts);
  }
  _UpdateSelectedTags(_GetSelectedOptions());
}

// Tells the callback the selection in linked mode 2 without requesting definitions. Using
// _NotifyFilterChanged for this would start another request.
void CFilterPanel::_NotifyLinkedSelection() {
  if (m_bBrowserStyle || !m_spFilterData || FilterNodeLinkedMode(m_spFilterData) != 2 || !m_pCallback) return;
  FilterMap texts, values;
  GetSelectedFilterNames(texts);
  GetSelectedFilterValues(values);
  m_pCallback->OnFilterQueryChanged(&values, &texts);
}

// The arguments are not used: the maps read the sort back from m_sortPanel, which must therefore
// hold the new value before it calls this. The two notifications go out in the opposite order to
// _NotifyUserChange.
void CFilterPanel::OnSortChanged(BSTR, BSTR) {
  _NotifyFilterSelected();
  FilterMap texts, values;
  GetSelectedFilterNames(texts);
  GetSelectedFilterValues(values);
  _NotifyFilterChanged(&values, &texts);
}

void CFilterPanel::RefreshFilterData() {
  if (m_spFilterData && FilterNodeLinkedMode(m_spFilterData) == 2) RequestFilterData(3, GetFilterQueryString());
}

void CFilterPanel::RequestFilterData(int nKind, BSTR bstrQuery) {
  if (m_bstrChannelId.Length() == 0) return;
  if (m_spLoadFailedFrame) {
    SIZE size{};
    if (GetElement()) GetSize(size);
    // The top margin equals the panel's current height, so the failure frame will lie below the
    // filters if it is shown later. It is hidden now because a new attempt begins.
    m_spLoadFailedFrame->SetMargin(0, size.cy, 0, 0);
    m_spLoadFailedFrame->SetHidden(TRUE);
  }
  m_filterDataHelper.RequestFilterData(m_bstrChannelId, bstrQuery, nKind);
}

// The tags row ------------------------------------------------------------------

bool CFilterPanel::_IsFixedChoice(const FilterOptionEntry& entry) const {
  for (const CComBSTR& name : CFilterDataHelper::GetFixedFilterNames(m_bstrChannelId))
    if (SameFilterText(name, entry.bstrFilterName)) return true;
  // The hot filter matches when it consists of just this choice: "area" with "cn" needs the names
  // "area;" and the ids "cn;".
  return Plus(entry.bstrFilterName, L";") == View(m_bstrHotFilterNames.m_str) &&
         Plus(entry.bstrValue, L";") == View(m_bstrHotFilterIds.m_str);
}

// Rebuilds the whole tags row from the given choices. A choice that the channel or the hot filter
// fixes gets no tag, because the user cannot take it back.
void CFilterPanel::_UpdateSelectedTags(const std::vector<FilterOptionEntry>& vecChoices) {
  if (!m_spTypePanel) return;
  _ClearSelectedTags();
  if (!m_spSelectedPanel) return;
  for (const FilterOptionEntry& choice : vecChoices) {
    if (_IsFixedChoice(choice)) continue;
    const CComBSTR bstrCaption = CaptionOf(choice.spButton);
    SIZE measured{};
    MeasureTextSize(measured, bstrCaption, L"Microsoft YaHei", 9, 400);
    const SIZE wh = FilterTagTextSize(measured, bstrCaption, choice.bstrFilterName);
    CComPtr<IPwFrame> spTag;
    if (!CreateCoreObject<IPwFrame>(&spTag.p) || !spTag || FAILED(spTag->Create(nullptr, nullptr))) continue;
    spTag->SetName(L"SelectFilterBtnFrm");
    spTag->SetMargin(1, 0, 1, 0);
    // The frame leaves room around the button. A text size of 40 by 16 gives a frame of 66 by 28
    // and a button of 60 by 24, where the height comes from the minimum of 24.
    spTag->SetSize(wh.cx + 26, wh.cy + 12);
    if (FAILED(m_spSelectedPanel->AddChild(spTag, 0))) {
      spTag->Destroy();
      continue;
    }
    CComPtr<IPwButton> spButton;
    if (!CreatePwObject<IPwButton>(&spButton) || !spButton || FAILED(spButton->Create(nullptr, nullptr)) ||
        FAILED(spTag->AddChild(spButton, 0)))
      continue;
    spButton->SetName(L"SelectFilterBtn");
    spButton->SetPos(0, 0);
    spButton->SetSize(std::max<LONG>(26, wh.cx + 20), std::max<LONG>(24, wh.cy));
    spButton->SetAnchor(L"LEFTCENTER");
    spButton->SetStyle(L"filterlistbutton");
    spButton->SetCaption(bstrCaption, 1);
    // A "type" tag gets no close mark and so cannot be removed, only replaced by choosing another
    // type.
    if (SameFilterText(choice.bstrFilterName, L"type")) continue;
    CComPtr<IPwImageStatic> spMark;
    if (!CreateCoreObject<IPwImageStatic>(&spMark.p) || !spMark || FAILED(spMark->Create(nullptr, nullptr)))
      continue;
    spMark->SetName(L"SelectFilterBtnClose");
    spMark->SetAnchor(L"RIGHTCENTER");
    spMark->SetCursor(L"hand");
    spMark->SetMargin(0, 0, 3, 0);
    spMark->SetImage(L"@lumenkitres:FilterList\\close_nomral.svg");
    if (FAILED(spButton->AddChild(spMark, 0))) {
      spMark->Destroy();
      continue;
    }
    CComPtr<IPwElement> spMarkElement(spMark);
    // The record holds the mark, which keeps its address valid as a key, and copies the choice's
    // texts so that _OnTagRemoved can find the row without the tag.
    m_mapCloseButtons[IdentityOf(spMark)] =
        CloseRecord{spMarkElement, choice.bstrValue, choice.bstrFilterName, choice.bstrCaption};
    for (LONG id : {4105L, 4103L, 4104L}) Register(spMark, id, m_eventListener);
  }
  _UpdateResultCountVisibility();
}

void CFilterPanel::_OnTagRemoved(IPwElement* pMark) {
  auto it = m_mapCloseButtons.find(IdentityOf(pMark));
  if (it == m_mapCloseButtons.end()) return;
  // _NotifyUserChange clears the tags and with them the mark that raised this event, so a
  // reference is kept until the end.
  const CComPtr<IPwElement> spHold(pMark);  // the row is rebuilt below
  const CComBSTR bstrFilterName = it->second.bstrFilterName;
  for (const auto& [key, e] : m_mapOptionButtons) {
    if (!SameFilterText(e.bstrFilterName, bstrFilterName)) continue;
    // Removing a tag means going back to the row's "-1" option. In a row without such an option
    // every button ends up unchecked.
    SetOptionButtonLook(e.spButton, View(e.bstrValue.m_str) == L"-1");
  }
  if (m_pCallback) m_pCallback->OnFilterPanelNotify(0);
  ReportUserAction(L"channel_list_page", m_bstrChannelId, L"", L"删除标签", L"click", m_bstrChannelId);
  _NotifyUserChange();
}

void CFilterPanel::_UpdateResultCountVisibility() {
  if (!m_spSelectedPanel || !GetElement()) return;
  CComPtr<IPwElement> spLine;
  if (SUCCEEDED(GetElement()->FindChild(L"FilterResultRichStatic", &spLine)) && spLine)
    UpdateResultLineVisibility(spLine, m_spSelectedPanel);
}

// The pointers carry no reference. They stay good while the tags exist, so they must not be kept
// across a change of selection, which rebuilds the row. Tags without a mark are skipped.
std::vector<IPwElement*> CFilterPanel::GetTagCloseMarks() const {
  std::vector<IPwElement*> out;
  if (!m_spSelectedPanel) return out;
  LONG n = 0;
  m_spSelectedPanel->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> spTag, spMark;
    if (FAILED(m_spSelectedPanel->GetChildAt(i, &spTag)) || !spTag) continue;
    if (SUCCEEDED(spTag->FindChild(L"SelectFilterBtnClose", &spMark)) && spMark) out.push_back(spMark.p);
  }
  return out;
}
