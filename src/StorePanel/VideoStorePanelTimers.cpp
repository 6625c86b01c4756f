// The video store panel's timers, all answered by OnTimer.
#include "AccountPage/AccountUserFrame.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "StorePanel/VideoStorePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "ledger/PerformanceReports.h"

// Three of the cases call _ArmTimer with their own id to ask for another round: the performance
// check on every run, the hidden-page and card-pool cases only when this run gave something back.
// An id with no case is ignored and still answered with S_OK.
HRESULT CVideoStorePanel::OnTimer(UINT nTimerId) {
  static const wchar_t* kFn = L"CVideoStorePanel::OnTimer";
  switch (nTimerId) {
    case TIMER_ID_OPEN_WATCHHISTORY:
      LX_VSP_LOG(kFn, L"[%s] TIMER_ID_OPEN_WATCHHISTORY enter");
      // No tab was chosen within two seconds of creation.
      if (m_strCurTab.IsEmpty()) {
        SelectTabByName(CComBSTR(L"watchhistory"), CComBSTR(L""), CComBSTR(L""), 0);
        ReportActionId(215);
      }
      break;
    case TIMER_ID_DELAY_PRELOADCHANNELPAGE:
      LX_VSP_LOG(kFn, L"[%s] TIMER_ID_DELAY_PRELOADCHANNELPAGE enter");
      _OnPreLoadChannelPage();
      break;
    case TIMER_ID_CHECK_ROUTINE_PERFORMANCE:
      // Armed before the report, so the early returns in _ReportRoutinePerformance do not end the
      // checks. The delay is read again for each round.
      _ArmTimer(TIMER_ID_CHECK_ROUTINE_PERFORMANCE, business::GetDelayCheckRoutinePerformanceTime2(), true);
      _ReportRoutinePerformance(m_strCurTab.str());
      break;
    case TIME_ID_DELAY_RefreshVideoStoreTab:
      LX_VSP_LOG(kFn, L"[%s] TIME_ID_DELAY_RefreshVideoStoreTab enter");
      _RefreshTabList(2);
      break;
    case TIME_ID_DELAY_MINIMIZEMEMORY: {
      LX_VSP_LOG(kFn, L"[%s] TIME_ID_DELAY_MINIMIZEMEMORY enter");
      // One hidden page each round, for as long as one gives something back.
      bool bReleased = false;
      // A copy is walked, so a change to m_mapChannelPage during OnMinimizeMemory cannot upset the
      // loop.
      auto mapPages = m_mapChannelPage;
      for (auto& [strKey, spNode] : mapPages) {
        // The current tab is passed over, and a node must hold a page before its type is read
        // below.
        if (strKey.IsEmpty() || strKey == m_strCurTab || !spNode || !spNode->spPage) continue;
        const int nType = spNode->spPage->m_nChannelPageType;
        if (nType != 2 && nType != 3) continue;
        // If page A has nothing to give and page B does, this round stops at B. The round in which
        // no page gives anything does not arm the timer again.
        if (spNode->spPage->OnMinimizeMemory()) {
          bReleased = true;
          break;
        }
      }
      if (bReleased) _ArmTimer(TIME_ID_DELAY_MINIMIZEMEMORY, 350, true);
      break;
    }
    case TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY:
      LX_VSP_LOG(kFn, L"[%s] TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY start m_pCurShowPage MinimizeMemory");
      // Only native channel pages give memory back.
      if (m_pCurShowPage && (m_pCurShowPage->m_nChannelPageType == 2 || m_pCurShowPage->m_nChannelPageType == 3))
        m_pCurShowPage->OnMinimizeMemory();
      break;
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

void CVideoStorePanel::_ReportRoutinePerformance(const std::wstring& strChannel) {
  // hWnd stays null and bFrameVisible FALSE when there is no frame, so the checks below then end
  // without a report.
  HWND hWnd = nullptr;
  IPwFrame* pFrame = GetFrame();
  if (pFrame) pFrame->GetHostWindow(&hWnd);
  BOOL bFrameVisible = FALSE;
  if (pFrame) pFrame->GetVisible(&bFrameVisible);
  if (!IsVideoStoreShown() || !IsWindow(hWnd) || !IsWindowVisible(hWnd) || IsIconic(hWnd)) return;
  if (business::GetActivePlayerType() != 0 || strChannel.empty() || !bFrameVisible) return;
  business::ReportPageRoutinePerformance(m_processMetrics, strChannel);
}
