// The account video tab pages without bound: every answer appends a page of
// 40 videos to the list's grid. BM_AccountVidListAppend/n times the append
// of one page with n videos shown; BM_AccountVidListPagingBounds prints the
// cost of an append at 2,000 videos over the cost at 200 (it should stay
// within 1.5).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/AccountRequestRecord.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "BenchTiming.h"
#include "lumenkit/KboAccountModel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "UserCenter/AccountVidChannelList.h"
#include "UserCenter/AccountVidPage.h"

namespace {

constexpr int kPage = 40;
constexpr int kVideos = 2100;

void LoadVideos() {
  std::string videos;
  for (int i = 0; i < kVideos; ++i) {
    if (i) videos += ",";
    const std::string k = std::to_string(i);
    videos += R"({"@name": "bv)" + k + R"(", "vid": "bv)" + k + R"(", "title": "视频)" + k + R"(", "play_count": ")" +
              k + R"(", "pic": "https://pic.test/)" + k + R"(.png"})";
  }
  lx::plat::LoadAccountCatalogJson(L"bench", R"({"strName": "bench", "videoCount": ")" + std::to_string(kVideos) +
                                                 R"(", "@videos": [)" + videos + "]}");
}

class BenchCallback : public IAccountPageCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BSTR GetCurrentAccountId() override { return SysAllocString(L"bench"); }
  std::shared_ptr<CMovieTemplateManager> m_spPool = CMovieTemplateManager::GetInstance();
};

// A video tab showing n videos (n a multiple of the page size).
struct Bench {
  BenchCallback callback;
  CComPtr<IPwElement> root;
  std::unique_ptr<CAccountVidPage> page;

  explicit Bench(int n) {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    lx::plat::ResetAccountModel();
    LoadVideos();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &root);
    root->Create(nullptr, nullptr);
    CComQIPtr<IPwFrame>(root)->SetSize(1280, 800);
    page = std::make_unique<CAccountVidPage>();
    page->Create(root, &callback);
    lx::plat::PwLayoutNow();
    AccountRequestRecord r;
    r.accountId = L"bench";
    r.nPage = 1;
    r.nPageSize = kPage;
    page->RequestVidList(r);
    Settle();
    while (Shown() < n) AppendPage();
  }
  ~Bench() {
    page.reset();
    root->Destroy();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  int Shown() {
    CAccountVidChannelList* p = page->GetChannelList();
    IRkData* pData = p ? p->GetListData() : nullptr;
    return pData ? static_cast<int>(pData->GetChildCount()) : 0;
  }
  // The answer taken and the bottom row's texts gone.
  static void Settle() {
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    lx::plat::UiLoop::Instance().Advance(1500);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  // The bottom reached: the next page is asked and its answer appended.
  void AppendPage() {
    page->OnScrollBarBottom(nullptr);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
  }
};

void BM_AccountVidListAppend(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Bench b(static_cast<int>(state.range(0)));
      state.ResumeTiming();
      b.AppendPage();
      state.PauseTiming();
      if (b.Shown() != state.range(0) + kPage) state.SkipWithError("the page was not appended");
    }
    state.ResumeTiming();
  }
  state.counters["videos"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AccountVidListAppend)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_AccountVidListPagingBounds(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) {
    double append[2] = {};
    const int sizes[2] = {200, 2000};
    for (int k = 0; k < 2; ++k) {
      // The fastest of three rounds, each appending one page to a tab of
      // that size (only the append is timed).
      append[k] = lx::bench::FastestOnFresh(
          3, [&] { return std::make_unique<Bench>(sizes[k]); },
          [&](Bench& b) {
            b.AppendPage();
            if (b.Shown() != sizes[k] + kPage) state.SkipWithError("the page was not appended");
          });
    }
    ratio = append[1] / append[0];
    state.counters["append_200_ms"] = append[0] * 1000;
    state.counters["append_2000_ms"] = append[1] * 1000;
  }
  state.counters["append_2000_over_200"] = ratio;
  state.counters["bound"] = 1.5;
}
BENCHMARK(BM_AccountVidListPagingBounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
