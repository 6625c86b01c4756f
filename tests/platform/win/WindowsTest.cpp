/*
 * Exercises the window, focus, cursor and rectangle calls against the windows that lx::plat keeps.
 * Tests create windows through CreateHostWindow, drive them with the Win32-style functions and
 * read the state back through the matching getters. That state is shared between tests: window
 * tree, focus, cursor, cursor position and message extra information. The fixture tests leave the
 * clean start to PlatformFixture, while the plain TEST cases call ResetWindows first. Handles of
 * destroyed windows are used on purpose, to show what the calls answer for them.
 */
#include <gtest/gtest.h>

#include "tallow/testing/PlatformFixture.h"
#include "win/Windows.h"
#include "win/FileMapping.h"

namespace {

class WindowsTest : public lx::plat::testing::PlatformFixture {
 protected:
  // No host dialogs are made up front, so a test that counts live windows sees just its own;
  // OwnerTitleAndDialogs creates the dialogs itself.
  WindowsTest() : PlatformFixture(HostDialogs::kNone) {}

  // With a parent, rc is relative to the parent's client area; without one it is in screen
  // coordinates. An owner ties lifetime but not position or visibility.
  static HWND Make(RECT rc, HWND parent = nullptr, HWND owner = nullptr, bool visible = true) {
    lx::plat::WindowParams p;
    p.rect = rc;
    p.parent = parent;
    p.owner = owner;
    p.visible = visible;
    return lx::plat::CreateHostWindow(p);
  }
};

TEST_F(WindowsTest, PropertiesAreKeptPerWindowAndGoWithIt) {
  HWND a = Make({0, 0, 10, 10});
  HWND b = Make({0, 0, 10, 10});
  int value = 7;
  EXPECT_TRUE(SetPropW(a, L"MIVOOBJECT_VIDEO_STORE_CALLBACK", &value));
  EXPECT_EQ(GetPropW(a, L"MIVOOBJECT_VIDEO_STORE_CALLBACK"), &value);
  EXPECT_EQ(GetPropW(b, L"MIVOOBJECT_VIDEO_STORE_CALLBACK"), nullptr);
  // Setting null keeps the name with a null value; removing answers the old value.
  EXPECT_TRUE(SetPropW(a, L"MIVOOBJECT_VIDEO_STORE_CALLBACK", nullptr));
  EXPECT_EQ(GetPropW(a, L"MIVOOBJECT_VIDEO_STORE_CALLBACK"), nullptr);
  SetPropW(a, L"k", &value);
  EXPECT_EQ(RemovePropW(a, L"k"), &value);
  // The first removal took the entry, so a second one finds nothing.
  EXPECT_EQ(RemovePropW(a, L"k"), nullptr);

  SetPropW(a, L"k", &value);
  EXPECT_TRUE(DestroyWindow(a));
  EXPECT_FALSE(IsWindow(a));
  // The property was still set when the window was destroyed, so null here shows that it went with
  // the window.
  EXPECT_EQ(GetPropW(a, L"k"), nullptr);
  EXPECT_FALSE(SetPropW(a, L"k", &value));
  // A later window never takes the destroyed handle.
  HWND c = Make({0, 0, 1, 1});
  EXPECT_NE(c, a);
  EXPECT_EQ(GetPropW(c, L"k"), nullptr);
}

TEST_F(WindowsTest, VisibilityFollowsParentsButNotOwners) {
  HWND top = Make({0, 0, 100, 100}, nullptr, nullptr, false);
  HWND child = Make({10, 10, 20, 20}, top);
  HWND owned = Make({0, 0, 5, 5}, nullptr, top);
  // The child's own visible flag is set, but its hidden parent makes it answer false. The owned
  // window has no parent and answers by its own flag.
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(IsWindowVisible(owned));
  EXPECT_FALSE(ShowWindow(top, SW_SHOWNOACTIVATE));  // answers the earlier state
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));

  ShowWindow(top, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(top));
  ShowWindow(top, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(top));
  EXPECT_FALSE(IsZoomed(top));
  // Restoring from minimized gives a normal window here; the earlier maximize does not come back.
  ShowWindow(top, SW_RESTORE);
  EXPECT_FALSE(IsIconic(top));
  EXPECT_FALSE(IsZoomed(top));
  EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & static_cast<LONG>(WS_CHILD), static_cast<LONG>(WS_CHILD));

  // Destroying a window takes its children and owned windows with it.
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(IsWindowVisible(child));
  // Counts on the fixture having made no dialogs: top, child and owned were the only windows.
  EXPECT_TRUE(lx::plat::LiveWindows().empty());
}

