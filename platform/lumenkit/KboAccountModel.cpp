/*
 * Serves an account's home record, album list and video list from one catalogue document per
 * account. A request is admitted and its outcome worked out under the state lock, then Send posts
 * the answer or leaves it held, and the answer writes into the account's data node before calling
 * back. The two lists share one paging path and differ in a small descriptor that names their keys
 * and node layout. The home answer clears the whole account node, so lists are meant to be filed
 * after it.
 */
#include "lumenkit/KboAccountModel.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <functional>
#include <map>
#include <mutex>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Number.h"
#include "dromel/ChannelData.h"
#include "lumenkit/CatalogListModel.h"

namespace {

using lx::plat::AccountModelRequest;

// Optional in a document and 0 when absent. It becomes the result of the home and list answers
// alike, unless one is forced.
constexpr const char* kResultCode = "resultCode";

// documents: account id -> its home record (with its albums).
struct AccountState : lx::plat::CCatalogListModelState<AccountModelRequest> {
  // Each kind of request has its own forced result; -1 means answer from the catalogue.
  int nHomeForced = -1;
  int nCidListForced = -1;
  int nVidListForced = -1;
};

// Never deleted, so it does not depend on the order in which statics are destroyed.
AccountState& State() {
  static AccountState* state = new AccountState();
  return *state;
}

// Gives null when the data manager, its root or the node cannot be had; writers then do nothing
// and the callback still follows.
CComPtr<IRkData> AccountNode(const std::wstring& accountId) {
  CComPtr<IDromelChannelData> spData;
  if (FAILED(lx::plat::GetDromelChannelData(&spData)) || !spData) return nullptr;
  CComPtr<IRkData> spRoot;
  spData->GetDataRoot(&spRoot);
  if (!spRoot) return nullptr;
  CComPtr<IRkData> spAccount;
  spRoot->GetChild(accountId.c_str(), TRUE, &spAccount);
  return spAccount;
}

// Files the home record as the one child of the account's node.
void WriteHome(const std::wstring& accountId, const Json::Value& home) {
  CComPtr<IRkData> spAccount = AccountNode(accountId);
  // Clearing removes every child, including the list nodes that WritePage files under the same
  // account, so a new home record starts the account afresh.
  if (!spAccount) return;
  while (spAccount->GetChildCount() > 0) spAccount->RemoveChildAt(spAccount->GetChildCount() - 1);
  CComPtr<IRkData> spHome;
  if (SUCCEEDED(lx::plat::JsonToRkData(home, &spHome)) && spHome) spAccount->AppendChild(spHome);
}

// A paged list of an account: where the catalogue holds it, where the
// answers file it, and what orders it most played first.
struct PagedList {
  // Also selects the forced result, and whether page 0 is accepted.
  AccountModelRequest::Kind kind;
  const char* docKey;
  const wchar_t* nodeKey;
  bool bUnderFirstChild;  // the items go under the node's first child
  const char* playKey;
};
// These two descriptors have static lifetime because posted answers keep a pointer to them.
const PagedList kCidList{AccountModelRequest::CidList, "@albums", L"account_Cid", false, "playCount"};
const PagedList kVidList{AccountModelRequest::VidList, "@videos", L"account_Vid", true, "play_count"};

// Appends one page to the list's node (page 1 starts anew); the node keeps
// the end code.
void WritePage(const PagedList& list, const std::wstring& accountId, const Json::Value& items, LONG lPage,
               bool bLast) {
  CComPtr<IRkData> spAccount = AccountNode(accountId);
  CComPtr<IRkData> spNode, spItems;
  if (spAccount) spAccount->GetChild(list.nodeKey, TRUE, &spNode);
  if (!spNode) return;
  spItems = spNode;
  if (list.bUnderFirstChild) {
    // The pointer is emptied first, so the tests below tell whether a child was really found
    // rather than seeing the node itself.
    spItems.Release();
    if (spNode->GetChildCount() > 0) spNode->GetChildAt(0, &spItems);
    // Any existing first child takes the items, whatever its name; "list" is asked for only when
    // the node has none.
    if (!spItems) spNode->GetChild(L"list", TRUE, &spItems);
    if (!spItems) return;
  }
  // Only page 1 clears. Later pages are appended as they come, with no check of what is already
  // there, so pages are to be asked for in order.
  if (lPage == 1)
    while (spItems->GetChildCount() > 0) spItems->RemoveChildAt(spItems->GetChildCount() - 1);
  for (const Json::Value& item : items) {
    CComPtr<IRkData> spItem;
    if (SUCCEEDED(lx::plat::JsonToRkData(item, &spItem)) && spItem) spItems->AppendChild(spItem);
  }
  // Set on the list's node, not on the child that may hold the items, and rewritten with every
  // page, so it describes the latest one.
  spNode->SetInt(L"iErrCode", bLast ? lx::plat::kAccountCidListEnd : 0);
}

// Counts may be numbers or text, so 1200 and "1200" rank alike. A missing value or one of another
// type counts as 0 and sorts last.
long long PlayCountOf(const Json::Value& item, const char* key) {
  const Json::Value& v = item[key];
  if (v.isIntegral()) return v.asInt64();
  long long n = 0;
  if (v.isString()) lx::ParseWholeNumber(std::string_view(v.asString()), 0, INT64_MAX, n);
  return n;
}

// The account's items of the list in the asked order.
Json::Value OrderedItems(const PagedList& list, const Json::Value& doc, LONG lSort) {
  std::vector<Json::Value> items;
  for (const Json::Value& a : doc.get(list.docKey, Json::Value(Json::arrayValue))) items.push_back(a);
  if (lSort == 1)
    std::stable_sort(items.begin(), items.end(), [&](const Json::Value& a, const Json::Value& b) {
      return PlayCountOf(a, list.playKey) > PlayCountOf(b, list.playKey);
    });
  Json::Value out(Json::arrayValue);
  for (auto& a : items) out.append(a);
  return out;
}

// Records the request; false with hr when it is refused.
bool Admit(AccountModelRequest& request, IKboModelCallback* pCallback, LONG* plRequestId, HRESULT& hr) {
  if (!pCallback) {
    hr = E_POINTER;
    return false;
  }
  LONG lIgnored = 0;
  return State().Admit(request, pCallback, plRequestId ? plRequestId : &lIgnored, hr);
}

// Takes the state lock itself, so callers must have left their own locked block, or they would
// lock it twice. The answer is posted after the lock is released.
void Send(const std::function<void()>& answer) {
  bool bHeld = false;
  {
    std::lock_guard guard(State().lock);
    bHeld = State().Hold(answer);
  }
  if (!bHeld) lx::plat::UiLoop::Instance().Post(answer);
}

class CKboAccountModel : public lx::com::TComObject<CKboAccountModel, IKboAccountModel> {
 public:
  // The count is recorded with the request but does not limit the record. Each answer carries the
  // request id twice, as a number and as text.
  STDMETHODIMP RequestAccountHome(BSTR bstrAccountId, LONG lCount, IKboModelCallback* pCallback,
                                  LONG* plRequestId) override {
    AccountState& s = State();
    std::function<void()> answer;
    {
      std::lock_guard guard(s.lock);
      AccountModelRequest request;
      request.kind = AccountModelRequest::Home;
      request.accountId = bstrAccountId ? bstrAccountId : L"";
      request.lCount = lCount;
      HRESULT hr = S_OK;
      if (!Admit(request, pCallback, plRequestId, hr)) return hr;
      int nResult = AccountHome_NotFound;
      Json::Value home;
      auto doc = s.documents.find(request.accountId);
      // A forced result wins over the document, and no document means AccountHome_NotFound.
      if (s.nHomeForced >= 0) {
        nResult = s.nHomeForced;
      } else if (doc != s.documents.end()) {
        nResult = doc->second.get(kResultCode, 0).asInt();
        home = doc->second;
        // The result code and both lists are taken out of the copy, so the home record is filed
        // without them; the stored document keeps them for the list requests.
        home.removeMember(kResultCode);
        home.removeMember(kCidList.docKey);
        home.removeMember(kVidList.docKey);
      }
      CComPtr<IKboModelCallback> spCallback(pCallback);
      const std::wstring accountId = request.accountId;
      const LONG lId = request.lRequestId;
      answer = [spCallback, accountId, home, nResult, lId]() {
        // Any other result leaves the account's node as it was, including lists already filed
        // there.
        if (nResult == AccountHome_Ok) WriteHome(accountId, home);
        CComBSTR bstrId(std::to_wstring(lId).c_str());
        spCallback->OnRequestFinish(0, nResult, FALSE, nullptr, lId, bstrId);
      };
    }
    Send(answer);
    return S_OK;
  }

