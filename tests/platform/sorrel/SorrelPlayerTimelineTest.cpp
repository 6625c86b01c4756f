// The scripted-timeline mode: events replayed on the virtual clock without
// decoding, every call logged in order.
#include "platform/sorrel/SorrelTestSupport.h"

#include <cmath>

#include "sorrel/PlayerVideoInfo.h"

namespace {

using lx::testing::SorrelFixture;

// Registers two scripted entries before each test: "long", with one of each kind of scripted event
// on an hour of content, and "broken", which fails 5 seconds in. The times are chosen so that the
// events do not overlap, and the tests below count on these exact seconds.
class SorrelTimelineTest : public SorrelFixture {
 protected:
  void SetUp() override {
    SorrelFixture::SetUp();
    lx::plat::MediaEntry e;
    e.id = L"long";
    e.timeline = true;
    e.duration = 3600.0;
    e.formats = {L"超清", L"高清"};
    // The advertisement sits at content second 0 and takes 2 + 15 = 17 seconds of clock time, so
    // without SkipAD content second N falls on clock second N + 17.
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
    // An id with no entry of its own plays this one, which is how the "nosuch" command below ends
    // in error 4011.
    lx::plat::SetDefaultMediaEntry(L"broken");
  }
};

// Walks one whole playback on the virtual clock: 17 s of advertisement, prompt at clock second 37,
// warning at 47, stall from 57 to 60, then the end. Changing a time in SetUp shifts the waits here
// too.
TEST_F(SorrelTimelineTest, AdvertisementsPromptsWarningsStallAndEnd) {
  Play(L"mivo://sso/videoid=long&defn=高清");
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 超清;高清", "msg 54"}));
  Wait(2000);
  EXPECT_EQ(Events().back(), "msg 79");
  Wait(15000);
  EXPECT_EQ(Count("msg 80"), 1);
  EXPECT_EQ(Count("msg 1"), 1);
  // The 17 seconds of advertisement do not count as content, so the position is still at the start
  // when "msg 1" arrives.
  EXPECT_NEAR(State().position, 0.0, 0.01);
  Wait(20000);
  EXPECT_EQ(Count("prompt 11 网络不太好{诊断}"), 1);
  Wait(10000);
  EXPECT_EQ(Count("msg 1001 7"), 1);
  EXPECT_EQ(State().position, 30.0);
  Wait(10000);
  EXPECT_EQ(Count("msg 5"), 1);
  // Clock second 57 is content second 40, where the stall starts. The position is kept and
  // compared again one second later, inside the 3-second stall.
  const double stalledAt = State().position;
  Wait(1000);
  EXPECT_EQ(State().position, stalledAt) << "a stall holds the content";
  // 1 + 2.5 s passes the 3-second stall by half a second, so the content has moved on to about
  // 40.5.
  Wait(2500);
  EXPECT_EQ(Count("msg 30"), 1);
  EXPECT_GE(Progress(1).size(), 2u);

  // After the ads, the stall and their seconds: 3,600 s of content end once.
  Wait(3600 * 1000);
  // About 3,559.5 s of content were left, so the clock runs some 40 s past the end, and an end
  // reported twice would show up here.
  EXPECT_EQ(Count("msg 1003"), 1);
  EXPECT_EQ(Progress(2).back(), "progress 2 3600/3600");
  EXPECT_EQ(PlayState(), 0);

  // Progress events are left out by default, so the complete order can be compared without
  // depending on how often progress is reported.
  const auto order = Events();
  const std::vector<std::string> expected = {"msg 4",  "session", "vinfo 超清;高清", "msg 54", "msg 55",
                                             "msg 79", "msg 80",  "msg 1",           "prompt 11 网络不太好{诊断}",
                                             "msg 1001 7", "msg 5", "msg 30", "msg 1003"};
  EXPECT_EQ(order, expected);
}

// Covers the command's options, then an unknown id. With the advertisement skipped, clock and
// content run together from the start position.
TEST_F(SorrelTimelineTest, SkipAdStartPositionAndDefaultEntry) {
  Play(L"mivo://sso/videoid=long&SkipAD=1&startpos=25");
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 超清;高清", "msg 1"}));
  // 25 + 5 = 30 lands exactly on the warning's second, so this also checks that an event due at
  // the reached position has fired.
  Wait(5000);
  EXPECT_EQ(State().position, 30.0);
  EXPECT_EQ(Count("msg 1001 7"), 1);
  EXPECT_EQ(Count("prompt 11 网络不太好{诊断}"), 0) << "prompts before the start position are passed";

  // The sink collects across Play calls, so it is emptied here to let the second command be
  // compared on its own.
  m_sink->events.clear();
  Play(L"mivo://sso/videoid=nosuch");
  // 6 s passes the error at second 5. The "broken" entry sets no formats, and no "vinfo" is
  // expected for it.
  Wait(6000);
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "msg 1", "msg 1002 4011"}));
  EXPECT_EQ(PlayState(), 0);
  // The state keeps the id that was asked for, not the id of the entry that stood in for it.
  EXPECT_EQ(State().videoId, L"nosuch");
}

