// The "More" pop-up: its layout, the commands of its two items (plain ids
// read as the host expects, and no id can add or override a parameter), and
// the pop-up itself driven by the pointer on virtual time.
#include "Dialogs/MoreWnd.h"

#include <gtest/gtest.h>

#include "Dialogs/UIMoreWnd.h"
#include "StoreTesting/GoldenFile.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "ledger/CurrentVideoIds.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/ClientServices.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/FileMapping.h"

namespace {

// Uses the same encoder as the program for the expected redirects. The feedback cases spell their
// encoded text out instead, so a change in the encoding still shows there.
std::wstring Encoded(const std::wstring& s) { return std::wstring(base::FormUrlEncode(s.c_str())); }

// Both ids are present in the command even when empty, and a null id reads as empty. The player
// flag puts parent=player in front of them.
TEST(MoreWndCommandsTest, FeedbackCommandCarriesTheEncodedIdsInTheirPlaces) {
  struct Case {
    bool bInPlayer;
    const wchar_t* vid;
    const wchar_t* pid;
    std::wstring expected;
  };
  // In the fourth row the & = # of the id become %26 %3D %23, so the host still finds two
  // parameters. A space turns into %20 and not into a plus, and other characters are encoded as
  // their UTF-8 bytes.
  const Case cases[] = {
      {false, L"v0035xk9q2m", L"", L"mivo://repaircomplain/vid=v0035xk9q2m&pid="},
      {true, L"v0035xk9q2m", L"", L"mivo://repaircomplain/parent=player&vid=v0035xk9q2m&pid="},
      {false, L"", nullptr, L"mivo://repaircomplain/vid=&pid="},
      // A hostile id stays inside its own value.
      {false, L"x&pid=9#frag", L"", L"mivo://repaircomplain/vid=x%26pid%3D9%23frag&pid="},
      {true, L"a b\r\n%", L"p=1", L"mivo://repaircomplain/parent=player&vid=a%20b%0D%0A%25&pid=p%3D1"},
      {false, L"视频", L"", L"mivo://repaircomplain/vid=%E8%A7%86%E9%A2%91&pid="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.vid));
    EXPECT_EQ(c.expected, MakeMoreWndFeedbackCommand(c.bInPlayer, c.vid, c.pid));
  }
}

// The id is encoded twice: once inside the report command and again with that whole command as the
// redirect value. An & in the id thus becomes %26 and then %2526.
TEST(MoreWndCommandsTest, ReportCommandTravelsEncodedAsTheRedirectOfALogin) {
  EXPECT_EQ(L"mivo://sso/login=1&redirect=" + Encoded(L"mivo://report/reportType=1&id=v0035xk9q2m"),
            MakeMoreWndReportCommand(false, L"v0035xk9q2m"));
  EXPECT_EQ(L"mivo://sso/login=1&parent=player&redirect=" + Encoded(L"mivo://report/reportType=1&id=v1"),
            MakeMoreWndReportCommand(true, L"v1"));
  // Decoded once by the host, the report command still has one id and no
  // parameter of the id's making.
  std::wstring cmd = MakeMoreWndReportCommand(false, L"v1&reportType=2");
  CString redirect;
  // The value can be cut out at the next & because the encoded redirect contains none. One
  // decoding turns %2526 back into %26, so the id's own & never becomes a separator.
  ASSERT_TRUE(base::GetKeyValue(cmd.c_str(), L"redirect=", redirect));
  EXPECT_EQ(L"mivo://report/reportType=1&id=v1%26reportType%3D2", std::wstring(base::URLDecodeUTF8(redirect)));
}

