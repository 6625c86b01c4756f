// What this module holds goes back to its first state on every reset of the
// platform: the elements' globals, and the resource tree and the style sheet
// as the process found them (a sheet or a root a test put in their place
// would otherwise change what every later test in the process draws).
#include "basalt/PlatformResets.h"
#include "pw/PwUtil.h"
#include "pw/Resources.h"
#include "pw/Styles.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("pw", [] {
  lx::plat::PwReset();
  lx::plat::CResources::Instance().Reset();
  lx::plat::CStyles::Instance().Reset();
});

}  // namespace
