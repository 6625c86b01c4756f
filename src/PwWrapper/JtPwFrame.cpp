#include "PwWrapper/JtPwFrame.h"

#include "UIElement.h"

#define LX_FRAME_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwFrame", line)

CJtPwFrame::CJtPwFrame() : m_bAttached(FALSE) {}

CJtPwFrame::~CJtPwFrame() {
  // An attached element belongs to its layout: only released.
  if (!m_bAttached && m_pFrame.IsSet()) m_pFrame->Destroy();
  m_pFrame.MarkReleased();
}

bool CJtPwFrame::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_FRAME_ASSERT(L"pParent", 107);
    return false;
  }
  CComPtr<IPwFrame> spFrame;
  if (!FindChild<IPwFrame>(pParent, szName, &spFrame)) {
    LX_FRAME_ASSERT(L"m_pFrame", 111);
    return false;
  }
  m_pFrame.Exchange(spFrame);
  m_bAttached = TRUE;
  return true;
}

void CJtPwFrame::Detach() { m_pFrame.Release(); }

void CJtPwFrame::Destroy() {
  if (m_pFrame.IsSet()) m_pFrame->Destroy();
  m_pFrame.Release();
}

bool CJtPwFrame::Create(IPwElement* pParent, const RECT& rc) {
  if (!pParent) {
    LX_FRAME_ASSERT(L"pParent", 54);
    return false;
  }
  CComPtr<IPwFrame> spFrame;
  if (!CreateCoreObject<IPwFrame>(&spFrame) || !spFrame || FAILED(spFrame->Create(pParent, nullptr))) {
    LX_FRAME_ASSERT(L"m_pFrame", 58);
    return false;
  }
  spFrame->SetPos(rc.left, rc.top);
  spFrame->SetSize(rc.right - rc.left, rc.bottom - rc.top);
  m_pFrame.Exchange(spFrame);
  m_bAttached = FALSE;
  return true;
}

bool CJtPwFrame::CreateByXtml(IPwElement* pParent, LPCWSTR szXtml) {
  if (!pParent) {
    LX_FRAME_ASSERT(L"pParent", 69);
    return false;
  }
  CComBSTR bstrContext;
  if (IRkPlatformCore* pCore = Util::Core::GetPlatformCore()) pCore->GetContextText(&bstrContext);
  CComPtr<IPwElement> spElement;
  Util::Pw::RawCreatePwElementByXtml(szXtml, &spElement, pParent, bstrContext, 0);
  CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(spElement.p));
  if (!spFrame) {
    LX_FRAME_ASSERT(L"m_pFrame", 73);
    return false;
  }
  m_pFrame.Exchange(spFrame);
  m_bAttached = FALSE;
  return true;
}

bool CJtPwFrame::CreateByLayout(IPwElement* pParent, std::shared_ptr<lx_meta::pw::UIElement> layout) {
  if (!layout) return false;
  if (!pParent) {
    LX_FRAME_ASSERT(L"pParent", 86);
    return false;
  }
  layout->Create(pParent);
  CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(layout->GetRoot()));
  if (!spFrame) {
    LX_FRAME_ASSERT(L"m_pFrame", 92);
    return false;
  }
  m_pFrame.Exchange(spFrame);
  m_bAttached = FALSE;
  return true;
}

bool CJtPwFrame::Show(int nCmd) { return m_pFrame.IsSet() && SUCCEEDED(m_pFrame->Show(nCmd)); }

bool CJtPwFrame::IsShown() const {
  if (!m_pFrame.IsSet()) return false;
  BOOL bHidden = FALSE;
  BOOL bVisible = FALSE;
  m_pFrame->GetHidden(&bHidden);
  if (bHidden) return false;
  m_pFrame->GetVisible(&bVisible);
  return bVisible != 0;
}

BOOL CJtPwFrame::GetHidden() const {
  BOOL bHidden = FALSE;
  if (m_pFrame.IsSet()) m_pFrame->GetHidden(&bHidden);
  return bHidden;
}

void CJtPwFrame::SetPos(int x, int y) {
  if (m_pFrame.IsSet()) m_pFrame->SetPos(x, y);
}

void CJtPwFrame::SetSize(int cx, int cy) {
  if (m_pFrame.IsSet()) m_pFrame->SetSize(cx, cy);
}

void CJtPwFrame::GetSize(SIZE& size) const {
  if (m_pFrame.IsSet()) m_pFrame->GetSize(&size);
}

void CJtPwFrame::SetRect(const RECT& rc) {
  if (!m_pFrame.IsSet()) return;
  m_pFrame->SetPos(rc.left, rc.top);
  m_pFrame->SetSize(rc.right - rc.left, rc.bottom - rc.top);
}

void CJtPwFrame::SetMargin(const RECT& rc) {
  if (m_pFrame.IsSet()) m_pFrame->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}

void CJtPwFrame::GetMargin(RECT* pRect) const {
  if (m_pFrame.IsSet() && pRect) m_pFrame->GetMargin(pRect);
}

void CJtPwFrame::SetAnchor(LPCWSTR szAnchor) {
  if (!m_pFrame.IsSet()) return;
  CComBSTR bstrAnchor(szAnchor);
  m_pFrame->SetAnchor(bstrAnchor);
}

void CJtPwFrame::SetBackgroundColor(DWORD argb) {
  if (!m_pFrame.IsSet()) return;
  CComPtr<IPwColorBrush> spBrush;
  if (!CreatePwObject<IPwColorBrush>(&spBrush) || !spBrush) return;
  spBrush->SetColor(argb);
  spBrush->SetIntProp(1, 0);
  m_pFrame->SetBackground(spBrush);
}

HWND CJtPwFrame::GetHostWindow() const {
  HWND hWnd = nullptr;
  if (m_pFrame.IsSet()) m_pFrame->GetHostWindow(&hWnd);
  return hWnd;
}

void CJtPwFrame::SetLayoutFlag(int nFlag) {
  if (m_pFrame.IsSet()) m_pFrame->SetLayoutFlag(nFlag);
}
