// The hot-spots player's control overlay: the saved volume and mute as the
// player and the sliders get them, mute by button, by slider and from the
// manager, the seek after a drag, the time texts and the hover report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Bstr.h"
#include "HotSpotsPlayerControls/HotSpotsPlayCtrlWnd.h"
#include "PwWrapper/IRkSliderBar.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"

namespace {

// A player of the kit that keeps what it was told.
class FakePlayer : public LxPlayer::IVortaPlayer {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // A null ppv is refused first, since the next line writes through it. Clearing *ppv before the
    // interface test leaves a refused caller with null beside E_NOINTERFACE.
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(LxPlayer::IVortaPlayer)) return E_NOINTERFACE;
    *ppv = static_cast<LxPlayer::IVortaPlayer*>(this);
    AddRef();
    return S_OK;
  }
  // The count is kept but frees nothing: the players in these tests are fixture members or locals
  // and end with their scope, so a Release that deleted at zero would destroy an object that did
  // not come from new.
  ULONG AddRef() override { return ++m_nRef; }
  ULONG Release() override { return --m_nRef; }
  HRESULT SetEventHandler(LxPlayer::ICoreEventHandler*) override { return S_OK; }
  HRESULT SetRenderOptions(int, int, LxPlayer::IAttributeSet*) override { return S_OK; }
  int GetStatus() override { return status; }
  HRESULT SetVolume(int n) override {
    volumes.push_back(n);
    return S_OK;
  }
  HRESULT Open(LPCWSTR, int) override { return S_OK; }
  // Play, Pause and Stop note the call and also set status at once, so the next GetStatus gives
  // the new state. A test that needs another state writes status itself.
  HRESULT Play() override {
    calls.push_back(L"Play");
    status = LxPlayer::VORTA_PLAYER_STATUS_Playing;
    return S_OK;
  }
  HRESULT Pause() override {
    calls.push_back(L"Pause");
    status = LxPlayer::VORTA_PLAYER_STATUS_Paused;
    return S_OK;
  }
  HRESULT Stop() override {
    calls.push_back(L"Stop");
    status = LxPlayer::VORTA_PLAYER_STATUS_Idl;
    return S_OK;
  }
  HRESULT Seek(std::int64_t ms, int) override {
    seeks.push_back(ms);
    return S_OK;
  }
  HRESULT GetTextProperty(int, BSTR* p) override {
    *p = nullptr;
    return S_FALSE;
  }
  int status = LxPlayer::VORTA_PLAYER_STATUS_Playing;
  std::vector<int> volumes;
  std::vector<std::int64_t> seeks;
  std::vector<std::wstring> calls;
  int m_nRef = 1;
};

class Owner : public IHotSpotsPlayerManagerCallBack {
 public:
  void ReplayCurrentItem(int) override { ++replays; }
  int replays = 0;
};

class HotSpotsPlayCtrlWndTest : public lx::testing::VideoStoreFixture {
 protected:
  void Make() {
    ASSERT_EQ(m_wnd.Create(m_spHostFrame, &m_player, CComBSTR(L"hotspots"), &m_owner), 1);
  }
  // The pointer returned is borrowed: sp drops its own reference on return, so the element can be
  // used only as long as the overlay's tree holds it. Without a root the result is null, and the
  // readers below give their defaults.
  IPwElement* Find(LPCWSTR szName) {
    CComPtr<IPwElement> sp;
    if (m_wnd.GetRoot()) m_wnd.GetRoot()->FindChild(szName, &sp);
    return sp.p;
  }
  std::wstring TextOf(LPCWSTR szName) {
    CComQIPtr<IPwFrame> sp{Find(szName)};
    CComBSTR b;
    if (sp) sp->GetText(&b);
    return b.m_str ? b.m_str : L"";
  }
  LONG VolumeSlider() {
    CComQIPtr<IPwSliderBar> sp{Find(L"Frame_VolumeSliderBar")};
    LONG n = -1;
    if (sp) sp->GetValue(&n);
    return n;
  }
  BOOL MuteChecked() {
    CComQIPtr<IPwButton> sp{Find(L"button_mute")};
    BOOL b = FALSE;
    if (sp) sp->GetChecked(&b);
    return b;
  }
  static int Config(LPCWSTR szKey, int nDefault) { return GetConfigInt(L"Common", szKey, nDefault, 0); }
  static CComPtr<IRkData> Face(int nFace) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetInt(L"nFace", nFace);
    return sp;
  }
  // The fourth text is the action, such as 暂停; the order of the reports is kept, so back() is the
  // latest one. The size test keeps the index inside shorter reports.
  static std::vector<std::wstring> Actions() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() > 3) out.push_back(r.texts[3]);
    return out;
  }
  void Wait(std::int64_t ms) { lx::plat::UiLoop::Instance().Advance(ms); }

  // Members are destroyed in reverse order, so m_wnd goes first, while the player and the owner it
  // was given still exist. Its destructor calls Stop on the player; declared above m_player, it
  // would call an object already destroyed.
  FakePlayer m_player;
  Owner m_owner;
  CHotSpotsPlayCtrlWnd m_wnd;
};

