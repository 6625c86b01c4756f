// The star rank column after each next page: ten pages of ten stars, each
// star with six works, bound one page after the other at 8 layout columns.
// A next page only adds the cards of its new stars; the stars already shown
// are not bound again. Counters: ms of the first and of the tenth rebind and
// their ratio (tenth / first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "BenchFixture.h"

namespace {

constexpr int kPages = 10;
constexpr int kStarsPerPage = 10;
constexpr int kWorks = 6;

using lx::bench::NewRecord;

void AddStars(IRkData* pList, int nFirst) {
  for (int s = nFirst; s < nFirst + kStarsPerPage; ++s) {
    CComPtr<IRkData> spStar = NewRecord(pList);
    CComPtr<IRkData> spInfo = NewRecord(spStar);
    spInfo->SetString(L"strName", (L"star" + std::to_wstring(s)).c_str());
    spInfo->SetString(L"dwCurRank", std::to_wstring(s + 1).c_str());
    spInfo->SetString(L"dwLastRank", std::to_wstring(s + 2).c_str());
    spInfo->SetString(L"strStarTotalScore", L"12345.6");
    for (int w = 0; w < kWorks; ++w) NewRecord(spStar)->SetString(L"cid", (L"w" + std::to_wstring(w)).c_str());
  }
}

void BM_StarRankNextPages(benchmark::State& state) {
  double first = 0, tenth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lx::bench::FreshTree();
    CComPtr<IPwElement> spRoot;
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spRoot);
    spRoot->Create(nullptr, nullptr);
    CComPtr<IRkData> spModule = NewRecord(nullptr);
    CComPtr<IRkData> spList = NewRecord(spModule);
    AddStars(spList, 0);
    auto panel = std::make_unique<CRankStarRepresentativeMoviesPanel>();
    panel->CreateFrame(spRoot, spModule, 8, nullptr, nullptr);
    state.ResumeTiming();
    for (int p = 1; p <= kPages; ++p) {
      state.PauseTiming();
      AddStars(spList, p * kStarsPerPage);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      panel->ResetChannelList(spModule, nullptr, nullptr, 57, 8);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (p == 1) first += ms;
      if (p == kPages) tenth += ms;
    }
    state.PauseTiming();
    panel->Destroy();
    panel.reset();
    lx::bench::EndTree(spRoot);
    state.ResumeTiming();
  }
  lx::bench::CostPairCounters(state, "first_rebind_ms", first, "tenth_rebind_ms", tenth, "tenth_over_first");
}
BENCHMARK(BM_StarRankNextPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
