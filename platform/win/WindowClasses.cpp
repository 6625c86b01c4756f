/*
 * Keeps a table of window classes and notes which class each window was made of, so that a message
 * can find its procedure. CreateWindowExW makes the window in the separate window table, notes its
 * class here and then sends WM_CREATE. SendMessageW goes from window to class name to procedure.
 * One mutex guards the whole table, and it is released before a window procedure runs. A listener
 * drops the notes of destroyed windows.
 */
#include "win/WindowClasses.h"

#include "win/WindowEvents.h"

#include <map>
#include <mutex>
#include <set>

namespace {

struct ClassTable {
  std::mutex mutex;
  std::map<std::wstring, WNDCLASSEXW> classes;
  std::map<HWND, std::wstring> windowClass;
  std::set<HWND> messageOnly;
  HWND capture = nullptr;
  DWORD lastError = 0;
};

// Allocated once and not deleted, so the table stays usable while other static objects are torn
// down at exit.
ClassTable& C() {
  static ClassTable* table = new ClassTable;
  return *table;
}

// A destroyed window's class and message-only mark go with it.
const bool g_destroyHooked = (lx::plat::AddWindowDestroyedListener([](HWND hWnd) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  c.windowClass.erase(hWnd);
  c.messageOnly.erase(hWnd);
  // Keeps the capture from naming a window that is gone.
  if (c.capture == hWnd) c.capture = nullptr;
}), true);

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* pClass) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  if (!pClass || !pClass->lpszClassName || !pClass->lpfnWndProc) {
    c.lastError = 87;  // invalid parameter
    return 0;
  }
  if (c.classes.count(pClass->lpszClassName)) {
    c.lastError = ERROR_CLASS_ALREADY_EXISTS;
    return 0;
  }
  WNDCLASSEXW kept = *pClass;
  // The caller's name buffer may not outlive the call, so the stored pointer is dropped;
  // GetClassInfoExW puts its own caller's pointer in its place.
  kept.lpszClassName = nullptr;  // the key keeps the name
  c.classes.emplace(pClass->lpszClassName, kept);
  c.lastError = 0;
  return static_cast<ATOM>(c.classes.size());
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // Windows of the class keep their note of its name. SendMessageW answers 0 for them until a
  // class of that name is registered again, and then uses the new procedure.
  return lpClassName && c.classes.erase(lpClassName) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR lpszClass, WNDCLASSEXW* pClass) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  auto it = lpszClass ? c.classes.find(lpszClass) : c.classes.end();
  if (it == c.classes.end() || !pClass) return FALSE;
  *pClass = it->second;
  pClass->lpszClassName = lpszClass;
  return TRUE;
}

// The value is shared by all threads; in this table only RegisterClassExW and the reset write it,
// and a successful registration sets it to 0.
DWORD GetLastError() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  return c.lastError;
}

HWND CreateWindowExW(DWORD, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HANDLE, HINSTANCE, void*) {
  auto& c = C();
  {
    std::lock_guard lock(c.mutex);
    if (!lpClassName || !c.classes.count(lpClassName)) return nullptr;
  }
  lx::plat::WindowParams p;
  p.title = lpWindowName ? lpWindowName : L"";
  // Position and size become edges: X 10 with width 100 gives left 10 and right 110.
  p.rect = {X, Y, X + nWidth, Y + nHeight};
  const bool bMessageOnly = hWndParent == HWND_MESSAGE;
  if (bMessageOnly) {
    p.rect = {};  // never shown, never found by FindWindowW
  } else if (dwStyle & WS_CHILD) {
    p.parent = hWndParent;
  } else {
    // For a window without WS_CHILD the same argument names the owner, so its coordinates are not
    // shifted by that window's position.
    p.owner = hWndParent;
  }
  p.visible = !bMessageOnly && (dwStyle & WS_VISIBLE) != 0;
  HWND h = lx::plat::CreateHostWindow(p);
  if (!h) return nullptr;
  {
    std::lock_guard lock(c.mutex);
    // Must be noted before WM_CREATE goes out, because SendMessageW finds the procedure through
    // this entry.
    c.windowClass[h] = lpClassName;
    if (bMessageOnly) c.messageOnly.insert(h);
  }
  // Sent with the lock released, since the procedure may call functions here that take it. Its
  // answer is not looked at.
  SendMessageW(h, WM_CREATE, 0, 0);
  return h;
}

// Does nothing by default: every message is answered with 0.
LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hWnd, uMsg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The pointer is copied out under the lock and called after it, so a procedure may itself send
  // messages or create windows.
  WNDPROC proc = nullptr;
  {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    auto w = c.windowClass.find(hWnd);
    if (w == c.windowClass.end()) return 0;
    auto k = c.classes.find(w->second);
    if (k == c.classes.end()) return 0;
    proc = k->second.lpfnWndProc;
  }
  return IsWindow(hWnd) && proc ? proc(hWnd, uMsg, wParam, lParam) : 0;
}

HWND GetCapture() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // IsWindow takes the window table's lock while this one is held. Code that holds the window
  // table's lock must therefore not call into this table, or the two could deadlock.
  if (c.capture && !IsWindow(c.capture)) c.capture = nullptr;
  return c.capture;
}

HWND SetCapture(HWND hWnd) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  HWND previous = c.capture;
  // The handle is not checked here; GetCapture drops it if it is no live window. Null clears the
  // capture.
  c.capture = hWnd;
  return previous;
}

BOOL ReleaseCapture() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  c.capture = nullptr;
  return TRUE;
}

namespace lx::plat {

bool IsMessageOnlyWindow(HWND hWnd) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  return c.messageOnly.count(hWnd) != 0;
}

std::wstring WindowClassName(HWND hWnd) {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  auto w = c.windowClass.find(hWnd);
  return w == c.windowClass.end() ? std::wstring() : w->second;
}

std::size_t WindowsOfClasses() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // A message-only window made of a class counts twice, once in each container.
  return c.windowClass.size() + c.messageOnly.size();
}

// Clears only the notes; the windows themselves belong to the window table, which ResetWindows
// empties before it calls this.
void ResetWindowClasses() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  c.classes.clear();
  c.windowClass.clear();
  c.messageOnly.clear();
  c.capture = nullptr;
  c.lastError = 0;
}

}  // namespace lx::plat
