#include "FocusImages/TopStripElements.h"

#include "Include/ReportUserAction.h"
#include "Include/TemplateSize.h"

namespace top_strip {

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

CComPtr<IRkData> Child(IRkData* p, LONG i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<LONG>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

LONG Count(IRkData* p) { return p ? static_cast<LONG>(p->GetChildCount()) : 0; }

SIZE CardSize(int nKind) {
  return nKind >= 0 && nKind < kTemplateTypeCount ? g_szTemplateSize[nKind] : SIZE{-1, -1};
}

CComPtr<IPwElement> MakePagingButton(IPwElement* pParent, LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin) {
  if (!pParent) return nullptr;
  CComPtr<IPwButton> spButton;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwButton), reinterpret_cast<void**>(&spButton))) ||
      !spButton || FAILED(spButton->Create(pParent, nullptr)))
    return nullptr;
  spButton->SetStyle(szStyle);
  spButton->SetAnchor(szAnchor);
  spButton->SetMargin(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
  spButton->SetCursor(L"hand");
  return CComPtr<IPwElement>(spButton.p);
}

void ReportPagingClick(const CString& strChannelPageID, LPCWSTR szLabel) {
  const CComBSTR bstrId(strChannelPageID.GetString());
  ReportUserAction(L"channel_page", bstrId, L"", szLabel, L"click", bstrId);
}

void RemoveAndRelease(std::initializer_list<CComPtr<IPwElement>*> elements) {
  for (CComPtr<IPwElement>* p : elements) {
    if (p->p) {
      CComPtr<IPwElement> spParent;
      p->p->GetParent(&spParent);
      if (spParent) spParent->RemoveChild(p->p);
    }
    p->Release();
  }
}

}  // namespace top_strip
