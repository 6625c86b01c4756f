/*
 * Keeps an in-memory table of windows and answers the window, cursor, focus and rectangle calls
 * from it. Each window stores a screen rectangle, and its parent and owner as handles that are
 * looked up when needed. Public functions take the table's one mutex, which is not recursive,
 * while helpers that receive a Table expect it to be held already. Enumeration procedures and
 * destroy listeners run after the lock is released, so they may call back in. CreateHostWindow
 * adds windows, DestroyWindow removes them with their dependants, and ResetWindows empties the
 * table.
 */
#include "win/Windows.h"
#include "win/WindowEvents.h"

#include "win/FileMapping.h"
#include "win/WindowClasses.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <mutex>

namespace {

// One record of the table. Parent and owner are separate relations: a child moves with its parent
// and is hidden with it, while an owned window is only destroyed along with its owner.
struct Window {
  // Creation number, fixed for the window's life; enumeration sorts by it.
  std::uint64_t order = 0;
  double z = 0.0;  // among windows of the same parent: larger is above
  std::wstring title;
  RECT rect;  // screen coordinates
  HWND parent = nullptr;
  HWND owner = nullptr;
  bool visible = false;
  bool enabled = true;
  bool minimized = false;
  bool maximized = false;
  std::map<std::wstring, HANDLE> props;
  LONG_PTR userData = 0;
  // 0 stands for the current process, which GetWindowThreadProcessId fills in.
  DWORD processId = 0;
};

struct Table {
  std::mutex mutex;
  // Keyed by the handle's numeric value. A std::map does not move its entries, so a Window pointer
  // stays valid until that window is erased.
  std::map<std::uintptr_t, Window> windows;
  // Starts well above the small special value HWND_BOTTOM and only grows, also across
  // ResetWindows, so an old handle does not come to mean a new window.
  std::uintptr_t nextHandle = 0x10000;
  std::uint64_t nextOrder = 1;
  HWND mainDialog = nullptr;
  HWND playerDialog = nullptr;
  HWND foreground = nullptr;
  HWND focus = nullptr;
  POINT cursor;
  HCURSOR cursorShown = nullptr;
  LPARAM messageExtraInfo = 0;
};

// Allocated once and not deleted, so calls made during static teardown still find the table.
Table& T() {
  static Table* table = new Table;
  return *table;
}

// The caller holds the lock, and must not use the pointer after releasing it. Null for an unknown
// handle, including the null handle.
Window* Find(Table& t, HWND h) {
  auto it = t.windows.find(reinterpret_cast<std::uintptr_t>(h));
  return it == t.windows.end() ? nullptr : &it->second;
}

// The screen position that a child's coordinates count from; 0,0 for a top-level window.
POINT ParentOrigin(Table& t, const Window& w) {
  const Window* p = w.parent ? Find(t, w.parent) : nullptr;
  return p ? POINT{p->rect.left, p->rect.top} : POINT{};
}

// Moves a window and, with it, every child window.
void MoveBy(Table& t, HWND h, LONG dx, LONG dy) {
  Window* w = Find(t, h);
  if (!w || (dx == 0 && dy == 0)) return;
  // Children store screen coordinates too, so each must be shifted by the same amount to keep its
  // place in the parent. The recursion ends because SetParent refuses cycles.
  OffsetRect(&w->rect, dx, dy);
  for (auto& [handle, other] : t.windows)
    if (other.parent == h) MoveBy(t, reinterpret_cast<HWND>(handle), dx, dy);
}

// Moves and resizes with x and y relative to the parent: under a parent at 100,50 the position
// 10,20 becomes 110,70 on the screen. Children follow the move but not the resize.
void Place(Table& t, HWND h, int x, int y, int cx, int cy, bool move, bool size) {
  Window* w = Find(t, h);
  if (!w) return;
  POINT origin = ParentOrigin(t, *w);
  // Taken before the move. A negative size becomes 0, and without the size flag the present one is
  // kept.
  LONG width = size ? std::max(cx, 0) : w->rect.right - w->rect.left;
  LONG height = size ? std::max(cy, 0) : w->rect.bottom - w->rect.top;
  if (move) MoveBy(t, h, origin.x + x - w->rect.left, origin.y + y - w->rect.top);
  w = Find(t, h);
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
}

// A function-local static, because other source files add listeners while their own statics are
// initialised, in an order that C++ does not fix between files.
std::vector<std::function<void(HWND)>>& DestroyedListeners() {
  static auto* listeners = new std::vector<std::function<void(HWND)>>();
  return *listeners;
}

// Destroys the window, its child windows and the windows it owns; notes
// each handle in pGone.
void DestroyLocked(Table& t, HWND h, std::vector<HWND>* pGone) {
  if (!Find(t, h)) return;
  // Collected first, because the recursive calls erase from the map that this loop walks.
  std::vector<HWND> dependants;
  for (auto& [handle, other] : t.windows)
    if (other.parent == h || other.owner == h) dependants.push_back(reinterpret_cast<HWND>(handle));
  for (HWND d : dependants) DestroyLocked(t, d, pGone);
  // Noted after the dependants, so listeners hear of children and owned windows before the window
  // itself.
  pGone->push_back(h);
  t.windows.erase(reinterpret_cast<std::uintptr_t>(h));
  if (t.mainDialog == h) t.mainDialog = nullptr;
  if (t.playerDialog == h) t.playerDialog = nullptr;
  // The focus is not cleared here; GetFocus and SetFocus check it against the table instead.
  if (t.foreground == h) t.foreground = nullptr;
}

}  // namespace

