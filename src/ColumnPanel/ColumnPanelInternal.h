#pragma once
// Small lookups shared by the column panel and its column-mode factory.
#include "Records/RkRecord.h"
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "StoreCore/ElementQueries.h"

namespace column_panel_internal {

inline bool IsUnknownMode(int emMode) {
  switch (emMode) {
    case 14: case 16: case 34: case 43: case 44: case 45: case 55: case 58: case 60: case 63: case 64: case 81:
      return true;
    default:
      return emMode < 1 || emMode > 82;
  }
}

inline bool IsPlayerMode(int emMode) {
  switch (emMode) {
    case 23: case 41: case 42: case 47: case 48: case 66: case 70: case 72: case 74: case 77: case 78:
      return true;
    default:
      return false;
  }
}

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
