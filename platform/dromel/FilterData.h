#pragma once
// The filter data of Dromel.dll's data service: a tree of filter nodes. The
// data manager answers IDromelFilterDataService, whose filter data object is
// queried for IDromelFilterNode: the filter data source, the root node. Its
// nodes by name hold a channel's filter definition list (under the channel's
// filter key) and the channel's load state (under the channel id).
//
// Shape of a definition list: single-level, its children the filter rows
// (id the filter name, caption the row title, a default and a current value;
// children the options, each with id the value and a caption; the row "sort"
// holds the sort orders); multi-level, the list itself is the type row (its
// children the types, each holding its rows) and the default value is the
// chosen type id. A list has a selection string and a linked mode (2: its
// options depend on the current selection). A channel node (by the channel
// id) is also the channel's hot-filter data: IDromelHotFilterData reads its
// hot categories, which it keeps as the children of its child "hot" (id the
// filter id, caption, texts "filtername", "listflag"). The filter definition
// models of Lumenkit fill the tree. UI thread only.
#include <string>

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IDromelFilterNode : IUnknown {
  STDMETHOD(GetId)(BSTR* pId) = 0;
  STDMETHOD(SetId)(LPCWSTR pszId) = 0;
  STDMETHOD(GetCaption)(BSTR* pCaption) = 0;
  STDMETHOD(SetCaption)(LPCWSTR pszCaption) = 0;
  STDMETHOD(GetChildCount)(LONG* pnCount) = 0;
  // E_INVALIDARG and null out of range.
  STDMETHOD(GetChildAt)(LONG nIndex, IDromelFilterNode** ppChild) = 0;
  // A new child at the end, with its id.
  STDMETHOD(AppendChild)(LPCWSTR pszId, IDromelFilterNode** ppChild) = 0;
  STDMETHOD(RemoveAllChildren)() = 0;
  // The node stored under a name; bCreate makes it when missing (else S_FALSE and null).
  STDMETHOD(GetNodeByName)(LPCWSTR pszName, BOOL bCreate, IDromelFilterNode** ppNode) = 0;
  STDMETHOD(GetDefaultValue)(BSTR* pValue) = 0;
  STDMETHOD(SetDefaultValue)(LPCWSTR pszValue) = 0;
  STDMETHOD(GetCurrentValue)(BSTR* pValue) = 0;
  STDMETHOD(SetCurrentValue)(LPCWSTR pszValue) = 0;
  // -1 until definitions are present, 0 with them, another value after a failure.
  STDMETHOD(GetLoadState)(LONG* pnState) = 0;
  STDMETHOD(SetLoadState)(LONG nState) = 0;
  STDMETHOD(GetSelectionString)(BSTR* pValue) = 0;
  STDMETHOD(SetSelectionString)(LPCWSTR pszValue) = 0;
  STDMETHOD(GetLinkedMode)(LONG* pnMode) = 0;
  STDMETHOD(SetLinkedMode)(LONG nMode) = 0;
  // Texts and numbers by key; a missing key answers S_FALSE with "" or 0.
  STDMETHOD(GetText)(LPCWSTR pszKey, BSTR* pValue) = 0;
  STDMETHOD(SetText)(LPCWSTR pszKey, LPCWSTR pszValue) = 0;
  STDMETHOD(GetInt)(LPCWSTR pszKey, LONG* pnValue) = 0;
  STDMETHOD(SetInt)(LPCWSTR pszKey, LONG nValue) = 0;
};
LX_DECLARE_IID(IDromelFilterNode, "{9F9799A1-5AE3-4921-BE8F-411373E9735E}");

struct IDromelFilterDataService : IUnknown {
  // The filter data object, with a reference.
  STDMETHOD(GetFilterData)(IUnknown** ppData) = 0;
};
LX_DECLARE_IID(IDromelFilterDataService, "{2B7E2F4C-8E1D-4C55-9B0A-6D3F1C2A7E51}");

// A channel's recommended (hot) categories, by index from 0. An index out of
// range answers E_INVALIDARG and an empty text.
struct IDromelHotFilterData : IUnknown {
  STDMETHOD(GetFilterRECBtnCount)(LONG* pnCount) = 0;
  STDMETHOD(GetFilterRECBtnCaption)(LONG nIndex, BSTR* pValue) = 0;
  STDMETHOD(GetFilterRECBtnFilterId)(LONG nIndex, BSTR* pValue) = 0;
  STDMETHOD(GetFilterRECBtnFilterName)(LONG nIndex, BSTR* pValue) = 0;
  STDMETHOD(GetFilterRECBtnListFlag)(LONG nIndex, BSTR* pValue) = 0;
};
LX_DECLARE_IID(IDromelHotFilterData, "{5C1E0B7A-3D42-4F8E-A6B9-27D4E8F1C093}");

namespace lx::plat {

// The process-wide filter data source (the root node), with a reference.
HRESULT GetFilterDataSource(IDromelFilterNode** ppRoot);
// A fresh, empty tree (tests, platform reset).
void ResetFilterData();

}  // namespace lx::plat
