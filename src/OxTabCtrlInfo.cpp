/*
 * Rewrites channel lists in place by mark and sweep: items are first marked offline, the ones
 * still wanted lose the mark as their values are written, and whatever keeps it is removed at the
 * end. SetData2ChannelList_ does this from page records, MergeChannelList from another list, and
 * both end in RemoveOfflineItems. The mark is a key of the item itself, so it lasts between the
 * steps without a side table. The remaining functions look the data service up anew at each call
 * and answer null, or do nothing, when it is not there.
 */
#include "OxTabCtrlInfo.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <set>

#include "ChannelData/FilterSpecialChannel.h"
#include "ChannelData/ChannelDataLookups.h"
#include "basalt/RkData.h"
#include "com/Number.h"
#include "dromel/ChannelData.h"
#include "dromel/GlobalData.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kLogTag = L"VideoStore";
constexpr const char* kSourceFile = "OxTabCtrlInfo";
// The offline mark's key in an item; any value but 0 makes RemoveOfflineItems drop the item.
constexpr const wchar_t* kOfflineKey = L"#IsPageNeedOffLine";

// Extension parameters copied to the item as texts: parameter, item key.
struct ParamKey {
  const wchar_t* szParam;
  const wchar_t* szItemKey;
};
// Two parameters change their name on the way: "HotSearchPage" becomes "IsHotSearchPage" and
// "RoomId" becomes "TheaterRoomID". WriteChannelItem writes every row, an absent parameter as
// empty text, so a reused item keeps no value from its former record.
constexpr ParamKey kCopiedParams[] = {
    {L"filtertype", L"filtertype"},
    {L"mulfilter", L"mulfilter"},
    {L"sourcetype", L"sourcetype"},
    {L"iVerType", L"iVerType"},
    {L"isOldType", L"isOldType"},
    {L"filterVersion", L"filterVersion"},
    {L"filtername", L"filtername"},
    {L"filterDisplayname", L"filterDisplayname"},
    {L"showShortVideo", L"showShortVideo"},
    {L"showsubchannellist", L"showsubchannellist"},
    {L"vertColumn", L"vertColumn"},
    {L"showRankPageBg", L"showRankPageBg"},
    {L"IsStarRankPage", L"IsStarRankPage"},
    {L"IsFeedsAndColumn", L"IsFeedsAndColumn"},
    {L"IsHaveHotFilter", L"IsHaveHotFilter"},
    {L"column30_showRecommend", L"column30_showRecommend"},
    {L"specialChannelType", L"specialChannelType"},
    {L"specialOxChannelType", L"specialOxChannelType"},
    {L"HotSearchPage", L"IsHotSearchPage"},
    {L"HotFilterShowRank", L"HotFilterShowRank"},
    {L"OutsideLinkQRcode", L"OutsideLinkQRcode"},
    {L"OutsideLinkTitle", L"OutsideLinkTitle"},
    {L"OutsideLinkLogo", L"OutsideLinkLogo"},
    {L"OutsideLinkSlogan", L"OutsideLinkSlogan"},
    {L"RoomId", L"TheaterRoomID"},
    {L"ZrChannelId", L"ZrChannelId"},
    {L"FilterPanelChannelId", L"FilterPanelChannelId"},
    {L"HideMoreFilter", L"HideMoreFilter"},
    {L"isnovel", L"isnovel"},
    {L"iscloudgame", L"iscloudgame"},
    {L"page_disable_return", L"page_disable_return"},
    {L"hideKanBanAD", L"hideKanBanAD"},
    {L"UseZrGetPageData", L"UseZrGetPageData"},
    {L"TqChannelId", L"TqChannelId"},
    {L"TqChannelSwitch", L"TqChannelSwitch"},
    {L"TqChannelPreloadSwitch", L"TqChannelPreloadSwitch"},
    {L"TqChannelShowName", L"TqChannelShowName"},
    {L"TqChannelControlVolumeSelf", L"TqChannelControlVolumeSelf"},
};

