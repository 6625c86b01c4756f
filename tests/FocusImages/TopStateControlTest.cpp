/*
 * Builds the status strip under a test frame, puts it through its states and reads text, icons,
 * position and pixels back from the element tree. Time is moved by hand through UiLoop, so a test
 * can stop one millisecond before a hide timer or halfway through a slide. Showing a state arms a
 * timer (one second for state 3, one minute for state 1), the timer starts a slide from y = 15 to
 * y = -48, and the end of the slide hides the strip. The last tests cover Destroy, the load state
 * manager that makes a strip, and the painting over a page.
 */
#include "FocusImages/TopStateControl.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwTestDriver.h"
#include "ChannelPages/LoadStateMgr.h"
#include "StoreTesting/LoadStateTestSupport.h"
#include "FocusImages/UITopStatusPanel.h"
#include "StoreCore/ElementQueries.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/WindowPixels.h"

using lx::plat::UiLoop;
using lx::testing::FakeLoadStatePage;

using lx::testing::PixelOf;
using lx::testing::TextOf;

namespace {

const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/FocusImages/UITopStatusPanel.golden.txt";

CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) { return element_queries::FindIn(from, name); }

bool Hidden(IPwElement* p) { return element_queries::IsHidden(p); }

// A parent frame of 1000 x 600 as the page's scroll frame; the strip rests
// at x = (1000 - 216) / 2 = 392, 15 below the top.
class TopStateControlTest : public lx::testing::ParentFrameFixture {
 protected:
  TopStateControlTest() : ParentFrameFixture(1000, 600) {}
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::PwLayoutNow();
  }
  // The strip is built under a frame.
  IPwFrame* ParentFrame() {
    // The reference lives in a member, so the raw pointer handed back stays valid after the
    // return; the next call replaces it.
    m_parentFrame = CComQIPtr<IPwFrame>(m_parent.p);
    return m_parentFrame;
  }
  IPwElement* Root() {
    // Looked up afresh on each call, since a test may build or remove a strip in between. Null
    // when no strip exists, which the refusal test relies on.
    m_root = Find(m_parent, L"TopStatusPanel");
    return m_root;
  }
  // Where the strip is laid out in its parent.
  POINT Pos() {
    // Layout has to run first, or the rectangle could still be the one from before the last slide
    // step. A strip must exist, as Root() is used without a null test.
    lx::plat::PwLayoutNow();
    RECT rc{};
    Root()->GetRect(&rc);
    return POINT{rc.left, rc.top};
  }
  void Advance(int ms) { UiLoop::Instance().Advance(ms); }

  struct Strip {
    std::wstring text;
    bool loading, warning;
  };
  // Reads the parts from the tree and not from the control, so a state that leaves the icon of the
  // state before visible shows up here.
  Strip Shown() {
    return {TextOf(Find(Root(), L"text")), !Hidden(Find(Root(), L"loading")), !Hidden(Find(Root(), L"warning"))};
  }

  CComPtr<IPwElement> m_root;
  CComPtr<IPwFrame> m_parentFrame;
  // Outlives the strips, which are locals of the test bodies and are given its address in Create.
  FakeLoadStatePage m_page;
};

TEST_F(TopStateControlTest, TreeMatchesTheGoldenDump) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UITopStatusPanel>();
  ASSERT_EQ(layout->Create(m_parent), 1);
  ASSERT_EQ(layout->GetElementCount(), 5u) << "the stack panel is not kept";
  lx::plat::PwLayoutNow();
  // Text, pictures and styles are added to the dump, so a change in any of them makes it differ
  // from the golden file.
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  std::string dump = lx::testing::DumpTreeUtf8(layout->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, kGolden, {layout->GetLayoutName()});
}

TEST_F(TopStateControlTest, CreateRefusesMissingPartsAndALayoutWithoutRoot) {
  {
    CTopStateControl strip;
    // One argument is spoiled per call: the parent, the text, the page. The last argument is null
    // in the successful calls too, so it may be left out.
    EXPECT_FALSE(strip.Create(nullptr, L"tv", 6, &m_page, nullptr));
    EXPECT_FALSE(strip.Create(ParentFrame(), L"", 6, &m_page, nullptr));
    EXPECT_FALSE(strip.Create(ParentFrame(), L"tv", 6, nullptr, nullptr));
    EXPECT_FALSE(Root()) << "nothing was built";
  }
  // The arguments are valid this time and the failure comes from inside the creation. ShowState
  // must then do nothing, not even arm its timer.
  lx::plat::PwFailCreate(__uuidof(IPwFrame), 0);  // the root frame
  CTopStateControl strip;
  EXPECT_FALSE(strip.Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip.ShowState(1);
  EXPECT_FALSE(strip.IsShown());
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), 0u) << "no hide timer without a strip";
}

