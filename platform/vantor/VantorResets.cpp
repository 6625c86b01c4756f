// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("vantor", [] {
  lx::plat::ResetObserverService();
  lx::plat::ResetClientInformation();
});

}  // namespace
