// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "mivobase/DeviceFacts.h"
#include "mivobase/FeedbackManager.h"
#include "mivobase/MivoBase.h"
#include "mivobase/ProcessMetrics.h"
#include "mivobase/SystemFacts.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("mivobase", [] {
  lx::plat::ResetMivoBase();
  lx::plat::ResetFeedbackManager();
  lx::plat::ResetDeviceFacts();
  lx::plat::SetProcessWorkingSet(-1);
  lx::plat::SetEnableUAC(FALSE);
  lx::plat::SetSessionUserName(L"");
});

}  // namespace
