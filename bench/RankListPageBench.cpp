// The rank list page growing page by page: a TV list of 20 records, then 25
// answers of 20 records each appended as the user scrolls to the bottom.
// Counters: the time of the first answer's row update, of the 25th, and
// their ratio (an answer refills only the rows it brings, so the 25th costs
// about what the first does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "keylo/LoginService.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/RankListStore.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/testing/ClientServices.h"
#include "ChannelPages/RankChannelList/RankChannelListPage.h"
#include "win/Windows.h"
#include "BenchFixture.h"

namespace {

constexpr int kPages = 25;

class BenchOwner : public IChannelPageCallBack {
 public:
  CString GetChannelPageID() override { return L"choice"; }
};

std::string Records(int nFirst, int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    std::string id = "b";
    id += std::to_string(nFirst + i);
    if (i) out += ',';
    out += "{\"cid\":\"";
    out += id;
    out += "\",\"title\":\"标题";
    out += id;
    out += "\",\"second_title\":\"更新至1集\",\"new_pic_hz_fixsize\":\"https://pic.lumenfold.test/rank/";
    out += id;
    out += ".jpg\"}";
  }
  out += ']';
  return out;
}

// The module's own 20 records in the data tree; answers its list.
CComPtr<IRkData> MakeModule() {
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot, spPage, spModule, spEntry, spTab, spParsed;
  lx::plat::GetDromelChannelData(&spData);
  spData->GetDataRoot(&spRoot);
  spRoot->GetChild(L"choice", TRUE, &spPage);
  spPage->GetChild(L"bench_module", TRUE, &spModule);
  spModule->GetChild(L"entry0", TRUE, &spEntry);
  spEntry->SetString(L"strEname", L"bench_e");
  spEntry->GetChild(L"tab0", TRUE, &spTab);
  lx::plat::ParseRkDataJson("{\"@items\":" + Records(0, 20) + "}", &spParsed);
  while (spParsed->GetChildCount() > 0) {
    CComPtr<IRkData> spItem;
    spParsed->GetChildAt(0, &spItem);
    spTab->AppendChild(spItem);
  }
  return spTab;
}

void BringUp() {
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::ResetClientServices();
  lx::plat::CreateHostDialogs();
  lx::plat::PwReset();
  lx::plat::ResetDromelChannelData();
  lx::plat::ResetControlListModel();
  lx::plat::ResetRankListStore();
  lx::plat::ResetFollowMgr();
  lx::plat::ResetPictureService();
  lx::plat::ResetCommonInfo();
  lx::plat::LoadCommonInfoFile(std::string(LX_BENCH_SOURCE_DIR) + "/host/catalog/common_info.json");
  lx::plat::SetLoginState(3, false);
  std::string pages = "{\"pages\":[";
  for (int p = 0; p < kPages; ++p) pages += std::string(p ? "," : "") + Records(20 + p * 20, 20);
  lx::plat::LoadControlListCatalogJson(L"bench_e", pages + "]}");
}

void BM_RankListPaging(benchmark::State& state) {
  double dFirst = 0, dLast = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BringUp();
    CComPtr<IPwFrame> spParent;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spParent.p);
    spParent->Create(nullptr, nullptr);
    spParent->SetSize(1200, 800);
    BenchOwner owner;
    auto pPage = std::make_unique<CRankChannelListPage>();
    pPage->Create(&owner, spParent);
    pPage->SetListData(MakeModule(), SysAllocString(L"bench_module"), SysAllocString(L"bench_e"),
                       SysAllocString(L"排行榜"), 1, 6, SysAllocString(L""));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    CComQIPtr<IPwScrollView> spView;
    {
      CComPtr<IPwElement> sp;
      pPage->GetElement()->FindChild(L"ListViewPanel", &sp);
      spView = sp;
    }
    CComPtr<IPwScrollBar> spBar;
    spView->GetScrollBar(&spBar);
    CComQIPtr<IPwEventSupporter> spEvents(spBar.p);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    state.ResumeTiming();
    for (int p = 0; p < kPages; ++p) {
      const auto t0 = std::chrono::steady_clock::now();
      spEvents->FireEvent(PwEvent::ScrollBarBottom, spData);
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      const double d = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      if (p == 0) dFirst += d;
      if (p == kPages - 1) dLast += d;
    }
    state.PauseTiming();
    if (pPage->GetRowCount() != static_cast<std::size_t>(20 + 20 * kPages)) state.SkipWithError("rows missing");
    pPage.reset();
    lx::bench::EndTree(spParent);
    state.ResumeTiming();
  }
  lx::bench::CostPairCounters(state, "first_answer_us", dFirst, "answer25_us", dLast, "ratio_25_to_1");
}

BENCHMARK(BM_RankListPaging)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