TEST(UIMoreWndTest, BuildsThePopUpWithItsTwoItems) {
  // This test has no fixture, so it resets the loop and the element library itself, and the
  // library once more at the end.
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::PwReset();
  auto layout = lx_meta::pw::MakeUIElement<ui::UIMoreWnd>();
  ASSERT_EQ(1, layout->Create(nullptr));
  CComQIPtr<IPwPopup> spPopup(static_cast<IUnknown*>(layout->GetRoot()));
  ASSERT_TRUE(spPopup);
  // The dump prints positions and sizes, which need a finished layout pass.
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions options;
  options.bText = true;
  // Each position is relative to the parent. The rows are 36 high with 6 above each and 6 below
  // the last: 6 + 36 + 6 + 36 + 6 = 84 does not fit the tree's 84 by chance, as the second row
  // starts at 42 and ends at 78.
  EXPECT_EQ(
      "Popup \"MoreWnd\" 0,0 100x84\n"
      "  Frame \"__Frame_1\" -15,6 100x36\n"
      "    Button \"feedback\" 0,0 96x33 text=\"反馈\"\n"
      "  Frame \"__Frame_2\" 0,42 100x36\n"
      "    Button \"report\" 0,0 96x33 text=\"侵权/投诉\"\n",
      lx::testing::DumpTreeUtf8(spPopup, options));
  // The same dump is also held against a stored file, so a deliberate change to the layout needs
  // both the text above and that file updated.
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(spPopup, options),
                                std::string(LX_SOURCE_DIR) + "/tests/Dialogs/UIMoreWnd.golden.txt",
                                {layout->GetLayoutName()});
  CComQIPtr<IPwButton> spFeedback(static_cast<IUnknown*>(layout->Get(ui::UIMoreWnd::feedback)));
  ASSERT_TRUE(spFeedback);
  DWORD argb = 0;
  spFeedback->GetCaptionColor(PwButton_Pressed, &argb);
  EXPECT_EQ(0x99FF5C38u, argb);
  CComBSTR bstrIcon;
  spFeedback->GetStateIcon(PwButton_Hover, &bstrIcon);
  // The expected string holds two backslashes in a row between the folders, because each pair in
  // the literal stands for one.
  EXPECT_STREQ(L"@lumenkitres:VideoStorePanel\\\\newFeeds\\\\feedback_hover.svg", bstrIcon);
  CComBSTR bstrCursor;
  layout->Get(ui::UIMoreWnd::report)->GetCursor(&bstrCursor);
  EXPECT_STREQ(L"hand", bstrCursor);
  // The window is destroyed before the library underneath it is reset.
  spPopup->Destroy();
  lx::plat::PwReset();
}

// --- the pop-up --------------------------------------------------------------

constexpr DWORD kTestProcessId = 4160017;
// Serves both as the current video's vid and as the report id given to the pop-up, so it turns up
// in the labels and in the commands.
constexpr const wchar_t* kVid = L"v0035xk9q2m";

// The screen places of the scene: the anchor button at (400,120)-(440,140),
// so the pop-up hangs at (370,140), 100 wide.
const POINT kOnAnchor{420, 130};
// The full pop-up covers 370 to 470 across and 140 to 224 down. With one item it is 42 high and
// ends at 182, so the report point at y = 200 then lies outside it.
const POINT kInFeedback{400, 160};
const POINT kInReport{400, 200};
const POINT kOutside{10, 10};

