// Building, laying out and destroying element trees from layout descriptions.
// The page benchmarks take their column count as argument: a page of
// columns, each a wrapped row of 12 cards of 20 elements; the card and the
// column are parsed once and every card is built from the one description.
// Counters: ns per element, bytes per element (heap in use after the build,
// less before), elements; beside the time, the work counted per element
// (allocations and bytes asked of operator new, children a layout pass
// looked at), which stays the same where the time grows only because the
// working set outgrows the processor's caches (BM_PerElementBounds holds
// the work to its bound and prints the time beside it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CountedWork.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwRecordPool.h"
#include "pw/layout/LayoutBuilder.h"

namespace {

using lx::bench::WorkTally;
using lx::plat::PwBuildResult;

using lx::plat::PwLayoutDesc;

constexpr int kCards = 12;

PwLayoutDesc Parse(const std::string& xml, const wchar_t* name) {
  PwLayoutDesc desc;
  std::string error;
  if (!lx::plat::ParsePwLayout(xml, name, &desc, &error)) {
    std::fprintf(stderr, "cannot parse %ls: %s\n", name, error.c_str());
    std::abort();
  }
  return desc;
}

// A card of 20 elements: a frame, a picture area with four overlays, a title
// band and a stack of texts.
const PwLayoutDesc& Card() {
  static const PwLayoutDesc desc = Parse(
      "<layout name=\"Card\"><StackPanel name=\"Card\" size=\"200,0\" autoHeight=\"1\" orientation=\"vertical\">"
      "<Control name=\"imgMovieBg\" size=\"200,270\" background=\"color 0xFF1F1F1F\">"
      "<ImageStatic name=\"imgMovie\" anchor=\"TOPLEFT,BOTTOMRIGHT\" picture=\"@lumenkitres:videostorepanel\\\\defaultpic.svg\"/>"
      "<Frame name=\"__Frame_1\" anchor=\"BOTTOMLEFT,RIGHT\" size=\"0,40\" background=\"color 0xB2000000\"/>"
      "<Static name=\"txtScore\" anchor=\"BOTTOMRIGHT\" margin=\"0,0,8,6\" contentSized=\"1\" text=\"9.5\"/>"
      "<ImageStatic name=\"imgTag\" anchor=\"TOPRIGHT\" contentSized=\"1\" picture=\"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry2.svg\"/>"
      "</Control>"
      "<Frame name=\"frmTitle\" size=\"200,0\" autoHeight=\"1\">"
      "<Static name=\"txtTitle\" anchor=\"TOPLEFT\" contentSized=\"1\" text=\"标题\" font=\"Microsoft YaHei,10.5,500\"/>"
      "</Frame>"
      "<StackPanel name=\"__StackPanel_1\" orientation=\"vertical\" contentSized=\"1\">"
      "<Static name=\"txtSub1\" contentSized=\"1\" text=\"影集简介\"/><Static name=\"txtSub2\" contentSized=\"1\" text=\"44.9万\"/>"
      "<Static name=\"txtSub3\" contentSized=\"1\" text=\"5:50\"/><Static name=\"txtSub4\" contentSized=\"1\" text=\"副标题\"/>"
      "<Static name=\"txtSub5\" contentSized=\"1\" text=\"预览\"/><Static name=\"txtSub6\" contentSized=\"1\" text=\"观看花絮\"/>"
      "<Static name=\"txtSub7\" contentSized=\"1\" text=\"看更多\"/><Static name=\"txtSub8\" contentSized=\"1\" text=\"正在直播\"/>"
      "</StackPanel>"
      "<Button name=\"btnMore\" contentSized=\"1\" caption=\"看更多\" cursor=\"hand\"/>"
      "<Button name=\"btn_NoInsterest\" size=\"11,12\" tooltip=\"不感兴趣\"/>"
      "<Frame name=\"__Frame_2\" size=\"200,4\"/>"
      "</StackPanel></layout>",
      L"Card");
  return desc;
}

// A column: a frame holding a wrapped row (the row is its second kept reference).
const PwLayoutDesc& Column() {
  static const PwLayoutDesc desc = Parse(
      "<layout name=\"Column\"><Frame name=\"Column\" size=\"1600,0\" autoHeight=\"1\">"
      "<StackPanel name=\"row\" orientation=\"wrap\" anchor=\"TOPLEFT,RIGHT\" autoHeight=\"1\"/></Frame></layout>",
      L"Column");
  return desc;
}

const PwLayoutDesc& PageFrame() {
  static const PwLayoutDesc desc = Parse(
      "<layout name=\"Page\"><StackPanel name=\"Page\" anchor=\"TOPCENTER\" autoHeight=\"1\" orientation=\"vertical\"/>"
      "</layout>",
      L"Page");
  return desc;
}

// A flat-ish tree of about n elements: frames of ten texts.
PwLayoutDesc Flat(int n) {
  std::string xml = "<layout name=\"Flat\"><Frame name=\"Flat\">";
  for (int i = 1; i < n; i += 11) {
    xml += "<StackPanel name=\"__StackPanel_" + std::to_string(i) + "\" orientation=\"vertical\" contentSized=\"1\">";
    for (int k = 0; k < 10 && i + 1 + k < n; ++k) xml += "<Static contentSized=\"1\" text=\"text\"/>";
    xml += "</StackPanel>";
  }
  xml += "</Frame></layout>";
  return Parse(xml, L"Flat");
}

struct Host {
  Host() {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent);
    parent->Create(nullptr, nullptr);
    parent->SetSize(1600, 900);
  }
  ~Host() { parent->Destroy(); }
  CComPtr<IPwElement> Build(const PwLayoutDesc& desc, IPwElement* pParent, size_t nRef = 0) {
    PwBuildResult result;
    if (!lx::plat::CreatePwLayout(desc, pParent, &result, creator)) {
      std::fprintf(stderr, "cannot build %s %ls\n", result.strFailedKind.c_str(), result.strFailedName.c_str());
      std::abort();
    }
    return result.refs[nRef];
  }
  // The page of nColumns columns; answers its root.
  CComPtr<IPwElement> BuildPage(int nColumns) {
    CComPtr<IPwElement> page = Build(PageFrame(), parent);
    for (int c = 0; c < nColumns; ++c) {
      CComPtr<IPwElement> row = Build(Column(), page, 1);
      for (int k = 0; k < kCards; ++k) Build(Card(), row);
    }
    return page;
  }
  CComPtr<IPwElement> parent;
  // Set: every element made through this creator instead of the framework's own.
  lx::plat::PwObjectCreator creator;
};

