#include "dromel/DromelDataManager.h"

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "dromel/TaskPool.h"

namespace {

class CDromelDataManager : public lx::com::TComObject<CDromelDataManager, IDromelDataManager> {
 public:
  // The one object of the process; it keeps one reference to itself.
  static CDromelDataManager* Instance() {
    static CDromelDataManager* manager = CreateInstance();
    return manager;
  }

  STDMETHODIMP PostToThread(IAsyncTask* pTask, int nThreadKind) override {
    if (!pTask) return E_POINTER;
    CComPtr<IAsyncTask> task(pTask);
    auto run = [task] { task->Run(); };
    switch (nThreadKind) {
      case DromelThread_UI:
        lx::plat::UiLoop::Instance().Post(std::move(run));
        return S_OK;
      case DromelThread_Work:
      case DromelThread_Background:
      case DromelThread_Decode:
        return lx::plat::PostToWorkerQueue(nThreadKind, std::move(run)) ? S_OK : E_FAIL;
      default:
        return E_INVALIDARG;
    }
  }
};

const bool g_registered = (lx::plat::RegisterDromelDataManager(), true);

}  // namespace

namespace lx::plat {

void RegisterDromelDataManager() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_DromelDataManager, []() -> IUnknown* {
    CDromelDataManager* manager = CDromelDataManager::Instance();
    manager->AddRef();
    return static_cast<IDromelDataManager*>(manager);
  });
}

}  // namespace lx::plat
