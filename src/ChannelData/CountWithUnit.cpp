/*
 * Shortens a count by its number of characters and not by arithmetic, so a very long count cannot
 * overflow a number.
 */
#include "ChannelData/CountWithUnit.h"

CString CutCountWithUnit(const CString& strCount) {
  const int dot = strCount.Find(L'.');
  const CString whole = dot >= 0 ? strCount.Left(dot) : strCount;
  const int n = whole.GetLength();
  if (n > 8) return whole.Left(n - 8) + L"." + CString(whole.GetAt(n - 8)) + L"亿";
  if (n > 4) return whole.Left(n - 4) + L"." + CString(whole.GetAt(n - 4)) + L"万";
  return whole;
}