TEST_F(SorrelTimelineTest, PauseResumeSeekStopAndTheCallLog) {
  Play(L"mivo://sso/videoid=long&SkipAD=1");
  Wait(10000);
  m_player->Pause();
  Wait(5000);
  // The clock ran 15 s but the content only 10, as a pause holds the position.
  EXPECT_EQ(State().position, 10.0);
  // An empty command during a pause resumes where the content stood: 10 + 2 = 12 after the next
  // wait.
  m_player->Play(CComBSTR(L""));
  Wait(2000);
  EXPECT_EQ(State().position, 12.0);
  // Seek takes a percentage of the duration, not seconds: 50 % of 3,600 is 1,800. The position is
  // read back without pumping the loop.
  m_player->Seek(50.0);
  EXPECT_EQ(State().position, 1800.0);
  // No percentage: the position stays.
  EXPECT_EQ(m_player->Seek(std::nan("")), E_INVALIDARG);
  EXPECT_EQ(State().position, 1800.0);
  m_player->SwitchFormat(CComBSTR(L"超清"), 1);
  m_player->SwitchFormat(CComBSTR(L"蓝光"), 1);
  m_player->SetVolume(30);
  m_player->SetMute(TRUE);
  m_player->Stop();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(State().format, L"超清");
  const auto events = Events();
  // From the pause to the stop exactly five events are expected. The seeks, volume and mute send
  // none, so an added event in any of them would shift this tail.
  const std::vector<std::string> tail(events.end() - 5, events.end());
  // A known format switches (code 0); an unknown one fails (code 1).
  EXPECT_EQ(tail, (std::vector<std::string>{"msg 2", "msg 31", "msg 73 0", "msg 73 1", "msg 3"}));
  EXPECT_EQ(PlayState(), 0);

  // Calls are logged with the arguments as given, even the rejected Seek(nan) and the switch to an
  // unknown format. GetPlayState, called just above, leaves no entry, since "Stop" must be last.
  const auto log = lx::plat::SorrelCallLog();
  const std::vector<std::wstring> want = {L"Play(mivo://sso/videoid=long&SkipAD=1)",
                                          L"Pause",
                                          L"Play()",
                                          L"Seek(50)",
                                          L"Seek(nan)",
                                          L"SwitchFormat(超清,1)",
                                          L"SwitchFormat(蓝光,1)",
                                          L"SetVolume(30)",
                                          L"SetMute(1)",
                                          L"Stop"};
  // Only the tail of the log is compared, so earlier entries do not matter. The size must be
  // asserted first, or the iterator subtraction below could leave the log.
  ASSERT_GE(log.size(), want.size());
  EXPECT_EQ(std::vector<std::wstring>(log.end() - static_cast<long>(want.size()), log.end()), want);
}

