#pragma once
// Clock calls of the host: the tick count follows the UI loop's clock (so
// tests move it with the virtual clock); the wall clock is the real one.
#include "com/Types.h"

// Milliseconds on the UI loop's clock.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

namespace lx::plat {

// Seconds since 1970 on the real clock.
long long UnixTimeSeconds();

// Nanoseconds on the monotonic clock (any epoch: only differences count).
// Under the virtual loop clock it is that clock, which moves in whole
// milliseconds; under the real one it is the system's steady clock.
long long MonotonicNanoseconds();

}  // namespace lx::plat
