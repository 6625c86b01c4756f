#pragma once
// Repaints of window elements. A window whose frame-notify flag is set tells
// its message listeners about every repaint with message 943, carrying the
// repainted rectangle in device pixels (nParam1: a const RECT*, valid during
// the call). Invalidating such a window repaints it once on the next turn of
// the UI loop, however often it was invalidated before. A window without the
// flag repaints silently.
#include "pw/PwKinds.h"
#include "pw/PwSlots.h"

namespace PwMsg {
constexpr UINT FramePainted = 943;  // nParam1 const RECT* (device pixels)
}  // namespace PwMsg

namespace PwSlot {
constexpr LONG WindowFrameNotify = 281;  // window: 1 sends 943 on every repaint
}  // namespace PwSlot

namespace Util::Pw {
// Marks the whole window for repainting; nFlags is the callers' (0).
HRESULT InvalidateWindow(IPwWindow* pWindow, LONG nFlags);
HRESULT SetWindowFrameNotify(IPwWindow* pWindow, BOOL bNotify);
BOOL GetWindowFrameNotify(IPwWindow* pWindow);
}  // namespace Util::Pw

namespace lx::plat {
// Repaints done so far (each one 943 when notified), for tests.
int PwRepaintCount();
}  // namespace lx::plat
