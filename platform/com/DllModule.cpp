/*
 * Holds the module-wide state: the current instance, termination functions and a lazily created
 * global interface table, the last two guarded by m_csStaticData. If that section cannot be
 * initialised, the constructor only sets a flag, and AddTermFunc and GetGITPtr then refuse.
 */
#include "com/DllModule.h"

#include "com/ClassRegistry.h"

namespace lx::com {

namespace {
std::atomic<int> g_failingInits{0};
std::atomic<DllModule*> g_instance{nullptr};
}  // namespace

HRESULT CriticalSection::Init(DWORD dwSpinCount) {
  // A repeated Init keeps the existing mutex and spin count.
  if (m_mutex) return S_OK;
  int failing = g_failingInits.load();
  // Takes one from the counter atomically; a lost race reloads failing and tries again. With 1
  // left and two threads, just one of them fails.
  while (failing > 0 && !g_failingInits.compare_exchange_weak(failing, failing - 1)) {
  }
  if (failing > 0) return E_OUTOFMEMORY;
  m_mutex = new std::recursive_mutex;
  m_dwSpinCount = dwSpinCount;
  return S_OK;
}

void CriticalSection::Term() {
  delete m_mutex;
  m_mutex = nullptr;
}

void CriticalSection::FailNextInits(int n) { g_failingInits = n > 0 ? n : 0; }

DllModule::DllModule(ObjectMapMainFn pfnObjectMapMain) : m_pfnObjectMapMain(pfnObjectMapMain) {
  g_instance = this;
  if (FAILED(m_csStaticData.Init(0))) m_bInitFailed = true;
  if (m_pfnObjectMapMain) m_pfnObjectMapMain(true);
}

DllModule::~DllModule() {
  if (m_pfnObjectMapMain) m_pfnObjectMapMain(false);
  // After a failed init nothing could be registered or created, so there is nothing to undo.
  if (!m_bInitFailed) {
    // Last added runs first, so a function can rely on what was set up before it.
    for (auto it = m_termFuncs.rbegin(); it != m_termFuncs.rend(); ++it) it->pFunc(it->dw);
    m_termFuncs.clear();
    if (IGlobalInterfaceTable* pGIT = m_pGIT.exchange(nullptr)) pGIT->Release();
    m_csStaticData.Term();
  }
  DllModule* self = this;
  // Clears the instance only if it is still this module, not one constructed later.
  g_instance.compare_exchange_strong(self, nullptr);
}

DllModule* DllModule::Instance() { return g_instance.load(); }

LONG DllModule::Lock() { return ++m_nLockCnt; }

LONG DllModule::Unlock() { return --m_nLockCnt; }

HRESULT DllModule::AddTermFunc(ModuleTermFn pFunc, DWORD_PTR dw) {
  if (!pFunc) return E_INVALIDARG;
  if (m_bInitFailed) return E_UNEXPECTED;
  m_csStaticData.Lock();
  m_termFuncs.push_back({pFunc, dw});
  m_csStaticData.Unlock();
  return S_OK;
}

HRESULT DllModule::GetGITPtr(IGlobalInterfaceTable** ppGIT) {
  if (!ppGIT) return E_POINTER;
  *ppGIT = nullptr;
  if (m_bInitFailed) return E_UNEXPECTED;
  IGlobalInterfaceTable* pGIT = m_pGIT.load(std::memory_order_acquire);
  HRESULT hr = S_OK;
  if (!pGIT) {
    m_csStaticData.Lock();
    // Checked again under the lock, as another thread may have made the table during the wait.
    pGIT = m_pGIT.load(std::memory_order_acquire);
    if (!pGIT) {
      hr = ClassRegistry::Instance().Create(kOle32ModuleName, CLSID_StdGlobalInterfaceTable,
                                            __uuidof(IGlobalInterfaceTable), reinterpret_cast<void**>(&pGIT));
      // Published only once the table is whole.
      if (SUCCEEDED(hr) && pGIT) m_pGIT.store(pGIT, std::memory_order_release);
      else if (SUCCEEDED(hr)) hr = E_FAIL;
    }
    m_csStaticData.Unlock();
  }
  if (FAILED(hr)) return hr;
  // The caller gets its own reference; the module keeps one until its destructor.
  pGIT->AddRef();
  *ppGIT = pGIT;
  return S_OK;
}

void DllModule::AddCommonReplacements(std::map<std::wstring, std::wstring>& replacements) const {
  replacements[L"APPID"] = L"";
}

}  // namespace lx::com
