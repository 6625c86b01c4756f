#pragma once
// Small lookups shared by the column panel and its column-mode factory.
#include "Records/RkRecord.h"
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "StoreCore/ElementQueries.h"

namespace column_panel_internal {

// A table value by layout column count 4..8; 0 for other counts.
inline int ByColumns(int n, int a4, int a5, int a6, int a7, int a8) {
  switch (n) {
    case 4: return a4;
    case 5: return a5;
    case 6: return a6;
    case 7: return a7;
    case 8: return a8;
    default: return 0;
  }
}

inline CComPtr<IRkData> ChildAt(IRkData* pData, int nIndex) {
  CComPtr<IRkData> sp;
  if (pData && nIndex >= 0 && nIndex < pData->GetChildCount()) pData->GetChildAt(nIndex, &sp);
  return sp;
}

using element_queries::FindIn;

// Item j of entry i of a record: the item list of entry i for tab j when the
// record is a module.
inline CComPtr<IRkData> GetChannelListSubItem(IRkData* pData, int i, int j) { return ChildAt(ChildAt(pData, i), j); }

// The name of the record's first entry; empty without a record or an entry.
inline CString GetFirstListName(IRkData* pData) {
  CComBSTR bstr;
  if (CComPtr<IRkData> spEntry = ChildAt(pData, 0)) spEntry->GetName(&bstr);
  return CString(bstr.m_str ? bstr.m_str : L"");
}

}  // namespace column_panel_internal
