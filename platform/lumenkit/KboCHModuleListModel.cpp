#include "lumenkit/KboCHModuleListModel.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <json/reader.h>
#include <json/value.h>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"

namespace {

constexpr const wchar_t* kLumenkit = L"Lumenkit.dll";

// documents: page id -> array of module records.
struct ModelState : lx::plat::CCatalogListModelState<lx::plat::ModuleListRequest> {
  std::map<LONG, int> forced;  // method (0 any) -> result code
  std::map<std::pair<std::wstring, std::wstring>, int> contextForced;  // (page id, context) -> result code
  std::set<std::wstring> feeds;  // pages whose document is a feed
  std::map<std::pair<std::wstring, std::wstring>, int> feedAnswers;  // (page id, context) -> new pages answered
  LONG lKind = 0;
};

ModelState& State() {
  static ModelState* state = new ModelState();
  return *state;
}

// A module whose key is already in the node replaces that child in place,
// others are appended.
void PutModules(IRkData* pNode, const std::vector<Json::Value>& modules) {
  for (const Json::Value& module : modules) {
    CComPtr<IRkData> spRecord;
    if (FAILED(lx::plat::JsonToRkData(module, &spRecord)) || !spRecord) continue;
    CComBSTR bstrKey;
    spRecord->GetName(&bstrKey);
    CComPtr<IRkData> spOld;
    int nAt = -1;
    if (bstrKey.Length() && SUCCEEDED(pNode->GetChild(bstrKey, FALSE, &spOld)) && spOld) {
      nAt = spOld->GetIndex();
      pNode->RemoveChild(spOld);
    }
    pNode->AppendChild(spRecord);
    if (nAt >= 0) pNode->MoveChild(spRecord, nAt);
  }
}

// Every "title" in the record tree gets the batch mark.
void MarkTitles(Json::Value& record, const std::string& mark) {
  if (!record.isObject()) return;
  if (record["title"].isString()) record["title"] = record["title"].asString() + mark;
  if (!record["@items"].isArray()) return;
  for (Json::Value& child : record["@items"]) MarkTitles(child, mark);
}

// The module of a feed's later answer: the document's module as a new one,
// its name, its entries' names and its id its own (ids step by the
// document's module count, so no two answers share one), its title and
// every item title marked with the answer's batch. The items keep their
// videos and pictures.
Json::Value FeedModule(const Json::Value& module, int nBatch, long nDocumentModules) {
  Json::Value out = module;
  std::string suffix(1, '~'), mark("（第");
  suffix += std::to_string(nBatch);
  mark += std::to_string(nBatch + 1);
  mark += "批）";
  out["@name"] = module["@name"].asString() + suffix;
  if (module["iId"].isIntegral())
    out["iId"] = Json::Int64(module["iId"].asInt64() + static_cast<Json::Int64>(nBatch) * nDocumentModules);
  if (module["strName"].isString()) out["strName"] = module["strName"].asString() + mark;
  if (out["@items"].isArray()) {
    for (Json::Value& entry : out["@items"]) {
      if (entry.isObject() && entry["@name"].isString()) entry["@name"] = entry["@name"].asString() + suffix;
      MarkTitles(entry, mark);
    }
  }
  return out;
}

// Writes the modules into the page's node.
void WriteModules(const std::wstring& pageId, const std::vector<Json::Value>& modules) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return;
  CComPtr<IRkData> spRoot;
  spData->GetDataRoot(&spRoot);
  if (!spRoot) return;
  CComPtr<IRkData> spPage;
  spRoot->GetChild(pageId.c_str(), TRUE, &spPage);
  if (!spPage) return;
  PutModules(spPage, modules);
}

// The live page's module of context nPage becomes element nPage of the named
// data object of the page's name; context 0 replaces that object first, so
// whoever kept the old one sees it is no longer current.
void WriteNamedModule(const std::wstring& pageId, long nPage, const std::vector<Json::Value>& modules) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return;
  CComPtr<IRkData> spRoot;
  spData->GetNamedDataRoot(&spRoot);
  if (!spRoot) return;
  if (nPage == 0) {
    CComPtr<IRkData> spOld;
    if (SUCCEEDED(spRoot->GetChild(pageId.c_str(), FALSE, &spOld)) && spOld) spRoot->RemoveChild(spOld);
  }
  CComPtr<IRkData> spPage;
  spRoot->GetChild(pageId.c_str(), TRUE, &spPage);
  if (!spPage || modules.empty()) return;
  CComPtr<IRkData> spRecord;
  if (FAILED(lx::plat::JsonToRkData(modules.front(), &spRecord)) || !spRecord) return;
  while (spPage->GetChildCount() < nPage) {
    CComPtr<IRkData> spGap;
    if (FAILED(Util::Data::CreateRkData(&spGap)) || !spGap) return;
    spPage->AppendChild(spGap);
  }
  if (spPage->GetChildCount() > nPage) spPage->RemoveChildAt(static_cast<int>(nPage));
  spPage->AppendChild(spRecord);
  spPage->MoveChild(spRecord, static_cast<int>(nPage));
}

