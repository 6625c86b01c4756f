// The column player's control window over a real player object replaying
// scripted timelines: player events, errors and the watchdog, time texts,
// volume, the play button, the layouts and the inline-play position cache.
#include "StoreTesting/PlayerHostTestSupport.h"

#include <algorithm>
#include <filesystem>

#include <cairo.h>

#include "StoreTesting/ProgressTimeReports.h"
#include "PwWrapper/IRkSliderBar.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "PlayerHost/ColumnPlayCache.h"
#include "StoreTesting/GoldenFile.h"
#include "PlayerHost/UIColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIGuessChaseColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIOfficialAnimatePlayerCtrlWindow.h"
#include "pw/PwInput.h"
#include "pw/PwPaint.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/AppDataPath.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"

namespace {

using lx::testing::PlayerHostFixture;

// Each test starts with a control window made in mode 23 for the column "tv" with the title "热播".
// Player messages are either handed to the window directly by Msg or come from a scripted clip as
// the test clock moves on; the results are read from the window's elements, the recorded column
// calls and the statistic reports.
class ColumnPlayCtrlWndTest : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    m_pContainer = Borrow();
    // The column id and the title given here are also the two keys of the play cache section that
    // tests read back, and the id appears as str_1=tv in the step reports.
    ASSERT_EQ(m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"热播"), 23), 1);
    m_pWnd = m_pContainer->GetColumnCtrlWnd();
    ASSERT_NE(m_pWnd, nullptr);
    // Calls made while the window was being attached are dropped, so tests can compare the list
    // from its start.
    m_column.calls.clear();
  }
  // Makes a list with one child and returns the child. The list is kept in m_lists, so the item's
  // parent lives as long as the test and the item keeps its place as first child.
  CComPtr<IRkData> Item(const std::vector<std::pair<LPCWSTR, LPCWSTR>>& values) {
    CComPtr<IRkData> spList, spItem;
    Util::Data::CreateRkData(&spList);
    spList->InsertChild(L"item", 0, &spItem);
    for (const auto& [k, v] : values) spItem->SetString(k, v);
    m_lists.push_back(spList);
    return spItem;
  }
  // Gives an empty text both for an element without text and for one that is not found, so
  // expecting an empty text does not prove that the element exists.
  std::wstring Text(LPCWSTR szName) {
    CComPtr<IPwElement> sp;
    m_pWnd->GetWindowElement()->FindChild(szName, &sp);
    CComQIPtr<IPwFrame> spFrame(sp);
    CComBSTR b;
    if (spFrame) spFrame->GetText(&b);
    return b.str();
  }
  // An element that is not found counts as not visible.
  bool Visible(LPCWSTR szName) {
    CComPtr<IPwElement> sp;
    m_pWnd->GetWindowElement()->FindChild(szName, &sp);
    BOOL b = FALSE;
    if (sp) sp->GetVisible(&b);
    return b != FALSE;
  }
  // Hands the window a player message with its code as a variant, without going through the
  // player; the player's own state does not change with it.
  void Msg(long id, LONG code = 0) {
    CComVariant v(code);
    m_pWnd->OnMsg(id, v);
  }
  static std::vector<std::wstring> Typed(LONG type) {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) {
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == type) out.push_back(r.text);
    }
    return out;
  }
  // The step reports are the typed reports of type 5, in the order they were made.
  static std::vector<std::wstring> Steps() { return Typed(5); }
  // The clip every play command plays: a timeline of that length.
  static void UseClip(LPCWSTR szId, double dSeconds) {
    lx::plat::MediaEntry e;
    e.id = szId;
    e.timeline = true;
    e.duration = dSeconds;
    lx::plat::SetMediaEntry(e);
  }
  static std::size_t UserActions() {
    std::size_t n = 0;
    // The comparison adds 1 for a user action and 0 for other reports.
    for (const auto& r : lx::plat::StatisticReports()) n += r.kind == lx::plat::StatisticReport::UserAction;
    return n;
  }

  CColumnPlayerContainer* m_pContainer = nullptr;
  // Belongs to the container. Destroy and a ResetParentFrame that makes another window end it, so
  // tests must fetch it again with GetColumnCtrlWnd before using it.
  ColumnPlayCtrlWnd* m_pWnd = nullptr;
  std::vector<CComPtr<IRkData>> m_lists;
};

TEST_F(ColumnPlayCtrlWndTest, AClipPlayedToItsEndShowsItsTimesWritesTheCacheAndMovesOn) {
  // A fixed clock makes the CacheTime value predictable; it is compared as text further down.
  lx::plat::SetCrtClock([] { return 1766836800LL; });
  lx::plat::MediaEntry e;
  e.id = L"k3";
  e.timeline = true;
  e.duration = 6.0;
  lx::plat::SetMediaEntry(e);
  auto item = Item({{L"title", L"预告"}, {L"short_vid", L"k3"}, {L"pc_url", L""}});
  m_pContainer->SetPlayItem(item);
  CComBSTR bstrTitle;
  GetItemTitle(item, bstrTitle, 0);
  // The expected text is built from what GetItemTitle returns: nothing for an empty title,
  // otherwise the title behind the prefix "播放 ".
  EXPECT_EQ(Text(L"CtrlContentBg"), bstrTitle.IsEmpty() ? std::wstring() : L"播放 " + bstrTitle.str());
  m_pContainer->Play(L"mivo://sso/videoid=k3&defn=auto");
  Pump();
  // Five of the clip's six seconds pass, hence 00:05 of 00:06.
  Wait(5000);
  EXPECT_EQ(Text(L"Static_Progress_Time"), L"00:05");
  EXPECT_EQ(Text(L"Static_Total_Time"), L" / 00:06");
  // A new window plays muted at the saved volume.
  const auto state = lx::plat::SorrelPlayerStates().front();
  EXPECT_TRUE(state.mute);
  EXPECT_EQ(state.volume, 30);
  // Seven seconds in all take the clip past its end at six; the column must be asked for the next
  // item once, not again while time goes on.
  Wait(2000);
  EXPECT_EQ(m_column.Count("OnPlayerNextClick 1"), 1);
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"short_vid"), L"k3");
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"title"), L"预告");
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"CacheTime"), L"1766836800") << "the C runtime's clock";
  const auto steps = Steps();
  // Only the first two steps are fixed; more may follow, and the check on the size guards the two
  // index accesses.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], L"cmd=287&str_1=tv&");
  EXPECT_EQ(steps[1], L"cmd=288&str_1=tv&");
  // The cache is a real file and would otherwise be found by the tests that run later.
  std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
}

