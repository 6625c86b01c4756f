/*
 * Builds or finds one window element, keeps it with its native handles, and connects its messages,
 * close events, posted messages and timers to virtual methods. The creation paths end by binding
 * the callback objects, but the window's messages and close events arrive only after a separate
 * BindListeners call. Destroy, a close reported by the framework and the destructor all end in
 * Detach, which removes the registrations and clears the handles. After a Detach the sinks must be
 * bound again, which a new create or attach does.
 */
#include "PwWrapper/JtPwWindow.h"

#include <cwchar>
#include <utility>

#include "UIElement.h"
#include "basalt/RkTimer.h"
#include "ledger/PopupWindows.h"
#include "tallow/Config.h"

#define LX_WINDOW_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwWindow", line)

namespace {

constexpr UINT kMsgFirst = 804;
constexpr UINT kMsgLast = 935;

bool IsEmptyText(LPCWSTR sz) { return !sz || std::wcslen(sz) == 0; }

}  // namespace

CJtPwWindow::CJtPwWindow()
    : m_msgListener(this), m_eventHelper(this), m_postCallback(this), m_timerCallback(this) {
  // One bind lasts for the object's life: Detach erases the running timers but does not unbind
  // this callback. As OnTimer is virtual, the member pointer reaches a derived override.
  m_timerCallback->BindOnTimer(&CJtPwWindow::OnTimer);
}

CJtPwWindow::~CJtPwWindow() {
  // Destroy would dispatch to a derived class that is already gone: the
  // teardown runs on this class's own members only.
  TearDown();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_pWnd.MarkReleased();
  m_pAux.MarkReleased();
}

// Same steps as Destroy, but with Detach named by class, so no derived override is run from the
// destructor.
void CJtPwWindow::TearDown() {
  if (m_pWnd.IsSet()) {
    m_pWnd->Destroy();
    m_pWnd->Teardown();
  }
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  CJtPwWindow::Detach(0);
}

// --- creation -------------------------------------------------------------------

CComPtr<IPwWindow> CJtPwWindow::MakeOwnerElement(HWND hOwner) {
  // Any failed step gives an empty pointer instead of an error. The callers then create the window
  // without a parent, and m_hWndParent stays null.
  CComPtr<IPwWindow> spOwner;
  if (!hOwner) return spOwner;
  if (!CreatePwObject<IPwWindow>(&spOwner) || !spOwner || FAILED(spOwner->BindNativeWindow(hOwner)))
    spOwner.Release();
  return spOwner;
}

bool CJtPwWindow::CreateByLayout(HWND hOwner, std::shared_ptr<lx_meta::pw::UIElement> layout) {
  if (!layout) return false;
  CComPtr<IPwWindow> spOwner = MakeOwnerElement(hOwner);
  return CreateByLayoutUnder(spOwner, std::move(layout));
}

bool CJtPwWindow::CreateByLayoutUnder(IPwElement* pParent, std::shared_ptr<lx_meta::pw::UIElement> layout) {
  if (!layout) return false;
  m_hWndParent = nullptr;
  // A parent that is itself a window gives its own native handle; any other element gives the
  // handle of the window that hosts it. InstallPostMessageCallback later makes this handle the
  // owner.
  CComQIPtr<IPwWindow> spParentWnd(static_cast<IUnknown*>(pParent));
  if (spParentWnd) {
    spParentWnd->GetNativeWindow(&m_hWndParent);
  } else if (pParent) {
    pParent->GetHostWindow(&m_hWndParent);
  }
  // A layout that already has a root is used as it is, and pParent then supplies only the owner
  // handle.
  if (!layout->GetRoot()) layout->Create(pParent);
  CComQIPtr<IPwWindow> spWnd(static_cast<IUnknown*>(layout->GetRoot()));
  if (!spWnd) {
    LX_WINDOW_ASSERT(L"m_pWnd", 132);
    return false;
  }
  m_pWnd.Exchange(spWnd);
  // The order matters: the sinks are bound before the callback is handed to the window, so a
  // posted message finds its handler.
  BindSinks();
  InstallPostMessageCallback();
  ApplyDirect2D();
  return true;
}

