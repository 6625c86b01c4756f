#pragma once
// The channel page's report helpers: the page-load-time statistic and the
// extension of an item's report query with the item's own report pairs.
#include <list>

#include "com/String.h"

struct IRkData;

// Splits text + sep at every sep (empty pieces kept). The result of a text
// and separator is computed once per process and then copied from a cache.
void SplitTextCached(const CString& strText, const CString& strSeparator, std::list<CString>& out);

// Appends "&key=value" for every "key:value" piece of the item's
// "item_report" text (pieces split at "|", the pair at the first ":").
// Keys must be simple names (letters, digits, '_', '-', '.'); values are
// URL-encoded, so a pair can neither add nor override parameters.
void AppendItemReport(IRkData* pItem, CString& strReport);

// Statistics of kind 5: "int_1=<ms>&int_2=<count>&int_3=<extra>&cmd=277&str_1=<page>&".
// Nothing for an empty page id or without a statistics object.
void ReportPageLoadTime(const CString& strPageId, int nLoadTimeMs, int nLoadCount, int nExtra);
