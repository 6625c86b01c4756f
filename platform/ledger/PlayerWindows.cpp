/*
 * Keeps the host's player window state behind one mutex: sub-window handles, two main player
 * flags, a record of calls and a cached framework window for the main dialog. Setters in lx::plat
 * fill in what the business functions report. The framework window is either given from outside or
 * made on first demand, and a self-made one is replaced when the main dialog changes.
 */
#include "ledger/PlayerWindows.h"

#include <map>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "ledger/Business.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "win/WindowClasses.h"

namespace {

std::mutex g_mutex;
std::map<int, HWND> g_subWindows;
CComPtr<IPwWindow> g_dlgWnd;
// Decides whether the cached window is tested against the dialog: a given one is returned as it
// is, even without a main dialog.
bool g_dlgWndGiven = false;  // set by SetMivoDlgIPwWnd, not made here
std::vector<std::wstring> g_calls;
int g_d2dLevel = 0;
bool g_windowless = false;

const bool g_resetHooked =
    (lx::plat::UiLoop::Instance().AddResetHook([] { lx::plat::ResetPlayerWindows(); }), true);

// Takes g_mutex itself, which is not recursive, so call it only while the lock is not held.
void Record(const std::wstring& call) {
  std::lock_guard lock(g_mutex);
  g_calls.push_back(call);
}

}  // namespace

namespace business {

IPwWindow* GetMivoDlgIPwWnd() {
  HWND hDlg = GetMivoDlgHwnd();
  {
    std::lock_guard lock(g_mutex);
    HWND hBound = nullptr;
    if (g_dlgWnd && !g_dlgWndGiven) g_dlgWnd->GetNativeWindow(&hBound);
    // A self-made window is reused only while it is bound to the present dialog and that handle is
    // still alive. IsWindow also rules out the case where both handles are null and would compare
    // equal.
    if (g_dlgWndGiven || (g_dlgWnd && hBound == hDlg && IsWindow(hDlg))) {
      if (g_dlgWnd) g_dlgWnd->AddRef();
      return g_dlgWnd.p;
    }
    g_dlgWnd.Release();
  }
  // The host's main dialog carries its framework window from its start.
  if (!hDlg || !IsWindow(hDlg)) return nullptr;
  CComPtr<IPwWindow> spWnd;
  // Creation and binding run without the lock, so other calls are not held up and calls back into
  // this code cannot block on it.
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spWnd.p)) || !spWnd ||
      FAILED(spWnd->BindNativeWindow(hDlg)))
    return nullptr;
  std::lock_guard lock(g_mutex);
  // Another thread may have stored a window meanwhile; that one is kept, and spWnd lets go of the
  // spare on return.
  if (!g_dlgWnd) g_dlgWnd = spWnd;
  // This reference belongs to the caller, beside the one the cache holds.
  g_dlgWnd->AddRef();
  return g_dlgWnd.p;
}

void BringMivoDlgPopupWindowNotTopMost(HWND hWnd) {
  Record(L"BringMivoDlgPopupWindowNotTopMost");
  // Directly above the main dialog in the z-order, below whatever was
  // raised over the dialog.
  HWND hDlg = GetMivoDlgHwnd();
  if (!IsWindow(hWnd) || !IsWindow(hDlg)) return;
  const auto order = lx::plat::WindowsInZOrder(nullptr);
  // Ends up as the window just above the dialog, with hWnd itself left out because a window cannot
  // be placed after itself. For the order A, hWnd, B, dialog it becomes B, so hWnd lands between B
  // and the dialog. With nothing else above the dialog it stays HWND_TOP.
  HWND above = HWND_TOP;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == hDlg) break;
    if (order[i] != hWnd) above = order[i];
  }
  SetWindowPos(hWnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL RunUploadLogProcess(HWND, BOOL, LPCWSTR, int, LPCSTR, int, LPCWSTR szFunction, int, LPCWSTR, LPCWSTR) {
  Record(std::wstring(L"RunUploadLogProcess ") + (szFunction ? szFunction : L""));
  return TRUE;
}

int GetCurrentEnableDirect2DLevel() {
  std::lock_guard lock(g_mutex);
  return g_d2dLevel;
}

BOOL IsMainPlayerEnableWindowlessMode() {
  std::lock_guard lock(g_mutex);
  return g_windowless;
}

}  // namespace business

HWND Lx_GetPlayerSubWindow(int nIndex) {
  std::lock_guard lock(g_mutex);
  auto it = g_subWindows.find(nIndex);
  // A handle whose window has been destroyed is reported as null, though its entry stays in the
  // map.
  return it == g_subWindows.end() || !IsWindow(it->second) ? nullptr : it->second;
}

namespace lx::plat {

void SetPlayerSubWindow(int nIndex, HWND hWnd) {
  std::lock_guard lock(g_mutex);
  g_subWindows[nIndex] = hWnd;
}

void SetMivoDlgIPwWnd(IPwWindow* pWnd) {
  std::lock_guard lock(g_mutex);
  g_dlgWnd = pWnd;
  // Passing null drops the given window and returns GetMivoDlgIPwWnd to making its own.
  g_dlgWndGiven = pWnd != nullptr;
}

void SetMainPlayerFlags(int nDirect2DLevel, bool bWindowless) {
  std::lock_guard lock(g_mutex);
  g_d2dLevel = nDirect2DLevel;
  g_windowless = bWindowless;
}

std::vector<std::wstring> PlayerWindowCalls() {
  std::lock_guard lock(g_mutex);
  return g_calls;
}

void ResetPlayerWindows() {
  std::lock_guard lock(g_mutex);
  g_subWindows.clear();
  g_dlgWnd.Release();
  g_dlgWndGiven = false;
  g_calls.clear();
  g_d2dLevel = 0;
  g_windowless = false;
}

}  // namespace lx::plat
