/*
 * Runs the album tab of an account page: a scrolling stack of columns filled page by page, two
 * sort buttons, a frame for an empty list and a status row that slides away at the foot. A sort
 * click or reaching the scroll bottom goes through RequestCidList to the model, and
 * OnRequestFinish takes the answer, which may come while the request call still runs. The answer
 * carries just a result; the entries are then read from the account's data node and turned into
 * columns, one per id. The loading flag, request id and current page tie an answer to its request
 * and let a failed page be asked again. Create builds the elements and Destroy takes them down,
 * after which Create may run again.
 */
#include "UserCenter/AccountCidPage.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "AccountPage/AccountDataHelpers.h"
#include "AccountPage/BottomStatusText.h"
#include "AccountPage/UIAccountEmptyFrame.h"
#include "AccountPage/UIBottomListItem.h"
#include "AccountPage/UIFrmAccountCid.h"
#include "ColumnPanel/ColumnPanel.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include "Reports/ReportUserAction.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "UserCenter/AccountTabSupport.h"

namespace {

constexpr const wchar_t* kPageId = L"account_page";
// Second key of the data node that holds the list; the first is the account id.
constexpr const wchar_t* kCidListKey = L"account_Cid";
constexpr const wchar_t* kUpdating = L"正在努力更新中...";
// The value of iErrCode in the list that marks its last page.
constexpr int kEndCode = 1000;
// The stack panel's property-setting flag, on while a batch of changes runs.
constexpr LONG kPropertySettingSlot = 172;

// szFunction goes in twice, as the log's function name and as the first format argument, so every
// format must begin with a %s for it.
#define LX_ACP_LOG(szFunction, szFormat, ...)                                                                  \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/AccountCidPage", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

void LogMissingLayout(const wchar_t* szMessage) {
  static const wchar_t* kFn = L"CAccountCidPage::Create";
  const std::wstring text = fmt::format(L"[{}]{}", kFn, szMessage);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 3, "UserCenter/AccountCidPage", __LINE__, kFn,
                       text.c_str());
}

// A null element gives an empty rectangle, so callers needn't test first.
RECT RectOf(IPwElement* p) {
  RECT rc{};
  if (p) p->GetRect(&rc);
  return rc;
}

}  // namespace

CAccountCidPage::CAccountCidPage()
    : m_eventHelper(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_strPageId(kPageId) {
  // Attach takes over the reference that CreateInstance hands out without adding another. The
  // proxy knows its owner by plain pointer, so that pointer has to be cleared before this object
  // goes.
  m_spCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  m_spTimer->BindOnTimer(&CAccountCidPage::OnTimer);
  m_spAnimation->BindOnEvent(&CAccountCidPage::OnAnimationEvent);
}

CAccountCidPage::~CAccountCidPage() {
  // Runs first, while the layout objects that made the elements still exist.
  Destroy();
  m_spUIBottomListItem.reset();
  m_spUIAccountEmptyFrame.reset();
  m_spUIFrmAccountCid.reset();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kHideTimer);
  // Timer and animation objects can outlive the page if others hold them; unbound, they no longer
  // call into it.
  m_spTimer->UnbindAll();
  m_spAnimation->UnbindAll();
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_spCallbackProxy.Release();
  m_spModel.Release();
}

