#pragma once
// The data-manager object of Dromel.dll: one object per process, created by
// class id through the class registry (module "Dromel.dll").
//
// Task service: PostToThread queues a task to run once on a thread of the
// given kind: 1 the UI thread (when the UI loop pumps), 2, 3 and 4 worker
// threads (one queue and thread per kind, tasks of a kind in posting order).
// RunTaskAsync queues a task away from the UI thread: the background kind.
// The service keeps a reference to the task until it has run.
//
// The same object answers IDromelChannelData (ChannelData.h) with the roots
// of the process-wide record store.
#include "com/Unknown.h"
#include "com/ModuleNames.h"
#include "dromel/AsyncTask.h"

inline constexpr CLSID CLSID_DromelDataManager = lx::com::MakeGuid("{65868211-28C3-41FB-8116-3F486B05C670}");

// Thread kinds of PostToThread.
enum DromelThreadKind : int {
  DromelThread_UI = 1,
  DromelThread_Work = 2,
  DromelThread_Background = 3,
  DromelThread_Decode = 4,
};

// Picture decodes (kind 4) run side by side on this many worker threads, so
// that one slow picture holds back no other.
inline constexpr int kDromelDecodeThreads = 4;

struct IDromelDataManager : IUnknown {
  // S_OK when queued; E_POINTER without a task, E_INVALIDARG for another kind,
  // E_FAIL once the service has shut down. A refused task is not kept.
  STDMETHOD(PostToThread)(IAsyncTask* pTask, int nThreadKind) = 0;
  // PostToThread with DromelThread_Background; the same answers.
  STDMETHOD(RunTaskAsync)(IAsyncTask* pTask) = 0;
};
LX_DECLARE_IID(IDromelDataManager, "{4362F162-4D2F-48DB-B720-300D7A5BEF24}");

namespace lx::plat {
// Registers the data-manager class under "Dromel.dll". Done when the library
// loads; tests call it again after resetting the class registry.
void RegisterDromelDataManager();
}  // namespace lx::plat
