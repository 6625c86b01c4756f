#include "UtilPw.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cwchar>

HRESULT CreateCoreObject(REFCLSID clsid, REFIID iid, void** ppv) {
  IRkPlatformCore* pCore = Util::Core::GetPlatformCore();
  if (!pCore) {
    LX_PW_ASSERT(L"!L\"CreateObject时Util::Core::GetCurrentCore失败.\"", L"Voska/Common/Include/UtilCore", 96);
    return E_FAIL;
  }
  return pCore->CreateObject(clsid, iid, ppv);
}

void SetPwElementCursor(IPwElement* pElement, int nKind) {
  static const std::array<const wchar_t*, 14> kCursors = {
      L"appStarting", L"arrow",    L"cross",  L"hand",     L"help",   L"iBeam",   L"no",
      L"sizeAll",     L"sizeNESW", L"sizeNS", L"sizeNWSE", L"sizeWE", L"upArrow", L"wait"};
  if (!pElement) return;
  const wchar_t* pszName = (nKind >= 0 && nKind < static_cast<int>(kCursors.size())) ? kCursors[nKind] : L"";
  pElement->SetCursor(pszName);
}

RECT FitScriptRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  auto fit = [](int64_t n) {
    return static_cast<LONG>(
        std::clamp<int64_t>(n, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
  };
  RECT rc{};
  rc.left = fit(left);
  rc.top = fit(top);
  rc.right = fit(int64_t{rc.left} + width);
  rc.bottom = fit(int64_t{rc.top} + height);
  return rc;
}

bool IsCursorOverElement(IPwElement* pElement) {
  if (!pElement) return false;
  BOOL bVisible = FALSE;
  if (FAILED(pElement->GetVisible(&bVisible)) || !bVisible) return false;
  POINT pt{};
  if (!GetCursorPos(&pt)) return false;
  RECT rc{};
  if (FAILED(pElement->GetScreenRect(&rc))) return false;
  return PtInRect(&rc, pt) != FALSE;
}

bool SetPwElementMargin(IPwElement* pElement, const RECT& rcMargin) {
  if (!pElement) return false;
  return SUCCEEDED(pElement->SetMargin(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom));
}

bool IsPlacedAtSetSize(IPwElement* pElement) {
  if (!pElement) return false;
  for (LONG nSlot : {PwSlot::AutoWidth, PwSlot::AutoHeight}) {
    PwSlotValue v;
    if (pElement->GetSlot(nSlot, &v) == S_OK && v.AsInt() != 0) return false;
  }
  CComBSTR bstrAnchor;
  if (FAILED(pElement->GetAnchor(&bstrAnchor))) return false;
  if (bstrAnchor.m_str && std::wcschr(bstrAnchor.m_str, L',')) return false;
  CComPtr<IPwElement> spParent;
  if (FAILED(pElement->GetParent(&spParent)) || !spParent) return false;
  CLSID kind{};
  return SUCCEEDED(spParent->GetKind(&kind)) && kind == __uuidof(IPwFrame);
}

bool SetPwFont(IPwElement* pElement, IPwFont* pFont) {
  if (!pElement) return false;
  if (CComQIPtr<IPwStatic> spStatic = static_cast<IUnknown*>(pElement)) return SUCCEEDED(spStatic->SetFont(pFont));
  if (CComQIPtr<IPwButton> spButton = static_cast<IUnknown*>(pElement))
    return SUCCEEDED(spButton->SetButtonFont(pFont));
  return false;
}

bool SetPwAltFont(IPwElement* pElement, IPwFont* pFont) {
  CComQIPtr<IPwStatic> spStatic(static_cast<IUnknown*>(pElement));
  return spStatic && SUCCEEDED(spStatic->SetAltFont(pFont));
}

void SetButtonImages(IPwButton* pButton, LPCWSTR szNormal, LPCWSTR szHover, LPCWSTR szPressed) {
  if (!pButton) return;
  const LPCWSTR paths[] = {szNormal, szHover, szPressed};
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
    CComPtr<IPwImageBrush> spImage;
    if (!CreatePwObject<IPwImageBrush>(&spImage.p) || !spImage) continue;
    spImage->SetPath(paths[nState]);
    pButton->SetStateIcon(nState, spImage);
  }
}

bool SetPwButtonNormalIcon(IPwButton* pButton, IPwImageBrush* pImage) {
  return pButton && SUCCEEDED(pButton->SetStateIcon(PwButton_Normal, pImage));
}

bool SetPwButtonHoverIcon(IPwButton* pButton, IPwImageBrush* pImage) {
  return pButton && SUCCEEDED(pButton->SetStateIcon(PwButton_Hover, pImage));
}

bool SetPwButtonPressedIcon(IPwButton* pButton, IPwImageBrush* pImage) {
  return pButton && SUCCEEDED(pButton->SetStateIcon(PwButton_Pressed, pImage));
}

bool SetPwButtonText(IPwButton* pButton, LPCWSTR szText) {
  return pButton && SUCCEEDED(pButton->SetCaption(szText, 1));
}

bool SetPwButtonPairProp(IPwButton* pButton, int nProp, LONG lFirst, LONG lSecond) {
  return pButton && SUCCEEDED(pButton->SetSlot(nProp, PwSlotValue::MakePair(lFirst, lSecond)));
}

bool SetPwImageFlag(IPwImageBrush* pImage, int nFlag) { return pImage && SUCCEEDED(pImage->SetImageFlag(nFlag)); }

bool CPwColorBrushHolder::SetBrushColor(DWORD argb) { return m_spBrush && SUCCEEDED(m_spBrush->SetColor(argb)); }
bool CPwColorBrushHolder::SetBrushProp1(int nValue) { return m_spBrush && SUCCEEDED(m_spBrush->SetIntProp(1, nValue)); }
bool CPwColorBrushHolder::SetBrushProp2(int nValue) { return m_spBrush && SUCCEEDED(m_spBrush->SetIntProp(2, nValue)); }
bool CPwColorBrushHolder::SetBrushProp3(int nValue) { return m_spBrush && SUCCEEDED(m_spBrush->SetIntProp(3, nValue)); }

bool CPwColorBrushHolder::SetColorBrushStyle(int nProp2, int nProp3, DWORD argb) {
  if (!m_spBrush) return false;
  return SetBrushProp2(nProp2) && SetBrushProp3(nProp3) && SetBrushColor(argb) && SetBrushProp1(0);
}

CPwColorBrushHolder MakePwColorBrush() {
  CComPtr<IPwColorBrush> spBrush;
  CreatePwObject<IPwColorBrush>(&spBrush);
  return CPwColorBrushHolder(spBrush);
}