TEST_F(HotSpotsPlayCtrlWndTest, TheSavedVolumeAndMuteReachThePlayerAndTheSliders) {
  // The stored volume is held to 0..100: 150 and 130 give 100, -5 gives 0. Create sets the slider
  // to at least 1, so volume 0 shows as 1 and leaves the mute button unchecked. Among the stored
  // mutes only 1 mutes: 45 with mute 1 sends 0 to the player but leaves the slider at 45, while 45
  // with mute 2 plays at 45.
  struct Case {
    const wchar_t* volume;  // null: not saved
    const wchar_t* mute;
    int playerVolume;
    LONG slider;
    BOOL checked;
  } cases[] = {
      {nullptr, nullptr, 30, 30, FALSE},  {L"150", L"0", 100, 100, FALSE}, {L"130", L"0", 100, 100, FALSE},
      {L"-5", L"0", 0, 1, FALSE},         {L"0", L"0", 0, 1, FALSE},       {L"45", L"1", 0, 45, TRUE},
      {L"45", L"2", 45, 45, FALSE},
  };
  // The row without saved keys has to come first: what a row writes stays for the rows after it,
  // and the default of 30 shows only while no volume is stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.volume ? c.volume : L"-") << " mute " << (c.mute ? c.mute : L"-"));
    if (c.volume) WriteConfigInt(L"Common", L"LastHotSpotsColumnPlayerVolume", std::stoi(c.volume), 0);
    if (c.mute) WriteConfigInt(L"Common", L"LastHotSpotsColumnPlayerIsMute", std::stoi(c.mute), 0);
    FakePlayer player;
    CHotSpotsPlayCtrlWnd wnd;
    ASSERT_EQ(wnd.Create(m_spHostFrame, &player, CComBSTR(L"hotspots"), &m_owner), 1);
    ASSERT_FALSE(player.volumes.empty());
    EXPECT_EQ(player.volumes.back(), c.playerVolume);
    CComPtr<IPwElement> spSlider, spMute;
    wnd.GetRoot()->FindChild(L"Frame_VolumeSliderBar", &spSlider);
    wnd.GetRoot()->FindChild(L"button_mute", &spMute);
    LONG n = -1;
    CComQIPtr<IPwSliderBar>(spSlider)->GetValue(&n);
    EXPECT_EQ(n, c.slider);
    BOOL b = FALSE;
    CComQIPtr<IPwButton>(spMute)->GetChecked(&b);
    EXPECT_EQ(b, c.checked);
    wnd.Destroy();
  }
}

