#pragma once
// Tasks of ZrChannelBase.dll: a task wraps a callable; the main-thread
// dispatch runs it on the UI thread when the UI loop pumps, the work-thread
// dispatch on the platform's Zr worker thread (tasks in dispatch order).
// Each dispatch keeps a reference to the task until it has run.
#include <functional>

#include "com/ComPtr.h"
#include "com/Unknown.h"

struct IZrTask : IUnknown {
  STDMETHOD(Run)() = 0;
};
LX_DECLARE_IID(IZrTask, "{A7ED1066-F370-4617-849F-7B35D097F59A}");

namespace UtilZr::Async {

using ::IZrTask;

// A new task (one reference, held by the answer) whose Run calls fn; an
// empty fn gives a task that does nothing.
CComPtr<IZrTask> CreateTask(std::function<void()> fn);

}  // namespace UtilZr::Async

// E_POINTER without a task; E_FAIL when the workers have shut down.
HRESULT Zr_MainThread_Dispatch(UtilZr::Async::IZrTask* pTask);
// nThreadKind is accepted for the callers' sake; every kind runs on the one
// Zr worker thread.
HRESULT Zr_WorkThread_Dispatch(UtilZr::Async::IZrTask* pTask, int nThreadKind);
