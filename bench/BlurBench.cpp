// The blur filter over poster-sized pictures: sigma 5, 30 and 60 at 800 x 170
// and at 1600 x 340 (a 2x display). Both benchmarks give the median time of
// one blur (BM_Blur as the counter median_ms beside the mean);
// BM_BlurCostAgainstSigma warms up on every case, then times both sizes at
// sigma 5 and 60 in turn, round after round, so a change in the machine's
// load falls on every case alike, and reports the time at 60 as a ratio of
// the time at 5 (at most 1.3) and the time of 1600 x 340 at 60 in ms (at
// most 30).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "skia/SkiaBlur.h"

namespace {

std::vector<std::uint32_t> Picture(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  std::uint32_t seed = 12345;
  for (auto& p : px) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t a = 0xFF, c = (seed >> 8) & 0xFF;
    p = c | (((c * 3) & 0xFF) << 8) | (((c * 7) & 0xFF) << 16) | (a << 24);
  }
  return px;
}

// One blur of a fresh copy of `source`, the copy not timed.
double BlurMs(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& px, int w, int h, float sigma) {
  px = source;
  const auto t0 = std::chrono::steady_clock::now();
  lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, sigma, sigma);
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(px.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_Blur(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const float sigma = float(state.range(2));
  const std::vector<std::uint32_t> source = Picture(w, h);
  std::vector<std::uint32_t> px;
  std::vector<double> times;
  for (auto _ : state) {
    const double ms = BlurMs(source, px, w, h, sigma);
    state.SetIterationTime(ms / 1000.0);
    times.push_back(ms);
  }
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_Blur)
    ->ArgsProduct({{800}, {170}, {5, 30, 60}})
    ->ArgsProduct({{1600}, {340}, {5, 30, 60}})
    ->ArgNames({"w", "h", "sigma"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BlurCostAgainstSigma(benchmark::State& state) {
  struct Case {
    int w, h;
    float sigma;
    std::vector<std::uint32_t> source;
    std::vector<double> times;
  };
  Case cases[] = {{800, 170, 5, {}, {}}, {800, 170, 60, {}, {}}, {1600, 340, 5, {}, {}}, {1600, 340, 60, {}, {}}};
  std::vector<std::uint32_t> px;
  for (Case& c : cases) {
    c.source = Picture(c.w, c.h);
    for (int i = 0; i < 2; ++i) BlurMs(c.source, px, c.w, c.h, c.sigma);
  }
  for (auto _ : state) {
    for (int round = 0; round < 15; ++round)
      for (Case& c : cases) c.times.push_back(BlurMs(c.source, px, c.w, c.h, c.sigma));
  }
  const double small5 = Median(cases[0].times), small60 = Median(cases[1].times);
  const double large5 = Median(cases[2].times), large60 = Median(cases[3].times);
  state.counters["ms_800x170_sigma5"] = small5;
  state.counters["ms_800x170_sigma60"] = small60;
  state.counters["ms_1600x340_sigma5"] = large5;
  state.counters["ms_1600x340_sigma60"] = large60;
  state.counters["ratio_60_to_5_800x170"] = small60 / small5;
  state.counters["ratio_60_to_5_1600x340"] = large60 / large5;
  state.counters["bound_ratio"] = 1.3;
  state.counters["bound_ms"] = 30;
}
BENCHMARK(BM_BlurCostAgainstSigma)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
