#pragma once
// Forgetting a window's Direct2D level (the counterpart of
// SetHwndMaxDirect2DLevel in PwUtil.h).
#include "win/Windows.h"

namespace Util::Pw {
// S_FALSE when no level was set.
HRESULT RemoveHwndMaxDirect2DLevelFlag(HWND hWnd);
}  // namespace Util::Pw
