/*
 * Runs the common life of a live list, from its set-up steps through its refreshes to Destroy. A
 * refresh starts from a timer, a reconnect or a page switch and meets in UpdatePage, which asks
 * the shared request helper for new data, shows the records already held and arms the timers
 * again. The records in m_vecItems are the shared state: row drawing, the empty state, the start
 * timer and the follow manager's answers all read them, and the favourite flag is written back
 * into their data. Listeners, timers and service references made during set-up are taken back in
 * Destroy.
 */
#include "LiveLists/LiveListCtrlBase.h"

#include <memory>

#include "basalt/RkTime.h"
#include "com/ModuleNames.h"
#include "AccountPage/UIBottomListItem.h"
#include "Reports/ReportUserAction.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/UILiveListEmptyFrame.h"
#include "mivobase/MivoBase.h"
#include "pw/PwIds.h"
#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Time.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/LiveListCtrlBase";
constexpr const wchar_t* kSection = L"TimingUpdateList";
constexpr const wchar_t* kFollowSinkName = L"CLiveListCtrlBase::CFollowMgrEvent";

// A macro, so that __LINE__ gives the line of the logging call. Unlike the request helper's macro
// it doesn't hand the function name to the format: a format with "[%s]" needs the name passed
// again as an argument.
#define LIVE_LIST_LOG(szFunction, szFormat, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szFormat, ##__VA_ARGS__)

}  // namespace

// The temporary pointer holds its own reference during the comparison. Raw addresses would not do,
// since two interfaces of one COM object may have different addresses.
bool IsEqualComObject(IUnknown* pSlot, IUnknown* pOther) {
  return CComPtr<IUnknown>(pSlot).IsEqualObject(pOther);
}

// The timer's handler is bound here and nowhere else in the class, while Destroy unbinds it.
// Running the set-up steps again after Destroy therefore brings no timer handling back.
CLiveListCtrlBase::CLiveListCtrlBase() {
  m_spTimer->BindOnTimer(&CLiveListCtrlBase::OnTimer);
}

// The qualified call runs this class's version. A subclass's override of Destroy is not reached
// from here, so what the subclass owns has to be released before or in its own destructor.
CLiveListCtrlBase::~CLiveListCtrlBase() { CLiveListCtrlBase::Destroy(); }

void CLiveListCtrlBase::Destroy() {
  CJtPwListView::Destroy();
  if (m_spFollowMgr) {
    // Unadvise needs the manager, so it comes before the release. The IsAdvised test covers a
    // manager that was made but whose advise did not take.
    if (CFollowMgrEvent::IsAdvised()) CFollowMgrEvent::Unadvise(m_spFollowMgr, kFollowSinkName);
    m_spFollowMgr.Release();
  }
  m_bottomTip.Detach();
  m_emptyFrame.Detach();
  if (m_spTimer) {
    RkTimer::EraseTimerCallback(m_spTimer, 0);
    m_spTimer->UnbindAll();
  }
  if (m_spPicService) {
    // The list passes itself as the picture callback, so its requests are cancelled while the
    // service is still held, before the list can go away.
    m_spPicService->CancelPictures(this);
    m_spPicService.Release();
  }
  if (m_spListViewEvent) m_spListViewEvent->UnbindAll();
  if (m_spAnimationEvent) m_spAnimationEvent->UnbindAll();
  m_eventHelper.RemoveAllListeners();
}

BOOL CLiveListCtrlBase::InitListViewEvents() {
  IPwListView* pList = GetListView();
  // The picture service is made once and kept if set-up runs again. When creation fails the
  // pointer stays empty and set-up goes on, so users of PicService() must expect null.
  if (!m_spPicService)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                         __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicService));
  m_eventHelper.AddEventListener(pList, PwEvent::ListHoverChanged, &CLiveListCtrlBase::OnHotItemChanged);
  m_eventHelper.AddEventListener(pList, PwEvent::ListItemClick, &CLiveListCtrlBase::OnSetHandledFlag);
  m_eventHelper.AddEventListener(pList, PwEvent::ListCurrentChanged, &CLiveListCtrlBase::OnSetHandledFlag);
  m_eventHelper.AddEventListener(pList, PwEvent::ListScrolled, &CLiveListCtrlBase::OnListScroll);
  // Old bindings go first, so that a repeated set-up leaves one handler for each event; the sink
  // is handed to the list view only once both handlers are in place.
  m_spListViewEvent->UnbindAll();
  m_spListViewEvent->BindOnUserData(&CLiveListCtrlBase::OnListViewUserData);
  m_spListViewEvent->BindOnCustomDraw(&CLiveListCtrlBase::OnListViewCustomDraw);
  SetListViewEvent(m_spListViewEvent.Get());
  return TRUE;
}

