#pragma once
// Runs the reference host with the plug-in on a generated catalogue and a
// scenario, in a child process of its own (the host brings the platform up
// once per process), and answers the CPU time of the run and its output.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Host.h"
#include "HostOptions.h"
#include "pw/PwNode.h"
#include "pw/PwPaint.h"
#include "pw/PwSendWork.h"
#include "sorrel/SorrelPlayer.h"

namespace lx::bench {

struct HostRun {
  bool bOk = false;
  double dCpuSeconds = 0;  // the host's run, creation to teardown
  // From the host's creation to the start of step nPhaseEnd (0 when the
  // scenario has fewer steps): the CPU of the scenario's first stretch alone.
  double dPhaseCpuSeconds = 0;
  double dTeardownCpuSeconds = 0;  // of which the store's destruction
  double dScrollByCpuSeconds = 0;  // and the scroll steps by a pixel count
  double dScrollByMedianCpuSeconds = 0;  // the median of those steps
  double dScrollByP90CpuSeconds = 0;     // their 90th percentile
  // The medians of the even and the odd steps (a scenario that alternates
  // up and down steps gets one median per direction).
  double dScrollByEvenMedianCpuSeconds = 0, dScrollByOddMedianCpuSeconds = 0;
  std::string strOut;      // what the host printed (its dumps)
  // Work counted over the whole run, the same on any machine: the layout
  // passes' looks below marked nodes and children looked at, measures and
  // arrangements, the calls the players were given, the step lookups that
  // walked the tree, the elements the repaints drew and the calls the
  // elements' message listeners were given.
  struct Work {
    long nLayoutLooks = 0, nLayoutChildren = 0, nMeasures = 0, nArrangements = 0;
    long nPlayerCalls = 0, nPathWalks = 0, nPainted = 0, nListenerCalls = 0;
  } work;
};

// Counts every measure and arrangement of the framework's layout while alive.
class LayoutCounter : public lx::plat::PwLayoutObserver {
 public:
  LayoutCounter() { lx::plat::PwSetLayoutObserver(this); }
  ~LayoutCounter() { lx::plat::PwSetLayoutObserver(nullptr); }
  LayoutCounter(const LayoutCounter&) = delete;
  LayoutCounter& operator=(const LayoutCounter&) = delete;
  void OnMeasured(lx::plat::CPwNode*) override { ++nMeasures; }
  void OnArranged(lx::plat::CPwNode*) override { ++nArrangements; }
  long nMeasures = 0, nArrangements = 0;
};

// A copy of the sample catalogue in a new folder, each entry linked except
// the files that edit() writes. Answers the folder.
inline std::filesystem::path MakeCatalog(const std::string& tag,
                                         const std::function<void(const std::filesystem::path&)>& edit) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(LF_SOURCE_DIR) / "host" / "catalog";
  const fs::path dir = fs::temp_directory_path() / ("lf-bench-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir / "modules");
  for (const auto& e : fs::directory_iterator(source))
    if (e.path().filename() != "modules" && e.path().filename() != "channels.json")
      fs::create_symlink(e.path(), dir / e.path().filename());
  for (const auto& e : fs::directory_iterator(source / "modules"))
    fs::create_symlink(e.path(), dir / "modules" / e.path().filename());
  fs::copy_file(source / "channels.json", dir / "channels.json");
  edit(dir);
  return dir;
}

inline HostRun RunHost(const std::filesystem::path& catalog, const std::string& scenario, int nPhaseEnd = -1) {
  HostRun result;
  const std::filesystem::path script = catalog / "bench.scenario";
  std::ofstream(script) << scenario;
  const lx::host::ChildOutcome child = lx::host::RunInChildProcess([&] {
    lx::host::HostOptions options;
    options.scenario = script.string();
    options.catalog = catalog.string();
    std::ostringstream out, err;
    const double t0 = lx::host::ProcessCpuSeconds();
    int rc = 0;
    double teardown = 0, scroll = 0, median = 0, p90 = 0, evenMedian = 0, oddMedian = 0, phase = 0;
    HostRun::Work work;
    {
      LayoutCounter layout;
      lx::host::CHost host(options, out, err);
      rc = host.Run();
      const lx::plat::PwLayoutVisits visits = lx::plat::PwLayoutVisitsDone();
      work = {visits.nLooks,        visits.nChildren, layout.nMeasures, layout.nArrangements,
              long(lx::plat::SorrelCallLog().size()), long(host.PathWalks()), lx::plat::PwPaintWorkDone().nPainted,
              lx::plat::PwListenerCallsDone()};
      teardown = host.StoreTeardownCpuSeconds();
      const std::vector<double>& starts = host.StepStartCpuSeconds();
      if (nPhaseEnd >= 0 && size_t(nPhaseEnd) < starts.size()) phase = starts[size_t(nPhaseEnd)] - t0;
      scroll = host.ScrollByCpuSeconds();
      std::vector<double> steps = host.ScrollByStepCpuSeconds();
      std::vector<double> even, odd;
      for (size_t i = 0; i < steps.size(); ++i) (i % 2 ? odd : even).push_back(steps[i]);
      auto rank = [](std::vector<double> v, size_t k) {
        if (v.empty()) return 0.0;
        k = std::min(k, v.size() - 1);
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
        return v[k];
      };
      median = rank(steps, steps.size() / 2);
      p90 = rank(steps, steps.size() * 9 / 10);
      evenMedian = rank(even, even.size() / 2);
      oddMedian = rank(odd, odd.size() / 2);
    }
    const double cpu = lx::host::ProcessCpuSeconds() - t0;
    char numbers[512];
    std::snprintf(numbers, sizeof numbers, "%d %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f %ld %ld %ld %ld %ld %ld %ld %ld\n",
                  rc, cpu, teardown, scroll, median, p90, evenMedian, oddMedian, phase, work.nLayoutLooks,
                  work.nLayoutChildren, work.nMeasures, work.nArrangements, work.nPlayerCalls, work.nPathWalks,
                  work.nPainted, work.nListenerCalls);
    return numbers + out.str();
  });
  const std::string& text = child.text;
  std::istringstream head(text);
  int rc = -1;
  head >> rc >> result.dCpuSeconds >> result.dTeardownCpuSeconds >> result.dScrollByCpuSeconds >>
      result.dScrollByMedianCpuSeconds >> result.dScrollByP90CpuSeconds >> result.dScrollByEvenMedianCpuSeconds >>
      result.dScrollByOddMedianCpuSeconds >> result.dPhaseCpuSeconds;
  HostRun::Work& w = result.work;
  head >> w.nLayoutLooks >> w.nLayoutChildren >> w.nMeasures >> w.nArrangements >> w.nPlayerCalls >> w.nPathWalks >>
      w.nPainted >> w.nListenerCalls;
  const size_t eol = text.find('\n');
  result.strOut = eol == std::string::npos ? "" : text.substr(eol + 1);
  result.bOk = child.bExited && rc == 0;
  return result;
}

// A JSON file of the catalogue; the run stops when it cannot be read.
inline Json::Value ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  Json::Value doc;
  Json::CharReaderBuilder reader;
  std::string error;
  if (!Json::parseFromStream(reader, in, &doc, &error)) std::abort();
  return doc;
}

// Replaces a file (a link into the sample catalogue is replaced, not followed).
inline void WriteJson(const std::filesystem::path& file, const Json::Value& doc) {
  std::filesystem::remove(file);
  std::ofstream(file) << Json::writeString(Json::StreamWriterBuilder(), doc);
}

// One host run per iteration, its CPU time the iteration's time. Answers
// the CPU seconds of an average run and the last run's output; false (and
// the benchmark skipped with an error) when a run failed.
inline bool RunHostIterations(benchmark::State& state, const std::filesystem::path& catalog,
                              const std::string& scenario, double* pdCpuPerRun, std::string* pOut) {
  double cpu = 0;
  for (auto _ : state) {
    HostRun run = RunHost(catalog, scenario);
    if (!run.bOk) {
      state.SkipWithError("the host run failed");
      return false;
    }
    cpu += run.dCpuSeconds;
    state.SetIterationTime(run.dCpuSeconds);
    *pOut = std::move(run.strOut);
  }
  *pdCpuPerRun = state.iterations() > 0 ? cpu / double(state.iterations()) : 0;
  return true;
}

// How often a text occurs in another.
inline int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace lx::bench
