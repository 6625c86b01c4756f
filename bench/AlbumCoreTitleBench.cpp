// The album grid of mode 49 rebinds its list after every next page: a list
// grown ten times by 20 items. BM_AlbumCoreTitleRebind/k times the k-th
// rebind (the list grows from (k - 1) x 20 to k x 20 items); the cards of
// items already shown are kept, so the 10th rebind costs about what the
// first does (at most twice).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ContentColumns/AlbumCoreTitleControls.h"
#include "BenchFixture.h"

namespace {

constexpr int kStep = 20;

void AppendItems(IRkData* pList, int n) {
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> item;
    pList->InsertChild(nullptr, -1, &item);
    const std::wstring id = L"album" + std::to_wstring(pList->GetChildCount());
    item->SetString(L"cid", id.c_str());
    item->SetString(L"title", id.c_str());
    item->SetString(L"album_id", id.c_str());
  }
}

void BM_AlbumCoreTitleRebind(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  lx::bench::FreshTree();
  lx::bench::BenchColumn column(49);
  lx::bench::BenchPage page;
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IPwElement> root, stack;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &root);
    root->Create(nullptr, nullptr);
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &stack);
    stack->Create(root, nullptr);
    CComPtr<IRkData> list;
    Util::Data::CreateRkData(&list);
    auto grid = std::make_unique<CAlbumCoreTitleControls>();
    grid->Create(stack, list, L"movie", 6, &page, &column);
    for (int i = 1; i < k; ++i) {
      AppendItems(list, kStep);
      grid->ResetChannelList(list, &page, &column);
    }
    AppendItems(list, kStep);
    state.ResumeTiming();
    grid->ResetChannelList(list, &page, &column);
    state.PauseTiming();
    grid->Destroy();
    grid.reset();
    lx::bench::EndTree(root);
    state.ResumeTiming();
  }
  state.counters["items"] = k * kStep;
}
BENCHMARK(BM_AlbumCoreTitleRebind)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