// Builds a host window with two buttons that can serve as anchors, and moves a simulated pointer
// between them and the pop-up. Each test creates its own MoreWnd, which must not outlive the
// anchors it points to.
class MoreWndTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::CreateHostDialogs();
    lx::plat::SetCurrentProcessIdOverride(kTestProcessId);
    lx::plat::PublishHostElementReporter();
    lx::plat::ClearElementReports();
    // These current ids are the source of the cid and vid values expected in the item labels.
    lx::plat::SetCurrentVideoId(L"cid", L"mzc00200abc");
    lx::plat::SetCurrentVideoId(L"vid", kVid);
    m_spHost = MakeElement<IPwWindow>(nullptr, L"player");
    m_spHost->SetPos(100, 100);
    // The host window ends where the pop-up begins, so a point of the
    // pop-up lies in no other window.
    m_spHost->SetSize(400, 40);
    m_spHost->ShowWindow(SW_SHOWNOACTIVATE);
    auto spBar = MakeElement<IPwFrame>(m_spHost, L"bar");
    spBar->SetSize(400, 40);
    for (const wchar_t* name : {L"btn_more", L"btn_other"}) {
      auto spButton = MakeElement<IPwButton>(spBar, name);
      // Together with the window at (100,100) this puts btn_more at screen x 100 + 300 = 400 and
      // btn_other at 200, both at y 120.
      spButton->SetPos(name == std::wstring(L"btn_more") ? 300 : 100, 20);
      spButton->SetSize(40, 20);
    }
    lx::plat::PwLayoutNow();
    // Attach looks the button up by name below the host window, so the tree has to be built first.
    ASSERT_TRUE(m_anchor.Attach(m_spHost, L"btn_more", FALSE, FALSE));
    ASSERT_TRUE(m_other.Attach(m_spHost, L"btn_other", FALSE, FALSE));
  }
  void TearDown() override {
    // The button wrappers let go of their elements before the window that holds those elements is
    // destroyed.
    m_anchor.Detach();
    m_other.Detach();
    m_spHost->Destroy();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }

  template <typename I>
  static CComPtr<I> MakeElement(IPwElement* pParent, const wchar_t* name) {
    CComPtr<I> sp;
    // The interface id serves as the class id too, so the type argument alone selects the element
    // to create.
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &sp));
    sp->SetName(name);
    EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
    return sp;
  }

  // The user rests the pointer on a button of the host window.
  static void HoverButton(CJtPwButton& button, POINT pt = kOnAnchor) {
    SetCursorPos(pt.x, pt.y);
    lx::testing::Hover(button.GetButton());
  }
  // The pointer leaves the host window for a screen point.
  void LeaveTo(POINT pt) {
    SetCursorPos(pt.x, pt.y);
    lx::testing::Leave(m_spHost);
  }
  // The pop-up on the screen: the window whose element lies at the point.
  static CComPtr<IPwElement> PopupAt(POINT pt) {
    CComPtr<IPwFrame> spFrame;
    Util::Pw::TopFrameFromPoint(pt, &spFrame);
    CComPtr<IPwElement> spElement(spFrame.p);
    while (spElement) {
      if (CComQIPtr<IPwPopup>(spElement.p)) return spElement;
      CComPtr<IPwElement> spParent;
      spElement->GetParent(&spParent);
      spElement = spParent;
    }
    return nullptr;
  }
  // Returns null for an element that is not a window of its own.
  static HWND HwndOf(IPwElement* pPopup) {
    HWND h = nullptr;
    if (CComQIPtr<IPwWindow> spWnd = pPopup) spWnd->GetNativeWindow(&h);
    return h;
  }
  static LONG ListenerCount(IPwElement* pElement, LONG nEventId) {
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pElement));
    // Starts at -1, so an element that cannot be asked is not mistaken for one with no listeners.
    LONG n = -1;
    if (spSupporter) spSupporter->GetEventListenerCount(nEventId, &n);
    return n;
  }
  static RECT ScreenRectOf(IPwElement* p) {
    RECT rc{};
    p->GetScreenRect(&rc);
    return rc;
  }
  // Gives a MoreWnd all it needs to open on a hover: an anchor and the call to Enable. The report
  // id decides, together with the configuration, whether the second item is shown.
  void Prepare(MoreWnd& more, BOOL bInPlayer, const wchar_t* szReportId) {
    more.SetInPlayer(bInPlayer);
    more.SetAnchor(&m_anchor);
    more.Enable();
    more.SetReportId(szReportId);
  }

  CComPtr<IPwWindow> m_spHost;
  CJtPwButton m_anchor;
  CJtPwButton m_other;
};

