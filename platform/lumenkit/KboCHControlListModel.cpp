#include "lumenkit/KboCHControlListModel.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>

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
#include "lumenkit/RankListStore.h"
#include "mivobase/MivoBase.h"

namespace {

constexpr const wchar_t* kLumenkit = L"Lumenkit.dll";

// documents: strEname -> array of batches (arrays of items).
struct ControlListState : lx::plat::CCatalogListModelState<lx::plat::ControlListRequest> {
  int nForced = -1;
  // strEname -> insert requests answered so far (the next takes that batch).
  std::map<std::wstring, long> inserts;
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

// Writes one batch into the module record; false when there is no place for
// it. The batch goes to the entry's first list, or for the star column to
// the entry itself.
bool WriteBatch(const std::wstring& pageId, const std::wstring& moduleName, const std::wstring& ename,
                const Json::Value& items, bool bFromStart, long nBatch, bool bHasNext, LONG lColumnMode) {
  CComPtr<IRkData> spModule = FindModule(pageId, moduleName);
  if (!spModule) return false;
  CComPtr<IRkData> spEntry = FindEntry(spModule, ename);
  if (!spEntry) return false;
  CComPtr<IRkData> spList;
  if (lColumnMode == kStarRankColumnMode)
    spList = spEntry;
  else if (spEntry->GetChildCount() > 0)
    spEntry->GetChildAt(0, &spList);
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

// An insert answer: the batch's first item goes into the entry's first list
// right after the playing item (place nAfter); false when there is no place.
bool WriteInsert(const std::wstring& pageId, const std::wstring& moduleName, const std::wstring& ename,
                 const Json::Value& item, long nAfter) {
  CComPtr<IRkData> spModule = FindModule(pageId, moduleName);
  if (!spModule) return false;
  CComPtr<IRkData> spEntry = FindEntry(spModule, ename);
  CComPtr<IRkData> spList;
  if (!spEntry || spEntry->GetChildCount() == 0 || FAILED(spEntry->GetChildAt(0, &spList)) || !spList) return false;
  if (nAfter < 0 || nAfter >= spList->GetChildCount()) return false;
  CComPtr<IRkData> spItem;
  if (FAILED(lx::plat::JsonToRkData(item, &spItem)) || !spItem) return false;
  spList->AppendChild(spItem);
  spList->MoveChild(spItem, static_cast<int>(nAfter + 1));
  return true;
}

// A hot-spots insert answer: the entry goes at the end of the module record.
bool AppendModuleEntry(const std::wstring& pageId, const std::wstring& moduleName, const Json::Value& entry) {
  CComPtr<IRkData> spModule = FindModule(pageId, moduleName);
  if (!spModule) return false;
  CComPtr<IRkData> spEntry;
  if (FAILED(lx::plat::JsonToRkData(entry, &spEntry)) || !spEntry) return false;
  spModule->AppendChild(spEntry);
  return true;
}

// The value of key in a query text "a=1&b=2"; -1 when absent or not a
// whole non-negative number.
long QueryNumber(const std::wstring& query, const std::wstring& key) {
  long nValue = -1;
  bool bFound = false;
  base::ForEachKeyValue(query, [&](std::wstring_view name, std::wstring_view value) {
    if (bFound || name != key) return;
    bFound = true;
    if (value.empty() || value.size() > 9 || value.find_first_not_of(L"0123456789") != std::wstring_view::npos) return;
    nValue = std::wcstol(std::wstring(value).c_str(), nullptr, 10);
  });
  return nValue;
}

// Records the module shows itself (its entry's first list): a rank list's
// paging offsets count them first.
long ModuleListCount(const std::wstring& pageId, const std::wstring& moduleName, const std::wstring& ename) {
  CComPtr<IRkData> spModule = FindModule(pageId, moduleName);
  if (!spModule) return 0;
  CComPtr<IRkData> spEntry = FindEntry(spModule, ename);
  CComPtr<IRkData> spList;
  if (spEntry && spEntry->GetChildCount() > 0) spEntry->GetChildAt(0, &spList);
  return spList ? spList->GetChildCount() : 0;
}

// A rank-list answer: the records go into the page's node of the rank-list
// store, first entry (marked with the list's "strEname"), first sub-list, at
// their place: a list of another name is dropped first, and a repeated or
// late page replaces what stood from its place on, so nothing is doubled.
bool WriteRankRecords(const std::wstring& pageId, const std::wstring& ename, const Json::Value& items, long nIndex) {
  CComPtr<IRkData> spRoot, spNode, spEntry, spList;
  if (FAILED(lx::plat::GetRankListStoreRoot(&spRoot)) || !spRoot) return false;
  if (FAILED(spRoot->GetChild(pageId.c_str(), TRUE, &spNode)) || !spNode)
    return false;
  if (spNode->GetChildCount() == 0) {
    if (FAILED(spNode->InsertChild(L"entry0", -1, &spEntry)) || !spEntry) return false;
  } else {
    spNode->GetChildAt(0, &spEntry);
  }
  CComBSTR bstrName;
  spEntry->GetString(L"strEname", &bstrName, L"");
  if (ename != (bstrName.m_str ? bstrName.m_str : L"")) {
    while (spEntry->GetChildCount() > 0) spEntry->RemoveChildAt(spEntry->GetChildCount() - 1);
    spEntry->SetString(L"strEname", ename.c_str());
  }
  if (spEntry->GetChildCount() == 0) {
    if (FAILED(spEntry->InsertChild(L"tab0", -1, &spList)) || !spList) return false;
  } else {
    spEntry->GetChildAt(0, &spList);
  }
  while (spList->GetChildCount() > nIndex) spList->RemoveChildAt(spList->GetChildCount() - 1);
  for (const Json::Value& item : items) {
    CComPtr<IRkData> spItem;
    if (SUCCEEDED(lx::plat::JsonToRkData(item, &spItem)) && spItem) spList->AppendChild(spItem);
  }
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
      if (lColumnMode == kRankListColumnMode) {
        answer = RankListAnswer(s, request, pCallback);
        if (s.Hold(answer)) return S_OK;
        lx::plat::UiLoop::Instance().Post(answer);
        return S_OK;
      }

      // A hot-spots column asks for a module to follow it: the next batch of
      // "<module record name>_insert" holds the module's entry, appended as
      // the last child of the module record.
      if (lColumnMode == kHotSpotsColumnMode && !request.extra.empty()) {
        auto list = s.documents.find(request.moduleName + L"_insert");
        const long nBatch = s.inserts[request.moduleName + L"_insert"]++;
        Json::Value entry;
        int nResult = s.nForced >= 0 ? s.nForced : ControlList_NoData;
        if (s.nForced < 0 && list != s.documents.end() && nBatch < static_cast<long>(list->second.size()) &&
            !list->second[static_cast<Json::ArrayIndex>(nBatch)].empty()) {
          entry = list->second[static_cast<Json::ArrayIndex>(nBatch)][0];
          nResult = ControlList_Ok;
        }
        const LONG lAnswerId = s.AnswerId(request.lRequestId);
        CComPtr<IKboModelCallback> spCallback(pCallback);
        const std::wstring pageId = request.pageId, moduleName = request.moduleName;
        answer = [spCallback, pageId, moduleName, entry, nResult, lAnswerId, lKind] {
          int nAnswer = nResult;
          if (nAnswer == ControlList_Ok && !AppendModuleEntry(pageId, moduleName, entry)) nAnswer = ControlList_NoData;
          CComBSTR bstrName(kControlListRequest);
          spCallback->OnRequestFinish(lKind, nAnswer, FALSE, bstrName, lAnswerId, 0);
        };
        if (s.Hold(answer)) return S_OK;
        lx::plat::UiLoop::Instance().Post(answer);
        return S_OK;
      }

      // A feed column's insert request names the playing vid and its place:
      // the next batch of "<strEname>_insert" gives the item after it.
      if ((lColumnMode == kFeedColumnMode || lColumnMode == kFeedColumnModeTwo) && !request.extra.empty()) {
        auto list = s.documents.find(request.ename + L"_insert");
        const long nBatch = s.inserts[request.ename]++;
        Json::Value item;
        int nResult = s.nForced >= 0 ? s.nForced : ControlList_NoData;
        if (s.nForced < 0 && list != s.documents.end() && nBatch < static_cast<long>(list->second.size()) &&
            !list->second[static_cast<Json::ArrayIndex>(nBatch)].empty()) {
          item = list->second[static_cast<Json::ArrayIndex>(nBatch)][0];
          nResult = ControlList_Ok;
        }
        const LONG lAnswerId = s.AnswerId(request.lRequestId);
        CComPtr<IKboModelCallback> spCallback(pCallback);
        const std::wstring pageId = request.pageId, moduleName = request.moduleName, ename = request.ename;
        const long nAfter = lTail;
        answer = [spCallback, pageId, moduleName, ename, item, nAfter, nResult, lAnswerId, lKind] {
          int nAnswer = nResult;
          if (nAnswer == ControlList_Ok && !WriteInsert(pageId, moduleName, ename, item, nAfter))
            nAnswer = ControlList_NoData;
          CComBSTR bstrName(kControlListRequest);
          spCallback->OnRequestFinish(lKind, nAnswer, FALSE, bstrName, lAnswerId, 0);
        };
        if (s.Hold(answer)) return S_OK;
        lx::plat::UiLoop::Instance().Post(answer);
        return S_OK;
      }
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
                lKind, lColumnMode] {
        int nAnswer = nResult;
        if (nAnswer == ControlList_Ok &&
            !WriteBatch(pageId, moduleName, ename, items, bFromStart, nBatch, bHasNext, lColumnMode))
          nAnswer = ControlList_NoData;
        CComBSTR bstrName(kControlListRequest);
        spCallback->OnRequestFinish(lKind, nAnswer, nAnswer == ControlList_Ok && bHasNext, bstrName, lAnswerId, 0);
      };
      if (s.Hold(answer)) return S_OK;
    }
    lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }

