#pragma once
// The live page: the sports and game tabs with their lists, the TV list (no
// list view of its own) and the request helper that feeds all three. The
// page forwards the panel's page events to the list of the current tab and
// has the panel drop it once it stayed hidden past its cache time.

#include "AccountPage/UserActionReporter.h"
#include "basalt/RkTimer.h"
#include "com/ComPtr.h"
#include "dromel/PageAgeClock.h"
#include "LiveLists/GameLiveListCtrl.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/SportsLiveListCtrl.h"
#include "LiveLists/TVLiveListCtrl.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "StoreCore/LiveListFrameCtrl.h"
#include "UtilMsgEvt.h"

class CLiveListFrame : public CJtPwFrame, public ILiveListFrameCtrl {
 public:
  static constexpr UINT kPageCacheTimer = 41;
  static constexpr DWORD kSelectedCaption = 0xFFFF5C38;
  static constexpr DWORD kUnselectedCaption = 0xFFFFFFFF;

  CLiveListFrame();
  ~CLiveListFrame() override;

  void Create(IPwFrame* pParent, int nPageType) override;
  void Destroy() override;
  IPwFrame* GetFrameElement() const override { return GetFrame(); }
  void Show(int nCmd) override { CJtPwFrame::Show(nCmd); }
  void SwitchLiveListTab(BOOL bForce) override;

  HRESULT OnSportsTabClick(IRkData* pData);
  HRESULT OnGameTabClick(IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);
  IChannelPageCtrl* GetCurTabListCtrl();

  BOOL HasColumnData() override { return GetElement() ? TRUE : FALSE; }
  void OnNetConnectionChanged(VARIANT_BOOL bConnected) override;
  void OnShowChannelPage() override;
  void OnHideChannelPage(BOOL bFlag) override;
  void ArmCacheTimer() override;

  int CurrentTab() const { return m_nCurTab; }
  IChannelPageCtrl* CurrentList() const { return m_pCurList; }
  CSportsLiveListCtrl& SportsList() { return m_sportsList; }
  CGameLiveListCtrl& GameList() { return m_gameList; }
  CTVLiveListCtrl& TVList() { return m_tvList; }
  CLiveKboRequestHelper& RequestHelper() { return m_requestHelper; }

 private:
  void _OnTabClick(int nTab);
  void _StyleTabButton(CJtPwButton& button, bool bSelected);

  CJtPwButton m_btnSports;
  CJtPwButton m_btnGame;
  CPwEventListenerHelper<CLiveListFrame> m_eventHelper{this};
  CSportsLiveListCtrl m_sportsList;
  CGameLiveListCtrl m_gameList;
  CTVLiveListCtrl m_tvList;
  CLiveKboRequestHelper m_requestHelper;
  CJtPwFrame m_container;
  int m_nCurTab = 0;
  IChannelPageCtrl* m_pCurList = nullptr;
  int m_nSportsSwitches = 0;
  int m_nGameSwitches = 0;
  CUserActionReporter m_reporter{SysAllocString(L"channel_page"), SysAllocString(L"channel_page_live"),
                                 SysAllocString(L"")};
  CRkTimerCallbackPtr<CLiveListFrame> m_spTimer{this};
  LONG m_lCacheId = 0;
  CComPtr<IPageAgeClock> m_spPageCache;
};

// 190 with the action id and value, as report type 2.
void ReportLiveActionStat(UINT uActionId, ULONG uValue);
