// The star rank column after each next page: ten pages of ten stars, each
// star with six works, bound one page after the other at 8 layout columns.
// A next page only adds the cards of its new stars; the stars already shown
// are not bound again. Counters: ms of the first and of the tenth rebind and
// their ratio (tenth / first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"

namespace {

constexpr int kPages = 10;
constexpr int kStarsPerPage = 10;
constexpr int kWorks = 6;

CComPtr<IRkData> NewRecord(IRkData* pParent) {
  CComPtr<IRkData> sp;
  if (pParent)
    pParent->InsertChild(nullptr, -1, &sp);
  else
    Util::Data::CreateRkData(&sp);
  return sp;
}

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
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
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
    spRoot->Destroy();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_rebind_ms"] = first / n;
  state.counters["tenth_rebind_ms"] = tenth / n;
  state.counters["tenth_over_first"] = first > 0 ? tenth / first : 0;
}
BENCHMARK(BM_StarRankNextPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
