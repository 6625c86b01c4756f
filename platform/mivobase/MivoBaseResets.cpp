// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "mivobase/DeviceFacts.h"
#include "mivobase/FeedbackManager.h"
#include "mivobase/MivoBase.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("mivobase", [] {
  lx::plat::ResetMivoBase();
  lx::plat::ResetFeedbackManager();
  lx::plat::ResetDeviceFacts();
});

}  // namespace
