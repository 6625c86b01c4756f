// The right-chase carousel bound to a list of 10 and of 500 items at 6
// layout columns: one picture element and one strip button an item, and a
// picture request only for the current item. Counters: picture requests
// per binding (stays 1), µs per item at 10 and at 500, and their ratio
// (500 over 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "dromel/PictureService.h"
#include "ledger/CommonInfo.h"
#include "FocusImages/CycleImageRightChaseControls.h"
#include "BenchFixture.h"

namespace {

using lx::bench::NewRecord;

CComPtr<IRkData> MakeModule(int nItems) {
  CComPtr<IRkData> spModule = NewRecord(nullptr);
  CComPtr<IRkData> spList = NewRecord(NewRecord(spModule));
  for (int i = 0; i < nItems; ++i) {
    CComPtr<IRkData> spItem = NewRecord(spList);
    spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    spItem->SetString(L"title", (L"title " + std::to_wstring(i) + L"\uFF1Aep").c_str());
    spItem->SetString(L"pic_url", (L"https://pic.bench.test/" + std::to_wstring(i) + L".jpg").c_str());
  }
  return spModule;
}

// One binding of nItems; answers the time in µs and the picture requests.
double BindOnce(int nItems, double& requests) {
  lx::bench::FreshTree();
  lx::plat::ResetPictureService();
  lx::plat::RegisterPicDownloadService();
  // Items name their picture in "pic_url".
  business::SetCommonInfo(L"pic_url_cms", L"pic_url");
  CComPtr<IPwElement> spRoot;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spRoot);
  spRoot->Create(nullptr, nullptr);
  CComPtr<IRkData> spModule = MakeModule(nItems);
  auto spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  spCarousel->Create(spRoot, CString(), nullptr, nullptr, 6, 1);
  const std::size_t before = lx::plat::PictureRequests().size();
  const auto t0 = std::chrono::steady_clock::now();
  spCarousel->ResetChannelList(spModule, 6, nullptr, nullptr);
  spCarousel->Layout(6);
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  requests += static_cast<double>(lx::plat::PictureRequests().size() - before);
  spCarousel.reset();
  lx::bench::EndTree(spRoot);
  return us;
}

void BM_RightChaseCarouselBind(benchmark::State& state) {
  double small = 0, large = 0, requests = 0;
  for (auto _ : state) {
    small += BindOnce(10, requests) / 10.0;
    large += BindOnce(500, requests) / 500.0;
  }
  state.counters["requests_per_binding"] = requests / (2 * static_cast<double>(state.iterations()));
  lx::bench::CostPairCounters(state, "us_per_item_10", small, "us_per_item_500", large, "500_over_10");
}
BENCHMARK(BM_RightChaseCarouselBind)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