TEST_F(ColumnPlayCtrlWndTest, ErrorsAskForTheNextItemLaterEachTimeAndStopAfterTen) {
  // Two errors more than the limit: all 12 are passed on as warnings, but only ten ask for the
  // next item. The delay grows from 14000 ms at the first to 77000 ms at the tenth, 63000 ms over
  // nine steps or 7000 ms a step on average.
  for (int i = 0; i < 12; ++i) Msg(1002, 4011);
  const auto asks = m_column.Matching("PlayNextDelayed");
  ASSERT_EQ(asks.size(), 10u);
  EXPECT_EQ(asks.front(), "PlayNextDelayed 14000");
  EXPECT_EQ(asks.back(), "PlayNextDelayed 77000");
  EXPECT_EQ(m_column.Count("OnPlayerWarning"), 12);
  // Clearing the count brings back both the asking and the shortest delay, so the next error waits
  // 14000 ms again.
  m_pContainer->ResetErrorCount();
  Msg(1002);
  EXPECT_EQ(m_column.Matching("PlayNextDelayed").back(), "PlayNextDelayed 14000");
}

TEST_F(ColumnPlayCtrlWndTest, BufferingThatNeverEndsCountsAsAnErrorAfter70Seconds) {
  Msg(5);
  // One millisecond short of the limit nothing may have happened; the next millisecond sets the
  // watchdog off. It asks with a delay of 1 ms, unlike a reported error, which starts at 14000.
  Wait(69999);
  EXPECT_TRUE(m_column.Matching("PlayNextDelayed").empty());
  Wait(1);
  EXPECT_EQ(m_column.Matching("PlayNextDelayed"), std::vector<std::string>{"PlayNextDelayed 1"});
  EXPECT_EQ(m_pWnd->GetErrorCount(), 1);
  EXPECT_EQ(Steps().back(), L"cmd=290&str_1=tv&");
  // Playing in time erases the watchdog.
  Msg(55);
  // After 30 s of buffering, message 1 ends the wait. Another 60 s bring the total to 90 s, past
  // the 70 s limit, so a watchdog still running would have asked a second time.
  Wait(30000);
  Msg(1);
  Wait(60000);
  EXPECT_EQ(m_column.Matching("PlayNextDelayed").size(), 1u);
}

TEST_F(ColumnPlayCtrlWndTest, AdvertisementsHideTheBarAndTheHoverWaitsForTheirEnd) {
  // Starts from a pointer known to be outside, so the SetHover(TRUE) below is a real change.
  m_pWnd->SetHover(FALSE);
  Msg(54);
  EXPECT_FALSE(Visible(L"button_PlayOfficial"));
  Msg(55);
  EXPECT_TRUE(Visible(L"button_PlayOfficial"));
  Msg(79);
  const auto before = UserActions();
  m_pWnd->SetHover(TRUE);
  EXPECT_EQ(UserActions(), before) << "no hover report while an advertisement plays";
  CComPtr<IPwElement> spBar;
  m_pWnd->GetWindowElement()->FindChild(L"PlayCtrlContainer", &spBar);
  LONG alpha = -1;
  // As long as a whole fade takes: the alpha is still 0 because the fade has not started, not
  // because it is under way.
  Wait(80);
  spBar->GetAlpha(&alpha);
  EXPECT_EQ(alpha, 0);
  // The end of the advertisement fades the bar in over 80 ms.
  Msg(80);
  // The hover set during the advertisement still holds, so no new pointer move is needed. 48 of
  // the 80 ms give a value in between, and the remaining 32 ms complete the fade.
  Wait(48);
  spBar->GetAlpha(&alpha);
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 255);
  Wait(32);
  spBar->GetAlpha(&alpha);
  EXPECT_EQ(alpha, 255);
}

TEST_F(ColumnPlayCtrlWndTest, TheBarAndTheVolumeFrameFadeOnTheLoopClock) {
  CComPtr<IPwElement> spBar, spHover, spVolume, spMute;
  m_pWnd->GetWindowElement()->FindChild(L"PlayCtrlContainer", &spBar);
  m_pWnd->GetWindowElement()->FindChild(L"PlayerWrapper_Hover_bg", &spHover);
  m_pWnd->GetWindowElement()->FindChild(L"volume_frame", &spVolume);
  m_pWnd->GetWindowElement()->FindChild(L"button_mute", &spMute);
  ASSERT_TRUE(spBar && spHover && spVolume && spMute);
  auto Alpha = [](IPwElement* p) {
    LONG a = -1;
    p->GetAlpha(&a);
    return a;
  };
  // Gives left, top, right and bottom, worked out from the element's own position and size.
  auto Rect = [](IPwElement* p) {
    POINT pt{};
    SIZE sz{};
    p->GetPos(&pt);
    p->GetSize(&sz);
    return std::vector<LONG>{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy};
  };
  // Create hid the bar: it fades out and the hover band slides down.
  Wait(80);
  EXPECT_EQ(Alpha(spBar), 0);
  // The band's bottom edge stays at 215 in both rest states and only its top moves: 165 when the
  // bar is hidden, which leaves 50 of height, and 115 when it is shown, which gives 100.
  EXPECT_EQ(Rect(spHover), (std::vector<LONG>{0, 165, 382, 215}));
  m_pWnd->SetHover(TRUE);
  EXPECT_TRUE(Visible(L"PlayerWrapper_Hover_bg"));
  // 32 of 80 ms, so the alpha and the band's top must both lie strictly between their rest values.
  Wait(32);
  const LONG mid = Alpha(spBar);
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 255);
  const auto midRect = Rect(spHover);
  EXPECT_GT(midRect[1], 115);
  EXPECT_LT(midRect[1], 165);
  // Leaving half way fades back from where it got to.
  m_pWnd->SetHover(FALSE);
  // The band's visibility changes at once, while its slide and the bar's fade still take their
  // time.
  EXPECT_FALSE(Visible(L"PlayerWrapper_Hover_bg"));
  Wait(16);
  // Comparing with the alpha reached before shows that the fade turned round from there; a fade
  // restarted at 255 would be well above it after 16 ms.
  EXPECT_LT(Alpha(spBar), mid);
  m_pWnd->SetHover(TRUE);
  Wait(80);
  EXPECT_EQ(Alpha(spBar), 255);
  EXPECT_EQ(Rect(spHover), (std::vector<LONG>{0, 115, 382, 215}));
  // The volume frame fades in over the mute button and leaves once faded out.
  lx::testing::Hover(spMute);
  EXPECT_TRUE(Visible(L"volume_frame"));
  lx::testing::Hover(m_pWnd->GetWindowElement());
  // The frame must stay visible while it fades. 40 ms are half of the fade, and the 48 ms that
  // follow make 88, past its end, when it is hidden.
  Wait(40);
  EXPECT_TRUE(Visible(L"volume_frame"));
  EXPECT_LT(Alpha(spVolume), 255);
  Wait(48);
  EXPECT_EQ(Alpha(spVolume), 0);
  EXPECT_FALSE(Visible(L"volume_frame"));
  lx::testing::Hover(spMute);
  EXPECT_TRUE(Visible(L"volume_frame"));
  Wait(80);
  EXPECT_EQ(Alpha(spVolume), 255);
}

