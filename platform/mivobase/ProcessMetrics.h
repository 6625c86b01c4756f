#pragma once
// base::ProcessMetrics: the sampler of the process's CPU and memory use that
// the routine-performance report reads. The stand-in samples nothing; the
// report it is handed to records only that it was sent.
namespace base {

class ProcessMetrics {
 public:
  ProcessMetrics() = default;
  ProcessMetrics(const ProcessMetrics&) = delete;
  ProcessMetrics& operator=(const ProcessMetrics&) = delete;
};

}  // namespace base