  STDMETHODIMP RequestAccountCidList(BSTR bstrAccountId, LONG lSort, LONG lPage, LONG lValue, LONG lPageSize,
                                     LONG lFlag, IKboModelCallback* pCallback, LONG* plRequestId) override {
    return RequestPage(kCidList, bstrAccountId, lSort, lPage, lValue, lPageSize, lFlag, pCallback, plRequestId);
  }

  STDMETHODIMP RequestAccountVidList(BSTR bstrAccountId, LONG lSort, LONG lPage, LONG lPageSize, LONG lRefresh,
                                     IKboModelCallback* pCallback, LONG* plRequestId) override {
    // The video list has no extra value, so 0 is recorded for it, and its refresh flag is recorded
    // as lFlag.
    return RequestPage(kVidList, bstrAccountId, lSort, lPage, 0, lPageSize, lRefresh, pCallback, plRequestId);
  }

 private:
  // Serves one page of either list. Pages count from 1 here, and the page or size is checked
  // before the request is admitted, so a refused one is not recorded and gets no answer.
  static HRESULT RequestPage(const PagedList& list, BSTR bstrAccountId, LONG lSort, LONG lPage, LONG lValue,
                             LONG lPageSize, LONG lFlag, IKboModelCallback* pCallback, LONG* plRequestId) {
    // The video list's retry asks for page 0: it is served as the first page.
    const LONG lServed = lPage == 0 && list.kind == AccountModelRequest::VidList ? 1 : lPage;
    if (lServed < 1 || lPageSize < 1) return E_INVALIDARG;
    AccountState& s = State();
    std::function<void()> answer;
    {
      std::lock_guard guard(s.lock);
      AccountModelRequest request;
      request.kind = list.kind;
      request.accountId = bstrAccountId ? bstrAccountId : L"";
      request.lSort = lSort;
      // The page is recorded as asked, so a retry still shows as 0 although page 1 is served.
      request.lPage = lPage;
      request.lValue = lValue;
      request.lPageSize = lPageSize;
      request.lFlag = lFlag;
      HRESULT hr = S_OK;
      if (!Admit(request, pCallback, plRequestId, hr)) return hr;
      int nResult = AccountHome_NotFound;
      Json::Value page(Json::arrayValue);
      // Stays true for a forced result or an unknown account, where there is no further page to
      // offer.
      bool bLast = true;
      auto doc = s.documents.find(request.accountId);
      const int nForced = list.kind == AccountModelRequest::CidList ? s.nCidListForced : s.nVidListForced;
      if (nForced >= 0) {
        nResult = nForced;
      } else if (doc != s.documents.end()) {
        nResult = doc->second.get(kResultCode, 0).asInt();
        const Json::Value items = OrderedItems(list, doc->second, lSort);
        // Computed in 64 bits, since page times size can exceed a LONG. With 45 items and size 20,
        // page 3 covers 40 to 60, yields 5 items and is the last. With exactly 40 items, page 2
        // ends at 40 and is already the last, so no empty page follows.
        const long long first = static_cast<long long>(lServed - 1) * lPageSize;
        const long long end = first + lPageSize;
        for (long long i = first; i < end && i < static_cast<long long>(items.size()); ++i)
          page.append(items[static_cast<Json::ArrayIndex>(i)]);
        bLast = end >= static_cast<long long>(items.size());
      }
      CComPtr<IKboModelCallback> spCallback(pCallback);
      const std::wstring accountId = request.accountId;
      const LONG lId = request.lRequestId;
      // A pointer is captured instead of the descriptor; this holds because both callers pass a
      // file-level constant.
      const PagedList* pList = &list;
      answer = [spCallback, pList, accountId, page, lServed, bLast, nResult, lId]() {
        if (nResult == 0) WritePage(*pList, accountId, page, lServed, bLast);
        CComBSTR bstrId(std::to_wstring(lId).c_str());
        // A next page is announced only with result 0; a failed answer never promises more, even
        // when the document has further items.
        spCallback->OnRequestFinish(0, nResult, nResult == 0 && !bLast, nullptr, lId, bstrId);
      };
    }
    Send(answer);
    return S_OK;
  }
};

// Registers the class while statics are initialised; the stored true only gives the expression a
// value.
const bool g_registered = (lx::plat::RegisterAccountModel(), true);

// Checks the whole document before storing it, so a refused one leaves the account's earlier
// document in place. Returns the reason, or an empty string when taken. Later code relies on these
// checks when it reads the result code as a number and looks up play counts in list entries.
std::string TakeAccount(const std::wstring& accountId, const std::string& utf8) {
  Json::Value root;
  const std::string why = lx::plat::ReadServerJson(utf8, root, L"CKboAccountModel");
  if (!why.empty()) return why;
  if (!root.isObject()) return "not a record";
  if (root.isMember(kResultCode) && !root[kResultCode].isInt()) return "\"resultCode\" is not a number";
  for (const auto& [key, what] :
       {std::pair{"@items", "a home module"}, std::pair{kCidList.docKey, "an album"}, std::pair{kVidList.docKey, "a video"}}) {
    if (root.isMember(key) && !root[key].isArray()) return std::string("\"") + key + "\" is not a list";
    for (const Json::Value& v : root.get(key, Json::Value(Json::arrayValue)))
      if (!v.isObject()) return std::string(what) + " is not a record";
  }
  // Runs after the loop above has shown that each album is a record, which the lookup by name
  // needs.
  for (const Json::Value& v : root.get(kCidList.docKey, Json::Value(Json::arrayValue)))
    if (!v["@name"].isString() || v["@name"].asString().empty()) return "an album has no \"@name\"";
  std::lock_guard guard(State().lock);
  State().documents[accountId] = root;
  return std::string();
}

// Copies the requests of one kind out of the shared record, in the order they are kept there.
std::vector<AccountModelRequest> RequestsOf(AccountModelRequest::Kind kind) {
  std::vector<AccountModelRequest> out;
  for (auto& r : State().Requests())
    if (r.kind == kind) out.push_back(r);
  return out;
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

std::vector<AccountModelRequest> AccountHomeRequests() { return RequestsOf(AccountModelRequest::Home); }

std::vector<AccountModelRequest> AccountCidListRequests() { return RequestsOf(AccountModelRequest::CidList); }

std::vector<AccountModelRequest> AccountVidListRequests() { return RequestsOf(AccountModelRequest::VidList); }

// Applies to requests made from now on; answers already built, held or posted, keep their result.
void SetAccountHomeResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nHomeForced = nResult;
}

void SetAccountCidListResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nCidListForced = nResult;
}

void SetAccountVidListResult(int nResult) {
  std::lock_guard guard(State().lock);
  State().nVidListForced = nResult;
}

void SetAccountHoldAnswers(bool hold) { State().SetHoldAnswers(hold); }

int ReleaseAccountAnswers() { return State().ReleaseAnswers(); }

// Nodes already written to the data manager stay; only this model's own state is reset, with the
// three forced results cleared apart from the shared part.
void ResetAccountModel() {
  std::lock_guard guard(State().lock);
  State().ResetShared();
  State().nHomeForced = -1;
  State().nCidListForced = -1;
  State().nVidListForced = -1;
}

}  // namespace lx::plat