BOOL IsWindow(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return Find(t, hWnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // Only visibility flags count: an owner's state, a minimized state or an empty rectangle makes
  // no difference.
  const Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // A child window shows only while every parent shows.
  for (; w; w = w->parent ? Find(t, w->parent) : nullptr)
    if (!w->visible) return FALSE;
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // The window's own flag, which can be true while a hidden parent keeps it off the screen.
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  switch (nCmdShow) {
    case SW_HIDE:
      w->visible = false;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      w->visible = true;
      // The maximized flag is left alone; IsZoomed answers FALSE as long as the window is
      // minimized.
      w->minimized = true;
      break;
    case SW_SHOWMAXIMIZED:
      w->visible = true;
      w->minimized = false;
      w->maximized = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      w->visible = true;
      w->minimized = false;
      w->maximized = false;
      break;
    default:  // SW_SHOW, SW_SHOWNOACTIVATE, SW_SHOWNA and the rest
      // Only the visibility changes, so a minimized window stays minimized.
      w->visible = true;
      break;
  }
  return wasVisible;
}

BOOL IsIconic(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  return w && w->maximized && !w->minimized ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  return w && w->enabled ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // The answer is the state before the call: TRUE when the window was disabled, whatever bEnable
  // asks for.
  BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  w->enabled = bEnable != FALSE;
  return wasDisabled;
}

BOOL DestroyWindow(HWND hWnd) {
  auto& t = T();
  std::vector<HWND> gone;
  {
    std::lock_guard lock(t.mutex);
    if (!Find(t, hWnd)) return FALSE;
    // Takes the whole tree out of the table under one lock, so no other thread sees a part of it
    // gone.
    DestroyLocked(t, hWnd, &gone);
  }
  // Listeners run after the lock is released and may call functions such as IsWindow, which
  // already answers FALSE for each of these handles.
  for (HWND h : gone)
    for (const auto& fn : DestroyedListeners()) fn(h);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  *lpRect = w->rect;
  return TRUE;
}

// Windows have no frame here, so the client area is the whole window moved to 0,0: a window from
// 100,50 to 300,150 gives 0,0 to 200,100.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  *lpRect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// X and Y count from the parent's corner for a child and are screen coordinates otherwise. The
// repaint argument is ignored.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  if (!Find(t, hWnd)) return FALSE;
  Place(t, hWnd, X, Y, nWidth, nHeight, true, true);
  return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // Placing a window after itself leaves the order as it is.
  if (!(uFlags & SWP_NOZORDER) && hWndInsertAfter != hWnd) {
    // The range starts at 0 and spans the windows with the same parent, so one step beyond either
    // end lies past all of them.
    double top = 0.0, bottom = 0.0;
    for (const auto& [h, other] : t.windows) {
      if (other.parent != w->parent) continue;
      top = std::max(top, other.z);
      bottom = std::min(bottom, other.z);
    }
    // There is no separate topmost layer: these three values all just bring the window to the top.
    if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
      w->z = top + 1.0;
    } else if (hWndInsertAfter == HWND_BOTTOM) {
      w->z = bottom - 1.0;
    } else if (const Window* after = Find(t, hWndInsertAfter)) {
      // Directly below the other window: between it and the next one down.
      double below = after->z - 1.0;
      // With the other window at 5 and the next one down at 4.5, the new value is 4.75; with
      // nothing closer than 1 below, it is 4.5. Fractions let a window slip in without renumbering
      // the rest. The window's own old position is skipped.
      for (const auto& [h, other] : t.windows) {
        if (&other != w && other.parent == after->parent && other.z < after->z) below = std::max(below, other.z);
      }
      w->z = (after->z + below) / 2.0;
    }
  }
  if (uFlags & SWP_SHOWWINDOW) w->visible = true;
  // Applied after the show flag, so hiding wins when both are set.
  if (uFlags & SWP_HIDEWINDOW) w->visible = false;
  // Runs even when only the order or visibility changes; with both flags off it keeps position and
  // size.
  Place(t, hWnd, X, Y, cx, cy, !(uFlags & SWP_NOMOVE), !(uFlags & SWP_NOSIZE));
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // For a window at 100,50 the screen point 130,70 becomes 30,20; ClientToScreen adds the same
  // offset back.
  lpPoint->x -= w->rect.left;
  lpPoint->y -= w->rect.top;
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  lpPoint->x += w->rect.left;
  lpPoint->y += w->rect.top;
  return TRUE;
}