// A page that already has its frame reports success and builds nothing. The empty frame and the
// status row are made under pParent beside the page, not inside it, so they can be shown while the
// page itself is hidden.
BOOL CAccountCidPage::Create(IPwElement* pParent) {
  if (!pParent) return FALSE;
  if (GetElement()) return TRUE;
  m_spUIFrmAccountCid = lx_meta::pw::MakeUIElement<ui::UIFrmAccountCid>();
  if (!m_spUIFrmAccountCid) {
    LogMissingLayout(L"m_spUIFrmAccountCid is nullptr");
    return FALSE;
  }
  // A layout that could not make every element still has its root: the
  // page takes what was built; a build without a root leaves no page.
  m_spUIFrmAccountCid->Create(pParent);
  if (!m_spUIFrmAccountCid->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  m_spUIFrmAccountCid->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;

  IPwElement* pRoot = GetElement();
  FindChild<IPwScrollView>(pRoot, L"AccountcrollView", m_spScrollView);
  FindChild<IPwStackPanel>(pRoot, L"AccountModuleScrollPanel", m_spStackPanel);
  FindChild<IPwStackPanel>(pRoot, L"spbtnLists", m_spButtonStack);
  FindChild<IPwButton>(m_spButtonStack, L"HotestBtn", m_spHotestBtn);
  FindChild<IPwButton>(m_spButtonStack, L"LatestBtn", m_spLatestBtn);

  m_spUIAccountEmptyFrame = lx_meta::pw::MakeUIElement<ui::UIAccountEmptyFrame>();
  if (!m_spUIAccountEmptyFrame) {
    LogMissingLayout(L"m_spUIAccountEmptyFrame is nullptr");
    return FALSE;
  }
  m_spUIAccountEmptyFrame->Create(pParent);
  if (m_spUIAccountEmptyFrame->GetRoot()) {
    m_spEmptyFrame.Release();
    m_spUIAccountEmptyFrame->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&m_spEmptyFrame));
    if (m_spEmptyFrame) m_spEmptyFrame->SetLayoutFlag(TRUE);
    FindChild<IPwStatic>(m_spEmptyFrame, L"text", m_spEmptyText);
    if (m_spEmptyText) m_spEmptyText->SetText(L"暂时没有任何专辑哦~");
  }

  m_spUIBottomListItem = lx_meta::pw::MakeUIElement<ui::UIBottomListItem>();
  if (!m_spUIBottomListItem) {
    LogMissingLayout(L"m_spUIBottomListItem is nullptr");
    return FALSE;
  }
  CComPtr<IPwFrame> spRow;
  m_spUIBottomListItem->Create(pParent);
  if (m_spUIBottomListItem->GetRoot())
    m_spUIBottomListItem->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRow));
  if (spRow) {
    // Without a frame the row stays unbound, and the status methods return early.
    m_bottomRow.Bind(spRow);
    // The tab places the row itself, in the page's coordinates: under the
    // layout's bottom anchor the place would count from the page's foot and
    // the row would stand a page's height below it, out of sight.
    m_bottomRow.SetAnchor(L"TOPLEFT");
  }

  if (m_spHotestBtn) m_eventHelper.AddEventListener(m_spHotestBtn, PwEvent::Click, &CAccountCidPage::OnHotestBtnClick);
  if (m_spLatestBtn) m_eventHelper.AddEventListener(m_spLatestBtn, PwEvent::Click, &CAccountCidPage::OnLatestBtnClick);
  if (m_spScrollView) {
    m_eventHelper.AddEventListenerFull(m_spScrollView, 1, &CAccountCidPage::OnIgnoredEvent);
    m_eventHelper.AddEventListenerFull(m_spScrollView, 0, &CAccountCidPage::OnIgnoredEvent);
    m_spScrollBar.Release();
    m_spScrollView->GetScrollBar(&m_spScrollBar);
  }
  // Two of these events do work: the end of a scroll reports its direction, and the bottom asks
  // for the next page.
  if (m_spScrollBar) {
    m_eventHelper.AddEventListener(m_spScrollBar, PwEvent::ScrollBarEnd, &CAccountCidPage::OnScrollBarEndScroll);
    m_eventHelper.AddEventListener(m_spScrollBar, PwEvent::ScrollBarBottom, &CAccountCidPage::OnScrollBarBottom);
    for (LONG id : {PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarUp, PwEvent::ScrollBarDown})
      m_eventHelper.AddEventListenerFull(m_spScrollBar, id, &CAccountCidPage::OnIgnoredEvent);
  }
  if (m_spScrollView) {
    m_spScrollView->SetSlot(320, PwSlotValue::MakeInt(7));
    m_spScrollView->SetSlot(321, PwSlotValue::MakeInt(12));
  }
  // Destroy keeps the model, so a second Create goes on with the same one; the destructor releases
  // it.
  if (!m_spModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAccountModel, nullptr, CLSCTX_ALL, __uuidof(IKboAccountModel),
                         reinterpret_cast<void**>(&m_spModel));
  return TRUE;
}

void CAccountCidPage::OnIgnoredEvent(LONG, IPwElement*, IRkData*) {}

