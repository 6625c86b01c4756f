#pragma once
// One-call setters of the generated layouts and of the layout builder. Each
// but GetAnchorNameTable takes the held element or object first (for the
// creators, the holder to fill). Those that answer nothing expect a filled
// holder; SetFontIntSlot61 answers false for an empty font.
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"
#include "pw/PwSlots.h"
#include "pw/PwUtil.h"

// A framework object of kind T (Util::Pw::CreateObject; the kind's class
// id is its interface id); true when the factory does not fail.
template <typename T>
bool CreatePwObject(T** ppOut) {
  if (!ppOut) return false;
  return SUCCEEDED(Util::Pw::CreateObject(__uuidof(T), __uuidof(T), reinterpret_cast<void**>(ppOut)));
}
// The same into a holder, emptied first.
template <typename T>
bool CreatePwObject(CComPtr<T>& spOut) {
  spOut.Release();
  return CreatePwObject<T>(&spOut);
}

// A table of the anchor and cursor setters: {name, value} pairs, searched
// in order for the first pair with the value asked for.
struct PwNamePair {
  CComBSTR bstrName;
  int nValue;
};
using PwNameTable = std::vector<PwNamePair>;
// The 14 cursor names, 0 "appStarting" ... 13 "wait", and the 19 anchor
// names, 0 "BOTTOMLEFT" ... 18 "TOPLEFT,BOTTOMRIGHT". Each is built on its
// first use and freed when the library unloads.
const PwNameTable& GetCursorNameTable();
const PwNameTable& GetAnchorNameTable();
// The stored name of the first pair with nValue; null when none has it.
BSTR GetPwTableName(const PwNameTable& table, int nValue);

// The anchor by value from its table; a value not in it passes no name.
HRESULT SetElementAnchorResult(IPwElement* pElement, int nAnchor);
inline void SetElementAnchor(IPwElement* pElement, int nAnchor) { SetElementAnchorResult(pElement, nAnchor); }
template <typename T>
void SetElementAnchor(const CComPtr<T>& spElement, int nAnchor) {
  SetElementAnchorResult(spElement.p, nAnchor);
}

// The frame size {cx, cy}.
template <typename T>
void SetElementSize(const CComPtr<T>& spElement, const SIZE& size) {
  spElement->SetSize(size.cx, size.cy);
}
// 1: the element takes its width from its content.
template <typename T>
HRESULT SetElementFlag97(const CComPtr<T>& spElement, int nFlag) {
  return spElement->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(nFlag));
}
// A colour or picture brush.
template <typename T>
HRESULT SetElementBackground(const CComPtr<T>& spElement, IUnknown* pBrush) {
  return spElement->SetBackground(pBrush);
}
// The element's main content: the picture path of an image static, else the
// text. E_NOINTERFACE for an element without content.
HRESULT SetElementTextOrImageResult(IPwElement* pElement, BSTR bstrText);
template <typename T>
HRESULT SetElementTextOrImage(const CComPtr<T>& spElement, const CComBSTR& bstrText) {
  return SetElementTextOrImageResult(spElement.p, bstrText.m_str);
}
template <typename T>
void SetElementFlag143(const CComPtr<T>& spElement, int nFlag) {
  spElement->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(nFlag));
}
template <typename T>
void SetElementFlag176(const CComPtr<T>& spElement, int nFlag) {
  spElement->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(nFlag));
}
// The grid's rows or columns: an array of {"sizeMode", "height" or "width"}.
template <typename T>
void SetGridRows(const CComPtr<T>& spGrid, IRkArray* pRows) {
  spGrid->SetSlot(PwSlot::GridRows, PwSlotValue::MakeObject(pRows));
}
template <typename T>
void SetGridColumns(const CComPtr<T>& spGrid, IRkArray* pColumns) {
  spGrid->SetSlot(PwSlot::GridColumns, PwSlotValue::MakeObject(pColumns));
}
inline bool SetFontIntSlot61(const CComPtr<IPwFont>& spFont, int nValue) {
  if (!spFont) return false;
  spFont->SetSlot(PwSlot::FontInt61, PwSlotValue::MakeInt(nValue));
  return true;
}
template <typename T>
void SetBrushSlot68(const CComPtr<T>& spBrush, int nValue) {
  spBrush->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(nValue));
}
inline void SetPwButtonIntSlot350(const CComPtr<IPwButton>& spButton, int nValue) {
  spButton->SetSlot(PwSlot::ButtonInt350, PwSlotValue::MakeInt(nValue));
}
