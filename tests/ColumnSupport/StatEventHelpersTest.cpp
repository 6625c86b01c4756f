/*
 * Checks what the two helpers exchange with the platform layer. ReportStatEvent12 is judged by the
 * reports the platform records, and IsFeedsAndColumnPage by channel attributes stored beforehand
 * under a page id. The second test therefore has to register the data manager and store its
 * attributes before it asks anything.
 */
#include "ColumnSupport/StatEventHelpers.h"

#include <gtest/gtest.h>

#include <string>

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
  // With the statistic service off, the call has to drop its event and return normally, so the
  // count stays at the two reports made above.
  lx::plat::SetStatisticAvailable(false);
  ReportStatEvent12(L"x");
  EXPECT_EQ(lx::plat::StatisticReports().size(), 2u);
}

// The whole value must equal "1" as the user's locale compares texts; the
// collator ignores control and zero-width characters, but texts that differ
// in their code units are never equal, so such a value is not "1".
TEST_F(StatEventHelpersTest, FeedsAndColumnPageNeedsExactlyOne) {
  struct Case {
    const char* name;
    const wchar_t* pszPage;
    std::wstring key;
    std::wstring value;
    bool expected;
  };
  const Case kCases[] = {
      {"one", L"a", L"IsFeedsAndColumn", L"1", true},
      {"zero", L"b", L"IsFeedsAndColumn", L"0", false},
      {"empty", L"c", L"IsFeedsAndColumn", L"", false},
      {"one with an ignorable control character", L"d", L"IsFeedsAndColumn", std::wstring(L"1\x0001"), false},
      {"one with a zero-width space", L"e", L"IsFeedsAndColumn", std::wstring(L"1\x200B"), false},
      {"eleven", L"f", L"IsFeedsAndColumn", L"11", false},
      {"another key", L"g", L"other", L"1", false},
  };
  lx::plat::RegisterDromelDataManager();
  // Every row is stored under its own page id before the first query, so an answer taken from
  // another page's entry shows up as a wrong result.
  for (const Case& c : kCases) lx::plat::SetChannelAttribute(c.pszPage, c.key, c.value);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsFeedsAndColumnPage(CComBSTR(c.pszPage)), c.expected);
  }
  // A page with nothing stored and a null page id both have to answer false.
  EXPECT_FALSE(IsFeedsAndColumnPage(CComBSTR(L"none")));
  EXPECT_FALSE(IsFeedsAndColumnPage(CComBSTR()));
}

}  // namespace