// FALSE means a manager was already held. TRUE means this call tried, even if creation failed; the
// member then stays empty and a later call tries again.
BOOL CLiveListCtrlBase::AdviseFollowMgr() {
  if (m_spFollowMgr) return FALSE;
  CComPtr<IFollowMgr> spMgr;
  if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_FollowMgr, nullptr, CLSCTX_ALL, __uuidof(IFollowMgr),
                                  reinterpret_cast<void**>(&spMgr))) ||
      !spMgr)
    return TRUE;
  m_spFollowMgr = spMgr;
  CFollowMgrEvent::Advise(m_spFollowMgr, kFollowSinkName);
  return TRUE;
}

// Without a list view nothing is built and FALSE comes back, so the call can be repeated once the
// view exists.
BOOL CLiveListCtrlBase::CreateEmptyFrame() {
  if (m_emptyFrame.GetElement()) return TRUE;
  // The frame wrapper binds no tree built without a parent.
  if (GetListView()) m_emptyFrame.CreateByLayout(GetListView(), lx_meta::pw::MakeUIElement<ui::UILiveListEmptyFrame>());
  return m_emptyFrame.GetElement() ? TRUE : FALSE;
}

BOOL CLiveListCtrlBase::CreateBottomTip() {
  if (GetListView()) m_bottomTip.CreateByLayout(GetListView(), lx_meta::pw::MakeUIElement<ui::UIBottomListItem>());
  // The list places the row itself, in its own coordinates: under the
  // layout's bottom anchor the rectangle would put it below the list.
  m_bottomTip.SetAnchor(L"TOPLEFT");
  m_spAnimationEvent->UnbindAll();
  // The end of the slide is what hides the row again, so this must be bound before
  // SlideOutBottomTip is used.
  m_spAnimationEvent->BindOnEvent(&CLiveListCtrlBase::OnBottomTipAnimationEvent);
  return m_spAnimationEvent ? TRUE : FALSE;
}

BOOL CLiveListCtrlBase::CreateItemBrushes() {
  // The brush is built in a local pointer and stored only when ready: if creation fails, the slot
  // keeps what it had.
  const auto make = [](CComPtr<IPwColorBrush>& sp, DWORD argb) {
    CComPtr<IPwColorBrush> spBrush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBrush);
    if (!spBrush) return;
    spBrush->SetColor(argb);
    spBrush->SetIntProp(1, 0);
    if (!IsEqualComObject(sp, spBrush)) sp = spBrush;
  };
  make(m_spSecondBrush, 0xFF292929);
  make(m_spNormalBrush, 0xFF1F1F1F);
  make(m_spHoverBrush, 0xFF292929);
  return TRUE;
}

BOOL CLiveListCtrlBase::InitScrollBar() {
  SetPartStyleName(1, L"channel_scrollbar");
  IPwListView* pList = GetListView();
  if (!pList) return FALSE;
  CComPtr<IPwElement> spBar;
  pList->GetPart(1, &spBar);
  if (!IsEqualComObject(m_spScrollBar, spBar)) m_spScrollBar = spBar;
  // Part 1 is the same part that was given the style name above; a list view that has no such part
  // yet leaves the member empty and the result still TRUE.
  if (m_spScrollBar) m_spScrollBar->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(8));
  return TRUE;
}

// Only the size of the bounds is used, because the row is placed in the list's own coordinates.
// For a list 300 wide and 500 high, the inner rectangle is (0, 474, 340, 500) and the outer one
// (0, 500, 340, 526): the same 26-high row, moved down by its own height.
void CLiveListCtrlBase::BottomTipRects(RECT* pIn, RECT* pOut) const {
  RECT rc{};
  GetBoundsRect(&rc);
  const LONG h = rc.bottom - rc.top, w = rc.right - rc.left;
  *pIn = RECT{0, h - 26, w + 40, h};
  *pOut = RECT{0, h, w + 40, h + 26};
}

void CLiveListCtrlBase::ShowBottomLoading() {
  IPwElement* pTip = m_bottomTip.GetElement();
  if (!pTip) return;
  // A slide left from an earlier result is stopped before the row is placed, so that it doesn't
  // keep moving the row or hide it at its end.
  Util::Pw::StopSlideFrame(pTip);
  RECT rcIn{}, rcOut{};
  BottomTipRects(&rcIn, &rcOut);
  m_bottomTip.SetRect(rcIn);
  m_bottomTip.Show(5);
}