HWND GetParent(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return nullptr;
  // As on the host: a child answers its parent, a top-level window its owner.
  return w->parent ? w->parent : w->owner;
}

// Answers the previous parent. Null can mean a refused call or a window that had no parent.
HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWndChild);
  if (!w) return nullptr;
  if (hWndNewParent && !Find(t, hWndNewParent)) return nullptr;
  // A window cannot become a descendant of itself.
  for (HWND p = hWndNewParent; p;) {
    // A cycle would make the walk in IsWindowVisible and the recursion in MoveBy endless.
    if (p == hWndChild) return nullptr;
    const Window* pw = Find(t, p);
    p = pw ? pw->parent : nullptr;
  }
  HWND old = w->parent;
  // The window keeps its place relative to the parent's client area.
  POINT oldOrigin = ParentOrigin(t, *w);
  // The old origin had to be read before this, since ParentOrigin goes by the parent stored in the
  // window.
  w->parent = hWndNewParent;
  POINT newOrigin = ParentOrigin(t, *w);
  // A child at 110,70 that goes from a parent at 100,50 to one at 300,200 shifts by 200,150 to
  // 310,220, and its own children go along.
  MoveBy(t, hWndChild, newOrigin.x - oldOrigin.x, newOrigin.y - oldOrigin.y);
  return old;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return nullptr;
  if (uCmd == GW_OWNER) return w->owner;
  // Answers the child that was created first, whatever the stacking order; commands other than
  // these two give null.
  if (uCmd == GW_CHILD) {
    const Window* best = nullptr;
    HWND found = nullptr;
    for (auto& [handle, other] : t.windows)
      if (other.parent == hWnd && (!best || other.order < best->order)) {
        best = &other;
        found = reinterpret_cast<HWND>(handle);
      }
    return found;
  }
  return nullptr;
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return 0;
  // This index reads the owner, not the parent, although GetParent prefers the parent.
  if (nIndex == GWL_HWNDPARENT) return reinterpret_cast<LONG_PTR>(w->owner);
  if (nIndex == GWLP_USERDATA) return w->userData;
  if (nIndex == GWL_STYLE) {
    // The style is put together from the present state on each call and not stored, so it follows
    // ShowWindow, EnableWindow and SetParent.
    DWORD style = 0;
    if (w->parent) style |= WS_CHILD;
    if (w->visible) style |= WS_VISIBLE;
    if (!w->enabled) style |= WS_DISABLED;
    if (w->minimized) style |= WS_MINIMIZE;
    if (w->maximized) style |= WS_MAXIMIZE;
    return static_cast<LONG_PTR>(static_cast<LONG>(style));
  }
  return 0;
}