TEST_F(MoreWndTest, HoverOnTheAnchorShowsThePopUpUnderItWithTheItemsTheIdAndConfigurationAllow) {
  ASSERT_EQ((RECT{400, 120, 440, 140}).left, ScreenRectOf(m_anchor.GetButton()).left);
  ASSERT_EQ(140, ScreenRectOf(m_anchor.GetButton()).bottom);
  struct Case {
    const char* what;
    BOOL bInPlayer;
    const wchar_t* reportId;
    int oldReportKind;  // configuration kind holding "UseOldReport" 1, -1 none
    LONG expectedHeight;
  };
  // Without the report item only the feedback row remains, 84 - 42 = 42 high. An empty id or the
  // old-report switch in either store is enough to remove it.
  const Case cases[] = {
      {"both items", FALSE, kVid, -1, 84},
      {"both items in the player", TRUE, kVid, -1, 84},
      {"no video id", FALSE, L"", -1, 42},
      {"old report in the server store", FALSE, kVid, 1, 42},
      {"old report in the client store", FALSE, kVid, 0, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The switch set by one case would otherwise still hide the report item in the next.
    lx::plat::ResetConfig();
    if (c.oldReportKind >= 0) lx::plat::SetConfigValue(c.oldReportKind, L"Common", L"UseOldReport", L"1");
    // Takes the pointer off the anchor that the previous case hovered, so the hover below counts
    // as a new entry.
    LeaveTo(kOutside);
    MoreWnd more;
    Prepare(more, c.bInPlayer, c.reportId);
    EXPECT_EQ(nullptr, PopupAt(kInFeedback));
    HoverButton(m_anchor);
    CComPtr<IPwElement> spPopup = PopupAt(kInFeedback);
    ASSERT_NE(nullptr, spPopup);
    HWND hWnd = HwndOf(spPopup);
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(370, rc.left);
    EXPECT_EQ(140, rc.top);
    EXPECT_EQ(100, rc.right - rc.left);
    EXPECT_EQ(c.expectedHeight, rc.bottom - rc.top);
    // Ties the height to what can be hit: the report point finds the same pop-up at 84 and nothing
    // at 42.
    EXPECT_EQ(c.expectedHeight == 84, PopupAt(kInReport) == spPopup);
    // The owner follows the in-player flag, so the pop-up belongs to the player's dialog or to the
    // main one.
    EXPECT_EQ(c.bInPlayer ? lx::plat::GetHostPlayerDialog() : lx::plat::GetHostMainDialog(),
              GetWindow(hWnd, GW_OWNER));
    EXPECT_EQ(3, Util::Pw::GetHwndMaxDirect2DLevel(hWnd));
    LONG nAlpha = 0;
    CComQIPtr<IPwPopup>(spPopup)->GetTransparent(&nAlpha);
    EXPECT_EQ(1, nAlpha);
    // A second hover changes nothing.
    HoverButton(m_other);
    HoverButton(m_anchor);
    EXPECT_EQ(spPopup, PopupAt(kInFeedback));
  }
}

// Two conditions are tried one at a time: an anchor without Enable, then Enable with the anchor
// taken away.
TEST_F(MoreWndTest, NothingOpensBeforeEnableOrWithoutAnAnchor) {
  MoreWnd more;
  more.SetInPlayer(FALSE);
  more.SetAnchor(&m_anchor);
  more.SetReportId(kVid);
  HoverButton(m_anchor);
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
  more.Enable();
  // Null is a valid argument: it drops the earlier anchor, whose hover must then open nothing.
  more.SetAnchor(nullptr);
  // Moves the hover off the first button, so that hovering it again sends a new entry event.
  HoverButton(m_other);
  HoverButton(m_anchor);
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
}

TEST_F(MoreWndTest, ThePopUpStaysWhileThePointerIsInsideAndGoesOnceItIsNeitherThereNorOnTheAnchor) {
  auto& loop = lx::plat::UiLoop::Instance();
  MoreWnd more;
  Prepare(more, FALSE, kVid);
  HoverButton(m_anchor);
  CComPtr<IPwElement> spPopup = PopupAt(kInFeedback);
  ASSERT_NE(nullptr, spPopup);
  const HWND hFirst = HwndOf(spPopup);
  // Over the anchor the checks keep it.
  loop.Advance(300);
  EXPECT_EQ(spPopup, PopupAt(kInFeedback));
  // From the anchor into the pop-up: leaving the anchor alone does not close it.
  LeaveTo(kInFeedback);
  lx::testing::Hover(lx::testing::FindByPath(spPopup, L"feedback"));
  loop.Advance(300);
  EXPECT_EQ(spPopup, PopupAt(kInFeedback));
  // Out of both: the next check closes it.
  SetCursorPos(kOutside.x, kOutside.y);
  // The pop-up looks at the cursor every 100 ms. Both earlier waits were 300 ms, so the next check
  // is exactly 100 ms away: still open after 99, closed after one more.
  loop.Advance(99);
  EXPECT_EQ(spPopup, PopupAt(kInFeedback));
  loop.Advance(1);
  // The native window is gone for certain only after the posted work has run, which the IsWindow
  // check below needs.
  loop.PumpUntilIdle();
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
  EXPECT_FALSE(IsWindow(hFirst));
  // Hovering again builds a fresh window.
  HoverButton(m_anchor);
  CComPtr<IPwElement> spSecond = PopupAt(kInFeedback);
  ASSERT_NE(nullptr, spSecond);
  // The first pop-up's element is still held here, so a new one cannot share its address and the
  // comparison is meaningful.
  EXPECT_NE(spPopup, spSecond);
  // The pop-up's own pointer messages check too: leaving it for outside closes it.
  LeaveTo(kInFeedback);
  lx::testing::Hover(lx::testing::FindByPath(spSecond, L"report"));
  SetCursorPos(kOutside.x, kOutside.y);
  // No time is advanced after this: the leave event itself does the check, without waiting for the
  // timer.
  lx::testing::Leave(spSecond);
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
}

TEST_F(MoreWndTest, AClickOnAnItemOpensItsCommandReportsItAndClosesThePopUp) {
  struct Case {
    BOOL bInPlayer;
    const wchar_t* item;
    POINT at;
    std::wstring command;
    const wchar_t* remark;
  };
  // The player flag changes the command but not the statistics, whose remark depends on the item
  // alone.
  const Case cases[] = {
      {FALSE, L"feedback", kInFeedback, L"mivo://repaircomplain/vid=v0035xk9q2m&pid=", L"点击反馈"},
      {TRUE, L"feedback", kInFeedback, L"mivo://repaircomplain/parent=player&vid=v0035xk9q2m&pid=", L"点击反馈"},
      {FALSE, L"report", kInReport,
       L"mivo://sso/login=1&redirect=mivo%3A%2F%2Freport%2FreportType%3D1%26id%3Dv0035xk9q2m", L"点击举报"},
      {TRUE, L"report", kInReport,
       L"mivo://sso/login=1&parent=player&redirect=mivo%3A%2F%2Freport%2FreportType%3D1%26id%3Dv0035xk9q2m",
       L"点击举报"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.command));
    // The recorded commands and reports are global, so they are emptied for each case to make the
    // exact counts below hold.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    MoreWnd more;
    Prepare(more, c.bInPlayer, kVid);
    HoverButton(m_anchor);
    CComPtr<IPwElement> spPopup = PopupAt(c.at);
    ASSERT_NE(nullptr, spPopup);
    // Puts the cursor over the item first, so a check between the hover and the click would not
    // close the pop-up.
    LeaveTo(c.at);
    lx::testing::Click(lx::testing::FindByPath(spPopup, c.item));
    EXPECT_EQ(std::vector<std::wstring>{c.command}, lx::plat::OpenMivoCommands());
    auto reports = lx::plat::StatisticReports();
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ((std::vector<std::wstring>{L"Player", L"player_normalmode", L"top_ctrl", c.remark, L"click", L""}),
              reports[0].texts);
    // The pop-up is no longer found right after the click, before any posted work is run.
    EXPECT_EQ(nullptr, PopupAt(c.at));
    // Its check timer went with it: nothing runs any more.
    lx::plat::UiLoop::Instance().Advance(1000);
    EXPECT_EQ(1u, lx::plat::OpenMivoCommands().size());
  }
}

