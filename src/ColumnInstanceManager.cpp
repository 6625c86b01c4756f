#include "ColumnInstanceManager.h"
#include "com/ModuleNames.h"

#include <new>

#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PlayerInstanceManager.h"
#include "basalt/PlatformResets.h"
#include "scrivo/KiroLog.h"

#define POOL_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "ColumnInstanceManager", __LINE__, func, __VA_ARGS__)

// The pool goes when the module unloads, with any panel still in it: the
// platform outlives the module, and a panel left behind keeps observer
// registrations and elements there whose code is gone with the module.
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
  // In the order they were made, so the cards they give back pool in that order.
  const std::map<std::uint64_t, IColumnInstance*> byMade = m_mapByMade;
  for (const auto& [nMade, pPanel] : byMade) DestroyInstance(pPanel);
  // Panels made while the others went.
  while (!m_mapInstances.empty()) DestroyInstance(m_mapInstances.begin()->first);
}

int CColumnInstanceManager::ReferenceUnusedInstance(IColumnInstance** ppPanel, int emMode, CString ChannelPageId,
                                                    int bPreCreate, IColumnInstance* (*pfnCreate)()) {
  static const wchar_t* kFn = L"CColumnInstanceManager::ReferenceUnusedInstance";
  POOL_LOG(kFn, L"[%s]enter, ChannelPageId = %s, ColumnInstance count = %d", kFn, ChannelPageId.GetString(),
           static_cast<int>(m_mapInstances.size()));
  if (!bPreCreate) {
    if (IColumnInstance* pFree = _FindFree(emMode)) {
      m_mapInstances[pFree].bLent = true;
      if (ppPanel) *ppPanel = pFree;
      POOL_LOG(kFn, L"[%s]leave, get old ColumnInstance, ChannelPageId = %s, emMode = %d,  ColumnInstance count = %d",
               kFn, ChannelPageId.GetString(), emMode, static_cast<int>(m_mapInstances.size()));
      return 0;
    }
  }
  IColumnInstance* pPanel = pfnCreate ? pfnCreate() : nullptr;
  if (!pPanel) return 1;
  Slot& slot = m_mapInstances[pPanel];
  slot.nMade = m_nNextMade++;
  slot.bLent = !bPreCreate;
  m_mapByMade.emplace(slot.nMade, pPanel);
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
           pPanel->GetColumnMode());
  if (it == m_mapInstances.end()) return 0;
  pPanel->ReleaseParent();
  it->second.bLent = false;
  return 0;
}

int CColumnInstanceManager::DestroyInstance(IColumnInstance* pPanel) {
  static const wchar_t* kFn = L"CColumnInstanceManager::DestroyInstance";
  if (!pPanel) return 0;
  POOL_LOG(kFn, L"[%s]enter, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  auto it = m_mapInstances.find(pPanel);
  if (it != m_mapInstances.end()) {
    m_mapByMade.erase(it->second.nMade);
    m_mapInstances.erase(it);
    pPanel->Destroy();
    delete pPanel;
  }
  POOL_LOG(kFn, L"[%s]leave, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  return 0;
}

int CColumnInstanceManager::CountUnusedInstances(int emMode) {
  int n = 0;
  for (const auto& [nMade, p] : m_mapByMade)
    if (!m_mapInstances.at(p).bLent && p->GetColumnMode() == emMode) ++n;
  return n;
}

bool CColumnInstanceManager::IsInUse(IColumnInstance* pPanel) const {
  auto it = m_mapInstances.find(pPanel);
  return it != m_mapInstances.end() && it->second.bLent;
}

void CColumnInstanceManager::ForgetPageCallback(IChannelPageCallBack* pPage) {
  for (const auto& [nMade, p] : m_mapByMade)
    if (!m_mapInstances.at(p).bLent) p->ForgetPageCallback(pPage);
}

IColumnInstance* CColumnInstanceManager::_FindFree(int nMode) const {
  for (const auto& [nMade, p] : m_mapByMade)
    if (!m_mapInstances.at(p).bLent && p->GetColumnMode() == nMode) return p;
  return nullptr;
}
