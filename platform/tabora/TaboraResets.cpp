// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "tabora/StatService.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("tabora", [] {
  lx::plat::ResetTaboraStat();
});

}  // namespace
