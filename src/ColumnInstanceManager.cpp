#include "ColumnInstanceManager.h"
#include "com/ModuleNames.h"

#include <new>

#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PlayerInstanceManager.h"
#include "basalt/PlatformResets.h"
#include "scrivo/KiroLog.h"

#define POOL_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "ColumnInstanceManager", __LINE__, func, __VA_ARGS__)

// The pool goes when the module unloads, with any panel still in it.
CColumnInstanceManager* GetColumnInstanceManager() {
  static CColumnInstanceManager pool;
  // The panels are elements of the platform they were made on: a platform
  // brought up again (the next test) starts with none. They go first, giving
  // back the player containers and cards they hold; then those pools let go.
  static const lx::plat::ScopedPlatformReset s_reset("column pool", [] {
    pool.DestroyAll();
    CPlayerInstanceManager::GetInstance()->DestroyFree();
    CMovieTemplateManager::DestroyInstance();
  });
  return &pool;
}

CColumnInstanceManager::~CColumnInstanceManager() { DestroyAll(); }

void CColumnInstanceManager::DestroyAll() {
  while (!m_mapInstances.empty()) DestroyInstance(m_mapInstances.begin()->first);
}

int CColumnInstanceManager::ReferenceUnusedInstance(IColumnInstance** ppPanel, int emMode, CString ChannelPageId,
                                                    int bPreCreate, IColumnInstance* (*pfnCreate)()) {
  static const wchar_t* kFn = L"CColumnInstanceManager::ReferenceUnusedInstance";
  POOL_LOG(kFn, L"[%s]enter, ChannelPageId = %s, ColumnInstance count = %d", kFn, ChannelPageId.GetString(),
           static_cast<int>(m_mapInstances.size()));
  if (!m_mapInstances.empty() && !bPreCreate) {
    for (auto& entry : m_mapInstances) {
      if (entry.second == 0 && entry.first->GetColumnMode() == emMode) {
        entry.second = 1;
        if (ppPanel) *ppPanel = entry.first;
        POOL_LOG(kFn, L"[%s]leave, get old ColumnInstance, ChannelPageId = %s, emMode = %d,  ColumnInstance count = %d",
                 kFn, ChannelPageId.GetString(), emMode, static_cast<int>(m_mapInstances.size()));
        return 0;
      }
    }
  }
  IColumnInstance* pPanel = pfnCreate ? pfnCreate() : nullptr;
  if (!pPanel) return 1;
  m_mapInstances[pPanel] = bPreCreate ? 0 : 1;
  if (ppPanel) *ppPanel = pPanel;
  POOL_LOG(kFn, L"[%s]leave, get new ColumnInstance,  ChannelPageId = %s,  emMode = %d, ColumnInstance count = %d", kFn,
           ChannelPageId.GetString(), emMode, static_cast<int>(m_mapInstances.size()));
  return 1;
}

int CColumnInstanceManager::ReleaseInstance(IColumnInstance* pPanel) {
  static const wchar_t* kFn = L"CColumnInstanceManager::ReleaseInstance";
  if (!pPanel) return 0;
  auto it = m_mapInstances.find(pPanel);
  POOL_LOG(kFn, L"[%s]enter, ColumnInstance count = %d emMode=%d", kFn, static_cast<int>(m_mapInstances.size()),
           it == m_mapInstances.end() ? -1 : pPanel->GetColumnMode());
  if (it == m_mapInstances.end()) return 0;
  pPanel->ReleaseParent();
  it->second = 0;
  return 0;
}

int CColumnInstanceManager::DestroyInstance(IColumnInstance* pPanel) {
  static const wchar_t* kFn = L"CColumnInstanceManager::DestroyInstance";
  if (!pPanel) return 0;
  POOL_LOG(kFn, L"[%s]enter, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  auto it = m_mapInstances.find(pPanel);
  if (it != m_mapInstances.end()) {
    m_mapInstances.erase(it);
    pPanel->Destroy();
    delete pPanel;
  }
  POOL_LOG(kFn, L"[%s]leave, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  return 0;
}

int CColumnInstanceManager::CountUnusedInstances(int emMode) {
  int n = 0;
  for (const auto& entry : m_mapInstances)
    if (entry.second == 0 && entry.first->GetColumnMode() == emMode) ++n;
  return n;
}

bool CColumnInstanceManager::IsInUse(IColumnInstance* pPanel) const {
  auto it = m_mapInstances.find(pPanel);
  return it != m_mapInstances.end() && it->second == 1;
}

void CColumnInstanceManager::ForgetPageCallback(IChannelPageCallBack* pPage) {
  for (const auto& entry : m_mapInstances)
    if (entry.second == 0) entry.first->ForgetPageCallback(pPage);
}
