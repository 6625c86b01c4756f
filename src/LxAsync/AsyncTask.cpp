#include "LxAsync/AsyncTask.h"

#include <atomic>
#include <mutex>
#include <new>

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

CComPtr<IAsyncTask> CreateAsyncTask(const std::function<void()>& fn) {
  CComPtr<IAsyncTask> spTask;
  spTask.Attach(new CAsyncTask(fn));
  return spTask;
}

namespace {
std::mutex TaskServiceLock;
// The holder is made in the module's own storage and never destroyed: no
// release reaches the data manager at unload, and the holder does not
// outlive the module as a lost block. Its address is published once, after
// the creation, full or empty.
using TaskServiceHolder = CComPtr<IDromelDataManager>;
alignas(TaskServiceHolder) unsigned char g_taskServiceHolderStorage[sizeof(TaskServiceHolder)];
std::atomic<TaskServiceHolder*> g_pTaskServiceHolder{nullptr};
}  // namespace

CComPtr<IDromelDataManager>* GetTaskService() {
  TaskServiceHolder* pHolder = g_pTaskServiceHolder.load(std::memory_order_acquire);
  if (pHolder) return pHolder;
  std::lock_guard<std::mutex> lock(TaskServiceLock);
  pHolder = g_pTaskServiceHolder.load(std::memory_order_relaxed);
  if (!pHolder) {
    pHolder = new (g_taskServiceHolderStorage) TaskServiceHolder();
    FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL,
                         __uuidof(IDromelDataManager), reinterpret_cast<void**>(&pHolder->p));
    std::atomic_thread_fence(std::memory_order_seq_cst);
    g_pTaskServiceHolder.store(pHolder, std::memory_order_release);
  }
  return pHolder;
}

bool PostTaskWithMode(std::function<void()> fn, int nMode) {
  IDromelDataManager* pService = GetTaskService()->p;
  if (!pService) return false;
  CComPtr<IAsyncTask> spTask = CreateAsyncTask(fn);
  return SUCCEEDED(pService->PostToThread(spTask, nMode));
}

bool PostToMainThread(std::function<void()> fn) { return PostTaskWithMode(std::move(fn), DromelThread_UI); }

bool PostTask(std::function<void()> fn) { return PostTaskWithMode(std::move(fn), DromelThread_Background); }

}  // namespace lx_async
