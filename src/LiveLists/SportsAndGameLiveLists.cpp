#include "com/ModuleNames.h"
#include "com/Bstr.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "Reports/StatReportParams.h"
#include "LiveLists/GameLiveListCtrl.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/SportsLiveListCtrl.h"
#include "tabora/StatService.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "win/Modules.h"

namespace {

// The follow manager's step of a row button; a logged-out user is sent to
// log in first. Returns 1 for the login, else 0; *pbReminded tells what the
// row was when the button was pressed.
int FollowToggle(const LiveListItem& item, IFollowMgr* pMgr, int nFavorite, const wchar_t* szElementId,
                 const wchar_t* szOnText, const wchar_t* szOffText, CComBSTR& bstrOut) {
  if (lx_play_stat::IsUserLoggedIn() == 0) {
    OpenMivo(CMatchLiveListCtrl::kLoginCommand);
    return 1;
  }
  IRkData* pData = item.ItemData();
  if (!pData) return 0;
  CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
  if (bstrPid.Length() == 0) return 0;
  if (pMgr) {
    ReportUserAction(L"channel_page", L"channel_page_live", szElementId, nFavorite ? szOffText : szOnText, L"click",
                     szElementId);
    if (nFavorite)
      pMgr->Unfollow(CMatchLiveListCtrl::kFollowType, bstrPid);
    else
      pMgr->Follow(CMatchLiveListCtrl::kFollowType, bstrPid);
  }
  bstrOut = bstrPid;
  return 0;
}

void SendMilestones(int nFlag) {
  CComPtr<ITaboraStat> sp;
  FileCoCreateInstance(kTaboraModuleName, CLSID_TaboraStat, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaboraStat),
                       reinterpret_cast<void**>(&sp.p), GetModuleHandleW(kTaboraModuleName));
  if (!sp) return;
  CComBSTR bstrPage(L"live");
  sp->ChannelPageFirstShow(bstrPage, nFlag, 0);
  sp->ChannelPageOnlineFirstScreen(bstrPage, nFlag);
  sp->ChannelPageSecondPage(bstrPage, nFlag);
}

}  // namespace

int CSportsLiveListCtrl::OnFavoriteClick(const LiveListItem& item) {
  const int nReminded = IsHotItemFavorite();
  CComBSTR bstrPid;
  if (FollowToggle(item, m_spFollowMgr, nReminded, L"live_channel_sport", L"赛前提醒我", L"取消提醒", bstrPid)) return 1;
  if (bstrPid.Length() > 0) ReportRemindClick(bstrPid, nReminded ? 0 : 1, 4, 4);
  return 0;
}

void CSportsLiveListCtrl::ReportRemindClick(const CComBSTR& bstrPid, int nInt1, int nInt2, unsigned uType) {
  StatReportParams params;
  params.NumberAt(kStatCmd) = 243;
  params.NumberAt(kStatType) = uType;
  params.NumberAt(kStatInt1) = static_cast<std::uint32_t>(nInt1);
  params.NumberAt(kStatInt2) = static_cast<std::uint32_t>(nInt2);
  params.SetString(kStatStr1, bstrPid.m_str);
  SendStatReport(5, params);
}

void CSportsLiveListCtrl::OnResultMilestones(bool bLoaded) {
  // Once per process, whatever list object asks: a rebuilt live page sends none again.
  static bool s_bLoadMark = false;
  static bool s_bFailureMark = false;
  bool& bMark = bLoaded ? s_bLoadMark : s_bFailureMark;
  if (bMark) return;
  bMark = true;
  SendMilestones(bLoaded ? 1 : 0);
}

int CGameLiveListCtrl::OnFavoriteClick(const LiveListItem& item) {
  CComBSTR bstrPid;
  return FollowToggle(item, m_spFollowMgr, IsHotItemFavorite(), L"live_channel_game", L"收藏", L"取消收藏", bstrPid);
}