void CLiveListCtrlBase::SlideOutBottomTip(LPCWSTR szText) {
  IPwElement* pTip = m_bottomTip.GetElement();
  if (!pTip) return;
  Util::Pw::StopSlideFrame(pTip);
  CComPtr<IPwFrame> spText;
  if (FindChild<IPwFrame>(pTip, L"text", &spText)) spText->SetText(szText ? szText : L"");
  RECT rcIn{}, rcOut{};
  BottomTipRects(&rcIn, &rcOut);
  m_bottomTip.SetRect(rcIn);
  m_bottomTip.Show(5);
  // Starts from the rectangle just set and ends below the list's edge; the end event then reaches
  // OnBottomTipAnimationEvent, which hides the row.
  Util::Pw::SlideFrame(pTip, rcIn, rcOut, 30, 30, 20, 0, 1, 1, m_spAnimationEvent.Get());
}

HRESULT CLiveListCtrlBase::OnBottomTipAnimationEvent(IPwAnimation*, LONG nKind, IPwElement*) {
  if (nKind == PwAnimEvent_End) m_bottomTip.Show(0);
  return S_OK;
}

void CLiveListCtrlBase::RefreshBrowser() {
  if (!GetListView()) return;
  const LONG nCount = static_cast<LONG>(m_vecItems.size());
  SetItemCount(nCount);
  // The selected state marks day headers here. It is set both ways for each row, since after a
  // refresh an index may hold another kind of record than before.
  for (LONG i = 0; i < nCount; ++i) SetItemSelected(i, m_vecItems[i].m_nStyle == LiveStyle_DayHeader);
}

// The flag is ignored: both values do the same. During set-up, or without a helper, no request
// goes out, but the rows and timers are still renewed.
void CLiveListCtrlBase::UpdatePage(BOOL) {
  if (!m_bSettingUp && m_pRequestHelper) {
    // The loading row must be shown before the request. If the model refuses the first context,
    // RequestData calls OnLiveRequestFinish before it returns, and a loading row shown afterwards
    // would cover that result.
    ShowBottomLoading();
    m_pRequestHelper->RequestData();
  }
  RefreshBrowser();
  RkTimer::SetTimeout(kEmptyStateDelayMs, m_spTimer, kTimerEmptyState);
  // The age of the list counts from the moment of asking, not from the answer, so a failed request
  // also delays the next refresh by SwitchTryRefreshList.
  m_dwLastRefresh = GetTickCount();
  OnShowChannelPage();
}

BOOL CLiveListCtrlBase::HasColumnData() {
  // An empty list returns before asking the helper. This matters because the question itself
  // renews the object the helper holds for all lists.
  if (m_vecItems.empty() || !m_pRequestHelper) return FALSE;
  return m_pRequestHelper->IsLiveDataUnchanged();
}

void CLiveListCtrlBase::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  m_nNetConnectionState = bConnected;
  if (bConnected == VARIANT_TRUE && m_vecItems.empty()) {
    // Erasing first restarts the wait, so several connection signals within a second lead to one
    // refresh. A list that already has records is left alone.
    RkTimer::EraseTimerCallback(m_spTimer, kTimerReconnect);
    RkTimer::SetTimeout(kReconnectDelayMs, m_spTimer, kTimerReconnect);
  }
}

// UpdatePage calls this too, so each refresh restarts the interval: with the default of 21600000
// ms, the forced refresh comes six hours after the last one. A setting of 60000 or less leaves the
// timer as it is.
void CLiveListCtrlBase::OnShowChannelPage() {
  const int nInterval = GetConfigInt(kSection, L"ForcedUpdateIntervalMS", kDefaultForcedIntervalMs, 1);
  if (!m_spTimer || nInterval <= kMinIntervalMs) return;
  RkTimer::EraseTimerCallback(m_spTimer, kTimerForced);
  RkTimer::SetInterval(static_cast<UINT>(nInterval), m_spTimer, kTimerForced);
}

void CLiveListCtrlBase::OnHideChannelPage(BOOL) {
  if (m_spTimer) RkTimer::EraseTimerCallback(m_spTimer, kTimerForced);
}