// Only the owner and the user data can be written; other indexes, the style among them, change
// nothing. The answer is the old value, so 0 can mean either a refusal or an old value of 0.
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return 0;
  if (nIndex == GWL_HWNDPARENT) {
    HWND owner = reinterpret_cast<HWND>(dwNewLong);
    // An owner must be another live window, or null to remove it.
    if (owner == hWnd || (owner && !Find(t, owner))) return 0;
    LONG_PTR old = reinterpret_cast<LONG_PTR>(w->owner);
    w->owner = owner;
    return old;
  }
  if (nIndex == GWLP_USERDATA) {
    const LONG_PTR old = w->userData;
    w->userData = dwNewLong;
    return old;
  }
  return 0;
}

// Returns the low 32 bits, so wider user data does not pass through whole.
LONG GetWindowLongW(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex)); }

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  // Handles of the stand-in fit in 32 bits, so an owner passes through LONG.
  LONG_PTR v = nIndex == GWL_HWNDPARENT ? static_cast<LONG_PTR>(static_cast<ULONG>(dwNewLong)) : dwNewLong;
  return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, v));
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // A null text clears the title.
  w->title = lpString ? lpString : L"";
  return TRUE;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  // Emptied before the lookup, so an unknown window leaves a terminated empty text.
  lpString[0] = 0;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return 0;
  // One place is kept for the zero: "Hello" with nMaxCount 4 gives "Hel" and the answer 3.
  int n = std::min(static_cast<int>(w->title.size()), nMaxCount - 1);
  std::wmemcpy(lpString, w->title.data(), static_cast<std::size_t>(n));
  lpString[n] = 0;
  return n;
}

// Counted without the terminating zero, so a buffer for GetWindowTextW needs one more character.
int GetWindowTextLengthW(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  return w ? static_cast<int>(w->title.size()) : 0;
}

BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
  if (!lpString) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return FALSE;
  // Replaces an earlier value of the same name. Only the handle is kept: when the window goes, the
  // entry goes, and nothing here releases what it refers to.
  w->props[lpString] = hData;
  return TRUE;
}

HANDLE GetPropW(HWND hWnd, LPCWSTR lpString) {
  if (!lpString) return nullptr;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  const Window* w = Find(t, hWnd);
  if (!w) return nullptr;
  auto it = w->props.find(lpString);
  return it == w->props.end() ? nullptr : it->second;
}

// Hands the value back as it drops the entry, so the caller can release it. Null can mean a
// missing entry or a stored null.
HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString) {
  if (!lpString) return nullptr;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  Window* w = Find(t, hWnd);
  if (!w) return nullptr;
  auto it = w->props.find(lpString);
  if (it == w->props.end()) return nullptr;
  HANDLE v = it->second;
  w->props.erase(it);
  return v;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  auto& t = T();
  std::lock_guard lock(t.mutex);
  *lpPoint = t.cursor;
  return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  // The system cursors' ids, 32512 (arrow) to 32651 (help), are resource
  // numbers, not texts; each id is its own handle.
  const auto id = reinterpret_cast<std::uintptr_t>(lpCursorName);
  // Only system cursors are served, so a module handle or an id outside the range gives null.
  if (hInstance || id < 32512 || id > 32651) return nullptr;
  return reinterpret_cast<HCURSOR>(id);
}

// Records the cursor and answers the previous one; the handle is not checked, and null is stored
// like any other.
HCURSOR SetCursor(HCURSOR hCursor) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  HCURSOR previous = t.cursorShown;
  t.cursorShown = hCursor;
  return previous;
}

HCURSOR GetCursor() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return t.cursorShown;
}

LPARAM GetMessageExtraInfo() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return t.messageExtraInfo;
}

BOOL SetCursorPos(int X, int Y) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // The position is kept as given, without limiting it to a monitor.
  t.cursor = POINT{X, Y};
  return TRUE;
}

HWND GetForegroundWindow() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return t.foreground;
}

