/*
 * Turns wheel and scroll events into delayed observer notifications. The event handlers only
 * choose which of three timer id fields to start; OnTimer finds the field that matches the fired
 * id, clears it and sends the topic. A field is both the timer's id and its pending mark, so it
 * must return to 0 before that kind of event can be told again. The wheel is judged when it turns,
 * the scroll position only when its timer fires.
 */
#include "UserCenter/UserCenterScrollViewBase.h"

#include "com/ModuleNames.h"
#include "pw/PwKinds.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"

namespace {

// Advise and Unadvise both use this constant, so the sink is removed under the name it was added
// with.
constexpr const wchar_t* kTimerSinkName = L"CTabListCtrl::CMivoTimerEvent";
constexpr LONG kDelayMs = 100;
// Below this many pixels of scrolling nothing is told.
constexpr LONG kMinScrollRange = 65;
// A wheel up at or above this position is not at the top.
constexpr LONG kTopPosition = 6;

#define LX_UCS_LOG(szFunction, szFormat, ...)                                                                     \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/UserCenterScrollViewBase", __LINE__,   \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

}  // namespace

CUserCenterScrollViewBase::~CUserCenterScrollViewBase() {
  // Closing the service ends its pending timers.
  if (m_spTimerService) {
    Unadvise(m_spTimerService, kTimerSinkName);
    m_spTimerService->Close();
  }
}

void CUserCenterScrollViewBase::Init(IPwScrollView* pScrollView, const CString& strCallFrom) {
  m_spScrollView = pScrollView;
  m_strCallFrom = strCallFrom;
}

// An upward wheel counts as being at the top when no bar is shown, or when the position is below
// 6: 5 starts the timer, 6 does not. A downward wheel needs a shown bar, and a delta of 0 starts
// nothing.
HRESULT CUserCenterScrollViewBase::OnPwMsg_MouseWheel(int nDelta) {
  LX_UCS_LOG(L"CUserCenterScrollViewBase::OnPwMsg_MouseWheel", L"[%s] enter CallFrom=%s", m_strCallFrom.GetString());
  BOOL bBarShown = FALSE;
  LONG nPos = 0;
  if (m_spScrollView) {
    CComPtr<IPwScrollBar> spBar;
    m_spScrollView->GetScrollBar(&spBar);
    if (spBar) {
      // A bar with nothing to scroll is not shown.
      BOOL bHidden = TRUE;
      LONG nRange = 0;
      // bHidden starts as TRUE and nRange as 0, so a bar that gives no answer counts as not shown.
      spBar->GetHidden(&bHidden);
      spBar->GetScrollRange(&nRange);
      bBarShown = !bHidden && nRange > 0;
      spBar->GetScrollPos(&nPos);
    }
  }
  if (nDelta > 0 && (!bBarShown || nPos < kTopPosition)) StartTimer(m_lTopTimerId);
  else if (nDelta < 0 && bBarShown) StartTimer(m_lDownTimerId);
  return S_OK;
}

void CUserCenterScrollViewBase::OnScrollViewChange() {
  LX_UCS_LOG(L"CUserCenterScrollViewBase::OnScrollViewChange", L"[%s] enter, CallFrom=%s", m_strCallFrom.GetString());
  StartTimer(m_lScrollBarTimerId);
}

// Takes the id field by reference, so one routine serves the three kinds. The timer service is
// fetched and subscribed to on first need; without it nothing starts, and the next event tries
// again.
void CUserCenterScrollViewBase::StartTimer(LONG& lTimerId) {
  if (!m_spTimerService) {
    CComPtr<IMivoCommand> spCommand;
    if (SUCCEEDED(GetCommuInst(&spCommand)) && spCommand && SUCCEEDED(spCommand->GetTimerService(&m_spTimerService)) &&
        m_spTimerService)
      Advise(m_spTimerService, kTimerSinkName);
  }
  // A pending timer is not started again: a burst of events tells once.
  if (!m_spTimerService || lTimerId != 0) return;
  // A failed start puts the field back to 0; any other value would block this kind of event from
  // then on.
  if (FAILED(m_spTimerService->SetTimer(kDelayMs, &lTimerId))) lTimerId = 0;
  LX_UCS_LOG(L"CUserCenterScrollViewBase::StartTimer", L"[%s] SetTimer lTimerID=%d, CallFrom=%s",
             static_cast<int>(lTimerId), m_strCallFrom.GetString());
}

void CUserCenterScrollViewBase::StopTimer(LONG& lTimerId) {
  if (!m_spTimerService || lTimerId <= 0) return;
  LX_UCS_LOG(L"CUserCenterScrollViewBase::StopTimer", L"[%s] KillTimer lTimerID=%d, CallFrom=%s",
             static_cast<int>(lTimerId), m_strCallFrom.GetString());
  m_spTimerService->KillTimer(lTimerId);
  lTimerId = 0;
}

// The observer service is obtained anew for each notification; if that fails, the notification is
// dropped.
void CUserCenterScrollViewBase::Notify(LPCWSTR szTopic) {
  CComPtr<IObserverService> spService;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&spService));
  if (spService) spService->NotifyObservers(szTopic, L"", nullptr, nullptr);
}

void CUserCenterScrollViewBase::OnTimer(LONG lTimerId) {
  static const wchar_t* kFn = L"CUserCenterScrollViewBase::OnTimer";
  // Idle fields hold 0, so an id of 0 would otherwise match a timer that is not running.
  if (lTimerId <= 0) return;
  if (lTimerId == m_lDownTimerId) {
    LX_UCS_LOG(kFn, L"[%s]延迟响应向下滚动事件 lTimerId=%d, CallFrom=%s", static_cast<int>(lTimerId),
               m_strCallFrom.GetString());
    // Cleared before the notification, so an observer that scrolls the view in response can start
    // a new timer.
    StopTimer(m_lDownTimerId);
    Notify(L"ListViewScrollDown");
  } else if (lTimerId == m_lTopTimerId) {
    LX_UCS_LOG(kFn, L"[%s]延迟响应向上条事件 lTimerId=%d, CallFrom=%s", static_cast<int>(lTimerId),
               m_strCallFrom.GetString());
    StopTimer(m_lTopTimerId);
    Notify(L"ListViewScrollTop");
  } else if (lTimerId == m_lScrollBarTimerId) {
    LX_UCS_LOG(kFn, L"[%s]延迟滚动条滚动事件 lTimerId=%d, CallFrom=%s", static_cast<int>(lTimerId),
               m_strCallFrom.GetString());
    StopTimer(m_lScrollBarTimerId);
    if (!m_spScrollView) return;
    POINT pos{};
    SIZE extent{}, view{};
    m_spScrollView->GetScrollPos(&pos);
    m_spScrollView->GetScrollExtent(&extent);
    m_spScrollView->GetViewportSize(&view);
    // Widened so that the subtraction cannot overflow. An extent of 1064 in a view of 1000 leaves
    // 64 and sends nothing; 1065 leaves 65 and goes on.
    if (static_cast<long long>(extent.cy) - view.cy < kMinScrollRange) return;
    // The same border as for the wheel: 5 is still the top, 6 is scrolled down.
    Notify(pos.y > 5 ? L"ListViewScrollDown" : L"ListViewScrollTop");
  }
}
