#pragma once
// The module-list model of Lumenkit.dll: one per channel page. A request asks
// for a page of modules (four as a rule) of one page id; the answer writes the
// module records into the page's node of the data tree (Dromel.dll data root,
// child named by the page id: module records -> entries -> per-tab lists ->
// items) and then calls IKboModelCallback::OnRequestFinish on a later turn of
// the UI loop, never inside the request call.
//
// Here the modules come from the sample catalogue
// (host/catalog/modules/<page id>.json, read by lx::plat::LoadModuleCatalog).
// A document with "feed" true is a feed, as a short-video page's server is:
// every further new page of a context answers the document's modules of that
// context as new ones (names, ids and titles of their own, marked with the
// answer's batch), the same for the same requests; a re-fetch answers the
// batch last sent.
//
// The "live" page is filed apart: the answer for page context k writes module
// k as element k of the named data object "live" (Dromel.dll named data),
// and the answer for context "0" files a new object there first. The
// "persion_info" list is filed there too, every module of an answer as one
// item of that object (context "0" empties it first).
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboCHModuleListModel = lx::com::MakeGuid("{3F844699-56A3-4282-ADA1-9AAE97A97AF0}");

// Result codes of the answer besides 0 (success).
enum ModuleListResult : int {
  ModuleList_Ok = 0,
  ModuleList_NoModules = 1,  // the catalogue has no modules for the page
  ModuleList_LastPage = 100007,  // the asked page was answered and none follows
};

// The page whose answers go to the named data object of its name.
inline constexpr const wchar_t* kModuleListLivePage = L"live";
// The user-center list: an answer's modules become items of the named data
// object of its name, each named by its module id.
inline constexpr const wchar_t* kModuleListUserCenterPage = L"persion_info";

struct IKboCHModuleListModel : IUnknown {
  // emGetMethod 1 cache first, 2 online; the page context is the decimal
  // index of the page of lModuleCount modules; lIsGetNewPage 1 new page, 0 a
  // re-fetch; bIsAppend 1 adds to the node, 0 replaces the page's modules.
  // Modules already in the node under the same key are replaced in place.
  // 0 when sent (*plRequestId set); E_POINTER without a callback.
  // The answer: OnRequestFinish(emGetMethod, result, has-next, next page
  // context, request id, "1" or "0" for lIsGetNewPage); for a single-column reload
  // (GetRequestKind 1) the context is the module index instead.
  STDMETHOD(RequestModuleList)(LONG emGetMethod, BSTR bstrPageId, BSTR bstrPageContext, LONG lModuleCount,
                               LONG lIsGetNewPage, BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend,
                               LONG lReserved, BSTR bstrParams, IKboModelCallback* pCallback, LONG lParamFlag,
                               LONG lRegionCode, LONG* plRequestId) = 0;
  // 1 when the last answer concerned one column only, else 0.
  STDMETHOD(GetRequestKind)(LONG* plKind) = 0;
};
LX_DECLARE_IID(IKboCHModuleListModel, "{4E566F41-416A-4F36-A2ED-ABD372AF6AF4}");

namespace lx::plat {

void RegisterModuleListModel();

// Reads every <dir>/modules/<page id>.json ({"modules": [record, ...]} in
// the record JSON of RkDataJson). Answers how many pages were read, or -1
// with "modules/<file>: why" in *error at the first unreadable document.
int LoadModuleCatalog(const std::wstring& dir, std::string* error = nullptr);
// One page's modules from JSON text; false when it is not such a document.
bool LoadModuleCatalogJson(const std::wstring& pageId, const std::string& utf8);

// One request as the model received it.
struct ModuleListRequest {
  LONG emGetMethod = 0;
  std::wstring pageId;
  std::wstring pageContext;
  LONG lModuleCount = 0;
  LONG lIsGetNewPage = 0;
  BOOL bIsUserActive = FALSE;
  BOOL bIsNoCache = FALSE;
  BOOL bIsAppend = FALSE;
  LONG lReserved = 0;
  std::wstring params;
  bool bHasCallback = false;
  LONG lParamFlag = 0;
  LONG lRegionCode = 0;
  LONG lRequestId = 0;
};
std::vector<ModuleListRequest> ModuleListRequests();
// Whether requests are kept for the list above (on after every reset).
void SetModuleListRequestRecording(bool recording);
// The request call itself fails with hr (S_OK restores).
void SetModuleListRequestResult(HRESULT hr);
// Answers of that method (1 or 2; 0 both) carry this result code and write
// nothing (-1 restores).
void SetModuleListForcedResult(LONG emGetMethod, int nResult);
// The answer for that page and context carries this result code: 0 and
// ModuleList_LastPage write the module (the latter with no next page), any
// other code writes nothing; kModuleListNoAnswer sends no answer at all; -1
// restores the catalogue's answer.
inline constexpr int kModuleListNoAnswer = -2;
void SetModuleListContextResult(const std::wstring& pageId, const std::wstring& context, int nResult);
// While held, answers wait until ReleaseModuleListAnswers (delayed answers).
void SetModuleListHoldAnswers(bool hold);
// Posts the held answers, oldest first; answers how many.
int ReleaseModuleListAnswers();
// Answers carry another request id than the one the request gave.
void SetModuleListStaleAnswers(bool stale);
// The next answers report this request kind (1 single column).
void SetModuleListRequestKind(LONG kind);
// Forgets the catalogue, the requests and every setting above.
void ResetModuleListModel();

}  // namespace lx::plat
