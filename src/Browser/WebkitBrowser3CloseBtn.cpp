/*
 * Runs a small close button as its own pop-up window over a page element. Create builds the window
 * from its layout, ties it to its owner and registers it with the shared drawing service; Destroy
 * undoes that registration. Mouse messages arrive in OnMessage, where they either swap the
 * background picture or pass a click to the callback. The place on the screen is worked out from
 * the anchor element whenever UpdatePosition runs, directly or from the timer.
 */
#include "Browser/WebkitBrowser3CloseBtn.h"

#include "Browser/UIWebkitBrowser3CloseBtnDlg.h"
#include "Browser/WebkitBrowser3.h"
#include "com/ModuleNames.h"
#include "dromel/DrawingCaches.h"
#include "pw/Pw.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/WindowClasses.h"

namespace {
constexpr UINT kTimerPlace = 100;
}  // namespace

WebkitBrowser3CloseBtn::~WebkitBrowser3CloseBtn() { m_pAnchor.Release(); }

namespace {
// The drawing service of the client's own pop-ups: one per process, made
// on first use; while it cannot be made every use tries again.
IDromelPaintCache* DrawingService() {
  static CComPtr<IDromelPaintCache> cell;
  if (!cell)
    FileCoCreateInstance(kDromelModuleName, CLSID_DromelPaintCache, nullptr, CLSCTX_ALL, __uuidof(IDromelPaintCache),
                         reinterpret_cast<void**>(&cell.p));
  // The static cell keeps the reference, so the caller borrows this pointer and must not release
  // it.
  return cell;
}
}  // namespace

bool WebkitBrowser3CloseBtn::Create(HWND hOwner) {
  if (!CreateByLayout(hOwner, lx_meta::pw::MakeUIElement<ui::UIWebkitBrowser3CloseBtnDlg>()) || !GetElement())
    return false;
  IPwElement* pWindow = GetElement();
  pWindow->SetSlot(283, PwSlotValue::MakeInt(1));
  // The window stand-ins keep no window styles: the change from a child to a
  // pop-up tool window has nothing to act on here.
  pWindow->SetSlot(293, PwSlotValue::MakeInt(1));
  pWindow->SetSlot(291, PwSlotValue::MakeInt(1));
  // On a top-level window GWL_HWNDPARENT sets the owner, not a parent: the button then stays above
  // hOwner, hides when it is minimized and is destroyed with it.
  if (m_hWnd && hOwner) SetWindowLongW(m_hWnd, GWL_HWNDPARENT, static_cast<LONG>(reinterpret_cast<LONG_PTR>(hOwner)));
  if (m_hWnd)
    if (IDromelPaintCache* pService = DrawingService()) pService->RegisterWindow(m_hWnd);
  // The window's own messages reach OnMessage.
  AddOwnMessageListener();
  return true;
}

void WebkitBrowser3CloseBtn::Destroy() {
  // Unregistering comes before the base Destroy because it needs m_hWnd while that still names the
  // window.
  if (m_hWnd)
    if (IDromelPaintCache* pService = DrawingService()) pService->UnregisterWindow(m_hWnd);
  CJtPwWindow::Destroy();
}

void WebkitBrowser3CloseBtn::SetPicture(LPCWSTR szPath) {
  // A hidden button keeps its last picture, since changes are dropped rather than stored for
  // later.
  if (!GetElement() || !IsVisible()) return;
  CComPtr<IPwImageBrush> spBrush;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &spBrush)) || !spBrush) return;
  spBrush->SetPath(szPath);
  GetElement()->SetBackground(spBrush);
}

