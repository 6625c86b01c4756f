#include "AccountPage/UserActionReporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using Texts = std::vector<std::wstring>;

class UserActionReporterTest : public lx::plat::testing::PlatformFixture {
 protected:
  static Texts Last() {
    const auto reports = lx::plat::StatisticReports();
    return reports.empty() ? Texts{} : reports.back().texts;
  }
};

TEST_F(UserActionReporterTest, LeadsEveryReportWithItsContext) {
  const CUserActionReporter reporter(L"channel_list_page", L"tv", L"m1");
  reporter.Report(L"tv", L"", L"点击放映厅引导", L"click", L"放映厅引导曝光");
  EXPECT_EQ(Last(), (Texts{L"channel_list_page", L"tv", L"", L"点击放映厅引导", L"click", L"放映厅引导曝光"}));

  reporter.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  EXPECT_EQ(Last(), (Texts{L"channel_list_page", L"tv", L"m1", L"下载", L"click", L"hover_brief"}));
  EXPECT_EQ(lx::plat::StatisticReports().size(), 2u);
}

// A null text of the context reaches the statistics object as null, an
// empty one as an empty text.
TEST_F(UserActionReporterTest, ANullContextTextStaysNull) {
  using Nulls = std::vector<bool>;
  const CUserActionReporter nulls(nullptr, nullptr, nullptr);
  nulls.Report(L"account_page", L"content_area", L"向下拖动", L"click", L"account_page");
  auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].nullTexts, (Nulls{true, false, false, false, false, false}));
  EXPECT_EQ(reports[0].texts[0], L"");
  nulls.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].nullTexts, (Nulls{true, true, true, false, false, false}));

  const CUserActionReporter empties(L"", L"", L"");
  empties.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].nullTexts, Nulls(6, false));
}

// A context text that cannot be copied raises E_OUTOFMEMORY and leaves no
// text behind; a null one needs no copy.
TEST_F(UserActionReporterTest, AContextTextThatCannotBeCopiedRaises) {
  struct Case {
    const wchar_t* first;
    int failing;
    HRESULT raised;
  } cases[] = {{L"page", 1, E_OUTOFMEMORY}, {L"", 1, E_OUTOFMEMORY}, {nullptr, 1, S_OK}, {L"page", 0, S_OK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first ? c.first : L"(null)");
    const long nBefore = lx::com::LiveBstrCount();
    HRESULT hr = S_OK;
    lx::com::FailBstrAllocations(c.failing);
    try {
      const CUserActionReporter reporter(c.first, nullptr, nullptr);
    } catch (HRESULT e) {
      hr = e;
    }
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(hr, c.raised);
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  }
}

}  // namespace
