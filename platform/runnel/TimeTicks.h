#pragma once
// Monotonic time ticks of the task library, on the UI loop's clock: the
// virtual clock in tests and the reference host, so throttles keyed on it
// move only when the clock does.
#include <cstdint>

namespace AsyncTask {

class TimeTicks {
 public:
  TimeTicks() = default;
  static TimeTicks Now();
  // Microseconds since the loop's clock started.
  std::int64_t ToInternalValue() const { return m_us; }
  bool is_null() const { return m_us == 0; }

 private:
  explicit TimeTicks(std::int64_t us) : m_us(us) {}
  std::int64_t m_us = 0;
};

}  // namespace AsyncTask