// The items are labelled when the pop-up is shown, so the current video's ids are read then. The
// title is the element's name, and an empty value still produces its line.
TEST_F(MoreWndTest, EachShowLabelsBothItemsForTheHostsReports) {
  MoreWnd more;
  Prepare(more, FALSE, kVid);
  HoverButton(m_anchor);
  CComPtr<IPwElement> spPopup = PopupAt(kInFeedback);
  ASSERT_NE(nullptr, spPopup);
  for (const wchar_t* item : {L"feedback", L"report"}) {
    SCOPED_TRACE(lx::WideToUtf8(item));
    std::vector<std::wstring> lines;
    for (const auto& r : lx::plat::ElementReportsFor(lx::testing::FindByPath(spPopup, item).p))
      lines.push_back(r.Line());
    EXPECT_EQ((std::vector<std::wstring>{
                  L"SetElementId button", L"SetElementIdentity ", L"SetElementSwitch 1", L"SetElementMode 3",
                  L"SetElementRootMode 2", L"SetElementParam pgid=page_detail_left", L"SetElementParam mod_id=top",
                  std::wstring(L"SetElementParam title=") + item, L"SetElementParam status=",
                  L"SetElementParam remark=", L"SetElementParam cid=mzc00200abc",
                  L"SetElementParam vid=v0035xk9q2m"}),
              lines);
  }
}

// With the anchor replaced before anything is shown, the old button must open nothing and the new
// one must open the pop-up under itself.
TEST_F(MoreWndTest, AnotherAnchorTakesOverEveryRegistration) {
  MoreWnd more;
  Prepare(more, FALSE, kVid);
  more.SetAnchor(&m_other);
  HoverButton(m_anchor);
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
  // The other button is at (200,120)-(240,140): the pop-up hangs under it.
  HoverButton(m_other, POINT{220, 130});
  // The pop-up is centred under its anchor: 200 + 20 - 50 = 170, so it spans 170 to 270 and this
  // point falls in its first row.
  const POINT inFeedback{200, 160};
  CComPtr<IPwElement> spPopup = PopupAt(inFeedback);
  ASSERT_NE(nullptr, spPopup);
  RECT rc{};
  GetWindowRect(HwndOf(spPopup), &rc);
  EXPECT_EQ(170, rc.left);
}

