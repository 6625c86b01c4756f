#include "ColumnSupport/StatEventHelpers.h"

#include <gtest/gtest.h>

#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class StatEventHelpersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(StatEventHelpersTest, EventTwelveCarriesTheTextAsItIs) {
  ReportStatEvent12(L"cmd=1&cid=c");
  ReportStatEvent12(CString());
  const auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].type, 12);
  EXPECT_EQ(reports[0].text, L"cmd=1&cid=c");
  EXPECT_EQ(reports[1].type, 12);
  EXPECT_EQ(reports[1].text, L"");
  lx::plat::SetStatisticAvailable(false);
  ReportStatEvent12(L"x");
  EXPECT_EQ(lx::plat::StatisticReports().size(), 2u);
}

TEST_F(StatEventHelpersTest, FeedsAndColumnPageNeedsExactlyOne) {
  lx::plat::RegisterDromelDataManager();
  lx::plat::SetChannelAttribute(L"a", L"IsFeedsAndColumn", L"1");
  lx::plat::SetChannelAttribute(L"b", L"IsFeedsAndColumn", L"11");
  lx::plat::SetChannelAttribute(L"c", L"IsFeedsAndColumn", L"");
  lx::plat::SetChannelAttribute(L"d", L"other", L"1");
  EXPECT_TRUE(IsFeedsAndColumnPage(CComBSTR(L"a")));
  for (const wchar_t* id : {L"b", L"c", L"d", L"none"}) EXPECT_FALSE(IsFeedsAndColumnPage(CComBSTR(id)));
}

}  // namespace
