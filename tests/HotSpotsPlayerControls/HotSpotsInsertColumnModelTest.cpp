// The insert-column model: which answers of the control-list model reach
// the page as a column to insert, one request at a time, any answer taken
// as the last request's and a request without answer waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "HotSpotsPlayerControls/HotSpotsInsertColumnModel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/KboCHControlListModel.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

class InsertPage : public IChannelPageCallBack {
 public:
  int OnGetColumnIndex(BSTR bstr) override {
    SysFreeString(bstr);
    return 3;
  }
  void OnInsetNewColumn(IRkData* pNode, int nIndex, BSTR bstrId) override {
    inserts.push_back(std::to_wstring(nIndex) + L" " + (bstrId ? bstrId : L"") + L" " +
                      std::to_wstring(pNode ? pNode->GetChildCount() : -1));
    SysFreeString(bstrId);
  }
  std::vector<std::wstring> inserts;
};

class HotSpotsInsertColumnModelTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    for (const wchar_t* name : {L"vid", L"cid", L"title"}) business::SetCommonInfo(name, name);
    CComPtr<IDromelChannelData> spData;
    CComPtr<IRkData> spRoot, spPage, spEntry;
    lx::plat::GetDromelChannelData(&spData);
    spData->GetDataRoot(&spRoot);
    spRoot->GetChild(L"hotspots", TRUE, &spPage);
    spPage->GetChild(L"m33", TRUE, &m_spModule);
    m_spModule->InsertChild(L"entry0", -1, &spEntry);
  }
  // Each batch's entry lists videos with these vids.
  static void Catalogue(const std::vector<std::vector<std::string>>& batches) {
    std::string json = "{\"pages\": [";
    for (std::size_t b = 0; b < batches.size(); ++b) {
      json += (b ? ",[" : "[") + std::string("{\"@name\": \"ins") + std::to_string(b) +
              "\", \"strEname\": \"ins\", \"@items\": [{\"@name\": \"tab0\", \"@items\": [";
      for (std::size_t i = 0; i < batches[b].size(); ++i)
        json += (i ? "," : "") + std::string("{\"vid\": \"") + batches[b][i] + "\"}";
      json += "]}]}]";
    }
    json += "]}";
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"m33_insert", json));
  }
  void Ask(CHotSpotsInsertColumnModel& model, LPCWSTR szVid) {
    model.Insert(L"hotspots", L"m33", L"hotspots_hs", szVid, 33, &m_page, 3);
  }
  void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

  CComPtr<IRkData> m_spModule;
  InsertPage m_page;
};

TEST_F(HotSpotsInsertColumnModelTest, OnlyAUsableAnswerReachesThePage) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> batches;
    const wchar_t* vid;
    int forced;  // -1: the catalogue answers
    std::vector<std::wstring> inserts;
    int childrenAfter;
  } cases[] = {
      {"a module of new videos", {{"n0", "n1"}}, L"v0", -1, {L"4 m33 2"}, 2},
      {"the first video is the one playing", {{"v0", "n1"}}, L"v0", -1, {}, 1},
      {"only a later video is the one playing", {{"n0", "v0"}}, L"v0", -1, {L"4 m33 2"}, 2},
      {"a failed answer", {{"n0"}}, L"v0", 1, {}, 1},
      {"no batch in the catalogue", {}, L"v0", -1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetControlListModel();
    while (m_spModule->GetChildCount() > 1) m_spModule->RemoveChildAt(m_spModule->GetChildCount() - 1);
    m_page.inserts.clear();
    if (!c.batches.empty()) Catalogue(c.batches);
    if (c.forced >= 0) lx::plat::SetControlListForcedResult(c.forced);
    CHotSpotsInsertColumnModel model;
    Ask(model, c.vid);
    EXPECT_TRUE(model.IsWaiting());
    Pump();
    EXPECT_FALSE(model.IsWaiting());
    EXPECT_EQ(m_page.inserts, c.inserts);
    EXPECT_EQ(m_spModule->GetChildCount(), c.childrenAfter);
  }
}

TEST_F(HotSpotsInsertColumnModelTest, ASecondRequestWaitsForTheFirstsAnswer) {
  Catalogue({{"n0"}, {"n1"}});
  CHotSpotsInsertColumnModel model;
  Ask(model, L"v0");
  Ask(model, L"v0");
  EXPECT_EQ(lx::plat::ControlListRequests().size(), 1u);
  Pump();
  Ask(model, L"v0");
  EXPECT_EQ(lx::plat::ControlListRequests().size(), 2u);
  const auto r = lx::plat::ControlListRequests().back();
  EXPECT_EQ(r.lKind, 2);
  EXPECT_EQ(r.lPlatform, 2);
  EXPECT_EQ(r.moduleName, L"m33");
  EXPECT_EQ(r.ename, L"hotspots_hs");
  EXPECT_EQ(r.extra, L"v0");
  EXPECT_EQ(r.lColumnMode, 33);
  EXPECT_EQ(r.lTail, 2);
}

// The answer's request id is not looked at: whatever answer arrives is the
// answer to the last request.
TEST_F(HotSpotsInsertColumnModelTest, AnAnswerWithAnotherRequestIdIsTheLastRequestsAnswer) {
  Catalogue({{"n0", "n1"}});
  lx::plat::SetControlListStaleAnswers(true);
  CHotSpotsInsertColumnModel model;
  Ask(model, L"v0");
  Pump();
  lx::plat::SetControlListStaleAnswers(false);
  EXPECT_FALSE(model.IsWaiting());
  EXPECT_EQ(m_page.inserts, std::vector<std::wstring>{L"4 m33 2"});
}

// Nothing times out: without an answer the model keeps waiting, and later
// requests are ignored, however long it waits.
TEST_F(HotSpotsInsertColumnModelTest, ARequestWithoutAnswerWaitsForever) {
  Catalogue({{"n0"}, {"n1"}});
  lx::plat::SetControlListHoldAnswers(true);
  CHotSpotsInsertColumnModel model;
  Ask(model, L"v0");
  lx::plat::UiLoop::Instance().Advance(10 * 60 * 1000);
  EXPECT_TRUE(model.IsWaiting());
  Ask(model, L"v0");
  EXPECT_EQ(lx::plat::ControlListRequests().size(), 1u);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  lx::plat::SetControlListHoldAnswers(false);
  Pump();
  EXPECT_FALSE(model.IsWaiting());
  EXPECT_EQ(m_page.inserts.size(), 1u);
}

TEST_F(HotSpotsInsertColumnModelTest, AnAnswerAfterTheModelWentIsDropped) {
  Catalogue({{"n0"}});
  lx::plat::SetControlListHoldAnswers(true);
  {
    CHotSpotsInsertColumnModel model;
    Ask(model, L"v0");
  }
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Pump();
  EXPECT_TRUE(m_page.inserts.empty());
  lx::plat::SetControlListHoldAnswers(false);
}

}  // namespace
