#include "ColumnSupport/LayoutPropertySetters.h"

#include "PwWrapper/JtPwFrame.h"

bool CreateSliderBarElement(CComPtr<IPwSliderBar>& spSlider) {
  spSlider.Release();
  // A success that hands back no element is no success.
  return SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwSliderBar), __uuidof(IPwSliderBar), &spSlider)) && spSlider;
}

HRESULT SetElementCursor(IPwElement* pElement, int nCursor) {
  return pElement ? pElement->SetCursor(GetPwTableName(GetCursorNameTable(), nCursor)) : E_POINTER;
}

void SetElementFlagSlot273(IPwElement* pElement, int nFlag) {
  if (pElement) pElement->SetSlot(PwSlot::ElementFlagSlot273, PwSlotValue::MakeInt(nFlag));
}

void SetElementStyle(IPwElement* pElement, BSTR bstrStyle) {
  if (pElement) pElement->SetStyle(bstrStyle);
}

HRESULT SetElementName(IPwElement* pElement, BSTR bstrName) {
  return pElement ? pElement->SetName(bstrName) : E_POINTER;
}

void SetElementToolTip(IPwElement* pElement, BSTR bstrText) {
  if (pElement) pElement->SetToolTip(bstrText);
}

void SetElementSizePair(IPwElement* pElement, const SIZE* pSize) {
  if (pElement && pSize) pElement->SetSizePair(pSize->cx, pSize->cy);
}

bool SetFontFlagSlot79(IPwFont* pFont, int nFlag) {
  if (!pFont) return false;
  pFont->SetSlot(PwSlot::FontFlag79, PwSlotValue::MakeInt(nFlag));
  return true;
}

DWORD MakeOpaqueColor(int nRgb) { return 0xFF000000u | (static_cast<DWORD>(nRgb) & 0x00FFFFFFu); }

DWORD MakeColorWithAlpha(DWORD dwRgb, BYTE byAlpha) {
  return (static_cast<DWORD>(byAlpha) << 24) | (dwRgb & 0x00FFFFFFu);
}

PwValueOrDefault<RECT> GetPwElementRectOrDefault(const CComPtr<IPwElement>& spElement, const RECT& rcDefault) {
  if (!spElement) return {rcDefault, false};
  RECT rc{};
  spElement->GetRect(&rc);
  return {rc, true};
}

PwValueOrDefault<LONG> GetPwButtonValue(const CComPtr<IPwButton>& spButton, LONG nDefault) {
  if (!spButton) return {nDefault, false};
  LONG nValue = 0;
  spButton->GetState(&nValue);
  return {nValue, true};
}

void SetPwButtonValue(const CComPtr<IPwButton>& spButton, LONG nValue) {
  if (spButton) spButton->SetState(nValue);
}

PwValueOrDefault<BOOL> GetPwElementHidden(const CComPtr<IPwElement>& spElement, BOOL bDefault) {
  if (!spElement) return {bDefault, false};
  BOOL bHidden = FALSE;
  spElement->GetHidden(&bHidden);
  return {bHidden, true};
}

void SetPwElementPos(const CComPtr<IPwElement>& spElement, const POINT& pt) { spElement->SetPos(pt.x, pt.y); }

void SetPwElementAutoHeight(const CComPtr<IPwElement>& spElement, int nFlag) {
  spElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(nFlag));
}

void SetPwFrameLevel(const CComPtr<IPwElement>& spElement, int nLevel) {
  spElement->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(nLevel));
}

void SetPwStackPanelOrientation(const CComPtr<IPwStackPanel>& spPanel, int nOrientation) {
  spPanel->SetOrientation(nOrientation);
}

void SetPwStackPanelValue(const CComPtr<IPwStackPanel>& spPanel, int nValue) {
  spPanel->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(nValue));
}

bool SetPwFontFaceName(const CComPtr<IPwFont>& spFont, const CString& strFace) {
  if (!spFont) return false;
  spFont->SetFaceName(strFace.GetString());
  return true;
}

bool SetPwFontSize(const CComPtr<IPwFont>& spFont, double dSize) {
  if (!spFont) return false;
  spFont->SetFontSize(dSize);
  return true;
}

bool SetPwFontWeight(const CComPtr<IPwFont>& spFont, int nWeight) {
  if (!spFont) return false;
  spFont->SetWeight(nWeight);
  return true;
}

void SetPwTextColor(const CComPtr<IPwStatic>& spStatic, DWORD argb) { spStatic->SetTextColor(argb); }

void SetPwTextColor(const CComPtr<IPwButton>& spButton, const CString& strCheckedCaption) {
  spButton->SetSlot(PwSlot::StaticText282, PwSlotValue::MakeText(strCheckedCaption.GetString()));
}

void SetPwStaticMaxWidth(const CComPtr<IPwStatic>& spStatic, int nWidth) {
  spStatic->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nWidth));
}

void SetPwStaticMaxWidth(const CComPtr<IPwButton>& spButton, const CString& strCheckedToolTip) {
  spButton->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeText(strCheckedToolTip.GetString()));
}

void SetPwStaticSingleLine(const CComPtr<IPwStatic>& spStatic, int nFlag) {
  spStatic->SetSlot(PwSlot::StaticFlag296, PwSlotValue::MakeInt(nFlag));
}

void SetPwStaticOptionFlag(const CComPtr<IPwStatic>& spStatic, int nFlag) {
  spStatic->SetSlot(PwSlot::StaticFlag298, PwSlotValue::MakeInt(nFlag));
}

void SetPwButtonTextColor(const CComPtr<IPwButton>& spButton, DWORD argb) {
  spButton->SetCaptionColor(PwButton_Normal, argb);
}

void SetPwButtonFont(const CComPtr<IPwButton>& spButton, IPwFont* pFont) { spButton->SetButtonFont(pFont); }

void SetPwButtonNormalImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetStateImage(PwButton_Normal, pBrush);
}

void SetPwButtonHoverImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetStateImage(PwButton_Hover, pBrush);
}

void SetPwButtonPressedImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetStateImage(PwButton_Pressed, pBrush);
}

void SetPwButtonCheckedNormalImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetCheckedStateImage(PwButton_Normal, pBrush);
}

void SetPwButtonCheckedHoverImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetCheckedStateImage(PwButton_Hover, pBrush);
}

void SetPwButtonCheckedPressedImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush) {
  spButton->SetCheckedStateImage(PwButton_Pressed, pBrush);
}

void SetPwButtonChecked(const CComPtr<IPwButton>& spButton, BOOL bChecked) { spButton->SetChecked(bChecked); }

void SetPwButtonMode(const CComPtr<IPwButton>& spButton, int nMode) {
  spButton->SetSlot(PwSlot::ButtonInt324, PwSlotValue::MakeInt(nMode));
}

void SetPwButtonPairValue(const CComPtr<IPwButton>& spButton, const SIZE& pair) {
  spButton->SetSlot(PwSlot::ButtonPair300, PwSlotValue::MakePair(pair.cx, pair.cy));
}

void SetPwButtonRectValue(const CComPtr<IPwButton>& spButton, RECT rc) {
  spButton->SetSlot(PwSlot::ButtonRect348, PwSlotValue::MakeRect(rc.left, rc.top, rc.right, rc.bottom));
}

BOOL GetFrameHiddenFlag(const CJtPwFrame& frame) {
  IPwFrame* pFrame = frame.GetFrame();
  if (!pFrame) return 0;
  BOOL bHidden = 0;
  pFrame->GetHidden(&bHidden);
  return bHidden;
}
