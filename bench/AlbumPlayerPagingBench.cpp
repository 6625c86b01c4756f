// The album column pages its list ahead without bound: a step to the next
// item and a 30-item page appended to the list (and the grid moved near its
// end, which asks the next page) must not grow with the list.
// BM_AlbumPlayerStep/n and BM_AlbumPlayerPageAppend/n time them with n
// items bound; BM_AlbumPlayerPagingBounds prints the cost at 1,000 items
// over the cost at 100 (a step within 1.5, an append within 1.15).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "BenchFixture.h"
#include "CountedWork.h"
#include "BenchTiming.h"

namespace {

constexpr int kPage = 30;

void AppendItems(IRkData* pList, int n) {
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> item;
    pList->InsertChild(nullptr, -1, &item);
    const std::wstring id = L"v" + std::to_wstring(pList->GetChildCount());
    item->SetString(L"title", id.c_str());
    item->SetString(L"short_vid", id.c_str());
    item->SetString(L"publish_date", L"2020-01-01");
  }
}

// An album column bound to a list of n items under a module record.
struct Bench {
  lx::bench::BenchColumn column{48, L"bench", L"movie", 2};
  lx::bench::BenchPage page{L"movie"};
  CComPtr<IPwElement> root;
  CComPtr<IRkData> module;
  CComPtr<IRkData> list;
  std::unique_ptr<CAlbumPlayerMovieControls> album;

  explicit Bench(int n) : root(lx::bench::NewRootFrame()) {
    column.totalMovies = 100000;
    Util::Data::CreateRkData(&module);
    CComPtr<IRkData> entry;
    module->InsertChild(L"entry", -1, &entry);
    entry->SetString(L"strEname", L"bench_album");
    entry->InsertChild(L"tab0", -1, &list);
    AppendItems(list, n);
    album = std::make_unique<CAlbumPlayerMovieControls>();
    album->Create(root, list, L"movie", &column, &page, 0, 2);
  }
  ~Bench() {
    album->Destroy();
    album.reset();
    lx::bench::EndTree(root);
  }
  // One page appended as the model writes it, and the grid moved near the
  // new end.
  void AppendPage() {
    AppendItems(list, kPage);
    album->SetOffsetIndex(list->GetChildCount() - 20);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
};

void BM_AlbumPlayerStep(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.album->OnPlayerNextClick(1);
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AlbumPlayerStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AlbumPlayerPageAppend(benchmark::State& state) {
  // The work counted per append beside its time: the same at every size
  // where only the working set grows.
  lx::bench::WorkTally work;
  lx::bench::TimeOnFresh<Bench>(state, static_cast<int>(state.range(0)), [](Bench& b) { b.AppendPage(); }, work);
  work.Report(state, 1, "append");
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AlbumPlayerPageAppend)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AlbumPlayerPagingBounds(benchmark::State& state) {
  double stepRatio = 0, appendRatio = 0;
  for (auto _ : state) {
    double step[2] = {}, append[2] = {};
    const int sizes[2] = {100, 1000};
    for (int k = 0; k < 2; ++k) {
      Bench b(sizes[k]);
      step[k] = lx::bench::Fastest(200, [&] { b.album->OnPlayerNextClick(1); });
      append[k] = lx::bench::Fastest(1, [&] { b.AppendPage(); });
    }
    stepRatio = step[1] / step[0];
    appendRatio = append[1] / append[0];
  }
  state.counters["step_1000_over_100"] = stepRatio;
  state.counters["step_bound"] = 1.5;
  state.counters["append_1000_over_100"] = appendRatio;
  state.counters["append_bound"] = 1.15;
}
BENCHMARK(BM_AlbumPlayerPagingBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
