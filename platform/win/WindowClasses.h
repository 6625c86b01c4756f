#pragma once
// Window classes with a window procedure, windows made of them, messages
// sent to the procedure and the mouse capture, over the window stand-in.
#include <string>
#include <vector>

#include "win/Windows.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using ATOM = WORD;

struct WNDCLASSEXW {
  UINT cbSize = sizeof(WNDCLASSEXW);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HANDLE hIcon = nullptr;
  HANDLE hCursor = nullptr;
  HANDLE hbrBackground = nullptr;
  LPCWSTR lpszMenuName = nullptr;
  LPCWSTR lpszClassName = nullptr;
  HANDLE hIconSm = nullptr;
};

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000u;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000u;

// 0 with GetLastError() == ERROR_CLASS_ALREADY_EXISTS when the name is taken.
ATOM RegisterClassExW(const WNDCLASSEXW* pClass);
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
// The settings a class was registered with (its name pointer set to lpszClass); FALSE for an unknown class.
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, WNDCLASSEXW* pClass);
DWORD GetLastError();
// A window of a registered class; its procedure gets WM_CREATE before this
// returns. Null for an unknown class. Coordinates of a child are relative to
// its parent.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HANDLE hMenu, HINSTANCE hInstance, void* lpParam);
LRESULT DefWindowProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure; 0 for a window without one.
LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The ANSI form: the same call (no message here carries text).
LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

HWND GetCapture();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();

// SetWindowPos insert-after values.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
// The parent of a message-only window: never shown, never enumerated.
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(-3);

namespace lx::plat {

// The windows of one parent (null: the top-level windows), topmost first.
// SetWindowPos without SWP_NOZORDER moves a window directly below its
// insert-after window, or to the top or the bottom.
std::vector<HWND> WindowsInZOrder(HWND parent);
bool IsMessageOnlyWindow(HWND hWnd);
// The class a window was made of ("" for windows made otherwise).
std::wstring WindowClassName(HWND hWnd);
// How many notes of windows made of a class (the class, the message-only
// mark) are kept; a destroyed window's go with it.
std::size_t WindowsOfClasses();
// Forgets the classes, the class of each window and the capture.
void ResetWindowClasses();

}  // namespace lx::plat
