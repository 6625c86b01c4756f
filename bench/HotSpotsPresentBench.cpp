// Inserted columns grow the hot-spots page: a frame handed to the presenter
// must repaint only the video surface, whatever the number of columns.
// BM_HotSpotsPresent/n presents one 580 x 326 frame into the first column's
// surface with n hot-spots columns (their whole layout) on the page and
// lets the window repaint; BM_HotSpotsPresentBound prints the cost with 20
// columns over the cost with 1 (bound 1.2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "HotSpotsPlayerControls/UIHotSpotsMovieControls.h"
#include "HotSpotsPlayerControls/WindowlessPlayerPresent.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/PwPaintText.h"
#include "pw/PwRepaint.h"
#include "pw/layout/LayoutBuilder.h"
#include "BenchFixture.h"
#include "BenchTiming.h"

namespace {

// The constructor does all the costly work: it builds the page, adds the columns and paints the
// window once. Callers then time PresentOne() alone on a page that has settled.
struct HotSpotsPage {
  CComPtr<IPwElement> window;
  std::vector<std::shared_ptr<ui::UIHotSpotsMovieControls>> layouts;
  CComPtr<ILxPresentImageStatic> surface;
  CWindowlessPlayerPresent* presenter = nullptr;
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(580 * 326);
  int n = 0;

  explicit HotSpotsPage(int nColumns) {
    lx::bench::FreshTree();
    lx::plat::PwFontConfigFile();
    const std::string xml =
        "<layout name=\"Page\"><Window name=\"Page\" size=\"1366,768\" background=\"color 0xFF1F1F1F\">"
        "<ScrollView name=\"view\" anchor=\"TOPLEFT,BOTTOMRIGHT\"><StackPanel name=\"content\" "
        "orientation=\"vertical\" autoHeight=\"1\"/></ScrollView></Window></layout>";
    lx::plat::PwLayoutDesc desc;
    std::string error;
    if (!lx::plat::ParsePwLayout(xml, L"Page", &desc, &error)) std::abort();
    lx::plat::PwBuildResult result;
    // A half-built page would still give a plausible time, so a failed step ends the program
    // instead.
    if (!lx::plat::CreatePwLayout(desc, nullptr, &result) || result.refs.empty() || !result.refs[0]) std::abort();
    window = result.refs[0];
    CComPtr<IPwElement> content;
    window->FindChild(L"content", &content);
    for (int c = 0; c < nColumns; ++c) {
      CComPtr<IPwFrame> column;
      Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &column.p);
      column->Create(content, nullptr);
      column->SetSize(1020, 441);
      auto layout = std::make_shared<ui::UIHotSpotsMovieControls>();
      layout->Create(column);
      layouts.push_back(layout);
    }
    CComPtr<IPwElement> container;
    window->FindChild(L"PlayerCtrlContainer", &container);
    if (!container || !CreateLxPresentImageStatic(&surface.p) || !surface) std::abort();
    surface->Create(container, nullptr);
    surface->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    surface->SetSlot(162, PwSlotValue::MakeInt(9));
    // Held by a raw pointer, so nothing frees it by itself: the destructor has to call Release()
    // on it.
    presenter = new CWindowlessPlayerPresent(surface);
    // The first paint of the whole window happens here, so it can't fall into the first timed
    // frame.
    CComQIPtr<IPwWindow>(window)->ShowWindow(SW_SHOW);
    lx::plat::PwPaintPending();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  // The presenter goes first, while its surface and window still exist, then the layouts, and the
  // tree they were created in comes last.
  ~HotSpotsPage() {
    presenter->SetEnabled(FALSE);
    presenter->Release();
    layouts.clear();
    lx::bench::EndTree(window);
  }
  // One frame of another grey, presented and painted.
  void PresentOne() {
    // The multiplication puts one value into all three colour channels: n = 1 gives 0xFF010101, n
    // = 199 gives 0xFFC7C7C7 and n = 200 starts again at 0xFF000000. Two frames in a row therefore
    // always differ. Filling the 189,080 pixels is part of the timed cost, but is the same for any
    // number of columns.
    std::fill(frame.begin(), frame.end(), 0xFF000000u | static_cast<std::uint32_t>((++n % 200) * 0x010101));
    presenter->PresentFrame(frame.data(), 580, 326);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
};

void BM_HotSpotsPresent(benchmark::State& state) {
  HotSpotsPage page(static_cast<int>(state.range(0)));
  for (auto _ : state) page.PresentOne();
  state.counters["columns"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HotSpotsPresent)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_HotSpotsPresentBound(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) {
    double cost[2] = {};
    const int columns[2] = {1, 20};
    for (int k = 0; k < 2; ++k) {
      // The page lives for one turn of this loop, so the 1-column page is gone before the
      // 20-column page is built.
      HotSpotsPage page(columns[k]);
      cost[k] = lx::bench::Fastest(50, [&] { page.PresentOne(); });
    }
    // For example, 200 us with 1 column and 230 us with 20 give 1.15, under the bound. Both
    // numbers are only reported here; a larger ratio doesn't stop the run.
    ratio = cost[1] / cost[0];
  }
  state.counters["cost_20_over_1"] = ratio;
  state.counters["bound"] = 1.2;
}
// One iteration already measures both pages many times. The time printed for it includes building
// them, so the ratio counter is the figure to read.
BENCHMARK(BM_HotSpotsPresentBound)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