// Listeners go first, so that taking the elements apart calls no handler of a half-dismantled
// page.
void CAccountCidPage::Destroy() {
  m_eventHelper.RemoveAllListeners();
  m_spChannelList.Release();
  // An answer that arrives later reaches nobody; the next request makes a
  // new proxy.
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_spCallbackProxy.Release();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kHideTimer);
  // A slide still running would go on moving a row that is about to leave the page.
  if (m_bottomRow.GetElement()) Util::Pw::StopSlideFrame(m_bottomRow.GetElement());
  // Has to come before the stack panel is released, because the columns' frames are taken out of
  // that panel.
  _DestroyColumns();
  RemoveFromParentAndRelease(m_spScrollView);
  RemoveFromParentAndRelease(m_spStackPanel);
  RemoveFromParentAndRelease(m_spEmptyFrame);
  RemoveFromParentAndRelease(m_spEmptyText);
  RemoveFromParentAndRelease(m_spButtonStack);
  RemoveFromParentAndRelease(m_spHotestBtn);
  RemoveFromParentAndRelease(m_spLatestBtn);
  // The page frame leaves its parent and is released, not torn down: what
  // other holders keep of it stays theirs.
  RemoveFromParent(GetElement());
  m_pFrame.Release();
  RemoveFromParentAndRelease(m_spScrollBar);
  // The row leaves the tab's area with the tab: a later Create makes its own.
  RemoveFromParent(m_bottomRow.GetElement());
  m_bottomRow.Detach();
}

// Takes each frame out of the panel before its column is destroyed, within one update, so the
// panel needn't arrange itself after every removal. Clearing the map then frees the columns and
// ends any pointer got from GetColumn.
void CAccountCidPage::_DestroyColumns() {
  if (m_spStackPanel) m_spStackPanel->BeginUpdate();
  for (auto& [id, spColumn] : m_mapColumns) {
    if (!spColumn) continue;
    if (m_spStackPanel && spColumn->GetRootFrame()) m_spStackPanel->RemoveChild(spColumn->GetRootFrame());
    spColumn->Destroy();
  }
  if (m_spStackPanel) m_spStackPanel->EndUpdate();
  m_mapColumns.clear();
}

void CAccountCidPage::SetHidden(BOOL bHide) {
  if (GetElement()) GetElement()->SetHidden(bHide);
}

void CAccountCidPage::Layout(int nColumnCount) {
  // Kept even without a panel, since columns created later take their count from here.
  m_nColumnCount = nColumnCount;
  if (!m_spStackPanel) return;
  // Raised around the loop so the panel treats the columns' changes as one batch. A new way out of
  // this method must lower it again.
  m_spStackPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(1));
  for (auto& [id, spColumn] : m_mapColumns)
    if (spColumn) spColumn->Layout(nColumnCount);
  m_spStackPanel->SetSlot(kPropertySettingSlot, PwSlotValue::MakeInt(0));
}

// On a visible tab exactly one of the two stands: the empty frame or the page. On a hidden tab the
// empty frame is put out and the page is left alone, so a late result can't bring the frame up
// over another tab.
void CAccountCidPage::ShowEmptyFrame(BOOL bEmpty) {
  if (!GetElement() || !m_spEmptyFrame) return;
  if (GetHidden()) {
    m_spEmptyFrame->SetHidden(TRUE);
    return;
  }
  m_spEmptyFrame->SetHidden(bEmpty ? FALSE : TRUE);
  GetElement()->SetHidden(bEmpty ? TRUE : FALSE);
}

// Sends one page request and shows its progress. The state is set before the model is called,
// because OnRequestFinish may already run inside that call and relies on it. The parameter is a
// copy, so callers may pass m_param itself.
void CAccountCidPage::RequestCidList(CidListRequestParam param) {
  // Destroy dropped the old proxy; a request after it needs a new one.
  if (!m_spCallbackProxy) m_spCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  m_spCallbackProxy->SetOwner(this);
  m_param = param;
  m_bLoading = TRUE;
  // Counted ahead of the answer. If page 3 fails the value goes back to 2, and the next bottom
  // asks for 3 again.
  m_nCurPage = m_param.nPage;
  // A first page starts a new list: an end found for an earlier one no
  // longer holds.
  if (m_param.nPage == 1) m_bListEnd = FALSE;
  // From here on the id of an earlier request no longer matches.
  m_lRequestId = 0;
  bool bRefused = false;
  if (m_spModel) {
    // A model may answer inside the call, before it hands the id back: that
    // answer is this request's.
    LONG lRequestId = 0;
    m_bInRequestCall = TRUE;
    bRefused = FAILED(m_spModel->RequestAccountCidList(m_param.accountId, m_param.nSort, m_param.nPage,
                                                       m_param.nValue, m_param.nPageSize, m_param.nFlag,
                                                       m_spCallbackProxy, &lRequestId));
    m_bInRequestCall = FALSE;
    // If the answer already came inside the call, m_bLoading is off by now and the stored id
    // admits nothing more.
    if (!bRefused) m_lRequestId = lRequestId;
  }
  _ShowSortOrder(m_param.nSort);
  _ShowBottomStatusPanel(kUpdating);
  // A request the model refused gets no answer: it counts as failed at once.
  if (bRefused && m_bLoading) {
    m_bLoading = FALSE;
    m_nCurPage = m_param.nPage - 1;
    _HideBottomStatusPanel(kBottomTextFailed, kResultStandMs, TRUE);
  }
}

