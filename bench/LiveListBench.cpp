// The live lists' records from a list of 500 and of 5,000 live items (two
// players or one titled event, spread over 30 days): how long turning them
// into rows under day headers takes, and how long the sports list takes to
// show them. Counters: ms for 500 and for 5,000 and their ratio (parsing at
// most 12, showing at most 2), and the elements showing built, which stay
// under (rows in view + 2) x 33.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>
#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/SportsLiveListCtrl.h"
#include "pw/Pw.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "win/Windows.h"
#include "BenchFixture.h"

namespace {

// Every field is computed from the index i, so each call with the same count gives the same
// records and runs can be compared.
CComPtr<IRkData> LiveItems(int nCount) {
  CComPtr<IRkData> spList;
  Util::Data::CreateRkData(&spList);
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    spList->InsertChild(nullptr, -1, &spItem);
    spItem->SetString(L"pid", fmt::format(L"p{}", i).c_str());
    spItem->SetString(L"title", fmt::format(L"赛事{}", i).c_str());
    spItem->SetString(L"playing_status", i % 7 == 0 ? L"1" : L"3");
    // Stepping by 7 through 30 days visits each day once in any 30 consecutive items, because 7
    // and 30 share no factor. Neighbours land on different days, so the input isn't sorted by day:
    // items 0, 1 and 5 fall on days 1, 8 and 6. Item 61 gets day 8 at 13:01.
    spItem->SetString(L"start_time", fmt::format(L"2026-12-{:02} {:02}:{:02}:00", 1 + (i * 7) % 30, i % 24, i % 60).c_str());
    if (i % 2 == 0) {
      // The doubled braces are fmt's escape for literal ones, so the stored string is a JSON
      // object. Item 2 gets players 队2 and 队3, with logos a2.png and b2.png.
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

// The clock is read again before rows is destroyed, so freeing the records isn't in the result.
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
  // Work that grows in step with the list gives about 10 here, and quadratic work about 100. The
  // guard avoids dividing by zero.
  state.counters["parse_5000_over_500"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_LiveListParse)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sports list given parsed records, as a request result gives them.
class BenchSportsList : public CSportsLiveListCtrl {
 public:
  // Puts the rows straight into the list's own storage, so no request is needed. Passing them with
  // std::move keeps a copy of up to 5,000 records out of the timed part.
  void Show(std::vector<LiveListItem> rows) {
    m_vecItems = std::move(rows);
    RefreshBrowser();
  }
};

struct ShowRun {
  double ms = 0;
  long elements = 0;   // elements the showing built
  long rowsInView = 0;
  bool ok = false;
};

// Shows the records in a 1191x688 list view like the live page's and lays it out.
ShowRun Show(IRkData* pList) {
  ShowRun run;
  // Both sizes start from the same reset state, so the run with 500 items can't change the count
  // or time of the next one.
  lx::plat::PwReset();
  lx::plat::ResetFollowMgr();
  lx::plat::ResetPictureService();
  CComPtr<IPwFrame> spParent;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spParent.p);
  spParent->Create(nullptr, nullptr);
  spParent->SetSize(1191, 688);
  CComPtr<IPwListView> spView;
  Util::Pw::CreateObject(__uuidof(IPwListView), __uuidof(IPwListView), &spView.p);
  spView->SetName(L"SportsListView");
  spView->Create(spParent, nullptr);
  spView->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  spView->SetSlot(300, PwSlotValue::MakeInt(45));
  {
    // This scope ends the list control before EndTree() takes down the parent it is attached to.
    BenchSportsList list;
    list.Attach(CComQIPtr<IPwElement>(spParent.p), L"SportsListView");
    list.InitListView();
    // Parsing and all pending layout and loop work finish before the clock starts and the elements
    // are counted, so neither figure includes them.
    std::vector<LiveListItem> rows = liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle(pList, nullptr);
    lx::plat::PwLayoutNow();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const long before = lx::plat::PwLiveElementCount();
    const auto t0 = std::chrono::steady_clock::now();
    list.Show(std::move(rows));
    lx::plat::PwLayoutNow();
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // A difference of live counts: elements created and destroyed again during the showing don't
    // appear in it.
    run.elements = lx::plat::PwLiveElementCount() - before;
    LONG n = 0;
    spView->GetItemCount(&n);
    // Counts rows that are at least partly visible, and relies on items running from top to bottom
    // to stop early. With rows 100 high starting at 0, tops 0 to 600 count as 7 and the row at 700
    // ends the loop.
    for (LONG i = 0; i < n; ++i) {
      RECT rc{};
      if (FAILED(spView->GetItemRect(i, &rc)) || rc.top >= 688) break;
      if (rc.bottom > 0) ++run.rowsInView;
    }
    run.ok = n > 0;
    list.Destroy();
  }
  lx::bench::EndTree(spParent);
  return run;
}

void BM_LiveListShow(benchmark::State& state) {
  double small = 0, large = 0;
  long elements = 0, rowsInView = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IRkData> spSmall = LiveItems(500), spLarge = LiveItems(5000);
    Show(spSmall);  // styles, fonts and pictures loaded once, outside the figures
    state.ResumeTiming();
    const ShowRun a = Show(spSmall), b = Show(spLarge);
    if (!a.ok || !b.ok) {
      state.SkipWithError("the list shows no rows");
      return;
    }
    small += a.ms;
    large += b.ms;
    // The times add up over the iterations, but these two keep only the last iteration's larger
    // value.
    elements = std::max(a.elements, b.elements);
    rowsInView = std::max(a.rowsInView, b.rowsInView);
  }
  lx::bench::CostPairCounters(state, "show_500_ms", small, "show_5000_ms", large, "show_5000_over_500");
  state.counters["elements_built"] = static_cast<double>(elements);
  state.counters["rows_in_view"] = static_cast<double>(rowsInView);
  state.counters["element_bound"] = static_cast<double>((rowsInView + 2) * 33);
  // With 12 rows in view the limit is 14 x 33 = 462: 461 elements pass and 462 fail. A list that
  // built elements for all its rows would go far past it.
  if (elements >= (rowsInView + 2) * 33) state.SkipWithError("more elements than the rows in view need");
}
BENCHMARK(BM_LiveListShow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
