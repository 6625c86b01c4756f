// Message-only windows, posted messages and window timers on the loop clock,
// finding a window by class, sending with a time-out, the monitors and the
// in-memory registry.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/FileMapping.h"
#include "win/Registry.h"
#include "win/WindowClasses.h"
#include "win/WindowMessages.h"

namespace {

// One message as the window procedure got it. For WM_COPYDATA, l is the sender's pointer and may
// not outlive the send.
struct Heard {
  UINT msg;
  WPARAM w;
  LPARAM l;
};
// Filled by every window of TestClass without noting which one, so tests with several windows
// clear it before they look.
std::vector<Heard> g_heard;

// WM_CREATE is not recorded, so a new window starts with an empty list. WM_COPYDATA answers with
// the data's size, which lets a sender check that the answer came back. The 7 for other messages
// tells a live window from a destroyed one, where sending gives 0.
LRESULT Proc(HWND, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_CREATE) g_heard.push_back({m, w, l});
  if (m == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
    return cds ? static_cast<LRESULT>(cds->cbData) : 0;
  }
  return 7;
}

class WindowMessagesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    g_heard.clear();
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = L"TestClass";
    ASSERT_NE(0, RegisterClassExW(&wc));
  }
  // HWND_MESSAGE as the parent makes the window message-only: it receives messages but is neither
  // visible nor found by FindWindowW.
  HWND MessageOnly() {
    return CreateWindowExW(0, L"TestClass", L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
};

TEST_F(WindowMessagesTest, PostedMessagesArriveOnTheNextTurnOnlyWhileTheWindowLives) {
  HWND h = MessageOnly();
  ASSERT_TRUE(IsWindow(h));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_TRUE(PostMessageW(h, 2025, 1, 2));
  // Posting only queues the message; the procedure runs when the loop is pumped.
  EXPECT_TRUE(g_heard.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, g_heard.size());
  EXPECT_EQ(2025u, g_heard[0].msg);
  // Posted while the window lives but still queued when it is destroyed: the message is dropped
  // and the count stays at 1.
  PostMessageW(h, 2025, 3, 4);
  DestroyWindow(h);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1u, g_heard.size());
  EXPECT_FALSE(PostMessageW(h, 2025, 0, 0));
}

TEST_F(WindowMessagesTest, TimersRepeatOnTheLoopClockUntilKilledAndARestartMovesThem) {
  HWND h = MessageOnly();
  auto& loop = lx::plat::UiLoop::Instance();
  EXPECT_EQ(1u, SetTimer(h, 1, 500, nullptr));
  // The two steps meet the period exactly: nothing at 499 ms, one message at 500.
  loop.Advance(499);
  EXPECT_TRUE(g_heard.empty());
  loop.Advance(1);
  ASSERT_EQ(1u, g_heard.size());
  EXPECT_EQ(WM_TIMER, g_heard[0].msg);
  EXPECT_EQ(1u, g_heard[0].w);
  // With 400 ms of the second period gone, the old timer would fire after 100 more. Setting the
  // same window and id again replaces it, so the next 499 ms stay silent and the one after brings
  // the second message.
  loop.Advance(400);
  SetTimer(h, 1, 500, nullptr);  // restarted: due 500 ms from now
  loop.Advance(499);
  EXPECT_EQ(1u, g_heard.size());
  loop.Advance(1);
  EXPECT_EQ(2u, g_heard.size());
  EXPECT_TRUE(KillTimer(h, 1));
  EXPECT_FALSE(KillTimer(h, 1));
  // Time for ten more periods, so a timer still armed after the kill would show.
  loop.Advance(5000);
  EXPECT_EQ(2u, g_heard.size());
  // A timer of a destroyed window never fires.
  SetTimer(h, 2, 10, nullptr);
  DestroyWindow(h);
  loop.Advance(100);
  EXPECT_EQ(2u, g_heard.size());
  EXPECT_EQ(0u, SetTimer(h, 3, 10, nullptr));
}

