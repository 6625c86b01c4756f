#pragma once
// The filter content model of Lumenkit.dll: one page of a channel's filtered
// results. The answer writes the page's items by offset into the result list
// of the channel and data key (the channel-list data's channel record, its
// child "<data key>_ListResult"; page offset 0 starts the list anew), sets
// the list's "iTotalVideo" to the number of matching items and comes through
// IKboModelCallback::OnRequestFinish(method, result, has-next, null, 0, 0)
// on a later turn of the UI loop, never inside the request call.
//
// Here the items come from the sample catalogue: host/catalog/filters/<data
// key>.json, its "items" (records; each one's "filter" object gives its value
// per filter name, a text or a list of texts, and its "rank" object its place
// per sort value). The query's pairs after its fixed parameters (playright_pc,
// offset, pagesize, sourcetype, type, intfname) select: a pair matches an item
// whose filter value is the pair's value or holds it, and every item when the
// value is "-1"; "sort" orders by the rank of that value (items without one
// last, in catalogue order). Names and values are percent-decoded.
// Results: 0 with items, FilterContent_NoData when the page lies past the
// results (or no document), or whatever SetFilterContentResult forces.
#include <cstdint>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboFilterContentModel = lx::com::MakeGuid("{CF646F21-9F75-40AB-8974-BD3DBE6E8015}");

inline constexpr int FilterContent_NoData = 100003;

struct IKboFilterContentModel : IUnknown {
  // E_POINTER without a callback; no answer then.
  STDMETHOD(RequestFilterContent)(int emGetMethod, int nPage, int nPageSize, BSTR bstrChannelId, BSTR bstrDataKey,
                                  BSTR bstrSourceType, BSTR bstrQuery, BSTR bstrFilterVersion,
                                  IKboModelCallback* pCallback) = 0;
};
LX_DECLARE_IID(IKboFilterContentModel, "{FFE428B7-964C-4D90-9F47-B37AD8BB58DF}");

namespace lx::plat {

void RegisterFilterContentModel();

// Reads every <dir>/filters/<data key>.json (their "items", and their
// definitions and hot categories for FilterDefinitionModel.h); answers how
// many were read, or -1 with "filters/<file>: why" in *error.
int LoadFilterContentCatalog(const std::wstring& dir, std::string* error = nullptr);
bool LoadFilterContentJson(const std::wstring& dataKey, const std::string& utf8);

struct FilterContentRequest {
  int nMethod = 0;
  int nPage = 0;
  int nPageSize = 0;
  std::wstring channelId, dataKey, sourceType, query, filterVersion;
};
std::vector<FilterContentRequest> FilterContentRequests();
// Every later answer carries this code and writes nothing; -1 answers from
// the catalogue again.
void SetFilterContentResult(int nResult);
// Answers come this long after the request on the loop clock (0: next turn).
void SetFilterContentDelay(std::int64_t delayMs);
// While held, answers wait for ReleaseFilterContentAnswers (oldest first).
void SetFilterContentHoldAnswers(bool hold);
int ReleaseFilterContentAnswers();
void ResetFilterContentModel();

}  // namespace lx::plat
