#include "PwWrapper/JtPwListView.h"

#include <memory>

#include "UIElement.h"

#define LX_LISTVIEW_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwListView", line)

namespace {

class CLayoutRowFactory : public lx::com::TComObject<CLayoutRowFactory, IPwListItemFactory> {
 public:
  explicit CLayoutRowFactory(lx_meta::pw::UIElement* (*pfnMake)()) : m_pfnMake(pfnMake) {}
  STDMETHODIMP CreateItem(IPwElement* pParent, LONG, IPwElement** ppItem) override {
    if (!ppItem) return E_POINTER;
    *ppItem = nullptr;
    auto destroy = [](lx_meta::pw::UIElement* p) {
      if (p) p->Destroy();
    };
    std::unique_ptr<lx_meta::pw::UIElement, decltype(destroy)> layout(m_pfnMake ? m_pfnMake() : nullptr, destroy);
    if (!layout || !layout->Create(pParent) || !layout->GetRoot()) return E_FAIL;
    *ppItem = layout->GetRoot();
    (*ppItem)->AddRef();
    return S_OK;
  }

 private:
  lx_meta::pw::UIElement* (*m_pfnMake)();
};

}  // namespace

CComPtr<IPwListItemFactory> MakeLayoutRowFactory(lx_meta::pw::UIElement* (*pfnMake)()) {
  CComPtr<IPwListItemFactory> sp;
  sp.Attach(CLayoutRowFactory::CreateInstance(pfnMake));
  return sp;
}

CJtPwListView::CJtPwListView() = default;

CJtPwListView::~CJtPwListView() {
  if (!m_bAttached && m_pListView.IsSet()) m_pListView->Destroy();
  m_pListView.MarkReleased();
}

void CJtPwListView::Destroy() {
  if (m_pListView.IsSet()) m_pListView->Destroy();
  m_pListView.Release();
}

bool CJtPwListView::Attach(IPwElement* pParent, LPCWSTR szName) {
  if (!pParent) {
    LX_LISTVIEW_ASSERT(L"pParent", 26);
    return false;
  }
  CComPtr<IPwListView> spList;
  if (!FindChild<IPwListView>(pParent, szName, &spList)) {
    LX_LISTVIEW_ASSERT(L"m_pListView", 30);
    return false;
  }
  m_pListView.Exchange(spList);
  m_bAttached = TRUE;
  return true;
}

bool CJtPwListView::Create(IPwElement* pParent) {
  if (!pParent) {
    LX_LISTVIEW_ASSERT(L"pParent", 13);
    return false;
  }
  CComPtr<IPwListView> spList;
  if (!CreateCoreObject<IPwListView>(&spList) || !spList || FAILED(spList->Create(pParent, nullptr))) {
    LX_LISTVIEW_ASSERT(L"m_pListView", 17);
    return false;
  }
  m_pListView.Exchange(spList);
  m_bAttached = FALSE;
  return true;
}

HRESULT CJtPwListView::BeginUpdate() { return m_pListView.IsSet() ? m_pListView->BeginUpdate() : 1; }
HRESULT CJtPwListView::EndUpdate() { return m_pListView.IsSet() ? m_pListView->EndUpdate() : 1; }
HRESULT CJtPwListView::SetItemCount(LONG nCount) { return m_pListView.IsSet() ? m_pListView->SetItemCount(nCount) : 1; }

LONG CJtPwListView::GetItemCount() const {
  LONG nCount = -1;
  if (!m_pListView.IsSet() || FAILED(m_pListView->GetItemCount(&nCount))) return -1;
  return nCount;
}

HRESULT CJtPwListView::SetItemTemplate(LONG nKind, LPCWSTR szLayout, LPCWSTR szText, IPwListItemFactory* pFactory) {
  return m_pListView.IsSet() ? m_pListView->SetItemTemplate(-1, nKind, szLayout, szText, pFactory) : 1;
}

HRESULT CJtPwListView::SetItemSelected(LONG nIndex, BOOL bSelected) {
  return m_pListView.IsSet() ? m_pListView->SetItemSelected(nIndex, bSelected) : 0;
}

HRESULT CJtPwListView::SetCurrentItem(LONG nIndex, BOOL bNotify) {
  return m_pListView.IsSet() ? m_pListView->SetCurrentItem(nIndex, bNotify) : 1;
}

HRESULT CJtPwListView::RefreshItem(LONG nIndex) { return m_pListView.IsSet() ? m_pListView->RefreshItem(nIndex) : 1; }

HRESULT CJtPwListView::ItemFromPoint(LONG x, LONG y, LONG* pnIndex, LONG* pnPart) const {
  if (!pnIndex || !pnPart || !m_pListView.IsSet()) return 1;
  HRESULT hr = m_pListView->ItemFromPoint(x, y, pnIndex, pnPart);
  return SUCCEEDED(hr) ? 0 : hr;
}

void CJtPwListView::GetBoundsRect(RECT* pRect) const {
  if (pRect && m_pListView.IsSet()) m_pListView->GetRect(pRect);
}

HRESULT CJtPwListView::SetListViewEvent(IPwListViewEvent* pSink) {
  return m_pListView.IsSet() ? m_pListView->SetListViewEvent(pSink) : 1;
}

HRESULT CJtPwListView::SetPartStyleName(LONG nPart, LPCWSTR szStyle) {
  if (!m_pListView.IsSet()) return 1;
  CComPtr<IPwElement> spPart;
  if (FAILED(m_pListView->GetPart(nPart, &spPart)) || !spPart) return E_FAIL;
  return spPart->SetStyle(szStyle);
}

HRESULT CJtPwListView::SetItemMetric(LONG nValue) { return m_pListView.IsSet() ? m_pListView->SetItemMetric(nValue) : 0; }

HRESULT CJtPwListView::SetListOption(LONG nValue) {
  if (m_pListView.IsSet()) m_pListView->SetListOption(nValue);
  return 1;
}

HRESULT CJtPwListView::ChangeStyleBit(DWORD dwBit, bool bSet) {
  if (!m_pListView.IsSet()) return 1;
  DWORD dwStyle = 0;
  HRESULT hr = m_pListView->GetStyleWord(&dwStyle);
  if (FAILED(hr)) return hr;
  dwStyle = bSet ? (dwStyle | dwBit) : (dwStyle & ~dwBit);
  return m_pListView->SetStyleWord(dwStyle);
}

HRESULT CJtPwListView::SetStyleBit1000(BOOL bOn) { return ChangeStyleBit(0x1000, bOn != FALSE); }
HRESULT CJtPwListView::SetStyleBit2000Off(BOOL bOff) { return ChangeStyleBit(0x2000, bOff == FALSE); }
HRESULT CJtPwListView::SetStyleBit4000(BOOL bOn) { return ChangeStyleBit(0x4000, bOn != FALSE); }
HRESULT CJtPwListView::SetStyleBit8000Off(BOOL bOff) { return ChangeStyleBit(0x8000, bOff == FALSE); }
