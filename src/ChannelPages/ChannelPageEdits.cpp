// CChannelPage: edits of the column stack in place and the module requests
// they send: a guess-chase programme's modules, one column's reload, the
// rank sort, the hot-spots feed trim and the channel-list column.
#include <algorithm>
#include <cwctype>
#include "ChannelData/ColumnModes.h"
#include <set>
#include <vector>

#include "ColumnInstanceManager.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ChannelPages/ChannelPage.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"
#include "com/Number.h"

namespace {

// The key names a module of that style: "iStyle_<n>" not followed by a
// further digit ("iStyle_2" is not in "iStyle_23").
bool KeyHasStyle(const CString& strKey, int nStyle) {
  const std::wstring key = strKey.GetString();
  const std::wstring mark = L"iStyle_" + std::to_wstring(nStyle);
  // A rejected hit does not end the search. In "iStyle_23_iStyle_2" with style 2 the first hit is
  // followed by a 3, so the loop moves one character on and accepts the second.
  for (std::wstring::size_type pos = key.find(mark); pos != std::wstring::npos; pos = key.find(mark, pos + 1)) {
    const std::wstring::size_type end = pos + mark.size();
    // A mark that ends the key counts as a match, and testing the size first keeps key[end] inside
    // the string.
    if (end >= key.size() || !std::iswdigit(key[end])) return true;
  }
  return false;
}

}  // namespace

// ------------------------------------------------------- new-module request

void CChannelPage::RequestNewModuleByCid(BSTR bstrCid, BOOL bFlag) {
  // The string belongs to this method from here on: the attached wrapper frees it on both ways
  // out, so the caller must not use it again.
  CComBSTR bstr;
  bstr.Attach(bstrCid);
  if (m_bIsGuessChaseSpecialChannel && m_bIsPageLoading) {
    // Only the last click waits for the running answer.
    CComBSTR bstrPending(bstr);
    // The stored call needs its own copy of the cid, because bstr is freed when this method
    // returns. Assigning replaces an earlier waiting click. The raw this in the capture ties the
    // stored call to the life of the page.
    m_fnPendingCidRequest = [this, bstrPending, bFlag] { RequestNewModuleByCidIntenal(bstrPending.m_str, bFlag); };
    return;
  }
  RequestNewModuleByCidIntenal(bstr.m_str, bFlag);
}

// Sends the request for a cid and, when it answers 1, strips the page down to its guess-chase
// parts while the new modules are awaited. An answer of 0 shows the failure text and leaves
// columns and module list as they were; other answers change nothing further. The string is only
// borrowed, and RequestNewModuleByCid frees it.
void CChannelPage::RequestNewModuleByCidIntenal(BSTR bstrCid, BOOL bFlag) {
  static const wchar_t* kFn = L"CChannelPage::RequestNewModuleByCidIntenal";
  if (!bstrCid || !*bstrCid) {
    PAGE_LOG(kFn, L"[%s] invalid cid", kFn);
    return;
  }
  // These fields are set before the request goes out, and this method does not put them back when
  // the request answers 0.
  m_bIsRetryRequested = TRUE;
  m_strGuessChaseParam = bstrCid;
  m_nNewModuleRequestArg = bFlag;
  m_nPageContext = 0;
  const int nResult =
      _KboModuleListRequest(m_bUseRefreshMethod ? 2 : 1, L"0", 4, 1, TRUE, FALSE, TRUE, L"", CString(bstrCid));
  if (nResult == 1) {
    _ClearCurShowingPageByNewCidRequest(bFlag);
    // Only the guess-chase header module stays.
    if (_GetChannelList()) {
      int nIndex = 0;
      // The loop takes one turn for each module there was at the start, so it ends although the
      // list shrinks. With modules A, 65, B, C the first turn removes A, the second finds 65 at
      // index 0 and moves nIndex to 1, and the last two remove B and C from index 1.
      for (int n = m_spChannelList->GetChildCount(); n > 0; --n) {
        CComPtr<IRkData> spModule = _GetModule(nIndex);
        if (!spModule) break;
        if (KeyHasStyle(rk_record::Name(spModule), 65)) nIndex = 1;
        else m_spChannelList->RemoveChildAt(nIndex);
      }
    }
    // The strip, or its element, may not exist yet, so pStrip is tested before each use.
    IPwElement* pStrip = m_pTopGuessChaseControls ? m_pTopGuessChaseControls->GetElement() : nullptr;
    if (bFlag) {
      POINT pos{};
      if (m_spChannelScrollView) m_spChannelScrollView->GetScrollPos(&pos);
      if (pStrip) pStrip->SetHidden(FALSE);
      // A list scrolled well down is brought back near the top, one close to the top is left
      // alone: 300 becomes 65, while 70 stays 70. Without a scroll view pos stays zero.
      if (m_spChannelScrollView && pos.y >= 75) m_spChannelScrollView->SetScrollPos(0, 65);
      _OnChannelScroll(FALSE, FALSE, FALSE);
    } else if (pStrip) {
      pStrip->SetHidden(TRUE);
    }
    _ShowStatusPanel(0);
  } else if (nResult == 0) {
    _HideStatusPanel(L"更新数据失败，请稍后重试", 300, 1, 1);
  }
}

