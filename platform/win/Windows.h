#pragma once
// Native windows of the host: geometry types, window handles and the user32
// calls the plug-in makes on them. A handle names a window object of this
// stand-in; a destroyed or unknown handle is simply not a window.
#include <string>
#include <vector>

#include "com/Types.h"

typedef struct tagRECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
} RECT;
typedef struct tagPOINT {
  LONG x = 0;
  LONG y = 0;
} POINT;
typedef struct tagSIZE {
  LONG cx = 0;
  LONG cy = 0;
} SIZE;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HANDLE = void*;

// ShowWindow commands.
// Activation states (the low word of an activation message).
constexpr int WA_INACTIVE = 0;
constexpr int WA_ACTIVE = 1;
constexpr int WA_CLICKACTIVE = 2;
// System commands (masked with 0xFFF0).
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_RESTORE = 0xF120;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Window styles kept by the stand-in.
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_MINIMIZE = 0x20000000u;
constexpr DWORD WS_MAXIMIZE = 0x01000000u;
constexpr DWORD WS_POPUP = 0x80000000u;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// Get/SetWindowLong indexes.
constexpr int GWL_STYLE = -16;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWLP_USERDATA = -21;

// GetWindow relations.
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL DestroyWindow(HWND hWnd);

// Window rectangle in screen coordinates; the client area is the whole window.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// Coordinates of a child window are relative to its parent's client area.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);

HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetWindow(HWND hWnd, UINT uCmd);
// GWL_HWNDPARENT sets or reads the owner, GWL_STYLE reads the style bits,
// GWLP_USERDATA the window's own value.
LONG GetWindowLongW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);

// Window properties: a null value is stored like any other (SetPropW with
// null does not remove the property; RemovePropW does).
BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData);
HANDLE GetPropW(HWND hWnd, LPCWSTR lpString);
HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString);

// The pointer position in screen coordinates; tests and the host move it.
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
// System cursors: LoadCursorW with no instance and a system id (IDC_ARROW
// and the others from 32512 on) answers that cursor's one handle, null
// otherwise; SetCursor makes it the shown cursor and answers the one shown
// before (null at start).
using HCURSOR = HANDLE;
inline LPCWSTR const IDC_ARROW = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32512));
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// The extra information of the input message being handled: 0 for mouse
// input; touch and pen input carry the signature 0xFF515700 in the upper 24
// bits. Tests and the host set it (lx::plat::SetMessageExtraInfo).
LPARAM GetMessageExtraInfo();

HWND GetForegroundWindow();
// The window with the keyboard focus (null for none); SetFocus answers the
// one that had it, or null when the window does not exist.
HWND GetFocus();
HWND SetFocus(HWND hWnd);
// Every child window below hWndParent (all levels, depth first in creation
// order) until the procedure answers FALSE.
using WNDENUMPROC = BOOL (*)(HWND hWnd, LPARAM lParam);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
// The process the window belongs to (the thread id is not kept: 0).
DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* lpdwProcessId);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b);

namespace lx::plat {

struct WindowParams {
  std::wstring title;
  RECT rect;            // screen coordinates, or parent-client ones for a child
  HWND parent = nullptr;  // a child window when set
  HWND owner = nullptr;
  bool visible = false;
  DWORD processId = 0;  // 0: this process
};

// Creates a window of the stand-in; the handle stays unique for the process.
HWND CreateHostWindow(const WindowParams& params);
// Every live window, in creation order.
std::vector<HWND> LiveWindows();
// Destroys every window and forgets the dialogs, the foreground window,
// the pointer position and the message extra information.
void ResetWindows();
void SetMessageExtraInfo(LPARAM lExtra);

// The host's main dialog and player dialog. CreateHostDialogs makes both
// when they do not exist (main dialog 0,0 1280x800 visible; player dialog
// owned by it, hidden) and answers the main dialog.
HWND CreateHostDialogs();
HWND GetHostMainDialog();
HWND GetHostPlayerDialog();

}  // namespace lx::plat
