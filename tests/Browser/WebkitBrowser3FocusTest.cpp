// The WebView2 frame's focus check on Windows 7 and 8: while the page shows,
// every 200 ms the keyboard focus follows the mouse between the page's
// browser windows and the rest of the host window; other releases (this
// platform reports Windows 10) never run it.
#include "Browser/WebkitBrowser3.h"

#include <gtest/gtest.h>

#include "Browser/BrowserPageFixture.h"
#include "mivobase/SystemFacts.h"
#include "pw/Pw.h"

namespace {

constexpr DWORD kBrowserPid = 4242;  // what the scripted view reports

class FocusOwnerDouble : public IWebkit3CallBack {};

class WebkitBrowser3FocusTest : public lx::testing::BrowserPageFixture {
 protected:
  WebkitBrowser3FocusTest() : BrowserPageFixture({{1000, 700}, L"BrowserFrame", {400, 300}}) {}
  void SetUp() override {
    BrowserPageFixture::SetUp();
    if (HasFatalFailure()) return;
    // The browser process's windows below the host window: a host window
    // with the page's window in it, and a window of another process.
    m_hBrowserHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 400, 300}, m_hMainDialog, nullptr, true, kBrowserPid});
    m_hBrowserLeaf = lx::plat::CreateHostWindow({L"leaf", RECT{0, 0, 400, 300}, m_hBrowserHost, nullptr, true, kBrowserPid});
    m_hOtherProcess = lx::plat::CreateHostWindow({L"other", RECT{0, 0, 10, 10}, m_hMainDialog, nullptr, true, 77});
  }
  void ReleaseBrowsers() override {
    m_browser.reset();
    lx::plat::SetWindowsVersion(10, 0);
  }

  void Make(BOOL bVisualTimer, BOOL bWhenInactive) {
    m_browser = std::make_unique<CWebkitBrowser3>(&m_owner);
    ASSERT_TRUE(m_browser->Attach(m_spPage, L"BrowserFrame"));
    m_browser->SetVisualTimer(bVisualTimer, bWhenInactive);
    ASSERT_TRUE(m_browser->CreateWebkit());
    m_browser->ShowWindow(SW_SHOW);
    lx::plat::PwLayoutNow();
  }
  RECT FrameRect() {
    RECT rc{};
    m_browser->GetFrame()->GetScreenRect(&rc);
    return rc;
  }

  FocusOwnerDouble m_owner;
  std::unique_ptr<CWebkitBrowser3> m_browser;
  HWND m_hBrowserHost = nullptr, m_hBrowserLeaf = nullptr, m_hOtherProcess = nullptr;
};

TEST_F(WebkitBrowser3FocusTest, OnlyWindows7And8RunTheCheck) {
  struct Case {
    const char* what;
    DWORD major, minor;
    BOOL bVisualTimer;
    bool bFocused;
  };
  const Case cases[] = {
      {"Windows 10", 10, 0, TRUE, false}, {"Windows 7", 6, 1, TRUE, true},     {"Windows 8", 6, 2, TRUE, true},
      {"Windows 8.1", 6, 3, TRUE, true},  {"Vista", 6, 0, TRUE, false},        {"Windows 11", 10, 0, TRUE, false},
      {"Windows 7, no visual timer", 6, 1, FALSE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetWindowsVersion(c.major, c.minor);
    Make(c.bVisualTimer, FALSE);
    SetForegroundWindow(m_hMainDialog);
    SetFocus(nullptr);
    const RECT rc = FrameRect();
    SetCursorPos(rc.left + 5, rc.top + 5);
    m_browser->_OnWebview2VisualChange(TRUE);
    lx::plat::UiLoop::Instance().Advance(199);
    EXPECT_EQ(nullptr, GetFocus()) << "not before the first tick";
    lx::plat::UiLoop::Instance().Advance(1);
    EXPECT_EQ(c.bFocused ? m_hBrowserLeaf : nullptr, GetFocus());
    m_browser->Destroy();
  }
}

TEST_F(WebkitBrowser3FocusTest, FocusFollowsTheMouse) {
  lx::plat::SetWindowsVersion(6, 1);
  Make(TRUE, FALSE);
  SetForegroundWindow(m_hMainDialog);
  m_browser->_OnWebview2VisualChange(TRUE);
  const RECT rc = FrameRect();
  RECT rcMain{};
  GetWindowRect(m_hMainDialog, &rcMain);
  struct Step {
    const char* what;
    POINT cursor;
    HWND focus;
  };
  const Step steps[] = {
      {"over the page", {rc.left + 10, rc.top + 10}, m_hBrowserLeaf},
      {"over the rest of the host window", {rc.right + 20, rc.bottom + 20}, m_hMainDialog},
      {"back over the page", {rc.right - 1, rc.bottom - 1}, m_hBrowserLeaf},
      {"outside the host window: focus stays", {rcMain.right + 50, rcMain.bottom + 50}, m_hBrowserLeaf},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    SetCursorPos(s.cursor.x, s.cursor.y);
    lx::plat::UiLoop::Instance().Advance(200);
    EXPECT_EQ(s.focus, GetFocus());
  }
  // Hidden: the check stops.
  m_browser->_OnWebview2VisualChange(FALSE);
  SetCursorPos(rc.right + 20, rc.bottom + 20);
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_EQ(m_hBrowserLeaf, GetFocus());
}

TEST_F(WebkitBrowser3FocusTest, AnInactiveHostWindowIsLeftAloneUnlessAsked) {
  lx::plat::SetWindowsVersion(6, 2);
  for (BOOL bWhenInactive : {FALSE, TRUE}) {
    SCOPED_TRACE(bWhenInactive ? "checks while inactive" : "active only");
    Make(TRUE, bWhenInactive);
    SetForegroundWindow(m_hOtherProcess);
    SetFocus(nullptr);
    const RECT rc = FrameRect();
    SetCursorPos(rc.left + 5, rc.top + 5);
    m_browser->_OnWebview2VisualChange(TRUE);
    lx::plat::UiLoop::Instance().Advance(200);
    EXPECT_EQ(bWhenInactive ? m_hBrowserLeaf : nullptr, GetFocus());
    m_browser->Destroy();
  }
}

TEST_F(WebkitBrowser3FocusTest, LeafWindowsOfAProcess) {
  HWND hSecondLeaf = lx::plat::CreateHostWindow({L"leaf2", RECT{0, 0, 5, 5}, m_hBrowserHost, nullptr, true, kBrowserPid});
  // A window of another process below a browser window does not make it a parent.
  HWND hForeign = lx::plat::CreateHostWindow({L"foreign", RECT{0, 0, 5, 5}, m_hBrowserLeaf, nullptr, true, 77});
  struct Case {
    const char* what;
    HWND parent;
    DWORD pid;
    std::vector<HWND> leaves;
  };
  const std::vector<Case> cases = {
      {"the browser process", m_hMainDialog, kBrowserPid, {m_hBrowserLeaf, hSecondLeaf}},
      {"below its host window", m_hBrowserHost, kBrowserPid, {m_hBrowserLeaf, hSecondLeaf}},
      {"another process", m_hMainDialog, 77, {hForeign, m_hOtherProcess}},
      {"no such process", m_hMainDialog, 5, {}},
      {"no parent", nullptr, kBrowserPid, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.leaves, FindProcessLeafWindows(c.parent, c.pid));
  }
}

}  // namespace