// A slide whose animation cannot be made leaves the band's running slide to go on.
TEST_F(ColumnPlayCtrlWndTest, ASlideWithoutAnAnimationLeavesTheRunningSlideToEnd) {
  CComPtr<IPwElement> spHover;
  m_pWnd->GetWindowElement()->FindChild(L"PlayerWrapper_Hover_bg", &spHover);
  ASSERT_TRUE(spHover);
  auto Top = [&] {
    POINT pt{};
    spHover->GetPos(&pt);
    return pt.y;
  };
  // Lets the slide down from creating the window finish, so the slide up starts from a known 165.
  Wait(80);
  ASSERT_EQ(Top(), 165);
  m_pWnd->SetHover(TRUE);
  Wait(32);
  // Proves that the slide up is really running when the next one fails; at either end the last
  // check would say nothing.
  ASSERT_GT(Top(), 115);
  ASSERT_LT(Top(), 165);
  lx::plat::PwFailCreate(__uuidof(IPwAnimation), 3);  // after the arrows' and the bar's fades
  m_pWnd->SetHover(FALSE);
  Wait(80);
  // 115 is reached only if the old slide went on. Stopping it would have left the top somewhere
  // between 115 and 165, and a working slide down would have ended at 165.
  EXPECT_EQ(Top(), 115) << "the slide up ran to its end";
  // The failure setting is not tied to this test and would hit animations made by later ones.
  lx::plat::PwResetCreateFailures();
}

TEST_F(ColumnPlayCtrlWndTest, TimeTextsInMinutesOrHours) {
  struct Case {
    double cur, total;
    const wchar_t* cur_text;
    const wchar_t* total_text;
  };
  // The total picks the form for both texts: below 3600 s minutes and seconds, from 3600 s on
  // hours as well, so 10 s of 3600 reads 00:00:10. Fractions are cut off, not rounded: 59.9 gives
  // 00:59.
  const Case cases[] = {{59.9, 3599.0, L"00:59", L" / 59:59"},
                        {10.0, 3600.0, L"00:00:10", L" / 01:00:00"},
                        {5.2, 6.0, L"00:05", L" / 00:06"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cur);
    m_pWnd->SetPlayTime(c.cur, c.total);
    EXPECT_EQ(Text(L"Static_Progress_Time"), c.cur_text);
    EXPECT_EQ(Text(L"Static_Total_Time"), c.total_text);
  }
  m_pWnd->SetPlayTime(-1.0, 20.0);
  EXPECT_EQ(Text(L"Static_Progress_Time"), L"00:05") << "a negative value writes nothing";
  // 3725 is 1 x 3600 + 2 x 60 + 5. The form with minutes and seconds leaves the hour out and does
  // not count it into the minutes, so it gives 02:05 and not 62:05.
  EXPECT_EQ(FormatPlayTimeHMS(3725), L"01:02:05");
  EXPECT_EQ(FormatPlayTimeMinSec(3725), L"02:05");
}

TEST_F(ColumnPlayCtrlWndTest, SavedVolumeIsClampedAndTheSliderWritesItBack) {
  struct Case {
    int saved;
    int player;
    LONG slider;
  };
  // The player takes 0 to 100, the slider shows 1 to 100: a saved 0 is 0 for the player but 1 on
  // the slider, and a saved 150 becomes 100 for both.
  for (const Case c : {Case{0, 0, 1}, Case{150, 100, 100}, Case{45, 45, 45}}) {
    SCOPED_TRACE(c.saved);
    WriteConfigInt(L"Common", L"LastColumnPlayerVolume", c.saved, 0);
    // The saved volume is taken over when a window is made, so the old window has to go after the
    // value is written and before the new one is made.
    m_pContainer->Destroy();
    ASSERT_EQ(m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"t"), 23), 1);
    m_pWnd = m_pContainer->GetColumnCtrlWnd();
    int v = -1;
    m_pContainer->GetPlayer()->GetVolume(&v);
    EXPECT_EQ(v, c.player);
    CComPtr<IPwElement> sp;
    m_pWnd->GetWindowElement()->FindChild(L"Frame_VolumeSliderBar", &sp);
    CComQIPtr<IPwSliderBar> spSlider(sp);
    ASSERT_TRUE(spSlider);
    LONG n = -1;
    spSlider->GetValue(&n);
    EXPECT_EQ(n, c.slider);
  }
  CComPtr<IPwElement> sp;
  m_pWnd->GetWindowElement()->FindChild(L"Frame_VolumeSliderBar", &sp);
  CComQIPtr<IPwSliderBar> spSlider(sp);
  spSlider->SetValue(0);
  // The test fires the slider's change event itself after setting the value, as a user's move
  // would.
  CComQIPtr<IPwEventSupporter>(sp)->FireEvent(1056, nullptr);
  Wait(50);
  EXPECT_TRUE(lx::plat::SorrelPlayerStates().front().mute);
  EXPECT_EQ(GetConfigInt(L"Common", L"LastColumnPlayerVolume", 30, 0), 0);
  spSlider->SetValue(60);
  CComQIPtr<IPwEventSupporter>(sp)->FireEvent(1056, nullptr);
  // The second move comes 20 ms after the first and starts the 50 ms again. 49 ms later, 69 ms
  // after the first move, the saved value is still 0; one more millisecond writes 70, and 60 is
  // never saved.
  Wait(20);
  spSlider->SetValue(70);
  CComQIPtr<IPwEventSupporter>(sp)->FireEvent(1056, nullptr);
  Wait(49);
  EXPECT_EQ(GetConfigInt(L"Common", L"LastColumnPlayerVolume", 30, 0), 0) << "applied 50 ms after the last move";
  Wait(1);
  EXPECT_EQ(GetConfigInt(L"Common", L"LastColumnPlayerVolume", 30, 0), 70);
  // A volume above 0 also takes away the mute that the move to 0 had set.
  EXPECT_FALSE(lx::plat::SorrelPlayerStates().front().mute);
}