TEST_F(WindowsTest, ChildRectanglesAreRelativeToTheParentClientArea) {
  HWND top = Make({100, 50, 500, 450});
  HWND child = Make({10, 20, 110, 70}, top);
  RECT rc;
  ASSERT_TRUE(GetWindowRect(child, &rc));
  // Parent origin (100, 50) plus the relative (10, 20) gives (110, 70); the size stays 100 by 50.
  EXPECT_EQ(rc, (RECT{110, 70, 210, 120}));
  ASSERT_TRUE(GetClientRect(child, &rc));
  EXPECT_EQ(rc, (RECT{0, 0, 100, 50}));

  // Moving the parent moves the child; moving the child keeps the parent.
  MoveWindow(top, 0, 0, 300, 300, TRUE);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{10, 20, 110, 70}));
  // SWP_NOSIZE makes the two zero sizes ignored: 5 + 100 = 105 and 6 + 50 = 56.
  SetWindowPos(child, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{5, 6, 105, 56}));
  // SWP_NOMOVE makes the zero position ignored, so the corner stays (5, 6) and the far edges
  // become 5 + 40 and 6 + 30.
  SetWindowPos(child, nullptr, 0, 0, 40, 30, SWP_NOMOVE | SWP_HIDEWINDOW);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{5, 6, 45, 36}));
  EXPECT_FALSE(IsWindowVisible(child));

  POINT pt{50, 40};
  ASSERT_TRUE(ScreenToClient(child, &pt));
  // The child's client area starts at (5, 6) on the screen: 50 - 5 = 45 and 40 - 6 = 34.
  EXPECT_EQ(pt, (POINT{45, 34}));
  ClientToScreen(child, &pt);
  EXPECT_EQ(pt, (POINT{50, 40}));

  // SetParent keeps the place relative to the (new) parent; no cycles.
  HWND other = Make({1000, 1000, 1100, 1100});
  // SetParent answers the previous parent.
  EXPECT_EQ(SetParent(child, other), top);
  GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{1005, 1006, 1045, 1036}));
  // child now lies inside other, so this would close a loop. Null answers the refusal, and the
  // next check shows the tree unchanged.
  EXPECT_EQ(SetParent(other, child), nullptr);
  EXPECT_EQ(GetParent(child), other);
}

TEST_F(WindowsTest, OwnerTitleAndDialogs) {
  HWND main = lx::plat::CreateHostDialogs();
  ASSERT_TRUE(IsWindow(main));
  // A second call answers the existing dialog instead of making another.
  EXPECT_EQ(lx::plat::CreateHostDialogs(), main);
  HWND player = lx::plat::GetHostPlayerDialog();
  ASSERT_TRUE(IsWindow(player));
  EXPECT_EQ(GetWindow(player, GW_OWNER), main);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_FALSE(IsWindowVisible(player));

  HWND popup = Make({0, 0, 10, 10});
  // This index sets the owner of a window that has no parent. The handle passes through a 32-bit
  // LONG, so its value must survive that narrowing.
  SetWindowLongW(popup, GWL_HWNDPARENT, static_cast<LONG>(reinterpret_cast<LONG_PTR>(main)));
  EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
  EXPECT_EQ(GetParent(popup), main);

  SetWindowTextW(popup, L"提示");
  // Room for two characters and the terminator. The answered length leaves the terminator out, so
  // a size of 2 copies one character.
  wchar_t buf[3];
  EXPECT_EQ(GetWindowTextW(popup, buf, 3), 2);
  EXPECT_STREQ(buf, L"提示");
  EXPECT_EQ(GetWindowTextW(popup, buf, 2), 1);
  EXPECT_STREQ(buf, L"提");

  DestroyWindow(main);
  // The player and the popup are owned by main and go with it.
  EXPECT_EQ(lx::plat::GetHostMainDialog(), nullptr);
  EXPECT_EQ(lx::plat::GetHostPlayerDialog(), nullptr);
  EXPECT_FALSE(IsWindow(popup));
}

