/*
 * Serves filter definitions from catalogue documents to the filter data source. Loading stores the
 * definitions and hot lists by filter key and fills the hot categories at once; a request resolves
 * its channel to a filter key, copies what is stored under that key and posts a closure that fills
 * the nodes and calls back. Both model classes go through the same Answer function and differ in
 * whether the list has a level of types above its rows. The catalogue state has one lock, held
 * while a request is recorded and looked up, but not while its posted answer runs.
 */
#include "lumenkit/FilterDefinitionModel.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <mutex>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"

namespace {

// Both maps hold checked values only: definitions are records and hot entries are lists. A key may
// be in one map and not in the other.
struct DefinitionState {
  std::mutex lock;
  std::map<std::wstring, Json::Value> definitions;  // filter key -> "definitions"
  std::map<std::wstring, Json::Value> hot;          // filter key -> "hot"
  std::vector<lx::plat::FilterDefinitionRequest> requests;
  int nForced = -1;
};

DefinitionState& State() {
  static DefinitionState* state = new DefinitionState();
  return *state;
}

// A missing value or one that is not text becomes an empty string, so optional fields need no test
// where they are read.
std::wstring W(const Json::Value& v) { return v.isString() ? lx::Utf8ToWide(v.asString()) : std::wstring(); }

CComPtr<IRkData> ChannelRecord(const std::wstring& channelId) {
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot, spChannel;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return {};
  if (FAILED(spData->GetChannelListRoot(&spRoot)) || !spRoot) return {};
  // The return code is not needed: callers test the pointer, and a channel that is not listed is
  // an ordinary case.
  spRoot->GetChild(channelId.c_str(), FALSE, &spChannel);
  return spChannel;
}

// A "filtername" of "drama&area=2" gives "drama". Without an "&", as in "drama", or with nothing
// before it, as in "&area=2", the channel id is the key.
std::wstring FilterKeyOf(const std::wstring& channelId) {
  CComPtr<IRkData> spChannel = ChannelRecord(channelId);
  CComBSTR bstr;
  if (spChannel) spChannel->GetString(L"filtername", &bstr, L"");
  const std::wstring name(lx::com::BstrView(bstr));
  const std::size_t amp = name.find(L'&');
  const std::wstring key = amp == std::wstring::npos ? std::wstring() : name.substr(0, amp);
  return key.empty() ? channelId : key;
}

// The ids of the listed channels, other than the key itself, whose filter key it is.
std::vector<std::wstring> ChannelsOfFilterKey(const std::wstring& filterKey) {
  std::vector<std::wstring> out;
  CComPtr<IDromelChannelData> spData;
  CComPtr<IRkData> spRoot;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return out;
  if (FAILED(spData->GetChannelListRoot(&spRoot)) || !spRoot) return out;
  // The key's own node is left out because TakeFilterDefinitions fills it separately, whether or
  // not a channel of that name is listed.
  for (int i = 0; i < spRoot->GetChildCount(); ++i) {
    CComPtr<IRkData> spChannel;
    CComBSTR bstrId;
    if (FAILED(spRoot->GetChildAt(i, &spChannel)) || !spChannel || FAILED(spChannel->GetName(&bstrId))) continue;
    const std::wstring id(lx::com::BstrView(bstrId));
    if (!id.empty() && id != filterKey && FilterKeyOf(id) == filterKey) out.push_back(id);
  }
  return out;
}

// Appends without clearing, so the caller empties the parent first. Missing "rows" or "options"
// are null values, which loop zero times.
void FillRows(IDromelFilterNode* pParent, const Json::Value& rows) {
  for (const Json::Value& row : rows) {
    CComPtr<IDromelFilterNode> spRow;
    if (FAILED(pParent->AppendChild(W(row["id"]).c_str(), &spRow)) || !spRow) continue;
    spRow->SetCaption(W(row["caption"]).c_str());
    spRow->SetDefaultValue(W(row["default"]).c_str());
    spRow->SetCurrentValue(W(row["current"]).c_str());
    for (const Json::Value& option : row["options"]) {
      CComPtr<IDromelFilterNode> spOption;
      if (SUCCEEDED(spRow->AppendChild(W(option["id"]).c_str(), &spOption)) && spOption)
        spOption->SetCaption(W(option["caption"]).c_str());
    }
  }
}

// A type's results are the document's unless the type names its own data key.
void FillList(IDromelFilterNode* pList, const Json::Value& defs, bool bMulti, const std::wstring& query,
              const std::wstring& filterKey) {
  // Emptied first because the rows below are appended; without this a second answer would list
  // every filter twice.
  pList->RemoveAllChildren();
  if (bMulti) {
    // The list itself is the type row: its id is that row's filter name.
    pList->SetId(defs["id"].isString() ? W(defs["id"]).c_str() : L"type");
    pList->SetCaption(W(defs["caption"]).c_str());
    pList->SetDefaultValue(W(defs["default"]).c_str());
    for (const Json::Value& type : defs["types"]) {
      CComPtr<IDromelFilterNode> spType;
      if (FAILED(pList->AppendChild(W(type["id"]).c_str(), &spType)) || !spType) continue;
      spType->SetCaption(W(type["caption"]).c_str());
      spType->SetText(L"datakey", type["datakey"].isString() ? W(type["datakey"]).c_str() : filterKey.c_str());
      FillRows(spType, type["rows"]);
    }
  } else {
    FillRows(pList, defs["rows"]);
  }
  // A "linked" that is missing or not an integer counts as 0. Only mode 2 keeps the request's
  // query; in other modes the selection string is cleared, so none is left from an earlier answer.
  const LONG nLinked = defs["linked"].isInt() ? defs["linked"].asInt() : 0;
  pList->SetLinkedMode(nLinked);
  pList->SetSelectionString(nLinked == 2 ? query.c_str() : L"");
  pList->SetLoadState(0);
}

// Rebuilds the "hot" node from scratch, so an empty list clears the categories. It is called both
// at load and from a posted answer.
void FillHot(IDromelFilterNode* pChannel, const Json::Value& hot) {
  CComPtr<IDromelFilterNode> spHot;
  if (FAILED(pChannel->GetNodeByName(L"hot", TRUE, &spHot)) || !spHot) return;
  spHot->RemoveAllChildren();
  for (const Json::Value& h : hot) {
    CComPtr<IDromelFilterNode> sp;
    if (FAILED(spHot->AppendChild(W(h["id"]).c_str(), &sp)) || !sp) continue;
    sp->SetCaption(W(h["caption"]).c_str());
    sp->SetText(L"filtername", W(h["filtername"]).c_str());
    sp->SetText(L"listflag", W(h["listflag"]).c_str());
  }
}

// Shared by both models. The filter key, definitions, hot list and forced result are settled now
// and copied into the closure, so a catalogue reset or a changed channel record before the next
// turn does not alter this answer. A missing document is not an error of the call: it returns S_OK
// and the callback gets FilterDefinition_NoData.
HRESULT Answer(bool bMulti, int emGetMethod, BSTR bstrChannelId, BSTR bstrQuery, BSTR bstrVersion,
               IKboModelCallback* pCallback) {
  if (!pCallback) return E_POINTER;
  DefinitionState& s = State();
  std::lock_guard guard(s.lock);
  lx::plat::FilterDefinitionRequest r;
  r.bMulti = bMulti;
  r.channelId = std::wstring(lx::com::BstrView(bstrChannelId));
  r.query = std::wstring(lx::com::BstrView(bstrQuery));
  r.filterVersion = std::wstring(lx::com::BstrView(bstrVersion));
  s.requests.push_back(r);
  const std::wstring key = FilterKeyOf(r.channelId);
  auto doc = s.definitions.find(key);
  const int nForced = s.nForced;
  Json::Value defs = doc != s.definitions.end() ? doc->second : Json::Value();
  auto hotDoc = s.hot.find(key);
  const Json::Value hot = hotDoc != s.hot.end() ? hotDoc->second : Json::Value();
  const bool bFound = doc != s.definitions.end();
  CComPtr<IKboModelCallback> spCallback(pCallback);
  const std::wstring channelId = r.channelId, query = r.query;
  // Posting only queues the closure, so it is done with the lock still held. The copied smart
  // pointer keeps the callback alive until the closure has run.
  lx::plat::UiLoop::Instance().Post([=] {
    int nResult = nForced >= 0 ? nForced : (bFound ? 0 : FilterDefinition_NoData);
    if (nResult == 0) {
      CComPtr<IDromelFilterNode> spRoot, spList, spChannel;
      lx::plat::GetFilterDataSource(&spRoot);
      // The list is filed under the filter key and the load state under the channel id. For a
      // channel "c1" with key "drama" these are two names, and channels sharing "drama" share its
      // list; without a key of its own the channel uses one name for both.
      if (spRoot && SUCCEEDED(spRoot->GetNodeByName(key.c_str(), TRUE, &spList)) && spList &&
          SUCCEEDED(spRoot->GetNodeByName(channelId.c_str(), TRUE, &spChannel)) && spChannel) {
        FillList(spList, defs, bMulti, query, key);
        spChannel->SetLoadState(0);
        // Without a hot list in the document, the categories already on the channel's node stay.
        // Filling them after FillList keeps them out of reach of its clearing when both names are
        // the same.
        if (hot.isArray()) FillHot(spChannel, hot);
      } else {
        // A node that cannot be had turns a found document into the no-data result, so the
        // callback is not told of a list that was never filled.
        nResult = FilterDefinition_NoData;
      }
    }
    spCallback->OnRequestFinish(emGetMethod, nResult, FALSE, nullptr, 0, 0);
  });
  return S_OK;
}

class CKboFilterListModel : public lx::com::TComObject<CKboFilterListModel, IKboFilterListModel> {
 public:
  STDMETHODIMP RequestFilterList(int emGetMethod, BSTR bstrChannelId, BSTR bstrQuery, BSTR bstrFilterVersion,
                                 IKboModelCallback* pCallback) override {
    return Answer(false, emGetMethod, bstrChannelId, bstrQuery, bstrFilterVersion, pCallback);
  }
};

class CKboMulFilterListModel : public lx::com::TComObject<CKboMulFilterListModel, IKboMulFilterListModel> {
 public:
  STDMETHODIMP RequestMulFilterList(int emGetMethod, BSTR bstrChannelId, BSTR bstrFilterVersion,
                                    IKboModelCallback* pCallback) override {
    // A multi-level request has no selection query, so null is passed in its place.
    return Answer(true, emGetMethod, bstrChannelId, nullptr, bstrFilterVersion, pCallback);
  }
};

const bool g_registered = (lx::plat::RegisterFilterDefinitionModels(), true);

}  // namespace

