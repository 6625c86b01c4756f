// The live lists' records from a list of 500 and of 5,000 live items (two
// players or one titled event, spread over 30 days): how long turning them
// into rows under day headers takes. Counters: ms for 500 and for 5,000 and
// their ratio, which should stay at most 12.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkData.h"
#include "LiveLists/LiveCommonInterface.h"

namespace {

CComPtr<IRkData> LiveItems(int nCount) {
  CComPtr<IRkData> spList;
  Util::Data::CreateRkData(&spList);
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    spList->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"pid", fmt::format(L"p{}", i).c_str());
    spItem->SetString(L"title", fmt::format(L"赛事{}", i).c_str());
    spItem->SetString(L"playing_status", i % 7 == 0 ? L"1" : L"3");
    spItem->SetString(L"start_time", fmt::format(L"2026-12-{:02} {:02}:{:02}:00", 1 + (i * 7) % 30, i % 24, i % 60).c_str());
    if (i % 2 == 0) {
      spItem->SetString(L"player1", fmt::format(LR"({{"name":"队{}","logo":"https://pic.test/a{}.png"}})", i, i).c_str());
      spItem->SetString(L"player2", fmt::format(LR"({{"name":"队{}","logo":"https://pic.test/b{}.png"}})", i + 1, i).c_str());
    } else {
      spItem->SetString(L"images", fmt::format(LR"({{"30x30":{{"url":"https://pic.test/{}_30.png"}},)"
                                               LR"("60x60":{{"url":"https://pic.test/{}_60.png"}}}})", i, i).c_str());
    }
    spItem->SetString(L"extend", fmt::format(LR"({{"vid":"v{}"}})", i).c_str());
  }
  return spList;
}

double ParseMs(IRkData* pList) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<LiveListItem> rows = liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle(pList, nullptr);
  benchmark::DoNotOptimize(rows);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LiveListParse(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IRkData> spSmall = LiveItems(500), spLarge = LiveItems(5000);
    state.ResumeTiming();
    small += ParseMs(spSmall);
    large += ParseMs(spLarge);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_500_ms"] = small / n;
  state.counters["parse_5000_ms"] = large / n;
  state.counters["parse_5000_over_500"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_LiveListParse)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
