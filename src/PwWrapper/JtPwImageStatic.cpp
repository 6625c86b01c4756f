#include "PwWrapper/JtPwImageStatic.h"
#include "PwWrapper/JtPwText.h"

#define LX_IMAGE_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwImageStatic", line)

bool CJtPwImageStatic::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_IMAGE_ASSERT(L"pParent", 23);
    return false;
  }
  const CComBSTR bstrName = CopyPwText(szName);
  // Found straight into the member: a failed lookup leaves the wrapper unbound.
  if (!FindChild<IPwImageStatic>(pParent, bstrName, &m_pImage)) {
    LX_IMAGE_ASSERT(L"m_pImage", 27);
    return false;
  }
  return true;
}

bool CJtPwImageStatic::Show(int nCmd) { return m_pImage.IsSet() && SUCCEEDED(m_pImage->Show(nCmd)); }

void CJtPwImageStatic::SetImage(LPCWSTR szPath) {
  if (!m_pImage.IsSet()) return;
  const CComBSTR bstrPath = CopyPwText(szPath);
  m_pImage->SetImage(bstrPath);
}
