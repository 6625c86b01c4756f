#pragma once
// base::ProcessMetrics: the sampler of the process's CPU and memory use that
// the routine-performance report and the browser frames' load reports read.
// The working set is the process's resident size, unless tests or the host
// fixed a figure (so that repeated runs report the same).
#include <cstdint>

namespace base {

class ProcessMetrics {
 public:
  ProcessMetrics() = default;
  ProcessMetrics(const ProcessMetrics&) = delete;
  ProcessMetrics& operator=(const ProcessMetrics&) = delete;

  // The working set in bytes.
  std::uint64_t GetProcessWorkSetUsage() const;
};

}  // namespace base

namespace lx::plat {
// A fixed working set in bytes for every sampler; a negative figure goes
// back to the resident size.
void SetProcessWorkingSet(std::int64_t bytes);
}  // namespace lx::plat
