#pragma once
// What an element shows, read the way a viewer of the tree sees it: the
// readers the card, column and control tests share. Every reader answers the
// empty value (nothing, shown, disabled, zero) for a null element.
#include <string>
#include <vector>

#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"

namespace lx::testing {

inline std::wstring NameOf(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetName(&bstr);
  return bstr.str();
}
// The names of an element's children, in order.
inline std::vector<std::wstring> ChildNames(IPwElement* e) {
  std::vector<std::wstring> names;
  LONG n = 0;
  if (e) e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> child;
    e->GetChildAt(i, &child);
    names.push_back(NameOf(child));
  }
  return names;
}
inline std::wstring TextOf(IPwElement* p) {
  CComQIPtr<IPwFrame> sp(p);
  CComBSTR bstr;
  if (sp) sp->GetText(&bstr);
  return bstr.str();
}
inline std::wstring ToolTipOf(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetToolTip(&bstr);
  return bstr.str();
}
// The picture an element shows: an image static's source, a round image
// static's path, any other frame's picture.
inline std::wstring ImageOf(IPwElement* p) {
  CComBSTR bstr;
  if (CComQIPtr<ILxImageStatic> spImage{p}) {
    spImage->GetSource(&bstr);
  } else if (CComQIPtr<ILxEllipseImageStatic> spEllipse{p}) {
    spEllipse->GetImagePath(&bstr);
  } else if (CComQIPtr<IPwFrame> sp{p}) {
    sp->GetImage(&bstr);
  }
  return bstr.str();
}
inline bool IsHidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}
// Hidden, or no element at all (a part that must show is neither).
inline bool HiddenOrMissing(IPwElement* p) {
  BOOL b = TRUE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}
inline std::wstring StyleOf(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetStyle(&bstr);
  return bstr.str();
}
inline std::wstring CursorOf(IPwElement* p) {
  CComBSTR bstr;
  if (p) p->GetCursor(&bstr);
  return bstr.str();
}
// The alpha set on the element; -1 for a null element, so that a missing
// element is told from a clear one.
inline LONG AlphaOf(IPwElement* p) {
  LONG n = -1;
  if (p) p->GetAlpha(&n);
  return n;
}
inline bool EnabledOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b != FALSE;
}
inline SIZE SizeOf(IPwElement* p) {
  SIZE size{};
  if (p) p->GetSize(&size);
  return size;
}
// The size once the tree is laid out.
inline SIZE LaidOutSizeOf(IPwElement* p) {
  lx::plat::PwLayoutNow();
  return SizeOf(p);
}
inline RECT MarginOf(IPwElement* p) {
  RECT rc{};
  if (p) p->GetMargin(&rc);
  return rc;
}
inline LONG SlotOf(IPwElement* p, LONG nSlot) {
  PwSlotValue v;
  if (p) p->GetSlot(nSlot, &v);
  return v.AsInt();
}
inline DWORD TextColorOf(IPwElement* p) {
  CComQIPtr<IPwStatic> sp(p);
  DWORD argb = 0;
  if (sp) sp->GetTextColor(&argb);
  return argb;
}
inline DWORD BackgroundColorOf(IPwElement* p) {
  CComPtr<IUnknown> spBrush;
  if (p) p->GetBackground(&spBrush);
  CComQIPtr<IPwColorBrush> spColor(spBrush);
  DWORD argb = 0;
  if (spColor) spColor->GetColor(&argb);
  return argb;
}
// The option rows of a filter bar or list ("FilterTypePanel"), in order:
// the filter name each row carries (with its closing ";") and whether the
// row is hidden.
struct FilterRow {
  std::wstring name;
  bool hidden;
};
inline std::vector<FilterRow> FilterRowsOf(IPwElement* pBar) {
  std::vector<FilterRow> rows;
  CComPtr<IPwElement> spRows;
  if (pBar) pBar->FindChild(L"FilterTypePanel", &spRows);
  LONG n = 0;
  if (spRows) spRows->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> spRow;
    spRows->GetChildAt(i, &spRow);
    CComPtr<IRkData> spData;
    CComBSTR bstrName;
    if (spRow && spRow->GetProperties(&spData) == S_OK && spData) spData->GetString(L"filterName", &bstrName, L"");
    rows.push_back({bstrName.str(), IsHidden(spRow)});
  }
  return rows;
}
// How many listeners the element's event has.
inline LONG ListenerCount(IPwElement* p, LONG nEventId) {
  CComQIPtr<IPwEventSupporter> sp(p);
  LONG n = 0;
  if (sp) sp->GetEventListenerCount(nEventId, &n);
  return n;
}
inline CComPtr<IPwElement> FindIn(IPwElement* pRoot, const wchar_t* szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}
inline LONG ChildCount(IPwElement* p) {
  LONG n = 0;
  if (p) p->GetChildCount(&n);
  return n;
}
inline CComPtr<IPwElement> ChildAt(IPwElement* p, LONG i) {
  CComPtr<IPwElement> sp;
  if (p) p->GetChildAt(i, &sp);
  return sp;
}
// The laid-out left and right edges of an element in an ancestor's frame
// (the tree laid out first); -1, -1 for a null element.
struct ElementSpan {
  LONG left, right;
};
inline ElementSpan SpanWithin(IPwElement* p, IPwElement* pAncestor) {
  if (!p) return {-1, -1};
  lx::plat::PwLayoutNow();
  RECT rc{};
  p->GetRect(&rc);
  LONG x = rc.left;
  const LONG w = rc.right - rc.left;
  CComPtr<IPwElement> sp;
  p->GetParent(&sp);
  while (sp && sp.p != pAncestor) {
    sp->GetRect(&rc);
    x += rc.left;
    CComPtr<IPwElement> spUp;
    sp->GetParent(&spUp);
    sp = spUp;
  }
  return {x, x + w};
}

}  // namespace lx::testing
