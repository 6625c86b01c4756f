#pragma once
// Tests: the record creation after nSkip others fails (E_OUTOFMEMORY, no
// record); each call queues one failure. RkResetCreateFailures and
// ResetPlatform drop them.
namespace lx::plat {
void RkFailCreateData(int nSkip = 0);
}  // namespace lx::plat
