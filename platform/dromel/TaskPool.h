#pragma once
// Worker threads of the platform: numbered serial queues, each run by one
// thread started on first use. Tasks of one queue run in posting order. On
// the virtual clock what a task posts to the UI loop waits for WaitAllIdle.
#include <functional>

namespace lx::plat {

// Queues fn on worker queue nQueue (any number; the task service uses its
// thread kinds, other modules their own numbers). False after shut-down.
bool PostToWorkerQueue(int nQueue, std::function<void()> fn);

// UI thread, for tests and the host: waits until every worker queue is empty
// and no worker runs, hands what the workers posted to the UI loop in the
// order their tasks were posted (see UiLoop::ReleaseHeld), pumps the loop,
// and repeats until both stay idle.
// Aborts with a message when that takes longer than the deadline (ms).
void WaitAllIdle(long long deadlineMs = 60000);

// True while the calling thread is one of the worker threads.
bool IsWorkerThread();

}  // namespace lx::plat
