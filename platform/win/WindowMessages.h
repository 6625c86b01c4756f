#pragma once
// Posted messages, window timers, finding windows by class, sending with a
// time-out and the monitors, over the window stand-in. Posted messages and
// timer messages reach the window procedure on the UI loop (timers on its
// clock), and only while the window lives.
#include "win/WindowClasses.h"

constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_USER = 0x0400;
using PVOID = void*;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct COPYDATASTRUCT {
  ULONG_PTR dwData = 0;
  DWORD cbData = 0;
  PVOID lpData = nullptr;
};

// Queued for the window; FALSE for a handle that is no window.
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A window timer: WM_TIMER with the id as wParam every uElapse ms (at least
// 1) until killed or the window goes. The same id again restarts it. Timer
// procedures are not offered (null only); answers the id, 0 on failure.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// The first top-level window (not message-only) made of the class, with the
// title when one is given.
HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
// Sends at once (the stand-in's procedures never hang); 0 for a handle that
// is no window.
LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult);

// Monitors: the primary one at 0,0 (1920x1080 unless the host or a test sets
// others); a monitor handle is its index from 1.
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
// The caller sets cbSize, as on the system; a record left as made (0) is
// refused.
struct MONITORINFO {
  DWORD cbSize = 0;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags = 0;
};
static_assert(sizeof(MONITORINFO) == 40, "the system's record is 40 bytes");
constexpr DWORD MONITORINFOF_PRIMARY = 1;
HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags);
// FALSE for an unknown monitor or a cbSize other than the structure's.
BOOL GetMonitorInfoW(HMONITOR hMonitor, MONITORINFO* lpmi);

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
// The normal position is the window's rectangle (the stand-in keeps no
// other); showCmd follows its minimised and maximised state.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);

namespace lx::plat {
// The monitors, the first the primary one.
void SetMonitors(const std::vector<RECT>& monitors);
// The windows' pending posted messages and timers go with ResetWindows.
std::size_t WindowTimerCount(HWND hWnd);
}  // namespace lx::plat
