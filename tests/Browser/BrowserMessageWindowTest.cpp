// The message-only window and its handler table: one window per object,
// handlers in the order added until one keeps its flag set, other messages
// to the default procedure, and posted work after the call has returned.
#include "Browser/BrowserMessageWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class BrowserMessageWindowTest : public lx::plat::testing::PlatformFixture {};

TEST_F(BrowserMessageWindowTest, HandlersRunInOrderUntilOneKeepsTheMessage) {
  struct Case {
    bool bFirstKeeps;
    std::vector<int> called;
    LRESULT result;
  };
  for (const Case& c : {Case{true, {1}, 11}, Case{false, {1, 2}, 22}}) {
    SCOPED_TRACE(c.bFirstKeeps);
    Helpers::GUI::MessageWindow window;
    ASSERT_TRUE(window.Create());
    HWND h = window.GetHwnd();
    EXPECT_TRUE(window.Create());
    EXPECT_EQ(h, window.GetHwnd());
    std::vector<int> called;
    window.Handlers().AddHandler(2025, [&](UINT, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
      called.push_back(1);
      handled = c.bFirstKeeps;
      return 11;
    });
    window.Handlers().AddHandler(2025, [&](UINT, WPARAM, LPARAM, BOOL& handled) -> LRESULT {
      EXPECT_TRUE(handled);
      called.push_back(2);
      return 22;
    });
    EXPECT_EQ(c.result, SendMessageW(h, 2025, 0, 0));
    EXPECT_EQ(c.called, called);
    // Unhandled messages reach the default procedure.
    EXPECT_EQ(0, SendMessageW(h, 2026, 0, 0));
  }
}

TEST_F(BrowserMessageWindowTest, APostedMessageRunsOnTheNextTurnAndNotAfterTheWindowWent) {
  int runs = 0;
  {
    Helpers::GUI::MessageWindow window;
    ASSERT_TRUE(window.Create(L"title"));
    window.Handlers().AddHandler(2025, [&](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT { return ++runs; });
    ASSERT_TRUE(PostMessageW(window.GetHwnd(), 2025, 0, 0));
    EXPECT_EQ(0, runs);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(1, runs);
    PostMessageW(window.GetHwnd(), 2025, 0, 0);
  }
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1, runs);
}

TEST_F(BrowserMessageWindowTest, TheClassIsRegisteredOnceWithItsStyleCursorAndBackgroundBrush) {
  const wchar_t* name = Helpers::GUI::MessageWindow::kClassName;
  Helpers::GUI::MessageWindow first;
  ASSERT_TRUE(first.Create());
  WNDCLASSEXW wc;
  ASSERT_TRUE(GetClassInfoExW(nullptr, name, &wc));
  EXPECT_EQ(3u, wc.style);
  EXPECT_EQ(&Helpers::GUI::MessageWindow::WindowProc, wc.lpfnWndProc);
  EXPECT_EQ(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(6)), wc.hbrBackground);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), wc.hCursor);
  EXPECT_EQ(lx::plat::WindowClassName(first.GetHwnd()), name);
  // Registered once: a later window does not register the class again.
  ASSERT_TRUE(UnregisterClassW(name, nullptr));
  Helpers::GUI::MessageWindow second;
  EXPECT_FALSE(second.Create());
  EXPECT_EQ(nullptr, second.GetHwnd());
  EXPECT_FALSE(GetClassInfoExW(nullptr, name, &wc));
  // A platform reset forgets the classes, and the next window registers it anew.
  first.DestroyWindowAndHandlers();
  lx::plat::ResetPlatform();
  Helpers::GUI::MessageWindow third;
  EXPECT_TRUE(third.Create());
  EXPECT_TRUE(GetClassInfoExW(nullptr, name, &wc));
}

// An owner's member function is one handler like any other; a handler
// that empties the table still lets the handlers of the running message
// finish, and an empty callable raises.
TEST_F(BrowserMessageWindowTest, MemberHandlersAndATableEmptiedWhileAMessageRuns) {
  struct Owner {
    Helpers::GUI::MessageWindow* pWindow = nullptr;
    std::vector<WPARAM> seen;
    LRESULT OnMessage(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
      seen.push_back(wParam);
      pWindow->Handlers().Clear();
      bHandled = FALSE;
      return 1;
    }
  } owner;
  Helpers::GUI::MessageWindow window;
  ASSERT_TRUE(window.Create());
  owner.pWindow = &window;
  window.Handlers().AddHandler(2025, &owner, &Owner::OnMessage);
  int later = 0;
  window.Handlers().AddHandler(2025, [&](UINT, WPARAM, LPARAM, BOOL&) -> LRESULT { return ++later + 40; });
  EXPECT_EQ(41, SendMessageW(window.GetHwnd(), 2025, 7, 0));
  EXPECT_EQ(owner.seen, std::vector<WPARAM>{7});
  EXPECT_EQ(0, SendMessageW(window.GetHwnd(), 2025, 8, 0)) << "the table was emptied";
  EXPECT_EQ(owner.seen.size(), 1u);
  window.Handlers().AddHandler(2025, Helpers::GUI::MessageHandler::Proc{});
  EXPECT_THROW(SendMessageW(window.GetHwnd(), 2025, 0, 0), std::bad_function_call);
}

}  // namespace