// Sort 0 lights the latest button and 1 the hottest; other values change nothing. When the button
// to light is missing the other keeps its look, so the row isn't left without a lit one.
void CAccountCidPage::_ShowSortOrder(int nSort) {
  if (nSort == 0) {
    if (!m_spLatestBtn) return;
    m_spLatestBtn->SetStyle(L"accountLatestButtonHover");
    if (m_spHotestBtn) m_spHotestBtn->SetStyle(L"accountHotestButton");
  } else if (nSort == 1) {
    if (!m_spHotestBtn) return;
    m_spHotestBtn->SetStyle(L"accountHotestButtonHover");
    if (m_spLatestBtn) m_spLatestBtn->SetStyle(L"accountLatestButton");
  }
}

HRESULT CAccountCidPage::OnRequestFinish(int, ULONG uResultCode, BOOL, BSTR, LONG lRequestId, BSTR) {
  // Answers of an earlier request (another sort, another account, a page
  // already given up) change nothing, failures included.
  if (!m_bLoading || (!m_bInRequestCall && lRequestId != m_lRequestId)) return S_OK;
  m_bLoading = FALSE;
  if (uResultCode != 0) {
    // The failed page is asked again when the bottom is reached next.
    m_nCurPage = m_param.nPage - 1;
    _HideBottomStatusPanel(kBottomTextFailed, kResultStandMs, TRUE);
    return S_OK;
  }
  if (CComPtr<IRkData> spList = _UpdateChannelList()) {
    // -1 is the fallback, so a list without iErrCode isn't taken for the last page.
    int nErrCode = -1;
    spList->GetInt(L"iErrCode", &nErrCode, -1);
    if (nErrCode == kEndCode) m_bListEnd = TRUE;
    _ResetPageList();
  }
  _HideBottomStatusPanel(kBottomTextLoaded, kResultStandMs, TRUE);
  return S_OK;
}

CComPtr<IRkData> CAccountCidPage::_UpdateChannelList() {
  // The CComBSTRs below own both key strings for the length of the lookup, which takes pointers to
  // them. A failed lookup leaves m_spChannelList null and the caller skips the rebuild.
  m_spChannelList.Release();
  CComBSTR first(m_param.accountId), second(kCidListKey);
  m_spChannelList = GetAccountDataNode(&first.m_str, &second.m_str);
  return m_spChannelList;
}

// Goes through the whole list, not just the new page: known ids are reloaded in place and new ones
// get a column. Layout runs once at the end rather than after each column.
void CAccountCidPage::_ResetPageList() {
  if (!m_spChannelList) {
    LX_ACP_LOG(L"CAccountCidPage::_ResetPageList", L"[%s] !m_spChannelList");
    return;
  }
  const int n = m_spChannelList->GetChildCount();
  // Ascending order matters, since a new column takes its top from the column before it.
  for (int i = 0; i < n; ++i) _UpdateColumnPanelByIndex(i, kColumnModeAccountCidList);
  Layout(m_nColumnCount);
}

