#pragma once
// Element helpers: typed child lookup, object creation by kind and the
// one-call setters that controls and layouts use.
#include <cstdint>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"
#include "pw/PwUtil.h"
#include "pw/layout/LayoutSetters.h"
#include "UtilPwAssert.h"

// Child of pParent called szName, as interface T. All three arguments are
// required. On success *ppOut holds a reference; otherwise it is untouched.
template <typename T>
bool FindChild(IPwElement* pParent, LPCWSTR szName, T** ppOut) {
  if (!pParent || !szName || !ppOut) {
    LX_PW_ASSERT(L"FALSE", L"Voska/Pw/Include/UtilPw", 492);
    return false;
  }
  CComPtr<IPwElement> spChild;
  if (FAILED(pParent->FindChild(szName, &spChild)) || !spChild) return false;
  T* p = nullptr;
  if (FAILED(spChild->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&p))) || !p) return false;
  *ppOut = p;
  return true;
}
template <typename T>
bool FindChild(IPwElement* pParent, LPCWSTR szName, CComPtr<T>& spOut) {
  T* p = nullptr;
  if (!FindChild<T>(pParent, szName, &p)) return false;
  spOut.Attach(p);
  return true;
}

// Takes the element out of its parent; nothing without an element or a parent.
inline void RemoveFromParent(IPwElement* pElement) {
  if (!pElement) return;
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(pElement->GetParent(&spParent)) && spParent) spParent->RemoveChild(pElement);
}
// The same for a held element, then lets go of the holder.
template <typename T>
void RemoveFromParentAndRelease(CComPtr<T>& sp) {
  if (!sp) return;
  RemoveFromParent(sp);
  sp.Release();
}

// The platform core's create-object operation; false without a core.
HRESULT CreateCoreObject(REFCLSID clsid, REFIID iid, void** ppv);
// A framework object of kind T made by the platform core.
template <typename T>
bool CreateCoreObject(T** ppOut) {
  if (!ppOut) return false;
  return SUCCEEDED(CreateCoreObject(__uuidof(T), __uuidof(T), reinterpret_cast<void**>(ppOut)));
}

// Cursor kinds 0..13: "appStarting", "arrow", "cross", "hand", "help",
// "iBeam", "no", "sizeAll", "sizeNESW", "sizeNS", "sizeNWSE", "sizeWE",
// "upArrow", "wait"; any other kind sets the empty name.
void SetPwElementCursor(IPwElement* pElement, int nKind);

// Whether the cursor is over the element: the element and every ancestor
// shown, and its screen rectangle holding the cursor. A hidden element (a
// column of a page not shown) keeps its rectangle, which may lie under the
// pointer on another page. False without an element.
bool IsCursorOverElement(IPwElement* pElement);

// A rectangle from a script's numbers (left, top, width, height), summed in
// 64 bits; every edge stays where window coordinates fit (16 bits), so
// later rectangle sums cannot overflow.
RECT FitScriptRect(int64_t left, int64_t top, int64_t width, int64_t height);

bool SetPwElementMargin(IPwElement* pElement, const RECT& rcMargin);
// Whether the element is laid out at the size set on it whatever else
// changes: no content sizing, an anchor that stretches no edge, a plain
// frame for a parent (which places each child by its anchor). A size set
// with both sides above 0 is then what a geometry read answers, and the
// setter may keep it instead of asking for a layout.
bool IsPlacedAtSetSize(IPwElement* pElement);
bool SetPwFont(IPwElement* pElement, IPwFont* pFont);
bool SetPwAltFont(IPwElement* pElement, IPwFont* pFont);
bool SetPwButtonNormalIcon(IPwButton* pButton, IPwImageBrush* pImage);
bool SetPwButtonHoverIcon(IPwButton* pButton, IPwImageBrush* pImage);
bool SetPwButtonPressedIcon(IPwButton* pButton, IPwImageBrush* pImage);
// The three paths as the button's normal, hover and pressed icons; a path
// whose image cannot be made leaves that state unset.
void SetButtonImages(IPwButton* pButton, LPCWSTR szNormal, LPCWSTR szHover, LPCWSTR szPressed);
bool SetPwButtonText(IPwButton* pButton, LPCWSTR szText);
bool SetPwButtonPairProp(IPwButton* pButton, int nProp, LONG lFirst, LONG lSecond);
bool SetPwImageFlag(IPwImageBrush* pImage, int nFlag);

// Holder of a colour brush; every setter answers false without a brush.
class CPwColorBrushHolder {
 public:
  CPwColorBrushHolder() = default;
  explicit CPwColorBrushHolder(IPwColorBrush* pBrush) : m_spBrush(pBrush) {}

  bool SetBrushColor(DWORD argb);
  bool SetBrushProp1(int nValue);
  bool SetBrushProp2(int nValue);
  bool SetBrushProp3(int nValue);
  // Second and third property, then the colour, then the first property to 0.
  bool SetColorBrushStyle(int nProp2, int nProp3, DWORD argb);

  IPwColorBrush* Get() const { return m_spBrush; }
  explicit operator bool() const { return m_spBrush != nullptr; }

 private:
  CComPtr<IPwColorBrush> m_spBrush;
};

// A holder constructed with a new colour brush (empty when creation fails).
CPwColorBrushHolder MakePwColorBrush();