// Ending the window (a column of another style, or the container's end)
// writes the entry line of Destroy once and drops the Direct2D cap.
TEST_F(ColumnPlayCtrlWndTest, AnEndedWindowLogsItsDestroyOnceAndDropsItsDirect2DCap) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  // The second round ends the window that the first round made, so the order of the two values
  // matters.
  for (const bool bByStyle : {true, false}) {
    SCOPED_TRACE(bByStyle);
    // The handle is read while the window exists; after it has ended, the handle serves only to
    // ask for the cap.
    const HWND hWnd = m_pWnd->GetHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(Util::Pw::GetHwndMaxDirect2DLevel(hWnd), 3);
    // Drops earlier lines, so the count covers just the one ending that follows.
    m_log.Clear();
    if (bByStyle) {
      ASSERT_EQ(m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"动漫"), 48), 1);
      m_pWnd = m_pContainer->GetColumnCtrlWnd();
      ASSERT_NE(m_pWnd, nullptr);
      EXPECT_EQ(m_pWnd->GetStyle(), 2);
    } else {
      m_pContainer->Destroy();
    }
    EXPECT_EQ(m_log.Count(L"[ColumnPlayCtrlWnd::Destroy]enter"), 1u);
    // -1 is the answer for a handle that has no cap set.
    EXPECT_EQ(Util::Pw::GetHwndMaxDirect2DLevel(hWnd), -1);
  }
}

