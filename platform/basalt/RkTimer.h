#pragma once
// Timers of the base library, on the UI loop's clock.
//
// A timer is keyed by (callback, id). Arming a key that is still armed
// replaces the earlier timer. Each expiry calls OnTimer(id) on the UI thread.
// An interval arms itself again after its OnTimer unless OnTimer erased it
// or armed the same key anew. Erasing a timer inside its own OnTimer is safe.
//
// While a timer is armed the service holds a counted reference to its
// callback (and one more for the length of each OnTimer call), so an armed
// callback stays alive; EraseTimerCallback drops the reference. A callback
// whose AddRef/Release do not count must erase its timers before it dies.
#include "com/Unknown.h"

struct IRkTimerCallback : IUnknown {
  STDMETHOD(OnTimer)(UINT nTimerId) = 0;
};
LX_DECLARE_IID(IRkTimerCallback, "{0AB2C872-5004-4948-83F6-B1D965D446F4}");

namespace RkTimer {
// One expiry nMilliseconds from now. E_POINTER without a callback.
HRESULT SetTimeout(UINT nMilliseconds, IRkTimerCallback* pCallback, UINT nTimerId);
// Every nMilliseconds (at least 1) from now until erased.
HRESULT SetInterval(UINT nMilliseconds, IRkTimerCallback* pCallback, UINT nTimerId);
// Removes the callback's timer nTimerId; 0 removes all of its timers.
// S_FALSE when nothing was armed.
HRESULT EraseTimerCallback(IRkTimerCallback* pCallback, UINT nTimerId);
}  // namespace RkTimer

namespace lx::plat {
// Whether (callback, id) is armed, and how many timers a callback has armed.
bool IsRkTimerArmed(IRkTimerCallback* pCallback, UINT nTimerId);
int RkTimerCount(IRkTimerCallback* pCallback);
}  // namespace lx::plat