// Unmuting by the button gives back the user's volume; from the manager, full volume.
TEST_F(HotSpotsPlayCtrlWndTest, MuteByButtonBySliderAndFromTheManager) {
  WriteConfigInt(L"Common", L"LastHotSpotsColumnPlayerVolume", 40, 0);
  Make();
  // By the button.
  m_wnd.OnMuteButtonClick(Face(1));
  EXPECT_EQ(m_player.volumes.back(), 0);
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerIsMute", -1), 1);
  m_wnd.OnMuteButtonClick(Face(0));
  EXPECT_EQ(m_player.volumes.back(), 40);
  EXPECT_EQ(VolumeSlider(), 40);
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerIsMute", -1), 0);
  // By the slider: three changes within 50 ms store the last once; 0 checks
  // the button and leaves the mute key.
  CComQIPtr<IPwSliderBar> spSlider{Find(L"Frame_VolumeSliderBar")};
  // The changes come at 0, 20 and 40 ms, and the loop ends at 60. Each change starts the 50 ms
  // afresh: a timer running from the first change would have written at 50, yet 40 is still
  // stored. The last change falls due at 90, which the Wait(50) up to 110 passes.
  for (LONG v : {70L, 20L, 0L}) {
    // The value is put into the slider first, and the handler gets null data, so it has to read
    // the volume from the slider itself.
    spSlider->SetValue(v);
    m_wnd.OnVolumeSliderChange(nullptr);
    Wait(20);
  }
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerVolume", -1), 40) << "nothing written before 50 ms are quiet";
  Wait(50);
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerVolume", -1), 0);
  EXPECT_EQ(m_player.volumes.back(), 0);
  EXPECT_TRUE(MuteChecked());
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerIsMute", -1), 0);
  // From the manager: unmuting gives full volume and leaves the volume the
  // user chose last stored.
  spSlider->SetValue(55);
  m_wnd.OnVolumeSliderChange(nullptr);
  Wait(60);
  m_wnd.SetMute(1);
  EXPECT_EQ(m_player.volumes.back(), 0);
  EXPECT_TRUE(MuteChecked());
  m_wnd.SetMute(0);
  EXPECT_EQ(m_player.volumes.back(), 100);
  EXPECT_EQ(VolumeSlider(), 100);
  EXPECT_FALSE(MuteChecked());
  // Player and slider are at 100 now while GetVolume keeps 55: the volume in effect and the one
  // the user chose are separate values.
  EXPECT_EQ(m_wnd.GetVolume(), 55);
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerVolume", -1), 55);
  EXPECT_EQ(Config(L"LastHotSpotsColumnPlayerIsMute", -1), 0);
}

TEST_F(HotSpotsPlayCtrlWndTest, ADragSeeksAtTheNextTickToItsShareOfTheDuration) {
  Make();
  // The target is duration * progress / total seconds, sent in milliseconds: 60 s at 500 of 1000
  // is 30 s, so Seek gets 30000. With duration 0 the target is 0 and the seek still goes out. In
  // the last row 4000 * 999 / 1000 is 3996 s, that is 1 h 06 min 36 s, and the text carries just
  // 06:36.
  struct Case {
    int duration, progress, total;
    std::int64_t ms;
    const wchar_t* text;
  } cases[] = {{60, 500, 1000, 30000, L"00:30"}, {60, 250, 1000, 15000, L"00:15"},
               {0, 500, 1000, 0, L"00:00"},      {4000, 999, 1000, 3996000, L"06:36"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " " << c.progress);
    m_player.seeks.clear();
    m_wnd.SetDuration(c.duration);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"SliderBar_Progress", c.progress);
    spData->SetInt(L"SliderBar_TotalProgress", c.total);
    // After press and change the overlay no longer follows the player's progress; following comes
    // back with the seek at 300 ms.
    m_wnd.OnProgressPress(nullptr);
    m_wnd.OnProgressChange(spData);
    EXPECT_FALSE(m_wnd.IsFollowingProgress());
    Wait(299);
    EXPECT_TRUE(m_player.seeks.empty()) << "no seek before the tick";
    Wait(1);
    ASSERT_EQ(m_player.seeks.size(), 1u);
    EXPECT_EQ(m_player.seeks[0], c.ms);
    EXPECT_EQ(TextOf(L"Static_Progress_Time"), c.text) << "minutes form even past an hour";
    EXPECT_TRUE(m_wnd.IsFollowingProgress());
    Wait(900);
    EXPECT_EQ(m_player.seeks.size(), 1u) << "the timer ends with its seek";
  }
  const auto actions = Actions();
  EXPECT_EQ(std::count(actions.begin(), actions.end(), L"拖动进度条"), 4);
}

