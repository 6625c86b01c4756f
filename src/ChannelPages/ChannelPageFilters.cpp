// The channel page's hot filter clicks (filters inside the channel and jumps
// to sub-channels), leaving the channel-list view, rank sorting and the
// bottom link to the next category.
#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/ReportUserAction.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"
#include "Filters/HotFilterControls.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "ChannelPages/RankPageBackground.h"
#include "StoreCore/VideoStoreCallBack.h"

// Turns a filter click into one of three results: the channel's list column is filtered, the page
// goes back to its own content, or a sub-channel page is opened through the owning panel. Both
// click forms take over their strings and meet in _OnHotFilterClick, which stores the choice for
// later comparison. The remaining code hands out filter bars and the guess-chase strip, which the
// page makes on first request and owns, adjusts them to the scroll position, and destroys them
// after the columns have let go of the bars.
#define FILTER_LOG(func, ...)                                                                                     \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ChannelPageFilters", __LINE__, func, \
                    __VA_ARGS__)

namespace {

// Copies the text, frees the caller's string and sets the caller's pointer to null, so the string
// cannot be freed twice. A null pointer or null string gives an empty text.
CString Take(BSTR* pbstr) {
  CString s(pbstr && *pbstr ? *pbstr : L"");
  if (pbstr && *pbstr) {
    SysFreeString(*pbstr);
    *pbstr = nullptr;
  }
  return s;
}

// The by-value form of Take: the string is freed, but the caller's variable cannot be cleared, so
// the caller must not touch it afterwards.
CString TakeBstr(BSTR bstr) {
  CString s(bstr ? bstr : L"");
  SysFreeString(bstr);
  return s;
}

// Accepts null, so callers can pass frames that have not been made yet.
void Hide(IPwElement* p, BOOL b) {
  if (p) p->SetHidden(b);
}

}  // namespace

// Page form: filter name, filter id, button name, kind flag.
void CChannelPage::OnHotFilterButtonClick(BSTR* pbstrFilterName, BSTR* pbstrFilterValue, BSTR* pbstrFilterKey,
                                          int nValue, BSTR* pbstrIndex) {
  const CString strFilterName = Take(pbstrFilterName), strFilterId = Take(pbstrFilterValue),
                strButton = Take(pbstrFilterKey), strKind = Take(pbstrIndex);
  // nValue is not passed on; the shared handler gets 0. The false also turns off the test for a
  // repeated choice, so a click in this form is carried out again even when nothing changed.
  _OnHotFilterClick(strButton, strFilterName, strFilterId, strKind, 0, false);
}

// Callback form: button name, filter name, filter id, kind flag and a value.
void CChannelPage::OnHotFilterButtonClick(BSTR bstrButtonName, BSTR bstrFilterName, BSTR bstrFilterId, BSTR bstrKind,
                                          int nValue) {
  // All four strings are freed here, before the handler can return early.
  const CString strButton = TakeBstr(bstrButtonName), strFilterName = TakeBstr(bstrFilterName),
                strFilterId = TakeBstr(bstrFilterId), strKind = TakeBstr(bstrKind);
  _OnHotFilterClick(strButton, strFilterName, strFilterId, strKind, nValue, true);
}

// Looks the id up among the children of this channel's node. An empty id, a missing node or an
// unknown child gives false, and a child without an iType reads as 0, which is no sub-channel
// either.
bool CChannelPage::_IsSubChannelOfType5(const CString& strFilterId) {
  if (strFilterId.IsEmpty() || !m_spChannelNode) return false;
  CComPtr<IRkData> spChild;
  m_spChannelNode->GetChild(strFilterId.GetString(), FALSE, &spChild);
  int nType = 0;
  if (spChild) spChild->GetInt(L"iType", &nType, 0);
  return spChild && nType == NAVIGATE_TYPE_SUBCHANNEL;
}

