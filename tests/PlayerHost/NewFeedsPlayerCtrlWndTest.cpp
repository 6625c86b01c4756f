// The four newer control windows of the inline player (feed, short-to-long,
// short-video, sport) over the container and a scripted player: their
// differences as one table, formats, volume, the outside-link panel, window
// messages and the layouts.
#include "StoreTesting/PlayerHostTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>

#include "ChannelData/ChannelDataLookups.h"
#include "PwCustomClassMap.h"
#include "PwCustomControl.h"
#include "PwWrapper/RecordingSliderBar.h"
#include "basalt/RkAssert.h"
#include "StoreTesting/GoldenFile.h"
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"
#include "PlayerHost/UIFrmFormatItem.h"
#include "PlayerHost/UINewFeedsColumnPlayerCtrlWindow.h"
#include "PlayerHost/UIShortToLongVideoPlayerCtrlWindow.h"
#include "PlayerHost/UIShortVideoPlayerCtrlWindow.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "dromel/PictureService.h"
#include "com/AdviseRefusal.h"
#include "keylo/LoginService.h"
#include "tallow/CheckAdvise.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "ledger/CommonInfo.h"
#include "ledger/PlayerWindows.h"
#include "ledger/VideoFormats.h"
#include "mivobase/MivoBase.h"
#include "pw/PwUtil.h"
#include "pw/layout/LayoutBuilder.h"
#include "pw/testing/PwTestDriver.h"
#include "sorrel/PlayerVideoInfo.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/Statistic.h"

namespace {

using lx::testing::CRecordingSliderBar;
using lx::testing::PlayerHostFixture;

// The column of a newer window: also records the short-video window's two calls.
class NewerWindowColumn : public lx::testing::RecordingPlayerColumn {
 public:
  void OnOpenMainPlayerClick() override { calls.push_back("OnOpenMainPlayerClick"); }
  void BindMainPlayerButtonReport(IPwElement* p) override {
    calls.push_back(p ? "BindMainPlayerButtonReport" : "BindMainPlayerButtonReport null");
  }
  void OnSwitchVideoFormat(BSTR* pbstr, int* pn) override {
    calls.push_back("OnSwitchVideoFormat " + lx::WideToUtf8(std::wstring(lx::com::BstrView(pbstr ? *pbstr : nullptr))) +
                    " " + std::to_string(pn ? *pn : -1));
  }
};

// An element event as the framework raises it.
void FireOn(IPwElement* p, LONG nEvent, IRkData* pData) {
  CComQIPtr<IPwEventSupporter> spSupporter(p);
  ASSERT_TRUE(spSupporter);
  spSupporter->FireEvent(nEvent, pData);
}

struct Kind {
  const char* name;
  int kind;
  int mode;
};
constexpr Kind kKinds[] = {{"feed", kCtrlFeed, 70},
                           {"short-to-long", kCtrlShortToLong, 74},
                           {"short-video", kCtrlShortVideo, 78},
                           {"sport", kCtrlSport, 77}};

class NewFeedsPlayerCtrlWndTest : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    SetNewerPlayerCtrlWndMaker(nullptr);  // the real windows
    // The recording slider stands in for the real one until TearDown puts it back.
    if (const lx_meta::pw::CustomClassEntry* pReal = lx_meta::pw::FindCustomClass(CLSID_RkSliderBar))
      m_realSlider = *pReal;
    lx_meta::pw::RegisterCustomClass(CLSID_RkSliderBar, L"CRkSliderBar", [](REFIID iid, void** ppv) {
      return lx_meta::pw::CreateCustomElement<CRecordingSliderBar>(__uuidof(IPwControl), iid, ppv);
    });
    CRecordingSliderBar::Calls().clear();
    lx::plat::RegisterLoginService();
    lx::plat::RegisterUserData();
    lx::plat::RegisterDromelDataManager();
    lx::plat::MediaEntry e;
    e.id = L"feedclip";
    e.timeline = true;
    e.duration = 60.0;
    e.formats = {L"fhd", L"shd", L"hd", L"sd"};
    e.vipFormats = {L"fhd"};
    lx::plat::SetMediaEntry(e);
    lx::plat::SetDefaultMediaEntry(L"feedclip");
  }
  void TearDown() override {
    lx_meta::pw::UnregisterCustomClass(CLSID_RkSliderBar);
    if (m_realSlider)
      lx_meta::pw::RegisterCustomClass(CLSID_RkSliderBar, m_realSlider->strClassName.c_str(), m_realSlider->factory);
    m_pContainer = nullptr;
    m_pWnd = nullptr;
    PlayerHostFixture::TearDown();
  }
  CNewFeedsPlayerCtrlWnd* Bind(int nKind, int nMode, LPCWSTR szPage = L"feeds") {
    if (!m_pContainer) m_pContainer = Borrow();
    CComBSTR bstrStat(L"stat");
    int n = 0;
    switch (nKind) {
      case kCtrlFeed:
        n = m_pContainer->NewFeedsPlayerResetParentFrame(m_spColumn, &m_column, szPage, bstrStat, nMode);
        break;
      case kCtrlShortToLong:
        n = m_pContainer->ShortToLongVideoPlayerResetParentFrame(m_spColumn, &m_column, szPage, bstrStat, nMode);
        break;
      case kCtrlShortVideo:
        n = m_pContainer->ShortVideoPlayerResetParentFrame(m_spColumn, &m_column, szPage, bstrStat, nMode);
        break;
      default:
        n = m_pContainer->SportMatchPlayerResetParentFrame(m_spColumn, &m_column, szPage, bstrStat, nMode);
        break;
    }
    EXPECT_EQ(n, 1);
    m_pWnd = dynamic_cast<CNewFeedsPlayerCtrlWnd*>(m_pContainer->GetNewerCtrlWnd(nKind));
    return m_pWnd;
  }
  IPwElement* El(LPCWSTR szName) const {
    if (!m_pWnd || !m_pWnd->GetWindowElement()) return nullptr;
    CComPtr<IPwElement> sp;
    m_pWnd->GetWindowElement()->FindChild(szName, &sp);
    return sp.p;
  }
  bool Hidden(LPCWSTR szName) const {
    BOOL b = TRUE;
    if (IPwElement* p = El(szName)) p->GetHidden(&b);
    return b != FALSE;
  }
  std::wstring Text(LPCWSTR szName) const {
    CComQIPtr<IPwFrame> sp(El(szName));
    CComBSTR b;
    if (sp) sp->GetText(&b);
    return b.str();
  }
  LONG Alpha(LPCWSTR szName) const {
    LONG a = -1;
    if (IPwElement* p = El(szName)) p->GetAlpha(&a);
    return a;
  }
  bool Checked(LPCWSTR szName) const {
    CComQIPtr<IPwButton> sp(El(szName));
    BOOL b = FALSE;
    if (sp) sp->GetChecked(&b);
    return b != FALSE;
  }
  void Msg(long id, LONG code = 0) { m_pWnd->OnMsg(id, CComVariant(code)); }
  static std::vector<std::wstring> Steps() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) {
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == 5) out.push_back(r.text);
    }
    return out;
  }
  static std::vector<std::wstring> UserActionTexts() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) {
      if (r.kind == lx::plat::StatisticReport::UserAction) out.push_back(r.Line());
    }
    return out;
  }
  static int CountContaining(const std::vector<std::wstring>& lines, const std::wstring& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::wstring::npos;
    return n;
  }
  // A click as the framework reports it to the element (the menu and the
  // bar may be hidden or faded while the test clicks).
  void Fire(LPCWSTR szName, LONG nEvent = 4099, int nFace = -1) {
    IPwElement* p = El(szName);
    ASSERT_NE(p, nullptr) << lx::WideToUtf8(szName);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    if (nFace >= 0) spData->SetInt(L"nFace", nFace);
    FireOn(p, nEvent, spData);
    Pump();
  }
  bool WindowShown() const { return m_pWnd && m_pWnd->GetHwnd() && IsWindowVisible(m_pWnd->GetHwnd()); }

  NewerWindowColumn m_column;
  CColumnPlayerContainer* m_pContainer = nullptr;
  CNewFeedsPlayerCtrlWnd* m_pWnd = nullptr;
  std::optional<lx_meta::pw::CustomClassEntry> m_realSlider;
};

TEST_F(NewFeedsPlayerCtrlWndTest, EachFamilyGetsItsWindowAndOnlyOneExistsAfterABinding) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    lx::plat::ResetPlayerWindows();
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    EXPECT_TRUE(m_pWnd->IsCreated());
    // None of the four windows moves itself out of the topmost band.
    const auto calls = lx::plat::PlayerWindowCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"BringMivoDlgPopupWindowNotTopMost"), 0);
    int n = 0;
    for (int other = kCtrlFeed; other <= kCtrlShortVideo; ++other) n += m_pContainer->GetNewerCtrlWnd(other) != nullptr;
    EXPECT_EQ(n, 1);
    CComBSTR name;
    m_pWnd->GetWindowElement()->GetName(&name);
    EXPECT_EQ(std::wstring(lx::com::BstrView(name)), m_pWnd->GetClassName());
    // The tips box is made with the window, anchored to the control bar, hidden;
    // the feed window's is the feed proxy's, the others' the short-to-long one's.
    EXPECT_EQ(m_pWnd->GetFeedTips() != nullptr, k.kind == kCtrlFeed);
    EXPECT_EQ(m_pWnd->GetShortToLongTips() != nullptr, k.kind != kCtrlFeed);
    ASSERT_NE(m_pWnd->GetTipsWindow(), nullptr);
    EXPECT_NE(m_pWnd->GetTipsWindow()->GetElement(), nullptr);
    EXPECT_FALSE(m_pWnd->GetTipsWindow()->IsVisible());
    // Binding to a column, and unbinding, always succeed.
    EXPECT_TRUE(m_pWnd->ResetMovieControls(nullptr, L"", nullptr));
  }
}

