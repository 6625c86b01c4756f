#include "LxAsync/AsyncTask.h"

#include <atomic>
#include <mutex>

#include "tallow/FileCoCreateInstance.h"

namespace lx_async {

HRESULT CAsyncTask::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Only the task's own interface is answered, IUnknown included in "not".
  if (riid != __uuidof(IAsyncTask)) return E_NOINTERFACE;
  *ppv = static_cast<IAsyncTask*>(this);
  AddRef();
  return S_OK;
}

ULONG CAsyncTask::AddRef() { return ++m_cRef; }

ULONG CAsyncTask::Release() {
  ULONG n = --m_cRef;
  if (n == 0) delete this;
  return n;
}

HRESULT CAsyncTask::Run() {
  if (m_fn) m_fn();
  return S_OK;
}

CComPtr<IAsyncTask> CreateAsyncTask(std::function<void()> fn) {
  CComPtr<IAsyncTask> spTask;
  spTask.Attach(new CAsyncTask(std::move(fn)));
  return spTask;
}

namespace {
std::mutex TaskServiceLock;
// Made once, on first use; a creation that fails leaves it empty for good.
// The service is never released.
std::atomic<bool> g_bTaskServiceMade{false};
IDromelDataManager* g_pTaskService = nullptr;
}  // namespace

CComPtr<IDromelDataManager> GetTaskService() {
  if (!g_bTaskServiceMade.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(TaskServiceLock);
    if (!g_bTaskServiceMade.load(std::memory_order_relaxed)) {
      IDromelDataManager* pService = nullptr;
      FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL,
                           __uuidof(IDromelDataManager), reinterpret_cast<void**>(&pService));
      std::atomic_thread_fence(std::memory_order_seq_cst);
      g_pTaskService = pService;
      g_bTaskServiceMade.store(true, std::memory_order_release);
    }
  }
  return CComPtr<IDromelDataManager>(g_pTaskService);
}

bool PostTaskWithMode(std::function<void()> fn, int nMode) {
  CComPtr<IDromelDataManager> spService = GetTaskService();
  if (!spService) return false;
  CComPtr<IAsyncTask> spTask = CreateAsyncTask(std::move(fn));
  return SUCCEEDED(spService->PostToThread(spTask, nMode));
}

bool PostToMainThread(std::function<void()> fn) { return PostTaskWithMode(std::move(fn), DromelThread_UI); }

bool PostTask(std::function<void()> fn) { return PostTaskWithMode(std::move(fn), DromelThread_Background); }

}  // namespace lx_async
