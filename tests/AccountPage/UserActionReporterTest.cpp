#include "AccountPage/UserActionReporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using Texts = std::vector<std::wstring>;

BSTR Text(const wchar_t* psz) { return SysAllocString(psz); }

class UserActionReporterTest : public lx::plat::testing::PlatformFixture {
 protected:
  static Texts Last() {
    const auto reports = lx::plat::StatisticReports();
    return reports.empty() ? Texts{} : reports.back().texts;
  }
};

// The reporter takes the texts it is given and frees them: after it is
// gone no text is left alive (ASan sees a text freed twice).
TEST_F(UserActionReporterTest, LeadsEveryReportWithItsContextAndFreesTheTextsItTakes) {
  const long nBefore = lx::com::LiveBstrCount();
  {
    const CUserActionReporter reporter(Text(L"channel_list_page"), Text(L"tv"), Text(L"m1"));
    reporter.Report(Text(L"tv"), Text(L""), Text(L"点击放映厅引导"), Text(L"click"), Text(L"放映厅引导曝光"));
    EXPECT_EQ(Last(), (Texts{L"channel_list_page", L"tv", L"", L"点击放映厅引导", L"click", L"放映厅引导曝光"}));
    // The context's own three texts are the only ones the reporter keeps.
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore + 3);

    reporter.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
    EXPECT_EQ(Last(), (Texts{L"channel_list_page", L"tv", L"m1", L"下载", L"click", L"hover_brief"}));
    EXPECT_EQ(lx::plat::StatisticReports().size(), 2u);
  }
  EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
}

// Report frees its five texts also when no report goes out.
TEST_F(UserActionReporterTest, AReportThatSendsNothingStillFreesItsTexts) {
  const CUserActionReporter reporter(Text(L"channel_page"), nullptr, nullptr);
  lx::plat::SetStatisticAvailable(false);
  const long nBefore = lx::com::LiveBstrCount();
  reporter.Report(Text(L"account_page"), Text(L"content_area"), Text(L"向下拖动"), Text(L"click"),
                  Text(L"account_page"));
  EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  lx::plat::SetStatisticAvailable(true);
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
}

// A null text of the context reaches the statistics object as null, an
// empty one as an empty text; so do the texts of a report.
TEST_F(UserActionReporterTest, ANullTextStaysNull) {
  using Nulls = std::vector<bool>;
  const CUserActionReporter nulls(nullptr, nullptr, nullptr);
  nulls.Report(Text(L"account_page"), Text(L"content_area"), Text(L"向下拖动"), Text(L"click"), nullptr);
  auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].nullTexts, (Nulls{true, false, false, false, false, true}));
  EXPECT_EQ(reports[0].texts[0], L"");
  nulls.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].nullTexts, (Nulls{true, true, true, false, false, false}));

  const CUserActionReporter empties(Text(L""), Text(L""), Text(L""));
  empties.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].nullTexts, Nulls(6, false));
}

// A context text that cannot be copied raises E_OUTOFMEMORY; the text
// given is freed all the same and no copy is left behind. A null one
// needs no copy.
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
    BSTR bstrFirst = Text(c.first);
    lx::com::FailBstrAllocations(c.failing);
    try {
      const CUserActionReporter reporter(bstrFirst, nullptr, nullptr);
    } catch (HRESULT e) {
      hr = e;
    }
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(hr, c.raised);
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  }
}

}  // namespace
