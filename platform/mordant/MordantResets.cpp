// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "mordant/MainMediaCtrl.h"
#include "mordant/MediaCtrl.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("mordant", [] {
  lx::plat::ResetMainMediaCtrl();
  lx::plat::ResetMediaCtrl();
});

}  // namespace