TEST_F(HotSpotsPlayCtrlWndTest, TimesTakeTheHourFormWhenEitherReachesAnHour) {
  Make();
  // Both texts share one form. 3599 of 3600 puts the left side at 00:59:59 although it is below an
  // hour itself; 3599 of 3000 keeps minutes on both sides, and a position past the total is shown
  // as it is. Fractions are cut, not rounded: 12.9 gives 00:12.
  struct Case {
    double cur, total;
    const wchar_t* left;
    const wchar_t* right;
  } cases[] = {{65, 200, L"01:05", L" / 03:20"},
               {3599, 3000, L"59:59", L" / 50:00"},
               {3599, 3600, L"00:59:59", L" / 01:00:00"},
               {12.9, 60, L"00:12", L" / 01:00"}};
  for (const Case& c : cases) {
    m_wnd.UpdateTime(c.cur, c.total);
    EXPECT_EQ(TextOf(L"Static_Progress_Time"), c.left);
    EXPECT_EQ(TextOf(L"Static_Total_Time"), c.right);
  }
  m_wnd.UpdateTime(-1, 10);
  EXPECT_EQ(TextOf(L"Static_Progress_Time"), L"00:12") << "negative values change nothing";
}

TEST_F(HotSpotsPlayCtrlWndTest, HoverReportsOncePerEntryAndFadesTheBarsIn) {
  Make();
  auto hovers = [] {
    const auto a = Actions();
    return std::count(a.begin(), a.end(), L"hover热点短视频次数");
  };
  m_wnd.SetHover(1);
  m_wnd.SetHover(1);
  EXPECT_EQ(hovers(), 1);
  // The fade is over within 200 ms, so the alpha is read at its end value and not on the way.
  Wait(200);
  LONG alpha = -1;
  Find(L"PlayCtrlContainer")->GetAlpha(&alpha);
  EXPECT_EQ(alpha, 255);
  m_wnd.SetHover(0);
  Wait(200);
  Find(L"PlayCtrlContainer")->GetAlpha(&alpha);
  EXPECT_EQ(alpha, 0);
  m_wnd.SetHover(1);
  EXPECT_EQ(hovers(), 2);
}

// Every report names the overlay's page twice; a move to another page's
// card reports under that page from then on.
TEST_F(HotSpotsPlayCtrlWndTest, ReportsCarryThePageTheOverlayServes) {
  Make();
  auto lines = [] {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) out.push_back(r.Line());
    return out;
  };
  lx::plat::ClearStatisticReports();
  m_wnd.SetHover(1);
  m_wnd.OnMuteButtonClick(Face(1));
  m_player.status = LxPlayer::VORTA_PLAYER_STATUS_Playing;
  m_wnd.OnPlayButtonClick(Face(0));
  EXPECT_EQ(lines(), (std::vector<std::wstring>{
                         L"useraction|channel_page|hotspots|column_player|hover热点短视频次数|click|hotspots",
                         L"useraction|channel_page|hotspots|left_Player|音量控制按钮|click|hotspots",
                         L"useraction|channel_page|hotspots|left_Player|暂停|click|hotspots"}));
  lx::plat::ClearStatisticReports();
  // The hover was not switched off above, and a repeated SetHover(1) alone reports nothing. The
  // report expected next therefore needs ResetParent to clear the hover state as well as take the
  // new page's name.
  ASSERT_EQ(m_wnd.ResetParent(m_spHostFrame, &m_player, CComBSTR(L"movie"), &m_owner), 1);
  m_wnd.SetHover(1);
  EXPECT_EQ(lines(), (std::vector<std::wstring>{
                         L"useraction|channel_page|movie|column_player|hover热点短视频次数|click|movie"}));
}

TEST_F(HotSpotsPlayCtrlWndTest, ThePlayButtonPausesResumesOrAsksForAReplay) {
  Make();
  // The rows click with the same data, so the player's status decides: playing pauses and marks
  // the pause as the user's, paused plays and clears the mark, and idle leaves the player alone
  // and asks the owner to replay the item.
  struct Case {
    int status;
    std::wstring call;
    int replays;
    int paused;
    const wchar_t* action;
  } cases[] = {{LxPlayer::VORTA_PLAYER_STATUS_Playing, L"Pause", 0, 1, L"暂停"},
               {LxPlayer::VORTA_PLAYER_STATUS_Paused, L"Play", 0, 0, L"开始"},
               {LxPlayer::VORTA_PLAYER_STATUS_Idl, L"", 1, 0, L"开始"}};
  for (const Case& c : cases) {
    m_player.status = c.status;
    m_player.calls.clear();
    m_owner.replays = 0;
    m_wnd.OnPlayButtonClick(Face(0));
    EXPECT_EQ(m_player.calls.empty() ? std::wstring() : m_player.calls.back(), c.call);
    EXPECT_EQ(m_owner.replays, c.replays);
    EXPECT_EQ(m_wnd.IsPausedByUser(), c.paused);
    EXPECT_EQ(Actions().back(), c.action);
  }
}

