/*
 * Tick counts come from the UI loop, Unix time from the real clock, and only the monotonic clock
 * switches between the two.
 */
#include "win/Time.h"

#include <chrono>

#include "basalt/UiLoop.h"

// Keeps the low 32 bits, so the count wraps to 0 after 4,294,967,295 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() {
  const auto now = lx::plat::UiLoop::Instance().Now();
  return now < 0 ? 0 : static_cast<ULONGLONG>(now);
}

namespace lx::plat {

long long UnixTimeSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

long long MonotonicNanoseconds() {
  using namespace std::chrono;
  const UiLoop& loop = UiLoop::Instance();
  // Loop time 3 (ms) becomes 3,000,000 ns.
  if (loop.IsVirtual()) return loop.Now() * 1000000;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace lx::plat
