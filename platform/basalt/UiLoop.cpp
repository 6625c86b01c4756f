#include "basalt/UiLoop.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace lx::plat {

namespace {

// The ordered task the calling thread runs, if any.
struct OrderedTask {
  bool active = false;
  UiLoop::OrderKey key;
  std::uint64_t next = 0;
};
thread_local OrderedTask t_ordered;

// The loop's resets, counted under its lock (there is one loop). Every order
// key the UI thread hands out begins with it, so what a task handed to a
// worker before a reset posts afterwards is known and dropped.
std::uint64_t g_generation = 1;

}  // namespace

UiLoop& UiLoop::Instance() {
  // Never destroyed: objects with static lifetime still erase their timers
  // while the process exits.
  static UiLoop* loop = new UiLoop();
  return *loop;
}

UiLoop::UiLoop() : m_uiThread(std::this_thread::get_id()) { m_realBase = RealNow(); }

std::int64_t UiLoop::RealNow() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t UiLoop::Now() const {
  std::lock_guard lock(m_mutex);
  return m_virtual ? m_virtualNow : RealNow() - m_realBase;
}

void UiLoop::Post(Task task) {
  if (!task) return;
  Task dropped;  // destroyed after the lock is left: it may post
  {
    std::lock_guard lock(m_mutex);
    // Work handed to a worker before the last reset posts into a loop that
    // is not its own any more: what it sends goes.
    if (t_ordered.active && (t_ordered.key.empty() || t_ordered.key.front() != g_generation)) {
      dropped = std::move(task);
      return;
    }
    if (m_virtual && t_ordered.active) {
      OrderKey key = t_ordered.key;
      key.push_back(t_ordered.next++);
      m_held.emplace(std::move(key), std::move(task));
      return;
    }
    m_tasks.push_back(std::move(task));
  }
  m_wake.notify_all();
}

UiLoop::TimerId UiLoop::AddTimer(std::int64_t delayMs, Task task) {
  AssertUiThread("UiLoop::AddTimer");
  if (delayMs < 0) delayMs = 0;
  std::lock_guard lock(m_mutex);
  const std::int64_t now = m_virtual ? m_virtualNow : RealNow() - m_realBase;
  const TimerId id = m_nextSeq++;
  auto key = std::make_pair(now + delayMs, id);
  m_timers.emplace(key, Timer{id, std::move(task)});
  m_timerKeys.emplace(id, key);
  return id;
}

bool UiLoop::CancelTimer(TimerId id) {
  Task dropped;  // destroyed after the lock is left: it may post or cancel
  std::lock_guard lock(m_mutex);
  auto it = m_timerKeys.find(id);
  if (it == m_timerKeys.end()) return false;
  auto t = m_timers.find(it->second);
  dropped = std::move(t->second.task);
  m_timers.erase(t);
  m_timerKeys.erase(it);
  return true;
}

bool UiLoop::IsTimerArmed(TimerId id) const {
  std::lock_guard lock(m_mutex);
  return m_timerKeys.count(id) != 0;
}

std::size_t UiLoop::ArmedTimerCount() const {
  std::lock_guard lock(m_mutex);
  return m_timers.size();
}

bool UiLoop::NextTimerDue(std::int64_t& due) const {
  std::lock_guard lock(m_mutex);
  if (m_timers.empty()) return false;
  due = m_timers.begin()->first.first;
  return true;
}

UiLoop::OrderKey UiLoop::NextOrderKey() {
  if (t_ordered.active) {
    OrderKey key = t_ordered.key;
    key.push_back(t_ordered.next++);
    return key;
  }
  std::lock_guard lock(m_mutex);
  return OrderKey{g_generation, m_nextOrder++};
}

UiLoop::OrderedTaskScope::OrderedTaskScope(OrderKey key) {
  t_ordered.active = true;
  t_ordered.key = std::move(key);
  t_ordered.next = 0;
}

UiLoop::OrderedTaskScope::~OrderedTaskScope() {
  t_ordered.active = false;
  t_ordered.key.clear();
  t_ordered.next = 0;
}

std::size_t UiLoop::ReleaseHeld() {
  std::map<OrderKey, Task> held;
  {
    std::lock_guard lock(m_mutex);
    held.swap(m_held);
    for (auto& [key, task] : held) m_tasks.push_back(std::move(task));
  }
  if (!held.empty()) m_wake.notify_all();
  return held.size();
}

std::size_t UiLoop::HeldCount() const {
  std::lock_guard lock(m_mutex);
  return m_held.size();
}

bool UiLoop::RunOneTask() {
  Task task;
  {
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty()) return false;
    task = std::move(m_tasks.front());
    m_tasks.pop_front();
  }
  task();
  return true;
}

