#include "LiveLists/LivePosterStat.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"

namespace liveInterfaceHelper {

void OnStatisicPosterInfo(IRkData* pItem, int nAction, const CString& strChannelPageId, CString* pstrSourceInfo,
                          CString* pstrSourceInfo2) {
  if (!pItem) return;
  CString strReport;
  const CString strScene(L"CHANNELPAGE");
  BuildItemReport(pItem, nAction, strScene, strChannelPageId, strReport, CString(), CString(), CString());
  if (nAction == 2) {
    if (pstrSourceInfo) BuildItemReport(pItem, 3, strScene, strChannelPageId, *pstrSourceInfo, CString(), CString(), CString());
    if (pstrSourceInfo2) BuildItemReport(pItem, 4, strScene, strChannelPageId, *pstrSourceInfo2, CString(), CString(), CString());
  }
  ReportStatEvent12(strReport);
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/LiveCommonInterface", __LINE__,
                    L"liveInterfaceHelper::OnStatisicPosterInfo", L"[%s] %s", L"liveInterfaceHelper::OnStatisicPosterInfo",
                    strReport.GetString());
}

}  // namespace liveInterfaceHelper
