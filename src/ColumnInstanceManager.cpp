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
  std::map<std::uint64_t, IColumnInstance*> byMade;
  for (const auto& [pPanel, slot] : m_mapInstances) byMade.emplace(slot.nMade, pPanel);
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
    FreeBucket& free = _FreeOfMode(emMode);
    if (!free.empty()) {
      IColumnInstance* pFree = free.begin()->second;
      Slot& slot = m_mapInstances[pFree];
      _RemoveFree(pFree, slot);
      slot.bLent = true;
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
  if (bPreCreate) {
    slot.bPending = true;
    m_mapPending.emplace(slot.nMade, pPanel);
  }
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
  if (it->second.bLent) {
    it->second.bLent = false;
    _AddFree(pPanel, it->second, pPanel->GetColumnMode());
  }
  return 0;
}

int CColumnInstanceManager::DestroyInstance(IColumnInstance* pPanel) {
  static const wchar_t* kFn = L"CColumnInstanceManager::DestroyInstance";
  if (!pPanel) return 0;
  POOL_LOG(kFn, L"[%s]enter, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  auto it = m_mapInstances.find(pPanel);
  if (it != m_mapInstances.end()) {
    if (!it->second.bLent) _RemoveFree(pPanel, it->second);
    m_mapInstances.erase(it);
    pPanel->Destroy();
    delete pPanel;
  }
  POOL_LOG(kFn, L"[%s]leave, ColumnInstance count = %d", kFn, static_cast<int>(m_mapInstances.size()));
  return 0;
}

int CColumnInstanceManager::CountUnusedInstances(int emMode) { return static_cast<int>(_FreeOfMode(emMode).size()); }

bool CColumnInstanceManager::IsInUse(IColumnInstance* pPanel) const {
  auto it = m_mapInstances.find(pPanel);
  return it != m_mapInstances.end() && it->second.bLent;
}

void CColumnInstanceManager::ForgetPageCallback(IChannelPageCallBack* pPage) {
  for (const auto& [nMade, p] : m_mapPending) p->ForgetPageCallback(pPage);
  for (const auto& [nMode, free] : m_mapFree)
    for (const auto& [nMade, p] : free) p->ForgetPageCallback(pPage);
}

void CColumnInstanceManager::_AddFree(IColumnInstance* pPanel, Slot& slot, int nMode) {
  slot.nFreeMode = nMode;
  m_mapFree[nMode].emplace(slot.nMade, pPanel);
}

void CColumnInstanceManager::_RemoveFree(IColumnInstance* pPanel, Slot& slot) {
  if (slot.bPending) {
    slot.bPending = false;
    m_mapPending.erase(slot.nMade);
    return;
  }
  auto it = m_mapFree.find(slot.nFreeMode);
  if (it == m_mapFree.end()) return;
  it->second.erase(slot.nMade);
  if (it->second.empty()) m_mapFree.erase(it);
}

CColumnInstanceManager::FreeBucket& CColumnInstanceManager::_FreeOfMode(int nMode) {
  for (const auto& [nMade, p] : m_mapPending) {
    Slot& slot = m_mapInstances[p];
    slot.bPending = false;
    _AddFree(p, slot, p->GetColumnMode());
  }
  m_mapPending.clear();
  return m_mapFree[nMode];
}
