#include "UserCenter/AccountTabSupport.h"

#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"

bool AccountElementShown(IPwElement* pElement) {
  if (!pElement) return false;
  BOOL bHidden = FALSE, bVisible = FALSE;
  pElement->GetHidden(&bHidden);
  pElement->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

RECT AccountScreenRect(IPwElement* pElement) {
  RECT rc{};
  if (pElement) pElement->GetScreenRect(&rc);
  return rc;
}

LONG AccountElementHeight(IPwElement* pElement) {
  SIZE size{};
  if (pElement) pElement->GetSize(&size);
  return size.cy;
}

int AccountScrollTop(IPwScrollView* pView) {
  POINT pos{};
  if (pView) pView->GetScrollPos(&pos);
  return static_cast<int>(pos.y);
}

int AccountVisibleBottom(IPwScrollView* pView) {
  if (!pView) return 0;
  return AccountScrollTop(pView) + static_cast<int>(AccountElementHeight(pView));
}

CString AccountNamedEntryAt(IRkData* pList, int nIndex, LPCWSTR szFunction, LPCSTR szFile,
                            CComPtr<IRkData>& spEntry) {
  spEntry.Release();
  if (pList) pList->GetChildAt(nIndex, &spEntry);
  if (!spEntry) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, szFile, __LINE__, szFunction, L"[%s] !spList",
                      szFunction);
    return CString();
  }
  const CString strName = rk_record::Name(spEntry);
  if (strName.IsEmpty())
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, szFile, __LINE__, szFunction,
                      L"[%s] !bstrChannelID", szFunction);
  return strName;
}
