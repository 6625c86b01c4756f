/*
 * Runs a small pop-up with feedback and report items under an anchor button. Hovering or clicking
 * the anchor calls Show, which builds, sizes and places the window and starts a 100 ms timer.
 * Timer ticks and mouse messages lead to CheckPointer, which hides the pop-up once the pointer is
 * on neither the anchor nor the window. Hide takes the window down, so the next Show starts anew.
 * SetInPlayer has to be called first, since it binds the timer and message handlers.
 */
#include "Dialogs/MoreWnd.h"

#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "Dialogs/UIMoreWnd.h"
#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "ledger/CurrentVideoIds.h"
#include "mivobase/MivoBase.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"

namespace {

constexpr UINT kCheckTimer = 0;
constexpr UINT kCheckIntervalMs = 100;
constexpr int kWidth = 100;
constexpr int kHeightBoth = 84;
constexpr int kHeightFeedbackOnly = 42;

SharedReportInstance* s_pReportInstance = nullptr;

std::wstring Encode(const wchar_t* szText) { return std::wstring(base::FormUrlEncode(szText ? szText : L"")); }

// A null text where the value is empty.
BSTR TextOrNull(CComBSTR& bstr) { return bstr.Length() ? static_cast<BSTR>(bstr) : nullptr; }

}  // namespace

std::wstring MakeMoreWndFeedbackCommand(bool bInPlayer, const wchar_t* szVid, const wchar_t* szPid) {
  std::wstring cmd = bInPlayer ? L"mivo://repaircomplain/parent=player&vid=" : L"mivo://repaircomplain/vid=";
  return cmd + Encode(szVid) + L"&pid=" + Encode(szPid);
}

// The report command is itself the value of redirect, so it is encoded as a whole after its id was
// encoded. Its "&id=" becomes "%26id%3D" and cannot be read as a parameter of the outer command.
std::wstring MakeMoreWndReportCommand(bool bInPlayer, const wchar_t* szVid) {
  const std::wstring report = L"mivo://report/reportType=1&id=" + Encode(szVid);
  std::wstring cmd = bInPlayer ? L"mivo://sso/login=1&parent=player&redirect=" : L"mivo://sso/login=1&redirect=";
  return cmd + Encode(report.c_str());
}

MoreWnd::MoreWnd() : m_timerCallback(this), m_eventHelper(this), m_msgListener(this) {
  // Either read being nonzero selects the old report, which keeps the pop-up at the height of the
  // feedback item alone.
  m_bUseOldReport = GetConfigInt(L"Common", L"UseOldReport", 0, 1) != 0 ||
                    GetConfigInt(L"Common", L"UseOldReport", 0, 0) != 0;
}

MoreWnd::~MoreWnd() {
  // Runs while the event helper and the buttons are still there, as it takes the item listeners
  // off through them.
  Hide();
  // An interval still armed would hold its callback for ever.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_eventHelper.RemoveAllListeners();
}

void MoreWnd::SetInPlayer(BOOL bInPlayer) {
  m_bInPlayer = bInPlayer ? TRUE : FALSE;
  m_timerCallback->BindOnTimer(&MoreWnd::OnTimer);
  m_msgListener->BindOnMessage(&MoreWnd::OnMessage);
}

void MoreWnd::SetAnchor(CJtPwButton* pAnchor) {
  // The old button's three listeners go first, so that only the current anchor opens the pop-up. A
  // null anchor just detaches.
  if (m_pAnchor) {
    if (IPwElement* pOld = m_pAnchor->GetButton()) {
      for (LONG nEventId : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave})
        UnlistenElementEvent(m_eventHelper, pOld, nEventId);
    }
  }
  m_pAnchor = pAnchor;
  if (!m_pAnchor || !m_pAnchor->GetButton()) return;
  IPwElement* pElement = m_pAnchor->GetButton();
  // A click does the same as entering, so it brings the pop-up back if it was hidden with the
  // pointer still on the anchor.
  m_eventHelper.AddEventListener(pElement, PwEvent::Click, &MoreWnd::OnAnchorHover);
  m_eventHelper.AddEventListener(pElement, PwEvent::PointerEnter, &MoreWnd::OnAnchorHover);
  m_eventHelper.AddEventListener(pElement, PwEvent::PointerLeave, &MoreWnd::OnAnchorLeave);
}

void MoreWnd::OnAnchorHover(IRkData*) {
  m_bAnchorHover = TRUE;
  Show();
}

// Does not hide at once: the next check decides, which leaves the pointer a moment to move from
// the anchor onto the pop-up.
void MoreWnd::OnAnchorLeave(IRkData*) { m_bAnchorHover = FALSE; }

