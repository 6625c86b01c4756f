// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "scrivo/LogManager.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("scrivo", [] {
  lx::plat::ResetLogManager();
});

}  // namespace
