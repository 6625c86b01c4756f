#pragma once
// Timing shared by the benchmarks that compare sizes within one run.
#include <algorithm>
#include <chrono>

namespace lx::bench {

// Seconds per operation, the fastest of five rounds of nRepeat.
template <typename Fn>
double Fastest(int nRepeat, Fn fn) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < nRepeat; ++i) fn();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() / nRepeat);
  }
  return best;
}

// Seconds of timed(fixture), the fastest of nRounds; each round times one
// call on a fixture that make() builds untimed.
template <typename Make, typename Timed>
double FastestOnFresh(int nRounds, Make make, Timed timed) {
  double best = 1e30;
  for (int round = 0; round < nRounds; ++round) {
    auto fixture = make();
    const auto t0 = std::chrono::steady_clock::now();
    timed(*fixture);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

}  // namespace lx::bench
