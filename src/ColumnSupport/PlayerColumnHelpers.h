#pragma once
// Helpers shared by the inline-player columns, the poster cards and the
// lists: the column play statistic and two item readers. UI thread only.
#include "com/Bstr.h"
#include "com/String.h"

struct IRkData;

// One statistics report of type 5, "cmd=<step>&str_1=<tag>&", with the tag encoded.
void SendColumnPlayStat(UINT nStep, const CString& strTag);

// Fills an empty URL with the item's CMS picture: with bFixSize first its
// "pic_url_fixsize", then the display attribute "pic_url_cms".
void GetItemPictureUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bFixSize, int nTemplateNo);

// The update or progress line shown under an item's title.
void GetItemUpdateText(IRkData* pItem, CComBSTR& bstrText, int nTemplateNo);

// The readers of an item's tag record (its mark picture): its "url" (null
// without record or text), its "originalScale" (0.0 when absent) and its
// "needMargin" (0 when absent).
CComBSTR GetItemUrl(IRkData* pTag);
double GetItemOriginalScale(IRkData* pTag);
int GetItemNeedMargin(IRkData* pTag);
