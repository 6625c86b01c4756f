#include "Reports/VideoPlayStat.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "com/ClassRegistry.h"
#include "keylo/LoginService.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "tallow/ClientInfo.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using Fields = std::map<std::wstring, std::wstring>;

// The query text of a report as key -> value (the last value of a key wins).
Fields Parse(const std::wstring& text) {
  Fields f;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(L'&', at);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring pair = text.substr(at, end - at);
    const std::size_t eq = pair.find(L'=');
    if (eq != std::wstring::npos) f[pair.substr(0, eq)] = pair.substr(eq + 1);
    at = end + 1;
  }
  return f;
}

class VideoPlayStatTest : public lx::plat::testing::PlatformFixture {
 protected:
  std::vector<lx::plat::StatisticReport> Reports() { return lx::plat::StatisticReports(); }
  Fields Report(std::size_t i) { return Parse(Reports().at(i).text); }
  void Start(CVodPlayStat& stat, const wchar_t* vid = L"v1", int playType = 1, const wchar_t* extra = L"a%3D1") {
    stat.VideoStart(L"c1", vid, L"hd", playType, L"hotspots", extra, L"play9", L"");
  }
};


// The user's data with a membership level and, when given, the login.
lx::plat::UserDataValues UserData(LONG level, const wchar_t* type = L"", const wchar_t* account = L"") {
  lx::plat::UserDataValues v;
  v.membershipLevel = level;
  v.mainLoginType = type;
  v.mainLoginAccount = account;
  return v;
}

// The player's video as the table gives it: available, has a video, kind,
// player-kit kind and pay value; no ids.
lx::plat::MainPlayerVideo PlayerVideo(bool available, bool hasVideo, LONG kind, LONG bscKind, LONG payValue) {
  lx::plat::MainPlayerVideo v;
  v.available = available;
  v.hasVideo = hasVideo;
  v.kind = kind;
  v.bscKind = bscKind;
  v.payValue = payValue;
  return v;
}
TEST_F(VideoPlayStatTest, OnePlayReportsInOrderWithItsTimes) {
  CVodPlayStat stat;
  Start(stat, L"v1", 5);
  auto& loop = lx::plat::UiLoop::Instance();
  loop.Advance(1500);
  stat.AdPlaySucc(0);
  stat.ReportElapsedTime();
  loop.Advance(500);
  stat.ReportPendingPlaySuccess();
  stat.ReportPendingPlaySuccess();
  loop.Advance(2000);
  stat.StopPlayTiming();
  loop.Advance(1000);
  stat.VideoStop(42, 0);

  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 5u);
  const wchar_t* cmds[] = {L"204", L"248", L"205", L"245", L"206"};
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reports[i].type, 1);
    const Fields f = Report(i);
    EXPECT_EQ(f.at(L"cmd"), cmds[i]);
    EXPECT_EQ(f.at(L"seq"), std::to_wstring(i));
    EXPECT_EQ(f.at(L"playno"), L"1");
    EXPECT_EQ(f.at(L"playertype"), L"1");
    EXPECT_EQ(f.at(L"int1"), L"5");
    EXPECT_EQ(f.at(L"videoid"), L"v1");
    EXPECT_EQ(f.at(L"a"), L"1");
    EXPECT_EQ(reports[i].text.find(L"&&"), std::wstring::npos);
  }
  EXPECT_EQ(Report(0).at(L"login_type"), L"none");
  EXPECT_FALSE(Report(0).at(L"cky").empty());
  EXPECT_EQ(Report(1).at(L"adduration"), L"1");
  EXPECT_EQ(Report(2).at(L"ltime"), L"1500");
  EXPECT_EQ(Report(3).at(L"ltime"), L"2000");
  const Fields stop = Report(4);
  EXPECT_EQ(stop.at(L"playfail"), L"0");
  EXPECT_EQ(stop.at(L"puretime"), L"2000");
  EXPECT_EQ(stop.at(L"ltime"), L"5000");
  EXPECT_EQ(stop.at(L"exit_time"), L"42");

  // Nothing without a video.
  stat.AdPlaySucc(3);
  stat.ReportElapsedTime();
  stat.VideoStop(1, 0);
  EXPECT_EQ(Reports().size(), 5u);
  stat.VideoStop(1, 1);
  EXPECT_EQ(Reports().size(), 6u);
}