// Drops the columns that do not belong to the guess-chase header and marks the kept ones with 1 in
// m_vecColumnState. With bFlag a kept column that has a frame is also set to a height of 1000, its
// width unchanged.
void CChannelPage::_ClearCurShowingPageByNewCidRequest(BOOL bFlag) {
  static const wchar_t* kFn = L"CChannelPage::_ClearCurShowingPageByNewCidRequest";
  PAGE_LOG(kFn, L"[%s]Enter", kFn);
  // The loop writes one state for each map entry by position, so the vector must be at least as
  // long as the map. It is only ever grown here.
  if (m_vecColumnState.size() < m_mapColumnPanel.size()) m_vecColumnState.resize(m_mapColumnPanel.size(), 0);
  BeginUpdate(m_spChannelScrollPanel);
  std::size_t nPos = 0;
  // The iterator moves on in the body, through ++it or the result of erase, while nPos counts in
  // the loop header. So nPos numbers the entries as they stood before anything was erased.
  for (auto it = m_mapColumnPanel.begin(); it != m_mapColumnPanel.end(); ++nPos) {
    CColumnPanel* pPanel = it->second;
    if (pPanel->GetColumnMode() == kColumnModeGuessChasing) {
      if (bFlag && pPanel->GetRootFrame()) {
        SIZE size{};
        pPanel->GetRootFrame()->GetSize(&size);
        pPanel->GetRootFrame()->SetSize(size.cx, 1000);
      }
      m_vecColumnState[nPos] = 1;
      ++it;
      continue;
    }
    m_vecColumnState[nPos] = 0;
    // The entry leaves the map and the change is announced before the column is given back, so a
    // walk over the map does not meet a column that is already gone. pPanel was read earlier
    // because erase ends the entry.
    it = m_mapColumnPanel.erase(it);
    _OnColumnSetChanged();
    _GiveBackColumn(pPanel, pPanel->GetColumnMode() == kColumnModeGuessChasingList);
  }
  EndUpdate(m_spChannelScrollPanel);
}

// ------------------------------------------------------ targeted requests

void CChannelPage::ReloadColumnByIndex(int nIndex) {
  static const wchar_t* kFn = L"CChannelPage::ReloadColumnByIndex";
  PAGE_LOG(kFn, L"[%s] enter, lIndex=%d", kFn, nIndex);
  // The request carries the index as decimal text, so index 7 goes out as "7". The page-wide
  // requests in this file pass "0" in that place.
  CString strContext;
  strContext.Format(L"%d", nIndex);
  if (_KboModuleListRequest(2, strContext, 1, 0, TRUE, FALSE, TRUE, L"", L"") == 1)
    PAGE_LOG(L"CChannelPage::_ShowTopStatusPanel", L"[%s]", L"CChannelPage::_ShowTopStatusPanel");
}

