#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace lx::host {
namespace {

volatile std::sig_atomic_t g_nStopSignal = 0;

void OnStopSignal(int nSignal) { g_nStopSignal = nSignal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // The handler is the signal's first delivery only: the next one kills.
  action.sa_flags = SA_RESETHAND;
  for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) sigaction(nSignal, &action, nullptr);
}

int StopSignal() { return g_nStopSignal; }

}  // namespace lx::host
