#pragma once
// The control-list model of Lumenkit.dll: the next batch of items of one
// column. The column's module record lives in the page's node of the data
// tree (Dromel.dll data root -> page id -> module record by its name); the
// answer appends the batch's items to the list node the column shows (the
// first list of the entry whose "strEname" is asked for; a request from the
// start, with an empty page context, replaces them), writes the entry's
// "strPageContext" and "bHasNextPagea", and then calls
// IKboModelCallback::OnRequestFinish on a later turn of the UI loop, never
// inside the request call, with the request's name as its context text.
//
// Here the batches come from the sample catalogue
// (host/catalog/control_lists/<strEname>.json, read by
// lx::plat::LoadControlListCatalog).
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboCHControlListModel = lx::com::MakeGuid("{2ED60ED0-F690-4FD3-A157-6B7420355DF2}");
inline constexpr wchar_t kControlListRequest[] = L"kbo.CHControlListRequest";

// Column kind 58 asks for a further page of a rank list: the parameter text
// is "offset=N&pagesize=M" (N counts from the first place of the whole
// list); the records go into the rank-list store (RankListStore.h) under the
// page id, first entry (its "strEname" the list's), first sub-list, at their
// place; the answer's context text is the parameter text of the next page
// ("offset=N+M&pagesize=M", empty at the end). The catalogue's pages of the
// list, one after the other, hold the records after the module's own list.
inline constexpr LONG kRankListColumnMode = 58;
// Column mode 57 lists its stars as the entry's own children (each star a
// record with its works): its batches are stars, appended to the entry.
inline constexpr LONG kStarRankColumnMode = 57;

// The feed columns (modes 70 and 72) also ask for one item to insert: the
// extra text names the playing vid, the last value its place in the list.
// The next batch of the list "<strEname>_insert" answers, its first item
// put right after that place; the answer says no next page.
inline constexpr LONG kFeedColumnMode = 70;
inline constexpr LONG kFeedColumnModeTwo = 72;
// The hot-spots column (mode 33) asks for a module to insert after it: the
// extra text is the playing vid; the next batch of "<module record
// name>_insert" holds one entry record (with its list of videos), appended as the last
// child of the module record; the answer says no next page.
inline constexpr LONG kHotSpotsColumnMode = 33;

// Result codes of the answer besides 0 (success).
enum ControlListResult : int {
  ControlList_Ok = 0,
  ControlList_NoData = 1,  // no catalogue batch, no such module record or entry
};

struct IKboCHControlListModel : IUnknown {
  // lKind 2; lPlatform 2 (5 overseas); the page id; the module record's
  // name; the entry's "strEname"; the page context (empty from the start,
  // else the decimal index of the batch); an extra text; the column mode;
  // a flag; the callback; a value; out the request id; a query parameter
  // ("sort=41"); a last value. 0 when sent (*plRequestId set); E_POINTER
  // without a callback or request id.
  // The answer: OnRequestFinish(lKind, result, has-next, kControlListRequest,
  // request id, 0).
  STDMETHOD(RequestControlList)(LONG lKind, LONG lPlatform, BSTR bstrPageId, BSTR bstrModuleName, BSTR bstrEname,
                                BSTR bstrPageContext, BSTR bstrExtra, LONG lColumnMode, BOOL bFlag,
                                IKboModelCallback* pCallback, LONG lValue, LONG* plRequestId, BSTR bstrQuery,
                                LONG lTail) = 0;
};
LX_DECLARE_IID(IKboCHControlListModel, "{EE3304BB-EBFA-4A14-9290-75B998BE7B67}");

namespace lx::plat {

void RegisterControlListModel();

// Reads every <dir>/control_lists/<strEname>.json ({"pages": [[item, ...],
// ...]}, items in the record JSON of RkDataJson). Answers how many lists
// were read, or -1 with "control_lists/<file>: why" in *error at the first
// unreadable document.
int LoadControlListCatalog(const std::wstring& dir, std::string* error = nullptr);
// One list's batches from JSON text; false when it is not such a document.
bool LoadControlListCatalogJson(const std::wstring& ename, const std::string& utf8);

// One request as the model received it.
struct ControlListRequest {
  LONG lKind = 0;
  LONG lPlatform = 0;
  std::wstring pageId;
  std::wstring moduleName;
  std::wstring ename;
  std::wstring pageContext;
  std::wstring extra;
  LONG lColumnMode = 0;
  BOOL bFlag = FALSE;
  bool bHasCallback = false;
  LONG lValue = 0;
  std::wstring query;
  LONG lTail = 0;
  LONG lRequestId = 0;
};
std::vector<ControlListRequest> ControlListRequests();
// Whether requests are kept for the list above (on after every reset).
void SetControlListRequestRecording(bool recording);
// The request call itself fails with hr (S_OK restores): a refusal.
void SetControlListRequestResult(HRESULT hr);
// Answers carry this result code and write nothing (-1 restores).
void SetControlListForcedResult(int nResult);
// While held, answers wait until ReleaseControlListAnswers (delays).
void SetControlListHoldAnswers(bool hold);
// Posts the held answers, oldest first; answers how many.
int ReleaseControlListAnswers();
// Answers carry another request id than the one the request gave.
void SetControlListStaleAnswers(bool stale);
// Forgets the catalogue, the requests and every setting above.
void ResetControlListModel();

}  // namespace lx::plat