// Kind "0" filters the list inside this channel. Kind "1" goes back to the channel itself when the
// id is this page's own, and otherwise to the sub-channel with that id. Any other kind is only
// remembered. bCallbackForm adds the steps that a click from the page form leaves out.
void CChannelPage::_OnHotFilterClick(const CString& strButton, const CString& strFilterName,
                                     const CString& strFilterId, const CString& strKind, int nValue,
                                     bool bCallbackForm) {
  static const wchar_t* kFn = L"CChannelPage::OnHotFilterButtonClick";
  // Without a node or an owning panel the click is dropped before it is stored, so the same click
  // works once both are there.
  if (!m_spChannelNode || !m_pVideoStorePanel) return;
  // All three parts must match for a click to count as a repeat; the same filter under another
  // button name still goes through.
  if (bCallbackForm && strButton == m_strChoosedBtnName && strFilterName == m_strFilterName &&
      strFilterId == m_strFilterId) {
    FILTER_LOG(kFn, L"[%s] m_strChoosedBtnName=%s  m_strFilterName=%s m_strFilterId=%s", kFn,
               m_strChoosedBtnName.GetString(), m_strFilterName.GetString(), m_strFilterId.GetString());
    return;
  }
  const bool bFilter = strKind == L"0";
  const bool bOwnChannel = !bFilter && strFilterId == m_strChannelPageID;
  // The choice is stored before any column or panel is called. A callback click with the same
  // three texts that comes back during those calls then stops at the test above.
  m_strChoosedBtnName = strButton;
  m_strFilterName = strFilterName;
  m_strFilterId = strFilterId;
  m_TheaterEntry.ShowEntry(bFilter ? TRUE : FALSE);
  // A flag that is neither kind asks for nothing more.
  if (!bFilter && strKind != L"1") return;
  if (bFilter) {
    // This makes the list column if there is none and keeps an existing one. It can fail, so the
    // pointer is tested again below before the filter is applied.
    _CreateChannelListColumn();
    m_bIsShowingSubChannelPage = FALSE;
    Hide(m_spChannelScrollView, FALSE);
    if (m_spChannelScrollView) m_spChannelScrollView->SetScrollPos(0, 0);
    if (bCallbackForm) OnHideChannelPage(FALSE);
    // An empty button name together with a filter other than "all" leaves the panel's sub-channel
    // as it is.
    if (!strButton.IsEmpty() || strFilterName == L"all") m_pVideoStorePanel->ShowSubChannel(m_strChannelPageID, L"", FALSE);
    // The list of the new or kept column applies the filter.
    if (m_pChannelListColumn) {
      // OnHideChannelListPanel reads this flag later to decide whether the list must be set back
      // to the whole channel.
      m_bChannelListFiltered = strFilterName != L"all" ? TRUE : FALSE;
      m_pChannelListColumn->OnHotFilterButtonClick(SysAllocString(strButton.GetString()),
                                                   SysAllocString(strFilterName.GetString()),
                                                   SysAllocString(strFilterId.GetString()),
                                                   SysAllocString(strKind.GetString()), nValue);
    }
    // The top bar gets the same choice as the column, so the two show the same selection. Each
    // call allocates its own strings because the ones above were handed to the column.
    if (m_pTopFilterControls)
      m_pTopFilterControls->OnHotFilterButtonClick(SysAllocString(strButton.GetString()),
                                                   SysAllocString(strFilterName.GetString()),
                                                   SysAllocString(strFilterId.GetString()),
                                                   SysAllocString(strKind.GetString()), nValue);
    // While the list is filtered both frames use the stack margin; the own-channel branch sets the
    // scroll margin instead when the click has the callback form.
    if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, m_nStackFrameTopMargin, 0, 0);
    if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, m_nStackFrameTopMargin, 0, 0);
    if (bCallbackForm) {
      _UpdateReturnTopPanel();
      _Broadcast(L"OnSwitchChannelList", strFilterName.GetString());
    }
    return;
  }
  if (bOwnChannel) {
    // An ordinary channel shows its scroll view again and leaves the list view. A feeds channel
    // does the reverse with its frames: the scroll view is hidden and the stack panel frame is
    // shown.
    if (!m_bIsFeedsSpecialChannel) {
      m_bIsShowingSubChannelPage = FALSE;
      Hide(m_spChannelScrollView, FALSE);
      m_pVideoStorePanel->ShowSubChannel(m_strChannelPageID, L"", FALSE);
      m_pVideoStorePanel->SwitchVideoStoreToTab(m_strChannelPageID, L"", L"", L"", 0, 0);
      OnHideChannelListPanel();
      _UpdateReturnTopPanel();
      // A rank page may have got a new sort type since its last load. The call does nothing when
      // the sort text is unchanged.
      if (IsChannelShowRankPageBg(m_strChannelPageID)) UpdateChannelPageByRankSort();
    } else {
      Hide(m_spChannelScrollView, TRUE);
      Hide(m_spChannelStackPanelFrame, FALSE);
      FILTER_LOG(kFn, L"[%s] %s shown", kFn, m_strChannelPageID.GetString());
      m_pVideoStorePanel->ShowSubChannel(m_strChannelPageID, L"", FALSE);
      m_pVideoStorePanel->SwitchVideoStoreToTab(m_strChannelPageID, L"", L"", L"", 0, 0);
      _UpdateReturnTopPanel();
    }
    if (bCallbackForm) {
      if (m_pTopFilterControls) m_pTopFilterControls->ShowBar(FALSE);
      if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
      if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
    }
    return;
  }
  m_bIsShowingSubChannelPage = TRUE;
  // From here on the id is known to be a sub-channel under this channel; any other id ends the
  // click.
  if (!_IsSubChannelOfType5(strFilterId)) return;
  if (bCallbackForm && m_strSpecialChannelType == L"channelNewFeeds") OnSwitchChannelPage(FALSE);
  // One page is made for each id and found again on later clicks. weak_from_this().lock() passes
  // null instead of throwing when no shared pointer holds this page.
  if (!m_pVideoStorePanel->HasChannelPage(strFilterId))
    m_pVideoStorePanel->OnCreateSubChannelPageUI(strButton, strFilterId, NAVIGATE_TYPE_SUBCHANNEL, weak_from_this().lock());
  // The switch comes after the creation above, so the panel already has the sub-channel page when
  // it is asked to show it.
  m_pVideoStorePanel->SwitchVideoStoreToTab(m_strChannelPageID, strFilterId, L"", L"", 0, 0);
  _ResetRegisteredPageLoadState();
  m_strPageText2 = m_strChannelPageID;
  // Both frames of this page are hidden while the sub-channel is in front. The filter and
  // own-channel branches show the frame they need again.
  Hide(m_spChannelScrollView, TRUE);
  Hide(m_spChannelStackPanelFrame, TRUE);
  FILTER_LOG(kFn, L"[%s] %s hidden", kFn, m_strChannelPageID.GetString());
  if (bCallbackForm) Hide(m_spReturnTopPanel, TRUE);
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(L""), CComBSTR(L""), CComBSTR(strFilterId.GetString()),
                   CComBSTR(L"exposure"), CComBSTR(L""));
  if (m_pTopFilterControls) m_pTopFilterControls->ShowBar(FALSE);
  if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
  // The stack panel frame gets the scroll margin in the callback form and the stack margin in the
  // page form, while the scroll frame gets the scroll margin in both.
  if (m_spChannelStackPanelFrame)
    m_spChannelStackPanelFrame->SetMargin(0, bCallbackForm ? m_nScrollFrameTopMargin : m_nStackFrameTopMargin, 0, 0);
}