// The focus moves only to a window that exists, answers the window that had
// it, and goes with its window and with a reset.
TEST_F(WindowsTest, FocusMovesOnlyToWindowsThatExist) {
  HWND a = Make({0, 0, 10, 10});
  HWND b = Make({0, 0, 10, 10});
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  HWND gone = Make({0, 0, 1, 1});
  DestroyWindow(gone);
  EXPECT_EQ(SetFocus(gone), nullptr) << "no such window";
  EXPECT_EQ(GetFocus(), b) << "the focus stays";
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr) << "a destroyed window holds no focus";
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(nullptr), a) << "null takes the focus away";
  EXPECT_EQ(GetFocus(), nullptr);
  // Gives the reset a focus to clear.
  SetFocus(a);
  lx::plat::ResetWindows();
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowsTest, RectHelpers) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, r;
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  EXPECT_EQ(r, (RECT{5, 5, 10, 10}));
  RECT far{30, 30, 40, 40};
  // The rectangles share no area, so the call answers false and also empties r.
  EXPECT_FALSE(IntersectRect(&r, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_TRUE(UnionRect(&r, &a, &b));
  EXPECT_EQ(r, (RECT{0, 0, 20, 20}));
  // Right and bottom edges are outside.
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
  // Widens both sides by 50 to {-50, 0, 60, 10}, so x = 55 is now inside.
  InflateRect(&a, 50, 0);
  EXPECT_TRUE(PtInRect(&a, POINT{55, 5}));
  SetCursorPos(3, 4);
  POINT pt;
  GetCursorPos(&pt);
  EXPECT_EQ(pt, (POINT{3, 4}));
}

}  // namespace

namespace {

// The extra information of the message being handled: set by the host or
// a test, read by the handler, forgotten by a reset.
TEST(MessageExtraInfoTest, IsWhatWasSetUntilReset) {
  lx::plat::ResetWindows();
  EXPECT_EQ(GetMessageExtraInfo(), 0);
  for (LPARAM l : {LPARAM(0xFF515780), LPARAM(0xFF515700), LPARAM(0x12345678), LPARAM(0)}) {
    lx::plat::SetMessageExtraInfo(l);
    EXPECT_EQ(GetMessageExtraInfo(), l);
  }
  // The loop ended on 0, which could not be told from a reset, so a nonzero value is set first.
  lx::plat::SetMessageExtraInfo(7);
  SetCursorPos(3, 4);
  lx::plat::ResetWindows();
  EXPECT_EQ(GetMessageExtraInfo(), 0);
  // Starts away from (0, 0), so the zeros must come from GetCursorPos.
  POINT pt{1, 1};
  GetCursorPos(&pt);
  EXPECT_EQ(pt, (POINT{0, 0}));
}

// System cursors by id, the shown one set and answered, none after a reset.
TEST(SystemCursorTest, OnlySystemIdsLoadAndSetAnswersTheLastShown) {
  lx::plat::ResetWindows();
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow, LoadCursorW(nullptr, IDC_ARROW));
  // A system cursor id travels as a small integer in the name pointer; it is not the address of a
  // string.
  const HCURSOR hand = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(std::uintptr_t{32649}));
  EXPECT_NE(hand, nullptr);
  EXPECT_NE(hand, arrow);
  // The first three cases have ids that are not accepted; the last is refused for its non-null
  // instance.
  struct Case {
    HINSTANCE instance;
    std::uintptr_t id;
  } refused[] = {{nullptr, 32511}, {nullptr, 32652}, {nullptr, 1}, {reinterpret_cast<HINSTANCE>(1), 32512}};
  for (const Case& c : refused)
    EXPECT_EQ(LoadCursorW(c.instance, reinterpret_cast<LPCWSTR>(c.id)), nullptr) << c.id;
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_EQ(SetCursor(hand), nullptr);
  EXPECT_EQ(SetCursor(arrow), hand);
  EXPECT_EQ(GetCursor(), arrow);
  lx::plat::ResetWindows();
  EXPECT_EQ(GetCursor(), nullptr);
}

}  // namespace

