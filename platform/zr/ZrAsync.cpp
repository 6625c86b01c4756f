#include "zr/ZrAsync.h"

#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"

namespace {

// Worker queue of the Zr library, beside the task service's thread kinds.
constexpr int kZrWorkQueue = 100;

class CZrTask : public lx::com::TComObject<CZrTask, UtilZr::Async::IZrTask> {
 public:
  explicit CZrTask(std::function<void()> fn) : m_fn(std::move(fn)) {}
  STDMETHODIMP Run() override {
    if (m_fn) m_fn();
    return S_OK;
  }

 private:
  std::function<void()> m_fn;
};

}  // namespace

namespace UtilZr::Async {

CComPtr<IZrTask> CreateTask(std::function<void()> fn) {
  CComPtr<IZrTask> task;
  task.Attach(CZrTask::CreateInstance(std::move(fn)));
  return task;
}

}  // namespace UtilZr::Async

HRESULT Zr_MainThread_Dispatch(UtilZr::Async::IZrTask* pTask) {
  if (!pTask) return E_POINTER;
  CComPtr<UtilZr::Async::IZrTask> task(pTask);
  lx::plat::UiLoop::Instance().Post([task] { task->Run(); });
  return S_OK;
}

HRESULT Zr_WorkThread_Dispatch(UtilZr::Async::IZrTask* pTask, int nThreadKind) {
  if (!pTask) return E_POINTER;
  CComPtr<UtilZr::Async::IZrTask> task(pTask);
  return lx::plat::PostToWorkerQueue(kZrWorkQueue, [task] { task->Run(); }) ? S_OK : E_FAIL;
}
