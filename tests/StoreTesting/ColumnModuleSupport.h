#pragma once
// A module record "m<iId>" as the module-list model writes it, for column
// tests: entries "entry0", "entry1", ... (carrying strMore when it is given)
// each with one tab list "tab0" of items whose "cid" is "c0", "c1", ...
#include <string>

#include "basalt/RkData.h"

namespace lx::testing {

inline CComPtr<IRkData> MakeColumnModule(int iId, const wchar_t* pszName, int nEntries, int nItems,
                                         const wchar_t* strMore = nullptr) {
  CComPtr<IRkData> spModule;
  Util::Data::CreateRkData(&spModule);
  spModule->SetName((L"m" + std::to_wstring(iId)).c_str());
  spModule->SetInt(L"iId", iId);
  spModule->SetString(L"strName", pszName);
  for (int e = 0; e < nEntries; ++e) {
    CComPtr<IRkData> spEntry, spTab;
    spModule->InsertChild((L"entry" + std::to_wstring(e)).c_str(), -1, &spEntry);
    if (strMore) spEntry->SetString(L"strMore", strMore);
    spEntry->InsertChild(L"tab0", -1, &spTab);
    for (int i = 0; i < nItems; ++i) {
      CComPtr<IRkData> spItem;
      spTab->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    }
  }
  return spModule;
}

}  // namespace lx::testing