TEST_F(ColumnPlayCtrlWndTest, PlayTypeIsWorkedOutFromTheAddresses) {
  struct Case {
    const wchar_t* url;
    const wchar_t* shortVid;
    const wchar_t* cid;
    const wchar_t* type;
  };
  // Each item says IMAGE itself, so another answer must come from its addresses. pid= is found in
  // either case and makes a programme, but vbarid= beside it makes a video; an ordinary web
  // address is a video too. With pc_url empty, a short_vid or a video id in cid_vid_player
  // decides, and with nothing to go by IMAGE stays.
  const Case cases[] = {
      {L"mivo://sso/PID=9", L"", L"", L"PROGRAM"},
      {L"mivo://sso/vbarid=1&pid=2", L"", L"", L"VIDEO"},
      {L"https://x.test/a", L"", L"", L"VIDEO"},
      {L"mivo://sso/tvid=3", L"", L"", L"PROGRAM"},
      {L"", L"k1", L"", L"VIDEO"},
      {L"", L"", L"mivo://sso/VideoId=2", L"VIDEO"},
      {L"", L"", L"", L"IMAGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto item = Item({{L"playtype", L"IMAGE"}, {L"pc_url", c.url}, {L"short_vid", c.shortVid}, {L"cid_vid_player", c.cid}});
    m_pWnd->SetPlayItem(item);
    EXPECT_EQ(m_pWnd->GetPlayType(), c.type);
  }
}

TEST_F(ColumnPlayCtrlWndTest, PlayButtonPausesResumesReplaysOrStopsByTypeAndState) {
  lx::plat::MediaEntry e;
  e.id = L"v";
  e.timeline = true;
  e.duration = 600.0;
  lx::plat::SetMediaEntry(e);
  auto item = Item({{L"playtype", L"VIDEO"}, {L"short_vid", L"v"}});
  m_pContainer->SetPlayItem(item);
  m_pContainer->Play(L"mivo://sso/videoid=v");
  Pump();
  Wait(1000);
  CComPtr<IPwElement> spPlay;
  m_pWnd->GetWindowElement()->FindChild(L"Btn_Play", &spPlay);
  CComPtr<IRkData> spData;
  Util::Data::CreateRkData(&spData);
  // Pumps after the event so that the player's answer has arrived before the state is read.
  auto press = [&] {
    CComQIPtr<IPwEventSupporter>(spPlay)->FireEvent(290, spData);
    Pump();
  };
  LONG s = 0;
  press();
  m_pContainer->GetPlayer()->GetPlayState(&s);
  // State 2 is paused and 1 playing. The window also remembers that the user asked for the pause,
  // and the next press clears that mark.
  EXPECT_EQ(s, 2);
  EXPECT_TRUE(m_pWnd->IsPausedByUser());
  press();
  m_pContainer->GetPlayer()->GetPlayState(&s);
  EXPECT_EQ(s, 1);
  EXPECT_FALSE(m_pWnd->IsPausedByUser());
  // Stopped through the player and not by the button, so the press that follows meets a play that
  // has ended and asks the column to replay.
  m_pContainer->GetPlayer()->Stop();
  Pump();
  press();
  EXPECT_EQ(m_column.Count("Replay 0"), 1);
  // One report a press: 311 for the pause, 310 for the resume and 310 again for the replay.
  EXPECT_EQ(Typed(2), (std::vector<std::wstring>{L"cmd=190&actionid=311", L"cmd=190&actionid=310",
                                                  L"cmd=190&actionid=310"}));

  // The same button and a clip that is playing as before; only the item's type differs, and the
  // press now goes to the column as a stop.
  auto program = Item({{L"playtype", L"PROGRAM"}, {L"pc_url", L"mivo://sso/pid=1"}});
  m_pContainer->SetPlayItem(program);
  m_pContainer->Play(L"mivo://sso/videoid=v");
  Pump();
  Wait(500);
  press();
  EXPECT_EQ(m_column.Count("OnStopClick"), 1) << "a playing programme stops instead of pausing";
}

// What the user clicks in the control window: mute and unmute act on the
// player, the arrows and the picture go to the column, the progress slider
// seeks; each reports what it did.
TEST_F(ColumnPlayCtrlWndTest, ClicksReachThePlayerOrTheColumnAndReportThemselves) {
  UseClip(L"v", 600.0);
  m_pContainer->SetPlayItem(Item({{L"playtype", L"VIDEO"}, {L"short_vid", L"v"}, {L"title", L"A"}}));
  m_pContainer->Play(L"mivo://sso/videoid=v");
  Pump();
  Wait(1000);
  auto fire = [&](LPCWSTR szName, LONG nEvent, const std::vector<std::pair<LPCWSTR, int>>& values) {
    CComPtr<IPwElement> sp;
    m_pWnd->GetWindowElement()->FindChild(szName, &sp);
    // An ASSERT leaves only this lambda, which is why the lambda must return nothing; the test
    // then goes on and the case fails on its comparisons too.
    ASSERT_TRUE(sp) << lx::WideToUtf8(szName);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    for (const auto& [k, v] : values) spData->SetInt(k, v);
    CComQIPtr<IPwEventSupporter>(sp)->FireEvent(nEvent, spData);
    Pump();
  };
  struct Case {
    const char* name;
    LPCWSTR element;
    LONG event;
    std::vector<std::pair<LPCWSTR, int>> data;
    std::vector<std::string> column;  // the column's calls
    std::vector<std::wstring> player;  // the player's calls
    std::vector<std::wstring> reports;  // user actions
    int mute;                           // the player's mute after it; -1: not asked
  };
  // The cases share one running play and build on each other: unmute needs the mute before it, and
  // the seek to 250 of 1000, which is 25 %, sets the position checked after the loop.
  const Case cases[] = {
      {"mute", L"button_mute", 290, {{L"nFace", 0}}, {}, {L"SetMute(1)"}, {L"静音"}, 1},
      {"unmute", L"button_mute", 290, {{L"nFace", 1}}, {}, {L"SetMute(0)"}, {L"取消静音"}, 0},
      {"previous", L"PlayerPrev", 4099, {}, {"OnPrevVideoClick 0"}, {}, {}, -1},
      {"next", L"PlayerNext", 4099, {}, {"OnNextVideoClick 0"}, {}, {}, -1},
      {"the picture", L"CtrlContentBg", 4099, {}, {"OnPlayerOfficiaClick"}, {}, {L"点播放内容区域跳播放器"}, -1},
      {"the band under the bar", L"PlayerWrapper_Hover_bg", 4099, {}, {"OnPlayerOfficiaClick"}, {},
       {L"点播放内容区域跳播放器"}, -1},
      {"seek without a total", L"ColumnPlayerProgressSliderBar", 0x10064,
       {{L"SliderBar_Progress", 250}, {L"SliderBar_TotalProgress", 0}}, {}, {L"Seek(inf)"}, {}, -1},
      {"seek", L"ColumnPlayerProgressSliderBar", 0x10064,
       {{L"SliderBar_Progress", 250}, {L"SliderBar_TotalProgress", 1000}}, {}, {L"Seek(25)"}, {}, -1},
      {"press on the track", L"ColumnPlayerProgressSliderBar", 0x10068, {}, {}, {L"SeekPressNotify(0)"}, {}, -1},
      {"thumb drag", L"ColumnPlayerProgressSliderBar", 0x10069, {}, {}, {L"SeekDragNotify"},
       {L"拖动进度条"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_column.calls.clear();
    // The player's calls and the reports pile up across cases, so both are emptied before the
    // click and each case sees only its own.
    lx::plat::ClearSorrelCallLog();
    lx::plat::ClearStatisticReports();
    fire(c.element, c.event, c.data);
    EXPECT_EQ(m_column.calls, c.column);
    std::vector<std::wstring> player;
    for (const auto& call : lx::plat::SorrelCallLog())
      if (call.rfind(L"SetMute", 0) == 0 || call.rfind(L"Seek", 0) == 0 || call.rfind(L"OnSeek", 0) == 0)
        player.push_back(call);
    EXPECT_EQ(player, c.player);
    std::vector<std::wstring> reports;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::UserAction && r.texts.size() > 3) reports.push_back(r.texts[3]);
    EXPECT_EQ(reports, c.reports);
    if (c.mute >= 0) {
      EXPECT_EQ(lx::plat::SorrelPlayerStates().front().mute, c.mute == 1);
      // Both directions of the mute button send the same typed report, 309; only the action's name
      // tells them apart.
      EXPECT_EQ(Typed(2), std::vector<std::wstring>{L"cmd=190&actionid=309"});
    }
  }
  // A quarter of 600 s is 150 s; the tolerance leaves room for play that goes on after the seek.
  EXPECT_NEAR(lx::plat::SorrelPlayerStates().front().position, 150.0, 1.0) << "the seek moved the play to 25 %";
}

// The pointer over the progress bar shows the time under it, moved along
// the bar; a total of the wrong sign gives a time before the start, which
// shows nothing.
TEST_F(ColumnPlayCtrlWndTest, SeekPreviewShowsTheTimeUnderThePointer) {
  lx::testing::ProgressTimeReports reports;  // the official-animation window has the preview text
  ASSERT_EQ(m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"热播"), 48), 1);
  m_pWnd = m_pContainer->GetColumnCtrlWnd();
  ASSERT_NE(m_pWnd, nullptr);
  ASSERT_EQ(m_pWnd->GetStyle(), 2);
  UseClip(L"v", 600.0);
  m_pContainer->SetPlayItem(Item({{L"playtype", L"VIDEO"}, {L"short_vid", L"v"}, {L"title", L"A"}}));
  m_pContainer->Play(L"mivo://sso/videoid=v");
  Pump();
  Wait(1000);
  CComPtr<IPwElement> spBar, spTime;
  m_pWnd->GetWindowElement()->FindChild(L"ColumnPlayerProgressSliderBar", &spBar);
  m_pWnd->GetWindowElement()->FindChild(L"Static_SeekProgress_Time", &spTime);
  ASSERT_TRUE(spBar);
  ASSERT_TRUE(spTime);
  struct Case {
    const char* name;
    double total;  // the play's total seconds
    int seek, sliderTotal;
    bool bShown;
    const wchar_t* text;
    LONG x;  // the text's position after it; 7: not moved
  };
  // The time is total x seek / slider total: 600 x 250 / 1000 is 150 s, shown as 02:30, and 7200 x
  // 500 / 1000 is 3600 s, shown with hours. With -1000 the first becomes -150 s, which is below
  // the start and changes nothing. A total of 0 gives a negative zero, which is not below 0, so
  // 00:00 is shown.
  const Case cases[] = {
      {"a quarter", 600.0, 250, 1000, true, L"02:30", 108},
      {"past the hour", 7200.0, 500, 1000, true, L"01:00:00", 167},
      {"at the start", 600.0, 0, 1000, true, L"00:00", 7},
      {"no slider total", 600.0, 250, 0, true, L"00:00", 7},
      {"negative slider total", 600.0, 250, -1000, false, L"-", 7},
      {"negative total of no play", 0.0, 250, -1000, true, L"00:00", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_pWnd->SetPlayTime(0.0, c.total);
    // Hidden, "-" and x = 7 are marks: what still has them after the event was not touched by it,
    // which separates "shows nothing" from "shows 00:00".
    spTime->Show(SW_HIDE);
    CComQIPtr<IPwFrame>(spTime)->SetText(CComBSTR(L"-"));
    spTime->SetPos(7, 0);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"SliderBar_SeekProgress", c.seek);
    spData->SetInt(L"SliderBar_TotalProgress", c.sliderTotal);
    // The play's own time updates are not pumped in: the total set above holds.
    CComQIPtr<IPwEventSupporter>(spBar)->FireEvent(0x10067, spData);
    EXPECT_EQ(Visible(L"Static_SeekProgress_Time"), c.bShown);
    EXPECT_EQ(Text(L"Static_SeekProgress_Time"), c.text);
    POINT pos{};
    spTime->GetPos(&pos);
    EXPECT_EQ(pos.x, c.x);
  }
}

