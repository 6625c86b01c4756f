// The control-list model appends a catalogue batch to the column's list node
// in the data tree and answers on a later turn with the request's name;
// refusals, failures, delays and stale ids are settable.
#include "lumenkit/KboCHControlListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"

namespace {

class Answers : public lx::com::TComObject<Answers, IKboModelCallback> {
 public:
  std::vector<std::wstring> got;
  STDMETHODIMP OnRequestFinish(int method, int result, BOOL bHasNext, BSTR context, LONG id, LONG) override {
    got.push_back(std::to_wstring(method) + L" " + std::to_wstring(result) + L" " + std::to_wstring(bHasNext) + L" " +
                  (context ? context : L"") + L" " + std::to_wstring(id));
    return S_OK;
  }
};

constexpr const char* kModule = R"({"@name": "m1", "strName": "热播", "@items": [
  {"@name": "e0", "strEname": "tv_0", "@items": [{"@name": "tab0", "@items": [{"cid": "a"}, {"cid": "b"}]}]}]})";
constexpr const char* kBatches = R"({"pages": [[{"cid": "c"}], [{"cid": "d"}, {"cid": "e"}]]})";

class KboCHControlListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::ResetControlListModel();
    lx::plat::ResetDromelChannelData();
    CComPtr<IDromelChannelData> data;
    ASSERT_EQ(S_OK, lx::plat::GetDromelChannelData(&data));
    CComPtr<IRkData> root, page;
    data->GetDataRoot(&root);
    root->GetChild(L"tv", TRUE, &page);
    ASSERT_EQ(S_OK, lx::plat::ParseRkDataJson(kModule, &module));
    page->AppendChild(module);
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", kBatches));
    ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(L"Lumenkit.dll", CLSID_KboCHControlListModel,
                                                              __uuidof(IKboCHControlListModel),
                                                              reinterpret_cast<void**>(&model)));
    answers.Attach(Answers::CreateInstance());
  }
  void TearDown() override { lx::plat::ResetDromelChannelData(); }

  HRESULT Request(const wchar_t* context, LONG* id) {
    return model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m1"), CComBSTR(L"tv_0"), CComBSTR(context),
                                     CComBSTR(L""), 4, TRUE, answers, 1, id, CComBSTR(L"sort=41"), 2);
  }
  // The cids of the column's list, joined.
  std::wstring Cids() {
    CComPtr<IRkData> entry, list;
    module->GetChildAt(0, &entry);
    entry->GetChildAt(0, &list);
    std::wstring out;
    for (int i = 0; i < list->GetChildCount(); ++i) {
      CComPtr<IRkData> item;
      list->GetChildAt(i, &item);
      CComBSTR cid;
      item->GetString(L"cid", &cid, L"");
      out += cid.m_str ? cid.m_str : L"";
    }
    return out;
  }
  std::wstring EntryText(const wchar_t* key) {
    CComPtr<IRkData> entry;
    module->GetChildAt(0, &entry);
    CComBSTR text;
    entry->GetString(key, &text, L"");
    return text.m_str ? text.m_str : L"";
  }
  int EntryInt(const wchar_t* key) {
    CComPtr<IRkData> entry;
    module->GetChildAt(0, &entry);
    int n = -1;
    entry->GetInt(key, &n, -1);
    return n;
  }

  CComPtr<IRkData> module;
  CComPtr<IKboCHControlListModel> model;
  CComPtr<Answers> answers;
};

TEST_F(KboCHControlListModelTest, AppendsTheBatchAfterTheCallAndNamesTheRequest) {
  LONG id = 0;
  ASSERT_EQ(S_OK, Request(L"1", &id));
  EXPECT_EQ(1, id);
  EXPECT_TRUE(answers->got.empty()) << "no answer inside the call";
  EXPECT_EQ(L"ab", Cids()) << "nothing written before the answer";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, answers->got.size());
  EXPECT_EQ(L"2 0 0 kbo.CHControlListRequest 1", answers->got[0]);
  EXPECT_EQ(L"abde", Cids()) << "the batch goes to the same list node";
  EXPECT_EQ(L"2", EntryText(L"strPageContext"));
  EXPECT_EQ(0, EntryInt(L"bHasNextPagea"));

  // From the start: the first batch replaces the list.
  ASSERT_EQ(S_OK, Request(L"", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 0 1 kbo.CHControlListRequest 2", answers->got.back());
  EXPECT_EQ(L"c", Cids());
  EXPECT_EQ(1, EntryInt(L"bHasNextPagea"));

  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(L"m1", requests[0].moduleName);
  EXPECT_EQ(L"sort=41", requests[0].query);
  EXPECT_EQ(4, requests[0].lColumnMode);
}

TEST_F(KboCHControlListModelTest, RefusalsFailuresDelaysAndStaleIds) {
  LONG id = 0;
  lx::plat::SetControlListRequestResult(E_FAIL);
  EXPECT_EQ(E_FAIL, Request(L"1", &id));
  lx::plat::SetControlListRequestResult(S_OK);
  EXPECT_EQ(E_POINTER, model->RequestControlList(2, 2, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, answers, 1,
                                                 nullptr, nullptr, 2));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(answers->got.empty()) << "a refused request is never answered";

  lx::plat::SetControlListForcedResult(7);
  ASSERT_EQ(S_OK, Request(L"1", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 7 0 kbo.CHControlListRequest 1", answers->got.back());
  EXPECT_EQ(L"ab", Cids()) << "a failed answer writes nothing";
  lx::plat::SetControlListForcedResult(-1);

  ASSERT_EQ(S_OK, Request(L"9", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 1 0 kbo.CHControlListRequest 2", answers->got.back()) << "no such batch";

  lx::plat::SetControlListHoldAnswers(true);
  lx::plat::SetControlListStaleAnswers(true);
  ASSERT_EQ(S_OK, Request(L"0", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(2u, answers->got.size()) << "held";
  EXPECT_EQ(1, lx::plat::ReleaseControlListAnswers());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 0 1 kbo.CHControlListRequest 1003", answers->got.back());
  EXPECT_EQ(L"abc", Cids());
}

}  // namespace

namespace {

TEST(KboCHControlListCatalogTest, TheSampleCatalogueListsLoad) {
  lx::plat::ResetControlListModel();
  EXPECT_EQ(5, lx::plat::LoadControlListCatalog(lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog")));
  EXPECT_FALSE(lx::plat::LoadControlListCatalogJson(L"x", R"({"pages": [{"cid": "a"}]})")) << "a batch is a list";
  EXPECT_EQ(0, lx::plat::LoadControlListCatalog(L"/nonexistent"));
  lx::plat::ResetControlListModel();
}

}  // namespace
