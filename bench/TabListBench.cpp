// The channel tab list of the real plug-in, through the reference host, with
// the argument's number of channels: created and drawn at start-up, then
// scrolled in steps, to its bottom and back to the top. Time is the host
// run's CPU time; counters: CPU µs per channel and the rows the list holds.
#include <benchmark/benchmark.h>

#include "HostBench.h"

namespace {

// The sample channels, then made-up ones up to nChannels.
void WriteChannels(const std::filesystem::path& dir, int nChannels) {
  Json::Value doc = lx::bench::ReadJson(dir / "channels.json");
  Json::Value& list = doc["channels"];
  const Json::Value model = list[1];  // a native page with a tab
  for (int i = int(list.size()); i < nChannels; ++i) {
    Json::Value c = model;
    c["strID"] = "bench" + std::to_string(i);
    c["strName"] = "频道" + std::to_string(i);
    list.append(c);
  }
  lx::bench::WriteJson(dir / "channels.json", doc);
}

std::string Scenario() {
  std::string s =
      "resize 1366 768\n"
      "wait 2500\n";
  for (int i = 0; i < 20; ++i) s += "scroll TabListView 600\nwait 50\n";
  return s +
         "scroll TabListView bottom\nwait 50\n"
         "scroll TabListView top\nwait 50\n"
         "dump tree\n";
}

void BM_TabList(benchmark::State& state) {
  const int channels = int(state.range(0));
  const auto catalog = lx::bench::MakeCatalog("tabs" + std::to_string(channels),
                                              [&](const std::filesystem::path& d) { WriteChannels(d, channels); });
  double cpu = 0;
  std::string out;
  const bool bRan = lx::bench::RunHostIterations(state, catalog, Scenario(), &cpu, &out);
  std::filesystem::remove_all(catalog);
  if (!bRan) return;
  const int rows = lx::bench::CountOf(out, "\"TabItemFrame\"");
  if (rows < channels - 14) state.SkipWithError("the list does not hold every channel");
  state.counters["rows"] = rows;
  state.counters["cpu_us_per_channel"] = cpu * 1e6 / double(channels);
}
BENCHMARK(BM_TabList)->Arg(250)->Arg(1000)->Arg(4000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