TEST_F(SorrelTimelineTest, VideoInformationListsTheFormatsWithTheirFlags) {
  lx::plat::MediaEntry e;
  e.id = L"feed";
  e.timeline = true;
  e.duration = 60.0;
  e.formats = {L"fhd", L"shd", L"hd", L"sd"};
  e.vipFormats = {L"fhd"};
  e.enhancedFormats = {L"shd"};
  lx::plat::SetMediaEntry(e);
  Play(L"mivo://sso/videoid=feed&defn=hd");
  CComPtr<IUnknown> spUnknown;
  ASSERT_EQ(m_player->GetVideoInfo(&spUnknown), S_OK);
  // The information comes back as a plain IUnknown, and the query for the typed interface may give
  // null, hence the assertion before it is used.
  CComQIPtr<IPlayerVideoInfo> spInfo(spUnknown);
  ASSERT_TRUE(spInfo);
  LONG n = 0;
  spInfo->GetFormatCount(&n);
  ASSERT_EQ(n, 4);
  std::vector<std::wstring> rows;
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPlayerVideoFormat> spFormat;
    ASSERT_EQ(spInfo->GetFormat(i, &spFormat), S_OK);
    CComBSTR name;
    BOOL selected = FALSE;
    BYTE vip = 0;
    LONG enhanced = 0;
    spFormat->GetName(&name);
    spFormat->IsSelected(&selected);
    spFormat->IsVip(&vip);
    spFormat->GetSuperResolutionStatus(&enhanced);
    // Renders a row as the name and three digits: selected, VIP, enhanced. With defn=hd, "hd 100"
    // is the selected format and "fhd 010" the VIP one.
    rows.push_back(std::wstring(lx::com::BstrView(name)) + L" " + std::to_wstring(selected) + std::to_wstring(vip) +
                   std::to_wstring(enhanced));
  }
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"fhd 010", L"shd 001", L"hd 100", L"sd 000"}));
  CComPtr<IPlayerVideoFormat> spNone;
  // Valid indexes run from 0 to 3, so the count itself is the first one refused.
  EXPECT_EQ(spInfo->GetFormat(4, &spNone), E_INVALIDARG);
}

// Results 0 and -1 both change the format, while 99999 and 5 leave the old one. A format missing
// from the entry answers 1, even though the table's result is 0.
TEST_F(SorrelTimelineTest, ASwitchAnswersWithTheTableResultCode) {
  struct Case {
    int result;
    const char* format;
    const char* event;
    const wchar_t* after;
  };
  for (const Case c : {Case{0, "高清", "msg 73 0", L"高清"}, Case{-1, "高清", "msg 73 -1", L"高清"},
                       Case{99999, "高清", "msg 73 99999", L"超清"}, Case{5, "高清", "msg 73 5", L"超清"},
                       Case{0, "蓝光", "msg 73 1", L"超清"}}) {
    SCOPED_TRACE(c.event);
    lx::plat::MediaEntry e;
    e.id = L"sw";
    e.timeline = true;
    e.duration = 60.0;
    e.formats = {L"超清", L"高清"};
    e.switchResult = c.result;
    // Registering "sw" again replaces the result of the pass before, and the new Play starts at
    // the first format again. The third case needs that, as the second one ended on the other
    // format.
    lx::plat::SetMediaEntry(e);
    Play(L"mivo://sso/videoid=sw");
    m_player->SwitchFormat(CComBSTR(lx::Utf8ToWide(c.format).c_str()), 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Events().back(), c.event);
    EXPECT_EQ(State().format, c.after);
  }
}

TEST_F(SorrelTimelineTest, AnEmptyCommandAfterStopPlaysTheLastCommandAgain) {
  Play(L"mivo://sso/videoid=long&SkipAD=1&startpos=5");
  Wait(3000);
  m_player->Stop();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(PlayState(), 0);
  m_player->Play(CComBSTR(L""));
  Wait(1000);
  EXPECT_EQ(PlayState(), 1);
  EXPECT_EQ(State().command, L"mivo://sso/videoid=long&SkipAD=1&startpos=5");
  // The replay honours startpos again: 5 + 1 = 6, rather than going on from the 8 seconds reached
  // before the stop.
  EXPECT_EQ(State().position, 6.0);
  // A pause is resumed, not restarted.
  m_player->Pause();
  m_player->Play(CComBSTR(L""));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Events().back(), "msg 31");
}

}  // namespace
