/*
 * Checks the query text behind a channel page's reports, and when a page sends its load time and
 * exposure texts. The first tests call the report helpers directly and compare whole strings, so
 * field order and percent-encoding both count. The later ones drive fixture-built pages and read
 * back what the recorders in lx::plat collected. Those recorders accumulate, so a test that counts
 * entries depends on what was sent or cleared before it.
 */
#include "ColumnSupport/ChannelPageReports.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "tallow/ElementReporter.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "win/FileMapping.h"

namespace {

class ChannelPageReportsTest : public lx::plat::testing::PlatformFixture {
 protected:
  // With a null pszReport the item has no item_report key at all, which is a different case from
  // L"", where the key exists and holds an empty string.
  CComPtr<IRkData> Item(const wchar_t* pszReport) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    if (pszReport) sp->SetString(L"item_report", pszReport);
    return sp;
  }
};

TEST_F(ChannelPageReportsTest, ItemReportPairsAreAppendedWithKeyAndValueEncoded) {
  struct Case {
    const wchar_t* report;
    const wchar_t* appended;
  };
  const Case cases[] = {
      {L"a:1|b:2", L"&a=1&b=2"},
      {L"a:1||b", L"&a=1"},                  // empty piece and a piece without ':' skipped
      {L"k:|:v", L""},                       // empty key or value
      {L"k:v:w", L"&k=v%3Aw"},               // split at the first ':'
      {L"x:1&cmd=9#f", L"&x=1%26cmd%3D9%23f"},  // a value cannot add parameters
      {L"a&b:1|c=d:2|ok_key-1.x:3", L"&a%26b=1&c%3Dd=2&ok_key-1.x=3"},  // a key cannot add parameters
      {L"\u6765\u6e90:x|my key:y", L"&%E6%9D%A5%E6%BA%90=x&my%20key=y"},  // non-ASCII and spaced keys kept
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.report));
    // Starting from a non-empty query shows that the pairs are added behind existing text. For
    // "a:1|b:2" the result must be "cmd=1&a=1&b=2", and a report with no usable pair must leave
    // "cmd=1" as it was.
    CString strReport(L"cmd=1");
    AppendItemReport(Item(c.report), strReport);
    EXPECT_EQ(std::wstring(strReport.GetString()), std::wstring(L"cmd=1") + c.appended);
  }
  CString strReport(L"q");
  // Neither a null item nor an item without item_report may touch the text, not even with a
  // trailing '&'.
  AppendItemReport(nullptr, strReport);
  AppendItemReport(Item(nullptr), strReport);
  EXPECT_EQ(std::wstring(strReport.GetString()), L"q");
}

TEST_F(ChannelPageReportsTest, SplitKeepsEmptyPiecesAndAnswersFromItsCache) {
  std::list<CString> first, second;
  SplitTextCached(L"a||b", L"|", first);
  ASSERT_EQ(first.size(), 3u);
  auto it = first.begin();
  EXPECT_EQ(std::wstring(it->GetString()), L"a");
  EXPECT_TRUE((++it)->IsEmpty());
  EXPECT_EQ(std::wstring((++it)->GetString()), L"b");
  // A leftover element makes the repeated call tell replacing from appending: appending would give
  // four entries instead of the three in first.
  second.push_back(L"stale");
  SplitTextCached(L"a||b", L"|", second);
  EXPECT_EQ(second, first) << "the cached list replaces what the caller held";
  std::list<CString> other;
  SplitTextCached(L"a||b", L",", other);
  ASSERT_EQ(other.size(), 1u) << "another separator is another cache entry";
  EXPECT_EQ(std::wstring(other.front().GetString()), L"a||b");
}

TEST_F(ChannelPageReportsTest, PageLoadTimeQueryKeepsItsFieldOrder) {
  ReportPageLoadTime(L"", 1234, 3, 0);
  EXPECT_TRUE(lx::plat::StatisticReports().empty()) << "no page id, no report";
  ReportPageLoadTime(L"choice", 1234, 3, 0);
  // The page id is encoded like any other value, so "a&b" has to arrive as str_1=a%26b and cannot
  // open a new parameter.
  ReportPageLoadTime(L"a&b", 1, 3, 0);
  auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].type, 5);
  EXPECT_EQ(reports[0].text, L"int_1=1234&int_2=3&int_3=0&cmd=277&str_1=choice&");
  EXPECT_EQ(reports[1].text, L"int_1=1&int_2=3&int_3=0&cmd=277&str_1=a%26b&");
  // With the statistic switched off the call is dropped, so the count stays at the two reports
  // recorded above.
  lx::plat::SetStatisticAvailable(false);
  ReportPageLoadTime(L"choice", 1, 3, 0);
  EXPECT_EQ(lx::plat::StatisticReports().size(), 2u);
}

}  // namespace

