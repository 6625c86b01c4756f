// The video store panel's timers, all answered by OnTimer.
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "VideoStorePanel/VideoStorePanel.h"
#include "VideoStorePanel/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"

HRESULT CVideoStorePanel::OnTimer(UINT nTimerId) {
  static const wchar_t* kFn = L"CVideoStorePanel::OnTimer";
  switch (nTimerId) {
    case TIMER_ID_OPEN_WATCHHISTORY:
      LX_VSP_LOG(kFn, L"[%s] TIMER_ID_OPEN_WATCHHISTORY enter");
      // No tab was chosen within two seconds of creation.
      if (m_strCurTab.IsEmpty()) SelectTabByName(CComBSTR(L"watchhistory"), CComBSTR(L""), CComBSTR(L""), 0);
      break;
    case TIMER_ID_CHECK_ROUTINE_PERFORMANCE:
      _ArmTimer(TIMER_ID_CHECK_ROUTINE_PERFORMANCE, business::GetDelayCheckRoutinePerformanceTime2(), true);
      break;
    case TIME_ID_DELAY_RefreshVideoStoreTab:
      LX_VSP_LOG(kFn, L"[%s] TIME_ID_DELAY_RefreshVideoStoreTab enter");
      _RefreshTabList(2);
      break;
    case TIME_ID_DELAY_MINIMIZEMEMORY: {
      LX_VSP_LOG(kFn, L"[%s] TIME_ID_DELAY_MINIMIZEMEMORY enter");
      // One hidden page each round, for as long as one gives something back.
      bool bReleased = false;
      auto mapPages = m_mapChannelPage;
      for (auto& [strKey, spNode] : mapPages) {
        if (strKey.IsEmpty() || strKey == m_strCurTab || !spNode || !spNode->spPage) continue;
        const int nType = spNode->spPage->m_iPageType;
        if (nType != 2 && nType != 3) continue;
        if (spNode->spPage->OnMinimizeMemory()) {
          bReleased = true;
          break;
        }
      }
      if (bReleased) _ArmTimer(TIME_ID_DELAY_MINIMIZEMEMORY, 350, true);
      break;
    }
    case TIMER_ID_DELAY_TRIM_CARD_POOL:
      if (auto spPool = CMovieTemplateManager::GetInstance()) {
        if (spPool->OnMinimizeMemory(FALSE)) _ArmTimer(TIMER_ID_DELAY_TRIM_CARD_POOL, 20000, false);
      }
      break;
    case TIMER_ID_DELAY_OFFLINE_CHANNELPAGE:
      LX_VSP_LOG(kFn, L"[%s] TIMER_ID_DELAY_OFFLINE_CHANNELPAGE enter");
      _DelayRemoveNeedOffLinePage();
      break;
    default:
      break;
  }
  return S_OK;
}