// Reloads the page when the chosen rank order differs from the one in m_strSortParam. Rank type 1
// gives "sort=1"; if that is already the stored text, the method returns before it scrolls or
// sends anything. It compares with the stored text but does not write it itself.
void CChannelPage::UpdateChannelPageByRankSort() {
  static const wchar_t* kFn = L"CChannelPage::UpdateChannelPageByRankSort";
  const int nRankType = GetRankSortType();
  CString strSort;
  strSort.Format(L"sort=%d", nRankType);
  if (strSort == m_strSortParam) return;
  // The list goes to the top before the request is sent, so it stays there even when the request
  // then fails.
  ScrollToTop();
  const int nResult = _KboModuleListRequest(2, L"0", 4, 0, TRUE, FALSE, TRUE, strSort, L"");
  if (nResult == 1) {
    PAGE_LOG(kFn, L"[%s] PageLoading success", kFn);
    _ShowStatusPanel(0);
  } else if (nResult == 0) {
    PAGE_LOG(kFn, L"[%s] PageLoading failed", kFn);
    _HideStatusPanel(L"更新数据失败，请稍后重试", 300, 1, 1);
  }
}

// Loads the page only while its module list is empty; a list that already has modules is just
// logged. Without a list object nothing is requested.
void CChannelPage::UpdateFirstColumnData() {
  static const wchar_t* kFn = L"CChannelPage::UpdateFirstColumnData";
  PAGE_LOG(kFn, L"[%s] UpdateFirstColumnData  ", kFn);
  if (!_GetChannelList()) {
    PAGE_LOG(kFn, L"[%s] !_GetChannelList()", kFn);
    return;
  }
  const int nCount = _GetChannelListCount();
  // The else binds to this if only because PAGE_LOG expands to a single statement; a macro body of
  // several statements would break it.
  if (nCount > 0) PAGE_LOG(kFn, L"[%s] nColumnCount=%d", kFn, nCount);
  else _UpdatePage();
}

// ------------------------------------------------------------- hot filter

void CChannelPage::SetHotFilterIndex(BSTR bstrIndex) {
  CComBSTR bstr;
  bstr.Attach(bstrIndex);
  // A null string selects index 0. The index is stored even when no filter column exists at the
  // moment.
  m_nSelectedHotFilterIndex = bstr.m_str ? lx::LeadingInt(bstr.m_str) : 0;
  for (CColumnPanel* pColumn : _ColumnsOfModes({kColumnModeHotFilter, kColumnModeGuessChaseTopFilter})) {
    pColumn->SetHotFilterButtons(m_nSelectedHotFilterIndex);
    pColumn->SetHotFilterButton(m_nSelectedHotFilterIndex);
  }
}

void CChannelPage::SetHotFilterText(BSTR bstrName) {
  CComBSTR bstr;
  bstr.Attach(bstrName);
  // The name is kept for later: GetTopHotFilterControls reads it through GetSelectedHotFilterName
  // and selects it again on its bar. Null is stored as an empty string.
  m_strSelectedHotFilterName = bstr.m_str ? bstr.m_str : L"";
  // An empty name clears the remembered one but leaves the buttons of existing columns as they
  // are.
  if (m_strSelectedHotFilterName.Length() == 0) return;
  const CString strName(m_strSelectedHotFilterName.m_str);
  for (CColumnPanel* pColumn : _ColumnsOfModes({kColumnModeHotFilter, kColumnModeGuessChaseTopFilter}))
    pColumn->SetHotFilterButtonByName(strName);
}

// Collects the columns whose mode is in the list, in map order, skipping null entries. The result
// is a snapshot, so callers can act on columns without holding an iterator into the map. The
// pointers are borrowed and hold only as long as the columns live.
std::vector<CColumnPanel*> CChannelPage::_ColumnsOfModes(std::initializer_list<int> modes) const {
  std::vector<CColumnPanel*> out;
  for (const auto& entry : m_mapColumnPanel)
    if (entry.second && std::find(modes.begin(), modes.end(), entry.second->GetColumnMode()) != modes.end())
      out.push_back(entry.second);
  return out;
}

CString CChannelPage::GetSelectedHotFilterName() {
  // The wrapped string may be null, which becomes an empty text, so callers need to test only for
  // emptiness.
  return CString(m_strSelectedHotFilterName.m_str ? m_strSelectedHotFilterName.m_str : L"");
}

