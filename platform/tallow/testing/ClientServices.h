#pragma once
// A clean start for tests of the host's client services: configuration,
// recorders, the command object, the observer service, the windows and the
// class registration of the observer service.
#include "scrivo/LogSink.h"
#include "tallow/Tallow.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "win/Registry.h"
#include "win/Windows.h"

namespace lx::plat {

inline void ResetClientServices() {
  ResetTallow();
  ResetObserverService();
  ResetClientInformation();
  ResetWindows();
  ResetRegistry();
}

}  // namespace lx::plat