TEST_F(ColumnPlayCtrlWndTest, PlayAndBufferPositionsReachTheProgressSlider) {
  CComPtr<IPwElement> spHost;
  m_pWnd->GetWindowElement()->FindChild(L"ColumnPlayerProgressSliderBar", &spHost);
  CComQIPtr<IRkSliderBar> spSlider(spHost);
  ASSERT_TRUE(spSlider) << "the control window has its progress slider";
  m_pWnd->SetPlayItem(Item({{L"title", L"A"}, {L"short_vid", L"k"}}));
  m_pWnd->OnPlayerStartPlaySession(nullptr);
  struct Case {
    double play, buffer;
    LONG progress, buffered;  // in tenths of a percent; 7: left as it was
  };
  // Percent become tenths of a percent, cut off: 12.34 is 123.4 and gives 123. A value of 0 or
  // above 100 leaves the slider as it was, while exactly 100 still counts and gives 1000; play and
  // buffer are judged separately.
  const Case cases[] = {{50.0, 75.0, 500, 750}, {0.0, 20.0, 7, 200}, {120.0, 100.0, 7, 1000}, {12.34, 0.0, 123, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play);
    // 7 is a value that none of the cases produces, so finding it again means nothing was written.
    spSlider->SetProgress(7);
    spSlider->SetBufferProgress(7);
    m_pWnd->OnProgress(c.play, c.buffer);
    LONG progress = 0, buffered = 0;
    spSlider->GetProgress(&progress);
    spSlider->GetBufferProgress(&buffered);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(buffered, c.buffered);
  }
}

// The progress thumb at either end of the bar is drawn whole inside the
// control window: as many pixels of its white ring show as in the middle.
TEST_F(ColumnPlayCtrlWndTest, TheProgressThumbIsDrawnWholeAtEitherEnd) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  struct Case {
    const char* name;
    int mode;
  };
  const Case cases[] = {{"column", 23}, {"official animation", 48}, {"guess-chase", 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv", CComBSTR(L"热播"), c.mode), 1);
    IPwElement* pWindow = m_pContainer->GetColumnCtrlWnd()->GetWindowElement();
    ASSERT_NE(pWindow, nullptr);
    CComPtr<IPwElement> spBar;
    pWindow->FindChild(L"ColumnPlayerProgressSliderBar", &spBar);
    CComQIPtr<IRkSliderBar> spSlider(spBar);
    ASSERT_TRUE(spSlider);
    spBar->Show(SW_SHOW);  // hidden until a play starts
    // Without a buffered part on the track, the count depends on the thumb's position alone.
    spSlider->SetBufferProgress(0);
    // Moves the thumb, draws the whole window and counts the nearly white pixels in the rows of
    // the bar. It returns -1 when nothing could be drawn.
    auto ringPixels = [&](LONG progress) {
      spSlider->SetProgress(progress);
      lx::plat::PwLayoutNow();
      RECT bar{};
      spBar->GetWindowRect(&bar);
      cairo_surface_t* s = lx::plat::PwRenderElement(pWindow);
      EXPECT_NE(s, nullptr);
      if (!s) return -1L;
      // Cairo may hold back drawing; the pixels can be read directly only after a flush.
      cairo_surface_flush(s);
      const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      long n = 0;
      // The bar's rows are cut to the picture so that no row outside its memory is read. The
      // columns run over the full width, because at either end the thumb can reach past the bar
      // itself.
      for (int y = std::max<LONG>(bar.top, 0); y < std::min<LONG>(bar.bottom, h); ++y) {
        // The stride counts bytes and may exceed four times the width, so the row is found in
        // bytes before the pointer becomes one to 32-bit pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < w; ++x)
          n += (row[x] >> 24) == 0xFF && ((row[x] >> 16) & 0xFF) >= 0xF0 && ((row[x] >> 8) & 0xFF) >= 0xF0 &&
               (row[x] & 0xFF) >= 0xF0;
      }
      cairo_surface_destroy(s);
      return n;
    };
    const long middle = ringPixels(500);
    // Guards the comparisons below: with no thumb drawn at all, or no picture, both sides would be
    // equal and the test would pass.
    EXPECT_GT(middle, 20) << "the thumb shows in the middle of the bar";
    for (LONG progress : {0L, 1000L}) {
      SCOPED_TRACE(progress);
      EXPECT_EQ(ringPixels(progress), middle);
    }
  }
}

