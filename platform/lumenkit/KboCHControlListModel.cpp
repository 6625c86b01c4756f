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

namespace {

struct ControlListState {
  std::mutex lock;
  std::map<std::wstring, Json::Value> lists;  // strEname -> array of batches (arrays of items)
  std::vector<lx::plat::ControlListRequest> requests;
  HRESULT hrRequest = S_OK;
  int nForced = -1;
  bool bHold = false;
  bool bStale = false;
  LONG lNextId = 0;
  std::vector<std::function<void()>> held;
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
      if (FAILED(s.hrRequest)) {
        s.requests.push_back(request);
        return s.hrRequest;
      }
      if (!pCallback || !plRequestId) {
        s.requests.push_back(request);
        return E_POINTER;
      }
      request.lRequestId = ++s.lNextId;
      s.requests.push_back(request);
      *plRequestId = request.lRequestId;

      const bool bFromStart = request.pageContext.empty();
      const long nBatch = bFromStart ? 0 : std::wcstol(request.pageContext.c_str(), nullptr, 10);
      Json::Value items(Json::arrayValue);
      bool bHasNext = false;
      int nResult = s.nForced >= 0 ? s.nForced : ControlList_NoData;
      auto list = s.lists.find(request.ename);
      if (s.nForced < 0 && list != s.lists.end() && nBatch >= 0 &&
          nBatch < static_cast<long>(list->second.size())) {
        items = list->second[static_cast<Json::ArrayIndex>(nBatch)];
        bHasNext = nBatch + 1 < static_cast<long>(list->second.size());
        nResult = ControlList_Ok;
      }
      const LONG lAnswerId = s.bStale ? request.lRequestId + 1000 : request.lRequestId;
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
      if (s.bHold) {
        s.held.push_back(answer);
        return S_OK;
      }
    }
    lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }
};

bool TakeList(const std::wstring& ename, const std::string& utf8) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(utf8);
  if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject() || !root["pages"].isArray())
    return false;
  Json::Value pages(Json::arrayValue);
  for (const Json::Value& page : root["pages"]) {
    if (!page.isArray()) return false;
    Json::Value items(Json::arrayValue);
    for (const Json::Value& item : page)
      if (item.isObject()) items.append(item);
    pages.append(items);
  }
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lists[ename] = pages;
  return true;
}

const bool g_registered = (lx::plat::RegisterControlListModel(), true);

}  // namespace

namespace lx::plat {

void RegisterControlListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboCHControlListModel, []() -> IUnknown* {
    return static_cast<IKboCHControlListModel*>(CKboCHControlListModel::CreateInstance());
  });
}

int LoadControlListCatalog(const std::wstring& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(lx::WideToUtf8(dir)) / "control_lists";
  int nLists = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (TakeList(lx::Utf8ToWide(entry.path().stem().string()), text.str())) ++nLists;
  }
  return nLists;
}

bool LoadControlListCatalogJson(const std::wstring& ename, const std::string& utf8) { return TakeList(ename, utf8); }

std::vector<ControlListRequest> ControlListRequests() {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.requests;
}

void SetControlListRequestResult(HRESULT hr) {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.hrRequest = hr;
}

void SetControlListForcedResult(int nResult) {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.nForced = nResult < 0 ? -1 : nResult;
}

void SetControlListHoldAnswers(bool hold) {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.bHold = hold;
}

int ReleaseControlListAnswers() {
  std::vector<std::function<void()>> held;
  {
    ControlListState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    held.swap(s.held);
  }
  for (auto& answer : held) UiLoop::Instance().Post(answer);
  return static_cast<int>(held.size());
}

void SetControlListStaleAnswers(bool stale) {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.bStale = stale;
}

void ResetControlListModel() {
  ControlListState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lists.clear();
  s.requests.clear();
  s.hrRequest = S_OK;
  s.nForced = -1;
  s.bHold = false;
  s.bStale = false;
  s.lNextId = 0;
  s.held.clear();
}

}  // namespace lx::plat
