// The windowed poster grid scrolled through a long result, at 4 to 8
// columns: each step moves the page by one row (a row of cards leaves the
// window, one enters). Counters: the most live cards seen against the keep
// count ((view height / row height + 3) x columns, bound 1 when within), and
// the cost of a step at 3,000 items over one at 300 (bound 1.2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "BenchFixture.h"

namespace {

constexpr int kViewHeight = 900;
constexpr int kRowHeight = 320;  // vertical posters: 300 + 20
constexpr int kSteps = 16;  // 300 items at 8 columns are 38 rows: the window stays inside both lists

class Provider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{0, -m_nScroll, 1600, 1000000}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1600, kViewHeight}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  int m_nScroll = 0;
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

CComPtr<IRkData> MakeList(int n) {
  CComPtr<IRkData> spList;
  Util::Data::CreateRkData(&spList);
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> sp;
    spList->InsertChild(nullptr, -1, &sp);
    sp->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    sp->SetString(L"title", (L"title " + std::to_wstring(i)).c_str());
  }
  return spList;
}

struct StepResult {
  double msPerStep = 0;
  std::size_t maxLive = 0;
};

// Scrolls kSteps rows down from the middle of the list.
StepResult Scroll(int nItems, int nColumns) {
  lx::bench::FreshTree();
  CComPtr<IPwElement> spRoot;
  Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spRoot);
  spRoot->Create(nullptr, nullptr);
  Provider provider;
  lx::bench::BenchColumn column(1, CString(), CString(L"doco"));
  column.panelInView = TRUE;
  CComPtr<IRkData> spList = MakeList(nItems);
  StepResult r;
  {
    auto grid = std::make_shared<CFilterMoviesControls>();
    grid->Create(spRoot, 2, nColumns, nullptr, &provider, &column);
    const int nRows = (nItems + nColumns - 1) / nColumns;
    provider.m_nScroll = std::max(0, nRows / 2 - kSteps / 2) * kRowHeight;
    grid->ResetChannelList(spList, CString(L"doco"), nullptr, &provider, &column);
    // A warm pool, as after the first screens.
    for (int i = 0; i < 4; ++i) {
      provider.m_nScroll += kRowHeight;
      grid->UpdateVisibleCards(FALSE, FALSE);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
      provider.m_nScroll += kRowHeight;
      grid->UpdateVisibleCards(FALSE, FALSE);
      r.maxLive = std::max(r.maxLive, grid->GetCards().size());
    }
    r.msPerStep = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kSteps;
    grid->Destroy();
  }
  provider.m_spPool.reset();
  lx::bench::EndTree(spRoot);
  return r;
}

void BM_FilterGridScroll(benchmark::State& state) {
  const int nColumns = static_cast<int>(state.range(0));
  const std::size_t keep = static_cast<std::size_t>((kViewHeight / kRowHeight + 3) * nColumns);
  double small = 0, large = 0;
  std::size_t maxLive = 0;
  for (auto _ : state) {
    const StepResult a = Scroll(300, nColumns);
    const StepResult b = Scroll(3000, nColumns);
    small += a.msPerStep;
    large += b.msPerStep;
    maxLive = std::max({maxLive, a.maxLive, b.maxLive});
  }
  state.counters["step_ms_300"] = small / static_cast<double>(state.iterations());
  state.counters["step_ms_3000"] = large / static_cast<double>(state.iterations());
  state.counters["step_3000_over_300_bound_1.2"] = small > 0 ? (large / small) / 1.2 : 0;
  state.counters["live_over_keep_bound_1"] = static_cast<double>(maxLive) / static_cast<double>(keep);
}
BENCHMARK(BM_FilterGridScroll)->DenseRange(4, 8)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
