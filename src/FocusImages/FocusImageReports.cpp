/*
 * Turns a list item into report text and routes it by kind, either to the host as source info or
 * to the stat sender. PlayFocusItem wraps a play in two such reports: the first fills the
 * statistics text that the play call takes, the second refills it afterwards. Neither function
 * holds state of its own between calls.
 */
#include "FocusImages/FocusImageReports.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <cstdint>

#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/ModuleNames.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "LxAsync/AsyncTask.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"

// The element's whole address as a signed number, then the index text.
CString FocusPosterIdentity(const void* pElement, const CString& strChannelPageID, const CString& strModule,
                            const CString& strItemIndex) {
  CString strIdentity;
  strIdentity.Format(L"%lld|%s|%s|%s", static_cast<long long>(reinterpret_cast<std::intptr_t>(pElement)),
                     strChannelPageID.GetString(), strModule.GetString(), strItemIndex.GetString());
  return strIdentity;
}

CString StatisicFocusPosterInfo(IRkData* pItem, int nType, IChannelPageCallBack* pPage, CString* pstrPlayStatisic,
                                CString* pstrReport4, FocusReportSending eSending) {
  if (!pItem) return CString();
  CString strPageId, strPageText;
  if (pPage) {
    strPageId = pPage->GetChannelPageID();
    strPageText = pPage->GetRegisteredPageText();
  }
  CString strOut;
  BuildItemReport(pItem, nType, L"CHANNELPAGE", strPageId, strOut, CString(), strPageText, CString());
  if (nType == kFocusReportPlayed || nType == kFocusReportBeforePlay) {
    if (pstrPlayStatisic) {
      // Emptied first, so nothing of an earlier item's text can remain in the caller's string.
      pstrPlayStatisic->Empty();
      BuildItemReport(pItem, 3, L"CHANNELPAGE", strPageId, *pstrPlayStatisic, CString(), strPageText, CString());
    }
    if (pstrReport4) {
      pstrReport4->Empty();
      BuildItemReport(pItem, 4, L"CHANNELPAGE", strPageId, *pstrReport4, CString(), strPageText, CString());
    }
  }
  // These kinds return here, so eSending has no effect on them and ReportStatEvent12 is not
  // called.
  if (nType == kFocusReportBeforePlay || nType == 4) {
    Kiro_SetSourceInfo(strOut.GetString());
    return strOut;
  }
  if (eSending == kFocusReportAtOnce) {
    ReportStatEvent12(strOut);
    return strOut;
  }
  // The task owns its copy: the column may be gone when it runs.
  lx_async::PostTask([strOut] {
    static const wchar_t* kFn = L"StatisicFocusPosterInfo::Task";
    // The report is passed as an argument to the fixed "{}" format, so braces inside it are not
    // read as format fields.
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/FocusImageReports", __LINE__, kFn,
                         fmt::format(L"{}", strOut.GetString()).c_str());
    ReportStatEvent12(strOut);
  });
  return strOut;
}

BOOL PlayFocusItem(IRkData* pItem, const CString& strStag, long lTemplateNo, IChannelPageCallBack* pPage,
                   CString* pstrPlayStatisic, CString* pstrReport4, FocusReportSending eSending) {
  if (!pItem) return FALSE;
  CString strPlayStatisic, strReport4;
  // Local strings stand in for omitted outputs, because the play below reads pPlay even when the
  // caller wants nothing back.
  CString* pPlay = pstrPlayStatisic ? pstrPlayStatisic : &strPlayStatisic;
  CString* pReport4 = pstrReport4 ? pstrReport4 : &strReport4;
  StatisicFocusPosterInfo(pItem, kFocusReportBeforePlay, pPage, pPlay, pReport4);
  const BOOL bPlayed =
      Kiro_PlayChannelItem(pItem, strStag.GetString(), pPlay->GetString(), lTemplateNo, CComBSTR(), FALSE);
  // Runs whatever bPlayed is, and rebuilds both texts, so the caller ends up with those made after
  // the play.
  StatisicFocusPosterInfo(pItem, kFocusReportPlayed, pPage, pPlay, pReport4, eSending);
  return bPlayed;
}
