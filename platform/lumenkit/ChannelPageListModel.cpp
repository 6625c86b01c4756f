/*
 * Serves the channel page list from a catalogue held in memory. TakeCatalog parses a document and
 * replaces the stored channels; a request is recorded at once and answered later from the UI loop,
 * where a successful answer first writes the channels into the shared channel-list data and then
 * calls the callback. One mutex guards the state and is released before that data or the callback
 * is touched.
 */
#include "lumenkit/ChannelPageListModel.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include <json/reader.h>
#include <json/value.h>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/CatalogDocument.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/FileBytes.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"
#include "mivobase/MivoBase.h"
#include "com/FileBytes.h"

namespace {

struct CatalogState {
  std::mutex lock;
  // Tells a loaded catalogue without channels, which answers Ok, from having none, which answers
  // NoCatalog.
  bool bLoaded = false;
  Json::Value channels{Json::arrayValue};
  std::vector<lx::plat::ChannelPageListRequest> requests;
  HRESULT hrRequest = S_OK;
  // Negative means no forcing; 0 or more replaces the result of the online and catalogue tests.
  int nForcedResult = -1;
  LONG nNextRequestId = 0;
};

CatalogState& State() {
  // Not deleted, so answers or callers running late during exit still find it.
  static CatalogState* state = new CatalogState();
  return *state;
}

// Replaces the channel records of the channel-list data (children carrying
// a "strID") with the catalogue's, in catalogue order; other records stay.
void FillChannelList(const Json::Value& channels) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return;
  CComPtr<IRkData> spRoot;
  spData->GetChannelListRoot(&spRoot);
  if (!spRoot) return;
  // Walks backwards because removing a child shifts the ones after it; going forwards would skip
  // records.
  for (int i = spRoot->GetChildCount() - 1; i >= 0; --i) {
    CComPtr<IRkData> spChild;
    if (SUCCEEDED(spRoot->GetChildAt(i, &spChild)) && spChild && spChild->HasKey(L"strID")) spRoot->RemoveChildAt(i);
  }
  for (const Json::Value& channel : channels) {
    CComPtr<IRkData> spRecord;
    // A channel that cannot be converted is left out, and the rest are still added.
    if (FAILED(lx::plat::JsonToRkData(channel, &spRecord)) || !spRecord) continue;
    CComBSTR bstrId;
    spRecord->GetString(L"strID", &bstrId, L"");
    // The record is named after its own "strID", with "" standing in for a null string.
    spRecord->SetName(bstrId.m_str ? bstrId.m_str : L"");
    spRoot->AppendChild(spRecord);
  }
}

class CKboCHPageListModel : public lx::com::TComObject<CKboCHPageListModel, IKboCHPageListModel> {
 public:
  STDMETHODIMP RequestChannelPageList(int nMethod, IKboModelCallback* pCallback, int nPlatform, BSTR bstrChannel,
                                      BSTR bstrParentChannel) override {
    CatalogState& s = State();
    LONG nRequestId = 0;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      // Recorded before the checks, so requests that are then refused also show up in
      // ChannelPageListRequests.
      s.requests.push_back({nMethod, nPlatform, bstrChannel ? bstrChannel : L"",
                            bstrParentChannel ? bstrParentChannel : L""});
      if (FAILED(s.hrRequest)) return s.hrRequest;
      if (!pCallback) return E_POINTER;
      // Taken only after the checks, so refused requests use up no id; the first accepted one gets
      // 1. The caller learns the id from the callback alone.
      nRequestId = ++s.nNextRequestId;
    }
    // These references keep the callback and the model alive until the posted answer has run, even
    // if the caller releases both right away.
    CComPtr<IKboModelCallback> spCallback(pCallback);
    CComPtr<IKboCHPageListModel> spSelf(this);
    lx::plat::UiLoop::Instance().Post([spCallback, spSelf, nMethod, nRequestId] {
      int nResult = ChannelPageList_Ok;
      Json::Value channels;
      {
        // The state is read when the answer runs, not when the request was made, so a catalogue
        // loaded or a result forced in between still counts.
        CatalogState& st = State();
        std::lock_guard<std::mutex> guard(st.lock);
        // The order decides which result wins: a forced one, then offline, then no catalogue.
        if (st.nForcedResult >= 0) nResult = st.nForcedResult;
        else if (!base::GetOnLine()) nResult = ChannelPageList_OffLine;
        else if (!st.bLoaded) nResult = ChannelPageList_NoCatalog;
        // Copied so that the lock can be dropped before the callback, which may make a new
        // request; with the lock still held that would deadlock.
        channels = st.channels;
      }
      // On any other result the channel-list data keeps what it had.
      if (nResult == ChannelPageList_Ok) FillChannelList(channels);
      spCallback->OnRequestFinish(nMethod, nResult, FALSE, nullptr, nRequestId, 0);
    });
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterChannelPageListModel(), true);

