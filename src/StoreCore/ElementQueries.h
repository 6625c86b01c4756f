#pragma once
// Two element questions the page's strips and the column panel share.
#include "com/ComPtr.h"
#include "pw/Pw.h"

namespace element_queries {

// The named descendant of pFrom; null without pFrom or such a child.
inline CComPtr<IPwElement> FindIn(IPwElement* pFrom, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  if (pFrom) pFrom->FindChild(pszName, &sp);
  return sp;
}

// A missing element counts as hidden.
inline bool IsHidden(IPwElement* p) {
  BOOL b = TRUE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

}  // namespace element_queries
