// The channel list paged without bound: 30-result pages appended at the
// bottom of the list until 3,000 results. Counters: the cost of one page
// append near 3,000 results over one near 300 (bound 1.5; the grid builds
// only its window of cards) and the live cards at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "basalt/PlatformResets.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "lumenkit/FilterContentModel.h"
#include "pw/Pw.h"
#include "Filters/ChannelListControls.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"

namespace {

// 102 pages of 30, two more than the 100 reached by the last timed append, so that append is still
// a full page and not the end of the results.
constexpr int kItems = 3060;
constexpr int kPages = kItems / 30;
// The pages whose appends are timed: results 300 to 390 and 2,910 to 3,000.
constexpr int kSmallFrom = 10;
constexpr int kLargeFrom = 97;
constexpr int kTimed = 3;

// The column: a shown column in the view, the card pool, nothing else.
class Column : public IChannelListControlCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{0, 0, 1600, 1000000}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1600, 900}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  // The column owns the pool and hands it out only as a weak pointer, so the pool lives no longer
  // than the column unless a caller holds a lock on it. Each column makes its own, so no pooled
  // card carries over from one run to the next.
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// The column as the cards' column callback: shown, in view.
class ColumnPanel : public lx::testing::ColumnCallbackDouble {
 public:
  ColumnPanel() : ColumnCallbackDouble(31, CString(), L"doco") {
    columns = 8;
    panelInView = TRUE;
  }
};

// One JSON text with two filter rows and the items c0 to c3059. The comma goes before every item
// but the first, so none trails.
std::string Catalogue() {
  std::string s = R"({"definitions": {"rows": [{"id": "sort", "caption": "排序", "default": "1",
    "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
    {"id": "type", "caption": "类型", "default": "-1", "options": [{"id": "-1", "caption": "全部"}]}]}, "items": [)";
  for (int i = 0; i < kItems; ++i)
    s += std::string(i ? "," : "") + R"({"cid": "c)" + std::to_string(i) + R"(", "title": "纪录)" +
         std::to_string(i) + R"("})";
  return s + "]}";
}

struct PagingResult {
  double msSmall = 0, msLarge = 0;
  std::size_t liveCards = 0;
  int results = 0;
};

// One whole run on a list of its own: builds the tree, opens the list, times the early and the
// late appends on that same list, then takes everything down. The resets come first because the
// attributes and the catalogue loaded after them must survive.
PagingResult Page(const std::string& catalogue) {
  lx::plat::ResetPlatform();
  lx::plat::ResetFilterContentModel();
  lx::plat::SetChannelAttribute(L"doco", L"sourcetype", L"1");
  lx::plat::SetChannelAttribute(L"doco", L"filtername", L"doco");
  lx::plat::LoadFilterContentJson(L"doco", catalogue);
  auto& loop = lx::plat::UiLoop::Instance();
  CComPtr<IPwElement> spView, spPanel, spColumn;
  Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &spView);
  spView->Create(nullptr, nullptr);
  spView->SetSize(1620, 900);
  Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spPanel);
  spPanel->Create(spView, nullptr);
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spColumn);
  spColumn->Create(spPanel, nullptr);
  spColumn->SetSize(1620, 900);
  PagingResult r;
  {
    // The list is given pointers to both callbacks, so they are declared before it and outlive it.
    // The block ends all three before the view is destroyed.
    Column column;
    ColumnPanel panel;
    CChannelListControls list(&column, &panel);
    list.SetScrollView(CComQIPtr<IPwScrollView>(spView));
    list.SetScrollPanel(CComQIPtr<IPwStackPanel>(spPanel));
    list.SetChannelPageID(L"doco");
    list.Create(spColumn, L"doco", L"");
    loop.PumpUntilIdle();
    list.OnHotFilterButtonClick(L"", L"", L"", L"0", 0);
    loop.PumpUntilIdle();
    // Pumping inside the append makes its time cover the answer and the binding, not just the
    // request.
    auto Append = [&] {
      list.OnScrollBarBottom(FALSE);
      loop.PumpUntilIdle();
    };
    // Grows the list untimed to nFrom pages, then gives the mean of kTimed appends. The end test
    // stops the growth if the results run out early.
    auto Timed = [&](int nFrom) {
      while (list.GetResultPanel().GetPageIndex() + 1 < nFrom && !list.IsResultAtEnd()) Append();
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kTimed; ++i) Append();
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kTimed;
    };
    // The small size must go first, as the list only grows: it leaves 13 pages shown, and the
    // second call adds 84 more before timing.
    r.msSmall = Timed(kSmallFrom);
    r.msLarge = Timed(kLargeFrom);
    // Without a grid both counts stay 0.
    if (const auto& spGrid = list.GetResultPanel().GetMoviesControls()) {
      r.liveCards = spGrid->GetCards().size();
      r.results = spGrid->GetCellCount();
    }
    list.Destroy();
  }
  spView->Destroy();
  loop.PumpUntilIdle();
  return r;
}

void BM_ChannelListPaging(benchmark::State& state) {
  // Built once, outside the measured loop.
  const std::string catalogue = Catalogue();
  double small = 0, large = 0;
  std::size_t live = 0;
  int results = 0;
  for (auto _ : state) {
    const PagingResult r = Page(catalogue);
    small += r.msSmall;
    large += r.msLarge;
    live = std::max(live, r.liveCards);
    results = r.results;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["append_ms_300"] = small / n;
  state.counters["append_ms_3000"] = large / n;
  // The ratio is already divided by its bound, so up to 1 is within it: 2 ms and 2.4 ms give 1.2 /
  // 1.5 = 0.8.
  state.counters["append_3000_over_300_bound_1.5"] = small > 0 ? (large / small) / 1.5 : 0;
  state.counters["live_cards"] = static_cast<double>(live);
  state.counters["results"] = results;
  static_assert(kLargeFrom + kTimed <= kPages, "the timed pages lie inside the catalogue");
}
BENCHMARK(BM_ChannelListPaging)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
