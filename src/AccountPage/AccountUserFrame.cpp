#include "AccountPage/AccountUserFrame.h"

#include <string>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"

void ReportActionId(ULONG nActionId) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  const std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId);
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}

void ReportAction(ULONG nActionId, const CString& strActionText) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId) + L"&actionstr=";
  strText += base::FormUrlEncode(strActionText.GetString(), 65001).GetString();
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}