TEST_F(MoreWndTest, AHideTakesTheItemsClicksOffAndLeavesTheAnchorsEvents) {
  MoreWnd more;
  Prepare(more, FALSE, kVid);
  HoverButton(m_anchor);
  CComPtr<IPwElement> spPopup = PopupAt(kInFeedback);
  ASSERT_NE(nullptr, spPopup);
  // Held across the close so that their listener counts can still be read afterwards.
  CComPtr<IPwElement> spFeedback = lx::testing::FindByPath(spPopup, L"feedback");
  CComPtr<IPwElement> spReport = lx::testing::FindByPath(spPopup, L"report");
  ASSERT_EQ(1, ListenerCount(spFeedback, PwEvent::Click));
  ASSERT_EQ(1, ListenerCount(spReport, PwEvent::Click));
  LeaveTo(kInReport);
  lx::testing::Click(spReport);
  ASSERT_EQ(nullptr, PopupAt(kInReport));
  // The items still exist until the window goes, but hear nothing more.
  EXPECT_EQ(0, ListenerCount(spFeedback, PwEvent::Click));
  EXPECT_EQ(0, ListenerCount(spReport, PwEvent::Click));
  // The anchor has to keep its three listeners through a hide, since they are what opens the
  // pop-up the next time.
  for (LONG nEventId : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave}) {
    SCOPED_TRACE(nEventId);
    EXPECT_EQ(1, ListenerCount(m_anchor.GetButton(), nEventId));
  }
  // Lets the old window finish closing before the anchor is hovered again.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  HoverButton(m_anchor);
  EXPECT_NE(nullptr, PopupAt(kInFeedback));
}

TEST_F(MoreWndTest, AnotherAnchorWhileShownLeavesTheItemsClicks) {
  lx::plat::ClearOpenMivoCommands();
  MoreWnd more;
  Prepare(more, FALSE, kVid);
  HoverButton(m_anchor);
  CComPtr<IPwElement> spPopup = PopupAt(kInFeedback);
  ASSERT_NE(nullptr, spPopup);
  // Changing the anchor while the pop-up is open moves the three anchor listeners to the new
  // button and must not touch the click listeners of the two items.
  more.SetAnchor(&m_other);
  for (LONG nEventId : {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave}) {
    SCOPED_TRACE(nEventId);
    EXPECT_EQ(0, ListenerCount(m_anchor.GetButton(), nEventId));
    EXPECT_EQ(1, ListenerCount(m_other.GetButton(), nEventId));
  }
  LeaveTo(kInFeedback);
  // The click goes to the pop-up opened under the old anchor, and it still runs the command and
  // closes the window.
  lx::testing::Click(lx::testing::FindByPath(spPopup, L"feedback"));
  EXPECT_EQ(std::vector<std::wstring>{L"mivo://repaircomplain/vid=v0035xk9q2m&pid="}, lx::plat::OpenMivoCommands());
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
}

TEST_F(MoreWndTest, DestroyedWhileShownItLeavesNoWindowAndNoTimerBehind) {
  // Counted with the host's windows already present, so the pop-up adds exactly one.
  const std::size_t nWindows = lx::plat::LiveWindows().size();
  {
    MoreWnd more;
    Prepare(more, FALSE, kVid);
    HoverButton(m_anchor);
    ASSERT_NE(nullptr, PopupAt(kInFeedback));
    EXPECT_EQ(nWindows + 1, lx::plat::LiveWindows().size());
  }
  auto& loop = lx::plat::UiLoop::Instance();
  // The destructor may leave the window's end to posted work, so that runs before the windows and
  // timers are counted.
  loop.PumpUntilIdle();
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
  EXPECT_EQ(nWindows, lx::plat::LiveWindows().size());
  EXPECT_EQ(0u, loop.ArmedTimerCount());
  // The anchor's events after the pop-up is gone reach nobody.
  HoverButton(m_other);
  HoverButton(m_anchor);
  EXPECT_EQ(nullptr, PopupAt(kInFeedback));
}

}  // namespace
