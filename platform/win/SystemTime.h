#pragma once
// The system clock as 100-nanosecond ticks since 1601. It follows the UI
// loop's clock from a fixed start, so tests move it with the virtual clock.
#include "com/Types.h"

typedef struct tagFILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
} FILETIME;
using LPFILETIME = FILETIME*;

void GetSystemTimeAsFileTime(LPFILETIME lpTime);

namespace lx::plat {

// The ticks of a FILETIME as one 64-bit number.
inline ULONGLONG FileTimeTicks(const FILETIME& ft) {
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
// The value the clock shows at loop time 0 (2026-01-01 00:00 UTC).
constexpr ULONGLONG kSystemTimeBase = 134116128000000000ULL;

}  // namespace lx::plat
