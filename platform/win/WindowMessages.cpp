/*
 * Delivers posted messages and window timers through the UI loop, and answers queries about
 * windows and monitors. Both kinds of message end in SendMessageW, after a check that the window
 * still lives. A repeating timer is a chain of loop timers: each expiry arms the next one and then
 * sends WM_TIMER. Timer records and the monitor list share one mutex, which is not held while a
 * window procedure runs. Hooks drop the records on a loop reset and when a window is destroyed.
 */
#include "win/WindowMessages.h"

#include <map>
#include <mutex>
#include <vector>

#include "basalt/UiLoop.h"
#include "win/WindowEvents.h"

namespace {

// Ordered by window first, so the timers of one window lie next to each other in the map; the
// destroy listener relies on that.
struct TimerKey {
  HWND hWnd;
  UINT_PTR id;
  bool operator<(const TimerKey& o) const { return hWnd != o.hWnd ? hWnd < o.hWnd : id < o.id; }
};

struct State {
  std::mutex mutex;
  // (window, id) -> (loop timer, generation): a restart or a kill makes the
  // pending expiry of the old generation do nothing.
  std::map<TimerKey, std::pair<lx::plat::UiLoop::TimerId, std::uint64_t>> timers;
  // Only grows, also across a loop reset, so an expiry from before the reset cannot match a timer
  // set after it.
  std::uint64_t nextGeneration = 1;
  std::vector<RECT> monitors{RECT{0, 0, 1920, 1080}};
};

State& S() {
  static State* s = new State;
  return *s;
}

// Forgets the records without cancelling loop timers; an expiry that still came would find no
// record and stop.
const bool g_resetHooked = (lx::plat::UiLoop::Instance().AddResetHook([] {
  std::lock_guard g(S().mutex);
  S().timers.clear();
  S().monitors = {RECT{0, 0, 1920, 1080}};
}), true);

// A destroyed window's timers go with it, not at their next expiry.
const bool g_destroyHooked = (lx::plat::AddWindowDestroyedListener([](HWND hWnd) {
  std::vector<lx::plat::UiLoop::TimerId> armed;
  {
    std::lock_guard g(S().mutex);
    // Id 0 is the smallest possible, so this lands on the window's first timer whatever its id.
    auto it = S().timers.lower_bound({hWnd, 0});
    while (it != S().timers.end() && it->first.hWnd == hWnd) {
      // A loop timer id of 0 marks a record that Arm has not filled in yet, so there is nothing to
      // cancel.
      if (it->second.first) armed.push_back(it->second.first);
      it = S().timers.erase(it);
    }
  }
  for (lx::plat::UiLoop::TimerId t : armed) lx::plat::UiLoop::Instance().CancelTimer(t);
}), true);

// Adds the loop timer for one expiry, which calls Arm again with the same generation to keep the
// timer going. The record must already be in the map.
void Arm(HWND hWnd, UINT_PTR id, UINT elapse, std::uint64_t generation) {
  auto& loop = lx::plat::UiLoop::Instance();
  const lx::plat::UiLoop::TimerId t = loop.AddTimer(elapse, [hWnd, id, elapse, generation] {
    {
      std::lock_guard g(S().mutex);
      auto it = S().timers.find({hWnd, id});
      // After a restart from generation 5 to 6, an expiry still carrying 5 ends here and does not
      // arm again.
      if (it == S().timers.end() || it->second.second != generation) return;
      // ResetWindows does not call the destroy listeners, so a record can outlive its window; it
      // is removed here at the next expiry.
      if (!IsWindow(hWnd)) {
        S().timers.erase(it);
        return;
      }
    }
    // Armed again first: the procedure may kill or restart it.
    Arm(hWnd, id, elapse, generation);
    // Runs outside the lock, because the procedure may call SetTimer or KillTimer, which take it.
    SendMessageW(hWnd, WM_TIMER, id, 0);
  });
  std::lock_guard g(S().mutex);
  auto it = S().timers.find({hWnd, id});
  // AddTimer ran without the lock, so the record may have been killed or restarted meanwhile; the
  // id is kept only if the generation still matches.
  if (it != S().timers.end() && it->second.second == generation) it->second.first = t;
}

// The overlap in square pixels; rectangles that merely touch give 0.
LONG Area(const RECT& a, const RECT& b) {
  RECT r;
  if (!IntersectRect(&r, &a, &b)) return 0;
  return (r.right - r.left) * (r.bottom - r.top);
}

// How far the centre of r lies outside m, horizontal plus vertical, and 0 inside. For a monitor of
// 0,0 to 1920,1080 and a rectangle of 2000,100 to 2100,200 the centre is 2050,150, so the answer
// is 130.
LONG Distance(const RECT& m, const RECT& r) {
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const LONG dx = cx < m.left ? m.left - cx : (cx > m.right ? cx - m.right : 0);
  const LONG dy = cy < m.top ? m.top - cy : (cy > m.bottom ? cy - m.bottom : 0);
  return dx + dy;
}

}  // namespace

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hWnd)) return FALSE;
  lx::plat::UiLoop::Instance().Post([hWnd, Msg, wParam, lParam] {
    // Checked again on delivery, since the window may be destroyed between posting and the loop's
    // turn.
    if (IsWindow(hWnd)) SendMessageW(hWnd, Msg, wParam, lParam);
  });
  return TRUE;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (!IsWindow(hWnd) || lpTimerFunc) return 0;
  const UINT elapse = uElapse < 1 ? 1 : uElapse;
  std::uint64_t generation;
  {
    std::lock_guard g(S().mutex);
    auto it = S().timers.find({hWnd, nIDEvent});
    if (it != S().timers.end()) lx::plat::UiLoop::Instance().CancelTimer(it->second.first);
    generation = S().nextGeneration++;
    // The record goes in before Arm runs, because Arm stores the loop timer's id only in a record
    // of its own generation.
    S().timers[{hWnd, nIDEvent}] = {0, generation};
  }
  Arm(hWnd, nIDEvent, elapse, generation);
  return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  lx::plat::UiLoop::TimerId t = 0;
  {
    std::lock_guard g(S().mutex);
    auto it = S().timers.find({hWnd, uIDEvent});
    if (it == S().timers.end()) return FALSE;
    t = it->second.first;
    // With the record gone, an expiry that still fires finds nothing and does not arm again.
    S().timers.erase(it);
  }
  if (t) lx::plat::UiLoop::Instance().CancelTimer(t);
  return TRUE;
}

HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
  // Walks a snapshot in creation order, so the oldest match wins and the calls below can take the
  // table locks.
  for (HWND h : lx::plat::LiveWindows()) {
    // GetParent also answers an owner, so owned windows are passed over along with children.
    if (GetParent(h) || lx::plat::IsMessageOnlyWindow(h)) continue;
    if (lpClassName && lx::plat::WindowClassName(h) != lpClassName) continue;
    if (lpWindowName) {
      wchar_t title[512] = {};
      GetWindowTextW(h, title, 512);
      if (std::wstring(title) != lpWindowName) continue;
    }
    return h;
  }
  return nullptr;
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT, UINT, DWORD_PTR* lpdwResult) {
  // Set first so that a failed call leaves 0 there. The return value only says whether the message
  // was sent; the procedure's answer goes into lpdwResult.
  if (lpdwResult) *lpdwResult = 0;
  if (!IsWindow(hWnd)) return 0;
  const LRESULT r = SendMessageW(hWnd, Msg, wParam, lParam);
  if (lpdwResult) *lpdwResult = static_cast<DWORD_PTR>(r);
  return 1;
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
  std::lock_guard g(S().mutex);
  const auto& m = S().monitors;
  if (!lprc || m.empty()) return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : reinterpret_cast<HMONITOR>(1);
  // Holds the handle, index plus one, so 0 means that no monitor overlaps.
  std::size_t best = 0;
  LONG bestArea = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const LONG a = Area(m[i], *lprc);
    // A strict comparison: on equal overlap the earlier monitor stays chosen.
    if (a > bestArea) {
      bestArea = a;
      best = i + 1;
    }
  }
  if (best) return reinterpret_cast<HMONITOR>(best);
  if (dwFlags == MONITOR_DEFAULTTONULL) return nullptr;
  if (dwFlags == MONITOR_DEFAULTTOPRIMARY) return reinterpret_cast<HMONITOR>(1);
  // Reached only without any overlap. It starts at the first monitor, which also wins ties.
  std::size_t nearest = 1;
  for (std::size_t i = 1; i < m.size(); ++i)
    if (Distance(m[i], *lprc) < Distance(m[nearest - 1], *lprc)) nearest = i + 1;
  return reinterpret_cast<HMONITOR>(nearest);
}

HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags) {
  RECT rc;
  if (!GetWindowRect(hWnd, &rc)) return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : reinterpret_cast<HMONITOR>(1);
  return MonitorFromRect(&rc, dwFlags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, MONITORINFO* lpmi) {
  if (!lpmi || lpmi->cbSize != sizeof(MONITORINFO)) return FALSE;
  std::lock_guard g(S().mutex);
  const auto index = reinterpret_cast<std::uintptr_t>(hMonitor);
  // Handles run from 1 to the number of monitors, so null and handles beyond a shortened list are
  // refused.
  if (index < 1 || index > S().monitors.size()) return FALSE;
  lpmi->rcMonitor = S().monitors[index - 1];
  // No task bar is modelled, so the work area is the whole monitor.
  lpmi->rcWork = lpmi->rcMonitor;
  lpmi->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  if (!lpwndpl || !IsWindow(hWnd)) return FALSE;
  // Only this rectangle and showCmd are written; the other fields keep the caller's values.
  GetWindowRect(hWnd, &lpwndpl->rcNormalPosition);
  lpwndpl->showCmd = IsIconic(hWnd) ? SW_SHOWMINIMIZED : (IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  return TRUE;
}

namespace lx::plat {

void SetMonitors(const std::vector<RECT>& monitors) {
  std::lock_guard g(S().mutex);
  // An empty list brings back the default monitor, so there is always a primary one to fall back
  // on.
  S().monitors = monitors.empty() ? std::vector<RECT>{RECT{0, 0, 1920, 1080}} : monitors;
}

std::size_t WindowTimerCount(HWND hWnd) {
  std::lock_guard g(S().mutex);
  std::size_t n = 0;
  for (const auto& [k, v] : S().timers) n += k.hWnd == hWnd;
  return n;
}

}  // namespace lx::plat