 private:
  // Under the lock: the answer of a rank-list request. Its parameter text is
  // "offset=N&pagesize=M" (or the context of the last answer, which has that
  // form); the list's catalogue pages, one after the other, are the records
  // that follow the module's own, so record N of the whole list is number
  // N minus the module's count there.
  static std::function<void()> RankListAnswer(ControlListState& s, const lx::plat::ControlListRequest& request,
                                              IKboModelCallback* pCallback) {
    const long nOffset = QueryNumber(request.pageContext, L"offset");
    const long nSize = QueryNumber(request.pageContext, L"pagesize");
    Json::Value records(Json::arrayValue);
    long nTotal = -1;
    auto list = s.documents.find(request.ename);
    if (list != s.documents.end()) {
      nTotal = 0;
      for (const Json::Value& page : list->second)
        for (const Json::Value& item : page) {
          records.append(item);
          ++nTotal;
        }
    }
    const int nForced = s.nForced;
    const LONG lAnswerId = s.AnswerId(request.lRequestId);
    const LONG lKind = request.lKind;
    CComPtr<IKboModelCallback> spCallback(pCallback);
    const std::wstring pageId = request.pageId, moduleName = request.moduleName, ename = request.ename;
    return [spCallback, pageId, moduleName, ename, records, nTotal, nOffset, nSize, nForced, lAnswerId, lKind] {
      int nResult = nForced >= 0 ? nForced : ControlList_NoData;
      bool bHasNext = false;
      std::wstring context;
      if (nForced < 0 && nTotal >= 0 && nOffset >= 0 && nSize > 0) {
        // Places before the first catalogue record are the module's own.
        const long nFirst = std::max(0L, nOffset - ModuleListCount(pageId, moduleName, ename));
        Json::Value items(Json::arrayValue);
        for (long i = nFirst; i < nTotal && i < nFirst + nSize; ++i) items.append(records[Json::ArrayIndex(i)]);
        if (WriteRankRecords(pageId, ename, items, nFirst)) {
          nResult = ControlList_Ok;
          bHasNext = nFirst + nSize < nTotal;
          if (bHasNext)
            context = L"offset=" + std::to_wstring(nOffset + long(items.size())) + L"&pagesize=" + std::to_wstring(nSize);
        }
      }
      CComBSTR bstrContext(context.c_str());
      spCallback->OnRequestFinish(lKind, nResult, bHasNext ? TRUE : FALSE, bstrContext, lAnswerId, 0);
    };
  }
};

// Empty when the list was taken, else what is wrong with the document.
std::string TakeList(const std::wstring& ename, const std::string& utf8) {
  Json::Value root;
  const std::string error = lx::plat::ReadServerJson(utf8, root, L"CKboCHControlListModel");
  if (!error.empty()) return error;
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

void SetControlListRequestRecording(bool recording) { State().SetRecording(recording); }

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
  s.inserts.clear();
}

}  // namespace lx::plat
