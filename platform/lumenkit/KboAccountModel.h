#pragma once
// The account data model of Lumenkit.dll: the home data of one creator
// account. The home request files the account under the data root as the
// child named by the account id, whose one child is the account's home
// record (its texts "strName", "summary", "subscriptionNum", "videoCount",
// "CidCount", "playCount", "strHead", its children the home modules). The
// answer comes through IKboModelCallback::OnRequestFinish on a later turn
// of the UI loop, never inside the request call: OnRequestFinish(0, result,
// FALSE, null, request id, request id as decimal text); the request id is
// given twice, because the account page reads it from the last argument.
//
// Here the accounts come from the sample catalogue
// (host/catalog/accounts/<account id>.json: the home record as a record
// document, "@items" its modules; a member "resultCode" other than 0 makes
// every home request of the account fail with that code and file nothing).
// An account without a document answers AccountHome_NotFound.
//
// The album-list request files one page of the account's albums as children
// of "<account id>/account_Cid", each named by its album id ("@albums" of
// the document, newest first; sort 1 orders them by "playCount", most
// played first). Page 1 starts the list anew, later pages append; the
// node's "iErrCode" is 1000 once the last album is filed, else 0. A page
// past the albums files nothing more and answers 0 with "iErrCode" 1000.
// The video-list request does the same with "@videos" (sort 1 by
// "play_count"): the page's videos are appended to the first child of
// "<account id>/account_Vid", which carries "iErrCode".
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboAccountModel = lx::com::MakeGuid("{FB320667-127E-40E6-902A-5BA2E6B3B2BA}");

enum AccountHomeResult : int {
  AccountHome_Ok = 0,
  AccountHome_NotFound = 1088,
};

struct IKboAccountModel : IUnknown {
  // The account id, a count (the callers pass 20), the callback and the
  // request id. S_OK when sent; E_POINTER without a callback.
  STDMETHOD(RequestAccountHome)(BSTR bstrAccountId, LONG lCount, IKboModelCallback* pCallback,
                                LONG* plRequestId) = 0;
  // The account id, the sort (0 newest, 1 most played), the page (1 the
  // first), a value passed through (the callers pass 5), the page size, a
  // flag (1 for a refresh), the callback and the request id. S_OK when
  // sent; E_POINTER without a callback; E_INVALIDARG for a page below 1 or
  // a page size below 1. The answer: OnRequestFinish(0, result, has-next,
  // null, request id, request id as decimal text).
  STDMETHOD(RequestAccountCidList)(BSTR bstrAccountId, LONG lSort, LONG lPage, LONG lValue, LONG lPageSize,
                                   LONG lFlag, IKboModelCallback* pCallback, LONG* plRequestId) = 0;
  // The video list: the account id, the sort (0 latest, 1 most played),
  // the page (1 the first), the page size (the callers pass 40), the
  // refresh flag, the callback and the request id; results as above.
  STDMETHOD(RequestAccountVidList)(BSTR bstrAccountId, LONG lSort, LONG lPage, LONG lPageSize, LONG lRefresh,
                                   IKboModelCallback* pCallback, LONG* plRequestId) = 0;
};
LX_DECLARE_IID(IKboAccountModel, "{95A4D1FF-3B48-418E-B36F-D6F8CE6A30E7}");

namespace lx::plat {

void RegisterAccountModel();

// Reads every <dir>/accounts/<account id>.json; answers how many were read,
// or -1 with "accounts/<file>: why" in *error at the first unreadable one.
int LoadAccountCatalog(const std::wstring& dir, std::string* error = nullptr);
// One account from JSON text; false when it is not such a document.
bool LoadAccountCatalogJson(const std::wstring& accountId, const std::string& utf8);

inline constexpr int kAccountCidListEnd = 1000;  // "iErrCode" of the last page

struct AccountModelRequest {
  enum Kind { Home, CidList, VidList };
  Kind kind = Home;
  std::wstring accountId;
  LONG lCount = 0;  // home
  LONG lSort = 0, lPage = 0, lValue = 0, lPageSize = 0, lFlag = 0;  // album and video lists (lFlag: refresh)
  LONG lRequestId = 0;
};
using AccountHomeRequest = AccountModelRequest;
std::vector<AccountModelRequest> AccountHomeRequests();
std::vector<AccountModelRequest> AccountCidListRequests();
std::vector<AccountModelRequest> AccountVidListRequests();
// Every home answer carries this result code and files nothing (-1
// restores answering from the catalogue).
void SetAccountHomeResult(int nResult);
// The same for the album-list answers, and for the video-list answers.
void SetAccountCidListResult(int nResult);
void SetAccountVidListResult(int nResult);
// While held, answers wait until ReleaseAccountAnswers.
void SetAccountHoldAnswers(bool hold);
// Posts the held answers, oldest first; answers how many.
int ReleaseAccountAnswers();
// Forgets the documents, the requests, held answers and the result code.
void ResetAccountModel();

}  // namespace lx::plat
