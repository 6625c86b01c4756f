#include "ColumnSupport/StatEventHelpers.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "tallow/Statistic.h"
#include "Include/ChannelDataLookups.h"

void ReportStatEvent12(const CString& strText) {
  CComPtr<IStatistic> spStatistic;
  GetStatisticInst(&spStatistic);
  if (!spStatistic) return;
  CComBSTR bstrText(strText.str());
  spStatistic->SendStatistic(12, bstrText);
}

bool IsFeedsAndColumnPage(const CComBSTR& bstrPageId) {
  CComPtr<IRkData> spData = GetChannelListData();
  if (!spData) return false;
  CComPtr<IRkData> spChannel;
  spData->GetChild(bstrPageId.m_str ? bstrPageId.m_str : L"", FALSE, &spChannel);
  CComBSTR bstrValue;
  if (spChannel) spChannel->GetString(L"IsFeedsAndColumn", &bstrValue);
  return bstrValue == L"1";
}