namespace {

TEST(WindowFocusTest, SetFocusAnswersTheLastAndForgetsDestroyedWindows) {
  lx::plat::ResetWindows();
  HWND a = lx::plat::CreateHostWindow({L"a", RECT{0, 0, 10, 10}, nullptr, nullptr, true});
  HWND b = lx::plat::CreateHostWindow({L"b", RECT{0, 0, 10, 10}, a, nullptr, true});
  EXPECT_EQ(nullptr, GetFocus());
  EXPECT_EQ(nullptr, SetFocus(a));
  EXPECT_EQ(a, SetFocus(b));
  EXPECT_EQ(b, GetFocus());
  // No window has this handle. Null is also the answer when nothing had the focus, so the next
  // check is needed to see that b kept it.
  EXPECT_EQ(nullptr, SetFocus(reinterpret_cast<HWND>(0x7)));
  EXPECT_EQ(b, GetFocus()) << "a window that does not exist takes nothing";
  DestroyWindow(b);
  EXPECT_EQ(nullptr, GetFocus());
  lx::plat::ResetWindows();
}

// The LPARAM carries a pointer to the caller's vector, which must outlive the enumeration. TRUE
// asks for the next window.
BOOL CollectWindow(HWND h, LPARAM l) {
  reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
  return TRUE;
}
// Records the window before stopping, so the vector ends with exactly one entry.
BOOL StopAtFirst(HWND h, LPARAM l) {
  reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
  return FALSE;
}

TEST(WindowFocusTest, ChildWindowsDepthFirstAndTheirProcesses) {
  lx::plat::ResetWindows();
  HWND top = lx::plat::CreateHostWindow({L"top", RECT{0, 0, 100, 100}, nullptr, nullptr, true});
  // The last field is the process id the window reports; c2 leaves it out and counts as a window
  // of this process.
  HWND c1 = lx::plat::CreateHostWindow({L"c1", RECT{0, 0, 10, 10}, top, nullptr, true, 4242});
  HWND c2 = lx::plat::CreateHostWindow({L"c2", RECT{0, 0, 10, 10}, top, nullptr, true});
  HWND g1 = lx::plat::CreateHostWindow({L"g1", RECT{0, 0, 5, 5}, c1, nullptr, true, 4242});
  std::vector<HWND> all;
  EXPECT_TRUE(EnumChildWindows(top, &CollectWindow, reinterpret_cast<LPARAM>(&all)));
  // g1 was created last but comes right after its parent c1, before the sibling c2.
  EXPECT_EQ((std::vector<HWND>{c1, g1, c2}), all);
  std::vector<HWND> first;
  EnumChildWindows(top, &StopAtFirst, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(std::vector<HWND>{c1}, first);
  EXPECT_FALSE(EnumChildWindows(reinterpret_cast<HWND>(0x7), &CollectWindow, reinterpret_cast<LPARAM>(&all)));
  DWORD pid = 1;
  GetWindowThreadProcessId(g1, &pid);
  EXPECT_EQ(4242u, pid);
  GetWindowThreadProcessId(c2, &pid);
  EXPECT_EQ(GetCurrentProcessId(), pid) << "a window of this process";
  // pid still holds a nonzero id here, so the 0 must be written by the call for an unknown window.
  GetWindowThreadProcessId(reinterpret_cast<HWND>(0x7), &pid);
  EXPECT_EQ(0u, pid);
  lx::plat::ResetWindows();
}

}  // namespace
