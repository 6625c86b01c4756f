#include "Reports/StatReportParams.h"

#include <gtest/gtest.h>

#include <memory>

#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowserBridge.h"
#include "com/Text.h"
#include "scrivo/LogManager.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

TEST(StatReportParams, ToQueryWritesNumbersThenEncodedTextsWithoutTheLastAmpersand) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::uint32_t>> numbers;
    std::vector<std::pair<int, const wchar_t*>> strings;
    std::wstring query;
  } cases[] = {
      {"nothing", {}, {}, L""},
      {"cmd alone", {{128, 295}}, {}, L"cmd=295"},
      {"field without a key", {{2, 7}}, {}, L"=7"},
      {"numbers in field order, cmd last", {{128, 295}, {12, 2}, {0, 1}}, {}, L"type=1&int_1=2&cmd=295"},
      {"texts after numbers, encoded", {{128, 297}}, {{9, L"http://a.invalid/x y?z=1&w"}, {17, L"猫"}},
       L"cmd=297&url=http%3A%2F%2Fa.invalid%2Fx%20y%3Fz%3D1%26w&str_1=%E7%8C%AB"},
      {"same field in both maps is written twice", {{9, 3}}, {{9, L"u"}}, L"url=3&url=u"},
      {"null text is empty", {}, {{18, nullptr}}, L"str_2="},
      {"largest number", {{13, 4294967295u}}, {}, L"int_2=4294967295"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StatReportParams params;
    for (const auto& [f, v] : c.numbers) params.NumberAt(f) = v;
    for (const auto& [f, v] : c.strings) params.SetString(f, v);
    std::wstring out = L"stale";
    EXPECT_EQ(params.ToQuery(out), c.query);
    EXPECT_EQ(out, c.query);
  }
}

TEST(StatReportParams, EveryKeyOfTheTable) {
  const std::pair<int, const wchar_t*> keys[] = {
      {0, L"type"},   {1, L"id"},     {2, L""},       {3, L"vtype"},  {4, L""},      {5, L"ltime"},
      {6, L""},       {7, L"err"},    {8, L"count"},  {9, L"url"},    {10, L"fail"}, {11, L""},
      {12, L"int_1"}, {13, L"int_2"}, {14, L"int_3"}, {15, L"int_4"}, {16, L"int_5"}, {17, L"str_1"},
      {18, L"str_2"}, {19, L"system_startup_src"},   {20, L""},      {127, L""},    {128, L"cmd"}, {-1, L""}};
  for (const auto& [field, key] : keys) {
    SCOPED_TRACE(field);
    EXPECT_EQ(StatReportParams::GetFieldName(field), key);
  }
}

class BrowserLoadReportsTest : public lx::plat::testing::PlatformFixture {
 protected:
  static std::vector<std::wstring> Reports() { return lx::plat::StatisticReportLines(); }
};

TEST_F(BrowserLoadReportsTest, EachLoadReportHasItsCommandAndValues) {
  ReportWebkitLoadStart(L"https://a.invalid/p?x=1", 13);
  ReportWebkitLoadFail(L"https://a.invalid/p", 13);
  ReportWebkitLoadFinish(L"https://a.invalid/p", 2, 850);
  ReportWebkitLoadCountException(L"https://a.invalid/p", 30000);
  ReportWebkitCrash(L"https://a.invalid/p?x=1&y", 13);
  ReportWebkitLoadStart(nullptr, 0);
  const std::vector<std::wstring> expected = {
      L"5 int_1=13&cmd=295&url=https%3A%2F%2Fa.invalid%2Fp%3Fx%3D1",
      L"5 int_1=13&cmd=296&url=https%3A%2F%2Fa.invalid%2Fp",
      L"5 int_1=2&int_2=850&cmd=297&url=https%3A%2F%2Fa.invalid%2Fp",
      L"5 int_1=30000&cmd=282&url=https%3A%2F%2Fa.invalid%2Fp",
      L"3 cmd=240&url=https%3A%2F%2Fa.invalid%2Fp%3Fx%3D1%26y&webkittype=13",
      L"5 int_1=0&cmd=295&url=",
  };
  EXPECT_EQ(Reports(), expected);
}

TEST_F(BrowserLoadReportsTest, WithoutTheStatisticsObjectNothingIsSent) {
  lx::plat::SetStatisticAvailable(false);
  ReportWebkitLoadStart(L"u", 1);
  ReportWebkitCrash(L"u", 1);
  lx::plat::SetStatisticAvailable(true);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(BrowserLoadReportsTest, LoadCountPastTheLimitIsReportedOncePerFrame) {
  struct Case {
    const wchar_t* configured;  // null: not configured
    int triggersAt;             // the check that triggers
  } cases[] = {{L"50", 102}, {L"0", 102}, {L"-5", 102}, {L"250", 252}, {L"5000000", 100002}, {nullptr, 100002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured ? lx::WideToUtf8(c.configured) : "(none)");
    lx::plat::ResetStatistic();
    lx::plat::ResetLogManager();
    if (c.configured) lx::plat::SetConfigValue(1, L"AutoLog", L"WebkitLoadCountException", c.configured);
    auto browser = std::make_unique<CWebkitBrowser>(nullptr);
    browser->m_emEmbedType = 13;
    for (int i = 1; i < c.triggersAt; ++i) webkit_bridge::CheckLoadCountException(browser.get());
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(lx::plat::LogManagerCodes().empty());
    webkit_bridge::CheckLoadCountException(browser.get());
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"5 int_1=13&cmd=282&url="});
    EXPECT_EQ(lx::plat::LogManagerCodes(), std::vector<LONG>{-7001});
    EXPECT_EQ(m_log.Count(L"[CWebkitBrowser::_CheckLoadCountException] m_emEmbedType=13, m_bsLastUrl="), 1u);
    for (int i = 0; i < 1000; ++i) webkit_bridge::CheckLoadCountException(browser.get());
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(lx::plat::LogManagerCodes().size(), 1u);
    // A new frame counts from 0 again.
    auto next = std::make_unique<CWebkitBrowser>(nullptr);
    webkit_bridge::CheckLoadCountException(next.get());
    EXPECT_EQ(Reports().size(), 1u);
    m_log.Clear();
  }
}

TEST_F(BrowserLoadReportsTest, WithoutTheLogManagerTheReportIsStillSent) {
  lx::plat::SetConfigValue(1, L"AutoLog", L"WebkitLoadCountException", L"100");
  lx::com::ClassRegistry::Instance().SetClassAbsent(kScrivoModuleName, CLSID_ScrivoLogManager, true);
  auto browser = std::make_unique<CWebkitBrowser>(nullptr);
  for (int i = 0; i < 102; ++i) webkit_bridge::CheckLoadCountException(browser.get());
  lx::com::ClassRegistry::Instance().SetClassAbsent(kScrivoModuleName, CLSID_ScrivoLogManager, false);
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(lx::plat::LogManagerCodes().empty());
}

}  // namespace
