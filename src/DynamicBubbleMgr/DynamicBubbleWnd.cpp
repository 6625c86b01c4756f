#include "DynamicBubbleMgr/DynamicBubbleWnd.h"

#include <memory>

#include "CommandUrls/AllowedCommands.h"
#include "DynamicBubbleMgr/UIDynamicBubbleDoubleLineWnd.h"
#include "DynamicBubbleMgr/UIDynamicBubbleSingleLineWnd.h"
#include "Reports/SharedReportInstance.h"
#include "ledger/Business.h"
#include "ledger/PopupWindows.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"

namespace {

constexpr DWORD kTextColorNormal = 0xFFEEEEEE;
constexpr DWORD kTextColorHover = 0xFFFF5C38;
constexpr int kPlayerSubWindowBubble = 10;

SharedReportInstance* s_pReportInstance = nullptr;

void BindReportId(IUnknown* pElement, const wchar_t* szId) {
  IElementReporter* pReporter = GetSharedElementReporter(s_pReportInstance);
  if (!pReporter || !pElement) return;
  CComBSTR bstrId(szId);
  pReporter->SetElementId(pElement, bstrId);
}

}  // namespace

CDynamicBubbleWnd::CDynamicBubbleWnd(IBubbleMgr* pBubbleMgr) : m_msgHelper(this), m_pBubbleMgr(pBubbleMgr) {}

CDynamicBubbleWnd::~CDynamicBubbleWnd() {
  // The base destructor detaches without reaching this class: what Create
  // registered with the host goes here.
  _Unregister();
}

void CDynamicBubbleWnd::Create(HWND hOwner, int nLayout) {
  if (GetWindow()) return;
  std::shared_ptr<lx_meta::pw::UIElement> layout;
  if (nLayout == SingleLine) {
    layout = lx_meta::pw::MakeUIElement<ui::UIDynamicBubbleSingleLineWnd>();
  } else {
    layout = lx_meta::pw::MakeUIElement<ui::UIDynamicBubbleDoubleLineWnd>();
  }
  if (!CreateByLayout(hOwner, layout)) return;
  IPwElement* pWnd = GetElement();

  CComPtr<IPwElement> spClickArea;
  if (SUCCEEDED(pWnd->FindChild(L"click_area", &spClickArea)) && spClickArea) {
    m_pClickArea.Release();
    spClickArea->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&m_pClickArea));
  }
  m_btnClose.Attach(pWnd, L"btn_close", TRUE, FALSE);
  m_staticType.Attach(pWnd, L"bubble_type");
  m_staticInfo.Attach(pWnd, L"bubble_info");

  // The window stand-in makes owned top-level windows already: no style
  // change is needed to make it a tool pop-up.

  // The window's own messages reach OnMessage; once closed (the framework
  // destroys it) the window lets go of it, and the manager makes it anew.
  BindListeners();
  if (IPwStatic* pInfo = m_staticInfo.GetStatic()) {
    m_msgHelper.AddMessageListener(pInfo);
    m_msgHelper.AddMessageHandler(pInfo, PwMsg::MouseEnter, &CDynamicBubbleWnd::OnInfoMouseEnter);
    m_msgHelper.AddMessageHandler(pInfo, PwMsg::MouseLeave, &CDynamicBubbleWnd::OnInfoMouseLeave);
  }
  if (IPwButton* pClose = m_btnClose.GetButton()) {
    m_msgHelper.AddMessageListener(pClose);
    m_msgHelper.AddMessageHandler(pClose, PwMsg::Click, &CDynamicBubbleWnd::OnCloseClick);
  }

  m_hRegistered = GetHwnd();
  if (m_hRegistered) business::AddMivoDlgPopupWindow(m_hRegistered);

  BindReportId(pWnd, L"channel_page_bubble");
  BindReportId(m_staticInfo.GetStatic(), L"bubble_info");
}

void CDynamicBubbleWnd::SetBubbleData(const DynamicBubbleInfo& info, BOOL bTwoLines) {
  m_bubbleData = info;
  m_staticType.SetText(m_bubbleData.bstrBubbleName.m_str ? m_bubbleData.bstrBubbleName.m_str : L"");
  // Our statics hold one text: it is the bubble's text in either layout;
  // the two-line form only lets it wrap.
  m_staticInfo.SetText(m_bubbleData.bstrText.m_str ? m_bubbleData.bstrText.m_str : L"");
  (void)bTwoLines;
}

int CDynamicBubbleWnd::ShowBubbleWnd(BOOL bShow) {
  if (!GetWindow()) return 1;
  if (bShow && GetForegroundWindow() == business::GetMivoDlgHwnd()) {
    Lx_SetPlayerSubWindow(kPlayerSubWindowBubble, GetHwnd());
    Show(4);
  } else {
    Lx_SetPlayerSubWindow(kPlayerSubWindowBubble, nullptr);
    Show(0);
  }
  return 0;
}

void CDynamicBubbleWnd::SetPos(int x, int y) {
  const HWND hWnd = GetHwnd();
  if (!hWnd) return;
  RECT rc{};
  ::GetWindowRect(hWnd, &rc);
  // The height in layout units, scaled once: the bubble's bottom edge meets y.
  const int cy = Util::Pw::DPI::UnscaleY(rc.bottom - rc.top);
  SetWindowPos(hWnd, nullptr, x + Util::Pw::DPI::ScaleX(5), y - Util::Pw::DPI::ScaleX(cy), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | 0x0200);
}

HRESULT CDynamicBubbleWnd::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg) return 0;
  switch (pMsg->uMsg) {
    case PwMsg::MouseEnter:
      m_bMouseOver = TRUE;
      return 0;
    case PwMsg::MouseLeave:
      m_bMouseOver = FALSE;
      return 0;
    case PwMsg::Click: {
      // The owner may show the next bubble in this window: keep what the
      // click needs before telling it.
      CComBSTR bstrJump(m_bubbleData.bstrJumpAddr);
      IPwElement* pClose = m_btnClose.GetButton();
      const bool bOnClose = m_bClickOnClose || (pClose && pElement == pClose);
      m_bClickOnClose = FALSE;
      if (m_pBubbleMgr) m_pBubbleMgr->NotifyBubbleClose();
      // The server's jump address reaches the host only as a page or an allowed command.
      if (!bOnClose && bstrJump.Length() &&
          CheckOutsideCommand(std::wstring(bstrJump.m_str), L"CDynamicBubbleWnd::OnMessage"))
        OpenMivo(bstrJump);
      Close();
      return 0;
    }
    default:
      return 0;
  }
}

HRESULT CDynamicBubbleWnd::OnInfoMouseEnter(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  m_staticInfo.SetTextColor(kTextColorHover);
  return 0;
}

HRESULT CDynamicBubbleWnd::OnInfoMouseLeave(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  m_staticInfo.SetTextColor(kTextColorNormal);
  return 0;
}

HRESULT CDynamicBubbleWnd::OnCloseClick(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) {
  m_bClickOnClose = TRUE;
  return 0;
}

void CDynamicBubbleWnd::_Unregister() {
  m_msgHelper.RemoveAllListeners();
  if (m_hRegistered) business::RemoveMivoDlgPopupWindow(m_hRegistered);
  m_hRegistered = nullptr;
}

void CDynamicBubbleWnd::Detach(int nReserved) {
  m_btnClose.Detach();
  m_staticType.Detach();
  m_staticInfo.Detach();
  m_pClickArea.Release();
  _Unregister();
  CJtPwWindow::Detach(nReserved);
}