TEST_F(VideoPlayStatTest, StopWithoutPlayingReportsAFailure) {
  CVodPlayStat stat;
  Start(stat);
  stat.VideoStop(0, 0);  // the pending 245 never went out
  const Fields stop = Report(1);
  EXPECT_EQ(stop.at(L"cmd"), L"206");
  EXPECT_EQ(stop.at(L"playfail"), L"1");
  EXPECT_EQ(stop.at(L"puretime"), L"0");

  Start(stat, L"v2");
  EXPECT_EQ(Report(2).at(L"playno"), L"2");
  EXPECT_EQ(Report(2).at(L"seq"), L"0");
}

TEST_F(VideoPlayStatTest, ValuesCannotAddParameters) {
  CVodPlayStat stat;
  stat.VideoStart(L"c1&cmd=1", L"v1", L"hd", 1, L"tag", L"", L"p", L"r&x=y");
  const Fields f = Report(0);
  EXPECT_EQ(f.at(L"cmd"), L"204");
  EXPECT_EQ(f.at(L"cid"), L"c1%26cmd%3D1");
  EXPECT_EQ(f.count(L"x"), 0u);
  EXPECT_EQ(Reports()[0].text.find(L"&&"), std::wstring::npos);
}

TEST_F(VideoPlayStatTest, ExtraParametersAreCleaned) {
  lx::plat::SetCurPageContinusPlayNum(3);
  Kiro_SetSourceInfo(L"sourcevid=real&sourcecid=rc");
  CVodPlayStat stat;
  stat.VideoStart(L"c", L"v", L"hd", 1, L"player.next.auto.new",
                  L"sourcevid%3Dstale%26x%3D1%26cmd%3D99%26playstatisic%3D1", L"p", L"");
  const Fields f = Report(0);
  EXPECT_EQ(f.at(L"sourcevid"), L"real");
  EXPECT_EQ(f.at(L"cmd"), L"204");
  EXPECT_EQ(f.at(L"curPageContinusPlayNum"), L"3");
  EXPECT_EQ(f.count(L"playstatisic"), 0u);
}

TEST_F(VideoPlayStatTest, OnlineTimeOnlyForALoggedInUser) {
  {
    CVodPlayStat stat;
    Start(stat);
    lx::plat::UiLoop::Instance().Advance(300000);
    stat.VideoStop(0, 0);
    for (const auto& r : Reports()) EXPECT_NE(r.type, 9);
  }
  lx::plat::ClearStatisticReports();
  lx::plat::SetLoginState(3, false);
  lx::plat::SetUserData(UserData(1, L"kiro", L"acc"));
  CVodPlayStat stat;
  Start(stat);
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u);
  lx::plat::UiLoop::Instance().Advance(300000);
  std::vector<Fields> online;
  for (const auto& r : Reports())
    if (r.type == 9) online.push_back(Parse(r.text));
  ASSERT_EQ(online.size(), 1u);
  EXPECT_EQ(online[0].at(L"bi"), L"300");
  EXPECT_EQ(online[0].at(L"abi"), L"300");
  EXPECT_EQ(online[0].at(L"isvip"), L"1");
  EXPECT_EQ(online[0].at(L"login_type"), L"kiro");
  stat.VideoStop(0, 0);
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 0u);
}

// The timer fires every 300 s: each firing and each new play keeps one
// timer armed, and a stop leaves none firing into the object.
TEST_F(VideoPlayStatTest, OneOnlineTimerForTheWholePlay) {
  lx::plat::SetLoginState(3, false);
  lx::plat::SetUserData(UserData(1, L"kiro", L"acc"));
  CVodPlayStat stat;
  auto onlineReports = [&] {
    std::size_t n = 0;
    for (const auto& r : Reports()) n += r.type == 9 ? 1 : 0;
    return n;
  };
  lx::plat::UiLoop::Instance().Advance(1000);  // online time counts from a tick above 0
  Start(stat);
  for (int i = 1; i <= 3; ++i) {
    lx::plat::UiLoop::Instance().Advance(300000);
    EXPECT_EQ(onlineReports(), static_cast<std::size_t>(i));
    EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u) << "after firing " << i;
  }
  Start(stat, L"v2");
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u) << "a second play";
  stat.VideoStop(0, 0);
  const std::size_t afterStop = onlineReports();
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 0u) << "after the stop";
  lx::plat::UiLoop::Instance().Advance(600000);
  EXPECT_EQ(onlineReports(), afterStop);
}

TEST_F(VideoPlayStatTest, TimerSinkIsBalanced) {
  { CVodPlayStat stat; }
  EXPECT_EQ(lx::plat::AdviseBalance(L"CPlayProcessStat::CMivoTimerEvent"), 0);
  EXPECT_FALSE(lx::plat::AdviseRecords().empty());
}