// Leaves the channel-list view by working out anew for each column whether it shows. Nothing
// happens on a sub-channel page or when this page is not the current tab.
void CChannelPage::OnHideChannelListPanel() {
  static const wchar_t* kFn = L"CChannelPage::OnHideChannelListPanel";
  FILTER_LOG(kFn, L"[%s]enter m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL || !_IsCurrentTab()) return;
  m_bIsShowingChannelList = FALSE;
  for (auto& entry : m_mapColumnPanel) {
    CColumnPanel* pPanel = entry.second;
    // A column without a root frame has nothing to hide or show and is passed over.
    if (!pPanel || !pPanel->GetRootFrame()) continue;
    const int nMode = pPanel->GetColumnMode();
    // The column's own answer is read before its frame is touched; for modes other than the
    // channel list it decides the result.
    const BOOL bShown = pPanel->IsColumnShow();
    BOOL bHide = TRUE;
    if (nMode == kColumnModeChannelList) {
      // Of the channel-list columns just one can stay visible: the one that closes the page, and
      // only while m_bChannelListClosesList is set.
      bHide = m_bChannelListClosesList && pPanel == m_pChannelListColumn ? FALSE : TRUE;
      // The list that stays to close the page shows the whole channel, not
      // the choice made in the view.
      if (!bHide && m_bChannelListFiltered) {
        // The flag is lowered before the click is sent, so the reset to "all" is made once and not
        // again on the next call.
        m_bChannelListFiltered = FALSE;
        pPanel->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"-1"),
                                       SysAllocString(L"0"), 0);
      }
    }
    else if (nMode == kColumnModeHotFilter)
      bHide = bShown ? FALSE : TRUE;
    else bHide = bShown && _IsCurrentTab() ? FALSE : TRUE;
    pPanel->GetRootFrame()->SetHidden(bHide);
  }
  FmtLog(kFn, fmt::format(L"Begin UpdateVisibleArea, current channel page={}", m_strChannelPageID.GetString()));
  // The visible area is worked out after the loop because the columns in view have just changed.
  UpdateVisibleArea(1, 0, 0, 0);
  FmtLog(kFn, fmt::format(L"End UpdateVisibleArea, current channel page={}", m_strChannelPageID.GetString()));
}

