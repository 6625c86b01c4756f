/*
 * Drives CDynamicBubbleWnd on the test platform and reads the outcome back through its element
 * tree, the popup list, the element reports and the real window rectangle. A test constructs the
 * window with the counting manager, calls Create with the main dialog's handle and a layout, then
 * gives it data, a position or pointer input. Before Create the setters do nothing, so that order
 * matters. The fixture publishes the reporter and the host dialogs first, because the tests look
 * for their effects there.
 */
#include "DynamicBubbleMgr/DynamicBubbleWnd.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "ledger/PopupWindows.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ElementReporter.h"
#include "tallow/OpenMivo.h"
#include "tallow/Tallow.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Windows.h"

using lx::plat::UiLoop;

namespace {

class CountingMgr : public IBubbleMgr {
 public:
  void NotifyBubbleClose() override { ++closes; }
  int closes = 0;
};

class DynamicBubbleWndTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::PublishHostElementReporter();
    // Clearing the reports lets the report test compare whole lists: a line left by an earlier
    // test would make them longer than the one entry expected.
    lx::plat::ClearElementReports();
    SetForegroundWindow(lx::plat::CreateHostDialogs());
  }

  static DynamicBubbleInfo Info(const wchar_t* text, const wchar_t* jump) {
    DynamicBubbleInfo info;
    info.bstrBubbleName = L"new";
    info.bstrText = text;
    info.bstrJumpAddr = jump;
    return info;
  }
  // Returns 0 when the text element is missing or is not a static. That differs from both colours
  // the pointer test expects, so a broken layout shows up as a failed comparison.
  static DWORD InfoColor(CDynamicBubbleWnd& wnd) {
    CComPtr<IPwElement> spInfo = lx::testing::FindByPath(wnd.GetElement(), L"bubble_info");
    CComQIPtr<IPwStatic> spStatic(static_cast<IUnknown*>(spInfo.p));
    DWORD argb = 0;
    if (spStatic) spStatic->GetTextColor(&argb);
    return argb;
  }

  CountingMgr m_mgr;
};

// Without Create, ShowBubbleWnd returns 1, while the pointer test gets 0 from a created window.
// SetPos and SetBubbleData have to return quietly, and no popup may be registered by the
// constructor or by these calls.
TEST_F(DynamicBubbleWndTest, WithoutAWindowNothingHappens) {
  CDynamicBubbleWnd wnd(&m_mgr);
  EXPECT_EQ(1, wnd.ShowBubbleWnd(TRUE));
  wnd.SetPos(1, 2);
  wnd.SetBubbleData(Info(L"x", L""), FALSE);
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
}

// The name and the text show in either layout, whether or not the text
// takes two lines.
TEST_F(DynamicBubbleWndTest, TheBubbleShowsItsNameAndText) {
  struct Case {
    int nLayout;
    BOOL bTwoLines;
  };
  for (const Case& c : {Case{CDynamicBubbleWnd::SingleLine, FALSE}, Case{CDynamicBubbleWnd::DoubleLine, FALSE},
                        Case{CDynamicBubbleWnd::DoubleLine, TRUE}}) {
    SCOPED_TRACE(testing::Message() << "layout " << c.nLayout << " two lines " << c.bTwoLines);
    CDynamicBubbleWnd wnd(&m_mgr);
    wnd.Create(business::GetMivoDlgHwnd(), c.nLayout);
    wnd.SetBubbleData(Info(L"hello", L""), c.bTwoLines);
    for (const auto& [path, text] : {std::pair{L"bubble_type", L"new"}, std::pair{L"bubble_info", L"hello"}}) {
      CComQIPtr<IPwFrame> spText(lx::testing::FindByPath(wnd.GetElement(), path).p);
      ASSERT_TRUE(spText);
      CComBSTR bstrText;
      spText->GetText(&bstrText);
      // A null BSTR stands for an empty string, and building a wstring from a null pointer is
      // undefined, hence the substitution. With a wstring on the left the comparison is by
      // content, not by pointer.
      EXPECT_EQ(std::wstring(bstrText.m_str ? bstrText.m_str : L""), text);
    }
    wnd.Destroy();
  }
}

// The pointer enters over the text child but leaves from the root element. Both the flag and the
// colour must follow: 0xFFEEEEEE at rest, 0xFFFF5C38 while over the text, then 0xFFEEEEEE again.
TEST_F(DynamicBubbleWndTest, ThePointerOverTheTextColoursItAndMarksTheBubble) {
  CDynamicBubbleWnd wnd(&m_mgr);
  wnd.Create(business::GetMivoDlgHwnd(), CDynamicBubbleWnd::SingleLine);
  wnd.SetBubbleData(Info(L"hello", L""), FALSE);
  ASSERT_EQ(0, wnd.ShowBubbleWnd(TRUE));
  EXPECT_EQ(0xFFEEEEEEu, InfoColor(wnd));
  EXPECT_FALSE(wnd.IsMouseOver());
  lx::testing::Hover(lx::testing::FindByPath(wnd.GetElement(), L"bubble_info"));
  EXPECT_TRUE(wnd.IsMouseOver());
  EXPECT_EQ(0xFFFF5C38u, InfoColor(wnd));
  lx::testing::Leave(wnd.GetElement());
  EXPECT_FALSE(wnd.IsMouseOver());
  EXPECT_EQ(0xFFEEEEEEu, InfoColor(wnd));
}

