#pragma once
// What the two guess-chase strips share: record and element lookups, the
// card size of a kind, the paging buttons they add to "GuessChasingFrame",
// their click report and the removal of their elements. UI thread only.
#include <initializer_list>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"

namespace top_strip {

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName);
// Entry i of a record, or null.
CComPtr<IRkData> Child(IRkData* p, LONG i);
LONG Count(IRkData* p);
// The card size of a kind, -1 x -1 for a kind without one.
SIZE CardSize(int nKind);
// A paging button in pParent with its style, anchor, margin and the hand
// cursor; null when it cannot be made.
CComPtr<IPwElement> MakePagingButton(IPwElement* pParent, LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin);
// The report of a paging button ("上一页" / "下一页") on the page.
void ReportPagingClick(const CString& strChannelPageID, LPCWSTR szLabel);
// Takes each element out of its parent and releases it.
void RemoveAndRelease(std::initializer_list<CComPtr<IPwElement>*> elements);

}  // namespace top_strip
