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

}  // namespace