namespace {

class ChannelPageLoadTimeTest : public lx::testing::ChannelPageFixture {};

TEST_F(ChannelPageLoadTimeTest, TheFirstPageReportsItsLoadTimeOnce) {
  // Must come before LoadedPage, because the load itself sends the report being counted.
  lx::plat::ResetStatistic();
  auto page = LoadedPage(12);
  // Loading a further page must not add a second load-time report.
  page->_RequestNextPage(TRUE, FALSE, TRUE);
  Settle();
  std::vector<std::wstring> loadTimes;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.text.find(L"cmd=277") != std::wstring::npos)
      loadTimes.push_back(r.text);
  ASSERT_EQ(loadTimes.size(), 1u);
  // The measured time varies from run to run, so only the text before and after its value is
  // compared.
  EXPECT_EQ(loadTimes[0].rfind(L"int_1=", 0), 0u);
  EXPECT_NE(loadTimes[0].find(L"&int_2=3&int_3=0&cmd=277&str_1=tv&"), std::wstring::npos) << lx::WideToUtf8(loadTimes[0]);
}

}  // namespace

namespace {

// Each test publishes the host's reporter under a process id of its own:
// mappings live as long as the process.
class ChannelPageExposureTest : public lx::testing::ChannelPageFixture {
 protected:
  void SetUp() override {
    ChannelPageFixture::SetUp();
    static DWORD next = 910000;
    // The static counter is shared by the tests of this class and is raised before use, so the
    // first test runs under 910001, the next under 910002.
    lx::plat::SetCurrentProcessIdOverride(++next);
  }
};

TEST_F(ChannelPageExposureTest, ShownPageReportsEveryTextInOrderAndKeepsThem) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  auto page = LoadedPage(2);
  // Added in reverse order on purpose: the texts are expected sorted, a_param first, and both
  // calls send the full set, which makes four entries.
  page->AddComponentParam(L"b_param");
  page->AddComponentParam(L"a_param");
  page->ReportPendingExposure(TRUE);
  page->ReportPendingExposure(FALSE);  // the argument is not read
  const std::vector<std::wstring> expected{L"a_param", L"b_param", L"a_param", L"b_param"};
  EXPECT_EQ(lx::plat::ExposureReports(), expected) << "sent texts stay in the set";
}

TEST_F(ChannelPageExposureTest, HiddenRootOrNoReporterSendsNothing) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  auto page = LoadedPage(2);
  page->AddComponentParam(L"param");
  page->GetPageRoot()->SetHidden(TRUE);
  page->ReportPendingExposure(TRUE);
  EXPECT_TRUE(lx::plat::ExposureReports().empty());
  page->GetPageRoot()->SetHidden(FALSE);
  // The root is shown again, so the detached reporter is now the sole reason nothing goes out. The
  // text survives both silent attempts and is sent once after reattaching.
  lx::plat::SetHostElementReporterAttached(false);
  page->ReportPendingExposure(TRUE);
  EXPECT_TRUE(lx::plat::ExposureReports().empty());
  lx::plat::SetHostElementReporterAttached(true);
  page->ReportPendingExposure(TRUE);
  EXPECT_EQ(lx::plat::ExposureReports(), std::vector<std::wstring>{L"param"});
}

// The panel's exposure questions: the page counts as exposed while its root
// is shown, and its report request sends the pending texts.
TEST_F(ChannelPageExposureTest, ExposureQueryAndReportRequest) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  auto page = LoadedPage(2);
  page->AddComponentParam(L"param");
  struct Case {
    BOOL bHidden;
    BOOL bExposed;
    std::vector<std::wstring> reports;
  };
  for (const Case& c : {Case{FALSE, TRUE, {L"param"}}, Case{TRUE, FALSE, {}}}) {
    SCOPED_TRACE(c.bHidden);
    // Sent texts stay with the page, so the record is emptied for each case to compare only that
    // case's reports.
    lx::plat::ClearElementReports();
    page->GetPageRoot()->SetHidden(c.bHidden);
    EXPECT_EQ(page->IsPageExposed(), c.bExposed);
    page->ReportPendingExposure(TRUE);
    EXPECT_EQ(lx::plat::ExposureReports(), c.reports);
  }
  EXPECT_FALSE(MakePage()->IsPageExposed()) << "a page without root";
}

TEST_F(ChannelPageExposureTest, PageBeforeInitSendsNothing) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  // Init is not called here, so the page accepts the text but has no root to be shown.
  auto page = MakePage();
  page->AddComponentParam(L"param");
  page->ReportPendingExposure(TRUE);
  EXPECT_TRUE(lx::plat::ExposureReports().empty());
}

}  // namespace
