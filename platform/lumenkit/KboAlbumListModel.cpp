#include "lumenkit/KboAlbumListModel.h"
#include "com/ModuleNames.h"

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

struct AlbumListState {
  std::vector<lx::plat::AlbumListRequest> requests;
  LONG lNextId = 0;
  int nResult = 0;
};

AlbumListState& State() {
  static AlbumListState* state = new AlbumListState();
  return *state;
}

class CKboAlbumListModel : public lx::com::TComObject<CKboAlbumListModel, IKboAlbumListModel> {
 public:
  STDMETHODIMP RequestAlbumList(BSTR bstrAlbumId, LONG lCount, IRkData*, IKboModelCallback* pCallback, LONG lValue,
                                LONG* plRequestId) override {
    if (!pCallback) return E_POINTER;
    AlbumListState& s = State();
    lx::plat::AlbumListRequest request;
    request.albumId = bstrAlbumId ? bstrAlbumId : L"";
    request.lCount = lCount;
    request.lValue = lValue;
    request.lRequestId = ++s.lNextId;
    s.requests.push_back(request);
    if (plRequestId) *plRequestId = request.lRequestId;
    CComPtr<IKboModelCallback> spCallback(pCallback);
    const LONG lId = request.lRequestId;
    const int nResult = s.nResult;
    lx::plat::UiLoop::Instance().Post([spCallback, lId, nResult]() {
      spCallback->OnRequestFinish(0, nResult, FALSE, nullptr, lId, 0);
    });
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterAlbumListModel(), true);

}  // namespace

namespace lx::plat {

void RegisterAlbumListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboAlbumListModel, []() -> IUnknown* {
    return static_cast<IKboAlbumListModel*>(CKboAlbumListModel::CreateInstance());
  });
}

std::vector<AlbumListRequest> AlbumListRequests() { return State().requests; }
void SetAlbumListResult(int nResult) { State().nResult = nResult; }
void ResetAlbumListModel() { State() = AlbumListState(); }

}  // namespace lx::plat
