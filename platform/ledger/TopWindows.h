#pragma once
// The host's top-level windows as the business module names them: the
// window now on top and the movie-theatre player dialog. The main and player
// dialogs come from the window stand-in (business::GetMivoDlgHwnd,
// business::GetMivoPlayerDlgHwnd).
#include "win/Windows.h"

namespace business {

// The window on top of the host: the main dialog unless the host (or a test)
// put another one there; null before the host made its dialogs.
HWND GetMivoTopWindow();
// The movie-theatre player dialog; null while there is none.
HWND GetMivoMovieTheaterPlayerDlgHwnd();

}  // namespace business

namespace lx::plat {

// Null goes back to the main dialog.
void SetMivoTopWindow(HWND hWnd);
void SetMivoMovieTheaterPlayerDlg(HWND hWnd);
// Also done by every reset of the UI loop.
void ResetTopWindows();

}  // namespace lx::plat
