// The account album tab pages without bound: every answer appends a page
// of 50 albums as new columns and rebinds the columns shown before.
// BM_AccountAlbumPageAppend/n times the append of one page with n albums
// shown; BM_AccountAlbumPagingBounds prints the cost of an append at 1,000
// albums over the cost at 100 (it should stay within 1.15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "lumenkit/KboAccountModel.h"
#include "pw/PwUtil.h"
#include "UserCenter/AccountCidPage.h"
#include "BenchFixture.h"
#include "CountedWork.h"

namespace {

constexpr int kPage = 50;
constexpr int kAlbums = 1200;

void LoadAlbums() {
  std::string albums;
  for (int i = 0; i < kAlbums; ++i) {
    if (i) albums += ",";
    const std::string n = std::to_string(i);
    albums += R"({"@name": "bench_cid_)" + n + R"(", "title": "专辑)" + n + R"(", "playCount": ")" + n +
              R"(", "@items": [{"cid": "c)" + n + R"(", "vid": "v)" + n + R"(", "pic": "https://pic.test/)" + n +
              R"(.jpg"}]})";
  }
  lx::plat::LoadAccountCatalogJson(L"bench", R"({"strName": "bench", "@albums": [)" + albums + "]}");
}

// An album tab showing n albums (n a multiple of the page size).
struct Bench {
  CComPtr<IPwElement> root;
  std::unique_ptr<CAccountCidPage> page;

  explicit Bench(int n) {
    lx::bench::FreshTree();
    lx::plat::ResetAccountModel();
    LoadAlbums();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &root);
    root->Create(nullptr, nullptr);
    CComQIPtr<IPwFrame>(root)->SetSize(1280, 800);
    page = std::make_unique<CAccountCidPage>();
    page->Create(root);
    CidListRequestParam param;
    param.accountId = L"bench";
    param.nPage = 1;
    param.nValue = 5;
    param.nPageSize = kPage;
    page->RequestCidList(param);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    while (static_cast<int>(page->GetColumnCount()) < n) AppendPage();
  }
  ~Bench() {
    page.reset();
    lx::bench::EndTree(root);
  }
  // The bottom reached: the next page is asked and its answer taken.
  void AppendPage() {
    page->OnScrollBarBottom(nullptr);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
};

void BM_AccountAlbumPageAppend(benchmark::State& state) {
  // The work counted per append beside its time: the same at every size
  // where only the working set grows.
  lx::bench::WorkTally work;
  lx::bench::TimeOnFresh<Bench>(state, static_cast<int>(state.range(0)), [](Bench& b) { b.AppendPage(); }, work);
  work.Report(state, 1, "append");
  state.counters["albums"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AccountAlbumPageAppend)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AccountAlbumPagingBounds(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) {
    double append[2] = {};
    const int sizes[2] = {100, 1000};
    for (int k = 0; k < 2; ++k)
      append[k] = lx::bench::FastestOnFresh<Bench>(3, sizes[k], [](Bench& b) { b.AppendPage(); });
    ratio = append[1] / append[0];
    state.counters["append_100_ms"] = append[0] * 1000;
    state.counters["append_1000_ms"] = append[1] * 1000;
  }
  state.counters["append_1000_over_100"] = ratio;
  state.counters["bound"] = 1.15;
}
BENCHMARK(BM_AccountAlbumPagingBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
