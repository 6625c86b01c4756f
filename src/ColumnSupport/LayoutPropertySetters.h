#pragma once
// One-property setters that the generated layouts call right after they
// made an element, while its property batch is open.
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "pw/layout/LayoutSetters.h"

class CJtPwFrame;

// A new slider element; false when the framework refuses it.
bool CreateSliderBarElement(CComPtr<IPwSliderBar>& spSlider);

// The cursor by value from its table; a value not in it passes no name.
// Returns the element's result.
HRESULT SetElementCursor(IPwElement* pElement, int nCursor);

void SetElementFlagSlot273(IPwElement* pElement, int nFlag);
void SetElementStyle(IPwElement* pElement, BSTR bstrStyle);
HRESULT SetElementName(IPwElement* pElement, BSTR bstrName);
void SetElementToolTip(IPwElement* pElement, BSTR bstrText);
// The element's maximum size (cx, cy).
void SetElementSizePair(IPwElement* pElement, const SIZE* pSize);
// False when the font object is missing.
bool SetFontFlagSlot79(IPwFont* pFont, int nFlag);

// 0xFF000000 with the low 24 bits of an 0xRRGGBB value.
DWORD MakeOpaqueColor(int nRgb);

// The low 24 bits of an 0xRRGGBB value under the alpha byte.
DWORD MakeColorWithAlpha(DWORD dwRgb, BYTE byAlpha);

// A value read from an element holder, and whether the holder held one.
template <typename T>
struct PwValueOrDefault {
  T value;
  bool bValid;
};
// The element's rectangle; the default (not valid) for an empty holder.
PwValueOrDefault<RECT> GetPwElementRectOrDefault(const CComPtr<IPwElement>& spElement, const RECT& rcDefault);
// The button's display state (0 normal, 1 hover, 2 pressed); the default
// (not valid) for an empty holder.
PwValueOrDefault<LONG> GetPwButtonValue(const CComPtr<IPwButton>& spButton, LONG nDefault);
// Sets the button's display state; a value the button refuses changes nothing.
void SetPwButtonValue(const CComPtr<IPwButton>& spButton, LONG nValue);
// The element's hidden flag; the default (not valid) for an empty holder.
PwValueOrDefault<BOOL> GetPwElementHidden(const CComPtr<IPwElement>& spElement, BOOL bDefault);

// One-value setters over an element holder: each makes one framework call.
// Like the builders that call them right after a creation, they expect a
// filled holder; only the font setters test it (false when it is empty).
void SetPwElementPos(const CComPtr<IPwElement>& spElement, const POINT& pt);
void SetPwElementAutoHeight(const CComPtr<IPwElement>& spElement, int nFlag);
// The paint order among siblings (slot 162).
void SetPwFrameLevel(const CComPtr<IPwElement>& spElement, int nLevel);
void SetPwStackPanelOrientation(const CComPtr<IPwStackPanel>& spPanel, int nOrientation);
// The child that takes the rest of the panel (slot 256), -1 none.
void SetPwStackPanelValue(const CComPtr<IPwStackPanel>& spPanel, int nValue);
bool SetPwFontFaceName(const CComPtr<IPwFont>& spFont, const CString& strFace);
bool SetPwFontSize(const CComPtr<IPwFont>& spFont, double dSize);
bool SetPwFontWeight(const CComPtr<IPwFont>& spFont, int nWeight);
// Slot 282: a text static's colour; a button's caption in its checked state.
void SetPwTextColor(const CComPtr<IPwStatic>& spStatic, DWORD argb);
void SetPwTextColor(const CComPtr<IPwButton>& spButton, const CString& strCheckedCaption);
// Slot 290: a text static's largest width; a button's tooltip in its checked state.
void SetPwStaticMaxWidth(const CComPtr<IPwStatic>& spStatic, int nWidth);
void SetPwStaticMaxWidth(const CComPtr<IPwButton>& spButton, const CString& strCheckedToolTip);
// Slot 296: the text stays on one line; slot 298: a cut text ends with "…".
void SetPwStaticSingleLine(const CComPtr<IPwStatic>& spStatic, int nFlag);
void SetPwStaticOptionFlag(const CComPtr<IPwStatic>& spStatic, int nFlag);
void SetPwButtonTextColor(const CComPtr<IPwButton>& spButton, DWORD argb);
void SetPwButtonFont(const CComPtr<IPwButton>& spButton, IPwFont* pFont);
void SetPwButtonNormalImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonHoverImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonPressedImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonCheckedNormalImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonCheckedHoverImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonCheckedPressedImage(const CComPtr<IPwButton>& spButton, IPwImageBrush* pBrush);
void SetPwButtonChecked(const CComPtr<IPwButton>& spButton, BOOL bChecked);
// Slot 324: 2 makes a two-state button.
void SetPwButtonMode(const CComPtr<IPwButton>& spButton, int nMode);
// Slot 300, a pair of integers.
void SetPwButtonPairValue(const CComPtr<IPwButton>& spButton, const SIZE& pair);
// Slot 348, the caption's padding.
void SetPwButtonRectValue(const CComPtr<IPwButton>& spButton, RECT rc);
// The hidden flag of the wrapped frame; 0 when the wrapper holds none.
BOOL GetFrameHiddenFlag(const CJtPwFrame& frame);
