#pragma once
// The load-result service the base browsers report their page loads to and
// ask whether network repair is worth offering, and the repair button's
// click.
#include "lumenkit/PageStateService.h"

namespace lx_mivo {

// One service object per process, made on first use; while it cannot be
// made every call tries again. Null without the service.
INetRepairAdvisor* GetNetRepairAdvisor();
// Opens the host's repair-and-feedback dialog on its network tab; touches
// no browser, so every repair button may use it.
void OpenNetRepairFeedback();

namespace testing {
// Drops the process's service object, so that the next access makes it anew.
void ForgetNetRepairAdvisor();
}  // namespace testing

}  // namespace lx_mivo
