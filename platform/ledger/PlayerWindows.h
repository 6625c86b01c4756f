#pragma once
// The host's player windows as the inline player sees them: sub-windows of
// the main player by number, the main dialog's framework window, keeping a
// pop-up of the main dialog out of the topmost band, the log upload and the
// main player's Direct2D level and windowless flag (its player kind is
// MainPlayer.h's IsMainPlayerEnablePlxPlayer). Calls are recorded for tests.
#include <string>
#include <vector>

#include "win/Windows.h"

struct IPwWindow;

namespace business {

// The main dialog's framework window with a reference: the one given to
// SetMivoDlgIPwWnd, else one bound to the main dialog (null without a main
// dialog).
IPwWindow* GetMivoDlgIPwWnd();
// Keeps hWnd above the main dialog but below the client's topmost windows.
void BringMivoDlgPopupWindowNotTopMost(HWND hWnd);
// Starts the host's log upload; TRUE when it was started.
BOOL RunUploadLogProcess(HWND hParent, BOOL bSilent, LPCWSTR szModule, int nKind, LPCSTR szFile, int nLine,
                         LPCWSTR szFunction, int nFlag, LPCWSTR szText1, LPCWSTR szText2);
int GetCurrentEnableDirect2DLevel();
BOOL IsMainPlayerEnableWindowlessMode();

}  // namespace business

// A sub-window of the host's main player by number (null when it has none).
HWND Lx_GetPlayerSubWindow(int nIndex);

namespace lx::plat {

void SetPlayerSubWindow(int nIndex, HWND hWnd);
void SetMivoDlgIPwWnd(IPwWindow* pWnd);
void SetMainPlayerFlags(int nDirect2DLevel, bool bWindowless);
// "BringMivoDlgPopupWindowNotTopMost", "RunUploadLogProcess CFunc::Name", in order.
std::vector<std::wstring> PlayerWindowCalls();
void ResetPlayerWindows();

}  // namespace lx::plat
