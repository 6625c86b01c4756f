// What this module holds goes back to its first state on every reset of the
// platform.
#include <atomic>

#include "basalt/PlatformResets.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/PlayerSupport.h"
#include "sorrel/SorrelPlayer.h"
#include "sorrel/VortaPlayer.h"

namespace {

std::atomic<bool> g_callRecording{true};

const bool g_platformReset = lx::plat::AddPlatformReset("sorrel", [] {
  g_callRecording = true;
  lx::plat::ResetSorrelPlayers();
  lx::plat::ResetVortaPlayers();
  lx::plat::ResetMediaCatalog();
});

}  // namespace

namespace lx::plat {

void SetPlayerCallRecording(bool recording) {
  g_callRecording = recording;
  if (!recording) {
    ClearSorrelCallLog();
    ClearVortaCallLog();
  }
}

bool PlayerCallRecording() { return g_callRecording; }

}  // namespace lx::plat
