/*
 * Sends a caller's text as a statistic of type 12 and tells from a channel's record whether its
 * page combines feeds and columns.
 */
#include "ColumnSupport/StatEventHelpers.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "tallow/Statistic.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Records/RkRecord.h"
#include "win/Collation.h"

void ReportStatEvent12(const CString& strText) {
  CComPtr<IStatistic> spStatistic;
  GetStatisticInst(&spStatistic);
  // Without a statistics object the report is dropped silently.
  if (!spStatistic) return;
  CComBSTR bstrText(strText.str());
  spStatistic->SendStatistic(12, bstrText);
}

bool IsFeedsAndColumnPage(const CComBSTR& bstrPageId) {
  const CComBSTR bstrValue = rk_record::Bstr(GetChannelRecord(CString(bstrPageId.str())), L"IsFeedsAndColumn");
  // The null test comes first, so a channel without the field counts as no.
  return bstrValue.m_str && LocaleBstrEqual(bstrValue.m_str, CComBSTR(L"1").m_str);
}