void CChannelPage::SetHotFilterColumnsSelection(BSTR bstrRankType) {
  // The text is copied before the caller's string is freed on the next line; SysFreeString accepts
  // null. Unlike the two setters above, this one does not reach the guess-chase top filter
  // columns.
  const CString strRankType(bstrRankType ? bstrRankType : L"");
  SysFreeString(bstrRankType);
  for (CColumnPanel* pColumn : _ColumnsOfModes({kColumnModeHotFilter})) pColumn->SelectRankButtonForPage(strRankType);
}

// --------------------------------------------------------- hot-spots trims

bool CChannelPage::_CanTrimHotSpots(const wchar_t* pszFunc) {
  // Being switched off is a normal state and passes without a log line; a missing list or panel is
  // logged. The trims use m_spChannelList directly and rely on this check having passed.
  if (!m_bShowShortVideo) return false;
  if (!_GetChannelList()) {
    PAGE_LOG(pszFunc, L"[%s]m_spChannelList", pszFunc);
    return false;
  }
  if (!m_spChannelScrollPanel) {
    PAGE_LOG(pszFunc, L"[%s]m_spChannelScrollPanel", pszFunc);
    return false;
  }
  return true;
}

// The player's own column gone: it sits nowhere now, and the manager is told
// so rather than left on whatever column took that index.
void CChannelPage::_ForgetHotSpotPlayerColumn(const wchar_t* pszFunc) {
  // -1 stands for no player column. The trims test for an index of at least 0 before they shift
  // it.
  m_nHotSpotPlayerIndex = -1;
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->SetPlayerIndex(m_nHotSpotPlayerIndex);
  PAGE_LOG(pszFunc, L"[%s] m_nHotSpotPlayerIndex = %d", pszFunc, m_nHotSpotPlayerIndex);
}

// Removes a run of style 33 modules together with their columns, then closes the gap in column
// indexes, state vector, shown count, player index and scroll position. Returns the number of
// modules removed, 0 when trimming is not possible or no such module stands at nStart.
int CChannelPage::_TrimHotSpotModules(const wchar_t* pszFunc, int nStart) {
  if (!_CanTrimHotSpots(pszFunc)) return 0;
  // One set decides both the module records and the columns that go: the
  // run of feed modules from nStart on, at most ten.
  std::vector<int> vecPositions;
  const int nCount = _GetChannelListCount();
  // A negative start is taken as 0. The run ends at the first module of another style, so feed
  // modules behind it are not touched.
  for (int nPos = std::max(nStart, 0); nPos < nCount && static_cast<int>(vecPositions.size()) < 10; ++nPos) {
    if (!KeyHasStyle(rk_record::Name(_GetModule(nPos)), 33)) break;
    vecPositions.push_back(nPos);
  }
  if (vecPositions.empty()) return 0;
  std::set<LONG> setRemovedIndexes;
  BeginUpdate(m_spChannelScrollPanel);
  // Removal runs from the back so that the positions still to come stay valid. With 3, 4 and 5
  // chosen, 5 goes first and 3 and 4 still name the same modules.
  for (auto it = vecPositions.rbegin(); it != vecPositions.rend(); ++it) {
    const CString strKey = rk_record::Name(_GetModule(*it));
    auto found = m_mapColumnPanel.find(strKey.GetString());
    // A module may have no column yet. Its record is removed all the same, so setRemovedIndexes
    // can hold fewer entries than vecPositions.
    if (!strKey.IsEmpty() && found != m_mapColumnPanel.end()) {
      CColumnPanel* pPanel = found->second;
      setRemovedIndexes.insert(pPanel->GetColumnIndex());
      m_mapColumnPanel.erase(found);
      _OnColumnSetChanged();
      _DestroyColumn(pPanel);
    }
    m_spChannelList->RemoveChildAt(*it);
    // The state at that position goes with the module, so the later states stay in line. The
    // vector may be shorter than the list, hence the bound.
    if (*it < static_cast<int>(m_vecColumnState.size())) m_vecColumnState.erase(m_vecColumnState.begin() + *it);
  }
  EndUpdate(m_spChannelScrollPanel);
  const int nRemoved = static_cast<int>(vecPositions.size());
  m_nCurShowingCount = std::max(0, m_nCurShowingCount - nRemoved);
  // Gives the index a column has once the gap is closed: the old index less the number of removed
  // indexes below it. With 4, 5 and 6 removed, 9 becomes 6 and 2 stays 2.
  auto lowered = [&setRemovedIndexes](LONG lIndex) {
    LONG lBefore = 0;
    for (LONG l : setRemovedIndexes)
      if (l < lIndex) ++lBefore;
    return lIndex - lBefore;
  };
  for (auto& entry : m_mapColumnPanel) {
    const LONG lOld = entry.second->GetColumnIndex();
    const LONG lNew = lowered(lOld);
    if (lNew == lOld) continue;
    PAGE_LOG(pszFunc, L"[%s] m_strChannelPageId=%s  iColumnIndex=%d iNewColumnIndex=%d", pszFunc,
             m_strChannelPageID.GetString(), static_cast<int>(lOld), static_cast<int>(lNew));
    entry.second->SetColumnIndex(lNew);
  }
  // The stack is laid out again once the columns carry their new indexes.
  RestackColumns();
  if (m_nHotSpotPlayerIndex >= 0) {
    const int nOld = m_nHotSpotPlayerIndex;
    // The player either stood in a removed column and is forgotten, or it moves down with its
    // column. Both tests use the old index, as setRemovedIndexes holds indexes from before the
    // renumbering.
    if (setRemovedIndexes.count(nOld)) {
      _ForgetHotSpotPlayerColumn(pszFunc);
    } else if (lowered(nOld) != nOld) {
      m_nHotSpotPlayerIndex = static_cast<int>(lowered(nOld));
      if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->SetPlayerIndex(m_nHotSpotPlayerIndex);
      PAGE_LOG(pszFunc, L"[%s] m_nHotSpotPlayerIndex = %d", pszFunc, m_nHotSpotPlayerIndex);
    }
  }
  // The scroll correction gets the number of columns that went, not of modules, since a module
  // without a column took up no height.
  _FixScrollAfterTrim(pszFunc, static_cast<int>(setRemovedIndexes.size()));
  m_bHotSpotDataDeleted = TRUE;
  return nRemoved;
}