TEST_F(DynamicBubbleWndTest, TheWindowAndItsTextAreBoundForReports) {
  CDynamicBubbleWnd wnd(&m_mgr);
  wnd.Create(business::GetMivoDlgHwnd(), CDynamicBubbleWnd::DoubleLine);
  ASSERT_TRUE(wnd.GetElement());
  std::vector<std::wstring> ids;
  for (const auto& r : lx::plat::ElementReportsFor(wnd.GetElement())) ids.push_back(r.Line());
  // The whole list is compared, so a second report bound to the same element fails the test just
  // as a missing one does.
  EXPECT_EQ(std::vector<std::wstring>{L"SetElementId channel_page_bubble"}, ids);
  ids.clear();
  for (const auto& r : lx::plat::ElementReportsFor(lx::testing::FindByPath(wnd.GetElement(), L"bubble_info").p))
    ids.push_back(r.Line());
  EXPECT_EQ(std::vector<std::wstring>{L"SetElementId bubble_info"}, ids);
}

// The first window goes out of scope without Destroy, so its destructor has to take it off the
// popup list. The second is destroyed by hand and checked while the object is still alive; its
// destructor then runs on a window already gone.
TEST_F(DynamicBubbleWndTest, ThePopupIsUnregisteredByDestroyAndByDestruction) {
  {
    CDynamicBubbleWnd wnd(&m_mgr);
    wnd.Create(business::GetMivoDlgHwnd(), CDynamicBubbleWnd::SingleLine);
    EXPECT_EQ(1u, lx::plat::MivoDlgPopupWindows().size());
  }
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
  CDynamicBubbleWnd wnd(&m_mgr);
  wnd.Create(business::GetMivoDlgHwnd(), CDynamicBubbleWnd::SingleLine);
  wnd.Destroy();
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
}

// The bubble stands on the point: its bottom edge at y, its left edge 5
// scaled units right of x, whatever the screen's scale.
TEST_F(DynamicBubbleWndTest, SetPosPutsTheBubbleJustAboveThePointAtEveryScale) {
  struct Case {
    int nDpi;
    CDynamicBubbleWnd::Layout eLayout;
    // The expected left edge is 100 plus 5 * dpi / 96, rounded to the nearest pixel: 120 dpi gives
    // 6.25 and so 106, 144 gives 7.5 and so 108, 192 gives 10 and so 110.
    int nLeft;
  };
  const Case cases[] = {
      {96, CDynamicBubbleWnd::SingleLine, 105},  {96, CDynamicBubbleWnd::DoubleLine, 105},
      {120, CDynamicBubbleWnd::SingleLine, 106}, {144, CDynamicBubbleWnd::SingleLine, 108},
      {144, CDynamicBubbleWnd::DoubleLine, 108}, {192, CDynamicBubbleWnd::DoubleLine, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nDpi << " dpi, layout " << static_cast<int>(c.eLayout));
    // The scale is set before the window is created, and the inner block destroys that window
    // before the scale returns to 96, so no bubble lives through a change of scale.
    lx::plat::PwSetDpi(c.nDpi);
    {
      CDynamicBubbleWnd wnd(&m_mgr);
      wnd.Create(business::GetMivoDlgHwnd(), c.eLayout);
      ASSERT_TRUE(wnd.GetHwnd());
      wnd.SetPos(100, 200);
      RECT rc{};
      ::GetWindowRect(wnd.GetHwnd(), &rc);
      EXPECT_EQ(c.nLeft, rc.left);
      EXPECT_EQ(200, rc.bottom);
      EXPECT_LT(rc.top, rc.bottom);
    }
    lx::plat::PwSetDpi(96);
  }
}

TEST_F(DynamicBubbleWndTest, SetPosAtFullScaleMatchesTheSingleLineExample) {
  CDynamicBubbleWnd wnd(&m_mgr);
  wnd.Create(business::GetMivoDlgHwnd(), CDynamicBubbleWnd::SingleLine);
  ASSERT_TRUE(wnd.GetHwnd());
  wnd.SetPos(100, 200);
  RECT rc{};
  ::GetWindowRect(wnd.GetHwnd(), &rc);
  EXPECT_EQ(105, rc.left);
  // With the bottom edge at 200, a top of 162 pins the single-line bubble to a height of 38 at 96
  // dpi.
  EXPECT_EQ(162, rc.top);
}

}  // namespace