TEST_F(WindowMessagesTest, FindWindowFindsTopLevelWindowsOfTheClassButNoMessageOnlyOne) {
  HWND hidden = MessageOnly();
  ASSERT_TRUE(IsWindow(hidden));
  EXPECT_EQ(nullptr, FindWindowW(L"TestClass", nullptr));
  HWND top = CreateWindowExW(0, L"TestClass", L"title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(top, FindWindowW(L"TestClass", nullptr));
  // A null title matches any title, while a given one must match as well as the class.
  EXPECT_EQ(top, FindWindowW(L"TestClass", L"title"));
  EXPECT_EQ(nullptr, FindWindowW(L"TestClass", L"other"));
  EXPECT_EQ(nullptr, FindWindowW(L"NoClass", nullptr));
  char payload[608] = {};
  COPYDATASTRUCT cds;
  cds.dwData = 1;
  cds.cbData = sizeof(payload);
  cds.lpData = payload;
  DWORD_PTR result = 0;
  // The return value only says that the send worked; the procedure's own answer, here the 608
  // bytes of cbData, arrives through the last argument.
  EXPECT_EQ(1, SendMessageTimeoutW(top, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 500, &result));
  EXPECT_EQ(608u, result);
  DestroyWindow(top);
  EXPECT_EQ(0, SendMessageTimeoutW(top, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 500, &result));
}

// A window made of a class leaves nothing of itself behind once destroyed,
// whichever kind it is and whether it goes on its own or with its parent.
TEST_F(WindowMessagesTest, ADestroyedWindowOfAClassLeavesItsNotesAsTheyWere) {
  HWND host = CreateWindowExW(0, L"TestClass", L"host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(host));
  // Taken with host already counted. Host outlives the loop, so every row must come back to this
  // number.
  const std::size_t before = lx::plat::WindowsOfClasses();
  struct Case {
    const char* what;
    DWORD style;
    HWND parent;
    bool destroyParent;  // destroyed with a parent of its own made for it
  };
  const Case cases[] = {
      {"message-only", WS_POPUP, HWND_MESSAGE, false},
      {"top-level", WS_POPUP, nullptr, false},
      {"owned", WS_POPUP, host, false},
      {"child", WS_CHILD, host, false},
      {"child of a window destroyed", WS_CHILD, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND parent = c.parent;
    if (c.destroyParent)
      parent = CreateWindowExW(0, L"TestClass", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    HWND h = CreateWindowExW(0, L"TestClass", L"", c.style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(lx::plat::WindowClassName(h), L"TestClass");
    // Not an exact count, because the last row makes two windows, the parent and its child.
    EXPECT_GT(lx::plat::WindowsOfClasses(), before);
    // The window takes the mouse capture so that destroying it also has to release the capture,
    // checked below.
    SetCapture(h);
    // In the last row only the parent is destroyed, and h must go along with it.
    EXPECT_TRUE(DestroyWindow(c.destroyParent ? parent : h));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(lx::plat::WindowsOfClasses(), before);
    EXPECT_EQ(lx::plat::WindowClassName(h), L"");
    EXPECT_FALSE(lx::plat::IsMessageOnlyWindow(h));
    EXPECT_EQ(GetCapture(), nullptr);
    // Drops what was heard while the window lived or was being destroyed, so the list shows only
    // the send that follows.
    g_heard.clear();
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
    EXPECT_TRUE(g_heard.empty()) << "the procedure heard a destroyed window";
  }
  // The class stays registered and the window that lives keeps its class.
  EXPECT_EQ(lx::plat::WindowClassName(host), L"TestClass");
  EXPECT_EQ(SendMessageW(host, WM_USER, 0, 0), 7);
}

// A destroyed window's timers are given back at once, whichever way it goes.
TEST_F(WindowMessagesTest, ADestroyedWindowsTimersGoWithIt) {
  auto& loop = lx::plat::UiLoop::Instance();
  HWND keep = MessageOnly();
  ASSERT_EQ(1u, SetTimer(keep, 1, 50, nullptr));
  // Includes the timer of keep, which stays armed throughout.
  const std::size_t before = loop.ArmedTimerCount();
  struct Case {
    const char* what;
    bool withParent;
  };
  for (const Case& c : {Case{"on its own", false}, Case{"with its parent", true}}) {
    SCOPED_TRACE(c.what);
    HWND parent = CreateWindowExW(0, L"TestClass", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    HWND h = CreateWindowExW(0, L"TestClass", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    // The clock does not move inside this loop, so neither timer fires, and the count can only
    // fall because the window was destroyed.
    ASSERT_EQ(3u, SetTimer(h, 3, 60000, nullptr));
    ASSERT_EQ(4u, SetTimer(h, 4, 10, nullptr));
    EXPECT_EQ(before + 2, loop.ArmedTimerCount());
    EXPECT_TRUE(DestroyWindow(c.withParent ? parent : h));
    EXPECT_EQ(before, loop.ArmedTimerCount());
    EXPECT_FALSE(KillTimer(h, 3)) << "nothing left to kill";
    // Needed in the first row, where the parent still lives; in the second it is already gone and
    // the result is not looked at.
    DestroyWindow(parent);
  }
  // The living window's timer still runs.
  g_heard.clear();
  // Passes the 50 ms timer of keep once. A 10 ms timer left over from a destroyed window would
  // have fired earlier and stood first with id 4, so the front entry must have id 1.
  loop.Advance(60);
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(WM_TIMER, g_heard.front().msg);
  EXPECT_EQ(1u, g_heard.front().w);
}

// A mapping lives while a handle or a view of it does, and no longer.
TEST_F(WindowMessagesTest, AMappingGoesWithItsLastHandleOrView) {
  // Compared with a starting count and not with zero, so mappings held elsewhere do not matter.
  const std::size_t before = lx::plat::LiveFileMappings();
  // INVALID_HANDLE_VALUE asks for plain memory with no file behind it, here 16 bytes under a name
  // that can be opened again.
  HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, L"lx-test-mapping");
  ASSERT_NE(h, nullptr);
  HANDLE again = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"lx-test-mapping");
  ASSERT_NE(again, nullptr);
  void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  // Two handles and a view still make one mapping.
  EXPECT_EQ(lx::plat::LiveFileMappings(), before + 1);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(CloseHandle(again));
  EXPECT_EQ(lx::plat::LiveFileMappings(), before + 1) << "the view holds it";
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_EQ(lx::plat::LiveFileMappings(), before);
  // The name goes together with the last holder, so it can no longer be opened.
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"lx-test-mapping"), nullptr);
}

TEST_F(WindowMessagesTest, MonitorsAnswerTheNearestOrTheOneMostCovered) {
  // Two monitors side by side. Their handles are the positions in this list counted from 1, which
  // is why the tests cast plain numbers to HMONITOR.
  lx::plat::SetMonitors({RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3840, 1200}});
  struct Case {
    RECT rc;
    DWORD flags;
    std::uintptr_t monitor;
  };
  // The second rectangle has 120 columns on the first monitor and 480 on the second, so the second
  // wins. The one at 5000 touches neither, and the flag decides: the nearest is 2, whose right
  // edge is at 3840, the primary is 1, and the null flag gives 0.
  const Case cases[] = {{{100, 100, 500, 500}, MONITOR_DEFAULTTONEAREST, 1},
                        {{1800, 0, 2400, 500}, MONITOR_DEFAULTTONEAREST, 2},
                        {{5000, 0, 5100, 100}, MONITOR_DEFAULTTONEAREST, 2},
                        {{5000, 0, 5100, 100}, MONITOR_DEFAULTTONULL, 0},
                        {{5000, 0, 5100, 100}, MONITOR_DEFAULTTOPRIMARY, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rc.left);
    EXPECT_EQ(c.monitor, reinterpret_cast<std::uintptr_t>(MonitorFromRect(&c.rc, c.flags)));
  }
  MONITORINFO mi;
  mi.cbSize = sizeof(mi);
  ASSERT_TRUE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(2), &mi));
  EXPECT_EQ((RECT{1920, 0, 3840, 1200}), mi.rcMonitor);
  // No flag is set because the second monitor is not the primary one.
  EXPECT_EQ(0u, mi.dwFlags);
}

