#include "lumenkit/KboCHControlListModel.h"
#include "com/ModuleNames.h"

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

#include <json/reader.h>
#include <json/value.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"

namespace {

constexpr const wchar_t* kLumenkit = L"Lumenkit.dll";

// documents: strEname -> array of batches (arrays of items).
struct ControlListState : lx::plat::CCatalogListModelState<lx::plat::ControlListRequest> {
  int nForced = -1;
};

ControlListState& State() {
  static ControlListState* state = new ControlListState();
  return *state;
}

CComPtr<IRkData> FindModule(const std::wstring& pageId, const std::wstring& moduleName) {
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot, spPage, spModule;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return spModule;
  spData->GetDataRoot(&spRoot);
  if (!spRoot || moduleName.empty()) return spModule;
  if (FAILED(spRoot->GetChild(pageId.c_str(), FALSE, &spPage)) || !spPage) return spModule;
  spPage->GetChild(moduleName.c_str(), FALSE, &spModule);
  return spModule;
}

// The entry whose "strEname" is asked for; the first entry when none is.
CComPtr<IRkData> FindEntry(IRkData* pModule, const std::wstring& ename) {
  CComPtr<IRkData> spFirst;
  for (int i = 0; i < pModule->GetChildCount(); ++i) {
    CComPtr<IRkData> spEntry;
    pModule->GetChildAt(i, &spEntry);
    if (!spEntry) continue;
    if (!spFirst) spFirst = spEntry;
    CComBSTR bstr;
    spEntry->GetString(L"strEname", &bstr, L"");
    if (ename == (bstr.m_str ? bstr.m_str : L"")) return spEntry;
  }
  return spFirst;
}

// Writes one batch into the module record; false when there is no place for it.
bool WriteBatch(const std::wstring& pageId, const std::wstring& moduleName, const std::wstring& ename,
                const Json::Value& items, bool bFromStart, long nBatch, bool bHasNext) {
  CComPtr<IRkData> spModule = FindModule(pageId, moduleName);
  if (!spModule) return false;
  CComPtr<IRkData> spEntry = FindEntry(spModule, ename);
  if (!spEntry) return false;
  CComPtr<IRkData> spList;
  if (spEntry->GetChildCount() > 0) spEntry->GetChildAt(0, &spList);
  if (!spList) {
    if (FAILED(Util::Data::CreateRkData(&spList)) || !spList) return false;
    spList->SetName(L"tab0");
    spEntry->AppendChild(spList);
  }
  if (bFromStart)
    while (spList->GetChildCount() > 0) spList->RemoveChildAt(spList->GetChildCount() - 1);
  for (const Json::Value& item : items) {
    CComPtr<IRkData> spItem;
    if (SUCCEEDED(lx::plat::JsonToRkData(item, &spItem)) && spItem) spList->AppendChild(spItem);
  }
  spEntry->SetString(L"strPageContext", std::to_wstring(nBatch + 1).c_str());
  spEntry->SetInt(L"bHasNextPagea", bHasNext ? 1 : 0);
  return true;
}

class CKboCHControlListModel : public lx::com::TComObject<CKboCHControlListModel, IKboCHControlListModel> {
 public:
  STDMETHODIMP RequestControlList(LONG lKind, LONG lPlatform, BSTR bstrPageId, BSTR bstrModuleName, BSTR bstrEname,
                                  BSTR bstrPageContext, BSTR bstrExtra, LONG lColumnMode, BOOL bFlag,
                                  IKboModelCallback* pCallback, LONG lValue, LONG* plRequestId, BSTR bstrQuery,
                                  LONG lTail) override {
    ControlListState& s = State();
    lx::plat::ControlListRequest request;
    request.lKind = lKind;
    request.lPlatform = lPlatform;
    request.pageId = bstrPageId ? bstrPageId : L"";
    request.moduleName = bstrModuleName ? bstrModuleName : L"";
    request.ename = bstrEname ? bstrEname : L"";
    request.pageContext = bstrPageContext ? bstrPageContext : L"";
    request.extra = bstrExtra ? bstrExtra : L"";
    request.lColumnMode = lColumnMode;
    request.bFlag = bFlag;
    request.bHasCallback = pCallback != nullptr;
    request.lValue = lValue;
    request.query = bstrQuery ? bstrQuery : L"";
    request.lTail = lTail;
    std::function<void()> answer;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      HRESULT hr = S_OK;
      if (!s.Admit(request, pCallback, plRequestId, hr)) return hr;

      const bool bFromStart = request.pageContext.empty();
      const long nBatch = bFromStart ? 0 : std::wcstol(request.pageContext.c_str(), nullptr, 10);
      Json::Value items(Json::arrayValue);
      bool bHasNext = false;
      int nResult = s.nForced >= 0 ? s.nForced : ControlList_NoData;
      auto list = s.documents.find(request.ename);
      if (s.nForced < 0 && list != s.documents.end() && nBatch >= 0 &&
          nBatch < static_cast<long>(list->second.size())) {
        items = list->second[static_cast<Json::ArrayIndex>(nBatch)];
        bHasNext = nBatch + 1 < static_cast<long>(list->second.size());
        nResult = ControlList_Ok;
      }
      const LONG lAnswerId = s.AnswerId(request.lRequestId);
      CComPtr<IKboModelCallback> spCallback(pCallback);
      const std::wstring pageId = request.pageId, moduleName = request.moduleName, ename = request.ename;
      answer = [spCallback, pageId, moduleName, ename, items, bFromStart, nBatch, bHasNext, nResult, lAnswerId,
                lKind] {
        int nAnswer = nResult;
        if (nAnswer == ControlList_Ok && !WriteBatch(pageId, moduleName, ename, items, bFromStart, nBatch, bHasNext))
          nAnswer = ControlList_NoData;
        CComBSTR bstrName(kControlListRequest);
        spCallback->OnRequestFinish(lKind, nAnswer, nAnswer == ControlList_Ok && bHasNext, bstrName, lAnswerId, 0);
      };
      if (s.Hold(answer)) return S_OK;
    }
    lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }
};

