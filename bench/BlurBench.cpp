// The blur filter over poster-sized pictures: sigma 5, 30 and 60 at 800 x 170
// and at 1600 x 340 (a 2x display). BM_BlurCostAgainstSigma blurs both sizes
// at sigma 5 and 60 in one run and reports the time at 60 as a ratio of the
// time at 5 (at most 1.3) and the time of 1600 x 340 at 60 in ms (at most 30).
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

void BM_Blur(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const float sigma = float(state.range(2));
  const std::vector<std::uint32_t> source = Picture(w, h);
  std::vector<std::uint32_t> px;
  for (auto _ : state) {
    state.PauseTiming();
    px = source;
    state.ResumeTiming();
    lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, sigma, sigma);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_Blur)
    ->ArgsProduct({{800}, {170}, {5, 30, 60}})
    ->ArgsProduct({{1600}, {340}, {5, 30, 60}})
    ->ArgNames({"w", "h", "sigma"})
    ->Unit(benchmark::kMillisecond);

// Best of a few runs: the machine's noise only ever adds.
double BestMs(int w, int h, float sigma) {
  const std::vector<std::uint32_t> source = Picture(w, h);
  double best = 1e30;
  for (int i = 0; i < 5; ++i) {
    std::vector<std::uint32_t> px = source;
    const auto t0 = std::chrono::steady_clock::now();
    lx::plat::GaussianBlurArgb32(px.data(), w, h, w * 4, sigma, sigma);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(px.data());
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

void BM_BlurCostAgainstSigma(benchmark::State& state) {
  double small5 = 0, small60 = 0, large5 = 0, large60 = 0;
  for (auto _ : state) {
    small5 = BestMs(800, 170, 5);
    small60 = BestMs(800, 170, 60);
    large5 = BestMs(1600, 340, 5);
    large60 = BestMs(1600, 340, 60);
  }
  state.counters["ratio_60_to_5_800x170"] = small60 / small5;
  state.counters["ratio_60_to_5_1600x340"] = large60 / large5;
  state.counters["bound_ratio"] = 1.3;
  state.counters["ms_1600x340_sigma60"] = large60;
  state.counters["bound_ms"] = 30;
}
BENCHMARK(BM_BlurCostAgainstSigma)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
