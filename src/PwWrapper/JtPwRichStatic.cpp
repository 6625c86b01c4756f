#include "PwWrapper/JtPwRichStatic.h"
#include "PwWrapper/JtPwText.h"

#define LX_RICH_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwRichStatic", line)

bool CJtPwRichStatic::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_RICH_ASSERT(L"pParent", 138);
    return false;
  }
  const CComBSTR bstrName = CopyPwText(szName);
  // Found straight into the member: a failed lookup leaves the wrapper unbound.
  if (!FindChild<IPwRichStaticEx>(pParent, bstrName, &m_pRichStaticEx)) {
    LX_RICH_ASSERT(L"m_pRichStaticEx", 142);
    return false;
  }
  return true;
}

bool CJtPwRichStatic::Show(int nCmd) {
  return m_pRichStaticEx.IsSet() && SUCCEEDED(m_pRichStaticEx->Show(nCmd));
}

void CJtPwRichStatic::SetLinkText(LPCWSTR szText, int x, int y, int cx, int cy, int a, int b) {
  if (!m_pRichStaticEx.IsSet()) return;
  const CComBSTR bstrText = CopyPwText(szText);
  // The main text and the earlier link make up the content: both go.
  m_pRichStaticEx->SetText(L"");
  m_pRichStaticEx->ClearLinks();
  m_pRichStaticEx->SetHidden(FALSE);
  m_pRichStaticEx->AddLink(bstrText, x, y, cx, cy, bstrText, L"hand", a, b);
  m_pRichStaticEx->Redraw();
  m_pRichStaticEx->SetCursor(L"hand");
}