void Log(int nLevel, int nLine, const wchar_t* szFunction, const std::wstring& strMessage) {
  const std::wstring strText = L"[" + std::wstring(szFunction) + L"]" + strMessage;
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, nLevel, kSourceFile, nLine, szFunction, strText.c_str());
}

// The values come from the extension parameters themselves, never from
// the joined text, so a value holding ";" or "x=" stays one value.
std::wstring ParamOf(const stOxChannelInfo& info, const wchar_t* szName) {
  // An absent parameter and an empty one look the same to the callers.
  auto it = info.extendParams.find(szName);
  return it == info.extendParams.end() ? std::wstring() : it->second;
}

int OfflineMark(IRkData* pItem) {
  // Starts at 0, so an item whose read leaves the variable alone counts as not marked.
  int nMark = 0;
  pItem->GetInt(kOfflineKey, &nMark, 0);
  return nMark;
}

// The keys of a key list, each followed by ";"; text after the last ";"
// is dropped.
std::vector<std::wstring> SplitKeyList(const std::wstring& strKeys) {
  std::vector<std::wstring> keys;
  std::size_t nStart = 0;
  // "a;b;c" gives "a" and "b": the search from "c" finds no further ";" and ends the loop. Two ";"
  // in a row give an empty key.
  for (std::size_t nEnd = strKeys.find(L';'); nEnd != std::wstring::npos; nEnd = strKeys.find(L';', nStart)) {
    keys.push_back(strKeys.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return keys;
}

CComPtr<IDromelGlobalData> GetGlobalDataService() {
  CComPtr<IDromelGlobalData> spGlobal;
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  // The result code is not looked at; the pointer being null or not decides whether the store
  // below is asked.
  spDromel->QueryInterface(__uuidof(IDromelGlobalData), reinterpret_cast<void**>(&spGlobal));
  // A manager that does not answer for its global data itself keeps it in
  // the process-wide store.
  if (!spGlobal) lx::plat::GetDromelGlobalData(&spGlobal);
  return spGlobal;
}

CComPtr<IRkData> GetGlobalData() {
  CComPtr<IDromelGlobalData> spGlobal = GetGlobalDataService();
  CComPtr<IRkData> spRoot;
  if (spGlobal) spGlobal->GetGlobalData(&spRoot);
  return spRoot;
}

}  // namespace

CString JoinChannelParams(const std::unordered_map<std::wstring, std::wstring>& params) {
  // Sorts pointers to the map's own entries, which spares copying the texts. The map has no order
  // of its own, so without the sort equal parameters could give different texts. The pairs b="1;2"
  // and a="x" become "a=x;b=1%3B2;".
  std::vector<const std::pair<const std::wstring, std::wstring>*> entries;
  for (const auto& entry : params) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  CString strParam;
  for (auto* entry : entries) {
    strParam += base::FormUrlEncode(entry->first.c_str(), 65001);
    strParam += L"=";
    strParam += base::FormUrlEncode(entry->second.c_str(), 65001);
    strParam += L";";
  }
  return strParam;
}

void WriteChannelItem(IRkData* pItem, const stOxChannelInfo& info) {
  if (!pItem) return;
  // Takes the item out of the coming sweep; an item that SetData2ChannelList_ does not pass
  // through here stays marked and goes.
  pItem->SetInt(kOfflineKey, 0);

  pItem->SetString(L"strID", info.channelEName.GetString());
  const std::wstring strSwitch = ParamOf(info, L"TqChannelSwitch");
  const std::wstring strShowName = ParamOf(info, L"TqChannelShowName");
  // The remote switch, whose name is itself a parameter, is asked only when both it and the
  // replacement name are given; it counts as off by default.
  const bool bTqName =
      !strSwitch.empty() && !strShowName.empty() && business::GetRemoteConfigBoolean(strSwitch.c_str(), false, nullptr);
  pItem->SetString(L"strName", bTqName ? strShowName.c_str() : info.channelName.GetString());

  const std::wstring strType = ParamOf(info, L"iType");
  int nType = 0;
  // The number must span the whole text: "12" gives 12, while "12a" ends early and gives 0. Only a
  // missing or empty type falls through to the choice by jump URL, 2 without one and 4 with one.
  if (!strType.empty()) {
    // As wcstol reads it over the whole text: a value beyond the range is
    // held at its end.
    const lx::LeadingNumber number = lx::ReadLeadingNumber(strType, ULLONG_MAX, true);
    nType = number.digits && number.end == strType.size()
                ? static_cast<int>(lx::LeadingInteger(strType, INT_MIN, INT_MAX))
                : 0;
  } else {
    nType = info.jumpUrl.IsEmpty() ? 2 : 4;
  }
  pItem->SetInt(L"iType", nType);

  pItem->SetString(L"strPageUrl", info.jumpUrl.GetString());
  pItem->SetString(L"strChannelLabel", info.contentType.GetString());
  pItem->SetInt(L"IsRecommandChannel", ParamOf(info, L"RecommandType") == L"rec" ? 1 : 0);
  pItem->SetString(L"strCornerUrl9", info.defaultAllChannelsIcon.GetString());
  pItem->SetString(L"strCornerUrl10", info.hoverAllChannelsIcon.GetString());
  pItem->SetInt(L"iChannelType", info.isTop ? 0 : 2);
  pItem->SetString(L"strParam", info.strParam.GetString());
  for (const auto& param : kCopiedParams) pItem->SetString(param.szItemKey, ParamOf(info, param.szParam).c_str());
}

void FlagItemsOffline(IRkData* pList) {
  if (!pList) return;
  const int nCount = pList->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    pList->GetChildAt(i, &spItem);
    if (spItem) spItem->SetInt(kOfflineKey, 1);
  }
}

