#include "AccountPage/AccountUserFrame.h"

#include <string>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "tallow/Statistic.h"

void ReportActionId(ULONG nActionId) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  const std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId);
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}
