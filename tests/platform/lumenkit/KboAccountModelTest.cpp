// The account data model: the home record filed as the one child of the
// account's node on a later turn, the request id in the last argument, 1088
// for an unknown account, a document's own failure code and a forced code
// filing nothing, held answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Com.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "lumenkit/KboAccountModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class AccountAnswerRecorder : public IKboModelCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnRequestFinish(int, int nResult, BOOL, BSTR, LONG lId, LONG lExtra) override {
    answers.push_back(std::to_wstring(nResult) + L" " + std::to_wstring(lId) + L" " + std::to_wstring(lExtra));
    return S_OK;
  }
  std::vector<std::wstring> answers;
};

const char* kAcc = R"({"strName": "Name", "videoCount": "95", "@items": [{"@name": "m1"}, {"@name": "m2"}]})";

class KboAccountModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    CComPtr<IUnknown> sp;
    ASSERT_EQ(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAccountModel, nullptr, 23,
                                   __uuidof(IKboAccountModel), reinterpret_cast<void**>(&sp)),
              S_OK);
    m_model = sp;
    ASSERT_TRUE(m_model);
  }
  LONG Ask(const wchar_t* id) {
    LONG lId = 0;
    EXPECT_EQ(m_model->RequestAccountHome(CComBSTR(id), 20, &m_recorder, &lId), S_OK);
    return lId;
  }
  // "name videoCount modules" of the account's filed home record; "" when none.
  static std::wstring Filed(const wchar_t* id) {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spAccount, spHome;
    if (spData) spData->GetDataRoot(&spRoot);
    if (spRoot) spRoot->GetChild(id, FALSE, &spAccount);
    if (!spAccount || spAccount->GetChildCount() != 1) return L"";
    spAccount->GetChildAt(0, &spHome);
    CComBSTR name, count;
    spHome->GetString(L"strName", &name, L"");
    spHome->GetString(L"videoCount", &count, L"");
    return name.str() + L" " + count.str() + L" " + std::to_wstring(spHome->GetChildCount());
  }
  CComQIPtr<IKboAccountModel> m_model;
  AccountAnswerRecorder m_recorder;
};

TEST_F(KboAccountModelTest, AnswersOnALaterTurnWithTheIdLastAndFilesTheHomeRecord) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", kAcc));
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"bad", R"({"resultCode": 5, "strName": "x"})"));
  struct Case {
    const wchar_t* id;
    int forced;
    const wchar_t* answer;  // with the request id of the step
    const wchar_t* filed;
  };
  const Case cases[] = {
      {L"acc1", -1, L"0", L"Name 95 2"},
      {L"acc1", -1, L"0", L"Name 95 2"},  // asked again: filed anew, not twice
      {L"nobody", -1, L"1088", L""},
      {L"bad", -1, L"5", L""},
      {L"acc2", 7, L"7", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id);
    lx::plat::SetAccountHomeResult(c.forced);
    if (c.forced >= 0) {
      ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(c.id, kAcc));
    }
    m_recorder.answers.clear();
    const LONG lId = Ask(c.id);
    EXPECT_TRUE(m_recorder.answers.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const std::wstring id = std::to_wstring(lId);
    EXPECT_EQ(m_recorder.answers, std::vector<std::wstring>{std::wstring(c.answer) + L" " + id + L" " + id});
    EXPECT_EQ(Filed(c.id), c.filed);
  }
  const auto requests = lx::plat::AccountHomeRequests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2].accountId, L"nobody");
  EXPECT_EQ(requests[2].lCount, 20);
}

TEST_F(KboAccountModelTest, HeldAnswersWaitAndANullCallbackIsRefused) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", kAcc));
  LONG lId = 0;
  EXPECT_EQ(m_model->RequestAccountHome(CComBSTR(L"acc1"), 20, nullptr, &lId), E_POINTER);
  lx::plat::SetAccountHoldAnswers(true);
  Ask(L"acc1");
  Ask(L"x");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_recorder.answers.empty());
  EXPECT_EQ(Filed(L"acc1"), L"");
  EXPECT_EQ(lx::plat::ReleaseAccountAnswers(), 2);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers, (std::vector<std::wstring>{L"0 1 1", L"1088 2 2"}));
  EXPECT_EQ(Filed(L"acc1"), L"Name 95 2");
}

TEST_F(KboAccountModelTest, DocumentsThatAreNoAccountAreRefused) {
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", "[1]"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"resultCode": "5"})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", R"({"@items": [1]})"));
  EXPECT_FALSE(lx::plat::LoadAccountCatalogJson(L"a", "{"));
}

}  // namespace