// There is no separate active window; the foreground one stands in for it.
HWND GetActiveWindow() { return GetForegroundWindow(); }

HWND GetFocus() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // Destroying a window leaves the stored focus behind, so it counts only while the window is
  // still in the table.
  return t.focus && Find(t, t.focus) ? t.focus : nullptr;
}

HWND SetFocus(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // Null is allowed and takes the focus away; an unknown handle leaves it as it was.
  if (hWnd && !Find(t, hWnd)) return nullptr;
  HWND old = t.focus && Find(t, t.focus) ? t.focus : nullptr;
  t.focus = hWnd;
  return old;
}

namespace {
// Appends descendants depth first, siblings in creation order: a parent with children A and B,
// where A has a child C, gives A, C, B. The caller holds the lock.
void ChildrenOf(Table& t, HWND hParent, std::vector<HWND>* pOut) {
  std::vector<std::pair<std::uint64_t, HWND>> children;
  for (auto& [handle, other] : t.windows)
    if (other.parent == hParent) children.emplace_back(other.order, reinterpret_cast<HWND>(handle));
  std::sort(children.begin(), children.end());
  for (const auto& [order, h] : children) {
    pOut->push_back(h);
    ChildrenOf(t, h, pOut);
  }
}
}  // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  std::vector<HWND> children;
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    // Null is no window here, so it is refused and does not stand for the top-level windows.
    if (!Find(t, hWndParent)) return FALSE;
    // A snapshot: windows created by the procedure are not visited, and those it destroys are
    // skipped by the check below.
    ChildrenOf(t, hWndParent, &children);
  }
  // The procedure runs outside the lock: it may ask about the windows.
  for (HWND h : children)
    if (IsWindow(h) && !lpEnumFunc(h, lParam)) break;
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* lpdwProcessId) {
  DWORD pid = 0;
  bool bFound = false;
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    if (const Window* w = Find(t, hWnd)) {
      pid = w->processId;
      bFound = true;
    }
  }
  // Asked after the lock is released. A window that is not found keeps the 0.
  if (bFound && pid == 0) pid = GetCurrentProcessId();
  if (lpdwProcessId) *lpdwProcessId = pid;
  // No thread ids are kept, so the return value is 0 even for a known window; the process id is
  // the useful result.
  return 0;
}

BOOL SetForegroundWindow(HWND hWnd) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // Only a live window is accepted, so null cannot clear the foreground window.
  if (!Find(t, hWnd)) return FALSE;
  t.foreground = hWnd;
  return TRUE;
}

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) {
  if (!lprc) return FALSE;
  *lprc = RECT{};
  return TRUE;
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (!lprcDst || !lprcSrc) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* lprc) {
  // Null, a zero width or height, and reversed edges all count as empty.
  return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b ? TRUE : FALSE; }

BOOL PtInRect(const RECT* lprc, POINT pt) {
  // Left and top edges belong to the rectangle, right and bottom do not: from 0 to 10, 9 is inside
  // and 10 is outside.
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom ? TRUE : FALSE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left += dx;
  lprc->right += dx;
  lprc->top += dy;
  lprc->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  // Each side moves by the amount, so dx 5 makes the rectangle 10 wider; negative amounts shrink
  // it.
  lprc->left -= dx;
  lprc->right += dx;
  lprc->top -= dy;
  lprc->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return FALSE;
  // Built in a local, so the destination may be one of the sources. Spans 0 to 10 and 5 to 20 meet
  // in 5 to 10; 0 to 10 and 10 to 20 only touch and count as empty.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *lprcDst = RECT{};
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
  if (!lprcDst || !a || !b) return FALSE;
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *lprcDst = RECT{};
    return FALSE;
  }
  // An empty rectangle is left out, otherwise its coordinates would stretch the result, for
  // example towards 0,0.
  if (ea) *lprcDst = *b;
  else if (eb) *lprcDst = *a;
  else
    *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
  return TRUE;
}

