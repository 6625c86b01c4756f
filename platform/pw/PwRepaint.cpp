/*
 * Merges repeated invalidations of a window into one queued repaint. InvalidateWindow keys the
 * window by its IPwElement pointer in g_pending and posts a task; the task removes the key, paints
 * what is pending and, if the window's slot asks for it, dispatches the frame message. The set and
 * the counter are shared state that a UI loop reset clears.
 */
#include "pw/PwRepaint.h"

#include <set>

#include "basalt/UiLoop.h"
#include "pw/PwNode.h"
#include "pw/PwPaint.h"
#include "pw/PwUtil.h"

namespace {

// Windows with a repaint queued (identity only; the queued task holds a reference).
std::set<IPwElement*> g_pending;
int g_nRepaints = 0;

// A key left behind after a reset would make every later InvalidateWindow return S_FALSE without
// posting.
const bool g_resetHooked = (lx::plat::UiLoop::Instance().AddResetHook([] {
  g_pending.clear();
  g_nRepaints = 0;
}), true);

// The pointer returned carries no reference; the caller must keep the window alive while using it.
IPwElement* Identity(IPwWindow* pWindow) {
  CComPtr<IPwElement> sp;
  if (!pWindow || FAILED(pWindow->QueryInterface(__uuidof(IPwElement), reinterpret_cast<void**>(&sp)))) return nullptr;
  return sp.p;
}

void Repaint(IPwWindow* pWindow) {
  ++g_nRepaints;
  lx::plat::PwPaintPending();
  if (!Util::Pw::GetWindowFrameNotify(pWindow)) return;
  SIZE size{};
  pWindow->GetSize(&size);
  RECT rc{0, 0, Util::Pw::DPI::ScaleX(size.cx), Util::Pw::DPI::ScaleY(size.cy)};
  tagBaseArg arg;
  arg.uMsg = PwMsg::FramePainted;
  arg.nParam1 = reinterpret_cast<INT_PTR>(&rc);
  BOOL bHandled = FALSE;
  LRESULT lResult = 0;
  Util::Pw::DispatchFrameMsg(pWindow, &arg, &bHandled, &lResult, 0);
}

}  // namespace

namespace Util::Pw {

HRESULT InvalidateWindow(IPwWindow* pWindow, LONG) {
  IPwElement* pId = Identity(pWindow);
  if (!pId) return E_INVALIDARG;
  lx::plat::PwInvalidateWindowPicture(lx::plat::NodeOf(pId));
  if (!g_pending.insert(pId).second) return S_FALSE;
  CComPtr<IPwWindow> spWindow(pWindow);
  // The key is erased before Repaint, so a listener that invalidates again during the message
  // queues a new repaint.
  lx::plat::UiLoop::Instance().Post([spWindow, pId] {
    // A reset dropped the queue: nothing to paint.
    if (!g_pending.erase(pId)) return;
    Repaint(spWindow);
  });
  return S_OK;
}

HRESULT SetWindowFrameNotify(IPwWindow* pWindow, BOOL bNotify) {
  if (!pWindow) return E_INVALIDARG;
  return pWindow->SetSlot(PwSlot::WindowFrameNotify, PwSlotValue::MakeInt(bNotify ? 1 : 0));
}

BOOL GetWindowFrameNotify(IPwWindow* pWindow) {
  PwSlotValue value;
  if (!pWindow || pWindow->GetSlot(PwSlot::WindowFrameNotify, &value) != S_OK) return FALSE;
  return value.AsInt() != 0 ? TRUE : FALSE;
}

}  // namespace Util::Pw

namespace lx::plat {
int PwRepaintCount() { return g_nRepaints; }
}  // namespace lx::plat
