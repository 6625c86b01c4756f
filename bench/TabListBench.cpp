// The channel tab list of the real plug-in, through the reference host, with
// the argument's number of channels: created and drawn at start-up, then
// scrolled in steps, to its bottom and back to the top. Time is the host
// run's CPU time; counters: CPU µs per channel and the rows the list holds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <json/json.h>

#include "HostBench.h"

namespace {

// The sample channels, then made-up ones up to nChannels.
void WriteChannels(const std::filesystem::path& dir, int nChannels) {
  std::ifstream in(dir / "channels.json");
  Json::Value doc;
  Json::CharReaderBuilder reader;
  std::string error;
  if (!Json::parseFromStream(reader, in, &doc, &error)) std::abort();
  Json::Value& list = doc["channels"];
  const Json::Value model = list[1];  // a native page with a tab
  for (int i = int(list.size()); i < nChannels; ++i) {
    Json::Value c = model;
    c["strID"] = "bench" + std::to_string(i);
    c["strName"] = "频道" + std::to_string(i);
    list.append(c);
  }
  in.close();
  std::ofstream(dir / "channels.json") << Json::writeString(Json::StreamWriterBuilder(), doc);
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
  const std::string scenario = Scenario();
  double cpu = 0;
  int rows = 0;
  for (auto _ : state) {
    lx::bench::HostRun run = lx::bench::RunHost(catalog, scenario);
    if (!run.bOk) {
      state.SkipWithError("the host run failed");
      break;
    }
    cpu += run.dCpuSeconds;
    state.SetIterationTime(run.dCpuSeconds);
    rows = lx::bench::CountOf(run.strOut, "\"TabItemFrame\"");
  }
  std::filesystem::remove_all(catalog);
  if (rows < channels - 14) state.SkipWithError("the list does not hold every channel");
  state.counters["rows"] = rows;
  state.counters["cpu_us_per_channel"] = cpu * 1e6 / double(state.iterations()) / double(channels);
}
BENCHMARK(BM_TabList)->Arg(250)->Arg(1000)->Arg(4000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
