// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "zr/ZrHttp.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("zr", [] { lx::plat::ResetZrHttp(); });

}  // namespace
