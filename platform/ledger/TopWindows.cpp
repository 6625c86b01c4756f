/*
 * Holds two window handles in unlocked globals; the getters test each with IsWindow, so a handle
 * whose window is gone counts as unset.
 */
#include "ledger/TopWindows.h"

#include "basalt/UiLoop.h"

namespace {

HWND g_hTopWindow = nullptr;
HWND g_hMovieTheaterPlayerDlg = nullptr;

// The comma expression adds the hook during static initialisation, so no start-up call is needed.
const bool g_resetHooked = (lx::plat::UiLoop::Instance().AddResetHook([] { lx::plat::ResetTopWindows(); }), true);

}  // namespace

namespace business {

HWND GetMivoTopWindow() {
  if (g_hTopWindow && IsWindow(g_hTopWindow)) return g_hTopWindow;
  return lx::plat::GetHostMainDialog();
}

HWND GetMivoMovieTheaterPlayerDlgHwnd() {
  return g_hMovieTheaterPlayerDlg && IsWindow(g_hMovieTheaterPlayerDlg) ? g_hMovieTheaterPlayerDlg : nullptr;
}

}  // namespace business

namespace lx::plat {

void SetMivoTopWindow(HWND hWnd) { g_hTopWindow = hWnd; }
void SetMivoMovieTheaterPlayerDlg(HWND hWnd) { g_hMovieTheaterPlayerDlg = hWnd; }

void ResetTopWindows() {
  g_hTopWindow = nullptr;
  g_hMovieTheaterPlayerDlg = nullptr;
}

}  // namespace lx::plat
