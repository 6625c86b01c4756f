// The click and exposure report: player-mode rewrite, sequencing by page and
// remark, the remark-to-target move and the process-wide counter.
#include "Reports/ReportUserAction.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using Texts = std::vector<std::wstring>;

class ReportUserActionTest : public lx::plat::testing::PlatformFixture {};

TEST_F(ReportUserActionTest, SendsTheSixTextsAsTheRulesChangeThem) {
  struct Case {
    const char* what;
    int miniMode;
    Texts in;
    bool sequenced;
    Texts out;
  };
  const Case cases[] = {
      {"player click in mini mode", 1,
       {L"player", L"player", L"left_Player", L"r", L"click", L"player"}, false,
       {L"player", L"player_minimode", L"left_Player", L"r", L"click", L"player_minimode"}},
      {"player click elsewhere changes the page id only", 1,
       {L"player", L"player", L"m", L"r", L"click", L"channel_page"}, false,
       {L"player", L"player_minimode", L"m", L"r", L"click", L"channel_page"}},
      {"player click in normal mode", 0,
       {L"player", L"player", L"m", L"r", L"click", L"player"}, false,
       {L"player", L"player_normalmode", L"m", L"r", L"click", L"player_normalmode"}},
      {"player exposure keeps target player", 0,
       {L"player", L"player", L"m", L"r", L"exposure", L"player"}, false,
       {L"player", L"player_normalmode", L"m", L"r", L"exposure", L"player"}},
      {"case-sensitive page", 1,
       {L"Player", L"player", L"m", L"r", L"click", L"player"}, false,
       {L"Player", L"player", L"m", L"r", L"click", L"player"}},
      {"all_channel exposure moves the remark into the target", 0,
       {L"channel_page", L"", L"", L"all_channel", L"exposure", L""}, false,
       {L"channel_page", L"", L"", L"", L"exposure", L"all_channel"}},
      {"a set target stays", 0,
       {L"channel_page", L"", L"", L"all_channel", L"exposure", L"tv"}, false,
       {L"channel_page", L"", L"", L"all_channel", L"exposure", L"tv"}},
      {"an exposure of another page moves its remark", 0,
       {L"account_page", L"a", L"m", L"游戏通栏曝光", L"exposure", L""}, false,
       {L"account_page", L"a", L"m", L"", L"exposure", L"游戏通栏曝光"}},
      {"a click never moves the remark", 0,
       {L"channel_page", L"choice", L"column_area", L"点击反馈", L"click", L""}, false,
       {L"channel_page", L"choice", L"column_area", L"点击反馈", L"click", L""}},
      {"channel page exposure is sequenced", 0,
       {L"channel_page", L"choice", L"column_area", L"r", L"exposure", L""}, true,
       {L"channel_page", L"choice", L"column_area", L"r", L"exposure", L""}},
      {"player enter is sequenced", 0,
       {L"player", L"x", L"m", L"mainplayer_userenter", L"exposure", L""}, true,
       {L"player", L"x", L"m", L"mainplayer_userenter", L"exposure", L""}},
      {"other player exposure is not", 0,
       {L"player", L"x", L"m", L"other", L"exposure", L""}, false,
       {L"player", L"x", L"m", L"", L"exposure", L"other"}},
      {"client", 0, {L"client", L"", L"", L"", L"exposure", L""}, true, {L"client", L"", L"", L"", L"exposure", L""}},
      {"channel_list_page", 0, {L"channel_list_page", L"", L"", L"r", L"exposure", L""}, true,
       {L"channel_list_page", L"", L"", L"r", L"exposure", L""}},
      {"search", 0, {L"search", L"", L"", L"", L"exposure", L""}, true, {L"search", L"", L"", L"", L"exposure", L""}},
      {"usercenter", 0, {L"usercenter", L"", L"", L"", L"exposure", L""}, true,
       {L"usercenter", L"", L"", L"", L"exposure", L""}},
      {"a sequenced page's click is plain", 0, {L"search", L"", L"", L"r", L"click", L""}, false,
       {L"search", L"", L"", L"r", L"click", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ClearStatisticReports();
    lx::plat::SetMiniModeGStatus(c.miniMode);
    ReportUserAction(c.in[0].c_str(), c.in[1].c_str(), c.in[2].c_str(), c.in[3].c_str(), c.in[4].c_str(),
                     c.in[5].c_str());
    std::vector<lx::plat::StatisticReport> reports = lx::plat::StatisticReports();
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(c.sequenced ? lx::plat::StatisticReport::SequencedUserAction : lx::plat::StatisticReport::UserAction,
              reports[0].kind);
    EXPECT_EQ(c.out, reports[0].texts);
  }
}

TEST_F(ReportUserActionTest, SequencedExposuresCarryConsecutiveNumbers) {
  auto exposure = [] { ReportUserAction(L"client", L"", L"", L"", L"exposure", L""); };
  exposure();
  ReportUserAction(L"channel_page", L"", L"", L"all_channel", L"exposure", L"");
  ReportUserAction(L"client", L"", L"", L"", L"click", L"");
  lx::plat::SetStatisticAvailable(false);
  exposure();
  lx::plat::SetStatisticAvailable(true);
  exposure();

  std::vector<lx::plat::StatisticReport> reports = lx::plat::StatisticReports();
  ASSERT_EQ(4u, reports.size());
  ASSERT_EQ(lx::plat::StatisticReport::SequencedUserAction, reports[0].kind);
  ASSERT_EQ(lx::plat::StatisticReport::SequencedUserAction, reports[3].kind);
  // Plain reports and a missing statistics object use up no number.
  const unsigned long long first = std::stoull(reports[0].sequence);
  EXPECT_EQ(std::to_wstring(first + 1), reports[3].sequence);
}

// The number lives for the process, but a platform brought up again (the
// next test) numbers its exposures from the start, as a new process does.
TEST_F(ReportUserActionTest, APlatformBroughtUpAgainNumbersFromTheStart) {
  for (int i = 0; i < 3; ++i) ReportUserAction(L"client", L"", L"", L"", L"exposure", L"");
  TearDown();
  SetUp();
  ReportUserAction(L"client", L"", L"", L"", L"exposure", L"");
  ReportUserAction(L"client", L"", L"", L"", L"exposure", L"");
  const std::vector<lx::plat::StatisticReport> reports = lx::plat::StatisticReports();
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ(L"0", reports[0].sequence);
  EXPECT_EQ(L"1", reports[1].sequence);
}

TEST_F(ReportUserActionTest, WithoutStatisticsNothingIsSent) {
  lx::plat::SetStatisticAvailable(false);
  ReportUserAction(L"channel_page", L"", L"", L"all_channel", L"exposure", L"");
  lx::plat::SetStatisticAvailable(true);
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
}

#ifndef NDEBUG
TEST_F(ReportUserActionTest, OffTheUiThreadFailsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        lx::plat::UiLoop::Instance().SetThreadCheck(true);
        std::thread worker([] { ReportUserAction(L"client", L"", L"", L"", L"exposure", L""); });
        worker.join();
      },
      "ReportUserAction");
}
#endif

}  // namespace
