/*
 * Keeps a native window on top of a layout element by reacting to the element's own geometry and
 * visibility messages. The hosted handle is only borrowed: it is tested with IsWindow before each
 * use, because its owner may destroy it at any time.
 */
#include "PwWrapper/JtPwWindowContainer.h"

#include "PwCustomClassMap.h"

LX_PWCUSTOM_OBJECT_ENTRY_BY_CLASS_ID(CLSID_JtPwWindowContainer, CJtPwWindowContainer, __uuidof(IPwControl));

bool CJtPwWindowContainer::RegisterClass() {
  return s_lxObjectEntry_CJtPwWindowContainer.IsRegistered() && lx_meta::pw::FindCustomClass(CLSID_JtPwWindowContainer);
}

HRESULT CJtPwWindowContainer::SetHostedWindow(HWND hWnd) {
  m_hHostedWnd = hWnd;
  PlaceHostedWindow();
  return S_OK;
}

HRESULT CJtPwWindowContainer::UpdateHostedWindowPos() {
  PlaceHostedWindow();
  return S_OK;
}

HRESULT CJtPwWindowContainer::Create(IPwElement* pParent, IRkData* pProps) {
  // The inner element is created before the parent is checked, so an E_POINTER answer does not
  // mean that nothing was made.
  Base::Create(pParent, pProps);
  if (!pParent) return E_POINTER;
  CComPtr<IPwFrame> spFrame;
  if (FAILED(pParent->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spFrame))) || !spFrame)
    return E_POINTER;
  HWND hHost = nullptr;
  if (FAILED(spFrame->GetHostWindow(&hHost))) return S_OK;
  return hHost ? S_OK : E_POINTER;
}

HRESULT CJtPwWindowContainer::Teardown() {
  m_hHostedWnd = nullptr;
  return Base::Teardown();
}

HRESULT CJtPwWindowContainer::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                        LONG_PTR lReserved) {
  if (!pArg || pSender != GetOwnFrame()) return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  switch (pArg->uMsg) {
    case PwMsg::SizeChanged:
    case PwMsg::PosChanged:
    case PwMsg::RectChanged:
      PlaceHostedWindow();
      return 0;
    // Showing needs both the element and its parents visible. When the element is no longer hidden
    // the full visibility is asked for; when the parents become visible, the element's own hidden
    // flag is. The starting values make a failed query count as hidden.
    case PwMsg::HiddenChanged: {
      bool bShow = false;
      if (pArg->nParam1 == 0) {
        BOOL bVisible = FALSE;
        GetVisible(&bVisible);
        bShow = bVisible != FALSE;
      }
      ShowHostedWindow(bShow);
      return 0;
    }
    case PwMsg::ParentVisibleChanged: {
      bool bShow = false;
      if (pArg->nParam1 != 0) {
        BOOL bHidden = TRUE;
        GetHidden(&bHidden);
        bShow = bHidden == FALSE;
      }
      ShowHostedWindow(bShow);
      return 0;
    }
    default:
      return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
}

void CJtPwWindowContainer::PlaceHostedWindow() {
  RECT rc{};
  // With no rectangle available the window is moved to 0, 0 with no size. A rectangle 10, 20, 330,
  // 260 gives 320 by 240.
  if (m_spInnerElement && FAILED(m_spInnerElement->GetWindowRect(&rc))) rc = RECT{};
  if (!m_hHostedWnd || !::IsWindow(m_hHostedWnd)) return;
  ::MoveWindow(m_hHostedWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CJtPwWindowContainer::ShowHostedWindow(bool bShow) {
  // Showing without activation leaves the keyboard focus where it is.
  if (!m_hHostedWnd || !::IsWindow(m_hHostedWnd)) return;
  ::ShowWindow(m_hHostedWnd, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}