TEST_F(HotSpotsPlayCtrlWndTest, AnErrorReplacesTimesAndVolumeUntilHidden) {
  Make();
  BOOL hidden = FALSE;
  m_wnd.ShowError(L"");
  Find(L"PlayerError")->GetHidden(&hidden);
  EXPECT_TRUE(hidden) << "an empty text changes nothing";
  m_wnd.ShowError(L"播放器错误");
  Find(L"PlayerError")->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
  Find(L"PlayCtrlMiddleWrapper")->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  m_wnd.HideError();
  Find(L"PlayerError")->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  Find(L"PlayCtrlRightWrapper")->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
}

// Laid out for a count, the error text may grow to the wrapper's width (the
// layout's 310 cut longer texts short); above eight nothing is set.
TEST_F(HotSpotsPlayCtrlWndTest, RelayoutSizesTheBarsAndLetsTheErrorTextReachTheWrappersWidth) {
  struct Case {
    unsigned int n;
    SIZE root, wrapper, errorMax;
  };
  // Counts 4 and 8 give the same sizes, and 9 keeps the layout's own 350 for the wrapper and 310
  // for the error text. The height of 0 in that row means that the root's size is not checked.
  const Case cases[] = {{4, {580, 329}, {525, 28}, {525, 28}},
                        {8, {580, 329}, {525, 28}, {525, 28}},
                        {9, {1000, 0}, {350, 28}, {310, 28}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CHotSpotsPlayCtrlWnd wnd;
    ASSERT_EQ(wnd.Create(m_spHostFrame, &m_player, CComBSTR(L"hotspots"), &m_owner), 1);
    wnd.Relayout(c.n);
    auto find = [&](LPCWSTR szName) {
      CComPtr<IPwElement> sp;
      wnd.GetRoot()->FindChild(szName, &sp);
      return sp;
    };
    SIZE size{}, pair{};
    lx::plat::PwLayoutNow();
    wnd.GetRoot()->GetSize(&size);
    if (c.root.cy) {
      EXPECT_EQ(size.cx, c.root.cx);
      EXPECT_EQ(size.cy, c.root.cy);
    }
    find(L"PlayerWrapper")->GetSize(&size);
    EXPECT_EQ(size.cx, c.wrapper.cx);
    EXPECT_EQ(size.cy, c.wrapper.cy);
    find(L"PlayerError")->GetSizePair(&pair);
    EXPECT_EQ(pair.cx, c.errorMax.cx);
    EXPECT_EQ(pair.cy, c.errorMax.cy);
    wnd.Destroy();
  }
}

// The teardown runs once from the destructor, also for an overlay that was
// never created: its entry is logged and a created one stops its player.
TEST_F(HotSpotsPlayCtrlWndTest, TheDestructorTearsDownOnceCreatedOrNot) {
  for (bool bCreate : {false, true}) {
    SCOPED_TRACE(bCreate ? "created" : "never created");
    FakePlayer player;
    lx::plat::LogCapture log;
    {
      // The inner block ends the overlay's life while player and log still exist, so what the
      // destructor did to both can be checked after it.
      CHotSpotsPlayCtrlWnd wnd;
      if (bCreate) {
        ASSERT_EQ(wnd.Create(m_spHostFrame, &player, CComBSTR(L"hotspots"), &m_owner), 1);
      }
      // Drops the calls made by Create, so only those of the destructor are left to compare.
      player.calls.clear();
    }
    EXPECT_EQ(log.Count(L"[CHotSpotsPlayCtrlWnd::Destroy]enter"), 1u);
    EXPECT_EQ(player.calls, bCreate ? std::vector<std::wstring>{L"Stop"} : std::vector<std::wstring>{});
  }
}

}  // namespace