// The differences of the four windows, one behaviour a row.
TEST_F(NewFeedsPlayerCtrlWndTest, VariantsDifferWhereTheirPartsSay) {
  struct Expect {
    bool adHidesWindowAtOnce;    // 79 hides the whole window without a fade
    bool adFadeHidesWindow;      // the fade-out of 79 ends with the window hidden
    bool warningHidesGroups;     // 1001 hides the middle and right groups (else the backgrounds)
    bool milestone;              // OnProgress with the flag reaches the column
    int contentClickOfficial;    // OnWatchOfficialClick(n) for a click on the picture; 0: OnPlayerOfficiaClick
    bool tipsFollowMove;         // SetWindowRect re-places a shown tips box
    bool showRefusedWhileLoading;
  };
  const Expect expects[] = {
      {false, true, true, true, 0, true, false},    // feed
      {false, false, false, true, 2, true, false},  // short-to-long
      {true, false, true, false, 2, false, true},   // short-video
      {true, false, true, true, 2, false, true},    // sport
  };
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& k = kKinds[i];
    const Expect& x = expects[i];
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    m_pWnd->ShowWindowEx(4);
    ASSERT_TRUE(WindowShown());

    // Advertisement phases.
    m_column.calls.clear();
    Msg(54);
    EXPECT_TRUE(Hidden(L"CtrlContentBg"));
    Msg(79);
    EXPECT_EQ(!WindowShown(), x.adHidesWindowAtOnce);
    Wait(100);
    EXPECT_EQ(!WindowShown(), x.adHidesWindowAtOnce || x.adFadeHidesWindow);
    if (!x.adHidesWindowAtOnce) { EXPECT_EQ(Alpha(L"PlayCtrlContainer"), 0); }
    const auto before = UserActionTexts().size();
    m_pWnd->SetHover(TRUE);
    EXPECT_EQ(UserActionTexts().size(), before) << "no hover report during an advertisement";
    m_pWnd->SetHover(FALSE);
    // The end while the loading phase is still open.
    Msg(80);
    Wait(100);
    EXPECT_EQ(WindowShown(), !x.showRefusedWhileLoading);
    m_pWnd->ShowWindowEx(4);
    EXPECT_EQ(WindowShown(), !x.showRefusedWhileLoading) << "a show while an advertisement loads";
    Msg(55);
    EXPECT_FALSE(Hidden(L"CtrlContentBg"));
    m_pWnd->ShowWindowEx(4);
    EXPECT_TRUE(WindowShown());

    // Warning.
    m_column.calls.clear();
    Msg(1001, 7);
    EXPECT_EQ(m_column.Count("OnPlayerWarning"), 1);
    EXPECT_EQ(Hidden(L"PlayCtrlMiddleWrapper"), x.warningHidesGroups);
    EXPECT_EQ(Hidden(L"CtrlContentBg"), !x.warningHidesGroups);
    m_pWnd->ResetPlayState();
    EXPECT_FALSE(Hidden(L"PlayCtrlMiddleWrapper"));

    // Milestone.
    m_column.calls.clear();
    m_pWnd->OnProgress(83.4, 0.0, 1);
    EXPECT_EQ(m_column.Matching("OnPlayProgressMilestone").size(), x.milestone ? 1u : 0u);

    // A click on the picture.
    m_column.calls.clear();
    lx::plat::ClearStatisticReports();
    Msg(13);
    if (x.contentClickOfficial == 0) {
      EXPECT_EQ(m_column.Count("OnPlayerOfficiaClick"), 1);
      EXPECT_EQ(CountContaining(UserActionTexts(), L"点播放内容区域跳播放器"), 1);
    } else {
      EXPECT_EQ(m_column.Count("OnWatchOfficialClick 2"), 1);
      EXPECT_TRUE(UserActionTexts().empty());
    }

    // The tips box and the window's moves.
    CComVariant empty;
    m_pWnd->OnPlayerPrompt(7, CComVariant(L"播放失败"), empty, empty);
    CPlayerTipsWindow* pTips = m_pWnd->GetTipsWindow();
    ASSERT_TRUE(pTips && pTips->IsVisible());
    RECT before_rc{};
    ::GetWindowRect(pTips->GetHwnd(), &before_rc);
    RECT rc{300, 200, 900, 540};
    m_pWnd->SetWindowRect(&rc);
    RECT after_rc{};
    ::GetWindowRect(pTips->GetHwnd(), &after_rc);
    EXPECT_EQ(after_rc.left != before_rc.left || after_rc.top != before_rc.top, x.tipsFollowMove);
    m_pWnd->OnPlayerPrompt(1, CComVariant(L""), empty, empty);
    EXPECT_FALSE(pTips->IsVisible());
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, ErrorsScheduleTheNextItemWithinTheBudgetAndTheWatchdogSharesIt) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    m_column.calls.clear();
    lx::plat::ClearStatisticReports();
    for (int i = 0; i < 9; ++i) Msg(1002, 4011);
    m_column.calls.clear();
    Msg(1002, 4011);  // the tenth
    EXPECT_EQ(m_column.Matching("PlayNextDelayed"), std::vector<std::string>{"PlayNextDelayed 77000"});
    EXPECT_FALSE(WindowShown());
    Msg(1002, 4011);  // the eleventh
    EXPECT_EQ(m_column.Matching("PlayNextDelayed").size(), 1u);
    EXPECT_EQ(m_column.Count("OnPlayerWarning"), 2);
    EXPECT_EQ(Steps().size(), 11u);
    EXPECT_EQ(Steps().back(), L"cmd=289&str_1=feeds&");
    // A new column starts a new budget; the watchdog counts in it.
    Bind(k.kind, k.mode);
    m_column.calls.clear();
    Msg(1002);
    EXPECT_EQ(m_column.Matching("PlayNextDelayed"), std::vector<std::string>{"PlayNextDelayed 14000"});
    Msg(5);
    Wait(69999);
    EXPECT_EQ(m_column.Count("PlayNextDelayed 1"), 0);
    Wait(1);
    EXPECT_EQ(m_column.Count("PlayNextDelayed 1"), 1);
    EXPECT_EQ(m_pWnd->GetErrorCount(), 2);
    EXPECT_EQ(Steps().back(), L"cmd=290&str_1=feeds&");
    // Playing in time stops it.
    Msg(55);
    Msg(1);
    Wait(80000);
    EXPECT_EQ(m_column.Count("PlayNextDelayed 1"), 1);
    // The end of a programme moves on.
    m_column.calls.clear();
    Msg(1003);
    EXPECT_EQ(m_column.Count("OnPlayerNextClick 1"), 1);
    EXPECT_EQ(m_column.Count("OnPlaySessionStart"), 1);
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, TheWatchdogLogsEveryStopButOnlyTheStartAfterAnAdvertisement) {
  struct Case {
    long id;
    const wchar_t* logged;  // the watchdog's line, or null for none
  };
  const Case cases[] = {
      {5, nullptr},
      {30, L"EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT LIVE_OCX_EVENT_ONMSG_BUF_RESUME_PLAY"},
      {55, L"SetTimeout TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT LIVE_OCX_EVENT_ONMSG_LOADING_AD_END"},
      {2, L"EraseTimerCallback TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT LIVE_OCX_EVENT_ONMSG_PAUSED"},
  };
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    const std::wstring prefix = L"[" + std::wstring(m_pWnd->GetClassName()) + L"::OnMsg] ";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      const size_t before = LogTexts(prefix).size();
      Msg(c.id);
      const auto lines = LogTexts(prefix);
      const std::vector<std::wstring> added(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
      EXPECT_EQ(added, c.logged ? std::vector<std::wstring>{prefix + c.logged} : std::vector<std::wstring>{});
    }
    // The unlogged start still arms it.
    m_column.calls.clear();
    Msg(5);
    Wait(70000);
    EXPECT_EQ(m_column.Count("PlayNextDelayed 1"), 1);
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, EachWindowsLogLinesNameItsOwnSourceFile) {
  const struct {
    int kind;
    int mode;
    const char* file;
  } cases[] = {{kCtrlFeed, 70, "NewFeedsPlayerCtrlWnd"},
               {kCtrlShortToLong, 74, "ShortToLongVideoPlayerCtrlWnd"},
               {kCtrlShortVideo, 78, "ShortVideoPlayCtrlWnd"},
               {kCtrlSport, 77, "SportPlayerMovieCtrlWnd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(Bind(c.kind, c.mode), nullptr);
    m_log.Clear();
    Msg(30);
    m_pWnd->ShowWindowEx(0);
    const std::wstring cls = m_pWnd->GetClassName();
    size_t n = 0;
    for (const auto& line : m_log.Lines()) {
      if (line.function.rfind(cls + L"::", 0) != 0) continue;
      ++n;
      EXPECT_EQ(line.file, c.file) << lx::WideToUtf8(line.function);
    }
    EXPECT_GE(n, 1u);
  }
}

// The container ends a window with Destroy and then deletes it: the entry
// line is written once. None of the four windows caps its Direct2D level.
TEST_F(NewFeedsPlayerCtrlWndTest, AnEndedWindowLogsItsDestroyOnceAndNoneCapsItsDirect2DLevel) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    const HWND hWnd = m_pWnd->GetHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(Util::Pw::GetHwndMaxDirect2DLevel(hWnd), -1);
    const std::wstring strEnter = L"[" + std::wstring(m_pWnd->GetClassName()) + L"::Destroy]enter";
    m_log.Clear();
    m_pContainer->Destroy();
    m_pWnd = nullptr;
    EXPECT_EQ(m_log.Count(strEnter), 1u);
    EXPECT_FALSE(IsWindow(hWnd));
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, ANewItemMutesBySoundlessButtonAndTheFeedWindowNeverUnmutes) {
  struct Case {
    const char* name;
    int kind, mode;
    bool soundOn;  // the mute button's checked face before the item
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {
      {"feed, sound on", kCtrlFeed, 70, true, {L"SetVolume(30)"}},
      {"feed, muted", kCtrlFeed, 70, false, {L"SetMute(1)", L"SetVolume(30)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Bind(c.kind, c.mode), nullptr);
    CComQIPtr<IPwButton> spMute(El(L"button_mute"));
    ASSERT_TRUE(spMute);
    spMute->SetChecked(c.soundOn ? TRUE : FALSE);
    CComPtr<IRkData> spItem;
    Util::Data::CreateRkData(&spItem);
    spItem->SetString(L"vid", L"a");
    lx::plat::ClearSorrelCallLog();
    EXPECT_TRUE(m_pWnd->SetPlayItem(spItem));
    std::vector<std::wstring> sound;
    for (const auto& call : lx::plat::SorrelCallLog())
      if (call.rfind(L"SetMute", 0) == 0 || call.rfind(L"SetVolume", 0) == 0) sound.push_back(call);
    EXPECT_EQ(sound, c.calls);
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, AHoverBeforeCreateIsNotKeptSoCreateStillFadesTheControlsOut) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<INewerPlayerCtrlWnd> spWnd(MakeNewerPlayerCtrlWnd(k.kind));
    m_pWnd = dynamic_cast<CNewFeedsPlayerCtrlWnd*>(spWnd.get());
    ASSERT_NE(m_pWnd, nullptr);
    m_pWnd->SetHover(FALSE);  // nothing to hover yet
    ASSERT_TRUE(
        m_pWnd->Create(business::GetMivoDlgHwnd(), nullptr, SysAllocString(L"feeds"), nullptr, &m_column, k.mode));
    Wait(1000);
    EXPECT_EQ(Alpha(L"PlayCtrlContainer"), 0) << "the controls start faded out";
    m_pWnd->Destroy();
    m_pWnd = nullptr;
  }
}

// The pop-up windows take over the two id texts of Create and free them on
// every path: a pop-up that cannot be made, a new window, a window made
// already.
TEST_F(NewFeedsPlayerCtrlWndTest, CreateFreesTheTwoIdTextsItIsGivenOnEveryPath) {
  struct Path {
    const char* name;
    bool bFailPopup;
    BOOL bResult;
  };
  const Path paths[] = {{"no pop-up", true, FALSE}, {"new window", false, TRUE}, {"made already", false, TRUE}};
  {
    // The layout builder makes its name tables once per process: a first
    // window built here keeps them out of the counts below.
    std::unique_ptr<INewerPlayerCtrlWnd> spFirst(MakeNewerPlayerCtrlWnd(kCtrlShortToLong));
    auto* pFirst = dynamic_cast<CNewFeedsPlayerCtrlWnd*>(spFirst.get());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_TRUE(pFirst->Create(business::GetMivoDlgHwnd(), nullptr, SysAllocString(L"feeds"), nullptr, &m_column, 74));
    pFirst->Destroy();
  }
  for (const Kind& k : kKinds) {
    if (k.kind == kCtrlFeed) continue;  // made under an element, from texts it copies
    SCOPED_TRACE(k.name);
    std::unique_ptr<INewerPlayerCtrlWnd> spWnd(MakeNewerPlayerCtrlWnd(k.kind));
    m_pWnd = dynamic_cast<CNewFeedsPlayerCtrlWnd*>(spWnd.get());
    ASSERT_NE(m_pWnd, nullptr);
    for (const Path& p : paths) {
      SCOPED_TRACE(p.name);
      if (p.bFailPopup) lx::plat::PwFailCreate(__uuidof(IPwPopup));
      const long nBefore = lx::com::LiveBstrCount();
      EXPECT_EQ(m_pWnd->Create(business::GetMivoDlgHwnd(), nullptr, SysAllocString(L"feeds"),
                               SysAllocString(L"second"), &m_column, k.mode),
                p.bResult);
      EXPECT_EQ(lx::com::LiveBstrCount(), nBefore) << "both texts are freed";
      EXPECT_EQ(m_pWnd->HasWindow(), p.bResult);
    }
    m_pWnd->Destroy();
    m_pWnd = nullptr;
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, TheEndOfAProgrammeClearsTheAdvertisementStateOfShortVideoAndSport) {
  // short-video: the loading flag; sport: the in-advertisement flag.
  ASSERT_NE(Bind(kCtrlShortVideo, 78), nullptr);
  Msg(54);
  Msg(1003);
  m_pWnd->ShowWindowEx(4);
  EXPECT_TRUE(WindowShown());
  ASSERT_NE(Bind(kCtrlSport, 77), nullptr);
  m_pWnd->ShowWindowEx(4);
  Msg(79);
  Msg(1003);
  lx::plat::ClearStatisticReports();
  m_pWnd->SetHover(FALSE);
  m_pWnd->SetHover(TRUE);
  EXPECT_EQ(CountContaining(UserActionTexts(), L"hover小窗次数"), 1);
}

// A press on the progress slider holds the short-to-long and sport windows'
// slider and milestone until the next play session, release or not; the
// short-video window follows playback again on release; the feed window
// never reads the flag.
TEST_F(NewFeedsPlayerCtrlWndTest, ADragHoldsTheSliderUntilTheNextSessionWhereTheWindowReadsIt) {
  struct Expect {
    bool seekingAfterRelease;
    bool movesAfterRelease;
    int milestonesAfterRelease;
    int milestonesAfterSession;
  };
  const Expect expects[] = {
      {true, true, 1, 1},    // feed
      {true, false, 0, 1},   // short-to-long
      {false, true, 0, 0},   // short-video
      {true, false, 0, 1},   // sport
  };
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& k = kKinds[i];
    const Expect& x = expects[i];
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    lx::plat::ClearStatisticReports();
    Msg(1);
    IPwElement* pSlider = m_pWnd->GetProgressSliderElement();
    ASSERT_NE(pSlider, nullptr);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"SliderBar_Progress", 500);
    spData->SetInt(L"SliderBar_TotalProgress", 1000);
    lx::plat::ClearSorrelCallLog();
    FireOn(pSlider, 65640, spData);
    EXPECT_TRUE(m_pWnd->IsUserSeeking());
    FireOn(pSlider, 65636, spData);
    FireOn(pSlider, 65641, spData);
    const auto log = lx::plat::SorrelCallLog();
    const std::wstring seek = k.kind == kCtrlShortVideo ? L"SeekByPercentEx(50)" : L"Seek(50)";
    EXPECT_NE(std::find(log.begin(), log.end(), seek), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), L"SeekDragNotify"), log.end());
    EXPECT_EQ(CountContaining(UserActionTexts(), L"拖动进度条"), 1);
    EXPECT_EQ(m_pWnd->IsUserSeeking() != FALSE, x.seekingAfterRelease);
    CRecordingSliderBar::Calls().clear();
    m_column.calls.clear();
    m_pWnd->OnProgress(80.0, 40.0, 1);
    EXPECT_EQ(CRecordingSliderBar::Calls(), x.movesAfterRelease
                                                ? (std::vector<std::wstring>{L"progress 800", L"buffer 400"})
                                                : std::vector<std::wstring>{});
    EXPECT_EQ(m_column.Matching("OnPlayProgressMilestone").size(), static_cast<size_t>(x.milestonesAfterRelease));
    // The feed and short-video windows let go of a drag with a new binding;
    // the short-to-long and sport windows only with the next play session.
    FireOn(pSlider, 65640, spData);
    Bind(k.kind, k.mode);
    const bool bKeptByBinding = k.kind == kCtrlShortToLong || k.kind == kCtrlSport;
    EXPECT_EQ(m_pWnd->IsUserSeeking() != FALSE, bKeptByBinding);
    m_pWnd->OnPlayerStartPlaySession(CComBSTR(L"session"));
    EXPECT_FALSE(m_pWnd->IsUserSeeking());
    Msg(1);
    CRecordingSliderBar::Calls().clear();
    m_column.calls.clear();
    m_pWnd->OnProgress(80.0, 40.0, 1);
    EXPECT_EQ(CRecordingSliderBar::Calls(), (std::vector<std::wstring>{L"progress 800", L"buffer 400"}));
    EXPECT_EQ(m_column.Matching("OnPlayProgressMilestone").size(), static_cast<size_t>(x.milestonesAfterSession));
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, ProgressMovesTheSliderOnlyWhilePlayingAndWithinItsRange) {
  ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
  struct Case {
    double play, buffer;
    const wchar_t* expect;  // what the slider was told, "" nothing
  };
  const Case cases[] = {{33.3333, 0.0, L"progress 333"}, {100.0, 0.0, L"progress 1000"}, {100.5, 0.0, L""},
                        {0.0, 0.0, L""}, {0.0, 12.97, L"buffer 129"}, {0.000001, 0.0, L""}};
  Msg(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play);
    CRecordingSliderBar::Calls().clear();
    m_pWnd->OnProgress(c.play, c.buffer, 0);
    const std::wstring got = CRecordingSliderBar::Calls().empty() ? L"" : CRecordingSliderBar::Calls().back();
    EXPECT_EQ(got, c.expect);
  }
  // Paused: the position stays.
  Msg(2);
  CRecordingSliderBar::Calls().clear();
  m_pWnd->OnProgress(50.0, 0.0, 0);
  EXPECT_TRUE(CRecordingSliderBar::Calls().empty());
  // Times in minutes, or in hours for both once either reaches an hour.
  struct Time {
    double cur, total;
    const wchar_t* curText;
    const wchar_t* totalText;
  };
  for (const Time t : {Time{12.0, 60.0, L"00:12", L" / 01:00"}, Time{3599.9, 3599.9, L"59:59", L" / 59:59"},
                       Time{10.0, 3600.0, L"00:00:10", L" / 01:00:00"}}) {
    SCOPED_TRACE(t.cur);
    m_pWnd->UpdatePlayTime(t.cur, t.total);
    EXPECT_EQ(Text(L"Static_Progress_Time"), t.curText);
    EXPECT_EQ(Text(L"Static_Total_Time"), t.totalText);
  }
  m_pWnd->UpdatePlayTime(-1.0, 60.0);
  EXPECT_EQ(Text(L"Static_Progress_Time"), L"00:00:10");
}

