/*
 * Scales the UI loop's clock by 1000 into TimeTicks' microseconds.
 */
#include "runnel/TimeTicks.h"

#include "basalt/UiLoop.h"

namespace AsyncTask {

TimeTicks TimeTicks::Now() { return TimeTicks(lx::plat::UiLoop::Instance().Now() * 1000); }

}  // namespace AsyncTask
