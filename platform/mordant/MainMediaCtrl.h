#pragma once
// The host's main media control: the player object of the main window. It
// answers its state and raises the _ICtrlEvents dispatch events to the
// sinks advised on it. One object per process, handed out by
// Lx_GetMainMediaCtrl while the player exists.
#include <vector>

#include "com/Com.h"
#include "com/ConnectionPoint.h"

struct ICtrl : IUnknown {
  // The control's state (1: the player window is minimized away).
  STDMETHOD(GetState)(LONG* pnState) = 0;
};
// Our own id: the interface is reached only through Lx_GetMainMediaCtrl.
LX_DECLARE_IID(ICtrl, "{5C1E7A0B-3F62-4D8E-9A47-B2D6E0F1C839}");

// The control's events; dispatch ids 1 to 48. Id 17 carries one LONG,
// id 22 two LONGs; the others carry none here.
inline constexpr GUID DIID__ICtrlEvents = lx::com::MakeGuid("{B97AAF53-0587-4C85-B98B-C14C2BC35769}");

// The main media control with one reference; E_FAIL and null while there
// is no player.
HRESULT Lx_GetMainMediaCtrl(ICtrl** ppCtrl);

namespace lx::plat {

// Whether Lx_GetMainMediaCtrl hands the control out (default true).
void SetMainMediaCtrlAvailable(bool bAvailable);
void SetMainMediaCtrlState(LONG nState);
// Raises an _ICtrlEvents event with args in natural order, on the caller's
// thread (the UI thread, as the host does).
HRESULT FireMainMediaCtrlEvent(DISPID id, const std::vector<CComVariant>& args);
// Sinks advised on the control now.
std::size_t MainMediaCtrlSinkCount();
// A new control object: no sinks, state 0, available.
void ResetMainMediaCtrl();

}  // namespace lx::plat
