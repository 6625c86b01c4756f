#include "LiveLists/LiveListFrame.h"

#include <algorithm>

#include "ColumnSupport/StatEventHelpers.h"
#include "Filters/FilterContentHelper.h"
#include "com/ModuleNames.h"
#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "LiveLists/UILiveListFrame.h"
#include "pw/PwIds.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/Statistic.h"

namespace {

SharedReportInstance* g_pReportInstance = nullptr;

}  // namespace

void ReportLiveActionStat(UINT uActionId, ULONG uValue) {
  CComPtr<IStatistic> spStatistic;
  GetStatisticInst(&spStatistic);
  if (!spStatistic) return;
  CString strText;
  strText.AppendFormat(L"cmd=%u", 190u);
  strText.AppendFormat(L"&actionid=%lu", static_cast<unsigned long>(uActionId));
  strText.AppendFormat(L"&actionvalue=%lu", static_cast<unsigned long>(uValue));
  spStatistic->SendStatistic(2, CComBSTR(strText.GetString()));
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/LiveListFrame", __LINE__,
                    L"ReportLiveActionStat", L"[%s] %s", L"ReportLiveActionStat", strText.GetString());
}

CLiveListFrame::CLiveListFrame() = default;

CLiveListFrame::~CLiveListFrame() {
  CLiveListFrame::Destroy();
  m_spPageCache.Release();
}

void CLiveListFrame::Create(IPwFrame* pParent, int nPageType) {
  if (!pParent) return;
  m_spTimer->BindOnTimer(&CLiveListFrame::OnTimer);
  {
    auto layout = lx_meta::pw::MakeUIElement<ui::UILiveListFrame>();
    CreateByLayout(pParent, layout);
  }
  // Without a root the buttons, lists and container stay unbound; the rest of
  // the wiring still runs, and the panel builds again the next time.
  IPwElement* pRoot = GetElement();
  m_btnSports.Attach(pRoot, L"btn_Sports", 0, 0);
  m_btnGame.Attach(pRoot, L"btn_Game", 0, 0);
  m_eventHelper.AddEventListener(m_btnSports.GetButton(), PwEvent::ButtonClick, &CLiveListFrame::OnSportsTabClick);
  m_eventHelper.AddEventListener(m_btnGame.GetButton(), PwEvent::ButtonClick, &CLiveListFrame::OnGameTabClick);
  const auto bindList = [&](auto& list, const wchar_t* szView, const wchar_t* szPageId) {
    if (list.GetListView()) return;
    list.Attach(pRoot, szView);
    list.InitListView();
    if (list.GetListView()) {
      list.SetChannelPageID(CString(szPageId));
      list.m_nChannelPageType = nPageType;
    }
  };
  bindList(m_sportsList, L"SportsListView", L"sportlive");
  bindList(m_gameList, L"GameListView", L"gamelive");
  if (!m_container.GetElement()) m_container.Attach(pRoot, L"frmLiveContainer");
  if (IElementReporter* pReporter = GetSharedElementReporter(g_pReportInstance)) {
    pReporter->SetPage(pRoot, CComBSTR(L"page_home_channel"));
    pReporter->SetPageParam(pRoot, CComBSTR(L"ztid"), CComBSTR(L"live"));
    pReporter->SetElementIdentity(pRoot, CComBSTR(L"live"));
  }
  m_requestHelper.Init();
  for (CLiveListCtrlBase* pList : {static_cast<CLiveListCtrlBase*>(&m_sportsList),
                                   static_cast<CLiveListCtrlBase*>(&m_gameList),
                                   static_cast<CLiveListCtrlBase*>(&m_tvList)}) {
    m_requestHelper.AddCallback(pList);
    pList->SetRequestHelper(&m_requestHelper);
  }
  // A second build keeps the one registration: a new service would leave
  // the first entry registered for good.
  if (!m_spPageCache) {
    FileCoCreateInstance(kDromelModuleName, CLSID_PageAgeClock, nullptr, CLSCTX_ALL, __uuidof(IPageAgeClock),
                         reinterpret_cast<void**>(&m_spPageCache));
    if (m_spPageCache) m_spPageCache->Register(&m_lCacheId);
  }
}

HRESULT CLiveListFrame::OnSportsTabClick(IRkData*) {
  _OnTabClick(0);
  return S_OK;
}

HRESULT CLiveListFrame::OnGameTabClick(IRkData*) {
  _OnTabClick(1);
  return S_OK;
}

void CLiveListFrame::_OnTabClick(int nTab) {
  const bool bSports = nTab == 0;
  ReportSceneCmd(1, CString(L"CHANNELPAGE"),
                 CString(bSports ? L"pagename=live&columnname=live_Sports&controlindex=3"
                                 : L"pagename=live&columnname=live_Game&controlindex=2"));
  m_reporter.ReportColumnButtonClick(CString(bSports ? L"体育直播Tab" : L"游戏直播Tab"), CString(L"click"),
                                     CString(L"channel_page_live"));
  if (m_nCurTab == nTab) return;
  ++(bSports ? m_nSportsSwitches : m_nGameSwitches);
  m_nCurTab = nTab;
  SwitchLiveListTab(FALSE);
}