void RemoveOfflineItems(IRkData* pList) {
  if (!pList) return;
  // Collects first and removes afterwards: removing during the walk would shift the later children
  // down and the index would step over some. The smart pointers keep the items alive in between.
  std::vector<CComPtr<IRkData>> offline;
  const int nCount = pList->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    pList->GetChildAt(i, &spItem);
    if (spItem && OfflineMark(spItem) != 0) offline.push_back(spItem);
  }
  for (auto& spItem : offline) pList->RemoveChild(spItem);
}

void SetData2ChannelList_(IRkData* pList, const std::vector<stOxChannelInfo>& records) {
  static constexpr const wchar_t* kName = L"SetData2ChannelList_";
  if (!pList) return;
  // With everything marked up front, an empty record list empties the whole list, and an item
  // whose record is now invalid or filtered out goes too.
  FlagItemsOffline(pList);
  std::set<std::wstring> seen;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const stOxChannelInfo& info = records[i];
    const std::wstring strName = info.channelName.GetString();
    const std::wstring strEName = info.channelEName.GetString();
    if (strName.empty() || strEName.empty()) {
      Log(3, __LINE__, kName, L"name=" + strName + L" ename=" + strEName + L" invalid！");
      continue;
    }
    // The first record of a name wins. The name is noted before the filter runs, so a second
    // record of a filtered channel is reported as a duplicate.
    if (!seen.insert(strEName).second) {
      Log(3, __LINE__, kName, L"name=" + strName + L" ename=" + strEName + L" 重复频道！");
      continue;
    }
    if (FilterSpecialChannel(info.channelEName, info.strParam)) continue;
    // The index counts skipped records as well, so it can lie beyond the end of the list; the
    // insertion below caps it. With an invalid record first and a new channel second, the channel
    // has index 1 in an empty list and is inserted at 0.
    const int nPos = static_cast<int>(i);
    CComPtr<IRkData> spItem;
    pList->GetChild(strEName.c_str(), FALSE, &spItem);
    if (!spItem) {
      pList->InsertChild(strEName.c_str(), std::min(nPos, pList->GetChildCount()), &spItem);
    } else {
      pList->MoveChild(spItem, nPos);
    }
    WriteChannelItem(spItem, info);
  }
  RemoveOfflineItems(pList);
}