void CAccountCidPage::_UpdateColumnPanelByIndex(int nIndex, int nMode) {
  static const wchar_t* kFn = L"CAccountCidPage::_UpdateColumnPanelByIndex";
  CComPtr<IRkData> spEntry;
  const CString strId = AccountNamedEntryAt(m_spChannelList, nIndex, kFn, "UserCenter/AccountCidPage", spEntry);
  // An entry without an id can't be kept in the map and gets no column.
  if (strId.IsEmpty()) return;
  auto found = m_mapColumns.find(strId);
  if (found != m_mapColumns.end()) {
    // Reusing the column keeps one per id, also when the same entry comes again at another index.
    if (CColumnPanel* pColumn = found->second.get()) pColumn->ReloadColumnData(nIndex, spEntry, FALSE);
    return;
  }
  auto spColumn = std::make_unique<CColumnPanel>();
  // A new column stands the gap below the column of the album before it.
  if (nIndex > 0) {
    CComPtr<IRkData> spPrev;
    m_spChannelList->GetChildAt(nIndex - 1, &spPrev);
    // The top is set before Create: if the previous column ends at 640, this one starts at 640 +
    // kColumnGap. Without a previous column the member keeps its initial value.
    if (CColumnPanel* pPrev = spPrev ? GetColumn(rk_record::Name(spPrev)) : nullptr)
      spColumn->m_nColumnTop = pPrev->GetColumnBottom() + kColumnGap;
  }
  spColumn->Create(m_spStackPanel, spEntry, m_strPageId, nMode, this, m_nColumnCount, nIndex, L"", 0, nullptr);
  // Entered after Create, so GetColumn doesn't find the column for callbacks that arrive while it
  // is being built.
  m_mapColumns[strId] = std::move(spColumn);
}

// The map keeps ownership; the pointer holds until the columns are next destroyed. An unknown id
// gives null.
CColumnPanel* CAccountCidPage::GetColumn(const CString& strAlbumId) const {
  auto found = m_mapColumns.find(strAlbumId);
  return found != m_mapColumns.end() ? found->second.get() : nullptr;
}

void CAccountCidPage::_ClearPageList() {
  if (!m_spStackPanel || !m_spChannelList) return;
  if (!m_mapColumns.empty()) {
    // The entries go out of the data node itself, not just off the screen; otherwise the next
    // answer would rebuild the old order's columns as well. The front entry is removed as many
    // times as the list had entries.
    for (int n = m_spChannelList->GetChildCount(); n > 0; --n) m_spChannelList->RemoveChildAt(0);
    _DestroyColumns();
  }
  m_mapColumns.clear();
}

void CAccountCidPage::OnHotestBtnClick(IRkData*) { _OnSortClick(1, L"最热按钮点击"); }

void CAccountCidPage::OnLatestBtnClick(IRkData*) { _OnSortClick(0, L"最新按钮点击"); }

// Starts the list over in the chosen order. Clearing has to come before the request: the model may
// answer inside the call, and clearing afterwards would throw the new columns away.
void CAccountCidPage::_OnSortClick(int nSort, LPCWSTR szReportText) {
  ReportUserAction(L"channel_page", m_strPageId.GetString(), L"account_cid", szReportText, L"click", m_strPageId.GetString());
  m_param.nSort = nSort;
  m_param.nPage = 1;
  // Set before the clearing, so a bottom event raised while the content shrinks asks for no page.
  m_bLoading = TRUE;
  m_nCurPage = 1;
  m_bListEnd = FALSE;
  _ClearPageList();
  RequestCidList(m_param);
  if (m_spScrollView) m_spScrollView->SetScrollPos(0, 0);
}

void CAccountCidPage::OnScrollBarBottom(IRkData*) {
  if (m_spScrollView) m_spScrollView->Redraw();
  // With page 2 current this asks for page 3. Repeated bottom events during a request do nothing.
  if (!m_bLoading && !m_bListEnd) {
    m_param.nPage = m_nCurPage + 1;
    RequestCidList(m_param);
  }
  // Tested apart from the request above rather than as its else, because an answer inside that
  // call may just have found the end.
  if (m_bListEnd) {
    _ShowBottomStatusPanel(L"");
    _HideBottomStatusPanel(kBottomTextEnd, kResultStandMs, FALSE);
  }
  if (m_spScrollView) {
    POINT pos{};
    m_spScrollView->GetScrollPos(&pos);
    // One pixel up, from 900 to 899 say, leaves the bottom, so the next scroll down can reach it
    // again. At 0 there is nothing to step back from.
    if (pos.y > 0) m_spScrollView->SetScrollPos(pos.x, pos.y - 1);
  }
}