void CChannelPage::OnHideChannelListPage() { OnHideChannelListPanel(); }

void CChannelPage::OnChooseRankType(BSTR bstrSubChannelName, int nRankType) {
  static const wchar_t* kFn = L"CChannelPage::OnChooseRankType";
  // The name is copied and its string freed at once, so the text is still at hand for the switch
  // at the end.
  const CString strName = TakeBstr(bstrSubChannelName);
  m_UserActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"头部拆分区域"),
                              SysAllocString(L"周/日排行"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
  FILTER_LOG(kFn, L"[%s] enter, iRankType=%d", kFn, nRankType);
  // The sort type has to be set before the switch, since UpdateChannelPageByRankSort builds its
  // request from GetRankSortType when a switch leads there.
  SetRankSortType(nRankType);
  if (m_pVideoStorePanel) m_pVideoStorePanel->SwitchSubChannel(strName);
}

void CChannelPage::OnBottomLinkClick(BSTR bstrName) {
  // Attaching makes the wrapper free the string on every way out, the early return included.
  CComBSTR bstrOwned;
  bstrOwned.Attach(bstrName);
  const CString strName(bstrOwned.m_str ? bstrOwned.m_str : L"");
  // Without a name or a bar to select it on, the click is neither reported nor carried out.
  if (strName.IsEmpty() || !_GetPageHotFilterControls()) return;
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(m_strChannelPageID.GetString()), CComBSTR(strName.GetString()),
                   CComBSTR(L"频道底部点击跳转"), CComBSTR(L"exposure"), CComBSTR(m_strChannelPageID.GetString()));
  // The bar selects that category and tells its column.
  _GetPageHotFilterControls()->OnBottomLinkClk(strName);
}

// A sub-channel page has no bar of its own here and uses the one of its registered page; other
// pages look through their own columns. The result is null when there is no registered page or no
// hot filter column.
CHotFilterControls* CChannelPage::_GetPageHotFilterControls() {
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    IChannelPageCallBack* pRegistered = GetRegisteredChannelPage();
    return pRegistered ? pRegistered->GetHotFilterControls() : nullptr;
  }
  return GetHotFilterControls();
}

// The first hot filter column in map order supplies the bar. The pointer is borrowed from that
// column and must not be kept beyond its life.
CHotFilterControls* CChannelPage::GetHotFilterControls() {
  for (const auto& [strKey, pColumn] : m_mapColumnPanel)
    if (pColumn && pColumn->GetColumnMode() == kColumnModeHotFilter) return pColumn->GetHotFilterControls();
  return nullptr;
}

// Only a filtered channel-list page (its own bar) and a sub-channel page (the
// bar of the page kept under its id) answer with a bar.
CHotFilterControls* CChannelPage::_GetListPageHotFilterBar() {
  if (m_nChannelPageType != 2 && m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL) return nullptr;
  return _GetPageHotFilterControls();
}

// A page without a bar wants the end tip. With a bar only the last category does: on the first of
// three categories the answer is false.
bool CChannelPage::IsEndTipWanted() {
  CHotFilterControls* pBar = _GetListPageHotFilterBar();
  return pBar ? pBar->IsLastButtonSelected() : true;
}

// An empty text also stands for a page that has no bar, so callers cannot tell the two cases
// apart.
CString CChannelPage::GetBottomLinkText() {
  CHotFilterControls* pBar = _GetListPageHotFilterBar();
  return pBar ? pBar->GetBottomLinkText() : CString();
}

CString CChannelPage::GetHotFilterCurrentName() {
  CHotFilterControls* pBar = _GetListPageHotFilterBar();
  return pBar ? pBar->GetSelectedName() : CString();
}

int CChannelPage::GetHotFilterRankSortIndex() {
  CHotFilterControls* pBar = _GetListPageHotFilterBar();
  // Index 0 is the answer without a bar too, so it does not prove that a bar exists.
  return pBar ? pBar->GetRankSortIndex() : 0;
}

