#pragma once
// The C runtime's random numbers and time as a host run gives them to the
// plug-in: the same from run to run, so a scenario repeats its dumps.
#include <array>
#include <optional>

namespace lx::host {

// Random numbers from one fixed seed, the first number again on every call.
// With a fixed local date (year, month, day) the runtime's time is that
// day's noon plus the UI loop's virtual time, and so is the base library's
// time (CRkTime::GetTickCount); without one both stay real.
void UseRepeatableRuntime(const std::optional<std::array<int, 3>>& localDate);

}  // namespace lx::host
