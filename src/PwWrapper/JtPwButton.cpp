#include "PwWrapper/JtPwButton.h"

#define LX_BUTTON_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"PwWrapper/JtPwButton", line)

namespace {
constexpr UINT kKeyMessage = PwMsg::Notify;    // 203
constexpr LONG kFaceEvent = PwEvent::ButtonClick;  // 290
}  // namespace

CJtPwButton::CJtPwButton() : m_msgHelper(this), m_eventHelper(this) {}

CJtPwButton::~CJtPwButton() {
  if (m_pBtn.IsSet()) m_pBtn->Destroy();
  m_pBtn.MarkReleased();
  m_eventHelper.RemoveAllListeners();
  m_msgHelper.RemoveAllListeners();
}

bool CJtPwButton::Attach(IPwElement* pParent, LPCWSTR szName, BOOL bAllowKeyPress, BOOL bManualCheck) {
  if (!pParent) {
    LX_BUTTON_ASSERT(L"pParent", 44);
    return false;
  }
  CComPtr<IPwButton> spButton;
  if (!FindChild<IPwButton>(pParent, szName, &spButton)) {
    LX_BUTTON_ASSERT(L"m_pBtn", 48);
    return false;
  }
  m_pBtn.Exchange(spButton);
  m_msgHelper.AddMessageListener(spButton);
  m_msgHelper.AddMessageHandler(spButton, kKeyMessage, &CJtPwButton::OnKeyMessage);
  m_eventHelper.AddEventListener(spButton, kFaceEvent, &CJtPwButton::OnFaceEvent);
  m_bAllowKeyPress = bAllowKeyPress;
  m_bManualCheck = bManualCheck;
  return true;
}

void CJtPwButton::Detach() {
  m_eventHelper.RemoveAllListeners();
  m_msgHelper.RemoveAllListeners();
  m_nReserved1 = 0;
  m_nReserved2 = 0;
  m_pBtn.Release();
}

void CJtPwButton::RemoveFromParent() {
  if (m_pBtn.IsSet()) m_pBtn->Destroy();
}

void CJtPwButton::SetButton(IPwButton* pBtn) { m_pBtn = pBtn; }

void CJtPwButton::SetEnabled(BOOL bEnabled) {
  if (m_pBtn.IsSet()) m_pBtn->SetEnabled(bEnabled);
}

void CJtPwButton::SetHidden(BOOL bHidden) {
  if (m_pBtn.IsSet()) m_pBtn->SetHidden(bHidden);
}

bool CJtPwButton::Show(int nCmd) { return m_pBtn.IsSet() && SUCCEEDED(m_pBtn->Show(nCmd)); }

void CJtPwButton::SetChecked(BOOL bChecked) {
  if (m_pBtn.IsSet()) m_pBtn->SetChecked(bChecked);
}

BOOL CJtPwButton::GetChecked() const {
  BOOL bChecked = FALSE;
  if (m_pBtn.IsSet()) m_pBtn->GetChecked(&bChecked);
  return bChecked;
}

void CJtPwButton::SetText(LPCWSTR szText) {
  if (m_pBtn.IsSet()) m_pBtn->SetCaption(szText, 1);
}

void CJtPwButton::SetStyleName(LPCWSTR szStyle) {
  if (m_pBtn.IsSet()) m_pBtn->SetStyle(szStyle);
}

void CJtPwButton::SetStateImages(LPCWSTR szNormal, LPCWSTR szHover, LPCWSTR szPressed) {
  if (!m_pBtn.IsSet()) return;
  const LPCWSTR paths[] = {szNormal, szHover, szPressed};
  const LONG states[] = {PwButton_Normal, PwButton_Hover, PwButton_Pressed};
  for (int i = 0; i < 3; ++i) {
    CComPtr<IPwImageBrush> spBrush;
    if (!CreatePwObject<IPwImageBrush>(&spBrush) || !spBrush) continue;
    spBrush->SetPath(paths[i]);
    m_pBtn->SetStateImage(states[i], spBrush);
  }
}

void CJtPwButton::SetBackgroundImage(LPCWSTR szPath) {
  if (!m_pBtn.IsSet()) return;
  CComPtr<IPwImageBrush> spBrush;
  if (!CreatePwObject<IPwImageBrush>(&spBrush) || !spBrush) return;
  spBrush->SetPath(szPath);
  m_pBtn->SetBackground(spBrush);
}

void CJtPwButton::GetBoundsRect(RECT* pRect) const {
  if (!pRect) {
    LX_BUTTON_ASSERT(L"pRect", 121);
    return;
  }
  if (m_pBtn.IsSet()) m_pBtn->GetRect(pRect);
}

HRESULT CJtPwButton::OnKeyMessage(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR, LRESULT* plResult) {
  if (!pMsg || m_bAllowKeyPress) return 0;
  if (pMsg->nParam1 != PwKey_Space && pMsg->nParam1 != PwKey_Enter) return 0;
  if (plResult) *plResult = 0;
  if (pbHandled) *pbHandled = TRUE;
  return 0;
}

void CJtPwButton::OnFaceEvent(IRkData* pData) {
  if (m_bManualCheck || !pData || !m_pBtn.IsSet()) return;
  int nFace = 0;
  pData->GetInt(L"nFace", &nFace, 0);
  m_pBtn->SetChecked(nFace == 0 ? TRUE : FALSE);
}
