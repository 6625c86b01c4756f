// The local date: the real clock, or a date the test fixes with its week day.
#include "win/LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTimeTest, AFixedDateCarriesItsWeekDayUntilCleared) {
  struct Case {
    int y, m, d;
    WORD weekDay;  // 0 Sunday
  };
  const Case cases[] = {{2026, 12, 27, 0}, {2026, 12, 21, 1}, {2024, 2, 29, 4}, {2027, 1, 2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    lx::plat::SetLocalDate(c.y, c.m, c.d);
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(c.y, t.wYear);
    EXPECT_EQ(c.m, t.wMonth);
    EXPECT_EQ(c.d, t.wDay);
    EXPECT_EQ(c.weekDay, t.wDayOfWeek);
  }
  lx::plat::ClearLocalDate();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_GE(now.wYear, 2024);
  EXPECT_LE(now.wDayOfWeek, 6);
  GetLocalTime(nullptr);
}

}  // namespace
