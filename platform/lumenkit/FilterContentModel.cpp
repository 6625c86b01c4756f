/*
 * Answers a request in two stages. The request call records what was asked, selects and sorts the
 * matching items and cuts out the page under one lock, then packs the outcome into a closure. That
 * closure runs later on the UI loop, writes the page into the channel's result list and calls
 * back. Documents and test settings are read at request time, so a document has to be loaded
 * before the request, and a changed forced result does not alter answers already built.
 */
#include "lumenkit/FilterContentModel.h"

#include <json/json.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "mivobase/MivoBase.h"

namespace {

// The lock covers every field here. A negative nForced means no forced result, and held keeps
// finished answers in arrival order until they are released.
struct FilterContentState {
  std::mutex lock;
  std::map<std::wstring, Json::Value> documents;  // data key -> its items
  std::vector<lx::plat::FilterContentRequest> requests;
  std::vector<std::function<void()>> held;
  int nForced = -1;
  std::int64_t delayMs = 0;
  bool bHold = false;
};

// Created on first use and never deleted, so it can be reached from static initialisers and is
// still there while other statics are destroyed.
FilterContentState& State() {
  static FilterContentState* state = new FilterContentState();
  return *state;
}

// Text that does not decode is used as it stands, so a malformed escape is compared literally
// instead of failing the query.
std::wstring Decode(std::wstring_view text) {
  std::wstring out;
  return lx::PercentDecodeUtf8(text, out, false) ? out : std::wstring(text);
}

struct Query {
  std::vector<std::pair<std::wstring, std::wstring>> selection;
  std::wstring sort;
};

// Only the first occurrence of a fixed parameter is dropped; a repeat of the name counts as a
// filter that shares it. "type=1&type=5&area=2&sort=hot" gives the selections type=5 and area=2
// and the sort "hot". The fixed names may stand in any order.
Query ParseQuery(const std::wstring& query) {
  static const wchar_t* const kFixed[] = {L"playright_pc", L"offset", L"pagesize", L"sourcetype", L"type",
                                          L"intfname"};
  std::map<std::wstring, bool> seenFixed;
  Query q;
  // A part without "=" is a selection of its name with an empty value.
  base::ForEachKeyValue(
      query,
      [&](std::wstring_view key, std::wstring_view rawValue) {
        const std::wstring name = Decode(key);
        const std::wstring value = Decode(rawValue);
        const bool bFixed =
            std::any_of(std::begin(kFixed), std::end(kFixed), [&](const wchar_t* f) { return name == f; });
        if (bFixed && !seenFixed[name]) {
          seenFixed[name] = true;
          return;
        }
        if (name == L"sort")
          q.sort = value;
        else
          q.selection.emplace_back(name, value);
      },
      L'&', true);
  return q;
}

bool Matches(const Json::Value& item, const std::wstring& name, const std::wstring& value) {
  // Tested before the filter object is looked at, so "-1" also accepts an item that has no
  // "filter" at all.
  if (value == L"-1") return true;
  const Json::Value& filter = item["filter"];
  if (!filter.isObject()) return false;
  const Json::Value& v = filter[lx::WideToUtf8(name)];
  const std::string want = lx::WideToUtf8(value);
  if (v.isString()) return v.asString() == want;
  if (v.isArray())
    for (const Json::Value& e : v)
      if (e.isString() && e.asString() == want) return true;
  return false;
}

// Selections combine with "and": two pairs of the same name must both match, which an item can do
// when its value is a list. Items are copied, so the result does not depend on the stored
// document.
std::vector<Json::Value> Select(const Json::Value& items, const Query& q) {
  std::vector<Json::Value> out;
  for (const Json::Value& item : items) {
    bool bAll = true;
    for (const auto& [name, value] : q.selection) bAll = bAll && Matches(item, name, value);
    if (bAll) out.push_back(item);
  }
  if (!q.sort.empty()) {
    const std::string key = lx::WideToUtf8(q.sort);
    auto rank = [&](const Json::Value& item) {
      const Json::Value& r = item["rank"];
      return r.isObject() && r[key].isInt() ? r[key].asInt() : INT32_MAX;
    };
    // The sort has to be stable to keep catalogue order among equals: ranks 2, none, 1, none come
    // out as the third, first, second and fourth item.
    std::stable_sort(out.begin(), out.end(), [&](const Json::Value& a, const Json::Value& b) { return rank(a) < rank(b); });
  }
  return out;
}

// Gives an empty pointer when a step fails; the answer then skips the write but still calls back.
CComPtr<IRkData> ResultList(const std::wstring& channelId, const std::wstring& dataKey) {
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot, spChannel, spList;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return {};
  if (FAILED(spData->GetChannelListRoot(&spRoot)) || !spRoot) return {};
  if (FAILED(spRoot->GetChild(channelId.c_str(), TRUE, &spChannel)) || !spChannel) return {};
  const std::wstring name = dataKey + L"_ListResult";
  if (FAILED(spChannel->GetChild(name.c_str(), TRUE, &spList))) return {};
  return spList;
}

// Cuts the list back to nOffset before appending, so asking for a page again replaces it and
// whatever followed. With 60 items listed and offset 40, the last 20 go and the new page starts at
// index 40. A shorter list is not padded: the items go right after its current end.
void WritePage(IRkData* pList, const std::vector<Json::Value>& page, int nOffset, int nTotal) {
  if (nOffset <= 0) nOffset = 0;
  while (pList->GetChildCount() > nOffset) pList->RemoveChildAt(pList->GetChildCount() - 1);
  for (const Json::Value& v : page) {
    CComPtr<IRkData> spItem;
    if (SUCCEEDED(lx::plat::JsonToRkData(v, &spItem)) && spItem) pList->AppendChild(spItem);
  }
  pList->SetString(L"iTotalVideo", std::to_wstring(nTotal).c_str());
}

class CKboFilterContentModel : public lx::com::TComObject<CKboFilterContentModel, IKboFilterContentModel> {
 public:
  // Pages count from 0: page 2 of size 20 starts at offset 40. The source type and filter version
  // are recorded but do not affect the selection.
  STDMETHODIMP RequestFilterContent(int emGetMethod, int nPage, int nPageSize, BSTR bstrChannelId, BSTR bstrDataKey,
                                    BSTR bstrSourceType, BSTR bstrQuery, BSTR bstrFilterVersion,
                                    IKboModelCallback* pCallback) override {
    if (!pCallback) return E_POINTER;
    FilterContentState& s = State();
    std::function<void()> answer;
    std::int64_t delayMs = 0;
    {
      std::lock_guard guard(s.lock);
      lx::plat::FilterContentRequest r;
      r.nMethod = emGetMethod;
      r.nPage = nPage;
      r.nPageSize = nPageSize;
      r.channelId = std::wstring(lx::com::BstrView(bstrChannelId));
      r.dataKey = std::wstring(lx::com::BstrView(bstrDataKey));
      r.sourceType = std::wstring(lx::com::BstrView(bstrSourceType));
      r.query = std::wstring(lx::com::BstrView(bstrQuery));
      r.filterVersion = std::wstring(lx::com::BstrView(bstrFilterVersion));
      s.requests.push_back(r);
      int nResult = FilterContent_NoData;
      bool bHasNext = false;
      std::vector<Json::Value> page;
      int nTotal = 0;
      // Negative arguments count as 0, and the product is formed in 64 bits because two large ints
      // could overflow an int.
      const std::int64_t offset = static_cast<std::int64_t>(std::max(nPage, 0)) * std::max(nPageSize, 0);
      auto doc = s.documents.find(r.dataKey);
      if (s.nForced >= 0) {
        nResult = s.nForced;
      } else if (doc != s.documents.end()) {
        const std::vector<Json::Value> all = Select(doc->second, ParseQuery(r.query));
        nTotal = static_cast<int>(all.size());
        // With 45 matches and size 20, page 2 takes indexes 40 to 44 and has no next page; page 3
        // would start at 60 and keeps FilterContent_NoData, as does a page size of 0.
        if (offset < nTotal && nPageSize > 0) {
          const std::int64_t end = std::min<std::int64_t>(nTotal, offset + nPageSize);
          page.assign(all.begin() + offset, all.begin() + end);
          bHasNext = end < nTotal;
          nResult = 0;
        }
      }
      CComPtr<IKboModelCallback> spCallback(pCallback);
      // Also true for a page past the end: the answer then adds no items but still writes the
      // total.
      const bool bWrite = s.nForced < 0 && doc != s.documents.end();
      const std::wstring channelId = r.channelId, dataKey = r.dataKey;
      const int nOffset = static_cast<int>(offset);
      // Captured by value, with the smart pointer holding the callback, because the caller's
      // arguments and the stored document may be gone when this runs.
      answer = [spCallback, channelId, dataKey, page, nOffset, nTotal, nResult, bHasNext, bWrite, emGetMethod]() {
        if (bWrite)
          if (CComPtr<IRkData> spList = ResultList(channelId, dataKey)) WritePage(spList, page, nOffset, nTotal);
        spCallback->OnRequestFinish(emGetMethod, nResult, bHasNext, nullptr, 0, 0);
      };
      // A held answer never reads the delay; releasing it posts it for the next turn.
      if (s.bHold) {
        s.held.push_back(answer);
        return S_OK;
      }
      delayMs = s.delayMs;
    }
    if (delayMs > 0) lx::plat::UiLoop::Instance().AddTimer(delayMs, answer);
    else lx::plat::UiLoop::Instance().Post(answer);
    return S_OK;
  }
};

// The comma expression runs the registration during static initialisation and yields true to have
// a value to store.
const bool g_registered = (lx::plat::RegisterFilterContentModel(), true);

// Returns the reason for a refusal, empty on success. Definitions are taken before the items, so a
// document without "items" still supplies its filters.
std::string TakeDocument(const std::wstring& dataKey, const std::string& utf8) {
  Json::Value root;
  const std::string why = lx::plat::ReadServerJson(utf8, root, L"CKboFilterContentModel");
  if (!why.empty()) return why;
  if (!root.isObject()) return "not a record";
  const std::string defsWhy = lx::plat::TakeFilterDefinitions(dataKey, root);
  if (!defsWhy.empty()) return defsWhy;
  const Json::Value& items = root["items"];
  if (items.isNull()) return std::string();  // no results
  if (!items.isArray()) return "\"items\" is not a list";
  // Matches and Select look up names in each item, which needs records, so one bad item refuses
  // the whole list.
  for (const Json::Value& v : items)
    if (!v.isObject()) return "an item is not a record";
  std::lock_guard guard(State().lock);
  State().documents[dataKey] = items;
  return std::string();
}

}  // namespace

