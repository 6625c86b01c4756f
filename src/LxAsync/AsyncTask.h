#pragma once
// Task helpers over the task service of the data-manager module: a task
// wraps a callable and runs once on the thread of the mode it is posted
// with (1: the UI thread).
#include <atomic>
#include <functional>

#include "com/ComPtr.h"
#include "dromel/DromelDataManager.h"

namespace lx_async {

class CAsyncTask : public IAsyncTask {
 public:
  explicit CAsyncTask(std::function<void()> fn) : m_fn(std::move(fn)) {}
  CAsyncTask(const CAsyncTask&) = delete;
  CAsyncTask& operator=(const CAsyncTask&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Run() override;

 private:
  virtual ~CAsyncTask() = default;

  std::atomic<ULONG> m_cRef{1};
  std::function<void()> m_fn;
};

// A new task holding a copy of fn, with one reference.
CComPtr<IAsyncTask> CreateAsyncTask(const std::function<void()>& fn);

// The process-wide holder of the task service, made on first use and never
// released; it stays empty when the data manager could not be had then (it
// is not tried again).
CComPtr<IDromelDataManager>* GetTaskService();

// Each returns true when the service took the task.
bool PostTaskWithMode(std::function<void()> fn, int nMode);
bool PostToMainThread(std::function<void()> fn);
// Away from the UI thread.
bool PostTask(std::function<void()> fn);

}  // namespace lx_async