// Moves the scroll position up after columns above were removed. The lost height is an estimate:
// the number removed times the height of the column that now has index 0, so it must run after the
// renumbering.
void CChannelPage::_FixScrollAfterTrim(const wchar_t* pszFunc, int nRemoved) {
  if (!m_spChannelScrollView || nRemoved <= 0) return;
  CColumnPanel* pFirst = _GetColumnPanelByIndex(0);
  const int h = pFirst ? pFirst->GetColumnHeight() : 0;
  POINT pos{};
  SIZE size{};
  m_spChannelScrollView->GetScrollPos(&pos);
  m_spChannelScrollView->GetSize(&size);
  PAGE_LOG(pszFunc, L"[%s]szScrollOffset.cy = %d szPanel.cy = %d", pszFunc, static_cast<int>(pos.y),
           static_cast<int>(size.cy));
  // The product is formed in 64 bits so that a large count or height cannot overflow int.
  const long long llRemovedHeight = static_cast<long long>(nRemoved) * h;
  // With 10 columns of 300 removed the lost height is 3000. At position 5000 in a view 800 high,
  // 5800 reaches it and the new position is 5000 - 3000 + 800 = 2800, or 3000 with a short-video
  // top column. At position 1000 the sum is 1800 and the view stays put.
  if (pos.y + size.cy >= llRemovedHeight) {
    long long llY = pos.y - llRemovedHeight + size.cy + (m_pShortVideoTopColumn ? 200 : 0);
    m_spChannelScrollView->SetScrollPos(0, static_cast<LONG>(std::max<long long>(0, llY)));
  }
}

void CChannelPage::_TrimHotSpotColumns() {
  // Trimming starts with the forty-first column beyond the feed start: 41 columns when the feed
  // starts at 0, 46 when it starts at 5.
  if (!m_bShowShortVideo || static_cast<int>(m_mapColumnPanel.size()) <= m_nFeedStreamStartIndex + 40) return;
  if (m_nFeedStreamStartIndex != 0) _DeleteHotSpotColumnDataWhenHaveNormalColumn();
  else _DeleteHotSpotColumnData();
}

