#pragma once
// The two filter-definition models of Lumenkit.dll. Each request fills the
// filter data source of Dromel.dll (dromel/FilterData.h): the definition list
// under the channel's filter key (its "filtername" before a first "&" when
// that is not empty, else the channel id) and load state 0 on the list and on the channel's own
// node, then answers through IKboModelCallback::OnRequestFinish(2, result,
// FALSE, null, 0, 0) on a later turn of the UI loop. The single-level model
// passes the selection query on: a linked list (mode 2) takes it as its
// selection string.
//
// Here the definitions come from the sample catalogue: the "definitions" of
// host/catalog/filters/<filter key>.json: {"linked": n, "rows": [row]} for a
// single-level list, {"default": type id, "types": [{"id", "caption", "rows"}]}
// for a multi-level one; a row is {"id", "caption", "default", "current",
// "options": [{"id", "caption"}]}. Its "hot" list ([{"id", "caption",
// "filtername", "listflag"}]) becomes the hot categories of the node named
// like the document when it is read, and of the channel's node with every
// answer. A channel without a document answers FilterDefinition_NoData and
// fills nothing.
#include <string>
#include <vector>

#include <json/value.h>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboFilterListModel = lx::com::MakeGuid("{CCE21627-BFF9-4D30-B770-67178FE2D574}");
inline constexpr CLSID CLSID_KboMulFilterListModel = lx::com::MakeGuid("{E70C8CF2-C3C5-45C7-91E5-11C9D5E1F892}");

inline constexpr int FilterDefinition_NoData = 1;

struct IKboFilterListModel : IUnknown {
  STDMETHOD(RequestFilterList)(int emGetMethod, BSTR bstrChannelId, BSTR bstrQuery, BSTR bstrFilterVersion,
                               IKboModelCallback* pCallback) = 0;
};
LX_DECLARE_IID(IKboFilterListModel, "{F5FB7C79-E627-4479-92D1-6E5A39C4C3AE}");

struct IKboMulFilterListModel : IUnknown {
  STDMETHOD(RequestMulFilterList)(int emGetMethod, BSTR bstrChannelId, BSTR bstrFilterVersion,
                                  IKboModelCallback* pCallback) = 0;
};
LX_DECLARE_IID(IKboMulFilterListModel, "{AF75BAC5-7088-42C5-B8F9-928E54453F0B}");

namespace lx::plat {

void RegisterFilterDefinitionModels();

// Takes the "definitions" and "hot" of one document (the filter key is its
// name); answers what is wrong with them (empty when taken).
std::string TakeFilterDefinitions(const std::wstring& filterKey, const Json::Value& root);

struct FilterDefinitionRequest {
  bool bMulti = false;
  std::wstring channelId, query, filterVersion;
};
std::vector<FilterDefinitionRequest> FilterDefinitionRequests();
// Every later answer carries this code and fills nothing; -1 answers from
// the catalogue again.
void SetFilterDefinitionResult(int nResult);
void ResetFilterDefinitionModels();

}  // namespace lx::plat
