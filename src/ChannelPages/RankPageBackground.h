#pragma once
#include "com/String.h"

// True when the channel's record in the channel-list data has
// "showRankPageBg" equal to "1".
bool IsChannelShowRankPageBg(const CString& strChannelPageID);