TEST_F(NewFeedsPlayerCtrlWndTest, VolumeIsSavedOnceAfterTheLastChangeAndAPendingChangeSurvivesDestroy) {
  struct Case {
    int saved;
    int player;
    int slider;
  };
  for (const Case c : {Case{0, 0, 1}, Case{-5, 0, 1}, Case{130, 100, 100}, Case{57, 57, 57}}) {
    SCOPED_TRACE(c.saved);
    WriteConfigInt(L"Common", L"NewFeedsLastColumnPlayerVolume", c.saved);
    m_pContainer = nullptr;
    m_pool.reset();
    ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
    EXPECT_EQ(lx::plat::SorrelPlayerStates().back().volume, c.player);
    CComQIPtr<IPwSliderBar> spVolume(El(L"Frame_VolumeSliderBar"));
    LONG v = -1;
    spVolume->GetValue(&v);
    EXPECT_EQ(v, c.slider);
    EXPECT_TRUE(Checked(L"button_mute")) << "the feed window starts with sound";
  }
  // Three changes within 50 ms: applied and saved once, with the last value.
  CComQIPtr<IPwSliderBar> spVolume(El(L"Frame_VolumeSliderBar"));
  lx::plat::ClearSorrelCallLog();
  for (LONG value : {20L, 40L, 0L}) {
    if (value != 20L) Wait(20);
    spVolume->SetValue(value);
    FireOn(El(L"Frame_VolumeSliderBar"), 1056, nullptr);
  }
  Wait(49);
  EXPECT_EQ(GetConfigInt(L"Common", L"NewFeedsLastColumnPlayerVolume", -1), 57);
  Wait(1);
  EXPECT_EQ(GetConfigInt(L"Common", L"NewFeedsLastColumnPlayerVolume", -1), 0);
  EXPECT_FALSE(Checked(L"button_mute")) << "0 mutes";
  const auto log = lx::plat::SorrelCallLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), L"SetVolume(0)"), 1);
  // A change within 50 ms of the window's end is applied and saved by Destroy.
  spVolume->SetValue(33);
  FireOn(El(L"Frame_VolumeSliderBar"), 1056, nullptr);
  m_pWnd->Destroy();
  EXPECT_EQ(GetConfigInt(L"Common", L"NewFeedsLastColumnPlayerVolume", -1), 33);
}

