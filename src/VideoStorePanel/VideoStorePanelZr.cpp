// The records the panel hands the Zr video store for one channel page.
#include "VideoStorePanel/VideoStorePanel.h"
#include "VideoStorePanel/VideoStorePanelLog.h"
#include "tallow/ParseValueParam.h"

namespace {

std::wstring ReadText(IRkData* pRecord, LPCWSTR szKey) {
  CComBSTR bstrValue;
  pRecord->GetString(szKey, &bstrValue, L"");
  return std::wstring(lx::com::BstrView(bstrValue));
}

// The record's attribute values, by its key list.
void CopyExtraAttributes(IRkData* pRecord, ZrChannelPageParam& param) {
  CComBSTR bstrKeys;
  pRecord->GetKeyList(&bstrKeys);
  std::vector<std::wstring> vecKeys;
  Kiro_ParseValueParamToVector(std::wstring(lx::com::BstrView(bstrKeys)), vecKeys, L";");
  for (const std::wstring& strKey : vecKeys) {
    if (strKey.empty() || !pRecord->HasKey(strKey.c_str())) continue;
    param.mapExtraAttributes[strKey] = ReadText(pRecord, strKey.c_str());
  }
}

}  // namespace

ZrChannelPageParam CVideoStorePanel::_GetZrChannelPageParam(CString strChannelID) {
  ZrChannelPageParam param;
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return param;
  const std::wstring strZrId = ReadText(spRecord, L"ZrChannelId");
  if (strZrId.empty()) return param;
  const std::wstring strType = ReadText(spRecord, L"specialChannelType");
  param.strChannelId = strZrId;
  param.strChannelTabId = strChannelID.str();
  param.strChannelName = ReadText(spRecord, L"strName");
  param.strFilterPanelId = ReadText(spRecord, L"FilterPanelChannelId");
  param.nPageKind = strType == L"channelNewFeeds" ? 2 : (strType == L"oxchannel" ? 4 : 0);
  CopyExtraAttributes(spRecord, param);
  return param;
}

ZrChannelPageParam CVideoStorePanel::_GetTqChannelPageParam(CString strChannelID) {
  ZrChannelPageParam param;
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return param;
  const std::wstring strTqId = ReadText(spRecord, L"TqChannelId");
  if (strTqId.empty()) return param;
  param.strChannelId = strTqId;
  param.strChannelTabId = strChannelID.str();
  param.strChannelName = ReadText(spRecord, L"strName");
  param.strFilterPanelId = ReadText(spRecord, L"FilterPanelChannelId");
  param.bControlVolumeSelf = ReadText(spRecord, L"TqChannelControlVolumeSelf") == L"1";
  param.nPageKind = ReadText(spRecord, L"specialChannelType") == L"ecology" ? 5 : 4;
  CopyExtraAttributes(spRecord, param);
  return param;
}

long CVideoStorePanel::ForwardPreLoadChannelPage() {
  // Needs the host's choice-preload parameters, which this host does not
  // offer yet; nothing is forwarded.
  return 0;
}
