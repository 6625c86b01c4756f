// The runtime's random numbers and time, with replaceable sources.
#include <gtest/gtest.h>

#include <ctime>

#include "tallow/testing/PlatformFixture.h"
#include "win/CrtRandom.h"

namespace {

class CrtRandomTest : public lx::plat::testing::PlatformFixture {};

TEST_F(CrtRandomTest, ASourceGivesItsValuesInTheRuntimesRange) {
  struct Case {
    int source;
    int rand;
  };
  // The result is the low 15 bits of the source's value: 40000 - 32768 = 7232, and -1, with all
  // bits set, gives 32767 instead of a negative number.
  const Case kCases[] = {{7, 7}, {32767, 32767}, {32768, 0}, {40000, 7232}, {-1, 32767}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    lx::plat::SetCrtRandomSource([n = c.source] { return n; });
    EXPECT_EQ(lx::crt::Rand(), c.rand);
  }
  lx::plat::SetCrtRandomSource(nullptr);
  // With no source set the values cannot be foretold, so only their range is checked.
  for (int i = 0; i < 20; ++i) {
    const int n = lx::crt::Rand();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 32767);
  }
}

TEST_F(CrtRandomTest, SeedsAreRecordedAndTheClockIsReplaceable) {
  lx::crt::Srand(11);
  lx::crt::Srand(12);
  EXPECT_EQ(lx::plat::CrtSeeds(), (std::vector<unsigned int>{11, 12}));
  lx::plat::SetCrtClock([] { return 1700000000LL; });
  EXPECT_EQ(lx::crt::Time64(), 1700000000LL);
  lx::plat::ResetCrt();
  EXPECT_TRUE(lx::plat::CrtSeeds().empty());
  // The fixed 1700000000 lies in the past, so this fails if ResetCrt leaves that clock in place.
  EXPECT_GE(lx::crt::Time64(), static_cast<long long>(std::time(nullptr)) - 5);
}

}  // namespace