bool CJtPwWindow::CreateByXml(HWND hOwner, LPCWSTR szXml) {
  if (IsEmptyText(szXml)) {
    LX_WINDOW_ASSERT(L"lpszXml && wcslen(lpszXml) != 0", 83);
    return false;
  }
  CComPtr<IPwWindow> spOwner = MakeOwnerElement(hOwner);
  return CreateByXmlUnder(spOwner, szXml);
}

bool CJtPwWindow::CreateByXmlUnder(IPwElement* pParent, LPCWSTR szXml) {
  if (IsEmptyText(szXml)) {
    LX_WINDOW_ASSERT(L"lpszXml && wcslen(lpszXml) != 0", 96);
    return false;
  }
  m_hWndParent = nullptr;
  CComQIPtr<IPwWindow> spParentWnd(static_cast<IUnknown*>(pParent));
  if (spParentWnd) {
    spParentWnd->GetNativeWindow(&m_hWndParent);
  } else if (pParent) {
    pParent->GetHostWindow(&m_hWndParent);
  }
  CComBSTR bstrContext;
  if (IRkPlatformCore* pCore = Util::Core::GetPlatformCore()) pCore->GetContextText(&bstrContext);
  CComPtr<IPwElement> spElement;
  // The result is judged by the element, not by the return value: a failed load and a root that is
  // no window both end in the assert below.
  Util::Pw::RawCreatePwElementByXtml(szXml, &spElement, pParent, bstrContext, 0);
  CComQIPtr<IPwWindow> spWnd(static_cast<IUnknown*>(spElement.p));
  if (!spWnd) {
    LX_WINDOW_ASSERT(L"m_pWnd", 105);
    return false;
  }
  m_pWnd.Exchange(spWnd);
  BindSinks();
  InstallPostMessageCallback();
  ApplyDirect2D();
  return true;
}

// Binds a window that already exists in the parent's tree. Unlike the two creation paths it leaves
// the window's property record and its native owner alone, so OnPostMessage is not connected here.
bool CJtPwWindow::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_WINDOW_ASSERT(L"pParent", 151);
    return false;
  }
  CComPtr<IPwWindow> spWnd;
  if (!FindChild<IPwWindow>(pParent, szName, &spWnd)) {
    LX_WINDOW_ASSERT(L"m_pWnd", 155);
    return false;
  }
  m_pWnd.Exchange(spWnd);
  m_hWnd = nullptr;
  m_pWnd->GetNativeWindow(&m_hWnd);
  if (!m_hWnd) return false;
  m_hWndParent = nullptr;
  pParent->GetHostWindow(&m_hWndParent);
  BindSinks();
  ApplyDirect2D();
  return true;
}

// Needed on every create or attach because Detach unbinds both objects. The bound methods are
// virtual, so derived handlers are called.
void CJtPwWindow::BindSinks() {
  m_msgListener->BindOnMessage(&CJtPwWindow::OnMessage);
  m_msgListener->BindPreMessage(&CJtPwWindow::PreMessage);
  m_postCallback->BindOnPostMessage(&CJtPwWindow::OnPostMessage);
}

void CJtPwWindow::InstallPostMessageCallback() {
  if (!m_pWnd.IsSet()) return;
  CComPtr<IRkData> spProps;
  // The callback travels in the window's property record. A window without a record gets a new
  // one, which must be set on the window before the callback is put in it.
  m_pWnd->GetProperties(&spProps);
  if (!spProps) {
    Util::Data::CreateRkData(&spProps);
    if (spProps) m_pWnd->SetProperties(spProps);
  }
  if (spProps)
    spProps->SetInterface(L"PostMessageCallback", __uuidof(IPwPostMessageCallback), m_postCallback.Get());
  m_hWnd = nullptr;
  m_pWnd->GetNativeWindow(&m_hWnd);
  // The owner is a pointer-sized value: the pointer-sized setter keeps it whole.
  if (m_hWnd) SetWindowLongPtrW(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWndParent));
}

