/*
 * Turns the measured steps of a run into the lines of a text report. The steps are listed in the
 * order run while their CPU time is summed. The costliest are then listed again through a sorted
 * list of indices, so the steps themselves stay where they are.
 */
#include "HostTiming.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace lx::host {

namespace {

std::string Ms(double dSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f ms", dSeconds * 1000.0);
  return text;
}

std::string StepLine(const StepTiming& step) {
  return "line " + std::to_string(step.line) + ": " + Ms(step.dCpuSeconds) + "  " + step.source;
}

}  // namespace

std::vector<std::string> TimingLines(const std::vector<StepTiming>& steps, double dTeardownCpuSeconds,
                                     std::size_t nSlowest) {
  std::vector<std::string> lines{"== timing: CPU of each step (every thread of the process) =="};
  double dTotal = 0;
  for (const StepTiming& step : steps) {
    lines.push_back(StepLine(step));
    dTotal += step.dCpuSeconds;
  }
  lines.push_back("steps: " + std::to_string(steps.size()) + ", " + Ms(dTotal) + "; store teardown " +
                  Ms(dTeardownCpuSeconds));
  std::vector<std::size_t> order(steps.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort is stable, so equal times keep the order run: times 2, 5, 2 give the indices 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t l, std::size_t r) { return steps[l].dCpuSeconds > steps[r].dCpuSeconds; });
  // With fewer steps than asked for, the list keeps its own length; a run without steps ends in
  // "slowest 0:".
  order.resize(std::min(order.size(), nSlowest));
  lines.push_back("slowest " + std::to_string(order.size()) + ":");
  for (std::size_t i = 0; i < order.size(); ++i)
    lines.push_back("  " + std::to_string(i + 1) + ". " + StepLine(steps[order[i]]));
  return lines;
}

}  // namespace lx::host
