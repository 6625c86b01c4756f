#include "lumenkit/KboAccountModel.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <mutex>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"

namespace {

constexpr const char* kResultCode = "resultCode";

struct AccountState {
  std::mutex lock;
  std::map<std::wstring, Json::Value> documents;  // account id -> its home record
  std::vector<lx::plat::AccountHomeRequest> requests;
  std::vector<std::function<void()>> held;
  LONG lNextId = 0;
  int nForced = -1;
  bool bHold = false;
};

AccountState& State() {
  static AccountState* state = new AccountState();
  return *state;
}

// Files the home record as the one child of the account's node.
void WriteHome(const std::wstring& accountId, const Json::Value& home) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return;
  CComPtr<IRkData> spRoot;
  spData->GetDataRoot(&spRoot);
  if (!spRoot) return;
  CComPtr<IRkData> spAccount;
  spRoot->GetChild(accountId.c_str(), TRUE, &spAccount);
  if (!spAccount) return;
  while (spAccount->GetChildCount() > 0) spAccount->RemoveChildAt(spAccount->GetChildCount() - 1);
  CComPtr<IRkData> spHome;
  if (SUCCEEDED(lx::plat::JsonToRkData(home, &spHome)) && spHome) spAccount->AppendChild(spHome);
}

class CKboAccountModel : public lx::com::TComObject<CKboAccountModel, IKboAccountModel> {
 public:
  STDMETHODIMP RequestAccountHome(BSTR bstrAccountId, LONG lCount, IKboModelCallback* pCallback,
                                  LONG* plRequestId) override {
    if (!pCallback) return E_POINTER;
    AccountState& s = State();
    std::function<void()> answer;
    {
      std::lock_guard guard(s.lock);
      lx::plat::AccountHomeRequest request;
      request.accountId = bstrAccountId ? bstrAccountId : L"";
      request.lCount = lCount;
      request.lRequestId = ++s.lNextId;
      s.requests.push_back(request);
      if (plRequestId) *plRequestId = request.lRequestId;
      int nResult = AccountHome_NotFound;
      Json::Value home;
      auto doc = s.documents.find(request.accountId);
      if (s.nForced >= 0) {
        nResult = s.nForced;
      } else if (doc != s.documents.end()) {
        nResult = doc->second.get(kResultCode, 0).asInt();
        home = doc->second;
        home.removeMember(kResultCode);
      }
      CComPtr<IKboModelCallback> spCallback(pCallback);
      const std::wstring accountId = request.accountId;
      const LONG lId = request.lRequestId;
      answer = [spCallback, accountId, home, nResult, lId]() {
        if (nResult == AccountHome_Ok) WriteHome(accountId, home);
        spCallback->OnRequestFinish(0, nResult, FALSE, nullptr, lId, lId);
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

const bool g_registered = (lx::plat::RegisterAccountModel(), true);

std::string TakeAccount(const std::wstring& accountId, const std::string& utf8) {
  Json::Value root;
  std::string why;
  if (!lx::plat::ParseJson(utf8, root, why)) return why;
  if (!root.isObject()) return "not a record";
  if (root.isMember(kResultCode) && !root[kResultCode].isInt()) return "\"resultCode\" is not a number";
  if (root.isMember("@items") && !root["@items"].isArray()) return "\"@items\" is not a list";
  for (const Json::Value& v : root.get("@items", Json::Value(Json::arrayValue)))
    if (!v.isObject()) return "a home module is not a record";
  std::lock_guard guard(State().lock);
  State().documents[accountId] = root;
  return std::string();
}

}  // namespace

namespace lx::plat {

void RegisterAccountModel() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboAccountModel, []() -> IUnknown* {
    return static_cast<IKboAccountModel*>(CKboAccountModel::CreateInstance());
  });
}

int LoadAccountCatalog(const std::wstring& dir, std::string* error) {
  return LoadCatalogFolder(dir, "accounts", error, TakeAccount);
}

bool LoadAccountCatalogJson(const std::wstring& accountId, const std::string& utf8) {
  return TakeAccount(accountId, utf8).empty();
}

std::vector<AccountHomeRequest> AccountHomeRequests() {
  std::lock_guard guard(State().lock);
  return State().requests;
}

void SetAccountHomeResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nForced = nResult;
}

void SetAccountHoldAnswers(bool hold) {
  std::lock_guard guard(State().lock);
  State().bHold = hold;
}

int ReleaseAccountAnswers() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard guard(State().lock);
    held.swap(State().held);
  }
  for (auto& a : held) UiLoop::Instance().Post(a);
  return static_cast<int>(held.size());
}

void ResetAccountModel() {
  std::lock_guard guard(State().lock);
  AccountState& s = State();
  s.documents.clear();
  s.requests.clear();
  s.held.clear();
  s.lNextId = 0;
  s.nForced = -1;
  s.bHold = false;
}

}  // namespace lx::plat
