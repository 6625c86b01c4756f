#pragma once
// Lookups into the data manager's trees: the data-manager object, the
// channel-list data, an item's control name, a channel's short-video flag
// and the named data objects. Free functions without state, UI thread.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Types.h"

struct IRkData;
struct IDromelChannelData;

// The process-wide data-manager object, with a reference, or null. Made on
// first use; while creation fails every call tries again.
CComPtr<IDromelChannelData> GetDromelInstance();

// The channel-list data record (its children are the channel records, keyed
// by channel id), without a reference of its own, or null.
IRkData* GetChannelListData();

// The "strEname" of the item's control record (two levels above it).
CString GetItemStrEname(IRkData* pItem);

// True only when the channel's record exists and its "showShortVideo" is "1".
bool IsChannelShowShortVideo(const CComBSTR& bstrChannelId);

// The data object kept under name, made when absent; without a reference of
// its own. Null without a data manager or its named-data root.
IRkData* GetDromelDataByName(const CComBSTR& bstrName);

// The record of the channel with that id in the channel-list data, or null
// (without the data, for an empty id or an id not in the list). With
// bCreate a missing record is made empty.
CComPtr<IRkData> GetChannelRecord(const CString& strChannelId, BOOL bCreate = FALSE);

// The text attribute of the channel record named by the page id; empty
// without the record or the attribute. bCreateItem as in GetChannelRecord.
CString ChannelAttribute(const CString& strChannelPageId, const wchar_t* pszKey, BOOL bCreateItem = FALSE);

// The screening room the channel names ("TheaterRoomID"); empty without the
// record or the text.
CString GetChannelTheaterRoomId(const CString& strChannelPageId);

// Channel attributes of the channel record named by the page id ("1" and
// "0" compared exactly; a missing record or attribute is an empty text).
BOOL IsShowSubChannelList(const CString& strChannelPageId);  // TRUE unless "0"
BOOL IsChannelHaveHotFilter(const CString& strChannelPageId);
BOOL IsHotSearchChannelPage(const CString& strChannelPageId);
BOOL IsStarRankPage(const CString& strChannelPageId);
BOOL IsVertColumnPage(const CString& strChannelPageId);
BOOL IsTagPage(const CString& strChannelPageId);  // the id is "tag_page"

// The outside-link texts of the channel record named by the page id; empty
// without the record or the attribute.
CString GetOutsideLinkTitle(const CString& strChannelPageId);
CString GetOutsideLinkSlogan(const CString& strChannelPageId);
CString GetOutsideLinkLogo(const CString& strChannelPageId);
CString GetOutsideLinkQRcode(const CString& strChannelPageId);
