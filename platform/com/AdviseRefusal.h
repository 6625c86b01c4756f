#pragma once
// Makes every connection point of an event interface refuse new sinks
// (CONNECT_E_ADVISELIMIT), so that owners' failed advices can be tested.
#include "com/Types.h"

namespace lx::com {

void SetAdviseRefused(REFIID iid, bool refused);

}  // namespace lx::com
