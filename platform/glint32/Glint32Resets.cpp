// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "glint32/Glint32.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("glint32", [] {
  lx::plat::ResetGlTextures();
});

}  // namespace
