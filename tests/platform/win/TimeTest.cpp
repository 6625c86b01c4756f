// The monotonic clock in nanoseconds: the UI loop's clock, virtual or real.
#include "win/Time.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"

namespace {

using lx::plat::UiLoop;

// Leaves the loop on the virtual clock for whatever runs next.
struct VirtualClockAfter {
  // Done in a destructor so that it happens however the test body ends. Reset(true) selects the
  // virtual clock and Reset(false) the real one.
  ~VirtualClockAfter() { UiLoop::Instance().Reset(true); }
};

TEST(TimeTest, UnderTheVirtualClockNanosecondsMoveWithTheLoopsMilliseconds) {
  VirtualClockAfter restore;
  struct Case {
    long long advanceMs;
    long long expectedNs;
  };
  const Case cases[] = {{0, 0}, {1, 1000000}, {999, 999000000}, {1500, 1500000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.advanceMs);
    UiLoop::Instance().Reset(true);
    // Starts away from zero, so the differences below are measured from a real offset: 250 ms is
    // 250000000 ns.
    UiLoop::Instance().Advance(250);
    const long long nStart = lx::plat::MonotonicNanoseconds();
    EXPECT_EQ(250LL * 1000000, nStart);
    const ULONGLONG nStartTick = GetTickCount64();
    UiLoop::Instance().Advance(c.advanceMs);
    EXPECT_EQ(c.expectedNs, lx::plat::MonotonicNanoseconds() - nStart);
    EXPECT_EQ(static_cast<ULONGLONG>(c.advanceMs), GetTickCount64() - nStartTick);
  }
}

TEST(TimeTest, UnderTheRealClockNanosecondsKeepWhatIsBelowAMillisecond) {
  VirtualClockAfter restore;
  UiLoop::Instance().Reset(false);
  long long nLast = lx::plat::MonotonicNanoseconds();
  // A clock that counted whole milliseconds would give only multiples of 1000000, so one reading
  // with a remainder is proof. A single reading may be such a multiple by chance, hence up to 1000
  // more tries, which also check that time never runs backwards.
  bool bSubMillisecond = nLast % 1000000 != 0;
  for (int i = 0; i < 1000 && !bSubMillisecond; ++i) {
    const long long n = lx::plat::MonotonicNanoseconds();
    EXPECT_GE(n, nLast);
    bSubMillisecond = n % 1000000 != 0;
    nLast = n;
  }
  EXPECT_TRUE(bSubMillisecond);
}

}  // namespace
