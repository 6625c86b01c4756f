// The focus-image column's card row holds one card per item with no upper
// bound; a reset refills every card but asks covers only for the cards in
// view. BM_FocusGuessListReset/n times a reset with n card items bound;
// BM_FocusGuessListBounds prints the cover requests of one reset (bound: a
// page of cards and the one the row's edge cuts, S + 1) and the time per
// card at 2000 over the time per card at 20 (bound 1.5).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "dromel/PictureService.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "FocusImages/FocusGuessRow.h"
#include "FocusImages/FocusImageBingeWatchingControls.h"
#include "BenchTiming.h"

namespace {

constexpr int kColumns = 5;

class BenchColumn : public lx::testing::ColumnCallbackDouble {
 public:
  BenchColumn() : ColumnCallbackDouble(76, L"bench", L"kids") { columns = kColumns; }
};

class BenchPage : public IChannelPageCallBack {
 public:
  CString GetChannelPageID() override { return L"kids"; }
  BOOL IsPageVisible() override { return TRUE; }
};

class BenchProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return {}; }
  RECT GetScrollViewRect() override { return {}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
};

CComPtr<IRkData> MakeList(IRkData* pModule, const wchar_t* szEname, int n, bool bCards) {
  CComPtr<IRkData> entry, list;
  pModule->InsertChild(nullptr, -1, &entry);
  entry->SetString(L"strEname", szEname);
  entry->InsertChild(L"tab0", -1, &list);
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> item;
    list->InsertChild(nullptr, -1, &item);
    const std::wstring id = std::to_wstring(i);
    item->SetString(L"cid", ((bCards ? L"g" : L"c") + id).c_str());
    item->SetString(L"vid", ((bCards ? L"gv" : L"v") + id).c_str());
    item->SetString(L"title", (L"标题 " + id).c_str());
    if (bCards)
      item->SetString(L"new_pic_vt", (L"https://pic.bench.test/vcover_vt_pic/0/g" + id + L"/0").c_str());
    else
      item->SetString(L"pic_url", (L"https://pic.bench.test/p" + id + L".jpg").c_str());
  }
  return list;
}

// The controls in a root of the column's size with 6 carousel items and n
// card items.
struct Bench {
  BenchColumn column;
  BenchPage page;
  BenchProvider provider;
  CComPtr<IPwElement> root;
  CComPtr<IRkData> module;
  CComPtr<IRkData> cycle, guess;
  std::shared_ptr<CFocusImageBingeWatchingControls> controls;

  explicit Bench(int n) {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    lx::plat::ResetPictureService();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &root);
    root->Create(nullptr, nullptr);
    root->SetSize(kColumns * 200 - 20, 261);
    Util::Data::CreateRkData(&module);
    cycle = MakeList(module, L"bench_focus", 6, false);
    guess = MakeList(module, L"bench_guess", n, true);
    controls = std::make_shared<CFocusImageBingeWatchingControls>();
    controls->CreateFrame(root, &page, &column, &provider, kColumns);
    Reset();
  }
  ~Bench() {
    controls->Destroy();
    controls.reset();
    root->Destroy();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  void Reset() {
    controls->ResetChannelList(cycle, guess, CString(), kColumns, &page, &column, &provider, FALSE);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  static std::size_t CoverRequests() {
    std::size_t n = 0;
    for (const std::wstring& url : lx::plat::PictureRequests()) n += url.find(L"vcover_vt_pic") != std::wstring::npos;
    return n;
  }
};

void BM_FocusGuessListReset(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) b.Reset();
  state.counters["cards"] = static_cast<double>(b.controls->GetCardCount());
}
BENCHMARK(BM_FocusGuessListReset)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FocusGuessListBounds(benchmark::State& state) {
  double perCard[2] = {};
  double requests[2] = {};
  for (auto _ : state) {
    const int sizes[2] = {20, 2000};
    for (int k = 0; k < 2; ++k) {
      // The first binding: every card's cover is pending.
      Bench b(sizes[k]);
      requests[k] = static_cast<double>(Bench::CoverRequests());
      perCard[k] = lx::bench::Fastest(k == 0 ? 20 : 2, [&] { b.Reset(); }) / sizes[k];
    }
  }
  state.counters["cover_requests_20"] = requests[0];
  state.counters["cover_requests_2000"] = requests[1];
  state.counters["cover_request_bound"] = focus_guess::RowSizesFor(kColumns).nPageStep + 1;
  state.counters["per_card_2000_over_20"] = perCard[1] / perCard[0];
  state.counters["per_card_bound"] = 1.5;
}
BENCHMARK(BM_FocusGuessListBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