// Empty when the list was taken, else what is wrong with the document.
std::string TakeList(const std::wstring& ename, const std::string& utf8) {
  Json::Value root;
  std::string error;
  if (!lx::plat::ParseJson(utf8, root, error)) return error;
  if (!root.isObject() || !root["pages"].isArray()) return "not an object with a \"pages\" array";
  Json::Value pages(Json::arrayValue);
  for (const Json::Value& page : root["pages"]) {
    if (!page.isArray()) return "a page of \"pages\" is not an array";
    Json::Value items(Json::arrayValue);
    for (const Json::Value& item : page)
      if (item.isObject()) items.append(item);
    pages.append(items);
  }
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.documents[ename] = pages;
  return {};
}

const bool g_registered = (lx::plat::RegisterControlListModel(), true);

}  // namespace

namespace lx::plat {

void RegisterControlListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboCHControlListModel, []() -> IUnknown* {
    return static_cast<IKboCHControlListModel*>(CKboCHControlListModel::CreateInstance());
  });
}

int LoadControlListCatalog(const std::wstring& dir, std::string* error) {
  return LoadCatalogFolder(dir, "control_lists", error, TakeList);
}

bool LoadControlListCatalogJson(const std::wstring& ename, const std::string& utf8) { return TakeList(ename, utf8).empty(); }

std::vector<ControlListRequest> ControlListRequests() { return State().Requests(); }

void SetControlListRequestResult(HRESULT hr) { State().SetRequestResult(hr); }

void SetControlListForcedResult(int nResult) {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.nForced = nResult < 0 ? -1 : nResult;
}

void SetControlListHoldAnswers(bool hold) { State().SetHoldAnswers(hold); }

int ReleaseControlListAnswers() { return State().ReleaseAnswers(); }

void SetControlListStaleAnswers(bool stale) { State().SetStaleAnswers(stale); }

void ResetControlListModel() {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.ResetShared();
  s.nForced = -1;
}

}  // namespace lx::plat
