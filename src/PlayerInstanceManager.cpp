#include "PlayerInstanceManager.h"

#include "basalt/PlatformResets.h"
#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";

}  // namespace

CPlayerInstanceManager* CPlayerInstanceManager::GetInstance() {
  // Made on first use and kept while the library is loaded; when the host
  // unloads the library the pool ends with it and its containers go with it
  // (a pointer to a pool made with new would be lost with the library, and
  // the containers' players with it).
  static CPlayerInstanceManager s_instance;
  // Its containers are windows and elements of the platform they were made
  // on: a platform brought up again (the next test) starts with none.
  static const lx::plat::ScopedPlatformReset s_reset("player pool", [] { s_instance.DestroyFree(); });
  return &s_instance;
}

CPlayerInstanceManager::~CPlayerInstanceManager() {
  // The pool owns every container it made: they end with it.
  for (IColumnPlayerInstance* p : m_containers) {
    if (!p) continue;
    p->Destroy();
    delete p;
  }
}

void CPlayerInstanceManager::DestroyFree() {
  std::vector<IColumnPlayerInstance*> gone;
  for (std::size_t i = m_containers.size(); i-- > 0;) {
    if (m_inUse[i] != 0) continue;
    gone.push_back(m_containers[i]);
    m_containers.erase(m_containers.begin() + static_cast<std::ptrdiff_t>(i));
    m_inUse.erase(m_inUse.begin() + static_cast<std::ptrdiff_t>(i));
  }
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
      p->ReleaseParent();
      m_inUse[i] = 0;
      break;
    }
  }
  KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, kFn, L"[%s]leave, instance count = %d", kFn,
                    GetInstanceCount());
  return 0;
}

bool CPlayerInstanceManager::IsInUse(const IColumnPlayerInstance* p) const {
  for (std::size_t i = 0; i < m_containers.size(); ++i) {
    if (m_containers[i] == p) return m_inUse[i] != 0;
  }
  return false;
}
