#pragma once
// What the window stand-in tells about its windows' lifetimes.
#include <functional>

#include "win/Windows.h"

namespace lx::plat {

// Told of every window DestroyWindow takes away (its children and owned
// windows too), after the window table lets go; not on ResetWindows.
void AddWindowDestroyedListener(std::function<void(HWND)> fnListener);

}  // namespace lx::plat
