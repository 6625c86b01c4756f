#pragma once
// One-property setters that the generated layouts call right after they
// made an element, while its property batch is open.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"

// A new slider element; false when the framework refuses it.
bool CreateSliderBarElement(CComPtr<IPwSliderBar>& spSlider);

// The anchor by value: 0 "BOTTOMLEFT" ... 18 "TOPLEFT,BOTTOMRIGHT"; any
// other value passes no name.
void SetElementAnchor(IPwElement* pElement, int nAnchor);
// The cursor by value: 0 "appStarting" ... 13 "wait"; any other value passes
// no name. Returns the framework's result.
HRESULT SetElementCursor(IPwElement* pElement, int nCursor);
// The names of the two tables, null outside them.
const wchar_t* GetAnchorName(int nAnchor);
const wchar_t* GetCursorName(int nCursor);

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
