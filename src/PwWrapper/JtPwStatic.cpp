/*
 * Binds a named text element inside a parent and forwards text, colour, visibility and geometry to
 * it. Attach must succeed first; on an unbound wrapper the setters do nothing, Show answers false,
 * and the getters leave the caller's structure as it was.
 */
#include "PwWrapper/JtPwStatic.h"
#include "PwWrapper/JtPwText.h"

#define LX_STATIC_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwStatic", line)

bool CJtPwStatic::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_STATIC_ASSERT(L"pParent", 25);
    return false;
  }
  const CComBSTR bstrName = CopyPwText(szName);
  // Found straight into the member: a failed lookup leaves the wrapper unbound.
  if (!FindChild<IPwStatic>(pParent, bstrName, &m_pStatic)) {
    LX_STATIC_ASSERT(L"m_pStatic", 29);
    return false;
  }
  return true;
}

bool CJtPwStatic::Show(int nCmd) { return m_pStatic.IsSet() && SUCCEEDED(m_pStatic->Show(nCmd)); }

// The temporary BSTR lives until the end of this method, so it outlasts the call that reads it.
// Null text is passed on as a null BSTR, not as an empty one.
void CJtPwStatic::SetText(LPCWSTR szText) {
  if (!m_pStatic.IsSet()) return;
  const CComBSTR bstrText = CopyPwText(szText);
  m_pStatic->SetText(bstrText);
}

void CJtPwStatic::SetTextColor(DWORD argb) {
  if (m_pStatic.IsSet()) m_pStatic->SetTextColor(argb);
}

void CJtPwStatic::SetHidden(BOOL bHidden) {
  if (m_pStatic.IsSet()) m_pStatic->SetHidden(bHidden);
}

void CJtPwStatic::SetPos(int x, int y) {
  if (m_pStatic.IsSet()) m_pStatic->SetPos(x, y);
}

void CJtPwStatic::SetSize(int cx, int cy) {
  if (m_pStatic.IsSet()) m_pStatic->SetSize(cx, cy);
}

void CJtPwStatic::SetMargin(const RECT* pMargin) {
  if (m_pStatic.IsSet() && pMargin) m_pStatic->SetMargin(pMargin->left, pMargin->top, pMargin->right, pMargin->bottom);
}

void CJtPwStatic::GetPos(POINT* pPos) const {
  if (m_pStatic.IsSet() && pPos) m_pStatic->GetPos(pPos);
}

void CJtPwStatic::GetSize(SIZE* pSize) const {
  if (m_pStatic.IsSet() && pSize) m_pStatic->GetSize(pSize);
}
