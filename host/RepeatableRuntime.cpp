/*
 * Installs a seeded random source and, when a date is given, two clocks that count whole seconds
 * from that day's noon as the UI loop advances. Without a date both clock setters get an empty
 * function.
 */
#include "RepeatableRuntime.h"

#include <ctime>
#include <memory>
#include <random>

#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "win/CrtRandom.h"

namespace lx::host {

void UseRepeatableRuntime(const std::optional<std::array<int, 3>>& localDate) {
  auto generator = std::make_shared<std::minstd_rand>(1u);
  // The shared pointer lets copies of the function draw from one sequence; results run from 0 to
  // 32767.
  lx::plat::SetCrtRandomSource([generator] { return static_cast<int>((*generator)() % 32768u); });
  if (!localDate) {
    lx::plat::SetCrtClock({});
    lx::plat::SetRkTimeClock({});
    return;
  }
  std::tm noon{};
  noon.tm_year = (*localDate)[0] - 1900;
  noon.tm_mon = (*localDate)[1] - 1;
  noon.tm_mday = (*localDate)[2];
  noon.tm_hour = 12;
  // Lets mktime work out whether daylight saving time applies on that day.
  noon.tm_isdst = -1;
  const long long llNoon = static_cast<long long>(std::mktime(&noon));
  lx::plat::SetCrtClock([llNoon] { return llNoon + lx::plat::UiLoop::Instance().Now() / 1000; });
  lx::plat::SetRkTimeClock([llNoon] { return llNoon + lx::plat::UiLoop::Instance().Now() / 1000; });
}

}  // namespace lx::host
