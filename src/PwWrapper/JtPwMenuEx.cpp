#include "PwWrapper/JtPwMenuEx.h"

#include "tallow/ClientInfo.h"

#define LX_MENU_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwMenuEx", line)

namespace {
// The framework's numbered item settings the menu items get.
constexpr LONG kItemIconSize = PwSlot::ButtonPair298;
constexpr LONG kItemState = PwSlot::ButtonInt294;
}  // namespace

CJtPwMenuEx::~CJtPwMenuEx() { m_pMenuEx.MarkReleased(); }

bool CJtPwMenuEx::Create(IPwElement* pParent) {
  if (m_pMenuEx.IsSet()) {
    LX_MENU_ASSERT(L"!m_pMenuEx", 12);
    return false;
  }
  CComPtr<IPwMenuEx> spMenu;
  if (!CreatePwObject<IPwMenuEx>(&spMenu) || !spMenu) {
    LX_MENU_ASSERT(L"m_pMenuEx", 16);
    return false;
  }
  HRESULT hr = spMenu->Create(pParent, nullptr);
  m_pMenuEx.Exchange(spMenu);
  spMenu->SetMenuOption(1, 1);
  spMenu->BeginUpdate();
  spMenu->SetMenuOption(2, 0);
  spMenu->SetMenuOption(3, 0);
  return SUCCEEDED(hr);
}

void CJtPwMenuEx::AppendItem(LPCWSTR szId, LPCWSTR szText, LPCWSTR szIcon, BOOL bEnabled, LONG nState,
                             CJtPwMenuEx* pSubMenu) {
  if (!m_pMenuEx.IsSet()) return;
  CComPtr<IPwButton> spItem;
  if (FAILED(m_pMenuEx->CreateItem(&spItem)) || !spItem) {
    LX_MENU_ASSERT(L"pMenuItem", 48);
    return;
  }
  spItem->SetName(szId);
  spItem->SetCaption(szText && *szText ? szText : szId, 1);
  if (szIcon && *szIcon) {
    CComPtr<IPwImageBrush> spIcon;
    if (CreatePwObject<IPwImageBrush>(&spIcon) && spIcon) {
      spIcon->SetPath(szIcon);
      spItem->SetStateIcon(PwButton_Normal, spIcon);
    }
    spItem->SetSlot(kItemIconSize, PwSlotValue::MakePair(16, 30));
  }
  spItem->SetEnabled(bEnabled);
  spItem->SetSlot(kItemState, PwSlotValue::MakeInt(nState));
  if (pSubMenu && pSubMenu->m_pMenuEx.IsSet()) {
    pSubMenu->m_pMenuEx->EndUpdate();
    spItem->SetSlot(PwSlot::ButtonImage304, PwSlotValue::MakeObject(pSubMenu->m_pMenuEx.Get()));
  }
  m_pMenuEx->AppendItem(spItem, FALSE);
}

void CJtPwMenuEx::AppendSeparator() {
  if (!m_pMenuEx.IsSet()) return;
  CComPtr<IPwButton> spItem;
  if (FAILED(m_pMenuEx->CreateItem(&spItem)) || !spItem) {
    LX_MENU_ASSERT(L"pMenuItem", 142);
    return;
  }
  m_pMenuEx->AppendItem(spItem, TRUE);
}

void CJtPwMenuEx::SetMenuMetric(LONG nValue) {
  if (m_pMenuEx.IsSet()) m_pMenuEx->SetMenuMetric(nValue);
}

HRESULT CJtPwMenuEx::SetMenuTarget(IPwEventListener* pListener, LONG nCode) {
  return m_pMenuEx.IsSet() ? m_pMenuEx->SetMenuTarget(pListener, nCode) : S_OK;
}

bool CJtPwMenuEx::TrackPopup(LONG nFlags, LONG x, LONG y) {
  if (!m_pMenuEx.IsSet()) return false;
  m_pMenuEx->EndUpdate();
  SetXPMenuState(1);
  HRESULT hr = m_pMenuEx->TrackPopup(nFlags, x, y);
  SetXPMenuState(0);
  return SUCCEEDED(hr);
}
