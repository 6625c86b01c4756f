#include "basalt/RkTimer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "basalt/UiLoop.h"

namespace {

using lx::plat::UiLoop;
using Key = std::pair<IRkTimerCallback*, UINT>;

// Armed timers by (callback, id). Each entry owns one reference to its
// callback. A generation number tells a loop timer that was replaced or
// erased from the current one.
class TimerService {
 public:
  static TimerService& Get() {
    // Never destroyed: timers may be erased by objects dying at exit.
    static TimerService* service = new TimerService;
    return *service;
  }

  HRESULT Arm(UINT ms, IRkTimerCallback* cb, UINT id, bool interval) {
    if (!cb) return E_POINTER;
    if (interval && ms == 0) ms = 1;
    cb->AddRef();
    IRkTimerCallback* old = nullptr;
    {
      std::lock_guard lock(m_mutex);
      const Key key{cb, id};
      auto it = m_entries.find(key);
      if (it != m_entries.end()) {
        UiLoop::Instance().CancelTimer(it->second.loopId);
        old = it->second.cb;
      } else {
        it = m_entries.emplace(key, Entry{}).first;
      }
      Entry& e = it->second;
      e.cb = cb;
      e.period = interval ? ms : 0;
      e.gen = m_nextGen++;
      e.loopId = Schedule(ms, key, e.gen);
    }
    if (old) old->Release();
    return S_OK;
  }

  HRESULT Erase(IRkTimerCallback* cb, UINT id) {
    if (!cb) return E_POINTER;
    std::vector<IRkTimerCallback*> refs;
    {
      std::lock_guard lock(m_mutex);
      auto it = id ? m_entries.find(Key{cb, id}) : m_entries.lower_bound(Key{cb, 0});
      while (it != m_entries.end() && it->first.first == cb && (id == 0 || it->first.second == id)) {
        UiLoop::Instance().CancelTimer(it->second.loopId);
        refs.push_back(it->second.cb);
        it = m_entries.erase(it);
      }
    }
    for (auto* r : refs) r->Release();
    return refs.empty() ? S_FALSE : S_OK;
  }

  bool IsArmed(IRkTimerCallback* cb, UINT id) {
    std::lock_guard lock(m_mutex);
    return m_entries.count(Key{cb, id}) != 0;
  }

  int Count(IRkTimerCallback* cb) {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (auto it = m_entries.lower_bound(Key{cb, 0}); it != m_entries.end() && it->first.first == cb; ++it) ++n;
    return n;
  }

 private:
  struct Entry {
    IRkTimerCallback* cb = nullptr;
    UINT period = 0;
    std::uint64_t gen = 0;
    UiLoop::TimerId loopId = 0;
  };

  TimerService() {
    // A loop reset drops its timers; the entries and their references go too.
    UiLoop::Instance().AddResetHook([this] { DropAll(); });
  }

  UiLoop::TimerId Schedule(UINT ms, Key key, std::uint64_t gen) {
    return UiLoop::Instance().AddTimer(ms, [this, key, gen] { Fire(key, gen); });
  }

  void Fire(Key key, std::uint64_t gen) {
    IRkTimerCallback* cb = nullptr;
    IRkTimerCallback* armedRef = nullptr;
    {
      std::lock_guard lock(m_mutex);
      auto it = m_entries.find(key);
      if (it == m_entries.end() || it->second.gen != gen) return;
      cb = it->second.cb;
      cb->AddRef();  // alive for the call, whatever OnTimer erases
      if (it->second.period) {
        // Armed again now; an erase or a new arming inside OnTimer undoes it.
        it->second.loopId = Schedule(it->second.period, key, gen);
      } else {
        armedRef = it->second.cb;
        m_entries.erase(it);
      }
    }
    if (armedRef) armedRef->Release();
    cb->OnTimer(key.second);
    cb->Release();
  }

  void DropAll() {
    std::map<Key, Entry> entries;
    {
      std::lock_guard lock(m_mutex);
      entries.swap(m_entries);
    }
    for (auto& [key, e] : entries) e.cb->Release();
  }

  std::mutex m_mutex;
  std::map<Key, Entry> m_entries;
  std::uint64_t m_nextGen = 1;
};

}  // namespace

namespace RkTimer {

HRESULT SetTimeout(UINT nMilliseconds, IRkTimerCallback* pCallback, UINT nTimerId) {
  return TimerService::Get().Arm(nMilliseconds, pCallback, nTimerId, false);
}

HRESULT SetInterval(UINT nMilliseconds, IRkTimerCallback* pCallback, UINT nTimerId) {
  return TimerService::Get().Arm(nMilliseconds, pCallback, nTimerId, true);
}

HRESULT EraseTimerCallback(IRkTimerCallback* pCallback, UINT nTimerId) {
  return TimerService::Get().Erase(pCallback, nTimerId);
}

}  // namespace RkTimer

namespace lx::plat {

bool IsRkTimerArmed(IRkTimerCallback* pCallback, UINT nTimerId) { return TimerService::Get().IsArmed(pCallback, nTimerId); }

int RkTimerCount(IRkTimerCallback* pCallback) { return TimerService::Get().Count(pCallback); }

}  // namespace lx::plat