std::int64_t PageElements(int nColumns) {
  return 1 + std::int64_t(nColumns) * (std::int64_t(Column().elementCount) + kCards * std::int64_t(Card().elementCount));
}

std::size_t HeapInUse() {
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// The process's memory the kernel keeps on huge pages, in MiB.
double HugePageMib() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("AnonHugePages:", 0) == 0) return std::strtod(line.c_str() + 14, nullptr) / 1024.0;
  return 0;
}

// The heap in use less the element records waiting for reuse: what the
// live trees hold.
std::size_t LiveBytes() { return HeapInUse() - lx::plat::CPwRecordPool::HeldBytes(); }

// Plain frames in the page's shape: no settings, no layout.
CComPtr<IPwElement> BuildBare(IPwElement* parent, int nColumns) {
  auto make = [](IPwElement* p) {
    CComPtr<IPwElement> e;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &e);
    e->Create(p, nullptr);
    return e;
  };
  CComPtr<IPwElement> page = make(parent);
  const int perCard = int(Card().elementCount);
  for (int c = 0; c < nColumns; ++c) {
    CComPtr<IPwElement> column = make(page);
    CComPtr<IPwElement> row = make(column);
    for (int k = 0; k < kCards; ++k) {
      CComPtr<IPwElement> card = make(row);
      for (int i = 1; i < perCard; ++i) make(card);
    }
  }
  return page;
}

