/*
 * Lends column player containers and takes them back without destroying them, so that a later
 * borrower can get the same object again. Two vectors run in step: m_inUse[i] is 1 while
 * m_containers[i] is lent and 0 while it is free, so every insertion or removal has to touch both.
 */
#include "PlayerInstanceManager.h"

#include "basalt/KeptForProcess.h"
#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";

}  // namespace

CPlayerInstanceManager* CPlayerInstanceManager::GetInstance() {
  // Made on first use and never deleted: the pool and the containers it
  // made live until the process ends, past the library's unload.
  static CPlayerInstanceManager* s_pInstance = [] {
    auto* pPool = new CPlayerInstanceManager();
    lx::plat::KeepForProcess(pPool);
    return pPool;
  }();
  return s_pInstance;
}

CPlayerInstanceManager::~CPlayerInstanceManager() {
  // A pool that ends (one of its own a caller made) takes its containers
  // with it; the process's pool never ends.
  for (IColumnPlayerInstance* p : m_containers) {
    if (!p) continue;
    p->Destroy();
    delete p;
  }
}

void CPlayerInstanceManager::DestroyFree() {
  std::vector<IColumnPlayerInstance*> gone;
  // Walks from the end so that an erase shifts only entries already visited. With flags 1, 0, 0 it
  // removes index 2, then 1, and keeps 0.
  for (std::size_t i = m_containers.size(); i-- > 0;) {
    if (m_inUse[i] != 0) continue;
    gone.push_back(m_containers[i]);
    m_containers.erase(m_containers.begin() + static_cast<std::ptrdiff_t>(i));
    m_inUse.erase(m_inUse.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Destroys only after both vectors have dropped these containers, so a call back into the pool
  // from Destroy cannot lend one of them.
  for (IColumnPlayerInstance* p : gone) {
    if (!p) continue;
    p->Destroy();
    delete p;
  }
}

long CPlayerInstanceManager::ReferenceUnusedInstance(IColumnPlayerInstance** ppOut,
                                                     IColumnPlayerInstance* (*pfnCreate)()) {
  static const wchar_t* kFn = L"CPlayerInstanceManager::ReferenceUnusedInstance";
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]enter, instance count = %d", kFn,
                    GetInstanceCount());
  if (!ppOut) return 0;
  for (std::size_t i = 0; i < m_inUse.size(); ++i) {
    if (m_inUse[i] == 0 && m_containers[i]) {
      m_inUse[i] = 1;
      *ppOut = m_containers[i];
      KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]leave, get old instance, instance count = %d",
                        kFn, GetInstanceCount());
      return 0;
    }
  }
  // Reached only when no free container was found. A new one enters the pool already marked as
  // lent.
  IColumnPlayerInstance* p = pfnCreate ? pfnCreate() : nullptr;
  if (!p) return 0;
  m_containers.push_back(p);
  m_inUse.push_back(1);
  *ppOut = p;
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]leave, get new instance, instance count = %d",
                    kFn, GetInstanceCount());
  return 0;
}

long CPlayerInstanceManager::ReleaseInstance(IColumnPlayerInstance* p) {
  static const wchar_t* kFn = L"CPlayerInstanceManager::ReleaseInstance";
  if (!p) return 0;
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]enter, instance count = %d", kFn,
                    GetInstanceCount());
  for (std::size_t i = 0; i < m_containers.size(); ++i) {
    if (m_containers[i] == p) {
      // Unbinds while the flag is still 1, so the container cannot be lent again before it has let
      // go of its parent.
      p->ReleaseParent();
      m_inUse[i] = 0;
      break;
    }
  }
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]leave, instance count = %d", kFn,
                    GetInstanceCount());
  return 0;
}

// False covers two cases: a container that is free and one the pool does not hold.
bool CPlayerInstanceManager::IsInUse(const IColumnPlayerInstance* p) const {
  for (std::size_t i = 0; i < m_containers.size(); ++i) {
    if (m_containers[i] == p) return m_inUse[i] != 0;
  }
  return false;
}
