#pragma once
// Makers of the value objects and of the animation (inside of the framework).
#include "pw/PwObjects.h"

namespace lx::plat {
HRESULT PwMakeFont(REFIID iid, void** ppv);
HRESULT PwMakeColorBrush(REFIID iid, void** ppv);
HRESULT PwMakeImageBrush(REFIID iid, void** ppv);
HRESULT PwMakeAnimation(REFIID iid, void** ppv);
HRESULT PwMakeListView(REFIID iid, void** ppv);
HRESULT PwMakeWindow(REFIID iid, void** ppv);
HRESULT PwMakePopup(REFIID iid, void** ppv);
void PwResetAnimations();
// The duration in ms of the animation running on the element; -1 when none.
LONG PwRunningAnimationDuration(IPwElement* pElement);
void PwResetWindows();
// Drops the layout observer and the repaint sink of a test or benchmark.
void PwResetLayoutHooks();
}  // namespace lx::plat
