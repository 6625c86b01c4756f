// Building, laying out and destroying element trees from layout descriptions.
#include <benchmark/benchmark.h>

#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/layout/LayoutBuilder.h"

namespace {

using lx::plat::PwBuildResult;
using lx::plat::PwLayoutDesc;

// A card of 20 elements: a frame, a picture area with four overlays, a title
// band and a stack of texts.
std::string Card(int n) {
  std::string id = std::to_string(n);
  return "<StackPanel name=\"card" + id + "\" size=\"200,0\" autoHeight=\"1\" orientation=\"vertical\">"
         "<Control name=\"imgMovieBg\" size=\"200,270\" background=\"color 0xFF1F1F1F\">"
         "<ImageStatic name=\"imgMovie\" anchor=\"TOPLEFT,BOTTOMRIGHT\" picture=\"@lumenkitres:videostorepanel\\\\defaultpic.svg\"/>"
         "<Frame name=\"__Frame_1\" anchor=\"BOTTOMLEFT,RIGHT\" size=\"0,40\" background=\"color 0xB2000000\"/>"
         "<Static name=\"txtScore\" anchor=\"BOTTOMRIGHT\" margin=\"0,0,8,6\" contentSized=\"1\" text=\"9.5\"/>"
         "<ImageStatic name=\"imgTag\" anchor=\"TOPRIGHT\" contentSized=\"1\" picture=\"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry2.svg\"/>"
         "</Control>"
         "<Frame name=\"frmTitle\" size=\"200,0\" autoHeight=\"1\">"
         "<Static name=\"txtTitle\" anchor=\"TOPLEFT\" contentSized=\"1\" text=\"标题\" font=\"Microsoft YaHei,10.5,500\"/>"
         "</Frame>"
         "<StackPanel name=\"__StackPanel_1\" orientation=\"vertical\" contentSized=\"1\">"
         "<Static name=\"txtSub1\" contentSized=\"1\" text=\"影集简介\"/><Static name=\"txtSub2\" contentSized=\"1\" text=\"44.9万\"/>"
         "<Static name=\"txtSub3\" contentSized=\"1\" text=\"5:50\"/><Static name=\"txtSub4\" contentSized=\"1\" text=\"副标题\"/>"
         "<Static name=\"txtSub5\" contentSized=\"1\" text=\"预览\"/><Static name=\"txtSub6\" contentSized=\"1\" text=\"观看花絮\"/>"
         "<Static name=\"txtSub7\" contentSized=\"1\" text=\"看更多\"/><Static name=\"txtSub8\" contentSized=\"1\" text=\"正在直播\"/>"
         "</StackPanel>"
         "<Button name=\"btnMore\" contentSized=\"1\" caption=\"看更多\" cursor=\"hand\"/>"
         "<Button name=\"btn_NoInsterest\" size=\"11,12\" tooltip=\"不感兴趣\"/>"
         "<Frame name=\"__Frame_2\" size=\"200,4\"/>"
         "</StackPanel>";
}

// A page of nColumns columns, each a row of nCards cards.
PwLayoutDesc Page(int nColumns, int nCards) {
  std::string xml = "<layout name=\"Page\"><StackPanel name=\"Page\" anchor=\"TOPCENTER\" autoHeight=\"1\" "
                    "orientation=\"vertical\">";
  for (int c = 0; c < nColumns; ++c) {
    xml += "<Frame name=\"column" + std::to_string(c) + "\" size=\"1600,0\" autoHeight=\"1\">"
           "<StackPanel name=\"row\" orientation=\"wrap\" anchor=\"TOPLEFT,RIGHT\" autoHeight=\"1\">";
    for (int k = 0; k < nCards; ++k) xml += Card(k);
    xml += "</StackPanel></Frame>";
  }
  xml += "</StackPanel></layout>";
  PwLayoutDesc desc;
  std::string error;
  if (!lx::plat::ParsePwLayout(xml, L"Page", &desc, &error)) std::abort();
  return desc;
}

// A flat-ish tree of about n elements: frames of ten texts.
PwLayoutDesc Flat(int n) {
  std::string xml = "<layout name=\"Flat\"><Frame name=\"Flat\">";
  for (int i = 1; i < n; i += 11) {
    xml += "<StackPanel name=\"__StackPanel_" + std::to_string(i) + "\" orientation=\"vertical\" contentSized=\"1\">";
    for (int k = 0; k < 10 && i + 1 + k < n; ++k) xml += "<Static contentSized=\"1\" text=\"text\"/>";
    xml += "</StackPanel>";
  }
  xml += "</Frame></layout>";
  PwLayoutDesc desc;
  std::string error;
  if (!lx::plat::ParsePwLayout(xml, L"Flat", &desc, &error)) std::abort();
  return desc;
}

struct Host {
  Host() {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent);
    parent->Create(nullptr, nullptr);
    parent->SetSize(1600, 900);
  }
  ~Host() { parent->Destroy(); }
  CComPtr<IPwElement> Build(const PwLayoutDesc& desc) {
    PwBuildResult result;
    if (!lx::plat::CreatePwLayout(desc, parent, &result)) std::abort();
    return result.refs[0];
  }
  CComPtr<IPwElement> parent;
};

void BM_BuildAndDestroy(benchmark::State& state) {
  PwLayoutDesc desc = Flat(int(state.range(0)));
  Host host;
  for (auto _ : state) {
    CComPtr<IPwElement> root = host.Build(desc);
    root->Destroy();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(desc.elementCount));
}
BENCHMARK(BM_BuildAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PageBuild(benchmark::State& state) {
  PwLayoutDesc desc = Page(40, 12);
  Host host;
  for (auto _ : state) {
    CComPtr<IPwElement> root = host.Build(desc);
    state.PauseTiming();
    root->Destroy();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(desc.elementCount));
  state.counters["elements"] = double(desc.elementCount);
}
BENCHMARK(BM_PageBuild)->Unit(benchmark::kMillisecond);

void BM_PageLayout(benchmark::State& state) {
  PwLayoutDesc desc = Page(40, 12);
  Host host;
  CComPtr<IPwElement> root = host.Build(desc);
  lx::plat::PwLayoutNow();
  LONG cx = 1600;
  for (auto _ : state) {
    cx = cx == 1600 ? 1580 : 1600;  // a new width lays the whole page out again
    host.parent->SetSize(cx, 900);
    lx::plat::PwLayoutNow();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(desc.elementCount));
  root->Destroy();
}
BENCHMARK(BM_PageLayout)->Unit(benchmark::kMillisecond);

void BM_PageDestroy(benchmark::State& state) {
  PwLayoutDesc desc = Page(40, 12);
  Host host;
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IPwElement> root = host.Build(desc);
    lx::plat::PwLayoutNow();
    state.ResumeTiming();
    root->Destroy();
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(desc.elementCount));
}
BENCHMARK(BM_PageDestroy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