// The user-center list's modules of one answer are items of the named data
// object of the page's name, each named by its module id; context 0 empties
// the object first (whoever holds it keeps the current list).
void WriteNamedModuleList(const std::wstring& pageId, long nPage, const std::vector<Json::Value>& modules) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return;
  CComPtr<IRkData> spRoot;
  spData->GetNamedDataRoot(&spRoot);
  if (!spRoot) return;
  CComPtr<IRkData> spPage;
  spRoot->GetChild(pageId.c_str(), TRUE, &spPage);
  if (!spPage) return;
  if (nPage == 0)
    while (spPage->GetChildCount() > 0) spPage->RemoveChildAt(0);
  PutModules(spPage, modules);
}

class CKboCHModuleListModel : public lx::com::TComObject<CKboCHModuleListModel, IKboCHModuleListModel> {
 public:
  STDMETHODIMP RequestModuleList(LONG emGetMethod, BSTR bstrPageId, BSTR bstrPageContext, LONG lModuleCount,
                                 LONG lIsGetNewPage, BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend,
                                 LONG lReserved, BSTR bstrParams, IKboModelCallback* pCallback, LONG lParamFlag,
                                 LONG lRegionCode, LONG* plRequestId) override {
    ModelState& s = State();
    lx::plat::ModuleListRequest request;
    request.emGetMethod = emGetMethod;
    request.pageId = bstrPageId ? bstrPageId : L"";
    request.pageContext = bstrPageContext ? bstrPageContext : L"";
    request.lModuleCount = lModuleCount;
    request.lIsGetNewPage = lIsGetNewPage;
    request.bIsUserActive = bIsUserActive;
    request.bIsNoCache = bIsNoCache;
    request.bIsAppend = bIsAppend;
    request.lReserved = lReserved;
    request.params = bstrParams ? bstrParams : L"";
    request.bHasCallback = pCallback != nullptr;
    request.lParamFlag = lParamFlag;
    request.lRegionCode = lRegionCode;
    std::function<void()> answer;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      HRESULT hr = S_OK;
      // A caller that keeps no id passes none.
      LONG lIgnored = 0;
      if (!s.Admit(request, pCallback, plRequestId ? plRequestId : &lIgnored, hr)) return hr;

      int nResult = ModuleList_Ok;
      auto forced = s.forced.find(emGetMethod);
      if (forced == s.forced.end()) forced = s.forced.find(0);
      if (forced != s.forced.end()) nResult = forced->second;
      const LONG lKind = s.lKind;
      const long nPage = std::max(0L, std::wcstol(request.pageContext.c_str(), nullptr, 10));
      const long nCount = std::max(1L, static_cast<long>(lModuleCount));
      std::vector<Json::Value> modules;
      BOOL bHasNext = FALSE;
      std::wstring nextContext;
      auto page = s.documents.find(request.pageId);
      if (forced == s.forced.end() && (page == s.documents.end() || page->second.empty()))
        nResult = ModuleList_NoModules;
      const bool bNamed = request.pageId == kModuleListLivePage;
      const bool bNamedList = request.pageId == kModuleListUserCenterPage;
      bool bLastPage = false;
      auto scripted = s.contextForced.find({request.pageId, request.pageContext});
      if (scripted != s.contextForced.end()) {
        // No answer: the request was taken and nothing ever comes back.
        if (scripted->second == lx::plat::kModuleListNoAnswer) return S_OK;
        bLastPage = scripted->second == ModuleList_LastPage;
        if (scripted->second != ModuleList_Ok && !bLastPage) nResult = scripted->second;
        else if (page != s.documents.end() && !page->second.empty()) nResult = ModuleList_Ok;
      }
      if (nResult == ModuleList_Ok) {
        const Json::Value& all = page->second;
        const long nTotal = static_cast<long>(all.size());
        if (lKind == 1) {
          if (nPage < nTotal) modules.push_back(all[static_cast<Json::ArrayIndex>(nPage)]);
          nextContext = std::to_wstring(nPage);
        } else {
          for (long i = nPage * nCount; i < std::min(nTotal, (nPage + 1) * nCount); ++i)
            modules.push_back(all[static_cast<Json::ArrayIndex>(i)]);
          bHasNext = (nPage + 1) * nCount < nTotal;
          nextContext = std::to_wstring(nPage + 1);
          // A feed sends new modules for every further new page of a
          // context; a re-fetch gets the last ones it sent again.
          if (s.feeds.count(request.pageId)) {
            int& nAnswered = s.feedAnswers[{request.pageId, request.pageContext}];
            const int nBatch = lIsGetNewPage ? nAnswered++ : std::max(0, nAnswered - 1);
            if (nBatch > 0)
              for (Json::Value& module : modules) module = FeedModule(module, nBatch, nTotal);
          }
        }
      }
      if (bLastPage) {
        nResult = ModuleList_LastPage;
        bHasNext = FALSE;
      }
      const LONG lAnswerId = s.AnswerId(request.lRequestId);
      CComPtr<IKboModelCallback> spCallback(pCallback);
      CComPtr<IKboCHModuleListModel> spSelf(this);
      const std::wstring pageId = request.pageId;
      answer = [spCallback, spSelf, pageId, modules, nResult, bHasNext, nextContext, lAnswerId, emGetMethod,
                lIsGetNewPage, lKind, bNamed, bNamedList, nPage] {
        static_cast<CKboCHModuleListModel*>(spSelf.p)->m_lKind = lKind;
        if (nResult == ModuleList_Ok || nResult == ModuleList_LastPage) {
          if (bNamed)
            WriteNamedModule(pageId, nPage, modules);
          else if (bNamedList)
            WriteNamedModuleList(pageId, nPage, modules);
          else
            WriteModules(pageId, modules);
        }
        CComBSTR bstrContext(nextContext.c_str());
        CComBSTR bstrNewPage(lIsGetNewPage ? L"1" : L"0");
        spCallback->OnRequestFinish(emGetMethod, nResult, bHasNext, bstrContext, lAnswerId, bstrNewPage);
      };
      if (s.Hold(answer)) return S_OK;
    }
    lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }

  STDMETHODIMP GetRequestKind(LONG* plKind) override {
    if (!plKind) return E_POINTER;
    *plKind = m_lKind;
    return S_OK;
  }

  LONG m_lKind = 0;
};