// Parsing and the shape test run before the lock is taken, so readers are not held up by a large
// document.
bool TakeCatalog(const std::string& utf8, std::string* error = nullptr) {
  Json::Value root;
  std::string why = lx::plat::ReadServerJson(utf8, root, L"CKboCHPageListModel");
  bool ok = why.empty();
  // isObject comes first because JsonCpp does not allow looking up a member by name in an array or
  // a plain value.
  if (ok && !(root.isObject() && root["channels"].isArray())) {
    ok = false;
    why = "not an object with a \"channels\" array";
  }
  if (!ok && error) *error = why;
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // Cleared before the outcome is looked at, so a bad document also drops the earlier catalogue
  // instead of leaving it in use.
  s.bLoaded = false;
  s.channels = Json::Value(Json::arrayValue);
  if (!ok) return false;
  // Entries that are not objects with a string "strID" are dropped without an error: of
  // {"strID":"1"}, {"strID":2} and "x", only the first stays, and the count is 1.
  for (const Json::Value& channel : root["channels"])
    if (channel.isObject() && channel["strID"].isString()) s.channels.append(channel);
  s.bLoaded = true;
  return true;
}

}  // namespace

namespace lx::plat {

void RegisterChannelPageListModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboCHPageListModel, []() -> IUnknown* {
    return static_cast<IKboCHPageListModel*>(CKboCHPageListModel::CreateInstance());
  });
}

int LoadChannelCatalog(const std::wstring& dir, std::string* error) {
  const int n = lx::LoadCatalogDocument(dir, "channels.json", error, [](const std::string& utf8, std::string& why) {
    // TakeCatalog has released the mutex by now, which ChannelCatalogCount needs, as it locks it
    // again.
    if (TakeCatalog(utf8, &why)) return ChannelCatalogCount();
    // A document refused for its size or another bound counts as 0 channels rather than a failure;
    // any other bad document gives -1.
    return why.starts_with(lx::plat::kRefused) ? 0 : -1;
  });
  // Without the file the catalogue is empty and not loaded.
  if (n == 0) TakeCatalog(std::string());
  return n;
}

bool LoadChannelCatalogJson(const std::string& utf8) { return TakeCatalog(utf8); }

int ChannelCatalogCount() {
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<int>(s.channels.size());
}

std::vector<ChannelPageListRequest> ChannelPageListRequests() {
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.requests;
}

void SetChannelPageListRequestResult(HRESULT hr) {
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.hrRequest = hr;
}

void SetChannelPageListForcedResult(int nResult) {
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.nForcedResult = nResult;
}

// The id counter is not reset, so ids given before and after a reset stay distinct. An answer
// already posted still runs, and it then sees the cleared state.
void ResetChannelPageListModel() {
  CatalogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.bLoaded = false;
  s.channels = Json::Value(Json::arrayValue);
  s.requests.clear();
  s.hrRequest = S_OK;
  s.nForcedResult = -1;
}

}  // namespace lx::plat
