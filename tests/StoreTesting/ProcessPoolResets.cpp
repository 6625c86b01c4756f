// Linked into every test program of the plug-in's folders. The process's
// player pool lends containers of the platform they were made on: a platform
// brought up again (the next test) starts with none free. Registered before
// the plug-in's own resets, it runs after them, once the column pool has
// given back the containers its panels held.
#include "PlayerInstanceManager.h"
#include "basalt/PlatformResets.h"

namespace {

const bool g_bPlayerPoolReset =
    lx::plat::AddPlatformReset("player pool", [] { CPlayerInstanceManager::GetInstance()->DestroyFree(); });

}  // namespace