void CJtPwWindow::ApplyDirect2D() {
  if (!m_pWnd.IsSet()) return;
  const int nEnable = GetConfigInt(L"Common", L"JtPwWindowEnableD2D", 0, 1);
  m_pWnd->SetDirect2D(nEnable != 0 ? TRUE : FALSE);
}

void CJtPwWindow::AddOwnMessageListener() {
  if (!m_pWnd.IsSet()) return;
  // An element that does not offer the message-supporter interface is skipped without an error,
  // and OnMessage is then never reached through this listener.
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pWnd.Get()));
  if (spSupporter) spSupporter->AddMessageListener(m_msgListener.Get());
}

// Call it once after each successful create or attach. A second call would register the same
// listeners again, and a call without a window does nothing.
void CJtPwWindow::BindListeners() {
  if (!m_pWnd.IsSet()) return;
  AddOwnMessageListener();
  m_eventHelper.AddEventListener(m_pWnd.Get(), PwEvent::WindowCloseRequest, &CJtPwWindow::OnCloseRequest);
  m_eventHelper.AddEventListener(m_pWnd.Get(), PwEvent::WindowClosed, &CJtPwWindow::OnWindowClosed);
}

// --- teardown ------------------------------------------------------------------

void CJtPwWindow::Destroy() {
  if (!m_pWnd.IsSet()) return;
  m_pWnd->Destroy();
  m_pWnd->Teardown();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  // This call is virtual, so a derived class can release its own things here, unlike in TearDown.
  Detach(0);
}

void CJtPwWindow::Detach(int) {
  // Registrations are undone while m_pWnd still holds the element, and the reference is dropped
  // afterwards. The handles become null, so IsVisible answers FALSE from then on.
  m_eventHelper.RemoveAllListeners();
  // What the framework still holds answers E_NOTIMPL from now on.
  m_msgListener->UnbindAll();
  m_pAux.Release();
  m_postCallback->UnbindAll();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_pWnd.Release();
  m_hWnd = nullptr;
  m_hWndParent = nullptr;
}

// Event 257: the framework destroys the window it closed; the wrapper only
// lets go of it.
void CJtPwWindow::OnWindowClosed(IRkData*) { Detach(0); }

// --- operation ------------------------------------------------------------------

void CJtPwWindow::Close() {
  if (!m_pWnd.IsSet()) return;
  LONG nResult = 0;
  m_pWnd->Close(&nResult);
}

bool CJtPwWindow::Show(int nCmd) { return m_pWnd.IsSet() && SUCCEEDED(m_pWnd->ShowWindow(nCmd)); }

LONG CJtPwWindow::DoModal(LONG nArg) {
  // This local reference keeps the pop-up alive during the loop, even when the close event runs
  // Detach and m_pWnd lets it go.
  CComQIPtr<IPwPopup> spPopup(static_cast<IUnknown*>(m_pWnd.Get()));
  if (!spPopup) {
    LX_WINDOW_ASSERT(L"!_T(\"非PopupWin！，不可以DoModal！\")", 464);
    return E_FAIL;
  }
  // Both modal marks are set just before the loop and taken back right after it, whether or not it
  // succeeded. The early return above comes before them, so it leaves nothing to undo.
  business::SetRunInModalWindow(TRUE);
  business::SetCommonInfo(L"OnShowModalWindow", L"1", 1, nullptr);
  LONG nResult = 0;
  const HRESULT hr = spPopup->DoModal(nArg, &nResult);
  business::SetRunInModalWindow(FALSE);
  business::SetCommonInfo(L"OnShowModalWindow", L"0", 1, nullptr);
  return FAILED(hr) ? static_cast<LONG>(E_FAIL) : nResult;
}

void CJtPwWindow::SetTransparent(LONG nValue) {
  if (!m_pWnd.IsSet()) return;
  CComQIPtr<IPwPopup> spPopup(static_cast<IUnknown*>(m_pWnd.Get()));
  if (!spPopup) {
    LX_WINDOW_ASSERT(L"!L\"非Popup窗口，不能设置透明属性！\"", 448);
    return;
  }
  spPopup->SetTransparent(nValue);
}