// Makes the bar on the first request and returns the same one afterwards, so the callback of the
// first caller is the one it keeps. Null comes back while the page has no scroll frame.
CHotFilterControls* CChannelPage::GetTopHotFilterControls(IHotFilterPanelCallback* pCallback) {
  if (!m_spChannelScrollFrame) return nullptr;
  CComPtr<IRkData> spItem;
  // The bar takes its content from the first child of the first module. If either is missing,
  // spItem stays null and is passed on that way. It matters only when the bar is made.
  if (CComPtr<IRkData> spModule = _GetModule(0)) spModule->GetChildAt(0, &spItem);
  if (!m_pTopHotFilterControls) {
    m_pTopHotFilterControls = new CHotFilterControls(pCallback);
    m_pTopHotFilterControls->CreateFrame(m_spTopFilterFrame, spItem, m_strChannelPageID, m_nLayoutColumnCount, 2,
                                         nullptr, nullptr, 2);
    m_pTopHotFilterControls->BindChannelPageID(SysAllocString(m_strChannelPageID.GetString()));
    m_pTopHotFilterControls->Show(0);
    SIZE size{};
    // The width is taken from the scroll frame at the moment of creation and is not renewed by
    // later calls to this method; the height is 40.
    m_spChannelScrollFrame->GetSize(&size);
    m_pTopHotFilterControls->SetSize(size.cx, 40);
  }
  // The remembered selection is made again on every request.
  const int nIndex = GetSelectedHotFilterIndex();
  // -1 means that no index is remembered. A remembered name is applied after the index, so where
  // both are set the name has the last word.
  if (nIndex != -1) m_pTopHotFilterControls->OnSetButtonClick(nIndex);
  const CString strName = GetSelectedHotFilterName();
  if (!strName.IsEmpty()) {
    CComBSTR bstrName(strName.GetString());
    m_pTopHotFilterControls->OnSetButtonClickByName(bstrName);
  }
  return m_pTopHotFilterControls;
}

CTopFilterControls* CChannelPage::GetTopFilterControls(IChannelListControlCallback* pCallback) {
  // Before the page has its frames the bar is made without a frame.
  if (!m_pTopFilterControls) {
    // The callback is taken over only when the bar is made; later callers get the existing bar and
    // their argument has no effect.
    m_pTopFilterControls = new CTopFilterControls(pCallback);
    m_pTopFilterControls->CreateFrame(m_spChannelScrollFrame, m_strChannelPageID);
    m_pTopFilterControls->SetChannelScrollView(m_spChannelScrollView);
    m_pTopFilterControls->ShowBar(FALSE);
    // A second pointer to the same bar, not a second owner. _DestroyFilterBars clears it before
    // the bar is deleted.
    m_pTopFilterBar = m_pTopFilterControls;
  }
  return m_pTopFilterControls;
}

CTopGuessChaseControls* CChannelPage::GetTopGuessChaseControls(IGuessChaseControlCallback* pCallback,
                                                               IColumnPanelCallBack* pColumnCallBack, int nReserved,
                                                               int, int) {
  // As with the two bars, the first request settles the callbacks and the reserved value; later
  // requests get the same strip.
  if (!m_pTopGuessChaseControls) {
    m_pTopGuessChaseControls = new CTopGuessChaseControls(pCallback);
    // Before the page has its frames the strip is made without a frame.
    if (m_spChannelScrollFrame)
      m_pTopGuessChaseControls->Create(m_spChannelScrollFrame, 1, m_nLayoutColumnCount, nReserved, this,
                                       pColumnCallBack, 0, 65, 8, 51);
  }
  return m_pTopGuessChaseControls;
}

void CChannelPage::FocusChannelListFilter(int nValue1, int nValue2) {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeChannelList) entry.second->FocusFilterButton(nValue1, nValue2);
  // Scrolling follows once the columns have set their focus, and it happens even if no
  // channel-list column was found.
  _ScrollToFocusedFilter();
}

void CChannelPage::FocusChannelListFilter(FilterMap* pValues, FilterMap* pTexts) {
  // Both maps are required; with one missing, neither focus nor scroll position changes.
  if (!pValues || !pTexts) return;
  // The maps are the caller's: copies go on, as a column may rebuild its rows.
  const FilterMap values = *pValues, texts = *pTexts;
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeChannelList) entry.second->FocusFilterButton(values, texts);
  _ScrollToFocusedFilter();
}

// Brings the filter rows into view. A page that is not a sub-channel goes to the top first; the
// position is then read again, so the second step acts on where the view really stands.
void CChannelPage::_ScrollToFocusedFilter() {
  if (!m_spChannelScrollView) return;
  if (m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL) m_spChannelScrollView->SetScrollPos(0, 0);
  if (!m_pTopFilterControls || !m_pTopFilterControls->IsBarShown()) return;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  // A view already at the top stays there. Otherwise it goes 80 below the top area, so a top area
  // of 120 gives position 200, and the horizontal position is kept.
  if (pos.y > 0) m_spChannelScrollView->SetScrollPos(pos.x, GetTopAreaHeight() + 80);
}

