/*
 * Wraps the shared count cutter in BSTR ownership and finds an account's node by walking from the
 * data root through two keys, giving up with null at the first step that yields nothing.
 */
#include "AccountPage/AccountDataHelpers.h"

#include <string>
#include <string_view>

#include "AccountPage/UIAccountPageContainer.h"
#include "basalt/RkData.h"
#include "dromel/ChannelData.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/CountWithUnit.h"

namespace {

bool IsEmptyKey(const BSTR* pKey) { return !pKey || SysStringLen(*pKey) == 0; }

}  // namespace

BSTR FormatCountWithUnit(BSTR bstrCount) {
  CComBSTR count;
  // Attach takes over the caller's string without copying, so it is freed on return.
  count.Attach(bstrCount);
  const CString out = CutCountWithUnit(CString(lx::com::BstrView(count.m_str)));
  return SysAllocStringLen(out.GetString(), static_cast<UINT>(out.GetLength()));
}

CComPtr<IRkData> GetAccountDataNode(BSTR* pFirstKey, BSTR* pSecondKey) {
  // Checked before the tree is touched, because GetChild is called with TRUE and an empty key must
  // not add a node.
  if (IsEmptyKey(pFirstKey) || IsEmptyKey(pSecondKey)) return nullptr;
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  CComPtr<IRkData> spRoot;
  spDromel->GetDataRoot(&spRoot);
  if (!spRoot) return nullptr;
  CComPtr<IRkData> spAccount;
  spRoot->GetChild(*pFirstKey, TRUE, &spAccount);
  if (!spAccount) return nullptr;
  CComPtr<IRkData> spNode;
  spAccount->GetChild(*pSecondKey, TRUE, &spNode);
  return spNode;
}

std::shared_ptr<ui::UIAccountPageContainer> MakeSharedUIAccountPageContainer() {
  return lx_meta::pw::MakeUIElement<ui::UIAccountPageContainer>();
}