namespace lx::plat {

void RegisterFilterDefinitionModels() {
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.Register(kLumenkitModuleName, CLSID_KboFilterListModel, []() -> IUnknown* {
    return static_cast<IKboFilterListModel*>(CKboFilterListModel::CreateInstance());
  });
  registry.Register(kLumenkitModuleName, CLSID_KboMulFilterListModel, []() -> IUnknown* {
    return static_cast<IKboMulFilterListModel*>(CKboMulFilterListModel::CreateInstance());
  });
}

// Both parts are checked before either is stored, so a refused document changes nothing here. An
// absent part leaves what an earlier document stored under the key. The root has to be a record,
// which the loader in FilterContentModel.cpp checks before calling.
std::string TakeFilterDefinitions(const std::wstring& filterKey, const Json::Value& root) {
  const Json::Value& defs = root["definitions"];
  const Json::Value& hot = root["hot"];
  if (!defs.isNull() && !defs.isObject()) return "\"definitions\" is not a record";
  if (!hot.isNull() && !hot.isArray()) return "\"hot\" is not a list";
  std::lock_guard guard(State().lock);
  if (defs.isObject()) State().definitions[filterKey] = defs;
  // Hot categories go to the data source at once, without waiting for a request. Only channels
  // listed by now are reached; one listed later gets them with its first successful answer.
  if (hot.isArray()) {
    State().hot[filterKey] = hot;
    CComPtr<IDromelFilterNode> spRoot, spNode;
    if (SUCCEEDED(GetFilterDataSource(&spRoot)) && spRoot &&
        SUCCEEDED(spRoot->GetNodeByName(filterKey.c_str(), TRUE, &spNode)) && spNode)
      FillHot(spNode, hot);
    // A channel keeps its hot categories under its own id as well.
    if (spRoot)
      for (const std::wstring& channelId : ChannelsOfFilterKey(filterKey)) {
        CComPtr<IDromelFilterNode> spChannel;
        if (SUCCEEDED(spRoot->GetNodeByName(channelId.c_str(), TRUE, &spChannel)) && spChannel)
          FillHot(spChannel, hot);
      }
  }
  return std::string();
}

std::vector<FilterDefinitionRequest> FilterDefinitionRequests() {
  std::lock_guard guard(State().lock);
  return State().requests;
}

// Read when a request arrives, so answers already posted keep their own result.
void SetFilterDefinitionResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nForced = nResult;
}

// Clears the catalogue and the test settings only; nodes already filled in the data source keep
// their contents.
void ResetFilterDefinitionModels() {
  std::lock_guard guard(State().lock);
  DefinitionState& s = State();
  s.definitions.clear();
  s.hot.clear();
  s.requests.clear();
  s.nForced = -1;
}

}  // namespace lx::plat
