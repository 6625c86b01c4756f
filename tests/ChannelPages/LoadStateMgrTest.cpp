/*
 * Drives CChannelPageLoadStateMgr against a small element tree and a fake page, and reads back
 * what its two strips show. ShowState, ShowLoading and the two End calls go into the manager; it
 * asks the page where loading belongs, whether the list has ended and what link to offer, then
 * makes or updates a strip in the scroll frame (top) and one in the stack panel (bottom). Top()
 * and BottomState() turn the strips into single comparable values that keep "not made" apart from
 * "made but hidden". Strips are made on first use, so several tests check that a call on a fresh
 * manager makes none.
 */
#include "ChannelPages/LoadStateMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "pw/Pw.h"
#include "StoreCore/ElementQueries.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LoadStateTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"

using lx::testing::FakeLoadStatePage;

namespace {

// The top strip shows these three texts for states 1, 2 and 3. The two values in parentheses
// further down come from Top() itself and match none of the strip's texts.
const std::wstring kUpdating = L"正在努力更新中...";
const std::wstring kFailed = L"更新数据失败，请稍后重试";
const std::wstring kUpdated = L"已为您更新到最新内容";
const std::wstring kHidden = L"(hidden)";
const std::wstring kNone = L"(none)";

// A native page's frames: root > "ChannelScrollFrame" > "ChannelScrollPanel".
class LoadStateMgrTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    m_root = Make(__uuidof(IPwFrame), m_spHostFrame, L"ChannelPage");
    m_frame = Make(__uuidof(IPwFrame), m_root, L"ChannelScrollFrame");
    m_panel = Make(__uuidof(IPwStackPanel), m_frame, L"ChannelScrollPanel");
    // With page kind 0 the strips end up in the frame and the panel below the root. Kinds 1 and 2
    // use the root itself, as the last test shows.
    m_mgr.Init(m_root, L"tv", &m_page, 0);
  }
  void TearDown() override {
    // The element references go before the base fixture tears down. m_mgr is a member, so it is
    // destroyed later, with the fixture object.
    m_root.Release();
    m_frame.Release();
    m_panel.Release();
    VideoStoreFixture::TearDown();
  }
  CComPtr<IPwElement> Make(REFCLSID kind, IPwElement* parent, const wchar_t* name) {
    CComPtr<IPwElement> e;
    Util::Pw::CreateObject(kind, __uuidof(IPwElement), &e);
    e->Create(parent, nullptr);
    e->SetName(name);
    return e;
  }
  // Folds three facts into one number: -1 while no strip was made, 0 for a hidden strip, else the
  // state of the visible strip. A failure row reads 2, and the same strip after Hide() reads 0.
  int BottomState() {
    CBottomStateControl* p = m_mgr.GetBottomStateControl();
    return p ? (p->IsShown() ? p->GetState() : 0) : -1;
  }
  // What the top strip in a frame shows: its text, kHidden, or kNone while
  // no strip was made there.
  static std::wstring Top(IPwElement* frame) {
    const std::vector<std::wstring> names = lx::testing::ChildNames(frame);
    // Strips are counted, not just looked up, so a manager that made a second one would give "(2
    // strips)" and fail the comparison.
    const auto n = std::count(names.begin(), names.end(), L"TopStatusPanel");
    if (n == 0) return kNone;
    if (n > 1) return L"(" + std::to_wstring(n) + L" strips)";
    CComPtr<IPwElement> strip = element_queries::FindIn(frame, L"TopStatusPanel");
    if (lx::testing::IsHidden(strip)) return kHidden;
    return lx::testing::TextOf(element_queries::FindIn(strip, L"text"));
  }
  std::wstring Top() { return Top(m_frame); }

  // Declared before m_mgr, which holds its address, so that the page is destroyed after the
  // manager.
  FakeLoadStatePage m_page;
  CChannelPageLoadStateMgr m_mgr;
  CComPtr<IPwElement> m_root, m_frame, m_panel;
};

