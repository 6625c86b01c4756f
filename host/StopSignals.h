#pragma once
// SIGINT, SIGTERM and SIGHUP stop the run before its next step (a wait is
// cut short), so that it ends through its own cleanup: the store destroyed,
// the plug-in unloaded, the picture copies removed. A second one ends the
// process at once.
namespace lx::host {

void CatchStopSignals();
// The signal that asked the run to stop; 0 while none did.
int StopSignal();

}  // namespace lx::host
