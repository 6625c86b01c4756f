// The runtime's random numbers and time in a host run: the same from run to
// run, and the virtual clock's time on the catalogue's date.
#include "RepeatableRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/CrtRandom.h"

namespace {

class RepeatableRuntimeTest : public lx::plat::testing::PlatformFixture {};

// Both runs in the test below go through this same reseeding and draw eight numbers, so their
// lists can be compared whole.
std::vector<int> FirstNumbers() {
  std::vector<int> numbers;
  lx::crt::Srand(static_cast<unsigned>(std::time(nullptr)));  // a seed from the real time changes nothing
  for (int i = 0; i < 8; ++i) numbers.push_back(lx::crt::Rand());
  return numbers;
}

// The second call must start the sequence over: without a restart the next eight numbers would
// follow on from the first eight.
TEST_F(RepeatableRuntimeTest, EveryRunDrawsTheSameNumbers) {
  lx::host::UseRepeatableRuntime(std::nullopt);
  const std::vector<int> first = FirstNumbers();
  lx::host::UseRepeatableRuntime(std::nullopt);
  EXPECT_EQ(FirstNumbers(), first);
  // Equal lists alone would also come from a generator stuck on one value, so more than four of
  // the eight must differ.
  std::set<int> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 4u);
  for (int n : first) {
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 32768);
  }
}

// The dates include a leap day and a July day, where summer time may apply.
TEST_F(RepeatableRuntimeTest, TheTimeIsTheDatesNoonPlusTheVirtualClock) {
  struct Case {
    std::array<int, 3> date;
  };
  for (const Case& c : {Case{{2026, 12, 27}}, Case{{2000, 2, 29}}, Case{{2031, 7, 1}}}) {
    SCOPED_TRACE(c.date[0] * 10000 + c.date[1] * 100 + c.date[2]);
    // The loop is one shared instance whose clock the previous case moved on by more than a day,
    // so it is reset before the date is set.
    lx::plat::UiLoop::Instance().Reset(true);
    lx::host::UseRepeatableRuntime(c.date);
    std::tm noon{};
    noon.tm_year = c.date[0] - 1900;
    noon.tm_mon = c.date[1] - 1;
    noon.tm_mday = c.date[2];
    noon.tm_hour = 12;
    // With -1 mktime works out itself whether summer time holds on that date, so noon is local
    // noon.
    noon.tm_isdst = -1;
    const long long llNoon = static_cast<long long>(std::mktime(&noon));
    EXPECT_EQ(lx::crt::Time64(), llNoon);
    EXPECT_EQ(CRkTime::GetTickCount().GetTime(), llNoon) << "the base library's time too";
    // Only whole seconds count: 5999 ms gives 5. The next step brings the clock to 86405999 ms,
    // which gives 86405.
    lx::plat::UiLoop::Instance().Advance(5999);
    EXPECT_EQ(lx::crt::Time64(), llNoon + 5);
    EXPECT_EQ(CRkTime::GetTickCount().GetTime(), llNoon + 5);
    lx::plat::UiLoop::Instance().Advance(86400000);
    EXPECT_EQ(lx::crt::Time64(), llNoon + 86405);
    EXPECT_EQ(CRkTime::GetTickCount().GetTime(), llNoon + 86405);
  }
}

// The second call has to take back the date set by the first. The 5 seconds allow for the real
// clock moving on between the reads.
TEST_F(RepeatableRuntimeTest, WithoutADateTheTimeStaysReal) {
  lx::host::UseRepeatableRuntime({{2026, 12, 27}});
  lx::host::UseRepeatableRuntime(std::nullopt);
  const long long llReal = static_cast<long long>(std::time(nullptr));
  EXPECT_LE(std::llabs(lx::crt::Time64() - llReal), 5);
  EXPECT_LE(std::llabs(static_cast<long long>(CRkTime::GetTickCount().GetTime()) - llReal), 5);
}

}  // namespace
