#pragma once
// Attribute reads of channel-list item records through the client's
// common-info templates. Every read writes its out value only while it is
// empty, so a chain of reads keeps the first value found; GetItemTitle in
// column mode 21 is the one read that overwrites. UI thread only.
#include "com/Bstr.h"
#include "com/String.h"

struct IRkData;

// Resolves the named attribute of the item into bstrValue. Returns the
// placeholder kind that produced it ("TPublishDate", "TPlayCount",
// "TPlayTime" or "T[]"); empty for a literal template, a plain key or nothing.
CString GetItemAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, const CString& strDefault);

// The one-key reads: the attribute of that name with no default template.
void GetItemCid(IRkData* pItem, CComBSTR& bstrCid);
void GetItemVid(IRkData* pItem, CComBSTR& bstrVid);
// "columnname=..., controlid=..." of an item for the picture logs: its
// great-grandparent is the column, its grandparent the control. A null item
// leaves strOut as it was.
void FormatPicItemInfo(IRkData* pItem, CString& strOut);

// Resolves a display attribute through its lookup keys, from the most
// specific (name, type, template number, control name) to the name alone.
CString GetCommonParseAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, const CString& strType,
                                long lTemplateNo, const CString& strControlName);

// The title shown for a list item in a column of that mode.
void GetItemTitle(IRkData* pItem, CComBSTR& bstrTitle, int nColumnMode);

// Placeholder formatters of GetItemAttribute; empty when there is nothing to show.
CString FormatItemPublishDate(IRkData* pItem, CString strField);
CString FormatItemPlayCount(IRkData* pItem, CString strField);
CString FormatItemPlayTime(IRkData* pItem, CString strField);
CString ReplaceItemPlaceholders(IRkData* pItem, CString strField);

// Small item reads that many columns share.
// The item's "type" as a decimal integer; 0 when absent.
int GetItemTypeInt(IRkData* pItem);
// When bstrColumnId is empty: the item's "column_id", or its "lid" when that
// is empty or "0"; a final "0" becomes empty.
void GetItemColumnId(IRkData* pItem, CComBSTR& bstrColumnId);
// A display attribute resolved by the item's "type" (its first child's when
// it has none), the template number and the item's control name.
CString GetItemCommonAttribute(IRkData* pItem, CComBSTR& bstrValue, const CString& strName, long lTemplateNo);
// Child k of child j of child i of pList, without a reference; null when any
// level is missing.
IRkData* GetNestedDataItem(IRkData* pList, int i, int j, int k);