void CLiveListCtrlBase::SwitchTryRefreshList() {
  LIVE_LIST_LOG(L"CLiveListCtrlBase::SwitchTryRefreshList", L"[%s] enter", L"CLiveListCtrlBase::SwitchTryRefreshList");
  const auto uInterval = static_cast<DWORD>(GetConfigInt(kSection, L"ShowUpdateIntervalMS", kDefaultShowIntervalMs, 1));
  // Unsigned subtraction stays right when the tick count wraps: a last refresh at 0xFFFFFF00 and a
  // tick of 0x100 give an age of 0x200 ms. With the default of 900000, a list older than 15
  // minutes is refreshed.
  const DWORD uAge = GetTickCount() - m_dwLastRefresh;
  if (uAge > uInterval && uInterval > static_cast<DWORD>(kMinIntervalMs)) UpdatePage(TRUE);
}

int CLiveListCtrlBase::IsHotItemFavorite() const {
  if (!IsValidItemIndex(m_nHotItem)) return 0;
  IRkData* pData = m_vecItems[m_nHotItem].ItemData();
  return pData ? liveInterfaceHelper::GetIsFavorite(pData) : 0;
}

void CLiveListCtrlBase::SetReFreshListTimer() {
  for (const LiveListItem& item : m_vecItems) {
    IRkData* pData = item.ItemData();
    if (!pData) continue;
    int nStatus = 0;
    if (!liveInterfaceHelper::GetPlayingStatus(pData, nStatus) || nStatus == 0) {
      LIVE_LIST_LOG(L"CLiveListCtrlBase::SetReFreshListTimer",
                    L"CSportsLiveListCtrl::SetReFreshListTimer error playing status pid %s",
                    static_cast<const wchar_t*>(liveInterfaceHelper::GetPid(pData).m_str ? liveInterfaceHelper::GetPid(pData).m_str : L""));
      continue;
    }
    // Only status 3 with a start still ahead qualifies, and the loop stops at the first such
    // record. The list's order decides, not the earliest time.
    if (nStatus != 3 || item.m_nStyle == LiveStyle_DayHeader) continue;
    CComBSTR bstrStart = liveInterfaceHelper::GetStartTime(pData);
    if (bstrStart.Length() == 0) continue;
    const CRkTimeSpan span = liveInterfaceHelper::StringToTime(bstrStart) - CRkTime::GetTickCount();
    const std::int64_t nSeconds = span.GetTotalSeconds();
    if (nSeconds <= 0) continue;
    // A start further off than the timer can count waits as long as it can.
    const std::uint64_t uMs = static_cast<std::uint64_t>(nSeconds) * 1000u;
    // A start 90 seconds off gives 90000 ms. One 5000000 seconds off would need 5000000000 ms,
    // more than 32 bits hold, so it becomes 0xFFFFFFFF, about 49.7 days; the cast alone would wrap
    // to a far shorter wait.
    const UINT uDelay = uMs > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<UINT>(uMs);
    RkTimer::EraseTimerCallback(m_spTimer, kTimerNextStart);
    RkTimer::SetTimeout(uDelay, m_spTimer, kTimerNextStart);
    return;
  }
}

HRESULT CLiveListCtrlBase::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case kTimerForced:
      // The forced refresh needs both the last reported connection state and a fresh online check.
      // The timer is an interval, so a skipped tick is simply followed by the next.
      if (m_nNetConnectionState == VARIANT_TRUE && base::GetOnLine()) UpdatePage(FALSE);
      break;
    case kTimerEmptyState:
      // Tested when the timer fires: records that arrived within the five seconds keep the empty
      // state away.
      if (m_vecItems.empty() && m_emptyFrame.GetElement()) m_emptyFrame.Show(5);
      break;
    case kTimerReconnect:
    case kTimerNextStart:
      UpdatePage(TRUE);
      break;
    default:
      break;
  }
  return S_OK;
}

void CLiveListCtrlBase::RedrawRow(int nIndex) {
  if (IsValidItemIndex(nIndex) && GetListView()) RefreshItem(nIndex);
}

// The loop doesn't stop at a match, so a programme listed in several rows is updated in each. A
// null or empty id changes nothing.
void CLiveListCtrlBase::SetFavoriteOfPid(BSTR bstrId, int nValue) {
  if (!bstrId || !*bstrId) return;
  for (int i = 0; i < static_cast<int>(m_vecItems.size()); ++i) {
    IRkData* pData = m_vecItems[i].ItemData();
    if (!pData) continue;
    CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
    if (!bstrPid.m_str || wcscmp(bstrPid.m_str, bstrId) != 0) continue;
    liveInterfaceHelper::SetIsFavorite(pData, nValue);
    RedrawRow(i);
  }
}

// The answer goes to the row of its own programme, and only when it
// succeeded: the pending row may have moved with the pointer since the
// request, and a failed follow must not show as followed.
void CLiveListCtrlBase::OnFollow(LONG, LONG, BSTR bstrId, LONG lError) {
  if (lError == 0) SetFavoriteOfPid(bstrId, 1);
}

