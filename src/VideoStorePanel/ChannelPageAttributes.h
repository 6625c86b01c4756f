#pragma once
// Channel attributes of the channel record named by the page id ("1" and
// "0" compared exactly; a missing record or attribute is an empty text), for
// the page and for the columns and lists that ask them without the page.
// Defined in ChannelPageCallbacks.cpp.
#include "com/String.h"
#include "com/Types.h"

BOOL IsShowSubChannelList(const CString& strChannelPageId);  // TRUE unless "0"
BOOL IsHaveHotFilter(const CString& strChannelPageId);
BOOL IsHotSearchPage(const CString& strChannelPageId);
BOOL IsStarRankPage(const CString& strChannelPageId);
BOOL IsVertColumnPage(const CString& strChannelPageId);
BOOL IsTagPage(const CString& strChannelPageId);  // the id is "tag_page"
