/*
 * Records feedback requests and answers those that came with a callback by a task posted to the UI
 * loop. CKboFeedbackModel objects keep no data of their own: they share one process-wide state,
 * which FeedbackRequests copies out and ResetFeedbackModel empties. The class registers itself
 * during static initialization through g_registered.
 */
#include "lumenkit/KboFeedbackModel.h"
#include "com/ModuleNames.h"

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

struct FeedbackState {
  std::vector<lx::plat::FeedbackRequest> requests;
  LONG lNextId = 0;
};

FeedbackState& State() {
  static FeedbackState* state = new FeedbackState();
  return *state;
}

class CKboFeedbackModel : public lx::com::TComObject<CKboFeedbackModel, IKboFeedbackModel> {
 public:
  // A call without a callback is still recorded, with request id 0, and uses up no number. Two
  // good calls with a failed one between them get ids 1 and 2.
  STDMETHODIMP FeedbackActionRequest(LONG lKind, BSTR bstrIds, BSTR bstrExtra, IKboModelCallback* pCallback) override {
    FeedbackState& s = State();
    lx::plat::FeedbackRequest request;
    request.lKind = lKind;
    request.ids = bstrIds ? bstrIds : L"";
    request.extra = bstrExtra ? bstrExtra : L"";
    request.bHasCallback = pCallback != nullptr;
    request.spCallback = pCallback;
    if (!pCallback) {
      s.requests.push_back(request);
      return E_POINTER;
    }
    request.lRequestId = ++s.lNextId;
    s.requests.push_back(request);
    // The task holds its own reference, so the callback outlives this call even if the caller
    // releases it at once.
    CComPtr<IKboModelCallback> spCallback(pCallback);
    const LONG lId = request.lRequestId;
    lx::plat::UiLoop::Instance().Post([spCallback, lId]() {
      CComBSTR name(kFeedbackActionRequest);
      spCallback->OnRequestFinish(0, 0, FALSE, nullptr, lId, name);
    });
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterFeedbackModel(), true);

}  // namespace

namespace lx::plat {

void RegisterFeedbackModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboFeedbackModel, []() -> IUnknown* {
    return static_cast<IKboFeedbackModel*>(CKboFeedbackModel::CreateInstance());
  });
}

std::vector<FeedbackRequest> FeedbackRequests() { return State().requests; }

void ResetFeedbackModel() {
  State().requests.clear();
  State().lNextId = 0;
}

}  // namespace lx::plat
