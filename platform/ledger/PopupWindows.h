#pragma once
// The host's pop-up bookkeeping: pop-up windows registered with the main
// dialog, the modal state the plug-in announces around its modal runs, and
// the common values it sets for the host with a notice. Every call is
// recorded for tests.
#include <string>
#include <vector>

#include "com/Unknown.h"
#include "win/Windows.h"

namespace business {

// A pop-up of the main dialog: the host hides and moves it with the dialog.
// Adding a window twice keeps one entry; removing an unknown one does nothing.
void AddMivoDlgPopupWindow(HWND hWnd);
void RemoveMivoDlgPopupWindow(HWND hWnd);

// Whether a modal window of the plug-in runs now.
void SetRunInModalWindow(BOOL bRun);
BOOL IsInModalWindow();

// Sets a common value of the client; nFlag 1 tells the host's listeners.
// The observer, when given, hears the change (none of the callers gives one).
// GetCommonInfoRef (ledger/CommonInfo.h) reads the value afterwards.
void SetCommonInfo(LPCWSTR szKey, LPCWSTR szValue, int nFlag, IUnknown* pObserver);

}  // namespace business

namespace lx::plat {

// The registered pop-ups, in registration order.
std::vector<HWND> MivoDlgPopupWindows();
// Every call in order: "AddMivoDlgPopupWindow", "RemoveMivoDlgPopupWindow",
// "SetRunInModalWindow 1", "SetCommonInfo OnShowModalWindow=1 (1)".
std::vector<std::wstring> PopupWindowCalls();
// The last value SetCommonInfo set for a key ("" when none).
std::wstring CommonInfoValue(const std::wstring& key);
void ResetPopupWindows();

}  // namespace lx::plat
