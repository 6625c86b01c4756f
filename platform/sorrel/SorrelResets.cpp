// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/SorrelPlayer.h"
#include "sorrel/VortaPlayer.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("sorrel", [] {
  lx::plat::ResetSorrelPlayers();
  lx::plat::ResetVortaPlayers();
  lx::plat::ResetMediaCatalog();
});

}  // namespace
