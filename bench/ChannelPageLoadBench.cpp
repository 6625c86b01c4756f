// Loading a long channel page in the real plug-in, through the reference
// host: the tv page of the sample catalogue with its modules repeated to the
// argument's column count, opened and scrolled to its end until every module
// has loaded. Time is the host run's CPU time; counters: CPU ms per column
// and the columns that loaded (the run fails when some did not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <json/json.h>

#include "HostBench.h"

namespace {

// The tv modules repeated to nColumns, each with an id of its own.
void WriteTvModules(const std::filesystem::path& dir, int nColumns) {
  std::ifstream in(std::filesystem::path(LF_SOURCE_DIR) / "host" / "catalog" / "modules" / "tv.json");
  Json::Value doc;
  Json::CharReaderBuilder reader;
  std::string error;
  if (!Json::parseFromStream(reader, in, &doc, &error)) std::abort();
  const Json::Value& modules = doc["modules"];
  Json::Value out(Json::objectValue);
  Json::Value& list = out["modules"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < nColumns; ++i) {
    Json::Value m = modules[Json::ArrayIndex(i % int(modules.size()))];
    m["@name"] = "tv_module_" + std::to_string(i);
    m["iId"] = 700000 + i;
    list.append(m);
  }
  std::filesystem::remove(dir / "modules" / "tv.json");
  std::ofstream(dir / "modules" / "tv.json") << Json::writeString(Json::StreamWriterBuilder(), out);
}

std::string Scenario(int nColumns) {
  std::string s =
      "resize 1366 768\n"
      "wait 2500\n"
      "click TabListView/TabItemFrame[2]/btn_item_click\n"
      "wait 3000\n";
  // Four modules come with each request; a few more steps reach the end.
  for (int i = 0; i < nColumns / 4 + 8; ++i) s += "scroll tv/ChannelScrollView bottom\nwait 300\n";
  return s + "dump tree\n";
}

void BM_ChannelPageLoad(benchmark::State& state) {
  const int columns = int(state.range(0));
  const auto catalog = lx::bench::MakeCatalog("page" + std::to_string(columns),
                                              [&](const std::filesystem::path& d) { WriteTvModules(d, columns); });
  const std::string scenario = Scenario(columns);
  double cpu = 0;
  int loaded = 0;
  for (auto _ : state) {
    lx::bench::HostRun run = lx::bench::RunHost(catalog, scenario);
    if (!run.bOk) {
      state.SkipWithError("the host run failed");
      break;
    }
    cpu += run.dCpuSeconds;
    state.SetIterationTime(run.dCpuSeconds);
    loaded = lx::bench::CountOf(run.strOut, "Frame \"70");
  }
  std::filesystem::remove_all(catalog);
  if (loaded != columns) state.SkipWithError("not every column loaded");
  state.counters["columns_loaded"] = loaded;
  state.counters["cpu_ms_per_column"] = cpu * 1000.0 / double(state.iterations()) / double(columns);
}
BENCHMARK(BM_ChannelPageLoad)->Arg(10)->Arg(50)->Arg(200)->Arg(800)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A line of the tree dump names the element and does not say "hidden".
bool ShowsUnhidden(const std::string& dump, const std::string& name) {
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    if (line.find(name) != std::string::npos && line.find(" hidden") == std::string::npos) return true;
  return false;
}

// A page that failed offline, left alone: CPU per second of idle time, from
// two runs that differ only in how long they then wait; the same for the
// first page, whose idle time is the host's own loop and the store's timers.
void BM_IdleErrorPage(benchmark::State& state) {
  const auto catalog = lx::bench::MakeCatalog("idle", [](const std::filesystem::path&) {});
  auto scenario = [](bool bError, int idleMs) {
    return std::string("resize 1366 768\nwait 2500\n") +
           (bError ? "online 0\nclick TabListView/TabItemFrame[4]/btn_item_click\n" : "") + "wait 3000\n" +
           "wait " + std::to_string(idleMs) + "\ndump tree\n";
  };
  constexpr int kShortMs = 1000, kLongMs = 21000;
  double error = 0, plain = 0;
  bool shown = false;
  for (auto _ : state) {
    double perSecond[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      lx::bench::HostRun brief = lx::bench::RunHost(catalog, scenario(k == 0, kShortMs));
      lx::bench::HostRun idle = lx::bench::RunHost(catalog, scenario(k == 0, kLongMs));
      if (!brief.bOk || !idle.bOk) {
        state.SkipWithError("the host run failed");
        return;
      }
      if (k == 0) shown = ShowsUnhidden(idle.strOut, "\"ChannnelPageErrorPanel\"");
      perSecond[k] = (idle.dCpuSeconds - brief.dCpuSeconds) / ((kLongMs - kShortMs) / 1000.0);
    }
    error = perSecond[0];
    plain = perSecond[1];
    state.SetIterationTime(std::max(0.0, error));
  }
  std::filesystem::remove_all(catalog);
  if (!shown) state.SkipWithError("the error panel did not show");
  state.counters["cpu_ms_per_idle_second"] = error * 1000.0;
  state.counters["first_page_cpu_ms_per_idle_second"] = plain * 1000.0;
}
BENCHMARK(BM_IdleErrorPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
