#include "ColumnSupport/StatEventHelpers.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "tallow/Statistic.h"
#include "ChannelData/ChannelDataLookups.h"

void ReportStatEvent12(const CString& strText) {
  CComPtr<IStatistic> spStatistic;
  GetStatisticInst(&spStatistic);
  if (!spStatistic) return;
  CComBSTR bstrText(strText.str());
  spStatistic->SendStatistic(12, bstrText);
}

bool IsFeedsAndColumnPage(const CComBSTR& bstrPageId) {
  return ChannelAttribute(CString(bstrPageId.str()), L"IsFeedsAndColumn") == L"1";
}
