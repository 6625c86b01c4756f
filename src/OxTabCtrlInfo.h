#pragma once
// The script-driven tab list's channel record and the publication of its
// channel lists into the data service: channel items written from records,
// the global lists "CustomChannel" and "AllChannel", and the merge into the
// host's channel-list data.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "com/String.h"
#include "oxbase/OxzOrbix.h"

struct IRkData;

// One channel as the navigation page sent it.
struct stOxChannelInfo {
  CString channelName;
  CString channelEName;
  CString channelId;
  CString jumpUrl;
  CString contentType;
  CString defaultAllChannelsIcon;
  CString hoverAllChannelsIcon;
  CString imageMarkLabel;
  // Every extension parameter as name=value; with name and value
  // percent-encoded (UTF-8), so a value cannot end its pair or add one.
  CString strParam;
  bool isTop = false;
  std::unordered_map<std::wstring, std::wstring> extendParams;
  // The channel object of the page, shared by the record's copies. Lives in
  // the page's heap: only the UI thread may hold it.
  std::shared_ptr<IOxzJsValue> spJsObject;
};

// strParam of a set of extension parameters, in name order.
CString JoinChannelParams(const std::unordered_map<std::wstring, std::wstring>& params);

// Writes the channel item's keys from the record; nothing for a null item.
void WriteChannelItem(IRkData* pItem, const stOxChannelInfo& info);

// The list writer: marks every item offline, writes the valid, unique and
// unfiltered records in their order and drops what stayed marked.
void SetData2ChannelList_(IRkData* pList, const std::vector<stOxChannelInfo>& records);
// Makes target follow source: source's items in order, then target's items
// of "iType" 5; every other item goes.
void MergeChannelList(IRkData* pSource, IRkData* pTarget);
// Copies the integer and text values of source into target after resetting it.
void CopyDataValues(IRkData* pSource, IRkData* pTarget);
void FlagItemsOffline(IRkData* pList);
void RemoveOfflineItems(IRkData* pList);

// The data service's global lists; each does nothing (null) without it.
CComPtr<IRkData> GetGlobalDataList(LPCWSTR szName);
void DetachGlobalDataList(LPCWSTR szName);
void SetGlobalDataList(LPCWSTR szName, IRkData* pRecord);
CComPtr<IRkData> CreateDataRecord();
