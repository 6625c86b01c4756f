// The panel's observer topics, top-frame messages, setting event, region
// dialog and scrolling profile.
#include <gtest/gtest.h>

#include "StoreTesting/PanelEventDoubles.h"
#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "ledger/PerformanceReports.h"
#include "ledger/TopWindows.h"
#include "pavise/SetupShell.h"
#include "pw/PwRepaint.h"
#include "pw/PwUtil.h"
#include "tallow/Config.h"
#include "vantor/ObserverService.h"
#include "win/Windows.h"

using lx::plat::UiLoop;

namespace lx::testing {
namespace {

// The pointer parameter: x in the low 16 bits, y in the high ones (a
// negative coordinate is written as its 16-bit pattern).
std::wstring PointParam(int x, int y) {
  // Worked out in unsigned arithmetic, because x has to be cut to 16 bits or the sign of a
  // negative x would spill into y's half. (10, 20) gives 20 * 65536 + 10 = 1310730; (-10, -20)
  // gives the halves 65526 and 65516, which read as a signed number are -1245194.
  const auto nValue = static_cast<std::int32_t>((static_cast<std::uint32_t>(y) << 16) |
                                                (static_cast<std::uint32_t>(x) & 0xFFFF));
  return std::to_wstring(nValue);
}

class VideoStorePanelEventsTest : public EventPanelFixture {};

TEST_F(VideoStorePanelEventsTest, EveryObserverTopicDoesWhatThePanelPromises) {
  // Says which window is on top when the topics arrive. Main changes nothing, so the fixture's own
  // state stands.
  enum class Top { Main, Player, Theater };
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> before;  // topics sent first
    Top top;
    RECT rcList;  // empty: the tab list gives no rectangle
    std::wstring topic, param;
    std::vector<std::wstring> tabCalls;  // StartBubble, ShowScrollBar and SelectItemByID calls
    // Whether the timer that gives page memory back is armed once the topic has been handled.
    bool timer50;
    const wchar_t* curTab;
  };
  const RECT kList{0, 0, 160, 600};
  const RECT kNone{};
  // The pointer rows pin down how the parameter is read. (-10, -20) arrives as (65526, 65516),
  // inside the list at 65500 to 65535 but outside the one that ends at 0. The text with a leading
  // blank stands for 10 * 65536 + 10, the point (10, 10) inside the list, and still has no effect,
  // so a blank before the digits makes the text count as no number.
  const Case cases[] = {
      {"bubble start", {}, Top::Main, kNone, L"OnChannelTabListBubbleStart", L"", {L"StartBubble"}, false, L""},
      {"mytv page", {}, Top::Main, kNone, L"OpenMytvPage", L"{\"tab\":\"movie\"}", {L"SelectItemByID movie"}, false,
       L"movie"},
      {"mytv page without quotes", {}, Top::Main, kNone, L"OpenMytvPage", L"{tab:movie}", {}, false, L""},
      {"mytv page with one quote", {}, Top::Main, kNone, L"OpenMytvPage", L"{\"tab:movie}", {}, false, L""},
      {"main window hidden", {}, Top::Main, kNone, L"OnWindowHide", L"main", {}, true, L""},
      {"another window hidden", {}, Top::Main, kNone, L"OnWindowHide", L"mini", {}, false, L""},
      {"main window shown again", {{L"OnWindowHide", L"main"}}, Top::Main, kNone, L"OnWindowShow", L"", {}, false,
       L""},
      {"shown with the player on top", {}, Top::Player, kNone, L"OnWindowShow", L"", {}, true, L""},
      {"top window is the theatre", {}, Top::Theater, kNone, L"OnMainProcessTopWindowChange", L"", {}, true, L""},
      {"pointer down in the list", {}, Top::Main, kList, L"OnPointerDown", PointParam(10, 20), {L"ShowScrollBar 1"},
       false, L""},
      {"pointer up in the list", {}, Top::Main, kList, L"OnPointerUp", PointParam(10, 20), {L"ShowScrollBar 0"},
       false, L""},
      {"pointer outside the list", {}, Top::Main, kList, L"OnPointerDown", PointParam(200, 20), {}, false, L""},
      {"halves taken unsigned", {}, Top::Main, RECT{65500, 65500, 65535, 65535}, L"OnPointerDown",
       PointParam(-10, -20), {L"ShowScrollBar 1"}, false, L""},
      {"no point left of or above the origin", {}, Top::Main, RECT{-100, -100, 0, 0}, L"OnPointerDown",
       PointParam(-10, -20), {}, false, L""},
      {"negative point outside a positive list", {}, Top::Main, kList, L"OnPointerDown", PointParam(-10, 20), {},
       false, L""},
      {"pointer without a rectangle", {}, Top::Main, kNone, L"OnPointerDown", PointParam(10, 20), {}, false, L""},
      {"pointer text not a number", {}, Top::Main, RECT{5, 5, 50, 50}, L"OnPointerDown", L"12abc", {}, false, L""},
      {"blanks before the number", {}, Top::Main, RECT{5, 5, 50, 50}, L"OnPointerDown", L" 655370", {}, false, L""},
      {"empty pointer text", {}, Top::Main, kList, L"OnPointerDown", L"", {}, false, L""},
      {"unknown topic", {}, Top::Main, kList, L"OnSomethingElse", L"main", {}, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row a fresh panel. GoogleTest has already run SetUp before the body, so the
    // teardown comes first, and its own TearDown later ends the last row's fixture.
    TearDown();
    SetUp();
    HWND hTheater = nullptr;
    if (c.top == Top::Player) lx::plat::SetMivoTopWindow(business::GetMivoPlayerDlgHwnd());
    if (c.top == Top::Theater) {
      lx::plat::WindowParams params;
      hTheater = lx::plat::CreateHostWindow(params);
      // The window has to be both registered as the theatre's and put on top; this row is about a
      // top window that is the registered one.
      lx::plat::SetMivoMovieTheaterPlayerDlg(hTheater);
      lx::plat::SetMivoTopWindow(hTheater);
    }
    m_spTabList->bHasRect = !IsRectEmpty(&c.rcList);
    m_spTabList->rcList = c.rcList;
    // For the row that shows the main window again, this first hides it and so arms the timer. The
    // false expected there then means that showing the window disarmed it.
    for (const auto& [topic, param] : c.before) Topic(topic.c_str(), param.c_str());
    EXPECT_EQ(S_OK, Topic(c.topic.c_str(), c.param.c_str()));
    // Keeps only the three kinds of call the table lists. An rfind that may match only at position
    // 0 is a test for the beginning of the text.
    std::vector<std::wstring> calls;
    for (const auto& call : m_spTabList->calls)
      if (call.rfind(L"StartBubble", 0) == 0 || call.rfind(L"ShowScrollBar", 0) == 0 ||
          call.rfind(L"SelectItemByID", 0) == 0)
        calls.push_back(call);
    EXPECT_EQ(c.tabCalls, calls);
    EXPECT_EQ(c.timer50, Armed(CVideoStorePanel::TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY));
    EXPECT_EQ(CString(c.curTab), CurId());
  }
}

TEST_F(VideoStorePanelEventsTest, TheBubbleTopicReachesTheTabListThroughTheObserverService) {
  lx::plat::SendTopic(L"OnChannelTabListBubbleStart", L"");
  EXPECT_TRUE(TabCalls(L"StartBubble").empty());  // delivered on the next turn
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(std::vector<std::wstring>{L"StartBubble"}, TabCalls(L"StartBubble"));
  // No more after Destroy: the panel left every topic.
  m_spPanel->Destroy();
  lx::plat::SendTopic(L"OnChannelTabListBubbleStart", L"");
  UiLoop::Instance().PumpUntilIdle();
  // The double still holds the call from before Destroy, so a count of 1 means that none was
  // added.
  EXPECT_EQ(1u, TabCalls(L"StartBubble").size());
}

TEST_F(VideoStorePanelEventsTest, TimerFiftyGivesTheShownNativePageMemoryBackAfterFortySeconds) {
  AddChannel(L"web", 4, {{L"strPageUrl", L"https://example.com/"}});
  struct Case {
    const wchar_t* tab;
    bool asked;
  };
  for (const Case& c : {Case{L"tv", true}, Case{L"web", false}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.tab));
    m_spTabList->items.push_back(L"web");
    Switch(c.tab);
    ASSERT_NE(nullptr, Page(c.tab));
    // Forgets what the page was asked while it was being opened, so only requests made after the
    // window was hidden count.
    Page(c.tab)->calls.clear();
    Topic(L"OnWindowHide", L"main");
    // Stops one millisecond short of forty seconds. The single millisecond added below then
    // reaches the limit, so the two checks hold the delay from both sides.
    UiLoop::Instance().Advance(39999);
    const auto asked = [&] {
      const auto& calls = Page(c.tab)->calls;
      // Counted and not just searched for, so a second request would fail the test too.
      return std::count(calls.begin(), calls.end(), L"OnMinimizeMemory");
    };
    EXPECT_EQ(0, asked());
    UiLoop::Instance().Advance(1);
    EXPECT_EQ(c.asked ? 1 : 0, asked());
    EXPECT_TRUE(m_log.Contains(L"[CVideoStorePanel::OnTimer] TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY start "
                               L"m_pCurShowPage MinimizeMemory"));
  }
}

TEST_F(VideoStorePanelEventsTest, TopFrameSystemCommandsAndHiddenChangesReachTheShownPage) {
  struct Case {
    const char* name;
    UINT msg;
    INT_PTR param;
    bool toTopFrame;
    std::vector<std::wstring> calls;
  };
  // Each row lists the calls in the order they must arrive: restore refreshes the list before it
  // reports the window state. Windows keeps the low four bits of a system command for itself, so
  // 0xF022 has to act like 0xF020. For message 1108 the parameter 0 means shown and 1 means
  // hidden.
  const Case cases[] = {
      {"restore refreshes first", 930, 0xF120, true, {L"SwitchTryRefreshList", L"TopWindowState"}},
      {"minimize", 930, 0xF020, true, {L"TopWindowState"}},
      {"minimize with low bits", 930, 0xF022, true, {L"TopWindowState"}},
      {"maximize", 930, 0xF030, true, {L"TopWindowState"}},
      {"close", 930, 0xF060, true, {L"TopWindowState"}},
      {"other command", 930, 0xF100, true, {}},
      {"frame shown", 1108, 0, true, {L"SwitchTryRefreshList"}},
      {"frame hidden", 1108, 1, true, {L"TopWindowState"}},
      {"other message", 101, 0xF120, true, {}},
      {"not the top frame", 930, 0xF120, false, {}},
  };
  Switch(L"tv");
  // One page stays open for all the rows, so its list of calls is emptied before each message.
  CEventPage* pPage = Page(L"tv");
  ASSERT_NE(nullptr, pPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pPage->calls.clear();
    tagBaseArg arg;
    arg.uMsg = c.msg;
    arg.nParam1 = c.param;
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    // The host frame serves as the element that is not the top frame. It gets the same message and
    // parameter as the first row, and the page must hear nothing.
    IPwElement* pTarget = c.toTopFrame ? static_cast<IPwElement*>(m_spWindow.p) : m_spHostFrame.p;
    Util::Pw::DispatchFrameMsg(pTarget, &arg, &bHandled, &lResult, 0);
    std::vector<std::wstring> calls;
    for (const auto& call : pPage->calls)
      if (call == L"SwitchTryRefreshList" || call == L"TopWindowState") calls.push_back(call);
    EXPECT_EQ(c.calls, calls);
  }
}

TEST_F(VideoStorePanelEventsTest, TheOverseaSettingDropsEveryPageAndAsksForTheTabListAgain) {
  Switch(L"tv");
  Switch(L"movie");
  // A change of any other key must leave the pages and the current tab as they are.
  lx::plat::FireSettingChanged(L"SomeOtherKey");
  EXPECT_TRUE(m_ended.empty());
  EXPECT_EQ(CString(L"movie"), CurId());

  // The text looked for at the end could also match an older line; the growing count shows that
  // the second change did write to the log.
  const std::size_t nLogLines = m_log.Lines().size();
  lx::plat::FireSettingChanged(L"IsOverseaMode");
  std::vector<std::wstring> ended = m_ended;
  // Sorted because the test makes no demand on the order in which the pages are destroyed.
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ((std::vector<std::wstring>{L"movie destroy", L"tv destroy"}), ended);
  EXPECT_EQ(CString(), CurId());
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  EXPECT_GT(m_log.Lines().size(), nLogLines);
  EXPECT_TRUE(m_log.Contains(L"[CVideoStorePanel::RefreshPage]Enter"));
}

// Clicks a button of the hint dialog that runs now (the newest window).
void ClickHintButton(const wchar_t* szButton) {
  // Takes the last window of the list as the dialog, so it has to run while the dialog is open. A
  // failed assertion here leaves only this helper, not the test that set it going.
  const std::vector<HWND> windows = lx::plat::LiveWindows();
  ASSERT_FALSE(windows.empty());
  RECT rc{};
  GetWindowRect(windows.back(), &rc);
  // Only the dialog answers the hit test: the windows below it are hidden meanwhile.
  std::vector<HWND> hidden;
  for (HWND h : windows)
    if (h != windows.back() && IsWindowVisible(h)) {
      ShowWindow(h, SW_HIDE);
      hidden.push_back(h);
    }
  CComPtr<IPwFrame> spAt;
  // Aims at the middle of the dialog: a window from (100, 100) to (300, 200) is hit at (200, 150).
  Util::Pw::TopFrameFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, &spAt);
  // The windows come back before the result is checked, so a failed hit test does not leave them
  // hidden.
  for (HWND h : hidden) ShowWindow(h, SW_SHOW);
  ASSERT_TRUE(spAt);
  CComPtr<IPwElement> spRoot(spAt);
  // The hit test gives some frame inside the dialog, while the button's path starts at the root,
  // so this climbs until there is no parent left. Release empties spParent after each step,
  // because taking the address of a CComPtr requires it to be null.
  for (CComPtr<IPwElement> spParent; spRoot && SUCCEEDED(spRoot->GetParent(&spParent)) && spParent;
       spParent.Release())
    spRoot = spParent;
  CComPtr<IPwElement> spButton = FindByPath(spRoot, szButton);
  ASSERT_TRUE(spButton);
  Click(spButton);
}