// A flat tree built and destroyed again.
void BM_BuildAndDestroy(benchmark::State& state) {
  PwLayoutDesc desc = Flat(int(state.range(0)));
  Host host;
  WorkTally work;
  work.Start();
  for (auto _ : state) {
    CComPtr<IPwElement> root = host.Build(desc, host.parent);
    root->Destroy();
  }
  work.Stop();
  state.SetItemsProcessed(state.iterations() * std::int64_t(desc.elementCount));
  work.Report(state, std::int64_t(desc.elementCount));
}
BENCHMARK(BM_BuildAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Builds and lays out the page on each turn, taking it down between turns.
void MeasurePageBuildLayout(benchmark::State& state, Host& host) {
  const int columns = int(state.range(0));
  const std::int64_t n = PageElements(columns);
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    CComPtr<IPwElement> root = host.BuildPage(columns);
    lx::plat::PwLayoutNow();
    state.PauseTiming();
    bytes = double(HeapInUse() - before);
    root->Destroy();
    root.Release();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["elements"] = double(n);
  state.counters["bytes_per_element"] = bytes / double(n);
  state.counters["ns_per_element"] = benchmark::Counter(double(state.iterations() * n) * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Build and lay out the page: what the peer's "build+layout" measures.
void BM_PageBuildLayout(benchmark::State& state) {
  Host host;
  MeasurePageBuildLayout(state, host);
}
BENCHMARK(BM_PageBuildLayout)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The build with a creator of the caller's: every element made through it.
void BM_PageFreshBuildLayout(benchmark::State& state) {
  Host host;
  host.creator = [](REFCLSID clsid, REFIID iid, void** ppv) { return Util::Pw::CreateObject(clsid, iid, ppv); };
  MeasurePageBuildLayout(state, host);
}
BENCHMARK(BM_PageFreshBuildLayout)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same number of bare elements in the same shape.
void BM_PageBareElements(benchmark::State& state) {
  const int columns = int(state.range(0));
  const std::int64_t n = PageElements(columns);
  Host host;
  for (auto _ : state) {
    CComPtr<IPwElement> root = BuildBare(host.parent, columns);
    state.PauseTiming();
    root->Destroy();
    root.Release();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_element"] = benchmark::Counter(double(state.iterations() * n) * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageBareElements)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// A new column width lays the whole page out again: the wrapped rows hold
// eight cards at 1600 px and six at 1390, so every card of every column
// moves. Fails when the last card did not move. Counters: ns per element
// and the page's heap in MiB, the working set of a pass: the cost per
// element is flat while it fits the processor's last cache (up to 100
// columns, about 15 MiB) and grows past it, at the same instructions per
// element (callgrind: about 20 at 10 and at 1,000 columns).
void BM_PageLayout(benchmark::State& state) {
  const int columns = int(state.range(0));
  Host host;
  const std::size_t before = HeapInUse();
  CComPtr<IPwElement> root = host.BuildPage(columns);
  lx::plat::PwLayoutNow();
  state.counters["working_set_mib"] = double(HeapInUse() - before) / (1024.0 * 1024.0);
  state.counters["huge_page_mib"] = HugePageMib();
  std::vector<CComPtr<IPwElement>> vecColumns(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) root->GetChildAt(c, &vecColumns[static_cast<std::size_t>(c)]);
  CComPtr<IPwElement> lastRow, lastCard;
  vecColumns.back()->GetChildAt(0, &lastRow);
  lastRow->GetChildAt(kCards - 1, &lastCard);
  LONG cx = 1600;
  bool bMoved = true;
  WorkTally work;
  work.Start();
  for (auto _ : state) {
    RECT before{}, after{};
    lastCard->GetScreenRect(&before);
    cx = cx == 1600 ? 1390 : 1600;
    for (auto& spColumn : vecColumns) spColumn->SetSize(cx, 0);
    lx::plat::PwLayoutNow();
    lastCard->GetScreenRect(&after);
    bMoved = bMoved && (before.left != after.left || before.top != after.top);
  }
  work.Stop();
  if (!bMoved) state.SkipWithError("the cards did not move");
  const std::int64_t n = state.iterations() * PageElements(columns);
  state.SetItemsProcessed(n);
  work.Report(state, PageElements(columns));
  state.counters["ns_per_element"] =
      benchmark::Counter(double(n) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  root->Destroy();
}
BENCHMARK(BM_PageLayout)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The teardown of a laid-out page, its build untimed.
void BM_PageDestroy(benchmark::State& state) {
  const int columns = int(state.range(0));
  const std::int64_t n = PageElements(columns);
  Host host;
  WorkTally work;
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IPwElement> root = host.BuildPage(columns);
    lx::plat::PwLayoutNow();
    work.Start();
    state.ResumeTiming();
    root->Destroy();
    root.Release();
    state.PauseTiming();
    work.Stop();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  work.Report(state, n);
  state.counters["ns_per_element"] = benchmark::Counter(double(state.iterations() * n) * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageDestroy)->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

// The figures of one per-element row at one size: the fastest turn's ns
// per element and the work counted per element over every turn.
struct RowFigures {
  double dNs = 1e30, dAllocs = 0, dBytes = 0, dLooks = 0;
};

// nTurns turns, each on a fixture setUp() makes untimed, op(fixture) timed;
// op handles nElements elements.
template <typename SetUp, typename Op>
RowFigures MeasureRow(int nTurns, std::int64_t nElements, SetUp setUp, Op op) {
  RowFigures f;
  WorkTally work;
  for (int turn = 0; turn < nTurns; ++turn) {
    auto fixture = setUp();
    work.Start();
    const auto t0 = std::chrono::steady_clock::now();
    op(fixture);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    work.Stop();
    f.dNs = std::min(f.dNs, ns / double(nElements));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  const double n = double(nTurns) * double(nElements);
  f.dAllocs = double(work.Sum().nAllocs) / n;
  f.dBytes = double(work.Sum().nBytes) / n;
  f.dLooks = double(work.Sum().nLayoutChildren) / n;
  return f;
}

double Ratio(double large, double small) { return small > 0 ? large / small : (large > 0 ? 1e9 : 1.0); }

void RowCounters(benchmark::State& state, const std::string& row, const RowFigures& small, const RowFigures& large) {
  state.counters[row + "_ns_small"] = small.dNs;
  state.counters[row + "_ns_large"] = large.dNs;
  state.counters[row + "_time_ratio"] = Ratio(large.dNs, small.dNs);
  if (lx::bench::kCountsAllocations) {
    state.counters[row + "_allocs_ratio"] = Ratio(large.dAllocs, small.dAllocs);
    state.counters[row + "_bytes_ratio"] = Ratio(large.dBytes, small.dBytes);
  }
  state.counters[row + "_looks_ratio"] = Ratio(large.dLooks, small.dLooks);
}

// The timed parts of the page rows, out of line so that callgrind can
// collect them alone (--toggle-collect='*TearDownPage*', '*LayOutColumnsAgain*').
__attribute__((noinline)) void TearDownPage(CComPtr<IPwElement>& root) {
  root->Destroy();
  root.Release();
}

// One more layout pass of every column at a width that moves every card.
__attribute__((noinline)) void LayOutColumnsAgain(std::vector<CComPtr<IPwElement>>& vecColumns, LONG& cx) {
  cx = cx == 1600 ? 1390 : 1600;
  for (auto& spColumn : vecColumns) spColumn->SetSize(cx, 0);
  lx::plat::PwLayoutNow();
}

// The largest cache the benchmark library found, in bytes (0 when none).
double LastCacheBytes() {
  double bytes = 0;
  int level = 0;
  for (const auto& cache : benchmark::CPUInfo::Get().caches) {
    if (cache.level < level) continue;
    level = cache.level;
    bytes = double(cache.size);
  }
  return bytes;
}

// The largest cache a single core has to itself, in bytes (0 when none).
double CoreCacheBytes() {
  double bytes = 0;
  for (const auto& cache : benchmark::CPUInfo::Get().caches)
    if (cache.num_sharing <= 1 && cache.type != "Instruction") bytes = std::max(bytes, double(cache.size));
  return bytes;
}

// The per-element rows at their small and large sizes in one run: building
// and destroying 100 against 10,000 elements, destroying and laying out a
// page of 10 against 1,000 columns. The bound (1.15) holds the work counted
// per element (allocations, bytes asked, children a layout pass looked at;
// callgrind's instructions per element are flat too). Time per element
// grows past it where the working set outgrows the processor's caches (a
// 1,000-column page holds about 140 MiB) and where the allocator gives a
// large tree's heap back to the system at its teardown and the next build
// touches new pages (10,000 elements: about 9.3 ms a turn, 5.5 ms with the
// heap trim held off through GLIBC_TUNABLES); the time ratios are printed
// beside the work's. The page rows run again at 10 against 40 columns
// (page_destroy_fit, page_layout_fit), two pages that both fit the last
// cache: there the time per element holds the same bound. Beside them, each
// page's heap (its working set) and the last cache's size, in MiB. The build
// row runs again at 100 against 400 elements (build_destroy_fit), two trees
// that fit a core's own cache, where a 10,000-element tree (its heap printed
// beside it) does not.
void BM_PerElementBounds(benchmark::State& state) {
  constexpr int kTurns = 5;
  constexpr int kPageSmall = 10, kPageFit = 40, kPageLarge = 1000;
  std::map<int, double> workingSet;
  std::map<std::size_t, double> treeBytes;
  for (auto _ : state) {
    Host host;
    {
      const PwLayoutDesc small = Flat(100), fit = Flat(400), large = Flat(10000);
      auto row = [&](const PwLayoutDesc& desc) {
        const int repeats = int(10000 / desc.elementCount) + 1;
        // Untimed: the first two builds.
        for (int i = 0; i < 2; ++i) host.Build(desc, host.parent)->Destroy();
        {
          const std::size_t before = LiveBytes();
          CComPtr<IPwElement> tree = host.Build(desc, host.parent);
          treeBytes[desc.elementCount] = double(LiveBytes() - before);
          tree->Destroy();
        }
        return MeasureRow(kTurns, std::int64_t(desc.elementCount) * repeats, [] { return 0; }, [&](int) {
          for (int i = 0; i < repeats; ++i) host.Build(desc, host.parent)->Destroy();
        });
      };
      const RowFigures buildSmall = row(small);
      RowCounters(state, "build_destroy", buildSmall, row(large));
      RowCounters(state, "build_destroy_fit", buildSmall, row(fit));
    }
    auto pageRow = [&](int columns) {
      return MeasureRow(
          kTurns, PageElements(columns),
          [&] {
            const std::size_t before = LiveBytes();
            CComPtr<IPwElement> root = host.BuildPage(columns);
            lx::plat::PwLayoutNow();
            workingSet[columns] = double(LiveBytes() - before);
            return root;
          },
          TearDownPage);
    };
    const RowFigures destroySmall = pageRow(kPageSmall), destroyFit = pageRow(kPageFit);
    RowCounters(state, "page_destroy", destroySmall, pageRow(kPageLarge));
    RowCounters(state, "page_destroy_fit", destroySmall, destroyFit);
    auto layoutRow = [&](int columns) {
      CComPtr<IPwElement> root = host.BuildPage(columns);
      lx::plat::PwLayoutNow();
      std::vector<CComPtr<IPwElement>> vecColumns(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) root->GetChildAt(c, &vecColumns[static_cast<std::size_t>(c)]);
      const int repeats = std::max(1, 1000 / columns);
      LONG cx = 1600;
      const RowFigures f = MeasureRow(kTurns, PageElements(columns) * repeats, [] { return 0; }, [&](int) {
        for (int i = 0; i < repeats; ++i) LayOutColumnsAgain(vecColumns, cx);
      });
      root->Destroy();
      return f;
    };
    const RowFigures layoutSmall = layoutRow(kPageSmall), layoutFit = layoutRow(kPageFit);
    RowCounters(state, "page_layout", layoutSmall, layoutRow(kPageLarge));
    RowCounters(state, "page_layout_fit", layoutSmall, layoutFit);
  }
  constexpr double kMiB = 1024.0 * 1024.0;
  for (const auto& [columns, bytes] : workingSet)
    state.counters["page_working_set_mib_" + std::to_string(columns)] = bytes / kMiB;
  for (const auto& [elements, bytes] : treeBytes)
    state.counters["build_working_set_kib_" + std::to_string(elements)] = bytes / 1024.0;
  state.counters["last_cache_mib"] = LastCacheBytes() / kMiB;
  state.counters["core_cache_kib"] = CoreCacheBytes() / 1024.0;
  state.counters["bound"] = 1.15;
}
BENCHMARK(BM_PerElementBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

// A line "Key:   N kB" of /proc/self/status, in MiB; -1 when missing.
double StatusMiB(const char* key) {
  std::ifstream in("/proc/self/status");
  const std::string prefix = std::string(key) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
  return -1;
}

struct PagePeak {
  bool bOk = false;
  double dBeforeMiB = -1, dPeakMiB = -1, dBuildSeconds = 0;
};

// One build and layout of the page in a child of its own, its peak reset
// before the platform comes up.
PagePeak PagePeakInChild(int columns, bool bFresh) {
  const lx::host::ChildOutcome child = lx::host::RunInChildProcess([&] {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the present size
    char text[128];
    {
      Host host;
      if (bFresh)
        host.creator = [](REFCLSID clsid, REFIID iid, void** ppv) { return Util::Pw::CreateObject(clsid, iid, ppv); };
      const double before = StatusMiB("VmRSS");
      const auto t0 = std::chrono::steady_clock::now();
      CComPtr<IPwElement> root = host.BuildPage(columns);
      lx::plat::PwLayoutNow();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::snprintf(text, sizeof text, "%.6f %.6f %.9f", before, StatusMiB("VmHWM"), seconds);
    }
    return std::string(text);
  });
  PagePeak peak;
  std::istringstream in(child.text);
  peak.bOk = child.bExited && (in >> peak.dBeforeMiB >> peak.dPeakMiB >> peak.dBuildSeconds) && peak.dPeakMiB >= 0;
  return peak;
}

// The peak memory of a process that builds and lays out one page. Time: the
// build and layout. Counters: the process's peak resident size (what the
// peer's peak is compared with), the part of it the page's build added, and,
// when LX_QT_PEER_PEAK_MIB gives the Qt peer's peak at the same size, the
// ratio to it (at most 1/2).
void MeasurePagePeak(benchmark::State& state, bool bFresh) {
  const int columns = int(state.range(0));
  PagePeak peak;
  for (auto _ : state) {
    peak = PagePeakInChild(columns, bFresh);
    if (!peak.bOk) return state.SkipWithError("the child did not report its peak");
    state.SetIterationTime(peak.dBuildSeconds);
  }
  state.counters["peak_mib"] = peak.dPeakMiB;
  state.counters["page_peak_mib"] = peak.dPeakMiB - peak.dBeforeMiB;
  state.counters["bytes_per_element_at_peak"] =
      (peak.dPeakMiB - peak.dBeforeMiB) * 1024.0 * 1024.0 / double(PageElements(columns));
  if (const char* qt = std::getenv("LX_QT_PEER_PEAK_MIB"); qt && std::strtod(qt, nullptr) > 0)
    state.counters["ratio_peak_to_qt"] = peak.dPeakMiB / std::strtod(qt, nullptr);
}

void BM_PagePeakMemory(benchmark::State& state) { MeasurePagePeak(state, false); }
BENCHMARK(BM_PagePeakMemory)->Arg(1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PageFreshPeakMemory(benchmark::State& state) { MeasurePagePeak(state, true); }
BENCHMARK(BM_PageFreshPeakMemory)->Arg(1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The Qt peer (built by the peer's run-qt.sh into $TMPDIR/lf-peer-qt, or
// LX_QT_PEER) and this program's first-page mode: one process run, its
// build and layout in ms (the median of its builds) and its peak resident
// size in MiB; false when it cannot be run or read.
struct PeerRun {
  bool bOk = false;
  double dBuildMs = 0, dPeakMiB = 0;
};

std::string PeerProgram() {
  if (const char* p = std::getenv("LX_QT_PEER"); p && *p) return p;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/lf-peer-qt/qt_grid";
}

// Runs program with args (exec'd, so it starts cold) and reads the figure
// after key in what it prints.
PeerRun RunAndRead(const std::string& program, const std::vector<std::string>& args, const std::string& key) {
  PeerRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return run;
  }
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {  // as run-qt.sh sets it
      const std::string xdg = std::filesystem::path(PeerProgram()).parent_path() / "xdg";
      mkdir(xdg.c_str(), 0700);
      setenv("XDG_RUNTIME_DIR", xdg.c_str(), 1);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  const size_t at = out.find(key);
  if (at == std::string::npos) return run;
  run.dBuildMs = std::strtod(out.c_str() + at + key.size(), nullptr);
  run.dPeakMiB = double(usage.ru_maxrss) / 1024.0;
  run.bOk = run.dBuildMs > 0;
  return run;
}

// The peer's process building the page nBuilds times; its figure is the
// median of its builds. Its first build is its process's first: Qt's style,
// font database and font engines are set up inside it.
PeerRun RunPeer(int nColumns, int nBuilds = 1) {
  return RunAndRead(PeerProgram(), {std::to_string(nColumns), std::to_string(kCards), "20", std::to_string(nBuilds), "0"},
                    "build+layout median ");
}

constexpr const char* kFirstPageFlag = "--first-page";
constexpr const char* kFirstPageKey = "first build+layout ";

// This program again, exec'd: the platform comes up, then the first page of
// the process is built setting by setting and laid out, as the peer's first
// build: the layouts' parse, the text engine's fonts and every cache start
// empty inside the figure.
PeerRun RunFirstPage(int nColumns) {
  return RunAndRead("/proc/self/exe", {kFirstPageFlag, std::to_string(nColumns)}, kFirstPageKey);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double FirstPageMs(int nColumns) {
  Host host;
  host.creator = [](REFCLSID clsid, REFIID iid, void** ppv) { return Util::Pw::CreateObject(clsid, iid, ppv); };
  const auto t0 = std::chrono::steady_clock::now();
  CComPtr<IPwElement> root = host.BuildPage(nColumns);
  lx::plat::PwLayoutNow();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  root->Destroy();
  return ms;
}

// The page benchmarks against the peer in one run, each pair measuring the
// same thing, in wall time on both sides as the peer measures (neither
// counts its process's start or its toolkit's start, nor the teardown):
// - warm: a page built in a process that has built one before (the peer's
//   process builds it kPeerBuilds times back to back and gives the median;
//   this process, after an untimed first build, does the same each round,
//   through the framework's own creation and through a creator of the
//   caller's);
// - first: the first page of a process, exec'd cold (the peer's single
//   build with its style and fonts set up inside it; this program's
//   first-page mode, with its layouts' parse and text fonts inside it).
// At each column count the rounds interleave the processes, so a load that
// comes and goes weighs on both sides alike; the figures are the medians of
// the rounds, the ratios the peer's over ours (bounded at 7 for the
// builds); then the peak of the 1,000-column page, copied and fresh, against
// the peer's (bounded at 1/2). Skipped without the peer.
void BM_PageAgainstPeer(benchmark::State& state) {
  if (!std::filesystem::exists(PeerProgram()))
    return state.SkipWithError("no Qt peer: run ../shared/peer-bench/run-qt.sh first (or set LX_QT_PEER)");
  constexpr int kCounts[] = {10, 40, 100, 400, 1000};
  constexpr int kPeerBuilds = 5;
  const int nRounds = std::getenv("LX_PEER_ROUNDS") ? std::max(1, std::atoi(std::getenv("LX_PEER_ROUNDS"))) : 5;
  std::map<int, std::vector<double>> peer, fresh, copied, peerFirst, first;
  double peerPeak = 0;
  PagePeak freshPeak, copiedPeak;
  const auto creator = [](REFCLSID clsid, REFIID iid, void** ppv) { return Util::Pw::CreateObject(clsid, iid, ppv); };
  for (auto _ : state) {
    // The peaks first, while this process holds no page's heap a child would start from.
    peerPeak = RunPeer(1000).dPeakMiB;
    freshPeak = PagePeakInChild(1000, true);
    copiedPeak = PagePeakInChild(1000, false);
    if (peerPeak <= 0 || !freshPeak.bOk || !copiedPeak.bOk) return state.SkipWithError("a peak was not measured");
    for (const int n : kCounts) {
      // One platform for the rounds of a count, as BM_PageFreshBuildLayout
      // and BM_PageBuildLayout keep theirs over their iterations.
      Host host;
      auto buildMs = [&](bool bFresh) {
        host.creator = nullptr;
        if (bFresh) host.creator = creator;
        const auto t0 = std::chrono::steady_clock::now();
        CComPtr<IPwElement> root = host.BuildPage(n);
        lx::plat::PwLayoutNow();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        root->Destroy();
        root.Release();
        lx::plat::UiLoop::Instance().PumpUntilIdle();
        return ms;
      };
      buildMs(true);  // the untimed first build of each kind
      buildMs(false);
      for (int round = 0; round < nRounds; ++round) {
        const PeerRun warm = RunPeer(n, kPeerBuilds), cold = RunPeer(n), ours = RunFirstPage(n);
        if (!warm.bOk || !cold.bOk) return state.SkipWithError("the peer did not run");
        if (!ours.bOk) return state.SkipWithError("the first-page process did not run");
        peer[n].push_back(warm.dBuildMs);
        peerFirst[n].push_back(cold.dBuildMs);
        first[n].push_back(ours.dBuildMs);
        // As many builds back to back as the peer's process makes, their median.
        for (const bool bFresh : {true, false}) {
          std::vector<double> builds;
          for (int i = 0; i < kPeerBuilds; ++i) builds.push_back(buildMs(bFresh));
          (bFresh ? fresh : copied)[n].push_back(Median(builds));
        }
      }
    }
    state.SetIterationTime(Median(fresh[1000]) / 1000.0);
  }
  for (const int n : kCounts) {
    const std::string c = std::to_string(n);
    const double p = Median(peer[n]), pf = Median(peerFirst[n]);
    state.counters["peer_ms_" + c] = p;
    state.counters["fresh_ms_" + c] = Median(fresh[n]);
    state.counters["copied_ms_" + c] = Median(copied[n]);
    state.counters["peer_over_fresh_" + c] = p / Median(fresh[n]);
    state.counters["peer_over_copied_" + c] = p / Median(copied[n]);
    state.counters["peer_first_ms_" + c] = pf;
    state.counters["first_ms_" + c] = Median(first[n]);
    state.counters["peer_over_first_" + c] = pf / Median(first[n]);
  }
  state.counters["peer_peak_mib_1000"] = peerPeak;
  state.counters["ratio_peak_copied_to_peer"] = copiedPeak.dPeakMiB / peerPeak;
  state.counters["ratio_peak_fresh_to_peer"] = freshPeak.dPeakMiB / peerPeak;
}
BENCHMARK(BM_PageAgainstPeer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of a loading animation on a built page: a picture of the same
// size is set and the loop turns once. Asks for a repaint, lays out nothing.
void BM_AnimationFrame(benchmark::State& state) {
  Host host;
  CComPtr<IPwElement> root = host.BuildPage(40);
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> picture;
  root->FindChild(L"imgMovie", &picture);
  CComQIPtr<IPwFrame> frame(picture.p);
  if (!frame) std::abort();
  const wchar_t* frames[] = {L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading0.png",
                             L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading1.png"};
  int i = 0;
  for (auto _ : state) {
    frame->SetImage(frames[i++ & 1]);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  root->Destroy();
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Beside the benchmarks' own flags: "--first-page N" builds and lays out
// the first page of N columns of this process and prints its time.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kFirstPageFlag) {
    std::printf("%s%.6f ms\n", kFirstPageKey, FirstPageMs(std::atoi(argv[2])));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
