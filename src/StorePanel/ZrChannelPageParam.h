#pragma once
// ZrChannelPageParam: what the panel hands the Zr video store to open or
// preload one channel page. Built on the caller's stack and read by the
// store during the call.
#include <set>
#include <string>
#include <unordered_map>

struct ZrChannelPageParam {
  std::wstring strChannelId;     // the channel's id inside the Zr store
  std::wstring strChannelTabId;  // the panel's own channel (tab) id
  std::wstring strChannelName;
  std::wstring strFilterPanelId;
  bool bControlVolumeSelf = false;  // Tq channels and the choice preload
  int nReserved = 0;
  // 0 plain, 2 feeds channel, 4 Zr or Tq channel, 5 ecology channel.
  int nPageKind = 0;
  std::wstring strExtra;
  std::wstring strComponentExtra;
  std::set<std::wstring> setComponentIds;
  std::unordered_map<std::wstring, std::wstring> mapExtraAttributes;
};