bool UiLoop::RunOneDueTimer() {
  Task task;
  {
    std::lock_guard lock(m_mutex);
    if (m_timers.empty()) return false;
    const std::int64_t now = m_virtual ? m_virtualNow : RealNow() - m_realBase;
    auto it = m_timers.begin();
    if (it->first.first > now) return false;
    task = std::move(it->second.task);
    m_timerKeys.erase(it->second.id);
    m_timers.erase(it);
  }
  task();
  return true;
}

bool UiLoop::RunIdleHooks() {
  std::vector<Task> hooks;
  {
    std::lock_guard lock(m_mutex);
    hooks.reserve(m_idleHooks.size());
    for (auto& [id, hook] : m_idleHooks) hooks.push_back(hook);
  }
  for (auto& hook : hooks) hook();
  std::lock_guard lock(m_mutex);
  return !m_tasks.empty();
}

std::size_t UiLoop::PumpUntilIdle() {
  std::size_t ran = 0;
  PumpUntilIdleWithin(SIZE_MAX, &ran);
  return ran;
}

bool UiLoop::PumpUntilIdleWithin(std::size_t maxRuns, std::size_t* pRan) {
  AssertUiThread("UiLoop::PumpUntilIdle");
  std::size_t ran = 0, turns = 0;
  const auto within = [&] { return ran + turns < maxRuns; };
  bool idle = false;
  while (within()) {
    bool any = false;
    while (within() && RunOneTask()) { ++ran; any = true; }
    while (within() && RunOneDueTimer()) {
      ++ran;
      any = true;
      while (within() && RunOneTask()) ++ran;
    }
    if (any) continue;
    if (!within()) break;
    ++turns;
    if (!RunIdleHooks()) {
      idle = true;
      break;
    }
  }
  if (pRan) *pRan = ran;
  return idle;
}

void UiLoop::Advance(std::int64_t ms) {
  AssertUiThread("UiLoop::Advance");
  if (ms < 0) ms = 0;
  if (!m_virtual) {
    const std::int64_t end = Now() + ms;
    for (std::int64_t left = ms; left > 0; left = end - Now()) RunSlice(left);
    PumpUntilIdle();
    return;
  }
  std::int64_t target;
  {
    std::lock_guard lock(m_mutex);
    target = m_virtualNow + ms;
  }
  PumpUntilIdle();
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      if (m_timers.empty() || m_timers.begin()->first.first > target) {
        m_virtualNow = target;
        break;
      }
      m_virtualNow = std::max(m_virtualNow, m_timers.begin()->first.first);
    }
    PumpUntilIdle();
  }
  PumpUntilIdle();
}

void UiLoop::RunSlice(std::int64_t maxMs) {
  if (m_virtual) {
    PumpUntilIdle();
    return;
  }
  {
    std::unique_lock lock(m_mutex);
    const std::int64_t now = RealNow() - m_realBase;
    std::int64_t wait = maxMs;
    if (!m_timers.empty()) wait = std::min(wait, std::max<std::int64_t>(0, m_timers.begin()->first.first - now));
    if (m_tasks.empty() && wait > 0)
      m_wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return !m_tasks.empty(); });
  }
  PumpUntilIdle();
}

void UiLoop::AssertUiThread(const char* what) const {
  if (m_threadCheck && !IsUiThread()) {
    std::fprintf(stderr, "lumenfold: %s called off the UI thread\n", what);
    std::abort();
  }
}

void UiLoop::Reset(bool virtualClock) {
  std::deque<Task> tasks;
  std::map<std::pair<std::int64_t, std::uint64_t>, Timer> timers;
  std::map<OrderKey, Task> held;
  std::vector<Task> hooks;
  {
    std::lock_guard lock(m_mutex);
    tasks.swap(m_tasks);
    timers.swap(m_timers);
    held.swap(m_held);
    m_nextOrder = 1;
    ++g_generation;
    m_timerKeys.clear();
    m_virtual = virtualClock;
    m_virtualNow = 0;
    m_realBase = RealNow();
    m_uiThread = std::this_thread::get_id();
    m_threadCheck = false;
    for (auto& [id, hook] : m_resetHooks) hooks.push_back(hook);
  }
  // What the dropped work holds is released outside the lock.
  tasks.clear();
  timers.clear();
  held.clear();
  for (auto& hook : hooks) hook();
}

std::uint64_t UiLoop::AddResetHook(Task hook) {
  std::lock_guard lock(m_mutex);
  const auto id = m_nextHook++;
  m_resetHooks.emplace(id, std::move(hook));
  return id;
}

void UiLoop::RemoveResetHook(std::uint64_t id) {
  std::lock_guard lock(m_mutex);
  m_resetHooks.erase(id);
}

std::uint64_t UiLoop::AddIdleHook(Task hook) {
  std::lock_guard lock(m_mutex);
  const auto id = m_nextHook++;
  m_idleHooks.emplace(id, std::move(hook));
  return id;
}

void UiLoop::RemoveIdleHook(std::uint64_t id) {
  std::lock_guard lock(m_mutex);
  m_idleHooks.erase(id);
}

}  // namespace lx::plat