TEST_F(NewFeedsPlayerCtrlWndTest, TheUserMuteChoiceCarriesAcrossItemsAndColumns) {
  ASSERT_NE(Bind(kCtrlShortToLong, 74), nullptr);
  CComPtr<IRkData> spList, spA, spB;
  Util::Data::CreateRkData(&spList);
  spList->InsertChild(L"a", -1, &spA);
  spList->InsertChild(L"b", -1, &spB);
  spA->SetString(L"vid", L"a");
  spB->SetString(L"vid", L"b");
  // The first item of a new window plays muted.
  m_pWnd->SetPlayItem(spA);
  EXPECT_TRUE(lx::plat::SorrelPlayerStates().back().mute);
  EXPECT_TRUE(m_pWnd->IsMutedByUser());
  // The user unmutes with the button: the next item and the next column play with sound.
  Fire(L"button_mute", 290, 1);
  EXPECT_FALSE(m_pWnd->IsMutedByUser());
  m_pWnd->SetPlayItem(spB);
  EXPECT_FALSE(lx::plat::SorrelPlayerStates().back().mute);
  Bind(kCtrlShortToLong, 74, L"other");
  m_pWnd->SetPlayItem(spA);
  EXPECT_FALSE(lx::plat::SorrelPlayerStates().back().mute);
  // The volume slider mutes and unmutes the player but never the user's
  // choice: only the mute button sets and clears it.
  CComQIPtr<IPwSliderBar> spVolume(El(L"Frame_VolumeSliderBar"));
  spVolume->SetValue(0);
  FireOn(El(L"Frame_VolumeSliderBar"), 1056, nullptr);
  Wait(50);
  EXPECT_TRUE(lx::plat::SorrelPlayerStates().back().mute);
  EXPECT_FALSE(m_pWnd->IsMutedByUser());
  m_pWnd->SetPlayItem(spB);
  EXPECT_FALSE(lx::plat::SorrelPlayerStates().back().mute);
  Fire(L"button_mute", 290, 0);
  EXPECT_TRUE(m_pWnd->IsMutedByUser());
  spVolume->SetValue(45);
  FireOn(El(L"Frame_VolumeSliderBar"), 1056, nullptr);
  Wait(50);
  EXPECT_FALSE(lx::plat::SorrelPlayerStates().back().mute);
  EXPECT_TRUE(m_pWnd->IsMutedByUser());
  m_pWnd->SetPlayItem(spA);
  EXPECT_TRUE(lx::plat::SorrelPlayerStates().back().mute);
}

TEST_F(NewFeedsPlayerCtrlWndTest, FormatsMenuGateAndSwitchResults) {
  ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
  m_pContainer->Play(L"mivo://sso/videoid=feedclip&defn=hd");
  Pump();
  // Player order fhd, shd, hd, sd: the menu runs sd, hd, shd, fhd.
  std::vector<std::wstring> menu;
  for (const auto& e : m_pWnd->_GetFormatEntries()) menu.push_back(e.name.GetString());
  EXPECT_EQ(menu, (std::vector<std::wstring>{L"sd", L"hd", L"shd", L"fhd"}));
  EXPECT_EQ(Text(L"button_format"), L"高清") << "no favourite: the format that plays";
  SIZE sz{};
  El(L"Video_Format_Select_Frame")->GetSize(&sz);
  EXPECT_EQ(sz.cy, 33 * 4 + 25);
  // Each item carries its "focus" mark in its user-data record; -1: no record.
  auto focusMarks = [this] {
    std::vector<int> marks;
    for (LPCWSTR name : {L"sd", L"hd", L"shd", L"fhd"}) {
      CComPtr<IRkData> spProps;
      int nFocus = -1;
      if (IPwElement* p = El(name); p && p->GetProperties(&spProps) == S_OK && spProps)
        spProps->GetInt(L"focus", &nFocus, -1);
      marks.push_back(nFocus);
    }
    return marks;
  };
  EXPECT_EQ(focusMarks(), (std::vector<int>{-1, 1, -1, -1})) << "the build marks only the current item";
  auto normalColor = [this](LPCWSTR name) {
    CComQIPtr<IPwButton> spButton(El(name));
    DWORD color = 0;
    if (spButton) spButton->GetCaptionColor(0, &color);
    return color;
  };
  // The current item: the walk unselects the items before it and stops there.
  m_column.calls.clear();
  Fire(L"hd");
  EXPECT_TRUE(m_column.Matching("OnSwitchVideoFormat").empty());
  EXPECT_EQ(focusMarks(), (std::vector<int>{0, 1, -1, -1}));
  EXPECT_EQ(normalColor(L"sd"), 0xFFBBBBBBu) << "before the current item: the unselected look";
  EXPECT_EQ(normalColor(L"hd"), 0xFFFF5C38u);
  EXPECT_EQ(normalColor(L"shd"), 0xFFCCCCCCu) << "after it: the look as built";
  // Member format while logged out: the login, no switch, no look change.
  m_column.calls.clear();
  lx::plat::ClearOpenMivoCommands();
  Fire(L"fhd");
  EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"});
  EXPECT_TRUE(m_column.Matching("OnSwitchVideoFormat").empty());
  EXPECT_EQ(Text(L"button_format"), L"高清");
  CComQIPtr<IPwButton> spHd(El(L"hd"));
  DWORD color = 0;
  spHd->GetCaptionColor(0, &color);
  EXPECT_EQ(color, 0xFFFF5C38u) << "the current item keeps its look";
  // Logged in without membership: the pay page with the encoded address.
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kLiveServerUrlSection, L"URL_OPEN_VIP_PAGE",
                           L"https://pay.example/vip?from=feed&x=1");
  lx::plat::SetLoginState(3, false);
  lx::plat::ClearOpenMivoCommands();
  Fire(L"fhd");
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://sso/minipayurl=https%3A%2F%2Fpay.example%2Fvip%3Ffrom%3Dfeed%26x%3D1&parent=main"});
  // A free format switches through the column, with a steady tip.
  Fire(L"shd");
  EXPECT_EQ(m_column.Matching("OnSwitchVideoFormat"), std::vector<std::string>{"OnSwitchVideoFormat shd 0"});
  EXPECT_EQ(Text(L"button_format"), L"超清");
  EXPECT_EQ(focusMarks(), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(std::wstring(business::GetFavouriteFormat(1).GetString()), L"shd");
  CPlayerTipsWindow* pTips = m_pWnd->GetTipsWindow();
  EXPECT_EQ(pTips->GetSteadyType(), 4);
  EXPECT_EQ(pTips->GetSteadyText(), CString(L"正在切换到超清，请稍候"));
  // The current item again: nothing.
  m_column.calls.clear();
  Fire(L"shd");
  EXPECT_TRUE(m_column.Matching("OnSwitchVideoFormat").empty());
  // Results of the switch.
  struct Result {
    LONG code;
    const wchar_t* tip;
    const wchar_t* button;
  };
  for (const Result r : {Result{0, L"已为您切换到 超清", L"超清"}, Result{99999, L"该清晰度已下载，请尽情观看", L"超清"},
                         Result{5, L"切换清晰度失败", L"高清"}}) {
    SCOPED_TRACE(r.code);
    Msg(73, r.code);
    EXPECT_EQ(pTips->GetCurrentType(), 2);
    EXPECT_EQ(pTips->GetAutoHideText(), CString(r.tip));
    EXPECT_EQ(Text(L"button_format"), r.button);
  }
  // A membership with the login: the switch goes on; a logout while it plays restarts free.
  lx::plat::UserDataValues member;
  member.membershipLevel = 1;
  lx::plat::SetUserData(member);
  m_column.calls.clear();
  Fire(L"fhd");
  EXPECT_EQ(m_column.Matching("OnSwitchVideoFormat"), std::vector<std::string>{"OnSwitchVideoFormat fhd 0"});
  // New video information rebuilds the menu from the favourite.
  m_pWnd->OnPlayerGetVInfo(CComBSTR(L"feedclip"));
  EXPECT_EQ(Text(L"button_format"), L"蓝光");
  EXPECT_EQ(m_pWnd->GetCurrentFormatName(), CString(L"fhd"));
  m_pWnd->ShowWindowEx(4);
  lx::plat::ClearSorrelCallLog();
  lx::plat::SetLoginState(0, true);
  const auto log = lx::plat::SorrelCallLog();
  EXPECT_EQ(log, (std::vector<std::wstring>{L"Stop", L"Play()"}));
  // The menu as built.
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(El(L"Video_Format_Select_Frame"), all),
                                std::string(LX_SOURCE_DIR) + "/tests/PlayerHost/FeedFormatMenu.golden.txt",
                                {L"frmFormatItem"});
}