// bFlag takes the margin away, as does a page without a top bar; otherwise the margin equals the
// height of the bar's filter panel.
void CChannelPage::AdjustScrollViewForTopFilter(bool bFlag) {
  if (!m_spChannelScrollView) return;
  // The view keeps clear of the top bar's panel, shown or not.
  const int nTop = bFlag || !m_pTopFilterControls ? 0 : m_pTopFilterControls->GetFilterPanelHeight();
  m_spChannelScrollView->SetMargin(0, nTop, 0, 0);
}

// Takes the strip down and clears the pointer, so a second call does nothing and
// GetTopGuessChaseControls can make a new strip later.
void CChannelPage::_DestroyGuessChaseStrip() {
  if (!m_pTopGuessChaseControls) return;
  m_pTopGuessChaseControls->Destroy();
  delete m_pTopGuessChaseControls;
  m_pTopGuessChaseControls = nullptr;
}

void CChannelPage::_DestroyFilterBars(bool bWithGuessChaseStrip) {
  // Columns that borrowed a bar forget it first.
  for (auto& entry : m_mapColumnPanel) {
    entry.second->DropTopHotFilterControls();
    entry.second->DropTopFilterControls();
  }
  // This pointer names the same object as m_pTopFilterControls, so it is cleared before that
  // object is deleted.
  m_pTopFilterBar = nullptr;
  // Callers that pass false keep the strip while both filter bars go.
  if (bWithGuessChaseStrip) _DestroyGuessChaseStrip();
  if (m_pTopFilterControls) {
    m_pTopFilterControls->Destroy();
    delete m_pTopFilterControls;
    m_pTopFilterControls = nullptr;
  }
  // This return belongs to the hot filter bar alone. A step added at the end of the method would
  // be skipped whenever that bar was never made.
  if (!m_pTopHotFilterControls) return;
  m_pTopHotFilterControls->Destroy();
  delete m_pTopHotFilterControls;
  m_pTopHotFilterControls = nullptr;
}

// The guess-chase strip stands over the columns once the list is scrolled
// near the rows it repeats. A strip the page's list left empty stays hidden:
// shown, it would lay a blank band with two arrows over the first row.
void CChannelPage::_UpdateTopGuessChaseStrip(int y) {
  if (!m_pTopGuessChaseControls) return;
  IPwElement* pStrip = m_pTopGuessChaseControls->GetElement();
  if (!pStrip) return;
  // With a list offset of 400 the strip shows from position 350 on, provided it is filled. The
  // test for 0 matters when the offset is below 50: the limit is then negative and the strip would
  // otherwise show at the very top.
  const bool bShown = y != 0 && y >= GetChannelListTopOffset() - 50 && m_pTopGuessChaseControls->IsFilled();
  Hide(pStrip, bShown ? FALSE : TRUE);
}

// Sets the top margin of a sub-channel page by scroll position, and near the list hands the
// remembered filter to the top bar. Other page types and pages without the bar are left alone.
void CChannelPage::_UpdateSubChannelTopFilter(int y) {
  if (m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL || !m_pTopFilterControls) return;
  int nTop = m_bIsFeedsSpecialChannel ? kTallTopFrameHeight : 12;
  // The bar counts as reached 10 before the list offset, so from 390 on with an offset of 400, but
  // not at position 0, whatever the offset is.
  const bool bAtBar = y != 0 && y >= GetChannelListTopOffset() - 10;
  if (bAtBar) {
    // On an ordinary channel the margin starts at 12. At the bar a tall panel of 90 gives 12 + 90
    // - 12 = 90, and a panel that is not tall gives 0.
    if (m_pTopFilterControls->IsFilterOptionPanelTall()) nTop += m_pTopFilterControls->GetFilterPanelHeight();
    nTop -= 12;
  }
  if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, nTop, 0, 0);
  if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, nTop, 0, 0);
  // The selection is applied on each call made at or past the bar, not just on the first, so it
  // has to stand being repeated while the user scrolls.
  if (bAtBar)
    m_pTopFilterControls->ApplyFilterSelection(m_strCurTabText, CComBSTR(m_strFilterName.GetString()),
                                               CComBSTR(m_strFilterId.GetString()), TRUE);
}
