#pragma once
// Worker threads of the platform: numbered queues, each run by one thread
// started on first use (tasks of such a queue run in posting order), or by
// more when the queue is given more (tasks start in posting order and run
// side by side). On the virtual clock what a task posts to the UI loop waits
// for WaitAllIdle and reaches the loop in posting order either way.
#include <functional>

namespace lx::plat {

// Queues fn on worker queue nQueue (any number; the task service uses its
// thread kinds, other modules their own numbers). False after shut-down.
bool PostToWorkerQueue(int nQueue, std::function<void()> fn);

// Lets queue nQueue run up to nThreads tasks at once (1..16; never fewer
// than it has). False for another count or after shut-down.
bool SetWorkerQueueThreads(int nQueue, int nThreads);

// UI thread, for tests and the host: waits until every worker queue is empty
// and no worker runs, hands what the workers posted to the UI loop in the
// order their tasks were posted (see UiLoop::ReleaseHeld), pumps the loop,
// and repeats until both stay idle.
// Aborts with a message when that takes longer than the deadline (ms).
void WaitAllIdle(long long deadlineMs = 60000);

// True when no task is queued or running on any worker queue.
bool WorkersIdle();

// True while the calling thread is one of the worker threads.
bool IsWorkerThread();

// On: a posted task starts only while the UI thread waits in WaitAllIdle, so
// the UI thread and the workers never run at the same time and whatever a
// task leaves for the UI thread to read (a decoded picture's size) is seen
// at the same turn of the loop however fast the workers are. For a virtual
// clock whose owner waits for the workers at fixed times (the host); with it
// on, nothing may wait on the UI thread for a task but WaitAllIdle.
void SetWorkersWaitForIdleWait(bool on);
bool WorkersWaitForIdleWait();

}  // namespace lx::plat