// Reports the direction by comparing with the position where the last scroll ended: from 120 to
// 300 is down, back to 50 is up, and an unchanged position sends nothing.
void CAccountCidPage::OnScrollBarEndScroll(IRkData*) {
  LX_ACP_LOG(L"CAccountCidPage::OnScrollBarEndScroll", L"[%s]Enter");
  const int y = GetScrollPos();
  if (y > m_nLastScrollPos)
    m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"content_area"), SysAllocString(L"向下拖动"),
                      SysAllocString(L"click"), SysAllocString(m_strPageId));
  else if (y < m_nLastScrollPos)
    m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L"content_area"), SysAllocString(L"向上拖动"),
                      SysAllocString(L"click"), SysAllocString(m_strPageId));
  m_nLastScrollPos = y;
}

// Gives the row's place at the foot of the page and the place just below it that it slides to.
// With a page 600 high and a row of 40 these would be 560 to 600 and 600 to 640. Just the page's
// size enters, since the row is placed from the top left.
void CAccountCidPage::_BottomRowRects(RECT* pIn, RECT* pOut) const {
  const RECT rc = RectOf(GetElement());
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  *pIn = RECT{0, h - kBottomRowHeight, w, h};
  *pOut = RECT{0, h, w, h + kBottomRowHeight};
}

void CAccountCidPage::_ShowBottomStatusPanel(LPCWSTR szText) {
  LX_ACP_LOG(L"CAccountCidPage::_ShowBottomStatusPanel", L"[%s]");
  IPwElement* pRow = m_bottomRow.GetElement();
  if (!GetElement() || !pRow) return;
  // A slide still under way would carry the row off the place it is given below.
  Util::Pw::StopSlideFrame(pRow);
  SetBottomStatusText(pRow, szText);
  RECT rcIn{}, rcOut{};
  _BottomRowRects(&rcIn, &rcOut);
  m_bottomRow.SetRect(rcIn);
  m_bottomRow.Show(5);
}

// Works in two rounds. With a delay it leaves the text standing and arms the timer; OnTimer then
// calls again with delay 0, and that round slides the row out.
void CAccountCidPage::_HideBottomStatusPanel(LPCWSTR szText, int iDelayTime, BOOL bShowFirst) {
  LX_ACP_LOG(L"CAccountCidPage::_HideBottomStatusPanel", L"[%s] iDelayTime=%d, bShowFirst=%d", iDelayTime,
             static_cast<int>(bShowFirst));
  IPwElement* pRow = m_bottomRow.GetElement();
  if (!pRow || !GetElement()) return;
  SetBottomStatusText(pRow, szText);
  if (bShowFirst) _ShowBottomStatusPanel(L"");
  // A row that isn't up needs no hiding, so a late timer ends here.
  if (!m_bottomRow.IsShown()) return;
  // One hide is pending at a time, so a newer text gets its full standing time.
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kHideTimer);
  if (iDelayTime != 0) {
    m_bottomRow.Show(5);
    RkTimer::SetTimeout(static_cast<UINT>(iDelayTime), m_spTimer.Get(), kHideTimer);
    return;
  }
  Util::Pw::StopSlideFrame(pRow);
  RECT rcIn{}, rcOut{};
  _BottomRowRects(&rcIn, &rcOut);
  // Put back in its resting place, so the slide starts there even if an earlier one was stopped
  // halfway.
  m_bottomRow.SetRect(rcIn);
  m_bottomRow.Show(5);
  Util::Pw::SlideFrame(pRow, rcIn, rcOut, 30, 30, 10, 0, 1, 1, m_spAnimation.Get());
}

HRESULT CAccountCidPage::OnTimer(UINT nTimerId) {
  if (nTimerId == kHideTimer) _HideBottomStatusPanel(L"", 0, FALSE);
  return S_OK;
}

HRESULT CAccountCidPage::OnAnimationEvent(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  // Hidden when the slide ends, not when it starts, or the motion wouldn't be seen. The element is
  // compared so that the end of some other animation leaves the row alone.
  if (pElement && pElement == m_bottomRow.GetElement() && nKind == PwAnimEvent_End) m_bottomRow.Show(0);
  return S_OK;
}

int CAccountCidPage::GetScrollPos() { return AccountScrollTop(m_spScrollView); }

int CAccountCidPage::GetVisibleBottom() { return AccountVisibleBottom(m_spScrollView); }

// The height of the page's own element, not of the content that scrolls in it.
int CAccountCidPage::GetChannelScrollFrameHeight() { return static_cast<int>(AccountElementHeight(GetElement())); }