// Empty when the page was taken, else what is wrong with the document.
std::string TakePage(const std::wstring& pageId, const std::string& utf8) {
  Json::Value root;
  const std::string error = lx::plat::ReadServerJson(utf8, root, L"CKboCHModuleListModel");
  if (!error.empty()) return error;
  if (!root.isObject() || !root["modules"].isArray()) return "not an object with a \"modules\" array";
  const Json::Value& feed = root["feed"];
  if (!feed.isNull() && !feed.isBool()) return "\"feed\" is not true or false";
  Json::Value modules(Json::arrayValue);
  for (const Json::Value& module : root["modules"])
    if (module.isObject() && module["@name"].isString() && !module["@name"].asString().empty()) modules.append(module);
  ModelState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.documents[pageId] = modules;
  if (feed.asBool()) s.feeds.insert(pageId);
  else s.feeds.erase(pageId);
  return {};
}

const bool g_registered = (lx::plat::RegisterModuleListModel(), true);

}  // namespace

namespace lx::plat {

void RegisterModuleListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboCHModuleListModel, []() -> IUnknown* {
    return static_cast<IKboCHModuleListModel*>(CKboCHModuleListModel::CreateInstance());
  });
}

int LoadModuleCatalog(const std::wstring& dir, std::string* error) {
  return LoadCatalogFolder(dir, "modules", error, TakePage);
}

bool LoadModuleCatalogJson(const std::wstring& pageId, const std::string& utf8) { return TakePage(pageId, utf8).empty(); }

std::vector<ModuleListRequest> ModuleListRequests() { return State().Requests(); }

void SetModuleListRequestRecording(bool recording) { State().SetRecording(recording); }

void SetModuleListRequestResult(HRESULT hr) { State().SetRequestResult(hr); }

void SetModuleListForcedResult(LONG emGetMethod, int nResult) {
  ModelState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (nResult < 0) s.forced.erase(emGetMethod);
  else s.forced[emGetMethod] = nResult;
}

void SetModuleListContextResult(const std::wstring& pageId, const std::wstring& context, int nResult) {
  ModelState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (nResult == -1) s.contextForced.erase({pageId, context});
  else s.contextForced[{pageId, context}] = nResult;
}

void SetModuleListHoldAnswers(bool hold) { State().SetHoldAnswers(hold); }

int ReleaseModuleListAnswers() { return State().ReleaseAnswers(); }

void SetModuleListStaleAnswers(bool stale) { State().SetStaleAnswers(stale); }

void SetModuleListRequestKind(LONG kind) {
  ModelState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lKind = kind;
}

void ResetModuleListModel() {
  ModelState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.ResetShared();
  s.forced.clear();
  s.contextForced.clear();
  s.feeds.clear();
  s.feedAnswers.clear();
  s.lKind = 0;
}

}  // namespace lx::plat
