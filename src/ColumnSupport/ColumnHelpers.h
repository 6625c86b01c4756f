#pragma once
// Helpers that the player columns share with many other columns and cards.
// Free functions without state, UI thread.
#include "com/Bstr.h"
#include "com/String.h"
#include "win/Windows.h"

struct IRkData;
struct IPwElement;

// The channel's "specialChannelType"; empty when the channel or the key is missing.
CString GetSpecialChannelType(const CString& strChannelPageId);

// An element's rectangle in the window's layout units, valid; without an
// element the default, not valid.
struct PwElementRect {
  RECT rc{};
  bool bValid = false;
};
PwElementRect GetPwElementRect(IPwElement* pElement, const RECT& rcDefault);

// The key under which an item is collected and its kind: a type-10 item's
// "column_id" (kind 3), else its cid (kind 2), else its vid (kind 1).
// False, with kind 1 and the key unchanged, when none is set.
bool GetItemFavoriteKey(IRkData* pItem, CString& strKey, int& nKind);

// Fills an empty URL with the item's landscape picture, by a fixed order of
// fields; bLarge prefers the 498-wide pictures.
void GetItemHorizontalPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bLarge, int nPicContext);

// The recommendation parameters of click and recommendation reports
// ("algid=...&seqnum=...&..."), every value encoded.
void BuildRecReportParams(IRkData* pItem, CString& strParams);
