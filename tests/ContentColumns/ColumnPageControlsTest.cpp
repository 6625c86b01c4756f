// The web-page column of mode 22 on the scripted engine and the loop clock:
// the browser a second after creation, the URL at every binding, the page's
// show, hide and height calls, the exposure call, page switches and release.
#include "ContentColumns/ColumnPageControls.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"
#include "scrivo/LogSink.h"
#include "ContentColumns/WebColumnTestSupport.h"

namespace lx::testing {
namespace {

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

class ColumnPageControlsTest : public WebControlFixture<CColumnPageControls> {
 protected:
  BOOL Make(const wchar_t* szUrl = kWebAd, int nColumns = 5) {
    m_spList = Module({szUrl});
    m_control = std::make_unique<CColumnPageControls>();
    return m_control->Create(m_spStack, nColumns, ChildOfList(0), &m_column);
  }
  CComPtr<IRkData> ChildOfList(int i) {
    CComPtr<IRkData> sp;
    if (m_spList && i < m_spList->GetChildCount()) m_spList->GetChildAt(i, &sp);
    return sp;
  }
  // Made and past its first second: the browser and its view.
  // The browser is made and its page's load commits: the page is trusted.
  ScriptedWebView* Ready() {
    EXPECT_TRUE(Make());
    // The browser and its view are made when the second runs out, so Last() has this control's
    // view to give only after this step.
    Advance(1000);
    ScriptedWebView* v = m_engine->Last();
    v->CommitShown();
    return v;
  }
  std::wstring Shown() { return IsHidden(m_control->GetElement()) ? L"hidden" : L"shown"; }

  CContentColumnDouble m_column{22};
};

TEST_F(ColumnPageControlsTest, TheBrowserComesASecondAfterCreationAndOpensTheUrl) {
  ASSERT_TRUE(Make());
  // Placed at (20, 0), its own width by 90, hidden.
  EXPECT_EQ(980, SizeOf(m_control->GetElement()).cx);
  EXPECT_EQ(90, SizeOf(m_control->GetElement()).cy);
  EXPECT_EQ(L"hidden", Shown());
  // One millisecond short of the second nothing may exist yet; the next step of 1 completes the
  // 1000.
  Advance(999);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  EXPECT_EQ(0u, m_engine->ViewsMade());
  Advance(1);
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(19, b->m_emEmbedType);
  ScriptedWebView* v = m_engine->Last();
  EXPECT_EQ(std::vector<std::wstring>{L"navigate " + std::wstring(kWebAd)}, Asked(v, L"navigate"));
  const std::vector<std::wstring> names(v->m_names.end() - 3, v->m_names.end());
  EXPECT_EQ((std::vector<std::wstring>{L"ShowPagePanel", L"HidePagePanel", L"ChangeHeight"}), names);
  EXPECT_EQ(L"ColumnPageBrowser", NameOf(b->GetElement()));
  EXPECT_EQ(0xFF2C2D30u, BackgroundColorOf(b->GetElement()));
  const auto calls = lx::plat::PwWebCalls(b->GetWebkit());
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"Show 5"));
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"SetPageColor326 0xFF888888"));
  // Every binding opens the URL again, whatever is shown.
  EXPECT_TRUE(m_control->ResetChannelList(ChildOfList(0), &m_column));
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
}

