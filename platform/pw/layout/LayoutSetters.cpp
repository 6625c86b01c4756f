/*
 * Turns small integers into anchor and cursor names through tables built on first use, and sets an
 * element's anchor or content with an HRESULT as the answer.
 */
#include "pw/layout/LayoutSetters.h"

#include <initializer_list>

namespace {

PwNameTable MakeNameTable(std::initializer_list<const wchar_t*> names) {
  PwNameTable table;
  table.reserve(names.size());
  int nValue = 0;
  // The position in the list becomes the value, so inserting or reordering a name renumbers those
  // after it.
  for (const wchar_t* szName : names) table.push_back({CComBSTR(szName), nValue++});
  return table;
}

}  // namespace

BSTR GetPwTableName(const PwNameTable& table, int nValue) {
  for (const PwNamePair& pair : table) {
    // The table still owns this string; a caller must not free it.
    if (pair.nValue == nValue) return pair.bstrName;
  }
  return nullptr;
}

const PwNameTable& GetCursorNameTable() {
  static const PwNameTable s_table = MakeNameTable({
      L"appStarting", L"arrow", L"cross",    L"hand",   L"help",   L"iBeam",   L"no",
      L"sizeAll",     L"sizeNESW", L"sizeNS", L"sizeNWSE", L"sizeWE", L"upArrow", L"wait",
  });
  return s_table;
}

const PwNameTable& GetAnchorNameTable() {
  // A comma inside a literal is part of one name: 2 is "BOTTOMLEFT,RIGHT", 3 is "CENTER".
  static const PwNameTable s_table = MakeNameTable({
      L"BOTTOMLEFT",       L"BOTTOMRIGHT",       L"BOTTOMLEFT,RIGHT", L"CENTER",          L"TOPCENTER",
      L"BOTTOMCENTER",     L"LEFTCENTER",        L"RIGHTCENTER",      L"TOPCENTER,BOTTOM", L"BOTTOMCENTER,TOP",
      L"TOPCENTER,RIGHT",  L"LEFTCENTER,RIGHT",  L"RIGHTCENTER,LEFT", L"TOPLEFT",         L"TOPRIGHT",
      L"TOPLEFT,RIGHT",    L"TOPLEFT,BOTTOM",    L"TOPRIGHT,BOTTOM",  L"TOPLEFT,BOTTOMRIGHT",
  });
  return s_table;
}

HRESULT SetElementAnchorResult(IPwElement* pElement, int nAnchor) {
  return pElement ? pElement->SetAnchor(GetPwTableName(GetAnchorNameTable(), nAnchor)) : E_POINTER;
}

HRESULT SetElementTextOrImageResult(IPwElement* pElement, BSTR bstrText) {
  if (!pElement) return E_POINTER;
  // Asked before IPwFrame, so an element offering both takes the string as its picture, not as
  // text.
  if (CComQIPtr<IPwImageStatic> image(pElement); image) return image->SetImage(bstrText);
  CComQIPtr<IPwFrame> frame(pElement);
  return frame ? frame->SetText(bstrText) : E_NOINTERFACE;
}
