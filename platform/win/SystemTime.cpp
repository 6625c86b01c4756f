/*
 * Answers the system time from the UI loop's clock as a FILETIME, whose two halves FileTimeTicks
 * joins again.
 */
#include "win/SystemTime.h"

#include "basalt/UiLoop.h"

void GetSystemTimeAsFileTime(LPFILETIME lpTime) {
  if (!lpTime) return;
  const auto now = lx::plat::UiLoop::Instance().Now();
  // One millisecond is 10,000 ticks, so loop time 5 adds 50,000; a negative time counts as 0.
  const ULONGLONG ticks = lx::plat::kSystemTimeBase + static_cast<ULONGLONG>(now < 0 ? 0 : now) * 10000ULL;
  lpTime->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFULL);
  lpTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}
