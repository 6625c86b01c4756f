// The scripted-timeline mode: events replayed on the virtual clock without
// decoding, every call logged in order.
#include "platform/sorrel/SorrelTestSupport.h"

namespace {

using lx::testing::SorrelFixture;

class SorrelTimelineTest : public SorrelFixture {
 protected:
  void SetUp() override {
    SorrelFixture::SetUp();
    lx::plat::MediaEntry e;
    e.id = L"long";
    e.timeline = true;
    e.duration = 3600.0;
    e.formats = {L"超清", L"高清"};
    e.advertisements = {{0.0, 2.0, 15.0}};
    e.prompts = {{20.0, 11, L"网络不太好{诊断}"}};
    e.warnings = {{30.0, 7}};
    e.stalls = {{40.0, 3.0}};
    lx::plat::SetMediaEntry(e);
    lx::plat::MediaEntry err;
    err.id = L"broken";
    err.timeline = true;
    err.duration = 60.0;
    err.errorAt = 5.0;
    err.errorCode = 4011;
    lx::plat::SetMediaEntry(err);
    lx::plat::SetDefaultMediaEntry(L"broken");
  }
};

TEST_F(SorrelTimelineTest, AdvertisementsPromptsWarningsStallAndEnd) {
  Play(L"mivo://sso/videoid=long&defn=高清");
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 超清;高清", "msg 54"}));
  Wait(2000);
  EXPECT_EQ(Events().back(), "msg 79");
  Wait(15000);
  EXPECT_EQ(Count("msg 80"), 1);
  EXPECT_EQ(Count("msg 1"), 1);
  EXPECT_NEAR(State().position, 0.0, 0.01);
  Wait(20000);
  EXPECT_EQ(Count("prompt 11 网络不太好{诊断}"), 1);
  Wait(10000);
  EXPECT_EQ(Count("msg 1001 7"), 1);
  EXPECT_EQ(State().position, 30.0);
  Wait(10000);
  EXPECT_EQ(Count("msg 5"), 1);
  const double stalledAt = State().position;
  Wait(1000);
  EXPECT_EQ(State().position, stalledAt) << "a stall holds the content";
  Wait(2500);
  EXPECT_EQ(Count("msg 30"), 1);
  EXPECT_GE(Progress(1).size(), 2u);

  // After the ads, the stall and their seconds: 3,600 s of content end once.
  Wait(3600 * 1000);
  EXPECT_EQ(Count("msg 1003"), 1);
  EXPECT_EQ(Progress(2).back(), "progress 2 3600/3600");
  EXPECT_EQ(PlayState(), 0);

  const auto order = Events();
  const std::vector<std::string> expected = {"msg 4",  "session", "vinfo 超清;高清", "msg 54", "msg 55",
                                             "msg 79", "msg 80",  "msg 1",           "prompt 11 网络不太好{诊断}",
                                             "msg 1001 7", "msg 5", "msg 30", "msg 1003"};
  EXPECT_EQ(order, expected);
}

TEST_F(SorrelTimelineTest, SkipAdStartPositionAndDefaultEntry) {
  Play(L"mivo://sso/videoid=long&SkipAD=1&startpos=25");
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 超清;高清", "msg 1"}));
  Wait(5000);
  EXPECT_EQ(State().position, 30.0);
  EXPECT_EQ(Count("msg 1001 7"), 1);
  EXPECT_EQ(Count("prompt 11 网络不太好{诊断}"), 0) << "prompts before the start position are passed";

  m_sink->events.clear();
  Play(L"mivo://sso/videoid=nosuch");
  Wait(6000);
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "msg 1", "msg 1002 4011"}));
  EXPECT_EQ(PlayState(), 0);
  EXPECT_EQ(State().videoId, L"nosuch");
}

TEST_F(SorrelTimelineTest, PauseResumeSeekStopAndTheCallLog) {
  Play(L"mivo://sso/videoid=long&SkipAD=1");
  Wait(10000);
  m_player->Pause();
  Wait(5000);
  EXPECT_EQ(State().position, 10.0);
  m_player->Play(CComBSTR(L""));
  Wait(2000);
  EXPECT_EQ(State().position, 12.0);
  m_player->SeekByPercent(50.0);
  EXPECT_EQ(State().position, 1800.0);
  m_player->SwitchFormat(CComBSTR(L"超清"), 1);
  m_player->SwitchFormat(CComBSTR(L"蓝光"), 1);
  m_player->SetVolume(30);
  m_player->SetMute(TRUE);
  m_player->Stop();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(State().format, L"超清");
  const auto events = Events();
  const std::vector<std::string> tail(events.end() - 5, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"msg 2", "msg 31", "msg 73 1", "msg 73 0", "msg 3"}));
  EXPECT_EQ(PlayState(), 0);

  const auto log = lx::plat::SorrelCallLog();
  const std::vector<std::wstring> want = {L"Play(mivo://sso/videoid=long&SkipAD=1)",
                                          L"Pause",
                                          L"Play()",
                                          L"SeekByPercent(50)",
                                          L"SwitchFormat(超清,1)",
                                          L"SwitchFormat(蓝光,1)",
                                          L"SetVolume(30)",
                                          L"SetMute(1)",
                                          L"Stop"};
  ASSERT_GE(log.size(), want.size());
  EXPECT_EQ(std::vector<std::wstring>(log.end() - static_cast<long>(want.size()), log.end()), want);
}

}  // namespace