TEST_F(ColumnPageControlsTest, BindingsWithoutAUrlOrItemOpenNothing) {
  struct Case {
    const char* name;
    const wchar_t* url;  // null: no "strUrl"
    bool bItem;
    BOOL bCreate;
    size_t navigations;
  };
  const Case cases[] = {{"url", kWebAd, true, TRUE, 1},
                        {"empty url", L"", true, TRUE, 0},
                        {"no url", nullptr, true, TRUE, 0},
                        {"no item", kWebAd, false, FALSE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spList = Module({c.url});
    m_control = std::make_unique<CColumnPageControls>();
    // Create gives TRUE for an item without a usable URL and FALSE only without an item. In that
    // last row the browser still comes, so its timer does not depend on Create's result.
    EXPECT_EQ(c.bCreate, m_control->Create(m_spStack, 5, c.bItem ? ChildOfList(0) : nullptr, &m_column));
    Advance(1000);
    ASSERT_NE(nullptr, m_control->GetBrowser());  // the browser comes in every case
    EXPECT_EQ(c.navigations, Asked(m_engine->Last(), L"navigate").size());
    // Rebinding is stricter than Create: it answers TRUE only with a non-empty URL. The "no item"
    // row expects TRUE here, because this call does pass the list's item.
    EXPECT_EQ(c.url && *c.url ? TRUE : FALSE, m_control->ResetChannelList(ChildOfList(0), &m_column));
    EXPECT_FALSE(m_control->ResetChannelList(nullptr, &m_column));
    m_control->Destroy();
    m_control.reset();
  }
}

TEST_F(ColumnPageControlsTest, ChangeHeightTakesZeroToNineHundredNinetyNineOnly) {
  struct Case {
    const char* name;
    std::vector<PwWebValue> args;
    std::vector<int> heights;  // asked of the column
    LONG frameHeight;
    const wchar_t* log;
  };
  // The log shows the value read even when the call is refused. 1000 and -1 are logged yet change
  // nothing; a string or a missing argument is logged as 0 yet is not taken as the valid height 0;
  // with two arguments the first is logged as 200 and the call still has no effect. A refused call
  // leaves the 90 from creation.
  const Case cases[] = {
      {"200", {PwWebValue::MakeInt(200)}, {200}, 200, L"ChangeHeight Height = 200"},
      // 0 fixes no height in this framework: the frame keeps its content's.
      {"0", {PwWebValue::MakeInt(0)}, {0}, -1, L"ChangeHeight Height = 0"},
      {"999", {PwWebValue::MakeInt(999)}, {999}, 999, L"ChangeHeight Height = 999"},
      {"1000", {PwWebValue::MakeInt(1000)}, {}, 90, L"ChangeHeight Height = 1000"},
      {"-1", {PwWebValue::MakeInt(-1)}, {}, 90, L"ChangeHeight Height = -1"},
      {"a string", {PwWebValue::MakeText(L"200")}, {}, 90, L"ChangeHeight Height = 0"},
      {"no argument", {}, {}, 90, L"ChangeHeight Height = 0"},
      {"two arguments", {PwWebValue::MakeInt(200), PwWebValue::MakeInt(1)}, {}, 90, L"ChangeHeight Height = 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::LogCapture log(1);
    ScriptedWebView* v = Ready();
    // Clears whatever heights were reported while the control was made, so the list holds those of
    // the page's call alone.
    m_column.heights.clear();
    v->PageCalls(L"ChangeHeight", c.args);
    EXPECT_EQ(c.heights, m_column.heights);
    // A frameHeight of -1 marks the row whose frame height is not compared, since height 0 leaves
    // the frame sized by its content; GetHeight must be 0 there.
    if (c.frameHeight >= 0) {
      EXPECT_EQ(c.frameHeight, SizeOf(m_control->GetElement()).cy);
    }
    if (c.frameHeight >= 0) {
      EXPECT_EQ(c.frameHeight, SizeOf(m_control->GetBrowser()->GetElement()).cy);
    }
    EXPECT_EQ(980, SizeOf(m_control->GetElement()).cx);
    EXPECT_EQ(c.frameHeight >= 0 ? c.frameHeight : 0, m_control->GetHeight());
    EXPECT_TRUE(log.Contains(std::wstring(L"CColumnPageControls::OnJSInvoke--> ColumnAD ") + c.log))
        << lx::WideToUtf8(c.log);
    m_control->Destroy();
    m_control.reset();
  }
}

TEST_F(ColumnPageControlsTest, ThePageShowsAndHidesTheColumnAndIsToldWhenInView) {
  ScriptedWebView* v = Ready();
  // Shown before the column panel's exposure pass: no exposure call yet.
  v->PageCalls(L"ShowPagePanel", {});
  EXPECT_EQ(L"shown", Shown());
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 1"}, m_column.calls);
  EXPECT_TRUE(Asked(v, L"call Mivo_OnViewPage").empty());
  m_control->OnViewPage();
  EXPECT_EQ(1u, Asked(v, L"call Mivo_OnViewPage").size());
  // No guard: every exposure and every later show while in view call it.
  m_control->OnViewPage();
  v->PageCalls(L"ShowPagePanel", {});
  // The count runs 1 at the first exposure, 2 at the second and 3 at the show that follows,
  // because the column is still in view.
  EXPECT_EQ(3u, Asked(v, L"call Mivo_OnViewPage").size());
  v->PageCalls(L"HidePagePanel", {});
  EXPECT_EQ(L"hidden", Shown());
  EXPECT_EQ(L"OnShowColumnPanel 0", m_column.calls.back());
  ASSERT_NE(nullptr, m_control->GetBrowser());  // the browser stays
  m_control->OnViewPage();  // hidden: remembered, not called
  EXPECT_EQ(3u, Asked(v, L"call Mivo_OnViewPage").size());
  // The exposure was noted although no call was made, so the flag follows the exposure and not
  // whether the column is shown.
  EXPECT_TRUE(m_control->IsInView());
}

TEST_F(ColumnPageControlsTest, PageSwitchesActOneMillisecondLaterTheLastOneWins) {
  ScriptedWebView* v = Ready();
  v->PageCalls(L"ShowPagePanel", {});
  m_column.calls.clear();
  m_control->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(L"shown", Shown());
  // Replaces the pending FALSE before its millisecond is over; if both ran, a hide call would be
  // recorded below.
  m_control->OnSwitchChannelPage(TRUE);
  Advance(1);
  EXPECT_EQ(L"shown", Shown());
  EXPECT_TRUE(m_column.calls.empty());
  EXPECT_EQ(2u, Asked(v, L"navigate").size());  // shown: the URL again
  m_control->OnSwitchChannelPage(TRUE);
  m_control->OnSwitchChannelPage(FALSE);
  Advance(1);
  EXPECT_EQ(L"hidden", Shown());
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 0"}, m_column.calls);
  // Still 2, one from creation and one from the first switch: the TRUE just above was overtaken
  // before it could open the URL.
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
  EXPECT_NE(nullptr, m_control->GetBrowser());
}

TEST_F(ColumnPageControlsTest, AColumnReleasedBeforeItsBrowserCameGetsOneAtItsNextBinding) {
  ASSERT_TRUE(Make());
  Advance(500);
  // Releases the column halfway through the second. The 1000 ms that follow run well past the time
  // the browser was due, so the pending creation must have been cancelled.
  m_control->ReleaseParent(nullptr);
  Advance(1000);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  EXPECT_EQ(0u, m_engine->ViewsMade());
  EXPECT_TRUE(m_control->ResetChannelList(ChildOfList(0), &m_column));
  // The browser is there at once, with no second wait, and the URL is opened once, not once for
  // the making and again for the binding.
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
  // A binding while the first second still runs waits for it.
  m_control->Destroy();
  ASSERT_TRUE(Make());
  EXPECT_TRUE(m_control->ResetChannelList(ChildOfList(0), &m_column));
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  Advance(1000);
  // The early binding answered TRUE but neither made a browser nor added a second navigation; the
  // one seen here comes when the second is over.
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
}

TEST_F(ColumnPageControlsTest, ABrowserWithoutItsFrameIsKeptWithoutAWebElement) {
  ASSERT_TRUE(Make());
  CComPtr<IPwElement> spFrame = FindIn(m_control->GetElement(), L"ColumnPageBrowser");
  ASSERT_NE(nullptr, spFrame.p);
  spFrame->Destroy();
  // The test's own reference is dropped as well, so it does not keep the destroyed frame alive
  // when the browser looks for it.
  spFrame.Release();
  // Binding to the missing frame asserts once; nothing after it does.
  CWebkitBrowser* b = nullptr;
  {
    AssertRecorder asserts;
    Advance(1000);
    b = m_control->GetBrowser();
    EXPECT_EQ((std::vector<AssertRecord>{{L"m_pFrame", L"PwWrapper/JtPwFrame", 111}}), asserts.records);
  }
  ASSERT_NE(nullptr, b);
  // A browser object does not imply a web element: GetBrowser() is set while IsWebkitCreated() is
  // false, so the two must be asked separately.
  EXPECT_FALSE(b->IsWebkitCreated());
  EXPECT_EQ(0u, m_engine->ViewsMade());
  // Bindings take the same browser and open nothing.
  EXPECT_TRUE(m_control->ResetChannelList(ChildOfList(0), &m_column));
  // The same address shows that a binding takes an existing browser as it is, even with no web
  // element, and does not make another.
  EXPECT_EQ(b, m_control->GetBrowser());
  m_control->OnSwitchChannelPage(TRUE);
  Advance(1);
  EXPECT_EQ(b, m_control->GetBrowser());
  EXPECT_EQ(0u, m_engine->ViewsMade());
}

// Destroy ends the browser and leaves the root to the destructor; the
// destructor takes the root and never destroys the browser itself.
TEST_F(ColumnPageControlsTest, DestroyEndsTheBrowserAndTheDestructorTakesTheRoot) {
  struct Case {
    const char* name;
    bool bDestroy;
  };
  for (const Case& c : {Case{"destroyed, then deleted", true}, Case{"deleted only", false}}) {
    SCOPED_TRACE(c.name);
    Ready();
    LONG nChildren = 0;
    m_spStack->GetChildCount(&nChildren);
    ASSERT_EQ(1, nChildren);
    lx::plat::LogCapture log(1);
    if (c.bDestroy) {
      m_control->Destroy();
      EXPECT_EQ(nullptr, m_control->GetBrowser());
      m_spStack->GetChildCount(&nChildren);
      EXPECT_EQ(1, nChildren) << "the root stays until the column is deleted";
    }
    m_control.reset();
    m_spStack->GetChildCount(&nChildren);
    EXPECT_EQ(0, nChildren);
    // One line in the first row also shows that deletion after Destroy does not end the browser a
    // second time; none in the second row shows that the destructor leaves that to Destroy.
    EXPECT_EQ(c.bDestroy ? 1u : 0u, log.Count(L"CWebkitBrowser::Destroy"));
  }
}

TEST_F(ColumnPageControlsTest, LayoutIsNotCappedAndKeepsTheHeight) {
  ScriptedWebView* v = Ready();
  v->PageCalls(L"ChangeHeight", {PwWebValue::MakeInt(300)});
  for (int n : {12, 8, 4}) {
    SCOPED_TRACE(n);
    m_control->Layout(n);
    // 12 columns give 2380, 8 give 1580 and 4 give 780. The counts go down, so the width has to
    // shrink as well, while the 300 set by the page stays.
    EXPECT_EQ(n * 200 - 20, SizeOf(m_control->GetElement()).cx);
    EXPECT_EQ(300, SizeOf(m_control->GetElement()).cy);
  }
}

TEST_F(ColumnPageControlsTest, AWheelTurnGoesTwoLevelsAboveTheColumn) {
  ScriptedWebView* v = Ready();
  (void)v;
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  WebColumnWheelRecorder atStack, atHost;
  atStack.Listen(m_spStack);
  atHost.Listen(m_spHostFrame);
  tagBaseArg wheel;
  wheel.uMsg = PwMsg::MouseWheel;
  wheel.nParam1 = 120;
  BOOL bHandled = FALSE;
  // Starts at 3, as bHandled starts at FALSE, so the values checked below must have been written
  // by the handler.
  LRESULT lResult = 3;
  // The handler is called directly with the browser's element as the source; the wheel value 120
  // must then reach the host frame once and unchanged.
  m_control->OnPreMessage(b->GetElement(), &wheel, &bHandled, 0, &lResult, 0);
  EXPECT_TRUE(bHandled);
  EXPECT_EQ(0, lResult);
  ASSERT_EQ(1u, atHost.wheels.size());
  EXPECT_EQ(120, atHost.wheels[0][0]);
}

}  // namespace
}  // namespace lx::testing