HRESULT MoreWnd::OnMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg) return 0;
  if (pMsg->uMsg == PwMsg::MouseEnter || pMsg->uMsg == PwMsg::MouseLeave || pMsg->uMsg == 803) {
    POINT pt{};
    GetCursorPos(&pt);
    CheckPointer(pt.x, pt.y);
  }
  return 0;
}

HRESULT MoreWnd::OnTimer(UINT nTimerId) {
  // The flag makes a tick that arrives after Hide do nothing.
  if (nTimerId == kCheckTimer && m_bTimerRunning) {
    POINT pt{};
    GetCursorPos(&pt);
    CheckPointer(pt.x, pt.y);
  }
  return 0;
}

void MoreWnd::Show() {
  // CheckPointer calls Show on each check while the anchor is hovered, so a shown pop-up must
  // return here untouched.
  if (!m_bEnabled || m_bShown) return;
  m_bShown = TRUE;
  if (!EnsureWindow()) {
    // Nothing to show and nothing that could hide it again.
    m_bShown = FALSE;
    return;
  }
  // The report item gets room only with the new report and a known id: then the height is 84,
  // otherwise 42.
  const bool bBoth = !m_bUseOldReport && !m_strReportId.empty();
  m_wnd.SetSize(kWidth, bBoth ? kHeightBoth : kHeightFeedbackOnly);
  m_wnd.Show(SW_SHOWNOACTIVATE);
  // Follows SetSize, because the centring uses the window's current width.
  PlaceUnderAnchor();
  if (!m_bTimerRunning) {
    m_bTimerRunning = TRUE;
    RkTimer::SetInterval(kCheckIntervalMs, m_timerCallback.Get(), kCheckTimer);
  }
  // Repeated on every Show, since Hide lets go of the buttons along with their window.
  BindItemReport(m_btnReport.GetButton(), L"", L"report", L"", L"", 0);
  BindItemReport(m_btnFeedback.GetButton(), L"", L"feedback", L"", L"", 0);
}

bool MoreWnd::EnsureWindow() {
  if (m_wnd.GetWindow()) return true;
  HWND hOwner = m_bInPlayer ? business::GetMivoPlayerDlgHwnd() : business::GetMivoDlgHwnd();
  if (!m_wnd.CreateByLayout(hOwner, lx_meta::pw::MakeUIElement<ui::UIMoreWnd>())) return false;
  m_wnd.SetTransparent(1);
  Util::Pw::SetHwndMaxDirect2DLevel(m_wnd.GetHwnd(), 3);
  IPwElement* pWnd = m_wnd.GetElement();
  m_btnFeedback.Attach(pWnd, L"feedback", FALSE, FALSE);
  m_btnReport.Attach(pWnd, L"report", FALSE, FALSE);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pWnd));
  // The supporter is kept only if the listener was really added, so Hide removes just what was
  // attached.
  if (spSupporter && SUCCEEDED(spSupporter->AddMessageListener(m_msgListener.Get()))) m_spMsgSupporter = spSupporter;
  if (m_btnFeedback.GetButton())
    m_eventHelper.AddEventListener(m_btnFeedback.GetButton(), PwEvent::Click, &MoreWnd::OnFeedbackClick);
  if (m_btnReport.GetButton())
    m_eventHelper.AddEventListener(m_btnReport.GetButton(), PwEvent::Click, &MoreWnd::OnReportClick);
  return true;
}

void MoreWnd::PlaceUnderAnchor() {
  if (!m_pAnchor || !m_pAnchor->GetButton()) return;
  // The pop-up is a window of its own: the anchor's place on the screen
  // decides where it goes.
  RECT rcAnchor{};
  m_pAnchor->GetButton()->GetScreenRect(&rcAnchor);
  // Without display scaling, an anchor from 300 to 340 has its centre at 320, and a window 100
  // wide then runs from 270 to 370. Its top meets the anchor's bottom edge.
  const int nCentre = Util::Pw::DPI::UnscaleX(rcAnchor.left + (rcAnchor.right - rcAnchor.left) / 2);
  const int nBottom = Util::Pw::DPI::UnscaleY(rcAnchor.bottom);
  if (!m_wnd.GetWindow()) return;
  RECT rc{};
  m_wnd.GetRect(&rc);
  const int cx = rc.right - rc.left;
  const int cy = rc.bottom - rc.top;
  rc.left = nCentre - cx / 2;
  rc.top = nBottom;
  rc.right = rc.left + cx;
  rc.bottom = rc.top + cy;
  m_wnd.SetRect(&rc);
}

