#pragma once
// The one UI-thread loop of the process: posted tasks, one-shot timers and
// a clock that is either real (the host) or virtual (tests advance it).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace lx::plat {

class UiLoop {
 public:
  using Task = std::function<void()>;
  using TimerId = std::uint64_t;

  static UiLoop& Instance();

  // Any thread. Runs on the UI thread, in posting order.
  void Post(Task task);

  // UI thread. A one-shot timer due delayMs from now; 0 is never returned.
  TimerId AddTimer(std::int64_t delayMs, Task task);
  bool CancelTimer(TimerId id);
  bool IsTimerArmed(TimerId id) const;
  std::size_t ArmedTimerCount() const;

  // Milliseconds since Reset on the loop clock.
  std::int64_t Now() const;
  bool IsVirtual() const { return m_virtual; }

  // Runs queued tasks and due timers until none is left; time does not move.
  // Returns the number of tasks and timers run.
  std::size_t PumpUntilIdle();
  // The same, giving up once it has run maxRuns tasks, timers and idle
  // turns: true when the loop went idle. Work that feeds itself for ever
  // fails here instead of never returning.
  bool PumpUntilIdleWithin(std::size_t maxRuns, std::size_t* pRan = nullptr);
  // Virtual clock: moves time forward, firing every timer in due order (ties
  // in arming order) with posted work pumped between them. Real clock: runs
  // the loop for that long.
  void Advance(std::int64_t ms);
  // Real clock: waits until work or the next timer is due, at most maxMs,
  // then pumps. Virtual clock: the same as PumpUntilIdle.
  void RunSlice(std::int64_t maxMs);

  // The due time of the earliest armed timer; false when none is armed.
  bool NextTimerDue(std::int64_t& due) const;

  // Worker results in a deterministic order. Every task handed to a worker
  // gets an order key (NextOrderKey on the posting thread); while a thread
  // runs it inside an OrderedTaskScope, what it posts to this loop is held
  // (virtual clock only) and ReleaseHeld queues the held tasks in key order,
  // so the order no longer depends on which worker finished first.
  using OrderKey = std::vector<std::uint64_t>;
  // UI thread: the next key of the loop's own count. Inside an ordered task:
  // the task's key followed by the number of what it handed on so far.
  OrderKey NextOrderKey();
  class OrderedTaskScope {
   public:
    explicit OrderedTaskScope(OrderKey key);
    ~OrderedTaskScope();
    OrderedTaskScope(const OrderedTaskScope&) = delete;
    OrderedTaskScope& operator=(const OrderedTaskScope&) = delete;
  };
  // UI thread, once no worker runs: queues what the workers posted, in key
  // order. Returns how many tasks were queued.
  std::size_t ReleaseHeld();
  std::size_t HeldCount() const;

  bool IsUiThread() const { return std::this_thread::get_id() == m_uiThread; }
  // Fails loudly (abort with a message) when called off the UI thread and
  // the thread check is on (tests turn it on).
  void AssertUiThread(const char* what) const;
  void SetThreadCheck(bool on) { m_threadCheck = on; }

  // Drops every task and timer, sets the clock to 0, binds the calling
  // thread as the UI thread, chooses the clock kind and turns the thread
  // check off (one test's check does not reach the next).
  void Reset(bool virtualClock = true);

  // Run once when the loop goes idle in PumpUntilIdle (before it returns),
  // e.g. a pending layout pass. Returns a handle for RemoveIdleHook.
  std::uint64_t AddIdleHook(Task hook);
  void RemoveIdleHook(std::uint64_t id);

  // Run at the end of every Reset, on the calling thread, after the loop has
  // dropped its tasks and timers (services built on the loop drop theirs).
  std::uint64_t AddResetHook(Task hook);
  void RemoveResetHook(std::uint64_t id);

 private:
  UiLoop();
  bool RunOneTask();
  bool RunOneDueTimer();
  bool RunIdleHooks();
  std::int64_t RealNow() const;

  struct Timer {
    TimerId id;
    Task task;
  };
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Task> m_tasks;
  // (due, sequence) -> timer; sequence keeps arming order among equal dues.
  std::map<std::pair<std::int64_t, std::uint64_t>, Timer> m_timers;
  std::map<TimerId, std::pair<std::int64_t, std::uint64_t>> m_timerKeys;
  std::map<OrderKey, Task> m_held;
  std::uint64_t m_nextOrder = 1;
  std::map<std::uint64_t, Task> m_idleHooks;
  std::map<std::uint64_t, Task> m_resetHooks;
  std::uint64_t m_nextSeq = 1;
  std::uint64_t m_nextHook = 1;
  bool m_virtual = true;
  // Read by workers in AssertUiThread.
  std::atomic<bool> m_threadCheck = false;
  std::int64_t m_virtualNow = 0;
  std::int64_t m_realBase = 0;
  std::thread::id m_uiThread;
};

}  // namespace lx::plat