TEST_F(ColumnPlayCtrlWndTest, CacheWriterKeepsToItsConditionsAndEncodesWhatItWrites) {
  struct Case {
    const char* name;
    std::vector<std::pair<LPCWSTR, LPCWSTR>> values;
    int index;
    int saveCache;
    bool seek;
    bool written;
  };
  // The first item is cached even if the column says no, the second only if it says yes, and the
  // third not even then. Even a first item is left out when it came from the cache itself, when it
  // is a programme, or when the user has seeked.
  const std::vector<Case> cases = {
      {"first video", {{L"title", L"A"}, {L"short_vid", L"k"}}, 0, 0, false, true},
      {"second, column allows", {{L"title", L"B"}, {L"short_vid", L"k"}}, 1, 1, false, true},
      {"second, column refuses", {{L"title", L"C"}, {L"short_vid", L"k"}}, 1, 0, false, false},
      {"third", {{L"title", L"D"}, {L"short_vid", L"k"}}, 2, 1, false, false},
      {"from the cache", {{L"title", L"E"}, {L"short_vid", L"k"}, {L"CacheVideo", L"1"}}, 0, 0, false, false},
      {"a programme", {{L"title", L"F"}, {L"pc_url", L"mivo://sso/pid=1"}}, 0, 0, false, false},
      {"after a seek", {{L"title", L"G"}, {L"short_vid", L"k"}}, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts without a file, so a title found afterwards was written by that case.
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    CComPtr<IRkData> spItem;
    for (int i = 0; i <= c.index; ++i) {
      // Taking the address of a CComPtr requires it to be empty, so the previous child is released
      // first. The loop leaves the last child in spItem, whose position is c.index.
      spItem.Release();
      spList->InsertChild(L"item", i, &spItem);
    }
    for (const auto& [k, v] : c.values) spItem->SetString(k, v);
    m_column.nSaveCache = c.saveCache;
    m_pWnd->SetPlayItem(spItem);
    // A new session also ends the effect of an earlier seek, so the cases do not depend on their
    // order.
    m_pWnd->OnPlayerStartPlaySession(nullptr);
    if (c.seek) {
      // Seeking comes from the slider's press.
      CComPtr<IPwElement> spHost;
      m_pWnd->GetWindowElement()->FindChild(L"ColumnPlayerProgressSliderBar", &spHost);
      ASSERT_TRUE(spHost) << "the control window has its progress slider";
      CComQIPtr<IPwEventSupporter>(spHost)->FireEvent(0x10068, nullptr);
    }
    // This message makes the window write the cache; until then the item and the session are only
    // remembered.
    Msg(1003);
    EXPECT_EQ(!ReadColumnPlayCacheValue(L"tv", L"热播", L"title").IsEmpty(), c.written);
  }

  // Hostile names and values: encoded, read back whole; exact names dropped.
  std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
  // Written as it stands, this name would close the section header and open another section, and
  // the "=" in the title would look like a key and its value.
  m_pContainer->ResetParentFrame(m_spColumn, &m_column, L"tv]\r\n[x", CComBSTR(L"a=b"), 23);
  std::wstring longValue(5000, L'x');
  // Unencoded, the second line of this title would be read as a CacheTime entry.
  auto item = Item({{L"title", L"line\r\nCacheTime=1"},
                    {L"short_vid", L"k"},
                    {L"ImagePath", L"p"},
                    {L"myImagePath", L"kept"},
                    {L"note", longValue.c_str()}});
  m_pWnd->SetPlayItem(item);
  // A new play session: the seek of the last case is over.
  m_pWnd->OnPlayerStartPlaySession(nullptr);
  Msg(1003);
  // Reading with the same raw names must lead to the same section, so the reader encodes names
  // just as the writer does.
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv]\r\n[x", L"a=b", L"title"), L"line\r\nCacheTime=1");
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv]\r\n[x", L"a=b", L"myImagePath"), L"kept");
  EXPECT_TRUE(ReadColumnPlayCacheValue(L"tv]\r\n[x", L"a=b", L"ImagePath").IsEmpty());
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv]\r\n[x", L"a=b", L"note").GetLength(), 5000);
  // The list names ImagePath although its value was not stored, and playtype although the test did
  // not set it: by the time of writing, the window has added the play type to the item.
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv]\r\n[x", L"a=b", L"AttrList"),
            L"title;short_vid;ImagePath;myImagePath;note;playtype;");
  std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
}

// An old section goes only when a new one is written; a list of skipped
// names writes nothing, a list of empty names the two fixed keys.
TEST_F(ColumnPlayCtrlWndTest, CacheWriterReplacesTheSectionUnlessOnlySkippedNamesRemain) {
  struct Case {
    const char* name;
    std::vector<std::pair<LPCWSTR, LPCWSTR>> values;
    bool written;
    LPCWSTR attrList;
  };
  // Each name is followed by a semicolon, so a single empty name gives ";" and two names give
  // "title;pc_client_imgtag;". Skipped names do appear in the list, but only if some other name
  // causes a section to be written.
  const std::vector<Case> cases = {
      {"one empty name", {{L"", L"v"}}, true, L";"},
      {"an empty name and a skipped one", {{L"", L"v"}, {L"ImagePath", L"p"}}, true, L";ImagePath;"},
      {"only skipped names", {{L"ImagePath", L"p"}, {L"downright", L"d"}, {L"leading_actor", L"a"}}, false, L""},
      {"a plain name", {{L"title", L"T"}, {L"pc_client_imgtag", L"g"}}, true, L"title;pc_client_imgtag;"},
  };
  lx::plat::SetCrtClock([] { return 1766836800LL; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    // A key from an earlier section: it must be gone after a write and still be there when nothing
    // is written.
    WritePrivateProfileStringW(ColumnPlayCacheSection(L"tv", L"热播"), L"old", L"1", ColumnPlayCachePath());
    auto item = Item(c.values);
    EXPECT_EQ(WriteColumnPlayCacheItem(L"tv", L"热播", item), c.written);
    EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"old").IsEmpty(), c.written);
    EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"AttrList"), c.attrList);
    EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"CacheTime"), c.written ? L"1766836800" : L"");
    EXPECT_TRUE(ReadColumnPlayCacheValue(L"tv", L"热播", L"ImagePath").IsEmpty());
    // Holds in the last case too, where the name is in the list: its value is left out while the
    // title beside it is stored.
    EXPECT_TRUE(ReadColumnPlayCacheValue(L"tv", L"热播", L"pc_client_imgtag").IsEmpty());
  }
  // Reads what the last case left in the file, since the file is removed only at the start of a
  // case.
  EXPECT_EQ(ReadColumnPlayCacheValue(L"tv", L"热播", L"title"), L"T");
  std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
}

