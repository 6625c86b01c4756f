#pragma once
// Lookups into the channel data tree. Both return borrowed pointers: the
// tree keeps the node alive, a caller that keeps it takes its own reference.
#include "com/Bstr.h"

struct IRkData;

// The child under bstrSecondKey of the data root's child under
// bstrFirstKey; null when either is missing. Creates nothing.
IRkData* FindDataTreeNode(const CComBSTR& bstrFirstKey, const CComBSTR& bstrSecondKey);

// Item nIndex of the list; null for a null list or an index outside it.
IRkData* GetListItemAt(IRkData* pList, int nIndex);