void CLiveListCtrlBase::OnUnfollow(LONG, LONG, BSTR bstrId, LONG lError) {
  if (lError == 0) SetFavoriteOfPid(bstrId, 0);
}

// Rereads the flags from the host, since the event carries no programme ids. Records with an
// unknown playing status, 0 or 1 keep the flag they have.
void CLiveListCtrlBase::OnFollowListUpdate(LONG, LONG lError) {
  if (lError != 0) {
    LIVE_LIST_LOG(L"CLiveListCtrlBase::OnFollowListUpdate", L"[error] failed");
    return;
  }
  IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback();
  if (!pHost) return;
  pHost->UpdateFollowList();
  for (int i = 0; i < static_cast<int>(m_vecItems.size()); ++i) {
    IRkData* pData = m_vecItems[i].ItemData();
    if (!pData) continue;
    int nStatus = 0;
    if (!liveInterfaceHelper::GetPlayingStatus(pData, nStatus) || nStatus == 0) {
      CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
      LIVE_LIST_LOG(L"CLiveListCtrlBase::OnFollowListUpdate",
                    L"CGameLiveListCtrl::OnQueryUserFavorite error palying status pid:%s",
                    static_cast<const wchar_t*>(bstrPid.m_str ? bstrPid.m_str : L""));
      continue;
    }
    if (nStatus == 1) continue;
    const int nOld = liveInterfaceHelper::GetIsFavorite(pData);
    CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
    const int nNew = pHost->IsFollowed(bstrPid.m_str ? bstrPid.m_str : L"") ? 1 : 0;
    liveInterfaceHelper::SetIsFavorite(pData, nNew);
    // A row that lost its favourite is redrawn too, else it keeps showing it.
    if (nNew == 1 || nNew != nOld) RedrawRow(i);
  }
}

// A new row gets its events hooked before it is first filled. A missing index arrives as -1, which
// DrawItem has to accept.
HRESULT CLiveListCtrlBase::OnListViewUserData(IRkData* pData) {
  if (!pData) return E_FAIL;
  int nFlags = 0, nIndex = -1, nValue = 0;
  pData->GetInt(L"flags", &nFlags, 0);
  pData->GetInt(L"index", &nIndex, -1);
  pData->GetInt(L"value", &nValue, 0);
  CComPtr<IPwElement> spRow;
  pData->GetInterface(L"element", __uuidof(IPwElement), reinterpret_cast<void**>(&spRow));
  if (!spRow) return 0;
  if (nFlags & PwListUserData_Fill) DrawItem(nIndex, nValue, spRow);
  if (nFlags & PwListUserData_NewRow) {
    BindItem(nIndex, nValue, spRow);
    DrawItem(nIndex, nValue, spRow);
  }
  return 0;
}

void CLiveListCtrlBase::OnHotItemChanged(IRkData* pData) {
  int n = -1;
  if (pData) pData->GetInt(L"nItem", &n, -1);
  if (IsValidItemIndex(m_nHotItem) && m_nHotItem != n) {
    const int nOld = m_nHotItem;
    // Cleared before the redraw, so the old row is drawn without its hover look. Going from row 2
    // to row 5 redraws 2 with no hot row, then 5 as the hot one; leaving the list (-1) redraws
    // just the old row.
    m_nHotItem = -1;
    RedrawRow(nOld);
  }
  if (IsValidItemIndex(n)) {
    m_nHotItem = n;
    RedrawRow(n);
  }
}

void CLiveListCtrlBase::OnSetHandledFlag(IRkData* pData) {
  if (pData) pData->SetInt(L"bHandle", 1);
}

// One last position for the process, shared by every live list.
LONG CLiveListCtrlBase::s_nLastScrollPos = 0;

// Compares with the last position and reports the direction: from 0 to 120 is a drag down, from
// 120 to 40 a drag up, and an unchanged position reports nothing.
void CLiveListCtrlBase::OnListScroll(IRkData*) {
  LONG nPos = 0;
  if (IPwListView* pList = GetListView()) pList->GetScrollPos(&nPos);
  if (nPos == s_nLastScrollPos) return;
  CComBSTR bstrPage(GetChannelPageID().GetString());
  ReportUserAction(L"channel_page", bstrPage, L"content_area", nPos > s_nLastScrollPos ? L"向下拖动" : L"向上拖动", L"click",
                   bstrPage);
  s_nLastScrollPos = nPos;
}