// A rebuild takes the old items out of the menu and off the window's
// listener; they are not destroyed, and the last reference frees them.
// A login object whose events cannot be connected still answers the login
// state: a logged-in user's membership format goes to the pay page, not to
// the login.
TEST_F(NewFeedsPlayerCtrlWndTest, TheLoginObjectIsKeptWhenItsEventsAreRefused) {
  lx::plat::SetAdviseRecording(true);
  lx::com::SetAdviseRefused(DIID__IMivoAppLoginEvents, true);
  const std::size_t nSinks = lx::plat::LoginSinkCount();
  CNewFeedsPlayerCtrlWnd* pWnd = Bind(kCtrlFeed, 70);
  lx::com::SetAdviseRefused(DIID__IMivoAppLoginEvents, false);
  ASSERT_NE(pWnd, nullptr);
  EXPECT_EQ(lx::plat::LoginSinkCount(), nSinks) << "no sink connected";
  EXPECT_EQ(lx::plat::AdviseBalance(L"CNewFeedsPlayerCtrlWnd::CMivoAppLoginEvent"), 1);
  m_pContainer->Play(L"mivo://sso/videoid=feedclip&defn=hd");
  Pump();
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kLiveServerUrlSection, L"URL_OPEN_VIP_PAGE",
                           L"https://pay.example/vip");
  lx::plat::SetLoginState(3, false);
  lx::plat::ClearOpenMivoCommands();
  Fire(L"fhd");
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://sso/minipayurl=https%3A%2F%2Fpay.example%2Fvip&parent=main"});
}

TEST_F(NewFeedsPlayerCtrlWndTest, ARebuiltMenuLetsGoOfItsOldItems) {
  ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
  m_pContainer->Play(L"mivo://sso/videoid=feedclip&defn=hd");
  Pump();
  IPwElement* pFormats = El(L"stackpanelFormats");
  ASSERT_NE(pFormats, nullptr);
  LONG nItems = 0;
  pFormats->GetChildCount(&nItems);
  ASSERT_EQ(nItems, 4);
  CComPtr<IPwElement> spOldShd(El(L"shd"));
  ASSERT_NE(spOldShd, nullptr);
  CComPtr<IPwElement> spOldItem;
  ASSERT_EQ(spOldShd->GetParent(&spOldItem), S_OK);
  const long nLive = lx::plat::PwLiveElementCount();

  m_pWnd->OnPlayerGetVInfo(CComBSTR(L"feedclip"));
  pFormats->GetChildCount(&nItems);
  EXPECT_EQ(nItems, 4);
  ASSERT_NE(El(L"shd"), nullptr);
  EXPECT_NE(El(L"shd"), spOldShd.p);
  // The old button is out of its item, the old item out of the menu; neither is dead.
  CComPtr<IPwElement> spParent;
  EXPECT_EQ(spOldShd->GetParent(&spParent), S_FALSE);
  EXPECT_EQ(spParent, nullptr);
  EXPECT_EQ(spOldItem->GetParent(&spParent), S_FALSE);
  EXPECT_EQ(spOldItem->SetName(L"old"), S_OK);
  LONG nListeners = -1;
  CComQIPtr<IPwEventSupporter>(spOldShd.p)->GetEventListenerCount(4099, &nListeners);
  EXPECT_EQ(nListeners, 0);
  m_column.calls.clear();
  FireOn(spOldShd, 4099, nullptr);
  Pump();
  EXPECT_TRUE(m_column.Matching("OnSwitchVideoFormat").empty());
  // The new items still answer.
  Fire(L"shd");
  EXPECT_EQ(m_column.Matching("OnSwitchVideoFormat"), std::vector<std::string>{"OnSwitchVideoFormat shd 0"});
  // Nothing else holds the old elements: once let go, only the new items are left.
  spParent.Release();
  spOldShd.Release();
  spOldItem.Release();
  EXPECT_EQ(lx::plat::PwLiveElementCount(), nLive);
}