HRESULT WebkitBrowser3CloseBtn::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                                          LRESULT* plResult, LONG_PTR lLast) {
  if (!pMsg) return S_OK;
  switch (pMsg->uMsg) {
    case PwMsg::MouseEnter:
      return OnMouseEnter(pElement, pMsg, pbHandled, lParam, plResult, lLast);
    case PwMsg::MouseLeave:
      return OnMouseLeave(pElement, pMsg, pbHandled, lParam, plResult, lLast);
    case PwMsg::LButtonDown:
      return OnLButtonDown(pElement, pMsg, pbHandled, lParam, plResult, lLast);
    case PwMsg::LButtonUp:
      return OnLButtonUp(pElement, pMsg, pbHandled, lParam, plResult, lLast);
    case PwMsg::Click:
      return OnClick(pElement, pMsg, pbHandled, lParam, plResult, lLast);
    default:
      return CJtPwWindow::OnMessage(pElement, pMsg, pbHandled, lParam, plResult, lLast);
  }
}

HRESULT WebkitBrowser3CloseBtn::OnLButtonDown(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  SetPicture(L"platformres:HintBrowseDlg\\close_down.svg");
  return 0;
}

HRESULT WebkitBrowser3CloseBtn::OnLButtonUp(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  SetPicture(L"platformres:HintBrowseDlg\\close_normal.svg");
  return 0;
}

HRESULT WebkitBrowser3CloseBtn::OnClick(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  // The callback is a plain pointer that is not owned, so its object must outlive the button or be
  // cleared through SetCallback.
  if (m_pCallback) m_pCallback->OnWebkitBrowser3CloseBtnClick();
  return 0;
}

HRESULT WebkitBrowser3CloseBtn::OnMouseEnter(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  SetPicture(L"platformres:HintBrowseDlg\\close_hover.svg");
  return 0;
}

HRESULT WebkitBrowser3CloseBtn::OnMouseLeave(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                                             LRESULT* plResult, LONG_PTR lLast) {
  // The qualified name bypasses virtual dispatch: leaving restores the normal picture even if a
  // derived class overrides OnLButtonUp.
  return WebkitBrowser3CloseBtn::OnLButtonUp(pElement, pMsg, pbHandled, lParam, plResult, lLast);
}

HRESULT WebkitBrowser3CloseBtn::OnTimer(UINT nTimerId) {
  if (nTimerId == kTimerPlace) UpdatePosition();
  return S_OK;
}

void WebkitBrowser3CloseBtn::SetAnchorElement(IPwElement* pAnchor) {
  // A null anchor is accepted; the next UpdatePosition then hides the button.
  if (m_pAnchor.p == pAnchor) return;
  m_pAnchor = pAnchor;
}

void WebkitBrowser3CloseBtn::Hide() {
  KillTimer(kTimerPlace);
  Show(SW_HIDE);
}

void WebkitBrowser3CloseBtn::UpdatePosition() {
  // An anchor under no window has no place on the screen to stand at.
  HWND hAnchorWnd = nullptr;
  BOOL bVisible = FALSE;
  if (!m_pAnchor || FAILED(m_pAnchor->GetHostWindow(&hAnchorWnd)) || !hAnchorWnd ||
      FAILED(m_pAnchor->GetVisible(&bVisible)) || !bVisible) {
    // Unlike Hide, this leaves the timer running, so later ticks go on checking the anchor.
    Show(SW_HIDE);
    return;
  }
  RECT anchor{};
  m_pAnchor->GetScreenRect(&anchor);
  RECT own{};
  GetWindowRect(&own);
  // The margin is scaled for the display while the button's width is taken as measured. At 100%
  // scaling, an anchor with right 1200 and top 80 and a 16 wide button give x = 1200 - 16 - 10 =
  // 1174 and y = 90.
  const int x = anchor.right - (own.right - own.left) - Util::Pw::DPI::ScaleX(10);
  const int y = anchor.top + Util::Pw::DPI::ScaleY(10);
  // SWP_NOSIZE makes the two zeros ignored, and SWP_NOACTIVATE keeps the focus where it is while
  // the button follows its anchor.
  if (m_hWnd) SetWindowPos(m_hWnd, HWND_NOTOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