void MoreWnd::CheckPointer(int x, int y) {
  // The anchor wins over the window test: while it is hovered the pop-up stays, though the pointer
  // is outside the window.
  if (m_bAnchorHover) {
    Show();
    return;
  }
  POINT pt{x, y};
  RECT rcClient{};
  const HWND hWnd = m_wnd.GetHwnd();
  // The order matters: ScreenToClient converts pt in place before PtInRect tests it. A missing
  // window or a failed call counts as outside.
  if (!hWnd || !ScreenToClient(hWnd, &pt) || !GetClientRect(hWnd, &rcClient) || !PtInRect(&rcClient, pt)) Hide();
}

void MoreWnd::Hide() {
  if (!m_bShown) return;
  m_bShown = FALSE;
  // The listeners come off before Detach, which gives up the buttons they are looked up by.
  if (m_btnFeedback.GetButton()) UnlistenElementEvent(m_eventHelper, m_btnFeedback.GetButton(), PwEvent::Click);
  if (m_btnReport.GetButton()) UnlistenElementEvent(m_eventHelper, m_btnReport.GetButton(), PwEvent::Click);
  m_btnFeedback.Detach();
  m_btnReport.Detach();
  if (m_spMsgSupporter) m_spMsgSupporter->RemoveMessageListener(m_msgListener.Get());
  m_spMsgSupporter.Release();
  if (CComPtr<IPwWindow> spWnd = m_wnd.GetWindow()) {
    // A hide may come from a click on an item of this very window: the
    // window goes on the next turn, and the next Show builds a fresh one.
    spWnd->ShowWindow(SW_HIDE);
    // From here m_wnd has no window, so EnsureWindow will build one. The posted task holds its own
    // reference and uses nothing of this object, which may be gone by then.
    m_wnd.Detach(0);
    lx::plat::UiLoop::Instance().Post([spWnd] {
      spWnd->Destroy();
      spWnd->Teardown();
    });
  }
  if (m_bTimerRunning) {
    m_bTimerRunning = FALSE;
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), kCheckTimer);
  }
}

void MoreWnd::OnFeedbackClick(IRkData*) {
  ReportUserAction(L"Player", L"player_normalmode", L"top_ctrl", L"点击反馈", L"click", L"");
  // The command is built from the report id, sent as the vid, and the pid.
  OpenMivo(MakeMoreWndFeedbackCommand(m_bInPlayer != FALSE, m_strReportId.c_str(), m_strPid.c_str()).c_str());
  Hide();
}

void MoreWnd::OnReportClick(IRkData*) {
  ReportUserAction(L"Player", L"player_normalmode", L"top_ctrl", L"点击举报", L"click", L"");
  OpenMivo(MakeMoreWndReportCommand(m_bInPlayer != FALSE, m_strReportId.c_str()).c_str());
  Hide();
}

// Describes one item to the element reporter. A null element or a missing reporter is skipped, so
// Show can pass its buttons unchecked.
void MoreWnd::BindItemReport(IPwElement* pElement, LPCWSTR szRef, LPCWSTR szTitle, LPCWSTR szStatus,
                             LPCWSTR szRemark, int nFlag) {
  if (!pElement) return;
  IElementReporter* pReporter = GetSharedElementReporter(s_pReportInstance);
  if (!pReporter) return;
  CComBSTR bstrId(L"button");
  pReporter->SetElementId(pElement, bstrId);
  CComBSTR bstrRef(szRef);
  pReporter->SetElementIdentity(pElement, TextOrNull(bstrRef));
  pReporter->SetElementSwitch(pElement, 1);
  if (nFlag != 0) {
    pReporter->SetElementMode(pElement, 1);
  } else {
    pReporter->SetElementMode(pElement, 3);
    pReporter->SetElementRootMode(pElement, 2);
  }
  CComBSTR bstrStatus(szStatus);
  CComBSTR bstrRemark(szRemark);
  CComBSTR bstrCid(business::Lx_GetIDFromIAllVideoInfo(L"cid"));
  CComBSTR bstrVid(business::Lx_GetIDFromIAllVideoInfo(L"vid"));
  struct Param {
    const wchar_t* key;
    BSTR value;
  };
  CComBSTR bstrPgid(L"page_detail_left");
  CComBSTR bstrModId(L"top");
  CComBSTR bstrTitle(szTitle);
  // The table holds bare BSTR pointers, so the strings above must live until the loop ends. Empty
  // status and remark are passed as null, while cid and vid go as they are.
  const Param params[] = {
      {L"pgid", bstrPgid}, {L"mod_id", bstrModId}, {L"title", bstrTitle}, {L"status", TextOrNull(bstrStatus)},
      {L"remark", TextOrNull(bstrRemark)}, {L"cid", bstrCid}, {L"vid", bstrVid},
  };
  for (const Param& p : params) {
    CComBSTR bstrKey(p.key);
    pReporter->SetElementParam(pElement, bstrKey, p.value);
  }
}