// The switch result is read as a 32-bit integer whatever integer type the
// player sends it in; a value that is no such integer counts as a failure.
TEST_F(NewFeedsPlayerCtrlWndTest, TheSwitchResultIsReadAsAnIntegerAndAnUnreadableOneFails) {
  ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
  m_pContainer->Play(L"mivo://sso/videoid=feedclip&defn=hd");
  Pump();
  Fire(L"shd");
  ASSERT_EQ(std::wstring(business::GetFavouriteFormat(1).GetString()), L"shd");
  auto of = [](VARTYPE vt, LONGLONG n) {
    CComVariant v;
    v.vt = vt;
    v.llVal = n;
    return v;
  };
  const wchar_t* kOk = L"已为您切换到 超清";
  const wchar_t* kDownloaded = L"该清晰度已下载，请尽情观看";
  const wchar_t* kFailed = L"切换清晰度失败";
  struct Case {
    const char* name;
    CComVariant value;
    const wchar_t* tip;
    const wchar_t* current;  // null: as before
  };
  const Case cases[] = {
      {"I4 failure", of(VT_I4, 5), kFailed, L"hd"},
      {"I4 success", of(VT_I4, 0), kOk, L"shd"},
      {"I2 failure", of(VT_I2, 5), kFailed, L"hd"},
      {"INT failure", of(VT_INT, 7), kFailed, L"hd"},
      {"I2 negative: success", CComVariant(-3, VT_I2), kOk, L"shd"},
      {"UI1 failure", of(VT_UI1, 200), kFailed, L"hd"},
      {"UI4 downloaded", of(VT_UI4, 99999), kDownloaded, nullptr},
      {"I8 downloaded", of(VT_I8, 99999), kDownloaded, nullptr},
      {"R8 downloaded", CComVariant(99999.0), kDownloaded, nullptr},
      {"UI4 out of range", of(VT_UI4, 0xFFFFFFFFLL), kFailed, L"hd"},
      {"I8 out of range", of(VT_I8, -(1LL << 40)), kFailed, L"hd"},
      {"no value", CComVariant(), kFailed, L"hd"},
      {"text", CComVariant(L"0"), kFailed, L"hd"},
  };
  CPlayerTipsWindow* pTips = m_pWnd->GetTipsWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring before = m_pWnd->GetCurrentFormatName().GetString();
    m_pWnd->OnMsg(73, c.value);
    EXPECT_EQ(pTips->GetCurrentType(), 2);
    EXPECT_EQ(std::wstring(pTips->GetAutoHideText().GetString()), c.tip);
    EXPECT_EQ(std::wstring(m_pWnd->GetCurrentFormatName().GetString()), c.current ? c.current : before);
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, TheFavouriteOrTheSelectedFormatIsCurrent) {
  struct Case {
    const char* name;
    const wchar_t* favourite;
    std::vector<std::wstring> enhanced;
    const wchar_t* current;
    bool anySelectedLook;
  };
  const Case cases[] = {{"favourite present", L"sd", {}, L"sd", true},
                        {"favourite absent: the one that plays", L"4k", {}, L"hd", true},
                        {"the one that plays is enhanced: no item looks current", L"", {L"hd"}, L"hd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::MediaEntry e = *lx::plat::FindMediaEntry(L"feedclip");
    e.enhancedFormats = c.enhanced;
    lx::plat::SetMediaEntry(e);
    business::SetFavouriteFormat(1, c.favourite);
    ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
    m_pContainer->Play(L"mivo://sso/videoid=feedclip&defn=hd");
    Pump();
    EXPECT_EQ(m_pWnd->GetCurrentFormatName(), CString(c.current));
    int selected = 0;
    for (LPCWSTR name : {L"sd", L"hd", L"shd", L"fhd"}) {
      CComQIPtr<IPwButton> sp(El(name));
      DWORD color = 0;
      if (sp) sp->GetCaptionColor(0, &color);
      selected += color == 0xFFFF5C38u;
    }
    EXPECT_EQ(selected, c.anySelectedLook ? 1 : 0);
  }
}

// The selected-format helpers read the player's video information: the name
// and the super-resolution status of the format that plays.
TEST_F(NewFeedsPlayerCtrlWndTest, TheSelectedFormatHelpersReadThePlayersVideoInformation) {
  struct Case {
    const char* name;
    std::vector<std::wstring> enhanced;
    const wchar_t* play;
    int status;
  };
  const Case cases[] = {{"plain", {}, L"hd", 0}, {"enhanced", {L"shd"}, L"shd", 1}, {"the last of the list", {}, L"sd", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::MediaEntry e = *lx::plat::FindMediaEntry(L"feedclip");
    e.enhancedFormats = c.enhanced;
    lx::plat::SetMediaEntry(e);
    ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
    m_pContainer->Play((std::wstring(L"mivo://sso/videoid=feedclip&defn=") + c.play).c_str());
    Pump();
    CComPtr<IUnknown> spUnknown;
    ASSERT_NE(m_pContainer->GetPlayer(), nullptr);
    m_pContainer->GetPlayer()->GetVideoInfo(&spUnknown);
    ASSERT_TRUE(spUnknown);
    CComQIPtr<IPlayerVideoInfo> spInfo(spUnknown);
    EXPECT_EQ(GetVInfoValueText(spUnknown), CString(c.play));
    EXPECT_EQ(GetSelectedEntryText(spInfo), CString(c.play));
    EXPECT_EQ(GetSelectedEntryNumber(spInfo), c.status);
  }
  EXPECT_EQ(GetVInfoValueText(nullptr), CString());
  EXPECT_EQ(GetSelectedEntryText(nullptr), CString());
  EXPECT_EQ(GetSelectedEntryNumber(nullptr), 0);
}

TEST_F(NewFeedsPlayerCtrlWndTest, OutsideLinkPanelShowsOnceAPictureOfTheCurrentChannelArrived) {
  const auto dir = std::filesystem::temp_directory_path() / ("lx_feedlink_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* f : {"qr.png", "logo.png", "old.png"}) std::ofstream(dir / f) << "png";
  auto Path = [&](const char* f) { return lx::Utf8ToWide((dir / f).string()); };
  lx::plat::SetPictureFile(L"https://pic.example/qr.png", Path("qr.png"));
  lx::plat::SetPictureFile(L"https://pic.example/logo.png", Path("logo.png"));
  lx::plat::SetPictureFile(L"https://pic.example/old.png", Path("old.png"));
  lx::plat::SetChannelAttribute(L"titled", L"OutsideLinkTitle", L"去看短片");
  lx::plat::SetChannelAttribute(L"logo", L"OutsideLinkLogo", L"https://pic.example/logo.png");
  lx::plat::SetChannelAttribute(L"full", L"OutsideLinkTitle", L"看更多");
  lx::plat::SetChannelAttribute(L"full", L"OutsideLinkSlogan", L"更多好看");
  lx::plat::SetChannelAttribute(L"full", L"OutsideLinkQRcode", L"https://pic.example/qr.png");
  lx::plat::SetChannelAttribute(L"late", L"OutsideLinkQRcode", L"https://pic.example/old.png");
  struct Case {
    const char* name;
    const wchar_t* channel;
    bool pack;
    bool shown;
    const wchar_t* title;
    const wchar_t* slogan;
  };
  const Case cases[] = {{"title only", L"titled", false, false, L"去看短片", L"闪拍 发现更有趣"},
                        {"logo only", L"logo", false, true, L"前往闪拍", L"闪拍 发现更有趣"},
                        {"all four", L"full", false, true, L"看更多", L"更多好看"},
                        {"packaged edition", L"full", true, false, L"看更多", L"更多好看"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetPortingAppPack(c.pack);
    ASSERT_NE(Bind(kCtrlFeed, 70, c.channel), nullptr);
    Pump();
    EXPECT_EQ(!Hidden(L"QRCodePanel"), c.shown);
    EXPECT_EQ(Text(L"btnQRcode"), c.title);
    EXPECT_EQ(Text(L"txtSlogan"), c.slogan);
  }
  lx::plat::SetPortingAppPack(false);
  // Hover on the link shows the QR code with a report.
  Bind(kCtrlFeed, 70, L"full");
  Pump();
  lx::plat::ClearStatisticReports();
  FireOn(El(L"btnQRcode"), 4103, nullptr);
  EXPECT_FALSE(Hidden(L"QRCodeImagePanel"));
  EXPECT_EQ(CountContaining(UserActionTexts(), L"hover拉量入口"), 1);
  FireOn(El(L"btnQRcode"), 4104, nullptr);
  EXPECT_TRUE(Hidden(L"QRCodeImagePanel"));
  // A late picture of the channel bound before does not show on the next one.
  lx::plat::SetPictureDelay(L"https://pic.example/old.png", 500);
  Bind(kCtrlFeed, 70, L"late");
  Bind(kCtrlFeed, 70, L"titled");
  Wait(600);
  Pump();
  EXPECT_TRUE(Hidden(L"QRCodePanel"));
  CComQIPtr<IPwFrame> spQr(El(L"imgQRcode"));
  CComBSTR image;
  spQr->GetImage(&image);
  EXPECT_EQ(std::wstring(lx::com::BstrView(image)).find(L"old.png"), std::wstring::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(NewFeedsPlayerCtrlWndTest, WindowMessagesHoverAndTheMainPlayerButton) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    // Activation puts the window right below the player's sub-window 10.
    CComPtr<IPwPopup> spSub;
    ASSERT_TRUE(CreatePwObject<IPwPopup>(&spSub));
    spSub->Create(nullptr, nullptr);
    HWND hSub = nullptr;
    spSub->GetNativeWindow(&hSub);
    lx::plat::SetPlayerSubWindow(10, hSub);
    tagBaseArg arg{};
    arg.uMsg = 913;
    BOOL handled = FALSE;
    LRESULT result = 0;
    CComQIPtr<IPwMessageSupporter> spSupporter(m_pWnd->GetWindowElement());
    ASSERT_TRUE(spSupporter);
    spSupporter->SendPwMessage(&arg, &handled, &result);
    const auto order = lx::plat::WindowsInZOrder(nullptr);
    const auto at = std::find(order.begin(), order.end(), hSub);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at + 1, order.end());
    EXPECT_EQ(*(at + 1), m_pWnd->GetHwnd());
    lx::plat::SetPlayerSubWindow(10, nullptr);
    spSub->Destroy();
    // One hover report per entry.
    lx::plat::ClearStatisticReports();
    m_pWnd->SetHover(TRUE);
    m_pWnd->SetHover(TRUE);
    m_pWnd->SetHover(FALSE);
    m_pWnd->SetHover(TRUE);
    EXPECT_EQ(CountContaining(UserActionTexts(), L"hover小窗次数"), 2);
  }
  // The short-video window's main-player button reaches the column.
  m_column.calls.clear();
  Bind(kCtrlShortVideo, 78);
  EXPECT_FALSE(Hidden(L"btn_mainPlayer"));
  EXPECT_TRUE(Hidden(L"button_fullplay"));
  Fire(L"btn_mainPlayer");
  EXPECT_EQ(m_column.Count("OnOpenMainPlayerClick"), 1);
  EXPECT_EQ(m_column.Count("BindMainPlayerButtonReport"), 1);
}

// The feed window is made under the main dialog's framework window, whose
// native window owns it; the other three are owned by the main dialog's
// handle. A framework window over a window of its own tells them apart.
TEST_F(NewFeedsPlayerCtrlWndTest, TheFeedWindowIsOwnedByTheFrameworkWindowTheOthersByTheMainDialog) {
  HWND hMain = business::GetMivoDlgHwnd();
  ASSERT_TRUE(IsWindow(hMain));
  HWND hFramework = lx::plat::CreateHostWindow({L"framework", RECT{0, 0, 1280, 800}, nullptr, hMain, true});
  ASSERT_TRUE(IsWindow(hFramework));
  CComPtr<IPwWindow> spFramework;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spFramework.p)));
  ASSERT_TRUE(SUCCEEDED(spFramework->BindNativeWindow(hFramework)));
  lx::plat::SetMivoDlgIPwWnd(spFramework);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    HWND hWnd = m_pWnd->GetHwnd();
    ASSERT_TRUE(IsWindow(hWnd));
    const HWND hExpected = k.kind == kCtrlFeed ? hFramework : hMain;
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(hWnd, GWL_HWNDPARENT)), hExpected);
    EXPECT_EQ(GetWindow(hWnd, GW_OWNER), hExpected);
    EXPECT_EQ(GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD, 0) << "a pop-up, not a child";
  }
}

