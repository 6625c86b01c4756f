#include "lumenkit/KboAlbumListModel.h"

#include <json/json.h>

#include <cwchar>
#include <functional>
#include <map>
#include <mutex>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "lumenkit/CatalogListModel.h"

namespace {

// documents: album id -> its videos (an array).
struct AlbumListState : lx::plat::CCatalogListModelState<lx::plat::AlbumListRequest> {
  int nForced = -1;
};

AlbumListState& State() {
  static AlbumListState* state = new AlbumListState();
  return *state;
}

LONG PageOf(IRkData* pAlbum) {
  CComBSTR bstr;
  if (pAlbum) pAlbum->GetString(L"PageIndex", &bstr, L"");
  const long n = bstr.Length() > 0 ? std::wcstol(bstr.m_str, nullptr, 10) : 1;
  return n > 0 ? static_cast<LONG>(n) : 1;
}

// Appends the page's videos under the album's first child.
void WritePage(IRkData* pAlbum, const Json::Value& videos, LONG lPage) {
  CComPtr<IRkData> spList;
  if (pAlbum->GetChildCount() > 0) pAlbum->GetChildAt(0, &spList);
  if (!spList) {
    if (FAILED(Util::Data::CreateRkData(&spList)) || !spList) return;
    spList->SetName(L"videos");
    pAlbum->AppendChild(spList);
  }
  if (lPage == 1)
    while (spList->GetChildCount() > 0) spList->RemoveChildAt(spList->GetChildCount() - 1);
  const Json::ArrayIndex first = static_cast<Json::ArrayIndex>(lPage - 1) * lx::plat::kAlbumPageSize;
  for (Json::ArrayIndex i = first; i < videos.size() && i < first + lx::plat::kAlbumPageSize; ++i) {
    CComPtr<IRkData> spItem;
    if (SUCCEEDED(lx::plat::JsonToRkData(videos[i], &spItem)) && spItem) spList->AppendChild(spItem);
  }
}

class CKboAlbumListModel : public lx::com::TComObject<CKboAlbumListModel, IAlbumListModel> {
 public:
  STDMETHODIMP RequestAlbumList(BSTR bstrAlbumId, LONG lCount, IRkData* pAlbum, IKboModelCallback* pCallback,
                                LONG lValue, LONG* plRequestId) override {
    if (!pCallback) return E_POINTER;
    AlbumListState& s = State();
    std::function<void()> answer;
    {
      std::lock_guard guard(s.lock);
      lx::plat::AlbumListRequest request;
      request.albumId = bstrAlbumId ? bstrAlbumId : L"";
      request.lCount = lCount;
      request.lValue = lValue;
      request.lPage = PageOf(pAlbum);
      LONG lIgnored = 0;
      HRESULT hr = S_OK;
      if (!s.Admit(request, pCallback, plRequestId ? plRequestId : &lIgnored, hr)) return hr;
      int nResult = AlbumList_NoData;
      bool bHasNext = false;
      Json::Value videos(Json::arrayValue);
      auto doc = s.documents.find(request.albumId);
      if (s.nForced >= 0) {
        nResult = s.nForced;
      } else if (doc != s.documents.end() && pAlbum &&
                 static_cast<Json::ArrayIndex>(request.lPage - 1) * lx::plat::kAlbumPageSize < doc->second.size()) {
        videos = doc->second;
        nResult = AlbumList_Ok;
        bHasNext = static_cast<Json::ArrayIndex>(request.lPage) * lx::plat::kAlbumPageSize < videos.size();
      }
      CComPtr<IKboModelCallback> spCallback(pCallback);
      CComPtr<IRkData> spAlbum(pAlbum);
      const LONG lId = request.lRequestId, lPage = request.lPage;
      answer = [spCallback, spAlbum, videos, lPage, nResult, bHasNext, lId]() {
        if (nResult == AlbumList_Ok) WritePage(spAlbum, videos, lPage);
        spCallback->OnRequestFinish(0, nResult, bHasNext, nullptr, lId, 0);
      };
      if (s.Hold(answer)) return S_OK;
    }
    lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterAlbumListModel(), true);

std::string TakeAlbum(const std::wstring& albumId, const std::string& utf8) {
  Json::Value root;
  const std::string why = lx::plat::ReadServerJson(utf8, root, L"CKboAlbumListModel");
  if (!why.empty()) return why;
  if (!root.isObject() || !root["videos"].isArray()) return "not {\"videos\": [...]}";
  for (const Json::Value& v : root["videos"])
    if (!v.isObject()) return "a video is not a record";
  std::lock_guard guard(State().lock);
  State().documents[albumId] = root["videos"];
  return std::string();
}

}  // namespace

namespace lx::plat {

void RegisterAlbumListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboAlbumListModel, []() -> IUnknown* {
    return static_cast<IAlbumListModel*>(CKboAlbumListModel::CreateInstance());
  });
}

int LoadAlbumCatalog(const std::wstring& dir, std::string* error) {
  return LoadCatalogFolder(dir, "albums", error, TakeAlbum);
}

bool LoadAlbumCatalogJson(const std::wstring& albumId, const std::string& utf8) {
  return TakeAlbum(albumId, utf8).empty();
}

std::vector<AlbumListRequest> AlbumListRequests() { return State().Requests(); }

void SetAlbumListResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nForced = nResult;
}

void SetAlbumListHoldAnswers(bool hold) { State().SetHoldAnswers(hold); }

int ReleaseAlbumListAnswers() { return State().ReleaseAnswers(); }

void ResetAlbumListModel() {
  std::lock_guard guard(State().lock);
  State().ResetShared();
  State().nForced = -1;
}

}  // namespace lx::plat
