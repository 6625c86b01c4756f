// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "mivodownload/GameTaskService.h"
#include "mivodownload/GeneralFileDownloadManager.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("mivodownload", [] {
  lx::plat::ResetGeneralFileDownloadManager();
  lx::plat::ResetGameTaskService();
});

}  // namespace