// For a finished or failed load the end of the list is asked first. If the list goes on, state 3
// hides the bottom strip and state 2 shows the failure row. At the end the tip wins, even after a
// failure and even on a rank-background channel; then a rank background hides the strip; then the
// link is shown as state 5.
TEST_F(LoadStateMgrTest, DoneAndFailedStatesFollowTheOrderOfChecks) {
  struct Case {
    const char* name;
    int state;
    bool atEnd, tipWanted, rankBg;
    const wchar_t* link;
    int bottom;  // expected bottom state (0 hidden)
  };
  const Case cases[] = {
      {"done, list goes on: bottom hidden", 3, false, false, false, L"综艺", 0},
      {"failed, list goes on: failure row", 2, false, true, false, L"综艺", 2},
      {"done at the end with the tip", 3, true, true, true, L"综艺", 4},
      {"failed at the end with the tip", 2, true, true, false, L"", 4},
      {"end on a rank-background channel", 3, true, false, true, L"综艺", 0},
      {"end with a link", 3, true, false, false, L"综艺", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.rankBg ? L"1" : L"0");
    m_page.atEnd = c.atEnd;
    m_page.tipWanted = c.tipWanted;
    m_page.linkText = c.link;
    // Each case starts from visible strips, so an expected 0 means that the bottom strip was
    // really hidden, not that it was never shown.
    m_mgr.ShowState(1);  // something visible first
    ASSERT_EQ(Top(), kUpdating);
    m_mgr.ShowState(c.state);
    EXPECT_EQ(Top(), c.state == 3 ? kUpdated : kFailed) << "the top strip reports the result";
    EXPECT_EQ(BottomState(), c.bottom);
    EXPECT_EQ(m_mgr.IsBottomLinkShown(), c.bottom == 5 ? TRUE : FALSE);
  }
}

TEST_F(LoadStateMgrTest, AnEmptyLinkAtTheEndLeavesTheBottomStripAsItWas) {
  // The list has ended, no tip is wanted and the link text is left unset, so none of the end rows
  // applies and the loading row of state 1 stays.
  m_page.atEnd = true;
  m_mgr.ShowState(1);
  m_mgr.ShowState(3);
  EXPECT_EQ(BottomState(), 1) << "no link text: nothing is shown over the loading row";
}

TEST_F(LoadStateMgrTest, OtherStatesGoToBothStripsAndNegativeOnesDoNothing) {
  // This has to be the first call on the manager: once a strip exists, the checks for null
  // controls could no longer tell whether -1 made one.
  m_mgr.ShowState(-1);
  EXPECT_EQ(Top(), kNone);
  EXPECT_EQ(m_mgr.GetTopStateControl(), nullptr);
  EXPECT_EQ(m_mgr.GetBottomStateControl(), nullptr) << "nothing made for a negative state";
  m_mgr.ShowState(1);
  EXPECT_EQ(Top(), kUpdating);
  EXPECT_EQ(BottomState(), 1);
  m_mgr.ShowState(0);
  EXPECT_EQ(Top(), kHidden) << "the same strip, hidden";
  EXPECT_EQ(BottomState(), 0);
}