// A sink the timer object will not take leaves the object held: the
// online timer is still set, and killed with the object closed at the end.
TEST_F(VideoPlayStatTest, ARefusedTimerSinkKeepsTheTimerObject) {
  lx::plat::SetLoginState(3, false);
  lx::plat::SetUserData(UserData(1, L"kiro", L"acc"));
  lx::plat::SetTimerEventsAvailable(false);
  {
    CVodPlayStat stat;
    EXPECT_EQ(lx::plat::AdviseBalance(L"CPlayProcessStat::CMivoTimerEvent"), 0);
    Start(stat);
    EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u);
    lx::plat::UiLoop::Instance().Advance(300000);
    for (const auto& r : Reports()) EXPECT_NE(r.type, 9);
    EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u);
  }
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 0u);
  EXPECT_EQ(lx::plat::AdviseBalance(L"CPlayProcessStat::CMivoTimerEvent"), 0);
}

TEST_F(VideoPlayStatTest, PayTypeFollowsTheMainPlayersVideo) {
  struct Case {
    bool kit;
    lx::plat::MainPlayerVideo video;
    LONG level;
    int kind;
    int payType;
  } cases[] = {
      {false, {}, 0, 0, 0},
      {false, PlayerVideo(true, false, 1, 0, 1), 0, 1, 0},
      {false, PlayerVideo(true, true, 1, 0, 1), 0, 1, 1},
      {false, PlayerVideo(true, true, 1, 0, 0), 0, 1, 2},
      {false, PlayerVideo(true, true, 2, 0, 0), 1, 2, 2},
      {false, PlayerVideo(true, true, 2, 0, 0), 0, 2, 1},
      {false, PlayerVideo(true, true, 7, 0, 0), 0, 7, 9},
      {true, PlayerVideo(true, true, 0, 3, 0), 0, 10, 9},
      {true, PlayerVideo(true, true, 0, 1, 1), 0, 1, 1},
      {true, PlayerVideo(true, true, 0, 5, 0), 0, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kit " << c.kit << " kind " << c.video.kind << "/" << c.video.bscKind);
    lx::plat::SetBusinessValue(L"EnablePlxPlayer", c.kit ? L"1" : L"0");
    lx::plat::SetMainPlayerVideo(c.video);
    lx::plat::SetUserData(UserData(c.level));
    EXPECT_EQ(lx_play_stat::GetCurrentVideoKind(), c.kind);
    EXPECT_EQ(lx_play_stat::GetPayType(), c.payType);
  }
}

// One user-data object serves the whole process: made on first use and
// kept, so a module that can no longer make one does not silence it.
TEST_F(VideoPlayStatTest, TheUserDataServiceIsMadeOnceForTheProcess) {
  IMivoUserData* first = GetUserDataService();
  ASSERT_NE(first, nullptr);
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.ClearRequests();
  EXPECT_EQ(GetUserDataService(), first);
  registry.SetClassAbsent(kKestleModuleName, CLSID_MivoUserData, true);
  EXPECT_EQ(GetUserDataService(), first);
  lx::plat::SetUserData(UserData(3));
  EXPECT_EQ(lx_play_stat::GetMembershipLevel(), 3);
  EXPECT_TRUE(lx_play_stat::IsVipUser());
  for (const auto& r : registry.Requests()) EXPECT_NE(r.clsid, CLSID_MivoUserData) << "nothing made again";
  registry.SetClassAbsent(kKestleModuleName, CLSID_MivoUserData, false);
}

// One login object serves the whole process: the login state and the
// accessor read the same one, made on first use and kept.
TEST_F(VideoPlayStatTest, TheLoginServiceIsMadeOnceForTheProcess) {
  IMivoLoginService* first = GetLoginService();
  ASSERT_NE(first, nullptr);
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.ClearRequests();
  EXPECT_EQ(GetLoginService(), first);
  registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, true);
  EXPECT_EQ(GetLoginService(), first);
  lx::plat::SetLoginState(3, false);
  EXPECT_EQ(IsUserLoggedIn(), 3);
  lx::plat::SetLoginState(0, false);
  EXPECT_EQ(IsUserLoggedIn(), 0);
  for (const auto& r : registry.Requests()) EXPECT_NE(r.clsid, CLSID_MivoLoginService) << "nothing made again";
  registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, false);
}

TEST(QueryPair, FindsTheKeyAndItsValue) {
  EXPECT_EQ(lx_play_stat::GetQueryPair(L"a=1&cmd=12&b=2", L"&cmd="), L"&cmd=12");
  EXPECT_EQ(lx_play_stat::GetQueryPair(L"a=1&cmd=12", L"&cmd="), L"&cmd=12");
  EXPECT_EQ(lx_play_stat::GetQueryPair(L"cmd=12", L"&cmd="), L"");
}

}  // namespace
