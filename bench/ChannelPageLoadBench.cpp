// Loading a long channel page in the real plug-in, through the reference
// host: the tv page of the sample catalogue with its modules repeated to the
// argument's column count, opened and scrolled to its end until every module
// has loaded. Time is the host run's CPU time; counters: CPU ms per column,
// the store's teardown in ms per column and the columns that loaded (the
// run fails when some did not). BM_ChannelPageBounds runs every size in one
// go and reports the costs that must not grow with the page as ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "HostBench.h"

namespace {

// The tv modules repeated to nColumns, each with an id of its own. The
// repetition ends with the catalogue's last module on every page, so the
// bottom of each page shows the same columns (the scroll steps there are
// compared across sizes).
void WriteTvModules(const std::filesystem::path& dir, int nColumns) {
  const Json::Value doc = lx::bench::ReadJson(dir / "modules" / "tv.json");
  const Json::Value& modules = doc["modules"];
  const int nKinds = int(modules.size());
  Json::Value out(Json::objectValue);
  Json::Value& list = out["modules"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < nColumns; ++i) {
    Json::Value m = modules[Json::ArrayIndex(((i - nColumns) % nKinds + nKinds) % nKinds)];
    m["@name"] = "tv_module_" + std::to_string(i);
    m["iId"] = 700000 + i;
    list.append(m);
  }
  lx::bench::WriteJson(dir / "modules" / "tv.json", out);
}

// nScrollPairs steps up and down at the bottom of the loaded page.
std::string Scenario(int nColumns, int nScrollPairs = 0) {
  std::string s =
      "resize 1366 768\n"
      "wait 2500\n"
      "click TabListView/TabItemFrame[2]/btn_item_click\n"
      "wait 3000\n";
  // Four modules come with each request; a few more steps reach the end.
  for (int i = 0; i < nColumns / 4 + 8; ++i) s += "scroll tv/ChannelScrollView bottom\nwait 300\n";
  for (int i = 0; i < nScrollPairs; ++i)
    s += "scroll tv/ChannelScrollView -120\nwait 20\nscroll tv/ChannelScrollView 120\nwait 20\n";
  return s + "dump tree\n";
}

// The steps of Scenario(nColumns, ...) (one a line) that open the page and
// scroll it to its end: the scroll pairs begin at this step.
int LoadSteps(int nColumns) { return 4 + 2 * (nColumns / 4 + 8); }

void BM_ChannelPageLoad(benchmark::State& state) {
  const int columns = int(state.range(0));
  const auto catalog = lx::bench::MakeCatalog("page" + std::to_string(columns),
                                              [&](const std::filesystem::path& d) { WriteTvModules(d, columns); });
  double cpu = 0;
  std::string out;
  const bool bRan = lx::bench::RunHostIterations(state, catalog, Scenario(columns), &cpu, &out);
  std::filesystem::remove_all(catalog);
  if (!bRan) return;
  const int loaded = lx::bench::CountOf(out, "Frame \"70");
  if (loaded != columns) state.SkipWithError("not every column loaded");
  state.counters["columns_loaded"] = loaded;
  state.counters["cpu_ms_per_column"] = cpu * 1000.0 / double(columns);
}
BENCHMARK(BM_ChannelPageLoad)->Arg(25)->Arg(100)->Arg(200)->Arg(800)->Arg(1600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Every size in one go, the costs that must not grow with the page as
// ratios: the CPU per added column (100 to 200 against 800 to 1,600; at most
// 1.15), one scroll step at the bottom of the page (the step's own CPU,
// 1,600 against 100 columns; at most 1.2; the mean of the steps and their
// median, which a busy machine's stray slow steps move less; the steps up
// cost about twice the steps down, so the median of all sits where the two
// meet: the medians of each direction and the 90th percentile beside it)
// and the teardown per column (1,600 against 100; at most 1.5).
// The load is the whole process's CPU (every thread: the workers, the web
// engine's and the media pipelines' threads, the catalogue server) from the
// host's creation to the end of loading (the start of the first scroll
// pair), so the scroll pairs, the dump and the teardown are not in it. A
// size runs several times, in rounds over the sizes, and each figure is the
// least of its runs: the machine's noise only ever adds. The small sizes run
// most often: their difference (about 1.4 s) is where the same noise weighs
// most.
void BM_ChannelPageBounds(benchmark::State& state) {
  struct Size {
    int nColumns, nRuns;
  };
  constexpr Size kSizes[] = {{25, 2}, {100, 4}, {200, 4}, {800, 2}, {1600, 2}};
  constexpr int kPairs = 40;
  std::map<int, double> load, loadMost, scroll, scrollMedian, scrollP90, scrollUp, scrollDown, teardown;
  auto least = [](std::map<int, double>& figures, int n, double value) {
    auto [it, bNew] = figures.emplace(n, value);
    if (!bNew) it->second = std::min(it->second, value);
  };
  for (auto _ : state) {
    int nRounds = 0;
    for (const Size& size : kSizes) nRounds = std::max(nRounds, size.nRuns);
    for (int round = 0; round < nRounds; ++round) {
      for (const Size& size : kSizes) {
        if (round >= size.nRuns) continue;
        const int n = size.nColumns;
        const auto catalog = lx::bench::MakeCatalog("bounds" + std::to_string(n),
                                                    [&](const std::filesystem::path& d) { WriteTvModules(d, n); });
        const lx::bench::HostRun run = lx::bench::RunHost(catalog, Scenario(n, kPairs), LoadSteps(n));
        std::filesystem::remove_all(catalog);
        if (!run.bOk || lx::bench::CountOf(run.strOut, "Frame \"70") != n || run.dPhaseCpuSeconds <= 0) {
          state.SkipWithError(("the run of " + std::to_string(n) + " columns failed").c_str());
          return;
        }
        least(load, n, run.dPhaseCpuSeconds * 1000.0);
        loadMost[n] = std::max(loadMost[n], run.dPhaseCpuSeconds * 1000.0);
        least(scroll, n, run.dScrollByCpuSeconds * 1000.0 / (2.0 * kPairs));
        least(scrollMedian, n, run.dScrollByMedianCpuSeconds * 1000.0);
        least(scrollP90, n, run.dScrollByP90CpuSeconds * 1000.0);
        least(scrollUp, n, run.dScrollByEvenMedianCpuSeconds * 1000.0);
        least(scrollDown, n, run.dScrollByOddMedianCpuSeconds * 1000.0);
        least(teardown, n, run.dTeardownCpuSeconds * 1000.0);
      }
    }
    state.SetIterationTime(load[1600] / 1000.0);
  }
  for (const Size& size : kSizes) {
    const std::string n = std::to_string(size.nColumns);
    const int c = size.nColumns;
    state.counters["load_ms_" + n] = load[c];
    // How far the slowest run's load was above the least, in per cent.
    state.counters["load_spread_pct_" + n] = (loadMost[c] / load[c] - 1.0) * 100.0;
    state.counters["scroll_step_ms_" + n] = scroll[c];
    state.counters["scroll_step_median_ms_" + n] = scrollMedian[c];
    state.counters["scroll_step_p90_ms_" + n] = scrollP90[c];
    state.counters["scroll_up_median_ms_" + n] = scrollUp[c];
    state.counters["scroll_down_median_ms_" + n] = scrollDown[c];
    state.counters["teardown_ms_" + n] = teardown[c];
  }
  const double perAddedSmall = (load[200] - load[100]) / 100.0, perAddedLarge = (load[1600] - load[800]) / 800.0;
  state.counters["ratio_added_column_800_1600_to_100_200"] = perAddedLarge / perAddedSmall;
  state.counters["ratio_scroll_step_1600_to_100"] = scroll[1600] / scroll[100];
  // Each step tells every player column of the page, so its time may grow
  // with the columns, never faster.
  state.counters["scroll_step_bound"] = 1600.0 / 100.0;
  state.counters["ratio_scroll_step_median_1600_to_100"] = scrollMedian[1600] / scrollMedian[100];
  state.counters["ratio_scroll_up_median_1600_to_100"] = scrollUp[1600] / scrollUp[100];
  state.counters["ratio_scroll_down_median_1600_to_100"] = scrollDown[1600] / scrollDown[100];
  state.counters["ratio_teardown_per_column_1600_to_100"] = (teardown[1600] / 1600.0) / (teardown[100] / 100.0);
  state.counters["ratio_teardown_1600_to_100"] = teardown[1600] / teardown[100];
}
BENCHMARK(BM_ChannelPageBounds)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The work of one scroll step at the bottom of a 100- and a 1,600-column
// page, counted, so that a loaded machine cannot move it: each size runs the
// loading alone and the loading with kPairs pairs of steps up and down, and
// the difference of the counted work, halved per pair, is one step's with
// the short wait after it (the runs are the same on virtual time up to the
// pairs; a second run with the pairs gives the counts' spread, and the
// step's CPU is the lesser median of the two: the machine's noise only
// ever adds).
// Counters per step: layout looks below marked nodes and children looked at,
// measures and arrangements, calls given to the players, step lookups
// that walked the tree, elements the repaints drew and calls the elements'
// message listeners were given (every listener of an element hears each of
// its paints: a listener per column on a frame above them all grows with the
// page); each with the ratio
// 1,600 against 100 (bounded at 1.2) and the step's CPU time beside them
// (bounded by the columns' ratio: the step walks every column once).
void BM_ChannelPageScrollWork(benchmark::State& state) {
  constexpr int kSizes[] = {100, 1600};
  constexpr int kPairs = 40;
  using Work = lx::bench::HostRun::Work;
  const std::pair<const char*, long Work::*> kCounts[] = {
      {"layout_looks", &Work::nLayoutLooks}, {"layout_children", &Work::nLayoutChildren},
      {"measures", &Work::nMeasures},        {"arrangements", &Work::nArrangements},
      {"player_calls", &Work::nPlayerCalls}, {"path_walks", &Work::nPathWalks},
      {"painted", &Work::nPainted},          {"listener_calls", &Work::nListenerCalls},
  };
  std::map<int, Work> base, scrolled;
  std::map<int, double> stepMs;
  std::map<std::string, double> spread;
  for (auto _ : state) {
    for (const int n : kSizes) {
      const auto catalog = lx::bench::MakeCatalog("work" + std::to_string(n),
                                                  [&](const std::filesystem::path& d) { WriteTvModules(d, n); });
      const lx::bench::HostRun loaded = lx::bench::RunHost(catalog, Scenario(n, 0));
      const lx::bench::HostRun run = lx::bench::RunHost(catalog, Scenario(n, kPairs));
      const lx::bench::HostRun again = lx::bench::RunHost(catalog, Scenario(n, kPairs));
      std::filesystem::remove_all(catalog);
      if (!loaded.bOk || !again.bOk || !run.bOk || lx::bench::CountOf(run.strOut, "Frame \"70") != n) {
        state.SkipWithError(("the runs of " + std::to_string(n) + " columns failed").c_str());
        return;
      }
      // How far two runs of the same scenario count apart, per step of the
      // pairs: the noise of the figures below (the workers' answers may
      // reach the loop in other turns).
      for (const auto& [name, count] : kCounts)
        spread[std::string(name) + "_spread_per_step_" + std::to_string(n)] =
            std::abs(double(run.work.*count - again.work.*count)) / (2.0 * kPairs);
      base[n] = loaded.work;
      scrolled[n] = run.work;
      stepMs[n] = std::min(run.dScrollByMedianCpuSeconds, again.dScrollByMedianCpuSeconds) * 1000.0;
    }
    state.SetIterationTime(stepMs[1600] / 1000.0);
  }
  for (const auto& [name, count] : kCounts) {
    double perStep[2] = {};
    for (int k = 0; k < 2; ++k) {
      const int n = kSizes[k];
      perStep[k] = double(scrolled[n].*count - base[n].*count) / (2.0 * kPairs);
      state.counters[std::string(name) + "_per_step_" + std::to_string(n)] = perStep[k];
    }
    // A count that is nothing at 100 columns has no ratio: 0 when it stays
    // nothing, else the count itself.
    state.counters["ratio_" + std::string(name) + "_1600_to_100"] =
        perStep[0] > 0 ? perStep[1] / perStep[0] : perStep[1];
  }
  for (const auto& [name, value] : spread) state.counters[name] = value;
  state.counters["scroll_step_median_ms_100"] = stepMs[100];
  state.counters["scroll_step_median_ms_1600"] = stepMs[1600];
  state.counters["ratio_scroll_step_median_1600_to_100"] = stepMs[1600] / stepMs[100];
  state.counters["bound"] = 1.2;
  state.counters["step_time_bound"] = double(kSizes[1]) / kSizes[0];
}
BENCHMARK(BM_ChannelPageScrollWork)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A line of the tree dump names the element and does not say "hidden".
bool ShowsUnhidden(const std::string& dump, const std::string& name) {
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    if (line.find(name) != std::string::npos && line.find(" hidden") == std::string::npos) return true;
  return false;
}

// A page that failed offline, left alone: CPU per second of idle time, from
// runs that differ only in how long they then wait. The steady idle is
// measured over an hour from 21 s after the page showed (a shorter span
// drowns in the runs' own noise); the first 20 s, when
// the store still finishes work of its own, are reported apart. The same
// for the first page, whose idle time is the host's own loop and the
// store's timers.
void BM_IdleErrorPage(benchmark::State& state) {
  const auto catalog = lx::bench::MakeCatalog("idle", [](const std::filesystem::path&) {});
  auto scenario = [](bool bError, int idleMs) {
    return std::string("resize 1366 768\nwait 2500\n") +
           (bError ? "online 0\nclick TabListView/TabItemFrame[4]/btn_item_click\n" : "") + "wait 3000\n" +
           "wait " + std::to_string(idleMs) + "\ndump tree\n";
  };
  constexpr int kWaitsMs[] = {1000, 21000, 3621000};
  constexpr int kRepeats = 3;
  double cpu[2][3] = {};
  bool shown = false;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      // Start-up work on the workers varies from run to run: the least of a
      // few runs is each wait's cost.
      for (int w = 0; w < 3; ++w) {
        for (int rep = 0; rep < kRepeats; ++rep) {
          lx::bench::HostRun run = lx::bench::RunHost(catalog, scenario(k == 0, kWaitsMs[w]));
          if (!run.bOk) {
            state.SkipWithError("the host run failed");
            std::filesystem::remove_all(catalog);
            return;
          }
          if (k == 0 && w == 1) shown = ShowsUnhidden(run.strOut, "\"ChannnelPageErrorPanel\"");
          cpu[k][w] = rep == 0 ? run.dCpuSeconds : std::min(cpu[k][w], run.dCpuSeconds);
        }
      }
    }
    state.SetIterationTime(std::max(0.0, cpu[0][2] - cpu[0][1]));
  }
  std::filesystem::remove_all(catalog);
  if (!shown) state.SkipWithError("the error panel did not show");
  auto perSecond = [&](int k, int from, int to) {
    return (cpu[k][to] - cpu[k][from]) * 1000.0 / ((kWaitsMs[to] - kWaitsMs[from]) / 1000.0);
  };
  state.counters["cpu_ms_per_idle_second"] = perSecond(0, 1, 2);
  state.counters["cpu_ms_per_second_first_20s"] = perSecond(0, 0, 1);
  state.counters["first_page_cpu_ms_per_idle_second"] = perSecond(1, 1, 2);
}
BENCHMARK(BM_IdleErrorPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