TEST_F(TopStateControlTest, EachStateShowsItsTextAndIconsAtTheRestPlace) {
  struct Case {
    int state;
    const wchar_t* text;
    bool loading, warning;
  };
  const Case cases[] = {{1, L"正在努力更新中...", true, false},
                        {2, L"更新数据失败，请稍后重试", false, true},
                        {3, L"已为您更新到最新内容", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    // A new control per state starts without a timer left over from the state before.
    CTopStateControl strip;
    ASSERT_TRUE(strip.Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
    EXPECT_FALSE(strip.IsShown()) << "built hidden";
    strip.ShowState(c.state);
    EXPECT_TRUE(strip.IsShown());
    const Strip s = Shown();
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.loading, c.loading);
    EXPECT_EQ(s.warning, c.warning);
    EXPECT_EQ(Pos().x, 392);
    EXPECT_EQ(Pos().y, 15);
    // State 0 hides at once, without a slide.
    strip.ShowState(0);
    EXPECT_FALSE(strip.IsShown());
    // A control leaves its elements with the parent when it goes, so without this the next round
    // would have two strips of the same name and Root() could find the old one.
    m_parent->RemoveChild(Root());
  }
}

TEST_F(TopStateControlTest, AResultSlidesOutAfterASecondAndUpdatingAfterAMinute) {
  CTopStateControl strip;
  ASSERT_TRUE(strip.Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip.ShowState(3);
  Advance(999);
  EXPECT_EQ(Pos().y, 15) << "still resting";
  // The 1000th millisecond fires the hide timer; 300 ms later the slide is under way, and 400 ms
  // more take it past its end.
  Advance(1);
  Advance(300);
  EXPECT_TRUE(strip.IsShown());
  EXPECT_LT(Pos().y, 15) << "sliding up";
  Advance(400);
  EXPECT_FALSE(strip.IsShown()) << "hidden at the end of the slide";

  strip.ShowState(1);
  EXPECT_EQ(Pos().y, 15) << "a hidden strip comes back at its rest place";
  // One millisecond short of the minute. The next 1000 ms fire the timer and leave 999 ms for the
  // slide.
  Advance(59999);
  EXPECT_EQ(Pos().y, 15);
  Advance(1000);
  EXPECT_FALSE(strip.IsShown());
  // The strip is 48 high, so at -48 its lower edge lies on the parent's top edge.
  EXPECT_EQ(Pos().y, -48) << "above the parent's top";
}

TEST_F(TopStateControlTest, ANewStateReplacesTheHideTimerAndStopsASlide) {
  CTopStateControl strip;
  ASSERT_TRUE(strip.Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip.ShowState(2);
  Advance(500);
  strip.ShowState(3);
  EXPECT_EQ(Shown().text, L"已为您更新到最新内容");
  EXPECT_FALSE(Shown().loading);
  EXPECT_FALSE(Shown().warning);
  // Now 500 + 600 = 1100 ms after the first call, whose timer would have started a slide by now,
  // but 600 ms after the second.
  Advance(600);
  EXPECT_EQ(Pos().y, 15) << "one second after the second call, not the first";
  Advance(400);
  Advance(300);
  const LONG yStopped = Pos().y;
  ASSERT_LT(yStopped, 15);
  strip.ShowState(1);
  // Two seconds outlast the one-second timer of state 3 but not the minute of state 1, so a strip
  // still on show proves that the old timer is gone.
  Advance(2000);
  EXPECT_TRUE(strip.IsShown()) << "the earlier result's timer no longer slides the new text out";
  EXPECT_EQ(Pos().y, yStopped) << "the stopped strip shows the new state where it stands";
  EXPECT_EQ(Shown().text, L"正在努力更新中...");
}

TEST_F(TopStateControlTest, HidingDuringASlideOrBeforeTheTimerKeepsTheStripHidden) {
  CTopStateControl strip;
  ASSERT_TRUE(strip.Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip.ShowState(3);
  // This is 200 ms into the slide; the 2000 ms after the hiding go past the point where it would
  // have ended.
  Advance(1200);
  strip.ShowState(0);
  EXPECT_FALSE(strip.IsShown());
  Advance(2000);
  EXPECT_FALSE(strip.IsShown());
  strip.ShowState(2);
  strip.ShowState(0);
  // Longer than even the one-minute delay of state 1.
  Advance(70000);
  EXPECT_FALSE(strip.IsShown()) << "no timer brings a hidden strip back";
  strip.ShowState(7);
  EXPECT_FALSE(strip.IsShown()) << "other states change nothing more";
}

TEST_F(TopStateControlTest, DestroyCutsTimersAndTheSlideOffAndLeavesTheElements) {
  auto strip = std::make_unique<CTopStateControl>();
  ASSERT_TRUE(strip->Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip->ShowState(1);
  strip->Destroy();
  // A second Destroy is allowed, and ShowState after it must arm no timer.
  strip->Destroy();
  strip->ShowState(2);
  Advance(70000);
  EXPECT_TRUE(Root()) << "the elements stay with their parent";
  EXPECT_EQ(Pos().y, 15) << "no timer reached the strip";
  strip.reset();
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), 0u);
}

TEST_F(TopStateControlTest, DestroyDuringASlideLetsTheSlideEndAboveTheTop) {
  auto strip = std::make_unique<CTopStateControl>();
  ASSERT_TRUE(strip->Create(ParentFrame(), L"tv", 6, &m_page, nullptr));
  strip->ShowState(3);
  Advance(1200);
  const LONG yMoving = Pos().y;
  // Strictly between the rest place and the end place, so Destroy really falls into the slide.
  ASSERT_LT(yMoving, 15);
  ASSERT_GT(yMoving, -48);
  strip->Destroy();
  Advance(2000);
  EXPECT_EQ(Pos().y, -48) << "the slide goes on out of sight";
  EXPECT_FALSE(Hidden(Root())) << "its end no longer reaches the control";
  strip.reset();
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), 0u);
}

TEST_F(TopStateControlTest, TheLoadStateManagerMakesTheStripInThePageScrollFrame) {
  CComPtr<IPwElement> spFrame, spPanel;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spFrame), S_OK);
  spFrame->Create(m_parent, nullptr);
  // The strip must land below this frame, so the searches start at spFrame and not at m_parent.
  spFrame->SetName(L"ChannelScrollFrame");
  spFrame->SetSize(1000, 600);
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spPanel), S_OK);
  spPanel->Create(spFrame, nullptr);
  spPanel->SetName(L"ChannelScrollPanel");
  lx::plat::PwLayoutNow();
  CChannelPageLoadStateMgr mgr;
  mgr.Init(m_parent, L"tv", &m_page, 0);
  EXPECT_FALSE(Find(spFrame, L"TopStatusPanel")) << "made on first need";
  mgr.ShowState(3);
  CComPtr<IPwElement> spStrip = Find(spFrame, L"TopStatusPanel");
  ASSERT_TRUE(spStrip);
  EXPECT_FALSE(Hidden(spStrip));
  EXPECT_EQ(TextOf(Find(spStrip, L"text")), L"已为您更新到最新内容");
  ASSERT_TRUE(mgr.GetTopStateControl());
  EXPECT_TRUE(mgr.GetTopStateControl()->IsShown());
  m_page.topLoading = false;
  mgr.ShowLoading();
  EXPECT_FALSE(Hidden(spStrip)) << "a shown top strip keeps the loading off the bottom";
}