TEST_F(LoadStateMgrTest, HidingTakesDownWhatEitherStripShows) {
  struct Case {
    const char* what;
    int state;
    std::wstring top;
    // Both strips are visible in both cases before Hide(), so each expected change is a real one.
    int bottom;
  } cases[] = {{"loading", 1, kUpdating, 1}, {"failed in the list", 2, kFailed, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_mgr.ShowState(c.state);
    ASSERT_EQ(Top(), c.top);
    ASSERT_EQ(BottomState(), c.bottom);
    m_mgr.Hide();
    EXPECT_EQ(Top(), kHidden);
    EXPECT_EQ(BottomState(), 0);
  }
}

TEST_F(LoadStateMgrTest, LoadingGoesToTheTopOrTheBottomAsThePageWants) {
  // The page wants its loading at the top. The visible failure row must then give way, or the page
  // would show an old failure and a running load together.
  m_page.topLoading = true;
  m_mgr.ShowState(2);  // bottom failure row visible
  ASSERT_EQ(BottomState(), 2);
  ASSERT_EQ(Top(), kFailed);
  m_mgr.ShowLoading();
  EXPECT_EQ(Top(), kUpdating);
  EXPECT_EQ(BottomState(), 0) << "a visible bottom strip is removed";

  // Now the page wants bottom loading, but the top strip is still visible from the step before,
  // and that alone makes ShowLoading leave both strips as they are.
  m_page.topLoading = false;
  m_mgr.ShowLoading();
  EXPECT_EQ(Top(), kUpdating) << "the top strip is visible: nothing changes";
  EXPECT_EQ(BottomState(), 0);
  // The list goes on, so state 3 shows the updated text at the top and hides the bottom strip. The
  // visible result blocks ShowLoading just as the updating text did.
  m_mgr.ShowState(3);  // a result on show, hidden bottom strip
  m_mgr.ShowLoading();
  EXPECT_EQ(Top(), kUpdated) << "the top strip is visible: nothing changes";
  EXPECT_EQ(BottomState(), 0);

  // State 0 hides the top strip, which removes the block: the same call now shows the bottom
  // loading row.
  m_mgr.ShowState(0);
  m_mgr.ShowLoading();
  EXPECT_EQ(Top(), kHidden);
  EXPECT_EQ(BottomState(), 1) << "the bottom loading animation";
}

// A page that answers none of the questions itself wants its loading at the
// bottom, a list that goes on and no tip at the end.
TEST_F(LoadStateMgrTest, APageWithTheDefaultAnswersLoadsAtTheBottom) {
  // Overrides nothing, so the answers come from the interface's own defaults.
  class SilentPage : public ILoadStateMgrCallBack {};
  SilentPage page;
  // A second manager on the same root. The fixture's m_mgr shows nothing in this test and so makes
  // no strip, which leaves Top() reading the strip of this one.
  CChannelPageLoadStateMgr mgr;
  mgr.Init(m_root, L"tv", &page, 0);
  mgr.ShowLoading();
  EXPECT_EQ(Top(), kHidden) << "the top strip is made and stays hidden";
  ASSERT_TRUE(mgr.GetTopStateControl());
  EXPECT_FALSE(mgr.GetTopStateControl()->IsShown());
  CBottomStateControl* pBottom = mgr.GetBottomStateControl();
  ASSERT_TRUE(pBottom);
  EXPECT_TRUE(pBottom->IsShown());
  EXPECT_EQ(pBottom->GetState(), 1) << "the bottom loading animation";
  // pBottom is read again after this call: the control is kept and changes its state from 1 to 2.
  mgr.ShowState(2);
  EXPECT_TRUE(pBottom->IsShown());
  EXPECT_EQ(pBottom->GetState(), 2) << "the list goes on: the failure row";
}

// Ending the bottom loading takes away the loading row only: a failure row,
// the tip or the link stay, the top strip is not told and nothing is made.
TEST_F(LoadStateMgrTest, EndingTheBottomLoadingLeavesEveryOtherRowAlone) {
  // On a manager that has shown nothing, the call must not make a strip merely to hide it.
  m_mgr.EndBottomLoading();
  EXPECT_EQ(m_mgr.GetBottomStateControl(), nullptr) << "no strip made";
  EXPECT_EQ(m_mgr.GetTopStateControl(), nullptr);
  EXPECT_EQ(Top(), kNone);
  struct Case {
    const char* name;
    int state;  // shown before
    bool atEnd, tipWanted;
    const wchar_t* link;
    int bottom;  // after
  };
  const Case cases[] = {
      {"loading", 1, false, false, L"", 0},
      {"failure row", 2, false, false, L"", 2},
      {"reached-bottom tip", 3, true, true, L"", 4},
      {"link", 3, true, false, L"综艺", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_page.atEnd = c.atEnd;
    m_page.tipWanted = c.tipWanted;
    m_page.linkText = c.link;
    // Clears what the case before left, since the manager is shared by the whole loop.
    m_mgr.ShowState(0);
    m_mgr.ShowState(c.state);
    const std::wstring strTop = Top();
    // A hidden top strip would make the later comparison weak: it could not show that the call
    // left a visible text alone.
    ASSERT_NE(strTop, kHidden);
    m_mgr.EndBottomLoading();
    EXPECT_EQ(BottomState(), c.bottom);
    EXPECT_EQ(Top(), strTop) << "the top strip keeps what it shows";
  }
}

// Ending the top loading hides the updating text only: a result the strip
// shows stays, the bottom strip is not touched and nothing is made.
TEST_F(LoadStateMgrTest, EndingTheTopLoadingHidesOnlyTheUpdatingText) {
  m_mgr.EndTopLoading();
  EXPECT_EQ(m_mgr.GetTopStateControl(), nullptr) << "no strip made";
  EXPECT_EQ(m_mgr.GetBottomStateControl(), nullptr);
  EXPECT_EQ(Top(), kNone);
  struct Case {
    const char* name;
    bool loading;  // ShowLoading on a page that wants top loading
    int state;     // otherwise shown with ShowState
    std::wstring before, after;  // what the top strip shows
  };
  // Only the two cases that show the updating text end hidden, whether ShowLoading or ShowState(1)
  // put it there. The failed and updated texts are results and stay.
  const Case cases[] = {
      {"loading shown", true, 0, kUpdating, kHidden},
      {"updating state", false, 1, kUpdating, kHidden},
      {"failed", false, 2, kFailed, kFailed},
      {"updated", false, 3, kUpdated, kUpdated},
      {"hidden", false, 0, kHidden, kHidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_page.topLoading = c.loading;
    m_mgr.ShowState(0);
    if (c.loading) m_mgr.ShowLoading();
    else m_mgr.ShowState(c.state);
    // The value differs by case: 1 after ShowState(1), 2 after the failure, 0 after the rest. It
    // is compared with itself after the call instead of being listed in the table.
    const int nBottom = BottomState();
    ASSERT_EQ(Top(), c.before);
    m_mgr.EndTopLoading();
    EXPECT_EQ(Top(), c.after);
    EXPECT_EQ(BottomState(), nBottom) << "the bottom strip keeps what it shows";
    m_mgr.EndTopLoading();
    EXPECT_EQ(Top(), c.after) << "a second end changes nothing";
  }
}

TEST_F(LoadStateMgrTest, WithoutRootPageIdOrCallbackNothingIsMade) {
  CChannelPageLoadStateMgr empty;
  // Each call lacks one argument, yet together they supply a root, an id and a callback. A manager
  // that collected the good ones across calls would make strips below and fail.
  empty.Init(nullptr, L"tv", &m_page, 0);
  empty.Init(m_root, L"", &m_page, 0);
  empty.Init(m_root, L"tv", nullptr, 0);
  empty.ShowState(1);
  empty.ShowLoading();
  EXPECT_EQ(empty.GetBottomStateControl(), nullptr);
  EXPECT_EQ(empty.GetTopStateControl(), nullptr);
  EXPECT_EQ(Top(), kNone);
  EXPECT_FALSE(empty.IsBottomLinkShown());
}

TEST_F(LoadStateMgrTest, TheBottomLinkClickReachesThePageAndTheColumnCountTheStrip) {
  m_page.atEnd = true;
  m_page.linkText = L"动漫";
  // Set before the strip exists. Showing the link then lays out for the page's own count of 4, so
  // this 7 has no effect on the first size.
  m_mgr.SetColumnCount(7);
  m_mgr.ShowState(3);
  ASSERT_TRUE(m_mgr.IsBottomLinkShown());
  // Sizes are read only after a forced layout pass, here and again after the count changes.
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> strip;
  m_panel->FindChild(L"ChannelPageBottomStatePanel", &strip);
  ASSERT_TRUE(strip);
  SIZE size{};
  strip->GetSize(&size);
  EXPECT_EQ(size.cx, 800) << "the link state lays out for the page's own count (4)";
  // The same count counts once the link is shown: the width goes from 800 for 4 columns to 1400
  // for 7, which is 200 for each column.
  m_mgr.SetColumnCount(7);
  lx::plat::PwLayoutNow();
  strip->GetSize(&size);
  EXPECT_EQ(size.cx, 1400);
  CComPtr<IPwElement> name;
  strip->FindChild(L"txtChannelName", &name);
  CComQIPtr<IPwEventSupporter> sup(name.p);
  // Fires the event on the channel name directly, in place of a mouse click. The page must receive
  // the link text it supplied itself.
  sup->FireEvent(4099, nullptr);
  EXPECT_EQ(m_page.clicks, std::vector<std::wstring>{L"动漫"});
}

TEST_F(LoadStateMgrTest, OtherPageKindsTakeTheirRootAsFrameOrStackPanel) {
  {
    // The inner scope destroys this manager before the next one is made on the panel below the
    // same frame.
    CChannelPageLoadStateMgr frameKind;
    frameKind.Init(m_frame, L"tv", &m_page, 1);
    frameKind.ShowState(1);
    EXPECT_EQ(Top(), kUpdating) << "the top strip lives in the root frame";
    EXPECT_EQ(frameKind.GetBottomStateControl(), nullptr) << "no stack panel: no bottom strip";
  }
  CChannelPageLoadStateMgr panelKind;
  panelKind.Init(m_panel, L"tv", &m_page, 2);
  panelKind.ShowState(1);
  EXPECT_EQ(panelKind.GetTopStateControl(), nullptr) << "no frame: no top strip";
  // The top strip is looked for in the panel itself, because the panel is the root for this kind.
  EXPECT_EQ(Top(m_panel), kNone);
  ASSERT_TRUE(panelKind.GetBottomStateControl());
  CComPtr<IPwElement> strip;
  m_panel->FindChild(L"ChannelPageBottomStatePanel", &strip);
  EXPECT_TRUE(strip) << "the bottom strip lives in the root stack panel";
}

}  // namespace