void CopyDataValues(IRkData* pSource, IRkData* pTarget) {
  if (!pSource || !pTarget) return;
  // Clearing first removes values that source no longer has, the offline mark among them. If it
  // fails, nothing is copied.
  if (pTarget->Clear() != S_OK) return;
  CComBSTR bstrKeys;
  if (FAILED(pSource->GetKeyList(&bstrKeys))) return;
  for (const std::wstring& strKey : SplitKeyList(bstrKeys.m_str ? bstrKeys.m_str : L"")) {
    // Values of other types are not copied, and since target was cleared they are missing there
    // afterwards.
    switch (pSource->GetValueType(strKey.c_str())) {
      case RkValue_Int: {
        int nValue = 0;
        if (pSource->GetInt(strKey.c_str(), &nValue, 0) == S_OK) pTarget->SetInt(strKey.c_str(), nValue);
        break;
      }
      case RkValue_String: {
        CComBSTR bstrValue;
        if (pSource->GetString(strKey.c_str(), &bstrValue) == S_OK) pTarget->SetString(strKey.c_str(), bstrValue.m_str);
        break;
      }
      default:
        break;
    }
  }
}

void MergeChannelList(IRkData* pSource, IRkData* pTarget) {
  if (!pSource || !pTarget) return;
  const int nSourceCount = pSource->GetChildCount();
  for (int i = 0; i < nSourceCount; ++i) {
    CComPtr<IRkData> spSourceItem;
    pSource->GetChildAt(i, &spSourceItem);
    if (!spSourceItem) continue;
    CComBSTR bstrId;
    spSourceItem->GetString(L"strID", &bstrId);
    // Items are matched by their "strID", so one without it cannot be followed.
    if (bstrId.IsEmpty()) continue;
    CComPtr<IRkData> spTargetItem;
    pTarget->GetChild(bstrId.m_str, FALSE, &spTargetItem);
    if (!spTargetItem) pTarget->GetChild(bstrId.m_str, TRUE, &spTargetItem);
    if (!spTargetItem) continue;
    // Fills the item before moving it to its place in source's order; the move changes only the
    // position.
    CopyDataValues(spSourceItem, spTargetItem);
    pTarget->MoveChild(spTargetItem, i);
  }
  const int nTargetCount = pTarget->GetChildCount();
  // With three source items, the walk begins at index 3, behind the places that the loop above
  // assigned. Items of type 5 stay unmarked and thus survive the sweep.
  for (int i = nSourceCount; i < nTargetCount; ++i) {
    CComPtr<IRkData> spItem;
    pTarget->GetChildAt(i, &spItem);
    if (!spItem) continue;
    int nType = 0;
    spItem->GetInt(L"iType", &nType, 0);
    if (nType != 5) spItem->SetInt(kOfflineKey, 1);
  }
  RemoveOfflineItems(pTarget);
}

CComPtr<IRkData> GetGlobalDataList(LPCWSTR szName) {
  CComPtr<IRkData> spRoot = GetGlobalData();
  if (!spRoot || !szName) return nullptr;
  CComPtr<IRkData> spList;
  spRoot->GetChild(szName, TRUE, &spList);
  return spList;
}

void DetachGlobalDataList(LPCWSTR szName) {
  CComPtr<IRkData> spRoot = GetGlobalData();
  if (spRoot && szName) spRoot->RemoveKey(szName);
}

void SetGlobalDataList(LPCWSTR szName, IRkData* pRecord) {
  CComPtr<IRkData> spRoot = GetGlobalData();
  // A null record leaves the present list as it is; taking a list away is DetachGlobalDataList's
  // work.
  if (spRoot && szName && pRecord) spRoot->SetData(szName, pRecord);
}

CComPtr<IRkData> CreateDataRecord() {
  CComPtr<IDromelGlobalData> spGlobal = GetGlobalDataService();
  CComPtr<IRkData> spRecord;
  if (spGlobal) spGlobal->CreateDataRecord(&spRecord);
  return spRecord;
}
