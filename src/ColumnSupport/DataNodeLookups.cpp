#include "ColumnSupport/DataNodeLookups.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "ChannelData/ChannelDataLookups.h"

IRkData* FindDataTreeNode(const CComBSTR& bstrFirstKey, const CComBSTR& bstrSecondKey) {
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  CComPtr<IRkData> spRoot;
  spDromel->GetDataRoot(&spRoot);
  if (!spRoot) return nullptr;
  CComPtr<IRkData> spFirst;
  spRoot->GetChild(bstrFirstKey.m_str ? bstrFirstKey.m_str : L"", FALSE, &spFirst);
  if (!spFirst) return nullptr;
  CComPtr<IRkData> spNode;
  spFirst->GetChild(bstrSecondKey.m_str ? bstrSecondKey.m_str : L"", FALSE, &spNode);
  return spNode;
}

IRkData* GetListItemAt(IRkData* pList, int nIndex) {
  if (!pList) return nullptr;
  if (nIndex < 0 || nIndex >= pList->GetChildCount()) return nullptr;
  CComPtr<IRkData> spItem;
  pList->GetChildAt(nIndex, &spItem);
  return spItem;
}
