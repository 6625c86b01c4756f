#pragma once
// The --timing report: each step's CPU and the slowest steps of the run.
#include <cstddef>
#include <string>
#include <vector>

namespace lx::host {

struct StepTiming {
  int line = 0;         // the step's line in the scenario
  std::string source;   // the step as written
  double dCpuSeconds = 0;
};

constexpr std::size_t kSlowestSteps = 5;

// "== timing ==", one line per step in the order run ("line N: CPU ms  STEP"),
// the total and the store's teardown, then the nSlowest costliest steps,
// costliest first (ties in the order run).
std::vector<std::string> TimingLines(const std::vector<StepTiming>& steps, double dTeardownCpuSeconds,
                                     std::size_t nSlowest = kSlowestSteps);

}  // namespace lx::host
