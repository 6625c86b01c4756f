// The feedback model answers on a later turn of the UI loop with the
// request's name and id, and records what it was sent.
#include "lumenkit/KboFeedbackModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

// Turns each answer into one line, "method result [context] id name". A null BSTR is written as
// empty text, because building a std::wstring from a null pointer is undefined.
class Answers : public lx::com::TComObject<Answers, IKboModelCallback> {
 public:
  std::vector<std::wstring> got;
  STDMETHODIMP OnRequestFinish(int method, ULONG result, BOOL, BSTR context, LONG id, BSTR name) override {
    got.push_back(std::to_wstring(method) + L" " + std::to_wstring(result) + L" [" + (context ? context : L"") + L"] " +
                  std::to_wstring(id) + L" " + (name ? name : L""));
    return S_OK;
  }
};

TEST(KboFeedbackModelTest, AnswersAfterTheCallWithTheRequestName) {
  // The loop and the model are shared by the whole process. The count of two requests and the id 1
  // below hold only from a fresh start.
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::ResetFeedbackModel();
  CComPtr<IKboFeedbackModel> model;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(L"Lumenkit.dll", CLSID_KboFeedbackModel,
                                                            __uuidof(IKboFeedbackModel),
                                                            reinterpret_cast<void**>(&model)));
  CComPtr<Answers> answers;
  // Attach takes the pointer over without adding a reference.
  answers.Attach(Answers::CreateInstance());
  EXPECT_EQ(S_OK, model->FeedbackActionRequest(0, CComBSTR(L"t1|2"), CComBSTR(L"z"), answers));
  EXPECT_TRUE(answers->got.empty()) << "no answer inside the call";
  // A request without a callback fails with E_POINTER but is still recorded, which is why two
  // requests are counted below, the second with bHasCallback false.
  EXPECT_EQ(E_POINTER, model->FeedbackActionRequest(0, CComBSTR(L"t2|2"), nullptr, nullptr));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // One answer for two requests: the refused one gets none, even after the loop has run dry.
  ASSERT_EQ(1u, answers->got.size());
  EXPECT_EQ(L"0 0 [] 1 kbo.FeedbackActionRequest", answers->got[0]);
  auto requests = lx::plat::FeedbackRequests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(L"t1|2", requests[0].ids);
  EXPECT_EQ(L"z", requests[0].extra);
  EXPECT_FALSE(requests[1].bHasCallback);
}

}  // namespace
