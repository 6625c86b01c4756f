// The records the panel hands the Zr video store for one channel page.
#include "StorePanel/VideoStorePanel.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"
#include "StoreCore/VideoStorePanelLog.h"
#include <json/json.h>

#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/ChoicePreload.h"
#include "tallow/ParseValueParam.h"
#include "win/Modules.h"
#include "Records/OutsideJson.h"

namespace {

// The record's attribute values, by its key list.
void CopyExtraAttributes(IRkData* pRecord, ZrChannelPageParam& param) {
  CComBSTR bstrKeys;
  pRecord->GetKeyList(&bstrKeys);
  std::vector<std::wstring> vecKeys;
  Kiro_ParseValueParamToVector(std::wstring(lx::com::BstrView(bstrKeys)), vecKeys, L";");
  for (const std::wstring& strKey : vecKeys) {
    // A listed key the record does not hold gets no entry, while a key held with an empty text
    // gets an entry with an empty value.
    if (strKey.empty() || !pRecord->HasKey(strKey.c_str())) continue;
    param.mapExtraAttributes[strKey] = rk_record::Text(pRecord, strKey.c_str()).str();
  }
}

}  // namespace

// An unknown channel, or one without a ZrChannelId, gives a default record; its empty strChannelId
// is how a caller can tell. The Zr id and the panel's own tab id are kept apart in two fields.
ZrChannelPageParam CVideoStorePanel::_GetZrChannelPageParam(CString strChannelID) {
  ZrChannelPageParam param;
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return param;
  const std::wstring strZrId = rk_record::Text(spRecord, L"ZrChannelId").str();
  if (strZrId.empty()) return param;
  const std::wstring strType = rk_record::Text(spRecord, L"specialChannelType").str();
  param.strChannelId = strZrId;
  param.strChannelTabId = strChannelID.str();
  param.strChannelName = rk_record::Text(spRecord, L"strName").str();
  param.strFilterPanelId = rk_record::Text(spRecord, L"FilterPanelChannelId").str();
  // The match is exact: channelNewFeeds gives 2, oxchannel gives 4, and any other text, an empty
  // one included, gives 0.
  param.nPageKind = strType == L"channelNewFeeds" ? 2 : (strType == L"oxchannel" ? 4 : 0);
  CopyExtraAttributes(spRecord, param);
  return param;
}

// Works like _GetZrChannelPageParam but looks for TqChannelId. It also fills the volume flag, and
// its page kind is never 0: 5 for the type "ecology", 4 for the rest.
ZrChannelPageParam CVideoStorePanel::_GetTqChannelPageParam(CString strChannelID) {
  ZrChannelPageParam param;
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return param;
  const std::wstring strTqId = rk_record::Text(spRecord, L"TqChannelId").str();
  if (strTqId.empty()) return param;
  param.strChannelId = strTqId;
  param.strChannelTabId = strChannelID.str();
  param.strChannelName = rk_record::Text(spRecord, L"strName").str();
  param.strFilterPanelId = rk_record::Text(spRecord, L"FilterPanelChannelId").str();
  // Only the exact text "1" turns the flag on; "true" or an empty text leaves it off.
  param.bControlVolumeSelf = rk_record::Text(spRecord, L"TqChannelControlVolumeSelf").str() == L"1";
  param.nPageKind = rk_record::Text(spRecord, L"specialChannelType").str() == L"ecology" ? 5 : 4;
  CopyExtraAttributes(spRecord, param);
  return param;
}

// Fills the record from the host's choice-preload JSON. False when the text
// is JSON but a member is missing or not a string (the record is then
// unusable); a text that is not JSON leaves the record empty and is no error.
static bool ReadChoicePreloadParams(const std::wstring& strParams, const std::wstring& strComponentExtra,
                                    ZrChannelPageParam& param) {
  const std::string strUtf8 = lx::WideToUtf8(strParams);
  Json::Value root;
  if (!rk_json::Read(strUtf8, root, L"ReadChoicePreloadParams")) return true;
  if (!root.isObject()) return false;
  // All five members are checked before the first is copied, so a false return leaves param as it
  // came. The volume flag has to be a string as well: "1" is accepted, the bare number 1 fails the
  // whole record.
  const char* const kMembers[] = {"channelId", "channelTabId", "channelName", "filterPanelId",
                                  "bTqChannelControlVolumeSelf"};
  for (const char* szMember : kMembers)
    if (!root.isMember(szMember) || !root[szMember].isString()) return false;
  param.strChannelId = lx::Utf8ToWide(root["channelId"].asString());
  param.strChannelTabId = lx::Utf8ToWide(root["channelTabId"].asString());
  param.strChannelName = lx::Utf8ToWide(root["channelName"].asString());
  param.strFilterPanelId = lx::Utf8ToWide(root["filterPanelId"].asString());
  param.bControlVolumeSelf = root["bTqChannelControlVolumeSelf"].asString() == "1";
  param.strComponentExtra = strComponentExtra;
  param.nPageKind = 4;
  return true;
}

