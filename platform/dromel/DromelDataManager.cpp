/*
 * Runs the process's one data-manager object, which queues tasks and answers for stores kept
 * elsewhere. A static initialiser registers the class, and the registry's creator function hands
 * out the same instance on each request. Tasks go to the UI loop or to a worker queue according to
 * their kind. Record and filter queries fetch the process-wide store at the time of the call and
 * pass on its answer, so the object caches no data of its own.
 */
#include "dromel/DromelDataManager.h"

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"
#include "dromel/TaskPool.h"

namespace {

class CDromelDataManager
    : public lx::com::TComObject<CDromelDataManager, IDromelDataManager, IDromelChannelData,
                                     IDromelFilterDataService> {
 public:
  // The one object of the process; it keeps one reference to itself.
  static CDromelDataManager* Instance() {
    static CDromelDataManager* manager = CreateInstance();
    return manager;
  }

  STDMETHODIMP PostToThread(IAsyncTask* pTask, int nThreadKind) override {
    if (!pTask) return E_POINTER;
    // The closure copies this smart pointer, so the task stays referenced until the closure is
    // destroyed, even if the caller releases its own reference straight after posting.
    CComPtr<IAsyncTask> task(pTask);
    auto run = [task] { task->Run(); };
    switch (nThreadKind) {
      case DromelThread_UI:
        lx::plat::UiLoop::Instance().Post(std::move(run));
        return S_OK;
      case DromelThread_Work:
      case DromelThread_Background:
        return lx::plat::PostToWorkerQueue(nThreadKind, std::move(run)) ? S_OK : E_FAIL;
      case DromelThread_Decode: {
        // A function-local static runs its initialiser once, so the thread count is set before the
        // first decode task is queued and not again for later ones.
        static const bool bParallel = lx::plat::SetWorkerQueueThreads(DromelThread_Decode, kDromelDecodeThreads);
        (void)bParallel;
        return lx::plat::PostToWorkerQueue(nThreadKind, std::move(run)) ? S_OK : E_FAIL;
      }
      default:
        return E_INVALIDARG;
    }
  }

  STDMETHODIMP RunTaskAsync(IAsyncTask* pTask) override { return PostToThread(pTask, DromelThread_Background); }

  // The record side answers from the process-wide record store.
  STDMETHODIMP GetChannelListRoot(IRkData** ppRoot) override {
    return Records(ppRoot, &IDromelChannelData::GetChannelListRoot);
  }
  STDMETHODIMP GetNamedDataRoot(IRkData** ppRoot) override {
    return Records(ppRoot, &IDromelChannelData::GetNamedDataRoot);
  }
  STDMETHODIMP GetDataRoot(IRkData** ppRoot) override { return Records(ppRoot, &IDromelChannelData::GetDataRoot); }

  STDMETHODIMP GetFilterData(IUnknown** ppData) override {
    if (!ppData) return E_POINTER;
    *ppData = nullptr;
    CComPtr<IDromelFilterNode> spRoot;
    if (FAILED(lx::plat::GetFilterDataSource(&spRoot)) || !spRoot) return E_FAIL;
    *ppData = spRoot.Detach();
    return S_OK;
  }

 private:
  // Shared path of the three record getters: the member pointer names the getter to call on the
  // store, whose result is returned as it is. The out pointer is cleared first, so it is null when
  // the store can't be had.
  static HRESULT Records(IRkData** ppRoot, HRESULT (IDromelChannelData::*get)(IRkData**)) {
    if (!ppRoot) return E_POINTER;
    *ppRoot = nullptr;
    CComPtr<IDromelChannelData> store;
    if (FAILED(lx::plat::GetDromelChannelData(&store)) || !store) return E_FAIL;
    return (store.p->*get)(ppRoot);
  }
};

const bool g_registered = (lx::plat::RegisterDromelDataManager(), true);

}  // namespace

namespace lx::plat {

void RegisterDromelDataManager() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_DromelDataManager, []() -> IUnknown* {
    CDromelDataManager* manager = CDromelDataManager::Instance();
    // The static in Instance() keeps the creation reference. Each caller gets one more, so
    // balanced releases by callers can't destroy the shared object.
    manager->AddRef();
    return static_cast<IDromelDataManager*>(manager);
  });
}

}  // namespace lx::plat
