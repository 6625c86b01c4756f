// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "keylo/LoginService.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("keylo", [] {
  lx::plat::ResetLoginService();
});

}  // namespace