// The focus routine of the window element's own messages: taking the focus
// names the window to the host and remembers the main dialog, activation
// gives the focus back once, a show request against the window's own state
// is refused, and messages of other elements are not its business.
TEST_F(NewFeedsPlayerCtrlWndTest, TheFocusRoutineGivesTheFocusBackAndRefusesForeignShowRequests) {
  HWND hMain = business::GetMivoDlgHwnd();
  ASSERT_TRUE(IsWindow(hMain));
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    HWND hWnd = m_pWnd->GetHwnd();
    CComQIPtr<IPwMessageSupporter> spSupporter(m_pWnd->GetWindowElement());
    ASSERT_TRUE(spSupporter);
    auto Send = [&](UINT uMsg, INT_PTR nParam) {
      tagBaseArg arg{};
      arg.uMsg = uMsg;
      arg.nParam1 = nParam;
      BOOL handled = FALSE;
      LRESULT result = 1;
      spSupporter->SendPwMessage(&arg, &handled, &result);
      return std::make_pair(handled, result);
    };
    Kiro_SetColumnPlayTopWindow(nullptr);
    SetFocus(hWnd);

    Send(907, 0);
    EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), hWnd) << "focus names the window";
    EXPECT_EQ(GetFocus(), hWnd) << "nothing moves the focus yet";
    Send(913, WA_CLICKACTIVE);
    EXPECT_EQ(GetFocus(), hWnd) << "another activation state does nothing";
    Send(913, WA_INACTIVE);
    EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), nullptr);
    Send(913, WA_ACTIVE);
    EXPECT_EQ(GetFocus(), hMain) << "the focus goes back to the main dialog";
    EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), hWnd);
    SetFocus(hWnd);
    Send(913, WA_ACTIVE);
    EXPECT_EQ(GetFocus(), hWnd) << "given back once";

    struct ShowCase {
      bool visible;
      INT_PTR show;
      BOOL refused;
    };
    for (const ShowCase& c : {ShowCase{true, 1, FALSE}, ShowCase{true, 0, TRUE}, ShowCase{false, 1, TRUE},
                              ShowCase{false, 0, FALSE}}) {
      SCOPED_TRACE(testing::Message() << "visible " << c.visible << " show " << c.show);
      m_pWnd->ShowWindowEx(c.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
      ASSERT_EQ(m_pWnd->IsShownState(), c.visible ? TRUE : FALSE);
      const auto [handled, result] = Send(929, c.show);
      EXPECT_EQ(handled, c.refused);
      if (c.refused) { EXPECT_EQ(result, 0); }
    }
    m_log.Clear();
    EXPECT_FALSE(Send(930, SC_MINIMIZE | 0x2).first) << "a system command passes";
    Send(930, SC_RESTORE);
    Send(930, 0xF060);
    EXPECT_EQ(m_log.Count(L"::OnMessage_SysCommand] SC_MINIMIZE"), 1u);
    EXPECT_EQ(m_log.Count(L"::OnMessage_SysCommand] SC_RESTORE"), 1u);
    EXPECT_EQ(m_log.Count(L"::OnMessage_SysCommand]"), 2u) << "other commands are not logged";
  }
  // A message of another element, and a dialog gone since.
  Bind(kCtrlFeed, 70);
  IPwElement* pContent = El(L"CtrlContent");
  ASSERT_TRUE(pContent);
  CComQIPtr<IPwMessageSupporter> spContent(pContent);
  ASSERT_TRUE(spContent);
  Kiro_SetColumnPlayTopWindow(nullptr);
  tagBaseArg focus{};
  focus.uMsg = 907;
  spContent->SendPwMessage(&focus, nullptr, nullptr);
  EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), nullptr) << "only the window element's own messages";
}

TEST_F(NewFeedsPlayerCtrlWndTest, LayoutFollowsTheContentSizeAndTheTitleTakesTheRoomLeft) {
  struct Case {
    const char* name;
    int kind, mode;
    LONG barH, progressExtra, volumeUp, leftH;
    bool title;
  };
  const Case cases[] = {{"feed", kCtrlFeed, 70, 45, 20, 150, 25, true},
                        {"short-to-long", kCtrlShortToLong, 74, 80, 10, 190, 60, false},
                        {"short-video", kCtrlShortVideo, 78, 80, 10, 190, 60, true},
                        {"sport", kCtrlSport, 77, 80, 10, 190, 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Bind(c.kind, c.mode), nullptr);
    El(L"CtrlContent")->SetSize(900, 200);
    m_pWnd->Layout(5);
    auto Size = [&](LPCWSTR szName) {
      SIZE sz{};
      if (IPwElement* p = El(szName)) p->GetSize(&sz);
      return std::pair<LONG, LONG>{sz.cx, sz.cy};
    };
    EXPECT_EQ(Size(L"PlayCtrlContainer"), (std::pair<LONG, LONG>{900, c.barH}));
    EXPECT_EQ(Size(L"ProgressSliderBarFrame"), (std::pair<LONG, LONG>{900 + c.progressExtra, 20}));
    EXPECT_EQ(Size(L"LeftPanel"), (std::pair<LONG, LONG>{900, c.leftH}));
    POINT pt{};
    El(L"volume_frame")->GetPos(&pt);
    EXPECT_EQ(pt.x, 840);
    EXPECT_EQ(pt.y, 200 - c.volumeUp);
    EXPECT_EQ(El(L"movieTitle") != nullptr, c.title);
    if (c.title) { EXPECT_EQ(Size(L"movieTitle").first, 720); }
  }
  // The title's width limit is the content width less 180 as it stands, also
  // below 180 (the framework keeps a size from going negative).
  struct TitleCase {
    LONG content, limit, width;
  };
  ASSERT_NE(Bind(kCtrlFeed, 70), nullptr);
  for (const TitleCase t : {TitleCase{900, 720, 720}, TitleCase{150, -30, 0}}) {
    SCOPED_TRACE(t.content);
    El(L"CtrlContent")->SetSize(t.content, 200);
    m_pWnd->Layout(5);
    PwSlotValue limit;
    El(L"movieTitle")->GetSlot(290, &limit);
    EXPECT_EQ(limit.nValue, t.limit);
    SIZE sz{};
    El(L"movieTitle")->GetSize(&sz);
    EXPECT_EQ(sz.cx, t.width);
  }
  // Each play item writes its title and the picture's hover text.
  ASSERT_NE(Bind(kCtrlShortVideo, 78), nullptr);
  CComPtr<IRkData> spList, spItem;
  Util::Data::CreateRkData(&spList);
  spList->InsertChild(L"item", -1, &spItem);
  spItem->SetString(L"title", L"猜你在追");
  business::SetCommonInfo(L"title", L"title");
  m_pWnd->SetPlayItem(spItem);
  EXPECT_EQ(Text(L"movieTitle"), L"猜你在追");
  CComBSTR tip;
  El(L"CtrlContentBg")->GetToolTip(&tip);
  EXPECT_EQ(std::wstring(lx::com::BstrView(tip)), L"播放 猜你在追");
  business::SetCommonInfo(L"title", L"");
}

TEST_F(NewFeedsPlayerCtrlWndTest, TheVolumePanelStaysOpenWhileThePointerIsWithinItsGrace) {
  struct Case {
    const char* name;
    int kind, mode;
    int grace;
  };
  const Case cases[] = {{"feed", kCtrlFeed, 70, 30},
                        {"short-to-long", kCtrlShortToLong, 74, 180},
                        {"short-video", kCtrlShortVideo, 78, 180},
                        {"sport", kCtrlSport, 77, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Bind(c.kind, c.mode), nullptr);
    RECT rc{100, 100, 1100, 700};
    m_pWnd->SetWindowRect(&rc);
    m_pWnd->ShowWindowEx(4);
    // The windows that keep the user's mute open the panel only with sound on.
    if (c.kind != kCtrlFeed) Fire(L"button_mute", 290, 1);
    struct Leave {
      int below;  // pixels under the panel's bottom edge
      bool open;
    };
    for (const Leave l : {Leave{c.grace - 1, true}, Leave{c.grace + 1, false}}) {
      SCOPED_TRACE(l.below);
      Fire(L"button_mute", 4103);
      Wait(100);
      ASSERT_FALSE(Hidden(L"volume_frame"));
      ASSERT_EQ(Alpha(L"volume_frame"), 255);
      RECT panel{};
      El(L"volume_frame")->GetScreenRect(&panel);
      SetCursorPos((panel.left + panel.right) / 2, panel.bottom + l.below);
      Fire(L"button_mute", 4104);
      Wait(100);
      EXPECT_EQ(Alpha(L"volume_frame") == 255, l.open);
    }
    // Muted by the user, the pointer over the mute button keeps the panel closed.
    if (c.kind != kCtrlFeed) {
      Fire(L"button_mute", 290, 0);
      Fire(L"button_mute", 4103);
      Wait(100);
      EXPECT_EQ(Alpha(L"volume_frame"), 0);
    }
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, LayoutsMatchTheirGoldenDumps) {
  struct Case {
    const char* golden;
    const wchar_t* layout;
    std::size_t refs;
  };
  for (const Case c : {Case{"UINewFeedsColumnPlayerCtrlWindow", L"NewFeedsColumnPlayerCtrlWindow", 29},
                       Case{"UIShortToLongVideoPlayerCtrlWindow", L"ShortToLongVideoPlayerCtrlWindow", 20},
                       Case{"UIShortVideoPlayerCtrlWindow", L"ShortVideoPlayerCtrlWindow", 22},
                       Case{"UIFrmFormatItem", L"frmFormatItem", 3}}) {
    SCOPED_TRACE(c.golden);
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout;
    if (c.refs == 29) layout = std::make_shared<ui::UINewFeedsColumnPlayerCtrlWindow>();
    if (c.refs == 20) layout = std::make_shared<ui::UIShortToLongVideoPlayerCtrlWindow>();
    if (c.refs == 22) layout = std::make_shared<ui::UIShortVideoPlayerCtrlWindow>();
    if (c.refs == 3) layout = std::make_shared<ui::UIFrmFormatItem>();
    ASSERT_EQ(layout->Create(m_spWindow), 1);
    EXPECT_EQ(layout->GetElementCount(), c.refs);
    lx::testing::PwDumpOptions all;
    all.bText = all.bPicture = all.bStyle = true;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all),
                                  std::string(LX_SOURCE_DIR) + "/tests/PlayerHost/" + c.golden + ".golden.txt",
                                  {c.layout});
    layout->GetRoot()->Destroy();
  }
}

// The three pictures of the short-to-long window's official-play button each
// get brush settings 78 (1) and 80 (2.0) after their picture.
TEST_F(NewFeedsPlayerCtrlWndTest, TheOfficialPlayPicturesCarryTheirBrushSettings) {
  const lx::plat::PwLayoutDesc* desc = lx_meta::pw::FindEmbeddedLayout(L"ShortToLongVideoPlayerCtrlWindow");
  ASSERT_NE(desc, nullptr);
  std::vector<CComPtr<IPwImageBrush>> made;
  lx::plat::PwObjectCreator creator = [&made](REFCLSID clsid, REFIID iid, void** ppv) -> HRESULT {
    HRESULT hr = Util::Pw::CreateObject(clsid, iid, ppv);
    if (SUCCEEDED(hr) && *ppv && clsid == __uuidof(IPwImageBrush)) made.emplace_back(static_cast<IPwImageBrush*>(*ppv));
    return hr;
  };
  lx::plat::PwBuildResult result;
  ASSERT_TRUE(lx::plat::CreatePwLayout(*desc, m_spWindow, &result, creator));
  std::vector<std::wstring> seen;
  for (const CComPtr<IPwImageBrush>& brush : made) {
    CComBSTR path;
    brush->GetPath(&path);
    const std::wstring p(path.m_str ? path.m_str : L"");
    if (p.find(L"ShortToLongVideo\\\\fullBtn") == std::wstring::npos) continue;
    SCOPED_TRACE(lx::WideToUtf8(p));
    seen.push_back(p);
    PwSlotValue mode, scale;
    EXPECT_EQ(brush->GetSlot(78, &mode), S_OK);
    EXPECT_EQ(mode, PwSlotValue::MakeInt(1));
    EXPECT_EQ(brush->GetSlot(80, &scale), S_OK);
    EXPECT_EQ(scale, PwSlotValue::MakeDouble(2.0));
  }
  EXPECT_EQ(seen.size(), 3u);
  result.refs[0]->Destroy();
}