// Returns 0 on every path, so the result does not tell whether a page was opened. The order
// matters: the model is created, takes the page, is switched in, and is shown only after its panel
// has replaced the list panel.
long CVideoStorePanel::ForwardPreLoadChannelPage() {
  static const wchar_t* kFn = L"CVideoStorePanel::ForwardPreLoadChannelPage";
  const CString strChoice = business::GetChoiceChannelName();
  ZrChannelComponent component;
  // Without a component or a strategy object both texts stay empty and the preload still goes on.
  if (_HasZrChannelComponent(strChoice) && m_pGlobalThroughoutStrategy)
    component = m_pGlobalThroughoutStrategy->GetChannelComponent(strChoice);
  const bool bPreload = business::IsPreloadChoiceChannel() != FALSE;
  LxVspLogText(kFn, fmt::format(L"isPreloadChoice={}", bPreload));
  if (!bPreload) return 0;

  ZrChannelPageParam param;
  if (!ReadChoicePreloadParams(business::GetChoicePreloadParams(), component.strText, param)) {
    LxVspLogText(kFn, L"Get preload json params error");
    return 0;
  }
  param.setComponentIds.insert(component.strParam);

  if (!g_zrVideoStore.pModel) return 0;
  g_zrVideoStore.pModel->Create(m_spZrPanel, GetZrCallback());
  // The model pointer is process-wide and Create runs the module's code, so it is tested again
  // before use.
  if (!g_zrVideoStore.pModel) return 0;
  g_zrVideoStore.pModel->Open(&param, 0);
  // SwitchIn belongs before the Zr area becomes visible. The two panels below change places even
  // if the model is not created; only SwitchIn and Show depend on that.
  if (g_zrVideoStore.pModel->IsCreated()) g_zrVideoStore.pModel->SwitchIn();
  if (m_spListPanel) m_spListPanel->SetHidden(TRUE);
  if (m_spZrPanel) m_spZrPanel->SetHidden(FALSE);
  if (g_zrVideoStore.pModel->IsCreated()) g_zrVideoStore.pModel->Show();
  return 0;
}

// The function-local static is built on the first call and shared by all later callers, who get a
// pointer they must not delete. GetZrStrategyModule works the same way.
ZrDataPluginModule* GetZrDataPluginModule() {
  static ZrDataPluginModule s_module;
  return &s_module;
}

ZrStrategyModule* GetZrStrategyModule() {
  static ZrStrategyModule s_module;
  return &s_module;
}

IZrGlobalThroughoutStrategy* ZrStrategyModule::GetGlobalThroughoutStrategy() {
  if (!bLookedUp) {
    // Set before the attempt, so a missing module or export is not searched for again on later
    // calls; they return null at once. An already loaded module is used before LoadLibraryW is
    // tried.
    bLookedUp = true;
    hModule = GetModuleHandleW(kZrDataPluginModuleName);
    if (!hModule) hModule = LoadLibraryW(kZrDataPluginModuleName);
    if (hModule)
      pfnGetGlobalThroughoutStrategy = reinterpret_cast<PFN_GetGlobalThroughoutStrategy>(
          GetProcAddress(hModule, "GetGlobalThroughoutStrategy"));
  }
  return pfnGetGlobalThroughoutStrategy ? pfnGetGlobalThroughoutStrategy() : nullptr;
}

// Keeps its own flag, handle and function pointer, so it does not depend on the strategy lookup
// having run. Only the lookup is done once: the export is called each time, and 0 stands for a
// missing export.
int ZrDataPluginModule::CheckChannelComponent() {
  if (!bLookedUp) {
    bLookedUp = true;
    hModule = GetModuleHandleW(kZrDataPluginModuleName);
    if (!hModule) hModule = LoadLibraryW(kZrDataPluginModuleName);
    if (hModule)
      pfnCheckChannelComponent =
          reinterpret_cast<PFN_CheckChannelComponent>(GetProcAddress(hModule, "CheckChannelComponent"));
  }
  return pfnCheckChannelComponent ? pfnCheckChannelComponent() : 0;
}
