// The feed column's right-hand list holds a card for every item (card kinds
// 52 and 53 are all "visible") and is bound again with every page the model
// answers. A scroll step (the scroll view moves by one card and the list
// re-evaluates its cards) may grow with the list at most linearly; a page of
// 20 items appended to the list and bound again must not rebuild the cards
// it keeps: the append at 800 items costs at most 1.15x the append at 200.
// BM_FeedRightListScroll/n and BM_FeedRightListAppend/n time them with n
// items bound; BM_FeedRightListBounds prints the ratios of 800 over 200.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "FeedColumns/NewFeedsRightMovieControls.h"
#include "PosterCards/FilterMoviesControls.h"
#include "BenchFixture.h"
#include "CountedWork.h"
#include "BenchTiming.h"

namespace {

constexpr int kPage = 20;
constexpr int kCardStep = 81;  // a kind-52 row: 61 + 20

void AppendItems(IRkData* pList, int n) {
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> item;
    pList->InsertChild(nullptr, -1, &item);
    const std::wstring id = std::to_wstring(pList->GetChildCount());
    item->SetString(L"vid", (L"v" + id).c_str());
    item->SetString(L"cid", (L"c" + id).c_str());
    item->SetString(L"title", (L"短片 " + id).c_str());
  }
}

// A right list of n items in a scroll view of the feed column's size, its
// list under an entry of a module as the page keeps it. The entry has no
// next page: the list asks the model for nothing.
struct Bench {
  lx::bench::BenchColumn column{70, L"bench", L"feeds"};
  lx::bench::BenchPage page{L"feeds", TRUE};
  CComPtr<IPwElement> root;
  CComPtr<IPwScrollView> view;
  CComPtr<IPwStackPanel> panel;
  CComPtr<IRkData> module;
  CComPtr<IRkData> list;
  std::unique_ptr<CNewFeedsRightMovieControls> right;
  int scroll = 0;

  explicit Bench(int n) : root(lx::bench::NewRootFrame()) {
    root->SetSize(276, 600);
    Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwScrollView), &view);
    view->Create(root, nullptr);
    view->SetSize(266, 600);
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &panel);
    panel->Create(view, nullptr);
    Util::Data::CreateRkData(&module);
    module->SetName(L"bench_feeds");
    CComPtr<IRkData> entry;
    module->InsertChild(L"entry", -1, &entry);
    entry->SetString(L"strEname", L"bench_feeds_0");
    entry->SetInt(L"bHasNextPagea", 0);
    entry->InsertChild(L"tab0", -1, &list);
    AppendItems(list, n);
    right = std::make_unique<CNewFeedsRightMovieControls>();
    right->Create(list, panel, view, &page, &column, nullptr, -1, 1);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  ~Bench() {
    right->Destroy();
    right.reset();
    lx::bench::EndTree(root);
  }
  // The view moves one card down (back to the top past the list's end) and
  // the list re-evaluates its cards, as on the view's scroll event.
  void ScrollStep() {
    scroll = (scroll + kCardStep) % std::max(1, static_cast<int>(list->GetChildCount()) * kCardStep);
    view->SetScrollPos(0, scroll);
    right->UpdateVisibleCards(0, 0);
  }
  // A page appended as the model writes it, and the list bound again.
  void AppendPage() {
    AppendItems(list, kPage);
    right->ResetChannelList(list, -1, &page, &column, nullptr, 1, FALSE);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
};

void BM_FeedRightListScroll(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.ScrollStep();
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FeedRightListScroll)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_FeedRightListAppend(benchmark::State& state) {
  // The work counted per append beside its time: the same at every size
  // where only the working set grows.
  lx::bench::WorkTally work;
  lx::bench::TimeOnFresh<Bench>(state, static_cast<int>(state.range(0)), [](Bench& b) { b.AppendPage(); }, work);
  work.Report(state, 1, "append");
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FeedRightListAppend)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_FeedRightListBounds(benchmark::State& state) {
  double scrollRatio = 0, appendRatio = 0;
  std::size_t cards[2] = {};
  for (auto _ : state) {
    double scroll[2] = {}, append[2] = {};
    const int sizes[2] = {200, 800};
    for (int k = 0; k < 2; ++k) {
      Bench b(sizes[k]);
      scroll[k] = lx::bench::Fastest(50, [&] { b.ScrollStep(); });
      append[k] = lx::bench::Fastest(1, [&] { b.AppendPage(); });
      cards[k] = b.right->GetGrid() ? b.right->GetGrid()->GetCards().size() : 0;
    }
    scrollRatio = scroll[1] / scroll[0];
    appendRatio = append[1] / append[0];
  }
  state.counters["scroll_800_over_200"] = scrollRatio;
  state.counters["scroll_bound_linear"] = 4.0;
  state.counters["append_800_over_200"] = appendRatio;
  state.counters["append_bound"] = 1.15;
  state.counters["cards_200"] = static_cast<double>(cards[0]);
  state.counters["cards_800"] = static_cast<double>(cards[1]);
}
BENCHMARK(BM_FeedRightListBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