// The overlay layout of a control window style (1, 2 or 3).
std::shared_ptr<lx_meta::pw::UILayoutElement> CtrlWindowLayout(int style) {
  if (style == 1) return std::make_shared<ui::UIColumnPlayerCtrlWindow>();
  if (style == 2) return std::make_shared<ui::UIOfficialAnimatePlayerCtrlWindow>();
  if (style == 3) return std::make_shared<ui::UIGuessChaseColumnPlayerCtrlWindow>();
  // The callers use the result without checking it, so they must pass only 1, 2 or 3.
  return nullptr;
}

// The error line sizes to its caption up to 310 x 28: a long caption of
// many lines does not grow it over the control bar.
TEST_F(ColumnPlayCtrlWndTest, TheErrorLineGrowsNoLargerThanItsMaximum) {
  for (int style : {1, 2, 3}) {
    SCOPED_TRACE(style);
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout = CtrlWindowLayout(style);
    ASSERT_EQ(layout->Create(m_spWindow), 1);
    CComPtr<IPwElement> spError = lx::testing::FindByPath(layout->GetRoot(), L"PlayerError");
    CComQIPtr<IPwButton> spButton(spError);
    ASSERT_TRUE(spButton);
    // Four lines of text, which need more height than the 28 the line may take.
    spButton->SetCaption(L"播放失败\n请检查网络后重试\n错误码 10086\n再试一次", 1);
    spError->SetHidden(FALSE);
    // Sizes follow the caption and the visibility only after a layout pass, so it has to run
    // before the rectangle is read.
    lx::plat::PwLayoutNow();
    RECT rc{};
    spError->GetWindowRect(&rc);
    // An empty rectangle would also keep to the maximum; the lower bounds show that the line was
    // really laid out.
    EXPECT_GT(rc.right - rc.left, 0);
    EXPECT_LE(rc.right - rc.left, 310);
    EXPECT_GT(rc.bottom - rc.top, 0);
    EXPECT_LE(rc.bottom - rc.top, 28);
    // The layouts are made in the same window one after another, so each is taken away before the
    // next style.
    layout->GetRoot()->Destroy();
  }
}

// The overlay's buttons take the pointer: a point at a button's centre
// lands on the button, not on what lies beneath it.
TEST_F(ColumnPlayCtrlWndTest, APointAtAButtonsCentreLandsOnTheButton) {
  for (int style : {1, 2, 3}) {
    SCOPED_TRACE(style);
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout = CtrlWindowLayout(style);
    ASSERT_EQ(layout->Create(m_spWindow), 1);
    lx::plat::PwLayoutNow();
    for (const wchar_t* name : {L"PlayerPrev", L"PlayerNext", L"Btn_Stop", L"Btn_Play", L"button_mute"}) {
      SCOPED_TRACE(lx::WideToUtf8(name));
      CComPtr<IPwElement> spButton = lx::testing::FindByPath(layout->GetRoot(), name);
      ASSERT_TRUE(spButton);
      // Shown with its ancestors, as the window shows it while it plays.
      for (CComPtr<IPwElement> sp = spButton; sp; ) {
        // One hidden ancestor is enough to keep the button from being hit, so the loop walks up
        // until an element has no parent.
        sp->SetHidden(FALSE);
        CComPtr<IPwElement> spParent;
        sp->GetParent(&spParent);
        sp = spParent;
      }
      // Showing elements can move others, so the button's rectangle is read only after a new
      // layout pass.
      lx::plat::PwLayoutNow();
      RECT rc{};
      spButton->GetWindowRect(&rc);
      ASSERT_LT(rc.left, rc.right);
      const auto chain = lx::plat::PwHitTest(layout->GetRoot(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
      // The hit test gives a chain of elements, and it is enough that the button is among them; a
      // picture or text inside the button may be what lies under the point.
      EXPECT_TRUE(std::any_of(chain.begin(), chain.end(), [&](const auto& sp) { return sp.p == spButton.p; }));
    }
    layout->GetRoot()->Destroy();
  }
}

TEST_F(ColumnPlayCtrlWndTest, LayoutsMatchTheirGoldenDumps) {
  struct Case {
    int style;
    const char* golden;
    std::size_t refs;
    const wchar_t* layout;
  };
  for (const Case c : {Case{1, "UIColumnPlayerCtrlWindow", 21, L"ColumnPlayerCtrlWindow"},
                       Case{2, "UIOfficialAnimatePlayerCtrlWindow", 22, L"OfficialAnimatePlayerCtrlWindow"},
                       Case{3, "UIGuessChaseColumnPlayerCtrlWindow", 21, L"GuessChaseColumnPlayerCtrlWindow"}}) {
    SCOPED_TRACE(c.golden);
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout = CtrlWindowLayout(c.style);
    ASSERT_EQ(layout->Create(m_spWindow), 1);
    // The count is compared apart from the dump, with 22 elements for the official-animation
    // layout and 21 for the other two.
    EXPECT_EQ(layout->GetElementCount(), c.refs);
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    // Texts, pictures and styles are part of the dump, so a change to any of them shows up as a
    // difference and not only a change of positions.
    all.bText = all.bPicture = all.bStyle = true;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all),
                                  std::string(LX_SOURCE_DIR) + "/tests/PlayerHost/" + c.golden + ".golden.txt",
                                  {c.layout});
    layout->GetRoot()->Destroy();
  }
}

}  // namespace