// Trims from the front of a page whose feed starts at index 0. Columns go first, looked up by the
// keys of the leading modules, then the module records, and last the remaining indexes are
// lowered.
void CChannelPage::_DeleteHotSpotColumnData() {
  static const wchar_t* kFn = L"CChannelPage::_DeleteHotSpotColumnData";
  if (!_CanTrimHotSpots(kFn)) return;
  // The keys are gathered before anything is removed. Modules with an empty key are left out, so
  // they do not use up one of the ten places.
  std::vector<CString> vecKeys;
  for (int i = 0; i < _GetChannelListCount(); ++i) {
    const CString strKey = rk_record::Name(_GetModule(i));
    if (!strKey.IsEmpty()) vecKeys.push_back(strKey);
  }
  std::set<LONG> setRemovedIndexes;
  BeginUpdate(m_spChannelScrollPanel);
  for (std::size_t i = 0; i < vecKeys.size() && i < 10; ++i) {
    auto found = m_mapColumnPanel.find(vecKeys[i].GetString());
    // A key without a column is passed over, but it still counts as one of the ten.
    if (found == m_mapColumnPanel.end()) continue;
    CColumnPanel* pPanel = found->second;
    setRemovedIndexes.insert(pPanel->GetColumnIndex());
    m_mapColumnPanel.erase(found);
    _OnColumnSetChanged();
    _DestroyColumn(pPanel);
  }
  EndUpdate(m_spChannelScrollPanel);
  // Ten modules go from the front; the hot-spots player module stays first.
  int nIndex = 0;
  int nRemoved = 0;
  // Meeting the style 2 module uses up a turn. With it at index 0, the first turn moves nIndex to
  // 1 and the other nine remove the modules behind it, so nRemoved is 9 and a column at index 10
  // moves to 1.
  for (int n = 0; n < 10; ++n) {
    CComPtr<IRkData> spModule = _GetModule(nIndex);
    if (!spModule) break;
    if (KeyHasStyle(rk_record::Name(spModule), 2)) {
      nIndex = 1;
      continue;
    }
    m_spChannelList->RemoveChildAt(nIndex);
    if (nIndex < static_cast<int>(m_vecColumnState.size())) m_vecColumnState.erase(m_vecColumnState.begin() + nIndex);
    ++nRemoved;
  }
  m_nCurShowingCount = std::max(0, m_nCurShowingCount - nRemoved);
  for (auto& entry : m_mapColumnPanel) {
    const LONG lIndex = entry.second->GetColumnIndex();
    // The bound keeps an index from turning negative.
    if (lIndex >= nRemoved) entry.second->SetColumnIndex(lIndex - nRemoved);
  }
  RestackColumns();
  if (m_nHotSpotPlayerIndex >= 0 && setRemovedIndexes.count(m_nHotSpotPlayerIndex)) {
    _ForgetHotSpotPlayerColumn(kFn);
  } else if (m_nHotSpotPlayerIndex >= nRemoved) {
    m_nHotSpotPlayerIndex -= nRemoved;
    if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->SetPlayerIndex(m_nHotSpotPlayerIndex);
    PAGE_LOG(kFn, L"[%s] m_nHotSpotPlayerIndex = %d", kFn, m_nHotSpotPlayerIndex);
  }
  _FixScrollAfterTrim(kFn, nRemoved);
  m_bHotSpotDataDeleted = TRUE;
}

void CChannelPage::_DeleteHotSpotColumnDataWhenHaveNormalColumn() {
  // The module at the feed start itself stays. With a start of 5 the run begins at module 6 and
  // reaches module 15 at the most.
  _TrimHotSpotModules(L"CChannelPage::_DeleteHotSpotColumnDataWhenHaveNormalColumn", m_nFeedStreamStartIndex + 1);
}

// ------------------------------------------------------ channel-list column

