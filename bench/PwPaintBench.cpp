// Painting a channel page: a full 1280 x 800 repaint of the 40-column page
// (six cards a row, posters and texts), the repaint of one card whose look
// changed, and writing the picture as a PNG file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/PwPaintText.h"
#include "pw/PwPictures.h"
#include "pw/PwRepaint.h"
#include "pw/layout/LayoutBuilder.h"

namespace {

using lx::plat::PwBuildResult;
using lx::plat::PwLayoutDesc;

// Maps any card number to one of 23 picture files: the number wraps at 24, remainder 2 uses
// picture 4 instead, and remainder 3 is the one .gif. So 5 gives 5.jpg, 26 gives 4.jpg and 27
// gives 3.gif.
std::string Poster(int n) {
  return std::string(LX_BENCH_SOURCE_DIR) + "/host/catalog/pictures/" + std::to_string(n % 24 == 2 ? 4 : n % 24) +
         (n % 24 == 3 ? ".gif" : ".jpg");
}

// The id makes each card's name unique on the page, which BM_OneDirtyCard needs to find its card.
// The names inside the card repeat in every card.
std::string Card(int c, int n) {
  const std::string id = std::to_string(c) + "_" + std::to_string(n);
  return "<StackPanel name=\"card" + id + "\" size=\"200,0\" autoHeight=\"1\" orientation=\"vertical\">"
         "<Control name=\"imgMovieBg\" size=\"200,112\" background=\"color 0xFF1F1F1F\">"
         "<ImageStatic name=\"imgMovie\" anchor=\"TOPLEFT,BOTTOMRIGHT\" picture=\"" + Poster(c * 6 + n) + "\"/>"
         "<Frame name=\"__Frame_1\" anchor=\"BOTTOMLEFT,RIGHT\" size=\"0,40\" background=\"color 0xB2000000\"/>"
         "<Static name=\"txtScore\" anchor=\"BOTTOMRIGHT\" margin=\"0,0,8,6\" contentSized=\"1\" text=\"9.5\"/>"
         "</Control>"
         "<Static name=\"txtTitle\" contentSized=\"1\" text=\"热播电视剧 " + id + "\" font=\"Microsoft YaHei,10.5,500\"/>"
         "<Static name=\"txtSub\" contentSized=\"1\" text=\"第" + std::to_string(n) + "集\"/>"
         "</StackPanel>";
}

PwLayoutDesc Page(int nColumns, int nCards) {
  std::string xml = "<layout name=\"Page\"><Window name=\"Page\" size=\"1280,800\" background=\"color 0xFF1F1F1F\">"
                    "<ScrollView name=\"view\" anchor=\"TOPLEFT,BOTTOMRIGHT\"><StackPanel name=\"content\" "
                    "orientation=\"vertical\" autoHeight=\"1\">";
  for (int c = 0; c < nColumns; ++c) {
    xml += "<StackPanel name=\"column" + std::to_string(c) + "\" orientation=\"horizontal\" autoHeight=\"1\">";
    for (int k = 0; k < nCards; ++k) xml += Card(c, k);
    xml += "</StackPanel>";
  }
  xml += "</StackPanel></ScrollView></Window></layout>";
  PwLayoutDesc desc;
  std::string error;
  if (!lx::plat::ParsePwLayout(xml, L"Page", &desc, &error)) std::abort();
  return desc;
}

// Builds, shows and paints the page once before any timing, so the benchmarks start from a window
// that already has its picture.
struct PageWindow {
  CComPtr<IPwElement> root;
  PageWindow() {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    lx::plat::PwFontConfigFile();
    PwBuildResult result;
    if (!lx::plat::CreatePwLayout(Page(40, 6), nullptr, &result) || result.refs.empty() || !result.refs[0]) std::abort();
    root = result.refs[0];
    CComQIPtr<IPwWindow>(root)->ShowWindow(SW_SHOW);
    lx::plat::PwPaintPending();
    // BM_WritePicture uses this picture without a check of its own, so its absence must end the
    // program here.
    if (!lx::plat::PwWindowPicture(root)) std::abort();
  }
  ~PageWindow() { root->Destroy(); }
};

// The whole window again (the pictures are decoded once, at painted size).
void BM_FullRepaint(benchmark::State& state) {
  PageWindow page;
  for (auto _ : state) {
    // Invalidating only asks for the repaint; the loop turn below does it, so both belong in the
    // timed part.
    Util::Pw::InvalidateWindow(CComQIPtr<IPwWindow>(page.root), 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  state.counters["pixels"] = 1280 * 800;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// One card's title changes: only its rectangle is repainted.
void BM_OneDirtyCard(benchmark::State& state) {
  PageWindow page;
  CComPtr<IPwElement> title;
  // Searches in two steps because every card has a txtTitle: first the third card of the second
  // column, then the title inside it.
  CComQIPtr<IPwElement>(page.root)->FindChild(L"card1_2", &title);
  CComPtr<IPwElement> text;
  if (!title || FAILED(title->FindChild(L"txtTitle", &text)) || !text) std::abort();
  int n = 0;
  for (auto _ : state) {
    // The last digit cycles through 0 to 9, so each turn sets a text that differs from the one
    // before while its length stays the same.
    CComQIPtr<IPwFrame>(text)->SetText((L"热播电视剧 " + std::to_wstring(n++ % 10)).c_str());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
}
BENCHMARK(BM_OneDirtyCard)->Unit(benchmark::kMillisecond);

// Writing the painted page as a PNG, as the host's picture step does.
void BM_WritePicture(benchmark::State& state) {
  PageWindow page;
  cairo_surface_t* picture = lx::plat::PwWindowPicture(page.root);
  // The process id keeps two runs at the same time from writing to one file. Each turn writes the
  // same path again, so a single remove after the loop is enough.
  const std::string path = "/tmp/lumenfold-bench-picture-" + std::to_string(::getpid()) + ".png";
  for (auto _ : state)
    if (!lx::plat::PwWritePng(picture, path)) std::abort();
  std::remove(path.c_str());
  state.counters["pixels"] = 1280 * 800;
}
BENCHMARK(BM_WritePicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
