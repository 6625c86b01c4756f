#include "dromel/TaskPool.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"

namespace lx::plat {

namespace {

thread_local bool t_isWorker = false;

class Pool {
 public:
  static Pool& Get() {
    static Pool pool;
    return pool;
  }

  bool Post(int queue, std::function<void()> fn) {
    if (!fn) return false;
    {
      std::lock_guard lock(m_mutex);
      if (m_stopping) return false;
      Queue* q = QueueOf(queue);
      q->tasks.push_back(Work{UiLoop::Instance().NextOrderKey(), std::move(fn)});
      ++m_pending;
      q->wake.notify_one();
    }
    return true;
  }

  bool SetThreads(int queue, int nThreads) {
    if (nThreads < 1 || nThreads > kMaxThreadsPerQueue) return false;
    std::lock_guard lock(m_mutex);
    if (m_stopping) return false;
    Queue* q = QueueOf(queue);
    while (static_cast<int>(q->threads.size()) < nThreads) q->threads.emplace_back([this, q] { Run(q); });
    return true;
  }

  // False when the deadline passed first.
  bool WaitIdle(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(m_mutex);
    return m_idle.wait_until(lock, until, [this] { return m_pending == 0; });
  }

  // Lets every queued and running task end, held ones too, for at most
  // the time given.
  void Drain(std::chrono::milliseconds most) {
    SetWaiting(true);
    WaitIdle(std::chrono::steady_clock::now() + most);
    SetWaiting(false);
  }

  bool IsIdle() {
    std::lock_guard lock(m_mutex);
    return m_pending == 0;
  }

  void SetHeldUntilWait(bool on) {
    std::lock_guard lock(m_mutex);
    m_bHeldUntilWait = on;
    if (!on) WakeAllLocked();
  }

  bool HeldUntilWait() {
    std::lock_guard lock(m_mutex);
    return m_bHeldUntilWait;
  }

  // Lets held tasks start (WaitAllIdle) or holds them again. Only the
  // queues with tasks are woken: a wait with nothing to run (one before each
  // timer of a long scenario wait) wakes no thread.
  void SetWaiting(bool on) {
    std::lock_guard lock(m_mutex);
    m_bWaiting = on;
    if (!on) return;
    for (auto& [n, q] : m_queues)
      if (!q->tasks.empty()) q->wake.notify_all();
  }

 private:
  // A task with the order key its posts to the UI loop are released by.
  struct Work {
    UiLoop::OrderKey key;
    std::function<void()> fn;
  };
  struct Queue {
    std::deque<Work> tasks;
    std::condition_variable wake;
    std::vector<std::thread> threads;  // one unless the queue was given more
  };
  static constexpr int kMaxThreadsPerQueue = 16;

  void WakeAllLocked() {
    for (auto& [n, q] : m_queues) q->wake.notify_all();
  }

  // The queue, made with its first thread; m_mutex held.
  Queue* QueueOf(int queue) {
    auto& q = m_queues[queue];
    if (!q) {
      q = std::make_unique<Queue>();
      Queue* raw = q.get();
      q->threads.emplace_back([this, raw] { Run(raw); });
    }
    return q.get();
  }

  Pool() {
    // The loop must outlive the pool: workers may still post to it while the
    // pool shuts down at exit.
    UiLoop::Instance();
  }

  ~Pool() {
    std::vector<Work> dropped;
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
      for (auto& [n, q] : m_queues) {
        for (auto& t : q->tasks) dropped.push_back(std::move(t));
        m_pending -= static_cast<long>(q->tasks.size());
        q->tasks.clear();
        q->wake.notify_all();
      }
    }
    for (auto& [n, q] : m_queues)
      for (auto& t : q->threads)
        if (t.joinable()) t.join();
    dropped.clear();
  }

  void Run(Queue* q) {
    t_isWorker = true;
    std::unique_lock lock(m_mutex);
    for (;;) {
      q->wake.wait(lock, [&] { return m_stopping || (!q->tasks.empty() && (!m_bHeldUntilWait || m_bWaiting)); });
      if (q->tasks.empty()) return;
      Work work = std::move(q->tasks.front());
      q->tasks.pop_front();
      lock.unlock();
      {
        UiLoop::OrderedTaskScope scope(std::move(work.key));
        work.fn();
        work.fn = nullptr;  // what the task holds is released before it counts as done
      }
      lock.lock();
      if (--m_pending == 0) m_idle.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_idle;
  std::map<int, std::unique_ptr<Queue>> m_queues;
  long m_pending = 0;  // queued and running tasks of every queue
  bool m_stopping = false;
  // Tasks start only while the UI thread waits in WaitAllIdle.
  bool m_bHeldUntilWait = false;
  bool m_bWaiting = false;
};

[[noreturn]] void FailIdle(const char* what, long long deadlineMs) {
  std::fprintf(stderr, "lumenfold: WaitAllIdle: %s still busy after %lld ms\n", what, deadlineMs);
  std::abort();
}

}  // namespace

bool PostToWorkerQueue(int nQueue, std::function<void()> fn) { return Pool::Get().Post(nQueue, std::move(fn)); }

bool SetWorkerQueueThreads(int nQueue, int nThreads) { return Pool::Get().SetThreads(nQueue, nThreads); }

void WaitAllIdle(long long deadlineMs) {
  UiLoop& loop = UiLoop::Instance();
  loop.AssertUiThread("WaitAllIdle");
  if (t_isWorker) {
    // A worker waiting for the workers to be idle would wait for itself.
    std::fprintf(stderr, "lumenfold: WaitAllIdle called on a worker thread\n");
    std::abort();
  }
  Pool& pool = Pool::Get();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    pool.SetWaiting(true);
    const bool bIdle = pool.WaitIdle(until);
    pool.SetWaiting(false);
    if (!bIdle) FailIdle("worker threads", deadlineMs);
    // Every worker is done: what they posted goes to the loop in task order.
    const std::size_t released = loop.ReleaseHeld();
    const std::size_t ran = loop.PumpUntilIdle();
    if (ran == 0 && released == 0 && pool.IsIdle()) return;
    if (std::chrono::steady_clock::now() > until) FailIdle("the UI loop", deadlineMs);
  }
}

bool WorkersIdle() { return Pool::Get().IsIdle(); }

namespace {
// A platform reset starts once the workers are done.
const bool g_resetDrain = (SetPlatformResetDrain([] {
                             if (!t_isWorker) Pool::Get().Drain(std::chrono::seconds(10));
                           }),
                           true);
}  // namespace

bool IsWorkerThread() { return t_isWorker; }

void SetWorkersWaitForIdleWait(bool on) { Pool::Get().SetHeldUntilWait(on); }

bool WorkersWaitForIdleWait() { return Pool::Get().HeldUntilWait(); }

}  // namespace lx::plat