BOOL CChannelPage::_CreateChannelListColumn() {
  // Sub-channel pages are turned away here and get their list from _CreateFilterListColumn. The
  // two creators accept opposite page types, so they do not compete for the one "ChannelList" key.
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL || !_GetChannelList()) return FALSE;
  if (m_pChannelListColumn) return TRUE;
  m_pChannelListColumn = _MakeChannelListColumn();
  if (!m_pChannelListColumn) return FALSE;
  // Only a newly made column is stacked here; the early return above leaves the order of an
  // existing one alone.
  RestackColumns();
  return TRUE;
}

// A sub-channel page's list: the channel-list column for the chosen filter.
BOOL CChannelPage::_CreateFilterListColumn() {
  if (m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL || !_GetChannelList()) return FALSE;
  if (m_pSubChannelListColumn) return TRUE;
  m_pSubChannelListColumn = _MakeChannelListColumn();
  if (!m_pSubChannelListColumn) return FALSE;
  // The new column gets its parameter and filter before it is stacked. The click that follows
  // carries the kind flag "0", which _OnHotFilterClick also uses for a filter inside the channel.
  m_pSubChannelListColumn->SetChannelListParam(m_strPageText2);
  m_pSubChannelListColumn->SetChannelListFilter(m_strPageText2, m_strFilterName, m_strFilterId);
  m_pSubChannelListColumn->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(m_strFilterName.GetString()),
                                                     SysAllocString(m_strFilterId.GetString()), SysAllocString(L"0"),
                                                     0);
  RestackColumns();
  return TRUE;
}

// A pooled mode-31 column under "ChannelList"; null when the pool gives none.
CColumnPanel* CChannelPage::_MakeChannelListColumn() {
  CColumnPanel* pPanel = nullptr;
  const int nNew = GetColumnInstanceManager()->ReferenceUnusedInstance(&pPanel, 31, m_strChannelPageID, 0);
  if (!pPanel) return nullptr;
  // An answer of 0 means a used column came from the pool and is only moved to this page. Any
  // other answer with a panel means a new one that still has to be created.
  if (nNew == 0)
    pPanel->ResetParentFrame(m_spChannelScrollPanel, m_spChannelList, m_strChannelPageID, 31, this,
                             m_nLayoutColumnCount, -1, FALSE, nullptr);
  else
    pPanel->Create(m_spChannelScrollPanel, m_spChannelList, m_strChannelPageID, 31, this, m_nLayoutColumnCount, -1,
                   m_strTopic, 0, nullptr);
  // The column enters the map under a fixed key rather than a module key, so the trims, which look
  // up module keys, do not pick it by position.
  m_mapColumnPanel[L"ChannelList"] = pPanel;
  _OnColumnSetChanged();
  return pPanel;
}

void CChannelPage::_AddChannelListColumnAtListEnd() {
  // A sub-channel page closes its list with its filter list.
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    // The flag is up just while the column is made and stacked, and must come down again whether
    // or not that succeeds.
    m_bAddingListEndColumn = TRUE;
    const BOOL bMade = _CreateFilterListColumn();
    m_bAddingListEndColumn = FALSE;
    if (bMade) SetHidden(m_pSubChannelListColumn->GetRootFrame(), FALSE);
    return;
  }
  // This has to be read before the create call, which returns TRUE for a kept column as well as
  // for a new one.
  const BOOL bHad = m_pChannelListColumn ? TRUE : FALSE;
  // Set before the column is made because making it already restacks the page; taken back below if
  // there is no column. OnHideChannelListPanel reads it to keep this column visible.
  m_bChannelListClosesList = TRUE;
  m_bAddingListEndColumn = TRUE;
  const BOOL bMade = _CreateChannelListColumn();
  m_bAddingListEndColumn = FALSE;
  if (!bMade) {
    m_bChannelListClosesList = FALSE;
    return;
  }
  // A pooled column, or one a filter choice made and the view hid, shows
  // with the columns unless the channel-list view is open.
  if (!m_bIsShowingChannelList) SetHidden(m_pChannelListColumn->GetRootFrame(), FALSE);
  // A column made now, new or from the pool, asks for the whole channel;
  // one that stayed keeps its choice.
  if (!bHad)
    m_pChannelListColumn->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"-1"),
                                                 SysAllocString(L"0"), 0);
  // _CreateChannelListColumn returns early for a column that already exists, so its place at the
  // list end has to be laid out here.
  if (bHad) RestackColumns();
}
