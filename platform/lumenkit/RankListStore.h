#pragma once
// The rank-list store of Lumenkit.dll: one data tree per process that the
// control-list model fills with the further pages of rank lists. Every store
// object hands out the same root; a page's records live under the root's
// child named by the page id (first entry, first sub-list), written by the
// answers of column kind 58 (KboCHControlListModel.h).
#include "com/Unknown.h"

struct IRkData;

inline constexpr CLSID CLSID_KboRankListStore = lx::com::MakeGuid("{CD0616F0-7865-43A8-A531-A1A3488EB4AA}");

struct IKboRankListStore : IUnknown {
  // The root node with one reference; E_POINTER without an out pointer.
  STDMETHOD(GetRootNode)(IRkData** ppRoot) = 0;
};
LX_DECLARE_IID(IKboRankListStore, "{AF29AAE9-65E2-4E68-93AE-7D74626940B0}");

namespace lx::plat {

void RegisterRankListStore();
// The process-wide root, with a reference (made on first use).
HRESULT GetRankListStoreRoot(IRkData** ppRoot);
// How many store objects were made (the plug-in makes one per process).
int RankListStoreCreateCount();
// Empties the root (the node objects others hold stay valid but detached)
// and forgets the count.
void ResetRankListStore();

}  // namespace lx::plat
