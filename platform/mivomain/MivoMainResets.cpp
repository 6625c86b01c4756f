// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "mivomain/VideoBriefWnd.h"
#include "mivomain/WatchRecordService.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("mivomain", [] {
  lx::plat::ResetVideoBriefWnd();
  lx::plat::ResetWatchRecords();
});

}  // namespace
