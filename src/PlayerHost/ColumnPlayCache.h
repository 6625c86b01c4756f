#pragma once
// The inline-play position cache, "columnplaycache.ini" in the host's
// per-user data folder: per channel page and column the last inline video
// that played to its end. Section names, keys and values are written
// percent-encoded (UTF-8), so CR, LF, "=", "[" or "]" from the server can
// neither forge keys nor sections; readers decode what they read.
#include <string>
#include <vector>

#include "com/String.h"

struct IRkData;

// The file's full path.
CStringW ColumnPlayCachePath();
// "ColumnPlayCacheInfo_" + encoded page id + "_" + encoded column name.
CStringW ColumnPlayCacheSection(const CStringW& strChannelPageID, const CStringW& strColumnName);
CStringW EncodeColumnPlayCacheText(const CStringW& strText);
CStringW DecodeColumnPlayCacheText(const CStringW& strText);

// Replaces the section with the item: "AttrList" (the record's own list),
// one key per kept, non-empty attribute, "CacheTime". False, with the old
// section kept, when the list holds only skipped names.
bool WriteColumnPlayCacheItem(const CStringW& strChannelPageID, const CStringW& strColumnName, IRkData* pItem);

// A decoded value of the section; any length. Empty when absent.
CStringW ReadColumnPlayCacheValue(const CStringW& strChannelPageID, const CStringW& strColumnName,
                                  const CStringW& strKey);
