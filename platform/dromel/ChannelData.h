#pragma once
// The data manager's record trees: the channel-list data (one record per
// channel, keyed by channel id, carrying the channel's attributes), the root
// of the named data objects and the data tree of the channel pages. One set
// per process; records may be used from any thread.
#include <string>

#include "basalt/RkData.h"
#include "com/Unknown.h"

// The record side of the data-manager object of Dromel.dll.
struct IDromelChannelData : IUnknown {
  // Each root comes with one reference; null and S_FALSE when made absent.
  STDMETHOD(GetChannelListRoot)(IRkData** ppRoot) = 0;
  STDMETHOD(GetNamedDataRoot)(IRkData** ppRoot) = 0;
  STDMETHOD(GetDataRoot)(IRkData** ppRoot) = 0;
};
LX_DECLARE_IID(IDromelChannelData, "{7FC86DD6-6F91-495B-859D-CCF8AE1AF55F}");

namespace lx::plat {

// The process-wide record side of the data manager, with one reference.
HRESULT GetDromelChannelData(IDromelChannelData** ppData);

// Sets a text attribute of a channel's record, making the record when absent.
void SetChannelAttribute(const std::wstring& channelId, const std::wstring& key, const std::wstring& value);

// Makes a root absent (its getter answers null) or present again (tests).
void SetDromelChannelListAbsent(bool absent);
void SetDromelNamedDataAbsent(bool absent);
void SetDromelDataRootAbsent(bool absent);

// Fresh, empty roots and every root present (tests).
void ResetDromelChannelData();

}  // namespace lx::plat
