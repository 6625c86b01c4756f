#include "ChannelPages/ChannelBrowserPageBrief.h"

#include <cwchar>

#include "ChannelPages/UIBrowserListBriefWnd.h"
#include "pw/Pw.h"
#include "win/Windows.h"

namespace {

constexpr DWORD kBriefFrameColor = 0xFF2C2D30;
constexpr DWORD kBriefPageColor = 0xFF888888;
// The band right of the brief in which the cursor still keeps it open.
constexpr LONG kCursorBandRight = 50;

// The hidden flag of a window element alone leaves its native window as it
// was; the window's show command changes both.
void ShowWindowElement(IPwElement* pWindow, bool bShow) {
  CComQIPtr<IPwWindow> spWindow(static_cast<IUnknown*>(pWindow));
  if (spWindow) spWindow->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  else if (pWindow) pWindow->SetHidden(bShow ? FALSE : TRUE);
}

}  // namespace

CChannelBrowserPageBrief::CChannelBrowserPageBrief() : m_webkitBrowser(this), m_bstrUrl(L"") {}

CChannelBrowserPageBrief::~CChannelBrowserPageBrief() { Destroy(); }

BOOL CChannelBrowserPageBrief::Create(HWND hOwner, BSTR bstrUrl) {
  if (m_bCreated) return TRUE;
  m_spUIBrowserListBriefWnd = lx_meta::pw::MakeUIElement<ui::UIBrowserListBriefWnd>();
  if (!m_spUIBrowserListBriefWnd) return FALSE;
  if (!m_spUIBrowserListBriefWnd->GetRoot()) m_spUIBrowserListBriefWnd->Create(nullptr);
  m_spWindow = m_spUIBrowserListBriefWnd->GetRoot();
  CComQIPtr<IPwWindow> spWindow(static_cast<IUnknown*>(m_spWindow.p));
  m_hWnd = nullptr;
  if (spWindow) spWindow->GetNativeWindow(&m_hWnd);
  // Not created: the next "OpenBrief" builds the layout again.
  if (!m_hWnd) return FALSE;
  m_bCreated = true;
  m_spWindow->SetSlot(291, PwSlotValue::MakeInt(1));
  m_spWindow->SetSlot(293, PwSlotValue::MakeInt(1));
  // The window stand-in offers no style change: a pop-up's native window is
  // a top-level one already. The main dialog owns it.
  ::SetWindowLongPtrW(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
  m_bstrUrl = bstrUrl ? bstrUrl : L"";
  ShowWindowElement(m_spWindow, false);

  m_webkitBrowser.Attach(m_spWindow, L"BrowserListBriefFrame");
  m_webkitBrowser.m_emEmbedType = 11;
  m_webkitBrowser.SetCallBack(this);
  m_webkitBrowser.CreateWebkit();
  m_webkitBrowser.ShowWindow(SW_SHOW);
  m_webkitBrowser.SetNewWindowInPlace(TRUE);
  LPCWSTR names[] = {L"CloseBrief"};
  m_webkitBrowser.RegisterJsMethods(names, 1);
  m_webkitBrowser.SetBackgroundColor(kBriefFrameColor);
  if (IPwWebkit* pWeb = m_webkitBrowser.GetWebkit()) {
    pWeb->SetPageColor325(kBriefPageColor);
    pWeb->SetPageColor326(kBriefPageColor);
  }
  m_webkitBrowser.OpenUrl(m_bstrUrl);
  return TRUE;
}

void CChannelBrowserPageBrief::Navigate(BSTR bstrUrl) {
  m_bstrUrl = bstrUrl ? bstrUrl : L"";
  if (m_bCreated && m_bstrUrl.Length() > 0 && m_webkitBrowser.IsWebkitCreated()) m_webkitBrowser.OpenUrl(m_bstrUrl);
}

void CChannelBrowserPageBrief::ShowAt(RECT rc) {
  if (!m_spWindow || !m_bCreated) return;
  ShowWindowElement(m_spWindow, true);
  // The window stand-in takes a rectangle as a position and a size.
  m_spWindow->SetPos(rc.left, rc.top);
  m_spWindow->SetSize(rc.right - rc.left, rc.bottom - rc.top);
}

void CChannelBrowserPageBrief::Hide() {
  if (m_spWindow && m_bCreated) ShowWindowElement(m_spWindow, false);
}

bool CChannelBrowserPageBrief::IsVisible() const {
  BOOL bHidden = FALSE;
  if (m_spWindow) m_spWindow->GetHidden(&bHidden);
  return !(m_spWindow && bHidden);
}

bool CChannelBrowserPageBrief::IsCursorOver() const {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return false;
  POINT pt{};
  RECT rc{};
  if (!::GetCursorPos(&pt) || !::GetWindowRect(m_hWnd, &rc)) return false;
  rc.right += kCursorBandRight;
  return ::PtInRect(&rc, pt) != FALSE;
}

void CChannelBrowserPageBrief::Destroy() {
  if (!m_spWindow || !m_bCreated) return;
  if (m_webkitBrowser.IsAttached()) m_webkitBrowser.Destroy();
  if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  m_spWindow->Destroy();
  m_spWindow->Teardown();
  m_spWindow.Release();
  m_hWnd = nullptr;
}

long CChannelBrowserPageBrief::OnJSInvoke(BSTR bsName, DISPPARAMS*, VARIANT* pResult, BOOL* pbHandled) {
  if (!bsName || std::wcscmp(bsName, L"CloseBrief") != 0) return 0;
  Hide();
  if (pResult) {
    // The result may still hold a value of its own: it is freed first.
    ::VariantClear(pResult);
    webkit_script::AnswerBool(pResult, true);
  }
  if (pbHandled) *pbHandled = TRUE;
  return 0;
}
