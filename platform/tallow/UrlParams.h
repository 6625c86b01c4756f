#pragma once
// The extra URL parameters the host keeps for a channel page: the query
// text (percent-encoded, "a=1&b=2") that a command opening the channel
// carried, to be added to the page's address. One table per process.
#include <string>

#include "com/String.h"

// The channel's kept parameters; empty when the host keeps none.
CString Kiro_GetUrlParams(LPCWSTR szChannelId);

namespace lx::plat {

// Keeps (or with an empty text forgets) a channel's parameters.
void SetUrlParams(const std::wstring& channelId, const std::wstring& params);
void ResetUrlParams();

}  // namespace lx::plat
