// CChannelPage: which columns go back to the column pool when the page
// is released, and what a hidden page gives back.
#include <array>
#include "ChannelData/ColumnModes.h"

#include "ColumnInstanceManager.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"

namespace {

// Keep rank by column mode 0..59: a rank above 30 is not kept once the pool
// holds more than 8 panels.
constexpr std::array<int, 60> kKeepRank = {
    0,  10, 8,  60, 1,  3,  6,  2,  4,  7,  5,  32, 45, 46, 70, 47, 70, 48, 49, 42,
    43, 50, 51, 22, 33, 52, 21, 22, 15, 12, 9,  44, 14, 16, 61, 11, 18, 19, 20, 28,
    23, 24, 25, 62, 63, 64, 13, 26, 27, 17, 30, 29, 34, 35, 36, 37, 39, 70, 70, 70};

// Idle cap by column mode 0..60: a column is kept only while the pool holds
// no more idle panels of its mode than this.
constexpr std::array<int, 61> kIdleCap = {
    0, 1, 1, 1, 3, 3, 1, 3, 3, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1,
    0, 1, 3, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 2, 1, 1, 1, 1, 1, 3, 0, 0, 0, 0};

bool IsAlwaysDestroyedMode(int emMode) {
  switch (emMode) {
    case 2:
    case 11:
    case 31:
    case 62:
    case 65:
    case 68:
    case 71:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ShouldPoolColumn(int emMode, std::size_t nPoolInstances, int nIdleOfMode) {
  if (IsAlwaysDestroyedMode(emMode)) return false;
  // Modes outside the tables are not worth keeping.
  if (emMode < 0 || emMode >= static_cast<int>(kIdleCap.size())) return false;
  if (nPoolInstances > 8) {
    // Mode 60 has no rank: with a large pool it is not kept either.
    if (emMode >= static_cast<int>(kKeepRank.size()) || kKeepRank[emMode] > 30) return false;
  }
  return nIdleOfMode <= kIdleCap[emMode];
}

void CChannelPage::_DestroyColumn(CColumnPanel* pPanel) {
  if (!pPanel) return;
  _ForgetColumn(pPanel);
  if (pPanel->GetRootFrame() && m_spChannelScrollPanel) m_spChannelScrollPanel->RemoveChild(pPanel->GetRootFrame());
  GetColumnInstanceManager()->DestroyInstance(pPanel);
}

void CChannelPage::RecycleColumnPanel() {
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  for (auto& entry : m_mapColumnPanel) {
    CColumnPanel* pPanel = entry.second;
    if (!pPanel) continue;
    // Judged by the style the pool keeps the panel under (GetColumnMode).
    const int nMode = pPanel->GetColumnMode();
    if (ShouldPoolColumn(nMode, pPool->GetInstanceCount(), pPool->CountUnusedInstances(nMode))) {
      _ForgetColumn(pPanel);
      pPool->ReleaseInstance(pPanel);
    } else {
      FmtLog(L"CChannelPage::RecycleColumnPanel",
             fmt::format(L"destroy column, coluumnId={}", pPanel->GetColumnKey().GetString()));
      _DestroyColumn(pPanel);
    }
  }
  m_mapColumnPanel.clear();
  _OnColumnSetChanged();
  m_vecColumnState.clear();
}

void CChannelPage::_RecycleColumnCards() {
  for (auto& entry : m_mapColumnPanel) entry.second->RecycleMovieTemplate();
}

void CChannelPage::_ReleaseFeedColumnPlayers() {
  for (auto& entry : m_mapColumnPanel) {
    const int nMode = entry.second->GetColumnMode();
    if (nMode == kColumnModeNewFeedsPlayer || nMode == kColumnModeNewFeedsPlayerTwo) entry.second->RecycleFeedsCards();
  }
}

void CChannelPage::_ReleaseShortVideoColumnPlayer() {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnMode() == kColumnModeShortToLongVideo) entry.second->RecycleShortToLongCards();
}

void CChannelPage::_ReleaseHotSpotsPlayerManager() {
  if (!m_pHotSpotsPlayerManager) return;
  m_pHotSpotsPlayerManager = nullptr;
  CHotSpotsPlayerInstanceManager::GetInstance()->ReleasePlayerInstance();
}
