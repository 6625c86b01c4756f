// Local times from calendar fields: read back, ordered, weekdays, and
// impossible fields refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/RkTime.h"

namespace {

// Pins the local zone to UTC+8 so that calendar fields and epoch seconds relate in the same way on
// each machine. In the POSIX form of TZ the sign counts westwards, so CST-8 lies eight hours ahead
// of UTC. tzset makes the C library take up the changed variable.
class RkTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
  }
  void TearDown() override {
    ::unsetenv("TZ");
    ::tzset();
  }
};

TEST_F(RkTimeTest, FieldsReadBackOrInvalid) {
  struct Case {
    int in[6];
    bool valid;
    int weekday;
  };
  // An impossible field is refused and not carried over as mktime would do: 29 February 2023 does
  // not become 1 March. A refused time reads 0 in each field. Weekdays count from 1 for Sunday to
  // 7 for Saturday, so 27 December 2026 gives 1 and 3 January 2026 gives 7.
  const Case cases[] = {
      {{2026, 12, 27, 12, 0, 0}, true, 1},  {{2024, 3, 5, 20, 0, 0}, true, 3},  {{2024, 2, 29, 0, 0, 0}, true, 5},
      {{2023, 2, 29, 0, 0, 0}, false, 0},   {{2024, 0, 5, 0, 0, 0}, false, 0},  {{2024, 3, 0, 0, 0, 0}, false, 0},
      {{2024, 13, 1, 0, 0, 0}, false, 0},   {{2024, 4, 31, 0, 0, 0}, false, 0}, {{2024, 1, 1, 24, 0, 0}, false, 0},
      {{2024, 1, 1, 0, 60, 0}, false, 0},   {{0, 1, 1, 0, 0, 0}, false, 0},     {{2026, 1, 3, 23, 59, 59}, true, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.in[0] << "-" << k.in[1] << "-" << k.in[2] << " " << k.in[3] << ":" << k.in[4]);
    const CRkTime t(k.in[0], k.in[1], k.in[2], k.in[3], k.in[4], k.in[5], -1);
    EXPECT_EQ(t.IsValid(), k.valid);
    const std::vector<int> got{t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
    EXPECT_EQ(got, k.valid ? std::vector<int>(k.in, k.in + 6) : std::vector<int>(6, 0));
    EXPECT_EQ(t.GetDayOfWeek(), k.weekday);
  }
}

TEST_F(RkTimeTest, LocalZoneAndOrder) {
  const CRkTime noon(2026, 12, 27, 12, 0, 0);
  // 12:00 in UTC+8 is 04:00 UTC.
  EXPECT_EQ(noon.GetTime() % 86400, 4 * 3600);
  const CRkTime later(2026, 12, 27, 12, 0, 10), nextDay(2026, 12, 28, 0, 0, 0);
  EXPECT_LT(noon, later);
  EXPECT_LT(later, nextDay);
  EXPECT_LT(CRkTime(), noon);
  EXPECT_EQ(CRkTime(2026, 12, 27, 12, 0, 0), noon);
  EXPECT_EQ((later - noon).GetTotalSeconds(), 10);
  EXPECT_EQ((noon - later).GetTotalSeconds(), -10);
  // A difference with an empty time is 0 and not a span of decades, although the empty time sorts
  // before noon.
  EXPECT_EQ((CRkTime() - noon).GetTotalSeconds(), 0);
  EXPECT_EQ(CRkTime(noon.GetTime()).GetHour(), 12);
}

}  // namespace

namespace {

TEST_F(RkTimeTest, NowFollowsTheRunsClockAndAPlatformResetGivesTheRealOneBack) {
  const CRkTime noon(2026, 12, 27, 12, 0, 0);
  std::int64_t seconds = noon.GetTime();
  // The clock reads seconds by reference, so adding 10 moves the next reading. ResetPlatform has
  // to drop it before the local goes out of scope.
  lx::plat::SetRkTimeClock([&seconds] { return seconds; });
  EXPECT_EQ(CRkTime::GetTickCount(), noon);
  seconds += 10;
  const CRkTime later = CRkTime::GetTickCount();
  EXPECT_EQ(later.GetSecond(), 10);
  EXPECT_EQ((later - noon).GetTotalSeconds(), 10);
  lx::plat::ResetPlatform();
  // The reading is held between two calls of time(), so a second that passes during the test does
  // no harm.
  const std::time_t before = std::time(nullptr);
  const CRkTime real = CRkTime::GetTickCount();
  EXPECT_GE(real.GetTime(), before) << "the machine's clock again";
  EXPECT_LE(real.GetTime(), std::time(nullptr));
}

}  // namespace

namespace {

// This test does not use the fixture's zone: the fields are turned into a time and back in the
// same zone. An invalid time and a null format both give empty text.
TEST(RkTimeFormat, WritesTheLocalFieldsAndNothingForAnInvalidTime) {
  struct Case {
    CRkTime time;
    const wchar_t* format;
    std::wstring text;
  } cases[] = {
      {CRkTime(2026, 1, 2, 12, 0, 0), L"%Y/%m/%d", L"2026/01/02"},
      {CRkTime(1999, 12, 31, 23, 59, 58), L"%Y/%m/%d %H:%M:%S", L"1999/12/31 23:59:58"},
      {CRkTime(), L"%Y/%m/%d", L""},
      {CRkTime(2026, 1, 2, 12, 0, 0), nullptr, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(c.time.Format(c.format), c.text);
  }
}

}  // namespace