// Only a record that names its own size is filled, as on the system: one
// whose caller left cbSize unset is refused and keeps what it held.
TEST_F(WindowMessagesTest, MonitorInfoNeedsTheRecordsOwnSize) {
  lx::plat::SetMonitors({RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3840, 1200}});
  struct Case {
    const char* name;
    bool setSize;
    DWORD cbSize;
    BOOL expected;
  };
  // The record takes 40 bytes: 4 for the size, 16 for each of two rectangles and 4 for the flags.
  // The size must match exactly, so 41 fails just as 8 does.
  const Case cases[] = {{"left as made", false, 0, FALSE},
                        {"zero", true, 0, FALSE},
                        {"too small", true, 8, FALSE},
                        {"the record's size", true, 40, TRUE},
                        {"one byte more", true, 41, FALSE},
                        {"larger", true, 104, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MONITORINFO mi;
    if (c.setSize) mi.cbSize = c.cbSize;
    EXPECT_EQ(c.expected, GetMonitorInfoW(reinterpret_cast<HMONITOR>(2), &mi));
    // A refused call must leave the rectangle as it was made, all zeros.
    EXPECT_EQ(c.expected ? (RECT{1920, 0, 3840, 1200}) : RECT{}, mi.rcMonitor);
  }
}

TEST_F(WindowMessagesTest, TheRunKeyKeepsStringValuesThatCanBeDeleted) {
  HKEY h = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, 0x2001F, &h));
  const std::wstring data = L"\"/opt/Mivo.exe\" -system_startup";
  // The size is in bytes and counts the closing zero.
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(h, L"mivo", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
  std::wstring read;
  // Read back with the key path and the value name in another case, which must make no difference.
  EXPECT_TRUE(lx::plat::RegistryString(HKEY_CURRENT_USER, L"software\\microsoft\\windows\\currentversion\\run",
                                       L"MIVO", &read));
  EXPECT_EQ(data, read);
  // The same path under the other root key is a separate key, so the value is not found there.
  EXPECT_FALSE(lx::plat::RegistryString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                        L"mivo", &read));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(h, L"mivo"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(h, L"mivo"));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(h));
  // The handle was closed above, so using it again is refused.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegSetValueExW(h, L"x", 0, REG_SZ, nullptr, 0));
  HKEY missing = nullptr;
  // Opening does not create a missing key.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nothing", 0, KEY_READ, &missing));
}

}  // namespace