TEST_F(VideoStorePanelEventsTest, TheRegionDialogWritesTheModeOnlyWhenAccepted) {
  struct Case {
    const char* name;
    const wchar_t* topic;
    const wchar_t* button;  // button2 OK, button3 cancel
    const wchar_t* written;  // nullptr: nothing written
  };
  const Case cases[] = {
      {"oversea accepted", L"FromInlandToOversea", L"button2", L"1"},
      {"oversea declined", L"FromInlandToOversea", L"button3", nullptr},
      {"mainland accepted", L"FromOverseaToInland", L"button2", L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Starts from 7, a value neither answer writes, so an untouched setting can be told from one
    // set to 0 or 1.
    lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"Common", L"IsOverseaMode", L"7");
    // Set up before the topic is sent, because the dialog runs while the topic is being handled
    // and the code below continues only after it has closed. The timer clicks the button from
    // within the dialog's run.
    UiLoop::Instance().AddTimer(100, [&] { ClickHintButton(c.button); });
    Topic(c.topic, L"");
    std::wstring value;
    lx::plat::GetConfigValue(lx::plat::kConfigKindClient, L"Common", L"IsOverseaMode", &value);
    EXPECT_EQ(c.written ? c.written : L"7", value);
    // Lets anything the dialog left queued run before the sent topics are read.
    UiLoop::Instance().PumpUntilIdle();
    std::vector<std::wstring> scope;
    for (const auto& sent : lx::plat::SentTopics())
      if (sent.topic.find(L"ModalWindow") != std::wstring::npos) scope.push_back(sent.topic + L" " + sent.param);
    // One opening and one closing topic are expected whichever button was pressed, so a declined
    // dialog has to end its modal scope as well.
    EXPECT_EQ((std::vector<std::wstring>{L"NewModalWindow HintDlg", L"CloseModalWindow HintDlg"}), scope);
  }
}

