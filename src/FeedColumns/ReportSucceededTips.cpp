/*
 * Two flags decide whether the pop-up is visible: enabled, set with the anchor, and requested, set
 * by Show. Show, Hide and the hide timer change only the request and then call Update, which makes
 * the window on demand and brings its visibility and timers into line. A repeating timer recentres
 * the shown window on the anchor.
 */
#include "FeedColumns/ReportSucceededTips.h"

#include "basalt/RkTimer.h"
#include "FeedColumns/UIReportSucceeded.h"
#include "ledger/PlayerWindows.h"
#include "pw/Pw.h"
#include "UtilPw.h"

CReportSucceededTips::CReportSucceededTips() : m_spTimerCallback(this) {
  m_spTimerCallback->BindOnTimer(&CReportSucceededTips::OnTimer);
}

CReportSucceededTips::~CReportSucceededTips() {
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  m_wndTips.Destroy();
  m_spAnchorFrame.Release();
}

void CReportSucceededTips::SetAnchor(IPwElement* pAnchor) {
  m_spAnchorFrame = pAnchor;
  m_bEnabled = TRUE;
  Update();
}

// Clearing the flag lets the next Update start a full timeout: a second Show at 3 s keeps the tip
// up until 8 s, not 5 s.
void CReportSucceededTips::_StopHideTimer() {
  if (!m_bHideTimerSet) return;
  m_bHideTimerSet = FALSE;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_HIDE);
}

void CReportSucceededTips::Show() {
  _StopHideTimer();
  m_bShowRequested = TRUE;
  Update();
}

void CReportSucceededTips::Hide() {
  _StopHideTimer();
  m_bShowRequested = FALSE;
  Update();
}

void CReportSucceededTips::Update() {
  // A request made before there is an anchor stops here but stays set, so SetAnchor's own Update
  // shows the tip.
  if (!m_bEnabled && !m_wndTips.GetHwnd()) return;
  EnsureWindow();
  if (m_bEnabled && m_bShowRequested) {
    m_wndTips.Show(SW_SHOWNOACTIVATE);
    UpdatePosition(false);
    if (!m_bHideTimerSet) {
      m_bHideTimerSet = TRUE;
      RkTimer::SetTimeout(kShowMs, m_spTimerCallback.Get(), TIME_ID_HIDE);
    }
    if (!m_bMoveTimerSet) {
      m_bMoveTimerSet = TRUE;
      RkTimer::SetInterval(kFollowMs, m_spTimerCallback.Get(), TIME_ID_FOLLOW);
    }
    return;
  }
  m_wndTips.Show(SW_HIDE);
  if (m_bMoveTimerSet) {
    m_bMoveTimerSet = FALSE;
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_FOLLOW);
  }
}

void CReportSucceededTips::EnsureWindow() {
  if (!m_wndTips.GetHwnd()) {
    CComPtr<IPwWindow> spMainWnd;
    spMainWnd.Attach(business::GetMivoDlgIPwWnd());
    // Without a main window no tip is made; a later Update tries again.
    if (!spMainWnd) return;
    HWND hOwner = nullptr;
    spMainWnd->GetNativeWindow(&hOwner);
    std::shared_ptr<lx_meta::pw::UIElement> spLayout = lx_meta::pw::MakeUIElement<ui::UIReportSucceeded>();
    if (!m_wndTips.CreateByLayout(hOwner, spLayout)) return;
    m_wndTips.SetTransparent(1);
    Util::Pw::SetHwndMaxDirect2DLevel(m_wndTips.GetHwnd(), 3);
  }
  UpdatePosition(false);
}

void CReportSucceededTips::UpdatePosition(bool thenUpdate) {
  if (!m_spAnchorFrame) return;
  RECT rc{};
  m_spAnchorFrame->GetScreenRect(&rc);
  const int x = Util::Pw::DPI::UnscaleX(rc.left + (rc.right - rc.left) / 2);
  const int y = Util::Pw::DPI::UnscaleY(rc.top + (rc.bottom - rc.top) / 2);
  if (m_wndTips.GetHwnd()) {
    RECT rcTip{};
    m_wndTips.GetRect(&rcTip);
    const int w = rcTip.right - rcTip.left, h = rcTip.bottom - rcTip.top;
    // With the centre at x = 400 and a tip 200 wide, left is 300 and right 500.
    RECT rcNew{x - w / 2, y - h / 2, 0, 0};
    rcNew.right = rcNew.left + w;
    rcNew.bottom = rcNew.top + h;
    m_wndTips.SetRect(&rcNew);
  }
  if (thenUpdate) Update();
}

HRESULT CReportSucceededTips::OnTimer(UINT nTimerId) {
  if (nTimerId == TIME_ID_HIDE) {
    // The timeout has already fired, so only its flag is cleared.
    m_bHideTimerSet = FALSE;
    m_bShowRequested = FALSE;
    Update();
  } else if (nTimerId == TIME_ID_FOLLOW) {
    UpdatePosition(false);
  }
  return S_OK;
}

BOOL CReportSucceededTips::IsShown() const { return m_wndTips.IsVisible(); }