void CJtPwWindow::SetTitle(LPCWSTR szTitle) {
  if (m_pWnd.IsSet()) m_pWnd->SetText(szTitle);
}

void CJtPwWindow::GetRect(RECT* pRect) const {
  if (m_pWnd.IsSet() && pRect) m_pWnd->GetRect(pRect);
}

SIZE CJtPwWindow::GetSize() const {
  SIZE size{0, 0};
  if (m_pWnd.IsSet()) m_pWnd->GetSize(&size);
  return size;
}

// Position and size go in as two calls: a rectangle 100, 50, 400, 250 gives position 100, 50 and
// size 300 by 200.
void CJtPwWindow::SetRect(const RECT* pRect) {
  if (!m_pWnd.IsSet() || !pRect) return;
  m_pWnd->SetPos(pRect->left, pRect->top);
  m_pWnd->SetSize(pRect->right - pRect->left, pRect->bottom - pRect->top);
}

void CJtPwWindow::SetSize(int cx, int cy) {
  if (m_pWnd.IsSet()) m_pWnd->SetSize(cx, cy);
}

// Asks the system by native handle, while GetRect asks the element. The leading colons are needed
// because the member has the same name as the system call.
void CJtPwWindow::GetWindowRect(RECT* pRect) const {
  if (pRect) ::GetWindowRect(m_hWnd, pRect);
}

BOOL CJtPwWindow::IsVisible() const { return ::IsWindowVisible(m_hWnd); }

// The timer service takes the interval before the callback and the id last, the reverse of this
// method's own order.
void CJtPwWindow::SetInterval(UINT nTimerId, UINT nMilliseconds) {
  if (m_pWnd.IsSet()) RkTimer::SetInterval(nMilliseconds, m_timerCallback.Get(), nTimerId);
}

void CJtPwWindow::KillTimer(UINT nTimerId) {
  if (m_pWnd.IsSet()) RkTimer::EraseTimerCallback(m_timerCallback.Get(), nTimerId);
}

// --- handlers -----------------------------------------------------------------

HRESULT CJtPwWindow::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR) {
  // The range test drops most traffic before the costlier identity test. A number inside the range
  // but without a case, such as 850, still answers 0 below.
  if (!pMsg || pMsg->uMsg < kMsgFirst || pMsg->uMsg > kMsgLast) return 0;
  // Two interface pointers to one COM object may differ, so identities are compared. This keeps
  // messages of child elements away from the handlers.
  if (!m_pWnd.IsSet() || lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_pWnd.Get())) return 0;
  switch (pMsg->uMsg) {
    case 804:
      return OnMsg804(pMsg, pbHandled, lParam, plResult);
    case 805:
      return OnMsg805(pMsg, pbHandled, lParam, plResult);
    case 912:
      return OnMsg912(pMsg, pbHandled, lParam, plResult);
    case 935:
      return OnMsg935(pMsg, pbHandled, lParam, plResult);
    default:
      return 0;
  }
}

// The defaults answer 0 and leave the handled flag and the result untouched, so a derived class
// overrides only what it needs.
HRESULT CJtPwWindow::PreMessage(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) { return 0; }
HRESULT CJtPwWindow::OnPostMessage(tagBaseArg*) { return 0; }
HRESULT CJtPwWindow::OnMsg804(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) { return 0; }
HRESULT CJtPwWindow::OnMsg805(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) { return 0; }
HRESULT CJtPwWindow::OnMsg935(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) { return 0; }
HRESULT CJtPwWindow::OnMsg912(tagBaseArg*, BOOL*, LONG_PTR, LRESULT*) { return 0; }
HRESULT CJtPwWindow::OnTimer(UINT) { return 0; }

// A veto is written into the event's own record; without a record the answer of CanClose has no
// effect.
void CJtPwWindow::OnCloseRequest(IRkData* pData) {
  if (CanClose() == 0 && pData) pData->SetInt(L"bCancelClose", 1);
}