// Takes the largest of red, green and blue and ignores alpha, so a pixel counts as dark only when
// all three channels are.
int Brightest(std::uint32_t argb) {
  return std::max({int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)});
}

// A shown strip stands over the page built before it: its dark background
// darkens the posters under the text, in every state.
TEST_F(TopStateControlTest, AShownStripDarkensThePageUnderItsText) {
  constexpr std::uint32_t kPoster = 0xFFC8C8C8;
  CComPtr<IPwWindow> spWindow;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spWindow), S_OK);
  spWindow->Create(nullptr, nullptr);
  spWindow->SetSize(1000, 600);
  CComPtr<IPwElement> spPoster;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spPoster), S_OK);
  // Created before the strip in the same window, so the strip is painted on top of it.
  spPoster->Create(spWindow, nullptr);
  spPoster->SetSize(1000, 600);
  CComPtr<IPwColorBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBrush);
  spBrush->SetColor(kPoster);
  spPoster->SetBackground(spBrush);
  spWindow->ShowWindow(SW_SHOW);
  CTopStateControl strip;
  ASSERT_TRUE(strip.Create(spWindow, L"tv", 6, &m_page, nullptr));
  // The strip rests at 392,15 (216 x 48); its background 7 px inside it.
  struct Case {
    int state;
    int x, y;  // in the window
    bool bUnder;
  };
  // The background covers x 399 to 601 and y 22 to 56. Points such as 412,39 and 492,53 fall
  // inside it; 395,39 lies in the strip's 7 px margin and 492,75 below its bottom edge at 63, so
  // these two keep the poster's color.
  const Case cases[] = {{1, 392 + 20, 15 + 24, true},  {2, 392 + 196, 15 + 24, true}, {3, 392 + 30, 15 + 10, true},
                        {3, 392 + 100, 15 + 38, true}, {3, 392 + 3, 15 + 24, false}, {3, 392 + 100, 15 + 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    strip.ShowState(c.state);
    lx::plat::PwLayoutNow();
    lx::plat::PwPaintPending();
    const std::uint32_t px = PixelOf(lx::plat::PwWindowPicture(spWindow), c.x, c.y);
    if (c.bUnder) {
      // The poster's channels are 200, so the brightest channel here must stay below 200 / 4 = 50.
      EXPECT_LT(Brightest(px), Brightest(kPoster) / 4) << std::hex << px;
    } else {
      EXPECT_EQ(px, kPoster) << std::hex << px;
    }
  }
  // State 3 has just armed its hide timer, which has to be cut off before the window and its
  // elements go.
  strip.Destroy();
  spWindow->Destroy();
}

}  // namespace