// Without an animation for the bar, the feed window leaves the hover
// background as it was; the other three hide it on the fade-out and show it
// on the fade-in whatever the bar.
TEST_F(NewFeedsPlayerCtrlWndTest, TheHoverBackgroundFollowsTheFadesOfTheOthersWithoutAnAnimation) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    m_pWnd->ShowWindowEx(4);
    m_pWnd->SetHover(TRUE);
    ASSERT_FALSE(Hidden(L"PlayerWrapper_Hover_bg"));
    const bool bFollows = k.kind != kCtrlFeed;
    lx::plat::PwFailCreate(__uuidof(IPwAnimation));
    m_pWnd->SetHover(FALSE);
    EXPECT_EQ(Hidden(L"PlayerWrapper_Hover_bg"), bFollows) << "fade-out";
    m_pWnd->SetHover(TRUE);
    m_pWnd->SetHover(FALSE);
    ASSERT_TRUE(Hidden(L"PlayerWrapper_Hover_bg"));
    lx::plat::PwFailCreate(__uuidof(IPwAnimation));
    m_pWnd->SetHover(TRUE);
    EXPECT_EQ(Hidden(L"PlayerWrapper_Hover_bg"), !bFollows) << "fade-in";
    lx::plat::PwResetCreateFailures();
  }
}

// A fade whose animation cannot be made leaves the element's running fade to
// go on; the other element still fades.
TEST_F(NewFeedsPlayerCtrlWndTest, AFadeWithoutAnAnimationLeavesTheRunningFadeToEnd) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    m_pWnd->ShowWindowEx(4);
    m_pWnd->SetHover(TRUE);
    Wait(100);
    m_pWnd->SetHover(FALSE);
    Wait(100);
    ASSERT_EQ(Alpha(L"PlayCtrlContainer"), 0);
    const bool bTitle = El(L"PlayerTitle_Hover_bg") != nullptr;
    if (bTitle) { ASSERT_EQ(Alpha(L"PlayerTitle_Hover_bg"), 0); }
    m_pWnd->SetHover(TRUE);  // both fade in from 0
    m_pWnd->ShowWindowEx(4);
    lx::plat::PwFailCreate(__uuidof(IPwAnimation));  // the bar's fade-out
    m_pWnd->SetHover(FALSE);
    Wait(100);
    EXPECT_EQ(Alpha(L"PlayCtrlContainer"), 255) << "the bar's fade-in ran to its end";
    if (bTitle) { EXPECT_EQ(Alpha(L"PlayerTitle_Hover_bg"), 0) << "the title faded out"; }
    EXPECT_TRUE(WindowShown()) << "no fade-out ended";
    lx::plat::PwResetCreateFailures();
  }
}

// A window whose progress slider cannot be made still offers the slider's
// three handlers: the listener helper reports each, and the window works on.
TEST_F(NewFeedsPlayerCtrlWndTest, AMissingSlidersHandlersAreStillOfferedAndReported) {
  // TearDown puts the real slider back.
  lx_meta::pw::RegisterCustomClass(CLSID_RkSliderBar, L"CRkSliderBar", [](REFIID, void** ppv) {
    if (ppv) *ppv = nullptr;
    return E_FAIL;
  });
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<INewerPlayerCtrlWnd> spWnd(MakeNewerPlayerCtrlWnd(k.kind));
    m_pWnd = dynamic_cast<CNewFeedsPlayerCtrlWnd*>(spWnd.get());
    ASSERT_NE(m_pWnd, nullptr);
    std::vector<std::wstring> asserts;
    lx::plat::RkAssertHandler old =
        lx::plat::SetRkAssertHandler([&asserts](const std::wstring& e, const std::wstring&, int) {
          asserts.push_back(e);
          return 0;
        });
    const BOOL bCreated =
        m_pWnd->Create(business::GetMivoDlgHwnd(), nullptr, SysAllocString(L"feeds"), nullptr, &m_column, k.mode);
    lx::plat::SetRkAssertHandler(std::move(old));
    EXPECT_TRUE(bCreated);
    EXPECT_EQ(m_pWnd->GetProgressSliderElement(), nullptr);
    EXPECT_EQ(std::count(asserts.begin(), asserts.end(), L"!\"监听事件失败\""), 3);
    // The rest is bound: the mute button still answers.
    lx::plat::ClearStatisticReports();
    Fire(L"button_mute", 290, 0);
    EXPECT_EQ(CountContaining(UserActionTexts(), L"静音"), 1);
    m_pWnd->Destroy();
    m_pWnd = nullptr;
  }
}

}  // namespace

// A column cut at the top limit: the window starts at the limit, the
// content is shifted up by the cut, and the control bar ends where the
// video does.
TEST_F(NewFeedsPlayerCtrlWndTest, TheControlBarEndsWithTheVideoWhenTheTopLimitCutsTheColumn) {
  struct Case {
    const char* name;
    int kind, mode;
    LONG top;  // the column's top in the window; the limit is 94
  };
  const Case cases[] = {{"short-to-long, cut by 83", kCtrlShortToLong, 74, 11},
                        {"short-to-long, uncut", kCtrlShortToLong, 74, 150},
                        {"short-video, cut by 30", kCtrlShortVideo, 78, 64},
                        {"sport, cut by 83", kCtrlSport, 77, 11},
                        {"sport, at the limit", kCtrlSport, 77, 94}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spColumn->SetPos(200, c.top);
    lx::plat::PwLayoutNow();
    ASSERT_NE(Bind(c.kind, c.mode), nullptr);
    lx::plat::PwLayoutNow();
    POINT origin{0, 0};
    ClientToScreen(m_hMainDialog, &origin);
    RECT wnd{}, bar{}, player{};
    GetWindowRect(m_pWnd->GetHwnd(), &wnd);
    EXPECT_EQ(wnd.top, origin.y + std::max<LONG>(c.top, m_column.nTopLimit) - 1);
    El(L"PlayCtrlContainer")->GetWindowRect(&bar);
    GetWindowRect(m_pContainer->GetPlayerWindow(), &player);
    // The column's bottom, the video's and the bar's, on the screen.
    EXPECT_EQ(player.bottom, origin.y + c.top + 215);
    EXPECT_EQ(wnd.top + bar.bottom, player.bottom);
    RECT content{};
    El(L"CtrlContent")->GetWindowRect(&content);
    EXPECT_EQ(wnd.top + content.top, origin.y + c.top - 1) << "the content starts with the column's area";
  }
}

TEST_F(NewFeedsPlayerCtrlWndTest, ShowWindowExLogsTheCommandItWasGiven) {
  const struct {
    int nCmdShow;
    bool bShown;
  } cases[] = {{5, true}, {0, false}, {1, true}, {4, true}, {0, false}};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(Bind(k.kind, k.mode), nullptr);
    const std::wstring fn = std::wstring(m_pWnd->GetClassName()) + L"::ShowWindowEx";
    const std::wstring prefix = L"[" + fn + L"] nCmdShow=";
    for (const auto& c : cases) {
      SCOPED_TRACE(c.nCmdShow);
      m_log.Clear();
      m_pWnd->ShowWindowEx(c.nCmdShow);
      EXPECT_EQ(LogTexts(prefix), std::vector<std::wstring>{prefix + std::to_wstring(c.nCmdShow)});
      EXPECT_EQ(WindowShown(), c.bShown);
      EXPECT_EQ(m_pWnd->IsShownState() != FALSE, c.bShown);
    }
  }
}

// The slider's total comes from the framework and divides as it is, 0 of 0
// included; the player answers a percentage that is none.
TEST_F(NewFeedsPlayerCtrlWndTest, TheSeekPassesTheQuotientAsItIs) {
  const struct {
    int progress;
    int total;
    const wchar_t* seek;  // the window's call, or null for none
  } cases[] = {{250, 1000, L"Seek(25)"},
               {500, 0, L"Seek(inf)"},
               {0, 0, L"Seek(nan)"},
               {500, -10, L"Seek(-5000)"}};
  for (const Kind& k : {kKinds[0], kKinds[1]}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << k.name << " " << c.total);
      ASSERT_NE(Bind(k.kind, k.mode), nullptr);
      Msg(1);
      IPwElement* pSlider = m_pWnd->GetProgressSliderElement();
      ASSERT_NE(pSlider, nullptr);
      CComPtr<IRkData> spData;
      Util::Data::CreateRkData(&spData);
      spData->SetInt(L"SliderBar_Progress", c.progress);
      spData->SetInt(L"SliderBar_TotalProgress", c.total);
      lx::plat::ClearSorrelCallLog();
      FireOn(pSlider, 65636, spData);
      std::vector<std::wstring> seeks;
      for (const auto& call : lx::plat::SorrelCallLog())
        if (call.rfind(L"Seek", 0) == 0) seeks.push_back(call);
      EXPECT_EQ(seeks, c.seek ? std::vector<std::wstring>{c.seek} : std::vector<std::wstring>{});
    }
  }
}
