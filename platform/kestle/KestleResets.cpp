// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "kestle/UserData.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("kestle", [] {
  lx::plat::ResetUserData();
});

}  // namespace