void CLiveListFrame::_StyleTabButton(CJtPwButton& button, bool bSelected) {
  IPwButton* pButton = button.GetButton();
  if (!pButton) return;
  pButton->SetChecked(bSelected ? TRUE : FALSE);
  const DWORD argb = bSelected ? kSelectedCaption : kUnselectedCaption;
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) pButton->SetCaptionColor(nState, argb);
}

void CLiveListFrame::SwitchLiveListTab(BOOL bForce) {
  if (m_pCurList) m_pCurList->OnHideChannelPage(FALSE);
  const auto showView = [](CLiveListCtrlBase& list, int nCmd) {
    if (CComQIPtr<IPwFrame> spView = list.GetListView()) spView->Show(nCmd);
  };
  switch (m_nCurTab) {
    case 0:
      ReportUserAction(L"channel_list_page", L"", L"", L"live_channel_sport", L"exposure", L"");
      m_pCurList = &m_sportsList;
      showView(m_sportsList, 5);
      showView(m_gameList, 0);
      m_container.Show(0);
      break;
    case 1:
      ReportUserAction(L"channel_list_page", L"", L"", L"live_channel_game", L"exposure", L"");
      m_pCurList = &m_gameList;
      showView(m_sportsList, 0);
      showView(m_gameList, 5);
      m_container.Show(0);
      break;
    default:
      m_pCurList = nullptr;
      break;
  }
  if (m_pCurList) {
    if (!bForce && m_pCurList->HasColumnData())
      m_pCurList->SwitchTryRefreshList();
    else
      m_pCurList->UpdatePage(bForce);
    _StyleTabButton(m_btnSports, m_nCurTab == 0);
    _StyleTabButton(m_btnGame, m_nCurTab == 1);
  }
  if (m_pCurList) m_pCurList->OnShowChannelPage();
}

IChannelPageCtrl* CLiveListFrame::GetCurTabListCtrl() {
  if (m_nCurTab == 0) return &m_sportsList;
  if (m_nCurTab == 1) return &m_gameList;
  return nullptr;
}

void CLiveListFrame::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  for (CLiveListCtrlBase* pList : {static_cast<CLiveListCtrlBase*>(&m_sportsList),
                                   static_cast<CLiveListCtrlBase*>(&m_gameList),
                                   static_cast<CLiveListCtrlBase*>(&m_tvList)})
    if (pList->GetListView()) pList->OnNetConnectionChanged(bConnected);
}

void CLiveListFrame::OnShowChannelPage() {
  if (m_spPageCache) m_spPageCache->Touch(m_lCacheId);
  if (IChannelPageCtrl* pList = GetCurTabListCtrl()) pList->OnShowChannelPage();
}

void CLiveListFrame::OnHideChannelPage(BOOL bFlag) {
  if (IChannelPageCtrl* pList = GetCurTabListCtrl()) pList->OnHideChannelPage(bFlag);
  ArmCacheTimer();
}

void CLiveListFrame::ArmCacheTimer() {
  if (!m_spTimer) return;
  if (Kiro_GetVideoStoreTab() != GetChannelPageID()) {
    const int nSeconds = std::max(GetConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 20, 1), 10);
    RkTimer::EraseTimerCallback(m_spTimer, kPageCacheTimer);
    RkTimer::SetInterval(static_cast<UINT>(std::min<long long>(nSeconds * 1000LL, 0x7FFFFFFF)), m_spTimer,
                         kPageCacheTimer);
  } else {
    RkTimer::EraseTimerCallback(m_spTimer, kPageCacheTimer);
  }
}

HRESULT CLiveListFrame::OnTimer(UINT nTimerId) {
  if (nTimerId != kPageCacheTimer) return 0;
  if (Kiro_GetVideoStoreTab() == GetChannelPageID()) {
    RkTimer::EraseTimerCallback(m_spTimer, kPageCacheTimer);
    return 0;
  }
  if (!m_spPageCache || m_lCacheId <= 0) return 0;
  BOOL bDue = FALSE;
  m_spPageCache->IsDue(m_lCacheId, &bDue);
  if (!bDue || !m_pVideoStorePanel) return 0;
  // The panel drops the page inside this call: nothing of the page is
  // touched after it.
  m_pVideoStorePanel->OnDestroyChannelPage(GetChannelPageID());
  return 0;
}

void CLiveListFrame::Destroy() {
  if (m_nSportsSwitches != 0) ReportLiveActionStat(219, static_cast<ULONG>(m_nSportsSwitches));
  if (m_nGameSwitches != 0) ReportLiveActionStat(220, static_cast<ULONG>(m_nGameSwitches));
  m_nSportsSwitches = m_nGameSwitches = 0;
  if (m_spTimer) {
    m_spTimer->UnbindAll();
    RkTimer::EraseTimerCallback(m_spTimer, 0);
  }
  if (m_lCacheId != 0 && m_spPageCache) {
    m_spPageCache->Remove(m_lCacheId);
    m_lCacheId = 0;
    m_spPageCache.Release();
  }
  m_btnSports.Detach();
  m_btnGame.Detach();
  m_eventHelper.RemoveAllListeners();
  m_sportsList.Destroy();
  m_gameList.Destroy();
  m_tvList.Destroy();
  m_container.Detach();
  m_pCurList = nullptr;
  CJtPwFrame::Destroy();
}
