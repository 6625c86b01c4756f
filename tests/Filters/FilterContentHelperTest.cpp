// The filter content request: the query, cache key and scene report of a
// record (encoded names and values, keys in the locale's order), the model
// call and its answer, only the newest request's answer reaching the owner,
// a failure answer without a model, and the result list node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "lumenkit/FilterContentModel.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "Filters/FilterContentHelper.h"

namespace {

class Owner : public IFilterContentHelperCallback {
 public:
  void OnFilterContentResult(int nResult, const stFilterContentRequest* p) override {
    answers.push_back(std::to_wstring(nResult) + L" page " + std::to_wstring(p ? p->nPage : -99));
  }
  void GetFilterContentRequest(stFilterContentRequest*) override {}
  std::vector<std::wstring> answers;
};

stFilterContentRequest Record(int nPage, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> filters) {
  stFilterContentRequest r;
  r.bstrChannelID = L"doco";
  r.bstrInterface = L"doco";
  r.bstrSourceType = L"1";
  r.bstrType = L"2";
  r.bstrVersion = L"v3";
  r.nPage = nPage;
  r.nPageSize = 30;
  r.nColumnIndex = 3;
  for (const auto& [k, v] : filters) r.mapSelected[CComBSTR(k)] = CComBSTR(v);
  return r;
}

std::vector<std::wstring> Reports() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports()) out.push_back(r.Line());
  return out;
}

class FilterContentHelperTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::ClearStatisticReports();
  }
  Owner m_owner;
};

TEST_F(FilterContentHelperTest, QueryCacheKeyAndReport) {
  struct Case {
    const char* name;
    stFilterContentRequest record;
    const wchar_t* query;
    const wchar_t* report;
  };
  stFilterContentRequest initial;
  const Case kCases[] = {
      {"the example: page 2 of area 5 and sort 4", Record(2, {{L"sort", L"4"}, {L"area", L"5"}}),
       L"playright_pc=1&offset=60&pagesize=30&sourcetype=1&type=2&area=5&sort=4",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=2_area=5_sort=4&columnindex=3"},
      {"a record at its first numbers", initial, L"playright_pc=1&offset=1&pagesize=-1&sourcetype=&type=",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=&columnname=_sourcetype=_type=&columnindex=0"},
      {"an empty selection", Record(0, {}), L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=2",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=2&columnindex=3"},
      // Keys in the locale's order, case apart: "area" < "sort" < "Type".
      {"keys in the locale's order", Record(0, {{L"Type", L"x"}, {L"sort", L"1"}, {L"area", L"2"}}),
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=2&area=2&sort=1&Type=x",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=2_area=2_sort=1_Type=x&"
       L"columnindex=3"},
      {"a hostile name and value stay one pair", Record(0, {{L"a&pay", L"1&sort=9"}}),
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=2&a%26pay=1%26sort%3D9",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=2_a%26pay=1%26sort%3D9&"
       L"columnindex=3"},
      {"Chinese values are written as UTF-8", Record(0, {{L"area", L"内地"}}),
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=2&area=%E5%86%85%E5%9C%B0",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=2_area=%E5%86%85%E5%9C%B0&"
       L"columnindex=3"},
  };
  CFilterContentHelper helper(&m_owner);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearStatisticReports();
    EXPECT_EQ(std::wstring(helper._GetParams(c.record).GetString()), c.query);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{c.report});
  }
}

TEST_F(FilterContentHelperTest, EachRequestGoesToTheModelWithOneReportAndItsAnswerComesBack) {
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", R"({"items": [{"cid": "a"}, {"cid": "b"}]})"));
  CFilterContentHelper helper(&m_owner);
  helper.UpdateFilterContent(Record(0, {{L"area", L"-1"}}));
  EXPECT_TRUE(m_owner.answers.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_owner.answers, std::vector<std::wstring>{L"0 page 0"});
  helper.UpdateFilterContent(Record(1, {{L"area", L"-1"}}));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_owner.answers, (std::vector<std::wstring>{L"0 page 0", L"100003 page 1"}));
  EXPECT_EQ(Reports().size(), 2u);
  const auto requests = lx::plat::FilterContentRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].nMethod, 2);
  EXPECT_EQ(requests[1].nPage, 1);
  EXPECT_EQ(requests[1].nPageSize, 30);
  EXPECT_EQ(requests[1].channelId, L"doco");
  EXPECT_EQ(requests[1].dataKey, L"doco");
  EXPECT_EQ(requests[1].sourceType, L"1");
  EXPECT_EQ(requests[1].filterVersion, L"v3");
  EXPECT_EQ(requests[1].query, L"playright_pc=1&offset=30&pagesize=30&sourcetype=1&type=2&area=-1");

  CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"doco"));
  ASSERT_TRUE(spList);
  EXPECT_EQ(spList->GetChildCount(), 2);
  CComBSTR bstrTotal;
  spList->GetString(L"iTotalVideo", &bstrTotal);
  EXPECT_EQ(bstrTotal, L"2");
}

TEST_F(FilterContentHelperTest, OnlyTheNewestRequestIsAnswered) {
  lx::plat::SetFilterContentHoldAnswers(true);
  CFilterContentHelper helper(&m_owner);
  helper.UpdateFilterContent(Record(0, {{L"area", L"1"}}));
  helper.UpdateFilterContent(Record(0, {{L"area", L"2"}}));
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_owner.answers.size(), 1u);
  EXPECT_EQ(helper.GetLastRequest().mapSelected.at(CComBSTR(L"area")), L"2");
}

TEST_F(FilterContentHelperTest, WithoutAModelTheOwnerHearsOfAFailure) {
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFilterContentModel, true);
  auto helper = std::make_unique<CFilterContentHelper>(&m_owner);
  helper->UpdateFilterContent(Record(4, {}));
  EXPECT_TRUE(m_owner.answers.empty()) << "not inside the call";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_owner.answers, std::vector<std::wstring>{std::to_wstring(kFilterContentNoModel) + L" page 4"});
  EXPECT_TRUE(Reports().empty()) << "nothing was asked";
  // A helper gone before its failure answer tells nobody.
  helper->UpdateFilterContent(Record(5, {}));
  helper.reset();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_owner.answers.size(), 1u);
}

TEST_F(FilterContentHelperTest, AnAnswerAfterTheHelperIsGoneReachesNobody) {
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", R"({"items": [{"cid": "a"}]})"));
  auto helper = std::make_unique<CFilterContentHelper>(&m_owner);
  helper->UpdateFilterContent(Record(0, {}));
  helper.reset();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_owner.answers.empty());
}

TEST_F(FilterContentHelperTest, ResultListNeedsBothTexts) {
  EXPECT_FALSE(GetFilterListResult(nullptr, CComBSTR(L"k")));
  EXPECT_FALSE(GetFilterListResult(CComBSTR(L""), CComBSTR(L"k")));
  EXPECT_FALSE(GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"")));
  CComPtr<IRkData> a = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"k"));
  CComPtr<IRkData> b = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"k"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a.p, b.p);
  CComBSTR bstrName;
  a->GetName(&bstrName);
  EXPECT_EQ(bstrName, L"k_ListResult");
}

}  // namespace