TEST_F(VideoStorePanelEventsTest, AScrollingProfileReportsTheMedianFrameRateAndStopsRepainting) {
  Switch(L"tv");
  // Switched off: no detector, no report.
  m_spPanel->BeginScrollingProfile();
  // Gives a detector time to repaint, if one had been started by mistake.
  UiLoop::Instance().Advance(50);
  m_spPanel->EndScrollingProfile();
  EXPECT_EQ(0, lx::plat::PwRepaintCount());

  // The panel that ignored the first begin now has to obey the second, so the switch must be
  // looked up at each begin and not remembered from when the panel was made.
  lx::plat::SetBusinessValue(L"EnableScrollingProfile", L"1");
  lx::plat::SetBusinessValue(L"ScrollingProfileIntervalSeconds", L"0");
  m_spPanel->BeginScrollingProfile();
  UiLoop::Instance().Advance(3000);
  m_spPanel->EndScrollingProfile();
  // Gathers the reports of the whole test. The comparison with a list of one entry therefore also
  // shows that the begin and end with the switch off reported nothing.
  std::vector<std::wstring> reports;
  for (const auto& call : lx::plat::PerformanceReportCalls())
    if (call.rfind(L"ReportPageScrollingPerformance", 0) == 0) reports.push_back(call);
  SIZE size{};
  m_spHostFrame->GetSize(&size);
  // The size in the report is that of the host frame, read just above: 1000 by 600 would be
  // written as 1000x600.
  EXPECT_EQ((std::vector<std::wstring>{L"ReportPageScrollingPerformance tv fps=1000 opt=1 d2d=0 0 " +
                                       std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) + L" 0"}),
            reports);
  // The detector went with the report: the window repaints no more.
  const int nRepaints = lx::plat::PwRepaintCount();
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(nRepaints, lx::plat::PwRepaintCount());
}

TEST_F(VideoStorePanelEventsTest, DestroyStopsARunningScrollingProfile) {
  lx::plat::SetBusinessValue(L"EnableScrollingProfile", L"1");
  lx::plat::SetBusinessValue(L"ScrollingProfileIntervalSeconds", L"0");
  m_spPanel->BeginScrollingProfile();
  UiLoop::Instance().Advance(10);
  // Makes sure the profile is really repainting; otherwise the equal counts after Destroy would
  // prove nothing.
  ASSERT_GT(lx::plat::PwRepaintCount(), 0);
  // Called without EndScrollingProfile, so Destroy itself has to stop the profile.
  m_spPanel->Destroy();
  const int nRepaints = lx::plat::PwRepaintCount();
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(nRepaints, lx::plat::PwRepaintCount());
  // The window must not keep a frame callback that belongs to the finished profile.
  EXPECT_FALSE(Util::Pw::GetWindowFrameNotify(m_spWindow));
}

}  // namespace
}  // namespace lx::testing
