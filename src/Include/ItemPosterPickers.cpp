/*
 * Picks an item's poster address and subtitle by trying keys in order of preference until one
 * gives a text. A text the caller passes in already filled is not overwritten by the direct reads.
 */
#include "Include/ItemPosterPickers.h"

#include "basalt/RkData.h"
#include "Include/ChannelItemAttributes.h"

namespace {
// An empty value can still own a zero-length string, so it is freed before its address is handed
// out for writing.
void ReadIfEmpty(IRkData* pItem, const wchar_t* key, CComBSTR& value) {
  if (!value.IsEmpty()) return;
  value.Empty();
  pItem->GetString(key, &value);
}
}  // namespace

void GetItemPosterUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bLandscape, BOOL bFixSize) {
  if (!pItem) return;
  if (bLandscape) {
    CComBSTR bstrType;
    pItem->GetString(L"strType", &bstrType);
    // This picture is tried ahead of the fixed-size one, but only for a "lid" item that has a
    // column id.
    if (bstrType == L"lid") {
      CComBSTR bstrColumnId;
      GetItemColumnId(pItem, bstrColumnId);
      if (!bstrColumnId.IsEmpty()) ReadIfEmpty(pItem, L"new_pic_lt_hz", bstrUrl);
    }
    if (bFixSize) ReadIfEmpty(pItem, L"new_pic_hz_fixsize", bstrUrl);
    GetItemAttribute(pItem, bstrUrl, L"pic_url_hz_nexa", L"new_pic_hz;pic496x280;new_pic_vt");
    return;
  }
  if (bFixSize) ReadIfEmpty(pItem, L"new_pic_vt_fixsize", bstrUrl);
  GetItemAttribute(pItem, bstrUrl, L"pic_url_vt_nexa", L"new_pic_vt;pic496x280;new_pic_hz");
}

void GetItemWatchedOrSecondTitle(IRkData* pItem, CComBSTR& bstrText) {
  if (!pItem) return;
  ReadIfEmpty(pItem, L"_watched", bstrText);
  ReadIfEmpty(pItem, L"second_title", bstrText);
}