namespace lx::plat {

void RegisterFilterContentModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboFilterContentModel, []() -> IUnknown* {
    return static_cast<IKboFilterContentModel*>(CKboFilterContentModel::CreateInstance());
  });
}

int LoadFilterContentCatalog(const std::wstring& dir, std::string* error) {
  return LoadCatalogFolder(dir, "filters", error, TakeDocument);
}

bool LoadFilterContentJson(const std::wstring& dataKey, const std::string& utf8) {
  return TakeDocument(dataKey, utf8).empty();
}

std::vector<FilterContentRequest> FilterContentRequests() {
  std::lock_guard guard(State().lock);
  return State().requests;
}

void SetFilterContentResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nForced = nResult;
}

void SetFilterContentDelay(std::int64_t delayMs) {
  std::lock_guard guard(State().lock);
  State().delayMs = std::max<std::int64_t>(0, delayMs);
}

// Switching this off does not send answers already held; they wait for the release call.
void SetFilterContentHoldAnswers(bool hold) {
  std::lock_guard guard(State().lock);
  State().bHold = hold;
}

// Takes the list out under the lock and posts after leaving it. The hold setting itself stays as
// it was.
int ReleaseFilterContentAnswers() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard guard(State().lock);
    held.swap(State().held);
  }
  for (auto& a : held) UiLoop::Instance().Post(a);
  return static_cast<int>(held.size());
}

// Held answers are dropped without calling back, while those already posted or on a timer still
// run. Filter definitions taken from the same documents are kept by the other model and stay.
void ResetFilterContentModel() {
  std::lock_guard guard(State().lock);
  FilterContentState& s = State();
  s.documents.clear();
  s.requests.clear();
  s.held.clear();
  s.nForced = -1;
  s.delayMs = 0;
  s.bHold = false;
}

}  // namespace lx::plat