namespace lx::plat {

// Adds a window and answers its handle, or null if the named parent or owner is not alive. The
// rectangle is given relative to the parent and stored in screen coordinates.
HWND CreateHostWindow(const WindowParams& params) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  if (params.parent && !Find(t, params.parent)) return nullptr;
  if (params.owner && !Find(t, params.owner)) return nullptr;
  Window w;
  w.order = t.nextOrder++;
  // Starts at the creation number, so windows that were not reordered stack with the newest on
  // top.
  w.z = static_cast<double>(w.order);
  w.title = params.title;
  w.parent = params.parent;
  w.owner = params.owner;
  w.visible = params.visible;
  w.processId = params.processId;
  w.rect = params.rect;
  // Reversed edges become a zero size, so a stored width or height is not negative.
  if (w.rect.right < w.rect.left) w.rect.right = w.rect.left;
  if (w.rect.bottom < w.rect.top) w.rect.bottom = w.rect.top;
  POINT origin = ParentOrigin(t, w);
  OffsetRect(&w.rect, origin.x, origin.y);
  std::uintptr_t handle = t.nextHandle;
  t.nextHandle += 4;
  t.windows.emplace(handle, std::move(w));
  return reinterpret_cast<HWND>(handle);
}

std::vector<HWND> WindowsInZOrder(HWND parent) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  std::vector<std::pair<double, HWND>> all;
  for (const auto& [h, w] : t.windows) {
    // Negated so that the ascending sort puts the topmost first: heights 3 and 1 sort as -3 and
    // -1. Equal heights fall back to the handle.
    if (w.parent == parent) all.emplace_back(-w.z, reinterpret_cast<HWND>(h));
  }
  std::sort(all.begin(), all.end());
  std::vector<HWND> out;
  for (const auto& [z, h] : all) out.push_back(h);
  return out;
}

// A snapshot in creation order that holds children and owned windows too; a handle in it may die
// before the caller uses it.
std::vector<HWND> LiveWindows() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  std::vector<std::pair<std::uint64_t, HWND>> all;
  for (auto& [handle, w] : t.windows) all.emplace_back(w.order, reinterpret_cast<HWND>(handle));
  std::sort(all.begin(), all.end());
  std::vector<HWND> out;
  for (auto& [order, h] : all) out.push_back(h);
  return out;
}

void SetMessageExtraInfo(LPARAM lExtra) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  t.messageExtraInfo = lExtra;
}

void AddWindowDestroyedListener(std::function<void(HWND)> fnListener) {
  // An empty function is dropped, as calling it would throw. Listeners stay for the life of the
  // program, also across ResetWindows.
  if (fnListener) DestroyedListeners().push_back(std::move(fnListener));
}

// Empties the table without telling the destroy listeners. The handle and creation counters run
// on, so handles from before the reset stay unknown.
void ResetWindows() {
  {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    t.windows.clear();
    t.mainDialog = nullptr;
    t.playerDialog = nullptr;
    t.foreground = nullptr;
    t.focus = nullptr;
    t.cursor = POINT{};
    t.cursorShown = nullptr;
    t.messageExtraInfo = 0;
  }
  // Called after the lock is released: it takes the class table's lock, and GetCapture takes the
  // two locks in the opposite order.
  ResetWindowClasses();
}

// Creates whichever of the two host windows is missing and answers the main one, so a second call
// while both live changes nothing.
HWND CreateHostDialogs() {
  HWND main = GetHostMainDialog();
  if (!main) {
    WindowParams p;
    p.title = L"Mivo";
    p.rect = RECT{0, 0, 1280, 800};
    p.visible = true;
    main = CreateHostWindow(p);
    auto& t = T();
    // Locked only now, because CreateHostWindow takes the same mutex itself.
    std::lock_guard lock(t.mutex);
    t.mainDialog = main;
    t.foreground = main;
  }
  if (!GetHostPlayerDialog()) {
    WindowParams p;
    p.title = L"MivoPlayer";
    p.rect = RECT{0, 0, 1280, 800};
    // Owned by the main window, so it is destroyed along with it, and GetParent answers the main
    // window for it.
    p.owner = main;
    HWND player = CreateHostWindow(p);
    auto& t = T();
    std::lock_guard lock(t.mutex);
    t.playerDialog = player;
  }
  return main;
}

HWND GetHostMainDialog() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return t.mainDialog;
}

HWND GetHostPlayerDialog() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  return t.playerDialog;
}

}  // namespace lx::plat
