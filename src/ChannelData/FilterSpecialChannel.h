#pragma once
// Whether a channel that the navigation page sent is left out of the
// host's channel list: channels the store edition forbids, 4K channels
// without a 4K player, test channels outside test mode and channels whose
// show switch is off.
#include "com/String.h"

// strParam is the record's parameter string (values percent-encoded).
bool FilterSpecialChannel(const CString& strChannelId, const CString& strParam);
